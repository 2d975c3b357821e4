#pragma once
// Front and rear camera files of a two-lens camera, told apart by the letter
// after the four digits that end the file name ("FILE0001F.MP4" front,
// "FILE0001R.MP4" rear).

#include <QString>

enum CameraType : int {
    CameraNone = 0,
    CameraFront = 1,
    CameraRear = 2,
};

// 1 front ("F" or "f"), 2 rear ("R" or "r"), 0 for any other name.
int pmGetCameraType(const QString &path);

// The expected path of the other camera's file: the same name with the
// camera letter exchanged (always written in upper case), in the same folder
// when such a file exists there, otherwise in the sibling folder whose name
// ends in the other letter. Empty for a file of type 0.
QString pmGetAnotherCameraFilePath(const QString &path);

// `text` with its characters in reverse order.
QString pmReverseString(const QString &text);
