// The partner register's saved criteria sets: which control is stored under which
// field id, saving, applying a set (or the user's default) and clearing the criteria.

#include "partners/customerform.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/znumedit.h"
#include "controls/zpivotgrid.h"
#include "controls/zstdctrls.h"
#include "framework/columndefs.h"
#include "partners/customersearchcolumns.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/dmcustomer.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

using namespace qiro::partners;

namespace {

// A date interval is stored as the preset of its period dialog (the row names its
// from-editor); a number as the amount edit's value; a list as the keys of its checked
// rows; a chooser's id (ChosenId) under its own field id beside the chooser's text.
enum class TCriterionKind { Text, Check, ThreeState, ItemIndex, Number, DateInterval, Keys, TextKeys, ChosenId };

// One row of the table below: a field id, the object name of a control and how its value is
// stored. Saving and applying walk the same rows, so both sides stay in step as long as their
// switches treat a kind alike.
struct TSavedCriterion
{
    // Belongs to the stored value, not to the control: sme_search_country appears twice, as text
    // under 390 and as the chosen id under 410. Reusing or renumbering an id would make existing
    // sets load into the wrong control.
    int fieldId;
    const char *control;
    // Has to fit the widget class of the control. Each kind casts to one class, and a failed cast
    // skips the row silently on both saving and applying.
    TCriterionKind kind;
    // Used only for Check rows and only when a set is applied; it is handed to load_checkbox as
    // the default. The rows 121 to 126 and 130 set it to true.
    bool checkedWhenMissing = false;
};

// The stored field ids of the window's criteria; the ids are part of the stored
// format. A control the window does not have is skipped.
const TSavedCriterion ccSavedCriteria[] = {
    {10, "e_search_identifier", TCriterionKind::Text},
    {20, "e_search_full_name", TCriterionKind::Text},
    {30, "e_search_vin_number", TCriterionKind::Text},
    {35, "sme_search_postcode", TCriterionKind::Text},
    {40, "sme_search_domiciliation", TCriterionKind::Text},
    {50, "e_search_address", TCriterionKind::Text},
    {60, "e_search_tax_number", TCriterionKind::Text},
    {70, "e_search_bank_accounts", TCriterionKind::Text},
    {90, "e_search_registration_number", TCriterionKind::Text},
    {100, "e_search_invoice_number_from", TCriterionKind::Text},
    {101, "e_search_invoice_number_to", TCriterionKind::Text},
    {102, "cue_search_invoice_amount_from", TCriterionKind::Number},
    {103, "cue_search_invoice_amount_to", TCriterionKind::Number},
    {104, "de_search_invoice_perform_date_from", TCriterionKind::DateInterval},
    {121, "cb_search_invoice_sale_new_vehicle", TCriterionKind::Check, true},
    {122, "cb_search_invoice_sale_used_vehicle", TCriterionKind::Check, true},
    {123, "cb_search_invoice_sale_rent_vehicle", TCriterionKind::Check, true},
    {124, "cb_search_invoice_sale_parts", TCriterionKind::Check, true},
    {125, "cb_search_invoice_sale_service", TCriterionKind::Check, true},
    {126, "cb_search_invoice_sale_others", TCriterionKind::Check, true},
    {130, "cb_search_invoice_sum_other_site_items", TCriterionKind::Check, true},
    {171, "deExportFileDir", TCriterionKind::Text},
    {172, "e_export_filename", TCriterionKind::Text},
    {191, "de_search_modify_date_from", TCriterionKind::DateInterval},
    {192, "de_search_create_date_from", TCriterionKind::DateInterval},
    {201, "deProductionDateFrom", TCriterionKind::DateInterval},
    {202, "deLastSaleDateFrom", TCriterionKind::DateInterval},
    {203, "deFirstRegistrationDateFrom", TCriterionKind::DateInterval},
    {204, "deMOTValidityDateFrom", TCriterionKind::DateInterval},
    {205, "deNextRevisionDateFrom", TCriterionKind::DateInterval},
    {206, "deGuaranteeValidityDateFrom", TCriterionKind::DateInterval},
    {207, "deExtraGuaranteeValidityDateFrom", TCriterionKind::DateInterval},
    {208, "deAssistanceValidityDateFrom", TCriterionKind::DateInterval},
    {209, "deGreenCardValidityDateFrom", TCriterionKind::DateInterval},
    {210, "deLastServiceVisitDateFrom", TCriterionKind::DateInterval},
    {221, "de_ncar_contract_date_from", TCriterionKind::DateInterval},
    {222, "de_ncar_release_date_from", TCriterionKind::DateInterval},
    {260, "cb_include_deleted", TCriterionKind::Check},
    {261, "cb_include_inactive", TCriterionKind::Check},
    {270, "cb_search_in_archive", TCriterionKind::Check},
    {280, "cb_substring_search", TCriterionKind::Check},
    {300, "rgb_search_cus_type_by_car", TCriterionKind::ItemIndex},
    {310, "ce_search_car_model", TCriterionKind::Text},
    {330, "dbcmb_search_custype", TCriterionKind::Keys},
    {331, "dbcmb_search_cus_contact_type", TCriterionKind::Keys},
    {340, "dbcmb_search_activity", TCriterionKind::Keys},
    {350, "cb_search_private_person", TCriterionKind::Check},
    {351, "cb_search_personal_contractor", TCriterionKind::Check},
    {360, "cb_search_joint_contractor", TCriterionKind::Check},
    {361, "cb_search_joint_contact", TCriterionKind::Check},
    {370, "cb_search_male", TCriterionKind::Check},
    {380, "cb_search_female", TCriterionKind::Check},
    {390, "sme_search_country", TCriterionKind::Text},
    {400, "sme_search_county", TCriterionKind::Text},
    {410, "sme_search_country", TCriterionKind::ChosenId},
    {420, "sme_search_county", TCriterionKind::ChosenId},
    {430, "e_search_ksh_ico", TCriterionKind::Text},
    {440, "e_search_person_number", TCriterionKind::Text},
    {450, "ce_search_car_motor_type", TCriterionKind::Text},
    {460, "ce_search_car_design", TCriterionKind::Text},
    {470, "ce_search_car_complement", TCriterionKind::Text},
    {471, "ce_search_car_brand", TCriterionKind::Text},
    {480, "ce_search_car_colour", TCriterionKind::Text},
    {490, "e_search_fleet_code", TCriterionKind::Text},
    {510, "cb_search_fleet_customer", TCriterionKind::Check},
    {520, "cb_search_alert", TCriterionKind::Check},
    {530, "e_gknum_from", TCriterionKind::Text},
    {540, "e_gknum_to", TCriterionKind::Text},
    {541, "cmbe_search_create_user", TCriterionKind::Text},
    {542, "dbc_search_create_site", TCriterionKind::TextKeys},
    {543, "dbc_search_cus_site", TCriterionKind::TextKeys},
    {613, "cb_PROBLEMATIC_FLAG_Search", TCriterionKind::Check},
    {614, "cb_MOVED_FLAG_Search", TCriterionKind::Check},
    {615, "cb_DEAD_FLAG_Search", TCriterionKind::Check},
    {621, "cb_STOCK_ADV_PAYMENT_NOT_REQ_search", TCriterionKind::Check},
    {622, "cb_SERVICE_ADV_PAYMENT_NOT_REQ_search", TCriterionKind::Check},
    {623, "cb_GATHERER_INVOICE_AVAILABLE_search", TCriterionKind::Check},
    {624, "cb_SHIPMENT_NOTE_WITHOUT_PRICE_search", TCriterionKind::Check},
    {631, "cb_cus_have_more_discount_custype", TCriterionKind::Check},
    {632, "cb_cus_have_action_discount", TCriterionKind::Check},
    {633, "cb_cus_have_contract_discount", TCriterionKind::Check},
    {641, "cb_STOCK_SERVICE_CREDIT_AMOUNT_search", TCriterionKind::Check},
    {642, "cb_STOCK_CREDIT_AMOUNT_search", TCriterionKind::Check},
    {643, "cb_SERVICE_CREDIT_AMOUNT_search", TCriterionKind::Check},
    {644, "cb_VEHICLE_CREDIT_AMOUNT_search", TCriterionKind::Check},
    {651, "cb_cus_have_mobile", TCriterionKind::Check},
    {652, "cb_cus_have_email", TCriterionKind::Check},
    {653, "cb_search_memo_is_not_empty", TCriterionKind::Check},
    {701, "e_search_memo", TCriterionKind::Text},
    {702, "e_search_phone", TCriterionKind::Text},
    {703, "cb_search_phone_no_normalize", TCriterionKind::Check},
    {801, "cb_PDP_STATEMENT_EXISTS_search", TCriterionKind::ThreeState},
    {802, "cb_PDP_ENABLE_DATA_TRANSMISSION_search", TCriterionKind::ThreeState},
    {803, "cb_PDP_NON_MARKETING_POSTAL_search", TCriterionKind::ThreeState},
    {804, "cb_PDP_NON_MARKETING_EMAIL_search", TCriterionKind::ThreeState},
    {805, "cb_PDP_NON_MARKETING_PHONE_search", TCriterionKind::ThreeState},
    {806, "cb_PDP_NON_MARKETING_FAX_search", TCriterionKind::ThreeState},
    {807, "cb_PDP_NON_MARKETING_ZIZ_search", TCriterionKind::ThreeState},
    {808, "cb_PDP_MARKETING_POSTAL_search", TCriterionKind::ThreeState},
    {809, "cb_PDP_MARKETING_EMAIL_search", TCriterionKind::ThreeState},
    {810, "cb_PDP_MARKETING_PHONE_search", TCriterionKind::ThreeState},
    {811, "cb_PDP_MARKETING_FAX_search", TCriterionKind::ThreeState},
    {812, "cb_PDP_MARKETING_ZIZ_search", TCriterionKind::ThreeState},
    {813, "cb_PDP_NON_MARKETING_SOCIAL_search", TCriterionKind::ThreeState},
    {814, "cb_PDP_MARKETING_SOCIAL_search", TCriterionKind::ThreeState},
    {815, "de_PDP_LICENCE_BEGIN_DATE_from", TCriterionKind::DateInterval},
    {816, "de_PDP_LICENCE_END_DATE_from", TCriterionKind::DateInterval},
    {817, "de_PDP_LICENCE_REVOCATION_DATE_from", TCriterionKind::DateInterval},
    {818, "cb_INVOICE_MAIL_FORMAT_search", TCriterionKind::ThreeState},
};

// Field ids of the settings that belong to the result view rather than to a criteria control. They
// share one number space with the table above, whose highest id is 818, so a new criterion must
// stay clear of these values.
constexpr int ccFooterShown = 9995, ccGroupByBoxShown = 9996, ccGroupFooters = 9997, ccColumnFiltering = 9998,
              ccCellAutoHeight = 9999, ccTableLayout = 1000, ccFieldChoice = 1100, ccPivotLayout = 1200,
              ccActivePage = 1300;

// Runs action on each stored criterion whose control the page has.
template <class Action> void ccForEachCriterion(QWidget *page, Action action)
{
    // Rows run in table order, and applying relies on that: a chooser's text row (390, 400) must
    // come before its id row (410, 420). The control is looked up by object name at any depth
    // below the page, so renaming a widget drops its criterion without an error.
    for (const TSavedCriterion &c : ccSavedCriteria)
        if (QWidget *w = page->findChild<QWidget *>(QString::fromLatin1(c.control)))
            action(c, w);
}

} // namespace

// Copies the current state of the window into the form: first the criteria, then the view options,
// layouts, field choice and active page. It changes no control and shows no dialog; the caller
// runs the form afterwards. What is written here is read back under the same ids by
// ApplySavedSearchCriteria.
void TfrmCustomer::SaveSearchCriteria(Tssc_saveform *form)
{
    ccForEachCriterion(ts_customer_search, [this, form](const TSavedCriterion &c, QWidget *w) {
        switch (c.kind) {
        case TCriterionKind::Text:
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                form->add_str(c.fieldId, edit->text());
            break;
        case TCriterionKind::ChosenId:
            // With nothing chosen -1 is written, which applying turns back into an empty choice,
            // as it does with every value below 1.
            if (auto *edit = qobject_cast<TZCustomComboEdit *>(w))
                form->add_int(c.fieldId, edit->CustomValue().isValid() ? edit->CustomValue().toInt() : -1);
            break;
        case TCriterionKind::Keys:
        case TCriterionKind::TextKeys:
            // The two kinds differ in how the keys are written, as lookup keys or as key strings.
            // Loading passes the same distinction on as a flag, so a row's kind cannot be switched
            // without affecting sets already stored.
            if (auto *list = qobject_cast<TZDBCheckComboBox *>(w)) {
                if (c.kind == TCriterionKind::Keys)
                    form->add_lookup_keys(c.fieldId, list);
                else
                    form->add_lookup_key_strs(c.fieldId, list);
            }
            break;
        case TCriterionKind::Check:
            if (auto *box = qobject_cast<QCheckBox *>(w))
                form->add_checkbox(c.fieldId, box->isChecked(), false);
            break;
        case TCriterionKind::ThreeState:
            // Checked is 1, unchecked is 0 and the middle state is -1. A plain check box value
            // could not tell "must be no" from "do not filter".
            if (auto *box = qobject_cast<QCheckBox *>(w))
                form->add_int(c.fieldId, box->checkState() == Qt::Checked     ? 1
                                         : box->checkState() == Qt::Unchecked ? 0
                                                                              : -1);
            break;
        case TCriterionKind::ItemIndex:
            if (auto *group = qobject_cast<TZRadioGroup *>(w))
                form->add_int(c.fieldId, group->ItemIndex());
            break;
        case TCriterionKind::Number:
            if (auto *edit = qobject_cast<TZCustomNumEdit *>(w))
                form->add_float(c.fieldId, -1, QString(), edit->Value());
            break;
        case TCriterionKind::DateInterval:
            // The row is found by its from-editor, and only its preset number is written, not the
            // dates in the two editors. An editor that starts no row of SearchDates writes
            // nothing.
            for (const TSearchDateRow &d : SearchDates)
                if (d.from == w)
                    form->add_int(c.fieldId, d.preset);
            break;
        }
    });
    // From here on the view is stored, independent of which criteria controls exist. These entries
    // are also the ones that applying restores when it is told to skip the criteria.
    form->add_checkbox(ccFooterShown, tvSearch->OptionsView.Footer, false);
    form->add_checkbox(ccGroupByBoxShown, tvSearch->OptionsView.GroupByBox(), false);
    form->add_int(ccGroupFooters, tvSearch->GroupFootersMode());
    form->add_checkbox(ccColumnFiltering, tvSearch->OptionsCustomize.ColumnFiltering, false);
    form->add_checkbox(ccCellAutoHeight, tvSearch->OptionsView.CellAutoHeight, false);
    form->add_grid_layout(ccTableLayout, tvSearch);
    form->add_pivot_layout(ccPivotLayout, PivotGrid);
    // The field choice as places in the offered list, in display order.
    const QStringList offered = OfferedSearchFieldCaptions();
    // Several entries go under the one id 1100, one for each chosen field. With A, B, C offered
    // and C, A chosen, the places 2 and 0 are written in that order. The numbers mean something
    // only against the offered list, so reordering that list changes what stored sets select.
    for (const QString &caption : std::as_const(m_chosenFields)) {
        const int place = int(offered.indexOf(caption));
        // A chosen caption that is no longer offered gives -1 from indexOf and is left out.
        if (place >= 0)
            form->add_int(ccFieldChoice, place);
    }
    form->add_int(ccActivePage, ActiveView());
}

// Puts an already opened set into the window. With skipCriteria the criteria controls keep their
// values, while view options, field choice, layouts and active page are still taken from the set.
// The order matters: controls first, then the field choice, then the layouts, and the site's
// partner group last, so that it outranks the set.
void TfrmCustomer::ApplySavedSearchCriteria(Tsscload_frm *form, bool skipCriteria)
{
    // Busy is raised while the controls are filled one after another. The former value is kept, so
    // a caller that was already busy stays busy afterwards.
    const bool busy = std::exchange(Busy, true);
    if (!skipCriteria) {
        ccForEachCriterion(ts_customer_search, [this, form](const TSavedCriterion &c, QWidget *w) {
            switch (c.kind) {
            case TCriterionKind::Text:
                if (auto *edit = qobject_cast<QLineEdit *>(w))
                    form->load_edit(c.fieldId, edit);
                break;
            case TCriterionKind::ChosenId:
                // After the chooser's text (a lower field id), so that the text keeps its id.
                if (auto *edit = qobject_cast<TZCustomComboEdit *>(w)) {
                    const int id = form->get_int(c.fieldId, -1);
                    // A missing entry, -1 and 0 all clear the chosen id; a stored 57 becomes the
                    // chosen value 57.
                    edit->SetCustomValue(id > 0 ? QVariant(id) : QVariant());
                }
                break;
            case TCriterionKind::Keys:
            case TCriterionKind::TextKeys:
                if (auto *list = qobject_cast<TZDBCheckComboBox *>(w))
                    form->load_lookup_selection(c.fieldId, list, c.kind == TCriterionKind::TextKeys);
                break;
            case TCriterionKind::Number:
                if (auto *edit = qobject_cast<TZCustomNumEdit *>(w))
                    form->load_numedit(c.fieldId, edit);
                break;
            case TCriterionKind::DateInterval:
                // The preset is applied again, so a saved "last month" moves with the calendar.
                for (TSearchDateRow &d : SearchDates)
                    if (d.from == w) {
                        // The preset is also kept in the row, because saving reads it from there
                        // and not from the editors. A set without this entry gives -1, which is
                        // passed on like any other preset.
                        d.preset = form->get_int(c.fieldId, -1);
                        ApplyDateIntervalPreset(d.from, d.to, d.preset);
                    }
                break;
            case TCriterionKind::Check:
                if (auto *box = qobject_cast<QCheckBox *>(w))
                    form->load_checkbox(c.fieldId, box, c.checkedWhenMissing);
                break;
            case TCriterionKind::ThreeState:
                if (auto *box = qobject_cast<QCheckBox *>(w)) {
                    // Signals of the box stay off until the end of this block, so handlers
                    // connected to it do not run for the restored state.
                    const QSignalBlocker block(box);
                    // A stored 1 checks the box and 0 unchecks it; -1, a missing entry or any
                    // other number means no filter. The isTristate test is needed because setting
                    // the partial state on a two-state box would make Qt turn it into a
                    // three-state one.
                    const int state = form->get_int(c.fieldId, -1);
                    // A two-state box takes "no filter" as unchecked.
                    box->setCheckState(state == 1   ? Qt::Checked
                                       : state == 0 ? Qt::Unchecked
                                       : box->isTristate() ? Qt::PartiallyChecked
                                                           : Qt::Unchecked);
                }
                break;
            case TCriterionKind::ItemIndex:
                // A set without this entry passes -1, the index for no selected item.
                if (auto *group = qobject_cast<TZRadioGroup *>(w))
                    group->SetItemIndex(form->get_int(c.fieldId, -1));
                break;
            }
        });
    }
    // Outside the skipCriteria test, so the view follows the set in either case. The second
    // argument is the value for a set that lacks the entry.
    tvSearch->SetFooterVisible(form->get_bool(ccFooterShown, false));
    tvSearch->OptionsView.SetGroupByBox(form->get_bool(ccGroupByBoxShown, false));
    tvSearch->SetGroupFootersMode(form->get_int(ccGroupFooters, 0));
    tvSearch->SetColumnFiltering(form->get_bool(ccColumnFiltering, false));
    // Unlike the other switches here, automatic cell height is on when the set does not mention
    // it.
    tvSearch->OptionsView.CellAutoHeight = form->get_bool(ccCellAutoHeight, true);
    // The layouts are only read at this point. They are applied further down, after
    // SetChosenFields, so that the stored layout has the last word on the grid.
    TZMemTable tableLayout, pivotLayout;
    form->load_layout_table(ccTableLayout, &tableLayout);
    form->load_layout_table(ccPivotLayout, &pivotLayout);
    const QStringList offered = OfferedSearchFieldCaptions();
    QStringList chosen;
    // The stored places are resolved against the offered captions, the counterpart of the indexOf
    // call in SaveSearchCriteria.
    form->load_strings(ccFieldChoice, QChar(), &offered, nullptr, chosen);
    // Blank captions are dropped before the emptiness test below, so a choice made up only of
    // blanks also falls back to the default fields.
    chosen.removeAll(QString());
    // Busy goes back to the caller's value before search_Change, so that call sees the finished
    // criteria and no longer the flag raised here.
    Busy = busy;
    search_Change();
    // A set without a field choice takes the default one.
    m_qrySearch->Close();
    // The query has been closed just before, so the fields are exchanged while it holds no open
    // result.
    SetChosenFields(chosen.isEmpty() ? DefaultSearchFieldChoice() : chosen);
    // A set without a stored layout leaves the grid as the field choice has set it up; the pivot
    // grid below is treated the same way.
    if (!tableLayout.IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(tvSearch, &tableLayout);
    if (!pivotLayout.IsEmpty())
        Tsscload_frm::ssc_apply_pivot_layout(PivotGrid, &pivotLayout);
    // Comes after the layouts; a set without an entry opens view 0.
    SetActiveView(form->get_int(ccActivePage, 0));
    // Whatever the set chose, a site of one partner group searches that group only.
    PresetSiteCustomerGroup();
}

// Finds the id of the criteria set to use by default for a form and the logged-in user. An empty
// string covers every other outcome: no data module or session, no default, more than one
// candidate, or a failed query. Callers therefore need to test only for empty.
QString DefaultSavedCriteriaSetId(int formId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString setId;
    if (dm && dm->GetAppSession()) {
        TZRpcClientDBQuery query;
        query.SetSession(dm->GetAppSession());
        TZRpcClientDBQuery *q = &query;
        // A user's own default outranks the one for everybody (-1); two defaults for the
        // same user value count as none.
        q->Close();
        // The inner select picks whose default counts by taking the larger user value. For user 42
        // that is 42 if the user has a default for this form, otherwise -1. With neither present
        // the maximum is null, which equals nothing, so no row comes back. This works because real
        // user ids are greater than -1.
        q->SetSql({QStringLiteral(
            "select distinct s.ssc_id, s.ssc_field_value from saved_search_crit s, default_ssc_user d "
            "where s.ssc_field_id is null and s.ssc_id = d.ssc_guid and d.ssc_form_id = :PFORMID "
            "and d.ssc_user = (select max(d2.ssc_user) from default_ssc_user d2 "
            "where d2.ssc_form_id = :PFORMID and d2.ssc_user in (:PUSERID, -1)) "
            "order by s.ssc_field_value")});
        // PFORMID occurs twice in the statement, in the outer and the inner condition, and is
        // given its value once by name.
        q->ParamByName(QStringLiteral("PFORMID"))->value = formId;
        q->ParamByName(QStringLiteral("PFORMID"))->dataType = ftInteger;
        q->ParamByName(QStringLiteral("PUSERID"))->value = dm->LoggedUserData().id;
        q->ParamByName(QStringLiteral("PUSERID"))->dataType = ftInteger;
        try {
            q->Open();
            // Only a single row is accepted. The statement is distinct, so repeated rows with the
            // same id and value count as one, while two different sets leave the id empty.
            if (q->RecordCount() == 1)
                setId = q->FieldByName(QStringLiteral("ssc_id"))->AsString();
        } catch (const Exception &) {
            setId.clear(); // no saved sets on this server: the default field choice serves
        }
        q->Close();
    }
    return setId;
}

// Applies the default set if there is one that can be opened. Otherwise only the field choice is
// reset and the site's partner group is set; the other criteria stay as they are, whatever
// skipCriteria says.
void TfrmCustomer::LoadDefaultSearchCriteria(bool skipCriteria)
{
    const QString setId = DefaultSavedCriteriaSetId(SavedCriteriaFormId);
    if (!setId.isEmpty()) {
        Tsscload_frm form(this);
        form.Set_formid(SavedCriteriaFormId);
        // The form serves as a loader here: the set is opened by its id without running the
        // dialog. If that fails, control drops to the fallback below.
        if (form.open_ssc(setId)) {
            ApplySavedSearchCriteria(&form, skipCriteria);
            // Leaves before the fallback, which would replace the field choice just applied. The
            // partner group needs no second call, as ApplySavedSearchCriteria ends with it.
            return;
        }
    }
    ResetSearchFieldChoice();
    // Cleared criteria keep the site's own partner group (its list cannot be changed).
    PresetSiteCustomerGroup();
}

// The window is read before the dialog runs, so the form already holds the complete state when the
// user sees it.
void TfrmCustomer::btnSaveFilterClick()
{
    Tssc_saveform form(this);
    form.Set_formid(SavedCriteriaFormId, QString());
    SaveSearchCriteria(&form);
    form.exec();
}

void TfrmCustomer::btnLoadFilterClick()
{
    Tsscload_frm form(this);
    form.Set_formid(SavedCriteriaFormId);
    // Cancelling the dialog leaves criteria, view and field choice untouched.
    if (form.exec() != QDialog::Accepted)
        return;
    ApplySavedSearchCriteria(&form, false);
}

// Clears the criteria in the window; no stored set is deleted. The default set is loaded after the
// reset, so a user who has one ends up with its criteria and not with empty ones.
void TfrmCustomer::btnDeleteFilterClick()
{
    ResetSearchCriteria();
    FocusFirstSearchCriterion();
    LoadDefaultSearchCriteria(false);
}

// Moves the focus to the main control of the search page in front. A page outside the table, or a
// control that is absent or disabled, leaves the focus where it is. That happens on
// ts_search_complex, for example, when PresetSiteCustomerGroup has disabled the partner group
// list.
void TfrmCustomer::FocusFirstSearchCriterion()
{
    // Pages are stored as pointers to members, so one static table serves every window;
    // this->*page yields the page of the current one.
    static const std::pair<QWidget *TfrmCustomer::*, const char *> firstControls[] = {
        {&TfrmCustomer::ts_search_simple, "e_search_full_name"},
        {&TfrmCustomer::ts_search_complex, "dbcmb_search_custype"},
        {&TfrmCustomer::ts_search_car_filters, "e_search_registration_number"},
        {&TfrmCustomer::ts_search_other_filters, "rgrp_vip_search"},
        {&TfrmCustomer::ts_search_pdp_filters, "cb_PDP_STATEMENT_EXISTS_search"},
        {&TfrmCustomer::ts_search_validation_filters, "chk_filled_postcode"}};
    for (const auto &[page, control] : firstControls) {
        if (pc_search->currentWidget() != this->*page)
            continue;
        if (QWidget *w = (this->*page)->findChild<QWidget *>(QString::fromLatin1(control)); w && w->isEnabled())
            w->setFocus();
    }
}

// Restricts the search to one partner group where the system parameter names a group code. It runs
// at the end of both ways of loading criteria, because a set may have checked other groups. A
// missing data module or a code of 0 or less means no restriction.
void TfrmCustomer::PresetSiteCustomerGroup()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int code = dm ? dm->GetSysParamInt(QStringLiteral("only_custype_code_for_site")) : 0;
    if (code <= 0)
        return;
    // A site that serves one partner group searches only that group: the other groups a
    // set or the user chose go; a group the list does not hold leaves the choice alone.
    const QStringList before = CheckComboSelectedKeys(dbcmb_search_custype);
    // The list has to be emptied first, so that the site's group ends up as the only checked one.
    // The previous keys were copied beforehand for the case that the group is not found.
    dbcmb_search_custype->GetCheckedList()->Clear();
    // On success the list is locked, which keeps the user from adding groups. On failure the old
    // choice is put back: keys 3 and 7 are joined to "3,7" and checked again, and the list stays
    // as usable as it was.
    if (CheckSearchCustomerGroup(code))
        dbcmb_search_custype->setEnabled(false);
    else
        CheckComboSelectKeys(dbcmb_search_custype, before.join(u','), QStringLiteral(","), true);
}

// Turns a group code into its custype_id, checks that entry in the search list and reports whether
// it is really checked. It does not clear other checked entries itself; PresetSiteCustomerGroup
// does that before the call.
bool TfrmCustomer::CheckSearchCustomerGroup(int code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (code <= 0 || !dm || !dm->GetAppSession())
        return false;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    q.SetSql({QStringLiteral("SELECT custype_id FROM custype custp WHERE custp.code = :pCUSTYPE_CODE")});
    // The code is bound as text, so 5 is sent as "5" with the string type.
    q.ParamByName(QStringLiteral("pCUSTYPE_CODE"))->value = QString::number(code);
    q.ParamByName(QStringLiteral("pCUSTYPE_CODE"))->dataType = ftString;
    q.Open();
    if (q.RecordCount() == 0)
        return false;
    const QString id = q.FieldByName(QStringLiteral("custype_id"))->AsString();
    CheckComboSelectKeys(dbcmb_search_custype, id, QStringLiteral(","), true);
    // The selection is read back instead of assuming success, because a group can exist in the
    // custype table and still not be among the entries of this list. The caller then restores the
    // earlier choice.
    return CheckComboSelectedKeys(dbcmb_search_custype).contains(id);
}
