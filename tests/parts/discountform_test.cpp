// Promotional discounts against the reference server offscreen: a search without a
// discount kind refused, a new discount written whole and its twin refused, a change
// under a record lock saved unchanged, the editor's rules on a labour category and a
// maximum, delete and undelete, a user who may only read kept from writing, and the
// part, customer and vehicle chosen on the search page and the vehicle in the editor.

#include "chooserfixture.h"

#include "controls/formhelpers.h"
#include "crm/customerevents.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/master/discounts/discountform.h"
#include "partners/customerform.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/register/vhcform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSize>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using choosertest::OnModal;

namespace {

// The tests share two seeded discounts in group 97201: 97201 is bound to customer type 97201 and
// margin 97201 with 5 percent, 97202 to the firm flag 'T' with 8 percent on labour. A test builds
// an OnModal handler first and then calls ShowDiscounts or ChooseDiscount. The handler works the
// window, copies what it saw into locals and ends with reject(), and the test body checks those
// locals and the database once the call has returned. A handler must therefore be in place before
// the call that opens its window.
class DiscountFormTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The group has neither valid_from nor valid_to. Later tests count on that, since its
        // discounts have to be found whatever the day is.
        serverSql(QStringLiteral("insert into discount_head (discount_head_id, code) values (97201, 'T97D')"));
        serverSql(QStringLiteral("insert into params_name values ('DISCOUNT_HEAD', 1, 97201, null, 'Teszt97 "
                                 "engedmények', null)"));
        serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) "
                                 "values (97201, 'T97C', 'Teszt97 vevők', 97201, 'R')"));
        serverSql(QStringLiteral("insert into margin (margin_id, code, description) values (97201, 'T97G', "
                                 "'Teszt97 árrés')"));
        serverSql(QStringLiteral("insert into labour_category (cat_id, description, hourprice) values (97201, "
                                 "'Teszt97 munka', 12000)"));
        // Two conditions together, a customer type and a margin group. The twin test enters this
        // same pair again, and the version test seeds a deleted row with it.
        serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, margin_id, "
                                 "sell_discount, service_part_disc) values (97201, 97201, 97201, 97201, 5, 5)"));
        // Here sell_discount is left out and reads back as 0, so own("sell_discount") gives "5;0"
        // on the untouched seed. The labour discount of 8 is what sets this row apart in a search
        // by kind.
        serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_firm_flg, "
                                 "service_work_disc) values (97202, 97201, 'T', 8)"));
        // Login comes after the inserts, so the session starts with the seeded rows already in the
        // database.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    // Chooses an entry by the id kept as its item data, so the texts and their order do not
    // matter. The function returns nothing because a fatal ASSERT may stand only in a void
    // function; when it fails it leaves this helper, not the caller.
    static void select(QComboBox *combo, int id)
    {
        // findData gives -1 for an unknown id, and setCurrentIndex(-1) would quietly empty the
        // combo, so the index is checked first.
        const int index = combo->findData(id);
        ASSERT_GE(index, 0) << id;
        combo->setCurrentIndex(index);
    }
    // Limits the search to the seeded group, so that discounts of other groups cannot change the
    // row counts. The other criteria stay as the caller left them, which is why ticks such as
    // cb_deleted or cb_kind are set before this call.
    static void searchOwn(Tdiscount_frm *w)
    {
        select(w->cmb_group, 97201);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
    }
    // Builds a query that gives one text for the whole group, its discounts ordered by id and
    // joined by ';'. The argument is pasted in as an SQL expression, one value per row. It has to
    // be non-null, because group_concat skips nulls and the row would vanish from the text;
    // callers wrap nullable columns in coalesce(..., '-').
    static QString own(const char *columns)
    {
        return QStringLiteral("select group_concat(x, ';') from (select %1 x from discount where discount_head_id = "
                              "97201 order by discount_id)")
            .arg(QLatin1String(columns));
    }
};

TEST_F(DiscountFormTest, ASearchNeedsAKind)
{
    // The messages gathered so far are counted first, so that the check below sees just those of
    // this test.
    const qsizetype seen = dialogs.messages().size();
    // The locals start with values that fail the checks. If the handler stops early, the test
    // cannot pass on its initial values.
    bool opened = true;
    int rows = -1;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        for (QCheckBox *c : w->cb_kind)
            c->setChecked(false);
        // With no kind ticked the search has to stop before the query is opened, which the
        // Active() check on the next line shows.
        searchOwn(w);
        opened = w->q_list()->Active();
        // One ticked kind is enough to search. Of the seeded pair, 97202 has 8 in
        // service_work_disc and 97201 has nothing there.
        w->cb_kind[Tdiscount_frm::kServiceWork]->setChecked(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        rows = w->tv_list->RowCount();
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(opened);
    // One message covers both searches: the refused one speaks and the second adds none.
    EXPECT_EQ(dialogs.messages().mid(seen).size(), 1);
    // Only the discount with a labour discount has the kind.
    EXPECT_EQ(rows, 1);
}

// Three saves are tried. The first repeats the seeded pair of conditions and is refused, the
// second drops the margin and is written, and the third meets the row that the second has just
// written.
TEST_F(DiscountFormTest, ANewDiscountIsWrittenAndItsTwinRefused)
{
    const qsizetype seen = dialogs.messages().size();
    QStringList shown;
    bool stayedOnData = false;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        w->rb_custype->setChecked(true);
        select(w->e_custype, 97201);
        select(w->e_margin, 97201);
        // The value differs from the seeded 5 on purpose: the refusal has to come from equal
        // conditions, not from equal percentages.
        w->ce_sell->setValue(7);
        // The same conditions as the seeded discount: refused.
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);
        shown << dialogs.messages().mid(seen);
        // Without the margin group it is new; saved and kept for another one.
        w->e_margin->setCurrentIndex(0);
        // This save goes through, and the editor keeps the entered values. Without that the next
        // click would not meet its own twin.
        QTest::mouseClick(w->b_ok_new, Qt::LeftButton);
        // Same customer type, still no margin: now a duplicate of the row saved one line earlier,
        // so this is the second refusal.
        QTest::mouseClick(w->b_ok_new, Qt::LeftButton);
        // Page 1 is the editor. A refused save must not throw the user back to the list on page 0.
        stayedOnData = w->pages->currentIndex() == 1;
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    const QStringList messages = dialogs.messages().mid(seen);
    // Two refusals, one from b_data_ok with the margin and one from the second b_ok_new without
    // it.
    EXPECT_EQ(messages.filter(QStringLiteral("Van már iyen engedmény!")).size(), 2);
    EXPECT_TRUE(stayedOnData);
    // Both seeded rows are unchanged and one row was added, though three saves were tried. The new
    // row has 7 in both value columns although just ce_sell was typed, so the counter discount was
    // carried over to service parts. Its id 100000 is above the seeded ones and sorts last.
    EXPECT_EQ(serverValue(own("discount_id || '/' || coalesce(custype_id, '-') || '/' || coalesce(margin_id, '-') "
                              "|| '/' || sell_discount || '/' || service_part_disc")),
              QStringLiteral("97201/97201/97201/5/5;97202/-/-/0/0;100000/97201/-/7/7"));
}

// The price shift's type is offered from the server's list of types by name, starts at
// the sell price and is written by its code.
TEST_F(DiscountFormTest, APriceShiftsTypeIsChosenFromTheServersTypes)
{
    // Each entry is kept as "code=text", so one list proves both what is stored and what the user
    // reads.
    QStringList offered;
    QString preset;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        w->rb_custype->setChecked(true);
        select(w->e_custype, 97201);
        // The shift of 4 is what the query at the end finds again in sellprice_multiplayer_stock.
        w->ce_shift->setValue(4);
        for (int i = 0; i < w->e_multiplier->count(); ++i)
            offered << w->e_multiplier->itemData(i).toString() + u'=' + w->e_multiplier->itemText(i);
        // The preset is read before another type is chosen, otherwise the check would see the
        // test's own choice.
        preset = w->e_multiplier->currentData().toString();
        // Looked up by the code, not by the text. The failure message lists what was offered,
        // since the entries come from the server.
        const int index = w->e_multiplier->findData(QStringLiteral("LAST_PURCHASE_PRICE"));
        ASSERT_GE(index, 0) << offered.join(u'|').toStdString();
        w->e_multiplier->setCurrentIndex(index);
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(preset, QStringLiteral("SELL_PRICE"));
    EXPECT_TRUE(offered.contains(QStringLiteral("SELL_PRICE=Eladási ár")))
        << offered.join(u'|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("LIST_PRICE=Listaár"))) << offered.join(u'|').toStdString();
    // The two seeded discounts have no price shift and nvl(..., 0) <> 0 leaves them out, so the
    // text describes the new row alone.
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(custype_id || '/' || sellprice_multiplayer_stock || "
                                   "'/' || price_multiplier_type, ';') from discount where discount_head_id "
                                   "= 97201 and nvl(sellprice_multiplayer_stock, 0) <> 0")),
        QStringLiteral("97201/4/LAST_PURCHASE_PRICE"));
}

// Three visits to the editor in one window: 97202 is saved unchanged, 97201 is altered and closed
// without saving, and a new discount is begun and dropped. Afterwards the table must look as it
// was seeded and no lock may remain.
TEST_F(DiscountFormTest, AChangeIsSavedUnderALockAndTheRulesFollowTheConditions)
{
    bool lockedWhileEditing = false, companyOnly = false, serviceFollowedMax = false, serviceLocked = false;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        // Locate makes 97202 the current row, and the buttons work on the current row. Were the
        // row missing, the steps after it would act on some other discount.
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97202, 0));
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        // Asked of the server while the editor is open, since the lock is expected to be gone once
        // the window has closed.
        lockedWhileEditing = serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = "
                                                        "'DISCOUNT'")) != QStringLiteral("0");
        // The stored flag 'T' has to come back as the company box alone.
        companyOnly = w->e_firm_company->isChecked() && !w->e_firm_private->isChecked();
        // Unchanged: not its own duplicate.
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);

        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97201, 0));
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        // The service side is tied to the counter first, so that ticking the counter maximum on
        // the next line has something to carry over.
        w->chk_counter_service->setChecked(true);
        w->chk_max->setChecked(true);
        // 97201 opens with 5 on both sides. Reading 0 in both therefore shows that the maximum
        // cleared the percentages, not that they were empty from the start.
        serviceFollowedMax = w->chk_service_max->isChecked() && w->ce_sell->value() == 0 &&
                             w->ce_service_sell->value() == 0;
        // Closing drops the edit. The last query proves it, as 97201 still has no max_discount
        // there.
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);

        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // A value is typed before the category is chosen, so the check below can tell a cleared
        // field from one that was empty anyway.
        w->ce_service_sell->setValue(4);
        select(w->e_category, 97201);
        // A labour category leaves no room for part values: the service field is emptied and
        // disabled, and the margin and the counter discount are disabled with it.
        serviceLocked = !w->ce_service_sell->isEnabled() && w->ce_service_sell->value() == 0 &&
                        !w->e_margin->isEnabled() && !w->ce_sell->isEnabled();
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(lockedWhileEditing);
    EXPECT_TRUE(companyOnly);
    EXPECT_TRUE(serviceFollowedMax);
    EXPECT_TRUE(serviceLocked);
    // Both ways out of the editor are covered, the save of 97202 and the close of 97201: neither
    // may leave a lock behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'DISCOUNT'")),
              QStringLiteral("0"));
    // Reads "-/0/-" for 97201 and "T/8/-" for 97202, which are the seeded values.
    EXPECT_EQ(serverValue(own("coalesce(cus_firm_flg, '-') || '/' || service_work_disc || '/' || "
                              "coalesce(max_discount, '-')")),
              QStringLiteral("-/0/-;T/8/-"));
}

// The lock is ended from outside while the user is typing. The save must then be refused, the
// editor must stay open with the typed 7, and the table must keep its 5.
TEST_F(DiscountFormTest, AStaleWindowsChangeIsRefusedAndKeepsWhatWasTyped)
{
    // Bound to record 97201, so a lock on another discount would not count. The id is compared as
    // text.
    const QString locks =
        QStringLiteral("select count(*) from lock_table where upper(table_name) = 'DISCOUNT' and record_id = '97201'");
    bool held = false, editing = false, kept = false;
    QString shown;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97201, 0));
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        // Exactly one lock is expected. This proves that there was a lock to lose before it is
        // ended below.
        held = serverValue(locks) == QStringLiteral("1");
        w->ce_sell->setValue(7);
        // The window's lock ends behind its back; another user opens the discount meanwhile.
        ASSERT_TRUE(qiro::test::EndRecordLockElsewhere(server.port(), QStringLiteral("DISCOUNT"),
                                                       QStringLiteral("97201")));
        // Counted just before the save, so that shown holds what the save itself said.
        const qsizetype seen = dialogs.messages().size();
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);
        shown = dialogs.messages().mid(seen).join(u'|');
        // Both are needed: the window still counts as editing, and it has not gone back to the
        // list on page 0.
        editing = w->Editing() && w->pages->currentIndex() != 0;
        kept = w->ce_sell->value() == 7;
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(held);
    EXPECT_TRUE(shown.contains(QLatin1String("no longer locked"))) << shown.toStdString();
    EXPECT_TRUE(editing);
    EXPECT_TRUE(kept);
    // The refused save did not take a new lock, and closing the editor left none.
    EXPECT_EQ(serverValue(locks), QStringLiteral("0"));
    // The first figure is still the seeded 5, so the typed 7 did not reach the server.
    EXPECT_EQ(serverValue(own("sell_discount")), QStringLiteral("5;0"));
}

// One button works both ways: on a live discount it deletes, on a deleted one it takes the
// deletion back. Each click asks first.
TEST_F(DiscountFormTest, DeletedDiscountsAreTakenBack)
{
    int liveAfterDelete = -1, allAfterDelete = -1;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97202, 0));
        // The answer is queued before the click, because the question comes up during the click.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        // Read without a new search, so the list must have dropped the deleted row by itself: one
        // of two is left.
        liveAfterDelete = w->tv_list->RowCount();
        w->cb_deleted->setChecked(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        allAfterDelete = w->tv_list->RowCount();
        // The search before this filled the list anew, so the row is looked up again instead of
        // trusting the old position.
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97202, 0));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(liveAfterDelete, 1);
    EXPECT_EQ(allAfterDelete, 2);
    // The deleted flag is null on both rows again, and the coalesce shows null as '-'.
    EXPECT_EQ(serverValue(own("coalesce(deleted, '-')")), QStringLiteral("-;-"));
}

// The right to write is checked twice: in the window, where the buttons are off, and at the
// server, where the write procedure is called directly.
TEST_F(DiscountFormTest, AReaderMayLookButNotWrite)
{
    // The fixture logs in as admin, so that session is ended before the reader's begins.
    logout();
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool canNew = true, canModify = true, canView = false, viewed = false;
    QStringList said;
    // Exceptions that would reach the standard display are collected as text, so that an error
    // during viewing fails the test at the isEmpty() check.
    TZAppEventsList::SetStandardExceptionDisplay([&said](QObject *, const Exception &e) { said << e.Message(); });
    // The display function holds a reference to the local list said. The guard takes it out again
    // even when an ASSERT leaves the test early; otherwise a later exception would write into a
    // list that is gone.
    const auto restoreDisplay = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        canNew = w->b_new->isEnabled();
        canModify = w->b_modify->isEnabled();
        canView = w->b_view->isEnabled();
        // Looking at a discount needs no right to the change log.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        // isVisibleTo asks whether the log panel would show within its window, whatever the state
        // of the window on the screen.
        viewed = w->p_log->isVisibleTo(w);
        // A refusal may come as an exception or as a message box, so both are gathered in the same
        // list.
        said << dialogs.messages().mid(before);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(canNew);
    EXPECT_FALSE(canModify);
    EXPECT_TRUE(canView);
    EXPECT_TRUE(viewed);
    EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
    // The rest goes past the window and its disabled buttons, straight to the procedure that
    // writes a discount.
    TDiscountValues v;
    v.headId = 97201;
    v.sellDiscount = 3;
    EXPECT_THROW(qiro::masterdata::RunRegisterProc(QStringLiteral("WRITE_DISCOUNT"), WriteDiscountParams(v)),
                 std::exception);
    // The two seeded rows and no third: the refused call wrote nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from discount where discount_head_id = 97201")),
              QStringLiteral("2"));
}

// The customer card's lookup: only groups valid today (one ending today still is), best
// counter discount first.
TEST_F(DiscountFormTest, TheCustomerCardLookupListsValidGroupsBestFirst)
{
    // Three groups around today: 97211 ends today, 97212 ended yesterday and 97213 begins
    // tomorrow. The dates are reckoned from the current day, so the test does not age, and
    // 'localtime' takes the local calendar day instead of the UTC one.
    serverSql(QStringLiteral("insert into discount_head (discount_head_id, code, valid_from, valid_to) values "
                             "(97211, 'T97V1', null, date('now', 'localtime')), (97212, 'T97V2', null, date('now', "
                             "'localtime', '-1 day')), (97213, 'T97V3', date('now', 'localtime', '+1 day'), null)"));
    // The two groups that are not valid carry the highest values, 20 and 30. If the date check let
    // them through they would stand at the top of the list.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, sell_discount) values "
                             "(97211, 97211, 97201, 3), (97212, 97212, 97201, 20), (97213, 97213, 97201, 30), "
                             "(97214, 97201, 97201, 11)"));
    QStringList ids;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        // Read in the order of the grid's rows, because the order itself is being tested. The ids
        // are not needed, as the four candidate values and the seeded 5 all differ.
        for (int r = 0; r < w->tv_list->RowCount(); ++r)
            ids << w->tv_list->CellValue(r, w->tv_list->ColumnByFieldName(QStringLiteral("SELL_DISCOUNT"))->Index())
                       .toString();
        w->reject();
    });
    TDiscountLookup lookup;
    lookup.custypeId = 97201;
    lookup.customerCard = true;
    // The handler closes the window without choosing, and a lookup without a choice returns 0.
    EXPECT_EQ(ChooseDiscount(lookup), 0);
    ASSERT_TRUE(user.answered());
    // 11 (group without dates), 5 (the seeded margin discount), 3 (ends today).
    ASSERT_EQ(ids.size(), 3) << ids.join(u',').toStdString();
    EXPECT_EQ(ids[0].toDouble(), 11);
    EXPECT_EQ(ids[1].toDouble(), 5);
    EXPECT_EQ(ids[2].toDouble(), 3);
}

// The sale line's discount comes from these records: live ones of valid groups, a
// customer-type discount for the customer's types.
TEST_F(DiscountFormTest, TheSaleLineFindsLiveValidDiscountsOfTheCustomersTypes)
{
    // The part belongs to group 97201, the condition that the three discounts below are written
    // for.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values (97201, "
                             "'T97-A', 'Teszt97 cikk', 97201, 1)"));
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description) values (97201, 'T97AG', "
                             "'Teszt97 csoport')"));
    // Two customers that differ in one thing: the link below gives the first one the type 97201,
    // and the second has none.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (97201, 'Teszt97 Vevő Kft.'), (97202, "
                             "'Teszt97 Más Kft.')"));
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (97201, 97201, "
                             "97201)"));
    serverSql(QStringLiteral("insert into discount_head (discount_head_id, code, valid_to) values (97221, 'T97X', "
                             "'2020-01-01')"));
    // 97221 is the one to be found, with 12 for the customer type. 97222 stands in a group that
    // ended in 2020 and 97223 is deleted. Those two name no customer type and carry higher values,
    // 40 and 50, so they would win for either customer if validity or deletion were overlooked.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, artgroup_id, "
                             "sell_discount, deleted) values (97221, 97201, 97201, 97201, 12, null), (97222, 97221, "
                             "null, 97201, 40, null), (97223, 97201, null, 97201, 50, 'y')"));
    Tdata_mod *dm = Tdata_mod::Instance();
    ASSERT_NE(dm, nullptr);
    struct Case
    {
        // The expected discount id and value per customer, where 0 and 0 mean that no discount
        // applies.
        int customer, discountId;
        double value;
    } cases[] = {{97201, 97221, 12}, {97202, 0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.customer);
        // The results start at -1, so a call that leaves them untouched is not mistaken for the
        // answer 0, "nothing found".
        int discountId = -1;
        double value = -1, fixed = -1;
        dm->GetItemDiscountValue(0, 97201, c.customer, 0, 0, discountId, nullptr, true, false, false, false, false,
                                 value, fixed, false, 0, QString(), 0, false);
        EXPECT_EQ(discountId, c.discountId);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
}

// Kept by site: a site is required, and the same conditions at other sites are another
// discount.
TEST_F(DiscountFormTest, BySiteTheSameConditionsAtOtherSitesAreAnotherDiscount)
{
    // The setting is switched before a new login, so that the session used by the window begins
    // with discounts kept by site.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'uses_discount_site'"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Taken after the second login, so its messages do not count.
    const qsizetype seen = dialogs.messages().size();
    bool sitesShown = false, siteColumnShown = false;
    QStringList siteCodes;
    // Ticks the given row and unticks the others, so each save below is made for exactly one site.
    const auto tick = [](QListWidget *list, int row) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(i == row ? Qt::Checked : Qt::Unchecked);
    };
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        // isHidden looks at the widget's own state and so does not depend on the page being shown.
        // At least two sites are needed, as rows 0 and 1 are ticked below.
        sitesShown = !w->e_sites->isHidden() && !w->lb_sites->isHidden() && w->e_sites->count() >= 2;
        searchOwn(w);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        w->rb_all->setChecked(true);
        select(w->e_category, 97201);
        w->ce_work->setValue(6);
        // Four clicks on the same conditions follow. Without a site it is refused, with site 0 it
        // is written, with site 0 again it is refused as a duplicate, and with site 1 it is
        // written.
        QTest::mouseClick(w->b_ok_new, Qt::LeftButton); // no site
        tick(w->e_sites, 0);
        QTest::mouseClick(w->b_ok_new, Qt::LeftButton);
        QTest::mouseClick(w->b_ok_new, Qt::LeftButton); // the same site again
        tick(w->e_sites, 1);
        QTest::mouseClick(w->b_ok_new, Qt::LeftButton);
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        // The list names each discount's sites by their codes.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        TZcxGridDBColumn *sites = w->tv_list->ColumnByFieldName(QStringLiteral("SITE_CODES"));
        TZcxGridDBColumn *category = w->tv_list->ColumnByFieldName(QStringLiteral("CATEGORY"));
        siteColumnShown = sites && sites->Visible();
        // The rows are picked by their labour category, as the seeded discounts are in the list
        // too. The loop does not start when either column is missing, and the size of the result
        // then fails the check.
        for (int r = 0; sites && category && r < w->tv_list->RowCount(); ++r)
            if (w->tv_list->CellValue(r, category->Index()).toString() == QLatin1String("Teszt97 munka"))
                siteCodes << w->tv_list->CellValue(r, sites->Index()).toString();
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(sitesShown);
    EXPECT_TRUE(siteColumnShown);
    // The order of the rows in the list is not part of this test, so the codes are sorted before
    // they are compared.
    std::sort(siteCodes.begin(), siteCodes.end());
    EXPECT_EQ(siteCodes, (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    const QStringList messages = dialogs.messages().mid(seen);
    EXPECT_EQ(messages.filter(QStringLiteral("Nem adott telephelyet")).size(), 1);
    EXPECT_EQ(messages.filter(QStringLiteral("Van már iyen engedmény!")).size(), 1);
    // Two different sites in two link rows: each of the two saved discounts has one site of its
    // own, and the refused saves left nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(distinct s.site_id) || '/' || count(*) from discount d, "
                                         "discount_site s where s.discount_id = d.discount_id and "
                                         "d.discount_head_id = 97201 and d.cat_id = 97201")),
              QStringLiteral("2/2"));
}

// Viewing a discount shows its versions: the deleted one of the same conditions too.
TEST_F(DiscountFormTest, ViewingStepsThroughTheVersionsOfTheSameConditions)
{
    // Group, customer type and margin are those of 97201. It differs in the value, 2 instead of 5,
    // and in being deleted, so the field shows which version is on the screen.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, margin_id, "
                             "sell_discount, deleted) values (97203, 97201, 97201, 97201, 2, 'y')"));
    int versions = 0;
    bool nextFirst = false, prevFirst = true, okEnabled = true;
    double shownFirst = -1, shownAfterStep = -1;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        w->cb_deleted->setChecked(true);
        searchOwn(w);
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97201, 0));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        versions = w->q_history()->RecordCount();
        // A viewed discount cannot be saved, so OK has to be off.
        okEnabled = w->b_data_ok->isEnabled();
        shownFirst = w->ce_sell->value();
        prevFirst = w->b_hist_prev->isEnabled();
        nextFirst = w->b_hist_next->isEnabled();
        // One step back from the first version must do nothing, and so must the second step
        // forward from the last one. The path is 97201, 97201, 97203, 97203, which ends on the
        // value 2.
        QTest::mouseClick(w->b_hist_prev, Qt::LeftButton);
        QTest::mouseClick(w->b_hist_next, Qt::LeftButton);
        QTest::mouseClick(w->b_hist_next, Qt::LeftButton);
        shownAfterStep = w->ce_sell->value();
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(versions, 2);
    EXPECT_FALSE(okEnabled);
    // Ordered by id: the shown 97201 comes first, the deleted 97203 after it.
    EXPECT_DOUBLE_EQ(shownFirst, 5);
    EXPECT_FALSE(prevFirst);
    EXPECT_TRUE(nextFirst);
    EXPECT_DOUBLE_EQ(shownAfterStep, 2);
}

// A customer's discount opens with its customer and is saved under the same customer.
TEST_F(DiscountFormTest, ACustomersDiscountKeepsItsCustomer)
{
    // The discount for this customer has no other condition, so the customer is all that could be
    // lost on the way through the editor.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (97231, 'Teszt97 Ügyfél Kft.')"));
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, sell_discount) values "
                             "(97231, 97201, 97231, 4)"));
    bool customerChosen = false;
    QString shown;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97231, 0));
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        customerChosen = w->rb_customer->isChecked();
        shown = w->e_customer->text();
        // Just the value is changed. The customer written back must come from what the editor
        // loaded.
        w->ce_sell->setValue(6);
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(customerChosen);
    EXPECT_EQ(shown, QStringLiteral("Teszt97 Ügyfél Kft."));
    // Customer and value are read together: 97231 was kept and 4 became 6.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '/' || sell_discount from discount where discount_id = "
                                         "97231")),
              QStringLiteral("97231/6"));
}

// The editor shows a customer's address under the name, and its "!" opens the customer's
// events; a new discount without a customer has neither.
TEST_F(DiscountFormTest, TheEditorsCustomerShowsItsAddressAndOpensItsEvents)
{
    // Postcode, city and street are filled in so that the memo has an address to show.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                             "(97241, 'Teszt97 Címes Kft.', '6720', 'Szeged', 'Kárász utca 9.')"));
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, sell_discount) values "
                             "(97241, 97201, 97241, 4)"));
    QString memo, memoAfterAll;
    bool eventsOn = false, eventsOffAfterAll = false, eventsShown = false;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97241, 0));
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        // Taken while the customer's discount is open, because starting a new discount below must
        // empty it.
        memo = w->m_e_customer->toPlainText();
        eventsOn = w->b_e_customer_events->isEnabled();
        {
            // The handler for the events window lives in its own block around the one click that
            // opens it, nested in the handler of the discount window.
            OnModal<Tcustomer_events_frm> events([&](Tcustomer_events_frm *e) {
                eventsShown = true;
                e->reject();
            });
            QTest::mouseClick(w->b_e_customer_events, Qt::LeftButton);
        }
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        // A new discount has no customer yet.
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // The previous discount's address must not stay behind when the editor is used again for a
        // new one.
        memoAfterAll = w->m_e_customer->toPlainText();
        eventsOffAfterAll = !w->b_e_customer_events->isEnabled();
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(memo.contains(QStringLiteral("Szeged"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Kárász utca 9."))) << memo.toStdString();
    EXPECT_TRUE(eventsOn);
    EXPECT_TRUE(eventsShown);
    EXPECT_TRUE(memoAfterAll.isEmpty()) << memoAfterAll.toStdString();
    EXPECT_TRUE(eventsOffAfterAll);
}

// A deleted customer type is offered by the search once "Deleted too" is ticked, and a
// discount of such a type shows it when viewed.
TEST_F(DiscountFormTest, ADeletedCustomerTypeIsOfferedWithDeletedRowsAndShownWhenViewed)
{
    // The type is deleted but the discount that uses it is live. The search may hide such a type,
    // yet the editor still has to name it.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag, "
                             "deleted) values (97251, 'T97X', 'Teszt97 megszűnt', 97251, 'R', 'y')"));
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, custype_id, sell_discount) values "
                             "(97251, 97201, 97251, 3)"));
    // Looks for the id kept as the item's user data. A deleted type may be shown with any text and
    // is still found.
    const auto offered = [](const QListWidget *list, int id) {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == id)
                return true;
        return false;
    };
    bool offeredLive = true, offeredWithDeleted = false, keptTick = false;
    int viewedType = 0;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        offeredLive = offered(w->lb_custype, 97251);
        // A live type is ticked before the list changes, to see whether the tick survives.
        for (int i = 0; i < w->lb_custype->count(); ++i)
            if (w->lb_custype->item(i)->data(Qt::UserRole).toInt() == 97201)
                w->lb_custype->item(i)->setCheckState(Qt::Checked);
        // Ticking the box alone must add the deleted types to the list; no search is started in
        // between.
        w->cb_deleted->setChecked(true);
        offeredWithDeleted = offered(w->lb_custype, 97251);
        for (int i = 0; i < w->lb_custype->count(); ++i)
            if (w->lb_custype->item(i)->data(Qt::UserRole).toInt() == 97201)
                keptTick = w->lb_custype->item(i)->checkState() == Qt::Checked;
        // The ticks are cleared before the search. With 97201 still ticked the list would be
        // narrowed to that type, and discount 97251 could not be located.
        for (int i = 0; i < w->lb_custype->count(); ++i)
            w->lb_custype->item(i)->setCheckState(Qt::Unchecked);
        searchOwn(w);
        ASSERT_TRUE(w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97251, 0));
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        // The combo has to hold the deleted type as an entry of its own, otherwise the id read
        // here would not be 97251.
        viewedType = w->e_custype->currentData().toInt();
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(offeredLive);
    EXPECT_TRUE(offeredWithDeleted);
    EXPECT_TRUE(keptTick);
    EXPECT_EQ(viewedType, 97251) << dialogs.messages().join(u'|').toStdString();
}

// The Delete key in a multi-select search box clears its ticks.
TEST_F(DiscountFormTest, DeleteClearsTheTicksOfASearchBox)
{
    int tickedBefore = 0, tickedAfter = -1;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        // The margin group seeded by the fixture ensures an entry, and item(0) below needs one.
        ASSERT_GE(w->lb_margin->count(), 1);
        w->lb_margin->item(0)->setCheckState(Qt::Checked);
        // Counts the ticks afresh at each call, so the same function serves before and after the
        // key.
        const auto ticked = [w] {
            int n = 0;
            for (int i = 0; i < w->lb_margin->count(); ++i)
                n += w->lb_margin->item(i)->checkState() == Qt::Checked;
            return n;
        };
        tickedBefore = ticked();
        w->lb_margin->setFocus();
        QTest::keyClick(w->lb_margin, Qt::Key_Delete);
        tickedAfter = ticked();
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(tickedBefore, 1);
    EXPECT_EQ(tickedAfter, 0);
}

// A part stands for its group and margins: choosing one locks them, and only with a part
// is there a counter fixed price.
TEST_F(DiscountFormTest, APartDiscountTakesAFixedPriceAndLocksThePartConditions)
{
    // The number is unique to this test, and the id is what the saved discount must refer to.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values (97241, "
                             "'T97-FIX', 'Teszt97 fix cikk', 1, 1)"));
    bool fixedBefore = true, fixedAfter = false, marginLocked = false;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // Read before the part is chosen: without one the fixed price is off.
        fixedBefore = w->ce_fixed->isEnabled();
        w->e_part->setText(QStringLiteral("T97-FIX"));
        // No handler is set up for a chooser here, so the typed number has to lead to the part by
        // itself.
        QTest::mouseClick(w->b_e_part, Qt::LeftButton);
        fixedAfter = w->ce_fixed->isEnabled();
        // The statistical code follows the part as well, so it is locked together with the margin.
        marginLocked = !w->e_margin->isEnabled() && !w->e_statcode->isEnabled();
        w->ce_fixed->setValue(4990);
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(fixedBefore);
    EXPECT_TRUE(fixedAfter);
    EXPECT_TRUE(marginLocked);
    // Neither seeded discount has a part, so art_id is not null picks out the new row.
    EXPECT_EQ(serverValue(QStringLiteral("select art_id || '/' || fixed_price from discount where discount_head_id = "
                                         "97201 and art_id is not null")),
              QStringLiteral("97241/4990"));
}

// The search narrows to a part, a customer and a vehicle chosen on its own page, and the
// editor takes a vehicle from the chooser and keeps it when the chooser finds none.
TEST_F(DiscountFormTest, TheSearchChoosesPartCustomerAndVehicleAndTheEditorAVehicle)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values (97251, "
                             "'T97-KERES', 'Teszt97 keresett cikk', 1, 1)"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                             "(97251, 'Teszt97 Keresett Partner Kft.', '6000', 'Kecskemét', 'Rákóczi út 5.')"));
    // The search uses the first vehicle. The second differs in plate, VIN and guid, so that the
    // editor can be seen to change from one to the other.
    serverSql(QStringLiteral("insert into car (car_id, ref_id, lic_plate_num, vin_number, brand_id, modell, payer, "
                             "owner, stock_type, car_guid) values (97251, 97251, 'TKR-972', 'WDB97250000000001', 1, "
                             "'T97 típus', 97251, 97251, 0, '7E1C0A52-0000-4000-8000-000000097251'), (97252, 97252, "
                             "'TKR-973', 'WDB97250000000002', 1, 'T97 típus', 97251, 97251, 0, "
                             "'7E1C0A52-0000-4000-8000-000000097252')"));
    // Three discounts with one condition each: 97251 for the part, 97252 for the customer and
    // 97253 for the vehicle. Each search below must find exactly its own.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, art_id, sell_discount) values "
                             "(97251, 97201, 97251, 3)"));
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, cus_id, sell_discount) values "
                             "(97252, 97201, 97251, 4)"));
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, car_guid, service_work_disc) "
                             "values (97253, 97201, '7E1C0A52-0000-4000-8000-000000097251', 6)"));
    // Collects the ids of the rows shown in the grid. RowPosition counts from 0 and SetRecNo from
    // 1, hence the + 1. The call moves the current record of the list, and the result is sorted,
    // so it says nothing about the order.
    const auto ids = [](Tdiscount_frm *w) {
        QStringList out;
        for (int r = 0; r < w->tv_list->RowCount(); ++r) {
            w->q_list()->SetRecNo(w->tv_list->RowPosition(r) + 1);
            out << w->q_list()->FieldByName(QStringLiteral("DISCOUNT_ID"))->AsString();
        }
        out.sort();
        return out;
    };
    QStringList all, byPart, byCustomer, byCar;
    QString partId, customerMemo, editorPlate, keptPlate, carShown;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        // The list before narrowing. It must hold all three discounts, or a later result of one
        // row would prove little.
        all = ids(w);
        w->e_s_part->setText(QStringLiteral("T97-KERES"));
        QTest::mouseClick(w->b_s_part, Qt::LeftButton);
        // Read before the Backspace below, which takes the part away again.
        partId = QString::number(w->SearchPartId());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        byPart = ids(w);
        // Typing takes the chosen part away.
        QTest::keyClick(w->e_s_part, Qt::Key_Backspace);
        w->e_s_customer->setText(QStringLiteral("Teszt97 Keresett Partner"));
        // The combo's button signal is emitted directly, which stands for a click on its button.
        emit w->e_s_customer->OnButtonClick();
        customerMemo = w->m_s_customer->toPlainText();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        byCustomer = ids(w);
        w->e_s_customer->setFocus();
        w->e_s_customer->selectAll();
        // The Delete key on the selected text drops the chosen customer, so that the vehicle
        // search stands alone.
        QTest::keyClick(w->e_s_customer, Qt::Key_Delete);
        w->e_s_car->setText(QStringLiteral("TKR-972"));
        QTest::mouseClick(w->b_s_car, Qt::LeftButton);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        byCar = ids(w);
        // The plate is read when there is exactly one row, so a wrong result ends in a failed
        // check and not in reading a row that may not exist.
        carShown = w->tv_list->RowCount() == 1
                       ? w->tv_list->CellValue(0, w->tv_list->ColumnByFieldName(QStringLiteral("LIC_PLATE_NUM"))->Index())
                             .toString()
                       : QString();
        // A new discount starts with the searched vehicle; the chooser gives it another one.
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        editorPlate = w->e_car->text();
        // From here the vehicle differs from the searched one, so what is saved at the end shows
        // that the editor's own choice counts.
        w->e_car->setText(QStringLiteral("TKR-973"));
        QTest::mouseClick(w->b_e_car, Qt::LeftButton);
        // A plate no vehicle has: the chosen vehicle stays.
        w->e_car->setText(QStringLiteral("NINCS-97"));
        {
            // This time the chooser does open and is closed without a choice. The handler is
            // limited to this one click, and answered() confirms that the window really came up.
            OnModal<TfrmVHC> none([](TfrmVHC *chooser) { chooser->reject(); });
            QTest::mouseClick(w->b_e_car, Qt::LeftButton);
            EXPECT_TRUE(none.answered());
        }
        // The plate in the field is back to that of the vehicle still chosen, not the text that
        // matched nothing.
        keptPlate = w->e_car->text();
        // The value 2 occurs on no seeded discount, so the last query can find the new row by it.
        w->ce_service_sell->setValue(2);
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("97251")) && all.contains(QStringLiteral("97252")) &&
                all.contains(QStringLiteral("97253")));
    EXPECT_EQ(partId, QStringLiteral("97251"));
    EXPECT_EQ(byPart, QStringList{QStringLiteral("97251")});
    EXPECT_TRUE(customerMemo.contains(QStringLiteral("Kecskemét"))) << customerMemo.toStdString();
    EXPECT_EQ(byCustomer, QStringList{QStringLiteral("97252")});
    EXPECT_EQ(byCar, QStringList{QStringLiteral("97253")});
    EXPECT_TRUE(carShown.startsWith(QStringLiteral("TKR-972"))) << carShown.toStdString();
    EXPECT_EQ(editorPlate, QStringLiteral("TKR-972"));
    EXPECT_EQ(keptPlate, QStringLiteral("TKR-973"));
    // The guid ending in 252 belongs to TKR-973, the vehicle chosen in the editor. The one from
    // the search ends in 251.
    EXPECT_EQ(serverValue(QStringLiteral("select car_guid from discount where discount_head_id = 97201 and "
                                         "service_part_disc = 2")),
              QStringLiteral("7E1C0A52-0000-4000-8000-000000097252"));
}

} // namespace

// Moving between rows while changing one: the lock goes with the shown discount, the
// editor shows the moved-to row, and a save writes only that row.
TEST_F(DiscountFormTest, PrevAndNextInModifyMoveTheLockAndSaveOnlyTheShownRow)
{
    int first = 0, second = 0, lockedAfterMove = 0, backAt = 0;
    bool stillModifying = false, nextAtEnd = true, prevAtEnd = false, prevAtStart = true;
    double shownSell = -1;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        // With exactly two rows the first has no predecessor and the second no successor, which
        // the checks on the buttons rely on.
        ASSERT_EQ(w->tv_list->RowCount(), 2);
        w->tv_list->SetFocusedRowIndex(0);
        // The ids are read instead of assumed, so the test holds for either order of the list.
        first = w->CurrentId();
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        // On the first row there is nothing before it, so the button must be off.
        prevAtStart = w->b_prev->isEnabled();
        // A change left behind on the first row.
        w->ce_sell->setValue(42);
        QTest::mouseClick(w->b_next, Qt::LeftButton);
        second = w->CurrentId();
        // Moving on must not drop the window into viewing: it still edits and can still save.
        stillModifying = w->Editing() && w->b_data_ok->isEnabled();
        shownSell = w->ce_sell->value();
        nextAtEnd = w->b_next->isEnabled();
        prevAtEnd = w->b_prev->isEnabled();
        // The locked ids are joined with commas and turned into one number. Two locks would give a
        // text like "97201,97202", which toInt turns into 0, so equality with the second id also
        // proves that the first lock was released.
        lockedAfterMove = serverValue(QStringLiteral("select group_concat(record_id) from lock_table where "
                                                     "upper(table_name) = 'DISCOUNT'"))
                              .toInt();
        // One step back and one forward again: the lock and the shown row have to follow in both
        // directions before the save.
        QTest::mouseClick(w->b_prev, Qt::LeftButton);
        backAt = w->CurrentId();
        QTest::mouseClick(w->b_next, Qt::LeftButton);
        // Typed on the second row, so the save below may write this 13 and not the 42 left on the
        // first.
        w->ce_sell->setValue(13);
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(prevAtStart);
    EXPECT_TRUE(stillModifying);
    EXPECT_FALSE(nextAtEnd);
    EXPECT_TRUE(prevAtEnd);
    EXPECT_EQ(lockedAfterMove, second);
    EXPECT_EQ(backAt, first);
    // The editor shows the moved-to row's seeded value, not the 42 typed on the first.
    EXPECT_EQ(shownSell, second == 97201 ? 5 : 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'DISCOUNT'")),
              QStringLiteral("0"));
    // The seeded values: 5 on 97201, 0 on 97202; only the second row took its 13.
    const auto sell = [this](int id) {
        return serverValue(QStringLiteral("select sell_discount from discount where discount_id = %1").arg(id))
            .toDouble();
    };
    // The 42 typed on the first row was dropped on moving away, and its seeded value is still
    // there.
    EXPECT_EQ(sell(first), first == 97201 ? 5 : 0);
    EXPECT_EQ(sell(second), 13);
}

// The search page's "Customer" opens the partner register, except from the customer card;
// the window's size is kept for the user under its own name.
TEST_F(DiscountFormTest, TheCustomerButtonOpensTheRegisterAndTheSizeIsKept)
{
    // The kept width and height are joined into one text such as "width=1234,height=777". The
    // coalesce gives an empty text when nothing has been saved.
    const QString saved = QStringLiteral("select coalesce(group_concat(key_value || '=' || data_value, ','), '') from "
                                         "saved_form_datas where form_name = 'discountfrm' and key_value in ('width', "
                                         "'height')");
    const QString before = serverValue(QStringLiteral("select count(*) from saved_form_datas where form_name = "
                                                      "'discountfrm'"));
    // Sizes saved earlier would blur what this test writes, so none may exist at the start.
    ASSERT_EQ(before, QStringLiteral("0"));
    bool registerShown = false;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        QTest::mouseClick(w->b_customer, Qt::LeftButton);
        // The register is looked for among the application's top-level windows right after the
        // click, with no OnModal handler, so it has to be open while this handler goes on running.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<TfrmCustomer *>(top); c && c->isVisible()) {
                registerShown = true;
                c->close();
            }
        // An unusual size, so that it cannot be the default by chance.
        w->resize(1234, 777);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(registerShown);
    // Read between the two windows, so it shows what closing the first one stored.
    const QString written = serverValue(saved);
    QSize reopened;
    bool customerOff = false;
    OnModal<Tdiscount_frm> again([&](Tdiscount_frm *w) {
        reopened = w->size();
        customerOff = !w->b_customer->isEnabled();
        w->reject();
    });
    TDiscountLookup lookup;
    lookup.custypeId = 97201;
    // Opened from the customer card this time. The same window shows both the restored size and
    // the disabled button.
    lookup.customerCard = true;
    ChooseDiscount(lookup);
    // The saved size is removed before the next ASSERT can leave the test, so it does not stay in
    // the database when something fails.
    serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'discountfrm'"));
    ASSERT_TRUE(again.answered());
    EXPECT_TRUE(written.contains(QStringLiteral("width=1234")) && written.contains(QStringLiteral("height=777")))
        << written.toStdString();
    // The offscreen screen narrows the width; the kept height stands for the restore.
    EXPECT_EQ(reopened.height(), 777);
    EXPECT_TRUE(customerOff);
}

// A vehicle age category narrows the search, survives a change of the discount's values
// together with its vehicle, and leaves no room for counter values.
TEST_F(DiscountFormTest, AVehicleAgeCategoryIsSearchedKeptAndBarsCounterValues)
{
    // The range 40 to 45 gives the text that the list is expected to show for this category.
    serverSql(QStringLiteral("insert into vhc_age_category (vhc_age_category_id, min_age, max_age, brand_id, "
                             "deleted) values (97201, 40, 45, null, null)"));
    // The discount carries both a vehicle and an age category. The save must keep the two together
    // while the value changes.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, car_guid, vhc_age_category_id, "
                             "service_part_disc) values (97203, 97201, 'T97-CAR', 97201, 6)"));
    QList<int> found;
    int shownAge = 0;
    bool counterOffOnModify = false, counterOffOnNew = false;
    double sellOnNew = -1;
    QString ageText;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        for (int i = 0; i < w->lb_vhc_age->count(); ++i)
            if (w->lb_vhc_age->item(i)->data(Qt::UserRole).toInt() == 97201) {
                ageText = w->lb_vhc_age->item(i)->text();
                w->lb_vhc_age->item(i)->setCheckState(Qt::Checked);
            }
        searchOwn(w);
        // Each row is focused in turn so that CurrentId names it. The last focused row stays
        // current, and b_modify below works on it; with one hit that is 97203.
        for (int r = 0; r < w->tv_list->RowCount(); ++r) {
            w->tv_list->SetFocusedRowIndex(r);
            found << w->CurrentId();
        }
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        shownAge = w->e_vhc_age->currentData().toInt();
        // The stored category alone has to switch the counter fields off, before anything is
        // touched in the editor.
        counterOffOnModify = !w->ce_sell->isEnabled() && !w->chk_counter_service->isEnabled();
        w->ce_service_sell->setValue(7);
        QTest::mouseClick(w->b_data_ok, Qt::LeftButton);

        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // The counter value comes first and the category after it. The field must then be both
        // disabled and back at 0, so that no hidden 4 could be saved.
        w->ce_sell->setValue(4);
        select(w->e_vhc_age, 97201);
        counterOffOnNew = !w->ce_sell->isEnabled();
        sellOnNew = w->ce_sell->value();
        QTest::mouseClick(w->b_data_close, Qt::LeftButton);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    // Compared exactly, including the space at the end.
    EXPECT_EQ(ageText, QStringLiteral("40 - 45 "));
    EXPECT_EQ(found, QList<int>{97203});
    EXPECT_EQ(shownAge, 97201);
    EXPECT_TRUE(counterOffOnModify);
    EXPECT_TRUE(counterOffOnNew);
    EXPECT_EQ(sellOnNew, 0);
    // Category and vehicle are unchanged, and the service value went from 6 to 7.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(vhc_age_category_id, '-') || '/' || coalesce(car_guid, '-') "
                                         "|| '/' || service_part_disc from discount where discount_id = 97203")),
              QStringLiteral("97201/T97-CAR/7"));
}

// The search's statistical code: a type lists its codes, and the ticked ones narrow the
// list; a lookup for a part takes the part's codes and discounts without a code instead.
TEST_F(DiscountFormTest, TheStatisticalCodeNarrowsTheSearch)
{
    serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name) values (97201, 'Teszt97 típus')"));
    // Two codes of one type: the first is ticked in the search, the second belongs to the part.
    // Each half of the test therefore has its own expected hit.
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode) values (97201, 97201, "
                             "'T97S1'), (97202, 97201, 'T97S2')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values (97201, "
                             "'T97-S', 'Teszt97 stat cikk', null, 1)"));
    serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (97201, 97202)"));
    // 97205 carries the first code and 97206 the second.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, statcode_id, sell_discount) values "
                             "(97205, 97201, 97201, 4), (97206, 97201, 97202, 6)"));
    // Reads the ids from the records of the dataset without moving the current one. A missing
    // field gives an empty list, which fails the comparison.
    const auto ids = [](Tdiscount_frm *w) {
        QList<int> found;
        const TField *id = w->q_list()->FindField(QStringLiteral("DISCOUNT_ID"));
        for (int r = 0; id && r < w->q_list()->RecordCount(); ++r)
            found << w->q_list()->ValueAt(r, id).toInt();
        std::sort(found.begin(), found.end());
        return found;
    };
    QStringList codes;
    QList<int> ticked;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        // Choosing the type fills the list of codes, so it has to come before the loop that reads
        // and ticks them.
        select(w->cmb_statcode_type, 97201);
        for (int i = 0; i < w->lb_statcode->count(); ++i) {
            codes << w->lb_statcode->item(i)->text();
            if (w->lb_statcode->item(i)->data(Qt::UserRole).toInt() == 97201)
                w->lb_statcode->item(i)->setCheckState(Qt::Checked);
        }
        searchOwn(w);
        ticked = ids(w);
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(codes, (QStringList{QStringLiteral("T97S1"), QStringLiteral("T97S2")}));
    // The seeded discounts have no code and are left out too: ticked codes demand a match.
    EXPECT_EQ(ticked, QList<int>{97205});

    QList<int> forPart;
    bool codesLocked = false;
    OnModal<Tdiscount_frm> lookup([&](Tdiscount_frm *w) {
        forPart = ids(w);
        codesLocked = !w->lb_statcode->isEnabled() && !w->cmb_statcode_type->isEnabled();
        w->reject();
    });
    TDiscountLookup byPart;
    // The part is linked to code 97202 in article_statcode, and the lookup has to find that link
    // by itself.
    byPart.artId = 97201;
    byPart.groupId = 97201;
    ChooseDiscount(byPart);
    ASSERT_TRUE(lookup.answered());
    // 97201 and 97202 of the fixture have no code; 97205's code is not the part's.
    EXPECT_EQ(forPart, (QList<int>{97201, 97202, 97206}));
    // In this lookup the part decides the codes, so the user cannot change them.
    EXPECT_TRUE(codesLocked);
}

namespace {

// The list shows every kind's value in its own column while its box is ticked, the
// partner type in words, the deleted flag only with "Deleted too", and the log.
TEST_F(DiscountFormTest, TheListShowsEachKindsValueThePartnerTypeAndTheLog)
{
    // Gives 97202 values of three more kinds. The 3 in service_fcj_disc is what the cell is
    // checked for later.
    serverSql(QStringLiteral("update discount set service_fcj_disc = 3, max_discount = 20, rentcar_disc = 7 where "
                             "discount_id = 97202"));
    // Visibility is gathered per column name, so a failure names the column that is missing.
    QMap<QString, bool> visible;
    QString partnerType, fcj;
    bool fcjAfterUntick = true, deletedShown = true, deletedWithBox = false, logShown = false;
    OnModal<Tdiscount_frm> user([&](Tdiscount_frm *w) {
        searchOwn(w);
        // Looks the column up anew at each call and gives null for an unknown name, so its uses
        // test the pointer before they ask for more.
        const auto column = [w](const char *f) { return w->tv_list->ColumnByFieldName(QString::fromLatin1(f)); };
        // No kind was ticked by the test, so the window has to open with all these kinds switched
        // on.
        for (const char *f : {"SELL_DISCOUNT", "SERVICE_PART_DISC", "SERVICE_WORK_DISC", "SERVICE_FCJ_DISC",
                              "SELLPRICE_MULTIPLAYER_STOCK", "SELLPRICE_MULTIPLAYER_SERVICE", "OWN_MARGIN",
                              "OWN_MARGIN_SERVICE", "LABOUR_ADD_CHARGE", "MAX_DISCOUNT", "MAX_DISCOUNT_SERVICE",
                              "FIXED_PRICE", "FIXED_PRICE_SERVICE", "RENTCAR_DISC"})
            visible.insert(QString::fromLatin1(f), column(f) && column(f)->Visible());
        if (w->q_list()->Locate(QStringLiteral("DISCOUNT_ID"), 97202, 0)) {
            // Locate has moved the focus to 97202, so its cells can be read from the focused row.
            const int row = w->tv_list->FocusedRowIndex();
            if (column("CUS_FIRM_DESCRIPTION"))
                partnerType = w->tv_list->CellValue(row, column("CUS_FIRM_DESCRIPTION")->Index()).toString();
            if (column("SERVICE_FCJ_DISC"))
                fcj = w->tv_list->CellValue(row, column("SERVICE_FCJ_DISC")->Index()).toString();
        }
        // For the log the columns just have to exist; whether they are visible is not asked.
        logShown = column("RECORDED_AT") && column("RECORDED_BY") && column("DELETE_DATE") &&
                   column("DEL_USERNAME") && column("DELETE_DATA");
        // Read while "Deleted too" is still off, to be compared with the value taken after the
        // second search.
        deletedShown = column("DELETED") && column("DELETED")->Visible();
        // Both boxes are changed before the one search that follows, and the two columns are
        // expected to change in opposite directions: one goes, the other comes.
        w->cb_kind[Tdiscount_frm::kServiceFcj]->setChecked(false);
        w->cb_deleted->setChecked(true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        fcjAfterUntick = column("SERVICE_FCJ_DISC") && column("SERVICE_FCJ_DISC")->Visible();
        deletedWithBox = column("DELETED") && column("DELETED")->Visible();
        w->reject();
    });
    ShowDiscounts();
    ASSERT_TRUE(user.answered());
    for (auto it = visible.cbegin(); it != visible.cend(); ++it)
        EXPECT_TRUE(it.value()) << it.key().toStdString();
    // The stored flag is 'T', and the list must show its description instead of the letter.
    EXPECT_EQ(partnerType, QStringLiteral("Társas vállalkozás"));
    // Compared as a number, so the count of decimals in the cell does not matter.
    EXPECT_DOUBLE_EQ(fcj.toDouble(), 3);
    EXPECT_TRUE(logShown);
    EXPECT_FALSE(deletedShown);
    EXPECT_FALSE(fcjAfterUntick);
    EXPECT_TRUE(deletedWithBox);
}

} // namespace
