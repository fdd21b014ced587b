// Incoming mail for the document register on the reference server, read from a mail
// server on the loopback: the unread mails (or all) with their senders, bodies and
// attachments, left unread by the reading; the mail state set by uid; an e-mail file
// decoded; refusals of a wrong account, a missing mail server, a forged uid list and a
// file that is no mail; and the partner and type proposed for a sender.

#include "imapsource.h"
#include "samplemails.h"
#include "servertest.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace qiro::test {
namespace {

// Each test gets its own mail source on the loopback, and the server's imap_url parameter is
// pointed at it before the test body runs.
class MailImport : public LoggedInTest
{
protected:
    // The password goes into the environment before the base set-up, so that whatever is started
    // there can already see it. The url can only be set afterwards, because setUrl needs the
    // logged-in client. The mail source has to be given the same password.
    void SetUp() override
    {
        qputenv("QIRO_IMAP_PASSWORD", "postapass");
        LoggedInTest::SetUp();
        imap = std::make_unique<ImapSource>(QStringLiteral("iktatas@qiroauto.hu"), QStringLiteral("postapass"));
        setUrl(imap->url());
    }
    void setUrl(const QString &url)
    {
        const QJsonObject reply = client->sql(QStringLiteral("update system_params set str_value = '%1' where code = "
                                                             "'imap_url'")
                                                  .arg(url));
        // This wants an explicit null under "error": a missing key gives an undefined value, for
        // which isNull() is false. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull());
    }
    // Errors can come on two levels. One that fails the call itself lands in lastError, while one
    // the method reports as its answer is an "error" key inside the returned result. The tests
    // below check whichever applies.
    QJsonValue call(const QString &method, const QJsonValue &argument)
    {
        const QJsonObject reply = client->call(method, QJsonArray{argument});
        lastError = reply.value(QStringLiteral("error"));
        return reply.value(QStringLiteral("result"));
    }
    // Unpacks messages.rows into one array per mail; if either key is missing the list is empty,
    // so callers assert the size before indexing.
    static QList<QJsonArray> rows(const QJsonObject &reply)
    {
        QList<QJsonArray> out;
        for (const QJsonValue &row :
             reply.value(QStringLiteral("messages")).toObject().value(QStringLiteral("rows")).toArray())
            out << row.toArray();
        return out;
    }
    std::unique_ptr<ImapSource> imap;
    // Overwritten by each call(), so it has to be checked before the next one.
    QJsonValue lastError;
};

TEST_F(MailImport, TheUnreadMailsAreListedWithTheirBodiesAndAttachmentsAndStayUnread)
{
    const quint32 read = imap->addMail(Latin2Mail(), {QStringLiteral("\\Seen")});
    const quint32 plain = imap->addMail(PlainMail());
    const quint32 html = imap->addMail(HtmlMailWithAttachments());
    QJsonObject reply =
        call(QStringLiteral("imap.get_messages"), QJsonObject{{"mail_limit", 50}, {"wcrit", "UNSEEN"}}).toObject();
    ASSERT_FALSE(reply.contains(QStringLiteral("error"))) << reply.value(QStringLiteral("error")).toString().toStdString();
    QList<QJsonArray> list = rows(reply);
    // Of the three mails the one added with \Seen is left out, and the other two come in the order
    // they were added.
    ASSERT_EQ(list.size(), 2);
    // uid, FROM_NAME, FROM_ADDRESS, SUBJECT, DATE, attachments_exist, flags, body_html, body_text
    EXPECT_EQ(list[0].at(0).toString(), QString::number(plain));
    EXPECT_EQ(list[0].at(1).toString(), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_EQ(list[0].at(2).toString(), QStringLiteral("iroda@dunakanyarflotta.hu"));
    EXPECT_EQ(list[0].at(3).toString(), QStringLiteral("Flotta bővítés 2026"));
    // The mail's 08:15 UTC is expected in the local time of the machine: in a zone one hour ahead
    // it reads 2026-03-03 09:15:00.
    EXPECT_EQ(list[0].at(4).toString(),
              QDateTime(QDate(2026, 3, 3), QTime(8, 15), QTimeZone::utc()).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // The attachment mark is the text "False" or "True", not a JSON boolean, for which toString()
    // would be empty.
    EXPECT_EQ(list[0].at(5).toString(), QStringLiteral("False"));
    EXPECT_TRUE(list[0].at(7).toString().isEmpty());
    EXPECT_TRUE(list[0].at(8).toString().contains(QStringLiteral("öt új furgonra")));
    EXPECT_EQ(list[1].at(1).toString(), QStringLiteral("Szabó Éva"));
    EXPECT_EQ(list[1].at(5).toString(), QStringLiteral("True"));
    // The HTML body travels as base64 of its UTF-8 bytes, while the text body in the next column
    // is plain text.
    EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(list[1].at(7).toString().toLatin1())).contains(QStringLiteral("<b>javítás</b>")));
    EXPECT_EQ(list[1].at(8).toString().trimmed(), QStringLiteral("Mellékelten küldöm a javítás számláját."));
    // Attachments are grouped under the uid written as text. Each is an object with a single key,
    // the file name, whose value is the content in base64. The slash and the semicolon in the name
    // must survive.
    const QJsonArray files = reply.value(QStringLiteral("attachments")).toObject().value(QString::number(html)).toArray();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].toObject().keys(), QStringList{QStringLiteral("kar/fotó;1.jpg")});
    EXPECT_EQ(QByteArray::fromBase64(files[1].toObject().value(QStringLiteral("szamla.isdoc")).toString().toLatin1()),
              QByteArray("<Invoice><ID>SZ-2026/44</ID></Invoice>"));
    EXPECT_EQ(QByteArray::fromBase64(reply.value(QStringLiteral("raw_data")).toObject().value(QString::number(plain)).toString().toLatin1()),
              PlainMail());
    // Checks both directions: the mail that came in read still has \Seen, and the two fetched ones
    // have not gained it.
    for (const ImapSource::Mail &m : imap->mails())
        EXPECT_EQ(m.Flags.contains(QStringLiteral("\\Seen")), m.Uid == read) << "uid " << m.Uid;
    EXPECT_TRUE(imap->commands().contains(QStringLiteral("LOGIN iktatas@qiroauto.hu"))) << "the default account";

    // The limit cuts from the old end but the order stays oldest first: of three mails the first
    // added drops out and the plain one leads.
    reply = call(QStringLiteral("imap.get_messages"), QJsonObject{{"mail_limit", 2}, {"wcrit", "ALL"}}).toObject();
    list = rows(reply);
    ASSERT_EQ(list.size(), 2) << "the newest two";
    EXPECT_EQ(list[0].at(0).toString(), QString::number(plain));
    reply = call(QStringLiteral("imap.get_messages"), QJsonObject{{"mail_limit", 50}, {"wcrit", "ALL"}}).toObject();
    list = rows(reply);
    ASSERT_EQ(list.size(), 3);
    // With room for all three, the mail in Latin-2 comes first, and its accented letters must
    // arrive properly decoded.
    EXPECT_EQ(list[0].at(3).toString(), QStringLiteral("Időpont módosítás"));
    EXPECT_EQ(list[0].at(1).toString(), QStringLiteral("Tóth Gábor"));
    EXPECT_TRUE(list[0].at(8).toString().contains(QStringLiteral("időpontot kérem áttétenni")));
    EXPECT_EQ(list[0].at(6).toString(), QStringLiteral("\\Seen"));
}

TEST_F(MailImport, AWrongAccountOrNoMailServerComesBackAsTheError)
{
    imap->addMail(PlainMail());
    // A user name and password in the argument take the place of the default account. The refusal
    // comes inside the result, without "messages", and must not repeat the password.
    QJsonObject reply = call(QStringLiteral("imap.get_messages"),
                             QJsonObject{{"mail_limit", 50}, {"wcrit", "UNSEEN"}, {"username", "kissa"}, {"password", "rossz"}})
                            .toObject();
    EXPECT_FALSE(reply.contains(QStringLiteral("messages")));
    EXPECT_FALSE(reply.value(QStringLiteral("error")).toString().isEmpty());
    EXPECT_FALSE(reply.value(QStringLiteral("error")).toString().contains(QStringLiteral("rossz"))) << "no password shown";
    EXPECT_TRUE(imap->commands().contains(QStringLiteral("LOGIN kissa")));
    // A null string empties the parameter; the error then has to name imap_url, so that the user
    // knows which setting is absent.
    setUrl(QString());
    reply = call(QStringLiteral("imap.get_messages"), QJsonObject{{"mail_limit", 50}, {"wcrit", "UNSEEN"}}).toObject();
    EXPECT_TRUE(reply.value(QStringLiteral("error")).toString().contains(QStringLiteral("imap_url")));
}

TEST_F(MailImport, TheMailStateIsSetByUidAndAForgedListIsRefused)
{
    const quint32 a = imap->addMail(PlainMail());
    const quint32 b = imap->addMail(HtmlMailWithAttachments());
    const quint32 c = imap->addMail(Latin2Mail());
    // As the checks below show, status 0 marks the mails read, 1 marks them unread, 2 moves them
    // to Trash and 3 removes them from the folder. Several uids are joined with semicolons.
    const auto set = [&](const QString &uids, int status) {
        return call(QStringLiteral("imap.set_messages"),
                    QJsonObject{{"folder", "INBOX"}, {"uid_list", uids}, {"status", status}});
    };
    EXPECT_EQ(set(QStringLiteral("%1;%2").arg(a).arg(b), 0), QJsonValue(true));
    EXPECT_TRUE(imap->mails().at(0).Flags.contains(QStringLiteral("\\Seen")));
    EXPECT_TRUE(imap->mails().at(1).Flags.contains(QStringLiteral("\\Seen")));
    EXPECT_EQ(set(QString::number(b), 1), QJsonValue(true));
    EXPECT_FALSE(imap->mails().at(1).Flags.contains(QStringLiteral("\\Seen")));
    EXPECT_EQ(set(QString::number(a), 2), QJsonValue(true));
    // With the first mail moved away, INBOX holds b and c; status 3 on c then leaves b alone.
    ASSERT_EQ(imap->mails().size(), 2);
    ASSERT_EQ(imap->mails(QStringLiteral("Trash")).size(), 1) << "moved into the trash";
    EXPECT_EQ(imap->mails(QStringLiteral("Trash")).at(0).Raw, PlainMail());
    EXPECT_EQ(set(QString::number(c), 3), QJsonValue(true));
    ASSERT_EQ(imap->mails().size(), 1);
    EXPECT_EQ(imap->mails().at(0).Uid, b);

    // Both refused requests are measured against this list of commands: if it is unchanged, the
    // arguments were turned down before even a LOGIN was sent.
    const QStringList before = imap->commands();
    set(QStringLiteral("%1 +FLAGS (\\Deleted)").arg(b), 3);
    EXPECT_FALSE(lastError.isNull()) << "a uid list with a command in it";
    call(QStringLiteral("imap.set_messages"),
         QJsonObject{{"folder", "INBOX\" Trash"}, {"uid_list", QString::number(b)}, {"status", 0}});
    // A quote would end the quoted folder name inside an IMAP command. The refusal fails the call
    // itself, so it shows in lastError, which by now belongs to this second call.
    EXPECT_FALSE(lastError.isNull()) << "a folder name with a quote";
    EXPECT_EQ(imap->commands(), before) << "nothing reached the mail server";
    EXPECT_EQ(imap->mails().size(), 1);
}

TEST_F(MailImport, AnEmailFileIsDecodedAndAnythingElseRefused)
{
    // The decoded file comes back in the same shape as fetched mails, so rows() reads it too.
    QJsonObject reply = call(QStringLiteral("imap.decode_mime_file"), QString::fromUtf8(HtmlMailWithAttachments())).toObject();
    const QList<QJsonArray> list = rows(reply);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].at(3).toString(), QStringLiteral("Számla és fénykép"));
    // The attachments are looked up by whatever uid the row itself carries, as a file has no uid
    // given by a mail server.
    EXPECT_EQ(reply.value(QStringLiteral("attachments")).toObject().value(list[0].at(0).toString()).toArray().size(), 2);
    reply = call(QStringLiteral("imap.decode_mime_file"), QString::fromUtf8(NotAMail())).toObject();
    EXPECT_FALSE(reply.contains(QStringLiteral("messages")));
    // Unlike a forged uid list, a file that is no mail is reported inside the result.
    EXPECT_EQ(reply.value(QStringLiteral("error")).toString(), QStringLiteral("the file is not an e-mail message"));
}

TEST_F(MailImport, AKnownSenderBringsItsPartnerAndEveryMailTheType)
{
    // The address is written in mixed case on purpose: the partner must be found whatever the case
    // of the letters.
    QJsonObject known = call(QStringLiteral("Isdoc.get_docketing_datas"), QStringLiteral("Iroda@DunakanyarFlotta.hu")).toObject();
    EXPECT_EQ(known.value(QStringLiteral("cus_id")).toInt(),
              qiro::test::PartnerId(server.port(), qiro::test::kDunakanyarFlotta));
    EXPECT_EQ(known.value(QStringLiteral("cus_name")).toString(), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_EQ(known.value(QStringLiteral("docketing_type_id")).toInt(), 1);
    EXPECT_TRUE(known.value(QStringLiteral("docketing_desc")).toString().startsWith(QStringLiteral("BEJ")));
    const QJsonObject unknown = call(QStringLiteral("Isdoc.get_docketing_datas"), QStringLiteral("szabo.eva@example.hu")).toObject();
    // Zero stands for no partner, and toInt() gives the same for a missing key; the type is
    // proposed all the same.
    EXPECT_EQ(unknown.value(QStringLiteral("cus_id")).toInt(), 0);
    EXPECT_EQ(unknown.value(QStringLiteral("docketing_type_id")).toInt(), 1);
}

} // namespace
} // namespace qiro::test
