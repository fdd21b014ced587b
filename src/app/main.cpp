// The qiro executable: the process-wide services, then the core, then their release.

#include "base/exception.h"
#include "framework/ui/programunits.h"
#include "framework/ui/qirocore.h"
#include "programmodules.h"
#include "rpc/httpclient.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdio>

namespace {
// A command-line error or a second start: the text has been shown already.
constexpr int CommandLineErrorExitCode = 2;
} // namespace

int main(int argc, char **argv)
{
    // Without TZ, glibc re-reads /etc/localtime on every local-time conversion, which
    // makes loading date columns of large results several times slower.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication::setApplicationName(QStringLiteral("qiro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QIRO_VERSION));
    qiro::InitializeProgramUnits();
    RegisterProgramModules();
    int exitCode = 0;
    try {
        exitCode = TZApplicationBaseCore::Execute<TQiroCore>(argc, argv, TZAppFrameworkConfig());
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
        exitCode = CommandLineErrorExitCode;
    }
    qiro::FinalizeProgramUnits();
    qiro::WaitForHttpPreparation();
    return exitCode;
}
