/*
 * Defines four code registers of the service desk, two windows that assign such codes, and the
 * functions that open them. Each register is a static definition whose columns, fields and hooks
 * drive the shared master register form; the hooks replace the list query and, in three of the
 * registers, the writing with server calls made through scCall. The slot window binds check-list
 * names to fixed slots, and the brand window sets which job types appear and in what order. Both
 * send their whole state on OK and stay open if the call throws. Dialog mode 0 is new, 1 modify
 * and 2 view.
 */
#include "frontoffice/scheduling/servicecodes.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "frontoffice/core/scheduleboard.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zduallist.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QVariantMap>

#include <initializer_list>
#include <stdexcept>

using qiro::frontoffice::ScheduleDocument;
using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RegisterSession;
using qiro::masterdata::TFieldKind;
using qiro::masterdata::TRegisterAction;
using qiro::masterdata::TRegisterColumn;
using qiro::masterdata::TRegisterDef;
using qiro::masterdata::TRegisterField;

namespace {

QString scText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The server calls made directly in this code pass through here, and errors arrive as exceptions.
// The two assignment windows catch them in their OK handlers; the register hooks let them travel
// on to their caller.
QVariant scCall(const QString &method, const QVariantList &args)
{
    return qiro::masterdata::RegisterCall(method, args);
}

// A list read by its cached lookup's call, with "Deleted too" passed where it counts.
void scLoad(TMasterRegisterForm &f, TZRpcClientDBQuery &q, const char *method, bool withDeleted,
            bool deletedFirst)
{
    // The flag is "y" or empty text. The box is asked only when withDeleted is set, so a register
    // without that choice sends the empty flag.
    const QString deleted = withDeleted && f.cbx_deleted_too->isChecked() ? QStringLiteral("y") : QString();
    QVariantList args;
    // The server methods differ in their arguments: one takes the flag alone, the other a leading
    // 0 and then the flag. With the box ticked that makes {"y"} or {0, "y"}.
    if (deletedFirst)
        args = {deleted};
    else
        args = {0, deleted};
    q.LoadJsonResult(scCall(QString::fromLatin1(method), args));
}

// Shared start of the field definitions: control name, list column, write parameter and label. An
// empty parameter name is used where a write hook collects the values itself.
TRegisterField scField(const char *name, const char *listField, const char *param, int labelId, const char *label,
                       TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QLatin1String(name), QLatin1String(listField), QLatin1String(param), labelId,
                     QString::fromUtf8(label), kind};
    return f;
}

// The name field of a register is mandatory, limited in length and the first to get the focus.
// Callers may still replace its label afterwards, as the deferred reasons do.
TRegisterField scNameField(const char *name, const char *listField, const char *param, int maxLength)
{
    TRegisterField f = scField(name, listField, param, 1000053, "Megnevezés");
    f.maxLength = maxLength;
    f.requiredTextId = 1000275;
    f.requiredText = QStringLiteral("Description required!");
    f.firstFocus = true;
    return f;
}

QWidget *scControl(TMasterEditDialog &dlg, const char *name)
{
    return dlg.Field(QLatin1String(name));
}

// --- Job type dialog: the overhead box opens the percentage, the manual deadline closes
// days and hour.

void scSetupJobTypeDialog(TMasterEditDialog &dlg)
{
    auto *overheadBox = qobject_cast<QCheckBox *>(scControl(dlg, "chk_rezsi"));
    auto *overhead = qobject_cast<QDoubleSpinBox *>(scControl(dlg, "e_rezsi"));
    auto *manual = qobject_cast<QCheckBox *>(scControl(dlg, "chk_manual_deadline"));
    auto *days = qobject_cast<QSpinBox *>(scControl(dlg, "e_deadline_days"));
    auto *hour = qobject_cast<QTimeEdit *>(scControl(dlg, "tp_deadline_hours"));
    // The name is for display only: scWriteJobType does not send it, so an edit here would be
    // lost.
    if (auto *name = qobject_cast<QLineEdit *>(scControl(dlg, "e_job_type_name")))
        name->setReadOnly(true);
    // The casts give null for a control that is absent or of another class; the linked behaviour
    // is then left out as a whole, because the handlers below use these controls unchecked.
    if (!overheadBox || !overhead || !manual || !days || !hour)
        return;
    // The raw REZSI_S tells "no overhead" (null or negative) from a real 0 percent. A stored 12.5
    // ticks the box and shows 12.5, 0 ticks it and shows 0, and -1 leaves it unticked with the
    // percentage closed.
    const double stored = dlg.extra.value(QStringLiteral("REZSI_S")).toDouble();
    const bool hasOverhead = !dlg.extra.value(QStringLiteral("REZSI_S")).isNull() && stored >= 0;
    overheadBox->setChecked(hasOverhead);
    overhead->setValue(hasOverhead ? stored : 0);
    overhead->setEnabled(hasOverhead);
    // The stored flag works in reverse to the box: empty text means a manual deadline, any other
    // text means that days and hour apply. scWriteJobType turns it round the same way.
    const bool manualDeadline = dlg.extra.value(QStringLiteral("DEADLINE_MANUAL")).toString().trimmed().isEmpty();
    manual->setChecked(manualDeadline);
    days->setEnabled(!manualDeadline);
    hour->setEnabled(!manualDeadline);
    QObject::connect(overheadBox, &QCheckBox::toggled, overhead, [overhead](bool on) {
        // Unticking resets the percentage before closing it, so the disabled control does not keep
        // showing an old value.
        if (!on)
            overhead->setValue(0);
        overhead->setEnabled(on);
    });
    // Connected only after the box has its stored state. Otherwise the setChecked above could fire
    // this handler and overwrite the loaded days and hour with its defaults.
    QObject::connect(manual, &QCheckBox::toggled, days, [days, hour](bool on) {
        days->setValue(0);
        // Switching to manual clears the time to 0:00; switching back proposes 16:00 with 0 days,
        // not the values held before.
        hour->setTime(on ? QTime(0, 0) : QTime(16, 0));
        days->setEnabled(!on);
        hour->setEnabled(!on);
    });
}

// The prepared field list is ignored and the controls are read directly, because the stored form
// differs from the shown one: two tick boxes turn into a sentinel value and an inverted flag.
void scWriteJobType(TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &)
{
    // An unticked check field gives a null value, so the test is for null and not for false.
    const bool overhead = !dlg.Value(QStringLiteral("chk_rezsi")).isNull();
    // An unticked overhead box is written as -1, which scSetupJobTypeDialog reads back as "none".
    // A ticked box with 0 stays 0 and keeps its tick on the next opening.
    const QVariantMap doc{
        {QStringLiteral("job_type_id"), dlg.recordId},
        {QStringLiteral("rezsi_s"), overhead ? dlg.Value(QStringLiteral("e_rezsi")).toDouble() : -1.0},
        {QStringLiteral("deadline_days"), dlg.Value(QStringLiteral("e_deadline_days")).toInt()},
        {QStringLiteral("deadline_hours"), dlg.Value(QStringLiteral("tp_deadline_hours")).toDouble()},
        {QStringLiteral("deadline_manual"),
         dlg.Value(QStringLiteral("chk_manual_deadline")).isNull() ? QStringLiteral("y") : QString()}};
    scCall(QStringLiteral("service.write_job_type"), {ScheduleDocument(doc)});
}

} // namespace

namespace qiro::frontoffice {

// The definition is built on the first call and then shared for the rest of the run, so the
// returned reference can be kept. Texts that the hooks fetch with GetLangText are looked up at
// each use, not at this first call.
const TRegisterDef &BuyerOrderTypesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("order_type_frm"), 1013106, QStringLiteral("Rendelés típusok"), QString());
        d.SetTable(QStringLiteral("ORDER_TYPE"), QStringLiteral("order_type"), QStringLiteral("order_type_id"),
                   QStringLiteral("BUYER_ORDER_TYPE_ID"));
        d.logTable = QStringLiteral("order_type_brand");
        d.listSql = {QStringLiteral("select 1 from dual")};
        TRegisterColumn charge{QStringLiteral("ADD_CHARGE"), 0, QStringLiteral("Felár %")};
        charge.displayFormat = QStringLiteral("0.00");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("BRAND"), 2102554, QStringLiteral("Márka")},
                     charge,
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.invalidatedLookups = {QStringLiteral("get_buyer_order_type")};
        d.SetDialog(QStringLiteral("order_type_insupd_frm"), {1000201, 1000202, 1000203},
                    {QStringLiteral("Rendelés típus"), QStringLiteral("Rendelés típus"),
                     QStringLiteral("Rendelés típus")},
                    QString());
        TRegisterField brand = scField("dbc_brand", "BRAND_ID", "pbrand_id", 2102554, "Márka", TFieldKind::Lookup);
        // "order by 2" sorts by the second selected column, the brand name.
        brand.lookupSql = QStringLiteral("select brand_id, brand from ncar_brand order by 2");
        TRegisterField charges = scField("e_charge", "ADD_CHARGE", "padd_charge", 0, "Felár %", TFieldKind::Float);
        charges.minimum = 0;
        charges.maximum = 100;
        charges.decimals = 2;
        charges.emptyAsNull = false;
        d.fields = {scNameField("ebx_Description", "DESCRIPTION", "pdescription", 40), brand, charges};
        // New and changed records go to the same procedure, with the record id in "pid". The id it
        // returns in "result" is picked up by the afterWrite hook.
        d.insertProc = QStringLiteral("write_buyer_order_type");
        d.updateProc = QStringLiteral("write_buyer_order_type");
        d.idParam = QStringLiteral("pid");
        d.langParam.clear();
        d.commitParam = false;
        d.outputParams = {QStringLiteral("result")};
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            scLoad(f, q, "ClientSupportInterface.get_buyer_order_type", true, false);
        };
        // The types the system itself uses stay.
        d.hooks.panelUpdated = [](TMasterRegisterForm &f) {
            // Any non-blank SYSTEM_TYPE closes the delete button. The hook only ever disables; it
            // does not open the button for other rows.
            if (!f.CurrentValue(QStringLiteral("SYSTEM_TYPE")).toString().trimmed().isEmpty())
                f.b_del_rec->setEnabled(false);
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            // In view mode there is nothing to confirm, so the OK button is taken away.
            dlg.btn_Ok->setVisible(dlg.mode != 2);
            if (dlg.mode == 1 && dlg.recordId <= 0)
                AppMessageDlg(QStringLiteral("error"), mtError, mbOK);
        };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            // An empty lookup converts to 0 and is refused like an invalid id. With the default
            // texts the message reads "Márka kötelező!".
            if (dlg.Value(QStringLiteral("dbc_brand")).toInt() > 0)
                return true;
            return dlg.Refuse(0,
                              FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")),
                                      {GetLangText(2102554, QStringLiteral("Márka"))}),
                              QStringLiteral("dbc_brand"));
        };
        d.hooks.afterWrite = [](TMasterEditDialog &dlg) {
            // After a new record the dialog has no valid id yet, so the returned one is taken
            // over. A missing or zero result leaves the id as it was.
            const int id = dlg.extra.value(QStringLiteral("result")).toInt();
            if (id > 0)
                dlg.recordId = id;
        };
        d.logTitle = [](TMasterRegisterForm &f) {
            return f.CurrentValue(QStringLiteral("DESCRIPTION")).toString() + u' ' +
                   f.CurrentValue(QStringLiteral("BRAND")).toString();
        };
        return d;
    }();
    return def;
}

// Job types can only be modified here: the hooks remove creating, deleting and the log, and
// scWriteJobType sends the settings but not the name.
const TRegisterDef &JobTypesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("job_type_frm"), 1004298, QStringLiteral("Munka típus"), QString());
        d.SetTable(QStringLiteral("job_type"), QStringLiteral("job_type"), QStringLiteral("job_type_id"),
                   QStringLiteral("JOB_TYPE_ID"));
        d.descriptionField = QStringLiteral("JOB_TYPE_NAME");
        // The list has no deleted mark, so the deleted field is cleared after SetTable and the
        // "Deleted too" box is hidden in setupWindow.
        d.deletedField.clear();
        d.listSql = {QStringLiteral("select 1 from dual")};
        // The grid shows REZSI_S_0, while the dialog's setup goes back to the raw REZSI_S, in
        // which a negative number means no overhead.
        TRegisterColumn overhead{QStringLiteral("REZSI_S_0"), 0, QStringLiteral("Rezsi anyag %")};
        overhead.displayFormat = QStringLiteral("0.00");
        TRegisterColumn manual{QStringLiteral("MANUAL_DEADLINE"), 0, QStringLiteral("Manuális határidő")};
        manual.checkBox = true;
        d.columns = {{QStringLiteral("JOB_TYPE_NAME"), 1000053, QStringLiteral("Megnevezés"), true},
                     overhead,
                     manual,
                     {QStringLiteral("DEADLINE_DAYS"), 0, QStringLiteral("Határidő nap")},
                     {QStringLiteral("DEADLINE_HOUR_TEXT"), 0, QStringLiteral("Határidő óra")}};
        d.invalidatedLookups = {QStringLiteral("get_job_type")};
        d.SetDialog(QStringLiteral("job_type_insupd_frm"), {1004298, 1004298, 1004298},
                    {QStringLiteral("Munka típus"), QStringLiteral("Munka típus"), QStringLiteral("Munka típus")},
                    QString());
        // These fields carry no parameter names because the write hook builds its own document
        // from the control names. Renaming a control therefore means changing scSetupJobTypeDialog
        // and scWriteJobType too: a lookup by the old name would leave the linked boxes without
        // their behaviour.
        TRegisterField name = scField("e_job_type_name", "JOB_TYPE_NAME", "", 1000053, "Megnevezés");
        TRegisterField overheadBox = scField("chk_rezsi", "", "", 0, "Rezsi anyag", TFieldKind::Check);
        TRegisterField percent = scField("e_rezsi", "REZSI_S_0", "", 0, "Rezsi anyag %", TFieldKind::Float);
        percent.maximum = 100;
        percent.decimals = 2;
        percent.emptyAsNull = false;
        TRegisterField manualBox =
            scField("chk_manual_deadline", "", "", 0, "Manuális határidő", TFieldKind::Check);
        TRegisterField days = scField("e_deadline_days", "DEADLINE_DAYS", "", 0, "Határidő nap", TFieldKind::Integer);
        days.maximum = 999;
        days.emptyAsNull = false;
        TRegisterField hour = scField("tp_deadline_hours", "DEADLINE_HOURS", "", 0, "Határidő óra", TFieldKind::Time);
        hour.emptyAsNull = false;
        d.fields = {name, overheadBox, percent, manualBox, days, hour};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &, TZRpcClientDBQuery &q) {
            q.LoadJsonResult(scCall(QStringLiteral("ClientSupportInterface.get_job_type"), {}));
        };
        d.hooks.setupWindow = [](TMasterRegisterForm &f) {
            // Hiding the button alone would not say that new records are refused, so the
            // permission is switched off as well.
            f.allowNew = false;
            for (QWidget *w : std::initializer_list<QWidget *>{f.b_new_rec, f.b_del_rec, f.b_log, f.cbx_deleted_too})
                w->hide();
        };
        // Answers true for Modify and false for any other action, in line with the hidden buttons.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction action) {
            return action == TRegisterAction::Modify;
        };
        d.hooks.lockInfo = [](TMasterRegisterForm &f) { return f.windowTitle(); };
        // A double click opens the same dialog, without taking the lock.
        d.hooks.doubleClick = [](TMasterRegisterForm &f) {
            // The hook returns true on each path, also when no row is focused and nothing is
            // opened.
            if (!f.HasCurrentRow())
                return true;
            int saved = 0;
            // Opened in mode 1 with the row's current values. The id handed back in "saved" is not
            // needed, since an existing record keeps its id; the list is reloaded only if the edit
            // reports success.
            if (qiro::masterdata::EditRegisterRecord(f.Def(), f.currentId, qiro::masterdata::RegisterLanguageId(), 1,
                                                     f.CurrentRow(), saved)) {
                f.changed = true;
                f.RefreshList();
            }
            return true;
        };
        d.hooks.setupDialog = &scSetupJobTypeDialog;
        d.hooks.write = &scWriteJobType;
        return d;
    }();
    return def;
}

// Names for the check-list slots. ShowChecklistNameList uses this register as a picker, which is
// why its loadList hook deals with a name given by the caller.
const TRegisterDef &ChecklistNamesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("wkf_checklist_names_frm"), 1013243,
                    QStringLiteral("Munkalap checklista megnevezések"), QString());
        d.SetTable(QStringLiteral("wkf_checklist_names"), QStringLiteral("wkf_checklist_names"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.invalidatedLookups = {QStringLiteral("get_wkf_checklist_names")};
        d.SetDialog(QStringLiteral("wkf_checklist_names_insupd_frm"), {1000208, 1000209, 1000210},
                    {QStringLiteral("Felvitel"), QStringLiteral("Módosítás"), QStringLiteral("Adatok")}, QString());
        d.fields = {scNameField("e_description", "DESCRIPTION", "description", 40)};
        d.langParam.clear();
        d.commitParam = false;
        // Both sides are put in upper case, so "Csereautó" and "CSEREAUTÓ" count as the same name.
        d.duplicateSql = QStringLiteral("select id from wkf_checklist_names where upper(description) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.restoreRefusedTextId = 1012774;
        d.restoreRefusedText = QStringLiteral("A rekord nem állítható vissza, mert már van ilyen élő szállító!");
        d.deleteRefusedTextId = 1012775;
        d.deleteRefusedText = QStringLiteral("A rekord nem törölhető, mert már van ilyen törölt rekord!");
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            // The call takes no arguments, so the "Deleted too" box has no influence on what is
            // fetched.
            q.LoadJsonResult(scCall(QStringLiteral("ClientSupportInterface.get_wkf_checklist_names"), {}));
            // A given name is looked for first (its beginning, in any case); only without
            // such a row does the list go to the id.
            const TField *name = q.FindField(QStringLiteral("DESCRIPTION"));
            // With "szerv" given, a row "Szervizkönyv" matches and the id is dropped, which leaves
            // the name to decide. A blank name, a missing column or no match keeps the caller's
            // id.
            const QString wanted = f.currentDescription.trimmed();
            for (int r = 0; name && !wanted.isEmpty() && r < q.RecordCount(); ++r)
                if (q.ValueAt(r, name).toString().startsWith(wanted, Qt::CaseInsensitive)) {
                    f.currentId = 0;
                    break;
                }
        };
        d.hooks.setupWindow = [](TMasterRegisterForm &f) {
            f.b_del_rec->hide();
            f.b_log->hide();
        };
        // A deleted name may be renamed too.
        d.hooks.panelUpdated = [](TMasterRegisterForm &f) {
            // Depends only on the modify permission and on there being a row; the deleted mark is
            // deliberately not consulted.
            f.b_mod_rec->setEnabled(f.allowModify && f.HasCurrentRow());
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            // Id 0 asks the server for a new row, otherwise the edited one is written. The answer
            // replaces the dialog's id only when it is positive.
            const QVariant id = scCall(
                QStringLiteral("service.write_wkf_checklist_names"),
                {ScheduleDocument({{QStringLiteral("pid"), dlg.mode == 0 ? 0 : dlg.recordId},
                        {QStringLiteral("description"), dlg.Text(QStringLiteral("e_description"))}})});
            if (id.toInt() > 0)
                dlg.recordId = id.toInt();
        };
        return d;
    }();
    return def;
}

// Deferral reasons are written through a single server method that takes id, language, name, memo
// and deleted flag by position. The dialog and the delete button both use it, so a change of that
// order has to be made in both hooks.
const TRegisterDef &DeferredReasonsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("deferred_reason_frm"), 1012735, QStringLiteral("Halasztás oka"), QString());
        d.SetTable(QStringLiteral("deferred_reason"), QStringLiteral("deferred_reason"),
                   QStringLiteral("deferred_reason_id"), QStringLiteral("DEFERRED_REASON_ID"));
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("DESCRIPTION"), 2001580, QStringLiteral("Name"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("service_params");
        d.invalidatedLookups = {QStringLiteral("get_deferred_reasons")};
        d.SetDialog(QStringLiteral("deferred_reason_insupd_frm"), {2003007, 2003009, 2003008},
                    {QStringLiteral("Elutasítás ok adatai"), QStringLiteral("Elutasítás ok adatai"),
                     QStringLiteral("Elutasítás ok adatai")},
                    QString());
        // scNameField sets the general name label; this register replaces it with its own text but
        // keeps the mandatory check and the first focus.
        TRegisterField name = scNameField("e_description", "DESCRIPTION", "", 50);
        name.labelId = 2001588;
        name.label = QStringLiteral("Name");
        TRegisterField memo = scField("m_memo", "MEMO", "", 2001572, "Memo", TFieldKind::Memo);
        memo.maxLength = 400;
        TRegisterField deleted = scField("cbDeleted", "DELETED", "", 1000267, "Törölt", TFieldKind::Check);
        d.fields = {name, memo, deleted};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            // This method takes the deleted flag as its only argument, hence deletedFirst.
            scLoad(f, q, "ClientSupportInterface.get_deferred_reasons", true, true);
        };
        // Marking and restoring go through the same write as the dialog, so the name stays.
        d.hooks.deleteRow = [](TMasterRegisterForm &f) {
            // One button serves both directions: on a deleted row it asks about restoring, on a
            // live one about deleting. "No" is the default answer, so pressing Enter by reflex
            // changes nothing.
            const bool restore = f.CurrentRowDeleted();
            if (AppMessageDlg(restore ? GetLangText(1001095, QStringLiteral("Visszaállítja a tételt?"))
                                      : GetLangText(1001094, QStringLiteral("Törli a tételt?")),
                              mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
                return false;
            // The lock is taken only after the confirmation, so a refused question leaves nothing
            // to release. Without the lock nothing is written.
            if (!f.Lock_rec())
                return false;
            try {
                // The whole record is sent again with only the flag changed: empty text brings a
                // deleted row back, "y" marks a live one. Leaving out name or memo would hand the
                // server blanks for them.
                scCall(QStringLiteral("ClientSupportInterface.WriteDeferredReason"),
                       {f.currentId, qiro::masterdata::RegisterLanguageId(),
                        f.CurrentValue(QStringLiteral("DESCRIPTION")), f.CurrentValue(QStringLiteral("MEMO")),
                        restore ? QString() : QStringLiteral("y")});
            } catch (...) {
                // The lock is released on failure too and the error passed on; otherwise the row
                // would stay locked after a failed call.
                f.Unlock_rec();
                throw;
            }
            f.Unlock_rec();
            return true;
        };
        // Every new, modify and view of the list goes through the reason's own opening.
        d.hooks.editRecord = [](TMasterRegisterForm &, int mode, int id, int langId, const QVariantMap &values,
                                int &savedId) {
            // The row's values travel as plain text; a new record has none, and missing keys
            // become empty strings.
            return ShowDeferredReasonEdit(id, langId, mode, values.value(QStringLiteral("DESCRIPTION")).toString(),
                                          values.value(QStringLiteral("MEMO")).toString(),
                                          values.value(QStringLiteral("DELETED")).toString(), savedId);
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            // The arguments follow the same order as in the deleteRow hook. For a new record the
            // id is 0, whatever the dialog holds.
            const QVariant id = scCall(QStringLiteral("ClientSupportInterface.WriteDeferredReason"),
                                       {dlg.mode == 0 ? 0 : dlg.recordId, dlg.langId,
                                        dlg.Text(QStringLiteral("e_description")), dlg.Text(QStringLiteral("m_memo")),
                                        DeletedFlagText(!dlg.Value(QStringLiteral("cbDeleted")).isNull())});
            if (id.toInt() > 0)
                dlg.recordId = id.toInt();
        };
        return d;
    }();
    return def;
}

} // namespace qiro::frontoffice

// The register windows add nothing but their definition. That is a static object, so a reference
// to it stays valid while the window exists.
Torder_type_frm::Torder_type_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::BuyerOrderTypesRegister(), owner)
{
}

Tjob_type_frm::Tjob_type_frm(QWidget *owner) : TMasterRegisterForm(qiro::frontoffice::JobTypesRegister(), owner) {}

Twkf_checklist_names_frm::Twkf_checklist_names_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ChecklistNamesRegister(), owner)
{
}

Tdeferred_reason_frm::Tdeferred_reason_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::DeferredReasonsRegister(), owner)
{
}

// --- Check-list slots --------------------------------------------------------------

namespace {

// The key ties a slot to the server record and to its control: "rent_car" gives the columns
// "rent_car_id" and "rent_car_name" and the control "e_rent_car_name". A key changed here without
// the server's side would load as empty. The labels are fixed texts, not looked up by language.
const struct
{
    const char *key;
    const char *label;
} kChecklistSlots[] = {
    {"vhc_licence", "Forgalmi engedély"},      {"szervizfuzet", "Szervizkönyv"},
    {"return_part", "Cserélt alkatrészek"},     {"rent_car", "Csereautó"},
    {"supply_to_home", "Házhozszállítás"},      {"extra_guar", "Kiterjesztett garancia"},
    {"beszallitas", "Beszállítás"},             {"elozetes_vizsgalat", "Előzetes vizsgálat"},
};

} // namespace

// One row is built per slot from a single server record, whose columns are named after the slot
// keys. The window keeps an id beside each text box, and only the ids are written back.
Tset_wkf_checklist_names_frm::Tset_wkf_checklist_names_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("set_wkf_checklist_names_frm"));
    setWindowTitle(scText(1013243, "Munkalap checklista megnevezések"));
    auto *form = new QFormLayout;
    // The slot record: a key it does not have counts as no name.
    TZRpcClientDBQuery record;
    record.LoadJsonResult(scCall(QStringLiteral("service.get_wkf_checklist_names_brand"), {}));
    const auto value = [&record](const QString &key) {
        // With no record, or without the column, the value is a null variant, which reads as id 0
        // and an empty name.
        const TField *f = record.RecordCount() > 0 ? record.FindField(key) : nullptr;
        return f ? record.ValueAt(0, f) : QVariant();
    };
    for (const auto &s : kChecklistSlots) {
        TSlot slot;
        slot.key = QLatin1String(s.key);
        slot.box = new TZComboEdit(this);
        slot.box->setObjectName(QStringLiteral("e_") + slot.key + QStringLiteral("_name"));
        slot.id = value(slot.key + QStringLiteral("_id")).toInt();
        slot.box->setText(value(slot.key + QStringLiteral("_name")).toString());
        form->addRow(QString::fromUtf8(s.label), slot.box);
        slotBoxes.append(slot);
    }
    // Runs after all slots are appended and captures the index, not a reference: appending may
    // move the list's elements, while an index stays right as long as the list is not reordered.
    for (int i = 0; i < slotBoxes.size(); ++i) {
        connect(slotBoxes[i].box, &TZComboEdit::OnButtonClick, this, [this, i] { chooseName(i); });
        // A typed name is no chosen name.
        connect(slotBoxes[i].box, &QLineEdit::textEdited, this, [this, i] { slotBoxes[i].id = 0; });
    }
    b_ok = NamedButton(this, "b_ok", 1000148, "&Rendben");
    b_exit = NamedButton(this, "b_exit", 1000142, "Kilép");
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Looks a box up by slot key and gives null for an unknown key, so callers have to check the
// result.
TZComboEdit *Tset_wkf_checklist_names_frm::SlotBox(const QString &key) const
{
    for (const TSlot &slot : slotBoxes)
        if (slot.key == key)
            return slot.box;
    return nullptr;
}

// Works on copies of id and text. If the list is closed without a new choice, the slot keeps both,
// including a typed text whose id is already 0.
void Tset_wkf_checklist_names_frm::chooseName(int index)
{
    TSlot &slot = slotBoxes[index];
    int id = slot.id;
    QString name = slot.box->text();
    if (ShowChecklistNameList(id, name, true, true, false)) {
        slot.id = id;
        slot.box->setText(name);
    }
}

void Tset_wkf_checklist_names_frm::b_okClick()
{
    QVariantMap doc{{QStringLiteral("pbrand"), 0}};
    // Only ids are sent. A name that was typed but not chosen from the list therefore goes out as
    // 0, whatever its box shows.
    for (const TSlot &slot : std::as_const(slotBoxes))
        doc.insert(slot.key + QStringLiteral("_id"), slot.id);
    try {
        scCall(QStringLiteral("service.write_wkf_checklist_names_brand"), {ScheduleDocument(doc)});
    } catch (const std::exception &e) {
        // The error is shown and the window stays open with its entries, so the user can try again
        // or leave.
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    accept();
}

// --- Job types per brand --------------------------------------------------------------

Tjob_type_brand_frm::Tjob_type_brand_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("job_type_brand_frm"));
    setWindowTitle(scText(1013201, "Megjelenítendő munka típusok"));
    dbc_brands = new QComboBox(this);
    dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
    auto *brandLabel = new QLabel(scText(2102554, "Márka"), this);
    lb_fields = new QListWidget(this);
    lb_fields->setObjectName(QStringLiteral("lb_fields"));
    dld_fields = new TZDualListDialog(this);
    dld_fields->SetName(QStringLiteral("dld_fields"));
    dld_fields->Title = windowTitle();
    b_define = NamedButton(this, "b_define", 1003197, "Define");
    b_ok = NamedButton(this, "b_ok", 1000035, "Ok");
    b_cancel = NamedButton(this, "b_cancel", 1000036, "Cancel");

    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(brandLabel);
    top->addWidget(dbc_brands, 1);
    layout->addLayout(top);
    layout->addWidget(lb_fields, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_define);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);

    TMainForm *main = TMainForm::Instance();
    // The brand choice appears only where the main window has its brand field showing. LoadBrand
    // and b_okClick read the hidden state again and then use brand 0.
    const bool brandShown = main && main->e_brand && !main->e_brand->isHidden();
    brandLabel->setVisible(brandShown);
    dbc_brands->setVisible(brandShown);
    Tdata_mod *dm = Tdata_mod::Instance();
    for (const QVariantMap &row : RegisterQueryRows(QStringLiteral("select brand_id, brand from ncar_brand order by 2")))
        dbc_brands->addItem(row.value(QStringLiteral("BRAND")).toString(), row.value(QStringLiteral("BRAND_ID")));
    // The session's brand is preselected; if it is not in the list, or there is no data module,
    // the first entry is taken.
    const int own = dm ? dbc_brands->findData(dm->CurrentBrandId()) : -1;
    dbc_brands->setCurrentIndex(own >= 0 ? own : 0);

    QStringList names;
    // Only types of work type 1 are offered. Their names are what the lists carry, and jobTypes is
    // the table that leads back from a name to its id.
    for (const QVariantMap &row : RegisterQueryRows(QStringLiteral(
             "select job_type_id, paramsname('job_type', def_language, job_type_id) name from job_type where "
             "worktype_id = 1 order by job_type_id"))) {
        jobTypes.append({row.value(QStringLiteral("JOB_TYPE_ID")).toInt(), row.value(QStringLiteral("NAME")).toString()});
        names << jobTypes.last().name;
    }
    dld_fields->Language()->SetDefaultItems(names);
    // Connected after the combo has been filled and set, so building the window does not load
    // brands in passing. The explicit LoadBrand below makes the one initial load and needs
    // jobTypes to be complete by then.
    connect(dbc_brands, &QComboBox::currentIndexChanged, this, [this] { LoadBrand(); });
    connect(b_define, &QPushButton::clicked, this, [this] { b_defineClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    LoadBrand();
    FinishCreate();
}

void Tjob_type_brand_frm::LoadBrand()
{
    // isHidden() is used because this also runs from the constructor, when the window is not yet
    // on screen and isVisible() would be false even for a combo that will be shown.
    const int brand = dbc_brands->isHidden() ? 0 : dbc_brands->currentData().toInt();
    QStringList chosen;
    const QVariant reply = scCall(QStringLiteral("ClientSupportInterface.get_job_type"), {brand});
    TZRpcClientDBQuery rows;
    rows.LoadJsonResult(reply);
    const TField *id = rows.FindField(QStringLiteral("JOB_TYPE_ID"));
    const TField *work = rows.FindField(QStringLiteral("WORKTYPE_ID"));
    // The server's row order is kept, since it is the display order that b_okClick later writes as
    // item_index. Rows of another work type are skipped, and so are ids that jobTypes does not
    // know.
    for (int r = 0; id && r < rows.RecordCount(); ++r) {
        if (work && rows.ValueAt(r, work).toInt() != 1)
            continue;
        for (const TJobType &type : std::as_const(jobTypes))
            if (type.id == rows.ValueAt(r, id).toInt())
                chosen << type.name;
    }
    lb_fields->clear();
    lb_fields->addItems(chosen);
    // The destination side is set first, then the available side is filled by the shared helper;
    // b_defineClick repeats the same two steps.
    dld_fields->DstItems = chosen;
    Tdata_mod::FillDualListAvailable(dld_fields);
}

void Tjob_type_brand_frm::b_defineClick()
{
    QStringList chosen;
    // The chooser is refilled from the visible list, which drops what an earlier, cancelled run
    // may have left in it. Cancelling leaves the visible list untouched.
    for (int i = 0; i < lb_fields->count(); ++i)
        chosen << lb_fields->item(i)->text();
    dld_fields->DstItems = chosen;
    Tdata_mod::FillDualListAvailable(dld_fields);
    if (!dld_fields->Execute())
        return;
    lb_fields->clear();
    lb_fields->addItems(dld_fields->DstItems);
}

// Turns the visible names back into ids and sends one entry for each job type: position from 0 for
// the listed ones, -1 for the rest. With types 2, 5 and 7 and the list showing 5 then 2, the
// entries are 5 at 0, 2 at 1 and 7 at -1.
void Tjob_type_brand_frm::b_okClick()
{
    QVariantList entries;
    QList<int> shown;
    for (int i = 0; i < lb_fields->count(); ++i)
        for (const TJobType &type : std::as_const(jobTypes))
            if (type.name == lb_fields->item(i)->text() && !shown.contains(type.id)) {
                // The id is noted before the index is computed, so size minus one is the
                // zero-based position. Because noted ids are skipped, two types that share a name
                // still get one list line each.
                shown << type.id;
                entries.append(ScheduleDocument({{QStringLiteral("job_type_id"), type.id},
                                      {QStringLiteral("item_index"), int(shown.size()) - 1}}));
                break;
            }
    // Types left out are sent too, with -1, so the server is told outright that they are not
    // shown.
    for (const TJobType &type : std::as_const(jobTypes))
        if (!shown.contains(type.id))
            entries.append(ScheduleDocument({{QStringLiteral("job_type_id"), type.id}, {QStringLiteral("item_index"), -1}}));
    try {
        QVariant list;
        JsonNewArrayOf(entries, list);
        scCall(QStringLiteral("service.set_job_type"),
               {dbc_brands->isHidden() ? 0 : dbc_brands->currentData().toInt(), 1, list});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    accept();
}

// --- Openers --------------------------------------------------------------------------

int ShowBuyerOrderTypes(int defaultId, QString &description, bool allowNew, bool allowModify)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the right the caller gets its own id back and the description stays as it was, the
    // same as if nothing had been chosen.
    if (dm && !dm->CheckRight(QStringLiteral("part_edit")))
        return defaultId;
    return qiro::masterdata::ChooseFromRegister([](QWidget *owner) { return new Torder_type_frm(owner); }, defaultId,
                                                description, allowNew, allowModify);
}

void ShowJobTypes()
{
    // The register is handed over as a factory, so OpenRegister decides when the window is created
    // and with which owner.
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tjob_type_frm(owner); });
}

void ShowJobTypesPerBrand()
{
    Tjob_type_brand_frm window(QApplication::activeWindow());
    window.ShowModal();
}

void ShowChecklistSlotNames()
{
    Tset_wkf_checklist_names_frm window(QApplication::activeWindow());
    window.ShowModal();
}

bool ShowChecklistNameList(int &id, QString &description, bool allowNew, bool allowModify, bool hideSelect)
{
    // A copy goes into the chooser, so the caller's text changes only when the function returns
    // true.
    QString name = description;
    const int chosen = qiro::masterdata::ChooseFromRegister(
        [](QWidget *owner) { return new Twkf_checklist_names_frm(owner); }, id, name, allowNew, allowModify, nullptr,
        [hideSelect](TMasterRegisterForm &f) {
            if (hideSelect)
                f.b_ok->hide();
        });
    // False means nothing chosen or nothing changed. If entry 4 was renamed in the list and chosen
    // again, the id is equal but the name differs, so the result is true and the new name reaches
    // the caller.
    if (chosen <= 0 || (chosen == id && name == description))
        return false;
    id = chosen;
    description = name;
    return true;
}

int ShowDeferredReasons(int defaultId, QString &description, bool allowNew, bool allowModify, bool hideSelect)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Either right is enough. The viewing right is tried first, and CheckRight on the editing
    // right is reached only when that fails.
    if (dm && !HasRight(QStringLiteral("service_params_view"), false) && !dm->CheckRight(QStringLiteral("service_params")))
        return defaultId;
    // Without a select button there is nothing to choose, so the list is opened as a plain
    // register and the caller keeps its id.
    if (hideSelect) {
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Tdeferred_reason_frm(owner); });
        return defaultId;
    }
    return qiro::masterdata::ChooseFromRegister([](QWidget *owner) { return new Tdeferred_reason_frm(owner); },
                                                defaultId, description, allowNew, allowModify);
}

// The server's form of the mark is "y" or empty text, and the write hook of the deferred reasons
// passes it on like this.
QString DeletedFlagText(bool deleted)
{
    return deleted ? QStringLiteral("y") : QString();
}

// Opens the reason dialog directly from given values. The register's editRecord hook uses it as
// well, so editing from the list and from elsewhere takes the same path and ends in the
// definition's write hook.
bool ShowDeferredReasonEdit(int id, int langId, int mode, const QString &name, const QString &memo,
                            const QString &deletedText, int &resultId)
{
    const qiro::masterdata::TRegisterDef &def = qiro::frontoffice::DeferredReasonsRegister();
    TMasterEditDialog dialog(def, QApplication::activeWindow());
    // The deleted value is passed as null and the box is set by hand just below, so the tick
    // depends on the exact text "y" and not on how the dialog reads other texts.
    dialog.Setup(mode, id, langId,
                 {{QStringLiteral("DESCRIPTION"), name}, {QStringLiteral("MEMO"), memo}, {QStringLiteral("DELETED"), QVariant()}});
    // The stored flag is "y" or nothing; any other text is a live reason.
    if (auto *deleted = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("cbDeleted"))))
        deleted->setChecked(deletedText == QLatin1String("y"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A view stores nothing, whatever closed it.
    if (mode == 2)
        return false;
    // For a new reason the write hook has by now replaced the dialog's id with the one from the
    // server, so the caller can find the new row. On the earlier returns resultId is left
    // untouched.
    resultId = dialog.recordId;
    return dialog.saved;
}
