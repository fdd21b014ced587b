// The price-list procedures of the reference server: a line kept as the reference of the
// make's default supplier (the brand's, else the general one), a second line of the same
// part replacing the first, refused lines, and store file names that would leave the
// "tmp/" folder.

#include "servertest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

using qiro::test::RpcTestClient;

namespace {

// Sends price-list lines to the makes' import procedures and compares the supplier references they
// leave with an expected text. SetUp adds two suppliers, and the first two tests point the
// parameter def_sup at them before importing, because a line finds its supplier through it. A line
// goes either alone through line() or in a set of many through db.execute_procedure_lines;
// references() then reads the result of both. The last test works with files instead and shows
// which names the stock methods take.
class PriceListImportServer : public qiro::test::LoggedInTest
{
protected:
    // The base class must run first, since it provides the client used here. A fatal failure in
    // SetUp keeps the test's body from running, so no test goes on without its suppliers.
    void SetUp() override
    {
        LoggedInTest::SetUp();
        // The suppliers are written as the server writes partners: client SQL writes none.
        const QJsonObject suppliers = client->seedSql(QStringLiteral(
            "insert into customer (cus_id, cus_name) values (12911, 'Általános szállító'), (12912, 'Kia alkatrész "
            "szállító')"));
        ASSERT_TRUE(qiro::test::errorMessage(suppliers).isEmpty()) << qiro::test::errorMessage(suppliers).toStdString();
    }
    // The ASSERT leaves only this method: a failed statement marks the test as failed, but the
    // caller goes on with its next line.
    void exec(const QString &sql)
    {
        const QJsonObject reply = client->sql(sql);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    }
    // The price's declared type follows its JSON value: 99.5 goes as NUMBER, while "0001 234,50"
    // goes as CHAR and leaves the reading of the text to the server.
    QJsonObject line(const char *procedure, const char *part, const QJsonValue &price)
    {
        return client->procedure(QString::fromLatin1(procedure),
                                 {RpcTestClient::param(QStringLiteral("cikkszam"), QStringLiteral("CHAR"),
                                                       QString::fromLatin1(part)),
                                  RpcTestClient::param(QStringLiteral("cikknev"), QStringLiteral("CHAR"),
                                                       QStringLiteral("FÉKBETÉT")),
                                  RpcTestClient::param(QStringLiteral("eladar"),
                                                       price.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"),
                                                       price)});
    }
    // Sorted, because the rows are compared as one string, and limited to the SV- part numbers
    // that these tests use.
    QString references()
    {
        return rowsOf(client->query(QStringLiteral("select cus_id, artnumber, price from supplier_ref where artnumber "
                                                   "like 'SV-%' order by cus_id, artnumber")));
    }
};

TEST_F(PriceListImportServer, LinesBecomeTheDefaultSuppliersReferences)
{
    // Without a default supplier every line is refused.
    exec(QStringLiteral("update system_params set num_value = null where code = 'def_sup'"));
    EXPECT_TRUE(qiro::test::errorMessage(line("FIAT_CIKK_IMPORT", "SV-1", 10)).contains(QStringLiteral("def_sup")));
    exec(QStringLiteral("update system_params set num_value = 12911 where code = 'def_sup'"));
    // Gives brand 2 a supplier of its own beside the general 12911. The parameter's id is taken
    // from its own row, so the test needs no fixed number.
    exec(QStringLiteral("insert into system_params_brand (param_id, brand_id, site_id, num_value) select param_id, 2, "
                        "0, 12912 from system_params where code = 'def_sup'"));
    // Leading zeros and the space are dropped and the comma is the decimal sign, so the text is
    // stored as 1234.5.
    EXPECT_EQ(qiro::test::errorMessage(line("FIAT_CIKK_IMPORT", "SV-1", QStringLiteral("0001 234,50"))), QString());
    EXPECT_EQ(qiro::test::errorMessage(line("KIA_CIKK_IMPORT", "SV-2", 99.5)), QString());
    // The same part again replaces its price.
    EXPECT_EQ(qiro::test::errorMessage(line("KIA_CIKK_IMPORT", "SV-2", 120)), QString());
    // The Fiat line fell back to the general supplier 12911, as its brand has no row, and the Kia
    // line went to 12912. SV-2 stands once, with 120 and not 99.5.
    EXPECT_EQ(references(), QStringLiteral("[[12911,\"SV-1\",1234.5],[12912,\"SV-2\",120]]"));

    // The price is a QJsonValue so that text and numbers fit one table. The blank part number
    // comes with a valid price, so its code -20900 can only be about the part.
    struct Refused
    {
        const char *part;
        QJsonValue price;
        const char *message;
    } refused[] = {{"SV-3", QStringLiteral("tizenkettő"), "ORA-20001"}, {"SV-4", -1, "ORA-20001"}, {" ", 5, "ORA-20900"}};
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.part);
        EXPECT_TRUE(qiro::test::errorMessage(line("hyundai_cikk_import", r.part, r.price))
                        .contains(QLatin1String(r.message)));
    }
    // The same text as before the refused lines: none of them left a row or changed one.
    EXPECT_EQ(references(), QStringLiteral("[[12911,\"SV-1\",1234.5],[12912,\"SV-2\",120]]"));
}

// Many lines in one call: each set runs as a call of its own would, a refused set takes
// back only its own work, and a call beyond the limit is refused whole.
TEST_F(PriceListImportServer, ManyLinesInOneCallEachStandOrFallAlone)
{
    // Only the general supplier is set here, so the stored lines are expected under 12911.
    exec(QStringLiteral("update system_params set num_value = 12911 where code = 'def_sup'"));
    const auto set = [](const char *part, const QJsonValue &price) {
        return QJsonArray{
            RpcTestClient::param(QStringLiteral("cikkszam"), QStringLiteral("CHAR"), QString::fromLatin1(part)),
            RpcTestClient::param(QStringLiteral("cikknev"), QStringLiteral("CHAR"), QStringLiteral("SZŰRŐ")),
            RpcTestClient::param(QStringLiteral("eladar"), QStringLiteral("CHAR"), price)};
    };
    // The four sets alternate good and bad: 10 is stored, -3 is refused, 12,5 is stored, and the
    // blank part is refused. A good set after a bad one shows that a refusal does not stop the
    // call.
    const QJsonObject reply = client->call(
        QStringLiteral("db.execute_procedure_lines"),
        {QStringLiteral("FIAT_CIKK_IMPORT"),
         QJsonArray{set("SV-10", QStringLiteral("10")), set("SV-11", QStringLiteral("-3")),
                    set("SV-12", QStringLiteral("12,5")), set(" ", QStringLiteral("1"))},
         QStringLiteral("default")});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    // One outcome for each set, in the order sent: null for a stored line, an error object for a
    // refused one. The call itself succeeds even though two of its sets fail.
    const QJsonArray outcomes = reply.value(QStringLiteral("result")).toArray();
    ASSERT_EQ(outcomes.size(), 4);
    EXPECT_TRUE(outcomes.at(0).isNull());
    const QJsonObject refused = outcomes.at(1).toObject();
    EXPECT_EQ(refused.value(QStringLiteral("cls")).toString(), QStringLiteral("DatabaseError"));
    EXPECT_EQ(refused.value(QStringLiteral("dict")).toObject().value(QStringLiteral("code")).toInt(), -20001);
    // The message names the part, which tells the user which of many lines was refused.
    EXPECT_TRUE(refused.value(QStringLiteral("dict")).toObject().value(QStringLiteral("message")).toString().contains(
        QStringLiteral("SV-11")));
    EXPECT_TRUE(outcomes.at(2).isNull());
    EXPECT_EQ(outcomes.at(3).toObject().value(QStringLiteral("dict")).toObject().value(QStringLiteral("code")).toInt(),
              -20900);
    EXPECT_EQ(references(), QStringLiteral("[[12911,\"SV-10\",10],[12911,\"SV-12\",12.5]]"));

    // One line more than the limit of 2000. Each set would be accepted on its own, so SV-20
    // missing from the references below shows that not even the first was run.
    QJsonArray tooMany;
    for (int i = 0; i < 2001; ++i)
        tooMany.append(set("SV-20", QStringLiteral("20")));
    const QJsonObject whole = client->call(QStringLiteral("db.execute_procedure_lines"),
                                           {QStringLiteral("FIAT_CIKK_IMPORT"), tooMany, QStringLiteral("default")});
    EXPECT_TRUE(qiro::test::errorMessage(whole).contains(QStringLiteral("2000"))) << qiro::test::errorMessage(whole).toStdString();
    EXPECT_EQ(references(), QStringLiteral("[[12911,\"SV-10\",10],[12911,\"SV-12\",12.5]]"));
}

TEST_F(PriceListImportServer, StoreFilesStayInTheTmpFolder)
{
    QDir(server.filesDir()).mkpath(QStringLiteral("tmp"));
    QFile file(server.filesDir() + QStringLiteral("/tmp/hal.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Part SV-HAL with quantity 2, as the accepted call at the end must store it.
    file.write("HU0101;SV-HAL;2\n");
    file.close();
    // Looking for "tmp/" at the start would not be enough: "tmp/../hal.txt" has it and climbs out,
    // "tmp/sub/hal.txt" goes a folder deeper, and "tmp/" names no file. The file tmp/hal.txt does
    // exist, and still "../tmp/hal.txt" is refused for its form.
    for (const char *name : {"tmp/../hal.txt", "tmp/sub/hal.txt", "hal.txt", "tmp/", "tmp/..", "../tmp/hal.txt"}) {
        SCOPED_TRACE(name);
        for (const char *method : {"stock.Nissan_hal", "stock.suzuki_cikk_import"}) {
            const QJsonObject reply = client->call(QString::fromLatin1(method), {QString::fromLatin1(name), 1});
            EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QStringLiteral("Hibás fájlnév")))
                << method << ": " << qiro::test::errorMessage(reply).toStdString();
        }
    }
    // The counterpart of the refusals: the plain name of the same file is taken, so they were not
    // due to a missing file.
    const QJsonObject taken = client->call(QStringLiteral("stock.Nissan_hal"), {QStringLiteral("tmp/hal.txt")});
    ASSERT_EQ(qiro::test::errorMessage(taken), QString());
    EXPECT_EQ(taken.value(QStringLiteral("result")).toObject().value(QStringLiteral("errors")).toString(), QString());
    // The rows are kept under the bare file name, without its folder.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select part_number, quantity from nissan_hal_stock where "
                                                  "file_name = 'hal.txt'"))),
              QStringLiteral("[[\"SV-HAL\",2]]"));
    // This method takes a folder, not a file. Any error will do here, as the test does not fix its
    // text.
    for (const char *folder : {"tmp/..", "/", "rtf/"}) {
        EXPECT_FALSE(qiro::test::errorMessage(
                         client->call(QStringLiteral("stock.kawasaki_pricelist"), {QString::fromLatin1(folder), 1}))
                         .isEmpty())
            << folder;
    }
}

} // namespace
