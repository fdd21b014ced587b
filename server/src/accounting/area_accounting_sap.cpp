// The SAP exchange on the reference server (MotorligaInterface): the status records of
// the messages, sending a posted document (the stand-in books at once and hands out SAP
// numbers of its own), and a stored message written into the file store for the client
// to read. Sending a customer is the vehicles area's send_customer.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "clientreach.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

QJsonValue sapStatusList(Database &db, const QJsonObject &doc)
{
    QStringList where{QStringLiteral("interface_type = :t")};
    QJsonArray binds = bindList({{"t", text(memberOf(doc, QStringLiteral("interface_type")))}});
    const auto filter = [&](const char *member, const char *condition, const char *bind) {
        const QJsonValue v = memberOf(doc, QString::fromLatin1(member));
        if (!isSet(v))
            return;
        where << QString::fromLatin1(condition);
        binds.append(bindList({{bind, text(v)}}).at(0));
    };
    filter("qiro_registration_number", "upper(interface_name) = upper(:r)", "r");
    filter("qiro_account_number", "upper(document_name) = upper(:a)", "a");
    filter("interface_status", "interface_status = :s", "s");
    filter("date_from", "create_date >= :f", "f");
    // The last day is taken whole.
    filter("date_to", "create_date < date(:e, '+1 day')", "e");
    return db.executeQuery(QStringLiteral("select interface_name, document_name, interface_status, sap_number, "
                                          "create_date, doc_type, doc_type tipus from lga_status where %1 order by "
                                          "interface_name")
                               .arg(where.join(QStringLiteral(" and "))),
                           binds);
}

// A document waiting or refused before is booked: its SAP number; "[]" when there is none.
QJsonValue sapSendLedger(Database &db, const QString &registration)
{
    const QJsonObject row = firstRow(db,
                                     QStringLiteral("select lga_id from lga_status where interface_type = "
                                                    "'response_qiro_sap_ledger' and interface_name = :r and "
                                                    "interface_status <> 'OK'"),
                                     {{"r", registration}});
    if (row.isEmpty())
        return QJsonObject{{QStringLiteral("result"), QJsonArray()}};
    const qint64 id = integer(row.value(QStringLiteral("lga_id")));
    const QString number = QStringLiteral("51%1").arg(nextKey(db, "lga_status", "lga_id", "SAP_DOCUMENT_SEQ"), 8,
                                                       10, QLatin1Char('0'));
    execute(db,
            QStringLiteral("update lga_status set interface_status = 'OK', sap_number = :n, create_date = sysdate, "
                           "response_text = '<result sap=\"' || :n || '\"/>' where lga_id = :id"),
            {{"n", number}, {"id", id}});
    return QJsonObject{{QStringLiteral("result"), QJsonArray{number}}};
}

// The stored message of a record into "tmp/<the name's last part>"; the key is the record's
// name (with its document type) or its SAP number, the kind says which text.
void sapFileWrite(AppServer &server, const QString &file, const QString &key, const QString &kind)
{
    const QString name = file.section(QLatin1Char('/'), -1);
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QLatin1Char('\\')))
        throw DatabaseError(QStringLiteral("ORA-20001: file_write: the name is not a plain file name"), -20001);
    const bool response = kind.startsWith(QLatin1String("response_qiro_sap_ledger")) ||
                          kind.startsWith(QLatin1String("request_qiro_sap_customer"));
    const QJsonObject row =
        firstRow(server.database(),
                 QStringLiteral("select request_text, response_text from lga_status where interface_name || "
                                "coalesce(doc_type, '') = :k or interface_name = :k or sap_number = :k order by "
                                "lga_id desc"),
                 {{"k", key}});
    const QString content = text(row.value(response ? QStringLiteral("response_text") : QStringLiteral("request_text")));
    server.files().write(QStringLiteral("tmp"), name, content.toUtf8());
}

void setupAccountingSap(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("MotorligaInterface.get_lga_status_list"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return sapStatusList(db, p.at(0).toObject()); });
    server.registerMethod(QStringLiteral("MotorligaInterface.send_ledger"), needs(RightNeed{bookingRights(false)}), [&db](RpcContext &, const QJsonArray &p) {
        // The registration number, or a named-value document holding it as document_number.
        const QJsonValue first = p.at(0);
        return sapSendLedger(db, first.isObject() ? text(memberOf(first.toObject(), QStringLiteral("document_number")))
                                                  : first.toVariant().toString());
    });
    server.registerMethod(QStringLiteral("MotorligaInterface.file_write"), needs(RightNeed{bookingRights(false)}), [&server](RpcContext &, const QJsonArray &p) {
        sapFileWrite(server, p.at(0).toString(), p.at(1).toVariant().toString(), p.at(2).toString());
        return QJsonValue();
    });
}

} // namespace

const AreaRegistration accountingSapArea("accounting_sap", &setupAccountingSap);

} // namespace qiro::server
