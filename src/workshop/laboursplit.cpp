/*
 * Edits the percent shares of a repair order's workers directly in labour_worker_tmp, with no copy
 * of the split held on the client. The panel switches between two states: ListMode shows the grid
 * with its three buttons, EditPanel the fields of one row. m_newRow and m_editWorker, set on the
 * way into editing, tell b_edit_okClick whether to insert or update and which stored row is meant.
 * After a write comes Reopen and then ListMode, because the button states are worked out from the
 * stored rows.
 */
#include "workshop/laboursplit.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "workshop/workshoplogic.h"
#include "workshop/wsdata.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

QVariant lsCurrent(const TDataSet *set, const char *name)
{
    if (!set || !set->Active() || set->IsEmpty())
        return QVariant();
    const TField *field = set->FindField(QString::fromLatin1(name));
    return field ? field->Value() : QVariant();
}

} // namespace

TLabourSplitPanel::TLabourSplitPanel(int workOrderId, QWidget *parent) : QWidget(parent), m_workOrderId(workOrderId)
{
    q_workers = std::make_unique<TZRpcClientDBQuery>();
    q_workers->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_workers.get());

    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &c : {std::pair{"WORKER", "Dolgozó"}, std::pair{"PERCENT", "%"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(QString::fromUtf8(c.second));
    }
    tv->SetDataSource(m_source.get());
    b_new = WsButton(this, "b_new", 1004590, QStringLiteral("New worker"));
    b_modify = WsButton(this, "b_modify", 1000033, QStringLiteral("Modify"));
    b_delete = WsButton(this, "b_delete", 1000034, QStringLiteral("Delete"));
    p_edit = new QWidget(this);
    p_edit->setObjectName(QStringLiteral("p_edit"));
    cb_worker = new QComboBox(p_edit);
    cb_worker->setObjectName(QStringLiteral("cb_worker"));
    ne_percent = WsNumEdit(p_edit, "ne_percent", 2);
    b_edit_ok = WsButton(p_edit, "b_edit_ok", 1000035, QStringLiteral("Ok"));
    b_edit_cancel = WsButton(p_edit, "b_edit_cancel", 1000036, QStringLiteral("Cancel"));

    auto *edit = new QFormLayout(p_edit);
    edit->addRow(GetLangText(1004117, QStringLiteral("Worker")), cb_worker);
    edit->addRow(GetLangText(1004355, QStringLiteral("Invoiced time %")), ne_percent);
    auto *editButtons = new QHBoxLayout;
    editButtons->addStretch(1);
    editButtons->addWidget(b_edit_ok);
    editButtons->addWidget(b_edit_cancel);
    edit->addRow(editButtons);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_modify, b_delete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->addWidget(tv, 1);
    main->addWidget(p_edit);
    main->addLayout(buttons);

    WsFillCombo(cb_worker, WsSiteWorkers());
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_edit_ok, &QPushButton::clicked, this, [this] { b_edit_okClick(); });
    connect(b_edit_cancel, &QPushButton::clicked, this, [this] { ListMode(); });
    // ListMode reads RowCount(), so the query has to be open first. The EditModeChanged(false) it
    // emits here reaches no owner, since nobody outside can connect before the constructor ends.
    Reopen(0);
    ListMode();
}

// Defined where TZRpcClientDBQuery and TDataSource are complete types: the header just declares
// them, and unique_ptr can't delete an incomplete type.
TLabourSplitPanel::~TLabourSplitPanel() = default;

int TLabourSplitPanel::RowCount() const
{
    return q_workers->Active() ? q_workers->RecordCount() : 0;
}

// Asks the server instead of adding up the grid, whose percent column is rounded to two decimals:
// a stored 33.333 is listed as 33.33 but counted in full. The coalesce makes an empty split 0
// instead of null.
double TLabourSplitPanel::Sum() const
{
    return WsRow(QStringLiteral("select coalesce(sum(inv_time_percent), 0) s from labour_worker_tmp where wkf_id = :wkfid"),
                 {{QStringLiteral("wkfid"), m_workOrderId}})
        .value(QStringLiteral("S"))
        .toDouble();
}

// The query is closed while its text and parameter are set and then opened again, so the old
// cursor position is lost; Locate puts it back on the given worker. With 0 no row is looked for.
// Rows are sorted by the third column, the worker's name.
void TLabourSplitPanel::Reopen(int worker)
{
    q_workers->SetActive(false);
    q_workers->SetSql({QStringLiteral(
        "select t.cus_link_id, round(t.inv_time_percent, 2) percent, substr(l.cus_link_name, 1, 70) worker from "
        "labour_worker_tmp t, cus_link l where l.cus_link_id = t.cus_link_id and t.wkf_id = :wkfid order by 3")});
    qiro::Param *p = q_workers->ParamByName(QStringLiteral("wkfid"));
    p->dataType = qiro::ParamDataTypeOf(QVariant(m_workOrderId));
    p->value = m_workOrderId;
    q_workers->SetActive(true);
    if (worker > 0)
        q_workers->Locate(QStringLiteral("cus_link_id"), worker, {});
}

// Serves as Cancel too: nothing was written by then, so the rows needn't be read again. Modify and
// Delete need a row, while New worker depends on what JobSplitOpen makes of the stored sum.
void TLabourSplitPanel::ListMode()
{
    m_editing = false;
    p_edit->hide();
    tv->setEnabled(true);
    for (TZButton *b : {b_new, b_modify, b_delete})
        b->show();
    const bool rows = RowCount() > 0;
    b_modify->setEnabled(rows);
    b_delete->setEnabled(rows);
    b_new->setEnabled(JobSplitOpen(Sum()));
    emit EditModeChanged(false);
}

// Locks the grid so that the user can't move to another row under an open edit. It fills no field;
// both callers do that after it returns.
void TLabourSplitPanel::EditPanel(bool newRow)
{
    m_editing = true;
    m_newRow = newRow;
    tv->setEnabled(false);
    p_edit->show();
    for (TZButton *b : {b_new, b_modify, b_delete})
        b->hide();
    b_edit_ok->setDefault(true);
    emit EditModeChanged(true);
}

void TLabourSplitPanel::b_newClick()
{
    m_editWorker = 0;
    EditPanel(true);
    WsSelect(cb_worker, 0);
    cb_worker->setEnabled(true);
    ne_percent->SetValue(JobSplitPreset(Sum()));
    cb_worker->setFocus();
}

void TLabourSplitPanel::b_modifyClick()
{
    if (RowCount() == 0)
        return;
    // Kept apart from the combo: the user may pick another worker there, and the update still has
    // to find the row under its old key.
    m_editWorker = lsCurrent(q_workers.get(), "cus_link_id").toInt();
    EditPanel(false);
    WsSelect(cb_worker, m_editWorker);
    ne_percent->SetValue(lsCurrent(q_workers.get(), "percent").toDouble());
    ne_percent->setFocus();
}

// Checks the amounts and the chosen worker first, then looks for a repeated worker. Each refusal
// returns with the panel still open and the focus in the field to correct, so nothing is written
// until both checks pass.
void TLabourSplitPanel::b_edit_okClick()
{
    const int worker = cb_worker->currentData().toInt();
    // The share being edited is left out, or it would count twice. With rows of 60 and 40,
    // changing the 40 to 30 gives others = 60 and a total of 90. A new row excludes id 0, so the
    // stored shares all count.
    const double others =
        WsRow(QStringLiteral("select coalesce(sum(inv_time_percent), 0) s from labour_worker_tmp where wkf_id = "
                             ":wkfid and cus_link_id <> :cuslinkid"),
              {{QStringLiteral("wkfid"), m_workOrderId}, {QStringLiteral("cuslinkid"), m_newRow ? 0 : m_editWorker}})
            .value(QStringLiteral("S"))
            .toDouble();
    const int refusal = JobSplitRowRefusal(ne_percent->Value(), others, worker);
    if (refusal != 0) {
        WsMessage(refusal, refusal == 1004536   ? QStringLiteral("A százalék nagyobb kell legyen nullánál!")
                           : refusal == 1004542 ? QStringLiteral("A százalékok összege nem lehet több 100-nál!")
                                                : QStringLiteral("Válasszon dolgozót!"));
        // This refusal concerns the worker; the other codes send the user back to the percent.
        if (refusal == 1000744)
            cb_worker->setFocus();
        else
            ne_percent->setFocus();
        return;
    }
    // A worker already in the split keeps one row: choosing him again changes his share.
    const bool present = !WsRow(QStringLiteral("select 1 x from labour_worker_tmp where wkf_id = :wkfid and "
                                               "cus_link_id = :cuslinkid and cus_link_id <> :oldlinkid"),
                                {{QStringLiteral("wkfid"), m_workOrderId},
                                 {QStringLiteral("cuslinkid"), worker},
                                 {QStringLiteral("oldlinkid"), m_newRow ? 0 : m_editWorker}})
                              .isEmpty();
    // The query skips the row being edited, so Modify may keep its worker, but picking someone who
    // already has another row is refused. Update and delete address a row by order and worker, so
    // two rows for one worker could not be told apart.
    if (present) {
        WsMessage(0, QStringLiteral("Ez a dolgozó már szerepel a felosztásban!"));
        cb_worker->setFocus();
        return;
    }
    if (m_newRow)
        WsExec(QStringLiteral("insert into labour_worker_tmp (wkf_id, cus_link_id, inv_time_percent) values "
                              "(:wkfid, :cuslinkid, :percent)"),
               {{QStringLiteral("wkfid"), m_workOrderId},
                {QStringLiteral("cuslinkid"), worker},
                {QStringLiteral("percent"), ne_percent->Value()}});
    else
        WsExec(QStringLiteral("update labour_worker_tmp set inv_time_percent = :percent, cus_link_id = "
                              ":cuslinkid where wkf_id = :wkfid and cus_link_id = :oldlinkid"),
               {{QStringLiteral("percent"), ne_percent->Value()},
                {QStringLiteral("cuslinkid"), worker},
                {QStringLiteral("wkfid"), m_workOrderId},
                {QStringLiteral("oldlinkid"), m_editWorker}});
    Reopen(worker);
    ListMode();
}

void TLabourSplitPanel::b_deleteClick()
{
    if (RowCount() == 0)
        return;
    // The key comes from the current row, so the delete has to run before Reopen closes the query.
    WsExec(QStringLiteral("delete from labour_worker_tmp where wkf_id = :wkfid and cus_link_id = :cuslinkid"),
           {{QStringLiteral("wkfid"), m_workOrderId},
            {QStringLiteral("cuslinkid"), lsCurrent(q_workers.get(), "cus_link_id")}});
    Reopen(0);
    ListMode();
}
