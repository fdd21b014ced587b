// A counter sale paid in cash, end to end, as the demo's parts seller Varga Éva does it on
// a workstation without a printer: the counter opened from the menu, the buyer typed by
// name, two demo parts sold from stock, the invoice printed to a PDF file, and the cash
// taken in at the main cash desk, through the cashier's list of invoices to print and
// settle, or at once where the installation names an automatic cash desk. The stock goes
// down by what was sold, the desk's balance up by what the invoice asks, and the invoice
// no longer waits for payment.

#include "base/numbertext.h"
#include "chooserfixture.h"
#include "base/formatsettings.h"
#include "documents/print/printvalues.h"
#include "flows/deskflows.h"

#include "invoicing/invoicingservices.h"
#include "parts/common/partsmodule.h"
#include "controls/znumedit.h"
#include "parts/counter/counter.h"
#include "parts/documents/saleline/sellitem.h"
#include "service/chosebrand.h"
#include "service/servicemodule.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/menurules.h"
#include "shell/moduleopeners.h"
#include "service/choosergrid.h"
#include "widgets/onmodal.h"

#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

namespace {

using qiro::test::flows::IsPdf;
using qiro::test::flows::PdfText;

class CounterCashFlowTest : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterPartsModule();
        RegisterInvoicingModule();
        desk = std::make_unique<qiro::test::flows::PdfWorkstation>();
    }
    void TearDown() override
    {
        desk.reset();
        ChooserSessionTest::TearDown();
    }

    double value(const QString &sql) { return serverValue(sql).toDouble(); }
    double stock(int part)
    {
        return value(
            QStringLiteral("select coalesce(sum(quantyty), 0) from store where art_id = %1 and storetype_id "
                           "= 1 and site_id = 1")
                .arg(part));
    }
    double deskBalance()
    {
        return value(QStringLiteral(
            "select (select opening_value from ptar_rogz where ptar_id = 1) + coalesce((select "
            "sum(case i.item_kind when 'T' then -i.item_amount_curr_f else i.item_amount_curr_f "
            "end) from cash_doc_cache_item i join cash_doc_cache c on c.document_guid = "
            "i.document_guid where c.ptar_id = 1), 0)"));
    }

    // The sale through the counter's windows; the invoice id, 0 when none was written.
    int sell(QString &pdf)
    {
        qiro::test::flows::SellAtCounter(dialogs, *desk, pdf);
        return serverValue(
                   QStringLiteral("select coalesce(max(inv_id), 0) from invoice where cus_id = 112 and "
                                  "prefix = 'PU'"))
            .toInt();
    }

    std::unique_ptr<qiro::test::flows::PdfWorkstation> desk;
};

} // namespace

// The seller opens "Pult" before choosing a make in the main window: the counter says what
// it waits for, offers the make chooser, and opens on the make chosen there.
TEST_F(CounterCashFlowTest, TheCounterWithoutAMakeSaysWhatItWaitsForAndOpensOnTheMakeChosen)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    RegisterServiceModule();
    Tdata_mod::Instance()->SetCurrentBrand(0, QString());
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    const int item = menu.IndexOf(QStringLiteral("Counterwork1"));
    ASSERT_GE(item, 0);
    // The item waits for no make: the counter itself asks for one.
    EXPECT_EQ(menu.Item(item).enabled.kind(), TMenuRule::Kind::ItemShown);
    int chosenBrand = -1;
    OnModal<Tchose_brand_frm> chooser([&](Tchose_brand_frm *c) {
        ASSERT_TRUE(c->tv->LocateRow(QStringLiteral("BRAND_ID"), 1));
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
        chosenBrand = Tdata_mod::Instance()->CurrentBrandId();
    });
    QString shownPrefix;
    OnModal<Tcounter_frm> counter([&](Tcounter_frm *w) {
        shownPrefix = w->e_inv_number->currentText();
        w->done(QDialog::Rejected);
    });
    dialogs.answerNext(mrYes);
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_counter"), {}, QString(), QStringLiteral("Open_counter")});
    TModuleOpeners::Run(nullptr, command);
    const QString said = dialogs.messages().join(u'|');
    EXPECT_TRUE(said.contains(QStringLiteral("A főmenüben válasszon márkát!"))) << said.toStdString();
    EXPECT_TRUE(chooser.answered()) << said.toStdString();
    EXPECT_TRUE(counter.answered()) << said.toStdString();
    EXPECT_EQ(Tdata_mod::Instance()->CurrentBrandId(), 1);
    EXPECT_EQ(shownPrefix, QStringLiteral("PU"));
}

// The demo sets no automatic cash desk: the invoice waits in the cashier's list, where
// the seller, who is the counter's cashier too, settles it.
TEST_F(CounterCashFlowTest, ACashSaleIsPrintedToPdfAndSettledFromTheCashiersList)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const double discs = stock(1), pads = stock(4), balance = deskBalance();
    QString pdf;
    const int invoice = sell(pdf);
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    const QString number =
        serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice));
    EXPECT_TRUE(number.startsWith(QStringLiteral("PU-"))) << number.toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number)) << "the number is told";
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(IsPdf(pdf));
    EXPECT_TRUE(PdfText(pdf).contains(number)) << PdfText(pdf).toStdString();
    // Each line names its part and shows its discount, so quantity × unit price less the
    // discount reads as the line's net.
    const QString invoiceText = PdfText(pdf);
    EXPECT_TRUE(invoiceText.contains(QStringLiteral("1K0615301AA")) &&
                invoiceText.contains(QStringLiteral("5Q0698151")))
        << invoiceText.toStdString();
    EXPECT_TRUE(invoiceText.contains(QStringLiteral("Kedv.%"))) << invoiceText.toStdString();
    const double discount =
        value(QStringLiteral("select discount from inv_item where inv_id = %1 and art_id = 1").arg(invoice));
    if (discount != 0) {
        EXPECT_TRUE(invoiceText.contains(QLocale(QLocale::Hungarian).toString(discount)))
            << discount << " " << invoiceText.toStdString();
    }
    EXPECT_DOUBLE_EQ(stock(1), discs - 2);
    EXPECT_DOUBLE_EQ(stock(4), pads - 1);
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(art_id || 'x' || quantity, ' ') from (select art_id, "
                                   "quantity from inv_item where inv_id = %1 order by item_no)")
                        .arg(invoice)),
        QStringLiteral("1x2 4x1"));
    const double gross = value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice));
    EXPECT_GT(gross, 0);
    // Not paid yet: the invoice waits for the cashier.
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select coalesce(paid_value, 0) from invoice where inv_id = %1").arg(invoice)),
        0);

    // At the cash desk: the cashier's list, the invoice chosen and settled.
    const qiro::test::flows::CashierRun cashier =
        qiro::test::flows::SettleAtCashiersList(invoice, dialogs, *desk);
    ASSERT_TRUE(cashier.answered);
    EXPECT_TRUE(cashier.listed);
    EXPECT_TRUE(cashier.changeAsked);
    // The payment is written when the change is shown: the dialog closes, it cancels nothing.
    EXPECT_EQ(cashier.changeClose, QStringLiteral("&Kilép"));
    const QString document = serverValue(
        QStringLiteral("select document_number from cash_doc_cache where cus_id = 112 and ptar_id = 1 and "
                       "document_guid in (select document_guid from cash_doc_cache_item where inv_id = %1)")
            .arg(invoice));
    EXPECT_TRUE(document.startsWith(QStringLiteral("PB1-"))) << document.toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)),
                     gross);
    // The desk takes the gross rounded to 5 forints in cash.
    EXPECT_DOUBLE_EQ(deskBalance(), balance + std::round(gross / 5) * 5);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(document)) << "the cash document's number is told";
    EXPECT_TRUE(cashier.reprinted);
    // "Számla és pénztárbiz. nyomtatás": the invoice once and the cash document with its number.
    int invoices = 0, slips = 0;
    QString slipText;
    for (const QString &file : std::as_const(cashier.slipFiles)) {
        // The slip names the invoice it settles; the invoice does not name the slip.
        const QString text = IsPdf(file) ? PdfText(file) : QString();
        const bool slip = text.contains(document);
        slips += slip;
        invoices += !slip && text.contains(number);
        if (slip)
            slipText = text;
    }
    // Its gross is a multiple of 5 forints: no rounding line.
    EXPECT_FALSE(slipText.contains(QStringLiteral("Kerekítés"))) << slipText.toStdString();
    EXPECT_GE(cashier.previews, 1);
    EXPECT_EQ(invoices, 1) << cashier.slipFiles.join(u',').toStdString();
    EXPECT_EQ(slips, 1) << cashier.slipFiles.join(u',').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")), QStringLiteral("0"));
}

// A sale whose gross is no multiple of 5 forints: the desk takes it rounded, and the slip
// says so on a line of its own, so that its lines add up to its total.
TEST_F(CounterCashFlowTest, ARoundedCashPaymentShowsItsRoundingOnTheSlip)
{
    // The brake pads a forint dearer than the demo sells them.
    serverSql(QStringLiteral("update sell_price set price = price + 1, sell_price_1 = sell_price_1 + 1 where art_id = 4 and "
                             "valid_to is null"));
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    QString pdf;
    const int invoice = sell(pdf);
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    const double gross = value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice));
    const double rounding = std::round(gross / 5) * 5 - gross;
    ASSERT_NE(rounding, 0) << gross;
    const qiro::test::flows::CashierRun cashier = qiro::test::flows::SettleAtCashiersList(invoice, dialogs, *desk);
    ASSERT_TRUE(cashier.answered);
    const QString document = serverValue(
        QStringLiteral("select document_number from cash_doc_cache where document_guid in (select document_guid from "
                       "cash_doc_cache_item where inv_id = %1)")
            .arg(invoice));
    QString slipText;
    for (const QString &file : std::as_const(cashier.slipFiles))
        if (const QString text = IsPdf(file) ? PdfText(file) : QString(); text.contains(document))
            slipText = text;
    // As the slip's text reads, with plain blanks between the digit groups.
    const auto money = [](double v) {
        return PrintMoney(v, 2, TFormatSettings::Current()).replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    };
    EXPECT_TRUE(slipText.contains(money(gross) + QStringLiteral(" Kerekítés ") + money(rounding) +
                                  QStringLiteral(" Összesen: ") + money(gross + rounding)))
        << slipText.toStdString();
}

// The buyer takes the printed invoice at the counter ("A számlát az ügyfél átvette?" ›
// Igen): the invoice is marked delivered, and the cashier still finds it to be paid with
// her list's defaults, its delivery state "Nincs kézbesítve" among them, for a paper
// invoice handed over has not been sent; the state chosen as "Kézbesítve" lists it too.
TEST_F(CounterCashFlowTest, AnInvoiceTheBuyerTookAtTheCounterIsFoundByTheCashiersDefaults)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    QString pdf;
    dialogs.setDefaultAnswer(mrYes);
    const int invoice = sell(pdf);
    dialogs.setDefaultAnswer(mrOk);
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("A számlát az ügyfél átvette?")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(serverValue(QStringLiteral("select transmission_state from invoice where inv_id = %1").arg(invoice)),
              QStringLiteral("received"));
    const qiro::test::flows::CashierRun cashier = qiro::test::flows::SettleAtCashiersList(invoice, dialogs, *desk);
    EXPECT_TRUE(cashier.listed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)),
                     value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice)));
}

// Where the installation names an automatic cash desk, the cash sale is paid there as it
// is written, and the cashier's list has nothing left of it.
TEST_F(CounterCashFlowTest, AnAutomaticCashDeskTakesTheCashSaleAsItIsWritten)
{
    serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'automatically_cashier'"));
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const double discs = stock(1), balance = deskBalance();
    QString pdf;
    const int invoice = sell(pdf);
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(IsPdf(pdf));
    EXPECT_DOUBLE_EQ(stock(1), discs - 2);
    const double gross = value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)),
                     gross);
    EXPECT_DOUBLE_EQ(deskBalance(), balance + gross);
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from cash_doc_cache_item where inv_id = %1").arg(invoice)),
              QStringLiteral("1"));
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("pénztár automata")))
        << "no failed posting";
}

// A desk the seller may not take money at leaves the invoice to the cashier's list and
// says why; the invoice is written all the same.
TEST_F(CounterCashFlowTest, AnAutomaticDeskTheSellerMayNotUseLeavesTheInvoiceUnpaidAndSaysWhy)
{
    serverSql(QStringLiteral("update system_params set num_value = 2 where code = 'automatically_cashier'"));
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const double balance = deskBalance();
    QString pdf;
    const int invoice = sell(pdf);
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(
        value(QStringLiteral("select coalesce(paid_value, 0) from invoice where inv_id = %1").arg(invoice)),
        0);
    EXPECT_DOUBLE_EQ(deskBalance(), balance);
    EXPECT_TRUE(
        dialogs.messages().join(u'|').contains(QStringLiteral("A hiba az pénztár automata feladásnál")))
        << dialogs.messages().join(u'|').toStdString();
}

// The seller slips on the keyboard in the new line's "Nettó ár": twenty-five nines and Tab
// are refused and kept as typed, and the gross and the currency prices computed from the net
// one still show what they showed for the price the line had; "Ok" writes nothing then.
// Escape brings the price back, and "Mégsem" leaves the editor even while the field holds
// such a text, with no line written.
// The seller types a part number into the line's "Cikkszám" and leaves it with Enter or
// with Tab: either looks the part up, shows it with its name and lists the stocks it can
// be taken from.
TEST_F(CounterCashFlowTest, EnterInThePartNumberLooksThePartUpAsTabDoes)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        QString shown;
        int stocks = -1;
        bool editorShown = false;
        qiro::test::OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            w->cb_customer->setFocus();
            qiro::test::typeText(w->cb_customer, QStringLiteral("Kiss Márta"));
            QTest::keyClick(w->cb_customer, Qt::Key_Return);
            qiro::test::OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                editorShown = true;
                ASSERT_TRUE(qiro::test::showAndActivate(d));
                d->ce_part->setFocus();
                QTest::keyClicks(d->ce_part, QStringLiteral("1K0615301AA"));
                QTest::keyClick(d->ce_part, key);
                shown = d->ce_part->text();
                stocks = d->cxGrid1->RowCount();
                d->reject();
            });
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        });
        Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
        qiro::test::flows::RunMenuCommand(QStringLiteral("Open_counter"));
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editorShown) << dialogs.messages().join(u'|').toStdString();
        const QString name = serverValue(QStringLiteral("select art_name from article where art_number = '1K0615301AA'"));
        ASSERT_FALSE(name.isEmpty());
        EXPECT_TRUE(shown.startsWith(QStringLiteral("1K0615301AA")) && shown.contains(name)) << shown.toStdString();
        EXPECT_GT(stocks, 0);
    }
}

TEST_F(CounterCashFlowTest, ATooLongNetPriceReachesNoPriceComputedFromItAndTheLineCanBeCancelled)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    // The bounds read as the session groups a figure: "999 999 999 999 999".
    const QString bound = qiro::GroupedNumberText(999999999999999.0);
    ASSERT_EQ(bound.size(), 19) << bound.toStdString();
    const QString refusal = QStringLiteral("Ide csak -%1 és %1 közötti szám írható.").arg(bound);
    const QString nines(25, u'9');
    const QString lines = QStringLiteral("select count(*) from move_temp_item");
    const QString linesBefore = serverValue(lines);
    struct Shown
    {
        QString net, gross, currency, currencyGross;
    };
    const auto shownOf = [](Tsell_item_frm *d) {
        return Shown{d->ne_price->text(), d->ne_sprice->DisplayText(), d->ne_curr_price->DisplayText(),
                     d->ne_curr_price_brutto->DisplayText()};
    };
    Shown before, refused, afterOk, afterEscape;
    QStringList saidOnTab, saidOnOk, saidOnCancel;
    bool editorShown = false, keptOnTab = false, openAfterOk = false, closedByCancel = false;
    QString escapedNet;
    qiro::test::OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->cb_customer->setFocus();
        qiro::test::typeText(w->cb_customer, QStringLiteral("Kiss Márta"));
        QTest::keyClick(w->cb_customer, Qt::Key_Return);
        qiro::test::OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            editorShown = true;
            const auto closeEditor = qScopeGuard([d] {
                if (d->isVisible())
                    d->reject();
            });
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->ce_part->setFocus();
            QTest::keyClicks(d->ce_part, QStringLiteral("1K0615301AA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            QTest::keyClicks(d->ne_q, QStringLiteral("1"));
            QTest::keyClick(d->ne_q, Qt::Key_Tab);
            before = shownOf(d);
            d->ne_price->setFocus();
            d->ne_price->selectAll();
            dialogs.clear();
            QTest::keyClicks(d->ne_price, nines);
            QTest::keyClick(d->ne_price, Qt::Key_Tab);
            saidOnTab = dialogs.messages();
            keptOnTab = d->ne_price->hasFocus() && d->ne_price->text() == nines;
            refused = shownOf(d);
            dialogs.clear();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            saidOnOk = dialogs.messages();
            openAfterOk = d->isVisible();
            afterOk = shownOf(d);
            QTest::keyClick(d->ne_price, Qt::Key_Escape);
            afterEscape = shownOf(d);
            d->ne_price->selectAll();
            QTest::keyClicks(d->ne_price, nines);
            dialogs.clear();
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
            saidOnCancel = dialogs.messages();
            closedByCancel = !d->isVisible();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
    });
    Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    qiro::test::flows::RunMenuCommand(QStringLiteral("Open_counter"));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editorShown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(before.net.isEmpty());
    ASSERT_FALSE(before.gross.isEmpty());
    EXPECT_EQ(saidOnTab, QStringList{refusal});
    EXPECT_TRUE(keptOnTab);
    for (const auto &[what, shown] : {std::pair{"refused on Tab", refused}, std::pair{"refused on Ok", afterOk}}) {
        SCOPED_TRACE(what);
        EXPECT_EQ(shown.net, nines);
        EXPECT_EQ(shown.gross, before.gross);
        EXPECT_EQ(shown.currency, before.currency);
        EXPECT_EQ(shown.currencyGross, before.currencyGross);
    }
    // Refused on the press and again when the button would act: told, never written.
    EXPECT_FALSE(saidOnOk.isEmpty());
    EXPECT_EQ(saidOnOk.filter(refusal).size(), saidOnOk.size()) << saidOnOk.join(u'|').toStdString();
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(afterEscape.net, before.net);
    EXPECT_EQ(afterEscape.gross, before.gross);
    EXPECT_EQ(afterEscape.currency, before.currency);
    EXPECT_TRUE(saidOnCancel.isEmpty()) << saidOnCancel.join(u'|').toStdString();
    EXPECT_TRUE(closedByCancel);
    EXPECT_EQ(serverValue(lines), linesBefore) << "no line is written";
}

// Nagy Béla sells at the counter too (the counter's invoicing right and the sales invoice's,
// sites 1 and 2; his session opens at Győr, site 2): the same sale through the counter's
// windows is written as his at his site, and each part leaves its store, a store of his,
// recorded as leaving that store's site.
TEST_F(CounterCashFlowTest, TheWorkshopsCounterSellerWritesTheSameSaleAsHisAtHisSite)
{
    // The counter counts the pads free at the session's site: Győr holds some too.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) values "
                             "(99401, 4, 1, 2, 5, 2)"));
    login(QStringLiteral("nagyb"), qiro::test::DemoRunPassword());
    QString pdf;
    const int invoice = sell(pdf);
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select usr_id || '/' || site_id || '/' || substr(filing_prefix, 1, 3) from "
                                         "invoice where inv_id = %1")
                              .arg(invoice)),
              QStringLiteral("3/2/PU-"));
    const QString moves = QStringLiteral("from storemove s join voucher v on v.voucher_id = s.voucher_id join stock k on "
                                         "k.stock_id = s.from_id where v.inv_id = %1")
                              .arg(invoice);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) ") + moves), QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) ") + moves + QStringLiteral(" and s.from_site = k.site_id and "
                                                                                    "k.site_id in (select site_id from "
                                                                                    "usr_site where user_id = 3)")),
              QStringLiteral("2"));
}
