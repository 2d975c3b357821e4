/*
 * Builds clash-free export names in two passes: first count each plain name case-folded, then
 * rename clashing ones after their relative path and number any that are still taken.
 */
#include "export/ExportNames.h"

#include "library/pmFile.h"

#include <QDir>
#include <QHash>
#include <QSet>

QStringList pmExportFileNames(const QStringList &recordingPaths, const QString &root, const QString &extension)
{
    const QString suffix = QLatin1Char('.') + extension;
    QStringList plain;
    QHash<QString, int> uses;
    for (const QString &path : recordingPaths) {
        plain << pmGetFileName(path, true) + suffix;
        ++uses[plain.last().toCaseFolded()];
    }

    const QDir rootDir(root);
    QStringList names;
    QSet<QString> taken;
    for (qsizetype i = 0; i < recordingPaths.size(); ++i) {
        QString base = plain[i];
        if (uses.value(base.toCaseFolded()) > 1) {
            QString relative = rootDir.relativeFilePath(recordingPaths[i]);
            relative.replace(QLatin1Char('/'), QLatin1Char('_'));
            base = relative + suffix;
        }
        QString name = base;
        // If "a_b.MP4.gpx" is taken, chopping the suffix gives "a_b.MP4-2.gpx", then
        // "a_b.MP4-3.gpx" and so on.
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n)
            name = base.chopped(suffix.size()) + QStringLiteral("-%1").arg(n) + suffix;
        taken.insert(name.toCaseFolded());
        names << name;
    }
    return names;
}
