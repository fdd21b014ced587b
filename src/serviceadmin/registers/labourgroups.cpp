/*
 * Describes two registers for the common register window: the labour groups, each a code with a
 * category and a site, and the links that tie a vehicle key to a group code. Each make function
 * fills a definition with the list query, columns, dialog fields and procedures, and adds hooks
 * for what the common window cannot know: the site filter, fields that depend on each other,
 * duplicate checks and extra parameters. The definitions are built on first use and shared by the
 * register windows and by the functions that open an edit dialog directly.
 */
#include "serviceadmin/registers/labourgroups.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>

#include <initializer_list>

using namespace qiro::masterdata;

namespace {

// The lines of the group list that its two check boxes fill.
const int kLgDeletedLine = 3;
// Both numbers count from 0 in the group register's listSql: 3 is the deleted condition, 4 the
// empty line that beforeOpen overwrites. A line inserted above them shifts both.
const int kLgSiteLine = 4;

// The object name is how beforeOpen finds the check box again. The definition is shared by
// windows, so it cannot keep a pointer to one window's box.
const char kLgOtherSites[] = "cbx_other_sites";

// Decides whether links are shown and checked by FIN or by VIN; without a data module it is VIN.
bool lgByFin()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("labour_roup_by_fin"));
}

bool lgMultiSite()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->IsMultiSite();
}

// The list keys of both registers beyond the common ones: "-" new, "." delete.
QVariant lgOptionalId(const QVariant &value)
{
    // Null and 0 both mean "no id" and become null for the database; 7 stays 7.
    return value.isNull() || value.toInt() == 0 ? QVariant() : QVariant(value.toInt());
}

// Null when the dialog has no such field or it is not a combo box, so the callers test the result.
QComboBox *lgCombo(TMasterEditDialog &dlg, const char *name)
{
    return qobject_cast<QComboBox *>(dlg.Field(QString::fromLatin1(name)));
}

QLineEdit *lgEdit(TMasterEditDialog &dlg, const char *name)
{
    return qobject_cast<QLineEdit *>(dlg.Field(QString::fromLatin1(name)));
}

// The categories a site may use (every one without a site).
void lgReloadCategories(TMasterEditDialog &dlg)
{
    QComboBox *site = lgCombo(dlg, "dbc_site");
    const QVariant siteId = site && site->isVisible() ? site->currentData() : QVariant();
    // No site is sent as -1, which switches off the site condition in the category query.
    dlg.ReloadLookup(QStringLiteral("dcb_oradij"),
                     {{QStringLiteral("psite"), siteId.isNull() ? QVariant(-1) : QVariant(siteId.toInt())}});
}

// A group's code is unique within its site where sites are in use, otherwise over the whole table.
// The code and the site have no parameter name in their field definitions; the extraParams hook
// sends them.
TRegisterDef makeLabourGroupRegister()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("labour_group_frm"), 1012103, QStringLiteral("Munkadíj csoport"), QString());
    d.SetTable(QStringLiteral("labour_group"), QStringLiteral("labour_group"),
               QStringLiteral("labour_group_id"), QStringLiteral("LABOUR_GROUP_ID"));
    // The category's name comes in the session's language, or from its own description where there
    // is no translation. The left join keeps groups that have no site.
    d.listSql = {
        QStringLiteral(
            "select l.labour_group_id, l.labour_group_code, l.cat_id, coalesce(paramsname('LABOUR_CATEGORY', "
            ":langid, l.cat_id), c.description) description, l.site_id, s.name || ' (' || s.code || ')' "
            "sitename, l.deleted, l.deleted deleted_s, c.hourprice"),
        QStringLiteral(
            "from labour_group l join labour_category c on c.cat_id = l.cat_id left join site s on "
            "s.site_id = l.site_id"),
        QStringLiteral("where 1 = 1"),
        QStringLiteral("and l.deleted is null"),
        QString(), // the own site's groups only, unless "other sites too"
        QStringLiteral("order by l.labour_group_code"),
    };
    d.filterLine = kLgDeletedLine;
    d.liveFilter = QStringLiteral("and l.deleted is null");
    TRegisterColumn code{QStringLiteral("LABOUR_GROUP_CODE"), 1000055, QStringLiteral("Kód"), true};
    TRegisterColumn category{QStringLiteral("DESCRIPTION"), 1004017, QStringLiteral("Munkadíj Kategória")};
    TRegisterColumn price{QStringLiteral("HOURPRICE"), 1000179, QStringLiteral("Óradíj")};
    TRegisterColumn site{QStringLiteral("SITENAME"), 1000101, QStringLiteral("Telephely")};
    // Asked when the shared definition is built, whereas the check box and the dialog's site field
    // ask each time they are set up.
    site.visible = lgMultiSite();
    TRegisterColumn deleted{QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt")};
    deleted.deletedOnly = true;
    deleted.checkBox = true;
    d.columns = {code, category, price, site, deleted};
    d.editRight = QStringLiteral("hour_prices");
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
    d.SetDialog(QStringLiteral("labour_group_insupd_frm"), {1012103, 1012103, 1012103},
                {QStringLiteral("Munkadíj csoport"), QStringLiteral("Munkadíj csoport"),
                 QStringLiteral("Munkadíj csoport")},
                QString());

    TRegisterField e_code{QStringLiteral("e_code"), QStringLiteral("LABOUR_GROUP_CODE"), QString(), 1000055,
                          QStringLiteral("Kód")};
    e_code.maxLength = 9;
    e_code.requiredTextId = 1004548;
    e_code.requiredText = QStringLiteral("Kérem, töltse ki a kötelező mezőket!");
    e_code.firstFocus = true;
    TRegisterField e_category{QStringLiteral("dcb_oradij"), QStringLiteral("CAT_ID"),
                              QStringLiteral("pcat_id"), 1004017, QStringLiteral("Munkadíj Kategória")};
    e_category.kind = TFieldKind::Lookup;
    // A category is offered when no site is given, when it is listed for the site, or when it is
    // listed for no site at all. One listed for sites 2 and 3 is offered at site 2 but not at site
    // 5; one without any listing is offered at both.
    e_category.lookupSql = QStringLiteral(
        "select c.cat_id, coalesce(paramsname('LABOUR_CATEGORY', :langid, c.cat_id), c.description) from "
        "labour_category c where c.deleted is null and (coalesce(:psite, -1) = -1 or exists (select 1 from "
        "labour_category_site s where s.cat_id = c.cat_id and s.site_id = :psite) or not exists (select 1 "
        "from "
        "labour_category_site s where s.cat_id = c.cat_id)) order by 2");
    e_category.requiredTextId = 1004548;
    e_category.requiredText = e_code.requiredText;
    TRegisterField e_site{QStringLiteral("dbc_site"), QStringLiteral("SITE_ID"), QString(), 1000101,
                          QStringLiteral("Telephely")};
    e_site.kind = TFieldKind::Lookup;
    e_site.lookupSql = QStringLiteral("select site_id, name from site order by name");
    e_site.requiredTextId = 1004548;
    e_site.requiredText = e_code.requiredText;
    d.fields = {e_code, e_category, e_site};
    // One procedure writes new and changed groups: a new one goes with no id and
    // comes back with it.
    d.insertProc = QStringLiteral("write_labour_group");
    d.updateProc = QStringLiteral("write_labour_group");
    d.idParam = QStringLiteral("plabour_group_id");
    d.langParam.clear();
    d.commitParam = false;

    // The box is placed just before the "deleted too" box and is hidden in a single-site
    // installation. The form is the connection's context, so the captured reference is not used
    // after the form is gone.
    d.hooks.setupWindow = [](TMasterRegisterForm &f) {
        auto *other = new QCheckBox(GetLangText(0, QStringLiteral("Más telephelyek is")), &f);
        other->setObjectName(QString::fromLatin1(kLgOtherSites));
        other->setVisible(lgMultiSite());
        f.buttonRow->insertWidget(f.buttonRow->indexOf(f.cbx_deleted_too), other);
        QObject::connect(other, &QCheckBox::toggled, &f, [&f] { f.RefreshList(); });
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
        QStringList sql = q.Sql();
        const auto *other = f.findChild<QCheckBox *>(QString::fromLatin1(kLgOtherSites));
        // Only a shown but unticked box limits the list to the own site; a ticked or hidden one
        // empties the line. isHidden is asked instead of isVisible because a child of a window not
        // yet on screen is never visible. Under the limit, groups without a site drop out too, as
        // their s.site_id is null.
        if (sql.size() > kLgSiteLine)
            sql[kLgSiteLine] = other && !other->isHidden() && !other->isChecked()
                                   ? QStringLiteral("and s.site_id = self_site")
                                   : QString();
        q.SetSql(sql);
    };
    d.hooks.keyDown = &RegisterMinusAndFullStopKeys;
    // A new group starts with the current site; without a data module the site stays empty.
    d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            values.insert(QStringLiteral("SITE_ID"), dm->CurrentSiteId());
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        QLineEdit *code = lgEdit(dlg, "e_code");
        QComboBox *category = lgCombo(dlg, "dcb_oradij");
        QComboBox *site = lgCombo(dlg, "dbc_site");
        if (!code || !category || !site)
            return;
        // Nine digits at most, so the code always fits the int that validate and extraParams turn
        // it into.
        code->setValidator(new QIntValidator(0, 999999999, code));
        dlg.SetFieldVisible(QStringLiteral("dbc_site"), lgMultiSite());
        // The row's category stays chosen when its site may use it.
        lgReloadCategories(dlg);
        // Mode 1 changes an existing group: its code stays fixed, while the category and site can
        // be edited.
        if (dlg.mode == 1)
            code->setEnabled(false);
        // Connected only after the first reload above, so opening the dialog does not reset the
        // record's category. A later change of site goes back to the first entry, because the old
        // category may not be allowed at the new site. Mode 2 is left out, as nothing is edited
        // there.
        if (dlg.mode != 2)
            QObject::connect(site, &QComboBox::currentIndexChanged, &dlg, [&dlg, category] {
                lgReloadCategories(dlg);
                category->setCurrentIndex(0);
            });
        // When the code is already filled in, the category is the next thing to choose. The zero
        // timer delays this until the event loop runs again, so that the code field's firstFocus
        // does not win.
        if (!code->text().trimmed().isEmpty() && dlg.mode != 2)
            QTimer::singleShot(0, category, [category] { category->setFocus(); });
    };
    // Looks for another group with the same code, and the same site if the site field is shown.
    // The record's own id is excluded; for a new one akt_id is null and all rows count, deleted
    // ones included. So code 12 may exist at sites 1 and 2, but not twice at site 1.
    d.hooks.validate = [](TMasterEditDialog &dlg) {
        const bool siteShown =
            dlg.Field(QStringLiteral("dbc_site")) && !dlg.Field(QStringLiteral("dbc_site"))->isHidden();
        QString sql = QStringLiteral(
            "select count(*) db from labour_group where (:akt_id is null or labour_group_id <> "
            ":akt_id) And labour_group_code = :labour_group_code ");
        QList<QPair<QString, QVariant>> params{
            {QStringLiteral("akt_id"), dlg.recordId > 0 ? QVariant(dlg.recordId) : QVariant()},
            {QStringLiteral("labour_group_code"), dlg.Text(QStringLiteral("e_code")).toInt()}};
        if (siteShown) {
            sql += QStringLiteral(" and site_id = :psite_id");
            params.append({QStringLiteral("psite_id"), dlg.Value(QStringLiteral("dbc_site"))});
        }
        if (RegisterQueryRow(sql, params).value(QStringLiteral("DB")).toInt() > 0) {
            // With the code locked, the site is what the user can still change, so the refusal
            // points there.
            const bool codeLocked = !dlg.Field(QStringLiteral("e_code"))->isEnabled();
            return dlg.Refuse(0, QStringLiteral("Ismétlődő kód!"),
                              codeLocked && siteShown ? QStringLiteral("dbc_site")
                                                      : QStringLiteral("e_code"));
        }
        return true;
    };
    // The code goes as a number. A hidden site field sends null, even if the dialog holds a site
    // value.
    d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        const bool siteShown =
            dlg.Field(QStringLiteral("dbc_site")) && !dlg.Field(QStringLiteral("dbc_site"))->isHidden();
        params.append({QStringLiteral("plabour_group_code"), dlg.Text(QStringLiteral("e_code")).toInt()});
        params.append(
            {QStringLiteral("psite_id"), siteShown ? dlg.Value(QStringLiteral("dbc_site")) : QVariant()});
    };
    return d;
}

// The vehicle keys of a link: which of them the dialog holds.
struct TLgKeys
{
    // An empty text, or a null variant below, means that the key is not given.
    QString vin, fin;
    QVariant carType, vehicleClass, model;
};

// Used by both validate and extraParams, so the keys that are checked are the keys that are saved.
TLgKeys lgDialogKeys(TMasterEditDialog &dlg)
{
    TLgKeys k;
    k.vin = dlg.Text(QStringLiteral("e_vin")).trimmed();
    k.fin = dlg.Text(QStringLiteral("e_fin")).trimmed();
    k.carType = lgOptionalId(dlg.Value(QStringLiteral("dbc_fcj_model")));
    const QVariant vehicleClass = dlg.Value(QStringLiteral("dblcmbVehicleClass"));
    // Class 0 is a real class, so only null and negative values count as none: -1 becomes null, 0
    // stays 0. That is why lgOptionalId cannot be used here.
    k.vehicleClass =
        vehicleClass.isNull() || vehicleClass.toInt() < 0 ? QVariant() : QVariant(vehicleClass.toInt());
    // The model has no field in the dialog; its id travels in the dialog's extra values.
    k.model = lgOptionalId(dlg.extra.value(QStringLiteral("MODEL_ID")));
    return k;
}

// A link is identified by its vehicle keys together. These are fixed once it is saved, and a later
// change can only give it another group code.
TRegisterDef makeLabourGroupReferenceRegister()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("labour_group_references_frm"), 1012104,
                QStringLiteral("Munkadíj csoport kapcsolatok"), QString());
    d.SetTable(QString(), QStringLiteral("vin_number_labour_group"), QStringLiteral("id"),
               QStringLiteral("ID"));
    d.logTable = QStringLiteral("vin_number_labour_group");
    d.descriptionField = QStringLiteral("CARTYPE");
    // Links carry no deleted mark. Hence the name is cleared here, the "deleted too" box is hidden
    // and the deleteRow hook removes the row itself.
    d.deletedField.clear();
    // A missing vehicle class is listed as -1, since 0 would be read as a real class.
    d.listSql = {
        QStringLiteral(
            "select v.vin, v.fin, paramsname('CAR_TYPE', :langid, v.cartype_id) cartype, "
            "paramsname('VEHICLE_CLASS', :langid, v.vehicle_class_id) vehicle_class, v.cartype_id, "
            "m.model model, v.model_id, v.labour_group_id, coalesce(v.vehicle_class_id, -1) "
            "vehicle_class_id, v.id"),
        QStringLiteral("from vin_number_labour_group v left join ncar_model m on m.model_id = v.model_id"),
        QStringLiteral("order by v.labour_group_id, v.id"),
    };
    TRegisterColumn fin{QStringLiteral("FIN"), 1000207, QStringLiteral("FIN azonosító")};
    TRegisterColumn vin{QStringLiteral("VIN"), 2001532, QStringLiteral("VIN")};
    TRegisterColumn cartype{QStringLiteral("CARTYPE"), 1004858, QStringLiteral("FCJ jármű tipus")};
    TRegisterColumn model{QStringLiteral("MODEL"), 1000696, QStringLiteral("Modell")};
    model.visible = false;
    TRegisterColumn vehicleClass{QStringLiteral("VEHICLE_CLASS"), 1010213, QStringLiteral("Jármű jelleg")};
    TRegisterColumn code{QStringLiteral("LABOUR_GROUP_ID"), 1000055, QStringLiteral("Kód"), true};
    d.columns = {fin, vin, cartype, model, vehicleClass, code};
    d.editRight = QStringLiteral("hour_prices");
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
    d.SetDialog(QStringLiteral("labour_group_references_insupd_frm"), {1012104, 1012104, 1012104},
                {QStringLiteral("Munkadíj csoport kapcsolatok"),
                 QStringLiteral("Munkadíj csoport kapcsolatok"),
                 QStringLiteral("Munkadíj csoport kapcsolatok")},
                QString());

    TRegisterField e_vin{QStringLiteral("e_vin"), QStringLiteral("VIN"), QStringLiteral("pvin"), 0,
                         QStringLiteral("Alvázszám")};
    e_vin.maxLength = 30;
    e_vin.upperCase = true;
    e_vin.firstFocus = true;
    TRegisterField e_fin{QStringLiteral("e_fin"), QStringLiteral("FIN"), QStringLiteral("pfin"), 0,
                         QStringLiteral("FIN")};
    e_fin.maxLength = 30;
    e_fin.upperCase = true;
    TRegisterField e_cartype{QStringLiteral("dbc_fcj_model"), QStringLiteral("CARTYPE_ID"), QString(), 0,
                             QStringLiteral("FCJ gk. típus")};
    e_cartype.kind = TFieldKind::Lookup;
    // A null brand lifts the brand condition, so types of all brands are offered.
    e_cartype.lookupSql =
        QStringLiteral("select cartype_id, coalesce(paramsname('CAR_TYPE', :langid, cartype_id), "
                       "description) from car_type where "
                       "deleted is null and (:pbrand is null or brand = :pbrand) order by 2");
    TRegisterField e_class{QStringLiteral("dblcmbVehicleClass"), QStringLiteral("VEHICLE_CLASS_ID"),
                           QString(), 1010213, QStringLiteral("Jármű jelleg")};
    e_class.kind = TFieldKind::Lookup;
    e_class.lookupSql = QStringLiteral("select record_id, description from params_name where table_id = "
                                       "get_table_id('VEHICLE_CLASS') and lang_id = :langid order by 2");
    TRegisterField e_code{QStringLiteral("e_code"), QStringLiteral("LABOUR_GROUP_ID"), QString(), 1000055,
                          QStringLiteral("Kód")};
    e_code.kind = TFieldKind::Lookup;
    // The lookup's key is the group's code, not its id, although the link's column is named
    // LABOUR_GROUP_ID; extraParams sends it on as plabour_group_code. The distinct is needed
    // because several sites can have a group with the same code.
    e_code.lookupSql = QStringLiteral(
        "select distinct labour_group_code code_id, labour_group_code code from labour_group where "
        "deleted is null order by 1");
    e_code.requiredTextId = 1004548;
    e_code.requiredText = QStringLiteral("Kérem, töltse ki a kötelező mezőket!");
    d.fields = {e_vin, e_fin, e_cartype, e_class, e_code};
    d.insertProc = QStringLiteral("write_vin_number_labour_group");
    d.updateProc = QStringLiteral("write_vin_number_labour_group");
    d.idParam = QStringLiteral("pid");
    d.langParam.clear();
    d.commitParam = false;

    d.hooks.setupWindow = [](TMasterRegisterForm &f) { f.cbx_deleted_too->hide(); };
    // Exactly one of the two number columns is shown, decided anew at every opening of the list.
    d.hooks.beforeOpen = [](TMasterRegisterForm &f, TZRpcClientDBQuery &) {
        const bool byFin = lgByFin();
        if (TZcxGridDBColumn *c = f.tv->ColumnByFieldName(QStringLiteral("FIN")))
            c->SetVisible(byFin);
        if (TZcxGridDBColumn *c = f.tv->ColumnByFieldName(QStringLiteral("VIN")))
            c->SetVisible(!byFin);
    };
    d.hooks.keyDown = &RegisterMinusAndFullStopKeys;
    d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
        // -1 stands for "no class"; 0 would already choose one.
        values.insert(QStringLiteral("VEHICLE_CLASS_ID"), -1);
    };
    // Deleted for good: the row with the chosen link's keys, empty ones compared as
    // blank, 0 or -1.
    d.hooks.deleteRow = [](TMasterRegisterForm &f) {
        // No is the default button, and any answer other than Yes leaves the row alone.
        if (AppMessageDlg(GetLangText(1000391, QStringLiteral("Biztos, hogy törli a rekordot?")),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return false;
        // In SQL two nulls are not equal, so both sides go through nvl. For a link with only car
        // type 5, the comparison is ' ', ' ', 5, 0 and -1. toInt makes 0 of a missing type or
        // model, which matches the substitute. The group code takes no part in the match.
        f.ExecWork(QStringLiteral(
                       "BEGIN DELETE FROM vin_number_labour_group WHERE nvl(vin, ' ') = nvl(:pvin, ' ') "
                       "AND nvl(fin, ' ') = nvl(:pfin, ' ') AND nvl(cartype_id, 0) = nvl(:pcartype_id, 0) "
                       "AND nvl(model_id, 0) = nvl(:pmodel_id, 0) AND nvl(vehicle_class_id, -1) = "
                       "nvl(:pvehicle_class_id, -1); COMMIT; END;"),
                   {{QStringLiteral("pvin"), f.CurrentValue(QStringLiteral("VIN")).toString()},
                    {QStringLiteral("pfin"), f.CurrentValue(QStringLiteral("FIN")).toString()},
                    {QStringLiteral("pcartype_id"), f.CurrentValue(QStringLiteral("CARTYPE_ID")).toInt()},
                    {QStringLiteral("pmodel_id"), f.CurrentValue(QStringLiteral("MODEL_ID")).toInt()},
                    {QStringLiteral("pvehicle_class_id"),
                     f.CurrentValue(QStringLiteral("VEHICLE_CLASS_ID")).toInt()}});
        return true;
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        const bool byFin = lgByFin();
        dlg.SetFieldVisible(QStringLiteral("e_vin"), !byFin);
        dlg.SetFieldVisible(QStringLiteral("e_fin"), byFin);
        Tdata_mod *dm = Tdata_mod::Instance();
        // Without a current brand the parameter is null, which offers the types of all brands.
        const int brand = dm ? dm->CurrentBrandId() : 0;
        dlg.ReloadLookup(QStringLiteral("dbc_fcj_model"),
                         {{QStringLiteral("pbrand"), brand > 0 ? QVariant(brand) : QVariant()}});
        QLineEdit *vin = lgEdit(dlg, "e_vin");
        QLineEdit *fin = lgEdit(dlg, "e_fin");
        QComboBox *cartype = lgCombo(dlg, "dbc_fcj_model");
        QComboBox *vehicleClass = lgCombo(dlg, "dblcmbVehicleClass");
        if (!vin || !fin || !cartype || !vehicleClass)
            return;
        // The duplicate check in validate runs only for new links, so the keys must not change on
        // an existing one.
        if (dlg.mode == 1)
            for (QWidget *key : std::initializer_list<QWidget *>{vin, fin, cartype, vehicleClass})
                key->setEnabled(false);
        // The handlers below are needed only where the keys can be edited, which is a new link.
        if (dlg.mode != 0)
            return;
        // Only one kind of vehicle key is kept: the last one given empties the others.
        auto emptyModel = [&dlg] {
            // The model is not visible in the dialog, so it has to be dropped here, or it would be
            // saved along with the newly given key.
            dlg.extra.remove(QStringLiteral("MODEL_ID"));
            dlg.extra.remove(QStringLiteral("MODEL"));
        };
        // textEdited is emitted for the user's typing only, and activated for the user's choice
        // only. The clear and setCurrentIndex calls in these handlers therefore do not set off one
        // another. With the signals for any change, choosing a type would empty the VIN and come
        // back here.
        for (QLineEdit *key : {vin, fin})
            QObject::connect(key, &QLineEdit::textEdited, &dlg, [=](const QString &text) {
                // Deleting the text gives no new key, so the others are kept.
                if (text.isEmpty())
                    return;
                cartype->setCurrentIndex(0);
                vehicleClass->setCurrentIndex(0);
                emptyModel();
            });
        QObject::connect(cartype, &QComboBox::activated, &dlg, [=] {
            // Choosing the empty entry likewise leaves the other keys as they are.
            if (cartype->currentData().isNull())
                return;
            vin->clear();
            fin->clear();
            vehicleClass->setCurrentIndex(0);
            emptyModel();
        });
        QObject::connect(vehicleClass, &QComboBox::activated, &dlg, [=] {
            // Class 0 is the passenger car; only the empty entry keeps the other keys.
            const QVariant chosen = vehicleClass->currentData();
            if (chosen.isNull() || chosen.toInt() < 0)
                return;
            vin->clear();
            fin->clear();
            cartype->setCurrentIndex(0);
            emptyModel();
        });
    };
    // First asks for at least one key, then, for a new link, that no other link has the same set.
    // Of VIN and FIN only the one on screen counts as given, since the user could not see or
    // correct the other.
    d.hooks.validate = [](TMasterEditDialog &dlg) {
        const bool byFin = lgByFin();
        const TLgKeys k = lgDialogKeys(dlg);
        const QString shownKey = byFin ? k.fin : k.vin;
        const QString keyField = byFin ? QStringLiteral("e_fin") : QStringLiteral("e_vin");
        if (shownKey.isEmpty() && k.carType.isNull() && k.vehicleClass.isNull() && k.model.isNull())
            return dlg.Refuse(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"), keyField);
        // The keys of an existing link are locked, and the check would find the link itself.
        if (dlg.mode != 0)
            return true;
        // Compares keys in the same way as deleteRow, with missing ones replaced on both sides. A
        // new link with only class 0 looks for ' ', ' ', 0, 0 and 0, and so does not meet a link
        // without a class, which compares as -1.
        const QVariantMap found = RegisterQueryRow(
            QStringLiteral(
                "select count(*) db from vin_number_labour_group WHERE nvl(vin, ' ') = nvl(:pvin, ' ') "
                "AND nvl(fin, ' ') = nvl(:pfin, ' ') AND nvl(cartype_id, 0) = nvl(:pcartype_id, 0) AND "
                "nvl(model_id, 0) = nvl(:pmodel_id, 0) AND nvl(vehicle_class_id, -1) = "
                "nvl(:Pvehicle_class_id, -1)"),
            {{QStringLiteral("pvin"), k.vin.isEmpty() ? QVariant() : QVariant(k.vin)},
             {QStringLiteral("pfin"), k.fin.isEmpty() ? QVariant() : QVariant(k.fin)},
             {QStringLiteral("pcartype_id"), k.carType},
             {QStringLiteral("pmodel_id"), k.model.isNull() ? QVariant(0) : k.model},
             {QStringLiteral("Pvehicle_class_id"), k.vehicleClass}});
        if (found.value(QStringLiteral("DB")).toInt() > 0)
            return dlg.Refuse(0, QStringLiteral("Ismétlődő kód!"), keyField);
        return true;
    };
    // VIN and FIN are sent through the parameter names in their field definitions. These values go
    // by hand so that "none" arrives as null rather than as 0 or -1.
    d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        const TLgKeys k = lgDialogKeys(dlg);
        params.append({QStringLiteral("pcartype_id"), k.carType});
        params.append({QStringLiteral("Pvehicle_class_id"), k.vehicleClass});
        params.append({QStringLiteral("pmodel_id"), k.model});
        params.append({QStringLiteral("plabour_group_code"), dlg.Value(QStringLiteral("e_code"))});
    };
    return d;
}

} // namespace

// Built at the first call rather than at program start, because building it asks the data module
// whether there are several sites.
const TRegisterDef &LabourGroupRegister()
{
    static const TRegisterDef def = makeLabourGroupRegister();
    return def;
}

const TRegisterDef &LabourGroupReferenceRegister()
{
    static const TRegisterDef def = makeLabourGroupReferenceRegister();
    return def;
}

// Opens the dialog without the register window. Values of 0 or less leave the field empty, so a
// caller can preset just what it knows. The id of a new group is not handed back; only the
// dialog's result is.
bool EditLabourGroup(int groupId, int code, int categoryId, int mode, int siteId)
{
    const QVariantMap values{{QStringLiteral("LABOUR_GROUP_CODE"), code > 0 ? QVariant(code) : QVariant()},
                             {QStringLiteral("CAT_ID"), categoryId > 0 ? QVariant(categoryId) : QVariant()},
                             {QStringLiteral("SITE_ID"), siteId > 0 ? QVariant(siteId) : QVariant()}};
    int newId = 0;
    return EditRegisterRecord(LabourGroupRegister(), groupId, RegisterLanguageId(), mode, values, newId);
}

// The class is passed on unchanged because 0 is valid, so a caller without a class must give -1. A
// model id of 0 may also be passed as it is: lgDialogKeys turns it into null later.
bool EditLabourGroupReference(const TLabourGroupReference &link, int mode, int &savedId)
{
    const QVariantMap values{
        {QStringLiteral("VIN"), link.vin},
        {QStringLiteral("FIN"), link.fin},
        {QStringLiteral("LABOUR_GROUP_ID"), link.code > 0 ? QVariant(link.code) : QVariant()},
        {QStringLiteral("VEHICLE_CLASS_ID"), link.vehicleClassId},
        {QStringLiteral("MODEL_ID"), link.modelId},
        {QStringLiteral("CARTYPE_ID"), link.carTypeId > 0 ? QVariant(link.carTypeId) : QVariant()},
        {QStringLiteral("MODEL"), link.modelName}};
    // Starts as the link's own id, so savedId has a defined value even if the dialog does not set
    // it.
    savedId = link.id;
    return EditRegisterRecord(LabourGroupReferenceRegister(), link.id, RegisterLanguageId(), mode, values,
                              savedId);
}

void ShowLabourGroups()
{
    // The form keeps to the static definition, which outlives every window opened on it.
    OpenRegister([](QWidget *owner) { return new TMasterRegisterForm(LabourGroupRegister(), owner); });
}

void ShowLabourGroupReferences()
{
    OpenRegister(
        [](QWidget *owner) { return new TMasterRegisterForm(LabourGroupReferenceRegister(), owner); });
}
