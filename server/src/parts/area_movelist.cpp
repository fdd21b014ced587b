// The SQL functions the stock movement list reads its columns and filters through: a
// part's stock in the own stores, the partner name of a movement's voucher, the invoice a
// movement was invoiced on and its filing number, the repair order a movement belongs to,
// and whether a movement may still be reversed. Each is an SQL statement over the
// function's arguments (?1, ?2…).

#include "appserver.h"
#include "areas.h"
#include "database.h"
#include "exporttext.h"
#include "filestore.h"
#include "servererror.h"
#include "statementfunctions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringEncoder>

namespace qiro::server {

namespace {

void setupMoveList(AppServer &server)
{
    Database &db = server.database();
    // own_store(article): on hand in the own stores of every site.
    RegisterStatementFunction(db, "OWN_STORE", {1},
                              QStringLiteral("SELECT coalesce(sum(s.quantyty), 0) FROM store s WHERE s.art_id = ?1 "
                                             "AND s.storetype_id = 1"));
    // voucher_cus_name(customer, other site's code, -, -): the customer's name, else the
    // other site's code (a movement between sites has no customer).
    RegisterStatementFunction(
        db, "VOUCHER_CUS_NAME", {4},
        QStringLiteral("SELECT coalesce((SELECT c.cus_name FROM customer c WHERE c.cus_id = ?1), ?2)"));
    // get_storemove_filing_prefix(movement): the number of the invoice the movement was
    // invoiced on (the first one).
    RegisterStatementFunction(db, "GET_STOREMOVE_FILING_PREFIX", {1},
                              QStringLiteral("SELECT min(i.filing_prefix) FROM inv_item t JOIN invoice i ON i.inv_id = "
                                             "t.inv_id WHERE t.storemove_id = ?1"));
    // get_storemove_inv_number(movement): that invoice's filing number.
    RegisterStatementFunction(db, "GET_STOREMOVE_INV_NUMBER", {1},
                              QStringLiteral("SELECT min(i.sup_inv_number) FROM inv_item t JOIN invoice i ON i.inv_id "
                                             "= t.inv_id WHERE t.storemove_id = ?1"));
    // wkf_id_from_storemove(movement, kind, work item): the repair order of the work item
    // the movement was made for, else of its voucher.
    RegisterStatementFunction(
        db, "WKF_ID_FROM_STOREMOVE", {3},
        QStringLiteral("SELECT coalesce((SELECT j.wkf_id FROM work_item w JOIN job j ON j.job_id = w.job_id WHERE "
                       "w.witem_id = ?3), (SELECT v.wkf_id FROM storemove m JOIN voucher v ON v.voucher_id = "
                       "m.voucher_id WHERE m.storemove_id = ?1))"));
    // sh_item_may_storno(movement): 'y' while the movement is neither reversed (wholly)
    // nor a reversal itself, nor on a reversed voucher; null otherwise.
    RegisterStatementFunction(
        db, "SH_ITEM_MAY_STORNO", {1},
        QStringLiteral("SELECT CASE WHEN m.original_id IS NULL AND coalesce(m.storno_quantity, 0) < m.quantity AND "
                       "v.vou_st_id IS NULL AND v.vou_std_id IS NULL THEN 'y' END FROM storemove m JOIN voucher v ON "
                       "v.voucher_id = m.voucher_id WHERE m.storemove_id = ?1"));

    // expimp.sql_list(SQL text, file name, character set, parameters): a list written as a
    // file for the client to download (expimp/output/<file name>), ";" between the values.
    // The statement runs as the client's own query (the client's reach, read only), with
    // its values bound; the file name is a plain name in that folder.
    server.registerMethod(QStringLiteral("expimp.sql_list"), anyUser(AnyUser::ClientReach, "runs the list's statement as the user's client SQL"), [&server, &db](RpcContext &ctx, const QJsonArray &p) {
        const QString sql = p.at(0).toString();
        const QString name = p.at(1).toString().trimmed();
        if (sql.trimmed().isEmpty())
            throw DatabaseError(QStringLiteral("expimp.sql_list: no SQL text"), -20903);
        if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String("..") ||
            name.startsWith(u'.'))
            throw DatabaseError(QStringLiteral("expimp.sql_list: the file name must be a plain name"), -20903);
        const QJsonObject rows = QJsonDocument::fromJson(db.runClientText(Database::ClientText::Query, sql,
                                                                          p.at(3).toArray(), ctx.session.userId))
                                     .object();
        const QByteArray utf8 = ExportResultText(rows, QString());
        QByteArray data = utf8;
        QStringEncoder encoder(p.at(2).toString().trimmed().toLatin1().constData());
        if (!p.at(2).toString().trimmed().isEmpty() && encoder.isValid()) {
            data = encoder(QString::fromUtf8(utf8));
            if (encoder.hasError())
                data = utf8; // a character the set does not have: the file stays readable as UTF-8
        }
        server.files().write(QStringLiteral("expimp/output"), name, data);
        return QJsonValue(name);
    });
}

} // namespace

const AreaRegistration moveListArea("movelist", &setupMoveList);

} // namespace qiro::server
