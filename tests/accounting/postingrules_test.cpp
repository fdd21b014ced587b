// The posting rules without a server: the proposal of side and amount, the fully-posted
// item, the main side, the entry checks and the posting-row value table.

#include "accounting/core/postingrules.h"
#include "accounting/core/postingvalues.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Table-driven checks of the posting rule functions, followed by a stateful run over the posting
// value table. The rule tests pass plain values and compare results, so they share nothing and can
// run in any order. The value table is shared by its Set, Get and Clear functions, so its test
// empties it first and last and swaps the message handler for a recorder while it runs. In the
// failure output, a case is identified by its name or inputs.
TEST(PostingRules, ProposalTakesTheFirstRuleThatApplies)
{
    struct Case
    {
        const char *name, *kind;
        double m;
        const char *side;
        // Traced through the rows: M 150 with debit 150 and credit 40 leaves 150 - 40 = 110 to
        // credit. With no main side, M 100 against debit 40 proposes 60 more on debit, while debit
        // 130 proposes the excess 30 on credit.
        double e, d, c, amount;
        const char *wantSide;
        // The proposed amount carries no sign: M -150 yields 150 on the K side.
        double wantAmount;
        // True only where the proposal comes from e: both sides stand at 150, and the 20 passed as
        // e is proposed on T.
        bool base;
    } cases[] = {
        {"debit missing", "S", 150, "T", 0, 0, 0, 0, "T", 150, false},
        {"debit done, credit missing", "S", 150, "T", 0, 150, 40, 0, "K", 110, false},
        {"credit side first", "S", 150, "K", 0, 150, 0, 0, "K", 150, false},
        {"credit done, debit missing", "S", 150, "K", 0, 20, 150, 0, "T", 130, false},
        // 0.005 away counts as equal: rule 1 does not apply, rule 2 does.
        {"within tolerance", "S", 150, "T", 0, 149.995, 100, 0, "K", 50, false},
        // Both sides in: the general rule; |M| equal to D and |M| >= C proposes a credit.
        {"both posted, general rule", "B", 150, "T", 0, 150, 150, 0, "K", 0, false},
        {"both posted, base amount", "S", 150, "T", 20, 150, 150, 0, "T", 20, true},
        {"cash general rule", "P", 100, " ", 0, 100, 40, 0, "K", 60, false},
        {"no main side, debit short", "E", 100, " ", 0, 40, 0, 0, "T", 60, false},
        {"no main side, debit over", "E", 100, " ", 0, 130, 0, 0, "K", 30, false},
        {"credit note", "S", -150, "K", 0, 0, 0, 0, "K", 150, false},
    };
    for (const Case &c : cases) {
        const TPostingProposal p = ProposePosting(QString::fromLatin1(c.kind), c.m,
                                                  QString::fromLatin1(c.side), c.e, c.d, c.c, c.amount);
        EXPECT_EQ(p.side, QString::fromLatin1(c.wantSide)) << c.name;
        EXPECT_DOUBLE_EQ(p.amount, c.wantAmount) << c.name;
        EXPECT_EQ(p.fromBaseAmount, c.base) << c.name;
    }
}

// Each kind has its own measure. For S and L the two sides together must equal f plus twice a: 110
// + 110 = 200 + 2 * 10. For P reaching f is enough, so 250 against 200 passes and 150 fails. For B
// a sum of 200 is not enough when it all stands on one side.
TEST(PostingRules, FullyPostedItems)
{
    struct Case
    {
        const char *name, *kind;
        double iD, iK, f, a;
        // With reverse set, an S item is not reported as fully posted even when the sums match
        // exactly, as 100 + 100 against 200 does.
        bool reverse, want;
    } cases[] = {
        {"invoice exactly posted", "S", 100, 100, 200, 0, false, true},
        {"invoice posted over", "S", 150, 100, 200, 0, false, false},
        {"invoice with reverse templates", "S", 100, 100, 200, 0, true, false},
        {"invoice base counts twice", "L", 110, 110, 200, 10, false, true},
        {"cash posted over", "P", 150, 100, 200, 0, false, true},
        {"cash short", "P", 50, 100, 200, 0, false, false},
        {"bank both sides", "B", 200, 200, 200, 0, false, true},
        {"bank one side", "B", 200, 0, 200, 0, false, false},
        {"nothing at all", "B", 0, 0, 0, 0, false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PostingItemFullyPosted(QString::fromLatin1(c.kind), c.iD, c.iK, c.f, c.a, c.reverse),
                  c.want)
            << c.name;
}

TEST(PostingRules, MainSideByKind)
{
    // For S the sign of the amount turns the side round: the same arguments give T for 150 and K
    // for -150.
    EXPECT_EQ(PostingMainSide(QStringLiteral("S"), true, QStringLiteral("K"), 150), QStringLiteral("T"));
    EXPECT_EQ(PostingMainSide(QStringLiteral("S"), true, QStringLiteral("K"), -150), QStringLiteral("K"));
    EXPECT_EQ(PostingMainSide(QStringLiteral("S"), true, QStringLiteral("B"), 150), QStringLiteral("K"));
    EXPECT_EQ(PostingMainSide(QStringLiteral("L"), false, QString(), 10), QStringLiteral("K"));
    EXPECT_EQ(PostingMainSide(QStringLiteral("P"), true, QStringLiteral("K"), 10), QStringLiteral("K"));
    EXPECT_EQ(PostingMainSide(QStringLiteral("B"), false, QStringLiteral("K"), 10), QStringLiteral("T"));
    // A single blank, not an empty string, stands for no main side; the proposal cases pass the
    // same blank as their side.
    EXPECT_EQ(PostingMainSide(QStringLiteral("E"), true, QStringLiteral("K"), 10), QStringLiteral(" "));
}

TEST(PostingRules, EntryChecks)
{
    // Equal currencies fit only with amount 0, and different ones only with a nonzero amount. A
    // blank currency beside HUF fits with neither 0 nor 5, but two blanks count as equal and fit
    // with 0.
    struct Pair
    {
        const char *cur, *def;
        double amount;
        bool want;
    } pairs[] = {{"HUF", "HUF", 0, true},  {"HUF", "HUF", 5, false}, {"EUR", "HUF", 5, true},
                 {"EUR", "HUF", 0, false}, {"", "HUF", 0, false},    {"", "", 0, true},
                 {"", "HUF", 5, false}};
    for (const Pair &p : pairs)
        EXPECT_EQ(PostingCurrencyPairFits(QString::fromLatin1(p.cur), QString::fromLatin1(p.def), p.amount),
                  p.want)
            << p.cur << "/" << p.def << "/" << p.amount;
    EXPECT_TRUE(PostingAccountAccepted(true, QStringLiteral("N"), QStringLiteral("N")));
    EXPECT_TRUE(PostingAccountAccepted(true, QStringLiteral("Y"), QStringLiteral("Y")));
    // A Y in the second argument needs a Y in the third; with N in both, the account is accepted.
    EXPECT_FALSE(PostingAccountAccepted(true, QStringLiteral("Y"), QStringLiteral("N")));
    EXPECT_FALSE(PostingAccountAccepted(false, QStringLiteral("N"), QStringLiteral("N")));
    EXPECT_TRUE(PostingRowChangeable(QStringLiteral("N")));
    EXPECT_FALSE(PostingRowChangeable(QStringLiteral("A")));
    EXPECT_TRUE(PostingRowReversible(QStringLiteral("A"), QString()));
    EXPECT_FALSE(PostingRowReversible(QStringLiteral("K"), QStringLiteral("77")));
    // The base is worked back from the tax: 127 * 100 / 27 = 470.370370..., left unrounded, hence
    // the comparison within 1e-8.
    EXPECT_NEAR(PostingVatBase(127, 27), 470.370370370, 1e-8);
    // A zero rate gives base 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(PostingVatBase(127, 0), 0);
    // The share is rounded to two decimals: 33.333 * 50 / 100 = 16.6665 becomes 16.67. A zero
    // total in the next call gives 0.
    EXPECT_DOUBLE_EQ(PostingProportionalVatBase(50, 100, 33.333), 16.67);
    EXPECT_DOUBLE_EQ(PostingProportionalVatBase(50, 0, 33.333), 0);
}

TEST(PostingValues, StoresReadsAndMarks)
{
    QStringList reported;
    // A copy of the current handler, put back at the end because the recorder refers to a list
    // local to this test.
    const TPostingValueMessage kept = PostingValueMessageHandler();
    PostingValueMessageHandler() = [&](const QString &text) { reported << text; };
    ClearPostingValues();
    EXPECT_EQ(PostingValueNames().size(), 62);
    // A cleared table holds a single blank as kind, not an empty string.
    EXPECT_EQ(PostingValues().kind, QStringLiteral(" "));
    // Starts as true so that the false expected below must have been written by the getter.
    bool has = true;
    // Written in upper case and read in lower case: names match regardless of case. A stored "0"
    // reads as the number 0 but counts as no value for an id.
    SetPostingValue(QStringLiteral("DIM7_K_UGYI_ID"), QStringLiteral("0"), true);
    EXPECT_EQ(GetPostingValueInt(QStringLiteral("dim7_k_ugyi_id"), has), 0);
    EXPECT_FALSE(has);
    SetPostingValue(QStringLiteral("dim7_k_ugyi_id"), QStringLiteral("12"), true);
    EXPECT_EQ(GetPostingValueInt(QStringLiteral("dim7_k_ugyi_id"), has), 12);
    EXPECT_TRUE(has);
    // Without overwrite a filled entry keeps its value; an empty value changes nothing.
    SetPostingValue(QStringLiteral("dim7_k_ugyi_id"), QStringLiteral("13"), false);
    SetPostingValue(QStringLiteral("dim7_k_ugyi_id"), QString(), false);
    EXPECT_EQ(GetPostingValueInt(QStringLiteral("dim7_k_ugyi_id"), has), 12);
    // An empty value with overwrite marks the entry empty.
    SetPostingValue(QStringLiteral("dim7_k_ugyi_id"), QString(), true);
    EXPECT_EQ(GetPostingValueStr(QStringLiteral("dim7_k_ugyi_id"), has), QString());
    EXPECT_FALSE(has);
    // Text longer than its entry is cut, not refused: 70 characters go in and 60 come out.
    SetPostingValue(QStringLiteral("kont_megjegyzes"), QString(70, u'x'), true);
    EXPECT_EQ(GetPostingValueStr(QStringLiteral("KONT_MEGJEGYZES"), has).size(), 60);
    // The time part is dropped, so the date reads back as ten characters.
    SetPostingValue(QStringLiteral("kont_teljdat"), QStringLiteral("2026-03-02 00:00:00"), true);
    EXPECT_EQ(GetPostingValueDate(QStringLiteral("kont_teljdat"), has), QStringLiteral("2026-03-02"));
    // A decimal comma is accepted and read as 1234.5.
    SetPostingValue(QStringLiteral("kont_afaalap"), QStringLiteral("1234,5"), true);
    EXPECT_DOUBLE_EQ(GetPostingValueFloat(QStringLiteral("kont_afaalap"), has), 1234.5);
    // Nothing so far may have been reported, neither the emptying nor the cut text, so the count
    // of three below belongs to the unknown names alone.
    EXPECT_TRUE(reported.isEmpty());
    // Unknown names are reported with the operation's tag and read as no value.
    SetPostingValue(QStringLiteral("nincs_ilyen"), QStringLiteral("1"), true);
    GetPostingValueStr(QStringLiteral("nincs_ilyen"), has);
    EXPECT_FALSE(has);
    GetPostingValueFloat(QStringLiteral("nincs_ilyen"), has);
    // Stops here on a wrong count, since at() must not be called past the end of the list. The
    // tags are 1 for setting, 2 for reading text and 4 for reading a float.
    ASSERT_EQ(reported.size(), 3);
    EXPECT_TRUE(reported.at(0).endsWith(QStringLiteral(" (1): nincs_ilyen")));
    EXPECT_TRUE(reported.at(1).endsWith(QStringLiteral(" (2): nincs_ilyen")));
    EXPECT_TRUE(reported.at(2).endsWith(QStringLiteral(" (4): nincs_ilyen")));
    ClearPostingValues();
    EXPECT_EQ(GetPostingValueStr(QStringLiteral("kont_megjegyzes"), has), QString());
    PostingValueMessageHandler() = kept;
}

} // namespace
