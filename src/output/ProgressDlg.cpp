/*
 * Shows a running backup from counters it shares with the worker: a timer polls them and redraws
 * only when they change. Cancel, Escape or closing the window sets the shared cancel flag.
 * stopTimer is the normal end: it draws the final state, removes the timer and closes without
 * flagging a cancel.
 */
#include "output/ProgressDlg.h"

#include "Utility/pmText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

ProgressDlg::ProgressDlg(std::shared_ptr<BackupProgress> progress, QWidget *parent)
    : QDialog(parent)
    , m_progress(std::move(progress))
{
    setWindowTitle(pmLoadString(QStringLiteral("IDS_BACKUP")));
    setModal(false);
    setFixedSize(400, 110);

    m_progressIndicator = new QProgressBar(this);
    m_progressIndicator->setRange(0, kProgressBarRange);
    m_progressIndicator->setValue(0);
    m_progressIndicator->setTextVisible(false);
    m_percentTextField = new QLabel(this);
    m_percentTextField->setMinimumWidth(50);
    m_percentTextField->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cancelButton = new QPushButton(pmLoadString(QStringLiteral("IDS_CANCEL")), this);
    connect(m_cancelButton, &QPushButton::clicked, this, &ProgressDlg::onCancel);

    auto *bar = new QHBoxLayout;
    bar->addWidget(m_progressIndicator, 1);
    bar->addWidget(m_percentTextField);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(buttons);

    drawProgress();
    startTimer();
}

void ProgressDlg::startTimer()
{
    // A second call keeps the timer that is already running.
    if (mUpdateProgressTimeTimer)
        return;
    mUpdateProgressTimeTimer = new QTimer(this);
    mUpdateProgressTimeTimer->setInterval(kUpdateIntervalMs);
    connect(mUpdateProgressTimeTimer, &QTimer::timeout, this, &ProgressDlg::updatePanel);
    mUpdateProgressTimeTimer->start();
}

void ProgressDlg::updatePanel()
{
    const quint64 current = lCurrentSize();
    // The last drawn count starts at 0, so nothing is redrawn until the first bytes are written;
    // the constructor's drawing covers that time.
    if (current == mCurrentlyTotalBytesWritten)
        return;
    mCurrentlyTotalBytesWritten = current;
    drawProgress();
}

void ProgressDlg::drawProgress()
{
    const quint64 current = lCurrentSize();
    m_nPercent = pmBackupPercent(current, lTotalSize());
    m_progressIndicator->setValue(pmProgressBarValue(current, lTotalSize()));
    m_percentTextField->setText(QStringLiteral("%1 %").arg(m_nPercent));
}

void ProgressDlg::onCancel()
{
    m_progress->canceled = true;
    // close() also reaches reject(), which finds the flag already set.
    close();
}

void ProgressDlg::stopTimer()
{
    // This must be set before close(): closing the dialog goes through reject(), which would
    // otherwise mark the finished batch as canceled.
    m_bFinished = true;
    // One last drawing shows the final counters, which no further timer tick would show.
    drawProgress();
    if (mUpdateProgressTimeTimer) {
        mUpdateProgressTimeTimer->stop();
        delete mUpdateProgressTimeTimer;
        mUpdateProgressTimeTimer = nullptr;
    }
    close();
}

void ProgressDlg::reject()
{
    // Escape and the window's close button end here: while the batch runs,
    // closing the window is Cancel.
    if (!m_bFinished)
        m_progress->canceled = true;
    QDialog::reject();
}
