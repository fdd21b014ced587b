/*
 * Builds one register definition for each code table listed in kCodeTables and opens the common
 * register window on it. The tables differ only in the values of that list; acDef turns an entry
 * into the list query, dialog fields, procedures and hooks. CodeRegisterDef builds the definitions
 * together on its first call and keeps them, so forms may go on pointing to them. ShowCodeRegister
 * finds the definition, checks the right and then opens the window either as a plain register or
 * to choose a record.
 */
#include "serviceadmin/registers/accessories.h"

#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "serviceadmin/registers/serviceparamsright.h"

#include <QWidget>

#include <map>

using namespace qiro::masterdata;

namespace {

struct TCodeTable
{
    const char *table;
    const char *key;
    int captionId;
    const char *caption;
    const char *cachedList; // empty: none
};

// The table names must be in upper case: CodeRegisterDef raises the name it is given to upper case
// before the search, so an entry in lower case would not be found.
const TCodeTable kCodeTables[] = {
    {"ACCESSORIES", "ACC_ID", 1000109, "Tartozékok", "get_accessories"},
    {"INSTRUMENT", "INSTRUMENT_ID", 1011404, "Gépek, berendezések", "get_instrument"},
    {"SCH_MOD_CAUSE", "SCH_MOD_CAUSE_ID", 1011521, "Időnaptár módosítás okok", ""},
};

// The table name goes into the SQL text, the insert procedure's name and the hooks; INSTRUMENT,
// for example, is listed by INSTRUMENT_ID and written by insert_INSTRUMENT.
TRegisterDef acDef(const TCodeTable &t)
{
    TRegisterDef d;
    const QString table = QLatin1String(t.table);
    const QString key = QLatin1String(t.key);
    d.SetWindow(QStringLiteral("accessories_frm"), t.captionId, QString::fromUtf8(t.caption), QString());
    d.SetTable(table, table.toLower(), key.toLower(), QStringLiteral("ID"));
    // The table and key names are the program's own, never the user's.
    d.listSql = {
        QStringLiteral("select id, paramsname(:tablename, :langid, id) description, paramsmemo(:tablename, :langid, id) "
                       "memo, deleted from (select %1 id, deleted from %2").arg(key, table),
        QStringLiteral("where deleted is null"),
        QStringLiteral(") x"),
    };
    // Counts from 0 in listSql and points to the condition inside the inner select. A line put in
    // before it must move this number too.
    d.filterLine = 1;
    d.liveFilter = QStringLiteral("where deleted is null");
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.viewRight = QStringLiteral("service_params_view");
    d.editRight = QStringLiteral("service_params");
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
    d.SetDialog(QStringLiteral("accessories_insupd_frm"), {1000208, 1000209, 1000210},
                {QStringLiteral("Felvitel"), QStringLiteral("Módosítás"), QStringLiteral("Adatok")}, QString());
    TRegisterField id{QStringLiteral("ebx_id"), QStringLiteral("ID"), QString(), 1000405, QStringLiteral("&Azonosító")};
    TRegisterField description{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"),
                               QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés")};
    description.maxLength = 200;
    description.requiredTextId = 1000275;
    description.requiredText = QStringLiteral("Description required!");
    description.firstFocus = true;
    TRegisterField memo{QStringLiteral("memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                        QStringLiteral("Megjegy&zés")};
    memo.kind = TFieldKind::Memo;
    memo.maxLength = 4000;
    d.fields = {id, description, memo};
    d.insertProc = QStringLiteral("insert_") + table;
    // New records have a procedure for each table, but changes share this one, so it has to be
    // told the table; the extraParams hook below does that.
    d.updateProc = QStringLiteral("UPDATE_ACCESSORIES");
    d.idParam = QStringLiteral("pid");
    d.langParam = QStringLiteral("plang");
    d.commitParam = false;
    // A name is the table's once per language, deleted records included.
    d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = get_table_id('%1') and "
                                    "upper(description) = upper(:pcode) and lang_id = :plang")
                         .arg(table);
    d.duplicateField = QStringLiteral("ebx_Description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    // Fills the :tablename of the list query. The name is captured by value because the hook lives
    // on after acDef returns.
    d.hooks.beforeOpen = [table](TMasterRegisterForm &, TZRpcClientDBQuery &q) {
        SetRegisterParam(q, QStringLiteral("tablename"), table);
    };
    // The id is shown for information and cannot be typed over.
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        if (QWidget *idBox = dlg.Field(QStringLiteral("ebx_id")))
            idBox->setEnabled(false);
    };
    d.hooks.extraParams = [table](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        // Mode 1 is the change of a record, the case that goes to the shared update procedure.
        if (dlg.mode == 1)
            params << qMakePair(QStringLiteral("ptablename"), QVariant(table));
    };
    // The cached list is read again after the window, changed or not.
    const QString cached = QLatin1String(t.cachedList);
    // An entry with an empty list name, such as SCH_MOD_CAUSE, gets no closing hook.
    if (!cached.isEmpty())
        d.hooks.closed = [cached](TMasterRegisterForm &, bool) { InvalidateRegisterLookups({cached}); };
    return d;
}

} // namespace

// Upper and lower case do not matter in the argument. The pointer stays valid until the program
// ends and is not the caller's to delete.
const TRegisterDef *CodeRegisterDef(const QString &table)
{
    static const std::map<QString, TRegisterDef> defs = [] {
        std::map<QString, TRegisterDef> m;
        for (const TCodeTable &t : kCodeTables)
            m.emplace(QLatin1String(t.table), acDef(t));
        return m;
    }();
    const auto it = defs.find(table.toUpper());
    return it == defs.end() ? nullptr : &it->second;
}

// An unknown table, a missing right and a plain register give back the id unchanged and do not
// touch the description; only choosing passes both on.
int ShowCodeRegister(const QString &table, int id, QString &description, bool plainRegister, bool allowNew,
                     bool allowModify)
{
    const TRegisterDef *def = CodeRegisterDef(table);
    if (!def)
        return id;
    if (!HasServiceParamsRight())
        return id;
    // Captures the pointer, not a copy; it refers to the static map, so the form may outlive this
    // call.
    const auto create = [def](QWidget *owner) { return new TMasterRegisterForm(*def, owner); };
    if (plainRegister) {
        OpenRegister(create);
        return id;
    }
    return ChooseFromRegister(create, id, description, allowNew, allowModify);
}
