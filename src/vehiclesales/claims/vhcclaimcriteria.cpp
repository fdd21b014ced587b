// The saved search criteria of the claims register (form 118): every filter, the column
// choice (by place in the offered list, so a set serves every language) and the grid's
// layout; the user's default set is loaded when the register opens and after a reset.

#include "vehiclesales/claims/vhcclaimframe.h"

#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/savedsearch.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/columndefviews.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

#include <cmath>

using namespace qiro::vhcclaim;

namespace {

// Saving, choosing a set and loading the default set pass this same number, so a set stored by
// b_sscsaveClick is found again by the other two.
constexpr int kClaimFormId = 118;
// Item numbers inside a saved set; a base plus an index names one control. kTexts + 0..5 gives 60
// to 65, right up to kPlanFrom at 66, so a seventh text would overwrite the planned amount.
// Presets take 50 to 58, boxes 68 to 74 and tri-states 82 to 86. Changing a number cuts existing
// sets off from their values.
enum : int {
    kPresets = 50,
    kTexts = 60,
    kPlanFrom = 66,
    kPlanTo = 67,
    kBoxes = 68,
    kFactFrom = 80,
    kFactTo = 81,
    kTriStates = 82,
    kFooter = 9995,
    kGroupBox = 9996,
    kGroupFooters = 9997,
    kColumnFilter = 9998,
    kLayout = 1000,
    kFields = 1100
};

// The captions of the offered columns, in table order.
QStringList vcOfferedFields()
{
    QStringList out;
    for (const TZColumnDef &d : VhcClaimColumns())
        out << VhcClaimColumnCaption(d);
    return out;
}

int vcTriState(const QCheckBox *box)
{
    return box->checkState() == Qt::PartiallyChecked ? -1 : box->isChecked() ? 1 : 0;
}

// Any value other than 0 or 1 gives the middle state, so the -1 used for a missing item leaves the
// filter undecided.
void vcSetTriState(QCheckBox *box, int state)
{
    box->setCheckState(state == 1 ? Qt::Checked : state == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

// The flag beside each plain box is handed to load_checkbox when a set is read; saving ignores it.
struct TVhcClaimCriteriaControls
{
    QList<QPair<int, TZComboEdit *>> combos;
    QList<QLineEdit *> texts;
    QList<QPair<QCheckBox *, bool>> boxes;
    QList<QCheckBox *> triStates;
};

// Order is part of the saved format for texts, boxes and triStates, whose numbers come from their
// index: cbIncoming is third, so it is item 68 + 2 = 70. Append new controls at the end. Combos
// carry their number themselves and use two, the text at id and the key at id + 1.
TVhcClaimCriteriaControls vcControls(const TfrmVhcClaimFrame *f)
{
    return {{{10, f->cmbeCustomer},
             {14, f->cmbeClaimType},
             {16, f->cmbeBrand},
             {18, f->cmbeModel},
             {20, f->cmbeModifyUser},
             {22, f->cmbeBookingCode},
             {24, f->cmbeCurrency}},
            {f->eFactoryOrderNo, f->eVinNumber, f->eRegistrationNumber, f->eMotorSerialNumber, f->eClaimDescription,
             f->eClaimMemo},
            {{f->chkManualBonificationsOnly, false},
             {f->chkExpiredPerformance, false},
             {f->cbIncoming, true},
             {f->cbOutgoing, true},
             {f->chkDelayedPerformance, false},
             {f->cbClaim, true},
             {f->cbCost, true}},
            {f->chkVHC_DISCOUNT_BASE_MOD_ITEM, f->chkBookedClaims, f->chkBookedOpen, f->cbClosedToo,
             f->chkIMPHasDealerFile}};
}

} // namespace

void TfrmVhcClaimFrame::b_sscsaveClick()
{
    const TVhcClaimCriteriaControls c = vcControls(this);
    Tssc_saveform save(this);
    save.Set_formid(kClaimFormId, QString());
    for (const auto &[id, edit] : c.combos) {
        save.add_str(id, edit->text());
        save.add_int(id + 1, edit->CustomValue().toInt());
    }
    // Kept out of the combo list because its key is a string, while the other combos store
    // integers.
    save.add_str(12, cmbeOwnOrderNo->text());
    save.add_str(13, cmbeOwnOrderNo->CustomValue().toString());
    save.add_lookup_keys(30, dblcmbClaimKind);
    save.add_lookup_keys(31, dblcmbSite);
    // The presets are stored, not the dates. A range typed by hand has preset -1, so its dates do
    // not come back with the set.
    for (int i = 0; i < 9; ++i)
        save.add_int(kPresets + i, DatePreset[i]);
    for (int i = 0; i < c.texts.size(); ++i)
        save.add_str(kTexts + i, c.texts[i]->text());
    // Amounts are stored as whole numbers: 1250.6 is saved as 1251.
    save.add_int(kPlanFrom, int(std::lround(cuePRICE_NE_FROM->Value())));
    save.add_int(kPlanTo, int(std::lround(cuePRICE_NE_TO->Value())));
    for (int i = 0; i < c.boxes.size(); ++i)
        save.add_checkbox(kBoxes + i, c.boxes[i].first->isChecked(), false);
    save.add_int(kFactFrom, int(std::lround(cuePRICE_FACT_NE_FROM->Value())));
    save.add_int(kFactTo, int(std::lround(cuePRICE_FACT_NE_TO->Value())));
    for (int i = 0; i < c.triStates.size(); ++i)
        save.add_int(kTriStates + i, vcTriState(c.triStates[i]));
    save.add_checkbox(kFooter, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(kGroupBox, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(kGroupFooters, tvSearch->GroupFootersMode());
    save.add_checkbox(kColumnFilter, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(kLayout, tvSearch);
    const QStringList offered = vcOfferedFields();
    save.add_strings(kFields, ChosenFields(), &offered);
    save.exec();
}

// The result is closed before the set is chosen, so rows found by the former criteria do not stay
// beside the new ones, and the buttons follow at once.
void TfrmVhcClaimFrame::btn_feltetelekClick()
{
    mdSearch->Close();
    UpdateButtons();
    ApplyChosenSavedSet(this, kClaimFormId, [this](Tsscload_frm *load) { ApplySavedCriteria(load); });
}

void TfrmVhcClaimFrame::LoadDefaultCriteria()
{
    // Exactly one default set (the user's own, else everybody's) is loaded; none or more
    // than one gives the default columns.
    if (ApplyDefaultSavedSet(this, kClaimFormId, [this](Tsscload_frm *load) { ApplySavedCriteria(load); }))
        return;
    FillFieldLists();
    BuildGridColumns();
}

// Fills the controls first, then the column list, then the grid, and the saved layout last.
void TfrmVhcClaimFrame::ApplySavedCriteria(Tsscload_frm *load)
{
    // Texts come back without their change handlers.
    const bool wasLoading = m_loading;
    m_loading = true;
    // The former value is put back, not false: CreateFrame and b_criteria_deleteClick call this
    // while they are loading themselves and need the flag to stay set afterwards.
    const auto done = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    const TVhcClaimCriteriaControls c = vcControls(this);
    for (const auto &[id, edit] : c.combos) {
        load->load_comboedit(id, edit);
        edit->SetCustomValue(load->get_int(id + 1, -1));
    }
    // ChooseVhcClaims disables this field when the order is given by the caller; a set loaded
    // later must not replace that order.
    if (cmbeOwnOrderNo->isEnabled()) {
        load->load_comboedit(12, cmbeOwnOrderNo);
        cmbeOwnOrderNo->SetCustomValue(load->get_str(13));
    }
    load->load_lookup_selection(30, dblcmbClaimKind, false);
    load->load_lookup_selection(31, dblcmbSite, false);
    for (int i = 0; i < 9; ++i) {
        DatePreset[i] = load->get_int(kPresets + i, -1);
        // A preset of this day's period gives its dates again; none leaves them.
        if (DatePreset[i] >= 0)
            ApplyDateIntervalPreset(DateFrom[i], DateTo[i], DatePreset[i]);
    }
    for (int i = 0; i < c.texts.size(); ++i)
        load->load_edit(kTexts + i, c.texts[i]);
    cuePRICE_NE_FROM->SetValue(load->get_int(kPlanFrom, 0));
    cuePRICE_NE_TO->SetValue(load->get_int(kPlanTo, 0));
    cuePRICE_FACT_NE_FROM->SetValue(load->get_int(kFactFrom, 0));
    cuePRICE_FACT_NE_TO->SetValue(load->get_int(kFactTo, 0));
    for (int i = 0; i < c.boxes.size(); ++i)
        load->load_checkbox(kBoxes + i, c.boxes[i].first, c.boxes[i].second);
    for (int i = 0; i < c.triStates.size(); ++i)
        vcSetTriState(c.triStates[i], load->get_int(kTriStates + i, -1));
    tvSearch->OptionsView.Footer = load->get_bool(kFooter, false);
    tvSearch->OptionsView.SetGroupByBox(load->get_bool(kGroupBox, false));
    tvSearch->SetGroupFootersMode(load->get_int(kGroupFooters, 0));
    tvSearch->SetColumnFiltering(load->get_bool(kColumnFilter, false));
    // The widths are read here but applied at the end, because BuildGridColumns makes the columns
    // anew. Without the data module the set still loads, just without its layout.
    TdmVHC *vhc = EnsureDmVHC() ? TdmVHC::Instance() : nullptr;
    if (vhc)
        load->load_layout_table(kLayout, vhc->mdGidWidths);
    const QStringList offered = vcOfferedFields();
    QStringList fields;
    load->load_strings(kFields, u'|', &offered, nullptr, fields);
    // Empty entries are dropped, so a set that yields nothing else counts as having no columns and
    // gets the default ones.
    fields.removeAll(QString());
    if (fields.isEmpty()) {
        FillFieldLists();
    } else {
        // Still needed although the list is replaced next: it also sets up dlistdiagFields, the
        // dialog behind btnDefineFields.
        FillFieldLists();
        lboxFields->clear();
        lboxFields->addItems(fields);
    }
    BuildGridColumns();
    if (vhc && vhc->mdGidWidths->Active() && vhc->mdGidWidths->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvSearch, vhc->mdGidWidths);
}
