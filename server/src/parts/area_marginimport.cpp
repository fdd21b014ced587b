// The margin codes a manufacturer lists: IMPORT_MARGIN keeps one code with its value and
// name. A code already kept (not deleted) gets the new value and name, so a list pasted
// twice adds nothing; the value arrives as the text the user pasted (decimal comma or
// point).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "stockposting.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace qiro::server {

namespace {

// The code carries its own minus sign, so -20001 gives a text starting with "ORA-20001: ". The
// message is put in last, so a percent sign typed by the user is not taken for a marker.
[[noreturn]] void miRefuse(int code, const QString &message)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(message), code);
}

// Updates the live row with the same code or inserts a new one, then renews the name in one
// language. All refusals come before the first write.
QJsonObject miImport(Database &db, const ProcedureCall &call)
{
    const QString code = text(call.value("pcode")).trimmed();
    if (code.isEmpty())
        miRefuse(-20001, QStringLiteral("Hiányzó árréskód!"));
    if (code.size() > 10)
        miRefuse(-20001, QStringLiteral("Túl hosszú árréskód: %1").arg(code));
    QString typed = text(call.value("pvalues")).trimmed();
    // The number in pvalue counts only when the text in pvalues is empty.
    QJsonValue value = call.value("pvalue");
    if (!typed.isEmpty()) {
        // "1 234,5" becomes 1234.5, but "1.234,5" turns into "1.234.5" and is refused, as points
        // for thousands are not understood.
        typed.remove(u' ').replace(u',', u'.');
        bool ok = false;
        const double v = typed.toDouble(&ok);
        if (!ok)
            miRefuse(-20002, QStringLiteral("Hibás árrés: %1 (%2)").arg(text(call.value("pvalues")), code));
        value = v;
    }
    const QString description = text(call.value("pdesc")).trimmed();
    const qint64 lang = integer(call.value("plang")) > 0 ? integer(call.value("plang")) : 1;
    // Case does not matter, so "a1" finds "A1". A deleted code is not revived; it gets a new row.
    const QJsonObject existing = firstRow(
        db, QStringLiteral("select margin_id from margin where upper(code) = upper(:c) and deleted is null"), {{"c", code}});
    qint64 id = integer(existing.value(QStringLiteral("margin_id")));
    if (id <= 0) {
        id = nextKey(db, "margin", "margin_id");
        // Without a name the code itself serves as the description.
        execute(db,
                QStringLiteral("insert into margin (margin_id, code, description, margin_value) values (:id, :c, :d, :v)"),
                {{"id", id}, {"c", code}, {"d", description.isEmpty() ? code : description}, {"v", value}});
    } else {
        // An empty name is passed as null, so nvl keeps the old description.
        execute(db,
                QStringLiteral("update margin set margin_value = :v, description = nvl(:d, description) where "
                               "margin_id = :id"),
                {{"v", value}, {"d", description.isEmpty() ? QJsonValue() : QJsonValue(description)}, {"id", id}});
    }
    // Deleting first leaves one name per margin and language; other languages are untouched.
    if (!description.isEmpty()) {
        execute(db,
                QStringLiteral("delete from params_name where upper(table_id) = 'MARGIN' and lang_id = :l and "
                               "record_id = :id"),
                {{"l", lang}, {"id", id}});
        execute(db,
                QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values ('MARGIN', "
                               ":l, :id, :d)"),
                {{"l", lang}, {"id", id}, {"d", description}});
    }
    return {};
}

void setupMarginImport(AppServer &server)
{
    // Registered under the part_edit right.
    server.database().registerProcedure(QStringLiteral("IMPORT_MARGIN"), anyRightOf({"part_edit"}), &miImport);
}

} // namespace

// Built at program start, which is why it stands at namespace scope.
const AreaRegistration marginImportArea("parts.margin_import", &setupMarginImport);

} // namespace qiro::server
