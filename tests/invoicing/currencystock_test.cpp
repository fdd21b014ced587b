// The opening batches of a foreign-currency cash desk against the reference server: the
// window opens only with FIFO rates on and batches that do not add up; a balanced save
// writes the batches, deletes a batch set to 0 and opens the stock; an unbalanced one
// writes nothing. A bank account's batches are kept and read under the account; the amounts stand by
// their currency codes. The rate and
// balance rules as a table.

#include "chooserfixture.h"

#include "controls/znumedit.h"
#include "invoicing/cash/currencystockopening.h"
#include "invoicing/core/cashrounding.h"
#include "invoicing/invoicingservices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace choosertest;
namespace inv = qiro::invoicing;
using qiro::Decimal;

// Checks the rate and balance arithmetic on plain numbers, then drives the opening window and its
// batch dialog through a logged-in session. The window tests change settings and seed rows on the
// server before the login, and set the OnModal handler before the call that shows the window. The
// handler works the widgets and copies what it saw into local variables. After the window has
// closed, the test checks those copies and the rows in currency_stock.
TEST(CurrencyBatches, RateAndBalanceRules)
{
    EXPECT_EQ(inv::CurrencyBatchRate(Decimal(39250), Decimal(100)), Decimal::FromString(u"392.5"));
    // A zero currency amount gives a zero rate instead of a division by zero.
    EXPECT_EQ(inv::CurrencyBatchRate(Decimal(39250), Decimal()), Decimal());
    EXPECT_TRUE(inv::OpeningBatchesBalanced(Decimal(1000), Decimal::FromString(u"999.995")));
    // A difference of exactly 0.01 still counts as balanced, while the 0.02 of the next line does
    // not.
    EXPECT_TRUE(inv::OpeningBatchesBalanced(Decimal(1000), Decimal::FromString(u"999.99")));
    EXPECT_FALSE(inv::OpeningBatchesBalanced(Decimal(1000), Decimal::FromString(u"999.98")));
}

namespace {

class CurrencyStockTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
    }
    // Switches FIFO rates on in the server's own table. The tests that need the window call it
    // before login; the one that expects no window leaves it out.
    void fifoOn() { serverSql(QStringLiteral("UPDATE system_params SET flag = 'y' WHERE code = 'fifo_rate'")); }
    // Puts the desk's batches into one string, each as currency amount/value/rate, joined by
    // semicolons. The inner select sorts by cstock_id so that the joined order is stable and can
    // be compared as text.
    QString batches()
    {
        return serverValue(QStringLiteral("select group_concat(curr_value || '/' || value || '/' || rate, ';') from "
                                          "(select * from currency_stock where cash_desk_guid = "
                                          "'{7C1A0003-0000-4000-8000-000000000003}' order by cstock_id)"));
    }
};

} // namespace

TEST_F(CurrencyStockTest, WithoutFifoRatesNothingIsShown)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // This handler only catches a window that should not come: it would reject it, and answered()
    // would turn true.
    OnModal<TnyForm> window([](TnyForm *w) { w->reject(); }, 1500);
    // The call reports success even though it shows nothing.
    EXPECT_TRUE(OpenCurrencyStockOpening(nullptr, 3, QStringLiteral("C"), false));
    EXPECT_FALSE(window.answered());
}

TEST_F(CurrencyStockTest, ABalancedOpeningIsWrittenAndTheStockOpened)
{
    fifoOn();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString rate, difference, deskCurrency, homeCurrency;
    OnModal<TnyForm> window([&](TnyForm *w) {
        // The amounts stand by their currencies: the desk's and the home currency's ISO code.
        deskCurrency = w->l_currency->text();
        homeCurrency = w->l_home_currency->text();
        // The batch dialog's handler must be in place before b_new is clicked, since that click
        // brings the dialog up.
        OnModal<Tfmr_pnyit_tet> batch([&](Tfmr_pnyit_tet *b) {
            b->ne_curr->SetValue(1500);
            b->ne_value->SetValue(592500);
            // The value field's exit step is called directly, without moving the focus. It leaves
            // 592500 / 1500 = 395 in the rate field, which is read before OK closes the dialog.
            b->valueExit();
            rate = b->ne_rate->text();
            QTest::mouseClick(b->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // Read once the batch is taken over: 1500 of opening less the batch of 1500 leaves 0.
        difference = w->e_difference->text();
        // The Yes has to be queued before the click, because writing asks for confirmation.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_write, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenCurrencyStockOpening(nullptr, 3, QStringLiteral("C"), false));
    ASSERT_TRUE(window.answered()) << "1 500 EUR of opening against no batch: the window opens";
    EXPECT_EQ(deskCurrency, QStringLiteral("EUR"));
    EXPECT_EQ(homeCurrency, QStringLiteral("HUF"));
    // Only the beginning is compared, so decimals in the displayed text do not matter; the stored
    // rate is checked exactly below.
    EXPECT_TRUE(rate.startsWith(QStringLiteral("395"))) << rate.toStdString();
    EXPECT_TRUE(difference.startsWith(QStringLiteral("0"))) << difference.toStdString();
    EXPECT_EQ(batches(), QStringLiteral("1500/592500/395"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from currency_stock_open where cash_desk_guid = "
                                         "'{7C1A0003-0000-4000-8000-000000000003}'")),
              QStringLiteral("1"));
    OnModal<TnyForm> again([](TnyForm *w) { w->reject(); }, 1500);
    EXPECT_TRUE(OpenCurrencyStockOpening(nullptr, 3, QStringLiteral("C"), false));
    EXPECT_FALSE(again.answered()) << "balanced now: not shown again";
}

// The seeded batches add up to 1500 + 100 = 1600 against an opening of 1500, so the first save is
// refused. Setting the second batch to zero leaves 1500, and the same window can then be saved.
TEST_F(CurrencyStockTest, AnUnbalancedSaveIsRefusedAndABatchSetToZeroIsDeleted)
{
    fifoOn();
    serverSql(QStringLiteral("INSERT INTO currency_stock (cstock_id, cash_desk_guid, in_out_flag, deviza_iso_code, "
                             "move_date, value, curr_value, rate) VALUES (901, '{7C1A0003-0000-4000-8000-000000000003}', "
                             "1, 'EUR', '2026-01-01 00:00:00', 592500, 1500, 395), (902, "
                             "'{7C1A0003-0000-4000-8000-000000000003}', 1, 'EUR', '2026-01-01 00:00:00', 39500, 100, 395)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Both start false, so a handler that stops early fails the checks.
    bool refusedFirst = false, closed = false;
    OnModal<TnyForm> window([&](TnyForm *w) {
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_write, Qt::LeftButton);
        // Yes was answered, yet the window must still be open and the mismatch message shown.
        refusedFirst = w->isVisible() && dialogs.messages().join(u'|').contains(
                                             GetLangText(1005951, QStringLiteral("A rögzített tételek nem egyeznek a nyitó összeggel!")));
        OnModal<Tfmr_pnyit_tet> batch([](Tfmr_pnyit_tet *b) {
            // Both amounts go to zero; the row itself is removed only by the later write.
            b->ne_curr->SetValue(0);
            b->ne_value->SetValue(0);
            QTest::mouseClick(b->b_ok, Qt::LeftButton);
        });
        // The second row is batch 902, the 100 that is too much.
        w->grid->setCurrentCell(1, 0);
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        // Each save needs its own queued answer, as the first Yes was used up by the refused
        // attempt.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_write, Qt::LeftButton);
        closed = !w->isVisible();
    });
    EXPECT_TRUE(OpenCurrencyStockOpening(nullptr, 3, QStringLiteral("C"), false));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(refusedFirst) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(closed);
    EXPECT_EQ(batches(), QStringLiteral("1500/592500/395")) << "the batch set to 0 is deleted";
}

// From the bank-account register the window keeps the opening batches of that account: they
// are written and read back under the account, never under a cash desk.
TEST_F(CurrencyStockTest, ABankAccountsBatchesAreKeptUnderTheAccount)
{
    fifoOn();
    // The account is inserted with a fixed guid, by which the stored batch is looked up at the
    // end.
    serverSql(QStringLiteral("INSERT INTO bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza, dev_tip, "
                             "guid) VALUES (9604, 'T96EUR', 'Teszt euró számla', '11700000-96040000-00000000', 1, 2, "
                             "'y', '{7C1A9604-0000-4000-8000-000000009604}')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString shownAccount;
    OnModal<TnyForm> window([&](TnyForm *w) {
        // The same box that names the desk shows the account's name here.
        shownAccount = w->dbc_desk->currentText();
        OnModal<Tfmr_pnyit_tet> batch([](Tfmr_pnyit_tet *b) {
            b->ne_curr->SetValue(200);
            b->ne_value->SetValue(79000);
            QTest::mouseClick(b->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_write, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenCurrencyStockOpening(nullptr, 9604, QStringLiteral("B"), true))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(shownAccount, QStringLiteral("Teszt euró számla"));
    // A null cash_desk_guid is turned into a dash. Joined as null it would make the whole text
    // null, and group_concat would skip the row.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(nvl(cash_desk_guid, '-') || '/' || curr_value || '/' || "
                                         "value, ';') from currency_stock where bank_account_guid = "
                                         "'{7C1A9604-0000-4000-8000-000000009604}'")),
              QStringLiteral("-/200/79000"));
    // Opened again, the window lists the account's batch.
    int rows = -1;
    OnModal<TnyForm> again([&](TnyForm *w) {
        rows = w->grid->rowCount();
        w->reject();
    });
    // Opened with true as its last argument, the window comes up again after the write, unlike the
    // balanced cash desk, which was opened with false.
    OpenCurrencyStockOpening(nullptr, 9604, QStringLiteral("B"), true);
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(rows, 1);
}
