// The parts counter's look-ups cost what they find, not what the article master holds: the
// part search by the beginning of a number or a name (as the search window builds its
// request) and a number typed on a counter line (ARTICLE_DATAS, by its search form and as
// typed) read as many rows after 20,000 other parts with their prices, buyer orders and
// price-list references are added as before; so does the supplier order list as it opens
// after 20,000 order lines of years ago. The statements are the
// server's own; the cost is the virtual machine's steps of the call, which the server
// counts in its test mode.

#include "base/jsondoc.h"
#include "parts/core/articlelistrequest.h"
#include "parts/core/suporderlist.h"
#include "referenceserver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using qiro::test::ReferenceServer;
using qiro::test::RpcTestClient;

namespace {

class PartCounterScale : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        server = new ReferenceServer;
        server->start(qiro::test::DemoAsRunMakesIt());
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    static std::unique_ptr<RpcTestClient> as(const char *user)
    {
        auto client = std::make_unique<RpcTestClient>(server->port());
        EXPECT_TRUE(client->login(QString::fromLatin1(user), qiro::test::DemoRunPassword())) << user;
        return client;
    }

    static QJsonArray rowsOf(const QJsonObject &reply)
    {
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
    }

    static ReferenceServer *server;
};
ReferenceServer *PartCounterScale::server = nullptr;

struct Lookup
{
    QString name;
    // Runs the look-up as the user; returns what it found (rows, or the part's id), empty
    // when it found nothing.
    std::function<QString(RpcTestClient &)> run;
};

QJsonArray searchRequest(const TArticleSearchCriteria &criteria)
{
    const TArticleListRequest request = BuildArticleListRequest(criteria);
    const QJsonValue document = QJsonDocument::fromJson(qiro::toJsonText(request.document).toUtf8()).object();
    return QJsonArray{document, QJsonArray::fromStringList(request.columns)};
}

QString foundNumbers(const QJsonObject &reply)
{
    if (!reply.value(QStringLiteral("error")).isNull() || !reply.value(QStringLiteral("result")).isObject())
        return QStringLiteral("error: ") + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    const QJsonArray columns = result.value(QStringLiteral("cols")).toArray();
    int numberAt = -1;
    for (int i = 0; i < columns.size(); ++i) {
        const QJsonValue c = columns.at(i);
        const QString name = c.isObject() ? c.toObject().value(QStringLiteral("name")).toString() : c.toString();
        if (name.compare(QLatin1String("art_number"), Qt::CaseInsensitive) == 0)
            numberAt = i;
    }
    QStringList numbers;
    for (const QJsonValue &row : result.value(QStringLiteral("rows")).toArray())
        numbers << (numberAt >= 0 ? row.toArray().at(numberAt).toVariant().toString() : QStringLiteral("?"));
    return numbers.join(u',');
}

QString articleDatas(RpcTestClient &client, const QString &typed, bool bySearchForm)
{
    const auto p = [](const char *name, const QString &kind, const QJsonValue &value, const char *inout) {
        return RpcTestClient::param(QString::fromLatin1(name), kind, value, QString::fromLatin1(inout));
    };
    const QJsonObject reply = client.procedure(
        QStringLiteral("ARTICLE_DATAS"),
        QJsonArray{p("artid", QStringLiteral("INTEGER"), QJsonValue(), "INOUT"),
                   p("pSUPPLIER", QStringLiteral("INTEGER"), QJsonValue(), "INOUT"),
                   p("wnumber", QStringLiteral("STRING"), typed, "INOUT"),
                   p("psysnonym", QStringLiteral("STRING"),
                     bySearchForm ? QJsonValue(QStringLiteral("y")) : QJsonValue(), "IN"),
                   p("partname", QStringLiteral("STRING"), QJsonValue(), "OUT")});
    if (!reply.value(QStringLiteral("error")).isNull() || !reply.value(QStringLiteral("result")).isObject())
        return QStringLiteral("error: ") + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    return result.value(QStringLiteral("artid")).toVariant().toString() + u' ' +
           result.value(QStringLiteral("wnumber")).toString();
}

// The supplier order list as the window opens it: the lines of the last 30 days' orders
// not yet completed, at the own site.
QString openingSupplierOrderLines(RpcTestClient &client, const QDate &today)
{
    qiro::parts::TSupOrderListFilter f;
    f.byItems = true;
    f.ownSiteId = 1;
    f.states = {20, 30, 40, 70};
    f.creFrom = today.addDays(-30);
    f.creTo = today;
    const qiro::parts::TSupOrderListQuery q = qiro::parts::BuildSupOrderListQuery(f);
    QJsonArray params = qiro::test::QueryParams(q.params);
    params.append(RpcTestClient::param(QStringLiteral("langid"), QStringLiteral("NUMBER"), 1));
    const QJsonObject reply = client.query(q.sql, params);
    if (!reply.value(QStringLiteral("error")).isNull() || !reply.value(QStringLiteral("result")).isObject())
        return QStringLiteral("error: ") + QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    return QString::number(reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray().size()) +
           QStringLiteral(" lines");
}

} // namespace

TEST_F(PartCounterScale, ALookUpReadsWhatItFindsNotTheArticleMaster)
{
    auto admin = as("admin");
    auto vargae = as("vargae");
    const QJsonArray part = rowsOf(admin->query(QStringLiteral(
        "select art_number, art_name from article where deleted is null and art_number like '1K0%' order by art_id "
        "limit 1")));
    ASSERT_EQ(part.size(), 1);
    const QString number = part.at(0).toArray().at(0).toString();
    const QString name = part.at(0).toArray().at(1).toString();
    ASSERT_GE(number.size(), 6);
    ASSERT_GE(name.size(), 4);

    // A word of the name past its first, as "Résznév szerint" asks for it: in capitals.
    const QString word = name.section(u' ', 1, 1).left(5).toUpper();
    ASSERT_GE(word.size(), 3) << name.toStdString();
    // The number as a counter line types it: lower case, with a blank in it.
    const QString typed = number.left(3).toLower() + u' ' + number.mid(3);
    const QDate today = QDate::fromString(
        rowsOf(admin->query(QStringLiteral("select substr(sysdate, 1, 10) from dual"))).at(0).toArray().at(0).toString(),
        Qt::ISODate);
    ASSERT_TRUE(today.isValid());
    const std::vector<Lookup> lookups{
        {QStringLiteral("the part search by the number's beginning"),
         [&](RpcTestClient &c) {
             TArticleSearchCriteria criteria;
             criteria.number = number.left(6);
             criteria.storedChoice = 2;
             return foundNumbers(c.call(QStringLiteral("stock.get_article_list"), searchRequest(criteria)));
         }},
        {QStringLiteral("the part search by the number's beginning, synonyms too"),
         [&](RpcTestClient &c) {
             TArticleSearchCriteria criteria;
             criteria.number = number.left(6);
             criteria.storedChoice = 2;
             criteria.synonyms = true;
             return foundNumbers(c.call(QStringLiteral("stock.get_article_list"), searchRequest(criteria)));
         }},
        {QStringLiteral("the part search by a number with a wildcard in it"),
         [&](RpcTestClient &c) {
             TArticleSearchCriteria criteria;
             criteria.number = number.left(3) + u'*' + number.mid(4, 3);
             criteria.storedChoice = 2;
             return foundNumbers(c.call(QStringLiteral("stock.get_article_list"), searchRequest(criteria)));
         }},
        {QStringLiteral("the part search by the name's beginning"),
         [&](RpcTestClient &c) {
             TArticleSearchCriteria criteria;
             criteria.name = name.left(4).toLower();
             criteria.storedChoice = 2;
             return foundNumbers(c.call(QStringLiteral("stock.get_article_list"), searchRequest(criteria)));
         }},
        {QStringLiteral("the part search by a word inside the name"),
         [&](RpcTestClient &c) {
             TArticleSearchCriteria criteria;
             criteria.name = word;
             criteria.byPart = true;
             criteria.storedChoice = 2;
             return foundNumbers(c.call(QStringLiteral("stock.get_article_list"), searchRequest(criteria)));
         }},
        {QStringLiteral("a counter line's number by its search form"),
         [&](RpcTestClient &c) { return articleDatas(c, typed, true); }},
        {QStringLiteral("a counter line's number as typed"),
         [&](RpcTestClient &c) { return articleDatas(c, number.toLower(), false); }},
        {QStringLiteral("the supplier order list as it opens"),
         [&](RpcTestClient &c) { return openingSupplierOrderLines(c, today); }},
    };

    std::vector<double> before;
    std::vector<QString> foundBefore;
    for (const Lookup &l : lookups) {
        foundBefore.push_back(l.run(*vargae));
        before.push_back(qiro::test::LastCallSteps(*vargae));
        EXPECT_FALSE(foundBefore.back().isEmpty() || foundBefore.back().startsWith(QLatin1String("error")))
            << l.name.toStdString() << ": " << foundBefore.back().toStdString();
        EXPECT_GT(before.back(), 0) << l.name.toStdString();
    }

    // Each search finds the part it was made from (its number, a beginning, a word of its name).
    for (size_t i = 0; i + 1 < lookups.size(); ++i)
        EXPECT_TRUE(foundBefore[i].contains(number)) << lookups[i].name.toStdString() << ": " << foundBefore[i].toStdString();

    // 20,000 other parts, each with a sale price, a buyer order and a price-list reference, none of whose numbers or names begin as the looked-up part's.
    const QString seed = QStringLiteral(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20000) ");
    const struct
    {
        const char *what, *sql;
    } seeds[] = {
        {"articles", "insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) "
                     "select 900000 + i, 'ZQ' || i, 'Zseed alkatrész ' || i, 1, 'Y', 1 from n"},
        {"sale prices", "insert into sell_price (art_id, margin_id, price, valid_from) "
                        "select 900000 + i, 1, 1000 + i, '2020-01-01 00:00:00' from n"},
        {"buyer orders", "insert into buyer_order (art_id, ordered_quantity, reserved_quantity) select 900000 + i, 1, 0 from n"},
        {"old supplier order lines",
         "insert into supplier_order (supplier_order_head_id, art_id, ordered_quantity, order_state_id, order_date) "
         "select (select min(supplier_order_head_id) from supplier_order_head), 900000 + i, 1, 20, "
         "'2019-03-01 00:00:00' from n"},
        {"price-list references", "insert into supplier_ref (cus_id, artnumber, art_descripion, price) "
                                  "select 1, 'ZQ' || i, 'Zseed ' || i, 950 + i from n"},
    };
    for (const auto &s : seeds) {
        const QJsonObject reply = admin->seedSql(seed + QLatin1String(s.sql));
        ASSERT_EQ(qiro::test::errorMessage(reply).toStdString(), "") << s.what;
    }

    for (size_t i = 0; i < lookups.size(); ++i) {
        const QString found = lookups[i].run(*vargae);
        const double after = qiro::test::LastCallSteps(*vargae);
        EXPECT_EQ(found.toStdString(), foundBefore[i].toStdString()) << lookups[i].name.toStdString();
        // A handful of index pages more as the master grows, never a row of it each.
        EXPECT_LT(after, before[i] * 1.5 + 500)
            << lookups[i].name.toStdString() << ": " << before[i] << " steps at the demo's size, " << after
            << " with 20,000 more parts";
    }
}

// A part written by the part card's own SQL is found by a word of its name at once, and by
// its new name's word only once renamed: the name index follows the client's writes too.
TEST(PartNameWords, APartWrittenByTheClientIsFoundByAWordOfItsName)
{
    // A server of its own: the client's write is the first the index meets.
    ReferenceServer server;
    server.start(qiro::test::DemoAsRunMakesIt());
    const auto as = [&](const char *user) {
        auto client = std::make_unique<RpcTestClient>(server.port());
        EXPECT_TRUE(client->login(QString::fromLatin1(user), qiro::test::DemoRunPassword())) << user;
        return client;
    };
    auto admin = as("admin");
    auto vargae = as("vargae");
    const auto byWord = [&](const char *word) {
        TArticleSearchCriteria criteria;
        criteria.name = QString::fromUtf8(word);
        criteria.byPart = true;
        criteria.storedChoice = 2;
        return foundNumbers(vargae->call(QStringLiteral("stock.get_article_list"), searchRequest(criteria)));
    };
    const QJsonObject inserted = admin->sql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) values (990001, "
        "'WQ-990001', 'Bőr kormánykerék fűtött', 1, 'Y', 1)"));
    ASSERT_EQ(qiro::test::errorMessage(inserted).toStdString(), "");
    EXPECT_EQ(byWord("KORMÁNYKERÉK").toStdString(), "WQ-990001");
    EXPECT_EQ(byWord("FŰTÖTT").toStdString(), "WQ-990001");
    const QJsonObject renamed = admin->sql(
        QStringLiteral("update article set art_name = 'Bőr sebességváltó gomb' where art_id = 990001"));
    ASSERT_EQ(qiro::test::errorMessage(renamed).toStdString(), "");
    EXPECT_EQ(byWord("KORMÁNYKERÉK").toStdString(), "");
    EXPECT_EQ(byWord("VÁLTÓ G").toStdString(), "WQ-990001");
}
