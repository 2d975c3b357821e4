/*
 * Prepares WebEngine before QApplication exists, lifting Chromium's sandbox only for root when the
 * variable is unset.
 */
#include "map/WebEngineSetup.h"

#include <QCoreApplication>

#include <unistd.h>

bool pmPrepareWebEngine()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return false;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}
