/*
 * Defines three master-data registers (labour categories, skills and vehicle types) as data for
 * the shared register window and edit dialog, and offers a chooser for each. A definition holds
 * the list query, columns, fields, procedures and duplicate check, and its hooks add what the
 * shared classes do not know. The category register is the largest: its dialog has further rows
 * for a booking title, a KSH number and the sites, kept in bookId, kshId and the site list. The
 * setupDialog hook fills these from the record, and the extraParams hook sends them along with the
 * ordinary fields. Skills and vehicle types share most of their definition through lrCodeRegister.
 */
#include "workshop/labourregisters.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/registers/ksh.h"
#include "rpc/rpcdataset.h"
#include "service/jogcim.h"
#include "service/picksite.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;
using namespace qiro::workshop;

namespace {

// The name is what hooks use to reach the control, listField is the upper-case column of the list
// query, and param is the parameter of the insert and update procedures. So "ce_selfcost",
// "SELFCOST" and "pselfcost" tie one price together; a rename in the SQL has to be followed here.
TRegisterField lrField(const char *name, const char *listField, const char *param, int labelId, const QString &label,
                       TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f;
    f.name = QLatin1String(name);
    f.listField = QLatin1String(listField);
    f.param = QLatin1String(param);
    f.labelId = labelId;
    f.label = label;
    f.kind = kind;
    return f;
}

// Two decimals and no negative amounts. Zero can be entered, so a price that must be given needs a
// check of its own, as lrCategoryValidate does for two of them.
TRegisterField lrMoney(const char *name, const char *listField, const char *param, int labelId, const QString &label)
{
    TRegisterField f = lrField(name, listField, param, labelId, label, TFieldKind::Float);
    f.decimals = 2;
    f.minimum = 0;
    f.maximum = 999999999;
    return f;
}

// The default category of skills and vehicle types: the current site's categories.
TRegisterField lrDefaultCategory(const char *param)
{
    // The column name set here is only a starting value: lrCodeRegister replaces it, because the
    // two list queries call this column differently.
    TRegisterField f = lrField("dbc_def_cat", "DEF_CAT", param, 1000231, QStringLiteral("&Alap kategória"),
                               TFieldKind::Lookup);
    // The :pcurrent branch lets one category through that does not belong to the current site.
    // lrKeepDefaultCategory supplies that id when a record needs it.
    f.lookupSql = QStringLiteral("select cat_id, paramsname('LABOUR_CATEGORY', :langid, cat_id) from labour_category "
                                 "where deleted is null and cat_id > 0 and (is_labour_category_site(cat_id) is not null "
                                 "or cat_id = :pcurrent) order by 2");
    return f;
}

// A record whose default category another site works with keeps it: the list holds it too.
void lrKeepDefaultCategory(TMasterEditDialog &dialog, const char *listField)
{
    const QVariant current = dialog.extra.value(QLatin1String(listField));
    // No default category is set, so the list as first loaded is already complete.
    if (current.toInt() <= 0)
        return;
    // The order matters: the list has to be reloaded with this category in it before the value can
    // be selected. Without the reload, a record whose category belongs to another site would show
    // none, and saving it could lose the category.
    dialog.ReloadLookup(QStringLiteral("dbc_def_cat"), {{QStringLiteral("pcurrent"), current}});
    dialog.SetValue(QStringLiteral("dbc_def_cat"), current);
}

// What skills and vehicle types share: a code (unique in any case), a name, a default
// category and a memo, the rights of the service parameters, and their own lookup.
void lrCodeRegister(TRegisterDef &d, const char *table, const char *lookup, int codeLength, const char *codeField,
                    const char *categoryField)
{
    // The table name drives the rest: "car_type" gives INSERT_CAR_TYPE and UPDATE_CAR_TYPE. This
    // call assigns the whole field list, so a register that wants a further field must insert it
    // afterwards, as CarTypeRegister does with the brand.
    const QString name = QString::fromLatin1(table);
    d.viewRight = QStringLiteral("service_params_view");
    d.editRight = QStringLiteral("service_params");
    d.invalidatedLookups = {QString::fromLatin1(lookup)};
    TRegisterField code = lrField("e_code", codeField, "pcode", 1000055, QStringLiteral("&Kód"));
    code.maxLength = codeLength;
    code.requiredTextId = 1000273;
    code.requiredText = QStringLiteral("Code required !");
    code.firstFocus = true;
    TRegisterField description =
        lrField("e_description", "DESCRIPTION", "pdescription", 1000155, QStringLiteral("M&egnevezés"));
    description.requiredTextId = 1000275;
    description.requiredText = QStringLiteral("Description required !");
    TRegisterField category = lrDefaultCategory("pdef_cat");
    // Has to equal the alias in the register's own list query, DEF_CATEGORY for skills and
    // DEF_LAB_CATEGORY for vehicle types.
    category.listField = QString::fromLatin1(categoryField);
    d.fields = {code, description, category,
                lrField("m_memo", "MEMO", "pmemo", 1000157, QStringLiteral("Megjegy&zés"), TFieldKind::Memo)};
    d.insertProc = QStringLiteral("INSERT_") + name.toUpper();
    d.updateProc = QStringLiteral("UPDATE_") + name.toUpper();
    // For "car_type" this becomes "select cartype_id from car_type where ...", and for any other
    // table the key is taken to be skill_id, so a third register needs its own case here. The
    // query does not leave out deleted rows: the code of a deleted record counts as taken too.
    // Comparing in upper case makes "ab" and "AB" the same code.
    d.duplicateSql = QStringLiteral("select %1_id from %2 where upper(code) = upper(:pcode)")
                         .arg(name == QLatin1String("car_type") ? QStringLiteral("cartype") : QStringLiteral("skill"), name);
    d.duplicateField = QStringLiteral("e_code");
    d.duplicateTextId = 1002037;
    d.duplicateText = QStringLiteral("Code already exists !");
}

// The no-right messages of both rights, and whether either is held.
bool lrChooserRights()
{
    // One of the two rights is enough. The refusal below is reached only when both are missing,
    // and it names both.
    if (WsRight(QStringLiteral("service_params_view"), false) || WsRight(QStringLiteral("service_params"), false))
        return true;
    WsDenyBoth(QStringLiteral("service_params_view"), QStringLiteral("service_params"));
    return false;
}

// Runs before the category list is opened and adapts the query to the site check box. The cast
// holds because this hook belongs to the definition that Tlabour_category_frm passes to its base
// class.
void lrCategoryBeforeOpen(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    auto &w = static_cast<Tlabour_category_frm &>(form);
    QStringList sql = query.Sql();
    // Index 7 is the empty last line that LabourCategoryRegister reserves in listSql; adding or
    // removing a line above it means changing this number. The list is narrowed to the current
    // site only while the box is offered and not ticked. With a single site the box is hidden and
    // no site condition is set. isHidden() tells whether the box itself was hidden, even while the
    // window is not on the screen yet, which isVisible() would not.
    sql[7] = w.chk_other_sites && !w.chk_other_sites->isHidden() && !w.chk_other_sites->isChecked()
                 ? QStringLiteral("and is_labour_category_site(lc.cat_id) is not null")
                 : QString();
    query.SetSql(sql);
    SetRegisterParam(query, QStringLiteral("langid"), w.cachedLangId > 0 ? w.cachedLangId : RegisterLanguageId());
    // The site names are shown wherever the box is offered, ticked or not; with a single site the
    // column would say nothing.
    if (TZcxGridDBColumn *sites = w.tv->ColumnByFieldName(QStringLiteral("SITENAMES")))
        sites->SetVisible(w.chk_other_sites && !w.chk_other_sites->isHidden());
}

// The server's consent to a delete; its refusal named by the reason's first letter.
bool lrCategoryMayDelete(TMasterRegisterForm &w)
{
    // A row already marked as deleted goes through without asking the server, as the question is
    // only whether a live category may go.
    if (w.CurrentRowDeleted())
        return true;
    const QString result =
        WsProc(QStringLiteral("labour_category_may_delete"), {{QStringLiteral("pcat_id"), w.currentId}},
               {QStringLiteral("result")})
            .value(QStringLiteral("result"))
            .toString();
    // An empty answer is the consent; any text is a refusal.
    if (result.isEmpty())
        return true;
    // The first character selects the message: "a" for use by work, "g" for a skill's basis, and
    // anything else for use by a prefix. The next character is skipped, and the text from the
    // third on, which mid(2) returns, replaces the %s.
    const QChar kind = result.at(0);
    const int id = kind == u'a' ? 1013192 : kind == u'g' ? 1013193 : 1013191;
    const QString text = kind == u'a'   ? QStringLiteral("A kategóriát munkák használják: %s")
                         : kind == u'g' ? QStringLiteral("A kategória szakértelem alapja: %s")
                                        : QStringLiteral("A kategóriát előtag használja: %s");
    AppMessageDlg(GetLangText(id, text).replace(QLatin1String("%s"), result.mid(2)), mtWarning, mbOK);
    return false;
}

// Runs over the fields in turn and stops at the first refusal, naming the control concerned. The
// hourly price and the guarantee price are not checked, so they may stay at zero.
bool lrCategoryValidate(TMasterEditDialog &dialog)
{
    auto &d = static_cast<Tlabour_category_insupd_frm &>(dialog);
    // The comparison is made on the whole part of the amount: 0.75 is refused like 0, while 1.00
    // passes. The salary below is tested in the same way.
    if (int(d.Value(QStringLiteral("ce_selfcost")).toDouble()) == 0)
        return d.Refuse(1000344, QStringLiteral("Önköltség megadása kötelező!"), QStringLiteral("ce_selfcost"));
    if (int(d.Value(QStringLiteral("ce_salary")).toDouble()) == 0)
        return d.Refuse(1012399,
                        GetLangText(1012399, QStringLiteral("Nincs %s megadva!"))
                            .replace(QLatin1String("%s"), GetLangText(1013186, QStringLiteral("Munkabér"))),
                        QStringLiteral("ce_salary"));
    if (d.Value(QStringLiteral("dbc_currency")).toInt() <= 0)
        return d.Refuse(1000340, QStringLiteral("Pénznem megadása kötelező!"), QStringLiteral("dbc_currency"));
    if (d.Value(QStringLiteral("dbc_tax")).toInt() <= 0)
        return d.Refuse(1004452, QStringLiteral("ÁFA kód megadása kötelező!"), QStringLiteral("dbc_tax"));
    return true;
}

} // namespace

namespace qiro::workshop {

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for the windows that use it. The hooks therefore capture no window; each works only with the
// form or dialog passed to it.
const TRegisterDef &LabourCategoryRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("labour_category_frm"), 1000277, QStringLiteral("Munkadíj kategória"),
                    QStringLiteral("html/labour_category.html"));
        d.SetTable(QStringLiteral("labour_category"), QStringLiteral("labour_category"), QStringLiteral("cat_id"),
                   QStringLiteral("CAT_ID"));
        d.listSql = {
            QStringLiteral("select lc.cat_id, paramsname('LABOUR_CATEGORY', :langid, lc.cat_id) description,"),
            QStringLiteral("paramsmemo('LABOUR_CATEGORY', :langid, lc.cat_id) memo, lc.hourprice, lc.selfcost,"),
            QStringLiteral("lc.worker_salary, lc.guar_cost, lc.ksh_id, get_ksh_description(lc.ksh_id, :langid) ksh,"),
            QStringLiteral("lc.tax_id, lc.currency_id, c.iso_code, lc.book_id, lc.deleted, lab_cat_sitenames(lc.cat_id) sitenames"),
            QStringLiteral("from labour_category lc, currency c"),
            QStringLiteral("where c.currency_id(+) = lc.currency_id and lc.cat_id > 0"),
            QStringLiteral("and lc.deleted is null"),
            QString(),
        };
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and lc.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("HOURPRICE"), 1000281, QStringLiteral("Óradíj"), false, false, true, 0, false,
                      QStringLiteral(",##0.00;-,##0.00")},
                     {QStringLiteral("ISO_CODE"), 1000282, QStringLiteral("Dev.")},
                     {QStringLiteral("SELFCOST"), 1000283, QStringLiteral("Önköltség"), false, false, true, 0, false,
                      QStringLiteral(",##0.00;-,##0.00")},
                     {QStringLiteral("GUAR_COST"), 1000284, QStringLiteral("Garanciális óradíj"), false, false, true, 0,
                      false, QStringLiteral(",##0.00;-,##0.00")},
                     {QStringLiteral("SITENAMES"), 1000101, QStringLiteral("Telephely")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("hour_prices");
        // ChooseLabourCategory opens the window without asking for a right, unlike the choosers of
        // skills and vehicle types.
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_labour_category")};
        d.SetDialog(QStringLiteral("labour_category_insupd_frm"), {1000278, 1000279, 1000280},
                    {QStringLiteral("Új munkadíj kategória"), QStringLiteral("Munkadíj kategória módosítása"),
                     QStringLiteral("Munkadíj kategória megtekintése")},
                    QStringLiteral("html/labour_category.html#insupd"));
        // The dialog hooks below cast to this class without a check, so another dialog class must
        // not be put here unless it derives from it.
        d.dialogFactory = MakeRegisterDialog<Tlabour_category_insupd_frm>;
        TRegisterField id = lrField("e_id", "CAT_ID", "", 1000285, QStringLiteral("&Azonosító"));
        TRegisterField description =
            lrField("e_description", "DESCRIPTION", "pdescription", 1000155, QStringLiteral("M&egnevezés"));
        description.maxLength = 40;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required !");
        description.firstFocus = true;
        TRegisterField tax = lrField("dbc_tax", "TAX_ID", "pTax_id", 0, QStringLiteral("ÁFA &kód:"),
                                     TFieldKind::Lookup);
        tax.lookupSql = QStringLiteral("select tax_id, code || ' ' || nvl(paramsname('TAXCODE', :langid, tax_id), '') "
                                       "from taxcode where deleted is null order by tax_id");
        TRegisterField currency = lrField("dbc_currency", "CURRENCY_ID", "pcurrency_id", 1000287,
                                          QStringLiteral("Pénznem"), TFieldKind::Lookup);
        currency.lookupSql = QStringLiteral("select currency_id, iso_code from currency where deleted is null "
                                            "order by iso_code");
        d.fields = {id,
                    description,
                    lrMoney("ce_hourprice", "HOURPRICE", "phourprice", 1000288, QStringLiteral("Ó&radíj:")),
                    lrMoney("ce_selfcost", "SELFCOST", "pselfcost", 1000289, QStringLiteral("Ö&nköltség")),
                    lrMoney("ce_salary", "WORKER_SALARY", "pworker_salary", 1013186, QStringLiteral("Munkabér")),
                    lrMoney("ce_guar_cost", "GUAR_COST", "pguar_cost", 1000290, QStringLiteral("Garancia óradíj")),
                    tax,
                    currency,
                    lrField("m_memo", "MEMO", "pmemo", 1000157, QStringLiteral("Megjegy&zés"), TFieldKind::Memo)};
        d.insertProc = QStringLiteral("INSERT_LABOUR_CATEGORY");
        d.updateProc = QStringLiteral("UPDATE_LABOUR_CATEGORY");
        d.idParam = QStringLiteral("pid");
        // A category has no code, so its name has to be unique instead: :pcode carries the
        // description, which is compared without regard to case in the language of :plang. Deleted
        // categories are not left out.
        d.duplicateSql = QStringLiteral("select cat_id from labour_category where upper(paramsname('LABOUR_CATEGORY', "
                                        ":plang, cat_id)) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description !");
        // Adds the box that widens the list to other sites. It must be created here, because
        // lrCategoryBeforeOpen and the site column depend on it; where it is missing or hidden,
        // the list carries no site condition.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tlabour_category_frm &>(form);
            w.chk_other_sites = new QCheckBox(GetLangText(0, QStringLiteral("Más telephelyek is")), &w);
            w.chk_other_sites->setObjectName(QStringLiteral("chk_other_sites"));
            w.buttonRow->insertWidget(0, w.chk_other_sites);
            const int sites = WsRow(QStringLiteral("select count(*) n from site where deleted is null"))
                                  .value(QStringLiteral("N"))
                                  .toInt();
            w.chk_other_sites->setVisible(sites > 1);
            // Refreshing reopens the list, and the new state of the box takes effect through
            // lrCategoryBeforeOpen.
            QObject::connect(w.chk_other_sites, &QCheckBox::toggled, &w, [&w] { w.RefreshList(); });
            // The service advisor looks the labour prices up: the buttons that change them are
            // offered only to a user who may edit them.
            if (!w.CheckEditRight(false))
                w.allowNew = w.allowModify = false;
        };
        d.hooks.beforeOpen = lrCategoryBeforeOpen;
        // Only a delete is put to the server; other actions pass at once. lrCategoryMayDelete
        // shows the reason itself, so a refusal needs no message here.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            return action != TRegisterAction::Delete || lrCategoryMayDelete(w);
        };
        // True holds the key back. Only a plain Delete on the default category is caught; with a
        // modifier, or on another row, the key takes its usual way.
        d.hooks.keyDown = [](TMasterRegisterForm &w, int key, Qt::KeyboardModifiers modifiers) {
            // The default category is not deleted from the keyboard.
            return key == Qt::Key_Delete && modifiers == Qt::NoModifier &&
                   w.currentId == WsInt(QStringLiteral("def_lab_cat"));
        };
        // A new category starts with the default currency. If the data module does not exist, the
        // field just stays without a value.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            if (Tdata_mod *dm = Tdata_mod::Instance())
                values.insert(QStringLiteral("CURRENCY_ID"), dm->DefaultCurrencyData().currency_id);
        };
        // Completes the dialog once the ordinary fields are filled: it locks what may not be
        // changed and loads the booking title, the KSH number and the sites, which are no register
        // fields. These come from the record's extra values or from queries of their own.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            auto &dlg = static_cast<Tlabour_category_insupd_frm &>(dialog);
            dlg.Field(QStringLiteral("e_id"))->setEnabled(false);
            // A record without a tax code is offered the default one, which also spares the user
            // the refusal in lrCategoryValidate.
            if (dlg.Value(QStringLiteral("dbc_tax")).toInt() <= 0)
                dlg.SetValue(QStringLiteral("dbc_tax"), WsInt(QStringLiteral("def_menu_TAX")));
            // The currency stays while work items are priced in it.
            const bool used =
                dlg.mode == 1 &&
                WsRow(QStringLiteral("select count(*) n from work_item where cat_id = :c"),
                      {{QStringLiteral("c"), dlg.recordId}})
                        .value(QStringLiteral("N"))
                        .toInt() > 0;
            dlg.Field(QStringLiteral("dbc_currency"))->setEnabled(!used && dlg.mode != 2);
            dlg.bookId = dlg.extra.value(QStringLiteral("BOOK_ID")).toInt();
            // The record holds only the title's id, so its code and name are read here. Setting
            // the texts from code does not emit textEdited, and so bookId survives the two setText
            // calls below.
            if (dlg.bookId > 0) {
                const QVariantMap title = WsRow(
                    QStringLiteral("select nvl(k_jogc_id, booking_code) k, booking_code, description from "
                                   "inv_booking_codes where book_id = :b"),
                    {{QStringLiteral("b"), dlg.bookId}});
                if (title.isEmpty()) {
                    // The title no longer exists. With the id at 0 the fields stay empty, and the
                    // next save sends null for it.
                    dlg.bookId = 0;
                } else {
                    // With the flag on, the code shown is k_jogc_id, or booking_code where that is
                    // null; with it off, booking_code is shown directly.
                    dlg.e_book_code->setText(WsFlag(QStringLiteral("jogcim_bontas"))
                                                 ? title.value(QStringLiteral("K")).toString()
                                                 : title.value(QStringLiteral("BOOKING_CODE")).toString());
                    dlg.l_book_name->setText(title.value(QStringLiteral("DESCRIPTION")).toString());
                }
            }
            // Loaded even when the KSH controls are hidden below: extraParams sends kshId on each
            // save, so a number the user cannot see is passed back unchanged instead of being
            // cleared.
            dlg.kshId = dlg.extra.value(QStringLiteral("KSH_ID")).toInt();
            dlg.e_ksh->setText(dlg.extra.value(QStringLiteral("KSH")).toString());
            const bool useKsh = WsFlag(QStringLiteral("use_KSH"));
            dlg.e_ksh->setVisible(useKsh);
            dlg.b_ksh->setVisible(useKsh);
            // A new category has no id and so no stored sites; its list starts empty.
            if (dlg.recordId > 0)
                for (const QVariantMap &site :
                     WsRows(QStringLiteral("select l.site_id from labour_category_site l, site s where s.site_id = "
                                           "l.site_id and l.cat_id = :c order by s.site_name"),
                            {{QStringLiteral("c"), dlg.recordId}}))
                    dlg.AddSite(site.value(QStringLiteral("SITE_ID")).toInt());
        };
        d.hooks.validate = lrCategoryValidate;
        // Sends the values that are no register fields. An id of 0 goes as null. The sites go as
        // one comma-separated text, so sites 3, 7 and 12 become "3,7,12"; it is the complete list
        // as shown, not just the changes made in the dialog.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            auto &dlg = static_cast<Tlabour_category_insupd_frm &>(dialog);
            params.append({QStringLiteral("pksh_id"), dlg.kshId > 0 ? QVariant(dlg.kshId) : QVariant()});
            params.append({QStringLiteral("pbook_id"), dlg.bookId > 0 ? QVariant(dlg.bookId) : QVariant()});
            QStringList ids;
            for (int id : dlg.SiteIds())
                ids << QString::number(id);
            params.append({QStringLiteral("psite_id_s"), ids.join(u',')});
        };
        return d;
    }();
    return def;
}

// Uses the shared code register and adds only its own query, columns and dialog texts. The code
// column is called FORD_CODE throughout, although the table names it code, so the alias in the
// query, the column and the field must stay alike.
const TRegisterDef &LabourSkillRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("labour_skill_frm"), 1000227, QStringLiteral("Szakértelem"),
                    QStringLiteral("html/labour_skill.html"));
        d.SetTable(QStringLiteral("labour_skill"), QStringLiteral("labour_skill"), QStringLiteral("skill_id"),
                   QStringLiteral("SKILL_ID"));
        d.codeField = QStringLiteral("FORD_CODE");
        d.listSql = {
            QStringLiteral("select s.skill_id, s.code ford_code, paramsname('LABOUR_SKILL', :langid, s.skill_id) description,"),
            QStringLiteral("paramsmemo('LABOUR_SKILL', :langid, s.skill_id) memo, s.def_cat def_category,"),
            QStringLiteral("paramsname('LABOUR_CATEGORY', :langid, s.def_cat) cat, s.deleted"),
            QStringLiteral("from labour_skill s where 1 = 1"),
            QStringLiteral("and s.deleted is null"),
        };
        // The last line of the query, counted from 0. The "where 1 = 1" before it allows this
        // filter to start with "and" and to be taken out without breaking the statement.
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("and s.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("FORD_CODE"), 1000055, QStringLiteral("Kód")},
                     {QStringLiteral("CAT"), 1000231, QStringLiteral("Alap kategória")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.SetDialog(QStringLiteral("labour_skill_insupd_frm"), {1000228, 1000229, 1000230},
                    {QStringLiteral("Új szakértelem"), QStringLiteral("Szakértelem módosítása"),
                     QStringLiteral("Szakértelem megtekintése")},
                    QStringLiteral("html/labour_skill.html#insupd"));
        lrCodeRegister(d, "labour_skill", "get_labour_skill", 15, "FORD_CODE", "DEF_CATEGORY");
        // The stored default category is secured first. The chooser started by the key then works
        // from the current value, and may show categories the lookup list does not hold.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            lrKeepDefaultCategory(dialog, "DEF_CATEGORY");
            // F2 in the default category opens the category chooser.
            dialog.AddChooserKey(QStringLiteral("dbc_def_cat"),
                                 [](int current) { return ChooseLabourCategory(current, true, true, 0); },
                                 {QStringLiteral("dbc_def_cat")});
        };
        return d;
    }();
    return def;
}

// Like the skill register, with a brand added. The brand's id and name are both selected, brand_id
// for the dialog and brand for the list, and the outer join keeps vehicle types that have no
// brand.
const TRegisterDef &CarTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("vhc_fcj_car_type_frm"), 1000239, QStringLiteral("Jármű típusok"),
                    QStringLiteral("html/vhc_fcj_car_type.html"));
        d.SetTable(QStringLiteral("CAR_TYPE"), QStringLiteral("car_type"), QStringLiteral("cartype_id"),
                   QStringLiteral("CARTYPE_ID"));
        d.codeField = QStringLiteral("CODE");
        d.listSql = {
            QStringLiteral("select t.cartype_id, t.code, paramsname('CAR_TYPE', :langid, t.cartype_id) description,"),
            QStringLiteral("paramsmemo('CAR_TYPE', :langid, t.cartype_id) memo, t.brand brand_id, b.brand,"),
            QStringLiteral("t.def_cat def_lab_category, paramsname('LABOUR_CATEGORY', :langid, t.def_cat) cat, t.deleted"),
            QStringLiteral("from car_type t, ncar_brand b where b.brand_id(+) = t.brand"),
            QStringLiteral("and t.deleted is null"),
        };
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("and t.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("CODE"), 1000055, QStringLiteral("Kód")},
                     {QStringLiteral("BRAND"), 2102554, QStringLiteral("Márka")},
                     {QStringLiteral("CAT"), 1000231, QStringLiteral("Alap kategória")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.SetDialog(QStringLiteral("vhc_fcj_car_type_insupd_frm"), {1000240, 1000241, 1000242},
                    {QStringLiteral("Új jármű típus"), QStringLiteral("Jármű típus módosítása"),
                     QStringLiteral("Jármű típus megtekintése")},
                    QStringLiteral("html/vhc_fcj_car_type.html#insupd"));
        lrCodeRegister(d, "car_type", "get_car_type", 2, "CODE", "DEF_LAB_CATEGORY");
        TRegisterField brand = lrField("dbc_brand", "BRAND_ID", "pbrand", 2102554, QStringLiteral("Márka"),
                                       TFieldKind::Lookup);
        brand.lookupSql = QStringLiteral("select brand_id, brand from ncar_brand order by brand");
        // Must follow lrCodeRegister, which assigns the whole list. Position 2 puts the brand
        // between the description and the default category.
        d.fields.insert(2, brand);
        // Insert is held back here with any modifier, by the same meaning of true as in the
        // category register's key hook.
        d.hooks.keyDown = [](TMasterRegisterForm &, int key, Qt::KeyboardModifiers) { return key == Qt::Key_Insert; };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) { lrKeepDefaultCategory(dialog, "DEF_LAB_CATEGORY"); };
        return d;
    }();
    return def;
}

} // namespace qiro::workshop

Tlabour_category_frm::Tlabour_category_frm(QWidget *owner) : TMasterRegisterForm(LabourCategoryRegister(), owner) {}

// The base class has already laid out the register's fields. This adds three rows that no
// TRegisterField describes; their contents come later from the setupDialog hook.
Tlabour_category_insupd_frm::Tlabour_category_insupd_frm(QWidget *owner)
    : TMasterEditDialog(LabourCategoryRegister(), owner)
{
    // Counting from the rows already there keeps the new ones below the register's fields, however
    // many the definition lists.
    int row = editLayout->rowCount();
    auto *bookLabel = new QLabel(GetLangText(1003116, QStringLiteral("Item type")), pnl_edit);
    e_book_code = new QLineEdit(pnl_edit);
    e_book_code->setObjectName(QStringLiteral("e_book_code"));
    b_book = WsButton(pnl_edit, "b_book", 0, QStringLiteral("..."));
    l_book_name = new QLabel(pnl_edit);
    l_book_name->setObjectName(QStringLiteral("l_book_name"));
    auto *bookRow = new QHBoxLayout;
    bookRow->addWidget(e_book_code);
    bookRow->addWidget(b_book);
    bookRow->addWidget(l_book_name, 1);
    editLayout->addWidget(bookLabel, row, 0);
    editLayout->addLayout(bookRow, row++, 1);

    auto *kshLabel = new QLabel(GetLangText(1000186, QStringLiteral("KS&H szám")), pnl_edit);
    e_ksh = new QLineEdit(pnl_edit);
    e_ksh->setObjectName(QStringLiteral("e_ksh"));
    b_ksh = WsButton(pnl_edit, "b_ksh", 0, QStringLiteral("..."));
    auto *kshRow = new QHBoxLayout;
    kshRow->addWidget(e_ksh, 1);
    kshRow->addWidget(b_ksh);
    editLayout->addWidget(kshLabel, row, 0);
    editLayout->addLayout(kshRow, row++, 1);

    auto *sitesLabel = new QLabel(GetLangText(1000101, QStringLiteral("Telephely")), pnl_edit);
    lb_sites = new QListWidget(pnl_edit);
    lb_sites->setObjectName(QStringLiteral("lb_sites"));
    b_site_new = WsButton(pnl_edit, "b_site_new", 1000139, QStringLiteral("Új"));
    b_site_del = WsButton(pnl_edit, "b_site_del", 1000141, QStringLiteral("Töröl"));
    auto *siteButtons = new QVBoxLayout;
    siteButtons->addWidget(b_site_new);
    siteButtons->addWidget(b_site_del);
    siteButtons->addStretch(1);
    auto *siteRow = new QHBoxLayout;
    siteRow->addWidget(lb_sites, 1);
    siteRow->addLayout(siteButtons);
    editLayout->addWidget(sitesLabel, row, 0, Qt::AlignTop);
    editLayout->addLayout(siteRow, row++, 1);

    connect(b_book, &QPushButton::clicked, this, [this] { ChooseBookingTitle(); });
    // textEdited reports only the user's typing, not setText, so filling the field from code keeps
    // the id. One typed character cuts the tie to the chosen title, since the text may no longer
    // name it; the name is cleared with it.
    connect(e_book_code, &QLineEdit::textEdited, this, [this] {
        bookId = 0;
        l_book_name->clear();
    });
    connect(e_book_code, &QLineEdit::editingFinished, this, [this] {
        // Leaving a typed code that names no title yet runs the chooser (not towards Cancel).
        if (bookId == 0 && !e_book_code->text().trimmed().isEmpty() && !btn_Cancel->hasFocus())
            ChooseBookingTitle();
    });
    connect(b_ksh, &QPushButton::clicked, this, [this] {
        int kind = 0;
        QString kindName, number, description;
        const int chosen = ChooseKshNumber(kshId, true, true, false, kind, kindName, number, description);
        // A cancelled chooser or the same number again changes nothing, so the text shown stays as
        // it was.
        if (chosen > 0 && chosen != kshId) {
            kshId = chosen;
            e_ksh->setText(QStringList{kindName, number, description}.join(QStringLiteral(", ")));
        }
    });
    // Typing drops the chosen number, and the next save sends null for it unless the chooser is
    // run again: typed text alone never sets kshId.
    connect(e_ksh, &QLineEdit::textEdited, this, [this] { kshId = 0; });
    connect(b_site_new, &QPushButton::clicked, this, [this] {
        int site = 0;
        if (!PickSite(site, QString(), false))
            return;
        // AddSite itself does not look for duplicates, so the check belongs here, before the call.
        if (SiteIds().contains(site)) {
            WsMessage(4000616, QStringLiteral("Ez a hozzárendelés már létezik, nem vihető fel újra!"));
            return;
        }
        AddSite(site);
    });
    // Deleting an item also takes it out of the list widget, and with no current item the delete
    // of a null pointer does nothing. The assignment on the server changes only when the dialog is
    // saved.
    connect(b_site_del, &QPushButton::clicked, this, [this] { delete lb_sites->currentItem(); });
}

// Works on copies of the code, name and id. The fields and bookId change together, and only when a
// title was chosen; after a cancel a typed code stays in the field with bookId still at 0.
void Tlabour_category_insupd_frm::ChooseBookingTitle()
{
    QString code = e_book_code->text().trimmed();
    QString name = l_book_name->text();
    int index = -1;
    int id = bookId;
    if (ChooseJogcim(this, code, name, 2, QStringLiteral("0"), 1, nullptr, index, id)) {
        bookId = id;
        e_book_code->setText(code);
        l_book_name->setText(name);
    }
}

// Shows the site's name, or its other name field where site_name is null, and keeps the id in the
// item's user data, from where SiteIds reads it back.
void Tlabour_category_insupd_frm::AddSite(int siteId)
{
    const QString name = WsRow(QStringLiteral("select nvl(site_name, name) n from site where site_id = :s"),
                               {{QStringLiteral("s"), siteId}})
                             .value(QStringLiteral("N"))
                             .toString();
    // Constructing the item with the list as its parent both appends it and hands its ownership to
    // the list, so the pointer is not kept.
    auto *item = new QListWidgetItem(name, lb_sites);
    item->setData(Qt::UserRole, siteId);
}

// The list widget is the only store of the assigned sites; there is no separate id list to keep in
// step. The order is that of the rows shown.
QList<int> Tlabour_category_insupd_frm::SiteIds() const
{
    QList<int> ids;
    for (int i = 0; i < lb_sites->count(); ++i)
        ids << lb_sites->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

Tlabour_skill_frm::Tlabour_skill_frm(QWidget *owner) : TMasterRegisterForm(LabourSkillRegister(), owner) {}

Tvhc_fcj_car_type_frm::Tvhc_fcj_car_type_frm(QWidget *owner) : TMasterRegisterForm(CarTypeRegister(), owner) {}

// Opens the register window as a chooser, starting from currentId. It asks for no right here; what
// the user may change is limited inside the window by the setupWindow hook. The last argument is
// not used.
int ChooseLabourCategory(int currentId, bool allowNew, bool allowModify, int)
{
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tlabour_category_frm(owner); }, currentId, description,
                              allowNew, allowModify);
}

// Without a right the caller gets its own id back, so a refused chooser looks like an unchanged
// choice and the value in the calling field survives.
int ChooseLabourSkill(int currentId, bool allowNew, bool allowModify, int)
{
    if (!lrChooserRights())
        return currentId;
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tlabour_skill_frm(owner); }, currentId, description,
                              allowNew, allowModify);
}

// Guards its rights like ChooseLabourSkill. The second argument is not used: new records are
// allowed in this chooser whatever the caller passes, while modifying follows allowModify.
int ChooseCarType(int currentId, int, bool allowModify, int)
{
    if (!lrChooserRights())
        return currentId;
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tvhc_fcj_car_type_frm(owner); }, currentId, description,
                              true, allowModify);
}
