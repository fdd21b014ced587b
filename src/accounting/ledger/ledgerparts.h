#pragma once
// What the general-ledger windows share: a query of the accounting data module's
// session, a named parameter typed by its value, and an amount field as a decimal.

#include "base/decimal.h"

#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <memory>

class TZRpcClientDBQuery;

std::unique_ptr<TZRpcClientDBQuery> LedgerQuery(const QStringList &sql);
void LedgerSetParam(TZRpcClientDBQuery &query, const char *name, const QVariant &value);
// 0 for a null or missing field, or a closed or empty query.
qiro::Decimal LedgerFieldDecimal(const TZRpcClientDBQuery *query, const char *name);
// Opens the query under the wait cursor (back to the cursor before, whatever happens).
void LedgerOpenWaiting(TZRpcClientDBQuery &query);
// A caption for a field: its "&" letter moves the focus to the field.
class QLabel;
class QWidget;
QLabel *LedgerCaption(QWidget *parent, const QString &text, QWidget *field);
// The postable account of the typed number in the working year: its name shown and its id
// kept; a collector, an unknown number, or a request for it opens the picker on the number
// (cancel changes nothing).
class QLineEdit;
void LedgerLookUpAccount(QWidget *owner, QLineEdit *number, QLineEdit *name, int &id, bool picker);
// A blank first item, then the accounting sites ("code - name", the code as the item's data)
// in the current language.
class QComboBox;
void LedgerFillSites(QWidget *owner, QComboBox *combo);
// "Dátum megadás": the period picker over the two date edits; true when a period was taken.
class TZDateEdit;
bool LedgerChoosePeriod(QWidget *owner, TZDateEdit *from, TZDateEdit *to);
// The lists' starting period: 1 January of this year to today, or the whole accounting
// year when it is another.
void LedgerStartPeriod(TZDateEdit *from, TZDateEdit *to);
// A list window's body: the conditions (may be null) above the grid, under it the command
// buttons on the left and the closing one on the right.
class QLayout;
void LedgerListLayout(QWidget *window, QLayout *conditions, QWidget *grid, std::initializer_list<QWidget *> commands,
                      QWidget *closing);
