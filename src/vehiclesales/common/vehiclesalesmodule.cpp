#include "vehiclesales/common/vehiclesalesmodule.h"

#include "parts/common/partsservices.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/analytics/vhcanalytics.h"
#include "vehiclesales/catalogue/ncarcataloguemodule.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"
#include "vehiclesales/analytics/vhcanalyticsschemas.h"
#include "vehiclesales/claims/vhcclaimframe.h"
#include "vehiclesales/claims/vhcclaimrecord.h"
#include "vehiclesales/ordering/ncaraccessoryedit.h"
#include "vehiclesales/claims/vhcclaimtypes.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/ncaralertrelease.h"
#include "vehiclesales/dealcard/bulk/ncarexecmultiplecmd.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/reserving/ncarreservingframe.h"
#include "vehiclesales/usedcard/ucarform.h"
// --- used-vehicle card's dialogs ---
#include "vehiclesales/usedcard/ncarbadcars.h"
#include "vehiclesales/usedcard/ucarconsigndetail.h"
#include "vehiclesales/usedcard/ucarhistory.h"
#include "vehiclesales/usedcard/ucaroptions.h"
#include "vehiclesales/usedcard/ucaroptionsselect.h"
#include "vehiclesales/usedcard/vhcinoutvoucher.h"
#include "vehiclesales/usedcard/vhcopenworkforms.h"
#include "vehiclesales/vehiclereports/ncaranotherreports.h"
#include "vehiclesales/vehiclereports/ncarlistsale.h"
#include "vehiclesales/vehiclereports/ncarreportforecastxls.h"
#include "vehiclesales/vehiclereports/ncarreportsalesbysalesman.h"
#include "vehiclesales/vehiclereports/ncarreportsalexls.h"
#include "vehiclesales/vehiclereports/ncarsalesstockstat.h"
#include "vehiclesales/vehiclereports/ncarstockstatprint.h"
#include "vehiclesales/vehiclereports/vhclistinventory.h"
#include "vehiclesales/vehiclereports/vhclistsaleaccount.h"
#include "vehiclesales/marketing/actioncategories.h"
#include "vehiclesales/marketing/marketingactions.h"
#include "vehiclesales/discounts/vhcdiscountinsupd.h"
#include "vehiclesales/discounts/vhcdiscountitem.h"
#include "vehiclesales/discounts/vhcdiscountmodels.h"
#include "vehiclesales/invoice/vhcinvoiceform.h"
#include "vehiclesales/dealcard/ncarchoosers.h"
#include "vehiclesales/dealcard/ncarvehiclegroups.h"
#include "vehiclesales/quotation/financingmissingdocs.h"
#include "vehiclesales/quotation/ncarreleaseapproval.h"
#include "vehiclesales/quotation/vhcdeposit.h"
#include "vehiclesales/quotation/vhcdepositinvoices.h"
#include "shell/shareddatamod.h"
// --- end used-vehicle card's dialogs ---

#include <QVariantList>
// --- negotiation log ---
#include "vehiclesales/negotiation/vhcnegotiationmodule.h"
#include "vehiclesales/ordering/orderingmodule.h"
#include "vehiclesales/records/vhcrecordsmodule.h"
// --- end negotiation log ---

void RegisterVehicleSalesModule()
{
    RegisterVhcRecordLists();
    RegisterNcarCatalogue();
    RegisterVhcParameters();
    // The used-vehicle card: for the windows of other areas by name (argument: the own
    // order number, or the project guid) and through the vehicle-sales slot.
    // The vehicle invoice window serves the used-vehicle card and the accessory invoice.
    // The deal card's fleet sheet template is filled from the card's vehicle row.
    TVehicleSalesServices::PrintFleetSheetSlot() = [](TDataSet *rows) { PrintFleetSheet(rows); };
    TVehicleSalesServices::OpenUcarDepositInvoiceSlot() = [](QWidget *owner, const QString &order, double amount) {
        OpenUcarDepositInvoice(owner, order, false, amount);
    };
    TVehicleSalesServices::OpenUcarFinalInvoiceSlot() = [](QWidget *owner, const QString &order, bool rounded) {
        OpenUcarFinalInvoice(owner, order, rounded);
    };
    TVehicleSalesServices::OpenVhcAccessoryInvoiceSlot() = [](QWidget *owner, const QString &order, bool rounding) {
        OpenVhcAccessoryInvoice(owner, order, rounding);
    };
    TVehicleSalesServices::OpenUsedVehicleCardSlot() = [](QWidget *owner, const QString &ownOrderNumber) {
        OpenUsedVehicleCard(owner, ownOrderNumber);
    };
    TVehicleSalesServices::ShowUsedVehicleListForProjectSlot() = [](QWidget *owner, const QString &project) {
        OpenUsedVehicleCardForProject(owner, project);
    };
    // --- used-vehicle card's dialogs ---
    TVehicleSalesServices::EditConsignmentCostsSlot() = [](TConsignmentCosts &costs) {
        return EditConsignmentCosts(costs);
    };
    TVehicleSalesServices::PickUcarOptionsSlot() = [](QWidget *owner, const QString &basicDataId, TDataSet *equipment,
                                                      QWidget *view) { PickUcarOptions(owner, basicDataId, equipment, view); };
    // The open repair orders of a vehicle before it is invoiced or handed over.
    TVehicleSalesServices::CheckOpenWorkformsSlot() = [](const TOpenWorkformsCheck &check) {
        return CheckOpenWorkforms(check);
    };
    // The new-vehicle deal asks the same by kind, step, order number and the vehicle's
    // basic data id.
    TVehicleSalesServices::CheckOpenWorkOrdersSlot() = [](QWidget *owner, int kind, int type,
                                                         const QString &ownOrderNumber, const QString &basicDataId) {
        TOpenWorkformsCheck check;
        check.owner = owner;
        check.origin = kind;
        check.operation = type;
        check.ownOrderNumber = ownOrderNumber;
        check.vehicleGuid = basicDataId;
        return CheckOpenWorkforms(check);
    };
    // The stock receipt and issue vouchers of one vehicle.
    TVehicleSalesServices::ShowVehicleReceiptVoucherSlot() = [](QWidget *owner, const QString &order, double value) {
        return ShowVehicleReceiptVoucher(owner, order, value);
    };
    TVehicleSalesServices::ShowVehicleIssueVoucherSlot() = [](QWidget *owner, const QString &order, bool asset) {
        return ShowVehicleIssueVoucher(owner, order, asset);
    };
    // The deals contracted without a first contract date.
    TVehicleSalesServices::ShowBadCarsListSlot() = [](QWidget *owner) { return ShowBadCarsList(owner); };
    // The change log of a used-vehicle card.
    TVehicleSalesServices::ShowUcarHistorySlot() = [](QWidget *owner, const QString &key, const QString &order) {
        ShowUcarHistory(owner, key, order);
    };
    // The claims chooser of the parts area's windows (the claim divider of a goods receipt).
    TPartsServices::ChooseVhcClaimsSlot() = [](TVhcClaimsChoice &choice) {
        TVhcClaimChooser request;
        request.owner = choice.owner;
        request.vehicleKind = choice.vehicleKind;
        request.claimCostKind = choice.claimCostKind;
        request.direction = choice.direction;
        request.category = choice.category;
        request.ownOrderNumber = choice.ownOrderNumber;
        request.mayInsert = choice.mayInsert;
        request.mayModify = choice.mayModify;
        request.closedTooEnabled = choice.closedTooEnabled;
        request.hideOk = choice.hideOk;
        request.chooserFlag = choice.chooser;
        return ChooseVhcClaims(request, choice.claimIds);
    };
    // The claim and cost types: the maintenance menu's list and the claims' chooser.
    RegisterVhcClaimTypes();
    // The claim and cost record of the claim lists and the deals.
    RegisterVhcClaimRecord();
    // The accessories of new vehicles: the menu's list and the deals' accessory editor.
    RegisterNcarAccessoryEditor();
    // The claims and costs registers of the new- and used-vehicle menus.
    TModuleOpeners::Register(QStringLiteral("Open_vhc_claim_frame_1"), [](QWidget *, const QVariantList &) {
        ShowNcarClaimRegister();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_claim_frame_2"), [](QWidget *, const QVariantList &) {
        ShowUcarClaimRegister();
        return true;
    });
    // The marketing action categories of the maintenance menu.
    TModuleOpeners::Register(QStringLiteral("Taction_category_frm"), [](QWidget *, const QVariantList &) {
        if (HasRight(QStringLiteral("func_car_discount_view"), false) ||
            HasRight(QStringLiteral("func_car_discount_edit"), false))
            qiro::masterdata::OpenRegister([](QWidget *owner) { return new Taction_category_frm(owner); });
        return true;
    });
    // The marketing actions of the maintenance menu, and their chooser for the deal card,
    // the task calendar and the statistics.
    TModuleOpeners::Register(QStringLiteral("Taction_frm"), [](QWidget *, const QVariantList &) {
        if (HasRight(QStringLiteral("func_car_discount_view"), false) ||
            HasRight(QStringLiteral("func_car_discount_edit"), false))
            ShowMarketingActions();
        return true;
    });
    TVehicleSalesServices::ChooseMarketingActionSlot() = [](TMarketingActionChoice &request) {
        return ChooseMarketingAction(request);
    };
    // The task calendar's link to an action: the id and the name come back through the
    // last two arguments; no new action from there.
    TModuleOpeners::Register(QStringLiteral("ChooseMarketingAction"), [](QWidget *owner, const QVariantList &args) {
        TMarketingActionChoice request;
        request.owner = owner;
        request.actionId = args.value(0).toInt();
        request.description = args.value(1).toString();
        request.editAllowed = true;
        const int chosen = ChooseMarketingAction(request);
        if (auto *idOut = static_cast<int *>(args.value(2).value<void *>()))
            *idOut = chosen;
        if (auto *textOut = static_cast<QString *>(args.value(3).value<void *>()))
            *textOut = request.description;
        return true;
    });
    // The reservation queue of the new-vehicle menu.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_reserving_frame"), [](QWidget *owner, const QVariantList &) {
        ShowReservingQueue(QString(), owner, true, true, true);
        return true;
    });
    // The equipment catalogue of the maintenance menu ("Felszereltség").
    TModuleOpeners::Register(QStringLiteral("Open_ucar_options"), [](QWidget *, const QVariantList &) {
        ShowUcarOptions();
        return true;
    });
    // The turnover lists of the new- and the used-vehicle reports menus.
    TModuleOpeners::Register(QStringLiteral("Open_vhc_list_sale_account_1"), [](QWidget *, const QVariantList &) {
        ShowNewVehicleTurnoverList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_list_sale_account_2"), [](QWidget *, const QVariantList &) {
        ShowUsedVehicleTurnoverList();
        return true;
    });
    // The retroactive stock lists of the new- and the used-vehicle reports menus.
    TModuleOpeners::Register(QStringLiteral("Open_vhc_list_inventory_1"), [](QWidget *, const QVariantList &) {
        ShowNewVehicleRetroactiveStock();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_list_inventory_2"), [](QWidget *, const QVariantList &) {
        ShowUsedVehicleRetroactiveStock();
        return true;
    });
    // The sales list by contract date, for the other-reports menu (which holds the report right).
    TModuleOpeners::Register(QStringLiteral("ShowVehicleSalesList"), [](QWidget *, const QVariantList &) {
        ShowVehicleSalesList();
        return true;
    });
    // The sales workbook, for the other-reports menu (which checks the right and the spreadsheet).
    TModuleOpeners::Register(QStringLiteral("ShowVehicleSalesWorkbook"), [](QWidget *, const QVariantList &) {
        ShowVehicleSalesWorkbook();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowSalesReportBySalesman"), [](QWidget *, const QVariantList &) {
        ShowSalesReportBySalesman();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowWeeklyStockReport"), [](QWidget *, const QVariantList &) {
        ShowWeeklyStockReport();
        return true;
    });
    // The other new-vehicle reports, from the main menu and for the deal on the deal card.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_another_reports"), [](QWidget *, const QVariantList &) {
        ShowOtherVehicleReports();
        return true;
    });
    TVehicleSalesServices::ShowOtherVehicleReportsForSlot() = [](TDataSet *rows, bool withDeal) {
        ShowOtherVehicleReportsFor(rows, withDeal);
    };
    // The new-vehicle sales and stock statistic, on screen and printed.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_list_sales_stock_statistic"), [](QWidget *, const QVariantList &) {
        ShowSalesStockStatistic();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_qrep_stock_statistic"), [](QWidget *, const QVariantList &) {
        PrintStockStatistic();
        return true;
    });
    // --- end used-vehicle card's dialogs ---
    TModuleOpeners::Register(QStringLiteral("OpenUsedVehicleCard"), [](QWidget *owner, const QVariantList &args) {
        OpenUsedVehicleCard(owner, args.value(0).toString());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("OpenUsedVehicleCardForProject"),
                             [](QWidget *owner, const QVariantList &args) {
                                 OpenUsedVehicleCardForProject(owner, args.value(0).toString());
                                 return true;
                             });

    // The deal card: the main menu's three kinds, and other windows on one order number.
    TModuleOpeners::Register(QStringLiteral("OpenNcarDealCard"), [](QWidget *owner, const QVariantList &args) {
        const QString kind = args.value(0).toString().isEmpty() ? QStringLiteral("new") : args.value(0).toString();
        OpenNcarDealCard(owner, QString(), 0, args.value(2).toInt(), args.value(1).toInt() != 0, kind);
        return true;
    });
    // One deal by its own order number (qiro-try and windows that call by name): order
    // number, page (1 card, 2 finance), deal state, no alerts, apply saved filters, kind.
    TModuleOpeners::Register(QStringLiteral("ShowNcarDealCard"), [](QWidget *owner, const QVariantList &args) {
        const QString kind = args.value(5).toString().isEmpty() ? QStringLiteral("new") : args.value(5).toString();
        ShowNcarDealCard(owner, args.value(0).toString(), args.size() > 1 ? args.value(1).toInt() : 1,
                         args.value(2).toInt(), args.value(3).toInt() != 0, args.value(4).toInt() != 0, kind);
        return true;
    });
    // The overdue planned hand-overs of the logged-in salesman.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_alert_expected_release"),
                             [](QWidget *, const QVariantList &args) {
                                 ShowOverdueHandOvers(args.value(0).toInt(), false);
                                 return true;
                             });
    TVehicleSalesServices::EditVhcDiscountItemSlot() = [](TVhcDiscountItemEdit &item) {
        return EditVhcDiscountItemDialog(item);
    };
    TVehicleSalesServices::ShowVhcDepositSlot() = [](TVhcDeposit &request) { return ShowVhcDepositDialog(request); };
    TVehicleSalesServices::ChooseNcarVehicleGroupSlot() = [](QWidget *, int currentId, QString &name) {
        return ChooseNcarVehicleGroupFromRegister(currentId, name);
    };
    TVehicleSalesServices::ChooseNcarFinanceTypeSlot() = [](QWidget *, int currentId, QString &name) {
        return ChooseNcarFinanceTypeFromRegister(currentId, name);
    };
    TVehicleSalesServices::ChooseNcarBmiModelCategorySlot() = [](QWidget *, int currentId, QString &name) {
        return ShowNcarBmiModelCategories(currentId, name, true, false);
    };
    TModuleOpeners::Register(QStringLiteral("Open_ncar_vehicle_group"), [](QWidget *, const QVariantList &) {
        ShowNcarVehicleGroups();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_finance_type"), [](QWidget *, const QVariantList &) {
        ShowNcarFinanceTypes();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_storing_position"), [](QWidget *, const QVariantList &) {
        ShowNcarStoringPositions();
        return true;
    });
    TVehicleSalesServices::ChooseStoringPositionSlot() = [](QWidget *, QString &text) {
        return ChooseNcarStoringPositionFromRegister(text);
    };
    TVehicleSalesServices::ChooseFinancingMissingDocSlot() = [](QWidget *, int currentId, bool chooseMode) {
        QString description;
        return ChooseFinancingMissingDoc(currentId, description, true, true, !chooseMode);
    };
    TModuleOpeners::Register(QStringLiteral("Open_financing_missing_doc"), [](QWidget *, const QVariantList &) {
        ShowFinancingMissingDocs();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_release_approval_frame"), [](QWidget *, const QVariantList &) {
        OpenNcarReleaseApprovalRegister();
        return true;
    });
    // The deal card's entry points by name: a voucher for its selected cards (their basic
    // data ids), and the register on a voucher (id, number, multi-selection) in choose
    // mode; a caller that needs the chosen ids calls ShowNcarReleaseApprovals itself.
    TModuleOpeners::Register(QStringLiteral("CreateNcarReleaseApproval"), [](QWidget *owner, const QVariantList &args) {
        const QStringList cards = args.value(0).toStringList();
        QString number;
        return CreateNcarReleaseApproval(owner, args.isEmpty() ? nullptr : &cards, number);
    });
    TModuleOpeners::Register(QStringLiteral("ShowNcarReleaseApprovals"), [](QWidget *owner, const QVariantList &args) {
        QStringList ids;
        return ShowNcarReleaseApprovals(args.value(0).toInt(), args.value(1).toString(), &ids, args.value(2).toBool(),
                                        owner, false, false);
    });
    TVehicleSalesServices::ShowBulkOperationResultsSlot() = [](QWidget *owner, const QVariant &results,
                                                               bool offerGroupAndCard) {
        ShowBulkOperationResults(owner, results, offerGroupAndCard);
    };
    TVehicleSalesServices::ShowVhcDepositInvoicesSlot() = [](const TVhcDepositInvoices &request) {
        ShowVhcDepositInvoicesWindow(request);
    };
    TVehicleSalesServices::EditVhcDiscountValueSlot() = [](TVhcDiscountItemEdit &item) {
        return EditVhcDiscountValueDialog(item);
    };
    TVehicleSalesServices::ChooseVhcDiscountModelSlot() = [](QWidget *, int currentId) {
        QString description;
        return ChooseVhcDiscountModel(currentId, description, true, true, false);
    };
    TVehicleSalesServices::ShowVhcAnalyticsSlot() = [](QWidget *owner, int vehicleType, const QStringList &vehicles,
                                                        const QString &caption) {
        ShowVhcAnalytics(owner, vehicleType, vehicles, caption);
    };
    TModuleOpeners::Register(QStringLiteral("Open_vhc_analytics_schemas_1"), [](QWidget *, const QVariantList &) {
        ShowNcarAnalyticsSchemas();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_analytics_schemas_2"), [](QWidget *, const QVariantList &) {
        ShowUcarAnalyticsSchemas();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_discount_model"), [](QWidget *, const QVariantList &) {
        ShowVhcDiscountModels();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_vhc_discount_model_item"), [](QWidget *, const QVariantList &args) {
        ShowVhcDiscountModelItems(args.value(0).toInt(), QString());
        return true;
    });
    TVehicleSalesServices::OpenNcarDealCardSlot() = [](const TNcarDealCardRequest &r) {
        OpenNcarDealCard(r.owner, r.ownOrderNumber, 0, r.vehicleGroupId, r.applySavedFilters, r.kind);
    };
    TVehicleSalesServices::ShowVehicleDealListSlot() = [](QWidget *owner, const QString &kind,
                                                          const QString &project) {
        ShowNcarDealList(owner, kind, project);
    };
    TVehicleSalesServices::ShowNcarDealCardSlot() = [](const TNcarDealCardRequest &r) {
        ShowNcarDealCard(r.owner, r.ownOrderNumber, r.page, r.dealState, r.suppressAlerts, r.applySavedFilters,
                         r.kind);
    };
    // --- negotiation log ---
    RegisterVehicleNegotiationModule();
    RegisterVehicleOrderingModule();
    // --- end negotiation log ---
}
