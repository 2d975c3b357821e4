// velomo-democard CARD MANIFEST: writes the demo memory card into the folder
// CARD (replacing it whole once the new one is complete) and the JSON
// statement of what it holds into MANIFEST.

#include "DemoCardPlan.h"
#include "DemoEmbedded.h"
#include "DemoVideo.h"

#include "ByteWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>

#include <cstdio>

namespace {

// Writes the message to stderr and returns false, so callers can end with return fail(...).
bool fail(const QString &message)
{
    std::fprintf(stderr, "democard: %s\n", qPrintable(message));
    return false;
}

// Sets both the modification and the access time to `when`.
bool setModified(const QString &path, const QDateTime &when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime)
        && f.setFileTime(when, QFileDevice::FileAccessTime);
}

// Appends the telemetry chunks after the AVI file's index, where the camera
// puts them, and makes the RIFF size cover them.
bool appendAviChunks(const QString &path, const QByteArray &chunks)
{
    // The file must start with the RIFF tag. The chunks are written at its end, then the size
    // field at offset 4 is rewritten as the little-endian file length minus the 8 bytes of tag and
    // field. Example: 1000 bytes plus 200 of chunks gives 1192.
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || f.read(4) != "RIFF" || !f.seek(f.size()) || f.write(chunks) != chunks.size())
        return false;
    ByteWriter size;
    size.le32(uint32_t(f.size() - 8));
    return f.seek(4) && f.write(size.data()) == 4;
}

bool writeLogs(const DemoCard &card, const QString &root)
{
    // Several recordings may name the same log. `written` ensures each path is written once, from
    // the first recording naming it, and dated to its drive's end time (start plus seconds).
    QStringList written;
    for (const DemoRecording &r : card.recordings) {
        if (r.logPath.isEmpty() || written.contains(r.logPath))
            continue;
        written.append(r.logPath);
        const DemoDrive &d = card.drives[r.drive];
        const QByteArray log = r.log == DemoRecording::HeadedLog ? d.headedLog() : d.nmeaLog();
        const QString path = root + QLatin1Char('/') + r.logPath;
        if (!writeFileBytes(path, log) || !setModified(path, d.start.addSecs(d.seconds)))
            return fail(QStringLiteral("cannot write %1").arg(path));
    }
    return true;
}

bool makeCard(const DemoCard &card, const QString &root, const QString &work)
{
    // At least one job always runs at a time.
    const int parallel = std::max(1, QThread::idealThreadCount());
    DemoVideo video(card, work);
    // The scene loops are rendered into `work` first, because each recording job builds on them.
    if (!DemoVideo::run(video.sceneJobs(), parallel))
        return false;
    QList<QStringList> jobs;
    for (int i = 0; i < card.recordings.size(); ++i) {
        const QString path = root + QLatin1Char('/') + card.recordings[i].path;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return fail(QStringLiteral("cannot create the folder of %1").arg(path));
        // Parent folders are created before the job is queued, since the encoder writes straight
        // to `path`.
        jobs.append(video.recordingJob(i, path));
    }
    if (!DemoVideo::run(jobs, parallel))
        return false;

    // Post-processing starts only after every encode has finished, because it rewrites the
    // finished files.
    for (const DemoRecording &r : card.recordings) {
        const QString path = root + QLatin1Char('/') + r.path;
        if (r.log == DemoRecording::AviChunks && !appendAviChunks(path, card.drives[r.drive].aviChunks(r.gpsLate)))
            return fail(QStringLiteral("cannot add the telemetry chunks to %1").arg(path));
        if (r.embedded()) {
            QFile f(path);
            // The whole file is read into memory, patched by demoEmbedTelemetry, and written back.
            QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            f.close();
            if (!demoEmbedTelemetry(bytes, r.log, card.drives[r.drive]) || !writeFileBytes(path, bytes))
                return fail(QStringLiteral("cannot add the embedded telemetry to %1").arg(path));
        }
    }
    if (!writeLogs(card, root))
        return false;
    // The hidden file is a copy of a card file, so it must come after that file is complete.
    if (!QFile::copy(root + QLatin1Char('/') + card.hiddenCopyOf, root + QLatin1Char('/') + card.hiddenFile))
        return fail(QStringLiteral("cannot write %1").arg(card.hiddenFile));
    // Dates are set last, because appending chunks and embedding telemetry both change a file's
    // modification time.
    for (const DemoRecording &r : card.recordings) {
        if (!setModified(root + QLatin1Char('/') + r.path, card.modified(r)))
            return fail(QStringLiteral("cannot date %1").arg(r.path));
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velomo-democard CARD_FOLDER MANIFEST\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    // Absolute paths, so that the .new and .work folders are siblings of the card folder.
    const QString card = QFileInfo(args[1]).absoluteFilePath();
    const QString manifest = QFileInfo(args[2]).absoluteFilePath();
    const QString fresh = card + QStringLiteral(".new"), work = card + QStringLiteral(".work");
    // Leftovers from an earlier run are removed before starting.
    QDir(fresh).removeRecursively();
    QDir(work).removeRecursively();
    if (!QDir().mkpath(fresh) || !QDir().mkpath(work)) {
        fail(QStringLiteral("cannot create %1").arg(fresh));
        return 1;
    }

    const DemoCard plan = demoCardPlan();
    const bool ok = makeCard(plan, fresh, work);
    // The work folder is removed whether or not the card was made.
    QDir(work).removeRecursively();
    if (!ok) {
        QDir(fresh).removeRecursively();
        return 1;
    }
    QSaveFile json(manifest);
    // The old card is deleted only once the new one is complete; it is then renamed into place,
    // and QSaveFile writes the manifest only on commit.
    if (!QDir(card).removeRecursively() || !QDir().rename(fresh, card) || !json.open(QIODevice::WriteOnly)
        || json.write(plan.manifest()) < 0 || !json.commit()) {
        fail(QStringLiteral("cannot put the card in place at %1").arg(card));
        return 1;
    }

    qint64 bytes = 0;
    // Only recording files count toward the size; logs and the hidden copy are not included.
    for (const DemoRecording &r : plan.recordings)
        bytes += QFileInfo(card + QLatin1Char('/') + r.path).size();
    std::printf("democard: %d recordings on %d days, %.1f MB of video, made in %.1f s: %s\n",
                int(plan.recordings.size()), int(plan.days().size()), bytes / 1e6, timer.elapsed() / 1000.0,
                qPrintable(card));
    return 0;
}
