#pragma once
// The manufacturer's warranty system (OWS) as the client sees it: the texts of its
// replies and errors, the value rules of a warranty request item, sending a request,
// judging a status reply, and the import of the system's base data.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>

class QWidget;

namespace qiro::workshop {

// The names of the missing fields of an OWS "Missing mandatory field(s)" message: one
// line per field after the first line, the field's number from the line's ninth
// character up to the first comma (quotes removed). Lines too short or without a number
// are left out; an unknown number is named "unknown error".
QStringList OwsMissingFieldNames(const QString &message);
// The whole message shown for such an error: the heading and one name per line.
QString OwsMissingFieldsText(const QString &message);

// Whether a status reply is a success: a text containing "SUCCESS" or "EMPTY", or a
// document whose "requests_not_processed" is an empty list. `shown` gets the text of a
// failure: the prefix, "A beolvasás sikertelen!" and the reply (or the unprocessed
// requests joined by commas).
bool OwsResultOk(const QVariant &result, const QString &prefix, QString *shown);

// The report of an OWS call's error: the missing fields listed by name, any other error
// as an interface error of "OWS".
void ShowOwsError(const std::exception &e);
bool CheckOwsResult(const QVariant &result, const QString &prefix);
// Sends the request to OWS; true when the reply says "SUCCESS".
bool SendClaimToOws(int requestId);
// Asks the server to fetch OWS's condition codes and customer concern codes.
void ImportOwsBaseData();

// The value rules of a warranty request item: the factor of the claimed share (for parts
// with the warranty margin on top) and the three edits' exits.
struct TGuarItemValues
{
    int itemType = 0; // 1 part, 2 labour
    double quantity = 0, price = 0, value = 0, share = 100, margin = 0;
};
double GuarItemFactor(const TGuarItemValues &v);
void GuarItemPriceExit(TGuarItemValues &v);
void GuarItemQuantityExit(TGuarItemValues &v);
void GuarItemValueExit(TGuarItemValues &v);

} // namespace qiro::workshop
