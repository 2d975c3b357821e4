/*
 * Builds the list of recordings shown to the user from a date-sorted library, filtering by
 * existence, local day and category. It also works out the next and previous indices, wrapping at
 * both ends. Two-camera support pairs each front file with its rear partner. A rear partner counts
 * only when its path, from pmGetAnotherCameraFilePath, is an immediate neighbour in the list, and
 * stepping moves from pair to pair.
 */
#include "Playlist.h"

#include "library/pmCameraFile.h"
#include "library/pmFile.h"
#include "library/pmRecordingCategory.h"

#include <algorithm>

bool PlaylistFilter::showsCategory(int category) const
{
    switch (category) {
    case RecordingNormal:
        return bShowNormal;
    case RecordingEvent:
        return bShowEvent;
    case RecordingParking:
        return bShowParking;
    case RecordingAdventure:
        return bShowAdventure;
    default:
        // Categories outside the four named ones are always hidden.
        return false;
    }
}

void Playlist::clearPlayList()
{
    mPlaylist.clear();
}

void Playlist::insertObject(const AMediaFile &media, int index)
{
    // For example, with five entries, index -3 inserts first and index 99 appends at 5.
    mPlaylist.insert(std::clamp<qsizetype>(index, 0, mPlaylist.size()), media);
}

void Playlist::setPlaylist(const QList<AMediaFile> &files)
{
    mPlaylist = files;
}

void Playlist::rebuildPlaylist(const QList<AMediaFile> &sortedLibrary, const PlaylistFilter &filter)
{
    clearPlayList();
    for (const AMediaFile &media : sortedLibrary) {
        const QString path = media.path();
        if (!pmFileExists(path))
            continue;
        // Days compare in local time, so a recording's day follows the machine's time zone.
        if (!filter.bAllFile && localDay(media.fileDate()) != filter.selectedDay)
            continue;
        if (!filter.showsCategory(pmGetRecordingCategory(path)))
            continue;
        // The entry is rebuilt from the URL and date rather than copied, and library order is
        // kept.
        mPlaylist.append(AMediaFile::mediaFileWithURLDate(media.URL(), media.fileDate()));
    }
}

QString Playlist::getFilePathInPlaylist(int index) const
{
    if (index < 0 || index >= mPlaylist.size())
        return QString();
    return mPlaylist.at(index).path();
}

bool Playlist::isAllMediaExist() const
{
    // The explicit check is needed because all_of is true on an empty range.
    if (mPlaylist.isEmpty())
        return false;
    return std::all_of(mPlaylist.cbegin(), mPlaylist.cend(),
                       [](const AMediaFile &media) { return pmFileExists(media.path()); });
}

QDate Playlist::lastVideoDate(const QList<AMediaFile> &sortedLibrary,
                              const std::function<bool(const QDate &)> &accepted)
{
    // Walks from the end, so the newest accepted, existing recording wins.
    for (auto it = sortedLibrary.crbegin(); it != sortedLibrary.crend(); ++it) {
        const QDate day = localDay(it->fileDate());
        if ((!accepted || accepted(day)) && pmFileExists(it->path()))
            return day;
    }
    return QDate();
}

QDate Playlist::localDay(const QDateTime &fileDate)
{
    return fileDate.toLocalTime().date();
}

int Playlist::nextPlaylistIndex(int cur, int count)
{
    if (count < 2)
        return -1;
    // For example, count 5: from 4 to 0, from 2 to 3.
    const int next = cur + 1 >= count ? 0 : cur + 1;
    return next < 0 ? -1 : next;
}

int Playlist::prevPlaylistIndex(int cur, int count)
{
    // Without a loaded recording or a selected row there is no "before".
    if (count < 2 || cur < 0 || cur > count)
        return -1;
    // For example, count 5: from 0 to 4, from 3 to 2.
    return cur == 0 ? count - 1 : cur - 1;
}

int Playlist::checkDualCameraFileType(int index) const
{
    const QString path = getFilePathInPlaylist(index);
    // An out-of-range index gives an empty path and so CameraNone.
    return path.isEmpty() ? CameraNone : pmGetCameraType(path);
}

int Playlist::getAnotherCameraFile(int index) const
{
    if (checkDualCameraFileType(index) == CameraNone)
        return -1;
    const QString expected = pmGetAnotherCameraFilePath(getFilePathInPlaylist(index));
    // An index past the end yields an empty path, so no separate bound check is needed on this
    // side.
    if (getFilePathInPlaylist(index + 1) == expected)
        return index + 1;
    if (index > 0 && getFilePathInPlaylist(index - 1) == expected)
        return index - 1;
    return -1;
}

bool Playlist::checkDualCameraFolder() const
{
    // Stops at the first entry that has a neighbouring partner.
    for (int index = 0; index < count(); ++index) {
        if (getAnotherCameraFile(index) >= 0)
            return true;
    }
    return false;
}

int Playlist::dualNextFile(bool forward, bool wrap, int frontIndex, int rearIndex) const
{
    const int n = count();
    if (n == 0)
        return -1;
    // The loaded pair occupies frontIndex and rearIndex, in either order:
    // the rear file sorts first when its date is the earlier one.
    const bool hasRear = rearIndex >= 0;
    const int low = hasRear ? std::min(frontIndex, rearIndex) : frontIndex;
    const int high = hasRear ? std::max(frontIndex, rearIndex) : frontIndex;

    int e;
    if (forward) {
        // For example, with n 6, front 2 and rear 3, forward gives e = 4; without wrap, front 4
        // and rear 5 fall back to 4, which returns -1.
        e = high + 1;
        if (e >= n)
            e = wrap ? 0 : frontIndex;
    } else {
        e = low < 1 ? (wrap ? n - 1 : frontIndex) : low - 1;
    }
    // A step lands on the front file of the pair it reaches.
    if (checkDualCameraFileType(e) == CameraRear) {
        const int partner = getAnotherCameraFile(e);
        if (partner >= 0)
            e = partner;
    }
    // When wrapping leads straight back, as when the list holds only this pair, the result is -1.
    if (e == frontIndex || (hasRear && e == rearIndex))
        return -1;
    return e;
}
