/*
 * Lists the discount groups with ids above 2 and lets the user add, edit, view, mark deleted,
 * restore, log and print them. Refresh runs the query and tries to return to the remembered group,
 * while takeRow copies the current row into m_currentId and m_currentDescription and sets the
 * buttons from it. The click handlers work from those two members, so they must follow every row
 * change. Editing and deleting hold a record lock around the write and release it on the error
 * path too. A write sets m_changed, which makes done drop the shared lookup lists on closing.
 */
#include "parts/master/discounts/discountheads.h"

#include "admin/mixedlog.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsguard.h"
#include "parts/master/discounts/discountheadedit.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The literals are read as UTF-8 because they hold accented Hungarian letters, so this source must
// stay saved as UTF-8.
QString dlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// Builds the controls first, then the connections, and loads the list last, since Refresh and
// takeRow use the grid, the checkbox and the buttons without checking that they exist.
Tdiscount_head_frm::Tdiscount_head_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("discount_head_frm"));
    setWindowTitle(dlText(2102485, "Akciós engedmény csoportok"));
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetSession(RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    tv_list = PartsListGrid(this, "tv_list", m_source.get(),
                            {{"DESCRIPTION", 1002049, "Megnevezés"},
                             {"CODE", 1000150, "Kód"},
                             {"VALID_FROM", 1000321, "VALID FROM"},
                             {"VALID_TO", 1000322, "VALID TO"},
                             {"DELETED", 1000267, "DELETED"}});
    cb_deleted = new QCheckBox(dlText(1000146, "&Törölttek is"), this);
    cb_deleted->setObjectName(QStringLiteral("cb_deleted"));
    b_new = NamedButton<TZButton>(this, "b_new", 1000139, "Új");
    b_modify = NamedButton<TZButton>(this, "b_modify", 1000140, "Módosít");
    b_delete = NamedButton<TZButton>(this, "b_delete", 1000141, "Töröl");
    b_log = NamedButton<TZButton>(this, "b_log", 1000352, "&Napló");
    b_print = NamedButton<TZButton>(this, "b_print", 1000934, "&Listáz");
    b_close = NamedButton<TZButton>(this, "b_close", 1000037, "Close");
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cb_deleted);
    for (TZButton *b : {b_new, b_modify, b_delete, b_log, b_print})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tv_list, 1);
    layout->addLayout(buttons);
    resize(720, 480);

    // Wraps a member function without arguments as a slot, so that each such button goes through
    // RunPartsAction and the bool that clicked and toggled send is dropped. Log and print need
    // arguments and therefore have their own lambdas below.
    const auto run = [this](void (Tdiscount_head_frm::*fn)()) {
        return [this, fn] { RunPartsAction(this, [this, fn] { (this->*fn)(); }); };
    };
    connect(b_new, &QPushButton::clicked, this, run(&Tdiscount_head_frm::b_newClick));
    connect(b_modify, &QPushButton::clicked, this, run(&Tdiscount_head_frm::b_modifyClick));
    connect(b_delete, &QPushButton::clicked, this, run(&Tdiscount_head_frm::b_deleteClick));
    connect(cb_deleted, &QCheckBox::toggled, this, run(&Tdiscount_head_frm::Refresh));
    connect(b_log, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] { ShowMixedLog(QStringLiteral("DISCOUNT_HEAD"), m_currentId, m_currentDescription); });
    });
    connect(b_print, &QPushButton::clicked, this, [this] {
        RunPartsAction(this, [this] { ShowGridExportPrint(this, tv_list, windowTitle(), windowTitle(), true, true); });
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // Keeps the remembered group and the buttons in step with the cursor. It also fires while
    // Refresh is moving the cursor, which Refresh has to allow for.
    m_list->AfterScroll = [this](TDataSet *) { takeRow(); };
    // Keys arrive at the grid itself but mouse events at its viewport, so the filter is needed on
    // both.
    tv_list->installEventFilter(this);
    tv_list->viewport()->installEventFilter(this);
    // takeRow never touches this button: a new group can be added even when the list is empty.
    b_new->setEnabled(true);
    RunPartsAction(this, [this] { Refresh(); });
}

// Defined here and not in the header, because the unique_ptr members need the complete dataset
// types to delete them. The source is declared after the list and so is destroyed before the
// dataset it points to.
Tdiscount_head_frm::~Tdiscount_head_frm() = default;

// Gives an empty string for a closed or empty list and for an unknown field, so callers need no
// check of their own. An empty DELETED therefore reads as live, and callers test for a row
// separately.
QString Tdiscount_head_frm::rowText(const char *field) const
{
    if (!m_list->Active() || m_list->RecordCount() == 0)
        return QString();
    const TField *f = m_list->FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// Rereads the list and puts the cursor back on the remembered group. To show a certain group
// afterwards, set m_currentId before calling, as afterDialog does.
void Tdiscount_head_frm::Refresh()
{
    m_list->Close();
    // The list follows the language the user works in now.
    m_langId = RegisterLanguageId();
    const bool deleted = cb_deleted->isChecked();
    // The language parameter is used twice, for the name and for the memo. The middle line is
    // either empty or the filter that hides deleted groups, so it has to stay between the where
    // clause and the order by.
    m_list->SetSql({QStringLiteral("select h.discount_head_id, h.code, paramsname('DISCOUNT_HEAD', :langid, "
                                   "h.discount_head_id) description, paramsmemo('DISCOUNT_HEAD', :langid, "
                                   "h.discount_head_id) memo, h.valid_from, h.valid_to, h.deleted, "
                                   "h.checklist_promo_flg, h.checklist_id, h.checklist_item_id, h.checklist_promo_pic "
                                   "from discount_head h where h.discount_head_id > 2"),
                    deleted ? QString() : QStringLiteral("and h.deleted is null"),
                    QStringLiteral("order by upper(description)")});
    SetRegisterParam(*m_list, QStringLiteral("langid"), m_langId);
    // Opening moves onto the first row: the remembered group is found afterwards.
    const int wantedId = m_currentId;
    const QString wantedDescription = m_currentDescription;
    m_list->Open();
    if (TZcxGridDBColumn *c = tv_list->ColumnByFieldName(QStringLiteral("DELETED")))
        c->SetVisible(deleted);
    // The id is tried first, then the description as a case-insensitive beginning, then the first
    // row. For example, when group 7 "Tavasz" has just been marked deleted and deleted ones are
    // hidden, id 7 is gone from the result, and the cursor goes to a group such as "Tavasz 2" if
    // there is one.
    bool found = wantedId > 0 && m_list->Locate(QStringLiteral("DISCOUNT_HEAD_ID"), wantedId, 0);
    if (!found && !wantedDescription.isEmpty())
        found = m_list->Locate(QStringLiteral("DESCRIPTION"), wantedDescription, loCaseInsensitive | loPartialKey);
    if (!found)
        m_list->First();
    // Called directly as well, so that an empty result clears the remembered group and disables
    // the row buttons without depending on a scroll event.
    takeRow();
    tv_list->setFocus();
}

// The only place that derives the button states from the row. A live row can be modified and
// deleted; a deleted row can only be restored, so the delete button stays enabled and changes its
// caption; with no row, modify, delete and log are all disabled.
void Tdiscount_head_frm::takeRow()
{
    const bool row = m_list->Active() && m_list->RecordCount() > 0;
    m_currentId = row ? rowText("DISCOUNT_HEAD_ID").toInt() : 0;
    m_currentDescription = row ? rowText("DESCRIPTION") : QString();
    const bool live = row && rowText("DELETED").isEmpty();
    b_modify->setEnabled(live);
    b_delete->setEnabled(row);
    b_delete->setText(row && !live ? dlText(1000143, "Visszaállít") : dlText(1000141, "Töröl"));
    b_log->setEnabled(row);
}

QString Tdiscount_head_frm::lockInfo() const
{
    return QStringLiteral("Akciós engedmény csoportok - ") + m_currentDescription;
}

// The id stays 0 in the values, and the dialog hands back the written group's id, which
// afterDialog uses to select it.
void Tdiscount_head_frm::b_newClick()
{
    TDiscountHeadValues v;
    v.langId = m_langId;
    v.mode = 0;
    int id = 0;
    const bool wrote = EditDiscountHead(v, id, this);
    afterDialog(wrote, id);
}

// Takes the values from the list row, without a query of its own. Empty number fields become 0,
// and any text at all in the two promotion fields counts as set.
TDiscountHeadValues Tdiscount_head_frm::rowValues(int mode) const
{
    TDiscountHeadValues v;
    v.id = m_currentId;
    v.langId = m_langId;
    v.mode = mode;
    v.code = rowText("CODE");
    v.description = rowText("DESCRIPTION");
    v.memo = rowText("MEMO");
    // Only the first ten characters, yyyy-MM-dd, are parsed, so a time part after them does no
    // harm. An empty field gives an invalid QDate.
    v.validFrom = QDate::fromString(rowText("VALID_FROM").left(10), Qt::ISODate);
    v.validTo = QDate::fromString(rowText("VALID_TO").left(10), Qt::ISODate);
    v.promo = !rowText("CHECKLIST_PROMO_FLG").isEmpty();
    v.picture = !rowText("CHECKLIST_PROMO_PIC").isEmpty();
    v.checklistId = rowText("CHECKLIST_ID").toInt();
    v.checklistItemId = rowText("CHECKLIST_ITEM_ID").toInt();
    return v;
}

// Viewing takes no lock and ignores the dialog's result, as mode 2 is not followed by a reread.
void Tdiscount_head_frm::viewClick()
{
    if (m_currentId <= 0)
        return;
    int id = 0;
    EditDiscountHead(rowValues(2), id, this);
}

// The button is disabled for deleted rows, but the check is repeated here because the method is
// public and can be called without the button.
void Tdiscount_head_frm::b_modifyClick()
{
    if (m_currentId <= 0 || !rowText("DELETED").isEmpty())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The id is kept in a local because m_currentId follows the cursor; the unlock must name the
    // same record as the lock.
    const int locked = m_currentId;
    if (!dm || !dm->LockRecord(QStringLiteral("DISCOUNT_HEAD"), locked, lockInfo(),
                               dlText(1011093, "The record is locked by another user!")))
        return;
    bool wrote = false;
    int id = locked;
    try {
        wrote = EditDiscountHead(rowValues(1), id, this);
    } catch (...) {
        dm->UnlockRecord(QStringLiteral("DISCOUNT_HEAD"), locked);
        throw;
    }
    dm->UnlockRecord(QStringLiteral("DISCOUNT_HEAD"), locked);
    takeRow();
    afterDialog(wrote, id);
}

// After a cancelled dialog the list stays as it is. After a write the id is set first, so that
// Refresh looks for the written group, including one just created.
void Tdiscount_head_frm::afterDialog(bool wrote, int id)
{
    if (!wrote)
        return;
    m_changed = true;
    m_currentId = id;
    Refresh();
}

// Deletes and restores with the same statement: the group's row stays in the table and only its
// mark changes.
void Tdiscount_head_frm::b_deleteClick()
{
    if (m_currentId <= 0)
        return;
    const bool live = rowText("DELETED").isEmpty();
    if (AppMessageDlg(live ? dlText(1001094, "Biztos, hogy törlésre jelöli a rekordot?")
                           : dlText(1001095, "Biztos, hogy visszavonja a rekord törlését?"),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = m_currentId;
    if (!dm || !dm->LockRecord(QStringLiteral("DISCOUNT_HEAD"), id, lockInfo(),
                               dlText(1011093, "The record is locked by another user!")))
        return;
    try {
        TZRpcClientDBQuery work;
        work.SetSession(RegisterSession());
        // The mark is turned round on the server: null becomes 'y' and 'y' becomes null. The block
        // commits by itself, so no separate commit follows.
        work.SetSql({QStringLiteral("begin update discount_head set deleted = case when deleted is null then 'y' "
                                    "else null end where discount_head_id = :pid; commit; end;")});
        SetRegisterParam(work, QStringLiteral("pid"), id);
        work.ExecSQL();
        m_changed = true;
    } catch (...) {
        dm->UnlockRecord(QStringLiteral("DISCOUNT_HEAD"), id);
        // The list is reread after a failure too, so that the window shows the stored state before
        // the error goes on to the caller.
        Refresh();
        throw;
    }
    dm->UnlockRecord(QStringLiteral("DISCOUNT_HEAD"), id);
    Refresh();
}

// Returning true ends the handling of the event. For Enter this matters because a QDialog would
// otherwise take it as a press of its default button.
bool Tdiscount_head_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_list->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        RunPartsAction(this, [this] { viewClick(); });
        return true;
    }
    if (watched == tv_list && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Tested before plain Enter, and consumed even when modify is disabled; otherwise
        // Ctrl+Enter on a deleted row would fall through and open the view.
        if (enter && (key->modifiers() & Qt::ControlModifier)) {
            if (b_modify->isEnabled())
                RunPartsAction(this, [this] { b_modifyClick(); });
            return true;
        }
        if (enter) {
            RunPartsAction(this, [this] { viewClick(); });
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            RunPartsAction(this, [this] { b_newClick(); });
            return true;
        }
        // With the button disabled the key is not consumed and goes on to the base class.
        if (key->key() == Qt::Key_Delete && b_delete->isEnabled()) {
            RunPartsAction(this, [this] { b_deleteClick(); });
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Every way of closing a QDialog by accept or reject ends here, so the lookup lists are dropped
// once per window and not after each write.
void Tdiscount_head_frm::done(int result)
{
    // The other windows read the groups again when they next need them.
    if (m_changed)
        if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
            lists->InvalidateLookupDSAll(QStringLiteral("get_discount_group"));
    TZForm::done(result);
}

// The right is checked before the window is created, so its constructor never runs the query for a
// user without it.
void ShowDiscountHeads(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("discounts_read")))
        return;
    ShowModalForm([](QWidget *o) -> QDialog * { return new Tdiscount_head_frm(o); });
    Q_UNUSED(owner)
}
