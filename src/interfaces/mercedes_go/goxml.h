#pragma once
// GO configurations between the dealer system and files or the GO library: the GO XML of
// a quotation or an order written to a file, quotations and vehicle orders made from GO
// XML (a file, uploaded to the server's "mercedes-go/import/" folder first, or a library
// answer), order statuses taken over, and the vehicle data a GO XML or a stored order
// holds. The server's MercedesGoInterface does the work on the data.

#include <QString>
#include <QVariant>

class QWidget;

bool ExportGoOfferXml(const QVariant &context);
bool ExportGoOrderXml(const QVariant &context);
// xml: a text, or a library result document (its "xml_out" is the XML).
bool ImportGoQuotation(const QVariant &xml, const QVariant &context, QString &quotationNumber);
bool ImportGoQuotationFromFile(const QVariant &context);
bool NewQuotationFromGoFile();
bool ImportGoOrder(const QVariant &xml, const QVariant &context, QString &lastOrderNumber, bool withCaption,
                   bool silent);
bool ImportGoOrderFromFile(const QVariant &context);
bool NewOrderFromGoFile();
bool ImportGoOrderStatus(const QVariant &orders, const QVariant &context, QString &lastOrderNumber);
bool GetGoNewVehicleDataList(QVariant query, QVariant &list, bool quiet);
void FactoryOrderNoOfGoXml(const QString &xml, QString &factoryOrderNo);

// The file dialogs of the GO files ("xml" files), started in the folder; the chosen file,
// empty when cancelled.
QString ChooseGoXmlFile(QWidget *owner, bool save, const QString &folder, const QString &proposedName);
