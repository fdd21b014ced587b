// The other billable items of a lend: which item buttons the states allow, the item's
// amounts, and on the lend window against the reference server the item list, a new item
// through the editor, the refusals of an item fixed by its invoice, the contract storno and
// moving a lend to another contract of the customer.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/requiredfield.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/core/lenditems.h"
#include "fleet/rental/fabilling.h"
#include "fleet/rental/fabillingadvance.h"
#include "fleet/rental/fabillinginsupd.h"
#include "fleet/rental/facontractsearch.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/falend.h"
#include "fleet/rental/falenditems.h"
#include "framework/amounts.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/items/savedinvitems.h"
#include "invoicing/items/sellitemeditors.h"
#include "partners/customerform.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "shell/runslot.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"

#include <functional>

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

namespace {

using namespace qiro::fleet;
using qiro::Decimal;

Decimal ItemD(const char *text)
{
    return Decimal::FromDouble(QByteArray(text).toDouble());
}

// Needs no fixture: LendItemButtons works from the context passed in, so the rules are checked
// here without a window or a server. The lend window cases further down check that the real
// buttons follow the same rules.
TEST(LendItems, TheButtonsFollowTheLendAndContractStates)
{
    struct Case
    {
        const char *name;
        TLendItemContext context;
        TLendItemButtons expected;
    };
    // The contexts are filled by position, so inserting or reordering a member of TLendItemContext
    // changes what the rows mean while they may still compile. Compare the rows in pairs: with the
    // same invoiced item, moving the lend state from 5 to 6 switches off modify and remove but
    // leaves new and view on. With state 10 an item not yet invoiced keeps its four buttons, while
    // a new item is refused.
    const Case cases[] = {
        {"unsaved lend", {false, 3, 5, true, true, true, false}, {}},
        {"cancelled contract", {true, 5, 5, true, true, true, false}, {}},
        {"no item yet", {true, 3, 4, false, false, true, false}, {true, false, false, false, false}},
        {"invoiced item before billing", {true, 3, 5, true, true, false, false}, {true, true, true, true, false}},
        {"invoiced item once billed", {true, 3, 6, true, true, false, false}, {true, false, true, false, false}},
        {"uninvoiced item once billed", {true, 3, 9, true, true, true, false}, {true, true, true, true, true}},
        {"invoiced before the return", {true, 3, 4, true, true, false, true}, {true, false, true, false, false}},
        {"credited lend", {true, 3, 10, true, true, true, false}, {false, true, true, true, true}},
        {"credited lend, invoiced item", {true, 3, 10, true, true, false, false}, {false, false, true, false, false}},
    };
    // The row's name is printed with each comparison, because a failure inside the loop would
    // otherwise point to the same source line whatever the row.
    for (const Case &c : cases) {
        const TLendItemButtons b = LendItemButtons(c.context);
        EXPECT_EQ(b.newItem, c.expected.newItem) << c.name;
        EXPECT_EQ(b.modify, c.expected.modify) << c.name;
        EXPECT_EQ(b.view, c.expected.view) << c.name;
        EXPECT_EQ(b.remove, c.expected.remove) << c.name;
        EXPECT_EQ(b.bill, c.expected.bill) << c.name;
    }
}

TEST(LendItems, TheAmountsGoForwardFromThePriceAndBackFromTheGross)
{
    struct Case
    {
        const char *name;
        bool grossDriven;
        // Filled by position as quantity, price, discount, net, VAT, gross and rate. An empty pair
        // of braces stands for a value the user has not given, and the tables rely on that being
        // told apart from a computed one.
        TLendItemAmounts in, expected;
    };
    // Forward: 2 x 8000 is 16000, less 10 % is 14400, plus 27 % (3888) is 18288. A net without a
    // price is kept, and quantity and price stay empty. Backward: 10000 / 1.27 rounds to 7874.02,
    // and the VAT is the remainder 2125.98, so net and VAT add up to the typed gross exactly. With
    // three pieces, 1000 / 1.05 is 952.38, which gives a unit price of 317.46.
    const Case cases[] = {
        {"price and discount", false, {ItemD("2"), ItemD("8000"), ItemD("10"), {}, {}, {}, ItemD("27")},
         {ItemD("2"), ItemD("8000"), ItemD("10"), ItemD("14400"), ItemD("3888"), ItemD("18288"), ItemD("27")}},
        {"typed net without a price", false, {{}, {}, {}, ItemD("5000"), {}, {}, ItemD("27")},
         {{}, {}, {}, ItemD("5000"), ItemD("1350"), ItemD("6350"), ItemD("27")}},
        {"gross split by the rate", true, {{}, {}, {}, {}, {}, ItemD("10000"), ItemD("27")},
         {ItemD("1"), ItemD("7874.02"), {}, ItemD("7874.02"), ItemD("2125.98"), ItemD("10000"), ItemD("27")}},
        {"gross over three pieces", true, {ItemD("3"), {}, {}, {}, {}, ItemD("1000"), ItemD("5")},
         {ItemD("3"), ItemD("317.46"), {}, ItemD("952.38"), ItemD("47.62"), ItemD("1000"), ItemD("5")}},
    };
    for (const Case &c : cases) {
        // The calculation changes its argument in place, so it works on a copy and the table row
        // stays as written. The last argument gives the decimals of the rounding; with 2 the cents
        // of the gross-driven rows survive.
        TLendItemAmounts a = c.in;
        CalcLendItemAmounts(a, c.grossDriven, 2);
        EXPECT_EQ(a.quantity, c.expected.quantity) << c.name;
        EXPECT_EQ(a.price, c.expected.price) << c.name;
        EXPECT_EQ(a.net, c.expected.net) << c.name << " " << a.net.ToDouble();
        EXPECT_EQ(a.vat, c.expected.vat) << c.name;
        EXPECT_EQ(a.gross, c.expected.gross) << c.name;
    }
}

// Normalising runs before an item is stored. A quantity of -2 becomes 2 while the price of 300 and
// the sign of the net are left to agree with it. An item that has only a net of 4500 becomes one
// piece at a price of 4500, so that quantity times price gives the stored net in both cases.
TEST(LendItems, AStoredItemCountsAtLeastOnePieceAndKeepsItsNetAsPrice)
{
    TLendItemAmounts a{ItemD("-2"), ItemD("300"), {}, ItemD("600"), {}, {}, {}};
    NormaliseLendItemForSave(a);
    EXPECT_EQ(a.quantity, ItemD("2"));
    EXPECT_EQ(a.price, ItemD("300"));
    TLendItemAmounts b{{}, {}, {}, ItemD("4500"), {}, {}, {}};
    NormaliseLendItemForSave(b);
    EXPECT_EQ(b.quantity, ItemD("1"));
    EXPECT_EQ(b.price, ItemD("4500"));
}

// Fixture shared by the lend window, the item editor and, through derived classes, the deposit and
// billing cases. The helpers seed rows straight into the server's database, so they must run
// before a window loads the lend. Ids repeat between cases (35957 is seeded in two of them), so a
// case must not lean on rows that another one left.
class RentalItemsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, then the login, and only then the fleet module and its
        // data module, which work in that session. The assert is fatal: googletest does not run a
        // case's body after a fatal failure in SetUp, so no case goes on without the data module.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
    }

    // A contract of this case for the customer with one returned lend in the given state.
    void seedContractLend(int id, int contractState, int lendState, int customer = 101, int borrowType = 35102)
    {
        // QString::arg fills the lowest numbered placeholder first, not the leftmost. The
        // arguments therefore follow the numbers: id, customer, contract state, borrow type,
        // although %4 stands before %3 in the text. The contract number TETEL-<id> is looked for
        // again in the question about copying a contract lend.
        serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id, "
                                 "contract_state_id) values (%1, 'TETEL-%1', %2, %4, %3)")
                      .arg(id)
                      .arg(customer)
                      .arg(contractState)
                      .arg(borrowType));
        // The lend gets the contract's id, which is why later calls pass the same number twice.
        // Its amounts belong together: three days at 12000 make 36000, at a rate of 27. The end
        // date is written whatever the state, so a case with a state before the return differs
        // from the others in its state alone. The rental VAT is left unset; seedBillableLend adds
        // it.
        serverSql(QStringLiteral("insert into fa_lend (lend_id, contract_id, fa_asset_id, lend_state_id, asset_group_id, "
                                 "real_asset_group_id, price_list_id, price_value_id, price_unit_id, start_date, "
                                 "end_date, expected_date, contract_days, price, counted_price, contract_price, "
                                 "disc_price, tax_id, tax_rate, currency_id, export_type, km_out, km_in, driver_id) "
                                 "values (%1, %2, 35101, %3, 35101, 35101, 35101, 35101, 1, datetime('now', '-5 days'), "
                                 "datetime('now', '-2 days'), datetime('now', '-2 days'), 3, 12000, 36000, 36000, 36000, "
                                 "1, 27, 1, 1, 1000, 1300, %4)")
                      .arg(id)
                      .arg(id)
                      .arg(lendState)
                      .arg(customer));
    }

    // Quantity is 1, so %4 serves as both price and value. The VAT is computed in integers,
    // multiplying before dividing: 8000 * 27 / 100 is 2160 and 6200 gives 1674. Dividing first
    // would lose the hundreds' remainder, and a net whose VAT is not whole would be cut down, so
    // use nets that divide evenly.
    void seedItem(int id, int lendId, const char *description, int net)
    {
        serverSql(QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, description, quantity, price, value, "
                                 "tax_value, tax_id, book_id, costcover_id) values (%1, %2, '%3', 1, %4, %4, %5, 1, "
                                 "9803, 2)")
                      .arg(id)
                      .arg(lendId)
                      .arg(QString::fromUtf8(description))
                      .arg(net)
                      .arg(net * 27 / 100));
    }

    // Hands the window to the caller, or nullptr when InitLendWindow refuses the lend, which is
    // why callers assert on the pointer before using it. The items page is brought to the front
    // because the cases click on buttons that sit there.
    std::unique_ptr<TFA_lend_frm> openLend(int lendId)
    {
        auto window = std::make_unique<TFA_lend_frm>();
        TLendRequest r;
        r.lendId = lendId;
        if (!window->InitLendWindow(r))
            return nullptr;
        window->show();
        window->pctrl_main->setCurrentWidget(window->TS_items);
        return window;
    }

    // Invoices go to the cash desk's print, not to a printer of this case.
    void printFromCashDesk()
    {
        // Update and conditional insert together work whether or not the parameter row exists.
        // Reading the flag through dm afterwards checks that the client sees the new value, since
        // the windows ask dm and not the table. The assert ends only this helper when it fails;
        // the calling case is marked as failed but runs on.
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'invoice_print_from_cashier'"));
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                                 "select 35961, 100, 'invoice_print_from_cashier', 'F', 'y', 'teszt' where not exists "
                                 "(select 1 from system_params where code = 'invoice_print_from_cashier')"));
        ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier"), 0, 0, true));
    }

    // Asks the server and not the grid, so a case can tell a row that was really deleted from one
    // that merely left the screen. The number comes back as text and is compared as text.
    QString itemCount(int lendId)
    {
        return serverValue(QStringLiteral("select count(*) from fa_lend_item where lend_id = %1").arg(lendId));
    }

    // A member and not a local of SetUp, so it stands from before SetUp until after TearDown and
    // covers windows opened anywhere in the case.
    choosertest::LanguageFileScope language{0};
};

// The total of the lend window is followed through a deletion: 36000 + 8000 + 50000 is 94000
// before it and 86000 after the 8000 item is gone. The last check therefore needs the window to
// add up the items again, not only to remove the row from the list.
TEST_F(RentalItemsTest, TheItemsOfALendAreListedAndAnUninvoicedOneIsDeleted)
{
    seedContractLend(35950, 3, 5);
    seedItem(35950, 35950, "Belső takarítás", 8000);
    seedItem(35951, 35950, "Kárrendezés", 50000);
    auto w = openLend(35950);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->items->Rows(), 2);
    // The first item is current as soon as the window is open. The deletion below depends on it,
    // because nothing selects a row before the click.
    EXPECT_EQ(w->items->CurrentItemId(), 35950);
    EXPECT_EQ(w->items->tv_inv_items->model()->index(0, 0).data().toString(), QStringLiteral("Belső takarítás"));
    // The lend's totals take the items: the rental fee and both items.
    EXPECT_DOUBLE_EQ(w->ce_ts_topay_n->Value(), 36000 + 8000 + 50000);
    EXPECT_TRUE(w->items->btn_delete_inv_item->isEnabled());
    // The answer has to be queued before the click, since the question is asked while the click is
    // being handled. No comes first to show that the question really guards the deletion: the
    // count stays 2, and the same click with Yes brings it to 1.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->items->btn_delete_inv_item, Qt::LeftButton);
    EXPECT_EQ(itemCount(35950), QStringLiteral("2"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->items->btn_delete_inv_item, Qt::LeftButton);
    EXPECT_EQ(itemCount(35950), QStringLiteral("1"));
    EXPECT_EQ(w->items->Rows(), 1);
    EXPECT_DOUBLE_EQ(w->ce_ts_topay_n->Value(), 36000 + 50000);
}

TEST_F(RentalItemsTest, AnItemOnAnInvoiceStaysOnceTheLendIsBilled)
{
    seedContractLend(35952, 3, 6);
    seedItem(35952, 35952, "Üzemanyag", 6200);
    // This link row is what makes the item count as invoiced; the item's own row is unchanged. An
    // internal voucher serves for it as well as a customer invoice. Together with lend state 6 it
    // gives the context in which an item may only be viewed.
    serverSql(QStringLiteral("insert into fa_lend_int (lend_id, lend_item_id, intvoucher_item_id) values (35952, 35952, 1)"));
    auto w = openLend(35952);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->items->CurrentUninvoiced());
    EXPECT_FALSE(w->items->btn_edit_inv_item->isEnabled());
    EXPECT_FALSE(w->items->btn_delete_inv_item->isEnabled());
    EXPECT_TRUE(w->items->btn_view_inv_item->isEnabled());
    EXPECT_TRUE(w->items->btn_new_inv_item->isEnabled());
    // The server holds to the same rule.
    EXPECT_THROW(FaDataMod()->RunProc(QStringLiteral("FA_DELETE_LEND_ITEM"), {{QStringLiteral("pITEM_ID"), 35952}}),
                 EZClientDBError);
    EXPECT_EQ(itemCount(35952), QStringLiteral("1"));
}

// Two separate reasons for refusing are covered. On contract 35953 the contract state 5 switches
// off the item buttons although lend state 5 would allow them. On 35954 the contract is in order
// and the lend state 10 alone blocks the new item.
TEST_F(RentalItemsTest, NoItemButtonOnACancelledContractAndNoNewItemOnACreditedLend)
{
    seedContractLend(35953, 5, 5);
    seedItem(35953, 35953, "Takarítás", 8000);
    {
        auto w = openLend(35953);
        ASSERT_NE(w, nullptr);
        for (QPushButton *b : {w->items->btn_new_inv_item, w->items->btn_edit_inv_item, w->items->btn_view_inv_item,
                               w->items->btn_delete_inv_item})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
    seedContractLend(35954, 3, 10);
    auto w = openLend(35954);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->items->btn_new_inv_item->isEnabled());
    // Repeats on the server what the disabled button prevents in the window. The call carries a
    // valid value and VAT code, so that the state of the lend is left as the reason for the
    // refusal.
    const auto insert = [] {
        FaDataMod()->RunProc(QStringLiteral("FA_INSERT_LEND_ITEM"),
                             {{QStringLiteral("plend_id"), 35954}, {QStringLiteral("pdescription"), QStringLiteral("X")},
                              {QStringLiteral("pvalue"), 100}, {QStringLiteral("ptax_id"), 1}},
                             {QStringLiteral("pitem_id")});
    };
    EXPECT_THROW(insert(), EZClientDBError);
    EXPECT_EQ(itemCount(35954), QStringLiteral("0"));
}

TEST_F(RentalItemsTest, ANewItemIsTakenFromItsTypeAndRefusedWithoutANet)
{
    seedContractLend(35955, 3, 5);
    auto w = openLend(35955);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->items->btn_new_inv_item->isEnabled());
    QStringList shown;
    bool refused = false;
    // The editor is modal, so the click that opens it does not return until it is closed. The
    // answerer must therefore exist beforehand and does its work from inside that click. Findings
    // go into the captured locals and are checked afterwards, when the dialog is gone.
    auto *answer = new qiro::test::ModalAnswerer([&](QWidget *modal) {
        auto *editor = qobject_cast<TFa_billing_insupd *>(modal);
        if (!editor) {
            // A window of another kind is closed at once. Left open, it would keep the click from
            // returning and the case would hang instead of failing on its checks.
            modal->close();
            return;
        }
        // Without an item type and a net nothing is written.
        editor->Edit2->setText(QStringLiteral("Kulcsmásolás"));
        editor->OkClick();
        // Both parts are needed: the message alone would also appear if the editor closed after
        // it, and the open window alone would not say which check stopped it. The editor stays
        // usable, and the same instance is filled in and confirmed next.
        refused = editor->isVisible() && dialogs.messages().contains(QStringLiteral("A nettó érték nem lehet 0!"));
        // Choosing the item type fills in the name, the price of 8000 and with it the gross: 8000
        // plus 27 % is 10160. It brings the booking code 9803 as well, but no cost centre, so that
        // one is set by hand before OK.
        editor->cbe_maintance_id->SetKeyValue(35201);
        shown << editor->Edit2->text() << QString::number(editor->ne_price->Value())
              << QString::number(editor->ne_brutto->Value());
        editor->DBLookupComboBox3->SetKeyValue(2);
        editor->OkClick();
    });
    QTest::mouseClick(w->items->btn_new_inv_item, Qt::LeftButton);
    QIRO_WAIT_TRUE(answer->answered(), 10000);
    delete answer;
    EXPECT_TRUE(refused);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Belső takarítás"), QStringLiteral("8000"), QStringLiteral("10160")}));
    EXPECT_EQ(serverValue(QStringLiteral("select value || '/' || tax_value || '/' || quantity || '/' || book_id from "
                                         "fa_lend_item where lend_id = 35955")),
              QStringLiteral("8000/2160/1/9803"));
    EXPECT_EQ(w->items->Rows(), 1);
    // An id above 0 shows that the new item is the current row with its key from the server, not
    // just a line added to the grid.
    EXPECT_GT(w->items->CurrentItemId(), 0);
}

// The rental desk's new item of a lend starts at the lend's VAT code and rate: a net typed
// without an item type carries the code's 27 % into its gross and onto the stored item; its
// quantity shows as a number, not as money.
TEST_F(RentalItemsTest, ANewItemCarriesTheLendsVatRateAndItsQuantityIsNoAmount)
{
    seedContractLend(35957, 3, 5);
    // The second login replaces the administrator that SetUp logged in, so the data module is
    // ensured once more for the new session. The lend is seeded before that; seeding does not
    // depend on who is logged in.
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    ASSERT_TRUE(EnsureFaDataMod());
    auto w = openLend(35957);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->items->btn_new_inv_item->isEnabled());
    QString quantity;
    double rate = -1, gross = -1;
    auto *answer = new qiro::test::ModalAnswerer([&](QWidget *modal) {
        auto *editor = qobject_cast<TFa_billing_insupd *>(modal);
        if (!editor) {
            modal->close();
            return;
        }
        // Quantity text and rate are read before anything is typed, so they show what the editor
        // starts with. Reading the rate later could not tell the lend's own rate from one set by
        // an entry.
        quantity = editor->ne_q->DisplayText();
        rate = editor->ne_taxrate->Value();
        // The net's leaving computes the gross: the focus moves only in the active window.
        ASSERT_TRUE(qiro::test::showAndActivate(editor));
        editor->Edit2->setText(QStringLiteral("Üzemanyag hiány"));
        editor->ne_netto->setFocus();
        editor->ne_netto->selectAll();
        // Real key strokes are used, followed by a move of the focus, because this case is about
        // the computation on leaving the net field. At 27 %, 1000 gives a gross of 1270, and the
        // stored VAT must then be 270.
        QTest::keyClicks(editor->ne_netto, QStringLiteral("1000"));
        editor->Edit1->setFocus();
        gross = editor->ne_brutto->Value();
        // Without an item type nobody supplies the booking code and the cost centre. Both are set
        // by hand here, as OK would otherwise refuse the item.
        editor->jogcim_choi->SetKeyValue(9803);
        editor->DBLookupComboBox3->SetKeyValue(2);
        editor->OkClick();
    });
    QTest::mouseClick(w->items->btn_new_inv_item, Qt::LeftButton);
    QIRO_WAIT_TRUE(answer->answered(), 10000);
    delete answer;
    EXPECT_FALSE(quantity.contains(QStringLiteral("Ft"))) << quantity.toStdString();
    EXPECT_DOUBLE_EQ(rate, 27);
    EXPECT_DOUBLE_EQ(gross, 1270);
    EXPECT_EQ(serverValue(
                  QStringLiteral("select value || '/' || tax_value || '/' || tax_id from fa_lend_item where "
                                 "lend_id = 35957")),
              QStringLiteral("1000/270/1"))
        << dialogs.messages().join(u'|').toStdString();
}

// The contract state is read from the server after each answer: No leaves 3, Yes makes it 5. The
// window must take over the change at once, without being reopened: it reports itself as changed
// and switches off both the storno and the new item button, as for any cancelled contract.
TEST_F(RentalItemsTest, ContractStornoAsksAndCancelsTheContract)
{
    seedContractLend(35956, 3, 1);
    auto w = openLend(35956);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->btn_storno->isEnabled());
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_storno, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35956")),
              QStringLiteral("3"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_storno, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35956")),
              QStringLiteral("5"));
    EXPECT_TRUE(w->Changed());
    EXPECT_FALSE(w->btn_storno->isEnabled());
    EXPECT_FALSE(w->items->btn_new_inv_item->isEnabled());
}

// "Másik szerződésre" moves a lend until it is billed, and never one that replaces a car
// beside a repair order.
TEST_F(RentalItemsTest, ALendMovesToAnotherContractOnlyUnbilledAndWithoutARepairOrder)
{
    struct Case
    {
        int lendId, lendState, workOrder;
        // The rows differ in one thing at a time. State 5 without a repair order may move; states
        // 6 and 9 may not, since billing has begun or is finished; and 35944 is in the movable
        // state 5 but is held by its repair order. A work order of 0 means none, and the column is
        // then left unset.
        bool movable;
    } cases[] = {{35941, 5, 0, true}, {35942, 6, 0, false}, {35943, 9, 0, false}, {35944, 5, 101, false}};
    for (const Case &c : cases) {
        seedContractLend(c.lendId, 3, c.lendState);
        if (c.workOrder > 0)
            serverSql(QStringLiteral("update fa_lend set wkf_id = %1 where lend_id = %2").arg(c.workOrder).arg(c.lendId));
        auto w = openLend(c.lendId);
        ASSERT_NE(w, nullptr) << c.lendId;
        EXPECT_EQ(w->btn_change_contract->isEnabled(), c.movable) << c.lendId;
    }
}

// A lend moves onto one of the customer's long-term contracts ("K"), whatever its own kind.
TEST_F(RentalItemsTest, ALendMovesOnlyToAnotherContractOfTheCustomer)
{
    seedContractLend(35957, 3, 5);
    // The target differs from the source in its borrow type: 35101 is a long-term contract, while
    // the helper's default 35102 is a short-term one. That is why the chooser offers 35958 and
    // does not offer the lend's own contract 35957.
    seedContractLend(35958, 3, 5, 101, 35101);
    auto w = openLend(35957);
    ASSERT_NE(w, nullptr);
    int offeredKind = -1;
    // The starting values are the opposite of what is expected, so the checks fail if the chooser
    // never opens and the callback never writes them.
    bool kindLocked = false, ownContractOffered = true;
    const auto choose = [&](int contractId) {
        // The contract id is captured by value because the callback runs after choose() has
        // returned, when its parameter no longer exists. The other locals belong to the test body
        // and outlive the answerer, so they may be captured by reference.
        return new qiro::test::ModalAnswerer([&, contractId](QWidget *modal) {
            auto *chooser = qobject_cast<Tfa_contract_search *>(modal);
            if (!chooser) {
                modal->close();
                return;
            }
            offeredKind = chooser->rgrp_type->checkedId();
            kindLocked = !chooser->rgrp_type->button(offeredKind)->isEnabled();
            // Locate moves the cursor as well as telling whether the row is there. The search for
            // the lend's own contract must come first, so that the second Locate decides which
            // contract OK takes.
            ownContractOffered = chooser->qry_contracts->Locate(QStringLiteral("CONTRACT_ID"), 35957, {});
            chooser->qry_contracts->Locate(QStringLiteral("CONTRACT_ID"), contractId, {});
            QTest::mouseClick(chooser->btn_ok, Qt::LeftButton);
        });
    };
    auto *other = choose(35958);
    QTest::mouseClick(w->btn_change_contract, Qt::LeftButton);
    QIRO_WAIT_TRUE(other->answered(), 10000);
    delete other;
    EXPECT_EQ(offeredKind, 2);
    EXPECT_TRUE(kindLocked);
    EXPECT_FALSE(ownContractOffered) << "a short-term contract is no target";
    EXPECT_EQ(serverValue(QStringLiteral("select contract_id from fa_lend where lend_id = 35957")), QStringLiteral("35958"));
    // The emptied contract is cancelled.
    EXPECT_EQ(serverValue(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35957")),
              QStringLiteral("5"));
    EXPECT_TRUE(dialogs.messages().contains(
        QStringLiteral("Az eredeti szerződésnek nem maradt kölcsönzése, ezért sztornózva lett.")));
    // The lend's own contract is refused in the window.
    auto k = openLend(35958);
    // Lend 35958 is used for this refusal because its own contract is long-term and so does appear
    // in the chooser. With the first lend's old short-term contract the choice could not even be
    // made.
    ASSERT_NE(k, nullptr);
    auto *same = choose(35958);
    QTest::mouseClick(k->btn_change_contract, Qt::LeftButton);
    QIRO_WAIT_TRUE(same->answered(), 10000);
    delete same;
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Ugyanazt a szerződést választotta!")));
    EXPECT_EQ(serverValue(QStringLiteral("select contract_id from fa_lend where lend_id = 35958")), QStringLiteral("35958"));
    // Another customer's contract is refused by the server.
    seedContractLend(35959, 3, 5, 2);
    // The chooser never shows a contract of another customer, so the rule can be reached only by
    // calling the server directly. The lend must remain on 35958, where the first move put it.
    EXPECT_THROW(TFaDataMod::Session()->Call(QStringLiteral("RentcarInterface.change_lend_contract"),
                                             {QVariantMap{{QStringLiteral("new_contract_id"), 35959},
                                                          {QStringLiteral("plend_id"), 35957}}}),
                 std::exception);
    EXPECT_EQ(serverValue(QStringLiteral("select contract_id from fa_lend where lend_id = 35957")), QStringLiteral("35958"));
}

} // namespace

namespace {

using namespace qiro::fleet;

// Takes over the seeding and the login of the item cases. The deposit window is driven in two
// ways: through its buttons where messages and questions matter, and through WriteDepositTemp and
// WriteInvoice where the stored amounts do.
class RentalDepositTest : public RentalItemsTest
{
protected:
    QString depositValue(const QString &sql) { return serverValue(sql); }
};

TEST_F(RentalDepositTest, WithoutTheDepositSettingsTheWindowDoesNotOpen)
{
    seedContractLend(35960, 3, 4);
    // Both settings are taken away on the server and then read again through dm. Without the
    // second step the window could still work with the values that the client already knows.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'deposith_with_vat'"));
    serverSql(QStringLiteral("delete from system_params where code = 'rent_deposit_prefix_vat'"));
    dm->GetSysParamFlag(QStringLiteral("deposith_with_vat"), 0, 0, true);
    dm->GetSysParamStr(QStringLiteral("rent_deposit_prefix_vat"), 0, 0, true);
    Tfa_billing_advance window;
    // The refusal comes as a false return together with a message, and before anything is written:
    // no temporary voucher with the deposit prefix may exist afterwards.
    EXPECT_FALSE(window.InitDepositInvoice(35960, 35960, 20000));
    EXPECT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where prefix = 'KBE'")), QStringLiteral("0"));
}

TEST_F(RentalDepositTest, TheLendWindowsNewDepositWritesTheFinalDepositInvoice)
{
    seedContractLend(35961, 3, 4);
    printFromCashDesk();
    auto w = openLend(35961);
    ASSERT_NE(w, nullptr);
    // An amount of 0 gives no deposit to invoice, so the button is off. The value is set from code
    // below and the change signal is raised by hand, so that the window decides about the button
    // again.
    EXPECT_FALSE(w->btn_new_advance->isEnabled());
    w->ce_deposit->SetValue(40000);
    emit w->ce_deposit->OnChange();
    ASSERT_TRUE(w->btn_new_advance->isEnabled());
    bool noPaytypeRefused = false;
    auto *answer = new qiro::test::ModalAnswerer([&](QWidget *modal) {
        auto *deposit = qobject_cast<Tfa_billing_advance *>(modal);
        if (!deposit) {
            modal->close();
            return;
        }
        EXPECT_EQ(deposit->l_prefix->text(), QStringLiteral("KBE"));
        EXPECT_DOUBLE_EQ(deposit->ce_advance->Value(), 40000);
        // Key 0 means that no pay type is chosen. The first click must be refused before a
        // temporary voucher exists, which is why the head id is checked along with the open
        // window. The second click, with pay type 2, then writes and closes in the same dialog.
        deposit->dbc_paytype->SetKeyValue(0);
        QTest::mouseClick(deposit->btn_szamlaz, Qt::LeftButton);
        noPaytypeRefused = deposit->isVisible() && deposit->TempHeadId() == 0;
        deposit->dbc_paytype->SetKeyValue(2);
        QTest::mouseClick(deposit->btn_szamlaz, Qt::LeftButton);
    });
    QTest::mouseClick(w->btn_new_advance, Qt::LeftButton);
    QIRO_WAIT_TRUE(answer->answered(), 10000);
    delete answer;
    EXPECT_TRUE(noPaytypeRefused);
    const QString invoice = serverValue(QStringLiteral(
        "select i.inv_id from fa_lend_inv f join inv_item i on i.invitem_id = f.inv_item_id where f.lend_id = 35961"));
    ASSERT_NE(invoice, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    // The text ends with the slash because proforma is empty: this is a final invoice. The whole
    // 40000 typed in the lend window is the net of its line, booked under 5.
    EXPECT_EQ(serverValue(QStringLiteral("select i.netto || '/' || i.book_id || '/' || v.proforma from inv_item i join "
                                         "invoice v on v.inv_id = i.inv_id where i.inv_id = %1")
                              .arg(invoice)),
              QStringLiteral("40000/5/"));
    EXPECT_TRUE(serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice))
                    .startsWith(QStringLiteral("KBE")));
    // The final invoice consumed its temporary voucher; the window cleared the amount.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where prefix = 'KBE'")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(w->ce_deposit->Value(), 0);
    EXPECT_TRUE(w->Changed());
}

// The deposit's pro-forma is kept among the invoices, which the desk is told.
TEST_F(RentalDepositTest, ADepositsProformaIsToldAsKept)
{
    seedContractLend(35964, 3, 4);
    QList<int> printed;
    // Takes the place of the invoice printer while it is in scope and notes the id it is given.
    // Returning true reports a successful print, so the window goes on to the message that is
    // checked below.
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int id, bool) {
        printed << id;
        return true;
    });
    Tfa_billing_advance window;
    ASSERT_TRUE(window.InitDepositInvoice(35964, 35964, 10000, 0)) << dialogs.messages().join(u'|').toStdString();
    window.dbc_paytype->SetKeyValue(2);
    // Messages from opening the window are thrown away, so the text searched below can come only
    // from the click on the print button.
    dialogs.clear();
    QTest::mouseClick(window.btn_proforma, Qt::LeftButton);
    const QString told = dialogs.messages().join(u'|');
    ASSERT_EQ(printed.size(), 1) << told.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select proforma is not null from invoice where inv_id = %1").arg(printed.first())),
              QStringLiteral("1"));
    EXPECT_TRUE(told.contains(QStringLiteral("díjbekérő"), Qt::CaseInsensitive) &&
                told.contains(QStringLiteral("Számlák")))
        << told.toStdString();
}

// The deposit's print button is the plain print; the voucher it writes carries the cash-basis
// mark of a site that accounts VAT on a cash basis.
TEST_F(RentalDepositTest, ADepositOfACashBasisSiteIsMarkedSo)
{
    seedContractLend(35968, 3, 4);
    // The site's mark is set only while the login runs and is cleared again before the deposit
    // window opens. The voucher must still carry it, which shows that the value is the one the
    // session took at login and not one read again when the voucher is written.
    serverSql(QStringLiteral("update site set cash_settlement = 'y'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    serverSql(QStringLiteral("update site set cash_settlement = null"));
    ASSERT_TRUE(EnsureFaDataMod());
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int, bool) { return true; });
    Tfa_billing_advance window;
    EXPECT_EQ(window.btn_proforma->text(), QStringLiteral("Nyomtatás"));
    ASSERT_TRUE(window.InitDepositInvoice(35968, 35968, 10000, 0)) << dialogs.messages().join(u'|').toStdString();
    window.dbc_paytype->SetKeyValue(2);
    QTest::mouseClick(window.btn_proforma, Qt::LeftButton);
    ASSERT_GT(window.TempHeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(cash_settlement, '-') from move_temp_head where temp_id = %1")
                              .arg(window.TempHeadId())),
              QStringLiteral("y"));
}

// A lend in euro asks its deposit in euro: the invoice is in euro at the day's rate, its
// home values converted, so that a hundred euro are never invoiced as a hundred forints.
TEST_F(RentalDepositTest, ADepositOfAEuroLendIsInvoicedInEuroAtTheDaysRate)
{
    seedContractLend(35963, 3, 4);
    // The id is looked up by the ISO code, so the case does not depend on how the currencies are
    // numbered. A rate above 1 is required next, because at rate 1 the euro and the home amounts
    // would be equal and a missing conversion would go unnoticed.
    const int euro =
        serverValue(QStringLiteral("select currency_id from currency where iso_code = 'EUR'")).toInt();
    ASSERT_GT(euro, 0);
    Tfa_billing_advance window;
    ASSERT_TRUE(window.InitDepositInvoice(35963, 35963, 100, euro))
        << dialogs.messages().join(u'|').toStdString();
    const double rate = window.Rate();
    ASSERT_GT(rate, 1);
    EXPECT_EQ(window.CurrencyId(), euro);
    EXPECT_TRUE(window.l_currency->text().startsWith(QStringLiteral("EUR")))
        << window.l_currency->text().toStdString();
    window.dbc_paytype->SetKeyValue(2);
    // The two steps must come in this order: the first writes the temporary voucher, the second
    // makes an invoice from it. False asks for the final invoice, true for a pro-forma.
    ASSERT_TRUE(window.WriteDepositTemp());
    ASSERT_TRUE(window.WriteInvoice(false)) << dialogs.messages().join(u'|').toStdString();
    // The home value is the converted amount rounded to whole units: at a rate of 400, a hundred
    // euro would be 40000. The number is formatted without an exponent and without decimals, so it
    // can be compared with the server's text.
    const QString home = QString::number(Tdata_mod::RoundDecimals(0, ConvertFromCurrency(100, rate)), 'f', 0);
    EXPECT_EQ(
        serverValue(QStringLiteral("select currency_id || '/' || curr_netto || '/' || inv_value from invoice "
                                   "where inv_id = %1")
                        .arg(window.InvoiceId())),
        QStringLiteral("%1/100/%2").arg(euro).arg(home));
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '/' || netto from inv_item where inv_id = %1")
                              .arg(window.InvoiceId())),
              QStringLiteral("100/%1").arg(home));

    // A lend of the home currency keeps its amount as it is, at rate 1.
    Tfa_billing_advance homeWindow;
    // Without the currency argument the same lend and the same 100 are taken in the home currency.
    // The two windows differ in that argument alone.
    ASSERT_TRUE(homeWindow.InitDepositInvoice(35963, 35963, 100));
    EXPECT_DOUBLE_EQ(homeWindow.Rate(), 1);
    EXPECT_EQ(homeWindow.CurrencyId(), dm->DefaultCurrencyData().currency_id);
}

// The deposit invoice names its bank account: the prefix's or the site's, chosen only for a
// transfer; an account kept in another currency than the invoice's is questioned, Yes goes
// back to the bank and writes nothing, No writes the invoice with that account.
TEST_F(RentalDepositTest, TheDepositNamesItsBankForATransferAndAsksAboutAnotherCurrency)
{
    seedContractLend(35966, 3, 4);
    printFromCashDesk();
    serverSql(QStringLiteral("insert into bank (bank_id, code, name, account, site_id, deleted, deviza) values (35966, "
                             "'TEUR', 'Teszt euró számla', '11700000-35966000-00000000', 1, null, 2)"));
    // The bank list is a lookup that the client has already loaded. A row inserted straight on the
    // server appears in the combo only after a forced fetch.
    const auto reloadBanks = [] {
        Tbase_datas_modul::Instance()->FetchLookupDS(QStringLiteral("get_bank"), QVariant(), QString(), QString(),
                                                     QString(), QStringLiteral("*"), true);
    };
    reloadBanks();
    // Runs on leaving the case, also when an assert returns early, so the extra account does not
    // turn up in another case. It is declared before the window, and the window is therefore
    // destroyed first, while the bank is still in the list.
    const auto forget = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from bank where bank_id = 35966"));
        reloadBanks();
    });
    Tfa_billing_advance window;
    ASSERT_TRUE(window.InitDepositInvoice(35966, 35966, 10000, 0)) << dialogs.messages().join(u'|').toStdString();
    auto *bank = window.findChild<TZDBLookupComboBox *>(QStringLiteral("dbc_bank"));
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->KeyValue().toInt(), 1);
    window.dbc_paytype->SetKeyValue(1);
    // The lock is a property of the combo, not Qt's enabled state, so isEnabled would not show it.
    // Pay type 1 locks the bank and pay type 2, the transfer, opens it again.
    EXPECT_TRUE(bank->property("SoftDisabled").toBool());
    window.dbc_paytype->SetKeyValue(2);
    EXPECT_FALSE(bank->property("SoftDisabled").toBool());
    bank->SetKeyValue(35966);
    dialogs.clear();
    // Yes means going back to choose another bank. The head id of 0 shows that the question is
    // asked before the first write, so no temporary voucher has to be cleaned up. With No the same
    // window writes the invoice and keeps the account in question.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(window.btn_szamlaz, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("devizaneme eltér")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(window.InvoiceId(), 0);
    EXPECT_EQ(window.TempHeadId(), 0);
    dialogs.clear();
    dialogs.answerNext(mrNo);
    QTest::mouseClick(window.btn_szamlaz, Qt::LeftButton);
    ASSERT_GT(window.InvoiceId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select bank_id from invoice where inv_id = %1").arg(window.InvoiceId())),
              QStringLiteral("35966"));
}

// A pro-forma keeps its temporary voucher, because the final invoice is to be made from it later.
// Once the amount changes from 25000 to 30000 that voucher no longer fits, so it has to go, both
// from the window's state and from the server.
TEST_F(RentalDepositTest, ChangingTheAmountAfterAProformaDropsItsTemporaryVoucher)
{
    seedContractLend(35962, 3, 4);
    Tfa_billing_advance window;
    ASSERT_TRUE(window.InitDepositInvoice(35962, 35962, 25000));
    window.dbc_paytype->SetKeyValue(2);
    ASSERT_TRUE(window.WriteDepositTemp());
    ASSERT_TRUE(window.WriteInvoice(true));
    const int head = window.TempHeadId();
    ASSERT_GT(head, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select proforma from invoice where inv_id = %1").arg(window.InvoiceId())),
              QStringLiteral("P"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(head)),
              QStringLiteral("1"));
    window.ce_advance->SetValue(30000);
    // The voucher is dropped when the amount field is left. The value is set from code here, so
    // the leaving is signalled by hand.
    emit window.ce_advance->OnExit();
    EXPECT_EQ(window.TempHeadId(), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(head)),
              QStringLiteral("0"));
    // The next write starts a new voucher.
    ASSERT_TRUE(window.WriteDepositTemp());
    ASSERT_GT(window.TempHeadId(), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_id = %1")
                              .arg(window.TempHeadId())),
              QStringLiteral("1"));
}

} // namespace

namespace {

using namespace qiro::fleet;

// A lend item written with "save" is stored as a saved line, and the next new item takes it
// from the saved lines: title, cost centre, statistical number, texts, amounts and VAT code.
TEST_F(RentalItemsTest, AnItemSavedAsASavedLineIsTakenIntoTheNextNewItem)
{
    seedContractLend(35962, 3, 5);
    // The editor gets the item complete and is never shown; OkClick is called directly and the
    // dialog's result tells whether it was accepted. The amounts agree: 2 x 1500 is 3000, and 27 %
    // of it is 810.
    TLendItemEdit e;
    e.lendId = 35962;
    e.description = QStringLiteral("Gyermekülés");
    e.memo = QStringLiteral("Hétvégére");
    e.taxId = 1;
    e.bookId = 9803;
    e.costcoverId = 2;
    e.kshId = 13;
    e.quantity = ItemD("2");
    e.price = ItemD("1500");
    e.value = ItemD("3000");
    e.taxValue = ItemD("810");
    e.taxRate = ItemD("27");
    TFa_billing_insupd editor(e);
    editor.chk_save->setChecked(true);
    editor.OkClick();
    ASSERT_EQ(editor.result(), int(QDialog::Accepted)) << dialogs.messages().join(u'|').toStdString();
    // The query has no condition, so it relies on this being the only saved line of the case.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select book_id || '|' || costcover_id || '|' || ksh_id || '|' || tax_id || "
                                 "'|' || description || '|' || memo || '|' || quantity || '|' || netto_price "
                                 "|| '|' || netto_value from saved_invitems")),
              QStringLiteral("9803|2|13|1|Gyermekülés|Hétvégére|2|1500|3000"));

    TLendItemEdit next;
    next.lendId = 35962;
    // The second editor starts with nothing but the lend, so whatever its fields show after
    // loading must come from the saved line. The gross is not stored there: 3810 is worked out
    // from the net of 3000 and its VAT of 810.
    TFa_billing_insupd second(next);
    qiro::test::OnModal<Tfrm_saved_invitems> list(
        [](Tfrm_saved_invitems *l) { QTest::mouseClick(l->b_ok, Qt::LeftButton); });
    QTest::mouseClick(second.b_ldsaved, Qt::LeftButton);
    ASSERT_TRUE(list.answered());
    EXPECT_EQ(second.jogcim_choi->KeyValue().toInt(), 9803);
    EXPECT_EQ(second.DBLookupComboBox3->KeyValue().toInt(), 2);
    EXPECT_EQ(second.lc_vat_code->KeyValue().toInt(), 1);
    EXPECT_EQ(second.Edit2->text(), QStringLiteral("Gyermekülés"));
    EXPECT_EQ(second.Edit1->text(), QStringLiteral("Hétvégére"));
    EXPECT_DOUBLE_EQ(second.ne_q->Value(), 2);
    EXPECT_DOUBLE_EQ(second.ne_netto->Value(), 3000);
    EXPECT_DOUBLE_EQ(second.ne_brutto->Value(), 3810);
    second.OkClick();
    ASSERT_EQ(second.result(), int(QDialog::Accepted)) << dialogs.messages().join(u'|').toStdString();
    // Two matching items are expected, one from each editor. The statistical number is part of the
    // condition because it has to survive the way through the saved line as well.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from fa_lend_item where lend_id = 35962 and description = "
                                 "'Gyermekülés' and value = 3000 and ksh_id = 13")),
              QStringLiteral("2"));
}

TEST_F(RentalItemsTest, TheItemEditorInViewModeShowsTheItemAndWritesNothing)
{
    seedContractLend(35963, 3, 5);
    seedItem(35963, 35963, "Kárrendezés", 50000);
    serverSql(QStringLiteral("update fa_lend_item set ksh_id = 11 where lend_item_id = 35963"));
    TLendItemEdit e;
    // Mode 0 is a new item, 1 a modification and 2 viewing. The record is filled by hand with the
    // seeded row's values, since the editor shows what it is given: 50000 and 13500 make the gross
    // of 63500.
    e.mode = 2;
    e.lendId = 35963;
    e.itemId = 35963;
    e.description = QStringLiteral("Kárrendezés");
    e.value = ItemD("50000");
    e.taxValue = ItemD("13500");
    e.quantity = ItemD("1");
    e.price = ItemD("50000");
    e.taxId = 1;
    e.bookId = 9803;
    e.costcoverId = 2;
    e.kshId = 11;
    TFa_billing_insupd editor(e);
    EXPECT_TRUE(editor.b_ok->isHidden());
    EXPECT_DOUBLE_EQ(editor.ne_brutto->Value(), 63500);
    EXPECT_TRUE(editor.ce_ksh->text().contains(QStringLiteral("Gépjármű alkatrészek"))) << editor.ce_ksh->text().toStdString();
    editor.Edit2->setText(QStringLiteral("Más szöveg"));
    // OK is hidden in this mode, so its handler is called directly. The text was changed before
    // that, so a write would be seen in the stored description.
    editor.OkClick();
    EXPECT_EQ(serverValue(QStringLiteral("select description from fa_lend_item where lend_item_id = 35963")),
              QStringLiteral("Kárrendezés"));
}

// The editor is titled as a sale of a non-article item; shown, it puts the focus where its
// mode starts: the description of a new item, the title of one modified, Cancel when viewed.
TEST_F(RentalItemsTest, TheItemEditorIsTitledAndFocusedByItsMode)
{
    seedContractLend(35967, 3, 5);
    struct Case
    {
        int mode;
        const char *focus;
    };
    for (const Case c : {Case{0, "Edit2"}, Case{1, "jogcim_choi"}, Case{2, "b_cancel"}}) {
        TLendItemEdit e;
        e.mode = c.mode;
        e.lendId = 35967;
        e.description = QStringLiteral("Takarítás");
        e.taxId = 1;
        e.bookId = 9803;
        e.costcoverId = 2;
        TFa_billing_insupd editor(e);
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Nem cikk tétel eladása"));
        ASSERT_TRUE(qiro::test::showAndActivate(&editor));
        QWidget *focus = QApplication::focusWidget();
        // The focus may sit on an inner part of a compound control, such as the line edit of a
        // combo. The loop climbs until it meets the expected name or a direct child of the editor,
        // and that widget's name is compared. A null focus ends the loop and fails the comparison
        // with an empty name.
        while (focus && focus->parentWidget() != &editor && focus->objectName() != QLatin1String(c.focus))
            focus = focus->parentWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), QLatin1String(c.focus)) << "mode " << c.mode;
    }
}

// A discount typed into the editor takes its effect on the amounts at once, before the field is left.
TEST_F(RentalItemsTest, ADiscountRecomputesTheAmountsWhileItIsTyped)
{
    seedContractLend(35969, 3, 5);
    TLendItemEdit e;
    e.lendId = 35969;
    e.description = QStringLiteral("Takarítás");
    e.taxId = 1;
    e.bookId = 9803;
    e.costcoverId = 2;
    // Two decimals are needed for the last check: 180 plus 27 % is 228.6, which rounding to whole
    // units would hide.
    e.decimals = 2;
    e.taxRate = ItemD("27");
    TFa_billing_insupd editor(e);
    ASSERT_TRUE(qiro::test::showAndActivate(&editor));
    editor.ne_price->setFocus();
    editor.ne_price->selectAll();
    QTest::keyClicks(editor.ne_price, QStringLiteral("100"));
    editor.ne_q->setFocus();
    editor.ne_q->selectAll();
    QTest::keyClicks(editor.ne_q, QStringLiteral("2"));
    editor.ne_disc->setFocus();
    // Checks the starting point: 2 x 100 without a discount. Only from a known 200 does the later
    // 180 show the effect of the discount and nothing else.
    ASSERT_DOUBLE_EQ(editor.ne_netto->Value(), 200);
    editor.ne_disc->selectAll();
    QTest::keyClicks(editor.ne_disc, QStringLiteral("10"));
    // The focus must still be in the discount field. Had it moved, the new amounts could come from
    // leaving the field and the case would prove nothing about typing.
    ASSERT_TRUE(editor.ne_disc->hasFocus());
    EXPECT_DOUBLE_EQ(editor.ne_netto->Value(), 180);
    EXPECT_DOUBLE_EQ(editor.ne_brutto->Value(), 228.6);
}

// A negative quantity is stored positive, and the line's amounts follow the quantity stored:
// quantity times price is its net, also when OK comes while the quantity still has the focus.
TEST_F(RentalItemsTest, ANegativeQuantityIsStoredPositiveWithTheAmountsThatFollowIt)
{
    seedContractLend(35966, 3, 5);
    TLendItemEdit e;
    e.lendId = 35966;
    e.description = QStringLiteral("Takarítás");
    e.taxId = 1;
    e.bookId = 9803;
    e.costcoverId = 2;
    e.decimals = 2;
    e.taxRate = ItemD("27");
    TFa_billing_insupd editor(e);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.ne_price->setFocus();
    editor.ne_price->selectAll();
    QTest::keyClicks(editor.ne_price, QStringLiteral("100"));
    editor.ne_q->setFocus();
    editor.ne_q->selectAll();
    // The minus is typed and OK follows while the field is still being edited. OK therefore has to
    // take in the pending text, turn -2 into 2 and compute from that: 2 x 100 is 200, with 54 VAT.
    // Amounts computed from -2 would be stored with the wrong sign.
    QTest::keyClicks(editor.ne_q, QStringLiteral("-2"));
    // OK by the default button: the quantity field is never left.
    editor.OkClick();
    ASSERT_EQ(editor.result(), int(QDialog::Accepted)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select quantity || '|' || price || '|' || value || '|' || tax_value from "
                                         "fa_lend_item where lend_id = 35966")),
              QStringLiteral("2|100|200|54"));
}

TEST_F(RentalItemsTest, AWriteTheServerRefusesIsShownAndTheEditorKeepsItsInput)
{
    // The item reached an internal voucher and the lend is billed: the server refuses a change.
    seedContractLend(35965, 3, 6);
    seedItem(35965, 35965, "Üzemanyag", 6200);
    // The link and state 6 fix the item, as in the lend window case above. There the button is
    // off; here the editor is opened directly in modify mode, so that the refusal comes from the
    // server while OK is being handled.
    serverSql(QStringLiteral("insert into fa_lend_int (lend_id, lend_item_id, intvoucher_item_id) values (35965, 35965, 1)"));
    TLendItemEdit e;
    e.mode = 1;
    e.lendId = 35965;
    e.itemId = 35965;
    e.description = QStringLiteral("Üzemanyag");
    e.value = ItemD("6200");
    e.taxValue = ItemD("1674");
    e.quantity = ItemD("1");
    e.price = ItemD("6200");
    e.taxId = 1;
    e.bookId = 9803;
    e.costcoverId = 2;
    TFa_billing_insupd editor(e);
    editor.show();
    editor.Edit2->setText(QStringLiteral("Üzemanyag pótlás"));
    dialogs.clear();
    QTest::mouseClick(editor.b_ok, Qt::LeftButton);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_NE(editor.result(), int(QDialog::Accepted));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Számlázott tétel")))
        << dialogs.messages().join(u'|').toStdString();
    // After a refusal the typed text stays in the field, so the user loses nothing, while the
    // stored description is the old one. The window is neither closed nor accepted.
    EXPECT_EQ(editor.Edit2->text(), QStringLiteral("Üzemanyag pótlás"));
    EXPECT_EQ(serverValue(QStringLiteral("select description from fa_lend_item where lend_item_id = 35965")),
              QStringLiteral("Üzemanyag"));
    // The same on a voucher line the server no longer holds: nothing escapes, the window stays.
    TLendItemEdit line = e;
    line.tempHeadId = 35965;
    line.itemId = 359650;
    TFa_billing_insupd direct(line);
    direct.show();
    QTest::mouseClick(direct.b_ok, Qt::LeftButton);
    EXPECT_TRUE(direct.isVisible());
    EXPECT_NE(direct.result(), int(QDialog::Accepted));
    EXPECT_EQ(line.itemId, 359650);
}

} // namespace

namespace {

using namespace qiro::fleet;

TEST_F(RentalItemsTest, ABookingCodeBringsItsDefaultsAndAsksOnlyOverTheUsersOwn)
{
    seedContractLend(35964, 3, 5);
    TLendItemEdit e;
    e.lendId = 35964;
    TFa_billing_insupd editor(e);
    editor.show();
    // Choosing in a list fires its change. Nothing set by hand: the code's cost centre and VAT code come without a question.
    editor.jogcim_choi->SetKeyValue(1);
    EXPECT_EQ(editor.DBLookupComboBox3->KeyValue().toInt(), 3);
    EXPECT_EQ(editor.lc_vat_code->KeyValue().toInt(), 1);
    EXPECT_DOUBLE_EQ(editor.ne_taxrate->Value(), 27);
    // A cost centre of the user's own: the question decides; the right-hand answer keeps it.
    editor.DBLookupComboBox3->SetKeyValue(1);
    bool asked = false;
    // Must stand before the next booking code is set, because SetKeyValue opens the question and
    // does not return until it is answered. The third button is the one that keeps the user's cost
    // centre.
    qiro::test::ModalAnswerer keep([&](QWidget *modal) {
        auto *question = qobject_cast<Tbigqfrm *>(modal);
        asked = question != nullptr;
        if (question)
            question->ZButton3->click();
        else
            modal->close();
    });
    // Code 3 meets a cost centre chosen by hand, so the question must come, and after the keeping
    // answer the field still holds 1.
    editor.jogcim_choi->SetKeyValue(3);
    EXPECT_TRUE(asked);
    EXPECT_EQ(editor.DBLookupComboBox3->KeyValue().toInt(), 1);
}

// The booking title shows its code (its split code where titles are split), and its name beside it.
TEST_F(RentalItemsTest, TheBookingTitleShowsItsCodeAndItsName)
{
    seedContractLend(35971, 3, 5);
    TLendItemEdit e;
    e.lendId = 35971;
    e.bookId = 1;
    TFa_billing_insupd editor(e);
    editor.show();
    // The demo splits its titles: the title is shown by its split code.
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("jogcim_bontas")));
    EXPECT_EQ(editor.jogcim_choi->Text(), QStringLiteral("101"));
    EXPECT_EQ(editor.jogcim_szoveg->text(), QStringLiteral("Alkatrész értékesítés"));
    // Key 0 clears the title. The name beside it has to go with it, or it would describe a title
    // that is no longer chosen.
    editor.jogcim_choi->SetKeyValue(0);
    EXPECT_TRUE(editor.jogcim_szoveg->text().isEmpty());
}

// An item type brings its booking code's defaults: the cost centre set before is dropped
// without a question and the code's own (none here) stands.
TEST_F(RentalItemsTest, AnItemTypeDropsTheCostCentreForItsBookingCodesOwn)
{
    seedContractLend(35970, 3, 5);
    TLendItemEdit e;
    e.lendId = 35970;
    TFa_billing_insupd editor(e);
    editor.show();
    editor.DBLookupComboBox3->SetKeyValue(1);
    bool asked = false;
    // Here the answerer is expected to stay idle. Should a question come after all, it notes it
    // and closes the window, so the case fails on the check instead of hanging.
    qiro::test::ModalAnswerer question([&](QWidget *modal) {
        asked = true;
        modal->close();
    }, 500);
    // Sets an item type, while the case with the question sets a booking code. The type brings
    // code 9803, and the cost centre chosen by hand goes to 0 because that code has none, so the
    // user has to choose again before OK.
    editor.cbe_maintance_id->SetKeyValue(35201);
    EXPECT_FALSE(asked);
    EXPECT_EQ(editor.jogcim_choi->KeyValue().toInt(), 9803);
    EXPECT_EQ(editor.DBLookupComboBox3->KeyValue().toInt(), 0);
    EXPECT_EQ(editor.Edit2->text(), QStringLiteral("Belső takarítás"));
}

TEST(LendBilling, ADepositIsOffsetWholeOrSplitByItsRateAndABadAmountRestoresTheFree)
{
    TFaDeposit d;
    // Net and VAT are deliberately not what the rate gives: 12700 / 1.27 would be 10000 and 2700.
    // The one-unit difference shows whether the invoice's own amounts are used or computed again.
    d.free = 12700;
    d.gross = 12700;
    d.net = 10001;
    d.vat = 2699;
    d.taxRate = 27;
    struct Case
    {
        double typed;
        bool refused, selected;
        double assigned, net, vat;
    };
    // Half of the deposit is split by the rate: 6350 / 1.27 is 5000, leaving 1350. Zero is a valid
    // entry and takes the deposit off the invoice. An amount above the free part and a negative
    // one are refused, and both leave the deposit selected as a whole.
    const Case cases[] = {
        // The whole deposit keeps the invoice's own net and VAT, even where the rate would split it otherwise.
        {12700, false, true, 12700, 10001, 2699},
        {6350, false, true, 6350, 5000, 1350},
        {0, false, false, 0, 0, 0},
        {20000, true, true, 12700, 10001, 2699},
        {-1, true, true, 12700, 10001, 2699},
    };
    for (const Case &c : cases) {
        // The function returns true for a refusal. The same deposit runs through the rows in
        // order, so each one starts from the state that the last one left: 20000 is typed when the
        // deposit is deselected, and must still bring it back whole.
        EXPECT_EQ(SetDepositOffset(d, c.typed), c.refused) << c.typed;
        EXPECT_EQ(d.selected, c.selected) << c.typed;
        EXPECT_DOUBLE_EQ(d.assigned, c.assigned) << c.typed;
        const auto [net, vat] = DepositOffsetAmounts(d, 0);
        EXPECT_DOUBLE_EQ(net, c.net) << c.typed;
        EXPECT_DOUBLE_EQ(vat, c.vat) << c.typed;
    }
}

// Adds what billing needs to the item fixture: a lend with its VAT, deposit invoices, and helpers
// for the editor opened from the billing window. The checks follow the lend's state: 5 is open for
// billing, 6 on the customer invoice, 7 on the internal voucher, 8 waiting for the workshop and 9
// billed.
class RentalBillingTest : public RentalItemsTest
{
protected:
    // A returned lend with its own VAT and one further item.
    void seedBillableLend(int id)
    {
        seedContractLend(id, 3, 5);
        // 9720 is 27 % of the seeded 36000. With the item of 8000 and 2160, a billable lend comes
        // to 44000 net and 55880 gross, which the totals further down build on.
        serverSql(QStringLiteral("update fa_lend set disc_price_vat = 9720 where lend_id = %1").arg(id));
        seedItem(id, id, "Belső takarítás", 8000);
    }

    // A deposit invoice of the customer: 10000 net, 27 % VAT, of which `paid` came in (all of
    // it unless told).
    void seedDeposit(int id, int customer = 101, double paid = 12700)
    {
        // Only paid_value follows the parameter; the invoice stays at 12700 whatever was paid. The
        // invoice and its single line share the id, so free_deposit and the queries on the
        // original invoice can be given the seeded number.
        serverSql(QStringLiteral(
                      "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                      "perform_date, in_out, currency_id, inv_value, tax_value, curr_netto, curr_vat, "
                      "gross_value, to_pay, paytype_id, site_id, rate, paid_value) values (%1, 5, 'KBE', "
                      "%2, 'KBE-TESZT/%1', date('now', '-10 days'), date('now', '-10 days'), '2', 1, "
                      "10000, 2700, 10000, 2700, 12700, 12700, 1, 1, 1, %3)")
                      .arg(id)
                      .arg(customer)
                      .arg(paid));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                                 "curr_price, curr_netto, curr_vat, price, netto, tax_value, tax_id, tax_rate) values "
                                 "(%1, %1, 7, 1, 'Előleg', 1, 10000, 10000, 2700, 10000, 10000, 2700, 1, 27)")
                      .arg(id));
    }

    QString lendState(int id)
    {
        return serverValue(QStringLiteral("select lend_state_id from fa_lend where lend_id = %1").arg(id));
    }

    // Counts the different temporary vouchers on which a line of this lend stands; the lend is
    // kept in the column tender. It is 1 while an invoice is being built and 0 once that is
    // written or dropped.
    QString heads(int lendId)
    {
        return serverValue(
            QStringLiteral("select count(distinct temp_head_id) from move_temp_item where tender = %1").arg(lendId));
    }

    static void typeOffset(Tfa_billing *w, const QString &amount)
    {
        // Setting the cell's text makes the table report a change, just as finishing an edit does,
        // so the window's check of the amount runs before this returns. The deposit must already
        // be listed in row 0.
        w->grid_deposit->item(0, 3)->setText(amount);
    }

    // The billing of a seeded lend on a euro invoice; the euro's rate of the day.
    static double openEuroBilling(Tfa_billing &w, int lendId)
    {
        // The last argument is the currency of the invoice, 2 for euro; other cases pass 1 for the
        // home currency. The rate returned depends on the day, so callers compute their expected
        // amounts from it.
        w.LoadLendBilling(lendId, lendId, 2);
        w.show();
        return w.ne_rate->Value();
    }

    static double homeAt(double rate, double amount)
    {
        // Rounds to whole home units. Callers convert net and VAT separately and add the rounded
        // values, because the sum converted in one step can differ by a unit.
        return Tdata_mod::RoundDecimals(0, ConvertFromCurrency(amount, rate));
    }

    // The item editor opened by `button` is filled by `fill`, recomputed and confirmed.
    static void confirmItemEditor(QPushButton *button, const std::function<void(TFa_billing_insupd *)> &fill)
    {
        // The answerer has to be waiting before the click, as the editor blocks it. Recalc is
        // called because fill sets values from code and leaves no field, and leaving a field is
        // what would otherwise bring the amounts up to date.
        auto *answer = new qiro::test::ModalAnswerer([&](QWidget *modal) {
            auto *editor = qobject_cast<TFa_billing_insupd *>(modal);
            if (!editor) {
                modal->close();
                return;
            }
            fill(editor);
            editor->Recalc();
            editor->OkClick();
            // If OK was refused the editor is still open. It is cancelled here so that the click
            // can return, and the caller then fails on its own checks, with the messages collected
            // so far.
            if (editor->isVisible())
                editor->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QIRO_WAIT_TRUE(answer->answered(), 10000);
        delete answer;
    }

    // "Modify" on a row of the customer invoice.
    static void modifyCustomerLine(Tfa_billing &w, int row, const std::function<void(TFa_billing_insupd *)> &fill)
    {
        // Modify works on the current row of the customer list, so the row is set first. When the
        // assert fails it ends only this helper, and the caller finds its expected changes
        // missing.
        w.tv_cuspay->setCurrentCell(row, 1);
        ASSERT_TRUE(w.btn_modify->isEnabled());
        confirmItemEditor(w.btn_modify, fill);
    }
};

TEST_F(RentalBillingTest, TheLendWindowBillsTheLendAndItsItemLessAPartOfTheDeposit)
{
    seedBillableLend(35970);
    seedDeposit(35970);
    printFromCashDesk();
    auto w = openLend(35970);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->btn_billing->isEnabled());
    int openRows = -1, afterOne = -1, customerRows = -1;
    bool nothingToBill = false, badAmountRefused = false;
    QString offsetShown;
    auto *answer = new qiro::test::ModalAnswerer([&](QWidget *modal) {
        auto *billing = qobject_cast<Tfa_billing *>(modal);
        if (!billing) {
            modal->close();
            return;
        }
        openRows = int(billing->OpenItems().size());
        // Nothing on the invoice yet: nothing to generate.
        nothingToBill = !billing->btn_generate->isEnabled();
        // The disabled button would swallow a click, so the handler is called directly. It must
        // refuse as well, leaving the window open and no voucher written.
        billing->GenerateClick();
        nothingToBill = nothingToBill && billing->isVisible() && billing->CustomerHeadId() == 0;
        // Without a selection and "All items" off, only the current row goes on the invoice.
        billing->chk_all_items->setChecked(false);
        // NoUpdate makes the row current without selecting it. A selection would take precedence
        // and hide the rule that is meant here.
        billing->tv->setCurrentCell(1, 0, QItemSelectionModel::NoUpdate);
        QTest::mouseClick(billing->btn_custpay, Qt::LeftButton);
        afterOne = int(billing->OpenItems().size());
        billing->chk_all_items->setChecked(true);
        // With all items switched on, the remaining row follows. Because the two went over in
        // separate runs, each brought its own memo line for the lend, giving 4 rows; cases that
        // move both at once get 3.
        QTest::mouseClick(billing->btn_custpay, Qt::LeftButton);
        customerRows = int(billing->CustomerItems().size());
        ASSERT_EQ(billing->Deposits().size(), 1);
        dialogs.clear();
        // Above the free 12700 the amount is refused with a message and the deposit goes back to
        // its whole. The valid 6350 typed next shows that a refusal does not block further
        // entries.
        typeOffset(billing, QStringLiteral("20000"));
        badAmountRefused = !dialogs.messages().isEmpty() && billing->Deposits().first().assigned == 12700;
        typeOffset(billing, qiro::AmountText(6350.0, 2));
        offsetShown = billing->ce_s_adv_b->text();
        billing->dbc_paytype->SetKeyValue(2);
        QTest::mouseClick(billing->btn_generate, Qt::LeftButton);
        if (billing->isVisible())
            billing->reject();
    });
    QTest::mouseClick(w->btn_billing, Qt::LeftButton);
    QIRO_WAIT_TRUE(answer->answered(), 15000);
    delete answer;
    EXPECT_EQ(openRows, 2);
    EXPECT_TRUE(nothingToBill);
    EXPECT_EQ(afterOne, 1);
    // The item's run and the rental line's run of the same lend each got a memo line.
    EXPECT_EQ(customerRows, 4);
    EXPECT_TRUE(badAmountRefused);
    EXPECT_EQ(offsetShown, qiro::AmountText(6350.0, 2));
    // Finds the final invoice by its offset line: type 20, pointing to the deposit's invoice. The
    // query thus succeeds only when the offset really became a line that names its original.
    const QString invoice = serverValue(
        QStringLiteral("select inv_id from invoice where cus_id = 101 and prefix = 'SZ' and proforma is null and "
                       "inv_id in (select i.inv_id from inv_item i where i.temptype_id = 20 and i.original_inv_id = "
                       "35970)"));
    ASSERT_NE(invoice, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    // 36000 + 9720 for the lend, 8000 + 2160 for the item, less 5000 + 1350 of the deposit.
    EXPECT_EQ(serverValue(QStringLiteral("select gross_value from invoice where inv_id = %1").arg(invoice)),
              QStringLiteral("49530"));
    EXPECT_EQ(serverValue(QStringLiteral("select free_deposit(35970)")), QStringLiteral("6350"));
    EXPECT_EQ(lendState(35970), QStringLiteral("9"));
    EXPECT_EQ(heads(35970), QStringLiteral("0"));
    EXPECT_TRUE(w->Changed());
}

TEST_F(RentalBillingTest, TheDepositListOffersWhatWasPaidOfEachAdvance)
{
    // Three deposit invoices of the customer: paid in full, paid 5 000 of 12 700, not paid; and
    // a paid one that its credit note gave back. The billing's deposit list offers each
    // advance for what came in of it, and neither the unpaid one nor the credited one.
    seedBillableLend(35975);
    seedDeposit(35975);
    seedDeposit(35976, 101, 5000);
    seedDeposit(35974, 101, 0);
    seedDeposit(35973);
    // The credit note points back to 35973 through inv_std_id and carries the same amounts with a
    // negative sign. That deposit counts as paid, so only this link can keep it off the list.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
        "perform_date, in_out, currency_id, inv_value, tax_value, curr_netto, curr_vat, "
        "gross_value, to_pay, paytype_id, site_id, rate, inv_std_id) values (35972, 5, 'KBE', "
        "101, 'KBE-TESZT/35972', date('now', '-5 days'), date('now', '-5 days'), '2', 1, -10000, "
        "-2700, -10000, -2700, -12700, -12700, 1, 1, 1, 35973)"));
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
        "curr_price, curr_netto, curr_vat, price, netto, tax_value, tax_id, tax_rate) values "
        "(35972, 35972, 7, 1, 'Előleg', -1, 10000, -10000, -2700, 10000, -10000, -2700, 1, 27)"));
    Tfa_billing w;
    w.LoadLendBilling(35975, 35975, 1);
    w.show();
    // The deposits are read from the grid only after the rental lines have gone on the customer
    // invoice, as they are offered against that invoice.
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_GT(w.CustomerHeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    QStringList shown;
    for (int row = 0; row < w.grid_deposit->rowCount(); ++row)
        shown << w.grid_deposit->item(row, 1)->text() + u' ' + w.grid_deposit->item(row, 2)->text();
    EXPECT_EQ(shown.join(u", ").toStdString(),
              (QStringLiteral("KBE-TESZT/35975 ") + qiro::AmountText(12700.0, 2) +
               QStringLiteral(", KBE-TESZT/35976 ") + qiro::AmountText(5000.0, 2))
                  .toStdString());
    // The first deposit is the current one; an amount above its free part is refused with
    // what may be used of it, and the deposit stays offset whole.
    EXPECT_EQ(w.grid_deposit->currentRow(), 0);
    dialogs.clear();
    // The check has three visible results: the message with the largest amount allowed, the row
    // still ticked, and the cell showing 12700 again in place of the refused text.
    w.grid_deposit->item(0, 3)->setText(QStringLiteral("20000"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Hibás összeget adott meg ! Legfeljebb")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.grid_deposit->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(w.grid_deposit->item(0, 3)->text(), qiro::AmountText(12700.0, 2));
    w.DropClick();
}

// The billing window opens again in the size it was closed in.
TEST_F(RentalBillingTest, TheBillingWindowKeepsItsSize)
{
    seedBillableLend(35977);
    // Removes a size saved earlier, so that the value found after closing can only be the one
    // written here.
    serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'fa_billing'"));
    int height = 0;
    {
        // The block ends the first window's life before the second is built. The height is read
        // back after resizing because the layout may not grant the 531 asked for, and the actual
        // value is what has to be restored.
        Tfa_billing w;
        w.LoadLendBilling(35977, 35977, 1);
        w.show();
        w.resize(w.width(), 531);
        height = w.height();
        QTest::mouseClick(w.btn_close, Qt::LeftButton);
        ASSERT_FALSE(w.isVisible());
    }
    EXPECT_NE(height, 700);
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = 'fa_billing' "
                                         "and key_value = 'height'")),
              QString::number(height));
    // The size is expected from the constructor alone; the second window is neither loaded nor
    // shown.
    Tfa_billing again;
    EXPECT_EQ(again.height(), height);
}

TEST_F(RentalBillingTest, DroppingTheInvoiceReturnsTheLendToOpenAndNoBillingMoveSkipsTheReturn)
{
    seedBillableLend(35971);
    Tfa_billing w;
    w.LoadLendBilling(35971, 35971, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    EXPECT_EQ(lendState(35971), QStringLiteral("6"));
    EXPECT_EQ(heads(35971), QStringLiteral("1"));
    EXPECT_TRUE(w.OpenItems().isEmpty());
    // Dropping has to undo both halves of the transfer: the temporary voucher goes away and the
    // lend returns from state 6 to 5. Only then do its rental line and its item appear among the
    // open items again. The window reports a change although nothing was invoiced in the end.
    QTest::mouseClick(w.btn_drop, Qt::LeftButton);
    EXPECT_EQ(lendState(35971), QStringLiteral("5"));
    EXPECT_EQ(heads(35971), QStringLiteral("0"));
    EXPECT_EQ(w.OpenItems().size(), 2);
    EXPECT_TRUE(w.Changed());
    // A lend not yet returned is never put on an invoice.
    seedContractLend(35972, 3, 2);
    QVariant doc;
    // The document is sent straight to the server, because the window does not put such a lend on
    // an invoice. It asks for state 6 for a lend in state 2, skipping the return, and the state
    // must remain 2.
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("lend_id"), 35972);
    JsonPut(doc, QStringLiteral("lend_state_id"), 6);
    EXPECT_THROW(TFaDataMod::Session()->Call(QStringLiteral("RentcarInterface.fa_change_lend_state"), {doc}),
                 EZClientDBError);
    EXPECT_EQ(lendState(35972), QStringLiteral("2"));
}

TEST_F(RentalBillingTest, AKeptTemporaryInvoiceIsResumedWhenTheContractIsBilledAgain)
{
    seedBillableLend(35973);
    int head = 0;
    {
        // The first window is destroyed at the end of the block without dropping or generating, so
        // its temporary invoice stays on the server. The remark is entered before the lines are
        // transferred, so it is there when the voucher is written.
        Tfa_billing w;
        w.LoadLendBilling(35973, 35973, 1);
        w.m_cuspay->setPlainText(QStringLiteral("Decemberi bérlés"));
        QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
        head = w.CustomerHeadId();
        ASSERT_GT(head, 0);
    }
    Tfa_billing again;
    again.LoadLendBilling(35973, 35973, 1);
    // The same head id shows that the kept invoice was picked up and no second one begun. Its
    // three rows are the lend's memo line, the rental line and the item, so nothing is left to
    // offer as open.
    EXPECT_EQ(again.CustomerHeadId(), head);
    EXPECT_EQ(again.CustomerItems().size(), 3);
    EXPECT_EQ(again.m_cuspay->toPlainText(), QStringLiteral("Decemberi bérlés"));
    EXPECT_TRUE(again.OpenItems().isEmpty());
}

TEST_F(RentalBillingTest, DeletingFromTheInvoiceReopensTheLendAndKeepsAnItemUnlessAsked)
{
    seedBillableLend(35974);
    seedItem(35975, 35974, "Üzemanyag", 6200);
    Tfa_billing w;
    w.LoadLendBilling(35974, 35974, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_EQ(w.CustomerItems().size(), 4);
    ASSERT_EQ(lendState(35974), QStringLiteral("6"));
    // Finds a row by lend item and type; item 0 stands for the rental line. The type is needed
    // because the lend's memo line belongs to no item either, and looking for 0 alone could hit
    // it. The rows are searched again before each step, since every deletion shifts them.
    const auto rowOf = [&w](int lendItem, int type) {
        for (int i = 0; i < w.CustomerItems().size(); ++i)
            if (w.CustomerItems().at(i).value(QStringLiteral("lend_item_id")).toInt() == lendItem &&
                w.CustomerItems().at(i).value(QStringLiteral("temptype_id")).toInt() == type)
                return i;
        return -1;
    };
    // An item answered No leaves the voucher but stays on the lend; while the lend is on the
    // invoice its items are not offered apart from it.
    w.tv_cuspay->setCurrentCell(rowOf(35975, 7), 0);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    EXPECT_EQ(itemCount(35974), QStringLiteral("2"));
    EXPECT_EQ(w.CustomerItems().size(), 3);
    EXPECT_TRUE(w.OpenItems().isEmpty());
    // Answered Yes, the lend's item goes too.
    w.tv_cuspay->setCurrentCell(rowOf(35974, 7), 0);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    EXPECT_EQ(itemCount(35974), QStringLiteral("1"));
    // The rental line's removal opens the lend for billing again.
    w.tv_cuspay->setCurrentCell(rowOf(0, 7), 0);
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    EXPECT_EQ(lendState(35974), QStringLiteral("5"));
    EXPECT_EQ(w.OpenItems().size(), 2);
}

TEST_F(RentalBillingTest, ANewItemGoesOnTheLendAndOntoTheInvoiceBeingBuilt)
{
    seedBillableLend(35976);
    Tfa_billing w;
    w.LoadLendBilling(35976, 35976, 1);
    w.show();
    // The new item is meant to go on the invoice as well, so the button waits until a temporary
    // invoice exists.
    EXPECT_FALSE(w.btn_new->isEnabled());
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_TRUE(w.btn_new->isEnabled());
    const int before = int(w.CustomerItems().size());
    confirmItemEditor(w.btn_new, [](TFa_billing_insupd *editor) {
        editor->cbe_maintance_id->SetKeyValue(35201);
        editor->DBLookupComboBox3->SetKeyValue(2);
    });
    EXPECT_EQ(itemCount(35976), QStringLiteral("2"));
    ASSERT_EQ(int(w.CustomerItems().size()), before + 1) << dialogs.messages().join(u'|').toStdString();
    // The seeded item is left out, so the highest remaining id is the one the editor created. The
    // line on the voucher must name both the lend, in tender, and this item, in witemdivide,
    // exactly once.
    const QString newItem = serverValue(
        QStringLiteral("select max(lend_item_id) from fa_lend_item where lend_id = 35976 and lend_item_id <> 35976"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where tender = 35976 and witemdivide = %1 "
                                         "and temp_head_id = %2")
                              .arg(newItem)
                              .arg(w.CustomerHeadId())),
              QStringLiteral("1"));
}

// The pro-forma printed from the rental invoice being built is an invoice row without a
// number: the desk is told that it is kept and where, and the invoice stays to be written.
TEST_F(RentalBillingTest, AProformaIsToldAsKeptAmongTheInvoices)
{
    seedBillableLend(35996);
    QList<int> printed;
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int id, bool) {
        printed << id;
        return true;
    });
    Tfa_billing w;
    w.LoadLendBilling(35996, 35996, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_TRUE(w.btn_proforma->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    const int head = w.CustomerHeadId();
    dialogs.clear();
    QTest::mouseClick(w.btn_proforma, Qt::LeftButton);
    const QString told = dialogs.messages().join(u'|');
    EXPECT_EQ(printed.size(), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("díjbekérő"), Qt::CaseInsensitive)) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Számlák"))) << told.toStdString();
    // The head id must be unchanged: a pro-forma does not use up the temporary voucher, and the
    // final invoice can still be generated from it.
    EXPECT_EQ(w.CustomerHeadId(), head);
    EXPECT_GT(head, 0);
}

// A check of the customer invoice that fails shows the customer page, where the field it
// names is.
TEST_F(RentalBillingTest, ACustomerInvoiceCheckShowsTheCustomerPage)
{
    seedBillableLend(35998);
    // A second lend of the contract, for the internal voucher.
    const QString cols = QStringLiteral(
        "contract_id, fa_asset_id, lend_state_id, asset_group_id, real_asset_group_id, price_list_id, "
        "price_value_id, price_unit_id, start_date, end_date, expected_date, contract_days, price, counted_price, "
        "contract_price, disc_price, disc_price_vat, tax_id, tax_rate, currency_id, export_type, km_out, km_in, driver_id");
    // Copies the first lend under a new id on the same contract. The column list is used twice, as
    // target and as source, so the two sides cannot get out of step. The further item stays with
    // the first lend alone.
    serverSql(QStringLiteral("insert into fa_lend (lend_id, %1) select 35999, %1 from fa_lend where lend_id = 35998")
                  .arg(cols));
    Tfa_billing w;
    w.LoadLendBilling(35998, 35998, 1);
    w.show();
    // One lend goes to the customer, the other to the internal voucher.
    ASSERT_GT(w.tv->rowCount(), 2);
    w.tv->selectRow(0);
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_GT(w.CustomerHeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    w.tv->selectAll();
    QTest::mouseClick(w.btn_selfpay, Qt::LeftButton);
    ASSERT_GT(w.InternalHeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    w.dbc_paytype->SetKeyValue(0);
    // The internal page is brought to the front on purpose. With no pay type the customer invoice
    // fails its check, and the switch of the page can then come only from that failure.
    w.PageControlMain->setCurrentWidget(w.PageInternal);
    ASSERT_TRUE(w.btn_generate->isEnabled());
    dialogs.clear();
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    EXPECT_EQ(w.PageControlMain->currentWidget(), w.PageCustomer) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.isVisible());
    w.DropClick();
}

// The invoice goes by e-mail to the address its customer has: when the user says the address
// is not right, the customer chooser opens for another partner and nothing is invoiced.
TEST_F(RentalBillingTest, ARefusedNotificationAddressOpensTheCustomerChooser)
{
    seedBillableLend(35997);
    QList<int> printed;
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int id, bool) {
        printed << id;
        return true;
    });
    Tfa_billing w;
    w.LoadLendBilling(35997, 35997, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    const int head = w.CustomerHeadId();
    ASSERT_GT(head, 0) << dialogs.messages().join(u'|').toStdString();
    // The address is attached to the temporary voucher, so the voucher has to exist first.
    // Printing then asks whether this is the right address, and the queued No sends the user to
    // the customer chooser.
    serverSql(QStringLiteral("insert into invoice_notification values (%1, 'berlo@pelda.example')").arg(head));
    // The number of pro-formas is taken before the click and compared after it, so the case does
    // not depend on how many were there already.
    const QString proformas = serverValue(QStringLiteral("select count(*) from invoice where proforma is not null"));
    dialogs.clear();
    dialogs.answerNext(mrNo);
    QStringList opened;
    // Notes each modal window by class name and closes it without a choice. Exactly one may
    // appear, nothing may be printed, and the voucher has to stay as it was.
    qiro::test::ModalAnswerer chooser([&](QWidget *modal) {
        opened << QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    QTest::mouseClick(w.btn_proforma, Qt::LeftButton);
    QIRO_WAIT_TRUE(chooser.answered(), 5000);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("berlo@pelda.example")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(w.CustomerHeadId(), head);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where proforma is not null")), proformas);
}

TEST_F(RentalBillingTest, TheOwnShareGoesOnAnInternalVoucherOfTheReceivingCostCentreAndIsBilledThere)
{
    seedBillableLend(35980);
    Tfa_billing w;
    w.LoadLendBilling(35980, 35980, 1);
    w.show();
    EXPECT_EQ(w.l_int_prefix->text(), QStringLiteral("BK"));
    QTest::mouseClick(w.btn_selfpay, Qt::LeftButton);
    EXPECT_EQ(w.PageControlMain->currentWidget(), w.PageInternal);
    EXPECT_EQ(lendState(35980), QStringLiteral("7"));
    EXPECT_GT(w.InternalHeadId(), 0);
    EXPECT_EQ(w.CustomerHeadId(), 0);
    EXPECT_TRUE(w.OpenItems().isEmpty());
    // The lend's memo line, its rental line and its item.
    EXPECT_EQ(w.InternalItems().size(), 3);
    // 36000 for the rental and 8000 for the item: an internal voucher is added up net. The page
    // has no pro-forma either, while generating is allowed.
    EXPECT_EQ(w.ce_s_int->text(), qiro::AmountText(44000.0, 2));
    EXPECT_TRUE(w.btn_generate->isEnabled());
    EXPECT_FALSE(w.btn_proforma->isEnabled());
    // Without a receiving cost centre nothing is written.
    w.dbc_self_costcover->SetKeyValue(0);
    w.chk_int_print->setChecked(false);
    dialogs.clear();
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Költséghely kötelező!")});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_lend_int where lend_id = 35980")), QStringLiteral("0"));
    EXPECT_EQ(lendState(35980), QStringLiteral("7"));
    // With one it is written, linked to the lend and its item, and the lend is billed.
    w.dbc_self_costcover->SetKeyValue(2);
    dialogs.clear();
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    ASSERT_GT(w.LastInternalVoucherId(), 0) << dialogs.messages().join(u'|').toStdString();
    const int voucher = w.LastInternalVoucherId();
    EXPECT_EQ(serverValue(QStringLiteral("select voucher_prefix || '/' || other_costcover_id from internal_voucher_head "
                                         "where voucher_id = %1")
                              .arg(voucher)),
              QStringLiteral("BK/2"));
    EXPECT_EQ(serverValue(QStringLiteral("select sum(value) from internal_voucher_item where voucher_id = %1").arg(voucher)),
              QStringLiteral("44000"));
    // One link per billed line is expected: the rental line has no lend item and is shown as 0,
    // the item by its id. The inner query sorts before the values are joined, so that the text has
    // a fixed order.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(coalesce(f.lend_item_id, 0), ',') from (select * from "
                                         "fa_lend_int order by lend_item_id) f join internal_voucher_item i on i.item_id "
                                         "= f.intvoucher_item_id where i.voucher_id = %1 and f.lend_id = 35980")
                              .arg(voucher)),
              QStringLiteral("0,35980"));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("A bizonylat elkészült: BK")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(lendState(35980), QStringLiteral("9"));
    EXPECT_EQ(heads(35980), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_id in (select i.inv_id from inv_item i "
                                         "join fa_lend_inv f on f.inv_item_id = i.invitem_id where f.lend_id = 35980)")),
              QStringLiteral("0"));
    // What was billed is open no more: the contract has nothing left to bill.
    Tfa_billing again;
    again.LoadLendBilling(35980, 35980, 1);
    EXPECT_TRUE(again.OpenItems().isEmpty());
    EXPECT_TRUE(again.InternalItems().isEmpty());
}

TEST_F(RentalBillingTest, ABilledItemOfACustomerInvoiceIsNoOpenItemAnyMore)
{
    seedBillableLend(35981);
    printFromCashDesk();
    Tfa_billing w;
    w.LoadLendBilling(35981, 35981, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    w.dbc_paytype->SetKeyValue(2);
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    ASSERT_GT(w.LastInvoiceId(), 0) << dialogs.messages().join(u'|').toStdString();
    // The same pair of links as for an internal voucher, but in the table for customer invoices.
    // These rows are what keeps a billed line from being offered again, which the second window
    // confirms.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(coalesce(f.lend_item_id, 0), ',') from (select * from "
                                         "fa_lend_inv order by lend_item_id) f join inv_item i on i.invitem_id = "
                                         "f.inv_item_id where i.inv_id = %1 and f.lend_id = 35981")
                              .arg(w.LastInvoiceId())),
              QStringLiteral("0,35981"));
    Tfa_billing again;
    again.LoadLendBilling(35981, 35981, 1);
    EXPECT_TRUE(again.OpenItems().isEmpty());
}

TEST_F(RentalBillingTest, AContractLendBilledWithAllOpenContractsIsCopiedToTheNextMonthWhenAsked)
{
    printFromCashDesk();
    // The two rounds differ only in the all contracts option and in the ids. Customer 105 is used
    // because with that option the other open lends of the customer are billed as well and would
    // blur the count.
    for (const bool allContracts : {false, true}) {
        const int id = allContracts ? 35986 : 35985;
        // A contract lend of a customer with no other open lend.
        seedContractLend(id, 3, 5, 105);
        serverSql(QStringLiteral("update fa_contract set borrow_type_id = 35101 where contract_id = %1").arg(id));
        Tfa_billing w;
        w.LoadLendBilling(id, id, 1);
        w.show();
        w.chk_all_contracts->setChecked(allContracts);
        QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
        w.dbc_paytype->SetKeyValue(2);
        dialogs.clear();
        // A default answer is set because the number of questions differs between the rounds. It
        // is put back before the asserts, so an early return does not leave Yes in force.
        dialogs.setDefaultAnswer(mrYes);
        QTest::mouseClick(w.btn_generate, Qt::LeftButton);
        dialogs.setDefaultAnswer(mrOk);
        ASSERT_GT(w.LastInvoiceId(), 0) << dialogs.messages().join(u'|').toStdString();
        const bool asked = dialogs.messages().join(u'|').contains(QStringLiteral("„TETEL-%1” szerződést").arg(id));
        EXPECT_EQ(asked, allContracts) << dialogs.messages().join(u'|').toStdString();
        // Counts the lends of the contract: the billed one, plus its copy for the next month when
        // the question was asked and answered with Yes. The billed lend itself ends in state 9 in
        // both rounds.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from fa_lend where contract_id = %1").arg(id)),
                  allContracts ? QStringLiteral("2") : QStringLiteral("1"));
        EXPECT_EQ(lendState(id), QStringLiteral("9"));
    }
}

TEST_F(RentalBillingTest, ModifyChangesAFurtherItemAndItsLineOnTheVoucher)
{
    seedBillableLend(35982);
    Tfa_billing w;
    w.LoadLendBilling(35982, 35982, 1);
    w.show();
    EXPECT_FALSE(w.btn_modify->isEnabled());
    // Only the cleaning goes on the invoice: the returned lend itself stays open (state 5).
    w.chk_all_items->setChecked(false);
    int open = -1;
    // A lend item id above 0 marks a further item, while the rental line has none. The row is
    // searched for because the order of the open items is not what this case is about.
    for (int i = 0; i < w.OpenItems().size(); ++i)
        if (w.OpenItems().at(i).value(QStringLiteral("lend_item_id")).toInt() > 0)
            open = i;
    ASSERT_GE(open, 0);
    w.tv->setCurrentCell(open, 0, QItemSelectionModel::NoUpdate);
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_TRUE(w.btn_modify->isEnabled());
    EXPECT_EQ(lendState(35982), QStringLiteral("5"));
    int itemRow = -1;
    for (int i = 0; i < w.CustomerItems().size(); ++i)
        if (w.CustomerItems().at(i).value(QStringLiteral("lend_item_id")).toInt() > 0)
            itemRow = i;
    ASSERT_GE(itemRow, 0);
    // The voucher line's own id is kept, so the check below reads the same row and would notice if
    // the line had been replaced by a new one.
    const int tempId = w.CustomerItems().at(itemRow).value(QStringLiteral("temp_id")).toInt();
    // The cleaning now counts twice: the lend item and its voucher line both say so.
    modifyCustomerLine(w, itemRow, [](TFa_billing_insupd *editor) { editor->ne_q->SetValue(2); });
    // Two pieces at 8000 are 16000, on the lend item and on its voucher line alike. The single
    // line counted for the item and the unchanged two rows (memo and item) show that the line was
    // changed in place and not added again.
    EXPECT_EQ(serverValue(QStringLiteral("select quantity || '/' || value from fa_lend_item where lend_item_id = 35982")),
              QStringLiteral("2/16000")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select quantity || '/' || value from move_temp_item where temp_id = %1").arg(tempId)),
              QStringLiteral("2/16000"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where witemdivide = 35982")),
              QStringLiteral("1"));
    EXPECT_EQ(w.CustomerItems().size(), 2);
}

TEST_F(RentalBillingTest, ModifyChangesTheRentalLineOnTheVoucherItselfAndNoLendItem)
{
    seedBillableLend(35983);
    Tfa_billing w;
    w.LoadLendBilling(35983, 35983, 1);
    w.show();
    // Only the rental line goes on the invoice.
    w.chk_all_items->setChecked(false);
    int open = -1;
    for (int i = 0; i < w.OpenItems().size(); ++i)
        if (w.OpenItems().at(i).value(QStringLiteral("lend_item_id")).toInt() < 1)
            open = i;
    ASSERT_GE(open, 0);
    w.tv->setCurrentCell(open, 0, QItemSelectionModel::NoUpdate);
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    // The rental line, under the lend's memo line.
    const auto rentalRow = [&w] {
        for (int i = 0; i < w.CustomerItems().size(); ++i)
            if (w.CustomerItems().at(i).value(QStringLiteral("temptype_id")).toInt() == 7)
                return i;
        return -1;
    };
    const int row = rentalRow();
    ASSERT_GE(row, 0);
    const int rows = int(w.CustomerItems().size());
    const QVariantMap line = w.CustomerItems().at(row);
    ASSERT_LT(line.value(QStringLiteral("lend_item_id")).toInt(), 1);
    const int tempId = line.value(QStringLiteral("temp_id")).toInt();
    // Order number, line number and voucher of the line are read as one text before and after. A
    // modification that deleted and wrote the line anew would show here, even if its amounts were
    // right.
    const QString kept = QStringLiteral("select coalesce(order_no, '-') || '/' || item_no || '/' || temp_head_id from "
                                        "move_temp_item where temp_id = %1")
                             .arg(tempId);
    const QString before = serverValue(kept);
    const QString items = QStringLiteral("select count(*) from fa_lend_item where lend_id = 35983");
    const QString itemsBefore = serverValue(items);
    bool typeLocked = false;
    double net = 0;
    modifyCustomerLine(w, row, [&](TFa_billing_insupd *editor) {
        // The rental line is no item of a type, so the editor locks both the item type and the
        // booking title. The lock is again a property of the control, not its enabled state.
        typeLocked = editor->cbe_maintance_id->property("SoftDisabled").toBool() &&
                     editor->jogcim_choi->property("SoftDisabled").toBool();
        editor->Edit2->setText(QStringLiteral("Bérleti díj, hosszabbítva"));
        // The seeded lend has no cost centre: the user gives the rental one.
        editor->DBLookupComboBox3->SetKeyValue(35861);
        editor->ne_q->SetValue(editor->ne_q->Value() + 1);
        editor->Recalc();
        // The net is taken from the editor after recalculating and later compared with the
        // voucher. The case thus checks that what was shown is what was stored, without fixing the
        // price itself.
        net = editor->ne_netto->Value();
    });
    EXPECT_TRUE(typeLocked);
    ASSERT_GT(net, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select description || '=' || value from move_temp_item where temp_id = %1")
                              .arg(tempId)),
              QStringLiteral("Bérleti díj, hosszabbítva=%1").arg(net))
        << dialogs.messages().join(u'|').toStdString();
    // The same line in its place on the same voucher; no lend item was made of it.
    EXPECT_EQ(serverValue(kept), before);
    EXPECT_EQ(serverValue(QStringLiteral("select costcoverid from move_temp_item where temp_id = %1").arg(tempId)),
              QStringLiteral("35861"));
    // The rental line exists on the voucher alone, so changing it must not create a lend item; the
    // number of items has to be the same as before.
    EXPECT_EQ(serverValue(items), itemsBefore);
    EXPECT_EQ(w.CustomerItems().size(), rows);
    ASSERT_GE(rentalRow(), 0);
    EXPECT_EQ(w.CustomerItems().at(rentalRow()).value(QStringLiteral("description")).toString(),
              QStringLiteral("Bérleti díj, hosszabbítva"));
}

TEST_F(RentalBillingTest, ModifyOnAEuroInvoiceChangesTheLinesInEuroAndTheirHomeAmountsAtTheRate)
{
    seedBillableLend(35987);
    Tfa_billing w;
    const double rate = openEuroBilling(w, 35987);
    ASSERT_GT(rate, 1);
    const auto home = [rate](double amount) { return QString::number(homeAt(rate, amount), 'f', 0); };
    // The rental line (the lend's three days at 12000: 36000 and 9720 VAT) and the cleaning
    // (8000 and 2160) go on the invoice.
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_GT(w.CustomerHeadId(), 0);
    const auto rowOf = [&w](bool rentalLine) {
        for (int i = 0; i < w.CustomerItems().size(); ++i) {
            const QVariantMap &r = w.CustomerItems().at(i);
            if (r.value(QStringLiteral("temptype_id")).toInt() == 7 &&
                (r.value(QStringLiteral("lend_item_id")).toInt() < 1) == rentalLine)
                return i;
        }
        return -1;
    };
    struct Case
    {
        bool rentalLine;
        int quantity; // 0: the shown amounts are confirmed unchanged
        // The first row raises the quantity from 3 to 4: 4 x 12000 is 48000, with 12960 VAT. The
        // second confirms the cleaning as it is and checks that merely opening and closing the
        // editor converts nothing twice.
        double shownNet, net, vat;
    } cases[] = {{true, 4, 36000, 48000, 12960}, {false, 0, 8000, 8000, 2160}};
    for (const Case &c : cases) {
        const int row = rowOf(c.rentalLine);
        ASSERT_GE(row, 0) << c.rentalLine;
        const int tempId = w.CustomerItems().at(row).value(QStringLiteral("temp_id")).toInt();
        double shownNet = 0;
        QString label;
        modifyCustomerLine(w, row, [&](TFa_billing_insupd *editor) {
            shownNet = editor->ne_netto->Value();
            // The caption is found through the form layout, because the label has no member of its
            // own here. It must name the currency, so that nobody takes euro amounts for forints.
            if (auto *form = editor->findChild<QFormLayout *>())
                if (auto *l = qobject_cast<QLabel *>(form->labelForField(editor->ne_netto)))
                    label = l->text();
            if (c.rentalLine)
                editor->DBLookupComboBox3->SetKeyValue(35861);
            if (c.quantity > 0)
                editor->ne_q->SetValue(c.quantity);
        });
        // The editor works in the invoice's currency and says so.
        EXPECT_DOUBLE_EQ(shownNet, c.shownNet) << c.rentalLine;
        EXPECT_TRUE(label.contains(QStringLiteral("Euró"))) << label.toStdString();
        // Currency net and VAT are compared with the entered amounts, the home values with the
        // same amounts at the rate. Net and VAT are converted and rounded one by one.
        EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '/' || curr_vat || '/' || value || '/' || tax_value "
                                             "from move_temp_item where temp_id = %1")
                                  .arg(tempId)),
                  QStringLiteral("%1/%2/%3/%4")
                      .arg(c.net)
                      .arg(c.vat)
                      .arg(home(c.net), home(c.vat)))
            << c.rentalLine << dialogs.messages().join(u'|').toStdString();
        // The grid shows the line's home amounts.
        const int shown = rowOf(c.rentalLine);
        ASSERT_GE(shown, 0);
        EXPECT_EQ(w.tv_cuspay->item(shown, 4)->text(), qiro::AmountText(home(c.net).toDouble(), 2))
            << c.rentalLine;
    }
    // The cleaning keeps its own amounts in the invoice's currency.
    EXPECT_EQ(serverValue(QStringLiteral("select value || '/' || tax_value from fa_lend_item where lend_item_id = 35987")),
              QStringLiteral("8000/2160"));
}

TEST_F(RentalBillingTest, ANewItemOnAEuroInvoiceKeepsItsCentsAndGoesOnTheLineAtTheRate)
{
    seedBillableLend(35988);
    Tfa_billing w;
    const double rate = openEuroBilling(w, 35988);
    ASSERT_GT(rate, 1);
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_TRUE(w.btn_new->isEnabled());
    double net = 0, vat = 0, vatRate = 0;
    confirmItemEditor(w.btn_new, [&](TFa_billing_insupd *editor) {
        editor->cbe_maintance_id->SetKeyValue(35201);
        editor->DBLookupComboBox3->SetKeyValue(2);
        editor->ne_q->SetValue(1);
        // Overwrites the price that the item type brought, with an amount that has cents. Had the
        // editor rounded to whole units, as for forints, the net could not be 12.5.
        editor->ne_price->SetValue(12.5);
        editor->Recalc();
        net = editor->ne_netto->Value();
        vat = editor->ne_taxvalue->Value();
        vatRate = editor->ne_taxrate->Value();
    });
    // Euro cents are no whole forints: the item's amounts keep them.
    EXPECT_DOUBLE_EQ(net, 12.5);
    ASSERT_GT(vatRate, 0);
    // The VAT is rounded to two decimals too: at a rate of 27, for example, 12.5 gives 3.375
    // before rounding. The rate is read from the editor, so the check follows whatever the item
    // type brings.
    EXPECT_DOUBLE_EQ(vat, Tdata_mod::RoundDecimals(2, 12.5 * vatRate / 100));
    const QString item = serverValue(
        QStringLiteral("select max(lend_item_id) from fa_lend_item where lend_id = 35988 and lend_item_id <> 35988"));
    EXPECT_EQ(serverValue(QStringLiteral("select value from fa_lend_item where lend_item_id = %1").arg(item)),
              QStringLiteral("12.5"))
        << dialogs.messages().join(u'|').toStdString();
    // The line keeps 12.5 in the invoice's currency and the whole home amount at the day's rate,
    // while the lend item above stores 12.5 as it was entered.
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '/' || value from move_temp_item where witemdivide = %1 "
                                         "and temp_head_id = %2")
                              .arg(item)
                              .arg(w.CustomerHeadId())),
              QStringLiteral("12.5/%1").arg(homeAt(rate, 12.5)));
}

TEST_F(RentalBillingTest, AEuroDepositIsOffsetInEuroAndTakenOffAtHomeAtTheRateItWasInvoicedAt)
{
    seedBillableLend(35989);
    // Euro amounts whose home value stays within the cash limit: 100 + 27 and 20 + 5.40.
    serverSql(QStringLiteral("update fa_lend set disc_price = 100, disc_price_vat = 27 where lend_id = 35989"));
    serverSql(QStringLiteral("update fa_lend_item set price = 20, value = 20, tax_value = 5.4 where lend_item_id = 35989"));
    // A paid euro deposit invoice of the customer: 100 net, 27 VAT, issued at 400.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
        "perform_date, in_out, currency_id, inv_value, tax_value, curr_netto, curr_vat, "
        "gross_value, to_pay, paytype_id, site_id, rate, paid_value) values (35989, 5, 'KBE', "
        "101, 'KBE-TESZT/35989', date('now', '-10 days'), date('now', '-10 days'), '2', 2, "
        "40000, 10800, 100, 27, 127, 50800, 1, 1, 400, 127)"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "curr_price, curr_netto, curr_vat, price, netto, tax_value, tax_id, tax_rate) values "
                             "(35989, 35989, 7, 1, 'Előleg', 1, 100, 100, 27, 40000, 40000, 10800, 1, 27)"));
    printFromCashDesk();
    Tfa_billing w;
    const double rate = openEuroBilling(w, 35989);
    ASSERT_GT(rate, 1);
    const auto home = [rate](double amount) { return homeAt(rate, amount); };
    // What the deposit takes off counts at home at the rate it was invoiced at, 400, as its
    // VAT was charged: the invoice's own lines at the invoice's rate.
    const auto deposit = [](double amount) { return homeAt(400, amount); };
    const auto money = [](double amount) { return qiro::AmountText(amount, 2); };
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_EQ(w.Deposits().size(), 1);
    // The lines are shown at their home values.
    const double allNet = home(100) + home(20), allGross = allNet + home(27) + home(5.4);
    EXPECT_EQ(w.ce_s_all_n->text(), money(allNet));
    // A part of the deposit is split by its rate to the euro's cents: 50.39 + 13.61.
    typeOffset(&w, money(64));
    EXPECT_DOUBLE_EQ(w.Deposits().first().assigned, 64);
    EXPECT_EQ(w.ce_s_adv_n->text(), money(deposit(50.39)));
    EXPECT_EQ(w.ce_s_adv_b->text(), money(deposit(50.39) + deposit(13.61)));
    EXPECT_EQ(w.ce_s_topay_b->text(), money(allGross - deposit(50.39) - deposit(13.61)));
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    const QString invoice = serverValue(
        QStringLiteral("select inv_id from invoice where cus_id = 101 and proforma is null and inv_id in (select "
                       "i.inv_id from inv_item i where i.temptype_id = 20 and i.original_inv_id = 35989)"));
    ASSERT_NE(invoice, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    // The invoice's euro total less the offset, and its home total less the offset's home value.
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '/' || gross_value || '/' || inv_value || '/' || "
                                         "tax_value from invoice where inv_id = %1")
                              .arg(invoice)),
              QStringLiteral("%1/%2/%3/%4")
                  .arg(120 - 50.39)
                  .arg(152.4 - 64)
                  .arg(allNet - deposit(50.39))
                  .arg(home(27) + home(5.4) - deposit(13.61)));
    EXPECT_EQ(serverValue(QStringLiteral("select free_deposit(35989)")), QStringLiteral("63"));
}

// What is free of a deposit is counted in one kind of amount, the deposit's own currency,
// as its offsets are, whatever the invoice's gross was written in.
TEST_F(RentalBillingTest, AFreeDepositIsCountedInTheDepositsOwnCurrency)
{
    // The gross is written in the home currency, 50800, beside 100 + 27 in euro. The free amount
    // must be 127: subtracting euro offsets from 50800 would make the deposit look almost unused.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, currency_id, rate, inv_value, "
        "tax_value, curr_netto, curr_vat, gross_value) values (35979, 5, 'KBE', 101, 2, 400, 40000, "
        "10800, 100, 27, 50800)"));
    EXPECT_EQ(serverValue(QStringLiteral("select free_deposit(35979)")), QStringLiteral("127"));
    serverSql(
        QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, currency_id, rate) values "
                       "(35978, 1, 'KSZ', 101, 2, 400)"));
    // An offset line of type 20 refers to the deposit and carries negative amounts. Adding -50 and
    // -13.5 to 127 leaves 63.5.
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, curr_netto, "
        "curr_vat, original_inv_id) values (35978, 35978, 20, 1, 'Előleg beszámítás', -50, -13.5, "
        "35979)"));
    EXPECT_EQ(serverValue(QStringLiteral("select free_deposit(35979)")), QStringLiteral("63.5"));
    // A deposit written without currency amounts counts by its gross.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, cus_id, gross_value) values (35977, 5, "
        "'KBE', 101, 25400)"));
    EXPECT_EQ(serverValue(QStringLiteral("select free_deposit(35977)")), QStringLiteral("25400"));
}

TEST_F(RentalBillingTest, TheCustomerEditLeftWithoutAChoiceKeepsTheInvoicesCustomer)
{
    seedBillableLend(35984);
    Tfa_billing w;
    w.LoadLendBilling(35984, 35984, 1);
    w.show();
    EXPECT_EQ(w.cbe_customer->CustomValue().toInt(), 101);
    const QString former = w.cbe_customer->text();
    // A name no partner has: the register comes and is closed; the contract's customer stays.
    w.cbe_customer->setText(QStringLiteral("Nincs ilyen partner Zrt"));
    // Answers the customer register by leaving it without a choice. It has to be in place before
    // the button is clicked, as the search for an unknown name opens the register from inside that
    // click.
    choosertest::OnModal<TfrmCustomer> none([](TfrmCustomer *f) { f->reject(); });
    w.cbe_customer->ClickButton();
    EXPECT_TRUE(none.answered());
    EXPECT_EQ(w.cbe_customer->CustomValue().toInt(), 101);
    EXPECT_EQ(w.cbe_customer->text(), former);
    // Typing drops the key and the address; the invoice still goes to the customer shown
    // after the register was left without a choice.
    w.cbe_customer->setFocus();
    // A single typed letter is enough to make the shown name differ from the chosen customer, so
    // the key falls to 0 and the address is emptied. Without that, an invoice could go to a
    // customer other than the one on the screen.
    QTest::keyClicks(w.cbe_customer, QStringLiteral("x"));
    EXPECT_EQ(w.cbe_customer->CustomValue().toInt(), 0);
    EXPECT_TRUE(w.m_inv_adress->toPlainText().isEmpty());
    choosertest::OnModal<TfrmCustomer> again([](TfrmCustomer *f) { f->reject(); });
    w.cbe_customer->ClickButton();
    EXPECT_TRUE(again.answered());
    EXPECT_EQ(w.cbe_customer->CustomValue().toInt(), 101);
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    // Reads the customer from the temporary voucher itself. A single 101 shows that the key
    // restored in the field is also the one that was written.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(distinct h.customer) from move_temp_head h join "
                                         "move_temp_item t on t.temp_head_id = h.temp_id where t.tender = 35984")),
              QStringLiteral("101"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(RentalBillingTest, ALendHandedToTheWorkshopWaitsThereUntilItIsTakenBackOrARepairOrderHasIt)
{
    seedBillableLend(35983);
    Tfa_billing w;
    w.LoadLendBilling(35983, 35983, 1);
    w.show();
    w.tv->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    // Only the rental row is current, yet the further item goes along with it: the whole lend
    // moves to state 8 and both rows appear on the workshop page.
    QTest::mouseClick(w.btn_serpay, Qt::LeftButton);
    EXPECT_EQ(lendState(35983), QStringLiteral("8"));
    EXPECT_EQ(w.PageControlMain->currentWidget(), w.PageService);
    // The rental line and the item wait for the workshop; nothing is open any more.
    EXPECT_EQ(w.ServiceItems().size(), 2);
    EXPECT_TRUE(w.OpenItems().isEmpty());
    EXPECT_EQ(w.ce_s_sert_n->text(), qiro::AmountText(44000.0, 2));
    EXPECT_TRUE(w.btn_delete->isEnabled());
    EXPECT_FALSE(w.btn_generate->isEnabled());
    // Once a repair order carries the lend it cannot be taken back here.
    serverSql(QStringLiteral("update fa_lend set witem_id = 1 where lend_id = 35983"));
    int rental = -1;
    for (int i = 0; i < w.ServiceItems().size(); ++i)
        if (w.ServiceItems().at(i).value(QStringLiteral("lend_item_id")).toInt() < 1)
            rental = i;
    ASSERT_GE(rental, 0);
    w.tv_serpay->setCurrentCell(rental, 0);
    dialogs.clear();
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Néhány kölcsönzés már munkalapon van!")});
    EXPECT_EQ(lendState(35983), QStringLiteral("8"));
    // Without one, the rental line goes back to open billing.
    serverSql(QStringLiteral("update fa_lend set witem_id = null where lend_id = 35983"));
    // The same row is still current after the refusal, so the click is simply repeated. With the
    // reference gone it succeeds, and the rental line brings the item back with it.
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    EXPECT_EQ(lendState(35983), QStringLiteral("5"));
    EXPECT_TRUE(w.ServiceItems().isEmpty());
    EXPECT_EQ(w.OpenItems().size(), 2);
}

TEST_F(RentalBillingTest, AFilterOnTheOpenItemsChoosesWhatIsBilled)
{
    seedBillableLend(35989);
    Tfa_billing w;
    w.LoadLendBilling(35989, 35989, 1);
    w.show();
    ASSERT_EQ(w.OpenItems().size(), 2);
    // Reads the rows that the filter leaves visible. The rows stay in the table and are only
    // hidden, so rowCount would give the same number with and without a filter.
    const auto shown = [&w] {
        QStringList rows;
        for (int i = 0; i < w.tv->rowCount(); ++i)
            if (!w.tv->isRowHidden(i))
                rows << w.tv->item(i, 0)->text();
        return rows;
    };
    // Filtering by the name keeps the item only, selects what it shows and drops "All items".
    w.cb_filter_column->setCurrentIndex(0);
    // The capital letters find the name in mixed case, so the search does not distinguish them.
    // The text is typed key by key, and the filter must take effect without a confirmation.
    QTest::keyClicks(w.e_filter, QStringLiteral("TAKAR"));
    EXPECT_EQ(shown(), QStringList{QStringLiteral("Belső takarítás")});
    EXPECT_EQ(w.tv->selectionModel()->selectedRows().size(), 1);
    // With all items still ticked the transfer would take the hidden rows as well. Switching it
    // off leaves the selection to decide, so the next click moves the cleaning alone and the
    // rental line stays open.
    EXPECT_FALSE(w.chk_all_items->isChecked());
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_EQ(w.OpenItems().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_NE(w.OpenItems().first().value(QStringLiteral("description")).toString(), QStringLiteral("Belső takarítás"));
    // The filter holds after the reload; dropping the vouchers clears it.
    EXPECT_TRUE(shown().isEmpty());
    QTest::mouseClick(w.btn_drop, Qt::LeftButton);
    EXPECT_TRUE(w.e_filter->text().isEmpty());
    EXPECT_EQ(shown().size(), 2);
}

TEST_F(RentalBillingTest, TheInvoiceGoesInTheSaleDirectionChosenOnItsPage)
{
    seedBillableLend(35988);
    serverSql(QStringLiteral("update fa_lend set export_type = 2 where lend_id = 35988"));
    Tfa_billing w;
    w.LoadLendBilling(35988, 35988, 1);
    w.show();
    // The lend's own direction is offered; the user may choose another for the invoice.
    EXPECT_EQ(w.dbc_export_type->KeyValue().toInt(), 2);
    // The other direction is chosen before the transfer, because that click writes the temporary
    // voucher and the voucher takes the direction shown at the time. The lend's own 2 must not win
    // over it.
    w.dbc_export_type->SetKeyValue(3);
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_GT(w.CustomerHeadId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select pexport from move_temp_head where temp_id = %1").arg(w.CustomerHeadId())),
              QStringLiteral("3"));
}

TEST_F(RentalBillingTest, ANewItemOnTheWorkshopPageGoesOnTheLendWaitingThere)
{
    seedBillableLend(35987);
    Tfa_billing w;
    w.LoadLendBilling(35987, 35987, 1);
    w.show();
    w.tv->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    QTest::mouseClick(w.btn_serpay, Qt::LeftButton);
    ASSERT_EQ(w.PageControlMain->currentWidget(), w.PageService);
    ASSERT_EQ(w.ServiceItems().size(), 2);
    ASSERT_TRUE(w.btn_new->isEnabled());
    // The current row decides which lend the new item belongs to. The lend stays in state 8, and
    // the item shows up as the third row waiting for the workshop.
    w.tv_serpay->setCurrentCell(0, 0);
    confirmItemEditor(w.btn_new, [](TFa_billing_insupd *editor) {
        editor->cbe_maintance_id->SetKeyValue(35201);
        editor->DBLookupComboBox3->SetKeyValue(2);
    });
    // The item belongs to the lend of the workshop's row and waits there with it.
    EXPECT_EQ(itemCount(35987), QStringLiteral("2")) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.ServiceItems().size(), 3);
    EXPECT_EQ(lendState(35987), QStringLiteral("8"));
}

} // namespace


namespace {

using namespace qiro::fleet;

// Gives the middle of a row in the coordinates of the table's viewport. The x of 20 keeps the
// point inside the first column, away from the edge.
QPoint BillingRowPoint(QTableWidget *t, int row)
{
    return QPoint(20, t->rowViewportPosition(row) + t->rowHeight(row) / 2);
}

// Sends the events to the viewport, where a table receives its mouse input. The move is made in
// two steps: a small one that starts the drag away from the pressed point, then one to the target,
// so that the table sees a movement and not just a release elsewhere.
void BillingDrag(QTableWidget *t, const QPoint &from, const QPoint &to)
{
    QWidget *view = t->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + QPoint(0, 6));
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

TEST_F(RentalBillingTest, TheInvoiceLinesAreNumberedInOrderAndADraggedLineTakesTheRowsPlace)
{
    seedBillableLend(35990);
    Tfa_billing w;
    w.LoadLendBilling(35990, 35990, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_EQ(w.CustomerItems().size(), 3);
    const int head = w.CustomerHeadId();
    // The temporary items of the head in their line order, and their numbers.
    const auto order = [&] {
        return serverValue(QStringLiteral("select group_concat(temp_id, ',') from (select temp_id from move_temp_item "
                                          "where temp_head_id = %1 and deleted is null order by item_no, temp_id)")
                               .arg(head));
    };
    const auto numbers = [&] {
        return serverValue(QStringLiteral("select group_concat(item_no, ',') from (select item_no from move_temp_item "
                                          "where temp_head_id = %1 and deleted is null order by item_no)")
                               .arg(head));
    };
    EXPECT_EQ(numbers(), QStringLiteral("1,2,3"));
    QStringList ids = order().split(u',');
    ASSERT_EQ(ids.size(), 3);
    // A drop on the header moves nothing.
    BillingDrag(w.tv_cuspay, BillingRowPoint(w.tv_cuspay, 2), QPoint(20, -4));
    EXPECT_EQ(order(), ids.join(u','));
    // The last line dropped on the first takes its number; the others move down.
    BillingDrag(w.tv_cuspay, BillingRowPoint(w.tv_cuspay, 2), BillingRowPoint(w.tv_cuspay, 0));
    // Lines a, b, c become c, a, b, while the numbers stay 1, 2, 3 without a gap. The dragged line
    // is still the current one, so a command given next applies to the line the user has just
    // moved.
    EXPECT_EQ(order(), QStringList({ids[2], ids[0], ids[1]}).join(u','));
    EXPECT_EQ(numbers(), QStringLiteral("1,2,3"));
    EXPECT_EQ(w.CustomerItems().first().value(QStringLiteral("temp_id")).toString(), ids[2]);
    EXPECT_EQ(QString::number(w.CurrentCustomerTempId()), ids[2]);
    // A memo line added later comes after the lines.
    choosertest::OnModal<Tsell_memo_frm> memo([](Tsell_memo_frm *m) {
        m->Edit1->setPlainText(QStringLiteral("Megjegyzés a számlán"));
        QTest::mouseClick(m->bOk, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_memo, Qt::LeftButton);
    EXPECT_EQ(numbers(), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(w.CustomerItems().last().value(QStringLiteral("memo")).toString().trimmed(),
              QStringLiteral("Megjegyzés a számlán"));
}

} // namespace

namespace {

using namespace qiro::fleet;

TEST_F(RentalBillingTest, AForeignCurrencyTakesTheRateOfThePerformanceDateAndWithoutOneTheChangeIsTakenBack)
{
    seedBillableLend(35991);
    Tfa_billing w;
    w.LoadLendBilling(35991, 35991, 1);
    w.show();
    EXPECT_EQ(w.dbc_currency->KeyValue().toInt(), 1);
    EXPECT_DOUBLE_EQ(w.ne_rate->Value(), 1);
    // With the bank and the currency the window still fits the screen.
    EXPECT_LE(w.minimumSizeHint().height(), 730);
    EXPECT_LE(w.minimumSizeHint().width(), 1366);
    // Turns a calendar day into the value that the date fields take.
    const auto day = [](int y, int m, int d) { return qiro::ToDateTime(QDate(y, m, d)); };
    // The euro's first rate is of 2024-02-29, the koruna's of 2024-02-15.
    w.de_perform->SetDate(day(2024, 2, 20));
    EXPECT_EQ(FaBillDate(w.de_vat), QDate(2024, 2, 20));
    dialogs.clear();
    // No euro rate is found for that day. The combo goes back to 1 and the rate stays 1, with a
    // message that names the currency, so no invoice can be built in a currency without a rate.
    w.dbc_currency->SetKeyValue(2);
    EXPECT_EQ(w.dbc_currency->KeyValue().toInt(), 1);
    EXPECT_DOUBLE_EQ(w.ne_rate->Value(), 1);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Euró"))) << dialogs.messages().join(u'|').toStdString();
    w.dbc_currency->SetKeyValue(4);
    // The newest rate on or before the day counts, up to its last second, and among equal times
    // the one with the highest id. The expected value is read from the server so that the case
    // does not fix a rate.
    const double koruna = serverValue(QStringLiteral("select rate from rate where currency_id = 4 and curr_date <= "
                                                     "'2024-02-20 23:59:59' order by curr_date desc, rate_id desc"))
                              .toDouble();
    ASSERT_GT(koruna, 0);
    EXPECT_DOUBLE_EQ(w.ne_rate->Value(), koruna);
    // A performance date without the koruna's rate returns, with the VAT date.
    w.de_perform->SetDate(day(2024, 2, 10));
    EXPECT_EQ(FaBillDate(w.de_perform), QDate(2024, 2, 20));
    EXPECT_EQ(FaBillDate(w.de_vat), QDate(2024, 2, 20));
    EXPECT_EQ(w.dbc_currency->KeyValue().toInt(), 4);
    // The lines keep the lend's amounts and their home value at the rate; the head names both.
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    ASSERT_GT(w.CustomerHeadId(), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select value || '/' || curr_netto from move_temp_item where tender = 35991 and "
                                         "temptype_id = 7 and witemdivide is null")),
              QStringLiteral("%1/36000").arg(QString::number(Tdata_mod::RoundDecimals(0, ConvertFromCurrency(36000, koruna)), 'f', 0)));
    EXPECT_EQ(serverValue(QStringLiteral("select currency_id || '/' || rate from move_temp_head where temp_id = %1")
                              .arg(w.CustomerHeadId())),
              QStringLiteral("4/%1").arg(koruna));
}

TEST_F(RentalBillingTest, ACashOrCardInvoiceGoesToTheAutomaticCashDeskWhenATerminalIsSetUp)
{
    printFromCashDesk();
    // Writes the parameter and reads it again through dm, so the client works with the new value.
    // It changes an existing row only.
    const auto setParam = [this](const char *code, int value) {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = '%2'").arg(value).arg(QLatin1String(code)));
        dm->GetSysParamInt(QString::fromLatin1(code), 0, 0, true);
    };
    setParam("automatically_cashier", 1);
    setParam("payment_card_bplus_port", 4000);
    QList<TInvoiceCashPayRequest> offered;
    auto &slot = TInvoicingServices::PrintInvoiceAndPayCashSlot();
    // A copy of the current handler, kept so that it can be put back. The slot is shared by the
    // whole program, and the replacement refers to a local list, so it must not outlive this case.
    const auto previous = slot;
    slot = [&offered](const TInvoiceCashPayRequest &r) {
        offered << r;
        return true;
    };
    const auto restore = qScopeGuard([&] {
        slot = previous;
        setParam("automatically_cashier", 0);
        setParam("payment_card_bplus_port", 0);
    });
    struct Case
    {
        int lend, paytype;
        bool offered;
    };
    // A transfer due at once, within any customer's deadline.
    serverSql(QStringLiteral("insert into paytype (paytype_id, ptype_type, description, def_deadline) values (35992, 2, "
                             "'Átutalás azonnal', 0)"));
    // Paying by transfer must not reach the cash desk, while pay type 3, the card, must. The list
    // is emptied for each round, and the trace adds the pay type to a failure message.
    for (const Case &c : {Case{35992, 35992, false}, Case{35993, 3, true}}) {
        SCOPED_TRACE(c.paytype);
        offered.clear();
        seedBillableLend(c.lend);
        Tfa_billing w;
        w.LoadLendBilling(c.lend, c.lend, 1);
        w.show();
        QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
        w.dbc_paytype->SetKeyValue(c.paytype);
        QTest::mouseClick(w.btn_generate, Qt::LeftButton);
        ASSERT_GT(w.LastInvoiceId(), 0) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(offered.size(), c.offered ? 1 : 0);
        if (c.offered) {
            // The request has to name the invoice just written and cash desk 1, so that the
            // payment is booked on the right document.
            EXPECT_EQ(offered.first().invoiceId, w.LastInvoiceId());
            EXPECT_EQ(offered.first().cashDeskId, 1);
        }
    }
}

} // namespace

namespace {

using namespace qiro::fleet;

TEST_F(RentalBillingTest, APerformanceDateOnTheClosingDateIsRefusedAndTheTemporaryInvoiceStays)
{
    seedBillableLend(35994);
    Tfa_billing w;
    w.LoadLendBilling(35994, 35994, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    const int head = w.CustomerHeadId();
    ASSERT_GT(head, 0);
    const QDate closed = dm->CloseDateOutInv().date();
    ASSERT_TRUE(closed.isValid());
    // Uses the closing date itself, which already counts as closed. The refusal must leave
    // everything as it was: the same voucher, the lend in state 6 and no invoice, so that the user
    // can correct the date and try again.
    w.de_perform->SetDate(qiro::ToDateTime(closed));
    w.dbc_paytype->SetKeyValue(2);
    dialogs.clear();
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("zárás dátum"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.LastInvoiceId(), 0);
    EXPECT_EQ(w.CustomerHeadId(), head);
    EXPECT_EQ(lendState(35994), QStringLiteral("6"));
    EXPECT_EQ(heads(35994), QStringLiteral("1"));
}

// An impossible or an emptied payment deadline is refused by name, and the invoices are
// not generated: the refusal names the field, never the server's "Nincs minden adat".
TEST_F(RentalBillingTest, AnImpossibleOrEmptyDeadlineStopsTheGenerationNamingTheField)
{
    seedBillableLend(35993);
    Tfa_billing w;
    w.LoadLendBilling(35993, 35993, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    const int head = w.CustomerHeadId();
    ASSERT_GT(head, 0);
    w.dbc_paytype->SetKeyValue(2);
    // The first text is 30 February 2027, a day that does not exist; the second leaves the field
    // empty. Both must be stopped by the window's own check.
    for (const char *typed : {"20270230", ""}) {
        w.de_deadline->setFocus();
        // The field is emptied and the cursor put at the start before typing, so the keys fill the
        // date from its first position and nothing of the earlier deadline remains.
        w.de_deadline->SetDate(NoDate);
        w.de_deadline->setCursorPosition(0);
        QTest::keyClicks(w.de_deadline, QString::fromLatin1(typed));
        dialogs.clear();
        QTest::mouseClick(w.btn_generate, Qt::LeftButton);
        const QString shown = dialogs.messages().join(u'|');
        EXPECT_TRUE(shown.contains(QStringLiteral("Fizetési határidő"))) << typed << ": " << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("Nincs minden adat"))) << typed << ": " << shown.toStdString();
        EXPECT_EQ(w.LastInvoiceId(), 0) << typed;
        EXPECT_EQ(w.CustomerHeadId(), head) << typed;
        EXPECT_EQ(heads(35993), QStringLiteral("1")) << typed;
    }
}

} // namespace

namespace {

using namespace qiro::fleet;

TEST_F(RentalBillingTest, ABankAccountInAnotherCurrencyIsQuestionedAndYesGoesBackToTheBank)
{
    seedBillableLend(35995);
    printFromCashDesk();
    serverSql(QStringLiteral("insert into bank (bank_id, code, name, account, site_id, deleted, deviza) values (35995, "
                             "'TEUR', 'Teszt euró számla', '11700000-35995000-00000000', 1, null, 2)"));
    const auto reloadBanks = [] {
        Tbase_datas_modul::Instance()->FetchLookupDS(QStringLiteral("get_bank"), QVariant(), QString(), QString(),
                                                     QString(), QStringLiteral("*"), true);
    };
    // Loads the inserted account into the client's bank list, without which the combo could not be
    // set to it. The guard below removes it on any way out of the case and loads the list once
    // more.
    reloadBanks();
    const auto forget = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from bank where bank_id = 35995"));
        reloadBanks();
    });
    Tfa_billing w;
    w.LoadLendBilling(35995, 35995, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    w.dbc_paytype->SetKeyValue(2);
    w.dbc_bank->SetKeyValue(35995);
    // The euro account on a forint invoice: Yes goes back to the bank, nothing is written.
    dialogs.clear();
    // Here the temporary invoice exists already when the question comes, unlike in the deposit
    // window. Going back to the bank must therefore keep it, and only the final invoice must be
    // missing.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("devizaneme eltér")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.LastInvoiceId(), 0);
    EXPECT_GT(w.CustomerHeadId(), 0);
    EXPECT_TRUE(w.dbc_bank->isEnabled());
    // No writes the invoice with that bank.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    ASSERT_GT(w.LastInvoiceId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select bank_id from invoice where inv_id = %1").arg(w.LastInvoiceId())),
              QStringLiteral("35995"));
}

} // namespace

namespace {

using namespace qiro::fleet;

TEST_F(RentalBillingTest, ADeadlineBeyondTheCustomersIsRefusedByPayTypeAndWhenTyped)
{
    seedBillableLend(35996);
    serverSql(QStringLiteral("insert into paytype (paytype_id, ptype_type, description, def_deadline) values (35996, 2, "
                             "'Átutalás 60 nap', 60)"));
    // The customer's own deadline counts first, then that of the customer's pay type, then 0. The
    // window has to arrive at the same number of days, counted from the date of issue.
    const int granted = serverValue(QStringLiteral("select coalesce(c.def_deadline, p.def_deadline, 0) from customer c "
                                                   "left join paytype p on p.paytype_id = c.def_paytype_id where "
                                                   "c.cus_id = 101"))
                            .toInt();
    // The new pay type allows 60 days. If the customer were granted as many, it would be accepted
    // and the case would check nothing.
    ASSERT_LT(granted, 60);
    Tfa_billing w;
    w.LoadLendBilling(35996, 35996, 1);
    w.show();
    const int own = w.dbc_paytype->KeyValue().toInt();
    const QDate created = FaBillDate(w.de_create);
    ASSERT_EQ(FaBillDate(w.de_deadline), created.addDays(granted));
    // The 60-day pay type is more than the customer is granted: the customer's pay type comes back.
    dialogs.clear();
    w.dbc_paytype->SetKeyValue(35996);
    EXPECT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(w.dbc_paytype->KeyValue().toInt(), own);
    EXPECT_EQ(FaBillDate(w.de_deadline), created.addDays(granted));
    // A typed deadline beyond it gives way to the customer's; one within it stays.
    w.de_deadline->SetDate(qiro::ToDateTime(created.addDays(90)));
    // The typed deadline is judged when the field is left, which is signalled by hand because the
    // date was set from code. 90 days go back to the granted number, while one day less than
    // granted is kept.
    Q_EMIT w.de_deadline->OnExit();
    EXPECT_EQ(FaBillDate(w.de_deadline), created.addDays(granted));
    w.de_deadline->SetDate(qiro::ToDateTime(created.addDays(granted - 1)));
    Q_EMIT w.de_deadline->OnExit();
    EXPECT_EQ(FaBillDate(w.de_deadline), created.addDays(granted - 1));
}

} // namespace

namespace {

using namespace qiro::fleet;

TEST_F(RentalBillingTest, ACashInvoiceAboveTheMonthlyCashLimitIsNotWrittenUnlessAccepted)
{
    seedBillableLend(35997);
    // The old limit is remembered so that the guard can write it back. Both the change and the
    // restoring are followed by a read through dm, otherwise the client would go on with the other
    // value.
    const QString limit = serverValue(QStringLiteral("select num_value from system_params where code = 'cash_limit'"));
    serverSql(QStringLiteral("update system_params set num_value = 1000 where code = 'cash_limit'"));
    dm->GetSysParamFloat(QStringLiteral("cash_limit"), 0, 0, true);
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'cash_limit'").arg(limit));
        dm->GetSysParamFloat(QStringLiteral("cash_limit"), 0, 0, true);
    });
    Tfa_billing w;
    w.LoadLendBilling(35997, 35997, 1);
    w.show();
    QTest::mouseClick(w.btn_custpay, Qt::LeftButton);
    w.dbc_paytype->SetKeyValue(1);
    ASSERT_EQ(w.dbc_paytype->KeyValue().toInt(), 1);
    dialogs.clear();
    // Refuses the warning about the cash limit: the invoice of 55880 is far above the 1000 set
    // here. No invoice is written, but the temporary one stays and the lend remains in state 6, so
    // another pay type can still be chosen.
    dialogs.setDefaultAnswer(mrCancel);
    QTest::mouseClick(w.btn_generate, Qt::LeftButton);
    dialogs.setDefaultAnswer(mrOk);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("maximális készpénz forgalmat")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.LastInvoiceId(), 0);
    EXPECT_EQ(heads(35997), QStringLiteral("1"));
    EXPECT_EQ(lendState(35997), QStringLiteral("6"));
}

} // namespace

// In the unit list Delete empties the unit and Insert takes one from the units' chooser
// (where a missing unit is added), read again into the list.
TEST_F(RentalItemsTest, TheUnitListEmptiesOnDeleteAndTakesANewUnitOnInsert)
{
    seedContractLend(35968, 3, 5);
    TLendItemEdit e;
    e.lendId = 35968;
    e.unitId = 1;
    TFa_billing_insupd editor(e);
    editor.show();
    ASSERT_TRUE(qiro::test::showAndActivate(&editor));
    ASSERT_EQ(editor.dbc_unit->KeyValue().toInt(), 1);
    editor.dbc_unit->setFocus();
    // Delete sets the key to 0, meaning no unit. The chooser opened next must be offered this 0
    // and not the former 1, which shows that the emptied field is what counts.
    QTest::keyClick(editor.dbc_unit, Qt::Key_Delete);
    EXPECT_EQ(editor.dbc_unit->KeyValue().toInt(), 0);
    auto &slot = TInvoicingServices::ArtUnitChooserSlot();
    const auto saved = slot;
    const auto restore = qScopeGuard([&] { slot = saved; });
    int offered = -1;
    // Stands in for the units' chooser and returns 3 as the user's choice. The guard above puts
    // the original back, since the slot is shared and this handler refers to a local variable.
    slot = [&offered](QWidget *, int current) {
        offered = current;
        return 3;
    };
    QTest::keyClick(editor.dbc_unit, Qt::Key_Insert);
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(editor.dbc_unit->KeyValue().toInt(), 3);
    EXPECT_EQ(editor.dbc_unit->Text(), QStringLiteral("milliliter"));
    editor.reject();
}

// A new item's editor marks what OK asks for one by one (title, cost centre, name, VAT code)
// before anything is typed, and shows its rates as percentages, not amounts of money.
TEST_F(RentalItemsTest, ANewItemsRequiredFieldsAreMarkedAndItsRatesArePercentages)
{
    seedContractLend(35967, 3, 5);
    TLendItemEdit e;
    e.lendId = 35967;
    e.taxRate = ItemD("27");
    e.discount = ItemD("5");
    TFa_billing_insupd editor(e);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    // The type of the list is written out because the controls are of different classes and have
    // only QWidget in common. Each one must be marked as required and as still empty.
    for (QWidget *w : std::initializer_list<QWidget *>{editor.jogcim_choi, editor.DBLookupComboBox3, editor.Edit2,
                                                       editor.lc_vat_code}) {
        const TZCustomRequiredField *marker = GetRequiredField(w);
        // A missing marker is reported and the loop goes on, so one run names each control that
        // lacks it. Reading from the null pointer would end the whole program.
        if (!marker) {
            ADD_FAILURE() << w->objectName().toStdString() << " has no marker";
            continue;
        }
        EXPECT_TRUE(marker->Required()) << w->objectName().toStdString();
        EXPECT_TRUE(marker->Empty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(GetRequiredField(editor.Edit1), nullptr) << "the memo is free";
    // Typing a name must clear the empty mark at once, before OK is pressed. The memo checked
    // above has no marker, as an item may be stored without it.
    qiro::test::typeText(editor.Edit2, QStringLiteral("Gyermekülés"));
    const TZCustomRequiredField *name = GetRequiredField(editor.Edit2);
    EXPECT_TRUE(name && !name->Empty());
    // (What a field paints while it is not being edited.)
    EXPECT_EQ(editor.ne_taxrate->DisplayText(), QStringLiteral("27,00"));
    EXPECT_EQ(editor.ne_disc->DisplayText(), QStringLiteral("5,00"));
    editor.reject();
}
