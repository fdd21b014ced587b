// Profile entries on the reference server through the global data module.

#include "shellfixture.h"

#include <QCheckBox>

using shelltest::ShellServerTest;

namespace {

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

    // Per user and per terminal: the user's entry is not the shared one, this
    // terminal's entry is not the one for every terminal.
    dm.ProfileWriteString(section, QStringLiteral("last_importfile"), QStringLiteral("mine.csv"), 2);
    EXPECT_EQ(dm.ProfileReadString(section, QStringLiteral("last_importfile"), QString(), 2), QStringLiteral("mine.csv"));
    EXPECT_EQ(dm.ProfileReadString(section, QStringLiteral("last_importfile"), QStringLiteral("-"), 0), QStringLiteral("-"));
    EXPECT_FALSE(dm.ReadUserProfileValue(section, QStringLiteral("export_dir"), 0, 0).isValid());
    EXPECT_EQ(dm.ReadUserProfileValue(section, QStringLiteral("export_dir"), 0, 7).toString(),
              QStringLiteral("/home/kissa/export"));
}

TEST_F(ShellServerTest, ProfileReadBoolAcceptsBothForms)
{
    Tdata_mod &dm = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString section = QStringLiteral("JOB_SEARCH");
    const struct
    {
        const char *stored, *type;
        bool expected;
    } cases[] = {{"yes", "S", true},  {"Y", "S", true},   {"true", "S", true}, {"TRUE", "S", true},
                 {"FALSE", "S", false}, {"N", "S", false}, {"", "S", false},   {"Y", "F", true},
                 {"N", "F", false}};
    for (const auto &c : cases) {
        const bool flag = QLatin1String(c.type) == QLatin1String("F");
        dm.WriteUserProfileValue(section, QStringLiteral("SHOW_BY_ITEMS"), 0, 7, 0,
                                 flag ? QVariant(QString::fromLatin1(c.stored)) : QVariant(), QVariant(),
                                 flag ? QVariant() : QVariant(QString::fromLatin1(c.stored)), QString::fromLatin1(c.type));
        // The default is the opposite, so that a default answer would show.
        EXPECT_EQ(dm.ProfileReadBool(section, QStringLiteral("SHOW_BY_ITEMS"), !c.expected), c.expected)
            << c.stored << " " << c.type;
    }
    EXPECT_TRUE(dm.ProfileReadBool(section, QStringLiteral("NOT_THERE"), true));
    EXPECT_FALSE(dm.ProfileReadBool(section, QStringLiteral("NOT_THERE"), false));
    dm.ProfileWriteBool(section, QStringLiteral("WRITTEN"), true);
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
    methodsSinceLastLook();
    dm.SaveArtSearchByName(&box);
    box.setChecked(false);
    dm.LoadArtSearchByName(&box);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(methodsSinceLastLook().isEmpty());
    box.setChecked(false);
    dm.SaveArtSearchByName(&box);
    EXPECT_EQ(methodsSinceLastLook(), QStringList{QStringLiteral("ClientSupportInterface.write_user_profile")});
}

} // namespace
