/*
 * Turns the filter controls into a query and shows its result in a grid whose columns are rebuilt
 * for each search. Criteria collects the controls, BuildLostSalesQuery makes the SQL and column
 * list from them, and refresh runs it. A changed filter goes through search_reset, which closes
 * the result, so the rows on screen match the filters. While m_loading is set, search_reset does
 * nothing, which lets b_resetClick and LoadCriteriaSet change many controls as one step. Criteria
 * sets are stored as numbered fields, and the saving and loading methods must agree on those
 * numbers.
 */
#include "parts/registers/losttran.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsquery.h"
#include "parts/common/tempvoucherform.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/filterbuilders.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace qiro::masterdata;
using qiro::parts::TLostSalesCriteria;
using qiro::parts::TLostSalesValueBox;

namespace {

// The number under which criteria sets are stored and found again, and below it the name that keys
// the grid layout. Changing either one cuts the window off from what users have saved.
constexpr int LostSalesFormId = 143;
const char *const LostSalesGrid = "LOST_TRAN_GRID";

QString ltText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

void ltCheckAll(TZDBCheckComboBox *c)
{
    qiro::CheckComboOf all(c);
    SelectAllLookupRows(&all);
}

} // namespace

// Builds the controls, fills the lists, and only then connects the signals. The starting criteria
// are applied at the very end by b_resetClick, which needs the lists, the connections and
// m_defaultSetId in place.
Tlosttran_frm::Tlosttran_frm(QWidget *owner) : TZForm(owner), m_layout(std::make_unique<TZMemTable>())
{
    SetName(QStringLiteral("losttran_frm"));
    setWindowTitle(ltText(1000116, "Lost sales"));
    m_query = NewPartsQuery(this, m_source);
    m_query->Name = QStringLiteral("q_sum");
    m_users = NewPartsQuery(this, m_usersSource);

    const auto named = [this](auto *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    const auto button = [this, named](const char *name, int id, const char *caption) {
        return named(new QPushButton(ltText(id, caption), this), name);
    };
    ce_part = named(new TZComboEdit(this), "ce_part");
    dbc_artgroup = named(new QComboBox(this), "dbc_artgroup");
    dbc_brands = NewPartsCheckList(this, "dbc_brands", "BRAND_ID");
    dbc_brands->SetListField(QStringLiteral("BRAND"));
    dbc_usr = NewPartsCheckList(this, "dbc_usr", "USER_ID");
    dbc_lostsaletype = NewPartsCheckList(this, "dbc_lostsaletype", "ID");
    DateEdit1 = named(new TZDateEdit(this), "DateEdit1");
    DateEdit2 = named(new TZDateEdit(this), "DateEdit2");
    for (TZDateEdit *d : {DateEdit1, DateEdit2})
        d->setMinimumWidth(110);
    chk_by_item = named(new QCheckBox(ltText(6920017, "Tételesen"), this), "chk_by_item");
    chk_quantity = named(new QCheckBox(ltText(1003191, "Quantity"), this), "chk_quantity");
    chk_searchno = named(new QCheckBox(ltText(1012315, "Keresések száma"), this), "chk_searchno");
    ListBox1 = named(new QListWidget(this), "ListBox1");
    ListBox1->setMaximumHeight(110);
    b_interval = button("b_interval", 0, "&---");
    Button1 = button("Button1", 6920018, "Define");
    b_search = button("b_search", 1008309, "Search");
    b_xls = button("b_xls", 1075042, "&XLS file");
    b_print = button("b_print", 2001072, "Print");
    b_type_mod = button("b_type_mod", 6920019, "Átminősítés");
    b_reset = button("b_reset", 1008404, "Feltétel &törlés");
    b_sscsave = button("b_sscsave", 1002285, "Feltetel mentese");
    b_sscload = button("b_sscload", 1002286, "feltetelek");
    b_close = button("b_close", 1000382, "Close");
    tv = new TZcxGridDBTableView(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tv->SetDataSource(m_source.get());

    const auto label = [this](int id, const char *text, QWidget *buddy) {
        auto *l = new TZLabel(ltText(id, text), this);
        l->setBuddy(buddy);
        return l;
    };
    auto *filters = new QGridLayout;
    filters->addWidget(label(6920045, "Cikk", ce_part), 0, 0);
    filters->addWidget(ce_part, 0, 1);
    filters->addWidget(label(1002006, "Artgroup", dbc_artgroup), 1, 0);
    filters->addWidget(dbc_artgroup, 1, 1);
    filters->addWidget(label(2204540, "Márka", dbc_brands), 2, 0);
    filters->addWidget(dbc_brands, 2, 1);
    filters->addWidget(label(1005047, "Dátumtól", DateEdit1), 3, 0);
    auto *dates = new QHBoxLayout;
    dates->addWidget(DateEdit1);
    dates->addWidget(new TZLabel(QStringLiteral("-"), this));
    dates->addWidget(DateEdit2);
    dates->addWidget(b_interval);
    filters->addLayout(dates, 3, 1);
    filters->addWidget(label(1005687, "Ügyintéző", dbc_usr), 0, 2);
    filters->addWidget(dbc_usr, 0, 3);
    filters->addWidget(label(1012313, "Elveszett ügylet típus", dbc_lostsaletype), 1, 2);
    filters->addWidget(dbc_lostsaletype, 1, 3);
    auto *values = new QHBoxLayout;
    for (QCheckBox *c : {chk_by_item, chk_quantity, chk_searchno})
        values->addWidget(c);
    filters->addLayout(values, 2, 2, 1, 2);
    filters->addWidget(ListBox1, 0, 4, 4, 1);
    auto *side = new QVBoxLayout;
    for (QPushButton *b : {Button1, b_search, b_reset, b_sscsave, b_sscload})
        side->addWidget(b);
    side->addStretch();
    filters->addLayout(side, 0, 5, 4, 1);
    filters->setColumnStretch(1, 1);
    filters->setColumnStretch(3, 1);
    qiro::parts::LayOutListWindow(this, filters, tv, {b_xls, b_print, b_type_mod}, {b_close});
    resize(1150, 640);

    m_loading = true;
    Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
    const TMainForm *mainForm = TMainForm::Instance();
    // isHidden tells whether the main form's own brand box was hidden explicitly, regardless of
    // whether its parents are on screen. The filter and its label follow it, yet a hidden filter
    // still counts: Criteria reads its ticks either way.
    const bool brands = mainForm && mainForm->e_brand && !mainForm->e_brand->isHidden();
    dbc_brands->setVisible(brands);
    if (QWidget *l = filters->itemAtPosition(2, 0)->widget())
        l->setVisible(brands);
    dbc_brands->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
    if (bd) {
        // Each list is loaded in a try block of its own, so one that fails leaves the others and
        // the window usable.
        try {
            dbc_brands->SetListSource(bd->GetSystemBrandsDS(0));
        } catch (const Exception &) {
            // Without the list no make narrows the search.
        }
        try {
            dbc_lostsaletype->SetListSource(bd->GetLostSaleTypeDS());
        } catch (const Exception &) {
        }
    }
    // Deleted users are left out, and the login name stands in where there is no display name. The
    // order goes by the second column, that is, by the name shown.
    m_users->SetSql({QStringLiteral("select user_id, nvl(displayname, username) description from users where "
                                    "deleted is null order by 2")});
    try {
        m_users->Open();
        dbc_usr->SetListSource(m_usersSource.get());
    } catch (const Exception &) {
        // Without the list no user narrows the search.
    }
    loadArtGroups();
    m_loading = false;

    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] {
        Tdata_mod *d = Tdata_mod::Instance();
        if (!d)
            return;
        TItemFormContext ctx;
        ctx.partEdit = ce_part;
        TPartSelectOptions options;
        d->SelectPartForItem(ctx, 2, options);
        // The chosen article is kept by id; from here on Criteria ignores the text in the box.
        m_articleId = ctx.partId;
        search_reset();
    });
    // textEdited reports typing only, so text set by code leaves m_articleId alone. Code that sets
    // the text itself must therefore also set the id, as b_resetClick and LoadCriteriaSet do.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        // A typed text is a pattern, not the chosen article.
        m_articleId = 0;
        search_reset();
    });
    connect(dbc_artgroup, &QComboBox::currentIndexChanged, this, &Tlosttran_frm::search_reset);
    // The group list depends on the ticked brands, so it is rebuilt before the old result is
    // dropped.
    connect(dbc_brands, &TZDBCheckComboBox::OnCloseUp, this, [this] {
        loadArtGroups();
        search_reset();
    });
    for (TZDBCheckComboBox *c : {dbc_usr, dbc_lostsaletype})
        connect(c, &TZDBCheckComboBox::OnCloseUp, this, [this] { search_reset(); });
    // textChanged also fires when code sets the dates. The m_loading test keeps a preset that is
    // just being applied from being marked as typed over with -1.
    for (TZDateEdit *d : {DateEdit1, DateEdit2})
        connect(d, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                m_datePreset = -1;
            search_reset();
        });
    // clicked is emitted for the user's click and not by setChecked, so valueToggled can correct
    // the boxes without calling itself.
    connect(chk_by_item, &QCheckBox::clicked, this, [this] { valueToggled(qiro::parts::lsvByItems); });
    connect(chk_quantity, &QCheckBox::clicked, this, [this] { valueToggled(qiro::parts::lsvQuantity); });
    connect(chk_searchno, &QCheckBox::clicked, this, [this] { valueToggled(qiro::parts::lsvSearchCount); });
    ConnectPartsAction(b_interval, this, [this] {
        // The dialog works on a copy because a date it changes runs the handler above, which sets
        // m_datePreset to -1. Writing the chosen number back afterwards makes it stick.
        int preset = m_datePreset;
        if (ShowDateIntervalDialog(windowTitle(), DateEdit1, DateEdit2, preset))
            m_datePreset = preset;
    });
    ConnectPartsAction(Button1, this, [this] { Button1Click(); });
    ConnectPartsAction(b_search, this, [this] { refresh(); });
    ConnectPartsAction(b_type_mod, this, [this] { b_type_modClick(); });
    ConnectPartsAction(b_reset, this, [this] { b_resetClick(); });
    ConnectPartsAction(b_sscsave, this, [this] { b_sscsaveClick(); });
    ConnectPartsAction(b_sscload, this, [this] { b_sscloadClick(); });
    ConnectPartsAction(b_xls, this, [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), false, true); });
    ConnectPartsAction(b_print, this,
                       [this] { ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, false); });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { updateTypeButton(); });

    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->LoadFormDimensions(this);
        } catch (const Exception &) {
            // The design size stands.
        }
    }
    try {
        LoadGridLayout(QString::fromLatin1(LostSalesGrid), tv);
    } catch (const Exception &) {
    }
    // Must be read before b_resetClick below, which chooses between the user's default set and the
    // built-in criteria by this id.
    try {
        m_defaultSetId = DefaultSavedSearchSetId(LostSalesFormId);
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
    b_resetClick();
}

// The data sources held as members are destroyed before the child widgets, so the grid and the
// check lists are detached first.
Tlosttran_frm::~Tlosttran_frm()
{
    tv->SetDataSource(nullptr);
    for (TZDBCheckComboBox *c : {dbc_brands, dbc_usr, dbc_lostsaletype})
        c->SetListSource(nullptr);
}

// Runs for the close button as well, since QDialog::reject ends in done. Size and layout are saved
// while the grid is still intact, and a failure in either does not stop the window from closing.
void Tlosttran_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            crm->SaveFormDimensions(this);
        } catch (const Exception &) {
        }
    }
    try {
        SaveGridLayout(QString::fromLatin1(LostSalesGrid), tv);
    } catch (const Exception &) {
        // The layout is not kept this time.
    }
    TZForm::done(result);
}

// The place of a name in the list is the dimension's number, so the list must keep the length and
// order of the defaults. A translation with too few names is filled up from the defaults and a
// longer one is cut: with six translated names against eight defaults, positions 6 and 7 come from
// the defaults.
QStringList Tlosttran_frm::dimensionNames() const
{
    const QStringList defaults = qiro::parts::LostSalesDimensionNames();
    QStringList names = GetLangText(1012314, defaults.join(u',')).split(u',');
    while (names.size() < defaults.size())
        names << defaults.at(names.size());
    return names.mid(0, defaults.size());
}

// The list box holds only captions, so each is looked up again to get its number. This needs the
// names to differ from one another, as indexOf returns the first match; a caption that is not
// found is left out.
QList<int> Tlosttran_frm::Dimensions() const
{
    const QStringList names = dimensionNames();
    QList<int> out;
    for (int i = 0; i < ListBox1->count(); ++i)
        if (const int position = int(names.indexOf(ListBox1->item(i)->text())); position >= 0)
            out << position;
    return out;
}

// Numbers outside the name list are dropped, so a stored set with an unknown dimension still loads
// the rest. The order given becomes the display order.
void Tlosttran_frm::SetDimensions(const QList<int> &positions)
{
    const QStringList names = dimensionNames();
    ListBox1->clear();
    for (int p : positions)
        if (p >= 0 && p < names.size())
            ListBox1->addItem(names.at(p));
    search_reset();
}

void Tlosttran_frm::Button1Click()
{
    TZDualListDialog dialog(this);
    dialog.Title = ltText(6920018, "Define");
    QList<int> items = Dimensions();
    if (dialog.ExecuteItems(dimensionNames(), items))
        SetDimensions(items);
}

// Rebuilds the list and restores the earlier choice if it is still there; otherwise findData gives
// -1 and the blank entry at index 0, with id 0, is selected. If the query fails, only the blank
// entry is left.
void Tlosttran_frm::loadArtGroups()
{
    const QVariant chosen = dbc_artgroup->currentData();
    const QList<int> brands = PartsCheckListKeys(dbc_brands);
    dbc_artgroup->clear();
    dbc_artgroup->addItem(QString(), 0);
    QString brandCondition;
    for (int b : brands)
        brandCondition += (brandCondition.isEmpty() ? QString() : QStringLiteral(" or ")) +
                          QStringLiteral("is_artgroup_brand(artgroup_id, %1) is not null").arg(b);
    try {
        // Brands 3 and 7 give two is_artgroup_brand tests joined by or. The brackets around them
        // are needed because and binds tighter than or; without them the second test would let
        // deleted groups in.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select artgroup_id, code || ' ' || description description from artgroup where "
                                "deleted is null") +
                 (brandCondition.isEmpty() ? QString() : QStringLiteral(" and (") + brandCondition + u')') +
                 QStringLiteral(" order by code")))
            dbc_artgroup->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                  row.value(QStringLiteral("ARTGROUP_ID")).toInt());
    } catch (const Exception &) {
        // Without the list no group narrows the search.
    }
    dbc_artgroup->setCurrentIndex(std::max(0, dbc_artgroup->findData(chosen)));
}

TLostSalesCriteria Tlosttran_frm::Criteria() const
{
    TLostSalesCriteria c;
    c.articleId = m_articleId;
    // Either the id or the text is passed, not both: a chosen article leaves the text empty, and a
    // typed pattern goes with id 0.
    c.articleText = m_articleId > 0 ? QString() : ce_part->text();
    c.artGroupId = dbc_artgroup->currentData().toInt();
    c.brandIds = PartsCheckListKeys(dbc_brands);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        c.sortName = dm->CurrentLanguageData().language_nls_sort;
    c.from = qiro::ToOptionalQDate(DateEdit1->Date());
    c.to = qiro::ToOptionalQDate(DateEdit2->Date());
    c.userIds = PartsCheckListKeys(dbc_usr);
    c.typeIds = PartsCheckListKeys(dbc_lostsaletype);
    c.byItems = chk_by_item->isChecked();
    c.quantity = chk_quantity->isChecked();
    c.searchCount = chk_searchno->isChecked();
    c.dimensions = Dimensions();
    return c;
}

// Puts the window back to its state before a search. Export, print and reclassify work on the
// shown rows, so they are disabled until refresh has run again. Repeated calls do no harm, which
// matters because one action can trigger several.
void Tlosttran_frm::search_reset()
{
    if (m_loading)
        return;
    m_query->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    for (QPushButton *b : {b_xls, b_print, b_type_mod})
        b->setEnabled(false);
}

// The rule is given the three boxes as they stand after the click, together with the box that was
// clicked, and its answer is written back to all three.
void Tlosttran_frm::valueToggled(TLostSalesValueBox box)
{
    qiro::parts::TLostSalesValues v{chk_by_item->isChecked(), chk_quantity->isChecked(), chk_searchno->isChecked()};
    v = qiro::parts::ApplyLostSalesValueRule(v, box);
    chk_by_item->setChecked(v.byItems);
    chk_quantity->setChecked(v.quantity);
    chk_searchno->setChecked(v.searchCount);
    search_reset();
}

// Runs the search. m_built is kept as a member because updateTypeButton later needs to know which
// query produced the rows.
void Tlosttran_frm::refresh()
{
    m_built = qiro::parts::BuildLostSalesQuery(Criteria());
    m_query->Close();
    // The columns depend on the dimensions and values chosen, so those of the last search are
    // removed before the new ones are created.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(tv->ColumnCount() - 1));
    for (const qiro::parts::TLostSalesColumn &col : m_built.columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        // Dataset fields are addressed in upper case throughout, while the built query lists them
        // in its own spelling.
        column->SetFieldName(col.field.toUpper());
        column->SetCaption(ltText(col.textId, col.caption));
        column->SetWidth(col.width);
        column->ContentBold = col.field == QLatin1String("artnumber");
    }
    OpenPartsQuery(*m_query, m_built.lines.join(u'\n'), m_built.params);
    // The layout of a loaded criteria set can be applied only now that the columns exist;
    // LoadCriteriaSet merely stores it in m_layout.
    Tsscload_frm::ssc_apply_grid_layout(tv, m_layout.get());
    const bool rows = m_query->RecordCount() > 0;
    if (rows) {
        tv->setFocus();
        tv->SetFocusedRowIndex(0);
    }
    // Reached only when the query opened without an exception; otherwise b_search stays enabled
    // for another try. With no rows, export and print stay disabled too, until a filter changes.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    b_xls->setEnabled(rows);
    b_print->setEnabled(rows);
    // Called directly as well as from FocusedRowChanged, so the button is also right when the
    // result is empty and no row takes the focus.
    updateTypeButton();
}

// A result lacking ID or LOST_SALE_TYPE_ID cannot name a single record, so the button stays off.
// The position is checked against the record count before any value is read.
void Tlosttran_frm::updateTypeButton()
{
    const int row = tv->FocusedRowIndex();
    bool can = false;
    if (m_query->Active() && row >= 0) {
        const int position = tv->RowPosition(row);
        const TField *id = m_query->FindField(QStringLiteral("ID"));
        const TField *type = m_query->FindField(QStringLiteral("LOST_SALE_TYPE_ID"));
        if (id && type && position >= 0 && position < m_query->RecordCount())
            can = qiro::parts::CanReclassifyLostSale(m_built, m_query->ValueAt(position, id).toLongLong(),
                                                     m_query->ValueAt(position, type).toInt());
    }
    b_type_mod->setEnabled(can);
}

// Changes the record behind the focused row and searches again, since its type has changed. The
// filters still match the shown result, because changing one would have disabled this button.
void Tlosttran_frm::b_type_modClick()
{
    const int row = tv->FocusedRowIndex();
    const TField *id = m_query->FindField(QStringLiteral("ID"));
    if (!b_type_mod->isEnabled() || row < 0 || !id)
        return;
    const qint64 key = m_query->ValueAt(tv->RowPosition(row), id).toLongLong();
    RegisterExec(qiro::parts::LostSaleReclassifySql(), {{QStringLiteral("id"), key}});
    refresh();
}

// A default set takes precedence; the built-in criteria below are used only if the user has none.
void Tlosttran_frm::b_resetClick()
{
    if (!m_defaultSetId.isEmpty()) {
        loadDefaultSet();
        return;
    }
    {
        // The guard puts back the earlier value of m_loading, even after an exception. Were it
        // left set, search_reset would stay without effect and old rows would remain beside
        // changed filters.
        const bool wasLoading = std::exchange(m_loading, true);
        const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
        chk_by_item->setChecked(true);
        chk_quantity->setChecked(true);
        chk_searchno->setChecked(false);
        for (TZDBCheckComboBox *c : {dbc_brands, dbc_usr, dbc_lostsaletype})
            ltCheckAll(c);
        m_datePreset = 5;
        ApplyDateIntervalPreset(DateEdit1, DateEdit2, 5);
        // Narrows the brands, all ticked just above, to the current one. This has to precede
        // loadArtGroups, which reads the ticks; without the data module all brands stay ticked.
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dbc_brands->GetCheckedList()->Clear();
            CheckComboSelectKeys(dbc_brands, QString::number(dm->CurrentBrandId()), QStringLiteral(","), true);
        }
        loadArtGroups();
        dbc_artgroup->setCurrentIndex(0);
        ce_part->clear();
        m_articleId = 0;
        SetDimensions({qiro::parts::lsdArticle, qiro::parts::lsdDate, qiro::parts::lsdType, qiro::parts::lsdUser,
                       qiro::parts::lsdFreeStock});
        // Forgets the layout and id of a loaded set, so the next search keeps its own column
        // layout and the next save does not start from that set.
        m_layout->Close();
        m_setId.clear();
    }
    // SetDimensions could not reset the search while m_loading was set, so it is done here, after
    // the guard has run.
    search_reset();
}

// The field numbers are the storage format and must match those in LoadCriteriaSet. Of the dates
// only the preset number is stored, and of the article only the text, not the id.
void Tlosttran_frm::b_sscsaveClick()
{
    Tssc_saveform save(this);
    save.Set_formid(LostSalesFormId, m_setId);
    save.add_checkbox(10, chk_by_item->isChecked(), false);
    save.add_checkbox(20, chk_quantity->isChecked(), false);
    save.add_checkbox(30, chk_searchno->isChecked(), false);
    save.add_lookup_keys(40, dbc_brands);
    save.add_lookup_keys(50, dbc_usr);
    save.add_lookup_keys(60, dbc_lostsaletype);
    save.add_int(70, dbc_artgroup->currentData().toInt());
    save.add_int(80, m_datePreset);
    save.add_str(90, ce_part->text());
    save.add_grid_layout(100, tv);
    // Dimensions are stored as numbers in display order, such as 0,2,5, so a set does not depend
    // on the language it was saved in.
    QStringList positions;
    for (int p : Dimensions())
        positions << QString::number(p);
    save.add_str(1000, positions.join(u','));
    if (save.exec() == QDialog::Accepted)
        m_setId = save.SetId();
}

void Tlosttran_frm::b_sscloadClick()
{
    Tsscload_frm load(this);
    load.Set_formid(LostSalesFormId);
    if (load.exec() != QDialog::Accepted)
        return;
    m_setId = load.SelectedSetId();
    LoadCriteriaSet(&load);
}

// If the set cannot be opened, the filters and m_setId are left as they are.
void Tlosttran_frm::loadDefaultSet()
{
    Tsscload_frm load(this);
    if (!load.open_ssc(m_defaultSetId))
        return;
    m_setId = m_defaultSetId;
    LoadCriteriaSet(&load);
}

// Both ways of loading a set end here, with the set already opened by the caller. The order
// matters: brands come before the group list built from them, and that list before the group
// selected in it.
void Tlosttran_frm::LoadCriteriaSet(Tsscload_frm *load)
{
    {
        const bool wasLoading = std::exchange(m_loading, true);
        const auto restore = qScopeGuard([this, wasLoading] { m_loading = wasLoading; });
        load->load_checkbox(10, chk_by_item, true);
        load->load_checkbox(20, chk_quantity, true);
        load->load_checkbox(30, chk_searchno, false);
        for (const auto &[field, box] : {std::pair{40, dbc_brands}, std::pair{50, dbc_usr},
                                         std::pair{60, dbc_lostsaletype}}) {
            // Cleared first so that earlier ticks do not mix with those of the set.
            box->GetCheckedList()->Clear();
            load->load_lookup_selection(field, box, false);
        }
        loadArtGroups();
        // A stored group that is no longer in the list falls back to the blank entry.
        dbc_artgroup->setCurrentIndex(std::max(0, dbc_artgroup->findData(load->get_int(70, 0))));
        m_datePreset = load->get_int(80, 5);
        ApplyDateIntervalPreset(DateEdit1, DateEdit2, m_datePreset);
        ce_part->setText(load->get_str(90));
        // The set holds no article id, so the text just loaded is searched as a pattern.
        m_articleId = 0;
        load->load_layout_table(100, m_layout.get());
        QList<int> positions;
        // Skipping empty parts matters for a set without dimensions: an empty part would convert
        // to 0 and add the first dimension. The text 0,2,5 gives the positions 0, 2 and 5 in that
        // order.
        for (const QString &p : load->get_str(1000).split(u',', Qt::SkipEmptyParts))
            positions << p.toInt();
        m_loading = false;
        SetDimensions(positions);
    }
    search_reset();
}

// The window lives on the stack, as exec returns only once it has been closed.
void ShowLostSales(QWidget *owner)
{
    Tlosttran_frm w(owner);
    w.exec();
}
