// The opening invoices of customer accounts against the reference server: opened from the
// main menu, a series of invoices recorded one after the other with the amounts following
// the field typed, the checks that refuse a write with nothing written, the vehicles'
// cost-of-goods-sold mode, and the change of a written one from the header search, which
// keeps what the invoice holds.

#include "chooserfixture.h"

#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/openinvoice.h"
#include "partners/customerselect.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace choosertest;
namespace inv = qiro::invoicing;

namespace {

// The tests drive the real window through watchers set before it opens, since opening it blocks
// until it is closed. The partner chooser is a global function, replaced for the length of one
// test so that no register window has to be operated.
class OpenInvoiceTest : public ChooserSessionTest
{
protected:
    // The base set-up comes first, as the customer's id is asked for afterwards. Registering the
    // module provides the openers that tests call by name.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
        m_savedChooser = inv::VoucherPartnerChooser();
        // The partner register answers with Dunakanyar Flotta Kft.
        const int fleet = dunakanyarId().toInt();
        // The id is captured by value because the function outlives this method. It does what a
        // choice in the register would: sets the id, fills the edit and the memo, and returns true
        // for "chosen".
        inv::VoucherPartnerChooser() = [fleet](QWidget *, int &id, TZCustomComboEdit *edit,
                                               QPlainTextEdit *memo) {
            id = fleet;
            DisplayCustomer(fleet, 0, edit, memo);
            return true;
        };
    }
    // The chooser is put back before the base class tears the session down, so a later test does
    // not inherit the fixed answer.
    void TearDown() override
    {
        inv::VoucherPartnerChooser() = m_savedChooser;
        ChooserSessionTest::TearDown();
    }

    // The administrator working for the Ford brand (the installation wants a brand chosen).
    void loginForBrand(bool withMainWindow = false)
    {
        login(QStringLiteral("admin"), QStringLiteral("admin"), withMainWindow);
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }

    // Typed as a person would: the field gets the focus (its entry sets how the amounts
    // follow), then the keys.
    static void type(QWidget *field, const QString &text)
    {
        // A field in an inactive window does not get the keyboard focus, and then the entry
        // handling that steers the amounts would not run.
        if (!field->window()->isActiveWindow()) {
            EXPECT_TRUE(qiro::test::showAndActivate(field->window()));
        }
        field->setFocus();
        // The old content is selected so that the keys replace it: typing 100 into a field showing
        // 0 must not give 0100 or 1000. A field that is no line edit just receives the keys.
        if (auto *line = qobject_cast<QLineEdit *>(field))
            line->selectAll();
        QTest::keyClicks(field, text);
    }

    // Rounded to whole units and without grouping, so 127000 reads the same whatever the display
    // format of the field is.
    static QString num(TZCurrencyEdit *e) { return QString::number(e->Value(), 'f', 0); }

    QString invoice(const QString &number, const QString &columns)
    {
        return serverValue(QStringLiteral("select %1 from invoice where filing_prefix = '%2'").arg(columns, number));
    }

private:
    inv::TVoucherPartnerChooser m_savedChooser;
};

} // namespace

// The main window is needed here, because the item is clicked in its menu and not called through
// the opener.
TEST_F(OpenInvoiceTest, TheDemoAdministratorFindsItInTheCustomerAccountMenu)
{
    loginForBrand(true);
    // The parent menu is checked too, as a visible item under a hidden menu could not be reached.
    ASSERT_TRUE(form->MenuItemVisible(QStringLiteral("Folyszmla1")));
    ASSERT_TRUE(form->MenuItemVisible(QStringLiteral("Folyo_nyito")));
    QString title;
    QStringList labels;
    OnModal<TFrmOpenInv> window([&](TFrmOpenInv *w) {
        title = w->windowTitle();
        // The labels are filtered by visibility and read while the window is open; after closing
        // none of them would be visible.
        for (const QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible())
                labels << l->text();
        // Leaves the window by its own button, which lets the menu click below return.
        QTest::mouseClick(w->ZButton2, Qt::LeftButton);
    });
    {
        // The captions as the program's language file gives them.
        LanguageFileScope language(0);
        EXPECT_TRUE(form->ClickMenuItem(QStringLiteral("Folyo_nyito")));
    }
    EXPECT_TRUE(window.answered());
    EXPECT_FALSE(title.isEmpty());
    // The amounts are headed net, VAT and gross; no label names a store.
    EXPECT_TRUE(labels.contains(QStringLiteral("Bruttó"))) << labels.join(u'|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Raktár"))) << labels.join(u'|').toStdString();
}

// The two invoices are written in one opening of the window. The first checks the way from net to
// gross, the second the way back, and the server is read after both.
TEST_F(OpenInvoiceTest, ASeriesOfOpeningInvoicesIsRecordedFromTheMenu)
{
    loginForBrand();
    // Values are gathered here while the window lives and compared after it has closed, when its
    // fields can no longer be relied on.
    struct Seen
    {
        QStringList kinds;
        QString kind, filing, title, vat, partner;
        bool kindEnabled = false;
        QString vat1, gross1, homeGross1;
        QString net2, vat2;
        QString kindAfter, partnerAfter, numberAfter, grossAfter;
    } seen;
    // The answers are used in the order queued: yes after the first write, to go on with the
    // series, and no after the second, to end it.
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrNo);
    OnModal<TFrmOpenInv> window([&](TFrmOpenInv *w) {
        for (int i = 0; i < w->cdb_inv_type->count(); ++i)
            seen.kinds << w->cdb_inv_type->itemData(i).toString();
        seen.kind = w->cdb_inv_type->currentData().toString();
        seen.kindEnabled = w->cdb_inv_type->isEnabled();
        seen.filing = w->ZEdit1->text();
        seen.title = w->dbc_jogcim->currentText();
        seen.vat = w->lc_vat_code->currentText();
        // The button calls the chooser installed in SetUp, so the fleet customer is filled in
        // without a register window.
        w->GVevonev->ClickButton();
        seen.partner = w->GVevonev->text();
        inv::SelectByKey(w->dbc_paytype, 2);
        type(w->Edit2, QStringLiteral("dfk-2023/0118"));
        // A net amount with nothing else: the VAT code gives the VAT.
        type(w->eNetto, QStringLiteral("100000"));
        // With the 27 percent code a net of 100000 gives a VAT of 27000 and a gross of 127000. The
        // home currency's gross is the same, since the invoice is in forints.
        seen.vat1 = num(w->eVat);
        seen.gross1 = num(w->eBrutto);
        seen.homeGross1 = num(w->ebrutto_defcurr);
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        // Yes: the next one of the series keeps kind and partner; a gross amount alone is
        // split by the VAT code's share.
        seen.kindAfter = w->cdb_inv_type->currentData().toString();
        // Read before anything is typed again: kind and partner must have stayed, while number and
        // amounts must be empty for the next invoice.
        seen.partnerAfter = w->GVevonev->text();
        seen.numberAfter = w->Edit2->text();
        seen.grossAfter = num(w->eBrutto);
        type(w->Edit2, QStringLiteral("DFK-2023/0119"));
        type(w->eBrutto, QStringLiteral("127"));
        // The VAT is taken out of the gross: 127 * 27 / 127 = 27, which leaves a net of 100.
        seen.net2 = num(w->eNetto);
        seen.vat2 = num(w->eVat);
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        // After a refused write the window stays open and the opening call would not return.
        // Closing it here lets the test go on to the checks that report the reason.
        if (w->isVisible())
            w->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_inv_open_2"), {}, QStringLiteral("invoicing")));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // Exactly the two questions after the writes; one more message would mean a refusal or a
    // warning.
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    // Kind 86 is absent: it belongs to the vehicles' cost-of-goods-sold mode, which has an opener
    // of its own.
    EXPECT_EQ(seen.kinds, QStringList({QStringLiteral("21"), QStringLiteral("22"), QStringLiteral("85"),
                                       QStringLiteral("87")}));
    EXPECT_EQ(seen.kind, QStringLiteral("21"));
    EXPECT_TRUE(seen.kindEnabled) << "the menu fixes no kind";
    EXPECT_EQ(seen.filing, QStringLiteral("NYV"));
    EXPECT_EQ(seen.title, QStringLiteral("Nyitó vevő egyenleg")) << "the only title of the kind is chosen";
    EXPECT_EQ(seen.vat, QStringLiteral("27"));
    EXPECT_EQ(seen.partner.contains(QStringLiteral("Dunakanyar Flotta Kft.")), true) << seen.partner.toStdString();
    EXPECT_EQ(seen.vat1, QStringLiteral("27000"));
    EXPECT_EQ(seen.gross1, QStringLiteral("127000"));
    EXPECT_EQ(seen.homeGross1, QStringLiteral("127000"));
    EXPECT_EQ(seen.kindAfter, QStringLiteral("21"));
    EXPECT_TRUE(seen.partnerAfter.contains(QStringLiteral("Dunakanyar")));
    EXPECT_TRUE(seen.numberAfter.isEmpty());
    EXPECT_EQ(seen.grossAfter, QStringLiteral("0"));
    EXPECT_EQ(seen.net2, QStringLiteral("100"));
    EXPECT_EQ(seen.vat2, QStringLiteral("27"));
    // What reached the server: the numbers as typed (upper case), the amounts, the kind.
    EXPECT_EQ(invoice(QStringLiteral("DFK-2023/0118"),
                      QStringLiteral("inv_type_id || ';' || cus_id || ';' || "
                                     "inv_value || ';' || tax_value || ';' || prefix")),
              QStringLiteral("21;%1;100000;27000;NYV").arg(dunakanyarId()));
    // The net and VAT worked out from the gross are what is stored, not the 127 typed.
    EXPECT_EQ(invoice(QStringLiteral("DFK-2023/0119"), QStringLiteral("inv_value || ';' || tax_value || ';' || book_id")),
              QStringLiteral("100;27;9602"));
    // The invoice also gets an item, found through its inv_id, that carries a text and the tax id.
    EXPECT_EQ(serverValue(QStringLiteral("select i.art_name || ';' || i.tax_id from inv_item i join invoice h on "
                                         "h.inv_id = i.inv_id where h.filing_prefix = 'DFK-2023/0119'")),
              QStringLiteral("Nyitó vevő számla;1"));
}

// The fields the write needs carry the required marking; the home amounts are headed by
// the home currency's name, as the invoice currency's are by its own.
TEST_F(OpenInvoiceTest, TheFieldsTheWriteNeedsAreMarkedAndTheHomeCurrencyIsNamed)
{
    loginForBrand();
    const QString homeName = dm->DefaultCurrencyData().currency_name;
    ASSERT_FALSE(homeName.isEmpty());
    // If the name and the ISO code were the same, the comparison at the end could not tell which
    // of them the label shows.
    ASSERT_NE(homeName, dm->DefaultCurrencyData().currency_iso_code);
    QStringList unmarked;
    QString homeShown;
    OnModal<TFrmOpenInv> window([&](TFrmOpenInv *w) {
        // The fields are of different classes, so the list is typed to their common base for one
        // loop to handle them.
        for (QWidget *f : std::initializer_list<QWidget *>{w->DateEdit2, w->DateEdit3, w->de_perform_d, w->cdb_currency,
                                                           w->export_type, w->cdb_inv_type, w->dbc_jogcim,
                                                           w->lc_vat_code}) {
            // A field without any marking gives null here, and is reported just like one whose
            // marking is not set to required. The names are collected so that one run lists all
            // the fields that fail.
            const TZCustomRequiredField *mark = GetRequiredField(f);
            if (!mark || !mark->Required())
                unmarked << f->objectName();
        }
        homeShown = w->l_def_dev->text();
        w->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_inv_open_2"), {}, QStringLiteral("invoicing")));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u',').toStdString();
    EXPECT_EQ(homeShown, homeName);
}

// The same write is tried twice with the same unknown order number, and the answer to the question
// decides: yes goes back to the field with nothing written, no writes the invoice.
TEST_F(OpenInvoiceTest, AnOrderNumberNoVehicleOrderHasIsAskedAbout)
{
    loginForBrand();
    QStringList seen;
    // The first answer serves the first click. The other two both serve the second click, which
    // asks about the order number and, after the write, about a further invoice.
    dialogs.answerNext(mrYes); // correct it
    dialogs.answerNext(mrNo);  // take it as it is
    dialogs.answerNext(mrNo);  // no further invoice
    OnModal<TFrmOpenInv> window([&](TFrmOpenInv *w) {
        w->GVevonev->ClickButton();
        inv::SelectByKey(w->dbc_paytype, 2);
        type(w->Edit2, QStringLiteral("DFK-2023/0301"));
        type(w->eNetto, QStringLiteral("1000"));
        // Written without the search, as an old number from the other system.
        w->eOrderNumber->setText(QStringLiteral("R-19-0042"));
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        seen << dialogs.messages().value(dialogs.messages().size() - 1)
             << (QApplication::focusWidget() == w->eOrderNumber ? QStringLiteral("order number focused")
                                                                 : QStringLiteral("focus elsewhere"))
             << invoice(QStringLiteral("DFK-2023/0301"), QStringLiteral("count(*)"));
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        if (w->isVisible()) {
            // This kind of failure does not leave the function, so the reject after it still runs
            // and the modal window is closed.
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    // The kind is passed as 21, so this goes past the menu and its openers straight to the window.
    ShowOpeningInvoices(nullptr, QString(), 0, 21, 0, 0);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Nincs ilyen rendelés szám! Javítja?"),
                                 QStringLiteral("order number focused"), QStringLiteral("0")}));
    // The order number is stored as the text typed, although no vehicle order has it.
    EXPECT_EQ(invoice(QStringLiteral("DFK-2023/0301"), QStringLiteral("order_no || ';' || inv_value")),
              QStringLiteral("R-19-0042;1000"));
}

// Whether a VAT amount is already there decides how the other amounts follow. With none, the VAT
// code computes it; with one typed, it stays and the third amount is a sum or a difference.
TEST_F(OpenInvoiceTest, AmountsFollowTheFieldTyped)
{
    loginForBrand();
    // The three results are the net, VAT and gross expected after typing. For the last case the
    // net is 127 - 20 = 107, where the VAT code would have given 100.
    struct Case
    {
        const char *name;
        const char *presetVat; // typed into the VAT field first, or null
        int field;             // 0 net, 2 gross
        const char *typed;
        const char *net, *vat, *gross;
    };
    const Case cases[] = {
        {"net alone: the VAT code computes", nullptr, 0, "100", "100", "27", "127"},
        {"net beside a VAT typed: only added up", "30", 0, "100", "100", "30", "130"},
        {"gross alone: the VAT share of the gross", nullptr, 2, "127", "100", "27", "127"},
        {"gross beside a VAT typed: the net is the rest", "20", 2, "127", "107", "20", "127"},
    };
    // A new window is opened for each case, since a VAT left from the case before would change the
    // way the amounts follow.
    for (const Case &c : cases) {
        QStringList shown;
        OnModal<TFrmOpenInv> window([&](TFrmOpenInv *w) {
            // The VAT has to be typed before the amount, because the amount field looks at it when
            // it is entered.
            if (c.presetVat)
                type(w->eVat, QString::fromLatin1(c.presetVat));
            type(c.field == 0 ? static_cast<QWidget *>(w->eNetto) : static_cast<QWidget *>(w->eBrutto),
                 QString::fromLatin1(c.typed));
            // Moves the focus off the typed field before reading, so that whatever happens on
            // leaving it is included in the values.
            w->ZButton2->setFocus();
            shown << num(w->eNetto) << num(w->eVat) << num(w->eBrutto) << num(w->ebrutto_defcurr);
            w->reject();
        });
        ShowOpeningInvoices(nullptr, QString(), 0, 21, 0, 0);
        ASSERT_TRUE(window.answered()) << c.name;
        // The fourth value is the gross in the home currency. It equals the gross because the
        // invoice is in forints.
        EXPECT_EQ(shown, QStringList({QString::fromLatin1(c.net), QString::fromLatin1(c.vat), QString::fromLatin1(c.gross),
                                      QString::fromLatin1(c.gross)}))
            << c.name;
    }
}

// Currency and day must together have a rate. The window undoes whichever of the two was changed
// last, so both directions are tried, and the day and the currency are set back to a valid pair
// afterwards.
TEST_F(OpenInvoiceTest, ACurrencyOrADayWithoutARateIsTakenBack)
{
    // The euro has rates from 29 February 2024 on: a day before that has none. Its
    // rate of these days is set yesterday.
    serverSql(QStringLiteral("delete from rate where currency_id = 2 and curr_date >= '2025-01-01'"));
    // The day is relative to the current one, so the test does not grow old. Being yesterday's, it
    // also shows that the latest earlier rate is used when the performance day has none of its
    // own.
    serverSql(QStringLiteral("insert into rate (currency_id, curr_date, rate, sell_rate, buy_rate, central_price, "
                             "acount_price, vat_price) values (2, date('now', '-1 day') || ' 00:00:00', 401.5, 401.5, "
                             "401.5, 401.5, 401.5, 401.5)"));
    loginForBrand();
    struct Seen
    {
        QString currency, rate, day;
    };
    QList<Seen> seen;
    OnModal<TFrmOpenInv> window([&](TFrmOpenInv *w) {
        // Takes currency, rate and day together, since a change taken back must leave all three
        // consistent.
        const auto note = [&] {
            seen << Seen{w->cdb_currency->currentText(), QString::number(w->ne_rate->Value(), 'f', 2),
                         w->de_perform_d->date().toString(Qt::ISODate)};
        };
        // The window has to be active for the setFocus calls below to have an effect.
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        const QDate today = w->de_perform_d->date();
        const int euro = w->cdb_currency->findText(QStringLiteral("EUR"));
        const int forint = w->cdb_currency->findText(QStringLiteral("HUF"));
        // The euro today: its rate.
        w->cdb_currency->setCurrentIndex(euro);
        note();
        // A day without a euro rate: the day is taken back.
        w->de_perform_d->setFocus();
        // The currency is euro at this point, so the day is the newer change and is the one
        // undone.
        w->de_perform_d->setDate(QDate(2024, 1, 10));
        note();
        // In forints the day stands; the euro chosen then is taken back.
        w->cdb_currency->setCurrentIndex(forint);
        w->de_perform_d->setFocus();
        w->de_perform_d->setDate(QDate(2024, 1, 10));
        // The day was accepted under forints, so now the currency is the newer change: it falls
        // back to HUF with the rate 1 and the day stays.
        w->cdb_currency->setCurrentIndex(euro);
        note();
        // The day goes first. Choosing the euro while the early day still stood would be taken
        // back again.
        w->de_perform_d->setDate(today);
        w->cdb_currency->setCurrentIndex(euro);
        note();
        w->reject();
    });
    ShowOpeningInvoices(nullptr, QString(), 0, 21, 0, 0);
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(seen.size(), 4);
    // The expected day comes from the window's first state and not from the clock, so the
    // comparison uses the day the window itself started with.
    const QString today = seen.at(0).day;
    const struct
    {
        const char *currency, *rate;
        QString day;
    } expected[] = {{"EUR", "401.50", today},
                    {"EUR", "401.50", today},
                    {"HUF", "1.00", QStringLiteral("2024-01-10")},
                    {"EUR", "401.50", today}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(seen.at(i).currency, QLatin1String(expected[i].currency)) << i;
        EXPECT_EQ(seen.at(i).rate, QLatin1String(expected[i].rate)) << i;
        EXPECT_EQ(seen.at(i).day, expected[i].day) << i;
    }
}

// The steps in the window go from one refusal to the next: what was missing is filled in, so that
// the following write gets as far as the next check. The invoice count is compared with the one
// taken at the start.
TEST_F(OpenInvoiceTest, RefusedWritesLeaveNothingOnTheServer)
{
    // Without a brand chosen in the main window nothing opens.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The brand is cleared explicitly, which is why this test logs in without loginForBrand.
    dm->SetCurrentBrand(0, QString());
    {
        // The watcher is expected to find nothing. Should a window open after all, it is rejected,
        // and answered() makes the test fail.
        OnModal<TFrmOpenInv> none([](TFrmOpenInv *w) { w->reject(); }, 300);
        ShowOpeningInvoices(nullptr, QString(), 0, 22, 0, 0);
        EXPECT_FALSE(none.answered());
    }
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("A főmenüben válasszon márkát!"));
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    // Counted before the first refused write; the same number is expected after the supplier
    // invoice and again after the vehicle item.
    const QString before = serverValue(QStringLiteral("select count(*) from invoice"));
    QStringList seen;
    OnModal<TFrmOpenInv> window([&](TFrmOpenInv *w) {
        // Gives the newest message. With an empty list value() returns an empty text where last()
        // would not be allowed.
        const auto last = [&] { return dialogs.messages().value(dialogs.messages().size() - 1); };
        w->GVevonev->ClickButton();
        inv::SelectByKey(w->dbc_paytype, 2);
        type(w->Edit2, QStringLiteral("DFK-2023/0200"));
        // No amount.
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        // Read right after the click, because the next refusal adds its own message behind this
        // one.
        seen << last();
        type(w->eNetto, QStringLiteral("5000"));
        // A performance date in the closed period of incoming invoices.
        w->de_perform_d->setDate(QDate(2023, 6, 30));
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        seen << last();
        // A day outside the closed period, so the next write gets past the date check and reaches
        // the one for the VAT code.
        w->de_perform_d->setDate(QDate(2024, 1, 15));
        // No VAT code.
        w->lc_vat_code->setCurrentIndex(0);
        // The first entry of the list stands for no code. The amount typed earlier is still there,
        // so the missing code is what is refused.
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        seen << last();
        w->reject();
    });
    ShowOpeningInvoices(nullptr, QString(), 0, 22, 0, 0);
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(seen.size(), 3) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.at(0), QStringLiteral("Nincs összeg megadva!"));
    // The text names the period, so just the year is looked for and the exact wording is left
    // open.
    EXPECT_TRUE(seen.at(1).contains(QStringLiteral("2023"))) << seen.at(1).toStdString();
    EXPECT_EQ(seen.at(2), QStringLiteral("Nincs ÁFA kód megadva!"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice")), before);

    // The vehicles' cost-of-goods-sold items: kind 86 alone, and an order number is needed.
    QStringList kinds;
    QString refusal;
    bool kindEnabled = true;
    OnModal<TFrmOpenInv> elabe([&](TFrmOpenInv *w) {
        // The list and its enabled state are read before anything is chosen, so they show what the
        // opener alone has set.
        for (int i = 0; i < w->cdb_inv_type->count(); ++i)
            kinds << w->cdb_inv_type->itemData(i).toString();
        kindEnabled = w->cdb_inv_type->isEnabled();
        w->GVevonev->ClickButton();
        // Partner, number and amount are filled in, so the missing order number is what the write
        // stops at.
        type(w->Edit2, QStringLiteral("ELABE-0001"));
        type(w->eNetto, QStringLiteral("2000000"));
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        refusal = dialogs.messages().value(dialogs.messages().size() - 1);
        w->reject();
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_inv_open_1"), {}, QStringLiteral("invoicing")));
    ASSERT_TRUE(elabe.answered());
    EXPECT_EQ(kinds, QStringList({QStringLiteral("86")}));
    // With a single kind there is nothing to choose, so the field is locked.
    EXPECT_FALSE(kindEnabled);
    EXPECT_EQ(refusal, QStringLiteral("Nincs rendelési szám megadva!"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice")), before);
}

// The partner's terms are made different from the invoice's on purpose. If the change window
// loaded the partner's defaults, pay type and deadline would come out as 4 and 30 days and not as
// recorded.
TEST_F(OpenInvoiceTest, AChangeKeepsWhatTheInvoiceHolds)
{
    loginForBrand();
    // An opening supplier invoice paid by transfer in 8 days, of a partner whose own
    // terms are 30 days.
    serverSql(QStringLiteral("update customer set def_paytype_id = 4, def_deadline = 30 where cus_id = ") +
              dunakanyarId());
    OnModal<TFrmOpenInv> first([&](TFrmOpenInv *w) {
        w->GVevonev->ClickButton();
        // Pay type and deadline are set after the partner, so these explicit values are the last
        // ones in the fields whatever the partner's own terms put there.
        inv::SelectByKey(w->dbc_paytype, 2);
        w->DateEdit3->setDate(QDate(2024, 2, 14));
        type(w->Edit2, QStringLiteral("SZLA-2024-77"));
        type(w->edit5, QStringLiteral("Atvett egyenleg"));
        type(w->eNetto, QStringLiteral("80000"));
        // Answers the question about a further invoice after the write, which ends this window.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    ShowOpeningInvoices(nullptr, QString(), 0, 22, 0, 0);
    ASSERT_TRUE(first.answered());
    // The change is opened by id, so the id is looked up by the number just typed.
    const QString id = invoice(QStringLiteral("SZLA-2024-77"), QStringLiteral("inv_id"));
    ASSERT_NE(id, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    QString paytype, deadline, filing;
    bool kindEnabled = true;
    OnModal<TFrmOpenInv> change([&](TFrmOpenInv *w) {
        // The loaded values are read before the amount is changed, so they show what came from the
        // stored invoice.
        paytype = w->dbc_paytype->currentData().toString();
        deadline = w->DateEdit3->date().toString(Qt::ISODate);
        kindEnabled = w->cdb_inv_type->isEnabled();
        filing = w->ZEdit1->text();
        // The VAT of 21600, from 80000 at 27 percent, is already in its field. The new net is
        // therefore only added to it, and the VAT does not become 24300.
        type(w->eNetto, QStringLiteral("90000"));
        QTest::mouseClick(w->ZButton3, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    EXPECT_TRUE(EditOpeningInvoice(nullptr, id.toInt()));
    ASSERT_TRUE(change.answered());
    EXPECT_EQ(paytype, QStringLiteral("2")) << "the invoice's pay type, not the partner's";
    EXPECT_EQ(deadline, QStringLiteral("2024-02-14"));
    // The kind of a written invoice is fixed, unlike in a series started from the menu.
    EXPECT_FALSE(kindEnabled);
    // Recorded under its own number: the filing prefix is the kind's prefix, no serial 0.
    EXPECT_EQ(filing, QStringLiteral("NYS"));
    // A change ends with this message and not with the question about a further invoice, so no
    // answer was queued for it.
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("módosítása megtörtént")));
    EXPECT_EQ(invoice(QStringLiteral("SZLA-2024-77"), QStringLiteral("inv_value || ';' || tax_value || ';' || paytype_id")),
              QStringLiteral("90000;21600;2")) << "a VAT already there is only added to";
    // The memo gets the filing prefix once, within 60 characters.
    const QString memo = invoice(QStringLiteral("SZLA-2024-77"), QStringLiteral("memo1"));
    // The invoice was written twice, so a prefix added at every write would stand here two times.
    // The expected text is 16 characters plus the prefix's 3, so the limit of 60 cuts nothing off.
    EXPECT_EQ(memo, (QStringLiteral("Atvett egyenleg ") + filing).left(60));
}
