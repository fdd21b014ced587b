#pragma once
// What the quotation window's source files share: its texts, buttons and the reading of
// one column of its queries.

#include <QString>
#include <QVariant>

class QPlainTextEdit;
class QPushButton;
class QWidget;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;

QString nbdText(int id, const char *text);
QPushButton *nbdButton(int id, const char *text, const char *name, QWidget *parent);
// The column of the query's current row; null when the query is closed, empty or without it.
QVariant nbdValue(TZRpcClientDBQuery *q, const char *field);
// The option row shown as "code  |  name  |  gross price" (the name alone when it has no
// code and nameWithoutCode is set); empty without a row.
QString nbdOptionText(TZRpcClientDBQuery *q, bool nameWithoutCode);
// The partner's name; empty for no partner.
QString nbdPartnerName(int id);
// A flag column ("y" or null) of the query's current row: set when it holds any value.
bool nbdFlag(TZRpcClientDBQuery *q, const QString &column);
// Cuts the memo's text to the limit (the cursor at its end) with the loading flag set, so the
// cut marks nothing.
void nbdKeepMemoWithin(QPlainTextEdit *memo, int limit, bool &loading);
// The vehicle-sales module's common procedure, emptied and named; null without the module.
TZRpcClientDBStoredProc *nbdCommonProc(const QString &name);
