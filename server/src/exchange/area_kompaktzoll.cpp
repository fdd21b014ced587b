// The excise export of the stock vouchers: the list of export records and the export of
// one record into a ".csx" file of the file store's "kompakt_zoll" folder.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

// A date bound "YYYYMMDD" (the to-date with "z" behind it); empty and "z" are open.
QJsonValue kzBound(const QJsonValue &v, bool upper)
{
    QString given = v.toString().trimmed();
    if (upper && given.endsWith(u'z', Qt::CaseInsensitive))
        given.chop(1);
    if (given.isEmpty())
        return QJsonValue();
    bool digits = given.size() == 8;
    for (const QChar c : given)
        digits = digits && c.isDigit();
    if (!digits)
        throw RpcError(QStringLiteral("kompakt_zoll.get_voucher_list: a date must be \"YYYYMMDD\": %1").arg(given));
    return given;
}

// One record line of the excise program: fields separated by ";", decimal point.
QString kzLine(const QJsonObject &r)
{
    return QStringList{text(r.value(QStringLiteral("v_number"))), text(r.value(QStringLiteral("exp_type"))),
                       text(r.value(QStringLiteral("voucher_day"))), text(r.value(QStringLiteral("art_number"))),
                       text(r.value(QStringLiteral("art_name"))), text(r.value(QStringLiteral("quantity")))}
        .join(u';');
}

void setupKompaktZoll(AppServer &server)
{
    Database &db = server.database();
    FileStore &files = server.files();
    // kompakt_zoll.get_voucher_list(exported "y" or empty, from, to): the records by
    // voucher day.
    server.registerMethod(QStringLiteral("kompakt_zoll.get_voucher_list"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        const bool exported = p.at(0).toString().compare(QLatin1String("y"), Qt::CaseInsensitive) == 0;
        return QJsonValue(db.executeQuery(
            QStringLiteral("select kompakt_zoll_log_id, v_number, exp_type, voucher_date, nvl(is_exp, 'N') is_exp, "
                           "file_name, exp_date from kompakt_zoll_log "
                           "where nvl(is_exp, 'N') = :e "
                           "and (:dfrom is null or to_char(voucher_date, 'YYYYMMDD') >= :dfrom) "
                           "and (:dto is null or to_char(voucher_date, 'YYYYMMDD') <= :dto) "
                           "order by voucher_date, kompakt_zoll_log_id"),
            bindList({{"e", exported ? QStringLiteral("Y") : QStringLiteral("N")},
                      {"dfrom", kzBound(p.at(1), false)},
                      {"dto", kzBound(p.at(2), true)}})));
    });
    // kompakt_zoll.send_storemoves(record id): writes the record's file, marks the record
    // exported and answers the file's base name (without ".csx").
    server.registerMethod(QStringLiteral("kompakt_zoll.send_storemoves"), anyRightOf({"kompakt_zoll_exp"}), [&db, &files](RpcContext &,
                                                                                          const QJsonArray &p) {
        const qint64 id = integer(p.at(0));
        const QJsonObject record = firstRow(
            db,
            QStringLiteral("select v_number, exp_type, to_char(voucher_date, 'YYYY.MM.DD') voucher_day, art_number, "
                           "art_name, quantity from kompakt_zoll_log where kompakt_zoll_log_id = :id"),
            {{"id", id}});
        if (record.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20900: Nincs ilyen Kompakt Zoll export rekord: %1").arg(id),
                                -20900);
        const QString name = QStringLiteral("KZ_%1").arg(id);
        files.write(QStringLiteral("kompakt_zoll"), name + QStringLiteral(".csx"),
                    (QStringLiteral("BIZONYLAT;TIPUS;DATUM;CIKKSZAM;MEGNEVEZES;MENNYISEG\r\n") + kzLine(record) +
                     QStringLiteral("\r\n"))
                        .toUtf8());
        execute(db,
                QStringLiteral("update kompakt_zoll_log set is_exp = 'Y', file_name = :f, exp_date = sysdate "
                               "where kompakt_zoll_log_id = :id"),
                {{"f", name}, {"id", id}});
        return QJsonValue(name);
    });
}

const AreaRegistration kompaktZollArea("kompaktzoll", &setupKompaktZoll);

} // namespace

} // namespace qiro::server
