#pragma once
// What every window of the workshop area shares: reads and writes on the application
// session with named parameters, the session's values (language number, site, brand,
// system parameters, rights), messages and questions, and named buttons.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <exception>

class QComboBox;
class QLineEdit;
class QWidget;
class TZButton;
class TZCustomNumEdit;

class QIcon;

namespace qiro::workshop {

using TWsParams = QList<QPair<QString, QVariant>>;

// Rows of a query (column names upper case); values pass as named parameters.
QList<QVariantMap> WsRows(const QString &sql, const TWsParams &params = {});
QVariantMap WsRow(const QString &sql, const TWsParams &params = {});
// A statement with named parameters (db.execute_sql).
void WsExec(const QString &sql, const TWsParams &params = {});
// A stored procedure: the inputs in order, the outputs by name (their values come back).
QVariantMap WsProc(const QString &name, const TWsParams &inputs, const QStringList &outputs = {});
// An interface call of the session.
QVariant WsCall(const QString &method, const QVariantList &params = {});
// An interface call's answer (a named-value document or a map) by lower-case names.
QVariantMap WsAnswerMap(const QVariant &answer);

int WsLangId();  // the active language's number (index + 1)
int WsSiteId();  // the session's site
int WsBrandId(); // the session's brand
QString WsBrandName();
bool WsSystemHasBrands(); // the system's brand list is not empty
int WsHomeDecimals();     // decimals of the home currency
bool WsFlag(const QString &code);
int WsInt(const QString &code);
QString WsStr(const QString &code);
// A right, with its denial message when asked.
bool WsRight(const QString &right, bool showMessage);
// Both rights checked with their messages (the caller had neither).
void WsDenyBoth(const QString &first, const QString &second);

void WsMessage(int textId, const QString &text);
// A refusal -20900 of the server shown with its message (text 1000996); false, showing
// nothing, for any other error, which the caller passes on.
bool WsShowRefusal(const std::exception &error);
bool WsAsk(int textId, const QString &text);
// Shows an error of the server as the program shows every error.
void WsShowError(QObject *sender, const std::exception &e);

TZButton *WsButton(QWidget *parent, const char *name, int textId, const QString &text);
// A number edit without its calculator button, of any sign, with the decimals given.
TZCustomNumEdit *WsNumEdit(QWidget *parent, const char *name, int decimals);
// Shows a field's (or a label's) text red, or in the application's colour again.
void WsSetRed(QWidget *w, bool red);
// A read-only line edit that only shows a value.
QLineEdit *WsShownEdit(QWidget *parent, const char *name);

// A list of rows with ID and NAME (an empty first row when asked), and its row of an id
// (the first row when none has it); neither change reaches the list's handlers.
void WsFillCombo(QComboBox *combo, const QList<QVariantMap> &rows, bool withEmpty = true);
void WsSelect(QComboBox *combo, const QVariant &id);
// The live workers of the session's site as ID and NAME rows, by name.
QList<QVariantMap> WsSiteWorkers();
// The vehicle types of a make (all for 0) as ID and NAME rows.
QList<QVariantMap> WsCarTypes(int brandId);
// The mark of a tree node's origin (manufacturer, own, template ...): its number on a colour of its own.
QIcon WsOriginMark(int origin);
// Whether the main window shows its make selector (the make filters of the workshop's lists follow it).
bool WsMainWindowShowsBrand();

// The session's "Please wait!" window while a slow read runs (nested ones show once).
class TWsWait
{
public:
    explicit TWsWait(const QString &text);
    ~TWsWait();
    TWsWait(const TWsWait &) = delete;
    TWsWait &operator=(const TWsWait &) = delete;

private:
    QWidget *m_window = nullptr;
};

} // namespace qiro::workshop
