// The internal voucher item search: the statement built from its criteria, and the window
// against the reference server as the accounting looks through the items of internal
// vouchers: the totals, the voucher types a user may see, the registration number of one
// type, the refusals, the project of a voucher's items and a saved set of criteria.

#include "chooserfixture.h"
#include "programmodules.h"

#include "base/clock.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "finance/common/financeservices.h"
#include "finance/core/intvitemsql.h"
#include "finance/vouchers/intvitems.h"
#include "finance/vouchers/sentitemsdel.h"
#include "invoicing/invoicingwidgets.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "widgets/projectdialog.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace choosertest;
namespace fin = qiro::finance;

namespace {

// The lines are joined with line breaks, so a fragment looked for in the cases below has to lie
// within one line of the built statement.
QString IvSql(const fin::TIntvItemQuery &q)
{
    return q.lines.join(u'\n');
}

// Names are given without the colon they have in the statement. A missing parameter gives an
// invalid value, which reads as 0 and so cannot pass for user 7.
QVariant IvParam(const fin::TIntvItemQuery &q, const char *name)
{
    for (const auto &p : q.params)
        if (p.first == QLatin1String(name))
            return p.second;
    return {};
}

} // namespace

// Each case changes a fresh set of criteria and lists the fragments the statement must and must
// not hold and the parameters it must carry. An empty list checks nothing, but the rights
// condition is tested in each case.
TEST(IntvItemSqlTest, TheStatementFollowsTheCriteriaAndAlwaysTheUsersVoucherTypes)
{
    // The criteria are created anew for each call, so one case cannot leak into the next; only the
    // user is the same.
    const auto build = [](const std::function<void(fin::TIntvItemCriteria &)> &set) {
        fin::TIntvItemCriteria c;
        c.userId = 7;
        set(c);
        return fin::BuildIntvItemSql(c, 1);
    };
    const struct
    {
        const char *name;
        std::function<void(fin::TIntvItemCriteria &)> set;
        QStringList present, absent;
        QList<QPair<const char *, QVariant>> params;
    } cases[] = {
        {"nothing chosen: one total of the net values",
         [](fin::TIntvItemCriteria &) {},
         {"sum(decode(m.temptype_id, 8, 0, m.netto)) netto", "sum(x.netto) netto"},
         {"group by", "in_out_flag"},
         {}},
        {"part number from the start",
         [](fin::TIntvItemCriteria &c) { c.articleNumber = QStringLiteral("OL5"); },
         {"m.art_number like :art_number"},
         {},
         {{"art_number", QStringLiteral("OL5%")}}},
        {"part number anywhere, a pattern ending in % gets no second one",
         [](fin::TIntvItemCriteria &c) {
             // Together with the case before it, this shows where the wildcards go: "OL5" becomes
             // "OL5%", while "OL5%" searched anywhere gets a sign in front only, "%OL5%" and not
             // "%OL5%%".
             c.articleNumber = QStringLiteral("OL5%");
             c.byPart = true;
         },
         {},
         {},
         {{"art_number", QStringLiteral("%OL5%")}}},
        {"two types: no registration number",
         [](fin::TIntvItemCriteria &c) {
             // Several types get numbered parameters, a single one the plain :intv_type. The
             // registration number is dropped although it is set, because the way to the vehicle
             // depends on the type.
             c.voucherTypes = {2, 5};
             c.licPlate = QStringLiteral("ABC-123");
         },
         {"i.internal_voucher_type_id in (:intv_type0, :intv_type1)"},
         {"lic_plate"},
         {}},
        {"a repair order's voucher: the plate of the head's car",
         [](fin::TIntvItemCriteria &c) {
             // For type 2 the car is found through the car_id of the voucher's head, so the
             // vehicle orders stay out of the statement.
             c.voucherTypes = {2};
             c.licPlate = QStringLiteral("ABC-123");
         },
         {"cr.car_id = i.car_id and cr.lic_plate_num = :lic_plate", "i.internal_voucher_type_id = :intv_type"},
         {"vehicle_order"},
         {{"lic_plate", QStringLiteral("ABC-123")}}},
        {"a used vehicle's voucher: by the item's order",
         [](fin::TIntvItemCriteria &c) {
             // For type 10 the way goes from the item's order number to the vehicle order, limited
             // to used vehicles, and the head's car_id is not used.
             c.voucherTypes = {10};
             c.licPlate = QStringLiteral("ABC-123");
         },
         {"vo.own_order_number = m.order_no", "vo.new_used_flag = 'used'"},
         {"cr.car_id"},
         {}},
        {"only incoming",
         [](fin::TIntvItemCriteria &c) { c.outgoing = false; },
         {"i.in_out_flag = :in_out"},
         {},
         {{"in_out", 1}}},
        {"a number without a year and both dates: any year",
         [](fin::TIntvItemCriteria &c) {
             // Equal ends give a test for equality instead of a range. The year 2026 is filled in
             // here as well, but with both dates given the statement leaves it out.
             c.numberFrom = {QStringLiteral("BK"), 2026, 31, QString()};
             c.numberTo = c.numberFrom;
             c.dateFrom = QDate(2026, 1, 1);
             c.dateTo = QDate(2026, 12, 31);
         },
         {"i.voucher_prefix = :vnum_prefix_from", "i.voucher_serial = :vnum_serial_from",
          "trunc(i.voucher_date) <= :date_to"},
         {"voucher_year"},
         {{"vnum_serial_from", 31}}},
        {"a number without dates: its year",
         [](fin::TIntvItemCriteria &c) {
             // The same number as above without dates: now nothing else limits the period, so the
             // year of the number becomes a condition.
             c.numberFrom = {QStringLiteral("BK"), 2026, 31, QString()};
             c.numberTo = c.numberFrom;
         },
         {"i.voucher_year = :vnum_year_from"},
         {},
         {{"vnum_year_from", 2026}}},
        {"voucher fields read the head again",
         [](fin::TIntvItemCriteria &c) { c.fields = {2, 16}; },
         {"m.voucher_id", "i.voucher_id = x.voucher_id", "proj_name"},
         {},
         {}},
        {"synonyms of the group's articles",
         [](fin::TIntvItemCriteria &c) {
             // Synonyms are taken from synonym_article and start from the articles of the group;
             // the table replace_art must not be drawn in.
             c.articleGroupId = 2;
             c.withSynonyms = true;
         },
         {"a.artgroup_id = :artgroup_id", "synonym_article", "aset.art_id = m.art_id"},
         {"replace_art"},
         {{"artgroup_id", 2}}},
    };
    for (const auto &c : cases) {
        const fin::TIntvItemQuery q = build(c.set);
        const QString sql = IvSql(q);
        // The rights filter has to be there whatever is chosen. Without it a search with no type
        // ticked would add up vouchers the user may not see.
        EXPECT_TRUE(sql.contains(QStringLiteral("get_sm_right(null, 'INTERNAL_VOUCHER_TYPE', "
                                                "i.internal_voucher_type_id, :usr_id, null) > 0")))
            << c.name;
        EXPECT_EQ(IvParam(q, "usr_id").toInt(), 7) << c.name;
        for (const QString &p : c.present)
            EXPECT_TRUE(sql.contains(p)) << c.name << ": " << p.toStdString() << " in " << sql.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(sql.contains(a)) << c.name << ": " << a.toStdString() << " in " << sql.toStdString();
        for (const auto &[name, value] : c.params)
            EXPECT_EQ(IvParam(q, name), value) << c.name << ": " << name;
    }
    // The user statistical code field needs its code type.
    const fin::TIntvItemQuery refused = build([](fin::TIntvItemCriteria &c) { c.fields = {17}; });
    // A refusal carries only the id of its text and an empty statement, so there is nothing a
    // caller could run by mistake.
    EXPECT_EQ(refused.errorTextId, 1011708);
    EXPECT_TRUE(refused.lines.isEmpty());
}

namespace {

class IntvItemsWindowTest : public ChooserSessionTest
{
protected:
    QString day(int daysFromToday) const
    {
        // The zeros are no date pattern, so they are copied as they stand and the result is
        // midnight of the day.
        return qiro::ClockNow().date().addDays(daysFromToday).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    }
    // A voucher of this test and its items (id, template, quantity, value, project).
    void seedVoucher(int id, int type, int inOut, int daysAgo, const QString &order,
                     const QList<std::tuple<int, int, double, double, const char *>> &items, int carId = 0)
    {
        // The id serves as the serial too, so voucher 30651 shows as TIV-year/030651. The year is
        // the current one even when daysAgo reaches back into the previous year, and the expected
        // numbers below rely on that.
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, voucher_date, internal_voucher_type_id, in_out_flag, site_id, "
                                 "other_site_id, car_id, user_id) values (%1, 'TIV', %2, %1, '%3', %4, %5, 1, 1, %6, 1)")
                      .arg(id)
                      .arg(qiro::ClockNow().date().year())
                      .arg(day(-daysAgo))
                      .arg(type)
                      .arg(inOut)
                      .arg(carId ? QString::number(carId) : QStringLiteral("null")));
        // Item numbers start at 1 for each voucher. The value is the total of the line and is
        // stored as the price too; it is not multiplied by the quantity. The text "Tétel" with the
        // item id is what the project test looks for.
        int no = 1;
        for (const auto &[itemId, temptype, quantity, value, project] : items)
            serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, "
                                     "description, quantity, q_multiplayer, price, value, order_no, art_unit, "
                                     "projectguid) values (%1, %2, %3, %4, 'Tétel %1', %5, 1, %6, %6, '%7', 'db', %8)")
                          .arg(itemId)
                          .arg(id)
                          .arg(no++)
                          .arg(temptype)
                          .arg(quantity)
                          .arg(value)
                          .arg(order, project ? QStringLiteral("'%1'").arg(QLatin1String(project))
                                              : QStringLiteral("null")));
    }
    // Only the rows of this test's order; no dates.
    void criteria(Tintvitems_frm &w, const QString &order)
    {
        // A new window starts with the last 30 days, which would hide a voucher seeded 40 days
        // back. An invalid date empties the field.
        qiro::invoicing::SetOptionalDate(w.de_from, QDate());
        qiro::invoicing::SetOptionalDate(w.de_to, QDate());
        // The order number is typed rather than set, so the window's own handling of user input
        // runs as well.
        w.e_order_no->setFocus();
        w.e_order_no->clear();
        QTest::keyClicks(w.e_order_no, order);
    }
    void search(Tintvitems_frm &w)
    {
        // A successful search leaves the result page in front, so the criteria page is brought
        // back before the button is clicked.
        w.PageControl1->setCurrentWidget(w.ts_crit);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
    }
    QString cell(Tintvitems_frm &w, int row, const char *field)
    {
        const TField *f = w.q_result->FindField(QLatin1String(field));
        return f ? w.q_result->ValueAt(w.dbgrid->RowPosition(row), f).toString() : QStringLiteral("<none>");
    }
    // A box ticked from the keyboard.
    static void press(QCheckBox *box)
    {
        // The space key toggles, so a box already ticked would be unticked; callers have to know
        // its state.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    void setFields(Tintvitems_frm &w, const QList<int> &fields)
    {
        // The list is assigned directly, past the window's own field picker, so the reset has to
        // be called by hand for the new fields to count.
        w.fields = fields;
        w.search_reset();
    }
};

} // namespace

// Goes from one grand total to quantities, then to rows per voucher and at last to a date range,
// with the same two vouchers and one window throughout.
TEST_F(IntvItemsWindowTest, TotalsLeaveMemoLinesOutOfTheValuesButCountTheirQuantity)
{
    const QString order = QStringLiteral("TIV-SUM-%1").arg(qiro::ClockNow().date().year());
    // Type 8 is the memo line: its 700 must stay out of the net value, while its quantity of 1
    // counts.
    seedVoucher(30651, 5, 2, 3, order, {{306511, 1, 2, 10000, nullptr}, {306512, 8, 1, 700, nullptr}});
    // 40 days back is outside the window's starting period, which is why the dates are emptied
    // before the first search.
    seedVoucher(30652, 5, 2, 40, order, {{306521, 7, 3, 2500, nullptr}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tintvitems_frm w;
    w.show();
    // A new window: the net sum ticked, the previous 30 days, both directions.
    EXPECT_TRUE(w.chk_netto->isChecked());
    EXPECT_EQ(qiro::invoicing::OptionalDate(w.de_from), qiro::ClockNow().date().addDays(-30));
    EXPECT_EQ(w.lb_fields->count(), 3);
    criteria(w, order);
    // With no field chosen there is nothing to group by, and the result is a single row of totals.
    setFields(w, {});
    search(w);
    ASSERT_TRUE(w.q_result->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_result);
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    // 10000 + 2500 = 12500; with the memo line it would be 13200.
    EXPECT_EQ(cell(w, 0, "NETTO").toDouble(), 12500);
    EXPECT_TRUE(w.b_print->isEnabled());
    // The total belongs to no single voucher, so there is nothing to open.
    EXPECT_FALSE(w.b_view->isEnabled());

    // The quantity counts the memo line too, one row per unit.
    w.PageControl1->setCurrentWidget(w.ts_crit);
    QTest::mouseClick(w.chk_quantity, Qt::LeftButton);
    // A changed criterion closes the old result, so figures that no longer match the criteria
    // cannot be printed or read.
    EXPECT_FALSE(w.q_result->Active());
    search(w);
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    // 2 + 1 + 3 = 6, the 1 being the memo line.
    EXPECT_EQ(cell(w, 0, "QUANTITY").toDouble(), 6);

    // By voucher number: one row per voucher, which can be opened.
    setFields(w, {2});
    search(w);
    ASSERT_EQ(w.q_result->RecordCount(), 2);
    EXPECT_TRUE(w.b_view->isEnabled());
    // The voucher number (not the hidden voucher id) is the column typing searches in.
    ASSERT_NE(w.dbgrid->IncSearchItem, nullptr);
    EXPECT_EQ(w.dbgrid->IncSearchItem->FieldName(), QStringLiteral("VOUCHER_NUMBER"));
    QStringList rows;
    for (int r = 0; r < w.dbgrid->RowCount(); ++r)
        rows << cell(w, r, "VOUCHER_NUMBER") + u'=' + cell(w, r, "NETTO");
    // The rows are sorted before comparing, so the test does not depend on the order the grid
    // shows. The serials are padded to six digits, 30651 to 030651.
    rows.sort();
    const QString y = QString::number(qiro::ClockNow().date().year());
    EXPECT_EQ(rows, (QStringList{QStringLiteral("TIV-%1/030651=10000").arg(y),
                                 QStringLiteral("TIV-%1/030652=2500").arg(y)}));

    // The date interval keeps only the recent voucher.
    w.PageControl1->setCurrentWidget(w.ts_crit);
    // Ten days back takes in the voucher of 3 days ago and leaves out the one of 40 days ago, so
    // 10000 remains.
    qiro::invoicing::SetOptionalDate(w.de_from, qiro::ClockNow().date().addDays(-10));
    qiro::invoicing::SetOptionalDate(w.de_to, qiro::ClockNow().date());
    search(w);
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "NETTO").toDouble(), 10000);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// The limit has to hold twice: in the list of types offered and in the statement itself.
TEST_F(IntvItemsWindowTest, AUserSeesOnlyTheVoucherTypesHeMay)
{
    const QString order = QStringLiteral("TIV-RIGHT-%1").arg(qiro::ClockNow().date().year());
    seedVoucher(30661, 5, 2, 1, order, {{306611, 7, 1, 1000, nullptr}});
    // This voucher has the same order number but a type the user has no right to. Its 50000 would
    // show at once in the sum if it got through.
    seedVoucher(30662, 6, 1, 1, order, {{306621, 7, 1, 50000, nullptr}});
    // The user needs both rights: the function itself, which may be there already, hence "or
    // ignore", and the record right, given for type 5 only.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (2, 'intv_info')"));
    serverSql(QStringLiteral("insert into zsm_record_right (user_id, table_id, record_id) values (2, "
                             "'INTERNAL_VOUCHER_TYPE', 5)"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tintvitems_frm w;
    w.show();
    // Only the one type is offered, and a search with every criterion open finds only it.
    ASSERT_NE(w.dbc_types->ListDataSet(), nullptr);
    EXPECT_EQ(w.dbc_types->ListDataSet()->RecordCount(), 1);
    criteria(w, order);
    // Field 0 adds the voucher's type as a column, so the row can be checked by name as well as by
    // value.
    setFields(w, {0});
    search(w);
    ASSERT_TRUE(w.q_result->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "NETTO").toDouble(), 1000);
    EXPECT_EQ(cell(w, 0, "INVOICE_TYPE"), QStringLiteral("Költséghelyek közötti bizonylat"));
    // Exactly one type ticked: the registration number can be typed.
    EXPECT_TRUE(w.e_licplate->isEnabled());
}

TEST_F(IntvItemsWindowTest, TheRegistrationNumberNeedsOneTypeAndFindsTheRepairOrdersVehicle)
{
    const QString order = QStringLiteral("TIV-CAR-%1").arg(qiro::ClockNow().date().year());
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number) values (30671, 'TIV-671', "
                             "'VINTIV30671')"));
    seedVoucher(30671, 2, 2, 1, order, {{306711, 7, 1, 4000, nullptr}}, 30671);
    // Same type and same order but no car. Only the registration number can keep its 9000 out of
    // the result.
    seedVoucher(30672, 2, 2, 1, order, {{306721, 7, 1, 9000, nullptr}});
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tintvitems_frm w;
    w.show();
    // Every type ticked: the number cannot be typed.
    EXPECT_FALSE(w.e_licplate->isEnabled());
    // Replaces the ticks instead of adding to them, because the list is cleared first. Closing
    // with true takes the choice over, as a user leaving the list would.
    const auto tick = [&w](const char *keys) {
        w.dbc_types->DropDown();
        w.dbc_types->GetCheckedList()->Clear();
        CheckComboSelectKeys(w.dbc_types, QLatin1String(keys), QStringLiteral(","), true);
        w.dbc_types->CloseUp(true);
    };
    tick("2");
    ASSERT_TRUE(w.e_licplate->isEnabled());
    QTest::keyClicks(w.e_licplate, QStringLiteral("TIV-671"));
    // A second type empties and locks it.
    tick("2,5");
    EXPECT_FALSE(w.e_licplate->isEnabled());
    EXPECT_TRUE(w.e_licplate->text().isEmpty());
    // Going back to one type unlocks the field but does not bring the old number back, so it is
    // typed again below.
    tick("2");
    QTest::keyClicks(w.e_licplate, QStringLiteral("TIV-671"));
    criteria(w, order);
    // Field 12 puts the registration number into the result, which shows that the row really comes
    // from the car of voucher 30671.
    setFields(w, {12});
    search(w);
    ASSERT_TRUE(w.q_result->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "LIC_PLATE"), QStringLiteral("TIV-671"));
    EXPECT_EQ(cell(w, 0, "NETTO").toDouble(), 4000);
}

TEST_F(IntvItemsWindowTest, BadInputIsRefusedWithoutASearch)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tintvitems_frm w;
    w.show();
    // The statistical code field without its code type.
    setFields(w, {17});
    // Requests sent while the window opened are dropped here. From now on everything is kept until
    // the loop at the end, so that loop covers both refused searches.
    takeSent();
    search(w);
    EXPECT_FALSE(w.q_result->Active());
    // A refusal leaves the user on the criteria page, where the input can be corrected.
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_crit);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("statisztikai kód")))
        << dialogs.messages().first().toStdString();
    // A voucher number the split cannot read.
    setFields(w, {2});
    w.e_vnum_from->setFocus();
    QTest::keyClicks(w.e_vnum_from, QStringLiteral("TQ-1-2-3"));
    // The end of the range follows while its start is being typed, so a single number needs to be
    // entered only once.
    EXPECT_EQ(w.e_vnum_to->text(), QStringLiteral("TQ-1-2-3"));
    // Typing a number also empties the start date, otherwise the default 30 days would hide an
    // older voucher with that number.
    EXPECT_FALSE(qiro::invoicing::OptionalDate(w.de_from).isValid());
    search(w);
    EXPECT_FALSE(w.q_result->Active());
    // The message of the first refusal is still in the list, so the joined text is searched
    // instead of one fixed entry.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Bad prefix!")))
        << dialogs.messages().join(u'|').toStdString();
    for (const Sent &s : takeSent()) {
        // The whole request is turned into text and searched for the item table, which a statement
        // of the search would have to name.
        const QString sent = QString::fromUtf8(QJsonDocument(s.params).toJson());
        EXPECT_FALSE(sent.contains(QStringLiteral("internal_voucher_item"))) << sent.toStdString();
    }
}

TEST_F(IntvItemsWindowTest, AVouchersItemsOfTwoProjectsMoveToOneOnlyWhenConfirmed)
{
    const QString order = QStringLiteral("TIV-PRJ-%1").arg(qiro::ClockNow().date().year());
    // One voucher with items in two projects: this makes the window ask before it puts them all
    // into one.
    seedVoucher(30681, 5, 2, 1, order,
                {{306811, 7, 1, 1000, "PRJ-FLOTTA-2024"}, {306812, 7, 1, 2000, "PRJ-FLOTTA-2024-FEK"}});
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    // The partner area's project dialog, through its registration; the picker answers.
    qiro::test::ProjectDialogAnswer dialog(QStringLiteral("PRJ-BEMUTATO-2024"),
                                           QStringLiteral("Bemutató projekt"));
    // Reads the projects straight from the server, ordered by item, so the first name always
    // belongs to 306811 and the second to 306812.
    const auto projects = [this] {
        return serverValue(QStringLiteral("select group_concat(projectguid, ',') from (select projectguid from "
                                          "internal_voucher_item where voucher_id = 30681 order by item_id)"));
    };
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tintvitems_frm w;
    w.show();
    criteria(w, order);
    // Without the project field the grid's menu offers no change.
    setFields(w, {2});
    search(w);
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    // The signal stands for a right click. Its handler decides whether the menu row is visible, so
    // it has to run again after each change of the fields.
    emit w.dbgrid->customContextMenuRequested(QPoint(5, 5));
    EXPECT_FALSE(w.m_mod_project->isVisible());
    w.gridmenu->hide();

    setFields(w, {2, 16});
    search(w);
    // Field 16 splits the voucher into one row per project, hence two rows for one voucher.
    ASSERT_EQ(w.q_result->RecordCount(), 2);
    emit w.dbgrid->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(w.m_mod_project->isVisible());
    w.gridmenu->hide();
    // "No" to the question leaves both projects.
    dialogs.answerNext(mrNo);
    w.m_mod_project->trigger();
    EXPECT_EQ(projects(), QStringLiteral("PRJ-FLOTTA-2024,PRJ-FLOTTA-2024-FEK"));
    // After "No" the project dialog must not even open; the one message counted below is the
    // question itself.
    EXPECT_FALSE(dialog.answered());
    ASSERT_EQ(dialogs.messages().size(), 1);
    // "Yes": every item of the voucher takes the chosen project; the list is read again.
    dialogs.answerNext(mrYes);
    w.m_mod_project->trigger();
    // Both items change although the selected row stood for only one of the two projects.
    EXPECT_EQ(projects(), QStringLiteral("PRJ-BEMUTATO-2024,PRJ-BEMUTATO-2024"));
    ASSERT_TRUE(dialog.answered());
    // Only the end is compared, since other text may come before the number when a whole voucher
    // is moved. For a single item further down the text is the bare number.
    EXPECT_TRUE(dialog.document.endsWith(QStringLiteral("TIV-%1/030681").arg(qiro::ClockNow().date().year())))
        << dialog.document.toStdString();
    // The dialog showed one of the items' projects by its name, then the picked one.
    const QStringList before =
        serverValue(QStringLiteral("select group_concat(proj_name, '|') from projects where "
                                   "proj_id in ('PRJ-FLOTTA-2024', 'PRJ-FLOTTA-2024-FEK')"))
            .split(u'|');
    // Which of the two rows is selected is not fixed, so either project's name is accepted.
    EXPECT_TRUE(!dialog.shownBefore.isEmpty() && before.contains(dialog.shownBefore))
        << dialog.shownBefore.toStdString();
    EXPECT_EQ(dialog.shownAfter, QStringLiteral("Bemutató projekt"));
    ASSERT_TRUE(w.q_result->Active());
    // Both items now share a project, so grouping by voucher and project gives one row where there
    // were two.
    EXPECT_EQ(w.q_result->RecordCount(), 1);

    // Item rows: the dialog shows the item's project, the voucher's number and the item's
    // text; only that item takes the project picked in it.
    w.chk_by_items->setChecked(true);
    search(w);
    ASSERT_EQ(w.q_result->RecordCount(), 2);
    // The id is read before the change, because the project and the text expected below depend on
    // which row was selected.
    const int item = cell(w, w.dbgrid->FocusedRowIndex(), "ITEM_ID").toInt();
    ASSERT_TRUE(item == 306811 || item == 306812) << item;
    qiro::test::ProjectDialogAnswer itemDialog(QStringLiteral("PRJ-FLOTTA-2024"), QStringLiteral("Flotta"));
    w.m_mod_project->trigger();
    ASSERT_TRUE(itemDialog.answered());
    EXPECT_EQ(itemDialog.document, QStringLiteral("TIV-%1/030681").arg(qiro::ClockNow().date().year()));
    EXPECT_EQ(itemDialog.item, QStringLiteral("Tétel %1").arg(item));
    EXPECT_EQ(
        itemDialog.shownBefore,
        serverValue(QStringLiteral("select proj_name from projects where proj_id = 'PRJ-BEMUTATO-2024'")));
    EXPECT_EQ(projects(), item == 306811 ? QStringLiteral("PRJ-FLOTTA-2024,PRJ-BEMUTATO-2024")
                                         : QStringLiteral("PRJ-BEMUTATO-2024,PRJ-FLOTTA-2024"));
}

// Opens the window in the two ways the program does, from the menu without presets and from a
// project with presets, then checks another menu row.
TEST_F(IntvItemsWindowTest, TheMenuRowAndTheProjectDetailsOpenTheWindow)
{
    // Has to come before the calls by name below, which rely on the openers registered here.
    RegisterProgramModules();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool fromMenu = false;
    OnModal<Tintvitems_frm> menu([&](Tintvitems_frm *w) {
        fromMenu = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Belső bizonylat tételek"));
        // The window is modal, so the call that opened it returns only after this.
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tintvitems_frm"), {}, QStringLiteral("finance")));
    EXPECT_TRUE(fromMenu);
    // From a project's details: its one voucher type, the project, the net sum only.
    bool preset = false;
    OnModal<Tintvitems_frm> details([&](Tintvitems_frm *w) {
        preset = true;
        // The key is the 3 passed to ShowInternalVoucherItemList; the project arrives in
        // project_code. The search is not started, so the criteria page stays in front.
        EXPECT_EQ(CheckComboSelectedKeys(w->dbc_types), QStringList{QStringLiteral("3")});
        EXPECT_EQ(w->project_code, QStringLiteral("PRJ-FLOTTA-2024"));
        EXPECT_TRUE(w->chk_netto->isChecked());
        EXPECT_FALSE(w->chk_quantity->isChecked());
        EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_crit);
        w->reject();
    });
    TFinanceServices::ShowInternalVoucherItemList(nullptr, 3, QStringLiteral("PRJ-FLOTTA-2024"));
    EXPECT_TRUE(preset);
    // The File menu's "Export törlése" opens the clearing of the sent marks.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_sentitemsdel"), {}, QStringLiteral("finance")));
    // This window is not modal: the call has already returned while it stays open, so it is looked
    // up among the top-level widgets.
    TFrmsentitemdel *clearing = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TFrmsentitemdel *>(top); f && f->isVisible())
            clearing = f;
    ASSERT_NE(clearing, nullptr);
    // Closed by hand, because no modal handler does it and it would otherwise stay open after the
    // test.
    clearing->close();
}

TEST_F(IntvItemsWindowTest, ASavedSetKeepsItsDatesOnlyWithoutAPreset)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockNow().date();
    // Saves a set through the window itself. The two sets made with it differ only in name and
    // preset; both hold the dates 200 and 100 days back.
    const auto save = [&](const QString &name, int preset) {
        Tintvitems_frm w;
        w.show();
        // The preset is assigned again below, since setting the dates counts as typing and
        // overwrites it.
        w.date_preset = preset;
        qiro::invoicing::SetOptionalDate(w.de_from, today.addDays(-200));
        qiro::invoicing::SetOptionalDate(w.de_to, today.addDays(-100));
        w.date_preset = preset; // the dates above were "typed"; the set keeps this preset
        w.e_order_no->setText(QStringLiteral("TIV-SET"));
        QTest::mouseClick(w.chk_quantity, Qt::LeftButton);
        setFields(w, {2, 8});
        search(w);
        ASSERT_TRUE(w.q_result->Active());
        // The form asking for the name is modal, so its handler is set before the save button is
        // clicked.
        OnModal<Tssc_saveform> form([&](Tssc_saveform *s) {
            s->e_sscname->setText(name);
            QTest::mouseClick(s->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_save, Qt::LeftButton);
        ASSERT_TRUE(form.answered());
        // The row without a field id is the head of a saved set and keeps the name as its value;
        // its ssc_id leads to the rest.
        const QString id = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is "
                                                      "null and ssc_field_value = '%1'")
                                           .arg(name));
        ASSERT_NE(id, QStringLiteral("<none>"));
    };
    const auto load = [&](const QString &name, Tintvitems_frm &w) {
        const QString id = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is "
                                                      "null and ssc_field_value = '%1'")
                                           .arg(name));
        // Does what choosing a set from the list would do, without showing the list. The form id
        // is set before the set is opened, and loaded_name by hand, because the description
        // checked below starts with it.
        Tsscload_frm form(&w);
        form.Set_formid(Tintvitems_frm::SavedCriteriaFormId);
        ASSERT_TRUE(form.open_ssc(id));
        w.loaded_name = name;
        w.loadCriteria(&form);
    };
    save(QStringLiteral("TIV kézi dátum"), -1);
    save(QStringLiteral("TIV utolsó 30 nap"), 5);

    Tintvitems_frm w;
    w.show();
    load(QStringLiteral("TIV kézi dátum"), w);
    // With preset -1 the stored dates come back exactly as they were saved.
    EXPECT_EQ(qiro::invoicing::OptionalDate(w.de_from), today.addDays(-200));
    EXPECT_EQ(qiro::invoicing::OptionalDate(w.de_to), today.addDays(-100));
    EXPECT_EQ(w.e_order_no->text(), QStringLiteral("TIV-SET"));
    EXPECT_TRUE(w.chk_quantity->isChecked());
    // The fields return in the order in which they were saved, and the list box shows just these
    // two.
    EXPECT_EQ(w.fields, (QList<int>{2, 8}));
    EXPECT_EQ(w.lb_fields->count(), 2);
    EXPECT_TRUE(w.CriteriaDescription().startsWith(QStringLiteral("TIV kézi dátum; ")))
        << w.CriteriaDescription().toStdString();

    load(QStringLiteral("TIV utolsó 30 nap"), w);
    // Preset 5 wins over the stored dates: the saved day of 200 days ago is ignored and the start
    // is worked out again from today.
    EXPECT_EQ(qiro::invoicing::OptionalDate(w.de_from), today.addDays(-30));
    EXPECT_EQ(w.date_preset, 5);

    // Clearing the criteria: outgoing only, the net sum, the last 30 days; the fields stay.
    load(QStringLiteral("TIV kézi dátum"), w);
    // The set just loaded filled the order number, the quantity box and the old dates, so the
    // values checked below can only come from this button.
    QTest::mouseClick(w.b_clear, Qt::LeftButton);
    EXPECT_TRUE(w.e_order_no->text().isEmpty());
    EXPECT_TRUE(w.chk_outgoing->isChecked());
    // Clearing is not the same as opening: a new window has both directions ticked, a cleared one
    // only the outgoing one.
    EXPECT_FALSE(w.chk_incoming->isChecked());
    EXPECT_FALSE(w.chk_quantity->isChecked());
    EXPECT_TRUE(w.chk_netto->isChecked());
    EXPECT_EQ(qiro::invoicing::OptionalDate(w.de_from), today.addDays(-30));
    EXPECT_EQ(w.fields, (QList<int>{2, 8}));
}

// Three lines of one voucher, worth 3000, 2000 and 500, are narrowed in different ways, so the sum
// or the row count tells which of them were found.
TEST_F(IntvItemsWindowTest, ArticlesAreFoundByTheirCodeGroupAndSynonyms)
{
    const QString order = QStringLiteral("TIV-ART-%1").arg(qiro::ClockNow().date().year());
    // The two articles are in different groups and only the first gets a statistical code, so the
    // second can be found through the synonym alone.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id) values "
                             "(30691, 'TIV-691', 'Levegőszűrő', 30691), (30692, 'TIV-692', 'Levegőszűrő utángyártott', "
                             "30692)"));
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                             "(30691, 1, 'TIVSZ', 'Szűrők')"));
    serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (30691, 30691)"));
    serverSql(QStringLiteral("insert into synonym_article (art_id, art_id1) values (30691, 30692)"));
    // The third item, worth 500, never gets an article; it is the line that the searches by
    // article have to leave out.
    seedVoucher(30691, 5, 2, 1, order, {{306911, 1, 1, 3000, nullptr}, {306912, 1, 1, 2000, nullptr},
                                        {306913, 7, 1, 500, nullptr}});
    // seedVoucher knows nothing of articles, so the first two items are linked to theirs
    // afterwards.
    serverSql(QStringLiteral("update internal_voucher_item set art_id = 30691, art_number = 'TIV-691' where item_id = "
                             "306911"));
    serverSql(QStringLiteral("update internal_voucher_item set art_id = 30692, art_number = 'TIV-692' where item_id = "
                             "306912"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tintvitems_frm w;
    w.show();
    criteria(w, order);
    // The code of the type: only the article that carries it, with its code as a field.
    w.dbc_statcodetype->setCurrentIndex(w.dbc_statcodetype->findData(1));
    // Index 0 means that no code type is chosen and -1 that the type was not found; neither would
    // test anything.
    ASSERT_GT(w.dbc_statcodetype->currentIndex(), 0);
    // The start of the code is enough: "TIV" finds "TIVSZ".
    QTest::keyClicks(w.e_statcode, QStringLiteral("TIV"));
    // Field 17 is accepted here because a code type is chosen; without one the search is refused.
    setFields(w, {8, 17});
    search(w);
    ASSERT_TRUE(w.q_result->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "ART_NUMBER"), QStringLiteral("TIV-691"));
    EXPECT_EQ(cell(w, 0, "STATCODE"), QStringLiteral("TIVSZ - Szűrők"));
    // With its synonyms the other article comes too; the memo-less line without an
    // article never does.
    w.PageControl1->setCurrentWidget(w.ts_crit);
    // Synonyms add article 30692 to the one that carries the code, so two rows come back, one for
    // each part number.
    press(w.chk_synonym);
    search(w);
    ASSERT_EQ(w.q_result->RecordCount(), 2);
    // "Árjegyzéken kívüli nem kell" alone: the two article lines.
    w.PageControl1->setCurrentWidget(w.ts_crit);
    // Ticking this box drops the article criteria, which the empty code and the type back at index
    // 0 show.
    press(w.chk_parts_none);
    EXPECT_TRUE(w.e_statcode->text().isEmpty());
    EXPECT_EQ(w.dbc_statcodetype->currentIndex(), 0);
    press(w.chk_notarticle_not);
    setFields(w, {});
    search(w);
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    // 3000 + 2000 = 5000; the line without an article would make it 5500.
    EXPECT_EQ(cell(w, 0, "NETTO").toDouble(), 5000);
    // A part number typed finds its lines from the start of the number only.
    w.PageControl1->setCurrentWidget(w.ts_crit);
    w.e_artnumber->setFocus();
    QTest::keyClicks(w.e_artnumber, QStringLiteral("691"));
    // Typing a part number unticks the box again, since the two exclude each other.
    EXPECT_FALSE(w.chk_parts_none->isChecked());
    search(w);
    // "691" is not how "TIV-691" begins, so nothing matches. A sum without grouping still returns
    // one row with no value, so an empty result and a zero are both right.
    EXPECT_TRUE(w.q_result->IsEmpty() || cell(w, 0, "NETTO").toDouble() == 0);
    w.PageControl1->setCurrentWidget(w.ts_crit);
    press(w.chk_by_part);
    search(w);
    // Searched anywhere in the number, "691" matches "TIV-691" but not "TIV-692", and only the
    // 3000 of the first item remains.
    ASSERT_EQ(w.q_result->RecordCount(), 1);
    EXPECT_EQ(cell(w, 0, "NETTO").toDouble(), 3000);
}
