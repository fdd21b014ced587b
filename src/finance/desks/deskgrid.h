#pragma once
// The columns of the desk windows' grids, each with its field, text id and Hungarian
// caption.

#include <QApplication>
#include <QDate>
#include <QStringList>

#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>

class QComboBox;
class QEvent;
class QKeyEvent;
class QLineEdit;
class TZDBCheckComboBox;
class QLabel;
class QString;

class QPushButton;
class QWidget;
class TZDateEdit;
class TDataSet;
class TZcxGridDBTableView;
class TDataSource;
class TZRpcClientDBQuery;
class QObject;

struct TDeskColumn
{
    const char *field;
    int textId;
    const char *caption;
};

void AddDeskColumns(TZcxGridDBTableView *view, std::initializer_list<TDeskColumn> columns);

// Sends the documents of the chosen head rows (the focused one when none is chosen) to the
// server's synchronisation by the procedure (pguID, pCOMMIT "y", pOVERWRITE 1), then says
// "Elküldve". Only a user with the first-level support role may.
void ResendChosenDocuments(QWidget *owner, TZcxGridDBTableView *view, const TDataSet *rows,
                           const QString &procedure);
// The same with the procedure chosen by each row (its record position in the rows).
void ResendChosenDocuments(QWidget *owner, TZcxGridDBTableView *view, const TDataSet *rows,
                           const std::function<QString(int position)> &procedureOf);

// The caption of a field, its "&" the field's shortcut (never shown as it is).
QLabel *DeskLabel(const QString &caption, QWidget *field);

// The own bank accounts as a choice (name and account number; the first entry, 0, none).
void FillBankAccountChoice(QComboBox *box);

// The items of a choice kept as one text, one item a line; the default items when the
// text holds another number of them.
QStringList DeskItems(int textId, const QStringList &defaults);

// Whether the user holds the right (the refusal shown when not).
bool DeskRightGranted(const QString &right);

// A criteria window of the desks, modally over the owner (else the active window), when the
// user holds its right.
template <class TWindow> void ShowDeskWindow(QWidget *owner, const QString &right)
{
    if (!DeskRightGranted(right))
        return;
    TWindow w(owner ? owner : QApplication::activeWindow());
    w.exec();
}

// A column of the booking title of that id in a title list; empty when the list does not
// hold it (or the id is 0).
QString BookingTitleField(const TDataSet *titles, int bookId, const char *field);

// The day a date edit shows; an invalid date while it shows none.
QDate DeskDay(TZDateEdit *edit);

// Whether the key is an Enter that steps the window's focus to the next field (Shift+Enter
// to the one before): not on a button, nor on the grid named.
bool DeskEnterStepsFocus(const QWidget *window, const QKeyEvent *event, const QWidget *except);
// A partner name typed and not chosen is looked up on leaving the field, unless the user
// leaves for the window's exit button or the window itself; `choose` runs once the focus
// has moved on.
void DeskChooseOnLeave(QWidget *window, const QEvent *event, QLineEdit *field, bool chosen,
                       const QWidget *exitButton, const std::function<void()> &choose);

// A check combo of several choices over a list's key and shown field, and the small "..."
// button of a chooser, both named.
TZDBCheckComboBox *NewDeskCheckCombo(QWidget *owner, const char *name, const char *keyField, const char *listField);
QPushButton *NewDeskChooserButton(QWidget *owner, const char *name);

// The booking codes of the kind (1 receipt, 2 payment, 0 both) and book type in the check
// combo's list, when the combo is shown; an error of the list is shown over the owner.
void LoadDeskBookingCodes(QWidget *owner, TZDBCheckComboBox *combo, int kind, int bookType);
// The partner chooser on the field's text; true when another partner was chosen (the id
// and the field then hold it).
bool ChooseDeskPartner(QWidget *owner, QLineEdit *field, int &customerId);

// The project chooser for a search; true when a project was chosen (its code kept, its
// name, else its code, shown in the field).
bool ChooseDeskProject(QWidget *owner, QLineEdit *field, QString &projectCode);

// The window's saved size and place for this user: restored (on its first show) and kept
// (on closing).
void RestoreDeskPlace(QWidget *window);
void KeepDeskPlace(QWidget *window);

// "&---": the date-interval dialog over the two date edits, titled, starting from the
// preset (-1: the dates as they are); `chosen` runs after the dialog wrote new dates.
QPushButton *DeskDateIntervalButton(QWidget *owner, TZDateEdit *from, TZDateEdit *to, int preset,
                                    const QString &title, const std::function<void()> &chosen = {});
// "&---" that starts the dialog from the preset last chosen in it (first from `preset`).
QPushButton *DeskRememberingIntervalButton(QWidget *owner, TZDateEdit *from, TZDateEdit *to, int preset,
                                           const QString &title);

// A query of the application session owned by the window, with its data source.
std::unique_ptr<TZRpcClientDBQuery> NewDeskQuery(QObject *owner, std::unique_ptr<TDataSource> &source);
// Closes the query and opens it again on the SQL with the named parameters.
void ReopenDeskQuery(TZRpcClientDBQuery *query, const QString &sql,
                     const QList<QPair<QString, QVariant>> &params = {});

// A push button of the desk windows: its text by id (0: the text as it stands), never the
// dialog's default button by focus alone.
QPushButton *DeskButton(QWidget *owner, const char *name, int textId, const char *text);
