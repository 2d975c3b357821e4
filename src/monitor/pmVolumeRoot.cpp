/*
 * Matches paths against a list of mount roots by string prefix on the path's canonical form. The
 * default list is the valid volumes from QStorageInfo.
 */
#include "pmVolumeRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

QStringList pmMountedVolumeRoots()
{
    QStringList roots;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid())
            roots << volume.rootPath();
    }
    return roots;
}

QString pmVolumePathForm(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A path that does not exist falls back to its cleaned form, so a mount point that is gone
    // still matches its list entry as text.
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

QString pmGetVolumeRoot(const QString &path, const QStringList &mountRoots)
{
    if (path.isEmpty())
        return QString();
    const QString form = pmVolumePathForm(path);
    QString best;
    for (const QString &root : mountRoots) {
        const QString cleanRoot = QDir::cleanPath(root);
        // "/" holds every path. The trailing '/' in the prefix test keeps /media/card from holding
        // /media/card2. The longest holder wins: for /media/card/DCIM with roots / and /media/card
        // the result is /media/card, and with only / it is empty.
        const bool holds =
            form == cleanRoot || cleanRoot == QLatin1String("/") || form.startsWith(cleanRoot + QLatin1Char('/'));
        if (holds && cleanRoot.size() > best.size())
            best = cleanRoot;
    }
    return best == QLatin1String("/") ? QString() : best;
}

QString pmGetVolumeRoot(const QString &path)
{
    return pmGetVolumeRoot(path, pmMountedVolumeRoots());
}

bool pmIsVolumeRoot(const QString &path, const QStringList &mountRoots)
{
    const QString form = pmVolumePathForm(path);
    for (const QString &root : mountRoots) {
        if (QDir::cleanPath(root) == form)
            return true;
    }
    return false;
}
