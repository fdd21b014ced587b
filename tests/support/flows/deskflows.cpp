// The counter's and the cash desk's work on the demo, through their windows.

#include "flows/deskflows.h"

#include "base/numbertext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/print/invoiceprint.h"
#include "framework/ui/smallhelpers.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashitem.h"
#include "invoicing/cash/cashsettlement.h"
#include "invoicing/cash/cashvoucher.h"
#include "partners/customerform.h"
#include "parts/counter/counter.h"
#include "parts/documents/saleline/sellitem.h"
#include "qtwait.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTableWidget>
#include <QStyle>
#include <QTest>

#include <memory>

namespace qiro::test::flows {

PdfWorkstation::PdfWorkstation()
{
    m_previousPrinters = TPrinterBackend::Set(&m_printers);
    m_previousOffered = std::exchange(PdfFilePrinterOffered(), true);
    m_previousName = PdfFileNameHook();
    PdfFileNameHook() = [this](const QString &name) {
        proposed << name;
        files << m_dir.filePath(QStringLiteral("print%1.pdf").arg(files.size() + 1));
        return files.last();
    };
    m_previousOpen = Tfrm_choose_printer::OpenFileHook();
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    m_previousInvoicePrinter = TInvoicingServices::InvoicePrinterSlot();
    TInvoicingServices::InvoicePrinterSlot() = [](QWidget *, int invoiceId, bool printParam) {
        return do_print_invoice(invoiceId, printParam, false, false);
    };
}

PdfWorkstation::~PdfWorkstation()
{
    TInvoicingServices::InvoicePrinterSlot() = m_previousInvoicePrinter;
    Tfrm_choose_printer::OpenFileHook() = m_previousOpen;
    PdfFileNameHook() = m_previousName;
    PdfFilePrinterOffered() = m_previousOffered;
    TPrinterBackend::Set(m_previousPrinters);
}

bool IsPdf(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

namespace {

// One line through the sale line editor: the part number typed and looked up, the stock
// row the seller picks, the quantity typed.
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

std::string said(const MessageDialogRecorder &dialogs)
{
    return dialogs.messages().join(u'|').toStdString();
}

} // namespace

bool SellAtCounter(MessageDialogRecorder &dialogs, PdfWorkstation &desk, QString &pdf)
{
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
        EXPECT_EQ(w->customer_id, 112) << said(dialogs);
        if (w->customer_id != 112)
            return;
        EXPECT_EQ(w->cdb_paytype->currentText(), QStringLiteral("Készpénz"));
        EXPECT_TRUE(addLine(w, QStringLiteral("1K0615301AA"), QStringLiteral("2"), 1)) << said(dialogs);
        EXPECT_TRUE(addLine(w, QStringLiteral("5Q0698151"), QStringLiteral("1"), 3)) << said(dialogs);
        // The counter prints what it writes unless the seller unticks it.
        EXPECT_TRUE(w->chk_print_after_write->isChecked());
        w->chk_print_after_write->setChecked(true);
        // The invoice is shown for printing: saved as a PDF file, as a workstation without
        // a printer prints it.
        OnModal<Tbrowserfrm> preview([&](Tbrowserfrm *b) {
            EXPECT_TRUE(b->b_pdf->isEnabled()) << b->statusBar->currentMessage().toStdString();
            QTest::mouseClick(b->b_pdf, Qt::LeftButton);
            if (!desk.files.isEmpty())
                pdf = desk.files.last();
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
        EXPECT_TRUE(preview.answered()) << said(dialogs);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    RunMenuCommand(QStringLiteral("Open_counter"));
    EXPECT_TRUE(form.answered()) << said(dialogs);
    return form.answered();
}

namespace {

// Each of paid typed into "Fizetett" over what it holds and "Kilép" clicked; a dialog still
// open after the last is closed with "Kilép" on an emptied field.
void typePaidAmounts(Tfmrvisszaj *d, const QStringList &paid, MessageDialogRecorder &dialogs,
                     QList<ChangePaidTry> &tries)
{
    for (const QString &text : paid) {
        d->e_fizetett->setFocus();
        d->e_fizetett->selectAll();
        const qsizetype before = dialogs.messages().size();
        QTest::keyClicks(d->e_fizetett, text);
        QTest::mouseClick(d->b_kilep, Qt::LeftButton);
        tries.append({dialogs.messages().mid(before), d->e_fizetett->text(), d->e_visszajaro->text(), d->isVisible()});
        if (!d->isVisible())
            return;
    }
    d->e_fizetett->clear();
    QTest::mouseClick(d->b_kilep, Qt::LeftButton);
}

} // namespace

CashierRun SettleAtCashiersList(int invoice, MessageDialogRecorder &dialogs, PdfWorkstation &desk,
                                const std::function<void()> &meanwhile, const QStringList &paid)
{
    CashierRun r;
    OnModal<Tfmrvisszaj> change([&](Tfmrvisszaj *d) {
        r.changeClose = d->b_kilep->text();
        r.changeToPay = d->e_fizetendo->text();
        typePaidAmounts(d, paid, dialogs, r.paidTries);
    });
    OnModal<TpenzszForm> cashier([&](TpenzszForm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                QTest::mouseClick(w->megsemujbtn, Qt::LeftButton);
        });
        ASSERT_TRUE(QTest::qWaitFor([w] { return !w->rows().isEmpty(); }, 5000));
        int row = -1;
        for (int i = 0; i < w->rows().size(); ++i)
            if (w->rows().at(i).value(QStringLiteral("inv_id")).toInt() == invoice)
                row = i;
        r.listed = row >= 0;
        ASSERT_GE(row, 0) << "invoice " << invoice << " not listed; today " << w->cb_today->isChecked()
                          << " cash " << w->cb_kp->isChecked();
        if (const QTableWidgetItem *number = w->tv_invoices->item(row, 1))
            r.numberWhole = w->tv_invoices->columnWidth(1) >=
                            w->tv_invoices->fontMetrics().horizontalAdvance(number->text()) +
                                w->tv_invoices->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) * 2;
        w->tv_invoices->setFocus();
        w->tv_invoices->selectionModel()->setCurrentIndex(w->tv_invoices->model()->index(row, 1),
                                                          QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
        // What "Számla és pénztárbiz. nyomtatás" prints is shown in turn, each saved as a PDF
        // file as a workstation without a printer keeps it.
        std::unique_ptr<OnModal<Tbrowserfrm>> next;
        std::function<void(Tbrowserfrm *)> save = [&](Tbrowserfrm *b) {
            ++r.previews;
            r.reprinted = r.reprinted || b->b_pdf->isEnabled();
            next = std::make_unique<OnModal<Tbrowserfrm>>(save);
            QTest::mouseClick(b->b_pdf, Qt::LeftButton);
            QTest::mouseClick(b->b_close, Qt::LeftButton);
        };
        OnModal<Tbrowserfrm> first(save);
        const qsizetype printedBefore = desk.files.size();
        dialogs.answerNext(mrYes); // the final question
        if (meanwhile)
            meanwhile();
        QTest::mouseClick(w->bt_felir, Qt::LeftButton);
        r.slipFiles = desk.files.mid(printedBefore);
    });
    // The desk: the seller's only one, the main desk, is taken without asking; were there
    // more, she would choose it.
    OnModal<Tpenztkivfrm> deskChoice([&](Tpenztkivfrm *d) {
        r.desks = d->penztComboBox->count();
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    RunMenuCommand(QStringLiteral("Open_penztkiv_3"));
    r.answered = cashier.answered();
    r.changeAsked = change.answered();
    EXPECT_TRUE(r.answered) << said(dialogs) << " desks " << r.desks;
    return r;
}

void TypePayer(TpenztrForm *w, const QString &payer)
{
    // The first letters open the partner chooser, whether or not the window is active yet:
    // there she selects what its search holds, types the whole name over it and takes the
    // partner found. A name shorter than that is looked up when she leaves the field.
    OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
        qiro::test::typeOver(c->e_search_full_name, payer);
        QTest::mouseClick(c->btn_search, Qt::LeftButton);
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    // Taken: from the chooser, or as the one partner its search found.
    if (qiro::test::typeUntilChosen(w->ComboEdit3, payer, [&] {
            return chooser.answered() || !payer.startsWith(w->ComboEdit3->text());
        }))
        return;
    QTest::keyClick(w->ComboEdit3, Qt::Key_Tab);
    // The look-up runs once the focus has moved on: the field then shows the partner taken.
    QIRO_WAIT_TRUE(chooser.answered() || w->ComboEdit3->text() != payer, 15000);
}

namespace {

// A cash document of the main desk entered from the menu command: the partner Kiss Márta
// typed by name, one item of the title typed with the amount typed, then "Felír".
CashInRun enterCashDocument(const QString &command, const QString &title, const QString &amount,
                            MessageDialogRecorder &dialogs, const QStringList &paid,
                            const std::function<void()> &beforeWrite = {})
{
    CashInRun r;
    OnModal<Tfmrvisszaj> change([&](Tfmrvisszaj *d) {
        r.changeClose = d->b_kilep->text();
        typePaidAmounts(d, paid, dialogs, r.paidTries);
    });
    OnModal<TpenztrForm> window([&](TpenztrForm *w) {
        const auto closeLeftOpen = qScopeGuard([w, &dialogs] { LeaveCashDocumentOpenLeft(w, dialogs); });
        r.printTicked = w->chk_print->isChecked();
        r.windowBalance = qiro::ReadNumberText(w->actual_cash->text());
        TypePayer(w, QStringLiteral("Kiss Márta"));
        r.partner = w->ComboEdit3->text();
        r.addressBefore = w->Memo1->toPlainText();
        const qsizetype beforeItem = dialogs.messages().size();
        OnModal<TpenzttetForm> item([&](TpenzttetForm *i) {
            r.itemShown = true;
            i->jogcim_choi->setFocus();
            QTest::keyClicks(i->jogcim_choi, title);
            QTest::keyClick(i->jogcim_choi, Qt::Key_Return);
            i->meOsszeg->setFocus();
            i->meOsszeg->selectAll();
            QTest::keyClicks(i->meOsszeg, amount);
            QTest::keyClick(i->meOsszeg, Qt::Key_Return);
            QTest::mouseClick(i->b_felir, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_ujtetel, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        r.saidAtItem = dialogs.messages().mid(beforeItem);
        // Without a printer the print dialog offers the PDF file printer.
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
            r.printAsked = true;
            r.printerOffered = d->cb_printers->currentText();
            r.previewOffered = d->b_preview->isEnabled();
            QTest::mouseClick(d->b_printer, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        if (beforeWrite)
            beforeWrite();
        const qsizetype saidBefore = dialogs.messages().size();
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        r.saidAtWrite = dialogs.messages().mid(saidBefore);
        r.okAfterWrite = w->b_felir->isEnabled();
        r.partnerAfterWrite = w->ComboEdit3->text();
        r.addressAfterWrite = w->Memo1->toPlainText();
    });
    // The desk: the main desk, chosen where more than one is offered.
    int desks = -1;
    OnModal<Tpenztkivfrm> desk([&](Tpenztkivfrm *d) {
        desks = d->penztComboBox->count();
        d->penztComboBox->setCurrentIndex(d->penztComboBox->findData(1));
        QTest::mouseClick(d->b_rendben, Qt::LeftButton);
    });
    RunMenuCommand(command);
    r.answered = window.answered();
    EXPECT_TRUE(r.answered) << said(dialogs) << " desks " << desks;
    return r;
}

} // namespace

CashInRun TakeCashIn(const QString &amount, MessageDialogRecorder &dialogs, const QStringList &paid,
                     const std::function<void()> &beforeWrite)
{
    return enterCashDocument(QStringLiteral("Open_penztkiv_2"), QStringLiteral("P03"), amount, dialogs, paid,
                             beforeWrite);
}

void LeaveCashDocumentOpenLeft(TpenztrForm *w, MessageDialogRecorder &dialogs)
{
    if (!w->isVisible())
        return;
    if (!w->items().isEmpty())
        dialogs.answerNext(mrYes);
    QTest::mouseClick(w->b_kilep, Qt::LeftButton);
}

CashInRun PayCashOut(const QString &amount, MessageDialogRecorder &dialogs)
{
    return enterCashDocument(QStringLiteral("Open_penztkiv_1"), QStringLiteral("P04"), amount, dialogs, {});
}

void RunMenuCommand(const QString &command)
{
    TMenuCommand c;
    c.calls.append(TMenuCall{command, {}, QString(), command});
    TModuleOpeners::Run(nullptr, c);
}

} // namespace qiro::test::flows
