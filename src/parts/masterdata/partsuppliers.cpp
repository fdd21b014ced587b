#include "parts/masterdata/partsuppliers.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/mainform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::masterdata;

namespace {

QString psText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

bool psBrandsShown()
{
    const TMainForm *main = TMainForm::Instance();
    return !main || !main->e_brand || main->e_brand->isVisibleTo(main);
}

void psFillBrands(QComboBox *combo)
{
    combo->clear();
    combo->addItem(QString(), 0);
    for (const QVariantMap &row : RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
        combo->addItem(row.value(QStringLiteral("BRAND")).toString(), row.value(QStringLiteral("BRAND_ID")).toInt());
}

void psSelect(QComboBox *combo, const QVariant &key)
{
    combo->setCurrentIndex(std::max(0, combo->findData(key.toInt())));
}

TRegisterDef partSupplierDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("part_suppliers_frm"), 1012772, QStringLiteral("Alkatrész szállítók"),
                QStringLiteral("html/part_suppliers.html"));
    d.SetTable(QStringLiteral("part_suppliers"), QStringLiteral("part_suppliers"), QStringLiteral("sup_id"),
               QStringLiteral("ID"));
    d.descriptionField = QStringLiteral("CUSNAME");
    d.listSql = {
        QStringLiteral("select s.sup_id id, s.supplier_id, c.cus_guid, c.cus_name cusname, c.cus_code cuscode,"),
        QStringLiteral("       (select g.description from artgroup g where g.artgroup_id = s.artgroup_id) artgroup_name,"),
        QStringLiteral("       (select b.brand from ncar_brand b where b.brand_id = s.brand_id) brand, s.system_type,"),
        QStringLiteral("       decode(s.add_charge_type, 1, :plabel1, 2, :plabel2) add_charge_type, s.deleted,"),
        QStringLiteral("       s.brand_id, s.artgroup_id"),
        QStringLiteral("  from part_suppliers s, customer c"),
        QStringLiteral(" where c.cus_id (+) = s.supplier_id"),
        QStringLiteral("   and (:pbrand <= 0 or s.brand_id is null or s.brand_id = :pbrand)"),
        QStringLiteral("and s.deleted is null"),
    };
    d.filterLine = 8;
    d.liveFilter = QStringLiteral("and s.deleted is null");
    d.columns = {
        {.field = QStringLiteral("CUSNAME"), .textId = 1002088, .caption = QStringLiteral("Szállító"), .sorted = true},
        {.field = QStringLiteral("CUSCODE"), .textId = 4200004, .caption = QStringLiteral("Partner kód")},
        {.field = QStringLiteral("ARTGROUP_NAME"), .textId = 1002104, .caption = QStringLiteral("Cikkcsoport")},
        {.field = QStringLiteral("BRAND"), .textId = 2102554, .caption = QStringLiteral("Márka")},
        {.field = QStringLiteral("SYSTEM_TYPE"), .textId = 1012773, .caption = QStringLiteral("Rendszermárka")},
        {.field = QStringLiteral("ADD_CHARGE_TYPE"), .textId = 1090917, .caption = QStringLiteral("Rendelés felár típus")},
        {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"), .deletedOnly = true},
    };
    d.invalidatedLookups = {QStringLiteral("get_part_suppliers")};
    d.logTextId = 2102002;
    d.SetDialog(QStringLiteral("part_suppliers_insupd_frm"), {1012772, 1012772, 1012772},
                {QStringLiteral("Alkatrész szállítók"), QStringLiteral("Alkatrész szállítók"),
                 QStringLiteral("Alkatrész szállítók")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tpart_suppliers_insupd_frm>;
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tpart_suppliers_frm &>(form);
        w.dbc_brand = w.AddFilterCombo("dbc_brand", 2102554, QStringLiteral("Márka"));
        psFillBrands(w.dbc_brand);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            w.SetBrandId(dm->CurrentBrandId());
        w.dbc_brand->setVisible(psBrandsShown());
        QObject::connect(w.dbc_brand, &QComboBox::activated, &w, [&w] {
            if (!w.loading)
                w.RefreshList();
        });
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        auto &w = static_cast<Tpart_suppliers_frm &>(form);
        SetRegisterParam(query, QStringLiteral("pbrand"), w.BrandId());
        SetRegisterParam(query, QStringLiteral("plabel1"), psText(1013167, "Törzsadat"));
        SetRegisterParam(query, QStringLiteral("plabel2"), psText(2001034, "Árlista"));
    };
    d.hooks.loadList = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        query.Open();
        // Opening on a search text or a supplier: once.
        const QString search = w.extra.take(QStringLiteral("search")).toString();
        const int supplier = w.extra.take(QStringLiteral("supplier")).toInt();
        const QString guid = w.extra.take(QStringLiteral("guid")).toString();
        if (!search.isEmpty())
            w.LocateBy(QStringLiteral("CUSNAME"), search, true);
        else if (supplier > 0)
            w.LocateBy(QStringLiteral("SUPPLIER_ID"), supplier);
        else if (!guid.isEmpty())
            w.LocateBy(QStringLiteral("CUS_GUID"), guid);
    };
    // A system-brand supplier stays.
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        w.b_del_rec->setEnabled(w.b_del_rec->isEnabled() && w.CurrentValue(QStringLiteral("SYSTEM_TYPE")).toString().isEmpty());
    };
    // A restored supplier may not double a live one of the same partner, brand and group.
    d.restoreRefusedTextId = 1012774;
    d.restoreRefusedText = QStringLiteral("A rekord nem állítható vissza, mert már van ilyen élő szállító!");
    d.deleteRefusedTextId = 1012775;
    d.deleteRefusedText = QStringLiteral("A rekord nem törölhető, mert már van ilyen törölt rekord!");
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (action != TRegisterAction::Delete || !w.CurrentRowDeleted())
            return true;
        const bool doubled = !RegisterQueryRows(
                                  QStringLiteral("select sup_id from part_suppliers where deleted is null and "
                                                 "sup_id <> :pid and supplier_id = :psupplier and "
                                                 "nvl(brand_id, 0) = :pbrand and nvl(artgroup_id, 0) = :pgroup"),
                                  {{QStringLiteral("pid"), w.currentId},
                                   {QStringLiteral("psupplier"), w.CurrentValue(QStringLiteral("SUPPLIER_ID")).toInt()},
                                   {QStringLiteral("pbrand"), w.CurrentValue(QStringLiteral("BRAND_ID")).toInt()},
                                   {QStringLiteral("pgroup"), w.CurrentValue(QStringLiteral("ARTGROUP_ID")).toInt()}})
                                  .isEmpty();
        if (doubled) {
            AppMessageDlg(psText(1012774, "A rekord nem állítható vissza, mert már van ilyen élő szállító!"),
                          mtWarning, mbOK);
            return false;
        }
        return true;
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        static_cast<Tpart_suppliers_insupd_frm &>(dialog).LoadDocument();
    };
    return d;
}

} // namespace

namespace qiro::parts {

const TRegisterDef &PartSupplierRegister()
{
    static const TRegisterDef def = partSupplierDef();
    return def;
}

} // namespace qiro::parts

Tpart_suppliers_frm::Tpart_suppliers_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::PartSupplierRegister(), owner)
{
    EnsureSetup();
}

int Tpart_suppliers_frm::BrandId() const
{
    return dbc_brand->currentData().toInt();
}

void Tpart_suppliers_frm::SetBrandId(int brandId)
{
    psSelect(dbc_brand, brandId);
}

Tpart_suppliers_insupd_frm::Tpart_suppliers_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::parts::PartSupplierRegister(), owner)
{
    int row = 0;
    const auto label = [this, &row](int id, const char *text, QWidget *field) {
        auto *l = new QLabel(psText(id, text), pnl_edit);
        editLayout->addWidget(l, row, 0);
        editLayout->addWidget(field, row++, 1);
        return l;
    };
    ce_supplier = new TZComboEdit(pnl_edit);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    // Saving asks for the partner first.
    MarkRequiredControl(ce_supplier);
    m_supplier = new QPlainTextEdit(pnl_edit);
    m_supplier->setObjectName(QStringLiteral("m_supplier"));
    m_supplier->setReadOnly(true);
    m_supplier->setMaximumHeight(48);
    dbc_brand = new QComboBox(pnl_edit);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
    dbc_artgroup = new QComboBox(pnl_edit);
    dbc_artgroup->setObjectName(QStringLiteral("dbc_artgroup"));
    chk_system_type = new QCheckBox(psText(1012773, "Rendszermárka"), pnl_edit);
    chk_system_type->setObjectName(QStringLiteral("chk_system_type"));
    chk_deleted = new QCheckBox(psText(1000267, "Törölt"), pnl_edit);
    chk_deleted->setObjectName(QStringLiteral("chk_deleted"));
    chk_deleted->setEnabled(false);
    dbc_qrcode = new QComboBox(pnl_edit);
    dbc_qrcode->setObjectName(QStringLiteral("dbc_qrcode"));
    const auto percent = [this](const char *name) {
        auto *spin = new QDoubleSpinBox(pnl_edit);
        spin->setObjectName(QLatin1String(name));
        spin->setDecimals(2);
        spin->setRange(-1000, 1000);
        spin->setSuffix(QStringLiteral(" %"));
        return spin;
    };
    ne_margin = percent("ne_margin");
    ne_complain_fee = percent("ne_complain_fee");
    label(1002088, "Szállító", ce_supplier);
    editLayout->addWidget(m_supplier, row++, 1);
    QLabel *brandLabel = label(2102554, "Márka", dbc_brand);
    label(1002104, "Artgroup", dbc_artgroup);
    editLayout->addWidget(chk_system_type, row++, 1);
    editLayout->addWidget(chk_deleted, row++, 1);
    label(1013272, "qrkód értelmező", dbc_qrcode);
    QLabel *marginLabel = label(1103125, "Árrés(alúlról)", ne_margin);
    label(1013230, "Bevételezéskor külön bontott reklamációs felár %(felülről)", ne_complain_fee);

    auto *brandBox = new QWidget(pnl_edit);
    brandBox->setObjectName(QStringLiteral("pnl_brands"));
    auto *brandLayout = new QGridLayout(brandBox);
    brandLayout->setContentsMargins(0, 0, 0, 0);
    brandLayout->addWidget(new QLabel(psText(1012813, "Márkák(gyártók), amelyek használhatják az adott szállító "
                                                      "által küldött elektronikus szállítólevelet"),
                                      brandBox),
                           0, 0, 1, 3);
    lb_brands = new QListWidget(brandBox);
    lb_brands->setObjectName(QStringLiteral("lb_brands"));
    lb_brands->setMaximumHeight(80);
    dbc_new_brand = new QComboBox(brandBox);
    dbc_new_brand->setObjectName(QStringLiteral("dbc_new_brand"));
    b_brand_new = NamedButton<TZButton>(brandBox, "b_brand_new", 1000045, "Új");
    b_brand_del = NamedButton<TZButton>(brandBox, "b_brand_del", 1000047, "Töröl");
    brandLayout->addWidget(lb_brands, 1, 0, 2, 1);
    brandLayout->addWidget(dbc_new_brand, 1, 1);
    brandLayout->addWidget(b_brand_new, 1, 2);
    brandLayout->addWidget(b_brand_del, 2, 2);
    editLayout->addWidget(brandBox, row++, 0, 1, 2);

    psFillBrands(dbc_brand);
    psFillBrands(dbc_new_brand);
    dbc_qrcode->addItem(QString(), QString());
    for (const QVariantMap &r : RegisterQueryRows(QStringLiteral(
             "select code, description from code_list where list_name = 'qrcode_types' and deleted is null order by "
             "item_id")))
        dbc_qrcode->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("CODE")));
    const bool brands = psBrandsShown();
    dbc_brand->setVisible(brands);
    brandLabel->setVisible(brands);
    brandBox->setVisible(brands);
    const bool margin = Tdata_mod::Instance() &&
                        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"));
    ne_margin->setVisible(margin);
    marginLabel->setVisible(margin);

    connect(dbc_brand, &QComboBox::currentIndexChanged, this, &Tpart_suppliers_insupd_frm::loadArtgroups);
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] {
        if (!ChooseCustomer(supplierId, ce_supplier, m_supplier, nullptr)) {
            ClearCustomerSelection(supplierId, ce_supplier, m_supplier, nullptr);
            ce_supplier->setFocus();
        }
    });
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] { supplierId = 0; });
    ChooseCustomerOnLeave(
        ce_supplier, btn_Cancel, [this] { return supplierId > 0; }, [this] { ce_supplier->ClickButton(); });
    connect(b_brand_new, &QPushButton::clicked, this, [this] { AddBrand(dbc_new_brand->currentData().toInt()); });
    connect(b_brand_del, &QPushButton::clicked, this, [this] {
        QListWidgetItem *item = lb_brands->currentItem() ? lb_brands->currentItem() : lb_brands->item(0);
        delete item;
        b_brand_del->setEnabled(lb_brands->count() > 0);
    });
    // The record is written as its document, not by the register's procedures.
    disconnect(btn_Ok, nullptr, this, nullptr);
    connect(btn_Ok, &QPushButton::clicked, this, &Tpart_suppliers_insupd_frm::btn_SaveClick);
}

void Tpart_suppliers_insupd_frm::loadArtgroups()
{
    const int kept = dbc_artgroup->currentData().toInt();
    dbc_artgroup->clear();
    dbc_artgroup->addItem(QString(), 0);
    const int brand = dbc_brand->currentData().toInt();
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select g.artgroup_id, g.description from artgroup g where g.deleted is null and "
                            "(:pbrand <= 0 or is_artgroup_brand(g.artgroup_id, :pbrand) is not null) order by 2"),
             {{QStringLiteral("pbrand"), brand}}))
        dbc_artgroup->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("ARTGROUP_ID")).toInt());
    // A group the brand does not have is cleared.
    psSelect(dbc_artgroup, kept);
}

void Tpart_suppliers_insupd_frm::LoadDocument()
{
    try {
        document = RegisterSession()->Call(QStringLiteral("stock.load_part_supplier"), {recordId});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        document = QVariant();
    }
    if (!qiro::holdsDocument(document))
        JsonNewObject(document);
    const auto value = [this](const char *name) { return JsonReadVar(document, QLatin1String(name)); };
    supplierId = JsonToIntDef(value("supplier_id"));
    if (supplierId > 0)
        DisplayCustomer(supplierId, 0, ce_supplier, m_supplier);
    psSelect(dbc_brand, JsonToIntDef(value("brand_id")));
    loadArtgroups();
    psSelect(dbc_artgroup, JsonToIntDef(value("artgroup_id")));
    const bool system = !JsonToStrDef(value("system_type")).isEmpty();
    chk_system_type->setChecked(system);
    chk_deleted->setChecked(!JsonToStrDef(value("deleted")).isEmpty());
    dbc_qrcode->setCurrentIndex(std::max(0, dbc_qrcode->findData(JsonToStrDef(value("qr_code_type_id")))));
    ne_margin->setValue(JsonToFloatDef(value("margin_percent")));
    ne_complain_fee->setValue(JsonToFloatDef(value("complain_fee")));
    lb_brands->clear();
    const QVariant rows = JsonReadVar(value("brands"), QStringLiteral("rows"));
    for (int i = 0; i < JsonCount(rows); ++i) {
        QVariant row, brand;
        JsonGetItem(rows, i, row);
        JsonGetItem(row, 0, brand);
        AddBrand(JsonToIntDef(brand));
    }
    // A system-brand supplier keeps its brand and group.
    dbc_brand->setEnabled(!system);
    dbc_artgroup->setEnabled(!system);
    b_brand_new->setEnabled(mode == 1);
    b_brand_del->setEnabled(lb_brands->count() > 0);
    btn_Ok->setEnabled(mode != 2);
}

void Tpart_suppliers_insupd_frm::AddBrand(int brandId)
{
    if (brandId <= 0)
        return;
    for (int i = 0; i < lb_brands->count(); ++i)
        if (lb_brands->item(i)->data(Qt::UserRole).toInt() == brandId)
            return;
    const int at = dbc_new_brand->findData(brandId);
    auto *item = new QListWidgetItem(at >= 0 ? dbc_new_brand->itemText(at) : QString::number(brandId), lb_brands);
    item->setData(Qt::UserRole, brandId);
    b_brand_del->setEnabled(true);
}

void Tpart_suppliers_insupd_frm::btn_SaveClick()
{
    if (supplierId <= 0) {
        AppMessageDlg(psText(1012935, "Szállító kötelező"), mtWarning, mbOK);
        ce_supplier->setFocus();
        return;
    }
    const auto orNull = [](int id) {
        QVariant v = id;
        if (id <= 0)
            JsonSetNull(v);
        return v;
    };
    JsonPut(document, QStringLiteral("supplier_id"), supplierId);
    JsonPut(document, QStringLiteral("artgroup_id"), orNull(dbc_artgroup->currentData().toInt()));
    JsonPut(document, QStringLiteral("brand_id"), orNull(dbc_brand->currentData().toInt()));
    JsonPut(document, QStringLiteral("system_type"), chk_system_type->isChecked() ? QStringLiteral("y") : QString());
    JsonPut(document, QStringLiteral("margin_percent"), ne_margin->value());
    JsonPut(document, QStringLiteral("complain_fee"), ne_complain_fee->value());
    JsonPut(document, QStringLiteral("qr_code_type_id"), dbc_qrcode->currentData());
    // The brand rows are replaced; the rest of the brands' dataset stays as it came.
    QVariant brands = JsonReadVar(document, QStringLiteral("brands"));
    if (!qiro::holdsDocument(brands))
        JsonNewObject(brands);
    QVariantList rowList;
    for (int i = 0; i < lb_brands->count(); ++i) {
        QVariant row;
        JsonNewArrayOf({lb_brands->item(i)->data(Qt::UserRole).toInt()}, row);
        rowList << row;
    }
    QVariant rows;
    JsonNewArrayOf(rowList, rows);
    JsonPut(brands, QStringLiteral("rows"), rows);
    JsonPut(document, QStringLiteral("brands"), brands);
    try {
        recordId = JsonToIntDef(RegisterSession()->Call(QStringLiteral("stock.write_part_supplier"), {document}));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    saved = true;
    accept();
}

bool OpenPartSuppliers(TPartSuppliersArgs &args)
{
    TChooseResult result;
    QString description;
    ChooseFromRegister([](QWidget *owner) { return new Tpart_suppliers_frm(owner); }, 0, description, args.newAllowed,
                       args.modifyAllowed, nullptr,
                       [&args](TMasterRegisterForm &form) {
                           auto &w = static_cast<Tpart_suppliers_frm &>(form);
                           w.SetBrandId(args.brandId);
                           w.extra.insert(QStringLiteral("search"), args.searchText);
                           w.extra.insert(QStringLiteral("supplier"), args.supplierId);
                           w.extra.insert(QStringLiteral("guid"), args.supplierGuid);
                           w.SetChooseMode(!args.browseOnly);
                       },
                       &result);
    if (result.id <= 0 || args.browseOnly)
        return false;
    args.supplierId = result.row.value(QStringLiteral("SUPPLIER_ID")).toInt();
    args.supplierGuid = result.row.value(QStringLiteral("CUS_GUID")).toString();
    return true;
}

int ChoosePartSupplier(int brandId, int currentId, bool newAllowed, bool modifyAllowed, bool browseOnly,
                       const QString &searchText, QString *name, const QString &currentGuid)
{
    TPartSuppliersArgs args;
    args.brandId = brandId;
    args.supplierId = currentId;
    args.supplierGuid = currentGuid;
    args.newAllowed = newAllowed;
    args.modifyAllowed = modifyAllowed;
    args.browseOnly = browseOnly;
    args.searchText = searchText;
    if (!OpenPartSuppliers(args))
        return currentId;
    if (name)
        *name = RegisterQueryRow(QStringLiteral("select cus_name from customer where cus_id = :pid"),
                                 {{QStringLiteral("pid"), args.supplierId}})
                    .value(QStringLiteral("CUS_NAME"))
                    .toString();
    return args.supplierId;
}

bool EditPartSupplier(int mode, int &recordId)
{
    int saved = 0;
    if (!EditRegisterRecord(qiro::parts::PartSupplierRegister(), recordId, RegisterLanguageId(), mode, {}, saved,
                            [](QWidget *owner) { return new Tpart_suppliers_insupd_frm(owner); }))
        return false;
    recordId = saved;
    return true;
}
