#pragma once
// The output formats of the command-line tool for one telemetry report,
// each as UTF-8 bytes. Numbers never depend on the locale: every stored
// value is converted exactly to a double and written in the shortest form
// that reads back to the same value.
//
//  - JSON: one object, the report's fields (with the telemetry source) and
//    every sample (with the UTC time of its fix, or null).
//  - CSV: a header row, then one row per sample, its second first, the
//    telemetry source and the fix's UTC time last.
//  - GPX 1.1: one track of the samples that have a position; elevation only
//    where the sample carries a real altitude; time where its fix has one; speed (m/s) and course in
//    Garmin's TrackPointExtension v2.
//  - KML 2.2: one placemark whose line string is the same track.

#include <QByteArray>
#include <QString>

#include <optional>

struct TelemetryReport;

enum class TelemetryFormat { Json, Csv, Gpx, Kml };

// The format named `name` ("json", "csv", "gpx", "kml"); none otherwise.
std::optional<TelemetryFormat> pmTelemetryFormatNamed(const QString &name);
// The file extension of a format, without the dot.
QString pmTelemetryFormatExtension(TelemetryFormat format);

// Appends `text` as a JSON string (null for a null string).
void pmAppendJsonString(QByteArray &out, const QString &text);
// Appends the shortest text that reads back as `value`: positional for
// decimal exponents -4..15, scientific ("2.0458293999655977e+19") outside.
void pmAppendNumber(QByteArray &out, double value);

QByteArray pmFormatTelemetry(const TelemetryReport &report, TelemetryFormat format);
QByteArray pmTelemetryJson(const TelemetryReport &report);
QByteArray pmTelemetryCsv(const TelemetryReport &report);
QByteArray pmTelemetryGpx(const TelemetryReport &report);
QByteArray pmTelemetryKml(const TelemetryReport &report);
