/*
 * Splits the labour of a repair order between workers by percent. ShowWorkersToLabour first counts
 * the labour items without a worker and opens the window when there is one; an embedded
 * TLabourSplitPanel does the editing, and the public click methods pass straight on to it. OK
 * hands the temporary split to the server, Close deletes it, and the dialog result tells the
 * caller which of the two happened.
 */
#include "repairorder/jobs/workerstolabour.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "repairorder/core/jobrules.h"
#include "workshop/laboursplit.h"
#include "workshop/wsdata.h"

#include <QApplication>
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

    e_regnum = WsShownEdit(this, "e_regnum");
    e_regnum->setText(plate);
    e_wnumber = WsShownEdit(this, "e_wnumber");
    e_wnumber->setText(number);
    split = new TLabourSplitPanel(workOrderId, this);
    // These pointers are aliases of the panel's own widgets. The panel owns them, so they hold as
    // long as split does.
    tv = split->tv;
    b_new = split->b_new;
    b_modify = split->b_modify;
    b_delete = split->b_delete;
    p_edit = split->p_edit;
    cb_worker = split->cb_worker;
    ne_percent = split->ne_percent;
    b_edit_ok = split->b_edit_ok;
    b_edit_cancel = split->b_edit_cancel;
    b_close = WsButton(this, "b_close", 1000037, QStringLiteral("Close"));
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("Ok"));

    auto *head = new QFormLayout;
    head->addRow(wlText(1004064, "Regist num"), e_regnum);
    head->addRow(wlText(1004082, "Workform number"), e_wnumber);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(split, 1);
    main->addLayout(buttons);

    // The window's own buttons go with the list and hide while a worker is edited.
    connect(split, &TLabourSplitPanel::EditModeChanged, this, [this](bool editing) {
        b_ok->setVisible(!editing);
        b_close->setVisible(!editing);
        // OK needs at least one worker in the list, and each switch between list and editing
        // counts the rows again.
        b_ok->setEnabled(RowCount() > 0);
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    // Called after the connections are made, so that a mode signal raised here already reaches the
    // button handler above.
    split->ListMode();
}

Tworkers_to_labour_frm::~Tworkers_to_labour_frm() = default;

int Tworkers_to_labour_frm::RowCount() const
{
    return split->RowCount();
}

double Tworkers_to_labour_frm::Sum() const
{
    return split->Sum();
}

bool Tworkers_to_labour_frm::EditMode() const
{
    return split->EditMode();
}

void Tworkers_to_labour_frm::b_newClick()
{
    split->b_newClick();
}

void Tworkers_to_labour_frm::b_modifyClick()
{
    split->b_modifyClick();
}

void Tworkers_to_labour_frm::b_deleteClick()
{
    split->b_deleteClick();
}

void Tworkers_to_labour_frm::b_edit_okClick()
{
    split->b_edit_okClick();
}

void Tworkers_to_labour_frm::b_okClick()
{
    // Workers at 60 and 30 percent sum to 90, short of the 100 the message asks for, so nothing is
    // written and the window stays open.
    if (JobSplitOpen(Sum())) {
        WsMessage(1003712, QStringLiteral("A felosztásnak el kell érnie a 100%-ot!"));
        return;
    }
    WsProc(QStringLiteral("write_workers_from_tmp"), {{QStringLiteral("pwkf_id"), m_workOrderId}});
    accept();
}

void Tworkers_to_labour_frm::b_closeClick()
{
    // The temporary rows are kept per repair order, so they are removed by its id; left in place,
    // they would still be there for the next split of this order.
    WsExec(QStringLiteral("delete from labour_worker_tmp where wkf_id = :wkfid"),
           {{QStringLiteral("wkfid"), m_workOrderId}});
    reject();
}

bool ShowWorkersToLabour(QWidget *owner, int workOrderId, const QString &plate, const QString &number)
{
    // Counts labour items (witype_id 2) of jobs below status 9 that have no row in labour_worker.
    // One such item is enough to open the window; with 0 there is nothing to split.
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
    // The window lives on the stack and runs modally, so it is gone with all its widgets when the
    // function returns.
    Tworkers_to_labour_frm w(workOrderId, plate, number, owner ? owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}
