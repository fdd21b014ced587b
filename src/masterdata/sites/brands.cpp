/*
 * Builds one shared definition of the make register (table, SQL, columns, dialog fields, hooks)
 * and opens the list, picker, search and edit dialog from it. The hooks cast the window to
 * Tncar_brand_frm and read its systemOnly and searchName, which bcPick sets, so the definition
 * works only with windows of that class. The searches first query the table themselves and fall
 * back to the picker when the answer is not a single make. In the edit dialog, dialog.extra
 * carries the values that have no field of their own, the project and the calendar settings, from
 * setup to the save parameters.
 */
#include "masterdata/sites/brands.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/mergedialog.h"
#include "masterdata/register/registerservices.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace qiro::masterdata;

namespace {

// A colour as the calendars keep it: 0x00BBGGRR.
int bcColorRef(const QColor &c)
{
    // With red 0xE6, green 0xE1 and blue 0xD2 the result is 0xD2E1E6; red sits in the lowest byte,
    // the reverse of the usual RGB notation.
    return (c.blue() << 16) | (c.green() << 8) | c.red();
}

// Presence test for flag columns: null and blanks count as unset, while any other text counts as
// set, even "N". Use bcIsY where the letter itself matters.
bool bcSet(const QVariant &value)
{
    return !value.toString().trimmed().isEmpty();
}

// Stricter than bcSet: "y" and " Y " pass, but another mark such as "E" does not.
bool bcIsY(const QVariant &value)
{
    return value.toString().trimmed().toUpper() == QLatin1String("Y");
}

// The picker's rights: the view or the edit right; without either both are reported.
bool bcMayPick()
{
    if (HasRight(QStringLiteral("car_params_view"), false) || HasRight(QStringLiteral("car_params"), false))
        return true;
    // Reached only when both tests above failed. The results of the two calls are ignored, because
    // the answer is already no; without a data module the refusal stays silent.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->CheckRight(QStringLiteral("car_params_view"));
        dm->CheckRight(QStringLiteral("car_params"));
    }
    return false;
}

// The text of the main window's make field (where the pickers open without a name).
QString bcMainBrandText()
{
    TMainForm *main = TMainForm::Instance();
    return main && main->e_brand ? main->e_brand->text().trimmed() : QString();
}

// The text is compared as a literal prefix, without LIKE, so % and _ typed by the user are
// ordinary characters: "fo" finds "Ford" but not "Alfo". The query it is added to must alias
// ncar_brand as a and bind :pname.
QString bcPrefixCondition()
{
    return QStringLiteral(" and substr(upper(trim(a.brand)), 1, length(upper(trim(:pname)))) = upper(trim(:pname))");
}

// Created on first use and kept for the program's life, so RunMergeDialog and the dialog built in
// btn_abridgementClick work from the same object.
const TMergeDef &bcMerge()
{
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("ncar_brand_concatenate_frm");
        m.procedure = QStringLiteral("ncar_brand_merge");
        // The typed text is where the picker starts, and makes can be neither added nor modified
        // from there. ChooseBrand gives back sourceId after a cancel, so an earlier choice stays;
        // with sourceId 0 the result is 0 and the source field is left alone.
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &typed) {
            QString name = typed;
            const int chosen = ChooseBrand(sourceId, name, false, false, false, false, false);
            if (chosen <= 0)
                return 0;
            d.ceSource->setText(name);
            return chosen;
        };
        return m;
    }();
    return def;
}

TRegisterDef bcDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_brand_frm"), 1000692, QStringLiteral("Gyártmány"),
                QStringLiteral("html/ncar_brand.html"));
    d.SetTable(QStringLiteral("NCAR_BRAND"), QStringLiteral("ncar_brand"), QStringLiteral("brand_id"),
               QStringLiteral("BRAND_ID"));
    // The position of each entry matters: beforeOpen writes the system filter into entry 6 and
    // appends the prefix to entry 7. The hooks look the columns up by name, so a column dropped
    // here would read as empty there, and the calendar values would turn into their defaults.
    d.listSql = {
        QStringLiteral("select a.brand_id, a.brand description, a.memo, a.default_type, a.system_type, a.def_neto,"),
        QStringLiteral("       a.arrest_kezel, a.use_fin, a.from_service, a.projectguid, a.deleted, a.starttime, a.endtime,"),
        QStringLiteral("       a.timescale, a.refresh_time, a.worktimecolor, a.worktime_all_color, a.advanced_color,"),
        QStringLiteral("       a.wkf_ordered_color, a.wkf_in_work_color, a.wkf_closed_color, a.wkf_invoiced_color,"),
        QStringLiteral("       a.picked_color, a.work_started_color, a.work_suspensed_color, a.work_deleted_color,"),
        QStringLiteral("       a.work_web_color, a.task_plan_color, a.task_fact_color, a.task_deleted_color "
                       "from ncar_brand a where 1 = 1"),
        QString(),
        QStringLiteral("and a.deleted is null"),
    };
    // Zero-based index of the "deleted is null" entry in listSql; it has to move together with
    // that list and with the sql[7] used in beforeOpen.
    d.filterLine = 7;
    d.liveFilter = QStringLiteral("and a.deleted is null");
    d.columns = {{QStringLiteral("BRAND_ID"), 1000404, QStringLiteral("Azonosító")},
                 {QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("DEFAULT_TYPE"), 1000809, QStringLiteral("Alapértelmezett")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.viewRight = QStringLiteral("car_params_view");
    d.editRight = QStringLiteral("car_params");
    d.logTextId = 1000352;
    d.SetDialog(QStringLiteral("ncar_brand_insupd_frm"), {1000693, 1000694, 1000695},
                {QStringLiteral("Új gyártmány"), QStringLiteral("Gyártmány módosítása"),
                 QStringLiteral("Gyártmány megtekintése")},
                QStringLiteral("html/ncar_brand.html#ncar_brand_insupd"));
    d.dialogFactory = MakeRegisterDialog<Tncar_brand_insupd_frm>;
    TRegisterField id{QStringLiteral("ebx_id"), QStringLiteral("BRAND_ID"), QString(), 1000404,
                      QStringLiteral("Azonosító")};
    id.maxLength = 40;
    TRegisterField name{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"), QStringLiteral("pdescription"),
                        1000155, QStringLiteral("M&egnevezés")};
    name.maxLength = 30;
    name.requiredTextId = 1000275;
    name.requiredText = QStringLiteral("Description required!");
    name.firstFocus = true;
    TRegisterField memo{QStringLiteral("memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                        QStringLiteral("Megjegy&zés"), TFieldKind::Memo};
    // The three boxes write their own forms ("Y", "E", "y"): see extraParams.
    TRegisterField main{QStringLiteral("ChkDefault"), QString(), QString(), 1010256, QStringLiteral("Alap gyártmány"),
                        TFieldKind::Check};
    TRegisterField margin{QStringLiteral("ChkArresEgyedi"), QString(), QString(), 4000145,
                          QStringLiteral("Extra árrés különbözhet a jármű árréstől"), TFieldKind::Check};
    TRegisterField fin{QStringLiteral("chk_fin"), QString(), QString(), 1000206, QStringLiteral("FIN azonosítót használ"),
                       TFieldKind::Check};
    d.fields = {id, name, memo, main, margin, fin};
    d.insertProc = QStringLiteral("NCAR_BRAND_INS");
    d.updateProc = QStringLiteral("NCAR_BRAND_UPD");
    d.langParam.clear();
    // The same name in any case or with surrounding blanks, deleted makes too.
    d.duplicateSql = QStringLiteral("select brand_id from ncar_brand where upper(trim(brand)) = upper(trim(:pcode))");
    d.duplicateField = QStringLiteral("ebx_Description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");

    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tncar_brand_frm &>(w);
        form.btn_abridgement = w.AddButton("btn_abridgement", 2102597, QStringLiteral("Összevezetés"),
                                           [&form] { form.btn_abridgementClick(); });
        // Merging is switched off in a window opened with a search prefix. The name must be in the
        // form before this hook runs.
        if (!form.searchName.isEmpty())
            form.btn_abridgement->setEnabled(false);
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        auto &form = static_cast<Tncar_brand_frm &>(w);
        QStringList sql = query.Sql();
        // Assigned anew at each opening, not appended, so repeated refreshes do not pile up
        // conditions and a changed systemOnly takes effect.
        sql[6] = form.systemOnly ? QStringLiteral(" and system_type is not null") : QString();
        // The search picker's prefix holds for the first list only.
        if (!form.searchName.isEmpty() && !form.extra.value(QStringLiteral("prefixUsed")).toBool()) {
            sql[7] += bcPrefixCondition();
            form.extra.insert(QStringLiteral("prefixUsed"), true);
        }
        query.SetSql(sql);
        // Decided by the SQL text and not by prefixUsed: whenever the entry still holds the
        // placeholder it must get its value, also on openings after the one that added it.
        if (sql[7].contains(QLatin1String(":pname")))
            SetRegisterParam(query, QStringLiteral("pname"), form.searchName);
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tncar_brand_frm &>(w);
        // The FIN flag counts only for the main make: USE_FIN on another make gives false. bcPick
        // and SearchBrandWithFin apply the same rule to their rows, so the three must change
        // together.
        form.finFlag = bcSet(w.CurrentValue(QStringLiteral("DEFAULT_TYPE"))) && bcSet(w.CurrentValue(QStringLiteral("USE_FIN")));
    };
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        // Only deleting a live make is restricted; other actions, and Delete on a row already
        // marked deleted, pass through.
        if (action != TRegisterAction::Delete || w.CurrentRowDeleted())
            return true;
        // Tested before the main-make flag, so a make that is both system and main gets the system
        // message alone.
        if (bcSet(w.CurrentValue(QStringLiteral("SYSTEM_TYPE")))) {
            AppMessageDlg(GetLangText(4000053, QStringLiteral("Rendszer alapértelmezett gyártmány nem törölhetõ!")),
                          mtWarning, mbOK);
            return false;
        }
        if (bcSet(w.CurrentValue(QStringLiteral("DEFAULT_TYPE")))) {
            AppMessageDlg(GetLangText(4000054, QStringLiteral("Alapértelmezett gyártmány nem törölhetõ!")), mtWarning,
                          mbOK);
            return false;
        }
        return true;
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        const bool system = bcIsY(dialog.extra.value(QStringLiteral("SYSTEM_TYPE")));
        const bool isMain = bcIsY(dialog.extra.value(QStringLiteral("DEFAULT_TYPE")));
        dialog.Field(QStringLiteral("ebx_id"))->setEnabled(false);
        dialog.Field(QStringLiteral("ebx_Description"))->setEnabled(!system);
        // A ticked box is a non-null value and an unticked one a null string; extraParams relies
        // on this when it tests isNull. The "y" here is only the tick, not the letter that gets
        // saved.
        dialog.SetValue(QStringLiteral("ChkDefault"), isMain ? QStringLiteral("y") : QString());
        // A system make can become the main make; no make loses that flag here.
        dialog.Field(QStringLiteral("ChkDefault"))->setEnabled(system && !isMain);
        dialog.SetValue(QStringLiteral("ChkArresEgyedi"),
                        dialog.extra.value(QStringLiteral("ARREST_KEZEL")).toString() == QLatin1String("E")
                            ? QStringLiteral("y")
                            : QString());
        dialog.SetValue(QStringLiteral("chk_fin"), bcSet(dialog.extra.value(QStringLiteral("USE_FIN")))
                                                       ? QStringLiteral("y")
                                                       : QString());
        // Where the installation keeps projects, the make names the project it belongs to.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Everything below belongs to the project row, so setup needed in every installation has
        // to stand above this return. The stored PROJECTGUID remains in dialog.extra and is still
        // sent on save.
        if (!dm || !dm->GetSysParamFlag(QStringLiteral("project_exists")))
            return;
        auto *label = new QLabel(GetLangText(1000104, QStringLiteral("Project")), dialog.pnl_edit);
        label->setObjectName(QStringLiteral("lbl_project"));
        auto *project = new QLineEdit(dialog.pnl_edit);
        project->setObjectName(QStringLiteral("e_project"));
        project->setReadOnly(true);
        auto *choose = new QToolButton(dialog.pnl_edit);
        choose->setObjectName(QStringLiteral("b_prjsel"));
        choose->setText(QStringLiteral("..."));
        choose->setEnabled(dialog.mode != 2);
        auto *row = new QHBoxLayout;
        row->addWidget(project, 1);
        row->addWidget(choose);
        // Taken once before the widgets go in: adding the label raises rowCount, and a second call
        // would put the edit one row below its label.
        const int at = dialog.editLayout->rowCount();
        dialog.editLayout->addWidget(label, at, 0);
        dialog.editLayout->addLayout(row, at, 1);
        const QString code = dialog.extra.value(QStringLiteral("PROJECTGUID")).toString();
        project->setText(code.isEmpty() ? QString() : TNeighbourServices::GetProjectName(code));
        QObject::connect(choose, &QToolButton::clicked, &dialog, [&dialog, project] {
            // Starts the project picker on the present project. A cancel leaves both the code and
            // the shown name as they were.
            QString chosen = dialog.extra.value(QStringLiteral("PROJECTGUID")).toString(), name;
            if (!TNeighbourServices::SelectProjectForSearch(&dialog, chosen, name))
                return;
            // The code to be saved lives in dialog.extra, while the edit shows only the name; both
            // must be changed together, or the dialog would show one project and save another.
            dialog.extra.insert(QStringLiteral("PROJECTGUID"), chosen);
            project->setText(name);
        });
        // Delete in the project's edit takes the make out of its project.
        RunOnKey(project, Qt::Key_Delete, [&dialog, project] {
            // The choose button is disabled in view mode, but a read-only edit still receives
            // keys, so the mode has to be tested here.
            if (dialog.mode == 2)
                return;
            dialog.extra.insert(QStringLiteral("PROJECTGUID"), QString());
            project->clear();
        });
    };
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        const auto checked = [&](const char *name) { return !dialog.Value(QLatin1String(name)).isNull(); };
        params.append({QStringLiteral("pdefault_type"), checked("ChkDefault") ? QStringLiteral("Y") : QString()});
        params.append({QStringLiteral("pdef_neto"), QString()});
        // "E" is the one value for which setupDialog ticks this box; another letter would save but
        // show unticked at the next opening.
        params.append({QStringLiteral("parrest_kezel"), checked("ChkArresEgyedi") ? QStringLiteral("E") : QString()});
        params.append({QStringLiteral("puse_fin"), checked("chk_fin") ? QStringLiteral("y") : QString()});
        params.append({QStringLiteral("pfrom_service"), QString()});
        params.append({QStringLiteral("pprojectguid"), dialog.extra.value(QStringLiteral("PROJECTGUID")).toString()});
        // The dialog has no controls for the calendar, so its stored values are handed back with
        // each save, with gaps filled and ranges limited by BrandCalendarParams.
        params.append(BrandCalendarParams(dialog.extra));
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        return GetLangText(1000692, QStringLiteral("Gyártmány")) + QStringLiteral(" - ") + w.currentDescription;
    };
    return d;
}

} // namespace

namespace qiro::masterdata {

// The definition is built at the first call, and the reference stays valid afterwards, so windows
// and dialogs may keep it.
const TRegisterDef &BrandRegister()
{
    static const TRegisterDef def = bcDef();
    return def;
}

// Turns a row into the calendar part of the save parameters. The row's keys must be upper case,
// since the lookup converts the column name; a key in another case counts as missing and yields
// the default.
QList<QPair<QString, QVariant>> BrandCalendarParams(const QVariantMap &row)
{
    const auto value = [&](const char *column, const QVariant &fallback) {
        const QVariant v = row.value(QString::fromLatin1(column).toUpper());
        // Null, blank, zero and text that is not a number all give the default. A stored colour 0
        // (black) or a start time of 0 therefore comes out as the fallback.
        return v.isNull() || v.toString().trimmed().isEmpty() || v.toDouble() == 0 ? fallback : v;
    };
    // The default for worktimecolor follows the palette of the running application, so it can
    // differ between workplaces, unlike the fixed defaults below.
    const int window = bcColorRef(QApplication::palette().color(QPalette::Window));
    // Limits apply after the default is chosen. For ptimescale an empty value becomes 1 and then
    // 10, 45 stays 45, and 240 becomes 120; for prefresh_time an empty value gives 15 and 90 gives
    // 60.
    QList<QPair<QString, QVariant>> out = {
        {QStringLiteral("pstarttime"), value("starttime", 0.33333333)},
        {QStringLiteral("pendtime"), value("endtime", 0.70834)},
        // The time division's field starts at 10.
        {QStringLiteral("ptimescale"), std::clamp(value("timescale", 1).toInt(), 10, 120)},
        {QStringLiteral("prefresh_time"), std::clamp(value("refresh_time", 15).toInt(), 1, 60)},
    };
    // The defaults are in the 0x00BBGGRR order of bcColorRef, so 0xFF0000 is blue and not red.
    const QList<QPair<const char *, int>> colours = {
        {"worktimecolor", window},          {"worktime_all_color", 0xD2E1E6}, {"advanced_color", 0xFF3CFF},
        {"wkf_ordered_color", 0x40FF00},     {"wkf_in_work_color", 0x40FF00},  {"wkf_closed_color", 0x9B37FF},
        {"wkf_invoiced_color", 0x8000FF},    {"picked_color", 0xFFFF00},       {"work_started_color", 0xFF4F4F},
        {"work_suspensed_color", 0xFF0000}, {"work_deleted_color", 0xC0C0C0}, {"work_web_color", 0xB0FFFF},
        {"task_plan_color", 0x40FF00},       {"task_fact_color", 0x9B37FF},    {"task_deleted_color", 0xC0C0C0}};
    // The parameter is the column name with "p" in front: work_deleted_color without a value is
    // sent as pwork_deleted_color = 0xC0C0C0.
    for (const auto &c : colours)
        out.append({QStringLiteral("p") + QLatin1String(c.first), value(c.first, c.second).toInt()});
    return out;
}

} // namespace qiro::masterdata

Tncar_brand_frm::Tncar_brand_frm(QWidget *owner) : TMasterRegisterForm(BrandRegister(), owner) {}

// Merges another make into the one on the current row. The row's details are gathered first for
// the target box of the merge dialog, and the list and the cached lookups are renewed afterwards,
// whatever the outcome.
void Tncar_brand_frm::btn_abridgementClick()
{
    if (!HasCurrentRow() || !CheckEditRight())
        return;
    QStringList lines;
    // Blank fields give no line, so the target box lists only what is filled in; the identifier is
    // added separately and is always there.
    const auto line = [&](int textId, const QString &fallback, const QString &field) {
        const QString value = CurrentValue(field).toString().trimmed();
        if (!value.isEmpty())
            lines << GetLangText(textId, fallback) + QStringLiteral(": ") + value;
    };
    lines << GetLangText(2200095, QStringLiteral("Azonosító")) + QStringLiteral(": ") + QString::number(currentId);
    line(1010256, QStringLiteral("Alap gyártmány"), QStringLiteral("DEFAULT_TYPE"));
    line(1010257, QStringLiteral("Nettó"), QStringLiteral("DEF_NETO"));
    line(2200093, QStringLiteral("Megjegyzés"), QStringLiteral("MEMO"));
    line(2200064, QStringLiteral("Törölt"), QStringLiteral("DELETED"));
    // Stays false if the merge throws, so the user then sees the error followed by the message
    // that nothing was merged.
    bool merged = false;
    try {
        merged = RunMergeDialog(bcMerge(), currentId, QString(), currentDescription, [&lines](QWidget *owner) {
            auto *dialog = new TMasterMergeDialog(bcMerge(), owner);
            dialog->mTarget->setPlainText(lines.join(u'\n'));
            return dialog;
        });
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    AppMessageDlg(merged ? GetLangText(2200091, QStringLiteral("Az összevezetés megtörtént."))
                         : GetLangText(2200092, QStringLiteral("Nem történt összevezetés.")),
                  mtInformation, mbOK);
    // Set before the refresh, so a list that fails to reload does not lose the fact that data
    // changed.
    if (merged)
        changed = true;
    // Has its own try block so that an error while reloading is shown here and the lookups below
    // are still invalidated.
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    InvalidateRegisterLookups({QStringLiteral("get_brand")});
}

Tncar_brand_insupd_frm::Tncar_brand_insupd_frm(QWidget *owner) : TMasterEditDialog(BrandRegister(), owner) {}

namespace {

// Common end of the pickers. Without rights or without a choice it returns the id it was given and
// leaves name and fin untouched; fin may be null when the caller has no use for it.
int bcPick(int id, QString &name, bool *fin, bool allowNew, bool allowModify, bool systemOnly, bool browseOnly,
           const QString &searchName)
{
    if (!bcMayPick())
        return id;
    // The list opens at the caller's name, or at the make in the main window when that is blank.
    // This only sets the position; narrowing the list is the job of searchName.
    QString position = name.trimmed();
    if (position.isEmpty())
        position = bcMainBrandText();
    TChooseResult result;
    // A copy goes to the register, so whatever happens to it during a cancelled choice does not
    // reach the caller's name.
    QString text = position;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tncar_brand_frm(owner); }, id, text, allowNew, allowModify, nullptr,
        [&](TMasterRegisterForm &w) {
            // Hands the search settings to the window; beforeOpen and setupWindow read them from
            // there, not from the arguments.
            auto &form = static_cast<Tncar_brand_frm &>(w);
            form.systemOnly = systemOnly;
            form.searchName = searchName;
            if (browseOnly)
                w.SetChooseMode(false);
        },
        &result);
    if (result.id <= 0)
        return id;
    name = result.description;
    if (fin)
        *fin = bcSet(result.row.value(QStringLiteral("DEFAULT_TYPE"))) && bcSet(result.row.value(QStringLiteral("USE_FIN")));
    return chosen;
}

} // namespace

int ChooseBrand(int id, QString &name, bool allowNew, bool allowModify, bool, bool systemOnly, bool browseOnly)
{
    return bcPick(id, name, nullptr, allowNew, allowModify, systemOnly, browseOnly, QString());
}

// Tries to answer without a window. If "fo" fits only Ford, Ford is returned at once; if "f" fits
// Fiat and Ford, the picker opens with just these two. Rights are checked first, so without them
// no query runs and id comes back.
int SearchBrandWithFin(int id, QString &name, bool &fin, bool allowNew, bool allowModify, bool, bool alwaysShowList,
                       bool, const QString &, bool systemOnly)
{
    if (!bcMayPick())
        return id;
    QString prefix = name.trimmed();
    const QString system = systemOnly ? QStringLiteral(" and system_type is not null") : QString();
    QList<QVariantMap> rows;
    if (!prefix.isEmpty())
        rows = RegisterQueryRows(QStringLiteral("select a.brand_id, a.brand, a.default_type, a.use_fin from ncar_brand a "
                                                "where a.deleted is null") +
                                     system + bcPrefixCondition(),
                                 {{QStringLiteral("pname"), prefix}});
    // A prefix that matches nothing lists every live make.
    if (rows.isEmpty()) {
        // Cleared so that the picker, too, opens unfiltered. The caller's name is kept and still
        // serves as the starting position.
        prefix.clear();
        rows = RegisterQueryRows(QStringLiteral("select a.brand_id, a.brand, a.default_type, a.use_fin from ncar_brand a "
                                                "where a.deleted is null") +
                                 system);
    }
    // Also holds after the fallback: if the table has a single live make, it is returned even for
    // a blank or non-matching name, unless the caller insists on the list.
    if (rows.size() == 1 && !alwaysShowList) {
        const QVariantMap &row = rows.first();
        name = row.value(QStringLiteral("BRAND")).toString();
        fin = bcSet(row.value(QStringLiteral("DEFAULT_TYPE"))) && bcSet(row.value(QStringLiteral("USE_FIN")));
        return row.value(QStringLiteral("BRAND_ID")).toInt();
    }
    return bcPick(id, name, &fin, allowNew, allowModify, systemOnly, false, prefix);
}

// For callers that do not need the FIN flag: the same search, with the flag dropped.
int SearchBrand(int id, QString &name, bool allowNew, bool allowModify, bool editorFlag, bool alwaysShowList,
                bool secondFlag, const QString &kind, bool systemOnly)
{
    bool fin = false;
    return SearchBrandWithFin(id, name, fin, allowNew, allowModify, editorFlag, alwaysShowList, secondFlag, kind,
                              systemOnly);
}

void ShowBrandRegister()
{
    QString name;
    // Browsing, not choosing: the returned id and name are discarded. With the empty name the list
    // opens at the main window's make.
    ChooseBrand(0, name, true, true, true, false, true);
}

bool EditBrand(int id, int mode, const QVariantMap &row, int &newId)
{
    // Uses the same definition and dialog factory as the list, so the field rules and save
    // parameters set up in bcDef hold here as well.
    return EditRegisterRecord(BrandRegister(), id, RegisterLanguageId(), mode, row, newId,
                              BrandRegister().dialogFactory);
}
