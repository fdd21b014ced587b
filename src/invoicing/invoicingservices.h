#pragma once
// The services the invoicing windows take from later areas, and the ones they offer.
// A later area (the parts counter's article line editor, the cash side) fills its slot
// at start-up; until it does, the slot says "This function is not available in this
// version." with the owning area and returns the "nothing done" value.

#include <QList>
#include <QString>

#include <functional>

class QWidget;

class TInvoicingServices
{
public:
    // Parts counter: the article line editor (type 1) and the credit line from an earlier
    // invoice (type -1) of a temporary voucher; true when a line was written (its id in
    // itemId).
    using ArticleItemEditor = std::function<bool(QWidget *owner, int itemType, int tempHeadId, int &itemId)>;
    static ArticleItemEditor &ArticleItemEditorSlot();
    static bool EditArticleItem(QWidget *owner, int itemType, int tempHeadId, int &itemId);

    // The invoice print (the print dialog); tests and the e-mail delivery replace it.
    using InvoicePrinter = std::function<bool(QWidget *owner, int invoiceId, bool printParam)>;
    static InvoicePrinter &InvoicePrinterSlot();
    static bool PrintInvoice(QWidget *owner, int invoiceId, bool printParam);

    // The delivery of an issued invoice by e-mail.
    static void SendInvoice(QWidget *owner, int invoiceId);

    // An error of the online-invoice reporting raised by a write: the message window.
    static void HandleNavOnlineInvoiceError(const QString &text);
};

// The change log of an invoice ("Naplo"): the log viewer of the invoice's record.
void ShowInvoiceHistory(QWidget *owner, int invoiceId, const QString &invoiceNumber);
// How envelopes are printed: the printer (-1 the default), the envelope format (empty
// for the default one) and whether the sender is printed.
struct TEnvelopePrint
{
    int printerIndex = -1;
    QString format;
    bool sender = true;
};
// The envelope print ("Boríték nyomtatás") for one partner or the partners of invoices;
// the bank statements' area prints them.
void PrintEnvelopes(QWidget *owner, int customerId, const QList<int> &invoiceIds,
                    const TEnvelopePrint &print = TEnvelopePrint());

// The main menu's openers and the hooks the invoicing area fills.
void RegisterInvoicingModule();
