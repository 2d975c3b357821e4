/*
 * Builds a fixed plan of a demo memory card, made of drives and the recordings taken during them,
 * and writes it out as a JSON manifest. demoCardPlan uses the local Planner to append each drive,
 * then attaches recordings to it by its index, either as front/rear pairs or as single files.
 * DemoCard::modified derives a file's modification time from its drive and the recording's delay,
 * and both days() and manifest() rely on it. Since recordings refer to drives only by index into
 * card.drives, a drive must be added before any recording that names it.
 */
#include "DemoCardPlan.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <set>

namespace {

// Builds the time without a time spec, so it is local time. Every time in the plan shares one
// year.
QDateTime local(int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

// A city drive along a boulevard.
DemoDrive cityDrive(const QDateTime &start, int seconds, double latitude, double longitude, double heading, int kmh)
{
    // Every drive starts at altitude 38 and turns 0.4 degrees per second. Callers change these
    // fields afterwards for special cases, such as the mountain drive.
    DemoDrive d;
    d.start = start;
    d.seconds = seconds;
    d.latitude = latitude;
    d.longitude = longitude;
    d.heading = heading;
    d.altitude = 38;
    d.cruiseKmh = kmh;
    d.turnPerSecond = 0.4;
    return d;
}

// Collects the card. Drives are only ever appended, so an index returned by drive() stays valid
// for the whole plan.
class Planner {
public:
    DemoCard card;

    int drive(const DemoDrive &d)
    {
        card.drives.append(d);
        // This is the position of the drive just appended, which recordings store as their drive.
        return int(card.drives.size()) - 1;
    }

    // A front/rear pair in DCIM/100F and DCIM/100R ("FILEnnnnF/R.MP4"), or
    // in one folder for other prefixes, sharing the log DCIM/NMEA/...N.NMEA.
    void pair(int driveIndex, const QString &folderF, const QString &folderR, const QString &stem, int category,
              int eventSecond = -1, int frontWidth = 640, bool hevc = false)
    {
        const QString log = QStringLiteral("DCIM/NMEA/%1N.NMEA").arg(stem);
        DemoRecording front;
        front.path = QStringLiteral("%1/%2F.MP4").arg(folderF, stem);
        front.drive = driveIndex;
        front.width = frontWidth;
        front.hevc = hevc;
        // Keeps a 16:9 frame: a width of 640 gives 360, and 1280 gives 720.
        front.height = frontWidth * 9 / 16;
        front.log = DemoRecording::NmeaLog;
        front.logPath = log;
        front.category = category;
        front.camera = 1;
        front.eventSecond = eventSecond;
        // The rear starts as a copy of the front, so it keeps the same drive, log path, category,
        // event second and codec. Only the fields set below differ.
        DemoRecording rear = front;
        rear.path = QStringLiteral("%1/%2R.MP4").arg(folderR, stem);
        rear.view = DemoRecording::Rear;
        // 640 × 3/4 = 480 gives a 480×270 rear, while 1280 × 3/4 = 960 is capped at 640×360.
        rear.width = frontWidth * 3 / 4 >= 640 ? 640 : 480;
        rear.height = rear.width * 9 / 16;
        rear.audio = false;
        rear.camera = 2;
        // This puts the rear file's modification time one second after the front's end of drive.
        rear.modifiedDelay = 1;
        // Each file names the other, and the manifest writes these names as "partner".
        front.partner = rear.path;
        rear.partner = front.path;
        card.recordings.append(front);
        card.recordings.append(rear);
    }

    DemoRecording &single(int driveIndex, const QString &path, int category, DemoRecording::Log log,
                          const QString &logPath, int eventSecond = -1)
    {
        DemoRecording r;
        r.path = path;
        r.drive = driveIndex;
        r.log = log;
        r.logPath = logPath;
        r.category = category;
        r.eventSecond = eventSecond;
        card.recordings.append(r);
        // Returns a reference into the list. Callers must use it before the next recording is
        // appended, because appending can move the list's elements.
        return card.recordings.last();
    }
};

QJsonValue orNull(const QString &text)
{
    // An empty text becomes JSON null rather than "".
    return text.isEmpty() ? QJsonValue() : QJsonValue(text);
}

} // namespace

QString DemoRecording::extension() const
{
    // Gives the text after the last dot, for example "AVI" for "DCIM/MOVIE/FILE0100.AVI".
    return QFileInfo(path).suffix();
}

QString DemoRecording::telemetrySource() const
{
    // Both external log kinds report "log". NoLog yields an empty string, which the manifest
    // writes as null.
    switch (log) {
    case NoLog:
        return QString();
    case NmeaLog:
    case HeadedLog:
        return QStringLiteral("log");
    case AviChunks:
        return QStringLiteral("avi");
    case EmbeddedFreeGps:
        return QStringLiteral("freegps");
    case EmbeddedGpmf:
        return QStringLiteral("gpmf");
    case EmbeddedNmeaBox:
        return QStringLiteral("nmea-box");
    case EmbeddedCamm:
        return QStringLiteral("camm");
    }
    // This is reached only for a value outside the listed enumerators.
    return QString();
}

QDateTime DemoCard::modified(const DemoRecording &r) const
{
    const DemoDrive &d = drives[r.drive];
    // For the rear of FILE0001, the start 9:41:50 plus 20 seconds of drive plus its delay of 1
    // gives 9:42:11.
    return d.start.addSecs(d.seconds + r.modifiedDelay);
}

QList<QDate> DemoCard::days() const
{
    // The set removes repeated days and sorts them. The recordings added last, on the earliest
    // day, therefore still come first.
    std::set<QDate> days;
    for (const DemoRecording &r : recordings)
        days.insert(modified(r).date());
    return QList<QDate>(days.begin(), days.end());
}

QByteArray DemoCard::manifest() const
{
    QJsonArray list;
    for (const DemoRecording &r : recordings) {
        const DemoDrive &d = drives[r.drive];
        QJsonObject o;
        o[QStringLiteral("path")] = r.path;
        o[QStringLiteral("category")] = r.category;
        o[QStringLiteral("camera")] = r.camera;
        o[QStringLiteral("partner")] = orNull(r.partner);
        o[QStringLiteral("modified")] = modified(r).toString(Qt::ISODate);
        o[QStringLiteral("day")] = modified(r).date().toString(Qt::ISODate);
        o[QStringLiteral("seconds")] = d.seconds;
        o[QStringLiteral("width")] = r.width;
        o[QStringLiteral("height")] = r.height;
        o[QStringLiteral("audio")] = r.audio;
        // AVI chunks always mean Motion-JPEG whatever hevc says. Otherwise hevc selects h265 over
        // h264.
        o[QStringLiteral("codec")] = r.log == DemoRecording::AviChunks ? QStringLiteral("mjpeg")
            : r.hevc                                                   ? QStringLiteral("h265")
                                                                       : QStringLiteral("h264");
        o[QStringLiteral("log")] = orNull(r.logPath);
        o[QStringLiteral("gps")] = true;
        // The NMEA box kind is the only one reported without G-sensor data.
        o[QStringLiteral("gsensor")] = r.log != DemoRecording::EmbeddedNmeaBox;
        o[QStringLiteral("telemetrySource")] = orNull(r.telemetrySource());
        o[QStringLiteral("eventSecond")] = r.eventSecond;
        o[QStringLiteral("peakSecond")] = d.peakSecond;
        // For an AVI recording the first fix comes from its own gpsLate; otherwise it comes from
        // the drive's search time. The first drive gives 4 and the AVI gives 2.
        o[QStringLiteral("firstFixSecond")] = r.log == DemoRecording::AviChunks ? r.gpsLate : d.searchSeconds;
        if (r.log == DemoRecording::AviChunks) {
            // With the AVI's 16 seconds and gpsLate 2, there are 14 GPS records and 16 sensor
            // records.
            o[QStringLiteral("gpsRecords")] = d.seconds - r.gpsLate;
            o[QStringLiteral("sensorRecords")] = d.seconds;
        }
        list.append(o);
    }
    QJsonArray dayList;
    for (const QDate &day : days())
        dayList.append(day.toString(Qt::ISODate));
    QJsonObject root;
    root[QStringLiteral("recordings")] = list;
    root[QStringLiteral("days")] = dayList;
    // Only hiddenFile is listed. hiddenCopyOf is not written to the manifest.
    root[QStringLiteral("hidden")] = QJsonArray { hiddenFile };
    return QJsonDocument(root).toJson();
}

DemoCard demoCardPlan()
{
    Planner p;
    const QString f = QStringLiteral("DCIM/100F"), r = QStringLiteral("DCIM/100R");
    const QString event = QStringLiteral("DCIM/EVENT");

    // Saturday 9 May: a drive into the city (the receiver finds its fix
    // after four seconds), then a stop in a car park.
    DemoDrive first = cityDrive(local(5, 9, 9, 41, 50), 20, 48.86571, 2.32120, 294, 38);
    // The manifest reports this as firstFixSecond 4 for both files of FILE0001.
    first.searchSeconds = 4;
    p.pair(p.drive(first), f, r, QStringLiteral("FILE0001"), 0);
    p.pair(p.drive(cityDrive(local(5, 9, 9, 44, 30), 16, 48.86790, 2.31310, 294, 44)), f, r, QStringLiteral("FILE0002"),
           0);
    DemoDrive parked = cityDrive(local(5, 9, 11, 5, 0), 20, 48.87012, 2.30690, 200, 0);
    // The parked clip gets category 2, a headed log and no event second, while its drive still has
    // a peak at second 13.
    parked.kind = DemoDrive::Parked;
    parked.peakSecond = 13;
    p.single(p.drive(parked), QStringLiteral("DCIM/PARK/PARK0001.MP4"), 2, DemoRecording::HeadedLog,
             QStringLiteral("DCIM/PARK/PARK0001.log"));

    // Saturday 23 May: across the river, over a pothole at second 9.
    p.pair(p.drive(cityDrive(local(5, 23, 14, 20, 0), 18, 48.86110, 2.29750, 128, 42)), f, r,
           QStringLiteral("FILE0003"), 0);
    DemoDrive pothole = cityDrive(local(5, 23, 14, 22, 10), 15, 48.85880, 2.30280, 140, 36);
    pothole.kind = DemoDrive::Pothole;
    pothole.peakSecond = 9;
    // The event second 9 matches the drive's peakSecond, so the event marks the pothole.
    p.single(p.drive(pothole), event + QStringLiteral("/EVEN0001.MOV"), 1, DemoRecording::NmeaLog,
             event + QStringLiteral("/EVEN0001.nmea"), 9);

    // Saturday 6 June: a mountain road, climbing, then a camera that embeds
    // its telemetry in Motion-JPEG AVI files (no GPS for two seconds).
    DemoDrive mountain = cityDrive(local(6, 6, 10, 10, 0), 20, 45.92350, 6.86900, 35, 52);
    mountain.altitude = 1035;
    mountain.climbPerSecond = 1.2;
    mountain.turnPerSecond = 2.5;
    DemoRecording &advn = p.single(p.drive(mountain), QStringLiteral("DCIM/ADVN/ADVN0001.MOV"), 3,
                                   DemoRecording::NmeaLog, QStringLiteral("DCIM/ADVN/ADVN0001.MOV.txt"));
    // This is set before the next single() call, while the reference still points at the ADVN
    // recording.
    advn.country = true;
    DemoRecording &avi = p.single(p.drive(cityDrive(local(6, 6, 10, 31, 0), 16, 45.90820, 6.92710, 70, 64)),
                                  QStringLiteral("DCIM/MOVIE/FILE0100.AVI"), 0, DemoRecording::AviChunks, {});
    avi.country = true;
    avi.audio = false;
    // The GPS starts two seconds late, giving firstFixSecond 2 and 14 GPS records out of 16.
    avi.gpsLate = 2;

    // Sunday 14 June: the high-definition pair, recorded in H.265.
    p.pair(p.drive(cityDrive(local(6, 14, 16, 5, 0), 20, 48.87380, 2.29500, 114, 48)), f, r, QStringLiteral("FILE0004"),
           0, -1, 1280, true);

    // Saturday 27 June: a drive with an emergency stop at second 12 (the
    // camera saved it to DCIM/EVENT) and the drive on.
    p.pair(p.drive(cityDrive(local(6, 27, 11, 0, 0), 20, 48.86020, 2.33700, 250, 46)), f, r, QStringLiteral("FILE0005"),
           0);
    DemoDrive stop = cityDrive(local(6, 27, 11, 0, 40), 20, 48.85870, 2.33090, 252, 50);
    stop.kind = DemoDrive::HardStop;
    stop.peakSecond = 12;
    // Both files go to DCIM/EVENT as EMER0001F.MP4 and EMER0001R.MP4 and share
    // DCIM/NMEA/EMER0001N.NMEA. Their event second 12 matches the peak.
    p.pair(p.drive(stop), event, event, QStringLiteral("EMER0001"), 1, 12);
    p.pair(p.drive(cityDrive(local(6, 27, 11, 1, 20), 12, 48.85790, 2.32700, 255, 30)), f, r,
           QStringLiteral("FILE0006"), 0);

    // Saturday 2 May: four cameras that keep their telemetry inside the MP4
    // file (a dash camera's freeGPS blocks, an action camera's GPMF track, a
    // premium dash camera's NMEA box, a phone's CAMM track).
    const struct {
        const char *name;
        DemoRecording::Log log;
        double latitude, longitude, heading;
        int kmh;
    } embedded[] = {
        { "DCIM/MOVIE/FILE0201.MP4", DemoRecording::EmbeddedFreeGps, 48.86480, 2.35000, 90, 40 },
        { "DCIM/MOVIE/FILE0202.MP4", DemoRecording::EmbeddedGpmf, 48.86500, 2.35700, 95, 46 },
        { "DCIM/MOVIE/FILE0203.MP4", DemoRecording::EmbeddedNmeaBox, 48.86430, 2.36400, 100, 38 },
        { "DCIM/MOVIE/FILE0204.MP4", DemoRecording::EmbeddedCamm, 48.86330, 2.37050, 110, 42 },
    };
    // The drives start two minutes apart, at 15:10, 15:12, 15:14 and 15:16, and each lasts 16
    // seconds. None has an external log path.
    for (int i = 0; i < 4; ++i) {
        const auto &e = embedded[i];
        DemoRecording &recording =
            p.single(p.drive(cityDrive(local(5, 2, 15, 10 + 2 * i, 0), 16, e.latitude, e.longitude, e.heading, e.kmh)),
                     QString::fromLatin1(e.name), 0, e.log, {});
        recording.audio = false;
    }

    // The hidden file is a dotted name in DCIM/100F. Its copy source is the front file of the
    // FILE0006 pair made above.
    p.card.hiddenFile = QStringLiteral("DCIM/100F/.FILE0099F.MP4");
    p.card.hiddenCopyOf = QStringLiteral("DCIM/100F/FILE0006F.MP4");
    return p.card;
}
