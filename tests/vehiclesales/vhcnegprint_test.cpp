// Report prints of a negotiation against the reference server with an in-memory word
// processor: printed from the report window, the document is filled from what the print
// kept of the negotiation (head, partner, salesman, first live vehicle, financing offer
// and trade-in, the live advertising sources as lines), and printed again from the list
// of printed documents it shows the data of its first print; a test drive's certificate
// and a transport damage's report print through the same window.

#include "../documents/dotfakes.h"
#include "../vehicles/vhcsalesfixture.h"

#include "controls/zcaptionctrls.h"
#include "controls/zdbgrid.h"
#include "documents/documentsmodule.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dottemplates.h"
#include "office/officemodule.h"
#include "office/ovchooser.h"
#include "office/ovproviders.h"
#include "rpc/memtable.h"
#include "vehiclesales/negotiation/vhcnegversions.h"
#include "vehiclesales/records/vhctestdrive.h"
#include "vehiclesales/records/vhctransportdamage.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using dottest::FakeWordProcessor;

class VhcNegotiationPrint : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        // The old value is read before it is overwritten, and the variable is set before the base
        // SetUp and the modules run, so temporary paths they take from it fall inside this case's
        // own directory.
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        VhcSalesSuite::SetUp();
        RegisterDocumentsModule();
        // The office module puts in the application-wide provider with its own kind; the
        // cases after this one find the kind they had.
        m_previousKind = GlobalProvider()->GetOfficeKind();
        // The previous kind has to be read before this call, because registering puts in another
        // provider with a kind of its own.
        RegisterOfficeModule();
        // The module's start kind, also when an earlier case had registered it already.
        GlobalProvider()->SetOfficeKind(ovWorkbookFile);
        // The opener captures this, so it must not stay installed after the fixture is gone;
        // TearDown puts the previous one back. Returning true reports the document as opened, and
        // each opened document adds one entry to shown.
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            shown << url.toLocalFile();
            return true;
        });
        // Only the address is handed over. The fixture keeps ownership, so the package has to be
        // withdrawn before writer is destroyed.
        SetDotOfficePackage(&writer);
        // Calls and saved variables outlive a test object. Without clearing them, a check could
        // pass on what an earlier case had printed.
        FakeWordProcessor::calls.clear();
        FakeWordProcessor::savedVariables.clear();
        // The variable names the fake template offers, here those of a negotiation. The test drive
        // and transport damage cases replace the whole list with their own before they print.
        FakeWordProcessor::templateVariables = {
            "VhcNegotiation_SerialNumber", "VhcNegotiation_SalesmanUsr", "VhcNegotiation_Memo", "CurrentUser",
            "Customer_Name",   "Customer_City",   "OwnCompanyName",  "Vehicle_Brand",   "Vehicle_Model",
            "Vehicle_VehicleType", "Financing_FinancingCustomer", "Financing_Duration", "Compensation_Brand",
            "Compensation_LicensePlateNumber", "Media_AdvertisingList", "Media_Advertising"};
    }
    // Takes down what SetUp put in place while the fixture's members still exist: the opener that
    // points to this object, then the document data module, then the pointer to writer. The base
    // class tears down before TMPDIR gets its old value back, so its own cleanup still sees the
    // case's directory.
    void TearDown() override
    {
        qiro::SetUrlOpener(m_previousOpener);
        FreeDotDM();
        SetDotOfficePackage(nullptr);
        GlobalProvider()->SetOfficeKind(m_previousKind);
        FakeWordProcessor::templateVariables.clear();
        VhcSalesSuite::TearDown();
        qputenv("TMPDIR", m_previousTmp);
    }
    // Gives a saved variable as one text. A list is joined by line feeds, so Internet and
    // Újsághirdetés become two lines. A name that was never saved gives an empty text, which is
    // why the isEmpty checks also catch a variable that was left out.
    static QString saved(const char *name)
    {
        const QVariant v = FakeWordProcessor::savedVariables.value(QLatin1String(name));
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(u'\n') : v.toString();
    }
    // Positions the list on the row whose column holds the value; false when none does.
    static bool locate(TZMemTable *rows, const char *column, const QString &value)
    {
        // The cursor stays on the first match, and that is what the callers need: they locate a
        // template and then print the row the list stands on. After a failed search the list is at
        // its end, so the result has to be asserted before going on.
        for (rows->First(); !rows->Eof(); rows->Next())
            if (rows->FieldByName(QLatin1String(column))->AsString() == value)
                return true;
        return false;
    }

    dottest::FakeWordPackage writer;
    // Local paths of the documents opened so far. It starts empty for each test, since the test
    // framework builds a new fixture object per case.
    QStringList shown;

private:
    // The directory is deleted together with the fixture object, which happens after TearDown has
    // run.
    QTemporaryDir m_tmp;
    QByteArray m_previousTmp;
    qiro::UrlOpener m_previousOpener;
    // The initial value is only a placeholder; SetUp overwrites it with the provider's kind before
    // TearDown uses it.
    TOVOfficeKind m_previousKind = ovMicrosoftOffice;
};

TEST_F(VhcNegotiationPrint, ADocumentIsFilledFromWhatItsPrintKeptAndPrintedAgainTheSame)
{
    serverSql(QStringLiteral(
        "insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, serial_number_revision, "
        "state_id, status_id, salesman_usr_id, cus_id, memo, media_advertising) values (18841, 'N18841', 1, "
        "'TN/2026/41', 'TN', 1, 1, 1, 2, 6, 'Kombit keres, céges finanszírozással', 'y')"));
    // The deleted Mondeo has the lower id and the live Kuga the higher one. A print that ignored
    // the deleted mark and took the first row would show Mondeo.
    serverSql(QStringLiteral(
        "insert into vhc_neg_vehicle (id, guid, negotiation_id, vhc_negotiation_id, vhc_neg_vehicle_type_id, brand, model, "
        "deleted) "
        "values (18841, 'V18841', 18841, 18841, 1, 'Ford', 'Mondeo', 'y'), (18842, 'V18842', 18841, 18841, 1, 'Ford', 'Kuga', "
        "null)"));
    // The financing company is stored as customer id 5; the document is expected to show that
    // customer's name, not the id.
    serverSql(QStringLiteral("insert into vhc_neg_financing (id, guid, vhc_negotiation_id, fin_customer_id, "
                             "fin_duration) values (18841, 'F18841', 18841, 5, 48)"));
    serverSql(QStringLiteral("insert into vhc_neg_compensation (id, guid, vhc_negotiation_id, brand, lic_plate_no) "
                             "values (18841, 'C18841', 18841, 'Opel', 'KLT-418')"));
    // Of the three links the middle one, source 3, is marked deleted, so the printed list must
    // hold sources 1 and 2 and nothing between them.
    serverSql(QStringLiteral("insert into media_advertising_link (id, vhc_negotiation_id, action_source_id, media_id, "
                             "deleted) values (18841, 18841, 1, 1, null), (18842, 18841, 3, 3, 'y'), "
                             "(18843, 18841, 2, 2, null)"));
    // The demo's template, for whichever office kind the program runs with.
    serverSql(QStringLiteral(
        "insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, sablon_id, "
        "file_name, aktiv) values (18841, 't_neg_osszesito', 1, 1, 1, 4, '18E0A1B2C3D4E5F60718293A4B5C6D01', "
        "'osszesito.ott', 'y'), (18842, 't_neg_osszesito', 1, 1, 2, 4, '18E0A1B2C3D4E5F60718293A4B5C6D01', "
        "'osszesito.ott', 'y')"));
    login();

    TfrmVhcNegotiationReport window(nullptr, 18841, QStringLiteral("N18841"), false);
    window.LoadReportLists();
    ASSERT_TRUE(locate(window.mdPrintableReport, "SABLON_CODE", QStringLiteral("t_neg_osszesito")));
    // Tab 0 holds the printable templates and tab 1 the documents already printed. The print
    // button works for both, so the tab has to be chosen before each click.
    window.pctrlReports->setCurrentIndex(0);
    window.btnPrintClick();
    // Stops here when no document was opened, and shows the dialog messages as the likely reason;
    // the checks below would have nothing to read.
    ASSERT_EQ(shown.size(), 1) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(FakeWordProcessor::calls.isEmpty());
    // The template is opened under its sablon_id with the .ott ending, not under the file_name
    // osszesito.ott stored in the same row.
    EXPECT_TRUE(FakeWordProcessor::calls.at(0).endsWith(QStringLiteral("18E0A1B2C3D4E5F60718293A4B5C6D01.ott")));
    EXPECT_EQ(saved("VhcNegotiation_SerialNumber"), QStringLiteral("TN/2026/41"));
    EXPECT_EQ(saved("VhcNegotiation_Memo"), QStringLiteral("Kombit keres, céges finanszírozással"));
    EXPECT_FALSE(saved("VhcNegotiation_SalesmanUsr").isEmpty());
    EXPECT_FALSE(saved("CurrentUser").isEmpty());
    EXPECT_EQ(saved("Customer_Name"), QStringLiteral("Nagy Bt."));
    EXPECT_FALSE(saved("OwnCompanyName").isEmpty());
    // The first live requested vehicle, financing offer and trade-in.
    EXPECT_EQ(saved("Vehicle_Brand"), QStringLiteral("Ford"));
    EXPECT_EQ(saved("Vehicle_Model"), QStringLiteral("Kuga"));
    EXPECT_EQ(saved("Financing_FinancingCustomer"), QStringLiteral("Tiszai Adóraktár Zrt."));
    EXPECT_EQ(saved("Compensation_LicensePlateNumber"), QStringLiteral("KLT-418"));
    // The live advertising sources, one line each in their order.
    EXPECT_EQ(saved("Media_AdvertisingList").split(QRegularExpression(QStringLiteral("[\r\n\v]+"))),
              (QStringList{"Internet", "Újsághirdetés"}));

    // The printed list shows the print; printed again it keeps the data of its first print.
    window.LoadReportLists();
    ASSERT_TRUE(locate(window.mdPrintedReport, "DOT_CODE", QStringLiteral("t_neg_osszesito")));
    // The source rows change between the two prints. A second print that read them afresh would
    // show 'Mégsem kér kombit' and Puma instead of the first memo and Kuga.
    serverSql(QStringLiteral("update vhc_negotiation set memo = 'Mégsem kér kombit' where id = 18841"));
    serverSql(QStringLiteral("update vhc_neg_vehicle set model = 'Puma' where id = 18842"));
    // The first print saved the very values expected below, so they must be cleared or the checks
    // would pass without a second print.
    FakeWordProcessor::calls.clear();
    FakeWordProcessor::savedVariables.clear();
    shown.clear();
    window.pctrlReports->setCurrentIndex(1);
    window.btnPrintClick();
    ASSERT_FALSE(FakeWordProcessor::calls.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(saved("VhcNegotiation_Memo"), QStringLiteral("Kombit keres, céges finanszírozással"));
    EXPECT_EQ(saved("Vehicle_Model"), QStringLiteral("Kuga"));
    // Printing again must not add to the history: the count is still the one row of the first
    // print.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_neg_print_hist where vhc_negotiation_id = 18841")),
              QStringLiteral("1"));
}

} // namespace

namespace {

// The same window serves a test drive: its certificate is filled from what the print kept
// of the drive and its driver, and the list of printed documents keeps a print whose
// template is gone.
// The window picks its own office package; a switch lists the templates of the other
// application.
TEST_F(VhcNegotiationPrint, TheWindowsPackageChooserListsTheTemplatesOfThePackageChosen)
{
    // The two templates are alike in type and state and differ in sablon_app, 1 against 2, which
    // is what the package choice has to tell apart.
    serverSql(QStringLiteral(
        "insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, sablon_type, sablon_id, "
        "file_name, aktiv) values (18851, 't_neg_ms18851', 1, 1, 1, 4, 'T-DOT-18851', 'a.dot', 'y'), "
        "(18852, 't_neg_oo18852', 1, 1, 2, 4, 'T-DOT-18852', 'b.ott', 'y')"));
    // Runs on every way out of the test, also when an ASSERT returns early, so the two templates
    // do not show up in later cases.
    const auto dots = qScopeGuard([] { serverSql(QStringLiteral("delete from dot where print_dot_id in (18851, 18852)")); });
    login();
    // Collects the codes containing 1885, so other templates in the database do not matter. If
    // both templates were listed at once the result would be two codes with a bar between them,
    // and neither comparison would hold.
    const auto ours = [](TfrmVhcNegotiationReport &w) {
        QStringList codes;
        for (w.mdPrintableReport->First(); !w.mdPrintableReport->Eof(); w.mdPrintableReport->Next())
            if (w.mdPrintableReport->FieldByName(QStringLiteral("SABLON_CODE"))->AsString().contains(u"1885"))
                codes << w.mdPrintableReport->FieldByName(QStringLiteral("SABLON_CODE"))->AsString();
        return codes.join(u'|');
    };
    TfrmVhcNegotiationReport window(nullptr, 18851, QStringLiteral("N18851"), false);
    window.LoadReportLists();
    auto *chooser = window.findChild<TZOVChooser *>(QStringLiteral("ZOVChooser1"));
    ASSERT_NE(chooser, nullptr);
    ASSERT_NE(chooser->Provider(), nullptr);
    // The lists are not loaded again by the test after a switch, so the window itself has to
    // follow the change of its provider.
    chooser->Provider()->SetOfficeKind(ovOpenOffice);
    const QString openOffice = ours(window);
    chooser->Provider()->SetOfficeKind(ovMicrosoftOffice);
    const QString microsoft = ours(window);
    EXPECT_EQ(openOffice, QStringLiteral("t_neg_oo18852"));
    EXPECT_EQ(microsoft, QStringLiteral("t_neg_ms18851"));
    // The application's own package stays as it was.
    EXPECT_EQ(GlobalProvider()->GetOfficeKind(), ovWorkbookFile);
}

TEST_F(VhcNegotiationPrint, ATestDrivesCertificateIsFilledFromItsPrintAndAPrintWithoutTemplateStaysListed)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19861, 'Próba Pál 19861')"));
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, modell) values (19861, "
                             "'TDPCAR-19861', 'WF0TDP00000019861', 1, 'Puma')"));
    // test_driver_id points to the customer inserted above, whose name is expected as
    // TestDriverName in the certificate.
    serverSql(QStringLiteral("insert into vhc_test_drive (test_drive_id, id, guid, bid_id, usr_id, test_driver_id, "
                             "test_drive_date, memo, demo_license_plate_number, car_guid, site_id) values (19861, "
                             "19861, 'TD19861', 0, 2, 19861, sysdate, 'Hétvégi kör', 'P-19861', 'TDPCAR-19861', 1)"));
    // An earlier print whose dot_guid matches neither template inserted below, so its row has to
    // be listed from the history alone.
    serverSql(QStringLiteral("insert into vhc_test_drive_print_hist (print_hist_id, vhc_test_drive_id, dot_guid, "
                             "dot_name, dot_code, print_date, print_usr_name) values (19862, 19861, 'NINCS-19862', "
                             "'Régi sablon', 'regi', sysdate - 30, 'Kiss Anna')"));
    // The demo's certificate, for whichever office kind the program runs with.
    serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                             "sablon_type, sablon_id, file_name, aktiv) values (19861, 'tdrv_certificate', 1, 1, 1, 5, "
                             "'19D0A1B2C3D4E5F60718293A4B5C6D01', 'tesztvezetes.ott', 'y'), (19862, 'tdrv_inaktiv', 1, "
                             "1, 1, 5, '19D0A1B2C3D4E5F60718293A4B5C6D01', 'inaktiv.ott', NULL)"));
    FakeWordProcessor::templateVariables = {"TestDriveDate", "DemoLicensePlateNumber", "Memo", "TestDriverName",
                                            "CurrentUser", "OwnCompanyName"};
    login();

    TfrmVhcTestDriveReport window(nullptr, 19861);
    window.LoadReportLists();
    EXPECT_FALSE(locate(window.mdPrintableReport, "SABLON_CODE", QStringLiteral("tdrv_inaktiv")));
    ASSERT_TRUE(locate(window.mdPrintedReport, "DOT_NAME", QStringLiteral("Régi sablon")));
    // With no template behind the print there is no file name to show, yet the row itself is still
    // listed under its kept DOT_NAME.
    EXPECT_TRUE(window.mdPrintedReport->FieldByName(QStringLiteral("FILE_NAME"))->AsString().isEmpty());
    ASSERT_TRUE(locate(window.mdPrintableReport, "SABLON_CODE", QStringLiteral("tdrv_certificate")));
    window.pctrlReports->setCurrentIndex(0);
    window.btnPrintClick();
    ASSERT_EQ(shown.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(saved("DemoLicensePlateNumber"), QStringLiteral("P-19861"));
    EXPECT_EQ(saved("Memo"), QStringLiteral("Hétvégi kör"));
    EXPECT_FALSE(saved("TestDriveDate").isEmpty());
    EXPECT_EQ(saved("TestDriverName"), QStringLiteral("Próba Pál 19861"));
    window.LoadReportLists();
    // The seeded old print and the one just made. The query below counts by dot_code and so finds
    // the new one alone.
    EXPECT_EQ(window.mdPrintedReport->RecordCount(), 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_test_drive_print_hist where vhc_test_drive_id = "
                                         "19861 and dot_code = 'tdrv_certificate'")),
              QStringLiteral("1"));
}

// A transport damage's report is filled from what its print kept of the damage and is
// listed among the damage's printed documents.
TEST_F(VhcNegotiationPrint, ATransportDamagesReportIsFilledFromItsPrintAndListed)
{
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, modell) values (19721, "
                             "'TDMCAR-19721', 'WF0TDM00000019721', 1, 'Puma')"));
    // This order ties the damage to its number: the damage's ncar_basic_data_id 19721 matches
    // basic_data_id here, and the report is expected to show TD-19721 as NcarOrderNumber.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, own_order_number, "
                             "new_used_flag, brand_id, site_id) values (19721, 19721, 'TDMCAR-19721', 'TD-19721', "
                             "'new', 1, 1)"));
    // The two transport places are stored as ids, 19501 and 19502, and are expected in the
    // document as company names.
    serverSql(QStringLiteral("insert into transportation_damage (id, ncar_basic_data_id, usr_id, description, "
                             "damage_price_value, transport_from, transport_to, registration_date) values (19721, "
                             "'19721', 2, 'Karcos lokharito 19721', 65000, 19501, 19502, sysdate)"));
    serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                             "sablon_type, sablon_id, file_name, aktiv) values (19721, 'tdam_report', 1, 1, 1, 7, "
                             "'19E0A1B2C3D4E5F60718293A4B5C6D07', 'szallitasi_kar.ott', 'y')"));
    FakeWordProcessor::templateVariables = {"Description", "DamagePriceValue", "TransportFrom", "TransportTo",
                                            "NcarOrderNumber", "CurrentUser"};
    login();
    TfrmTransportationDamageReport window(nullptr, 19721);
    window.LoadReportLists();
    // The damage starts without prints, so the single row found at the end can come only from the
    // print made here.
    EXPECT_EQ(window.mdPrintedReport->RecordCount(), 0);
    ASSERT_TRUE(locate(window.mdPrintableReport, "SABLON_CODE", QStringLiteral("tdam_report")));
    // The standard mark is a check box over Y/N; the templates are found by typing their name.
    const TZColumn *standard = window.tvPrintableReport->Columns(window.tvPrintableReport->ColumnCount() - 1);
    ASSERT_NE(standard, nullptr);
    const TField *standardValue = window.mdPrintableReport->FindField(QStringLiteral("STAND_R_IND"));
    // Joins field name, checked value and current value into one text, so a failure shows all
    // three. With an empty STAND_R the expected text is STAND_R_IND/Y/N, otherwise it ends in Y.
    // Both sides read the row found by locate(), and a missing field shows as a dash.
    EXPECT_EQ(standard->FieldName() + u'/' + standard->CheckedValue + u'/' +
                  (standardValue ? standardValue->AsString() : QStringLiteral("-")),
              QStringLiteral("STAND_R_IND/Y/") +
                  (window.mdPrintableReport->FieldByName(QStringLiteral("STAND_R"))->AsString().isEmpty() ? u'N' : u'Y'));
    EXPECT_EQ(window.tvPrintableReport->IncSearchField, QStringLiteral("DESCRIPTION"));
    window.pctrlReports->setCurrentIndex(0);
    window.btnPrintClick();
    ASSERT_EQ(shown.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(saved("Description"), QStringLiteral("Karcos lokharito 19721"));
    EXPECT_EQ(saved("NcarOrderNumber"), QStringLiteral("TD-19721"));
    EXPECT_EQ(saved("TransportFrom"), QStringLiteral("Balaton Autóház Kft."));
    EXPECT_EQ(saved("TransportTo"), QStringLiteral("Tisza Autócentrum Zrt."));
    window.LoadReportLists();
    EXPECT_EQ(window.mdPrintedReport->RecordCount(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from transportation_damage_print_hs where "
                                         "transportation_damage_id = 19721 and dot_code = 'tdam_report'")),
              QStringLiteral("1"));
}

} // namespace
