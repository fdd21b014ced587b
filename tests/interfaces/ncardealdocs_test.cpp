// Deal documents from templates: the field tables as a table of cases, the WLTP keys a
// print keeps, and the deal card's reports page against the reference server with an
// in-memory word processor: a contract made from its template with the deal, its
// accessories and parties, the discount items only where the installation uses them,
// a reprint from the print history showing the lines of its first print, an older
// entry whose deal values are read by their own call, the Ford deal's WLTP values kept
// with the print, and the prints that must not be recorded.

#include "../documents/dotfakes.h"
#include "../vehiclesales/ncardealsuite.h"
#include "framework/filehelpers.h"
#include "qtwait.h"
#include "scriptedpeer.h"
#include "widgets/widgettestsupport.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "documents/documentsmodule.h"
#include "documents/dot/dotadmin.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dottemplates.h"
#include "framework/amounts.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/core/fordwltprows.h"
#include "interfaces/ford/dealdocs/ncardealdocs.h"
#include "office/officemodule.h"
#include "office/ovproviders.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>

namespace {

using dottest::FakeWordProcessor;
using qiro::ford::NcarDotTables;
using qiro::ford::TNcarDotTables;

// Guards the field tables against an accidental change: a row added, dropped or given another kind
// shifts one of the counts, and a shift at either end changes the names checked there. When a
// field is added on purpose, the figures in the case table have to move with it.
TEST(NcarDotTables, RowsKindsAndOfferedRows)
{
    TNcarDotTables &t = NcarDotTables();
    struct Case
    {
        // Points into the shared table object, so the rows are examined where they are and not
        // copied.
        const TDotFields *fields;
        // offered counts the rows that are not aliases: the deal table has 145 rows and 135
        // offered ones, so 10 are aliases. The legacy tables offer 0, being aliases throughout.
        int rows, offered, dates, numbers, twoDecimals, inWords;
        const char *firstVariable, *lastVariable, *lastField;
    } cases[] = {
        {&t.deal, 145, 135, 37, 16, 7, 5, "OwnOrderNumber", "StoregeLocator", "TAROLASI_LOKATOR"},
        {&t.price, 56, 56, 0, 48, 3, 3, "ListPriceBaseNE", "PurchaseInvoiceNumber", "Purc_Invoice_Number"},
        {&t.series, 3, 2, 0, 0, 0, 0, "SeriesListName", "NcarSzeriakLista", "OPTIONS_NAME"},
        {&t.extras, 8, 6, 0, 2, 0, 0, "ExtrasListName", "NcarExtrakListaAr", "OPTIONS_NAME_WITH_PRICE_BR"},
        {&t.accessories, 7, 5, 0, 2, 0, 0, "AccessoriesListName", "NcarTartozekLista_Ar", "ACCESSORIES_NAME_WITH_PRICE_BR"},
        {&t.accessoriesIncluded, 5, 5, 0, 2, 0, 0, "AccessoriesListIncludedName", "AccessoriesListIncludedNameWithPriceBR",
         "ACCESSORIES_NAME_WITH_PRICE_BR"},
        {&t.accessoriesDetailed, 5, 5, 0, 2, 0, 0, "AccessoriesListDetailedName", "AccessoriesListDetailedNameWithPriceBR",
         "ACCESSORIES_NAME_WITH_PRICE_BR"},
        {&t.accessoriesExcluded, 5, 5, 0, 2, 0, 0, "AccessoriesListExcludedName", "AccessoriesListExcludedNameWithPriceBR",
         "ACCESSORIES_NAME_WITH_PRICE_BR"},
        {&t.discounts, 4, 4, 0, 3, 0, 0, "DiscountListDescription", "DiscountListDiscountValueBR", "DISCOUNT_VALUE_BR"},
        {&t.mercedesTechnical, 33, 33, 0, 0, 0, 0, "MB_GO_TD_Displacement", "MB_GO_TD_Co2NefzGas", "co2NefzGas"},
        {&t.legacySite, 8, 0, 0, 0, 0, 0, "NcarSCegnev", "NcarSCegNyitva", "opening_hours"},
        {&t.legacyVehicle, 21, 0, 0, 0, 0, 0, "NcarGyartmany", "NcarCarType", "vehicle_class"},
        {&t.legacyCustomer, 16, 0, 0, 0, 0, 0, "NcarVevoNev", "NcarCustomerPersonNumber", "person_number"},
        {&t.legacyFinancier, 9, 0, 0, 0, 0, 0, "NcarFinanszNev", "NcarFinanceperscode", "person_number"},
        {&t.legacyDeal, 47, 0, 7, 16, 3, 5, "NcarSalesType", "NcarBidPrice", "SellPriceFullBR"},
    };
    for (const Case &c : cases) {
        const TDotFields &f = *c.fields;
        // An ASSERT because first() and last() below need a table that is not empty.
        ASSERT_EQ(f.size(), c.rows) << c.firstVariable;
        int offered = 0, dates = 0, numbers = 0, twoDecimals = 0, inWords = 0;
        for (const DOT_REC &r : f) {
            offered += r.alias ? 0 : 1;
            // The kinds are told apart by number: 9 for dates, 6 for numbers, 7 for two decimals
            // and 16 for amounts in words. A row of another kind falls into none of these counts.
            dates += r.kind == 9;
            numbers += r.kind == 6;
            twoDecimals += r.kind == 7;
            inWords += r.kind == 16;
        }
        EXPECT_EQ(offered, c.offered) << c.firstVariable;
        EXPECT_EQ(dates, c.dates) << c.firstVariable;
        EXPECT_EQ(numbers, c.numbers) << c.firstVariable;
        EXPECT_EQ(twoDecimals, c.twoDecimals) << c.firstVariable;
        EXPECT_EQ(inWords, c.inWords) << c.firstVariable;
        EXPECT_EQ(f.first().variableName, QLatin1String(c.firstVariable));
        EXPECT_EQ(f.last().variableName, QLatin1String(c.lastVariable));
        EXPECT_EQ(f.last().fieldName, QLatin1String(c.lastField));
    }
    // The built tables: the standard fields under their group's prefix.
    const int built[] = {20, 104, 26, 26, 26, 102, 102, 102, 102, 102, 102};
    // Runs parallel to built and to the order of Built(): position 0 has 20 fields under
    // "OwnCompany", position 5 has 102 under "Customer". Reordering one of the three means
    // reordering all.
    const char *const prefixes[] = {"OwnCompany", "",        "CurrentUser",     "SalesmanUser",
                                    "AdministratorUser", "Customer", "CustomerContact", "Finance",
                                    "FinanceContact",    "Seller",   "SellerContact"};
    const QVector<TDotFields *> tables = t.Built();
    // The loop indexes both arrays with the table's position, so a longer list has to end the test
    // here.
    ASSERT_EQ(tables.size(), 11);
    for (int i = 0; i < tables.size(); ++i) {
        EXPECT_EQ(tables.at(i)->size(), built[i]) << prefixes[i];
        EXPECT_TRUE(tables.at(i)->first().variableName.startsWith(QLatin1String(prefixes[i]))) << prefixes[i];
    }
    // A renamed data column and an amount in words.
    const auto row = [](const TDotFields &f, const char *name) {
        // Linear search by variable name. An unknown name gives a default record, which makes the
        // following comparison fail instead of reading past the table.
        for (const DOT_REC &r : f)
            if (r.variableName == QLatin1String(name))
                return r;
        return DOT_REC{};
    };
    EXPECT_EQ(row(t.deal, "ExpectedArrivalDate").fieldName, QStringLiteral("NCAREXPECTEDARRIVALDATE"));
    EXPECT_EQ(row(t.deal, "ExpectedArrivalDate").kind, 9);
    // Two variables may share one data column: SellPriceFullBR prints the figure, the _LONGFORMAT
    // one the same value in words, told apart by kind 16.
    EXPECT_EQ(row(t.price, "SellPriceFullBR_LONGFORMAT").fieldName, QStringLiteral("SellPriceFullBR"));
    EXPECT_EQ(row(t.price, "SellPriceFullBR_LONGFORMAT").kind, 16);
    EXPECT_EQ(row(t.deal, "Brand").textId, 9622001);
    EXPECT_EQ(row(t.deal, "WheelDrive").fieldName, QStringLiteral("DRIVE"));

    // Every built row takes its group's caption.
    qiro::ford::ApplyNcarGroupCaptions();
    // Captions are checked at the first row of one table and the last row of another, as they have
    // to reach every row. The call changes the shared tables, so it comes after the other checks.
    EXPECT_EQ(t.financeContact.first().group, QStringLiteral("Finanszírozó kapcsolat"));
    EXPECT_EQ(t.site.last().group, QStringLiteral("Telephely"));
}

// The keys must match to the letter: a lower-case spelling or a trailing space gives no parameter,
// and neither does a key outside the list. The parameter is not the key with underscores either,
// since EXTRAURBAN turns into EXTRA_URBAN and EXTRAHIGH into EXTRA_HIGH.
TEST(NcarDotTables, WltpKeysAreKeptExactly)
{
    const struct
    {
        const char *key, *parameter;
    } cases[] = {{"NEDC CO2 COMBINED", "pNEDC_CO2_COMBINED"},   {"NEDC CO2 EXTRAURBAN", "pNEDC_CO2_EXTRA_URBAN"},
                 {"WLTP FE OVERALL", "pWLTP_FE_OVERALL"},       {"WLTP FE EXTRAHIGH", "pWLTP_FE_EXTRA_HIGH"},
                 {"WLTP CO2 EXTRAHIGH", "pWLTP_CO2_EXTRA_HIGH"}, {"WLTP CO2 HIGH", "pWLTP_CO2_HIGH"},
                 {"wltp co2 high", ""},                         {"NEDC FE COMBINED", ""},
                 {"WLTP CO2 HIGH ", ""},                        {"Hatótáv", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(qiro::ford::FordWltpPrintParameter(QString::fromUtf8(c.key)), QLatin1String(c.parameter)) << c.key;
}

// The emission service's reply as three lists: the NEDC values, the WLTP values and the vehicle's
// features with their ready-made keys. The feature "WLTP CO2 HIGH" supplies a value that the
// second list lacks, while "Hatótáv" has no parameter and must be passed over.
const QByteArray kEmissions =
    R"([[{"name":"COMBINED","fe":5.8,"co2":132}],[{"name":"OVERALL","fe":6.4,"co2":145},)"
    R"({"name":"LOW","fe":8.1,"co2":183}],[{"name":"WLTP CO2 HIGH","value":"131"},{"name":"Hatótáv","value":"612"}]])";

// Runs the deal card against the reference server, with a fake word processor and a URL opener
// that merely records. SetUp builds one deal, 96101, with its customer, two accessories and a
// discount; the tests alter these rows by SQL and print through the card. What ends up in the
// document is read from FakeWordProcessor, what is recorded from ncar_print_hist.
class NcarDealDocuments : public ncartest::NcarDealSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite comes first, then the modules whose services the card uses for printing.
        NcarDealSuite::SetUpTestSuite();
        RegisterDocumentsModule();
        RegisterOfficeModule();
        RegisterInterfacesModule();
    }
    static void TearDownTestSuite()
    {
        // The slots are static and would stay filled after this suite, so other suites in the same
        // program would find the generators still registered. Emptied before the base suite ends.
        TVehicleSalesServices::GenerateNcarTemplateDocumentSlot() = {};
        TVehicleSalesServices::ReprintNcarDocumentSlot() = {};
        NcarDealSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        // Changed before the base SetUp, so that whatever takes the temporary folder during login
        // already gets this test's own.
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        NcarDealSuite::SetUp();
        const quint16 port = s_server->port();
        // The guards are made before the first delete below, while the rows are still as the test
        // found them, and are released in TearDown. The discounts name the deal's key
        // ncar_basic_data_id, the other tables basic_data_id, hence the two filters.
        for (const char *table : {"ncar_print_hist", "ncar_tartozek", "vhc_discount", "ncar_wltp_wers"})
            m_kept.push_back(std::make_unique<qiro::test::KeptRows>(
                port, QString::fromLatin1(table),
                QString::fromLatin1(QByteArray(table) == "vhc_discount" ? "ncar_basic_data_id = '96101'"
                                                                       : "basic_data_id = '96101'")));
        m_kept.push_back(std::make_unique<qiro::test::KeptRows>(port, QStringLiteral("vehicle_order"),
                                                                QStringLiteral("vehicle_order_id = 96101")));
        m_kept.push_back(
            std::make_unique<qiro::test::KeptRows>(port, QStringLiteral("customer"), QStringLiteral("cus_id = 96101")));
        // The deal's rows are removed first so that the inserts with their chosen keys cannot
        // collide and the counts start from zero.
        serverSql(QStringLiteral("delete from ncar_print_hist where basic_data_id = '96101'"));
        serverSql(QStringLiteral("delete from ncar_tartozek where basic_data_id = '96101'"));
        serverSql(QStringLiteral("delete from vhc_discount where ncar_basic_data_id = '96101'"));
        serverSql(QStringLiteral("delete from ncar_wltp_wers where basic_data_id = '96101'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 96101"));
        serverSql(QStringLiteral("delete from customer where cus_id = 96101"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city) values "
                                 "(96101, 'Dokumentum Teszt Kft.', 'Kecskemét')"));
        // The figures reappear in the tests: the contract price 11500000 is the SellPriceFullBR of
        // the document, and the list prices 9448819 net and 12000000 gross are the base for the
        // prices less registration tax.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, contract_number, list_price_full_ne, "
            "list_price_full_br, contract_price_br) values (96101, '96101', 'TD-96101', 'new', 1, 1, 3, 96101, 2, "
            "'SZ-96101', 9448819, 12000000, 11500000)"));
        // Two accessories that differ in chk_szamlara: both appear in AccessoriesListName, but
        // just the one with '3', the "Gumiszőnyeg", in AccessoriesListExcludedName.
        serverSql(QStringLiteral(
            "insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, chk_szamlara, stat_id, sell_price_ne, "
            "sell_price_br) values (96101, '96101', 'Tetőcsomagtartó', '1', 1, 157480, 200000), "
            "(96102, '96101', 'Gumiszőnyeg', '3', 1, 23622, 30000)"));
        // Present in every test, yet it reaches the document only where use_vhc_discount_items is
        // switched on.
        serverSql(QStringLiteral(
            "insert into vhc_discount (id, guid, ncar_basic_data_id, discount_type_id, description, position, "
            "fix_value, discount, discount_value_ne, discount_value_br) values (96101, 'T96101', '96101', 1, "
            "'Flotta kedvezmény', 1, 'P', 4, 393701, 500000)"));
        // Instead of starting a desktop program the opener notes the local path, and returning
        // true reports the document as opened.
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            shown << url.toLocalFile();
            return true;
        });
        // Just the address is handed over; the package stays a member of the fixture, which is why
        // TearDown takes it back.
        SetDotOfficePackage(&writer);
        // The fake keeps its record in static members, so what an earlier test left there has to
        // be cleared.
        FakeWordProcessor::calls.clear();
        FakeWordProcessor::savedVariables.clear();
        // The variables the pretended template contains. A field that is not listed here does not
        // get into savedVariables, so tests that look at further fields append them before
        // printing.
        FakeWordProcessor::templateVariables = {"ContractNumber", "OwnOrderNumber", "CustomerName", "NcarVevoNev",
                                                "NcarVevoVaros", "OwnCompanyName", "AccessoriesListName",
                                                "AccessoriesListExcludedName", "SellPriceFullBR",
                                                "SellPriceFullBR_LONGFORMAT", "DiscountListDescription",
                                                "CurrentUserName", "ListPriceFullBR"};
    }
    void TearDown() override
    {
        // The opener holds this fixture's pointer and goes first.
        qiro::SetUrlOpener(m_previousOpener);
        // The document module is released while the office package is still set, and the package
        // is taken away after that.
        FreeDotDM();
        SetDotOfficePackage(nullptr);
        FakeWordProcessor::templateVariables.clear();
        NcarDealSuite::TearDown();
        // The guards go after the session has ended but while the suite's server is still running,
        // since they work through its port.
        m_kept.clear();
        qputenv("TMPDIR", m_previousTmp);
    }
    // Value the document was given for a variable, with a list's lines joined by line feeds. A
    // variable that was not written at all reads as an empty text too, so a test for emptiness
    // needs a contains() beside it.
    static QString saved(const char *name)
    {
        const QVariant v = FakeWordProcessor::savedVariables.value(QLatin1String(name));
        return v.typeId() == QMetaType::QStringList ? v.toStringList().join(u'\n') : v.toString();
    }
    // Keys of the deal's recorded prints in ascending order. That is the order of printing only as
    // long as the keys come from the sequence.
    static QStringList prints()
    {
        QStringList rows;
        for (const QString &id : serverValues(
                 QStringLiteral("select print_hist_id from ncar_print_hist where basic_data_id = '96101' "
                                "order by print_hist_id")))
            rows << id;
        return rows;
    }
    // First column of each row as text, read over a separate administrator login and thus
    // independent of the session under test. Numbers are turned into text, so a count of zero is
    // compared as "0".
    static QStringList serverValues(const QString &sql)
    {
        qiro::test::RpcTestClient admin(s_server->port());
        EXPECT_TRUE(admin.login());
        QStringList out;
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
            out << row.toArray().at(0).toVariant().toString();
        return out;
    }
    // The methods of the server calls made since the last look.
    static QStringList calledMethods()
    {
        QStringList methods;
        // The argument true also empties the server's list. Calling this function and ignoring the
        // result is therefore the way to start a new observation.
        for (const auto &request : s_server->requests(true))
            methods << request.method;
        return methods;
    }
    // Waits until the tab has been laid out, as an empty rectangle would send the click nowhere,
    // and then until the page has really changed.
    static void showPage(TfrmNcar *w)
    {
        QTabBar *bar = w->PageControlMain->tabBar();
        const int index = w->PageControlMain->indexOf(w->PageListak);
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QIRO_WAIT_EQ(w->PageControlMain->currentWidget(), w->PageListak, 5000);
    }
    // Prints the contract template of the card's office package.
    static void printContract(TfrmNcar *w)
    {
        showPage(w);
        // Fixes the office kind so the template list shows that package's templates. The choice
        // outlasts this function; callers put it back with SetUseGlobal(true) in a scope guard.
        w->ovLocProv->SetOfficeKind(ovOpenOffice);
        QAbstractItemModel *model = w->tvPrintableReport->model();
        // Looks the template up by its title and not by row number, so further templates on the
        // server do not matter.
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QStringLiteral("Új autó végszerződés")) {
                const QRect cell = w->tvPrintableReport->visualRect(model->index(row, 0));
                QTest::mouseClick(w->tvPrintableReport->viewport(), Qt::LeftButton, {}, cell.center());
                // Selecting the template is what enables the button; clicking a disabled one would
                // do nothing and the test would fail much later with a less telling message.
                ASSERT_TRUE(w->btRipGener->isEnabled());
                QTest::mouseClick(w->btRipGener, Qt::LeftButton);
                return;
            }
        // Reached when no row has the title, since a hit returns from within the loop.
        ADD_FAILURE() << "no contract template";
    }
    // Reprints the history row showing the text in one of its cells.
    static void reprintFirst(TfrmNcar *w, const QString &cellText)
    {
        QTabBar *bar = w->pctrlReportMain->tabBar();
        const int index = w->pctrlReportMain->indexOf(w->tsPrintHist);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QIRO_WAIT_EQ(w->pctrlReportMain->currentWidget(), w->tsPrintHist, 5000);
        QAbstractItemModel *model = w->tvPrintedReport->model();
        // Compares every cell but clicks the first column of the matching row. The tests pass the
        // name of the user who printed, which tells one entry from another; with several matches
        // the topmost is taken.
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->index(row, column).data().toString() == cellText) {
                    const QRect cell = w->tvPrintedReport->visualRect(model->index(row, 0));
                    QTest::mouseClick(w->tvPrintedReport->viewport(), Qt::LeftButton, {}, cell.center());
                    // As with the templates, the button depends on a selected row.
                    ASSERT_TRUE(w->btNyomtat->isEnabled());
                    QTest::mouseClick(w->btNyomtat, Qt::LeftButton);
                    return;
                }
        ADD_FAILURE() << "no print " << cellText.toStdString();
    }

    // Lives as long as the fixture, because the global office package points to it during the
    // whole test.
    dottest::FakeWordPackage writer;
    // Local paths of the documents handed to the URL opener, in order.
    QStringList shown;

private:
    QTemporaryDir m_tmp;
    QByteArray m_previousTmp;
    qiro::UrlOpener m_previousOpener;
    // Held by pointer so that TearDown can release them at a moment of its choosing instead of
    // waiting for the fixture's destruction.
    std::vector<std::unique_ptr<qiro::test::KeptRows>> m_kept;
};

TEST_F(NcarDealDocuments, TheContractIsMadeFromItsPrintAndMadeAgainWithTheLinesOfThatPrint)
{
    // Drops the calls made so far; the methods examined further down are those of the print.
    calledMethods();
    onDeal("TD-96101", [&](TfrmNcar *w) {
        // Runs on every way out of the lambda, also when printing fails, so the next test does not
        // inherit the office kind.
        const auto restoreKind = qScopeGuard([w] { w->ovLocProv->SetUseGlobal(true); });
        printContract(w);
    });
    // The contract is kept in the user's documents under its title and number.
    const QString kept = GetDocumentsPath() + QStringLiteral("Új autó végszerződés SZ-96101.odt");
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Új autó végszerződés generálás véget ért.\nA dokumentum helye: ") +
                                            kept))
        << dialogs.messages().join(u'|').toStdString();
    const QStringList printed = prints();
    // The key of this one print is used right below, so anything but one entry ends the test.
    ASSERT_EQ(printed.size(), 1);
    // The entry keeps the template by code and server file, and the deal by its numbers, which is
    // what a later reprint goes by.
    EXPECT_EQ(serverValues(QStringLiteral("select dot_code || '|' || contractnumber || '|' || dot_guid || '|' || "
                                          "OwnOrderNumber from ncar_print_hist where print_hist_id = %1")
                               .arg(printed.first())),
              QStringList{"ncar_contract|SZ-96101|G24A0000000000000000000000002402|TD-96101"});
    const QStringList methods = calledMethods();
    // One call brings the template's data together with the deal's values.
    EXPECT_TRUE(methods.contains(QStringLiteral("PrintTemplateInterface.get_print_template_data_new_vehicle")));
    // The reply holds the deal's values: no call of their own.
    EXPECT_FALSE(methods.contains(QStringLiteral("PrintTemplateInterface.get_template_print_history_ncar")));
    // Exactly one document was opened, the copy kept in the user's folder.
    ASSERT_EQ(shown, QStringList{kept});

    EXPECT_EQ(saved("ContractNumber"), QStringLiteral("SZ-96101"));
    EXPECT_EQ(saved("OwnOrderNumber"), QStringLiteral("TD-96101"));
    EXPECT_EQ(saved("CustomerName"), QStringLiteral("Dokumentum Teszt Kft."));
    // The legacy variable NcarVevoNev and the current CustomerName are filled from the same
    // customer, so templates of both generations work.
    EXPECT_EQ(saved("NcarVevoNev"), QStringLiteral("Dokumentum Teszt Kft."));
    EXPECT_EQ(saved("NcarVevoVaros"), QStringLiteral("Kecskemét"));
    EXPECT_FALSE(saved("OwnCompanyName").isEmpty());
    EXPECT_EQ(saved("SellPriceFullBR"), FormatMoneyValue(-1, 11500000));
    // The words belong to the amount 11500000 of the line above.
    EXPECT_EQ(saved("SellPriceFullBR_LONGFORMAT"), QStringLiteral("tizenegymillió-ötszázezer"));
    // The separator inside the document is left open: carriage return, line feed and vertical tab
    // all count as a line break.
    EXPECT_EQ(saved("AccessoriesListName").split(QRegularExpression(QStringLiteral("[\r\n\v]+"))),
              (QStringList{"Tetőcsomagtartó", "Gumiszőnyeg"}));
    EXPECT_EQ(saved("AccessoriesListExcludedName"), QStringLiteral("Gumiszőnyeg"));
    // Without discount items the discount list is not asked for, and its fields read empty,
    // never their own names.
    EXPECT_TRUE(FakeWordProcessor::savedVariables.contains(QStringLiteral("DiscountListDescription")));
    EXPECT_EQ(saved("DiscountListDescription"), QString());

    // Made again from the print: the accessories as they stood then.
    serverSql(QStringLiteral("update ncar_tartozek set fcj_name = 'Kerékpártartó' where tartozek_id = 96101"));
    // Emptied so that the values checked next can only stem from the reprint.
    FakeWordProcessor::savedVariables.clear();
    FakeWordProcessor::calls.clear();
    onDeal("TD-96101", [&](TfrmNcar *w) {
        showPage(w);
        reprintFirst(w, QStringLiteral("Administrator"));
    });
    ASSERT_FALSE(FakeWordProcessor::calls.isEmpty());
    // The reprint begins by opening a document.
    EXPECT_TRUE(FakeWordProcessor::calls.at(0).startsWith(QStringLiteral("OpenDoc:")));
    EXPECT_TRUE(saved("AccessoriesListName").startsWith(QStringLiteral("Tetőcsomagtartó"))) << saved("AccessoriesListName").toStdString();
    // A reprint adds no entry of its own: the list of keys is the same as before.
    EXPECT_EQ(prints(), printed);
}

TEST_F(NcarDealDocuments, DiscountItemsAnOlderPrintAndTheFordDealsWltpValues)
{
    // Switched on before the card opens and held in a variable for the rest of the test. Compare
    // the previous test, where the same discount row led to an empty field.
    const auto discounts = flagSetting(0, "use_vhc_discount_items");
    onDeal("TD-96101", [&](TfrmNcar *w) {
        const auto restoreKind = qScopeGuard([w] { w->ovLocProv->SetUseGlobal(true); });
        printContract(w);
    });
    EXPECT_EQ(saved("DiscountListDescription"), QStringLiteral("Flotta kedvezmény"));
    ASSERT_EQ(prints().size(), 1);
    // No WLTP values without the installation's flag.
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ncar_print_hist_wltp where print_hist_id = %1")
                               .arg(prints().first())),
              QStringList{"0"});

    // An entry written before the deal's values were kept with it: they are read by their
    // own call, from the deal as it stands.
    // A key of this case's own, far above the history's sequence.
    const QString older = QStringLiteral("96109");
    // Written by hand with the header columns alone, so the entry has no deal values and no lines
    // stored with it, as an old one would. The printing user's name is unique to it, which is how
    // reprintFirst finds the row.
    serverSql(QStringLiteral("insert into ncar_print_hist (print_hist_id, basic_data_id, OwnOrderNumber, contractnumber, "
                             "dot_guid, dot_name, dot_code, print_usr_name, print_date) values (%1, '96101', "
                             "'TD-96101', 'SZ-96101', 'G24A0000000000000000000000002402', 'Új autó végszerződés', "
                             "'ncar_contract', 'Teszt Elek', '2026-01-05 10:00:00')")
                  .arg(older));
    FakeWordProcessor::savedVariables.clear();
    // Emptied here so that the separate call must come from this reprint.
    calledMethods();
    onDeal("TD-96101", [&](TfrmNcar *w) {
        showPage(w);
        reprintFirst(w, QStringLiteral("Teszt Elek"));
    });
    // The counterpart of the contract test, where this method must not be called because the print
    // carried its values.
    EXPECT_TRUE(calledMethods().contains(QStringLiteral("PrintTemplateInterface.get_template_print_history_ncar")));
    EXPECT_EQ(saved("OwnOrderNumber"), QStringLiteral("TD-96101"));
    EXPECT_EQ(saved("ContractNumber"), QStringLiteral("SZ-96101"));

    // A Ford deal with its catalogue and features keeps the emission values by their keys.
    qiro::test::KeptRows interfaces(s_server->port(), QStringLiteral("installed_interface"),
                                    QStringLiteral("name = 'ford_wltp_interface'"));
    // The pattern covers the address, the client id and the secret, all changed below. Being
    // local, both guards are released before the fixture's TearDown.
    qiro::test::KeptRows settings(s_server->port(), QStringLiteral("system_params"),
                                  QStringLiteral("code like 'ford_wltp_%'"));
    // Takes the place of the emission service: the endpoint setting is pointed at its address, so
    // the request stays on this machine.
    qiro::test::ScriptedPeer service;
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('ford_wltp_interface', 'get_catalogs')"));
    serverSql(QStringLiteral("update system_params set str_value = '%1wltp' where code = 'ford_wltp_endpoint_url_prod'")
                  .arg(service.url()));
    serverSql(QStringLiteral("update system_params set str_value = 'dealer-7' where code = 'ford_wltp_client_id_prod'"));
    serverSql(QStringLiteral("update system_params set str_value = 'titok' where code = 'ford_wltp_client_secret_prod'"));
    // The catalogue and the features the request needs; SetUp left the deal without them.
    serverSql(QStringLiteral("insert into ncar_wltp_wers (basic_data_id, cat_id, wers) values ('96101', 'WF0-KUGA-25', 'EU6')"));
    // Set this late on purpose, since the first print above had to show that nothing is kept
    // without it.
    const auto wltp = flagSetting(0, "ford_wltp_get_data_for_ncar_bid");
    // One prepared reply for one expected request; the count is checked after the print.
    service.enqueue(qiro::test::ScriptedPeer::raw(kEmissions));
    const QStringList before = prints();
    onDeal("TD-96101", [&](TfrmNcar *w) {
        const auto restoreKind = qScopeGuard([w] { w->ovLocProv->SetUseGlobal(true); });
        printContract(w);
    });
    // A single request for the whole print, although several values are taken from its reply.
    EXPECT_EQ(service.requestCount(), 1);
    QStringList added = prints();
    // The new print is found by removing the known keys. Taking the last one would not do, because
    // the entry made by hand has the key 96109, which lies above the sequence and sorts behind
    // newer prints.
    for (const QString &id : before)
        added.removeOne(id);
    ASSERT_EQ(added.size(), 1);
    const QString latest = added.first();
    // Traced from the reply: 132 is the CO2 of COMBINED in the first list, 6.4 the consumption of
    // OVERALL and 183 the CO2 of LOW in the second, 131 the feature "WLTP CO2 HIGH". No entry
    // gives a consumption for HIGH, so that column stays null and shows as "-".
    EXPECT_EQ(serverValues(QStringLiteral("select nedc_co2_combined || '|' || wltp_fe_overall || '|' || wltp_co2_low "
                                          "|| '|' || wltp_co2_high || '|' || nvl(wltp_fe_high, '-') from "
                                          "ncar_print_hist_wltp where print_hist_id = %1")
                               .arg(latest)),
              QStringList{"132|6.4|183|131|-"})
        << dialogs.messages().join(u'|').toStdString();
}

// Calls the service directly, without the card, and goes through three reasons for not printing.
// In each of them the result is 0 instead of a print key and the history stays as it was.
TEST_F(NcarDealDocuments, NoPrintIsRecordedWithoutATemplateOrAWordProcessor)
{
    TNcarTemplateDocument request;
    request.basicDataId = QStringLiteral("96101");
    request.templateCode = QStringLiteral("ncar_nincs_ilyen");
    EXPECT_EQ(TVehicleSalesServices::GenerateNcarTemplateDocument(request), 0);
    EXPECT_TRUE(prints().isEmpty());
    // An unknown template is noticed before the word processor is touched.
    EXPECT_TRUE(FakeWordProcessor::calls.isEmpty());

    // A used-vehicle paper goes to the used deals' own generator, which knows no new deal.
    request.templateCode = QStringLiteral("ucar_acceptance_certificate");
    // The code's ucar_ prefix marks the other generator. It does not know the key of a new deal,
    // so neither of the two history tables gets an entry.
    EXPECT_EQ(TVehicleSalesServices::GenerateNcarTemplateDocument(request), 0);
    EXPECT_TRUE(prints().isEmpty());
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from ucar_print_hist where basic_data_id = 96101")),
              QStringList{"0"});

    // A package that reports no word processor. The template code is valid this time, so the
    // missing program is the one obstacle left.
    dottest::FakeWordPackage noWriter(false);
    SetDotOfficePackage(&noWriter);
    request.templateCode = QStringLiteral("ncar_contract");
    EXPECT_EQ(TVehicleSalesServices::GenerateNcarTemplateDocument(request), 0);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nincs \"Szövegszerkesztő\" alkalmazás telepítve.")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(prints().isEmpty());
    // Covers all three attempts, as the list is not cleared between them.
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(NcarDealDocuments, TheTemplateMaintenanceWritesTheDealFieldCatalogue)
{
    QTemporaryDir dir;
    // Given without an extension; the expected path below shows that ".ott" is added to it.
    const QString chosen = dir.filePath(QStringLiteral("uj_auto_mezok"));
    // Replaces the file dialog, which would wait for a user. The guard on the next line is
    // declared after chosen and so runs before that string is destroyed, which the lambda holds by
    // reference.
    const FileChooser previous = SetFileChooser([&](const QString &, const QString &, const QString &, bool) { return chosen; });
    const auto restore = qScopeGuard([previous] { SetFileChooser(previous); });
    // A new file: no variables of its own.
    FakeWordProcessor::templateVariables.clear();
    TfrmDot w;
    // Group 1 is the one of the new-vehicle deals, and it decides which catalogue gets written.
    w.SetTemplateGroup(1);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.miFunctionsGenerateWordProcessorFields->trigger();
    // The path is both the proof of the file and the precondition for the checks below, so the
    // messages are printed if it differs.
    ASSERT_EQ(shown, QStringList{chosen + QStringLiteral(".ott")}) << dialogs.messages().join(u'|').toStdString();
    const QMap<QString, QVariant> &fields = FakeWordProcessor::savedVariables;
    // In a template each variable holds its own name in brackets as a placeholder, unlike in a
    // finished document.
    EXPECT_EQ(fields.value(QStringLiteral("CustomerContactName")), QStringLiteral("[CustomerContactName]"));
    EXPECT_TRUE(fields.contains(QStringLiteral("OwnCompanyName")));
    EXPECT_TRUE(fields.contains(QStringLiteral("ContractNumber")));
    EXPECT_TRUE(fields.contains(QStringLiteral("AccessoriesListExcludedNameWithPriceBR")));
    // Outside a spreadsheet range the legacy names are listed too; the discount and the
    // importer's technical fields only where the installation has them: the demo has no
    // discount items, and it installs the GO interface with the records' extra fields.
    EXPECT_TRUE(fields.contains(QStringLiteral("NcarVevoNev")));
    EXPECT_FALSE(fields.contains(QStringLiteral("DiscountListDescription")));
    EXPECT_TRUE(fields.contains(QStringLiteral("MB_GO_TD_Displacement")));
}

TEST_F(NcarDealDocuments, TheDealsInsuranceInstallationAndBasePriceReachTheContract)
{
    // The insurer's id points at the same customer record 96101 that the deal's buyer uses, which
    // is why its name is expected again as the insurer's.
    serverSql(QStringLiteral("update vehicle_order set ins_casco_insurer_id = 96101, vhc_installation_memo = "
                             "'Vonóhorog szerelése', sell_price_base_ne = 7874016, sell_price_base_br = 10000000, "
                             "sell_currency_id = 1 "
                             "where vehicle_order_id = 96101"));
    // Added before the card opens, since the fake fills just the variables its template lists.
    FakeWordProcessor::templateVariables << QStringLiteral("InsuranceCascoInsurerName")
                                         << QStringLiteral("VehicleInstallationMemo") << QStringLiteral("SellPriceBaseBR")
                                         << QStringLiteral("SellPriceBaseTAX") << QStringLiteral("Brand")
                                         << QStringLiteral("SellCurrencyName");
    onDeal("TD-96101", [&](TfrmNcar *w) {
        const auto restoreKind = qScopeGuard([w] { w->ovLocProv->SetUseGlobal(true); });
        printContract(w);
    });
    ASSERT_EQ(prints().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(saved("InsuranceCascoInsurerName"), QStringLiteral("Dokumentum Teszt Kft."));
    EXPECT_EQ(saved("VehicleInstallationMemo"), QStringLiteral("Vonóhorog szerelése"));
    EXPECT_EQ(saved("SellPriceBaseBR"), FormatMoneyValue(-1, 10000000));
    // The tax has no column of its own here but is the difference of the two prices: 10000000 -
    // 7874016 = 2125984.
    EXPECT_EQ(saved("SellPriceBaseTAX"), FormatMoneyValue(-1, 2125984));
    // Names of the deal's keys: its brand and its sale currency.
    EXPECT_EQ(saved("Brand"), serverValues(QStringLiteral("select brand from ncar_brand where brand_id = 1")).value(0));
    EXPECT_FALSE(saved("Brand").isEmpty());
    EXPECT_EQ(saved("SellCurrencyName"), serverValues(QStringLiteral("select name from currency where currency_id = "
                                                                     "1")).value(0));
    EXPECT_FALSE(saved("SellCurrencyName").isEmpty());
}

// The deal's values kept outside its own row reach the contract: the sale's invoice date,
// the vehicle's arrival at the dealer, the quotation it came from, the names of its sale
// kind, campaign, source, colour, gearbox, drive and insurance kinds, and the prices less
// the registration tax.
TEST_F(NcarDealDocuments, TheDealsKindsDatesQuotationAndPricesLessRegistrationTaxReachTheContract)
{
    // Further tables this test writes to, each restricted to the keys it uses. The guards are made
    // before any of the statements below.
    qiro::test::KeptRows invoices(s_server->port(), QStringLiteral("invoice"),
                                  QStringLiteral("inv_id between 96101 and 96103"));
    qiro::test::KeptRows bids(s_server->port(), QStringLiteral("ncar_bid"), QStringLiteral("bid_id = 96101"));
    qiro::test::KeptRows colours(s_server->port(), QStringLiteral("colour"),
                                 QStringLiteral("colour_id = 96101"));
    qiro::test::KeptRows expiry(s_server->port(), QStringLiteral("system_params"),
                                QStringLiteral("code = 'ncar_contract_expiry_days'"));
    // Removed and inserted anew, so the test does not depend on whether the installation already
    // has the setting. The key is taken as the highest one plus 1.
    serverSql(QStringLiteral("delete from system_params where code = 'ncar_contract_expiry_days'"));
    serverSql(
        QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) select "
                       "max(param_id) + 1, 100, 'ncar_contract_expiry_days', 'N', 30 from system_params"));
    // The one invoice that counts: its performance day, 18 December, is what PerformDate has to
    // show.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, perform_date) "
        "values (96101, 8, 'GSZ', 96101, 'GSZ-96101', '2026-12-18 00:00:00')"));
    // A later sale cancelled by its storno (as a cancellation leaves them) is no performance day.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, perform_date, inv_st_id, "
        "inv_std_id, stornoflag) values (96102, 8, 'GSZ', 96101, 'GSZ-96102', '2026-12-20 00:00:00', 96103, "
        "null, "
        "null), (96103, 8, 'GSZ', 96101, 'GSZ-96103', '2026-12-21 00:00:00', null, 96102, 's')"));
    // Ties all three invoices to the deal. The two later ones must therefore be left out because
    // of their cancellation and not because they belong elsewhere.
    serverSql(
        QStringLiteral("update invoice set order_no = 'TD-96101' where inv_id between 96101 and 96103"));
    // The quotation is linked through the deal's order number, not through its key.
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, own_order_number, bid_expiry) values "
                             "(96101, 'AJ-96101', 'TD-96101', '2026-11-30 00:00:00')"));
    serverSql(
        QStringLiteral("insert into colour (colour_id, colour_code, description) values (96101, 'ZZ961', "
                       "'Magnetit szürke')"));
    // Sets the deal's foreign keys, whose names the contract has to print, and the values for the
    // calculated fields. The three currency rates are chosen to differ: a real rate, a zero and a
    // null. The contract date 5 December is the start of the expiry period.
    serverSql(QStringLiteral(
        "update vehicle_order set sales_type = 1, action_id = 12, action_source_id = 1, color_code = "
        "'ZZ961', "
        "gear_id = 2, drive_id = 2, ins_tpi_prev_bonus_class_id = 2, ins_tpi_payment_type_id = 3, "
        "ins_casco_payment_freq_id = 2, dealer_delivery_date = '2026-12-10 00:00:00', reg_vat_price_ne = "
        "500000, "
        "reg_vat_price_br = 500000, contract_date = '2026-12-05 00:00:00', sell_currency_rate = 395.5, "
        "purc_currency_rate = 0, reg_vat_currency_rate = null where vehicle_order_id = 96101"));
    // The prices are the list prices less 500000 registration tax: 9448819 - 500000 = 8948819 net
    // and 12000000 - 500000 = 11500000 gross. The tax shown is the difference of these two,
    // 2551181.
    const struct
    {
        const char *variable;
        QString shown;
    } expected[] = {
        {"SalesType", QStringLiteral("Lízing")},
        {"Action", QStringLiteral("Téli gumi akció")},
        {"ActionSource", QStringLiteral("Internet")},
        {"BidNumber", QStringLiteral("AJ-96101")},
        {"Color", QStringLiteral("Magnetit szürke")},
        {"GearBox", QStringLiteral("8 fokozatú automata")},
        {"WheelDrive", QStringLiteral("Összkerék")},
        {"InsuranceTpiPrevBonusClass", QStringLiteral("B01")},
        {"InsuranceTpiPaymentType", QStringLiteral("Átutalás")},
        {"InsuranceCascoPaymentFreq", QStringLiteral("Negyedéves")},
        {"ListPriceFullWithoutRegVatNE", FormatMoneyValue(-1, 8948819)},
        {"ListPriceFullWithoutRegVatBR", FormatMoneyValue(-1, 11500000)},
        {"ListPriceFullWithoutRegVatTAX", FormatMoneyValue(-1, 2551181)},
        // A fixed rate, a rate of 0 and none: only the first is the deal's own.
        {"SellCurrencyRateType", QStringLiteral("Fix")},
        {"PurcCurrencyRateType", QStringLiteral("Napi")},
        {"RegVatCurrencyRateType", QStringLiteral("Napi")},
    };
    for (const auto &e : expected)
        FakeWordProcessor::templateVariables << QLatin1String(e.variable);
    // ContractExpiryDate is calculated: 5 December 2026 plus the 30 days of the setting gives 4
    // January 2027. The other days come straight from the invoice, the deal and the quotation.
    const struct
    {
        const char *variable;
        QDate day;
    } days[] = {{"PerformDate", QDate(2026, 12, 18)},
                {"VehicleArrivalDate", QDate(2026, 12, 10)},
                {"BidExpiryDate", QDate(2026, 11, 30)},
                {"ContractExpiryDate", QDate(2027, 1, 4)}};
    for (const auto &d : days)
        FakeWordProcessor::templateVariables << QLatin1String(d.variable);
    onDeal("TD-96101", [&](TfrmNcar *w) {
        const auto restoreKind = qScopeGuard([w] { w->ovLocProv->SetUseGlobal(true); });
        printContract(w);
    });
    // Without a recorded print the long list of comparisons would only repeat one failure, so the
    // test ends here and shows the messages.
    ASSERT_EQ(prints().size(), 1) << dialogs.messages().join(u'|').toStdString();
    for (const auto &e : expected)
        EXPECT_EQ(saved(e.variable), e.shown) << e.variable;
    // The expected text is built with the program's current short date format, so the test holds
    // under different regional settings.
    const TFormatSettings &settings = TFormatSettings::Current();
    for (const auto &d : days)
        EXPECT_EQ(saved(d.variable),
                  qiro::FormatDateText(QDateTime(d.day, QTime(0, 0)), settings.ShortDateFormat, settings))
            << d.variable;
}

TEST_F(NcarDealDocuments, ADealTemplateReadFromTheServerOpensWithTheDealFieldCatalogue)
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("vegszerzodes_javitasra.ott"));
    const FileChooser previous = SetFileChooser([&](const QString &, const QString &, const QString &, bool) { return chosen; });
    const auto restore = qScopeGuard([previous] { SetFileChooser(previous); });
    FakeWordProcessor::templateVariables.clear();
    // Opens the template's editor with the given group and presses its read button. Everything but
    // the type stays the same, so differences between the two calls come from the group alone.
    const auto readTemplate = [&](int type) {
        TDotTemplateEdit edit;
        edit.templateId = 2402;
        edit.templateType = type;
        edit.serverFileName = QStringLiteral("G24A0000000000000000000000002402");
        edit.fileName = QStringLiteral("uj_auto_vegszerzodes.ott");
        edit.code = QStringLiteral("ncar_contract");
        edit.displayName = QStringLiteral("Új autó végszerződés");
        edit.application = 2;
        edit.kind = 1;
        edit.activeFlag = QStringLiteral("y");
        TfrmPrintDots editor;
        editor.Setup(edit);
        // Empties the record before reading; fields found afterwards were written by this call.
        FakeWordProcessor::savedVariables.clear();
        qiro::test::click(editor.b_read);
        // The file has to appear for both groups, as the template is saved either way.
        EXPECT_TRUE(QFileInfo::exists(chosen)) << type;
        // Removed so that the next call cannot pass the check above with the file of this one.
        QFile::remove(chosen);
    };
    // A new-vehicle deal template: every field of the deal documents is in the file.
    readTemplate(1);
    // A copy and not a reference: the second call of readTemplate clears the static record.
    const QMap<QString, QVariant> fields = FakeWordProcessor::savedVariables;
    EXPECT_EQ(fields.value(QStringLiteral("CustomerContactName")), QStringLiteral("[CustomerContactName]"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(fields.contains(QStringLiteral("ContractNumber")));
    EXPECT_TRUE(fields.contains(QStringLiteral("AccessoriesListExcludedNameWithPriceBR")));
    // The demo installation has no discount items, so their fields are missing from the catalogue
    // here as well.
    EXPECT_FALSE(fields.contains(QStringLiteral("DiscountListDescription")));
    // A template of a group without fields of its own is only saved, not opened.
    readTemplate(6);
    // The file was saved, as checked inside the lambda, but no field was written into it.
    EXPECT_TRUE(FakeWordProcessor::savedVariables.isEmpty());
}

} // namespace
