#pragma once
// One recording: the video file's location and its modification date-time,
// both fixed when the recording is created.

#include <QDateTime>
#include <QString>
#include <QUrl>

class AMediaFile {
public:
    AMediaFile() = default;
    static AMediaFile mediaFileWithURLDate(const QUrl &url, const QDateTime &fileDate);

    const QUrl &URL() const { return m_url; }
    const QDateTime &fileDate() const { return m_fileDate; }
    // The local file path of URL().
    QString path() const { return m_url.toLocalFile(); }

    bool operator==(const AMediaFile &other) const = default;

private:
    AMediaFile(const QUrl &url, const QDateTime &fileDate);

    QUrl m_url;
    QDateTime m_fileDate;
};
