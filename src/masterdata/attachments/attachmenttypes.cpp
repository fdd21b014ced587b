/*
 * Defines the register of attachment types as one TRegisterDef: its list query, columns, rights,
 * edit fields, stored procedures and hooks. The list window and the edit dialog are both built
 * from that shared definition, and the free functions at the end open them for choosing, browsing
 * or editing. A type whose ATTACHMENT_TYPE_CODE is filled counts as a system type, and the hooks
 * use this one test to refuse its deletion, lock its name and send its code back on saving.
 */
#include "masterdata/attachments/attachmenttypes.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace qiro::masterdata;

namespace {

// A null, empty or blank code means an ordinary type: "  " gives false, "X1" gives true. The
// delete guard, the dialog setup and the saved parameters all rely on this test, so they agree on
// what a system type is.
bool attTypeIsSystem(const QVariant &code)
{
    return !code.isNull() && !code.toString().trimmed().isEmpty();
}

// Builds the definition without its dialog factory, which AttachmentTypeRegister adds.
TRegisterDef attTypeRegister()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("attachment_type_frm"), 2204334, QStringLiteral("Melléklet típusok"),
                QStringLiteral("html/attachment_type.html"));
    d.SetTable(QStringLiteral("ATTACHMENT_TYPE"), QStringLiteral("attachment_type"),
               QStringLiteral("attachment_type_id"), QStringLiteral("ATTACHMENT_TYPE_ID"));
    d.codeField = QStringLiteral("ATTACHMENT_TYPE_CODE");
    // The names come from params_name through an inner join, so a type with no name in the
    // language :langid does not appear in the list. The code and the memo are selected although no
    // column shows them: the hooks read the code, and the field m_memo takes its value from MEMO.
    d.listSql = {
        QStringLiteral("select tab.attachment_type_id, tab.deleted, tab.attachment_type_code, pn.description, pn.memo,"),
        QStringLiteral("       decode(tab.attachment_type_code, null, null, '*') as system_category"),
        QStringLiteral("  from params_name pn, attachment_type tab"),
        QStringLiteral(" where pn.table_id = get_table_id('attachment_type')"),
        QStringLiteral("   and pn.lang_id = :langid"),
        QStringLiteral("   and pn.record_id = tab.attachment_type_id"),
        QStringLiteral(" "),
        QStringLiteral("   and tab.deleted is null"),
    };
    // Counted from 0, this is the last line of listSql, the same text as liveFilter. Adding or
    // removing a query line before it means changing this number too.
    d.filterLine = 7;
    d.liveFilter = QStringLiteral("   and tab.deleted is null");
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("SYSTEM_CATEGORY"), 2205410, QStringLiteral("Rendszer kategória")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.viewRight = QStringLiteral("attachment_params_view");
    d.editRight = QStringLiteral("attachment_params_edit");
    d.invalidatedLookups = {QStringLiteral("attachment_type")};
    d.newTextId = 1000139;
    // The help anchor is appended to d.helpTopic as it stands at this point, so the topic has to
    // be set before this call.
    d.SetDialog(QStringLiteral("attachment_type_insupd_frm"), {2204335, 2204336, 2204337},
                {QStringLiteral("Új melléklet típus"), QStringLiteral("Melléklet típus módosítása"),
                 QStringLiteral("Melléklet típus megtekintése")},
                d.helpTopic + QStringLiteral("#attachment_type_insupd"));
    // The check box names neither a list field nor a parameter: setupDialog derives its state from
    // the code.
    d.fields = {
        {.name = QStringLiteral("e_description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true},
        {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
        {.name = QStringLiteral("cb_system_category"), .labelId = 2205410,
         .label = QStringLiteral("Rendszer kategória"), .kind = TFieldKind::Check},
    };
    d.insertProc = QStringLiteral("INSERT_ATTACHMENT_TYPE");
    d.updateProc = QStringLiteral("UPDATE_ATTACHMENT_TYPE");
    d.commitParam = false;
    // The name in the dialog's language, in any letter case, belongs to one type only.
    d.duplicateSql = QStringLiteral("select tab.attachment_type_id from attachment_type tab, params_name pn "
                                    "where pn.table_id = get_table_id('attachment_type') and pn.lang_id = :plang "
                                    "and pn.record_id = tab.attachment_type_id "
                                    "and upper(pn.description) = upper(:pcode)");
    // In duplicateSql :pcode is compared with the description, whereas the pcode added by
    // extraParams carries the type's code.
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");

    // Stops only the deletion of a system type, with a warning; other actions, and the deletion of
    // an ordinary type, pass.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (action != TRegisterAction::Delete || !attTypeIsSystem(w.CurrentValue(QStringLiteral("ATTACHMENT_TYPE_CODE"))))
            return true;
        AppMessageDlg(GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")),
                      mtWarning, mbOK);
        return false;
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        const bool system = attTypeIsSystem(dialog.extra.value(QStringLiteral("ATTACHMENT_TYPE_CODE")));
        if (auto *box = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("cb_system_category")))) {
            box->setChecked(system);
            // The box only displays the state; the user cannot turn a type into a system type or
            // back.
            box->setEnabled(false);
        }
        if (auto *edit = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_description")))) {
            // A system type keeps its name in every mode, while mode 2 locks the name of ordinary
            // types as well. The memo is not touched here.
            edit->setReadOnly(system || dialog.mode == 2);
            if (system)
                edit->setProperty("Tag", -1);
        }
    };
    // The log needs a current row, the list print a list with rows.
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        w.b_log->setEnabled(w.HasCurrentRow());
        // Active is tested first, so IsEmpty is asked only of an open query.
        w.b_list->setEnabled(w.q_list->Active() && !w.q_list->IsEmpty());
    };
    // The code goes back as the dialog got it: users never make a system type.
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        const QVariant code = dialog.extra.value(QStringLiteral("ATTACHMENT_TYPE_CODE"));
        // With code "X1", mode 1 sends "X1" but mode 0 sends null, so a new record never inherits
        // the code of an existing one. A blank code is sent as null too. The null is typed as a
        // string, so the parameter keeps its type without a value.
        params.append({QStringLiteral("pcode"), attTypeIsSystem(code) && dialog.mode != 0
                                                    ? QVariant(code.toString())
                                                    : QVariant(QMetaType(QMetaType::QString))});
    };
    return d;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &AttachmentTypeRegister()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. The dialog's constructor calls this function itself; that works because the
    // factory is only stored here, and no dialog is created during the initialization.
    static const TRegisterDef def = [] {
        TRegisterDef d = attTypeRegister();
        d.dialogFactory = MakeRegisterDialog<Tattachment_type_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Tattachment_type_frm::Tattachment_type_frm(QWidget *owner) : TMasterRegisterForm(AttachmentTypeRegister(), owner) {}

Tattachment_type_insupd_frm::Tattachment_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(AttachmentTypeRegister(), owner)
{
}

// The hook receives each window before use and leaves choose mode when hideOk is set; otherwise
// the window stays as ChooseFromRegister prepared it.
int ChooseAttachmentType(int id, QString &text, bool canNew, bool canEdit, bool hideOk)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tattachment_type_frm(owner); }, id, text, canNew,
                              canEdit, nullptr, [hideOk](TMasterRegisterForm &w) {
                                  // Without "&Kiválaszt" a double click shows the type.
                                  if (hideOk)
                                      w.SetChooseMode(false);
                              });
}

// Browsing reuses the chooser with id 0 and hideOk set; the text it may return is dropped.
void ShowAttachmentTypes()
{
    QString text;
    ChooseAttachmentType(0, text, true, true, true);
}

// The keys in values are the list field names that d.fields refers to, so renaming a field there
// means renaming it here.
bool EditAttachmentType(int id, int langId, int mode, int &newId, bool systemCategory, const QString &memo,
                        const QString &description, const QString &code)
{
    QVariantMap values{{QStringLiteral("DESCRIPTION"), description}, {QStringLiteral("MEMO"), memo}};
    // The code is passed on only with both the flag and a non-empty text: a code given without
    // systemCategory is ignored, and the flag alone does not make a system type.
    if (systemCategory && !code.isEmpty())
        values.insert(QStringLiteral("ATTACHMENT_TYPE_CODE"), code);
    return EditRegisterRecord(AttachmentTypeRegister(), id, langId, mode, values, newId,
                              AttachmentTypeRegister().dialogFactory);
}
