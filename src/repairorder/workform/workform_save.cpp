// Saving the repair order's head: the checks before the save, the one document of every
// head field the server writes the vehicle and the repair order from, the refusals the
// server gives by code, and the lock and re-read of a repair order the save created.

#include "repairorder/workform/workform.h"
#include "base/datetext.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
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
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QLocale>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

#include <cmath>
#include <exception>

using namespace qiro::repairorder;

namespace {

// A field's text trimmed; an empty one goes as one blank.
QString wsText(const QString &value)
{
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() ? QStringLiteral(" ") : trimmed;
}

// An id; none goes as -1.
int wsId(const QVariant &value)
{
    const int id = value.toInt();
    return id == 0 ? -1 : id;
}

// A date as "yyyy-mm-dd HH:MM:SS"; none goes as one blank.
QString wsDate(TZDateEdit *edit)
{
    if (!WfHasDate(edit))
        return QStringLiteral(" ");
    return qiro::ToQDate(edit->Date()).startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A box that may stay undetermined: "Y", "N", or empty while undetermined.
QString wsThreeState(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return QStringLiteral("Y");
    case Qt::Unchecked:
        return QStringLiteral("N");
    default:
        return QString();
    }
}

// A two-state box: "Y" or one blank. A box still undecided is not ticked (a greyed
// box counts as checked to Qt).
QString wsTick(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral(" ");
}

} // namespace

QString Tworkform_frm::write_accesories() const
{
    // The ids of the listed accessories in list order, found by their names.
    QStringList ids;
    for (int row = 0; row < lb_accessories->count(); ++row) {
        const qsizetype at = m_state.accessoryNames.indexOf(lb_accessories->item(row)->text());
        if (at >= 0 && at < m_state.accessoryIds.size())
            ids << QString::number(m_state.accessoryIds.at(at));
    }
    return ids.join(u',');
}

QVariant Tworkform_frm::RepairOrderDocument() const
{
    Tdata_mod *dm = WfDm();
    QVariant doc;
    JsonNewObject(doc);
    const auto put = [&doc](const char *key, const QVariant &value) {
        JsonPut(doc, QString::fromLatin1(key), value);
    };
    if (m_state.carId > 0)
        put("car_id", m_state.carId);
    put("vin_number", eb_vin->text());
    put("fin", eb_fin->text());
    const QVariant carType = dbc_fcj_model->KeyValue();
    if (carType.toInt() > 0)
        put("cartype_id", carType);
    else if (m_state.carId <= 0)
        put("cartype_id", -1);
    put("cartype_description", wsText(ce_cartype_desc->text()));
    put("licence_plate_num", wsText(eb_lic_plate_num->text()));
    put("motor_serial", wsText(eb_motorserial->text()));
    put("motor_type", wsText(eb_motorcode->text()));
    // Year and month without leading zeros.
    const QDate produced = WfHasDate(dePRODUCT_DATE) ? qiro::ToQDate(dePRODUCT_DATE->Date()) : QDate();
    // The year alone when only the year is known.
    put("product_date", !produced.isValid() ? QStringLiteral(" ")
                        : cb_product_date_only_year->isChecked()
                            ? QString::number(produced.year())
                            : QStringLiteral("%1.%2").arg(produced.year()).arg(produced.month()));
    put("payer_id", wsId(m_state.payerId));
    put("payer_version", wsId(m_state.payerVersion));
    put("owner_id", wsId(m_state.ownerId));
    put("contact_customer_id",
        m_state.orderCustomerId > 0 ? m_state.orderCustomerId : (m_state.carId > 0 ? 0 : -1));
    put("first_install_date", wsDate(de_firstinstall));
    put("colour_id", wsId(dbc_colourcode->KeyValue()));
    put("colour", wsText(eb_colour->text()));
    put("owner_version", wsId(m_state.ownerVersion));
    put("fuel_id", wsId(aFuel->property("KeyValue")));
    put("sale_date", wsDate(de_saledate));
    put("green_valid", wsDate(de_greenvalid));
    put("tolls_date", wsDate(de_tollsvalid));
    put("identity_card_valid", wsDate(de_carvalid));
    put("next_revision_date", wsDate(de_next_revision));
    put("guarantee_validity_date", wsDate(aGuaranteeValidityDate));
    put("extra_guarantee_date", wsDate(d_extra_guar));
    put("assistance_date", wsDate(d_assistance));
    put("whc_own_order_number", own_ord_n->text());
    put("modell", wsText(TModel->text()));
    put("high_voltage", chk_high_voltage->isChecked() ? QStringLiteral("y") : QStringLiteral(" "));
    put("brand_id", wsId(m_state.brandId));
    // A vehicle class only when one is chosen.
    const QVariant vehicleClass = dblcmbVehicleClass->KeyValue();
    if (!vehicleClass.toString().trimmed().isEmpty() && vehicleClass.toInt() >= 0)
        put("VehicleClass", QString::number(vehicleClass.toInt()));
    put("equipment", wsText(TType->text()));
    put("design", wsText(TDesign->text()));
    put("car_memo", wsText(e_carmemo->text()));
    put("radio_code", wsText(m_state.radioNumber));
    put("key_code", wsText(m_state.keyNumber));
    put("def_cus_paytype_id", wsId(cdb_payer_paytype->KeyValue()));
    if (m_state.workOrderId >= 1)
        put("repair_order_id", m_state.workOrderId);
    put("end_voucher_type_id", dbc_wptype->KeyValue());
    put("repair_order_status_id", m_state.status);
    put("advisor", wsId(dbc_advice->KeyValue()));
    put("worktype_id", dbc_worktype->KeyValue());
    put("prefix", e_wkf_number->text());
    put("cus_card_number", wsTick(chk_karbantartott));
    put("memo", wsText(mServiceMemo->toPlainText()));
    const int user = dm ? dm->LoggedUserData().id : 0;
    put("wusr_id", user);
    put("wadvice_usr", m_state.adviceUser.toInt() > 0 ? m_state.adviceUser.toInt() : user);
    put("km_no", qRound64(ce_kmno->Value()));
    put("engine_hours_start", ce_engine_hours->Value());
    put("fuel_level", wsText(ce_fuel_q->currentText()));
    put("fuel_after_repair", ce_fuel_q_after_repair->currentText());
    put("km_no_after_repair", qRound64(ce_km_after_repair->Value()));
    put("engine_hours_end", qRound64(ce_engine_end->Value()));
    put("parking_place", wsText(e_parkplace->text()));
    put("damages", wsText(e_demage->text()));
    put("guaranty_request", wsText(e_guarrequest->text()));
    put("guaranty_confirm", wsText(e_guarconfirm->text()));
    put("damage_no", wsText(e_demageno->text()));
    put("org_number", wsText(e_org_no->text()));
    put("ereca_verify", wsText(e_ereca->text()));
    put("part_origin", wsText(e_part_origin->text()));
    put("wadvice_telephone", wsThreeState(chk_note_telno));
    put("check_waiter_indicator", wsThreeState(chk_waiter_indicator));
    put("plus_job", wsTick(chk_plusjob));
    put("check_vehicle_licence", wsThreeState(chk_vhc_licence));
    put("check_service_booklet", wsThreeState(chk_servicebook));
    put("return_part", wsThreeState(chk_return_part));
    put("rent_car", wsThreeState(chk_hire_car));
    put("supply_to_home", wsThreeState(chk_supplyTo_home));
    put("prewiew", wsThreeState(chk_elozetes_vizsgalat));
    put("extra_guarantie", wsThreeState(chk_extra_guar));
    put("repeated_repair", wsThreeState(chk_ism_javitas));
    put("check_assistance", wsThreeState(chk_assistance_supply_0));
    put("pdi", wsTick(chk_pdi));
    put("exchange car_license_number", wsText(e_csere_rendszam->text()));
    put("extended_guarantee", wsTick(chk_jotallas));
    put("cus_memo", wsText(mCustomerMemo->toPlainText()));
    put("vehicle_memo", wsText(mCarMemo->toPlainText()));
    put("project_guid", wsText(m_state.projectGuid));
    put("own_order_number", wsText(own_ord_n->text()));
    put("ejk_date", wsDate(d_guarconfirm));
    put("order_discount", wsTick(chk_order_discount));
    put("suzuki_pro_logo", wsTick(chk_suzuki_pro_logo));
    // A new order of a vehicle from the own stock says how its vehicle is numbered.
    if (m_state.workOrderId < 1 && m_state.carOrigin == 2) {
        put("worktype_id", dbc_worktype->KeyValue());
        put("order_status", m_state.status);
        put("lang_id", WfLangId() + 1);
        put("shortdateformat", qiro::ShortDateQtFormat());
    }
    put("def_deadline", m_state.payerDeadline);
    put("acc_ids", write_accesories());
    put("car_orign", m_state.carOrigin);
    if (m_state.adviceCarId > 0)
        put("advice_car_id", m_state.adviceCarId);
    put("equity ", wsTick(chk_meltanyossag));
    put("painting ", wsTick(chk_fenyezes));
    put("part_garantee", wsTick(chk_alkatresz_garancia));
    put("ageing_discont", wsTick(chk_ageing_discount));
    put("intvoucher_listprice", grp_intv_price->ItemIndex() == 1 ? QStringLiteral("y") : QStringLiteral(" "));
    put("serv_int_vou_multiplayer", e_serv_int_vou_multiplayer->Value());
    put("serv_int_vou_akt_suppl_price",
        m_state.intvSupplierPrice.isEmpty() ? QStringLiteral(" ") : m_state.intvSupplierPrice);
    put("send_to_xentry", wsTick(chk_xentry));
    if (!chk_ows->isHidden())
        put("use_ows", wsTick(chk_ows));
    put("next_revision_name", wsText(m_state.nextRevisionName));
    put("next_revision_memo", wsText(m_state.nextRevisionMemo));
    put("overhead_percent", e_overhead->Value());
    put("export_type", dbc_export_type->KeyValue());
    put("responsible_worker", wsId(dbc_responsible_worker->KeyValue()));
    put("labour_add_charge", e_labour_add_charge->Value());
    put("parts_replacement_km", qRound64(e_prev_partchange_km->Value()));
    put("parts_replacement_date", wsDate(d_prev_partchange));
    put("planned_price", ne_estameted_price->Value());
    put("pmarketing_discount", wsTick(chk_marketing_discount));
    put("prust_fee", wsTick(chk_rust_fee));
    return doc;
}

bool Tworkform_frm::write_workform()
{
    Tdata_mod *dm = WfDm();
    if (!dm)
        return false;
    copy_data_to_wkf_data();
    // Cleared only by a save that reaches the server.
    m_state.saveRefused = true;
    m_state.invoiceAtOnce = false;
    const int previousId = m_state.workOrderId;
    // A refusal takes the user to its field, wherever on the order it stands.
    const auto stopAt = [](QWidget *control, const QString &message) {
        WfWarn(message);
        if (control && control->isEnabled())
            GoToField(control);
        return false;
    };
    if (dbc_wptype->KeyValue().toInt() <= 0)
        return stopAt(dbc_wptype, WfText(1013232, "Alapértelmezett végbizonylat típus kötelező!"));
    // An advisor no longer listed is no advisor.
    if (TDataSource *list = dbc_advice->ListSource()) {
        TDataSet *set = list->DataSet();
        if (set && set->Active() && !set->Locate(dbc_advice->KeyField(), dbc_advice->KeyValue(), 0))
            dbc_advice->SetKeyValue(dbc_advice->NullValue());
    }
    if (dbc_advice->KeyValue().toInt() <= 0)
        return stopAt(dbc_advice, WfText(1003590, "A munkafelvevő kötelező!"));
    if (dbc_export_type->KeyValue().toInt() <= 0)
        return stopAt(dbc_export_type,
                      WfFormat(2205198, "%s kötelező!", {WfText(2212043, "Értékesítés iránya")}));
    if (!verify_car())
        return false;
    m_state.loading = true;
    const bool unique = dm->CheckVehicleUnique(m_state.carId, nullptr, eb_vin);
    m_state.loading = false;
    if (!unique || !verify_car_0())
        return false;
    if (WfHasRows(q_workform) && WfField(q_workform, "ref_id").toInt() != 0 &&
        WfField(q_workform, "ref_flag").toString().trimmed() == u"R" &&
        mServiceMemo->toPlainText().trimmed().isEmpty())
        return stopAt(mServiceMemo, WfText(1011722, "Reklamációs munkalapon a szerviz megjegyzés kötelező!"));
    if (dm->GetSysParamInt(QStringLiteral("wkf_order_cus_required")) == 3 && m_state.orderCustomerId != 0) {
        const QVariantMap party = PartyBaseData(m_state.orderCustomerId);
        if (party.value(QStringLiteral("forename")).toString().trimmed().isEmpty() ||
            party.value(QStringLiteral("surname")).toString().trimmed().isEmpty())
            return stopAt(ce_order, WfText(2060383,
                                           "A Kapcsolattartónak muszáj Utónév és Vezeték nevet rögzíteni!"));
    }
    QVariant reply;
    try {
        reply = WfCall(QStringLiteral("service.write_repair_order"), {RepairOrderDocument()});
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        switch (code) {
        case -20111:
            WfWarn(WfText(1011406, "A sorszám foglalt. A felírást kísérelje meg később!"));
            return false;
        case -20333:
        {
            QStringList values = Tdata_mod::GetOraErrorArgs(message, code).mid(0, 2);
            while (values.size() < 2)
                values << QString();
            WfWarn(WfFormat(1012065, "%s %s", values));
        }
            return false;
        case -20500:
            WfWarn(WfText(4000615, "Figyelem! A kiválasztott jármű adatai egy másik munkamenetben "
                                   "megváltoztak. Kérem lépjen vissza a főmenüig, majd próbálja újra a "
                                   "műveletet."));
            return false;
        case -20501:
            Tdata_mod::ShowOraErrorByTextId(message, code, 4000868);
            return false;
        case -20900:
            Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, WfText(1000996, "%s"));
            return false;
        case -20951: // another user holds the order's lock
        case -20953: // the window's lock ended: the order may have changed meanwhile
        {
            QString why;
            WfWarn(Tdata_mod::OraErrorUserPart(message, code, why) ? why : message);
            return false;
        }
        case -20987:
            WfWarn(WfText(1000678, "Az \"Alap munkadíj\" rendszerkapcsoló nincs beállítva!"));
            return false;
        case -20988:
            WfWarn(WfText(1013166, "A prefixhez beállított alap munkadíj kategória törölt állapotú!"));
            return false;
        default:
            throw;
        }
    }
    m_state.carId = JsonReadInt(reply, QStringLiteral("PNEW_ID"));
    m_state.workOrderId = JsonReadInt(reply, QStringLiteral("PWWKF_ID"));
    if (previousId == 0) {
        m_state.newOrder = true;
        if (dm->LockRecord(QStringLiteral("WORKFORM"), m_state.workOrderId, e_wkf_number->text(),
                           WfText(1004840, "A munkalapot más használja.")))
            m_lockedWorkOrder = m_state.workOrderId;
    }
    // A new order, or one still without its number, goes to the project interface.
    if (previousId == 0 || m_state.serial == 0)
        send_wexlo();
    m_state.saved = true;
    m_state.changed = true;
    read_head(QVariant(), false);
    m_state.baseDataChanged = false;
    m_state.vehicleChanged = false;
    m_state.saveRefused = false;
    return true;
}

bool Tworkform_frm::LeaveFieldFor(QWidget *button)
{
    // The exit handlers return at once under the refreshing flag, so the focus moves with
    // it clear: a value typed last is applied (or refused) before the button's work.
    const QScopedValueRollback<bool> loading(m_state.loading, false);
    const QScopedValueRollback<bool> leaving(m_state.leavingField, true);
    if (focusWidget() != button)
        button->setFocus();
    return focusWidget() == button;
}

void Tworkform_frm::b_ok1Click()
{
    // Leaving the field first runs its exit handler; one that keeps the focus stops the save.
    if (!LeaveFieldFor(b_ok1))
        return;
    if (write_workform()) {
        ShowPage(ts_jobs);
        PageControl1Change();
    }
}

void Tworkform_frm::WatchHeadEdits()
{
    // The customer fields keep their own handlers; the payer and owner mark the head
    // themselves when they change.
    const QList<QWidget *> customers = {ce_payer, ce_owner, ce_order};
    const auto vehicleEdited = [this] {
        if (!m_state.loading && m_state.carId != 0)
            m_state.vehicleChanged = true;
    };
    const auto headEdited = [this] { base_change(); };
    for (QLineEdit *edit : pnl_cardata->findChildren<QLineEdit *>())
        if (!customers.contains(edit))
            connect(edit, &QLineEdit::textEdited, this, vehicleEdited);
    for (QWidget *group : {findChild<QWidget *>(QStringLiteral("grp_reception")),
                           findChild<QWidget *>(QStringLiteral("grp_checklist")), gb_wkf_cardata}) {
        if (!group)
            continue;
        for (QLineEdit *edit : group->findChildren<QLineEdit *>())
            connect(edit, &QLineEdit::textEdited, this, headEdited);
        for (QCheckBox *box : group->findChildren<QCheckBox *>())
            connect(box, &QCheckBox::clicked, this, headEdited);
    }
    for (QPlainTextEdit *memo : {static_cast<QPlainTextEdit *>(mCustomerMemo),
                                 static_cast<QPlainTextEdit *>(mServiceMemo), static_cast<QPlainTextEdit *>(mCarMemo)})
        connect(memo, &QPlainTextEdit::textChanged, this, [this, memo, headEdited] {
            // Typing, not the window filling the memo.
            if (memo->hasFocus())
                headEdited();
        });
}

void Tworkform_frm::BitBtn5Click()
{
    // The field left for Close runs its exit handling first. Changed head data are offered
    // for saving on every page (leaving the base data does not save them here); on the
    // pages after the jobs a closed order's status is settled as well.
    if (focusWidget() != BitBtn5)
        BitBtn5->setFocus();
    const int st = m_state.status;
    if (m_state.modify && (m_state.vehicleChanged || m_state.baseDataChanged || m_state.saveRefused) && st != 10 &&
        st != 12 && st != 19) {
        // One answer for everything unsaved on the order: a save stores the changed dates
        // and estimate with the head, and "No" leaves them unstored as well, so that
        // leaving the window does not ask about them a second time.
        if (!WfAskYesNo(WfText(1002275, "Menti a változásokat?")))
            m_state.unsavedDateChange = false;
        else if (!write_workform())
            return;
    }
    QWidget *page = PageControl1->currentWidget();
    if (page != ts_basedata && page != ts_jobs)
        BitBtn13Click();
    close();
}

void Tworkform_frm::BitBtn13Click()
{
    // Everything divided and nothing left to bill: the closed order takes its final status.
    if (m_state.workOrderId <= 0 || (m_state.status != 9 && m_state.status != 18) ||
        WfHasRows(q_jobstodivide) || btn_szamlaz->isEnabled())
        return;
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("set_wkf_status"));
    WfSetParam(sp, "pwkfid", ftInteger, m_state.workOrderId);
    WfSetParam(sp, "pempty_job_manage", ftInteger, m_state.emptyJobMode);
    sp.ExecProc();
}

void Tworkform_frm::set_need_syc(int workOrderId)
{
    Tdata_mod *dm = WfDm();
    if (!dm || !dm->CheckInterface(QStringLiteral("MercedesXentryDmsInterface")))
        return;
    WfCall(QStringLiteral("MercedesXentryDmsInterface.set_need_sync"), {workOrderId, QStringLiteral("y")});
    SetAlertFont(b_start_EPC, true);
    b_start_EPC->setToolTip(QString());
}

bool Tworkform_frm::verify_frac_length_wkf()
{
    TZRpcClientDBStoredProc *sp = WfDm()->stpCommon();
    sp->SetStoredProcName(QStringLiteral("verify_frac_length_wkf"));
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pwkf_id")) = {QStringLiteral("pwkf_id"), ftInteger, qiro::ParamType::Input,
                                                  m_state.workOrderId};
    sp->ParamByName(QStringLiteral("len")) = {QStringLiteral("len"), ftInteger, qiro::ParamType::Input, 2};
    for (const char *out : {"plen", "pwitem_id", "pjob_id"})
        sp->ParamByName(QString::fromLatin1(out)) = {QString::fromLatin1(out), ftInteger, qiro::ParamType::Output,
                                                     QVariant()};
    sp->ExecProc();
    const int allowed = sp->ParamByName(QStringLiteral("plen")).value.toInt();
    if (allowed == 0)
        return true;
    const int item = sp->ParamByName(QStringLiteral("pwitem_id")).value.toInt();
    const int job = sp->ParamByName(QStringLiteral("pjob_id")).value.toInt();
    m_state.itemToShow = item;
    WfWarn(WfFormat(1013027, "A mennyiség tört része nem lehet %s tizedesjegynél hosszabb",
                    {QString::number(allowed)}));
    if (WfHasRows(q_job) && WfField(q_job, "JOB_ID").toInt() != job) {
        m_state.suppressAfterScroll = true;
        q_job->Locate(QStringLiteral("JOB_ID"), job, 0);
        m_state.suppressAfterScroll = false;
        q_jobAfterScroll();
    }
    if (WfHasRows(q_jobitem)) {
        m_state.suppressAfterScroll = true;
        q_jobitem->Locate(QStringLiteral("WITEM_ID"), item, 0);
        m_state.suppressAfterScroll = false;
    }
    return false;
}

void Tworkform_frm::de_closedateChange()
{
    if (m_state.loading)
        return;
    m_state.unsavedDateChange = true;
    if (p_xentry->isVisible())
        set_need_syc(m_state.workOrderId);
    set_required_fields(m_state.status);
    // The jobs' deadlines still decide the end of work.
    ApplyJobDeadlines();
}

bool IsWexloInterfaceOn()
{
    Tdata_mod *dm = WfDm();
    return dm && dm->CheckInterface(QStringLiteral("wexlo_interface"));
}

bool CheckWexloSettings(bool silent)
{
    if (!IsWexloInterfaceOn())
        return false;
    // A test system sends without a transfer set up; elsewhere each setting must be
    // there (the password only looked at for being there).
    Tdata_mod *dm = WfDm();
    if (dm->GetSysParamFlag(QStringLiteral("istestsys")))
        return true;
    for (const char *setting : {"wexlo_ftp_url", "wexlo_ftp_user", "wexlo_ftp_pass"})
        if (dm->GetSysParamStr(QString::fromLatin1(setting)).trimmed().isEmpty()) {
            if (!silent)
                dm->ShowSysParamNotSet(QString::fromLatin1(setting));
            return false;
        }
    return true;
}

bool CallWexloInterface(const QVariant &document)
{
    if (!IsWexloInterfaceOn() || !CheckWexloSettings(false))
        return false;
    WfCall(QStringLiteral("wexlo_interface.execute"), {document});
    return true;
}

void Tworkform_frm::send_wexlo()
{
    // Only when the settings stood as the order opened; a setting removed since is
    // reported by the call.
    Tdata_mod *dm = WfDm();
    if (!m_wexloReady || !dm)
        return;
    CallWexloInterface(WfDoc({{"wkf_id", m_state.workOrderId},
                              {"user_name", dm->LoggedUserData().username},
                              {"user_id", dm->LoggedUserData().id}}));
}
