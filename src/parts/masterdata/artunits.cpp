/*
 * Describes the quantity units to the shared register and merge framework and wraps the resulting
 * windows in a few free functions. artUnitDef fills one definition with the SQL, columns, fields
 * and hooks that both the list and the edit dialog are built from; ArtUnitMerge does the same for
 * the merge. A merge passes through several windows: the list's button calls MergeArtUnits, its
 * dialog calls chooseSource, and that opens a second list in merge-source mode. The "excluded"
 * entry of extra carries the remaining unit's id from SetMergeSource to the beforeOpen hook.
 */
#include "parts/masterdata/artunits.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace qiro::masterdata;

namespace {

TRegisterDef artUnitDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("art_unit_frm"), 1000200, QStringLiteral("Mennyiségi egység"),
                QStringLiteral("html/art_unit.html"));
    d.SetTable(QStringLiteral("ART_UNIT"), QStringLiteral("art_unit"), QStringLiteral("unit_id"),
               QStringLiteral("ART_UNIT_ID"));
    // The name comes from an inner join with params_name, so a unit without a name row in the
    // language bound to :langid is not listed.
    d.listSql = {
        QStringLiteral("select u.art_unit_id, pn.description, pn.memo, u.deleted"),
        QStringLiteral("  from art_unit u, params_name pn"),
        QStringLiteral(" where pn.table_id = get_table_id('ART_UNIT')"),
        QStringLiteral("   and pn.record_id = u.art_unit_id"),
        QStringLiteral("   and pn.lang_id = :langid"),
        QStringLiteral("   and u.art_unit_id <> :pexcluded"),
        QStringLiteral("and u.deleted is null"),
    };
    // Counted from zero, entry 6 of listSql is the "deleted is null" line, the same text as
    // liveFilter. A line added above it in listSql shifts this number.
    d.filterLine = 6;
    d.liveFilter = QStringLiteral("and u.deleted is null");
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.invalidatedLookups = {QStringLiteral("get_art_unit")};
    d.SetDialog(QStringLiteral("art_unit_insupd_frm"), {1000201, 1000202, 1000203},
                {QStringLiteral("Új mennyiségi egység"), QStringLiteral("Mennyiségi egység módosítása"),
                 QStringLiteral("Mennyiségi egység megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tart_unit_insupd_frm>;
    d.fields = {
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés:"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true},
        {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
    };
    d.insertProc = QStringLiteral("INSERT_ART_UNIT");
    d.updateProc = QStringLiteral("UPDATE_ART_UNIT");
    // A name once per language, deleted units included, in any letter case.
    d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = get_table_id('ART_UNIT') "
                                    "and lang_id = :plang and upper(description) = upper(:pcode)");
    d.duplicateField = QStringLiteral("ebx_Description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    // The hooks receive the base form and cast it down without a check, so this definition may
    // only serve Tart_unit_frm windows.
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tart_unit_frm &>(form);
        w.b_abridgement = w.AddButton("b_abridgement", 1010616, QStringLiteral("Összevezetés"),
                                      [&w] { w.b_abridgementClick(); });
    };
    // Runs before the query opens. Without an "excluded" entry the parameter is -1, so the
    // condition on art_unit_id filters nothing out.
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        SetRegisterParam(query, QStringLiteral("pexcluded"), w.extra.value(QStringLiteral("excluded"), -1).toInt());
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tart_unit_frm &>(form);
        w.b_abridgement->setVisible(!w.MergeSource());
        // A merge needs a row to keep and another to fold into it, so a list of one row leaves the
        // button disabled.
        w.b_abridgement->setEnabled(w.tv->RowCount() > 1 && w.HasCurrentRow());
    };
    return d;
}

} // namespace

namespace qiro::parts {

const TRegisterDef &ArtUnitRegister()
{
    static const TRegisterDef def = artUnitDef();
    return def;
}

const TMergeDef &ArtUnitMerge()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for the dialogs that hold it.
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("art_unit_concatenate_frm");
        m.procedure = QStringLiteral("concatenate_art_unit");
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &) {
            // The list without the unit that remains; the preset is that unit.
            const TArtUnitChoice chosen = OpenArtUnitRegister(d.targetId, false, false, true);
            // A cancelled list comes back with id 0 in this mode. The earlier source id is then
            // kept and the dialog's texts are left as they were.
            if (chosen.id <= 0)
                return sourceId;
            d.ceSource->setText(chosen.name);
            d.mSource->setPlainText(chosen.memo);
            return chosen.id;
        };
        m.sourceCaptionId = 1004744;
        m.sourceCaption = QStringLiteral("Törlendő partner");
        m.targetCaptionId = 1004745;
        m.targetCaption = QStringLiteral("Megmaradó partner");
        // The server's refusals of a merge that the dialog shows with its own frame.
        m.errorTexts = {{-20900, 1000996, QStringLiteral("%s")}, {-20001, 1011498, QStringLiteral("%s")}};
        // The last step before the merge runs. "No" is the preset button, so a hasty Enter does
        // not start it.
        m.check = [](TMasterMergeDialog &) {
            return AppMessageDlg(GetLangText(4300096, QStringLiteral("FIGYELEM! Az összevezetés visszavonhatatlan "
                                                                     "művelet! Biztosan végrehajtja?")),
                                 mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
        };
        return m;
    }();
    return def;
}

} // namespace qiro::parts

Tart_unit_frm::Tart_unit_frm(QWidget *owner) : TMasterRegisterForm(qiro::parts::ArtUnitRegister(), owner)
{
    // Called here and not left to the base constructor: b_abridgement's nullptr initializer runs
    // after the base is built and would wipe a button created there. It also gives SetMergeSource
    // a button to hide.
    EnsureSetup();
}

// Call it before the list is read, because the excluded id only takes effect when beforeOpen runs.
// Hiding the merge button keeps a second merge from being started out of the first.
void Tart_unit_frm::SetMergeSource(int remainingUnitId)
{
    m_mergeSource = true;
    extra.insert(QStringLiteral("excluded"), remainingUnitId);
    currentId = 0;
    b_abridgement->setVisible(false);
}

// The current row is the unit that remains; the one to merge away is picked later, in the dialog.
void Tart_unit_frm::b_abridgementClick()
{
    if (!HasCurrentRow())
        return;
    if (MergeArtUnits(currentId, currentDescription, CurrentValue(QStringLiteral("MEMO")).toString())) {
        changed = true;
        RefreshList();
    }
}

Tart_unit_insupd_frm::Tart_unit_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::parts::ArtUnitRegister(), owner)
{
}

Tart_unit_concatenate_frm::Tart_unit_concatenate_frm(QWidget *owner)
    : TMasterMergeDialog(qiro::parts::ArtUnitMerge(), owner)
{
}

// With unit 7 and mergeSource true, the list starts without a preset and leaves out 7, and Cancel
// gives 0. With mergeSource false, 7 is the preset and Cancel gives 7 back, with empty name and
// memo.
TArtUnitChoice OpenArtUnitRegister(int presetId, bool newAllowed, bool modifyAllowed, bool mergeSource)
{
    TChooseResult result;
    QString description;
    ChooseFromRegister([](QWidget *owner) { return new Tart_unit_frm(owner); }, mergeSource ? 0 : presetId,
                       description, newAllowed, modifyAllowed, nullptr,
                       [mergeSource, presetId](TMasterRegisterForm &w) {
                           if (mergeSource)
                               static_cast<Tart_unit_frm &>(w).SetMergeSource(presetId);
                       },
                       &result);
    if (result.id <= 0)
        return {mergeSource ? 0 : presetId, QString(), QString()};
    return {result.id, result.description, result.row.value(QStringLiteral("MEMO")).toString()};
}

// Only the id is passed on, since after Cancel the name and memo are empty even when the preset id
// is valid.
int ChooseArtUnit(int presetId, bool newAllowed, bool modifyAllowed)
{
    return OpenArtUnitRegister(presetId, newAllowed, modifyAllowed, false).id;
}

bool MergeArtUnits(int remainingId, const QString &name, const QString &memo)
{
    return RunMergeDialog(qiro::parts::ArtUnitMerge(), remainingId, name, memo,
                          [](QWidget *owner) { return new Tart_unit_concatenate_frm(owner); });
}

void ShowArtUnitRegister(QWidget *)
{
    OpenRegister([](QWidget *owner) { return new Tart_unit_frm(owner); });
}
