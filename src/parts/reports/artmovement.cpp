/*
 * Lets the user filter articles and shows their stock, order and price figures in a grid with
 * twelve month columns and two year columns. A search gathers the filter controls into a criteria
 * object, has the statement and its parameters built from that, and opens the query behind the
 * grid. Changing a filter closes the result and makes Search available again, so rows found under
 * older filters do not stay on screen. While filters are set by code, m_loading holds that
 * reaction back, and the caller triggers it once at the end. Filters and grid layout can be saved
 * as a named set, and a default set is loaded when the window opens.
 */
#include "parts/reports/artmovement.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/core/artmovementquery.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace qiro::masterdata;
using qiro::parts::TArtMovementCriteria;

namespace {

// Saved sets are stored and looked up under this number, for saving, loading and finding the
// default set alike. With another value the sets users already have would no longer be found.
constexpr int ArtMovementFormId = 122;

// The literals hold accented letters in UTF-8, so they must go through fromUtf8; reading them as
// Latin-1 would garble captions such as "Márka".
QString amText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The checked keys come as text. toInt() gives 0 for text that is not a number, so such keys are
// dropped together with zero and negative ones: "12", "x", "0", "7" yields 12 and 7.
QList<int> amKeys(TZDBCheckComboBox *c)
{
    QList<int> out;
    for (const QString &k : CheckComboSelectedKeys(c))
        if (const int id = k.toInt(); id > 0)
            out << id;
    return out;
}

// findData() returns -1 for an unknown key, which std::max turns into 0, so the first entry is
// chosen instead of none. If the index changes, the box's change signal fires, which is why
// callers set m_loading first.
void amSetKey(QComboBox *c, int key)
{
    c->setCurrentIndex(std::max(0, c->findData(key)));
}

// A field of the list row whose key is chosen in the box.
QVariant amListValue(TDataSource *source, const char *keyField, const QVariant &key, const char *field)
{
    // A null source, a closed data set, an unknown field and a key that is not found all end in an
    // invalid QVariant, which the caller can tell apart from a stored 0.
    TDataSet *rows = source ? source->DataSet() : nullptr;
    if (!rows || !rows->Active())
        return QVariant();
    const TField *k = rows->FindField(QString::fromLatin1(keyField));
    const TField *f = rows->FindField(QString::fromLatin1(field));
    for (int r = 0; k && f && r < rows->RecordCount(); ++r)
        if (rows->ValueAt(r, k) == key)
            return rows->ValueAt(r, f);
    return QVariant();
}

} // namespace

// The order matters: queries first, then the controls that use their sources, then the lists, and
// only then the signal connections, so that filling the lists does not set off the handlers. The
// defaults follow, and the user's default set may overwrite them.
Tvolvo_partlist_frm::Tvolvo_partlist_frm(QWidget *owner) : TZForm(owner), m_layout(std::make_unique<TZMemTable>())
{
    SetName(QStringLiteral("volvo_partlist_frm"));
    setWindowTitle(amText(1011690, "Cikk forgalom"));
    m_query = NewPartsQuery(this, m_source);
    m_query->Name = QStringLiteral("Q_art");
    m_groups = NewPartsQuery(this, m_groupsSource);
    m_custypes = NewPartsQuery(this, m_custypesSource);
    // The data module may be absent. Then ClockToday() gives the day, and the brand, currency and
    // price type defaults further down are skipped.
    Tdata_mod *dm = Tdata_mod::Instance();
    // The months are counted back from the server's day as the window opens.
    m_today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();

    // Hands the widget back with its own type, so creating, naming and assigning fit in one
    // expression.
    const auto named = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    const auto button = [this, named](const char *name, int id, const char *caption) {
        return named(new QPushButton(amText(id, caption), this), name);
    };
    dbc_site = named(new QComboBox(this), "dbc_site");
    l_site = new TZLabel(amText(1003284, "Site"), this);
    dbc_brand = named(new QComboBox(this), "dbc_brand");
    l_brand = new TZLabel(amText(2002933, "Márka"), this);
    dbc_currency = named(new QComboBox(this), "dbc_currency");
    dbc_pricetype = named(new QComboBox(this), "dbc_pricetype");
    dbc_artgroups = NewPartsCheckList(this, "dbc_artgroups", "ARTGROUP_ID");
    dbc_custypes = NewPartsCheckList(this, "dbc_custypes", "CUSTYPE_ID");
    chk_factory = named(new QCheckBox(amText(0, "Csak gyári cikkek"), this), "chk_factory");
    chk_factory->setChecked(true);
    rgrp_layout = named(new TZRadioGroup(this), "rgrp_layout");
    // The order of the items must match the layout constants in qiro::parts, because the item
    // index is passed on unchanged as the layout of the criteria.
    rgrp_layout->SetItems({amText(0, "Egyszerű"), amText(0, "Teljes")});
    rgrp_layout->SetColumns(2);
    rgrp_layout->SetItemIndex(qiro::parts::amlFull);
    b_search = button("b_search", 1008309, "Search");
    b_details = button("b_details", 1001120, "Details");
    b_print = button("b_print", 2001072, "Print");
    b_xls = button("b_xls", 1075042, "&XLS file");
    b_cancel = button("b_cancel", 1000036, "Cancel");
    b_sscsave = button("b_sscsave", 1002285, "Feltetel mentese");
    b_sscload = button("b_sscload", 1002286, "feltetelek");
    b_reset = button("b_reset", 1008404, "Feltétel &törlés");

    tv = PartsListGrid(this, "tv", m_source.get(),
                       {{"ART_NUMBER", 1002048, "cikkszám"},
                        {"ARTNAME", 1002049, "Cikknév"},
                        {"FULL_STORE", 1011283, "Raktárkészlet"},
                        {"SUPPLIER_ORDER", 1002249, "Rendelt"},
                        {"SUPLIER_PRICE", 1002091, "Szállítói ár"}});
    // Counting from the first of the month keeps addMonths() away from month lengths. With 15
    // March 2024 as today, S0 is headed 2024.03, S3 2023.12 and S11 2023.04.
    const QDate month(m_today.year(), m_today.month(), 1);
    for (int i = 0; i < 12; ++i) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QStringLiteral("S%1").arg(i));
        column->SetCaption(month.addMonths(-i).toString(QStringLiteral("yyyy.MM")));
    }
    for (const auto &[field, id, caption] : {std::tuple{"LOCATOR", 1003358, "Lokátor"},
                                             std::tuple{"FIRST_SUPPLY", 0, "Első bevétel"},
                                             std::tuple{"LAST_SUPPLY", 1011650, "last_supply"},
                                             std::tuple{"LAST_SALE", 1003698, "last sale"}}) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QString::fromLatin1(field));
        column->SetCaption(amText(id, caption));
    }
    // SY0 is headed with the current year and SY1 with the one before, for example 2024 and 2023.
    for (int i = 0; i < 2; ++i) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        column->SetFieldName(QStringLiteral("SY%1").arg(i));
        column->SetCaption(QString::number(m_today.year() - i));
    }

    auto *filters = new QGridLayout;
    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(amText(id, text), this);
        l->setBuddy(buddy);
        return l;
    };
    l_brand->setBuddy(dbc_brand);
    l_site->setBuddy(dbc_site);
    filters->addWidget(l_brand, 0, 0);
    filters->addWidget(dbc_brand, 0, 1);
    filters->addWidget(label(1002006, "Artgroup", dbc_artgroups), 1, 0);
    filters->addWidget(dbc_artgroups, 1, 1);
    filters->addWidget(l_site, 2, 0);
    filters->addWidget(dbc_site, 2, 1);
    filters->addWidget(label(1001004, "Cus t&ype", dbc_custypes), 3, 0);
    filters->addWidget(dbc_custypes, 3, 1);
    filters->addWidget(label(1000287, "Pénznem", dbc_currency), 0, 2);
    filters->addWidget(dbc_currency, 0, 3);
    filters->addWidget(label(0, "Ártípus", dbc_pricetype), 1, 2);
    filters->addWidget(dbc_pricetype, 1, 3);
    filters->addWidget(chk_factory, 2, 2, 1, 2);
    filters->addWidget(rgrp_layout, 3, 2, 1, 2);
    filters->addWidget(b_search, 0, 4);
    filters->addWidget(b_sscsave, 1, 4);
    filters->addWidget(b_sscload, 2, 4);
    filters->addWidget(b_reset, 3, 4);
    filters->setColumnStretch(5, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_details, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);
    resize(1250, 620);

    m_loading = true;
    FillPartsSiteCombo(dbc_site, l_site, true);
    if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance()) {
        // The source is passed as a callable so that fetching the list also happens inside the
        // try. Each box is guarded on its own: if one list fails, the others are still filled.
        const auto fill = [](QComboBox *c, const auto &source, const char *key, const char *text) {
            try {
                FillPartsCombo(c, source(), key, text);
            } catch (const Exception &) {
            }
        };
        fill(dbc_brand, [bd] { return bd->GetSystemBrandsDS(0); }, "BRAND_ID", "BRAND");
        fill(dbc_currency, [bd] { return bd->GetCurrencyDS(); }, "CURRENCY_ID", "NAME");
        fill(dbc_pricetype, [bd] { return bd->GetSupplierPriceTypeDS(); }, "ID", "DESCRIPTION");
    }
    const TMainForm *mainForm = TMainForm::Instance();
    // The brand filter is offered only where the main window shows its own brand box. The
    // visibility set here also decides later whether the brand counts, since Criteria() and
    // loadArtGroups() ask isHidden().
    const bool brands = mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden();
    l_brand->setVisible(brands);
    dbc_brand->setVisible(brands);
    m_custypes->SetSql({QStringLiteral("select custype_id, description from custype where deleted is null order by "
                                       "description")});
    try {
        m_custypes->Open();
        dbc_custypes->SetListSource(m_custypesSource.get());
    } catch (const Exception &) {
        // Without the list no customer type is chosen.
    }
    m_loading = false;
    // The template is fetched once per window; each search passes it to BuildArtMovementQuery()
    // along with the current criteria.
    m_kept = qiro::parts::ArtMovementSqlTemplate();

    ConnectPartsAction(b_search, this, [this] { b_searchClick(); });
    ConnectPartsAction(b_sscsave, this, [this] { b_sscsaveClick(); });
    ConnectPartsAction(b_sscload, this, [this] { b_sscloadClick(); });
    ConnectPartsAction(b_reset, this, [this] { b_resetClick(); });
    connect(b_details, &QPushButton::clicked, this, [this] {
        if (Tdata_mod *d = Tdata_mod::Instance())
            d->ShowPartInfoSearch(currentArticleNumber());
    });
    // Both buttons open the same export and print dialog, with the checked article groups as its
    // descriptive text.
    for (QPushButton *b : {b_print, b_xls})
        connect(b, &QPushButton::clicked, this,
                [this] { ShowGridExportPrint(this, tv, windowTitle(), dbc_artgroups->DisplayText(), true, true); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The group list depends on the brand, so it is reloaded even while m_loading is set; only
    // filterChanged() heeds that flag.
    connect(dbc_brand, &QComboBox::currentIndexChanged, this, [this] {
        loadArtGroups();
        filterChanged();
    });
    for (QComboBox *c : {dbc_site, dbc_currency, dbc_pricetype})
        connect(c, &QComboBox::currentIndexChanged, this, &Tvolvo_partlist_frm::filterChanged);
    // These boxes report when their list closes, so ticking several entries in a row counts as one
    // change.
    for (TZDBCheckComboBox *c : {dbc_artgroups, dbc_custypes})
        connect(c, &TZDBCheckComboBox::OnCloseUp, this, [this] { filterChanged(); });
    connect(chk_factory, &QCheckBox::toggled, this, &Tvolvo_partlist_frm::filterChanged);
    connect(rgrp_layout, &TZRadioGroup::OnChange, this, &Tvolvo_partlist_frm::filterChanged);

    // The defaults, then the user's default set for this window when there is one.
    m_loading = true;
    if (dm) {
        amSetKey(dbc_brand, dm->CurrentBrandId());
        amSetKey(dbc_currency, dm->DefaultCurrencyData().currency_id);
        amSetKey(dbc_pricetype, dm->GetSysParamInt(QStringLiteral("supplier_price"), dm->CurrentBrandId()));
    }
    // Needed besides the brand box's handler: if the default brand was already the current entry,
    // no change signal came and the groups would still be unloaded.
    loadArtGroups();
    m_loading = false;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadFormDimensions(this);
        } catch (const Exception &) {
            // The design size stands.
        }
    }
    // A default set that fails to load is reported, but the exception must not leave the
    // constructor, or the window would not open at all.
    try {
        loadDefaultSet();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    // Without a default set nothing has called this since the flag was cleared. It puts the
    // buttons in their starting state: Search enabled, the result buttons disabled.
    filterChanged();
}

// Members are destroyed before the base class deletes the child widgets. Without detaching them
// here, the grid and the check lists would outlive the data sources they point to.
Tvolvo_partlist_frm::~Tvolvo_partlist_frm()
{
    tv->SetDataSource(nullptr);
    dbc_artgroups->SetListSource(nullptr);
    dbc_custypes->SetListSource(nullptr);
}

// In a QDialog, accept(), reject() and the close button of the title bar all end in done(), so the
// size is saved whichever way the window is closed. A failed save must not keep it open.
void Tvolvo_partlist_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->SaveFormDimensions(this);
        } catch (const Exception &) {
            // The size is not kept this time.
        }
    }
    TZForm::done(result);
}

void Tvolvo_partlist_frm::loadArtGroups()
{
    // The article groups of the chosen brand; the groups chosen before stay chosen where
    // the new list still holds them.
    const QStringList chosen = CheckComboSelectedKeys(dbc_artgroups);
    // A hidden brand box gives 0, and the statement below then lets the groups of all brands
    // through.
    const int brand = dbc_brand->isVisibleTo(this) || !dbc_brand->isHidden() ? dbc_brand->currentData().toInt() : 0;
    // The list is detached before its query closes and attached again only after a successful
    // Open(). The checked keys were read above, while the old list was still in place.
    dbc_artgroups->SetListSource(nullptr);
    m_groups->Close();
    m_groups->SetSql({QStringLiteral("select artgroup_id, code || ' ' || description description from artgroup where "
                                     "deleted is null and (:brand = 0 or is_artgroup_brand(artgroup_id, :brand) is "
                                     "not null) order by code")});
    SetRegisterParam(*m_groups, QStringLiteral("brand"), brand);
    try {
        m_groups->Open();
        dbc_artgroups->SetListSource(m_groupsSource.get());
        if (!chosen.isEmpty())
            CheckComboSelectKeys(dbc_artgroups, chosen.join(u','), QStringLiteral(","), true);
    } catch (const Exception &) {
        // Without the list no group narrows the search.
    }
}

void Tvolvo_partlist_frm::filterChanged()
{
    // Code that sets several filters at once raises the flag and calls this method itself after
    // lowering it, so the result is closed and the buttons are set once, not per control.
    if (m_loading)
        return;
    // The rows belong to the previous filters, so they go at once, and with them the buttons that
    // work on rows. Search becomes the default button, so Enter starts the new search.
    m_query->Close();
    for (QPushButton *b : {b_print, b_xls, b_details})
        b->setEnabled(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
}

TArtMovementCriteria Tvolvo_partlist_frm::Criteria() const
{
    TArtMovementCriteria c;
    c.layout = rgrp_layout->ItemIndex();
    c.artGroupIds = amKeys(dbc_artgroups);
    c.customerTypeIds = amKeys(dbc_custypes);
    // Brand id and name are filled in only for a visible box with a positive key; otherwise both
    // keep the defaults of the criteria type.
    if (!dbc_brand->isHidden() && dbc_brand->currentData().toInt() > 0) {
        c.brandId = dbc_brand->currentData().toInt();
        c.brandName = dbc_brand->currentText();
    }
    c.factoryOnly = chk_factory->isChecked();
    c.siteId = PartsSiteComboKey(dbc_site);
    c.languageId = RegisterLanguageId();
    Tdata_mod *dm = Tdata_mod::Instance();
    // The default supplier is set per brand. With no brand chosen as a filter, the user's current
    // brand is used for this lookup only; c.brandId stays untouched.
    const int brandForSupplier = c.brandId > 0 ? c.brandId : (dm ? dm->CurrentBrandId() : 0);
    const int supplier = dm ? dm->GetSysParamInt(QStringLiteral("def_sup"), brandForSupplier) : 0;
    // A missing supplier is passed as a null value, not as the number 0.
    c.supplierId = supplier > 0 ? QVariant(supplier) : QVariant();
    c.currencyId = dbc_currency->currentData().toInt();
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    const QVariant decimals =
        bd ? amListValue(bd->GetCurrencyDS(), "CURRENCY_ID", dbc_currency->currentData(), "DEC") : QVariant();
    // Testing isValid() rather than the number keeps a currency with 0 decimals at 0; only a
    // currency or list that cannot be found falls back to 2.
    c.currencyDecimals = decimals.isValid() ? decimals.toInt() : 2;
    c.priceType = dbc_pricetype->currentData().toInt();
    // The same day that produced the column captions. If the window stays open past the end of a
    // month, the query still counts from the month shown in the headings.
    c.today = m_today;
    return c;
}

// If Open() throws, the lines after it are skipped: Search stays enabled for another try and the
// result buttons keep the state filterChanged() gave them.
void Tvolvo_partlist_frm::b_searchClick()
{
    const TArtMovementCriteria c = Criteria();
    const qiro::parts::TArtMovementQuery q = qiro::parts::BuildArtMovementQuery(m_kept, c);
    m_query->Close();
    m_query->SetSql(q.sql);
    for (const auto &[name, value] : q.params)
        SetRegisterParam(*m_query, name, value);
    // The simple layout neither asks for nor shows the later months, the dates and the
    // years.
    const bool full = c.layout != qiro::parts::amlSimple;
    for (const QString &field : qiro::parts::ArtMovementFullOnlyFields())
        if (TZcxGridDBColumn *column = tv->ColumnByFieldName(field))
            column->SetVisible(full);
    // The grid's source is switched off while the query opens. The guard switches it on again at
    // the end of the block, also when Open() throws, so the grid is not left disconnected.
    m_source->SetEnabled(false);
    {
        const auto enable = qScopeGuard([this] { m_source->SetEnabled(true); });
        m_query->Open();
    }
    // m_layout holds the grid layout of the set loaded last; b_resetClick() closes it.
    Tsscload_frm::ssc_apply_grid_layout(tv, m_layout.get());
    const bool rows = m_query->RecordCount() > 0;
    for (QPushButton *b : {b_print, b_xls, b_details})
        b->setEnabled(rows);
    // The result now matches the filters, so Search stays off until filterChanged() enables it
    // again.
    b_search->setEnabled(false);
}

QString Tvolvo_partlist_frm::currentArticleNumber() const
{
    return FocusedRowValue(tv, m_query.get(), "ART_NUMBER").toString().trimmed();
}

// The key is compared with the shortcut of the main menu's part search, so that shortcut works
// here too and starts from the focused row's article. Unlike the Details button, it also works
// when there is no result. Other keys go on to the base class.
void Tvolvo_partlist_frm::keyPressEvent(QKeyEvent *event)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        event->accept();
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(currentArticleNumber());
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tvolvo_partlist_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(ArtMovementFormId, m_setId);
    // The numbers identify the values inside a stored set, and LoadCriteriaSet() reads them back
    // by the same numbers. Changing or reusing one would break sets that are already stored.
    save.add_int(1, dbc_site->currentData().toInt());
    save.add_int(10, rgrp_layout->ItemIndex());
    save.add_lookup_keys(20, dbc_artgroups);
    save.add_int(30, dbc_brand->currentData().toInt());
    save.add_int(40, dbc_currency->currentData().toInt());
    save.add_int(50, dbc_pricetype->currentData().toInt());
    save.add_lookup_keys(60, dbc_custypes);
    save.add_grid_layout(100, tv);
    // The set's id and name are taken over only when the dialog is accepted; a later save passes
    // that id to the dialog again.
    if (save.exec() == QDialog::Accepted) {
        m_setId = save.SetId();
        m_setName = save.e_sscname->text().trimmed();
    }
}

void Tvolvo_partlist_frm::b_sscloadClick()
{
    Tsscload_frm load(this);
    load.Set_formid(ArtMovementFormId);
    if (load.exec() != QDialog::Accepted)
        return;
    m_setId = load.SelectedSetId();
    m_setName = load.SelectedSetName();
    LoadCriteriaSet(&load);
}

void Tvolvo_partlist_frm::loadDefaultSet()
{
    m_defaultSetId = DefaultSavedSearchSetId(ArtMovementFormId);
    if (m_defaultSetId.isEmpty())
        return;
    // The load dialog is never shown here; it only serves to read the set. If the set cannot be
    // opened, the filters stay as they are.
    Tsscload_frm load(this);
    if (!load.open_ssc(m_defaultSetId))
        return;
    m_setId = m_defaultSetId;
    m_setName = SavedSearchSetName(m_defaultSetId);
    LoadCriteriaSet(&load);
}

void Tvolvo_partlist_frm::LoadCriteriaSet(Tsscload_frm *load)
{
    {
        // The old value is put back rather than false, so a caller that is itself loading stays in
        // that state. The guard also restores it when reading the set throws.
        const bool wasLoading = std::exchange(m_loading, true);
        const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
        // A value missing from the set is read as -1 or 0; where the box has no entry with that
        // key, amSetKey() picks the first one.
        amSetKey(dbc_site, load->get_int(1, -1));
        rgrp_layout->SetItemIndex(load->get_int(10, -1));
        amSetKey(dbc_brand, load->get_int(30, 0));
        // The brand has to be set before this, and the groups must be loaded before their checks
        // are restored, because only listed groups can be checked.
        loadArtGroups();
        // loadArtGroups() keeps earlier choices, so they are cleared here; otherwise they would
        // mix with the groups of the set.
        dbc_artgroups->GetCheckedList()->Clear();
        load->load_lookup_selection(20, dbc_artgroups, false);
        amSetKey(dbc_currency, load->get_int(40, 0));
        amSetKey(dbc_pricetype, load->get_int(50, 0));
        dbc_custypes->GetCheckedList()->Clear();
        load->load_lookup_selection(60, dbc_custypes, false);
        load->load_layout_table(100, m_layout.get());
    }
    // Called after the block, once the guard has restored the flag; inside it the call would
    // return without effect.
    filterChanged();
}

void Tvolvo_partlist_frm::b_resetClick()
{
    // For a user with a default set, resetting means loading that set again; the fixed values
    // below apply only without one.
    if (!m_defaultSetId.isEmpty()) {
        loadDefaultSet();
        return;
    }
    {
        const bool wasLoading = std::exchange(m_loading, true);
        const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
        Tdata_mod *dm = Tdata_mod::Instance();
        amSetKey(dbc_site, dm ? dm->OwnSiteId() : 0);
        amSetKey(dbc_brand, dm ? dm->CurrentBrandId() : 0);
        // Reloads the groups for the brand just set, even if the brand did not change; the choices
        // it carries over are cleared on the next line.
        loadArtGroups();
        dbc_artgroups->GetCheckedList()->Clear();
        chk_factory->setChecked(true);
        dbc_custypes->GetCheckedList()->Clear();
        amSetKey(dbc_currency, dm ? dm->DefaultCurrencyData().currency_id : 0);
        amSetKey(dbc_pricetype, 0);
        rgrp_layout->SetItemIndex(qiro::parts::amlSimple);
        // Drops the grid layout of the set loaded last. Clearing the id and name as well detaches
        // the window from that set, so the next save does not start from it.
        m_layout->Close();
        m_setId.clear();
        m_setName.clear();
    }
    filterChanged();
}
