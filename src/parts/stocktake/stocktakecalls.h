#pragma once
// The server calls the stock-take windows share: a stored procedure with named values, whose
// refusal by the database is shown as the storing error with the server's own words.

#include "base/fieldtype.h"
#include "base/params.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <initializer_list>
#include <utility>

class EZClientDBError;
class QDateTime;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;
class TZRpcClientDBStoredProc;

using TStockTakeValues = std::initializer_list<std::pair<const char *, QVariant>>;

// Runs the procedure; the output of `output` (empty: none) comes back in *result. A refusal
// of the database shows text 1001098 with the server's message and answers false; other
// failures go to the error trap and answer false too.
bool RunStockTakeProc(QWidget *owner, const QString &name, TStockTakeValues values, const char *output = nullptr,
                      QVariant *result = nullptr);

// The readable part of a database refusal (what follows "ORA-20xxx:"), else the whole text.
QString StockTakeServerMessage(const QString &message);

// The small widget helpers the stock-take windows share.
QString StText(int id, const char *text);
QPushButton *StButton(QWidget *parent, const char *name, int id, const char *text);
QLineEdit *StReadOnlyEdit(QWidget *parent, const char *name, bool rightAligned = false);
QString StDateText(const QDateTime &value);
// A handler whose failures go to the error trap of the window.
std::function<void()> StGuarded(QWidget *window, std::function<void()> handler);
// The OK and Cancel row of a dialog: OK runs onOk under the error trap, Cancel rejects.
QHBoxLayout *StOkCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel, std::function<void()> onOk);
// The head line of a stock-take window: its id, opening and closing date, read-only, as
// the first row of a grid layout.
QGridLayout *StHeadGrid(QWidget *window, QLineEdit *&id, QLineEdit *&opened, QLineEdit *&closed);
// A database refusal of a closing or booking: -20900 shows the server's message through
// text 1000996, the listed codes their own texts; false for any other code (the caller
// lets it go to the error trap).
struct TStRefusalText
{
    int code;
    int textId;
    const char *text;
};
bool StShowRefusal(const EZClientDBError &error, std::initializer_list<TStRefusalText> texts);
// A stored procedure on the session's application connection, owned by the window, and
// one of its parameters.
std::unique_ptr<TZRpcClientDBStoredProc> StNewProc(QWidget *owner, const QString &name);
void StPut(TZRpcClientDBStoredProc &proc, const char *name, TFieldType type, const QVariant &value,
           qiro::ParamType kind = qiro::ParamType::Input);
