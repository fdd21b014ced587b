// The repair order's subcontracted work, "Normaz" and the parts issue button of the job
// page: a subcontractor line is ordered from
// its one subcontractor (the order line first, then, when asked, a supplier order with a
// chosen prefix, opened as its voucher) and later received; "Normaz" of the item list opens
// a labour or subcontractor line in the work item editor placed below its row.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "parts/common/partsservices.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>

#include <exception>

using namespace qiro::repairorder;

namespace {

// A subcontractor line's subcontractor: one customer id, none when empty or several.
int wsSingleSubcontractor(const QString &ids)
{
    // " 42 " gives 42, while "42,57", "42," and text that is not a number give 0, which
    // btn_alvallakozoClick answers with a warning.
    const QString trimmed = ids.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(u','))
        return 0;
    bool ok = false;
    const int id = trimmed.toInt(&ok);
    return ok ? id : 0;
}

} // namespace

// Creates the subcontractor button and the "Normaz" action and connects the parts issue button.
// The jobs page, its item grid and btn_workmove must exist by then. It is meant to run once: a
// second call would add another button and connect the parts issue twice.
void Tworkform_frm::SetupSubcontractTools(QBoxLayout *jobButtons)
{
    btn_alvallakozo = new TZButton(ts_jobs);
    btn_alvallakozo->setObjectName(QStringLiteral("btn_alvallakozo"));
    btn_alvallakozo->hide();
    jobButtons->addWidget(btn_alvallakozo);
    connect(btn_alvallakozo, &QPushButton::clicked, this, [this] { btn_alvallakozoClick(); });
    // "Alkatrész kiadás": the parts issue of this repair order, which the window keeps locked.
    connect(btn_workmove, &QPushButton::clicked, this, [this] {
        TWorkformPartsMoveArgs args;
        args.owner = this;
        args.workOrderId = m_state.workOrderId;
        args.jobId = WfField(q_job, "JOB_ID").toInt();
        // Passed as true only if the lock held by this window is for this very order, so the parts
        // issue knows whether the order is already locked.
        args.alreadyLocked = m_lockedWorkOrder == m_state.workOrderId;
        // The jobs and the parts total are refreshed whatever the result, but the order counts as
        // changed only when the parts issue returns true.
        if (TPartsServices::OpenWorkformPartsMove(args))
            m_state.changed = true;
        RefreshWorkformJobs(QVariant(), true, false, true);
        refresh_parts_sum();
    });
    act_normaz = new QAction(WfText(0, "Normaz"), g_jobitem);
    act_normaz->setObjectName(QStringLiteral("act_normaz"));
    // With this policy Qt builds the grid's context menu from the actions added to it, so no menu
    // code is needed.
    g_jobitem->setContextMenuPolicy(Qt::ActionsContextMenu);
    g_jobitem->addAction(act_normaz);
    connect(act_normaz, &QAction::triggered, this, [this] { NormazClick(); });
}

// Fits the button and the "Normaz" action to the current item line, so it has to run again when
// that line or the order's state changes.
void Tworkform_frm::UpdateSubcontractButton()
{
    // The action is created in the same setup as the button, so this one test covers both.
    if (!btn_alvallakozo)
        return;
    const bool rows = WfHasRows(q_jobitem);
    // Without rows both values are 0, which matches neither caption and switches "Normaz" off.
    const int kind = rows ? WfField(q_jobitem, "WITYPE_ID").toInt() : 0;
    const int status = rows ? WfField(q_jobitem, "WKSTAT_ID").toInt() : 0;
    if (kind == 4 && status == 4)
        btn_alvallakozo->setText(WfText(1004943, "Megrendelés alvállakozónak"));
    else if (kind == 4 && status == 6)
        btn_alvallakozo->setText(WfText(1004944, "Átvétel alvállalkozótól"));
    else
        btn_alvallakozo->setText(QString());
    // Subcontracted work is ordered and received only while the order is at work, from its
    // item list.
    const bool shown = m_commandStates.subcontractorOrderVisible;
    btn_alvallakozo->setVisible(shown);
    btn_alvallakozo->setEnabled(shown);
    // A closed job's lines keep their norms.
    act_normaz->setEnabled(rows && (kind == 2 || kind == 4) && m_state.modify &&
                           WfField(q_job, "WKSTAT_ID").toInt() < 9);
}

// Acts on the current line of type 4: at status 4 it is ordered, at 6 it is received, and at any
// other status nothing happens.
void Tworkform_frm::btn_alvallakozoClick()
{
    // Pressed once: the next scroll of the item list enables it again.
    btn_alvallakozo->setEnabled(false);
    if (!WfHasRows(q_jobitem) || WfField(q_jobitem, "WITYPE_ID").toInt() != 4)
        return;
    Tdata_mod *dm = WfDm();
    const int item = WfField(q_jobitem, "WITEM_ID").toInt();
    const int status = WfField(q_jobitem, "WKSTAT_ID").toInt();
    if (status == 4) {
        const int subcontractor = wsSingleSubcontractor(WfField(q_jobitem, "alvcus").toString());
        if (subcontractor <= 0) {
            WfWarn(WfText(1004945, "A tételhez pontosan egy alvállalkozót kell megadni!"));
            return;
        }
        // The order line is written before the user is asked about a supplier order. Answering no,
        // or choosing no prefix, therefore leaves the line in place without a voucher.
        TZRpcClientDBStoredProc order;
        WfPrepareProc(order, QStringLiteral("WRITE_SUPPLIER_ORDER_ALV"));
        WfSetParam(order, "pwitem_id", ftInteger, item);
        WfSetParam(order, "pprice", ftFloat, WfField(q_jobitem, "price").toDouble());
        WfSetParam(order, "pcusid", ftInteger, subcontractor);
        WfSetParam(order, "pusr_id", ftInteger, dm->LoggedUserData().id);
        WfSetParam(order, "pmemo", ftString, WfField(q_jobitem, "DESCRIPTION").toString());
        order.ParamByName(QStringLiteral("orderid")) = {QStringLiteral("orderid"), ftInteger,
                                                        qiro::ParamType::Output, QVariant()};
        order.ExecProc();
        const int orderId = order.ParamByName(QStringLiteral("orderid")).value.toInt();
        if (orderId > 0 && WfAskYesNo(WfText(1004958, "Elkészítsem a megrendelést az alvállalkozónak?"))) {
            int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
            const QString prefix = ChoosePrefixSimple(0, 0, 0, QString(), QStringLiteral("(14)"), QString(), QString(),
                                                      prefixId, moveType, payType, invoiceType, orderType);
            if (!prefix.isEmpty()) {
                TZRpcClientDBStoredProc items;
                WfPrepareProc(items, QStringLiteral("WRITE_SUPPLIER_ORDER_ITEMS"));
                // The procedure takes its ids as lists in which each entry ends with a comma, so
                // order 815 is sent as "815,".
                WfSetParam(items, "porder_id_s", ftString, QString::number(orderId) + u',');
                WfSetParam(items, "pcus_site_id_s", ftString, QString::number(subcontractor) + u',');
                // An order type of 0 or less means the prefix brought none, and is sent as null.
                WfSetParam(items, "porder_type", ftInteger, orderType > 0 ? QVariant(orderType) : QVariant());
                WfSetParam(items, "pprefix", ftString, prefix);
                WfSetParam(items, "puser", ftInteger, dm->LoggedUserData().id);
                WfSetParam(items, "psite", ftInteger, dm->CurrentSiteId());
                bool written = true;
                // An error that WsShowRefusal recognises only skips the voucher, and the line is
                // still refreshed below. Any other error is thrown on.
                try {
                    items.ExecProc();
                } catch (const std::exception &e) {
                    if (!qiro::workshop::WsShowRefusal(e))
                        throw;
                    written = false;
                }
                if (written) {
                    // The new order's head is looked up by prefix and subcontractor, as the
                    // procedure is given no output parameter for it. If none is found, no voucher
                    // opens.
                    const int head =
                        WfCall(QStringLiteral("service.get_supplier_order_head_id"), {prefix, subcontractor}).toInt();
                    if (head > 0)
                        TPartsServices::OpenSupplierOrderVoucher(this, head);
                }
            }
        }
    } else if (status == 6) {
        if (!WfAskYesNo(WfText(1004948, "Átveszi az alvállalkozótól a munkát?")))
            return;
        TZRpcClientDBStoredProc receive;
        WfPrepareProc(receive, QStringLiteral("RECEIVE_SUPPLIER_ORDER_ALV"));
        WfSetParam(receive, "pwitem_id", ftInteger, item);
        receive.ExecProc();
    } else {
        return;
    }
    // The line has to be noted before the handler runs, so that the list can come back to it. This
    // also happens when the order line was written but no supplier order followed.
    m_state.itemToShow = item;
    q_jobAfterScroll();
}

// Opens the current labour or subcontractor line, types 2 and 4, in the work item editor and
// reloads the jobs if the editor reports a change.
void Tworkform_frm::NormazClick()
{
    if (!WfHasRows(q_jobitem))
        return;
    const int kind = WfField(q_jobitem, "WITYPE_ID").toInt();
    if (kind != 2 && kind != 4)
        return;
    TWorkItemEditRequest request;
    FillItemContext(request);
    FillItemValues(request);
    // Below the item's row of the job page.
    const int rowHeight = g_jobitem->verticalHeader()->defaultSectionSize();
    // The top is counted from the window's inner area: the job grid with its header, then one row
    // more than the item list holds, then a fixed 103 pixels. With 3 items and rows of 24 pixels
    // the last two parts come to 4 * 24 + 103 = 199.
    request.left = frameGeometry().left() + 5;
    request.top = geometry().top() + g_job->horizontalHeader()->height() + g_job->height() +
                  (q_jobitem->RecordCount() + 1) * rowHeight + 103;
    if (!TPartsServices::EditJobWorkItem(request))
        return;
    // The id is taken from the request after the editor has closed, and set before the refresh so
    // the list can return to that line. The price warnings come last, to judge the reloaded jobs.
    m_state.itemToShow = request.itemId;
    RefreshWorkformJobs(QVariant(), true, false, true);
    m_state.changed = true;
    ShowJobPriceWarnings();
}
