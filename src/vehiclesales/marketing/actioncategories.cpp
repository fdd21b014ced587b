/*
 * Describes the marketing action category register as data and leaves the work to the shared
 * register form. The definition holds the table, list query, rights, dialog fields and procedures;
 * the window class just passes it to its base, and the chooser function opens that same window to
 * pick a category. Menu and chooser use therefore share one definition, and a change to it shows
 * in both.
 */
#include "vehiclesales/marketing/actioncategories.h"

#include "shell/datamod.h"
#include "vehiclesales/common/vhcregisterbuttons.h"
#include "shell/shareddatamod.h"

using namespace qiro::masterdata;

const qiro::masterdata::TRegisterDef &ActionCategoryRegister()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid for the windows that use it.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("action_category_frm"), 2102115, QStringLiteral("Marketing akció kategóriák"),
                    QString());
        d.SetTable(QStringLiteral("ACTION_CATEGORY"), QStringLiteral("action_category"),
                   QStringLiteral("action_category_id"), QStringLiteral("ACTION_CATEGORY_ID"));
        // Name and memo come from the per-language texts through :langid, not from columns of the
        // table itself. The aliases must match the column and field names given below.
        d.listSql = {QStringLiteral("select action_category_id, deleted, paramsname('ACTION_CATEGORY', :langid, "
                                    "action_category_id) description, paramsmemo('ACTION_CATEGORY', :langid, "
                                    "action_category_id) memo from action_category"),
                     QStringLiteral("where deleted is null")};
        // Index into listSql counted from 0: entry 1 is the where line, and liveFilter repeats its
        // text. Adding a line before it means raising this number too.
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("where deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("func_car_discount_view");
        d.editRight = QStringLiteral("func_car_discount_edit");
        d.deleteTextId = 1000141;
        d.SetDialog(QStringLiteral("action_category_insupd_frm"), {2102116, 2102117, 2102118},
                    {QStringLiteral("Új marketing akció kategória"), QStringLiteral("Marketing akció kategória módosítása"),
                     QStringLiteral("Marketing akció kategória")},
                    QString());
        // The field ties together the edit control, the column of the list query and the procedure
        // parameter; a rename on one side has to be followed on the others.
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés")};
        description.maxLength = 200;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required!");
        description.firstFocus = true;
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 4000;
        d.fields = {description, memo};
        d.insertProc = QStringLiteral("INSERT_ACTION_CATEGORY");
        d.updateProc = QStringLiteral("UPDATE_ACTION_CATEGORY");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        // One name per language over every category, deleted ones too.
        d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = 'ACTION_CATEGORY' and "
                                        "upper(description) = upper(:pcode) and lang_id = :plang");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) { VhcRegisterButtonsFollowRows(w); };
        return d;
    }();
    return def;
}

Taction_category_frm::Taction_category_frm(QWidget *owner) : TMasterRegisterForm(ActionCategoryRegister(), owner) {}

// The lambda lets the shared chooser create the window itself, with the owner it passes in.
int ChooseActionCategory(int categoryId, QString &description, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Taction_category_frm(owner); }, categoryId, description,
                              allowNew, allowModify);
}
