/*
 * Defines the warehouse register: the list with its site and make combos, the edit fields, the
 * server refusals, and the rules between the flags of a warehouse. The chosen site and make flow
 * through beforeOpen into the list query and through newValues into the dialog, where extraParams
 * sends the site and afterWrite links a new warehouse to the make. The makes a warehouse serves
 * are kept in a table of their own, and the dialog's two buttons change it at once, independent of
 * OK. FlagsChanged brings the transfer flags, the store type, the make list and the dependent
 * fields into line after a change to any of the watched controls.
 */
#include "parts/registers/warehouses.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/registers/custype.h"
#include "masterdata/sites/brands.h"
#include "masterdata/sites/sites.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::parts {

// The store type of the transfer warehouses.
constexpr int kWarehouseTransferStoreType = 4;

namespace {

// A warehouse of this type may be modified from the list even when it belongs to another site;
// panelUpdated applies the exception.
constexpr int kTransitStoreType = 9;

// Gives 0 when there is no data module.
int sessionSiteId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentSiteId() : 0;
}

bool costCentreShown()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Trimmed and put in upper case before comparing, so " cz " counts as CZ. Without the data
    // module the text is empty and the cost centre stays hidden.
    const QString locality = dm ? dm->GetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper() : QString();
    return locality == QLatin1String("CZ") || locality == QLatin1String("SK");
}

// Finds the label through its buddy link, so a hidden combo does not leave its caption behind.
void setLabelVisible(QWidget &owner, QWidget *buddy, bool visible)
{
    for (QLabel *label : owner.findChildren<QLabel *>())
        if (label->buddy() == buddy)
            label->setVisible(visible);
}

// Names and columns are plain ASCII, but the labels hold accented letters in UTF-8, which
// fromLatin1 would garble.
TRegisterField checkField(const char *name, const char *column, const char *param, const char *label)
{
    return {.name = QString::fromLatin1(name), .listField = QString::fromLatin1(column),
            .param = QString::fromLatin1(param), .label = QString::fromUtf8(label), .kind = TFieldKind::Check};
}

TRegisterDef warehouseDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("stock_frm"), 1000098, QStringLiteral("Raktár"), QStringLiteral("html/stock.html"));
    d.SetTable(QStringLiteral("stock"), QStringLiteral("stock"), QStringLiteral("stock_id"), QStringLiteral("STOCK_ID"));
    d.logTable = QStringLiteral("STOCK");
    // A warehouse without makes of its own serves every make.
    d.listSql = {
        QStringLiteral("select s.stock_id, s.storetype_id, paramsname('STORETYPE', :langid, s.storetype_id) storetype_desc,"),
        QStringLiteral("       s.site_move, s.brand_move, pn.description, pn.memo, s.deleted, s.site_id, s.booking_code,"),
        QStringLiteral("       decode(s.site_id, self_site(), 'y', null) self_flag, s.rezsi, s.excise, s.need_sync, s.costcover_id"),
        QStringLiteral("  from stock s, params_name pn"),
        QStringLiteral(" where pn.table_id = 'STOCK' and pn.record_id = s.stock_id and pn.lang_id = :langid and s.site_id = :psite_id"),
        QStringLiteral("   and (:PBRAND is null or not exists (select 1 from stock_brand b where b.stock_id = s.stock_id)"),
        QStringLiteral("        or exists (select 1 from stock_brand b where b.stock_id = s.stock_id and b.brand_id = :PBRAND))"),
        QStringLiteral("and s.deleted is null"),
        QStringLiteral(" order by pn.description"),
    };
    // Zero-based index of the line holding the live filter, so a line added above must raise it,
    // and liveFilter must repeat that line's text. For a make 5 the query lists warehouses without
    // any stock_brand row and those with a row for 5, but not one linked to make 7 alone. A null
    // :PBRAND lists them all.
    d.filterLine = 7;
    d.liveFilter = QStringLiteral("and s.deleted is null");
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("STORETYPE_DESC"), .caption = QStringLiteral("Raktár típus")},
                 {.field = QStringLiteral("BOOKING_CODE"), .caption = QStringLiteral("Készlet szám")},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.editRight = QStringLiteral("store_edit");
    d.invalidatedLookups = {QStringLiteral("get_stock")};
    // The three entries follow the dialog's mode: 0 new, 1 modify, 2 view.
    d.SetDialog(QStringLiteral("stock_insupd_frm"), {1000359, 1000360, 0},
                {QStringLiteral("Új raktár"), QStringLiteral("Raktár módosítása"), QStringLiteral("Raktár megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tstock_insupd_frm>;
    // The hooks and FlagsChanged fetch these fields by name and cast them without a check: Check
    // fields to QCheckBox, Lookup fields to QComboBox and Float fields to QDoubleSpinBox. Renaming
    // a field or changing its kind must be followed there, or the casts go wrong.
    d.fields = {
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true},
        {.name = QStringLiteral("cb_storetype"), .listField = QStringLiteral("STORETYPE_ID"),
         .param = QStringLiteral("pstoretype_id"), .label = QStringLiteral("Raktár típus"), .kind = TFieldKind::Lookup,
         .requiredTextId = 1000365, .requiredText = QStringLiteral("Raktár típus megadása kötelező!"),
         .lookupSql = QStringLiteral("select t.storetype_id, paramsname('STORETYPE', :langid, t.storetype_id) d "
                                     "from storetype t where t.pointer_type = 1 order by 2")},
        {.name = QStringLiteral("ebx_booking_code"), .listField = QStringLiteral("BOOKING_CODE"),
         .param = QStringLiteral("PBOOKING_CODE"), .label = QStringLiteral("Készlet szám"), .maxLength = 20},
        {.name = QStringLiteral("ne_rezsi"), .listField = QStringLiteral("REZSI"), .param = QStringLiteral("prezsi"),
         .label = QStringLiteral("Tárolási rezsi"), .kind = TFieldKind::Float, .minimum = 0, .maximum = 100,
         .decimals = 2, .emptyAsNull = false},
        {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
        checkField("cbx_excise", "EXCISE", "pexcise", "Jövedéki raktár"),
        checkField("cbx_need_sync", "NEED_SYNC", "pneed_sync", "Készletfénykép küldése"),
        checkField("cbx_site_move", "SITE_MOVE", "psite_move", "Telepközi átadó raktár"),
        checkField("cbx_brand_move", "BRAND_MOVE", "pbrand_move", "Márkák közötti átadó raktár"),
        {.name = QStringLiteral("cb_costcover"), .listField = QStringLiteral("COSTCOVER_ID"),
         .param = QStringLiteral("pcostcover_id"), .label = QStringLiteral("Költséghely"), .kind = TFieldKind::Lookup,
         .lookupSql = QStringLiteral("select costcover_id, name from costcover where deleted is null order by name")},
    };
    d.insertProc = QStringLiteral("INSERT_STOCK");
    d.updateProc = QStringLiteral("UPDATE_STOCK");
    d.commitParam = false;
    // One name per language over every site, in any letter case.
    d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = 'STOCK' and lang_id = :plang "
                                    "and nls_upper(description) = nls_upper(:pcode)");
    d.duplicateField = QStringLiteral("ebx_Description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    // Pairs error codes raised by the server with a message and the field that gets the focus. The
    // text for -20052 is made of two parts, each with its own text id.
    d.writeRefusals = {
        {.errorCode = -20053, .textId = 1012920,
         .text = QStringLiteral("A telephelynek csak egy telepközi átadó raktára lehet, 4-es típussal, rezsi, "
                                "márkák és más jelzők nélkül!"),
         .focusField = QStringLiteral("cbx_site_move")},
        {.errorCode = -20052, .textId = 1012696, .text = QStringLiteral("A jövedéki jelző nem módosítható,"),
         .focusField = QStringLiteral("cbx_excise"), .secondTextId = 1012699,
         .secondText = QStringLiteral("amíg a raktárnak készlete van!")},
        {.errorCode = -20002, .textId = 1012921,
         .text = QStringLiteral("A telephelynek csak egy márkák közötti átadó raktára lehet!"),
         .focusField = QStringLiteral("cbx_brand_move")},
    };
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tstock_frm &>(form);
        w.dbc_brand = w.AddFilterCombo("dbc_brand", 2102554, QStringLiteral("Márka"));
        w.dbc_site = w.AddFilterCombo("dbc_site", 0, QStringLiteral("Telephely"));
        // The empty entry holds a null value, so BrandId reads 0 for it and beforeOpen sends null,
        // which lifts the make condition.
        w.dbc_brand->addItem(QString(), QVariant());
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
            w.dbc_brand->addItem(row.value(QStringLiteral("BRAND")).toString(), row.value(QStringLiteral("BRAND_ID")));
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select site_id, site_name from site where deleted is null order by site_name")))
            w.dbc_site->addItem(row.value(QStringLiteral("SITE_NAME")).toString(), row.value(QStringLiteral("SITE_ID")));
        // If the session's site is not among the live ones, findData gives -1 and the first site
        // of the list is taken.
        w.dbc_site->setCurrentIndex(std::max(0, w.dbc_site->findData(sessionSiteId())));
        // Lets the window catch F2 on the combo, which opens the site search.
        w.dbc_site->installEventFilter(&w);
        Tdata_mod *dm = Tdata_mod::Instance();
        // A missing or unknown session make ends at entry 0, which lists the warehouses of all
        // makes.
        w.dbc_brand->setCurrentIndex(std::max(0, w.dbc_brand->findData(dm ? dm->CurrentBrandId() : 0)));
        const bool siteShown = MainWindowShowsSite(), brandShown = MainWindowShowsBrand();
        w.dbc_site->setVisible(siteShown);
        setLabelVisible(w, w.dbc_site, siteShown);
        w.dbc_brand->setVisible(brandShown);
        setLabelVisible(w, w.dbc_brand, brandShown);
        w.dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
        // Connected once both combos are filled and preset, so building the window triggers no
        // refresh of its own.
        for (QComboBox *box : {w.dbc_site, w.dbc_brand})
            QObject::connect(box, &QComboBox::currentIndexChanged, &w, [&w] { w.RefreshList(); });
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        auto &w = static_cast<Tstock_frm &>(form);
        SetRegisterParam(query, QStringLiteral("psite_id"), w.SiteId());
        // The query tests :PBRAND for null, so "no make" must go out as null; a 0 would be
        // compared with real make ids.
        SetRegisterParam(query, QStringLiteral("PBRAND"), w.BrandId() > 0 ? QVariant(w.BrandId()) : QVariant());
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tstock_frm &>(form);
        // For the session's own site the count below is not run, as || stops at the first true
        // operand. For another site the query counts deleted warehouses as well, so a single
        // deleted one already keeps New disabled.
        const bool own = w.SiteId() == sessionSiteId();
        // Another site's warehouses are set up here only while it has none.
        w.b_new_rec->setEnabled(
            own || RegisterQueryRow(QStringLiteral("select count(*) n from stock where site_id = :s"),
                                    {{QStringLiteral("s"), w.SiteId()}})
                           .value(QStringLiteral("N"))
                           .toInt() == 0);
        const bool row = w.HasCurrentRow();
        // The server sets SELF_FLAG to 'y' on rows of its own site, so this is decided per row and
        // not from the site combo.
        const bool rowOwn = row && w.CurrentValue(QStringLiteral("SELF_FLAG")).toString() == QLatin1String("y");
        // A row marked deleted cannot be modified, whichever site it belongs to. Delete has no
        // exception for another site's warehouses.
        w.b_mod_rec->setEnabled(row && !w.CurrentRowDeleted() &&
                                (rowOwn || w.CurrentValue(QStringLiteral("STORETYPE_ID")).toInt() == kTransitStoreType));
        w.b_del_rec->setEnabled(rowOwn);
    };
    d.hooks.confirmDelete = [](TMasterRegisterForm &w) {
        // Counts only stock rows with a quantity above 0; rows at zero do not stand in the way of
        // deleting. The count always yields one row, so N is present even for a warehouse without
        // stock.
        const int held = RegisterQueryRow(QStringLiteral("select count(*) n from store where stock_id = :s and "
                                                         "quantyty > 0"),
                                          {{QStringLiteral("s"), w.currentId}})
                             .value(QStringLiteral("N"))
                             .toInt();
        if (held == 0)
            return true;
        // The second text fills the placeholder of the first, giving "Nem törölhető: van
        // készlete".
        AppMessageDlg(GetLangText(1011763, QStringLiteral("Nem törölhető: %s"))
                          .replace(QLatin1String("%s"), GetLangText(1011764, QStringLiteral("van készlete"))),
                      mtWarning, mbOK);
        return false;
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) { return w.Def().caption + QStringLiteral(" - ") + w.currentDescription; };
    d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
        auto &w = static_cast<Tstock_frm &>(form);
        // A new warehouse belongs to the site shown in the list, which need not be the session's
        // own. extraParams reads the value back under this key.
        values.insert(QStringLiteral("SITE_ID"), w.SiteId());
        values.insert(QStringLiteral("BRAND_FILTER"), w.BrandId());
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        auto &dlg = static_cast<Tstock_insupd_frm &>(dialog);
        // The cost centre is offered only for the localities CZ and SK.
        dlg.SetFieldVisible(QStringLiteral("cb_costcover"), costCentreShown());
        // Makes can be linked only while modifying: a new warehouse has no id yet to link to, and
        // viewing must not change anything.
        dlg.b_brand_new->setEnabled(dlg.mode == 1);
        dlg.b_brand_del->setEnabled(dlg.mode == 1);
        // The makes are loaded before the flags are evaluated, because FlagsChanged looks at the
        // number of listed makes.
        dlg.LoadBrands();
        for (const char *name : {"cbx_site_move", "cbx_brand_move"})
            QObject::connect(static_cast<QCheckBox *>(dlg.Field(QString::fromLatin1(name))), &QCheckBox::toggled, &dlg,
                             [&dlg] { dlg.FlagsChanged(); });
        // The store type takes part as well, because it decides whether the snapshot flag is
        // shown.
        QObject::connect(static_cast<QComboBox *>(dlg.Field(QStringLiteral("cb_storetype"))),
                         &QComboBox::currentIndexChanged, &dlg, [&dlg] { dlg.FlagsChanged(); });
        // Needed although LoadBrands ends with the same call: for a new record LoadBrands returns
        // before reaching it.
        dlg.FlagsChanged();
    };
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        params.append({QStringLiteral("psite_id"), dialog.extra.value(QStringLiteral("SITE_ID"))});
    };
    d.hooks.afterWrite = [](TMasterEditDialog &dialog) {
        // A new warehouse serves the make the list was showing; a transfer warehouse
        // between sites serves none.
        const int brand = dialog.extra.value(QStringLiteral("BRAND_FILTER")).toInt();
        // The null test stands for an unticked box. The insert relies on recordId holding the id
        // of the warehouse just written. With the list on make 5, a new ordinary warehouse gets
        // one link to 5; with the list on all makes it gets none and so serves every make.
        if (dialog.mode == 0 && brand > 0 && dialog.Value(QStringLiteral("cbx_site_move")).isNull())
            RegisterExec(QStringLiteral("BEGIN INSERT INTO stock_brand (stock_id, brand_id) VALUES (:s, :b); COMMIT; END;"),
                          {{QStringLiteral("s"), dialog.recordId}, {QStringLiteral("b"), brand}});
    };
    return d;
}

} // namespace

const TRegisterDef &WarehouseRegister()
{
    // Built once at the first call and kept until the program ends, so windows and dialogs can
    // hold the reference.
    static const TRegisterDef def = warehouseDef();
    return def;
}

} // namespace qiro::parts

Tstock_frm::Tstock_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::WarehouseRegister(), owner)
{
    // Runs after the base constructor, because setupWindow fills this class's combo pointers, and
    // their null initialisers would otherwise run later and wipe them.
    EnsureSetup();
}

int Tstock_frm::SiteId() const
{
    // Gives 0 until the site combo exists or when it is empty.
    return dbc_site ? dbc_site->currentData().toInt() : 0;
}

void Tstock_frm::dbc_siteChoose()
{
    QString code, name;
    const int chosen = ChooseSite(SiteId(), code, name, false, false, false, false);
    // Moving the combo fires its change signal, which refreshes the list; a cancelled search or
    // the same site leaves everything alone.
    if (chosen > 0 && chosen != SiteId())
        dbc_site->setCurrentIndex(std::max(0, dbc_site->findData(chosen)));
}

bool Tstock_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true consumes F2, so the combo does not see the key itself. All other events go on
    // to the base class.
    if (watched == dbc_site && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        dbc_siteChoose();
        return true;
    }
    return TMasterRegisterForm::eventFilter(watched, event);
}

int Tstock_frm::BrandId() const
{
    return dbc_brand ? dbc_brand->currentData().toInt() : 0;
}

Tstock_insupd_frm::Tstock_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::parts::WarehouseRegister(), owner)
{
    auto *panel = new QWidget(pnl_edit);
    panel->setObjectName(QStringLiteral("pnl_brands"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    lb_brands = new QListWidget(panel);
    lb_brands->setObjectName(QStringLiteral("lb_brands"));
    b_brand_new = NamedButton(panel, "b_brand_new", GetLangText(1000045, QStringLiteral("Új")));
    b_brand_del = NamedButton(panel, "b_brand_del", GetLangText(1000141, QStringLiteral("Töröl")));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(b_brand_new);
    buttons->addWidget(b_brand_del);
    buttons->addStretch(1);
    layout->addWidget(lb_brands, 1);
    layout->addLayout(buttons);
    // rowCount is the first free row of the grid, so the panel lands below the fields already laid
    // out and spans all columns.
    editLayout->addWidget(panel, editLayout->rowCount(), 0, 1, editLayout->columnCount());
    const bool shown = qiro::masterdata::MainWindowShowsBrand();
    // The panel is only hidden when makes are not shown. The list still exists and is filled, as
    // FlagsChanged depends on its count.
    panel->setVisible(shown);
    connect(b_brand_new, &QPushButton::clicked, this, &Tstock_insupd_frm::b_brand_newClick);
    connect(b_brand_del, &QPushButton::clicked, this, &Tstock_insupd_frm::b_brand_delClick);
}

void Tstock_insupd_frm::LoadBrands()
{
    lb_brands->clear();
    // A new warehouse has no id yet: its list stays empty and the flags are not evaluated here.
    if (recordId <= 0)
        return;
    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select b.brand_id, n.brand from stock_brand b, ncar_brand n where "
                                          "n.brand_id = b.brand_id and b.stock_id = :s order by n.brand"),
                           {{QStringLiteral("s"), recordId}})) {
        auto *item = new QListWidgetItem(row.value(QStringLiteral("BRAND")).toString(), lb_brands);
        // The make's id travels with the item, and b_brand_delClick reads it to remove the link.
        item->setData(Qt::UserRole, row.value(QStringLiteral("BRAND_ID")));
    }
    if (lb_brands->count() > 0)
        lb_brands->setCurrentRow(0);
    // Whether the list is empty decides if the site transfer flag may be set, so each reload
    // evaluates the flags again.
    FlagsChanged();
}

// Ticking or selecting something here can fire the same signals and call this method again from
// inside. That ends by itself, because the controls signal only real changes and the inner calls
// settle on the same state. Ticking cbx_site_move on a warehouse without makes gives store type 4,
// overhead 0, no excise or snapshot flag and an empty cost centre, with cbx_brand_move and the
// make panel disabled.
void Tstock_insupd_frm::FlagsChanged()
{
    // In view mode the fields keep the stored values; nothing is corrected or enabled.
    if (mode == 2)
        return;
    auto *siteMove = static_cast<QCheckBox *>(Field(QStringLiteral("cbx_site_move")));
    auto *brandMove = static_cast<QCheckBox *>(Field(QStringLiteral("cbx_brand_move")));
    auto *excise = static_cast<QCheckBox *>(Field(QStringLiteral("cbx_excise")));
    auto *needSync = static_cast<QCheckBox *>(Field(QStringLiteral("cbx_need_sync")));
    auto *storeType = static_cast<QComboBox *>(Field(QStringLiteral("cb_storetype")));
    auto *overhead = static_cast<QDoubleSpinBox *>(Field(QStringLiteral("ne_rezsi")));
    auto *costCover = static_cast<QComboBox *>(Field(QStringLiteral("cb_costcover")));
    // A warehouse that serves makes is no transfer warehouse between sites.
    const bool servesBrands = lb_brands->count() > 0;
    if (servesBrands && siteMove->isChecked())
        siteMove->setChecked(false); // re-enters through toggled
    // Read after the correction above, so a site transfer flag that has just been cleared no
    // longer counts.
    const bool transfer = siteMove->isChecked() || brandMove->isChecked();
    if (transfer) {
        // Values are reset before the fields are disabled, as disabling alone would keep what was
        // entered. For a site transfer warehouse the refusal text of -20053 names the same
        // conditions: type 4, no overhead, no makes and no other flags.
        storeType->setCurrentIndex(std::max(0, storeType->findData(qiro::parts::kWarehouseTransferStoreType)));
        overhead->setValue(0);
        for (QCheckBox *box : {excise, needSync})
            box->setChecked(false);
        // Looks for the entry without a value; if there is none, the first entry is taken.
        costCover->setCurrentIndex(std::max(0, costCover->findData(QVariant())));
    }
    storeType->setEnabled(!transfer);
    overhead->setEnabled(!transfer);
    excise->setEnabled(!transfer);
    needSync->setEnabled(!transfer);
    costCover->setEnabled(!transfer);
    // The two transfer flags exclude each other: ticking one disables the other until it is
    // cleared again.
    brandMove->setEnabled(!siteMove->isChecked());
    if (siteMove->isChecked())
        brandMove->setChecked(false);
    // As long as a make is linked the site transfer flag cannot be ticked; the links have to be
    // removed first.
    siteMove->setEnabled(!brandMove->isChecked() && !servesBrands);
    // The parent is the panel around the list, so the New and Delete buttons beside it are
    // disabled too.
    lb_brands->parentWidget()->setEnabled(!siteMove->isChecked());
    // The snapshot is sent only from a warehouse of the transfer store type.
    const bool syncShown = storeType->currentData().toInt() == qiro::parts::kWarehouseTransferStoreType;
    // Cleared before it is hidden, so that no tick remains in a field the user can no longer see.
    // With a transfer flag set the store type is 4, so the box is visible but disabled and
    // unticked.
    if (!syncShown)
        needSync->setChecked(false);
    SetFieldVisible(QStringLiteral("cbx_need_sync"), syncShown);
}

void Tstock_insupd_frm::b_brand_newClick()
{
    QString name;
    const int brand = ChooseBrand(0, name, false, false, false, false, false);
    // Nothing is linked when no make was chosen or the warehouse has no id yet.
    if (brand <= 0 || recordId <= 0)
        return;
    // The insert commits within its own block, so the link remains even if the dialog is cancelled
    // afterwards.
    try {
        RegisterExec(QStringLiteral("BEGIN INSERT INTO stock_brand (stock_id, brand_id) VALUES (:s, :b); COMMIT; END;"),
                      {{QStringLiteral("s"), recordId}, {QStringLiteral("b"), brand}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // The list is read again after a failure as well, so it shows the links the database holds.
    // The first linked make also clears and locks the site transfer flag, through FlagsChanged.
    LoadBrands();
}

void Tstock_insupd_frm::b_brand_delClick()
{
    QListWidgetItem *item = lb_brands->currentItem();
    if (!item || recordId <= 0)
        return;
    if (AppMessageDlg(GetLangText(1001099, QStringLiteral("Biztos, hogy törli a kapcsolatot?")), mtConfirmation,
                      mbYes | mbNo, mbNo) != mrYes)
        return;
    // Like adding, removing a link takes effect at once and is not undone by cancelling the
    // dialog.
    try {
        RegisterExec(QStringLiteral("BEGIN DELETE FROM stock_brand WHERE stock_id = :s AND brand_id = :b; COMMIT; END;"),
                      {{QStringLiteral("s"), recordId}, {QStringLiteral("b"), item->data(Qt::UserRole)}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Once the last make is gone, this reload lets cbx_site_move be ticked again, unless
    // cbx_brand_move is set. The warehouse then serves every make, as the list query treats one
    // without links.
    LoadBrands();
}

void ShowWarehouseRegister(QWidget *)
{
    // The parameter of the function is not used; the window gets the owner that OpenRegister
    // passes to the factory.
    OpenRegister([](QWidget *owner) { return new Tstock_frm(owner); });
}
