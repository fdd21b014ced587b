/*
 * Builds two registers, one of KSH kinds and one of KSH numbers that each belong to a kind,
 * together with their choosers and the merge of two numbers. Each register is a definition filled
 * once with its SQL, columns, dialog fields and hooks; the forms and dialogs here mostly just pass
 * that definition to the shared base classes. In the number register the kind combo drives
 * everything: its current data is bound to the list query, prefilled in new records and handed to
 * the merge. A chooser passes the kind it wants through the window's extra values before the list
 * opens, and reads the result back after the window has closed. The kind register can also be
 * opened on its own, as one lasting window.
 */
#include "masterdata/registers/ksh.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Returns the first column of the first row. The row is a map ordered by key, so the query should
// select a single column. With no row the result is an invalid variant, which callers read as 0
// through toInt or as an empty text.
QVariant kshValue(const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    const QVariantMap row = RegisterQueryRow(sql, params);
    return row.isEmpty() ? QVariant() : row.first();
}

// Refills the combo from the live kinds and keeps the selection by id rather than by position,
// since a new or renamed kind shifts the alphabetical order. The blank entry with id 0 stands
// first, so the combo is never empty after a fill and "no kind" can always be selected.
void kshFillKinds(QComboBox *combo)
{
    const QVariant kept = combo->currentData();
    combo->clear();
    combo->addItem(QString(), 0);
    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral("select k.ksh_type_id id, paramsname('KSH_TYPE', :langid, k.ksh_type_id) "
                            "name from ksh_type k where k.deleted is null order by 2"),
             {{QStringLiteral("langid"), RegisterLanguageId()}}))
        combo->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")).toInt());
    // A kind that has been deleted meanwhile is no longer found; the selection then falls back to
    // the blank entry.
    const int at = combo->findData(kept);
    combo->setCurrentIndex(at < 0 ? 0 : at);
}

TRegisterDef kshTypeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ksh_type_frm"), 1000251, QStringLiteral("KSH típus"),
                QStringLiteral("html/ksh_type.html"));
    d.SetTable(QStringLiteral("KSH_TYPE"), QStringLiteral("ksh_type"), QStringLiteral("ksh_type_id"),
               QStringLiteral("KSH_TYPE_ID"));
    // The names come through a plain join on params_name, so a kind without a name row in the
    // register's language does not appear in this list.
    d.listSql = {
        QStringLiteral("select k.def_ksh_type, k.ksh_type_id, pn.description, pn.memo, k.deleted"),
        QStringLiteral("  from ksh_type k, params_name pn"),
        QStringLiteral(" where pn.table_id = get_table_id('KSH_TYPE')"),
        QStringLiteral("   and pn.record_id = k.ksh_type_id"),
        QStringLiteral("   and pn.lang_id = :langid"),
        QString(),
        QStringLiteral("and k.deleted is null"),
    };
    d.filterLine = 6;
    d.liveFilter = QStringLiteral("and k.deleted is null");
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("DEF_KSH_TYPE"), .textId = 1000168, .caption = QStringLiteral("Alapértelmezett")},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Deleted"),
                  .deletedOnly = true}};
    d.viewRight = QStringLiteral("ksh_numbers_view");
    d.editRight = QStringLiteral("ksh_numbers");
    d.invalidatedLookups = {QStringLiteral("get_ksh_type")};
    d.deleteKeepsPosition = false;
    d.relocateByDescription = false;
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.logTextId = 1000505;
    d.logTitle = [](TMasterRegisterForm &) { return QString(); };
    d.SetDialog(QStringLiteral("ksh_type_insupd_frm"), {1000252, 1000253, 1000254},
                {QStringLiteral("Új KSH típus"), QStringLiteral("KSH típus módosítása"),
                 QStringLiteral("KSH típus megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tksh_type_insupd_frm>;
    d.fields = {
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000154, .label = QStringLiteral("M&egnevezés:"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true},
        {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
        {.name = QStringLiteral("cb_default"), .listField = QStringLiteral("DEF_KSH_TYPE"), .labelId = 1000169,
         .label = QStringLiteral("&Alapértelmezett"), .kind = TFieldKind::Check},
    };
    d.insertProc = QStringLiteral("INSERT_KSH_TYPE");
    d.updateProc = QStringLiteral("UPDATE_KSH_TYPE");
    d.commitParam = false;
    // Returning false stops the action. DEF_KSH_TYPE is selected raw here, so any non-empty value
    // marks the default kind, which may not be deleted because new number windows and choosers
    // fall back on it.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (MasterDataKeptByAccounting())
            return false;
        if (action == TRegisterAction::Delete && !w.CurrentValue(QStringLiteral("DEF_KSH_TYPE")).toString().isEmpty()) {
            AppMessageDlg(GetLangText(1000494, QStringLiteral("Az alapértelmezett KSH típus nem törölhető!")), mtWarning,
                          mbOK);
            return false;
        }
        return true;
    };
    // Combined with the state the button already has, so this hook can only switch deleting off
    // and never switches it on against an earlier decision.
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        w.b_del_rec->setEnabled(w.b_del_rec->isEnabled() &&
                                w.CurrentValue(QStringLiteral("DEF_KSH_TYPE")).toString().isEmpty());
    };
    // A kind that was the default when the dialog opened cannot be unticked, which would leave the
    // register without a default. Ticking the box on another kind passes, and so does a new kind
    // left unticked.
    d.hooks.validate = [](TMasterEditDialog &dialog) {
        if (!dialog.extra.value(QStringLiteral("DEF_KSH_TYPE")).toString().isEmpty() &&
            !static_cast<QCheckBox *>(dialog.Field(QStringLiteral("cb_default")))->isChecked())
            return dialog.Refuse(1000315, QStringLiteral("Az alapértelmezett jelölés nem vehető le!"),
                                 QStringLiteral("cb_default"));
        return true;
    };
    // The check box has no parameter of its own in the field list, so it is added here. The
    // parameter is sent only when ticked; for an unticked box the procedure call does not mention
    // it at all.
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        if (static_cast<QCheckBox *>(dialog.Field(QStringLiteral("cb_default")))->isChecked())
            params.append({QStringLiteral("pdef_ksh_type"), QStringLiteral("y")});
    };
    return d;
}

TRegisterDef kshNumberDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ksh_number_frm"), 1000294, QStringLiteral("KSH számok"),
                QStringLiteral("html/ksh_number.html"));
    d.SetTable(QStringLiteral("KSH_NUMBER"), QStringLiteral("ksh_number"), QStringLiteral("ksh_id"),
               QStringLiteral("KSH_ID"));
    d.codeField = QStringLiteral("KSH_NUMBER");
    // The list always covers one kind, bound as :kshtype in beforeOpen. The default flag is turned
    // into Y or N for the check box column, so code reading the row must compare with "Y"; a test
    // for an empty value, as used for kinds, would never be true here.
    d.listSql = {
        QStringLiteral("SELECT ksh.ksh_id, ksh.ksh_type_id, ksh.ksh_number,"),
        QStringLiteral("       paramsname('KSH_NUMBER', NULL, ksh.ksh_id) description,"),
        QStringLiteral("       paramsmemo('KSH_NUMBER', NULL, ksh.ksh_id) memo,"),
        QStringLiteral("       DECODE(ksh.zentho_code_flag, NULL, 'N', 'Y') zentho_code_flag,"),
        QStringLiteral("       ksh.deleted, DECODE(ksh.deleted, NULL, 'N', 'Y') deleted_indicator"),
        QStringLiteral("  FROM ksh_number ksh"),
        QStringLiteral("WHERE   ksh.ksh_type_id = :kshtype"),
        QString(),
        QString(),
        QStringLiteral("    AND ksh.deleted IS NULL"),
    };
    // Counted from zero again: the WHERE line is 6, the two blank lines are 7 and 8, and the
    // deleted condition is 9.
    d.filterLine = 9;
    d.liveFilter = QStringLiteral("    AND ksh.deleted IS NULL");
    d.columns = {{.field = QStringLiteral("KSH_NUMBER"), .textId = 1000150, .caption = QStringLiteral("Kód"), .sorted = true},
                 {.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés")},
                 {.field = QStringLiteral("ZENTHO_CODE_FLAG"), .textId = 1005907,
                  .caption = QStringLiteral("Alapértelmezett"), .checkBox = true},
                 {.field = QStringLiteral("DELETED_INDICATOR"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true, .checkBox = true}};
    d.editRight = QStringLiteral("ksh_numbers");
    d.chooserChecksRights = false;
    d.invalidatedLookups = {QStringLiteral("get_ksh_number")};
    d.relocateByDescription = false;
    d.refreshKeepsPosition = true;
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.logTextId = 1000505;
    d.logTitle = [](TMasterRegisterForm &) { return QString(); };
    d.SetDialog(QStringLiteral("ksh_number_insupd_frm"), {1000295, 1000296, 1000297},
                {QStringLiteral("Új KSH szám"), QStringLiteral("KSH szám módosítása"),
                 QStringLiteral("KSH szám megtekintése")},
                QString());
    d.dialogFactory = MakeRegisterDialog<Tksh_number_insupd_frm>;
    d.fields = {
        {.name = QStringLiteral("ebx_number"), .listField = QStringLiteral("KSH_NUMBER"),
         .param = QStringLiteral("pksh_number"), .labelId = 1000151, .label = QStringLiteral("&Kód:"), .maxLength = 20,
         .upperCase = true, .requiredTextId = 1000273, .requiredText = QStringLiteral("Code required !"),
         .firstFocus = true},
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés:"),
         .maxLength = 60, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!")},
        {.name = QStringLiteral("memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo, .maxLength = 1024},
        {.name = QStringLiteral("cb_ksh_type"), .listField = QStringLiteral("KSH_TYPE_ID"),
         .param = QStringLiteral("pksh_type_id"), .labelId = 1000299, .label = QStringLiteral("Ksh &típus:"),
         .kind = TFieldKind::Lookup, .requiredTextId = 1000345, .requiredText = QStringLiteral("Válasszon KSH típust!"),
         .lookupSql = QStringLiteral("select k.ksh_type_id, paramsname('KSH_TYPE', :langid, k.ksh_type_id) from "
                                     "ksh_type k where k.deleted is null order by 2")},
        {.name = QStringLiteral("chk_zentho"), .listField = QStringLiteral("ZENTHO_CODE_FLAG"), .labelId = 1005907,
         .label = QStringLiteral("Alapértelmezett"), .kind = TFieldKind::Check},
    };
    d.insertProc = QStringLiteral("INSERT_KSH_NUMBER");
    d.updateProc = QStringLiteral("UPDATE_KSH_NUMBER");
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tksh_number_frm &>(form);
        w.cb_ksh_type = w.AddFilterCombo("cb_ksh_type", 1000933, QStringLiteral("Ksh tí&pus"));
        w.b_abridgement = w.AddButton("b_abridgement", 1010616, QStringLiteral("Összevezetés"),
                                      [&w] { w.b_abridgementClick(); });
        // The activated signal comes only from the user's own choice, so filling the combo or
        // calling SetKindId does not reload the list. Code that changes the kind has to call
        // RefreshList itself.
        QObject::connect(w.cb_ksh_type, &QComboBox::activated, &w, [&w] {
            if (!w.loading)
                w.RefreshList();
        });
        // F2 chooses the kind in its register; the list shows the chosen kind's numbers.
        RunOnF2(w.cb_ksh_type, [&w] {
            const int current = w.KindId();
            QString description;
            bool isDefault = false;
            const int chosen = ChooseKshType(current, true, true, false, description, isDefault);
            // ChooseKshType returns the initial id on cancel, so the comparison with the current
            // kind covers both a cancel and choosing the same kind again.
            if (chosen <= 0 || chosen == current)
                return;
            // The combo is refilled before the selection, because the chosen kind may have just
            // been created in the chooser; SetKindId would not find it in the old entries and
            // would select the blank one.
            kshFillKinds(w.cb_ksh_type);
            w.SetKindId(chosen);
            w.RefreshList();
        });
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        auto &w = static_cast<Tksh_number_frm &>(form);
        // True only at the first opening, as a filled combo holds at least the blank entry. Later
        // refreshes therefore keep the kind the user selected. The first kind is the one a chooser
        // left in extra, otherwise the default: with extra "kind" 3 the list opens on 3, without
        // it on the flagged kind, and with neither on the blank entry.
        if (w.cb_ksh_type->count() == 0) {
            kshFillKinds(w.cb_ksh_type);
            if (w.KindId() <= 0)
                w.SetKindId(w.extra.value(QStringLiteral("kind")).toInt() > 0 ? w.extra.value(QStringLiteral("kind")).toInt()
                                                                               : DefaultKshKind());
        }
        // Must come after the fill above, since KindId reads the combo; before it there would be
        // no kind to bind.
        SetRegisterParam(query, QStringLiteral("kshtype"), w.KindId());
    };
    // Merging needs a live current row, which becomes the surviving number, and is switched off
    // while the window serves as a chooser.
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
        auto &w = static_cast<Tksh_number_frm &>(form);
        w.b_abridgement->setEnabled(w.HasCurrentRow() && !w.CurrentRowDeleted() && !w.chooseMode);
    };
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (MasterDataKeptByAccounting())
            return false;
        // Only a live default number is held back. On a row already marked deleted the action goes
        // on to the base form.
        if (action == TRegisterAction::Delete && !w.CurrentRowDeleted() &&
            w.CurrentValue(QStringLiteral("ZENTHO_CODE_FLAG")).toString() == QLatin1String("Y")) {
            AppMessageDlg(GetLangText(0, QStringLiteral("Alapértelmezett rekord nem törölhető!")), mtWarning, mbOK);
            return false;
        }
        return true;
    };
    // A new number takes the kind selected in the window. The dialog shows that kind in a disabled
    // combo, so this is the only place where it is decided.
    d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
        values.insert(QStringLiteral("KSH_TYPE_ID"), static_cast<Tksh_number_frm &>(form).KindId());
    };
    // Both fields are for display: a number cannot be moved to another kind here, and its default
    // flag, which has no parameter in the field list, is not saved from the dialog.
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        dialog.Field(QStringLiteral("cb_ksh_type"))->setEnabled(false);
        dialog.Field(QStringLiteral("chk_zentho"))->setEnabled(false);
    };
    // Numbers are unique within their kind, in any letter case.
    d.hooks.validateLast = [](TMasterEditDialog &dialog) {
        // Deleted numbers are not filtered out, so the code of a deleted record still counts as
        // taken.
        const QList<QVariantMap> found = RegisterQueryRows(
            QStringLiteral("select  ksh_id from ksh_number   where   upper(ksh_number) = :kshnumber and "
                           "        ksh_type_id       = :kshtype"),
            {{QStringLiteral("kshnumber"), dialog.Text(QStringLiteral("ebx_number")).toUpper()},
             {QStringLiteral("kshtype"), dialog.Value(QStringLiteral("cb_ksh_type")).toInt()}});
        for (const QVariantMap &row : found) {
            const int id = row.value(QStringLiteral("KSH_ID")).toInt();
            // The record being edited finds itself and must not be refused. If record 12 holds
            // "AB1", saving 12 again passes, while entering "ab1" in record 15 of the same kind is
            // refused.
            if (id >= 1 && id != dialog.recordId)
                return dialog.Refuse(1002037, QStringLiteral("Code already exists!"), QStringLiteral("ebx_number"));
        }
        return true;
    };
    // The procedure gets pguid as a null value on every save, whether inserting or updating.
    d.hooks.extraParams = [](TMasterEditDialog &, QList<QPair<QString, QVariant>> &params) {
        params.append({QStringLiteral("pguid"), QVariant()});
    };
    return d;
}

} // namespace

namespace qiro::masterdata {

// Gives 0 when no kind carries the default flag. Callers treat 0 as "no kind", which the combo
// shows as its blank entry.
int DefaultKshKind()
{
    return kshValue(QStringLiteral("select ksh_type_id from   ksh_type    where  def_ksh_type is not null"), {}).toInt();
}

// The definition is built on the first call and kept until the program ends. Building it must not
// create a form or dialog of this register: their constructors call this function, and entering
// the initialisation of a static again is undefined behaviour. The definition therefore holds only
// a factory for the dialog.
const TRegisterDef &KshTypeRegister()
{
    static const TRegisterDef def = kshTypeDef();
    return def;
}

const TRegisterDef &KshNumberRegister()
{
    static const TRegisterDef def = kshNumberDef();
    return def;
}

const TMergeDef &KshNumberMerge()
{
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("ksh_concatenate_frm");
        m.procedure = QStringLiteral("CONCATENATE_KSH_NUMBER");
        // Chooses the number that will be merged into the target. The chooser starts on the
        // target's kind, unless a source was already chosen, in which case that number's own kind
        // wins. On cancel it returns 0 before touching the edits, so the texts shown stay as they
        // were.
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &) {
            int kind = d.target.value(QStringLiteral("KSH_TYPE_ID")).toInt();
            QString kindName, number, description;
            // The chosen kind comes back into local variables only; the kind stored in the
            // dialog's target is not changed by it.
            const int chosen = ChooseKshNumber(sourceId, true, true, true, kind, kindName, number, description);
            if (chosen <= 0)
                return 0;
            d.ceSource->setText(number);
            d.mSource->setPlainText(description);
            return chosen;
        };
        // A default number may not be the one that disappears. The column is read raw, so any
        // non-blank text means default, unlike the Y or N of the list; the test looks at the
        // source only, and a default number may be the survivor.
        m.check = [](TMasterMergeDialog &d) {
            if (!kshValue(QStringLiteral("select zentho_code_flag from ksh_number where ksh_id = :pid"),
                          {{QStringLiteral("pid"), d.sourceId}})
                     .toString()
                     .trimmed()
                     .isEmpty())
                return d.Refuse(1005903, QStringLiteral("Alapértelmezett rekord nem vezethető össze!"));
            return true;
        };
        return m;
    }();
    return def;
}

} // namespace qiro::masterdata

Tksh_type_frm::Tksh_type_frm(QWidget *owner) : TMasterRegisterForm(KshTypeRegister(), owner) {}

Tksh_type_insupd_frm::Tksh_type_insupd_frm(QWidget *owner) : TMasterEditDialog(KshTypeRegister(), owner) {}

Tksh_number_frm::Tksh_number_frm(QWidget *owner) : TMasterRegisterForm(KshNumberRegister(), owner) {}

// Reads the combo without a null check, so it may be called only after the setupWindow hook has
// created it. The blank entry gives 0.
int Tksh_number_frm::KindId() const
{
    return cb_ksh_type->currentData().toInt();
}

// An id that is not in the combo selects the blank entry instead of leaving the old kind, so
// KindId gives 0 afterwards.
void Tksh_number_frm::SetKindId(int kindId)
{
    const int at = cb_ksh_type->findData(kindId);
    cb_ksh_type->setCurrentIndex(at < 0 ? 0 : at);
}

// Spontaneous show events, such as the window being restored from minimised, are left out so that
// they do not pull the focus away from where the user was working.
void Tksh_number_frm::showEvent(QShowEvent *e)
{
    TMasterRegisterForm::showEvent(e);
    // No kind yet (no default kind): the kind is chosen first. The filter is made on the
    // first show, so it is shown here already to take the focus.
    if (!e->spontaneous() && cb_ksh_type && KindId() <= 0) {
        cb_ksh_type->show();
        cb_ksh_type->setFocus();
    }
}

// The current row survives and the dialog asks for the other number. The list is reloaded and the
// window marked as changed only after a completed merge.
void Tksh_number_frm::b_abridgementClick()
{
    if (!HasCurrentRow() || !CheckEditRight())
        return;
    if (MergeKshNumbers(currentId, currentCode, currentDescription, KindId())) {
        changed = true;
        RefreshList();
    }
}

Tksh_number_insupd_frm::Tksh_number_insupd_frm(QWidget *owner) : TMasterEditDialog(KshNumberRegister(), owner) {}

Tksh_concatenate_frm::Tksh_concatenate_frm(QWidget *owner) : TMasterMergeDialog(KshNumberMerge(), owner) {}

// Lets the user pick a number and returns its id with its code, description and kind. On cancel it
// returns 0 and empties the three texts, while kindId keeps the caller's value. The unnamed flag
// has no effect.
int ChooseKshNumber(int id, bool allowNew, bool allowModify, bool, int &kindId, QString &kindName, QString &number,
                    QString &description)
{
    // The number's own kind comes first, then the kind given, then the default. With id 57 of kind
    // 5 and kindId 3 the window opens on 5, so that the initial number can be in the list; with id
    // 0 it opens on 3, and with both 0 on the default kind.
    int kind = id > 0 ? kshValue(QStringLiteral("select ksh_type_id from ksh_number where ksh_id = :pid"),
                                 {{QStringLiteral("pid"), id}})
                            .toInt()
                      : 0;
    if (kind <= 0)
        kind = kindId > 0 ? kindId : DefaultKshKind();
    TChooseResult result;
    QString text;
    QString shownKind;
    ChooseFromRegister([](QWidget *owner) { return new Tksh_number_frm(owner); }, id, text, allowNew, allowModify,
                       nullptr,
                       [kind, &shownKind](TMasterRegisterForm &w) {
                           // Has to be set before the list first opens, because beforeOpen reads
                           // it only while the combo is still empty.
                           w.extra.insert(QStringLiteral("kind"), kind);
                           // The result row carries the kind's id but not its name, so the name is
                           // taken from the combo when the dialog finishes, while the window still
                           // exists. The captured text is a local of this function, which outlives
                           // the chooser.
                           QObject::connect(&w, &QDialog::finished, &w, [&w, &shownKind] {
                               shownKind = static_cast<Tksh_number_frm &>(w).cb_ksh_type->currentText();
                           });
                       },
                       &result);
    if (result.id <= 0) {
        kindName.clear();
        number.clear();
        description.clear();
        return 0;
    }
    kindId = result.row.value(QStringLiteral("KSH_TYPE_ID")).toInt();
    kindName = shownKind;
    number = result.code;
    description = result.description;
    return result.id;
}

// Unlike ChooseKshNumber, a cancel returns the initial id, not 0, so a caller recognises it by an
// unchanged id. The description and the default flag are cleared all the same and then do not
// describe the returned id. The unnamed flag has no effect.
int ChooseKshType(int id, bool allowNew, bool allowModify, bool, QString &description, bool &isDefault)
{
    TChooseResult result;
    QString text;
    ChooseFromRegister([](QWidget *owner) { return new Tksh_type_frm(owner); }, id, text, allowNew, allowModify,
                       nullptr, {}, &result);
    if (result.id <= 0) {
        description.clear();
        isDefault = false;
        return id;
    }
    description = result.description;
    isDefault = !result.row.value(QStringLiteral("DEF_KSH_TYPE")).toString().isEmpty();
    return result.id;
}

// Runs the merge with the given number as the survivor. The kind is put into the dialog's target,
// where the source chooser looks for it.
bool MergeKshNumbers(int survivingId, const QString &number, const QString &description, int kindId)
{
    return RunMergeDialog(KshNumberMerge(), survivingId, number, description, [kindId](QWidget *owner) {
        auto *dialog = new Tksh_concatenate_frm(owner);
        dialog->target.insert(QStringLiteral("KSH_TYPE_ID"), kindId);
        return dialog;
    });
}

// Either of the two rights is enough to open the window. CheckRight is called only when both are
// missing, so a user with just one of them is not stopped over the other.
void OpenKshTypeRegister()
{
    const bool mayView =
        HasRight(QStringLiteral("ksh_numbers_view"), false) || HasRight(QStringLiteral("ksh_numbers"), false);
    if (!mayView) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            dm->CheckRight(QStringLiteral("ksh_numbers_view"));
            dm->CheckRight(QStringLiteral("ksh_numbers"));
        }
        return;
    }
    // One window for the session, shown again by later calls.
    static QPointer<Tksh_type_frm> window;
    // The pointer becomes null by itself if the window is destroyed, for example together with the
    // owner it was created under; the next call then makes a new one.
    if (!window) {
        window = new Tksh_type_frm(QApplication::activeWindow());
        // Closing must only hide the window, otherwise each later call would build it again and
        // lose its state.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Modality takes effect when a window is shown, so it is set before show. Raising and
    // activating matter when the window is already open behind others.
    window->setModal(false);
    window->show();
    window->raise();
    window->activateWindow();
}
