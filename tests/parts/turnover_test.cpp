// The turnover speed: the query's article conditions and parameters, the number pattern
// and the filter summary as pure logic; the window against the reference server, from
// the menu's opener: the period refused until both dates are set, the itemised rows with
// their turnover (empty for a zero stock), the summary row, and the print with its
// filter summary.

#include "chooserfixture.h"

#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/core/turnoverquery.h"
#include "parts/reports/forgas.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

QVariant paramOf(const TTurnoverQuery &q, const char *name)
{
    for (const auto &[n, v] : q.params)
        if (n == QLatin1String(name))
            return v;
    return QStringLiteral("<none>");
}

// Each case goes through BuildTurnoverQuery with the same March period, then its SQL text and its
// parameters are compared with the table. The SQL is matched by literal, case-sensitive fragments,
// so a change of spacing or alias in the query breaks these cases even when its meaning stays the
// same.
TEST(TurnoverQuery, ArticleConditionsAndParameters)
{
    struct Case
    {
        const char *what;
        TTurnoverCriteria criteria;
        QStringList inSql, notInSql;
        QList<QPair<const char *, QVariant>> params;
    };
    // With artId set, the number, the group and the permanent flag are all filled in as well, to
    // show that they drop out: only art_id is bound, and the article table is not even joined. The
    // site is left at its default, which is bound as -1.
    TTurnoverCriteria chosen;
    chosen.artId = 77;
    chosen.artNumber = QStringLiteral("ABC");
    chosen.artGroupId = 4;
    chosen.permanent = true;
    // No artId here, so the typed number and the group become conditions on the joined article
    // table. The star is turned into a percent sign: 1K0* is bound as 1K0%.
    TTurnoverCriteria typed;
    typed.artNumber = QStringLiteral("1K0*");
    typed.artGroupId = 4;
    typed.siteId = 2;
    // The quote and the SQL word in the name must show up only in the bound value, which is
    // upper-cased to suit the upper() in the condition. Of the three codes the empty one is
    // skipped and the last is trimmed; numbering runs on without a gap, giving code0 and code1 and
    // no code2.
    TTurnoverCriteria named;
    named.artName = QStringLiteral("fék'; drop");
    named.statcodeTypeId = 9;
    named.codes = {QStringLiteral("MLI-A"), QString(), QStringLiteral(" MLI-C ")};
    named.notPermanent = true;
    // The code is given without a statcodeTypeId, so it must leave no trace in the SQL or in the
    // parameters. A summary has no article name either, hence no langid.
    TTurnoverCriteria summary;
    summary.itemised = false;
    summary.codes = {QStringLiteral("X")};
    const Case cases[] = {
        {"a chosen article ignores the other article filters", chosen, {"s.art_id = :art_id"},
         {"a.art_number", "artgroup_id", "permanent", "join article"},
         {{"art_id", 77}, {"art_number", QStringLiteral("<none>")}, {"psite_id", -1}, {"langid", 1}}},
        {"a typed number, a group and a site", typed,
         {"a.art_number like :art_number", "a.artgroup_id = :artgroup_id", "join article a"}, {"s.art_id = :art_id"},
         {{"art_number", QStringLiteral("1K0%")}, {"artgroup_id", 4}, {"psite_id", 2}}},
        {"a typed name travels as a parameter, the codes one each", named,
         {"upper(a.art_name) like :art_name", "u.statcode like :code0 or u.statcode like :code1",
          "a.permanent is null"},
         {"drop", ":code2"},
         {{"art_name", QStringLiteral("FÉK'; DROP%")}, {"code0", QStringLiteral("MLI-A%")},
          {"code1", QStringLiteral("MLI-C%")}, {"statcode_type", 9}}},
        {"the summary needs no language and codes need a type", summary, {"sum(x.value)", "s.movetype_id in (18, 26)"},
         {"statcode", "artname"}, {{"langid", QStringLiteral("<none>")}, {"code0", QStringLiteral("<none>")}}},
    };
    for (const Case &c : cases) {
        // The table is const, so the period is set on a copy; the table itself leaves the dates
        // out.
        TTurnoverCriteria criteria = c.criteria;
        criteria.from = QDate(2025, 3, 1);
        criteria.to = QDate(2025, 3, 31);
        const TTurnoverQuery q = BuildTurnoverQuery(criteria);
        for (const QString &part : c.inSql)
            EXPECT_TRUE(q.sql.contains(part)) << c.what << ": " << part.toStdString();
        for (const QString &part : c.notInSql)
            EXPECT_FALSE(q.sql.contains(part)) << c.what << ": " << part.toStdString();
        for (const auto &[name, value] : c.params)
            EXPECT_EQ(paramOf(q, name), value) << c.what << ": " << name;
        // The to date runs to the end of its day.
        EXPECT_EQ(paramOf(q, "TODATE").toDateTime(), QDateTime(QDate(2025, 3, 31), QTime(23, 59, 59))) << c.what;
        // The from date starts at midnight. Together with the end at 23:59:59, both boundary days
        // count in full, while a move at 2025-04-01 00:00:00 falls outside.
        EXPECT_EQ(paramOf(q, "FROMDATE").toDateTime(), QDateTime(QDate(2025, 3, 1), QTime(0, 0))) << c.what;
    }
}

// A typed number always matches as a prefix: 1K0 and 1K0* both give 1K0%, with no doubled percent
// sign. A leading star is kept as a wildcard, a question mark becomes an underscore, outer spaces
// go, and text behind an inner star is cut, so 1K*5 gives 1K%.
TEST(TurnoverQuery, NumberPatternAndFilterSummary)
{
    const std::pair<const char *, const char *> patterns[] = {
        {"1K0", "1K0%"}, {"1K0*", "1K0%"}, {"*615", "%615%"}, {"1K?5", "1K_5%"}, {"1K*5", "1K%"}, {" AB ", "AB%"}};
    for (const auto &[typed, pattern] : patterns)
        EXPECT_EQ(TurnoverNumberPattern(QString::fromLatin1(typed)), QString::fromLatin1(pattern)) << typed;

    // Covers each kind of entry: a label with a value, a label whose value is empty (Név, which
    // must be left out), a code type with several codes, and a checked box that prints its label
    // alone. The ampersands mark keyboard accelerators and must not reach the printed text.
    TTurnoverSummaryInput in;
    in.number = {QStringLiteral("&Cikkszám"), QStringLiteral("1K0")};
    in.name = {QStringLiteral("Név"), QString()};
    in.group = {QStringLiteral("Cikkcsoport"), QStringLiteral("Fék")};
    in.codeTypeLabel = QStringLiteral("Stat. kód &típus");
    in.codeTypeName = QStringLiteral("MLI");
    in.codes = {QStringLiteral("A"), QStringLiteral("B")};
    in.checkedBoxes = {QStringLiteral("&Permanent")};
    in.from = {QStringLiteral("Dátumtól"), QStringLiteral("2025.03.01")};
    in.to = {QStringLiteral("Dátumig"), QStringLiteral("2025.03.31")};
    // The comparison is exact, including the two spaces after the code type's label and the
    // separator left at the very end.
    EXPECT_EQ(TurnoverFilterSummary(in),
              QStringLiteral("Cikkszám: 1K0; Cikkcsoport: Fék; Stat. kód típus:  MLI A; B; Permanent; Dátumtól: "
                             "2025.03.01; Dátumig: 2025.03.31; "));
}

// Seeds three articles with their moves and a month-end closing for the window tests. Their
// numbers share the prefix T573, which the tests type as a filter to keep other articles of the
// reference server out of the results.
class TurnoverWindowTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Only 57301 has the permanent flag set; the other two hold null, which is what the
        // not-permanent filter looks for.
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, permanent) values (57301, "
            "'T573-FEK', 'Teszt fékbetét', 2, 1, 'y'), (57302, 'T573-SZURO', 'Teszt szűrő', 1, 1, null), (57303, "
            "'T573-NULLA', 'Teszt nulla készlet', 1, 1, null)"));
        // Sales on the first and the last day of March, one after it, one receipt.
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_purchprice, movetype_id, "
            "move_date, from_site, from_storetype_id) values (57301, 57300, 57301, 3, 1000, 4, '2025-03-01 "
            "08:00:00', 1, 1), (57302, 57300, 57302, 4, 500, 5, '2025-03-31 15:00:00', 1, 1), (57303, 57300, 57303, "
            "2, 100, 4, '2025-03-12 10:00:00', 1, 1), (57304, 57300, 57301, 100, 1000, 4, '2025-04-01 00:00:00', 1, "
            "1), (57305, 57300, 57301, 50, 1000, 1, '2025-03-05 00:00:00', null, null)"));
        // The closing falls on the last day of the period the tests ask for; the stock rows below
        // hang on it through store_close_id.
        serverSql(QStringLiteral("insert into store_close_head (store_close_id, stock_id, close_date) values (57301, "
                                 "1, '2025-03-31 00:00:00')"));
        // Chosen to give round turnovers against the March sales: 3 / 6 = 0.5 and 4 / 16 = 0.25.
        // Article 57303 was sold but has a stock of 0, so there is nothing to divide by.
        serverSql(QStringLiteral(
            "insert into store_close (store_close_item_id, store_close_id, art_id, quantity, price, site_id) values "
            "(57301, 57301, 57301, 6, 1000, 1), (57302, 57301, 57302, 16, 500, 1), (57303, 57301, 57303, 0, 100, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Reads one column as text in the grid's row order, so the lists of several columns line up by
    // index. A null cell comes out as an empty string. The field must be bound to a column of the
    // current result.
    static QStringList column(TZcxGridDBTableView *grid, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *col = grid->ColumnByFieldName(QString::fromLatin1(field));
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellValue(r, col->Index()).toString();
        return out;
    }

    // The period through the date-interval dialog, as the user sets it.
    static void answerPeriod(TfrmDateInterval *d)
    {
        d->medFrom->SetDate(qiro::ToDateTime(QDateTime(QDate(2025, 3, 1), QTime(0, 0))));
        // The to date is passed at midnight, yet the sale of 31 March at 15:00 still has to count,
        // since the query extends the day to its end.
        d->medTo->SetDate(qiro::ToDateTime(QDateTime(QDate(2025, 3, 31), QTime(0, 0))));
        QTest::mouseClick(d->btnOK, Qt::LeftButton);
    }
};

TEST_F(TurnoverWindowTest, ItemisedAndSummaryFromTheMenu)
{
    TGridExportPrintArgs printed;
    // The replacement handler only copies its arguments into printed, so the print button can be
    // clicked and its title and filter summary checked afterwards.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&printed](const TGridExportPrintArgs &args) { printed = args; });
    QStringList numbers, quantities, stocks, turnovers, values;
    QStringList summaryValues, summaryStocks, summaryTurnover;
    // Each flag starts at the opposite of what is expected below, so a callback that never ran
    // cannot pass.
    bool printBeforeSearch = true, printAfterSearch = false, summaryHidesArticles = false;
    QStringList messagesBeforeDates;
    // Must be in place before the opener is called, because the callback drives the window while
    // it is open. Results are mostly collected here and asserted after it closes: an ASSERT inside
    // the lambda would leave only the lambda, not the test.
    OnModal<Tforgas_frm> user([&](Tforgas_frm *w) {
        QTest::keyClicks(w->ce_artnumber, QStringLiteral("T573"));
        // No period yet: refused, and the period dialog opens.
        OnModal<TfrmDateInterval> period(answerPeriod);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // Copied right after the refused click, so messages from later steps cannot mix in.
        messagesBeforeDates = dialogs.messages();
        EXPECT_TRUE(period.answered());
        // The dates are set by now, but no search has run, so there is still nothing to print.
        printBeforeSearch = w->b_print->isEnabled();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        numbers = column(w->tv, "ART_NUMBER");
        quantities = column(w->tv, "QUANTITY");
        stocks = column(w->tv, "STORE_Q");
        turnovers = column(w->tv, "F_Q");
        values = column(w->tv, "F_V");
        printAfterSearch = w->b_print->isEnabled();
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        // The summary over the same articles.
        QTest::mouseClick(w->chk_itemised, Qt::LeftButton);
        // Switching the mode must disable printing until the next search, as the rows on screen no
        // longer match the chosen mode.
        EXPECT_FALSE(w->b_print->isEnabled());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // The article columns are bound to nothing in the summary.
        summaryHidesArticles = w->tv->ColumnByFieldName(QStringLiteral("VALUE"))->Visible();
        // One article field still bound to a column is enough to turn the flag back to false; the
        // lookup is expected to find no column for them.
        for (const char *field : {"ART_NUMBER", "QUANTITY", "F_Q"})
            if (w->tv->ColumnByFieldName(QString::fromLatin1(field)))
                summaryHidesArticles = false;
        summaryValues = column(w->tv, "VALUE");
        summaryStocks = column(w->tv, "STORE_V");
        summaryTurnover = column(w->tv, "F_V");
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tforgas_frm"), {}, QStringLiteral("parts")));
    SetGridExportPrintHandler(previous);
    ASSERT_TRUE(user.answered());
    // Also guards the calls to first() below, which need a non-empty list.
    ASSERT_EQ(messagesBeforeDates.size(), 1);
    EXPECT_TRUE(messagesBeforeDates.first().contains(QStringLiteral("dátum"))) << messagesBeforeDates.first().toStdString();
    EXPECT_FALSE(printBeforeSearch);
    EXPECT_TRUE(printAfterSearch);
    // Only this test's articles, sorted; the April sale and the receipt do not count.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("T573-FEK"), QStringLiteral("T573-NULLA"), QStringLiteral("T573-SZURO")}));
    EXPECT_EQ(quantities, (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4")}));
    // These are the quantities of the 31 March closing, not a balance worked out from the moves.
    EXPECT_EQ(stocks, (QStringList{QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("16")}));
    // A zero stock leaves the turnover empty.
    EXPECT_EQ(turnovers, (QStringList{QStringLiteral("0.5"), QString(), QStringLiteral("0.25")}));
    // The turnover by value equals the one by quantity here because each article has the same
    // price in its sales and in the closing: 3000 / 6000 and 2000 / 8000.
    EXPECT_EQ(values, (QStringList{QStringLiteral("0.5"), QString(), QStringLiteral("0.25")}));
    EXPECT_EQ(printed.title, QStringLiteral("Forgási sebesség"));
    EXPECT_TRUE(printed.reportTitle.startsWith(QStringLiteral("Art number: T573; "))) << printed.reportTitle.toStdString();
    EXPECT_TRUE(printed.reportTitle.contains(QStringLiteral("2025"))) << printed.reportTitle.toStdString();
    EXPECT_TRUE(summaryHidesArticles);
    ASSERT_EQ(summaryValues.size(), 1);
    // 3 x 1000 + 4 x 500 + 2 x 100 = 5200; the article without stock still adds its sales.
    EXPECT_EQ(summaryValues.first().toDouble(), 5200.0);
    // 6 x 1000 + 16 x 500 + 0 x 100 = 14000.
    EXPECT_EQ(summaryStocks.first().toDouble(), 14000.0);
    // 5200 / 14000 = 0.3714..., rounded to three decimals. It is the ratio of the totals, not an
    // average of the rows' turnovers.
    EXPECT_EQ(summaryTurnover.first().toDouble(), 0.371);
}

// The two boxes are independent conditions that both apply when both are checked, and no article
// can satisfy the two at once.
TEST_F(TurnoverWindowTest, BothPermanentBoxesLeaveNoArticle)
{
    QList<int> counts;
    bool defaultAfterTyping = false, defaultWithListOpen = true;
    OnModal<Tforgas_frm> user([&](Tforgas_frm *w) {
        QTest::keyClicks(w->ce_artnumber, QStringLiteral("T573"));
        // A filter change makes Search the default button; an open list takes it away.
        defaultAfterTyping = w->b_search->isDefault();
        // While the list is open, Enter should pick from it rather than start a search, which is
        // why Search must stop being the default button.
        w->dbc_artgroup->showPopup();
        defaultWithListOpen = w->b_search->isDefault();
        w->dbc_artgroup->hidePopup();
        OnModal<TfrmDateInterval> period(answerPeriod);
        // Setting the period through its own button first means that the searches below are not
        // refused.
        QTest::mouseClick(w->b_dates, Qt::LeftButton);
        EXPECT_TRUE(period.answered());
        // The clicks add up: the first search runs with one box checked, the second with both. A
        // second count of 2 would mean that the second box had cleared the first.
        for (QCheckBox *box : {w->chk_permanent, w->chk_not_permanent}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            counts << w->tv->RowCount();
        }
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tforgas_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // Permanent only: the brake pad; both: none.
    EXPECT_EQ(counts, (QList<int>{1, 0}));
    EXPECT_TRUE(defaultAfterTyping);
    EXPECT_FALSE(defaultWithListOpen);
}

} // namespace

namespace {

// The main menu's part-information key: the current article's number on the itemised
// result; the summary has no article, so the part search opens without a number.
TEST_F(TurnoverWindowTest, ThePartInformationKeyTakesTheRowsNumberOnlyWhenItemised)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    RegisterPartsModule();
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    // The menu has to be built before an item can be looked up in it.
    main->EnsureMenu();
    QAction *partInfo = main->MenuItem(QStringLiteral("mi_partsearch"));
    ASSERT_TRUE(partInfo);
    // A key of its own, so that no global hot key of the session takes it first.
    partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList asked;
    // Stands in for the part search and records each number it is asked for; returning true
    // reports the request as handled.
    TSlotOverride infoSlot(TNeighbourServices::PartInfoSearchHook(), [&asked](const TPartInfoSearchRequest &r) {
        asked << r.partNumber;
        return true;
    });
    OnModal<Tforgas_frm> user([&](Tforgas_frm *w) {
        // The full number leaves a single row, so there is no doubt which article is the current
        // one.
        QTest::keyClicks(w->ce_artnumber, QStringLiteral("T573-FEK"));
        OnModal<TfrmDateInterval> period(answerPeriod);
        QTest::mouseClick(w->b_dates, Qt::LeftButton);
        EXPECT_TRUE(period.answered());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_EQ(w->tv->RowCount(), 1);
        // The key is sent to the grid, so the grid needs the focus for the shortcut to be pressed
        // from the result; the focus is set again after the second search, as the clicks in
        // between may move it.
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_F9, Qt::ControlModifier);
        QTest::mouseClick(w->chk_itemised, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_F9, Qt::ControlModifier);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tforgas_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // The empty second entry matters: it shows that the key still opened the search in the
    // summary. A key that did nothing would leave only one entry.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("T573-FEK"), QString()}));
}

} // namespace
