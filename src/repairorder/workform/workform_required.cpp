// The required fields of a repair order by status, vehicle origin and system parameters,
// and the vehicle checks at arrival and before saving.

#include "repairorder/workform/workform.h"

#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"
#include "repairorder/core/workformrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QLabel>

using namespace qiro::repairorder;

// Collects the order's state, lets RequiredSettings turn it into a level for each field and puts
// the levels on the fields' markers. The status is a parameter, so it need not be the order's
// current one. Run it again when an input changes, as de_closedateChange does.
void Tworkform_frm::set_required_fields(int status)
{
    Tdata_mod *dm = WfDm();
    TRequiredInputs in;
    in.status = status;
    in.origin = m_state.carOrigin;
    // Either sign is enough: a filled arrival date or the ticked box.
    in.carArrived = WfHasDate(de_car_arrived) || chk_car_arrived->isChecked();
    in.requiredAtOpening =
        dm && dm->GetSysParamFlag(QStringLiteral("wkf_required_fields_are_required_at_opening"));
    in.hungarianFord = m_state.hungarianFord;
    in.ownOrderNumber = !own_ord_n->text().trimmed().isEmpty();
    in.hasJobs = WfHasRows(q_job);
    // The warranty question is put only when the order has jobs.
    in.warrantyWorkform = in.hasJobs && is_guar_workform(false);
    in.payType = dbc_wptype->KeyValue().toInt();
    const auto param = [dm](const QString &code) { return dm ? dm->GetSysParamInt(code) : 0; };
    for (const TRequiredSetting &setting : RequiredSettings(in, param)) {
        QWidget *control = FieldByName(setting.field);
        // Fields left as they are, hidden ones and those kept out by their tag stay alone.
        if (!control || setting.level < 0 || control->isHidden() || ControlTag(control) == -1)
            continue;
        if (TZCustomRequiredField *marker = GetRequiredField(control)) {
            // Both marks are written each time, so a level of 0 or 1 clears what an earlier status
            // had set. The new order's three fields are marked after this loop, so that a lower
            // level cannot undo them.
            marker->SetRequired(setting.level == 3);
            marker->SetRecommended(setting.level == 2);
        }
    }
    // A new order is refused by its save without its closing voucher type, its advisor and its
    // sales direction: the advisor sees them marked before he is told one by one.
    if (m_state.workOrderId < 1)
        for (QWidget *control : std::initializer_list<QWidget *>{dbc_wptype, dbc_advice, dbc_export_type})
            if (TZCustomRequiredField *marker = GetRequiredField(control); marker && !control->isHidden())
                marker->SetRequired(true);
    est_price(false);
}

// Checks the entered vehicle data, stopping at the first fault with the focus on its field where
// one is named. write_workform runs it before verify_car_0, which may replace the vehicle.
bool Tworkform_frm::verify_car()
{
    Tdata_mod *dm = WfDm();
    if (!RequiredFieldsFilled(ts_basedata))
        return false;
    const QString plate = eb_lic_plate_num->text().trimmed();
    // Only a vehicle without an id is held to the separator: with "-" set, "ABC-123" passes and
    // "ABC123" is refused. An empty plate is not refused here.
    if (m_state.carId <= 0 && !m_state.plateSeparator.isEmpty() && !plate.isEmpty() &&
        !plate.contains(m_state.plateSeparator)) {
        WfWarn(WfFormat(1012018, "A rendszámban a(z) \"%s\" elválasztót kell használni!",
                        {m_state.plateSeparator}));
        eb_lic_plate_num->setFocus();
        return false;
    }
    if (!dm->IsVinAcceptable(eb_vin->text())) {
        WfWarn(WfText(1004562, "Hibás alvázszám!"));
        eb_vin->setFocus();
        return false;
    }
    // isVisibleTo asks whether the field would show with the window, so a hidden FIN field is not
    // checked.
    if (eb_fin->isVisibleTo(this) && !dm->IsVinAcceptable(eb_fin->text())) {
        WfWarn(WfText(1004563, "Hibás FIN szám!"));
        eb_fin->setFocus();
        return false;
    }
    return true;
}

// Settles which vehicle the order is for and may change it on the way, by taking over a found one
// or opening the search. The chassis number comes first because the later checks use the resulting
// carId.
bool Tworkform_frm::verify_car_0()
{
    Tdata_mod *dm = WfDm();
    const QString vin = eb_vin->text().trimmed();
    if (!vin.isEmpty() && !m_state.carConfirmed) {
        TZRpcClientDBDataset found;
        found.LoadJsonResult(WfCall(QStringLiteral("service.verify_car_0"), {vin}));
        const int carId = WfField(&found, "car_id").toInt();
        if (carId > 0 && carId != m_state.carId) {
            // When owner, payer and plate all agree, the found vehicle is taken over without a
            // question; one difference is enough to ask, and "No" stops the save.
            const bool same =
                WfField(&found, "owner").toInt() == m_state.ownerId &&
                WfField(&found, "payer").toInt() == m_state.payerId &&
                WfField(&found, "lic_plate_num").toString().trimmed() == eb_lic_plate_num->text().trimmed();
            if (!same &&
                !WfAskYesNo(WfText(1004742, "Ezzel az alvázszámmal már van jármű. Átveszi az adatait?")))
                return false;
            m_state.carId = carId;
            read_car(1);
        }
    }
    // The page is shown before the focus is set, since a field on a hidden page cannot take it.
    // The result is always false, so a check can return it directly.
    const auto fail = [this](QWidget *focus) {
        ShowPage(ts_basedata);
        if (focus)
            focus->setFocus();
        return false;
    };
    // The question stands last, so it appears only when every other condition holds. "No" goes on
    // without a model.
    if (PageControl1->currentWidget() == ts_basedata &&
        !dm->GetSysParamFlag(QStringLiteral("wkf_fcj_model_no_warning")) &&
        dm->CurrentBrandName().toUpper() == u"FORD" &&
        (m_state.decodedMake == u"FORD" || TBrand->text().toUpper() == u"FORD") &&
        dbc_fcj_model->KeyValue().toInt() <= 0 && m_state.status <= 4 &&
        WfAskYesNo(WfText(1005522, "Nincs FCJ modell kiválasztva. Kiválasztja most?"))) {
        fail(dbc_fcj_model);
        // The list is opened for the choice the user agreed to make.
        dbc_fcj_model->DropDown();
        return false;
    }
    if (m_state.carOrigin == 2 || m_state.carOrigin == 3) {
        if (own_ord_n->text().trimmed().isEmpty()) {
            WfWarn(WfText(1004603, "Adja meg a saját rendelésszámot!"));
            own_ord_n->setEnabled(true);
            return fail(own_ord_n);
        }
        // The search may set carId, so it is tested again before the order is refused.
        if (m_state.carId <= 0) {
            VehicleSearch(own_ord_n);
            if (m_state.carId <= 0) {
                WfWarn(WfText(1004721, "A saját rendelésszámhoz nem tartozik jármű!"));
                return fail(own_ord_n);
            }
        }
    }
    // Origin 2 alone may go without a payer.
    if (m_state.carOrigin != 2 && m_state.payerId <= 0) {
        WfWarn(WfText(1000813, "Adja meg a költségviselőt!"));
        return fail(ce_payer);
    }
    // Clearing carConfirmed makes the next attempt look the chassis number up again.
    if (!dm->CheckVehicleUnique(m_state.carId, eb_lic_plate_num, eb_vin)) {
        m_state.carConfirmed = false;
        return false;
    }
    return true;
}
