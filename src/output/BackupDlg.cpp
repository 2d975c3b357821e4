/*
 * Builds the backup selection dialog: a list of the given paths shown by file name, with each full
 * path as tooltip, several rows selectable. OK and Cancel both go through postNotification, which
 * marks the result posted, closes the dialog with Accepted or Rejected, logs the end and posts
 * UploadVideoChangedNotification with the selected rows and the type. done() is overridden so that
 * a close that did not come through postNotification, such as Escape or the window's close button,
 * is turned into Cancel and still posts.
 */
#include "output/BackupDlg.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"
#include "Utility/pmText.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

BackupDlg::BackupDlg(const QStringList &files, QWidget *parent)
    : QDialog(parent)
    , mBackupFilelist(files)
{
    setWindowModality(Qt::ApplicationModal);
    resize(420, 460);

    SelFileTitleLab = new QLabel(QStringLiteral("%1:").arg(pmLoadString(QStringLiteral("IDS_VIDEO_FILES"))), this);
    mTableView = new QListWidget(this);
    mTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Rows are added in the order of the given list, so a row number is an index into that list.
    for (const QString &path : mBackupFilelist) {
        auto *item = new QListWidgetItem(QFileInfo(path).fileName(), mTableView);
        item->setToolTip(path);
    }

    m_okButton = new QPushButton(pmLoadString(QStringLiteral("IDS_OK")), this);
    m_cancelButton = new QPushButton(pmLoadString(QStringLiteral("IDS_CANCEL")), this);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &BackupDlg::okButtonAction);
    connect(m_cancelButton, &QPushButton::clicked, this, &BackupDlg::cancelButtonAction);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SelFileTitleLab);
    layout->addWidget(mTableView);
    layout->addLayout(buttons);
}

void BackupDlg::setTitle(const QString &title)
{
    m_strBackupTitle = title;
    setWindowTitle(title);
}

void BackupDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    pmWriteLog(QStringLiteral("BackupDlg Start"));
}

void BackupDlg::okButtonAction()
{
    QList<int> rows;
    const QModelIndexList selected = mTableView->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows << index.row();
    // Selected rows arrive in selection order; sorting makes the indexes ascending, e.g. picking
    // row 3 and then row 1 posts [1, 3].
    std::sort(rows.begin(), rows.end());
    postNotification(Notify::UploadSelected, rows);
}

void BackupDlg::cancelButtonAction()
{
    postNotification(Notify::UploadCancelled, {});
}

void BackupDlg::postNotification(int type, const QList<int> &selectedRows)
{
    // Set before closing so that any later done() call only closes the dialog instead of routing
    // to Cancel and posting a second result.
    m_bPosted = true;
    if (type == Notify::UploadSelected)
        QDialog::done(QDialog::Accepted);
    else
        QDialog::done(QDialog::Rejected);
    pmWriteLog(QStringLiteral("BackupDlg End"));
    // Posted after the dialog is closed: the rows travel as the notification's object and the type
    // in userInfo under kUploadType.
    NotificationCenter::defaultCenter().post(Notify::UploadVideoChangedNotification, QVariant::fromValue(selectedRows),
                                             { { Notify::kUploadType, type } });
}

void BackupDlg::done(int result)
{
    // The window's close button and Escape end here too: they are Cancel.
    if (m_bPosted)
        QDialog::done(result);
    else
        cancelButtonAction();
}
