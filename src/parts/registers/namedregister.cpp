/*
 * Fills the part of a register definition that translated code tables have in common, deriving
 * query, keys and duplicate check from the table name. Window, dialog and procedures are left to
 * the caller. Lists are assigned whole, so a caller adds its own columns and fields after this
 * call; added earlier they would be lost.
 */
#include "parts/registers/namedregister.h"

namespace qiro::parts {

using namespace masterdata;

void DescribeNamedRegister(TRegisterDef &d, const TNamedRegisterShape &shape)
{
    const QString table = QString::fromLatin1(shape.table);
    const QString upper = table.toUpper();
    // The key names follow from the table: "searchtype" gives searchtype_id and SEARCHTYPE_ID.
    d.SetTable(QString::fromLatin1(shape.lockTable), table, table + QStringLiteral("_id"), upper + QStringLiteral("_ID"));
    // The names are put into the SQL as text, so they must be plain identifiers, and extraColumns
    // must start with its own comma. The join to params_name is an inner one: a row with no name
    // in the language :langid is not listed.
    d.listSql = {
        QStringLiteral("select t.%1_id, pn.description, pn.memo, t.deleted%2").arg(table, QString::fromLatin1(shape.extraColumns)),
        QStringLiteral("  from %1 t, params_name pn").arg(table),
        QStringLiteral(" where pn.table_id = get_table_id('%1') and pn.record_id = t.%2_id").arg(upper, table),
        QStringLiteral("   and pn.lang_id = :langid"),
        QStringLiteral("and t.deleted is null"),
        QStringLiteral(" order by t.%1_id").arg(table),
    };
    // Counted from 0, this is the position of the "deleted is null" line in listSql, the same text
    // as liveFilter. A line added above it moves the number.
    d.filterLine = 4;
    d.liveFilter = QStringLiteral("and t.deleted is null");
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000154, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.fields = {
        {.name = QStringLiteral("ebx_Description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true},
        {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
    };
    // The query reads params_name alone and does not look at the deleted mark of the record it
    // finds.
    if (shape.duplicateCheck) {
        // Both sides upper-cased by the server; the name and language are parameters.
        d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = get_table_id('%1') "
                                        "and lang_id = :plang and nls_upper(description) = nls_upper(:pcode)")
                             .arg(upper);
        d.duplicateField = QStringLiteral("ebx_Description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
    }
}

} // namespace qiro::parts
