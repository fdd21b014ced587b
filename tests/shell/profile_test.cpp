// Profile entries on the reference server through the global data module.

#include "shellfixture.h"

#include <QCheckBox>

using shelltest::ShellServerTest;

namespace {

// Stores profile entries on a test server through the logged-in data module and reads them back,
// to pin down whose entry a write becomes and which value a read gives. The Profile calls take a
// section, a key and a value or default, while ReadUserProfileValue and WriteUserProfileValue also
// name the owner and terminal, so a test can write one way and check the result the other way.
// Where the data module's answer is not proof enough, a second client logged in as administrator
// asks the server directly, or the list of called server methods is examined.
TEST_F(ShellServerTest, ProfileEntriesRoundTrip)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString section = QStringLiteral("VNKINI_STORE");
    dm.ProfileWriteString(section, QStringLiteral("export_dir"), QStringLiteral("/home/kissa/export"));
    EXPECT_EQ(dm.ProfileReadString(section, QStringLiteral("export_dir"), QStringLiteral("none")),
              QStringLiteral("/home/kissa/export"));
    EXPECT_EQ(dm.ProfileReadString(section, QStringLiteral("xls_dir"), QStringLiteral("none")), QStringLiteral("none"));

    // A stored 0 is read as 0; only a missing entry gives the default.
    dm.ProfileWriteInteger(section, QStringLiteral("default_year"), 0);
    EXPECT_EQ(dm.ProfileReadInteger(section, QStringLiteral("default_year"), 2024), 0);
    EXPECT_EQ(dm.ProfileReadInteger(section, QStringLiteral("missing_year"), 2024), 2024);
    dm.ProfileWriteInteger(section, QStringLiteral("default_year"), 2023);
    EXPECT_EQ(dm.ProfileReadInteger(section, QStringLiteral("default_year"), 2024), 2023);

    // Per user and per terminal: this terminal's entry is not the one for every terminal;
    // kissa, who may not set the installation's entries, keeps hers as her own.
    dm.ProfileWriteString(section, QStringLiteral("last_importfile"), QStringLiteral("mine.csv"), 2);
    EXPECT_EQ(dm.ProfileReadString(section, QStringLiteral("last_importfile"), QString(), 2), QStringLiteral("mine.csv"));
    // export_dir was written above without an owner or terminal. It has to turn up under owner 2
    // and terminal 7, while the pair 0, 0 gives an invalid QVariant, which tells a missing entry
    // from a stored empty text.
    EXPECT_FALSE(dm.ReadUserProfileValue(section, QStringLiteral("export_dir"), 0, 0).isValid());
    EXPECT_EQ(dm.ReadUserProfileValue(section, QStringLiteral("export_dir"), 2, 7).toString(),
              QStringLiteral("/home/kissa/export"));
}

// The installation's entries (owner 0) are set by a user with the system parameters' editing
// right; an ordinary user's windows keep what they store as the user's own entry and read
// it before the installation's, which stays as it was.
TEST_F(ShellServerTest, AnOrdinaryUsersSettingsAreHisOwnNotTheInstallations)
{
    const QString section = QStringLiteral("VNKINI_STORE");
    // This connection does not go through Tdata_mod, so its answers show what the server holds for
    // owner 0 whatever the data module does for kissa.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // Gives the raw JSON result, so a caller can tell a null answer from a text. A reply without a
    // result would be undefined, not null, and would fail an isNull check.
    const auto shared = [&](const char *key) {
        return admin
            .call(QStringLiteral("ClientSupportInterface.get_user_profile"),
                  QJsonArray{section, QString::fromLatin1(key), 0, 7, 0})
            .value(QStringLiteral("result"));
    };
    // Has to come before kissa stores her own export_dir: her first read below can then only find
    // this value, and the same read after her write shows that hers takes precedence.
    const QJsonObject set = admin.call(QStringLiteral("ClientSupportInterface.write_user_profile"),
                                       QJsonArray{section, QStringLiteral("export_dir"), 0, 7, 0, QJsonValue(),
                                                  QJsonValue(), QStringLiteral("/srv/export"), QStringLiteral("S")});
    ASSERT_TRUE(set.value(QStringLiteral("error")).isNull()) << qiro::test::errorMessage(set).toStdString();
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    EXPECT_EQ(dm.ProfileReadString(section, QStringLiteral("export_dir"), QStringLiteral("none")),
              QStringLiteral("/srv/export"));
    dm.ProfileWriteString(section, QStringLiteral("export_dir"), QStringLiteral("/home/kissa/export"));
    EXPECT_EQ(dm.ProfileReadString(section, QStringLiteral("export_dir"), QStringLiteral("none")),
              QStringLiteral("/home/kissa/export"));
    EXPECT_EQ(dm.ReadUserProfileValue(section, QStringLiteral("export_dir"), 2, 7).toString(),
              QStringLiteral("/home/kissa/export"));
    EXPECT_EQ(shared("export_dir").toString(), QStringLiteral("/srv/export"));
    // A window that names owner 0 itself saves hers as well.
    dm.WriteUserProfileValue(section, QStringLiteral("iris_cus_name"), 0, 7, 0, QVariant(), QVariant(),
                             QStringLiteral("Kiss Anna"), QStringLiteral("S"));
    // With owner 0 kissa gets her own value back, so this read alone does not show where it was
    // stored. The administrator's null answer below does.
    EXPECT_EQ(dm.ReadUserProfileValue(section, QStringLiteral("iris_cus_name"), 0, 7).toString(),
              QStringLiteral("Kiss Anna"));
    EXPECT_TRUE(shared("iris_cus_name").isNull());
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}

TEST_F(ShellServerTest, ProfileReadBoolAcceptsBothForms)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString section = QStringLiteral("JOB_SEARCH");
    // Both spellings and both storage types lead to the same answer: "yes" and "Y" as type S, and
    // "Y" as type F, are all true.
    const struct
    {
        const char *stored, *type;
        bool expected;
    } cases[] = {{"yes", "S", true},  {"Y", "S", true},   {"true", "S", true}, {"TRUE", "S", true},
                 {"FALSE", "S", false}, {"N", "S", false}, {"", "S", false},   {"Y", "F", true},
                 {"N", "F", false}};
    for (const auto &c : cases) {
        const bool flag = QLatin1String(c.type) == QLatin1String("F");
        // Type F carries its text in the first value argument and type S in the third, with the
        // unused one left null. Each pass writes the same key, so a row reads what it has just
        // stored.
        dm.WriteUserProfileValue(section, QStringLiteral("SHOW_BY_ITEMS"), 0, 7, 0,
                                 flag ? QVariant(QString::fromLatin1(c.stored)) : QVariant(), QVariant(),
                                 flag ? QVariant() : QVariant(QString::fromLatin1(c.stored)), QString::fromLatin1(c.type));
        // The default is the opposite, so that a default answer would show.
        EXPECT_EQ(dm.ProfileReadBool(section, QStringLiteral("SHOW_BY_ITEMS"), !c.expected), c.expected)
            << c.stored << " " << c.type;
    }
    // Asked with both defaults, since a fixed answer for a missing entry would pass one of these
    // checks.
    EXPECT_TRUE(dm.ProfileReadBool(section, QStringLiteral("NOT_THERE"), true));
    EXPECT_FALSE(dm.ProfileReadBool(section, QStringLiteral("NOT_THERE"), false));
    dm.ProfileWriteBool(section, QStringLiteral("WRITTEN"), true);
    // A bool is stored as the text TRUE, one of the forms read in the table above.
    EXPECT_EQ(dm.ReadUserProfileValue(section, QStringLiteral("WRITTEN"), 0, 7).toString(), QStringLiteral("TRUE"));
    EXPECT_TRUE(dm.ProfileReadBool(section, QStringLiteral("WRITTEN"), false));
}

TEST_F(ShellServerTest, ArtSearchFlagIsWrittenOnlyWhenItChanged)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    QCheckBox box;
    box.setChecked(true);
    dm.SaveArtSearchByName(&box);
    EXPECT_EQ(dm.ReadUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("art_search_by_name"), 2, 0)
                  .toString(),
              QStringLiteral("Y"));
    // Empties the list of calls made so far, so that the check below sees only the repeated save
    // and the load.
    methodsSinceLastLook();
    dm.SaveArtSearchByName(&box);
    // Unchecked by hand first, so the box can only end up checked if the load sets it. The load
    // must do so without a server call, as must the save of an unchanged value.
    box.setChecked(false);
    dm.LoadArtSearchByName(&box);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());
    box.setChecked(false);
    dm.SaveArtSearchByName(&box);
    // The changed flag costs exactly one write, with no read before it to compare the old value.
    EXPECT_EQ(methodsSinceLastLook(), QStringList{QStringLiteral("ClientSupportInterface.write_user_profile")});
}

} // namespace
