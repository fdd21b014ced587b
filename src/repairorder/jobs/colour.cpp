/*
 * Describes the colour master table once, as data, and hands that description to the shared
 * register code for its list, edit dialog, chooser and saving. ColourRegister builds the
 * definition on first use. The two forms pass that same object on, and the free functions reach it
 * directly or through them, so a change to a column, right or procedure there takes effect for all
 * of them.
 */
#include "repairorder/jobs/colour.h"

#include "shell/basedatasmodul.h"

#include <QString>
#include <QVariantMap>

using namespace qiro::masterdata;

namespace qiro::repairorder {

const TRegisterDef &ColourRegister()
{
    // The static local is built once, on the first call; later calls return a reference to the
    // same object, which lives until the program ends.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("colour_frm"), 1000499, QStringLiteral("Színek"), QString());
        d.SetTable(QStringLiteral("COLOUR"), QStringLiteral("colour"), QStringLiteral("colour_id"),
                   QStringLiteral("COLOUR_ID"));
        d.codeField = QStringLiteral("COLOUR_CODE");
        // The join to params_name supplies the name and memo in the :langid language, so a colour
        // with no entry in that language is not listed.
        d.listSql = {
            QStringLiteral("select c.colour_code, c.colour_id, p.description, p.memo, c.deleted"),
            QStringLiteral("from colour c, params_name p"),
            QStringLiteral("where p.table_id = get_table_id('COLOUR') and p.lang_id = :langid"),
            QStringLiteral("and p.record_id = c.colour_id"),
            QStringLiteral("and c.deleted is null"),
        };
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("and c.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("COLOUR_CODE"), 0, QStringLiteral("CODE")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Deleted"), false, true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        // Other windows' colour lists are read again after a change.
        d.invalidatedLookups = {QStringLiteral("get_colour")};
        d.SetDialog(QStringLiteral("colour_insupd_frm"), {1000500, 1000501, 1000502},
                    {QStringLiteral("Új szín"), QStringLiteral("Szín módosítása"), QStringLiteral("Szín")}, QString());
        // Stored and not called here: the dialog's constructor calls ColourRegister itself, which
        // would re-enter the initialisation that is still running.
        d.dialogFactory = MakeRegisterDialog<Tcolour_insupd_frm>;
        TRegisterField description{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés:")};
        description.maxLength = 100;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required !");
        description.firstFocus = true;
        // The parameter name pcode is also the one in the duplicate query below, so the two have
        // to stay equal.
        TRegisterField code{QStringLiteral("ebx_Code"), QStringLiteral("COLOUR_CODE"), QStringLiteral("pcode"), 0,
                            QStringLiteral("&Színkód")};
        code.maxLength = 20;
        code.requiredTextId = 1000273;
        code.requiredText = QStringLiteral("Code required !");
        TRegisterField memo{QStringLiteral("memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                            QStringLiteral("Megjegy&zés"), TFieldKind::Memo};
        memo.maxLength = 1024;
        d.fields = {description, code, memo};
        d.insertProc = QStringLiteral("INSERT_COLOUR");
        d.updateProc = QStringLiteral("UPDATE_COLOUR");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("plang");
        // "ab1" and "AB1" are one colour code.
        d.duplicateSql = QStringLiteral("select colour_id from colour where upper(colour_code) = upper(:pcode)");
        // Names the control of the code field. The query above has no deleted condition, so the
        // code of a deleted colour still counts as taken.
        d.duplicateField = QStringLiteral("ebx_Code");
        d.duplicateTextId = 1002037;
        d.duplicateText = QStringLiteral("Code already exists !");
        return d;
    }();
    return def;
}

} // namespace qiro::repairorder

using qiro::repairorder::ColourRegister;

Tcolour_frm::Tcolour_frm(QWidget *owner) : TMasterRegisterForm(ColourRegister(), owner) {}

Tcolour_insupd_frm::Tcolour_insupd_frm(QWidget *owner) : TMasterEditDialog(ColourRegister(), owner) {}

int ChooseColourCodeWithName(int colourId, QString &description, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tcolour_frm(owner); }, colourId, description, allowNew,
                              allowModify);
}

int ChooseColourCode(int colourId, bool allowNew, bool allowModify)
{
    // Needed for the reference parameter of the call below; the name it may receive is dropped.
    QString description;
    return ChooseColourCodeWithName(colourId, description, allowNew, allowModify);
}

bool EditColour(int colourId, int langId, int mode, int &newId, const QString &memo, const QString &code,
                const QString &description)
{
    // The keys are the column names given to the fields in the definition, so a rename has to be
    // made in both places.
    return EditRegisterRecord(ColourRegister(), colourId, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("COLOUR_CODE"), code},
                               {QStringLiteral("MEMO"), memo}},
                              newId, ColourRegister().dialogFactory);
}

void OpenColours()
{
    // The view right is checked first, and without it no window is created.
    if (CheckRegisterViewRight(ColourRegister()))
        OpenRegister([](QWidget *owner) { return new Tcolour_frm(owner); });
}
