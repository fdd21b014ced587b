// The Ford WLTP client: the failure messages as a table (the earlier row wins, the
// class name for an unknown interface, a failure without code or message), and
// against the reference server's stand-in a test system with only the production
// secret, the catalogue fetched unchanged, an unknown catalogue's emissions refused
// with no wait cursor left behind; with the service's endpoint set, the server asking a
// loopback stand-in of the service over HTTP with the client's credentials, the answer
// coming back unchanged and the service's refusals reported under their names.

#include "../masterdata/registertestsupport.h"

#include "base/jsondoc.h"
#include "vehicles/register/fordwltp.h"
#include "scriptedpeer.h"

#include <QApplication>

using namespace registertest;

namespace {

TEST(FordWltpErrors, TheFirstKnownNameDecides)
{
    struct Case
    {
        const char *name;
        QString className, code, message, want;
    } cases[] = {
        {"unknown interface", QStringLiteral("EZClientDBError"), QStringLiteral("-20001"),
         QStringLiteral("UnknownInterface ford_wltp_interface"),
         QStringLiteral("(EZClientDBError:UnknownInterface ford_wltp_interface)")},
        {"network before SOAP", QString(), QStringLiteral("7"), QStringLiteral("SOAPFault after NetworkError"),
         QStringLiteral("ford_wltp_interface NetworkError (7: SOAPFault after NetworkError)")},
        {"authorization", QString(), QStringLiteral("401"), QStringLiteral("FordWltpHttpAuthorizationError"),
         QStringLiteral("ford_wltp_interface: Authorization Error.")},
        {"authorization's values", QString(), QStringLiteral("401"), QStringLiteral("FordWltpHttpAuthorizationError"),
         QStringLiteral("(401:FordWltpHttpAuthorizationError)")},
        {"anything else", QString(), QStringLiteral("5"), QStringLiteral("boom"),
         QStringLiteral("ford_wltp_interface DataError (5:boom)")},
        {"nothing to read", QString(), QString(), QString(),
         QStringLiteral("A(z) ford_wltp_interface betöltése nem sikerült!")},
    };
    for (const Case &c : cases) {
        const QString text =
            FordWltpErrorText(QStringLiteral("ford_wltp_interface"), c.className, c.code, c.message);
        EXPECT_TRUE(text.contains(c.want)) << c.name << ": " << text.toStdString();
    }
}

class FordWltpTest : public RegisterTest
{
protected:
    void install()
    {
        serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values "
                                 "('ford_wltp_interface', 'get_catalogs')"));
    }
    static QVariant request(const QString &name, const QString &value)
    {
        QVariant doc;
        JsonNewObject(doc);
        JsonPut(doc, name, value);
        return doc;
    }
};

TEST_F(FordWltpTest, ATestSystemReadsOnlyItsOwnSettings)
{
    install();
    for (const char *code : {"ford_wltp_client_id_test", "ford_wltp_client_id_prod", "ford_wltp_client_secret_prod",
                             "ford_wltp_endpoint_url_test", "ford_wltp_endpoint_url_prod"})
        serverSql(QStringLiteral("update system_params set str_value = 'x' where code = '%1'").arg(QLatin1String(code)));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'istestsys'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_TRUE(HasFordWltpInterface());
    EXPECT_FALSE(CheckFordWltpSettings(true));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(CheckFordWltpSettings(false));
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("Ford WLTP client secret (teszt)"))) << shown.toStdString();
}

TEST_F(FordWltpTest, TheCatalogueComesUnchangedAndAnUnknownCatalogueIsReported)
{
    install();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_FALSE(CheckFordWltpSettings(true));
    // The cursor as it stands before the calls, to be found again after them.
    const auto cursorShape = [] {
        return QApplication::overrideCursor() ? int(QApplication::overrideCursor()->shape()) : -1;
    };
    const int cursorBefore = cursorShape();
    QVariant reply;
    ASSERT_TRUE(FordWltpGetCatalogs(request(QStringLiteral("nameplate"), QStringLiteral("Kuga")), reply))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(JsonCount(reply), 2);
    QVariant list, first;
    JsonGetItem(reply, 1, list);
    ASSERT_EQ(JsonCount(list), 1);
    JsonGetItem(list, 0, first);
    EXPECT_EQ(JsonReadStr(first, QStringLiteral("catalogId")), QStringLiteral("WAEAA-KUGA-2025"));
    QVariant emissions;
    EXPECT_FALSE(FordWltpGetEmissions(request(QStringLiteral("catalogId"), QStringLiteral("NOPE")), emissions));
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("ford_wltp_interface: Unknownn catalog."))) << shown.toStdString();
    EXPECT_EQ(cursorShape(), cursorBefore);
}

TEST_F(FordWltpTest, WithItsEndpointSetTheServiceIsAskedOverHttp)
{
    install();
    qiro::test::ScriptedPeer service;
    const QByteArray catalogue =
        R"([{"count":1},[{"catalogId":"WF0-KUGA-25-ST","engineeringIdentity":{"specMarket":"HU"},)"
        R"("marketingIdentity":{"marketingModelYear":"2025","nameplate":"Kuga","salesMarket":"HU"}}]])";
    service.enqueue(qiro::test::ScriptedPeer::raw(catalogue));
    service.enqueue(qiro::test::ScriptedPeer::status(401, "{}"));
    service.enqueue(qiro::test::ScriptedPeer::status(404, "{}"));
    serverSql(QStringLiteral("update system_params set str_value = '%1wltp' where code = 'ford_wltp_endpoint_url_prod'")
                  .arg(service.url()));
    serverSql(QStringLiteral("update system_params set str_value = 'dealer-7' where code = 'ford_wltp_client_id_prod'"));
    serverSql(QStringLiteral("update system_params set str_value = 's3cr&t' where code = 'ford_wltp_client_secret_prod'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(CheckFordWltpSettings(true));

    QVariant catalogRequest = request(QStringLiteral("nameplate"), QStringLiteral("Kuga & Co"));
    JsonPut(catalogRequest, QStringLiteral("countryCode"), QStringLiteral("HU"));
    QVariant reply;
    ASSERT_TRUE(FordWltpGetCatalogs(catalogRequest, reply)) << dialogs.messages().join(u'|').toStdString();
    QVariant list, first;
    JsonGetItem(reply, 1, list);
    JsonGetItem(list, 0, first);
    EXPECT_EQ(JsonReadStr(first, QStringLiteral("catalogId")), QStringLiteral("WF0-KUGA-25-ST"));

    const struct
    {
        const char *catalog, *shown;
    } refusals[] = {{"WF0-KUGA-25-ST", "ford_wltp_interface: Authorization Error."},
                    {"NOPE", "ford_wltp_interface: Unknownn catalog."}};
    for (const auto &r : refusals) {
        const qsizetype before = dialogs.messages().size();
        QVariant emissions;
        EXPECT_FALSE(FordWltpGetEmissions(request(QStringLiteral("catalogId"), QLatin1String(r.catalog)), emissions));
        const QString shown = dialogs.messages().mid(before).join(u'|');
        EXPECT_TRUE(shown.contains(QLatin1String(r.shown))) << shown.toStdString();
        EXPECT_FALSE(shown.contains(QStringLiteral("s3cr"))) << shown.toStdString();
    }
    ASSERT_EQ(service.requestCount(), 3);
    const auto sent = service.requests();
    EXPECT_TRUE(sent.at(0).path.startsWith("/wltp/catalogs?")) << sent.at(0).path.constData();
    EXPECT_TRUE(sent.at(0).path.contains("nameplate=Kuga%20%26%20Co")) << sent.at(0).path.constData();
    EXPECT_TRUE(sent.at(0).path.contains("countryCode=HU")) << sent.at(0).path.constData();
    EXPECT_EQ(sent.at(0).header("Authorization"), "Basic " + QByteArray("dealer-7:s3cr&t").toBase64());
    EXPECT_EQ(sent.at(2).path, QByteArray("/wltp/emissions?catalogId=NOPE"));
}

} // namespace
