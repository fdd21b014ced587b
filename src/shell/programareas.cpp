#include "shell/programareas.h"
#include "shell/runslot.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/startupdialogs.h"
#include "shell/neighbourservices.h"

#include <unistd.h>

namespace {

bool &areasJoined()
{
    static bool joined = false;
    return joined;
}

} // namespace

std::function<void()> &qiro::ProgramAreasJoiner()
{
    static std::function<void()> joiner;
    QIRO_NOTE_SLOT_OR(joiner, "the qiro executable's main fills it; without it there are no areas to join");
    return joiner;
}

void qiro::JoinProgramAreas()
{
    if (areasJoined())
        return;
    areasJoined() = true;
    const std::function<void()> joiner = ProgramAreasJoiner();
    if (!joiner)
        return;
    try {
        joiner();
    } catch (const Exception &e) {
        Logger->SafeLogSource(qiro::LevelCritical, QStringLiteral("JoinProgramAreas"), e.Message());
        ShowStartupFailure(
            GetLangText(0, QStringLiteral("A program moduljai nem tölthetők be, a program leáll: %1")).arg(e.Message()));
        // Called from the login dialog's event handling too, where no exception may pass:
        // the process ends here, as a start that failed.
        ::_exit(TZApplicationBaseCore::FailedStartExitCode);
    }
    // The session's data modules that the areas make (the accounting's) are made at
    // the session's creation when the areas are linked in; here they come now.
    if (TZApplicationCore *core = qiro::ApplicationCore(); core && core->CurrentSession())
        TNeighbourServices::AccountingModulesFactory(core->CurrentSession());
}
