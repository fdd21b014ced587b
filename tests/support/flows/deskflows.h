#pragma once
// The counter's and the cash desk's work on the demo, driven through their windows as the
// demo's parts seller and cashier Varga Éva does it on a workstation without a printer:
// the flows that start at these desks and the accountant's day, which takes their
// documents on, share it, and each checks what it needs of what the windows showed.

#include "pdfread.h"
#include "widgets/widgettestsupport.h"

#include "documents/output/printerbackend.h"
#include "invoicing/invoicingservices.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class TpenztrForm;

namespace qiro::test::flows {

// A workstation without any printer installed, while the object lives: the PDF file
// printer is offered, every file it is asked for is a new one in a folder of its own, a
// saved file is not opened, and issued invoices print through the invoice print run as
// the program wires it.
class PdfWorkstation
{
public:
    PdfWorkstation();
    ~PdfWorkstation();
    PdfWorkstation(const PdfWorkstation &) = delete;
    PdfWorkstation &operator=(const PdfWorkstation &) = delete;

    // The files printed so far, in order, and the file name the program proposed for each.
    QStringList files, proposed;

private:
    class NoPrinters : public TPrinterBackend
    {
    public:
        QStringList Printers() override { return {}; }
        int DefaultPrinter() override { return -1; }
        TPrinterDetails Details(const QString &) override { return {}; }
        void Print(qiro::report::TZBandReport &, const QString &) override {}
    };
    NoPrinters m_printers;
    QTemporaryDir m_dir;
    TPrinterBackend *m_previousPrinters = nullptr;
    bool m_previousOffered = false;
    std::function<QString(const QString &)> m_previousName;
    std::function<void(const QString &)> m_previousOpen;
    TInvoicingServices::InvoicePrinter m_previousInvoicePrinter;
};

// The text of a PDF file as pdftotext lays it out, spaces simplified.
using qiro::test::PdfText;
bool IsPdf(const QString &file);

// The cash sale at the counter opened from the menu: the walk-in buyer Kiss Márta typed by
// name, two brake discs of the main store and a set of pads of its third stock row, the
// invoice printed after writing and saved as a PDF file from its preview (pdf). True when
// the counter window was shown and answered; the invoice is the customer's newest PU one.
bool SellAtCounter(MessageDialogRecorder &dialogs, PdfWorkstation &desk, QString &pdf);

// An amount typed key by key into the change dialog's "Fizetett" over what it held, then
// "Kilép" clicked: what was said, what the field then held, what "Visszajáró" showed and
// whether the dialog stayed open.
struct ChangePaidTry
{
    QStringList said;
    QString kept, change;
    bool stayed = false;
};

// What the cashier's list showed while the invoice was settled there.
struct CashierRun
{
    bool answered = false, listed = false, reprinted = false, changeAsked = false;
    // The invoice's number stood whole in its column.
    bool numberWhole = false;
    int previews = 0, desks = -1;
    // The caption of the change dialog's one button.
    QString changeClose;
    // What "Számla és pénztárbiz. nyomtatás" printed.
    QStringList slipFiles;
    // What the change dialog showed to pay, and each amount typed into it.
    QString changeToPay;
    QList<ChangePaidTry> paidTries;
};

// The cashier's list opened from the menu at the main desk: the invoice chosen and settled
// with "Számla és pénztárbiz. nyomtatás", each print saved as a PDF file.
// meanwhile runs after the invoice is chosen, before it is settled (another desk's work).
// Each of paid is typed into the change dialog as TakeCashIn does.
CashierRun SettleAtCashiersList(int invoice, MessageDialogRecorder &dialogs, PdfWorkstation &desk,
                                const std::function<void()> &meanwhile = {}, const QStringList &paid = {});

// What the cash-in window showed.
struct CashInRun
{
    bool answered = false, itemShown = false, printAsked = false;
    bool printTicked = false, previewOffered = false;
    QString partner, printerOffered, changeClose;
    double windowBalance = -1;
    // What was said while the item was entered and when "Felír" wrote the document, and
    // whether "Felír" could be pressed again after it.
    QStringList saidAtItem, saidAtWrite;
    bool okAfterWrite = false;
    // The payer's name and address ("Cím") before and after "Felír" wrote the document.
    QString addressBefore, partnerAfterWrite, addressAfterWrite;
    // Each amount typed into the change dialog's "Fizetett".
    QList<ChangePaidTry> paidTries;
};

// The payer typed by name into the cash document's partner field, taken from the chooser
// its first letters open.
void TypePayer(TpenztrForm *w, const QString &payer);

// A cash-in at the main desk from the menu: the payer Kiss Márta typed by name, one item of
// the "other cash receipt" title (P03) of the given amount typed, the slip printed to the
// PDF file printer as the document is written. Each of paid is typed key by key into the
// change dialog's "Fizetett" over what it holds, then "Kilép" clicked; a dialog still open
// after the last is closed with "Kilép" on an emptied field. beforeWrite runs after the item
// is entered, before the document is written (another desk's work).
CashInRun TakeCashIn(const QString &amount, MessageDialogRecorder &dialogs, const QStringList &paid = {},
                     const std::function<void()> &beforeWrite = {});
// A cash document's window left with "Kilép" where it is still open, its items not written
// dropped as the cashier does when she answers its question Yes.
void LeaveCashDocumentOpenLeft(TpenztrForm *w, MessageDialogRecorder &dialogs);

// A payout at the main desk from the menu, as the cash-in: to Kiss Márta, one item of the
// "other cash payment" title (P04) of the given amount typed.
CashInRun PayCashOut(const QString &amount, MessageDialogRecorder &dialogs);

// A command of the main menu, run as the menu runs it.
void RunMenuCommand(const QString &command);

} // namespace qiro::test::flows
