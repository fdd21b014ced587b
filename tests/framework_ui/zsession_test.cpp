// The version rule between the client and the server it connects to.

#include "framework/ui/zsession.h"

#include <gtest/gtest.h>

TEST(ServerVersionRule, MajorMinorAndPatchMustBeEqualTexts)
{
    const struct
    {
        const char *server;
        const char *client;
        bool same;
    } cases[] = {
        {"3.972.02.07", "3.972.02.01", true}, // the build part may differ
        {"3.972.02", "3.972.02.01", true},
        {"3.973.02.01", "3.972.02.01", false},
        {"4.972.02.01", "3.972.02.01", false},
        {"3.972.03.01", "3.972.02.01", false},
        {"3.972.2.01", "3.972.02.01", false}, // compared as texts
        {"3.972", "3.972.02.01", false},       // a missing part is not equal
        {"", "3.972.02.01", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qiro::SameServerVersion(QString::fromLatin1(c.server), QString::fromLatin1(c.client)), c.same)
            << c.server << " vs " << c.client;
}
