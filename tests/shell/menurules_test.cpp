// The menu rule language: what parses into what, which texts are refused with which
// position, and what a rule answers for a given session.
#include "menufakes.h"
#include "shell/menurules.h"

#include <QHash>
#include <functional>
#include <gtest/gtest.h>

using menutest::FakeRuleContext;

namespace {

// A row pairs a rule as typed with the text its tree must write back. Comparing text instead of
// walking the tree keeps the table short, and a changed grouping shows up as a moved bracket.
struct ParseCase
{
    const char *text;
    const char *normalised; // ToText of the parsed rule; brackets show the grouping
};

// Each row is checked twice: Parse and ToText must give the normalised text, and parsing that text
// again must give it once more. Empty or blank text is valid here and writes back as nothing,
// although Evaluate refuses such a rule.
TEST(MenuRuleParse, ValidTextsGiveTheirTree)
{
    // Blanks and tabs between words are dropped, so "SYSTEM_TYPE"=4 comes back with a blank on
    // both sides of the sign. Brackets are written around an "and" or "or" group and not around a
    // single term. A chain of one operator is one group: a or b or c gives (a or b or c), not ((a
    // or b) or c).
    const ParseCase cases[] = {
        {"", ""},
        {"   ", ""},
        {"always", "always"},
        {"  hidden ", "hidden"},
        {R"(right "customer_view")", R"(right "customer_view")"},
        {R"(flag "ZCFM_enabled")", R"(flag "ZCFM_enabled")"},
        {R"("SYSTEM_TYPE" = 5)", R"("SYSTEM_TYPE" = 5)"},
        {R"("SYSTEM_TYPE"=4)", R"("SYSTEM_TYPE" = 4)"},
        {R"("payment_card_bplus_port" above 0)", R"("payment_card_bplus_port" above 0)"},
        {R"("x" above -3)", R"("x" above -3)"},
        {R"("support" set)", R"("support" set)"},
        {R"(text parameter "mode" = "A B")", R"(text parameter "mode" = "A B")"},
        {R"(text parameter "mode" = "")", R"(text parameter "mode" = "")"},
        {R"(interface "Qexchange")", R"(interface "Qexchange")"},
        {R"(brand "FORD")", R"(brand "FORD")"},
        {R"(brand name "KIA")", R"(brand name "KIA")"},
        {R"(system brands include "FORD")", R"(system brands include "FORD")"},
        {R"(country "HU")", R"(country "HU")"},
        {R"(accounting "istestsys" = "1")", R"(accounting "istestsys" = "1")"},
        {R"(own site code "p70")", R"(own site code "p70")"},
        {"support level 1", "support level 1"},
        {"accounting login allowed", "accounting login allowed"},
        {"electronic banking on", "electronic banking on"},
        {"error reporting active", "error reporting active"},
        {"translation mode on", "translation mode on"},
        {"online invoice reporting active", "online invoice reporting active"},
        {"ZIZ or e-mail sending enabled", "ZIZ or e-mail sending enabled"},
        {"the own site is the central site", "the own site is the central site"},
        {"a session brand is chosen", "a session brand is chosen"},
        {"a parts supplier uses unique-identifier QR codes",
         "a parts supplier uses unique-identifier QR codes"},
        {"an item below it is shown", "an item below it is shown"},
        {"`Export1` shown", "`Export1` shown"},
        {"`Riportok1` enabled", "`Riportok1` enabled"},
        {R"(check "sprint_site_status_ok")", R"(check "sprint_site_status_ok")"},
        // "and" binds tighter than "or"
        {R"(right "a" or right "b" and right "c")", R"((right "a" or (right "b" and right "c")))"},
        {R"(right "a" and right "b" or right "c")", R"(((right "a" and right "b") or right "c"))"},
        {R"((right "a" or right "b") and right "c")", R"(((right "a" or right "b") and right "c"))"},
        {R"(right "a" or right "b" or right "c")", R"((right "a" or right "b" or right "c"))"},
        // "not" takes one operand
        {R"(not right "a" and right "b")", R"((not right "a" and right "b"))"},
        {R"(not (right "a" or right "b"))", R"(not (right "a" or right "b"))"},
        {R"(not not flag "x")", R"(not not flag "x")"},
        // the "or" inside a term is not an operator
        {R"(right "a" or ZIZ or e-mail sending enabled or right "b")",
         R"((right "a" or ZIZ or e-mail sending enabled or right "b"))"},
        {"\t( ( right \"a\" ) )\t", R"(right "a")"},
        {R"(interface "Iris" and (brand name "KIA" or brand name "HYUNDAI") and right "iris_user")",
         R"((interface "Iris" and (brand name "KIA" or brand name "HYUNDAI") and right "iris_user"))"},
    };
    for (const ParseCase &c : cases) {
        // All rows share the same two assertions, so the trace is what tells which rule failed.
        SCOPED_TRACE(c.text);
        // A refused text throws EMenuRuleError, and nothing here catches it, so the test ends at
        // that row and the later rows are not run.
        const TMenuRule rule = TMenuRule::Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(rule.ToText().toStdString(), c.normalised);
        // The written-back text reads back as the same rule.
        EXPECT_EQ(TMenuRule::Parse(rule.ToText()).ToText(), rule.ToText());
    }
}

// Looks at the nodes themselves, because the written-back text alone would not show which field of
// a node holds a name and which a value.
TEST(MenuRuleParse, TreeHoldsNamesValuesAndNumbers)
{
    // "or" joins three terms of different kinds. The minus sign belongs to the number, so the
    // first term must hold -3.
    const TMenuRule rule = TMenuRule::Parse(R"("x" above -3 or accounting "k" = "v" or own site code "q39")");
    ASSERT_EQ(rule.kind(), TMenuRule::Kind::Or);
    // The three terms sit side by side under one "or" and are not nested in pairs. This has to be
    // an ASSERT, as the lines below index operands 0 to 2.
    ASSERT_EQ(rule.Operands().size(), 3u);
    EXPECT_EQ(rule.Operands()[0].kind(), TMenuRule::Kind::IntAbove);
    EXPECT_EQ(rule.Operands()[0].Name(), QStringLiteral("x"));
    EXPECT_EQ(rule.Operands()[0].Number(), -3);
    // This term fills two fields: the key "k" goes into Name and the text it is compared with into
    // Value.
    EXPECT_EQ(rule.Operands()[1].kind(), TMenuRule::Kind::AccountingEquals);
    EXPECT_EQ(rule.Operands()[1].Name(), QStringLiteral("k"));
    EXPECT_EQ(rule.Operands()[1].Value(), QStringLiteral("v"));
    EXPECT_EQ(rule.Operands()[2].kind(), TMenuRule::Kind::OwnSiteCode);
    // A site code has no key, so its quoted text is held in Value, unlike the parameter name of
    // the first term, which is held in Name.
    EXPECT_EQ(rule.Operands()[2].Value(), QStringLiteral("q39"));
}

// Collecting goes through the whole tree, including what stands under "not" and inside brackets,
// and sorts the names by the word that follows them.
TEST(MenuRuleParse, CollectsTheItemsARuleNames)
{
    // A and C are followed by "shown" and B by "enabled", so the lists become A C and B. The last
    // term names no item, so it adds to neither list and is reported by UsesBelowShown instead.
    const TMenuRule rule =
        TMenuRule::Parse("`A` shown or not (`B` enabled and `C` shown) or an item below it is shown");
    QStringList shown, enabled;
    rule.CollectItemRefs(&shown, &enabled);
    EXPECT_EQ(menutest::Join(shown), "A C");
    EXPECT_EQ(menutest::Join(enabled), "B");
    EXPECT_TRUE(rule.UsesBelowShown());
    EXPECT_FALSE(TMenuRule::Parse(R"(right "a")").UsesBelowShown());
}

// A row holds a refused text with the three things the error must report about it: the position,
// the offending piece and a part of the message.
struct BadCase
{
    const char *text;
    int column;        // where the fault is reported, 1-based
    const char *found; // the offending text ("" for the end of the rule)
    const char *what;  // part of the message
};

// Parse must throw for every row, and the error's column, offending text and message must all
// point at the same place.
TEST(MenuRuleParse, InvalidTextsNameColumnAndOffendingText)
{
    // At the end of a rule the column is one past the last character: right "a" and has 13
    // characters, so the missing term is at 14. Keywords are case-sensitive, hence "Right" is no
    // term. An unclosed quote is reported from its opening mark, with the rest of the text as the
    // offending piece. "always" in front of an operator is reported at that operator, but "hidden"
    // after one is reported at "hidden" itself.
    const BadCase cases[] = {
        {"right", 6, "", "expected a quoted text after \"right\""},
        {R"(right "a" and)", 14, "", "expected a term"},
        {R"(right "a" right "b")", 11, "right", "expected \"and\", \"or\" or the end of the rule"},
        {R"((right "a")", 11, "", "expected \")\""},
        {R"(right "a"))", 10, ")", "expected \"and\", \"or\" or the end of the rule"},
        {R"(flag "x)", 6, "\"x", "a quoted text is not closed"},
        {"`item shown", 1, "`item shown", "an item name is not closed"},
        {R"("X" = abc)", 7, "abc", "expected a whole number after \"=\""},
        {R"("X" above)", 10, "", "expected a whole number after \"above\""},
        {R"("X" equals 3)", 5, "equals", "expected \"=\", \"above\" or \"set\""},
        {R"(always and right "a")", 8, "and", "\"always\" must be the whole rule"},
        {R"(right "a" or hidden)", 14, "hidden", "\"hidden\" must be the whole rule"},
        {"support level 2", 15, "2", "expected \"1\" in \"support level 1\""},
        {R"(Right "a")", 1, "Right", "expected a term"},
        {"brand name", 11, "", "expected a quoted text after \"brand name\""},
        {"`X` visible", 5, "visible", "expected \"shown\" or \"enabled\""},
        {R"(right "")", 7, "\"\"", "not an empty text"},
        {R"(text parameter "X" "v")", 20, "\"v\"", "expected \"=\""},
        {"= 3", 1, "=", "expected a term"},
        {"not", 4, "", "expected a term"},
        {"a session brand chosen", 17, "chosen", "expected \"is\""},
        {"ZIZ or email sending enabled", 8, "email", "ZIZ or e-mail sending enabled"},
        {R"(right "a" and () )", 16, ")", "expected a term"},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(c.text);
        try {
            TMenuRule::Parse(QString::fromUtf8(c.text));
            // Reached when Parse returns without throwing. Without this line a wrongly accepted
            // text would pass unnoticed, since the checks stand in the catch block.
            ADD_FAILURE() << "parsed";
        } catch (const EMenuRuleError &e) {
            // The message is printed along with a wrong column, so the reader sees which complaint
            // was raised.
            EXPECT_EQ(e.Column(), c.column) << e.Message().toStdString();
            EXPECT_EQ(e.Found().toStdString(), c.found);
            // A part of the message is enough, so the wording around it can change without
            // touching the table. indexOf gives -1 when the part is missing.
            EXPECT_NE(e.Message().indexOf(QString::fromUtf8(c.what)), -1) << e.Message().toStdString();
            // The message must open with the same number that Column() gives, so the text shown to
            // a user and the value used by code cannot drift apart.
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("column %1:").arg(c.column)))
                << e.Message().toStdString();
        }
    }
}

// Item states for the rules that name other items.
class FakeRefs : public TMenuItemRefs
{
public:
    // The two sets are independent: putting a name into one says nothing about the other. One row
    // relies on this by enabling X and expecting "`X` shown" to be false.
    QSet<QString> shown, enabled;
    bool below = false;
    // The answer comes straight from the set and no menu is needed. A name that was not put in
    // counts as not shown, and upper and lower case differ.
    bool ItemShown(const QString &name) override { return shown.contains(name); }
    bool ItemEnabled(const QString &name) override { return enabled.contains(name); }
    bool BelowShown() override { return below; }
};

// A row is a rule, the session it meets and the answer expected.
struct EvalCase
{
    const char *rule;
    // Fills the row's new context and item states before the rule runs. A setup that ignores one
    // of its parameters leaves that fake at its defaults.
    std::function<void(FakeRuleContext &, FakeRefs &)> setup;
    bool expected;
};

// Every row is parsed and evaluated against its own fakes. Rows that repeat a rule with another
// session show which fact the answer depends on.
TEST(MenuRuleEvaluate, RulesAgainstSessions)
{
    // Leaves both fakes untouched. Rows using it show what a rule answers when nothing is known: a
    // missing number counts as 0, so "n" = 0 and "n" above -1 hold while "n" above 0 does not.
    auto none = [](FakeRuleContext &, FakeRefs &) {};
    const EvalCase cases[] = {
        {"always", none, true},
        {"hidden", none, false},
        // rights
        {R"(right "a")", [](FakeRuleContext &c, FakeRefs &) { c.rights = {"a"}; }, true},
        {R"(right "a")", [](FakeRuleContext &c, FakeRefs &) { c.rights = {"b"}; }, false},
        // precedence: a or (b and c)
        {R"(right "a" or right "b" and right "c")", [](FakeRuleContext &c, FakeRefs &) { c.rights = {"a"}; },
         true},
        {R"(right "a" or right "b" and right "c")", [](FakeRuleContext &c, FakeRefs &) { c.rights = {"b"}; },
         false},
        {R"(right "a" or right "b" and right "c")",
         [](FakeRuleContext &c, FakeRefs &) {
             // Right "a" is missing here, so the answer can only come from the right-hand side of
             // the "or", where both "b" and "c" are held.
             c.rights = {"b", "c"};
         },
         true},
        {R"((right "a" or right "b") and right "c")",
         [](FakeRuleContext &c, FakeRefs &) { c.rights = {"a"}; }, false},
        // not binds to one operand
        {R"(not right "a" and right "b")", [](FakeRuleContext &c, FakeRefs &) { c.rights = {"b"}; }, true},
        {R"(not right "a" and right "b")",
         [](FakeRuleContext &c, FakeRefs &) {
             // Holding "a" makes the negated first operand false, and that decides the "and"
             // although "b" is held as well.
             c.rights = {"a", "b"};
         },
         false},
        {R"(not (right "a" or right "b"))", [](FakeRuleContext &c, FakeRefs &) { c.rights = {"b"}; }, false},
        {R"(not (right "a" or right "b"))", none, true},
        // system parameters; missing ones are false, 0 and empty
        {R"(flag "f")", [](FakeRuleContext &c, FakeRefs &) { c.flags = {"f"}; }, true},
        {R"(flag "f")", none, false},
        {R"(not flag "main_brand_required")", none, true},
        {R"("SYSTEM_TYPE" = 5 or "SYSTEM_TYPE" = 4)",
         [](FakeRuleContext &c, FakeRefs &) { c.ints["SYSTEM_TYPE"] = 4; }, true},
        {R"("SYSTEM_TYPE" = 5 or "SYSTEM_TYPE" = 4)",
         [](FakeRuleContext &c, FakeRefs &) { c.ints["SYSTEM_TYPE"] = 3; }, false},
        {R"("n" = 0)", none, true},
        {R"("n" above 0)", none, false},
        {R"("n" above -1)", none, true},
        {R"("n" above 0)", [](FakeRuleContext &c, FakeRefs &) { c.ints["n"] = 1; }, true},
        {R"("n" above 1)", [](FakeRuleContext &c, FakeRefs &) { c.ints["n"] = 1; }, false},
        {R"("support" set)", none, false},
        {R"("support" set)", [](FakeRuleContext &c, FakeRefs &) { c.strs["support"] = "+36 1"; }, true},
        {R"(text parameter "m" = "v")", [](FakeRuleContext &c, FakeRefs &) { c.strs["m"] = "v"; }, true},
        {R"(text parameter "m" = "v")", [](FakeRuleContext &c, FakeRefs &) { c.strs["m"] = "V"; }, false},
        {R"(text parameter "m" = "")", none, true},
        {R"(interface "Sprint")", [](FakeRuleContext &c, FakeRefs &) { c.interfaces = {"Sprint"}; }, true},
        {R"(interface "Sprint")", none, false},
        // brand word is contained, case-insensitive; brand name must equal
        {R"(brand "FORD")", [](FakeRuleContext &c, FakeRefs &) { c.brand = "Ford Motor"; }, true},
        {R"(brand "ford")", [](FakeRuleContext &c, FakeRefs &) { c.brand = "FORD"; }, true},
        {R"(brand "FORD")", [](FakeRuleContext &c, FakeRefs &) { c.brand = "Volvo"; }, false},
        {R"(brand name "KIA")", [](FakeRuleContext &c, FakeRefs &) { c.brand = "kia"; }, true},
        {R"(brand name "KIA")", [](FakeRuleContext &c, FakeRefs &) { c.brand = "KIA MOTORS"; }, false},
        {R"(brand "KIA")", [](FakeRuleContext &c, FakeRefs &) { c.brand = "KIA MOTORS"; }, true},
        {R"(brand "FORD")", none, false},
        {R"(system brands include "FORD")",
         [](FakeRuleContext &c, FakeRefs &) { c.systemBrands = "kia,ford"; }, true},
        {R"(system brands include "FORD")", [](FakeRuleContext &c, FakeRefs &) { c.systemBrands = "KIA"; },
         false},
        // country is the "locality_version" parameter, exactly
        {R"(country "CZ")", [](FakeRuleContext &c, FakeRefs &) { c.strs["locality_version"] = "CZ"; }, true},
        {R"(country "CZ")", [](FakeRuleContext &c, FakeRefs &) { c.strs["locality_version"] = "SK"; }, false},
        {R"(not country "CZ" and not country "SK")", none, true},
        {R"(accounting "a" = "1")", [](FakeRuleContext &c, FakeRefs &) { c.accounting["a"] = "1"; }, true},
        {R"(accounting "a" = "1")", none, false},
        {R"(own site code "p70" or own site code "q39")",
         [](FakeRuleContext &c, FakeRefs &) { c.ownSiteCode = "q39"; }, true},
        {R"(own site code "p70")", [](FakeRuleContext &c, FakeRefs &) { c.ownSiteCode = "P70"; }, false},
        // the session switches
        {"support level 1", [](FakeRuleContext &c, FakeRefs &) { c.supportLevel1 = true; }, true},
        {"support level 1", none, false},
        {"accounting login allowed", [](FakeRuleContext &c, FakeRefs &) { c.accountingLogin = true; }, true},
        {"electronic banking on", [](FakeRuleContext &c, FakeRefs &) { c.ebanking = true; }, true},
        {"error reporting active", [](FakeRuleContext &c, FakeRefs &) { c.errorReporting = true; }, true},
        {"translation mode on", [](FakeRuleContext &c, FakeRefs &) { c.translationMode = true; }, true},
        {"online invoice reporting active", [](FakeRuleContext &c, FakeRefs &) { c.onlineInvoice = true; },
         true},
        {"ZIZ or e-mail sending enabled", [](FakeRuleContext &c, FakeRefs &) { c.zizOrEmail = true; }, true},
        {"the own site is the central site", [](FakeRuleContext &c, FakeRefs &) { c.centralSite = true; },
         true},
        {"a session brand is chosen", [](FakeRuleContext &c, FakeRefs &) { c.sessionBrand = true; }, true},
        {"a parts supplier uses unique-identifier QR codes",
         [](FakeRuleContext &c, FakeRefs &) { c.uniqueQr = true; }, true},
        {"electronic banking on or error reporting active or translation mode on", none, false},
        {R"(check "ok")", [](FakeRuleContext &c, FakeRefs &) { c.checks = {"ok"}; }, true},
        {R"(check "ok")", none, false},
        // other items
        {"`X` shown", [](FakeRuleContext &, FakeRefs &r) { r.shown = {"X"}; }, true},
        {"`X` shown", [](FakeRuleContext &, FakeRefs &r) { r.enabled = {"X"}; }, false},
        {"`X` enabled", [](FakeRuleContext &, FakeRefs &r) { r.enabled = {"X"}; }, true},
        {"an item below it is shown", [](FakeRuleContext &, FakeRefs &r) { r.below = true; }, true},
        {R"(brand "FIAT" and an item below it is shown)",
         [](FakeRuleContext &, FakeRefs &r) { r.below = true; }, false},
    };
    for (const EvalCase &c : cases) {
        SCOPED_TRACE(c.rule);
        // New fakes for each row, so that rights, parameters or item states of one row cannot
        // change the answer of the next.
        FakeRuleContext context;
        FakeRefs refs;
        // This must come before Evaluate, which asks the context and the item states while it
        // runs.
        c.setup(context, refs);
        // The item states go in as a pointer that may be left out; the last test shows what a rule
        // that needs them does then.
        EXPECT_EQ(TMenuRule::Parse(QString::fromUtf8(c.rule)).Evaluate(context, &refs), c.expected);
    }
}

// The fake context notes each question in its asked list as kind and name, for example "flag:x".
// The list therefore shows which operands were evaluated, which the result alone cannot.
TEST(MenuRuleEvaluate, AndOrStopAtTheDecidingOperand)
{
    FakeRuleContext context;
    context.rights = {"a"};
    // A check may be a server call: it is not made when the result is already known.
    TMenuRule::Parse(R"(right "a" or check "costly")").Evaluate(context);
    // Right "b" is not held, so the "and" is already false at its first operand.
    TMenuRule::Parse(R"(right "b" and check "costly")").Evaluate(context);
    // One check covers both evaluations above, as the list keeps growing until it is cleared.
    EXPECT_FALSE(context.asked.contains(QStringLiteral("check:costly")));
    // The counterpart: a false first operand leaves an "or" open, so the check has to be asked. It
    // also proves that the fake does note checks, without which the expectation before would mean
    // nothing.
    TMenuRule::Parse(R"(right "b" or check "costly")").Evaluate(context);
    EXPECT_TRUE(context.asked.contains(QStringLiteral("check:costly")));
    // Operands run from the left.
    context.asked.clear();
    // None of the flags is set, so no operand decides the "or" and all three are asked, in the
    // order they are written.
    TMenuRule::Parse(R"(flag "x" or flag "y" or flag "z")").Evaluate(context);
    EXPECT_EQ(menutest::Join(context.asked), "flag:x flag:y flag:z");
}

// Evaluate is called without item states here. Parsing the rules succeeds in all cases; the
// refusal comes at run time.
TEST(MenuRuleEvaluate, ItemTermsNeedItemStatesAndEmptyRulesCannotRun)
{
    FakeRuleContext context;
    EXPECT_THROW(TMenuRule::Parse("`X` shown").Evaluate(context), EMenuRuleError);
    EXPECT_THROW(TMenuRule::Parse("an item below it is shown").Evaluate(context), EMenuRuleError);
    // Empty text is a valid rule to parse but has no answer, so Evaluate throws instead of
    // choosing true or false.
    EXPECT_THROW(TMenuRule::Parse("").Evaluate(context), EMenuRuleError);
    // A decided "or" never reaches the item term.
    EXPECT_TRUE(TMenuRule::Parse("always").Evaluate(context));
    context.rights = {"a"};
    // The held right settles the "or". The missing item states matter when an item term is
    // reached, not when Evaluate is entered.
    EXPECT_TRUE(TMenuRule::Parse(R"(right "a" or `X` shown)").Evaluate(context));
}

} // namespace
