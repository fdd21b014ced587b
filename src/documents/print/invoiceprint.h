#pragma once
// The invoice print unit: one server call ("CustomDataInterface.get_inv_datas_for_print")
// gives every value of an invoice (TInvoicePrintData); the unit lays the invoice out
// on the layout of its prefix (PrintInvoiceLines, with the fields of
// ResolveInvoiceField), writes it as a PDF into the per-user work folder, stores the
// PDF in the server's "invoice/" folder, counts the print, shows and prints it in the
// browser window and offers to send it by e-mail with its electronic copies
// (SendInvoiceByEmail). do_print_invoice is the run.

#include "base/formatsettings.h"
#include "documents/print/bizform.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;
class TZRpcClientDBDataset;

// Everything one invoice print reads, kept for the process (one run at a time).
class TInvoicePrintData
{
public:
    TInvoicePrintData();
    ~TInvoicePrintData();

    // Empties every data set and value (the start of a run).
    void Reset();
    // Loads the result sets and values of the server's reply; the names of result sets
    // the reply lacks are listed in missing.
    void LoadReply(const QVariant &reply, QStringList *missing = nullptr);

    // The data sets by their reply names ("q_head", "q_item", ...).
    TZRpcClientDBDataset *Set(const QString &name) const;
    TZRpcClientDBDataset *head() const { return Set(QStringLiteral("q_head")); }
    TZRpcClientDBDataset *items() const { return Set(QStringLiteral("q_item")); }

    // A column of the current row of a data set: null when the set or column is missing.
    QVariant Value(const QString &set, const QString &column) const;
    QString Text(const QString &set, const QString &column, bool trimmed = true) const;
    double Number(const QString &set, const QString &column) const;
    bool HasColumn(const QString &set, const QString &column) const;
    // A head-row value (trimmed text).
    QString HeadText(const QString &column) const { return Text(QStringLiteral("q_head"), column); }
    double HeadNumber(const QString &column) const { return Number(QStringLiteral("q_head"), column); }

    QVariant reply;
    // The VAT summary's four entries (rate name, base, VAT, gross) and the VAT list sums.
    struct VatRec
    {
        QString name, base, vat, gross;
    } vatSummary[4];
    double vatListNet = 0, vatListVat = 0, vatListGross = 0;
    bool directPrint = false, workOrderCopy = false, generateOnly = false;
    bool proforma = false, receiptVoucher = false, authorityFeeSeen = false;
    // Set when a head shows the proforma's own head text: the proforma banner is not added.
    bool proformaBannerSuppressed = false;
    int invoiceType = 0;
    QString locality;
    // The number format of the run (its thousand separator set by the run).
    TFormatSettings formats;
    QStringList notFordSuppliers;
    // The reason a line bears no VAT, while its row under the VAT summary is added.
    QString vatReason;
    // The sold vehicles, leasing customer, rental contract and consent marks of the head
    // record: the rows overwrite them while they are emitted, so a field shows the value
    // current when its row is added.
    struct VehicleRec
    {
        QString brand, model, type, design, motorType, colour, motorSerial, vin, licPlate;
    };
    VehicleRec newVehicle, usedVehicle;
    QVariant firstInstall;
    QString extrasText, nonMarketingMark, marketingMark;
    QStringList leaseCustomer, lendValues, printedVehicles;

    static TInvoicePrintData &Instance();

private:
    struct Sets;
    std::unique_ptr<Sets> m_sets;
};

// The folder the invoice files wait in while a run is busy (per user, private).
QString InvoiceWorkFolder();
// Deletes every file of the work folder; a file that cannot be deleted is passed by.
void ClearInvoiceTempFolder();
// The lock file a run holds while it uses the work folder (beside it, not in it): a file
// in the folder is another print in progress only while a living run holds this lock.
QString InvoiceWorkFolderLock();

// The request document of the print data.
QVariant BuildInvoicePrintRequest(int invoiceId, bool workOrderCopy, const QVariant &correction);

// The invoice's fields; an unknown name answers "*ERR*".
QString ResolveInvoiceField(TInvoicePrintData &data, Tbiz_form &document, const QString &field, int length,
                            int decimals);
// Header text N of the "INVOICE_HEADERS" master data: in the default print language
// alone for an invoice in that language, else the default text, "/" and the text in the
// invoice's language.
QString InvoiceHeaderText(const TInvoicePrintData &data, int id, const QString &defaultText);
// Fills the four VAT summary entries from the VAT rows.
void FillVatSummary(TInvoicePrintData &data, int decimals, int vatDecimals);

class Tinvoice_biz_form : public Tbiz_form
{
    Q_OBJECT
public:
    explicit Tinvoice_biz_form(TInvoicePrintData &data, QObject *owner = nullptr);
    QString get_field_value(const QString &field, const QString &kind, const QString &rowName, int length,
                            int decimals) override;

private:
    TInvoicePrintData &m_data;
};

// Emits the invoice's rows on the started document; false for an unknown item kind.
bool PrintInvoiceLines(Tbiz_form &document, TInvoicePrintData &data);

// The run: true when completed (printed, sent, or in generate-only mode stored).
// headOut receives the head row's values as a document of named values.
bool do_print_invoice(int invoiceId, bool directPrint, bool workOrderCopy, bool generateOnly,
                      QVariant *headOut = nullptr, const QVariant &correction = QVariant());

// Sends the invoice of the current run by e-mail with its attachments; true when sent.
bool SendInvoiceByEmail(TInvoicePrintData &data);

// How the run shows a PDF and prints it (the browser window by default): file, print
// mode, copies, printer. Tests put their own in place.
using TInvoiceShowPdf = std::function<void(const QString &pdfFile, bool printMode, int copies, const QString &printer)>;
TInvoiceShowPdf &InvoiceShowPdfHook();

// The invoice delivery window of the invoicing area, run at once (filled at start-up).
std::function<bool(QWidget *owner, int invoiceId, bool automatic)> &InvoiceTransmissionHook();
