#pragma once
// Shared by the map panel tests: a recorder in place of the map page, a
// telemetry list builder and the main function of programs that create web
// views (Qt WebEngine needs its set-up before the QApplication exists).

#include "WebMapFixture.h"
#include "map/MapPageChannel.h"
#include "map/pmInternet.h"
#include "telemetry/GpsList.h"

#include <QApplication>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <memory>

// Records the page loads and every call of every script, in order; answers
// each result right away, or keeps the results until deliver().
class ScriptRecorder : public MapPageChannel {
public:
    struct Record {
        QStringList calls;
        int loads = 0;
        QVariant answer = QStringLiteral("1");
        bool deferResults = false;
        QList<ResultHandler> pending;

        void deliver()
        {
            const auto handlers = std::exchange(pending, {});
            for (const ResultHandler &h : handlers)
                h(answer);
        }
    };

    explicit ScriptRecorder(std::shared_ptr<Record> record)
        : m_record(std::move(record))
    {
    }

    void loadPage() override { ++m_record->loads; }

    void runScript(const QString &script, ResultHandler onResult) override
    {
        for (const QString &statement : script.split(QStringLiteral(";\n")))
            m_record->calls += pageCalls(statement);
        if (!onResult)
            return;
        if (m_record->deferResults)
            m_record->pending.append(onResult);
        else
            onResult(m_record->answer);
    }

    // The calls the page sees for one statement: a track's point list
    // becomes one addPathPoint call per point, with the numbers as written.
    static QStringList pageCalls(const QString &statement)
    {
        static const QRegularExpression batch(QStringLiteral(
            "^\\[(.*)\\]\\.forEach\\(function \\(p\\) \\{ addPathPoint\\(p\\[0\\], p\\[1\\]\\); \\}\\)$"));
        static const QRegularExpression pair(QStringLiteral("\\[([^,\\]]+),([^,\\]]+)\\]"));
        const QRegularExpressionMatch m = batch.match(statement);
        if (!m.hasMatch())
            return { statement };
        QStringList calls;
        for (const QRegularExpressionMatch &p : pair.globalMatch(m.captured(1)))
            calls << QStringLiteral("addPathPoint(%1, %2)").arg(p.captured(1), p.captured(2));
        return calls;
    }

private:
    std::shared_ptr<Record> m_record;
};

struct TrackPoint {
    float latitude, longitude;
    float speed = 0;
    float direction = -1;
    double altitude = 0;
    float gx = 0, gy = 0, gz = 0;
};

inline void fillList(GpsList &list, const QList<TrackPoint> &points, bool gps = true, bool sensor = true)
{
    list.ClearAllData();
    for (const TrackPoint &p : points) {
        const int n = list.InsertData(p.latitude, p.longitude, p.speed, p.direction, -1);
        GpsData *s = list.GetGpsData(n - 1);
        s->dAltitude = p.altitude;
        s->setSensorValue(p.gx, p.gy, p.gz);
        list.UpdateGExtrema(n - 1, p.gx, p.gy, p.gz);
    }
    list.bGps = gps;
    list.bSenser = sensor;
}

inline void setReachability(QNetworkInformation::Reachability reach)
{
    pmSetReachabilitySource([reach] { return std::optional<QNetworkInformation::Reachability>(reach); });
}

// Web tests run headless: no GPU, and no /dev/shm (small in containers).
// Nothing reaches the network: tiles and the internet check point at a
// closed port on 127.0.0.1 unless a test says otherwise.
#define VELOMO_MAP_TEST_MAIN(TestClass)                                                                                \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        prepareHeadlessWebMap();                                                                                       \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                                             \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                   \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
