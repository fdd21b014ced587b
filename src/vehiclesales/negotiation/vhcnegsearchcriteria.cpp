// The negotiation search: the fields the user chooses for the list and the sets of search
// criteria (form 136) saved, loaded, loaded by default and reset to the built-in state.

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zpivotgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "shell/searchfieldchoice.h"
#include "vehiclesales/common/columndefviews.h"
#include "vehiclesales/core/vhcnegsearchfields.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>

#include <cmath>

namespace {

// The id goes with the save, the load and the lookup of the default set alike; changing it would
// cut the form off from sets already saved under it.
constexpr int kNegSearchFormId = 136;

// A combo edit saved as its text under one id and its key under the next.
struct TNscCombo
{
    int id;
    // A pointer to member, not a control: the table is shared and constant, and this->*edit finds
    // the control of the form at hand.
    TZComboEdit *TfrmVhcNegotiationSearch::*edit;
};
// Each entry takes two ids, the text at id and the integer key at id + 1. Customer uses 10 and 11,
// contact 12 and 13; model year takes 120 and 121, so 122 is the first free one and goes to the
// model code. A new entry must leave both numbers unused by the other tables and by the ids
// written out in btnSaveFilterClick. Edits whose key is a string are handled apart.
const TNscCombo kNscCombos[] = {
    {10, &TfrmVhcNegotiationSearch::cmbeCustomer},       {12, &TfrmVhcNegotiationSearch::cmbeContact},
    {14, &TfrmVhcNegotiationSearch::cmbeRecordCreateUser}, {16, &TfrmVhcNegotiationSearch::cmbeRecordModifyUser},
    {18, &TfrmVhcNegotiationSearch::cmbeSalesman},       {20, &TfrmVhcNegotiationSearch::cmbeAdministrator},
    {110, &TfrmVhcNegotiationSearch::cmbeBrand},         {112, &TfrmVhcNegotiationSearch::cmbeModel},
    {114, &TfrmVhcNegotiationSearch::cmbeType},          {116, &TfrmVhcNegotiationSearch::cmbeDesign},
    {118, &TfrmVhcNegotiationSearch::cmbeMotorType},     {120, &TfrmVhcNegotiationSearch::cmbeModelYear},
    {302, &TfrmVhcNegotiationSearch::cmbeFinancier},     {511, &TfrmVhcNegotiationSearch::cmbeRealizeUser},
    {513, &TfrmVhcNegotiationSearch::cmbeDelayUser},     {515, &TfrmVhcNegotiationSearch::cmbeCancelUser},
    {517, &TfrmVhcNegotiationSearch::cmbeDeleteUser},    {519, &TfrmVhcNegotiationSearch::cmbeCloseUser},
    {201, &TfrmVhcNegotiationSearch::cmbeMediaAdvertising},
    {203, &TfrmVhcNegotiationSearch::cmbeMediaCustomerRecommendation},
    {410, &TfrmVhcNegotiationSearch::cmbeCompensationBrand},
    {412, &TfrmVhcNegotiationSearch::cmbeCompensationModel},
    {414, &TfrmVhcNegotiationSearch::cmbeCompensationType},
    {416, &TfrmVhcNegotiationSearch::cmbeCompensationDesign},
    {418, &TfrmVhcNegotiationSearch::cmbeCompensationMotorType},
    {420, &TfrmVhcNegotiationSearch::cmbeCompensationFuel},
    {521, &TfrmVhcNegotiationSearch::cmbeDelayReason},   {523, &TfrmVhcNegotiationSearch::cmbeCancelReason},
    {525, &TfrmVhcNegotiationSearch::cmbeDeleteReason},
};

// A plain edit saved as text under one id, with no key beside it.
struct TNscText
{
    int id;
    QLineEdit *TfrmVhcNegotiationSearch::*edit;
};
// Save, load and reset all walk this table, so a new text filter needs just a line here to take
// part in the three.
const TNscText kNscTexts[] = {
    {1, &TfrmVhcNegotiationSearch::ebSerialNumber},
    {108, &TfrmVhcNegotiationSearch::ebMemo},
    {122, &TfrmVhcNegotiationSearch::ebModelCode},
    {123, &TfrmVhcNegotiationSearch::ebColor},
    {124, &TfrmVhcNegotiationSearch::ebColorCode},
    {205, &TfrmVhcNegotiationSearch::ebMediaOthersMemo},
    {408, &TfrmVhcNegotiationSearch::ebCompensationMemo},
    {422, &TfrmVhcNegotiationSearch::ebCompensationColor},
    {423, &TfrmVhcNegotiationSearch::ebCompensationProductDate},
};

struct TNscBox
{
    int id;
    QCheckBox *TfrmVhcNegotiationSearch::*box;
    bool builtIn; // the box's built-in state
};
// The last value serves twice: as the fallback when a saved set lacks the id, and as the state
// btnDeleteFilterClick restores. The two vehicle type boxes start checked, so for them it is the
// unchecked state that counts as a filter in FilterTabHasFilter.
const TNscBox kNscBoxes[] = {
    {2, &TfrmVhcNegotiationSearch::chkebSerialNumber_SearchBySubString, false},
    {101, &TfrmVhcNegotiationSearch::cbVehicleTypeNew, true},
    {102, &TfrmVhcNegotiationSearch::cbVehicleTypeUsed, true},
    {221, &TfrmVhcNegotiationSearch::cbMEDIA_ADVERTISING, false},
    {222, &TfrmVhcNegotiationSearch::cbMEDIA_CUSTOMER_RECOMMENDATION, false},
    {223, &TfrmVhcNegotiationSearch::cbMEDIA_OTHERS, false},
    {224, &TfrmVhcNegotiationSearch::cbMEDIA_TEST_VEHICLE_PROGRAM, false},
    {225, &TfrmVhcNegotiationSearch::cbMEDIA_EXTERNAL_RECOMMENDATION, false},
    {226, &TfrmVhcNegotiationSearch::cbMEDIA_INCOMING_CUSTOMER, false},
    {227, &TfrmVhcNegotiationSearch::cbMEDIA_RETURNING_CUSTOMER, false},
    {228, &TfrmVhcNegotiationSearch::cbMEDIA_WEB_INTEREST_CUSTOMER, false},
    {229, &TfrmVhcNegotiationSearch::cbMEDIA_SERVICE_REPAIR_CUSTOMER, false},
    {230, &TfrmVhcNegotiationSearch::cbMEDIA_IMPORTER_LEAD, false},
    {401, &TfrmVhcNegotiationSearch::cbCompensationExists, false},
    {402, &TfrmVhcNegotiationSearch::cbCompensationCreditExists, false},
};

// A check list saved as the keys of its checked items under one id.
struct TNscList
{
    int id;
    TZDBCheckComboBox *TfrmVhcNegotiationSearch::*list;
};
const TNscList kNscLists[] = {
    {3, &TfrmVhcNegotiationSearch::dbccboxStatus},        {4, &TfrmVhcNegotiationSearch::dbccboxState},
    {5, &TfrmVhcNegotiationSearch::dbccboxSubStatus},     {6, &TfrmVhcNegotiationSearch::dbccmb_site},
    {103, &TfrmVhcNegotiationSearch::dbccboxVehicleKind}, {301, &TfrmVhcNegotiationSearch::dblcmbFinancingType},
    {403, &TfrmVhcNegotiationSearch::dbccboxCompensationKind}, {304, &TfrmVhcNegotiationSearch::dblcmbCurrency},
};

// An amount edit saved as a whole number under one id.
struct TNscAmount
{
    int id;
    TZCurrencyEdit *TfrmVhcNegotiationSearch::*edit;
};
// From and to are separate entries, so either end of a range can be saved and loaded without the
// other; 0 is the reset value.
const TNscAmount kNscAmounts[] = {
    {311, &TfrmVhcNegotiationSearch::cueMaxPurchasePriceFrom},  {312, &TfrmVhcNegotiationSearch::cueMaxPurchasePriceTo},
    {313, &TfrmVhcNegotiationSearch::cueMaxSelfSourceAmountFrom}, {314, &TfrmVhcNegotiationSearch::cueMaxSelfSourceAmountTo},
    {315, &TfrmVhcNegotiationSearch::cueMaxAmountPerMonthFrom}, {316, &TfrmVhcNegotiationSearch::cueMaxAmountPerMonthTo},
};

// The criteria ids of the date presets, in the order of the date pairs.
constexpr int kNscPresetIds[10] = {30, 31, 32, 33, 34, 501, 502, 503, 504, 505};

// The list's options and layouts.
constexpr int kNscFooter = 9995, kNscGroupBox = 9996, kNscGroupFooters = 9997, kNscColumnFilter = 9998,
              kNscListLayout = 1000, kNscFields = 1100, kNscPivotLayout = 1200,
              kNscPage = 1300;

} // namespace

// The order is a contract. Index i also addresses m_presets[i] and kNscPresetIds[i], index 3 is
// the creation date that the reset fills, and FilterTabHasFilter takes the pairs from index 5 on
// for its tab of closing events. A pair inserted in the middle would move saved presets to other
// dates.
QList<QPair<TZDateEdit *, TZDateEdit *>> TfrmVhcNegotiationSearch::datePairs() const
{
    return {{dePlanPurchaseDateFrom, dePlanPurchaseDateTo},     {deNextCallbackDateFrom, deNextCallbackDateTo},
            {deNextNegotioationDateFrom, deNextNegotioationDateTo}, {deRecordCreateDateFrom, deRecordCreateDateTo},
            {deRecordModifyDateFrom, deRecordModifyDateTo},     {deRealizeDateFrom, deRealizeDateTo},
            {deDelayDateFrom, deDelayDateTo},                   {deCancelDateFrom, deCancelDateTo},
            {deDeleteDateFrom, deDeleteDateTo},                 {deCloseDateFrom, deCloseDateTo}};
}

// The captions come in the order of the list box, and this order goes both to the column builder
// and into the saved set.
QStringList TfrmVhcNegotiationSearch::ChosenFields() const
{
    QStringList out;
    for (int i = 0; i < lboxFields->count(); ++i)
        out << lboxFields->item(i)->text();
    return out;
}

// Keeps the two holders of the choice equal: lboxFields, which ChosenFields reads, and the dual
// list, which the field dialog edits. It does not touch the columns, so the caller runs
// BuildResultColumns afterwards.
void TfrmVhcNegotiationSearch::SetChosenFields(const QStringList &captions)
{
    lboxFields->clear();
    lboxFields->addItems(captions);
    dlistdiagFields->DstItems = captions;
    Tdata_mod::FillDualListAvailable(dlistdiagFields);
    // Empty captions are taken off the offered side, so the dialog has no blank line to pick.
    dlistdiagFields->SrcItems.removeAll(QString());
}

// Rebuilds the offered fields from the column definitions and chooses the default ones. The lists
// and both language lists are emptied first, because the method runs repeatedly, twice in a reset
// without a default set, and the additions would otherwise pile up.
void TfrmVhcNegotiationSearch::ResetFieldLists()
{
    dlistdiagFields->ClearLists();
    dlistdiagFields->Language()->SetDefaultItems({});
    dlistdiagFields->Language()->SetLangItems({});
    // Always hidden columns are not offered for choice, though BuildResultColumns still gets their
    // definitions.
    for (const TZColumnDef &d : qiro::vhcneg::NegSearchColumns())
        if (!d.AlwaysHidden)
            AddColumnDefToDualList(d, dlistdiagFields);
    SetChosenFields(qiro::vhcneg::NegSearchDefaultFields());
}

// Replaces the columns of all three result views with those of the chosen fields. The views are
// cut from the data while their columns change and joined again by the guard on leaving, whichever
// way the method ends.
void TfrmVhcNegotiationSearch::BuildResultColumns()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    tvSearch->SetDataSource(nullptr);
    CardView->SetDataSource(nullptr);
    // Paired with the EndUpdate in the guard. The guard is set up after this call, and it gives
    // the pivot its data source back before ending the update.
    PivotGrid->BeginUpdate();
    PivotGrid->SetDataSource(nullptr);
    // The views come back to their data also when a definition fails.
    const auto reattach = qScopeGuard([this, m] {
        tvSearch->SetDataSource(m->dsSearch);
        CardView->SetDataSource(m->dsSearch);
        PivotGrid->SetDataSource(m->dsSearch);
        PivotGrid->EndUpdate();
    });
    const QStringList chosen = ChosenFields();
    // The keys and the state stand in every list, never shown.
    BuildSearchFieldViewsShowingProgress({tvSearch, CardView, PivotGrid}, qiro::vhcneg::NegSearchColumns(), chosen, this,
                                         true);
    // With nothing chosen the tooltip keeps its former text; the views are still joined to their
    // data by the guard.
    if (chosen.isEmpty())
        return;
    btnDefineFields->setToolTip(chosen.join(u'\n'));
}

// Lets the user change the fields in the dual list. Leaving the dialog without accepting keeps
// both the loaded rows and the columns.
void TfrmVhcNegotiationSearch::btnDefineFieldsClick()
{
    if (!AskSearchFields(dlistdiagFields, ChosenFields()))
        return;
    // The list stays empty until the next search fills the new columns.
    TdmVhcNegotiation::Instance()->mdSearch->Close();
    // The dual list already holds the new choice, so only the list box is filled here. It must
    // happen before BuildResultColumns, which reads the choice from the list box through
    // ChosenFields.
    lboxFields->clear();
    lboxFields->addItems(dlistdiagFields->DstItems);
    BuildResultColumns();
    UpdateButtons();
}

// Writes the whole state of the form into the save dialog. Ids and value kinds must match those
// read in ApplySavedCriteria, and everything has to be added before exec.
void TfrmVhcNegotiationSearch::btnSaveFilterClick()
{
    Tssc_saveform save(this);
    save.Set_formid(kNegSearchFormId, QString());
    for (const TNscText &t : kNscTexts)
        save.add_str(t.id, (this->*t.edit)->text());
    for (const TNscBox &b : kNscBoxes)
        save.add_checkbox(b.id, (this->*b.box)->isChecked(), false);
    for (const TNscList &l : kNscLists)
        save.add_lookup_keys(l.id, this->*l.list);
    for (const TNscCombo &c : kNscCombos) {
        save.add_str(c.id, (this->*c.edit)->text());
        // An edit without a key saves 0, since an invalid QVariant converts to 0; the text beside
        // it still carries the filter.
        save.add_int(c.id + 1, (this->*c.edit)->CustomValue().toInt());
    }
    // These three edits have string keys, which the integer key of kNscCombos could not hold, so
    // text and key are saved as two strings.
    save.add_str(106, cmbeOrderNo->text());
    save.add_str(107, cmbeOrderNo->CustomValue().toString());
    save.add_str(404, cmbeCompensationLicPlateNo->text());
    save.add_str(405, cmbeCompensationLicPlateNo->CustomValue().toString());
    save.add_str(406, cmbeCompensationOrderNo->text());
    save.add_str(407, cmbeCompensationOrderNo->CustomValue().toString());
    // Amounts are rounded to whole numbers: 1234.6 is saved as 1235 and comes back as 1235.
    for (const TNscAmount &a : kNscAmounts)
        save.add_int(a.id, int(std::lround((this->*a.edit)->Value())));
    save.add_int(330, GetCheckBoxState(cbFinancedVehicle));
    // The number of the preset is saved and not the dates, so a set with the last 30 days means
    // the 30 days before the day it is loaded.
    for (int i = 0; i < 10; ++i)
        save.add_int(kNscPresetIds[i], m_presets[i]);
    save.add_checkbox(kNscFooter, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(kNscGroupBox, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(kNscGroupFooters, tvSearch->GroupFootersMode());
    save.add_checkbox(kNscColumnFilter, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(kNscListLayout, tvSearch);
    save.add_pivot_layout(kNscPivotLayout, PivotGrid);
    // The fields by their places in the offered list, so the set serves every language.
    const QStringList offered = qiro::vhcneg::NegSearchOfferedFields();
    save.add_strings(kNscFields, ChosenFields(), &offered);
    // The page is saved by its index in the stack, so the order in which buildResultPages adds the
    // pages is part of the saved format.
    save.add_int(kNscPage, pctrlGrids->currentIndex());
    save.exec();
}

// The found rows are dropped before the dialog opens, so the list is empty afterwards even when
// the user picks no set.
void TfrmVhcNegotiationSearch::btnLoadFilterClick()
{
    TdmVhcNegotiation::Instance()->mdSearch->Close();
    UpdateButtons();
    Tsscload_frm load(this);
    load.Set_formid(kNegSearchFormId);
    if (load.exec() == QDialog::Accepted)
        ApplySavedCriteria(&load);
}

// Applies the user's default set when there is one and it opens. In the other cases it restores
// just the field choice and the columns; the remaining criteria stay as the caller left them.
void TfrmVhcNegotiationSearch::LoadDefaultCriteria()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    const QString setId = m ? m->UserDefaultCriteriaSet(kNegSearchFormId) : QString();
    if (!setId.isEmpty()) {
        Tsscload_frm load(this);
        // A set id that no longer opens is not an error: control falls through to the built-in
        // fields below.
        if (load.open_ssc(setId)) {
            ApplySavedCriteria(&load);
            return;
        }
    }
    ResetFieldLists();
    BuildResultColumns();
}

// Puts a loaded set into the form in a fixed order: criteria first, then the field choice, the
// columns built from it, the saved layouts on those columns, and the visible page last.
void TfrmVhcNegotiationSearch::ApplySavedCriteria(Tsscload_frm *load)
{
    // The former value is restored, not simply false, so a caller that had already raised Loading
    // finds it still raised. The guard does this on an exception too.
    const bool wasLoading = Loading;
    Loading = true;
    const auto done = qScopeGuard([this, wasLoading] { Loading = wasLoading; });
    for (const TNscText &t : kNscTexts)
        load->load_edit(t.id, this->*t.edit);
    for (const TNscBox &b : kNscBoxes)
        load->load_checkbox(b.id, this->*b.box, b.builtIn);
    for (const TNscList &l : kNscLists)
        load->load_lookup_selection(l.id, this->*l.list, false);
    // The key is set after the text, so the loaded key is the one that stands at the end. A set
    // without the key gives -1, which counts as no key because the checks ask for a value above 0.
    for (const TNscCombo &c : kNscCombos) {
        load->load_comboedit(c.id, this->*c.edit);
        (this->*c.edit)->SetCustomValue(load->get_int(c.id + 1, -1));
    }
    load->load_comboedit(106, cmbeOrderNo);
    cmbeOrderNo->SetCustomValue(load->get_str(107));
    load->load_comboedit(404, cmbeCompensationLicPlateNo);
    cmbeCompensationLicPlateNo->SetCustomValue(load->get_str(405));
    load->load_comboedit(406, cmbeCompensationOrderNo);
    cmbeCompensationOrderNo->SetCustomValue(load->get_str(407));
    for (const TNscAmount &a : kNscAmounts)
        load->load_numedit(a.id, this->*a.edit);
    // -1 is the state without a filter, the same one btnDeleteFilterClick sets.
    SetCheckBoxState(load->get_int(330, -1), cbFinancedVehicle);
    // Dates come back through their presets only: a pair typed by hand comes back empty.
    const auto pairs = datePairs();
    // Both dates are cleared first, so a pair without a preset does not keep dates from the
    // earlier criteria. Preset numbers start at 0 and -1 means none, hence the test for >= 0.
    for (int i = 0; i < pairs.size(); ++i) {
        pairs[i].first->SetDate(NoDate);
        pairs[i].second->SetDate(NoDate);
        m_presets[i] = load->get_int(kNscPresetIds[i], -1);
        if (m_presets[i] >= 0)
            ApplyDateIntervalPreset(pairs[i].first, pairs[i].second, m_presets[i]);
    }
    tvSearch->OptionsView.Footer = load->get_bool(kNscFooter, false);
    tvSearch->OptionsView.SetGroupByBox(load->get_bool(kNscGroupBox, false));
    tvSearch->SetGroupFootersMode(load->get_int(kNscGroupFooters, 0));
    tvSearch->SetColumnFiltering(load->get_bool(kNscColumnFilter, false));
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    // The layout is only fetched here. It is applied after BuildResultColumns, because the columns
    // it describes do not exist before that.
    load->load_layout_table(kNscListLayout, m->mdGidWidths);
    const QStringList offered = qiro::vhcneg::NegSearchOfferedFields();
    QStringList fields;
    // The offered list turns the saved places back into captions of the current language; it must
    // come from the same function as in the save.
    load->load_strings(kNscFields, u'|', &offered, nullptr, fields);
    fields.removeAll(QString());
    // A set with no usable fields falls back to the default ones, so the list does not end up
    // without columns.
    if (fields.isEmpty())
        ResetFieldLists();
    else
        SetChosenFields(fields);
    BuildResultColumns();
    // A set saved without a layout leaves the columns as they were just built.
    if (m->mdGidWidths->Active() && m->mdGidWidths->RecordCount() > 0)
        Tsscload_frm::ssc_apply_view_layout(tvSearch, m->mdGidWidths);
    load->load_layout_table(kNscPivotLayout, m->mdPivotGidWidths);
    if (m->mdPivotGidWidths->Active() && m->mdPivotGidWidths->RecordCount() > 0)
        Tsscload_frm::ssc_apply_pivot_layout(PivotGrid, m->mdPivotGidWidths);
    // Goes through SetActiveResultView because the set may name a page this installation does not
    // use.
    SetActiveResultView(load->get_int(kNscPage, 0));
    UpdateFilterTabImages();
}

// Drops the rows and returns every criterion to its built-in state, then lets the user's default
// set, if any, replace it.
void TfrmVhcNegotiationSearch::btnDeleteFilterClick()
{
    TdmVhcNegotiation *m = TdmVhcNegotiation::Instance();
    m->mdSearch->Close();
    // Loading is raised for the block below only. It is back at its former value before
    // LoadDefaultCriteria, which raises it again itself when it applies a set.
    const bool wasLoading = Loading;
    Loading = true;
    {
        const auto done = qScopeGuard([this, wasLoading] { Loading = wasLoading; });
        for (const TNscText &t : kNscTexts)
            (this->*t.edit)->clear();
        for (const TNscBox &b : kNscBoxes)
            (this->*b.box)->setChecked(b.builtIn);
        for (const TNscList &l : kNscLists) {
            (this->*l.list)->GetCheckedList()->Clear();
            (this->*l.list)->SetKeyValue(-1);
        }
        // The sales categories are not saved but start empty too ("Nem kategorizált" stays).
        dbccboxSalesCategory->GetCheckedList()->Clear();
        dbccboxSalesCategory->SetKeyValue(-1);
        // The session's site and the current versions.
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->CurrentSiteId() > 0)
            CheckComboSelectKeys(dbccmb_site, QString::number(dm->CurrentSiteId()), QStringLiteral(","), true);
        CheckComboSelectKeys(dbccboxState, QStringLiteral("1"), QStringLiteral(","), true);
        for (const TNscCombo &c : kNscCombos) {
            (this->*c.edit)->clear();
            (this->*c.edit)->SetCustomValue(0);
        }
        // The string-keyed edits get an empty string as key, where the edits of the table above
        // get 0.
        for (TZComboEdit *e : {cmbeOrderNo, cmbeCompensationLicPlateNo, cmbeCompensationOrderNo}) {
            e->clear();
            e->SetCustomValue(QString());
        }
        for (const TNscAmount &a : kNscAmounts)
            (this->*a.edit)->SetValue(0);
        SetCheckBoxState(-1, cbFinancedVehicle);
        const auto pairs = datePairs();
        // The presets are cleared together with the dates; a preset left behind would be saved
        // with the next set and bring its dates back.
        for (int i = 0; i < pairs.size(); ++i) {
            pairs[i].first->SetDate(NoDate);
            pairs[i].second->SetDate(NoDate);
            m_presets[i] = -1;
        }
        // The last 30 days of creation.
        m_presets[3] = 5;
        // The preset is both stored at index 3 and applied: the stored number is what a save
        // writes, the applied one fills the two edits. Index 3 has to remain the creation pair of
        // datePairs.
        ApplyDateIntervalPreset(deRecordCreateDateFrom, deRecordCreateDateTo, 5);
    }
    ResetFieldLists();
    // Must follow the reset above, since without a default set it leaves those built-in criteria
    // standing, and with one it writes over them.
    LoadDefaultCriteria();
    UpdateFilterTabImages();
    UpdateButtons();
}
