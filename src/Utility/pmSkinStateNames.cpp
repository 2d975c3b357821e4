/*
 * Builds the four state image file names of a skinned control by appending fixed suffixes to its
 * stem.
 */
#include "Utility/pmSkinStateNames.h"

std::array<QString, 4> pmSkinStateImageNames(const QString &stem)
{
    return { stem + QStringLiteral(".png"), stem + QStringLiteral("_d.png"), stem + QStringLiteral("_f.png"),
             stem + QStringLiteral("_g.png") };
}
