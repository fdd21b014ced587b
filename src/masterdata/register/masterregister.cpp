/*
 * Maintains master-data registers described by a TRegisterDef: a list window shows the rows of the
 * definition's statement, and an edit dialog builds its controls from the definition's fields and
 * writes them back. Showing the list opens its query; New and Modify pass the guards, right check
 * and, for Modify, a record lock before EditRegisterRecord runs the dialog, and RefreshList then
 * reloads and finds the record again. The list steers locking, saving and relocating through
 * currentId, currentCode and currentDescription, so the moment at which these change matters.
 * Hooks in the definition can extend or replace many of the steps. The free routines give other
 * windows the same session, query, parameter and chooser handling.
 */
#include "masterdata/register/masterregister.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/languagesource.h"
#include "base/rpcmessage.h"
#include "base/serverrefusal.h"
#include "controls/requiredfield.h"
#include "controls/zcaptionctrls.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "masterdata/register/registerservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

using namespace qiro::masterdata;

namespace qiro::masterdata {

// Adds one to the language source's value, so an active language of 0 gives 1 and 2 gives 3;
// without a language source the result is 1 as well.
int RegisterLanguageId()
{
    TZLanguageSource *source = GetLanguageSource();
    return source ? source->ActiveLanguage() + 1 : 1;
}

void TRegisterDef::SetWindow(const QString &name, int textId, const QString &text, const QString &topic)
{
    objectName = name;
    captionId = textId;
    caption = text;
    helpTopic = topic;
}

// The two keys serve different sides: key is the table column that the UPDATE in b_del_recClick
// compares, listKey is the column of the list's result from which currentId is read. They may
// differ when the list's statement renames the column.
void TRegisterDef::SetTable(const QString &lockName, const QString &tableName, const QString &key,
                            const QString &listKey)
{
    lockTable = lockName;
    table = tableName;
    keyColumn = key;
    idField = listKey;
}

// The array index is the dialog mode: 0 for a new record, 1 for modifying, 2 for showing.
// ZFormShowModal picks the caption by that number, so the order of the texts must follow it.
void TRegisterDef::SetDialog(const QString &name, const std::array<int, 3> &textIds,
                             const std::array<QString, 3> &texts, const QString &topic)
{
    dialogObjectName = name;
    for (int i = 0; i < 3; ++i) {
        dialogCaptionIds[i] = textIds[size_t(i)];
        dialogCaptions[i] = texts[size_t(i)];
    }
    dialogHelpTopic = topic;
}

// Null when there is no data module. Callers react in their own way: RegisterCall throws, while
// ReloadLookup leaves its combo box as it is.
TZRpcClientDBSession *RegisterSession()
{
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->GetAppSession() : nullptr;
}

// The caller owns both objects. The source is handed the query's raw pointer, so the query has to
// live for as long as the source uses it. The query is not opened here and has no statement yet.
void CreateRegisterQuery(std::unique_ptr<TZRpcClientDBQuery> &query, std::unique_ptr<TDataSource> &source)
{
    query = std::make_unique<TZRpcClientDBQuery>();
    query->SetSession(RegisterSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(query.get());
}

// A missing session is raised as an exception, so the caller cannot mistake it for an empty answer
// of the server.
QVariant RegisterCall(const QString &method, const QVariantList &args)
{
    TZRpcClientDBSession *session = RegisterSession();
    if (!session)
        throw std::runtime_error("no session");
    return session->Call(method, args);
}

// Builds the view's columns in the order of the definitions and attaches the data source once they
// exist. Column names are the field name with "tv" in front.
TZcxGridDBTableView *CreateRegisterView(TZcxGrid *grid, const QList<TRegisterColumn> &columns,
                                        TDataSource *source)
{
    TZcxGridDBTableView *view = grid->CreateView();
    view->setObjectName(QStringLiteral("tv"));
    view->OptionsCustomize.ColumnFiltering = false;
    view->OptionsView.ColumnAutoWidth = true;
    // Sort priority follows the order of the columns: with the first and third column marked as
    // sorted, they get sort index 0 and 1, and the column between them gets none.
    int sortIndex = 0;
    for (const TRegisterColumn &c : columns) {
        TZcxGridDBColumn *column = view->CreateColumn();
        column->setObjectName(QStringLiteral("tv") + c.field);
        column->SetFieldName(c.field);
        column->SetCaption(GetLangText(c.textId, c.caption));
        // A width of zero or less means that none was given, and the grid's own width stays.
        if (c.width > 0)
            column->SetWidth(c.width);
        column->DisplayFormat = c.displayFormat;
        if (c.checkBox) {
            column->SetPropertiesClassName(QStringLiteral("TcxCheckBoxProperties"));
            column->CheckedValue = QStringLiteral("Y");
            column->UncheckedValue = QStringLiteral("N");
        }
        if (c.sorted) {
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
            column->SetSortIndex(sortIndex++);
        }
        if (c.grouped)
            column->SetGroupIndex(0);
        // A hidden column (a key the window reads) is kept out of sight.
        if (!c.visible)
            column->SetVisible(false);
    }
    view->SetDataSource(source);
    return view;
}

// A parameter the statement does not have is skipped without an error. A date is sent as a date
// and time at midnight, so the day 5 March goes out as 5 March 00:00, and an invalid date goes out
// as null.
void SetRegisterParam(TZRpcClientDBQuery &query, const QString &name, const QVariant &value)
{
    if (qiro::Param *p = query.ParamByName(name)) {
        // The type is taken from the value as it was passed, before an invalid date is replaced by
        // null, so the parameter still carries the type of the original value.
        p->dataType = qiro::ParamDataTypeOf(value);
        p->paramType = qiro::ParamType::Input;
        // An empty date (a cleared date edit) is no date: null, never an empty text.
        const bool noDay = (value.typeId() == QMetaType::QDate && !value.toDate().isValid()) ||
                           (value.typeId() == QMetaType::QDateTime && !value.toDateTime().isValid());
        if (noDay)
            p->value = QVariant();
        else
            p->value = value.typeId() == QMetaType::QDate ? QVariant(QDateTime(value.toDate(), QTime(0, 0))) : value;
    }
}

// Lets a list answer Enter, Ctrl+Enter, Insert and Delete by clicking its buttons. Passing null
// for a button leaves its key unhandled, because a missing target returns false and the event goes
// on to the list.
bool RouteListKeyToButton(const QEvent *event, QAbstractButton *details, QAbstractButton *modify,
                          QAbstractButton *insert, QAbstractButton *remove)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    QAbstractButton *target = nullptr;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        target = (key->modifiers() & Qt::ControlModifier) ? modify : details;
    else if (key->key() == Qt::Key_Insert)
        target = insert;
    else if (key->key() == Qt::Key_Delete)
        target = remove;
    if (!target)
        return false;
    // A disabled button is not clicked, yet the key still counts as handled; otherwise the list
    // would go on to use a key that has no action at this moment.
    if (target->isEnabled())
        target->click();
    return true;
}

// Makes the clicked column the one the incremental search works on. The view is also the context
// of the connection, so the connection ends with it; a header section without a column changes
// nothing.
void SearchByClickedColumn(TZcxGridDBTableView *view)
{
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, view, [view](int section) {
        if (TZcxGridDBColumn *column = view->GetColumn(section))
            view->IncSearchItem = column;
    });
}

namespace {

// Event filter behind RunOnKey. The control is its parent, so the filter needs no other owner and
// is deleted with the control.
class TKeyAction : public QObject
{
public:
    TKeyAction(QWidget *control, int key, std::function<void()> action)
        : QObject(control), m_key(key), m_action(std::move(action))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The key must come without modifiers: Shift+F2 passes through, and so does a key of the
        // numeric keypad, because Qt reports that one with KeypadModifier.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key &&
            static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_key;
    std::function<void()> m_action;
};

} // namespace

void RunOnF2(QWidget *control, std::function<void()> action)
{
    RunOnKey(control, Qt::Key_F2, std::move(action));
}

// Has the shape of the keyDown hook: minus starts a new record and the full stop deletes the
// current one. Both keys return true even when the window does not allow the action, so tvKeyDown
// stops there and the character does not reach the grid.
bool RegisterMinusAndFullStopKeys(TMasterRegisterForm &form, int key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Minus) {
        if (form.allowNew)
            form.b_new_recClick(form.b_new_rec);
        return true;
    }
    if (key == Qt::Key_Period) {
        if (form.allowModify && form.HasCurrentRow())
            form.b_del_recClick();
        return true;
    }
    return false;
}

// Each call installs a further filter. Qt asks the filter installed last first, so if the same key
// is given twice on one control, the later action runs and the earlier one never sees the key.
void RunOnKey(QWidget *control, int key, std::function<void()> action)
{
    control->installEventFilter(new TKeyAction(control, key, std::move(action)));
}

// An Exception of the program is passed on as it is, so what it carries beyond its text is kept.
// Another standard exception is wrapped, with its message read in the local 8-bit encoding.
void ShowRegisterError(QObject *sender, const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        TZAppEventsList::HandleException(sender, *own);
    else
        TZAppEventsList::HandleException(sender, Exception(QString::fromLocal8Bit(e.what())));
}

void ShowRefusalOrError(QObject *sender, const std::exception &e)
{
    // The server's own refusals (its rule numbers) are told in their words as a warning; only
    // a fault of the program or the connection is an error report.
    if (const auto *own = dynamic_cast<const Exception *>(&e)) {
        // An empty text means that the exception is not a refusal of the server; it then falls
        // through to the error report below.
        if (const QString words = TZAppEventsList::ServerRefusalOf(*own); !words.isEmpty()) {
            AppMessageDlg(words, mtWarning, mbOK);
            return;
        }
    }
    ShowRegisterError(sender, e);
}

// The error has already been shown when this returns false, so the caller just has to stop and
// need not report it again.
bool OpenRegisterQuery(QObject *sender, TZRpcClientDBQuery &query)
{
    try {
        query.Open();
        return true;
    } catch (const std::exception &e) {
        ShowRegisterError(sender, e);
        return false;
    }
}

// QPlainTextEdit has no length limit of its own, so the text is cut after each change. With a
// limit of 250, a pasted text of 300 characters is cut to 250; setPlainText signals a change
// again, and that second pass finds 250 > 250 false and ends. The cut is made at the end of the
// text, even when the new characters were typed in the middle, and setPlainText also drops the
// undo history.
void LimitMemoLength(QPlainTextEdit *memo, int maxLength)
{
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, maxLength] {
        const QString text = memo->toPlainText();
        if (text.size() > maxLength) {
            memo->setPlainText(text.left(maxLength));
            // setPlainText puts the cursor at the start, which would make further typing go in
            // front of the text.
            memo->moveCursor(QTextCursor::End);
        }
    });
}

} // namespace qiro::masterdata

namespace {

TZButton *mrButton(QWidget *parent, const char *name, int textId, const QString &text)
{
    return NamedButton(parent, name, GetLangText(textId, text));
}

} // namespace

// ---------------------------------------------------------------------------------
// The list window

TMasterRegisterForm::TMasterRegisterForm(const TRegisterDef &def, QWidget *owner) : TZForm(owner), m_def(def)
{
    // FormCreate: the state starts as the members are declared.
    SetName(m_def.objectName);
    setWindowTitle(GetLangText(m_def.captionId, m_def.caption));
    SetTopic(m_def.helpTopic);

    // Two queries with separate tasks: q_list holds the rows that are shown, qry runs the work
    // statements of ExecWork without disturbing the list. Neither is opened here; ZFormShow does
    // that for the list, after the register's own setup has run.
    q_list = std::make_unique<TZRpcClientDBQuery>();
    q_list->Name = QStringLiteral("q_list");
    q_list->SetOwner(this);
    q_list->SetSession(RegisterSession());
    q_list->SetSql(m_def.listSql);
    qry = std::make_unique<TZRpcClientDBQuery>();
    qry->Name = QStringLiteral("qry");
    qry->SetOwner(this);
    qry->SetSession(RegisterSession());
    ds = std::make_unique<TDataSource>();
    ds->SetDataSet(q_list.get());
    ds->OnDataChange = [this](TDataSource *, TField *) { dsDataChange(); };

    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(grid, m_def.columns, ds.get());
    tv->OptionsView.SetGroupByBox(m_def.groupByBox);
    // The keys of the list reach tvKeyDown through this window's eventFilter, before the view
    // handles them itself.
    tv->installEventFilter(this);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { qryAfterScroll(); });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            tvDblClick();
    });

    b_new_rec = mrButton(this, "b_new_rec", m_def.newTextId, QStringLiteral("Új"));
    b_mod_rec = mrButton(this, "b_mod_rec", m_def.modifyTextId, QStringLiteral("Módosít"));
    b_del_rec = mrButton(this, "b_del_rec", m_def.deleteTextId, QStringLiteral("Töröl"));
    b_list = mrButton(this, "b_list", 1000934, QStringLiteral("&Listáz"));
    b_log = mrButton(this, "b_log", m_def.logTextId, QStringLiteral("&Napló"));
    cbx_deleted_too = new QCheckBox(GetLangText(2102003, QStringLiteral("&Törölttek is")), this);
    cbx_deleted_too->setObjectName(QStringLiteral("cbx_deleted_too"));
    b_ok = mrButton(this, "b_ok", m_def.selectTextId, m_def.selectText);
    b_exit = mrButton(this, "b_exit", 1000142, QStringLiteral("Kilép"));
    // The select button belongs to choose mode and stays hidden until SetChooseMode turns it on.
    b_ok->setVisible(false);

    // The row has two groups, divided by the stretch. AddButton finds its place by looking for
    // cbx_deleted_too and b_ok, so both must stay in this layout.
    buttonRow = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(b_new_rec), static_cast<QWidget *>(b_mod_rec),
                       static_cast<QWidget *>(b_del_rec), static_cast<QWidget *>(b_list),
                       static_cast<QWidget *>(b_log), static_cast<QWidget *>(cbx_deleted_too)})
        buttonRow->addWidget(w);
    buttonRow->addStretch(1);
    buttonRow->addWidget(b_ok);
    buttonRow->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(buttonRow);
    resize(640, 460);

    // New and Modify share one handler, which tells them apart by the button it is given.
    connect(b_new_rec, &QPushButton::clicked, this, [this] { b_new_recClick(b_new_rec); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_new_recClick(b_mod_rec); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_list, &QPushButton::clicked, this, [this] { b_listClick(); });
    connect(b_log, &QPushButton::clicked, this, [this] { b_logClick(); });
    connect(cbx_deleted_too, &QCheckBox::clicked, this, [this] { cbx_deleted_tooClick(); });
    connect(b_exit, &QPushButton::clicked, this, [this] { b_exitClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });

    // Has to come after the check boxes are made, because columns meant for deleted rows depend on
    // the state of cbx_deleted_too.
    applyColumnVisibility();
    FinishCreate();
}

// Called by ZFormShow ahead of the first load, so what the hook adds, such as a filter combo, is
// there when the statement gets its parameters.
void TMasterRegisterForm::EnsureSetup()
{
    // A register's own controls are made once its window class is complete.
    if (m_setUp)
        return;
    // Set before the hook runs, so a hook that comes back here does not start a second setup. It
    // also means that a setup that threw is not tried again.
    m_setUp = true;
    if (m_def.hooks.setupWindow)
        m_def.hooks.setupWindow(*this);
    // Applied once more after the hook, so for the columns in the definition its visibility rules
    // win over what the hook set on the column itself.
    applyColumnVisibility();
}

// A left button goes in front of the deleted-too check box, a right one in front of b_ok. Buttons
// of one group keep the order of the calls: adding A and then B on the left gives A, B, check box.
// onClick does not run inside guarded, so it has to deal with its own exceptions.
TZButton *TMasterRegisterForm::AddButton(const char *name, int textId, const QString &text,
                                         const std::function<void()> &onClick, bool right)
{
    TZButton *button = mrButton(this, name, textId, text);
    buttonRow->insertWidget(buttonRow->indexOf(right ? static_cast<QWidget *>(b_ok) : cbx_deleted_too),
                            button);
    connect(button, &QPushButton::clicked, this, [onClick] { onClick(); });
    return button;
}

// The row is inserted at the top of the window, so a combo added later stands above the earlier
// ones. Filling the combo and reacting to its choice are left to the caller.
QComboBox *TMasterRegisterForm::AddFilterCombo(const char *name, int textId, const QString &text)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(GetLangText(textId, text), this);
    auto *combo = new QComboBox(this);
    combo->setObjectName(QLatin1String(name));
    label->setBuddy(combo);
    row->addWidget(label);
    row->addWidget(combo, 1);
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, row);
    return combo;
}

TMasterRegisterForm::~TMasterRegisterForm()
{
    // The view is a child widget and is deleted by the base class, after the members ds and q_list
    // are gone. Detaching it here keeps it from reaching a data source that no longer exists.
    tv->SetDataSource(nullptr);
}

// Besides showing the select button, the flag changes what a double click and Enter do: they take
// the row instead of opening it.
void TMasterRegisterForm::SetChooseMode(bool value)
{
    chooseMode = value;
    b_ok->setVisible(value);
    b_ok->setDefault(value);
}

void TMasterRegisterForm::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored; reloading then would move the user's place in the list without need.
    if (!e->spontaneous())
        guarded([this] { ZFormShow(); });
}

// Prepares the list for a showing. A list that is already open in the same language is kept; a
// changed language closes it first, so the rows and the :langid parameter are fetched anew.
void TMasterRegisterForm::ZFormShow()
{
    EnsureSetup();
    // A window shown again after its close (a window without a modal loop) closes anew.
    m_closed = false;
    const int language = RegisterLanguageId();
    if (language != cachedLangId) {
        cachedLangId = language;
        q_list->Close();
    }
    if (!q_list->Active())
        RefreshList();
    b_new_rec->setEnabled(allowNew);
}

// Both accept and reject end here. With Accepted, the focused row and, with multiple selection,
// the selected rows are copied out, because the query is closed right after and its values can
// then no longer be read.
void TMasterRegisterForm::done(int result)
{
    if (result == QDialog::Accepted && HasCurrentRow()) {
        Data_to_panel();
        chosenRow = CurrentRow();
        hasChosen = true;
    }
    if (result == QDialog::Accepted && q_list->Active() && tv->OptionsSelection.MultiSelect) {
        for (int row : tv->SelectedRows()) {
            // A group heading has no position in the data set and is passed over, so selecting a
            // heading adds no row.
            const int position = tv->RowPosition(row);
            if (position < 0)
                continue;
            QVariantMap values;
            for (int i = 0; i < q_list->FieldCount(); ++i)
                values.insert(q_list->Fields(i)->FieldName().toUpper(), q_list->ValueAt(position, q_list->Fields(i)));
            chosenRows.append(values);
        }
    }
    // Must follow the copying above: once q_list is closed, HasCurrentRow is false and CurrentRow
    // returns an empty map.
    ZFormClose();
    TZForm::done(result);
}

// Runs once for each showing, guarded by m_closed, which ZFormShow resets. Lookups that depend on
// this register are invalidated only if something was saved, deleted or restored here; the closed
// hook is called either way and is told which it was.
void TMasterRegisterForm::ZFormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    q_list->Close();
    if (changed)
        InvalidateRegisterLookups(m_def.invalidatedLookups);
    if (m_def.hooks.closed)
        m_def.hooks.closed(*this, changed);
}

// A column with deletedOnly appears only while the check box for deleted rows is ticked. A column
// the definition marks as not visible stays hidden in both cases.
void TMasterRegisterForm::applyColumnVisibility()
{
    for (int i = 0; i < m_def.columns.size() && i < tv->ColumnCount(); ++i) {
        const TRegisterColumn &c = m_def.columns.at(i);
        TZcxGridDBColumn *column = tv->ColumnByFieldName(c.field);
        if (column)
            column->SetVisible(c.visible && (!c.deletedOnly || cbx_deleted_too->isChecked()));
    }
}

// Reloads the rows and brings the focus back to the former record. The caller states what to look
// for in currentId, currentCode and currentDescription beforehand; these are matched in the order
// code, id, description. Errors of the query reach the caller.
void TMasterRegisterForm::RefreshList()
{
    // Read before the query is closed, as there is no focused row afterwards. -1 stands for no
    // position to return to.
    const int formerRow = m_def.refreshKeepsPosition && HasCurrentRow() ? tv->FocusedRowIndex() : -1;
    q_list->Close();
    applyColumnVisibility();
    // The filter is exchanged in a copy, so the definition keeps its original statement for the
    // next load. With filterLine 3 the fourth line holds liveFilter, or is emptied when deleted
    // rows are to be shown too; an index outside the statement changes nothing.
    QStringList sql = m_def.listSql;
    if (m_def.filterLine >= 0 && m_def.filterLine < sql.size())
        sql[m_def.filterLine] = cbx_deleted_too->isChecked() ? QString() : m_def.liveFilter;
    // The parameter values are taken before SetSql and put back after it, so that values set
    // earlier outlast the new statement text.
    const qiro::Params kept = q_list->Params();
    q_list->SetSql(sql);
    q_list->SetParams(kept);
    if (sql.join(u' ').contains(QLatin1String(":langid"), Qt::CaseInsensitive))
        SetRegisterParam(*q_list, QStringLiteral("langid"),
                         cachedLangId > 0 ? cachedLangId : RegisterLanguageId());
    // Comes after the kept values and the language are in place, so a value set by the hook is the
    // one the query opens with.
    if (m_def.hooks.beforeOpen)
        m_def.hooks.beforeOpen(*this, *q_list);
    // Opening and locating move the focus, and each move would make qryAfterScroll call
    // Data_to_panel, which overwrites currentId, currentCode and currentDescription while they are
    // still being searched for. The flag holds this back until the focus has settled.
    loading = true;
    try {
        // A hook that loads the list takes over the opening altogether and has to leave q_list
        // open itself.
        if (m_def.hooks.loadList)
            m_def.hooks.loadList(*this, *q_list);
        else
            q_list->Open();
        if (tv->IsGrouped())
            tv->FullExpand();
        // The position is limited to the last row: if row 9 had the focus and 8 rows remain, row 7
        // gets it. A record found by its code or id below still takes precedence.
        if (formerRow >= 0 && tv->RowCount() > 0)
            tv->SetFocusedRowIndex(std::min(formerRow, tv->RowCount() - 1));
        // The code counts only for registers with a text key. The id is tried when the code was
        // not found, and an id of 0, as for no record, is not searched for.
        const bool onCode = m_def.textKey && !currentCode.isEmpty() && LocateBy(m_def.codeField, currentCode);
        const bool onId = onCode || (currentId > 0 && LocateBy(m_def.idField, currentId));
        // Found by neither: the list opens on its first row, as a list opened anew does.
        if (!onId && !m_def.relocateByDescription && !m_def.refreshKeepsPosition && tv->RowCount() > 0)
            tv->SetFocusedRowIndex(0);
        // Last resort for lists that may find a record by its name, for example when no id is
        // known. Unless exact text is asked for, the beginning of the description is enough.
        if (!onId && m_def.relocateByDescription && !currentDescription.isEmpty()) {
            LocateBy(m_def.descriptionField, currentDescription, !m_def.relocateByExactText);
            if (m_def.relocateByExactText)
                currentDescription.clear();
        }
        // Without a row to go back to, the first row (not a group's) is current.
        for (int row = 0; !HasCurrentRow() && row < tv->RowCount(); ++row)
            if (tv->RowPosition(row) >= 0)
                tv->SetFocusedRowIndex(row);
    } catch (...) {
        // Without this reset, a failed load would leave qryAfterScroll silent, and the buttons
        // would no longer follow the focused row.
        loading = false;
        throw;
    }
    // Called outright, since the moves of the focus above were held back by loading. It takes over
    // the values of the row that was finally reached, which may be another one than was looked
    // for.
    Data_to_panel();
    loading = false;
    if (isVisible())
        tv->setFocus();
}

// Focuses the first row, in the order shown, whose field matches, and returns whether one did.
// Values are compared as text, so the number 12 matches "12". With partialText the beginning is
// enough and case is ignored: "bo" finds "Box". A closed list or an unknown field gives false and
// leaves the focus alone.
bool TMasterRegisterForm::LocateBy(const QString &field, const QVariant &value, bool partialText)
{
    const TField *key = q_list->Active() ? q_list->FindField(field) : nullptr;
    if (!key)
        return false;
    const QString wanted = value.toString();
    for (int row = 0; row < tv->RowCount(); ++row) {
        const int position = tv->RowPosition(row);
        if (position < 0)
            continue;
        const QVariant held = q_list->ValueAt(position, key);
        // A null would become an empty text and could match an empty search value, so it is left
        // out.
        if (held.isNull())
            continue;
        const bool match = partialText ? held.toString().startsWith(wanted, Qt::CaseInsensitive)
                                       : held.toString() == wanted;
        if (match) {
            tv->SetFocusedRowIndex(row);
            return true;
        }
    }
    return false;
}

// True only for a data row: a focused group heading has a row index in the view but a negative
// position in the data set, and counts as no row.
bool TMasterRegisterForm::HasCurrentRow() const
{
    return q_list->Active() && tv->RowCount() > 0 && tv->FocusedRowIndex() >= 0 &&
           tv->RowPosition(tv->FocusedRowIndex()) >= 0;
}

// An invalid value comes back both when no data row is focused and when the list has no such
// field, so callers can use fields that a register may lack.
QVariant TMasterRegisterForm::CurrentValue(const QString &field) const
{
    if (!HasCurrentRow())
        return QVariant();
    const TField *f = q_list->FindField(field);
    return f ? q_list->ValueAt(tv->RowPosition(tv->FocusedRowIndex()), f) : QVariant();
}

// Keys are in upper case whatever the statement's spelling. The dialog's Setup looks them up by
// the upper-case listField, and a QVariantMap distinguishes case.
QVariantMap TMasterRegisterForm::CurrentRow() const
{
    QVariantMap row;
    if (!HasCurrentRow())
        return row;
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    for (int i = 0; i < q_list->FieldCount(); ++i) {
        const TField *f = q_list->Fields(i);
        row.insert(f->FieldName().toUpper(), q_list->ValueAt(position, f));
    }
    return row;
}

// A row counts as deleted when its mark holds anything but blanks. Null, an empty text and a
// single space all mean a live row, and so does a register whose list has no such field.
bool TMasterRegisterForm::CurrentRowDeleted() const
{
    return !CurrentValue(m_def.deletedField).toString().trimmed().isEmpty();
}

// Takes the focused row as the current record and sets the buttons to fit. Locking, deleting and
// the log work with the values stored here, so it must run after each change of the focus. With no
// data row the id becomes 0 and the texts become empty.
void TMasterRegisterForm::Data_to_panel()
{
    const bool current = HasCurrentRow();
    currentId = current ? CurrentValue(m_def.idField).toInt() : 0;
    currentDescription = current ? CurrentValue(m_def.descriptionField).toString() : QString();
    currentCode = current && !m_def.codeField.isEmpty() ? CurrentValue(m_def.codeField).toString() : QString();
    // A deleted record has to be restored before it can be modified. The delete button stays on
    // for it, because the same button does the restoring.
    b_mod_rec->setEnabled(allowModify && current && !CurrentRowDeleted());
    b_del_rec->setEnabled(allowModify && current);
    if (m_def.listAndLogFollowRows) {
        b_list->setEnabled(q_list->Active() && q_list->RecordCount() > 0);
        b_log->setEnabled(currentId > 0);
    }
    dsDataChange();
    // Comes last, so a register can overrule the button states set above, for instance to switch
    // off deletion for a particular row.
    if (m_def.hooks.panelUpdated)
        m_def.hooks.panelUpdated(*this);
}

// The delete button offers to restore while a deleted row is focused, in line with b_del_recClick,
// which reverses the mark of the row.
void TMasterRegisterForm::dsDataChange()
{
    // The data source is connected before the buttons are made, so a change signalled in between
    // finds no button.
    if (!b_del_rec)
        return;
    b_del_rec->setText(HasCurrentRow() && CurrentRowDeleted()
                           ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                           : GetLangText(1000141, QStringLiteral("Töröl")));
}

void TMasterRegisterForm::qryAfterScroll()
{
    if (!loading)
        Data_to_panel();
}

// A register without an edit right may be edited by everyone. Without a message the right is just
// tested; otherwise the data module's CheckRight is used, and HasRight stands in when there is no
// data module.
bool TMasterRegisterForm::CheckEditRight(bool showMessage) const
{
    if (m_def.editRight.isEmpty())
        return true;
    if (!showMessage)
        return HasRight(m_def.editRight, false);
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CheckRight(m_def.editRight) : HasRight(m_def.editRight, true);
}

// Locks the record held in currentId, or in currentCode for a register with a text key, so
// Data_to_panel must have run for the focused row. A register without a lock table succeeds at
// once, while a missing data module counts as a refusal. A successful lock has to be released by
// Unlock_rec on every path.
bool TMasterRegisterForm::Lock_rec()
{
    if (m_def.lockTable.isEmpty())
        return true; // a register without locks
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Unless the register supplies its own, the lock is described by caption and record, such as
    // "Units - Box".
    const QString info = m_def.hooks.lockInfo ? m_def.hooks.lockInfo(*this)
                                              : m_def.caption + QStringLiteral(" - ") + currentDescription;
    const QString refusal = GetLangText(m_def.lockRefusedTextId, m_def.lockRefusedText);
    if (m_def.textKey)
        return dm->LockRecordGuid(m_def.lockTable, currentCode, info, refusal);
    return dm->LockRecord(m_def.lockTable, currentId, info, refusal);
}

// Releases the lock by the present currentId or currentCode, so it has to be called before either
// is set to another record; otherwise the record that was locked would stay locked. It also ends
// the inserting and modifying states and reads the focused row again.
void TMasterRegisterForm::Unlock_rec()
{
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && !m_def.lockTable.isEmpty()) {
        if (m_def.textKey)
            dm->UnlockRecordGuid(m_def.lockTable, currentCode);
        else
            dm->UnlockRecord(m_def.lockTable, currentId);
    }
    inserting = false;
    modifying = false;
    Data_to_panel();
    tv->setFocus();
}

// Wraps the actions started by buttons and events, because Qt does not support exceptions leaving
// an event handler. Only exceptions derived from std::exception are turned into a message.
void TMasterRegisterForm::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Mode 0 creates, 1 modifies and 2 shows a record; a new record is given id 0. Returns true when
// something was saved. An editRecord hook replaces the standard dialog completely, and without a
// dialogFactory EditRegisterRecord makes a plain TMasterEditDialog.
bool TMasterRegisterForm::openDialog(int mode, const QVariantMap &values, int &savedId, QString *savedCode)
{
    if (m_def.hooks.editRecord)
        return m_def.hooks.editRecord(*this, mode, mode == 0 ? 0 : currentId,
                                      cachedLangId > 0 ? cachedLangId : RegisterLanguageId(), values, savedId);
    return EditRegisterRecord(m_def, mode == 0 ? 0 : currentId, cachedLangId > 0 ? cachedLangId : RegisterLanguageId(),
                              mode, values, savedId, m_def.dialogFactory ? m_def.dialogFactory : nullptr, savedCode);
}

// Any sender other than b_mod_rec means a new record. One guard hook runs before the right check
// and one after it, so a register can refuse with its own message on either side; nothing is
// locked until all three have agreed.
void TMasterRegisterForm::b_new_recClick(QObject *sender)
{
    const bool modify = sender == b_mod_rec;
    const TRegisterAction action = modify ? TRegisterAction::Modify : TRegisterAction::New;
    if (m_def.hooks.guardBeforeRight && !m_def.hooks.guardBeforeRight(*this, action))
        return;
    if (!CheckEditRight())
        return;
    if (m_def.hooks.guardAfterRight && !m_def.hooks.guardAfterRight(*this, action))
        return;
    guarded([&] {
        // Kept because the branch for a new record sets currentId to 0, and a cancelled dialog
        // must not leave it there.
        const int formerId = currentId;
        int savedId = 0;
        QString savedCode;
        bool saved = false;
        if (modify) {
            // The lock is taken before the dialog opens. If it is refused, nothing has changed
            // yet, so the method simply returns.
            if (!HasCurrentRow() || !Lock_rec())
                return;
            modifying = true;
            QVariantMap row = CurrentRow();
            if (m_def.hooks.dialogValues)
                m_def.hooks.dialogValues(*this, row);
            try {
                saved = openDialog(1, row, savedId, &savedCode);
            } catch (...) {
                // The lock must not outlive a failed dialog. The exception is then passed on and
                // reported by guarded.
                Unlock_rec();
                throw;
            }
            // Has to come before currentId takes savedId below, since the lock is released by the
            // id still held there.
            Unlock_rec();
        } else {
            inserting = true;
            // With id 0 the hooks called next see a window without a current record, which is how
            // a new one differs from a modified one.
            currentId = 0;
            QVariantMap values;
            if (m_def.hooks.newValues)
                m_def.hooks.newValues(*this, values);
            if (m_def.hooks.dialogValues)
                m_def.hooks.dialogValues(*this, values);
            try {
                saved = openDialog(0, values, savedId, &savedCode);
            } catch (...) {
                inserting = false;
                throw;
            }
        }
        inserting = false;
        modifying = false;
        // The saved id, and the code for a text key, become the search target of RefreshList: a
        // new record saved as 57 is looked up by 57 and focused. The description is cleared, so
        // the search by name cannot lead back to the record that was current before.
        if (saved) {
            changed = true;
            currentId = savedId;
            if (m_def.textKey)
                currentCode = savedCode;
            currentDescription.clear();
            RefreshList();
        } else {
            currentId = formerId;
            // Nothing was saved, so the list is not reloaded; the panel just takes up the focused
            // row again.
            Data_to_panel();
        }
        tv->setFocus();
    });
}

// Showing needs neither the edit right nor a lock, because mode 2 writes nothing. The returned id
// is of no use here.
void TMasterRegisterForm::Show_data_Click()
{
    if (!HasCurrentRow())
        return;
    guarded([this] {
        int ignored = 0;
        openDialog(2, CurrentRow(), ignored);
    });
}

// Reverses the deletion mark of the focused row: a live record is marked, a marked one is
// restored. The checks run in the same order as for New and Modify, then come the question, the
// lock and the statement.
void TMasterRegisterForm::b_del_recClick()
{
    if (!HasCurrentRow())
        return;
    if (m_def.hooks.guardBeforeRight && !m_def.hooks.guardBeforeRight(*this, TRegisterAction::Delete))
        return;
    if (!CheckEditRight())
        return;
    if (m_def.hooks.guardAfterRight && !m_def.hooks.guardAfterRight(*this, TRegisterAction::Delete))
        return;
    // A register that deletes in its own way takes over from here, including question and lock.
    // When its hook returns false, nothing was deleted and the list stays as it is.
    if (m_def.hooks.deleteRow) {
        guarded([&] {
            if (!m_def.hooks.deleteRow(*this))
                return;
            changed = true;
            currentId = 0;
            currentDescription.clear();
            RefreshList();
        });
        return;
    }
    const bool wasDeleted = CurrentRowDeleted();
    const QString question =
        wasDeleted ? GetLangText(1001095, QStringLiteral("Restoring deleted record - are you sure?"))
                   : GetLangText(1001094, QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // Asked only for a deletion; restoring a record goes on directly after the general question.
    if (!wasDeleted && m_def.hooks.confirmDelete && !m_def.hooks.confirmDelete(*this))
        return;
    if (!Lock_rec())
        return;
    // Remembered before the reload, for registers that want the focus to stay at the same place
    // after a deletion.
    const int row = tv->FocusedRowIndex();
    guarded([&] {
        try {
            // Both ways write the same mark: "y" to delete and null to restore. The procedure gets
            // the number in currentId, while the statement can also compare a text key.
            if (!m_def.deleteProc.isEmpty()) {
                TZRpcClientDBStoredProc sp;
                sp.SetOwner(this);
                sp.SetSession(RegisterSession());
                sp.SetStoredProcName(m_def.deleteProc);
                sp.ParamByName(m_def.deleteIdParam) = {m_def.deleteIdParam, ftInteger, qiro::ParamType::Input,
                                                       currentId};
                sp.ParamByName(m_def.deletedParam) = {m_def.deletedParam, ftString, qiro::ParamType::Input,
                                                      wasDeleted ? QVariant() : QVariant(QStringLiteral("y"))};
                sp.ExecProc();
            } else {
                // The block updates and commits in a single call. Table and key column come from
                // the definition, as names cannot be bound; the mark and the key are passed as
                // parameters.
                ExecWork(QStringLiteral("BEGIN UPDATE %1 SET DELETED = :pdeleted WHERE %2 = :pid; COMMIT; END;")
                             .arg(m_def.table, m_def.keyColumn),
                         {{QStringLiteral("pdeleted"), wasDeleted ? QVariant() : QVariant(QStringLiteral("y"))},
                          {QStringLiteral("pid"), m_def.textKey ? QVariant(currentCode) : QVariant(currentId)}});
            }
        } catch (const EZClientDBError &e) {
            // The lock is released before any message appears, so other users need not wait until
            // the message is closed.
            Unlock_rec();
            const int textId = wasDeleted ? m_def.restoreRefusedTextId : m_def.deleteRefusedTextId;
            // Only error code 1, and only in a register with its own text for this case, becomes a
            // plain warning. Anything else is thrown on to guarded as an error.
            if (e.ErrorCode() != 1 || textId <= 0)
                throw;
            AppMessageDlg(GetLangText(textId, wasDeleted ? m_def.restoreRefusedText : m_def.deleteRefusedText),
                          mtWarning, mbOK);
            // Leaves the lambda without setting changed, as the record was not altered; the list
            // is not reloaded either.
            return;
        } catch (...) {
            Unlock_rec();
            throw;
        }
        Unlock_rec();
        changed = true;
        // Either keep the place or follow the record. Keeping it, the last of 5 rows (index 4)
        // leaves 4 rows, and min(4, 3) focuses index 3; currentId is cleared so that RefreshList
        // does not search. Otherwise currentId stays, and the record is focused again if the list
        // still shows it.
        if (m_def.deleteKeepsPosition) {
            currentId = 0;
            currentDescription.clear();
            RefreshList();
            if (tv->RowCount() > 0) {
                tv->SetFocusedRowIndex(std::min(row, tv->RowCount() - 1));
                Data_to_panel();
            }
        } else {
            currentDescription.clear();
            RefreshList();
        }
    });
}

// Runs a statement on the window's second query, so q_list and its rows are untouched. Since qry
// is shared, its statement is emptied after success and after failure, and nothing of it is left
// for the next call.
void TMasterRegisterForm::ExecWork(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    qry->SetSql({sql});
    for (const auto &p : params)
        SetRegisterParam(*qry, p.first, p.second);
    try {
        qry->ExecSQL();
    } catch (...) {
        qry->SetSql({});
        throw;
    }
    qry->SetSql({});
}

void TMasterRegisterForm::b_logClick()
{
    guarded([this] {
        // A register may show its log in its own way. If not, the log table defaults to the lock
        // table and the title to the current description.
        if (m_def.hooks.showLog) {
            m_def.hooks.showLog(*this);
            return;
        }
        ShowRegisterLog(m_def.logTable.isEmpty() ? m_def.lockTable : m_def.logTable, currentId,
                        m_def.logTitle ? m_def.logTitle(*this) : currentDescription);
    });
}

void TMasterRegisterForm::b_listClick()
{
    guarded(
        [this] { ShowRegisterList(this, tv, m_def.listSubtitle ? m_def.listSubtitle(*this) : QString()); });
}

void TMasterRegisterForm::b_exitClick()
{
    reject();
}

void TMasterRegisterForm::cbx_deleted_tooClick()
{
    guarded([this] { RefreshList(); });
}

// In choose mode a double click takes the row and never opens it; on a group heading nothing
// happens. Otherwise the register's hook is asked first, and if it does not handle the click, the
// record is shown.
void TMasterRegisterForm::tvDblClick()
{
    if (chooseMode) {
        if (HasCurrentRow())
            accept();
        return;
    }
    if (m_def.hooks.doubleClick && m_def.hooks.doubleClick(*this))
        return;
    Show_data_Click();
}

// Returns true when the key is used up. The register's hook comes first and can replace the keys
// below. Enter, Insert and Delete are used up even when the window does not allow their action, so
// the grid does not act on them.
bool TMasterRegisterForm::tvKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (m_def.hooks.keyDown && m_def.hooks.keyDown(*this, key, modifiers))
        return true;
    const bool ctrl = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!ctrl) {
            tvDblClick();
        } else if (allowModify && HasCurrentRow() && !CurrentRowDeleted()) {
            b_new_recClick(b_mod_rec);
        }
        return true;
    case Qt::Key_Insert:
        if (allowNew)
            b_new_recClick(b_new_rec);
        return true;
    case Qt::Key_Delete:
        // A row whose Delete button is off (a system row) is not deleted by the key either.
        if (allowModify && HasCurrentRow() && b_del_rec->isEnabled())
            b_del_recClick();
        return true;
    default:
        return false;
    }
}

bool TMasterRegisterForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (tvKeyDown(key->key(), key->modifiers())) {
            // A handled key ends the incremental search, so the next letter begins a new search
            // text. Keys that are not handled go on to the grid, where typed letters keep
            // searching.
            tv->GetController()->SetIncSearchText(QString());
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
namespace {

// A time of day as the server keeps it (the fraction of a day) or as a text or time.
QTime RegisterTimeOfDay(const QVariant &value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    // The whole days are cut off, so 0.75 and 45000.75 both give 64800 seconds, that is 18:00. The
    // remainder by 86400 catches rounding up to a full day: 0.999999 rounds to 86400 seconds and
    // becomes 00:00 instead of an invalid time.
    bool number = false;
    const double fraction = value.toString().trimmed().toDouble(&number);
    if (number) {
        const double dayPart = fraction - std::floor(fraction);
        return QTime::fromMSecsSinceStartOfDay(int(std::lround(dayPart * 86400.0)) % 86400 * 1000);
    }
    // Text is tried with seconds first and then without. Whatever cannot be read, null and empty
    // text included, gives midnight.
    const QTime parsed = QTime::fromString(value.toString().trimmed(), QStringLiteral("HH:mm:ss"));
    if (parsed.isValid())
        return parsed;
    const QTime minutes = QTime::fromString(value.toString().trimmed(), QStringLiteral("HH:mm"));
    return minutes.isValid() ? minutes : QTime(0, 0);
}

// A number field of a register dialog as the desk types it: the program's decimal
// separator (a comma on the Hungarian desk), "." typed as that separator too, and a key
// that would make the text no number refused with a word instead of vanishing (so
// "1e300" does not turn into 13 unseen).
class TRegisterNumberSpin : public QDoubleSpinBox
{
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    // A FormatFloat pattern the shown value follows (empty: every decimal place).
    QString numberFormat;

    QString textFromValue(double value) const override
    {
        if (!numberFormat.isEmpty())
            return FormatNumberText(numberFormat, value);
        return isGroupSeparatorShown() ? qiro::AmountText(value, decimals()) : qiro::FixedNumberText(value, decimals());
    }

    // Unreadable text counts as 0. The digits are read by the program's own number reader, which
    // matches the texts produced by textFromValue.
    double valueFromText(const QString &text) const override
    {
        bool ok = false;
        const double value = qiro::ReadNumberText(text, &ok);
        return ok ? value : 0;
    }

    // Decides at each change whether the text may stand. Invalid refuses the change, Intermediate
    // lets the user go on typing, and Acceptable is a finished number.
    QValidator::State validate(QString &input, int &) const override
    {
        const TFormatSettings fs = TFormatSettings::Current();
        const QChar point = fs.DecimalSeparator;
        // The input itself is changed, so the field shows the program's separator: with a decimal
        // comma and a space between thousands, a typed "12.5" turns into "12,5". A character that
        // is the thousand separator is left as it is.
        for (QChar &c : input)
            if ((c == u'.' || c == u',') && c != fs.ThousandSeparator)
                c = point;
        // Spaces and thousand separators are taken out for checking only; the text in the field
        // keeps them.
        QString text;
        for (const QChar c : input)
            if (!(c.isSpace() || (!fs.ThousandSeparator.isNull() && c == fs.ThousandSeparator)))
                text += c;
        // An empty field must be possible while a number is being replaced. A lone minus is a
        // beginning only where negative numbers are allowed.
        if (text.isEmpty() || text == QLatin1String("-"))
            return minimum() < 0 || text.isEmpty() ? QValidator::Intermediate : QValidator::Invalid;
        // -1 until the decimal separator, then the number of digits after it. With two decimals,
        // "1,23" counts to 2 and passes, while the 4 of "1,234" would make it 3 and is refused. A
        // second separator is no digit and is refused as well.
        int digitsAfter = -1;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'-' && i == 0 && minimum() < 0)
                continue;
            if (c == point && digitsAfter < 0) {
                digitsAfter = 0;
                continue;
            }
            if (!c.isDigit())
                return QValidator::Invalid;
            if (digitsAfter >= 0 && ++digitsAfter > decimals())
                return QValidator::Invalid;
        }
        const double value = valueFromText(text);
        // Too large is refused at once, as more digits cannot bring the value down. Too small may
        // still grow: with a minimum of 10, the "1" on the way to "15" has to be let through.
        if (value > maximum())
            return QValidator::Invalid;
        return value < minimum() ? QValidator::Intermediate : QValidator::Acceptable;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        // Backspace and similar keys have no printable text, and combinations with Ctrl or Alt are
        // commands such as copying; both go to the base class untested.
        const bool printable = !typed.isEmpty() && typed.at(0).isPrint() &&
                               !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (printable) {
            const QChar c = typed.at(0);
            // The minus belongs to the number keys only where the range goes below zero. Other
            // printable keys, the space among them, are answered by RefuseNumberInput and do not
            // reach the field.
            const bool numberKey = c.isDigit() || c == u'.' || c == u',' || (c == u'-' && minimum() < 0);
            if (!numberKey) {
                RefuseNumberInput(this);
                return;
            }
        }
        QDoubleSpinBox::keyPressEvent(event);
    }
};

} // namespace

// The edit dialog

TMasterEditDialog::TMasterEditDialog(const TRegisterDef &def, QWidget *owner) : TZForm(owner), m_def(def)
{
    SetName(m_def.dialogObjectName);
    setWindowTitle(GetLangText(m_def.captionId, m_def.caption));
    SetTopic(m_def.dialogHelpTopic);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    editLayout = new QGridLayout(pnl_edit);
    QWidget *first = nullptr;
    int row = 0;
    for (const TRegisterField &f : m_def.fields) {
        QWidget *control = createField(f);
        // A check box carries its text itself, so it takes both columns and gets no separate
        // label.
        if (f.kind == TFieldKind::Check) {
            editLayout->addWidget(control, row++, 0, 1, 2);
        } else {
            auto *label = new QLabel(GetLangText(f.labelId, f.label), pnl_edit);
            label->setObjectName(QStringLiteral("lbl_") + f.name);
            label->setBuddy(control);
            m_labels.insert(f.name, label);
            editLayout->addWidget(label, row, 0, Qt::AlignTop);
            editLayout->addWidget(control, row++, 1);
        }
        // The first control gets the focus unless a field asks for it with firstFocus; if several
        // ask, the last of them wins.
        if (!first || f.firstFocus)
            first = control;
    }
    editLayout->setColumnStretch(1, 1);

    // Makes the buttons and stores them in btn_Ok and btn_Cancel, so the connection of Ok has to
    // follow it. Cancel is already connected there.
    LayOutEditDialog(this, pnl_edit, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    if (first)
        first->setFocus();
    // The caption and the read-only look depend on the mode, which Setup sets after construction,
    // so they wait until the dialog is shown.
    OnShowModal = [this](QObject *) { ZFormShowModal(); };
    FinishCreate();
}

TMasterEditDialog::~TMasterEditDialog() = default;

// Makes the control for a field and registers it under the field's name. Value and SetValue depend
// on the control class chosen here for each kind, so a new kind needs a matching branch in both.
QWidget *TMasterEditDialog::createField(const TRegisterField &f)
{
    QWidget *control = nullptr;
    switch (f.kind) {
    case TFieldKind::Edit: {
        auto *edit = new QLineEdit(pnl_edit);
        if (f.maxLength > 0)
            edit->setMaxLength(f.maxLength);
        // textEdited is sent for typing but not for setText, so the handler does not call itself.
        // The cursor is put back because setText moves it to the end, which would disturb typing
        // in the middle of a word.
        if (f.upperCase)
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
                const int at = edit->cursorPosition();
                edit->setText(text.toUpper());
                edit->setCursorPosition(at);
            });
        control = edit;
        break;
    }
    case TFieldKind::Memo: {
        auto *memo = new QPlainTextEdit(pnl_edit);
        // Tab leads to the next field, as in the other controls, instead of adding a tab to the
        // text.
        memo->setTabChangesFocus(true);
        if (f.maxLength > 0)
            LimitMemoLength(memo, f.maxLength);
        memo->setMaximumHeight(90);
        control = memo;
        break;
    }
    case TFieldKind::Integer: {
        auto *spin = new QSpinBox(pnl_edit);
        spin->setRange(int(f.minimum), int(f.maximum));
        control = spin;
        break;
    }
    case TFieldKind::Float: {
        auto *spin = new TRegisterNumberSpin(pnl_edit);
        spin->numberFormat = f.numberFormat;
        // The decimals come first, because QDoubleSpinBox rounds the limits to the decimals in
        // force: with its default of two, a limit of 0.125 could not be held exactly.
        spin->setDecimals(f.decimals);
        spin->setRange(f.minimum, f.maximum);
        control = spin;
        break;
    }
    case TFieldKind::Date: {
        auto *date = new QDateEdit(pnl_edit);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
        control = date;
        break;
    }
    case TFieldKind::Check:
        control = new QCheckBox(GetLangText(f.labelId, f.label), pnl_edit);
        break;
    case TFieldKind::Lookup:
        control = new QComboBox(pnl_edit);
        break;
    case TFieldKind::Time: {
        auto *time = new QTimeEdit(pnl_edit);
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        control = time;
        break;
    }
    }
    control->setObjectName(f.name);
    // Must come before ReloadLookup, which finds the combo box by its name.
    m_fields.insert(f.name, control);
    if (f.kind == TFieldKind::Lookup)
        ReloadLookup(f.name);
    // A text or choice that Ok refuses while empty is marked while it is empty.
    if ((f.requiredTextId != 0 || !f.requiredText.isEmpty()) &&
        (qobject_cast<QLineEdit *>(control) || qobject_cast<QPlainTextEdit *>(control) ||
         qobject_cast<QComboBox *>(control)))
        MarkRequiredControl(control);
    return control;
}

namespace {

// Runs an action on F2 pressed in the watched control.
class TRegisterChooserKey : public QObject
{
public:
    TRegisterChooserKey(QObject *parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Unlike TKeyAction, this filter does not look at modifiers, so Shift+F2 opens the chooser
        // too.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_F2)
            return QObject::eventFilter(watched, event);
        m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

} // namespace

// F2 in the field calls choose with the present id and takes over the id it returns. Zero, a
// negative number or the same id means that nothing new was chosen. A name without a control is
// ignored.
void TMasterEditDialog::AddChooserKey(const QString &name, std::function<int(int current)> choose,
                                      const QStringList &reloaded)
{
    QWidget *control = Field(name);
    if (!control)
        return;
    auto *filter = new TRegisterChooserKey(control, [this, name, choose = std::move(choose), reloaded] {
        const int current = Value(name).toInt();
        const int chosen = choose(current);
        if (chosen <= 0 || chosen == current)
            return;
        // The lookups are reloaded before the value is set, since the chosen record may have been
        // made just now; without its item, SetValue would fall back to the empty row.
        for (const QString &lookup : reloaded)
            ReloadLookup(lookup);
        SetValue(name, chosen);
    });
    control->installEventFilter(filter);
    // Composite controls, such as a spin box, keep the focus in an inner line edit, and the key
    // press arrives there. The same filter therefore watches the children too.
    for (QWidget *child : control->findChildren<QWidget *>())
        child->installEventFilter(filter);
}

// Fills the combo from the field's statement, whose first column is the key and whose second is
// the shown text. An empty row comes first, standing for no choice. The former choice is kept if
// its key is still in the list; otherwise the empty row is selected.
void TMasterEditDialog::ReloadLookup(const QString &name, const QList<QPair<QString, QVariant>> &params)
{
    auto *combo = qobject_cast<QComboBox *>(Field(name));
    const TRegisterField *field = nullptr;
    for (const TRegisterField &f : m_def.fields)
        if (f.name == name)
            field = &f;
    // A lookup without a statement is filled by its register's hook.
    if (!combo || !field || field->lookupSql.isEmpty() || !RegisterSession())
        return;
    const QVariant kept = combo->currentData();
    combo->clear();
    combo->addItem(QString(), QVariant());
    TZRpcClientDBQuery query;
    query.SetSession(RegisterSession());
    query.SetSql({field->lookupSql});
    if (field->lookupSql.contains(QLatin1String(":langid"), Qt::CaseInsensitive))
        SetRegisterParam(query, QStringLiteral("langid"), langId);
    for (const auto &p : params)
        SetRegisterParam(query, p.first, p.second);
    // A parameter not given yet (the date of a list that depends on it) is null.
    static const QRegularExpression named(QStringLiteral(":(\\w+)"));
    // Goes through the names in the statement, so ":pdate" yields "pdate", and gives null to those
    // that have no type yet. The values passed by the caller are already set at this point and are
    // not touched.
    for (auto it = named.globalMatch(field->lookupSql); it.hasNext();) {
        const QString name = it.next().captured(1);
        const qiro::Param *given = query.Params().findParam(name);
        if (!given || given->dataType == ftUnknown)
            SetRegisterParam(query, name, QVariant());
    }
    query.Open();
    for (int i = 0; i < query.RecordCount(); ++i)
        combo->addItem(query.ValueAt(i, query.Fields(1)).toString(), query.ValueAt(i, query.Fields(0)));
    const int at = kept.isNull() ? -1 : combo->findData(kept);
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

// Returns the value in the form in which it is written. Null comes back for an unknown field, an
// unticked check box and the empty row of a lookup; a ticked box gives "y". Single-line text is
// trimmed, a memo is not. Numbers are returned as they are, so 0 stays 0 even with emptyAsNull.
QVariant TMasterEditDialog::Value(const QString &name) const
{
    QWidget *control = Field(name);
    const TRegisterField *field = nullptr;
    for (const TRegisterField &f : m_def.fields)
        if (f.name == name)
            field = &f;
    if (!control || !field)
        return QVariant();
    QVariant value;
    switch (field->kind) {
    case TFieldKind::Edit: {
        QString text = static_cast<QLineEdit *>(control)->text().trimmed();
        value = field->upperCase ? text.toUpper() : text;
        break;
    }
    case TFieldKind::Memo:
        value = static_cast<QPlainTextEdit *>(control)->toPlainText();
        break;
    case TFieldKind::Integer:
        return static_cast<QSpinBox *>(control)->value();
    case TFieldKind::Float:
        return static_cast<QDoubleSpinBox *>(control)->value();
    case TFieldKind::Date:
        return static_cast<QDateEdit *>(control)->date();
    case TFieldKind::Check:
        return static_cast<QCheckBox *>(control)->isChecked() ? QVariant(QStringLiteral("y")) : QVariant();
    case TFieldKind::Lookup:
        return static_cast<QComboBox *>(control)->currentData();
    case TFieldKind::Time: {
        // A time becomes a fraction of a day, the form RegisterTimeOfDay reads back: 06:00 is
        // 21600 seconds, divided by 86400 gives 0.25. With emptyAsNull, midnight stands for no
        // time given.
        const int seconds = static_cast<QTimeEdit *>(control)->time().msecsSinceStartOfDay() / 1000;
        if (seconds == 0 && field->emptyAsNull)
            return QVariant();
        return seconds / 86400.0;
    }
    }
    if (field->emptyAsNull && value.toString().isEmpty())
        return QVariant();
    return value;
}

// The counterpart of Value: finds the control's class and converts the value to suit it. An
// unknown name matches none of the branches and changes nothing. A check box is ticked by any
// non-blank text except "N" in either case.
void TMasterEditDialog::SetValue(const QString &name, const QVariant &value)
{
    QWidget *control = Field(name);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->setText(value.toString());
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        memo->setPlainText(value.toString());
    else if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(value.toInt());
    else if (auto *number = qobject_cast<QDoubleSpinBox *>(control))
        number->setValue(value.toDouble());
    else if (auto *time = qobject_cast<QTimeEdit *>(control))
        time->setTime(RegisterTimeOfDay(value));
    else if (auto *date = qobject_cast<QDateEdit *>(control))
        date->setDate(value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate());
    else if (auto *check = qobject_cast<QCheckBox *>(control))
        check->setChecked(!value.toString().trimmed().isEmpty() &&
                          value.toString().trimmed().compare(QLatin1String("N"), Qt::CaseInsensitive) != 0);
    else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The key may come in another type than the items hold, for example as the text "12" where
        // the items hold the number 12. It is looked up as it is, then as text, then as a whole
        // number; if none is found, the empty row at index 0 is selected.
        int at = value.isNull() ? 0 : combo->findData(value);
        if (at < 0 && !value.isNull())
            at = combo->findData(value.toString());
        if (at < 0 && !value.isNull() && value.toString().toInt() != 0)
            at = combo->findData(value.toString().toInt());
        combo->setCurrentIndex(at < 0 ? 0 : at);
    }
}

// Hiding a field also releases it from the required check in write_data, so the user is not asked
// for something that cannot be seen.
void TMasterEditDialog::SetFieldVisible(const QString &name, bool visible)
{
    if (QWidget *control = Field(name))
        control->setVisible(visible);
    if (QLabel *label = FieldLabel(name))
        label->setVisible(visible);
}

// Has to be called between construction and exec. The order inside matters: lookups first, then
// the values that select in them, then the row for the hooks, and the register's own setup last,
// when everything can be read or overruled.
void TMasterEditDialog::Setup(int aMode, int aRecordId, int aLangId, const QVariantMap &values)
{
    mode = aMode;
    recordId = aRecordId;
    langId = aLangId;
    // These lookups were first filled in the constructor, before the language was handed over, so
    // they are loaded again with the right one.
    for (const TRegisterField &f : m_def.fields)
        if (f.kind == TFieldKind::Lookup && f.lookupSql.contains(QLatin1String(":langid"), Qt::CaseInsensitive))
            ReloadLookup(f.name);
    for (const TRegisterField &f : m_def.fields) {
        if (f.listField.isEmpty())
            continue;
        // The keys of values are in upper case, as CurrentRow makes them. A field missing from the
        // row keeps what its control started with, except a date, which starts on today.
        const auto it = values.constFind(f.listField.toUpper());
        if (it != values.constEnd())
            SetValue(f.name, it.value());
        else if (f.kind == TFieldKind::Date)
            SetValue(f.name, qiro::ClockToday());
    }
    // The whole row is kept, including columns that have no field in the dialog, so hooks can
    // still get at them.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        extra.insert(it.key(), it.value());
    if (m_def.hooks.setupDialog)
        m_def.hooks.setupDialog(*this);
}

void TMasterEditDialog::ZFormShowModal()
{
    // Keeps the index within the three captions whatever the mode is; a mode above 2 would use the
    // caption for showing.
    const int index = std::clamp(mode, 0, 2);
    setWindowTitle(GetLangText(m_def.dialogCaptionIds[index], m_def.dialogCaptions[index]));
    if (mode == 2) {
        // Disabling the panel locks all its fields at once, while the buttons stay usable because
        // they belong to the dialog. The button colour as background makes the fields look
        // read-only.
        pnl_edit->setEnabled(false);
        for (QWidget *control : std::as_const(m_fields)) {
            QPalette palette = control->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Button));
            control->setPalette(palette);
        }
    }
}

// Always returns false, so a check can end with "return Refuse(...)". The focus goes to the named
// field only if it can take it. The dialog stays open for correction.
bool TMasterEditDialog::Refuse(int textId, const QString &text, const QString &focusField)
{
    AppMessageDlg(GetLangText(textId, text), mtWarning, mbOK);
    if (QWidget *control = Field(focusField))
        if (control->isEnabled() && control->isVisible())
            control->setFocus();
    return false;
}

// Saves according to the mode and closes the dialog when that succeeded. In mode 2 nothing is
// written: the dialog is accepted with saved still false, so EditRegisterRecord reports that there
// was no change.
void TMasterEditDialog::btn_OkClick()
{
    saved = false;
    bool ok = true;
    // The unique_ptr takes the waiting window down on each way out, including the returns in the
    // error branches.
    std::unique_ptr<Tfrm_Connecting> wait;
    if (mode != 2 && m_def.saveWaitTextId != 0) {
        const QString text = GetLangText(m_def.saveWaitTextId, m_def.saveWaitText);
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(text);
        wait->Label2->setText(text);
        wait->show();
    }
    try {
        if (mode != 2 && m_def.hooks.beforeSave)
            m_def.hooks.beforeSave(*this);
        if (mode == 0)
            ok = write_data(m_def.insertProc);
        else if (mode == 1)
            ok = write_data(m_def.updateProc);
    } catch (const EZClientDBError &e) {
        // The refusal's number is the call's error code, or the "ORA-" number of its text
        // when a trigger of the database raised it.
        const int oraCode = qiro::OraCodeOf(e.Message());
        // The first entry that fits decides. An entry for 20001 matches either a call that failed
        // with that code or a message containing "ORA-20001". The user gets the register's own
        // words, the focus goes to the field concerned, and the dialog stays open with the typed
        // data.
        for (const TRegisterDef::TWriteRefusal &refusal : m_def.writeRefusals)
            if (refusal.errorCode == e.ErrorCode() || (oraCode != 0 && refusal.errorCode == oraCode)) {
                saved = false;
                QString message = GetLangText(refusal.textId, refusal.text);
                if (refusal.secondTextId != 0 || !refusal.secondText.isEmpty())
                    message += QLatin1Char('\n') + GetLangText(refusal.secondTextId, refusal.secondText);
                // The text has already been looked up and joined, so it is passed without a text
                // number.
                Refuse(0, message, refusal.focusField);
                return;
            }
        // With quietWriteRefusals, a database error that no entry covers leaves the dialog open
        // without a message.
        if (!m_def.quietWriteRefusals)
            ShowRegisterError(this, e);
        return;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    wait.reset();
    if (ok)
        accept();
}

// Checks first, then writes: required fields, the register's validation, duplicates, and a last
// validation before the parameters are gathered. False means that a check refused and the dialog
// stays open; database errors are thrown to btn_OkClick.
bool TMasterEditDialog::write_data(const QString &procedure)
{
    saved = false;
    for (const TRegisterField &f : m_def.fields) {
        // A field is required when the definition has a refusal text for it. isHidden is true only
        // for controls hidden on purpose, so the check does not depend on the dialog being on
        // screen.
        if ((f.requiredTextId == 0 && f.requiredText.isEmpty()) || !Field(f.name) || Field(f.name)->isHidden())
            continue;
        if (Text(f.name).trimmed().isEmpty())
            return Refuse(f.requiredTextId, f.requiredText, f.name);
    }
    if (m_def.hooks.validate && !m_def.hooks.validate(*this))
        return false;
    if (!m_def.duplicateSql.isEmpty()) {
        TZRpcClientDBQuery query;
        query.SetSession(RegisterSession());
        query.SetSql({m_def.duplicateSql});
        SetRegisterParam(query, QStringLiteral("pcode"), Text(m_def.duplicateField));
        if (m_def.duplicateSql.contains(QLatin1String(":plang"), Qt::CaseInsensitive))
            SetRegisterParam(query, QStringLiteral("plang"), langId);
        query.Open();
        for (int i = 0; i < query.RecordCount(); ++i) {
            // The statement returns the ids of records with the same code. The record's own id is
            // no duplicate: modifying record 12, a result of 12 passes and 15 is refused. For a
            // new record recordId is 0, so any positive id is refused.
            const int found = query.ValueAt(i, query.Fields(0)).toInt();
            if (found > 0 && found != recordId)
                return Refuse(m_def.duplicateTextId, m_def.duplicateText, m_def.duplicateField);
        }
    }
    if (m_def.hooks.validateLast && !m_def.hooks.validateLast(*this))
        return false;

    // Fields without a parameter name are for show and are not written. The extraParams hook comes
    // last and can add to the finished list or change it.
    QList<QPair<QString, QVariant>> params;
    for (const TRegisterField &f : m_def.fields)
        if (!f.param.isEmpty())
            params.append({f.param, Value(f.name)});
    if (!m_def.langParam.isEmpty())
        params.append({m_def.langParam, langId});
    if (m_def.commitParam)
        params.append({QStringLiteral("pcommit"), QStringLiteral("y")});
    if (m_def.hooks.extraParams)
        m_def.hooks.extraParams(*this, params);

    const bool insert = mode == 0;
    // A write hook takes the place of the stored procedure. The id is then not set here, so a hook
    // that inserts has to put the new one into recordId, where EditRegisterRecord reads it.
    if (m_def.hooks.write) {
        m_def.hooks.write(*this, params);
        saved = true;
        if (m_def.hooks.afterWrite)
            m_def.hooks.afterWrite(*this);
        return true;
    }
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(procedure);
    // For a new record the id parameter is an output that brings back the number given by the
    // database; for a modified one it is the input that selects the record.
    sp.ParamByName(m_def.idParam) = {m_def.idParam, ftInteger,
                                     insert ? qiro::ParamType::Output : qiro::ParamType::Input,
                                     insert ? QVariant() : QVariant(recordId)};
    for (const auto &p : params) {
        const QVariant value =
            p.second.typeId() == QMetaType::QDate ? QVariant(QDateTime(p.second.toDate(), QTime(0, 0))) : p.second;
        sp.ParamByName(p.first) = {p.first, qiro::ParamDataTypeOf(value), qiro::ParamType::Input, value};
    }
    for (const QString &name : m_def.outputParams)
        sp.ParamByName(name) = {name, ftString, qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    // The new id travels from here through EditRegisterRecord to the list, which uses it to focus
    // the record.
    if (insert)
        recordId = sp.ParamByName(m_def.idParam).value.toInt();
    // Stored ahead of afterWrite, so that hook can already read what the procedure returned.
    for (const QString &name : m_def.outputParams)
        extra.insert(name, sp.ParamByName(name).value);
    saved = true;
    if (m_def.hooks.afterWrite)
        m_def.hooks.afterWrite(*this);
    return true;
}

// ---------------------------------------------------------------------------------
// Routines

namespace qiro::masterdata {

// Reads the whole result into maps with upper-case column names. Of two columns with the same
// name, only the value of the later one is kept. Without a session of its own it uses the one of
// the program; errors reach the caller.
QList<QVariantMap> RegisterQueryRows(const QString &sql, const QList<QPair<QString, QVariant>> &params,
                                     TZRpcClientDBSession *session)
{
    TZRpcClientDBQuery query;
    query.SetSession(session ? session : RegisterSession());
    query.SetSql({sql});
    for (const auto &p : params)
        SetRegisterParam(query, p.first, p.second);
    query.Open();
    QList<QVariantMap> rows;
    for (int r = 0; r < query.RecordCount(); ++r) {
        QVariantMap row;
        for (int i = 0; i < query.FieldCount(); ++i)
            row.insert(query.Fields(i)->FieldName().toUpper(), query.ValueAt(r, query.Fields(i)));
        rows.append(row);
    }
    return rows;
}

// Hands the new buttons back through the references. Only Cancel is connected here; what Ok does
// is up to the caller. The dialog must not have a layout yet, as this one becomes its main layout.
void LayOutEditDialog(QDialog *dialog, QWidget *panel, TZButton *&ok, TZButton *&cancel)
{
    ok = mrButton(dialog, "btn_Ok", -102, QStringLiteral("&Rendben"));
    cancel = mrButton(dialog, "btn_Cancel", -103, QStringLiteral("&Mégsem"));
    ok->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(panel, 1);
    layout->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

// Runs a procedure with the given inputs and returns the named outputs. The keys of the result are
// spelled as in outputs, not turned to upper case as in the query routines.
QVariantMap RunRegisterProc(const QString &procedure, const QList<QPair<QString, QVariant>> &params,
                            const QStringList &outputs)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(procedure);
    for (const auto &p : params) {
        const QVariant value =
            p.second.typeId() == QMetaType::QDate ? QVariant(QDateTime(p.second.toDate(), QTime(0, 0))) : p.second;
        sp.ParamByName(p.first) = {p.first, qiro::ParamDataTypeOf(value), qiro::ParamType::Input, value};
    }
    for (const QString &name : outputs) {
        // A name found in both lists, say "pid", was set as an input above; it becomes an input
        // and output, so its value is still sent and the changed one comes back. A name only in
        // outputs starts as an empty text output.
        qiro::Param &param = sp.ParamByName(name);
        if (param.paramType == qiro::ParamType::Input)
            param.paramType = qiro::ParamType::InputOutput; // an input the procedure gives back
        else
            param = {name, ftString, qiro::ParamType::Output, QVariant()};
    }
    sp.ExecProc();
    QVariantMap out;
    for (const QString &name : outputs)
        out.insert(name, sp.ParamByName(name).value);
    return out;
}

// Uses a query of its own for each call, so it needs no window and leaves no statement behind.
// Errors are thrown to the caller.
void RegisterExec(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    TZRpcClientDBQuery query;
    query.SetSession(RegisterSession());
    query.SetSql({sql});
    for (const auto &p : params)
        SetRegisterParam(query, p.first, p.second);
    query.ExecSQL();
}

// No rows gives an empty map, so value() on it returns an invalid QVariant and callers need no
// separate test. Further rows are ignored.
QVariantMap RegisterQueryRow(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    const QList<QVariantMap> rows = RegisterQueryRows(sql, params);
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

// Runs the dialog from creation to result. True means that it was accepted and something was
// written. After a cancel, newId and savedCode keep what the caller put in them.
bool EditRegisterRecord(const TRegisterDef &def, int id, int langId, int mode, const QVariantMap &values,
                        int &newId, const std::function<TMasterEditDialog *(QWidget *)> &create,
                        QString *savedCode)
{
    QWidget *owner = QApplication::activeWindow();
    std::unique_ptr<TMasterEditDialog> dialog(create ? create(owner) : new TMasterEditDialog(def, owner));
    dialog->Setup(mode, id, langId, values);
    if (dialog->exec() != QDialog::Accepted)
        return false;
    newId = dialog->recordId;
    if (savedCode)
        *savedCode = dialog->savedCode;
    return dialog->saved;
}

// Either right is enough, since whoever may edit must also be able to see the list; a register
// that names neither is open to everyone.
bool CheckRegisterViewRight(const TRegisterDef &def)
{
    if (def.viewRight.isEmpty() && def.editRight.isEmpty())
        return true;
    if ((!def.viewRight.isEmpty() && HasRight(def.viewRight, false)) ||
        (!def.editRight.isEmpty() && HasRight(def.editRight, false)))
        return true;
    // Both rights have already failed the silent test. CheckRight is called for its own response
    // to the user, and its result does not alter the refusal.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        if (!def.viewRight.isEmpty())
            dm->CheckRight(def.viewRight);
        if (!def.editRight.isEmpty())
            dm->CheckRight(def.editRight);
    }
    return false;
}

// Returns the chosen id, or the id passed in when the right is missing or the user cancels;
// description, code and result then stay untouched too. A caller can therefore store the return
// value without further tests.
int ChooseFromRegister(const std::function<TMasterRegisterForm *(QWidget *owner)> &create, int id,
                       QString &description, bool allowNew, bool allowModify, QString *code,
                       const std::function<void(TMasterRegisterForm &)> &prepare, TChooseResult *result)
{
    std::unique_ptr<TMasterRegisterForm> form(create(QApplication::activeWindow()));
    const TRegisterDef &def = form->Def();
    if (def.chooserChecksRights && !CheckRegisterViewRight(def))
        return id;
    form->SetChooseMode(true);
    form->allowNew = allowNew;
    form->allowModify = allowModify;
    // The present choice is the search target of the first load, so the list opens on it. The
    // description serves registers that may find a record by name.
    form->currentId = id;
    form->currentDescription = description.trimmed();
    // Runs after choose mode and the permissions are set, so the caller can still change them, as
    // RegisterBrowseOnly does.
    if (prepare)
        prepare(*form);
    if (form->exec() != QDialog::Accepted || (!form->hasChosen && form->chosenRows.isEmpty()))
        return id;
    if (result)
        result->rows = form->chosenRows;
    description = form->currentDescription;
    if (code)
        *code = form->currentCode;
    if (result) {
        result->id = form->currentId;
        result->description = form->currentDescription;
        result->code = form->currentCode;
        result->row = form->chosenRow;
    }
    return form->currentId;
}

// For use as the prepare argument of ChooseFromRegister: with browseOnly the select button
// disappears and a double click shows the record instead of taking it. With false the window is
// left as it was prepared.
std::function<void(TMasterRegisterForm &)> RegisterBrowseOnly(bool browseOnly)
{
    return [browseOnly](TMasterRegisterForm &form) {
        if (browseOnly)
            form.SetChooseMode(false);
    };
}

void OpenRegister(const std::function<TMasterRegisterForm *(QWidget *owner)> &create)
{
    std::unique_ptr<TMasterRegisterForm> form(create(QApplication::activeWindow()));
    form->exec();
}

} // namespace qiro::masterdata
