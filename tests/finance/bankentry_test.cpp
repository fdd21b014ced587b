// The bank statement entry: its rules (the close tolerance, the type proposal, how an item
// write sends its values, which write refusals it shows), and the entry and item windows
// against the reference server: a kept statement resumed, a new one typed and closed into a
// bank document, refused dates and items, another user's statement, the year of a date
// change, leaving with the statement dropped, a booked statement changed again from the
// bank query's row, and a booked item shown read-only.

#include "chooserfixture.h"
#include "financeprocs.h"
#include "languagefilescope.h"
#include "qtwait.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "finance/common/financeservices.h"
#include "finance/core/accountquery.h"
#include "finance/core/bankimportplan.h"
#include "finance/core/bankstatementrules.h"
#include "finance/core/transferreceipts.h"
#include "finance/ebank/transferbatch.h"
#include "finance/statements/bankentry.h"
#include "finance/statements/bankimport.h"
#include "finance/statements/bankitem.h"
#include "finance/statements/banksplit.h"
#include "finance/statements/banktemp.h"
#include "finance/statements/transferbatches.h"
#include "office/ovapi.h"
#include "office/ovworkbook.h"
#include "partners/customerform.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <tuple>

using namespace choosertest;

namespace {

// Figures are given as text so that a value such as 1000.01 becomes an exact decimal; a double
// literal could miss the one cent border that the close rule is tested on.
qiro::Decimal D(const char *text)
{
    return qiro::Decimal::FromString(QString::fromLatin1(text));
}

} // namespace

TEST(BankStatementRulesTest, TheCloseToleratesACentAndAnAgreeingBalance)
{
    // A statement agrees when each side is within a cent, or when the balance agrees. In the
    // second row both sides are off by 0.01 in opposite directions, so the balance is off by 0.02
    // and the verdict is still Agrees. In the third row one side alone is off by 0.02, so neither
    // condition holds and the question is asked. In the last row 1050 - 50 and 450 - 50 give back
    // the stated 1000 and 400.
    const struct
    {
        const char *credit, *debit, *recordedCredit, *recordedDebit, *control;
        TBankCloseVerdict verdict;
    } cases[] = {
        {"1000", "400", "1000", "400", "0", TBankCloseVerdict::Agrees},
        {"1000", "400", "1000.01", "399.99", "0", TBankCloseVerdict::Agrees},
        {"1000", "400", "1000.02", "400", "0", TBankCloseVerdict::AskBalance},
        // Both sides short by the same amount: the closing balance still agrees.
        {"1000", "400", "900", "300", "0", TBankCloseVerdict::Agrees},
        {"1000", "400", "900", "400", "0", TBankCloseVerdict::AskBalance},
        // The control amount is taken off the recorded totals first.
        {"1000", "400", "1050", "450", "50", TBankCloseVerdict::Agrees},
    };
    for (const auto &c : cases) {
        TBankStatementFigures f;
        f.credit = D(c.credit);
        f.debit = D(c.debit);
        f.recordedCredit = D(c.recordedCredit);
        f.recordedDebit = D(c.recordedDebit);
        f.control = D(c.control);
        EXPECT_EQ(BankCloseVerdict(f), c.verdict) << c.recordedCredit << " " << c.recordedDebit;
    }
}

TEST(BankStatementRulesTest, TheNextTypeFlipsOnceItsSideIsFullAndTheWriteSendsItsValuesSafely)
{
    // The first argument of the proposal is the type in use, the figures tell which side is full.
    // Here the credit is full (500 of 500) and the debit is empty (0 of 200), so credit turns into
    // debit and debit stays.
    TBankStatementFigures f;
    f.credit = D("500");
    f.debit = D("200");
    f.recordedCredit = D("500");
    EXPECT_EQ(ProposeBankItemType(BankCredit, f), BankDebit);
    EXPECT_EQ(ProposeBankItemType(BankDebit, f), BankDebit);
    // The opposite state: 100 of 500 credited and 200 of 200 debited, so debit turns into credit
    // and credit stays.
    f.recordedCredit = D("100");
    f.recordedDebit = D("200");
    EXPECT_EQ(ProposeBankItemType(BankDebit, f), BankCredit);
    EXPECT_EQ(ProposeBankItemType(BankCredit, f), BankCredit);

    // With the first argument true the rate is 1 whatever number comes with it, and a rate of 0 is
    // replaced by 1 as well. Only a foreign item with a real rate keeps it.
    EXPECT_EQ(BankItemRate(true, 395.5), 1);
    EXPECT_EQ(BankItemRate(false, 0), 1);
    EXPECT_EQ(BankItemRate(false, 395.5), 395.5);
    // Blanks inside the id are taken out too, not just those at its ends, so an id typed in groups
    // still becomes one number.
    EXPECT_EQ(CleanBankItemId(QStringLiteral(" 10 0042 ")), QStringLiteral("100042"));
    // The number is 33 characters long and is cut to its first 30, which drops "P-1" from the end.
    // A shorter number such as "SZ-1" passes unchanged.
    const QString longNumber = QStringLiteral("SZ-2026/000123-SZERVIZ-MUNKALAP-1");
    EXPECT_EQ(BankItemInvoiceNumber(longNumber), longNumber.left(30));
    EXPECT_EQ(BankItemInvoiceNumber(QStringLiteral("SZ-1")), QStringLiteral("SZ-1"));

    // The error code alone decides how a refused write is shown. The sign is part of the code: 100
    // is positive, the other codes are negative. The kinds OnlineInvoice and Propagate carry no
    // text of their own, so their text id is 0.
    const struct
    {
        int code;
        TBankWriteRefusal::Kind kind;
        int textId;
    } refusals[] = {{100, TBankWriteRefusal::OnlineInvoice, 0},     {-20334, TBankWriteRefusal::ByTextId, 1013204},
                    {-20113, TBankWriteRefusal::Text, 1012917},     {-20104, TBankWriteRefusal::ByTextId, 1012472},
                    {-20101, TBankWriteRefusal::Text, 1005937},     {-20100, TBankWriteRefusal::Text, 1011476},
                    {-20001, TBankWriteRefusal::Propagate, 0}};
    for (const auto &r : refusals) {
        EXPECT_EQ(BankWriteRefusalOf(r.code).kind, r.kind) << r.code;
        EXPECT_EQ(BankWriteRefusalOf(r.code).textId, r.textId) << r.code;
    }
}

namespace {

// Gives each test an account of its own, 30199, with one booked statement, and the helpers that
// type into the entry and item windows as a user would. The tests compare what the window shows
// with what the server's tables hold, so a change in one of the two alone makes them fail.
class BankEntryWindowTest : public ChooserSessionTest
{
protected:
    // The base class is set up first, since the inserts below already talk to its server. The rows
    // are in place before a test logs in or creates a window.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterBankStatementEntry();
        // The year comes from the program's clock, as today() does, so that statements inserted by
        // hand carry a year that fits their date.
        m_year = qiro::ClockNow().date().year();
        // A home account of this test alone, with one booked statement (serial 7) this year.
        serverSql(QStringLiteral("insert into bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza, "
                                 "dev_tip, bank_prefix) values (30199, 'TE', 'Teszt Bank', "
                                 "'11111111-22222222-30199', 1, 1, 'y', 'TE')"));
        // The booked statement opens with 1000 and has a credit total of 300 and no debit. Its
        // external number 7 is what makes the entry propose 8 for the next statement.
        serverSql(QStringLiteral("insert into bank_document (id, guid, bank_account_id, document_number, "
                                 "document_number_external, document_date, opening_balance_amount, "
                                 "debit_amount_total, credit_amount_total, opening_balance_amount_curr, "
                                 "debit_amount_total_curr, credit_amount_total_curr) values (30191, '{TB7}', 30199, "
                                 "'TE-7', 7, '%1', 1000, 0, 300, 1000, 0, 300)")
                      .arg(today().toString(Qt::ISODate)));
        // The one item of 300 covers the head's whole credit total, so the recorded credit reads
        // 300 when the statement is opened for change. Its guid is the key by which the read-only
        // item window is asked for later.
        serverSql(QStringLiteral("insert into bank_document_item (id, guid, customer_id, document_number, "
                                 "document_date, item_amount, in_out, bank_document_id, item_no, item_amount_curr, "
                                 "devizanem_id, currency_iso_code, memo) values (30191, '{TB7-1}', 2, 'TE-7', '%1', "
                                 "300, 1, 30191, 1, 300, 1, 'HUF', 'Szerviz átutalás')")
                      .arg(today().toString(Qt::ISODate)));
        // The demo's own statement under entry is someone else's business here.
        serverSql(QStringLiteral("delete from bank_fej_rogz_temp where bankfej_id = 31601"));
    }

    // Taken from the program's clock and not from the system date, so that the test and the
    // windows mean the same day.
    static QDate today() { return qiro::ClockNow().date(); }

    // Leaving a field runs its checks only in the active window.
    static void activate(QWidget *w) { ASSERT_TRUE(qiro::test::showAndActivate(w)); }

    // Enters a date as a user does: the eight digits without dots from the first position on, then
    // a move to another field. The window must be active and the field to move to must be able to
    // take the focus, because the checks of the date run when the field is left.
    void typeDate(TZDateEdit *edit, const QDate &day, QWidget *next)
    {
        edit->setFocus();
        // Typing starts at the first position whatever the field shows, so the year's digits do
        // not land in the place of the month or the day.
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, day.toString(QStringLiteral("yyyyMMdd")));
        // Checked before the field is left: the leave handling may refuse or clear the date, and a
        // typing error would then look like a refusal.
        ASSERT_EQ(qiro::ToOptionalQDate(edit->Date()), day) << edit->text().toStdString();
        next->setFocus();
    }

    // A fresh statement on the test account: serial proposed, today's date typed.
    void startStatement(TbankForm &w)
    {
        // The order matters. Prepare comes first, because it may offer kept statements in a window
        // of its own; the window is activated before a field is left; and the account is chosen
        // before the date, whose checks and proposed serial belong to that account.
        w.Prepare();
        activate(&w);
        w.SelectBank(30199);
        typeDate(w.hataredt, today(), w.nyito);
    }

    // A credit item typed into the item window the entry opens.
    void addCreditItem(TbankForm &w, const char *amount, const char *memo)
    {
        // The handler stands ready before the button is clicked, because the click opens the item
        // window modally and comes back after it has closed. A test that has to look into the item
        // window does not use this helper but sets up its own handler.
        OnModal<TbanktetForm> item([&](TbanktetForm *i) {
            activate(i);
            // The type is set before the title, since the titles belong to a side: 31611 is used
            // for credit items and 31612 for debit items. Title 31611 asks for neither a partner
            // nor an invoice, so an amount and a remark are enough.
            i->tipusComboBox->setCurrentIndex(BankCredit);
            ASSERT_TRUE(i->TakeTitle(31611));
            i->meOsszeg->setFocus();
            QTest::keyClicks(i->meOsszeg, QLatin1String(amount));
            // Moving on to the remark leaves the amount field, so the amount has been taken over
            // before the write button is pressed.
            i->eMegjegyzes->setFocus();
            i->eMegjegyzes->insert(QString::fromUtf8(memo));
            QTest::mouseClick(i->felirBtn, Qt::LeftButton);
        });
        // Messages of earlier steps are dropped, so the check for an empty list below speaks of
        // this item alone. A test that needs earlier messages has to read them before it calls
        // this helper.
        dialogs.clear();
        QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
        ASSERT_TRUE(item.answered());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }

    // Reads the items under entry through their head, limited to the two accounts the tests
    // create, so the demo's own statements do not disturb the result. The condition is put at the
    // end of the statement as it stands, which is why some callers add an "order by" to it.
    QString tempValue(const QString &column, const QString &where)
    {
        return serverValue(QStringLiteral("select %1 from bank_torzs_rogz_temp t join bank_fej_rogz_temp h on "
                                          "h.bankfej_id = t.bankfej_id where h.bank_id in (30198, 30199) and %2")
                               .arg(column, where));
    }

    // Logs in the user who may enter bank statements. The kept statements which the tests insert
    // for her carry her user id 11001; a statement with another user id counts as someone else's.
    void loginCashier()
    {
        login(QStringLiteral("vargae"), QStringLiteral("secret3"));
        // Two credit titles of the bank: one free, one that needs an invoice.
        ASSERT_NE(base, nullptr);
    }

    // Filled in by SetUp, and used for the year column of the temporary statements that the tests
    // insert directly.
    int m_year = 0;
};

} // namespace

// Follows one statement from start to end: head fields, one item written to the temporary tables,
// the close into a bank document, and the window emptied for the next statement. The item covers
// the stated credit exactly, so the close asks nothing.
TEST_F(BankEntryWindowTest, ANewStatementIsTypedWithItsItemsAndClosedIntoABankDocument)
{
    loginCashier();
    TbankForm w;
    startStatement(w);
    // The highest serial of the account this year is 7.
    EXPECT_EQ(w.nsorsz->text(), QStringLiteral("8"));
    // The two conditions are tied together: the account may be changed while there is no temporary
    // head, but not once one exists, because the head belongs to one account.
    EXPECT_FALSE(w.bankComboBox->isEnabled() && w.TempHeadId() > 0);
    w.nyito->SetValue(1300);
    w.bevetel->setFocus();
    QTest::keyClicks(w.bevetel, QStringLiteral("450"));
    // Going back to the opening balance leaves the credit field, which makes the window work out
    // its sums. The closing balance becomes 1300 + 450 = 1750, and the whole 450 is still to be
    // covered by items.
    w.nyito->setFocus();
    EXPECT_EQ(w.jovairelt->Value(), 450);
    EXPECT_EQ(w.zaro->Value(), 1750);
    addCreditItem(w, "450", "Számla kiegyenlítés");
    // The head and the item reached the temporary tables at once.
    EXPECT_GT(w.TempHeadId(), 0);
    // The statement is found by its serial. The home currency account stores the item with a rate
    // of 1, and the amount is stored without any conversion.
    EXPECT_EQ(tempValue(QStringLiteral("t.btorzs_osszeg"), QStringLiteral("h.bankfej_bizszama = '8'")),
              QStringLiteral("450"));
    EXPECT_EQ(tempValue(QStringLiteral("t.rate"), QStringLiteral("h.bankfej_bizszama = '8'")), QStringLiteral("1"));
    ASSERT_EQ(w.mem_tetelek()->RecordCount(), 1);
    EXPECT_EQ(w.pDBGridDBTableView1->CellText(0, 6), QStringLiteral("Számla kiegyenlítés"));
    // The item of 450 now counts as recorded, so 450 - 450 = 0 is left to cover. From here on the
    // account is locked and the button that closes the statement is offered.
    EXPECT_EQ(w.bevetelr->Value(), 450);
    EXPECT_EQ(w.jovairelt->Value(), 0);
    EXPECT_FALSE(w.bankComboBox->isEnabled());
    EXPECT_TRUE(w.felirBtn->isVisible());

    dialogs.clear();
    QTest::mouseClick(w.felirBtn, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // Credit total, opening balance and number of items are read in one value, so the document
    // counts as correct only if head and items were written together.
    EXPECT_EQ(serverValue(QStringLiteral("select credit_amount_total || '/' || opening_balance_amount || '/' || "
                                         "(select count(*) from bank_document_item i where i.bank_document_id = "
                                         "d.id) from bank_document d where bank_account_id = 30199 and "
                                         "document_number_external = 8")),
              QStringLiteral("450/1300/1"));
    // The close moves the statement: once the document exists, nothing of it may stay in the
    // temporary tables, or it would be offered again as a kept statement.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_fej_rogz_temp where bank_id = 30199")),
              QStringLiteral("0"));
    // The window is ready for the next statement of the account.
    EXPECT_TRUE(w.bankComboBox->isEnabled());
    // The account stays chosen, so the next serial is proposed at once. Statement 8 is booked now
    // and the proposal moves on to 9. The item list is closed, not merely empty.
    EXPECT_EQ(w.nsorsz->text(), QStringLiteral("9"));
    EXPECT_FALSE(w.mem_tetelek()->Active());
}

// "Dátum módosítás" opens the statement's new date under a caption of its own, and the
// digits of the day typed without dots at once, as in every other date field ("20270103"),
// give that day whole.
TEST_F(BankEntryWindowTest, TheNewDateIsCaptionedAndTakesTheDigitsOfADayTypedAtOnce)
{
    loginCashier();
    TbankForm w;
    startStatement(w);
    w.nyito->SetValue(1300);
    addCreditItem(w, "450", "Számla kiegyenlítés");
    // The date change works on a statement that already has a temporary head, which the item has
    // just created.
    ASSERT_GT(w.TempHeadId(), 0);
    // Picks a neighbouring day in the same month: the 15th gives the 14th, the 1st gives the 2nd.
    // The year therefore stays the same, and the rule against moving a statement to another year
    // does not come into play.
    const QDate other = today().day() > 1 ? today().addDays(-1) : today().addDays(1);
    activate(&w);
    QTest::mouseClick(w.datumModBtn, Qt::LeftButton);
    ASSERT_TRUE(w.mod_date->isVisible());
    // The button itself has to put the focus into the date field. The digits below are typed
    // without placing the cursor first, so the field must also be ready to take them from its
    // start.
    ASSERT_TRUE(w.mod_date->hasFocus());
    EXPECT_TRUE(qiro::test::StandsLabelled(&w, w.mod_date));
    QTest::keyClicks(w.mod_date, other.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(qiro::ToOptionalQDate(w.mod_date->Date()), other) << w.mod_date->text().toStdString();
    // Leaving with a statement under entry asks what should become of it, and this button drops
    // it. The handler must be there before the exit button is clicked, or the question would stay
    // open.
    OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
    // Leaves the new date before the exit, so the date change is finished and the exit question is
    // the next thing to come.
    w.nyito->setFocus();
    QTest::mouseClick(w.kilepBtn, Qt::LeftButton);
}

// The item's brand and site go to the statement as chosen; without a choice the own site.
TEST_F(BankEntryWindowTest, AnItemKeepsItsChosenBrandAndSite)
{
    loginCashier();
    TbankForm w;
    startStatement(w);
    w.nyito->SetValue(100);
    int brand = 0, site = 0;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        activate(i);
        // Starts at the own site.
        ASSERT_GT(i->dbc_site->currentData().toInt(), 0);
        // The test needs something to choose from: at least one brand after the first entry, and
        // at least two sites after it, so that one of them differs from the own site.
        ASSERT_GT(i->dbc_brand->count(), 1);
        ASSERT_GT(i->dbc_site->count(), 2);
        i->dbc_brand->setCurrentIndex(i->dbc_brand->count() - 1);
        brand = i->dbc_brand->currentData().toInt();
        const int own = i->dbc_site->currentData().toInt();
        // Takes the second entry unless it is the current one, and the third in that case. The
        // chosen site is therefore another one than the preset, and a window that stored the
        // preset instead would be noticed.
        i->dbc_site->setCurrentIndex(i->dbc_site->currentIndex() == 1 ? 2 : 1);
        site = i->dbc_site->currentData().toInt();
        EXPECT_NE(site, own);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(31611));
        i->meOsszeg->setFocus();
        QTest::keyClicks(i->meOsszeg, QStringLiteral("120"));
        i->eMegjegyzes->setFocus();
        QTest::mouseClick(i->felirBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // The ids read from the boxes are compared with the stored ones, so the test does not depend
    // on which brands and sites the demo holds.
    EXPECT_EQ(tempValue(QStringLiteral("t.brand_id || '/' || t.telep_id"), QStringLiteral("t.btorzs_osszeg = 120")),
              QStringLiteral("%1/%2").arg(brand).arg(site));
    ASSERT_EQ(w.mem_tetelek()->RecordCount(), 1);
    // The row in the window's own list must carry the site as well, not just the one on the
    // server.
    EXPECT_EQ(w.mem_tetelek()->FieldByName(QStringLiteral("telep_id"))->AsInteger(), site);
}

TEST_F(BankEntryWindowTest, TotalsThatDisagreeAskBeforeTheCloseAndCancelKeepsTheStatement)
{
    loginCashier();
    TbankForm w;
    startStatement(w);
    // The stated credit is 1000, but the single item brings 400. The credit side and the balance
    // are both off by 600, so the close has to ask.
    w.bevetel->SetValue(1000);
    addCreditItem(w, "400", "Részfizetés");
    // The answer is queued before the click, because the question is asked while the click is
    // still being handled.
    dialogs.answerNext(mrCancel);
    QTest::mouseClick(w.felirBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("záró egyenleg"))) << dialogs.messages().first().toStdString();
    // Cancel must stop the close before anything is booked. The temporary head keeps its state of
    // being under entry, and the account stays locked to it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_document where bank_account_id = 30199 and "
                                         "document_number_external = 8")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select allapot from bank_fej_rogz_temp where bank_id = 30199")),
              QStringLiteral("ROGZITES_ALATT"));
    EXPECT_FALSE(w.bankComboBox->isEnabled());
}

TEST_F(BankEntryWindowTest, TheItemWindowRefusesBadItemsAndWritesNothing)
{
    // Without bank symbols, whether or not the installation keeps the setting's row.
    const qiro::test::FlagSetting noSymbols(server.port(), QStringLiteral("using_bank_symbols"), false);
    // The refusals as the cashier reads them, from the program's language file.
    const choosertest::LanguageFileScope language(0);
    loginCashier();
    TbankForm w;
    startStatement(w);
    // The head is written up front, so the rounds below differ in the item alone and a refusal
    // cannot come from the head.
    ASSERT_TRUE(w.HeadWrite());
    // Each row breaks one rule and keeps those that are checked before it, so exactly one message
    // is expected. A title of 0 means that no title is chosen at all.
    const struct
    {
        int type, title;
        const char *amount;
        const char *message;
    } cases[] = {
        {BankCredit, 31611, "0", "nagyobbnak kell lennie nullánál"},
        {BankCredit, 0, "100", "jogcím megadása kötelező"},
        // "Vevői jóváírás" settles an invoice that must be chosen.
        {BankCredit, 8, "100", "számlát kell választani"},
        // "Szállítói terhelés" may take an invoice, so it needs a partner.
        {BankDebit, 9, "100", "partner megadása kötelező"},
    };
    for (const auto &c : cases) {
        dialogs.clear();
        // Empties the record of calls sent so far, so the look at it after the window has closed
        // covers this round alone.
        takeSent();
        bool stayed = false;
        OnModal<TbanktetForm> item([&](TbanktetForm *i) {
            activate(i);
            i->tipusComboBox->setCurrentIndex(c.type);
            if (c.title > 0) {
                ASSERT_TRUE(i->TakeTitle(c.title)) << c.title;
            }
            i->meOsszeg->setFocus();
            QTest::keyClicks(i->meOsszeg, QLatin1String(c.amount));
            i->eMegjegyzes->setFocus();
            QTest::mouseClick(i->felirBtn, Qt::LeftButton);
            // Noted before the exit button is pressed, since the window is gone afterwards. A
            // refused item has to leave the window open for correction.
            stayed = i->isVisible();
            QTest::mouseClick(i->kilepBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
        EXPECT_TRUE(stayed) << c.message;
        ASSERT_EQ(dialogs.messages().size(), 1) << c.message;
        EXPECT_TRUE(dialogs.messages().first().contains(QString::fromUtf8(c.message))) << dialogs.messages().first().toStdString();
        // The refusal comes from the window's own checks: the call that writes an item must not
        // even have been sent. The count of stored items at the end confirms it from the server's
        // side.
        EXPECT_TRUE(ProcedureCalls(takeSent(), QStringLiteral("BANK_TET_INS_TEMP")).isEmpty()) << c.message;
    }
    EXPECT_EQ(tempValue(QStringLiteral("count(*)"), QStringLiteral("1 = 1")), QStringLiteral("0"));
}

TEST_F(BankEntryWindowTest, AnInvoiceOfThePartnerFillsTheItemAndACreditNoteNeedsTheOtherSide)
{
    // Two open customer invoices of partner 2 of this test: an invoice and a credit note.
    serverSql(QStringLiteral(
        "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, "
        "inv_id, inv_type_id, document_number, document_date, cus_debit_amount, cus_credit_amount, "
        "cus_debit_amount_curr, cus_credit_amount_curr, currency_iso_code, variable_symbol) values "
        "(31690, '{CA-T31690}', 2, 1, 1, 31690, 1, 'SZ-T/31690', '%1', 125000, 0, 125000, 0, 'HUF', 'VS31690'), "
        "(31691, '{CA-T31691}', 2, 1, 1, 31691, 1, 'JSZ-T/31691', '%1', 0, 20000, 0, 20000, 'HUF', 'VS31691')")
                  .arg(today().toString(Qt::ISODate)));
    // The invoice itself asks 127,000 (its account item stands at 125,000).
    serverSql(QStringLiteral("insert into invoice (inv_id, cus_id, inv_type_id, filing_prefix, curr_netto, curr_vat) "
                             "values (31690, 2, 1, 'SZ-T/31690', 100000, 27000)"));
    loginCashier();
    TbankForm w;
    startStatement(w);
    int offered = 0;
    QString memo, symbol, refusal, listed;
    double amount = 0;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        activate(i);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(8));
        // The partner is set after the title, and the list of invoices is then filled for him.
        // Both the invoice and the credit note are offered; the credit note is refused at the
        // write, not left out of the list.
        i->SetPartner(2);
        offered = i->InvoiceCount();
        listed = i->szamlasz->itemText(i->szamlasz->findData(31690));
        // The credit note cannot be settled by a customer title that receives money.
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31691));
        // The messages are cleared right before the click, so that the first one afterwards is the
        // refusal of the credit note.
        dialogs.clear();
        QTest::mouseClick(i->felirBtn, Qt::LeftButton);
        refusal = dialogs.messages().value(0);
        // The window is still open after the refusal. Choosing the invoice replaces what the
        // credit note had filled in: the remark, the variable symbol and the amount all come from
        // the new choice.
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31690));
        memo = i->eMegjegyzes->text();
        symbol = i->ce_variable_s->text();
        amount = i->meOsszeg->Value();
        QTest::mouseClick(i->felirBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(offered, 2);
    // The list shows the amount as every amount of the program reads, grouped.
    EXPECT_EQ(listed, QStringLiteral("SZ-T/31690; ") + qiro::AmountText(125000, 2) +
                          QStringLiteral(" HUF; ") + qiro::ShortDateText(today()));
    EXPECT_TRUE(refusal.contains(QStringLiteral("Jóváíró számlát"))) << refusal.toStdString();
    EXPECT_EQ(memo, QStringLiteral("SZ-T/31690"));
    EXPECT_EQ(symbol, QStringLiteral("VS31690"));
    EXPECT_EQ(amount, 125000);
    // Invoice id, invoice number and partner id have to arrive together, because they link the
    // item to the invoice it settles.
    EXPECT_EQ(tempValue(QStringLiteral("t.szlafej_id || '/' || t.szamlasz || '/' || t.knyvcim_id"), QStringLiteral("1 = 1")),
              QStringLiteral("31690/SZ-T/31690/2"));
    EXPECT_EQ(w.bevetelr->Value(), 125000);
    // The list tells what the invoice still asks once the item pays it: the first item as the
    // server lists it, a second one of the same invoice as the window adds it.
    ASSERT_TRUE(w.mem_tetelek()->Locate(QStringLiteral("szlafej_id"), 31690, {}));
    // The invoice asks 100,000 + 27,000 = 127,000 and the item pays 125,000, so 2,000 is left.
    // Taken from the account item of 125,000 the result would be 0, which is how the test tells
    // the two sources apart.
    EXPECT_DOUBLE_EQ(w.mem_tetelek()->FieldByName(QStringLiteral("to_pay_temp"))->AsFloat(), 2000.0);
    OnModal<TbanktetForm> second([&](TbanktetForm *i) {
        activate(i);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(8));
        i->SetPartner(2);
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31690));
        // The home amount and the currency amount are both set, to the same figure, because the
        // account is kept in the home currency.
        i->meOsszeg->SetValue(1000);
        i->dOsszeg->SetValue(1000);
        dialogs.answerNext(mrNo); // the invoice stands on the statement already: keep it
        QTest::mouseClick(i->felirBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(second.answered());
    ASSERT_EQ(w.mem_tetelek()->RecordCount(), 2);
    // The row added by the window counts its own payment alone: 127,000 - 1,000 = 126,000. The
    // 125,000 of the first item is not taken off here as well.
    EXPECT_DOUBLE_EQ(w.mem_tetelek()->FieldByName(QStringLiteral("to_pay_temp"))->AsFloat(), 126000.0);
}

// Varga Éva pays a supplier's invoice by bank under the supplier title "Szállítói terhelés":
// the invoice the supplier's account holds (what he invoiced) is paid, his credit note is
// refused. Before, the supplier side's invoices were listed as credit notes, so that every
// supplier invoice was refused with the credit note's message.
TEST_F(BankEntryWindowTest, ASuppliersInvoiceIsPaidUnderTheSupplierTitleAndHisCreditNoteIsNot)
{
    // On the supplier's side the invoice stands in the debit column (63,500) and the credit note
    // in the credit column (12,700), under account type 2. The customer rows in the other tests
    // use type 1 and the cus_ columns.
    serverSql(QStringLiteral(
        "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, "
        "inv_id, inv_type_id, document_number, document_date, sup_debit_amount, sup_credit_amount, "
        "sup_debit_amount_curr, sup_credit_amount_curr, currency_iso_code, variable_symbol) values "
        "(31692, '{CA-T31692}', 2, 2, 1, 31692, 3, 'BE-T/31692', '%1', 63500, 0, 63500, 0, 'HUF', 'VS31692'), "
        "(31693, '{CA-T31693}', 2, 2, 1, 31693, 3, 'BJ-T/31693', '%1', 0, 12700, 0, 12700, 'HUF', 'VS31693')")
                  .arg(today().toString(Qt::ISODate)));
    loginCashier();
    TbankForm w;
    startStatement(w);
    int offered = 0;
    QString creditNote, invoice;
    double amount = 0;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        activate(i);
        i->tipusComboBox->setCurrentIndex(BankDebit);
        ASSERT_TRUE(i->TakeTitle(9));
        i->SetPartner(2);
        offered = i->InvoiceCount();
        // The credit note is tried first, because a refused item leaves the window open and a
        // written one closes it. The invoice can then be paid in the same window.
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31693));
        dialogs.clear();
        QTest::mouseClick(i->felirBtn, Qt::LeftButton);
        // Asking for the first message by value gives an empty text when there is none, so a
        // missing refusal fails in the check below and does not break the handler.
        creditNote = dialogs.messages().value(0);
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31692));
        amount = i->meOsszeg->Value();
        dialogs.clear();
        QTest::mouseClick(i->felirBtn, Qt::LeftButton);
        // All messages are kept as one text; compared with an empty string, a failure prints what
        // the window said.
        invoice = dialogs.messages().join(u' ');
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(offered, 2);
    EXPECT_TRUE(creditNote.contains(QStringLiteral("Jóváíró számlát"))) << creditNote.toStdString();
    EXPECT_EQ(invoice.toStdString(), "");
    EXPECT_EQ(amount, 63500);
    // The amount is cast to a whole number, so the comparison does not depend on how the server
    // writes decimals.
    EXPECT_EQ(tempValue(QStringLiteral("t.szlafej_id || '/' || t.szamlasz || '/' || cast(t.btorzs_osszeg as integer)"), QStringLiteral("1 = 1")),
              QStringLiteral("31692/BE-T/31692/63500"));
}

// A name typed in the item's partner field that fits two partners (the demo's two "Szabó
// Péter") is chosen in the partner chooser once Enter leaves the field; the chooser's
// choice becomes the item's partner, and leaving towards "Kilép" asks nothing.
TEST_F(BankEntryWindowTest, EnterOnAPartnersNameThatFitsTwoOpensTheChooser)
{
    // The test stands on the demo holding this name exactly twice. With one match no chooser would
    // be needed, so the condition is checked first.
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from customer where cus_name = 'Szabó Péter'")),
              QStringLiteral("2"));
    loginCashier();
    TbankForm w;
    startStatement(w);
    // Start values that no correct run produces for the first two, so a handler that did not run
    // cannot pass for a good result.
    int offered = -1, partner = 0, afterKilep = 0;
    QString shown;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        activate(i);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(8));
        OnModal<TfrmCustomer> chooser(
            [&](TfrmCustomer *c) {
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                offered = c->qrySearch()->RecordCount();
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            },
            3000);
        i->CE_partner->setFocus();
        i->CE_partner->insert(QStringLiteral("Szabó Péter"));
        // Enter leaves the field, and that starts the lookup of the typed name.
        QTest::keyClick(i->CE_partner, Qt::Key_Return);
        // The chooser is not waited for by the key press itself, so the test lets events run until
        // it has been answered. The partner is taken over after that and needs a wait of its own.
        QIRO_WAIT_TRUE(chooser.answered(), 10000);
        QIRO_WAIT_TRUE(i->PartnerId() != 0, 10000);
        partner = i->PartnerId();
        shown = i->CE_partner->text();
        // A name typed again and left towards the exit opens no chooser.
        OnModal<TfrmCustomer> none([&](TfrmCustomer *c) { c->reject(); }, 500);
        i->CE_partner->setFocus();
        i->CE_partner->selectAll();
        qiro::test::typeText(i->CE_partner, QStringLiteral("Szabó"));
        // The focus goes to the exit button directly, which is how the window can tell that the
        // user is leaving and not moving on to the next field.
        i->kilepBtn->setFocus();
        // Lets pending events run once, so a lookup put off until after the focus change would
        // have opened its chooser by now.
        QTest::qWait(0);
        afterKilep = none.answered() ? 1 : 0;
        QTest::mouseClick(i->kilepBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(offered, 2);
    // Either of the two partners is right, as the order of the chooser's rows is not part of this
    // test. The field shows the partner's code before the name, so the name is looked for at the
    // end of the text.
    EXPECT_TRUE(partner == 20501 || partner == 40501) << partner;
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Szabó Péter"))) << shown.toStdString();
    EXPECT_EQ(afterKilep, 0);
}

TEST_F(BankEntryWindowTest, ChosenAccountItemsWriteOneItemEachAndOneItemFillsTheWindow)
{
    // Two open invoices of the same partner with different amounts, so that the two items written
    // from them can be told apart.
    serverSql(QStringLiteral(
        "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, "
        "inv_id, inv_type_id, document_number, document_date, cus_debit_amount, cus_debit_amount_curr, "
        "currency_iso_code, variable_symbol) values "
        "(31692, '{CA-T31692}', 2, 1, 1, 31692, 1, 'SZ-T/31692', '%1', 70000, 70000, 'HUF', 'VS31692'), "
        "(31693, '{CA-T31693}', 2, 1, 1, 31693, 1, 'SZ-T/31693', '%1', 30000, 30000, 'HUF', 'VS31693')")
                  .arg(today().toString(Qt::ISODate)));
    loginCashier();
    TbankForm w;
    startStatement(w);
    // Builds a row in the form in which the account query hands over its choice. The amount in
    // currency equals the home amount, because the rows are in the home currency. An invoice id of
    // 0 stands for an account item without an invoice.
    const auto choice = [](qint64 account, qint64 invoice, const char *value, const char *number) {
        TAccountChoiceRow r;
        r.accountId = account;
        r.invoiceId = invoice;
        r.customerId = 2;
        r.value = D(value);
        r.valueCurr = r.value;
        r.accountType = 1;
        r.currencyCode = QStringLiteral("HUF");
        r.itemDate = qiro::ClockNow().date().toString(QStringLiteral("yyyy.MM.dd"));
        r.filingNumber = QLatin1String(number);
        return AccountChoiceObject(r);
    };
    QString memo;
    double amount = 0;
    // The start values are the opposite of what is expected, so the checks fail if the handler
    // does not run to its end.
    bool linkButtons = false, closedByOne = true, closedByTwo = false;
    OnModal<TbanktetForm> one([&](TbanktetForm *i) {
        activate(i);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(8));
        linkButtons = i->folyBtn->isVisible() && i->szamlaBtn->isVisible();
        // An account item without an invoice: its number and amount, the window stays.
        i->TakeAccountItems({choice(31002, 0, "-800000", "BK-2026/0311")});
        memo = i->eMegjegyzes->text();
        // The account item carries -800,000, but the field takes the amount without its sign: the
        // side of the item is told by its type.
        amount = i->meOsszeg->Value();
        closedByOne = !i->isVisible();
        // With two rows the window writes an item for each and closes by itself, so no button is
        // pressed here. The result is read afterwards from the statement's list.
        i->TakeAccountItems({choice(31692, 31692, "70000", "SZ-T/31692"), choice(31693, 31693, "30000", "SZ-T/31693")});
        closedByTwo = !i->isVisible();
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(one.answered());
    EXPECT_TRUE(linkButtons);
    EXPECT_EQ(memo, QStringLiteral("BK-2026/0311"));
    EXPECT_EQ(amount, 800000);
    EXPECT_FALSE(closedByOne);
    EXPECT_TRUE(closedByTwo);
    // Invoice, amount and account item are read in the order of the items. The account item ids
    // were chosen equal to the invoice ids, so the same number stands at both ends.
    EXPECT_EQ(tempValue(QStringLiteral("group_concat(t.szlafej_id || ':' || t.btorzs_osszeg || ':' || t.foly_id, ',')"),
                        QStringLiteral("1 = 1 order by t.sorsz")),
              QStringLiteral("31692:70000:31692,31693:30000:31693"));
    EXPECT_EQ(w.mem_tetelek()->RecordCount(), 2);
    // The list and the total include both items: 70,000 + 30,000.
    EXPECT_EQ(w.bevetelr->Value(), 100000);
}

TEST_F(BankEntryWindowTest, AForeignAccountRevaluesItsCreditsWithinTheYearAndNeedsTheRateAccountsToClose)
{
    // A euro account of this test, the day's rate and a rate of the year's first day.
    const QDate first(today().year(), 1, 1);
    serverSql(QStringLiteral("insert into bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza, dev_tip) "
                             "values (30198, 'TD', 'Teszt Deviza', '11111111-22222222-30198', 1, 2, 'D')"));
    // The demo's euro rates would stand between the two days.
    serverSql(QStringLiteral("delete from rate where currency_id = 2"));
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (31791, 2, '%1', 400)")
                  .arg(first.toString(Qt::ISODate)));
    // On the first of January both days are the same, and a second rate row for that day would
    // clash with the first. The single rate of 400 then holds for the whole test.
    if (today() != first)
        serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (31792, 2, '%1', 410)")
                      .arg(today().toString(Qt::ISODate)));
    // Follows the rows above: 410 on an ordinary day and 400 on the first of January, so the
    // expected amounts below fit on either day.
    const double todayRate = today() != first ? 410 : 400;
    loginCashier();
    TbankForm w;
    w.Prepare();
    activate(&w);
    w.SelectBank(30198);
    // The focus moves to the credit field in the account's currency, because the one in home
    // currency is hidden for such an account and could not take it.
    typeDate(w.hataredt, today(), w.bevetel_curr);
    ASSERT_EQ(w.Rate(), todayRate);
    EXPECT_TRUE(w.bevetel_curr->isVisible());
    EXPECT_FALSE(w.bevetel->isVisible());
    w.bevetel_curr->SetValue(100);
    w.kiadas_curr->SetValue(30);
    for (const auto &[type, title, amount] : {std::tuple{BankCredit, 31611, "100"}, std::tuple{BankDebit, 31612, "30"}}) {
        // The parts of the tuple are copied into captures of their own, because names from a
        // structured binding cannot be captured by the reference default in C++17.
        OnModal<TbanktetForm> item([&, type = type, title = title, amount = amount](TbanktetForm *i) {
            activate(i);
            i->tipusComboBox->setCurrentIndex(type);
            ASSERT_TRUE(i->TakeTitle(title));
            i->dOsszeg->setFocus();
            QTest::keyClicks(i->dOsszeg, QLatin1String(amount));
            i->eMegjegyzes->setFocus();
            // A foreign account's items are typed in its currency: the home amount follows.
            EXPECT_TRUE(i->meOsszeg->isReadOnly()) << amount;
            QTest::mouseClick(i->felirBtn, Qt::LeftButton);
        });
        dialogs.clear();
        QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
        ASSERT_TRUE(item.answered());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }
    // The home amounts are the typed amounts times the day's rate. With 410 the text is
    // J:41000:410,T:12300:410. The placeholder for the rate is used twice.
    EXPECT_EQ(tempValue(QStringLiteral("group_concat(t.beki_tipus || ':' || t.btorzs_osszeg || ':' || t.rate, ',')"),
                        QStringLiteral("1 = 1 order by t.sorsz")),
              QStringLiteral("J:%1:%2,T:%3:%2").arg(100 * todayRate).arg(todayRate).arg(30 * todayRate));
    // The totals of a foreign account are kept in its own currency: 100 of 100 is recorded,
    // although the item is worth 41,000 in the home currency.
    EXPECT_EQ(w.bevetelr->Value(), 100);
    EXPECT_EQ(w.jovairelt->Value(), 0);

    // The year's first day: the credit follows its rate, the debit keeps its own.
    activate(&w);
    QTest::mouseClick(w.datumModBtn, Qt::LeftButton);
    ASSERT_TRUE(w.mod_date->hasFocus());
    // Leaving the new date carries out the change. The date is in the same year, so it is
    // accepted, and the rate of that day is fetched.
    typeDate(w.mod_date, first, w.bevetel_curr);
    ASSERT_TRUE(w.bevetel_curr->hasFocus());
    EXPECT_EQ(w.Rate(), 400);
    // The credit becomes 100 x 400 = 40,000. The debit stays at 30 x 410 = 12,300 on an ordinary
    // day, so the two sides are treated differently by the same date change.
    EXPECT_EQ(tempValue(QStringLiteral("group_concat(t.beki_tipus || ':' || t.btorzs_osszeg, ',')"),
                        QStringLiteral("1 = 1 order by t.sorsz")),
              QStringLiteral("J:40000,T:%1").arg(30 * todayRate));

    // The totals agree, but the automatic rate difference lacks an account.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'aut_rate_enable'"));
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'aut_rate_diff_in_s'"));
    // The program reads its parameters from a cache, so without this reload the close would still
    // work with the values from before the two updates.
    dm->ReloadSysParamCache();
    dialogs.clear();
    QTest::mouseClick(w.felirBtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("árfolyam"))) << dialogs.messages().first().toStdString();
    // The message must stop the close: no document may exist for the account, even though the
    // totals agree.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_document where bank_account_id = 30198")),
              QStringLiteral("0"));
}

TEST_F(BankEntryWindowTest, OneBankLineIsSplitIntoPastedItemsThatReplaceIt)
{
    loginCashier();
    TbankForm w;
    startStatement(w);
    w.bevetel->SetValue(1000);
    addCreditItem(w, "1000", "Gyűjtő átutalás");
    ASSERT_EQ(w.mem_tetelek()->RecordCount(), 1);
    double toSplit = 0, counted = 0;
    int collective = 0;
    QString refusal;
    // The split window is used while the click on its button is still running, so its handler is
    // set up first and the answers to the surrounding questions are queued below.
    OnModal<Tbank_tobbForm> split([&](Tbank_tobbForm *t) {
        activate(t);
        toSplit = t->bevetel_curr->Value();
        // The number under which the split items belong together. The stored rows are compared
        // with it further down.
        collective = t->CollectiveNumber();
        // A row the server refuses (no home amount) ends the walk; the rows before it stay.
        QApplication::clipboard()->setText(QStringLiteral("\t\t\t600\t600\n\t\t\t0\t100\n\t\t\t400\t400\n"));
        // The three tabs at the start of a pasted line skip three columns, so the numbers land in
        // the home amount and the currency amount. Of the three lines the first is written, the
        // second is refused, and the third is not reached.
        t->tetelGrid->setFocus();
        QTest::keyClick(t->tetelGrid, Qt::Key_V, Qt::ControlModifier);
        // The second message is read, because the first one is the question about splitting the
        // current row, asked before this window opened.
        refusal = dialogs.messages().value(1);
        // The refused row is dropped from the grid: the rest is pasted again.
        t->LoadItems();
        // The 600 from the first paste is stored already, so just the remaining 400 is pasted.
        // Counted together they give the full 1000.
        QApplication::clipboard()->setText(QStringLiteral("\t\t\t400\t400\n"));
        QTest::keyClick(t->tetelGrid, Qt::Key_V, Qt::ControlModifier);
        counted = t->ce_szamolt->Value();
        QTest::mouseClick(t->kilepBtn, Qt::LeftButton);
    });
    dialogs.clear();
    // The answers are used up in the order in which the questions come: before the split window,
    // inside it, and after it. Another question in between would shift them.
    dialogs.answerNext(mrYes); // split the current row
    dialogs.answerNext(mrOk);  // the refused pasted row
    dialogs.answerNext(mrYes); // delete the original row
    QTest::mouseClick(w.tobbUjBtn, Qt::LeftButton);
    ASSERT_TRUE(split.answered());
    EXPECT_EQ(toSplit, 1000);
    EXPECT_EQ(collective, 2);
    EXPECT_TRUE(refusal.contains(QStringLiteral("Már felírt"))) << refusal.toStdString();
    EXPECT_EQ(counted, 1000);
    // The original row of 1000 is gone and the two parts stand in its place under their common
    // number. The credit total is 1000 as before, and nothing is left to cover.
    EXPECT_EQ(tempValue(QStringLiteral("group_concat(t.btorzs_osszeg || ':' || t.gyujto_sorsz, ',')"),
                        QStringLiteral("1 = 1 order by t.sorsz")),
              QStringLiteral("600:2,400:2"));
    EXPECT_EQ(w.mem_tetelek()->RecordCount(), 2);
    EXPECT_EQ(w.bevetelr->Value(), 1000);
    EXPECT_EQ(w.jovairelt->Value(), 0);
}

TEST_F(BankEntryWindowTest, DatesOutsideTheOpenPeriodAndAnotherUsersStatementAreRefused)
{
    loginCashier();
    TbankForm w;
    w.Prepare();
    activate(&w);
    w.SelectBank(30199);
    // Both ends of the allowed period: tomorrow is too late, and the closing day itself is already
    // refused, so the first day that can be used is the one after it.
    const struct
    {
        QDate day;
        const char *message;
    } cases[] = {{today().addDays(1), "későbbi a mai napnál"},
                 {dm->CloseDateFull().date(), "legnagyobb zárás dátum"}};
    for (const auto &c : cases) {
        dialogs.clear();
        // The date is emptied first, so what is typed counts as a new entry in each round and does
        // not depend on what the last refusal left in the field.
        w.hataredt->SetDate(NoDate);
        typeDate(w.hataredt, c.day, w.nyito);
        ASSERT_FALSE(dialogs.messages().isEmpty()) << c.message;
        EXPECT_TRUE(dialogs.messages().first().contains(QString::fromUtf8(c.message))) << dialogs.messages().first().toStdString();
        // A refused date must not create a temporary head, since the account would then be locked
        // to a statement without a valid day.
        EXPECT_EQ(w.TempHeadId(), 0);
    }
    // Kiss Anna has statement 8 of the account under entry.
    serverSql(QStringLiteral("insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bizszama, bankfej_ev, "
                             "bankfej_datum, ugyi_id) values (31699, 30199, '8', %1, '%2', 2)")
                  .arg(m_year)
                  .arg(today().toString(Qt::ISODate)));
    dialogs.clear();
    w.hataredt->SetDate(NoDate);
    // The serial is typed before the date, because leaving the date is what looks for a statement
    // with this account, serial and year. The row inserted above belongs to user 2, not to the
    // cashier.
    w.nsorsz->setText(QStringLiteral("8"));
    typeDate(w.hataredt, today(), w.nyito);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("más szerkeszti"))) << dialogs.messages().first().toStdString();
    // The refusal takes back the serial and sets the account free, so the cashier can start with
    // another statement.
    EXPECT_EQ(w.nsorsz->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.bankComboBox->isEnabled());
}

// A kept statement dated in the closed year, resumed: a new item is refused by the server's
// rule, and the cashier reads the rule's words in a warning, never an error report with the
// program's class names or the error's number.
TEST_F(BankEntryWindowTest, TheServersRefusalOfAnItemIsAWarningInItsOwnWords)
{
    loginCashier();
    // Thirty days before the last closing day, so the date lies well inside the closed period. The
    // validity check catches a server without a closing date, for which the calculation would give
    // no day.
    const QDate closed = dm->CloseDateFull().date().addDays(-30);
    ASSERT_TRUE(closed.isValid());
    // The statement is inserted directly, because the entry window would refuse this date. The
    // user id is the cashier's own, so it is offered to her.
    serverSql(QStringLiteral("insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bszamlaszam, "
                             "bankfej_bizszama, bankfej_ev, bankfej_datum, bankfej_nyitoegyenleg, ugyi_id) values "
                             "(31697, 30199, '11111111-22222222-30199', '9', %1, '%2', 500, 11001)")
                  .arg(closed.year())
                  .arg(closed.toString(Qt::ISODate)));
    TbankForm w;
    // Prepare opens the list of kept statements as soon as the user has one, so the handler must
    // exist before Prepare is called, not just before the window is shown.
    OnModal<Tfrmbanktemp> choose([&](Tfrmbanktemp *c) { QTest::mouseClick(c->modositBtn, Qt::LeftButton); });
    w.Prepare();
    activate(&w);
    ASSERT_EQ(w.TempHeadId(), 31697);
    dialogs.clear();
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_FALSE(dialogs.records().isEmpty());
    bool ruleTold = false;
    // Each message has to be a warning and free of internal words, and at least one has to contain
    // the rule itself. Without that last condition a vague message would pass as well.
    for (const auto &told : dialogs.records()) {
        EXPECT_EQ(told.DlgType, mtWarning) << told.Message.toStdString();
        ruleTold = ruleTold || told.Message.contains(QStringLiteral("könyvelési év zárása előtti"));
        for (const char *internal : {"EZClient", "Exception", "ORA-", "20100"})
            EXPECT_FALSE(told.Message.contains(QLatin1String(internal))) << told.Message.toStdString();
    }
    EXPECT_TRUE(ruleTold) << dialogs.messages().join(u'|').toStdString();
    OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
    QTest::mouseClick(w.kilepBtn, Qt::LeftButton);
}

// A kept statement that another session holds: the cashier declines to try again, the
// window keeps no statement and the electronic statements are in front.
TEST_F(BankEntryWindowTest, AKeptStatementHeldElsewhereLeavesTheElectronicStatementsInFront)
{
    // Together with the terminal flag below, the import format on the account is what lets the
    // page of electronic statements appear.
    serverSql(QStringLiteral("update bank_rogz set eb_imp_format_id = 16 where bank_id = 30199"));
    // The flag belongs to the demo's terminal and not to this test's own account, so its value is
    // kept for later. A missing value is read as empty text and is put back as null.
    const QString terminalBefore = serverValue(QStringLiteral(
        "select nvl(bank_terminal_installed, '') from terminal where computer_name = 'DEMO-PC'"));
    serverSql(
        QStringLiteral("update terminal set bank_terminal_installed = 'y' where computer_name = 'DEMO-PC'"));
    // The guard runs when the test is left, also after a failed assertion that returns early. It
    // is created before the lock row is inserted, so the row is removed in those cases too.
    const auto restore = qScopeGuard([&] {
        serverSql(
            QStringLiteral("update terminal set bank_terminal_installed = %1 where computer_name = 'DEMO-PC'")
                .arg(terminalBefore.isEmpty() ? QStringLiteral("null")
                                              : QStringLiteral("'%1'").arg(terminalBefore)));
        serverSql(QStringLiteral(
            "delete from lock_table where table_name = 'BANK_FEJ_ROGZ_TEMP' and record_id = '31696'"));
    });
    serverSql(
        QStringLiteral("insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bszamlaszam, "
                       "bankfej_bizszama, bankfej_ev, bankfej_datum, bankfej_nyitoegyenleg, ugyi_id) values "
                       "(31696, 30199, '11111111-22222222-30199', '8', %1, '%2', 500, 11001)")
            .arg(m_year)
            .arg(today().toString(Qt::ISODate)));
    // The lock names the same record as the kept statement, 31696, but another session and user.
    // That is what makes the statement count as held elsewhere.
    serverSql(QStringLiteral(
                  "insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                  "session_id, lock_begin_date) values ('BANK_FEJ_ROGZ_TEMP', '31696', 'default', '8', 2, "
                  "'kissa', 'another-session', '%1 08:00:00')")
                  .arg(today().toString(Qt::ISODate)));
    loginCashier();
    TbankForm w;
    OnModal<Tfrmbanktemp> choose([&](Tfrmbanktemp *c) { QTest::mouseClick(c->modositBtn, Qt::LeftButton); });
    dialogs.answerNext(mrNo); // not again
    // The whole sequence runs inside Prepare: the list of kept statements, the attempt to lock the
    // chosen one, and the question whether to try again, which the queued answer declines.
    w.Prepare();
    activate(&w);
    ASSERT_TRUE(choose.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Bank kivonat rögzítése")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.TempHeadId(), 0);
    ASSERT_TRUE(w.pages->isTabVisible(w.pages->indexOf(w.ts_ebank)));
    EXPECT_EQ(w.pages->currentWidget(), w.ts_ebank);
}

TEST_F(BankEntryWindowTest, AKeptStatementIsResumedAndLeavingCanDropIt)
{
    // Head and item fit together: a credit total of 120 and one item of 120, so nothing is left to
    // cover once the statement is resumed.
    serverSql(QStringLiteral("insert into bank_fej_rogz_temp (bankfej_id, bank_id, bankfej_bszamlaszam, "
                             "bankfej_bizszama, bankfej_ev, bankfej_datum, bankfej_nyitoegyenleg, bankfej_jovairas, "
                             "ugyi_id) values (31698, 30199, '11111111-22222222-30199', '8', %1, '%2', 500, 120, "
                             "11001)")
                  .arg(m_year)
                  .arg(today().toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into bank_torzs_rogz_temp (btorzs_id, bankfej_id, sorsz, beki_tipus, "
                             "btorzs_osszeg, btorzs_dev_osszeg, btorzs_megnevezes) values (31698, 31698, 1, 'J', "
                             "120, 120, 'Kamat')"));
    loginCashier();
    TbankForm w;
    int offered = 0;
    OnModal<Tfrmbanktemp> choose([&](Tfrmbanktemp *c) {
        offered = c->grbank_temp->RowCount();
        QTest::mouseClick(c->modositBtn, Qt::LeftButton);
    });
    // The list of kept statements opens in here, and the handler above picks the single row it
    // offers. The fields of the window are filled from that row afterwards.
    w.Prepare();
    activate(&w);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(w.TempHeadId(), 31698);
    EXPECT_EQ(w.nsorsz->text(), QStringLiteral("8"));
    EXPECT_EQ(w.nyito->Value(), 500);
    EXPECT_EQ(w.bevetelr->Value(), 120);
    EXPECT_EQ(w.jovairelt->Value(), 0);
    EXPECT_EQ(w.mem_tetelek()->RecordCount(), 1);
    EXPECT_FALSE(w.bankComboBox->isEnabled());

    // A date of another year cannot be given to the statement afterwards.
    dialogs.clear();
    QTest::mouseClick(w.datumModBtn, Qt::LeftButton);
    ASSERT_TRUE(w.mod_date->isVisible());
    // One year back is refused when the field is left. The message names the year the statement
    // has to stay in, and the date field is hidden again.
    typeDate(w.mod_date, today().addYears(-1), w.nyito);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().first().contains(QString::number(m_year))) << dialogs.messages().first().toStdString();
    EXPECT_FALSE(w.mod_date->isVisible());

    OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
    QTest::mouseClick(w.kilepBtn, Qt::LeftButton);
    EXPECT_TRUE(drop.answered());
    // Dropping removes the head from the server. The window itself stays open with the account
    // free, because the exit from a statement is not yet the exit from the window.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from bank_fej_rogz_temp where bankfej_id = 31698")),
              QStringLiteral("0"));
    EXPECT_TRUE(w.bankComboBox->isEnabled());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(BankEntryWindowTest, TheBankQueryChangesABookedStatementThroughItsTemporaryCopy)
{
    loginCashier();
    bool opened = false;
    // The same window serves booked statements. The page of electronic statements and the opening
    // balance are closed to the user then, because the statement already has its place in the
    // account.
    OnModal<TbankForm> entry([&](TbankForm *e) {
        opened = true;
        activate(e);
        EXPECT_EQ(e->BookedGuid(), QStringLiteral("{TB7}"));
        EXPECT_EQ(e->mem_tetelek()->RecordCount(), 1);
        EXPECT_FALSE(e->pages->isTabVisible(e->pages->indexOf(e->ts_ebank)));
        EXPECT_FALSE(e->nyito->isEnabled());
        EXPECT_EQ(e->bevetelr->Value(), 300);
        // A second item: the statement's credit total grows with it.
        e->bevetel->SetValue(350);
        // Items are added just as in a new statement. The stated credit was raised to 350 before,
        // so 300 + 50 agrees and the close asks nothing.
        addCreditItem(*e, "50", "Kamat jóváírás");
        QTest::mouseClick(e->felirBtn, Qt::LeftButton);
    });
    // The statement is found by account number, serial and date. The call returns after the window
    // has closed, so the tables can be read right away.
    EXPECT_TRUE(OpenBookedStatement(nullptr, QStringLiteral("11111111-22222222-30199"), 7, today()));
    EXPECT_TRUE(opened);
    // The document keeps its guid {TB7}: the change is written back into the same document and
    // does not create a second one.
    EXPECT_EQ(serverValue(QStringLiteral("select credit_amount_total || '/' || (select count(*) from "
                                         "bank_document_item i where i.bank_document_id = d.id) from bank_document d "
                                         "where guid = '{TB7}'")),
              QStringLiteral("350/2"));
    // An account the list does not hold: the entry opens without a statement.
    QString serialShown = QStringLiteral("?");
    // Starts as true, and the serial starts as a question mark, so an unopened window would fail
    // the checks below.
    bool booked = true;
    OnModal<TbankForm> empty([&](TbankForm *e) {
        serialShown = e->nsorsz->text();
        booked = !e->BookedGuid().isEmpty();
        QTest::mouseClick(e->kilepBtn, Qt::LeftButton);
    });
    // The result is false when no statement was found, although the window has been opened and
    // closed.
    EXPECT_FALSE(OpenBookedStatement(nullptr, QStringLiteral("99999999-00000000-00000"), 7, today()));
    EXPECT_TRUE(serialShown.isEmpty());
    EXPECT_FALSE(booked);
}

TEST_F(BankEntryWindowTest, ABookedItemIsShownReadOnlyWithItsStatementForAnyCaller)
{
    loginCashier();
    QString panel;
    bool writable = true;
    OnModal<TbanktetForm> shown([&](TbanktetForm *i) {
        // Read while the window is open, as one text: serial and item number, the credit amount in
        // the local number form, and the remark.
        panel = i->panelSerial->text() + u'|' + i->panelCredit->text() + u'|' + i->eMegjegyzes->text();
        // Two ways to change the item are looked at, the write button and the amount field. One of
        // them being open is enough to fail the test.
        writable = i->felirBtn->isVisible() || i->meOsszeg->isEnabled();
        EXPECT_TRUE(i->ZPanel1->isVisible());
        QTest::mouseClick(i->kilepBtn, Qt::LeftButton);
    });
    TBankItemRequest request;
    request.itemGuid = QStringLiteral("{TB7-1}");
    request.homeCurrency = true;
    // Called through the finance services and not from the entry window, so no statement is under
    // entry and the item window has to find its data by the guid alone.
    TFinanceServices::ShowBankItemEditor(request);
    EXPECT_TRUE(shown.answered());
    EXPECT_EQ(panel, QStringLiteral("7 / 1|300,00|Szerviz átutalás"));
    EXPECT_FALSE(writable);
}

TEST_F(BankEntryWindowTest, TheMenuItemOpensTheEntryForTheCashierOnly)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    takeSent();
    // The opener exists and reports the call as handled, even for a user without the right. That
    // the window did not open is seen from the calls sent: the list of kept statements was not
    // asked for.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_brogz"), {}, QStringLiteral("finance")));
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("bank_document.get_bank_temp_heads")).isEmpty());
    loginCashier();
    bool opened = false;
    // The handler is created after the first attempt, so it can meet only the cashier's window.
    OnModal<TbankForm> entry([&](TbankForm *e) {
        opened = true;
        QTest::mouseClick(e->kilepBtn, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("Open_brogz"), {}, QStringLiteral("finance"));
    EXPECT_TRUE(opened);
}

TEST(BankImportPlanTest, TheRowsOfBothLayoutsAndTheChecksOfTheirTotals)
{
    // Builds a sheet whose title row stands in the given row, counted from 1, with filler rows
    // above it. The data follow directly below, so one set of payments can be tried at several
    // positions.
    const auto factor = [](int headerRow, const QList<QStringList> &data) {
        QList<QStringList> cells;
        for (int r = 1; r < headerRow; ++r)
            cells << QStringList{QStringLiteral("x"), QStringLiteral("fejléc %1").arg(r)};
        cells << QStringList{QStringLiteral("Sor"), QStringLiteral("Kedvezményezett fizetési számla")};
        cells << data;
        return cells;
    };
    // The third row has an amount but an empty first column. It must end the data: counted in, its
    // 999 would spoil the total of 10,000.
    const QList<QStringList> payments{{"1", "11111111-2", "Kovács Kft.", "6000", "", "SZ-1"},
                                      {"2", "11111111-3", "Nagy Bt.", "4000", "", "SZ-2"},
                                      {"", "", "után", "999"}};
    TBankImportPlan plan = PlanBankImport(factor(20, payments), TBankImportKind::Factor, 10000, 0);
    EXPECT_EQ(plan.refusalTextId, 0);
    ASSERT_EQ(plan.rows.size(), 2); // the data end at the empty column A
    EXPECT_EQ(plan.rows.at(0).partner, QStringLiteral("Kovács Kft."));
    EXPECT_EQ(plan.rows.at(0).account, QStringLiteral("11111111-2"));
    EXPECT_EQ(plan.rows.at(1).description, QStringLiteral("SZ-2"));
    // The title row is found in row 20 and no longer in row 21. The other refusal is about the
    // sum: the payments give 10,000, while 9,000 is expected.
    EXPECT_EQ(PlanBankImport(factor(21, payments), TBankImportKind::Factor, 10000, 0).refusalTextId, 1000025);
    EXPECT_EQ(PlanBankImport(factor(3, payments), TBankImportKind::Factor, 9000, 0).refusalTextId, 1000026);

    // The card layout has its titles in the first row and other columns: partner, invoice, amount
    // and description. One payment has no amount, so the sheet adds up to 4000 + 5900 = 9900.
    const QList<QStringList> card{{"Partner", "", "", "", "Számla", "Összeg", "Leírás"},
                                  {"Kiss Anna", "", "", "", "SZ-10", "4000", "Kártya 1"},
                                  {"Tóth Béla", "", "", "", "SZ-11", "", "üres összeg"},
                                  {"Varga Éva", "", "", "", "SZ-12", "5900", "Kártya 2"}};
    // The sum of 9900 is compared with the expected amount. For 10,000 the gap of 100 is taken as
    // commission at 2 percent, but refused at 1 percent or with no percentage. An expected 9900
    // needs no commission. For 9800 the payments are higher than the amount, which is refused
    // whatever the percentage is.
    const struct
    {
        qint64 expected;
        double percentage;
        int refusal;
        qint64 commission;
    } cases[] = {{10000, 2, 0, 100}, {10000, 1, 1000049, 0}, {10000, 0, 1000049, 0},
                 {9900, 0, 0, 0},    {9800, 2, 1000041, 0}};
    for (const auto &c : cases) {
        plan = PlanBankImport(card, TBankImportKind::Card, c.expected, c.percentage);
        EXPECT_EQ(plan.refusalTextId, c.refusal) << c.expected << " " << c.percentage;
        EXPECT_EQ(plan.commission, c.commission) << c.expected << " " << c.percentage;
        if (c.refusal == 0) {
            // The row without an amount counts 0 and is not written.
            ASSERT_EQ(plan.rows.size(), 2);
            EXPECT_EQ(plan.rows.at(1).invoice, QStringLiteral("SZ-12"));
            EXPECT_EQ(plan.withCommission, c.commission > 0);
        }
    }

    // An amount that is no whole number stops the import instead of counting as nothing.
    for (const char *bad : {"4000,5", "12.5", "négyezer"}) {
        QList<QStringList> sheet = card;
        // Replaces the amount of the first payment. The sheet is copied anew for each bad value,
        // so the rounds do not influence each other.
        sheet[1][5] = QString::fromUtf8(bad);
        // The percentage is set high on purpose. If the bad amount counted as 0, the sheet would
        // give 5900 and the gap of 4100 would pass as commission at 50 percent. The refusal can
        // therefore come only from the cell itself.
        plan = PlanBankImport(sheet, TBankImportKind::Card, 10000, 50);
        EXPECT_EQ(plan.refusalTextId, 9850171) << bad;
        // The text of the cell is handed back as it stands, so the message can name the value that
        // was not understood.
        EXPECT_EQ(plan.refusalArgument, QString::fromUtf8(bad));
        EXPECT_TRUE(plan.rows.isEmpty()) << bad;
    }
    // The sheet's own number forms stay whole numbers.
    QList<QStringList> spaced = card;
    spaced[1][5] = QStringLiteral("4 000");
    spaced[3][5] = QStringLiteral("5900.0");
    // A blank between the thousands and a tail of ".0" are accepted, so the sum is 9900 again and
    // the commission 100. A real fraction such as 12.5 is not.
    plan = PlanBankImport(spaced, TBankImportKind::Card, 10000, 2);
    EXPECT_EQ(plan.refusalTextId, 0);
    EXPECT_EQ(plan.commission, 100);
}

TEST_F(BankEntryWindowTest, ACardSettlementIsReplacedByItsPaymentsAndTheCommission)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Done before the import runs, since the import reads the workbook through the registered
    // packages.
    RegisterOfficePackages();
    const QString file = dir.filePath(QStringLiteral("kartya.xlsx"));
    {
        TWorkbookPackage package;
        // The workbook lives in this inner block, so it is closed and freed before the import
        // window opens the same file.
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        const QList<QStringList> rows{{"Partner", "", "", "", "Számla", "Összeg", "Leírás"},
                                      {"Kiss Anna", "", "", "", "SZ-10", "4000", "Kártya 1"},
                                      {"Varga Éva", "", "", "", "SZ-12", "5900", "Kártya 2"}};
        // The cell call takes the column first and then the row, both counted from 0. Empty cells
        // are left out of the file.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows.at(r).size(); ++c)
                if (!rows.at(r).at(c).isEmpty())
                    book->SetCellValue(c, r, rows.at(r).at(c));
        book->SaveDoc(file);
        book->CloseDoc(false);
    }
    loginCashier();
    TbankForm w;
    startStatement(w);
    w.bevetel->SetValue(10000);
    // The lump sum of 10,000 that the card company paid in. The import works on this row and
    // replaces it with the single payments.
    addCreditItem(w, "10000", "Kártyás elszámolás");
    ASSERT_TRUE(w.xlsBtn->isVisible());
    QStringList messages;
    OnModal<Tbank_import_Form> import([&](Tbank_import_Form *i) {
        i->Edit7->setText(file);
        i->tip_RadioGroup->setCurrentIndex(int(TBankImportKind::Card));
        // Two titles are needed, and the second argument keeps them apart. With 2 percent allowed,
        // the gap of 10,000 - 9,900 = 100 is accepted.
        ASSERT_TRUE(i->TakeTitle(31611, false));
        ASSERT_TRUE(i->TakeTitle(31612, true));
        i->szazalek->SetValue(2);
        QTest::mouseClick(i->button1, Qt::LeftButton);
        // Taken while the handler still runs, so the first message is the import's own and not the
        // question about the lump sum that follows.
        messages = dialogs.messages();
    });
    dialogs.clear();
    QTest::mouseClick(w.xlsBtn, Qt::LeftButton);
    ASSERT_TRUE(import.answered());
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.first().contains(QStringLiteral("sikeresen"))) << messages.first().toStdString();
    // The lump sum went (its delete question answered OK); the commission and the two payments stay.
    EXPECT_EQ(tempValue(QStringLiteral("group_concat(t.btorzs_osszeg || ':' || t.beki_tipus, ',')"),
                        QStringLiteral("1 = 1 order by t.sorsz")),
              QStringLiteral("100:J,4000:J,5900:J"));
    EXPECT_EQ(w.mem_tetelek()->RecordCount(), 3);
    // The parts add up to the row they replace: 100 + 4,000 + 5,900 = 10,000. The recorded credit
    // is unchanged and nothing is left to cover.
    EXPECT_EQ(w.bevetelr->Value(), 10000);
    EXPECT_EQ(w.jovairelt->Value(), 0);
}

TEST(TransferReceiptTest, TheFirstBadStatusSticksAndABlankHeadIsNoBatch)
{
    // The status of a following line stands after twenty characters, while in the first line it
    // stands right after the ten characters of the batch number.
    const QString pad20 = QString(20, u' ');
    // A blank or an E is a good status. In the second row the X makes the receipt bad, and the
    // blank status after it does not repair that. Ten blanks in place of the number give batch 0.
    // A line that ends after the number is good, an X right after it is bad, and a receipt without
    // lines is bad.
    const struct
    {
        QStringList lines;
        bool good;
        qint64 head;
    } cases[] = {
        {{QStringLiteral("0000001234 Rendben"), pad20 + QStringLiteral("E átutalás")}, true, 1234},
        {{QStringLiteral("0000001234 "), pad20 + QStringLiteral("X hiba"), pad20 + QStringLiteral(" jó")}, false, 1234},
        {{QStringLiteral("          E")}, true, 0},
        {{QStringLiteral("0000004321")}, true, 4321},
        {{QStringLiteral("0000004321X")}, false, 4321},
        {{}, false, 0},
    };
    for (const auto &c : cases) {
        const TTransferReceipt r = ReadTransferReceipt(c.lines);
        EXPECT_EQ(r.good, c.good) << c.lines.join(u'|').toStdString();
        EXPECT_EQ(r.HeadId(), c.head) << c.lines.join(u'|').toStdString();
    }
    // The batch is updated with the ten characters as they stand.
    EXPECT_EQ(ReadTransferReceipt({QStringLiteral("0000001234 ")}).headIdText, QStringLiteral("0000001234"));
}

TEST_F(BankEntryWindowTest, TheBatchListTakesTheReceiptsInAndDeletesAndReopensBatches)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("ki")), in = dir.filePath(QStringLiteral("be"));
    // Just the outgoing folder is created here. The incoming one, with its folders for good and
    // bad receipts, has to be made when the receipts are filed.
    QDir().mkpath(out);
    serverSql(QStringLiteral("update bank_rogz set eb_exp_dir = '%1', eb_imp_dir = '%2' where bank_id = 30199")
                  .arg(out, in));
    const QString day = today().addDays(-1).toString(Qt::ISODate);
    // Two batches wait for their receipts with the flag 'f', and a third one without a flag is
    // still open. The first has items of 1500 and 2500, which add up to the 4000 shown in the
    // list.
    serverSql(QStringLiteral("insert into ebank_head (head_id, bank_id, statement_date, flag) values "
                             "(31791, 30199, '%1', 'f'), (31792, 30199, '%1', 'f'), (31793, 30199, '%1', null)")
                  .arg(day));
    serverSql(QStringLiteral("insert into ebank_item_out (item_id, head_id, amount) values (31791, 31791, 1500), "
                             "(31792, 31791, 2500), (31793, 31793, 700)"));
    // Writes a receipt into the outgoing folder, where the list looks for them. The lines are
    // joined and ended with a line break.
    const auto receipt = [&](const char *name, const QStringList &lines) {
        QFile f(QDir(out).filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(lines.join(u'\n').toUtf8() + '\n');
    };
    receipt("a.nyu", {QStringLiteral("0000031791 OK"), QString(20, u' ') + QStringLiteral("E")});
    // The X in the status column makes this receipt a failed one, while the first receipt carries
    // an E.
    receipt("b.nyu", {QStringLiteral("0000031792 OK"), QString(20, u' ') + QStringLiteral("X")});
    loginCashier();
    Tfrm_ebank_exp_nez w;
    w.show();
    w.bankComboBox->setCurrentIndex(w.bankComboBox->findData(30199));
    dialogs.clear();
    // The search takes in the waiting receipts before it fills the list, so the rows already show
    // the new states.
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    // One failed receipt is reported; both are filed.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("b.nyu"))) << dialogs.messages().first().toStdString();
    EXPECT_TRUE(QFile::exists(QDir(in).filePath(QStringLiteral("log/a.nyu"))));
    EXPECT_TRUE(QFile::exists(QDir(in).filePath(QStringLiteral("error/b.nyu"))));
    // Both receipts have left the outgoing folder, so the next search does not read them a second
    // time.
    EXPECT_TRUE(QDir(out).entryList({QStringLiteral("*.nyu")}, QDir::Files).isEmpty());
    // The good receipt turns the flag of its batch into 'n'. The failed one leaves 'f' as it was,
    // and the open batch is not touched.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(head_id || ':' || nvl(flag, '-'), ',') from ebank_head "
                                         "where bank_id = 30199 order by head_id")),
              QStringLiteral("31791:n,31792:f,31793:-"));
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 3);
    EXPECT_EQ(w.pDBGrid->CellText(0, 5), QStringLiteral("4\u00a0000,00"));
    EXPECT_EQ(w.pDBGrid->CellText(0, 4), QStringLiteral("Bank visszaigazolta"));
    EXPECT_FALSE(w.keresBitBtn->isEnabled());

    // A new batch waits while one is open.
    dialogs.clear();
    // Batch 31793 has no flag and counts as open, so the button gives a message and no new batch
    // is made.
    QTest::mouseClick(w.bt_uj, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("nyitott"))) << dialogs.messages().first().toStdString();

    ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("head_id"), 31792, {}));
    // The buttons follow the state of the current row. A batch that was sent can be reopened but
    // not deleted; an open one can be deleted.
    EXPECT_TRUE(w.btn_reopen->isEnabled());
    EXPECT_FALSE(w.bt_del->isEnabled());
    QTest::mouseClick(w.btn_reopen, Qt::LeftButton);
    ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("head_id"), 31793, {}));
    EXPECT_TRUE(w.bt_del->isEnabled());
    QTest::mouseClick(w.bt_del, Qt::LeftButton);
    // Reopening has cleared the flag of 31792, which makes it an open batch like the deleted one
    // was. The confirmed batch 31791 is unchanged.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(head_id || ':' || nvl(flag, '-'), ',') from ebank_head "
                                         "where bank_id = 30199 order by head_id")),
              QStringLiteral("31791:n,31792:-"));
    EXPECT_EQ(w.q_tetelek()->RecordCount(), 2);

    // Looking at a batch changes nothing: no search follows.
    ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("head_id"), 31791, {}));
    // Clears the record of calls, so a search sent after the view has closed would show up in the
    // loop below.
    takeSent();
    OnModal<Tfrm_ebank_export> view([](Tfrm_ebank_export *e) { e->reject(); });
    QTest::mouseClick(w.bt_nez, Qt::LeftButton);
    ASSERT_TRUE(view.answered());
    for (const choosertest::Sent &s : takeSent())
        EXPECT_NE(s.method, QStringLiteral("financial.get_ebank_head_out"));
}

namespace {

// The demo as it is seeded: the cashier's kept statement 6 of the OTP account.
class BankEntryDemoStatementTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // Unlike the fixture above, this one adds and deletes no rows, because the tests on it
        // look at the demo data themselves.
        ChooserSessionTest::SetUp();
        RegisterBankStatementEntry();
    }
};

} // namespace

// The kept statement's line names the partner it is stored with and books against, a
// customer's title and the open invoice of his that it settles, as a line typed in the item
// window would.
TEST_F(BankEntryDemoStatementTest, TheKeptStatementsLineIsThePartnersPaymentOfHisOpenInvoice)
{
    // The plain joins do part of the checking: if the partner or the invoice of the line did not
    // exist, no row would come back and the comparison would fail.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select t.partnernev || '/' || c.cus_name || '/' || i.filing_prefix || '/' || "
                  "i.cus_id || '/' || t.jogc_id from bank_torzs_rogz_temp t join customer c on "
                  "c.cus_id = t.knyvcim_id join invoice i on i.inv_id = t.szlafej_id where "
                  "t.bankfej_id = 31601")),
              QStringLiteral("Kovács Péter/Kovács Péter/MSZ-2024/000055/101/B01"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TbankForm w;
    OnModal<Tfrmbanktemp> choose([&](Tfrmbanktemp *c) { QTest::mouseClick(c->modositBtn, Qt::LeftButton); });
    w.Prepare();
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    ASSERT_TRUE(choose.answered());
    ASSERT_EQ(w.TempHeadId(), 31601);
    ASSERT_EQ(w.mem_tetelek()->RecordCount(), 1);
    EXPECT_EQ(w.pDBGridDBTableView1->CellText(0, 1), QStringLiteral("Kovács Péter"));
    EXPECT_EQ(w.pDBGridDBTableView1->CellText(0, 2), QStringLiteral("MSZ-2024/000055"));
    // What the statement's credit total says is what its line holds.
    EXPECT_EQ(w.bevetelr->Value(), w.bevetel->Value());

    QString partner, title;
    int invoice = 0;
    double amount = 0;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        partner = i->CE_partner->text();
        title = i->jogcim_choi->text();
        // A hidden invoice box counts as no invoice, so the check also covers that the title shows
        // the box.
        invoice = i->szamlasz->isVisible() ? i->szamlasz->currentData().toInt() : 0;
        amount = i->meOsszeg->Value();
        QTest::mouseClick(i->kilepBtn, Qt::LeftButton);
    });
    // Changing an item opens the same window as a new one, filled from the stored line. It is left
    // without writing, so the statement stays as it was.
    QTest::mouseClick(w.modositBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(partner, QStringLiteral("P00101 - Kovács Péter"));
    EXPECT_EQ(title, QStringLiteral("B01"));
    EXPECT_EQ(invoice, 6802);
    EXPECT_EQ(amount, 160655);
}

// In the split window a typed partner is looked up when the field is left, and Insert
// anywhere in the window makes a new item for him.
TEST_F(BankEntryWindowTest, TheSplitLooksUpATypedPartnerAndInsertMakesAnItemForHim)
{
    loginCashier();
    // A partner whose name no other partner's begins with.
    const int chosen = serverValue(QStringLiteral(
                                       "select min(c.cus_id) from customer c where length(c.cus_name) > 5 and (select "
                                       "count(*) from customer d where d.cus_name like c.cus_name || '%') = 1"))
                           .toInt();
    // An id of 0 would mean that the demo has no such partner. The lookup by name needs a single
    // match, or it would open the chooser and wait for an answer.
    ASSERT_GT(chosen, 0);
    const QString name = serverValue(QStringLiteral("select cus_name from customer where cus_id = %1").arg(chosen));
    TbankForm w;
    startStatement(w);
    w.bevetel->SetValue(1000);
    addCreditItem(w, "1000", "Gyűjtő átutalás");
    int partner = 0, itemPartner = -1;
    bool itemOpened = false;
    OnModal<Tbank_tobbForm> split([&](Tbank_tobbForm *t) {
        activate(t);
        t->CE_partner->setFocus();
        QTest::keyClicks(t->CE_partner, name);
        // Moving to the amount leaves the partner field and starts the lookup. The partner is set
        // a little later, so the test waits for his id.
        t->bevetel->setFocus();
        QIRO_WAIT_TRUE(t->PartnerId() > 0, 5000);
        partner = t->PartnerId();
        OnModal<TbanktetForm> item([&](TbanktetForm *i) {
            itemOpened = true;
            itemPartner = i->PartnerId();
            i->reject();
        });
        // Insert is pressed in the amount field, not in the grid, to show that the key works for
        // the whole window. The item handler is set up before it, since the key opens a modal
        // window.
        QTest::keyClick(t->bevetel, Qt::Key_Insert);
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(t->kilepBtn, Qt::LeftButton);
    });
    dialogs.clear();
    // The first answer starts a split without a template row. The second belongs to the exit: the
    // item was rejected, so the amount is still not split when the window is left.
    dialogs.answerNext(mrNo); // no template row: a split of its own
    dialogs.answerNext(mrOk); // leaving with the amount not yet split
    QTest::mouseClick(w.tobbUjBtn, Qt::LeftButton);
    ASSERT_TRUE(split.answered());
    EXPECT_EQ(partner, chosen);
    EXPECT_TRUE(itemOpened);
    EXPECT_EQ(itemPartner, chosen);
}

// In the item window Delete in the invoice chooser lets the chosen invoice go (its remark and
// amounts with it), Insert there records an opening invoice as "N&yitó" does, and Insert in
// the partner field chooses the partner and goes on to his account items.
TEST_F(BankEntryWindowTest, TheItemWindowsKeysLetAnInvoiceGoAndGoOnToTheAccountItems)
{
    serverSql(QStringLiteral(
        "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, "
        "inv_id, inv_type_id, document_number, document_date, cus_debit_amount, cus_credit_amount, "
        "cus_debit_amount_curr, cus_credit_amount_curr, currency_iso_code, variable_symbol) values "
        "(31692, '{CA-T31692}', 2, 1, 1, 31692, 1, 'SZ-T/31692', '%1', 45000, 0, 45000, 0, 'HUF', 'VS31692')")
                  .arg(today().toString(Qt::ISODate)));
    loginCashier();
    TbankForm w;
    startStatement(w);
    QString memoChosen, memoLeft, afterInsert, afterButton;
    double amountLeft = -1;
    bool focusOnItems = false;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        activate(i);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(8));
        i->SetPartner(2);
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31692));
        memoChosen = i->eMegjegyzes->text();
        i->szamlasz->setFocus();
        // The focus has to be in the invoice box, because the same key deletes characters in a
        // text field. Letting the invoice go also empties the remark and sets the amount back to
        // 0.
        QTest::keyClick(i->szamlasz, Qt::Key_Delete);
        memoLeft = i->eMegjegyzes->text();
        amountLeft = i->meOsszeg->Value();
        dialogs.clear();
        // The button and the key are tried from the same state, and their messages are compared
        // with each other. The test therefore holds whatever the text says.
        QTest::mouseClick(i->nyitoBtn, Qt::LeftButton);
        afterButton = dialogs.messages().join(u'|');
        dialogs.clear();
        i->szamlasz->setFocus();
        QTest::keyClick(i->szamlasz, Qt::Key_Insert);
        afterInsert = dialogs.messages().join(u'|');
        i->CE_partner->setFocus();
        // Here Insert opens the partner chooser, which the handler below closes without a choice.
        // The focus must go on to the account items all the same, and since that happens later it
        // is waited for.
        QTest::keyClick(i->CE_partner, Qt::Key_Insert);
        QIRO_WAIT_TRUE(i->focusWidget() == i->folyBtn, 3000);
        focusOnItems = i->focusWidget() == i->folyBtn;
        i->reject();
    });
    // Set up outside the item handler but before the click that opens the item window, so it is
    // ready when the chooser appears.
    OnModal<TfrmCustomer> chooser([](TfrmCustomer *c) { c->reject(); });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(memoChosen, QStringLiteral("SZ-T/31692"));
    EXPECT_EQ(memoLeft, QString());
    EXPECT_EQ(amountLeft, 0);
    EXPECT_EQ(afterInsert, afterButton);
    EXPECT_TRUE(focusOnItems);
}

// A variable symbol left while no invoice is chosen looks the invoice up by it; a chosen
// invoice keeps the window as it is.
TEST_F(BankEntryWindowTest, LeavingTheVariableSymbolWithoutAnInvoiceSearchesTheInvoices)
{
    // Switches the setting on for this test, because the step looks at the field for the variable
    // symbol.
    const qiro::test::FlagSetting symbols(server.port(), QStringLiteral("using_bank_symbols"), true);
    serverSql(QStringLiteral(
        "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, "
        "inv_id, inv_type_id, document_number, document_date, cus_debit_amount, cus_credit_amount, "
        "cus_debit_amount_curr, cus_credit_amount_curr, currency_iso_code, variable_symbol) values "
        "(31694, '{CA-T31694}', 2, 1, 1, 31694, 1, 'SZ-T/31694', '%1', 52000, 0, 52000, 0, 'HUF', 'VS31694')")
                  .arg(today().toString(Qt::ISODate)));
    loginCashier();
    TbankForm w;
    startStatement(w);
    int searches = 0, searchedPartner = -1;
    using SearchOverride = TSlotOverride<std::function<bool(TInvoiceSearchRequest &)>>;
    // Takes the place of the invoice search for as long as this object lives. It counts the
    // searches, notes the partner it was asked for and answers with one invoice, so no search
    // window opens.
    const SearchOverride search(TNeighbourServices::InvoiceHeaderSearchHook(), [&](TInvoiceSearchRequest &q) {
        ++searches;
        searchedPartner = q.partnerId;
        q.chosen = {31694};
        return true;
    });
    int afterEmptyKey = -1, afterChosen = -1;
    QString memo;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        activate(i);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(8));
        i->SetPartner(2);
        ASSERT_TRUE(i->folyBtn->isVisible());
        // No invoice may be chosen at this point, since that is the condition under which leaving
        // the symbol starts a search.
        ASSERT_EQ(i->szamlasz->currentData().toInt(), 0);
        i->ce_variable_s->setFocus();
        QTest::keyClicks(i->ce_variable_s, QStringLiteral("VS31694"));
        i->eMegjegyzes->setFocus();
        // The search runs after the focus change, so it is waited for. The remark read afterwards
        // shows that the invoice found was chosen.
        QIRO_WAIT_TRUE(searches == 1, 3000);
        afterEmptyKey = searches;
        memo = i->eMegjegyzes->text();
        // The invoice found is chosen now: leaving the symbol again searches nothing.
        i->ce_variable_s->setFocus();
        i->eMegjegyzes->setFocus();
        // Gives a search that was put off the chance to run before the count is read. Without this
        // step a second search could go unnoticed.
        QCoreApplication::processEvents();
        afterChosen = searches;
        i->reject();
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_EQ(afterEmptyKey, 1);
    EXPECT_EQ(searchedPartner, 2);
    EXPECT_EQ(memo, QStringLiteral("SZ-T/31694"));
    EXPECT_EQ(afterChosen, 1);
}

// An invoice in another currency than the account's shows what it asks in its own currency,
// and the item keeps that value; the account's own currency hides it again.
TEST_F(BankEntryWindowTest, AnInvoiceInAnotherCurrencyShowsAndKeepsItsValueToSettle)
{
    // The first invoice asks 100 euros, worth 39,500 in the home currency, and the second one
    // 8,000 in the home currency. Different numbers make it clear which value a field took.
    serverSql(QStringLiteral(
        "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, "
        "inv_id, inv_type_id, document_number, document_date, cus_debit_amount, cus_credit_amount, "
        "cus_debit_amount_curr, cus_credit_amount_curr, currency_iso_code, variable_symbol) values "
        "(31695, '{CA-T31695}', 2, 1, 1, 31695, 1, 'SZ-E/31695', '%1', 39500, 0, 100, 0, 'EUR', 'VS31695'), "
        "(31696, '{CA-T31696}', 2, 1, 1, 31696, 1, 'SZ-T/31696', '%1', 8000, 0, 8000, 0, 'HUF', 'VS31696')")
                  .arg(today().toString(Qt::ISODate)));
    loginCashier();
    TbankForm w;
    startStatement(w);
    // The start values contradict what is expected, so a handler that did not run shows up as a
    // failure.
    bool shownAtStart = true, shownForEuro = false, shownForHome = true;
    QString iso;
    double value = 0, amount = 0;
    OnModal<TbanktetForm> item([&](TbanktetForm *i) {
        activate(i);
        // The two fields are looked up by their object names. A renamed field gives a null
        // pointer, and the checks below stop the handler before it is used.
        auto *valueEdit = i->findChild<TZCurrencyEdit *>(QStringLiteral("ne_inv_value"));
        auto *isoEdit = i->findChild<QLineEdit *>(QStringLiteral("e_inv_iso"));
        ASSERT_NE(valueEdit, nullptr);
        ASSERT_NE(isoEdit, nullptr);
        i->tipusComboBox->setCurrentIndex(BankCredit);
        ASSERT_TRUE(i->TakeTitle(8));
        i->SetPartner(2);
        shownAtStart = valueEdit->isVisible();
        // The home currency invoice comes first, so the fields have to stay hidden for it and then
        // appear for the euro invoice. The euro invoice is chosen last because it is the one that
        // is written.
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31696));
        shownForHome = valueEdit->isVisible() || isoEdit->isVisible();
        i->szamlasz->setCurrentIndex(i->szamlasz->findData(31695));
        shownForEuro = valueEdit->isVisible() && isoEdit->isVisible();
        value = valueEdit->Value();
        iso = isoEdit->text();
        // The item itself stays in the account's currency: the amount is 39,500, while the 100
        // euros are kept beside it as the invoice's value.
        amount = i->meOsszeg->Value();
        QTest::mouseClick(i->felirBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.ujtetelBtn, Qt::LeftButton);
    ASSERT_TRUE(item.answered());
    EXPECT_FALSE(shownAtStart);
    EXPECT_FALSE(shownForHome);
    EXPECT_TRUE(shownForEuro);
    EXPECT_EQ(value, 100);
    EXPECT_EQ(iso, QStringLiteral("EUR"));
    EXPECT_EQ(amount, 39500);
    EXPECT_EQ(tempValue(QStringLiteral("t.szlafej_id || '/' || cast(t.inv_value as integer) || '/' || t.inv_iso_code"), QStringLiteral("1 = 1")),
              QStringLiteral("31695/100/EUR"));
}
