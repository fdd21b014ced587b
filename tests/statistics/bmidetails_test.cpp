// The documents behind the parts and service statistics: the check lists and their
// requests, and both windows over the reference server: ticked rows listed per document
// (an item of two ticked rows once), invoices and vouchers sorted together, the cost
// centre and the bank rows of the cost lists, the margin lists fetched once, nothing
// ticked refused, the documents a row opens and the print's titles.

#include "chooserfixture.h"
#include "qtwait.h"
#include "referenceserver.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "exchange/jobs/jobshelpers.h"
#include "rpc/rpcsession.h"
#include "base/exception.h"
#include "finance/common/financeservices.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "statistics/bmi/bmidetailsform.h"
#include "statistics/bmi/bmisalereport.h"
#include "statistics/bmi/bmiservicereport.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/bmidetailslists.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// Pins the contract between the check lists and the server: the order of the row codes, and the
// seven positions of a request. The server gets the 1-based positions of the ticked rows, not
// their codes, so moving a code within a list changes what a tick asks for.
TEST(BmiDetailsLists, ListsFollowTheReportRowsAndRequestsCarryNullKeys)
{
    const struct
    {
        const QList<TBmiDetailsList> &lists;
        int revenue, cost;
        const char *first, *lastCost, *centre;
    } cases[] = {
        {BmiPartsDetailsLists(), 15, 6, "P1", "P26", "RAKT"},
        {BmiServiceDetailsLists(false), 8, 8, "S1", "S23", "SERV-SZER"},
        {BmiServiceDetailsLists(true), 7, 8, "R1", "R23", "SERV-KAR"},
    };
    for (const auto &c : cases) {
        // The three lists come in a fixed order, revenue, cost and margin, and the window tests
        // address them by that index.
        ASSERT_EQ(c.lists.size(), 3);
        EXPECT_EQ(c.lists.at(0).rowCodes.size(), c.revenue);
        EXPECT_EQ(c.lists.at(1).rowCodes.size(), c.cost);
        // The margin list has no rows to tick, so it has no codes.
        EXPECT_TRUE(c.lists.at(2).rowCodes.isEmpty());
        EXPECT_EQ(c.lists.at(0).rowCodes.first(), QLatin1String(c.first));
        // The financing row, the bank part of the list, comes last.
        EXPECT_EQ(c.lists.at(1).rowCodes.last(), QLatin1String(c.lastCost));
        EXPECT_EQ(c.lists.at(1).costCentreCode, QLatin1String(c.centre));
        EXPECT_EQ(c.lists.at(2).kind, EBmiDetailsKind::Margin);
    }
    const TBmiDetailsList &cost = BmiPartsDetailsLists().at(1);
    // The request's order is family, blocks, first day, last day, brand, site, cost centre. Here
    // brand 0 must become null, while site 3 and cost centre 44 go through unchanged.
    const QVariantList p = BmiDetailsParams(cost, {1, 6}, QStringLiteral("2027-01-01"),
                                            QStringLiteral("2027-01-31"), 0, 3, 44);
    ASSERT_EQ(p.size(), 7);
    EXPECT_EQ(p.at(1).toList(), (QVariantList{1, 6}));
    EXPECT_TRUE(p.at(4).isNull());
    EXPECT_EQ(p.at(5).toInt(), 3);
    EXPECT_EQ(p.at(6).toInt(), 44);
    // The same 44 is passed for the revenue list and must be dropped there, as it belongs to the
    // cost list. The next line shows that a site of -1 becomes null, just as a brand of 0 does.
    EXPECT_TRUE(BmiDetailsParams(BmiPartsDetailsLists().at(0), {1}, {}, {}, 2, -1, 44).at(6).isNull());
    EXPECT_TRUE(BmiDetailsParams(BmiPartsDetailsLists().at(0), {1}, {}, {}, 2, -1, 44).at(5).isNull());
    // The captions and the period are joined by a comma and a blank after the period's outer
    // blanks are cut. Without captions there is no leading comma, so "x " gives just "x".
    EXPECT_EQ(BmiDetailsSubtitle({QStringLiteral("Pult"), QStringLiteral("Gumi")}, QStringLiteral(" 2027.01.01 - ")),
              QStringLiteral("Pult, Gumi, 2027.01.01 -"));
    EXPECT_EQ(BmiDetailsSubtitle({}, QStringLiteral("x ")), QStringLiteral("x"));
}

// Base of the window tests. It fixes the dates that the seeded documents use, drives the windows
// by mouse as a user would, reads back the rows of this test from the grids, and catches prints
// instead of letting them go out.
class BmiDetailsTest : public ChooserSessionTest
{
protected:
    // The seeded documents must fall into the period the report opens with, which is the month
    // before the current one. Everything is derived from the program's clock: with today at
    // 2027-02-15, from is 2027-01-01, day is 2027-01-03 and lastDay is 2027-01-31.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterStatisticsModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        const QDate today = qiro::ClockNow().date();
        // The first of the month is built before stepping back, so the step can't be shortened by
        // a missing 30th or 31st, and January leads to December of the year before.
        from = QDate(today.year(), today.month(), 1).addMonths(-1);
        day = from.addDays(2).toString(Qt::ISODate);
        lastDay = QDate(from.year(), from.month(), from.daysInMonth()).toString(Qt::ISODate);
        // The handler captures this fixture, so the earlier one is kept and put back in TearDown
        // before the fixture goes away.
        m_previousPrint = SetGridExportPrintHandler([this](const TGridExportPrintArgs &a) { printed << a; });
    }
    // The slots outlive a test, while the lambdas put in them refer to its local variables. They
    // are emptied here so that no later test calls into variables that are gone.
    void TearDown() override
    {
        SetGridExportPrintHandler(m_previousPrint);
        TFinanceServices::ShowBankItemEditorSlot() = nullptr;
        TPartsServices::ShowSupplierInvoiceSlot() = nullptr;
        TNeighbourServices::OpenWorkformSlot() = nullptr;
        ChooserSessionTest::TearDown();
    }

    // A document item of a list's block; the test's documents are numbered "TBD/<doc>".
    void seed(int id, const char *family, int block, const char *kind, int doc, int itemKey, double netto,
              double elabe, const QString &date, int costcover = 0, double prodtime = 0, int site = 1)
    {
        // One value can fill several columns: doc 39951 gives the document id, the work order id,
        // "TBD/39951" and "MLP/39951", and netto also fills netto1. A guid "G<id>" is set just for
        // kind 'B'. The cost centre is unquoted so that 0 can be written as null.
        serverSql(QStringLiteral("insert into bmi_detail_item (id, family, block, doc_kind, doc_id, guid, item_key, "
                                 "filing_prefix, perform_date, only_parts, wkf_id, wkfnumber, netto, elabe, netto1, "
                                 "invtime, prodtime, brand_id, site_id, costcover_id) values (%1, '%2', %3, '%4', "
                                 "%5, case when '%4' = 'B' then 'G%1' end, %6, 'TBD/%5', '%7', '*', %5, 'MLP/%5', %8, %9, %8, 1, %10, 1, %11, %12)")
                      .arg(id)
                      .arg(QLatin1String(family))
                      .arg(block)
                      .arg(QLatin1String(kind))
                      .arg(doc)
                      .arg(itemKey)
                      .arg(date)
                      .arg(netto)
                      .arg(elabe)
                      .arg(prodtime)
                      .arg(site)
                      .arg(costcover ? QString::number(costcover) : QStringLiteral("null")));
    }

    // A template because the test opens two different report classes with the same members. Key 0
    // in both combos means no filter, and the request then carries null for them. A test that
    // wants a site sets it after this call.
    template <class Report> void openReport(Report &report)
    {
        report.LoadFilters();
        report.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&report));
        report.dbc_brand->SetKeyValue(0);
        report.dbc_site->SetKeyValue(0);
    }

    // Item numbers count from 1, like the blocks in seed. All boxes are first cleared by code,
    // then the wanted ones are clicked, so the window sees real changes and the result doesn't
    // depend on earlier ticks.
    static void tick(TBmiDetailsForm &w, int list, std::initializer_list<int> items)
    {
        QListWidget *checks = w.CheckList(list);
        for (int i = 0; i < checks->count(); ++i)
            checks->item(i)->setCheckState(Qt::Unchecked);
        for (int item : items) {
            QListWidgetItem *it = checks->item(item - 1);
            // An item scrolled out of view has its rectangle outside the viewport, where a click
            // would miss it.
            checks->scrollToItem(it);
            // On the box at the item's left edge.
            const QRect r = checks->visualItemRect(it);
            QTest::mouseClick(checks->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 10, r.center().y()));
            EXPECT_EQ(it->checkState(), Qt::Checked) << item;
        }
    }

    // The button is enabled just when the ticks changed since the last search, so tick comes
    // first. A failed assertion here leaves this helper alone; the test itself goes on.
    static void search(TBmiDetailsForm &w, int list)
    {
        ASSERT_TRUE(w.SearchButton(list)->isEnabled());
        QTest::mouseClick(w.SearchButton(list), Qt::LeftButton);
    }

    // The column's texts (no spaces) on this test's rows, in the grid's order.
    static QStringList ours(TZcxGridDBTableView *tv, const char *field)
    {
        // Stays empty if the grid has no such column, so a misspelt field shows up as a failed
        // comparison.
        QStringList out;
        TZcxGridDBColumn *number = tv->ColumnByFieldName(QStringLiteral("FILING_PREFIX"));
        TZcxGridDBColumn *c = tv->ColumnByFieldName(QLatin1String(field));
        for (int row = 0; c && row < tv->RowCount(); ++row) {
            // The reference data may have documents in the same period; the number's prefix tells
            // the seeded ones apart.
            if (!tv->CellText(row, number->Index()).startsWith(QLatin1String("TBD")))
                continue;
            QString text = tv->CellText(row, c->Index());
            // Removes grouping blanks, the non-breaking kind included, so that an amount can be
            // compared as "1500,00" whatever blank stands in it.
            text.removeIf([](QChar ch) { return ch.isSpace(); });
            out << text;
        }
        return out;
    }

    // Focuses by document number, as row positions shift with other data. If several rows carry
    // the number the last one gets the focus, and if none does the focus stays where it was.
    static void focusRow(TZcxGridDBTableView *tv, const QString &number)
    {
        TZcxGridDBColumn *c = tv->ColumnByFieldName(QStringLiteral("FILING_PREFIX"));
        for (int row = 0; row < tv->RowCount(); ++row)
            if (tv->CellText(row, c->Index()) == number)
                tv->SetFocusedRowIndex(row);
    }

    // Taking the requests also empties the record, so each call returns just those sent since the
    // last one. Calls to other server methods are dropped with it.
    QList<Sent> listRequests()
    {
        QList<Sent> out;
        for (const Sent &r : takeSent())
            if (r.method.startsWith(QLatin1String("BmiDetails.")))
                out << r;
        return out;
    }

    QDate from;
    QString day, lastDay;
    QList<TGridExportPrintArgs> printed;

private:
    GridExportPrintHandler m_previousPrint;
};

// Invoice 39951 has two items, 1000 and 500 net with costs of 600 and 300, which gives 1500 net
// and a margin of 600. The remaining seeds test the borders of the selection: the last day, the
// day before the period, and another site.
TEST_F(BmiDetailsTest, PartsRevenueListsTheTickedRowsDocumentsOnceSortedTogether)
{
    seed(39901, "parts_revenue", 1, "I", 39951, 1, 1000, 600, day);
    seed(39902, "parts_revenue", 1, "I", 39951, 2, 500, 300, day);
    // One item counted by the counter row and the tyre row.
    seed(39903, "parts_revenue", 13, "I", 39951, 2, 500, 300, day);
    // Dated on the last day of the period, which must still count. The next two must not appear:
    // one is performed a day before the period, the other belongs to site 2 while the report is
    // set to site 1.
    seed(39904, "parts_revenue", 8, "V", 39940, 3, 0, 250, lastDay);
    seed(39905, "parts_revenue", 1, "I", 39952, 4, 700, 100, from.addDays(-1).toString(Qt::ISODate));
    seed(39906, "parts_revenue", 1, "I", 39953, 5, 900, 100, day, 0, 0, 2);
    Tbmi_sale_report_frm report;
    report.Load();
    openReport(report);
    // Set after openReport, which puts the site back to no filter.
    report.dbc_site->SetKeyValue(1);
    Tbmi_sales_details_frm w(&report);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.pgc->currentIndex(), 0);
    EXPECT_EQ(w.CheckList(0)->count(), 15);
    // Position and code differ: the 13th row is P16, so block 13 in the seeds stands for P16.
    EXPECT_EQ(w.CheckList(0)->item(12)->text(), report.RowCaption(QStringLiteral("P16")));
    EXPECT_FALSE(w.btn_view->isEnabled());
    TZcxGridDBTableView *grid = w.Grid(0);

    // Item 2 lies in blocks 1 and 13. Ticking both must still give 1500 and not 2000, while 13
    // alone gives its 500 with a margin of 200. In the last case voucher 39940 stands before
    // invoice 39951, although it is dated later.
    const struct
    {
        std::initializer_list<int> items;
        QStringList numbers, netto, margin;
    } cases[] = {
        {{9, 8}, {"TBD/39940"}, {"0,00"}, {"-250,00"}},
        {{1}, {"TBD/39951"}, {"1500,00"}, {"600,00"}},
        {{1, 13}, {"TBD/39951"}, {"1500,00"}, {"600,00"}},
        {{13}, {"TBD/39951"}, {"500,00"}, {"200,00"}},
        {{1, 8}, {"TBD/39940", "TBD/39951"}, {"0,00", "1500,00"}, {"-250,00", "600,00"}},
    };
    for (const auto &c : cases) {
        tick(w, 0, c.items);
        // The new ticks have closed the previous list, so there is nothing to print until the
        // search below.
        EXPECT_FALSE(w.btn_print->isEnabled());
        search(w, 0);
        EXPECT_EQ(ours(grid, "FILING_PREFIX"), c.numbers);
        EXPECT_EQ(ours(grid, "NETTO"), c.netto);
        EXPECT_EQ(ours(grid, "MARGIN"), c.margin);
        EXPECT_TRUE(w.btn_view->isEnabled());
        EXPECT_TRUE(w.btn_print->isEnabled());
        // With an unchanged selection a second search is not offered; the next tick enables the
        // button again.
        EXPECT_FALSE(w.SearchButton(0)->isEnabled());
    }
    const QList<Sent> sent = listRequests();
    ASSERT_FALSE(sent.isEmpty());
    // The request of the last case: blocks 1 and 8 in list order, the report's first day, no
    // brand, and site 1.
    const QJsonArray last = sent.last().params;
    EXPECT_EQ(last.at(1).toArray(), (QJsonArray{1, 8}));
    EXPECT_EQ(last.at(2).toString(), from.toString(Qt::ISODate));
    EXPECT_TRUE(last.at(4).isNull()); // no brand: null, never 0
    EXPECT_EQ(last.at(5).toInt(), 1);

    // The voucher row opens its voucher with the row's parts filter.
    focusRow(grid, QStringLiteral("TBD/39940"));
    bool voucherShown = false;
    {
        // Must be in place before the click, as the click doesn't return while the modal voucher
        // window is open. The lambda closes that window itself, and the flag proves that it was
        // opened at all.
        OnModal<Tint_voucher_frm> voucher([&](Tint_voucher_frm *v) {
            voucherShown = true;
            v->reject();
        });
        QTest::mouseClick(w.btn_view, Qt::LeftButton);
    }
    EXPECT_TRUE(voucherShown);

    // A tick changed: the list closes until the next search.
    tick(w, 0, {1});
    EXPECT_EQ(grid->RowCount(), 0);
    EXPECT_TRUE(w.SearchButton(0)->isEnabled());
    EXPECT_FALSE(w.btn_view->isEnabled());
    EXPECT_FALSE(w.btn_print->isEnabled());
}

// Relies on the lists opening with no box ticked. The margin list is left out because it has
// nothing to tick.
TEST_F(BmiDetailsTest, NothingTickedIsRefusedWithoutAskingTheServer)
{
    Tbmi_sale_report_frm report;
    report.Load();
    openReport(report);
    Tbmi_sales_details_frm w(&report);
    w.show();
    for (int list : {0, 1}) {
        w.pgc->setCurrentIndex(list);
        dialogs.clear();
        // Emptied after the page change, so that the check below concerns the click on the button
        // alone.
        takeSent();
        QTest::mouseClick(w.SearchButton(list), Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{BmiRequiredText(1003765)});
        EXPECT_TRUE(listRequests().isEmpty());
        EXPECT_FALSE(w.btn_print->isEnabled());
    }
}

// The parts cost list is tied to the cost centre with the code RAKT. The items in blocks 1 and 3
// of invoice 39961 add up to 5000, while the 9000 of invoice 39962 lies on another cost centre and
// must stay out, although its block is ticked.
TEST_F(BmiDetailsTest, PartsCostsKeepToTheStoresCostCentreAndTheFinancingRowListsBankItems)
{
    const int store = serverValue(QStringLiteral("select costcover_id from costcover where zentho_code = 'RAKT'")).toInt();
    ASSERT_GT(store, 0);
    seed(39911, "parts_cost", 1, "I", 39961, 11, 4000, 0, day, store);
    seed(39912, "parts_cost", 3, "I", 39961, 12, 1000, 0, day, store);
    seed(39913, "parts_cost", 1, "I", 39962, 13, 9000, 0, day, 39602);
    // A bank item has no document id, so its number reads "TBD/0" and the seed gives it the guid
    // "G39914", by which it is opened later.
    seed(39914, "parts_cost", 6, "B", 0, 14, -300, 0, day, store);
    Tbmi_sale_report_frm report;
    report.Load();
    openReport(report);
    Tbmi_sales_details_frm w(&report);
    w.show();
    w.pgc->setCurrentIndex(1);
    // The cost centre is 0 until the first search of the list, and has the store's id after it.
    EXPECT_EQ(w.CostCentre(1), 0);
    tick(w, 1, {1, 3});
    search(w, 1);
    EXPECT_EQ(w.CostCentre(1), store);
    EXPECT_EQ(ours(w.Grid(1), "NETTO"), QStringList{QStringLiteral("5000,00")});
    focusRow(w.Grid(1), QStringLiteral("TBD/39961"));
    int invoice = 0;
    // Stands in for the supplier invoice window and notes the id it is asked to show.
    TPartsServices::ShowSupplierInvoiceSlot() = [&](QWidget *, int, int id) { invoice = id; };
    QTest::mouseClick(w.btn_view, Qt::LeftButton);
    EXPECT_EQ(invoice, 39961);

    // Row 6 is the last of the parts cost rows, the financing one, whose documents are bank items.
    tick(w, 1, {6});
    search(w, 1);
    EXPECT_EQ(ours(w.Grid(1), "NETTO"), QStringList{QStringLiteral("-300,00")});
    QString guid;
    // A bank row is opened by its guid, since its document id of 0 would identify nothing.
    TFinanceServices::ShowBankItemEditorSlot() = [&](TBankItemRequest &r) {
        guid = r.itemGuid;
        return true;
    };
    focusRow(w.Grid(1), QStringLiteral("TBD/0"));
    QTest::mouseClick(w.btn_view, Qt::LeftButton);
    EXPECT_EQ(guid, QStringLiteral("G39914"));
    const QList<Sent> sent = listRequests();
    ASSERT_FALSE(sent.isEmpty());
    // The cost centre goes to the server as the seventh value, so the selection is made there and
    // not in the grid.
    EXPECT_EQ(sent.last().params.at(6).toInt(), store);
}

// The margin list needs no ticks: it loads when its page is first shown. The test counts the
// requests around page changes, then looks at what View and Print do on that page.
TEST_F(BmiDetailsTest, TheMarginListIsFetchedOnceAtItsFirstVisitAndPrintsWithoutSubtitle)
{
    // Rows of one document with the same MARGIN_1 are added up: 120 and 80 at 30 become one row of
    // 200, while the 40 at 50 remains a row of its own. With the voucher's 5 at 10 that makes
    // three rows out of four items.
    serverSql(QStringLiteral("insert into bmi_detail_item (id, family, doc_kind, doc_id, item_key, filing_prefix, "
                             "perform_date, margin_1, margin, brand_id, site_id) values (39921, 'parts_margin', "
                             "'I', 39971, 1, 'TBD/39971', '%1', 30, 120, 1, 1), (39922, 'parts_margin', 'I', "
                             "39971, 2, 'TBD/39971', '%1', 30, 80, 1, 1), (39923, 'parts_margin', 'I', 39971, "
                             "3, 'TBD/39971', '%1', 50, 40, 1, 1), (39925, 'parts_margin', 'V', 39973, 4, "
                             "'TBD/39973', '%1', 10, 5, 1, 1)")
                  .arg(day));
    Tbmi_sale_report_frm report;
    report.Load();
    openReport(report);
    Tbmi_sales_details_frm w(&report);
    w.show();
    // Drops the requests of opening the windows, so the count below starts with the first visit.
    takeSent();
    w.pgc->setCurrentIndex(2);
    QStringList shares = ours(w.Grid(2), "MARGIN_1");
    // Sorted as text because the grid's order is not what is tested here; "200,00" comes before
    // "40,00" for the same reason.
    shares.sort();
    EXPECT_EQ(shares, (QStringList{QStringLiteral("10"), QStringLiteral("30"), QStringLiteral("50")}));
    QStringList margins = ours(w.Grid(2), "MARGIN");
    margins.sort();
    EXPECT_EQ(margins, (QStringList{QStringLiteral("200,00"), QStringLiteral("40,00"), QStringLiteral("5,00")}));
    EXPECT_FALSE(w.btn_print->isEnabled()); // no search yet
    w.pgc->setCurrentIndex(0);
    w.pgc->setCurrentIndex(2);
    // Leaving the page and coming back sends nothing more.
    EXPECT_EQ(listRequests().size(), 1);

    // View and Print keep the last search's state: after a search with rows they serve the
    // margin list, which prints under its title only and opens a voucher row's voucher.
    seed(39924, "parts_revenue", 1, "I", 39972, 1, 100, 0, day);
    w.pgc->setCurrentIndex(0);
    tick(w, 0, {1});
    search(w, 0);
    ASSERT_TRUE(w.btn_print->isEnabled());
    w.pgc->setCurrentIndex(2);
    EXPECT_EQ(listRequests().size(), 1); // the search; the margin list stays as fetched
    QTest::mouseClick(w.btn_print, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed.first().title, GetLangText(1003724, QStringLiteral("ALKATRÉSZ KERESKEDELEM")));
    EXPECT_TRUE(printed.first().reportTitle.isEmpty());
    // The print takes the grid of the page in front, not the one that was searched last.
    EXPECT_EQ(printed.first().control, w.Grid(2));
    // The voucher among the seeded margin rows; View must go by the focused row's kind and open
    // the voucher window.
    focusRow(w.Grid(2), QStringLiteral("TBD/39973"));
    bool voucherShown = false;
    {
        OnModal<Tint_voucher_frm> voucher([&](Tint_voucher_frm *v) {
            voucherShown = true;
            v->reject();
        });
        QTest::mouseClick(w.btn_view, Qt::LeftButton);
    }
    EXPECT_TRUE(voucherShown);
}

// Goes the user's way, from the report's button through the modal details window to the print. All
// the work in that window happens inside the lambda, while the click on the button is still
// waiting.
TEST_F(BmiDetailsTest, TheReportsDetailsButtonOpensTheListsAndTheirPrintNamesTheTickedRowsAndDates)
{
    seed(39931, "parts_revenue", 1, "I", 39981, 1, 100, 50, day);
    seed(39932, "parts_revenue", 13, "I", 39982, 2, 100, 50, day);
    Tbmi_sale_report_frm report;
    report.Load();
    openReport(report);
    QString subtitle, periodLine;
    bool opened = false;
    {
        OnModal<Tbmi_sales_details_frm> details([&](Tbmi_sales_details_frm *w) {
            opened = true;
            // Read while the details window is open and kept in a local, so that it can be
            // compared after the window has closed.
            periodLine = report.PeriodLine();
            tick(*w, 0, {1, 13});
            search(*w, 0);
            QTest::mouseClick(w->btn_print, Qt::LeftButton);
            w->reject();
        });
        QTest::mouseClick(report.details_btn, Qt::LeftButton);
    }
    // If the window never opened, the values below were never filled, so the test ends here.
    ASSERT_TRUE(opened);
    // The dates only: the details never name the site or the brand.
    EXPECT_EQ(periodLine, report.DatesLine());
    ASSERT_EQ(printed.size(), 1);
    // Ticks 1 and 13 appear as the captions of P1 and P16, followed by the dates without their
    // outer blanks.
    EXPECT_EQ(printed.first().reportTitle, report.RowCaption(QStringLiteral("P1")) + QStringLiteral(", ") +
                                               report.RowCaption(QStringLiteral("P16")) + QStringLiteral(", ") +
                                               periodLine.trimmed());
}

// The workshops' lists read the documents the service report counts: a mechanic revision
// job's labour and hours, a subcontracted line split to two subcontractors (its net once,
// both shares as cost) next to a warranty voucher's subcontracted line, a reversing warranty
// voucher's negative hours, an insurer's body repair of another site, and the financing
// row's bank item of the workshop's own cost centre only.
TEST_F(BmiDetailsTest, ServiceListsPerWorkshopReadTheDocumentsTheReportCounts)
{
    const int year = from.year();
    const QString stamp = day + QStringLiteral(" 00:00:00");
    // Kept as text, as the ids go into the SQL below and are later compared with the window's cost
    // centre.
    const QString mechanic =
        serverValue(QStringLiteral("select costcover_id from costcover where zentho_code = 'SERV-SZER'"));
    const QString body = serverValue(QStringLiteral("select costcover_id from costcover where zentho_code = 'SERV-KAR'"));
    // Three work orders of site 1 with work type 1 for the mechanic workshop, and one of site 2
    // with work type 3 for the body repair.
    serverSql(QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial, worktype_id, site_id) "
                             "values (39990, 'MU', %1, 39990, 1, 1), (39993, 'MU', %1, 39993, 1, 1), (39995, 'MU', "
                             "%1, 39995, 1, 1), (39996, 'MU', %1, 39996, 3, 2)")
                  .arg(year));
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, worktype_id, bmi_category_id) values "
                             "(39991, 39990, 'Éves szerviz', 1, 2), (39994, 39993, 'Garanciális javítás', 1, 1), "
                             "(39997, 39996, 'Sárvédő javítás', 3, 1)"));
    // The body repair job has two entries, 3 and 4 hours, which the list must show as 7. The 2.5
    // hours of the warranty job are expected with a minus sign.
    serverSql(QStringLiteral("insert into productive_times (pt_id, cus_link_id, job_id, w_start, hours) values "
                             "(39991, 3, 39991, '%1', 1.5), (39994, 3, 39994, '%1', 2.5), (39997, 3, 39997, '%1', "
                             "3), (39998, 3, 39997, '%1', 4)")
                  .arg(stamp));
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, perform_date, site_id, wkf_id, "
                             "inv_value, insurance_id) values (39991, 2, 'TBD/39991', '%1', 1, 39990, 1300, null), "
                             "(39993, 2, 'TBD/39993', '%1', 2, 39996, 1200, 1)")
                  .arg(stamp));
    // Invoice 39991 is worth 1300: 800 of labour with a quantity of 2, and a subcontracted line of
    // 500.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, booked, job_id, wjobtype, netto, "
                             "quantity, q_multiplayer, price) values (39991, 39991, 1, 2, 39991, null, 800, 2, 1, "
                             "400), (39992, 39991, 1, 4, null, 1, 500, 1, 1, 500), (39993, 39993, 1, 2, 39997, null, "
                             "1200, 3, 1, 400)"));
    // The vouchers use this prefix, which is why their rows pass the "TBD" test in ours.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, wptype_id) values (39990, 'TBD', 3)"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, site_id, wkf_id, vou_std_id) values (39990, 'TBD', %1, "
                             "39990, '%2', 1, 39995, null), (39992, 'TBD', %1, 39992, '%2', 1, 39993, 1)")
                  .arg(year)
                  .arg(stamp));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, witemtype, wjobtype, quantity, "
                             "q_multiplayer) values (39990, 39990, 4, 1, 1, 1), (39992, 39992, 2, 1, 1, 1)"));
    // The line of 500 is split into shares of 300 and 100, so joining the shares could count its
    // net twice. The third share, 300, belongs to the voucher's line.
    serverSql(QStringLiteral("insert into external_divide (ext_div_id, alv_cus, value, witem_id, invitem_id, "
                             "intvitem_id) values (39991, 1, 300, 0, 39992, null), (39992, 1, 100, 0, 39992, null), "
                             "(39993, 1, 300, 0, null, 39990)"));
    // The three inserts from here on build the financing chain: a category with code F26, its link
    // to booking id 39990, and two bank items with that id. The 700 lies on the mechanic
    // workshop's cost centre, the 900 on the body shop's.
    serverSql(QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code, in_out, description) "
                             "values (39990, 'F', 'F26', 1, 'Finanszírozás')"));
    serverSql(QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) values (39990, 39990)"));
    serverSql(QStringLiteral("insert into bank_document_item (id, guid, document_number, document_date, item_amount, "
                             "in_out, record_create_site_code, jogc_id, costcover_id) values (39990, 'G39990', "
                             "'TBD/39946', '%1', 700, 2, '001', 39990, %2), (39991, 'G39991', 'TBD/39947', '%1', "
                             "900, 2, '001', 39990, %3)")
                  .arg(day, mechanic, body));
    // A voucher's number is put together from prefix, year and the serial padded to six digits,
    // unlike the invoices' "TBD/39991".
    const QString warranty = QStringLiteral("TBD-%1/039992").arg(year);

    Tbmi_service_report_frm report;
    openReport(report);
    Tbmi_service_details_frm w(&report);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_EQ(w.ActiveList(), 0);
    EXPECT_EQ(w.CheckList(0)->count(), 8);
    // The lists are numbered through both workshops: 0 to 2 for the first and 3 to 5 for the
    // second, each as revenue, cost and margin.
    EXPECT_EQ(w.CheckList(3)->count(), 7);

    // The labour row shows the 800 and the invoiced quantity of 2 from the invoice item, next to
    // the 1.5 hours recorded on the job.
    tick(w, 0, {1});
    search(w, 0);
    EXPECT_EQ(ours(w.Grid(0), "FILING_PREFIX"), QStringList{QStringLiteral("TBD/39991")});
    EXPECT_EQ(ours(w.Grid(0), "NETTO1"), QStringList{QStringLiteral("800,00")});
    EXPECT_EQ(ours(w.Grid(0), "INVTIME"), QStringList{QStringLiteral("2,00")});
    EXPECT_EQ(ours(w.Grid(0), "PRODTIME"), QStringList{QStringLiteral("1,50")});
    tick(w, 0, {6});
    search(w, 0);
    EXPECT_EQ(ours(w.Grid(0), "FILING_PREFIX"),
              (QStringList{QStringLiteral("TBD-%1/039990").arg(year), QStringLiteral("TBD/39991")}));
    EXPECT_EQ(ours(w.Grid(0), "NETTO"), (QStringList{QStringLiteral("0,00"), QStringLiteral("500,00")}));
    // The cost of the invoice is 300 + 100 = 400, while its net remains 500 and is not doubled by
    // the two shares. The voucher has a cost of 300 and no net.
    EXPECT_EQ(ours(w.Grid(0), "ELABE"), (QStringList{QStringLiteral("300,00"), QStringLiteral("400,00")}));
    tick(w, 0, {4});
    search(w, 0);
    EXPECT_EQ(ours(w.Grid(0), "FILING_PREFIX"), QStringList{warranty});
    EXPECT_EQ(ours(w.Grid(0), "PRODTIME"), QStringList{QStringLiteral("-2,50")});
    int order = 0;
    // Notes the work order the window asks for. The row is the warranty voucher's, and the id
    // expected is that of its work order, 39993, not the voucher's own 39992.
    TNeighbourServices::OpenWorkformSlot() = [&](TWorkformOpenRequest &r) {
        order = r.workOrderId;
        return false;
    };
    focusRow(w.Grid(0), warranty);
    QTest::mouseClick(w.btn_view, Qt::LeftButton);
    EXPECT_EQ(order, 39993);

    w.pgc_main->setCurrentIndex(1);
    EXPECT_EQ(w.ActiveList(), 3);
    tick(w, 3, {2});
    search(w, 3);
    EXPECT_EQ(ours(w.Grid(3), "PRODTIME"), QStringList{QStringLiteral("7,00")});
    EXPECT_EQ(ours(w.Grid(3), "NETTO1"), QStringList{QStringLiteral("1200,00")});
    QTest::mouseClick(w.btn_print, Qt::LeftButton);
    ASSERT_EQ(printed.size(), 1);
    // The title has two lines here, and the second names the workshop by its tab, as both
    // workshops share one window.
    EXPECT_TRUE(printed.first().title.endsWith(QStringLiteral("\r\n") + w.pgc_main->tabText(1)));
    EXPECT_TRUE(printed.first().reportTitle.startsWith(w.CheckList(3)->item(1)->text() + QStringLiteral(", ")));

    // The mechanic workshop's financing row: the bank item of its own cost centre only.
    w.pgc_main->setCurrentIndex(0);
    w.pgc_workshop[0]->setCurrentIndex(1);
    EXPECT_EQ(w.ActiveList(), 1);
    // The eighth and last cost row is the financing one. The result is the 700 alone, although the
    // 900 has the same date and booking id.
    tick(w, 1, {8});
    search(w, 1);
    EXPECT_EQ(ours(w.Grid(1), "NETTO"), QStringList{QStringLiteral("700")});
    EXPECT_EQ(QString::number(w.CostCentre(1)), mechanic);
    // The cost list of the other workshop has not been searched, so its cost centre is still 0.
    EXPECT_EQ(w.CostCentre(4), 0);

    // The report counts the same documents: its figures of the period change by what the
    // lists show.
    using qiro::test::RpcTestClient;
    // A connection and login of its own, so that the report procedure is called directly and not
    // through the window.
    RpcTestClient client(server.port());
    ASSERT_TRUE(client.login(QStringLiteral("admin"), QStringLiteral("admin")));
    // Runs the report procedure for the same period with brand and site null, so both sites count.
    // The outputs are named as OUT parameters, and the result is accepted either as an object or
    // as an array with that object first.
    const auto figures = [&] {
        QJsonArray params{RpcTestClient::param(QStringLiteral("fromdate"), QStringLiteral("DATE"), from.toString(Qt::ISODate)),
                          RpcTestClient::param(QStringLiteral("todate"), QStringLiteral("DATE"), lastDay),
                          RpcTestClient::param(QStringLiteral("pbrand_id"), QStringLiteral("NUMBER"), QJsonValue()),
                          RpcTestClient::param(QStringLiteral("psite_id"), QStringLiteral("NUMBER"), QJsonValue())};
        for (const char *out : {"f1_netto", "f1_prodtime", "f4_prodtime", "f8_netto", "f8_elabe", "g2_prodtime", "f26",
                                "g25"})
            params.append(RpcTestClient::param(QString::fromLatin1(out), QStringLiteral("NUMBER"), QJsonValue(),
                                               QStringLiteral("OUT")));
        const QJsonObject reply = client.procedure(QStringLiteral("BMI_SERVICE"), params);
        const QJsonValue result = reply.value(QStringLiteral("result"));
        return result.isArray() ? result.toArray().at(0).toObject() : result.toObject();
    };
    // The figures also contain the reference data, so absolute values would prove little. They are
    // read once with the documents of this test and once after these were moved back a year; the
    // difference is what the documents contribute.
    const QJsonObject with = figures();
    serverSql(QStringLiteral("update invoice set perform_date = date(perform_date, '-1 year') where inv_id in (39991, "
                             "39993)"));
    serverSql(QStringLiteral("update internal_voucher_head set voucher_date = date(voucher_date, '-1 year') where "
                             "voucher_id in (39990, 39992)"));
    serverSql(QStringLiteral("update bank_document_item set document_date = date(document_date, '-1 year') where id "
                             "in (39990, 39991)"));
    const QJsonObject without = figures();
    // The changes repeat what the lists showed: f8_elabe is 400 + 300 = 700, and f26 moves by 700
    // although the 900 was moved out of the period as well. The figure g25 must not move.
    const struct
    {
        const char *output;
        double change;
    } cases[] = {{"f1_netto", 800}, {"f1_prodtime", 1.5}, {"f4_prodtime", -2.5}, {"f8_netto", 500},
                 {"f8_elabe", 700},  {"g2_prodtime", 7},  {"f26", 700},         {"g25", 0}};
    for (const auto &c : cases) {
        // Finds the output whatever the case of its name in the reply. A missing name is recorded
        // as a failure and counted as 0, so the remaining figures are still checked.
        const auto value = [&](const QJsonObject &o) {
            for (auto it = o.begin(); it != o.end(); ++it)
                if (it.key().compare(QLatin1String(c.output), Qt::CaseInsensitive) == 0)
                    return it.value().toDouble();
            ADD_FAILURE() << "no " << c.output;
            return 0.0;
        };
        EXPECT_DOUBLE_EQ(value(with) - value(without), c.change) << c.output;
    }
}

// Calls the server method directly, past the windows, which would not send such values. Each
// refused request differs from the accepted first one in a single value, so a refusal can be put
// down to that value.
TEST_F(BmiDetailsTest, TheServerRefusesUnknownListsBlocksAndDates)
{
    seed(39961, "parts_revenue", 1, "I", 39995, 1, 100, 0, day);
    const QString to = lastDay;
    const QString start = from.toString(Qt::ISODate);
    // In order, the refused ones are a table's name in place of a family, a block given as text,
    // block 21 where the parts revenue list has 15 rows, and a first day that is no date.
    const struct
    {
        QVariantList params;
        bool refused;
    } cases[] = {
        {{QStringLiteral("parts_revenue"), QVariantList{1}, start, to, QVariant(), QVariant(), QVariant()}, false},
        {{QStringLiteral("bmi_detail_item"), QVariantList{1}, start, to, QVariant(), QVariant(), QVariant()}, true},
        {{QStringLiteral("parts_revenue"), QVariantList{QStringLiteral("1) or (1=1")}, start, to, QVariant(),
          QVariant(), QVariant()},
         true},
        {{QStringLiteral("parts_revenue"), QVariantList{21}, start, to, QVariant(), QVariant(), QVariant()}, true},
        {{QStringLiteral("parts_revenue"), QVariantList{1}, QStringLiteral("x"), to, QVariant(), QVariant(),
          QVariant()},
         true},
    };
    for (const auto &c : cases) {
        bool refused = false;
        QVariant reply;
        try {
            reply = qiro::exchange::MainSession()->Call(QStringLiteral("BmiDetails.list"), c.params);
        } catch (const Exception &) {
            refused = true;
        }
        EXPECT_EQ(refused, c.refused) << c.params.at(0).toString().toStdString();
        // The accepted call must also return data: the seeded invoice, exactly once.
        if (!c.refused) {
            TZRpcClientDBQuery q;
            q.LoadJsonResult(reply);
            // Counts by adding the result of each comparison as 0 or 1, since other documents may
            // be in the reply too.
            int mine = 0;
            for (q.First(); !q.Eof(); q.Next())
                mine += q.FieldByName(QStringLiteral("filing_prefix"))->AsString() == QLatin1String("TBD/39995");
            EXPECT_EQ(mine, 1);
        }
    }
}

} // namespace
