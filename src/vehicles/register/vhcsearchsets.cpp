// The vehicle window's result fields and saved filter sets: the field chooser, the
// columns built from the chosen fields, the filters and layout saved as a named set
// (form id 131), loaded back, and the user's (or everybody's) default set applied when
// the window opens. Sets store catalogue numbers, not captions, so a set saved in one
// language restores the same fields in another.

#include "vehicles/register/vhcform.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zstdctrls.h"
#include "framework/columndefs.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>

using namespace qiro::masterdata;

namespace {

// Saving, loading and the lookup of the default set all pass this id, so they work on the same
// group of sets.
constexpr int VhcSetsFormId = 131;

// The filter edits stored as texts, by key.
struct VhcSetsText
{
    // The key is what a stored set knows the field by. Changing it makes existing sets lose that
    // filter.
    int key;
    QLineEdit *TfrmVHC::*edit;
};

// Saving and loading both walk this table, so one new entry covers both directions. Its key must
// not collide with those of the other tables or with the literal keys in b_sscsaveClick.
const VhcSetsText vhcSetsTexts[] = {
    {1, &TfrmVHC::eLicensePlateNumber_Search}, {2, &TfrmVHC::eVinNumber_Search},
    {3, &TfrmVHC::eMotorSerialNumber_Search},  {80, &TfrmVHC::e_fin_search},
    {4, &TfrmVHC::cmbeOwnOrderNo_Search},      {5, &TfrmVHC::cmbeCarTypeDesc_Search},
    {31, &TfrmVHC::eCarMemo_Search},           {32, &TfrmVHC::cmbeBrand_Search},
    {33, &TfrmVHC::cmbeModel_Search},          {34, &TfrmVHC::cmbeType_Search},
    {35, &TfrmVHC::cmbeDesign_Search},         {36, &TfrmVHC::cmbeMotorType_Search},
    {37, &TfrmVHC::eColour_Search}};

// The customer filters: text key, id key.
struct VhcSetsCustomer
{
    // A customer is stored twice, as the visible text and as the id behind it, so a loaded set
    // restores both.
    int textKey, idKey;
    TZComboEdit *TfrmVHC::*edit;
};

const VhcSetsCustomer vhcSetsCustomers[] = {{21, 22, &TfrmVHC::cmbeCusPayer_Search},
                                           {23, 24, &TfrmVHC::cmbeCusOwner_Search},
                                           {25, 26, &TfrmVHC::cmbeCusOrder_Search}};

// The preset keys of the date ranges, in the order of TVehicleDateFilter.
constexpr int vhcSetsDateKeys[int(TVehicleDateFilter::Count)] = {51, 52, 53, 54, 55, 56, 57, 58, 59, 62, 63};

// The pointers are read from the window at each call. QAbstractButton lets check boxes and radio
// buttons share one list.
QList<std::pair<int, QAbstractButton *>> vhcSetsBoxes(TfrmVHC *w)
{
    return {{11, w->cbSubstrRegistNum},
            {12, w->cbSubstrVinNum},
            {13, w->cbSubstrMotorSerialNumber},
            {14, w->cbSubstrOwnOrderNumber},
            {15, w->cbSubstrModel},
            {72, w->cbVehicleClass_Search},
            {74, w->cbStockType_Search},
            {75, w->rbAllVehicle},
            {76, w->rbNewVehicle},
            {77, w->rbUsedVehicle},
            {78, w->cb_duplicated_lic_plane_num},
            {79, w->cb_duplicated_vin_number},
            {101, w->cb_deleted},
            {102, w->cb_oldversions}};
}

} // namespace

// A caption's place in the result equals the index of its column definition. FillSearchFieldLists
// relies on that, and so does the translation of saved numbers into captions, so entries must not
// be skipped or sorted here.
QStringList TfrmVHC::SearchFieldCaptions() const
{
    QStringList captions;
    const std::vector<TZColumnDef> &defs = VehicleSearchColumns();
    for (int i = 0; i < VehicleSearchChoosableColumns && i < int(defs.size()); ++i)
        captions << BuildColumnDefCaption(defs[size_t(i)]).remove(QLatin1Char('&'));
    return captions;
}

// lboxFields holds the current choice; its order is the order of the grid's columns.
QStringList TfrmVHC::ChosenFieldCaptions() const
{
    QStringList out;
    for (int i = 0; i < lboxFields->count(); ++i)
        out << lboxFields->item(i)->text();
    return out;
}

// Keeps the list box and the chooser dialog in step. DstItems is set before FillDualListAvailable
// is called, as in btnDefineFieldsClick.
void TfrmVHC::SetChosenFieldCaptions(const QStringList &captions)
{
    lboxFields->clear();
    lboxFields->addItems(captions);
    dlistdiagFields->DstItems = captions;
    Tdata_mod::FillDualListAvailable(dlistdiagFields);
}

// Restores the built-in choice, the definitions marked DefaultChosen. It serves when there is no
// default set and when a loaded set yields no field.
void TfrmVHC::FillSearchFieldLists()
{
    dlistdiagFields->ClearLists();
    const QStringList captions = SearchFieldCaptions();
    dlistdiagFields->Language()->SetDefaultItems(captions);
    dlistdiagFields->Language()->SetLangItems(captions);
    QStringList chosen;
    const std::vector<TZColumnDef> &defs = VehicleSearchColumns();
    for (int i = 0; i < captions.size(); ++i)
        if (defs[size_t(i)].DefaultChosen)
            chosen << captions.at(i);
    SetChosenFieldCaptions(chosen);
}

void TfrmVHC::BuildSearchGridColumns()
{
    // The columns are rebuilt under the shared wait window, its bar following the steps.
    std::unique_ptr<Tfrm_Connecting> wait = ShowLoadingWindow();
    // Does nothing without a wait window, so the rebuild below does not depend on having one.
    const auto step = [&wait](int maximum, int position) {
        if (!wait)
            return;
        wait->ZProgressBar1->setMaximum(maximum);
        wait->ZProgressBar1->setValue(position);
    };
    step(0, 0);
    tvSearch->BeginUpdateWithCursor();
    // Ends the grid update on each way out, including the early return for an empty choice. It is
    // declared after wait, so it runs before the window is destroyed.
    const auto done = qScopeGuard([this, &wait] {
        tvSearch->EndUpdateWithCursor();
        if (wait)
            wait->hide();
    });
    while (tvSearch->ColumnCount() > 0)
        tvSearch->DeleteColumn(tvSearch->GetColumn(0));
    // With no chosen field the grid stays without any column, the hidden ones included.
    if (lboxFields->count() == 0)
        return;
    const std::vector<TZColumnDef> &defs = VehicleSearchColumns();
    int position = 0;
    // The hidden columns are added whatever the user chose, and before the visible ones.
    for (const TZColumnDef &d : defs)
        if (d.AlwaysHidden) {
            AddColumnFromDef(tvSearch, d, false, true, QString(), -1);
            step(int(defs.size()) - 1, position++);
        }
    const QStringList captions = ChosenFieldCaptions();
    for (int i = 0; i < captions.size(); ++i) {
        step(int(captions.size()) - 1, i);
        const int index = FindColumnDefByCaption(defs, captions.at(i));
        // Skips a caption that no definition matches, and one that matches a definition beyond the
        // choosable range. The other columns still appear.
        if (index < 0 || index >= VehicleSearchChoosableColumns)
            continue;
        AddColumnFromDef(tvSearch, defs[size_t(index)], true, false, QStringLiteral(",##0.00;-,##0.00"), -1);
    }
}

void TfrmVHC::btnDefineFieldsClick()
{
    dlistdiagFields->Label1Caption()->SetLanguageID(1003356);
    dlistdiagFields->Label1Caption()->SetDefCaption(QStringLiteral("&Available fields"));
    dlistdiagFields->Label2Caption()->SetLanguageID(1003357);
    dlistdiagFields->Label2Caption()->SetDefCaption(QStringLiteral("&List fields"));
    dlistdiagFields->DstItems = ChosenFieldCaptions();
    Tdata_mod::FillDualListAvailable(dlistdiagFields);
    if (dlistdiagFields->Execute()) {
        // The result is closed before its columns are replaced, so a new choice of fields needs a
        // new search. Cancelling the dialog leaves the query and the columns alone.
        qrySearch->Close();
        lboxFields->clear();
        lboxFields->addItems(dlistdiagFields->DstItems);
        BuildSearchGridColumns();
    }
    eventSearchFiltersChamged();
}

// Gathers the whole state of the search page into the save dialog before opening it. Each key
// written here has its counterpart in LoadSavedSearchCriteria, so the two must be changed
// together.
void TfrmVHC::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(VhcSetsFormId, QString());
    for (const VhcSetsText &t : vhcSetsTexts)
        save.add_str(t.key, (this->*t.edit)->text());
    for (const VhcSetsCustomer &c : vhcSetsCustomers) {
        save.add_str(c.textKey, (this->*c.edit)->text());
        // A customer field without an id is saved as 0, whereas a set that lacks the key loads as
        // -1.
        save.add_int(c.idKey, (this->*c.edit)->CustomValue().toInt());
    }
    for (const auto &[key, box] : vhcSetsBoxes(this))
        save.add_checkbox(key, box->isChecked(), false);
    // Only the kind of interval is stored, not the dates, which loading works out again from the
    // kind. The keys are not consecutive: index 8 uses 59 and index 9 uses 62, because 60 and 61
    // belong to the ce_KmNo fields.
    for (int i = 0; i < int(TVehicleDateFilter::Count); ++i)
        save.add_int(vhcSetsDateKeys[i], DateIntervalKinds[i]);
    // Stored as whole numbers, so 12.5 is saved as 13.
    save.add_int(60, qRound(ce_KmNo_from->value()));
    save.add_int(61, qRound(ce_KmNo_to->value()));
    save.add_lookup_keys(71, dbccmbVehicleClass_Search);
    save.add_lookup_keys(73, dbccmbStockType_Search);
    save.add_checkbox(9995, tvSearch->OptionsView.Footer, false);
    save.add_checkbox(9996, tvSearch->OptionsView.GroupByBox(), false);
    save.add_int(9997, tvSearch->GroupFootersMode());
    save.add_checkbox(9998, tvSearch->OptionsCustomize.ColumnFiltering, false);
    save.add_grid_layout(1000, tvSearch);
    const std::vector<TZColumnDef> &defs = VehicleSearchColumns();
    // Key 1100 is added once for each chosen field, in column order. Captions 4 and 2 of the
    // catalogue give two entries, 4 and then 2.
    for (const QString &caption : ChosenFieldCaptions())
        if (const int index = FindColumnDefByCaption(defs, caption); index >= 0)
            save.add_int(1100, index);
    save.exec();
}

void TfrmVHC::btn_feltetelekClick()
{
    // Closed before the dialog opens, so cancelling it also leaves the page without a result.
    qrySearch->Close();
    Tsscload_frm load(this);
    load.Set_formid(VhcSetsFormId);
    if (load.exec() == QDialog::Accepted)
        LoadSavedSearchCriteria(&load, false);
    eventSearchFiltersChamged();
}

// Takes only the layout and fields from the default set and leaves the filters untouched. Without
// a default set, or when it cannot be opened, the built-in fields are used.
void TfrmVHC::LoadDefaultSearchCriteria()
{
    const QString setId = DefaultSavedSearchSetId(VhcSetsFormId);
    if (!setId.isEmpty()) {
        Tsscload_frm load(this);
        if (load.open_ssc(setId)) {
            LoadSavedSearchCriteria(&load, true);
            return;
        }
    }
    FillSearchFieldLists();
    BuildSearchGridColumns();
}

// Restores the filters first unless layoutOnly is true, then the grid options, the fields and last
// the column layout. The final steps depend on each other's order.
void TfrmVHC::LoadSavedSearchCriteria(Tsscload_frm *load, bool layoutOnly)
{
    // The earlier value is put back instead of false, so a caller that had already suppressed the
    // events keeps them suppressed.
    const bool suppressed = SuppressFilterEvents;
    SuppressFilterEvents = true;
    const auto restore = qScopeGuard([this, suppressed] { SuppressFilterEvents = suppressed; });
    if (!layoutOnly) {
        for (const VhcSetsText &t : vhcSetsTexts)
            load->load_edit(t.key, this->*t.edit);
        for (const VhcSetsCustomer &c : vhcSetsCustomers) {
            load->load_edit(c.textKey, this->*c.edit);
            (this->*c.edit)->SetCustomValue(load->get_int(c.idKey, -1));
        }
        for (const auto &[key, box] : vhcSetsBoxes(this))
            load->load_button(key, box, false);
        ce_KmNo_from->setValue(load->get_int(60, 0));
        ce_KmNo_to->setValue(load->get_int(61, 0));
        load->load_lookup_selection(71, dbccmbVehicleClass_Search, false);
        load->load_lookup_selection(73, dbccmbStockType_Search, false);
        // Brings the lists in line with the loaded boxes, as noneBoxClicked does after a click: a
        // checked box disables its list.
        dbccmbVehicleClass_Search->setEnabled(!cbVehicleClass_Search->isChecked());
        dbccmbStockType_Search->setEnabled(!cbStockType_Search->isChecked());
        for (int i = 0; i < int(TVehicleDateFilter::Count); ++i) {
            // A range absent from the set gets kind -1, which is applied like any other, so the
            // previous kind does not linger.
            DateIntervalKinds[i] = load->get_int(vhcSetsDateKeys[i], -1);
            ApplyDateIntervalPreset(DateFrom[i], DateTo[i], DateIntervalKinds[i]);
        }
    }
    // The defaults are false and 0, so an option that the set does not contain is switched off
    // rather than left as it was.
    tvSearch->SetFooterVisible(load->get_bool(9995, false));
    tvSearch->OptionsView.SetGroupByBox(load->get_bool(9996, false));
    tvSearch->SetGroupFootersMode(load->get_int(9997, 0));
    tvSearch->SetColumnFiltering(load->get_bool(9998, false));
    if (!mdGidWidths)
        mdGidWidths = std::make_unique<TZMemTable>();
    // The layout is only read here. It can be applied after the columns have been rebuilt below.
    load->load_layout_table(1000, mdGidWidths.get());
    const QStringList captions = SearchFieldCaptions();
    dlistdiagFields->Language()->SetDefaultItems(captions);
    dlistdiagFields->Language()->SetLangItems(captions);
    QStringList chosen, notChosen;
    load->load_strings(1100, QLatin1Char('|'), &captions, &notChosen, chosen);
    // Empty captions are dropped first, so a set with nothing but those counts as having no fields
    // and falls back to the defaults.
    chosen.removeAll(QString());
    if (chosen.isEmpty()) {
        FillSearchFieldLists();
    } else {
        lboxFields->clear();
        lboxFields->addItems(chosen);
        dlistdiagFields->DstItems = chosen;
        dlistdiagFields->SrcItems = notChosen;
    }
    BuildSearchGridColumns();
    // Must follow BuildSearchGridColumns, which deletes all columns and would take an earlier
    // applied layout with them.
    Tsscload_frm::ssc_apply_view_layout(tvSearch, mdGidWidths.get());
}

// A checked box clears and disables its list. Unchecking only enables the list again; the earlier
// selection does not come back.
void TfrmVHC::noneBoxClicked(QCheckBox *box, TZDBCheckComboBox *list)
{
    if (box->isChecked()) {
        list->GetCheckedList()->Clear();
        list->SetKeyValue(-1);
        list->setEnabled(false);
    } else {
        list->setEnabled(true);
    }
    eventSearchFiltersChamged();
}

void TfrmVHC::DateButtonClick(TVehicleDateFilter filter)
{
    const int i = int(filter);
    // The dialog works on a copy, so the stored kind changes only when the dialog is confirmed.
    int preset = DateIntervalKinds[i];
    // False for exactly four filters: production, last sale, first registration and last service
    // visit.
    const bool next = filter != TVehicleDateFilter::Production && filter != TVehicleDateFilter::LastSale &&
                      filter != TVehicleDateFilter::FirstRegistration &&
                      filter != TVehicleDateFilter::LastServiceVisit;
    if (ShowDateIntervalDialog(DateButton[i]->toolTip(), DateFrom[i], DateTo[i], preset, false, next))
        DateIntervalKinds[i] = preset;
}
