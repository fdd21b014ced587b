#pragma once
// Small routines the job and import windows of the data exchange share.

#include <QString>
#include <QVariant>

class QWidget;
class TDataSet;
class TZRpcClientDBSession;
class TZRpcClientDBQuery;

namespace qiro::exchange {

// The program's plain message (the global data's, else the message dialog).
void ExchangeMessage(const QString &text);
// The main session of the data module; null without one.
TZRpcClientDBSession *MainSession();
// The server's date text "yyyy.mm.dd hh:mm:ss" of a date (empty for date 0).
QString JobDateText(double date);
// The text of a field of the current row; empty when the data set or the field is missing.
QString RowText(const TDataSet *dataSet, const QString &field);
// Sets a named parameter of a query: integers and numbers as such, everything else as text.
void BindQueryParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value);
// Waits the given time while the message queue runs; tests shorten it.
void WaitWithEvents(int ms);

} // namespace qiro::exchange
