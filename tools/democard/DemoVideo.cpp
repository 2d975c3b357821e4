/*
 * Builds ffmpeg command lines that render the demo recordings and runs them in parallel. Scene
 * jobs render a short looping background once for each distinct size, view and landscape, as a raw
 * NUT file in the work folder: a sky with trees or city blocks above a scrolling road in
 * perspective. Recording jobs loop that scene, overlay a moving car, stamp the clock, speed and
 * labels, add engine noise where the recording has audio, and encode with the chosen codec.
 * Recording jobs read the scene files, so the scene jobs must finish first; run() carries out one
 * list of jobs at a time.
 */
#include "DemoVideo.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

constexpr int kLoopFrames = 24; // 0.8 s of road: no two frames 2 s apart are alike
// The frame rate for every generated source, the keyframe interval and the output.
constexpr int kRate = 30;

// Geometry is laid out for 640 x 360 and scaled by k.
struct Scale {
    // k = width / 640, so a 1920-wide recording has k = 3 and px(150) = 450.
    double k;
    int operator()(double v) const { return int(std::lround(v * k)); }
};

QString box(int x, int y, int w, int h, const char *color)
{
    return QStringLiteral("drawbox=x=%1:y=%2:w=%3:h=%4:c=%5:t=fill")
        .arg(x)
        .arg(y)
        .arg(w)
        .arg(h)
        .arg(QLatin1String(color));
}

QString fontOption()
{
    // Bold sans faces from the packages the build installs; fontconfig's
    // choice when neither is there.
    for (const char *file : { "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" }) {
        if (QFile::exists(QLatin1String(file)))
            return QStringLiteral("fontfile=") + QLatin1String(file);
    }
    return QStringLiteral("font=Sans");
}

// The whole km/h of each second as one expression of t.
QString speedExpression(const QList<DemoSecond> &track)
{
    // Builds the expression from the last second backwards, nesting each earlier second around it.
    // For speeds [40, 42, 45] this gives if(lt(t,1),40,if(lt(t,2),42,45)). The commas are
    // backslash-escaped so the filter graph does not split on them.
    QString expr = QString::number(track.isEmpty() ? 0 : track.last().kmh);
    for (qsizetype s = track.size() - 2; s >= 0; --s)
        expr = QStringLiteral("if(lt(t\\,%1)\\,%2\\,%3)").arg(s + 1).arg(track[s].kmh).arg(expr);
    return expr;
}

} // namespace

DemoVideo::DemoVideo(const DemoCard &card, const QString &work)
    : m_card(card)
    , m_work(work)
    , m_font(fontOption())
{
}

DemoVideo::Scene DemoVideo::sceneOf(const DemoRecording &r) const
{
    // A scene depends only on size, view and landscape, so recordings that share all four share
    // one file.
    Scene s { r.width, r.height, r.view == DemoRecording::Rear, r.country, {} };
    s.file = QStringLiteral("%1/scene-%2x%3-%4-%5.nut")
                 .arg(m_work)
                 .arg(s.width)
                 .arg(s.height)
                 .arg(QLatin1String(s.rear ? "rear" : "front"), QLatin1String(s.country ? "country" : "city"));
    return s;
}

QStringList DemoVideo::sceneJob(const Scene &s) const
{
    const Scale px { s.width / 640.0 };
    // The road texture is one dash period taller than the visible 480 units, so the crop can slide
    // down by up to a period.
    const int horizon = px(150), period = px(144), textureH = px(480) + period;
    const QString size = QStringLiteral("%1x%2");

    // The gradient runs from c0 at the horizon to c1 at the top; the near-zero speed keeps it
    // practically still.
    QString sky = QStringLiteral("gradients=s=%1:c0=%2:c1=%3:x0=0:y0=%4:x1=0:y1=0:nb_colors=2:speed=0.00001:r=%5")
                      .arg(size.arg(s.width).arg(horizon), QLatin1String(s.country ? "0xdce9f4" : "0xcfe6f7"),
                           QLatin1String(s.country ? "0x3f7fc4" : "0x5a9ad8"))
                      .arg(horizon)
                      .arg(kRate);
    if (s.country) {
        // A line of trees along the horizon.
        for (int x = 0; x < 640; x += 16)
            sky += QLatin1Char(',')
                + box(px(x), horizon - px(12 + (x * 7) % 23), px(16), px(12 + (x * 7) % 23),
                      (x / 16) % 2 ? "0x2e5530" : "0x3a6538");
    } else {
        // The city ahead.
        const int blocks[][4] = { { 0, 40, 40, 0 },   { 40, 55, 30, 1 },  { 70, 30, 50, 2 },  { 120, 22, 36, 0 },
                                  { 470, 50, 35, 1 }, { 505, 65, 25, 0 }, { 530, 35, 60, 2 }, { 590, 45, 50, 1 } };
        const char *tones[] = { "0x8796a8", "0x7a8a9e", "0x90a0b0" };
        // Each block is {x, height, width, tone index} in 640-wide units, and stands on the
        // horizon line.
        for (const auto &b : blocks)
            sky += QLatin1Char(',') + box(px(b[0]), horizon - px(b[1]), px(b[2]), px(b[1]), tones[b[3]]);
    }

    // The road seen from above, scrolled by one dash period over the loop
    // and tilted into perspective.
    QString road = QStringLiteral("color=c=%1:s=%2:r=%3")
                       .arg(QLatin1String(s.country ? "0x6b8f3a" : "0x5d8a3c"), size.arg(s.width).arg(textureH))
                       .arg(kRate);
    // The grey carriageway, followed by its two edge lines.
    road += QLatin1Char(',') + box(px(210), 0, px(220), textureH, "0x56595e");
    road += QLatin1Char(',') + box(px(222), 0, px(5), textureH, "0xe0e0e0");
    road += QLatin1Char(',') + box(px(413), 0, px(5), textureH, "0xe0e0e0");
    // Each period holds one centre dash half a period long and a grass patch on each side, so the
    // texture repeats exactly every period.
    for (int y = 0; y < textureH; y += period) {
        road += QLatin1Char(',') + box(px(317), y, px(6), period / 2, "0xf4f4f4");
        road += QLatin1Char(',') + box(px(150), y + period / 2, px(34), period / 3, "0x3f6b2a");
        road += QLatin1Char(',') + box(px(456), y + period / 2, px(34), period / 3, "0x3f6b2a");
    }
    // The offset advances one full period over the 24 frames (6 px per frame at 640 wide), so
    // frame 24 would equal frame 0 and the loop has no visible seam.
    const QString scroll = QStringLiteral("mod(n*%1/%2\\,%1)").arg(period).arg(kLoopFrames);
    road += QStringLiteral(",crop=w=%1:h=%2:x=0:y='%3'")
                .arg(s.width)
                .arg(px(480))
                .arg(s.rear ? scroll : QStringLiteral("%1-%2").arg(period).arg(scroll));
    // The top corners are squeezed to a span of 140 units around the centre, and the bottom
    // corners are spread 600 units beyond each side, so the road narrows towards the horizon.
    road += QStringLiteral(",perspective=x0=%1:y0=0:x1=%2:y1=0:x2=%3:y2=%4:x3=%5:y3=%4:sense=destination")
                .arg(s.width / 2 - px(70))
                .arg(s.width / 2 + px(70))
                .arg(-px(600))
                .arg(px(480))
                .arg(s.width + px(600));
    // Fills exactly the height below the horizon, so that stacking it under the sky gives the full
    // frame.
    road += QStringLiteral(",scale=%1:%2").arg(s.width).arg(s.height - horizon);

    // The sky is stacked over the road and 24 raw frames are written: one loop.
    return { QStringLiteral("-f"),
             QStringLiteral("lavfi"),
             QStringLiteral("-i"),
             sky,
             QStringLiteral("-f"),
             QStringLiteral("lavfi"),
             QStringLiteral("-i"),
             road,
             QStringLiteral("-filter_complex"),
             QStringLiteral("[0:v][1:v]vstack,format=yuv420p"),
             QStringLiteral("-frames:v"),
             QString::number(kLoopFrames),
             QStringLiteral("-c:v"),
             QStringLiteral("rawvideo"),
             s.file };
}

QList<QStringList> DemoVideo::sceneJobs() const
{
    QList<QStringList> jobs;
    QStringList files;
    for (const DemoRecording &r : m_card.recordings) {
        const Scene s = sceneOf(r);
        // Sorts scenes by file name, so each distinct scene is rendered only once.
        if (files.contains(s.file))
            continue;
        files.append(s.file);
        jobs.append(sceneJob(s));
    }
    return jobs;
}

QString DemoVideo::textFilters(const DemoRecording &r) const
{
    const DemoDrive &drive = m_card.drives[r.drive];
    const Scale px { r.width / 640.0 };
    const QString style = QStringLiteral("%1:fontsize=%2:fontcolor=white:box=1:boxcolor=black@0.45:boxborderw=%3")
                              .arg(m_font)
                              .arg(px(18))
                              .arg(px(4));
    // The camera's clock: local wall time, written as if it were UTC so that
    // ffmpeg's formatting does not shift it.
    const qint64 clock = QDateTime(drive.start.date(), drive.start.time(), Qt::UTC).toSecsSinceEpoch();
    const int margin = px(8), bottom = px(10);
    // The speed shows only from the first second with GPS, matching the telemetry: gpsLate for
    // AVI, the drive's search seconds otherwise.
    const int firstFix = r.log == DemoRecording::AviChunks ? r.gpsLate : drive.searchSeconds;
    QStringList f;
    // The colons in the time format are escaped twice, once for drawtext's text and once for the
    // filter graph, so they reach strftime as plain colons.
    f << QStringLiteral("drawtext=%1:x=%2:y=h-th-%3:text='%{pts\\:gmtime\\:%4\\:%Y/%m/%d %H\\\\\\:%M\\\\\\:%S}'")
             .arg(style)
             .arg(margin)
             .arg(bottom)
             .arg(clock);
    // eif prints the speed expression, evaluated at the frame's t, as an integer.
    f << QStringLiteral("drawtext=%1:x=w-tw-%2:y=h-th-%3:enable='gte(t\\,%4)':text='%{eif\\:%5\\:d} km/h'")
             .arg(style)
             .arg(margin)
             .arg(bottom)
             .arg(firstFix)
             .arg(speedExpression(drive.track()));
    f << QStringLiteral("drawtext=%1:fontsize=%2:x=w-tw-%3:y=%3:text='%4'")
             .arg(style)
             .arg(px(14))
             .arg(margin)
             .arg(QLatin1String(r.view == DemoRecording::Rear ? "REAR" : "FRONT"));
    f << QStringLiteral("drawtext=%1:fontsize=%2:x=%3:y=%3:text='DEMO CARD'").arg(style).arg(px(14)).arg(margin);
    return f.join(QLatin1Char(','));
}

QStringList DemoVideo::recordingJob(int index, const QString &output) const
{
    const DemoRecording &r = m_card.recordings[index];
    const DemoDrive &drive = m_card.drives[r.drive];
    const Scale px { r.width / 640.0 };
    const int horizon = px(150);
    const bool rear = r.view == DemoRecording::Rear;
    const bool avi = r.log == DemoRecording::AviChunks;

    // The other car: the one ahead seen from behind (red lights), or, on
    // the rear camera, the one behind seen from the front (headlights).
    const int carW = px(64), carH = px(40);
    const QString car = QStringLiteral("color=c=%1:s=%2x%3:r=%4,%5,%6,%7,%8")
                            .arg(QLatin1String(rear ? "0xd8dce0" : (index % 3 ? "0xb02a2a" : "0x2a5cb0")))
                            .arg(carW)
                            .arg(carH)
                            .arg(kRate)
                            .arg(box(px(8), px(4), px(48), px(14), "0x22262c"),
                                 box(px(4), px(24), px(12), px(6), rear ? "0xfff4c0" : "0xff3030"),
                                 box(px(48), px(24), px(12), px(6), rear ? "0xfff4c0" : "0xff3030"),
                                 box(0, px(34), px(64), px(6), "0x202020"));

    // Where the car stops, the road stops scrolling.
    const QList<DemoSecond> track = drive.track();
    // The first second at 0 km/h; −1 means the drive never stops.
    int stopSecond = -1;
    for (int s = 0; s < track.size() && stopSecond < 0; ++s) {
        if (track[s].kmh == 0)
            stopSecond = s;
    }
    QString graph;
    // Keeps only the first frame, repeats it forever, and regenerates timestamps at 30 fps.
    const QString still = QStringLiteral("trim=end_frame=1,loop=loop=-1:size=1,setpts=N/%1/TB").arg(kRate);
    // Stopped from the start, so the road never scrolls.
    if (stopSecond == 0) {
        graph = QStringLiteral("[0:v]%1[road];").arg(still);
    } else if (stopSecond > 0) {
        // From stopSecond on, the frozen frame covers the moving road.
        graph = QStringLiteral("[0:v]split[go][s];[s]%1[still];[go][still]overlay=enable='gte(t\\,%2)'[road];")
                    .arg(still)
                    .arg(stopSecond);
    } else {
        graph = QStringLiteral("[0:v]null[road];");
    }
    QString x, y;
    if (drive.kind == DemoDrive::Parked) {
        // Parked: cars pass from left to right at W/6 per second, wrapping around once fully off
        // screen.
        x = QStringLiteral("mod(t*W/6\\,W+w)-w");
        y = QString::number(horizon + px(14));
    } else if (rear) {
        x = QStringLiteral("(W-w)/2+%1*sin(t*0.5)").arg(px(30));
        // Rear view: the following car sways gently at a fixed distance.
        y = QString::number(horizon + px(34));
    } else if (stopSecond > 0) {
        x = QStringLiteral("(W-w)/2");
        // Stopping: the car ahead moves 40 units down (closer) by stopSecond and then stays there.
        y = QStringLiteral("%1+%2*min(t/%3\\,1)").arg(horizon + px(18)).arg(px(40)).arg(stopSecond);
    } else {
        // The index shifts the sway's phase, so no two recordings move in step.
        x = QStringLiteral("(W-w)/2+%1*sin(t*0.6+%2)").arg(px(40)).arg(index);
        y = QStringLiteral("%1+%2*sin(t*0.27)").arg(horizon + px(22)).arg(px(8));
    }
    graph += QStringLiteral("[road][1:v]overlay=x='%1':y='%2',%3,format=%4[v]")
                 .arg(x, y, textFilters(r), QLatin1String(avi ? "yuvj420p" : "yuv420p"));

    const QString seconds = QString::number(drive.seconds);
    // The scene loops without end, and the -t option below sets the actual length.
    QStringList args { QStringLiteral("-stream_loop"), QStringLiteral("-1"),    QStringLiteral("-i"), sceneOf(r).file,
                       QStringLiteral("-f"),           QStringLiteral("lavfi"), QStringLiteral("-i"), car };
    if (r.audio) {
        // The engine's low rumble.
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("anoisesrc=color=brown:amplitude=0.05:sample_rate=44100:seed=%1,lowpass=f=240")
                    .arg(index + 1);
    }
    args << QStringLiteral("-filter_complex") << graph << QStringLiteral("-map") << QStringLiteral("[v]");
    if (r.audio)
        args << QStringLiteral("-map") << QStringLiteral("2:a") << QStringLiteral("-c:a") << QStringLiteral("aac")
             << QStringLiteral("-b:a") << QStringLiteral("64k") << QStringLiteral("-ac") << QStringLiteral("1");
    if (avi) {
        // AVI recordings use MJPEG, paired with the full-range yuvj420p format chosen in the
        // graph.
        args << QStringLiteral("-c:v") << QStringLiteral("mjpeg") << QStringLiteral("-q:v") << QStringLiteral("6");
    } else if (r.hevc) {
        args << QStringLiteral("-c:v") << QStringLiteral("libx265") << QStringLiteral("-tag:v")
             << QStringLiteral("hvc1") << QStringLiteral("-preset") << QStringLiteral("ultrafast")
             << QStringLiteral("-x265-params") << QStringLiteral("log-level=error:keyint=%1").arg(kRate);
    } else {
        args << QStringLiteral("-c:v") << QStringLiteral("libx264") << QStringLiteral("-preset")
             << QStringLiteral("ultrafast") << QStringLiteral("-g") << QString::number(kRate);
    }
    // -map_metadata -1 drops the inputs' metadata, leaving only the drive's UTC start as the
    // creation time.
    args << QStringLiteral("-r") << QString::number(kRate) << QStringLiteral("-t") << seconds
         << QStringLiteral("-threads") << QStringLiteral("1") << QStringLiteral("-map_metadata") << QStringLiteral("-1")
         << QStringLiteral("-metadata") << QStringLiteral("creation_time=") + drive.start.toUTC().toString(Qt::ISODate)
         << output;
    return args;
}

bool DemoVideo::run(const QList<QStringList> &jobs, int parallel)
{
    // A shared counter hands out job indices, so each job runs once whatever the number of
    // threads.
    std::atomic<int> next { 0 };
    std::atomic<bool> ok { true };
    auto worker = [&] {
        // ok is checked before each new job: after a failure no further jobs start, but jobs
        // already running finish.
        for (int i = next++; i < jobs.size() && ok; i = next++) {
            QProcess ffmpeg;
            // ffmpeg's error output goes straight to this process's stderr.
            ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            ffmpeg.start(QStringLiteral("ffmpeg"),
                         QStringList { QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"),
                                       QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y") }
                             + jobs[i]);
            if (!ffmpeg.waitForStarted()) {
                std::fprintf(stderr, "democard: cannot start ffmpeg (%s)\n", qPrintable(ffmpeg.errorString()));
                ok = false;
            } else if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit
                       || ffmpeg.exitCode() != 0) {
                // The last argument of every job is its output file.
                std::fprintf(stderr, "democard: ffmpeg failed making %s\n", qPrintable(jobs[i].last()));
                ok = false;
            }
        }
    };
    std::vector<std::thread> threads;
    // At least one worker runs, even when parallel is 0 or negative.
    for (int t = 0; t < std::max(1, parallel); ++t)
        threads.emplace_back(worker);
    for (std::thread &t : threads)
        t.join();
    return ok;
}
