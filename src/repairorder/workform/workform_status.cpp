// The status steps of a repair order: the captions of the step buttons, the one server
// call that changes the status, the step up with its checks (arrival, completion date,
// deposit, closing checks), the step down and cancel with theirs, and the Xentry unlink.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/sell/sellform.h"
#include "repairorder/core/workformrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"

#include <QLabel>
#include <QTimeEdit>

#include <exception>

using namespace qiro::repairorder;

// Turns a text id chosen by StatusButtons or status_caption into a button caption, with the
// Hungarian wording passed to WfText beside the id. An id outside these four yields an empty
// string, so a step with a new text id needs its own case here or its button would be set to a
// blank caption.
QString Tworkform_frm::StepCaption(int textId)
{
    switch (textId) {
    case 1004106:
        return WfText(1004106, "Nyitott");
    case 1004107:
        return WfText(1004107, "Előleges");
    case 1004112:
        return WfText(1004112, "Beérkezett");
    case 1004108:
        return WfText(1004108, "Lezárás");
    default:
        return QString();
    }
}

// Redraws the status text and both step buttons from m_state.status, so that field has to hold the
// new status before the call, as setstatus arranges.
void Tworkform_frm::status_caption()
{
    Tdata_mod *dm = WfDm();
    const int st = m_state.status;
    QString name;
    dm->GetLingualText(QStringLiteral("WORK_STATUS"), st, 0, QString(), false, name);
    // When the lookup finds no text the previous one stays in e_status, and setstatus then copies
    // whatever stands there into the order's row.
    if (!name.isEmpty())
        e_status->setText(name);
    // A status below 9 shows no closing user. Emptying the name matters after a reopening from 9
    // to 4: b_stat_upClick fills the field only when it is blank, so the next closing can show its
    // own user.
    if (st < 9)
        e_close_user->clear();
    const TStatusButtons b = StatusButtons(st);
    b_stat_up->setVisible(b.upVisible);
    // An open order whose vehicle's arrival is given steps straight to the arrived status,
    // and the button says so.
    const int upText = st == 2 && WfHasDate(de_car_arrived) ? 1004112 : b.upTextId;
    // A zero id leaves the caption the button already has.
    if (upText)
        b_stat_up->setText(StepCaption(upText));
    b_stat_up->setEnabled(b.upVisible && m_state.modify);
    b_stat_down->setVisible(b.downVisible);
    if (b.downTextId)
        b_stat_down->setText(StepCaption(b.downTextId));
    // The server is asked for the open job count only when the button would otherwise be usable
    // and the status demands open jobs. With a count of 0 the button stays visible but disabled.
    bool downEnabled = b.downVisible && m_state.modify;
    if (downEnabled && b.downNeedsOpenJobs) {
        TZRpcClientDBDataset count;
        count.LoadJsonResult(
            WfCall(QStringLiteral("service.get_repair_order_open_job_count"), {m_state.workOrderId}));
        downEnabled = WfField(&count, "db").toInt() > 0;
    }
    b_stat_down->setEnabled(downEnabled);
}

// Sends one status change with the order's current editor values and brings the form in line with
// the reply. False means the step was refused and the form keeps its old status; errors without a
// branch of their own are thrown on to the caller. After success m_state.status holds the status
// the server returned, so callers should read it there and not assume the one they asked for.
bool Tworkform_frm::setstatus(int newStatus)
{
    Tdata_mod *dm = WfDm();
    const int current = m_state.status;
    // The estimate is demanded only on the way up from 2 or 3: steps 2 to 3, 2 to 4 and 3 to 4 are
    // checked, while 3 to 2 and 4 to 3 are not. The test comes before the document is built, so a
    // missing estimate sends nothing.
    if ((current == 2 || current == 3) && (newStatus == 3 || newStatus == 4) && !est_price(true))
        return false;
    QVariant doc = WfDoc({{"pwkf", m_state.workOrderId},
                          {"old_status", current},
                          {"new_status", newStatus},
                          {"psite", dm->CurrentSiteId()}});
    // An empty date leaves its key out of the document instead of sending a null. When
    // b_stat_downClick goes from 4 to 3 it has emptied the arrival first, so pcar_arrived is
    // absent.
    if (WfHasDate(de_car_arrived))
        JsonPut(doc, QStringLiteral("pcar_arrived"), WfDateTimeText(de_car_arrived, dtp_car_arrived));
    if (WfHasDate(de_closedate))
        JsonPut(doc, QStringLiteral("pest_date"), WfDateTimeText(de_closedate, dtp_closedate));
    // The creation date travels only if its editor is open for change, filled, and on a different
    // day from the stored one. Days are compared, not times: an order stored at 14:20 with the
    // same day in the editor sends nothing.
    if (!de_w_cre_date->SoftDisabled() && WfHasDate(de_w_cre_date) &&
        qiro::ToQDate(de_w_cre_date->Date()) != m_state.storedCreationDate.date())
        JsonPut(doc, QStringLiteral("pcre_date"), WfDateTimeText(de_w_cre_date, nullptr));
    JsonPut(doc, QStringLiteral("pest_price"), ne_estameted_price->Value());
    JsonPut(doc, QStringLiteral("pmax_price"), ne_maxprice->Value());
    JsonPut(doc, QStringLiteral("pdeposit"), ce_deposit->Value());
    JsonPut(doc, QStringLiteral("puser"), dm->LoggedUserData().id);
    JsonPut(doc, QStringLiteral("pdec"), dm->AmountDecimals());
    JsonPut(doc, QStringLiteral("pcommit"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pempty_job_manage"), m_state.emptyJobMode);
    if (m_state.orderHeadId > 0)
        JsonPut(doc, QStringLiteral("porderhead"), m_state.orderHeadId);
    QVariant reply;
    // Refusals with a known code become a message and a false result. The deposit branch also
    // needs a nonzero deposit: -200001 with a deposit of 0 matches no branch and is thrown on,
    // like an unknown code.
    try {
        reply = WfCall(QStringLiteral("service.update_workform_status"), {doc});
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        if (ce_deposit->Value() != 0 && code == -200001)
            WfWarn(WfText(1012362, "Az előleg nem rögzíthető."));
        else if (code == -20900)
            Tdata_mod::ShowOraErrorFormatted(message, code, 1000996,
                                             WfText(1000996, "%s"));
        else if (code == -20010)
            WfWarn(WfText(1012114, "A munkalap állapota közben megváltozott."));
        else if (code == 100)
            TInvoicingServices::HandleNavOnlineInvoiceError(message);
        else
            throw;
        return false;
    }
    // An order head from the reply is kept, so the next status change sends it back as porderhead.
    // Zero or less leaves the known one untouched.
    if (JsonReadInt(reply, QStringLiteral("porderhead")) > 0)
        m_state.orderHeadId = JsonReadInt(reply, QStringLiteral("porderhead"));
    const int serverStatus = JsonReadInt(reply, QStringLiteral("newstatus"));
    // For status 14 the server can decline without an error by returning the old status: a reply
    // of 9 to a request from 9 to 14 is treated as a refusal.
    if (newStatus == 14 && serverStatus == current) {
        WfWarn(WfText(1011961, "A munkalap nem zárható le bizonylat nélkül."));
        return false;
    }
    // The dates went out in the document, so the flag may fall only here, after the call has
    // succeeded.
    m_state.unsavedDateChange = false;
    // Hiding the deposit editor also rearms ask_deposit, which takes a visible editor as a sign
    // that the question was already answered.
    for (QWidget *w : {static_cast<QWidget *>(ce_deposit), static_cast<QWidget *>(l_deposit)})
        w->hide();
    // A call with the unchanged status still sends the dates and amounts, but needs no new
    // caption, row update or job refresh.
    if (newStatus != current) {
        // The closing date is taken from the server's clock, and only when the order crosses from
        // below 9 to 9 or 18. A change from 9 to 18 keeps the date already shown.
        if (current < 9 && (newStatus == 9 || newStatus == 18))
            WfSetDate(de_close_date, dm->GetServerDateTime());
        // The order of these steps matters: status_caption reads m_state.status and writes
        // e_status, and the row below takes its workform_status from e_status.
        m_state.status = serverStatus;
        status_caption();
        // The loaded row is updated in place, so code reading q_workform sees the new status
        // without loading the order again. Each field is looked up first, because the result set
        // may lack it.
        if (q_workform->Active() && !q_workform->IsEmpty()) {
            q_workform->Edit();
            if (TField *f = q_workform->FindField(QStringLiteral("WKSTAT_ID")))
                f->SetValue(m_state.status);
            if (TField *f = q_workform->FindField(QStringLiteral("workform_status")))
                f->SetValue(e_status->text());
            q_workform->Post();
        }
        RefreshWorkformJobs(QVariant(), false, false, true);
    }
    button_enabled();
    const QString depositInvoice = JsonReadStr(reply, QStringLiteral("dep_invnumber"));
    if (!depositInvoice.isEmpty())
        WfInform(WfText(1003510, "Előleg számla készült:") + u'\n' + depositInvoice);
    // The deposit invoice the step made is shown unless the cash desk prints it.
    int depositInvoiceId = JsonReadInt(reply, QStringLiteral("dep_inv_id"));
    if (depositInvoiceId > 0 && !dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier")))
        ShowSellInvoice(this, 0, depositInvoiceId, QString(), false, true, false, false, false, false, 0, false,
                        false, QString());
    return true;
}

// Tells whether the order may go on as far as the price estimate is concerned: true when one is
// given or not needed, false when it is missing. With show false it marks the editors but gives no
// message and leaves the page alone.
bool Tworkform_frm::est_price(bool show)
{
    Tdata_mod *dm = WfDm();
    // Any one of these conditions lifts the demand: no saved order, no jobs, car origin 2 or 3, a
    // guarantee order, the system flag, or an estimate other than 0.
    if (m_state.workOrderId <= 0 || !WfHasRows(q_job) || m_state.carOrigin == 2 || m_state.carOrigin == 3 ||
        is_guar_workform(false) || dm->GetSysParamFlag(QStringLiteral("wkf_estprice_never_required")) ||
        ne_estameted_price->Value() != 0)
        return true;
    bool customerJob = false, payingJob = false;
    // Rows are read by index, so the job selected in the grid stays the current one.
    for (int r = 0; r < q_job->RecordCount(); ++r) {
        const TField *origin = q_job->FindField(QStringLiteral("ORIGN_ID"));
        const TField *pay = q_job->FindField(QStringLiteral("WPTYPE_ID"));
        const int o = origin ? q_job->ValueAt(r, origin).toInt() : 0;
        const int p = pay ? q_job->ValueAt(r, pay).toInt() : 0;
        customerJob = customerJob || o == 1 || o == 2;
        payingJob = payingJob || p == 1 || p == 2 || p == 5;
    }
    // Outside the Czech setting an estimate is needed if some job has origin 1 or 2, or if the
    // gross total is 0 and some job has pay type 1, 2 or 5. A single job of origin 3 and pay type
    // 2 needs one at a total of 0, but not at a total of 50000.
    if (!(dm->IsCountryCZ() || customerJob || (ne_sum_brutto->Value() == 0 && payingJob)))
        return true;
    // Both editors of the estimate are marked; the user is sent to the jobs, whose footer
    // holds one of them.
    for (TZCustomNumEdit *estimate : {ne_estameted_price, ce_estameted_price2})
        if (TZCustomRequiredField *marker = GetRequiredField(estimate))
            marker->SetRequired(true);
    if (show) {
        WfWarn(WfText(1005105, "Adja meg a becsült árat!"));
        ShowPage(ts_jobs);
        if (pg_job_footer->currentWidget() != ts_campaign)
            pg_job_footer->setCurrentWidget(jobssumtab);
        ce_estameted_price2->setFocus();
    }
    return false;
}

// Settles the deposit in up to two presses of the step button. The first press proposes an amount;
// if the user declines, the editor appears and false stops the step. The next press finds the
// editor visible and returns true at once, and setstatus sends the amount then standing in it.
bool Tworkform_frm::ask_deposit()
{
    Tdata_mod *dm = WfDm();
    if (!ce_deposit->isHidden() || m_state.carOrigin == 2 || m_state.carOrigin == 3)
        return true;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("WKF_DEPOSIT"));
    sp.ParamByName(QStringLiteral("pwkf")) = {QStringLiteral("pwkf"), ftInteger, qiro::ParamType::Input,
                                              m_state.workOrderId};
    sp.ParamByName(QStringLiteral("pcus")) = {QStringLiteral("pcus"), ftInteger, qiro::ParamType::Input,
                                              m_state.payerId};
    sp.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftFloat, qiro::ParamType::Output,
                                                QVariant()};
    sp.ExecProc();
    const double deposit = Tdata_mod::RoundDecimals(
        dm->AmountDecimals(), sp.ParamByName(QStringLiteral("result")).value.toDouble());
    // The editor is filled before the question because the question quotes its formatted text, and
    // because setstatus reads pdeposit from it once the proposal is accepted. A result of 0 or
    // less is stored too, but asks nothing.
    ce_deposit->SetValue(deposit);
    if (deposit <= 0)
        return true;
    if (WfAskYesNo(WfFormat(1004532, "A javasolt előleg: %s. Elfogadja?", {ce_deposit->text()})))
        return true;
    ce_deposit->show();
    l_deposit->show();
    ce_deposit->setEnabled(true);
    ce_deposit->setFocus();
    return false;
}

// Returns the id of the first job whose product line is empty. The result is 0 when every job has
// one, when there are no jobs, and when the result set lacks either column.
int Tworkform_frm::verify_wkf_poduct_line()
{
    if (!WfHasRows(q_job))
        return 0;
    const TField *line = q_job->FindField(QStringLiteral("wkf_product_line"));
    const TField *job = q_job->FindField(QStringLiteral("job_id"));
    for (int r = 0; line && job && r < q_job->RecordCount(); ++r)
        if (q_job->ValueAt(r, line).toString().isEmpty())
            return q_job->ValueAt(r, job).toInt();
    return 0;
}

// Takes the user to a job and, if itemId is above 0, to one of its items on the jobs page. An
// itemId of 0 selects the job alone.
void Tworkform_frm::LocateJobItem(int jobId, int itemId)
{
    if (!WfHasRows(q_job))
        return;
    // The scroll handler is held back during the search and then called once by hand, even if the
    // job was already current. It has to run before the item search below, so that the search
    // happens with the right job in place.
    m_state.suppressAfterScroll = true;
    if (WfField(q_job, "JOB_ID").toInt() != jobId)
        q_job->Locate(QStringLiteral("JOB_ID"), jobId, 0);
    m_state.suppressAfterScroll = false;
    q_jobAfterScroll();
    if (itemId > 0 && WfHasRows(q_jobitem))
        q_jobitem->Locate(QStringLiteral("WITEM_ID"), itemId, 0);
    ShowPage(ts_jobs);
    g_jobitem->setFocus();
}

// Runs the conditions for closing one after the other and stops at the first that fails, mostly
// with the user placed on the job, item or field concerned. It is more than a test: it can
// transfer to Xentry, and it can save the order when the next revision date changes. The status
// itself is still untouched when it returns true.
bool Tworkform_frm::ClosingChecks()
{
    Tdata_mod *dm = WfDm();
    // The transfer applies only to an order linked to Xentry, shown by a visible panel with an id
    // in it. It comes first, so each new attempt to close a linked order sends it again, and a
    // failed transfer ends the attempt.
    if (p_xentry->isVisible() && !e_xentry_id->text().isEmpty()) {
        QVariant reply;
        if (!dm->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("transfer"),
                                         e_xentry_id->text(), w_show_vin->text(), eb_lic_plate_num->text(), 0,
                                         false))
            return false;
    }
    if (dm->GetSysParamFlag(QStringLiteral("wkf_close_check_gdpr")) &&
        !CheckCusPdpBeforeVouchering(m_state.payerId, QString(), TBrand->text()))
        return false;
    // This call belongs directly before the checks that read m_state.openWork, so that they judge
    // the present state of the jobs.
    open_labour_item();
    const TWorkformOpenWork &w = m_state.openWork;
    // The split error has to be tested before the plain check below: both take their job from
    // afterCheckJob, and in the other order a nonzero id there would bring up the less exact
    // message.
    if (w.warrantySplitError) {
        WfWarn(WfText(1013104, "A szavatossági job-on nincs a felosztás megadva!"));
        LocateJobItem(w.afterCheckJob, 0);
        return false;
    }
    if (w.afterCheckJob != 0) {
        WfWarn(WfText(1012727, "A megjelölt job még nincs ellenőrizve!"));
        LocateJobItem(w.afterCheckJob, 0);
        return false;
    }
    // Open items do not forbid closing by themselves. Answering no carries on with the checks
    // below; answering yes shows the first kind found, in the order items, labour, subcontractor,
    // and stops the closing.
    if ((w.openItems != 0 || w.openLabours != 0 || w.openSubcontractorItem != 0) &&
        WfAskYesNo(WfText(1004845, "A munkalapon nyitott tételek vannak. Megnézi őket?"))) {
        if (w.openItems != 0) {
            // For items of type 1 the sign picks the message and the absolute value is the item
            // id. A value of -512 warns of a part not yet taken back and selects item 512, while
            // 512 warns of a part not yet issued.
            if (w.openItemType == 1)
                WfWarn(w.openItems > 0
                           ? WfText(1004741, "Kiadatlan alkatrész tétel van a munkalapon!")
                           : WfText(1012972, "Visszavételezetlen alkatrész tétel van a munkalapon!"));
            else
                WfWarn(WfText(1012718, "Nyitott tétel van a munkalapon!"));
            LocateJobItem(w.openItemJob, std::abs(w.openItems));
        } else if (w.openLabours != 0) {
            // A positive value is the id of an unfinished labour item and is selected. A negative
            // one means labour without a norm, and only its job is selected.
            WfWarn(w.openLabours > 0 ? WfText(1004596, "Befejezetlen munka tétel van a munkalapon!")
                                     : WfText(1011537, "Normázatlan munka van a munkalapon!"));
            LocateJobItem(w.openLabourJob, w.openLabours > 0 ? w.openLabours : 0);
        } else {
            WfWarn(WfText(1004749, "Igazolatlan alvállalkozói tétel van a munkalapon!"));
            LocateJobItem(w.openSubcontractorJob, w.openSubcontractorItem);
        }
        return false;
    }
    // MainItemMessage picks the wording from the two counts. Text id 0 stands for both main items
    // being set wrongly, 1012399 for a missing one and any other id for several; the argument then
    // names the labour item or the part.
    if (m_state.mainItemsRequired && w.openMainJob != 0) {
        const TMainItemMessage mm = MainItemMessage(w.mainPartNo, w.mainLabourNo);
        if (mm.textId == 0)
            WfWarn(QStringLiteral(
                "A jelölt job-on a fő munkatétel, és a hibát okozó alkatrész hibásan van beállítva!"));
        else
            WfWarn(WfFormat(mm.textId,
                            mm.textId == 1012399 ? "A jelölt job-on nincs %s megadva!"
                                                 : "A jelölt job-on több %s van megadva!",
                            {mm.argumentTextId == 1012335 ? WfText(1012335, "fő munkatétel")
                                                          : WfText(1012336, "hibát okozó alkatrész")}));
        LocateJobItem(w.openMainJob, 0);
        return false;
    }
    if (w.owsCampaignError) {
        WfWarn(WfText(1013093,
                      "Csak olyan munkalap adható fel az OWS rendszerbe, amelyben a visszahívás JOB mellett "
                      "nincs más típusú JOB megadva.") +
               u'\n' + WfText(1013094, "a nem visszahívás típsú JOb-okat helyezze külön munkalapra!"));
        return false;
    }
    const QDateTime now = dm->GetServerDateTime();
    // Returns true when the date is acceptable or the check does not apply, otherwise warns and
    // moves to the editor. An empty editor is passed on as an invalid QDateTime, leaving the
    // verdict to ValidityDateAccepted. The time compared with is the server's, so a wrong
    // workstation clock has no effect.
    const auto validity = [&](int jobType, TZDateEdit *edit, bool needVisible, int textId, const char *text) {
        if (!has_job_type(jobType) || (needVisible && !edit->isVisibleTo(this)))
            return true;
        if (ValidityDateAccepted(WfHasDate(edit) ? qiro::ToQDateTime(edit->Date()) : QDateTime(), now))
            return true;
        WfWarn(WfText(textId, text));
        ShowPage(ts_basedata);
        edit->setFocus();
        return false;
    };
    // Job type 4 is checked only while its date editor is visible, job type 5 whether it is or
    // not. The first failure skips the second check, so the user gets one warning at a time.
    if (!validity(4, de_greenvalid, true, 1011866, "A zöldkártya érvényessége 100 napon belül lejár!") ||
        !validity(5, de_carvalid, false, 1011867, "A műszaki érvényesség 100 napon belül lejár!"))
        return false;
    const int payType = dbc_wptype->KeyValue().toInt();
    // The repair permit number is demanded when lease_plan is 1 or more and the pay type is 1, 2,
    // 4 or 5; with pay type 3, for instance, it may stay empty.
    if (WfField(q_workform, "lease_plan").toInt() >= 1 &&
        (payType == 1 || payType == 2 || payType == 4 || payType == 5) && e_guarconfirm->text().isEmpty()) {
        WfWarn(QStringLiteral("LeasePlan partner esetén javítási engedély szám kötelező!"));
        ShowPage(ts_basedata);
        e_guarconfirm->setFocus();
        return false;
    }
    // The next revision is today plus the service interval, counted as 365 days a year: an
    // interval of 2 gives 730 days. The order is saved only if that differs from the date shown,
    // and a failed save stops the closing.
    if (has_job_type(2)) {
        const int years = WfField(q_workform, "service_time_year").toInt();
        const QDate next = now.date().addDays(int(years * 365));
        if (!WfHasDate(de_next_revision) || qiro::ToQDate(de_next_revision->Date()) != next) {
            de_next_revision->SetDate(qiro::ToDateTime(next));
            if (!write_workform())
                return false;
        }
    }
    if (dm->CheckInterface(QStringLiteral("brand_suzuki_service_report")) &&
        TBrand->text().toUpper() == u"SUZUKI") {
        const int job = verify_wkf_poduct_line();
        if (job != 0) {
            // Named by the job list's own column, as the user sees it.
            const TZcxGridDBColumn *column =
                g_job->GetColumn(FindGridColumnIndex(g_job, QStringLiteral("wkf_product_line")));
            WfWarn(WfFormat(-30089, "%s required!",
                            {column ? column->Caption() : WfText(1013140, "Szerviz terméktípus")}));
            // The job has to be current before the grid is entered and the modify button's handler
            // runs, since the user is meant to complete this very job.
            LocateJobItem(job, 0);
            DBGrid2Enter();
            btn_modifyClick();
            return false;
        }
    }
    // The question about empty jobs comes last, once nothing else stands in the way of closing.
    return ask_empty_jobs();
}

// Chooses the next status from the present one: 1 goes to 2, 2 to 3 or 4, 3 to 4, and 4 to 9. At 9
// and 18 there is no step left and the button just opens the invoicing page. The checks before the
// switch return early, leaving the status as it was.
void Tworkform_frm::b_stat_upClick()
{
    // Taking the focus makes an editor the user is still typing in lose it before its value is
    // read below.
    b_stat_up->setFocus();
    const int st = m_state.status;
    const bool arrived = WfHasDate(de_car_arrived) || chk_car_arrived->isChecked();
    // The expected completion is due once the vehicle has arrived, by date or by tick. An order at
    // 2 whose vehicle is still awaited gets past this without one.
    if (!WfHasDate(de_closedate) && st <= 4 && arrived) {
        // The refusal takes the advisor to the field it asks for, whatever page he stood on.
        WfWarn(WfText(1004913, "Adja meg a várható elkészülés idejét!"));
        GoToField(de_closedate);
        return;
    }
    if (st == 4 && dbc_export_type->KeyValue().toInt() <= 0) {
        WfWarn(WfFormat(2205198, "%s kötelező!", {WfText(2212043, "Értékesítés iránya")}));
        GoToField(dbc_export_type);
        return;
    }
    if (!verify_insurance())
        return;
    // These are the two cases that lead to status 4, so the fields required there are marked in
    // advance. The base data page is in front while verify_car runs, so a refusal leaves the user
    // on it.
    if ((st == 2 && WfHasDate(de_car_arrived)) || st == 3) {
        set_required_fields(4);
        ShowPage(ts_basedata);
        if (!verify_car())
            return;
        ShowPage(ts_jobs);
    }
    bool done = false;
    switch (st) {
    case 1:
        done = setstatus(2);
        break;
    case 2: {
        const int payType = dbc_wptype->KeyValue().toInt();
        // Pay types 3 and 10 may leave status 2 without a job; any other needs at least one.
        if (payType == 3 || payType == 10 || WfHasRows(q_job)) {
            // A given arrival skips status 3, and with it the deposit question. Without one, a
            // false from ask_deposit leaves done false and the order waits at 2 for the next
            // press.
            if (WfHasDate(de_car_arrived))
                done = setstatus(4);
            else if (ask_deposit())
                done = setstatus(3);
        } else {
            WfWarn(WfText(1004912, "A munkalapon nincs job!"));
            return;
        }
        break;
    }
    case 3:
        // Ticking the box here is the advisor's tick: the vehicle arrived now, and that
        // arrival goes with the step, as it would have from the box itself.
        if (!chk_car_arrived->isChecked()) {
            // In Qt, setting the box from code raises no clicked signal, so its handler is called
            // directly.
            chk_car_arrived->setChecked(true);
            chk_car_arrivedClick();
        }
        done = setstatus(4);
        break;
    case 4:
        if (!ClosingChecks())
            return;
        done = setstatus(9);
        if (done) {
            if (e_close_user->text().isEmpty())
                e_close_user->setText(WfDm()->LoggedUserData().displayname);
            ShowPage(ts_toinvoice);
            PageControl1Change();
        }
        break;
    case 9:
    case 18:
        ShowPage(ts_toinvoice);
        PageControl1Change();
        break;
    default:
        break;
    }
    // The required fields follow the status the server returned, which is why m_state.status is
    // used here and not the target from the switch.
    if (done) {
        m_state.changed = true;
        set_required_fields(m_state.status);
    }
}

// Cancels the order by moving it to status 10, after the right, the user's confirmation and the
// same server checks that guard a step down.
void Tworkform_frm::btn_cancel_wkfClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm->CheckRight(QStringLiteral("workform_storno")))
        return;
    if (!WfAskYesNo(WfText(9001341, "Biztosan stornózza?")))
        return;
    if (!StepDownChecks(true))
        return;
    if (!setstatus(10))
        return;
    // The Xentry side follows only after status 10 has been accepted here. If it declines, the
    // order stays cancelled and its id and panel remain on the form.
    if (p_xentry->isVisible() && !e_xentry_id->text().isEmpty()) {
        if (!Tdata_mod::CheckVinFormat(eb_vin->text()))
            return;
        QVariant reply;
        if (dm->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("CANCEL"),
                                        e_xentry_id->text(), w_show_vin->text(), eb_lic_plate_num->text(), 0,
                                        false)) {
            e_xentry_id->clear();
            p_xentry->hide();
        }
    }
    refresh_campaign(QVariant());
    refresh_srv_marketing_campaign(QVariant());
    m_state.changed = true;
    set_required_fields(m_state.status);
    ClearInvoicingChoices();
}

// Asks the server what stands against lowering the status or cancelling; false means the user has
// been told or has declined. Above status 4 nothing is asked and the answer is true.
bool Tworkform_frm::StepDownChecks(bool cancelling)
{
    if (m_state.status > 4)
        return true;
    TZRpcClientDBDataset row;
    row.LoadJsonResult(
        WfCall(QStringLiteral("service.verify_stat_down"), {m_state.workOrderId, m_state.status}));
    if (WfField(&row, "in_work").toInt() >= 1) {
        QStringList lines;
        lines << WfText(1004597, "A munkalapon munka van folyamatban!")
              << WfText(1011513, "A munkát előbb le kell zárni,")
              << WfText(1011514, "vagy a szerelőnek ki kell jelentkeznie róla,")
              << WfText(1011515, "mielőtt a munkalap állapota visszaállítható.")
              << WfText(1011516, "Kérje a műhelyvezető segítségét!");
        WfWarn(lines.join(u'\n'));
        return false;
    }
    if (WfField(&row, "ordered").toInt() >= 1) {
        WfWarn(
            WfText(1013373, "A munkalap cikk tételeihez megrendelt állapotú szállítói rendedlés tartozik.") +
            u'\n' +
            WfText(1013374, "Ha a rendelést még nam adták fel, akkor töröljék a megfelelő téteteleket!"));
        return false;
    }
    // Scheduled work matters only to cancelling, and the user may override it; a count of 2 is
    // ignored on a plain step down. Work in progress, ordered parts and recorded productive time
    // stop both actions outright.
    if (WfField(&row, "wscheduled").toInt() >= 1 && cancelling &&
        !WfAskOkCancel(WfText(1011554, "A munkalaphoz ütemezett munka tartozik. Folytatja?")))
        return false;
    if (WfField(&row, "prodtime").toInt() >= 1) {
        WfWarn(WfText(1011290, "A munkalapon rögzített produktív idő van!"));
        return false;
    }
    return true;
}

// Steps the order back: 3 to 2, 4 to 3, and a status accepted by IsReopenStatus to 4. Reopening
// also needs its own right and payer sheets without lines.
void Tworkform_frm::b_stat_downClick()
{
    Tdata_mod *dm = WfDm();
    if (PageControl1->currentWidget() == ts_jobs)
        b_stat_down->setFocus();
    if (!StepDownChecks(false))
        return;
    const int st = m_state.status;
    bool done = false;
    if (st == 3) {
        done = setstatus(2);
    } else if (st == 4) {
        // The arrival is emptied before the call because setstatus reads these editors when it
        // builds its document; done afterwards, the old arrival would still be sent.
        chk_car_arrived->setChecked(false);
        de_car_arrived->SetDate(NoDate);
        dtp_car_arrived->setTime(QTime(0, 0));
        done = setstatus(3);
    } else if (IsReopenStatus(st)) {
        // A refused reopening changes nothing: the invoicing choices stay for the invoicing.
        if (!dm->CheckRight(QStringLiteral("workform_reopen")))
            return;
        // Lines on a payer sheet keep the repair order closed; an empty draft does not.
        for (int kind : {4, 6, 11, 7, 1, 10, 3})
            if (WfHasRows(m_payerSheets[kind].items)) {
                WfWarn(WfText(1004736, "A munkalap nem nyitható vissza, amíg a fizetői lapokon tétel van."));
                return;
            }
        done = setstatus(4);
        // A linked order is transferred again once it is open. The result is not looked at, so the
        // reopening stands whatever Xentry answers.
        if (done && p_xentry->isVisible() && !e_xentry_id->text().isEmpty()) {
            QVariant reply;
            dm->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("transfer"),
                                        e_xentry_id->text(), w_show_vin->text(), eb_lic_plate_num->text(), 0,
                                        true);
        }
    }
    if (done) {
        const int now = m_state.status;
        // A filled cardeleted means the order's vehicle record was deleted. After a successful
        // step down the user is offered the current one, unless the order is now at 10, 12 or 13.
        if (!WfField(q_workform, "cardeleted").isNull() && now != 10 && now != 12 && now != 13) {
            if (WfAskYesNo(
                    WfText(1004860, "A munkalap járműve törölve lett. Hozzárendeli az aktuális járművet?"))) {
                TZRpcClientDBStoredProc sp;
                WfPrepareProc(sp, QStringLiteral("UPDATE_WORKFORM_DELETED_CAR"));
                sp.ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftInteger,
                                                         qiro::ParamType::Input, m_state.workOrderId};
                sp.ParamByName(QStringLiteral("PCARID")) = {QStringLiteral("PCARID"), ftInteger,
                                                            qiro::ParamType::Input, m_state.carId};
                sp.ExecProc();
                // Order and jobs are both loaded again, since the form still shows what it read
                // before the vehicle was replaced.
                read_workform(QVariant());
                RefreshWorkformJobs(QVariant(), true, false, true);
            } else {
                // If the user declines, the order keeps its deleted vehicle and the vehicle panel
                // is closed to editing.
                pnl_cardata->setProperty("SoftDisabled", true);
                SoftEnableChildren(false, pnl_cardata);
            }
        }
        m_state.changed = true;
        set_required_fields(m_state.status);
    }
    // Reached after a refused setstatus as well; only the early returns above keep the choices.
    ClearInvoicingChoices();
}

// Cuts the link to Xentry and leaves the order's status alone, unlike cancelling. The id and the
// panel go only when the call succeeds, so a failed attempt can be repeated.
void Tworkform_frm::b_unlinkClick()
{
    if (!WfAskYesNo(QStringLiteral("valóban szétkopcolja a XENTRY bizonylatot?")))
        return;
    QVariant reply;
    if (WfDm()->SyncWorkOrderWithXentry(reply, m_state.workOrderId, QStringLiteral("UNLINK"),
                                        e_xentry_id->text(), w_show_vin->text(), eb_lic_plate_num->text(), 0,
                                        false)) {
        e_xentry_id->clear();
        p_xentry->hide();
    }
}

// Drops the choices made for invoicing when the order is stepped down or cancelled, so they do not
// carry over to a later closing.
void Tworkform_frm::ClearInvoicingChoices()
{
    m_state.invoiceCustomerPay = 0;
    m_state.invoiceCustomerGatherer = 0;
    m_state.gathererText.clear();
    // With the key at 0, b_stat_upClick refuses to close from status 4 until the sales direction
    // is chosen again.
    dbc_export_type->SetKeyValue(0);
}
