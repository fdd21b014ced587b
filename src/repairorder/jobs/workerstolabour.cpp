#include "repairorder/jobs/workerstolabour.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "repairorder/core/jobrules.h"
#include "repairorder/jobs/jobdata.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

QString wlText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

Tworkers_to_labour_frm::Tworkers_to_labour_frm(int workOrderId, const QString &plate, const QString &number,
                                               QWidget *owner)
    : TZForm(owner), m_workOrderId(workOrderId)
{
    SetName(QStringLiteral("workers_to_labour_frm"));
    setWindowTitle(wlText(0, "Csoportos dolgozó választás"));
    q_workers = std::make_unique<TZRpcClientDBQuery>();
    q_workers->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_workers.get());

    e_regnum = WsShownEdit(this, "e_regnum");
    e_regnum->setText(plate);
    e_wnumber = WsShownEdit(this, "e_wnumber");
    e_wnumber->setText(number);
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const auto &c : {std::pair{"WORKER", "Worker"}, std::pair{"PERCENT", "Invoiced time %"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(wlText(0, c.second));
    }
    tv->SetDataSource(m_source.get());
    b_new = WsButton(this, "b_new", 0, QStringLiteral("New worker"));
    b_modify = WsButton(this, "b_modify", 0, QStringLiteral("Modify"));
    b_delete = WsButton(this, "b_delete", 0, QStringLiteral("Delete"));
    b_close = WsButton(this, "b_close", 0, QStringLiteral("Close"));
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("Ok"));
    p_edit = new QWidget(this);
    p_edit->setObjectName(QStringLiteral("p_edit"));
    cb_worker = new QComboBox(p_edit);
    cb_worker->setObjectName(QStringLiteral("cb_worker"));
    ne_percent = WsNumEdit(p_edit, "ne_percent", 2);
    b_edit_ok = WsButton(p_edit, "b_edit_ok", 0, QStringLiteral("Ok"));
    b_edit_cancel = WsButton(p_edit, "b_edit_cancel", 0, QStringLiteral("Cancel"));

    auto *head = new QFormLayout;
    head->addRow(wlText(1004064, "Regist num"), e_regnum);
    head->addRow(wlText(1004082, "Workform number"), e_wnumber);
    auto *edit = new QFormLayout(p_edit);
    edit->addRow(wlText(1004117, "Worker"), cb_worker);
    edit->addRow(wlText(1004355, "Invoiced time %"), ne_percent);
    auto *editButtons = new QHBoxLayout;
    editButtons->addStretch(1);
    editButtons->addWidget(b_edit_ok);
    editButtons->addWidget(b_edit_cancel);
    edit->addRow(editButtons);
    auto *buttons = new QHBoxLayout;
    for (TZButton *b : {b_new, b_modify, b_delete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(tv, 1);
    main->addWidget(p_edit);
    main->addLayout(buttons);

    WsFillCombo(cb_worker, WsRows(QStringLiteral("select cus_link_id id, cus_link_name name from cus_link where "
                                                 "deleted is null and cus_link_name is not null order by 2")));
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_modify, &QPushButton::clicked, this, [this] { b_modifyClick(); });
    connect(b_delete, &QPushButton::clicked, this, [this] { b_deleteClick(); });
    connect(b_edit_ok, &QPushButton::clicked, this, [this] { b_edit_okClick(); });
    connect(b_edit_cancel, &QPushButton::clicked, this, [this] { ListMode(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    Reopen(0);
    ListMode();
}

Tworkers_to_labour_frm::~Tworkers_to_labour_frm() = default;

int Tworkers_to_labour_frm::RowCount() const
{
    return q_workers->Active() ? q_workers->RecordCount() : 0;
}

double Tworkers_to_labour_frm::Sum() const
{
    return WsRow(QStringLiteral("select coalesce(sum(inv_time_percent), 0) s from labour_worker_tmp where wkf_id = :wkfid"),
                 {{QStringLiteral("wkfid"), m_workOrderId}})
        .value(QStringLiteral("S"))
        .toDouble();
}

void Tworkers_to_labour_frm::Reopen(int worker)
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

void Tworkers_to_labour_frm::ListMode()
{
    m_editing = false;
    p_edit->hide();
    tv->setEnabled(true);
    for (TZButton *b : {b_new, b_modify, b_delete, b_close, b_ok})
        b->show();
    const bool rows = RowCount() > 0;
    b_modify->setEnabled(rows);
    b_delete->setEnabled(rows);
    b_ok->setEnabled(rows);
    b_new->setEnabled(JobSplitOpen(Sum()));
}

void Tworkers_to_labour_frm::b_newClick()
{
    m_editing = true;
    m_newRow = true;
    m_editWorker = 0;
    tv->setEnabled(false);
    p_edit->show();
    for (TZButton *b : {b_new, b_modify, b_delete, b_close, b_ok})
        b->hide();
    WsSelect(cb_worker, 0);
    cb_worker->setEnabled(true);
    ne_percent->SetValue(JobSplitPreset(Sum()));
    b_edit_ok->setDefault(true);
    cb_worker->setFocus();
}

void Tworkers_to_labour_frm::b_modifyClick()
{
    if (RowCount() == 0)
        return;
    m_editing = true;
    m_newRow = false;
    m_editWorker = JobFieldValue(q_workers.get(), "cus_link_id").toInt();
    tv->setEnabled(false);
    p_edit->show();
    for (TZButton *b : {b_new, b_modify, b_delete, b_close, b_ok})
        b->hide();
    WsSelect(cb_worker, m_editWorker);
    ne_percent->SetValue(JobFieldValue(q_workers.get(), "percent").toDouble());
    b_edit_ok->setDefault(true);
    ne_percent->setFocus();
}

void Tworkers_to_labour_frm::b_edit_okClick()
{
    const int worker = cb_worker->currentData().toInt();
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
        if (refusal == 1000744)
            cb_worker->setFocus();
        else
            ne_percent->setFocus();
        return;
    }
    // A worker already in the split keeps one row: choosing him again changes his share.
    const bool present = !WsRow(QStringLiteral("select 1 x from labour_worker_tmp where wkf_id = :wkfid and "
                                               "cus_link_id = :cuslinkid"),
                                {{QStringLiteral("wkfid"), m_workOrderId}, {QStringLiteral("cuslinkid"), worker}})
                              .isEmpty();
    if (m_newRow && present) {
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

void Tworkers_to_labour_frm::b_deleteClick()
{
    if (RowCount() == 0)
        return;
    WsExec(QStringLiteral("delete from labour_worker_tmp where wkf_id = :wkfid and cus_link_id = :cuslinkid"),
           {{QStringLiteral("wkfid"), m_workOrderId},
            {QStringLiteral("cuslinkid"), JobFieldValue(q_workers.get(), "cus_link_id")}});
    Reopen(0);
    ListMode();
}

void Tworkers_to_labour_frm::b_okClick()
{
    if (JobSplitOpen(Sum())) {
        WsMessage(1003712, QStringLiteral("A felosztásnak el kell érnie a 100%-ot!"));
        return;
    }
    WsProc(QStringLiteral("write_workers_from_tmp"), {{QStringLiteral("pwkf_id"), m_workOrderId}});
    accept();
}

void Tworkers_to_labour_frm::b_closeClick()
{
    WsExec(QStringLiteral("delete from labour_worker_tmp where wkf_id = :wkfid"),
           {{QStringLiteral("wkfid"), m_workOrderId}});
    reject();
}

bool ShowWorkersToLabour(QWidget *owner, int workOrderId, const QString &plate, const QString &number)
{
    const int open = WsRow(QStringLiteral("select count(*) db from work_item w, job j where j.job_id = w.job_id and "
                                          "j.wkf_id = :wkfid and j.wkstat_id < 9 and w.witype_id = 2 and not exists "
                                          "(select 1 from labour_worker l where l.witem_id = w.witem_id)"),
                           {{QStringLiteral("wkfid"), workOrderId}})
                         .value(QStringLiteral("DB"))
                         .toInt();
    if (open == 0) {
        WsMessage(1011727, QStringLiteral("Nincs dolgozó nélküli munkadíj tétel a munkalapon!"));
        return false;
    }
    Tworkers_to_labour_frm w(workOrderId, plate, number, owner ? owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}
