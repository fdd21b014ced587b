/*
 * Defines two registers as data, the statistical code types and the codes of one type, and opens
 * them as lists, choosers or a stand-alone edit dialog. The definitions hold SQL, columns, fields
 * and hooks; the window classes add little more than the type box. That box drives the code list:
 * its items carry the type's id and system code, which the query, the buttons and a new code take
 * from it. Hooks, list query and EditStatcode share values under upper-case column names, so a
 * renamed key has to change in all three.
 */
#include "parts/masterdata/statcodes.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "parts/masterdata/registerfields.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>

using namespace qiro::masterdata;

namespace {

// Spliced into queries as plain text, so a query that uses it must alias statcode_type as t and
// bind :langid.
constexpr const char *kTypeName = "paramsname('STATCODE_TYPE', :langid, t.statcodetype_id)";

// Shared by both registers, so its list column, parameter name and required text apply to types
// and codes alike; a definition differs just in the length it passes.
TRegisterField nameField(int maxLength)
{
    return {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
            .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés:"),
            .maxLength = maxLength, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
            .firstFocus = true};
}

TRegisterField memoField(int maxLength)
{
    return {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
            .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo,
            .maxLength = maxLength};
}

TRegisterDef statcodeTypeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("statcode_type_frm"), 1000215, QStringLiteral("Statkód. típus"),
                QStringLiteral("html/statcode_type.html"));
    d.SetTable(QStringLiteral("STATCODE_TYPE"), QStringLiteral("statcode_type"), QStringLiteral("statcodetype_id"),
               QStringLiteral("STATCODETYPE_ID"));
    // The name and memo of a type live in params_name, one row per language, so a type without a
    // row in :langid does not appear in this list.
    d.listSql = {
        QStringLiteral("select t.statcodetype_id, t.code, pn.description, pn.memo, t.deleted"),
        QStringLiteral("  from statcode_type t, params_name pn"),
        QStringLiteral(" where pn.table_id = get_table_id('STATCODE_TYPE')"),
        QStringLiteral("   and pn.record_id = t.statcodetype_id"),
        QStringLiteral("   and pn.lang_id = :langid"),
        QStringLiteral("and t.deleted is null"),
    };
    // Counts the listSql entries from 0: entry 5 is the "deleted is null" line, the same text as
    // liveFilter. A line added above it has to raise this number too.
    d.filterLine = 5;
    d.liveFilter = QStringLiteral("and t.deleted is null");
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.invalidatedLookups = {QStringLiteral("get_statcode_type")};
    d.logTitle = [](TMasterRegisterForm &) { return QString(); };
    d.SetDialog(QStringLiteral("statcode_type_insupd_frm"), {1000216, 1000217, 1000218},
                {QStringLiteral("Új statisztikai kód típus"), QStringLiteral("Statisztikai kód típus módosítása"),
                 QStringLiteral("Statisztikai kód típus megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tstatcode_type_insupd_frm>;
    d.fields = {nameField(40), memoField(0)};
    d.insertProc = QStringLiteral("INSERT_STATCODE_TYPE");
    d.updateProc = QStringLiteral("UPDATE_STATCODE_TYPE");
    d.commitParam = false;
    // A type has no code field in its dialog, so the name is what must be unique: compared in
    // upper case on both sides and within one language. "Paint" and "PAINT" collide, while the
    // same word in another language does not.
    d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = get_table_id('STATCODE_TYPE') "
                                    "and lang_id = :plang and upper(description) = upper(:pcode)");
    d.duplicateField = QStringLiteral("ebx_Description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    // A type the system uses (it has a code) stays.
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        w.b_del_rec->setEnabled(w.b_del_rec->isEnabled() && w.CurrentValue(QStringLiteral("CODE")).toString().isEmpty());
    };
    // The hook above narrows the state the button already has: the && can switch deletion off for
    // a type with a code but cannot switch it on where it was refused before.
    return d;
}

// Fixes the field kind to a check box, so the three flags of a code differ just in names and
// labels.
TRegisterField statcodeCheck(const char *name, const char *listField, const char *param, int labelId,
                             const char *label)
{
    return qiro::parts::StoreRegisterField(TFieldKind::Check, name, listField, param, labelId, label);
}

TRegisterDef statcodeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("statcode_frm"), 1000301, QStringLiteral("Felh. statkódok"),
                QStringLiteral("html/statcode.html"));
    d.SetTable(QStringLiteral("USER_STATCODE"), QStringLiteral("user_statcode"), QStringLiteral("statcode_id"),
               QStringLiteral("STATCODE_ID"));
    d.codeField = QStringLiteral("STATCODE");
    // STATCODETYPE_ID, SYSTEM_TYPE and TYPE_CODE have no grid column, yet they must stay in the
    // select: the hooks below look them up by name for the delete button, the flags and the
    // duplicate check. The two decode columns turn null into N and anything else into Y for the
    // check box columns.
    d.listSql = {
        QStringLiteral("select s.statcode, s.statcode_id, s.statcodetype_id, s.pdp, s.exportable, s.system_type,"),
        QStringLiteral("       s.artgroup_id, s.printable, paramsname('USER_STATCODE', :langid, s.statcode_id) description,"),
        QStringLiteral("       (select g.description from artgroup g where g.artgroup_id = s.artgroup_id) artgroup_name,"),
        QStringLiteral("       paramsmemo('USER_STATCODE', :langid, s.statcode_id) memo, s.deleted,"),
        QStringLiteral("       decode(s.deleted, null, 'N', 'Y') deleted_indicator,"),
        QStringLiteral("       decode(s.printable, null, 'N', 'Y') printable_indicator,"),
        QStringLiteral("       (select t.code from statcode_type t where t.statcodetype_id = s.statcodetype_id) type_code"),
        QStringLiteral("  from user_statcode s"),
        QStringLiteral(" where s.statcodetype_id = :pstatcodetype"),
        QStringLiteral("and s.deleted is null"),
    };
    // Again counted from 0: seven select lines, the from and the where are entries 0 to 8, so the
    // deleted filter is entry 9.
    d.filterLine = 9;
    d.liveFilter = QStringLiteral("and s.deleted is null");
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("STATCODE"), .textId = 1000150, .caption = QStringLiteral("Kód")},
                 {.field = QStringLiteral("DELETED_INDICATOR"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true, .checkBox = true},
                 {.field = QStringLiteral("ARTGROUP_NAME"), .textId = 1000011, .caption = QStringLiteral("Cikkcsoport")},
                 {.field = QStringLiteral("PRINTABLE_INDICATOR"), .textId = 1090913,
                  .caption = QStringLiteral("Nyomtálható"), .checkBox = true}};
    d.invalidatedLookups = {QStringLiteral("get_user_statcode")};
    // Type name, code name and code joined by blanks, so the title tells apart equal codes that
    // belong to different types.
    d.logTitle = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tstatcode_frm &>(form);
        return QStringList{w.dbc_statcode_type->currentText(), w.currentDescription, w.currentCode}.join(u' ');
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) { return w.currentDescription; };
    d.lockRefusedTextId = 1001096;
    d.lockRefusedText = QStringLiteral("Record is locked.");
    d.SetDialog(QStringLiteral("statcode_insupd_frm"), {1000302, 1000303, 1000304},
                {QStringLiteral("Új statisztikai kód"), QStringLiteral("Statisztikai kód módosítása"),
                 QStringLiteral("Statisztikai kód megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tstatcode_insupd_frm>;
    d.fields = {
        nameField(40),
        {.name = QStringLiteral("ebx_code"), .listField = QStringLiteral("STATCODE"), .param = QStringLiteral("pstatcode"),
         .labelId = 1000151, .label = QStringLiteral("&Kód:"), .maxLength = 20, .upperCase = true,
         .requiredTextId = 1000273, .requiredText = QStringLiteral("Code required !")},
        memoField(1024),
        {.name = QStringLiteral("dbc_artgroup"), .listField = QStringLiteral("ARTGROUP_ID"),
         .param = QStringLiteral("partgroup_id"), .labelId = 1000011, .label = QStringLiteral("Cikkcsoport"),
         .kind = TFieldKind::Lookup,
         .lookupSql = QStringLiteral("select g.artgroup_id, g.description from artgroup g where g.deleted is null "
                                     "order by 2")},
        statcodeCheck("chk_pdp", "PDP", "ppdp", 1090914, "Van konkurens cikke"),
        statcodeCheck("chk_exportable", "EXPORTABLE", "pexportable", 1090915, "Exportálható"),
        statcodeCheck("chk_printable", "PRINTABLE", "pprintable", 1090913, "Nyomtálható"),
    };
    d.insertProc = QStringLiteral("INSERT_STATCODE");
    d.updateProc = QStringLiteral("UPDATE_STATCODE");
    // Creates the type box that the rest of Tstatcode_frm uses without a null check, so it has to
    // run before TypeId, SetTypeId or LoadTypes.
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tstatcode_frm &>(form);
        w.dbc_statcode_type = w.AddFilterCombo("dbc_statcode_type", 1002122, QStringLiteral("&Code type"));
        w.dbc_statcode_type->installEventFilter(&w);
        // The activated signal comes from a choice by the user and not from setCurrentIndex, so
        // LoadTypes and SetTypeId do not reload the list. Code that changes the type itself calls
        // RefreshList, as dbc_statcode_typeF2 does.
        QObject::connect(w.dbc_statcode_type, &QComboBox::activated, &w, [&w] {
            w.b_new_rec->setEnabled(w.TypeId() > 0 && w.allowNew);
            if (!w.loading)
                w.RefreshList();
        });
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        auto &w = static_cast<Tstatcode_frm &>(form);
        // Fills the box on first use. ChooseStatcode has already filled it by then, unless no type
        // came back, and a filled box keeps the user's choice over later refreshes.
        if (w.dbc_statcode_type->count() == 0)
            w.LoadTypes();
        SetRegisterParam(query, QStringLiteral("pstatcodetype"), w.TypeId());
    };
    // The codes are those of one type: without a type there is nothing to list.
    d.hooks.loadList = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        auto &w = static_cast<Tstatcode_frm &>(form);
        // TypeId gives 0 for an empty box or no selection. The query then stays unopened and the
        // user is asked to pick a type.
        if (w.TypeId() <= 0) {
            AppMessageDlg(GetLangText(1002273, QStringLiteral("Válassza ki a statisztikai kód típusát!")), mtWarning,
                          mbOK);
            return;
        }
        query.Open();
    };
    // A code the system defines stays.
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tstatcode_frm &>(form);
        // Both buttons keep the state they had and can just lose it here, whereas the log button
        // is set outright from the presence of a row.
        w.b_del_rec->setEnabled(w.b_del_rec->isEnabled() &&
                                w.CurrentValue(QStringLiteral("SYSTEM_TYPE")).toString().isEmpty());
        w.b_new_rec->setEnabled(w.b_new_rec->isEnabled() && w.TypeId() > 0);
        w.b_log->setEnabled(w.HasCurrentRow());
    };
    // A code that an article still carries is not deleted.
    d.hooks.confirmDelete = [](TMasterRegisterForm &w) {
        // The count is taken when the deletion is asked for, so it includes articles given the
        // code after the list was loaded. One use is enough to refuse.
        if (RegisterQueryRow(QStringLiteral("select count(*) n from article_statcode where statcode_id = :pid"),
                             {{QStringLiteral("pid"), w.currentId}})
                .value(QStringLiteral("N"))
                .toInt() > 0) {
            AppMessageDlg(GetLangText(1012080, QStringLiteral("A pseudo kód használatban van, nem törölhető!")),
                          mtWarning, mbOK);
            return false;
        }
        return true;
    };
    // A new code has no list row to take its type from, so both values come from the type box. The
    // names equal the columns of the list query, and the dialog hooks therefore read new and
    // existing codes in the same way.
    d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
        auto &w = static_cast<Tstatcode_frm &>(form);
        values.insert(QStringLiteral("STATCODETYPE_ID"), w.TypeId());
        values.insert(QStringLiteral("TYPE_CODE"), w.TypeCode());
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        // The flags the code's type offers; a hidden box is sent empty.
        const QString typeCode = dialog.extra.value(QStringLiteral("TYPE_CODE")).toString();
        // The two flags belong to one type each: MLI shows chk_pdp, HOSPICE shows chk_exportable,
        // and a code of another type shows neither. Clearing the hidden box as well keeps a value
        // loaded from the record from being saved unseen.
        dialog.SetFieldVisible(QStringLiteral("chk_pdp"), typeCode == QLatin1String("MLI"));
        dialog.SetFieldVisible(QStringLiteral("chk_exportable"), typeCode == QLatin1String("HOSPICE"));
        if (typeCode != QLatin1String("MLI"))
            dialog.SetValue(QStringLiteral("chk_pdp"), QVariant());
        if (typeCode != QLatin1String("HOSPICE"))
            dialog.SetValue(QStringLiteral("chk_exportable"), QVariant());
        // Mode 0 is a new record, which cannot be system defined yet. For an existing system code
        // the name and code are locked, and since the name would normally take the first focus, a
        // modification starts in the memo instead.
        if (dialog.mode != 0 && !dialog.extra.value(QStringLiteral("SYSTEM_TYPE")).toString().isEmpty()) {
            dialog.Field(QStringLiteral("ebx_Description"))->setEnabled(false);
            dialog.Field(QStringLiteral("ebx_code"))->setEnabled(false);
            if (dialog.mode == 1)
                dialog.Field(QStringLiteral("memo"))->setFocus();
        }
        // Compact mode leaves the name as the one visible field. The code is still a required
        // field, so it is derived when the name is finished: "Blue  paint 2" becomes "BLUEPAINT2".
        if (dialog.extra.value(QStringLiteral("COMPACT")).toBool()) {
            for (const char *hidden : {"ebx_code", "memo", "dbc_artgroup", "chk_pdp", "chk_exportable", "chk_printable"})
                dialog.SetFieldVisible(QLatin1String(hidden), false);
            auto *name = static_cast<QLineEdit *>(dialog.Field(QStringLiteral("ebx_Description")));
            QObject::connect(name, &QLineEdit::editingFinished, &dialog, [&dialog, name] {
                dialog.SetValue(QStringLiteral("ebx_code"), qiro::parts::CompactStatcode(name->text()));
            });
            // The dialog was sized with the fields now hidden, so it is shrunk to what is left.
            dialog.adjustSize();
        }
    };
    // Codes are unique within their type in any letter case, deleted codes included.
    d.hooks.validateLast = [](TMasterEditDialog &dialog) {
        // The type id is part of the condition, so the code A1 may exist once under type 3 and
        // once under type 5.
        const QList<QVariantMap> found = RegisterQueryRows(
            QStringLiteral("select statcode_id from user_statcode where upper(statcode) = :pcode "
                           "and statcodetype_id = :ptype"),
            {{QStringLiteral("pcode"), dialog.Text(QStringLiteral("ebx_code")).toUpper()},
             {QStringLiteral("ptype"), dialog.extra.value(QStringLiteral("STATCODETYPE_ID")).toInt()}});
        for (const QVariantMap &row : found) {
            const int id = row.value(QStringLiteral("STATCODE_ID")).toInt();
            // The record being edited finds itself here and has to be passed over: saving record
            // 12 is fine when 12 is the one row found, but a found 15 refuses and returns the
            // focus to the code.
            if (id >= 1 && id != dialog.recordId)
                return dialog.Refuse(1002037, QStringLiteral("Van már ilyen kód!"), QStringLiteral("ebx_code"));
        }
        return true;
    };
    // The type is not a field of the dialog, so the save procedure would not receive it without
    // this addition.
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        params.append({QStringLiteral("pstatcodetype_id"), dialog.extra.value(QStringLiteral("STATCODETYPE_ID")).toInt()});
    };
    return d;
}

// Falls back to language 1 when there is no data module or when it knows no default language, so
// the name lookup gets a positive id.
int defaultLanguageId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = dm ? dm->DefaultLanguageData().language_id : 0;
    return id > 0 ? id : 1;
}

// The types a code list offers: with an article every type named in the current
// language (without those the article has a code of, when only free types are
// wanted), else the live types named in the default language. A factory type goes by
// the brand's own name for it, when it has one.
QList<QVariantMap> statcodeTypeRows(int artId, int brandId, bool freeTypes)
{
    const bool withArticle = artId >= 1;
    // For a FACTORY type the decode yields the brand's name, and for other types null, so nvl
    // falls back to the general name. A FACTORY type whose brand has no name of its own falls back
    // in the same way.
    const QString name = QStringLiteral("nvl(decode(t.code, 'FACTORY', paramsname('factory_statcode_name', "
                                        ":langid, :pbrand)), %1)")
                             .arg(QLatin1String(kTypeName));
    // Both places are replaced in one call, so the inserted name text is not searched for place
    // marks again. The where clause tests the general name, hence a type without one in :langid is
    // left out even if the brand names it.
    QString sql = QStringLiteral("select t.statcodetype_id id, %1 name, t.code from statcode_type t where %2 is not null")
                      .arg(name, QLatin1String(kTypeName));
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("langid"), withArticle ? RegisterLanguageId() : defaultLanguageId()},
        {QStringLiteral("pbrand"), std::max(0, brandId)}};
    if (withArticle) {
        // The subquery removes a type as soon as the article has one code of it: with codes of
        // types 2 and 4, neither 2 nor 4 is offered. The parameter is bound here because the SQL
        // names :partid in this branch alone.
        if (freeTypes) {
            sql += QStringLiteral(" and not exists (select 1 from article_statcode a, user_statcode s where "
                                  "a.art_id = :partid and s.statcode_id = a.statcode_id and "
                                  "s.statcodetype_id = t.statcodetype_id)");
            params.append({QStringLiteral("partid"), artId});
        }
    } else {
        sql += QStringLiteral(" and t.deleted is null");
    }
    return RegisterQueryRows(sql + QStringLiteral(" order by 2"), params);
}

} // namespace

namespace qiro::parts {

// Built on the first call and kept until the program ends, so the reference handed to the forms
// stays valid and the list and the dialog work from one definition.
const TRegisterDef &StatcodeTypeRegister()
{
    static const TRegisterDef def = statcodeTypeDef();
    return def;
}

const TRegisterDef &StatcodeRegister()
{
    static const TRegisterDef def = statcodeDef();
    return def;
}

// Works on a copy, as remove changes the string in place. Tabs and runs of blanks go too, and a
// name of blanks alone gives an empty code.
QString CompactStatcode(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(name).remove(blanks).toUpper();
}

} // namespace qiro::parts

Tstatcode_type_frm::Tstatcode_type_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::StatcodeTypeRegister(), owner)
{
}

Tstatcode_type_insupd_frm::Tstatcode_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::parts::StatcodeTypeRegister(), owner)
{
}

Tstatcode_frm::Tstatcode_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::StatcodeRegister(), owner)
{
    // dbc_statcode_type is null until the setupWindow hook has made it, and callers such as
    // ChooseStatcode use the box on a window that is not shown yet.
    EnsureSetup();
}

int Tstatcode_frm::TypeId() const
{
    // With nothing selected the item data is an invalid QVariant, which toInt turns into 0, the
    // value the hooks take as "no type".
    return dbc_statcode_type->currentData().toInt();
}

QString Tstatcode_frm::TypeCode() const
{
    return dbc_statcode_type->currentData(Qt::UserRole + 1).toString();
}

void Tstatcode_frm::SetTypeId(int typeId)
{
    // An id that is not offered gives -1, which clears the selection, so TypeId is 0 afterwards.
    const int at = dbc_statcode_type->findData(typeId);
    dbc_statcode_type->setCurrentIndex(at);
}

void Tstatcode_frm::LoadTypes()
{
    // Refilling loses the selection, so the id is noted first. When nothing was selected, the
    // combo box has moved to its first item by itself and is left there; when the kept type is no
    // longer offered, the box ends with no selection.
    const int kept = TypeId();
    dbc_statcode_type->clear();
    for (const QVariantMap &row : statcodeTypeRows(extra.value(QStringLiteral("artId")).toInt(),
                                                   extra.value(QStringLiteral("brandId")).toInt(),
                                                   extra.value(QStringLiteral("freeTypes")).toBool())) {
        dbc_statcode_type->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")).toInt());
        // The system code goes into a second role beside the id, where TypeCode reads it, so no
        // further query is needed when the type changes.
        dbc_statcode_type->setItemData(dbc_statcode_type->count() - 1, row.value(QStringLiteral("CODE")),
                                       Qt::UserRole + 1);
    }
    if (kept > 0)
        SetTypeId(kept);
}

bool Tstatcode_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == dbc_statcode_type && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        dbc_statcode_typeF2();
        // The key is used up here, so the combo box does not act on F2 as well.
        return true;
    }
    return TMasterRegisterForm::eventFilter(watched, event);
}

void Tstatcode_frm::dbc_statcode_typeF2()
{
    const int current = TypeId();
    const int chosen = ChooseStatcodeType(current, true, true);
    // Cancelling returns the id passed in, so this also covers Cancel and leaves the list as it
    // is.
    if (chosen == current)
        return;
    // The chosen type may have been created in the register a moment ago, so the box is read again
    // before the type is selected in it. SetTypeId sends no activated signal, which is why the
    // refresh is explicit.
    LoadTypes();
    SetTypeId(chosen);
    RefreshList();
}

Tstatcode_insupd_frm::Tstatcode_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::parts::StatcodeRegister(), owner)
{
}

int ChooseStatcode(const TStatcodeChooseArgs &args)
{
    int typeId = args.presetTypeId;
    // A preset code decides the type and overrides presetTypeId; a code that is not found leaves
    // 0, and the first offered type is taken further down.
    if (args.presetCodeId > 0)
        typeId = RegisterQueryRow(QStringLiteral("select statcodetype_id from user_statcode where statcode_id = :pid"),
                                  {{QStringLiteral("pid"), args.presetCodeId}})
                     .value(QStringLiteral("STATCODETYPE_ID"))
                     .toInt();
    // Asked before a window is built, with the same arguments LoadTypes will use, so the user is
    // not shown a list without a type. The caller gets its preset back, as after Cancel.
    if (statcodeTypeRows(args.artId, args.brandId, args.freeTypes).isEmpty()) {
        AppMessageDlg(GetLangText(1002274, QStringLiteral("Nincs választható statisztikai kód típus!")), mtWarning,
                      mbOK);
        return args.presetCodeId;
    }
    QString description;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tstatcode_frm(owner); }, args.presetCodeId, description, args.newAllowed,
        args.modifyAllowed, nullptr, [&](TMasterRegisterForm &form) {
            auto &w = static_cast<Tstatcode_frm &>(form);
            // LoadTypes reads these three values, so they have to be in place before it is called.
            w.extra.insert(QStringLiteral("artId"), args.artId);
            w.extra.insert(QStringLiteral("brandId"), args.brandId);
            w.extra.insert(QStringLiteral("freeTypes"), args.freeTypes);
            w.SetChooseMode(args.chooseMode);
            w.LoadTypes();
            // The preset type may be missing from the offer, for example when free types are
            // wanted and the article already has a code of it; the first type then takes its
            // place. With article 7, an offered preset type and freeTypes off, the box is locked.
            const bool held = typeId > 0 && w.dbc_statcode_type->findData(typeId) >= 0;
            w.SetTypeId(held ? typeId : w.dbc_statcode_type->itemData(0).toInt());
            // The article's own type is fixed, unless a free type is being looked for.
            w.dbc_statcode_type->setEnabled(!(held && args.artId >= 1 && !args.freeTypes));
        });
    return args.chooseMode ? chosen : args.presetCodeId;
}

void ShowStatcodeRegister(QWidget *)
{
    // Without an article or a preset the box offers the live types and starts on the first one,
    // and the result is of no interest in browse mode.
    TStatcodeChooseArgs args;
    args.chooseMode = false;
    ChooseStatcode(args);
}

int ChooseStatcodeType(int presetTypeId, bool newAllowed, bool modifyAllowed)
{
    QString description;
    return ChooseFromRegister([](QWidget *owner) { return new Tstatcode_type_frm(owner); }, presetTypeId,
                              description, newAllowed, modifyAllowed);
}

void ShowStatcodeTypeRegister(QWidget *)
{
    OpenRegister([](QWidget *owner) { return new Tstatcode_type_frm(owner); });
}

bool EditStatcode(TStatcodeEditArgs &args)
{
    // The type's code decides which flags the dialog offers, so it is looked up when the caller
    // gave just the id. With neither a code nor an id it stays empty and both type-bound flags are
    // hidden.
    const QString typeCode =
        args.typeCode.isEmpty() && args.typeId > 0
            ? RegisterQueryRow(QStringLiteral("select code from statcode_type where statcodetype_id = :t"),
                               {{QStringLiteral("t"), args.typeId}})
                  .value(QStringLiteral("CODE"))
                  .toString()
            : args.typeCode;
    // Built like a row of the code list, because the dialog's fields and hooks look values up by
    // those column names. A flag is "y" or null, not true or false, and an article group of 0
    // becomes null.
    const QVariantMap values{{QStringLiteral("DESCRIPTION"), args.name},
                             {QStringLiteral("STATCODE"), args.code},
                             {QStringLiteral("MEMO"), args.memo},
                             {QStringLiteral("ARTGROUP_ID"), args.artgroupId > 0 ? QVariant(args.artgroupId) : QVariant()},
                             {QStringLiteral("PDP"), args.pdp ? QVariant(QStringLiteral("y")) : QVariant()},
                             {QStringLiteral("EXPORTABLE"), args.exportable ? QVariant(QStringLiteral("y")) : QVariant()},
                             {QStringLiteral("PRINTABLE"), args.printable ? QVariant(QStringLiteral("y")) : QVariant()},
                             {QStringLiteral("STATCODETYPE_ID"), args.typeId},
                             {QStringLiteral("TYPE_CODE"), typeCode},
                             {QStringLiteral("SYSTEM_TYPE"), args.systemCode ? QVariant(QStringLiteral("y")) : QVariant()},
                             {QStringLiteral("COMPACT"), args.compact}};
    int saved = 0;
    const bool ok = EditRegisterRecord(
        qiro::parts::StatcodeRegister(), args.recordId, args.languageId > 0 ? args.languageId : RegisterLanguageId(),
        args.mode, values, saved, [](QWidget *owner) { return new Tstatcode_insupd_frm(owner); });
    // On Cancel savedId keeps the value the caller put there, so the return value has to be
    // checked first.
    if (ok)
        args.savedId = saved;
    return ok;
}
