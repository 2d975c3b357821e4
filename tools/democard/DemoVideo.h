#pragma once
// The moving pictures of the demo card, made by ffmpeg: a road scene seen
// from the front or the rear of the car (rendered once per size as a short
// seamless loop), then each recording from its scene with the traffic, the
// date, time and speed burnt in, encoded as a camera does (H.264 in MP4 or
// MOV, Motion-JPEG in AVI).

#include "DemoCardPlan.h"

#include <QString>
#include <QStringList>

class DemoVideo {
public:
    // `work` holds the scene loops; it must exist.
    DemoVideo(const DemoCard &card, const QString &work);

    // ffmpeg argument lists for the scenes the recordings need.
    QList<QStringList> sceneJobs() const;
    // The argument list that writes recording `index` to `output`.
    QStringList recordingJob(int index, const QString &output) const;

    // Runs the jobs, up to `parallel` at once; false (after writing why to
    // stderr) when one fails or ffmpeg cannot be started.
    static bool run(const QList<QStringList> &jobs, int parallel);

private:
    struct Scene {
        int width, height;
        bool rear, country;
        QString file;
    };
    Scene sceneOf(const DemoRecording &r) const;
    QStringList sceneJob(const Scene &s) const;
    QString textFilters(const DemoRecording &r) const;

    const DemoCard &m_card;
    QString m_work;
    QString m_font; // drawtext's font option
};
