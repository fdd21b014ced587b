#pragma once
// What the files of the vehicle invoice window share: settings, texts, currencies and
// the lookup helpers.

#include "base/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QLabel;
class Tdata_mod;
class TZDBLookupComboBox;

namespace vhcinv {

Tdata_mod *dm();
bool flag(const char *code);
int num(const QString &code);
QString str(const QString &code);
QString locality();
QString txt(int id, const char *text);
void warn(const QString &text);
// Text 2205198 with the label's caption.
QString required(QLabel *label);
QString iso(int currencyId);
int decimalsOf(int currencyId);
int localCurrency();
int localDecimals();
// The local currency's rate is 1; another's of kind "N" on the day (0 when none, told
// when asked).
double rateOn(int currencyId, const QDate &date, bool tell);
qiro::Decimal dec(double value);
double dbl(const qiro::Decimal &value);
QVariant lookupKey(TZDBLookupComboBox *c);
int lookupInt(TZDBLookupComboBox *c);
// Sets the key without running the change handler.
void setLookup(TZDBLookupComboBox *c, const QVariant &key);

} // namespace vhcinv
