#pragma once
// Small pieces the order form's files share.

#include <QString>
#include <QVariant>

class QWidget;
class TDataSet;
class TZCurrencyEdit;
class TZComboEdit;
class TZcxGridDBTableView;

namespace ncarorder {

QString Text(int id, const char *text);
bool Flag(const char *code);
// Whether the type (and so the equipment) of an order already placed may still be changed (the
// installation's setting of that name, off unless set).
bool PlacedOrderTypeChangeable();
int SysInt(const char *code);
QVariant Value(const TDataSet *set, const char *field);
TZComboEdit *Combo(const char *name, QWidget *parent);
TZCurrencyEdit *Amount(const char *name, QWidget *parent, int decimals = 0);
// 0 and empty become null, as the server's procedures take a missing key.
QVariant KeyOrNull(int id);
// The manufacturer's code columns (EOC, DOE, VISTA) of an option grid shown as their
// settings say, whatever a saved layout holds.
void ShowManufacturerCodeColumns(TZcxGridDBTableView *view);

} // namespace ncarorder
