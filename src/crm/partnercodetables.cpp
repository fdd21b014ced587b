/*
 * Defines three code tables of the partner area, each as one TRegisterDef that its list window and
 * its edit dialog share. The definition carries the SQL, the fields, the write procedures and the
 * hooks, so the window classes add little more than labels. Contact types are keyed by a numeric
 * id; salutations and e-mail roles are keyed by their own text, and their afterWrite hooks put
 * that text into savedCode, where the Edit functions pick it up. The functions at the end build
 * the windows and dialogs, and RegisterPartnerCodeTableOpeners must run before the salutation hook
 * or the opener names are used.
 */
#include "crm/partnercodetables.h"
#include "controls/requiredfield.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "crm/countryregisters.h"
#include "partners/partnercodelists.h"
#include "partners/partnersearchhooks.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

// "%s kötelező!" with the field's caption; the field gets the focus.
bool pctRequired(TMasterEditDialog &dlg, const QString &field)
{
    // A field holding only spaces counts as empty, because the text is trimmed for the test; the
    // field itself is left as typed.
    if (!dlg.Text(field).trimmed().isEmpty())
        return true;
    // A field without a label falls back to its internal name, so the message still says which
    // field is meant.
    QString caption = dlg.FieldLabel(field) ? dlg.FieldLabel(field)->text() : field;
    // The accelerator mark is taken out of the caption: "M&egnevezés" gives "Megnevezés
    // kötelező!".
    AppMessageDlg(GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), caption.remove(u'&')),
                  mtWarning, mbOK);
    if (QWidget *control = dlg.Field(field))
        control->setFocus();
    return false;
}

// The id of the first row of a query other than the dialog's own (0: none).
int pctOtherRow(TMasterEditDialog &dlg, const QString &sql, const QList<QPair<QString, QVariant>> &params,
                QVariantMap *found = nullptr)
{
    // The id is read from the first key of the row, and a QVariantMap sorts its keys by name, not
    // by select order. A query passed here should therefore select the id alone, or name it so
    // that it sorts first. Example: with recordId 7 and rows 7 and 9, row 7 is skipped and 9 is
    // returned; with row 7 alone the result is 0.
    for (const QVariantMap &row : RegisterQueryRows(sql, params)) {
        const int id = row.value(row.firstKey()).toInt();
        if (id > 0 && id != dlg.recordId) {
            if (found)
                *found = row;
            return id;
        }
    }
    return 0;
}

// Used by position: the contact types take the name column at(0), the e-mail roles the deleted
// column at(1). Reordering the list would silently swap columns in those registers.
const QList<TRegisterColumn> pctNameColumns = {
    {.field = QStringLiteral("DESCRIPTION"), .textId = 1000053, .caption = QStringLiteral("Megnevezés"), .sorted = true},
    {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"), .deletedOnly = true}};

} // namespace

namespace qiro::crm {

// Identifies the contact type that is kept out of the register's list; the beforeOpen hook below
// binds it into the list query.
QString ReservedContactTypeGuid()
{
    return QStringLiteral("5068958EAE49D93AE050030ABD126498");
}

// The definition is built on the first call and then shared, so the returned reference stays valid
// until the program ends. It reads pctNameColumns, so it must not be called from another source
// file's static initialiser, which may run before that list exists.
const TRegisterDef &ContactTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("cus_contact_type_frm"), 4000619, QStringLiteral("Partner kapcsolat típusok"),
                    QStringLiteral("html/cus_contact_type.html"));
        d.SetTable(QStringLiteral("cus_contact_type"), QStringLiteral("cus_contact_type"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.codeField = QStringLiteral("CODE");
        // The reserved type is filtered by guid, and since SQL does not treat a comparison with
        // null as true, a row without a guid is left out as well. The deleted condition stands on
        // a line of its own, so the statement stays valid without it.
        d.listSql = {QStringLiteral("select tbl.*, case when tbl.deleted is null then 'N' else 'Y' end deleted_indicator,"),
                     QStringLiteral("paramsname('cus_contact_type', NULL, tbl.id) description,"),
                     QStringLiteral("paramsmemo('cus_contact_type', NULL, tbl.id) memo"),
                     QStringLiteral("from cus_contact_type tbl"),
                     QStringLiteral("where tbl.id is not null and tbl.guid <> :cus_contact_type_site"),
                     QStringLiteral("and tbl.deleted is null")};
        d.filterLine = 5;
        d.columns = {pctNameColumns.at(0),
                     {.field = QStringLiteral("DELETED_INDICATOR"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true, .checkBox = true}};
        d.viewRight = QStringLiteral("cus_params_view");
        d.editRight = QStringLiteral("cus_params");
        // The titles stand in the order of the dialog modes: 0 new, 1 modify, 2 view.
        d.SetDialog(QStringLiteral("cus_contact_type_insupd_frm"), {4000620, 4000621, 4000622},
                    {QStringLiteral("Új partner kapcsolat típus"), QStringLiteral("Partner kapcsolat típus módosítása"),
                     QStringLiteral("Partner kapcsolat típus megtekintése")},
                    QStringLiteral("html/cus_contact_type.html#cus_contact_type_insupd"));
        d.fields = {{.name = QStringLiteral("e_description"), .listField = QStringLiteral("DESCRIPTION"),
                     .param = QStringLiteral("pDESCRIPTION"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
                     .maxLength = 40, .firstFocus = true, .emptyAsNull = false},
                    {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pMEMO"),
                     .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
                    {.name = QStringLiteral("cb_deleted"), .listField = QStringLiteral("DELETED"),
                     .param = QStringLiteral("pDELETED"), .labelId = 2102044, .label = QStringLiteral("Törölt"),
                     .kind = TFieldKind::Check}};
        d.insertProc = QStringLiteral("PKG_CUS_CONTACT_TYPE.INSERT_CUS_CONTACT_TYPE");
        d.updateProc = QStringLiteral("PKG_CUS_CONTACT_TYPE.UPDATE_CUS_CONTACT_TYPE");
        d.idParam = QStringLiteral("pID");
        d.langParam = QStringLiteral("pLANG_ID");
        d.commitParam = false;
        d.deleteProc = QStringLiteral("PKG_CUS_CONTACT_TYPE.DELETE_CUS_CONTACT_TYPE");
        d.deleteIdParam = QStringLiteral("pid");
        d.deletedParam = QStringLiteral("pdeleted");
        // The parameter name must match the placeholder in listSql. With a null value there the
        // guid comparison would hold for no row and the list would come up empty.
        d.hooks.beforeOpen = [](TMasterRegisterForm &, TZRpcClientDBQuery &q) {
            SetRegisterParam(q, QStringLiteral("cus_contact_type_site"), ReservedContactTypeGuid());
        };
        // Log and Ok need a current row, while the list button needs an open query with at least
        // one row. Active() is tested first, so the record count is not asked of a closed query.
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            w.b_log->setEnabled(w.HasCurrentRow());
            w.b_ok->setEnabled(w.HasCurrentRow());
            w.b_list->setEnabled(w.q_list->Active() && w.q_list->RecordCount() > 0);
        };
        // The name is checked here because the message contains the field's caption; the field
        // itself declares no requiredText, unlike those of the other two registers.
        d.hooks.validate = [](TMasterEditDialog &dlg) { return pctRequired(dlg, QStringLiteral("e_description")); };
        // Names are compared without regard to case, so "Supplier" collides with "SUPPLIER". The
        // query has no deleted or guid condition: a name held by a deleted type or by the reserved
        // one is taken too, although the list does not show that row. The record being edited is
        // skipped by its id, so it can be saved under its own name.
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            if (pctOtherRow(dlg,
                            QStringLiteral("select id from cus_contact_type where upper(paramsname('cus_contact_type', "
                                           "NULL, id)) = upper(:pdescription)"),
                            {{QStringLiteral("pdescription"), dlg.Text(QStringLiteral("e_description"))}}) > 0)
                return dlg.Refuse(1000335, QStringLiteral("Duplicated description!"), QStringLiteral("e_description"));
            return true;
        };
        d.dialogFactory = MakeRegisterDialog<Tcus_contact_type_insupd_frm>;
        return d;
    }();
    return def;
}

// The table has no numeric id here: the template text is key, code and description at once.
// Modifying a template can therefore change its key, which is why the update needs the old text as
// well (see extraParams).
const TRegisterDef &SalutationRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("cus_salution_frm"), 2102064, QStringLiteral("Megszólítás sablonok"),
                    QStringLiteral("html/cus_salution.html"));
        d.SetTable(QString(), QStringLiteral("cus_salution"), QStringLiteral("salution_str"),
                   QStringLiteral("SALUTION_STR"));
        d.textKey = true;
        d.codeField = QStringLiteral("SALUTION_STR");
        d.descriptionField = QStringLiteral("SALUTION_STR");
        d.listSql = {QStringLiteral("select salution_str from cus_salution")};
        d.columns = {{.field = QStringLiteral("SALUTION_STR"), .textId = 1011062, .caption = QStringLiteral("Megszólítás"),
                      .sorted = true}};
        d.viewRight = QStringLiteral("cus_params_view");
        d.editRight = QStringLiteral("cus_params");
        d.SetDialog(QStringLiteral("cus_salution_insupd_frm"), {2102065, 2102065, 2102065},
                    {QStringLiteral("Megszólítás sablon"), QStringLiteral("Megszólítás sablon"),
                     QStringLiteral("Megszólítás sablon")},
                    QStringLiteral("html/cus_salution.html#cus_salution_insupd"));
        d.fields = {{.name = QStringLiteral("e_salution"), .listField = QStringLiteral("SALUTION_STR"),
                     .param = QStringLiteral("psalution"), .labelId = 1011062, .label = QStringLiteral("Megszólítás"),
                     .maxLength = 40, .requiredTextId = 2000021, .requiredText = QStringLiteral("Kötelező mező!"),
                     .firstFocus = true, .emptyAsNull = false}};
        d.insertProc = QStringLiteral("INSERT_CUS_SALUTION");
        d.updateProc = QStringLiteral("UPDATE_CUS_SALUTION");
        d.idParam = QStringLiteral("psalution"); // the text is the key
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.setupWindow = [](TMasterRegisterForm &w) {
            // The list query reads no deletion mark, and deleting removes the row, so there is
            // nothing for this box to switch on.
            w.cbx_deleted_too->setVisible(false);
            w.b_log->setVisible(false);
            // Templates are edited without a view first; Modify follows the edit flag only.
            w.b_mod_rec->setEnabled(w.allowModify);
        };
        // Does the whole deletion itself and then returns false; the register has no deleteProc to
        // call. The block commits, so the removal is final once it has run. The text is passed as
        // a bound parameter, so quotes in a template cannot break the statement.
        d.hooks.confirmDelete = [](TMasterRegisterForm &w) {
            // A template is removed, not marked.
            w.ExecWork(QStringLiteral("BEGIN DELETE FROM cus_salution WHERE salution_str = :psalution_str; COMMIT; END;"),
                       {{QStringLiteral("psalution_str"), w.currentCode}});
            w.changed = true;
            // Cleared before the refresh, because the text no longer names a row of the list.
            w.currentCode.clear();
            w.RefreshList();
            return false;
        };
        // When a template is changed from "Dear %f" to "Dear %l", psalution carries the new text
        // and pLastSalution the old one, the only link to the row being changed. The old text
        // comes from the values the dialog was set up with, not from the edit field. A new
        // template has no former text, so nothing is added then.
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            if (dlg.mode == 1)
                params.append({QStringLiteral("pLastSalution"), dlg.extra.value(QStringLiteral("SALUTION_STR"))});
        };
        // Records the text as written, so that EditCusSalutation can hand it back to its caller.
        d.hooks.afterWrite = [](TMasterEditDialog &dlg) {
            dlg.SetSavedCode(dlg.Text(QStringLiteral("e_salution")));
        };
        d.dialogFactory = MakeRegisterDialog<Tcus_salution_insupd_frm>;
        return d;
    }();
    return def;
}

// Roles are keyed by their code. Unlike a salutation, the code is fixed once the role exists, so
// an update needs no former key.
const TRegisterDef &EmailRoleRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("email_roles_frm"), 1013358, QStringLiteral("e-mail szerepkör"),
                    QStringLiteral("html/accessories.html"));
        d.SetTable(QStringLiteral("email_role"), QStringLiteral("email_role"), QStringLiteral("code"),
                   QStringLiteral("CODE"));
        d.textKey = true;
        d.codeField = QStringLiteral("CODE");
        d.listSql = {QStringLiteral("select code, deleted, paramsname('email_role', null, null, code) description "
                                    "from email_role"),
                     QStringLiteral("where deleted is null")};
        // Zero-based index of the "where deleted is null" line in listSql; liveFilter repeats the
        // same text, so the two should be changed together.
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("where deleted is null");
        d.columns = {{.field = QStringLiteral("CODE"), .textId = 1000405, .caption = QStringLiteral("Kód")},
                     {.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
                      .sorted = true},
                     pctNameColumns.at(1)};
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.invalidatedLookups = {QStringLiteral("get_email_role")};
        d.SetDialog(QStringLiteral("email_roles_insupd_frm"), {1000208, 1000209, 1000209},
                    {QStringLiteral("Új"), QStringLiteral("Módosítás"), QStringLiteral("Módosítás")},
                    QStringLiteral("html/accessories.html"));
        d.fields = {{.name = QStringLiteral("ebx_id"), .listField = QStringLiteral("CODE"), .param = QStringLiteral("pcode"),
                     .labelId = 1000405, .label = QStringLiteral("&Azonosító"), .maxLength = 40, .emptyAsNull = false},
                    {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
                     .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
                     .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
                     .firstFocus = true, .emptyAsNull = false}};
        // New and modified roles go to the same procedure with the same parameters, so the call
        // does not tell them apart. The duplicate check in validateLast is what stops a new role
        // from being written under a code already in use.
        d.insertProc = QStringLiteral("write_email_role");
        d.updateProc = QStringLiteral("write_email_role");
        d.idParam = QStringLiteral("pcode"); // the code is the key
        d.langParam.clear();
        d.commitParam = false;
        // Deleting a role takes the service_params right as well; the other actions pass through
        // here unchecked. Without a data module the deletion is refused.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction action) {
            if (action != TRegisterAction::Delete)
                return true;
            Tdata_mod *dm = Tdata_mod::Instance();
            return dm && dm->CheckRight(QStringLiteral("service_params"));
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            // The cast is unchecked and relies on ebx_id being a plain text field in d.fields;
            // giving it another kind would still compile but make the cast invalid.
            auto *code = static_cast<QLineEdit *>(dlg.Field(QStringLiteral("ebx_id")));
            // Only a new role may enter a code. Changing the key of an existing one would address
            // a different role.
            code->setReadOnly(dlg.mode != 0);
            // Marked as required; the server decides about an empty code.
            MarkRequiredControl(code);
        };
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            // The same code exactly; a role saved under its own code passes.
            const QString code = dlg.Text(QStringLiteral("ebx_id"));
            // The count includes deleted roles, so their codes stay taken. Upper and lower case
            // differ here: "inv" is free even if "INV" exists.
            const QVariantMap row =
                RegisterQueryRow(QStringLiteral("select count(*) n from email_role where code = :pcode"),
                                 {{QStringLiteral("pcode"), code}});
            // Example: typing "INV" for a new role opened without a code gives a count of 1 and
            // differs from the empty starting code, so it is refused. Modifying "INV" also counts
            // 1, but the code equals the starting one and passes.
            if (row.value(QStringLiteral("N")).toInt() == 1 && code != dlg.extra.value(QStringLiteral("CODE")).toString())
                return dlg.Refuse(1002037, QStringLiteral("Van már ilyen kód!"), QStringLiteral("ebx_Description"));
            return true;
        };
        // EditEmailRole returns this code to its caller through savedCode.
        d.hooks.afterWrite = [](TMasterEditDialog &dlg) {
            dlg.SetSavedCode(dlg.Text(QStringLiteral("ebx_id")));
        };
        d.dialogFactory = MakeRegisterDialog<Temail_roles_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::crm

Tcus_contact_type_frm::Tcus_contact_type_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::ContactTypeRegister(), owner)
{
    cbx_deleted_too->setText(GetLangText(1000146, QStringLiteral("Törölttek is")));
}
Tcus_contact_type_insupd_frm::Tcus_contact_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::crm::ContactTypeRegister(), owner)
{
    // Ok asks for the name (with its caption in the message), so it is marked.
    MarkRequiredControl(Field(QStringLiteral("e_description")));
}
Tcus_salution_frm::Tcus_salution_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::SalutationRegister(), owner) {}
Tcus_salution_insupd_frm::Tcus_salution_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::crm::SalutationRegister(), owner)
{
    // How the customer card fills a template.
    auto *usage = new QLabel(GetLangText(2102066, QStringLiteral("Használat: %f = vezetéknév, %m = középső név, %l = "
                                                                 "keresztnév")),
                             pnl_edit);
    usage->setObjectName(QStringLiteral("l_usage"));
    // Grid rows count from 0, so rowCount() is the index of the first row below the existing
    // fields; the label spans all columns there. The base constructor has to have built editLayout
    // and pnl_edit by then.
    editLayout->addWidget(usage, editLayout->rowCount(), 0, 1, editLayout->columnCount());
}
Temail_roles_frm::Temail_roles_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::EmailRoleRegister(), owner)
{
    cbx_deleted_too->setText(GetLangText(1000146, QStringLiteral("Törölttek is")));
}
Temail_roles_insupd_frm::Temail_roles_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::crm::EmailRoleRegister(), owner)
{
}
// ---------------------------------------------------------------------------------
// Openers

void ShowCusContactTypes()
{
    // The right is asked before any window is built; without it the call ends silently.
    if (qiro::crm::MayOpenPartnerRegisters())
        OpenRegister([](QWidget *owner) { return new Tcus_contact_type_frm(owner); });
}

int ChooseCusContactType(int id, QString &description, QString &code, bool allowModify, bool allowNew)
{
    // Mind the order of the flags: this function takes allowModify before allowNew,
    // ChooseFromRegister takes them the other way round. Both are bool, so a mix-up would compile
    // without a warning.
    return ChooseFromRegister([](QWidget *owner) { return new Tcus_contact_type_frm(owner); }, id, description,
                              allowNew, allowModify, &code);
}

bool EditCusContactType(int id, int langId, int mode, bool deleted, const QString &memo, const QString &description,
                        int &newId)
{
    // The keys must equal the listField names in ContactTypeRegister, since they supply the
    // dialog's starting values. The deleted flag travels as "y" or as an empty string.
    return EditRegisterRecord(qiro::crm::ContactTypeRegister(), id, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("MEMO"), memo},
                               {QStringLiteral("DELETED"), deleted ? QStringLiteral("y") : QString()}},
                              newId, MakeRegisterDialog<Tcus_contact_type_insupd_frm>);
}

// Returns the chosen template; the text starts out as current, so if the choice leaves it
// untouched the caller gets its own value back.
QString ChooseCusSalutation(const QString &current, bool allowNew, bool allowModify)
{
    QString text = current, code;
    // The id is 0 because templates have none; the starting row is named by its text through
    // currentCode instead. The lambda holds current by reference, so it may only run while this
    // call lasts.
    ChooseFromRegister([](QWidget *owner) { return new Tcus_salution_frm(owner); }, 0, text, allowNew, allowModify,
                       &code, [&current](TMasterRegisterForm &w) { w.currentCode = current; });
    return text;
}

// In modify mode the incoming text does double duty: it fills the field and becomes the former key
// sent as pLastSalution. It must therefore be the template exactly as stored.
bool EditCusSalutation(QString &text, int mode)
{
    std::unique_ptr<TMasterEditDialog> dialog(new Tcus_salution_insupd_frm(QApplication::activeWindow()));
    dialog->Setup(mode, 0, RegisterLanguageId(), {{QStringLiteral("SALUTION_STR"), text}});
    // Both conditions are needed: the dialog must have been accepted and a record written.
    // Otherwise text keeps the caller's value.
    if (dialog->exec() != QDialog::Accepted || !dialog->saved)
        return false;
    text = dialog->savedCode;
    return true;
}

bool EditCusTitle(int id, int langId, int mode, const QString &titleType, const QString &memo,
                  const QString &description, int &newId)
{
    // This one works on CusTitleRegister, which belongs to the partners area; the keys must match
    // the list fields defined there.
    return EditRegisterRecord(qiro::partners::CusTitleRegister(), id, langId, mode,
                              {{QStringLiteral("CUS_TITLE_TYPE"), titleType},
                               {QStringLiteral("MEMO"), memo},
                               {QStringLiteral("DESCRIPTION"), description}},
                              newId, MakeRegisterDialog<Tcus_title_insupd_frm>);
}

// EmailRoleRegister names no view or edit right of its own, so the customer_editing right is asked
// here, before the window is built. True means the window was closed by accepting it, not that a
// role was changed.
bool ShowEmailRoles()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("customer_editing")))
        return false;
    std::unique_ptr<TMasterRegisterForm> form(new Temail_roles_frm(QApplication::activeWindow()));
    return form->exec() == QDialog::Accepted;
}

bool EditEmailRole(QString &code, int mode, const QString &description)
{
    std::unique_ptr<TMasterEditDialog> dialog(new Temail_roles_insupd_frm(QApplication::activeWindow()));
    // The code given here is also the one validateLast compares with, which lets an existing role
    // be saved under its own code.
    dialog->Setup(mode, 0, RegisterLanguageId(),
                  {{QStringLiteral("CODE"), code}, {QStringLiteral("DESCRIPTION"), description}});
    if (dialog->exec() != QDialog::Accepted || !dialog->saved)
        return false;
    // Copied out while the dialog still exists; the unique_ptr deletes it when the function
    // returns.
    code = dialog->savedCode;
    return true;
}

void RegisterPartnerCodeTableOpeners()
{
    // The salutation of the partner card starts from a template.
    qiro::partners::TPartnerSearchHooks::Salutation() = [](const QString &current) {
        // Both flags are false, so from the partner card a template can be picked but not added or
        // modified.
        return ChooseCusSalutation(current, false, false);
    };
    // Reports true even when the right was missing and no window opened, because
    // ShowCusContactTypes returns nothing; the e-mail role opener below passes on its window's
    // result.
    TModuleOpeners::Register(QStringLiteral("Open_cus_contact_type"), [](QWidget *, const QVariantList &) {
        ShowCusContactTypes();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_email_roles"),
                             [](QWidget *, const QVariantList &) { return ShowEmailRoles(); });
}
