#include "expimpconverters.h"

#include "arearows.h"
#include "database.h"
#include "servererror.h"

#include <QObject>

#include <map>

namespace qiro::server {

namespace {

const char *const TableName = "qiro-expimp-converters";

// Lives as a child of its server, so each server has its own converters and they go with it.
class ConverterTable : public QObject
{
public:
    explicit ConverterTable(QObject *parent) : QObject(parent) { setObjectName(QLatin1String(TableName)); }
    std::map<QString, ExpimpConverter> converters;
};

QJsonValue dispatch(Database &db, const ConverterTable &table, RpcContext &ctx, const QJsonArray &params)
{
    const QJsonObject request = params.at(0).toObject();
    const QString format = text(request.value(QStringLiteral("file_format_head_id")));
    auto found = table.converters.find(format);
    if (found == table.converters.end() && !format.isEmpty()) {
        const QString processType =
            text(firstRow(db,
                          QStringLiteral("select process_type from file_format_head where format_head_id = :f "
                                         "and deleted is null"),
                          {{"f", format}})
                     .value(QStringLiteral("process_type")));
        if (!processType.isEmpty())
            found = table.converters.find(processType);
    }
    if (found == table.converters.end())
        throw DatabaseError(
            QStringLiteral("ORA-20900: Ez az export a referencia szerveren nem érhető el: %1").arg(format), -20900);
    return found->second(ctx, request);
}

} // namespace

void registerExpimpConverter(AppServer &server, const QString &key, ExpimpConverter converter)
{
    auto *table = static_cast<ConverterTable *>(server.findChild<QObject *>(QLatin1String(TableName)));
    if (!table) {
        table = new ConverterTable(&server);
        // Each converter asks the right of the windows that run it: a bank's transfer and
        // statement files the bank's, a supplier order's export the order's, a file format
        // the right it or its kind names, else its windows'.
        server.registerMethod(QStringLiteral("expimp.uni_expimp_ext"),
                              byData("each converter asks the right of the windows that run it",
                                     {"bank_karbant", "supplier_order_edit", "supplier_order_send", "edifact_importing",
                                      "inv_edit", "biling_data_import", "part_inf", "export_import_format_edit"}),
                              [&server, table](RpcContext &ctx, const QJsonArray &p) {
                                  return dispatch(server.database(), *table, ctx, p);
                              });
    }
    if (!table->converters.emplace(key, std::move(converter)).second)
        throw ServerError(QStringLiteral("The converter %1 of expimp.uni_expimp_ext is registered twice").arg(key));
}

} // namespace qiro::server
