/*
 * Sets up the process-wide services and takes them down again, with one flag that makes a repeated
 * call of either function do nothing. After a finalisation the whole start sequence can run again.
 */
#include "framework/unitinit.h"

#include "base/progress.h"
#include "framework/appevents.h"
#include "framework/systeminfo.h"
#include "rpc/dataset.h"
#include "rpc/locationprovider.h"

#include <QDir>

namespace {
bool g_initialized = false;
QString g_tempFolder;
} // namespace

void qiro::InitializeFrameworkUnits()
{
    if (g_initialized)
        return;
    g_initialized = true;
    TAdvProgressHandler::Instance();
    InitSysInfo();
    TZAppEventsList::CreateInstance();
    SetCurrentLocationProvider(nullptr);
    TZDataSources::Instance();
    // Kept from this moment on, so later changes to the environment do not move it; "/tmp" is
    // stored as "/tmp/".
    g_tempFolder = QDir::tempPath();
    if (!g_tempFolder.endsWith(QLatin1Char('/')))
        g_tempFolder += QLatin1Char('/');
}

void qiro::FinalizeFrameworkUnits()
{
    if (!g_initialized)
        return;
    g_initialized = false;
    g_tempFolder.clear();
    TZAppEventsList::DestroyInstance();
    FinalizeSysInfo();
}

QString qiro::StartupTempFolder()
{
    return g_tempFolder;
}
