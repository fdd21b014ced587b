// A counter sale paid in cash, end to end, as the demo's parts seller Varga Éva does it on
// a workstation without a printer: the counter opened from the menu, the buyer typed by
// name, two demo parts sold from stock, the invoice printed to a PDF file, and the cash
// taken in at the main cash desk, through the cashier's list of invoices to print and
// settle, or at once where the installation names an automatic cash desk. The stock goes
// down by what was sold, the desk's balance up by what the invoice asks, and the invoice
// no longer waits for payment.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "framework/ui/smallhelpers.h"
#include "documents/print/invoiceprint.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashsettlement.h"
#include "invoicing/invoicingservices.h"
#include "parts/common/partsmodule.h"
#include "parts/counter/counter.h"
#include "parts/documents/saleline/sellitem.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

using choosertest::OnModal;

namespace {

// A workstation without any printer installed.
class NoPrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {}; }
    int DefaultPrinter() override { return -1; }
    TPrinterDetails Details(const QString &) override { return {}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

QString PdfText(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

bool IsPdf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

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
        m_previousPrinters = TPrinterBackend::Set(&m_printers);
        PdfFilePrinterOffered() = true; // the fixture puts it back
        m_previousName = PdfFileNameHook();
        PdfFileNameHook() = [this](const QString &) {
            files << m_dir.filePath(QStringLiteral("print%1.pdf").arg(files.size() + 1));
            return files.last();
        };
        m_previousOpen = Tfrm_choose_printer::OpenFileHook();
        Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
        // Issued invoices print through the invoice print run, as the program wires it.
        m_previousInvoicePrinter = TInvoicingServices::InvoicePrinterSlot();
        TInvoicingServices::InvoicePrinterSlot() = [](QWidget *, int invoiceId, bool printParam) {
            return do_print_invoice(invoiceId, printParam, false, false);
        };
    }
    void TearDown() override
    {
        TInvoicingServices::InvoicePrinterSlot() = m_previousInvoicePrinter;
        Tfrm_choose_printer::OpenFileHook() = m_previousOpen;
        PdfFileNameHook() = m_previousName;
        TPrinterBackend::Set(m_previousPrinters);
        ChooserSessionTest::TearDown();
    }

    double value(const QString &sql) { return serverValue(sql).toDouble(); }
    double stock(int part)
    {
        return value(QStringLiteral("select coalesce(sum(quantyty), 0) from store where art_id = %1 and storetype_id "
                                    "= 1 and site_id = 1")
                         .arg(part));
    }
    double deskBalance()
    {
        return value(QStringLiteral("select (select opening_value from ptar_rogz where ptar_id = 1) + coalesce((select "
                                    "sum(case i.item_kind when 'T' then -i.item_amount_curr_f else i.item_amount_curr_f "
                                    "end) from cash_doc_cache_item i join cash_doc_cache c on c.document_guid = "
                                    "i.document_guid where c.ptar_id = 1), 0)"));
    }

    // One line through the sale line editor: the part number typed and looked up, the
    // stock row the seller picks, the quantity typed.
    bool addLine(Tcounter_frm *w, const QString &partNumber, const QString &quantity, int stockId)
    {
        bool written = false;
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            d->ce_part->setFocus();
            QTest::keyClicks(d->ce_part, partNumber);
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            // The row of the stock the part is taken from.
            if (TDataSet *rows = d->cxGrid1->DataSet())
                if (const TField *stockField = rows->FindField(QStringLiteral("STOCK_ID")))
                    for (int r = 0; r < d->cxGrid1->RowCount(); ++r)
                        if (rows->ValueAt(d->cxGrid1->RowPosition(r), stockField).toInt() == stockId) {
                            d->cxGrid1->SetFocusedRowIndex(r);
                            break;
                        }
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            QTest::keyClicks(d->ne_q, quantity);
            QTest::keyClick(d->ne_q, Qt::Key_Tab);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            written = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        w->DbGrid1->setFocus();
        QTest::keyClick(w->DbGrid1, Qt::Key_Insert);
        return editor.answered() && written;
    }

    // The sale: the counter from the menu, the buyer typed, two lines, Ok; the invoice's
    // PDF saved from its preview. The invoice id, 0 when none was written.
    int sell(QString &pdf)
    {
        int invoice = 0;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            EXPECT_EQ(w->e_inv_number->currentText(), QStringLiteral("PU"));
            // The buyer by name: Enter looks him up.
            w->cb_customer->setFocus();
            qiro::test::typeText(w->cb_customer, QStringLiteral("Kiss Márta"));
            QTest::keyClick(w->cb_customer, Qt::Key_Return);
            EXPECT_EQ(w->customer_id, 112) << dialogs.messages().join(u'|').toStdString();
            if (w->customer_id != 112)
                return;
            EXPECT_EQ(w->cdb_paytype->currentText(), QStringLiteral("Készpénz"));
            EXPECT_TRUE(addLine(w, QStringLiteral("1K0615301AA"), QStringLiteral("2"), 1))
                << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(addLine(w, QStringLiteral("5Q0698151"), QStringLiteral("1"), 3))
                << dialogs.messages().join(u'|').toStdString();
            w->chk_print_after_write->setChecked(true);
            // The invoice is shown for printing: saved as a PDF file, as a workstation
            // without a printer prints it.
            OnModal<Tbrowserfrm> preview([&](Tbrowserfrm *b) {
                EXPECT_TRUE(b->b_pdf->isEnabled());
                QTest::mouseClick(b->b_pdf, Qt::LeftButton);
                if (!files.isEmpty())
                    pdf = files.last();
                QTest::mouseClick(b->b_close, Qt::LeftButton);
            });
            // The issue ticket of the parts taken from stock goes to the PDF file printer.
            OnModal<Tfrm_choose_printer> ticket([](Tfrm_choose_printer *d) {
                QTest::mouseClick(d->b_printer, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            EXPECT_TRUE(preview.answered()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TMenuCommand command;
        command.calls.append(TMenuCall{QStringLiteral("Open_counter"), {}, QString(), QStringLiteral("Open_counter")});
        Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
        TModuleOpeners::Run(nullptr, command);
        EXPECT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        invoice = serverValue(QStringLiteral("select coalesce(max(inv_id), 0) from invoice where cus_id = 112 and "
                                             "prefix = 'PU'"))
                      .toInt();
        return invoice;
    }

    QStringList files;
    NoPrinters m_printers;

private:
    QTemporaryDir m_dir;
    TPrinterBackend *m_previousPrinters = nullptr;
    std::function<QString(const QString &)> m_previousName;
    std::function<void(const QString &)> m_previousOpen;
    TInvoicingServices::InvoicePrinter m_previousInvoicePrinter;
};

} // namespace

// The demo sets no automatic cash desk: the invoice waits in the cashier's list, where
// the seller, who is the counter's cashier too, settles it.
TEST_F(CounterCashFlowTest, ACashSaleIsPrintedToPdfAndSettledFromTheCashiersList)
{
    login(QStringLiteral("vargae"), qiro::test::DemoRunPassword());
    const double discs = stock(1), pads = stock(4), balance = deskBalance();
    QString pdf;
    const int invoice = sell(pdf);
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1").arg(invoice));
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
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_id || 'x' || quantity, ' ') from (select art_id, "
                                         "quantity from inv_item where inv_id = %1 order by item_no)")
                              .arg(invoice)),
              QStringLiteral("1x2 4x1"));
    const double gross = value(QStringLiteral("select to_pay from invoice where inv_id = %1").arg(invoice));
    EXPECT_GT(gross, 0);
    // Not paid yet: the invoice waits for the cashier.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select coalesce(paid_value, 0) from invoice where inv_id = %1").arg(invoice)), 0);

    // At the cash desk: the cashier's list, the invoice chosen and settled.
    bool listed = false, reprinted = false;
    int previews = 0;
    QStringList slipFiles;
    OnModal<Tfmrvisszaj> change([](Tfmrvisszaj *d) { QTest::mouseClick(d->b_kilep, Qt::LeftButton); });
    OnModal<TpenzszForm> cashier([&](TpenzszForm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
        });
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->rows().isEmpty(); }, 5000));
        int row = -1;
        for (int r = 0; r < w->rows().size(); ++r)
            if (w->rows().at(r).value(QStringLiteral("inv_id")).toInt() == invoice)
                row = r;
        listed = row >= 0;
        ASSERT_GE(row, 0) << serverValue(QStringLiteral("select i.in_out || '|' || i.to_pay || '|' || i.currency_id || "
                                                        "'|' || i.site_id || '|' || i.create_date || '|' || i.proforma "
                                                        "|| '|' || i.paytype_id || '|' || sysdate from invoice i where "
                                                        "inv_id = %1")
                                             .arg(invoice))
                                 .toStdString()
                          << " today " << w->cb_today->isChecked() << " cash " << w->cb_kp->isChecked();
        w->tv_invoices->setFocus();
        w->tv_invoices->selectionModel()->setCurrentIndex(w->tv_invoices->model()->index(row, 1),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        // What "Számla és pénztárbiz. nyomtatás" prints is shown in turn, each saved as a
        // PDF file as a workstation without a printer keeps it.
        std::unique_ptr<OnModal<Tbrowserfrm>> next;
        std::function<void(Tbrowserfrm *)> save = [&](Tbrowserfrm *b) {
            ++previews;
            reprinted = reprinted || b->b_pdf->isEnabled();
            next = std::make_unique<OnModal<Tbrowserfrm>>(save);
            QTest::mouseClick(b->b_pdf, Qt::LeftButton);
            QTest::mouseClick(b->b_close, Qt::LeftButton);
        };
        OnModal<Tbrowserfrm> first(save);
        const qsizetype printedBefore = files.size();
        dialogs.answerNext(mrYes); // the final question
        QTest::mouseClick(w->bt_felir, Qt::LeftButton);
        slipFiles = files.mid(printedBefore);
    });
    // The desk: her only one, the main desk, is taken without asking; were there more, she
    // would choose it.
    int desks = -1;
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        desks = d->penztComboBox->count();
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_penztkiv_3"), {}, QString(), QStringLiteral("Open_penztkiv_3")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(cashier.answered()) << dialogs.messages().join(u'|').toStdString() << " desks " << desks;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(change.answered());
    const QString document =
        serverValue(QStringLiteral("select document_number from cash_doc_cache where cus_id = 112 and ptar_id = 1 and "
                                   "document_guid in (select document_guid from cash_doc_cache_item where inv_id = %1)")
                        .arg(invoice));
    EXPECT_TRUE(document.startsWith(QStringLiteral("PB1-"))) << document.toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)), gross);
    // The desk takes the gross rounded to 5 forints in cash.
    EXPECT_DOUBLE_EQ(deskBalance(), balance + std::round(gross / 5) * 5);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(document)) << "the cash document's number is told";
    EXPECT_TRUE(reprinted);
    // "Számla és pénztárbiz. nyomtatás": the invoice once and the cash document with its number.
    int invoices = 0, slips = 0;
    for (const QString &file : std::as_const(slipFiles)) {
        // The slip names the invoice it settles; the invoice does not name the slip.
        const QString text = IsPdf(file) ? PdfText(file) : QString();
        const bool slip = text.contains(document);
        slips += slip;
        invoices += !slip && text.contains(number);
    }
    EXPECT_GE(previews, 1);
    EXPECT_EQ(invoices, 1) << slipFiles.join(u',').toStdString();
    EXPECT_EQ(slips, 1) << slipFiles.join(u',').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from penztar_fej_rogz_temp")), QStringLiteral("0"));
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
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select paid_value from invoice where inv_id = %1").arg(invoice)), gross);
    EXPECT_DOUBLE_EQ(deskBalance(), balance + gross);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cash_doc_cache_item where inv_id = %1").arg(invoice)),
              QStringLiteral("1"));
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("pénztár automata"))) << "no failed posting";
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
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select coalesce(paid_value, 0) from invoice where inv_id = %1").arg(invoice)), 0);
    EXPECT_DOUBLE_EQ(deskBalance(), balance);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("A hiba az pénztár automata feladásnál")))
        << dialogs.messages().join(u'|').toStdString();
}
