// The value of a deal's discount item: the percent, net and gross amounts worked out from
// each other against the item's base, the groups shown by the item's type, the marketing
// action with its supplier claim, the dealer margin, and what is written to the server
// (nothing in view mode; a refusal keeps the dialog open).

#include "ncardealsuite.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbgrid.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/core/vhcdiscountvalue.h"
#include "vehiclesales/discounts/vhcdiscountframe.h"
#include "vehiclesales/discounts/vhcdiscountinsupd.h"
#include "vehiclesales/marketing/chooseaction.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest/QTest>

#include <functional>

namespace {

using qiro::Decimal;
using qiro::vhc::TVhcActionClaimStep;
using qiro::vhc::TVhcDiscountValueField;

// Amounts in the tables are text parsed into Decimal, so a value such as 33.3333333333 is compared
// digit by digit and not as the nearest double. The literals are plain ASCII, which Latin-1
// decoding takes over unchanged.
Decimal dvD(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// Each row puts one typed value into an otherwise default TVhcDiscountValue and lets
// ApplyVhcDiscountValueEdit fill in the rest. A percent is taken of the net and of the gross base;
// a typed amount gives the other amount by the tax, and then the percents. Example: 127000 gross
// at 27 % is 127000 / 1.27 = 100000 net, which is 10 % of the 1000000 net base.
TEST(VhcDiscountValueRules, EachValueFollowsTheOneTyped)
{
    struct Case
    {
        const char *name;
        TVhcDiscountValueField edited;
        const char *typed; // the edited field's new value
        const char *baseNe, *baseBr, *tax;
        int decimals;
        const char *percent, *net, *gross;
    };
    // The last three rows fix the rounding. With 2 decimals 3.333 % of 1270 is 42.3291 and becomes
    // 42.33, while the percent 1 / 3 keeps ten decimals. With 3 the amounts go to the nearest
    // half: 10 % of 1234.56 is 123.456 and becomes 123.5, 10 % of 1567.89 is 156.789 and becomes
    // 157.
    const Case cases[] = {
        {"percent from each base", TVhcDiscountValueField::PercentNe, "12.5", "1000000", "1270000", "27", 0, "12.5",
         "125000", "158750"},
        {"gross percent alike", TVhcDiscountValueField::PercentBr, "12.5", "1000000", "1270000", "27", 0, "12.5",
         "125000", "158750"},
        {"gross amount gives the net by the tax", TVhcDiscountValueField::AmountBr, "127000", "1000000", "1270000",
         "27", 0, "10", "100000", "127000"},
        {"net amount gives the gross by the tax", TVhcDiscountValueField::AmountNe, "100000", "1000000", "1270000",
         "27", 0, "10", "100000", "127000"},
        {"percent kept to ten decimals", TVhcDiscountValueField::AmountNe, "1", "3", "3.81", "27", 2,
         "33.3333333333", "1", "1.27"},
        {"amounts to the currency's decimals", TVhcDiscountValueField::PercentNe, "3.333", "1000", "1270", "27", 2,
         "3.333", "33.33", "42.33"},
        {"three decimals are halves", TVhcDiscountValueField::PercentNe, "10", "1234.56", "1567.89", "27", 3, "10",
         "123.5", "157"},
    };
    for (const Case &c : cases) {
        // Just the field named by the row's edited value is filled; the others stay at their
        // defaults, so one that the rule leaves out shows up as a mismatch. The call below
        // receives the field's name but not its value, hence the typed value has to stand in v
        // before it.
        qiro::vhc::TVhcDiscountValue v;
        (c.edited == TVhcDiscountValueField::PercentNe   ? v.percentNe
         : c.edited == TVhcDiscountValueField::PercentBr ? v.percentBr
         : c.edited == TVhcDiscountValueField::AmountNe  ? v.amountNe
                                                         : v.amountBr) = dvD(c.typed);
        qiro::vhc::ApplyVhcDiscountValueEdit(v, c.edited, dvD(c.baseNe), dvD(c.baseBr), dvD(c.tax), c.decimals);
        // One expected percent serves both sides because the gross base of each row is its net
        // base with the tax added, as 3.81 is 3 with 27 %. If a row is added whose bases do not
        // match its tax, the two percents can differ and need separate columns.
        EXPECT_EQ(v.percentNe, dvD(c.percent)) << c.name << " " << v.percentNe.ToString().toStdString();
        EXPECT_EQ(v.percentBr, dvD(c.percent)) << c.name;
        EXPECT_EQ(v.amountNe, dvD(c.net)) << c.name << " " << v.amountNe.ToString().toStdString();
        EXPECT_EQ(v.amountBr, dvD(c.gross)) << c.name << " " << v.amountBr.ToString().toStdString();
    }
}

// A percent cannot be worked out from a base of zero, so the edit has to leave the other values as
// they were. The item starts at 2 % with 500 net and 635 gross; 1000 is then typed on the side
// whose base is zero, while the base of the opposite side stays a real amount.
TEST(VhcDiscountValueRules, AnAmountAgainstABaseOfZeroChangesNothing)
{
    for (const TVhcDiscountValueField field : {TVhcDiscountValueField::AmountNe, TVhcDiscountValueField::AmountBr}) {
        qiro::vhc::TVhcDiscountValue v{dvD("2"), dvD("2"), dvD("500"), dvD("635")};
        const bool net = field == TVhcDiscountValueField::AmountNe;
        (net ? v.amountNe : v.amountBr) = dvD("1000");
        qiro::vhc::ApplyVhcDiscountValueEdit(v, field, net ? Decimal() : dvD("100000"), net ? dvD("127000") : Decimal(),
                                             dvD("27"), 0);
        EXPECT_EQ(v.percentNe, dvD("2"));
        EXPECT_EQ(v.percentBr, dvD("2"));
        // The amount opposite the typed one is looked at: 635 gross after a net edit, 500 net
        // after a gross one. It stays although the tax alone would give a new value, so the zero
        // base stops the whole calculation and not the percent only.
        EXPECT_EQ(net ? v.amountBr : v.amountNe, net ? dvD("635") : dvD("500"));
    }
}

// The step depends on the number of claims found, the kind and net of the claim, the item's net
// before the edit and the supplier's amount. A claim 0.4 off the supplier's 150000 still counts as
// in line, while one 0.6 below it is offered for an update.
TEST(VhcDiscountValueRules, TheSupplierClaimStepByTheClaimsFound)
{
    struct Case
    {
        int count, kind;
        const char *claimNet, *initialNet, *supplier;
        TVhcActionClaimStep step;
    };
    // The rows also fix which condition wins. An initial net of zero offers a new claim even with
    // two claims found, three claims give Several although the amount matches, and a kind of 2
    // gives NotRecorded although the amount matches as well.
    const Case cases[] = {
        {0, 0, "0", "50000", "150000", TVhcActionClaimStep::OfferNew},
        {2, 1, "0", "0", "150000", TVhcActionClaimStep::OfferNew}, // no value yet: the claims are not counted
        {1, 1, "150000.4", "50000", "150000", TVhcActionClaimStep::InLine},
        {1, 1, "149999.4", "50000", "150000", TVhcActionClaimStep::OfferUpdate},
        {1, 2, "150000", "50000", "150000", TVhcActionClaimStep::NotRecorded},
        {3, 1, "150000", "50000", "150000", TVhcActionClaimStep::Several},
    };
    for (const Case &c : cases) {
        const qiro::vhc::TVhcActionClaims claims{c.count, c.kind, dvD(c.claimNet)};
        EXPECT_EQ(qiro::vhc::VhcActionClaimStep(claims, dvD(c.initialNet), dvD(c.supplier)), c.step)
            << c.count << " " << c.kind << " " << c.claimNet;
    }
}

// Works on deal 26101 with four discount items and on the contracted deal 26102 with one. The
// identifiers are fixed, so tests address rows directly, and each test starts from the same rows
// because set-up deletes and inserts them again.
class VhcDiscountValue : public ncartest::NcarDealSuite
{
protected:
    // The suite's own set-up comes first, as the statements after it need its server. Rows left by
    // a run that was broken off are deleted before the inserts, otherwise the fixed identifiers
    // would already be taken.
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        // A free deal of 1,000,000 net and 1,270,000 gross list price (27 % VAT, whole
        // forints), its customer 26101 with a dealer margin of 4 %, and a contracted deal.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_id, customer_status, factory_status_id, sell_tax_id, list_price_full_ne, "
            "list_price_full_br, options_list_price_ne, options_list_price_br, reg_vat_price_ne, arres_fent) values "
            "(26101, '26101', 'NVD-26101', 'new', 1, 1, 26101, 0, 2, 1, 1000000, 1270000, 80000, 101600, 420000, 4), "
            "(26102, '26102', 'NVD-26102', 'new', 1, 1, 26101, 3, 2, 1, 1000000, 1270000, 0, 0, 0, 4)"));
        // The tests pick an item by its row in the grid, which follows the position column: row 0
        // is the plain discount, 1 the base modifier, 2 the action item and 3 the dealer margin.
        // Changing a position here means changing the row numbers given to onValue.
        serverSql(QStringLiteral(
            "insert into vhc_discount (id, ncar_basic_data_id, discount_type_id, description, position, fix_value, "
            "discount, discount_value_ne, discount_value_br, action_id) values "
            "(26101, '26101', 1, 'Általános', 1, 'P', 2, 20000, 25400, null), "
            "(26102, '26101', 6, 'Extrák', 2, 'B', 0, 80000, 101600, null), "
            "(26103, '26101', 3, 'Akciós', 3, 'P', 0, 0, 0, null), "
            "(26104, '26101', 4, 'Árrés', 4, 'P', 1, 10000, 12700, null), "
            "(26105, '26102', 1, 'Szerződött', 1, 'P', 2, 20000, 25400, null)"));
        // The customer's variable margins: the larger valid one counts, an expired one not.
        serverSql(QStringLiteral(
            "insert into vhc_discount_variable_margin (id, cus_id, margin, valid_from, valid_to) values "
            "(26101, 26101, 1.5, null, null), (26102, 26101, 2.5, sysdate - 10, sysdate + 10), "
            "(26103, 26101, 9, sysdate - 30, sysdate - 1)"));
        // An action with both a customer rate and amount; its supplier gives 150,000.
        serverSql(QStringLiteral(
            "insert into action (action_id, action_category_id, action_code, action_date_begin, cus_discount_rate, "
            "cus_discount_price, sup_discount_price) values (26101, 1, 'VD26101', sysdate - 5, 5, 63500, 150000)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('ACTION', 1, 26101, 'Őszi vásár')"));
    }
    // The rows are deleted before the base class tears down, while the server can still be asked.
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // Deleting rows that are not there does no harm, so the same statements serve before and after
    // a test. The ranges up to 26109 also cover rows a test adds itself, such as the claim 26101
    // of the action test.
    static void cleanUp()
    {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (26101, 26102)"));
        serverSql(QStringLiteral("delete from vhc_discount where id between 26101 and 26109"));
        serverSql(QStringLiteral("delete from vhc_discount_variable_margin where id between 26101 and 26109"));
        serverSql(QStringLiteral("delete from action where action_id = 26101"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'ACTION' and record_id = 26101"));
        serverSql(QStringLiteral("delete from vhc_claim where claim_id between 26101 and 26109"));
    }
    // Values the item of the row on the deal's card with the check run on the dialog.
    void onValue(const char *order, int row, const std::function<void(Tvhc_discount_insupd_frm *)> &check)
    {
        // Both page changes come before the cell's rectangle is asked for, so the grid is laid out
        // and the click lands on the wanted row. The click goes to the viewport because visualRect
        // answers in viewport coordinates.
        onDeal(order, [&](TfrmNcar *w) {
            w->pctrlCarDataSheets->setCurrentWidget(w->ts_sales);
            w->pcSales->setCurrentWidget(w->ts_discount_new);
            TfrmVhcDiscountFrame *f = w->m_discountFrame;
            ASSERT_NE(f, nullptr);
            const QRect cell = f->tvVhcDiscount->visualRect(f->tvVhcDiscount->model()->index(row, 1));
            QTest::mouseClick(f->tvVhcDiscount->viewport(), Qt::LeftButton, {}, cell.center());
            // The dialog is modal, so the click on the button returns only after it has closed.
            // The watcher that runs the check therefore has to exist before the click, and
            // answered() afterwards tells a dialog that did not open from one whose checks passed.
            choosertest::OnModal<Tvhc_discount_insupd_frm> dialog([&](Tvhc_discount_insupd_frm *d) { check(d); });
            QTest::mouseClick(f->btnDiscountSetValue, Qt::LeftButton);
            ASSERT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
        });
    }
    // Real key strokes are sent, so the edit's own handlers recalculate the other fields as they
    // do for a user. Selecting everything first makes the text replace the old value; without it
    // the digits would be mixed into what stands there.
    static void type(TZCurrencyEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Gives percent, net, gross and action as one text, with a dash for a null action, for example
    // 10/100000/127000/-. One comparison thus covers the whole written row.
    static QString stored(int id)
    {
        return serverValue(QStringLiteral("select discount || '/' || discount_value_ne || '/' || discount_value_br || "
                                          "'/' || nvl(to_char(action_id), '-') from vhc_discount where id = %1")
                               .arg(id));
    }
};

// Two edits follow each other: 12.5 % first, then 127000 gross. Every edit starts from the field
// typed last, so the 125000 net of the first is replaced by 127000 / 1.27 = 100000, and the row
// written on OK holds nothing of the 12.5 %.
TEST_F(VhcDiscountValue, ADiscountIsTypedAsAPercentOrAnAmountAndWritten)
{
    const auto setting = flagSetting(26101, "use_vhc_discount_items");
    onValue("NVD-26101", 0, [&](Tvhc_discount_insupd_frm *d) {
        EXPECT_TRUE(d->gb_values->isVisibleTo(d));
        for (QGroupBox *g : {d->gb_Action, d->gb_margin, d->gb_dbm_claims, d->gb_dbm_regtax, d->gb_dbm_option})
            EXPECT_FALSE(g->isVisibleTo(d)) << g->objectName().toStdString();
        EXPECT_EQ(d->e_description->text(), QStringLiteral("Általános"));
        EXPECT_EQ(d->ceDISCOUNT_BASE_NE->Value(), 1000000);
        EXPECT_EQ(d->ceDISCOUNT_PRICE_BR->Value(), 25400);
        // The fixed percent takes the focus.
        EXPECT_EQ(d->focusWidget(), d->ceDISCOUNT_PERCENTAGE_NE);
        type(d->ceDISCOUNT_PERCENTAGE_NE, QStringLiteral("12,5"));
        EXPECT_EQ(d->ceDISCOUNT_PRICE_NE->Value(), 125000);
        EXPECT_EQ(d->ceDISCOUNT_PRICE_BR->Value(), 158750);
        EXPECT_EQ(d->ceDISCOUNT_PERCENTAGE_BR->Value(), 12.5);
        // The gross amount typed last decides the net one through the tax.
        type(d->ceDISCOUNT_PRICE_BR, QStringLiteral("127000"));
        EXPECT_EQ(d->ceDISCOUNT_PRICE_NE->Value(), 100000);
        EXPECT_EQ(d->ceDISCOUNT_PERCENTAGE_NE->Value(), 10);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_EQ(stored(26101), QStringLiteral("10/100000/127000/-"));
}

// For an item with the fix value B the dialog shows the deal's own option prices, 80000 and
// 101600, in place of editable values. OK still sends one write call, and the stored row has to
// come out of it unchanged.
TEST_F(VhcDiscountValue, ABaseModifierShowsTheServersAmountAndKeepsItsValue)
{
    const auto setting = flagSetting(26101, "use_vhc_discount_items");
    onValue("NVD-26101", 1, [&](Tvhc_discount_insupd_frm *d) {
        EXPECT_FALSE(d->gb_values->isVisibleTo(d));
        EXPECT_TRUE(d->gb_dbm_option->isVisibleTo(d));
        EXPECT_FALSE(d->gb_dbm_regtax->isVisibleTo(d));
        EXPECT_EQ(d->cueOPTIONS_LIST_PRICE_NE->Value(), 80000);
        EXPECT_EQ(d->cueOPTIONS_LIST_PRICE_BR->Value(), 101600);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_EQ(stored(26102), QStringLiteral("0/80000/101600/-"));
    EXPECT_EQ(procedureCalls(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_VALUE")).size(), 1);
}

// The dealer margin of 4 comes from the deal. Of the customer's variable margins 2.5 is used: it
// is larger than 1.5, and the 9 ran out yesterday. The total is 4 while the deal does not allow
// the addition and 4 + 2.5 = 6.5 when it does.
TEST_F(VhcDiscountValue, TheDealerMarginAddsTheCustomersVariableMarginWhereAllowed)
{
    const auto setting = flagSetting(26101, "use_vhc_discount_items");
    struct Case
    {
        // A piece of SQL pasted into the update, hence the quotes inside "'y'" and none around
        // null.
        const char *allowed;
        double total;
    };
    for (const Case c : {Case{"null", 4}, Case{"'y'", 6.5}}) {
        serverSql(QStringLiteral("update vehicle_order set allow_variable_margin = %1 where vehicle_order_id = 26101")
                      .arg(QLatin1String(c.allowed)));
        onValue("NVD-26101", 3, [&](Tvhc_discount_insupd_frm *d) {
            EXPECT_TRUE(d->gb_margin->isVisibleTo(d));
            EXPECT_TRUE(d->gb_values->isVisibleTo(d));
            EXPECT_EQ(d->ce_margin_base->Value(), 4);
            EXPECT_EQ(d->ce_variable_margin->Value(), 2.5);
            EXPECT_EQ(d->chk_use_variable_margin->isChecked(), c.total != 4);
            EXPECT_EQ(d->ce_margin_all->Value(), c.total) << c.allowed;
            QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
        });
    }
    EXPECT_TRUE(procedureCalls(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_VALUE")).isEmpty());
}

TEST_F(VhcDiscountValue, AnActionSetsItsDiscountAndKeepsTheSupplierClaimInLine)
{
    const auto setting = flagSetting(26101, "use_vhc_discount_items");
    onValue("NVD-26101", 2, [&](Tvhc_discount_insupd_frm *d) {
        ASSERT_TRUE(d->gb_Action->isVisibleTo(d));
        EXPECT_EQ(d->focusWidget(), d->ceACTION);
        // Opening the chooser blocks inside ClickButton, so its watcher is set up beforehand.
        // Choosing the action fills the discount: 63500 gross is 63500 / 1.27 = 50000 net, or 5 %
        // of the 1000000 base.
        choosertest::OnModal<Tchoose_action_frm> chooser([&](Tchoose_action_frm *c) {
            ASSERT_TRUE(c->qAction->Locate(QStringLiteral("ACTION_ID"), 26101, 0));
            QTest::mouseClick(c->b_choose, Qt::LeftButton);
        });
        d->ceACTION->ClickButton();
        ASSERT_TRUE(chooser.answered());
        EXPECT_EQ(d->ceACTION->text(), QStringLiteral("Őszi vásár"));
        // Both the customer rate and amount are set: the amount decides.
        EXPECT_EQ(d->ceDISCOUNT_PRICE_BR->Value(), 63500);
        EXPECT_EQ(d->ceDISCOUNT_PRICE_NE->Value(), 50000);
        EXPECT_EQ(d->ceDISCOUNT_PERCENTAGE_NE->Value(), 5);

        // The item had no value yet: a claim is offered (declined here).
        dialogs.answerNext(mrNo);
        // The answer was queued before this click because the question box is modal and takes its
        // reply while the click is still running.
        QTest::mouseClick(d->btnClaimAction, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("Hozzunk létre egy visszaigénylést?"));

        // Typing into the action drops it and its values.
        QTest::keyClicks(d->ceACTION, QStringLiteral("x"));
        EXPECT_EQ(d->ceACTION->CustomValue().toInt(), 0);
        EXPECT_EQ(d->ceDISCOUNT_PRICE_BR->Value(), 0);
        EXPECT_EQ(d->ceDISCOUNT_PERCENTAGE_BR->Value(), 0);
        QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
    });
    // The action was dropped and the dialog cancelled, so the row keeps its first state. The
    // second half of the test then sets the action and the values by SQL, which gives the dialog
    // an initial net of 50000 and lets the claims be counted.
    EXPECT_EQ(stored(26103), QStringLiteral("0/0/0/-"));

    // Valued with the action, the item's single recorded claim of another amount is
    // brought in line on a yes.
    serverSql(QStringLiteral("update vhc_discount set action_id = 26101, discount = 5, discount_value_ne = 50000, "
                             "discount_value_br = 63500 where id = 26103"));
    serverSql(QStringLiteral("insert into vhc_claim (claim_id, description, claim_type_id, claim_kind_id, netto_price, "
                             "ncar_basic_data_id) values (26101, 'Marketing', 2651, 1, 120000, '26101')"));
    onValue("NVD-26101", 2, [&](Tvhc_discount_insupd_frm *d) {
        EXPECT_EQ(d->ceACTION->CustomValue().toInt(), 26101);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->btnClaimAction, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("A mértéke: 120")))
            << dialogs.messages().last().toStdString();
        // The claim of 120000 differs from the supplier's 150000, so a yes rewrites it at once,
        // before the dialog's own OK. The second click then finds equal amounts and only tells so.
        EXPECT_EQ(serverValue(QStringLiteral("select netto_price from vhc_claim where claim_id = 26101")),
                  QStringLiteral("150000"));
        // Now in line: nothing to change.
        QTest::mouseClick(d->btnClaimAction, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("A beállított akció")));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_EQ(stored(26103), QStringLiteral("5/50000/63500/26101"));
}

TEST_F(VhcDiscountValue, AViewWritesNothingAndARefusalKeepsTheDialogOpen)
{
    const auto setting = flagSetting(26101, "use_vhc_discount_items");
    // A contracted deal's item is only looked at.
    onValue("NVD-26102", 0, [&](Tvhc_discount_insupd_frm *d) {
        EXPECT_TRUE(d->ceDISCOUNT_PERCENTAGE_NE->isReadOnly());
        EXPECT_TRUE(d->ceDISCOUNT_PRICE_BR->isReadOnly());
        // OK is pressed in view mode too, since a missing write call proves something only if the
        // button that normally writes was used.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EXPECT_TRUE(procedureCalls(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_VALUE")).isEmpty());
    EXPECT_EQ(stored(26105), QStringLiteral("2/20000/25400/-"));

    onValue("NVD-26101", 0, [&](Tvhc_discount_insupd_frm *d) {
        type(d->ceDISCOUNT_PERCENTAGE_NE, QStringLiteral("3"));
        // Deleted meanwhile: the server refuses, the dialog stays with its values.
        serverSql(QStringLiteral("update vhc_discount set deleted = 'y' where id = 26101"));
        // The row is marked deleted after the dialog has opened, so the refusal comes from the
        // server and not from the opening. The typed 3 % of 1000000, that is 30000 net, has to
        // survive it, and the dialog is then closed by Cancel because it is still open.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("nem létezik")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(d->ceDISCOUNT_PRICE_NE->Value(), 30000);
        QTest::mouseClick(d->btn_Cancel, Qt::LeftButton);
    });
}

} // namespace
