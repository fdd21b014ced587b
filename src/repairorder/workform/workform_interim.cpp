// The repair-order window's job lists and their grid handlers, what leaving and entering
// its main pages does, the warranty draft head, and judging the jobs by payment and job
// type.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "base/params.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/repairorderparts.h"

#include <QScopedValueRollback>

#include <utility>

using namespace qiro::repairorder;

void Tworkform_frm::RefreshWorkformJobs(const QVariant &reply, bool price, bool firstRefresh, bool relocate,
                                        bool xentryCheck)
{
    QVariant doc = reply;
    if (doc.isNull()) {
        QVariant request = WfDoc({{"wkf_id", m_state.workOrderId}});
        if (firstRefresh)
            JsonPut(request, QStringLiteral("first_refresh"), QStringLiteral("y"));
        if (price)
            JsonPut(request, QStringLiteral("price"), QStringLiteral("Y"));
        doc = WfCall(QStringLiteral("service.get_job_data_for_client"), {request});
    }
    const int remembered = relocate ? m_state.jobToShow : 0;
    m_state.suppressAfterScroll = true;
    q_job->LoadJsonResult(JsonReadVar(doc, QStringLiteral("qjob")));
    ApplyJobDeadlines(xentryCheck);
    if (remembered > 0 && WfHasRows(q_job))
        q_job->Locate(QStringLiteral("JOB_ID"), remembered, 0);
    m_state.suppressAfterScroll = false;
    double gross = 0;
    const TField *brutto = WfHasRows(q_job) ? q_job->FindField(QStringLiteral("BRUTTO")) : nullptr;
    for (int r = 0; brutto && r < q_job->RecordCount(); ++r)
        gross += q_job->ValueAt(r, brutto).toDouble();
    ne_sum_brutto->SetValue(gross);
    // With prices the server's totals fill the panel (and the customer's gross above),
    // the gross value of the parts issued so far among them.
    const QVariant totals = JsonReadVar(doc, QStringLiteral("pjobprice"));
    if (price && !totals.isNull())
        jobprice(totals, firstRefresh, true);
    q_jobAfterScroll();
    // The jobs read again are shown on their own page rather than under the warranty page;
    // what the order requires follows its jobs.
    if (PageControl1->currentWidget() == ts_guar)
        ShowPage(ts_jobs);
    enable_guarsend();
    set_required_fields(m_state.status);
    // A change since the last XENTRY synchronisation shows on its button.
    if (p_xentry->isVisibleTo(this) && b_start_EPC->isVisibleTo(this)) {
        const QVariant mark =
            WfCall(QStringLiteral("MercedesXentryDmsInterface.get_need_sync"), {m_state.workOrderId});
        SetAlertFont(b_start_EPC, !mark.isNull() && !mark.toString().isEmpty());
        b_start_EPC->setToolTip(QString());
    }
}

void Tworkform_frm::q_jobAfterScroll()
{
    const int job = WfField(q_job, "JOB_ID").toInt();
    if (job <= 0) {
        q_jobitem->Close();
    } else {
        m_state.suppressAfterScroll = true;
        q_jobitem->LoadJsonResult(
            WfCall(QStringLiteral("service.get_wkf_item_list"), {job, WfField(q_job, "WPTYPE_ID").toInt()}));
        ApplyItemStatusTexts();
        if (m_state.itemToShow > 0 && WfHasRows(q_jobitem))
            q_jobitem->Locate(QStringLiteral("WITEM_ID"), m_state.itemToShow, 0);
        m_state.suppressAfterScroll = false;
    }
    if (job > 0)
        m_state.jobToShow = job;
    button_enabled();
    UpdateSubcontractButton();
}

void Tworkform_frm::q_jobitemAfterScroll()
{
    m_state.itemToShow = WfField(q_jobitem, "WITEM_ID").toInt();
    button_enabled();
    UpdateSubcontractButton();
}

void Tworkform_frm::DBGrid1Enter()
{
    m_state.jobGridFocused = false;
    btn_new->setText(WfText(1000071, "Új tétel"));
    btn_other_job->setText(WfText(1004573, "Másik munkára"));
    button_enabled();
}

void Tworkform_frm::DBGrid2Enter()
{
    m_state.jobGridFocused = true;
    btn_new->setText(WfText(1000032, "Új job"));
    btn_other_job->setText(WfText(1004848, "Másik munkalapra"));
    button_enabled();
}

bool Tworkform_frm::PageControl1Changing(int current)
{
    if (m_state.loading)
        return true;
    const bool unsaved = b_ok1->isEnabled() && m_state.modify;
    if (current == PageControl1->indexOf(ts_basedata)) {
        // A click on a tab leaves the field without moving the focus: its exit runs
        // here, before anything is saved, and one that keeps the focus keeps the page.
        QWidget *field = focusWidget();
        if (field && ts_basedata->isAncestorOf(field) && !LeaveFieldFor(PageControl1->tabBar()))
            return false;
        copy_data_to_wkf_data();
        if (unsaved) {
            // A new order is saved before anything else can be done with it, and not
            // without the damages where the site requires them.
            if (m_state.workOrderId <= 0 || m_state.serial == 0 || !verify_demage()) {
                WfWarn(WfText(1004828, "Előbb mentse a munkalapot!"));
                return false;
            }
            const int st = m_state.status;
            if ((m_state.vehicleChanged || m_state.baseDataChanged) && st != 10 && st != 12 && st != 19)
                return WfAskYesNo(WfText(1002275, "Menti a változásokat?")) && write_workform();
        }
        return true;
    }
    if (current == PageControl1->indexOf(ts_jobs)) {
        if (dbc_wptype->KeyValue().toInt() == 4 && m_state.modify && m_state.status <= 4 && !verify_insurance())
            return false;
        if (m_state.unsavedDateChange) {
            m_state.unsavedDateChange = false;
            if (WfAskYesNo(WfText(1002275, "Menti a változásokat?")))
                setstatus(m_state.status);
            return true;
        }
    }
    AttachFuelLevelHandlers(false);
    return true;
}

bool Tworkform_frm::verify_demage()
{
    if (gb_wkf_cardata->isHidden())
        return true;
    const TZCustomRequiredField *marker = GetRequiredField(e_demage);
    if (!marker || !marker->Required() || !e_demage->text().trimmed().isEmpty())
        return true;
    WfWarn(WfText(1004608, "A sérülések megadása kötelező!"));
    ShowPage(ts_basedata);
    e_demage->setFocus();
    return false;
}

void Tworkform_frm::AttachFuelLevelHandlers(bool attach)
{
    TZComboBox *boxes[2] = {ce_fuel_q, ce_fuel_q_1};
    for (int i = 0; i < 2; ++i) {
        if (!boxes[i])
            continue;
        const bool attached = static_cast<bool>(m_fuelLevelHandlers[i]);
        if (attach && !attached)
            m_fuelLevelHandlers[i] = connect(boxes[i], &QComboBox::currentTextChanged, this, [this] {
                if (!m_state.loading)
                    m_state.baseDataChanged = true;
            });
        else if (!attach && attached)
            disconnect(std::exchange(m_fuelLevelHandlers[i], QMetaObject::Connection()));
    }
}

void Tworkform_frm::FocusBaseData()
{
    const auto canTake = [this](QWidget *w) { return w && w->isEnabled() && w->isVisibleTo(this); };
    QWidget *target = nullptr;
    if (m_state.carId > 0)
        target = canTake(eb_lic_plate_num) ? static_cast<QWidget *>(eb_lic_plate_num) : ce_payer;
    else if ((m_state.carOrigin == 2 || m_state.carOrigin == 3) && own_ord_n->isEnabled())
        target = own_ord_n;
    else if (!eb_vin->text().isEmpty())
        target = eb_vin;
    else
        target = eb_lic_plate_num;
    if (canTake(target))
        target->setFocus();
}

void Tworkform_frm::EnterJobsPage()
{
    // Work on the jobs ends the confirmation the window was opened with.
    m_state.quickLoginPass = false;
    if (!q_job->Active() && m_state.workOrderId > 0)
        RefreshWorkformJobs(QVariant(), m_state.modify && m_state.status < 9, false, false);
    status_caption();
    // The box ticked without a time: the vehicle came now.
    if (m_state.status == 2 && !WfHasDate(de_car_arrived))
        chk_car_arrivedClick();
    if (m_campaignPending && ts_campaign && pg_job_footer->indexOf(ts_campaign) >= 0) {
        WfInform(WfText(1009008, "A járműre van még el nem végzett gyártói kampány!"));
        pg_job_footer->setCurrentWidget(ts_campaign);
    } else {
        pg_job_footer->setCurrentWidget(jobssumtab);
    }
    g_job->setFocus();
}

void Tworkform_frm::PageControl1Change()
{
    // An order not saved yet stays on its base data.
    if (m_state.workOrderId <= 0 && PageControl1->currentWidget() != ts_basedata) {
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        PageControl1->setCurrentWidget(ts_basedata);
        return;
    }
    // "Jobs to invoice" opens only at the statuses that invoice; any other status gives
    // back the page shown before.
    if (PageControl1->currentWidget() == ts_toinvoice && !IsInvoicingStatus(m_state.status)) {
        const QScopedValueRollback<bool> loading(m_state.loading, true);
        PageControl1->setCurrentIndex(m_previousPage >= 0 && m_previousPage != PageControl1->indexOf(ts_toinvoice)
                                          ? m_previousPage
                                          : PageControl1->indexOf(ts_jobs));
        return;
    }
    m_previousPage = PageControl1->currentIndex();
    QWidget *page = PageControl1->currentWidget();
    if (page == ts_basedata) {
        FocusBaseData();
        AttachFuelLevelHandlers(true);
    }
    if (page == ts_jobs)
        EnterJobsPage();
    if (page == ts_toinvoice && m_state.workOrderId > 0) {
        // The sheets are prepared while none shows lines; the drafts are read back when the
        // page is first entered for the order.
        bool lines = WfHasRows(PayerSheet(11).items);
        for (int kind : {1, 2, 4, 10})
            lines = lines || WfHasRows(PayerSheet(kind).items);
        if (!lines)
            init_custpay_sheet();
        if (!m_draftsLoaded)
            read_inv_temp(TDraftResets::All());
        ShowFirstPayerSheet();
        if (WfHasRows(q_jobstodivide))
            gd_jobstodivide->setFocus();
        make_inv_button_enable();
    }
    // The documents are listed whenever their page is entered outside the correction of one.
    if (page == ts_invoices && m_state.workOrderId > 0 && !m_state.reversalMode)
        invoice_refresh(0);
    if (page == ts_marketing)
        ShowAttachmentFrame();
    // The tenders are read when their page is first entered.
    if (page == ts_tenders && m_state.workOrderId > 0 && !m_tendersRead)
        refresh_tender(0);
    // The adviser's memo belongs beside the jobs.
    if (PageControl1->currentWidget() != ts_jobs)
        if (TfrmServiceAdvisorMemo *memo = TfrmServiceAdvisorMemo::Current())
            memo->close();
}

bool Tworkform_frm::write_guar_temp_head(int &headId, int costCover, const QString &memo, const QString &prefix,
                                         const QDateTime &repairDate, const QDateTime &voucherDate)
{
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("write_guar_temp_head"));
    sp.ParamByName(QStringLiteral("pid")) = {QStringLiteral("pid"), ftInteger, qiro::ParamType::InputOutput,
                                             headId >= 1 ? QVariant(headId) : QVariant()};
    WfSetParam(sp, "pprefix", ftString, prefix);
    WfSetParam(sp, "pVoucher_date", ftDateTime, voucherDate.isValid() ? QVariant(voucherDate) : QVariant());
    WfSetParam(sp, "prepair_date", ftDateTime, repairDate.isValid() ? QVariant(repairDate) : QVariant());
    WfSetParam(sp, "pMEMO", ftString, memo);
    WfSetParam(sp, "pWKF_ID", ftInteger, m_state.workOrderId);
    WfSetParam(sp, "pCOSTCOVER_ID", ftInteger, costCover >= 1 ? QVariant(costCover) : QVariant());
    WfSetParam(sp, "pinterface_type", ftInteger,
               m_state.guarInterfaceType > 0 ? QVariant(m_state.guarInterfaceType) : QVariant());
    // The day the claim is sent, once the sheet gives it.
    WfSetParam(sp, "psend_date", ftDateTime, WfHasDate(de_send_date) ? QVariant(WfDateTime(de_send_date, nullptr)) : QVariant());
    try {
        sp.ExecProc();
    } catch (const std::exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
        const QString brand = TBrand ? TBrand->text() : QString();
        if (code == -20131) {
            WfWarn(WfFormat(1012601,
                            "A(z) %s márka garanciális igénylapja nem írható: a munkalapon nincs meg minden adata!",
                            {brand}));
            return false;
        }
        if (code == -20003 || code == -20002) {
            WfWarn(WfFormat(1003483, "A dealer kód kötelező! (%s)", {brand}));
            return false;
        }
        throw;
    }
    headId = sp.ParamByName(QStringLiteral("pid")).value.toInt();
    return headId > 0;
}

bool Tworkform_frm::is_guar_workform(bool allJobs)
{
    if (!WfHasRows(q_job))
        return false;
    Tdata_mod *dm = WfDm();
    const bool czsk = dm && (dm->IsCountryCZ() || dm->DefaultCountryData().country_code_iso_code == u"SK");
    const bool mercedes = dm && dm->CurrentBrandName().toUpper().contains(QLatin1String("MERCEDES"));
    const TField *pay = q_job->FindField(QStringLiteral("WPTYPE_ID"));
    const TField *payingPartner = q_job->FindField(QStringLiteral("pay_cus_id"));
    int warranty = 0;
    for (int r = 0; r < q_job->RecordCount(); ++r) {
        const int p = pay ? q_job->ValueAt(r, pay).toInt() : 0;
        bool w = p == 3 || p == 5 || p == 10;
        // A customer-paid job is warranty work where the order has a warranty customer (Czech
        // and Slovak sites) or, for Mercedes, where the job names the partner who pays it.
        w = w || (czsk && p == 2 && m_state.guarCustomerId > 0);
        w = w || (mercedes && p == 2 && payingPartner && q_job->ValueAt(r, payingPartner).toInt() != 0);
        warranty += w ? 1 : 0;
    }
    return allJobs ? warranty == q_job->RecordCount() : warranty > 0;
}

bool Tworkform_frm::has_job_type(int jobTypeId)
{
    const TField *type = WfHasRows(q_job) ? q_job->FindField(QStringLiteral("job_type_id")) : nullptr;
    for (int r = 0; type && r < q_job->RecordCount(); ++r)
        if (q_job->ValueAt(r, type).toInt() == jobTypeId)
            return true;
    return false;
}

void Tworkform_frm::set_akt_alvitem()
{
    if (m_state.workOrderId > 0)
        m_state.subcontractorItem =
            WfCall(QStringLiteral("service.wkf_alvitem_count"), {m_state.workOrderId}).toInt();
}

