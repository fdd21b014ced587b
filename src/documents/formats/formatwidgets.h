#pragma once
// What the print-format windows (the register, its dialogs, the picture store, the
// format's files and the copy texts) build alike: the session they talk to, their
// list grids, buttons and OK/Cancel rows, and the check-box cells of their lists.

#include <QString>
#include <QStringList>

class QHBoxLayout;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QWidget;
class TZRpcClientDBSession;

// The session of the logged-in user (null before a log-in).
TZRpcClientDBSession *FormatSession();

// A read-only, single-row-selecting list with these column captions.
QTableWidget *FormatGrid(QWidget *parent, const QStringList &captions);
// A button that is not the default of its window.
QPushButton *FormatButton(QWidget *parent, const char *name, const QString &text);
// The right-aligned OK and Cancel buttons ("b_ok", the default, and "b_cancel").
QHBoxLayout *FormatOkCancelRow(QWidget *parent, QPushButton *&ok, QPushButton *&cancel, const QString &okText);
// A read-only check-box cell.
QTableWidgetItem *FormatCheckItem(bool checked);
