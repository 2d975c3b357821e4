#pragma once
// The toolbar's Capture, Print and Backup commands, run for the application
// controller through OutputHost.
//
// Backup: the selection dialog reports through UploadVideoChangedNotification;
// the paths are resolved here, on the GUI thread, from the list the dialog
// showed; the folder chooser is a window-modal sheet on the main window; the
// copy runs on a worker thread that never touches widgets; its end comes back
// to the GUI thread as a queued call. One batch at a time; destroying the
// controller (or shutdown()) cancels the batch and waits for the worker.
// A destination the copy refuses reopens the folder chooser with the same
// selection; recordings the destination already holds are replaced or
// skipped as the user answers once for the batch; a batch that ran ends
// with a summary of what it did.

#include "output/BackupCopier.h"
#include "output/CapturePreviewDlg.h"
#include "output/PrintWindowController.h"
#include "output/ProgressDlg.h"

#include <QFileDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BackupBatch;
class OutputHost;
struct Notification;

class OutputController : public QObject {
    Q_OBJECT
public:
    explicit OutputController(OutputHost &host, QObject *parent = nullptr);
    ~OutputController() override;

    void onButtonCapture();
    void onButtonPrint();
    void onButtonBackup();

    void openBackupDlg(const QString &title);
    void UploadVideoChanged(const Notification &notification);
    // Asks for the destination of the chosen playlist rows.
    void doBackup(const QList<int> &indexes);
    // Checks the destination and starts the batch (the folder chooser's OK).
    void startBackup(const QString &destFolder);

    // Cancels a running batch and waits for its worker.
    void shutdown();

    bool isBackupRunning() const { return m_batch != nullptr; }
    ProgressDlg *progressDlg() const { return mProgressDlg; }
    QFileDialog *folderChooser() const { return m_folderChooser; }
    const QList<int> &selectedIndexes() const { return mSelFileIndexSet; }
    // The counters of the last batch started (null before the first).
    std::shared_ptr<BackupProgress> lastProgress() const { return m_progress; }

    // Replacements for the tests: clock and save panel of the snapshot,
    // print dialog of the page, file-system questions of the copy.
    void setCaptureHooks(CapturePreviewDlg::Clock clock, CapturePreviewDlg::SavePanel savePanel);
    void setPrintHooks(PrintWindowController::PrintDialog dialog, PrintWindowController::Clock clock);
    void setBackupEnvironment(BackupEnvironment environment) { m_backupEnvironment = std::move(environment); }
    // Asked once per batch when the destination already holds some of the
    // recordings (their names); none cancels the batch.
    using ExistingQuestion =
        std::function<std::optional<BackupExisting>(const QStringList &names, const QString &destFolder)>;
    void setBackupQuestion(ExistingQuestion question) { m_existingQuestion = std::move(question); }

Q_SIGNALS:
    // The batch has ended and its message, if any, was shown.
    void backupFinished(const BackupResult &result);

private:
    void onBatchFinished(const BackupResult &result);

    OutputHost &m_host;
    CapturePreviewDlg::Clock m_captureClock;
    CapturePreviewDlg::SavePanel m_savePanel;
    PrintWindowController::PrintDialog m_printDialog;
    PrintWindowController::Clock m_printClock;
    BackupEnvironment m_backupEnvironment;
    ExistingQuestion m_existingQuestion;

    bool m_bSelectionPending = false;
    QStringList m_backupFileList; // the rows the selection dialog showed
    QList<int> mSelFileIndexSet;
    QPointer<QFileDialog> m_folderChooser;
    QPointer<ProgressDlg> mProgressDlg;
    std::shared_ptr<BackupProgress> m_progress;
    std::unique_ptr<BackupBatch> m_batch;
};
