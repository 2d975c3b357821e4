#pragma once
// The texts of the printed page: the five telemetry lines and the date line.

#include <QDate>
#include <QString>

#include <optional>

class GpsData;

struct PrintTexts {
    QString direction;
    QString longitude;
    QString latitude;
    QString altitude;
    QString speed;
};

// The five values of `sample` (none: direction -1, everything else 0) in the
// speed unit (0 km/h, 1 mph), with `degreeText` after the coordinates. A
// latitude or longitude of 0 means no position: every value is "-" then;
// an unknown altitude (65535 or more) or speed (negative) gives "-" too.
PrintTexts pmPrintTexts(const std::optional<GpsData> &sample, int speedUnit, const QString &degreeText);

// "%1 :", the title of a line.
QString pmPrintTitle(const QString &label);

// "<label> : YYYY/MM/DD".
QString pmPrintDateLine(const QString &label, QDate date);
