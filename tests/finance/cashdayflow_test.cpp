// The cash desk's day, end to end, as the demo's cashier Varga Éva does it on a
// workstation without a printer: a cash-in at the main desk with its slip printed to a PDF
// file (the receipt entry opened from the menu, the payer's name typed, an item of the
// "other cash receipt" title typed),
// then the desk's day closed in the closings window on the notes and coins she counts.
// The balance the cash-in window works with, the documents the closing lists and the
// closing itself are one figure, one a desk can hold and count.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "finance/desks/cashclosings.h"
#include "framework/ui/smallhelpers.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashitem.h"
#include "invoicing/cash/cashvoucher.h"
#include "invoicing/cashdesk/cashdeskclosing.h"
#include "invoicing/invoicingservices.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace choosertest;

namespace {

class NoPrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {}; }
    int DefaultPrinter() override { return -1; }
    TPrinterDetails Details(const QString &) override { return {}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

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
        m_previousPrinters = TPrinterBackend::Set(&m_printers);
        PdfFilePrinterOffered() = true; // the fixture puts it back
        m_previousName = PdfFileNameHook();
        PdfFileNameHook() = [this](const QString &) {
            files << m_dir.filePath(QStringLiteral("slip%1.pdf").arg(files.size() + 1));
            return files.last();
        };
    }
    void TearDown() override
    {
        PdfFileNameHook() = m_previousName;
        TPrinterBackend::Set(m_previousPrinters);
        ChooserSessionTest::TearDown();
    }
    // The main desk's balance as its documents' items make it.
    double itemBalance()
    {
        return serverValue(QStringLiteral("select (select opening_value from ptar_rogz where ptar_id = 1) + "
                                          "coalesce((select sum(case i.item_kind when 'T' then -i.item_amount_curr_f "
                                          "else i.item_amount_curr_f end) from cash_doc_cache_item i join cash_doc_cache "
                                          "c on c.document_guid = i.document_guid where c.ptar_id = 1), 0)"))
            .toDouble();
    }
    static QString pdfText(const QString &file)
    {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        text.waitForFinished(30000);
        return QString::fromUtf8(text.readAllStandardOutput()).simplified();
    }

    QStringList files;

private:
    NoPrinters m_printers;
    QTemporaryDir m_dir;
    TPrinterBackend *m_previousPrinters = nullptr;
    std::function<QString(const QString &)> m_previousName;
};

} // namespace

TEST_F(CashDayFlowTest, ACashInIsTakenAndItsSlipPrintedThenTheMainDeskIsClosedOnTheCountedCash)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const double balance = itemBalance();
    bool itemShown = false, printAsked = false;
    QString partner;
    double windowBalance = -1;
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        });
        EXPECT_TRUE(w->chk_print->isChecked()) << "the slip prints as the document is written";
        windowBalance = qiro::ReadNumberText(w->actual_cash->text());
        // The payer by name: leaving the field looks him up.
        w->ComboEdit3->setFocus();
        qiro::test::typeText(w->ComboEdit3, QStringLiteral("Kiss Márta"));
        QTest::keyClick(w->ComboEdit3, Qt::Key_Tab);
        partner = w->ComboEdit3->text();
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            itemShown = true;
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, QStringLiteral("P03"));
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            i->meOsszeg->setFocus();
            i->meOsszeg->selectAll();
            QTest::keyClicks(i->meOsszeg, QStringLiteral("12500"));
            QTest::keyClick(i->meOsszeg, Qt::Key_Return);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        // Without a printer the print dialog offers the PDF file printer.
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
            printAsked = true;
            EXPECT_EQ(d->cb_printers->currentText(), PdfFilePrinterName());
            EXPECT_TRUE(d->b_preview->isEnabled());
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
    });
    // The desk: the main desk, chosen where more than one is offered.
    int desks = -1;
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        desks = d->penztComboBox->count();
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_penztkiv_2"), {}, QString(), QStringLiteral("Open_penztkiv_2")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString() << " desks " << desks;
    EXPECT_TRUE(itemShown);
    EXPECT_TRUE(partner.contains(QStringLiteral("Kiss Márta"))) << partner.toStdString();
    const QString year = QString::number(dm->GetServerDateTime().date().year());
    const QString number = QStringLiteral("PB1-%1/000001").arg(year);
    EXPECT_EQ(serverValue(QStringLiteral("select document_amount || '|' || cus_id from cash_doc_cache where "
                                         "document_number = '%1'")
                              .arg(number)),
              QStringLiteral("12500|112"))
        << dialogs.messages().join(u'|').toStdString();
    // The cash-in window works from the balance the desk's documents make.
    EXPECT_DOUBLE_EQ(windowBalance, balance);
    EXPECT_DOUBLE_EQ(itemBalance(), balance + 12500);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number)) << "the number is told";
    ASSERT_FALSE(files.isEmpty()) << "the slip was printed" << printAsked;
    QFile pdf(files.last());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    pdf.close();
    const QString words = pdfText(files.last());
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
        serverValue(QStringLiteral("select zaro_ossz from ny_zaro_rek where penz_hely_id = 1 order by napsorszam desc "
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
            const double face =
                serverValue(QStringLiteral("select osszeg from cimlet_torzs where nev = '%1'")
                                .arg(z->ZARGRID->item(row, 1)->text()))
                    .toDouble();
            const int pieces = face > 0 ? int((rest + 1e-6) / face) : 0;
            if (pieces <= 0)
                continue;
            rest -= pieces * face;
            z->ZARGRID->setCurrentCell(row, 2);
            QTest::keyClicks(z->ZARGRID, QString::number(pieces));
        }
        // Moving on from the last count adds it up.
        QTest::keyClick(z->ZARGRID, Qt::Key_Up);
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
    EXPECT_EQ(serverValue(QStringLiteral("select zaro_ossz from ny_zaro_rek where penz_hely_id = 1 order by napsorszam "
                                         "desc limit 1"))
                  .toDouble(),
              itemBalance());
    EXPECT_EQ(closings.q_lez()->RecordCount(), 0) << "every document of the desk is in the closing";
}
