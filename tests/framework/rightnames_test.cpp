/*
 * Pins down the table that qiro::AllRightNames returns: its length, the names at both ends, the
 * two repeated entries and the size of each listed prefix family. A last test compares some of the
 * named constants with their literal text and looks the same text up in the table. The tests share
 * no state, since each takes its own list through Names. Adding, removing or moving a name means
 * adjusting the numbers here as well.
 */
#include "framework/rightnames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> Names()
{
    const auto all = qiro::AllRightNames();
    return {all.begin(), all.end()};
}

TEST(RightNames, HoldsAllNamesInOrderWithBothDuplicates)
{
    const auto names = Names();
    // An assertion rather than an expectation, so that a short list ends the test before the
    // indexing below runs out of range.
    ASSERT_EQ(names.size(), 519u);
    // The set drops repeats: 519 entries less one extra for each of two names leaves 517.
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 517u);
    EXPECT_EQ(names.front(), "sync_select");
    EXPECT_EQ(names[1], "abev_ptgszla_edit");
    EXPECT_EQ(names.back(), "virtual_keyboard_edit");
    EXPECT_EQ(names[names.size() - 2], "virtual_keyboard_view");

    // Indexes are pushed in ascending order, so a repeated name compares directly with a list such
    // as {49, 50}.
    std::map<std::string_view, std::vector<size_t>> positions;
    for (size_t i = 0; i < names.size(); ++i)
        positions[names[i]].push_back(i);
    for (const auto &[name, at] : positions) {
        if (name == "part_edit")
            EXPECT_EQ(at, (std::vector<size_t>{49, 50}));
        else if (name == "MOVETYPE_raktkoz")
            EXPECT_EQ(at, (std::vector<size_t>{178, 185}));
        else
            EXPECT_EQ(at.size(), 1u) << name;
    }
}

TEST(RightNames, FamiliesHaveTheirSizes)
{
    // The numbers count entries, not distinct names, so both MOVETYPE_raktkoz entries are among
    // the 18. W-MOVETYPE_Munkalap is not, because the prefix has to stand at the start.
    const std::map<std::string, size_t> families = {
        {"konyvfunc_", 127},    {"ncar_func_", 38}, {"rent_", 30},         {"INV_TYPE_", 20},
        {"MOVETYPE_", 18},      {"ucar_func_", 15}, {"imp_dlr_", 10},      {"INTV_TYPE_", 8},
        {"nav_online_inv_", 6}, {"coupon_", 6},     {"account_", 6},       {"zcfm_func_", 6},
        {"cus_gdpr_", 5},       {"attachment_", 5}, {"WORKITEM_TYPE_", 5}, {"BMI_", 4},
        {"checklist_", 4},      {"srv_func_", 4},   {"ORDER_TYPE_", 3}};
    const auto names = Names();
    for (const auto &[prefix, size] : families) {
        const auto count = std::count_if(names.begin(), names.end(),
                                         [&](std::string_view n) { return n.starts_with(prefix); });
        EXPECT_EQ(size_t(count), size) << prefix;
    }
}

TEST(RightNames, ConstantsCarryTheServerTexts)
{
    struct Case
    {
        const char *constant;
        const char *text;
    };
    const Case cases[] = {
        {part_edit, "part_edit"},
        {MOVETYPE_raktkoz, "MOVETYPE_raktkoz"},
        // The one name that is not an identifier keeps its hyphen in the text.
        {W_MOVETYPE_Munkalap, "W-MOVETYPE_Munkalap"},
        {INV_TYPE_nyitoELABE, "INV_TYPE_nyitoELABE"},
        {employers, "employers"},
        {virtual_keyboard_edit, "virtual_keyboard_edit"},
    };
    const auto names = Names();
    for (const Case &c : cases) {
        // Compares characters; EXPECT_EQ on two const char pointers would compare addresses.
        EXPECT_STREQ(c.constant, c.text);
        EXPECT_NE(std::find(names.begin(), names.end(), std::string_view(c.text)), names.end()) << c.text;
    }
}

} // namespace
