// The job and work-item lists of the repair-order window: Insert, Ctrl+Enter, Delete and a
// double click act as New, Modify and Delete; the lists' popup menus; a row dragged onto
// another row of its list takes that row's number; the items' status texts; the job
// deadlines that set the expected end of work; the question about empty jobs.

#include "repairorder/workform/workform.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "parts/common/partsservices.h"
#include "repairorder/core/joblistrules.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformhistory.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "workshop/jobsearch.h"
#include "workshop/repairorderparts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimeEdit>

#include <cmath>
#include <exception>

using namespace qiro::repairorder;

namespace {

// Presses the button when it is enabled; true when it did.
bool wjlPress(TZButton *button)
{
    // A null button counts as a disabled one. JobListEvent passes this result on for the keys, so
    // false leaves the key to the list.
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace

// Meant to run once per window: a second run would add the menu entries again and connect each
// button twice, so that one click acted twice.
void Tworkform_frm::SetupJobLists()
{
    // The popup menus: what the buttons do, and the job's division among the workers.
    const auto action = [this](TZcxGridDBTableView *grid, const char *name, const QString &caption) {
        // The grid owns the action as its parent. Under the ActionsContextMenu policy Qt builds
        // the popup from the widget's own actions, so addAction puts the entry on the menu and the
        // order of the calls below is the order shown.
        auto *a = new QAction(caption, grid);
        a->setObjectName(QLatin1String(name));
        grid->addAction(a);
        return a;
    };
    g_job->setContextMenuPolicy(Qt::ActionsContextMenu);
    g_jobitem->setContextMenuPolicy(Qt::ActionsContextMenu);
    act_job_modify = action(g_job, "act_job_modify", WfText(1000033, "Módosítás"));
    act_job_delete = action(g_job, "act_job_delete", WfText(1000034, "Törlés"));
    act_job_divide = action(g_job, "act_job_divide", WfText(2212222, "Feloszt"));
    act_item_modify = action(g_jobitem, "act_item_modify", WfText(1000033, "Módosítás"));
    act_item_delete = action(g_jobitem, "act_item_delete", WfText(1000034, "Törlés"));
    // The menu entries act as their buttons, and only while the buttons would.
    const auto pressFocused = [this](bool jobs, TZButton *button) {
        // Both lists share btn_modify and btn_delete, so the focus state has to name the entry's
        // own list before the press; otherwise a delete chosen on the items could act on the job.
        // The press comes after the switch and so tests the button as it stands by then.
        if (m_state.jobGridFocused != jobs)
            jobs ? DBGrid2Enter() : DBGrid1Enter();
        wjlPress(button);
    };
    connect(b_orders, &QPushButton::clicked, this, [this] { b_ordersClick(); });
    // The item rows in the colours of the user's style sheet.
    g_jobitem->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // Painting hands over a view row, which RowPosition turns into a position in q_jobitem; a
        // negative one leaves the row in its default colours.
        const int position = g_jobitem->RowPosition(row);
        if (position < 0 || !WfHasRows(q_jobitem))
            return;
        // Values are read by position because the row being painted need not be the current
        // record. A missing column gives an invalid QVariant, which becomes 0 or 0.0 in the
        // conversions below.
        const auto value = [this, position](const char *name) {
            const TField *field = q_jobitem->FindField(QString::fromLatin1(name));
            return field ? q_jobitem->ValueAt(position, field) : QVariant();
        };
        TItemStyleInput in;
        in.itemType = value("WITYPE_ID").toInt();
        in.status = value("WKSTAT_ID").toInt();
        in.category = value("cat_id").toInt();
        // The pay type comes from the current job, not from the item, so the same value goes into
        // the style of each row in the list.
        in.jobPayType = WfField(q_job, "WPTYPE_ID").toInt();
        in.verify = value("verify").toInt();
        in.hasArticle = WfSet(value("art_id"));
        in.stored = WfSet(value("stored"));
        in.quantity = value("QUANTITY").toDouble();
        in.freeStock = value("q_free").toDouble();
        in.netValue = value("netto_value").toDouble();
        // The flag goes along with the price because a null price also converts to 0.0, and the
        // number alone could not show that.
        in.hasRegisterPrice = WfSet(value("ne_storeprice"));
        in.registerPrice = value("ne_storeprice").toDouble();
        // Style 0 means no special colouring: text and brush stay untouched.
        if (const int style = WorkItemRowStyle(in))
            ApplyGridRowStyle(text, brush, style, selected, g_jobitem->hasFocus());
    };
    connect(btn_parts, &QPushButton::clicked, this, [this] { btn_partsClick(); });
    connect(b_wfitem_order, &QPushButton::clicked, this, [this] { b_wfitem_orderClick(); });
    connect(btn_history, &QPushButton::clicked, this, [this] { HistoryClick(true); });
    connect(b_item_history, &QPushButton::clicked, this, [this] { HistoryClick(false); });
    connect(b_barcode, &QPushButton::clicked, this, [this] { b_barcodeClick(); });
    connect(btn_car_history, &QPushButton::clicked, this, [this] { btn_car_historyClick(); });
    // Without a data module the button keeps the visibility it already has.
    if (Tdata_mod *dm = WfDm())
        b_wfitem_order->setVisible(dm->GetSysParamFlag(QStringLiteral("wkf_labour_part_order")));
    // The lambda holds a copy of pressFocused, a local of this method that is gone by the time an
    // entry is chosen; capturing it by reference would leave it dangling.
    connect(act_job_modify, &QAction::triggered, this, [=, this] { pressFocused(true, btn_modify); });
    connect(act_job_delete, &QAction::triggered, this, [=, this] { pressFocused(true, btn_delete); });
    connect(act_item_modify, &QAction::triggered, this, [=, this] { pressFocused(false, btn_modify); });
    connect(act_item_delete, &QAction::triggered, this, [=, this] { pressFocused(false, btn_delete); });
    connect(act_job_divide, &QAction::triggered, this, [this] {
        // Visibility stands for permission here: UpdateJobListMenus shows the entry only for a
        // modifiable order whose current job may still be divided.
        if (!act_job_divide->isVisible())
            return;
        TRepairOrderNeighbours::OpenRepairOrderNorms(this, m_state.workOrderId, m_state.payerId,
                                                     eb_lic_plate_num->text(), e_wkf_number->text());
        RefreshWorkformJobs(QVariant(), true, false, true);
    });
    for (QWidget *w : {static_cast<QWidget *>(g_job), static_cast<QWidget *>(g_jobitem)})
        w->setMouseTracking(false);
}

// Copies the button states to the menus, so it has to run after btn_modify and btn_delete have
// been set for the focused list; run earlier, it would show the previous states. Entries of the
// list without focus are hidden. The discount button asks for more than btn_modify: a current job
// with a positive id and an order status of 8 at most.
void Tworkform_frm::UpdateJobListMenus()
{
    const bool jobRows = WfHasRows(q_job);
    const int jobStatus = WfField(q_job, "WKSTAT_ID").toInt();
    // The menus follow the buttons as the focused list sets them.
    const bool jobs = m_state.jobGridFocused;
    act_job_modify->setVisible(jobs && btn_modify->isEnabled());
    act_job_delete->setVisible(jobs && btn_delete->isEnabled());
    act_item_modify->setVisible(!jobs && btn_modify->isEnabled());
    act_item_delete->setVisible(!jobs && btn_delete->isEnabled());
    // Division depends on neither the focus nor the buttons. With a modifiable order, a current
    // job at status 8 can still be divided and one at 9 cannot.
    act_job_divide->setVisible(m_state.modify && jobRows && jobStatus < 9);
    // The uniform discount goes with modifying the current job.
    if (b_discount_job)
        b_discount_job->setEnabled(jobs && btn_modify->isEnabled() && WfField(q_job, "JOB_ID").toInt() > 0 &&
                                   m_state.status <= 8);
}

// True means the event was dealt with here, false leaves it to the list. A drag is built up over
// three events: the press notes the place, the move takes the row's id once the pointer has gone
// far enough, and the release hands the target row to DropOnRow.
bool Tworkform_frm::JobListEvent(QObject *watched, QEvent *event)
{
    // Key events arrive at the view itself and mouse events at its viewport, so both objects have
    // to be recognised.
    const bool onJobs = watched == g_job || watched == g_job->viewport();
    const bool onItems = watched == g_jobitem || watched == g_jobitem->viewport();
    if (!onJobs && !onItems)
        return false;
    TZcxGridDBTableView *grid = onJobs ? g_job : g_jobitem;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Modifiers are compared exactly, so Shift+Insert or Ctrl+Delete is not taken for a
        // command. If the button is disabled the key goes on to the list.
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier)
            return wjlPress(btn_new);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::ControlModifier)
            return wjlPress(btn_modify);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier)
            return wjlPress(btn_delete);
        return false;
    }
    case QEvent::MouseButtonDblClick:
        // Unlike the keys, a double click on a row is used up even when btn_modify is disabled.
        // One on the empty area below the rows is passed on.
        if (watched == grid->viewport() && grid->indexAt(static_cast<QMouseEvent *>(event)->pos()).isValid()) {
            wjlPress(btn_modify);
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        if (watched == grid->viewport() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The press is only noted and then passed on, because the list still has to make the
            // pressed row current; the move branch later reads the id from that current row.
            m_dragStart = static_cast<QMouseEvent *>(event)->pos();
            m_dragPending = grid->indexAt(m_dragStart).isValid();
        }
        return false;
    case QEvent::MouseMove: {
        auto *move = static_cast<QMouseEvent *>(event);
        if (watched != grid->viewport() || !m_dragPending || !(move->buttons() & Qt::LeftButton))
            return false;
        // Small movements still count as a click: with a start distance of 10, a move of 4 across
        // and 5 down adds up to 9 and starts nothing.
        if ((move->pos() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
            return false;
        // The drag starts on the current row; a list that cannot be modified has no drag.
        m_dragPending = false;
        // The pending mark is cleared before this test, so a refused drag is not tried again until
        // the next press. The focus test matters because btn_modify speaks for the focused list
        // only.
        if (!btn_modify->isEnabled() || onJobs != m_state.jobGridFocused)
            return false;
        // One id is taken and the other is set to 0, so a leftover from the other list cannot be
        // mistaken for this drag. An id still names the same row if the list is reloaded before
        // the drop.
        m_dragJobId = onJobs ? WfField(q_job, "JOB_ID").toInt() : 0;
        m_dragItemId = onItems ? WfField(q_jobitem, "WITEM_ID").toInt() : 0;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        m_dragPending = false;
        // With neither id set this was an ordinary click, and the list gets its release event.
        if (watched != grid->viewport() || (m_dragJobId <= 0 && m_dragItemId <= 0))
            return false;
        // A release away from any row is passed on as -1 instead of being skipped, so that
        // DropOnRow still clears the remembered ids.
        const QModelIndex target = grid->indexAt(static_cast<QMouseEvent *>(event)->pos());
        DropOnRow(onJobs, target.isValid() ? target.row() : -1);
        return true;
    }
    default:
        return false;
    }
}

void Tworkform_frm::DropOnRow(bool jobs, int row)
{
    // The remembered row is forgotten whatever the drop does.
    const int job = m_dragJobId, item = m_dragItemId;
    // Cleared before the checks below, so that an early return cannot leave an id behind for the
    // next release.
    m_dragJobId = m_dragItemId = 0;
    TZRpcClientDBDataset *set = jobs ? q_job : q_jobitem;
    if (row < 0 || !WfHasRows(set) || row >= set->RecordCount() || (jobs ? job : item) <= 0)
        return;
    const TField *number = set->FindField(QLatin1String(jobs ? "job_item_no" : "ITEM_NO"));
    if (!number)
        return;
    // The number sent is the target's stored one, not its place in the list: a drop on row 0 whose
    // number is 5 sends 5.
    const int targetNumber = set->ValueAt(row, number).toInt();
    TZRpcClientDBStoredProc sp;
    if (jobs) {
        WfPrepareProc(sp, QStringLiteral("update_job_item_no"));
        WfSetParam(sp, "pjob_id", ftInteger, job);
        WfSetParam(sp, "pjob_item_no", ftInteger, targetNumber);
    } else {
        WfPrepareProc(sp, QStringLiteral("update_workitem_item_no"));
        WfSetParam(sp, "pWITEM_ID", ftInteger, item);
        WfSetParam(sp, "pitem_no", ftInteger, targetNumber);
    }
    sp.ExecProc();
    m_state.changed = true;
    if (jobs) {
        // The id is stored before the refresh, so that the dragged job can be found again in the
        // reloaded list.
        m_state.jobToShow = job;
        RefreshWorkformJobs(QVariant(), false, false, true);
    } else {
        m_state.itemToShow = item;
        // The items belong to the current job, so the job's scroll handler is run again instead of
        // refreshing the jobs.
        q_jobAfterScroll();
    }
}

// Fills status_name in each item row. WorkItemStatusText makes the choice from the row's values;
// the lambda only supplies the wording for an id.
void Tworkform_frm::ApplyItemStatusTexts()
{
    if (!WfHasRows(q_jobitem))
        return;
    TField *status = q_jobitem->FindField(QStringLiteral("status_name"));
    const TField *art = q_jobitem->FindField(QStringLiteral("ART_ID"));
    const TField *type = q_jobitem->FindField(QStringLiteral("WITYPE_ID"));
    const TField *itemStatus = q_jobitem->FindField(QStringLiteral("WKSTAT_ID"));
    const TField *end = q_jobitem->FindField(QStringLiteral("ENDSTATUS"));
    const TField *name = q_jobitem->FindField(QStringLiteral("STATUSNAME"));
    // Only the target column is required. The source columns may be missing and then count as 0 or
    // empty text.
    if (!status)
        return;
    const auto text = [](int id) {
        switch (id) {
        case 1004587:
            return GetLangText(id, QStringLiteral("Nincs felosztva"));
        case 1004588:
            return GetLangText(id, QStringLiteral("Részben felosztva"));
        case 1004589:
            return GetLangText(id, QStringLiteral("Felosztva"));
        case 1004946:
            return GetLangText(id, QStringLiteral("Megrendelve"));
        case 1004947:
            return GetLangText(id, QStringLiteral("Átvéve"));
        default:
            return GetLangText(id, QStringLiteral("Kiadásra vár"));
        }
    };
    // The loop moves the current record through the whole set, so the user's row is remembered
    // here and put back at the end.
    const int keep = q_jobitem->RecNo();
    for (q_jobitem->First(); !q_jobitem->Eof(); q_jobitem->Next()) {
        TItemStatusInput in;
        // A null article and an article id of 0 both count as no article.
        in.hasArticle = art && !art->Value().isNull() && art->Value().toInt() != 0;
        in.itemType = type ? type->Value().toInt() : 0;
        in.status = itemStatus ? itemStatus->Value().toInt() : 0;
        in.endStatus = end ? end->Value().toString() : QString();
        in.statusName = name ? name->Value().toString() : QString();
        q_jobitem->Edit();
        status->SetValue(WorkItemStatusText(in, text));
        q_jobitem->Post();
    }
    q_jobitem->SetRecNo(keep);
}

// Takes the job picked by DeadlineJobRow and writes arrival plus deadline into the closing date
// and time. It changes nothing when the order cannot be modified, the arrival date is missing, or
// the picked job has neither days nor hours.
void Tworkform_frm::ApplyJobDeadlines(bool xentryCheck)
{
    if (!WfHasRows(q_job))
        return;
    // This part only warns, once for each job of pay type 3, 5 or 10 whose code is blank, and the
    // deadline is still worked out afterwards. Spaces alone count as blank.
    if (xentryCheck && chk_xentry->isChecked()) {
        const TField *payType = q_job->FindField(QStringLiteral("WPTYPE_ID"));
        const TField *code = q_job->FindField(QStringLiteral("warranty_code"));
        for (int r = 0; payType && code && r < q_job->RecordCount(); ++r) {
            const int kind = q_job->ValueAt(r, payType).toInt();
            if ((kind == 3 || kind == 5 || kind == 10) && q_job->ValueAt(r, code).toString().trimmed().isEmpty())
                WfWarn(WfText(1013037, "\"A Xentry-ből érkezett kárkód nem 7 karakter hosszú volt, azért nem "
                                       "került átvételre\""));
        }
    }
    const TField *days = q_job->FindField(QStringLiteral("deadline_days"));
    const TField *hours = q_job->FindField(QStringLiteral("deadline_hours"));
    const TField *manual = q_job->FindField(QStringLiteral("deadline_manual"));
    if (!days || !hours)
        return;
    // One entry per job in list order, leaving none out, so the index DeadlineJobRow returns fits
    // this list. Without a deadline_manual column no job counts as manual.
    QList<TJobDeadline> rows;
    for (int r = 0; r < q_job->RecordCount(); ++r)
        rows.append({q_job->ValueAt(r, days).toDouble(), q_job->ValueAt(r, hours).toDouble(),
                     manual && WfSet(q_job->ValueAt(r, manual))});
    const int row = DeadlineJobRow(rows);
    if (row < 0 || !m_state.modify || (rows.at(row).days == 0 && rows.at(row).hours == 0) ||
        !WfHasDate(de_car_arrived))
        return;
    // The end of work: the arrival's day plus the days, at the hour the fraction gives.
    const QDate day = WfDateTime(de_car_arrived, nullptr).date().addDays(qint64(rows.at(row).days));
    // The hours field is a fraction of a day. Arrival on 10 March with 2 days and 0.625 gives 12
    // March, and 0.625 * 86400 = 54000 seconds, which is 15:00. Days are cut to whole ones. A
    // fraction such as 0.999999 rounds up to 86400, which the remainder turns into 00:00.
    const QTime time = QTime(0, 0).addSecs(int(std::lround(rows.at(row).hours * 86400)) % 86400);
    const QDateTime shown = WfDateTime(de_closedate, dtp_closedate);
    // An unchanged result must not mark the order as having an unsaved date change.
    if (shown.date() == day && shown.time() == time)
        return;
    // Date and time are set one after the other, so the loading flag covers the half-changed
    // state. Its earlier value is put back, since a caller may already be loading, and the change
    // handler is then called once with both parts in place.
    const bool wasLoading = m_state.loading;
    m_state.loading = true;
    WfSetDate(de_closedate, QDateTime(day, QTime(0, 0)));
    dtp_closedate->setTime(time);
    m_state.loading = wasLoading;
    m_state.unsavedDateChange = true;
    de_closedateChange();
}

// True lets the caller go on, false means the user stopped. The choice itself is left in
// emptyJobMode.
bool Tworkform_frm::ask_empty_jobs()
{
    // The question is put only in mode 1 and only for an order that has an id.
    if (m_state.emptyJobMode != 1 || m_state.workOrderId <= 0)
        return true;
    if (WfCall(QStringLiteral("service.wkf_empty_job_count"), {m_state.workOrderId}).toInt() <= 0)
        return true;
    // Close the empty jobs too, delete them, or stop.
    const int answer = BigQuestionText(this, WfText(1004740, "A munkalapon üres munkák vannak!"), QString(), QString(),
                                       true, false, false, WfText(1004108, "Lezár"),
                                       WfText(1012045, "Üres munkák törlése"), WfText(1011870, "Mégsem"), 0, 2, -1, 1);
    // Stopping leaves the mode at 1, so the next attempt asks again. Another answer, such as 2,
    // replaces the 1, and later calls return true without asking.
    if (answer == -1)
        return false;
    m_state.emptyJobMode = answer;
    return true;
}

void Tworkform_frm::b_ordersClick()
{
    // find_buyer_order calls this directly, without going through the button, so the enabled state
    // is tested here too.
    if (!b_orders->isEnabled())
        return;
    // The request works both ways: the customer and vehicle go in, and the chosen order ids come
    // back in it.
    TBuyerOrdersRequest request;
    request.owner = this;
    request.orderTypes = QStringLiteral("1,13,15");
    request.customerId = m_state.payerId;
    request.customerText = ce_payer->text();
    request.plate = eb_lic_plate_num->text().trimmed();
    request.vin = eb_vin->text().trimmed();
    // One order at a time goes onto the job.
    if (!TPartsServices::ShowBuyerOrders(request) || request.chosen.size() != 1)
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("move_buyorder_to_workform"));
    WfSetParam(sp, "pbuyer_order_head_id", ftInteger, request.chosen.first());
    // The order goes onto whichever job is current in q_job at this moment.
    WfSetParam(sp, "pjob_id", ftInteger, WfField(q_job, "JOB_ID").toInt());
    sp.ParamByName(QStringLiteral("pwkf_id")) = {QStringLiteral("pwkf_id"), ftInteger, qiro::ParamType::Output,
                                                 QVariant()};
    sp.ExecProc();
    // The item rows at hand date from before the move, so the set is closed ahead of the refresh.
    q_jobitem->Close();
    RefreshWorkformJobs(QVariant(), true, false, true);
}

void Tworkform_frm::find_buyer_order()
{
    // A new order's first job: the customer's or the vehicle's open buyer orders are offered.
    if (!b_orders->isEnabled())
        return;
    const int count = WfCall(QStringLiteral("stock.find_buyer_order_count"),
                             {eb_lic_plate_num->text(), eb_vin->text(), m_state.payerId, m_state.brandId})
                          .toInt();
    if (count <= 0)
        return;
    const QString open = WfText(1011992, "Az ügyfélnek vagy a járműnek nyitott vevői rendelése van.");
    // A user who may not view buyer orders is told so with the hint, once, instead of being
    // offered the take-over only to be refused it.
    const QString view = QStringLiteral("customer_order_view");
    // Either right is enough to go on to the orders.
    if (!HasAnyRight({view, QStringLiteral("customer_order_edit")})) {
        // The right's code is the fallback for its readable name. If there is no data module or
        // the lookup throws, the message still names something, which is why the exception can be
        // dropped.
        QString right = view;
        if (Tdata_mod *dm = WfDm()) {
            try {
                right = dm->GetRightMemo(view, QString(), 0, true);
            } catch (const std::exception &) {
            }
        }
        WfInform(open + u'\r' +
                 FormatB(WfText(9523202, "Az átvételéhez a(z) \"%s\" jogosultság szükséges, amellyel Ön nem "
                                         "rendelkezik."),
                         {right}));
        return;
    }
    WfInform(open);
    b_ordersClick();
}

void Tworkform_frm::btn_partsClick()
{
    // The readings of the Ford page stand in while the reception group is hidden.
    const bool ford = gb_wkf_cardata->isHidden();
    // The page is chosen with isHidden, which reports only an explicit hide. isVisible would also
    // be false while a parent is not shown, and the wrong mileage field would be read.
    TZCustomNumEdit *km = ford ? ce_kmno_1 : ce_kmno;
    // Without a first installation date an invalid QDateTime is passed on.
    const QDateTime firstInstall =
        WfHasDate(de_firstinstall) ? qiro::ToQDate(de_firstinstall->Date()).startOfDay() : QDateTime();
    ShowRepairOrderParts(eb_lic_plate_num->text().trimmed(), eb_vin->text().trimmed(), TModel->text().trimmed(),
                         e_wkf_number->text().trimmed(), km->Value(), firstInstall, this);
}

void Tworkform_frm::b_wfitem_orderClick()
{
    if (!b_wfitem_order->isEnabled() || m_state.workOrderId <= 0)
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("change_wfitem_lab_order"));
    WfSetParam(sp, "pwkf_id", ftInteger, m_state.workOrderId);
    sp.ExecProc();
    q_jobAfterScroll();
}

// At most one of the two ids is set: both stay 0 for the whole order, otherwise the focused list
// decides whether the job's or the item's goes along.
void Tworkform_frm::HistoryClick(bool wholeOrder)
{
    if (m_state.workOrderId <= 0)
        return;
    int job = 0, item = 0;
    if (!wholeOrder && m_state.jobGridFocused)
        job = WfField(q_job, "JOB_ID").toInt();
    else if (!wholeOrder)
        item = WfField(q_jobitem, "WITEM_ID").toInt();
    ShowWorkformHistory(m_state.workOrderId, job, item, e_wkf_number->text().trimmed());
}

void Tworkform_frm::b_barcodeClick()
{
    // The label carries the order's number: a new or unnumbered order is saved first.
    if ((m_state.workOrderId <= 0 || m_state.serial == 0) && !write_workform())
        return;
    // The number is read from its field only now, because write_workform may just have filled it.
    // A failed save has already returned, so no label is printed without one.
    TRepairOrderNeighbours::PrintWorkformNumberLabel(e_wkf_number->text().trimmed(),
                                                     eb_lic_plate_num->text().trimmed(), ce_payer->text().trimmed(),
                                                     dbc_advice->Text().trimmed());
}

void Tworkform_frm::btn_car_historyClick()
{
    // No saved order is needed here, since the request describes the vehicle, payer and owner
    // instead of the order.
    TRepairHistoryRequest request;
    request.carId = m_state.carId;
    request.plate = eb_lic_plate_num->text().trimmed();
    request.vin = eb_vin->text().trimmed();
    request.payerName = ce_payer->text().trimmed();
    request.ownerName = ce_owner->text().trimmed();
    request.payerId = m_state.payerId;
    request.ownerId = m_state.ownerId;
    ShowRepairHistory(request, this);
}

bool Tworkform_frm::SendBydRepairOrder(Tworkform_frm *window, bool deleteFlag, int jobId)
{
    // A null window or an order without an id returns false with no message; a refused call
    // returns false after a warning.
    if (!window || window->m_state.workOrderId <= 0)
        return false;
    QVariant request = WfDoc({{"wkf_id", window->m_state.workOrderId}});
    // The job_id key is added only for a positive id; otherwise the document names just the order.
    if (jobId > 0)
        JsonPut(request, QStringLiteral("job_id"), jobId);
    JsonPut(request, QStringLiteral("site_id"), WfDm() ? WfDm()->CurrentSiteId() : 0);
    JsonPut(request, QStringLiteral("delete"), deleteFlag);
    try {
        WfCall(QStringLiteral("BydDmsInterface.applyRepairOrder"), {request});
    } catch (const std::exception &e) {
        // The interface's refusal is the user's to read; the caller stops.
        WfWarn(QString::fromUtf8(e.what()));
        return false;
    }
    WfInform(WfText(2212286, "A munkalap adatai a BYD-ba sikeresen elküldve"));
    return true;
}

void Tworkform_frm::refresh_parts_sum()
{
    if (m_state.workOrderId <= 0)
        return;
    // The guard puts the flag back on leaving the scope, also when WfCall throws; a plain reset at
    // the end would then be skipped and the window would stay in its loading state.
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    ne_parts_voucher_brutto->SetValue(
        WfCall(QStringLiteral("service.wkf_part_sum"), {m_state.workOrderId}).toDouble());
}

void Tworkform_frm::SetupJobsToDivide()
{
    q_jobstodivide->AfterScroll = [this](TDataSet *) { q_jobstodivideAfterScroll(); };
}

void Tworkform_frm::q_jobstodivideAfterScroll()
{
    // While the flag is up, scrolling leaves the buttons alone. They keep their earlier state
    // until the next scroll or a direct call of ApplyJobsToDivideButtons.
    if (!m_state.loading)
        ApplyJobsToDivideButtons();
}

void Tworkform_frm::ApplyJobsToDivideButtons()
{
    if (!q_jobstodivide)
        return;
    TDivideButtonsInput in;
    in.modify = m_state.modify;
    in.listHasRows = WfHasRows(q_jobstodivide);
    // An empty list gives pay type 0, and listHasRows tells the rule that no job is behind it.
    in.jobPayType = in.listHasRows ? WfField(q_jobstodivide, "WPTYPE_ID").toInt() : 0;
    in.workOrderPayType = dbc_wptype->KeyValue().toInt();
    in.warrantyInUse = m_commandStates.sheetAllowed[3];
    in.warrantyCustomerInUse = m_commandStates.sheetAllowed[10];
    in.ownAccountVouchers = m_commandStates.sheetAllowed[6];
    const TDivideButtons b = JobsToDivideButtons(in);
    // Each button is paired with the number compared with defaultKind. With defaultKind 4,
    // btn_inspay becomes the default and the others lose that mark, so an earlier default does not
    // linger.
    const struct
    {
        TZButton *button;
        int kind;
    } payers[] = {{btn_custpay, 1}, {btn_gatherer, 2}, {btn_guarpay, 3},  {btn_inspay, 4},
                  {btn_warranty, 5}, {btn_szamvitel, 11}, {btn_selfpay, 6}, {btn_tartozek, 7}};
    for (const auto &p : payers)
        if (p.button) {
            p.button->setDefault(p.kind == b.defaultKind);
            // The common visibility is not applied to these two; btn_warranty is handled by
            // ApplyWarrantyButton at the end.
            if (p.button != btn_gatherer && p.button != btn_warranty)
                p.button->setVisible(b.payerButtonsVisible);
        }
    btn_guarpay->setEnabled(b.guarantee);
    btn_selfpay->setEnabled(b.ownAccount);
    if (btn_warranty)
        ApplyWarrantyButton();
}
