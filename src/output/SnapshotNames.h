#pragma once
// Proposed file names of a snapshot.

#include <QDateTime>
#include <QString>

// What a snapshot previews and saves.
enum CaptureOption : short {
    CaptureSingle = 0, // one video open
    CaptureCamera1 = 1,
    CaptureCamera2 = 2,
    CaptureBoth = 3, // both frames previewed, two files saved
};

// "20150307-090501.jpg" for a single video, "...-1.jpg" for camera 1 and
// "...-2.jpg" for camera 2, from the local time the Save As button was pressed.
QString pmSnapshotFileName(const QDateTime &when, int captureType);
