// The cached lookup lists against the reference server: every getter asks its own
// method and gets rows; the named pictures and rich texts of the print layouts; the
// data-module routines that edit server texts, export lists, switch the brand and
// fill report headers.

#include "globaldatafixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/texteditordialog.h"
#include "widgets/widgettestsupport.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using shelltest::GlobalDataTest;

namespace {

using Getter = std::function<TDataSource *(Tbase_datas_modul &)>;

// Each table row goes through the same four checks: a source comes back, its data set has rows,
// the log holds one request with the row's method name, and a second call returns the same pointer
// without sending anything. The log is emptied before and after the first call, so the two calls
// are measured separately. A new getter needs just a new row.
TEST_F(GlobalDataTest, EveryLookupGetterAsksItsMethodAndGetsRows)
{
    start();
    // The lambdas fix the arguments, so both calls of a row ask for the same list. Two rows share
    // get_stock, one through GetStockDS and one through GetSiteStockDS. The second must still send
    // its own request, so it may not be answered from the list the first one has just loaded.
    const struct
    {
        // Full name as it stands in the request log, interface prefix included. Some names differ
        // by one underscore, such as get_copy_text and get_copytext, and belong to different
        // getters.
        const char *method;
        Getter get;
    } getters[] = {
        {"ClientSupportInterface.get_user_sites",
         [](Tbase_datas_modul &l) { return l.GetUserSitesDS(false); }},
        {"ClientSupportInterface.get_system_sites",
         [](Tbase_datas_modul &l) { return l.GetSystemSitesDS(false); }},
        {"ClientSupportInterface.get_system_brands",
         [](Tbase_datas_modul &l) { return l.GetSystemBrandsDS(1, false); }},
        {"ClientSupportInterface.get_style_sheet",
         [](Tbase_datas_modul &l) { return l.GetStyleSheetDS(1, false); }},
        {"ClientSupportInterface.get_brand", [](Tbase_datas_modul &l) { return l.GetBrandDS(); }},
        {"ClientSupportInterface.get_currency", [](Tbase_datas_modul &l) { return l.GetCurrencyDS(false); }},
        {"ClientSupportInterface.get_language", [](Tbase_datas_modul &l) { return l.GetLanguageDS(); }},
        {"ClientSupportInterface.get_site",
         [](Tbase_datas_modul &l) { return l.GetSiteDS(QString(), QString(), 1); }},
        {"ClientSupportInterface.get_artgroup_type",
         [](Tbase_datas_modul &l) { return l.GetArtgroupTypeDS(); }},
        {"ClientSupportInterface.get_custype_type",
         [](Tbase_datas_modul &l) { return l.GetCustypeTypeDS(); }},
        {"ClientSupportInterface.get_prefix_group",
         [](Tbase_datas_modul &l) { return l.GetPrefixGroupDS(); }},
        {"ClientSupportInterface.get_art_unit", [](Tbase_datas_modul &l) { return l.GetArtUnitDS(false); }},
        {"ClientSupportInterface.get_lost_sale_type",
         [](Tbase_datas_modul &l) { return l.GetLostSaleTypeDS(); }},
        {"ClientSupportInterface.get_margin", [](Tbase_datas_modul &l) { return l.GetMarginDS(false); }},
        {"ClientSupportInterface.get_hospice_statcode",
         [](Tbase_datas_modul &l) { return l.GetHospiceStatcodeDS(); }},
        {"ClientSupportInterface.get_derivative", [](Tbase_datas_modul &l) { return l.GetDerivativeDS(); }},
        {"ClientSupportInterface.get_bmi_category",
         [](Tbase_datas_modul &l) { return l.GetBmiCategoryDS(); }},
        {"ClientSupportInterface.get_vehicle_class",
         [](Tbase_datas_modul &l) { return l.GetVehicleClassDS(); }},
        {"ClientSupportInterface.get_instrument", [](Tbase_datas_modul &l) { return l.GetInstrumentDS(); }},
        {"ClientSupportInterface.get_internal_voucher_type",
         [](Tbase_datas_modul &l) { return l.GetInternalVoucherTypeDS(); }},
        {"ClientSupportInterface.get_labour_skill",
         [](Tbase_datas_modul &l) { return l.GetLabourSkillDS(false); }},
        {"ClientSupportInterface.get_inv_transmission_types",
         [](Tbase_datas_modul &l) { return l.GetInvTransmissionTypesDS(); }},
        {"ClientSupportInterface.get_inv_transmission_state",
         [](Tbase_datas_modul &l) { return l.GetInvTransmissionStateDS(); }},
        {"ClientSupportInterface.get_work_type", [](Tbase_datas_modul &l) { return l.GetWorkTypeDS(); }},
        {"ClientSupportInterface.get_margin_ranges",
         [](Tbase_datas_modul &l) { return l.GetMarginRangesDS(); }},
        {"ClientSupportInterface.get_ksh_type", [](Tbase_datas_modul &l) { return l.GetKshTypeDS(); }},
        {"ClientSupportInterface.get_taxcode", [](Tbase_datas_modul &l) { return l.GetTaxcodeDS(); }},
        {"ClientSupportInterface.get_costcover", [](Tbase_datas_modul &l) { return l.GetCostcoverDS(); }},
        {"ClientSupportInterface.get_voucher_type",
         [](Tbase_datas_modul &l) { return l.GetVoucherTypeDS(); }},
        {"ClientSupportInterface.get_statcode_type",
         [](Tbase_datas_modul &l) { return l.GetStatcodeTypeDS(false); }},
        {"ClientSupportInterface.get_discount_group",
         [](Tbase_datas_modul &l) { return l.GetDiscountGroupDS(); }},
        {"ClientSupportInterface.get_movetype_book",
         [](Tbase_datas_modul &l) { return l.GetMovetypeBookDS(); }},
        {"ClientSupportInterface.get_colour", [](Tbase_datas_modul &l) { return l.GetColourDS(); }},
        {"ClientSupportInterface.get_searchtype", [](Tbase_datas_modul &l) { return l.GetSearchtypeDS(); }},
        {"ClientSupportInterface.get_shipment_type",
         [](Tbase_datas_modul &l) { return l.GetShipmentTypeDS(); }},
        {"ClientSupportInterface.get_supplier_price_type",
         [](Tbase_datas_modul &l) { return l.GetSupplierPriceTypeDS(); }},
        {"ClientSupportInterface.get_fluids", [](Tbase_datas_modul &l) { return l.GetFluidsDS(); }},
        {"ClientSupportInterface.get_srv_marketing_campaign",
         [](Tbase_datas_modul &l) { return l.GetSrvMarketingCampaignDS(); }},
        {"ClientSupportInterface.get_art_booking_group",
         [](Tbase_datas_modul &l) { return l.GetArtBookingGroupDS(); }},
        {"ClientSupportInterface.get_workform_paytype",
         [](Tbase_datas_modul &l) { return l.GetWorkformPaytypeDS(); }},
        {"ClientSupportInterface.get_condition", [](Tbase_datas_modul &l) { return l.GetConditionDS(); }},
        {"ClientSupportInterface.get_guar_claim_type",
         [](Tbase_datas_modul &l) { return l.GetGuarClaimTypeDS(); }},
        {"ClientSupportInterface.get_change_vin_1", [](Tbase_datas_modul &l) { return l.GetChangeVin1DS(); }},
        {"ClientSupportInterface.get_ows_status", [](Tbase_datas_modul &l) { return l.GetOwsStatusDS(); }},
        {"ClientSupportInterface.get_vin_wmi_brand",
         [](Tbase_datas_modul &l) { return l.GetVinWmiBrandDS(false); }},
        {"ClientSupportInterface.get_sales_category",
         [](Tbase_datas_modul &l) { return l.GetSalesCategoryDS(false); }},
        {"ClientSupportInterface.get_gk_elabe_jogcimek",
         [](Tbase_datas_modul &l) { return l.GetGkElabeJogcimekDS(); }},
        {"ClientSupportInterface.get_server_job_state",
         [](Tbase_datas_modul &l) { return l.GetServerJobStateDS(); }},
        {"ClientSupportInterface.get_ziz_type", [](Tbase_datas_modul &l) { return l.GetZizTypeDS(); }},
        {"ClientSupportInterface.get_file_format_type",
         [](Tbase_datas_modul &l) { return l.GetFileFormatTypeDS(); }},
        {"ClientSupportInterface.get_inv_prefix", [](Tbase_datas_modul &l) { return l.GetInvPrefixDS(); }},
        {"ClientSupportInterface.get_price_multiplier_type",
         [](Tbase_datas_modul &l) { return l.GetPriceMultiplierTypeDS(); }},
        {"ClientSupportInterface.get_file_line_tab_types",
         [](Tbase_datas_modul &l) { return l.GetFileLineTabTypesDS(); }},
        {"ClientSupportInterface.get_file_field_types",
         [](Tbase_datas_modul &l) { return l.GetFileFieldTypesDS(); }},
        {"ClientSupportInterface.get_sprint_sale_type",
         [](Tbase_datas_modul &l) { return l.GetSprintSaleTypeDS(); }},
        {"ClientSupportInterface.get_customer_account_type",
         [](Tbase_datas_modul &l) { return l.GetCustomerAccountTypeDS(); }},
        {"ClientSupportInterface.get_felszolitas_tipus",
         [](Tbase_datas_modul &l) { return l.GetFelszolitasTipusDS(); }},
        {"ClientSupportInterface.get_country_code",
         [](Tbase_datas_modul &l) { return l.GetCountryCodeDS(); }},
        {"ClientSupportInterface.get_last_12_month",
         [](Tbase_datas_modul &l) { return l.GetLast12MonthDS(); }},
        {"ClientSupportInterface.get_qrcode_types",
         [](Tbase_datas_modul &l) { return l.GetQrcodeTypesDS(); }},
        {"ClientSupportInterface.get_cus_address_kind",
         [](Tbase_datas_modul &l) { return l.GetCusAddressKindDS(); }},
        {"ClientSupportInterface.get_wkf_checklist_names",
         [](Tbase_datas_modul &l) { return l.GetWkfChecklistNamesDS(false); }},
        {"ClientSupportInterface.get_attachment_type",
         [](Tbase_datas_modul &l) { return l.GetAttachmentTypeDS(); }},
        {"ClientSupportInterface.get_stock_type", [](Tbase_datas_modul &l) { return l.GetStockTypeDS(); }},
        {"ClientSupportInterface.get_sup_order_type",
         [](Tbase_datas_modul &l) { return l.GetSupOrderTypeDS(); }},
        {"ClientSupportInterface.get_bordtype", [](Tbase_datas_modul &l) { return l.GetBordtypeDS(); }},
        {"VolmInterface.get_volm_service_category",
         [](Tbase_datas_modul &l) { return l.GetVolmServiceCategoryDS(); }},
        {"VolmInterface.get_volm_mobilities_category",
         [](Tbase_datas_modul &l) { return l.GetVolmMobilitiesCategoryDS(); }},
        {"ClientSupportInterface.get_email_role", [](Tbase_datas_modul &l) { return l.GetEmailRoleDS(); }},
        {"ClientSupportInterface.get_users_has_role",
         [](Tbase_datas_modul &l) { return l.GetUsersHasRoleDS(QStringLiteral("customer_view")); }},
        {"ClientSupportInterface.get_invbook",
         [](Tbase_datas_modul &l) { return l.GetInvbookDS(1, QString(), 1, 1); }},
        {"ClientSupportInterface.get_bank",
         [](Tbase_datas_modul &l) { return l.GetBankDS(QString(), QString(), QString(), QString()); }},
        {"ClientSupportInterface.get_replacement",
         [](Tbase_datas_modul &l) { return l.GetReplacementDS(QString()); }},
        {"ClientSupportInterface.get_artgroup",
         [](Tbase_datas_modul &l) { return l.GetArtgroupDS(1, QString(), QString(), false); }},
        {"ClientSupportInterface.get_custype",
         [](Tbase_datas_modul &l) { return l.GetCustypeDS(QString(), QString()); }},
        {"ClientSupportInterface.get_inv_type", [](Tbase_datas_modul &l) { return l.GetInvTypeDS(1); }},
        {"ClientSupportInterface.get_user", [](Tbase_datas_modul &l) { return l.GetUserDS(2); }},
        {"ClientSupportInterface.get_wkf_footers",
         [](Tbase_datas_modul &l) { return l.GetWkfFootersDS(QString()); }},
        {"ClientSupportInterface.get_footers", [](Tbase_datas_modul &l) { return l.GetFootersDS(3); }},
        {"ClientSupportInterface.get_workers",
         [](Tbase_datas_modul &l) { return l.GetWorkersDS(QString(), 1, 1, QString(), false); }},
        {"ClientSupportInterface.get_workers_by_code",
         [](Tbase_datas_modul &l) { return l.GetWorkersByCodeDS(190, QString(), 1); }},
        {"ClientSupportInterface.get_user_statcode",
         [](Tbase_datas_modul &l) { return l.GetUserStatcodeDS(1); }},
        {"ClientSupportInterface.get_movetypes",
         [](Tbase_datas_modul &l) { return l.GetMovetypesDS(QString(), 1); }},
        {"ClientSupportInterface.get_work_status",
         [](Tbase_datas_modul &l) { return l.GetWorkStatusDS(QString(), QString(), QString(), QString()); }},
        {"ClientSupportInterface.get_workitem_type",
         [](Tbase_datas_modul &l) { return l.GetWorkitemTypeDS(QString(), 1); }},
        {"ClientSupportInterface.get_stock",
         [](Tbase_datas_modul &l) { return l.GetStockDS(QString(), QString(), QString(), QString()); }},
        {"ClientSupportInterface.get_stock",
         [](Tbase_datas_modul &l) { return l.GetSiteStockDS(QString(), QString(), 1, QString()); }},
        {"ClientSupportInterface.get_move_temp_type",
         [](Tbase_datas_modul &l) { return l.GetMoveTempTypeDS(QString()); }},
        {"ClientSupportInterface.get_buyer_order_type",
         [](Tbase_datas_modul &l) { return l.GetBuyerOrderTypeDS(1, QString(), QString(), false); }},
        {"ClientSupportInterface.get_order_type",
         [](Tbase_datas_modul &l) { return l.GetOrderTypeDS(QString(), QString()); }},
        {"ClientSupportInterface.get_custype_workers",
         [](Tbase_datas_modul &l) { return l.GetCustypeWorkersDS(1, 1, 1); }},
        {"ClientSupportInterface.get_job_type",
         [](Tbase_datas_modul &l) { return l.GetJobTypeDS(1, false); }},
        {"ClientSupportInterface.get_wschedule_type",
         [](Tbase_datas_modul &l) { return l.GetWscheduleTypeDS(QString()); }},
        {"ClientSupportInterface.get_printers",
         [](Tbase_datas_modul &l) { return l.GetPrintersDS(QString(), QString()); }},
        {"ClientSupportInterface.get_orign", [](Tbase_datas_modul &l) { return l.GetOrignDS(QString()); }},
        {"ClientSupportInterface.get_export_type", [](Tbase_datas_modul &l) { return l.GetExportTypeDS(1); }},
        {"ClientSupportInterface.get_guar_programcode",
         [](Tbase_datas_modul &l) { return l.GetGuarProgramcodeDS(QString(), QString(), false); }},
        {"ClientSupportInterface.get_accessories",
         [](Tbase_datas_modul &l) { return l.GetAccessoriesDS(QString()); }},
        {"ClientSupportInterface.get_order_state",
         [](Tbase_datas_modul &l) { return l.GetOrderStateDS(QString(), QString()); }},
        {"ClientSupportInterface.get_rezsi_data",
         [](Tbase_datas_modul &l) { return l.GetRezsiDataDS(QString()); }},
        {"ClientSupportInterface.get_ows_pseudo_codes",
         [](Tbase_datas_modul &l) { return l.GetOwsPseudoCodesDS(1, false); }},
        {"ClientSupportInterface.get_copy_text",
         [](Tbase_datas_modul &l) { return l.GetCopyTextDS(QStringLiteral("BB")); }},
        {"ClientSupportInterface.get_params_name",
         [](Tbase_datas_modul &l) { return l.GetParamsNameDS(QStringLiteral("TAXCODE")); }},
        {"ClientSupportInterface.get_service_maxdiscounts",
         [](Tbase_datas_modul &l) { return l.GetServiceMaxdiscountsDS(2); }},
        {"ClientSupportInterface.get_default_ssc", [](Tbase_datas_modul &l) { return l.GetDefaultSscDS(1); }},
        {"ClientSupportInterface.get_file_format",
         [](Tbase_datas_modul &l) { return l.GetFileFormatDS(QString(), QString(), false); }},
        {"ClientSupportInterface.get_checklist_denial_reasons",
         [](Tbase_datas_modul &l) { return l.GetChecklistDenialReasonsDS(1, 1); }},
        {"ClientSupportInterface.get_deferred_reasons",
         [](Tbase_datas_modul &l) { return l.GetDeferredReasonsDS(QString(), false); }},
        {"ClientSupportInterface.get_part_suppliers",
         [](Tbase_datas_modul
                &l) { return l.GetPartSuppliersDS(1, QString(), QString(), QString(), false); }},
        {"ClientSupportInterface.get_file_linetypes",
         [](Tbase_datas_modul &l) { return l.GetFileLinetypesDS(QString()); }},
        {"ClientSupportInterface.get_interface_type",
         [](Tbase_datas_modul &l) { return l.GetInterfaceTypeDS(1, false); }},
        {"ClientSupportInterface.get_user_by_code",
         [](Tbase_datas_modul &l) { return l.GetUserByCodeDS(1, false); }},
        {"ClientSupportInterface.get_prefix",
         [](Tbase_datas_modul &l) { return l.GetPrefixDS(1, 1, 1, 1, false); }},
        {"ClientSupportInterface.get_credit_note_link",
         [](Tbase_datas_modul &l) { return l.GetCreditNoteLinkDS(QString(), false); }},
        {"ClientSupportInterface.get_interface_dealer_code",
         [](Tbase_datas_modul &l) { return l.GetInterfaceDealerCodeDS(QString(), QString()); }},
        {"ClientSupportInterface.get_sm_functioncodes",
         [](Tbase_datas_modul &l) { return l.GetSmFunctioncodesDS(QString()); }},
        {"ClientSupportInterface.get_work_order_product_line",
         [](Tbase_datas_modul &l) { return l.GetWorkOrderProductLineDS(QString(), QString(), false); }},
        {"ClientSupportInterface.get_copytext", [](Tbase_datas_modul &l) { return l.GetCopytextByIdDS(1); }},
        {"ClientSupportInterface.get_cash",
         [](Tbase_datas_modul &l) { return l.GetCashDS(false, QString(), QString(), QString()); }},
        {"ClientSupportInterface.get_labour_category",
         [](Tbase_datas_modul &l) { return l.GetLabourCategoryDS(1, QString(), 1, false); }},
        {"ClientSupportInterface.get_foremen",
         [](Tbase_datas_modul &l) { return l.GetForemenDS(QString(), 1); }},
        {"ClientSupportInterface.get_car_type", [](Tbase_datas_modul &l) { return l.GetCarTypeDS(); }},
        {"ClientSupportInterface.get_checklist_masterdata",
         [](Tbase_datas_modul &l) { return l.GetChecklistMasterdataDS(); }},
        {"ClientSupportInterface.get_ptype_type",
         [](Tbase_datas_modul &l) { return l.GetPtypeTypeDS(false); }},
        {"ClientSupportInterface.get_versioned_data_value",
         [](Tbase_datas_modul &l) { return l.GetVersionedDataValueDS(1, QString(), 1); }},
        {"ClientSupportInterface.get_inv_memo", [](Tbase_datas_modul &l) { return l.GetInvMemoDS(1); }},
    };
    for (const auto &g : getters) {
        // Passing true empties the log as it is read. This drops the traffic of start() and of the
        // previous row, which would otherwise be counted against this getter.
        server.requests(true);
        TDataSource *source = g.get(*lists);
        // An assertion, because the next line dereferences the source: a null one ends the whole
        // test. The later checks are expectations, so one failing getter does not hide the results
        // of the rows after it.
        ASSERT_NE(source, nullptr) << g.method;
        // The arguments in the table have to match data on the reference server. If the rows
        // behind, say, user 2 or footer 3 are removed from it, this check fails although the
        // getter is unchanged.
        EXPECT_GT(source->DataSet()->RecordCount(), 0) << g.method;
        const auto sent = server.requests(true);
        QStringList methods;
        for (const auto &r : sent)
            methods << r.method;
        // Comparing the whole list, not searching it, also catches surplus traffic: a getter that
        // sent its method twice would give two entries and fail, as would one that asked a helper
        // method first.
        EXPECT_EQ(methods, QStringList{QString::fromLatin1(g.method)}) << g.method;
        // Asked again: the same source, nothing sent.
        EXPECT_EQ(g.get(*lists), source) << g.method;
        // The log was emptied when the first call's requests were taken, so what is found here can
        // come from the repeated call alone.
        EXPECT_TRUE(server.requests(true).isEmpty()) << g.method;
    }
}

// Here the contents matter, not just the presence of rows: lists the server computes from its
// clock, from the users' rights and from a prefix given in two forms.
TEST_F(GlobalDataTest, ListsMadeByTheServerFollowItsDataAndClock)
{
    start();
    // The server's clock stands at 1 March 2024.
    TDataSet *months = lists->GetLast12MonthDS()->DataSet();
    // The twelve months include the current one, newest first: from 2024.03 back to 2023.04. An
    // assertion, since the checks below read the first and the last row.
    ASSERT_EQ(months->RecordCount(), 12);
    months->First();
    EXPECT_EQ(months->FieldByName(QStringLiteral("code"))->AsString(), QStringLiteral("2024.03"));
    EXPECT_EQ(months->FieldByName(QStringLiteral("description"))->AsString(), QStringLiteral("2024. március"));
    months->Last();
    // The id is the year times 100 plus the month, so the oldest row, April 2023, has 2023 * 100 +
    // 4 = 202304.
    EXPECT_EQ(months->FieldByName(QStringLiteral("id"))->AsInteger(), 202304);

    // Only the users holding the right: Nagy Béla's group gives it to him.
    TDataSet *holders = lists->GetUsersHasRoleDS(QStringLiteral("customer_view"))->DataSet();
    QStringList names;
    // The walk starts with First() so that it does not depend on where the cursor of the kept data
    // set stands.
    for (holders->First(); !holders->Eof(); holders->Next())
        names << holders->FieldByName(QStringLiteral("displayname"))->AsString();
    EXPECT_TRUE(names.contains(QStringLiteral("Nagy Béla"))) << names.join(u',').toStdString();
    // A right nobody holds gives an empty list, not a null source. It also shows that the argument
    // is part of what a kept list is found by: the customer_view list loaded above is not handed
    // out for another right.
    EXPECT_EQ(lists->GetUsersHasRoleDS(QStringLiteral("no_such_right"))->DataSet()->RecordCount(), 0);

    // The copy texts of a prefix, by its text or its id, the deleted one left out.
    for (const QString &prefix : {QStringLiteral("BB"), QStringLiteral("8")}) {
        // Both forms travel as strings. "BB" and "8" must lead to the same single row, so the
        // checks below are shared by the two passes.
        TDataSet *copies = lists->GetCopyTextDS(prefix)->DataSet();
        ASSERT_EQ(copies->RecordCount(), 1) << prefix.toStdString();
        // The copies of a prefix are spread over numbered columns of one row, and this field tells
        // how many are in use. With 3, the columns ending in 1 to 3 are filled and COPYTEXT4
        // exists but is empty, as checked below.
        EXPECT_EQ(copies->FieldByName(QStringLiteral("SUM_COPYTEXT"))->AsInteger(), 3);
        EXPECT_EQ(copies->FieldByName(QStringLiteral("COPYTEXT1"))->AsString(), QStringLiteral("Eredeti példány"));
        EXPECT_EQ(copies->FieldByName(QStringLiteral("PRICE_NOT_VISIBLE3"))->AsString(), QStringLiteral("Y"));
        EXPECT_TRUE(copies->FieldByName(QStringLiteral("COPYTEXT4"))->AsString().isEmpty());
    }
    EXPECT_EQ(lists->GetCopytextByIdDS(5)->DataSet()->FieldByName(QStringLiteral("code"))->AsString(),
              QStringLiteral("VEVO"));
}

// A file of the given content uploaded into a folder of the server's file store.
void uploadFile(TZRpcClientDBSession *session, const QString &folder, const QString &name, const QByteArray &data)
{
    // WriteToServer takes the path of a local file, so the bytes go to disk first. The directory
    // is deleted when this function returns, which means the upload has to be finished by then.
    QTemporaryDir dir;
    // Assertions that stop a function need it to return void. A failure here leaves this helper
    // but not the calling test, which runs on and fails later at the file it expected.
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
    // Closing flushes the buffered bytes. Without it the upload, which opens the file by its name,
    // could read a short or empty file.
    file.close();
    session->GetCopy()->WriteToServer(file.fileName(), folder, name);
}

// Encodes a one-coloured picture in memory and returns the file's bytes. BMP keeps the colour
// exactly while JPG may shift it, so callers should compare pixels for BMP and just the size for
// JPG.
QByteArray bitmapOf(int width, int height, QRgb colour, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined pixels until it is filled.
    image.fill(colour);
    QByteArray out;
    // The buffer writes straight into the byte array it is given, so the array holds the encoded
    // picture once save() returns.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return out;
}

// Counts the checks for a file's existence and ignores other traffic, such as the reading of the
// file itself. The tests use the number to tell a picture looked up in the store from one already
// kept.
int existsCalls(const QList<qiro::test::ReferenceServer::Request> &requests)
{
    return int(std::count_if(requests.begin(), requests.end(),
                             [](const auto &r) { return r.method == QLatin1String("files.exists"); }));
}

// Covers both stores of named print material. For pictures and for rich texts alike it checks the
// way from the server's files, the way from data handed over by the caller, and that a second
// request returns the same pointer.
TEST_F(GlobalDataTest, PicturesAndRichTextsAreKeptOnceFound)
{
    start();
    TZRpcClientDBSession *session = clients.back().session.get();
    // Width and height differ, and so do the sizes and colours of the two pictures, so a mix-up of
    // names or of dimensions cannot pass unnoticed.
    uploadFile(session, QStringLiteral("bmp/"), QStringLiteral("logo.bmp"), bitmapOf(7, 5, qRgb(200, 0, 0), "BMP"));
    uploadFile(session, QStringLiteral("bmp/"), QStringLiteral("stamp.jpg"), bitmapOf(4, 9, qRgb(0, 0, 200), "JPG"));
    uploadFile(session, QStringLiteral("rtf/"), QStringLiteral("garancia.rtf"), QByteArray("{\\rtf1 garancia}"));
    // Drops what start() and the uploads sent, so that the counts below start from zero.
    server.requests(true);

    // An empty name gives null without asking the store; the count taken further down would be 3
    // if it did.
    EXPECT_EQ(lists->GetPictureBuffer(QString()), nullptr);
    const QImage *logo = lists->GetPictureBuffer(QStringLiteral("logo.bmp"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->size(), QSize(7, 5));
    EXPECT_EQ(logo->pixel(3, 2), qRgb(200, 0, 0));
    // The same pointer, not an equal picture: print layouts can hold on to it while others ask for
    // the same name.
    EXPECT_EQ(lists->GetPictureBuffer(QStringLiteral("logo.bmp")), logo);
    const QImage *stamp = lists->GetPictureBuffer(QStringLiteral("stamp.jpg"));
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->size(), QSize(4, 9));
    // Traced: the empty name asks 0 times, logo.bmp once, logo.bmp again 0 times and stamp.jpg
    // once, which makes 2.
    EXPECT_EQ(existsCalls(server.requests(true)), 2); // the kept picture asks nothing
    // A name the store lacks asks the store every time.
    EXPECT_EQ(lists->GetPictureBuffer(QStringLiteral("missing.bmp")), nullptr);
    EXPECT_EQ(lists->GetPictureBuffer(QStringLiteral("missing.bmp")), nullptr);
    EXPECT_EQ(existsCalls(server.requests(true)), 2);

    // Registered from data the caller holds; a name already kept keeps its picture.
    const QByteArray blue = bitmapOf(2, 2, qRgb(0, 0, 255), "BMP").toBase64();
    // The picture is handed over as the base64 text of a whole image file. Since logo.bmp is
    // already kept, the 2 by 2 blue one is ignored and the size stays 7 by 5.
    lists->PutPictureBuffer(QStringLiteral("logo.bmp"), QString::fromLatin1(blue));
    EXPECT_EQ(lists->GetPictureBuffer(QStringLiteral("logo.bmp"))->size(), QSize(7, 5));
    // The store's file of this name is no picture at all. A blue pixel below can therefore come
    // from the registered data alone, which shows that the store's content is not used for a name
    // registered first.
    uploadFile(session, QStringLiteral("bmp/"), QStringLiteral("blue.bmp"), QByteArray("not read"));
    lists->PutPictureBuffer(QStringLiteral("blue.bmp"), QString::fromLatin1(blue));
    ASSERT_NE(lists->GetPictureBuffer(QStringLiteral("blue.bmp")), nullptr);
    EXPECT_EQ(lists->GetPictureBuffer(QStringLiteral("blue.bmp"))->pixel(0, 0), qRgb(0, 0, 255));

    // The stored rich text with its size from the table; a given text with its own size.
    int width = 0;
    int height = 0;
    // Width and height are filled in by the call. The uploaded text says nothing about its size,
    // so the 700 by 60 expected below has to come from the server's table.
    const QByteArray *text = lists->GetRichTextBuffer(QStringLiteral("garancia.rtf"), width, height);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, QByteArray("{\\rtf1 garancia}"));
    EXPECT_EQ(width, 700);
    EXPECT_EQ(height, 60);
    // Reset so that the next call must fill them again. Otherwise the values left from the first
    // call would hide a kept text that comes back without its size.
    width = height = 0;
    EXPECT_EQ(lists->GetRichTextBuffer(QStringLiteral("garancia.rtf"), width, height), text);
    EXPECT_EQ(width, 700);
    // The stored file differs from the text registered next, so the content returned tells which
    // of the two was used.
    uploadFile(session, QStringLiteral("rtf/"), QStringLiteral("lablec.rtf"), QByteArray("{\\rtf1 file}"));
    lists->PutRichTextBuffer(QStringLiteral("lablec.rtf"), QStringLiteral("{\\rtf1 given}"), 300, 20);
    width = height = 0;
    const QByteArray *given = lists->GetRichTextBuffer(QStringLiteral("lablec.rtf"), width, height);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(*given, QByteArray("{\\rtf1 given}"));
    EXPECT_EQ(QSize(width, height), QSize(300, 20));
    // An unknown name gives null here too, as with the pictures, so callers have to check the
    // pointer before they use it.
    EXPECT_EQ(lists->GetRichTextBuffer(QStringLiteral("nincs.rtf"), width, height), nullptr);
}

// Runs the editor three times on the same text: confirmed, cancelled, and with a reply that
// carries an error. The order matters, as the last case overwrites the stored text.
TEST_F(GlobalDataTest, AServerTextIsEditedAndWrittenBack)
{
    // The exchange service's texts are kept by the system parameters' editors.
    const auto granted = grantKissaForTheCase(QStringLiteral("system_params"));
    // Called after the right has been granted, so whatever it loads already sees the right.
    Tdata_mod &dm = start();
    const QString name = QStringLiteral("invoice_notification_in_email_firm_subject");
    // Confirmed: the edited text goes back with the country code.
    qiro::test::ModalAnswerer ok([](QWidget *modal) {
        // This runs while EditServerText is waiting in its modal dialog, which is why the answerer
        // has to be set up before that call. An assertion failing in here leaves the lambda, not
        // the test.
        auto *editor = qobject_cast<TfrmTextEditor *>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->mData->toPlainText(), QStringLiteral("Számla értesítő - {invoice_number}"));
        // Selecting all makes the typed text replace the loaded one; otherwise it would be
        // inserted into it and the expected parameter would not match.
        editor->mData->selectAll();
        qiro::test::typeText(editor->mData, QStringLiteral("Uj targy"));
        QTest::mouseClick(editor->btnOk, Qt::LeftButton);
    });
    // The caller passes bare method names; the Qexchange prefix seen in the log below is added on
    // the way.
    dm.EditServerText(QStringLiteral("get_") + name, QStringLiteral("set_") + name);
    // Without this check a dialog that never opened would go unnoticed, because the checks inside
    // the lambda would simply not run.
    EXPECT_TRUE(ok.answered());
    const auto sent = server.requests(true);
    const int write = qiro::test::indexOf(sent, QStringLiteral("Qexchange.set_") + name);
    // indexOf gives a negative number when the method was not called, so this has to hold before
    // the entry is read.
    ASSERT_GE(write, 0);
    // The text comes first and the country code second. The caller passes no country to
    // EditServerText, so HU is supplied by the routine or what it works with.
    EXPECT_EQ(sent.at(write).params, (QJsonArray{QStringLiteral("Uj targy"), QStringLiteral("HU")}));
    // Checked in the table as well as in the request, so the test also covers that the server
    // stored the text under the right name and country.
    EXPECT_EQ(serverRow(QStringLiteral("select text from exchange_text where name = '%1' and country_code = 'HU'")
                            .arg(name))
                  .at(0)
                  .toString(),
              QStringLiteral("Uj targy"));
    // A successful edit shows no message. The error case below also relies on this list still
    // being empty when it expects exactly one entry.
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // Cancelled: nothing is written.
    qiro::test::ModalAnswerer cancel([](QWidget *modal) {
        auto *editor = qobject_cast<TfrmTextEditor *>(modal);
        ASSERT_NE(editor, nullptr);
        QTest::mouseClick(editor->btnCancel, Qt::LeftButton);
    });
    dm.EditServerText(QStringLiteral("get_") + name, QStringLiteral("set_") + name);
    EXPECT_TRUE(cancel.answered());
    // The reading request is still sent when the user cancels; what must be missing is the write.
    EXPECT_LT(qiro::test::indexOf(server.requests(true), QStringLiteral("Qexchange.set_") + name), 0);

    // A reply that reports an error is shown and not edited.
    serverSql(QStringLiteral("update exchange_text set text = 'error: template is locked' where name = '%1'").arg(name));
    server.requests(true);
    dm.EditServerText(QStringLiteral("get_") + name, QStringLiteral("set_") + name);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts.first(), QStringLiteral("error: template is locked"));
    // The one request is the read. A second one would mean that the error text had been sent back
    // to the server as if it were a template.
    EXPECT_EQ(server.requests(true).size(), 1);
}

// Follows an export through its stages: refusals over the folder, the export of a list, and the
// plain copy of a file already on the server. The last stage builds on the server file left by the
// second.
TEST_F(GlobalDataTest, AListIsExportedThroughAServerFile)
{
    Tdata_mod &dm = start();
    TZRpcClientDBSession *session = clients.back().session.get();
    QTemporaryDir target;
    ASSERT_TRUE(target.isValid());
    // The query gets its session and text here but is not opened; the export runs it.
    TZRpcClientDBQuery banks;
    banks.SetSession(session);
    // Sorted by code, so the order of the exported lines is fixed: K&H before OTP.
    banks.SetSql({QStringLiteral("select bank_id, code, name from bank where deleted is null order by code")});
    TZcxGridDBTableView view;
    // Captions are read as UTF-8 because they hold accented letters; the field names are plain
    // ASCII.
    const auto column = [&view](const char *field, const char *caption, bool visible) {
        TZcxGridDBColumn *c = view.CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(QString::fromUtf8(caption));
        c->SetVisible(visible);
    };
    // The columns are created in another order than the query selects them, and one is hidden. The
    // result then shows that the view decides: name before code, and no bank_id.
    column("name", "Bank neve", true);
    column("bank_id", "Azonosító", false);
    column("code", "Kód", true);
    // The keys are the field names in upper case and the values are the captions, in the order of
    // the view. The hidden column is left out altogether.
    EXPECT_EQ(Tdata_mod::GridColumnsToJson(&view), QStringLiteral("{\"NAME\":\"Bank neve\",\"CODE\":\"Kód\"}"));
    // The directory parts must not reach the server: "../../bankok.csv" has to arrive as
    // "bankok.csv", as the parameter check below shows.
    QLineEdit fileName(QStringLiteral("../../bankok.csv"));
    QLineEdit folder;
    // The ampersand marks the label's shortcut key. The message quotes the label's text and has to
    // drop the mark.
    QLabel folderLabel(QStringLiteral("&Mappa"));

    // The folder is asked for first, then it must exist.
    dm.ExportListToServerFile(&banks, &fileName, &folder, &view, &folderLabel);
    folder.setText(target.filePath(QStringLiteral("nincs")));
    dm.ExportListToServerFile(&banks, &fileName, &folder, &view, &folderLabel);
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.at(0).contains(QLatin1String("Mappa"))) << dialogs.texts.at(0).toStdString();
    EXPECT_FALSE(dialogs.texts.at(0).contains(u'&'));
    EXPECT_TRUE(dialogs.texts.at(1).contains(target.filePath(QStringLiteral("nincs"))));
    // Both refusals come before the query is run, so a wrong folder costs no work on the server.
    // Reading the log also empties it for the export below.
    EXPECT_LT(qiro::test::indexOf(server.requests(true), QStringLiteral("db.execute_query")), 0);

    // The list writes itself into the server file (the name's file part only), which
    // lands in the chosen folder.
    dialogs.texts.clear();
    folder.setText(target.path());
    dm.ExportListToServerFile(&banks, &fileName, &folder, &view, &folderLabel);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("file exported")});
    const auto sent = server.requests(true);
    const int query = qiro::test::indexOf(sent, QStringLiteral("db.execute_query"));
    ASSERT_GE(query, 0);
    // The second parameter of the request is the array of the query's own parameters. The compact
    // form has no spaces after the colons, which the text searches below depend on.
    const QByteArray params = QJsonDocument(sent.at(query).params.at(1).toArray()).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(params.contains(R"("name":"EXPORT_FILENAME")")) << params.constData();
    EXPECT_TRUE(params.contains(R"("value":"bankok.csv")")) << params.constData();
    QFile exported(target.filePath(QStringLiteral("bankok.csv")));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // The file is UTF-8 text with semicolons between the fields and CRLF after each line, the last
    // included. The first line holds the captions, not the field names.
    EXPECT_EQ(QString::fromUtf8(exported.readAll()),
              QStringLiteral("Bank neve;Kód\r\nK&H Bank Zrt.;K&H\r\nOTP Bank Nyrt.;OTP\r\n"));
    EXPECT_EQ(banks.RecordCount(), 2); // the list itself is open for the window

    // Without a list only an existing server file is copied.
    dialogs.texts.clear();
    // The local copy is removed so that its return can be credited to the next call, which fetches
    // the server file the earlier export left behind.
    QFile::remove(exported.fileName());
    // With a null query there is no list to write, yet the view and the label are still passed.
    dm.ExportListToServerFile(nullptr, &fileName, &folder, &view, &folderLabel);
    EXPECT_TRUE(QFile::exists(exported.fileName()));
    fileName.setText(QStringLiteral("masik.csv"));
    dm.ExportListToServerFile(nullptr, &fileName, &folder, &view, &folderLabel);
    // One message for the copied file and one for the missing file, whose server path the message
    // names.
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.at(1).contains(QLatin1String("expimp/output/masik.csv")));
    // A failed copy must not leave an empty or partial file in the user's folder.
    EXPECT_FALSE(QFile::exists(target.filePath(QStringLiteral("masik.csv"))));
}

// The header lines come from three places: the own site without a lookup, the row chosen in a
// lookup, and a fixed text when the lookup has no value. The address memo is filled by site id,
// independently of the lookup.
TEST_F(GlobalDataTest, SiteHeadersFromALookupAndAddressMemos)
{
    Tdata_mod &dm = start();
    TZMemTable table;
    // The fields have to be defined before the table is opened, and AppendRecord takes its values
    // in this order, with SITE_ID last.
    for (const char *field : {"site_name", "cyty", "postcode", "address"})
        table.FieldDefs().Add(QString::fromLatin1(field), ftString, 40);
    table.FieldDefs().Add(QStringLiteral("SITE_ID"), ftInteger);
    table.Open();
    table.AppendRecord({QStringLiteral("Budapesti telephely"), QStringLiteral("Budapest"), QStringLiteral("1117"),
                        QStringLiteral("Október 23. u. 8."), 1});
    table.AppendRecord({QStringLiteral("Győri telephely"), QStringLiteral("Győr"), QStringLiteral("9021"),
                        QStringLiteral("Baross út 2."), 2});
    // Declared after the table and before the combo box. Locals are destroyed in reverse, so each
    // object goes before the one it points to.
    TDataSource source;
    source.SetDataSet(&table);
    TZDBLookupComboBox combo;
    combo.SetListSource(&source);
    combo.SetKeyField(QStringLiteral("SITE_ID"));
    combo.SetListField(QStringLiteral("site_name"));
    QStringList own;
    dm.FillReportSiteHeader(own); // no lookup: the own site
    // Asserted before last() is called, which needs a non-empty list. The last line is then used
    // as the expected value below, so the test does not depend on the server's actual name.
    ASSERT_EQ(own.size(), 3);
    const QString serverName = own.last();

    // Key 2 gives three lines: the site's name, then city, postcode and address joined by single
    // spaces, then the server name. A null key stands for all sites; there is no address to print,
    // so two lines remain.
    const struct
    {
        QVariant key;
        QStringList lines;
    } cases[] = {
        {2, {QStringLiteral("Győri telephely"), QStringLiteral("Győr 9021 Baross út 2."), serverName}},
        {QVariant(), {QStringLiteral("Összes telephely"), serverName}},
    };
    for (const auto &c : cases) {
        combo.SetKeyValue(c.key);
        // Starts with an old line to show that the list is replaced, not added to.
        QStringList lines{QStringLiteral("régi sor")};
        dm.FillReportSiteHeader(lines, &combo);
        EXPECT_EQ(lines, c.lines) << c.key.toString().toStdString();
    }
    QStringList billing{QStringLiteral("régi sor")};
    dm.FillReportBillingHeader(billing);
    EXPECT_EQ(billing, dm.ReportBillingHeaderLines());

    TZMemo memo;
    memo.setPlainText(QStringLiteral("régi szöveg"));
    // The memo's layout differs from the header line: postcode first, two spaces, the city, and
    // the address on a line of its own. The old text has to be gone.
    dm.LoadSiteAddressMemo(2, &memo);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("9021  Győr\nBaross út 2."));
}

// A switch is checked from both sides: the brand the module reports afterwards and whether the
// server was told. The names are compared without regard to case.
TEST_F(GlobalDataTest, TheBrandIsSwitchedByItsNameInAnyCase)
{
    Tdata_mod &dm = start();
    // Sets a known starting brand whatever start() chose. The request log is emptied afterwards so
    // that this call is not taken for a switch.
    dm.SetSessionBrand(1, true, 0); // FORD; the session's site 1 also sells KIA
    ASSERT_EQ(dm.CurrentBrandName(), QStringLiteral("FORD"));
    server.requests(true);
    // The cases build on each other and cannot be reordered: each starts from the brand the
    // previous one left. MAZDA expects 2 because "kia" has just switched to it; placed first, it
    // would leave 1.
    const struct
    {
        const char *name;
        int brandAfter;
        bool told;
    } cases[] = {
        {"ford", 1, false},  // the current one, in another case: nothing is sent
        {"", 1, false},      // nothing to switch to
        {"kia", 2, true},    // found in the site's brands
        {"MAZDA", 2, false}, // a brand of no site of the session: unchanged
    };
    for (const auto &c : cases) {
        dm.SwitchBrandByName(QString::fromLatin1(c.name));
        EXPECT_EQ(dm.CurrentBrandId(), c.brandAfter) << c.name;
        const auto sent = server.requests(true);
        const int told = qiro::test::indexOf(sent, QStringLiteral("ClientSupportInterface.set_session_brand"));
        // The server must hear of a real change and of nothing else. A needless call fails here
        // just like a missing one.
        EXPECT_EQ(told >= 0, c.told) << c.name;
        if (told >= 0) {
            // The server is told the id, not the name: for "kia" the parameters are the single
            // number 2.
            EXPECT_EQ(sent.at(told).params, QJsonArray{c.brandAfter}) << c.name;
        }
    }
    EXPECT_EQ(dm.CurrentBrandName(), QStringLiteral("KIA"));
}

// Checks that a forced reload refills the existing source in place. Controls keep a pointer to
// that source, so a new object would leave them showing the old rows.
TEST_F(GlobalDataTest, AReloadRefillsTheListBoundControlsShow)
{
    start();
    TDataSource *units = lists->GetArtUnitDS();
    TZDBLookupComboBox combo;
    combo.SetListSource(units);
    combo.SetKeyField(QStringLiteral("id"));
    combo.SetListField(QStringLiteral("description"));
    combo.SetKeyValue(1);
    EXPECT_EQ(combo.Text(), QStringLiteral("darab"));
    // Kept as a number to compare with, so the test does not depend on how many units the
    // reference data holds.
    const int before = units->DataSet()->RecordCount();
    // What the quantity units' register writes: a renamed unit and a new one.
    serverSql(QStringLiteral("update params_name set description = 'darab (db)' where table_id = 'ART_UNIT' "
                             "and lang_id = 1 and record_id = 1"));
    // A unit consists of two rows: its code here and its name in params_name, filed under table,
    // language and record id. The name is what the combo box lists, so both are needed.
    serverSql(QStringLiteral("insert into art_unit (unit_id, code) values (77001, 'M')"));
    serverSql(QStringLiteral("insert into params_name values ('ART_UNIT', 1, 77001, null, 'méter', null)"));
    EXPECT_EQ(lists->GetArtUnitDS(), units);
    EXPECT_EQ(units->DataSet()->RecordCount(), before); // cached: the server is not asked
    EXPECT_EQ(lists->GetArtUnitDS(true), units);
    // One more row, not two: the renamed unit keeps its record and just the new one adds to the
    // count.
    EXPECT_EQ(units->DataSet()->RecordCount(), before + 1);
    EXPECT_EQ(combo.Text(), QStringLiteral("darab (db)")); // the shown row follows the reload
    // This key came with the reload, so finding its text shows that the combo box looks it up in
    // the refilled list.
    combo.SetKeyValue(77001);
    EXPECT_EQ(combo.Text(), QStringLiteral("méter"));
}

} // namespace
