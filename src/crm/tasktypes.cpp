/*
 * Describes the task type register as data plus hooks, and builds on it the list window, its edit
 * dialog, the chooser and the editor of follow-up chains. One shared definition serves the list
 * window, the dialog and EditTaskType, so a change to it reaches all three. A chain is stored as
 * pairs of type ids in task_type_link: the chain window writes them through a stored procedure and
 * ChooseNextTaskType reads them to settle the next task. Both read through ttFollowUps, so deleted
 * follow-ups drop out in both places. A separate window shows a user by user matrix whose cells
 * are toggled by double click or Space.
 */
#include "crm/tasktypes.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// True when the current row's system type holds more than blanks. It relies on system_type being
// selected by the register's list query, although no column shows it. Callers that may have no row
// test HasCurrentRow first.
bool ttSystemType(TMasterRegisterForm &w)
{
    return !w.CurrentValue(QStringLiteral("SYSTEM_TYPE")).toString().trimmed().isEmpty();
}

// The follow-up types of a type that are not deleted, by follow-up id: id, system type, name.
QList<QVariantMap> ttFollowUps(int taskTypeId)
{
    // Names come in the default language of the database, not that of the user. The aliases id,
    // system_type and description are read by the callers as upper case keys. An empty result
    // means that the type has no live follow-up.
    return RegisterQueryRows(
        QStringLiteral("select l.task_type_id2 id, t.system_type, paramsname('TASK_TYPE', def_language, "
                       "l.task_type_id2) description from task_type_link l, task_type t "
                       "where l.task_type_id1 = :ptype and t.task_type_id = l.task_type_id2 and t.deleted is null "
                       "order by l.task_type_id2"),
        {{QStringLiteral("ptype"), taskTypeId}});
}

} // namespace

namespace qiro::crm {

// Shared by registers whose names live in params_name. It replaces the whole field list and the
// duplicate check of d, so fields of a register's own must be added after this call. namesTable is
// put into the SQL text and compared with upper(table_id), so it must be given in upper case:
// "task_type" would match nothing and no duplicate would be found.
void SetNameAndMemoFields(TRegisterDef &d, const QString &namesTable)
{
    d.fields = {
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true, .emptyAsNull = false},
        {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo, .emptyAsNull = false},
    };
    // Deleted records count: a name may not come back in another letter case.
    d.duplicateSql = QStringLiteral("select record_id from params_name where upper(table_id) = '%1' "
                                    "and lang_id = :plang and upper(description) = upper(:pcode)")
                         .arg(namesTable);
    // Must equal the name of the first field above, since the duplicate check refers to the field
    // by that name.
    d.duplicateField = QStringLiteral("ebx_Description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
}

const TRegisterDef &TaskTypeRegister()
{
    // Built once, at the first call, and then shared, so the returned reference stays valid for
    // the windows and dialogs that are given it. The hooks must keep no state of one window here;
    // they get the window as a parameter.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("task_type_frm"), 2102548, QStringLiteral("Feladat típusok"),
                    QStringLiteral("html/task_type.html"));
        d.SetTable(QStringLiteral("task_type"), QStringLiteral("task_type"), QStringLiteral("task_type_id"),
                   QStringLiteral("TASK_TYPE_ID"));
        // link_no counts the chains in which the type stands as a follow-up, not the follow-ups it
        // has itself; confirmDelete reads it. The closing "where 1 = 1" lets a filter be added
        // that begins with "and".
        d.listSql = {
            QStringLiteral("select t.task_type_id, t.deleted, t.system_type,"),
            QStringLiteral("       paramsname('TASK_TYPE', :langid, t.task_type_id) description,"),
            QStringLiteral("       paramsmemo('TASK_TYPE', :langid, t.task_type_id) memo,"),
            QStringLiteral("       (select count(*) from task_type_link l where l.task_type_id2 = t.task_type_id) link_no"),
            QStringLiteral("  from task_type t where 1 = 1"),
            QString(),
        };
        // Index, counted from 0, of the empty string that ends listSql: the select takes 0 to 3,
        // the from line is 4, the empty one 5. A line added to the query before it must raise this
        // number too.
        d.filterLine = 5;
        d.liveFilter = QStringLiteral("   and t.deleted is null");
        d.columns = {
            {.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
             .sorted = true},
            {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
             .deletedOnly = true},
        };
        d.editRight = QStringLiteral("tasks");
        // ChooseTaskType makes its own check, where one of three rights is enough.
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("task_type_insupd_frm"), {2102549, 2102550, 2102551},
                    {QStringLiteral("Új feladat típus"), QStringLiteral("Feladat típus módosítása"),
                     QStringLiteral("Feladat típus megtekintése")},
                    QStringLiteral("html/task_type.html"));
        d.dialogFactory = MakeRegisterDialog<Ttask_type_insupd_frm>;
        SetNameAndMemoFields(d, QStringLiteral("TASK_TYPE"));
        d.insertProc = QStringLiteral("INSERT_task_type");
        d.updateProc = QStringLiteral("UPDATE_task_type");
        d.commitParam = false;
        // The cast holds only while windows opened on this definition are Ttask_type_frm; another
        // window class would need its own setupWindow. The button's handler keeps a reference to
        // the window, so it must not outlive it.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Ttask_type_frm &>(form);
            w.b_links = w.AddButton("b_links", 2102676, QStringLiteral("Feladat Láncok"), [&w] { w.b_linksClick(); });
        };
        // This hook only switches the two buttons off and never on again, so it counts on their
        // state having been set for the new row before it runs. The row test comes first because
        // an empty list has no system type to read.
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            if (w.HasCurrentRow() && ttSystemType(w)) {
                w.b_mod_rec->setEnabled(false);
                w.b_del_rec->setEnabled(false);
            }
        };
        // A built-in type is neither changed nor deleted, whatever key asks for it.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            // New passes even while a built-in type is the current row, because it leaves that row
            // untouched.
            return action == TRegisterAction::New || !ttSystemType(w);
        };
        // A type that follows no other is let through without this question, even if it has
        // follow-ups of its own. The count is the one in the list as last read, not a fresh query.
        // No is the default button, so a hasty Enter deletes nothing.
        d.hooks.confirmDelete = [](TMasterRegisterForm &w) {
            if (w.CurrentValue(QStringLiteral("LINK_NO")).toInt() <= 0)
                return true;
            return AppMessageDlg(GetLangText(2102678, QStringLiteral("A feladat típus más feladatok láncában "
                                                                     "szerepel. Biztosan törli?")),
                                 mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
        };
        // Every task type lookup reads the list again.
        d.hooks.closed = [](TMasterRegisterForm &, bool) {
            // Runs whatever the flag says, so the lookup is closed even when nothing was changed.
            // The module may not exist, hence the test.
            if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
                crm->m_tasktype->Close();
        };
        return d;
    }();
    return def;
}

} // namespace qiro::crm

Ttask_type_frm::Ttask_type_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::TaskTypeRegister(), owner) {}

// With no current row 0 is passed on, which makes the chain window open on its blank entry.
void Ttask_type_frm::b_linksClick()
{
    ShowTaskTypeChains(HasCurrentRow() ? currentId : 0);
}

Ttask_type_insupd_frm::Ttask_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::crm::TaskTypeRegister(), owner)
{
}

// Any one of the three rights opens the chooser. When none is held, CheckRight is run for each of
// them, and the id comes back unchanged with the name untouched, so the caller keeps its earlier
// choice. The last parameter is ignored.
int ChooseTaskType(int id, QString &name, bool allowNew, bool allowModify, bool)
{
    const QStringList rights{QStringLiteral("cus_params_view"), QStringLiteral("cus_params"), QStringLiteral("tasks")};
    bool allowed = false;
    for (const QString &right : rights)
        allowed = allowed || HasRight(right, false);
    if (!allowed) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            for (const QString &right : rights)
                dm->CheckRight(right);
        return id;
    }
    return ChooseFromRegister([](QWidget *owner) { return new Ttask_type_frm(owner); }, id, name, allowNew,
                              allowModify);
}

bool EditTaskType(int id, int langId, int mode, int &newId, const QString &memo, const QString &name)
{
    // The preset values are keyed by the listField names given in SetNameAndMemoFields; renaming
    // one there means renaming it here.
    return EditRegisterRecord(qiro::crm::TaskTypeRegister(), id, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), name}, {QStringLiteral("MEMO"), memo}}, newId,
                              MakeRegisterDialog<Ttask_type_insupd_frm>);
}

// ---------------------------------------------------------------------------------
// Chains

Ttask_type_link_frm::Ttask_type_link_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("task_type_link_frm"));
    setWindowTitle(GetLangText(2102676, QStringLiteral("Feladat típus láncok")));
    cb_type = new QComboBox(this);
    cb_type->setObjectName(QStringLiteral("cb_type"));
    cb_type->setMinimumContentsLength(30);
    auto *typeLabel = new QLabel(GetLangText(2102552, QStringLiteral("Feladat típus")), this);
    typeLabel->setBuddy(cb_type);
    lb_next = new QListWidget(this);
    lb_next->setObjectName(QStringLiteral("lb_next"));
    auto *nextLabel = new QLabel(GetLangText(2102677, QStringLiteral("Lehetséges további feladatok")), this);
    b_modify = NamedButton(this, "b_modify", 1000033, "Modify");
    b_close = NamedButton(this, "b_close", 1000037, "&Close");
    dl_next = new TZDualListDialog(this);
    dl_next->SetName(QStringLiteral("dl_next"));
    dl_next->Title = windowTitle();
    dl_next->Label1Caption()->SetText(GetLangText(2102680, QStringLiteral("Kiválasztható feladat")));
    dl_next->Label2Caption()->SetText(nextLabel->text());

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(typeLabel);
    top->addWidget(cb_type, 1);
    layout->addLayout(top);
    layout->addWidget(nextLabel);
    layout->addWidget(lb_next, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_modify);
    buttons->addStretch();
    buttons->addWidget(b_close);
    layout->addLayout(buttons);

    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select task_type_id, paramsname('TASK_TYPE', def_language, task_type_id) description "
                       "from task_type where deleted is null order by task_type_id"));
    QStringList names;
    // The blank entry carries id 0 and stands first, so index 0 means that no type is chosen.
    // SelectType falls back on it, and cb_typeChange then disables the modify button.
    cb_type->addItem(QString(), 0);
    for (const QVariantMap &row : rows) {
        const TypeItem item{row.value(QStringLiteral("TASK_TYPE_ID")).toInt(),
                            row.value(QStringLiteral("DESCRIPTION")).toString()};
        // Kept to turn names back into ids in b_modifyClick, since the dual list works with names
        // alone.
        m_types.append(item);
        names << item.name;
        cb_type->addItem(item.name, item.id);
    }
    dl_next->Language()->SetDefaultItems(names);
    cb_type->setCurrentIndex(0);
    // Connected only after the box is filled, because adding the first item already changes the
    // current index. The single call at the end then sets the list and the button for the blank
    // entry.
    connect(cb_type, &QComboBox::currentIndexChanged, this, [this] { cb_typeChange(); });
    connect(b_modify, &QAbstractButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_close, &QAbstractButton::clicked, this, &QDialog::reject);
    cb_typeChange();
}

Ttask_type_link_frm::~Ttask_type_link_frm() = default;

void Ttask_type_link_frm::SelectType(int taskTypeId)
{
    // A type that is not in the box, such as a deleted one, gives -1 and falls back to the blank
    // entry. The change of index runs cb_typeChange, which loads the follow-ups.
    const int at = cb_type->findData(taskTypeId);
    cb_type->setCurrentIndex(at >= 0 ? at : 0);
}

int Ttask_type_link_frm::SelectedType() const
{
    return cb_type->currentData().toInt();
}

void Ttask_type_link_frm::cb_typeChange()
{
    // m_next holds the follow-ups as stored in the database. The visible list and the dual list
    // are both filled from it, and b_modifyClick returns to it when a write is refused.
    m_next.clear();
    const int type = SelectedType();
    if (type > 0)
        for (const QVariantMap &row : ttFollowUps(type))
            m_next << row.value(QStringLiteral("DESCRIPTION")).toString();
    lb_next->clear();
    lb_next->addItems(m_next);
    dl_next->DstItems = m_next;
    Tdata_mod::FillDualListAvailable(dl_next);
    b_modify->setEnabled(type > 0);
}

void Ttask_type_link_frm::b_modifyClick()
{
    const int type = SelectedType();
    if (type <= 0)
        return;
    // Starts from the stored follow-ups each time, so nothing left from an earlier run of the
    // dialog is carried over.
    dl_next->DstItems = m_next;
    Tdata_mod::FillDualListAvailable(dl_next);
    dl_next->Execute();
    // Each chosen name becomes the id of the first type with that name, which counts on the names
    // being unique; a name not found is left out. If the chosen names belong to types 3 and 7, the
    // procedure gets "3,7"; with nothing chosen it gets an empty string.
    QStringList ids;
    for (const QString &name : std::as_const(dl_next->DstItems))
        for (const TypeItem &item : std::as_const(m_types))
            if (item.name == name) {
                ids << QString::number(item.id);
                break;
            }
    try {
        const QVariantMap out =
            RunRegisterProc(QStringLiteral("write_task_type_link"),
                            {{QStringLiteral("ptype1"), type}, {QStringLiteral("ptype2"), ids.join(u',')}},
                            {QStringLiteral("result")});
        // An empty result means that the chain was written. Anything else means refusal because
        // the types would form a circle, as when A leads to B and B back to A.
        if (!out.value(QStringLiteral("result")).toString().isEmpty()) {
            AppMessageDlg(GetLangText(2102679, QStringLiteral("A lánc nem hozható létre, mert kör folyamat "
                                                              "alakulhatna ki!")),
                          mtWarning, mbOK);
            dl_next->DstItems = m_next;
        } else {
            // m_next follows only after a successful write, so it keeps matching the database. The
            // names stay in the dialog's order until the type is chosen again, when they are read
            // in order of id.
            m_next = dl_next->DstItems;
            lb_next->clear();
            lb_next->addItems(m_next);
        }
    } catch (const std::exception &e) {
        // The write failed, so the dual list goes back to the stored follow-ups; m_next and the
        // visible list were not yet touched.
        dl_next->DstItems = m_next;
        ShowRegisterError(this, e);
    }
    cb_type->setFocus();
}

void ShowTaskTypeChains(int taskTypeId)
{
    Ttask_type_link_frm window(QApplication::activeWindow());
    window.SelectType(taskTypeId);
    window.exec();
}

// ---------------------------------------------------------------------------------
// The follow-up choice

Ttask_type_search_frm::Ttask_type_search_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("task_type_search_frm"));
    setWindowTitle(GetLangText(2102676, QStringLiteral("Feladat típus láncok")));
    // Goes together with the empty reject() below: the window can be left only by picking a type.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    lb_types = new QListWidget(this);
    lb_types->setObjectName(QStringLiteral("lb_types"));
    b_ok = NamedButton(this, "b_ok", 1000519, "&Kiválaszt");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(GetLangText(2102677, QStringLiteral("Lehetséges további feladatok")), this));
    layout->addWidget(lb_types, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    layout->addLayout(buttons);
    // Serves both the button and the double click. Without a current row it does nothing and the
    // window stays open.
    const auto pick = [this] {
        if (lb_types->currentRow() >= 0)
            accept();
    };
    connect(b_ok, &QAbstractButton::clicked, this, pick);
    connect(lb_types, &QListWidget::itemDoubleClicked, this, pick);
}

// Escape and closing the dialog both end here in Qt, so doing nothing keeps the window open until
// pick accepts it.
void Ttask_type_search_frm::reject() {}

// Returns the id of the next task type, or 0 when no further task follows. A 0 may still come with
// a name: it is empty when the type has no follow-ups, but filled when the chosen entry is the one
// that stands for no next task.
int ChooseNextTaskType(int taskTypeId, QString &name)
{
    name.clear();
    const QList<QVariantMap> rows = ttFollowUps(taskTypeId);
    if (rows.isEmpty())
        return 0;
    // A system type of exactly "*" marks the entry for no next task. Other system types count as
    // ordinary follow-ups here.
    const auto isNone = [](const QVariantMap &row) {
        return row.value(QStringLiteral("SYSTEM_TYPE")).toString() == QLatin1String("*");
    };
    // A single follow-up leaves nothing to choose. If its id is 12, the user is told its name and
    // 12 is returned; if it is the "*" entry, 0 is returned without a message.
    if (rows.size() == 1) {
        name = rows.first().value(QStringLiteral("DESCRIPTION")).toString();
        if (isNone(rows.first()))
            return 0;
        AppMessageDlg(FormatB(GetLangText(2102681, QStringLiteral("A következő feladat: \"%s\"")), {name}),
                      mtInformation, mbOK);
        return rows.first().value(QStringLiteral("ID")).toInt();
    }
    Ttask_type_search_frm window(QApplication::activeWindow());
    for (const QVariantMap &row : rows) {
        // Giving the list as parent adds the item to it and hands over ownership. The id and the
        // "*" mark travel with the item, so the answer needs no search in the rows.
        auto *item = new QListWidgetItem(row.value(QStringLiteral("DESCRIPTION")).toString(), window.lb_types);
        item->setData(Qt::UserRole, row.value(QStringLiteral("ID")));
        item->setData(Qt::UserRole + 1, isNone(row));
    }
    // The first entry is made current so that the button works at once.
    window.lb_types->setCurrentRow(0);
    window.exec();
    QListWidgetItem *picked = window.lb_types->currentItem();
    if (!picked)
        return 0;
    // The text and id are copied out here, before the window and its items are destroyed on
    // return.
    name = picked->text();
    return picked->data(Qt::UserRole + 1).toBool() ? 0 : picked->data(Qt::UserRole).toInt();
}

// ---------------------------------------------------------------------------------
// The users' matrix

TfrmTask_Rights::TfrmTask_Rights(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frmTask_Rights"));
    setWindowTitle(QStringLiteral("frmTask_Rights"));
    setWindowState(windowState() | Qt::WindowMaximized);
    const QList<QVariantMap> users = RegisterQueryRows(
        QStringLiteral("select c.cus_link_id, c.cus_link_name name from cus_link c, usr u where u.usr_id = c.usr_id "
                       "and trim(c.cus_link_name) is not null and c.deleted is null and upper(u.enabled) = 'Y' "
                       "order by c.cus_link_name, u.login_name"));
    // The same users, in the same order, form the rows and the columns, so cell (i, i) is a user
    // against himself.
    sg_rights = new QTableWidget(int(users.size()), int(users.size()), this);
    sg_rights->setObjectName(QStringLiteral("sg_rights"));
    // With the editor off, cell texts change only through ToggleCurrentCell, which knows just the
    // empty, "Ok" and "x" states.
    sg_rights->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList names;
    for (const QVariantMap &user : users)
        names << user.value(QStringLiteral("NAME")).toString();
    sg_rights->setHorizontalHeaderLabels(names);
    sg_rights->setVerticalHeaderLabels(names);
    // Every cell gets an item, since currentItem() is null for a cell without one and toggling
    // would do nothing there. Three users give nine items, three of them the "x" of the diagonal.
    for (int i = 0; i < users.size(); ++i)
        for (int j = 0; j < users.size(); ++j)
            sg_rights->setItem(i, j, new QTableWidgetItem(i == j ? QStringLiteral("x") : QString()));
    b_ok = NamedButton(this, "b_ok", -102, "&Rendben");
    b_cancel = NamedButton(this, "b_cancel", -103, "Mégsem");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(sg_rights, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    // Lets eventFilter see the Space key before the table handles it.
    sg_rights->installEventFilter(this);
    connect(sg_rights, &QTableWidget::cellDoubleClicked, this, [this] { ToggleCurrentCell(); });
}

void TfrmTask_Rights::ToggleCurrentCell()
{
    // No current item is possible, for example when there are no users. The diagonal's "x" is
    // fixed and is left alone.
    QTableWidgetItem *item = sg_rights->currentItem();
    if (!item || item->text() == QLatin1String("x"))
        return;
    item->setText(item->text().isEmpty() ? QStringLiteral("Ok") : QString());
}

bool TfrmTask_Rights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == sg_rights && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        // Returning true keeps the key from the table, which has its own use for Space in
        // selecting cells. Other events go on to the base class.
        ToggleCurrentCell();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}
