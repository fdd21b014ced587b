// The saved criteria of the repair-order item statistics (form 113): what a set keeps,
// how it is read back, and the user's default set loaded when the window opens and after
// "Feltétel törlés". The chosen output fields are kept as their catalogue numbers, so a
// set restores the same fields in any language.

#include "serviceadmin/search/wfitemsearch.h"

#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "serviceadmin/core/wfitemcore.h"
#include "shell/savedsearch.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>

#include <tuple>
#include <utility>

using namespace qiro::serviceadmin;

namespace {

// Stores the window's criteria as numbered values and puts them back. Tables pair each stored key
// with a member pointer, so saving and loading walk the same lists and a control added to a table
// is handled in both directions. b_sscsaveClick fills the save dialog from the controls and picked
// ids. b_sscloadClick and loadDefaultSet differ in how the set is found, and both end in
// Load_Search_Crit, which runs with m_loading raised. The order inside that method matters,
// because some steps build on values restored just before them.
constexpr int WfItemSearchFormId = 113;

using Frm = TWorkform_item_search_frm;

// What a set keeps: the texts, the sum boxes and the check lists by their keys.
const struct
{
    // The number under which the value lies in a stored set. It must stay with its control:
    // renumbering an entry would make sets that are already saved fill the wrong box or none.
    int key;
    QLineEdit *Frm::*edit;
} wfSetEdits[] = {{40, &Frm::e_licplate},   {50, &Frm::e_ownorder},    {60, &Frm::eb_vin},
                  {70, &Frm::e_model},      {80, &Frm::e_productyear}, {90, &Frm::e_wkfnum_from},
                  {100, &Frm::e_wkfnum_to}, {110, &Frm::e_damage},     {120, &Frm::e_invnumber},
                  {130, &Frm::e_job_desc},  {140, &Frm::e_item_desc}};
// The boxes with choosers: their texts (the picked codes are kept beside, 220 and 250).
const struct
{
    // Keys below 200 also occupy the next number, where the picked id is kept: 150 holds the text
    // of ce_brand and 151 its id. A new entry in that range needs both numbers free, and 152 is
    // already taken by dbc_site.
    int key;
    TZComboEdit *Frm::*edit;
} wfSetComboEdits[] = {{150, &Frm::ce_brand},  {160, &Frm::ce_Model},     {170, &Frm::ce_Type},
                       {180, &Frm::ce_Design}, {190, &Frm::ce_motorcode}, {200, &Frm::e_labour},
                       {230, &Frm::ce_fcj}};
const struct
{
    int key;
    QCheckBox *Frm::*box;
} wfSetBoxes[] = {{310, &Frm::chk_quantity},    {320, &Frm::chk_complete},      {321, &Frm::chk_parts_value},
                  {322, &Frm::chk_prodtime},    {330, &Frm::chk_wkf_value},     {340, &Frm::chk_invvalue},
                  {341, &Frm::chk_arbevetel},   {342, &Frm::chk_suppl_val},     {343, &Frm::chk_rabbat},
                  {344, &Frm::chk_part_labour}, {345, &Frm::chk_only_accepted}, {346, &Frm::chk_accepted},
                  {347, &Frm::chk_gar_margin},  {348, &Frm::chk_claim}};
const struct
{
    int key;
    TZDBCheckComboBox *Frm::*list;
} wfSetLists[] = {{360, &Frm::dbc_wkfstatus},  {370, &Frm::dbc_jobtype},    {380, &Frm::dbc_job_paytype},
                  {390, &Frm::dbc_jobstatus},  {400, &Frm::dbc_job_origin}, {430, &Frm::dbc_itemtype},
                  {440, &Frm::dbc_itemstatus}, {460, &Frm::dbc_oradij},     {470, &Frm::dbc_invbook},
                  {410, &Frm::dbc_gwetype},    {420, &Frm::dbc_bmi_type}};
const struct
{
    int key;
    TZDBLookupComboBox *Frm::*lookup;
} wfSetLookups[] = {{152, &Frm::dbc_site},     {270, &Frm::dbc_foreman},  {290, &Frm::dbc_skill},
                    {260, &Frm::dbc_fcjmodel}, {280, &Frm::dbc_artgroup}, {300, &Frm::dbc_worker_group},
                    // The article group once more: sets saved with only this key still load it.
                    {450, &Frm::dbc_artgroup}};

} // namespace

void TWorkform_item_search_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(WfItemSearchFormId, m_loadedSetId);
    // The dialog receives every value before exec(), so what is stored is the state of the window
    // at the moment of the click.
    for (const auto &e : wfSetEdits)
        save.add_str(e.key, (this->*e.edit)->text());
    for (const auto &e : wfSetComboEdits)
        save.add_str(e.key, (this->*e.edit)->text());
    // The picked ids beside their boxes' texts.
    for (const auto &e : wfSetComboEdits)
        if (e.key < 200)
            save.add_int(e.key + 1, (this->*e.edit)->CustomValue().toInt());
    save.add_int(210, m_labourId);
    save.add_str(220, m_labourCode);
    save.add_int(240, m_fcjId);
    save.add_str(250, m_fcjCode);
    save.add_int(10, m_alvId);
    save.add_int(20, m_payerId);
    save.add_int(30, m_ownerId);
    for (const auto &l : wfSetLookups)
        save.add_int(l.key, (this->*l.lookup)->KeyValue().toInt());
    for (const auto &b : wfSetBoxes)
        save.add_checkbox(b.key, (this->*b.box)->isChecked(), false);
    save.add_int(350, grp_counts->ItemIndex());
    save.add_int(351, grp_invoice_date_type->ItemIndex());
    for (const auto &l : wfSetLists)
        save.add_lookup_keys(l.key, this->*l.list);
    // Dates come back through their range's preset; a typed range has none (-1).
    const int presetKeys[8] = {480, 490, 500, 510, 520, 521, 522, 523};
    for (int range = 0; range < 8; ++range)
        save.add_int(presetKeys[range], m_presets[range]);
    save.add_int(524, grp_waiter_indicator->ItemIndex());
    save.add_str(600, deExportFileDir->text());
    save.add_str(601, e_export_filename->text());
    save.add_grid_layout(1000, data_grid);
    // Captions that WfItemFieldByText does not know give a negative number and are left out of the
    // set.
    QStringList numbers;
    for (const QString &text : ChosenFields())
        if (const int entry = WfItemFieldByText(text); entry >= 0)
            numbers << QString::number(entry);
    save.add_strings(1100, numbers);
    // The id is taken over after a successful save, so the next save passes this set to Set_formid
    // as the current one.
    if (save.exec() == QDialog::Accepted)
        m_loadedSetId = save.SetId();
}

void TWorkform_item_search_frm::b_sscloadClick()
{
    Tsscload_frm load(this);
    load.Set_formid(WfItemSearchFormId);
    if (load.exec() != QDialog::Accepted)
        return;
    // Old criteria go first, with false so that the user's default set is not loaded in between
    // and mixed with the selected one.
    clearCriteria(false);
    m_loadedSetId = load.SelectedSetId();
    m_loadedSetName = load.SelectedSetName();
    Load_Search_Crit(&load);
}

void TWorkform_item_search_frm::loadDefaultSet()
{
    m_defaultSetId = DefaultSavedSearchSetId(WfItemSearchFormId);
    if (m_defaultSetId.isEmpty())
        return;
    Tsscload_frm load(this);
    // open_ssc reads the set by its id, without the dialog that b_sscloadClick shows. If it fails,
    // the loaded set's id and name stay as they were.
    if (!load.open_ssc(m_defaultSetId))
        return;
    m_defaultSetName = SavedSearchSetName(m_defaultSetId);
    m_loadedSetId = m_defaultSetId;
    m_loadedSetName = m_defaultSetName;
    Load_Search_Crit(&load);
}

void TWorkform_item_search_frm::Load_Search_Crit(Tsscload_frm *load)
{
    // The former value is remembered instead of assuming false, and the scope guard puts it back
    // on leaving, so a caller that is itself loading stays in that state.
    const bool wasLoading = std::exchange(m_loading, true);
    const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    for (const auto &e : wfSetEdits)
        load->load_edit(e.key, this->*e.edit);
    for (const auto &e : wfSetComboEdits)
        load->load_edit(e.key, this->*e.edit);
    for (const auto &e : wfSetComboEdits)
        if (e.key < 200) {
            // A missing id reads as -1 and, like 0, becomes an invalid QVariant, which leaves the
            // box with its text but without a picked id.
            const int id = load->get_int(e.key + 1, -1);
            (this->*e.edit)->SetCustomValue(id > 0 ? QVariant(id) : QVariant());
        }
    // Missing or negative ids end as 0, the value that means none picked.
    m_labourId = qMax(0, load->get_int(210, -1));
    m_labourCode = load->get_str(220);
    m_fcjId = qMax(0, load->get_int(240, -1));
    m_fcjCode = load->get_str(250);
    for (const auto &[key, edit, id] :
         {std::tuple{10, ce_alv, &m_alvId}, std::tuple{20, ce_payer, &m_payerId},
          std::tuple{30, ce_owner, &m_ownerId}}) {
        *id = qMax(0, load->get_int(key, 0));
        // The set holds just the customer's id. The box is emptied first and DisplayCustomer fills
        // it from the id, so id 0 leaves an empty box.
        edit->clear();
        if (*id > 0)
            DisplayCustomer(*id, 0, edit);
    }
    for (const auto &l : wfSetLookups) {
        // A set with just 450 = 12 first empties the article group at key 280 and then fills it
        // here, so the 450 row must stay behind the 280 row in the table.
        const int value = load->get_int(l.key, 0);
        // The article group's second key only confirms the first: a set without it keeps
        // the group its first key gave.
        if (l.key == 450 && value <= 0)
            continue;
        (this->*l.lookup)->SetKeyValue(value > 0 ? QVariant(value) : QVariant());
    }
    for (const auto &b : wfSetBoxes)
        load->load_checkbox(b.key, this->*b.box, false);
    // Index 3 is the fallback: a missing value reads as 3, and a stored 7 is outside 0 to 3 and
    // becomes 3 as well.
    const int counts = load->get_int(350, 3);
    grp_counts->SetItemIndex(counts >= 0 && counts <= 3 ? counts : 3);
    grp_invoice_date_type->SetItemIndex(load->get_int(351, 0) == 1 ? 1 : 0);
    for (const auto &l : wfSetLists) {
        (this->*l.list)->GetCheckedList()->Clear();
        load->load_lookup_selection(l.key, this->*l.list, false);
        // The item type rule runs once the item types are back.
        if (l.list == &Frm::dbc_itemtype) {
            // The flag is lowered just for this call, so the rule runs as it would after a user's
            // choice, and is raised again for the lists that follow.
            m_loading = false;
            itemTypeRule();
            m_loading = true;
        }
    }
    // The same keys in the same order as in b_sscsaveClick: range 0 is 480, range 4 is 520 and
    // range 7 is 523. Both arrays have to change together.
    const int presetKeys[8] = {480, 490, 500, 510, 520, 521, 522, 523};
    for (int range = 0; range < 8; ++range) {
        // The number is kept even for a range without date boxes, where rangeFrom gives null and
        // there is nothing to apply.
        m_presets[range] = load->get_int(presetKeys[range], -1);
        if (rangeFrom(range))
            ApplyDateIntervalPreset(rangeFrom(range), rangeTo(range), m_presets[range]);
    }
    const int waiter = load->get_int(524, 3);
    grp_waiter_indicator->SetItemIndex(waiter >= 0 && waiter <= 3 ? waiter : 3);
    load->load_edit(600, deExportFileDir);
    load->load_edit(601, e_export_filename);
    load->load_layout_table(1000, m_layout.get());
    QStringList chosen;
    // Entries without a text in the catalogue are skipped. If none remains, the field list keeps
    // what it shows instead of becoming empty.
    for (int entry : load->get_ints(1100))
        if (const QString text = WfItemFieldText(entry); !text.isEmpty())
            chosen << text;
    if (!chosen.isEmpty())
        SetChosenFields(chosen);
    // Runs last, since it checks the chosen fields against the boxes and both must be restored by
    // then.
    verify_fields();
}
