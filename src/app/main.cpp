// The qiro executable: the process-wide services, then the core, then their release.

#include "base/exception.h"
#include "base/programmodule.h"
#include "framework/ui/programunits.h"
#include "framework/ui/qirocore.h"
#include "rpc/httpclient.h"
#include "shell/programareas.h"
#include "shell/qirosession.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdio>

namespace {
// A command-line error or a second start: the text has been shown already.
constexpr int CommandLineErrorExitCode = 2;

// The areas above the shell, opened once the login dialog is shown.
void joinAreasModule()
{
    QString error;
    auto registerAreas = reinterpret_cast<void (*)()>(
        ProgramModuleFunction(QStringLiteral(QIRO_AREAS_MODULE), "qiro_register_program_areas", &error,
                              ProgramModuleSymbols::Shared));
    if (!registerAreas)
        throw Exception(error);
    registerAreas();
}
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
    TQiroSession::Register();
    qiro::ProgramAreasJoiner() = joinAreasModule;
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
