#pragma once
// The naming of a skinned control's state images.

#include <QString>

#include <array>

// The names of the four state images of the skinned control `stem`, in the
// order the controls take them: "<stem>.png" (normal), "<stem>_d.png"
// (pressed), "<stem>_f.png" (pointer over), "<stem>_g.png" (disabled).
std::array<QString, 4> pmSkinStateImageNames(const QString &stem);
