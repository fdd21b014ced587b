/*
 * Defines the register of negotiation sub-statuses and opens it either as a chooser or as a plain
 * maintenance window. The chooser puts its two filters into the form's extra values, and the hook
 * that runs before the list opens turns them into lines of the SQL. A row that has a code counts
 * as a system category: it cannot be deleted, and in the dialog its name and main status are
 * locked. The chosen row travels back through the chooser's return value and reference parameters.
 */
#include "vehiclesales/parameters/vhcnegsubstatus.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>

using namespace qiro::masterdata;

namespace {

// The list's lines the window rewrites before each load.
constexpr int kNssSystemLine = 3, kNssDeletedLine = 4, kNssStatusLine = 5;

// SYSTEM_CATEGORY is not a stored column: the list query derives it as 'Y' when the row's code is
// not null. The dialog tests CODE itself, so the two tests have to stay in step.
bool nssIsSystem(const TMasterRegisterForm &f)
{
    return f.CurrentValue(QStringLiteral("SYSTEM_CATEGORY")).toString() == QLatin1String("Y");
}

} // namespace

const TRegisterDef &VhcNegSubstatusRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("vhc_neg_substatus_frm"), 4200252, QStringLiteral("Jármű tárgyalási napló alstátuszok"),
                    QStringLiteral("html/vhc_neg_substatus.html"));
        d.SetTable(QStringLiteral("VHC_NEG_SUBSTATUS"), QStringLiteral("vhc_neg_substatus"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.codeField = QStringLiteral("CODE");
        // The six entries are addressed by position: 0 select, 1 from, 2 where, then 3 system, 4
        // deleted and 5 status. A line added or removed before the end means changing the
        // constants above as well. The condition "tab.id IS NOT NULL" lets each later line begin
        // with "and", whichever of them are empty.
        d.listSql = {QStringLiteral("select tab.id, tab.guid, tab.code, tab.status_id, tab.deleted, "
                                    "decode(tab.deleted, null, 'N', 'Y') deleted_ind, decode(tab.code, null, 'N', 'Y') "
                                    "system_category, paramsname('vhc_neg_status', :langid, tab.status_id) status_desc, "
                                    "paramsname('vhc_neg_substatus', :langid, tab.id) description, "
                                    "paramsmemo('vhc_neg_substatus', :langid, tab.id) memo"),
                     QStringLiteral("from vhc_neg_substatus tab"), QStringLiteral("where tab.id IS NOT NULL"),
                     QString(), QStringLiteral("and tab.deleted is null"), QString()};
        d.filterLine = kNssDeletedLine;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("STATUS_DESC"), 4200256, QStringLiteral("Főstátusz"), false, false, false},
                     {QStringLiteral("SYSTEM_CATEGORY"), 2205410, QStringLiteral("Rendszer kategória")},
                     {QStringLiteral("DELETED_IND"), 1000267, QStringLiteral("Törölt"), false, true}};
        // These flags go by position in the column list, 2 being SYSTEM_CATEGORY and 3
        // DELETED_IND; a column inserted before them shifts both.
        d.columns[2].checkBox = true;
        d.columns[3].checkBox = true;
        d.deletedField = QStringLiteral("DELETED");
        d.viewRight = QStringLiteral("func_car_discount_view");
        d.editRight = QStringLiteral("func_car_discount_edit");
        d.newTextId = 1000139;
        d.deleteTextId = 1000141;
        d.logTextId = 1000505;
        d.SetDialog(QStringLiteral("vhc_neg_substatus_insupd_frm"), {4200253, 4200254, 4200265},
                    {QStringLiteral("Új alstátusz"), QStringLiteral("Alstátusz módosítása"), QStringLiteral("Alstátusz")},
                    QStringLiteral("html/vhc_neg_substatus.html#vhc_neg_substatus_insupd"));
        TRegisterField status{QStringLiteral("dblcmbSTATUS_ID"), QStringLiteral("STATUS_ID"),
                              QStringLiteral("pSTATUS_ID"), 4200256, QStringLiteral("Főstátusz")};
        status.kind = TFieldKind::Lookup;
        status.lookupSql = QStringLiteral("select tbl.id, paramsname('vhc_neg_status', :langid, tbl.id) description "
                                          "from vhc_neg_status tbl where tbl.id IS NOT NULL order by tbl.id");
        status.firstFocus = true;
        TRegisterField name{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                            QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés")};
        name.maxLength = 40;
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 2000;
        // This box has neither a list column nor a procedure parameter, so it is for display only;
        // the dialog setup fills it from the row's code.
        TRegisterField system{QStringLiteral("cb_system_category"), QString(), QString(), 2205410,
                              QStringLiteral("Rendszer kategória")};
        system.kind = TFieldKind::Check;
        d.fields = {status, name, memo, system};
        d.insertProc = QStringLiteral("PKG_VHC_NEGOTIATION.INSERT_VHC_NEG_SUBSTATUS");
        d.updateProc = QStringLiteral("PKG_VHC_NEGOTIATION.UPDATE_VHC_NEG_SUBSTATUS");
        d.deleteProc = QStringLiteral("PKG_VHC_NEGOTIATION.DELETE_VHC_NEG_SUBSTATUS");
        d.langParam = QStringLiteral("pLANGUAGE_ID");
        d.commitParam = false;
        // One name over every sub-status, deleted ones too, whatever the case.
        d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = 'VHC_NEG_SUBSTATUS' and "
                                        "upper(description) = upper(:pcode) and lang_id = :plang");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.hooks.beforeOpen = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            QStringList sql = q.Sql();
            if (sql.size() > kNssStatusLine) {
                sql[kNssSystemLine] = f.extra.value(QStringLiteral("systemOnly")).toBool()
                                          ? QStringLiteral("and tab.code IS NOT NULL")
                                          : QString();
                // A missing value reads as 0, which means every main status. With 7 the line
                // becomes "AND tab.status_id = 7"; since the value passes through toInt, nothing
                // but a number can get into the SQL text.
                const int status = f.extra.value(QStringLiteral("statusId")).toInt();
                sql[kNssStatusLine] = status != 0 ? QStringLiteral("AND tab.status_id = %1").arg(status) : QString();
            }
            q.SetSql(sql);
        };
        // A system category stays.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &f, TRegisterAction action) {
            // Deleting a system row is the one case stopped here. Modifying it goes through, and
            // the dialog then locks the fixed fields.
            if (action != TRegisterAction::Delete || !nssIsSystem(f))
                return true;
            AppMessageDlg(GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")),
                          mtInformation, mbOK);
            return false;
        };
        // The row's code and guid go back with the change; a system category's name and
        // main status are fixed, its memo is not.
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            if (QWidget *box = dlg.Field(QStringLiteral("cb_system_category")))
                box->setEnabled(false);
            // An absent or empty CODE means an ordinary row, so a new sub-status keeps its name
            // and main status editable.
            const bool system = !dlg.extra.value(QStringLiteral("CODE")).toString().isEmpty();
            dlg.SetValue(QStringLiteral("cb_system_category"), system ? QStringLiteral("y") : QString());
            if (system)
                for (const char *field : {"dblcmbSTATUS_ID", "e_description"})
                    if (QWidget *w = dlg.Field(QLatin1String(field)))
                        w->setEnabled(false);
        };
        // A main status, then a name: "%s kötelező!" with the field's caption.
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            for (const char *field : {"dblcmbSTATUS_ID", "e_description"}) {
                const QString name = QLatin1String(field);
                const QVariant value = dlg.Value(name);
                // Emptiness differs by field. A name of blanks only counts as missing, and a main
                // status must be an id above 0, so null, which converts to 0, is refused too.
                const bool empty = name == QLatin1String("e_description") ? value.toString().trimmed().isEmpty()
                                                                        : value.toInt() <= 0;
                if (!empty)
                    continue;
                // The shortcut mark is taken out of the caption: "M&egnevezés" is shown in the
                // message as "Megnevezés".
                const QString caption = dlg.FieldLabel(name) ? dlg.FieldLabel(name)->text().remove(QLatin1Char('&'))
                                                             : QString();
                return dlg.Refuse(0, FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption}), name);
            }
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            // The guid identifies an existing row, so it is added in modify mode only. The code is
            // sent with a new row as well, as a null value when the dialog holds none.
            if (dlg.mode == 1)
                params.append({QStringLiteral("pguid"), dlg.extra.value(QStringLiteral("GUID"))});
            params.append({QStringLiteral("pcode"), dlg.extra.value(QStringLiteral("CODE"))});
        };
        return d;
    }();
    return def;
}

Tvhc_neg_substatus_frm::Tvhc_neg_substatus_frm(QWidget *owner) : TMasterRegisterForm(VhcNegSubstatusRegister(), owner)
{}

// statusId works in both directions: on entry it is the main status to filter by, with 0 for no
// filter, and after a choice it holds the main status of the chosen row. When no row comes back it
// keeps the caller's value.
int ChooseVhcNegSubstatus(int id, bool systemOnly, int &statusId, bool hideChoose, bool allowModify, bool allowNew,
                          QString &description)
{
    TChooseResult result;
    const int filter = statusId;
    // The two permissions change places here: this function takes allowModify before allowNew,
    // while the call below passes allowNew first. Both are bool, so the compiler would not notice
    // a mix-up.
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tvhc_neg_substatus_frm(owner); }, id, description, allowNew, allowModify,
        nullptr,
        [systemOnly, filter, hideChoose](TMasterRegisterForm &f) {
            // These two keys are the ones the beforeOpen hook reads, so the spelling must match on
            // both sides.
            f.extra.insert(QStringLiteral("systemOnly"), systemOnly);
            f.extra.insert(QStringLiteral("statusId"), filter);
            RegisterBrowseOnly(hideChoose)(f);
        },
        &result);
    if (!result.row.isEmpty())
        statusId = result.row.value(QStringLiteral("STATUS_ID")).toInt();
    return chosen;
}

void ShowVhcNegSubstatuses()
{
    // Maintenance uses the chooser with no filter, the choose function hidden, and both modifying
    // and adding allowed. The two variables exist only to satisfy the reference parameters, and
    // their values are dropped afterwards.
    int status = 0;
    QString description;
    ChooseVhcNegSubstatus(0, false, status, true, true, true, description);
}
