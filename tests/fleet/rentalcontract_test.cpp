// The rental contract window against the reference server: a stored contract shown with
// its lends, totals and the buttons its state allows; a new contract refused without a
// customer and kept open on close; a new contract from the calendar saved with the lend
// of the selection; signing with the serial, the busy asset and undoing it; cancelling;
// deleting, copying and moving lends; the lend window for a borrow type without contracts.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/clock.h"
#include "base/exception.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/faborrowtype.h"
#include "fleet/rental/facal.h"
#include "fleet/rental/facontract.h"
#include "fleet/rental/facontractsearch.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/rental/fainvoicesframe.h"
#include "fleet/rental/falend.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stornomemo.h"
#include "rpc/rpcdataset.h"
#include "widgets/onmodal.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

using namespace qiro::fleet;

// Writes a time in the form that goes into the SQL literals and that the checks read back as text.
// The seconds are written out too, so nine o'clock is always 09:00:00 and whole strings can be
// compared.
QString CtStamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Most cases seed rows straight into the server's database, open the window over them, click its
// buttons and read the outcome back by SQL as well as from the widgets. Ids 35621 and 35721 are
// seeded by two cases each, so a case relies on starting without another one's rows.
class RentalContractTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, because the login and the server SQL stand on what it sets
        // up. The fleet data module is ensured after the login; the case that logs in as another
        // user does so again after that login.
        ChooserSessionTest::SetUp();
        // Lend periods are counted from nine o'clock thirty days ahead of the clock's today. A
        // negative day is therefore not yet in the past: -10 to -5 means twenty to twenty-five
        // days from today.
        base = QDateTime(qiro::ClockToday().addDays(30), QTime(9, 0));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        // A fatal failure in SetUp keeps the test body from running, so no case works without the
        // data module.
        ASSERT_TRUE(EnsureFaDataMod());
    }

    // Writes the head only, with the number SZT-<id> and borrow type 35101. No serial, signing
    // user or signing date is set, whatever the state, so a contract seeded in state 3 has nothing
    // of a real signing but its state.
    void seedContract(int id, int state, int customer = 101)
    {
        serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id, borrow_type_id, "
                                 "contract_state_id, memo) values (%1, 'SZT-%1', %2, 35101, %3, 'Teszt szerződés')")
                      .arg(id)
                      .arg(customer)
                      .arg(state));
    }

    // A lend of the contract on the asset; the period in days from the case's base.
    void seedLend(int id, int contract, int state, int asset, int fromDay, int toDay, int net = 40000,
                  const QString &outDate = QString())
    {
        // The values are filled in by column order, so the asset comes before the state although
        // the parameters have them the other way round. The two stamps fill %5 and %6 in one call,
        // and %6 serves as the expected date too. Tax is whole-number arithmetic: 40000 * 27 / 100
        // gives 10800. Without an out date the column gets a bare null, otherwise the quoted text.
        serverSql(QStringLiteral("insert into fa_lend (lend_id, contract_id, lend_number, fa_asset_id, lend_state_id, "
                                 "asset_group_id, real_asset_group_id, start_date, end_date, expected_date, "
                                 "contract_price, contract_price_vat, disc_price, disc_price_vat, tax_rate, tax_id, "
                                 "currency_id, out_date) values (%1, %2, 'SZT-%2/%1', %3, %4, 35101, 35101, '%5', '%6', "
                                 "'%6', %7, %8, %7, %8, 27, 1, 1, %9)")
                      .arg(id)
                      .arg(contract)
                      .arg(asset)
                      .arg(state)
                      .arg(CtStamp(base.addDays(fromDay)), CtStamp(base.addDays(toDay)))
                      .arg(net)
                      .arg(net * 27 / 100)
                      .arg(outDate.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(outDate)));
    }

    // Gives back null when InitContract refuses the request, so callers assert on the pointer
    // before using it. The window is shown with show() and not run as a modal dialog, which lets
    // the case go on and drive it; the caller owns it.
    std::unique_ptr<Tfa_contract> open(const TContractRequest &request)
    {
        auto w = std::make_unique<Tfa_contract>();
        if (!w->InitContract(request))
            return nullptr;
        w->show();
        return w;
    }

    // The borrow type and kind here match what seedContract writes. A contract of another borrow
    // type needs a request of its own, as in the demo booking's case. A lend id of 0 names no
    // lend.
    std::unique_ptr<Tfa_contract> openStored(int contractId, int lendId = 0)
    {
        TContractRequest r;
        r.contractId = contractId;
        r.lendId = lendId;
        r.borrowTypeId = 35101;
        r.kind = QStringLiteral("K");
        return open(r);
    }

    QString value(const QString &sql) { return serverValue(sql); }

    // An outgoing invoice (type 10) of the lend with one line linked to it; a storno value
    // on the line marks it partly cancelled.
    void seedInvoice(int id, int lendId, int net, int stornoValue = 0)
    {
        // The amounts derive from the net: 40000 gives 10800 tax and 50800 gross and to pay. The
        // filing prefix SZ-TESZT/<id> is the number by which focusDocument finds the row later.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                                 "perform_date, in_out, currency_id, inv_value, tax_value, curr_netto, curr_vat, "
                                 "gross_value, to_pay, paytype_id, site_id, rate, inv_guid) values (%1, 10, 'SZ', 101, "
                                 "'SZ-TESZT/%1', '%2', '%2', '2', 1, %3, %4, %3, %4, %5, %5, 1, 1, 1, 'G-%1')")
                      .arg(id)
                      .arg(CtStamp(QDateTime(qiro::ClockToday().addDays(-3), QTime(0, 0))))
                      .arg(net)
                      .arg(net * 27 / 100)
                      .arg(net * 127 / 100));
        // The line takes the invoice's own id, so one call makes exactly one line and the link
        // below can name it without a lookup. A storno value of 0 means nothing of the line is
        // cancelled.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                                 "price, netto, tax_value, tax_id, tax_rate, storno_value) values (%1, %1, 7, 1, "
                                 "'Bérleti díj', 1, %2, %2, %3, 1, 27, %4)")
                      .arg(id)
                      .arg(net)
                      .arg(net * 27 / 100)
                      .arg(stornoValue));
        // The lend is tied to the invoice's line, not to its head; the page has to go through the
        // line to find the document.
        serverSql(QStringLiteral("insert into fa_lend_inv (lend_id, inv_item_id, item_no) values (%1, %2, 1)")
                      .arg(lendId)
                      .arg(id));
    }

    void seedVoucher(int id, int lendId, int type)
    {
        // The id doubles as the voucher's serial. The list is expected to build the number from
        // prefix, year and serial padded to six digits, so id 35693 is looked up as
        // BK-<year>/035693.
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, prefix_id, voucher_date, internal_voucher_type_id, in_out_flag, "
                                 "site_id, other_site_id, other_costcover_id, own_costcover_id, user_id) values (%1, "
                                 "'BK', %2, %1, 9761, '%3', %4, 2, 1, 1, 2, 1, 1)")
                      .arg(id)
                      .arg(qiro::ClockToday().year())
                      .arg(CtStamp(QDateTime(qiro::ClockToday().addDays(-2), QTime(0, 0))))
                      .arg(type));
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, description, quantity, "
                                 "price, value) values (%1, %1, 1, 'Belső bérlés', 1, 15000, 15000)")
                      .arg(id));
        // Internal vouchers hang on the lend through a link table of their own, by the voucher's
        // item id.
        serverSql(QStringLiteral("insert into fa_lend_int (lend_id, intvoucher_item_id) values (%1, %2)")
                      .arg(lendId)
                      .arg(id));
    }

    void seedReceived(int id, int lendId)
    {
        // The head's GUID R-<id> is what the lend link below refers to, so both must be built from
        // the same id. Unlike an outgoing invoice, a received one is linked as a whole and not by
        // a line.
        serverSql(QStringLiteral("insert into invoice_received (inv_id, inv_type_id, prefix, filing_prefix, cus_id, "
                                 "inv_value, create_date, inv_guid) values (%1, 1, 'BSZ', 'BE-TESZT/%1', 102, 9000, "
                                 "'%2', 'R-%1')")
                      .arg(id)
                      .arg(CtStamp(QDateTime(qiro::ClockToday().addDays(-1), QTime(0, 0)))));
        serverSql(QStringLiteral("insert into fa_lend_inv (lend_id, inv_guid) values (%1, 'R-%2')").arg(lendId).arg(id));
        // Two hours at 4500 make 9000 net, and with 2430 tax the line comes to 11430, the gross
        // the page is checked for. The unit is plain text here.
        serverSql(QStringLiteral("insert into invoice_received_item (item_id, inv_id, item_no, description, quantity, "
                                 "unit, price, netto, tax_value, discount) values (%1, %1, 1, 'Kárjavítás', 2, 'óra', "
                                 "4500, 9000, 2430, 0)")
                      .arg(id));
    }

    // The documents frame on the row of the document number.
    bool focusDocument(Tfa_invoices_frame *frame, const QString &number)
    {
        // The dataset is read after each move of the grid's current row, so it has to follow the
        // grid. On a hit the row stays current, and the callers then read the buttons and items
        // that belong to it. Without a hit the last row is left current, and an empty list gives
        // false at once.
        TZRpcClientDBQuery *d = frame->Documents();
        for (int row = 0; row < frame->tv_invoices->RowCount(); ++row) {
            frame->tv_invoices->setCurrentIndex(frame->tv_invoices->model()->index(row, 0));
            if (FaText(d, "FILING_PREFIX") == number)
                return true;
        }
        return false;
    }

    // Searches the method name together with the parameters as JSON, so a procedure named only in
    // a parameter is found too. The match is case-sensitive, and a call that mentions the name
    // twice still counts once.
    int sentCalls(const char *name)
    {
        int n = 0;
        // The calls come from takeSent, which the cases also use just before a click to drop what
        // was sent earlier. What is counted here is therefore the traffic of that click.
        for (const auto &sent : takeSent())
            n += (sent.method + QString::fromUtf8(QJsonDocument(sent.params).toJson())).contains(QLatin1String(name));
        return n;
    }

    // As a member of the fixture the scope begins before SetUp logs in and ends after TearDown, so
    // it covers the whole case.
    choosertest::LanguageFileScope language{0};
    QDateTime base;
};

// Two lends with different nets are seeded so that the totals can only be right when both are
// summed.
TEST_F(RentalContractTest, AStoredContractShowsItsHeadLendsAndTotals)
{
    seedContract(35601, 1);
    seedLend(35601, 35601, 1, 35101, 0, 3, 40000);
    seedLend(35602, 35601, 1, 35102, 5, 7, 60000);
    // The second lend is named on purpose: the first row would be current by chance in a freshly
    // opened list, the second shows that the request was followed.
    auto w = openStored(35601, 35602);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Locked());
    EXPECT_EQ(w->e_contractnumber->text(), QStringLiteral("SZT-35601"));
    EXPECT_EQ(w->l_state->text(), QStringLiteral("Ajánlat"));
    EXPECT_TRUE(w->cbe_customer->text().contains(QStringLiteral("Kovács Péter"))) << w->cbe_customer->text().toStdString();
    EXPECT_EQ(w->m_memo->toPlainText(), QStringLiteral("Teszt szerződés"));
    EXPECT_EQ(w->Lends()->RecordCount(), 2);
    // The lend the caller named stays current.
    EXPECT_EQ(w->CurrentLendId(), 35602);
    // 40000 and 60000 make 100000 net; their taxes, 10800 and 16200, bring the gross to 127000.
    EXPECT_DOUBLE_EQ(w->ce_netto->Value(), 100000);
    EXPECT_DOUBLE_EQ(w->ce_brutto->Value(), 127000);
    EXPECT_FALSE(w->btn_save->isEnabled());
    // Editing only the memos leaves Save as it is.
    qiro::test::typeText(w->m_memo, QStringLiteral(" bővítve"));
    EXPECT_FALSE(w->btn_save->isEnabled());
}

// Plays out a lock lost while the window is open: the save must be refused, the typed text must
// survive in the window and the stored row must stay as it was.
TEST_F(RentalContractTest, AStaleWindowsSaveIsRefusedAndKeepsTheEdits)
{
    seedContract(35611, 1);
    // group_concat lists every holder in one value, so a second lock on the record would show up
    // as well. With no lock row the result is empty, which is how the release is checked further
    // down.
    const QString locks = QStringLiteral("select group_concat(username) from lock_table where table_name = "
                                         "'FA_CONTRACT' and record_id = '35611'");
    auto w = openStored(35611);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Locked());
    EXPECT_EQ(value(locks), QStringLiteral("admin"));
    // Typing into the memo alone would leave Save disabled, so the contact is touched afterwards.
    // The memo is the text whose survival and non-arrival in the database are compared.
    qiro::test::typeText(w->m_memo, QStringLiteral(" (elavult)"));
    const QString typed = w->m_memo->toPlainText();
    // A contact typed and taken back again: a change that the save sends.
    qiro::test::typeText(w->cbe_contact, QStringLiteral("x"));
    QTest::keyClick(w->cbe_contact, Qt::Key_Backspace);
    ASSERT_TRUE(w->btn_save->isEnabled());
    // The window's lock ends behind its back and another user opens the contract meanwhile.
    ASSERT_TRUE(qiro::test::EndRecordLockElsewhere(server.port(), QStringLiteral("FA_CONTRACT"),
                                                   QStringLiteral("35611")));
    // Forgets earlier messages, so that what is found below comes from this save.
    dialogs.clear();
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QLatin1String("no longer locked")))
        << dialogs.messages().join(u'|').toStdString();
    // Save stays enabled because the edits are still pending; a window that took the refused save
    // for a success would disable it.
    EXPECT_TRUE(w->btn_save->isEnabled());
    EXPECT_EQ(w->m_memo->toPlainText(), typed);
    EXPECT_EQ(value(QStringLiteral("select memo from fa_contract where contract_id = 35611")),
              QStringLiteral("Teszt szerződés"));
    // Dropping the edits closes the window; it holds nothing afterwards.
    dialogs.clear();
    // The answer is queued before the click, since the question comes up while the click is still
    // being handled. No means the changes are not to be saved.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_close, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(locks), QString());

    // Opened again, the contract is held until the window closes.
    w = openStored(35611);
    ASSERT_NE(w, nullptr);
    // The assignment deletes the first window only after the second has been opened. The holder
    // read here thus also shows that the end of the old window does not take the new lock away.
    EXPECT_EQ(value(locks), QStringLiteral("admin"));
    QTest::mouseClick(w->btn_close, Qt::LeftButton);
    EXPECT_EQ(value(locks), QString());
}

// Runs one contract per row of the table through a freshly opened window and compares the enabled
// buttons with the row.
TEST_F(RentalContractTest, TheButtonsFollowTheContractState)
{
    // The first two members are the input, the rest are the expected enabled flags. The pickers
    // flag is checked on the customer field.
    struct Case
    {
        int state;
        bool alwaysNewLend;
        bool newLend, billing, pickers, storno, sign;
    };
    // State 3 stands here twice, and the two rows differ in the new lend alone: the system flag
    // opens it for a signed contract. The last row sets the flag as well, yet a cancelled contract
    // gets no new lend.
    const Case cases[] = {
        {1, false, true, false, true, true, true},   {3, false, false, true, false, false, false},
        {3, true, true, true, false, false, false},  {4, false, false, true, false, false, false},
        {5, true, false, false, false, false, false},
    };
    int id = 35610;
    for (const Case &c : cases) {
        ++id;
        // The parameter is changed in the database, behind the client's back. The call after it
        // asks for the value again, so that the window opened below goes by this row's flag and
        // not by the previous one's.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'rentcar_always_enable_new_lend'")
                      .arg(c.alwaysNewLend ? QStringLiteral("'y'") : QStringLiteral("null")));
        dm->GetSysParamFlag(QStringLiteral("rentcar_always_enable_new_lend"), 0, 0, true);
        seedContract(id, c.state);
        // The ids run from 35611 to 35615, so the day offset runs from 1 to 5. The lends all stand
        // on asset 35101 and keep to different days this way. From contract state 3 on the lend is
        // in state 3, otherwise in state 1.
        seedLend(id, id, c.state >= 3 ? 3 : 1, 35101, id - 35610, id - 35610);
        auto w = openStored(id);
        ASSERT_NE(w, nullptr);
        const std::string at = "state " + std::to_string(c.state) + (c.alwaysNewLend ? " always" : "");
        EXPECT_EQ(w->btn_new->isEnabled(), c.newLend) << at;
        EXPECT_EQ(w->btn_billing->isEnabled(), c.billing) << at;
        EXPECT_EQ(w->cbe_customer->isEnabled(), c.pickers) << at;
        EXPECT_EQ(w->btn_storno->isEnabled(), c.storno) << at;
        EXPECT_EQ(w->btn_sign->isEnabled(), c.sign) << at;
        // The lend buttons follow the list in every state.
        EXPECT_TRUE(w->btn_edit->isEnabled()) << at;
        EXPECT_TRUE(w->btn_change_contract->isEnabled()) << at;
        // Undoing the signing needs a contract none of whose lends is out yet.
        EXPECT_EQ(w->btn_unsign->isEnabled(), c.state != 5) << at;
    }
}

// The refusal is checked twice, once from Save and once from the question on closing, because both
// ways lead to the same save.
TEST_F(RentalContractTest, ANewContractWithoutCustomerIsRefusedAndStaysOpen)
{
    TContractRequest r;
    r.borrowTypeId = 35101;
    r.kind = QStringLiteral("K");
    auto w = open(r);
    ASSERT_NE(w, nullptr);
    // A new contract counts as unsaved from the start, although nothing has been typed; the stored
    // one opens with Save disabled.
    EXPECT_TRUE(w->btn_save->isEnabled());
    EXPECT_EQ(w->lcb_borrow_type->KeyValue().toInt(), 35101);
    takeSent();
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Partner kötelező!")));
    // The check for the customer comes before any insert is sent, so a refused save leaves nothing
    // on the server.
    EXPECT_EQ(sentCalls("FA_INSERT_CONTRACT"), 0);
    // Closing asks to save; the refused save keeps the window and its edits.
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_close, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->btn_save->isEnabled());
    // The whole list is compared, which fixes the order too: first the question, then the refusal
    // of the save that the Yes started.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Menti a szerződés módosításait?"),
                                               QStringLiteral("Partner kötelező!")}));
    // Answered No, the edits are dropped and the window closes.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_close, Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

// The window and its lend list keep the size and the column widths the user left them with.
TEST_F(RentalContractTest, TheWindowKeepsItsSizeAndTheLendListsColumns)
{
    seedContract(35621, 1);
    seedLend(35621, 35621, 1, 35101, 0, 2);
    int width = 0;
    // Clears what may be stored under either spelling of the form name, so the row counted after
    // closing was written by this window.
    serverSql(QStringLiteral("delete from saved_form_datas where form_name in ('fa_contract', 'FA_CONTRACT')"));
    {
        // The window lives in a block of its own, so it is closed and deleted before the second
        // one opens and reads the stored layout.
        auto w = openStored(35621);
        ASSERT_NE(w, nullptr);
        w->resize(701, 511);
        width = w->width(); // no narrower than its layout allows
        // An odd width makes it unlikely that a default matches it by chance.
        w->tv_lends->GetColumn(2)->SetWidth(243);
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
        ASSERT_FALSE(w->isVisible());
    }
    // Tells a layout that was never stored from one that was stored but not applied, which the
    // width checks below could not tell apart.
    EXPECT_NE(value(QStringLiteral("select count(*) from saved_form_datas where form_name = 'FA_CONTRACT'")),
              QStringLiteral("0"));
    auto again = openStored(35621);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), width);
    EXPECT_NE(width, 1180);
    EXPECT_EQ(again->tv_lends->GetColumn(2)->Width(), 243);
}

// What the save asks for, the customer and the borrow type, and the sales direction are
// marked as required before anything is typed; the contact is free.
TEST_F(RentalContractTest, ANewContractMarksTheFieldsItsSaveRequires)
{
    TContractRequest r;
    r.borrowTypeId = 35101;
    r.kind = QStringLiteral("K");
    auto w = open(r);
    ASSERT_NE(w, nullptr);
    // The fields are of different classes, so the list has to name QWidget * as the common type.
    for (QWidget *field : std::initializer_list<QWidget *>{w->cbe_customer, w->lcb_borrow_type, w->export_type}) {
        const TZCustomRequiredField *marker = GetRequiredField(field);
        if (!marker) {
            // A missing marker is reported and the loop goes on, so one run shows every field that
            // lacks its mark.
            ADD_FAILURE() << field->objectName().toStdString() << " has no marker";
            continue;
        }
        EXPECT_TRUE(marker->Required()) << field->objectName().toStdString();
    }
    // The customer is the field that starts empty. The borrow type comes filled in from the
    // request.
    EXPECT_TRUE(GetRequiredField(w->cbe_customer)->Empty());
    const TZCustomRequiredField *contact = GetRequiredField(w->cbe_contact);
    // Either no marker or one that is not required will do for the contact.
    EXPECT_TRUE(!contact || !contact->Required());
}

// Follows the selection of the calendar from the request into the database: period and asset are
// given before the window opens, and the first save has to write both the head and the lend.
TEST_F(RentalContractTest, ANewContractFromTheCalendarIsSavedWithTheSelectedLend)
{
    TContractRequest r;
    // Together with mode 2 the request carries the period and the asset of the selection, days 2
    // to 4 from the base on asset 35102.
    r.mode = 2;
    r.borrowTypeId = 35101;
    r.kind = QStringLiteral("K");
    r.start = base.addDays(2);
    r.end = base.addDays(4);
    r.assetId = 35102;
    auto w = open(r);
    ASSERT_NE(w, nullptr);
    // From the calendar the lend comes with the first save, not by hand.
    EXPECT_FALSE(w->btn_new->isEnabled());
    qiro::test::typeText(w->cbe_customer, QStringLiteral("Kovács Péter"));
    QTest::keyClick(w->cbe_customer, Qt::Key_Return);
    // The typed text contains the name at once, so it proves nothing by itself. The address is
    // filled in when the customer has really been found, and the save needs that customer.
    QIRO_WAIT_TRUE(w->cbe_customer->text().contains(QStringLiteral("Kovács")) &&
                       !w->m_customer_adress->toPlainText().isEmpty(),
                   10000);
    w->m_contract->setPlainText(QStringLiteral("Két napos bérlés"));
    QTest::mouseClick(w->btn_save, Qt::LeftButton);
    // Stops the case here if the save failed, as the id goes into the queries below; the messages
    // shown tell why it was refused.
    ASSERT_GT(w->ContractId(), 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w->Changed());
    EXPECT_TRUE(w->Locked());
    EXPECT_FALSE(w->btn_save->isEnabled());
    const QString id = QString::number(w->ContractId());
    // Joining the columns with || lets one query check them all. A null in any of them would make
    // the whole value null, so a column left unset fails the check too.
    EXPECT_EQ(value(QStringLiteral("select cus_id || '/' || borrow_type_id || '/' || memo_contract from fa_contract "
                                   "where contract_id = %1")
                        .arg(id)),
              QStringLiteral("101/35101/Két napos bérlés"));
    EXPECT_TRUE(w->e_contractnumber->text().startsWith(QStringLiteral("RENTSZER-")))
        << w->e_contractnumber->text().toStdString();
    // The aggregates bring back a single row however many lends there are. The count of 1 in front
    // makes each min the value of that one lend: asset 35102, two days after the base at nine,
    // state 1.
    EXPECT_EQ(value(QStringLiteral("select count(*) || '/' || min(fa_asset_id) || '/' || min(start_date) || '/' || "
                                   "min(lend_state_id) from fa_lend where contract_id = %1")
                        .arg(id)),
              QStringLiteral("1/35102/%1/1").arg(CtStamp(base.addDays(2))));
    EXPECT_EQ(w->Lends()->RecordCount(), 1);
    EXPECT_EQ(w->CurrentLendId(), FaInt(w->Lends(), "LEND_ID"));
}

// Follows one contract through signing, undoing and signing again, with the lend's state moving
// along, and then compares its serial with that of a second contract.
TEST_F(RentalContractTest, SigningGivesTheSerialOnceAndCanBeUndone)
{
    seedContract(35621, 1);
    seedLend(35621, 35621, 1, 35101, 0, 2);
    auto w = openStored(35621);
    ASSERT_NE(w, nullptr);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_sign, Qt::LeftButton);
    // The comparisons come back as 1 or 0, so 3/1/1/1 reads as state 3, a serial above zero, user
    // 1 and a date that is set. The serial's own value is left open here.
    EXPECT_EQ(value(QStringLiteral("select contract_state_id || '/' || (contract_serial > 0) || '/' || contract_usr || "
                                   "'/' || (contract_date is not null) from fa_contract where contract_id = 35621")),
              QStringLiteral("3/1/1/1"));
    EXPECT_EQ(value(QStringLiteral("select lend_state_id from fa_lend where lend_id = 35621")), QStringLiteral("3"));
    // Kept as text for three later checks: the line shown in the window, the second signing and
    // the other contract.
    const QString serial = value(QStringLiteral("select contract_serial from fa_contract where contract_id = 35621"));
    EXPECT_TRUE(w->e_contract_datas->text().startsWith(serial + QStringLiteral(" - ")))
        << w->e_contract_datas->text().toStdString();
    EXPECT_EQ(w->l_state->text(), QStringLiteral("Aláírva"));
    EXPECT_TRUE(w->Changed());
    EXPECT_FALSE(w->btn_sign->isEnabled());
    // Undone, it is a bid again; signed again, it keeps its serial.
    ASSERT_TRUE(w->btn_unsign->isEnabled());
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_unsign, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35621")),
              QStringLiteral("1"));
    // The lend goes back from 3 to 1 along with its contract; left in 3 it would still count as
    // signed.
    EXPECT_EQ(value(QStringLiteral("select lend_state_id from fa_lend where lend_id = 35621")), QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_sign, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select contract_state_id || '/' || contract_serial from fa_contract where "
                                   "contract_id = 35621")),
              QStringLiteral("3/") + serial);
    // Two contracts signed get two serials.
    seedContract(35622, 1);
    // Another asset and other days than the first lend's, so the check for a busy asset cannot
    // stop this signing.
    seedLend(35622, 35622, 1, 35102, 10, 12);
    auto other = openStored(35622);
    ASSERT_NE(other, nullptr);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(other->btn_sign, Qt::LeftButton);
    EXPECT_NE(value(QStringLiteral("select contract_serial from fa_contract where contract_id = 35622")), serial);
}

// The refusal has to come before the contract changes: neither its state may move nor a serial be
// given out.
TEST_F(RentalContractTest, ABusyAssetStopsTheSigningBeforeAnyNumber)
{
    seedContract(35631, 1);
    seedLend(35631, 35631, 1, 35101, 0, 2);
    seedLend(35632, 35631, 1, 35102, 0, 2);
    // Another contract has the Kuga reserved over the same days.
    seedContract(35633, 1, 102);
    // Days 1 to 3 overlap days 0 to 2 of the lend above on the same asset. The reservation is in
    // state 2 and belongs to another customer's contract.
    seedLend(35633, 35633, 2, 35102, 1, 3);
    // Opened on the lend whose asset is free, so that finding 35632 current afterwards shows that
    // the window went to the busy one by itself.
    auto w = openStored(35631, 35631);
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->btn_sign, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("A következő eszköz nem szabad: Ford Kuga ST-Line BRL-202")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w->CurrentLendId(), 35632);
    // Without the coalesce a missing serial would turn the whole joined value into null. With it,
    // an untouched contract reads 1/0.
    EXPECT_EQ(value(QStringLiteral("select contract_state_id || '/' || coalesce(contract_serial, 0) from fa_contract "
                                   "where contract_id = 35631")),
              QStringLiteral("1/0"));
}

// The No comes first on the same window, so it also shows that a declined question leaves the
// button usable.
TEST_F(RentalContractTest, CancellingAskedAndAnsweredYesClosesEveryAction)
{
    seedContract(35641, 1);
    seedLend(35641, 35641, 2, 35101, 0, 2);
    auto w = openStored(35641);
    ASSERT_NE(w, nullptr);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_storno, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35641")),
              QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_storno, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select contract_state_id from fa_contract where contract_id = 35641")),
              QStringLiteral("5"));
    EXPECT_EQ(w->l_state->text(), QStringLiteral("Sztornózva"));
    // The edit button is not in this list, as it follows the lends and stays enabled on a
    // cancelled contract that has one.
    for (QPushButton *b : {w->btn_new, w->btn_billing, w->btn_storno, w->btn_sign, w->btn_unsign})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

TEST_F(RentalContractTest, ALendIsDeletedOnlyWhenAnsweredYes)
{
    seedContract(35651, 1);
    seedLend(35651, 35651, 1, 35101, 0, 2);
    auto w = openStored(35651);
    ASSERT_NE(w, nullptr);
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_delete, Qt::LeftButton);
    // The coalesce makes the unset mark readable as a dash, so an untouched lend can be told by a
    // plain comparison.
    EXPECT_EQ(value(QStringLiteral("select coalesce(deleted, '-') from fa_lend where lend_id = 35651")),
              QStringLiteral("-"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_delete, Qt::LeftButton);
    // Deleting only marks the row; it stays in the table with deleted set to y, and the window's
    // list leaves it out. Queries that count live lends have to ask for deleted is null.
    EXPECT_EQ(value(QStringLiteral("select deleted from fa_lend where lend_id = 35651")), QStringLiteral("y"));
    EXPECT_EQ(w->Lends()->RecordCount(), 0);
    // With the last lend gone the list is empty, and the buttons that need a current lend go with
    // it.
    EXPECT_FALSE(w->btn_edit->isEnabled());
    EXPECT_FALSE(w->btn_delete->isEnabled());
    EXPECT_TRUE(w->Changed());
}

TEST_F(RentalContractTest, CopyingALendSendsWhatWasAnswered)
{
    seedContract(35661, 3);
    // Handed over on the 15th of a month, with one item.
    const QDate outDay(base.date().year(), base.date().month(), 15);
    // The lend is in state 4 with an out date. The period written here counts from the base and is
    // replaced by the update that follows, so that it starts on the hand-over day.
    seedLend(35661, 35661, 4, 35101, 0, 20, 40000, CtStamp(QDateTime(outDay, QTime(9, 0))));
    serverSql(QStringLiteral("update fa_lend set start_date = '%1', end_date = '%2' where lend_id = 35661")
                  .arg(CtStamp(QDateTime(outDay, QTime(9, 0))), CtStamp(QDateTime(outDay.addDays(20), QTime(17, 0)))));
    serverSql(QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, description, quantity, price, value, "
                             "tax_value, tax_id) values (35661, 35661, 'Gyerekülés', 1, 5000, 5000, 1350, 1)"));
    auto w = openStored(35661);
    ASSERT_NE(w, nullptr);
    // Asks the server anew on each call, so the same lambda gives the count after every copy.
    const auto copies = [&] {
        return value(QStringLiteral("select count(*) from fa_lend where contract_id = 35661 and deleted is null"));
    };
    // A plain copy keeps the period and asks about the items only.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w->btn_copy, Qt::LeftButton);
    EXPECT_EQ(copies(), QStringLiteral("2"));
    // After copying, the window stands on the new lend; its id is read from there.
    const int plain = w->CurrentLendId();
    EXPECT_NE(plain, 35661);
    // The copy starts over in state 1 although its source is in state 4, keeps the start to the
    // second, and has 0 items because the question about them was answered No.
    EXPECT_EQ(value(QStringLiteral("select lend_state_id || '/' || start_date || '/' || (select count(*) from "
                                   "fa_lend_item i where i.lend_id = l.lend_id) from fa_lend l where lend_id = %1")
                        .arg(plain)),
              QStringLiteral("1/%1/0").arg(CtStamp(QDateTime(outDay, QTime(9, 0)))));
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("„1” tétele van"))) << dialogs.messages().last().toStdString();
    // The copy, never handed over and without items, goes to the next month without a
    // question, its period a month on.
    dialogs.clear();
    QTest::mouseClick(w->btn_copy_next, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(copies(), QStringLiteral("3"));
    // Both ends move by a calendar month: 15 January to 4 February becomes 15 February to 4 March.
    // The end falls on the 4th to the 7th, days that every month has, so addMonths never has to
    // shorten a date here.
    EXPECT_EQ(value(QStringLiteral("select start_date || '/' || end_date from fa_lend where lend_id = %1")
                        .arg(w->CurrentLendId())),
              QStringLiteral("%1/%2").arg(CtStamp(QDateTime(outDay, QTime(9, 0)).addMonths(1)),
                                          CtStamp(QDateTime(outDay.addDays(20), QTime(17, 0)).addMonths(1))));
}

// The counterpart of the plain shift by a month: a lend already handed over in mid-month can have
// its copy cover the whole of the next month instead.
TEST_F(RentalContractTest, ALendHandedOverMidMonthCopiesToTheNextMonthsFirstDay)
{
    seedContract(35671, 3);
    const QDate outDay(base.date().year(), base.date().month(), 15);
    seedLend(35671, 35671, 4, 35101, 0, 20, 40000, CtStamp(QDateTime(outDay, QTime(9, 0))));
    serverSql(QStringLiteral("update fa_lend set start_date = '%1', end_date = '%2' where lend_id = 35671")
                  .arg(CtStamp(QDateTime(outDay, QTime(9, 0))), CtStamp(QDateTime(outDay.addDays(20), QTime(17, 0)))));
    serverSql(QStringLiteral("insert into fa_lend_item (lend_item_id, lend_id, description, quantity, price, value, "
                             "tax_value, tax_id) values (35671, 35671, 'Gyerekülés', 1, 5000, 5000, 1350, 1)"));
    auto w = openStored(35671, 35671);
    ASSERT_NE(w, nullptr);
    // Two answers are queued, as two questions come up within one click. The first names the 15th;
    // with both answered Yes the copy gets the new period and brings its item along.
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w->btn_copy_next, Qt::LeftButton);
    ASSERT_GE(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("15."))) << dialogs.messages().at(0).toStdString();
    const int copy = w->CurrentLendId();
    // Were the source still current, the query below would read the seeded lend and not a copy.
    ASSERT_NE(copy, 35671);
    // The month is added to the first of the month, not to the 15th, so the result is a first day
    // again.
    const QDate first = QDate(outDay.year(), outDay.month(), 1).addMonths(1);
    // The dates are replaced but the hours stay. A lend handed over on 15 March is expected as 1
    // April 09:00 to 30 April 17:00, with one item.
    EXPECT_EQ(value(QStringLiteral("select start_date || '/' || end_date || '/' || (select count(*) from fa_lend_item i "
                                   "where i.lend_id = l.lend_id) from fa_lend l where lend_id = %1")
                        .arg(copy)),
              QStringLiteral("%1/%2/1")
                  .arg(CtStamp(QDateTime(first, QTime(9, 0))),
                       CtStamp(QDateTime(first.addMonths(1).addDays(-1), QTime(17, 0)))));
}

// The chooser offers the lend's own contract too, so the window has to turn that choice down
// itself; the second round takes another contract and must go through.
TEST_F(RentalContractTest, ALendMovesOnlyToAnotherContract)
{
    seedContract(35681, 1);
    seedLend(35681, 35681, 1, 35101, 0, 2);
    seedLend(35682, 35681, 1, 35102, 0, 2);
    seedContract(35683, 1);
    auto w = openStored(35681, 35682);
    ASSERT_NE(w, nullptr);
    // Gives out a new answerer that the caller owns. The contract id is captured by value, because
    // the callback runs after this lambda has returned.
    const auto choose = [](int contractId) {
        return new qiro::test::ModalAnswerer([contractId](QWidget *modal) {
            auto *chooser = qobject_cast<Tfa_contract_search *>(modal);
            // Any other modal window is closed, so that the click waiting behind it can come back
            // and the case fails on its checks instead of hanging.
            if (!chooser) {
                modal->close();
                return;
            }
            chooser->qry_contracts->Locate(QStringLiteral("CONTRACT_ID"), contractId, {});
            QTest::mouseClick(chooser->btn_ok, Qt::LeftButton);
        });
    };
    takeSent();
    // The answerer has to stand before the click, as the click opens the chooser and does not
    // return while it is up.
    std::unique_ptr<qiro::test::ModalAnswerer> same(choose(35681));
    QTest::mouseClick(w->btn_change_contract, Qt::LeftButton);
    QIRO_WAIT_TRUE(same->answered(), 10000);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Ugyanazt a szerződést választotta!")));
    // Choosing the same contract ends in the window; the server is not asked to move anything.
    EXPECT_EQ(sentCalls("change_lend_contract"), 0);
    std::unique_ptr<qiro::test::ModalAnswerer> other(choose(35683));
    QTest::mouseClick(w->btn_change_contract, Qt::LeftButton);
    QIRO_WAIT_TRUE(other->answered(), 10000);
    EXPECT_EQ(value(QStringLiteral("select contract_id from fa_lend where lend_id = 35682")), QStringLiteral("35683"));
    // One of the two seeded lends has gone to the other contract, and the list was read again
    // without it.
    EXPECT_EQ(w->Lends()->RecordCount(), 1);
    EXPECT_TRUE(w->Changed());
}

TEST_F(RentalContractTest, ABorrowTypeWithoutContractsOpensTheLendWindow)
{
    bool lendWindow = false;
    // Notes which kind of window came up and closes it in either case, so the call below can
    // return. On failure the title is printed to show what opened instead.
    qiro::test::ModalAnswerer lend([&lendWindow](QWidget *modal) {
        lendWindow = qobject_cast<TFA_lend_frm *>(modal) != nullptr;
        modal->close();
    });
    TContractRequest r;
    r.borrowTypeId = 35102;
    r.kind = QStringLiteral("E");
    r.start = base;
    r.end = base.addDays(1);
    r.assetId = 35101;
    // The lend window is closed without a change, and the caller gets false.
    EXPECT_FALSE(ShowRentalContract(r));
    QIRO_WAIT_TRUE(lend.answered(), 10000);
    EXPECT_TRUE(lendWindow) << lend.answeredTitle().toStdString();
}

// Checks the way in before any window: no answerer is set up here, since nothing modal other than
// the message is expected.
TEST_F(RentalContractTest, WithoutTheContractPrefixNothingOpens)
{
    serverSql(QStringLiteral("update system_params set str_value = null where code = 'rent_contract_prefix'"));
    // Reads the parameter again after the change by SQL, so that the client does not go on with
    // the prefix it had.
    dm->GetSysParamStr(QStringLiteral("rent_contract_prefix"), 0, 0, true);
    TContractRequest r;
    r.borrowTypeId = 35101;
    r.kind = QStringLiteral("K");
    EXPECT_FALSE(ShowRentalContract(r));
    // Exactly one message, and it names the missing setting, so the user can tell what has to be
    // filled in.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("Kölcsönzési szerződés előtagja")))
        << dialogs.messages().first().toStdString();
}

TEST_F(RentalContractTest, TheInvoicesPageListsTheContractsDocumentsWithWhatEachAllows)
{
    seedContract(35691, 4);
    seedLend(35691, 35691, 9, 35101, -10, -5);
    // Four documents of different kinds hang on one lend: a plain invoice, one with 2000 of its
    // 10000 cancelled, an internal voucher and a received invoice.
    seedInvoice(35691, 35691, 40000);
    seedInvoice(35692, 35691, 10000, 2000);
    seedVoucher(35693, 35691, 5);
    seedReceived(35694, 35691);
    // Another contract's invoice is not listed.
    seedContract(35695, 4);
    seedLend(35695, 35695, 9, 35102, -10, -5);
    seedInvoice(35695, 35695, 5000);
    auto w = openStored(35691);
    ASSERT_NE(w, nullptr);
    Tfa_invoices_frame *f = w->invoices;
    EXPECT_EQ(f->Documents()->RecordCount(), 4);
    struct Case
    {
        QString number;
        bool storno, credit, settlements, print;
        int items;
    };
    // The partly cancelled invoice can be corrected but no longer cancelled as a whole. The
    // voucher of type 5 allows cancelling alone, and a received invoice none of the four.
    const Case cases[] = {
        {QStringLiteral("SZ-TESZT/35691"), true, true, true, true, 1},
        {QStringLiteral("SZ-TESZT/35692"), false, true, true, true, 1},
        {QStringLiteral("BK-%1/035693").arg(qiro::ClockToday().year()), true, false, false, false, 1},
        {QStringLiteral("BE-TESZT/35694"), false, false, false, false, 1},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(focusDocument(f, c.number)) << c.number.toStdString();
        EXPECT_EQ(f->btn_storno->isEnabled(), c.storno) << c.number.toStdString();
        EXPECT_EQ(f->btn_credit->isEnabled(), c.credit) << c.number.toStdString();
        EXPECT_EQ(f->btn_settlements->isEnabled(), c.settlements) << c.number.toStdString();
        EXPECT_EQ(f->btn_print->isEnabled(), c.print) << c.number.toStdString();
        // The items are counted only while their dataset is open; a closed one counts as no items.
        EXPECT_EQ(f->Items()->Active() ? f->Items()->RecordCount() : 0, c.items) << c.number.toStdString();
    }
    // The loop ended on the received invoice, so the first one has to be made current again before
    // its items are read.
    ASSERT_TRUE(focusDocument(f, QStringLiteral("SZ-TESZT/35691")));
    EXPECT_EQ(FaText(f->Items(), "DESCRIPTION"), QStringLiteral("Bérleti díj"));
    // 40000 net and 10800 tax.
    EXPECT_DOUBLE_EQ(FaDecimal(f->Items(), "BRUTTO").ToDouble(), 50800);
    // A received invoice shows the issuer's lines with their own unit text.
    ASSERT_TRUE(focusDocument(f, QStringLiteral("BE-TESZT/35694")));
    EXPECT_EQ(FaText(f->Items(), "DESCRIPTION"), QStringLiteral("Kárjavítás"));
    EXPECT_EQ(FaText(f->Items(), "UNIT"), QStringLiteral("óra"));
    EXPECT_DOUBLE_EQ(FaDecimal(f->Items(), "BRUTTO").ToDouble(), 11430);
    EXPECT_EQ(f->tv_items->model()->rowCount(), 1);
}

// Goes through the two kinds of cancelling the page knows, the invoice with a memo and the voucher
// without, and follows what each leaves in the tables and the list.
TEST_F(RentalContractTest, AnInvoiceCancelledOnTheInvoicesPageFreesItsLend)
{
    seedContract(35701, 4);
    seedLend(35701, 35701, 9, 35101, -10, -5);
    seedInvoice(35701, 35701, 40000);
    seedVoucher(35702, 35701, 5);
    auto w = openStored(35701);
    ASSERT_NE(w, nullptr);
    Tfa_invoices_frame *f = w->invoices;
    ASSERT_TRUE(focusDocument(f, QStringLiteral("SZ-TESZT/35701")));
    // Answered No, nothing is cancelled.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(f->btn_storno, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("select coalesce(inv_st_id, 0) from invoice where inv_id = 35701")),
              QStringLiteral("0"));
    dialogs.answerNext(mrYes);
    // Set up before the click, because the memo window comes up inside it, after the question has
    // been answered Yes.
    qiro::test::ModalAnswerer memo([](QWidget *modal) {
        auto *dialog = qobject_cast<Tstornol_memo_frm *>(modal);
        if (!dialog) {
            modal->close();
            return;
        }
        dialog->Edit1->setText(QStringLiteral("Téves számlázás"));
        QTest::mouseClick(dialog->bOk, Qt::LeftButton);
    });
    QTest::mouseClick(f->btn_storno, Qt::LeftButton);
    QIRO_WAIT_TRUE(memo.answered(), 10000);
    // The cancelled invoice holds the id of its cancellation in inv_st_id, and the cancellation
    // points back through inv_std_id. The next query follows the first link and checks the second
    // along with the memo.
    const QString storno = value(QStringLiteral("select inv_st_id from invoice where inv_id = 35701"));
    ASSERT_NE(storno, QStringLiteral("<none>"));
    EXPECT_EQ(value(QStringLiteral("select inv_std_id || '/' || memo1 from invoice where inv_id = %1").arg(storno)),
              QStringLiteral("35701/Téves számlázás"));
    // The lend leaves state 9 for 11 with the cancelling of its invoice.
    EXPECT_EQ(value(QStringLiteral("select lend_state_id from fa_lend where lend_id = 35701")), QStringLiteral("11"));
    // Both the invoice and its cancellation are listed; neither can be cancelled again.
    EXPECT_EQ(f->Documents()->RecordCount(), 3);
    ASSERT_TRUE(focusDocument(f, QStringLiteral("SZ-TESZT/35701")));
    EXPECT_FALSE(f->btn_storno->isEnabled());
    EXPECT_FALSE(FaText(f->Documents(), "ST").isEmpty());
    EXPECT_TRUE(w->Changed());
    // The internal voucher of type 5 is cancelled without a memo.
    ASSERT_TRUE(focusDocument(f, QStringLiteral("BK-%1/035702").arg(qiro::ClockToday().year())));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(f->btn_storno, Qt::LeftButton);
    EXPECT_NE(value(QStringLiteral("select coalesce(vou_st_id, 0) from internal_voucher_head where voucher_id = 35702")),
              QStringLiteral("0"));
    // Two documents were seeded and each cancelling added one of its own, first 3 and now 4.
    EXPECT_EQ(f->Documents()->RecordCount(), 4);
}

// The rental desk's correction of an invoice asks the cancelling right before the invoice
// form opens: without it the clerk is told so and nothing is written; with it the
// correction opens in the invoice form.
TEST_F(RentalContractTest, ACorrectionOnTheInvoicesPageAsksTheCancellingRightFirst)
{
    seedContract(35721, 4);
    seedLend(35721, 35721, 9, 35101, -10, -5);
    seedInvoice(35721, 35721, 40000);
    // A subselect in brackets, pasted into both statements below, so the case does not depend on
    // the user's id.
    const QString vargae = QStringLiteral("(select user_id from users where username = 'vargae')");
    const struct
    {
        bool right;
    } cases[] = {{false}, {true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.right ? "with the right" : "without the right");
        // Run in both rounds: the first has to start without the right whatever the database
        // holds, and the second then inserts it without meeting an older row.
        serverSql(
            QStringLiteral("delete from zsm_user_right where function_code = 'inv_storno' and user_id = %1")
                .arg(vargae));
        if (c.right)
            serverSql(QStringLiteral(
                          "insert into zsm_user_right (user_id, function_code) values (%1, 'inv_storno')")
                          .arg(vargae));
        // The login follows the change of the right, so each round's session begins with the right
        // as it stands. The data module is ensured again for the new user.
        login(QStringLiteral("vargae"), QStringLiteral("secret3"));
        ASSERT_TRUE(EnsureFaDataMod());
        auto w = openStored(35721);
        ASSERT_NE(w, nullptr);
        Tfa_invoices_frame *f = w->invoices;
        ASSERT_TRUE(focusDocument(f, QStringLiteral("SZ-TESZT/35721")));
        // The button is enabled in both rounds; the right is asked at the click, not when the page
        // is filled.
        ASSERT_TRUE(f->btn_credit->isEnabled());
        const QString temps = QStringLiteral("select count(*) from move_temp_head");
        const QString tempsBefore = value(temps);
        dialogs.clear();
        takeSent();
        bool opened = false;
        // Leaves the invoice form at once, as it matters here only whether it opened. Without the
        // right the callback never runs and the flag stays false.
        qiro::test::OnModal<Tsell_frm> form([&](Tsell_frm *sell) {
            opened = true;
            sell->reject();
        });
        QTest::mouseClick(f->btn_credit, Qt::LeftButton);
        // Each check compares with the round's right, so the same lines demand the form, the call
        // and the temporary rows in one round and their absence in the other.
        EXPECT_EQ(opened, c.right);
        EXPECT_EQ(sentCalls("READ_INVOICE_STORNO_TEMP") > 0, c.right);
        EXPECT_EQ(value(temps) != tempsBefore, c.right);
        // Without the right there must be one message and it must be the refusal. With it, other
        // messages are allowed as long as that is not the outcome.
        EXPECT_EQ(dialogs.messages().size() == 1 &&
                      dialogs.messages().first().startsWith(QStringLiteral("Nincsen jogosultsága")),
                  !c.right)
            << dialogs.messages().join(u'|').toStdString();
    }
}

// The calendar's "Új" makes a contract of the chosen borrow type for the selected days of an
// asset; a double click on a lend opens its contract.
TEST_F(RentalContractTest, TheCalendarOpensTheContractWindowForASelectionAndForALend)
{
    const QDate today = qiro::ClockToday();
    seedContract(35711, 1);
    // From the base, days 10 and 12 would be 40 and 42 days from today, beyond the calendar's
    // range. The update below brings the lend to days 10 to 12 from today.
    seedLend(35711, 35711, 2, 35101, 40 - 30, 42 - 30);
    serverSql(QStringLiteral("update fa_lend set start_date = '%1', end_date = '%2', expected_date = '%2' where lend_id = "
                             "35711")
                  .arg(CtStamp(QDateTime(today.addDays(10), QTime(8, 0))),
                       CtStamp(QDateTime(today.addDays(12), QTime(17, 0)))));
    Tfa_cal cal(false);
    cal.InitCalendar(0, today, today.addDays(20));
    cal.show();
    int row = -1;
    for (int r = 0; r < cal.model->rowCount(); ++r)
        if (cal.model->Asset(r).value(QStringLiteral("ASSET_ID")).toInt() == 35102)
            row = r;
    ASSERT_GE(row, 0);
    // The asset's own columns come first and one column per day follows, so the calendar's first
    // day is at kCalAssetColumns and the third day after it three further on.
    const auto columnOf = [&](const QDate &day) { return kCalAssetColumns + int(cal.model->Start().daysTo(day)); };
    QItemSelectionModel *sel = cal.grid->selectionModel();
    sel->clearSelection();
    // The days are added as 3, 5 and 4, so the selected cells do not come in date order although
    // they make one unbroken period.
    sel->select(cal.model->index(row, columnOf(today.addDays(3))), QItemSelectionModel::Select);
    sel->select(cal.model->index(row, columnOf(today.addDays(5))), QItemSelectionModel::Select);
    sel->select(cal.model->index(row, columnOf(today.addDays(4))), QItemSelectionModel::Select);
    const QString lendsBefore =
        value(QStringLiteral("select count(*) from fa_lend where fa_asset_id = 35102 and deleted is null"));
    bool contractMode2 = false;
    // Declared out here because it must outlive the callback that fills it. It is made only once
    // the borrow type chooser is up, so it cannot catch that chooser in place of the contract
    // window.
    std::unique_ptr<qiro::test::ModalAnswerer> contract;
    qiro::test::ModalAnswerer borrowType([&](QWidget *modal) {
        auto *chooser = qobject_cast<Tfa_choose_borrow_typ *>(modal);
        if (!chooser) {
            modal->close();
            return;
        }
        chooser->q_borrow_type->Locate(QStringLiteral("BORROW_TYPE_ID"), 35101, {});
        contract = std::make_unique<qiro::test::ModalAnswerer>([&](QWidget *window) {
            auto *w = qobject_cast<Tfa_contract *>(window);
            // New disabled while Save is enabled marks a contract made from the calendar, as a
            // stored one opens with Save disabled.
            contractMode2 = w && !w->btn_new->isEnabled() && w->btn_save->isEnabled() &&
                            w->lcb_borrow_type->KeyValue().toInt() == 35101;
            dialogs.answerNext(mrNo);
            window->close();
        });
        QTest::mouseClick(chooser->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(cal.btn_new, Qt::LeftButton);
    QIRO_WAIT_TRUE(borrowType.answered(), 10000);
    // The pointer is tested first, as it stays null if the chooser never came up.
    QIRO_WAIT_TRUE(contract && contract->answered(), 10000);
    EXPECT_TRUE(contractMode2);
    // The new contract's window asked about its unsaved head on closing.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Menti a szerződés módosításait?")});
    // Nothing was saved, so no contract was made.
    EXPECT_EQ(value(QStringLiteral("select count(*) from fa_lend where fa_asset_id = 35102 and deleted is null")),
              lendsBefore);

    int lendRow = -1;
    for (int r = 0; r < cal.model->rowCount(); ++r)
        if (cal.model->Asset(r).value(QStringLiteral("ASSET_ID")).toInt() == 35101)
            lendRow = r;
    ASSERT_GE(lendRow, 0);
    // Day 11 is the middle of the lend's days 10 to 12, so the cell belongs to it however the
    // first and last day are drawn.
    const QModelIndex cell = cal.model->index(lendRow, columnOf(today.addDays(11)));
    cal.grid->setCurrentIndex(cell);
    // The cell has to be in view before its rectangle is taken below, or the click would land
    // outside the viewport.
    cal.grid->scrollTo(cell);
    ASSERT_EQ(cal.CurrentLendId(), 35711);
    int shownContract = 0, shownLend = 0;
    qiro::test::ModalAnswerer stored([&](QWidget *window) {
        if (auto *w = qobject_cast<Tfa_contract *>(window)) {
            shownContract = w->ContractId();
            shownLend = w->CurrentLendId();
        }
        window->close();
    });
    const QPoint at = cal.grid->visualRect(cell).center();
    // An item view takes its mouse events on the viewport, so the clicks go there with the
    // position in its coordinates.
    QTest::mouseClick(cal.grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(cal.grid->viewport(), Qt::LeftButton, {}, at);
    QIRO_WAIT_TRUE(stored.answered(), 10000);
    EXPECT_EQ(shownContract, 35711);
    EXPECT_EQ(shownLend, 35711);
}

// The lend window shows its contract's documents too; a cancellation there shows the lend
// in its new state.
TEST_F(RentalContractTest, TheLendWindowsInvoicesPageCancelsAndShowsTheLendAgain)
{
    seedContract(35721, 4);
    seedLend(35721, 35721, 9, 35101, -10, -5);
    seedInvoice(35721, 35721, 30000);
    TLendRequest r;
    r.lendId = 35721;
    TFA_lend_frm w;
    ASSERT_TRUE(w.InitLendWindow(r));
    w.show();
    ASSERT_EQ(w.invoices->Documents()->RecordCount(), 1);
    EXPECT_TRUE(w.invoices->btn_storno->isEnabled());
    // Brings the page with the button to the front before it is clicked.
    w.pctrl_main->setCurrentWidget(w.TS_invoices);
    dialogs.answerNext(mrYes);
    qiro::test::ModalAnswerer memo([](QWidget *modal) {
        if (auto *dialog = qobject_cast<Tstornol_memo_frm *>(modal))
            QTest::mouseClick(dialog->bOk, Qt::LeftButton);
        else
            modal->close();
    });
    QTest::mouseClick(w.invoices->btn_storno, Qt::LeftButton);
    QIRO_WAIT_TRUE(memo.answered(), 10000);
    EXPECT_EQ(value(QStringLiteral("select lend_state_id from fa_lend where lend_id = 35721")), QStringLiteral("11"));
    // The expected label is read from the server's own names for state 11, so the check holds
    // whatever the wording is.
    EXPECT_EQ(w.l_statusvalue->text(),
              value(QStringLiteral("select description from params_name where table_id = 'FA_LEND_STATE' and "
                                   "lang_id = 1 and record_id = 11")));
    EXPECT_TRUE(w.Changed());
    EXPECT_EQ(w.invoices->Documents()->RecordCount(), 2);
}

// The demo's booking BSZ-2026/0035 is Kovács Péter's and not billed yet: its documents page
// holds no invoice, and the invoice of the car's earlier weekend lend stands on the contract
// of the customer it was made out to.
TEST_F(RentalContractTest, TheDemosBookingListsNoInvoiceOfAnotherCustomer)
{
    // The request is written out here because openStored would pass borrow type 35101, and this
    // booking is of 35102.
    TContractRequest r;
    r.contractId = 35101;
    r.lendId = 35101;
    r.borrowTypeId = 35102;
    r.kind = QStringLiteral("K");
    auto w = open(r);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->CurrentLendId(), 35101);
    EXPECT_EQ(w->invoices->Documents()->RecordCount(), 0);
    // Walks from the lend's link over the invoice line to the invoice, and from the lend to its
    // contract. The result 102/35101/9 reads as customer 102, the same asset 35101 and a lend in
    // state 9.
    EXPECT_EQ(value(QStringLiteral(
                  "select c.cus_id || '/' || l.fa_asset_id || '/' || l.lend_state_id from fa_lend_inv "
                  "f join inv_item t on t.invitem_id = f.inv_item_id join invoice i on i.inv_id = "
                  "t.inv_id join fa_lend l on l.lend_id = f.lend_id join fa_contract c on "
                  "c.contract_id = l.contract_id where i.filing_prefix = 'SZ-2026/035862'")),
              QStringLiteral("102/35101/9"));
    w->close();
}

} // namespace
