/*
 * Keeps the register of work shifts: a list window to browse, choose, delete and restore, and a
 * dialog to add, modify or view one shift. Server calls go through wsCall, and TWorkingShift
 * carries a shift between the list, the dialog and the server. Reload fills the list, Current
 * turns its focused row into a shift, EditWorkingShift runs the dialog, and WriteWorkingShift
 * stores the result, after which the list is loaded again at that id. Modifying and deleting hold
 * a record lock around the write. An invalid QTime means no time throughout, and an id above 0
 * marks a stored shift.
 */
#include "frontoffice/scheduling/workingshift.h"

#include "admin/mixedlog.h"
#include "base/conversions.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/scheduling/entrytimeedits.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/gridexportprint.h"
#include "shell/recordlock.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <exception>

using qiro::masterdata::RegisterLanguageId;
using qiro::masterdata::RegisterSession;
using qiro::masterdata::ShowRegisterError;

namespace {

// Prefixes the interface name, so callers give just the method. Failures come out as exceptions,
// which the windows catch and show.
QVariant wsCall(const char *method, const QVariantList &args)
{
    return RegisterSession()->Call(QStringLiteral("WorkingShiftInterface.") + QLatin1String(method), args);
}

// Keeps the first five characters, so "07:30:00" is read as 07:30. Empty text, or text that does
// not begin with HH:mm, gives an invalid time.
QTime wsTime(const QVariant &value)
{
    return QTime::fromString(value.toString().left(5), QStringLiteral("HH:mm"));
}

// The buddy makes the letter after the & in a label move the focus to its field.
QLabel *wsLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The server gets a time as a date and time text with a fixed date: 07:30 goes out as "1899.12.30.
// 07:30", and no time as an empty string. wsTime cannot read this form back, since its first five
// characters are "1899.".
QString WorkingShiftTimeText(const QTime &time)
{
    if (!time.isValid())
        return QString();
    return QStringLiteral("1899.12.30. ") + time.toString(QStringLiteral("HH:mm"));
}

// The arguments are matched by position, so their order must stay as it is. Description and code
// are trimmed, the memo is sent as typed. Returns the id the server answers with, which is how a
// new shift gets its key; failures propagate to the caller.
int WriteWorkingShift(const TWorkingShift &v)
{
    return wsCall("writeWorkingShift",
                  {v.id, v.description.trimmed(), v.memo, RegisterLanguageId(), v.code.trimmed(),
                   WorkingShiftTimeText(v.start), WorkingShiftTimeText(v.end), WorkingShiftTimeText(v.lunchStart),
                   WorkingShiftTimeText(v.lunchEnd), YesFlagText(v.deleted)})
        .toInt();
}

// --- The edit dialog ----------------------------------------------------------------------

Tworking_shift_insupd_frm::Tworking_shift_insupd_frm(int mode, const TWorkingShift &value, QWidget *owner)
    : TZForm(owner), m_mode(mode), m_value(value)
{
    // Mode 0 adds, 1 modifies and 2 views; the mode picks the caption here and decides below
    // whether anything can be changed.
    SetName(QStringLiteral("working_shift_insupd_frm"));
    const int captionId = mode == 0 ? 2003040 : mode == 1 ? 2003041 : 2003039;
    const char *caption = mode == 0 ? "Új műszak" : mode == 1 ? "Műszak módosítása" : "Műszak adatainak megtekintése";
    setWindowTitle(GetLangText(captionId, QString::fromUtf8(caption)));
    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    auto *g = new QGridLayout(pnl_edit);
    e_description = new QLineEdit(value.description, pnl_edit);
    e_description->setObjectName(QStringLiteral("e_description"));
    // The limit is set after the text, so a longer description is cut to 40 characters as the
    // dialog opens; the code is held to 2 in the same way.
    e_description->setMaxLength(40);
    e_code = new QLineEdit(value.code, pnl_edit);
    e_code->setObjectName(QStringLiteral("e_code"));
    e_code->setMaxLength(2);
    // A time edit cannot be empty, so a missing time is shown as 00:00, and Value turns 00:00 back
    // into a missing time.
    te_start = NewEntryTimeEdit(pnl_edit, "te_start", value.start.isValid() ? value.start : QTime(0, 0));
    te_end = NewEntryTimeEdit(pnl_edit, "te_end", value.end.isValid() ? value.end : QTime(0, 0));
    te_lunch_start = NewEntryTimeEdit(pnl_edit, "te_lunch_start", value.lunchStart.isValid() ? value.lunchStart : QTime(0, 0));
    te_lunch_end = NewEntryTimeEdit(pnl_edit, "te_lunch_end", value.lunchEnd.isValid() ? value.lunchEnd : QTime(0, 0));
    m_memo = new QPlainTextEdit(value.memo, pnl_edit);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    g->addWidget(wsLabel(pnl_edit, QStringLiteral("M&egnevezés"), e_description), 0, 0);
    g->addWidget(e_description, 0, 1, 1, 3);
    g->addWidget(wsLabel(pnl_edit, QStringLiteral("Kód"), e_code), 1, 0);
    g->addWidget(e_code, 1, 1);
    g->addWidget(wsLabel(pnl_edit, QStringLiteral("Kezdő időpont"), te_start), 2, 0);
    g->addWidget(te_start, 2, 1);
    g->addWidget(wsLabel(pnl_edit, QStringLiteral("Záró időpont"), te_end), 2, 2);
    g->addWidget(te_end, 2, 3);
    g->addWidget(wsLabel(pnl_edit, QStringLiteral("Ebéd kezdete"), te_lunch_start), 3, 0);
    g->addWidget(te_lunch_start, 3, 1);
    g->addWidget(wsLabel(pnl_edit, QStringLiteral("Ebéd vége"), te_lunch_end), 3, 2);
    g->addWidget(te_lunch_end, 3, 3);
    g->addWidget(m_memo, 4, 0, 1, 4);
    chk_deleted = new QCheckBox(QStringLiteral("Törölt"), pnl_edit);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    chk_deleted->setChecked(value.deleted);
    g->addWidget(chk_deleted, 5, 0, 1, 4);
    qiro::masterdata::LayOutEditDialog(this, pnl_edit, b_ok, b_cancel);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    // Disabling the panel disables the fields inside it as well. b_okClick also refuses this mode
    // by itself.
    if (mode == 2) {
        pnl_edit->setEnabled(false);
        b_ok->setEnabled(false);
    }
    // The dialog closes only after b_okClick has stored the shift; on a missing field, a duplicate
    // or a failed call it stays open with the input kept.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (b_okClick())
            accept();
    });
    e_description->setFocus();
    FinishCreate();
}

// Starts from m_value and replaces what the controls hold, so the id, which has no control, is
// carried along. After a successful OK that is the id returned by the server.
TWorkingShift Tworking_shift_insupd_frm::Value() const
{
    TWorkingShift v = m_value;
    v.description = e_description->text().trimmed();
    v.code = e_code->text().trimmed();
    v.memo = m_memo->toPlainText();
    // 00:00 is an empty time.
    const auto time = [](const QTimeEdit *edit) { return edit->time() == QTime(0, 0) ? QTime() : edit->time(); };
    v.start = time(te_start);
    v.end = time(te_end);
    v.lunchStart = time(te_lunch_start);
    v.lunchEnd = time(te_lunch_end);
    v.deleted = chk_deleted->isChecked();
    return v;
}

// Checks the required fields, then asks the server about the description, then writes. It returns
// true only when the write went through.
bool Tworking_shift_insupd_frm::b_okClick()
{
    if (m_mode == 2)
        return false;
    const TWorkingShift v = Value();
    // Start and end must be given while lunch may be left out. As 00:00 means no time, a shift
    // entered as 22:00 to 00:00 is refused with the message for the end time.
    const struct
    {
        bool missing;
        const char *label;
        QWidget *field;
    } required[] = {{v.description.isEmpty(), "Megnevezés", e_description},
                    {v.code.isEmpty(), "Kód", e_code},
                    {!v.start.isValid(), "Kezdő időpont", te_start},
                    {!v.end.isValid(), "Záró időpont", te_end}};
    // Stops at the first missing field, so the user gets one message and the focus lands where the
    // input is needed.
    for (const auto &r : required)
        if (r.missing) {
            AppMessageDlg(GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), QString::fromUtf8(r.label)),
                          mtWarning, mbOK);
            r.field->setFocus();
            return false;
        }
    try {
        // The id goes along with the description, and any count above 0 blocks the save.
        if (wsCall("checkDuplicateWorkingShiftDescription", {v.id, v.description}).toInt() > 0) {
            AppMessageDlg(GetLangText(1000335, QStringLiteral("Duplicated description!")), mtWarning, mbOK);
            e_description->setFocus();
            return false;
        }
        // The write comes second on purpose: if it throws, m_value still has the old id, and
        // another OK sends the shift under that same id.
        m_value = v;
        m_value.id = WriteWorkingShift(v);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// Opens the dialog on a copy of value and changes value only when the shift was stored; on cancel,
// and in view mode, it returns false and leaves value alone. Without an owner the active window
// becomes the parent.
bool EditWorkingShift(int mode, TWorkingShift &value, QWidget *owner)
{
    Tworking_shift_insupd_frm form(mode, value, owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted || mode == 2)
        return false;
    const int id = form.Value().id;
    value = form.Value();
    value.id = id > 0 ? id : value.id;
    return true;
}

// --- The register ---------------------------------------------------------------------------

Tworking_shift_frm::Tworking_shift_frm(bool allowNew, bool allowModify, bool browseOnly, QWidget *owner)
    : TZForm(owner), m_browseOnly(browseOnly)
{
    // Builds the list window, loads it once and leaves the focus near the top; a caller who wants
    // a certain shift focused calls Reload again with its id.
    SetName(QStringLiteral("working_shift_frm"));
    setWindowTitle(GetLangText(2003035, QStringLiteral("Műszakok")));
    // Changes need the right as well as the caller's leave.
    const bool mayChange = HasRight(QStringLiteral("service_params"), false);
    m_allowNew = allowNew && mayChange;
    m_allowModify = allowModify && mayChange;
    m_list = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    auto *page = new QVBoxLayout(this);
    chk_deleted = new QCheckBox(QStringLiteral("&Törölttek is"), this);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    page->addWidget(chk_deleted);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = qiro::masterdata::CreateRegisterView(
        grid,
        {{QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Megnevezés"), true},
         {QStringLiteral("CODE"), 0, QStringLiteral("Kód")},
         {QStringLiteral("WORK_START"), 0, QStringLiteral("Kezdő időpont")},
         {QStringLiteral("WORK_END"), 0, QStringLiteral("Záró időpont")},
         {QStringLiteral("LUNCH_START"), 0, QStringLiteral("Ebéd kezdete")},
         {QStringLiteral("LUNCH_END"), 0, QStringLiteral("Ebéd vége")},
         {QStringLiteral("DELETED"), 0, QStringLiteral("Törölt"), false, true}},
        m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    page->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    b_new = NamedButton(this, "b_new", QStringLiteral("Új"));
    b_mod = NamedButton(this, "b_mod", QStringLiteral("Módosít"));
    b_del = NamedButton(this, "b_del", GetLangText(1000141, QStringLiteral("Töröl")));
    b_log = NamedButton(this, "b_log", QStringLiteral("&Napló"));
    b_list = NamedButton(this, "b_list", QStringLiteral("&Listáz"));
    b_choose = NamedButton(this, "b_choose", QStringLiteral("&Kiválaszt"));
    b_close = NamedButton(this, "b_close", GetLangText(1000037, QStringLiteral("&Bezárás")));
    for (TZButton *b : {b_new, b_mod, b_del, b_log, b_list})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_choose);
    buttons->addWidget(b_close);
    page->addLayout(buttons);
    // When browsing there is nothing to hand back, so the choose button is hidden, and its handler
    // checks the visibility too.
    b_choose->setVisible(!browseOnly);
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] { b_modClick(); });
    connect(b_del, &QPushButton::clicked, this, [this] { b_delClick(); });
    // The log is opened for a stored shift only; an empty list gives no positive id.
    connect(b_log, &QPushButton::clicked, this, [this] {
        const TWorkingShift c = Current();
        if (c.id > 0)
            ShowMixedLog(QStringLiteral("working_shift"), c.id, c.description);
    });
    connect(b_list, &QPushButton::clicked, this, [this] { ShowGridExportPrint(this, grid, windowTitle(), QString(), true, true); });
    connect(b_choose, &QPushButton::clicked, this, [this] {
        if (b_choose->isVisible() && b_choose->isEnabled())
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Passing the focused id keeps the same shift focused when deleted rows are added or removed,
    // as long as it is still listed.
    connect(chk_deleted, &QCheckBox::toggled, this, [this] { Reload(Current().id); });
    // Double-click chooses when the window was opened for choosing; when browsing it opens the
    // shift for viewing instead.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_browseOnly) {
            b_choose->click();
        } else if (TWorkingShift c = Current(); c.id > 0) {
            EditWorkingShift(2, c, this);
        }
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { UpdateButtons(); });
    tv->installEventFilter(this);
    resize(640, 420);
    // No id and no description here, so the focus falls back to the row limit in Reload.
    Reload(0);
    FinishCreate();
}

Tworking_shift_frm::~Tworking_shift_frm() = default;

// Loads the list and sets the focus: on the row with the given id or, when no id is given, on the
// first row whose description begins with the text, ignoring case. A failed load is shown and the
// method returns before touching the focus or the buttons.
void Tworking_shift_frm::Reload(int id, const QString &description)
{
    // Taken before the load, because the new data can move the focus.
    const int row = tv->FocusedRowIndex();
    // The column tells rows apart only when deleted shifts are listed, so it is shown just then.
    if (TZcxGridDBColumn *deleted = tv->ColumnByFieldName(QStringLiteral("DELETED")))
        deleted->SetVisible(chk_deleted->isChecked());
    try {
        m_list->LoadJsonResult(wsCall("getWorkingShifts", {chk_deleted->isChecked() ? QStringLiteral("y") : QStringLiteral("n")}));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Without a match the old index is held inside the new list: index 5 with 3 records left
    // becomes 2. An empty list gives -1, and then no focus is set.
    int target = std::min(std::max(row, 0), m_list->RecordCount() - 1);
    for (int r = 0; r < m_list->RecordCount(); ++r) {
        const int rowId = m_list->ValueAt(r, m_list->FieldByName(QStringLiteral("ID"))).toInt();
        const QString text = m_list->ValueAt(r, m_list->FieldByName(QStringLiteral("DESCRIPTION"))).toString();
        if ((id > 0 && rowId == id) || (id <= 0 && !description.isEmpty() && text.startsWith(description, Qt::CaseInsensitive))) {
            target = r;
            break;
        }
    }
    // The loop counts record positions, while the view counts rows in its own display order, so
    // the position is converted first.
    if (target >= 0)
        tv->SetFocusedRowIndex(tv->Engine().indexOfPosition(target));
    UpdateButtons();
}

// With no list or no focused row it returns an untouched TWorkingShift, and callers test the id
// before using it.
TWorkingShift Tworking_shift_frm::Current() const
{
    TWorkingShift v;
    const int row = tv->FocusedRowIndex();
    if (!m_list->Active() || row < 0 || row >= m_list->RecordCount())
        return v;
    // The reverse step of the one in Reload: the focused view row is turned into the record
    // position the dataset is read by. Using the row directly would pick another shift once the
    // view is sorted.
    const int p = tv->RowPosition(row);
    const auto at = [this, p](const char *field) { return m_list->ValueAt(p, m_list->FieldByName(QLatin1String(field))); };
    v.id = at("ID").toInt();
    v.description = at("DESCRIPTION").toString();
    v.memo = at("MEMO").toString();
    v.code = at("CODE").toString();
    v.start = wsTime(at("WORK_START"));
    v.end = wsTime(at("WORK_END"));
    v.lunchStart = wsTime(at("LUNCH_START"));
    v.lunchEnd = wsTime(at("LUNCH_END"));
    // Only the flag the save writes counts as deleted.
    v.deleted = at("DELETED").toString() == QLatin1String("y");
    return v;
}

// A deleted shift cannot be modified until it is restored. The delete button serves both ways, so
// its text follows the focused row's flag, and b_delClick flips that same flag.
void Tworking_shift_frm::UpdateButtons()
{
    const TWorkingShift c = Current();
    b_new->setEnabled(m_allowNew);
    b_mod->setEnabled(m_allowModify && c.id > 0 && !c.deleted);
    b_del->setEnabled(m_allowModify && c.id > 0);
    b_del->setText(c.deleted ? GetLangText(1000143, QStringLiteral("Visszaállít")) : GetLangText(1000141, QStringLiteral("Töröl")));
    b_log->setEnabled(c.id > 0);
    b_list->setEnabled(m_list->Active() && m_list->RecordCount() > 0);
    b_choose->setEnabled(c.id > 0);
}

// A stored shift comes back with its new id, and reloading with it puts the focus on the new row.
void Tworking_shift_frm::b_newClick()
{
    if (!b_new->isEnabled())
        return;
    TWorkingShift value;
    if (EditWorkingShift(0, value, this))
        Reload(value.id);
}

void Tworking_shift_frm::b_modClick()
{
    if (!b_mod->isEnabled())
        return;
    TWorkingShift value = Current();
    // The lock is held for as long as the dialog is open, so that two users cannot edit the same
    // shift at once. When it is not granted, the dialog does not open.
    TRecordLock lock(QStringLiteral("working_shift"), value.id, windowTitle() + QStringLiteral(" - ") + value.description,
                     GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
    if (!lock.Locked())
        return;
    const bool stored = EditWorkingShift(1, value, this);
    // Released whether or not the dialog stored anything, and before the list is read again.
    lock.Release();
    if (stored)
        Reload(value.id);
}

// Deletes or restores by flipping the flag and writing the whole shift back; no row is removed
// here. The question depends on the current state of the flag.
void Tworking_shift_frm::b_delClick()
{
    if (!b_del->isEnabled())
        return;
    TWorkingShift value = Current();
    const int answer = value.deleted
                           ? AppMessageDlgByID(1001095, mtConfirmation, mbYes | mbNo,
                                               QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"))
                           : AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo,
                                               QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"));
    if (answer != mrYes)
        return;
    // Taken after the answer, so the record is not blocked for others while the question is on
    // screen.
    TRecordLock lock(QStringLiteral("working_shift"), value.id, windowTitle() + QStringLiteral(" - ") + value.description,
                     GetLangText(1011093, QStringLiteral("The record is locked by another user!")));
    if (!lock.Locked())
        return;
    value.deleted = !value.deleted;
    try {
        WriteWorkingShift(value);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Reached after a failed write as well, so the lock is given back and the list shows the state
    // the server has. With deleted shifts hidden, a shift just deleted is missing from the new
    // list and the focus goes to the row limit.
    lock.Release();
    Reload(value.id);
}

bool Tworking_shift_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        // Enter chooses (or shows), Ctrl+Enter modifies, Insert and Delete as their buttons.
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ControlModifier)) {
            // Sends Enter through the double-click handler, so both choose or view by the same
            // rule.
            emit tv->doubleClicked(tv->currentIndex());
            return true;
        }
        if (qiro::masterdata::RouteListKeyToButton(event, nullptr, b_mod, b_new, b_del))
            return true;
    }
    // The buttons are brought up to date when the list gets the focus back, for instance from a
    // dialog.
    if (watched == tv && event->type() == QEvent::FocusIn)
        UpdateButtons();
    return TZForm::eventFilter(watched, event);
}

// On entry id and description say which shift to focus, the id first; on return they hold the
// chosen one. They are left unchanged on cancel and when browsing, and the result is then false.
bool ShowWorkingShiftsRegister(int &id, QString &description, bool allowNew, bool allowModify, bool browseOnly,
                               QWidget *owner)
{
    Tworking_shift_frm form(allowNew, allowModify, browseOnly, owner ? owner : QApplication::activeWindow());
    // The constructor has already loaded the list; this second load is what places the focus on
    // the caller's shift.
    form.Reload(id, description);
    if (form.exec() != QDialog::Accepted || browseOnly)
        return false;
    const TWorkingShift chosen = form.Current();
    id = chosen.id;
    description = chosen.description;
    return chosen.id > 0;
}

// Opens the register for maintenance with new and modify allowed, as far as the user's right
// permits. Browsing returns nothing, so the two variables just satisfy the call.
void ShowWorkingShifts(QWidget *owner)
{
    int id = 0;
    QString description;
    ShowWorkingShiftsRegister(id, description, true, true, true, owner);
}
