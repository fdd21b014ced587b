// The parts page of the preliminary statistics: every cell computed from the
// procedure's outputs, the revision row's caption from the two categories in either
// order, and the window over the reference server: captions from the dealer and group
// types, one call with null keys for no site, the page to print, and the right.

#include "chooserfixture.h"
#include "invoicewrite.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/moduleopeners.h"
#include "statistics/bmi/bmidetailsform.h"
#include "statistics/bmi/bmisalereport.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/bmipartspage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// Checks the page arithmetic with no server or window: a made-up set of outputs goes through
// BmiPartsFigures, and the expected values are worked out again from the same outputs by name.
// Costs are positive in the outputs and subtracted only in the profit cells.
TEST(BmiPartsPage, SubtotalsTotalsAndMarginsComeFromTheOutputs)
{
    // The values climb by 137 from 1000, so the first output gets 1137 and the second 1274. As
    // they all differ, a formula that takes the wrong output gives another result.
    QHash<QString, double> out;
    double value = 1000;
    for (const QString &name : BmiPartsOutputs())
        out.insert(name, value += 137);
    // A name the hash does not hold reads as 0, so a new name used in an expectation below must be
    // one that BmiPartsOutputs lists.
    const auto o = [&](const char *n) { return out.value(QLatin1String(n)); };
    const QHash<QString, double> f = BmiPartsFigures(out);
    // Reads a computed cell by row and column. A cell that was not computed also reads as 0.
    const auto cell = [&](const char *row, const char *key) {
        return f.value(BmiOutputName(QLatin1String(row), QLatin1String(key)));
    };
    EXPECT_DOUBLE_EQ(cell("P1", "profit"), o("d1_netto") - o("d1_elabe"));
    // P6 is the subtotal of the first five sections, so a section added to that block has to join
    // this sum as well as the P20 total.
    EXPECT_DOUBLE_EQ(cell("P6", "netto"),
                     o("d1_netto") + o("d2_netto") + o("d3_netto") + o("d4_netto") + o("d5_netto"));
    // P9 has a cost but no revenue, so its profit is the cost with its sign turned, not an empty
    // cell.
    EXPECT_DOUBLE_EQ(cell("P9", "netto"), 0);
    EXPECT_DOUBLE_EQ(cell("P9", "profit"), -o("d13_elabe"));
    // The P11 cost takes in d13 and d14, which have no revenue output in the totals below; only
    // d11 and d12 bring both sides.
    EXPECT_DOUBLE_EQ(cell("P11", "elabe"), o("d11_elabe") + o("d12_elabe") + o("d13_elabe") + o("d14_elabe"));
    // One revenue stands against three costs here: d18 and d19 lower the profit of the block
    // without adding to its net.
    EXPECT_DOUBLE_EQ(cell("P15", "profit"),
                     o("d17_netto") - o("d17_elabe") - o("d18_elabe") - o("d19_elabe"));
    double netto = 0, cost = 0;
    // These sections bring a revenue and a cost each. The joined QByteArray lives until the end of
    // the full expression, so the pointer from constData() is still valid while o() reads it.
    for (const char *s : {"d1", "d2", "d3", "d4", "d5", "d11", "d12", "d17", "d22", "d23", "d24"}) {
        netto += o((QByteArray(s) + "_netto").constData());
        cost += o((QByteArray(s) + "_elabe").constData());
    }
    // These four outputs are costs without a revenue, so they go into the cost total alone.
    for (const char *s : {"d13_elabe", "d14_elabe", "d18_elabe", "d19_elabe"})
        cost += o(s);
    EXPECT_DOUBLE_EQ(cell("P20", "netto"), netto);
    EXPECT_DOUBLE_EQ(cell("P20", "elabe"), cost);
    // Only d31 has the _elabe suffix; the other direct costs are single outputs under their bare
    // names.
    const double direct = o("d31_elabe") + o("d39") + o("d41") + o("d42") + o("d43") + o("d44") + o("d45");
    EXPECT_DOUBLE_EQ(cell("P28", "elabe"), direct);
    // The result row takes the direct costs of P28 off the margin of P20: with a net of 100, a
    // cost of 60 and direct costs of 15 it would show 25.
    EXPECT_DOUBLE_EQ(cell("P29", "profit"), netto - cost - direct);
    // P30 stands outside the result: d48 is in neither the cost total nor the direct costs above.
    EXPECT_DOUBLE_EQ(cell("P30", "elabe"), o("d48"));
    // Nothing at all: every cell is 0.
    for (const double v : BmiPartsFigures({}))
        EXPECT_EQ(v, 0);
}

// The category number in each pair decides the side of the slash, not the place of the pair in the
// list.
TEST(BmiPartsPage, TheRevisionCaptionIsCategoryTwoSlashCategoryOneInAnyOrder)
{
    // The blanks beside the slash are deliberate: the caption has to trim both names, or it would
    // read "Revízió / Javítás".
    const QString a = QStringLiteral("Revízió "), b = QStringLiteral(" Javítás");
    EXPECT_EQ(BmiRevisionCaption({{1, b}, {2, a}}), QStringLiteral("Revízió/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({{2, a}, {1, b}}), QStringLiteral("Revízió/Javítás"));
    // Category 3 is ignored, and the absent category 2 leaves its side empty while the slash
    // stays.
    EXPECT_EQ(BmiRevisionCaption({{1, b}, {3, QStringLiteral("Akció")}}), QStringLiteral("/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({}), QStringLiteral("/"));
}

// Stands in for the system's printers, so the print dialog has one to offer on a machine without
// any, and a print job goes nowhere.
class SalePrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    // An index into Printers(), so it must stay below the length of that list.
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

// Shared ground for the window tests: a session on the test server, the fake printers in place,
// and helpers that run the report and read the details lists as a user would, by clicks.
class BmiSaleReportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Set() hands back the backend it replaces, which TearDown needs to restore it.
        m_previous = TPrinterBackend::Set(&printers);
        RegisterStatisticsModule();
    }
    void TearDown() override
    {
        // The backend is a member of this fixture, so it has to be taken out before the fixture is
        // destroyed; otherwise the global pointer would outlive it.
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    // Runs the report over the month so far; the cells' figures as numbers.
    static QList<double> runMonth(Tbmi_sale_report_frm &w, std::initializer_list<const char *> cells)
    {
        // The window opens on the month before, so the period is set by hand to reach documents
        // dated today. On the 14th it runs from the 1st to the 14th.
        const QDate today = qiro::ClockToday();
        w.dattol->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
        w.datig->SetDate(qiro::ToDateTime(today));
        // Key 0 means no site chosen, so the figures cover every site.
        w.dbc_site->SetKeyValue(0);
        // The handler has to be in place before the click, because the click itself leads into the
        // modal dialog and returns only once that is closed.
        OnModal<Tfrm_choose_printer> print(
            [&](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_cancel, Qt::LeftButton); });
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
        // The print dialog comes at the end of a successful run, so an unanswered handler means
        // that the figures read below are not from this run.
        EXPECT_TRUE(print.answered());
        QList<double> out;
        // The results keep the order of the requested keys; the tests address them by position.
        for (const char *key : cells) {
            QString t = w.Cells().value(QLatin1String(key));
            // Leaves digits and the minus sign, so "-5 000" becomes -5000. A decimal comma would
            // vanish too and turn "12,50" into 1250, so this suits whole-number cells only. An
            // unknown key gives 0.
            t.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
            out << t.toDouble();
        }
        return out;
    }

    // The field's texts (no spaces) on the rows of the document number that a details list
    // shows with only its item ticked.
    static QStringList listed(Tbmi_sales_details_frm &details, int list, int item, const QString &number,
                              const char *field)
    {
        // The same index picks the tab, its check list, its search button and its grid.
        details.pgc->setCurrentIndex(list);
        QListWidget *checks = details.CheckList(list);
        // Ticks left from an earlier call would widen the search, so all are cleared first.
        for (int i = 0; i < checks->count(); ++i)
            checks->item(i)->setCheckState(Qt::Unchecked);
        // Items are counted from 1, as in the server's details call, and list rows from 0: item 8
        // is row 7.
        QListWidgetItem *it = checks->item(item - 1);
        // Without scrolling, a low item may lie outside the viewport and the click at its
        // rectangle would miss it.
        checks->scrollToItem(it);
        const QRect box = checks->visualItemRect(it);
        // Ten pixels from the left edge, at half height, is meant to hit the check box and not the
        // text. The viewport gets the event because it is the widget that holds the items.
        QTest::mouseClick(checks->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
        // Shows that the click landed; otherwise the search would run with nothing ticked and an
        // empty result would prove nothing.
        EXPECT_EQ(it->checkState(), Qt::Checked) << item;
        QTest::mouseClick(details.SearchButton(list), Qt::LeftButton);
        TZcxGridDBTableView *grid = details.Grid(list);
        const int numberColumn = grid->ColumnByFieldName(QStringLiteral("FILING_PREFIX"))->Index();
        const int column = grid->ColumnByFieldName(QLatin1String(field))->Index();
        QStringList out;
        // A document may give several rows, one text each. An empty result means the document is
        // not listed, which the tests use as a check of its own.
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->CellText(row, numberColumn) == number)
                out << grid->CellText(row, column).removeIf([](QChar ch) { return ch.isSpace(); });
        return out;
    }

    // Must live as long as it is installed, from SetUp to TearDown.
    SalePrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

TEST_F(BmiSaleReportTest, TheRunComputesThePageFromOneCallAndPrintsIt)
{
    // The dealer type and its name are written before the window loads, since the captions checked
    // below are read right after Load(), before any run.
    serverSql(QStringLiteral("insert into custype_dealer (custytedealer_id, code) values (39101, 'F')"));
    // The name has a blank at both ends, and the P2 caption is expected without them.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CUSTYPE_DEALER', 1, 39101, ' Ford márkakereskedők ')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbmi_sale_report_frm w;
    w.Load();
    w.show();
    EXPECT_FALSE(w.datig->isEnabled());
    // The default period is the whole month before the current one: on 14 March it is 1 to 28
    // February, or 29 in a leap year. Starting from the first day keeps addMonths(-1) from being
    // clipped at a month's end and carries January back to December.
    const QDate today = qiro::ClockNow().date();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    EXPECT_EQ(qiro::ToQDate(w.dattol->Date()), first);
    EXPECT_EQ(qiro::ToQDate(w.datig->Date()), QDate(first.year(), first.month(), first.daysInMonth()));
    EXPECT_EQ(w.RowCaption(QStringLiteral("P2")), QStringLiteral("Ford márkakereskedők"));
    EXPECT_EQ(w.RowCaption(QStringLiteral("P16")), QStringLiteral("Gumiabroncsok"));
    // No source gives "A" another name here than the demo's; a missing code keeps its caption.
    EXPECT_EQ(w.RowCaption(QStringLiteral("P18")),
              GetLangText(1003734, QStringLiteral("Gépkocsi tartozékok")));
    // The slash is there whether or not the categories have names, so this holds for any reference
    // data.
    EXPECT_TRUE(w.RowCaption(QStringLiteral("P7")).contains(u'/'));

    w.dbc_site->SetKeyValue(0);
    // Drops the calls made by login and loading, so that the count below covers the run alone.
    takeSent();
    bool printed = false;
    {
        // Cancelling is enough here: the figures are already computed when the dialog appears, and
        // the page is examined through BuildReport() below.
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            printed = true;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    }
    EXPECT_TRUE(printed);
    QStringList calls;
    // The parameters are flattened to compact JSON, which has no blanks between tokens; the checks
    // below depend on that to match a name and its value as one piece.
    for (const auto &r : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral("BMI_PART_SALE")))
            calls << body;
    }
    // Stops the test here, because first() must not be called on an empty list. A second call
    // would mean that the page is put together from several queries.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("23:59:51")));
    // No site and no brand chosen: both keys go as null, never as 0.
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"psite\",\"value\":null")));
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"pbrand_id\",\"value\":null")));
    // The mechanics' warranty parts are the documents the details list under that row: the
    // page's figure is what the list sums.
    TZRpcClientDBQuery warranty;
    // Asks for item 8 of the revenue list over the same default period, with the three remaining
    // filters null, as the run was made without site or brand.
    warranty.LoadJsonResult(qiro::exchange::MainSession()->Call(
        QStringLiteral("BmiDetails.list"),
        {QStringLiteral("parts_revenue"), QVariantList{8}, first.toString(Qt::ISODate),
         QDate(first.year(), first.month(), first.daysInMonth()).toString(Qt::ISODate), QVariant(), QVariant(),
         QVariant()}));
    double warrantyCost = 0;
    // Adds the cost over all rows returned; with no rows it stays 0.
    for (warranty.First(); !warranty.Eof(); warranty.Next())
        warrantyCost += warranty.FieldByName(QStringLiteral("elabe"))->AsFloat();
    // Cells() holds display text, not numbers, so zero is the string "0" and the expected profit
    // goes through BmiFigureText as well.
    EXPECT_EQ(w.Cells().value(QStringLiteral("pP9_netto")), QStringLiteral("0"));
    EXPECT_EQ(w.Cells().value(QStringLiteral("pP9_profit")), BmiFigureText(-warrantyCost));
    // The report has to be prepared before its pages and items can be examined.
    auto report = w.BuildReport();
    report->Prepare();
    EXPECT_EQ(report->PageCount(), 1);
    QStringList texts;
    for (const auto &item : report->Items())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Ford márkakereskedők")));
    // The printed page must carry the very text that the window shows for the final result, not
    // one formatted separately.
    EXPECT_TRUE(texts.contains(w.Cells().value(QStringLiteral("pP29_profit"))));
}

// The counter-sales and tyre rows from the period's invoices: a part sold on a buyer
// invoice of the month adds its net to the revenue of its row and its stock move's
// purchase value to the cost; a tyre counts under the tyres, not the counter.
TEST_F(BmiSaleReportTest, ACounterSaleOfTheMonthCountsByItsNetAndPurchaseValue)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockToday();
    Tbmi_sale_report_frm w;
    w.Load();
    w.show();
    // The counter-sales and the tyre rows.
    const auto figures = [&w] { return runMonth(w, {"pP1_netto", "pP1_elabe", "pP16_netto", "pP16_elabe"}); };
    // The server may already hold sales of this month, so the test compares the change between two
    // runs and not absolute figures.
    const QList<double> before = figures();

    const QString day = today.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // The certified purchase price of 1800 is what the cost is checked against: two pieces make
    // 3600.
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, certified_purchprice) "
        "values (39195, 'BMI-39195', 'Ablaktörlő lapát', 1, 1800)"));
    // This booking group of type G is what sets the tyre apart: the other article has no group and
    // lands in the counter row.
    serverSql(QStringLiteral(
        "insert into art_booking_group (artgroup_id, code, description, art_booking_group_type) values "
        "(39196, 'TGUMI', 'Teszt gumik', 'G')"));
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, certified_purchprice, "
        "art_booking_group_id) values (39196, 'BMI-39196', 'Téli gumiabroncs', 1, 10000, 39196)"));
    // Stock of 5 and 4 pieces covers the 2 and 1 sold below.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(39195, 39195, 1, 3, 5), (39196, 39196, 1, 3, 4)"));
    // The invoice starts as a draft under head 39195, dated today so that it falls on the last day
    // of the period runMonth() sets.
    serverSql(
        QStringLiteral(
            "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
            "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (39195, 1, 2, "
            "'SZ', '%1', '%1', '%1', '%1', 1, 1, 2, 1, '1')")
            .arg(day));
    // Two lines on one invoice: 2 × 2500 = 5000 for the part and 1 × 15000 for the tyre. One
    // document thus has to be split between two rows.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
        "art_id, quantity, price, curr_netto, tax_id, from_type, from_id) values (39195, 39195, 1, "
        "1, 'Ablaktörlő lapát', 39195, 2, 2500, 5000, 1, 1, 3), (39196, 39195, 1, 2, 'Téli gumiabroncs', "
        "39196, 1, 15000, 15000, 1, 1, 3)"));
    // An empty text means success. Without the invoice the later checks could not hold, so the
    // test ends here on an error.
    const QString error = qiro::test::WriteBuyerInvoice(server, 39195);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();

    const QList<double> after = figures();
    EXPECT_DOUBLE_EQ(after.at(0) - before.at(0), 5000);
    // 2 pieces × 1800 of purchase price; the selling price of 2500 plays no part in the cost.
    EXPECT_DOUBLE_EQ(after.at(1) - before.at(1), 3600);
    EXPECT_DOUBLE_EQ(after.at(2) - before.at(2), 15000);
    EXPECT_DOUBLE_EQ(after.at(3) - before.at(3), 10000);

    // The details list the invoice under each row by the line the row counted.
    const QString number =
        serverValue(QStringLiteral("select max(i.filing_prefix) from invoice i join inv_item ii "
                                   "on ii.inv_id = i.inv_id where ii.art_id = 39195"));
    ASSERT_FALSE(number.isEmpty());
    Tbmi_sales_details_frm details(&w);
    details.show();
    // The helper clicks at pixel positions, which needs a window that is really laid out and on
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&details));
    // Item 1 must show only the part's line and item 13 only the tyre's, though both are on the
    // same invoice. Item 2 is the counter-check: the invoice must not appear there at all.
    const struct
    {
        int item;
        QStringList netto, elabe;
    } rows[] = {{1, {"5000,00"}, {"3600,00"}}, {13, {"15000,00"}, {"10000,00"}}, {2, {}, {}}};
    for (const auto &r : rows) {
        EXPECT_EQ(listed(details, 0, r.item, number, "NETTO"), r.netto) << r.item;
        EXPECT_EQ(listed(details, 0, r.item, number, "ELABE"), r.elabe) << r.item;
    }
}

// The parts of the service internal vouchers: a mechanic warranty voucher's part counts its
// certified cost in the warranty row, a part issued on a new-vehicle worksheet (the
// new-vehicle sector's cost centre) its issue net and net in the vehicle accessories row;
// the details list each voucher under its row, and a reversed voucher under none.
TEST_F(BmiSaleReportTest, TheWorkshopsAndNewVehicleWorksheetsVouchersCountTheirParts)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockToday();
    Tbmi_sale_report_frm w;
    w.Load();
    w.show();
    // The warranty row is watched for its cost only; its revenue is checked further down in the
    // details list.
    const auto figures = [&w] { return runMonth(w, {"pP9_elabe", "pP18_netto", "pP18_elabe"}); };
    const QList<double> before = figures();

    const QString day = today.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const int year = today.year();
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id) values (39197, "
                             "'BMI-39197', 'Fékbetét', 1), (39198, 'BMI-39198', 'Csomagtértálca', 1)"));
    // Issues are negative moves. The first takes 2 pieces at 4000, so its cost is 8000; the third
    // would add another 4000 if its reversed voucher were counted.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice) "
                             "values (39197, 39197, 39197, -2, 4000), (39198, 39198, 39198, -1, 9000), (39199, "
                             "39199, 39197, -1, 4000)"));
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, wptype_id) values (39197, 'TBG', 3)"));
    // The three vouchers share type, site and day. The last differs from the first in having
    // vou_st_id filled, which is what takes it out of the figures.
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, internal_voucher_type_id, site_id, vou_st_id) values "
                             "(39197, 'TBG', %1, 39197, '%2', 2, 1, null), (39198, 'TBU', %1, 39198, '%2', 2, 1, "
                             "null), (39199, 'TBG', %1, 39199, '%2', 2, 1, 39200)")
                  .arg(year)
                  .arg(day));
    const QString mechanic =
        serverValue(QStringLiteral("select costcover_id from costcover where zentho_code = 'SERV-SZER'"));
    // The sector may have several cost centres; the lowest id serves, as the sector and not the
    // single centre decides the row.
    const QString newVehicles = serverValue(QStringLiteral("select min(costcover_id) from costcover where agazat_id = 4"));
    // min() over no rows yields a null, which the helper gives back as this text; used further it
    // would break the insert below.
    ASSERT_NE(newVehicles, QStringLiteral("<none>"));
    // The values are chosen to tell the sources apart: the warranty item has 7000 as its value
    // while its move is worth 8000, and the worksheet item has 12000 and 15000 while its move is
    // worth 9000.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, art_id, storemove_id, quantity, "
                             "q_multiplayer, value, inv_netto, wjobtype, costcover_id) values (39197, 39197, 39197, "
                             "39197, 2, 1, 7000, 0, 1, %1), (39198, 39198, 39198, 39198, 1, 1, 12000, 15000, null, "
                             "%2), (39199, 39199, 39197, 39199, 1, 1, 3500, 0, 1, %1)")
                  .arg(mechanic, newVehicles));

    const QList<double> after = figures();
    // 2 × 4000 from the stock move. A result of 7000 would mean the item's value was taken, and
    // 12000 that the reversed voucher was counted too.
    EXPECT_DOUBLE_EQ(after.at(0) - before.at(0), 8000);
    EXPECT_DOUBLE_EQ(after.at(1) - before.at(1), 15000);
    // The item's own value of 12000 is the cost here, not the 9000 of the stock move as in the
    // warranty row.
    EXPECT_DOUBLE_EQ(after.at(2) - before.at(2), 12000);

    Tbmi_sales_details_frm details(&w);
    details.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&details));
    // The number is put together from prefix, year and serial, the serial padded to six digits:
    // 39197 becomes 039197.
    const QString warranty = QStringLiteral("TBG-%1/039197").arg(year);
    const QString reversed = QStringLiteral("TBG-%1/039199").arg(year);
    const QString worksheet = QStringLiteral("TBU-%1/039198").arg(year);
    EXPECT_EQ(listed(details, 0, 8, warranty, "ELABE"), QStringList{QStringLiteral("8000,00")});
    EXPECT_EQ(listed(details, 0, 8, warranty, "NETTO"), QStringList{QStringLiteral("0,00")});
    // The empty result stands for "not listed": the reversed voucher has the same cost centre and
    // article as the first, so only its reversal can keep it out.
    EXPECT_TRUE(listed(details, 0, 8, reversed, "ELABE").isEmpty());
    EXPECT_EQ(listed(details, 0, 15, worksheet, "NETTO"), QStringList{QStringLiteral("15000,00")});
    EXPECT_EQ(listed(details, 0, 15, worksheet, "ELABE"), QStringList{QStringLiteral("12000,00")});
    // The neighbouring item must not pick up the warranty voucher as well, or it would be counted
    // twice.
    EXPECT_TRUE(listed(details, 0, 9, warranty, "ELABE").isEmpty());
}

// The direct costs from the parts store's incoming invoices: an advertising cost invoiced
// to the store under a booking code of the advertising category, written by the invoice's
// own procedure, adds its net to the advertising row and the direct costs, and the cost
// list of the details shows the invoice under that row alone.
TEST_F(BmiSaleReportTest, AnAdvertisingCostOfTheStoreCountsInItsRowAndTheCostListShowsIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockToday();
    // Three records form a chain: the draft line carries booking code 39292, the link ties that
    // code to category 39291, and the category decides the row of the cost.
    serverSql(
        QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code) values (39291, 'A', "
                       "'D39')"));
    serverSql(
        QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) values (39292, 39291)"));
    Tbmi_sale_report_frm w;
    w.Load();
    w.show();
    // The advertising and the delivery cost rows and the direct costs.
    const auto figures = [&w] { return runMonth(w, {"pP22_elabe", "pP23_elabe", "pP28_elabe"}); };
    // Taken after the category is set up but before the invoice exists, so the invoice alone
    // accounts for the change.
    const QList<double> before = figures();

    const QString day = today.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    serverSql(
        QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                       "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                       "supply_voucher) values (39293, 1, 2, 'BKSZ', '%1', '%1', '%1', '%1', 1, 1, 2, 1, '1', "
                       "'HIRD-39293')")
            .arg(day));
    // The line has no article, only a booking code and a cost centre; the cost centre is what ties
    // the cost to the parts store.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
        "quantity, price, curr_netto, value, tax_id, arv_id, costcoverid) values (39293, 39293, 7, 1, "
        "'Hirdetés', 1, 24000, 24000, 24000, 1, 39292, (select min(costcover_id) from costcover where "
        "zentho_code = 'RAKT'))"));
    // The third argument is given here but left out for the counter sale, as this draft is an
    // incoming invoice with a supplier's voucher number.
    const QString error = qiro::test::WriteBuyerInvoice(server, 39293, true);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    const QList<double> after = figures();
    EXPECT_DOUBLE_EQ(after.at(0) - before.at(0), 24000);
    // The delivery row stays put while P28 rises by the same 24000 as the advertising row, so the
    // cost is counted once.
    EXPECT_DOUBLE_EQ(after.at(1) - before.at(1), 0);
    EXPECT_DOUBLE_EQ(after.at(2) - before.at(2), 24000);

    // The draft's arv_id is found again as book_id on the written line, which leads back to the
    // invoice's number.
    const QString number =
        serverValue(QStringLiteral("select max(i.filing_prefix) from invoice i join inv_item ii "
                                   "on ii.inv_id = i.inv_id where ii.book_id = 39292"));
    ASSERT_FALSE(number.isEmpty());
    Tbmi_sales_details_frm details(&w);
    details.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&details));
    // List 1 holds the costs and numbers its items on its own: item 1 there is not the item 1 of
    // the revenue list.
    EXPECT_EQ(listed(details, 1, 1, number, "NETTO"), QStringList{QStringLiteral("24000,00")});
    EXPECT_TRUE(listed(details, 1, 2, number, "NETTO").isEmpty());
}

// Opens the window through the module opener rather than constructing it, because the tests above
// never pass the right check when they build the form directly.
TEST_F(BmiSaleReportTest, WithoutTheStockRightTheWindowDoesNotOpen)
{
    // Both records of the right have to go, the one given to users and the one through function
    // groups, and this is done before login.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'BMI_stock'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = 'BMI_stock'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool opened = false;
    {
        OnModal<Tbmi_sale_report_frm> window(
            [&](Tbmi_sale_report_frm *w) {
                opened = true;
                // Should the window open after all, closing it lets the modal call return, so the
                // test fails on the flag and does not hang.
                w->reject();
            },
            1000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_bmi_sale_report"), {},
                             QStringLiteral("statistics"));
    }
    EXPECT_FALSE(opened);
    // The refusal must be told to the user, and told once.
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
