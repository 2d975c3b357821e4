/*
 * A static factory wraps the private constructor, which stores both values unchanged.
 */
#include "AMediaFile.h"

AMediaFile::AMediaFile(const QUrl &url, const QDateTime &fileDate)
    : m_url(url)
    , m_fileDate(fileDate)
{
}

AMediaFile AMediaFile::mediaFileWithURLDate(const QUrl &url, const QDateTime &fileDate)
{
    return AMediaFile(url, fileDate);
}
