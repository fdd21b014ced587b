#pragma once
// The register of a code table: one list window (grid, New, Modify, Delete, List, Log,
// "Deleted too", and Select when it serves as a chooser) and one modal edit dialog
// (new, modify, view), both driven by a description of the table: its list query, its
// columns, the fields of the dialog, its rights, its procedures and its lock and log
// name. What a register does beyond the common behaviour it adds through the hooks of
// its description; the window classes of the registers only name their description.
//
// Every register reads and writes through the application session; the language id
// of its reads and writes is the active language's index plus one.

#include "base/fieldtype.h"
#include "controls/zform.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <array>

class QAbstractButton;
class QEvent;
#include <exception>
#include <functional>
#include <memory>

class QCheckBox;
class QDialog;
class QComboBox;
class QHBoxLayout;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TMasterRegisterForm;
class TMasterEditDialog;

namespace qiro::masterdata {

// The actions a register guards with its edit right.
enum class TRegisterAction
{
    New,
    Modify,
    Delete
};

struct TRegisterColumn
{
    QString field;
    int textId = 0;
    QString caption;
    bool sorted = false;      // the sorted (and searched) column
    bool deletedOnly = false; // shown only while "Deleted too" is checked
    bool visible = true;
    int width = 0; // 0: the grid's default
    bool grouped = false;
    QString displayFormat;
    bool checkBox = false; // "Y" checked, "N" not
};

enum class TFieldKind
{
    Edit,
    Memo,
    Integer, // a spin box from minimum to maximum
    Float,   // a number with `decimals` decimals from minimum to maximum
    Date,
    Check,  // "y" when checked, null otherwise
    Lookup, // a list of (id, text) rows read by lookupSql
    Time,   // a time of day, kept as the fraction of a day (midnight: null with emptyAsNull)
};

// One field of the edit dialog.
struct TRegisterField
{
    QString name;      // the control's name ("e_code")
    QString listField; // the list query's column that fills it ("ISO_CODE"); empty: none
    QString param;     // the procedure's parameter ("pISO_CODE"); empty: not written
    int labelId = 0;
    QString label;
    TFieldKind kind = TFieldKind::Edit;
    int maxLength = 0;
    bool upperCase = false;
    // A required field's message when it is empty (trimmed); 0 and empty: not required.
    int requiredTextId = 0;
    QString requiredText;
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    // Float: how the number is shown when not every decimal place is wanted
    // ("0.0#########": at least one decimal, up to ten); empty: all decimal places.
    QString numberFormat;
    // Lookup: "select id, text from ..." with the parameter langid where it uses it;
    // the first column is the value, the second the text shown.
    QString lookupSql;
    bool firstFocus = false;
    // An empty text or an empty lookup is written as null.
    bool emptyAsNull = true;
};

// The hooks through which a register adds its own rules to the common behaviour.
struct TRegisterHooks
{
    // Once, before the window is first shown: its own buttons and controls.
    std::function<void(TMasterRegisterForm &)> setupWindow;
    // Before the list query opens: parameters beyond langid, filter lines of its own.
    std::function<void(TMasterRegisterForm &, TZRpcClientDBQuery &)> beforeOpen;
    // Fills the list instead of opening its query (rows of a server interface call).
    std::function<void(TMasterRegisterForm &, TZRpcClientDBQuery &)> loadList;
    // After the panel update (extra buttons' enabled state).
    std::function<void(TMasterRegisterForm &)> panelUpdated;
    // Runs before the edit right is checked; false stops the action.
    std::function<bool(TMasterRegisterForm &, TRegisterAction)> guardBeforeRight;
    // Runs after the edit right was granted; false stops the action.
    std::function<bool(TMasterRegisterForm &, TRegisterAction)> guardAfterRight;
    // Runs after the user confirmed a delete (not a restore), before the lock; false stops it.
    std::function<bool(TMasterRegisterForm &)> confirmDelete;
    // A register whose rows are really deleted (no deleted mark): after the edit right,
    // its own question and statement instead of marking the row; true when it deleted.
    std::function<bool(TMasterRegisterForm &)> deleteRow;
    // The dialog's values for New (besides empty fields).
    std::function<void(TMasterRegisterForm &, QVariantMap &)> newValues;
    // What the register tells its dialog in New and Modify alike (after newValues in New,
    // over the current row in Modify): how the register was opened.
    std::function<void(TMasterRegisterForm &, QVariantMap &)> dialogValues;
    // After the dialog is filled, before it is shown (enabled states, visibility).
    std::function<void(TMasterEditDialog &)> setupDialog;
    // When OK is pressed in new or modify mode, before anything is checked (a
    // register's own dialog of related values).
    std::function<void(TMasterEditDialog &)> beforeSave;
    // The register's own checks after the required fields and before the duplicate
    // check; false keeps the dialog open (the hook shows the message and sets focus).
    std::function<bool(TMasterEditDialog &)> validate;
    // The register's own checks after the duplicate check, just before writing.
    std::function<bool(TMasterEditDialog &)> validateLast;
    // Parameters beyond the fields' (set on the procedure before it runs).
    std::function<void(TMasterEditDialog &, QList<QPair<QString, QVariant>> &)> extraParams;
    // Writes the record instead of the stored procedure (a register kept through an
    // interface call), with the fields' parameters; sets recordId after an insert and
    // throws what the server refused.
    std::function<void(TMasterEditDialog &, const QList<QPair<QString, QVariant>> &params)> write;
    // After a successful write (further writes of the register).
    std::function<void(TMasterEditDialog &)> afterWrite;
    // When the window closes; `changed`: something was saved or deleted.
    std::function<void(TMasterRegisterForm &, bool changed)> closed;
    // A key in the grid before the common keys; true when the register used it.
    std::function<bool(TMasterRegisterForm &, int key, Qt::KeyboardModifiers modifiers)> keyDown;
    // A double click (or Enter) outside choose mode; true when the register handled it.
    std::function<bool(TMasterRegisterForm &)> doubleClick;
    // "Napló" of a register that keeps its own history (empty hook: the change log).
    std::function<void(TMasterRegisterForm &)> showLog;
    // The lock information of the current record (empty hook: caption - description).
    std::function<QString(TMasterRegisterForm &)> lockInfo;
    // Opens the edit dialog for new (0), modify (1) or view (2) with the row's values in
    // place of the common opening; true when it saved, with the saved id (empty hook:
    // the common dialog).
    std::function<bool(TMasterRegisterForm &, int mode, int id, int langId, const QVariantMap &values,
                       int &savedId)>
        editRecord;
};

struct TRegisterDef
{
    QString objectName; // "country_code_frm"
    int captionId = 0;
    QString caption;
    QString helpTopic;
    QString lockTable; // lock and change-log name ("COUNTRY_CODE")
    // The refusal when another user holds the record.
    int lockRefusedTextId = 1011093;
    QString lockRefusedText = QStringLiteral("The record is locked by another user!");
    QString logTable;  // the change-log name of a register without locks (empty: lockTable)
    QString table;     // the table the delete statement changes ("country_code")
    QString keyColumn; // its key column ("country_code_id")
    QString idField;   // the key in the list query ("COUNTRY_CODE_ID")
    QString descriptionField = QStringLiteral("DESCRIPTION");
    QString codeField;
    QString deletedField = QStringLiteral("DELETED");
    // The rows are keyed by the text in codeField (no integer id): locks by that key,
    // the delete statement's :pid is the text, and after a save the list goes back to
    // the row whose code the dialog saved (SetSavedCode).
    bool textKey = false;

    // The list query; the line at filterLine holds liveFilter unless "Deleted too" is on.
    QStringList listSql;
    int filterLine = -1;
    QString liveFilter = QStringLiteral("and deleted is null");
    QList<TRegisterColumn> columns;
    bool groupByBox = false;

    QString viewRight; // empty: none
    QString editRight; // empty: none needed
    // The list's print is offered only for a list with rows, its log only for a current row.
    bool listAndLogFollowRows = false;
    // Whether the chooser asks for the view or edit right.
    bool chooserChecksRights = true;
    // The lookups cached in the session that a change makes stale.
    QStringList invalidatedLookups;

    // Edit dialog.
    QString dialogObjectName;
    int dialogCaptionIds[3] = {0, 0, 0}; // new, modify, view
    QString dialogCaptions[3];
    QString dialogHelpTopic;
    // Makes the register's dialog class (empty: the common dialog).
    std::function<TMasterEditDialog *(QWidget *owner)> dialogFactory;
    QList<TRegisterField> fields;
    QString insertProc;
    QString updateProc;
    QString idParam = QStringLiteral("pid"); // input of the update, output of the insert
    // Further outputs of the insert and update, kept in the dialog's extra by name.
    QStringList outputParams;
    QString langParam = QStringLiteral("plang"); // empty: not sent
    bool commitParam = true;                     // pcommit = "y"

    // Duplicate check: a query of one id column with the named parameter pcode set
    // from the field duplicateField (upper-cased by the SQL); a found id above 0 that
    // is not the dialog's own is refused with the text.
    QString duplicateSql;
    QString duplicateField;
    int duplicateTextId = 0;
    QString duplicateText;
    // A wait window of this text while the dialog writes the row (none for 0).
    int saveWaitTextId = 0;
    QString saveWaitText;

    // The subtitle of the printed list (empty: none).
    std::function<QString(TMasterRegisterForm &)> listSubtitle;
    // The title of the change log (empty: the row's description).
    std::function<QString(TMasterRegisterForm &)> logTitle;

    // Texts that differ between registers.
    int newTextId = 1000045;
    int modifyTextId = 1000046;
    int deleteTextId = 1000047;
    int logTextId = 1000352;
    int selectTextId = 1000519;
    QString selectText = QStringLiteral("&Kiválaszt");
    // Delete and restore through a procedure (the id and "y" or empty) instead of the
    // statement on the table.
    QString deleteProc;
    QString deleteIdParam = QStringLiteral("pID");
    QString deletedParam = QStringLiteral("pDELETED");
    // After a delete: keep the grid's row position (else relocate by the id only).
    bool deleteKeepsPosition = true;
    // Without an id the list opens on the row whose description equals the text given
    // (else on the first row whose description begins with it); the text serves once.
    bool relocateByExactText = false;
    // Whether a refresh that does not find the current id looks for the description at all.
    bool relocateByDescription = true;
    // A refresh puts the focus back on the row position it had (the last row when the list
    // became shorter) before it looks for the current id: a row that left the list is
    // replaced by the one that took its place.
    bool refreshKeepsPosition = false;
    // A delete or restore the server refuses as a unique-key violation (error code 1)
    // shows these instead of the server's text (id 0: the server's text as it comes).
    int restoreRefusedTextId = 0;
    QString restoreRefusedText;
    int deleteRefusedTextId = 0;
    QString deleteRefusedText;

    // Refusals of the write that the dialog shows with its own text, focusing a field
    // and staying open (code: the server's error number, -20053).
    struct TWriteRefusal
    {
        int errorCode = 0;
        int textId = 0;
        QString text;
        QString focusField;
        int secondTextId = 0; // a second line of the message (0: none)
        QString secondText;
    };
    QList<TWriteRefusal> writeRefusals;
    // Whether any other refusal of the database keeps the dialog open without a message
    // (else it is shown).
    bool quietWriteRefusals = false;

    TRegisterHooks hooks;

    // The parts of a description every register names, in one call each.
    // The list window: its name, caption and help topic.
    void SetWindow(const QString &name, int textId, const QString &text, const QString &topic);
    // The table: lock and log name, the table the delete changes, its key column and
    // the key in the list query.
    void SetTable(const QString &lockName, const QString &tableName, const QString &key,
                  const QString &listKey);
    // The edit dialog: its name, its captions for new, modify and view, its help topic.
    void SetDialog(const QString &name, const std::array<int, 3> &textIds,
                   const std::array<QString, 3> &texts, const QString &topic);
};

// The factory of a register's own dialog class (TRegisterDef::dialogFactory).
template <class TDialog> TMasterEditDialog *MakeRegisterDialog(QWidget *owner)
{
    return new TDialog(owner);
}

// The language id of reads and writes: the active language's index plus one.
int RegisterLanguageId();
// The session registers read and write through (the application session).
TZRpcClientDBSession *RegisterSession();
// A query on that session and a data source over it, for a window's grid.
void CreateRegisterQuery(std::unique_ptr<TZRpcClientDBQuery> &query, std::unique_ptr<TDataSource> &source);
// An interface call through that session; std::runtime_error without a session.
QVariant RegisterCall(const QString &method, const QVariantList &args);
// Sets a named parameter of a query, typed by its value (a date becomes a date-time, an
// invalid date or date-time null).
void SetRegisterParam(TZRpcClientDBQuery &query, const QString &name, const QVariant &value);
// F2 in the control runs the action (a lookup's register opened as its chooser); the key
// goes no further.
void RunOnF2(QWidget *control, std::function<void()> action);
// The same for another key pressed without modifiers.
void RunOnKey(QWidget *control, int key, std::function<void()> action);
// Shows an error of the server or the program as the application shows every error.
void ShowRegisterError(QObject *sender, const std::exception &e);
// A refusal of the server (an error of its rule numbers, ORA-20000 to -20999) as a warning in
// its own words; anything else as above.
void ShowRefusalOrError(QObject *sender, const std::exception &e);
// Opens the query; a failure is shown as above and answers false.
bool OpenRegisterQuery(QObject *sender, TZRpcClientDBQuery &query);
// Keeps a memo's text within the length of its column: a longer text (typed or
// pasted) is cut to it.
void LimitMemoLength(QPlainTextEdit *memo, int maxLength);
// The keys of a frame's list: Enter details, Ctrl+Enter modify, Insert new, Delete
// delete, each clicking its button when that is enabled; true when the key was one of
// them (it is then taken whether or not the button was enabled).
bool RouteListKeyToButton(const QEvent *event, QAbstractButton *details, QAbstractButton *modify,
                          QAbstractButton *insert, QAbstractButton *remove);
// A click on one of the list's column headers makes that column its search column.
void SearchByClickedColumn(TZcxGridDBTableView *view);
// The rows of a query on that session, or on the session given (column names in
// upper case).
QList<QVariantMap> RegisterQueryRows(const QString &sql, const QList<QPair<QString, QVariant>> &params = {},
                                     TZRpcClientDBSession *session = nullptr);
// Lays out an edit dialog: the panel above a row of "&Rendben" (the default button) and
// "&Mégsem" (rejects the dialog) at the right; ok and cancel receive the buttons.
void LayOutEditDialog(QDialog *dialog, QWidget *panel, TZButton *&ok, TZButton *&cancel);
// Runs a stored procedure on the registers' session with the named inputs (typed by
// their values, a date as a date-time); gives back the outputs asked for by name.
QVariantMap RunRegisterProc(const QString &procedure, const QList<QPair<QString, QVariant>> &params,
                            const QStringList &outputs = {});
// A register's grid view: the columns with their captions, formats, sort and group,
// over the data source.
TZcxGridDBTableView *CreateRegisterView(TZcxGrid *grid, const QList<TRegisterColumn> &columns,
                                        TDataSource *source);
// Runs a statement (or a block that commits) on that session with named parameters,
// typed by their values.
void RegisterExec(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});
// The first row of a query on that session (column names in upper case; empty when
// there is none); parameters are typed by their values.
QVariantMap RegisterQueryRow(const QString &sql, const QList<QPair<QString, QVariant>> &params = {});

} // namespace qiro::masterdata

// The list window of a register.
class TMasterRegisterForm : public TZForm
{
    Q_OBJECT
public:
    using TRegisterDef = qiro::masterdata::TRegisterDef;
    TMasterRegisterForm(const TRegisterDef &def, QWidget *owner);
    ~TMasterRegisterForm() override;

    const TRegisterDef &Def() const { return m_def; }

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_new_rec = nullptr;
    TZButton *b_mod_rec = nullptr;
    TZButton *b_del_rec = nullptr;
    TZButton *b_list = nullptr;
    TZButton *b_log = nullptr;
    TZButton *b_exit = nullptr;
    TZButton *b_ok = nullptr;
    QCheckBox *cbx_deleted_too = nullptr;
    // The row of buttons; registers add theirs before the stretch.
    QHBoxLayout *buttonRow = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_list;
    std::unique_ptr<TZRpcClientDBQuery> qry;
    std::unique_ptr<TDataSource> ds;

    // The state of the window.
    int currentId = 0;
    QString currentDescription;
    QString currentCode;
    int cachedLangId = -1;
    bool allowNew = true;
    bool allowModify = true;
    bool inserting = false;
    bool modifying = false;
    bool loading = false;
    bool changed = false;
    bool chooseMode = false;
    // Free values registers keep on the window (a category filter ...).
    QVariantMap extra;
    // The row current when the window closed with OK (the list is closed by then).
    QVariantMap chosenRow;
    QList<QVariantMap> chosenRows; // the selected rows, with several selected
    bool hasChosen = false;

    // Adds the register's own controls (the setupWindow hook); runs once, at the
    // latest when the window is first shown.
    void EnsureSetup();
    // Shows Select and makes Enter and a double click choose.
    void SetChooseMode(bool value);
    // A register's own button in the row of buttons: before "Deleted too", or before
    // Select when `right`.
    TZButton *AddButton(const char *name, int textId, const QString &text,
                        const std::function<void()> &onClick, bool right = false);
    // A labelled list above the grid (the register's category or kind).
    QComboBox *AddFilterCombo(const char *name, int textId, const QString &text);

    // The value of a list field in the current row (null when no row is current).
    QVariant CurrentValue(const QString &field) const;
    // The current row's fields (empty when none).
    QVariantMap CurrentRow() const;
    bool HasCurrentRow() const;
    bool CurrentRowDeleted() const;
    // Opens the edit dialog for the current row in mode 2.
    void Show_data_Click();

    void ZFormShow();
    void ZFormClose();
    void RefreshList();
    void Data_to_panel();
    void dsDataChange();
    void qryAfterScroll();
    bool Lock_rec();
    void Unlock_rec();
    void b_new_recClick(QObject *sender);
    void b_del_recClick();
    void b_listClick();
    void b_logClick();
    void b_exitClick();
    void cbx_deleted_tooClick();
    void tvDblClick();
    // True when the key was used.
    bool tvKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // The edit right (quietly with showMessage false); true when the register needs none.
    bool CheckEditRight(bool showMessage = true) const;
    // Runs a statement on the work query with named parameters.
    void ExecWork(const QString &sql, const QList<QPair<QString, QVariant>> &params);
    // Makes the row whose list field holds value current; false when none does.
    bool LocateBy(const QString &field, const QVariant &value, bool partialText = false);

protected:
    void showEvent(QShowEvent *e) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyColumnVisibility();
    // Runs an action, showing the error it raises.
    void guarded(const std::function<void()> &action);
    bool openDialog(int mode, const QVariantMap &values, int &savedId, QString *savedCode = nullptr);

    TRegisterDef m_def;
    bool m_closed = false;
    bool m_setUp = false;
};

// The edit dialog of a register (new 0, modify 1, view 2).
class TMasterEditDialog : public TZForm
{
    Q_OBJECT
public:
    using TRegisterDef = qiro::masterdata::TRegisterDef;
    TMasterEditDialog(const TRegisterDef &def, QWidget *owner);
    ~TMasterEditDialog() override;

    const TRegisterDef &Def() const { return m_def; }

    QWidget *pnl_edit = nullptr;
    QGridLayout *editLayout = nullptr;
    TZButton *btn_Ok = nullptr;
    TZButton *btn_Cancel = nullptr;

    int recordId = 0;
    int langId = 1;
    int mode = 0;
    bool saved = false;
    // Free values the register's hooks keep (a category letter ...).
    QVariantMap extra;

    // Sets the mode, id, language and fills the fields from values keyed by list field.
    void Setup(int aMode, int aRecordId, int aLangId, const QVariantMap &values);
    // A field's control and its label.
    QWidget *Field(const QString &name) const { return m_fields.value(name); }
    QLabel *FieldLabel(const QString &name) const { return m_labels.value(name); }
    // A field's value as written (trimmed text, number, date, lookup id, "y"/null).
    QVariant Value(const QString &name) const;
    // The key of the row saved in a register keyed by text: the list goes back to it.
    void SetSavedCode(const QString &code) { savedCode = code; }
    QString savedCode;
    void SetValue(const QString &name, const QVariant &value);
    QString Text(const QString &name) const { return Value(name).toString(); }
    // Shows the text, focuses the field and keeps the dialog open; returns false.
    bool Refuse(int textId, const QString &text, const QString &focusField);
    // Shows a field and its label, or hides them.
    void SetFieldVisible(const QString &name, bool visible);
    // Reloads a lookup field's rows (with the parameters given, besides langid).
    void ReloadLookup(const QString &name, const QList<QPair<QString, QVariant>> &params = {});
    // F2 in a field (or a child of it) opens a chooser on the field's value; another choice
    // becomes its value, after the lookups named are read again (the chooser may have added
    // or renamed rows).
    void AddChooserKey(const QString &name, std::function<int(int current)> choose,
                       const QStringList &reloaded = {});

    void ZFormShowModal();
    void btn_OkClick();
    bool write_data(const QString &procedure);

private:
    QWidget *createField(const qiro::masterdata::TRegisterField &field);

    TRegisterDef m_def;
    QHash<QString, QWidget *> m_fields;
    QHash<QString, QLabel *> m_labels;
};

namespace qiro::masterdata {

// Opens the edit dialog of a register modally; on OK gives back its saved flag and
// its id (the new id after an insert); false after Cancel.
// savedCode: the key the dialog saved in a register keyed by text (SetSavedCode).
// The keys some registers give their list besides Insert and Delete: minus starts a new
// record, full stop deletes (or restores) the current one, each as its button allows
// (a keyDown hook).
bool RegisterMinusAndFullStopKeys(TMasterRegisterForm &form, int key, Qt::KeyboardModifiers modifiers);
bool EditRegisterRecord(const TRegisterDef &def, int id, int langId, int mode, const QVariantMap &values,
                        int &newId, const std::function<TMasterEditDialog *(QWidget *)> &create = {},
                        QString *savedCode = nullptr);

// Whether the user holds the register's view or edit right (quietly); without either
// both are reported and the answer is false.
bool CheckRegisterViewRight(const TRegisterDef &def);

// What a chooser gives back and takes.
struct TChooseResult
{
    int id = 0;
    QString description;
    QString code;
    QVariantMap row;         // the chosen row's fields
    QList<QVariantMap> rows; // the selected rows of a grid that selects several
};

// Choose mode of a register: with the view or edit right (checked quietly; without
// either both are reported and the given id comes back), the window opens on the given
// id, else on the first row whose description starts with the given text. OK gives
// the current row; Cancel the given id with the arguments unchanged.
// `create` makes the register's window; `prepare` runs on it before it is shown.
int ChooseFromRegister(const std::function<TMasterRegisterForm *(QWidget *owner)> &create, int id,
                       QString &description, bool allowNew, bool allowModify, QString *code = nullptr,
                       const std::function<void(TMasterRegisterForm &)> &prepare = {},
                       TChooseResult *result = nullptr);

// The prepare of a chooser that may open browse only: without Select, Enter and a double
// click then view the row.
std::function<void(TMasterRegisterForm &)> RegisterBrowseOnly(bool browseOnly);

// The usual menu opening: the window modally over the active window.
void OpenRegister(const std::function<TMasterRegisterForm *(QWidget *owner)> &create);

} // namespace qiro::masterdata
