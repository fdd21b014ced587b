// A cash-in at the main cash desk and its slip, end to end, as the demo's cashier Varga
// Éva does it on a workstation without a printer: the receipt entry opened from the menu,
// the payer typed by name, an item of the "other cash receipt" title typed, the document
// written, the change told, and the slip printed to a PDF file that carries the
// document's number. The desk's balance is up by what was taken in.

#include "chooserfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "framework/ui/smallhelpers.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashitem.h"
#include "invoicing/cash/cashvoucher.h"
#include "invoicing/invoicingservices.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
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

class CashInFlowTest : public ChooserSessionTest
{
protected:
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
    double deskBalance()
    {
        return serverValue(QStringLiteral("select (select opening_value from ptar_rogz where ptar_id = 1) + "
                                          "coalesce((select sum(case i.item_kind when 'T' then -i.item_amount_curr_f "
                                          "else i.item_amount_curr_f end) from cash_doc_cache_item i join cash_doc_cache "
                                          "c on c.document_guid = i.document_guid where c.ptar_id = 1), 0)"))
            .toDouble();
    }

    QStringList files;

private:
    NoPrinters m_printers;
    QTemporaryDir m_dir;
    TPrinterBackend *m_previousPrinters = nullptr;
    std::function<QString(const QString &)> m_previousName;
};

} // namespace

TEST_F(CashInFlowTest, ACashInIsWrittenAtTheMainDeskAndItsSlipPrintedToPdf)
{
    // The whole name typed before the look-up, not a search after the first letters.
    serverSql(QStringLiteral("UPDATE system_params SET num_value = 0 WHERE code = 'auto_cussearch_char'"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    const double balance = deskBalance();
    bool itemShown = false, printAsked = false;
    QString partner;
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                QTest::mouseClick(w->b_kilep, Qt::LeftButton);
        });
        EXPECT_TRUE(w->chk_print->isChecked()) << "the slip prints as the document is written";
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
    EXPECT_DOUBLE_EQ(deskBalance(), balance + 12500);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number)) << "the number is told";
    ASSERT_FALSE(files.isEmpty()) << "the slip was printed" << printAsked;
    QFile pdf(files.last());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    pdf.close();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), files.last(), QStringLiteral("-")});
    text.waitForFinished(30000);
    const QString words = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(words.contains(number)) << words.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("12 500"))) << words.toStdString();
}
