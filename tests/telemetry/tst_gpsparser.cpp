/*
 * Tests for GpsParser, which reads an NMEA-style log into a GpsList. Each case writes bytes
 * through NmeaWriter into a new file in a temporary folder, clears the shared m_list, calls
 * ParseFile and then inspects the samples. RMC sentences create samples with position, speed and
 * course, GGA adds altitude to the latest sample, and GSENSOR and GSENSORD set raw counts and G
 * values. Further cases check which sentences are dropped and how line length, zero bytes and an
 * optional size header limit the input. Others check the log lines written on open, locale
 * independence, and that feeding bytes one at a time through ProcessChar matches a whole-file
 * parse.
 */
#include "Utility/pmLog.h"
#include "telemetry/GpsList.h"
#include "telemetry/GpsParser.h"

#include "NmeaWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>

namespace {

// Ten knots times 1.150779 times 1.6, computed in double and stored as a float.
const float kSpeed10Knots = float(10.0 * 1.150779 * 1.6); // 18.412464 km/h
const QByteArray kRmcA = "$GPRMC,123519,A,2503.1234,N,12130.5678,E,10.0,45.5,230394,,,A*6A";
// Same fields as kRmcA, but with status V, so it carries no fix.
const QByteArray kRmcV = "$GPRMC,123519,V,2503.1234,N,12130.5678,E,10.0,45.5,230394,,,N*6A";

} // namespace

class TestGpsParser : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the files so that every parse gets a fresh path; log1.nmea is the first file this
    // object writes.
    int m_files = 0;
    GpsList m_list;

    // Writes `bytes` to a new file and parses it into m_list (cleared first).
    bool parse(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("log%1.nmea").arg(++m_files));
        NmeaWriter w;
        w.raw(bytes);
        if (!w.save(path))
            qFatal("cannot write %s", qPrintable(path));
        // Every parse starts from an empty list, so the counts reflect only the file just written.
        m_list.ClearAllData();
        GpsParser parser;
        return parser.ParseFile(path, &m_list);
    }

    static QByteArray lines(std::initializer_list<QByteArray> sentences)
    {
        QByteArray out;
        // Each sentence ends in CR LF, the usual NMEA line ending.
        for (const QByteArray &s : sentences)
            out += s + "\r\n";
        return out;
    }

    QByteArray readLog(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        pmRedirectLog(QString()); // no log lines unless a test asks for them
    }

    void rmcWithFix()
    {
        // One RMC sentence makes one sample and sets the GPS flag but not the G-sensor flag.
        QVERIFY(parse(lines({ kRmcA })));
        QCOMPARE(m_list.GetDataCount(), 1);
        const GpsData *d = m_list.GetGpsData(0);
        QCOMPARE(d->fLatitude, 25.052057f);
        QCOMPARE(d->fLongitude, 121.509463f);
        QCOMPARE(d->fSpeed, 18.412464f);
        // Requires the stored speed to equal the knots-to-km/h product exactly, not just
        // approximately.
        QCOMPARE(d->fSpeed, kSpeed10Knots);
        QCOMPARE(d->fDirection, 45.5f);
        QCOMPARE(d->dAltitude, 0.0);
        QVERIFY(m_list.IsGPSReady());
        QVERIFY(!m_list.IsGSensorReady());
    }

    void hemispheres_data()
    {
        QTest::addColumn<QByteArray>("ns");
        QTest::addColumn<QByteArray>("ew");
        QTest::addColumn<float>("latSign");
        QTest::addColumn<float>("lonSign");
        QTest::newRow("N E") << QByteArray("N") << QByteArray("E") << 1.0f << 1.0f;
        QTest::newRow("S W") << QByteArray("S") << QByteArray("W") << -1.0f << -1.0f;
        // A hemisphere counts as south or west when the field holds a capital S or W anywhere, so
        // "xS" and "Wy" both flip the sign.
        QTest::newRow("contains S, W") << QByteArray("xS") << QByteArray("Wy") << -1.0f << -1.0f;
        // Lower-case letters are not matched and leave the sign positive.
        QTest::newRow("lower case is not S") << QByteArray("s") << QByteArray("w") << 1.0f << 1.0f;
    }

    void hemispheres()
    {
        QFETCH(QByteArray, ns);
        QFETCH(QByteArray, ew);
        QFETCH(float, latSign);
        QFETCH(float, lonSign);
        QVERIFY(parse(lines({ "$GPRMC,1,A,2503.1234," + ns + ",12130.5678," + ew + ",10.0,45.5" })));
        QCOMPARE(m_list.GetGpsData(0)->fLatitude, latSign * 25.052057f);
        QCOMPARE(m_list.GetGpsData(0)->fLongitude, lonSign * 121.509463f);
    }

    void rmcFields_data()
    {
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<float>("latitude");
        QTest::addColumn<float>("longitude");
        QTest::addColumn<float>("speed");
        QTest::addColumn<float>("direction");
        // Empty speed and course fields read as 0.
        QTest::newRow("empty speed and course")
            << QByteArray("$GPRMC,1,A,2503.1234,N,12130.5678,E,,") << 25.052057f << 121.509463f << 0.0f << 0.0f;
        QTest::newRow("missing fields") << QByteArray("$GPRMC,1,A") << 0.0f << 0.0f << 0.0f << 0.0f;
        // A latitude without minutes drops the whole position to 0, while speed and course still
        // parse: 1 knot becomes 1.150779 × 1.6 km/h.
        QTest::newRow("short latitude") << QByteArray("$GPRMC,1,A,25,N,12130.5678,E,1.0,2") << 0.0f << 0.0f
                                        << float(1.150779 * 1.6) << 2.0f;
        // An empty hemisphere field also drops the position.
        QTest::newRow("empty hemisphere")
            << QByteArray("$GPRMC,1,A,2503.1234,,12130.5678,E,0,0") << 0.0f << 0.0f << 0.0f << 0.0f;
        // Only a capital A counts as a fix. With no earlier fix, the position stays 0 while speed
        // and course are kept.
        QTest::newRow("status a is not A")
            << QByteArray("$GPRMC,1,a,2503.1234,N,12130.5678,E,10.0,45.5") << 0.0f << 0.0f << kSpeed10Knots << 45.5f;
        // 1e308 knots overflows double once scaled, and a course of 1e39 does not fit a float;
        // both end up as 0.
        QTest::newRow("speed overflows double")
            << QByteArray("$GPRMC,1,V,,,,,1e308,1e39") << 0.0f << 0.0f << 0.0f << 0.0f;
        // Minutes too large for a float also zero the position.
        QTest::newRow("minutes beyond float")
            << QByteArray("$GPRMC,1,A,259e99,N,12130.5678,E,0,0") << 0.0f << 0.0f << 0.0f << 0.0f;
    }

    void rmcFields()
    {
        QFETCH(QByteArray, sentence);
        QFETCH(float, latitude);
        QFETCH(float, longitude);
        QFETCH(float, speed);
        QFETCH(float, direction);
        QVERIFY(parse(lines({ sentence })));
        QCOMPARE(m_list.GetDataCount(), 1);
        const GpsData *d = m_list.GetGpsData(0);
        QCOMPARE(d->fLatitude, latitude);
        QCOMPARE(d->fLongitude, longitude);
        QCOMPARE(d->fSpeed, speed);
        QCOMPARE(d->fDirection, direction);
        QVERIFY(m_list.IsGPSReady()); // any RMC sentence, with or without a fix
    }

    void noFixUsesLastValidPosition()
    {
        // With no fix seen yet, a V sentence still stores its speed and course.
        QVERIFY(parse(lines({ kRmcV })));
        QCOMPARE(m_list.GetGpsData(0)->fLatitude, 0.0f);
        QCOMPARE(m_list.GetGpsData(0)->fSpeed, kSpeed10Knots);
        QCOMPARE(m_list.GetGpsData(0)->fDirection, 45.5f);

        QVERIFY(parse(lines({ kRmcA, kRmcV })));
        const GpsData *d = m_list.GetGpsData(1);
        QCOMPARE(d->fLatitude, 25.052057f);
        QCOMPARE(d->fLongitude, 121.509463f);
        // After a fix, a V sample repeats the last valid position, sets speed to -1 and keeps its
        // own course.
        QCOMPARE(d->fSpeed, -1.0f);
        QCOMPARE(d->fDirection, 45.5f);
    }

    void firstFixBackFills()
    {
        // Three samples arrive before any fix; the third comes from a sentence whose fields are
        // all empty.
        QVERIFY(parse(lines({ kRmcV, kRmcV, "$GPRMC,1,V,,,,,,", kRmcA })));
        QCOMPARE(m_list.GetDataCount(), 4);
        for (int i = 0; i < 4; ++i) {
            const GpsData *d = m_list.GetGpsData(i);
            // The first fix back-fills the position of every earlier sample, and the back-filled
            // samples get speed -1.
            QCOMPARE(d->fLatitude, 25.052057f);
            QCOMPARE(d->fLongitude, 121.509463f);
            QCOMPARE(d->fSpeed, i < 3 ? -1.0f : kSpeed10Knots);
        }
        // The course of the all-empty sentence stays 0.
        QCOMPARE(m_list.GetGpsData(2)->fDirection, 0.0f);
    }

    void altitude_data()
    {
        QTest::addColumn<QByteArray>("log");
        QTest::addColumn<int>("samples");
        QTest::addColumn<double>("altitude");
        const QByteArray gga = "$GPGGA,123519,2503.1234,N,12130.5678,E,1,08,0.9,35.2,M,46.9,M,,*47";
        // The altitude is field 9, counting the sentence name as field 0. It goes onto the latest
        // RMC sample without making a new one.
        QTest::newRow("after RMC") << lines({ kRmcA, gga }) << 1 << 35.2;
        QTest::newRow("lands on the latest RMC") << lines({ kRmcA, kRmcA, gga }) << 2 << 35.2;
        // Before any RMC, the altitude has no sample to go to, and none is created.
        QTest::newRow("before any RMC") << lines({ gga }) << 0 << 0.0;
        QTest::newRow("empty field 9") << lines({ kRmcA, "$GPGGA,1,2,3,4,5,6,7,8,,M" }) << 1 << 0.0;
        // An altitude that overflows double reads as 0, while a negative one is kept.
        QTest::newRow("overflowing altitude") << lines({ kRmcA, "$GPGGA,1,2,3,4,5,6,7,8,1e999,M" }) << 1 << 0.0;
        QTest::newRow("negative") << lines({ kRmcA, "$GPGGA,1,2,3,4,5,6,7,8,-12.5,M" }) << 1 << -12.5;
    }

    void altitude()
    {
        QFETCH(QByteArray, log);
        QFETCH(int, samples);
        QFETCH(double, altitude);
        QVERIFY(parse(log));
        QCOMPARE(m_list.GetDataCount(), samples);
        if (samples)
            QCOMPARE(m_list.GetLastData()->dAltitude, altitude);
    }

    void rawSensor_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("z");
        // Fields are hexadecimal, and only their low 8 bits are kept as a signed count: 10 is 16,
        // F0 is 240 and so -16, and 7F is 127.
        QTest::newRow("worked example") << QByteArray("10,F0,7F") << 16 << -16 << 127;
        // The checksum attached to the last field makes it non-hexadecimal, so Z reads 0.
        QTest::newRow("attached checksum") << QByteArray("10,F0,40*5A") << 16 << -16 << 0;
        // 1ff keeps ff, giving -1; abcdef80 and 80 both keep 80, giving -128.
        QTest::newRow("low 8 bits") << QByteArray("1ff,abcdef80,80") << -1 << -128 << -128;
        QTest::newRow("eight digits") << QByteArray("0000000A,1,2") << 10 << 1 << 2;
        // Up to eight digits are read; a ninth makes the field 0.
        QTest::newRow("nine digits") << QByteArray("00000000A,1,2") << 0 << 1 << 2;
        // A 0x prefix, a letter past F and a minus sign each give 0.
        QTest::newRow("not hexadecimal") << QByteArray("0x10,g,-1") << 0 << 0 << 0;
        // Empty and absent fields read 0.
        QTest::newRow("empty and missing") << QByteArray(",7") << 0 << 7 << 0;
    }

    void rawSensor()
    {
        QFETCH(QByteArray, fields);
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, z);
        // The sensor sentence follows an RMC, so its values go onto that sample instead of a new
        // one.
        QVERIFY(parse(lines({ kRmcA, "$GSENSOR," + fields })));
        QCOMPARE(m_list.GetDataCount(), 1);
        const GpsData *d = m_list.GetGpsData(0);
        QCOMPARE(d->GetSensorX(), int16_t(x));
        QCOMPARE(d->GetSensorY(), int16_t(y));
        QCOMPARE(d->GetSensorZ(), int16_t(z));
        QCOMPARE(d->GetGValueX(), float(x * 0.016));
        QCOMPARE(d->GetGValueY(), float(y * 0.016));
        QCOMPARE(d->GetGValueZ(), float(z * 0.016));
        QCOMPARE(d->fLatitude, 25.052057f); // the RMC sample received them
        QVERIFY(m_list.IsGSensorReady());
    }

    void workedSensorValues()
    {
        QVERIFY(parse(lines({ kRmcA, "$GSENSOR,10,F0,7F" })));
        const GpsData *d = m_list.GetGpsData(0);
        // 16 × 0.016 = 0.256, -16 × 0.016 = -0.256 and 127 × 0.016 = 2.032.
        QCOMPARE(d->GetGValueX(), 0.256f);
        QCOMPARE(d->GetGValueY(), -0.256f);
        QCOMPARE(d->GetGValueZ(), 2.032f);
        // The parser feeds each sample's G values into the extrema, so both land at index 0 here.
        QCOMPARE(m_list.GetMaxGValue(), 2.032f);
        QCOMPARE(m_list.GetMinGValue(), -0.256f);
        QCOMPARE(m_list.GetMaxGIndex(), 0);
        QCOMPARE(m_list.GetMinGIndex(), 0);
    }

    void sensorWithoutRmcMakesSamples()
    {
        // With no RMC before them, each sensor sentence, GSENSORD included, opens a new sample.
        QVERIFY(parse(lines({ "$GSENSOR,01,02,03", "$GSENSORD,0.1,0.2,0.3", "$GSENSOR,04,05,06" })));
        QCOMPARE(m_list.GetDataCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const GpsData *d = m_list.GetGpsData(i);
            QCOMPARE(d->fLatitude, 0.0f);
            QCOMPARE(d->fLongitude, 0.0f);
            QCOMPARE(d->fSpeed, 0.0f);
            // These samples keep course 0, not the -1 of a default GpsData.
            QCOMPARE(d->fDirection, 0.0f);
        }
        QCOMPARE(m_list.GetGpsData(2)->GetSensorZ(), int16_t(6));
        QVERIFY(!m_list.IsGPSReady());
        QVERIFY(m_list.IsGSensorReady());
    }

    void laterSensorSentencesOverwriteButCount()
    {
        // Both sensor sentences after the first RMC land on sample 0, and the second overwrites
        // the first; the GSENSORD after the second RMC lands on sample 1.
        QVERIFY(parse(lines({ kRmcA, "$GSENSOR,7F,00,00", "$GSENSOR,01,02,03", kRmcA, "$GSENSORD,0,-3.5,0" })));
        QCOMPARE(m_list.GetDataCount(), 2);
        QCOMPARE(m_list.GetGpsData(0)->GetSensorX(), int16_t(1));
        // The extrema are updated for each sensor sentence, so a value overwritten later still
        // counts.
        QCOMPARE(m_list.GetMaxGValue(), 2.032f); // from the overwritten sentence
        QCOMPARE(m_list.GetMaxGIndex(), 0);
        QCOMPARE(m_list.GetMinGValue(), -3.5f);
        QCOMPARE(m_list.GetMinGIndex(), 1);
    }

    void decimalSensor_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<float>("x");
        QTest::addColumn<float>("y");
        QTest::addColumn<float>("z");
        // GSENSORD values are decimal G values clamped to -10..10, so -12.0 becomes -10.
        QTest::newRow("worked example") << QByteArray("0.5,-12.0,1.02") << 0.5f << -10.0f << 1.02f;
        QTest::newRow("clamped up") << QByteArray("10.5,-10,10") << 10.0f << -10.0f << 10.0f;
        // An empty field or text gives 0. A decimal stops at the checksum, so 1.5*33 reads as 1.5,
        // unlike the hexadecimal fields.
        QTest::newRow("empty and text") << QByteArray(",abc,1.5*33") << 0.0f << 0.0f << 1.5f;
        // Infinite and NaN values read as 0 rather than being clamped.
        QTest::newRow("not finite is 0") << QByteArray("1e999,-1e999,nan") << 0.0f << 0.0f << 0.0f;
    }

    void decimalSensor()
    {
        QFETCH(QByteArray, fields);
        QFETCH(float, x);
        QFETCH(float, y);
        QFETCH(float, z);
        // The GSENSOR line sets raw counts first, so the test can see GSENSORD leave them alone.
        QVERIFY(parse(lines({ kRmcA, "$GSENSOR,10,20,30", "$GSENSORD," + fields })));
        const GpsData *d = m_list.GetGpsData(0);
        QCOMPARE(d->GetGValueX(), x);
        QCOMPARE(d->GetGValueY(), y);
        QCOMPARE(d->GetGValueZ(), z);
        QCOMPARE(d->GetSensorX(), int16_t(16)); // raw counts stay
    }

    void ignoredSentences_data()
    {
        QTest::addColumn<QByteArray>("sentence");
        QTest::addColumn<int>("samples");
        // Only the GP talker is recognised, so GNRMC makes no sample.
        QTest::newRow("other talker") << QByteArray("$GNRMC,1,A,2503.1234,N,12130.5678,E,1,1") << 0;
        QTest::newRow("lower-case name") << QByteArray("$gprmc,1,A,2503.1234,N,12130.5678,E,1,1") << 0;
        QTest::newRow("GSV and GSA") << QByteArray("$GPGSV,1,1,00") << 0;
        // 22 commas make 23 fields, the most accepted; 23 commas make 24 fields, and the sentence
        // is dropped.
        QTest::newRow("23 fields") << QByteArray("$GPRMC" + QByteArray(22, ',')) << 1;
        QTest::newRow("24 fields") << QByteArray("$GPRMC" + QByteArray(23, ',')) << 0;
        // A field of 20 characters is accepted; 21 characters drop the sentence.
        QTest::newRow("20-character field") << QByteArray("$GPRMC,1,A," + QByteArray(20, '1')) << 1;
        QTest::newRow("21-character field") << QByteArray("$GPRMC,1,A," + QByteArray(21, '1')) << 0;
        // Carriage returns are skipped wherever they appear, so this still reads as GPRMC.
        QTest::newRow("carriage returns anywhere") << QByteArray("$GP\rRM\rC,1") << 1;
        // A dollar sign starts a new sentence and discards the unfinished GSENSOR one.
        QTest::newRow("a dollar restarts") << QByteArray("$GSENSOR,1,$GPRMC,1") << 1;
    }

    void ignoredSentences()
    {
        QFETCH(QByteArray, sentence);
        QFETCH(int, samples);
        // Only a line feed ends a sentence, so each row gets a bare one.
        QVERIFY(parse(sentence + "\n"));
        QCOMPARE(m_list.GetDataCount(), samples);
    }

    void zeroByteCutsSentence()
    {
        // The explicit length of 34 keeps the zero byte and the tail in the file. The sentence
        // ends at the zero byte, so the junk fields never count.
        QVERIFY(parse(QByteArray("$GSENSOR,10,F0,7F\0,junk,junk,junk\n", 34)));
        QCOMPARE(m_list.GetDataCount(), 1);
        QCOMPARE(m_list.GetGpsData(0)->GetSensorZ(), int16_t(127));
    }

    void longLineCutTo200()
    {
        // Parsed whole, the tail would be a field of more than 20 characters.
        QByteArray line = kRmcA.left(kRmcA.indexOf("*"));
        while (line.size() < 185)
            line += ",xxxxxxxxxxxxxxx";
        // After the loop the line is 189 bytes, so the last comma sits at offset 189; cut at 200,
        // the final field keeps only 10 characters.
        line += "," + QByteArray(250 - line.size() - 1, 'y');
        QCOMPARE(line.size(), 250);
        QVERIFY(line.lastIndexOf(',') > 180);
        QVERIFY(parse(line + "\n"));
        QCOMPARE(m_list.GetDataCount(), 1);
        // This passes only if the first 200 bytes were parsed as one valid RMC.
        QCOMPARE(m_list.GetGpsData(0)->fLatitude, 25.052057f);
    }

    void lastLineWithoutLineFeedIsLost()
    {
        // The second copy of kRmcA lacks a line feed and is dropped.
        QVERIFY(parse(lines({ kRmcA }) + kRmcA));
        QCOMPARE(m_list.GetDataCount(), 1);
        // A carriage return does not end a sentence: nothing is parsed, yet ParseFile still
        // returns true.
        QVERIFY(parse(kRmcA + "\r"));
        QCOMPARE(m_list.GetDataCount(), 0);
    }

    void header_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("samples");
        // Sentences of 25 bytes each after the 16-byte header: byte 300 falls
        // inside sentence 12, so 11 are whole.
        QTest::newRow("lower-case size 300") << QByteArray("HEADER0000012c\r\n") << true << 11;
        // Only lower-case hexadecimal digits form a size; otherwise the 16 bytes are plain text
        // and all 40 sentences parse.
        QTest::newRow("upper-case: no header") << QByteArray("HEADER0000012C\r\n") << true << 40;
        // A size of 0 makes ParseFile fail with no samples.
        QTest::newRow("size 0") << QByteArray("HEADER00000000\r\n") << false << 0;
        // A size past the end of the file cuts nothing.
        QTest::newRow("larger than the file") << QByteArray("HEADERffffffff\r\n") << true << 40;
        // A zero byte in the header's last position voids the header.
        QTest::newRow("zero byte: no header") << QByteArray("HEADER0000012c\r\0", 16) << true << 40;
    }

    void header()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, ok);
        QFETCH(int, samples);
        QByteArray body;
        for (int i = 0; i < 40; ++i)
            body += "$GSENSOR,01,02,03,04,05\n";
        // Each sentence is 24 bytes before its line feed becomes CR LF.
        QCOMPARE(body.size(), 40 * 24);
        body.replace("\n", "\r\n"); // 25 bytes each
        QCOMPARE(parse(head + body), ok);
        QCOMPARE(m_list.GetDataCount(), samples);
    }

    void headerIsParsedAsText()
    {
        QByteArray file = NmeaWriter::header(200);
        QCOMPARE(file.size(), 16);
        file.chop(1);
        // The file is 15 + 19 = 34 bytes, far below the size of 200, so nothing is cut and the
        // sentence is still found.
        file += "$GSENSOR,10,F0,7F\r\n"; // the sentence opens inside the header
        QVERIFY(parse(file));
        QCOMPARE(m_list.GetDataCount(), 1);
        QCOMPARE(m_list.GetGpsData(0)->GetSensorY(), int16_t(-16));
    }

    void shortFileHasNoHeader()
    {
        // 15 bytes with hexadecimal digits at offsets 6 to 13: read as a size
        // of 0 it would not parse.
        const QByteArray file = "$GPGSA00000000\n";
        // One byte short of the 16-byte header, so the bytes are read as text.
        QCOMPARE(file.size(), 15);
        QVERIFY(parse(file));
    }

    // An empty file makes ParseFile return false.
    void emptyFile() { QVERIFY(!parse(QByteArray())); }

    void openFailureIsLogged_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<int>("errorCode");
        // The test expects 2 in the error-code log line for a missing file, and 21 for a folder.
        QTest::newRow("missing file") << false << 2;
        QTest::newRow("a folder") << true << 21;
    }

    void openFailureIsLogged()
    {
        QFETCH(bool, folder);
        QFETCH(int, errorCode);
        const QString path = m_dir.filePath(folder ? "folder.nmea" : "missing.nmea");
        if (folder)
            QVERIFY(QDir().mkpath(path));
        const QString logPath = m_dir.filePath("parser.log");
        QFile::remove(logPath);
        pmRedirectLog(logPath);
        m_list.ClearAllData();
        // A sample placed beforehand shows that a failed open leaves the list untouched.
        m_list.InsertData(1, 2, 3, 4, -1);
        GpsParser parser;
        const bool ok = parser.ParseFile(path, &m_list);
        // Logging is restored before any check, because a failed check returns from the slot at
        // once.
        pmRedirectLog(QString());
        QVERIFY(!ok);
        QCOMPARE(m_list.GetDataCount(), 1); // left as it was
        const QByteArray log = readLog(logPath);
        QVERIFY2(log.contains(" GpsParser::ParseFile() - open file failed !\n"), log.constData());
        QVERIFY2(log.contains(" GpsParser::ParseFile() - Error Code = " + QByteArray::number(errorCode) + "\n"),
                 log.constData());
    }

    void successIsLogged()
    {
        const QString logPath = m_dir.filePath("ok.log");
        pmRedirectLog(logPath);
        // 0x12c is 300, the size the log line is expected to show.
        const bool ok = parse(NmeaWriter::header(0x12c) + lines({ kRmcA }));
        pmRedirectLog(QString());
        QVERIFY(ok);
        const QByteArray log = readLog(logPath);
        QVERIFY(log.contains(" GpsParser::ParseFile() - open file ok !\n"));
        QVERIFY(log.contains(" GpsParser::ParseFile() - GPS file size = 300\n"));
    }

    void numbersUnderFrenchLocale()
    {
        const QByteArray previous = std::setlocale(LC_ALL, nullptr);
        QVERIFY2(std::setlocale(LC_ALL, "fr_FR.UTF-8"), "the fr_FR.UTF-8 locale is missing (locales-all)");
        // Under fr_FR the C library expects a comma as the decimal mark, so these decimals would
        // be misread by a parser that relied on it.
        const bool ok = parse(lines({ kRmcA, "$GPGGA,1,2,3,4,5,6,7,8,35.2,M", "$GSENSORD,0.5,-1.25,1.02" }));
        // The locale is restored before any check, since a failed check returns at once.
        std::setlocale(LC_ALL, previous.constData());
        QVERIFY(ok);
        const GpsData *d = m_list.GetGpsData(0);
        QCOMPARE(d->dAltitude, 35.2);
        QCOMPARE(d->fLatitude, 25.052057f);
        QCOMPARE(d->fSpeed, 18.412464f);
        QCOMPARE(d->fDirection, 45.5f);
        QCOMPARE(d->GetGValueY(), -1.25f);
        QCOMPARE(d->GetGValueZ(), 1.02f);
    }

    void byteByByteMatchesWholeFile()
    {
        // The file is read in pieces: lines cross the pieces' boundaries.
        NmeaWriter w;
        w.drive(1200, -33.9, -70.6, 700)
            .raw("$GPR\rMC,1,A,2503.1234,S,12130.5678,W,1,2\r\r\n$GSENSOR,1,2$GSENSORD,1,2,3\n")
            .raw(QByteArray("$GSENSOR,7f\0,,,,\n", 17) + "$GPGGA" + QByteArray(300, ',') + "\n")
            .gsensord(-3, 0.5, 1)
            .raw("$GSENSOR,80,80,80");
        QVERIFY(w.data().size() > 3 * 64 * 1024);
        QVERIFY(parse(w.data()));
        GpsList bytewise;
        GpsParser parser;
        // Whatever log1.nmea holds is cleared on the next line; the call is made for its effect on
        // parser.
        QVERIFY(parser.ParseFile(m_dir.filePath("log1.nmea"), &bytewise)); // only sets the target
        bytewise.ClearAllData();
        // Each byte is passed as unsigned char, so bytes above 0x7F are not sign-extended.
        for (char c : w.data())
            parser.ProcessChar(static_cast<unsigned char>(c));
        QCOMPARE(bytewise.GetDataCount(), m_list.GetDataCount());
        // 1200 samples come from drive, plus one from the raw RMC with stray carriage returns.
        QCOMPARE(bytewise.GetDataCount(), 1201);
        // The raw RMC is south and west, so its latitude is negative.
        QCOMPARE(bytewise.GetGpsData(1200)->fLatitude, -25.052057f);
        // gsensord(-3, 0.5, 1) lands on that last sample, with Y equal to 0.5.
        QCOMPARE(bytewise.GetGpsData(1200)->GetGValueY(), 0.5f);
        for (int i = 0; i < m_list.GetDataCount(); ++i) {
            const GpsData *a = m_list.GetGpsData(i), *b = bytewise.GetGpsData(i);
            QCOMPARE(a->fLatitude, b->fLatitude);
            QCOMPARE(a->fLongitude, b->fLongitude);
            QCOMPARE(a->fSpeed, b->fSpeed);
            QCOMPARE(a->fDirection, b->fDirection);
            QCOMPARE(a->dAltitude, b->dAltitude);
            QCOMPARE(a->GetSensorX(), b->GetSensorX());
            QCOMPARE(a->GetGValueZ(), b->GetGValueZ());
        }
        QCOMPARE(bytewise.GetMaxGIndex(), m_list.GetMaxGIndex());
        QCOMPARE(bytewise.GetMinGValue(), m_list.GetMinGValue());
    }

    void cameraDrive()
    {
        NmeaWriter w;
        // The test expects 120 samples, with the 2.032 peak at sample 30, the last argument given
        // to drive.
        w.drive(120, 48.85, 2.35, 30);
        QVERIFY(parse(w.data()));
        QCOMPARE(m_list.GetDataCount(), 120);
        QCOMPARE(m_list.GetMaxGIndex(), 30);
        QCOMPARE(m_list.GetMaxGValue(), 2.032f);
        QVERIFY(qAbs(m_list.GetGpsData(0)->fLatitude - 48.85f) < 0.01f);
        // Altitude is expected to climb above 100 by the last sample.
        QVERIFY(m_list.GetGpsData(119)->dAltitude > 100);
    }
};

QTEST_GUILESS_MAIN(TestGpsParser)
#include "tst_gpsparser.moc"
