/*
 * Defines the cost centre register mostly as data: one definition holds the list query, columns,
 * dialog fields and hooks that the general register form and edit dialog work from, and a second
 * one describes the merge. Both are built on first use and then shared by every window, so the
 * hooks receive the form or dialog as an argument and keep no state of their own. The merge picks
 * its source through the same register opened as a chooser, then checks both records before it
 * lets the merge go on. At startup the register window and two chooser slots are handed to the
 * other modules.
 */
#include "finance/desks/costcovers.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "finance/desks/financeregister.h"
#include "masterdata/register/registerservices.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace qiro::masterdata;

namespace {

// The checks run in order and the first refusal ends them, naming the control it concerns. A
// lookup with nothing chosen reads as 0 and is refused like any other value that is not positive.
bool ccValidate(TMasterEditDialog &d)
{
    // A missing parent reads as 0 and passes. In mode 1 record 7 with REF_ID 7 is refused; longer
    // loops, such as 7 under 8 under 7, are not looked for here.
    const int parent = d.extra.value(QStringLiteral("REF_ID")).toInt();
    if (d.mode == 1 && parent > 0 && parent == d.recordId)
        return d.Refuse(1000276, QStringLiteral("A költséghely nem lehet önmaga felettese!"), QStringLiteral("e_code"));
    if (d.Value(QStringLiteral("lc_agazat")).toInt() <= 0)
        return d.Refuse(1011249, QStringLiteral("Az ágazat megadása kötelező!"), QStringLiteral("lc_agazat"));
    if (d.Value(QStringLiteral("lc_site")).toInt() <= 0)
        return d.Refuse(1011250, QStringLiteral("A telephely megadása kötelező!"), QStringLiteral("lc_site"));
    return true;
}

void ccSetupDialog(TMasterEditDialog &d)
{
    if (auto *mark = qobject_cast<QCheckBox *>(d.Field(QStringLiteral("cbx_default")))) {
        // The mark is for display only. The list query delivers it as Y or N, never null, and
        // newValues supplies N for a new record, so comparing with Y is enough.
        mark->setChecked(d.extra.value(QStringLiteral("ZENTHO_CODE_FLAG")).toString() == QLatin1String("Y"));
        mark->setEnabled(false);
    }
    // A cost centre the system knows by its code keeps its sector and site.
    const bool systemCode = !d.extra.value(QStringLiteral("ZENTHO_CODE")).toString().trimmed().isEmpty();
    d.Field(QStringLiteral("lc_agazat"))->setEnabled(!systemCode);
    d.Field(QStringLiteral("lc_site"))->setEnabled(!systemCode);
}

// What the merge compares of a cost centre.
QVariantMap ccMergeValues(int id)
{
    // Reads the flag as it is stored, unlike the list query, which turns it into Y or N. Here an
    // empty value means "not default" and anything else means "default"; the merge check relies on
    // that.
    return RegisterQueryRow(QStringLiteral("select costcover_code, zentho_code, zentho_code_flag from costcover "
                                           "where costcover_id = :pid"),
                            {{QStringLiteral("pid"), id}});
}

} // namespace

const TRegisterDef &CostcoverRegister()
{
    // Built once, at the first call; the returned reference stays valid until the program ends, so
    // forms can hold on to it.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("costcover_frm"), 1000263, QStringLiteral("Költséghely"), QString());
        d.SetTable(QStringLiteral("costcover"), QStringLiteral("costcover"), QStringLiteral("costcover_id"),
                   QStringLiteral("COSTCOVER_ID"));
        d.logTable = QStringLiteral("COSTCOVER");
        // The name and remark come from params_name in the current language through an inner join,
        // so a cost centre without a row there for that language is not listed. The decode gives N
        // for a null flag and Y for any other value.
        d.listSql = {
            QStringLiteral("select c.costcover_code, c.ref_id, c.costcover_id, p.description, p.memo, c.deleted,"),
            QStringLiteral("       c.zentho_code, c.agazat_id, c.site_id,"),
            QStringLiteral("       decode(c.zentho_code_flag, null, 'N', 'Y') zentho_code_flag"),
            QStringLiteral("  from params_name p, costcover c"),
            QStringLiteral(" where p.table_id = get_table_id('COSTCOVER') and p.record_id = c.costcover_id"),
            QStringLiteral("   and p.lang_id = :langid"),
            QStringLiteral("and c.deleted is null"),
        };
        // Counted from zero, this is the place in listSql of the line that hides deleted rows, the
        // same text as liveFilter. Adding or removing a line above it means changing this number
        // too.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and c.deleted is null");
        d.codeField = QStringLiteral("COSTCOVER_CODE");
        d.columns = {{.field = QStringLiteral("DESCRIPTION"),
                      .textId = 1000154,
                      .caption = QStringLiteral("Megnevezés"),
                      .sorted = true},
                     {.field = QStringLiteral("COSTCOVER_CODE"), .textId = 1000150, .caption = QStringLiteral("Kód")},
                     {.field = QStringLiteral("ZENTHO_CODE_FLAG"),
                      .textId = 1005907,
                      .caption = QStringLiteral("Alapértelmezett"),
                      .checkBox = true},
                     {.field = QStringLiteral("DELETED"),
                      .textId = 1000267,
                      .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true}};
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.deleteTextId = 1000141;
        d.viewRight = QStringLiteral("costcovers_view");
        d.editRight = QStringLiteral("costcovers");
        d.chooserChecksRights = false;
        d.invalidatedLookups = {QStringLiteral("get_costcover")};
        d.SetDialog(QStringLiteral("costcover_insupd_frm"), {1000264, 1000265, 1000266},
                    {QStringLiteral("Új költséghely"), QStringLiteral("Költséghely módosítása"),
                     QStringLiteral("Költséghely megtekintése")},
                    QString());
        // The two lookups name the procedure parameter that carries their value. The default check
        // names none, in line with ccSetupDialog, which disables it.
        d.fields = {
            FinanceNameField(),
            FinanceCodeField(QStringLiteral("COSTCOVER_CODE"), 12),
            FinanceMemoField(),
            {.name = QStringLiteral("lc_agazat"),
             .listField = QStringLiteral("AGAZAT_ID"),
             .param = QStringLiteral("pagazat_id"),
             .labelId = 1011248,
             .label = QStringLiteral("Ágazat"),
             .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select a.agazat_id, paramsname('AGAZAT', :langid, a.agazat_id) from "
                                         "agazat a order by a.agazat_id")},
            {.name = QStringLiteral("lc_site"),
             .listField = QStringLiteral("SITE_ID"),
             .param = QStringLiteral("psite_id"),
             .labelId = 1000101,
             .label = QStringLiteral("Telephely"),
             .kind = TFieldKind::Lookup,
             .lookupSql = QStringLiteral("select site_id, name from site order by site_id")},
            {.name = QStringLiteral("cbx_default"),
             .listField = QStringLiteral("ZENTHO_CODE_FLAG"),
             .labelId = 1005907,
             .label = QStringLiteral("Alapértelmezett"),
             .kind = TFieldKind::Check},
        };
        d.insertProc = QStringLiteral("INSERT_COSTCOVER");
        d.updateProc = QStringLiteral("UPDATE_COSTCOVER");
        d.commitParam = false;
        // Codes are unique among all cost centres, deleted ones too, in any letter case.
        CheckFinanceCodeDuplicates(d, QStringLiteral("costcover"), QStringLiteral("costcover_id"),
                                   QStringLiteral("costcover_code"));
        // The cast holds because Tcostcover_frm is the class that passes this definition to the
        // register form; a form of another class using it would break here and in panelUpdated.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tcostcover_frm &>(form);
            w.b_concatenate = w.AddButton("b_concatenate", 1010616, QStringLiteral("Összevezetés"),
                                          [&w] { w.b_concatenateClick(); });
        };
        // Same conditions on the row and on chooseMode as in b_concatenateClick, which tests them
        // again. The button is skipped while it does not exist.
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            auto &w = static_cast<Tcostcover_frm &>(form);
            if (w.b_concatenate)
                w.b_concatenate->setEnabled(w.HasCurrentRow() && !w.CurrentRowDeleted() && !w.chooseMode);
        };
        // Returning false stops the action. When accounting keeps the master data every action
        // that reaches this hook is stopped, without a message from here; otherwise only deleting
        // a live default record is, with a warning. A row already deleted passes, even with the
        // default mark.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            if (MasterDataKeptByAccounting())
                return false;
            if (action == TRegisterAction::Delete && !w.CurrentRowDeleted() &&
                w.CurrentValue(QStringLiteral("ZENTHO_CODE_FLAG")).toString() == QLatin1String("Y")) {
                AppMessageDlg(GetLangText(9790064, QStringLiteral("Alapértelmezett rekord nem törölhető!")),
                              mtWarning, mbOK);
                return false;
            }
            return true;
        };
        // A new record starts at the user's current site. Without the data module no site is
        // proposed, and ccValidate then insists on one being chosen.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            if (Tdata_mod *dm = Tdata_mod::Instance())
                values.insert(QStringLiteral("SITE_ID"), dm->CurrentSiteId());
            values.insert(QStringLiteral("ZENTHO_CODE_FLAG"), QStringLiteral("N"));
        };
        d.hooks.setupDialog = ccSetupDialog;
        d.hooks.validate = ccValidate;
        // The parent has no control: a stored one goes back unchanged, none is not sent.
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            const int parent = dialog.extra.value(QStringLiteral("REF_ID")).toInt();
            // With REF_ID 12 in mode 1 the call gets pref_id = 12; in other modes, or with no
            // parent, the parameter is left out altogether rather than sent as 0.
            if (dialog.mode == 1 && parent > 0)
                params.append({QStringLiteral("pref_id"), parent});
        };
        return d;
    }();
    return def;
}

namespace {

const TMergeDef &CostcoverMerge()
{
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("cost_concatenate_frm");
        m.procedure = QStringLiteral("CONCATENATE_COSTCOVER");
        // Returns the id the dialog is to use as source from now on, and fills the source's code
        // and name only when that id really changes.
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &) {
            QString description;
            // The register opens on the present source, and cancelling gives that same id back, so
            // a cancelled choice and an unchanged one both end in the next test with the fields
            // untouched.
            const int chosen = ChooseCostcover(sourceId, true, true, description);
            if (chosen <= 0 || chosen == sourceId)
                return sourceId;
            d.source = ccMergeValues(chosen);
            d.ceSource->setText(d.source.value(QStringLiteral("COSTCOVER_CODE")).toString());
            d.mSource->setPlainText(description);
            return chosen;
        };
        // Both records are read again at this point, so the decision does not rest on values
        // loaded when the source was chosen.
        m.check = [](TMasterMergeDialog &d) {
            d.source = ccMergeValues(d.sourceId);
            d.target = ccMergeValues(d.targetId);
            // A source with a system code may only go into a target with the same code: "A1" into
            // "A1" passes, "A1" into an empty code is refused. A source without a code may go into
            // any target. A source with the default flag is refused whatever the codes are; the
            // target's flag plays no part.
            const QString sourceCode = d.source.value(QStringLiteral("ZENTHO_CODE")).toString().trimmed();
            if ((!sourceCode.isEmpty() &&
                 sourceCode != d.target.value(QStringLiteral("ZENTHO_CODE")).toString().trimmed()) ||
                !d.source.value(QStringLiteral("ZENTHO_CODE_FLAG")).toString().trimmed().isEmpty())
                return d.Refuse(1005903, QStringLiteral("Alapértelmezett rekord nem vezethető össze!"));
            return true;
        };
        m.errorTexts = {{-20900, 1000996, QStringLiteral("%s")}};
        return m;
    }();
    return def;
}

} // namespace

Tcostcover_frm::Tcostcover_frm(QWidget *owner) : TMasterRegisterForm(CostcoverRegister(), owner) {}

void Tcostcover_frm::b_concatenateClick()
{
    // The right is tested last, so it is asked for only when there is a row that could take part
    // in a merge.
    if (!HasCurrentRow() || CurrentRowDeleted() || chooseMode || !CheckEditRight())
        return;
    // The focused cost centre is the one that remains; the one to be merged into it is chosen in
    // the dialog.
    if (MergeCostcovers(currentId, CurrentValue(QStringLiteral("COSTCOVER_CODE")).toString(),
                        CurrentValue(QStringLiteral("DESCRIPTION")).toString())) {
        // Set only after a successful merge, together with a fresh read of the list, as the rows
        // on screen no longer match the database.
        changed = true;
        RefreshList();
    }
}

Tcost_concatenate_frm::Tcost_concatenate_frm(QWidget *owner) : TMasterMergeDialog(CostcoverMerge(), owner) {}

// The id passed in is both the row to start from and the answer on cancel, so callers tell a new
// choice from a cancelled one by comparing ids.
int ChooseCostcover(int id, bool allowNew, bool allowModify, QString &description)
{
    TChooseResult result;
    QString text;
    const int chosen = ChooseFromRegister([](QWidget *owner) { return new Tcostcover_frm(owner); }, id, text,
                                          allowNew, allowModify, nullptr, {}, &result);
    // The description is taken over only if the result belongs to the returned id. Otherwise the
    // caller's text survives: called with id 5 and cancelled, this returns 5 and leaves the text
    // alone.
    if (result.id > 0 && chosen == result.id)
        description = result.description;
    return chosen;
}

bool MergeCostcovers(int remainingId, const QString &code, const QString &description)
{
    // The factory supplies the dialog's own class, whose constructor passes the same merge
    // definition to its base.
    return RunMergeDialog(CostcoverMerge(), remainingId, code, description,
                          [](QWidget *owner) { return new Tcost_concatenate_frm(owner); });
}

void RegisterCostcovers()
{
    RegisterFinanceRegisterWindow(QStringLiteral("Tcostcover_frm"),
                                  [](QWidget *owner) { return new Tcostcover_frm(owner); });
    // The finance side decides by its request whether records may be added or changed while
    // choosing, and gets the description back in request.text.
    TFinanceServices::ChooseCostcoverSlot() = [](TFinanceRegisterChoice &request) {
        return ChooseCostcover(request.currentId, request.addAllowed, request.changeAllowed, request.text);
    };
    // This slot is for picking only: neither adding nor changing is allowed, and the description
    // is dropped because the caller receives just the id.
    TNeighbourServices::ChooseCostCoverSlot() = [](int currentId) {
        QString description;
        return ChooseCostcover(currentId, false, false, description);
    };
}
