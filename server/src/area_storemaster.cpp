// The parts store's code tables on the reference server: the invoicing part numbers
// (search, write) that repair-order, workshop-move and receipt lines carry on the
// invoice.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

bool smFlag(const QJsonValue &v)
{
    return text(v).compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
}

// stock.get_invoice_partnumber {art_id, not_part_number, part_number, pdescription,
// deleted, partial_search}: the numbers as "artnumber". An article (unless linking)
// keeps its own numbers; the texts match from their start, or anywhere with
// partial_search; deleted numbers only with deleted = "y".
QJsonValue smInvoicePartNumbers(Database &db, const QJsonArray &p)
{
    const QJsonObject filter = p.isEmpty() ? QJsonObject() : p.at(0).toObject();
    const qint64 article = integer(filter.value(QStringLiteral("art_id")));
    const bool linking = smFlag(filter.value(QStringLiteral("not_part_number")));
    const bool anywhere = smFlag(filter.value(QStringLiteral("partial_search")));
    const QString lead = anywhere ? QStringLiteral("'%' || ") : QString();
    QStringList where;
    QJsonArray binds;
    const auto bind = [&binds](const char *name, const QJsonValue &value) {
        binds.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)}, {QStringLiteral("value"), value}});
    };
    if (!smFlag(filter.value(QStringLiteral("deleted"))))
        where << QStringLiteral("n.deleted is null");
    if (article > 0 && !linking) {
        where << QStringLiteral("n.part_number in (select l.part_number from art_inv_partnumbers l where l.art_id = :a)");
        bind("a", article);
    }
    const QString number = text(filter.value(QStringLiteral("part_number"))).trimmed();
    if (!number.isEmpty()) {
        where << QStringLiteral("upper(n.part_number) like %1upper(:n) || '%'").arg(lead);
        bind("n", number);
    }
    const QString name = text(filter.value(QStringLiteral("pdescription"))).trimmed();
    if (!name.isEmpty()) {
        where << QStringLiteral("upper(n.description) like %1upper(:d) || '%'").arg(lead);
        bind("d", name);
    }
    const QString sql = QStringLiteral("select n.part_number, n.description, n.deleted from invoice_partnumbers n") +
                        (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "))) +
                        QStringLiteral(" order by n.description, n.part_number");
    return QJsonObject{{QStringLiteral("artnumber"), db.executeQuery(sql, binds)}};
}

// write_invoice_partnaumber(ppart_number, pdescription): a new number or a new
// description of one; the number is kept in upper case.
QJsonObject smWriteInvoicePartNumber(Database &db, const ProcedureCall &call)
{
    const QString number = text(call.value("ppart_number")).trimmed().toUpper();
    if (number.isEmpty() || number.size() > 30)
        throw DatabaseError(QStringLiteral("ORA-20900: Hibás számlázási cikkszám: %1").arg(number), -20900);
    execute(db,
            QStringLiteral("insert into invoice_partnumbers (part_number, description) values (:n, :d) "
                           "on conflict (part_number) do update set description = excluded.description"),
            {{"n", number}, {"d", text(call.value("pdescription"))}});
    return QJsonObject{};
}

void setupStoreMaster(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("stock.get_invoice_partnumber"),
                          [&db](RpcContext &, const QJsonArray &p) { return smInvoicePartNumbers(db, p); });
    db.registerProcedure(QStringLiteral("write_invoice_partnaumber"), &smWriteInvoicePartNumber);
}

} // namespace

const AreaRegistration storeMasterArea("parts.store_master", &setupStoreMaster);

} // namespace qiro::server
