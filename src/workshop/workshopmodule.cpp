#include "workshop/workshopmodule.h"

#include "masterdata/register/masterregister.h"
#include "service/workshopservices.h"
#include "shell/moduleopeners.h"
#include "workshop/fcjmenues.h"
#include "workshop/fluids.h"
#include "workshop/ewanapi.h"
#include "workshop/fordvlm.h"
#include "workshop/jobsearch.h"
#include "workshop/repairorderparts.h"
#include "workshop/guaritemedit.h"
#include "workshop/labourregisters.h"
#include "workshop/owsguarrequest.h"
#include "workshop/owspseudocode.h"
#include "workshop/owswarranty.h"
#include "workshop/partsmove.h"
#include "workshop/labourtree.h"
#include "workshop/quicksearch.h"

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

    const auto opener = [](const char *name, std::function<void()> open) {
        TModuleOpeners::Register(QLatin1String(name), [open](QWidget *, const QVariantList &) {
            open();
            return true;
        });
    };
    opener("Open_labsearch", &ShowLabourRegister);
    opener("Open_fcjmenues", &ShowFcjMenus);
    opener("Open_ford_vlm_menu", &ShowFordVlmMenu);
    // "OWS törzsadatok import" and the pseudo part code list ("OWS pseudo cikk kódok").
    opener("Open_ford_ows_pseudocode_1", [] { qiro::workshop::ImportOwsBaseData(); });
    opener("Open_ford_ows_pseudocode_2", [] {
        QString number, name, unit;
        int id = 0, unitId = 0;
        ChooseOwsPseudoCode(number, name, unit, id, unitId, true);
    });
    // The main menu's lists of productive times, other services and subcontractor work.
    for (const auto &[name, kind] : {std::pair{"Open_quicksearch_1", 7}, std::pair{"Open_quicksearch_2", 6},
                                     std::pair{"Open_quicksearch_3", 5}})
        opener(name, [kind = kind] {
            TQuickSearchRequest request;
            request.kind = kind;
            request.alwaysShow = true;
            request.editMode = true;
            ShowQuickSearch(request);
        });

    // The main menu's repair history starts with no vehicle: the user searches.
    TModuleOpeners::Register(QStringLiteral("Open_jobsearch"), [](QWidget *owner, const QVariantList &) {
        ShowRepairHistory(TRepairHistoryRequest(), owner);
        return true;
    });
    // The repair history of a vehicle, with the arguments in the routine's order.
    TModuleOpeners::Register(QStringLiteral("ShowRepairHistory"), [](QWidget *owner, const QVariantList &args) {
        TRepairHistoryRequest r;
        r.carId = args.value(0).toInt();
        r.plate = args.value(1).toString();
        r.vin = args.value(2).toString();
        r.payerName = args.value(3).toString();
        r.ownerName = args.value(4).toString();
        r.workTypeId = args.value(5).toInt();
        r.payTypeId = args.value(6).toInt();
        r.payerId = args.value(7).toInt();
        r.ownerId = args.value(8).toInt();
        r.wkfId = args.value(9).toInt();
        r.origin = args.value(10).toString();
        r.onlyThisOrder = args.value(11).toBool();
        r.byItems = args.value(12).toBool();
        r.fetchFromByd = args.value(13).toBool();
        ShowRepairHistory(r, owner);
        return true;
    });
    // The repair order's and the parts issue window's small windows: the parts taken
    // onto a repair order (plate, VIN, model, number, km, first installation), the job
    // chooser (current job, repair order, kind value, number, plate, VIN, caller's
    // repair order, and where the chosen job id goes) and the service adviser's memo.
    TModuleOpeners::Register(QStringLiteral("ShowRepairOrderParts"), [](QWidget *owner, const QVariantList &args) {
        ShowRepairOrderParts(args.value(0).toString(), args.value(1).toString(), args.value(2).toString(),
                             args.value(3).toString(), args.value(4).toDouble(), args.value(5).toDateTime(), owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ChooseRepairOrderJob"), [](QWidget *owner, const QVariantList &args) {
        const int job = ChooseRepairOrderJob(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(),
                                             args.value(3).toString(), args.value(4).toString(),
                                             args.value(5).toString(), args.value(6).toInt(), owner);
        if (auto *out = static_cast<int *>(args.value(7).value<void *>()))
            *out = job;
        return job > 0;
    });
    TModuleOpeners::Register(QStringLiteral("ShowServiceAdvisorMemo"), [](QWidget *owner, const QVariantList &args) {
        ShowServiceAdvisorMemo(args.value(0).toInt(), owner);
        return true;
    });
    // A new part line of a repair-order job as the parts issue window opens it: repair
    // order, job, temporary issue voucher, stock, worker and a scanned part number.
    TModuleOpeners::Register(QStringLiteral("EditPartsMoveItem"), [](QWidget *owner, const QVariantList &args) {
        return NewRepairOrderPartsMove(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(),
                                       args.value(3).toInt(), args.value(4).toInt(), args.value(5).toString(), owner);
    });
    // A warranty request's item as the request window opens it: request, item (0 for a
    // new one), job, view only.
    TModuleOpeners::Register(QStringLiteral("EditGuarRequestItem"), [](QWidget *owner, const QVariantList &args) {
        return EditGuarRequestItemOf(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(),
                                     args.value(3).toBool(), owner);
    });
    // The warranty request window as the warranty search and the GWE transfer open it:
    // request (0 for a new one), read only.
    TModuleOpeners::Register(QStringLiteral("ShowOwsGuarRequest"), [](QWidget *owner, const QVariantList &args) {
        int id = args.value(0).toInt();
        return qiro::workshop::ShowOwsGuarRequest(id, args.value(1).toBool(), owner);
    });
    TModuleOpeners::Register(QStringLiteral("SendClaimToOws"), [](QWidget *, const QVariantList &args) {
        return qiro::workshop::SendClaimToOws(args.value(0).toInt());
    });
    // The manufacturer's workshop program for later areas: VIN, data-file switch, data
    // file, error file, application, mode arguments.
    TModuleOpeners::Register(QStringLiteral("StartEwanApi"), [](QWidget *owner, const QVariantList &args) {
        return StartEwanApi(owner, args.value(0).toString(), args.value(1).toString(), args.value(2).toString(),
                            args.value(3).toString(), args.value(4).toString(), args.value(5).toString());
    });
    TWorkshopServices::LabourCodeHook() = [](TLabourCodeRequest &request) { return ChooseLabourCodeEx(request); };
    TWorkshopServices::FcjMenuJobHook() = [](TFcjMenuJobRequest &request) { return ChooseFcjMenuJob(request); };
    TWorkshopServices::QuickSearchHook() = [](TQuickSearchRequest &request) { return ShowQuickSearch(request); };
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
