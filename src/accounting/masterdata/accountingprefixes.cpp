/*
 * Describes the prefix register in one shared definition, from which both the list window and the
 * edit dialog are built. The definition holds the list query, the columns, the fields and the
 * hooks that replace the register's standard steps. Saving goes through insert_prefix or
 * update_prefix; deleting and restoring only switch the status through update_prefix, so the row
 * stays in the table.
 */
#include "accounting/masterdata/accountingprefixes.h"

#include "accounting/masterdata/accountingmasterdata.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"

#include <QComboBox>

using namespace qiro::masterdata;

namespace {

// One right covers viewing, editing and opening the window. The definition copies it when first
// built, so that first call must not come from another file's static initialisation.
const QString kPrefixRight = QStringLiteral("konyvfunc_szla_kontirozhat");

// Deleting and restoring send the row's prefix and its administrator (0 for none).
bool deleteOrRestorePrefix(TMasterRegisterForm &form)
{
    // The row's present state chooses the direction: a live row gets the delete question and
    // status "N", a deleted one the restore question and "E".
    const bool deleted = form.CurrentRowDeleted();
    const QString question =
        deleted ? GetLangText(9200148, QStringLiteral("Biztosan vissza akarja állítani a kijelölt rekordot?"))
                : GetLangText(9200147, QStringLiteral("Biztosan törölni szeretné a kijelölt rekordot?"));
    // Any answer but OK leaves before the procedure runs, and false tells the caller that nothing
    // changed.
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return false;
    // A row without an administrator sends 0, because toInt() of a null value is 0; the dialog's
    // write hook sends null for the same case.
    RunRegisterProc(QStringLiteral("update_prefix"),
                    {{QStringLiteral("pstatus"), deleted ? QStringLiteral("E") : QStringLiteral("N")},
                     {QStringLiteral("p_prefix_id"), form.CurrentValue(QStringLiteral("PREFIX_ID"))},
                     {QStringLiteral("pprefix_value"), form.CurrentValue(QStringLiteral("PREFIX_VALUE"))},
                     {QStringLiteral("pk_ugyi_id"), form.CurrentValue(QStringLiteral("K_UGYI_ID")).toInt()}});
    return true;
}

} // namespace

namespace qiro::masterdata {

// The lambda runs once, on the first call; later calls return the same object, so the list and the
// dialog cannot differ in their definition.
const TRegisterDef &AccountingPrefixesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("frm_prefix_karb"), 0, QStringLiteral("Prefix szerkesztő"), QString());
        d.SetTable(QStringLiteral("PREFIX"), QStringLiteral("prefix"), QStringLiteral("prefix_id"),
                   QStringLiteral("PREFIX_ID"));
        d.descriptionField = QStringLiteral("PREFIX_VALUE");
        // The left join keeps prefixes that belong to nobody; their name is then null. DELETED is
        // null for status 'E' and 'y' for anything else, a null status included.
        d.listSql = {
            QStringLiteral("select p.prefix_id PREFIX_ID, p.prefix_value PREFIX_VALUE, p.k_ugyi_id K_UGYI_ID, "
                           "p.acc_status STATUS, u.k_ugyi_nev K_UGYI_NEV, decode(p.acc_status, 'E', null, 'y') DELETED"),
            QStringLiteral("from prefix p left join k_ugyintezok u on u.k_ugyi_id = p.k_ugyi_id"),
            QStringLiteral("where p.acc_status = 'E'"),
            QStringLiteral("order by p.prefix_value"),
        };
        // The accounting's prefixes are the rows with a status of their own.
        d.filterLine = 2;
        // filterLine counts the entries of listSql from 0: select 0, from 1, where 2. This text
        // repeats entry 2, so a change to the condition belongs in both, and a line added above it
        // moves the number.
        d.liveFilter = QStringLiteral("where p.acc_status = 'E'");
        TRegisterColumn status{QStringLiteral("STATUS"), 0, QStringLiteral("Státusz")};
        status.deletedOnly = true;
        d.columns = {{QStringLiteral("PREFIX_VALUE"), 0, QStringLiteral("Prefix"), true},
                     {QStringLiteral("K_UGYI_NEV"), 0, QStringLiteral("Név")},
                     status};
        d.viewRight = kPrefixRight;
        d.editRight = kPrefixRight;
        d.SetDialog(QStringLiteral("frm_prefix_INSUPD"), {9660055, 9660055, 9660055},
                    {QStringLiteral("Prefix"), QStringLiteral("Prefix"), QStringLiteral("Prefix")}, QString());
        d.dialogFactory = MakeRegisterDialog<Tfrm_prefix_INSUPD>;
        TRegisterField prefix{QStringLiteral("e_prefix"), QStringLiteral("PREFIX_VALUE"), QString(), 0,
                              QStringLiteral("&Prefix")};
        prefix.maxLength = 10;
        prefix.firstFocus = true;
        prefix.requiredTextId = 9660056;
        prefix.requiredText = QStringLiteral("A prefix nem lehet üres!");
        TRegisterField owner{QStringLiteral("cmbxDolg"), QStringLiteral("K_UGYI_ID"), QString(), 0,
                             QStringLiteral("&Ügyintéző")};
        // The query gives the stored id first and the shown name second, and "order by 2" sorts by
        // that name. Only administrators with status 'E' are offered, while the list's join has no
        // such condition and still names the others.
        owner.kind = TFieldKind::Lookup;
        owner.lookupSql = QStringLiteral("select k_ugyi_id, k_ugyi_nev from k_ugyintezok where status = 'E' order by 2");
        d.fields = {prefix, owner};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.deleteRow = &deleteOrRestorePrefix;
        d.hooks.doubleClick = [](TMasterRegisterForm &) { return true; };
        // True means the key is used up. Outside choose mode Enter gives true and Ctrl+Enter
        // false; in choose mode both give false, so Enter can still pick the row.
        d.hooks.keyDown = [](TMasterRegisterForm &form, int key, Qt::KeyboardModifiers modifiers) {
            // Enter alone leads to no action here.
            return !form.chooseMode && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                   !(modifiers & Qt::ControlModifier);
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // The prefix is the documents' number: fixed once it exists.
            dialog.Field(QStringLiteral("e_prefix"))->setEnabled(dialog.mode == 0);
        };
        // The prepared parameter list is left unnamed and unused: this hook reads the dialog's
        // fields itself, so a new field must be added to both calls below.
        d.hooks.write = [](TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &) {
            const QVariant owner = dialog.Value(QStringLiteral("cmbxDolg"));
            // "No administrator" may arrive as null or as 0, and both become a null parameter; 17
            // stays 17.
            const QVariant ownerParam = owner.isNull() || owner.toInt() == 0 ? QVariant() : QVariant(owner.toInt());
            // Mode 0 is a new record: the procedure returns the new id, which is kept in recordId,
            // the value the update branch identifies its row by. The update sends no pstatus,
            // unlike deletion.
            if (dialog.mode == 0)
                dialog.recordId = RunRegisterProc(QStringLiteral("insert_prefix"),
                                                  {{QStringLiteral("pprefix_value"), dialog.Text(QStringLiteral("e_prefix"))},
                                                   {QStringLiteral("pk_ugyi_id"), ownerParam}},
                                                  {QStringLiteral("p_prefix_id")})
                                      .value(QStringLiteral("p_prefix_id"))
                                      .toInt();
            else
                RunRegisterProc(QStringLiteral("update_prefix"),
                                {{QStringLiteral("p_prefix_id"), dialog.recordId},
                                 {QStringLiteral("pprefix_value"), dialog.Text(QStringLiteral("e_prefix"))},
                                 {QStringLiteral("pk_ugyi_id"), ownerParam}});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// The base constructor has to run first, as it provides the buttons that are captioned and then
// partly hidden here.
Tfrm_prefix_karb::Tfrm_prefix_karb(QWidget *owner) : TMasterRegisterForm(AccountingPrefixesRegister(), owner)
{
    KMNameRegisterButtons(*this);
    b_log->setVisible(false);
    b_list->setVisible(false);
}

Tfrm_prefix_INSUPD::Tfrm_prefix_INSUPD(QWidget *owner) : TMasterEditDialog(AccountingPrefixesRegister(), owner) {}

void ShowAccountingPrefixes()
{
    if (!HasRight(kPrefixRight, false))
        return;
    // The window is created inside the callback, so nothing is built for a user turned away above.
    OpenRegister([](QWidget *owner) { return new Tfrm_prefix_karb(owner); });
}
