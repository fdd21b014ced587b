/*
 * Describes the OWS program code register as one definition and builds on it a list window with a
 * claim type filter, an edit dialog and three entry functions: choose a code, edit a record, open
 * the list. The definition carries the columns, fields, server calls and hooks; the generic
 * register form runs the hooks, which cast back to the concrete window. A claim type or a code to
 * locate travels in the window's extra map, because either may be set before the filter combo
 * exists. The setup hook reads the first when it fills the combo, the load hook takes the second.
 */
#include "repairorder/jobs/owsprogramcode.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "repairorder/jobs/jobdata.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QString>
#include <QVariantMap>

using namespace qiro::masterdata;

namespace qiro::repairorder {

// Built once, on the first call, and then shared by reference, so the windows, the dialog and the
// edit function work from the same rules. The hooks cast the form to
// Tford_ows_guar_program_code_frm without a check, so no other window class may be run on this
// definition.
const TRegisterDef &OwsProgramCodeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ford_ows_guar_program_code_frm"), 1012492, QStringLiteral("OWS program kódok"),
                    QString());
        d.SetTable(QStringLiteral("GUAR_PROGRAMCODE"), QStringLiteral("guar_programcode"),
                   QStringLiteral("guar_programcode_id"), QStringLiteral("GUAR_PROGRAMCODE_ID"));
        d.codeField = QStringLiteral("PROGRAM_CODE");
        d.columns = {{QStringLiteral("PROGRAM_CODE"), 0, QStringLiteral("Program kód"), true},
                     {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Deleted"), false, true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.invalidatedLookups = {QStringLiteral("get_guar_programcode")};
        d.SetDialog(QStringLiteral("ford_ows_guar_program_code_insupd_frm"), {1000240, 1000241, 1000242},
                    {QStringLiteral("Új program kód"), QStringLiteral("Program kód módosítása"),
                     QStringLiteral("Program kód")},
                    QString());
        d.dialogFactory = MakeRegisterDialog<Tford_ows_guar_program_code_insupd_frm>;
        TRegisterField code{QStringLiteral("ebx_Code"), QStringLiteral("PROGRAM_CODE"), QStringLiteral("pcode"),
                            0, QStringLiteral("&Kód:")};
        code.maxLength = 20;
        code.requiredTextId = 1000273;
        code.requiredText = QStringLiteral("Code required !");
        code.firstFocus = true;
        TRegisterField description{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés:")};
        description.maxLength = 40;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required!");
        // The description is asked for before the code.
        d.fields = {description, code};
        // Insert and update name the same server procedure.
        d.insertProc = QStringLiteral("write_guar_programcode");
        d.updateProc = QStringLiteral("write_guar_programcode");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        d.commitParam = false;
        // The comparison ignores case, so "ab1" collides with an existing "AB1". There is no
        // condition on DELETED, so a deleted row holding the code is found too. The :pcode
        // placeholder matches the parameter name given to the code field above.
        d.duplicateSql =
            QStringLiteral("select guar_programcode_id from guar_programcode where upper(program_code) = upper(:pcode)");
        d.duplicateField = QStringLiteral("ebx_Code");
        d.duplicateTextId = 1002037;
        d.duplicateText = QStringLiteral("Van már ilyen kód!");
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.deleteTextId = 1000141;
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tford_ows_guar_program_code_frm &>(form);
            w.dbc_claim_type = w.AddFilterCombo("dbc_claim_type", 0, QStringLiteral("Garancia igény tÍpusa"));
            // The blank first entry carries an empty code and stands for no claim type; it is also
            // the fallback when a wanted type is not in the list.
            w.dbc_claim_type->addItem(QString(), QString());
            for (const QVariantMap &row : JobLookupRows(QStringLiteral("get_guar_claim_type")))
                w.dbc_claim_type->addItem(row.value(QStringLiteral("CODE")).toString() + QStringLiteral(" ") +
                                              row.value(QStringLiteral("DESCRIPTION")).toString(),
                                          row.value(QStringLiteral("CODE")).toString());
            const QString wanted = w.extra.value(QStringLiteral("claimType")).toString();
            // findData gives -1 for an unknown code, and max turns that into 0, the blank entry,
            // instead of leaving the combo without a selection.
            w.dbc_claim_type->setCurrentIndex(std::max(0, w.dbc_claim_type->findData(wanted)));
            // Connected only after the combo is filled and preselected, so the setup itself does
            // not trigger a reload through this signal. Later changes, including those made by
            // SetClaimType, do.
            QObject::connect(w.dbc_claim_type, &QComboBox::currentIndexChanged, &w, [&w] { w.RefreshList(); });
            // The list stays in code order, but typing finds a code by its description.
            w.tv->SetUseSortingForIncSearch(false);
            w.tv->IncSearchItem = w.tv->ColumnByFieldName(QStringLiteral("DESCRIPTION"));
        };
        d.hooks.loadList = [](TMasterRegisterForm &form, TZRpcClientDBQuery &q) {
            auto &w = static_cast<Tford_ows_guar_program_code_frm &>(form);
            // The server gets two arguments: "y" when deleted codes are wanted, otherwise an empty
            // string, and the claim type code, empty for the blank entry.
            q.LoadJsonResult(RegisterCall(
                QStringLiteral("ClientSupportInterface.get_guar_programcode"),
                {w.cbx_deleted_too->isChecked() ? QStringLiteral("y") : QString(), w.ClaimType()}));
            // A chooser opens on the code it was given.
            const QString wanted = w.extra.take(QStringLiteral("locateCode")).toString();
            const TField *code = q.FindField(QStringLiteral("PROGRAM_CODE"));
            const TField *id = q.FindField(QStringLiteral("GUAR_PROGRAMCODE_ID"));
            // The code was taken out of the extra map, so only the first load positions on it and
            // a later refresh leaves currentId alone. The match is case sensitive; if nothing
            // matches, or a column is missing, currentId keeps its value.
            for (int row = 0; !wanted.isEmpty() && code && id && row < q.RecordCount(); ++row)
                if (q.ValueAt(row, code).toString() == wanted)
                    w.currentId = q.ValueAt(row, id).toInt();
        };
        // "-" starts a new code, "." deletes (or restores) the row.
        d.hooks.keyDown = [](TMasterRegisterForm &w, int key, Qt::KeyboardModifiers) {
            // Both keys return true even when their button is disabled or hidden: the key counts
            // as handled, but nothing happens.
            if (key == Qt::Key_Minus) {
                if (w.b_new_rec->isEnabled() && w.b_new_rec->isVisible())
                    w.b_new_recClick(w.b_new_rec);
                return true;
            }
            if (key == Qt::Key_Period) {
                if (w.HasCurrentRow() && w.b_del_rec->isEnabled() && w.b_del_rec->isVisible())
                    w.b_del_recClick();
                return true;
            }
            return false;
        };
        d.hooks.closed = [](TMasterRegisterForm &w, bool) { w.cbx_deleted_too->setChecked(false); };
        // A deleted code, or none, is not chosen.
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            if (w.b_ok)
                w.b_ok->setEnabled(w.HasCurrentRow() && w.currentId > 0 && !w.CurrentRowDeleted());
        };
        return d;
    }();
    return def;
}

} // namespace qiro::repairorder

using qiro::repairorder::OwsProgramCodeRegister;

Tford_ows_guar_program_code_frm::Tford_ows_guar_program_code_frm(QWidget *owner)
    : TMasterRegisterForm(OwsProgramCodeRegister(), owner)
{
}

// Works before and after the window is set up: without the combo it answers from the extra map,
// afterwards the user's current selection decides.
QString Tford_ows_guar_program_code_frm::ClaimType() const
{
    return dbc_claim_type ? dbc_claim_type->currentData().toString() : extra.value(QStringLiteral("claimType")).toString();
}

// The code is always stored, so a call before the combo exists is not lost: the setup hook picks
// it up. With the combo present the selection moves at once, and a changed index reloads the list.
void Tford_ows_guar_program_code_frm::SetClaimType(const QString &code)
{
    extra.insert(QStringLiteral("claimType"), code);
    if (dbc_claim_type)
        dbc_claim_type->setCurrentIndex(std::max(0, dbc_claim_type->findData(code)));
}

Tford_ows_guar_program_code_insupd_frm::Tford_ows_guar_program_code_insupd_frm(QWidget *owner)
    : TMasterEditDialog(OwsProgramCodeRegister(), owner)
{
}

// programCode is both input and output: it preselects a row and receives the chosen code. The
// register call works on local copies, so on a false return both caller strings are unchanged.
bool ChooseOwsProgramCode(const QString &claimType, QString &programCode, QString &description)
{
    QString name;
    QString code = programCode;
    TChooseResult chosen;
    ChooseFromRegister([](QWidget *owner) { return new Tford_ows_guar_program_code_frm(owner); }, 0, name, true,
                       true, &code,
                       [claimType, programCode](TMasterRegisterForm &form) {
                           auto &w = static_cast<Tford_ows_guar_program_code_frm &>(form);
                           w.SetClaimType(claimType);
                           // This must be set before the list is first loaded, since the load hook
                           // is what reads it.
                           w.extra.insert(QStringLiteral("locateCode"), programCode);
                       },
                       &chosen);
    // An empty row means nothing was chosen.
    if (chosen.row.isEmpty())
        return false;
    programCode = chosen.row.value(QStringLiteral("PROGRAM_CODE")).toString();
    description = chosen.row.value(QStringLiteral("DESCRIPTION")).toString();
    return true;
}

// Code and description are handed to the dialog under their column names. newId is written only
// when the edit succeeds, so the caller's value survives a false return.
bool EditOwsProgramCode(int id, int langId, int mode, int &newId, const QString &code, const QString &description)
{
    int saved = 0;
    if (!EditRegisterRecord(OwsProgramCodeRegister(), id, langId, mode,
                            {{QStringLiteral("PROGRAM_CODE"), code}, {QStringLiteral("DESCRIPTION"), description}},
                            saved, OwsProgramCodeRegister().dialogFactory))
        return false;
    newId = saved;
    return true;
}

void OpenOwsProgramCodes()
{
    if (CheckRegisterViewRight(OwsProgramCodeRegister()))
        OpenRegister([](QWidget *owner) { return new Tford_ows_guar_program_code_frm(owner); });
}
