/*
 * Lists one partner's account managers on a card page and adds, changes or deletes them, each
 * change written at once by a stored procedure. Load keeps the partner and reload runs the query;
 * the buttons open EditCusManager, whose form Prepare fills before it is shown and btn_OkClick
 * writes, and the returned id is where the page positions after its reload. In the editor each
 * worker entry carries the key {custype_link_id, cus_link_id, custype_id}, through which the group
 * and worker combos follow each other. m_opening and signal blockers keep that from running while
 * code fills the combos.
 */
#include "partners/cusmanager.h"
#include "partners/customerpages.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "framework/sessionvalues.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::partners;

namespace {

// Runs one of the manager procedures; the output id when there is one.
int cmExec(const char *procedure, const QList<QPair<QString, QVariant>> &params, bool withOutputId)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(CardPageSession());
    sp.SetStoredProcName(QString::fromLatin1(procedure));
    // The value decides the parameter type: a QString goes as ftString, anything else as
    // ftInteger, including an empty QVariant, which is how "no group" is sent.
    for (const auto &p : params)
        sp.ParamByName(p.first) = {p.first, p.second.typeId() == QMetaType::QString ? ftString : ftInteger,
                                   qiro::ParamType::Input, p.second};
    // The output shares the name "pid" with the key that the update and delete calls pass in.
    // Those calls must leave withOutputId false, or this assignment would replace their input.
    if (withOutputId)
        sp.ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftInteger, qiro::ParamType::Output, {}};
    sp.ExecProc();
    return withOutputId ? sp.ParamByName(QStringLiteral("pid")).value.toInt() : 0;
}

} // namespace

// The combos stay empty here. The caller sets RecordId, CusId and Mode first and then calls
// Prepare, which reads Mode.
Tcusmanager_insupd_frm::Tcusmanager_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cusmanager_insupd_frm"));
    setWindowTitle(GetLangText(2102665, QStringLiteral("Partner ügyintéző")));
    q_header = std::make_unique<TZRpcClientDBQuery>();
    q_header->SetSession(CardPageSession());
    l_customer = new QLabel(this);
    l_customer->setObjectName(QStringLiteral("l_customer"));
    dbcb_worker_group = new QComboBox(this);
    dbcb_worker_group->setObjectName(QStringLiteral("dbcb_worker_group"));
    dbc_workers = new QComboBox(this);
    dbc_workers->setObjectName(QStringLiteral("dbc_workers"));
    btn_Ok = CardPageButton(this, "btn_Ok", -102, "&Rendben");
    btn_Ok->setDefault(true);
    btn_Cancel = CardPageButton(this, "btn_Cancel", -103, "&Mégsem");
    auto *g = new QGridLayout;
    g->addWidget(l_customer, 0, 0, 1, 2);
    auto *groupLabel = new QLabel(GetLangText(2102666, QStringLiteral("Dolgozó &csoport")), this);
    groupLabel->setBuddy(dbcb_worker_group);
    g->addWidget(groupLabel, 1, 0);
    g->addWidget(dbcb_worker_group, 1, 1);
    auto *workerLabel = new QLabel(GetLangText(2102667, QStringLiteral("Dolgozó ")), this);
    workerLabel->setBuddy(dbc_workers);
    g->addWidget(workerLabel, 2, 0);
    g->addWidget(dbc_workers, 2, 1);
    g->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    resize(460, 160);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, [this] { reject(); });
    // currentIndexChanged also fires when code changes the index, so both handlers have to be held
    // back while the lists are being filled.
    connect(dbcb_worker_group, &QComboBox::currentIndexChanged, this, [this] { dbcb_worker_groupChange(); });
    connect(dbc_workers, &QComboBox::currentIndexChanged, this, [this] { dbc_workersChange(); });
}

Tcusmanager_insupd_frm::~Tcusmanager_insupd_frm() = default;

// The order matters: groups first, then the workers of the stored group, then the stored worker,
// since loadWorkers leaves the blank entry selected.
void Tcusmanager_insupd_frm::Prepare(int groupId, int workerId)
{
    // Adding the first entry to an empty combo already changes its index. Without this flag the
    // handlers would reload the workers in the middle of the filling.
    m_opening = true;
    dbcb_worker_group->clear();
    // The blank entry's data 0 is what GroupId returns for "no group".
    dbcb_worker_group->addItem(QString(), 0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        if (TDataSource *groups = base->GetCustypeWorkersDS(0, 0, 0); groups && groups->DataSet()) {
            TDataSet *ds = groups->DataSet();
            const TField *id = ds->FindField(QStringLiteral("CUSTYPE_ID"));
            const TField *name = ds->FindField(QStringLiteral("DESCRIPTION"));
            for (int i = 0; id && name && i < ds->RecordCount(); ++i)
                dbcb_worker_group->addItem(ds->ValueAt(i, name).toString(), ds->ValueAt(i, id).toInt());
        }
    // findData gives -1 for a group that is not in the list; qMax turns that into 0, the blank
    // entry.
    dbcb_worker_group->setCurrentIndex(qMax(0, dbcb_worker_group->findData(groupId)));
    // The user can pick the group only for a new record. On a modification it can still change by
    // itself, when a worker is chosen from the list of all standard groups.
    dbcb_worker_group->setEnabled(Mode == 0);
    loadWorkers(groupId);
    // The worker of the stored group; none when the worker left that group.
    int at = -1;
    // Entry 0 is the blank one and is skipped. Worker and group must both agree: for worker 12 in
    // group 5 the key {40, 12, 5} matches.
    for (int i = 1; i < dbc_workers->count(); ++i) {
        const QVariantList key = dbc_workers->itemData(i).toList();
        if (key.value(1).toInt() == workerId && key.value(2).toInt() == groupId)
            at = i;
    }
    // With no match the blank entry is selected, so btn_OkClick asks for a worker before anything
    // can be written.
    dbc_workers->setCurrentIndex(qMax(0, at));
    m_opening = false;
    (dbcb_worker_group->isEnabled() ? static_cast<QWidget *>(dbcb_worker_group) : dbc_workers)->setFocus();
}

// Refills the worker list for a group, or for the standard groups when groupId is 0. It ends on
// the blank entry, and the callers choose the worker afterwards.
void Tcusmanager_insupd_frm::loadWorkers(int groupId)
{
    // Called from dbcb_worker_groupChange m_opening is false, so only this blocker keeps clear and
    // addItem from starting dbc_workersChange.
    const QSignalBlocker block(dbc_workers);
    dbc_workers->clear();
    // The blank entry has a key of the same shape, so WorkerId and the group lookup read 0 from it
    // without a special case.
    dbc_workers->addItem(QString(), QVariantList{0, 0, 0});
    q_header->Close();
    // The join gives one row for each worker and group, so without a group filter a worker of two
    // standard groups is listed twice, each time with another custype_id in the key.
    q_header->SetSql({QStringLiteral("select l.nls_name, tl.custype_link_id, l.cus_link_id, tl.custype_id, l.cus_link_name,"),
                      QStringLiteral("       l.cus_link_name || ' ' || l.cus_link_drflag || ' ' || "
                                     "paramsname('custype', :def_language, tl.custype_id) name"),
                      QStringLiteral("  from cus_link l, custype_link tl, custype t"),
                      QStringLiteral(" where l.deleted is null and l.cus_link_id = tl.cus_link_id and tl.custype_id = "
                                     "t.custype_id"),
                      QStringLiteral("   and ((:groupid is null and t.standard_flag = 'D') or t.custype_id = :groupid)"),
                      QStringLiteral(" order by l.nls_name")});
    CardPageBind(q_header.get(), "def_language", CardPageLanguage());
    // No group must be bound as null, because the SQL tests ":groupid is null" to fall back to the
    // groups with standard_flag 'D'. A bound 0 would look for a group with id 0 instead.
    CardPageBind(q_header.get(), "groupid", groupId > 0 ? QVariant(groupId) : QVariant());
    q_header->Open();
    const TField *name = q_header->FindField(QStringLiteral("name"));
    const TField *link = q_header->FindField(QStringLiteral("custype_link_id"));
    const TField *worker = q_header->FindField(QStringLiteral("cus_link_id"));
    const TField *group = q_header->FindField(QStringLiteral("custype_id"));
    // simplified() closes the gap left by an empty cus_link_drflag: name, space, nothing, space,
    // group would otherwise show two spaces.
    for (int i = 0; i < q_header->RecordCount(); ++i)
        dbc_workers->addItem(q_header->ValueAt(i, name).toString().simplified(),
                             QVariantList{q_header->ValueAt(i, link).toInt(), q_header->ValueAt(i, worker).toInt(),
                                          q_header->ValueAt(i, group).toInt()});
}

void Tcusmanager_insupd_frm::dbcb_worker_groupChange()
{
    if (m_opening)
        return;
    // Both are read before loadWorkers, which puts the worker combo back on the blank entry.
    const int worker = WorkerId();
    const int group = GroupId();
    loadWorkers(group);
    int at = 0;
    // The worker is kept if the new group has them too, else the blank entry is chosen. With no
    // group nothing is kept, as the list may then hold the same worker under several groups.
    if (worker > 0 && group > 0)
        for (int i = 1; i < dbc_workers->count(); ++i)
            if (dbc_workers->itemData(i).toList().value(1).toInt() == worker)
                at = i;
    dbc_workers->setCurrentIndex(at);
}

void Tcusmanager_insupd_frm::dbc_workersChange()
{
    if (m_opening)
        return;
    // Choosing a worker brings the group along: key {40, 12, 5} sets group 5. The blank entry
    // gives 0 and leaves the group as it is.
    const int group = dbc_workers->currentData().toList().value(2).toInt();
    if (group > 0 && dbcb_worker_group->findData(group) >= 0) {
        // Without the blocker the group's handler would reload the worker list and narrow it to
        // that group while the user is still choosing from it.
        const QSignalBlocker block(dbcb_worker_group);
        dbcb_worker_group->setCurrentIndex(dbcb_worker_group->findData(group));
    }
}

int Tcusmanager_insupd_frm::WorkerId() const
{
    // An empty combo gives an empty list, and value(1) then yields 0, the same as the blank entry.
    return dbc_workers->currentData().toList().value(1).toInt();
}

int Tcusmanager_insupd_frm::GroupId() const
{
    return dbcb_worker_group->currentData().toInt();
}

// Writes the record and closes the form only when the write succeeded, so an accepted form means a
// stored record.
void Tcusmanager_insupd_frm::btn_OkClick()
{
    // The worker is required; the group may stay empty.
    if (WorkerId() <= 0) {
        AppMessageDlgByID(1004548, mtWarning, mbOK, QStringLiteral("Kötelező mezők kitöltése!"));
        dbc_workers->setFocus();
        return;
    }
    const QVariant group = GroupId() > 0 ? QVariant(GroupId()) : QVariant();
    try {
        // The update finds its record by RecordId and does not send the partner. The insert sends
        // the partner and keeps the new id in RecordId, from where EditCusManager returns it.
        if (Mode == 1)
            cmExec("UPDATE_CUSTYPE_MANAGER",
                   {{QStringLiteral("pid"), RecordId}, {QStringLiteral("pcustype_id"), group},
                    {QStringLiteral("pcus_link_id"), WorkerId()}},
                   false);
        else
            RecordId = cmExec("INSERT_CUSTYPE_MANAGER",
                              {{QStringLiteral("pcus_id"), CusId}, {QStringLiteral("pcustype_id"), group},
                               {QStringLiteral("pcus_link_id"), WorkerId()}},
                              true);
    } catch (const Exception &e) {
        // The form stays open with its choices after an error, so the user can correct them and
        // press OK again.
        TZAppEventsList::HandleException(this, e);
        return;
    }
    accept();
}

// outId is written only on acceptance; after a cancel the caller's value is untouched. An error
// while the lists are loading passes through to the caller.
bool EditCusManager(int recordId, int cusId, int groupId, int &outId, const QString &cusName, int mode, int workerId,
                    QWidget *owner)
{
    Tcusmanager_insupd_frm f(owner);
    f.RecordId = recordId;
    f.CusId = cusId;
    f.Mode = mode;
    f.l_customer->setText(cusName);
    f.Prepare(groupId, workerId);
    if (f.exec() != QDialog::Accepted)
        return false;
    outId = f.RecordId;
    return true;
}

TCusManagerPage::TCusManagerPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ts_cusmanager"));
    m_query = std::make_unique<TZRpcClientDBQuery>();
    m_query->SetSession(CardPageSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_query.get());
    tv_Cusmanager = new TZcxGridDBTableView(this);
    tv_Cusmanager->setObjectName(QStringLiteral("tv_Cusmanager"));
    tv_Cusmanager->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &[field, id, caption] :
         {std::tuple{"custype_desc", 2102668, "Dolgozó Csoport"}, std::tuple{"cus_link_name", 2102667, "Dolgozó "}}) {
        TZcxGridDBColumn *c = tv_Cusmanager->CreateColumn();
        c->SetFieldName(QString::fromLatin1(field));
        c->SetCaption(GetLangText(id, QString::fromUtf8(caption)));
    }
    tv_Cusmanager->SetDataSource(m_source.get());
    b_cusmanager_ins = CardPageButton(this, "b_cusmanager_ins", 1000032, "&Új");
    b_cusmanager_upd = CardPageButton(this, "b_cusmanager_upd", 1000033, "&Módosít");
    b_cusmanager_del = CardPageButton(this, "b_cusmanager_del", 1000034, "&Töröl");
    b_cusmanager_history = CardPageButton(this, "b_cusmanager_history", 1000352, "Eseménynapló");
    auto *buttons = new QVBoxLayout;
    for (TZButton *b : {b_cusmanager_ins, b_cusmanager_upd, b_cusmanager_del, b_cusmanager_history})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv_Cusmanager, 1);
    layout->addLayout(buttons);
    connect(b_cusmanager_ins, &QPushButton::clicked, this, [this] { b_cusmanager_insClick(false); });
    connect(b_cusmanager_upd, &QPushButton::clicked, this, [this] { b_cusmanager_insClick(true); });
    connect(b_cusmanager_del, &QPushButton::clicked, this, [this] { b_cusmanager_delClick(); });
    connect(b_cusmanager_history, &QPushButton::clicked, this, [this] {
        // The log is looked up by the current row's customer_manager_id; with the query closed the
        // click does nothing.
        if (const TField *f = m_query->Active() ? m_query->FindField(QStringLiteral("customer_manager_id")) : nullptr)
            qiro::masterdata::ShowRegisterLog(QStringLiteral("customer_manager"), f->AsInteger(),
                                              m_query->FindField(QStringLiteral("cus_link_name"))->AsString());
    });
    connect(tv_Cusmanager, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click means Modify, and the button's state guards it, so on a read-only card it
        // does nothing.
        if (b_cusmanager_upd->isEnabled())
            b_cusmanager_insClick(true);
    });
    // With no partner and a closed query this starts the page with all four buttons disabled.
    SetButtons();
}

TCusManagerPage::~TCusManagerPage() = default;

void TCusManagerPage::Load(int cusId, const QString &cusName, bool editable, bool force)
{
    // The name and the edit right are taken over even when the rows stay, since the same partner
    // may come back renamed or with editing switched on.
    m_cusName = cusName;
    m_editable = editable;
    if (!force && m_query->Active() && m_cusId == cusId) {
        SetButtons();
        return;
    }
    m_cusId = cusId;
    reload(0);
}

// positionOn is the customer_manager_id to focus after loading; 0 asks for no particular row.
void TCusManagerPage::reload(int positionOn)
{
    m_query->Close();
    // Without a partner the query stays closed, which also empties the state SetButtons works
    // from.
    if (m_cusId == 0) {
        SetButtons();
        return;
    }
    m_query->SetSql({QStringLiteral("select t.cus_id, t.customer_manager_id, t.custype_id, t.cus_link_id, t.deleted,"),
                     QStringLiteral("       paramsname('CUSTYPE', :langid, t.custype_id) custype_desc, cl.cus_link_name"),
                     QStringLiteral("  from cus_link cl, customer_manager t"),
                     QStringLiteral(" where cl.cus_link_id = t.cus_link_id and t.deleted is null and t.cus_id = :cusid"),
                     QStringLiteral(" order by cl.cus_link_name")});
    CardPageBind(m_query.get(), "langid", CardPageLanguage());
    CardPageBind(m_query.get(), "cusid", m_cusId);
    try {
        m_query->Open();
    } catch (const Exception &e) {
        // After a failed Open the method goes on: the Active checks below and in SetButtons then
        // treat the page as having no rows.
        TZAppEventsList::HandleException(this, e);
    }
    if (positionOn > 0 && m_query->Active()) {
        const TField *id = m_query->FindField(QStringLiteral("customer_manager_id"));
        for (int i = 0; id && i < m_query->RecordCount(); ++i)
            if (m_query->ValueAt(i, id).toInt() == positionOn)
                tv_Cusmanager->SetFocusedRowIndex(i);
    }
    SetButtons();
}

void TCusManagerPage::SetButtons()
{
    const TField *id = m_query->Active() ? m_query->FindField(QStringLiteral("customer_manager_id")) : nullptr;
    // A row counts only with a non-null key, because modify, delete and the log all work by it.
    const bool row = id && !m_query->IsEmpty() && !id->IsNull();
    b_cusmanager_ins->setEnabled(m_editable && m_cusId != 0);
    b_cusmanager_upd->setEnabled(m_editable && row);
    b_cusmanager_del->setEnabled(m_editable && row);
    // The log needs only a row, not the edit right, so it can also be read on a read-only card.
    b_cusmanager_history->setEnabled(row);
}

void TCusManagerPage::b_cusmanager_insClick(bool modify)
{
    int recordId = 0, group = 0, worker = 0;
    if (modify) {
        // The method is public and can be called without the button, so the button's state is
        // checked here too; it also guarantees a current row for the reads below.
        if (!b_cusmanager_upd->isEnabled())
            return;
        recordId = m_query->FindField(QStringLiteral("customer_manager_id"))->AsInteger();
        group = m_query->FindField(QStringLiteral("custype_id"))->AsInteger();
        worker = m_query->FindField(QStringLiteral("cus_link_id"))->AsInteger();
    }
    int written = 0;
    try {
        // The list is reloaded only after a write and lands on the written record, new or changed.
        // A cancel keeps the rows and the position.
        if (EditCusManager(recordId, m_cusId, group, written, m_cusName, modify ? 1 : 0, worker, this))
            reload(written);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    tv_Cusmanager->setFocus();
}

void TCusManagerPage::b_cusmanager_delClick()
{
    if (!b_cusmanager_del->isEnabled())
        return;
    if (AppMessageDlg(GetLangText(2102253, QStringLiteral("Are you sure to delete the selected record ?")),
                      mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) != mrYes)
        return;
    const int id = m_query->FindField(QStringLiteral("customer_manager_id"))->AsInteger();
    // The mark is turned over: an empty "deleted" column sends "y", a filled one sends no value.
    const bool deleted = !m_query->FindField(QStringLiteral("deleted"))->AsString().isEmpty();
    try {
        cmExec("DELETE_CUSTYPE_MANAGER",
               {{QStringLiteral("pid"), id}, {QStringLiteral("pdeleted"), deleted ? QVariant() : QVariant("y")}},
               false);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The query leaves out marked rows, so the deleted manager disappears with this reload.
    reload(0);
}
