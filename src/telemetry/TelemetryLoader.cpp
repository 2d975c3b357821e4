/*
 * Runs one telemetry load into the caller's list. load() clears the list and the placeholder, then
 * takes a log found beside the video first and falls back to telemetry inside AVI, MOV or MP4
 * files. After that it trims the G-sensor data to the video and picks the event second. The static
 * helpers turn a duration into whole seconds, choose the event sample from the G extrema and map a
 * playback time to a sample index.
 */
#include "telemetry/TelemetryLoader.h"

#include "Utility/pmLog.h"
#include "library/pmFile.h"
#include "library/pmRecordingCategory.h"
#include "telemetry/AviTelemetry.h"
#include "telemetry/EmbeddedSources.h"
#include "telemetry/GpsList.h"
#include "telemetry/GpsLogFile.h"
#include "telemetry/GpsParser.h"
#include "telemetry/pmMotorType.h"

#include <climits>
#include <cmath>

TelemetryLoader::TelemetryLoader(GpsList &list, GpsData &placeholder)
    : m_list(list)
    , m_placeholder(placeholder)
{
}

TelemetryLoadResult TelemetryLoader::load(const QString &videoPath, double durationSeconds)
{
    pmWriteLog(QStringLiteral("CSIVManagerDlg::OnOpenGpsFile() - Start !"));
    TelemetryLoadResult result;
    result.seconds = videoSeconds(durationSeconds);
    // Both are cleared before the empty-path return, so an absent recording leaves none of the
    // previous recording's samples behind.
    m_list.ClearAllData();
    m_placeholder.ResetData();
    if (videoPath.isEmpty())
        return result;

    result.hasRecording = true;
    GpsParser parser;
    result.category = pmGetRecordingCategory(videoPath);
    result.motorType = pmGetMotorType(videoPath);

    result.logPath = pmGetGpsLogFile(videoPath);
    if (!result.logPath.isEmpty()) {
        pmWriteLog(QStringLiteral("OnOpenGpsFile() - Found GPS file  - %1").arg(result.logPath));
        result.ok = parser.ParseFile(result.logPath, &m_list);
        if (result.ok)
            result.source = QStringLiteral("log");
    } else {
        pmWriteLog(QStringLiteral("OnOpenGpsFile() - No GPS file !"));
        m_list.ClearAllData();
        const int type = pmGetVideoType(videoPath);
        if (type == VideoTypeAvi) {
            // For AVI the telemetry chunks are tried first, and the sensor reader only runs when
            // they gave nothing.
            result.ok = pmParseAviTelemetry(videoPath, &m_list, result.seconds);
            if (!result.ok)
                result.ok = pmParseAviSensor(videoPath, &m_list);
            if (result.ok)
                result.source = QStringLiteral("avi");
        } else if (type == VideoTypeMov || type == VideoTypeMp4) {
            const EmbeddedTelemetry embedded = pmReadEmbeddedTelemetry(videoPath, result.source);
            if (embedded.hasData()) {
                result.fixTimes = pmPlaceEmbeddedTelemetry(embedded, result.seconds, m_list);
                result.ok = true;
            }
        }
    }

    // Duration sync and the event mark only follow a successful read; the ready flags below are
    // read in every case.
    if (result.ok) {
        if (m_list.IsGSensorReady())
            m_list.SyncVideoDuration(result.seconds);
        result.eventTime = eventSecond(m_list, result.category);
    }
    result.gpsReady = m_list.IsGPSReady();
    result.gSensorReady = m_list.IsGSensorReady();
    return result;
}

int TelemetryLoader::videoSeconds(double durationSeconds)
{
    if (!std::isfinite(durationSeconds) || durationSeconds < 0)
        return 0;
    const double whole = std::trunc(durationSeconds);
    // With the cap at 86400, 90061.7 s truncates to 90061 and returns 86400.
    if (whole > GpsList::kMaxSeconds) {
        pmWriteLog(QStringLiteral("CSIVManagerDlg::OnOpenGpsFile() - video duration %1 s capped to %2 s")
                       .arg(whole, 0, 'f', 0)
                       .arg(GpsList::kMaxSeconds));
        return GpsList::kMaxSeconds;
    }
    return int(whole);
}

int TelemetryLoader::eventSecond(const GpsList &list, int category)
{
    if (category != RecordingEvent || !list.IsGSensorReady())
        return -1;
    const float maxAbs = std::fabs(list.GetMaxGValue());
    const float minAbs = std::fabs(list.GetMinGValue());
    // A tie goes to the maximum. For example, max 0.8 and min −1.2 give minAbs 1.2, which is above
    // 0.5, so the minimum's index is returned.
    const bool maxWins = maxAbs >= minAbs;
    const float peak = maxWins ? maxAbs : minAbs;
    return peak > 0.5f ? (maxWins ? list.GetMaxGIndex() : list.GetMinGIndex()) : -1;
}

GpsData *TelemetryLoader::getCurGpsData(const GpsList *list, double playbackSeconds)
{
    if (!list || list->GetDataCount() == 0 || !std::isfinite(playbackSeconds))
        return nullptr;
    // Truncation maps 3.9 s to index 3; with three samples that is past the end and gives null.
    const double index = std::trunc(playbackSeconds);
    if (index < 0 || index >= list->GetDataCount())
        return nullptr;
    return list->GetGpsData(int(index));
}
