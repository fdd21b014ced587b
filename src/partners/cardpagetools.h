#pragma once
// The small building blocks the partner card's pages share: their lists, buttons and
// keys, and running a page's statements with the server's errors shown.

#include <QList>
#include <QPair>
#include <QVariant>

#include <initializer_list>
#include <tuple>

class QEvent;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class TDataSource;
class TZButton;
class TZCheckBox;
class TZDateEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

namespace qiro::partners {

TZCheckBox *cpCheck(QWidget *parent, const char *name, int textId, const char *caption);
// A label for the control, named after it with "l_" in front.
QLabel *cpCaption(QWidget *parent, QWidget *control, int textId, const char *text);
TZDateEdit *cpDate(QWidget *parent, const char *name);
// A read-only list of the page's query with the given columns (field, text id, caption).
TZcxGridDBTableView *cpGrid(QWidget *parent, const char *name, TDataSource *source,
                            std::initializer_list<std::tuple<const char *, int, const char *>> columns);
// The focused row's value of the query shown in the grid (null without a row).
QVariant cpRowValue(TZRpcClientDBQuery *query, TZcxGridDBTableView *tv, const char *field);
bool cpIsSet(const QVariant &v);
// Focuses the row whose field holds id, else the first row.
void cpSelect(TZRpcClientDBQuery *query, TZcxGridDBTableView *tv, const char *field, int id);
// Opens the query; false after the server's error was shown.
bool cpOpen(QWidget *owner, TZRpcClientDBQuery *query);
// Runs a write statement of a page; false after the server's error was shown.
bool cpExec(QWidget *owner, const QString &sql, const QList<QPair<const char *, QVariant>> &params);

// The Ctrl+Enter, Enter, Insert and Delete keys of a page's list.
enum class TListKey
{
    None,
    Enter,
    CtrlEnter,
    Insert,
    Delete
};
TListKey cpListKey(QEvent *event);
// Runs the button's action when the button is enabled; true when the key was one of ours.
bool cpPress(TZButton *button);
QHBoxLayout *cpRow(std::initializer_list<QWidget *> widgets);
QVBoxLayout *cpButtons(std::initializer_list<TZButton *> buttons);

} // namespace qiro::partners
