#pragma once
// The defaults of service slots: with the slot empty a call answers its neutral value
// (announcing "not available" unless it is a query asked on every path), and with the
// slot filled the call reaches the filler. A test executable includes this header once
// and instantiates SlotDefaults with its cases.

#include "shell/runslot.h"
#include "widgets/widgettestsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace qiro::test {

struct SlotDefaultCase
{
    const char *name;
    // The empty slot says "This function is not available in this version.".
    bool announces;
    // Calls with the slot emptied; true when the answer is the neutral value.
    std::function<bool()> neutral;
    // Calls with the slot filled; true when the filler was called.
    std::function<bool()> reachesFiller;
};

inline std::ostream &operator<<(std::ostream &out, const SlotDefaultCase &c)
{
    return out << c.name;
}

class SlotDefaults : public ::testing::TestWithParam<SlotDefaultCase>
{
};

TEST_P(SlotDefaults, EmptySlotAnswersNeutralAndFilledSlotIsCalled)
{
    const SlotDefaultCase &c = GetParam();
    MessageDialogRecorder dialogs;
    EXPECT_TRUE(c.neutral());
    if (c.announces) {
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().first().startsWith(
            QStringLiteral("This function is not available in this version.")))
            << dialogs.messages().first().toStdString();
    } else {
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }
    dialogs.clear();
    EXPECT_TRUE(c.reachesFiller());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

} // namespace qiro::test
