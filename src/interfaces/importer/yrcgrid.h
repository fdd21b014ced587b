#pragma once
// What the importer connection's list windows share: a grid column of an importer list
// (the field in capitals, the caption by its text id) and a value of a shown row.

#include "masterdata/register/masterregister.h"

#include <QVariant>

class QWidget;
class TDataSet;
class TZCustomNumEdit;
class TZRpcClientDBDataset;
class TZcxGridDBTableView;

qiro::masterdata::TRegisterColumn YrcColumn(const char *field, int textId, const char *caption, bool visible = true);
// The value of the field in the shown row (sorted as the view shows it); null without one.
QVariant YrcRowValue(const TZRpcClientDBDataset &set, const TZcxGridDBTableView *view, int row, const char *field);
// The same for the view's current row.
QVariant YrcCurrentValue(const TZRpcClientDBDataset &set, const TZcxGridDBTableView *view, const char *field);
int YrcRowCount(const TZRpcClientDBDataset &set);
// The field's value at a position of the data set (names matched whatever their case);
// null without the field or the position.
QVariant YrcValueAt(const TDataSet &set, int position, const char *field);
// The amount format of the importer's lists and editors.
QString YrcMoneyFormat();
// An amount, hour or quantity field of the importer's editors: two decimals, never
// negative, shown with the thousands when left; maxLength 0 for no bound.
TZCustomNumEdit *YrcAmountEdit(QWidget *parent, const char *name, int maxLength = 0, bool readOnly = false);
