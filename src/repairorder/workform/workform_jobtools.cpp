// The repair-order window as the job editor's owner, and the job page's tools that work
// on the jobs as a whole: moving work to another job or repair order, the labour-times
// program's ASSYST plan and job order, and the price warnings after the jobs changed.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "partners/customerselect.h"
#include "repairorder/core/jobrules.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/jobs/jobfluids.h"
#include "repairorder/jobs/jobmenus.h"
#include "repairorder/jobs/jobmoves.h"
#include "repairorder/jobs/jobprograms.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/workshopservices.h"
#include "workshop/labourtree.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"

#include <QPlainTextEdit>

#include <exception>

using namespace qiro::repairorder;

// The pointer is tested before it is used, so a call made while there is no job dataset gives
// false instead of failing.
bool Tworkform_frm::JobListOpen() const
{
    return q_job && q_job->Active();
}

void Tworkform_frm::JobItemsReloaded()
{
    q_jobitemAfterScroll();
}

// Passes the same arguments as the refresh after a move, an import or a norm; only btn_fcjClick
// sets the third one as well.
void Tworkform_frm::RefreshJobsRecalculated()
{
    RefreshWorkformJobs(QVariant(), true, false, true);
}

void Tworkform_frm::DeleteCurrentJob()
{
    // The job the editor made from the labour catalogue goes as a job deleted from the list
    // would, with the same refusals; the user already chose to drop it.
    DeleteJobRow(false);
}

// Returns false only when the job is gone, and the lists have then already been refreshed. A
// caller such as btn_fcjClick must stop on false, because its job id no longer names a job.
bool Tworkform_frm::ResolveFluidItems(int jobId)
{
    // Every fluid line of the job becomes a part; a cancelled choice drops the job only
    // when the running operation wrote it (the job area keeps that rule).
    if (jobId <= 0)
        return true;
    // The item list is used as it stands when the wanted job is current and its items are open.
    // Otherwise the job is located if the job list is open, and the items are loaded by jobId
    // rather than by the current row, so they belong to that job even when Locate finds nothing.
    if (WfField(q_job, "JOB_ID").toInt() != jobId || !q_jobitem->Active()) {
        if (q_job->Active())
            q_job->Locate(QStringLiteral("JOB_ID"), jobId, 0);
        m_state.suppressAfterScroll = true;
        q_jobitem->LoadJsonResult(WfCall(QStringLiteral("service.get_wkf_item_list"), {jobId, 0}));
        m_state.suppressAfterScroll = false;
    }
    TJobFluidLines lines;
    lines.items = q_jobitem;
    lines.jobId = jobId;
    lines.payerId = m_state.payerId;
    lines.carGuid = WfField(q_workform, "CAR_GUID").toString();
    lines.vehicleAgeCategory = m_state.vehicleAgeCategory;
    // Every outcome except JobDeleted counts as a go-ahead, so true means that the job still
    // exists, not that a choice was made for each line.
    if (ResolveJobFluidLines(lines) != TJobFluidOutcome::JobDeleted)
        return true;
    // The deleted job must not be the one to show, so the id is cleared before the refresh runs.
    m_state.jobToShow = 0;
    RefreshWorkformJobs(QVariant(), true, false, true);
    return false;
}

void Tworkform_frm::SendRepairOrderToByd(int jobId)
{
    SendBydRepairOrder(this, false, jobId);
}

// An empty def_worker comes back as 0, so callers have to treat 0 as no signer.
int Tworkform_frm::CurrentJobSigner() const
{
    return WfField(q_job, "def_worker").toInt();
}

QString Tworkform_frm::VehicleOwnerName() const
{
    return SplitCusCodeName(ce_owner->text(), false);
}

QString Tworkform_frm::VehicleOwnerAddress() const
{
    return m_owner->toPlainText();
}

// An empty date edit gives a null QDate, which callers can detect with isValid.
QDate Tworkform_frm::FirstInstallDate() const
{
    return WfHasDate(de_firstinstall) ? qiro::ToQDate(de_firstinstall->Date()) : QDate();
}

// The sums and limits are read from the form's controls, not from the database. Callers that have
// changed jobs therefore refresh first, as the job order import and the menu job do, or the check
// would run on the old totals.
void Tworkform_frm::ShowJobPriceWarnings()
{
    TJobPriceCheck check;
    check.tolerancePercent = m_state.jobPriceWarning;
    check.tenderValue = chk_tendervalue->isChecked();
    check.payTypeId = dbc_wptype->KeyValue().toInt();
    check.status = m_state.status;
    check.grossSum = ne_sum_brutto->Value();
    check.estimate = ne_estameted_price->Value();
    check.maxPrice = ne_maxprice->Value();
    // There can be several warnings, each shown in its own message. Only 2000010 has its own
    // branch and any other id gets the maximum price text, so a new id returned by the check needs
    // a branch here.
    for (int textId : qiro::repairorder::JobPriceWarnings(check)) {
        if (textId == 2000010)
            WfWarn(WfText(2000010, "A munkalap összege meghaladja a becsült árat!"));
        else
            WfWarn(WfText(1012427, "A munkalap összege meghaladja a maximális árat!"));
    }
}

// The grid that has the focus decides what moves: the whole current job when it is the job grid,
// otherwise the chosen item lines of that job.
void Tworkform_frm::btn_other_jobClick()
{
    TJobMoveContext context;
    context.owner = this;
    context.workOrderId = m_state.workOrderId;
    context.workOrderStatus = m_state.status;
    context.plate = eb_lic_plate_num->text();
    context.vin = eb_vin->text();
    context.workOrderNumber = e_wkf_number->text();
    TJobMoveResult result;
    if (m_state.jobGridFocused) {
        const int job = WfField(q_job, "JOB_ID").toInt();
        if (job <= 0)
            return;
        result = MoveJobToOtherWorkform(context, job);
    } else {
        QList<int> ids;
        // Without a selection the focused row stands in for it, so a single line can be moved
        // without selecting it first.
        QList<int> rows = g_jobitem->SelectedRows();
        if (rows.isEmpty() && g_jobitem->FocusedRowIndex() >= 0)
            rows << g_jobitem->FocusedRowIndex();
        // With no item rows the field stays null, the loop collects nothing, and the empty id list
        // ends the method before any move is started.
        const TField *id = WfHasRows(q_jobitem) ? q_jobitem->FindField(QStringLiteral("WITEM_ID")) : nullptr;
        for (int row : rows) {
            // Grid rows are not dataset positions: each one is translated first, and a row without
            // a position is skipped.
            const int position = g_jobitem->RowPosition(row);
            if (id && position >= 0)
                ids << q_jobitem->ValueAt(position, id).toInt();
        }
        if (ids.isEmpty())
            return;
        result = MoveItemsToOtherJob(context, WfField(q_job, "JOB_ID").toInt(), ids);
    }
    // After a handled refusal the lists stay as they are.
    if (result.failed)
        return;
    // A moved job has left this list, so it can't be shown again, while after an item move the job
    // stays. The selection is dropped because its row numbers would point at other lines once the
    // list is reloaded.
    if (result.moved) {
        m_state.changed = true;
        if (m_state.jobGridFocused)
            m_state.jobToShow = 0;
        g_jobitem->ClearSelection();
    }
    // A newStatus of 0 means that the move left the status alone; the caption is redrawn only for
    // a real change.
    if (result.newStatus != 0 && result.newStatus != m_state.status) {
        m_state.status = result.newStatus;
        status_caption();
    }
    set_akt_alvitem();
    RefreshWorkformJobs(QVariant(), true, false, true);
}

void Tworkform_frm::btn_assystClick()
{
    // The mileage is passed as whole-number text, rounded and not cut: 125430.6 becomes "125431".
    StartAssyst(this, eb_vin->text(), SplitCusCodeName(ce_payer->text(), false), e_wkf_number->text(),
                QString::number(qRound64(ce_kmno->Value())), dbc_advice->Text());
}

void Tworkform_frm::b_read_joborderClick()
{
    // The positions go into the current job when it is still an open own job, otherwise
    // the first one makes a new job.
    TEwanImportTarget target;
    target.owner = this;
    target.workOrderId = m_state.workOrderId;
    target.status = m_state.status;
    target.payerId = m_state.payerId;
    target.payTypeId = dbc_wptype->KeyValue().toInt();
    target.vehicleAgeCategory = m_state.vehicleAgeCategory;
    target.labourCategoryId = LabourCategoryForNewLines();
    target.vin = eb_vin->text();
    const int job = WfField(q_job, "JOB_ID").toInt();
    // All three conditions must hold, otherwise jobId stays 0 and a new job is made. A job with
    // status 5 and origin 3 is reused; with status 6, or with another origin, it is not.
    if (job > 0 && WfField(q_job, "WKSTAT_ID").toInt() <= 5 && WfField(q_job, "ORIGN_ID").toInt() == 3)
        target.jobId = job;
    // The labour-time multiplier applies where the site uses one: to a new job, or to a
    // job that applies it.
    Tdata_mod *dm = WfDm();
    // A parameter set to exactly 1.0 counts as no multiplier, because it would change nothing; 1.2
    // counts as one.
    const bool multiplierUsed = dm && dm->IsSysParamSet(QStringLiteral("labour_time_multiplayer")) &&
                                dm->GetSysParamFloat(QStringLiteral("labour_time_multiplayer")) != 1.0;
    if (multiplierUsed && (job <= 0 || WfSet(WfField(q_job, "use_labour_multiplayer"))))
        target.useMultiplier = QStringLiteral("y");
    // Only a new job needs the payment type, so positions going into an existing job pass without
    // one.
    if (target.jobId == 0 && target.payTypeId <= 0) {
        WfWarn(WfText(1000977, "Adja meg a fizetési módot!"));
        dbc_wptype->setFocus();
        return;
    }
    // The result is both the success sign and the id of the job written to; zero or less leaves
    // the form as it was.
    const int written = ImportEwanJobOrder(target);
    if (written <= 0)
        return;
    m_state.jobToShow = written;
    m_state.changed = true;
    set_akt_alvitem();
    RefreshWorkformJobs(QVariant(), true, false, true);
    ShowJobPriceWarnings();
}

// The category is kept in the shared last choices, held here by reference. With nothing stored and
// a repair order category of 4, the first call stores and returns 4, and later calls return the
// stored value even if the repair order's category differs.
int Tworkform_frm::LabourCategoryForNewLines()
{
    TLastWorkItemChoices &last = LastWorkItemChoices();
    if (last.labourCategory <= 0)
        last.labourCategory = m_state.categoryId;
    return last.labourCategory;
}

void Tworkform_frm::b_prodtimeClick()
{
    const int job = WfField(q_job, "JOB_ID").toInt();
    // The enabled state is tested here too, because a handler called from code, as btn_fcjClick
    // calls btn_modifyClick, is not stopped by a disabled button.
    if (!b_prodtime->isEnabled() || job <= 0)
        return;
    TProdTimeLabour r;
    r.owner = this;
    r.workOrderId = m_state.workOrderId;
    r.jobId = job;
    r.payerId = m_state.payerId;
    r.vehicleAgeCategory = m_state.vehicleAgeCategory;
    r.labourCategoryId = LabourCategoryForNewLines();
    r.jobDescription = WfField(q_job, "DESCRIPTION").toString();
    r.vin = eb_vin->text();
    r.workOrderText = e_wkf_number->text() + QStringLiteral(" - ") + eb_lic_plate_num->text();
    if (!WriteLabourFromProductiveTimes(r))
        return;
    m_state.jobToShow = job;
    m_state.changed = true;
    RefreshWorkformJobs(QVariant(), true, false, true);
}

void Tworkform_frm::btn_group_normaClick()
{
    const int job = WfField(q_job, "JOB_ID").toInt();
    if (!btn_group_norma->isEnabled() || job <= 0)
        return;
    // Where the labour-times program is used, it gives the norms.
    if (b_read_joborder->isVisibleTo(this)) {
        // isVisibleTo asks whether the button would show if the form did, so the answer holds even
        // while the form itself is hidden.
        StartEwanLabourTimes(this, eb_vin->text());
        return;
    }
    // The norm chooser has its own remembered category: it starts from the shared one and
    // afterwards no longer follows it.
    if (m_groupNormCategory <= 0)
        m_groupNormCategory = LabourCategoryForNewLines();
    const bool written =
        ChooseLabourGroup(m_state.workOrderId, job, dbc_fcj_model->KeyValue().toInt(), m_groupNormCategory);
    if (!written)
        return;
    m_state.jobToShow = job;
    m_state.changed = true;
    RefreshWorkformJobs(QVariant(), true, false, true);
}

void Tworkform_frm::btn_groupped_workersClick()
{
    if (!btn_groupped_workers->isEnabled())
        return;
    if (TRepairOrderNeighbours::ShowWorkersToLabour(this, m_state.workOrderId, eb_lic_plate_num->text(),
                                                    e_wkf_number->text()))
        q_jobAfterScroll();
}

// The steps build on each other: choose the menu, store a missing vehicle model, settle the price
// mode, write the job, refresh, then resolve its fluids. Leaving before the write means that no
// job is made.
void Tworkform_frm::btn_fcjClick()
{
    Tdata_mod *dm = WfDm();
    if (dbc_wptype->KeyValue().toInt() <= 0) {
        WfWarn(WfText(1000977, "Adja meg a fizetési módot!"));
        dbc_wptype->setFocus();
        return;
    }
    const QString prefix = WfOrderPrefix(WfField(q_workform, "WKF_PREFIX"), e_wkf_number->text());
    TFcjMenuJobRequest menu;
    menu.carTypeId = dbc_fcj_model->KeyValue().toInt();
    menu.vin = eb_vin->text();
    menu.prefix = prefix;
    menu.showCarTypeFilter = m_state.carOrigin == 1 || m_state.carOrigin == 3;
    // Kept from before the dialog, because the dialog can put another model into menu.carTypeId
    // and the test below needs the old one.
    const int modelBefore = menu.carTypeId;
    if (!TWorkshopServices::ChooseFcjMenuJob(menu) || menu.fcjId <= 0)
        return;
    // A saved vehicle without a model takes the one chosen for the menu.
    if (m_state.carId > 0 && modelBefore <= 0 && menu.carTypeId > 0) {
        // The repair order locks itself, not its vehicle: the vehicle is held for the save.
        const TSaveLock lock(QStringLiteral("CAR"), TSaveLock::CarLockKey(m_state.carId),
                             WfText(1000124, "Jármű adatok") + QStringLiteral(" - ") + e_wkf_number->text());
        // A refused lock ends the whole action, so no job is written either. The lock object lives
        // to the end of this block and so covers the save.
        if (lock.Refused())
            return;
        TZRpcClientDBStoredProc car;
        WfPrepareProc(car, QStringLiteral("PKG_CAR.UPDATE_CAR"));
        WfSetParam(car, "pCAR_ID", ftInteger, m_state.carId);
        WfSetParam(car, "pCARTYPE_ID", ftInteger, menu.carTypeId);
        // The vehicle is committed by itself before the job is written, so the new model stays
        // stored even when the job is then refused.
        WfSetParam(car, "pCOMMIT", ftString, QStringLiteral("y"));
        car.ParamByName(QStringLiteral("pNEW_ID")) = {QStringLiteral("pNEW_ID"), ftInteger, qiro::ParamType::Output,
                                                      QVariant()};
        car.ExecProc();
        const int newId = car.ParamByName(QStringLiteral("pNEW_ID")).value.toInt();
        if (newId > 0)
            m_state.carId = newId;
        // With the model now in the control, the next menu finds modelBefore above zero and skips
        // the vehicle save.
        dbc_fcj_model->SetKeyValue(menu.carTypeId);
    }
    // A menu with a fixed price on a repair order that calculates asks which price holds.
    QString priceMode = WfField(q_workform, "use_fix_price").toString();
    // Only mode "a" together with a fixed menu price asks. Answer 1 gives "f" for this job, any
    // other answer keeps "a", and the repair order's own use_fix_price is not changed here.
    if (menu.fixedPrice > 0 && priceMode == u"a")
        priceMode = BigQuestion(this, 1012754, 0, 0, true, false, false, 2001073, 0, 1012751, 1, 0, 2, 1) == 1
                        ? QStringLiteral("f")
                        : QStringLiteral("a");
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("WRITE_FCJ_JOB"));
    WfSetParam(sp, "pWKFID", ftInteger, m_state.workOrderId);
    WfSetParam(sp, "pADV_BOOK_ID", ftInteger, QVariant());
    WfSetParam(sp, "pFCJID", ftInteger, menu.fcjId);
    WfSetParam(sp, "pCUS_ID", ftInteger, m_state.payerId);
    WfSetParam(sp, "pLANG", ftInteger, WfLangId());
    WfSetParam(sp, "pDEFSUP", ftInteger, dm->GetSysParamInt(QStringLiteral("def_sup")));
    WfSetParam(sp, "pWPTYPE_ID", ftInteger, QVariant());
    WfSetParam(sp, "pNCAR_TARTOZEK_ID", ftInteger, QVariant());
    WfSetParam(sp, "FROMSTR", ftString, WfText(1005613, "%s -tól"));
    WfSetParam(sp, "TOSTR", ftString, WfText(1005614, "%s -ig"));
    WfSetParam(sp, "SHORTDATEFORMAT", ftString, QStringLiteral("yyyy.mm.dd"));
    // Goes both ways: a known order head is sent in, null when there is none, and the returned
    // value is kept below so that the next menu job sends it again.
    sp.ParamByName(QStringLiteral("pORDERHEAD")) = {
        QStringLiteral("pORDERHEAD"), ftInteger, qiro::ParamType::InputOutput,
        m_state.orderHeadId > 0 ? QVariant(m_state.orderHeadId) : QVariant()};
    WfSetParam(sp, "puse_fix_price", ftString, priceMode.isEmpty() ? QVariant() : QVariant(priceMode));
    WfSetParam(sp, "pprefix", ftString, prefix);
    WfSetParam(sp, "PCOMMIT", ftString, QStringLiteral("y"));
    sp.ParamByName(QStringLiteral("pJOBITEM")) = {QStringLiteral("pJOBITEM"), ftInteger, qiro::ParamType::Output,
                                                  QVariant()};
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        // The server's refusals are shown with their own texts; nothing else happens.
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        // A negative text id means an unknown error, which is thrown on unchanged. Zero is a known
        // refusal shown with the general text 1000996, and a positive id is shown with its own
        // text.
        const int textId = JobFcjWriteErrorTextId(code);
        if (textId < 0)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, code, textId == 0 ? 1000996 : textId,
                                         QStringLiteral("%s"));
        return;
    }
    const int job = sp.ParamByName(QStringLiteral("pJOBITEM")).value.toInt();
    // Taken over before the job id is checked, since the call has committed by then and may have
    // returned an order head without a job.
    m_state.orderHeadId = sp.ParamByName(QStringLiteral("pORDERHEAD")).value.toInt();
    m_state.changed = true;
    if (job <= 0)
        return;
    m_state.jobToShow = job;
    RefreshWorkformJobs(QVariant(), true, true, true);
    NoteJobCreatedHere(job);
    // On false the job has been deleted and the list refreshed, so there is nothing left to warn
    // about or to open.
    if (!ResolveFluidItems(job))
        return;
    ShowJobPriceWarnings();
    set_akt_alvitem();
    button_enabled();
    // The Suzuki service report needs the job's product line at once.
    if (dm->CheckInterface(QStringLiteral("brand_suzuki_service_report")) && TBrand->text().toUpper() == u"SUZUKI") {
        // The job grid's enter handler runs before the modify handler, in the order a user would
        // cause by entering the grid and then pressing the button.
        DBGrid2Enter();
        btn_modifyClick();
    }
}
