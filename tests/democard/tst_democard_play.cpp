// Every recording of the demo card plays in our media engine, at the size
// and length the generator meant (the AVI with its telemetry chunks after
// the index included).

#include "player/MediaEngine.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

namespace {

// The card folder fixed at build time; the manifest is this path with ".json" added.
const QString kCard = QStringLiteral(VELOMO_DEMO_CARD_DIR);

} // namespace

class TestDemoCardPlay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row per manifest recording: its absolute path, the frame size from "width" and "height",
    // and its length in seconds.
    void plays_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("seconds");
        QFile file(kCard + QStringLiteral(".json"));
        // If the manifest cannot be opened, the data function fails and no rows run.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray recordings =
            QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("recordings")].toArray();
        for (const QJsonValue &v : recordings) {
            const QJsonObject r = v.toObject();
            const QString path = r[QStringLiteral("path")].toString();
            QTest::newRow(qPrintable(path))
                << kCard + QLatin1Char('/') + path
                << QSize(r[QStringLiteral("width")].toInt(), r[QStringLiteral("height")].toInt())
                << r[QStringLiteral("seconds")].toInt();
        }
    }

    void plays()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, seconds);
        MediaEngine engine;
        // The spy lets the wait end on a failure as well as on a frame size, so a broken file
        // fails at once with its message.
        QSignalSpy failed(&engine, &MediaEngine::failed);
        engine.setMuted(true);
        engine.open(QUrl::fromLocalFile(path));
        engine.play();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.presentationSize().isEmpty() || !failed.isEmpty(), 20000);
        // On failure, the message is the first argument of the first failed signal.
        QVERIFY2(failed.isEmpty(), qPrintable(failed.value(0).value(0).toString()));
        QCOMPARE(engine.presentationSize(), size);
        // The engine's duration may differ from the manifest by under 0.2 s.
        QVERIFY2(qAbs(engine.duration() - seconds) < 0.2, qPrintable(QString::number(engine.duration())));

        // It moves on.
        const quint64 first = engine.frameSerial();
        // More than five new frames, then a clock past 0.1 s, show that playback keeps going
        // beyond the first frame.
        QTRY_VERIFY_WITH_TIMEOUT(engine.frameSerial() > first + 5, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(engine.currentTime() > 0.1, 20000);
    }
};

QTEST_MAIN(TestDemoCardPlay)
#include "tst_democard_play.moc"
