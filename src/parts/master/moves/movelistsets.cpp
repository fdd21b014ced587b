// The stock movement list's saved criteria (window 101): what a set keeps, how it is read
// back, the user's default set, and "Feltétel törlés".

#include "parts/master/moves/movelist.h"

#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// The id that ties a saved set to this window. Saving, loading and the default set lookup all pass
// it, so a set stored under another number would not be offered here.
constexpr int MoveListFormId = 101;

using Frm = Tmovelist_frm;

// Text boxes and the key each is stored under. Saving and loading both walk this table, so a box
// added here is kept and read back with no other change, while a changed key cuts off the values
// already stored under the old one.
const struct
{
    int key;
    QLineEdit *Frm::*edit;
} mlSetTexts[] = {{50, &Frm::e_artname},
                  {73, &Frm::e_statcode},
                  {100, &Frm::e_searchvalue},
                  {102, &Frm::e_eurocode},
                  {330, &Frm::e_bizszamtol},
                  {340, &Frm::e_bizszamig},
                  {350, &Frm::e_szallszamtol},
                  {390, &Frm::e_lic_plate},
                  {400, &Frm::e_wkf},
                  {401, &Frm::e_file_name},
                  {550, &Frm::e_ksh}};

// Combos stored by the key of the chosen entry, not by its position, so a reordered list still
// finds its choice. dbc_statcodetype stays out (key 70) because the statistical codes must be
// reloaded right after it is set.
const struct
{
    int key;
    QComboBox *Frm::*combo;
} mlSetCombos[] = {{20, &Frm::dbc_artgroup},     {60, &Frm::dbc_ksh},         {80, &Frm::dbc_margin},
                   {90, &Frm::dbc_searchtype},   {110, &Frm::dbc_from_site},  {130, &Frm::dbc_from_worker},
                   {210, &Frm::dbc_to_site},     {230, &Frm::dbc_to_worker},  {250, &Frm::dbc_costcover}};

const struct
{
    int key;
    QCheckBox *Frm::*box;
} mlSetBoxes[] = {{30, &Frm::chk_replacement},    {40, &Frm::chk_synonym},       {72, &Frm::chk_hand_statcode},
                  {160, &Frm::chk_from_stock},    {170, &Frm::chk_from_worker},  {180, &Frm::chk_from_customer},
                  {190, &Frm::chk_from_own},      {200, &Frm::chk_from_foreign}, {270, &Frm::chk_to_stock},
                  {280, &Frm::chk_to_worker},     {290, &Frm::chk_to_customer},  {300, &Frm::chk_to_own},
                  {310, &Frm::chk_to_foreign},    {383, &Frm::chk_nincs_szamla}, {410, &Frm::chk_certified},
                  {420, &Frm::chk_not_certified}, {430, &Frm::chk_is_stornod},   {440, &Frm::chk_not_stornod},
                  {450, &Frm::chk_original_item}, {460, &Frm::chk_storno_item},  {470, &Frm::chk_ordered},
                  {480, &Frm::chk_not_ordered},   {490, &Frm::chk_booked},       {500, &Frm::chk_not_booked},
                  {510, &Frm::chk_quantity},      {520, &Frm::chk_value},        {521, &Frm::chk_konyvelt_ertek},
                  {522, &Frm::chk_listprice},     {523, &Frm::chk_sell_value},   {530, &Frm::chk_byitem},
                  {540, &Frm::chk_by_part},       {541, &Frm::chk_pdp}};

// Lists with several ticked entries. They are loaded after the combos, since the stock and code
// lists are refilled from the choices made there.
const struct
{
    int key;
    TZDBCheckComboBox *Frm::*list;
} mlSetLists[] = {{71, &Frm::dbc_statcode},   {120, &Frm::dbc_from_stock}, {220, &Frm::dbc_to_stock},
                  {261, &Frm::dbc_custype},   {320, &Frm::dbc_movetypes},  {321, &Frm::dbc_brands}};

// With nothing selected the data is an empty variant, which gives 0.
int mlComboKey(const QComboBox *c)
{
    return c->currentData().toInt();
}

// A key that is no longer in the list falls back to the first entry: for a missing key 7 findData
// gives -1 and max turns it into index 0.
void mlSetComboKey(QComboBox *c, int key)
{
    c->setCurrentIndex(std::max(0, c->findData(key)));
}

} // namespace

// Every criterion goes into the dialog before it is shown. The set's id and name are taken over
// only when the dialog is accepted, so a cancelled save leaves the current set as it was.
void Tmovelist_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(MoveListFormId, m_setId);
    save.add_str(10, e_artnumber->text());
    for (const auto &t : mlSetTexts)
        save.add_str(t.key, (this->*t.edit)->text());
    for (const auto &c : mlSetCombos)
        save.add_int(c.key, mlComboKey(this->*c.combo));
    save.add_int(70, mlComboKey(dbc_statcodetype));
    for (const auto &b : mlSetBoxes)
        save.add_checkbox(b.key, (this->*b.box)->isChecked(), false);
    for (const auto &l : mlSetLists)
        save.add_lookup_keys(l.key, this->*l.list);
    save.add_int(140, m_fromCustomerId);
    save.add_int(150, m_customerId);
    save.add_int(151, rgrp_mod_items->ItemIndex());
    save.add_int(240, m_toCustomerId);
    // Key 261 holds the full list of ticked customer types, and key 260 a single one: {3} is
    // stored as 3, while {3, 5} or an empty list gives 0. LoadCriteriaSet turns to 260 only when
    // 261 ticked nothing.
    const QList<int> types = [this] {
        QList<int> out;
        for (const QString &k : CheckComboSelectedKeys(dbc_custype))
            out << k.toInt();
        return out;
    }();
    save.add_int(260, types.size() == 1 ? types.first() : 0);
    save.add_date(370, -1, QString(), de_from_date->HasDateText() ? qiro::ToQDateTime(de_from_date->Date()) : QDateTime());
    save.add_date(380, -1, QString(), de_to_date->HasDateText() ? qiro::ToQDateTime(de_to_date->Date()) : QDateTime());
    save.add_date(381, -1, QString(), de_from_invdate->HasDateText() ? qiro::ToQDateTime(de_from_invdate->Date()) : QDateTime());
    save.add_date(382, -1, QString(), de_to_invdate->HasDateText() ? qiro::ToQDateTime(de_to_invdate->Date()) : QDateTime());
    // The third preset goes under 573 because 572 belongs to the project code. presetKeys in
    // LoadCriteriaSet must keep the same order.
    save.add_int(570, m_presets[0]);
    save.add_int(571, m_presets[1]);
    save.add_int(573, m_presets[2]);
    save.add_str(572, m_projectCode);
    save.add_grid_layout(600, tv);
    QStringList items;
    for (int item : ChosenFieldItems())
        items << QString::number(item);
    save.add_strings(1000, items);
    if (save.exec() == QDialog::Accepted) {
        m_setId = save.SetId();
        m_setName = save.e_sscname->text().trimmed();
    }
}

// Clearing comes first, so that nothing of the earlier criteria shows through where the set has no
// value. It is called with false, otherwise the default set would be loaded in between, and the id
// and name are set after it because clearCriteria empties them.
void Tmovelist_frm::b_sscloadClick()
{
    Tsscload_frm load(this);
    load.Set_formid(MoveListFormId);
    if (load.exec() != QDialog::Accepted)
        return;
    clearCriteria(false);
    m_setId = load.SelectedSetId();
    m_setName = load.SelectedSetName();
    LoadCriteriaSet(&load);
}

// Opens the default set without showing the load dialog, which serves here only as the reader. The
// id and name change only once the set could be opened.
void Tmovelist_frm::loadDefaultSet()
{
    m_defaultSetId = DefaultSavedSearchSetId(MoveListFormId);
    if (m_defaultSetId.isEmpty())
        return;
    Tsscload_frm load(this);
    if (!load.open_ssc(m_defaultSetId))
        return;
    m_setName = SavedSearchSetName(m_defaultSetId);
    m_setId = m_defaultSetId;
    LoadCriteriaSet(&load);
}

// Puts an opened set into the controls. The order matters: sites before stocks and the code type
// before the codes, because the lists must be filled before their entries can be ticked.
void Tmovelist_frm::LoadCriteriaSet(Tsscload_frm *load)
{
    // The earlier value is put back instead of false, so a load started inside another one does
    // not end the outer one's loading state. The guard also does this when a call throws.
    const bool wasLoading = std::exchange(m_loading, true);
    const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
    // A stored id below 1 means no partner: it becomes 0 and the box stays empty. The name is not
    // read from the set but shown afresh from the id.
    for (const auto &[key, edit, id] : {std::tuple{150, ce_customer, &m_customerId},
                                        std::tuple{140, ce_from_customer, &m_fromCustomerId},
                                        std::tuple{240, ce_to_customer, &m_toCustomerId}}) {
        *id = std::max(0, load->get_int(key, 0));
        edit->clear();
        if (*id > 0)
            DisplayCustomer(*id, 0, edit);
    }
    load->load_edit(10, e_artnumber);
    for (const auto &t : mlSetTexts)
        load->load_edit(t.key, this->*t.edit);
    for (const auto &c : mlSetCombos) {
        mlSetComboKey(this->*c.combo, load->get_int(c.key, 0));
        // Each stock list is refilled as soon as its site is known, ahead of the ticks set from
        // mlSetLists below.
        if (c.combo == &Frm::dbc_from_site)
            reloadStocks(true);
        if (c.combo == &Frm::dbc_to_site)
            reloadStocks(false);
    }
    mlSetComboKey(dbc_statcodetype, load->get_int(70, 0));
    reloadStatCodes(0);
    for (const auto &b : mlSetBoxes) {
        // A value box hidden from this user is left alone, so a set cannot tick what the user has
        // no way to untick. isVisibleTo looks at the box's own hiding and works before the window
        // is shown.
        if ((b.box == &Frm::chk_value && !chk_value->isVisibleTo(this)) ||
            (b.box == &Frm::chk_konyvelt_ertek && !chk_konyvelt_ertek->isVisibleTo(this)))
            continue;
        // The present state is passed as the default for a set without this key.
        load->load_checkbox(b.key, this->*b.box, (this->*b.box)->isChecked());
    }
    e_statcode->setVisible(chk_hand_statcode->isChecked());
    dbc_statcode->setVisible(!chk_hand_statcode->isChecked());
    for (const auto &l : mlSetLists) {
        (this->*l.list)->GetCheckedList()->Clear();
        load->load_lookup_selection(l.key, this->*l.list, false);
    }
    if (CheckComboSelectedKeys(dbc_custype).isEmpty())
        if (const int type = load->get_int(260, 0); type > 0)
            CheckComboSelectKeys(dbc_custype, QString::number(type), QStringLiteral(","), true);
    // Only 0 to 2 are accepted as an item index; a stored 5, for example, selects 0.
    const int mod = load->get_int(151, 0);
    rgrp_mod_items->SetItemIndex(mod >= 0 && mod <= 2 ? mod : 0);
    TZDateEdit *const from[] = {de_from_date, de_from_invdate, de_from_credate};
    TZDateEdit *const to[] = {de_to_date, de_to_invdate, de_to_credate};
    const int presetKeys[3] = {570, 571, 573};
    // Here -1 stands for a range without a stored preset, the same value clearCriteria gives the
    // second and third range.
    for (int range = 0; range < 3; ++range) {
        m_presets[range] = load->get_int(presetKeys[range], -1);
        ApplyDateIntervalPreset(from[range], to[range], m_presets[range]);
    }
    m_projectCode = load->get_str(572);
    e_project->setText(m_projectCode.isEmpty() ? QString() : TNeighbourServices::GetProjectName(m_projectCode));
    // The layout is only read into the m_layout table here; the grid itself is not touched.
    load->load_layout_table(600, m_layout.get());
    // A set without chosen fields leaves the present choice standing.
    const QList<int> items = load->get_ints(1000);
    if (!items.isEmpty())
        SetChosenFieldItems(items);
}

void Tmovelist_frm::b_resetClick()
{
    clearCriteria(true);
}

// Returns the criteria to their starting state, then loads the default set on top if asked. When
// called during a load the default set is skipped, as it would overwrite the set being read.
void Tmovelist_frm::clearCriteria(bool reloadDefault)
{
    const bool wasLoading = std::exchange(m_loading, true);
    {
        const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
        Tdata_mod *dm = Tdata_mod::Instance();
        m_articleId = 0;
        for (QLineEdit *e : {static_cast<QLineEdit *>(e_artnumber), e_artname, e_ksh, e_searchvalue, e_eurocode,
                             e_statcode, e_statcode_2, e_bizszamtol, e_bizszamig, e_szallszamtol, e_lic_plate, e_wkf,
                             static_cast<QLineEdit *>(ce_customer), static_cast<QLineEdit *>(ce_from_customer),
                             static_cast<QLineEdit *>(ce_to_customer)})
            e->clear();
        for (QComboBox *c : {dbc_artgroup, dbc_ksh, dbc_statcodetype, dbc_margin, dbc_searchtype, dbc_from_site,
                             dbc_from_worker, dbc_to_worker, dbc_costcover})
            c->setCurrentIndex(0);
        // The target site starts at the user's own site, or at the first entry when that is
        // unknown. Both stock lists are reloaded only after the two sites are set.
        mlSetComboKey(dbc_to_site, dm ? dm->OwnSiteId() : 0);
        reloadStocks(true);
        reloadStocks(false);
        for (TZDBCheckComboBox *l : {dbc_from_stock, dbc_to_stock, dbc_custype, dbc_movetypes, chkbox_jogcim})
            l->GetCheckedList()->Clear();
        m_customerId = m_fromCustomerId = m_toCustomerId = 0;
        for (QCheckBox *c : {chk_replacement, chk_synonym, chk_from_stock, chk_from_worker, chk_from_customer,
                             chk_nincs_szamla, chk_listprice, chk_konyvelt_ertek, chk_sell_value, chk_value,
                             chk_by_part})
            c->setChecked(false);
        // Opposite boxes such as chk_booked and chk_not_booked are both ticked at the start.
        for (QCheckBox *c : {chk_from_own, chk_from_foreign, chk_to_stock, chk_to_worker, chk_to_customer, chk_to_own,
                             chk_to_foreign, chk_certified, chk_not_certified, chk_is_stornod, chk_not_stornod,
                             chk_original_item, chk_storno_item, chk_ordered, chk_not_ordered, chk_booked,
                             chk_not_booked, chk_quantity, chk_byitem})
            c->setChecked(true);
        // The preset is stored as well as applied, so that a set saved right after a reset records
        // the same interval.
        m_presets[0] = 5;
        m_presets[1] = m_presets[2] = -1;
        ApplyDateIntervalPreset(de_from_date, de_to_date, 5);
        de_from_invdate->SetDate(NoDate);
        de_to_invdate->SetDate(NoDate);
        // dbc_movetypes was emptied above with the other lists, so this must come later: the reset
        // ends with every move type ticked.
        chk_allmovetype->setChecked(true);
        SelectAllCheckCombo(dbc_movetypes);
        tv->SetFilterConditions({});
        m_layout->Close();
        // Without an id the next save is no longer tied to the set loaded before.
        m_setId.clear();
        m_setName.clear();
    }
    if (reloadDefault && !wasLoading)
        loadDefaultSet();
}

bool Tmovelist_frm::eventFilter(QObject *watched, QEvent *event)
{
    const bool del =
        event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete;
    // Del in the project box clears the project, in a list its choice.
    if (watched == e_project && del) {
        m_projectCode.clear();
        e_project->clear();
        return true;
    }
    if (auto *combo = qobject_cast<QComboBox *>(watched); combo && del) {
        combo->setCurrentIndex(0);
        return true;
    }
    // A customer box left with a typed name and no partner picks one (not on the way to
    // closing the window).
    if (event->type() == QEvent::FocusOut && !m_loading) {
        const std::pair<TZComboEdit *, int *> boxes[] = {
            {ce_customer, &m_customerId}, {ce_from_customer, &m_fromCustomerId}, {ce_to_customer, &m_toCustomerId}};
        // While FocusOut is handled, focusWidget already gives the box or button receiving the
        // focus, which is how a click on either close button is told apart.
        for (const auto &[edit, id] : boxes)
            if (watched == edit && *id <= 0 && !edit->text().trimmed().isEmpty() && QApplication::focusWidget() != b_close &&
                QApplication::focusWidget() != b_close2)
                QTimer::singleShot(0, this, [this, edit, id] {
                    // The choice runs from the event loop, after the focus change is finished, and
                    // tests again because a partner may have been set or the text cleared
                    // meanwhile.
                    if (*id <= 0 && !edit->text().trimmed().isEmpty())
                        chooseCustomer(edit, *id);
                });
    }
    return TZForm::eventFilter(watched, event);
}
