// The cash desk's day, end to end, as the demo's cashier Varga Éva does it on a
// workstation without a printer: a cash-in at the main desk with its slip printed to a PDF
// file (the receipt entry opened from the menu, the payer's name typed, an item of the
// "other cash receipt" title typed),
// then the desk's day closed in the closings window on the notes and coins she counts.
// The balance the cash-in window works with, the documents the closing lists and the
// closing itself are one figure, one a desk can hold and count. At the cashier's list: an
// invoice settled after an ended program left its print files prints without asking,
// while a print in progress is still asked about; a refused settlement asks nothing more;
// a euro invoice is taken at the euro desk she holds, and refused in words when that desk
// was taken from her; and the slip reads its amount, its words and then the lines they
// announce.

#include "chooserfixture.h"
#include "flows/deskflows.h"
#include "languagefilescope.h"
#include "widgets/widgettestsupport.h"

#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/printvalues.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/desks/cashclosings.h"
#include "framework/ui/smallhelpers.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashitem.h"
#include "invoicing/cash/cashvoucher.h"
#include "invoicing/cashdesk/cashdeskclosing.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billheadersearch.h"
#include "partners/customerform.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace choosertest;

namespace {

class CashDayFlowTest : public ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
        desk = std::make_unique<qiro::test::flows::PdfWorkstation>();
    }
    void TearDown() override
    {
        if (m_advancesWithoutVat)
            serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'deposit_with_vat'"));
        desk.reset();
        // What a case left in the invoice print's work folder is no other case's.
        ClearInvoiceTempFolder();
        QFile::remove(InvoiceWorkFolderLock());
        ChooserSessionTest::TearDown();
    }
    // The main desk's balance as its documents' items make it.
    double itemBalance()
    {
        return serverValue(
                   QStringLiteral(
                       "select (select opening_value from ptar_rogz where ptar_id = 1) + "
                       "coalesce((select sum(case i.item_kind when 'T' then -i.item_amount_curr_f "
                       "else i.item_amount_curr_f end) from cash_doc_cache_item i join cash_doc_cache "
                       "c on c.document_guid = i.document_guid where c.ptar_id = 1), 0)"))
            .toDouble();
    }
    // The installation whose advances carry no VAT: a settled advance prints as its end
    // invoice.
    void advancesWithoutVat()
    {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'deposit_with_vat'"));
        m_advancesWithoutVat = true;
    }
    std::unique_ptr<qiro::test::flows::PdfWorkstation> desk;
    bool m_advancesWithoutVat = false;
};

} // namespace

TEST_F(CashDayFlowTest, ACashInIsTakenAndItsSlipPrintedThenTheMainDeskIsClosedOnTheCountedCash)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const double balance = itemBalance();
    const qiro::test::flows::CashInRun cashIn =
        qiro::test::flows::TakeCashIn(QStringLiteral("12500"), dialogs);
    ASSERT_TRUE(cashIn.answered);
    EXPECT_TRUE(cashIn.printTicked) << "the slip prints as the document is written";
    EXPECT_TRUE(cashIn.itemShown);
    EXPECT_TRUE(cashIn.partner.contains(QStringLiteral("Kiss Márta"))) << cashIn.partner.toStdString();
    // The payer stays for the next document with her address, not with the address emptied.
    EXPECT_FALSE(cashIn.addressBefore.trimmed().isEmpty());
    EXPECT_EQ(cashIn.partnerAfterWrite, cashIn.partner);
    EXPECT_EQ(cashIn.addressAfterWrite, cashIn.addressBefore);
    const QString year = QString::number(dm->GetServerDateTime().date().year());
    const QString number = QStringLiteral("PB1-%1/000001").arg(year);
    EXPECT_EQ(serverValue(QStringLiteral("select document_amount || '|' || cus_id from cash_doc_cache where "
                                         "document_number = '%1'")
                              .arg(number)),
              QStringLiteral("12500|112"))
        << dialogs.messages().join(u'|').toStdString();
    // The cash-in window works from the balance the desk's documents make.
    EXPECT_DOUBLE_EQ(cashIn.windowBalance, balance);
    EXPECT_DOUBLE_EQ(itemBalance(), balance + 12500);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number)) << "the number is told";
    // Without a printer the print dialog offers the PDF file printer.
    if (cashIn.printAsked) {
        EXPECT_EQ(cashIn.printerOffered, PdfFilePrinterName());
        EXPECT_TRUE(cashIn.previewOffered);
    }
    ASSERT_FALSE(desk->files.isEmpty()) << "the slip was printed" << cashIn.printAsked;
    QFile pdf(desk->files.last());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    pdf.close();
    const QString words = qiro::test::flows::PdfText(desk->files.last());
    EXPECT_TRUE(words.contains(number)) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("12 500"))) << words.toStdString();

    // The day's closing: the main desk, its documents not closed yet, "Zárás".
    TpznezForm closings;
    closings.show();
    ASSERT_TRUE(qiro::test::showAndActivate(&closings));
    closings.penztComboBox->setCurrentIndex(closings.penztComboBox->findData(1));
    ASSERT_TRUE(closings.lezaratlan->isVisible());
    closings.lezaratlan->setFocus();
    QTest::keyClick(closings.lezaratlan, Qt::Key_Space);
    ASSERT_TRUE(closings.zarBitBtn->isVisible());
    double listed = 0;
    for (closings.q_lez()->First(); !closings.q_lez()->Eof(); closings.q_lez()->Next())
        listed += closings.q_lez()->FieldByName(QStringLiteral("document_amount"))->AsFloat() *
                  (closings.q_lez()->FieldByName(QStringLiteral("in_out"))->AsInteger() == 2 ? -1 : 1);
    const double lastClosing =
        serverValue(QStringLiteral(
                        "select zaro_ossz from ny_zaro_rek where penz_hely_id = 1 order by napsorszam desc "
                        "limit 1"))
            .toDouble();
    QString shownClosing, counted;
    bool countAccepted = false;
    dialogs.answerNext(mrYes); // "Biztosan lezárja a pénztárat?"
    OnModal<TpzarForm> count([&](TpzarForm *z) {
        shownClosing = z->osszeg->text();
        // The cash counted down from the largest denomination offered.
        double rest = itemBalance();
        z->ZARGRID->setFocus();
        for (int row = 1; row < z->ZARGRID->rowCount(); ++row) {
            const double face = serverValue(QStringLiteral("select osszeg from cimlet_torzs where nev = '%1'")
                                                .arg(z->ZARGRID->item(row, 1)->text()))
                                    .toDouble();
            const int pieces = face > 0 ? int((rest + 1e-6) / face) : 0;
            if (pieces <= 0)
                continue;
            rest -= pieces * face;
            z->ZARGRID->setCurrentCell(row, 2);
            QTest::keyClicks(z->ZARGRID, QString::number(pieces));
        }
        // The last count is taken as it is typed: "Felír" right after it, without leaving
        // its cell, closes on it.
        counted = z->rosszeg->text();
        QTest::mouseClick(z->szerkesztfelirbtn, Qt::LeftButton);
        countAccepted = !z->isVisible();
        if (z->isVisible())
            z->reject();
    });
    QTest::mouseClick(closings.zarBitBtn, Qt::LeftButton);
    ASSERT_TRUE(count.answered()) << dialogs.messages().join(u'|').toStdString();
    // One balance: the closing the window shows, the count, the listed documents on the
    // last closing, the documents' items.
    const QString expected = qiro::AmountText(itemBalance(), 2);
    EXPECT_EQ(shownClosing, expected);
    EXPECT_EQ(counted, expected) << "the cash counts to the closing in the offered notes and coins";
    EXPECT_TRUE(countAccepted) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(lastClosing + listed, itemBalance());
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select zaro_ossz from ny_zaro_rek where penz_hely_id = 1 order by napsorszam "
                              "desc limit 1"))
                  .toDouble(),
              itemBalance());
    EXPECT_EQ(closings.q_lez()->RecordCount(), 0) << "every document of the desk is in the closing";
}

// What the cash-in showed while the cashier paid an invoice she looked up with "Számlák".
struct InvoiceCashIn
{
    bool answered = false, searched = false, itemShown = false;
    int listed = 0, itemInvoice = 0;
    QString title;
};

// The cash-in at the main desk from the menu: "Számlák", the invoice of that number looked
// up and chosen, the title of a customer's cash payment typed by its code after it, the
// amount typed (the invoice's own when empty), the document written without its slip.
InvoiceCashIn PayInvoiceInCashIn(const QString &number, const QString &amount)
{
    InvoiceCashIn r;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        });
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            r.searched = true;
            // The invoice is older than the dates the search proposes: she clears them.
            qiro::invoicing::SetOptionalDate(s->de_perform_from, QDate());
            qiro::invoicing::SetOptionalDate(s->de_perform_to, QDate());
            s->e_number_from->setText(number);
            s->e_number_to->setText(number);
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            r.listed = s->tv->RowCount();
            if (r.listed > 0)
                QTest::mouseClick(s->tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  s->tv->visualRect(s->tv->model()->index(0, 0)).center());
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
            if (s->isVisible())
                s->reject();
        });
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            r.itemShown = true;
            r.itemInvoice = i->szamlasz->currentData().toInt();
            // Leaving a field runs its exit as it does on the desk: the window is active.
            ASSERT_TRUE(qiro::test::showAndActivate(i));
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Tab);
            r.title = i->jogcim_szoveg->text();
            if (!amount.isEmpty()) {
                i->meOsszeg->setFocus();
                i->meOsszeg->selectAll();
                QTest::keyClicks(i->meOsszeg, amount);
                QTest::keyClick(i->meOsszeg, Qt::Key_Return);
            }
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
            if (i->isVisible())
                i->reject();
        });
        QTest::mouseClick(w->b_szamlak, Qt::LeftButton);
        if (!r.itemShown)
            return;
        w->chk_print->setChecked(false);
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
    });
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    qiro::test::flows::RunMenuCommand(QStringLiteral("Open_penztkiv_2"));
    r.answered = window.answered();
    return r;
}

// Two cash-ins of one session, each slip printed to a PDF file: each file is proposed under
// its own slip's number, not the second under the first's.
TEST_F(CashDayFlowTest, EachCashSlipOfASessionIsProposedUnderItsOwnNumber)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const QString year = QString::number(dm->GetServerDateTime().date().year());
    for (const auto &[amount, serial] : {std::pair{"12500", 1}, std::pair{"3000", 2}}) {
        const QString number = QStringLiteral("PB1-%1/%2").arg(year).arg(serial, 6, 10, QLatin1Char('0'));
        SCOPED_TRACE(number.toStdString());
        const qsizetype before = desk->proposed.size();
        ASSERT_TRUE(qiro::test::flows::TakeCashIn(QString::fromLatin1(amount), dialogs).answered);
        ASSERT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache where document_number = '%1'")
                                  .arg(number)),
                  QStringLiteral("1"))
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(desk->proposed.size(), before + 1) << "the slip was printed to a file";
        EXPECT_TRUE(QFileInfo(desk->proposed.last()).fileName().startsWith(QString(number).replace(u'/', u'_') + u'.'))
            << desk->proposed.last().toStdString();
        EXPECT_TRUE(qiro::test::flows::PdfText(desk->files.last()).contains(number));
    }
}

// The customer hands over more than the cash-in asks. "Fizetett" takes figures only: a
// letter typed in the amount ("6x0000") is refused in words as it is typed and never
// enters, and the typing goes on around it; a figure beyond what an amount keeps is
// refused on leaving, naming the bounds, and kept as typed for her to mend, instead of
// passing with a change no one can hand back; the amount taken shows the change, and
// "Kilép" closes.
TEST_F(CashDayFlowTest, AnAmountPaidTakesOnlyFiguresAndOneOutOfRangeIsRefusedAndKeptThenTheChangeIsShown)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const qiro::test::flows::CashInRun cashIn = qiro::test::flows::TakeCashIn(
        QStringLiteral("12500"), dialogs, {QStringLiteral("99999999999999999"), QStringLiteral("6x0000")});
    ASSERT_TRUE(cashIn.answered);
    ASSERT_EQ(cashIn.paidTries.size(), 2) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(cashIn.paidTries[0].said.size(), 1) << cashIn.paidTries[0].said.join(u'|').toStdString();
    EXPECT_TRUE(cashIn.paidTries[0].said[0].startsWith(QStringLiteral("Ide csak ")) &&
                cashIn.paidTries[0].said[0].endsWith(QStringLiteral(" közötti szám írható.")))
        << cashIn.paidTries[0].said[0].toStdString();
    EXPECT_EQ(cashIn.paidTries[0].kept, QStringLiteral("99999999999999999"));
    EXPECT_TRUE(cashIn.paidTries[0].stayed);
    EXPECT_TRUE(cashIn.paidTries[0].change.isEmpty()) << cashIn.paidTries[0].change.toStdString();
    EXPECT_EQ(cashIn.paidTries[1].said, QStringList{QStringLiteral("Ide csak szám írható.")});
    EXPECT_EQ(qiro::ReadNumberText(cashIn.paidTries[1].kept), 60000) << cashIn.paidTries[1].kept.toStdString();
    EXPECT_FALSE(cashIn.paidTries[1].kept.contains(u'x')) << cashIn.paidTries[1].kept.toStdString();
    EXPECT_EQ(qiro::ReadNumberText(cashIn.paidTries[1].change), 47500) << cashIn.paidTries[1].change.toStdString();
    EXPECT_FALSE(cashIn.paidTries[1].stayed);
}

// The amount the customer hands over at the cashier's list, typed with or without the
// thousands' blanks: "Fizetett" then reads as the amount to pay beside it does, in the
// session's format, and the change is worked out from what was typed.
TEST_F(CashDayFlowTest, TheAmountPaidAtTheCashiersListReadsAsAnAmountAndTheChangeIsRight)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    dialogs.setDefaultAnswer(mrYes);
    const struct
    {
        int invoice;
        const char *typed;
        double paid;
    } cases[] = {{71602, "60000", 60000}, {71603, "260 000", 260000}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const double toPay =
            serverValue(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(c.invoice)).toDouble();
        const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(
            c.invoice, dialogs, *desk, {}, {QString::fromUtf8(c.typed)});
        ASSERT_TRUE(run.listed) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(run.paidTries.size(), 1) << dialogs.messages().join(u'|').toStdString();
        const qiro::test::flows::ChangePaidTry &paid = run.paidTries.first();
        EXPECT_TRUE(paid.said.isEmpty()) << paid.said.join(u'|').toStdString();
        EXPECT_FALSE(paid.stayed);
        // The main desk counts whole forints: the three amounts in the session's format
        // without decimals.
        EXPECT_EQ(run.changeToPay, qiro::AmountText(toPay, 0));
        EXPECT_EQ(paid.kept, qiro::AmountText(c.paid, 0)) << paid.kept.toStdString();
        EXPECT_NE(paid.kept, QString::number(c.paid, 'f', 0)) << "the amount paid is grouped";
        EXPECT_EQ(paid.change, qiro::AmountText(c.paid - toPay, 0)) << paid.change.toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(c.invoice))
                      .toDouble(),
                  toPay)
            << "the invoice is paid what it owes, not what was handed over";
    }
}

// A payout beyond what the main desk holds: the cashier is told why when she enters the
// item and again when the server refuses the document, in the cash desk's words, not as a
// supplier invoice that cannot be written; nothing is written and "Felír" works again.
TEST_F(CashDayFlowTest, APayoutTheDeskCannotCoverIsRefusedSayingWhyAndNothingIsWritten)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    // The texts as the program's language file gives them to a Hungarian session.
    LanguageFileScope language(0);
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    const double balance = itemBalance();
    ASSERT_GT(balance, 0);
    const QString why = QStringLiteral("Nincs elég pénz a pénztárban!");
    const qiro::test::flows::CashInRun payout =
        qiro::test::flows::PayCashOut(QString::number(qint64(balance) + 50000), dialogs);
    ASSERT_TRUE(payout.answered);
    ASSERT_TRUE(payout.itemShown);
    EXPECT_DOUBLE_EQ(payout.windowBalance, balance);
    EXPECT_EQ(payout.saidAtItem, QStringList{why}) << payout.saidAtItem.join(u'|').toStdString();
    EXPECT_EQ(payout.saidAtWrite, QStringList{why}) << payout.saidAtWrite.join(u'|').toStdString();
    for (const QString &m : dialogs.messages())
        EXPECT_FALSE(m.contains(QStringLiteral("szállítói")) || m.contains(QStringLiteral("ORA-")) ||
                     m.contains(QStringLiteral("-20112")))
            << m.toStdString();
    EXPECT_TRUE(payout.okAfterWrite);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(itemBalance(), balance);
}

// The cashier takes money for an invoice she looks up: "Számlák" in the cash-in lists the
// invoices, the one chosen goes to a new item, and a part of what it owes is paid on it:
// the amount typed stays when the title is given after it. What is left is paid next; a
// third payment is refused in a sentence the cashier reads, not as a program error.
TEST_F(CashDayFlowTest, TheCashierChoosesAnInvoiceInTheCashInAndPaysItInPartsButNotTwice)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71003"));
    const auto paid = [this] {
        return serverValue(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = 71003")).toDouble();
    };
    ASSERT_EQ(paid(), 0);
    const InvoiceCashIn part = PayInvoiceInCashIn(number, QStringLiteral("50000"));
    ASSERT_TRUE(part.answered) << dialogs.messages().join(u'|').toStdString();
    const QString said = dialogs.messages().join(u'|');
    EXPECT_FALSE(said.contains(QStringLiteral("jogosultság"))) << said.toStdString();
    ASSERT_TRUE(part.searched) << said.toStdString();
    EXPECT_EQ(part.listed, 1) << said.toStdString();
    ASSERT_TRUE(part.itemShown) << said.toStdString();
    EXPECT_EQ(part.itemInvoice, 71003);
    EXPECT_EQ(part.title, QStringLiteral("Készpénz befizetés"));
    EXPECT_EQ(paid(), 50000) << said.toStdString();

    // The rest: the item proposes what the invoice still owes.
    dialogs.clear();
    const InvoiceCashIn rest = PayInvoiceInCashIn(number, QString());
    ASSERT_TRUE(rest.itemShown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(paid(), 215900) << dialogs.messages().join(u'|').toStdString();

    // Once more: refused, and nothing is taken.
    dialogs.clear();
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    PayInvoiceInCashIn(number, QStringLiteral("1000"));
    EXPECT_EQ(paid(), 215900);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nem egyenlíthető ki")))
        << dialogs.messages().join(u'|').toStdString();
}

// An invoice paid whole at the cash desk and one paid in part, listed in the invoice header
// search with the fields chosen in its chooser: what was paid in the invoice's and in the home
// currency, what is left, the day the whole was paid (none for the part) and the slip that paid
// each, as the cash documents hold them.
TEST_F(CashDayFlowTest, TheInvoiceSearchListsWhatTheCashDeskPaidOnAnInvoice)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const QString whole =
        serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71002"));
    const QString part =
        serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71001"));
    ASSERT_TRUE(PayInvoiceInCashIn(whole, QString()).itemShown)
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(PayInvoiceInCashIn(part, QStringLiteral("8000")).itemShown)
        << dialogs.messages().join(u'|').toStdString();
    const QStringList fields{QStringLiteral("Számla szám"),
                             QStringLiteral("Fizetett"),
                             QStringLiteral("Fizetett (saját pénznem)"),
                             QStringLiteral("Hátralék (saját pénznem)"),
                             QStringLiteral("Kiegyenlítés dátuma"),
                             QStringLiteral("Bank/Pénzt")};
    TBillheader_search_frm w;
    w.show();
    OnModal<TZDualListForm> define([&](TZDualListForm *d) {
        QTest::mouseClick(d->ExclAllBtn, Qt::LeftButton);
        for (const QString &caption : fields)
            for (QListWidgetItem *item : d->SrcList->findItems(caption, Qt::MatchExactly)) {
                d->SrcList->clearSelection();
                d->SrcList->setCurrentItem(item);
                item->setSelected(true);
                QTest::mouseClick(d->IncBtn, Qt::LeftButton);
            }
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    ASSERT_TRUE(define.answered());
    ASSERT_EQ(w.ListBox1->count(), fields.size());
    // The number's beginning finds both.
    qiro::test::typeText(w.e_number_from, whole.left(whole.size() - 1));
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.q_inv->Active()) << dialogs.messages().join(u'|').toStdString();
    const auto row = [&w](const QString &number) {
        for (int r = 0; r < w.tv->RowCount(); ++r)
            if (w.tv->CellText(r, 0) == number)
                return r;
        return -1;
    };
    const auto shown = [&w](int column, double value) { return w.tv->GetColumn(column)->DisplayText(value); };
    const struct
    {
        int invoice;
        QString number;
        bool whole;
    } cases[] = {{71002, whole, true}, {71001, part, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number.toStdString());
        const int r = row(c.number);
        ASSERT_GE(r, 0);
        const double paid =
            serverValue(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(c.invoice))
                .toDouble();
        const double gross =
            serverValue(
                QStringLiteral("select inv_value + tax_value from invoice where inv_id = %1").arg(c.invoice))
                .toDouble();
        EXPECT_GT(paid, 0);
        EXPECT_EQ(w.tv->CellText(r, 1), shown(1, paid));
        EXPECT_EQ(w.tv->CellText(r, 3), shown(3, paid)) << "the home currency's paid value";
        EXPECT_EQ(w.tv->CellText(r, 4), shown(4, gross - paid));
        const QString slip = serverValue(
            QStringLiteral("select c.document_number from cash_doc_cache c, cash_doc_cache_item i where "
                           "c.document_guid = i.document_guid and i.inv_id = %1")
                .arg(c.invoice));
        EXPECT_EQ(w.tv->CellText(r, 6), slip);
        const QDate day = QDate::fromString(
            serverValue(QStringLiteral("select substr(c.document_date, 1, 10) from cash_doc_cache c, "
                                       "cash_doc_cache_item i where c.document_guid = i.document_guid and "
                                       "i.inv_id = %1")
                            .arg(c.invoice)),
            Qt::ISODate);
        ASSERT_TRUE(day.isValid());
        EXPECT_EQ(w.tv->CellText(r, 5), c.whole ? qiro::ShortDateText(day) : QString());
    }
    // The currency follows the paid value in the invoice's currency.
    EXPECT_EQ(w.tv->GetColumn(2)->FieldName(), QStringLiteral("AKT_DEV"));
}

// The demo's December invoices paid at the cash desk stand on their customer's account
// with their payments: Tóth Gábor's PSZ-2026/000703 paid whole in the cash-in and part of
// his PSZ-2026/000702; the accountant's "Folyószámla" for him with "Rendezett is" lists both
// invoices and both payments, the settled invoice linked to what paid it.
TEST_F(CashDayFlowTest, InvoicesPaidAtTheCashDeskStandOnTheCustomersAccountWithTheirPayments)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const QString whole = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71003"));
    const QString part = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71002"));
    ASSERT_TRUE(PayInvoiceInCashIn(whole, QString()).itemShown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(PayInvoiceInCashIn(part, QStringLiteral("8000")).itemShown)
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = 71003")).toDouble(), 215900);
    ASSERT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = 71002")).toDouble(), 8000);
    const QString year = QString::number(dm->GetServerDateTime().date().year());
    const QString firstSlip = QStringLiteral("PB1-%1/000001").arg(year), secondSlip = QStringLiteral("PB1-%1/000002").arg(year);
    // On the server: each payment an item of the customer's account, linked to its invoice's.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(link, '; ') from (select i.document_number || '<' || p.document_number || "
                  "' ' || r.amount link from customer_account_relation r join customer_account i on i.guid = "
                  "r.acc_guid_1 join customer_account p on p.guid = r.acc_guid_2 where i.customer_id = 7101 and "
                  "p.document_type_id = 4 order by p.document_number)")),
              QStringLiteral("%1<%2 215900; %3<%4 8000").arg(whole, firstSlip, part, secondSlip));

    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.e_partner->setFocus();
    qiro::test::typeText(w.e_partner, QStringLiteral("Tóth Gábor"));
    {
        OnModal<TfrmCustomer> pick(
            [&](TfrmCustomer *c) {
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            },
            3000);
        QTest::keyClick(w.e_partner, Qt::Key_Return);
    }
    ASSERT_EQ(w.CustomerId(), 7101) << w.e_partner->text().toStdString();
    w.RG_kif->setCurrentIndex(1); // "Rendezett is"
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    QStringList shown;
    TZRpcClientDBDataset *rows = w.q_tetelsor();
    const auto *number = rows->FindField(QStringLiteral("document_number"));
    ASSERT_NE(number, nullptr);
    for (int r = 0; r < w.grid->RowCount(); ++r)
        if (const int p = w.grid->RowPosition(r); p >= 0)
            shown.append(rows->ValueAt(p, number).toString());
    for (const QString &document : {whole, part, firstSlip, secondSlip})
        EXPECT_TRUE(shown.contains(document)) << document.toStdString() << " in " << shown.join(u'|').toStdString();
}

// The cash-in's invoice search after part of an invoice was paid: the list shows what the
// invoice still owes beside what it asked, and the item proposes the same.
TEST_F(CashDayFlowTest, TheCashInsInvoiceSearchShowsWhatIsStillOwed)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71002"));
    ASSERT_EQ(serverValue(QStringLiteral("select to_pay - nvl(paid_value, 0) from invoice where inv_id = 71002")).toDouble(),
              12995);
    ASSERT_TRUE(PayInvoiceInCashIn(number, QStringLiteral("8000")).itemShown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = 71002")).toDouble(), 8000);
    QStringList captions, cells;
    double proposed = -1;
    QString chosenInvoice;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            qiro::invoicing::SetOptionalDate(s->de_perform_from, QDate());
            qiro::invoicing::SetOptionalDate(s->de_perform_to, QDate());
            s->e_number_from->setText(number);
            s->e_number_to->setText(number);
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            ASSERT_EQ(s->tv->RowCount(), 1);
            for (int c = 0; c < s->tv->VisibleColumnCount(); ++c) {
                const TZcxGridDBColumn *column = s->tv->VisibleColumns(c);
                captions << column->Caption();
                cells << s->tv->CellText(0, column->Index());
            }
            QTest::mouseClick(s->tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                              s->tv->visualRect(s->tv->model()->index(0, 0)).center());
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
            if (s->isVisible())
                s->reject();
        });
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            proposed = i->meOsszeg->Value();
            chosenInvoice = i->szamlasz->currentText();
            i->reject();
        });
        QTest::mouseClick(w->b_szamlak, Qt::LeftButton);
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    qiro::test::flows::RunMenuCommand(QStringLiteral("Open_penztkiv_2"));
    ASSERT_TRUE(window.answered());
    const qsizetype owed = captions.indexOf(QStringLiteral("Hátralék"));
    ASSERT_GE(owed, 0) << captions.join(u'|').toStdString();
    const auto plain = [](QString text) { return text.remove(QChar(0xa0)).remove(u' '); };
    EXPECT_EQ(plain(cells.at(owed)), plain(qiro::AmountText(4995, 2))) << cells.join(u'|').toStdString();
    const qsizetype asked = captions.indexOf(QStringLiteral("Fizetendő"));
    ASSERT_GE(asked, 0) << captions.join(u'|').toStdString();
    EXPECT_EQ(plain(cells.at(asked)), plain(qiro::AmountText(12995, 2))) << cells.join(u'|').toStdString();
    EXPECT_EQ(proposed, 4995);
    // The item's own invoice list groups the amount as the search list and the item's field do.
    const int homeDecimals =
        serverValue(QStringLiteral("select nvl(dec, 0) from currency where currency_id = 1")).toInt();
    EXPECT_TRUE(chosenInvoice.startsWith(number)) << chosenInvoice.toStdString();
    EXPECT_TRUE(chosenInvoice.contains(QStringLiteral("  ") + qiro::AmountText(12995, homeDecimals) + QStringLiteral("  ")))
        << chosenInvoice.toStdString();
}

// An invoice with a line booked apart from it (the registration tax of a vehicle sale):
// the question names the line and its amount; settled at the cashier's list with its
// separate lines, the invoice is paid what it owes, and the tax the customer pays besides
// is an item of its own title on the slip, which takes both: what the invoice is paid,
// what the slip takes and what the customer pays agree. The line is no payment on the
// invoice, so the settlement is not refused as paying more than is left.
TEST_F(CashDayFlowTest, AnInvoiceWithASeparatelyBookedLineIsSettledAtTheCashiersList)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    dialogs.answerNext(mrOk); // its separately booked lines are settled too
    const qsizetype before = dialogs.records().size();
    const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(71003, dialogs, *desk);
    const QString said = dialogs.messages().join(u'|');
    ASSERT_TRUE(run.listed) << said.toStdString();
    EXPECT_TRUE(run.numberWhole) << "the list cuts the invoice number";
    EXPECT_FALSE(said.contains(QStringLiteral("fizetne"))) << said.toStdString();
    QString question;
    for (const qiro::test::MessageDialogRecorder::Record &m : dialogs.records().mid(before))
        if (m.Message.startsWith(GetLangText(1005672, QStringLiteral("A számlán külön könyvelendő tételek vannak. "
                                                                     "Kiegyenlíti őket is?"))))
            question = m.Message;
    EXPECT_TRUE(question.replace(QChar(0xa0), u' ').endsWith(QStringLiteral("\n\nPSZ-2026/000703  Regisztrációs adó: "
                                                                            "35 000,00")))
        << question.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select paid_value from invoice where inv_id = 71003")).toDouble(), 215900)
        << said.toStdString();
    const QString guid = serverValue(QStringLiteral("select cash_doc_guid from invoice where inv_id = 71003"));
    ASSERT_FALSE(guid.isEmpty()) << said.toStdString();
    // The invoice's own item and the tax's, in that order: kind, the tax's title, amount.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(item_kind || ':' || (coalesce(pretence_id, 0) = 9106) || "
                                         "':' || item_amount_f, ';') from (select * from cash_doc_cache_item where "
                                         "document_guid = '%1' order by sorsz)")
                              .arg(guid)),
              QStringLiteral("J:0:215900;J:1:35000"));
    EXPECT_EQ(serverValue(QStringLiteral("select document_amount from cash_doc_cache where document_guid = '%1'")
                              .arg(guid))
                  .toDouble(),
              250900);
    // The slip the customer takes home says so.
    ASSERT_FALSE(run.slipFiles.isEmpty());
    // The file is proposed under the slip's number.
    const QString number =
        serverValue(QStringLiteral("select document_number from cash_doc_cache where document_guid = '%1'").arg(guid));
    const qsizetype slipAt = desk->files.indexOf(run.slipFiles.first());
    ASSERT_GE(slipAt, 0);
    EXPECT_TRUE(QFileInfo(desk->proposed.at(slipAt)).fileName().startsWith(QString(number).replace(u'/', u'_') + u'.'))
        << desk->proposed.at(slipAt).toStdString() << " for " << number.toStdString();
    const QString slip = qiro::test::flows::PdfText(run.slipFiles.first()).replace(QChar(0xa0), u' ');
    EXPECT_TRUE(slip.contains(QStringLiteral("Összeg: 250 900,00 HUF"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("Regisztrációs adó PSZ-2026/000703 35 000,00"))) << slip.toStdString();
    EXPECT_FALSE(slip.contains(QStringLiteral("-35 000"))) << slip.toStdString();
}

// An invoice the cashier's list shows that another desk settled meanwhile: the second
// payment is refused with the server's sentence as a warning, not through the program's
// error report, and nothing is taken.
TEST_F(CashDayFlowTest, AnInvoicePaidMeanwhileIsRefusedAtTheCashiersListInASentence)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71003"));
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    dialogs.answerNext(mrOk); // its separately booked lines are settled too
    const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(
        71003, dialogs, *desk, [this] { serverSql(QStringLiteral("update invoice set paid_value = to_pay where inv_id = 71003")); });
    ASSERT_TRUE(run.listed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
    bool told = false;
    for (const qiro::test::MessageDialogRecorder::Record &m : dialogs.records()) {
        EXPECT_FALSE(m.Message.contains(QStringLiteral("ORA-")) || m.Message.contains(QStringLiteral("riport")))
            << m.Message.toStdString();
        if (m.Message.contains(number) && m.DlgType != mtConfirmation) {
            told = true;
            EXPECT_EQ(m.DlgType, mtWarning) << m.Message.toStdString();
        }
    }
    EXPECT_TRUE(told) << dialogs.messages().join(u'|').toStdString();
}

// The cashier types an amount of twenty-five digits into the item of an invoice she chose:
// Tab and "Felír" are refused and the text is kept; Escape goes back to the amount the item
// proposed, not to a number of the field's bounds; and "Mégsem" leaves the item while the
// field holds such a text again, with nothing paid and no document written.
TEST_F(CashDayFlowTest, ATooLongAmountInACashItemIsRefusedEscapeGoesBackAndTheItemCanBeCancelled)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71003"));
    const QString typed = QStringLiteral("1234567890123456789012345");
    // The bounds read as the session groups a figure: "999 999 999 999 999".
    const QString bound = qiro::GroupedNumberText(999999999999999.0);
    ASSERT_EQ(bound.size(), 19) << bound.toStdString();
    const QString refusal = QStringLiteral("Ide csak -%1 és %1 közötti szám írható.").arg(bound);
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    QString proposed, escaped;
    QStringList saidOnTab, saidOnWrite, saidOnCancel;
    bool itemShown = false, keptOnTab = false, openAfterWrite = false, keptAfterWrite = false, cancelled = false;
    int itemsAfter = -1;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        const auto closeLeftOpen = qScopeGuard([w, this] { qiro::test::flows::LeaveCashDocumentOpenLeft(w, dialogs); });
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            qiro::invoicing::SetOptionalDate(s->de_perform_from, QDate());
            qiro::invoicing::SetOptionalDate(s->de_perform_to, QDate());
            s->e_number_from->setText(number);
            s->e_number_to->setText(number);
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            if (s->tv->RowCount() > 0)
                QTest::mouseClick(s->tv->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  s->tv->visualRect(s->tv->model()->index(0, 0)).center());
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
            if (s->isVisible())
                s->reject();
        });
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            itemShown = true;
            const auto closeItem = qScopeGuard([i] {
                if (i->isVisible())
                    i->reject();
            });
            ASSERT_TRUE(qiro::test::showAndActivate(i));
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P01"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Tab);
            proposed = i->meOsszeg->text();
            i->meOsszeg->setFocus();
            i->meOsszeg->selectAll();
            dialogs.clear();
            QTest::keyClicks(i->meOsszeg, typed);
            QTest::keyClick(i->meOsszeg, Qt::Key_Tab);
            saidOnTab = dialogs.messages();
            keptOnTab = i->meOsszeg->hasFocus() && i->meOsszeg->text() == typed;
            dialogs.clear();
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
            saidOnWrite = dialogs.messages();
            openAfterWrite = i->isVisible();
            keptAfterWrite = i->meOsszeg->text() == typed;
            QTest::keyClick(i->meOsszeg, Qt::Key_Escape);
            escaped = i->meOsszeg->text();
            i->meOsszeg->selectAll();
            QTest::keyClicks(i->meOsszeg, typed);
            dialogs.clear();
            QTest::mouseClick(i->b_megsem, Qt::LeftButton);
            saidOnCancel = dialogs.messages();
            cancelled = !i->isVisible();
        });
        QTest::mouseClick(w->b_szamlak, Qt::LeftButton);
        itemsAfter = int(w->items().size());
    });
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    qiro::test::flows::RunMenuCommand(QStringLiteral("Open_penztkiv_2"));
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(itemShown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(proposed.isEmpty());
    EXPECT_EQ(saidOnTab, QStringList{refusal});
    EXPECT_TRUE(keptOnTab);
    EXPECT_FALSE(saidOnWrite.isEmpty());
    EXPECT_EQ(saidOnWrite.filter(refusal).size(), saidOnWrite.size()) << saidOnWrite.join(u'|').toStdString();
    EXPECT_TRUE(openAfterWrite);
    EXPECT_TRUE(keptAfterWrite);
    EXPECT_EQ(escaped, proposed);
    EXPECT_TRUE(saidOnCancel.isEmpty()) << saidOnCancel.join(u'|').toStdString();
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(itemsAfter, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(paid_value, 0) from invoice where inv_id = 71003")).toDouble(), 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
}

// The cashier types "1e300" into a new item's "Összeg" at speed: the "e" is refused while
// she types on into the message, and the item is written with the amount she had typed
// before the refusal, not with the keys typed into the message glued to it (1 300).
TEST_F(CashDayFlowTest, KeysTypedOnWhileACashItemsAmountIsRefusedAreNotGluedToIt)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    qiro::test::MessageDialogRecorder told;
    QString title, afterRefusal, gridAmount;
    bool itemShown = false, messageShown = false;
    QList<tidrec> items;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        const auto closeLeftOpen = qScopeGuard([w, &told] { qiro::test::flows::LeaveCashDocumentOpenLeft(w, told); });
        qiro::test::flows::TypePayer(w, QStringLiteral("Kiss Márta"));
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            itemShown = true;
            const auto closeItem = qScopeGuard([i] {
                if (i->isVisible())
                    i->reject();
            });
            ASSERT_TRUE(qiro::test::showAndActivate(i));
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P03"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Tab);
            title = i->jogcim_szoveg->text();
            i->meOsszeg->setFocus();
            i->meOsszeg->selectAll();
            QWindow *typedInto = i->windowHandle();
            QTest::keyClick(typedInto, Qt::Key_1);
            // The message is shown as the program shows it, for her to type into.
            told.setDefaultAnswer(std::nullopt);
            OnModal<TMessageForm> message([&](TMessageForm *m) {
                messageShown = true;
                // The rest of the number typed on: the message has the keyboard.
                for (Qt::Key key : {Qt::Key_3, Qt::Key_0, Qt::Key_0})
                    QTest::keyClick(m->windowHandle(), key);
                m->reject();
            });
            QTest::keyClick(typedInto, Qt::Key_E);
            told.setDefaultAnswer(mrOk);
            afterRefusal = i->meOsszeg->text();
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        items = w->items();
        if (!items.isEmpty() && w->tetSGrid->item(0, 4))
            gridAmount = w->tetSGrid->item(0, 4)->text();
    });
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    qiro::test::flows::RunMenuCommand(QStringLiteral("Open_penztkiv_2"));
    const std::string said = told.messages().join(u'|').toStdString();
    ASSERT_TRUE(window.answered()) << said;
    ASSERT_TRUE(itemShown) << said;
    EXPECT_FALSE(title.isEmpty()) << "P03 names its title";
    EXPECT_TRUE(messageShown) << said;
    EXPECT_TRUE(told.messages().contains(QStringLiteral("Ide csak szám írható."))) << said;
    EXPECT_EQ(afterRefusal, QStringLiteral("1"));
    ASSERT_EQ(items.size(), 1) << said;
    EXPECT_EQ(items.at(0).amount.ToDouble(), 1.0);
    EXPECT_EQ(gridAmount.remove(QChar(0xa0)).remove(u' ').section(u',', 0, 0), QStringLiteral("1"))
        << gridAmount.toStdString();
    // Left without writing: nothing reached the desk.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
}

namespace {

// The files waiting in the invoice print's work folder.
QStringList workFolderFiles()
{
    return QDir(InvoiceWorkFolder()).entryList(QDir::Files | QDir::Hidden);
}

// An invoice PDF of an earlier print in the work folder.
void leaveInvoiceFile(const QString &name)
{
    QFile file(InvoiceWorkFolder() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

// What a copy of the program that ended while it printed (killed, crashed) leaves: its
// hold on the work folder, made by a process that is gone.
void leaveHoldOfAnEndedProgram()
{
    const QString lockFile = InvoiceWorkFolderLock();
    ASSERT_FALSE(lockFile.isEmpty());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile hold(lockFile);
        hold.setStaleLockTime(0);
        ::_exit(hold.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(lockFile));
}

// A print in progress in another copy of the program on this workstation: a process that
// holds the work folder while the object lives.
class HoldInAnotherProcess
{
public:
    HoldInAnotherProcess()
    {
        int held[2] = {-1, -1};
        if (::pipe(held) != 0 || ::pipe(m_release) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(held[0]);
            ::close(m_release[1]);
            QLockFile hold(InvoiceWorkFolderLock());
            hold.setStaleLockTime(0);
            const char taken = hold.tryLock(0) ? 'y' : 'n';
            (void)!::write(held[1], &taken, 1);
            char end = 0;
            (void)!::read(m_release[0], &end, 1);
            ::_exit(0);
        }
        ::close(held[1]);
        ::close(m_release[0]);
        char taken = 0;
        m_held = m_child > 0 && ::read(held[0], &taken, 1) == 1 && taken == 'y';
        ::close(held[0]);
    }
    ~HoldInAnotherProcess()
    {
        ::close(m_release[1]);
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }
    HoldInAnotherProcess(const HoldInAnotherProcess &) = delete;
    HoldInAnotherProcess &operator=(const HoldInAnotherProcess &) = delete;
    bool held() const { return m_held; }

private:
    pid_t m_child = -1;
    int m_release[2] = {-1, -1};
    bool m_held = false;
};

const QString kPrintInProgress = QStringLiteral("Ezen a munkaállomáson folyamatban van egy számla nyomtatás!");
const QString kTaken = QStringLiteral("A számlát az ügyfél átvette?");

} // namespace

// The cashier settles an invoice after a copy of the program ended while it printed and
// left its invoice files in the print's work folder: nothing prints any more, so the
// invoice prints without the question of a print in progress, and the files are gone.
TEST_F(CashDayFlowTest, FilesAProgramThatEndedLeftInThePrintFolderAskNothingAtTheCashiersList)
{
    // A settled advance prints as its end invoice.
    const struct
    {
        const char *left;
        bool hold;
        int invoice, printed;
    } cases[] = {{"PSZ-2026_000701.pdf", false, 71602, 71603}, {"PSZ-2026_000702.pdf", true, 71001, 71001}};
    advancesWithoutVat();
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left);
        leaveInvoiceFile(QString::fromLatin1(c.left));
        if (c.hold)
            leaveHoldOfAnEndedProgram();
        dialogs.clear();
        const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(c.invoice, dialogs, *desk);
        const QString said = dialogs.messages().join(u'|');
        ASSERT_TRUE(run.listed) << said.toStdString();
        EXPECT_FALSE(said.contains(kPrintInProgress)) << said.toStdString();
        EXPECT_GE(run.previews, 1) << said.toStdString();
        const QString number =
            serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(c.printed));
        bool printed = false;
        for (const QString &file : run.slipFiles)
            printed = printed || (qiro::test::flows::IsPdf(file) &&
                                  qiro::test::flows::PdfText(file).contains(QStringLiteral("Számla sorszáma: ") + number));
        EXPECT_TRUE(printed) << number.toStdString() << " in " << run.slipFiles.join(u',').toStdString();
        EXPECT_TRUE(workFolderFiles().isEmpty()) << workFolderFiles().join(u',').toStdString();
    }
}

// While another print holds the work folder with its invoice there, in this copy of the
// program or in another one, the cashier is asked whether to go on; "Nem" leaves the other
// print's file and shows no invoice.
TEST_F(CashDayFlowTest, APrintInProgressOnTheWorkstationIsStillAskedAbout)
{
    const struct
    {
        bool otherProcess;
        int invoice;
    } cases[] = {{false, 71602}, {true, 71001}};
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.otherProcess ? "another copy" : "this copy");
        std::unique_ptr<HoldInAnotherProcess> otherCopy;
        QLockFile thisCopy(InvoiceWorkFolderLock());
        thisCopy.setStaleLockTime(0);
        if (c.otherProcess) {
            otherCopy = std::make_unique<HoldInAnotherProcess>();
            ASSERT_TRUE(otherCopy->held());
        } else {
            ASSERT_TRUE(thisCopy.tryLock(0));
        }
        leaveInvoiceFile(QStringLiteral("PSZ-2026_000701.pdf"));
        dialogs.clear();
        dialogs.answerNext(mrYes); // "Elkészüljön a pénztárbizonylat?"
        dialogs.answerNext(mrOk);  // the document's number
        dialogs.answerNext(mrNo);  // the print in progress
        const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(c.invoice, dialogs, *desk);
        const QString said = dialogs.messages().join(u'|');
        ASSERT_TRUE(run.listed) << said.toStdString();
        EXPECT_TRUE(said.contains(kPrintInProgress)) << said.toStdString();
        EXPECT_EQ(run.previews, 0) << said.toStdString();
        EXPECT_FALSE(said.contains(kTaken)) << said.toStdString();
        EXPECT_EQ(workFolderFiles(), QStringList{QStringLiteral("PSZ-2026_000701.pdf")});
        ClearInvoiceTempFolder();
    }
}

// A settlement the server refuses (the invoice was paid meanwhile) is told, and that is
// all: its invoice is not printed as settled, "A számlát az ügyfél átvette?" is not asked
// and nothing is marked delivered.
TEST_F(CashDayFlowTest, ARefusedSettlementAsksNothingMoreAndMarksNothingDelivered)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const auto delivery = [this] {
        return serverValue(QStringLiteral("select group_concat(inv_id || ':' || coalesce(transmission_state, '-') || ':' "
                                          "|| coalesce(print_count, 0), ' ') from invoice where inv_id in (71602, 71603)"));
    };
    const QString before = delivery();
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    dialogs.setDefaultAnswer(mrYes);
    const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(
        71602, dialogs, *desk,
        [this] { serverSql(QStringLiteral("update invoice set paid_value = to_pay where inv_id = 71602")); });
    const QString said = dialogs.messages().join(u'|');
    ASSERT_TRUE(run.listed) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
    EXPECT_TRUE(said.contains(QStringLiteral("PSZ-2026/000762"))) << "the refusal is told: " << said.toStdString();
    EXPECT_FALSE(said.contains(kTaken)) << said.toStdString();
    EXPECT_EQ(run.previews, 0) << said.toStdString();
    EXPECT_EQ(delivery(), before);
}

// A cash invoice in euros at the main desk's list goes to the euro desk, on which the
// demo's cashier holds no right: the run is refused in a sentence naming the desk, and
// nothing is written or printed.
// The demo's euro invoice to be paid in cash waits at her main desk's list; its run goes
// to the site's euro desk, which is hers as the main desk is, and the euro cash document is
// written there. Her chooser offers her own desks only.
TEST_F(CashDayFlowTest, AEuroCashInvoiceWaitsAtTheMainDeskAndIsTakenAtTheEuroDesk)
{
    serverSql(QStringLiteral("update invoice set paytype_id = 1 where inv_id = 11"));
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    dialogs.setDefaultAnswer(mrYes);
    const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(11, dialogs, *desk);
    const QString said = dialogs.messages().join(u'|');
    ASSERT_TRUE(run.listed) << said.toStdString();
    EXPECT_EQ(run.desks, 2) << "the main desk and the euro desk";
    EXPECT_FALSE(said.contains(QStringLiteral("nem használható"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || ':' || coalesce(sum(document_amount_curr), 0) from "
                                         "cash_doc_cache where ptar_id = 3 and create_user_id = 11001")),
              QStringLiteral("1:1270"))
        << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(paid_value, 0) from invoice where inv_id = 11")).toDouble(),
              1270);
}

// The euro desk taken from her while the invoice is chosen: the run is refused in a
// sentence naming the desk, and nothing is written.
TEST_F(CashDayFlowTest, AEuroDeskTakenFromHerMeanwhileIsRefusedInASentence)
{
    serverSql(QStringLiteral("update invoice set paytype_id = 1 where inv_id = 11"));
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    dialogs.setDefaultAnswer(mrYes);
    const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(11, dialogs, *desk, [this] {
        serverSql(QStringLiteral("delete from zsm_record_right where user_id = 11001 and table_id = 'PTAR_ROGZ' and "
                                 "record_id = 3"));
    });
    const QString said = dialogs.messages().join(u'|');
    ASSERT_TRUE(run.listed) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Nincsen jogosultsága")) && said.contains(QStringLiteral("Valutapénztár")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("Elkészüljön"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(paid_value, 0) from invoice where inv_id = 11")).toDouble(), 0);
    EXPECT_EQ(run.previews, 0) << said.toStdString();
}

// The main desk taken from her while she enters a cash-in there: the document is refused
// with the server's reason, whose desk it is, and nothing is written.
TEST_F(CashDayFlowTest, ACashInAtADeskTakenFromHerIsRefusedWithTheServersReason)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const int documents = serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt();
    const qiro::test::flows::CashInRun cashIn =
        qiro::test::flows::TakeCashIn(QStringLiteral("1000"), dialogs, {}, [this] {
            serverSql(QStringLiteral("delete from zsm_record_right where user_id = 11001 and table_id = "
                                     "'PTAR_ROGZ' and record_id = 1"));
        });
    ASSERT_TRUE(cashIn.answered);
    EXPECT_TRUE(cashIn.saidAtWrite.join(u'|').contains(QStringLiteral("nem a felhasználóé")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache")).toInt(), documents);
}

// The advance PSZ-2026/000762 settled at the cashier's list prints as its end invoice
// PSZ-2026/000763, and the question whether the customer took it names that invoice.
TEST_F(CashDayFlowTest, TheQuestionAfterASettledAdvanceNamesTheEndInvoicePrinted)
{
    advancesWithoutVat();
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(71602, dialogs, *desk);
    ASSERT_TRUE(run.listed) << dialogs.messages().join(u'|').toStdString();
    const QString end = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = 71603"));
    ASSERT_EQ(end, QStringLiteral("PSZ-2026/000763"));
    const QStringList asked = dialogs.messages().filter(kTaken);
    ASSERT_EQ(asked.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(asked.first(), kTaken + u'\n' + end);
}

// The cash slip of a settled invoice, line by line in each of its three copies: the amount
// in figures and in words and what it announces ("az alábbiak szerint kell bevételezni:")
// come first, then the lines announced, then their total and the issuer.
TEST_F(CashDayFlowTest, TheCashSlipPrintsTheLinesItAnnouncesAfterTheAmountInWords)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const qiro::test::flows::CashierRun run = qiro::test::flows::SettleAtCashiersList(71602, dialogs, *desk);
    ASSERT_TRUE(run.listed) << dialogs.messages().join(u'|').toStdString();
    const QString document = serverValue(QStringLiteral(
        "select document_number from cash_doc_cache where document_guid in (select document_guid from "
        "cash_doc_cache_item where inv_id = 71602)"));
    ASSERT_FALSE(document.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    QString slip;
    for (const QString &file : run.slipFiles)
        if (qiro::test::flows::IsPdf(file) && qiro::test::flows::PdfText(file).contains(document))
            slip = qiro::test::PdfLayoutText(file);
    ASSERT_FALSE(slip.isEmpty()) << run.slipFiles.join(u',').toStdString();
    const QString amount =
        PrintMoney(50000, 2, TFormatSettings::Current()).replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    QStringList lines;
    for (const QString &line : slip.split(u'\n'))
        if (const QString simple = line.simplified(); !simple.isEmpty())
            lines << simple;
    const QStringList copies = {QStringLiteral("1. pld. Pénztár"), QStringLiteral("2. pld. Ügyfél"),
                                QStringLiteral("3. pld. Könyvelés")};
    ASSERT_EQ(lines.size(), 10 * copies.size()) << slip.toStdString();
    for (int copy = 0; copy < copies.size(); ++copy) {
        const QStringList block = lines.mid(copy * 10, 10);
        const QStringList expected = {
            QStringLiteral("Bevételi pénztár bizonylat Sorszám: ") + document,
            QStringLiteral("Demo Autóház Kft. Budapest Fő utca 1. ") + copies.at(copy),
            QStringLiteral("Adószám: 12345678-2-41 Pénztár: Főpénztár"),
            QStringLiteral("Befizető: Kiss Erzsébet, 4025 Debrecen, Piac utca 42."),
            block.value(4),
            QStringLiteral("Összeg: ") + amount + QStringLiteral(" HUF"),
            // The demo prints in Hungarian: the home currency reads "forintot".
            QStringLiteral("Azaz: ötvenezer forintot az alábbiak szerint kell bevételezni:"),
            QStringLiteral("Alkatrész értékesítés PSZ-2026/000762 ") + amount,
            QStringLiteral("Összesen: ") + amount + QStringLiteral(" HUF"),
            QStringLiteral("Kiállította: Varga Éva")};
        EXPECT_EQ(block, expected) << slip.toStdString();
        EXPECT_TRUE(block.value(4).startsWith(QStringLiteral("Kelt: "))) << block.value(4).toStdString();
    }
}

// The cash desk is chosen with the keyboard as well: Return on the chooser takes the desk
// shown and opens its cash-in, as "Rendben" does.
TEST_F(CashDayFlowTest, ReturnOnTheCashDeskChooserOpensTheChosenDesksCashIn)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    bool opened = false;
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        opened = true;
        QTest::mouseClick(w->b_kilep, Qt::LeftButton);
    });
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        d->penztComboBox->setFocus();
        QTest::keyClick(d->penztComboBox, Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
    qiro::test::flows::RunMenuCommand(QStringLiteral("Open_penztkiv_2"));
    ASSERT_TRUE(desk.answered());
    EXPECT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
}
