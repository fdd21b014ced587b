/*
 * Forwards each chooser call to a replaceable function object. The accessors return a reference to
 * a static hook, so an assignment through them takes effect for later calls. The Choose and Show
 * methods hand wksRun the hook, the answer for an empty hook and the arguments.
 */
#include "service/workshopservices.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "shell/moduleopeners.h"

namespace {

// The type of none fixes the return type: false gives bool, an id gives int. A request struct
// arrives as an lvalue and is forwarded as a reference, so the hook writes its results straight
// into the caller's struct.
template <typename Hook, typename Result, typename... Args>
Result wksRun(const Hook &hook, Result none, Args &&...args)
{
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (hook)
        return hook(std::forward<Args>(args)...);
    AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("workshop")}), mtInformation, mbOK);
    return none;
}

} // namespace

// The hook is built at the accessor's first call, so it does not depend on the order of static
// initialisation. The commas in int(int, bool, bool) stand inside parentheses and keep Type one
// macro argument; a bare comma, as in std::pair<int, int>, would split it.
#define QIRO_WORKSHOP_HOOK(Name, Type)                                                                                 \
    Type &TWorkshopServices::Name()                                                                                    \
    {                                                                                                                  \
        static Type hook;                                                                                              \
        return hook;                                                                                                   \
    }

QIRO_WORKSHOP_HOOK(LabourCodeHook, std::function<bool(TLabourCodeRequest &)>)
QIRO_WORKSHOP_HOOK(LabourCategoryHook, std::function<int(int, bool, bool)>)
QIRO_WORKSHOP_HOOK(WorkTypeHook, std::function<int(int)>)
QIRO_WORKSHOP_HOOK(LabourSkillHook, std::function<int(int, bool, bool)>)
QIRO_WORKSHOP_HOOK(CarTypeHook, std::function<int(int, bool)>)
QIRO_WORKSHOP_HOOK(FluidHook, std::function<int(int, bool, bool)>)
QIRO_WORKSHOP_HOOK(FcjMenuJobHook, std::function<bool(TFcjMenuJobRequest &)>)
QIRO_WORKSHOP_HOOK(QuickSearchHook, std::function<bool(TQuickSearchRequest &)>)

#undef QIRO_WORKSHOP_HOOK

bool TWorkshopServices::ChooseLabourCode(TLabourCodeRequest &request)
{
    return wksRun(LabourCodeHook(), false, request);
}

int TWorkshopServices::ChooseLabourCategory(int currentId, bool allowNew, bool allowModify)
{
    // The id is passed twice: first as the answer when no hook is set, then as the hook's own
    // first argument.
    return wksRun(LabourCategoryHook(), currentId, currentId, allowNew, allowModify);
}

int TWorkshopServices::ChooseWorkType(int currentId)
{
    return wksRun(WorkTypeHook(), currentId, currentId);
}

int TWorkshopServices::ChooseLabourSkill(int currentId, bool allowNew, bool allowModify)
{
    return wksRun(LabourSkillHook(), currentId, currentId, allowNew, allowModify);
}

int TWorkshopServices::ChooseCarType(int currentId, bool allowModify)
{
    return wksRun(CarTypeHook(), currentId, currentId, allowModify);
}

int TWorkshopServices::ChooseFluid(int fluidId, bool allowNew, bool allowModify)
{
    return wksRun(FluidHook(), fluidId, fluidId, allowNew, allowModify);
}

bool TWorkshopServices::ChooseFcjMenuJob(TFcjMenuJobRequest &request)
{
    return wksRun(FcjMenuJobHook(), false, request);
}

bool TWorkshopServices::ShowQuickSearch(TQuickSearchRequest &request)
{
    return wksRun(QuickSearchHook(), false, request);
}
