// The article movement query: the kept statement filled for both layouts, with and
// without customer types, brand and article groups, and the months counted back, as
// pure logic; the window against the reference server from the menu's opener: the
// monthly issues, the dates and the rows each layout takes, the factory-article filter,
// customer types, and a criteria set saved, reset and loaded again.

#include "chooserfixture.h"
#include "base/clock.h"

#include "controls/zcaptionctrls.h"
#include "controls/zdbchecklist.h"
#include "controls/lookuphelpers.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/core/artmovementquery.h"
#include "parts/reports/artmovement.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

QVariant amParam(const TArtMovementQuery &q, const QString &name)
{
    for (const auto &[n, v] : q.params)
        if (n == name)
            return v;
    return QStringLiteral("<none>");
}

// Each row lists pieces that must and must not occur in the finished statement, together with some
// of its bound values. Whole statements are not compared, so the rest of the text can change
// freely.
TEST(ArtMovementQuery, LayoutsCustomerTypesBrandAndGroups)
{
    struct Case
    {
        const char *what;
        int layout;
        QList<int> groups, customerTypes;
        int brand;
        QStringList inSql, notInSql;
        QList<QPair<QString, QVariant>> params;
    };
    // One article group gives "= :ag0", several give "in (:ag0, :ag1)". Customer types travel in
    // two ways: id by id as :ct0 and :ct1, and as one condition text in :custypes, such as "
    // in(3,5)" for 3 and 5. The "--" in the second row makes sure that no comment marks are left
    // in the full statement.
    const Case cases[] = {
        {"simple: up to s3 asked, s0-s2 qualify", amlSimple, {}, {}, 0,
         {"a.art_number art_number,", ":from_s3", "nvl(x.s2, 0) <> 0", "article_locator"},
         {":from_s4", "x.s3", "last_sale", "first_supply", "sy0", "is_artgroup_brand", "artgroup_id"},
         {{QStringLiteral("psite_id"), -1}, {QStringLiteral("from_s4"), QStringLiteral("<none>")}}},
        {"full with one group and one customer type", amlFull, {7}, {3}, 0,
         {"nvl(x.s11, 0) <> 0", "x.last_sale <> cachedrv.get_min_move_date()", "a.artgroup_id = :ag0",
          ":psite_id, null, null, null, :custypes) s0", ":psite_id, null, null, null, :custypes) sy1",
          "l.custype_id in (:ct0)"},
         {"--", "artgroup_id in"},
         {{QStringLiteral("custypes"), QStringLiteral(" = 3")}, {QStringLiteral("ag0"), 7},
          {QStringLiteral("ct0"), 3}}},
        {"no layout chosen counts as full; a brand and several groups and types", -1, {7, 9}, {3, 5}, 4,
         {"remove_brandcar_from_artnumber(a.art_number, :brandchar, :brand_id) art_number,",
          "is_artgroup_brand(a.artgroup_id, :brand_id) is not null", "a.artgroup_id in (:ag0, :ag1)",
          "l.custype_id in (:ct0, :ct1)", ":from_s11"},
         {"a.art_number art_number,"},
         {{QStringLiteral("custypes"), QStringLiteral(" in(3,5)")}, {QStringLiteral("brandchar"), QStringLiteral("F")},
          {QStringLiteral("brand_id"), 4}, {QStringLiteral("ag1"), 9}}},
    };
    for (const Case &c : cases) {
        TArtMovementCriteria criteria;
        criteria.layout = c.layout;
        criteria.artGroupIds = c.groups;
        criteria.customerTypeIds = c.customerTypes;
        criteria.brandId = c.brand;
        // The bound brandchar is the upper-case first letter of this name, so "ford" gives "F". It
        // is expected in the row with a brand, where brand_id is not 0.
        criteria.brandName = QStringLiteral("ford");
        // A fixed day keeps the query independent of the date on which the test runs.
        criteria.today = QDate(2026, 3, 15);
        const TArtMovementQuery q = BuildArtMovementQuery(ArtMovementSqlTemplate(), criteria);
        // The lines are joined with line breaks, so an expected piece has to lie within a single
        // line of the statement.
        const QString sql = q.sql.join(u'\n');
        for (const QString &part : c.inSql)
            EXPECT_TRUE(sql.contains(part)) << c.what << ": " << part.toStdString();
        for (const QString &part : c.notInSql)
            EXPECT_FALSE(sql.contains(part)) << c.what << ": " << part.toStdString();
        for (const auto &[name, value] : c.params)
            EXPECT_EQ(amParam(q, name), value) << c.what << ": " << name.toStdString();
    }
}

// Index 0 to 11 is the number of months back; 12 is the current year and 13 the year before.
// Counted from 15 March 2026, index 3 crosses the year and gives December 2025, and 11 gives April
// 2025. The current month and the current year end on the day itself, while closed periods run to
// their last day at 23:59:59.
TEST(ArtMovementQuery, MonthsAndYearsCountBackFromTheDay)
{
    const QDate today(2026, 3, 15);
    const QTime end(23, 59, 59);
    const struct
    {
        int index;
        QDate from, to;
    } periods[] = {{0, {2026, 3, 1}, today},
                   {1, {2026, 2, 1}, {2026, 2, 28}},
                   {3, {2025, 12, 1}, {2025, 12, 31}},
                   {11, {2025, 4, 1}, {2025, 4, 30}},
                   {12, {2026, 1, 1}, today},
                   {13, {2025, 1, 1}, {2025, 12, 31}}};
    for (const auto &p : periods) {
        const QPair<QDateTime, QDateTime> period = ArtMovementPeriod(today, p.index);
        EXPECT_EQ(period.first, QDateTime(p.from, QTime(0, 0))) << p.index;
        EXPECT_EQ(period.second, QDateTime(p.to, end)) << p.index;
    }
    EXPECT_EQ(ArtMovementCustomerTypeCondition({}), QString());
    EXPECT_EQ(ArtMovementCustomerTypeCondition({12}), QStringLiteral(" = 12"));
    // The ids keep the order they are given in: 12, 4, 9 is not sorted.
    EXPECT_EQ(ArtMovementCustomerTypeCondition({12, 4, 9}), QStringLiteral(" in(12,4,9)"));
}

// Holds two articles that differ in every filter under test. T575-GYAKORI has issues this month
// and two months ago and is listed by the default supplier; T575-RITKA has a single issue five
// months ago and no such listing.
class ArtMovementWindowTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (57500, 'Teszt Gyári Szállító'), "
                                 "(57501, 'Teszt Flotta Kft.')"));
        serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (57501, 57501, 3)"));
        // Makes customer 57500 the default supplier. Its supplier_ref row names T575-GYAKORI
        // alone, which is what the factory-article filter goes by.
        serverSql(QStringLiteral("update system_params set num_value = 57500 where code = 'def_sup'"));
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values (57501, "
            "'T575-GYAKORI', 'Teszt gyakori cikk', 2, 1), (57502, 'T575-RITKA', 'Teszt ritka cikk', 2, 1)"));
        serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber) values (57501, 57500, "
                                 "'T575-GYAKORI')"));
        // Voucher 57501 has no customer; voucher 57502 belongs to customer 57501, who has customer
        // type 3. Only the movement on the second voucher can therefore count for the fleet
        // customers.
        serverSql(QStringLiteral("insert into voucher (voucher_id, cus_id) values (57501, null), (57502, 57501)"));
        // This month, two months ago (a fleet customer's), five months ago; a receipt
        // six months ago.
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, move_date, from_site, "
            "to_site) values (57501, 57501, 57501, 2, 4, date('now') || ' 00:00:01', 1, null), (57502, 57502, "
            "57501, 3, 4, date('now', 'start of month', '-2 months', '+1 day'), 1, null), (57503, 57501, 57502, 1, "
            "4, date('now', 'start of month', '-5 months', '+1 day'), 1, null), (57504, 57501, 57501, 10, 1, "
            "date('now', 'start of month', '-6 months', '+1 day'), null, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The tests open the window by its class name, so the module's openers must be registered
        // before the first call.
        RegisterPartsModule();
    }

    // This test's rows: the article number and the values of the fields.
    static QMap<QString, QStringList> rows(TZcxGridDBTableView *grid, const QStringList &fields)
    {
        QMap<QString, QStringList> out;
        TZcxGridDBColumn *number = grid->ColumnByFieldName(QStringLiteral("ART_NUMBER"));
        for (int r = 0; r < grid->RowCount(); ++r) {
            const QString n = grid->CellValue(r, number->Index()).toString();
            // Articles the server already holds may also appear in the list; the prefix keeps them
            // out of the exact comparisons.
            if (!n.startsWith(QStringLiteral("T575-")))
                continue;
            QStringList values;
            for (const QString &f : fields)
                values << grid->CellValue(r, grid->ColumnByFieldName(f)->Index()).toString();
            // The map is keyed by article number and sorted by it, so keys() can be compared
            // whatever the order of the grid's rows.
            out.insert(n, values);
        }
        return out;
    }

    // The layout constants also serve as button positions, so amlSimple and amlFull can be passed
    // as the index. A real click also sets off whatever the window does when the layout changes.
    static void pickLayout(Tvolvo_partlist_frm *w, int index)
    {
        QTest::mouseClick(w->rgrp_layout->Buttons().at(index), Qt::LeftButton);
    }
};

// Runs four searches in one window, each changing one or two criteria: the full layout, the simple
// one, factory articles in the full layout, and finally fleet customers on top of that.
TEST_F(ArtMovementWindowTest, LayoutsFactoryArticlesAndCustomerTypes)
{
    const QDate today = qiro::ClockToday();
    const QStringList fields{QStringLiteral("S0"), QStringLiteral("S2"), QStringLiteral("S5"),
                             QStringLiteral("FIRST_SUPPLY")};
    QString caption0, caption2, year0;
    // ItemIndex could give -1 for no choice, so -2 stands for a value that was never read.
    int layoutAtStart = -2;
    bool factoryAtStart = false, s5HiddenInSimple = false, searchAfterSearch = true;
    QMap<QString, QStringList> full, simple, factory, fleet;
    OnModal<Tvolvo_partlist_frm> user([&](Tvolvo_partlist_frm *w) {
        caption0 = w->tv->ColumnByFieldName(QStringLiteral("S0"))->Caption();
        caption2 = w->tv->ColumnByFieldName(QStringLiteral("S2"))->Caption();
        year0 = w->tv->ColumnByFieldName(QStringLiteral("SY0"))->Caption();
        layoutAtStart = w->rgrp_layout->ItemIndex();
        factoryAtStart = w->chk_factory->isChecked();
        // The box is ticked when the window opens. This click clears it, so that the first two
        // searches show both articles.
        QTest::mouseClick(w->chk_factory, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // After a search the button is disabled. The later clicks on it work because a criterion
        // is changed before each of them.
        searchAfterSearch = w->b_search->isEnabled();
        full = rows(w->tv, fields);
        pickLayout(w, amlSimple);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        s5HiddenInSimple = !w->tv->ColumnByFieldName(QStringLiteral("S5"))->Visible();
        simple = rows(w->tv, {QStringLiteral("S0"), QStringLiteral("S2")});
        QTest::mouseClick(w->chk_factory, Qt::LeftButton);
        // Back to the full layout, in which T575-RITKA would qualify; its absence from this result
        // is then due to the factory filter and not to the shorter period.
        pickLayout(w, amlFull);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        factory = rows(w->tv, fields);
        // Only the fleet customers' issues.
        w->dbc_custypes->DropDown();
        CheckComboSelectKeys(w->dbc_custypes, QStringLiteral("3"), QStringLiteral(","), true);
        w->dbc_custypes->CloseUp(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        fleet = rows(w->tv, fields);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tvolvo_partlist_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    // Months are counted from the first day, which exists in every month; counted from the 31st,
    // addMonths would have to shift to a shorter month's last day.
    const QDate month(today.year(), today.month(), 1);
    EXPECT_EQ(caption0, month.toString(QStringLiteral("yyyy.MM")));
    EXPECT_EQ(caption2, month.addMonths(-2).toString(QStringLiteral("yyyy.MM")));
    EXPECT_EQ(year0, QString::number(today.year()));
    EXPECT_EQ(layoutAtStart, int(amlFull));
    EXPECT_TRUE(factoryAtStart);
    EXPECT_FALSE(searchAfterSearch);
    // The receipt was stored at the start of the month six months back plus one day, so its date
    // is the 2nd. For a day in March 2026 this gives 2025-09-02. Only the start of the cell is
    // compared, since a time may follow.
    const QString received = QDate(month.addMonths(-6).year(), month.addMonths(-6).month(), 2).toString(Qt::ISODate);
    ASSERT_TRUE(full.contains(QStringLiteral("T575-GYAKORI"))) << full.keys().join(u',').toStdString();
    // S0, S2 and S5 in this order: 2 issued this month, 3 two months ago and none five months ago.
    // The receipt of 10 is no issue and shows up as the first supply only.
    EXPECT_EQ(full.value(QStringLiteral("T575-GYAKORI")).mid(0, 3),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("0")}));
    EXPECT_TRUE(full.value(QStringLiteral("T575-GYAKORI")).at(3).startsWith(received))
        << full.value(QStringLiteral("T575-GYAKORI")).at(3).toStdString();
    // The rare part qualifies only by its sale five months ago: in the full layout.
    ASSERT_TRUE(full.contains(QStringLiteral("T575-RITKA")));
    EXPECT_EQ(full.value(QStringLiteral("T575-RITKA")).at(2), QStringLiteral("1"));
    EXPECT_TRUE(s5HiddenInSimple);
    // The simple layout qualifies articles by S0 to S2 alone, and T575-RITKA has nothing in those
    // months.
    EXPECT_EQ(simple.keys(), QStringList{QStringLiteral("T575-GYAKORI")});
    // The factory articles: only the one the default supplier lists.
    EXPECT_EQ(factory.keys(), QStringList{QStringLiteral("T575-GYAKORI")});
    ASSERT_EQ(fleet.keys(), QStringList{QStringLiteral("T575-GYAKORI")});
    // This month's 2 went out on the voucher without a customer and drop out, leaving 0; the 3 on
    // the fleet customer's voucher stay.
    EXPECT_EQ(fleet.value(QStringLiteral("T575-GYAKORI")).mid(0, 2), (QStringList{QStringLiteral("0"), QStringLiteral("3")}));
}

// Saves the full layout with customer type 3, resets the window and loads the set again. The reset
// goes to the simple layout and clears the types, so the values seen after loading must come from
// the saved set.
TEST_F(ArtMovementWindowTest, ASavedSetComesBackAfterAReset)
{
    int afterReset = -2, afterLoad = -2;
    bool factoryAfterReset = false;
    QStringList typesAfterReset, typesAfterLoad;
    OnModal<Tvolvo_partlist_frm> user([&](Tvolvo_partlist_frm *w) {
        CheckComboSelectKeys(w->dbc_custypes, QStringLiteral("3"), QStringLiteral(","), true);
        // The handler for the inner dialog must exist before the click that opens it, because that
        // click does not return until the dialog is closed.
        OnModal<Tssc_saveform> save([](Tssc_saveform *d) {
            QTest::keyClicks(d->e_sscname, QStringLiteral("Flotta teljes"));
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        // Clears the box after saving, so that finding it ticked later is the work of the reset.
        QTest::mouseClick(w->chk_factory, Qt::LeftButton);
        // No default set: the simple layout, factory articles only, no customer type.
        QTest::mouseClick(w->b_reset, Qt::LeftButton);
        afterReset = w->rgrp_layout->ItemIndex();
        factoryAfterReset = w->chk_factory->isChecked();
        typesAfterReset = CheckComboSelectedKeys(w->dbc_custypes);
        OnModal<Tsscload_frm> load([](Tsscload_frm *d) {
            // A failed ASSERT leaves only this lambda, not the test. The dialog would then not be
            // confirmed here, and the expectations further down still run.
            ASSERT_GE(d->tv->RowCount(), 1);
            // Clicks the centre of the first row's first cell to select that set before OK. The
            // position is relative to the viewport, which therefore receives the click.
            QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                              d->tv->visualRect(d->tv->GridModel()->index(0, 0)).center());
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscload, Qt::LeftButton);
        EXPECT_TRUE(load.answered());
        afterLoad = w->rgrp_layout->ItemIndex();
        typesAfterLoad = CheckComboSelectedKeys(w->dbc_custypes);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tvolvo_partlist_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(afterReset, int(amlSimple));
    EXPECT_TRUE(factoryAfterReset);
    EXPECT_TRUE(typesAfterReset.isEmpty());
    EXPECT_EQ(afterLoad, int(amlFull));
    EXPECT_EQ(typesAfterLoad, QStringList{QStringLiteral("3")});
    // Reads the saved criterion straight from the table. Distinct set ids are counted, so exactly
    // one set may hold this value.
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct ssc_id) from saved_search_crit where ssc_form_id = 122 and ssc_field_id = 60 and ssc_field_value = '3'")), QStringLiteral("1"));
}

} // namespace

namespace {

// The customer-type condition reaches the server as text: only "= id" and "in(id,...)"
// are taken, anything else is refused by name rather than run.
TEST_F(ArtMovementWindowTest, TheServerTakesOnlyKeysAsTheCustomerTypeCondition)
{
    // The sums belong to article 57501: 2 issued without a customer and 3 to the fleet customer.
    // Type 3 gives 3, the list of 3 and 5 gives 3 as well, type 5 alone gives 0, and no condition
    // gives 5.
    const struct
    {
        const char *condition;
        bool taken;
        const char *sum;
    } cases[] = {{" = 3", true, "3"},
                 {" in(3, 5)", true, "3"},
                 {" in(5)", true, "0"},
                 {" = 3 or 1 = 1", false, ""},
                 {" in(select custype_id from custype)", false, ""},
                 // An empty text is null, as the database takes it: no condition.
                 {"", true, "5"}};
    // This client talks to the server directly and logs in by itself, since no window takes part
    // here.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    for (const auto &c : cases) {
        // The condition is passed inside a quoted literal, as an argument of get_sale_sum. The
        // conditions in the table contain no apostrophe, so they fit in unchanged.
        const QJsonObject reply = admin.query(
            QStringLiteral("select get_sale_sum(57501, '2000-01-01 00:00:00', '2999-12-31 23:59:59', -1, null, null, "
                           "null, '%1') s from dual")
                .arg(QString::fromLatin1(c.condition)));
        const QString error = qiro::test::errorMessage(reply);
        EXPECT_EQ(error.isEmpty(), c.taken) << c.condition << ": " << error.toStdString();
        if (!c.taken) {
            // The message has to name the condition, so that a failure for some other reason does
            // not pass as a refusal. A refused call returns no rows, hence the jump to the next
            // case.
            EXPECT_TRUE(error.contains(QStringLiteral("customer-type condition"))) << error.toStdString();
            continue;
        }
        const QJsonArray rows =
            reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        // Stops before the first row is read if the reply does not hold exactly one.
        ASSERT_EQ(rows.size(), 1) << c.condition;
        // Going through a variant makes the comparison work whether the sum arrives as a number or
        // as text.
        EXPECT_EQ(rows.at(0).toArray().at(0).toVariant().toString(), QString::fromLatin1(c.sum)) << c.condition;
    }
}

} // namespace
