/*
 * Defines two master-data registers, docketing types and docketing folders, from one shared
 * description, and offers functions to choose, open and edit their records. dkRegister fills in
 * the tables, list queries, fields and procedures for either kind; DocketingTypeRegister and
 * DocketingFolderRegister add the matching dialog class and keep the result for the life of the
 * program. The list windows, the edit dialogs and the edit functions all read these same
 * definitions, so a change in dkRegister reaches all of them.
 */
#include "masterdata/registers/docketing.h"

#include <QApplication>

using namespace qiro::masterdata;

namespace {

// What the two registers share; `folder` chooses the folders' table and texts.
TRegisterDef dkRegister(bool folder)
{
    // The word is built into the names of windows, tables, keys, help pages and procedures. For a
    // type this gives docketing_type_frm, docketing_type_id and INSERT_DOCKETING_TYPE, so the
    // database objects have to follow the same pattern.
    const QString kind = folder ? QStringLiteral("folder") : QStringLiteral("type");
    TRegisterDef d;
    d.SetWindow(QStringLiteral("docketing_%1_frm").arg(kind), folder ? 1010986 : 1010990,
                folder ? QStringLiteral("Iktatás dossziék") : QStringLiteral("Iktatás típusok"),
                QStringLiteral("html/docketing_%1.html").arg(kind));
    d.SetTable(folder ? QStringLiteral("DOCKETING_FOLDER") : QStringLiteral("DOCKETING_TYPE"),
               QStringLiteral("docketing_%1").arg(kind), QStringLiteral("docketing_%1_id").arg(kind),
               QStringLiteral("ID"));
    d.codeField = QStringLiteral("CODE");
    // Both queries return the same aliases, code, id, description, memo and deleted, which is why
    // the columns and fields below can be shared. The folder list is limited to the own site. Its
    // condition :langid = :langid keeps that parameter in the text though nothing else uses it,
    // and a null there would make the condition fail for every row.
    if (folder) {
        d.listSql = {
            QStringLiteral("select rf.docketing_folder_code code, rf.docketing_folder_id id,"),
            QStringLiteral("       paramsname('docketing_folder', null, rf.docketing_folder_id) description,"),
            QStringLiteral("       paramsmemo('docketing_folder', null, rf.docketing_folder_id) memo, rf.deleted"),
            QStringLiteral("  from docketing_folder rf"),
            QStringLiteral(" where site_id = self_site"),
            QStringLiteral("   and :langid = :langid"),
            QStringLiteral("      and rf.deleted is null"),
        };
        d.liveFilter = QStringLiteral("      and rf.deleted is null");
    } else {
        // Names come from an inner join on params_name, so a type without a name in the requested
        // language does not appear in the list.
        d.listSql = {
            QStringLiteral("select rt.docketing_type_code code, rt.docketing_type_id id, pn.description, pn.memo,"),
            QStringLiteral("       rt.deleted"),
            QStringLiteral("  from docketing_type rt, params_name pn"),
            QStringLiteral(" where pn.table_id = get_table_id('DOCKETING_TYPE')"),
            QStringLiteral("   and pn.record_id = rt.docketing_type_id"),
            QStringLiteral("   and pn.lang_id = :langid"),
            QStringLiteral("      and rt.deleted is null"),
            QStringLiteral(" order by 1"),
        };
        d.liveFilter = QStringLiteral("      and rt.deleted is null");
    }
    d.filterLine = 6;
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("CODE"), 1010837, QStringLiteral("Kód")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Deleted"), false, true}};
    d.viewRight = QStringLiteral("docketing_params_view");
    d.editRight = QStringLiteral("docketing_params_edit");
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.logTextId = 1000505;
    // Three consecutive text ids serve new, modify and view in that order: 1010987 to 1010989 for
    // folders, 1010991 to 1010993 for types.
    const int first = folder ? 1010987 : 1010991;
    d.SetDialog(
        QStringLiteral("docketing_%1_insupd_frm").arg(kind), {first, first + 1, first + 2},
        {folder ? QStringLiteral("Új iktatás dosszié") : QStringLiteral("Új iktatás típus"),
         folder ? QStringLiteral("Iktatás dosszié módosítása") : QStringLiteral("Iktatás típus módosítása"),
         folder ? QStringLiteral("Iktatás dosszié megtekintése")
                : QStringLiteral("Iktatás típus megtekintése")},
        d.helpTopic + QStringLiteral("#docketing_%1_insupd").arg(kind));
    // Each listField has to be an alias of both list queries, and the same names are the keys of
    // the maps that the edit functions pass in. Name and code are required; the memo may stay
    // empty.
    d.fields = {
        {.name = QStringLiteral("e_description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés:"),
         .maxLength = 100, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true},
        {.name = QStringLiteral("e_code"), .listField = QStringLiteral("CODE"), .param = QStringLiteral("pcode"),
         .labelId = 1010836, .label = QStringLiteral("&Kód"), .maxLength = 20, .requiredTextId = 1000273,
         .requiredText = QStringLiteral("Code required !")},
        {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
    };
    d.insertProc = QStringLiteral("INSERT_DOCKETING_%1").arg(kind.toUpper());
    d.updateProc = QStringLiteral("UPDATE_DOCKETING_%1").arg(kind.toUpper());
    d.commitParam = false;
    // Folder codes are unique over every site.
    d.duplicateSql = QStringLiteral("select docketing_%1_id from docketing_%1 where upper(docketing_%1_code) = "
                                    "upper(:pcode)")
                         .arg(kind);
    // Must be the name of an entry in d.fields above.
    d.duplicateField = QStringLiteral("e_code");
    d.duplicateTextId = 1002037;
    d.duplicateText = QStringLiteral("Code already exists!");
    return d;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &DocketingTypeRegister()
{
    // Built once, at the first call, and then shared by reference. The factory is only stored
    // here, not run: the dialog's constructor calls this function itself, which must not happen
    // while def is still being built.
    static const TRegisterDef def = [] {
        TRegisterDef d = dkRegister(false);
        d.dialogFactory = MakeRegisterDialog<Tdocketing_type_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &DocketingFolderRegister()
{
    // Same scheme as for the types, with the folder dialog as the factory.
    static const TRegisterDef def = [] {
        TRegisterDef d = dkRegister(true);
        d.dialogFactory = MakeRegisterDialog<Tdocketing_folder_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// The list window and the edit dialog below take the same definition object, so their columns,
// fields and rights cannot drift apart.
Tdocketing_type_frm::Tdocketing_type_frm(QWidget *owner) : TMasterRegisterForm(DocketingTypeRegister(), owner) {}

Tdocketing_type_insupd_frm::Tdocketing_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(DocketingTypeRegister(), owner)
{
}

Tdocketing_folder_frm::Tdocketing_folder_frm(QWidget *owner) : TMasterRegisterForm(DocketingFolderRegister(), owner)
{
}

Tdocketing_folder_insupd_frm::Tdocketing_folder_insupd_frm(QWidget *owner)
    : TMasterEditDialog(DocketingFolderRegister(), owner)
{
}

// The lambda lets ChooseFromRegister create the window itself with the owner it picks. The last
// flag is accepted but not used.
int ChooseDocketingType(int id, QString &description, bool allowNew, bool allowModify, bool)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tdocketing_type_frm(owner); }, id, description,
                              allowNew, allowModify);
}

// Has two uses: with an id but a blank description it only looks up the name, without running the
// chooser; otherwise it lets the user choose.
int ChooseDocketingFolder(int id, QString &description, bool allowNew, bool allowModify, bool)
{
    if (id > 0 && description.trimmed().isEmpty()) {
        Tdocketing_folder_frm form(QApplication::activeWindow());
        // The wanted id is set before ZFormShow and compared afterwards, since the form may end up
        // on another row or on none. The list holds only live folders of the own site, so others
        // are not found. Every way out of this branch returns the id it was given; only the
        // description shows whether a name was found.
        form.currentId = id;
        form.ZFormShow();
        if (form.HasCurrentRow() && form.currentId == id) {
            description = form.currentDescription;
            if (!description.isEmpty())
                return form.currentId;
        }
        return id;
    }
    return ChooseFromRegister([](QWidget *owner) { return new Tdocketing_folder_frm(owner); }, id, description,
                              allowNew, allowModify);
}

void OpenDocketingTypes()
{
    QString description;
    ChooseDocketingType(0, description, true, true);
}

void OpenDocketingFolders()
{
    // The id of 0 matters here: with a blank description, a positive id would lead into the name
    // lookup and no list would open.
    QString description;
    ChooseDocketingFolder(0, description, true, true);
}

// Hands the values over under the list's field names, which must match listField in dkRegister for
// them to reach the right inputs. The unnamed flag is ignored.
bool EditDocketingType(int id, int langId, int mode, bool, const QString &description, const QString &code,
                       const QString &memo, int &newId)
{
    return EditRegisterRecord(DocketingTypeRegister(), id, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("CODE"), code},
                               {QStringLiteral("MEMO"), memo}},
                              newId, DocketingTypeRegister().dialogFactory);
}

// Works like EditDocketingType, with the folder definition and its dialog.
bool EditDocketingFolder(int id, int langId, int mode, bool, const QString &description, const QString &code,
                         const QString &memo, int &newId)
{
    return EditRegisterRecord(DocketingFolderRegister(), id, langId, mode,
                              {{QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("CODE"), code},
                               {QStringLiteral("MEMO"), memo}},
                              newId, DocketingFolderRegister().dialogFactory);
}
