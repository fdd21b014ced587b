// Incoming mail for the document register (the "imap" interface): the mails of a
// mailbox on the installation's IMAP server, read with their bodies and attachments;
// an e-mail file decoded the same way; the read, unread, trash and delete state of
// mails set on the server; and what the register proposes for a filed mail from its
// sender (the docketing type and the partner).
//
// The mail server is the installation's: the system parameter "imap_url"
// ("imap://host:port" or "imaps://host:port") and its default account "imap_user",
// whose password the server takes from its environment (QIRO_IMAP_PASSWORD), never
// from the database. A user may give an account of their own with each call.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "imapmailbox.h"
#include "mailmessage.h"
#include "servererror.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <memory>

namespace qiro::server {

namespace {

// A call never reads more mails than this, whatever the client asks.
constexpr int kMaxMails = 500;
const char *const kTrashFolder = "Trash";

const char *const kMailColumns[] = {"uid",  "FROM_NAME", "FROM_ADDRESS", "SUBJECT",  "DATE",
                                    "attachments_exist", "flags", "body_html", "body_text"};

struct ReadMail
{
    QString uid, flags;
    QByteArray raw;
};

QJsonObject mailReply(const QList<ReadMail> &mails)
{
    QJsonArray cols, rows;
    for (const char *name : kMailColumns)
        cols.append(QJsonObject{{QStringLiteral("name"), QString::fromLatin1(name)},
                                {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 200}});
    QJsonObject attachments, rawData;
    for (const ReadMail &mail : mails) {
        const MailMessage m = DecodeMailMessage(mail.raw);
        QJsonArray files;
        for (const auto &[name, data] : m.attachments)
            files.append(QJsonObject{{name, QString::fromLatin1(data.toBase64())}});
        rows.append(QJsonArray{mail.uid, m.fromName, m.fromAddress, m.subject,
                               m.date.isValid() ? m.date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString(),
                               m.attachments.isEmpty() ? QStringLiteral("False") : QStringLiteral("True"), mail.flags,
                               m.bodyHtml.isEmpty() ? QString() : QString::fromLatin1(m.bodyHtml.toUtf8().toBase64()),
                               m.bodyText});
        attachments.insert(mail.uid, files);
        rawData.insert(mail.uid, QString::fromLatin1(mail.raw.toBase64()));
    }
    return QJsonObject{{QStringLiteral("messages"), QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), rows}}},
                       {QStringLiteral("attachments"), attachments},
                       {QStringLiteral("raw_data"), rawData}};
}

QString systemText(Database &db, const char *code)
{
    return text(firstRow(db, QStringLiteral("select str_value v from system_params where code = :c"), {{"c", QString::fromLatin1(code)}})
                    .value(QStringLiteral("v")))
        .trimmed();
}

// The mailbox of the call: the user's own account when the call names one, else the
// installation's default account.
std::unique_ptr<ImapMailbox> openMailbox(Database &db, const QJsonObject &doc, const QString &folder)
{
    const QString url = systemText(db, "imap_url");
    if (url.isEmpty())
        throw ImapError("no mail server is set up (system parameter imap_url)");
    QString user = text(doc.value(QStringLiteral("username"))).trimmed();
    QString password = text(doc.value(QStringLiteral("password")));
    if (user.isEmpty() || !doc.contains(QStringLiteral("password"))) {
        user = systemText(db, "imap_user");
        password = qEnvironmentVariable("QIRO_IMAP_PASSWORD");
    }
    if (user.isEmpty())
        throw ImapError("no mailbox account is set up (system parameter imap_user)");
    return std::make_unique<ImapMailbox>(url, user, password, folder);
}

QJsonValue getMessages(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const int limit = int(std::clamp<qint64>(integer(doc.value(QStringLiteral("mail_limit"))), 1, kMaxMails));
    const bool all = text(doc.value(QStringLiteral("wcrit"))).compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
    try {
        auto mailbox = openMailbox(db, doc, QStringLiteral("INBOX"));
        QList<quint32> uids = mailbox->Search(!all);
        if (uids.size() > limit)
            uids = uids.mid(uids.size() - limit); // the newest ones
        const QMap<quint32, QString> flags = mailbox->Flags(uids);
        QList<ReadMail> mails;
        QList<quint32> unread;
        for (const quint32 uid : std::as_const(uids)) {
            const QString f = flags.value(uid);
            mails.append({QString::number(uid), f, mailbox->Fetch(uid)});
            if (!f.contains(QLatin1String("\\Seen"), Qt::CaseInsensitive))
                unread << uid;
        }
        // Reading a mail marks it read on the server; listing it must not.
        mailbox->Store(unread, QStringLiteral("-FLAGS.SILENT (\\Seen)"));
        return mailReply(mails);
    } catch (const ImapError &e) {
        return QJsonObject{{QStringLiteral("error"), QString::fromUtf8(e.what())}};
    }
}

QJsonValue decodeMimeFile(const QJsonArray &p)
{
    const QByteArray raw = p.at(0).toString().toUtf8();
    const MailMessage m = DecodeMailMessage(raw);
    if (!m.looksLikeMail)
        return QJsonObject{{QStringLiteral("error"), QStringLiteral("the file is not an e-mail message")}};
    return mailReply({ReadMail{QStringLiteral("1"), QStringLiteral("\\Seen"), raw}});
}

QJsonValue setMessages(Database &db, const QJsonArray &p)
{
    const QJsonObject doc = p.at(0).toObject();
    const int status = int(integer(doc.value(QStringLiteral("status"))));
    if (status < 0 || status > 3)
        throw DatabaseError(QStringLiteral("ORA-20001: unknown mail operation %1").arg(status), -20001);
    QList<quint32> uids;
    for (const QString &part : text(doc.value(QStringLiteral("uid_list"))).split(u';', Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint32 uid = part.trimmed().toUInt(&ok);
        if (!ok || uid == 0)
            throw DatabaseError(QStringLiteral("ORA-20001: not a mail id: %1").arg(part.left(40)), -20001);
        uids << uid;
    }
    if (uids.isEmpty())
        return false;
    QString folder = text(doc.value(QStringLiteral("folder")));
    if (folder.isEmpty())
        folder = QStringLiteral("INBOX");
    try {
        auto mailbox = openMailbox(db, doc, folder);
        switch (status) {
        case 0:
            mailbox->Store(uids, QStringLiteral("+FLAGS.SILENT (\\Seen)"));
            break;
        case 1:
            mailbox->Store(uids, QStringLiteral("-FLAGS.SILENT (\\Seen)"));
            break;
        case 2:
            // Into the trash first: a mail is removed only once its copy is there.
            mailbox->Copy(uids, QString::fromLatin1(kTrashFolder));
            [[fallthrough]];
        default:
            mailbox->Store(uids, QStringLiteral("+FLAGS.SILENT (\\Deleted)"));
            mailbox->Expunge();
        }
    } catch (const ImapError &e) {
        throw DatabaseError(QStringLiteral("ORA-20001: ") + QString::fromUtf8(e.what()), -20001);
    }
    return true;
}

// What the register proposes for a mail of this sender: the partner whose live e-mail
// address it is, and the docketing type of filed mails.
QJsonValue docketingDatas(Database &db, const QJsonArray &p)
{
    const QString address = text(p.at(0)).trimmed();
    if (address.isEmpty())
        return QJsonValue::Null;
    const QJsonObject partner = firstRow(
        db, QStringLiteral("select c.cus_id, c.cus_name from cus_email e, customer c where c.cus_id = e.cus_id and "
                           "e.deleted is null and lower(e.email) = lower(:a) order by e.default_flag desc, e.cus_email_id"),
        {{"a", address}});
    const QJsonObject type = firstRow(
        db, QStringLiteral("select t.docketing_type_id id, t.docketing_type_code || ' - ' || "
                           "coalesce(paramsname('DOCKETING_TYPE', null, t.docketing_type_id), '') d "
                           "from docketing_type t, system_params s where s.code = 'docketing_email_type' "
                           "and t.docketing_type_id = s.num_value and t.deleted is null"));
    if (partner.isEmpty() && type.isEmpty())
        return QJsonValue::Null;
    QString desc = text(type.value(QStringLiteral("d"))).trimmed();
    if (desc.endsWith(QLatin1String(" -")))
        desc.chop(2);
    return QJsonObject{{QStringLiteral("docketing_desc"), desc},
                       {QStringLiteral("docketing_type_id"), integer(type.value(QStringLiteral("id")))},
                       {QStringLiteral("cus_name"), text(partner.value(QStringLiteral("cus_name")))},
                       {QStringLiteral("cus_id"), integer(partner.value(QStringLiteral("cus_id")))}};
}

void setupMailImport(AppServer &server)
{
    Database &db = server.database();
    // The installation's mailbox is read by the docketing window's users alone.
    server.registerMethod(QStringLiteral("imap.get_messages"), anyRightOf({"docketing_view", "docketing_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return getMessages(db, p); });
    server.registerMethod(QStringLiteral("imap.decode_mime_file"), anyUser(AnyUser::Lookup, "decodes the message file the caller sends"),
                          [](RpcContext &, const QJsonArray &p) { return decodeMimeFile(p); });
    server.registerMethod(QStringLiteral("imap.set_messages"), anyRightOf({"docketing_edit"}),
                          [&db](RpcContext &, const QJsonArray &p) { return setMessages(db, p); });
    server.registerMethod(QStringLiteral("Isdoc.get_docketing_datas"), anyUser(AnyUser::Lookup),
                          [&db](RpcContext &, const QJsonArray &p) { return docketingDatas(db, p); });
}

} // namespace

const AreaRegistration mailImportArea("mailimport", &setupMailImport);

} // namespace qiro::server
