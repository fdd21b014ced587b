#include "serviceadmin/common/serviceadminmodule.h"

#include "base/langtext.h"
#include "frontoffice/common/frontofficeservices.h"
#include "parts/common/partsservices.h"
#include "repairorder/neighbours.h"
#include "service/workshopservices.h"
#include "serviceadmin/print/wkfprint.h"
#include "serviceadmin/print/wkfprintopener.h"
#include "serviceadmin/print/wkfsheets.h"
#include "serviceadmin/print/wkftenderprint.h"
#include "serviceadmin/registers/accessories.h"
#include "serviceadmin/registers/labourgroups.h"
#include "serviceadmin/registers/servicebays.h"
#include "serviceadmin/registers/servicecapacityedit.h"
#include "serviceadmin/registers/servicetitles.h"
#include "serviceadmin/registers/volmsettings.h"
#include "serviceadmin/registers/warrantycard.h"
#include "serviceadmin/registers/worktypes.h"
#include "serviceadmin/registers/wscheduletype.h"
#include "serviceadmin/reports/dccareport.h"
#include "serviceadmin/reports/perflistworker.h"
#include "serviceadmin/reports/revisionlist.h"
#include "serviceadmin/reports/servicelists.h"
#include "serviceadmin/reports/templatereports.h"
#include "serviceadmin/reports/weeklyreport.h"
#include "serviceadmin/search/advsearch.h"
#include "serviceadmin/search/wfitemsearch.h"
#include "serviceadmin/search/wkfsearch.h"
#include "serviceadmin/timereg/attendanceregister.h"
#include "serviceadmin/timereg/barcodetest.h"
#include "serviceadmin/timereg/prodtimebarcode.h"
#include "serviceadmin/timereg/prodtimesearch.h"
#include "serviceadmin/timereg/scheduleworkersshow.h"
#include "serviceadmin/timereg/wefficiency.h"
#include "serviceadmin/tyres/tyrelabelprint.h"
#include "serviceadmin/tyres/tyrestoragelist.h"
#include "serviceadmin/warranty/callbackcodes.h"
#include "serviceadmin/warranty/czhyundaiexport.h"
#include "serviceadmin/warranty/fmhlist.h"
#include "serviceadmin/warranty/guarsearch.h"
#include "serviceadmin/warranty/guarsend.h"
#include "serviceadmin/warranty/gweexport.h"
#include "serviceadmin/warranty/ivecoimport.h"
#include "serviceadmin/warranty/labourexport.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/recordchoosers.h"

#include <QApplication>
#include <QVariantList>

namespace {

// The chooser of the earlier areas: plate, VIN, the calling repair order, the statuses
// it may offer (a list of ids) and the outs of the chosen id and number; the number
// goes in as the repair order number typed so far.
bool chooseRepairOrderOpener(QWidget *owner, const QVariantList &args)
{
    TWkfSearchPresets presets;
    presets.plate = args.value(0).toString();
    presets.vin = args.value(1).toString();
    presets.senderWkfId = args.value(2).toInt();
    QStringList statuses;
    for (const QVariant &v : args.value(3).toList())
        statuses << QString::number(v.toInt());
    presets.statusList = statuses.join(u',');
    auto *idOut = static_cast<int *>(args.value(4).value<void *>());
    auto *numberOut = static_cast<QString *>(args.value(5).value<void *>());
    if (numberOut)
        presets.repairOrderNumber = numberOut->trimmed();
    presets.ownOrderNumber = args.value(6).toString();
    QString number;
    const int id = ShowRepairOrderSearch(presets, &number, true, owner);
    if (idOut)
        *idOut = id;
    // A cancelled choice hands back no number, not the text the caller preset.
    if (numberOut)
        *numberOut = number;
    return true;
}

} // namespace

void RegisterServiceAdminModule()
{
    // The repair-order search: the main menu's list, the chooser of the other windows
    // and the reopen after a change of user.
    TModuleOpeners::Register(QStringLiteral("Open_wkfsearch"), [](QWidget *owner, const QVariantList &) {
        ShowRepairOrderSearch(TWkfSearchPresets(), nullptr, false, owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ChooseRepairOrder"), &chooseRepairOrderOpener);
    // The prefix editor's chooser: a missing category may be added or changed on the spot.
    TWorkshopServices::WorkTypeHook() = [](int currentId) {
        return ShowWorkTypes(currentId, true, true, false);
    };
    TNeighbourServices::ChooseRepairOrderSlot() = [](TRepairOrderChoice &choice) {
        TWkfSearchPresets presets;
        presets.plate = choice.plate;
        presets.ownOrderNumber = choice.ownOrderNumber;
        presets.vin = choice.vin;
        presets.repairOrderNumber = choice.repairOrderNumber;
        presets.statusList = choice.statusList;
        presets.senderWkfId = choice.senderWorkOrderId;
        return ShowRepairOrderSearch(presets, &choice.chosenNumber, true, choice.owner);
    };
    // The data-protection limitation of a repair order: the repair order chosen by its number.
    RecordChooserHook(rkRepairOrder) = [](QWidget *owner, const QString &search, TChosenRecord &chosen) {
        TRepairOrderChoice choice;
        choice.owner = owner;
        choice.repairOrderNumber = search;
        const int id = TNeighbourServices::ChooseRepairOrder(choice);
        if (id == 0)
            return false;
        chosen.text = choice.chosenNumber;
        chosen.key = id;
        return true;
    };
    TModuleOpeners::Register(QStringLiteral("OpenPendingRepairOrder"), [](QWidget *owner, const QVariantList &args) {
        TWkfSearchPresets presets;
        presets.rowToSelect = args.value(0).toInt();
        presets.repairOrderNumber = args.value(2).toString();
        presets.autoSearch = !presets.repairOrderNumber.isEmpty();
        presets.autoOpen = true;
        ShowRepairOrderSearch(presets, nullptr, false, owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowRepairOrderSearch"), [](QWidget *owner, const QVariantList &args) {
        TWkfSearchPresets presets;
        presets.projectGuid = args.value(0).toString();
        ShowRepairOrderSearch(presets, nullptr, true, owner);
        return true;
    });

    // The workshop's bays as a dated history.
    TModuleOpeners::Register(QStringLiteral("Tservice_bays_frm"), [](QWidget *owner, const QVariantList &) {
        ShowServiceBays(owner);
        return true;
    });
    // The day's capacity slots of a work type or a piece of equipment.
    TModuleOpeners::Register(QStringLiteral("Tservice_capacity_frm"), [](QWidget *owner, const QVariantList &) {
        ShowServiceCapacityRegister(owner);
        return true;
    });
    // The accessories, the machines and devices, the schedule-change reasons.
    const char *const codeTables[] = {"ACCESSORIES", "INSTRUMENT", "SCH_MOD_CAUSE"};
    for (int i = 0; i < 3; ++i)
        TModuleOpeners::Register(QStringLiteral("Open_accessories_%1").arg(i + 1),
                                 [table = QString::fromLatin1(codeTables[i])](QWidget *, const QVariantList &) {
                                     QString description;
                                     ShowCodeRegister(table, 0, description, true, true, true);
                                     return true;
                                 });
    // The service categories.
    TModuleOpeners::Register(QStringLiteral("Twork_type_frm"), [](QWidget *, const QVariantList &) {
        OpenWorkTypes();
        return true;
    });
    // The labour groups and the vehicles linked to them.
    TModuleOpeners::Register(QStringLiteral("Tlabour_group_frm"), [](QWidget *, const QVariantList &) {
        ShowLabourGroups();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tlabour_group_references_frm"), [](QWidget *, const QVariantList &) {
        ShowLabourGroupReferences();
        return true;
    });
    // The warranty card's header and body templates.
    TModuleOpeners::Register(QStringLiteral("Tjotallas_frm"), [](QWidget *, const QVariantList &) {
        ShowWarrantyCardTemplates();
        return true;
    });
    // The mobility module's settings of a site.
    TModuleOpeners::Register(QStringLiteral("Open_volm_default_settings"), [](QWidget *owner, const QVariantList &) {
        ShowVolmDefaultSettings(owner);
        return true;
    });
    // The service recall campaigns and the vehicles they concern.
    TModuleOpeners::Register(QStringLiteral("Tcallback_codes_frm"), [](QWidget *owner, const QVariantList &) {
        ShowCallbackCampaigns(owner);
        return true;
    });
    // Warranty packages of the Mercedes and the Smart menu rows: the row gives its
    // caption's text id.
    TModuleOpeners::Register(QStringLiteral("Open_guar_send"), [](QWidget *owner, const QVariantList &args) {
        const int textId = args.value(0).toInt();
        const QString caption = textId == 1013052   ? GetLangText(textId, QString::fromUtf8("Mercedes garancia feladás"))
                                : textId == 1013053 ? GetLangText(textId, QString::fromUtf8("Smart garancia feladás"))
                                : textId > 0        ? GetLangText(textId, QString())
                                                    : QString();
        ShowWarrantyPackages(owner, caption);
        return true;
    });
    // The Ford GWE warranty file for the Ford interfaces: file (full path), repair order
    // (0: every eligible one), closed from and to (invalid: no bound).
    TModuleOpeners::Register(QStringLiteral("GweExportWorkforms"), [](QWidget *, const QVariantList &args) {
        GweExportWorkforms(args.value(0).toString(), args.value(1).toInt(), args.value(2).toDateTime(),
                           args.value(3).toDateTime());
        return true;
    });
    // The Czech Hyundai warranty claim of a repair order (the repair-order search's button).
    TModuleOpeners::Register(QStringLiteral("Open_cz_hyundai_guarantee_export"), [](QWidget *owner, const QVariantList &args) {
        ShowCzHyundaiWarrantyExport(args.value(0).toInt(), owner);
        return true;
    });
    // The Iveco labour-time catalogue from its dBase files.
    TModuleOpeners::Register(QStringLiteral("Tiveco_labour_imort_Form"), [](QWidget *owner, const QVariantList &) {
        ShowIvecoLabourImport(owner);
        return true;
    });
    // The dealer's manufacturer warranty claims.
    TModuleOpeners::Register(QStringLiteral("Open_guarsearch"), [](QWidget *owner, const QVariantList &) {
        ShowWarrantyClaimSearch(owner);
        return true;
    });
    // The closed repair orders of a period for the make's representative.
    TModuleOpeners::Register(QStringLiteral("Open_list_ugyfk"), [](QWidget *owner, const QVariantList &) {
        ShowFmhRepairOrderList(owner);
        return true;
    });
    // The Ford car-type and labour-code export: from the menu, and as the run mode
    // "labour_export" (autostart), which ends the program when the window returns.
    TModuleOpeners::Register(QStringLiteral("Open_labour_export"), [](QWidget *, const QVariantList &) {
        ShowLabourExport(false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tlabour_export_frm"), [](QWidget *, const QVariantList &args) {
        return ShowLabourExport(!args.isEmpty() && args.first().toBool());
    });
    // The booking codes the repair-order item types may be given.
    TModuleOpeners::Register(QStringLiteral("Tservice_jogcimek_frm"), [](QWidget *owner, const QVariantList &) {
        ShowServiceTitles(owner);
        return true;
    });

    // The advance bookings: the main menu's list and the repair order's chooser.
    TModuleOpeners::Register(QStringLiteral("Tadvise_search_frm"), [](QWidget *owner, const QVariantList &) {
        Tadvise_search_frm window(owner);
        window.exec();
        return true;
    });
    TRepairOrderNeighbours::ChooseAdvanceBookingSlot() = [](const TAdvanceBookingChoice &choice) {
        return ChooseAdvanceBookingFromSearch(choice);
    };

    // The repair-order item statistics ("Munkalap kimutatások").
    // Service statistics.
    TModuleOpeners::Register(QStringLiteral("Open_DCCA_report"), [](QWidget *owner, const QVariantList &) {
        ShowDCCAReport(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_szerv_list"), [](QWidget *, const QVariantList &) {
        ShowServiceInvoiceList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_szerv_list_1"), [](QWidget *, const QVariantList &) {
        ShowServiceInternalVoucherList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ml_list"), [](QWidget *, const QVariantList &) {
        ShowWorkerPerformanceList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ml_list_1"), [](QWidget *, const QVariantList &) {
        ShowWorkerPerformanceByPayerList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ml_list_2"), [](QWidget *, const QVariantList &) {
        ShowReceptionistPerformanceList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_fab_report"), [](QWidget *owner, const QVariantList &) {
        ShowBodyShopReport(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_sug_report"), [](QWidget *owner, const QVariantList &) {
        ShowSugReport(owner);
        return true;
    });
    // Shop-floor time.
    TModuleOpeners::Register(QStringLiteral("Tworkform_search_for_prodtime_frm"), [](QWidget *owner, const QVariantList &) {
        Tworkform_search_for_prodtime_frm window(owner ? owner : QApplication::activeWindow());
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Twscheduletype_frm"), [](QWidget *, const QVariantList &) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Twscheduletype_frm(owner); });
        return true;
    });
    TFrontOfficeServices::ChooseWscheduleTypeSlot() = [](QWidget *owner, int id, const QString &text, bool only) {
        return qiro::serviceadmin::ChooseWscheduleType(owner, id, text, only);
    };
    TModuleOpeners::Register(QStringLiteral("Tschedule_attendance_register_frm"), [](QWidget *owner, const QVariantList &) {
        Tschedule_attendance_register_frm window(owner ? owner : QApplication::activeWindow());
        window.ShowModal();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tworker_efficiency_frm"), [](QWidget *owner, const QVariantList &) {
        Tworker_efficiency_frm window(owner ? owner : QApplication::activeWindow());
        window.ShowModal();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_schedule_workers_show"), [](QWidget *owner, const QVariantList &) {
        ShowScheduleWorkersDisplay(owner ? owner : QApplication::activeWindow());
        return true;
    });
    // The barcode time terminal, from the menu and as the run mode "prodtime".
    for (const char *name : {"Open_prodtime_barcode", "Tfrm_prodtime_barcode"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *owner, const QVariantList &) {
            return ShowProdtimeBarcode(owner);
        });
    TModuleOpeners::Register(QStringLiteral("Tbarcode_test_frm"), [](QWidget *owner, const QVariantList &) {
        Tbarcode_test_frm window(owner ? owner : QApplication::activeWindow());
        window.ShowModal();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_weekly_report"), [](QWidget *owner, const QVariantList &) {
        ShowWeeklyServiceReport(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("TfrmServiceRevisionList"), [](QWidget *owner, const QVariantList &) {
        TfrmServiceRevisionList window(owner ? owner : QApplication::activeWindow());
        window.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("TWorkform_item_search_frm"), [](QWidget *owner, const QVariantList &) {
        ShowWorkformItemSearch(owner);
        return true;
    });

    // The repair-order print: the repair-order window's print action, and the print of a
    // repair order from its rows ("PrintWorkform <id> customer|service|reclamation [pdf]").
    TRepairOrderNeighbours::PrintWorkformSlot() = [](const TWorkformPrintRequest &request) {
        return do_print_workform(request);
    };
    TModuleOpeners::Register(QStringLiteral("PrintWorkform"), [](QWidget *, const QVariantList &args) {
        return PrintWorkformFromServer(args.value(0).toInt(), args.value(1).toString().trimmed().toLower(),
                                       args.value(2).toString());
    });
    TRepairOrderNeighbours::PrintWorkformTenderSlot() = [](const THeadRec_workform_tender &header, TDataSet *items,
                                                           int workOrderId) {
        return do_print_wkf_tender(header, items, workOrderId);
    };
    TRepairOrderNeighbours::PrintBrandWorkformSheetSlot() = [](const TBrandSheetPrint &request) {
        PrintBrandWorkformSheet(request);
    };
    TRepairOrderNeighbours::PrintWorkformNumberLabelSlot() = [](const QString &number, const QString &plate,
                                                                const QString &payer, const QString &adviser) {
        PrintWorkformNumberLabel(number, plate, payer, adviser);
    };
    TRepairOrderNeighbours::PrintSatisfactionSheetSlot() = [](TDataSet *workform, TDataSet *jobs) {
        PrintSatisfactionSheet(workform, jobs);
    };

    // Tyre storage: the list, the repair order's questions and the unfinished vouchers.
    TModuleOpeners::Register(QStringLiteral("Tgumitarolas_frm"), [](QWidget *owner, const QVariantList &) {
        ShowTyreStorageList(owner);
        return true;
    });
    TRepairOrderNeighbours::HasStoredTyresSlot() = [](const QString &carGuid) { return HasStoredTyres(carGuid); };
    TRepairOrderNeighbours::ShowTyreStorageForVehicleSlot() = [](QWidget *owner, const QString &plate,
                                                                 const QString &carGuid) {
        return ShowTyreStorageForVehicle(owner, plate, carGuid);
    };
    TPartsServices::ReopenTyreStorageTempVoucherSlot() = [](QWidget *owner, int tempHeadId) {
        return ReopenTyreStorageTempVoucher(owner, tempHeadId);
    };
    // The unfinished-vouchers chooser resumes a tyre voucher by this opener name.
    TModuleOpeners::Register(QStringLiteral("ReopenTyreStorageTempVoucher"), [](QWidget *owner, const QVariantList &args) {
        return ReopenTyreStorageTempVoucher(owner, args.value(0).toInt());
    });
    // The label sheets of a stored set by its voucher id ("PrintTyreStorageLabels <voucher id>").
    TModuleOpeners::Register(QStringLiteral("PrintTyreStorageLabels"), [](QWidget *, const QVariantList &args) {
        return PrintTyreStorageLabelsOfVoucher(args.value(0).toInt());
    });
}
