#pragma once
// The text engine of ZIZ and e-mail messages: templates with numbered placeholders
// ("[ 20 ]" is field 20), their scan, fill and replacement, the ZIZ length and folding
// rules, and the shape checks of phone numbers and e-mail addresses. Qt Core only.
//
// Other names callers may know these by: ToZizPlainText = FoldZizText; CountZizParts
// = GetZizLengthInfo; ExpandMessageTokens = FillInvoiceFields.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// An ordered list of (key, value) pairs without repeated tokens.
using TZizFieldList = QList<QPair<QString, QString>>;

// Check codes of the address checks.
inline constexpr int ZizAddressOk = 0;
inline constexpr int ZizPhoneTooShort = 101;
inline constexpr int ZizPhoneNoCountryCode = 102;
inline constexpr int ZizEmailNoPoint = 201;
inline constexpr int ZizEmailNoAt = 202;

// "[ n ]": the stored placeholder of field n.
QString ZizPlaceholder(const QString &key);
QString ZizPlaceholder(int number);

// False at a "[" while one is open or a "]" while none is; an open one at the end passes.
bool CheckTemplateBrackets(const QString &text);
// The bracketed tokens in order of first appearance: key slot 1 gives (token, ""),
// key slot 0 gives ("", token). A "[" without a "]" after it ends the scan.
TZizFieldList ParseTemplateFields(const QString &text, int keySlot, bool trim);
// Value mode: the first pair whose key is `key` gets the value. Placeholder mode: the
// first pair whose value is `value` gets the stored placeholder of `key` as its key.
void SetTemplateFieldValue(TZizFieldList &list, const QString &key, const QString &value, bool placeholderMode);
// By number: each key's stored placeholder becomes the value; by name: each "[value]"
// becomes the key. Exact matches; replaced text is not searched again.
QString ReplaceTemplateFields(const QString &text, const TZizFieldList &list, bool byNumber);

// Positional fills; an empty value becomes `emptyText`, placeholders the routine does
// not fill are removed.
QString FillVehicleArrivalFields(const QString &templ, const QString &customerName, const QString &salesmanName,
                                 const QString &salesmanPhone, const QString &siteName, const QString &orderNumber,
                                 const QString &emptyText);
QString FillWorkFinishedFields(const QString &templ, const QString &customerName, const QString &plate,
                               const QString &amount, const QString &adviserName, const QString &adviserPhone,
                               const QString &siteName, const QString &emptyText);
QString FillOrderArrivedFields(const QString &templ, const QString &customerName, const QStringList &articleNumbers,
                               const QStringList &itemValues, const QStringList &articleDescriptions,
                               const QStringList &orderNumbers, const QStringList &customerOrderNumbers,
                               const QString &ownPhone, const QString &ownName, const QString &emptyText);
// Named fills from "name=value" lines; an empty or missing value removes the placeholder.
QString FillInvoiceFields(const QString &templ, const QStringList &values);
QString FillDebtNoticeFields(const QString &templ, const QStringList &values);
QString FillBookingFields(const QString &templ, const QStringList &values);
QString FillVehicleFields(const QString &templ, const QStringList &values);

// Keeps a leading "+" and the digits after the first digit or "+"; 0, 101 or 102.
int NormalizePhoneNumber(QString &phone);
int CheckEmailAddress(const QString &address);
// The characters still free in the current part, " / ", the number of parts.
QString GetZizLengthInfo(const QString &text);
// Accented Hungarian letters to plain ones, "<" and ">" to "-", the no-break space to a blank.
QString FoldZizText(const QString &text);
// The text system parameters a ZIZ gateway needs; none for an unknown provider.
QStringList ZizGatewayRequiredParams(const QString &provider);
