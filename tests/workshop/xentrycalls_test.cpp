// The calls of the manufacturer's diagnostic server: the error object of a reply as a
// table, and against the reference server an installation without the interface, a
// test system with only the production parameters (named interactively, quiet in the
// background), and a parts list deleted once and refused the second time with the
// interface's own error.

#include "../masterdata/registertestsupport.h"

#include "base/jsondoc.h"
#include "masterdata/register/masterregister.h"
#include "shell/xentrycalls.h"

#include <QVariantMap>

using namespace registertest;

namespace {

// A reply document as the session hands it over.
QVariant document(const QVariantMap &members)
{
    QVariant doc;
    JsonNewObject(doc);
    for (auto it = members.begin(); it != members.end(); ++it)
        JsonPut(doc, it.key(), it.value().typeId() == QMetaType::QVariantMap ? document(it.value().toMap())
                                                                            : it.value());
    return doc;
}

TEST(XentryResult, TheErrorObjectDecides)
{
    struct Case
    {
        const char *name;
        QVariantMap reply;
        bool ok;
        QStringList contains;
    } cases[] = {
        {"an error object without an id",
         {{QStringLiteral("error"), QVariantMap{{QStringLiteral("ErrorId"), QString()}}}}, true, {}},
        {"no error object, no id of its own", {{QStringLiteral("PartsListId"), QStringLiteral("PL-1")}}, true, {}},
        {"the reply's own id",
         {{QStringLiteral("ErrorId"), QStringLiteral("E-17")}, {QStringLiteral("ErrorText"), QStringLiteral("Timeout")},
          {QStringLiteral("TechnicalDetails"), QStringLiteral("srsds")}, {QStringLiteral("remediation"), QStringLiteral("Retry")}},
         false,
         {QStringLiteral("E-17: Timeout"), QStringLiteral("\nsrsds\nRetry")}},
        {"an error object with an id",
         {{QStringLiteral("error"), QVariantMap{{QStringLiteral("ErrorId"), QStringLiteral("PL-404")},
                                               {QStringLiteral("ErrorText"), QStringLiteral("Parts list not found")}}}},
         false,
         {QStringLiteral("PL-404: Parts list not found")}},
    };
    for (const Case &c : cases) {
        QString message = QStringLiteral("old");
        EXPECT_EQ(CheckXentryResult(document(c.reply), false, message), c.ok) << c.name;
        EXPECT_EQ(message.isEmpty(), c.ok) << c.name;
        for (const QString &part : c.contains)
            EXPECT_TRUE(message.contains(part)) << c.name << ": " << message.toStdString();
    }
}

class XentryCallsTest : public RegisterTest
{
protected:
    void SetUp() override { RegisterTest::SetUp(); }
    void install()
    {
        serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values "
                                 "('MercedesXentryDmsInterface', 'deletePartsList')"));
    }
    void configure(const char *system)
    {
        for (const char *part : {"user_name", "user_pass", "service_endpoint_url"})
            serverSql(QStringLiteral("update system_params set str_value = 'x' where code = "
                                     "'mercedes_xentry_srsds_%1_%2'")
                          .arg(QLatin1String(part), QLatin1String(system)));
    }
};

TEST_F(XentryCallsTest, WithoutTheInterfaceNothingIsCalledOrShown)
{
    // The demo installs the XENTRY interface: the case is of an installation without it.
    serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesXentryDmsInterface'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    takeSent();
    TXentryCall call;
    EXPECT_FALSE(HasXentryInterface());
    EXPECT_FALSE(CallXentryMethod(QStringLiteral("deletePartsList"), QVariantMap(), call));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    for (const auto &sent : takeSent())
        EXPECT_FALSE(sent.method.contains(QStringLiteral("Xentry")));
}

TEST_F(XentryCallsTest, ATestSystemNeedsItsOwnParametersAndTheBackgroundStaysQuiet)
{
    install();
    configure("prod");
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'istestsys'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(HasXentryInterface());
    TXentryCall background;
    EXPECT_FALSE(CallXentryMethod(QStringLiteral("deletePartsList"), QVariantMap(), background,
                                  qiro::masterdata::RegisterSession()));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(IsXentryConfigured(false));
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("XENTRY felhasználó (teszt)"))) << shown.toStdString();
}

TEST_F(XentryCallsTest, APartsListIsDeletedOnceAndTheSecondTimeTheErrorIsShown)
{
    install();
    configure("prod");
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    ASSERT_TRUE(IsXentryConfigured(false)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(DeleteXentryPartsList(QStringLiteral("PL-2025-0411"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from xentry_parts_list where partslistid = 'PL-2025-0411'")),
              QStringLiteral("y"));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(DeleteXentryPartsList(QStringLiteral("PL-2025-0411")));
    const QString shown = dialogs.messages().join(u'|');
    EXPECT_TRUE(shown.contains(QStringLiteral("PL-404: Parts list not found"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Nyissa meg újra az alkatrészkatalógust."))) << shown.toStdString();
}

} // namespace
