#pragma once
// The printed sales invoice: head, buyer, lines, the VAT summary per rate and the totals,
// laid out on our band-report engine from the server's invoice head and lines
// (invoice_document.sell_read_inv_head / sell_read_q_inv_item). PrintInvoiceDocument
// offers it in the print dialog (printer, preview, PDF, e-mail); InvoicePdf writes it
// straight into a PDF file, as the e-mail delivery needs.

#include <QString>
#include <QVariant>

#include <memory>

class QWidget;
class TZRpcClientDBSession;

namespace qiro::report {
class TZBandReport;
}

// The report of the invoice; null when the server knows no such invoice. The
// correction document (pay type and dates of an authority correction) replaces the
// stored values on the printout.
std::unique_ptr<qiro::report::TZBandReport> BuildInvoiceReport(TZRpcClientDBSession *session, int invoiceId,
                                                               const QVariant &correction = QVariant());

// Opens the print dialog with the invoice; true when it was printed or exported.
bool PrintInvoiceDocument(QWidget *owner, int invoiceId, bool printParam, bool printFlag, bool hasText,
                          const QVariant &correction = QVariant());

// Writes the invoice into the PDF file; false (with the reason) when it could not.
bool InvoicePdf(TZRpcClientDBSession *session, int invoiceId, const QString &fileName, QString *error = nullptr);
