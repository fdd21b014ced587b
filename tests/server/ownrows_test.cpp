// What is one user's own stays his: a voucher's draft is changed, dropped and written only by
// the user who made it. Tried on the demo as scripts/run makes it over the real transport:
// a refused call changes none of the tables it would write, and the owner still goes through.

#include "doorcheck.h"
#include "servertest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <map>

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
        return uploadReply(client, folder, name, data).status;
    }
    HttpReply uploadReply(const RpcTestClient &client, const QString &folder, const QString &name, const QByteArray &data)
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
                            body);
    }
    // A file put into the store from outside the server (as an installation leaves one):
    // the store knows no writer of it.
    void place(const QString &name, const QByteArray &data)
    {
        const QString path = QDir(server.filesDir()).filePath(name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        f.write(data);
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

// The printed invoices are the invoices' own: a PDF named after an invoice is read by those
// who see invoices and written or removed by those who print them, each at the invoice's
// site, and once stored replaced or removed only by the user whose print it holds or the
// invoice's maker. The cashier of site 1 neither lists, reads, overwrites nor removes the
// print of admin's invoice of site 2; nagyb, who works at both sites, lists and reads it but
// neither replaces nor removes admin's print, which admin still reprints and removes; and
// each demo user still reads and writes the print of an invoice of his own job.
TEST_F(OwnRowsTest, AnInvoicesPrintIsItsReadersAndPrintersAtItsSite)
{
    auto admin = login(QStringLiteral("admin"));
    auto nagyb = login(QStringLiteral("nagyb"));
    auto kissa = login(QStringLiteral("kissa"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && nagyb && kissa && vargae);
    const QJsonObject seeded = admin->seedSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, filing_prefix, site_id, usr_id, cus_id) values "
        "(990200, 1, 'KSZ', 'KSZ-2027/990200', 2, 1, 2)"));
    ASSERT_EQ(errorMessage(seeded).toStdString(), "");
    const QString pdf = QStringLiteral("KSZ-2027_990200.pdf");
    const QString stored = QStringLiteral("invoice/") + pdf;
    ASSERT_EQ(upload(*admin, QStringLiteral("invoice/"), pdf, "admin's print"), 200);
    const QString before = storeListing();

    EXPECT_FALSE(names(vargae->call(QStringLiteral("files.list"), {QStringLiteral("invoice"), QString()})).contains(pdf));
    EXPECT_EQ(download(stored, *vargae).status, 403);
    EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.exists"), {stored})), -20403);
    EXPECT_EQ(upload(*vargae, QStringLiteral("invoice/"), pdf, "hers"), 403);
    EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.remove"), {stored})), -20403);
    // Nor does a second name of the same file reach it.
    EXPECT_EQ(download(QStringLiteral("invoice//./") + pdf, *vargae).status, 403);
    EXPECT_EQ(storeListing(), before);

    // nagyb works at site 2 and writes invoices: he lists and reads it; admin's print stays.
    EXPECT_TRUE(names(nagyb->call(QStringLiteral("files.list"), {QStringLiteral("invoice"), QString()})).contains(pdf));
    EXPECT_EQ(download(stored, *nagyb).body, QByteArray("admin's print"));
    EXPECT_EQ(upload(*nagyb, QStringLiteral("invoice/"), pdf, "reprinted"), 403);
    EXPECT_EQ(ReplyErrorCode(nagyb->call(QStringLiteral("files.remove"), {stored})), -20403);
    EXPECT_EQ(download(stored, *admin).body, QByteArray("admin's print"));
    EXPECT_EQ(upload(*admin, QStringLiteral("invoice/"), pdf, "reprinted"), 200);
    EXPECT_EQ(download(stored, *nagyb).body, QByteArray("reprinted"));
    EXPECT_TRUE(admin->call(QStringLiteral("files.remove"), {stored}).value(QStringLiteral("result")).toBool());

    // The prints of each user's job: the cashier's counter invoice, the service advisor's
    // repair order invoice, the accountant's sales invoice (which her reminders send).
    const struct
    {
        const char *user;
        const char *pdf;
    } prints[] = {{"vargae", "KSZ-2024_000041.pdf"}, {"nagyb", "MSZ-2024_000055.pdf"}, {"kissa", "VSZ-2024_000043.pdf"}};
    const std::map<QString, RpcTestClient *> users{
        {QStringLiteral("vargae"), vargae.get()}, {QStringLiteral("nagyb"), nagyb.get()}, {QStringLiteral("kissa"), kissa.get()}};
    for (const auto &p : prints) {
        RpcTestClient &user = *users.at(QString::fromLatin1(p.user));
        const QString name = QString::fromLatin1(p.pdf);
        EXPECT_EQ(upload(user, QStringLiteral("invoice/"), name, p.user), 200) << p.user;
        EXPECT_EQ(download(QStringLiteral("invoice/") + name, user).body, QByteArray(p.user)) << p.user;
        EXPECT_TRUE(names(user.call(QStringLiteral("files.list"), {QStringLiteral("invoice"), QString()})).contains(name))
            << p.user;
    }
}

// An export the store knows no writer of (put there by the installation) is read and removed
// under the exports' rights: not by the cashier, by the administrator who exports.
TEST_F(OwnRowsTest, AnExportOfNoKnownWriterIsTheExportersAlone)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    const QString name = QStringLiteral("expimp/output/jogok_regi.csv");
    place(name, "user;right\n");
    const QString before = storeListing();
    EXPECT_FALSE(names(vargae->call(QStringLiteral("files.list"), {QStringLiteral("expimp/output"), QString()}))
                     .contains(QStringLiteral("jogok_regi.csv")));
    EXPECT_EQ(download(name, *vargae).status, 403);
    EXPECT_EQ(ReplyErrorCode(vargae->call(QStringLiteral("files.remove"), {name})), -20403);
    EXPECT_EQ(upload(*vargae, QStringLiteral("expimp/output"), QStringLiteral("jogok_regi.csv"), "mine"), 403);
    EXPECT_EQ(storeListing(), before);
    // Her own import stays hers to hand over.
    EXPECT_EQ(upload(*vargae, QStringLiteral("expimp/input/"), QStringLiteral("kivonat.sta"), "statement"), 200);

    EXPECT_TRUE(names(admin->call(QStringLiteral("files.list"), {QStringLiteral("expimp/output"), QString()}))
                    .contains(QStringLiteral("jogok_regi.csv")));
    EXPECT_EQ(download(name, *admin).body, QByteArray("user;right\n"));
    EXPECT_TRUE(admin->call(QStringLiteral("files.remove"), {name}).value(QStringLiteral("result")).toBool());
}

// A folder no window's list names is no folder of the store's: nothing is written, read,
// listed or removed there, by any user, whatever the name's spelling, and the refusal says
// so in the users' language; a folder of the jobs' results holds nothing else a user
// reaches; a name that leaves the store is refused as before.
TEST_F(OwnRowsTest, AFolderNoListNamesIsRefused)
{
    auto admin = login(QStringLiteral("admin"));
    auto vargae = login(QStringLiteral("vargae"));
    ASSERT_TRUE(admin && vargae);
    place(QStringLiteral("sajat/regi.txt"), "old");
    place(QStringLiteral("gyoker.txt"), "root");
    // A folder of the jobs' results holds nothing else a user may reach.
    place(QStringLiteral("audit/idegen.txt"), "no job's");
    const QString before = storeListing();
    const QString refused = QStringLiteral("A(z) sajat/uj.txt nem a fájltár egyik ismert mappájában van, ezért nem "
                                           "használható");
    for (RpcTestClient *user : {admin.get(), vargae.get()}) {
        const HttpReply written = uploadReply(*user, QStringLiteral("sajat"), QStringLiteral("uj.txt"), "new");
        EXPECT_EQ(written.status, 403);
        EXPECT_EQ(QString::fromUtf8(written.body), refused);
        const QJsonObject asked = user->call(QStringLiteral("files.exists"), {QStringLiteral("sajat/uj.txt")});
        EXPECT_EQ(ReplyErrorCode(asked), -20403);
        EXPECT_EQ(errorMessage(asked), refused);
        for (const QString &name :
             {QStringLiteral("sajat/regi.txt"), QStringLiteral("sajat//regi.txt"), QStringLiteral("./sajat/regi.txt"),
              QStringLiteral("gyoker.txt")}) {
            EXPECT_EQ(download(name, *user).status, 403) << name.toStdString();
            EXPECT_EQ(ReplyErrorCode(user->call(QStringLiteral("files.remove"), {name})), -20403) << name.toStdString();
        }
        EXPECT_EQ(ReplyErrorCode(user->call(QStringLiteral("files.list"), {QStringLiteral("sajat"), QString()})), -20403);
        EXPECT_EQ(download(QStringLiteral("audit/idegen.txt"), *user).status, 403);
        EXPECT_EQ(upload(*user, QStringLiteral("audit"), QStringLiteral("idegen.txt"), "mine"), 403);
        EXPECT_FALSE(names(user->call(QStringLiteral("files.list"), {QStringLiteral("audit"), QString()}))
                         .contains(QStringLiteral("idegen.txt")));
        EXPECT_EQ(upload(*user, QString(), QStringLiteral("gyoker.txt"), "new"), 403);
        // The store's root shows the folders of the list, never what lies beside them.
        const QStringList root = names(user->call(QStringLiteral("files.list"), {QString(), QString()}));
        EXPECT_FALSE(root.contains(QStringLiteral("sajat")) || root.contains(QStringLiteral("gyoker.txt")));
        // A name that climbs out of a listed folder stays refused, wherever it would lead.
        EXPECT_EQ(upload(*user, QStringLiteral("tmp/../.."), QStringLiteral("kivul.txt"), "out"), 400);
        EXPECT_EQ(download(QStringLiteral("invoice/../sajat/regi.txt"), *user).status, 400);
        EXPECT_EQ(ReplyErrorCode(user->call(QStringLiteral("files.remove"), {QStringLiteral("tmp/../sajat/regi.txt")})), 400);
    }
    EXPECT_EQ(storeListing(), before);
}

} // namespace
