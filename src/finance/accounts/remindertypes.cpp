/*
 * Builds three register definitions (the reminder types, the history of one type and the workers
 * tied to a type) and hands them to thin subclasses of TMasterRegisterForm, which run the lists
 * and edit dialogs from that data. A definition is a static object made on first use and shared by
 * later windows, so state of a single window lives in the form: currentId, allowNew, allowModify
 * and extra. The two public show functions go through rtShowRegister, which asks for the rights,
 * sets up the window and decides which id goes back. The type dialog adds behaviour through hooks:
 * rtSetupDialog wires the widgets once, rtFormatChanged keeps format and templates exclusive, and
 * rtValidate checks before saving. Field names, list columns and procedure parameters are tied
 * together by plain strings, so a rename has to be made in the query, the field list and the hooks
 * together.
 */
#include "finance/accounts/remindertypes.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "finance/letters/lettermemos.h"
#include "finance/desks/financeregister.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace qiro::masterdata;

namespace {

// One of the two rights is enough. The supplier right is asked for only when the customer right is
// refused, and without a data module the answer is no.
bool rtMayChange()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && (dm->CheckRight(QStringLiteral("account_mod_customer")) ||
                  dm->CheckRight(QStringLiteral("account_mod_supplier")));
}

// Makes a check box field. Names and parameters are plain ASCII and go through QLatin1String, but
// the label needs fromUtf8: a letter such as "ő" takes two bytes in UTF-8 and would come out as
// two wrong characters if read as Latin-1.
TRegisterField rtCheck(const char *name, const char *field, const char *param, int labelId, const char *label)
{
    return {.name = QLatin1String(name),
            .listField = QLatin1String(field),
            .param = QLatin1String(param),
            .labelId = labelId,
            .label = QString::fromUtf8(label),
            .kind = TFieldKind::Check};
}

// Makes a field that picks from a query. The queries passed in this way return the id first and
// the text to show second, and they contain :langid even where the text does not depend on the
// language.
TRegisterField rtLookup(const char *name, const char *field, const char *param, int labelId, const char *label,
                        const QString &sql)
{
    return {.name = QLatin1String(name),
            .listField = QLatin1String(field),
            .param = QLatin1String(param),
            .labelId = labelId,
            .label = QString::fromUtf8(label),
            .kind = TFieldKind::Lookup,
            .lookupSql = sql};
}

// Runs a count query whose parameter is named pprefix, whatever column it is compared with; the
// identifier check uses it too. The count has to be aliased db, because the result is read under
// the key DB. An empty row gives 0, the same as no match.
int rtCount(const QString &sql, const QVariant &value)
{
    return RegisterQueryRow(sql, {{QStringLiteral("pprefix"), value}}).value(QStringLiteral("DB")).toInt();
}

// A print format takes the place of the head and footer templates.
void rtFormatChanged(TMasterEditDialog &d)
{
    // An empty format reads as 0, so only a positive id counts as a chosen format.
    const bool format = d.Value(QStringLiteral("lc_format")).toInt() > 0;
    for (const char *field : {"lc_head", "lc_foot"}) {
        if (format)
            d.SetValue(QLatin1String(field), QVariant());
        // The value is cleared before the field is hidden, so a hidden template id is not saved
        // along with a format. Removing the format later shows the two fields again, but empty:
        // the earlier templates are not brought back.
        d.SetFieldVisible(QLatin1String(field), !format);
    }
    // The button row is found by its object name because it is no field of the definition;
    // rtSetupDialog creates it under the same name.
    if (auto *buttons = d.findChild<QWidget *>(QStringLiteral("pnl_templates")))
        buttons->setVisible(!format);
}

// Setup hook of the type dialog. It needs the fields of the definition to exist already, since the
// widgets are fetched by name and used without a null check: e_code has to be a line edit,
// lc_prefix and lc_format combo boxes. Mode 0 is a new record.
void rtSetupDialog(TMasterEditDialog &d)
{
    auto *code = qobject_cast<QLineEdit *>(d.Field(QStringLiteral("e_code")));
    auto *prefix = qobject_cast<QComboBox *>(d.Field(QStringLiteral("lc_prefix")));
    auto *format = qobject_cast<QComboBox *>(d.Field(QStringLiteral("lc_format")));
    // The identifier and the prefix are given when the type is made.
    code->setEnabled(d.mode == 0);
    prefix->setEnabled(d.mode == 0);
    auto *templates = new QWidget(d.pnl_edit);
    // rtFormatChanged looks the row up by this name, so the two have to stay the same.
    templates->setObjectName(QStringLiteral("pnl_templates"));
    auto *row = new QHBoxLayout(templates);
    row->setContentsMargins(0, 0, 0, 0);
    auto *modify = new QPushButton(GetLangText(1010587, QStringLiteral("&Módosít")), templates);
    modify->setObjectName(QStringLiteral("b_template_modify"));
    auto *add = new QPushButton(GetLangText(1000139, QStringLiteral("Új")), templates);
    add->setObjectName(QStringLiteral("b_template_new"));
    row->addWidget(modify);
    row->addWidget(add);
    row->addStretch();
    // rowCount() is the first row after those in use, so the buttons land below the last field, in
    // column 1.
    d.editLayout->addWidget(templates, d.editLayout->rowCount(), 1);
    // The texts are edited on the current head and footer ("&Módosít") or made anew ("Új");
    // the lookups are reloaded and take the ids the editor gives back.
    for (QPushButton *button : {modify, add})
        QObject::connect(button, &QPushButton::clicked, &d, [&d, fresh = button == add] {
            // Zero stands for no text yet. With head 12 and an empty foot, the modify button
            // passes 12 and 0, while the new button passes 0 and 0 whatever is selected.
            int head = fresh ? 0 : d.Value(QStringLiteral("lc_head")).toInt();
            int foot = fresh ? 0 : d.Value(QStringLiteral("lc_foot")).toInt();
            EditLetterMemoTexts(QApplication::activeWindow(), head, foot);
            // The lists are reloaded before the values are set, so that a text just created is
            // already among the items when its id is selected.
            d.ReloadLookup(QStringLiteral("lc_head"));
            d.ReloadLookup(QStringLiteral("lc_foot"));
            // An id still at 0 after the editor goes back as a null value, which leaves the field
            // empty instead of storing 0.
            d.SetValue(QStringLiteral("lc_head"), head > 0 ? QVariant(head) : QVariant());
            d.SetValue(QStringLiteral("lc_foot"), foot > 0 ? QVariant(foot) : QVariant());
        });
    // currentIndexChanged also fires when code changes the selection, so a default format set by
    // the prefix handler below clears and hides the templates just as a choice by the user does.
    QObject::connect(format, &QComboBox::currentIndexChanged, &d, [&d] { rtFormatChanged(d); });
    // Brings the dialog into line with the format it opens with. It has to come after the button
    // row is made, or the row would stay visible beside a chosen format.
    rtFormatChanged(d);
    // The rest watches the identifier and the prefix, which can be edited only in a new record.
    if (d.mode != 0)
        return;
    // Runs when the user leaves the identifier or presses Enter, not at each keystroke. Blanks at
    // the ends are ignored, and an empty identifier is not looked up. The query has no condition
    // on deleted, so the identifier of a deleted type counts as taken too.
    QObject::connect(code, &QLineEdit::editingFinished, &d, [&d, code] {
        if (!code->text().trimmed().isEmpty() &&
            rtCount(QStringLiteral("select count(*) db from felszolitas_tipus where azonosito = :pprefix"),
                    code->text().trimmed()) > 0)
            d.Refuse(9790067, QStringLiteral("Ez az azonosító már létezik!"), QStringLiteral("e_code"));
    });
    // activated fires only on a choice by the user, so setting the prefix from code starts neither
    // the check nor the default format.
    QObject::connect(prefix, &QComboBox::activated, &d, [&d, prefix] {
        const int chosen = prefix->currentData().toInt();
        if (chosen <= 0)
            return;
        // A prefix belongs to one type at most, and deleted types keep theirs, as the query does
        // not leave them out.
        if (rtCount(QStringLiteral("select count(*) db from felszolitas_tipus where prefix_id = :pprefix"), chosen) > 0) {
            d.Refuse(1005822, QStringLiteral("Ezt a prefixet másik felszólítás típus használja!"),
                     QStringLiteral("lc_prefix"));
            // A refused prefix must not bring its default format into the dialog.
            return;
        }
        // The format is taken over from the prefix. If prefix 7 has default format 31, lc_format
        // becomes 31, and the templates are then cleared by rtFormatChanged. A prefix without a
        // default reads as 0 and leaves the present format as it is.
        const int defaultFormat =
            RegisterQueryRow(QStringLiteral("select default_format_id from prefix where prefix_id = :pid"),
                             {{QStringLiteral("pid"), chosen}})
                .value(QStringLiteral("DEFAULT_FORMAT_ID"))
                .toInt();
        if (defaultFormat > 0)
            d.SetValue(QStringLiteral("lc_format"), defaultFormat);
    });
}

// Stops at the first failure, and the result of Refuse is the result of the check. The prefix is
// tested only for a new record, because the field is disabled in the other modes and the user
// could not correct it there.
bool rtValidate(TMasterEditDialog &d)
{
    if (d.mode == 0 && d.Value(QStringLiteral("lc_prefix")).toInt() <= 0)
        return d.Refuse(1000600, QStringLiteral("Prefix kötelező"), QStringLiteral("lc_prefix"));
    // A description made of blanks only counts as empty.
    if (d.Text(QStringLiteral("e_description")).trimmed().isEmpty())
        return d.Refuse(1000275, QStringLiteral("Description required!"), QStringLiteral("e_description"));
    return true;
}

// The register lists of this file share the "Deleted too" line and the delete buttons' texts.
void rtDescribe(TRegisterDef &d)
{
    // Called by the two editable registers. ReminderTypeLog does without it, since its window
    // hides these buttons.
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
}

} // namespace

// The lambda runs once, at the first call, and later calls return the same object. Nothing that
// depends on a window or on the current user may be put in here; the hooks get the form or dialog
// as an argument for that.
const TRegisterDef &ReminderTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("felsz_torzs_frm"), 1005793, QStringLiteral("Felszólítás típus"),
                    QStringLiteral("html/ptar_hely.html"));
        // The upper-case table name is also the table_id under which params_name keeps the names
        // of the types, as the join in the list query shows.
        d.SetTable(QStringLiteral("FELSZOLITAS_TIPUS"), QStringLiteral("felszolitas_tipus"),
                   QStringLiteral("felsz_tipus_id"), QStringLiteral("FELSZ_TIPUS_ID"));
        // The left joins keep a type in the list when its prefix, its format or its name in the
        // current language is missing. The flags are brought to one form, so a null and an 'n'
        // both arrive as 'N'. PREFIX_ID, DEFAULT_FORMAT_ID and the two SABLON ids have no column
        // in the grid, but the dialog fields name them as their list fields, so they have to stay
        // in the select.
        d.listSql = {
            QStringLiteral("select t.felsz_tipus_id, t.azonosito, p.prefix_value, t.prefix_id, n.description, n.memo,"),
            QStringLiteral("       t.kesedelmes_napok, upper(nvl(t.vevo, 'n')) vevo, upper(nvl(t.szallito, 'n')) szallito,"),
            QStringLiteral("       upper(nvl(t.e_mail, 'n')) e_mail, upper(nvl(t.ziz, 'n')) ziz, t.default_format_id,"),
            QStringLiteral("       f.form_nev, t.sablon_fej_id, t.sablon_lab_id, t.deleted"),
            QStringLiteral("  from felszolitas_tipus t left join prefix p on p.prefix_id = t.prefix_id"),
            QStringLiteral("  left join params_name n on n.table_id = 'FELSZOLITAS_TIPUS' and n.lang_id = :langid"),
            QStringLiteral("   and n.record_id = t.felsz_tipus_id"),
            QStringLiteral("  left join biz_formatum f on f.form_id = t.default_format_id"),
            QStringLiteral(" where 1 = 1"),
            QStringLiteral("and t.deleted is null"),
        };
        // Index of the deleted condition in listSql, counted from 0: the select takes entries 0 to
        // 3, the joins 4 to 7, "where 1 = 1" is 8 and the condition is 9. Adding or removing a
        // line above it means changing this number. The constant condition before it keeps the
        // statement valid when the line is empty.
        d.filterLine = 9;
        d.liveFilter = QStringLiteral("and t.deleted is null");
        // Shortens the four yes/no columns, which differ only in field and caption.
        const auto flag = [](const char *field, int id, const char *caption) {
            return TRegisterColumn{.field = QLatin1String(field), .textId = id, .caption = QString::fromUtf8(caption),
                                   .checkBox = true};
        };
        // The field names are in upper case, as the query returns its columns, although the select
        // is written in lower case.
        d.columns = {{.field = QStringLiteral("AZONOSITO"), .textId = 1000404, .caption = QStringLiteral("Azonosító")},
                     {.field = QStringLiteral("DESCRIPTION"),
                      .textId = 1000575,
                      .caption = QStringLiteral("Megnevezés"),
                      .sorted = true},
                     {.field = QStringLiteral("KESEDELMES_NAPOK"), .textId = 1005794, .caption = QStringLiteral("Késed. napok")},
                     flag("VEVO", 1002261, "Vevő"),
                     flag("SZALLITO", 1002298, "Szállító"),
                     flag("E_MAIL", 1005795, "e_mail"),
                     flag("ZIZ", 9790071, "ZIZ"),
                     {.field = QStringLiteral("PREFIX_VALUE"), .textId = 1000576, .caption = QStringLiteral("Prefix")},
                     {.field = QStringLiteral("FORM_NEV"), .textId = 2060482, .caption = QStringLiteral("Formátum")},
                     {.field = QStringLiteral("DELETED"),
                      .textId = 1000267,
                      .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true}};
        rtDescribe(d);
        d.logTextId = 1000505;
        // rtShowRegister asks for the rights before the window is made, in choose mode as well.
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("felsz_insupd_frm"), {1005793, 1005793, 1005793},
                    {QStringLiteral("Felszólítás típus"), QStringLiteral("Felszólítás típus"),
                     QStringLiteral("Felszólítás típus")},
                    QStringLiteral("html/ptar_hely.html#ptar_hely_insupd"));
        // The common name field is adapted on a local copy. Its own required text is switched off
        // because rtValidate refuses an empty description, after the prefix check and with its own
        // message. The first focus moves to the identifier.
        TRegisterField name = FinanceNameField();
        name.requiredTextId = 0;
        name.requiredText.clear();
        name.firstFocus = false;
        // The identifier holds two characters at most.
        TRegisterField code{.name = QStringLiteral("e_code"),
                            .listField = QStringLiteral("AZONOSITO"),
                            .param = QStringLiteral("pazonosito"),
                            .labelId = 1000404,
                            .label = QStringLiteral("&Azonosító"),
                            .maxLength = 2,
                            .firstFocus = true};
        // listField has to be a column of listSql, and param a parameter of the two procedures
        // below; they need not be alike, as ZIZ is passed as psms. The prefix list leaves out
        // deleted prefixes, and the format list takes only formats with no befejez value and a row
        // for the default language. There ":langid > 0" merely keeps the parameter in a query that
        // has no other use for it. Head and foot choose from the same texts, and a text without a
        // name in the current language is not offered.
        d.fields = {
            code,
            {.name = QStringLiteral("e_days"),
             .listField = QStringLiteral("KESEDELMES_NAPOK"),
             .param = QStringLiteral("pkesedelmes_napok"),
             .labelId = 1005794,
             .label = QStringLiteral("&Késed. napok"),
             .kind = TFieldKind::Integer,
             .maximum = 999,
             .emptyAsNull = false},
            rtLookup("lc_prefix", "PREFIX_ID", "pprefix_id", 1005134, "&Prefix",
                     QStringLiteral("select p.prefix_id, p.prefix_value || ', ' || paramsname('PREFIX', :langid, "
                                    "p.prefix_id) from prefix p where p.prefix_group_id = 10 and p.deleted is null "
                                    "order by paramsname('PREFIX', :langid, p.prefix_id)")),
            name,
            rtCheck("cbx_vevo", "VEVO", "pvevo", 1002261, "&Vevő"),
            rtCheck("cbx_szallito", "SZALLITO", "pszallito", 1002298, "&Szállító"),
            rtCheck("cbx_e_mail", "E_MAIL", "pe_mail", 1005795, "&e_mail"),
            rtCheck("cbx_ziz", "ZIZ", "psms", 9790071, "&ZIZ"),
            rtLookup("lc_format", "DEFAULT_FORMAT_ID", "pdefault_format_id", 2060482, "&Formátum",
                     QStringLiteral("select f.form_id, f.form_nev from biz_formatum f where f.bizt_id = 10 and "
                                    "f.befejez is null and exists (select 1 from biz_formatum_lang l where "
                                    "l.biz_form_id = f.form_id and l.lang_id = def_language()) and :langid > 0 "
                                    "order by f.form_nev")),
            rtLookup("lc_head", "SABLON_FEJ_ID", "psablon_fej_id", 1005796, "&Fejléc sablon",
                     QStringLiteral("select m.inv_memo_id, pn.description from inv_memo m, params_name pn where "
                                    "pn.table_id = get_table_id('INV_MEMO') and pn.lang_id = :langid and "
                                    "pn.record_id = m.inv_memo_id order by 2")),
            rtLookup("lc_foot", "SABLON_LAB_ID", "psablon_lab_id", 1005798, "&Lábléc sablon",
                     QStringLiteral("select m.inv_memo_id, pn.description from inv_memo m, params_name pn where "
                                    "pn.table_id = get_table_id('INV_MEMO') and pn.lang_id = :langid and "
                                    "pn.record_id = m.inv_memo_id order by 2")),
        };
        d.insertProc = QStringLiteral("INSERT_felszolitas_tipus");
        d.updateProc = QStringLiteral("UPDATE_felszolitas_tipus");
        d.commitParam = false;
        d.hooks.setupDialog = rtSetupDialog;
        d.hooks.validate = rtValidate;
        // The history opens as a modal window above the register, for the type that is current at
        // that moment.
        d.hooks.showLog = [](TMasterRegisterForm &form) {
            Tfelszt_log_frm log(&form, form.currentId);
            log.exec();
        };
        return d;
    }();
    return def;
}

// The definition is static and so outlives every window built on it.
Tfelsz_torzs_frm::Tfelsz_torzs_frm(QWidget *owner) : TMasterRegisterForm(ReminderTypeRegister(), owner) {}

namespace {

// Definition of the read-only history list. It has no dialog and no procedures, and it depends on
// the type id that Tfelszt_log_frm leaves in extra.
const TRegisterDef &ReminderTypeLog()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("felszt_log_frm"), 1005793, QStringLiteral("Felszólítás típus"), QString());
        d.SetTable(QStringLiteral("FELSZOLITAS_TIPUS"), QString(), QString(), QStringLiteral("LOG_ID"));
        // The name and memo are joined from params_name by the type id, so old entries show the
        // present name, not the one valid at the time. Identifier, days and flags come from the
        // log row itself. The list runs by ascending log_id.
        d.listSql = {
            QStringLiteral("select l.log_id, l.felsz_tipus_id, l.azonosito, n.description, n.memo, l.kesedelmes_napok,"),
            QStringLiteral("       l.kesedelmes_napok nap, upper(nvl(l.vevo, 'n')) vevo, upper(nvl(l.szallito, 'n')) szallito,"),
            QStringLiteral("       upper(nvl(l.e_mail, 'n')) e_mail, p.prefix_value, l.deleted, l.mod_date"),
            QStringLiteral("  from felszolitas_tipus_log l left join prefix p on p.prefix_id = l.prefix_id"),
            QStringLiteral("  left join params_name n on n.table_id = 'FELSZOLITAS_TIPUS' and n.lang_id = :langid"),
            QStringLiteral("   and n.record_id = l.felsz_tipus_id"),
            QStringLiteral(" where l.felsz_tipus_id = :pid"),
            QStringLiteral(" order by l.log_id"),
        };
        d.columns = {{.field = QStringLiteral("AZONOSITO"), .textId = 1000404, .caption = QStringLiteral("Azonosító")},
                     {.field = QStringLiteral("DESCRIPTION"), .textId = 1000575, .caption = QStringLiteral("Megnevezés")},
                     {.field = QStringLiteral("KESEDELMES_NAPOK"), .textId = 1005794, .caption = QStringLiteral("Késed. napok")},
                     {.field = QStringLiteral("VEVO"), .textId = 1002261, .caption = QStringLiteral("Vevő"), .checkBox = true},
                     {.field = QStringLiteral("SZALLITO"), .textId = 1002298, .caption = QStringLiteral("Szállító"),
                      .checkBox = true},
                     {.field = QStringLiteral("E_MAIL"), .textId = 1005795, .caption = QStringLiteral("e_mail"),
                      .checkBox = true},
                     {.field = QStringLiteral("PREFIX_VALUE"), .textId = 1000576, .caption = QStringLiteral("Prefix")},
                     {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt")},
                     {.field = QStringLiteral("NAP"), .textId = 9790066, .caption = QStringLiteral("nap")},
                     {.field = QStringLiteral("MOD_DATE"), .textId = 1010926, .caption = QStringLiteral("Módosítás dátum")}};
        // The list template gives one pointer type to buttons and a check box, whose classes
        // differ. The two switches are turned off as well as the buttons being hidden, so the form
        // does not rely on the hidden buttons alone.
        d.hooks.setupWindow = [](TMasterRegisterForm &w) {
            w.allowNew = false;
            w.allowModify = false;
            for (QWidget *b : std::initializer_list<QWidget *>{w.b_new_rec, w.b_mod_rec, w.b_del_rec, w.b_log,
                                                               w.cbx_deleted_too})
                b->hide();
        };
        // Fills the :pid of the list query with the type id. If typeId were absent from extra, the
        // value would be 0.
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("pid"), form.extra.value(QStringLiteral("typeId")).toInt());
        };
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction) { return false; };
        d.hooks.doubleClick = [](TMasterRegisterForm &) { return true; };
        return d;
    }();
    return def;
}

} // namespace

Tfelszt_log_frm::Tfelszt_log_frm(QWidget *owner, int typeId) : TMasterRegisterForm(ReminderTypeLog(), owner)
{
    // The base constructor has finished by now, so the query may be opened only later: beforeOpen
    // would find no typeId during construction and would ask for type 0.
    extra.insert(QStringLiteral("typeId"), typeId);
}

// Ties workers to reminder types. A record consists of two ids, and both names shown in the list
// are looked up. Like the type register, the definition is built once and shared.
const TRegisterDef &ReminderRecipientRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("felsz_cus_frm"), 1005793, QStringLiteral("Felszólítás típus"),
                    QStringLiteral("html/ptar_hely.html"));
        d.SetTable(QStringLiteral("FELSZ_CUS"), QStringLiteral("felsz_cus"), QStringLiteral("id"), QStringLiteral("ID"));
        // A record whose worker has no cus_link row stays in the list with an empty name.
        d.listSql = {
            QStringLiteral("select f.id, f.felsz_tipus_id, f.usr_id, c.cus_link_name, f.deleted,"),
            QStringLiteral("       paramsname('FELSZOLITAS_TIPUS', :langid, f.felsz_tipus_id) description"),
            QStringLiteral("  from felsz_cus f left join cus_link c on c.cus_link_id = f.usr_id"),
            QStringLiteral(" where 1 = 1"),
            QStringLiteral("and f.deleted is null"),
        };
        // Entry 4 of listSql, counted from 0, is the deleted condition; it moves with any line
        // added above it.
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("and f.deleted is null");
        d.columns = {{.field = QStringLiteral("DESCRIPTION"),
                      .textId = 1005793,
                      .caption = QStringLiteral("Felszólítás típus"),
                      .sorted = true},
                     {.field = QStringLiteral("CUS_LINK_NAME"), .textId = 1001037, .caption = QStringLiteral("Név")},
                     {.field = QStringLiteral("DELETED"),
                      .textId = 1000267,
                      .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true}};
        rtDescribe(d);
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("felszc_insupd_frm"), {9790068, 9790069, 9790070},
                    {QStringLiteral("Új felszólítást kapó dolgozó"), QStringLiteral("Felszólítást kapó dolgozó módosítása"),
                     QStringLiteral("Felszólítást kapó dolgozó")},
                    QStringLiteral("html/ptar_hely.html#ptar_hely_insupd"));
        // Only workers and types that are not deleted can be chosen. The type list sorts by its
        // second column, the name in the current language.
        d.fields = {
            rtLookup("lc_usr", "USR_ID", "pusr_id", 1000523, "Dolgozó",
                     QStringLiteral("select u.usr_id, c.cus_link_name from usr u join cus_link c on c.cus_link_id = "
                                    "u.usr_id where c.deleted is null and :langid > 0 order by c.cus_link_name")),
            rtLookup("lc_type", "FELSZ_TIPUS_ID", "pfelsz_tipus_ID", 1005793, "Típus",
                     QStringLiteral("select t.felsz_tipus_id, paramsname('FELSZOLITAS_TIPUS', :langid, "
                                    "t.felsz_tipus_id) name from felszolitas_tipus t where t.deleted is null order "
                                    "by 2")),
        };
        d.insertProc = QStringLiteral("INSERT_FELSZ_CUS");
        d.updateProc = QStringLiteral("UPDATE_felsz_cus");
        // The record has no text that depends on a language, unlike a reminder type with its name,
        // so the language parameter is emptied.
        d.langParam.clear();
        d.commitParam = false;
        // The worker is checked before the type, so with both empty only the message about the
        // worker appears. An empty lookup reads as 0.
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            if (dialog.Value(QStringLiteral("lc_usr")).toInt() <= 0)
                return dialog.Refuse(1000744, QStringLiteral("A dolgozó megadása kötelező!"), QStringLiteral("lc_usr"));
            if (dialog.Value(QStringLiteral("lc_type")).toInt() <= 0)
                return dialog.Refuse(1000273, QStringLiteral("Code required !"), QStringLiteral("lc_type"));
            return true;
        };
        return d;
    }();
    return def;
}

Tfelsz_cus_frm::Tfelsz_cus_frm(QWidget *owner) : TMasterRegisterForm(ReminderRecipientRegister(), owner) {}

namespace {

// Common path of the two registers. TWindow has to be a TMasterRegisterForm that can be made from
// an owner alone. With preset 5 and record 8 selected, OK returns 8 in choose mode; cancelling,
// plain browsing or a missing right returns 5, so a caller can store the result without asking how
// the window was closed.
template <class TWindow> int rtShowRegister(int presetId, bool allowNew, bool allowChange, bool choose)
{
    if (!rtMayChange())
        return presetId;
    TWindow window(QApplication::activeWindow());
    // The caller's two switches are set after the choose mode, so they have the last word over
    // anything SetChooseMode does to them.
    window.SetChooseMode(choose);
    window.allowNew = allowNew;
    window.allowModify = allowChange;
    // Has to be set before exec, so that the window opens with the preset record as the current
    // one.
    window.currentId = presetId;
    if (window.exec() != QDialog::Accepted || !choose)
        return presetId;
    return window.currentId;
}

} // namespace

int ShowReminderTypeRegister(int presetId, bool allowNew, bool allowChange, bool choose)
{
    return rtShowRegister<Tfelsz_torzs_frm>(presetId, allowNew, allowChange, choose);
}

int ShowReminderRecipientRegister(int presetId, bool allowNew, bool allowChange, bool choose)
{
    return rtShowRegister<Tfelsz_cus_frm>(presetId, allowNew, allowChange, choose);
}

// Makes both registers available by name. They open for browsing with no preset record, with new
// and modify allowed, and ignore the owner and the arguments. The opener returns true even if the
// user lacks the rights and no window appears.
void RegisterReminderTypes()
{
    TModuleOpeners::Register(QStringLiteral("Open_felsz_torzs"), [](QWidget *, const QVariantList &) {
        ShowReminderTypeRegister(0, true, true, false);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_felsz_cus"), [](QWidget *, const QVariantList &) {
        ShowReminderRecipientRegister(0, true, true, false);
        return true;
    });
}
