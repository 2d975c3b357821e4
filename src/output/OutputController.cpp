/*
 * Drives snapshot, print and backup for the host. Snapshot and print pause playback and run their
 * dialogs modally; a snapshot resumes play only if it was playing and no file was chosen. Backup
 * is a chain: onButtonBackup observes the selection notification and opens BackupDlg;
 * UploadVideoChanged stops observing and, on OK, doBackup filters the rows and opens a folder
 * chooser; startBackup checks the batch, asks about existing recordings, shows progress and starts
 * the BackupBatch worker, whose end is queued back to onBatchFinished. m_batch,
 * m_bSelectionPending and m_folderChooser keep a second Backup press out.
 */
#include "output/OutputController.h"

#include "output/BackupBatch.h"
#include "output/BackupDlg.h"
#include "output/BackupQuestion.h"
#include "output/OutputHost.h"
#include "output/ProgressDlg.h"
#include "player/VideoPlayerView.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmDraw.h"
#include "Utility/pmLog.h"
#include "Utility/pmSettings.h"
#include "Utility/pmText.h"
#include "telemetry/GpsLogFile.h"

#include <QFileDialog>

#include <algorithm>

OutputController::OutputController(OutputHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_existingQuestion([this](const QStringList &names, const QString &destFolder) {
        // Asks over the host's output window; startBackup calls this only when some chosen names
        // already exist in the destination.
        return pmAskBackupExisting(m_host.outputParentWindow(), names, destFolder);
    })
{
}

OutputController::~OutputController()
{
    // Stops observing first, then cancels and joins any running batch.
    NotificationCenter::defaultCenter().removeObserver(this);
    shutdown();
}

void OutputController::setCaptureHooks(CapturePreviewDlg::Clock clock, CapturePreviewDlg::SavePanel savePanel)
{
    m_captureClock = std::move(clock);
    m_savePanel = std::move(savePanel);
}

void OutputController::setPrintHooks(PrintWindowController::PrintDialog dialog, PrintWindowController::Clock clock)
{
    m_printDialog = std::move(dialog);
    m_printClock = std::move(clock);
}

// ---- Snapshot ------------------------------------------------------------------

void OutputController::onButtonCapture()
{
    // Read before pausing, since pausing changes the state.
    const bool wasPlaying = m_host.getState() == VideoPlayerView::StatePlaying;
    m_host.pausePlayback();
    CapturePreviewDlg dialog(m_host, m_host.outputParentWindow(), m_captureClock, m_savePanel);
    dialog.exec();
    // isOK is true once a save path was chosen, so playback stays paused after a chosen save and
    // resumes after Cancel.
    if (wasPlaying && !dialog.isOK())
        m_host.onButtonPlay();
}

// ---- Print ----------------------------------------------------------------------

void OutputController::onButtonPrint()
{
    // Without a player there is nothing to print.
    if (m_host.getState() == VideoPlayerView::StateNoPlayer)
        return;
    pmWriteLog(QStringLiteral("printPreview Start"));
    m_host.pausePlayback();
    PrintWindowController preview(m_host, m_host.outputParentWindow(), m_printDialog, m_printClock);
    preview.exec();
}

// ---- Backup ---------------------------------------------------------------------

void OutputController::onButtonBackup()
{
    // One batch at a time, one selection at a time.
    if (m_batch || m_bSelectionPending || m_folderChooser)
        return;
    if (m_host.playlistPaths().isEmpty())
        return;
    m_host.pausePlayback();
    m_bSelectionPending = true;
    // Added before the dialog opens, because the dialog posts its result while closing, inside
    // exec().
    NotificationCenter::defaultCenter().addObserver(this, Notify::UploadVideoChangedNotification,
                                                    [this](const Notification &n) { UploadVideoChanged(n); });
    openBackupDlg(pmLoadString(QStringLiteral("IDS_BACKUP")));
}

void OutputController::openBackupDlg(const QString &title)
{
    // Kept so that the row numbers in the notification index into this list even if the playlist
    // changes meanwhile.
    m_backupFileList = m_host.playlistPaths();
    BackupDlg dialog(m_backupFileList, m_host.outputParentWindow());
    dialog.setTitle(title);
    dialog.exec();
}

void OutputController::UploadVideoChanged(const Notification &notification)
{
    // Cleared on every result, Cancel included, so the next Backup press is accepted again.
    NotificationCenter::defaultCenter().removeObserver(this, Notify::UploadVideoChangedNotification);
    m_bSelectionPending = false;
    if (notification.userInfo.value(Notify::kUploadType).toInt() == Notify::UploadSelected)
        doBackup(notification.object.value<QList<int>>());
}

void OutputController::doBackup(const QList<int> &indexes)
{
    mSelFileIndexSet.clear();
    // Keeps each in-range row once: e.g. [4, 1, 1, 9] with five paths becomes [1, 4].
    for (int index : indexes) {
        if (index >= 0 && index < m_backupFileList.size() && !mSelFileIndexSet.contains(index))
            mSelFileIndexSet << index;
    }
    std::sort(mSelFileIndexSet.begin(), mSelFileIndexSet.end());
    if (mSelFileIndexSet.isEmpty())
        return;

    // Opened with open(), not exec(), so doBackup returns at once and the chosen folder arrives
    // through finished; the dialog deletes itself when closed.
    auto *chooser = new QFileDialog(m_host.outputParentWindow(), QString(), pmDocumentsFolder());
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    chooser->setFileMode(QFileDialog::Directory);
    chooser->setOption(QFileDialog::ShowDirsOnly);
    chooser->setLabelText(QFileDialog::Accept, QStringLiteral("Save"));
    chooser->setWindowModality(Qt::WindowModal);
    connect(chooser, &QFileDialog::finished, this, [this, chooser](int result) {
        const QStringList chosen = chooser->selectedFiles();
        // Only an accepted choice with a path starts the copy; anything else ends the attempt
        // silently.
        if (result == QDialog::Accepted && !chosen.isEmpty())
            startBackup(chosen.constFirst());
    });
    m_folderChooser = chooser;
    chooser->open();
}

void OutputController::startBackup(const QString &destFolder)
{
    if (m_batch)
        return;
    QList<BackupItem> items;
    for (int index : std::as_const(mSelFileIndexSet)) {
        const QString video = m_backupFileList.value(index);
        // Each recording is paired with the log path pmGetGpsLogFile gives for it.
        items << BackupItem { video, pmGetGpsLogFile(video) };
    }

    // A fresh progress object per batch, with its total fixed before the worker starts.
    m_progress = std::make_shared<BackupProgress>();
    m_progress->totalSize = BackupCopier::totalSize(items);
    auto copier = std::make_unique<BackupCopier>(items, destFolder, m_progress, m_backupEnvironment);
    copier->setLibraryFolder(m_host.libraryFolder());
    const BackupResult refused = copier->check();
    if (!refused.ok()) {
        pmWriteLog(QStringLiteral("OutputController::startBackup() - refused %1").arg(destFolder));
        pmMessageBox(pmBackupErrorText(refused));
        // Another folder may do; two recordings of one name need another selection.
        if (refused.status != BackupStatus::SameName)
            doBackup(QList<int>(mSelFileIndexSet)); // a copy: doBackup refills the set
        return;
    }
    if (const QStringList existing = copier->existingNames(); !existing.isEmpty()) {
        // Asked once per batch; Cancel ends the attempt before anything is copied, otherwise the
        // answer decides Replace or Skip for all.
        const std::optional<BackupExisting> answer = m_existingQuestion(existing, destFolder);
        if (!answer) {
            pmWriteLog(QStringLiteral("OutputController::startBackup() - cancelled, %1 already holds %2 recordings")
                           .arg(destFolder)
                           .arg(existing.size()));
            return;
        }
        copier->setExisting(*answer);
    }

    // Shares m_progress with the worker, so the counters outlive the dialog if it is closed first.
    auto *dialog = new ProgressDlg(m_progress, m_host.outputParentWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    mProgressDlg = dialog;
    dialog->show();

    m_batch = std::make_unique<BackupBatch>(std::move(copier), [this](const BackupResult &result) {
        // On the worker: carry the end to the GUI thread.
        QMetaObject::invokeMethod(
            this, [this, result] { onBatchFinished(result); }, Qt::QueuedConnection);
    });
    // The worker copies while the GUI keeps running; its result comes back only through the queued
    // call.
    m_batch->start();
}

void OutputController::onBatchFinished(const BackupResult &result)
{
    // Joined before reset so the worker thread has ended before BackupBatch is destroyed.
    if (m_batch)
        m_batch->join();
    m_batch.reset();
    if (mProgressDlg)
        mProgressDlg->stopTimer();
    // A canceled batch shows nothing; every other result shows the counts and any error.
    if (result.status != BackupStatus::Canceled)
        pmMessageBox(pmBackupSummaryText(result));
    Q_EMIT backupFinished(result);
}

void OutputController::shutdown()
{
    if (!m_batch)
        return;
    // Cancel first so the worker stops, then join to wait for it; no summary is shown here.
    m_batch->cancel();
    m_batch->join();
    m_batch.reset();
    if (mProgressDlg)
        mProgressDlg->stopTimer();
}
