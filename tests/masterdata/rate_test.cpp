// The exchange rates: the bank files read (block and fixed-column formats, the daily
// address), the register's own rules (currencies without a rate on the day, prices of 0
// taking the central rate, one rate per currency and day, a rate an issued invoice
// uses stays as it is) and the daily import from a loopback stand-in of the bank,
// where a failed or malformed download changes no stored rate.

#include "registertestsupport.h"

#include "masterdata/rates/rateimport.h"
#include "masterdata/registers/currency.h"
#include "masterdata/registers/rate.h"
#include "documents/output/bigquestion.h"
#include "shell/logindialog.h"
#include "scriptedpeer.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// Turns each row into one line of code, ISO date, unit and value, so that whole lists can be
// compared and a failure prints readable text. Values are shown with three decimals, so finer
// differences do not show.
QStringList rowTexts(const QList<TRateImportRow> &rows)
{
    QStringList out;
    for (const TRateImportRow &r : rows)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.code, r.date.toString(Qt::ISODate))
                   .arg(r.unit)
                   .arg(r.value, 0, 'f', 3);
    return out;
}

TEST(RateFiles, BlockFormatGivesARowPerCellUnderItsHeader)
{
    // Two header lines, each ruling the lines below it until the next one. The unit comes from the
    // header cell, so "100 JPY" gives unit 100. The text also mixes in a title, a closing "|",
    // Windows line ends and a junk line, all of which must be tolerated.
    const QString text = QStringLiteral("Kurzy\n"
                                        "Datum|1 EUR|100 JPY\n"
                                        "02.01.2024|24,725|15.700\n"
                                        "02.01.2024|24.725|15.700\n"
                                        "03.01.2024|24.800|15.650|\n"
                                        "Datum|1 USD|1 GBP\r\n"
                                        "04.01.2024|22.500|28.100\r\n"
                                        "junk line\n");
    QList<TRateImportRow> rows;
    // A number that cannot be read stops the whole file with an exception instead of skipping the
    // cell, so a partly understood file is not taken for a good one.
    EXPECT_THROW(ReadCzRateText(text, rows), ERateImportError); // "24,725" is no number here
    // Only the line with the decimal comma is taken out. The same day remains with "24.725", so
    // the clean text still covers 2 January.
    const QString clean = QString(text).remove(QStringLiteral("02.01.2024|24,725|15.700\n"));
    ASSERT_TRUE(ReadCzRateText(clean, rows));
    // Three data lines with two currencies each give six rows, in file order. The title and the
    // junk line add none.
    EXPECT_EQ(rowTexts(rows), (QStringList{"EUR 2024-01-02 1 24.725", "JPY 2024-01-02 100 15.700",
                                           "EUR 2024-01-03 1 24.800", "JPY 2024-01-03 100 15.650",
                                           "USD 2024-01-04 1 22.500", "GBP 2024-01-04 1 28.100"}));
    // Without a header line the reader returns false rather than throwing. The list still holds
    // the six rows of the call before, so the emptiness checked next shows that the reader clears
    // it.
    EXPECT_FALSE(ReadCzRateText(QStringLiteral("<html>Not found</html>\n02.01.2024|24.725|\n"), rows));
    EXPECT_TRUE(rows.isEmpty());
    // The layout is right here but 31 February does not exist, and an impossible date is treated
    // like an unreadable number: it throws.
    EXPECT_THROW(ReadCzRateText(QStringLiteral("Datum|1 EUR|1 USD\n31.02.2024|24.725|22.500\n"), rows), ERateImportError);
}

TEST(RateFiles, FixedColumnFormatTakesOnlyItsSixtyCharacterLines)
{
    // Columns 31-34 amount, 36-38 code, 41-47 rate, 49-56 yyyymmdd.
    const auto line = [](const char *amount, const char *code, const char *rate, const char *day) {
        // The pieces add up to the columns: 3 + 27 characters fill 1 to 30, the amount takes 31 to
        // 34, a space, the code 36 to 38, two spaces, the rate 41 to 47, a space, the day 49 to
        // 56, and four filler characters make 60.
        QString l = QStringLiteral("11 ") + QString(27, u'x');
        l += QString::fromLatin1(amount).rightJustified(4) + u' ' + QString::fromLatin1(code) + QStringLiteral("  ") +
             QString::fromLatin1(rate).rightJustified(7) + u' ' + QString::fromLatin1(day) + QStringLiteral("xxxx");
        return l;
    };
    const QString good = line("1", "USD", "1.0921", "20240305");
    // The cases below depend on this exact length, so a slip in the helper stops the test here
    // instead of passing for a fault of the reader.
    ASSERT_EQ(good.size(), 60);
    // Two lines are good. The others each break one condition: 59 characters, 61 characters, and
    // 60 characters that begin with "12" instead of "11". They are skipped without an error.
    const QString text = good + u'\n' + line("100", "HUF", "392.150", "20240305") + u'\n' + good.left(59) + u'\n' +
                         good + u'x' + u'\n' + QStringLiteral("12") + good.mid(2) + u'\n';
    // The rate 1.0921 appears as 1.092 because rowTexts prints three decimals.
    EXPECT_EQ(rowTexts(ReadSkRateText(text)), (QStringList{"USD 2024-03-05 1 1.092", "HUF 2024-03-05 100 392.150"}));
}

TEST(RateFiles, DailyAddressTakesTheDayInTwoDigitParts)
{
    // For 5 March 2024 RRRR gives 2024, rr gives 24, DD gives 05, and both MM and mm give 03. A
    // placeholder may occur more than once, in the path as well as in the query.
    EXPECT_EQ(ExpandRateUrl(QStringLiteral("https://bank.example/RRRR/kurz_DD.MM.rr.txt?y=RRRR&m=mm"),
                            QDate(2024, 3, 5)),
              QStringLiteral("https://bank.example/2024/kurz_05.03.24.txt?y=2024&m=03"));
    // Addresses with the file and ftp schemes must end in the same exception type as a malformed
    // rate file, so a caller can handle both in one place.
    EXPECT_THROW(FetchRateFile(QStringLiteral("file:///etc/passwd")), ERateImportError);
    EXPECT_THROW(FetchRateFile(QStringLiteral("ftp://bank.example/x.txt")), ERateImportError);
}

class RateRegisterTest : public RegisterTest
{
protected:
    // Opens the rate register, runs the action inside it and closes it afterwards. The action may
    // leave the window open or close it itself. The call returns after the window is gone, so
    // results must be copied out within the action.
    void openRates(const std::function<void(Trate_frm *)> &action)
    {
        OnModal<Trate_frm> user([&](Trate_frm *w) {
            action(w);
            // An action may already have closed the window, so it is rejected only while it is
            // still visible.
            if (w->isVisible())
                w->reject();
        });
        OpenRegister([](QWidget *owner) { return new Trate_frm(owner); });
        // Without this check a register that did not open would leave the action unrun, and tests
        // that expect nothing to happen would pass.
        EXPECT_TRUE(user.answered());
    }
    // Reads the rates of one day straight from the server, past the register's own list. Each row
    // is the currency code with its central, accounting and VAT price. Ordering by the first
    // column sorts by that text, so CZK comes before EUR and USD.
    QStringList storedRates(const QString &day)
    {
        // The stored date carries a time, so only its first ten characters, the yyyy-mm-dd part,
        // are compared with the given day.
        return serverValues(QStringLiteral("select c.iso_code || ' ' || r.central_price || ' ' || r.acount_price "
                                           "|| ' ' || r.vat_price from rate r, currency c where c.currency_id = "
                                           "r.currency_id and substr(r.curr_date, 1, 10) = '%1' order by 1")
                                .arg(day));
    }
};

TEST_F(RateRegisterTest, ANewRateIsOfferedOnlyForCurrenciesWithoutOneAndZeroPricesTakeTheCentralRate)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList offered, shownBefore, shownAfter, refusals;
    openRates([&](Trate_frm *w) {
        w->rdateedit->setDate(QDate(2024, 3, 1));
        w->SetToDate(QDate());
        pressKey(w->rdateedit, Qt::Key_Return); // Enter in the filter searches
        shownBefore = columnTexts(w, QStringLiteral("ISO_CODE"));
        OnModal<Trate_insupd_frm> dialog([&](Trate_insupd_frm *d) {
            auto *currency = d->findChild<QComboBox *>(QStringLiteral("dblcmbx_currency"));
            // Copied before anything is chosen. The first entry is the blank one that the dialog
            // starts on.
            for (int i = 0; i < currency->count(); ++i)
                offered << currency->itemText(i);
            {
                // No currency: leaving it for OK asks for one in the register, which is left.
                OnModal<Tcurrency_frm> chooser([](Tcurrency_frm *k) { k->reject(); });
                // The click does two things. Moving the focus out of the empty currency asks for
                // one, and OK then checks the field again, so the same message is expected twice
                // in the refusals.
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            }
            currency->setCurrentIndex(currency->findText(QStringLiteral("CZK")));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // no central rate
            // Taken before the last OK, so the list holds just the refusals. The dialog has stayed
            // open through all of them.
            refusals = dialogs.messages();
            // Only the central price is given. The accounting and VAT prices stay at 0, so all
            // three must be stored as 15.75.
            d->findChild<QDoubleSpinBox *>(QStringLiteral("ebx_central_price"))->setValue(15.75);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        shownAfter = columnTexts(w, QStringLiteral("ISO_CODE"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(shownBefore, (QStringList{"EUR", "USD", "USD"}));
    EXPECT_EQ(offered, (QStringList{"", "CZK"})); // HUF is the own currency, EUR and USD have one
    EXPECT_EQ(refusals, (QStringList{"Pénznem megadása kötelező!", "Pénznem megadása kötelező!",
                                     "Az árfolyam nem lehet 0!"}));
    EXPECT_EQ(shownAfter, (QStringList{"CZK", "EUR", "USD", "USD"}));
    // first() is enough because CZK sorts ahead of the EUR and USD rates already stored for that
    // day.
    EXPECT_EQ(storedRates(QStringLiteral("2024-03-01")).first(), QStringLiteral("CZK 15.75 15.75 15.75"));
}

TEST_F(RateRegisterTest, F2InTheNewRatesCurrencyChoosesTheCurrencyInItsRegister)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString taken;
    bool chooserShown = false;
    openRates([&](Trate_frm *w) {
        w->rdateedit->setDate(QDate(2024, 3, 1));
        w->SetToDate(QDate());
        pressKey(w->rdateedit, Qt::Key_Return);
        OnModal<Trate_insupd_frm> dialog([&](Trate_insupd_frm *d) {
            auto *currency = d->findChild<QComboBox *>(QStringLiteral("dblcmbx_currency"));
            // Enter on a row of the register opened from the dialog picks that currency and closes
            // the register, which lets the F2 key press below return.
            OnModal<Tcurrency_frm> chooser([&](Tcurrency_frm *c) {
                chooserShown = true;
                ASSERT_TRUE(c->LocateBy(QStringLiteral("ISO_CODE"), QStringLiteral("CZK")));
                pressKey(c->tv, Qt::Key_Return);
            });
            pressKey(currency, Qt::Key_F2);
            // Read right after F2 and before OK, so it shows that the choice reached the combo box
            // without any further step.
            taken = currency->currentText();
            d->findChild<QDoubleSpinBox *>(QStringLiteral("ebx_central_price"))->setValue(15.5);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_TRUE(chooserShown);
    EXPECT_EQ(taken, QStringLiteral("CZK"));
    EXPECT_EQ(storedRates(QStringLiteral("2024-03-01")).first(), QStringLiteral("CZK 15.5 15.5 15.5"));
}

// Leaving a new rate's currency empty asks for it and opens the currency register, unless
// the user goes to Cancel or to the date.
TEST_F(RateRegisterTest, LeavingANewRatesCurrencyEmptyOpensTheCurrencyRegister)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Each row names the widget that gets the focus. The price asks only when the currency is
    // empty; Cancel and the date do not ask even then.
    const struct
    {
        const char *towards;
        bool preset; // a currency chosen before leaving
        bool asked;
    } cases[] = {{"ebx_central_price", false, true},
                 {"btn_Cancel", false, false},
                 {"de_curr_date", false, false},
                 {"ebx_central_price", true, false}};
    for (const auto &c : cases) {
        // The loop runs the same checks for every row, and this puts the row's target into the
        // failure message. "ebx_central_price" occurs twice, hence the added " preset".
        SCOPED_TRACE(std::string(c.towards) + (c.preset ? " preset" : ""));
        QString taken;
        bool chooserShown = false;
        QStringList messages;
        openRates([&](Trate_frm *w) {
            w->rdateedit->setDate(QDate(2024, 3, 1));
            w->SetToDate(QDate());
            pressKey(w->rdateedit, Qt::Key_Return);
            OnModal<Trate_insupd_frm> dialog([&](Trate_insupd_frm *d) {
                // Focus changes are delivered only in an active window, so without this the
                // setFocus calls below would not count as leaving the currency.
                ASSERT_TRUE(qiro::test::showAndActivate(d));
                auto *currency = d->findChild<QComboBox *>(QStringLiteral("dblcmbx_currency"));
                if (c.preset)
                    currency->setCurrentIndex(currency->findText(QStringLiteral("CZK")));
                // The currency must hold the focus first; otherwise moving it to the target would
                // not be a departure from this field.
                currency->setFocus();
                OnModal<Tcurrency_frm> chooser([&](Tcurrency_frm *k) {
                    chooserShown = true;
                    ASSERT_TRUE(k->LocateBy(QStringLiteral("ISO_CODE"), QStringLiteral("CZK")));
                    pressKey(k->tv, Qt::Key_Return);
                });
                // Drops what earlier steps and earlier rows have left, so that the messages read
                // below belong to this one change of focus.
                dialogs.clear();
                // The targets are of different classes, a spin box, a button and a date field
                // among them, so they are looked up by name as plain QWidget.
                d->findChild<QWidget *>(QString::fromLatin1(c.towards))->setFocus();
                messages = dialogs.messages();
                taken = currency->currentText();
                // Nothing is saved, so every row starts from the same stored rates and CZK is
                // still on offer in the next round.
                d->reject();
            });
            pressKey(w->tv, Qt::Key_Insert);
            EXPECT_TRUE(dialog.answered());
        });
        EXPECT_EQ(chooserShown, c.asked);
        EXPECT_EQ(messages,
                  c.asked ? QStringList{QStringLiteral("Pénznem megadása kötelező!")} : QStringList{});
        // CZK is expected on two paths, chosen in the register or set beforehand. In the remaining
        // rows the field must still be empty.
        EXPECT_EQ(taken, c.asked || c.preset ? QStringLiteral("CZK") : QString());
    }
}

TEST_F(RateRegisterTest, ARateAnIssuedInvoiceUsesIsNotOpenedForChange)
{
    // The invoice has to match the rate in both currency and day to count as using it: currency 2
    // on 1 March 2024, the same as rate 2 below. Its number is what the refusal must quote.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, currency_id, perform_date) "
                             "values (901, 1, 'BP-SZ-2024/000112', 2, '2024-03-01 00:00:00')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool opened = false;
    openRates([&](Trate_frm *w) {
        w->rdateedit->setDate(QDate(2024, 2, 29));
        // Both ends of the filter are set here, and the two days together hold four rates, so the
        // invoiced one has to be located by its id.
        w->SetToDate(QDate(2024, 3, 1));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(columnTexts(w, QStringLiteral("CURR_DATE")).size(), 4);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("RATE_ID"), 2)); // EUR, 1 March: invoiced
        // This handler is expected not to run. It is there to record and close the dialog if it
        // does open, so that a failure shows in the flag.
        OnModal<Trate_insupd_frm> dialog([&](Trate_insupd_frm *d) {
            opened = true;
            d->reject();
        }, 300);
        pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        pressKey(w->tv, Qt::Key_Delete); // rates are never deleted
    });
    EXPECT_FALSE(opened);
    // Exactly one message: the refused change reports the invoice, while the Delete key adds
    // nothing of its own. It is an ASSERT because first() below needs an element.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("BP-SZ-2024/000112")))
        << dialogs.messages().first().toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select nvl(deleted, '-') from rate where rate_id = 2")).size(), 0)
        << "the rate table has no deleted column: nothing to mark";
}

// Modifying a rate asks first in the big question window ("Nem" keeps the rate as it is);
// while the changed rate is written a wait window says so.
TEST_F(RateRegisterTest, ModifyingARateAsksFirstAndTheSaveShowsAWaitWindow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The wait windows shown, by their caption, whenever one appears.
    struct WaitWindows : QObject
    {
        QStringList shown;
        // Installed on the application, this sees the events of every widget. It notes a caption
        // when a wait window is shown, and returns false so that each event still reaches its
        // receiver.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show && qobject_cast<Tfrm_Connecting *>(watched))
                shown << static_cast<QWidget *>(watched)->windowTitle();
            return false;
        }
    } waits;
    // The wait window is created deep inside the save and cannot be reached from here beforehand,
    // so watching the whole application is the way to notice it.
    qApp->installEventFilter(&waits);
    QStringList questions, buttons;
    bool openedAfterNo = false;
    openRates([&](Trate_frm *w) {
        w->rdateedit->setDate(QDate(2024, 3, 1));
        w->SetToDate(QDate());
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("RATE_ID"), 2));
        {
            // First round: the question is answered with "Nem". The texts are gathered from every
            // non-empty label, as the question may stand beside others in the window.
            OnModal<Tbigqfrm> no([&](Tbigqfrm *q) {
                for (QLabel *l : q->findChildren<QLabel *>())
                    if (!l->text().isEmpty())
                        questions << l->text();
                buttons = {q->ZButton1->text(), q->ZButton3->text()};
                QTest::mouseClick(q->ZButton3, Qt::LeftButton);
            });
            // Catches the dialog should it open in spite of the "Nem". The enclosing block ends
            // both handlers before the second round sets up its own.
            OnModal<Trate_insupd_frm> notOpened([&](Trate_insupd_frm *d) {
                openedAfterNo = true;
                d->reject();
            }, 300);
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(no.answered());
        }
        // Both handlers must be in place before the single click below, because the question and,
        // after "Igen", the rate dialog open one after the other within it.
        OnModal<Tbigqfrm> yes([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        OnModal<Trate_insupd_frm> dialog([](Trate_insupd_frm *d) {
            d->findChild<QDoubleSpinBox *>(QStringLiteral("ebx_central_price"))->setValue(401.25);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    qApp->removeEventFilter(&waits);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_TRUE(questions.contains(QStringLiteral("Biztosan módosítja a napi árfolyamot?"))) << questions.join(u'|').toStdString();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Igen"), QStringLiteral("Nem")}));
    EXPECT_FALSE(openedAfterNo);
    // One caption in the whole run: the save shows its wait window once, and the round answered
    // with "Nem" shows none.
    EXPECT_EQ(waits.shown, QStringList{QStringLiteral("Adatok mentése...")});
    EXPECT_EQ(serverValues(QStringLiteral("select central_price from rate where rate_id = 2")),
              QStringList{QStringLiteral("401.25")});
}

// With the inverse quotation the new rate's dialog reads "1 HUF = <price> <currency>":
// the currency stands right of the central price on its line, and the accounting price
// has no own-currency label after it.
TEST_F(RateRegisterTest, TheInverseQuotationPutsTheCurrencyAfterTheCentralPrice)
{
    // The quotation is switched before the login and before the register opens, so the dialog is
    // built with the inverse layout from the start.
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'inverse_rate'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString caption;
    bool currencyRightOfPrice = false, accountingLabelHidden = false, currencyShown = false;
    openRates([&](Trate_frm *w) {
        w->rdateedit->setDate(QDate(2024, 3, 1));
        OnModal<Trate_insupd_frm> dialog([&](Trate_insupd_frm *d) {
            auto *price = d->findChild<QDoubleSpinBox *>(QStringLiteral("ebx_central_price"));
            auto *currency = d->findChild<QComboBox *>(QStringLiteral("dblcmbx_currency"));
            caption = d->FieldLabel(QStringLiteral("ebx_central_price"))->text();
            // The two fields may have different parents, so both left edges, taken at half height,
            // are converted to the dialog's coordinates before they are compared.
            const QPoint p = price->mapTo(d, QPoint(0, price->height() / 2));
            const QPoint c = currency->mapTo(d, QPoint(0, currency->height() / 2));
            // Right means that the currency begins beyond the middle of the price field: with a
            // price at x 100 and 80 wide, beyond 140. The same line means that the vertical
            // centres differ by less than the height of the price field.
            currencyRightOfPrice = c.x() > p.x() + price->width() / 2 && std::abs(c.y() - p.y()) < price->height();
            currencyShown = currency->isVisible();
            auto *label = d->findChild<QLabel *>(QStringLiteral("lbl_own_ebx_acount_price"));
            // A label that is not found gives false as well, so the test fails both when it is
            // shown and when its name has changed.
            accountingLabelHidden = label && label->isHidden();
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(caption, QStringLiteral("1 HUF ="));
    EXPECT_TRUE(currencyRightOfPrice);
    EXPECT_TRUE(currencyShown);
    EXPECT_TRUE(accountingLabelHidden);
}

class RateImportTest : public RateRegisterTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the locality is changed after it. The tests log in
        // later, so they work with the CZ setting throughout.
        RateRegisterTest::SetUp();
        serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    }
};

TEST_F(RateImportTest, TheDailyImportFetchesTheDaysFileAndStoresItsRates)
{
    qiro::test::ScriptedPeer bank;
    // The answers are given in the order they are queued, one for each click on the import button:
    // a file with a decimal comma, a 404, and a good file.
    bank.enqueue(qiro::test::ScriptedPeer::status(
        200, "Datum|1 EUR|1 USD|100 JPY\n05.03.2024|25,310|23.280|15.700\n"));           // malformed
    bank.enqueue(qiro::test::ScriptedPeer::status(404, "<html>no file for that day</html>")); // failed
    bank.enqueue(qiro::test::ScriptedPeer::status(200, "Datum|1 EUR|1 USD|100 JPY\n05.03.2024|25.310|23.280|15.700\n"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QStringList before = storedRates(QStringLiteral("2024-03-05"));
    QStringList afterFailures, shown;
    openRates([&](Trate_frm *w) {
        EXPECT_TRUE(w->p_import->isVisible());
        // The address is given with its date placeholders. They are filled from the filter's day,
        // 5 March 2024, as the requested path checked below shows.
        w->e_url->setText(bank.url() + QStringLiteral("kurzy/denni_kurz.txt?date=DD.MM.RRRR"));
        w->rdateedit->setDate(QDate(2024, 3, 5));
        w->SetToDate(QDate());
        QTest::mouseClick(w->btn_import_sk, Qt::LeftButton);
        QTest::mouseClick(w->btn_import_sk, Qt::LeftButton);
        // Read between the second and the third click. After the last import it would be too late
        // to see whether a failed one had stored anything.
        afterFailures = storedRates(QStringLiteral("2024-03-05"));
        QTest::mouseClick(w->btn_import_sk, Qt::LeftButton);
        // No search is started after the import, so these rows show that the register refreshes
        // its list by itself.
        shown = columnTexts(w, QStringLiteral("ISO_CODE"));
    });
    // Every click must lead to its own download, the ones that fail included. Being an ASSERT, it
    // also protects the first() below.
    ASSERT_EQ(bank.requestCount(), 3);
    EXPECT_EQ(bank.requests().first().path, QByteArray("/kurzy/denni_kurz.txt?date=05.03.2024"));
    EXPECT_TRUE(before.isEmpty());
    EXPECT_TRUE(afterFailures.isEmpty()) << afterFailures.join(u'|').toStdString();
    // The errors keep the order of the clicks: the unreadable "25,310" first, then the status 404.
    // The good import must add no third one.
    ASSERT_EQ(errors.size(), 2) << errors.join(u'|').toStdString();
    EXPECT_TRUE(errors.at(0).contains(QStringLiteral("25,310")));
    EXPECT_TRUE(errors.at(1).contains(QStringLiteral("404")));
    // EUR and USD are stored as all three prices; JPY is no currency of this installation.
    EXPECT_EQ(storedRates(QStringLiteral("2024-03-05")), (QStringList{"EUR 25.31 25.31 25.31", "USD 23.28 23.28 23.28"}));
    EXPECT_EQ(shown, (QStringList{"EUR", "USD"}));
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Árfolyamok importálása befelyeződött!"));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from rate where substr(curr_date, 1, 10) = '2024-03-05' "
                                          "and currency_id = 4")),
              QStringList{"0"});
}

TEST_F(RateImportTest, ADownloadedFileIsImportedAndAFileOfTheWrongShapeSendsNothing)
{
    QTemporaryDir folder;
    qiro::test::ScriptedPeer bank;
    // One answer is enough: the download is the only step that goes to the bank, and both imports
    // read a local file.
    bank.enqueue(qiro::test::ScriptedPeer::status(200, "Datum|1 EUR|1 USD\n06.03.2024|25.400|23.300\n"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString target = folder.filePath(QStringLiteral("kurz.txt"));
    // The replaceable chooser gives the path without opening a file window. It holds a reference
    // to the local target and outlives the register, so it has to be reset before the test ends.
    Trate_frm::SaveFileChooser() = [&](const QString &) { return target; };
    QString fileShown;
    openRates([&](Trate_frm *w) {
        w->e_url->setText(bank.url() + QStringLiteral("kurz.txt"));
        QTest::mouseClick(w->btn_download, Qt::LeftButton);
        // After a download the register fills in the path itself, ready for the import button.
        fileShown = w->fne_file->text();
        QFile bad(folder.filePath(QStringLiteral("bad.txt")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // A data line without a header above it, the shape ReadCzRateText answers with false. It
        // uses the same day as the good file, so a rate taken from it would show up in the final
        // check.
        bad.write("06.03.2024|99.999|\n");
        // Closing writes out the buffered text; the import opens the file by name and would
        // otherwise find it empty.
        bad.close();
        w->fne_file->setText(bad.fileName());
        QTest::mouseClick(w->btn_import, Qt::LeftButton);
        w->fne_file->setText(target);
        QTest::mouseClick(w->btn_import, Qt::LeftButton);
    });
    Trate_frm::SaveFileChooser() = {};
    EXPECT_EQ(fileShown, target);
    const QStringList messages = dialogs.messages();
    // One message for each step: the download, the refused file and the finished import. The
    // ASSERT stops the test before the positions below are read from a shorter list.
    ASSERT_EQ(messages.size(), 3) << messages.join(u'|').toStdString();
    EXPECT_TRUE(messages.at(0).contains(QStringLiteral("letöltése sikeresen befejeződött")));
    EXPECT_TRUE(messages.at(1).contains(QStringLiteral("érvénytelen formátumú")));
    EXPECT_EQ(messages.at(2), QStringLiteral("Árfolyamok importálása befelyeződött!"));
    // The stored EUR rate is 25.4 and not 99.999, and each currency occurs once, so the refused
    // file has left no trace.
    EXPECT_EQ(storedRates(QStringLiteral("2024-03-06")), (QStringList{"EUR 25.4 25.4 25.4", "USD 23.3 23.3 23.3"}));
}

} // namespace
