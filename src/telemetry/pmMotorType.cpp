/*
 * Maps a video path to a motor type: 0 for an empty path, 2 for a BN, BE or BP prefix in either
 * case on a name pmHasFourDigits accepts, 1 otherwise.
 */
#include "telemetry/pmMotorType.h"

#include "library/pmFile.h"
#include "library/pmRecordingCategory.h"

int pmGetMotorType(const QString &videoPath)
{
    if (videoPath.isEmpty())
        return 0;
    const QString name = pmGetFileName(videoPath, true);
    if (!pmHasFourDigits(name, 2))
        return 1;
    const QString prefix = name.left(2).toUpper();
    return (prefix == QLatin1String("BN") || prefix == QLatin1String("BE") || prefix == QLatin1String("BP")) ? 2 : 1;
}
