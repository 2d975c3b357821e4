/*
 * Reads the stored volume step; a stored 15 comes back as 10.
 */
#include "panels/pmVolumeSetting.h"

#include "Utility/pmSettings.h"

#include <algorithm>

int pmGetVolumeSetting()
{
    return std::clamp(pmGetSettingInt(QStringLiteral("Volume"), 8), 0, 10);
}
