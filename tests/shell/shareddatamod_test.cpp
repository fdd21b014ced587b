// The function-right check of the shared data module: pure logic over the rights list.

#include "shellfixture.h"

#include "shell/shareddatamod.h"

namespace {

class HasRightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rights = UserRights();
        m_super = IsSuperUser();
    }
    void TearDown() override
    {
        SetUserRights(m_rights);
        SetIsSuperUser(m_super);
    }
    shelltest::DialogRecorder dialogs;

private:
    QString m_rights;
    bool m_super = false;
};

TEST_F(HasRightTest, NamesMatchWholeItemsOfTheList)
{
    const struct
    {
        const char *rights;
        bool superUser;
        const char *name;
        bool granted;
    } cases[] = {
        {"INV_EDIT,", false, "inv_edit", true},             // any letter case
        {"INV_EDIT,", false, "INV_EDIT", true},
        {"INV_EDIT,", false, "EDIT", false},                // the tail is not the right
        {"INV_EDIT,", false, "INV", false},                 // nor the head
        {"INV_EDIT,PART_INF,", false, "part_inf", true},    // the last item too
        {"INV_EDIT,", false, "", false},
        {"", false, "modify_system_brand", false},                    // the brand right as any other:
        {"MODIFY_SYSTEM_BRAND,", false, "modify_system_brand", true}, // only when granted
        {"", true, "modify_system_brand", true},
        {"", true, "anything_at_all", true},
        {"", true, "", true},
        {"", false, "inv_edit", false},                     // before login
    };
    for (const auto &c : cases) {
        SetUserRights(QString::fromLatin1(c.rights));
        SetIsSuperUser(c.superUser);
        EXPECT_EQ(HasRight(QString::fromLatin1(c.name), false), c.granted) << c.rights << " / " << c.name;
    }
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(HasRightTest, ARefusalShowsTheMessageOnlyWhenAsked)
{
    SetUserRights(QStringLiteral("INV_EDIT,"));
    SetIsSuperUser(false);
    EXPECT_FALSE(HasRight(QStringLiteral("part_edit"), true));
    ASSERT_EQ(dialogs.texts.size(), 1);
    // Without a data module to read the rights table from, the right is named by its key.
    EXPECT_EQ(dialogs.texts.first(),
              QStringLiteral("Nincsen jogosultsága a(z) \"part_edit\" művelethez!\nKérem "
                             "értesítse az Ön cégének rendszergazdáját!"));
    EXPECT_EQ(dialogs.captions.first(), QStringLiteral("You have no right for this function"));
    EXPECT_TRUE(HasRight(QStringLiteral("inv_edit"), true));
    EXPECT_EQ(dialogs.texts.size(), 1);
}

TEST_F(HasRightTest, HasAnyRight)
{
    SetUserRights(QStringLiteral("INV_EDIT,"));
    SetIsSuperUser(false);
    EXPECT_TRUE(HasAnyRight({}));
    EXPECT_FALSE(HasAnyRight({QString(), QString()}));
    EXPECT_FALSE(HasAnyRight({QStringLiteral("part_edit")}));
    EXPECT_TRUE(HasAnyRight({QString(), QStringLiteral("part_edit"), QStringLiteral("inv_edit")}));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

} // namespace
