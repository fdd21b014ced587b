// The internal voucher register against the reference server: opened from the main menu,
// searched by its criteria (types, dates, memo), a reversal that focuses the new reversing
// voucher and leaves neither voucher open to another reversal or price modification, the
// cost acceptance toggled, and the rules of the row buttons by type and direction.

#include "chooserfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "invoicing/core/intvouchers.h"
#include "invoicing/intvoucher/intvoucherlist.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/storno/stornomemo.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "widgets/projectdialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

using namespace choosertest;
namespace inv = qiro::invoicing;

namespace {

// Each test logs in and seeds for itself, because the fixture only starts the session and
// registers the module. Most tests then register an OnModal callback and open the register, which
// blocks until that callback closes it. Two tests at the end instead keep a non-modal window on
// the stack and check it directly.
class IntVoucherListTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the session fixture is ready before the invoicing module
        // is registered. The first test opens the window by its name under "invoicing".
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
    }

    // Gives midnight of a day as text for the seed statements: with the clock at 2024-05-10,
    // day(3) is "2024-05-07 00:00:00". It counts from ClockToday, as the expectations do, so the
    // seeded vouchers keep their distance from the date criteria on whatever day the test runs.
    static QString day(int daysAgo)
    {
        return qiro::ClockToday().addDays(-daysAgo).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    }

    // The year of the numbers of a voucher of the day so many days ago: a voucher is
    // numbered in the year of its date (in the first days of January the seeded ones
    // are last year's).
    static QString numberYear(int daysAgo) { return QString::number(qiro::ClockToday().addDays(-daysAgo).year()); }

    // Three vouchers: between cost centres three days ago (an amount and a memo line), a
    // new vehicle handed to Győr ten days ago, and an old one two months ago.
    void seedVouchers()
    {
        // Lines go before the heads, so no line is left pointing at a removed voucher. Lines
        // without a voucher are kept.
        serverSql(QStringLiteral("delete from internal_voucher_item where voucher_id is not null"));
        serverSql(QStringLiteral("delete from internal_voucher_head"));
        // The placeholders come in pairs of year and date for 501, 502 and 503. Both halves of a
        // pair must use the same number of days, or a voucher would carry a number from another
        // year than its date.
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, "
                                 "site_id, other_site_id, other_costcover_id, memo, user_id) values "
                                 "(501, 'BK', %1, 7, 9761, '%2', 5, 2, 1, 1, 2, 'Bemutatóautó takarítás', 1), "
                                 "(502, 'BGA', %3, 3, 9762, '%4', 6, 2, 1, 2, null, 'Átadás Győrnek', 1), "
                                 "(503, 'BK', %5, 2, 9761, '%6', 5, 2, 1, 1, 3, 'Régi', 1)")
                      .arg(numberYear(3), day(3), numberYear(10), day(10), numberYear(60), day(60)));
        // Voucher 501 has an amount line of 10000 and a memo line of quantity and value 0. Its net
        // is therefore 10000 and its reversal sums to -10000; other tests count on both figures
        // and on its having exactly two lines.
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, arv_id, "
                                 "description, quantity, price, value, order_no) values "
                                 "(5011, 501, 1, 7, 9801, 'Takarítás', 1, 10000, 10000, null), "
                                 "(5012, 501, 2, 8, null, 'Megjegyzés', 0, 0, 0, null), "
                                 "(5021, 502, 1, 9, 9802, 'Ford Focus', 1, 5000000, 5000000, 'UJ-2024-0117'), "
                                 "(5031, 503, 1, 7, 9801, 'Régi tétel', 1, 700, 700, null)"));
        // The counters must match the highest serials seeded for those years. With 7 stored for
        // prefix 9761, the next BK voucher becomes 000008, which the reversal test expects.
        // Replacing overwrites a counter that is already there.
        serverSql(QStringLiteral("insert or replace into serial_number (prefix_id, year, last_serial) values "
                                 "(9761, %1, 7), (9762, %2, 3)")
                      .arg(numberYear(3), numberYear(10)));
    }

    // A copy of what the grid shows, taken while the window is still open. The numbers are sorted
    // and the nets stay in grid order, so the two lists can be paired by index only when there is
    // a single row.
    struct Listed
    {
        QStringList numbers;
        QStringList nets;
    };

    static Listed listed(Tint_voucherst_frm *w)
    {
        Listed out;
        // With no open result both lists stay empty, so a search that never ran looks the same
        // here as one without hits. Tests that need to tell them apart look at Active themselves.
        if (!w->q_list->Active())
            return out;
        const TField *number = w->q_list->FindField(QStringLiteral("VOUCHER_NUMBER"));
        const TField *net = w->q_list->FindField(QStringLiteral("NETTO"));
        // Rows are walked as the grid shows them, and RowPosition turns each into a position in
        // the dataset before a value is read. Using the row index directly would tie the result to
        // both having the same order.
        for (int row = 0; row < w->tv->RowCount(); ++row) {
            out.numbers << w->q_list->ValueAt(w->tv->RowPosition(row), number).toString();
            // QString::number writes a double with six significant digits: 10000 gives "10000",
            // but the 5000000 of voucher 502 gives "5e+06". Keep this in mind before comparing the
            // nets of larger vouchers.
            out.nets << QString::number(w->q_list->ValueAt(w->tv->RowPosition(row), net).toDouble());
        }
        // Sorting frees the expectations from the grid's order. BGA numbers come before BK ones,
        // as G sorts before K.
        out.numbers.sort();
        return out;
    }

    // Moves the focus as a user's row selection would, so the row buttons follow. If the number is
    // not listed the focus stays where it was, and the next click then acts on that earlier row.
    static void focusNumber(Tint_voucherst_frm *w, const QString &number)
    {
        const TField *f = w->q_list->FindField(QStringLiteral("VOUCHER_NUMBER"));
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->q_list->ValueAt(w->tv->RowPosition(row), f).toString() == number)
                w->tv->SetFocusedRowIndex(row);
    }

    // Reads the number from the grid's focused row, so it shows where the register itself put the
    // focus after an action. It needs an open result with a focused row.
    static QString focusedNumber(Tint_voucherst_frm *w)
    {
        const TField *f = w->q_list->FindField(QStringLiteral("VOUCHER_NUMBER"));
        return w->q_list->ValueAt(w->tv->RowPosition(w->tv->FocusedRowIndex()), f).toString();
    }
};

} // namespace

TEST_F(IntVoucherListTest, TheRegisterFromTheMenuSearchesByItsCriteria)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVouchers();
    // The callback only collects values; they are checked after the window has closed. A failed
    // ASSERT inside the callback would return from the callback alone and skip the reject that
    // ends the modal window.
    struct Seen
    {
        bool allTicked = false;
        QDate from, to;
        Listed start, sixOnly, memo, noDates;
        QString noTypeMessage;
        bool searchDisabledAfter = false, viewEnabled = false, searchEnabledOnChange = false, clearedDates = false;
    } seen;
    // The callback has to be registered before the opening call, since that call does not return
    // until the window is closed.
    OnModal<Tint_voucherst_frm> window([&](Tint_voucherst_frm *w) {
        seen.allTicked = w->chk_all_types->isChecked();
        seen.from = qiro::ToQDate(w->de_from->Date());
        seen.to = qiro::ToQDate(w->de_to->Date());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.start = listed(w);
        // A finished search disables its button until a criterion changes. Each later click on it
        // in this test therefore needs a change before it, because a click on a disabled button
        // does nothing.
        seen.searchDisabledAfter = !w->b_search->isEnabled();
        seen.viewEnabled = w->b_view->isEnabled();
        // Delete on the type list unticks every type: nothing to search.
        w->clb_types->setFocus();
        QTest::keyClick(w->clb_types, Qt::Key_Delete);
        // Changing a criterion has to do two things at once: bring the search back and switch off
        // viewing.
        seen.searchEnabledOnChange = w->b_search->isEnabled() && !w->b_view->isEnabled();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        // value() gives an empty string when the index is out of range, so with no message at all
        // the comparison fails instead of the test crashing.
        seen.noTypeMessage = dialogs.messages().value(dialogs.messages().size() - 1);
        // The type is found by the id stored with the item, not by its caption. Type 6 belongs to
        // voucher 502 alone among the seeded ones, so only the BGA number may come back.
        for (int i = 0; i < w->clb_types->count(); ++i)
            if (w->clb_types->item(i)->data(Qt::UserRole).toInt() == 6)
                w->clb_types->item(i)->setCheckState(Qt::Checked);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.sixOnly = listed(w);
        // All types are ticked again first: voucher 501 is of type 5, and with type 6 alone the
        // memo search would find nothing.
        QTest::mouseClick(w->chk_all_types, Qt::LeftButton);
        w->e_memo->setFocus();
        // The capitals must match "takarítás" in the middle of the memo of 501, which shows that
        // the search ignores case and finds parts of the text.
        QTest::keyClicks(w->e_memo, QStringLiteral("TAKAR"));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.memo = listed(w);
        // Without dates ("Feltétel törlés" keeps the memo) the old voucher is there too.
        QTest::keyClick(w->e_memo, Qt::Key_A, Qt::ControlModifier);
        // Left in place, the memo text would still narrow the search without dates to voucher 501,
        // and the three expected vouchers would not appear.
        QTest::keyClick(w->e_memo, Qt::Key_Backspace);
        QTest::mouseClick(w->b_clear, Qt::LeftButton);
        seen.clearedDates = w->de_from->Date() == NoDate && w->de_to->Date() == NoDate;
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.noDates = listed(w);
        w->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tint_voucherst_frm"), {}, QStringLiteral("invoicing")));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(seen.allTicked);
    // From 30 days ago the vouchers of 3 and 10 days ago are inside the range and the one of 60
    // days ago is outside.
    EXPECT_EQ(seen.from, qiro::ClockToday().addDays(-30)) << "the previous 30 days";
    EXPECT_TRUE(seen.searchDisabledAfter);
    EXPECT_TRUE(seen.viewEnabled);
    EXPECT_TRUE(seen.searchEnabledOnChange);
    EXPECT_EQ(seen.start.numbers, QStringList({QStringLiteral("BGA-%1/000003").arg(numberYear(10)), QStringLiteral("BK-%1/000007").arg(numberYear(3))}))
        << "the voucher of two months ago is outside the dates";
    EXPECT_EQ(seen.noTypeMessage, QStringLiteral("Legalább egy bizonylattípust ki kell választani!"));
    EXPECT_EQ(seen.sixOnly.numbers, QStringList({QStringLiteral("BGA-%1/000003").arg(numberYear(10))}));
    EXPECT_EQ(seen.memo.numbers, QStringList({QStringLiteral("BK-%1/000007").arg(numberYear(3))}));
    EXPECT_EQ(seen.memo.nets, QStringList({QStringLiteral("10000")})) << "memo lines do not count";
    EXPECT_TRUE(seen.clearedDates);
    EXPECT_EQ(seen.noDates.numbers.size(), 3) << seen.noDates.numbers.join(u',').toStdString();
}

TEST_F(IntVoucherListTest, AReversalFocusesTheReversingVoucherAndLocksBoth)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVouchers();
    struct Seen
    {
        bool stornoBefore = false, priceModBefore = false;
        QString focused;
        // Flags start at the opposite of what is expected: those that must end false start true.
        // If the callback never got to them, the checks would fail instead of passing by default.
        bool stornoNew = true, priceModNew = true, stornoOld = true, priceModOld = true;
    } seen;
    OnModal<Tint_voucherst_frm> window([&](Tint_voucherst_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        focusNumber(w, QStringLiteral("BK-%1/000007").arg(numberYear(3)));
        seen.stornoBefore = w->b_storno->isEnabled();
        seen.priceModBefore = w->b_price_mod->isEnabled();
        // The memo dialog opens inside the click on the reversal button and blocks it, so its
        // answer is registered first, from within the register's own callback.
        OnModal<Tstornol_memo_frm> memo([](Tstornol_memo_frm *m) {
            m->Edit1->setText(QStringLiteral("Téves rögzítés"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_storno, Qt::LeftButton);
        // Read straight after the click and before the test moves the focus again, so it shows the
        // register's own choice of row.
        seen.focused = focusedNumber(w);
        seen.stornoNew = w->b_storno->isEnabled();
        seen.priceModNew = w->b_price_mod->isEnabled();
        focusNumber(w, QStringLiteral("BK-%1/000007").arg(numberYear(3)));
        seen.stornoOld = w->b_storno->isEnabled();
        seen.priceModOld = w->b_price_mod->isEnabled();
        w->reject();
    });
    // The call must return true although the callback ends the window with reject, so its result
    // is not simply the dialog's.
    ASSERT_TRUE(ShowInternalVoucherRegister(nullptr));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(seen.stornoBefore);
    EXPECT_TRUE(seen.priceModBefore);
    EXPECT_EQ(seen.focused, QStringLiteral("BK-%1/000008").arg(numberYear(3))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(seen.stornoNew);
    EXPECT_FALSE(seen.priceModNew);
    EXPECT_FALSE(seen.stornoOld);
    EXPECT_FALSE(seen.priceModOld);
    // Follows the link both ways: vou_st_id of 501 leads to the reversing head, whose vou_std_id
    // must lead back to 501. The text typed in the dialog must be its memo, and its lines must sum
    // to -10000.
    EXPECT_EQ(serverValue(QStringLiteral("select vou_std_id || ';' || memo || ';' || (select sum(value) from "
                                         "internal_voucher_item i where i.voucher_id = h.voucher_id) from "
                                         "internal_voucher_head h where voucher_id = (select vou_st_id from "
                                         "internal_voucher_head where voucher_id = 501)")),
              QStringLiteral("501;Téves rögzítés;-10000"));
}

TEST_F(IntVoucherListTest, TheCostIsAcceptedAndTakenBackOnVouchersBetweenCostCentres)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVouchers();
    struct Seen
    {
        bool shownFive = false, shownSix = true;
        QString textAfter;
        QString stored, storedAgain;
    } seen;
    OnModal<Tint_voucherst_frm> window([&](Tint_voucherst_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        focusNumber(w, QStringLiteral("BGA-%1/000003").arg(numberYear(10)));
        // Voucher 502 is of type 6, where the button must be hidden; 501 is of type 5, where it
        // must show. Visibility is read while the window is open, since a closed window's children
        // are not visible.
        seen.shownSix = w->b_accept->isVisible();
        focusNumber(w, QStringLiteral("BK-%1/000007").arg(numberYear(3)));
        seen.shownFive = w->b_accept->isVisible();
        QTest::mouseClick(w->b_accept, Qt::LeftButton);
        // The stored value is read between the two clicks, as the second one overwrites it. nvl
        // turns null into "-", so "not accepted" can be compared as text.
        seen.stored = serverValue(QStringLiteral("select nvl(cost_accepted, '-') from internal_voucher_head where "
                                                 "voucher_id = 501"));
        seen.textAfter = w->b_accept->text();
        QTest::mouseClick(w->b_accept, Qt::LeftButton);
        seen.storedAgain = serverValue(QStringLiteral("select nvl(cost_accepted, '-') from internal_voucher_head where "
                                                      "voucher_id = 501"));
        w->reject();
    });
    ASSERT_TRUE(ShowInternalVoucherRegister(nullptr));
    ASSERT_TRUE(window.answered());
    EXPECT_FALSE(seen.shownSix);
    EXPECT_TRUE(seen.shownFive);
    EXPECT_EQ(seen.stored, QStringLiteral("y"));
    EXPECT_EQ(seen.textAfter, QStringLiteral("Költség elfogadás visszavonása"));
    EXPECT_EQ(seen.storedAgain, QStringLiteral("-"));
}

TEST_F(IntVoucherListTest, AVoucherHandedOverForPostingIsRecordedAndToldAsSent)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVouchers();
    // A row left for 501 could satisfy the query below without the click having recorded anything.
    serverSql(QStringLiteral("delete from changes_send where datatype = 'INTVOUCHER' and datastr = '501'"));
    const QString number = QStringLiteral("BK-%1/000007").arg(numberYear(3));
    bool enabled = false;
    OnModal<Tint_voucherst_frm> window([&](Tint_voucherst_frm *w) {
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        focusNumber(w, number);
        // Taken before the click, because a disabled button would swallow it silently. The
        // assertion on it then separates a button that was off from a hand-over that failed.
        enabled = w->b_post->isEnabled();
        QTest::mouseClick(w->b_post, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(ShowInternalVoucherRegister(nullptr));
    ASSERT_TRUE(window.answered());
    ASSERT_TRUE(enabled);
    // The site's code, a dash and the voucher's number.
    EXPECT_TRUE(serverValue(QStringLiteral("select ident || '|' || user_name from changes_send where datatype = "
                                           "'INTVOUCHER' and datastr = '501'"))
                    .endsWith(QStringLiteral("-%1|admin").arg(number)));
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("Elküldve"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(IntVoucherListTest, TheWindowOpensAgainAtTheSizeItWasClosedWith)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Removes any saved size, so the 777 found later can only come from the first window of this
    // test.
    serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'int_voucherst_frm'"));
    QSize reopened;
    OnModal<Tint_voucherst_frm> first([&](Tint_voucherst_frm *w) {
        w->resize(1234, 777);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowInternalVoucherRegister(nullptr));
    ASSERT_TRUE(first.answered());
    OnModal<Tint_voucherst_frm> second([&](Tint_voucherst_frm *w) {
        reopened = w->size();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowInternalVoucherRegister(nullptr));
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'int_voucherst_frm' and key_value = 'height'")),
              QStringLiteral("777"));
    // The width is held to the screen's (the offscreen one is narrow); the height comes back.
    EXPECT_EQ(reopened.height(), 777);
}

// Needs no login or server: the rules are plain functions of a row's values, so this test runs
// without the fixture.
TEST(IntVoucherRules, RowButtonsFollowTypeDirectionAndReversal)
{
    // Each line gives a row's values and then the three expected answers. Direction matters within
    // a type: type 3 allows a price modification in direction 1 but not in direction 2. A voucher
    // that is reversed, reverses another or is not the site's own loses all three, even with type
    // 5, which otherwise allows them all.
    const struct
    {
        bool own;
        // Zero means that there is no such voucher; the 9 in the table is just some other
        // voucher's id.
        int reversedBy, reverses, type, direction;
        bool storno, priceMod, accept;
    } cases[] = {
        {true, 0, 0, 5, 2, true, true, true},     {true, 0, 0, 2, 2, false, true, false},
        {true, 0, 0, 3, 2, true, false, false},   {true, 0, 0, 3, 1, true, true, false},
        {true, 0, 0, 8, 2, false, false, false},  {true, 0, 0, 13, 2, false, true, false},
        {true, 0, 0, 11, 1, true, true, false},   {true, 9, 0, 5, 2, false, false, false},
        {true, 0, 9, 5, 2, false, false, false},  {false, 0, 0, 5, 2, false, false, false},
    };
    for (const auto &c : cases) {
        // The row is filled by position, so these values must stay in the order of the members of
        // TIntVoucherRow. Swapping the neighbouring ints would still compile.
        const inv::TIntVoucherRow row{c.own, c.reversedBy, c.reverses, c.type, c.direction};
        SCOPED_TRACE(testing::Message() << "type " << c.type << " direction " << c.direction << " own " << c.own
                                        << " reversed " << c.reversedBy << " reverses " << c.reverses);
        EXPECT_EQ(inv::IntVoucherCanStorno(row), c.storno);
        EXPECT_EQ(inv::IntVoucherCanPriceModify(row), c.priceMod);
        EXPECT_EQ(inv::IntVoucherCostAcceptShown(row), c.accept);
    }
}

TEST_F(IntVoucherListTest, TheBrandListFiltersByThePrefixesBrands)
{
    // With the main window (it offers a brand choice: the demo has three brands) the
    // register offers the brands, the session's brand ticked.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    // The current brand is set before the window opens, as the register ticks the session's brand
    // when it is created.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    seedVouchers();
    // The cost-centre vouchers are Kia's.
    serverSql(QStringLiteral("insert into prefix_brand (prefix_id, brand_id) values (9761, 2)"));
    struct Seen
    {
        bool shown = false;
        QStringList ticked;
        Listed ford, fordAndKia, none;
    } seen;
    // Finds the brand by its caption and changes its tick directly. The change also has to enable
    // the search again, or the click that follows would do nothing.
    const auto tick = [](Tint_voucherst_frm *w, const QString &brand, bool on) {
        for (int i = 0; i < w->clb_brands->count(); ++i)
            if (w->clb_brands->item(i)->text() == brand)
                w->clb_brands->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    OnModal<Tint_voucherst_frm> window([&](Tint_voucherst_frm *w) {
        seen.shown = w->clb_brands->isVisible();
        for (int i = 0; i < w->clb_brands->count(); ++i)
            if (w->clb_brands->item(i)->checkState() == Qt::Checked)
                seen.ticked << w->clb_brands->item(i)->text();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.ford = listed(w);
        // Prefix 9761 was given to brand 2 above, so the BK voucher is missing with FORD alone and
        // joins the BGA one once KIA is ticked.
        tick(w, QStringLiteral("KIA"), true);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.fordAndKia = listed(w);
        // Nothing ticked: no brand condition.
        tick(w, QStringLiteral("KIA"), false);
        tick(w, QStringLiteral("FORD"), false);
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        seen.none = listed(w);
        w->reject();
    });
    ASSERT_TRUE(ShowInternalVoucherRegister(nullptr));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(seen.ticked, QStringList{QStringLiteral("FORD")});
    EXPECT_EQ(seen.ford.numbers, QStringList{QStringLiteral("BGA-%1/000003").arg(numberYear(10))});
    EXPECT_EQ(seen.fordAndKia.numbers,
              (QStringList{QStringLiteral("BGA-%1/000003").arg(numberYear(10)), QStringLiteral("BK-%1/000007").arg(numberYear(3))}));
    // The voucher of two months ago is absent in both results, since the date criteria still apply
    // when no brand is ticked.
    EXPECT_EQ(seen.none.numbers, seen.fordAndKia.numbers);

    // Without the main window's brand choice there is no brand list and no brand filter.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool shownWithout = true;
    Listed without;
    OnModal<Tint_voucherst_frm> plain([&](Tint_voucherst_frm *w) {
        // isHidden tells the list's own state. isVisible would also be false merely because a
        // parent is not shown, and would prove less.
        shownWithout = !w->clb_brands->isHidden();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        without = listed(w);
        w->reject();
    });
    ASSERT_TRUE(ShowInternalVoucherRegister(nullptr));
    EXPECT_FALSE(shownWithout);
    // The brand of prefix 9761 is still stored on the server, so the BK voucher appearing here
    // shows that no brand filter was applied.
    EXPECT_EQ(without.numbers, seen.fordAndKia.numbers);
}

TEST_F(IntVoucherListTest, TheProjectOfAVouchersLinesIsChanged)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVouchers();
    // The inner select puts the lines in item order, so the joined text always reads 5011 first,
    // then 5012. A line without a project shows as "-", giving "-,-" at the start.
    const auto projects = [this] {
        return serverValue(QStringLiteral("select group_concat(nvl(projectguid, '-'), ',') from (select projectguid "
                                          "from internal_voucher_item where voucher_id = 501 order by item_id)"));
    };
    // Opens a new register for each change, so every round works on rows freshly read from the
    // server, then focuses 501 and calls the project change directly.
    const auto change = [&] {
        OnModal<Tint_voucherst_frm> window([&](Tint_voucherst_frm *w) {
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            focusNumber(w, QStringLiteral("BK-%1/000007").arg(numberYear(3)));
            w->projectChangeClick();
            w->reject();
        });
        ShowInternalVoucherRegister(nullptr);
        EXPECT_TRUE(window.answered());
    };
    // Without the projects' dialog the change says it is not available.
    TModuleOpeners::Unregister(QStringLiteral("AskDocumentProject"));
    change();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("not available in this version"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(projects(), QStringLiteral("-,-"));
    // The partner area's dialog, headed with the voucher's number, shows no project for the
    // lines; every line takes the one picked in it.
    {
        // The block ends this dialog's answer before the next one is set up further down, so the
        // two never overlap.
        qiro::test::ProjectDialogAnswer dialog(QStringLiteral("PRJ-BEMUTATO-2024"),
                                               QStringLiteral("Bemutató"));
        change();
        ASSERT_TRUE(dialog.answered());
        EXPECT_EQ(dialog.document, QStringLiteral("BK-%1/000007").arg(numberYear(3)));
        EXPECT_TRUE(dialog.shownBefore.isEmpty()) << dialog.shownBefore.toStdString();
        EXPECT_EQ(dialog.shownAfter, QStringLiteral("Bemutató"));
    }
    // The memo line takes the project as well, not only the line with an amount.
    EXPECT_EQ(projects(), QStringLiteral("PRJ-BEMUTATO-2024,PRJ-BEMUTATO-2024"));
    // Lines of different projects: the question first; "No" leaves them, the dialog unopened.
    serverSql(QStringLiteral("update internal_voucher_item set projectguid = 'PRJ-FLOTTA-2024' where item_id = 5012"));
    qiro::test::ProjectDialogAnswer dialog(QStringLiteral("PRJ-FLOTTA-2024"), QStringLiteral("Flotta"));
    // The answer is queued beforehand, because the question comes up inside the change and must be
    // answered there.
    dialogs.answerNext(mrNo);
    change();
    EXPECT_FALSE(dialog.answered());
    EXPECT_EQ(projects(), QStringLiteral("PRJ-BEMUTATO-2024,PRJ-FLOTTA-2024"));
}

TEST_F(IntVoucherListTest, WithNoTypeTickedNothingIsSearchedAndTheTypesTakeTheFocus)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVouchers();
    // The window is shown without a modal loop, so the test itself can act on it and check it step
    // by step.
    Tint_voucherst_frm w;
    w.show();
    QTest::keyClick(w.clb_types, Qt::Key_Delete);
    // Moves the focus off the type list first. Otherwise the last check would pass even if the
    // refused search did not put it there.
    w.b_search->setFocus();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_FALSE(w.q_list->Active());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("bizonylattípus")))
        << dialogs.messages().first().toStdString();
    // focusWidget gives the child that last received the focus within this window, so the check
    // does not depend on the window being active on the screen.
    EXPECT_EQ(w.focusWidget(), w.clb_types);
}

TEST_F(IntVoucherListTest, AReceivedVehiclePartlyOutOfStockIsReversedOnlyWhenConfirmed)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    seedVouchers();
    const int year = qiro::ClockToday().year();
    // Two vehicles received: one has left the stock since, the other is still in it.
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, site_id, "
                             "other_site_id, memo, user_id) values "
                             "(611, 'BGA', %1, 11, 9762, '%2', 6, 1, 1, 2, 'Átvétel Győrből', 1), "
                             "(612, 'BGA', %1, 12, 9762, '%3', 6, 2, 1, 2, 'Átadás Győrnek', 1), "
                             "(613, 'BGA', %1, 13, 9762, '%2', 7, 1, 1, 2, 'Átvétel Győrből', 1)")
                  .arg(year)
                  .arg(day(5), day(2)));
    // TQ-NEG-611 comes in with voucher 611 and goes out with 612, leaving 1 - 1 = 0, so reversing
    // 611 would take back a vehicle that is gone. TQ-FULL-613 only comes in, so 1 remains.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, "
                             "description, quantity, price, value, order_no) values "
                             "(6111, 611, 1, 9, 'Kia Ceed', 1, 6100000, 6100000, 'TQ-NEG-611'), "
                             "(6121, 612, 1, 9, 'Kia Ceed', 1, 6100000, 6100000, 'TQ-NEG-611'), "
                             "(6131, 613, 1, 9, 'Ford Puma', 1, 7300000, 7300000, 'TQ-FULL-613')"));
    Tint_voucherst_frm w;
    w.show();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    const QString y = QString::number(year);
    focusNumber(&w, QStringLiteral("BGA-%1/000011").arg(y));
    ASSERT_TRUE(w.b_storno->isEnabled());
    dialogs.answerNext(mrNo);
    bool memoAsked = false;
    {
        // No memo dialog is expected here. Should one come, it is noted and dismissed, so the test
        // fails on the flag instead of hanging in the dialog. The block ends this watcher before
        // the second reversal registers its own.
        OnModal<Tstornol_memo_frm> memo(
            [&memoAsked](Tstornol_memo_frm *m) {
                memoAsked = true;
                m->reject();
            },
            2000);
        QTest::mouseClick(w.b_storno, Qt::LeftButton);
    }
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("TQ-NEG-611")))
        << dialogs.messages().first().toStdString();
    EXPECT_FALSE(memoAsked);
    // A reversing voucher would point back to 611, so a count of 0 shows that "No" left nothing
    // behind on the server.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from internal_voucher_head where vou_std_id = 611")),
              QStringLiteral("0"));

    // With the whole quantity in stock no question comes: the memo is asked at once.
    dialogs.clear();
    focusNumber(&w, QStringLiteral("BGA-%1/000013").arg(y));
    ASSERT_TRUE(w.b_storno->isEnabled());
    // Dismissing the memo is enough: the test only has to see that it was asked for, without any
    // question before it.
    OnModal<Tstornol_memo_frm> memo([](Tstornol_memo_frm *m) { m->reject(); });
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    EXPECT_TRUE(memo.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
