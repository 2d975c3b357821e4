// The backup as the user drives it: the selection dialog, the folder chooser
// sheet, the progress window, Cancel while the worker copies, the refusals
// and messages, and quitting during a batch.

#include "FakeOutputHost.h"
#include "ModalWatcher.h"

#include "output/BackupDlg.h"
#include "output/OutputController.h"
#include "output/ProgressDlg.h"

#include "Utility/NotificationCenter.h"
#include "Utility/Notifications.h"
#include "Utility/pmLog.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <optional>
#include <thread>

// Registers BackupResult with the meta-type system, so the QSignalSpy on backupFinished can store
// it in a QVariant and the tests can read it back with value<BackupResult>().
Q_DECLARE_METATYPE(BackupResult)

namespace {

// Builds a payload that differs per recording: size copies of one letter for index i, with the
// index digits in front, then cut back to size. For example, content(1, 4000) is "1" followed by
// 3999 'b's. refusals compares against it to prove that the card's files are unchanged.
QByteArray content(int i, int size)
{
    QByteArray data(size, char('a' + i));
    data.prepend(QByteArray::number(i));
    return data.left(size);
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    // Creates the parent folders first, so fixtures under card/DCIM can go into a fresh per-run
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // True only when the file opens and every byte is written; a short write counts as a failure.
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, so a comparison with the expected bytes
    // fails instead of crashing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestBackupDialogs : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    // A fresh one is made in every init and handed to each controller; the tests set its playlist,
    // window and library and check its pauses and plays counters.
    FakeOutputHost m_host;
    QString m_card, m_dest;
    // A shown top-level window, owned by the fixture and stored in m_host.window; the tests check
    // that the folder sheet and the progress window use it as their parent.
    QWidget *m_window = nullptr;

    // Selects `rows` in the selection dialog and presses OK.
    std::function<void(QWidget *)> chooseRows(QList<int> rows)
    {
        // Meant for ModalWatcher::onModal. The rows are captured by value, so the callback stays
        // valid after chooseRows returns, and any widget other than a BackupDlg fails the test.
        return [rows](QWidget *w) {
            auto *dialog = qobject_cast<BackupDlg *>(w);
            // QVERIFY inside a lambda returns only from the lambda: a wrong widget records a
            // failure and is left alone.
            QVERIFY(dialog);
            for (int row : rows)
                dialog->tableView()->item(row)->setSelected(true);
            dialog->okButton()->click();
        };
    }

    // Backup button, `rows` chosen, the folder sheet dismissed, then the
    // batch started on `dest` as the sheet's OK does.
    void backUp(OutputController &controller, ModalWatcher &watcher, QList<int> rows, const QString &dest)
    {
        // The callback must be set before onButtonBackup, because that call is what brings up the
        // selection dialog; the folder sheet exists only once rows have been chosen.
        watcher.onModal = chooseRows(rows);
        controller.onButtonBackup();
        controller.folderChooser()->reject();
        controller.startBackup(dest);
    }

    // A worker hook that holds the copy in its second chunk until Cancel.
    struct Gate {
        // Counts calls across the whole batch, so the hold comes once, on the second chunk
        // overall. With 1024-byte chunks that is still inside EVNT0000.MP4 (3000 bytes). Both
        // fields are atomic because the worker thread writes them and the test thread polls them.
        std::atomic<int> chunks { 0 };
        std::atomic<bool> waiting { false };
    };
    ChunkCopier gatedCopier(Gate &gate, OutputController &controller)
    {
        // Runs on the worker thread and refers to gate and controller, so both must outlive the
        // worker's last chunk; the tests using it wait for backupFinished or destroy the
        // controller first.
        return [&gate, &controller](QFileDevice &s, QFileDevice &d, char *b, qint64 n) {
            if (++gate.chunks == 2) {
                gate.waiting = true;
                // Spins until Cancel sets the progress object's canceled flag.
                while (!controller.lastProgress()->canceled.load())
                    std::this_thread::yield();
            }
            // The held chunk is still copied after the wait, which is why cancelWhileCopying
            // expects 1024 + 1024 = 2048 counted bytes.
            return pmCopyChunk(s, d, b, n);
        };
    }

    // With 1024-byte chunks each 3000 to 5000 byte recording takes several chunks, so a gate can
    // stop a copy part way through. The reported free space of 2^40 bytes keeps the disk check
    // from refusing unless a test overrides freeDiskSpace.
    BackupEnvironment smallChunks(ChunkCopier copier = pmCopyChunk)
    {
        BackupEnvironment env;
        env.chunkSize = 1024;
        env.copyChunk = std::move(copier);
        env.freeDiskSpace = [](const QString &) { return qint64(1) << 40; };
        return env;
    }

private Q_SLOTS:
    void init()
    {
        // Each test function and data row gets its own folder, named after both, so files from one
        // run never show up in the next.
        const QString run = m_tmp.filePath(QString::fromLatin1(QTest::currentTestFunction()) + "-"
                                           + QString::fromLatin1(QTest::currentDataTag()));
        m_card = run + "/card/DCIM";
        m_dest = run + "/backup";
        QDir().mkpath(m_dest);
        // Resetting the host sets counters such as pauses back to their defaults for each row.
        m_host = FakeOutputHost();
        for (int i = 0; i < 3; ++i) {
            // Makes three recordings of 3000, 4000 and 5000 bytes, each with a .nmea track beside
            // it; only the videos go into the playlist.
            const QString video = m_card + QString("/EVNT000%1.MP4").arg(i);
            QVERIFY(writeBytes(video, content(i, 3000 + 1000 * i)));
            QVERIFY(writeBytes(m_card + QString("/EVNT000%1.nmea").arg(i), "$GPRMC," + QByteArray::number(i)));
            m_host.playlist << video;
        }
        // The previous window is deleted and a new one is shown, so parent checks compare against
        // this run's window; cleanupTestCase deletes the last one.
        delete m_window;
        m_window = new QWidget;
        m_window->resize(800, 600);
        m_window->show();
        m_host.window = m_window;
    }

    // Removes the window left by the last init.
    void cleanupTestCase() { delete m_window; }

    void selectionDialog_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("OK with rows 2 and 0") << "ok" << 2 << QList<int> { 0, 2 };
        QTest::newRow("OK with nothing chosen") << "ok-none" << 2 << QList<int> {};
        QTest::newRow("Cancel") << "cancel" << 0 << QList<int> {};
        QTest::newRow("window closed") << "close" << 0 << QList<int> {};
    }

    void selectionDialog()
    {
        QFETCH(QString, how);
        QFETCH(int, type);
        QFETCH(QList<int>, rows);
        BackupDlg dialog(m_host.playlist);
        dialog.setTitle("Backup");
        // The dialog lists one entry per playlist video and shows only its file name.
        QCOMPARE(dialog.tableView()->count(), 3);
        QCOMPARE(dialog.tableView()->item(1)->text(), QString("EVNT0001.MP4"));
        QCOMPARE(dialog.findChild<QLabel *>()->text(), QString("Video files:"));

        QObject observer;
        QList<Notification> got;
        // The check inside the observer asserts that the dialog has hidden before it posts.
        NotificationCenter::defaultCenter().addObserver(&observer, Notify::UploadVideoChangedNotification,
                                                        [&](const Notification &n) {
            QVERIFY(!dialog.isVisible()); // closed first
            got << n;
        });
        dialog.show();
        if (how == "ok") {
            dialog.tableView()->item(2)->setSelected(true);
            dialog.tableView()->item(0)->setSelected(true);
            dialog.okButton()->click();
        } else if (how == "ok-none") {
            dialog.okButton()->click();
        } else if (how == "cancel") {
            dialog.cancelButton()->click();
        } else {
            dialog.close();
        }
        // Each way out posts exactly one notification. OK gives type 2 with the selected rows in
        // ascending order, even when none are chosen: rows picked as 2 then 0 arrive as {0, 2}.
        // Cancel and closing give type 0 with an empty list.
        QCOMPARE(got.size(), 1);
        QCOMPARE(got[0].userInfo.value(Notify::kUploadType).toInt(), type);
        QCOMPARE(got[0].object.value<QList<int>>(), rows);
    }

    void wholeBackup()
    {
        // Backup button, rows 0 and 2, the folder sheet, the copy, the end.
        OutputController controller(m_host);
        controller.setBackupEnvironment(smallChunks());
        QSignalSpy finished(&controller, &OutputController::backupFinished);
        ModalWatcher watcher;
        watcher.onModal = chooseRows({ 0, 2 });
        controller.onButtonBackup();
        // Pressing Backup pauses playback exactly once.
        QCOMPARE(m_host.pauses, 1);
        QCOMPARE(controller.selectedIndexes(), (QList<int> { 0, 2 }));

        QFileDialog *sheet = controller.folderChooser();
        QVERIFY(sheet);
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->parentWidget(), m_window);
        QCOMPARE(sheet->fileMode(), QFileDialog::Directory);
        QCOMPARE(sheet->labelText(QFileDialog::Accept), QString("Save"));
        sheet->setDirectory(m_dest);
        sheet->selectFile(m_dest);
        // Accepting with m_dest selected starts the batch, and the progress window must exist
        // right away.
        QMetaObject::invokeMethod(sheet, "accept");

        QVERIFY(controller.progressDlg());
        // The copy runs on a worker thread, so the test spins the event loop for up to 30 s until
        // backupFinished arrives.
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        QVERIFY(finished.first().first().value<BackupResult>().ok());
        QTRY_VERIFY(!controller.progressDlg());
        QVERIFY(!controller.isBackupRunning());
        // The summary counts recordings: two videos copied together with their .nmea tracks give
        // "2 copied".
        QCOMPARE(watcher.messages, QStringList { "Backup finished: 2 copied, 0 replaced, 0 skipped, 0 failed." });
        QCOMPARE(QDir(m_dest).entryList(QDir::Files),
                 (QStringList { "EVNT0000.MP4", "EVNT0000.nmea", "EVNT0002.MP4", "EVNT0002.nmea" }));
        QCOMPARE(readBytes(m_dest + "/EVNT0002.MP4"), readBytes(m_host.playlist[2]));
        // Rows 0 and 2 are 3000 and 5000 bytes, so the totals reach 8000, a figure that counts the
        // videos alone.
        QCOMPARE(controller.lastProgress()->currentSize.load(), quint64(3000 + 5000));
        QCOMPARE(controller.lastProgress()->totalSize, quint64(3000 + 5000));
    }

    void nothingToDo_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("empty playlist") << "empty";
        QTest::newRow("selection cancelled") << "cancel";
        QTest::newRow("no row chosen") << "none";
        QTest::newRow("folder sheet cancelled") << "sheet";
    }

    void nothingToDo()
    {
        QFETCH(QString, how);
        // The playlist must be emptied before the controller is built from the host.
        if (how == "empty")
            m_host.playlist.clear();
        OutputController controller(m_host);
        bool asked = false;
        ModalWatcher watcher;
        watcher.onModal = [&](QWidget *w) {
            asked = true;
            auto *dialog = qobject_cast<BackupDlg *>(w);
            QVERIFY(dialog);
            if (how == "cancel")
                dialog->cancelButton()->click();
            else if (how == "none")
                dialog->okButton()->click();
            else
                chooseRows({ 1 })(w);
        };
        controller.onButtonBackup();
        // With an empty playlist no selection dialog appears.
        QCOMPARE(asked, how != "empty");
        if (how == "sheet") {
            QVERIFY(controller.folderChooser());
            // For this row, row 1 was chosen, so the sheet exists and is dismissed without a
            // folder.
            controller.folderChooser()->reject();
        }
        // In every case either no chooser was made or it is hidden, and no progress window or
        // copied file exists.
        QVERIFY(!controller.folderChooser() || !controller.folderChooser()->isVisible());
        QVERIFY(!controller.progressDlg());
        QVERIFY(QDir(m_dest).isEmpty());
        // The observer is gone: a late notification does nothing.
        NotificationCenter::defaultCenter().post(Notify::UploadVideoChangedNotification,
                                                 QVariant::fromValue(QList<int> { 0 }), { { Notify::kUploadType, 2 } });
        // Posting row 0 as an OK selection after the dialog has closed must not open the chooser
        // again.
        QVERIFY(!controller.folderChooser() || !controller.folderChooser()->isVisible());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::newRow("read-only") << "readonly"
                                   << "The selected folder is read-only. Please choose another folder.";
        QTest::newRow("the card's folder") << "own"
                                           << "The folder %1 holds recordings being backed up. "
                                              "Please choose another folder.";
        QTest::newRow("inside the library folder") << "library"
                                                   << "The folder %1 lies inside the recordings "
                                                      "folder. Please choose a folder outside it.";
        QTest::newRow("folder gone") << "gone"
                                     << "The folder %1 no longer exists. Please choose another folder.";
        QTest::newRow("disk full") << "full"
                                   << "Backup finished: 0 copied, 0 replaced, 0 skipped, 2 failed.\n\n"
                                      "There is not enough free space on the destination disk for "
                                      "EVNT0000.MP4: 1.00 MiB needed, 4.00 KiB free.";
    }

    void refusals()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        OutputController controller(m_host);
        BackupEnvironment env = smallChunks();
        QString dest = m_dest;
        if (how == "readonly")
            env.isFolderReadOnly = [](const QString &) { return true; };
        if (how == "own")
            dest = m_card;
        // The library is the card's parent folder (run/card), so run/card/backup lies inside it
        // while m_dest (run/backup) does not.
        m_host.library = QFileInfo(m_card).path();
        if (how == "library") {
            dest = m_host.library + "/backup";
            QVERIFY(QDir().mkpath(dest));
        }
        if (how == "gone")
            dest = m_dest + "/gone";
        if (how == "full")
            env.freeDiskSpace = [](const QString &) { return qint64(4096); };
        controller.setBackupEnvironment(env);
        QSignalSpy finished(&controller, &OutputController::backupFinished);
        ModalWatcher watcher;
        watcher.onModal = chooseRows({ 0, 1 });
        controller.onButtonBackup();
        controller.folderChooser()->reject();
        controller.startBackup(dest);
        // Only the disk-full row is awaited on backupFinished; the other refusals are checked
        // without waiting for the worker.
        if (how == "full")
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        // Messages holding %1 get the refused folder put in.
        QTRY_COMPARE(watcher.messages, QStringList { message.contains("%1") ? message.arg(dest) : message });
        QVERIFY(!controller.isBackupRunning());
        QTRY_VERIFY(!controller.progressDlg());
        // A refused destination opens the chooser again, for the same rows.
        if (how != "full") {
            QVERIFY(controller.folderChooser() && controller.folderChooser()->isVisible());
            QCOMPARE(controller.selectedIndexes(), (QList<int> { 0, 1 }));
            controller.folderChooser()->reject();
        }
        // Nothing reaches m_dest, and every source recording keeps its original bytes.
        QCOMPARE(QDir(m_dest).entryList(QDir::Files), QStringList());
        for (int i = 0; i < 3; ++i)
            QCOMPARE(readBytes(m_host.playlist[i]), content(i, 3000 + 1000 * i));
    }

    void existingRecordings_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("summary");
        QTest::newRow("Replace all") << "replace"
                                     << "Backup finished: 1 copied, 2 replaced, 0 skipped, 0 failed.";
        QTest::newRow("Skip existing") << "skip"
                                       << "Backup finished: 1 copied, 0 replaced, 2 skipped, 0 failed.";
        QTest::newRow("Cancel") << "cancel"
                                << "";
    }

    // The destination already holds two of three recordings: the user is
    // asked once for the batch.
    void existingRecordings()
    {
        QFETCH(QString, answer);
        QFETCH(QString, summary);
        // Two of the three recordings already exist: EVNT0000 with its track, and EVNT0002 without
        // one.
        QVERIFY(writeBytes(m_dest + "/EVNT0000.MP4", "older 0"));
        QVERIFY(writeBytes(m_dest + "/EVNT0000.nmea", "older track 0"));
        QVERIFY(writeBytes(m_dest + "/EVNT0002.MP4", "older 2"));
        OutputController controller(m_host);
        controller.setBackupEnvironment(smallChunks());
        QList<QStringList> asked;
        // Replaces the real question box. It receives the clashing video names and the destination
        // folder, and returns Replace, Skip or nullopt for Cancel.
        controller.setBackupQuestion([&](const QStringList &names, const QString &destFolder) {
            asked << names;
            // QCOMPARE expands to a bare return, which a hook returning std::optional cannot use,
            // so it runs in its own immediately called lambda.
            [&] { QCOMPARE(destFolder, m_dest); }();
            return answer == "replace" ? std::optional(BackupExisting::Replace)
                : answer == "skip"     ? std::optional(BackupExisting::Skip)
                                       : std::nullopt;
        });
        QSignalSpy finished(&controller, &OutputController::backupFinished);
        ModalWatcher watcher;
        backUp(controller, watcher, { 0, 1, 2 }, m_dest);
        // The question comes once per batch and lists only the clashing videos, not their tracks.
        QCOMPARE(asked, (QList<QStringList> { { "EVNT0000.MP4", "EVNT0002.MP4" } }));
        if (answer == "cancel") {
            // Cancelling the question starts no batch: there is no worker, no progress window and
            // no summary.
            QVERIFY(!controller.isBackupRunning());
            QVERIFY(!controller.progressDlg());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        }
        QTRY_COMPARE(watcher.messages, summary.isEmpty() ? QStringList() : QStringList { summary });
        const bool replaced = answer == "replace";
        QCOMPARE(readBytes(m_dest + "/EVNT0000.MP4"), replaced ? readBytes(m_host.playlist[0]) : "older 0");
        // Replace also overwrites the existing track; Skip leaves both old files as they were.
        QCOMPARE(readBytes(m_dest + "/EVNT0000.nmea"), replaced ? QByteArray("$GPRMC,0") : "older track 0");
        QCOMPARE(readBytes(m_dest + "/EVNT0002.MP4"), replaced ? readBytes(m_host.playlist[2]) : "older 2");
        // The recording with no clash, EVNT0001, is copied unless the question was cancelled.
        QCOMPARE(QFile::exists(m_dest + "/EVNT0001.MP4"), answer != "cancel");
    }

    void cancelWhileCopying_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "button";
        QTest::newRow("window closed") << "close";
        QTest::newRow("Escape") << "escape";
    }

    void cancelWhileCopying()
    {
        QFETCH(QString, how);
        OutputController controller(m_host);
        Gate gate;
        controller.setBackupEnvironment(smallChunks(gatedCopier(gate, controller)));
        QSignalSpy finished(&controller, &OutputController::backupFinished);
        ModalWatcher watcher;
        backUp(controller, watcher, { 0, 1, 2 }, m_dest);
        // Waits until the worker is held in its second chunk, so Cancel arrives mid-copy.
        QTRY_VERIFY(gate.waiting.load());
        ProgressDlg *progress = controller.progressDlg();
        QVERIFY(progress && progress->isVisible());
        // The progress window is not modal, which lets the Backup command be tried again while the
        // batch runs.
        QVERIFY(!progress->isModal());
        QCOMPARE(progress->parentWidget(), m_window);

        // Backup again while the worker copies: nothing happens.
        watcher.onModal = [](QWidget *) { QFAIL("no selection dialog during a batch"); };
        // A second Backup during a batch shows no dialog and does not pause again.
        controller.onButtonBackup();
        QCOMPARE(m_host.pauses, 1);

        if (how == "button")
            progress->cancelButton()->click();
        else if (how == "close")
            progress->close();
        else
            QTest::keyClick(progress, Qt::Key_Escape);
        // Each way of cancelling closes the progress window before the worker has stopped.
        QTRY_VERIFY(!controller.progressDlg()); // the window goes at once
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
        // A cancelled batch reports Canceled, shows no summary and leaves no partial files in the
        // destination.
        QCOMPARE(finished.first().first().value<BackupResult>().status, BackupStatus::Canceled);
        QVERIFY(watcher.messages.isEmpty());
        QVERIFY(QDir(m_dest).isEmpty());
        QCOMPARE(controller.lastProgress()->currentSize.load(), quint64(2048)); // the partial count stays
    }

    void quittingDuringABatch()
    {
        auto controller = std::make_unique<OutputController>(m_host);
        Gate gate;
        // The worker waits for the cancel that destroying the controller
        // sends; it may get there before the test has the flag's address.
        std::atomic<std::atomic<bool> *> canceled { nullptr };
        // The same gate as gatedCopier, except that it reads the flag through a pointer published
        // later, because the controller this test holds is a unique_ptr that is about to be
        // destroyed.
        BackupEnvironment env = smallChunks([&](QFileDevice &s, QFileDevice &d, char *b, qint64 n) {
            if (++gate.chunks == 2) {
                gate.waiting = true;
                // Waits first for the address to be published and then for the flag to be set.
                while (!canceled.load() || !canceled.load()->load())
                    std::this_thread::yield();
            }
            return pmCopyChunk(s, d, b, n);
        });
        controller->setBackupEnvironment(env);
        ModalWatcher watcher;
        watcher.onModal = chooseRows({ 1 });
        controller->onButtonBackup();
        controller->folderChooser()->reject();
        controller->startBackup(m_dest);
        canceled = &controller->lastProgress()->canceled;
        // Holds a shared reference, so the progress object outlives the controller and its flag
        // can still be read.
        std::shared_ptr<BackupProgress> keep = controller->lastProgress();
        QTRY_VERIFY(gate.waiting.load());
        controller.reset(); // cancels and joins
        QVERIFY(keep->canceled.load());
        QVERIFY(QDir(m_dest).isEmpty());
    }

    void progressDrawing_data()
    {
        QTest::addColumn<quint64>("total");
        QTest::addColumn<quint64>("current");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bar");
        const quint64 GiB = 1ULL << 30;
        // The text and the bar are current/total scaled to percent and to kProgressBarRange. The 5
        // GiB values need quint64 because they exceed 32 bits.
        QTest::newRow("half of 5 GiB") << 5 * GiB << 5 * GiB / 2 << "50 %" << kProgressBarRange / 2;
        QTest::newRow("all of 5 GiB") << 5 * GiB << 5 * GiB << "100 %" << kProgressBarRange;
        QTest::newRow("600 bytes") << quint64(600) << quint64(150) << "25 %" << kProgressBarRange / 4;
        // A zero total must show 0 % and an empty bar instead of dividing by zero.
        QTest::newRow("empty batch") << quint64(0) << quint64(0) << "0 %" << 0;
    }

    void progressDrawing()
    {
        QFETCH(quint64, total);
        QFETCH(quint64, current);
        QFETCH(QString, text);
        QFETCH(int, bar);
        auto progress = std::make_shared<BackupProgress>();
        progress->totalSize = total;
        ProgressDlg dialog(progress, m_window);
        dialog.show();
        progress->currentSize = current;
        dialog.updatePanel();
        QCOMPARE(dialog.percentTextField()->text(), text);
        QCOMPARE(dialog.progressIndicator()->value(), bar);
        // stopTimer hides the dialog without setting the canceled flag.
        dialog.stopTimer();
        QVERIFY(!dialog.isVisible());
        QVERIFY(!progress->canceled.load()); // the end of a batch is no Cancel
    }
};

QTEST_MAIN(TestBackupDialogs)
#include "tst_backupdialogs.moc"
