#pragma once
// Small routines the job and import windows of the data exchange share.

#include "rpc/servercopy.h"

#include <QApplication>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class QPushButton;
class QWidget;
class TDataSet;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZRpcClientDBSession;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;

namespace qiro::exchange {

// The program's plain message (the global data's, else the message dialog).
void ExchangeMessage(const QString &text);
// The main session of the data module; null without one.
TZRpcClientDBSession *MainSession();
// The session a job is followed on: the poll session, which the main thread leaves alone;
// the main session where there is none.
TZRpcClientDBSession *JobFollowSession();
// The text of an item of a reply array (a job start's id and status); empty when missing.
QString ReplyItemText(const QVariant &array, int index);
// A push button by object name that never takes Enter for itself (the window's default does).
QPushButton *ExchangeButton(QWidget *owner, const char *name, const QString &caption);
// A look-up combo by key and list field, its empty value the empty text.
TZDBLookupComboBox *ExchangeLookup(QWidget *parent, const char *name, const char *key, const char *list);
// A check combo (several rows checked) by key and list field.
TZDBCheckComboBox *ExchangeCheckCombo(QWidget *parent, const char *name, const char *key, const char *list);
// The server's date text "yyyy.mm.dd hh:mm:ss" of a date (empty for date 0).
QString JobDateText(double date);
// The text of a field of the current row; empty when the data set or the field is missing.
QString RowText(const TDataSet *dataSet, const QString &field);
// Sets a named parameter of a query: integers and numbers as such, everything else as text.
void BindQueryParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value);
// Runs the stored procedure with the named input parameters, each typed by its value:
// numbers, whole numbers and dates as such, everything else as text.
void CallStoredProcedure(TZRpcClientDBStoredProc &proc, const QString &name,
                         const QList<std::pair<QString, QVariant>> &params);
// The window's size and place as the user last left it (kept per user under its name on the
// server), and keeping them when it closes; nothing without a session.
void LoadExchangeFormDimensions(QWidget *window);
void SaveExchangeFormDimensions(QWidget *window);
// The uploads with a progress task (rpc/servercopy.h).
using ::UploadWithCopyProgress;
using ::UploadWithProgress;
// Waits the given time while the message queue runs; tests shorten it.
void WaitWithEvents(int ms);
// A menu opener that shows a window of the data exchange.
void RegisterExchangeOpener(const QString &name, void (*show)(QWidget *));
// The modal window owned by the given window (the active one without), freed when it closes.
template <class TWindow> void ShowExchangeModal(QWidget *owner)
{
    TWindow window(owner ? owner : QApplication::activeWindow());
    window.exec();
}

} // namespace qiro::exchange
