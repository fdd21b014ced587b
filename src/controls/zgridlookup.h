#pragma once
// Drop-down columns of a grid view: the values a column offers and the text each
// shows. The view shows a listed value by its text (another value as it is) and edits
// such a cell with a combo box whose choice is written at once.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class TZcxGridDBColumn;

using TGridLookupItems = QList<QPair<QVariant, QString>>;

void SetColumnLookupItems(TZcxGridDBColumn *column, const TGridLookupItems &items);
// Empty for a column that is no drop-down.
TGridLookupItems ColumnLookupItems(const TZcxGridDBColumn *column);
