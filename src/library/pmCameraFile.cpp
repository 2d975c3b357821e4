/*
 * Identifies front and rear camera files by reading the base name backwards: after reversal the
 * camera letter comes first and the four digits follow it. pmGetAnotherCameraFilePath swaps that
 * letter and prefers the same folder, otherwise a folder whose last character is swapped.
 */
#include "pmCameraFile.h"

#include "pmFile.h"
#include "pmRecordingCategory.h"

#include <algorithm>

int pmGetCameraType(const QString &path)
{
    // For "FILE0001F" the reversed name is "F1000ELIF". Index 0 holds the letter and indices 1 to
    // 4 must be digits.
    const QString reversed = pmReverseString(pmGetFileName(path, true));
    if (!pmHasFourDigits(reversed, 1))
        return CameraNone;
    switch (reversed.at(0).unicode()) {
    case u'F':
    case u'f':
        return CameraFront;
    case u'R':
    case u'r':
        return CameraRear;
    default:
        return CameraNone;
    }
}

QString pmGetAnotherCameraFilePath(const QString &path)
{
    const int type = pmGetCameraType(path);
    if (type == CameraNone)
        return QString();
    const QChar letter = type == CameraFront ? QLatin1Char('R') : QLatin1Char('F');

    QString name = pmGetFileName(path, false);
    // For "FILE0001F.MP4" (13 characters), index 8 is 'F'.
    name[name.size() - 5] = letter;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A bare name gets no existence check.
    if (slash < 0)
        return name;
    const QString folder = path.left(slash);
    const QString sameFolder = path.left(slash + 1) + name;
    // A file in the root folder has no folder name whose letter could change.
    if (folder.isEmpty() || pmFileExists(sameFolder))
        return sameFolder;
    QString siblingFolder = folder;
    // For "/card/F/FILE0001F.MP4" with no rear file beside it, this gives "/card/R/FILE0001R.MP4".
    siblingFolder[siblingFolder.size() - 1] = letter;
    return siblingFolder + QLatin1Char('/') + name;
}

QString pmReverseString(const QString &text)
{
    // Reversing UCS-4 code points keeps surrogate pairs intact.
    QList<uint> codePoints = text.toUcs4();
    std::reverse(codePoints.begin(), codePoints.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
}
