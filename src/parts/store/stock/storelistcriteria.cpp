// The stock browser's saved criteria: which control is kept under which field id of the
// window's sets (form 103), the order in which a set comes back, and clearing.

#include "parts/store/stock/storelist.h"

#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/lookupadapters.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

// Saving and both ways of loading pass this one number, which ties a set to this window. A
// different number in one of them would make it look for other sets than the rest.
const int kStoreListForm = 103;

// The field ids of the sets.
enum TStoreListCrit
{
    // These numbers identify values inside sets that users have already stored, so an entry may be
    // added but not renumbered: under a new number, a load would no longer find the old value. The
    // range 200 to 342 is taken by the table in storeListCheckBoxes, so new entries must stay
    // clear of it too.
    sc_artnumber = 10,
    sc_artgroup = 20,
    sc_artname = 30,
    sc_kshtype = 40,
    sc_ksh = 50,
    sc_statcodetype = 60,
    sc_statcode = 71,
    sc_hand_statcode = 72,
    sc_e_statcode = 73,
    sc_margin = 80,
    sc_replacement = 90,
    sc_synonyms = 100,
    sc_permanent = 110,
    sc_not_permanent = 120,
    sc_searchtype = 130,
    sc_searchvalue = 140,
    sc_brands = 145,
    sc_site = 150,
    sc_stock = 160,
    sc_worker = 170,
    sc_customer = 180,
    sc_locator = 190,
    sc_last_sale_date = 350,
    sc_last_sale = 351,
    sc_last_supply_date = 352,
    sc_last_supply = 353,
    sc_search_by_part = 370,
    sc_sale_types = 380,
    sc_supply_types = 381,
    sc_export_dir = 400,
    sc_export_file = 401,
    sc_layout = 500,
    sc_fields = 1000
};

// With nothing selected, currentData is an invalid variant and the key comes out as 0, the same
// value the load falls back on for a key the set lacks.
int slKey(const QComboBox *c)
{
    return c->currentData().toInt();
}

// A key that is no longer in the list gives -1 from findData, which is raised to 0, so the box
// falls back to its first entry instead of going blank.
void slSetKey(QComboBox *c, int key)
{
    c->setCurrentIndex(std::max(0, c->findData(key)));
}

} // namespace

// The check boxes kept from 200 to 342, in the order of their field ids.
static QList<QPair<int, QCheckBox *>> storeListCheckBoxes(Tstorelist_frm *w)
{
    // Save and load both walk this table, so a box added here is kept and restored without further
    // code. Each id must be unique, and the pairing of id and box must stay fixed for sets already
    // stored.
    return {{200, w->chk_store},
            {210, w->chk_worker},
            {220, w->chk_customer},
            {230, w->chk_own},
            {240, w->chk_foreign},
            {250, w->chk_available},
            {260, w->chk_not_available},
            {270, w->chk_empty_not},
            {271, w->chk_only_free},
            {280, w->chk_only_empty},
            {290, w->chk_quantity},
            {291, w->chk_freestore},
            {300, w->chk_value},
            {310, w->chk_reserved},
            {311, w->chk_sellvalue},
            {320, w->chk_under_min},
            {330, w->chk_under_service_min},
            {340, w->chk_upper_max},
            {341, w->chk_min_value},
            {342, w->ch_max_value}};
}

// Hands each criterion to the save form under its field id and then shows that form. The window's
// own state is only read, and the result of the dialog is not used, so loaded_ssc_guid stays as it
// was.
void Tstorelist_frm::b_sscsaveClick()
{
    Tssc_saveform form(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    form.Set_formid(kStoreListForm, QString());
    form.add_str(sc_artnumber, e_artnumber->text());
    form.add_lookup_keys(sc_artgroup, dbc_artgroup);
    form.add_str(sc_artname, ce_artname->text());
    form.add_int(sc_kshtype, slKey(dbc_kshtype));
    form.add_str(sc_ksh, ce_ksh->text());
    form.add_int(sc_statcodetype, slKey(dbc_statcodetype));
    form.add_lookup_keys(sc_statcode, dbc_statcode);
    form.add_checkbox(sc_hand_statcode, chk_hand_statcode->isChecked(), false);
    form.add_str(sc_e_statcode, e_statcode->text());
    form.add_int(sc_margin, slKey(dbc_margin));
    form.add_checkbox(sc_replacement, Chk_replacement_too->isChecked(), false);
    form.add_checkbox(sc_synonyms, chk_synonyms_too->isChecked(), false);
    form.add_checkbox(sc_permanent, chk_permanent->isChecked(), false);
    form.add_checkbox(sc_not_permanent, chk_not_permanent->isChecked(), false);
    form.add_int(sc_searchtype, slKey(dbc_searchtype));
    form.add_str(sc_searchvalue, e_searchvalue->text());
    form.add_lookup_keys(sc_brands, dbc_brands);
    form.add_int(sc_site, slKey(dbc_site));
    form.add_lookup_keys(sc_stock, dbc_stock);
    form.add_int(sc_worker, slKey(dbc_worker));
    form.add_int(sc_customer, customer_id);
    form.add_str(sc_locator, e_locator->text());
    for (const auto &box : storeListCheckBoxes(this))
        form.add_checkbox(box.first, box.second->isChecked(), false);
    // An empty date is left out of the set altogether. On loading, Get_date then yields an invalid
    // value, which is turned back into NoDate.
    const auto date = [&form](int id, TZDateEdit *edit) {
        const TDateTime d = edit->Date();
        if (d != NoDate)
            form.add_date(id, -1, QString(), QDateTime(qiro::ToQDate(d), QTime(0, 0)));
    };
    date(sc_last_sale_date, deLastSaleDate);
    form.add_checkbox(sc_last_sale, cbLastSale->isChecked(), false);
    date(sc_last_supply_date, deLastSupplyDate);
    form.add_checkbox(sc_last_supply, cbLastSupply->isChecked(), false);
    form.add_checkbox(sc_search_by_part, chk_search_by_part->isChecked(), false);
    form.add_lookup_keys(sc_sale_types, dbcSaleMoveTypes);
    form.add_lookup_keys(sc_supply_types, dbcSupplyMoveTypes);
    form.add_str(sc_export_dir, deExportFileDir->text());
    form.add_str(sc_export_file, e_export_filename->text());
    form.add_grid_layout(sc_layout, dbgrid3);
    // The columns go over as texts in the user's order, with the full list beside them. If fields
    // is 2, 0, the texts at positions 2 and 0 are passed in that order, and the load turns them
    // back into 2, 0.
    QStringList chosen;
    for (int f : std::as_const(fields))
        chosen << m_fieldTexts.value(f);
    form.add_strings(sc_fields, chosen, &m_fieldTexts);
    form.exec();
}

void Tstorelist_frm::b_sscloadClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kStoreListForm);
    if (form.exec() != QDialog::Accepted)
        return;
    // Remembered before loading, because load_default_crit opens whatever set is named here. A
    // cancelled dialog returns earlier and leaves the former set remembered.
    loaded_ssc_guid = form.SelectedSetId();
    loaded_ssc_name = form.SelectedSetName();
    Load_Search_Crit(&form);
}

// Opens the set named by loaded_ssc_guid, not default_ssc_guid, so a caller that wants the default
// must copy it over first, as b_delete_critClick does. When the set can't be opened, the criteria
// stay untouched.
bool Tstorelist_frm::load_default_crit()
{
    Tsscload_frm form(this);
    form.Set_formid(kStoreListForm);
    if (!form.open_ssc(loaded_ssc_guid))
        return false;
    Load_Search_Crit(&form);
    return true;
}

// Copies an already opened set into the controls. Order matters: a control that determines
// another's list is set before that list's ticks. The initialising flag is lowered only on the
// last line, so an early return added in between would leave the window stuck in that state.
void Tstorelist_frm::Load_Search_Crit(Tsscload_frm *form)
{
    initialising = true;
    // The closing date has no field id in the sets, so a load returns to key 0 and runs the change
    // handler directly.
    slSetKey(dbc_closedate, 0);
    dbc_closedateKeyValueChanged();
    // Raised again after the handler, so the rest of the load runs with the flag up whatever the
    // handler left behind.
    initialising = true;
    if (const int customer = form->get_int(sc_customer, 0); customer > 0) {
        customer_id = customer;
        DisplayCustomer(customer, 0, ce_customer);
    }
    form->load_edit(sc_artnumber, e_artnumber);
    clearChecked(dbc_artgroup);
    form->load_lookup_selection(sc_artgroup, dbc_artgroup, false);
    form->load_edit(sc_artname, ce_artname);
    slSetKey(dbc_kshtype, form->get_int(sc_kshtype, 0));
    form->load_edit(sc_ksh, ce_ksh);
    slSetKey(dbc_statcodetype, form->get_int(sc_statcodetype, 0));
    // Runs after the type is chosen and before the ticks are loaded, so that the ticks are applied
    // to the list prepared for that type.
    statcode_init(1);
    form->load_lookup_selection(sc_statcode, dbc_statcode, false);
    form->load_checkbox(sc_hand_statcode, chk_hand_statcode, false);
    form->load_edit(sc_e_statcode, e_statcode);
    slSetKey(dbc_margin, form->get_int(sc_margin, 0));
    form->load_checkbox(sc_replacement, Chk_replacement_too, false);
    form->load_checkbox(sc_synonyms, chk_synonyms_too, false);
    form->load_checkbox(sc_permanent, chk_permanent, false);
    form->load_checkbox(sc_not_permanent, chk_not_permanent, false);
    slSetKey(dbc_searchtype, form->get_int(sc_searchtype, 0));
    form->load_edit(sc_searchvalue, e_searchvalue);
    clearChecked(dbc_brands);
    form->load_lookup_selection(sc_brands, dbc_brands, false);
    slSetKey(dbc_site, form->get_int(sc_site, 0));
    // The site's stock places come first, then the places of the set.
    get_site_stocks();
    // Drops any ticks present after the site's places were fetched, leaving only those of the set.
    clearChecked(dbc_stock);
    form->load_lookup_selection(sc_stock, dbc_stock, false);
    slSetKey(dbc_worker, form->get_int(sc_worker, 0));
    form->load_edit(sc_locator, e_locator);
    // The box's present state is the fallback here, unlike the false used for the other boxes, so
    // an id the set lacks leaves its box unchanged.
    for (const auto &box : storeListCheckBoxes(this))
        form->load_checkbox(box.first, box.second, box.second->isChecked());
    // A dead-stock half comes back ticked when its date or its box was kept.
    const auto half = [&](int dateId, int boxId, TZDateEdit *date, QCheckBox *box) {
        const QDateTime d = form->Get_date(dateId);
        date->SetDate(d.isValid() ? qiro::ToDateTime(d.date()) : NoDate);
        // A set with a date but an unticked box still switches the half on; a ticked box without a
        // date switches it on with an empty date.
        const bool on = d.isValid() || form->get_bool(boxId, false);
        const bool supply = box == cbLastSupply;
        box->setChecked(on);
        date->setEnabled(on);
        (supply ? dbcSupplyMoveTypes : dbcSaleMoveTypes)->setEnabled(on);
        // The list has to be opened now, because the kept move types are ticked further down only
        // if its dataset is active.
        if (on)
            loadMoveTypes(supply);
    };
    half(sc_last_sale_date, sc_last_sale, deLastSaleDate, cbLastSale);
    half(sc_last_supply_date, sc_last_supply, deLastSupplyDate, cbLastSupply);
    form->load_checkbox(sc_search_by_part, chk_search_by_part, false);
    form->load_layout_table(sc_layout, m_grid_widhts.get());
    QStringList chosen, available;
    form->load_strings(sc_fields, QLatin1Char('|'), &m_fieldTexts, &available, chosen);
    // A set without columns keeps the present ones. Texts not found in the field list are skipped,
    // so fields holds only valid positions.
    if (!chosen.isEmpty()) {
        fields.clear();
        for (const QString &text : std::as_const(chosen))
            if (const int i = m_fieldTexts.indexOf(text); i >= 0)
                fields << i;
    }
    // Called without its dialog, and only once fields holds the columns of the set.
    Button1Click(false);
    // A list that was never opened has no rows to tick, so it is passed over. An open one first
    // loses its default ticks, otherwise they would mix with those of the set.
    if (dbcSaleMoveTypes->ListSource() && dbcSaleMoveTypes->ListSource()->DataSet() &&
        dbcSaleMoveTypes->ListSource()->DataSet()->Active()) {
        clearChecked(dbcSaleMoveTypes);
        form->load_lookup_selection(sc_sale_types, dbcSaleMoveTypes, false);
    }
    if (dbcSupplyMoveTypes->ListSource() && dbcSupplyMoveTypes->ListSource()->DataSet() &&
        dbcSupplyMoveTypes->ListSource()->DataSet()->Active()) {
        clearChecked(dbcSupplyMoveTypes);
        form->load_lookup_selection(sc_supply_types, dbcSupplyMoveTypes, false);
    }
    form->load_edit(sc_export_dir, deExportFileDir);
    form->load_edit(sc_export_file, e_export_filename);
    initialising = false;
}

// Puts the criteria back to their starting values and then, if the user has a default set, loads
// it on top. Clearing first matters because a load leaves some controls alone when the set has no
// value for them, such as the customer.
void Tstorelist_frm::b_delete_critClick()
{
    initialising = true;
    for (QLineEdit *e : {e_artnumber, ce_artname, ce_ksh, e_searchvalue})
        e->clear();
    preset_art_id = 0;
    ksh_id = 0;
    clearChecked(dbc_artgroup);
    for (QComboBox *c : {dbc_kshtype, dbc_statcodetype, dbc_margin, dbc_searchtype})
        slSetKey(c, 0);
    for (QCheckBox *c :
         {chk_hand_statcode, Chk_replacement_too, chk_synonyms_too, chk_permanent, chk_not_permanent})
        c->setChecked(false);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        slSetKey(dbc_site, dm->OwnSiteId());
    clearChecked(dbc_stock);
    slSetKey(dbc_worker, 0);
    customer_id = 0;
    ce_customer->clear();
    e_locator->clear();
    for (QCheckBox *c :
         {chk_store, chk_customer, chk_own, chk_foreign, chk_available, chk_empty_not, chk_quantity})
        c->setChecked(true);
    for (QCheckBox *c : {chk_worker, chk_not_available, chk_inventory_loc, chk_only_empty, chk_reserved,
                         chk_under_min, chk_under_service_min, chk_upper_max, chk_min_value, ch_max_value,
                         cbLastSale, cbLastSupply, chk_search_by_part})
        c->setChecked(false);
    slSetKey(dbc_closedate, 0);
    // isHidden is true only if the box itself was hidden, so the test also works while another tab
    // page covers it; isVisible would then be false.
    chk_value->setChecked(!chk_value->isHidden());
    deLastSaleDate->SetDate(NoDate);
    deLastSupplyDate->SetDate(NoDate);
    clearChecked(dbcSaleMoveTypes);
    dbgrid3->OptionsView.SetGroupByBox(false);
    // Discards the column layout that a loaded set may have put into this table.
    m_grid_widhts->Close();
    initialising = false;
    // Called after the flag is lowered, so the handler sees this as an ordinary change of the
    // closing date.
    dbc_closedateKeyValueChanged();
    if (!default_ssc_guid.isEmpty()) {
        loaded_ssc_guid = default_ssc_guid;
        loaded_ssc_name = default_ssc_name;
        load_default_crit();
    } else {
        // Without a default set, the previously loaded one is forgotten, so its key and name no
        // longer stand for the cleared criteria.
        loaded_ssc_guid.clear();
        loaded_ssc_name.clear();
    }
}
