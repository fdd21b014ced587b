// What the reference server's catalogue procedures refuse whoever calls them (a code
// that exists, a negative time, price or quantity, a parent that is the node itself or
// below it), how deletes with children answer, and how per-site prices change hands.

#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <memory>

using qiro::test::RpcTestClient;

namespace {

// One server runs for the whole suite, while each test gets its own logged-in client. Data written
// by one test is therefore still there for the next, so a new test should not count on a table
// being untouched, and should work with ids of its own where it can.
class CatalogueServer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new qiro::test::ReferenceServer;
        server->start();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        client = std::make_unique<RpcTestClient>(server->port());
        ASSERT_TRUE(client->login());
    }

    // The type is taken from the JSON value: a string is sent as CHAR and anything else as NUMBER.
    // An OUT parameter passed with an empty QJsonValue() is therefore a NUMBER, which suits the
    // ids and result codes read back here.
    static QJsonObject p(const char *name, const QJsonValue &value, const char *inout = "IN")
    {
        return RpcTestClient::param(QString::fromLatin1(name), value.isString() ? QStringLiteral("CHAR")
                                                                               : QStringLiteral("NUMBER"),
                                    value, QString::fromLatin1(inout));
    }
    // Gives the server's message, or an empty string when the call went through.
    QString error(const QString &procedure, const QJsonArray &params)
    {
        return qiro::test::errorMessage(client->procedure(procedure, params));
    }
    QJsonObject outputs(const QString &procedure, const QJsonArray &params)
    {
        const QJsonObject reply = client->procedure(procedure, params);
        // An EXPECT is used because the function returns a value and a fatal ASSERT can't. After
        // an error the returned object may lack the output, and toInt() would then read 0, the
        // same as a successful delete; this check still makes the test fail.
        EXPECT_EQ(qiro::test::errorMessage(reply), QString()) << procedure.toStdString();
        return reply.value(QStringLiteral("result")).toObject();
    }
    QString value(const QString &sql)
    {
        const QJsonArray rows =
            client->query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QStringLiteral("<none>") : rows.at(0).toArray().at(0).toVariant().toString();
    }

    static qiro::test::ReferenceServer *server;
    std::unique_ptr<RpcTestClient> client;
};

qiro::test::ReferenceServer *CatalogueServer::server = nullptr;

// Each case breaks one rule and gives only some of the procedure's parameters. The cases share one
// server, so a write that wrongly went through could also affect the cases after it.
TEST_F(CatalogueServer, WritesThatWouldBreakTheCataloguesAreRefused)
{
    const struct
    {
        const char *name;
        const char *procedure;
        QJsonArray params;
        // Only a part of the message need match, so the expected text may be a fragment such as
        // "saját maga alá".
        const char *message;
    } cases[] = {
        {"labour code of the same model", "INSERT_LABOUR",
         {p("pCODE", "1401"), p("pREF_ID", 6), p("pHOURS", 1), p("pdescription", "Másik"), p("plang", 1)},
         "Van már ilyen kód"},
        {"negative norm time", "INSERT_LABOUR",
         {p("pCODE", "1499"), p("pREF_ID", 6), p("pHOURS", -1), p("pdescription", "Rossz"), p("plang", 1)},
         "A normaidő nem lehet negatív"},
        {"negative fixed price", "UPDATE_LABOUR",
         {p("pLAB_ID", 21), p("pCODE", "K100"), p("pfix_price", -5), p("plang", 1)}, "Az ár nem lehet negatív"},
        {"labour below itself", "UPDATE_LABOUR",
         {p("pLAB_ID", 6), p("pCODE", "14"), p("pREF_ID", 9), p("plang", 1)}, "saját maga alá"},
        {"menu below its descendant", "UPDATE_FCJ_HEAD",
         {p("pFCJ_ID", 1), p("pREF_ID", 3), p("pMENU_LEVEL", 1), p("pORIGN_ID", 4), p("pCODE", "S"), p("plang", 1)},
         "saját maga alá"},
        {"menu below itself", "UPDATE_FCJ_HEAD",
         {p("pFCJ_ID", 2), p("pREF_ID", 2), p("pMENU_LEVEL", 2), p("pORIGN_ID", 4), p("pCODE", "S01"), p("plang", 1)},
         "saját maga alá"},
        {"menu code that exists", "INSERT_FCJ_HEAD",
         {p("pREF_ID", 1), p("pMENU_LEVEL", 2), p("pORIGN_ID", 4), p("pCODE", "S01"), p("plang", 1)},
         "Van már ilyen kód"},
        {"negative menu quantity", "INSERT_FCJ_ITEM",
         {p("pFCJ_ID", 3), p("pCODE", "L"), p("pLABour_code", "1401"), p("pQUANTITY", -2)}, "nem lehet negatív"},
        {"negative site price", "write_labour_price",
         {p("plab_id", 22), p("pfix_price", -1), p("psite_id", 1)}, "Az ár nem lehet negatív"},
        {"fluid code in another case", "INSERT_FLUIDS",
         {p("pcode", "ol5w30"), p("pdescription", "Olaj"), p("plang", 1)}, "Van már ilyen kód"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The call after << is evaluated only when the check fails, so the text printed then comes
        // from a second call of the procedure.
        EXPECT_TRUE(error(QString::fromLatin1(c.procedure), c.params).contains(QString::fromUtf8(c.message)))
            << error(QString::fromLatin1(c.procedure), c.params).toStdString();
    }
    // Nothing of it reached the tables.
    EXPECT_EQ(value(QStringLiteral("select count(*) from labour_codes where code in ('1499') or hours < 0")),
              QStringLiteral("0"));
    // Menu 1 is a top node with no parent. An empty string here means that its ref_id is still
    // null, so the attempt to hang it under menu 3 left no trace.
    EXPECT_EQ(value(QStringLiteral("select ref_id from fcj_head where fcj_id = 1")), QString());
}

// Code 1401 under parent 6 is what the first refused case above sends. Here the call also gives
// pCARTYPE_ID 2, and the same code is accepted for that other model.
TEST_F(CatalogueServer, ANewLabourNamesItselfAndTheSameCodeMayServeAnotherModel)
{
    const QJsonObject out = outputs(QStringLiteral("INSERT_LABOUR"),
                                    {p("pLAB_ID", QJsonValue(), "OUT"), p("pREF_ID", 6), p("pLABOUR_LEVEL", 1),
                                     p("pORIGN_ID", 2), p("plang", 1), p("pCODE", "1401"), p("pdescription", "Fékbetét (Kuga)"),
                                     p("pQUALIFIER", "Csak Kuga"), p("pWITYPE_ID", 2), p("pCAT_ID", 1),
                                     p("pLAST_LEVEL", "y"), p("pCARTYPE_ID", 2), p("pHOURS", 1.4),
                                     p("pfrom_import", 1), p("pcommit", "y")});
    // The new id comes back through the OUT parameter. A missing or null value would read as 0,
    // which the next line catches before the id is used in the queries.
    const int id = out.value(QStringLiteral("pLAB_ID")).toVariant().toInt();
    ASSERT_GT(id, 0);
    // A single arg() fills all three places of %1. The name and the memo are read in language 1,
    // the one they were written in, and must give back pdescription and pQUALIFIER.
    EXPECT_EQ(value(QStringLiteral("select labourname(1, %1) || '/' || labourmemo(1, %1) || '/' || hours from "
                                   "labour_codes where lab_id = %1")
                        .arg(id)),
              QStringLiteral("Fékbetét (Kuga)/Csak Kuga/1.4"));
    // A group with children stays; a leaf goes.
    EXPECT_EQ(outputs(QStringLiteral("DELETE_LABOUR"), {p("plabid", 6), p("result", QJsonValue(), "OUT")})
                  .value(QStringLiteral("result"))
                  .toInt(),
              1);
    // DELETE_LABOUR answers through its result and not with an error: 1 for the group that was
    // kept, 0 for the leaf that went. Group 6 is tried first, while the new labour is certainly
    // one of its children.
    EXPECT_EQ(outputs(QStringLiteral("DELETE_LABOUR"), {p("plabid", id), p("result", QJsonValue(), "OUT")})
                  .value(QStringLiteral("result"))
                  .toInt(),
              0);
    // A deleted labour loses its row, unlike a deleted menu, which is only marked.
    EXPECT_EQ(value(QStringLiteral("select count(*) from labour_codes where lab_id = %1").arg(id)), QStringLiteral("0"));
}

TEST_F(CatalogueServer, SitePricesCloseTheFormerOneAndSwitchBackToOnePrice)
{
    // With site -1 the price goes to the sites: two price rows are open, those with an empty
    // valid_to, and the single price in labour_codes is null, shown as "-". The expected text is
    // therefore "2/-".
    outputs(QStringLiteral("write_labour_price"), {p("plab_id", 21), p("pfix_price", 24000), p("psite_id", -1)});
    EXPECT_EQ(value(QStringLiteral("select count(*) || '/' || nvl(to_char((select fix_price from labour_codes where "
                                   "lab_id = 21)), '-') from labour_prices where lab_id = 21 and valid_to is null")),
              QStringLiteral("2/-"));
    // The site is named by its short name, here in lower case, and the price lands on site 2.
    const QJsonObject reply = client->call(
        QStringLiteral("service.write_labour_site_prices"),
        {21, QJsonArray{QJsonObject{{QStringLiteral("short_name"), QStringLiteral("gy")},
                                    {QStringLiteral("fix_price"), 26000}}}});
    ASSERT_EQ(qiro::test::errorMessage(reply), QString());
    // Open rows are printed with "now" in place of their end date. Counting that word gives the
    // number of open prices of site 2, which must be one however many closed ones there are.
    EXPECT_EQ(value(QStringLiteral("select group_concat(fix_price || '/' || nvl(valid_to, 'now'), ' ') from (select * "
                                   "from labour_prices where lab_id = 21 and site_id = 2 order by record_create_date, "
                                   "valid_to desc)"))
                  .count(QStringLiteral("now")),
              1);
    EXPECT_EQ(value(QStringLiteral("select fix_price from labour_prices where lab_id = 21 and site_id = 2 and valid_to "
                                   "is null")),
              QStringLiteral("26000"));
    // A short name that belongs to no site is refused with a message.
    const QJsonObject unknown = client->call(
        QStringLiteral("service.write_labour_site_prices"),
        {21, QJsonArray{QJsonObject{{QStringLiteral("short_name"), QStringLiteral("XX")}, {QStringLiteral("fix_price"), 1}}}});
    EXPECT_TRUE(qiro::test::errorMessage(unknown).contains(QLatin1String("Nincs ilyen telephely")));
    // Site 0 goes back to one common price: no site price stays open and labour_codes holds 25000
    // again, hence "0/25000".
    outputs(QStringLiteral("write_labour_price"), {p("plab_id", 21), p("pfix_price", 25000), p("psite_id", 0)});
    EXPECT_EQ(value(QStringLiteral("select count(*) || '/' || (select fix_price from labour_codes where lab_id = 21) "
                                   "from labour_prices where lab_id = 21 and valid_to is null")),
              QStringLiteral("0/25000"));
}

TEST_F(CatalogueServer, MenusAreDeletedOnlyWithoutLiveChildrenAndCopiedWithTheirItems)
{
    // Menu 2 still has menu 3 below it, so the result is 1 and the menu stays.
    EXPECT_EQ(outputs(QStringLiteral("DELETE_FCJ"), {p("pfcjid", 2), p("result", QJsonValue(), "OUT")})
                  .value(QStringLiteral("result"))
                  .toInt(),
              1);
    EXPECT_EQ(outputs(QStringLiteral("DELETE_FCJ"), {p("pfcjid", 7), p("result", QJsonValue(), "OUT")})
                  .value(QStringLiteral("result"))
                  .toInt(),
              1); // a manufacturer's heading
    const QJsonObject copy =
        outputs(QStringLiteral("COPY_FCJ_MENU"), {p("pfcjid", 3), p("plang", 1), p("pnew_id", QJsonValue(), "OUT")});
    const int id = copy.value(QStringLiteral("pnew_id")).toVariant().toInt();
    // Menu 7 is used above, so the copy must have a higher id. This also stops the test when no id
    // came back, before the deletes below could run with 0.
    ASSERT_GT(id, 7);
    // The copy has a code of its own, S01011, but the same kind of place, below menu 2. Its four
    // items are counted by the copy's own id, so they are its own rows and not those of menu 3.
    EXPECT_EQ(value(QStringLiteral("select code || '/' || ref_id || '/' || (select count(*) from fcj_item where fcj_id = "
                                   "h.fcj_id) || '/' || fcjname(1, fcj_id) from fcj_head h where fcj_id = %1")
                        .arg(id)),
              QStringLiteral("S01011/2/4/Kis szerviz"));
    EXPECT_EQ(outputs(QStringLiteral("DELETE_FCJ"), {p("pfcjid", id), p("result", QJsonValue(), "OUT")})
                  .value(QStringLiteral("result"))
                  .toInt(),
              0);
    // Deleting a menu keeps its row and sets the deleted flag to "y".
    EXPECT_EQ(value(QStringLiteral("select deleted from fcj_head where fcj_id = %1").arg(id)), QStringLiteral("y"));
    // The same call on a menu already marked takes the mark off again, so DELETE_FCJ works as a
    // switch: a call repeated by mistake brings the menu back.
    outputs(QStringLiteral("DELETE_FCJ"), {p("pfcjid", id), p("result", QJsonValue(), "OUT")});
    EXPECT_EQ(value(QStringLiteral("select nvl(deleted, 'live') from fcj_head where fcj_id = %1").arg(id)),
              QStringLiteral("live"));
    // A menu with a fixed price costs that with VAT; the template adds up its items.
    EXPECT_EQ(value(QStringLiteral("select menu_price(3, 0, 'y', null) from dual")), QStringLiteral("50800"));
    EXPECT_EQ(value(QStringLiteral("select menu_price(2, 0, 'y', null) from dual")), QString());
}

} // namespace
