#pragma once
// The playlist: the recordings of the library that the user currently sees
// (the selected day, or all days, and the ticked categories) in date order,
// with the index arithmetic of next, previous and the front/rear pairs of a
// two-lens camera. The controller owns one and drives the screen from it.

#include "library/AMediaFile.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

// What a rebuild keeps: the calendar's selected day (ignored when bAllFile)
// and the category check boxes of the file list panel.
struct PlaylistFilter {
    QDate selectedDay;
    bool bAllFile = false;
    bool bShowNormal = true;
    bool bShowEvent = true;
    bool bShowParking = true;
    bool bShowAdventure = true;

    // Whether a recording of `category` (0..3) passes.
    bool showsCategory(int category) const;
};

class Playlist {
public:
    const QList<AMediaFile> &playlist() const { return mPlaylist; }
    int count() const { return int(mPlaylist.size()); }

    void clearPlayList();
    // Inserts at `index`, clamped to the list's bounds.
    void insertObject(const AMediaFile &media, int index);
    void setPlaylist(const QList<AMediaFile> &files);

    // Replaces the list by the recordings of `sortedLibrary` (ascending file
    // date) that still exist, fall on the selected day in local time (unless
    // bAllFile) and belong to a shown category, in the same order.
    void rebuildPlaylist(const QList<AMediaFile> &sortedLibrary, const PlaylistFilter &filter);

    // The entry's file path; empty for an index outside the list.
    QString getFilePathInPlaylist(int index) const;
    // False for an empty list, else whether every entry's file exists.
    bool isAllMediaExist() const;

    // The local calendar day of the newest recording of `sortedLibrary`
    // whose file still exists and whose day `accepted` takes (every day when
    // it is empty); an invalid date when there is none.
    static QDate lastVideoDate(const QList<AMediaFile> &sortedLibrary,
                               const std::function<bool(const QDate &)> &accepted = {});
    // The local calendar day of a recording's date-time.
    static QDate localDay(const QDateTime &fileDate);

    // The index the next button moves to from `cur` (the loaded recording,
    // or the file list's selected row when nothing is loaded): the one after
    // it, the first after the last. -1 when there is nothing to do (fewer
    // than two recordings, or no starting row).
    static int nextPlaylistIndex(int cur, int count);
    // The same for the previous button: the one before, the last before the
    // first; -1 when there is nothing to do.
    static int prevPlaylistIndex(int cur, int count);

    // The camera type (pmGetCameraType) of an entry, 0 for an invalid index.
    int checkDualCameraFileType(int index) const;
    // The index of the entry's other-camera file when it is one of the two
    // neighbours (the one after is tried first); -1 otherwise.
    int getAnotherCameraFile(int index) const;
    // Whether the list holds at least one front/rear pair: the two-camera
    // layout is shown exactly then.
    bool checkDualCameraFolder() const;

    // The entry the next (forward) or previous pair starts from, for the
    // front file at `frontIndex` and its rear partner at `rearIndex` (-1
    // when it has none; the partner's index even if its file failed to load,
    // so that a step never returns into the current pair). Forward goes to the entry after the
    // pair, backward to the entry before it, in either case taking the front
    // file when that entry is the rear file of a pair. Past either end the
    // list wraps when `wrap` is set. -1 means stop: no wrap, or the step
    // came back to the current pair.
    int dualNextFile(bool forward, bool wrap, int frontIndex, int rearIndex) const;

private:
    QList<AMediaFile> mPlaylist;
};
