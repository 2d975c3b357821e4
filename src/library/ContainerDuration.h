#pragma once
// The duration a video file's own header states, for the command-line tool
// (the application asks its media engine instead). MOV/MP4: the movie
// header ("mvhd") found by walking the boxes from the start of the file;
// AVI: the first video stream header ("strh" of type "vids"), or the main
// header ("avih") when the file has no such stream header. Only headers are
// read, whatever the file's size.

#include <QString>

#include <cstdint>

class ContainerFile;

struct ContainerDuration {
    bool found = false; // a usable header was found
    uint64_t units = 0; // duration in 1/scale seconds
    uint64_t scale = 1; // units per second, never 0 when found
    QString source;     // the header used: "mvhd", "strh" or "avih"

    // Whole seconds, in integer arithmetic.
    uint64_t wholeSeconds() const { return found ? units / scale : 0; }
    // The exact duration as a real number.
    double seconds() const { return found ? double(units) / double(scale) : 0.0; }
};

// The header of the file at `path`, by its video type (pmGetVideoType);
// `found` is false for other types, unreadable files, headers that are
// missing or truncated, and a time scale or rate of 0 (for the main AVI
// header: 0 microseconds per frame).
ContainerDuration pmReadContainerDuration(const QString &path);

// The readers by container kind, on a file already open.
ContainerDuration pmReadMovieDuration(ContainerFile &file);
ContainerDuration pmReadAviDuration(ContainerFile &file);
