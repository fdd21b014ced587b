// Column definitions: the built caption and the look-up by it.

#include "framework/columndefs.h"

#include <gtest/gtest.h>

// The parts are joined with " - " in the order group, subgroup, caption, suffix. A part counts
// only with its id, and an ampersand in the caption is dropped.
TEST(ColumnDefs, BuiltCaptionJoinsGroupSubgroupCaptionAndSuffix)
{
    const struct
    {
        TZColumnDef def;
        const char *caption;
        bool affixes;
    } cases[] = {
        {{1, "FLEET", "Flottakód", 0, 80, false, false, 0, 0, {}, {}, "Flotta adatok", 5}, "Flotta adatok - Flottakód", true},
        {{2, "A", "&Összeg", 0}, "Összeg", false},
        {{3, "B", "Nettó", 0, 65, false, false, 0, 0, {}, {}, "Ár", 0}, "Nettó", false}, // a group without an id is no group
        {{4, "C", "Nettó", 0, 65, false, false, 0, 0, {}, {}, "Ár", 7, "Alkatrész", 8, "HUF", 9},
         "Ár - Alkatrész - Nettó - HUF", true},
        {{5, "D", "Nettó", 0, 65, false, false, 0, 0, {}, {}, {}, 0, {}, 0, "EUR", 9}, "Nettó - EUR", true},
    };
    // The definitions keep the order of the table, so the index that the look-up returns is the
    // row number counted from zero.
    std::vector<TZColumnDef> defs;
    for (const auto &c : cases) {
        EXPECT_EQ(BuildColumnDefCaption(c.def), QString::fromUtf8(c.caption));
        EXPECT_EQ(ColumnDefHasAffixes(c.def), c.affixes);
        defs.push_back(c.def);
    }
    EXPECT_EQ(FindColumnDefByCaption(defs, QStringLiteral("Ár - Alkatrész - Nettó - HUF")), 3);
    // The third row has the caption Nettó, yet the lower-case text finds nothing: captions are
    // compared with case, while the editor class names below are not.
    EXPECT_EQ(FindColumnDefByCaption(defs, QStringLiteral("nettó")), -1);
    EXPECT_TRUE(IsCalcEditorClassName(QStringLiteral("TcxCurrencyEditProperties")));
    EXPECT_TRUE(IsCalcEditorClassName(QStringLiteral("cxcalceditproperties")));
    EXPECT_FALSE(IsCalcEditorClassName(QStringLiteral("TcxCheckBoxProperties")));
}
