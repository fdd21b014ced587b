// Clearing the repair-order window for the next repair order, and the command states that
// follow the status, the modify flag, the payment type and the current job and item.

#include "repairorder/workform/workform.h"

#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "partners/customerselect.h"
#include "repairorder/core/joblistrules.h"
#include "repairorder/core/workformrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimeEdit>

using namespace qiro::repairorder;

// Brings the window back to the state of an empty new repair order and keeps its controls in step
// with the order's state afterwards. State flows one way: button_enabled gathers the order, the
// current job and the current item into one input, CommandStates turns it into m_commandStates,
// and ApplyCommandStates puts that on the controls and then sets the tips. The list buttons are
// worked out from an input of their own during that last step. A change to m_state or to the
// current row therefore shows on the controls after the next button_enabled.
void Tworkform_frm::form_clear()
{
    Tdata_mod *dm = WfDm();
    // Clearing sets off the change signals of many controls, and the loading flag keeps their
    // handlers quiet. The earlier value is held in a local because m_state is replaced below, and
    // it is put back at the end so that a load around this call stays a load.
    const bool wasLoading = m_state.loading;
    m_state.loading = true;
    // The number edits are line edits too, so they are passed over here and set to 0 further down;
    // clear would leave them blank.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<TZCustomNumEdit *>(e))
            e->clear();
    for (QPlainTextEdit *m : findChildren<QPlainTextEdit *>())
        m->clear();
    for (TZDateEdit *d : findChildren<TZDateEdit *>())
        d->SetDate(NoDate);
    for (TZCustomNumEdit *n : findChildren<TZCustomNumEdit *>())
        n->SetValue(0);
    // An empty key, not 0, means that nothing is chosen. The payer's pay type is the exception and
    // gets 0 later in this method.
    for (TZDBLookupComboBox *l : findChildren<TZDBLookupComboBox *>())
        l->SetKeyValue(QVariant());
    for (QTimeEdit *t : findChildren<QTimeEdit *>())
        t->setTime(QTime(0, 0));
    // The queries are closed together with the controls, so that button_enabled finds no current
    // job or item of the previous order.
    q_job->Close();
    q_jobitem->Close();
    q_workform->Close();

    // The window state of a new repair order.
    const TWorkformState keep = m_state;
    // The state is replaced as a whole and just the settings copied below survive. A new field
    // that must outlive an order needs a line here, otherwise it falls back to its default.
    m_state = TWorkformState();
    // The assignment above has overwritten the flag, and the clearing below still needs it.
    m_state.loading = true;
    m_state.fuelLevels = keep.fuelLevels;
    m_state.xentryInterface = keep.xentryInterface;
    m_state.exportAvailable = keep.exportAvailable;
    m_state.fordXfi = keep.fordXfi;
    m_state.owsInUse = keep.owsInUse;
    m_state.jaguarInterface = keep.jaguarInterface;
    m_state.qiroconnect = keep.qiroconnect;
    m_state.jobPriceWarning = keep.jobPriceWarning;
    m_state.oneJobMode = keep.oneJobMode;
    m_state.plateSeparator = keep.plateSeparator;
    m_state.checklistNames = keep.checklistNames;
    // A new order starts at status 2 with all three status fields equal, so no status step appears
    // to have been taken.
    m_state.status = m_state.statusAtOpening = m_state.previousStatus = 2;
    if (dm) {
        m_state.adviceUser = dm->LoggedUserData().username;
        m_state.emptyJobMode = dm->GetSysParamInt(QStringLiteral("empty_job_manage"));
    }
    // CommandStates receives the previous states as input, so leftovers of the last order would
    // otherwise reach the first calculation of the new one.
    m_commandStates = TCommandStates();
    m_campaignPending = false;
    ClearPayerSheets();
    ClearInsurance();
    ShowFooterButtons();

    // Customers.
    ClearCustomerControls(ce_payer, m_payer, btn_payer_memo);
    ClearCustomerControls(ce_owner, m_owner, btn_owner_memo);
    ClearCustomerControls(ce_order, m_order, nullptr);
    // Payer and owner are required on any order, while the ordering customer depends on a setting.
    // A control without a marker is skipped.
    for (TZComboEdit *e : {ce_payer, ce_owner})
        if (TZCustomRequiredField *marker = GetRequiredField(e))
            marker->SetRequired(true);
    ApplyRequiredSetting(ce_order, QStringLiteral("wkf_order_cus_required"), false, false);
    cdb_payer_paytype->SetKeyValue(0);

    // Vehicle.
    for (QWidget *w : {static_cast<QWidget *>(dePRODUCT_DATE), static_cast<QWidget *>(eb_motorserial),
                       static_cast<QWidget *>(de_closedate)})
        if (TZCustomRequiredField *marker = GetRequiredField(w))
            marker->SetRequired(false);
    // The panel may still be locked from an order in a closed status. Both calls are needed, one
    // for the panel itself and one for the controls on it.
    SoftEnableControl(true, pnl_cardata);
    SoftEnableChildren(true, pnl_cardata);
    m_state.engineTypeFuel = false;
    own_ord_n->setEnabled(true);
    dbc_fcj_model->SetSoftDisabled(false);
    eb_fin->hide();
    l_fin->hide();
    // Nobody has looked at the register for this order yet.
    SetEdataImage(1);
    SetEsbolKind(QString());

    // The reception boxes start undecided.
    for (TZCheckBox *box : {chk_vhc_licence, chk_servicebook, chk_return_part, chk_hire_car,
                            chk_supplyTo_home, chk_extra_guar, chk_assistance_supply_0,
                            chk_elozetes_vizsgalat, chk_ism_javitas, chk_note_telno, chk_waiter_indicator}) {
        // The third state keeps a question not yet answered apart from a no. Tristate has to be
        // switched on before the partial state is set.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
    }
    for (TZCheckBox *box :
         {chk_print_by_items, chk_pdi, chk_jotallas, chk_fenyezes, chk_meltanyossag, chk_alkatresz_garancia,
          chk_tendervalue, chk_car_arrived, chk_order_discount, chk_ageing_discount,
          chk_marketing_discount, chk_rust_fee}) {
        // These boxes are plain yes or no marks and start at no. Tristate is switched off so that
        // a click cannot reach the undecided state.
        box->setTristate(false);
        box->setChecked(false);
    }
    chk_ows->hide();
    // The box starts ticked where owsInUse is set, even though it is hidden; button_enabled
    // decides later whether it is shown and reads its tick.
    chk_ows->setChecked(m_state.owsInUse);
    p_xentry->hide();
    e_xentry_id->clear();
    l_deposit->hide();
    ce_deposit->hide();
    btn_visszanyit->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(btn_car_memo), static_cast<QWidget *>(btn_payer_memo),
                       static_cast<QWidget *>(btn_owner_memo), static_cast<QWidget *>(btn_tires)})
        SetAlertFont(w, false);
    Pagectrl_memo->setCurrentWidget(ts_cus_memo);
    lb_accessories->clear();
    ClearHeadExtras();
    // This step can raise the flag but not lower it: a value already set stays, whatever the tick
    // says.
    m_state.warrantySending = m_state.warrantySending || OwsWarrantyTicked();
    ClearOtherData();
    ClearZizOptions();
    ReadReferenceLinks(nullptr);
    ShowFordFormat();
    ApplyChecklistNames();
    // Restoring the flag comes last, after the helpers above have finished changing controls.
    m_state.loading = wasLoading;
}

// Recalculates the command states from a fresh snapshot of the window. It has to run after a
// change of status, modify flag, pay type, payer or current row, because the controls do not
// follow these by themselves.
void Tworkform_frm::button_enabled()
{
    Tdata_mod *dm = WfDm();
    TCommandInputs in;
    in.modify = m_state.modify;
    in.status = m_state.status;
    in.workOrderId = m_state.workOrderId;
    in.payType = dbc_wptype->KeyValue().toInt();
    in.payerId = m_state.payerId;
    in.carId = m_state.carId;
    in.jobGridFocused = m_state.jobGridFocused;
    in.oneJobMode = m_state.oneJobMode;
    in.jobToShow = m_state.jobToShow;
    in.reversalMode = m_state.reversalMode;
    in.jobsOpen = q_job->Active();
    // A closed job query counts as no jobs, so the record count is not asked of it.
    in.jobCount = q_job->Active() ? q_job->RecordCount() : 0;
    in.jobId = WfField(q_job, "JOB_ID").toInt();
    in.jobStatus = WfField(q_job, "WKSTAT_ID").toInt();
    in.jobOrigin = WfField(q_job, "ORIGN_ID").toInt();
    in.itemType = WfField(q_jobitem, "WITYPE_ID").toInt();
    in.itemStatus = WfField(q_jobitem, "WKSTAT_ID").toInt();
    // The index is the payer sheet's kind, the same numbering that m_payerSheets uses.
    for (int kind = 0; kind < 12; ++kind)
        in.sheetAllowed[kind] = m_state.sheets[kind].usable;
    // Three conditions must meet: pay type 3, 5 or 10, the brand Ford in any letter case, and
    // owsInUse. Pay type 3 on a "Ford" shows the boxes, while pay type 1 on the same vehicle hides
    // them.
    in.owsVisible = in.payType == 3 || in.payType == 5 || in.payType == 10;
    in.owsVisible = in.owsVisible && TBrand->text().toUpper() == u"FORD" && m_state.owsInUse;
    chk_ows->setVisible(in.owsVisible);
    chk_ows_1->setVisible(in.owsVisible);
    in.owsTicked = chk_ows->isChecked();
    in.carArrivedDate = WfHasDate(de_car_arrived);
    in.carArrivedTicked = chk_car_arrived->isChecked();
    in.vinEmpty = eb_vin->text().isEmpty();
    in.cascoTicked = chk_casco->isChecked();
    in.modifyAdvisorRight = HasRight(QStringLiteral("modify_advisor_code"), false);
    // Without a data module the setting counts as off.
    in.manualDeposit = dm && dm->GetSysParamFlag(QStringLiteral("wkf_manual_deposit"));
    in.warrantyWorkform = is_guar_workform(false);
    // The button's own hidden flag is asked, since isVisible would also be false while the window
    // or its page is not on screen.
    in.checklistVisible = !b_checkilist->isHidden();
    // The old states go in and the new ones replace them, so a rule can build on what was in force
    // before.
    m_commandStates = CommandStates(in, m_commandStates);
    ApplyCommandStates();
}

// Collects what decides whether the current job or item can be modified or deleted. It reads the
// current rows of q_job and q_jobitem, so the result holds for the row selected at the time of the
// call.
TListButtonsInput Tworkform_frm::ListButtonsInput() const
{
    Tdata_mod *dm = WfDm();
    TListButtonsInput in;
    in.modify = m_state.modify;
    in.jobGridFocused = m_state.jobGridFocused;
    in.status = m_state.status;
    in.jobRows = WfHasRows(q_job);
    in.itemRows = WfHasRows(q_jobitem);
    in.jobId = WfField(q_job, "JOB_ID").toInt();
    in.jobStatus = WfField(q_job, "WKSTAT_ID").toInt();
    in.jobOrigin = WfField(q_job, "ORIGN_ID").toInt();
    in.activeJobId = WfField(q_job, "akt_job_id").toInt();
    // The items shown are the current job's: those at work are counted there, else the
    // job's own count.
    in.itemsInWork = WfField(q_job, "working").toInt();
    if (in.itemRows) {
        const TField *status = q_jobitem->FindField(QStringLiteral("WKSTAT_ID"));
        const TField *ordered = q_jobitem->FindField(QStringLiteral("order_state_id"));
        int working = 0;
        // An item counts as at work with status 8 or with order state 30, and once even if both
        // apply. Items with statuses 8, 5 and 5, the second of them with order state 30, give 2.
        for (int r = 0; r < q_jobitem->RecordCount(); ++r)
            working += (status && q_jobitem->ValueAt(r, status).toInt() == 8) ||
                       (ordered && q_jobitem->ValueAt(r, ordered).toInt() == 30);
        // The count replaces the job's own figure even when it is 0, because the loaded items are
        // the more direct source.
        in.itemsInWork = working;
    }
    TWorkItemRow &item = in.item;
    item.itemType = WfField(q_jobitem, "WITYPE_ID").toInt();
    item.status = WfField(q_jobitem, "WKSTAT_ID").toInt();
    item.tempId = WfField(q_jobitem, "TEMP_ID").toInt();
    item.itemNo = WfField(q_jobitem, "ITEM_NO").toInt();
    item.issued = WfField(q_jobitem, "COMPLETE_QUANTITY").toDouble();
    const int book = WfField(q_jobitem, "book_id").toInt();
    // A book id of 0 means no book. Without the first test such an item would match an
    // overheadBookId that is 0 as well.
    item.onOverheadBook = book != 0 && book == m_state.overheadBookId;
    item.jobInWork = WfSet(WfField(q_jobitem, "job_in_working"));
    item.changePart = WfSet(WfField(q_jobitem, "is_artgroup_changepart"));
    // A campaign code of blanks alone counts as none.
    in.campaignItem = !WfField(q_jobitem, "campaign_code").toString().trimmed().isEmpty();
    in.autoChangePart = dm && dm->AutoChangePart();
    return in;
}

// Kept apart from ApplyCommandStates so that a change of payer can refresh this one field by the
// same rule.
void Tworkform_frm::EnableOrderCustomerField()
{
    // The ordering customer is a contact of the payer: it can be chosen only while a
    // payer is set.
    ce_order->setEnabled(m_state.payerId > 0);
    // The field is locked in two ways: without a payer it is disabled outright, and with one it
    // can still be soft disabled by the order's status.
    SoftEnableControl(!m_commandStates.baseDataSoftDisabled && m_state.payerId > 0, ce_order);
}

// Puts m_commandStates on the controls. The order matters: whole panels are switched first and
// single exceptions after them, and some later buttons read the state of controls set earlier.
void Tworkform_frm::ApplyCommandStates()
{
    const TCommandStates &s = m_commandStates;
    for (QWidget *w : {static_cast<QWidget *>(de_car_arrived), static_cast<QWidget *>(de_closedate),
                       static_cast<QWidget *>(ne_estameted_price), static_cast<QWidget *>(ce_estameted_price2),
                       static_cast<QWidget *>(ne_maxprice), static_cast<QWidget *>(ne_maxprice_2)})
        SoftEnableControl(!s.carArrivedSoftDisabled, w);
    // The pickers beside the two dates are disabled outright, since they would otherwise still
    // change a field that is soft disabled.
    dtp_car_arrived->setEnabled(!s.carArrivedSoftDisabled);
    dtp_closedate->setEnabled(!s.carArrivedSoftDisabled);
    de_w_cre_date->SetSoftDisabled(s.creDateSoftDisabled);
    btn_workmove->setEnabled(s.workMove);
    btn_from_adv->setEnabled(s.fromBooking);
    b_ok1->setEnabled(s.save);
    // The XENTRY voucher mark is typed while the order is saved here and not with XENTRY yet.
    chk_xentry->setEnabled(s.save && chk_xentry->isVisibleTo(this) && e_xentry_id->text().isEmpty());
    btn_change_prefix->setEnabled(s.changePrefix);
    // The base data are shown but not editable outside the open statuses.
    SoftEnableChildren(!s.baseDataSoftDisabled, pnl_cardata);
    // The call above has just unlocked every control of the panel, so the fuel field is locked
    // again after it. The model box below needs the same treatment for its brand.
    if (m_state.engineTypeFuel)
        aFuel->SetSoftDisabled(true);
    SoftEnableControl(!s.baseDataSoftDisabled, e_show_lic_plate);
    if (m_state.bydBrand)
        dbc_fcj_model->SetSoftDisabled(true);
    SoftEnableChildren(!s.baseDataSoftDisabled, grp_prices);
    SoftEnableChildren(!s.baseDataSoftDisabled, gb_wkf_cardata);
    SoftEnableChildren(!s.baseDataSoftDisabled, pg_ford_data);
    SoftEnableChildren(!s.handOverSoftDisabled, grp_atadas);
    for (QWidget *w : {static_cast<QWidget *>(ce_payer), static_cast<QWidget *>(ce_owner),
                       static_cast<QWidget *>(dbc_wptype), static_cast<QWidget *>(dbc_worktype),
                       static_cast<QWidget *>(mCustomerMemo), static_cast<QWidget *>(mServiceMemo),
                       static_cast<QWidget *>(mCarMemo)})
        SoftEnableControl(!s.baseDataSoftDisabled, w);
    // This has to follow the assignment of m_commandStates, which the shared rule reads.
    EnableOrderCustomerField();
    dbc_advice->SetSoftDisabled(s.advisorSoftDisabled);
    // Where the status would let the advisor be changed, only the right is missing.
    WfRightTip(dbc_advice, QStringLiteral("modify_advisor_code"),
               s.baseDataSoftDisabled || !s.advisorSoftDisabled);
    chk_tendervalue->setVisible(s.tenderValueVisible);
    b_ok_OtherData->setEnabled(s.otherData);
    ZPanel2->setEnabled(s.otherData);
    chk_not_vhc_print->setEnabled(s.notPrintBoxes);
    chk_not_km_print->setEnabled(s.notPrintBoxes);
    btn_cancel_wkf->setEnabled(s.cancel);
    btn_fcj->setEnabled(s.fixedPriceMenus);
    btn_new->setEnabled(s.newCommand);
    // The list buttons depend on the selected row and not just on the order, so they are worked
    // out anew here from a separate input.
    const TListButtons list = ListButtons(ListButtonsInput());
    btn_modify->setEnabled(list.modify);
    btn_delete->setEnabled(list.remove);
    b_start_EPC->setEnabled(s.xentrySync);
    // Moving work: a job that is not closed, or items of an own job outside a package.
    const int jobStatus = WfField(q_job, "WKSTAT_ID").toInt();
    const int jobOrigin = WfField(q_job, "ORIGN_ID").toInt();
    // The limits differ by what is selected: a job at status 9 can still be moved, but an item of
    // that job cannot, as items need a status below 9. Items also need a job of origin 3 or 4 and
    // no package.
    btn_other_job->setEnabled(
        m_state.modify && m_state.workOrderId > 0 &&
        (m_state.jobGridFocused ? WfHasRows(q_job) && jobStatus < 10
                                : WfHasRows(q_jobitem) && WfField(q_jobitem, "package_id").toInt() == 0 &&
                                      (jobOrigin == 3 || jobOrigin == 4) && jobStatus < 9));
    const int jobId = WfField(q_job, "JOB_ID").toInt();
    // This is set before the shopping list button, which takes the enabled state of b_orders as
    // one of its inputs.
    b_orders->setEnabled(OrderTakeOverEnabled(m_state.modify, jobId, jobStatus, jobOrigin));
    // Labour by productive times goes onto an own job still open; the catalogue's groups
    // and the group workers onto any job not closed, once the vehicle may be taken in.
    if (b_prodtime && btn_group_norma && btn_groupped_workers) {
        // A job id of at least 1 rules out an empty list. Both the order and the job may be at
        // status 8 at most.
        b_prodtime->setEnabled(m_state.modify && !b_prodtime->isHidden() && jobId >= 1 && m_state.status <= 8 &&
                               jobStatus <= 8 && (jobOrigin == 3 || jobOrigin == 4));
        const bool groupTools = m_state.modify && de_car_arrived->isEnabled() && jobId >= 1 && jobStatus < 9;
        btn_group_norma->setEnabled(groupTools && !btn_group_norma->isHidden());
        btn_groupped_workers->setEnabled(groupTools && !btn_group_norma->isHidden());
    }
    if (btnECAT)
        btnECAT->setEnabled(ShoppingListImportEnabled(m_state.modify, m_state.workOrderId, jobId, m_state.status,
                                                      b_orders->isEnabled()));
    // The labour-times program is the Mercedes-Benz workshops' one.
    const bool labourTimes = TBrand->text().toUpper().contains(QLatin1String("MERCEDES"));
    btn_assyst->setVisible(labourTimes);
    b_read_joborder->setVisible(labourTimes);
    b_read_joborder->setEnabled(!s.carArrivedSoftDisabled && m_state.modify && m_state.workOrderId > 0);
    // Where the order may go to the diagnostic system, its box decides the commands.
    if (chk_xentry->isVisibleTo(this))
        set_xentry_functions();
    else
        b_sent_to_xentry->hide();
    chk_car_arrived->setEnabled(s.carArrivedBox && !s.carArrivedSoftDisabled);
    // The damage number is an insurance order's, on the base page and on the Ford page; the
    // warranty request a warranty order's.
    WfShowWithLabel(e_demageno, s.insuranceVisible);
    WfShowWithLabel(e_demageno_1, s.insuranceVisible);
    WfShowWithLabel(e_guarrequest, s.guarRequestVisible);
    b_print->setEnabled(s.print);
    b_print_aj->setEnabled(s.printTender);
    btn_car_history->setEnabled(s.carHistory);
    b_wfitem_order->setEnabled(s.itemOrder);
    btn_visszanyit->setEnabled(s.reopen);
    btn_szamlaz->setEnabled(s.generateBills);
    make_inv_button_enable();
    btn_close_without_v->setEnabled(s.closeWithoutVoucher);
    btn_gatherer->setEnabled(s.gatherer);
    ApplyStatusTips();
    // Nothing in this method hides the deposit field; form_clear does that. A field left visible
    // from an earlier step therefore stays until the window is cleared.
    if (s.depositShown) {
        // Typed by hand: the field stands with its invoice button, editable while the order
        // takes new work at a status that asks deposits.
        ce_deposit->setFixedWidth(85);
        ce_deposit->show();
        l_deposit->show();
        ce_deposit->setEnabled(s.depositEditable);
    } else if (!ce_deposit->isHidden()) {
        // The proposal refused at a status step is shown to be changed.
        ce_deposit->setEnabled(true);
    }
    b_checkilist->setEnabled(s.checklist);
    // The downtime page is of a vehicle that has arrived, by its VIN.
    if (b_xfi_hyperlink)
        b_xfi_hyperlink->setEnabled(s.xfiLink);
    // These updates have rules of their own and come last, when m_commandStates is current and the
    // plain buttons are set.
    UpdateSubcontractButton();
    UpdateJobListMenus();
    ApplyPayerSheetStates();
    ApplyInsuranceStates();
}

void Tworkform_frm::ApplyStatusTips()
{
    // A command the order's status keeps disabled says so where the pointer rests on it;
    // one disabled for another reason (viewing only, no jobs, the payer) keeps its tip
    // empty.
    const TCommandStates &s = m_commandStates;
    const int st = m_state.status;
    const bool m = m_state.modify;
    // A status without a text in the user's language is shown by its number, so the tip does not
    // end up with an empty pair of quotes.
    const auto statusName = [](int status) {
        QString name;
        if (Tdata_mod *dm = WfDm())
            dm->GetLingualText(QStringLiteral("WORK_STATUS"), status, 0, QString(), false, name);
        return name.isEmpty() ? QString::number(status) : name;
    };
    const QString current = statusName(st);
    // The text is removed when the status is not the reason. Otherwise a tip from an earlier
    // status would stay on a button that works again.
    const auto tip = [](QWidget *control, bool byStatus, const QString &text) {
        control->setToolTip(byStatus ? text : QString());
    };
    // With modify off the order is just being viewed, and naming the status would give the wrong
    // reason, so no tip is set.
    tip(btn_workmove, m && !s.workMove,
        WfFormat(9667201,
                 "Alkatrész kiadás csak \"%s\" státuszú munkalapon lehetséges, a munkalap most \"%s\".",
                 {statusName(4), current}));
    // The status is named as the reason below 3 only: at status 2 a disabled print button explains
    // itself, at status 5 it has another cause and keeps an empty tip.
    tip(b_print, !s.print && st < 3,
        WfFormat(9667202, "A munkalap \"%s\" státuszban még nem nyomtatható.", {current}));
    tip(btn_szamlaz, m && !s.generateBills,
        WfFormat(9667203, "A munkalap \"%s\" státuszában nem számlázható.", {current}));
    // When the status does allow invoicing, something else is holding the gatherer button back,
    // and the tip stays empty.
    tip(btn_gatherer, !s.gatherer && !s.invoicingStatus,
        WfFormat(9667204,
                 "Gyűjtő számla csak számlázható státuszú munkalapon készíthető, a munkalap most \"%s\".",
                 {current}));
}
