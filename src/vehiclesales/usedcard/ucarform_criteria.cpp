// The used-vehicle card: the search filters' defaults and their saved sets.

#include "vehiclesales/usedcard/ucarform.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zpivotgrid.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"
#include "vehiclesales/core/ucarsearchfields.h"

#include <QCheckBox>

#include <algorithm>
#include <QColor>
#include <QComboBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QStackedWidget>
#include <QLineEdit>
#include <QListWidget>

namespace {

// The criteria sets of the used-vehicle search.
constexpr int UcFormId = 117;
// Only the first sites of the list have an id of their own in a set.
constexpr int UcSavedSites = 29;
// The presets of the search dates, the usage-obligation and the two decommissioning pairs.
constexpr int ucPresetIds[4] = {70, 305, 307, 308};
// The date boxes by their criterion ids, in the card's order of date kinds.
constexpr int ucDateIds[13] = {44, 41, 40, 42, 49, 45, 43, 51, 46, 53, 47, 48, 52};

// Clears, saves and restores the filters of the used-vehicle search and marks the filter tabs that
// have something set. Tables tie each criterion id to its control, and clearing, saving and
// loading walk the same tables, so a control added there takes part in all three. Loading puts the
// values into the controls, rebuilds the result columns, applies the saved layouts and then
// refreshes the markers. The same marker methods are wired to the controls' signals, so manual
// changes follow the same path. The four date pairs share one index, 0 to 3, across their preset
// numbers, editors and buttons.
struct UcText
{
    int id;
    QLineEdit *TfrmUcar::*edit;
};

// The ids are the keys under which stored sets keep their values: changing one cuts existing sets
// off from that field. Brand (200, 201) and fuel (213, 214) are missing here because they carry a
// key beside their text and are handled on their own. Member pointers let the table exist without
// a form.
constexpr UcText ucTexts[] = {
    {202, &TfrmUcar::cmbboxModel_Search},         {203, &TfrmUcar::cmbboxModelYear_Search},
    {204, &TfrmUcar::cmbboxType_Search},          {205, &TfrmUcar::cmbboxDesign_Search},
    {206, &TfrmUcar::cmbboxMotorType_Search},     {207, &TfrmUcar::cmbboxColour_Search},
    {208, &TfrmUcar::eOwnOrderNumber_Search},     {209, &TfrmUcar::eLicensePlateNumber_Search},
    {210, &TfrmUcar::eVinNumber_Search},          {211, &TfrmUcar::eMotorSerialNumber_Search},
    {212, &TfrmUcar::eOptions_Search},            {215, &TfrmUcar::sEvjarat},
    {216, &TfrmUcar::sEvjarat_ig},
};

// Ties a criterion id to a user list. These need their own table because their value is a set of
// ticked keys, not a text.
struct UcUsers
{
    int id;
    TZDBCheckComboBox *TfrmUcar::*list;
};

constexpr UcUsers ucUsers[] = {
    {301, &TfrmUcar::dbccbxPURCHASE_USR_ID},
    {302, &TfrmUcar::dbccbxCONDITION_SURVEYING_USR_ID},
    {303, &TfrmUcar::dbccbxSALESMAN_USR_ID},
    {304, &TfrmUcar::dbccbxLAST_MODIFICATION_USR_ID},
    {310, &TfrmUcar::dbccbxdecommissioning_usr_id},
};

// A list without an open data set has no rows to match keys against. Saving, loading and the
// marker therefore skip such a list.
bool ucListOpen(TZDBCheckComboBox *list)
{
    return list->ListSource() && list->ListSource()->DataSet() && list->ListSource()->DataSet()->Active();
}

// Collects the plain on/off criteria with their ids, built anew from the given form at each call.
// The three-state chk_vehicle_leasing_own_managed_search is left out, since a yes or no cannot
// hold its middle state; it uses id 14 separately.
QList<QPair<int, QAbstractButton *>> ucBoxes(TfrmUcar *w)
{
    QList<QPair<int, QAbstractButton *>> boxes{{221, w->chkOwnOrderNumber_SearchBySubString},
                                         {222, w->chkLicensePlateNumber_SearchBySubString},
                                         {223, w->chkVinNumber_SearchBySubString},
                                         {224, w->chkMotorSerialNumber_SearchBySubString},
                                         {23, w->cbSTOCK_ELIMINATION_INDICATOR_Search},
                                         {24, w->rgVehicleStockInStock},
                                         {25, w->rgVehicleStockNotInStock},
                                         {26, w->rgVehicleStockAll},
                                         {27, w->cbASSET_FLG_Search},
                                         {54, w->cb_Beszamitas},
                                         {306, w->chk_usage_obligation_search},
                                         {309, w->chk_decommissioning_flg_search},
                                         {60, w->CHBDatum_Null}};
    // The ids run on from a base: CHBErt[0] to CHBErt[3] take 10 to 13, and the next loop gives
    // CHBLok 20 to 22. The date boxes follow no such run, so CHBDatum[0] takes 44 and CHBDatum[1]
    // takes 41 from the table.
    for (int i = 0; i < 4; ++i)
        boxes.append({10 + i, w->CHBErt[i]});
    for (int i = 0; i < 3; ++i)
        boxes.append({20 + i, w->CHBLok[i]});
    for (int i = 0; i < 13; ++i)
        boxes.append({ucDateIds[i], w->CHBDatum[i]});
    return boxes;
}

} // namespace

// Empties the filters and then loads the user's default set, so the outcome is the default search
// and not necessarily a blank one. The result query is closed first, so no rows stay on show that
// belong to the old filters.
void TfrmUcar::Btn_delClick()
{
    qrySearch->Close();
    for (const UcText &t : ucTexts)
        (this->*t.edit)->clear();
    cmbe_ugk_own_order_no_Search->clear();
    for (TZComboEdit *e : {cmbeBrand_Search, cmbeFuel_Search}) {
        e->clear();
        // Text and key are reset together; a key left behind would still stand for the old choice
        // under an empty box. 0 means nothing chosen.
        e->SetCustomValue(0);
    }
    for (TZCustomNumEdit *e : {static_cast<TZCustomNumEdit *>(sMinEladar), static_cast<TZCustomNumEdit *>(sMaxEladar),
                               sKm, sKM_ig})
        e->SetValue(0);
    for (const auto &[id, box] : ucBoxes(this))
        box->setChecked(false);
    // The loop above has just unset the boxes, the stock choice among them. "All" is the neutral
    // choice here: setSearchImageIndexSupplier counts anything else as a filter.
    rgVehicleStockAll->setChecked(true);
    // The middle state means no restriction; both ticked and unticked count as a filter.
    chk_vehicle_leasing_own_managed_search->setCheckState(Qt::PartiallyChecked);
    for (QListWidget *list : {ChkListBoxVevoiStatusz, chk_list_box_sites})
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(Qt::Unchecked);
    for (TZComboEdit *e : {EditVevo, EditVevoContact, EditLizing, EditLizingContact, EditSeller, EditSellerContact}) {
        e->clear();
        e->SetCustomValue(0);
    }
    for (const UcUsers &u : ucUsers) {
        (this->*u.list)->GetCheckedList()->Clear();
        (this->*u.list)->SetKeyValue(-1);
    }
    for (TZDateEdit *d : {sDatumTol, sDatumIg, de_usage_obligation_date_from, de_usage_obligation_date_to,
                          de_decommissioning_from_from, de_decommissioning_from_to, de_decommissioning_to_from,
                          de_decommissioning_to_to})
        d->SetDate(NoDate);
    // -1 stands for no preset, the same value that loading falls back to when a set has none.
    for (int &preset : gl_date_presets)
        preset = -1;
    // The code and the name on show belong together, as b_prjsel_searchClick sets both.
    SearchProjectGuid.clear();
    e_project_search->clear();
    // Has to come after the clearing, which would otherwise wipe the values of the default set.
    LoadDefaultSearchCriteria();
    UpdateSearchTabState();
}

// Hands the present state of the filters to the save dialog, value by value under its id, and
// opens the dialog last. Each id and its encoding must match what ApplySavedSearchCriteria reads
// back.
void TfrmUcar::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(UcFormId, QString());
    save.add_str(200, cmbeBrand_Search->text());
    // No brand is written as -1, which loading lifts back to 0: key 17 is stored as 17, key 0 as
    // -1 and returns as max(0, -1) = 0.
    save.add_int(201, cmbeBrand_Search->CustomValue().toInt() > 0 ? cmbeBrand_Search->CustomValue().toInt() : -1);
    for (const UcText &t : ucTexts)
        save.add_str(t.id, (this->*t.edit)->text());
    save.add_str(213, cmbeFuel_Search->text());
    save.add_int(214, cmbeFuel_Search->CustomValue().toInt());
    const Qt::CheckState managed = chk_vehicle_leasing_own_managed_search->checkState();
    // Three states in one number: ticked is 1, unticked 0, the middle state -1. Loading also takes
    // -1 for a set without this id, so such a set brings no restriction.
    save.add_int(14, managed == Qt::Checked ? 1 : managed == Qt::Unchecked ? 0 : -1);
    for (const UcUsers &u : ucUsers)
        if (ucListOpen(this->*u.list))
            save.add_lookup_keys(u.id, this->*u.list);
    // The chosen columns by their captions, in the order chosen.
    save.add_strings(1100, ChosenSearchFields());
    save.add_int(1300, pctrl_search_grid->currentIndex());
    // The table's and the pivot's layouts and the table's options.
    save.add_grid_layout(1000, tvSearch);
    save.add_pivot_layout(1200, PivotGrid);
    AddGridViewOptions(save, tvSearch);
    save.add_float(217, -1, QString(), sKm->Value());
    save.add_float(218, -1, QString(), sKM_ig->Value());
    save.add_float(219, -1, QString(), sMinEladar->Value());
    save.add_float(220, -1, QString(), sMaxEladar->Value());
    for (const auto &[id, box] : ucBoxes(this))
        save.add_checkbox(id, box->isChecked(), false);
    // Statuses are stored by position, the third one (i = 2) under 102. Reordering the list would
    // move the ticks of existing sets to other statuses.
    for (int i = 0; i < ChkListBoxVevoiStatusz->count(); ++i)
        save.add_checkbox(100 + i, ChkListBoxVevoiStatusz->item(i)->checkState() == Qt::Checked, false);
    // Sites are stored by position as well, from 581 up to 609 for the 29th.
    for (int i = 0; i < chk_list_box_sites->count() && i < UcSavedSites; ++i)
        save.add_checkbox(581 + i, chk_list_box_sites->item(i)->checkState() == Qt::Checked, false);
    save.add_checkbox(9994, cbGridColorsEnabled->isChecked(), false);
    // Just the number of the preset goes into the set, not the two dates, which lets a set saved
    // earlier give a current range when loaded.
    for (int pair = 0; pair < 4; ++pair)
        save.add_int(ucPresetIds[pair], gl_date_presets[pair]);
    save.exec();
}

// The results are closed before the dialog opens, so they are gone even when the user cancels; the
// filters change only on acceptance.
void TfrmUcar::btn_feltetelekClick()
{
    qrySearch->Close();
    UpdateSearchTabState();
    Tsscload_frm load(this);
    load.Set_formid(UcFormId);
    if (load.exec() == QDialog::Accepted)
        ApplySavedSearchCriteria(&load);
}

// Opens the default set without showing the dialog. With no default set, or one that cannot be
// opened, the field lists are set up afresh and the columns built from them, so the grid has
// columns either way.
void TfrmUcar::LoadDefaultSearchCriteria()
{
    const QString setId = DefaultSavedSearchSetId(UcFormId);
    Tsscload_frm load(this);
    if (!setId.isEmpty() && load.open_ssc(setId)) {
        ApplySavedSearchCriteria(&load);
        return;
    }
    InitUcarSearchFieldLists();
    RebuildUcarSearchColumns();
}

// Reads a set back into the controls in the encodings of b_sscsaveClick. The caller must have a
// set open in the dialog, by acceptance or by open_ssc.
void TfrmUcar::ApplySavedSearchCriteria(Tsscload_frm *load)
{
    load->load_edit(200, cmbeBrand_Search);
    cmbeBrand_Search->SetCustomValue(std::max(0, load->get_int(201, -1)));
    for (const UcText &t : ucTexts)
        load->load_edit(t.id, this->*t.edit);
    load->load_edit(213, cmbeFuel_Search);
    cmbeFuel_Search->SetCustomValue(load->get_int(214, 0));
    const int managed = load->get_int(14, -1);
    chk_vehicle_leasing_own_managed_search->setCheckState(managed == 1   ? Qt::Checked
                                                          : managed == 0 ? Qt::Unchecked
                                                                         : Qt::PartiallyChecked);
    for (const UcUsers &u : ucUsers)
        if (ucListOpen(this->*u.list))
            load->load_lookup_selection(u.id, this->*u.list, false);
    // The chosen columns by their captions; a set without them keeps the defaults.
    QStringList fields;
    load->load_strings(1100, u'|', nullptr, nullptr, fields);
    // Blank entries are dropped first, so a set holding nothing but blanks counts as having no
    // columns and gets the defaults.
    fields.removeAll(QString());
    SetChosenSearchFields(fields.isEmpty() ? qiro::vehiclesales::UcarSearchDefaultFields() : fields);
    // The columns must stand before the layout is applied, since the layout describes these
    // columns; rebuilding afterwards would replace what it had arranged.
    RebuildUcarSearchColumns();
    TZMemTable gridLayout, pivotLayout;
    load->load_layout_table(1000, &gridLayout);
    // A set without a stored layout gives an inactive or empty table, and the freshly built
    // columns then stay as they are. The pivot below follows the same rule.
    if (gridLayout.Active() && gridLayout.RecordCount() > 0)
        Tsscload_frm::ssc_apply_grid_layout(tvSearch, &gridLayout);
    load->load_layout_table(1200, &pivotLayout);
    if (pivotLayout.Active() && pivotLayout.RecordCount() > 0)
        Tsscload_frm::ssc_apply_pivot_layout(PivotGrid, &pivotLayout);
    LoadGridViewOptions(*load, tvSearch);
    SetActiveResultView(load->get_int(1300, 0));
    load->load_numedit(217, sKm);
    load->load_numedit(218, sKM_ig);
    load->load_numedit(219, sMinEladar);
    load->load_numedit(220, sMaxEladar);
    for (const auto &[id, box] : ucBoxes(this))
        load->load_button(id, box, false);
    for (int i = 0; i < ChkListBoxVevoiStatusz->count(); ++i)
        ChkListBoxVevoiStatusz->item(i)->setCheckState(load->get_bool(100 + i, false) ? Qt::Checked : Qt::Unchecked);
    // Sites beyond the saved ones keep their ticks.
    for (int i = 0; i < chk_list_box_sites->count() && i < UcSavedSites; ++i)
        chk_list_box_sites->item(i)->setCheckState(load->get_bool(581 + i, false) ? Qt::Checked : Qt::Unchecked);
    load->load_checkbox(9994, cbGridColorsEnabled, true);
    // A saved preset computes its dates again for today.
    for (int pair = 0; pair < 4; ++pair) {
        gl_date_presets[pair] = load->get_int(ucPresetIds[pair], -1);
        const auto [from, to] = searchDatePair(pair);
        ApplyDateIntervalPreset(from, to, gl_date_presets[pair]);
    }
    // Run last, when all values are in place. The date one does more than mark: it also enables or
    // empties the main date range, so it has to see the loaded ticks and the computed dates.
    setSearchImageIndexCustomer();
    setSearchImageIndexSupplier();
    setSearchImageIndexDates();
    setSearchImageIndexOthers();
}

namespace {

// The marker of a filter page with something set.
QIcon ucMarkerIcon(bool set)
{
    // An unset page gets a fully transparent picture of the same size instead of no icon, so the
    // tab captions do not shift when the dot comes and goes.
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    if (set) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(220, 40, 40));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(1, 1, 10, 10);
    }
    return QIcon(pixmap);
}

bool ucAnyChecked(const QListWidget *list)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            return true;
    return false;
}

} // namespace

// Keeps the state twice: as the dot for the user and as a number in the tab's data, 2 for set and
// 1 for not set, because an icon cannot be asked what it shows. A page outside the tab control is
// ignored.
void TfrmUcar::setSearchTabMarker(QWidget *page, bool set)
{
    const int index = PageControllSearch->indexOf(page);
    if (index < 0)
        return;
    PageControllSearch->tabBar()->setTabData(index, set ? 2 : 1);
    PageControllSearch->setTabIcon(index, ucMarkerIcon(set));
}

// Gives 2 or 1 as stored above, and 0 for a page that is not in the tab control or has not been
// marked yet.
int TfrmUcar::SearchTabMarker(QWidget *page) const
{
    const int index = PageControllSearch->indexOf(page);
    return index < 0 ? 0 : PageControllSearch->tabBar()->tabData(index).toInt();
}

void TfrmUcar::setSearchImageIndexCustomer()
{
    bool set = chk_vehicle_leasing_own_managed_search->checkState() != Qt::PartiallyChecked ||
               ucAnyChecked(ChkListBoxVevoiStatusz);
    for (QCheckBox *b : CHBErt)
        set = set || b->isChecked();
    for (TZComboEdit *e : {EditVevo, EditVevoContact, EditLizing, EditLizingContact})
        set = set || !e->text().isEmpty();
    // This page and the next two are addressed by position, so moving the filter tabs would put
    // the dots on the wrong ones. The fourth is found by its widget.
    setSearchTabMarker(PageControllSearch->widget(0), set);
}

void TfrmUcar::setSearchImageIndexSupplier()
{
    bool set = ucAnyChecked(chk_list_box_sites) || cb_Beszamitas->isChecked() ||
               cbSTOCK_ELIMINATION_INDICATOR_Search->isChecked() || cbASSET_FLG_Search->isChecked() ||
               !rgVehicleStockAll->isChecked() || !EditSeller->text().isEmpty() || !EditSellerContact->text().isEmpty();
    for (QCheckBox *b : CHBLok)
        set = set || b->isChecked();
    setSearchTabMarker(PageControllSearch->widget(1), set);
}

// Besides the marker this keeps the date controls consistent, so it must run after each change to
// the date boxes, including changes made by code.
void TfrmUcar::setSearchImageIndexDates()
{
    bool set = CHBDatum_Null->isChecked();
    for (QCheckBox *b : CHBDatum)
        set = set || b->isChecked();
    setSearchTabMarker(PageControllSearch->widget(2), set);
    // "Nem kitöltött dátum" only with a date kind; with it the dates mean nothing.
    CHBDatum_Null->setEnabled(set);
    if (!set)
        CHBDatum_Null->setChecked(false);
    // The range is open for input only while a date kind is ticked and CHBDatum_Null is not.
    // Otherwise both ends are emptied as well as disabled, so no greyed-out date lingers.
    const bool dates = set && !CHBDatum_Null->isChecked();
    for (TZDateEdit *d : {sDatumTol, sDatumIg}) {
        d->setEnabled(dates);
        if (!dates)
            d->SetDate(NoDate);
    }
}

void TfrmUcar::setSearchImageIndexOthers()
{
    bool set = chk_usage_obligation_search->isChecked() || chk_decommissioning_flg_search->isChecked();
    // A user list counts only when its data set is open and at least one key is ticked.
    for (const UcUsers &u : ucUsers)
        set = set || (ucListOpen(this->*u.list) && !CheckComboSelectedKeys(this->*u.list).isEmpty());
    for (TZDateEdit *d : {de_usage_obligation_date_from, de_usage_obligation_date_to, de_decommissioning_from_from,
                          de_decommissioning_from_to, de_decommissioning_to_from, de_decommissioning_to_to})
        set = set || d->Date() != NoDate;
    setSearchTabMarker(tsSearchByOthers, set);
}

// Meant to run once per form: the handlers are lambdas, so a second call would connect them again
// and run each twice per change. The calls at the end give the tabs their first state, before any
// signal has come.
void TfrmUcar::wireSearchMarkers()
{
    const auto customer = [this] { setSearchImageIndexCustomer(); };
    const auto supplier = [this] { setSearchImageIndexSupplier(); };
    const auto dates = [this] { setSearchImageIndexDates(); };
    const auto others = [this] { setSearchImageIndexOthers(); };
    for (QCheckBox *b : CHBErt)
        connect(b, &QCheckBox::toggled, this, customer);
    connect(chk_vehicle_leasing_own_managed_search, &QCheckBox::stateChanged, this, customer);
    connect(ChkListBoxVevoiStatusz, &QListWidget::itemChanged, this, customer);
    for (TZComboEdit *e : {EditVevo, EditVevoContact, EditLizing, EditLizingContact})
        connect(e, &QLineEdit::textChanged, this, customer);
    for (QCheckBox *b : CHBLok)
        connect(b, &QCheckBox::toggled, this, supplier);
    // Of the three stock choices only "All" is wired. Its toggled signal comes both when it is
    // chosen and when it is left, and the marker asks for nothing else.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{cb_Beszamitas, cbSTOCK_ELIMINATION_INDICATOR_Search,
                                                                       cbASSET_FLG_Search, rgVehicleStockAll})
        connect(b, &QAbstractButton::toggled, this, supplier);
    connect(chk_list_box_sites, &QListWidget::itemChanged, this, supplier);
    for (TZComboEdit *e : {EditSeller, EditSellerContact})
        connect(e, &QLineEdit::textChanged, this, supplier);
    for (QCheckBox *b : CHBDatum)
        connect(b, &QCheckBox::toggled, this, dates);
    connect(CHBDatum_Null, &QCheckBox::toggled, this, dates);
    // Leaving one end of the range with the other empty sets that one day.
    connect(sDatumTol, &QLineEdit::editingFinished, this, [this] {
        // With the start set to the 5th and no end, the end becomes the 5th too. An end that is
        // already filled is left alone.
        if (sDatumIg->Date() == NoDate && sDatumTol->Date() != NoDate)
            sDatumIg->SetDate(sDatumTol->Date());
    });
    connect(sDatumIg, &QLineEdit::editingFinished, this, [this] {
        if (sDatumTol->Date() == NoDate && sDatumIg->Date() != NoDate)
            sDatumTol->SetDate(sDatumIg->Date());
    });
    for (QCheckBox *b : {chk_usage_obligation_search, chk_decommissioning_flg_search})
        connect(b, &QCheckBox::toggled, this, others);
    for (TZDateEdit *d : {de_usage_obligation_date_from, de_usage_obligation_date_to, de_decommissioning_from_from,
                          de_decommissioning_from_to, de_decommissioning_to_from, de_decommissioning_to_to})
        connect(d, &QLineEdit::textChanged, this, others);
    // The markers follow when the drop-down closes. Ticks set by code do not pass through here,
    // which is one reason why loading a set refreshes the markers itself.
    for (const UcUsers &u : ucUsers)
        connect(this->*u.list, &TZCustomDBLookupComboBox::OnCloseUp, this, others);
    // The order must match the cases of searchDatePair, the titles and ucPresetIds: the position
    // is the pair's index throughout.
    const TZButton *presetButtons[4] = {btn_set_date_supp, btn_usage_obligation_date, btn_decommissioning_from,
                                        btn_decommissioning_to};
    // The lambda keeps its own copy of the index, as the loop variable is gone by the time a
    // button is clicked.
    for (int pair = 0; pair < 4; ++pair)
        connect(presetButtons[pair], &QPushButton::clicked, this, [this, pair] { ChooseSearchDateInterval(pair); });
    setSearchImageIndexCustomer();
    setSearchImageIndexSupplier();
    setSearchImageIndexDates();
    setSearchImageIndexOthers();
}

// Maps a pair index to its from and to editors: 0 is the main search range, 1 the usage
// obligation, 2 and 3 the start and end of decommissioning.
std::pair<TZDateEdit *, TZDateEdit *> TfrmUcar::searchDatePair(int pair) const
{
    switch (pair) {
    case 0:
        return {sDatumTol, sDatumIg};
    case 1:
        return {de_usage_obligation_date_from, de_usage_obligation_date_to};
    case 2:
        return {de_decommissioning_from_from, de_decommissioning_from_to};
    default:
        return {de_decommissioning_to_from, de_decommissioning_to_to};
    }
}

// The index must lie in 0 to 3, since it also picks the title and the preset without a check.
void TfrmUcar::ChooseSearchDateInterval(int pair)
{
    const auto [from, to] = searchDatePair(pair);
    static const char *const titles[4] = {"Dátum keresés", "Tartási köt. ideje", "Forgalomból kivonás -tól",
                                          "Forgalomból kivonás -ig"};
    ShowDateIntervalDialog(GetLangText(0, QString::fromUtf8(titles[pair])), from, to, gl_date_presets[pair]);
    // Pair 0 lies on the dates page, the other three on the page of other filters, so only the
    // marker concerned is refreshed.
    if (pair == 0)
        setSearchImageIndexDates();
    else
        setSearchImageIndexOthers();
}

void TfrmUcar::b_prjsel_searchClick()
{
    QString code, name;
    // Cancelling keeps the project chosen before.
    if (!TNeighbourServices::SelectProjectForSearch(this, code, name))
        return;
    SearchProjectGuid = code;
    e_project_search->setText(name);
}
