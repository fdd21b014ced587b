// The FSA recall check beyond the repair order's background write: the recorded request
// and its campaigns for the FSA windows (interface way), and the FSA_PCK package that
// waits for the service on the database side (procedure way). The service itself is
// stood in for by the recalls seeded for the VIN and by fsa_service_answer.

#include "fordfsaanswers.h"

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

// The service's error classes, as the client tells them apart.
QIRO_DECLARE_EXCEPTION(FordFSAConfigurationError, ServerError)
QIRO_DECLARE_EXCEPTION(FordFSANetworkError, ServerError)
QIRO_DECLARE_EXCEPTION(FordFSADataError, ServerError)
QIRO_DECLARE_EXCEPTION(FordFSASOAPMessageFault, ServerError)
QIRO_DECLARE_EXCEPTION(FordFSASOAPFault, ServerError)

namespace {

// Reads the prepared service answer of a VIN, which steers both ways into the check. The procedure
// way, fsaClientCall, looks at error_code, message and with_head, and then writes a head with its
// items. The interface way, raiseFsaServiceError, looks at error_class and message and throws the
// matching exception. A VIN without a row is the ordinary case: no error and no message. The
// recalls themselves come from ford_fsa_recall, and recordFsaItems copies them under a head id.
QJsonObject fsaAnswer(Database &db, const QString &vin)
{
    return firstRow(db,
                    QStringLiteral("select message, with_head, error_code, error_class from fsa_service_answer "
                                   "where vin = :v"),
                    {{"v", vin}});
}

// Makes " wf0abc " and "WF0ABC" the same key. Only the procedure way passes through here;
// raiseFsaServiceError and recordFsaItems search with the VIN exactly as they are given it.
QString fsaVin(const QJsonValue &v)
{
    return text(v).trimmed().toUpper();
}

// Stores who asked for which VIN and, as Y or N, whether recalls were found. The returned key is
// what the items are filed under, so the head has to be written before them.
qint64 fsaWriteHead(Database &db, const QString &vin, qint64 userId, bool recall)
{
    const qint64 head = nextKey(db, "ford_fsa_head", "head_id");
    execute(db,
            QStringLiteral("insert into ford_fsa_head (head_id, vin, user_id, create_date, result) "
                           "values (:h, :v, :u, sysdate, :r)"),
            {{"h", head}, {"v", vin}, {"u", userId}, {"r", recall ? QStringLiteral("Y") : QStringLiteral("N")}});
    return head;
}

// FSA_PCK.FSA_CLIENT_CALL: the answer's head id, or the service's message, or its error.
QJsonObject fsaClientCall(Database &db, const ProcedureCall &call)
{
    const QString vin = fsaVin(call.value("pVIN"));
    const qint64 timeout = integer(call.value("pFSA_CLIENT_TIMEOUT"));
    // Both parameters are checked before anything is read or written.
    if (vin.isEmpty())
        throw DatabaseError(QStringLiteral("ORA-20100: Az alvázszám üres"), -20100);
    // The limits are inclusive: 2 and 120 pass, 1 and 121 are refused. The value is only checked,
    // as nothing below waits.
    if (timeout < 2 || timeout > 120)
        throw DatabaseError(QStringLiteral("ORA-20100: Érvénytelen időtúllépés: %1").arg(timeout), -20100);
    const QJsonObject answer = fsaAnswer(db, vin);
    // An error code outranks the message and with_head, and no head is written. The pattern has no
    // hyphen after ORA because a negative code brings its own: -20101 gives "ORA-20101: " and the
    // message.
    if (isSet(answer.value(QStringLiteral("error_code")))) {
        const qint64 code = integer(answer.value(QStringLiteral("error_code")));
        throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(text(answer.value(QStringLiteral("message")))),
                            int(code));
    }
    const QString message = text(answer.value(QStringLiteral("message")));
    // The result for an answer without a message: code "0", and a value that is filled with the
    // head id further down.
    QJsonObject out{{QStringLiteral("pRESULT_CODE"), QStringLiteral("0")},
                    {QStringLiteral("pRESULT_VALUE"), QJsonValue::Null},
                    {QStringLiteral("pRESULT_MESSAGE"), QJsonValue::Null}};
    // A message changes the code to "1". Unless with_head is Y the call ends here with a null
    // value and nothing stored; with Y the caller gets the message and a head id together.
    if (!message.isEmpty()) {
        out[QStringLiteral("pRESULT_CODE")] = QStringLiteral("1");
        out[QStringLiteral("pRESULT_MESSAGE")] = message;
        if (text(answer.value(QStringLiteral("with_head"))) != u"Y")
            return out;
    }
    // Determined before the head is inserted, because the head stores it.
    const bool recall = !firstRow(db, QStringLiteral("select 1 f from ford_fsa_recall where vin = :v"), {{"v", vin}})
                             .isEmpty();
    const qint64 head = fsaWriteHead(db, vin, call.userId, recall);
    recordFsaItems(db, head, vin);
    // The id goes out as text, like the result code.
    out[QStringLiteral("pRESULT_VALUE")] = QString::number(head);
    return out;
}

// Shared by both window queries: the SQL passed in must use :h, which is bound to head_id from the
// object in the first parameter.
QJsonValue fsaHeadRows(Database &db, const QString &sql, const QJsonArray &p)
{
    return db.executeQuery(sql, bindList({{"h", integer(memberOf(p.at(0).toObject(), QStringLiteral("head_id")))}}));
}

void setupFordFsa(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ford_fsa.get_ford_fsa_head"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return fsaHeadRows(db,
                           QStringLiteral("select id, vin, get_user_name(create_usr_id) create_user_name, create_date, "
                                          "fsa_count from fsa_head where id = :h"),
                           p);
    });
    server.registerMethod(QStringLiteral("ford_fsa.get_ford_fsa_item"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &p) {
        return fsaHeadRows(db,
                           QStringLiteral("select fsa_code code, fsa_description description from fsa_item "
                                          "where fsa_head_id = :h order by fsa_code"),
                           p);
    });
    // Declared as writing because it inserts a head and its items. The right it needs is set
    // separately at the end of this function.
    db.registerProcedure(QStringLiteral("FSA_PCK.FSA_CLIENT_CALL"), declaredWrites(), &fsaClientCall);
    // The stand-in keeps no pipe: a pending request ends with its call.
    db.registerProcedure(QStringLiteral("FSA_PCK.FSA_CLEAR_REQUEST"), anyRightOf({"srv_func_ford_fsa"}),
                         [](Database &, const ProcedureCall &) { return QJsonObject(); });
    // The same right that FSA_CLEAR_REQUEST names directly in its registration. The procedure name
    // has to match the registered one.
    requireRightsFor(db, {{"FSA_PCK.FSA_CLIENT_CALL", {{"srv_func_ford_fsa"}}}});
}

} // namespace

// Returns quietly when the VIN has no answer or the answer has no error class; otherwise it always
// throws.
void raiseFsaServiceError(Database &db, const QString &vin)
{
    const QJsonObject answer = fsaAnswer(db, vin);
    const QString cls = text(answer.value(QStringLiteral("error_class")));
    if (cls.isEmpty())
        return;
    const QString message = text(answer.value(QStringLiteral("message")));
    // The stored name is compared exactly, case included, and picks the C++ type. A new class
    // needs its declaration above and a branch here.
    if (cls == u"FordFSAConfigurationError")
        throw FordFSAConfigurationError(message);
    if (cls == u"FordFSANetworkError")
        throw FordFSANetworkError(message);
    if (cls == u"FordFSADataError")
        throw FordFSADataError(message);
    if (cls == u"FordFSASOAPMessageFault")
        throw FordFSASOAPMessageFault(message);
    if (cls == u"FordFSASOAPFault")
        throw FordFSASOAPFault(message);
    // A class name not listed above still ends as an error, only without its own type.
    throw ServerError(message);
}

// Copies the VIN's recalls under the head and returns how many items that head now has. For a new
// head this is the number of recalls, 0 when the VIN has none.
int recordFsaItems(Database &db, qint64 headId, const QString &vin)
{
    execute(db,
            QStringLiteral("insert into fsa_item (fsa_head_id, fsa_code, fsa_description) "
                           "select :h, campaign_code, description from ford_fsa_recall where vin = :v"),
            {{"h", headId}, {"v", vin}});
    // Counts by head, so items already stored under it are included.
    return int(integer(firstRow(db, QStringLiteral("select count(*) n from fsa_item where fsa_head_id = :h"),
                                {{"h", headId}})
                           .value(QStringLiteral("n"))));
}

// The two functions above lie outside the unnamed namespace and can be called from other files;
// setupFordFsa is reached only through this object.
const AreaRegistration fordFsaArea("ford_fsa", &setupFordFsa);

} // namespace qiro::server
