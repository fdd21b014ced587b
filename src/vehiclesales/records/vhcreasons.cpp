/*
 * Builds four register windows over small reason and source tables from one shared definition, and
 * offers them as choosers, menu openers and sales services. A TReasonTable row supplies the names
 * and captions, reasonRegister turns it into a TRegisterDef, and the cancellation and action
 * source registers then adjust that result through hooks. Each definition is a function-local
 * static shared by the windows of its kind, so what differs from window to window travels in
 * form.extra. The Choose functions create their form through chooseFrom, and the Show functions
 * call them and drop the result. RegisterVhcReasonRegisters has to run before the openers and
 * service slots can lead here.
 */
#include "vehiclesales/records/vhcreasons.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhccodefields.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

// What sets one member of the family apart from the others.
struct TReasonTable
{
    const char *window;
    // Table and key are pasted into the SQL text as they stand, so they must be plain ASCII
    // identifiers and never come from user input.
    const char *table;
    const char *key;
    const char *lockName;
    int captionId;
    // Captions go through fromUtf8 because of their accented letters; the identifiers above are
    // read as Latin-1.
    const char *caption;
    const char *dialog;
    // The three ids run parallel to dialogCaptions, in the order new, modify, show.
    std::array<int, 3> dialogIds;
    std::array<const char *, 3> dialogCaptions;
};

// A code table of names per language in params_name, deleted rows shown with "Deleted
// too"; the name is required, at most 40 characters, and unique in its language whatever
// the case, deleted rows included.
TRegisterDef reasonRegister(const TReasonTable &t, const QString &extraColumns = {})
{
    const QString table = QLatin1String(t.table);
    const QString key = QLatin1String(t.key);
    TRegisterDef d;
    d.SetWindow(QLatin1String(t.window), t.captionId, QString::fromUtf8(t.caption), QString());
    d.SetTable(QLatin1String(t.lockName), table, key, QStringLiteral("ID"));
    d.logTable = table;
    // params_name holds the names of several tables, so both table_id and record_id must match: id
    // 5 of one reason table would otherwise also pick up the name of id 5 in another. The inner
    // join on the language leaves out a row that has no name in the current one. For the action
    // sources %1 becomes action_source_id and %2 action_source; %3 vanishes when no extra columns
    // are given.
    d.listSql = {QStringLiteral("select tab.%1 ID, tab.deleted DELETED, pn.description DESCRIPTION, pn.memo MEMO%3 "
                                "from params_name pn, %2 tab where pn.table_id = get_table_id('%2') and "
                                "pn.lang_id = :langid and pn.record_id = tab.%1")
                     .arg(key, table, extraColumns),
                 QStringLiteral("and tab.deleted is null")};
    // Index 1 is the listSql piece with the same text as liveFilter. Further conditions must go
    // after it, or the index points at the wrong piece.
    d.filterLine = 1;
    d.liveFilter = QStringLiteral("and tab.deleted is null");
    // The column names must equal the aliases selected in listSql.
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.viewRight = QStringLiteral("car_params_view");
    d.editRight = QStringLiteral("car_params");
    d.deleteTextId = 1000141;
    d.logTextId = 1000505;
    d.listAndLogFollowRows = true;
    // A reason is chosen from a row only.
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) { form.b_ok->setEnabled(form.HasCurrentRow()); };
    d.SetDialog(QLatin1String(t.dialog), t.dialogIds,
                {QString::fromUtf8(t.dialogCaptions[0]), QString::fromUtf8(t.dialogCaptions[1]),
                 QString::fromUtf8(t.dialogCaptions[2])},
                QString());
    // These field names are looked up again elsewhere: e_description by the duplicate check and
    // the cancellation dialog hook, cb_deleted by that hook too. Rename them together.
    d.fields = {VhcNameField("e_description", "pdescription"), VhcMemoField("m_memo", "pmemo"), VhcDeletedField()};
    // The procedure names follow from the table, for example INSERT_vhc_delay_reason and
    // UPDATE_vhc_delay_reason, so a new table of this family needs procedures named this way.
    d.insertProc = QStringLiteral("INSERT_") + table;
    d.updateProc = QStringLiteral("UPDATE_") + table;
    d.idParam = QStringLiteral("pid");
    d.langParam = QStringLiteral("plang");
    // The query has no condition on tab.deleted, so a name held by a deleted row still counts as
    // taken. The same name in another language, or in another of these tables, does not.
    SetVhcDuplicateCheck(d,
                         QStringLiteral("select tab.%1 from %2 tab join params_name pn on pn.record_id = tab.%1 and "
                                        "pn.table_id = get_table_id('%2') where nls_upper(pn.description) = "
                                        "upper(:pcode) and pn.lang_id = :plang")
                             .arg(key, table),
                         "e_description");
    return d;
}

const TReasonTable kDelayReason{"vhc_delay_reason_frm",
                                "vhc_delay_reason",
                                "id",
                                "vhc_delay_reason",
                                4000020,
                                "Jármű értékesítés / Tárgyalási napló - Elhalasztás oka",
                                "vhc_delay_reason_insupd_frm",
                                {4000021, 4000022, 4000023},
                                {"Tárgyalási napló - Új elhalasztási ok", "Tárgyalási napló - Elhalasztási ok módosítása",
                                 "Tárgyalási napló - Elhalasztási ok adatai"}};
const TReasonTable kDeleteReason{"vhc_delete_reason_frm",
                                 "vhc_delete_reason",
                                 "id",
                                 "vhc_delete_reason",
                                 4000025,
                                 "Jármű értékesítés / Tárgyalási napló - Törlés oka",
                                 "vhc_delete_reason_insupd_frm",
                                 {4000026, 4000027, 4000028},
                                 {"Tárgyalási napló - Új törlési ok", "Tárgyalási napló - Törlési ok módosítása",
                                  "Tárgyalási napló - Törlési ok adatai"}};
const TReasonTable kCancellationReason{"vhc_cancellation_reason_frm",
                                       "vhc_cancellation_reason",
                                       "id",
                                       "vhc_cancellation_reason",
                                       2205670,
                                       "Jármű értékesítés / Tárgyalási napló - Elállás oka",
                                       "vhc_cancellation_reason_insupd_frm",
                                       {2205671, 2205672, 2205673},
                                       {"Tárgyalási napló - Új elállási ok", "Tárgyalási napló - Elállási ok módosítása",
                                        "Tárgyalási napló - Elállási ok adatai"}};
// Unlike the three reasons, this table's key is not called id, and its lock name is written in
// capitals.
const TReasonTable kActionSource{"action_source_frm",
                                 "action_source",
                                 "action_source_id",
                                 "ACTION_SOURCE",
                                 2102119,
                                 "Média / Marketing akció források",
                                 "action_source_insupd_frm",
                                 {2102120, 2102121, 2102122},
                                 {"Új média / marketing akció forrás", "Média / marketing akció forrás módosítása",
                                  "Média / marketing akció forrás adatai"}};

// A window whose extra has no mbCrm entry counts as ordinary, because a missing value converts to
// false.
bool isManufacturerMode(const TMasterRegisterForm &form)
{
    return form.extra.value(QStringLiteral("mbCrm")).toBool();
}

// Works only on the cancellation list, whose SQL adds SYSTEM_CATEGORY: '*' for a row with an
// mb_crm_code, null for the others.
bool isSystemRow(const TMasterRegisterForm &form)
{
    return !form.CurrentValue(QStringLiteral("SYSTEM_CATEGORY")).toString().trimmed().isEmpty();
}

// Creates the form type TForm and prepares it before the choice: first the browse-only setting,
// then the caller's own step.
template <class TForm>
int chooseFrom(int id, QString &description, bool allowNew, bool allowModify, bool hideSelect,
               const std::function<void(TMasterRegisterForm &)> &more = {})
{
    return ChooseFromRegister([](QWidget *owner) { return new TForm(owner); }, id, description, allowNew,
                              allowModify, nullptr, [hideSelect, more](TMasterRegisterForm &form) {
                                  RegisterBrowseOnly(hideSelect)(form);
                                  // Calling an empty std::function would throw, and most choosers
                                  // pass none.
                                  if (more)
                                      more(form);
                              });
}

// The opener ignores the owner and the arguments it is given and reports success once the list has
// been shown.
void reasonOpener(const char *name, void (*show)())
{
    TModuleOpeners::Register(QLatin1String(name), [show](QWidget *, const QVariantList &) {
        show();
        return true;
    });
}

} // namespace

const TRegisterDef &VhcDelayReasonRegister()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid for the forms that hold it.
    static const TRegisterDef def = reasonRegister(kDelayReason);
    return def;
}

const TRegisterDef &VhcDeleteReasonRegister()
{
    static const TRegisterDef def = reasonRegister(kDeleteReason);
    return def;
}

const TRegisterDef &VhcCancellationReasonRegister()
{
    // The lambda runs once and finishes the changes before the definition becomes const. Its hooks
    // serve every window of this kind, so they take their state from the form passed in.
    static const TRegisterDef def = [] {
        TRegisterDef d = reasonRegister(
            kCancellationReason,
            QStringLiteral(", decode(tab.mb_crm_code, null, null, '*') SYSTEM_CATEGORY"));
        // In the manufacturer's mode only the reasons with its code.
        d.listSql.append(QStringLiteral("and (:pmb_crm is null or tab.mb_crm_code is not null)"));
        TRegisterColumn system{QStringLiteral("SYSTEM_CATEGORY"), 2205410, QStringLiteral("Rendszer kategória")};
        // Position 1 puts the mark between the name and the deleted column.
        d.columns.insert(1, system);
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            // The cast holds only while this register is used by Tvhc_cancellation_reason_frm
            // alone; another form type with it would be undefined behaviour.
            auto &w = static_cast<Tvhc_cancellation_reason_frm &>(form);
            w.chk_mb_crm = new QCheckBox(GetLangText(4300591, QStringLiteral("MB CRM")), &w);
            w.chk_mb_crm->setObjectName(QStringLiteral("chk_mb_crm"));
            // The box only shows the mode and cannot switch it. The mode is read from extra here,
            // so mbCrm has to be set before this hook runs.
            w.chk_mb_crm->setEnabled(false);
            w.buttonRow->insertWidget(w.buttonRow->indexOf(w.cbx_deleted_too) + 1, w.chk_mb_crm);
            w.chk_mb_crm->setVisible(isManufacturerMode(w));
            w.chk_mb_crm->setChecked(isManufacturerMode(w));
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            // The condition is always part of the SQL, so the parameter is set in both modes, with
            // null meaning no restriction.
            SetRegisterParam(query, QStringLiteral("pmb_crm"),
                             isManufacturerMode(form) ? QVariant(QStringLiteral("y")) : QVariant());
        };
        // The capture copies the shared hook before the assignment replaces it, which keeps Select
        // tied to a current row. In the manufacturer's mode modify and delete are then switched
        // off as well, while choosing a row stays possible.
        d.hooks.panelUpdated = [rowChoice = d.hooks.panelUpdated](TMasterRegisterForm &form) {
            rowChoice(form);
            if (!isManufacturerMode(form))
                return;
            form.b_mod_rec->setEnabled(false);
            form.b_del_rec->setEnabled(false);
        };
        // The system's reasons are used by the manufacturer's CRM: never deleted.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            // This refusal gives no message. Outside this mode only deleting a system row is
            // stopped, and that one explains itself with a warning.
            if (isManufacturerMode(form) && action != TRegisterAction::New)
                return false;
            if (action != TRegisterAction::Delete || !isSystemRow(form))
                return true;
            AppMessageDlg(GetLangText(1011350, QStringLiteral("Rendszer által használt adat. Nem törölhető!")),
                          mtWarning, mbOK);
            return false;
        };
        // Of a system reason only the memo may change.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // A missing or blank mark means an ordinary reason, whose dialog stays as it is.
            if (dialog.extra.value(QStringLiteral("SYSTEM_CATEGORY")).toString().trimmed().isEmpty())
                return;
            SoftEnableControl(false, dialog.Field(QStringLiteral("e_description")));
            if (QWidget *deleted = dialog.Field(QStringLiteral("cb_deleted")))
                deleted->setEnabled(false);
        };
        return d;
    }();
    return def;
}

const TRegisterDef &ActionSourceRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = reasonRegister(kActionSource);
        d.logTextId = 1000352;
        d.logTitle = [](TMasterRegisterForm &form) { return form.currentDescription; };
        // Select stays offered on every row, an empty list included.
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            // Replaces the shared rule instead of extending it, so OK no longer depends on a
            // current row and callers must expect a confirmation without one.
            form.b_ok->setVisible(true);
            form.b_ok->setEnabled(true);
        };
        // The sources the CRM windows keep in memory are read again at their next use:
        // at once after a change here, and after "Kilép" at their next use (another desk
        // may have changed them).
        d.hooks.closed = [](TMasterRegisterForm &, bool changed) {
            if (changed)
                crm_Data_Mod()->LoadMediaLookup(true);
        };
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            // The form is the connection's context object, so the connection ends with the window.
            // Both the data module and its media set may be absent, hence the two tests.
            QObject::connect(form.b_exit, &QPushButton::clicked, &form, [] {
                if (Tcrm_Data_Mod *crm = crm_Data_Mod(); crm && crm->m_media)
                    crm->m_media->Close();
            });
        };
        return d;
    }();
    return def;
}

Tvhc_delay_reason_frm::Tvhc_delay_reason_frm(QWidget *owner) : TMasterRegisterForm(VhcDelayReasonRegister(), owner) {}

Tvhc_delete_reason_frm::Tvhc_delete_reason_frm(QWidget *owner) : TMasterRegisterForm(VhcDeleteReasonRegister(), owner)
{
}

Tvhc_cancellation_reason_frm::Tvhc_cancellation_reason_frm(QWidget *owner)
    : TMasterRegisterForm(VhcCancellationReasonRegister(), owner)
{
}

Taction_source_frm::Taction_source_frm(QWidget *owner) : TMasterRegisterForm(ActionSourceRegister(), owner) {}

int ChooseVhcDelayReason(int id, QString &description, bool allowNew, bool allowModify, bool hideSelect)
{
    return chooseFrom<Tvhc_delay_reason_frm>(id, description, allowNew, allowModify, hideSelect);
}

int ChooseVhcDeleteReason(int id, QString &description, bool allowNew, bool allowModify, bool hideSelect)
{
    return chooseFrom<Tvhc_delete_reason_frm>(id, description, allowNew, allowModify, hideSelect);
}

int ChooseVhcCancellationReason(int id, QString &description, bool allowNew, bool allowModify, bool hideSelect,
                                bool manufacturerOnly)
{
    // The flag reaches the register's hooks only through extra. With false, :pmb_crm stays null
    // and the full list appears.
    return chooseFrom<Tvhc_cancellation_reason_frm>(
        id, description, allowNew, allowModify, hideSelect,
        [manufacturerOnly](TMasterRegisterForm &form) { form.extra.insert(QStringLiteral("mbCrm"), manufacturerOnly); });
}

// Selection is never hidden here, so even the menu's list offers it.
int ChooseActionSource(int id, QString &description, bool allowNew, bool allowModify)
{
    return chooseFrom<Taction_source_frm>(id, description, allowNew, allowModify, false);
}

void ShowVhcDelayReasons()
{
    QString description;
    ChooseVhcDelayReason(0, description, true, true, true);
}

void ShowVhcDeleteReasons()
{
    QString description;
    ChooseVhcDeleteReason(0, description, true, true, true);
}

// Starts with key 0 and an empty text, allows new and modify, and hides Select; the returned key
// is of no use and is dropped.
void ShowVhcCancellationReasons()
{
    QString description;
    ChooseVhcCancellationReason(0, description, true, true, true, false);
}

// Fills the opener table and the service slots. The slots let other modules choose a reason
// without including these forms.
void RegisterVhcReasonRegisters()
{
    reasonOpener("Open_vhc_delay_reason", &ShowVhcDelayReasons);
    reasonOpener("Open_vhc_delete_reason", &ShowVhcDeleteReasons);
    reasonOpener("Open_vhc_cancellation_reason", &ShowVhcCancellationReasons);
    // The discount menu's list of the sources.
    TModuleOpeners::Register(QStringLiteral("Taction_source_frm"), [](QWidget *, const QVariantList &) {
        QString description;
        ChooseActionSource(0, description, true, true);
        return true;
    });
    // The services ignore the owner widget and offer Select, unlike the menu lists of the reasons.
    TVehicleSalesServices::ChooseVhcDelayReasonSlot() = [](QWidget *, int currentId, QString &name) {
        return ChooseVhcDelayReason(currentId, name, true, true, false);
    };
    TVehicleSalesServices::ChooseVhcDeleteReasonSlot() = [](QWidget *, int currentId, QString &name) {
        return ChooseVhcDeleteReason(currentId, name, true, true, false);
    };
    TVehicleSalesServices::ChooseVhcCancellationReasonSlot() = [](QWidget *, int currentId, QString &name,
                                                                  bool manufacturerOnly) {
        return ChooseVhcCancellationReason(currentId, name, true, true, false, manufacturerOnly);
    };
    // Here the caller decides whether new sources may be added; modifying is always offered.
    TVehicleSalesServices::ChooseActionSourceSlot() = [](QWidget *, int currentId, QString &name, bool allowNew) {
        return ChooseActionSource(currentId, name, allowNew, true);
    };
}
