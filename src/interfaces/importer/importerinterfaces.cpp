#include "interfaces/importer/importerinterfaces.h"

#include <QApplication>

#include "interfaces/importer/yrcbuyerorders.h"
#include "interfaces/importer/yrcartsellreport.h"
#include "interfaces/importer/yrccalls.h"
#include "interfaces/importer/yrccrmdata.h"
#include "interfaces/importer/yrcimpusers.h"
#include "interfaces/importer/yrcinvoices.h"
#include "interfaces/importer/yrcmainform.h"
#include "interfaces/importer/yrcoldarticles.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwelist.h"
#include "interfaces/importer/impgwecodes.h"
#include "interfaces/importer/ncarimporterdif.h"
#include "interfaces/importer/yrcncardocuments.h"
#include "interfaces/importer/yrcncarreports.h"
#include "interfaces/importer/yrcshowroom.h"
#include "interfaces/importer/yrcncarsalereport.h"
#include "interfaces/importer/yrcncarstock.h"
#include "interfaces/common/interfacesservices.h"
#include "parts/common/partsservices.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "shell/moduleopeners.h"
#include "repairorder/neighbours.h"
#include "workshop/owsguarrequest.h"

void RegisterImporterInterfaces()
{
    // "Alkatrész raktár" and the run mode "connect_parts": the importer connection's start
    // window, only once the importer login holds.
    TModuleOpeners::Register(QStringLiteral("Tyrc_main_form"),
                             [](QWidget *owner, const QVariantList &) { return ShowYrcMainForm(owner); });
    // The buyer orders: the unsent ones (then the entry), the search by heads or items
    // (its argument), one sent order.
    TModuleOpeners::Register(QStringLiteral("ShowOpenBuyerOrders"),
                             [](QWidget *owner, const QVariantList &) { return ShowOpenBuyerOrders(owner); });
    TModuleOpeners::Register(QStringLiteral("ShowBuyerOrderSearch"), [](QWidget *, const QVariantList &args) {
        ShowBuyerOrderSearch(args.value(0).toBool());
        return true;
    });
    // "Alkatrész értékesítés riport importőrnek".
    for (const char *name : {"Open_yrc_art_sell_report", "ShowArtSellReport"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *, const QVariantList &) {
            ShowArtSellReport();
            return true;
        });
    // "Felhasználók karbantartása": the importer's users of the connection.
    for (const char *name : {"Open_imp_user_management", "ShowImporterUserList"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *, const QVariantList &) {
            ShowImporterUserList();
            return true;
        });
    // The deal card's and the reservation's dealer user: a salesperson of the customer's site.
    TVehicleSalesServices::ChooseDealerPartnerUserSlot() = [](QWidget *owner, int customerId, QString &name) {
        int user = 0;
        return ChooseImporterUser(owner, customerId, true, user, name) ? user : 0;
    };
    // The deal card's importer CRM data: (own order number, card id).
    TModuleOpeners::Register(QStringLiteral("ShowImporterCrmData"), [](QWidget *, const QVariantList &args) {
        return ShowImporterCrmData(args.value(0).toString(), args.value(1).toString());
    });
    TModuleOpeners::Register(QStringLiteral("ShowOwnOldArticles"), [](QWidget *, const QVariantList &) {
        ShowOwnOldArticles();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowYrcInvoiceSearch"), [](QWidget *, const QVariantList &) {
        ShowYrcInvoiceSearch();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowYrcInvoiceView"), [](QWidget *, const QVariantList &args) {
        ShowYrcInvoiceView(args.value(0).toInt());
        return true;
    });
    // The buyer-order entry of the parts area sends its order through the importer's call.
    TPartsServices::SendBuyerOrderSlot() = [](TBuyerOrderSend &r) {
        YrcSendBuyerOrder(r.tempHeadId, r.userId, r.siteId, r.ownOrderNumber, r.orderTypeId, r.memo,
                          r.orderNumber, r.headId);
        return true;
    };
    // The old-parts exchange search asks the importer for the other dealers' offers.
    TPartsServices::SearchOldArticlesSlot() = [](int customerId, const QString &number, TDataSet *result) {
        auto *rows = dynamic_cast<TZRpcClientDBDataset *>(result);
        if (!rows)
            return false;
        YrcOldArticlesSearch(customerId, number, *rows);
        return true;
    };
    TNeighbourServices::SearchOldArticlesSlot() = [](const QString &number, TZMemTable *rows) {
        if (!EnsureYrcDataModule() || !rows)
            return false;
        TZRpcClientDBDataset found;
        YrcOldArticlesSearch(TYRC_Data_Mod::Instance()->cus_id, number, found);
        // The window's own columns take what the importer answers under their names.
        for (int r = 0; found.Active() && r < found.RecordCount(); ++r) {
            rows->Append();
            for (int f = 0; f < rows->FieldCount(); ++f)
                if (const TField *source = found.FindField(rows->Fields(f)->FieldName()))
                    rows->Fields(f)->SetValue(found.ValueAt(r, source));
            rows->Post();
        }
        return true;
    };
    TModuleOpeners::Register(QStringLiteral("ShowBuyerOrderView"), [](QWidget *, const QVariantList &args) {
        ShowBuyerOrderView(args.value(0).toInt());
        return true;
    });
    // The deal card compares a dealer's card with the importer's and lists the cards that differ.
    TVehicleSalesServices::ShowImporterCardDifferenceSlot() = [](QWidget *owner, const QString &basicDataId,
                                                                bool quiet) {
        return CompareNcarWithImporterCard(owner, basicDataId, quiet);
    };
    TVehicleSalesServices::CountImporterDifferencesSlot() = [](int userId) { return CountImporterDifCards(userId); };
    TVehicleSalesServices::ShowImporterDifferencesSlot() = [](QWidget *owner, int userId, bool hideShowButton) {
        ShowImporterDifAlertList(owner, userId, hideShowButton);
    };
    // What the dealer reports to the importer per vehicle: the expected sale and the sale.
    TInterfacesServices::ShowExpectedSellReportEntrySlot() = &ShowExpectedSellReportEntry;
    TInterfacesServices::ShowSellReportEntrySlot() = &ShowSellReportEntry;
    // "Jármű lekérdezés" and the run mode "connect_ncar": the importer's stock of new vehicles.
    for (const char *name : {"Open_yrc_ncar", "Tyrc_ncar_frm", "ShowYrcNcarStock"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *owner, const QVariantList &) {
            ShowYrcNcarStock(owner);
            return true;
        });
    // The new-vehicle report lists of the importer connection.
    const auto report = [](std::initializer_list<const char *> names, void (*show)()) {
        for (const char *name : names)
            TModuleOpeners::Register(QString::fromLatin1(name), [show](QWidget *, const QVariantList &) {
                show();
                return true;
            });
    };
    report({"Open_yrc_car_sell_report", "ShowCarSellReport"}, &ShowCarSellReport);
    report({"Open_yrc_car_expected_sell_report", "ShowCarExpectedSellReport"}, &ShowCarExpectedSellReport);
    report({"Open_yrc_car_sell_cc_report", "ShowCarSellCCReport"}, &ShowCarSellCCReport);
    report({"Open_yrc_ncar_document", "ShowNcarDocuments"}, &ShowNcarDocuments);
    report({"Open_yrc_ncar_all_claims", "ShowNcarAllClaims"}, &ShowNcarAllClaims);
    report({"Open_yrc_showroom_traffic_report", "ShowShowroomTrafficReport"}, &ShowShowroomTrafficReport);
    report({"Open_salesforce_log", "ShowSalesforceLog"}, &ShowSalesforceLog);
    // The importer's claims of one vehicle (the sales report's and the deal card's button).
    TInterfacesServices::ShowNcarClaimsSlot() = [](TNcarClaimsRequest &r) {
        if (!EnsureYrcDataModule())
            return false;
        Tfrmncar_claims w(r.session, false, r.owner ? r.owner : QApplication::activeWindow());
        w.LoadClaims(r.mode, r.basicDataId, r.vin, r.customerStatus, r.ownOrderNumber);
        w.exec();
        return false;
    };
    // The job editor's importer warranty codes.
    RegisterImporterWarrantyCodeSlots();
    // "Garanciók" and the run mode "connect_gar": the importer's warranty administration.
    for (const char *name : {"Open_IMP_GWE", "TIMP_GWE_frm"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *, const QVariantList &) {
            OpenImporterWarrantyList();
            return true;
        });
    // The importer's claim editor (visit 0: a new claim); the repair it saved, 0 when none.
    TInterfacesServices::OpenImporterWarrantyClaimSlot() = [](QWidget *, int visit, int repair,
                                                              bool readOnly) {
        ShowImporterGweClaim(visit, repair, readOnly);
        return repair;
    };
    // The manufacturer's warranty request a claim was copied into ("OWS Data").
    TInterfacesServices::OpenOwsClaimRequestSlot() = [](QWidget *owner, int &claim, bool readOnly) {
        return qiro::workshop::ShowOwsGuarRequest(claim, readOnly, owner);
    };
    // The repair order's "QIRO CONNECT Export": the order handed to the importer as a claim.
    TRepairOrderNeighbours::ShowImporterGuaranteeClaimSlot() = [](QWidget *, int workOrderId) {
        SendWorkformToImporterClaim(workOrderId);
    };
}
