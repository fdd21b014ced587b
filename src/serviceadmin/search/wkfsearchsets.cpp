// The saved filter sets of the repair-order search (window 107): what a set keeps, how
// it is read back (a vehicle chosen in the window keeps its plate, own order number and
// VIN), and the user's default set. The chosen fields are kept as their positions in
// the field list, so a set saved in one language restores the same columns in another.

#include "serviceadmin/search/wkfsearch.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "framework/columndefs.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "serviceadmin/core/wkfsearchcore.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

using namespace qiro::serviceadmin;

namespace {

// Saving, loading and the default-set query all pass this number; a different value in one of them
// would separate the window from its stored sets.
constexpr int WkfSearchFormId = 107;

} // namespace

// Stores each criterion under a numeric key, then shows the save dialog. LoadCriteriaSet reads the
// same keys, so renumbering one here without the other loses that criterion, and sets already
// saved keep the old number.
void Tworkform_search_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(WkfSearchFormId, m_currentSet);
    save.add_str(10, ce_lic_plate_num->text());
    save.add_str(20, ce_own_order_no->text());
    save.add_str(30, eb_vin->text());
    save.add_str(40, e_wkf_no_from->text());
    save.add_str(50, e_wkf_no_to->text());
    save.add_lookup_keys(60, dbc_wkf_status);
    save.add_lookup_keys(61, dbc_item_status);
    save.add_lookup_keys(62, dbc_ows_status);
    save.add_int(63, rg_stattype->ItemIndex());
    save.add_lookup_keys(64, dbccbox_srv_marketing_campaign);
    save.add_int(70, dbc_repair_type->KeyValue().toInt());
    save.add_int(80, dbc_job_pay_type->KeyValue().toInt());
    save.add_int(90, dbc_foreman->KeyValue().toInt());
    save.add_str(100, e_damage_no->text());
    save.add_checkbox(110, ZCheckBox1->isChecked(), false);
    // The groups take keys 111 to 118 in list order, so rgrp_gwe_finalized, the third, gets 113.
    // LoadCriteriaSet walks the same list; keep both in step and append at the end. Only 119 is
    // still free before the payer's 120.
    int key = 111;
    for (TZRadioGroup *g : {grgp_calbacked, grgp_satisfied, rgrp_gwe_finalized, rgrp_gwe_exported, grgp_reklamalt,
                            grgp_reklamacios, grgp_pref_valtott, grgp_uj_prefixu})
        save.add_int(key++, g->ItemIndex());
    // Customers are stored as ids, not as the shown text; loading rebuilds the text from the id
    // through DisplayCustomer.
    save.add_int(120, m_payerId);
    save.add_int(130, m_ownerId);
    save.add_int(140, m_contactId);
    const struct
    {
        int fromKey, toKey;
        TZDateEdit *from, *to;
    } dates[] = {{150, 160, de_from_note, de_to_note},
                 {170, 180, de_from_arrived, de_to_arrived},
                 {190, 200, de_from_close, de_to_close},
                 {210, 220, de_from_invoice, de_to_invoice},
                 {221, 222, de_from_limit, de_to_limit}};
    // An empty date edit holds NoDate, which is passed on as a null QDateTime instead of being
    // converted into a real day.
    for (const auto &d : dates) {
        save.add_date(d.fromKey, -1, QString(), d.from->Date() != NoDate ? qiro::ToQDateTime(d.from->Date()) : QDateTime());
        save.add_date(d.toKey, -1, QString(), d.to->Date() != NoDate ? qiro::ToQDateTime(d.to->Date()) : QDateTime());
    }
    save.add_str(230, e_invnumber->text());
    // Presets in the order opening, arrival, closing, deadline, invoicing.
    for (int i = 0; i < 5; ++i)
        save.add_int(240 + i * 10, m_presets[i]);
    save.add_str(281, ce_inv_usr->text());
    save.add_int(290, rgrp_address->ItemIndex());
    save.add_checkbox(310, chk_job_paytype->isChecked(), false);
    save.add_str(400, deExportFileDir->text());
    save.add_str(401, e_export_filename->text());
    save.add_grid_layout(500, tv_wkf);
    // Each found field adds one more value under key 600, and a caption that is not in the list is
    // skipped. Since positions are stored, inserting or reordering entries in WkfSearchColumns
    // changes which fields existing sets select.
    const std::vector<TZColumnDef> &defs = WkfSearchColumns();
    for (const QString &caption : ChosenFields())
        if (const int index = FindColumnDefByCaption(defs, caption); index >= 0)
            save.add_int(600, index);
    // Cancelling keeps the earlier current set, which is handed to the dialog again at the next
    // save.
    if (save.exec() == QDialog::Accepted)
        m_currentSet = save.SetId();
}

void Tworkform_search_frm::b_sscloadClick()
{
    Tsscload_frm load(this);
    load.Set_formid(WkfSearchFormId);
    if (load.exec() == QDialog::Accepted)
        LoadCriteriaSet(&load);
}

// Finds the user's default set by its id and applies it without showing the load dialog. No row, a
// failed query or a set that cannot be opened leaves the criteria untouched.
void Tworkform_search_frm::loadDefaultSet()
{
    m_defaultSet.clear();
    try {
        const QList<QVariantMap> rows = qiro::workshop::WsRows(
            QStringLiteral("select ssc_guid from default_ssc_user where ssc_form_id = :pformid and ssc_user = "
                           ":puserid"),
            {{QStringLiteral("pformid"), WkfSearchFormId},
             {QStringLiteral("puserid"),
              Tdata_mod::Instance() ? int(Tdata_mod::Instance()->LoggedUserData().id) : -1}});
        if (!rows.isEmpty())
            m_defaultSet = rows.first().value(QStringLiteral("SSC_GUID")).toString();
    } catch (const std::exception &) {
        // Without saved sets the window starts with its own defaults.
    }
    if (m_defaultSet.isEmpty())
        return;
    Tsscload_frm load(this);
    if (load.open_ssc(m_defaultSet))
        LoadCriteriaSet(&load);
}

// Puts a set that the dialog has already opened into the window's controls. Most reads carry a
// fallback for a key the set does not hold, so older sets still load after a new criterion is
// added.
void Tworkform_search_frm::LoadCriteriaSet(Tsscload_frm *load)
{
    // The old flag value is kept, so a call made while loading is already on does not switch it
    // off. The guard runs on every way out, exceptions included, and marks the results outdated
    // only after the flag is back.
    const bool wasLoading = std::exchange(m_loading, true);
    const auto restore = qScopeGuard([this, wasLoading] {
        m_loading = wasLoading;
        ResultInvalidated();
        AdjustPanelHeight();
    });
    // A dialog that reports no set id leaves the current set as it is.
    m_currentSet = load->SelectedSetId().isEmpty() ? m_currentSet : load->SelectedSetId();
    struct Customer
    {
        int key;
        TZComboEdit *edit;
        int *id;
    };
    // Zero means no customer. A missing or negative id becomes 0, and the edit then stays empty
    // instead of showing the previous customer.
    for (const Customer &c : {Customer{120, ce_payer, &m_payerId}, Customer{130, ce_owner, &m_ownerId},
                              Customer{140, ce_contact, &m_contactId}}) {
        *c.id = qMax(0, load->get_int(c.key, 0));
        c.edit->clear();
        if (*c.id > 0)
            DisplayCustomer(*c.id, 0, c.edit);
    }
    if (m_carId == 0) {
        load->load_edit(10, ce_lic_plate_num);
        load->load_edit(20, ce_own_order_no);
        load->load_edit(30, eb_vin);
    }
    load->load_edit(40, e_wkf_no_from);
    load->load_edit(50, e_wkf_no_to);
    // A locked status selection is not touched by a set. Otherwise the old ticks are cleared
    // first, so that they cannot mix with the stored ones.
    if (!m_statusLocked) {
        dbc_wkf_status->GetCheckedList()->Clear();
        load->load_lookup_selection(60, dbc_wkf_status, false);
    }
    dbc_item_status->GetCheckedList()->Clear();
    load->load_lookup_selection(61, dbc_item_status, false);
    // This lookup is restored only when its list has an open dataset; otherwise the stored choice
    // is passed over.
    if (dbc_ows_status->ListSource() && dbc_ows_status->ListSource()->DataSet() &&
        dbc_ows_status->ListSource()->DataSet()->Active())
        load->load_lookup_selection(62, dbc_ows_status, false);
    rg_stattype->SetItemIndex(qMax(0, load->get_int(63, 0)));
    dbccbox_srv_marketing_campaign->GetCheckedList()->Clear();
    load->load_lookup_selection(64, dbccbox_srv_marketing_campaign, false);
    for (const auto &[key, lookup] : {std::pair{70, dbc_repair_type}, std::pair{80, dbc_job_pay_type},
                                      std::pair{90, dbc_foreman}}) {
        // An empty lookup was saved as 0, because toInt of a null key gives 0. Here 0 turns back
        // into a null key, so nothing is selected, while a stored 5 selects key 5.
        const int value = load->get_int(key, 0);
        lookup->SetKeyValue(value > 0 ? QVariant(value) : QVariant());
    }
    load->load_edit(100, e_damage_no);
    ZCheckBox1->setChecked(load->get_bool(110, false));
    int key = 111;
    for (TZRadioGroup *g : {grgp_calbacked, grgp_satisfied, rgrp_gwe_finalized, rgrp_gwe_exported, grgp_reklamalt,
                            grgp_reklamacios, grgp_pref_valtott, grgp_uj_prefixu}) {
        // Valid positions are 0 to 2. A missing key, a saved -1 (no button chosen) or a larger
        // number all end at 2.
        const int index = load->get_int(key++, 2);
        g->SetItemIndex(index >= 0 && index <= 2 ? index : 2);
    }
    load->load_dateedit(150, de_from_note);
    load->load_dateedit(160, de_to_note);
    load->load_dateedit(170, de_from_arrived);
    load->load_dateedit(180, de_to_arrived);
    load->load_dateedit(190, de_from_close);
    load->load_dateedit(200, de_to_close);
    load->load_dateedit(210, de_from_invoice);
    load->load_dateedit(220, de_to_invoice);
    load->load_dateedit(221, de_from_limit);
    load->load_dateedit(222, de_to_limit);
    load->load_edit(230, e_invnumber);
    TZDateEdit *const from[] = {de_from_note, de_from_arrived, de_from_close, de_from_limit, de_from_invoice};
    TZDateEdit *const to[] = {de_to_note, de_to_arrived, de_to_close, de_to_limit, de_to_invoice};
    // Runs after the saved dates are in, since each preset is applied to the same pairs of edits.
    // Preset i has key 240 + i * 10, so the deadline (i = 3) is read from 270. Both arrays must
    // keep the saving order, in which invoicing comes last although its date keys precede the
    // deadline's.
    for (int i = 0; i < 5; ++i) {
        m_presets[i] = load->get_int(240 + i * 10, -1);
        ApplyDateIntervalPreset(from[i], to[i], m_presets[i]);
    }
    load->load_edit(281, ce_inv_usr);
    // Only the user's name is in the set. The old id is dropped so that it cannot stay beside a
    // new name, then the edit's button signal is raised for its handler to work from the loaded
    // text.
    m_invUserId = 0;
    if (!ce_inv_usr->text().isEmpty())
        emit ce_inv_usr->OnButtonClick();
    rgrp_address->SetItemIndex(qMax(0, load->get_int(290, 0)));
    chk_job_paytype->setChecked(load->get_bool(310, false));
    load->load_edit(400, deExportFileDir);
    load->load_edit(401, e_export_filename);
    load->load_layout_table(500, m_grid_widhts());
    QStringList chosen;
    const std::vector<TZColumnDef> &defs = WkfSearchColumns();
    // Positions outside the present list are dropped: with 40 columns, 39 is kept and 40 is not.
    // The accelerator mark is removed from the caption before it is used as a field name.
    for (int index : load->get_ints(600))
        if (index >= 0 && index < int(defs.size()))
            chosen << BuildColumnDefCaption(defs[size_t(index)]).remove(u'&');
    // With no usable position the window keeps its present fields instead of ending up with none.
    if (!chosen.isEmpty())
        SetChosenFields(chosen);
}
