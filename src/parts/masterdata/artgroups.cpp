/*
 * Supplies the article group register: a list window, the dialog for one group, the merge of two
 * groups and the entry points that open them. A single static register definition holds the list
 * query, the dialog fields and the hooks, and both the window and the dialog are constructed from
 * it. The hooks cast the generic form back to its own class, so state such as supplierId, kshId
 * and brandFilter lives in the dialog and is read again when the parameters are put together. The
 * window's type and brand filters go into the list query before it opens, and a new group takes
 * its type and brand from them. Brand links are the exception to saving by the dialog: each one is
 * written and committed at once, so they need a group that already has an id.
 */
#include "parts/masterdata/artgroups.h"

#include "base/langtext.h"
#include "base/format.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/sites/brands.h"
#include "parts/masterdata/artunits.h"
#include "parts/masterdata/registerfields.h"
#include "parts/masterdata/statcodes.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The literals hold accented letters in UTF-8, so they are converted with fromUtf8 and not as
// Latin-1.
QString agText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The brand box is offered where the main window offers a brand.
bool agBrandsShown()
{
    // Without a main window or its brand box the answer is yes. isVisibleTo asks whether the box
    // would show if the main window did, so a hidden or minimized main window does not change the
    // result.
    const TMainForm *main = TMainForm::Instance();
    return !main || !main->e_brand || main->e_brand->isVisibleTo(main);
}

// The lookup queries passed in here return the key first and the shown text second. A new query
// has to keep that column order.
TRegisterField agLookup(const char *name, const char *listField, const char *param, int labelId, const char *label,
                        const QString &sql)
{
    TRegisterField f = qiro::parts::StoreRegisterField(TFieldKind::Lookup, name, listField, param, labelId, label);
    f.lookupSql = sql;
    return f;
}

// An unticked box has a null value. The hooks therefore test these fields with isNull() and not
// with a comparison to a letter.
TRegisterField agCheck(const char *name, const char *listField, const char *param, int labelId, const char *label)
{
    return qiro::parts::StoreRegisterField(TFieldKind::Check, name, listField, param, labelId, label);
}

// The number of decimals picks the field kind: ne_transit with 0 becomes an Integer field,
// ne_deposit with 2 a Float field. The wide range lets negative values through, so a field that
// must not go below zero needs its own minimum.
TRegisterField agNumber(const char *name, const char *listField, const char *param, int labelId, const char *label,
                        int decimals)
{
    TRegisterField f = qiro::parts::StoreRegisterField(decimals > 0 ? TFieldKind::Float : TFieldKind::Integer, name,
                                                       listField, param, labelId, label);
    f.decimals = decimals;
    f.minimum = -1e9;
    f.maximum = 1e9;
    return f;
}

// A block of statements with named parameters, committed by the block.
void agExec(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    RegisterExec(sql, params);
}

// One text for the five type fields. "order by 2" sorts by the name in the language of :langid, so
// the order of the drop-down changes with the language.
const QString kStatcodeTypes = QStringLiteral("select t.statcodetype_id, paramsname('STATCODE_TYPE', :langid, "
                                              "t.statcodetype_id) from statcode_type t where t.deleted is null "
                                              "order by 2");
const QString kUnits = QStringLiteral("select u.art_unit_id, paramsname('ART_UNIT', :langid, u.art_unit_id) from "
                                      "art_unit u where u.deleted is null order by 2");

// Builds the whole definition by value; ArtGroupRegister calls it once and keeps the result. The
// hooks capture nothing and reach the window or dialog through their argument, so one definition
// can serve several open windows.
TRegisterDef artGroupDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("art_group_frm"), 1002084, QStringLiteral("Article groups"),
                QStringLiteral("html/art_group.html"));
    d.SetTable(QStringLiteral("ARTGROUP"), QStringLiteral("artgroup"), QStringLiteral("artgroup_id"),
               QStringLiteral("ARTGROUP_ID"));
    d.codeField = QStringLiteral("ARTGROUP_CODE");
    // The dialog is filled from this row as well: each listField below and the values that
    // setupDialog reads, such as CUS_NAME, CUS_CITY and KSH_TEXT, must be columns here. The outer
    // join on customer keeps groups without a default supplier in the list.
    d.listSql = {
        QStringLiteral("select g.artgroup_id, g.artgroup_code, g.artgroup_type_code, g.deleted,"),
        QStringLiteral("       paramsname('ARTGROUP', :langid, g.artgroup_id) description,"),
        QStringLiteral("       g.statcodetype1_id, g.statcodetype2_id, g.statcodetype3_id, g.statcodetype4_id,"),
        QStringLiteral("       g.statcodetype5_id, g.user_statcode1_required, g.user_statcode2_required,"),
        QStringLiteral("       g.user_statcode3_required, g.user_statcode4_required, g.user_statcode5_required,"),
        QStringLiteral("       g.def_supplier, c.cus_name, c.cus_postcode || ' ' || c.cus_city cus_city, c.cus_address,"),
        QStringLiteral("       g.def_ksh_id, get_ksh_description(g.def_ksh_id, :langid) ksh_text, g.def_tax_id,"),
        QStringLiteral("       g.art_unit_id, g.def_transit_time, g.max_order_sell_price_diff, g.min_margin_diff,"),
        QStringLiteral("       g.def_deposit, g.stored, g.book_id, g.default_booking_group,"),
        QStringLiteral("       g.sellpricemod_at_receive, g.def_margin_id, g.art_name_upper_case, g.need_inv_partnumber"),
        QStringLiteral("  from artgroup g, customer c"),
        QStringLiteral(" where c.cus_id (+) = g.def_supplier"),
        // A group written before types were kept counts as of the default type.
        QStringLiteral("   and nvl(g.artgroup_type_code, 2) = :artgrouptype"),
        QStringLiteral("   and is_artgroup_brand(g.artgroup_id, :PBRAND) is not null"),
        QStringLiteral("and g.deleted is null"),
    };
    d.filterLine = 14;
    d.liveFilter = QStringLiteral("and g.deleted is null");
    d.columns = {{.field = QStringLiteral("ARTGROUP_CODE"), .textId = 1002252, .caption = QStringLiteral("Kód"),
                  .sorted = true},
                 {.field = QStringLiteral("DESCRIPTION"), .textId = 1002253, .caption = QStringLiteral("Megnevezés")},
                 {.field = QStringLiteral("KSH_TEXT"), .textId = 1002086, .caption = QStringLiteral("KSH kód")},
                 {.field = QStringLiteral("DELETED"), .textId = 1001082, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    // The same key that b_abridgementClick drops after a merge. Cached group drop-downs would
    // otherwise go on offering the old groups.
    d.invalidatedLookups = {QStringLiteral("get_artgroup")};
    d.SetDialog(QStringLiteral("art_group_insupd_frm"), {1000316, 1000317, 1000318},
                {QStringLiteral("Új cikkcsoport"), QStringLiteral("Cikkcsoport módosítása"),
                 QStringLiteral("Cikkcsoport megtekintése")},
                QString());
    // The dialog hooks cast to Tart_group_insupd_frm without a check, so the factory must create
    // that class or one derived from it.
    d.dialogFactory = MakeRegisterDialog<Tart_group_insupd_frm>;
    d.idParam = QStringLiteral("pARTGROUP_ID");
    // Fields with an empty parameter name (the five chk_req boxes, chk_stored and cb_book) get
    // their procedure parameters in extraParams, because what is sent for most of them depends on
    // another field. The hooks find fields by the names given here, so a renamed field must be
    // renamed there too.
    d.fields = {
        agLookup("cb_artgroup_type", "ARTGROUP_TYPE_CODE", "pARTGROUP_TYPE_CODE", 1002067, "Group type",
                 QStringLiteral("select item_id, description from code_list where list_name = 'artgroup_type' and "
                                "deleted is null order by item_id")),
        {.name = QStringLiteral("ebx_code"), .listField = QStringLiteral("ARTGROUP_CODE"),
         .param = QStringLiteral("partgroup_code"), .labelId = 1002123, .label = QStringLiteral("Code"),
         .maxLength = 5, .requiredTextId = 1004548, .requiredText = QStringLiteral("Kérem, töltse ki a kötelező mezőket!"),
         .firstFocus = true},
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1002068, .label = QStringLiteral("Description"),
         .maxLength = 50, .requiredTextId = 1004548,
         .requiredText = QStringLiteral("Kérem, töltse ki a kötelező mezőket!")},
        agLookup("cb_stat1", "STATCODETYPE1_ID", "pSTATCODETYPE1_ID", 1002069, "Stat. code type 1", kStatcodeTypes),
        agCheck("chk_req1", "USER_STATCODE1_REQUIRED", "", 1002076, "Required"),
        agLookup("cb_stat2", "STATCODETYPE2_ID", "pSTATCODETYPE2_ID", 1002070, "Stat. code type 2", kStatcodeTypes),
        agCheck("chk_req2", "USER_STATCODE2_REQUIRED", "", 1002076, "Required"),
        agLookup("cb_stat3", "STATCODETYPE3_ID", "pSTATCODETYPE3_ID", 1002071, "Stat. code type 3", kStatcodeTypes),
        agCheck("chk_req3", "USER_STATCODE3_REQUIRED", "", 1002076, "Required"),
        agLookup("cb_stat4", "STATCODETYPE4_ID", "pSTATCODETYPE4_ID", 1002072, "Stat. code type 4", kStatcodeTypes),
        agCheck("chk_req4", "USER_STATCODE4_REQUIRED", "", 1002076, "Required"),
        agLookup("cb_stat5", "STATCODETYPE5_ID", "pSTATCODETYPE5_ID", 1002073, "Stat. code type 5", kStatcodeTypes),
        agCheck("chk_req5", "USER_STATCODE5_REQUIRED", "", 1002076, "Required"),
        [] {
            // agLookup takes no required text, so the tax field is completed in a lambda that is
            // called on the spot. The field keeps its place in the list, between the type fields
            // and the unit.
            TRegisterField f = agLookup("cb_tax", "DEF_TAX_ID", "pDEF_TAX_ID", 1000300, "ÁFA &kód:",
                                        QStringLiteral("select tax_id, paramsname('TAXCODE', :langid, tax_id) from "
                                                       "taxcode where deleted is null order by 2"));
            f.requiredTextId = 1004548;
            f.requiredText = QStringLiteral("Kérem, töltse ki a kötelező mezőket!");
            return f;
        }(),
        agLookup("cb_unit", "ART_UNIT_ID", "pART_UNIT_ID", 1002080, "Art. unit", kUnits),
        agNumber("ne_transit", "DEF_TRANSIT_TIME", "pDEF_TRANSIT_TIME", 1002081, "Transit time", 0),
        agNumber("ne_max_diff", "MAX_ORDER_SELL_PRICE_DIFF", "pMAX_ORDER_SELL_PRICE_DIFF", 1002075,
                 "MAX_ORDER_SELL_PRICE_DIFF", 2),
        agNumber("ne_min_margin", "MIN_MARGIN_DIFF", "pMIN_MARGIN_DIFF", 1002082, "MIN_MARGIN_DIFF", 2),
        agNumber("ne_deposit", "DEF_DEPOSIT", "pDEF_DEPOSIT", 1002083, "Def deposit %", 2),
        agCheck("chk_stored", "STORED", "", 1002079, "Stored"),
        agLookup("cb_book", "BOOK_ID", "", 1003116, "Jogcím",
                 QStringLiteral("select b.book_id, b.booking_code || ' ' || b.description from inv_booking_codes b "
                                "where b.in_out_flag = 2 and b.deleted is null order by 2")),
        agLookup("cb_booking_group", "DEFAULT_BOOKING_GROUP", "PDEFAULT_BOOKING_GROUP", 1002395,
                 "Alap könyvelési csoport",
                 QStringLiteral("select g.art_booking_group_id, g.description from art_booking_group g where "
                                "g.deleted is null order by 2")),
        agCheck("chk_sellpricemod", "SELLPRICEMOD_AT_RECEIVE", "PSELLPRICEMOD_AT_RECEIVE", 1011415,
                "Eladási ár módosítás bevételezéskor "),
        agLookup("cb_margin", "DEF_MARGIN_ID", "pdef_margin_id", 1002245, "Margin",
                 QStringLiteral("select m.margin_id, nvl(paramsname('MARGIN', :langid, m.margin_id), m.description) "
                                "from margin m where m.deleted is null order by 2")),
        agCheck("chk_upper", "ART_NAME_UPPER_CASE", "part_name_upper_case", 1012967, "Nagybetűs megnevezés"),
        agCheck("chk_need_inv", "NEED_INV_PARTNUMBER", "pneed_inv_partnumber", 1090916, "Számlázási cikkszám kötelező"),
    };
    d.insertProc = QStringLiteral("INSERT_ARTGROUP");
    d.updateProc = QStringLiteral("UPDATE_ARTGROUP");
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        // The cast is unchecked: this definition may only be used with a Tart_group_frm.
        auto &w = static_cast<Tart_group_frm &>(form);
        w.dbc_artgroup_type = w.AddFilterCombo("dbc_artgroup_type", 1002067, QStringLiteral("Group type"));
        // The items must be in the box before SetTypeCode runs, because it looks the type up among
        // them.
        for (const QVariantMap &row : RegisterQueryRows(QStringLiteral(
                 "select item_id, description from code_list where list_name = 'artgroup_type' and deleted is null "
                 "order by item_id")))
            w.dbc_artgroup_type->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                         row.value(QStringLiteral("ITEM_ID")).toInt());
        // Type 2 is also what the list query assumes for a group without a type, so those groups
        // are in the first list.
        w.SetTypeCode(2);
        w.dbc_brand = w.AddFilterCombo("dbc_brand", 2102554, QStringLiteral("Márka"));
        // The blank item with value 0 stands for no brand. It is also where the box lands when the
        // current brand is not in the list: findData gives -1 and max turns that into index 0.
        w.dbc_brand->addItem(QString(), 0);
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by brand")))
            w.dbc_brand->addItem(row.value(QStringLiteral("BRAND")).toString(), row.value(QStringLiteral("BRAND_ID")).toInt());
        if (Tdata_mod *dm = Tdata_mod::Instance())
            w.dbc_brand->setCurrentIndex(std::max(0, w.dbc_brand->findData(dm->CurrentBrandId())));
        // The box is filled and preset even when it is hidden, since BrandId reads it in that case
        // too. Its label is a separate widget and has to be hidden along with it.
        const bool shown = agBrandsShown();
        w.dbc_brand->setVisible(shown);
        if (QWidget *label = w.findChild<QLabel *>(QStringLiteral("dbc_brandLabel")))
            label->setVisible(shown);
        // Without this right the box stays on the brand preset above and the user cannot list the
        // groups of another one.
        w.dbc_brand->setEnabled(HasRight(QStringLiteral("modify_system_brand"), false));
        w.b_abridgement = w.AddButton("b_abridgement", 1010616, QStringLiteral("Összevezetés"),
                                      [&w] { w.b_abridgementClick(); });
        // activated comes only from a choice by the user, not from setCurrentIndex, so presetting
        // a filter in code does not reload the list.
        for (QComboBox *filter : {w.dbc_artgroup_type, w.dbc_brand})
            QObject::connect(filter, &QComboBox::activated, &w, [&w] {
                if (!w.loading)
                    w.RefreshList();
            });
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        auto &w = static_cast<Tart_group_frm &>(form);
        // The parameter names must match :artgrouptype and :PBRAND in listSql. No brand goes in as
        // null and not as 0.
        SetRegisterParam(query, QStringLiteral("artgrouptype"), w.TypeCode());
        SetRegisterParam(query, QStringLiteral("PBRAND"), w.BrandId() > 0 ? QVariant(w.BrandId()) : QVariant());
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tart_group_frm &>(form);
        // Merging follows the modify button, so whatever disables modifying a row disables merging
        // into it as well.
        w.b_abridgement->setEnabled(w.b_mod_rec->isEnabled());
    };
    // A group with live parts stays.
    d.hooks.confirmDelete = [](TMasterRegisterForm &w) {
        // Only parts that are not deleted count, so a group whose parts are all deleted may itself
        // be deleted. The column comes back as N, the alias in upper case.
        if (RegisterQueryRow(QStringLiteral("select count(*) n from article where artgroup_id = :pid and "
                                            "deleted is null"),
                             {{QStringLiteral("pid"), w.currentId}})
                .value(QStringLiteral("N"))
                .toInt() > 0) {
            AppMessageDlg(agText(1011308, "A cikkcsoportban élő cikkek vannak, nem törölhető!"), mtWarning, mbOK);
            return false;
        }
        return true;
    };
    d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
        auto &w = static_cast<Tart_group_frm &>(form);
        // A new group takes nothing of the current row: stored, of the listed type.
        values.clear();
        values.insert(QStringLiteral("STORED"), QStringLiteral("y"));
        // The type of the listed groups, so that the new group shows up in the list it was started
        // from.
        values.insert(QStringLiteral("ARTGROUP_TYPE_CODE"), w.TypeCode());
        // Not a field of the dialog: setupDialog takes it out of extra as brandFilter, and
        // extraParams sends it as pbrand_id. The list query has no column of this name, so only a
        // new group gets a brand this way.
        values.insert(QStringLiteral("BRAND_FILTER"), w.BrandId());
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        auto &g = static_cast<Tart_group_insupd_frm &>(dialog);
        g.brandFilter = g.extra.value(QStringLiteral("BRAND_FILTER")).toInt();
        g.supplierId = g.extra.value(QStringLiteral("DEF_SUPPLIER")).toInt();
        g.ce_supplier->setText(g.extra.value(QStringLiteral("CUS_NAME")).toString());
        // CUS_CITY already holds postcode and city, so the box shows two lines: postcode with
        // city, then address. Without a supplier the outer join still yields the single space
        // between the two, hence the test on the id and not on the text.
        g.m_supplier_address->setPlainText(
            g.supplierId > 0 ? g.extra.value(QStringLiteral("CUS_CITY")).toString() + u'\n' +
                                   g.extra.value(QStringLiteral("CUS_ADDRESS")).toString()
                             : QString());
        // The id and the text are kept apart: the line edit only shows the text, and kshId is what
        // gets saved.
        g.kshId = g.extra.value(QStringLiteral("DEF_KSH_ID")).toInt();
        g.ce_ksh->setText(g.extra.value(QStringLiteral("KSH_TEXT")).toString());
        // Without a booking group of its own, the one of the group's code.
        if (g.Value(QStringLiteral("cb_booking_group")).toInt() <= 0)
            g.ebx_codeExit();
        // The booking code matters only for a group that is not stored. chk_storedClick applies
        // the same rule later, while the dialog is open.
        g.SetFieldVisible(QStringLiteral("cb_book"), g.Value(QStringLiteral("chk_stored")).isNull());
        // Offered only when the system parameter is set; without a data module the field stays
        // hidden.
        g.SetFieldVisible(QStringLiteral("chk_need_inv"),
                          Tdata_mod::Instance() &&
                              Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier")));
        // Reads recordId and also sets the state of the brand buttons.
        g.LoadBrands();
    };
    d.hooks.validate = [](TMasterEditDialog &dialog) {
        auto &g = static_cast<Tart_group_insupd_frm &>(dialog);
        const bool stored = !g.Value(QStringLiteral("chk_stored")).isNull();
        // The reverse of the visibility rule: cb_book is shown, and therefore required, only while
        // the group is not stored.
        if (!stored && g.Value(QStringLiteral("cb_book")).toInt() <= 0)
            return g.Refuse(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"), QStringLiteral("cb_book"));
        if (g.mode == 1 && g.Value(QStringLiteral("cb_booking_group")).toInt() <= 0)
            return g.Refuse(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"),
                            QStringLiteral("cb_booking_group"));
        // A code no other group has, deleted ones and those of other types included.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select artgroup_id from artgroup where artgroup_code = :pcode"),
                 {{QStringLiteral("pcode"), g.Text(QStringLiteral("ebx_code"))}}))
            if (row.value(QStringLiteral("ARTGROUP_ID")).toInt() != g.recordId)
                return g.Refuse(1002037, QStringLiteral("Van már ilyen kód!"), QStringLiteral("ebx_code"));
        if (stored && g.Value(QStringLiteral("cb_unit")).toInt() <= 0)
            return g.Refuse(1003433, QStringLiteral("Készletezett cikkcsoporthoz mennyiségi egység kell!"),
                            QStringLiteral("cb_unit"));
        // Empty drop-downs are skipped, so several may be left empty without counting as
        // duplicates. With the types 7, none, 7 the third one is found in the list and refused;
        // the focus goes to the first drop-down whichever pair clashed.
        QList<int> types;
        for (int i = 1; i <= 5; ++i) {
            const int type = g.Value(QStringLiteral("cb_stat%1").arg(i)).toInt();
            if (type <= 0)
                continue;
            if (types.contains(type))
                return g.Refuse(1003434, QStringLiteral("Ugyanaz a statisztikai kód típus többször szerepel!"),
                                QStringLiteral("cb_stat1"));
            types << type;
        }
        return true;
    };
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        auto &g = static_cast<Tart_group_insupd_frm &>(dialog);
        for (int i = 1; i <= 5; ++i) {
            // A ticked "Required" box beside an empty type is sent as null, so a group cannot
            // require a code of no type.
            const bool typed = g.Value(QStringLiteral("cb_stat%1").arg(i)).toInt() > 0;
            params.append({QStringLiteral("pUSER_STATCODE%1_REQUIRED").arg(i),
                           typed ? g.Value(QStringLiteral("chk_req%1").arg(i)) : QVariant()});
        }
        const bool stored = !g.Value(QStringLiteral("chk_stored")).isNull();
        params.append({QStringLiteral("pSTORED"), stored ? QVariant(QStringLiteral("y")) : QVariant()});
        // cb_book may still hold a value from before the group was made stored, only hidden.
        // Sending null for a stored group keeps that leftover from being saved.
        params.append({QStringLiteral("pbook_id"), stored ? QVariant() : g.Value(QStringLiteral("cb_book"))});
        // Sent even when there is none, as null, so a code cleared in the dialog reaches the
        // procedure as cleared.
        params.append({QStringLiteral("pDEF_KSH_ID"), g.kshId > 0 ? QVariant(g.kshId) : QVariant()});
        if (g.supplierId > 0)
            params.append({QStringLiteral("pDEF_SUPPLIER"), g.supplierId});
        params.append({QStringLiteral("pbrand_id"), g.brandFilter > 0 ? QVariant(g.brandFilter) : QVariant()});
    };
    return d;
}

} // namespace

namespace qiro::parts {

const TRegisterDef &ArtGroupRegister()
{
    // Built at the first call and shared from then on by the windows and dialogs; the returned
    // reference stays valid until the program ends.
    static const TRegisterDef def = artGroupDef();
    return def;
}

const TMergeDef &ArtGroupMerge()
{
    // Built once at the first call, like the register definition. The dialog is constructed from
    // it, and MergeArtGroups runs it with the remaining group as the target.
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("artgroup_abridgement_frm");
        m.procedure = QStringLiteral("concatenate_artgroup");
        // The group to merge away comes from the drop-down of every group; "&---" opens
        // the group list on the remaining group and sets the drop-down to its choice.
        m.sourceList = [] {
            Tbase_datas_modul *bd = Tbase_datas_modul::Instance();
            return bd ? bd->GetArtgroupDS(0, QString(), QString()) : nullptr;
        };
        m.sourceKeyField = QStringLiteral("ARTGROUP_ID");
        m.sourceListField = QStringLiteral("DESCRIPTION");
        m.sourceCaptionId = 1004744;
        m.sourceCaption = QStringLiteral("Törlendő");
        m.targetCaptionId = 2200082;
        m.targetCaption = QStringLiteral("Megmaradó");
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &) {
            // Closing the list without a choice gives no positive id, and the drop-down then keeps
            // the group it had. As no type is asked for, the list opens on the type of the
            // remaining group.
            const int chosen = ChooseArtGroup(d.targetId, false, false, false, 0);
            return chosen > 0 ? chosen : sourceId;
        };
        // The server's refusals of a merge that the dialog explains itself.
        m.errorTexts = {{-20900, 1000996, QStringLiteral("%s")},
                        {-20111, 1005980, QStringLiteral("A cikkcsoportok nem vonhatók össze!")},
                        {-20110, 1005953, QStringLiteral("Az összevezetés nem hajtható végre!")}};
        // The default button is No and only an explicit Yes lets the merge run, because it cannot
        // be undone.
        m.check = [](TMasterMergeDialog &) {
            return AppMessageDlg(agText(4300096, "FIGYELEM! Az összevezetés visszavonhatatlan művelet! Biztosan "
                                                 "végrehajtja?"),
                                 mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
        };
        return m;
    }();
    return def;
}

} // namespace qiro::parts

Tart_group_frm::Tart_group_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::ArtGroupRegister(), owner)
{
    // TypeCode, SetTypeCode and BrandId use the filter boxes without a null test, so the
    // setupWindow hook that creates them must have run before any of the three is called.
    EnsureSetup();
}

int Tart_group_frm::TypeCode() const
{
    return dbc_artgroup_type->currentData().toInt();
}

void Tart_group_frm::SetTypeCode(int type)
{
    // A type that is not in the box selects the first item and not an empty one. The list then
    // shows the groups of that first type.
    dbc_artgroup_type->setCurrentIndex(std::max(0, dbc_artgroup_type->findData(type)));
}

int Tart_group_frm::BrandId() const
{
    // Where the main window offers no brand, the hidden box still counts, with the current brand
    // preset at setup. 0 means no brand, and the hooks turn it into null.
    return dbc_brand->isVisible() || !agBrandsShown() ? dbc_brand->currentData().toInt() : 0;
}

void Tart_group_frm::b_abridgementClick()
{
    if (!HasCurrentRow())
        return;
    // The current row is the group that remains; the one to merge away is chosen in the dialog.
    // The cached lists, the changed flag and the window are touched only after a successful merge.
    if (MergeArtGroups(currentId, currentDescription)) {
        if (Tbase_datas_modul *bd = Tbase_datas_modul::Instance())
            bd->InvalidateLookupDSAll(QStringLiteral("get_artgroup"));
        changed = true;
        RefreshList();
    }
}

Tart_group_insupd_frm::Tart_group_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::parts::ArtGroupRegister(), owner)
{
    // The rows made here go below those already in the layout. row moves on with the last widget
    // of each line, so a new line must keep its row++ on its last widget.
    int row = editLayout->rowCount();
    ce_supplier = new TZComboEdit(pnl_edit);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    // The supplier search starts by itself after the configured number of characters.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        ce_supplier->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
    m_supplier_address = new QPlainTextEdit(pnl_edit);
    m_supplier_address->setObjectName(QStringLiteral("m_supplier_address"));
    m_supplier_address->setReadOnly(true);
    m_supplier_address->setMaximumHeight(48);
    editLayout->addWidget(new QLabel(agText(1002077, "Def. supplier"), pnl_edit), row, 0);
    editLayout->addWidget(ce_supplier, row, 1);
    editLayout->addWidget(m_supplier_address, row++, 2);
    ce_ksh = new QLineEdit(pnl_edit);
    ce_ksh->setObjectName(QStringLiteral("ce_ksh"));
    auto *kshButton = new QToolButton(pnl_edit);
    kshButton->setObjectName(QStringLiteral("ce_kshButton"));
    kshButton->setText(QStringLiteral("..."));
    auto *kshLabel = new QLabel(agText(1002008, "KSH "), pnl_edit);
    editLayout->addWidget(kshLabel, row, 0);
    editLayout->addWidget(ce_ksh, row, 1);
    editLayout->addWidget(kshButton, row++, 2);
    const bool ksh = Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("use_KSH"));
    // The three widgets are created even when the parameter is off, because setupDialog writes
    // into ce_ksh in either case.
    for (QWidget *w : {static_cast<QWidget *>(kshLabel), static_cast<QWidget *>(ce_ksh),
                       static_cast<QWidget *>(kshButton)})
        w->setVisible(ksh);

    pnl_brand = new QWidget(pnl_edit);
    pnl_brand->setObjectName(QStringLiteral("pnl_brand"));
    auto *brands = new QHBoxLayout(pnl_brand);
    brands->setContentsMargins(0, 0, 0, 0);
    lb_brands = new QListWidget(pnl_brand);
    lb_brands->setObjectName(QStringLiteral("lb_brands"));
    lb_brands->setMaximumHeight(72);
    b_brand_new = NamedButton<TZButton>(pnl_brand, "b_brand_new", 1000045, "Új");
    b_brand_del = NamedButton<TZButton>(pnl_brand, "b_brand_del", 1000047, "Töröl");
    brands->addWidget(lb_brands, 1);
    auto *brandButtons = new QVBoxLayout;
    brandButtons->addWidget(b_brand_new);
    brandButtons->addWidget(b_brand_del);
    brands->addLayout(brandButtons);
    editLayout->addWidget(new QLabel(agText(2102554, "Márka"), pnl_edit), row, 0);
    editLayout->addWidget(pnl_brand, row++, 1, 1, 2);
    pnl_brand->setVisible(agBrandsShown());

    // supplierId is handed over along with the two boxes, so that the id, the name and the address
    // change together.
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] {
        ChooseCustomer(supplierId, ce_supplier, m_supplier_address, nullptr);
    });
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        // The id must not outlive the name it belongs to: the first edit of a chosen supplier's
        // name drops the id and the address. The typed text is saved and put back so that the user
        // can go on typing. setText does not emit textEdited, so the handler is not entered again.
        if (supplierId > 0) {
            const QString typed = ce_supplier->text();
            ClearCustomerSelection(supplierId, nullptr, m_supplier_address, nullptr);
            ce_supplier->setText(typed);
        }
    });
    // A typed name left without a chosen supplier is looked up, unless the dialog is cancelled.
    ChooseCustomerOnLeave(
        ce_supplier, btn_Cancel, [this] { return supplierId > 0; },
        [this] { ChooseCustomer(supplierId, ce_supplier, m_supplier_address, nullptr); });
    if (auto *code = qobject_cast<QLineEdit *>(Field(QStringLiteral("ebx_code"))))
        connect(code, &QLineEdit::editingFinished, this, &Tart_group_insupd_frm::ebx_codeExit);
    connect(kshButton, &QToolButton::clicked, this, &Tart_group_insupd_frm::ce_kshButtonClick);
    // Typing over the text drops the chosen code. extraParams sends kshId only, so after a typed
    // change the group is saved without a code unless one is chosen again with the button.
    connect(ce_ksh, &QLineEdit::textEdited, this, [this] { kshId = 0; });
    connect(b_brand_new, &QPushButton::clicked, this, &Tart_group_insupd_frm::b_brand_newClick);
    // clicked is emitted for the user's action only. Setting the box from code, as when the dialog
    // is filled, does not ask the server.
    connect(b_brand_del, &QPushButton::clicked, this, &Tart_group_insupd_frm::b_brand_delClick);
    connect(static_cast<QCheckBox *>(Field(QStringLiteral("chk_stored"))), &QCheckBox::clicked, this,
            &Tart_group_insupd_frm::chk_storedClick);
    // F2 opens the type or unit register; the five type drop-downs share its list.
    QStringList types;
    for (int i = 1; i <= 5; ++i)
        types << QStringLiteral("cb_stat%1").arg(i);
    for (const QString &type : types)
        AddChooserKey(
            type, [](int current) { return ChooseStatcodeType(current, true, true); }, types);
    AddChooserKey(QStringLiteral("cb_unit"), [](int current) { return ChooseArtUnit(current, true, true); },
                  {QStringLiteral("cb_unit")});
}

// Proposes the booking group whose code equals the group code. It runs when the code box is left
// and also from setupDialog when no booking group is set. A match replaces the present choice;
// with an empty code or no match the choice stays as it is.
void Tart_group_insupd_frm::ebx_codeExit()
{
    const QString code = Text(QStringLiteral("ebx_code"));
    if (code.isEmpty())
        return;
    const QVariant group =
        RegisterQueryRow(QStringLiteral("select art_booking_group_id from art_booking_group "
                                        "where code = :c"),
                         {{QStringLiteral("c"), code}})
            .value(QStringLiteral("ART_BOOKING_GROUP_ID"));
    if (group.toInt() > 0)
        SetValue(QStringLiteral("cb_booking_group"), group);
}

void Tart_group_insupd_frm::LoadBrands()
{
    // Deletes the items as well, so a QListWidgetItem pointer taken before this call must not be
    // used after it.
    lb_brands->clear();
    if (!pnl_brand->isVisible() && !agBrandsShown())
        return;
    if (recordId > 0) {
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select b.brand_id, b.brand from artgroup_brand l, ncar_brand b where "
                                "l.artgroup_id = :pid and b.brand_id = l.brand_id order by b.brand"),
                 {{QStringLiteral("pid"), recordId}})) {
            auto *item = new QListWidgetItem(row.value(QStringLiteral("BRAND")).toString(), lb_brands);
            item->setData(Qt::UserRole, row.value(QStringLiteral("BRAND_ID")).toInt());
        }
    }
    // A group not yet saved has no id to link to, so brands can be added only after it has been
    // stored and opened again. Deleting needs at least one linked brand.
    b_brand_new->setEnabled(recordId > 0);
    b_brand_del->setEnabled(lb_brands->count() > 0);
}

void Tart_group_insupd_frm::b_brand_newClick()
{
    QString name;
    const int brand = ChooseBrand(0, name, false, false, false, false, false);
    if (brand <= 0)
        return;
    // The list holds the brands linked to this group, so a duplicate is found here without asking
    // the server.
    for (int i = 0; i < lb_brands->count(); ++i)
        if (lb_brands->item(i)->data(Qt::UserRole).toInt() == brand) {
            AppMessageDlg(agText(1012079, "A márka már hozzá van rendelve a cikkcsoporthoz!"), mtWarning, mbOK);
            return;
        }
    try {
        // A stock that keeps the group's parts and is limited to other brands stops the link.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select distinct s.stock_id, paramsname('stock', 3, s.stock_id) stock_name,"
                                " GET_CAR_BRAND_DESC(:pbrand) brand_name,"
                                " (select count(*) from stock_brand b where b.stock_id = s.stock_id) limits,"
                                " (select count(*) from stock_brand b where b.stock_id = s.stock_id and"
                                "  b.brand_id = :pbrand) allowed"
                                " from store s, article a where a.artgroup_id = :pid and s.art_id = a.art_id and"
                                " s.quantyty > 0 and s.storetype_id <> 9 and s.stock_id is not null"),
                 {{QStringLiteral("pbrand"), brand}, {QStringLiteral("pid"), recordId}})) {
            // A stock without rows in stock_brand takes any brand. With limits 0 the link is
            // allowed; with limits 2 and allowed 1 the new brand is among the two and it is
            // allowed too; with limits 2 and allowed 0 it is refused. The first such stock ends
            // the method before anything is written.
            if (row.value(QStringLiteral("LIMITS")).toInt() > 0 && row.value(QStringLiteral("ALLOWED")).toInt() == 0) {
                AppMessageDlg(FormatB(agText(1012442, "A cikkcsoport cikkei a(z) %s raktárban vannak, amely nem "
                                                      "a(z) %s márkáé!"),
                                      {row.value(QStringLiteral("STOCK_NAME")), row.value(QStringLiteral("BRAND_NAME"))}),
                              mtWarning, mbOK);
                return;
            }
        }
        // The block commits by itself, so the link stays even if the dialog is cancelled
        // afterwards.
        agExec(QStringLiteral("BEGIN INSERT INTO artgroup_brand (artgroup_id, brand_id) VALUES (:pid, :pbrand); "
                              "COMMIT; END;"),
               {{QStringLiteral("pid"), recordId}, {QStringLiteral("pbrand"), brand}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    LoadBrands();
    // LoadBrands has rebuilt the list and lost the selection, so the new brand is looked up by its
    // id and selected. A delete right after that acts on it.
    for (int i = 0; i < lb_brands->count(); ++i)
        if (lb_brands->item(i)->data(Qt::UserRole).toInt() == brand)
            lb_brands->setCurrentRow(i);
}

void Tart_group_insupd_frm::b_brand_delClick()
{
    // With nothing selected the first brand is taken. In an empty list item(0) is null, and the
    // test below returns before the question is asked.
    QListWidgetItem *item = lb_brands->currentItem() ? lb_brands->currentItem() : lb_brands->item(0);
    if (!item || AppMessageDlg(agText(1001099, "Biztos, hogy törli a kapcsolatot?"), mtConfirmation, mbYes | mbNo,
                               mbNo) != mrYes)
        return;
    try {
        // Committed at once, like the insert, so cancelling the dialog does not bring the link
        // back. The brand id is read from the item here, before LoadBrands deletes it.
        agExec(QStringLiteral("BEGIN DELETE FROM artgroup_brand WHERE artgroup_id = :pid AND brand_id = :pbrand; "
                              "COMMIT; END;"),
               {{QStringLiteral("pid"), recordId}, {QStringLiteral("pbrand"), item->data(Qt::UserRole).toInt()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    LoadBrands();
}

void Tart_group_insupd_frm::ce_kshButtonClick()
{
    int kind = 0;
    QString kindName, number, description;
    // The arguments after the flags are filled with the parts of the chosen code. They are used
    // only when a positive id comes back; otherwise the id and the text both stay unchanged.
    const int chosen = ChooseKshNumber(kshId, true, true, false, kind, kindName, number, description);
    if (chosen <= 0)
        return;
    kshId = chosen;
    ce_ksh->setText(QStringList{kindName, number, description}.join(QStringLiteral(", ")));
}

void Tart_group_insupd_frm::chk_storedClick()
{
    auto *stored = static_cast<QCheckBox *>(Field(QStringLiteral("chk_stored")));
    // Only a saved group can have movements, so the box of a new group changes freely.
    if (recordId > 0 && !m_storedAsked) {
        QVariant answer;
        try {
            // The box has already changed when clicked arrives, so the value sent is the state
            // before the click: "Y" when the user has just unticked it, empty when just ticked. An
            // empty answer permits the change, any other text refuses it.
            answer = RegisterSession()->Call(QStringLiteral("stock.artgroup_stored_may_modify"),
                                             {recordId, stored->isChecked() ? QString() : QStringLiteral("Y")});
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            // A failed call counts as a refusal: the box goes back and not forward on an unknown
            // answer. The user then sees the error first and the refusal after it.
            answer = QStringLiteral("Y");
        }
        if (!answer.toString().isEmpty()) {
            AppMessageDlg(agText(1013068, "A \"Készletezett\" tulajdonság nem módosítható, mert van már forgalma"),
                          mtWarning, mbOK);
            m_storedAsked = true;
            // Puts back the state from before the click. The return that follows skips
            // SetFieldVisible, so cb_book keeps matching the box.
            stored->setChecked(!stored->isChecked());
            m_storedAsked = false;
            return;
        }
    }
    SetFieldVisible(QStringLiteral("cb_book"), !stored->isChecked());
}

Tartgroup_abridgement_frm::Tartgroup_abridgement_frm(QWidget *owner)
    : TMasterMergeDialog(qiro::parts::ArtGroupMerge(), owner)
{
}

int ChooseArtGroup(int presetId, bool newAllowed, bool modifyAllowed, bool, int groupType)
{
    // Without a requested type the list opens on 2, the default type used elsewhere here.
    int type = groupType > 0 ? groupType : 2;
    if (presetId > 0) {
        // The type of the preset group wins over the requested one, since the list shows a single
        // type and the preset row would otherwise be missing. With groupType 3 and a preset group
        // of type 1 the list opens on 1. A preset id that is not found gives 0 and leaves the
        // requested type.
        const int own = RegisterQueryRow(QStringLiteral("select nvl(artgroup_type_code, 2) artgroup_type_code from "
                                                        "artgroup where artgroup_id = :pid"),
                                         {{QStringLiteral("pid"), presetId}})
                            .value(QStringLiteral("ARTGROUP_TYPE_CODE"))
                            .toInt();
        if (own > 0)
            type = own;
    }
    QString description;
    // The type is passed as a callback because the window does not exist yet; it is captured by
    // value and set once the window has been created. The description is not handed on, so callers
    // get only the id.
    return ChooseFromRegister([](QWidget *owner) { return new Tart_group_frm(owner); }, presetId, description,
                              newAllowed, modifyAllowed, nullptr,
                              [type](TMasterRegisterForm &w) { static_cast<Tart_group_frm &>(w).SetTypeCode(type); });
}

bool MergeArtGroups(int remainingId, const QString &name)
{
    // The empty string stands where a code could be given; the group is passed on by its id and
    // its name.
    return RunMergeDialog(qiro::parts::ArtGroupMerge(), remainingId, QString(), name,
                          [](QWidget *owner) { return new Tartgroup_abridgement_frm(owner); });
}

void ShowArtGroupRegister(QWidget *)
{
    OpenRegister([](QWidget *owner) { return new Tart_group_frm(owner); });
}
