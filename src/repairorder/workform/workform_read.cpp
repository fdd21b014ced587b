// Reading a repair order into the window: the head with its vehicle and customers, the
// prefix items of the payer sheets, the accessories and the jobs, and the notices reading
// brings up (another site, unknown status, fuel, validity dates, open repair orders of the
// vehicle, deferred jobs, the last revision, lend days).

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/cusonlinecheck.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "vehicles/basictypes/fordvin.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTimeEdit>

#include <cmath>

using namespace qiro::repairorder;

namespace {

// Loads one repair order from the server into the window's controls and into m_state.
// read_new_workform swaps the record lock, closes the old order and calls read_head, which gets
// the JSON document and hands its head to read_workform. Only then does read_head fill the payer
// sheets, accessories and jobs, because those steps use the status, format flag and payment type
// that read_workform has just set. The head row stays in q_workform, where last_revision later
// finds the service interval, and the date fields filled by ShowVehicleDates are what it compares
// with the server's clock.
QString wrdText(const TDataSet *set, const char *name)
{
    return WfField(set, name).toString();
}

// "Y" ticked, "N" unticked, another value greyed.
void wrdYN(TZCheckBox *box, const QVariant &value)
{
    const QString v = value.toString();
    // A null value becomes an empty string here, so a question nobody has answered shows grey and
    // stays distinct from a stored "N".
    box->setTristate(true);
    box->setCheckState(v == u"Y" ? Qt::Checked : v == u"N" ? Qt::Unchecked : Qt::PartiallyChecked);
}

// "Y" ticked, anything else unticked: a mark the order either has or has not.
void wrdTick(TZCheckBox *box, const QVariant &value)
{
    // With tristate off, a click can't bring the box into the grey state. Null and "N" look the
    // same here, which suits marks that have no undecided value.
    box->setTristate(false);
    box->setChecked(value.toString() == u"Y");
}

} // namespace

// Alert makes the control bold and red; without alert the weight is reset and the application's
// own palette colours come back, so the same call undoes an earlier warning when another order is
// read. A null control is ignored.
void Tworkform_frm::SetAlertFont(QWidget *control, bool alert)
{
    if (!control)
        return;
    QFont font = control->font();
    font.setBold(alert);
    control->setFont(font);
    QPalette palette = control->palette();
    // Both text roles are set because buttons draw their caption with ButtonText and labels with
    // WindowText. The other roles of the control's palette are kept.
    palette.setColor(QPalette::ButtonText,
                     alert ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::ButtonText));
    palette.setColor(QPalette::WindowText,
                     alert ? QColor(255, 0, 0) : QApplication::palette().color(QPalette::WindowText));
    control->setPalette(palette);
}

// Returns false when read_workform refuses the head; the prefix items, accessories and jobs are
// then not loaded. Passing false for warnings silences the credit check, the register check and
// the overdue completion notice, but not the notices read_workform raises itself about the site,
// the status and the fuel.
bool Tworkform_frm::read_head(const QVariant &document, bool warnings)
{
    Tdata_mod *dm = WfDm();
    QVariant doc = document;
    if (JsonIsNone(doc) || JsonIsBlank(doc)) {
        // A caller that already holds the document passes it in and saves this round trip.
        // Otherwise the order is asked for by m_state.workOrderId, so the id has to be set before
        // the call.
        const QVariant request = WfDoc(
            {{"wkf_id", m_state.workOrderId}, {"site_id", dm->CurrentSiteId()}, {"can_mod", m_state.modify}});
        doc = WfCall(QStringLiteral("service.get_repair_order_datas_for_edit"), {request});
    }
    // The head comes first because the steps below depend on what it sets: payerId for the
    // register check, fordFormat and the payment type for the sheets, and the status for the jobs
    // and the completion notice.
    if (!read_workform(JsonReadVar(doc, QStringLiteral("qworkform"))))
        return false;
    if (m_state.status == 0)
        return false;
    refresh_campaign(JsonReadVar(doc, QStringLiteral("qcampain")));
    refresh_srv_marketing_campaign(JsonReadVar(doc, QStringLiteral("qsrvmarketingcampaign")));
    if (warnings && dm->GetSysParamFlag(QStringLiteral("credit_warning_workform")))
        customercredit();
    // The payer compared with the business register when the site asks for it.
    if (warnings && m_state.payerId > 0 && dm->GetSysParamFlag(QStringLiteral("customer_data_auto_check_ares")))
        CheckCusOnlineRegister(m_state.payerId);
    call_fsa();

    // The prefix items say which payer sheets the repair order may use.
    for (int kind = 0; kind < 12; ++kind) {
        // The sheets are reset before the prefix rows are applied, so a sheet without a row for
        // this order stays unusable with an empty prefix and doesn't keep the previous order's.
        // Index 0 is cleared too, though the rows below fill only 1 to 11.
        m_state.sheets[kind].usable = false;
        m_state.sheets[kind].prefix.clear();
    }
    // The sheets' banks are the site's own unless the prefix names another.
    m_state.defaultBank[1] = m_state.defaultBank[4] = m_state.defaultBank[10] =
        dm->OwnSiteData().default_bank_id;
    q_prefixitems->LoadJsonResult(JsonReadVar(doc, QStringLiteral("qprefixitems")));
    const int payType = dbc_wptype->KeyValue().toInt();
    const bool ford = m_state.fordFormat;
    for (int r = 0; q_prefixitems->Active() && r < q_prefixitems->RecordCount(); ++r) {
        // A missing column gives a null value, which reads as 0 or an empty string. A row without
        // wptype_id therefore gets kind 0 and is skipped by the range check.
        const auto at = [&](const char *name) {
            const TField *f = q_prefixitems->FindField(QLatin1String(name));
            return f ? q_prefixitems->ValueAt(r, f) : QVariant();
        };
        const int kind = at("wptype_id").toInt();
        if (kind < 1 || kind > 11)
            continue;
        // The kind is the index into m_state.sheets, hence the check for 1 to 11 before it. If two
        // rows carry the same kind, the later one overwrites the prefix.
        TWorkformSheetState &sheet = m_state.sheets[kind];
        sheet.prefix = at("prefix_value").toString();
        switch (kind) {
        case 3:
            // In the Ford format the order's payment type decides which sheets open. With type 3,
            // sheet 3 is usable and those in the default branch are not; with type 1 it is the
            // other way round; with type 10 neither group is, while sheet 10 stays usable. Outside
            // the Ford format, sheet 3 and the default branch's sheets are usable whenever they
            // have a prefix row.
            sheet.usable = !ford || payType == 3;
            break;
        case 10:
            sheet.usable = true;
            break;
        case 11: {
            // The accounting voucher is used where the repair orders' pay types include it.
            const TDataSource *list = dbc_wptype->ListSource();
            const TDataSet *types = list ? list->DataSet() : nullptr;
            const TField *id = types && types->Active() ? types->FindField(QStringLiteral("ID")) : nullptr;
            // Starts from false so that a missing list source, a closed dataset or an absent ID
            // column leaves the sheet unusable. The loop stops at the first entry whose id is 11.
            sheet.usable = false;
            for (int t = 0; id && t < types->RecordCount() && !sheet.usable; ++t)
                sheet.usable = types->ValueAt(t, id).toInt() == 11;
            break;
        }
        default:
            sheet.usable = !ford || (payType != 3 && payType != 10);
            break;
        }
        if (kind == 1 || kind == 2 || kind == 4 || kind == 11) {
            sheet.warnZeroPrice = WfSet(at("warning_if_nullprice"));
            sheet.refuseZeroPrice = WfSet(at("prohibit_if_nullprice"));
        }
        // A prefix bank replaces the site's bank only when it is above 0. With site bank 5, a
        // def_bank_id of 0 or null keeps 5 and a def_bank_id of 8 gives 8.
        if ((kind == 1 || kind == 4 || kind == 10) && at("def_bank_id").toInt() > 0)
            m_state.defaultBank[kind] = at("def_bank_id").toInt();
        if (kind == 4) {
            m_state.insurancePayType = at("default_paytype_id").toInt();
            m_state.insuranceDeadline = at("def_deadline").toInt();
        }
        // get_guarcus_datas reads these two values and prefers them to the partner's own terms
        // when the payment type is above 0.
        if (kind == 10) {
            m_state.guarCustomerPrefixPayType = at("default_paytype_id").toInt();
            m_state.guarCustomerPrefixDeadline = at("def_deadline").toInt();
        }
    }
    // Called after the loop, when the sheet table and the default banks are complete.
    ReadPayerSheetPrefixes();

    acc_init();
    lb_accessories->clear();
    q_acc->LoadJsonResult(JsonReadVar(doc, QStringLiteral("qacc")));
    QStringList names;
    // The field pointer doubles as the loop's guard: a closed dataset or a missing ACCNAME column
    // leaves the list empty.
    const TField *accName = q_acc->Active() ? q_acc->FindField(QStringLiteral("ACCNAME")) : nullptr;
    for (int r = 0; accName && r < q_acc->RecordCount(); ++r)
        names << q_acc->ValueAt(r, accName).toString().trimmed();
    lb_accessories->addItems(names);
    // The names are also kept as one text with a line for each accessory, so "jack" and "spare
    // wheel" become "jack", a line break and "spare wheel".
    m_state.accessoryText = names.join(u'\n');
    lb_accessories_1->clear();
    // isVisibleTo asks whether the page would show together with this window, so the test also
    // works while the window itself is not on screen yet. The second list is cleared either way,
    // which removes the previous order's names.
    if (pg_ford_data->isVisibleTo(this))
        lb_accessories_1->addItems(names);

    const QVariant jobs = JsonReadVar(doc, QStringLiteral("job_datas"));
    // The jobs are loaded as editable only when the order was opened for modification and its
    // status is below 9. A document without job data closes the dataset, so jobs of an order read
    // earlier don't stay in the list.
    if (!jobs.isNull())
        RefreshWorkformJobs(jobs, m_state.modify && m_state.status < 9, true, false);
    else
        q_job->Close();

    // The notice is meant for work still going on, so the four statuses that read_workform treats
    // as closed or handed over are left out, as is an order without a promised date. The
    // comparison uses the server's time, not the workstation's clock.
    if (warnings && dm->GetSysParamFlag(QStringLiteral("warning_est_date")) && m_state.status != 10 &&
        m_state.status != 12 && m_state.status != 13 && m_state.status != 19 && WfHasDate(de_closedate)) {
        if (dm->GetServerDateTime() > WfDateTime(de_closedate, dtp_closedate))
            WfInform(WfText(1004851, "A munkalap vállalt elkészülési ideje lejárt!"));
    }
    call_edata();
    return true;
}

bool Tworkform_frm::read_workform(const QVariant &head)
{
    Tdata_mod *dm = WfDm();
    // Puts the loading flag back to its earlier value on every way out, including the early
    // returns. Restoring the old value rather than false keeps the flag up for a caller that had
    // already raised it.
    struct TLoadingScope
    {
        TWorkformState &s;
        bool was;
        ~TLoadingScope() { s.loading = was; }
    } loading{m_state, m_state.loading};
    m_state.loading = true;
    if (!head.isNull())
        q_workform->LoadJsonResult(head);
    else
        q_workform->LoadJsonResult(
            WfCall(QStringLiteral("service.get_workform_header_to_client"), {m_state.workOrderId}));
    const TDataSet *h = q_workform;
    // The site is checked only when the order is to be modified, so an order of another site can
    // still be opened for viewing.
    if (m_state.modify && WfField(h, "site_id").toInt() != dm->CurrentSiteId()) {
        WfWarn(WfFormat(1012294, "A %s munkalap nem ehhez a telephelyhez tartozik!",
                        {wrdText(h, "WKFSERIAL").trimmed()}));
        m_state.status = 0;
        return false;
    }
    e_xentry_id->setText(wrdText(h, "xentry_id"));
    m_xentryState = wrdText(h, "xentry_state").trimmed();
    // The panel needs both an id on the order and the interface switched on.
    p_xentry->setVisible(!e_xentry_id->text().isEmpty() &&
                         dm->CheckInterface(QStringLiteral("MercedesXentryDmsInterface")));
    // A voucher still to be synchronised with the diagnostic system shows in the button's
    // caption colour alone.
    {
        QPalette palette = b_start_EPC->palette();
        // isHidden reports the panel's own setting, whereas isVisible would also be false while
        // the window is not yet shown and the red caption would be lost.
        palette.setColor(QPalette::ButtonText, !p_xentry->isHidden() && WfSet(WfField(h, "need_sync"))
                                                   ? QColor(255, 0, 0)
                                                   : QApplication::palette().color(QPalette::WindowText));
        b_start_EPC->setPalette(palette);
        b_start_EPC->setToolTip(QString());
    }
    e_user->setText(wrdText(h, "kiallitotta").trimmed());
    WfSetDate(de_close_date, WfField(h, "CLOSE_DATE"));
    e_close_user->setText(wrdText(h, "close_user"));
    // The three status fields start out equal, so later code can compare the current status with
    // the one at opening.
    m_state.status = m_state.statusAtOpening = m_state.previousStatus = WfField(h, "WKSTAT_ID").toInt();
    e_status->setText(wrdText(h, "workform_status"));
    if (m_state.status == 0) {
        WfWarn(WfText(1012465, "A munkalap állapota ismeretlen."));
        return false;
    }
    m_state.adviceUser = wrdText(h, "ADVICE_USR");
    e_wkf_number->setText(wrdText(h, "WKFSERIAL").trimmed());
    m_state.serial = WfField(h, "WKF_SERIAL").toInt();
    dbc_worktype->SetKeyValue(WfField(h, "WORKTYPE_ID"));
    dbc_wptype->SetKeyValue(WfField(h, "WPTYPE_ID"));
    eb_vin->setText(wrdText(h, "VIN_NUMBER"));
    // The make the VIN tells, for the checks that ask whether the vehicle is a Ford.
    m_state.decodedMake = DecodeFordVin(eb_vin->text()).make.trimmed().toUpper();
    eb_fin->setText(wrdText(h, "fin"));
    eb_fin->setVisible(WfSet(WfField(h, "use_fin")));
    // The label follows the field through isVisibleTo, which gives the right answer even before
    // the window is shown.
    l_fin->setVisible(eb_fin->isVisibleTo(this));
    eb_lic_plate_num->setText(wrdText(h, "LIC_PLATE_NUM"));
    m_state.plateAsRead = eb_lic_plate_num->text();
    ce_cartype_desc->setText(wrdText(h, "CARTYPE_DESC"));
    chk_ows->setChecked(WfSet(WfField(h, "use_ows")));
    m_state.brandId = WfField(h, "brand_id").toInt();
    set_mainbrand(m_state.brandId);
    m_state.guarInterfaceType = WfField(h, "guar_interface_type").toInt();
    TBrand->setText(wrdText(h, "Brand"));
    ApplyBrandBoundControls();
    // The order's own box says whether its warranty goes to the online system.
    m_state.warrantySending = m_state.warrantySending || OwsWarrantyTicked();
    TModel->setText(wrdText(h, "Modell"));
    TType->setText(wrdText(h, "felszereltseg"));
    TDesign->setText(wrdText(h, "kivitel"));
    m_state.modelId = WfField(h, "model_id").toInt();
    m_state.designId = WfField(h, "design_id").toInt();
    m_state.carTypeId = WfField(h, "car_type_id").toInt();
    m_state.motorTypeId = WfField(h, "ncar_motortype_id").toInt();
    // The vehicle types offered are those of the vehicle's brand.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dbc_fcj_model->SetListSource(
            base->FetchLookupDS(QStringLiteral("get_car_type"), QVariant(), m_state.brandId));
    dbc_fcj_model->SetKeyValue(WfField(h, "CARTYPE_ID").isNull() ? QVariant() : WfField(h, "CARTYPE_ID"));
    m_state.carId = m_state.carIdAsRead = WfField(h, "CAR_ID").toInt();
    const QString productDate = wrdText(h, "PRODUCT_DATE");
    // The production date arrives as a year and month text, not as a date. Text that can't be
    // parsed gives an invalid QDate and the field is set to NoDate.
    const QDate product = Tdata_mod::ParseYearMonth(productDate);
    dePRODUCT_DATE->SetDate(product.isValid() ? qiro::ToDateTime(product) : NoDate);
    eb_motorserial->setText(wrdText(h, "MOTOR_SERIAL"));
    eb_motorcode->setText(wrdText(h, "MOTOR_TYPE"));
    ce_fuel_q->setCurrentText(wrdText(h, "BENZIN"));
    ShowVehicleFuel(h);
    WfSetDate(de_firstinstall, WfField(h, "FIRST_INSTALL_DATE"));
    WfSetDate(de_w_cre_date, WfField(h, "WKF_CRE_DATE"));
    m_state.storedCreationDate = WfField(h, "WKF_CRE_DATE").toDateTime();
    eb_colour->setText(wrdText(h, "COLOUR"));
    ShowVehicleDates(h);
    ce_kmno->SetValue(WfField(h, "KM_NO").toDouble());
    ce_engine_hours->SetValue(WfField(h, "engine_hours_start").toDouble());
    // The reading at opening is kept as a whole number, rounded to the nearest: 125000.6 is stored
    // as 125001, while the edit field gets the unrounded value.
    m_state.odometerAtOpening = int(std::lround(WfField(h, "KM_NO").toDouble()));
    m_state.engineHoursAtOpening = int(std::lround(WfField(h, "engine_hours_start").toDouble()));
    ce_km_after_repair->SetValue(WfField(h, "km_no_after_repair").toDouble());
    m_state.subcontractorItem = WfField(h, "AKT_ALVITEM").toInt();
    m_state.noDiscount = WfSet(WfField(h, "no_discount"));
    m_state.serviceShAndInv = WfSet(WfField(h, "serv_sh_and_inv"));
    // read_head uses this flag when it decides which payer sheets are usable, so it must be set
    // before the prefix items are processed.
    m_state.fordFormat = wrdText(h, "format_system_type") == u"F";
    m_state.hungarianFord = m_state.fordFormat && dm->DefaultCountryData().country_code_iso_code == u"HU";
    ShowFordFormat();
    m_state.pdpStatementInFormat = WfField(h, "pdp_statement_in_formatum").toInt() != 0;
    m_state.vehicleAgeCategory = WfField(h, "vhc_age_category_id").toInt();

    // The payer's payment type: the repair order's own, else the prefix's, else the payer's.
    if (WfField(h, "def_wkf_paytype_id").toInt() != 0) {
        m_state.payerPayType = WfField(h, "def_wkf_paytype_id").toInt();
        m_state.payerDeadline = WfField(h, "def_wkf_deadline").toInt();
    } else if (WfField(h, "prefix_paytype_c").toInt() != 0) {
        m_state.payerPayType = WfField(h, "prefix_paytype_c").toInt();
        m_state.payerDeadline = WfField(h, "prefix_deadline_c").toInt();
    } else {
        m_state.payerPayType = WfField(h, "def_paytype_id").toInt();
        m_state.payerDeadline = WfField(h, "cus_deadline").toInt();
    }
    // Kept apart from the pair chosen above, so it is still known that the prefix prescribes a
    // payment type when the order's own setting has won.
    m_state.prefixFixesPayType = WfField(h, "prefix_paytype_c").toInt() != 0;
    m_state.customerPrefixPayType = WfField(h, "prefix_paytype_c").toInt();
    m_state.customerPrefixDeadline = WfField(h, "prefix_deadline_c").toInt();
    cdb_payer_paytype->SetKeyValue(m_state.payerPayType);

    // Closed and handed-over repair orders show the names stored on them, the others the
    // partners' current data.
    const bool stored =
        m_state.status == 10 || m_state.status == 12 || m_state.status == 13 || m_state.status == 19;
    // Takes the stored column name and the current one and reads whichever fits the order's
    // status. Values read with wrdText directly, such as phone and e-mail, have no such pair and
    // come from the same column in either case.
    const auto cus = [&](const char *name, const char *current) {
        return wrdText(h, stored ? name : current);
    };
    // Trimmed: a repair order without a payer shows an empty field, which searches nothing.
    ce_payer->setText(
        WfCustomerText(cus("CUS_TITLE", "CUS_TITLE_AKT"), wrdText(h, "pcus_code"), cus("PAYERNAME", "PAYERNAME_AKT")));
    m_state.payerPostcode = cus("PAYERPOSTCODE", "PAYERPOSTCODE_AKT");
    m_state.payerCity = cus("PAYERCITY", "PAYERCITY_AKT");
    m_state.payerAddress = cus("PAYERADDRESS", "PAYERADDRESS_AKT");
    m_state.payerCounty = wrdText(h, "p_county");
    m_state.payerCountryCode = wrdText(h, "p_country_code");
    ShowCusAddressText(m_payer, ZSpeedButton1, m_state.payerPostcode, m_state.payerAddress, m_state.payerCity,
                       wrdText(h, "PAYERTELNO"), cus("cus_ksh_ico", "ksh_ico_akt"),
                       cus("cus_Person_Number", "Person_Number_akt"), wrdText(h, "payer_email"),
                       wrdText(h, "PVIP"), m_state.payerCounty, QString());
    // The name is put in front of the text already in the memo, so this has to follow
    // ShowCusAddressText, which fills the address lines. The owner's memo below is built in the
    // same order.
    m_payer->setPlainText(cus("PAYERNAME", "PAYERNAME_AKT").trimmed() + u'\n' + m_payer->toPlainText());
    ce_owner->setText(
        WfCustomerText(cus("OWNER_TITLE", "OWNER_TITLE_AKT"), wrdText(h, "ocus_code"),
                       cus("OWNERNAME", "OWNERNAME_AKT")));
    ShowCusAddressText(m_owner, ZSpeedButton2, cus("OWNERPOSTCODE", "OWNERPOSTCODE_AKT"),
                       cus("OWNERADDRESS", "OWNERADDRESS_AKT"), cus("OWNERCITY", "OWNERCITY_AKT"),
                       wrdText(h, "OWNERTELNO"), cus("o_ksh_ico", "o_ksh_ico_akt"),
                       cus("o_Person_Number", "o_Person_Number_akt"), wrdText(h, "owner_email"),
                       wrdText(h, "OVIP"), wrdText(h, "o_county"), QString());
    m_owner->setPlainText(cus("OWNERNAME", "OWNERNAME_AKT").trimmed() + u'\n' + m_owner->toPlainText());
    // The payer's id and version are kept twice: the working copy may change while the order is
    // edited, and the "as read" copy remembers what the server delivered.
    m_state.payerId = m_state.payerIdAsRead = WfField(h, "PAYER").toInt();
    m_state.payerVersion = m_state.payerVersionAsRead = WfField(h, "PAYER_VER").toInt();
    m_state.defaultCurrency = wrdText(h, "def_currency");
    m_state.euPartner = WfSet(WfField(h, "eu"));
    const QString iso = wrdText(h, "iso_code");
    // A partner without a country code counts as domestic. With HU as the default country, AT
    // makes the partner foreign, while HU or an empty code does not.
    m_state.foreignPartner = !iso.isEmpty() && iso != dm->DefaultCountryData().country_code_iso_code;
    m_state.taxStockPlace = wrdText(h, "tax_stock_place");
    m_state.groupTaxNumber = wrdText(h, "group_tax_number");
    m_state.ownerId = m_state.ownerIdAsRead = WfField(h, "OWNER").toInt();
    m_state.ownerVersion = WfField(h, "OWNER_VER").toInt();
    // The ordering customer can be edited only once the order has a payer.
    ce_order->setEnabled(m_state.payerId > 0);
    ce_order->setText(WfField(h, "CONTACT_CUS_ID").toInt() > 0
                          ? WfCustomerText(wrdText(h, "order_cus_title"), wrdText(h, "rcus_code"),
                                           wrdText(h, "ORDERNAME"))
                          : QString());
    m_state.orderCustomerId = WfField(h, "CONTACT_CUS_ID").toInt();
    // Without a contact the memo and its button are cleared explicitly, since a re-read would
    // otherwise leave the previous contact's address on screen.
    if (m_state.orderCustomerId > 0)
        ShowCusAddressText(m_order, ZSpeedButton3, wrdText(h, "ORDERPOSTCODE"), wrdText(h, "ORDERADDRESS"),
                           wrdText(h, "ORDERCITY"), wrdText(h, "ORDERTELNO"), QString(), QString(),
                           wrdText(h, "order_email"), wrdText(h, "RVIP"), wrdText(h, "r_county"), QString());
    else
        ClearCustomerControls(nullptr, m_order, ZSpeedButton3);
    e_parkplace->setText(wrdText(h, "PARKING_PLACE"));
    e_demageno->setText(wrdText(h, "DAMAGE_NO"));
    own_ord_n->setText(wrdText(h, "OWN_ORDER_NO"));
    // Reset after the field has been filled, so that loading the number doesn't count as a change
    // made by the user.
    m_state.ownOrderNumberChanged = false;
    e_demage->setText(wrdText(h, "DAMAGES").trimmed());
    // The advisor: to view always the stored one; to modify one missing from the list
    // becomes the logged-in user.
    dbc_advice->SetKeyValue(WfField(h, "ADVISOR").isNull() ? QVariant() : WfField(h, "ADVISOR"));
    // When the stored advisor is not in the list, the logged-in user takes the place, and if that
    // user isn't listed either the box is left empty. An order without an advisor is not given one
    // here.
    if (!WfField(h, "ADVISOR").isNull() && m_state.modify && !LookupKeyExists(dbc_advice)) {
        dbc_advice->SetKeyValue(WfDm()->LoggedUserData().id);
        if (!LookupKeyExists(dbc_advice))
            dbc_advice->SetKeyValue(QVariant());
    }
    // The diagnostic system's box follows the advisor read.
    ApplyXentryBox();
    mCustomerMemo->setPlainText(wrdText(h, "CUS_MEMO").trimmed());
    mServiceMemo->setPlainText(wrdText(h, "MEMO").trimmed());
    mCarMemo->setPlainText(wrdText(h, "CAR_MEMO").trimmed());
    // A null arrival or completion keeps what was typed before a re-read.
    if (!WfField(h, "ARRDATE").isNull()) {
        WfSetDate(de_car_arrived, WfField(h, "ARRDATE"));
        dtp_car_arrived->setTime(WfField(h, "CAR_ARRIVED").toDateTime().time());
    }
    // The tick is derived from the date field, not from the row, so an arrival date kept from
    // before a re-read keeps its tick as well.
    chk_car_arrived->setChecked(WfHasDate(de_car_arrived));
    if (!WfField(h, "CLDATE").isNull()) {
        WfSetDate(de_closedate, WfField(h, "CLDATE"));
        dtp_closedate->setTime(WfField(h, "EST_DATE").toDateTime().time());
    }
    // A null price leaves the field as it is, in the same way as the dates above. A stored 0 is
    // not null and is written.
    if (!WfField(h, "EST_PRICE").isNull())
        ne_estameted_price->SetValue(WfField(h, "EST_PRICE").toDouble());
    if (!WfField(h, "MAX_PRICE").isNull())
        ne_maxprice->SetValue(WfField(h, "MAX_PRICE").toDouble());
    e_guarrequest->setText(wrdText(h, "GUAR_REQUEST"));
    e_guarconfirm->setText(wrdText(h, "GUAR_CONFIRM"));
    m_state.categoryId = WfField(h, "CAT_ID").toInt();
    m_state.defaultInvoiceBookId = WfField(h, "DEF_INV_BOOK_ID").toInt();
    m_state.carOrigin = WfField(h, "CAR_ORIGN_ID").toInt();
    m_state.projectGuid = wrdText(h, "PROJECTGUID");
    // The project's name is looked up only when the order carries a project id; a blank id just
    // empties the field.
    e_project->setText(m_state.projectGuid.trimmed().isEmpty() ? QString()
                                                              : TNeighbourServices::GetProjectName(m_state.projectGuid));
    e_carmemo->setText(wrdText(h, "CCAR_MEMO"));
    SetAlertFont(btn_car_memo, !e_carmemo->text().trimmed().isEmpty());
    m_state.payerMemo = wrdText(h, "PAYER_MEMO");
    m_state.ownerMemo = wrdText(h, "OWNER_MEMO");
    SetAlertFont(btn_payer_memo, !m_state.payerMemo.trimmed().isEmpty());
    SetAlertFont(btn_owner_memo, !m_state.ownerMemo.trimmed().isEmpty());
    SetAlertFont(btn_tires, WfSet(WfField(h, "check_store_tires")));
    // The order's kind marks are two-state, as on a new order.
    wrdTick(chk_pdi, WfField(h, "PDI"));
    wrdTick(chk_jotallas, WfField(h, "JOTALLAS"));
    wrdTick(chk_meltanyossag, WfField(h, "MELTANYOSSAG"));
    wrdTick(chk_fenyezes, WfField(h, "FENYEZES"));
    wrdTick(chk_alkatresz_garancia, WfField(h, "ALATRESZ_GAR"));
    const struct
    {
        TZCheckBox *box;
        const char *caption, *state;
    } reception[] = {{chk_vhc_licence, "vhc_licence_name", "VHC_LICENCE"},
                     {chk_servicebook, "szervizfuzet_name", "SZERVIZFUZET"},
                     {chk_return_part, "return_part_name", "RETURN_PART"},
                     {chk_assistance_supply_0, "beszallitas_name", "BESZALLITAS"},
                     {chk_hire_car, "rent_car_name", "RENT_CAR"},
                     {chk_supplyTo_home, "supply_to_home_name", "SUPPLY_TO_HOME"},
                     {chk_elozetes_vizsgalat, "elozetes_vizsgalat_name", "PREWIEW"},
                     {chk_extra_guar, "extra_guar_name", "EXTRA_GUAR"},
                     {chk_ism_javitas, nullptr, "RE_REPAIR"},
                     {chk_note_telno, nullptr, "ADVICE_TELEPHONE"},
                     {chk_waiter_indicator, nullptr, "waiter_indicator"}};
    for (const auto &r : reception) {
        // The server may supply its own caption for a reception box. A blank one keeps the caption
        // the box already has, and the rows with nullptr have no caption column. The state is
        // shown with three values, so an unanswered question remains visible.
        if (r.caption && WfSet(WfField(h, r.caption)))
            r.box->setText(wrdText(h, r.caption));
        wrdYN(r.box, WfField(h, r.state));
    }
    chk_order_discount->setChecked(WfSet(WfField(h, "order_discount")));
    chk_ageing_discount->setChecked(WfSet(WfField(h, "AGEING_DISCONT")));
    chk_marketing_discount->setChecked(WfSet(WfField(h, "marketing_discount")));
    chk_rust_fee->setChecked(WfSet(WfField(h, "rust_fee")));
    ReadInsurance(h);
    m_state.invoiceFooter = WfField(h, "SERVICE_INVOICE_MEMO").toString();
    ShowFooterButtons();
    // An order without an export type leaves the selection as it stands, and so does a null
    // responsible worker just below.
    if (WfField(h, "export_type").toInt() > 0)
        dbc_export_type->SetKeyValue(WfField(h, "export_type"));
    if (!WfField(h, "responsible_worker").isNull())
        dbc_responsible_worker->SetKeyValue(WfField(h, "responsible_worker"));
    m_state.nextRevisionName = wrdText(h, "NEXT_REVISION_NAME");
    m_state.nextRevisionMemo = wrdText(h, "NEXT_REVISION_MEMO");
    m_state.nextRevisionGiven = false;
    m_state.radioNumber = wrdText(h, "RADIO_NUMBER");
    m_state.keyNumber = wrdText(h, "KEY_NUMBER");
    m_state.autoRepairTime = WfField(h, "auto_repair_time").toDouble();
    // Cleared after the date fields have been filled, so that reading the order doesn't leave it
    // marked as having unsaved dates.
    m_state.unsavedDateChange = false;
    m_state.prefixBrandId = WfField(h, "prefix_brand_id").toInt();
    ReadEsbolState(h);
    ShowWarrantyCustomer(WfField(h, "guar_customer").toInt(), WfSet(WfField(h, "guar_inv_number_cus")));
    ReadHeadExtras(h);
    ReadOtherData(h);
    ReadReferenceLinks(h);
    // The customers' consent to non-marketing messages and their addresses.
    m_state.payerMarketing.noMarketingEmail = WfSet(WfField(h, "pdp_non_marketing_email"));
    m_state.payerMarketing.noMarketingZiz = WfSet(WfField(h, "pdp_non_marketing_ziz"));
    m_state.payerMarketing.mobile = wrdText(h, "payer_mobil");
    m_state.payerMarketing.email = wrdText(h, "payer_email");
    m_state.orderMarketing.noMarketingEmail = WfSet(WfField(h, "cr_pdp_non_marketing_email"));
    m_state.orderMarketing.noMarketingZiz = WfSet(WfField(h, "cr_pdp_non_marketing_ziz"));
    m_state.orderMarketing.mobile = wrdText(h, "order_mobil");
    m_state.orderMarketing.email = wrdText(h, "order_email");
    // Orders at status 12 or above skip the message options altogether.
    if (m_state.status < 12) {
        // Links the head does not count are looked up.
        const auto links = [h](const char *name) {
            // Null has to stay distinct from 0: -1 means the head gave no count, while 0 means
            // that it counted and found no link.
            return WfField(h, name).isNull() ? -1 : WfField(h, name).toInt();
        };
        show_ziz_options(m_state.payerMarketing.mobile, m_state.payerMarketing.email,
                         links("ziz_type_lnk_email_order"), links("ziz_type_lnk_ziz_order"),
                         links("ziz_type_lnk_email_payer"), links("ziz_type_lnk_ziz_payer"),
                         m_state.orderMarketing.email, m_state.orderMarketing.mobile);
        show_ziz_sending();
    }
    // These steps come last because they work from the finished state: the Ford page is copied,
    // and the required fields are set for the status just read.
    CopyToFordPage();
    set_required_fields(m_state.status);
    // Taken from the edit field rather than the row, so a later comparison with the field isn't
    // upset by any change the control makes to the text.
    m_state.vinAsRead = eb_vin->text();
    return true;
}

// Switches the window to another repair order. Returns false when the order's parts issue is open
// or somebody else holds the lock. In both cases the previous order has already been unlocked and
// closed, so the window is left without an order and workOrderId is 0.
bool Tworkform_frm::read_new_workform(int workOrderId, const QString &number)
{
    Tdata_mod *dm = WfDm();
    // The old lock is released first, and the id is zeroed so that the same record isn't unlocked
    // a second time later.
    if (m_lockedWorkOrder > 0) {
        dm->UnlockRecord(QStringLiteral("WORKFORM"), m_lockedWorkOrder);
        m_lockedWorkOrder = 0;
    }
    // The id is 0 while the form closes, so nothing run by Form_Close finds either the old or the
    // new order's id in m_state.
    m_state.workOrderId = 0;
    Form_Close();
    // Set before the checks because open_workmove takes the order from m_state and has no
    // parameter for it.
    m_state.workOrderId = workOrderId;
    if (open_workmove()) {
        m_state.workOrderId = 0;
        return false;
    }
    if (!dm->LockRecord(QStringLiteral("WORKFORM"), workOrderId, number,
                        WfText(1004840, "A munkalapot más használja."))) {
        m_state.workOrderId = 0;
        return false;
    }
    // Recorded only after the lock has been obtained; a positive value is what makes the next call
    // release it.
    m_lockedWorkOrder = workOrderId;
    read_head(QVariant(), true);
    QString message;
    // Runs after read_head because carId comes from the head. With warnings skipped, no validity
    // notice appears and only the question about a task linked to the last service can come up.
    last_revision(message, m_state.carId, true);
    return true;
}

// True means that the order can't be opened: its parts issue is still open, and the user has
// already been told.
bool Tworkform_frm::open_workmove()
{
    const bool open = WfCall(QStringLiteral("service.open_workmove"), {m_state.workOrderId}).toBool();
    if (open)
        WfInform(WfText(1004841, "A munkalap alkatrész kiadása nyitott, a munkalap most nem nyitható meg."));
    return open;
}

// Asks the server for the vehicle's last service and its task, then compares the window's date
// fields with the server's time. New notices are appended to message, so text the caller put there
// is shown in the same box. skipWarnings suppresses that box but not the question about the task.
void Tworkform_frm::last_revision(QString &message, int carId, bool skipWarnings)
{
    Tdata_mod *dm = WfDm();
    TZRpcClientDBStoredProc sp;
    WfPrepareProc(sp, QStringLiteral("LAST_REVISION"));
    sp.ParamByName(QStringLiteral("pcarid")) = {QStringLiteral("pcarid"), ftInteger, qiro::ParamType::Input,
                                                carId};
    sp.ParamByName(QStringLiteral("pdate")) = {QStringLiteral("pdate"), ftDateTime, qiro::ParamType::Output,
                                               QVariant()};
    sp.ParamByName(QStringLiteral("ptask_id")) = {QStringLiteral("ptask_id"), ftInteger,
                                                  qiro::ParamType::Output, QVariant()};
    sp.ExecProc();
    const QDateTime revision = sp.ParamByName(QStringLiteral("pdate")).value.toDateTime();
    const int task = sp.ParamByName(QStringLiteral("ptask_id")).value.toInt();
    if (!skipWarnings) {
        const QDateTime now = dm->GetServerDateTime();
        // An empty date field never triggers a notice. On 1 March with a 30 day limit, a date of
        // 20 March lies within the limit, while 5 April does not.
        const auto onOrBefore = [&now](TZDateEdit *edit, int days) {
            return WfHasDate(edit) && qiro::ToQDateTime(edit->Date()) <= now.addDays(days);
        };
        // The expired case is tested first, since an expired date also satisfies the wider limit;
        // otherwise it would be announced as merely expiring soon.
        if (onOrBefore(de_carvalid, 0))
            message += WfText(1011082, "A jármű műszaki érvényessége lejárt!") + u'\n';
        else if (onOrBefore(de_carvalid, dm->GetSysParamInt(QStringLiteral("allert_car_valid_before"))))
            message += WfText(1011083, "A jármű műszaki érvényessége hamarosan lejár!") + u'\n';
        if (de_greenvalid->isVisibleTo(this) && onOrBefore(de_greenvalid, 0))
            message += WfText(1011083, "A jármű műszaki érvényessége hamarosan lejár!") + u'\n';
        if (onOrBefore(de_next_revision, 0))
            message += WfText(1012052, "A jármű esedékes szervize lejárt!") + u'\n';
        const int years = WfField(q_workform, "service_time_year").toInt();
        // A year counts as 365 days, so an interval of 2 years is 730 days with leap days left
        // out. Without a known last service, or with an interval of 0, there is no notice.
        if (revision.isValid() && q_workform->Active() && years > 0 && revision.addDays(years * 365) <= now)
            message +=
                WfFormat(1004885, "Az utolsó szerviz óta több mint %s év telt el!", {QString::number(years)});
        if (!message.isEmpty())
            WfInform(message);
    }
    if (task != 0)
        WfAskYesNo(WfText(1011497, "Az utolsó szervizhez feladat tartozik. Megnézi?"));
}

// Looks for other open repair orders of the vehicle and then shows the validity notices. False
// means that the choice was not completed, and then the notices are skipped too. True with
// chosenId 0 means that no order was picked or that no search was made.
bool Tworkform_frm::chknyitottlap(int carId, int &chosenId, QString &chosenNumber)
{
    Tdata_mod *dm = WfDm();
    chosenId = 0;
    chosenNumber.clear();
    // The search needs the system parameter and at least a VIN or an own order number; with both
    // blank there is nothing to search by.
    if (dm->GetSysParamFlag(QStringLiteral("chkopenwkf")) &&
        (!eb_vin->text().trimmed().isEmpty() || !own_ord_n->text().trimmed().isEmpty())) {
        TOpenRepairOrderChoice choice;
        choice.owner = this;
        choice.currentWorkOrderId = m_state.workOrderId;
        choice.searchMode = m_state.carOrigin;
        choice.vin = eb_vin->text().trimmed();
        choice.onlyRepairOrders = true;
        choice.bookingText = WfText(1004084, "Előjegyzés");
        choice.ownOrderNumber = own_ord_n->text().trimmed();
        if (!TRepairOrderNeighbours::ChooseOpenRepairOrder(choice))
            return false;
        chosenId = choice.workOrderId;
        chosenNumber = choice.voucherNumber;
    }
    // A carId of 0 stands for a vehicle not yet known, which has no service history to ask about.
    if (carId != 0) {
        QString message;
        last_revision(message, carId, false);
    }
    return true;
}

// Lets the user pick deferred jobs found by plate and VIN and copies them to this order. Returns
// false when nothing was picked. With refresh false the jobs are copied on the server, but the
// list on screen isn't reloaded here.
bool Tworkform_frm::get_deferred_jobs(bool refresh)
{
    TWorkshopJobChoice choice;
    choice.owner = this;
    choice.plate = eb_lic_plate_num->text();
    choice.vin = eb_vin->text();
    choice.onlyDeferred = true;
    choice.searchAtOnce = true;
    choice.noticeText = WfText(1012732, "A járműhöz halasztott munkák tartoznak.");
    TPartsServices::ChooseWorkshopJob(choice);
    if (choice.chosen.isEmpty())
        return false;
    QStringList ids;
    for (int id : choice.chosen)
        ids << QString::number(id);
    // The ids travel as one comma separated text, so jobs 4 and 9 are sent as "4,9".
    const QVariant reply = WfCall(QStringLiteral("service.copy_jobs"),
                                  {ids.join(u','), m_state.workOrderId, m_state.orderHeadId});
    // The reply's order head replaces the stored one, so the next copy is sent with the id the
    // server returned.
    m_state.orderHeadId = JsonReadInt(reply, QStringLiteral("order_head"));
    if (refresh)
        RefreshWorkformJobs(QVariant(), false, false, true);
    return true;
}

// Shows the order's lend days on the rental car button. With 0 days the button is left exactly as
// it was.
void Tworkform_frm::get_lend_days(int workOrderId)
{
    TZRpcClientDBDataset row;
    row.LoadJsonResult(WfCall(QStringLiteral("service.get_wkf_lend_days"), {workOrderId}));
    const int days = WfField(&row, "days").toInt();
    if (days <= 0)
        return;
    SetAlertFont(btn_rentcar, true);
    const TCurrencyData &currency = WfDm()->DefaultCurrencyData();
    // The currency's name is preferred and its ISO code stands in when the name is blank. With the
    // built-in texts, a net of 120, no name, code EUR and 3 days this reads "Összesen 120 EUR, 3
    // Nap".
    btn_rentcar->setToolTip(WfText(1004103, "Összesen") + u' ' + WfField(&row, "netto").toString() + u' ' +
                            (currency.currency_name.trimmed().isEmpty() ? currency.currency_iso_code
                                                                        : currency.currency_name.trimmed()) +
                            QStringLiteral(", ") + QString::number(days) + u' ' + WfText(2001044, "Nap"));
}

// Takes over a partner as the warranty customer, in m_state and on payer sheet 10. If the server
// returns no row, the lookups give empty texts and zeros, so the previous customer's data is
// overwritten rather than kept.
void Tworkform_frm::get_guarcus_datas(int partnerId)
{
    const QVariantMap row = PartyBaseData(partnerId);
    TWorkformCustomerState &c = m_state.guarCustomer;
    c.title = row.value(QStringLiteral("cus_title")).toString();
    c.name = row.value(QStringLiteral("cus_name")).toString();
    c.postcode = row.value(QStringLiteral("cus_postcode")).toString();
    c.city = row.value(QStringLiteral("cus_city")).toString();
    c.county = row.value(QStringLiteral("county")).toString();
    c.address = row.value(QStringLiteral("cus_address")).toString();
    c.phone = row.value(QStringLiteral("cus_tel")).toString();
    c.fax = row.value(QStringLiteral("cus_fax")).toString();
    c.mobile = row.value(QStringLiteral("cus_mobil")).toString();
    c.email = row.value(QStringLiteral("main_email")).toString();
    c.taxNumber = row.value(QStringLiteral("cus_cessnum")).toString();
    c.bankAccount = row.value(QStringLiteral("bank_accountno")).toString();
    // The prefix's defaults for the warranty customer's sheet come before the partner's own.
    const bool prefixDefaults = m_state.guarCustomerPrefixPayType > 0;
    c.payType = prefixDefaults ? m_state.guarCustomerPrefixPayType : row.value(QStringLiteral("def_paytype_id")).toInt();
    c.deadline = prefixDefaults ? m_state.guarCustomerPrefixDeadline : row.value(QStringLiteral("cus_deadline")).toInt();
    TPayerSheetView &sheet = m_payerSheets[10];
    // A payment type of 0 leaves the sheet's selection alone, whereas the deadline below is
    // overwritten in any case.
    if (sheet.payType && c.payType > 0)
        sheet.payType->SetKeyValue(c.payType);
    sheet.deadlineDays = c.deadline;
    // Keeps the loading flag raised while the name and id are written, and puts back its earlier
    // value when the method ends.
    const QScopedValueRollback<bool> loading(m_state.loading, true);
    e_guar_customer->setText(c.name.trimmed());
    e_guar_customer->SetCustomValue(partnerId);
}

// Returns the partner's data as a map from column name to value, or an empty map when there is no
// row. The values are copied out because the dataset is local and gone after the return.
QVariantMap Tworkform_frm::PartyBaseData(int partnerId)
{
    TZRpcClientDBDataset row;
    row.LoadJsonResult(WfCall(QStringLiteral("PartyInterface.get_party_base_datas"), {partnerId}));
    QVariantMap out;
    if (!WfHasRows(&row))
        return out;
    for (int i = 0; i < row.FieldCount(); ++i)
        out.insert(row.Fields(i)->FieldName().toLower(), row.Fields(i)->Value());
    return out;
}

// The fuel of the engine type takes precedence over the vehicle's own. With fuel_id 1 and
// mt_fuel_id 2 the user is told, and the field ends up showing 2. With no fuel on the engine type,
// the vehicle's fuel stays and the field isn't locked.
void Tworkform_frm::ShowVehicleFuel(const TDataSet *row)
{
    aFuel->setText(wrdText(row, "fuel_desc"));
    // The fuel's id travels as a property beside the displayed text, so the two have to be changed
    // together, as the correction below does.
    aFuel->setProperty("KeyValue", WfField(row, "fuel_id"));
    const int motorFuel = WfField(row, "mt_fuel_id").toInt();
    m_state.engineTypeFuel = motorFuel != 0;
    aFuel->SetSoftDisabled(motorFuel != 0);
    if (motorFuel != 0 && WfField(row, "fuel_id").toInt() != motorFuel) {
        WfInform(WfText(1012299, "A motortípusban megadott üzemanyag típus nem volt azonos a jármű adatoknál "
                                 "megadottal!. Ez módosítva lett."));
        aFuel->setText(wrdText(row, "mt_fuel_desc"));
        aFuel->setProperty("KeyValue", motorFuel);
    }
}

// last_revision reads the validity and next service dates from these fields, so they must be
// filled before it is called with warnings. The row has to use the column names below, whichever
// query it comes from.
void Tworkform_frm::ShowVehicleDates(const TDataSet *row)
{
    // The vehicle's validity dates as the repair order or the vehicle row gives them.
    WfSetDate(de_saledate, WfField(row, "SALE_DATE"));
    WfSetDate(de_carvalid, WfField(row, "CAR_VALID"));
    WfSetDate(de_greenvalid, WfField(row, "GREEN_VALID"));
    WfSetDate(de_tollsvalid, WfField(row, "TOLLS_DATE"));
    WfSetDate(de_next_revision, WfField(row, "next_revision_date"));
    WfSetDate(aGuaranteeValidityDate, WfField(row, "GUARANTEE_VALIDITY_DATE"));
    WfSetDate(d_extra_guar, WfField(row, "extra_gar_date"));
    WfSetDate(d_assistance, WfField(row, "assistance_date"));
}
