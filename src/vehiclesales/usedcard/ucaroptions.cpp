/*
 * Describes one master-data register, the equipment items of used cars, as a table of settings and
 * leaves the work to the general register classes. The list form and the edit dialog are built
 * from the same definition, so columns, input fields and procedures are set in one place.
 * ChooseUcarOption() opens the list either for upkeep or to pick an item, and ShowUcarOptions() is
 * the shortcut for upkeep.
 */
#include "vehiclesales/usedcard/ucaroptions.h"

using namespace qiro::masterdata;

namespace {

// Built once, at the first call, and then handed out by reference; the static lifetime lets the
// forms refer to it for as long as they exist.
const TRegisterDef &uoRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ucar_options_frm"), 1010477,
                    QStringLiteral("Használt gépkocsi felszereltség karbantartás"), QString());
        d.SetTable(QStringLiteral("UCAR_OPTIONS_DEF"), QStringLiteral("ucar_options_def"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.descriptionField = QStringLiteral("OPTIONS_NAME");
        d.codeField = QStringLiteral("OPTIONS_CODE");
        // Items are removed, never marked deleted.
        d.deletedField.clear();
        // The select has to deliver the id and both fields named in the columns below; a new
        // column needs a change in both places.
        d.listSql = {QStringLiteral("select id, options_name, options_code from ucar_options_def")};
        d.columns = {{QStringLiteral("OPTIONS_NAME"), 1000154, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("OPTIONS_CODE"), 1000150, QStringLiteral("Kód")}};
        d.viewRight = QStringLiteral("car_params_view");
        d.editRight = QStringLiteral("car_params");
        d.SetDialog(QStringLiteral("ucar_options_insupd_frm"), {1000705, 1000706, 1000707},
                    {QStringLiteral("Használt gépkocsi felszereltség"), QStringLiteral("Használt gépkocsi felszereltség"),
                     QStringLiteral("Használt gépkocsi felszereltség")},
                    QString());
        // Ties the list to its edit dialog, which is created from this same definition.
        d.dialogFactory = MakeRegisterDialog<Tucar_options_insupd_frm>;
        TRegisterField name{QStringLiteral("ebx_Description"), QStringLiteral("OPTIONS_NAME"),
                            QStringLiteral("poptions_name"), 1000155, QStringLiteral("M&egnevezés")};
        name.maxLength = 40;
        // Only the name gets a required text; the code field sets none.
        name.requiredTextId = 1000275;
        name.requiredText = QStringLiteral("Description required!");
        name.firstFocus = true;
        TRegisterField code{QStringLiteral("e_code"), QStringLiteral("OPTIONS_CODE"), QStringLiteral("poptions_code"),
                            1000150, QStringLiteral("Kód")};
        code.maxLength = 40;
        d.fields = {name, code};
        d.insertProc = QStringLiteral("UCAR_OPTIONS_DEF_INS");
        d.updateProc = QStringLiteral("UCAR_OPTIONS_DEF_UPD");
        d.idParam = QStringLiteral("pid");
        d.langParam.clear();
        // Case and outer spaces don't count: "abs " and "ABS" are the same name. The code is not
        // compared.
        d.duplicateSql =
            QStringLiteral("select id from ucar_options_def where upper(trim(options_name)) = upper(trim(:pcode))");
        // Has to equal the control name given to the name field above, since the duplicate is
        // reported for that field.
        d.duplicateField = QStringLiteral("ebx_Description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.deleteProc = QStringLiteral("UCAR_OPTIONS_DEF_DEL");
        return d;
    }();
    return def;
}

} // namespace

Tucar_options_frm::Tucar_options_frm(QWidget *owner) : TMasterRegisterForm(uoRegister(), owner) {}

Tucar_options_insupd_frm::Tucar_options_insupd_frm(QWidget *owner) : TMasterEditDialog(uoRegister(), owner) {}

// Returns the id of the chosen item and writes its text to name. In maintenance mode nothing is
// chosen: the id comes back as it was given and name is not touched.
int ChooseUcarOption(int id, QString &name, bool allowNew, bool allowModify, bool maintenance)
{
    if (maintenance) {
        // Kept, not chosen from: "&Kiválaszt" stays hidden.
        OpenRegister([allowNew, allowModify](QWidget *owner) {
            auto *w = new Tucar_options_frm(owner);
            // In this mode the permissions are set on the form itself; when choosing, they go as
            // arguments to ChooseFromRegister().
            w->allowNew = allowNew;
            w->allowModify = allowModify;
            return w;
        });
        return id;
    }
    QString typed = name.trimmed();
    const int chosen = ChooseFromRegister([](QWidget *owner) { return new Tucar_options_frm(owner); }, id, typed,
                                          allowNew, allowModify);
    // Written back whatever the outcome, so the caller's text may come back trimmed.
    name = typed;
    return chosen;
}

void ShowUcarOptions()
{
    // Only fills the reference parameter; maintenance mode neither reads nor changes it.
    QString name;
    ChooseUcarOption(0, name, true, true, true);
}
