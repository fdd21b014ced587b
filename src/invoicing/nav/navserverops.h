#pragma once
// The client side of the server module "nav_online_invoice_interface": one routine per
// operation (sending, annulling and querying reported invoices, refreshing the queue,
// reading invoice XML, importing invoices of other systems, the communication test, the
// module version). Each calls the operation directly with the connecting window shown,
// or asks the server to run it as a background job and can open that job's log. Every
// routine reports its failures itself and answers false; the reply goes back in reply.

#include <QString>
#include <QVariant>

#include <functional>

// The query document of one invoice by number ("invoiceQuery"); the direction and, for
// "INBOUND", the supplier's tax number only when given.
QVariant NavInvoiceQuery(const QString &invoiceNumber, const QString &direction = QString(),
                         const QString &supplierTaxNumber = QString());

// The request of a background job (session's brand, site, terminal and user, and the
// options), and the job log opened for the job id of a job's reply.
QVariant NavJobRequest(const QVariant &options);
void ShowNavJobLog(const QVariant &reply);

bool StartNavOnlineInvoiceJob(const QString &queueId, const QString &apiFunction, const QVariant &options,
                              bool showLog, QVariant *reply = nullptr);
bool NavTokenExchange(const QString &text, const QVariant &registration, QVariant &reply);
bool StartNavTokenExchangeJob(bool showLog);
bool NavManageInvoice(const QString &queueId, const QString &documentId, const QString &documentNumber,
                      const QString &operation, bool asJob, bool showLog, QVariant &reply);
bool NavManageAnnulment(const QString &queueId, const QString &documentId, const QString &documentNumber,
                        const QString &operation, bool asJob, bool showLog, QVariant &reply);
bool NavQueryInvoiceStatus(const QString &queueId, const QString &invoiceGuid, const QString &transactionId,
                           bool asJob, bool showLog, const QString &moduleVersion, QVariant &reply);
bool NavQueryInvoiceData(const QString &queueId, const QVariant &query, const QString &invoiceNumber, bool asJob,
                         bool showLog, QVariant &reply);
bool NavRefreshInvoiceData(const QString &queueId, const QString &invoiceNumber, const QString &lastErrorCode,
                           QVariant &reply);
bool NavGetInvoiceDataXML(const QString &queueId, const QVariant &query, const QString &invoiceNumber,
                          const QString &direction, const QString &supplierTaxNumber, QVariant &reply);
bool NavImportInvoiceDigestData(const QString &text, const QVariant &query, bool asJob, bool showLog, bool automatic,
                                QVariant &reply);
bool NavImportInvoiceData(const QString &text, const QVariant &query, const QString &voucherPrefix,
                          bool nonInteractive, QVariant &reply);
// Without an XML text a file is asked for first (LoadXmlFileText).
bool NavImportInvoiceXML(const QString &xmlText, const QString &voucherPrefix, bool nonInteractive, QVariant &reply);
bool WriteNavOnlineInvoiceQueue(const QVariant &queueRow, QVariant &reply);
bool BatchUpdateNavOnlineInvoiceQueue(const QVariant &update, QVariant &reply);
// "1.1" when reporting is not active or the server does not answer.
QString GetNavOnlineInvoiceMainVersion();

// Reads an XML file the user chooses (as UTF-8, line breaks made CR LF); false when
// none was chosen or it could not be read.
bool LoadXmlFileText(const QString &initialFolder, QString &text);
// How the file is chosen (tests answer here); an empty name is no choice.
std::function<QString(const QString &initialFolder)> &NavXmlFileChooser();
