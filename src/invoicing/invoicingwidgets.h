#pragma once
// Small widget helpers the invoicing windows share: date edits that may stay empty, a
// combo box chosen by its key, and the windows' plain push buttons.

#include "base/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QComboBox;
class QEvent;
class QPlainTextEdit;
class TZCurrencyEdit;
class TZCustomComboEdit;
class QDialog;
class QDateEdit;
class QLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;
class TDataSet;
class QObject;
class TZDBCheckComboBox;
class TZRpcClientDBQuery;
class TDataSource;
class TZcxGridDBTableView;

namespace qiro::invoicing {

// A date edit with a calendar whose lowest date stands for "no date" (shown empty). Its text
// is typed as it stands; a text that names no day (2027.02.30) is kept as typed and refused
// by the field's name when the user leaves the field or presses Enter.
QDateEdit *NewOptionalDateEdit(QWidget *parent, const char *name);
// The field's date, null for none; while a text that names no day is typed, none (told once).
QDate OptionalDate(const QDateEdit *edit);
// A partner's name by its id (empty when there is none).
QString CustomerName(int customerId);
// An exact amount as an edit field holds it: the program's decimal separator, no
// grouping; decimals -1 gives every digit needed. Decimal::FromString reads it back.
QString AmountEditText(const qiro::Decimal &value, int decimals = -1);
void SetOptionalDate(QDateEdit *edit, const QDate &date);
// The period dialog on two optional date edits: true on OK, with the dates written and
// the dialog's preset (-1 for dates typed there) in preset. A range set by hand starts
// the dialog with its dates.
bool ChooseDateRange(QWidget *parent, QDateEdit *from, QDateEdit *to, int &preset, const QString &title);
// The dates of a preset (0..13) written into the two edits; any other index leaves them.
void ApplyDatePreset(QDateEdit *from, QDateEdit *to, int preset);
// A date of a reply (date-time, or a text beginning with yyyy-MM-dd); null when none.
QDate ReplyDate(const QVariant &value);
// Selects the item whose key is the given one (keys compared as integers: they arrive as
// numbers or numeric texts); the first item when none has it. The index chosen.
int SelectByKey(QComboBox *box, const QVariant &key);
// The buyer's pay type on a new voucher (buyer: a row with DEF_PAYTYPE_ID, CUS_DEADLINE and
// DEADLINE_DEFAULT): a receipt is paid in cash at once (the cash pay type marked default
// when defaultCashOnly, else the first cash one; the buyer's own when there is none), any
// other voucher takes the buyer's pay type and payment days.
void SelectBuyerPaytype(QComboBox *paytype, bool receipt, bool defaultCashOnly, const QVariantMap &buyer, int &days,
                        bool &deadlineDefault);
// A partner's payment defaults on a voucher of his: his pay type selected, and the
// deadline days in force (the pay type's own when the partner takes the pay type's
// default, else his). 0 days and nothing selected for no partner.
int ApplyPartnerPaymentDefaults(QComboBox *paytype, int customerId);
// The index of the item with that key, -1 when none.
int IndexOfKey(const QComboBox *box, const QVariant &key);
// Every row of a cached lookup list, by upper-case column name; none without a list.
QList<QVariantMap> LookupRows(TDataSource *source);
// A read-only list of whole rows, one chosen at a time, with the column titles given and
// the last column stretched.
QTableWidget *NewReadOnlyGrid(QWidget *parent, const char *name, const QStringList &titles);
// Whether a focus-out event of a partner field asks for its chooser: the field was left
// within its window with a text but no partner chosen, and not towards `exit`.
bool PartnerFieldLeftUnchosen(const QEvent *event, const TZCustomComboEdit *field, int partnerId, const QWidget *exit);
// On such a focus-out the chooser opens once the event is done, unless by then a partner
// was chosen (the button that took the focus may ask itself) or another window is open.
void ChooseWhenLeftUnchosen(QWidget *window, const QEvent *event, TZCustomComboEdit *field, const int &partnerId,
                            const QWidget *exit);
// The dialog's layout: the form above a row of the OK and Cancel buttons at the right;
// the Cancel button is marked as one.
void LayOutFormAndButtons(QWidget *dialog, QLayout *form, QPushButton *ok, QPushButton *cancel);
// Runs a line editor's write: accepted when it wrote; a server refusal is shown and the
// dialog stays open with the user's input.
void WriteAndAccept(QDialog *dialog, const std::function<bool()> &write);
// The document the server writes a temporary voucher by: its head (pid), the logged-in user
// and the own site; the voucher adds its own entries.
QVariant TempVoucherWriteDoc(int tempHeadId);
// The condition that a prefix row (under the alias) numbers invoices: its group is of the
// invoice document kind, whichever group that is (a prefix may have a group of its own for
// its copy texts and still be an invoice prefix).
QString InvoicePrefixCondition(const QString &alias);
// Fills the combo box with the query's rows: the text column shown, the key column as
// the item's data and the whole row under Qt::UserRole + 1; an empty first item on request.
void FillComboFromQuery(QComboBox *box, const QString &sql, const char *key, const char *text, bool empty);
// The same with rows already read.
void FillComboFromRows(QComboBox *box, const QList<QVariantMap> &rows, const char *key, const char *text, bool empty);
// The currencies by name, and the export types (an empty entry first), as the store
// vouchers offer them.
void FillCurrencyNames(QComboBox *box);
void FillExportTypes(QComboBox *box);
// A line edit and a combo box named for the window's tests and settings.
QLineEdit *NewNamedLineEdit(QWidget *parent, const char *name, bool readOnly);
QComboBox *NewNamedCombo(QWidget *parent, const char *name);
// An own bank account (a combo filled with its "DEVIZA" column) of another currency than the
// document's is asked about (text 1012606): true when the user chooses another account,
// the bank then enabled and focused.
bool ChooseOtherCurrencyBank(QComboBox *bank, int currencyId);
// How the partner of a voucher written from one amount (purchase voucher, opening
// invoice) is chosen: true with the id, the edit and the memo filled. Tests answer here.
using TVoucherPartnerChooser =
    std::function<bool(QWidget *owner, int &customerId, TZCustomComboEdit *edit, QPlainTextEdit *memo)>;
TVoucherPartnerChooser &VoucherPartnerChooser();
// The partner chooser of such a voucher, then the chosen partner's default export type
// selected: true with the chosen id (above 0) in customerId.
bool ChooseVoucherPartner(QWidget *owner, int &customerId, TZCustomComboEdit *edit, QPlainTextEdit *memo,
                          QComboBox *exportType);
// The same from a voucher's partner field, while the field takes input, with the window's
// loading flag set while the chooser is open so that its change handlers stay quiet.
bool ChooseVoucherPartnerQuietly(QWidget *owner, bool &loading, int &customerId, TZCustomComboEdit *edit,
                                 QPlainTextEdit *memo);
// Holds a voucher's OK button while the voucher is written: a second press finds the flag
// set and does nothing; afterwards the flag is cleared and the window sets its buttons again.
class TWritingGuard
{
public:
    TWritingGuard(bool &writing, QAbstractButton *ok, std::function<void()> after);
    ~TWritingGuard();
    TWritingGuard(const TWritingGuard &) = delete;
    TWritingGuard &operator=(const TWritingGuard &) = delete;

private:
    bool &m_writing;
    std::function<void()> m_after;
};
// An amount field with that many decimals (rates take 5), negative amounts allowed.
TZCurrencyEdit *NewAmountEdit(QWidget *parent, const char *name, int decimals);
// A voucher date as the server's procedures take it: the day at midnight; null for none.
QDateTime VoucherDay(const QDate &date);
// A push button with a language text that is not the default button.
QPushButton *NewButton(QWidget *parent, const char *name, int textId, const char *text);
// The intermediary's group ("Kiközvetítő") of an invoice head with its four fields: name,
// licence plate, identity card number, date and time.
QGroupBox *NewIntermediaryGroup(QWidget *parent, QLineEdit *name, QLineEdit *plate, QLineEdit *idNumber,
                                QLineEdit *dateTime);
// The intermediary as the head keeps it: the four fields as four lines, or no text at all
// when none is given (four empty lines would read as one given).
QString IntermediaryText(const QLineEdit *name, const QLineEdit *plate, const QLineEdit *idNumber,
                         const QLineEdit *dateTime);
// The urgency surcharge box clicked: ticked, the server's surcharge percentage is shown in
// the edit (a refusal unticks the box and tells why); unticked, the edit is emptied. True
// when the surcharge stands.
bool ShowRustFee(QAbstractButton *box, QLineEdit *percent);
// Marks an input as a required field (shown as empty while it is, found by the
// required-field check): the control's own marker, or for a plain lookup box a marker
// that follows every change of the choice (or of a plain line edit's text).
void MarkRequired(QWidget *control);

// One link column of every line of a document. The lines' distinct values are read;
// when they hold several, the user is asked whether every line may take the new value
// (false when declined). choose gets the first value (null when none) and sets the new
// one, or answers false to write nothing. Table and column names are the program's own.
bool ChangeItemsLink(const QString &table, const QString &column, const QString &key, int id,
                     const std::function<bool(const QVariant &first, QVariant &chosen)> &choose);
// The project of every line of a document, chosen in the project register's dialog for
// the document of that number; where that area is not there, the call says so and
// nothing is read or written.
bool ChangeItemsProject(QWidget *owner, const QString &table, const QString &key, int id,
                        const QString &documentNumber);

// A column of a search's result grid: a key column is hidden; a summed or amount column
// is right-aligned (amounts as ",##0.00;-,##0.00", sums in the footers); a sort key takes
// the next ascending sort position.
void AddSearchResultColumn(TZcxGridDBTableView *view, const QString &field, const QString &caption, bool hidden,
                           bool summed, bool formatted, bool sortKey, int &sortIndex);
// Focuses the row whose key field holds the key, else the first row.
void FocusSearchResultRow(TZcxGridDBTableView *view, const TDataSet *rows, const QString &keyField,
                          const QVariant &key);
// Focuses the row whose key field holds the key; false (the focus left alone) when none does.
bool FocusRowWithKey(TZcxGridDBTableView *view, const TDataSet *rows, const QString &keyField, const QVariant &key);
// The lists of a search's criteria, read once and kept while the window lives; a list the
// server cannot give stays empty (the criterion offers nothing).
class TSearchLists
{
public:
    explicit TSearchLists(QObject *owner);
    ~TSearchLists();
    TDataSource *Read(const QString &sql);

private:
    QObject *m_owner;
    std::vector<std::unique_ptr<TZRpcClientDBQuery>> m_queries;
    std::vector<std::unique_ptr<TDataSource>> m_sources;
};
// A lookup box over a list's ID and DESCRIPTION rows, an empty row first (key 0).
QComboBox *NewLookupCombo(QWidget *parent, const char *name, TDataSource *source);
// A check list over a list's rows, keyed by the field, showing DESCRIPTION.
TZDBCheckComboBox *NewLookupCheckCombo(QWidget *parent, const char *name, const char *keyField, TDataSource *source);
// The booking codes of the ticked directions (outgoing 2, incoming 1, both 0) read again
// into the query behind the list (its parameter "kind"); the codes still listed stay ticked.
void RefillBookingCodes(TZRpcClientDBQuery *query, TZDBCheckComboBox *list, bool outgoing, bool incoming);
// The name of a project (the code itself when the register does not know it).
QString SearchProjectName(const QString &code);
// The criteria page's common keys: a list dropped down takes the default from Search;
// Delete in one of the lookup boxes empties it (true: the key is used).
bool SearchCriteriaEvent(QObject *watched, QEvent *event, QPushButton *search, const QList<QComboBox *> &lookups);
// The parts area's article picker; the chosen article's id, number and name.
bool PickSearchArticle(QWidget *owner, int &id, QString &number, QString &name);
// A field of the focused row (null without a row or the field).
QVariant FocusedResultValue(const TZcxGridDBTableView *view, const TDataSet *rows, const QString &field);

} // namespace qiro::invoicing
