#pragma once
// A camera memory card in a temporary folder for the controller tests: real
// clips copied under camera file names, each with the modification time its
// test chooses and, where asked, an NMEA log beside it (NmeaWriter::drive,
// one sample per second, with a G-sensor jolt at a chosen second).
//
//     TestCard card;
//     card.addRecording("DCIM/EVENT/EMER0001.MP4", TestCard::video("h264.mp4"),
//                       QDateTime(QDate(2026, 3, 14), QTime(9, 0)), 3, 1);
//
// The folder and everything in it is removed with the card.

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class TestCard {
public:
    TestCard();

    bool isValid() const { return m_dir.isValid(); }
    // The card's root folder (what the user chooses as the library folder).
    QString root() const { return m_dir.path(); }
    // The absolute path of `relative` on the card.
    QString path(const QString &relative) const;

    // Copies `source` to `relative` (folders created), gives the copy the
    // modification time `when` and, when `logSeconds` > 0, writes the log
    // "<name without extension>.nmea" beside it: a drive of that many
    // seconds whose G-sensor jolt falls on `bumpSecond` (none when < 0).
    // Returns the copy's absolute path, empty on failure.
    QString addRecording(const QString &relative, const QString &source, const QDateTime &when, int logSeconds = 0,
                         int bumpSecond = -1);
    // The path of the log addRecording() writes for the recording `relative`.
    QString logPath(const QString &relative) const;

    // Sets the modification time of a file already on the card.
    bool setDate(const QString &relative, const QDateTime &when) const;
    // Removes a file, or a folder with everything below it.
    bool remove(const QString &relative) const;

    // The local date-time `day` at `secondsAfterNine` seconds past 9:00,
    // for dates that sort in a chosen order on a chosen day.
    static QDateTime at(const QDate &day, int secondsAfterNine = 0);

#ifdef VELOMO_TEST_VIDEO_DIR
    // A clip made by tests/fixtures/make-videos.sh: "h264.mp4" (3 s),
    // "long.mp4" (12 s), "pair/FILE0001F.MP4", ...
    static QString video(const QString &name)
    {
        return QStringLiteral(VELOMO_TEST_VIDEO_DIR "/") + name;
    }
#endif

private:
    QTemporaryDir m_dir;
};
