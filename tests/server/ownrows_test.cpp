// What is one user's own stays his: a voucher's draft is changed, dropped and written only by
// the user who made it. Tried on the demo as scripts/run makes it over the real transport:
// a refused call changes none of the tables it would write, and the owner still goes through.

#include "doorcheck.h"
#include "servertest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

using namespace qiro::test;

namespace {

class OwnRowsTest : public DemoUsersTest
{
protected:
    QByteArray checksum(const QStringList &tables) { return TablesChecksum(server.databaseFile(), tables); }

    // Every file of the store (with the store's own marks) and a hash of its content.
    QString storeListing()
    {
        const QString root = server.filesDir();
        QStringList out;
        for (QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
            const QString path = it.next();
            QFile f(path);
            const QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
            out << QDir(root).relativeFilePath(path) + u' ' +
                       QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex().left(16));
        }
        out.sort();
        return out.join(u'\n');
    }
    HttpReply download(const QString &path, const RpcTestClient &client)
    {
        return httpExchange(server.port(), "GET", "/files/storage/" + path.toUtf8(), {{"Cookie", client.cookie()}});
    }
    // The HTTP status of an upload of `data` as `folder/name`.
    int upload(const RpcTestClient &client, const QString &folder, const QString &name, const QByteArray &data)
    {
        const QByteArray boundary = "----qiro-own";
        const QByteArray body = "--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"data\"; filename=\"x\"\r\n\r\n" + data +
                                "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"basepath\"\r\n\r\n" +
                                folder.toUtf8() + "\r\n--" + boundary +
                                "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\n" + name.toUtf8() + "\r\n--" +
                                boundary + "--\r\n";
        return httpExchange(server.port(), "POST", "/files/upload/",
                            {{"Content-Type", "multipart/form-data; boundary=" + boundary}, {"Cookie", client.cookie()}},
                            body)
            .status;
    }
    static QStringList names(const QJsonObject &listing)
    {
        QStringList out;
        for (const QJsonValue &entry : listing.value(QStringLiteral("result")).toArray())
            out << entry.toObject().value(QStringLiteral("name")).toString();
        return out;
    }

    // The first cell of a query, as the administrator reads it.
    QJsonValue cell(RpcTestClient &client, const QString &sql)
    {
        return client.query(sql)
            .value(QStringLiteral("result"))
            .toObject()
            .value(QStringLiteral("rows"))
            .toArray()
            .at(0)
            .toArray()
            .at(0);
    }

    // A draft of a sales invoice with one line, made by the client's user through the
    // procedures its window calls: its head's and its line's keys.
    std::pair<int, int> draft(RpcTestClient &client, int user)
    {
        const QJsonObject head = client.procedure(
            QStringLiteral("INSERT_MOVE_TEMP_HEAD"),
            {CallParam("puser", user), CallParam("pcustomer", 1), CallParam("pprefix", QStringLiteral("KSZ")), CallParam("psite_id", 1),
             CallParam("pcre_date", QStringLiteral("2027-01-04")), CallParam("pperform_date", QStringLiteral("2027-01-04")),
             CallParam("pvat_date", QStringLiteral("2027-01-04")), CallParam("pcurrency_id", 1), CallParam("prate", 1)});
        const int id = head.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInt();
        EXPECT_GT(id, 0) << QJsonDocument(head).toJson().toStdString();
        const QJsonObject item = client.procedure(
            QStringLiteral("INSERT_MOVE_TEMP_ITEM"),
            {CallParam("pTEMP_HEAD_ID", id), CallParam("ptemptype_id", 1), CallParam("part_id", 2),
             CallParam("pquantity", 1), CallParam("pprice", 1000), CallParam("pcurr_netto", 1000),
             CallParam("pvalue", 1000), CallParam("ptax_id", 1), CallParam("ptax_rate", 27),
             CallParam("pcurr_vat", 270), CallParam("ptax_value", 270)});
        const int line = item.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInt();
        EXPECT_GT(line, 0) << QJsonDocument(item).toJson().toStdString();
        return {id, line};
    }
};

// nagyb holds the drafts' rights, but admin's draft is admin's: its head and lines are not
// changed, extended, dropped or written as an invoice by him, by procedure or by client SQL,
// nor is a draft made in another's name; his own draft he works on as before.
TEST_F(OwnRowsTest, ADraftIsChangedAndWrittenOnlyByItsMaker)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    ASSERT_TRUE(admin && nagyb);
    const auto [head, line] = draft(*admin, 1);
    ASSERT_GT(head, 0);
    ASSERT_EQ(cell(*admin, QStringLiteral("select usr_id from move_temp_head where temp_head_id = %1").arg(head)).toInt(),
              1);
    const QStringList tables{QStringLiteral("move_temp_head"), QStringLiteral("move_temp_item"),
                             QStringLiteral("move_temp_memo"), QStringLiteral("invoice"), QStringLiteral("inv_item"),
                             QStringLiteral("serial_number")};
    const QByteArray before = checksum(tables);

    const struct
    {
        const char *procedure;
        QJsonArray params;
    } procedures[] = {
        {"UPDATE_MOVE_TEMP_HEAD", {CallParam("tempid", head), CallParam("pcustomer", 2)}},
        {"INSERT_MOVE_TEMP_ITEM", {CallParam("pTEMP_HEAD_ID", head), CallParam("ptemptype_id", 1),
                                   CallParam("part_id", 2), CallParam("pquantity", 1)}},
        {"UPDATE_MOVE_TEMP_ITEM", {CallParam("tempid", line), CallParam("pprice", 1), CallParam("pcurr_netto", 1)}},
        {"UPDATE_MOVE_TEMP_ITEM1", {CallParam("tempid", line), CallParam("pquantity", 4)}},
        {"delete_move_temp_item", {CallParam("ptemp_id", line)}},
        {"DELETEMOVETEMP", {CallParam("tempid", head)}},
        // A draft in admin's name is not nagyb's to make.
        {"INSERT_MOVE_TEMP_HEAD", {CallParam("pusr_id", 1), CallParam("pcustomer", 1)}},
    };
    for (const auto &c : procedures) {
        const QJsonObject reply = nagyb->procedure(QString::fromLatin1(c.procedure), c.params);
        EXPECT_EQ(ReplyErrorCode(reply), -20403) << c.procedure << ": " << errorMessage(reply).toStdString();
    }
    for (const QString &sql :
         {QStringLiteral("update move_temp_head set customer = 2 where temp_head_id = %1").arg(head),
          QStringLiteral("update move_temp_item set price = 1, curr_netto = 1 where temp_id = %1").arg(line),
          QStringLiteral("delete from move_temp_item where temp_id = %1").arg(line)})
        EXPECT_NE(errorMessage(nagyb->sql(sql)), QString()) << sql.toStdString();
    const QJsonObject written = nagyb->call(
        QStringLiteral("invoice_document.write_buyer_invoice"),
        QJsonArray{QJsonObject{{QStringLiteral("pid"), head}, {QStringLiteral("delete_temp"), QStringLiteral("n")}}});
    EXPECT_EQ(ReplyErrorCode(written), -20403) << errorMessage(written).toStdString();
    EXPECT_EQ(checksum(tables), before);

    // nagyb's own draft is his: changed by procedure and by client SQL; a head made without
    // naming its user is its maker's.
    const auto [own, ownLine] = draft(*nagyb, 3);
    ASSERT_GT(own, 0);
    const QJsonObject nameless = nagyb->procedure(QStringLiteral("INSERT_MOVE_TEMP_HEAD"), {CallParam("pcustomer", 1)});
    const int unnamed = nameless.value(QStringLiteral("result")).toObject().value(QStringLiteral("tempid")).toInt();
    ASSERT_GT(unnamed, 0) << errorMessage(nameless).toStdString();
    EXPECT_EQ(
        cell(*admin, QStringLiteral("select usr_id from move_temp_head where temp_head_id = %1").arg(unnamed)).toInt(), 3);
    // Nor does a line of his move into admin's draft.
    const QByteArray admins = checksum(tables);
    EXPECT_NE(errorMessage(nagyb->sql(
                  QStringLiteral("update move_temp_item set temp_head_id = %1 where temp_id = %2").arg(head).arg(ownLine))),
              QString());
    EXPECT_EQ(checksum(tables), admins);
    EXPECT_EQ(errorMessage(nagyb->procedure(QStringLiteral("UPDATE_MOVE_TEMP_HEAD"),
                                            {CallParam("tempid", own), CallParam("pcustomer", 2)}))
                  .toStdString(),
              "");
    EXPECT_EQ(errorMessage(nagyb->sql(QStringLiteral("update move_temp_item set quantity = 2 where temp_id = %1")
                                          .arg(ownLine)))
                  .toStdString(),
              "");
    EXPECT_EQ(errorMessage(nagyb->procedure(QStringLiteral("DELETEMOVETEMP"), {CallParam("tempid", own)})).toStdString(),
              "");
    // And admin still writes his own.
    EXPECT_EQ(errorMessage(admin->procedure(QStringLiteral("UPDATE_MOVE_TEMP_ITEM"),
                                            {CallParam("tempid", line), CallParam("pquantity", 2)}))
                  .toStdString(),
              "");
}

// A number of an invoice series is taken only by the writer of the document that carries
// it: no call hands a user the next one, of this year or of any other, so the series a tax
// office reads has no gap a user made.
TEST_F(OwnRowsTest, NoUserDrawsANumberOfASeries)
{
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(vargae);
    const QStringList tables{QStringLiteral("serial_number")};
    const QByteArray before = checksum(tables);
    for (const int year : {2027, 2099}) {
        for (int i = 0; i < 5; ++i) {
            const QJsonObject reply =
                vargae->procedure(QStringLiteral("NEXT_SERIAL_NUMBER"),
                                  {CallParam("pprefix_id", 1), CallParam("pyear", year),
                                   RpcTestClient::param(QStringLiteral("pser"), QStringLiteral("NUMBER"), QJsonValue(),
                                                        QStringLiteral("OUT"))});
            EXPECT_NE(errorMessage(reply), QString()) << year;
        }
    }
    EXPECT_EQ(checksum(tables), before);
}

// The file store outside the attachments: admin's export of every user's rights is his
// alone (not listed, read, written over or removed by the cashier), and a working file in
// tmp/ is its writer's own.
TEST_F(OwnRowsTest, AnExportAndAWorkingFileAreTheirWritersAlone)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    const QJsonObject exported = admin->call(QStringLiteral("SecurityInterface.get_all_user_right"),
                                             {QJsonObject{{QStringLiteral("file_name"), QStringLiteral("jogok.csv")}}});
    ASSERT_EQ(errorMessage(exported).toStdString(), "");
    const QString rights = QStringLiteral("expimp/output/jogok.csv");
    ASSERT_TRUE(QFile::exists(QDir(server.filesDir()).filePath(rights)));
    const QString before = storeListing();

    EXPECT_FALSE(names(vargae->call(QStringLiteral("files.list"), {QStringLiteral("expimp/output"), QString()}))
                     .contains(QStringLiteral("jogok.csv")));
    EXPECT_EQ(download(rights, *vargae).status, 403);
    EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.exists"), {rights})), -20403);
    EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.remove"), {rights})), -20403);
    EXPECT_EQ(upload(*vargae, QStringLiteral("expimp/output"), QStringLiteral("jogok.csv"), "mine"), 403);
    // The store's marks of who wrote what are no name of the store.
    EXPECT_NE(download(QStringLiteral(".owners/") + rights, *admin).status, 200);
    EXPECT_EQ(storeListing(), before);

    // admin's export is his to list, read and remove.
    EXPECT_TRUE(names(admin->call(QStringLiteral("files.list"), {QStringLiteral("expimp/output"), QString()}))
                    .contains(QStringLiteral("jogok.csv")));
    EXPECT_EQ(download(rights, *admin).status, 200);
    EXPECT_TRUE(admin->call(QStringLiteral("files.remove"), {rights}).value(QStringLiteral("result")).toBool());

    // The cashier's working file is hers: listed, read and removed by her, by nobody else.
    ASSERT_EQ(upload(*vargae, QStringLiteral("tmp"), QStringLiteral("kivonat.txt"), "mine"), 200);
    const QString own = QStringLiteral("tmp/kivonat.txt");
    EXPECT_EQ(download(own, *vargae).body, QByteArray("mine"));
    EXPECT_EQ(download(own, *admin).status, 403);
    EXPECT_FALSE(names(admin->call(QStringLiteral("files.list"), {QStringLiteral("tmp"), QString()}))
                     .contains(QStringLiteral("kivonat.txt")));
    EXPECT_EQ(upload(*admin, QStringLiteral("tmp"), QStringLiteral("kivonat.txt"), "his"), 403);
    EXPECT_EQ(ReplyErrorCode(admin->call(QStringLiteral("files.remove"), {own})), -20403);
    EXPECT_TRUE(vargae->call(QStringLiteral("files.remove"), {own}).value(QStringLiteral("result")).toBool());
    // Once removed, the name is free for the next writer.
    EXPECT_EQ(upload(*admin, QStringLiteral("tmp"), QStringLiteral("kivonat.txt"), "his"), 200);
}

} // namespace
