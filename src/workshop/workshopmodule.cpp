#include "workshop/workshopmodule.h"

#include "masterdata/register/masterregister.h"
#include "service/workshopservices.h"
#include "shell/moduleopeners.h"
#include "workshop/fluids.h"
#include "workshop/labourregisters.h"

namespace {

template <class TForm> void wmRegisterWindow(const char *className)
{
    TModuleOpeners::Register(QString::fromLatin1(className), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new TForm(owner); });
        return true;
    });
}

} // namespace

void RegisterWorkshopModule()
{
    wmRegisterWindow<Tlabour_category_frm>("Tlabour_category_frm");
    wmRegisterWindow<Tlabour_skill_frm>("Tlabour_skill_frm");
    wmRegisterWindow<Tvhc_fcj_car_type_frm>("Tvhc_fcj_car_type_frm");
    wmRegisterWindow<Tfluids_frm>("Tfluids_frm");

    TWorkshopServices::LabourCategoryHook() = [](int id, bool allowNew, bool allowModify) {
        return ChooseLabourCategory(id, allowNew, allowModify, 0);
    };
    TWorkshopServices::LabourSkillHook() = [](int id, bool allowNew, bool allowModify) {
        return ChooseLabourSkill(id, allowNew, allowModify, 0);
    };
    TWorkshopServices::CarTypeHook() = [](int id, bool allowModify) { return ChooseCarType(id, 0, allowModify, 0); };
    TWorkshopServices::FluidHook() = [](int id, bool allowNew, bool allowModify) {
        return ChooseFluid(id, allowNew, allowModify, false);
    };
}
