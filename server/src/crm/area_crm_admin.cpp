// The CRM's administration views on the reference server: the history of record locks
// (every lock taken and released, written by triggers of the lock table) and the
// function rights of any user for the rights view, which only a user allowed to look at
// rights gets for other users; the RTF text blocks of print layouts, whose text is the
// store's file "rtf/" + name and, for the layouts' reader, the row's text as well.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "filestore.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <sqlite3.h>

namespace qiro::server {

namespace {

// "yyyy.mm.dd HH:MM:SS" as the client writes it, in the stored form; null when empty.
QJsonValue admStamp(const QJsonValue &v)
{
    QString s = text(v).trimmed();
    if (s.isEmpty())
        return QJsonValue();
    s.replace(QLatin1Char('.'), QLatin1Char('-'));
    return s;
}

QJsonValue admLockHistory(Database &db, const QJsonArray &p)
{
    const QJsonObject f = p.at(0).toObject();
    const QString info = text(f.value(QStringLiteral("info")));
    const QString user = text(f.value(QStringLiteral("username")));
    const qint64 tran = integer(f.value(QStringLiteral("tran_id")));
    return db.executeQuery(
        QStringLiteral(
            "select info, username, lock_begin_date, end_transaction, tran_id from lock_history "
            "where (:pfrom is null or lock_begin_date >= :pfrom) and (:pto is null or lock_begin_date <= :pto) "
            "and (:pinfo is null or instr(upper(info), upper(:pinfo)) > 0) "
            "and (:puser is null or upper(username) = upper(:puser)) and (:ptran is null or tran_id = :ptran) "
            "order by lock_begin_date, tran_id"),
        bindList({{"pfrom", admStamp(f.value(QStringLiteral("from_date")))},
                  {"pto", admStamp(f.value(QStringLiteral("to_date")))},
                  {"pinfo", info.isEmpty() ? QJsonValue() : QJsonValue(info)},
                  {"puser", user.isEmpty() ? QJsonValue() : QJsonValue(user)},
                  {"ptran", tran > 0 ? QJsonValue(tran) : QJsonValue()}}));
}

bool admPlainName(const QString &name)
{
    return !name.trimmed().isEmpty() && name.size() <= 60 && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char('\\')) && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char(':'));
}

// write_rtf_file(pname, pheight, pwidth): the block's size, live again, with the text
// of the file uploaded under its name.
QJsonObject admWriteRtfFile(AppServer &server, Database &db, const ProcedureCall &call)
{
    const QString name = text(call.value("pname"));
    if (!admPlainName(name))
        throw DatabaseError(QStringLiteral("ORA-20001: write_rtf_file: the name is not a plain file name"), -20001);
    const QString file = QStringLiteral("rtf/") + name;
    if (!server.files().exists(file))
        throw DatabaseError(QStringLiteral("ORA-20001: write_rtf_file: the file %1 is not on the server").arg(file),
                            -20001);
    const QString content = QString::fromLatin1(server.files().read(file));
    const QJsonValue height = integer(call.value("pheight"));
    const QJsonValue width = integer(call.value("pwidth"));
    if (firstRow(db, QStringLiteral("select name from rtf_files where name = :n"), {{"n", name}}).isEmpty())
        execute(db,
                QStringLiteral("insert into rtf_files (name, Width, Height, text) values (:n, :w, :h, :t)"),
                {{"n", name}, {"w", width}, {"h", height}, {"t", content}});
    else
        execute(db,
                QStringLiteral("update rtf_files set Width = :w, Height = :h, text = :t, deleted = null "
                               "where name = :n"),
                {{"n", name}, {"w", width}, {"h", height}, {"t", content}});
    return QJsonObject();
}

// Rich text as 7-bit bytes: characters beyond ASCII as "\uN?".
QByteArray admRtfBytes(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        if (c.unicode() < 128)
            out.append(char(c.unicode()));
        else
            out.append("\\u" + QByteArray::number(qint16(c.unicode())) + '?');
    }
    return out;
}

// Blocks that came with the seed data as rows get their files in the store.
void admSeedRtfFiles(AppServer &server, Database &db)
{
    for (const QJsonObject &row : select(db, QStringLiteral("select name, text from rtf_files where text is not null"))) {
        const QString name = row.value(QStringLiteral("name")).toString();
        if (!admPlainName(name) || server.files().exists(QStringLiteral("rtf/") + name))
            continue;
        try {
            server.files().write(QStringLiteral("rtf"), name, admRtfBytes(row.value(QStringLiteral("text")).toString()));
        } catch (const std::exception &) {
            // A store that cannot be written leaves the block without its file.
        }
    }
}

} // namespace

void setupCrmAdmin(AppServer &server)
{
    Database &db = server.database();
    server.registerMethod(QStringLiteral("ClientSupportInterface.get_lock_history"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return admLockHistory(db, p); });
    db.registerProcedure(QStringLiteral("write_rtf_file"), anyRightOf({"form_editor"}), [&server](Database &d, const ProcedureCall &call) {
        return admWriteRtfFile(server, d, call);
    });
    admSeedRtfFiles(server, db);
}

const AreaRegistration crmAdminArea("crm.admin", &setupCrmAdmin);

} // namespace qiro::server
