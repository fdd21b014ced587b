// Invoices reported to the leasing company as a file: the server writes the chosen
// invoices of the leasing company's customers into expimp/output/ of the file store
// and tells the file's name; the client copies it and removes it.

#include "appserver.h"
#include "serverclock.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QDateTime>
#include <QRegularExpression>

namespace qiro::server {

namespace {

// Turns a comma-separated list of invoice ids into one semicolon-separated file and returns the
// file's name to the caller. Each id is checked and looked up in turn, and the rows gather in
// memory. The file is written only after the whole list has passed, so a malformed id throws
// before anything reaches the store. The handler registered below supplies the database, the store
// and the call's parameters.
QJsonValue lpWrite(Database &db, FileStore &files, const QJsonArray &p)
{
    // Only numbers reach the query, each bound on its own.
    QStringList lines;
    const QString ids = text(p.at(0));
    static const QRegularExpression number(QStringLiteral("^\\s*\\d+\\s*$"));
    // Empty parts are dropped, so "12,,15" gives two ids; blanks around a number pass the pattern
    // and are trimmed before binding.
    for (const QString &id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!number.match(id).hasMatch())
            throw DatabaseError(QStringLiteral("ORA-20001: not an invoice id: %1").arg(id), -20001);
        const QJsonObject row = firstRow(
            db,
            QStringLiteral("select i.filing_prefix, substr(i.create_date, 1, 10) create_date, "
                           "substr(i.perform_date, 1, 10) perform_date, nvl(i.inv_value, 0) net, "
                           "nvl(i.tax_value, 0) vat, nvl(i.gross_value, 0) gross, c.cus_name "
                           "from invoice i join lease_plan_customer l on l.cus_id = i.cus_id "
                           "left join customer c on c.cus_id = i.cus_id where i.inv_id = :i"),
            {{"i", id.trimmed().toLongLong()}});
        // The inner join on lease_plan_customer yields no row for another customer's invoice or an
        // unknown id; such ids are left out without an error.
        if (row.isEmpty())
            continue;
        QStringList cells;
        // The order here must match the header line added below.
        for (const char *column : {"filing_prefix", "create_date", "perform_date", "net", "vat", "gross", "cus_name"})
            cells << text(row.value(QLatin1String(column)));
        lines << cells.join(QLatin1Char(';'));
    }
    // This text comes back where a file name otherwise would, and no file is written. The test
    // must precede the header, which would make the list non-empty.
    if (lines.isEmpty())
        return QStringLiteral("No data found!");
    const QString supplier = text(firstRow(db, QStringLiteral("select str_value from system_params where code = "
                                                               "'lease_plan_supplierno'"))
                                      .value(QStringLiteral("str_value")));
    const QString name = QStringLiteral("LP_%1_%2_%3.csv")
                             .arg(supplier)
                             .arg(integer(p.at(1)))
                             .arg(ServerNow().toString(QStringLiteral("yyyyMMddHHmmsszzz")));
    lines.prepend(QStringLiteral("invoice_number;invoice_date;delivery_date;net;vat;gross;customer"));
    files.write(QStringLiteral("expimp/output"), name, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return name;
}

void setupLeasePlan(AppServer &server)
{
    Database &db = server.database();
    FileStore &files = server.files();
    // The handler keeps references to the database and the store, so both must outlive the
    // registration.
    server.registerMethod(QStringLiteral("InvoiceDocument.write_leaseplan_invoices"), anyRightOf({"inv_info", "inv_edit"}),
                          [&db, &files](RpcContext &, const QJsonArray &p) { return lpWrite(db, files, p); });
}

} // namespace

const AreaRegistration leasePlanArea("leaseplan", &setupLeasePlan);

} // namespace qiro::server
