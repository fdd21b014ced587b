// Loading the menu data: the faults it reports, the tree it builds, and the
// evaluation of the rules over that tree (dependency order, tidy, enabled states,
// the accounting menu kept between refreshes).
#include "menufakes.h"
#include "shell/menudefinition.h"
#include "shell/menustate.h"

#include <QStringList>
#include <gtest/gtest.h>

using menutest::FakeRuleContext;
using menutest::Rows;

namespace {

// Turns the throwing load into a value the tests can compare: each fault is one entry of the list,
// and an empty list means that the sources loaded.
QStringList loadErrors(const QList<TMenuSource> &sources)
{
    try {
        TMenuDefinition::FromSources(sources);
    } catch (const EMenuDefinitionError &e) {
        return e.Errors();
    }
    return {};
}

struct LoaderErrorCase
{
    const char *title;
    QList<TMenuSource> sources;
    QStringList expected; // every one must be part of some error line
};

// Each case is loaded on its own and has to be refused. The cases go from the shape of a row over
// names and parents to the syntax of rules and commands, and last to rules that depend on each
// other in a circle, where the message spells out the path, such as x shown -> y shown -> x shown.
TEST(MenuDefinitionLoad, FaultsAreReportedWithFileAndLine)
{
    const QString menu = Rows({"menuQiro|M|Menu||submenu||always|"});
    // Positions count from 1. Comment and blank lines count as lines, hence a.tsv:3 for the row
    // after two of them. A column in a rule message counts the characters of the rule alone: right
    // "a" and has 13, so the missing term is found at column 14, and the x of flag x is character
    // 6.
    const LoaderErrorCase cases[] = {
        {"too few columns",
         {{"a.tsv", menu + Rows({"M|x|X|1|Open_x|parts|always"})}},
         {"a.tsv:2: 7 columns instead of 8"}},
        {"too many columns",
         {{"a.tsv", Rows({"# comment", "", "menuQiro|M|Menu||submenu||always||extra"})}},
         {"a.tsv:3: 9 columns instead of 8"}},
        {"duplicate name across files",
         {{"a.tsv", menu}, {"b.tsv", Rows({"M|x|X||Open_x|parts|always|", "M|x|X2||Open_y|parts|always|"})}},
         {"b.tsv:2: duplicate name x (first defined at b.tsv:1)"}},
        {"duplicate of a menu",
         {{"a.tsv", menu}, {"b.tsv", Rows({"menuQiro|M|Other||submenu||always|"})}},
         {"b.tsv:1: duplicate name M (first defined at a.tsv:1)"}},
        {"unknown parent",
         {{"a.tsv", menu + Rows({"Nope|x|X||Open_x|parts|always|"})}},
         {"a.tsv:2: unknown parent Nope of x"}},
        {"the menu bar as an item",
         {{"a.tsv", Rows({"M|menuQiro|X||||always|"}) + menu}},
         {"menuQiro is the menu bar's own name"}},
        {"parents in a loop",
         {{"a.tsv", Rows({"B|A|A||submenu||always|", "A|B|B||submenu||always|"})}},
         {"a.tsv:1: the parents of A form a loop", "a.tsv:2: the parents of B form a loop"}},
        {"shown rule syntax",
         {{"a.tsv", menu + Rows({R"(M|x|X||Open_x|parts|right "a" and|)"})}},
         {R"(a.tsv:2: shown rule of x: column 14: expected a term, found the end of the rule in "right "a" and")"}},
        {"enabled rule syntax",
         {{"a.tsv", menu + Rows({R"(M|x|X||Open_x|parts|always|flag x)"})}},
         {R"(a.tsv:2: enabled rule of x: column 6: expected a quoted text after "flag", found 'x')"}},
        {"empty shown rule",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x|parts||"})}},
         {"a.tsv:2: the shown rule of x is empty"}},
        {"rule naming an unknown item",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x|parts|`Missing` shown|`Gone` enabled"})}},
         {"a.tsv:2: the shown rule of x names the unknown item Missing",
          "a.tsv:2: the enabled rule of x names the unknown item Gone"}},
        {"text id not a number",
         {{"a.tsv", menu + Rows({"M|x|X|12a|Open_x|parts|always|"})}},
         {"the text id '12a' of x"}},
        {"command without closing bracket",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x(1|parts|always|"})}},
         {"a.tsv:2: command \"Open_x(1\": the arguments do not end with ')'"}},
        {"command argument",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x(1.5)|parts|always|"})}},
         {"the argument '1.5'"}},
        {"areas for calls",
         {{"a.tsv", menu + Rows({"M|x|X||A + B + C|parts + exchange|always|"})}},
         {"2 areas given for 3 calls"}},
        {"submenu with an area",
         {{"a.tsv", menu + Rows({"M|s|S||submenu|parts|always|"})}},
         {"the submenu s has an area"}},
        {"shown depends on itself",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x|parts|`x` shown|"})}},
         {"`x` shown -> `x` shown"}},
        {"two items in a circle",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x|parts|`y` shown|", "M|y|Y||Open_y|parts|`x` shown|"})}},
         {"the rules depend on themselves: `x` shown -> `y` shown -> `x` shown"}},
        {"a submenu counting an item that asks for the submenu",
         {{"a.tsv",
           menu + Rows({"M|s|S||submenu||an item below it is shown|", "s|x|X||Open_x|parts|`s` shown|"})}},
         {"`s` shown -> `x` shown -> `s` shown"}},
        {"shown through its own enabled rule",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x|parts|`x` enabled|`x` shown and right \"r\""})}},
         {"`x` shown -> `x` enabled -> `x` shown"}},
        {"enabled rules in a circle after the tidy",
         {{"a.tsv", menu + Rows({"M|x|X||Open_x|parts|always|`y` enabled",
                                 "M|y|Y||Open_y|parts|always|`x` enabled"})}},
         {"the rules depend on themselves"}},
    };
    for (const LoaderErrorCase &c : cases) {
        SCOPED_TRACE(c.title);
        const QStringList errors = loadErrors(c.sources);
        ASSERT_FALSE(errors.isEmpty()) << "loaded without a fault";
        for (const QString &want : c.expected) {
            bool found = false;
            for (const QString &e : errors)
                found = found || e.contains(want);
            EXPECT_TRUE(found) << "missing \"" << want.toStdString() << "\" in:\n"
                               << errors.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST(MenuDefinitionLoad, AllFaultsOfAllFilesAtOnce)
{
    // Counting shows that one fault neither hides nor multiplies others. The row of M has seven
    // columns and defines nothing, so x in a.tsv has no parent. The second x in b.tsv is counted
    // as a duplicate alone, although its parent M is unknown too.
    const QStringList errors =
        loadErrors({{"a.tsv", Rows({"menuQiro|M|Menu||submenu||always", "M|x|X||O|parts|always|"})},
                    {"b.tsv", Rows({"Q|y|Y||O|parts|always|", "M|x|X||O|parts|always|"})}});
    // 7 columns; unknown parent M of x; unknown parent Q of y; duplicate x.
    EXPECT_EQ(errors.size(), 4) << errors.join(QLatin1Char('\n')).toStdString();
}

// Splits one tree over two sources so that parents are named before they are defined: Sub and Help
// appear as parents in 10.tsv and are defined in 20.tsv. The byte order mark stands directly
// before the first comment sign, where it would keep the line from being seen as a comment if it
// were not taken off.
TEST(MenuDefinitionLoad, BuildsTheTreeInFileOrder)
{
    // A parent may come from a later file; blank lines, comments, CR LF and a BOM pass.
    const QString first =
        QStringLiteral("\xFEFF") +
        Rows({"# menus", "", "Sub|late1|L1|5|Open_l(\"x y\", -2, true, Tfrm)|parts|always|"}) +
        Rows({"Help|h1|Help item|-7|mi_helpClick|framework|always|"})
            .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // The menu bar rows come in the order Help, Zeta, Stock1, FileMenu, Alpha. That is neither the
    // fixed order nor the alphabet, so the check below can tell the wanted order from both.
    const QString second =
        Rows({"menuQiro|Help|Help|1004717|submenu||always|", "menuQiro|Zeta|Zeta||submenu||always|",
              "menuQiro|Stock1|Parts||submenu||always|", "menuQiro|FileMenu|&File|-30168|submenu||always|",
              "Stock1|Sub|Sub menu||submenu||always|", "Sub|late2|L2||A + B(1)|finance + exchange|always|",
              "menuQiro|Alpha|Alpha||submenu||always|", "Zeta|z|Z||Open_z||always|",
              "Alpha|a|A||Open_a|parts|always|", "FileMenu|f|F||Open_f|shell|always|"});
    const TMenuDefinition def = TMenuDefinition::FromSources({{"10.tsv", first}, {"20.tsv", second}});

    QStringList top;
    for (int i : def.TopLevel())
        top.append(def.Item(i).name);
    // The fixed order first, the others as read.
    EXPECT_EQ(menutest::Join(top), "FileMenu Stock1 Help Zeta Alpha");

    const TMenuItemDef *sub = def.Find(QStringLiteral("Sub"));
    ASSERT_NE(sub, nullptr);
    QStringList children;
    for (int c : sub->children)
        children.append(def.Item(c).name);
    EXPECT_EQ(menutest::Join(children), "late1 late2");
    EXPECT_TRUE(sub->HasSubItems());
    EXPECT_EQ(def.Item(sub->parentIndex).name, QStringLiteral("Stock1"));

    const TMenuItemDef *late1 = def.Find(QStringLiteral("late1"));
    ASSERT_NE(late1, nullptr);
    EXPECT_EQ(late1->file, QStringLiteral("10.tsv"));
    EXPECT_EQ(late1->line, 3);
    EXPECT_EQ(late1->textId, 5);
    ASSERT_EQ(late1->command.calls.size(), 1);
    const TMenuCall &call = late1->command.calls.front();
    EXPECT_EQ(call.name, QStringLiteral("Open_l"));
    EXPECT_EQ(call.area, QStringLiteral("parts"));
    // Quoted text, whole number and true are told apart by type; a bare word like Tfrm is readable
    // as text. The types are checked besides the values because a QVariant converts on request:
    // the text "-2" would also give -2 through toInt().
    ASSERT_EQ(call.args.size(), 4);
    EXPECT_EQ(call.args[0].typeId(), QMetaType::QString);
    EXPECT_EQ(call.args[0].toString(), QStringLiteral("x y"));
    EXPECT_EQ(call.args[1].typeId(), QMetaType::Int);
    EXPECT_EQ(call.args[1].toInt(), -2);
    EXPECT_EQ(call.args[2].typeId(), QMetaType::Bool);
    EXPECT_TRUE(call.args[2].toBool());
    EXPECT_EQ(call.args[3].toString(), QStringLiteral("Tfrm"));

    const TMenuItemDef *h1 = def.Find(QStringLiteral("h1"));
    ASSERT_NE(h1, nullptr);
    EXPECT_EQ(h1->command.ToText(), QStringLiteral("mi_helpClick")); // the CR is gone
    EXPECT_EQ(h1->textId, -7);

    const TMenuItemDef *late2 = def.Find(QStringLiteral("late2"));
    ASSERT_EQ(late2->command.calls.size(), 2);
    EXPECT_EQ(late2->command.calls[0].area, QStringLiteral("finance"));
    EXPECT_EQ(late2->command.calls[1].area, QStringLiteral("exchange"));
    EXPECT_EQ(late2->command.ToText(), QStringLiteral("A + B(1)"));

    EXPECT_EQ(def.IndexOf(QStringLiteral("nothing")), -1);
    EXPECT_EQ(def.Find(QStringLiteral("nothing")), nullptr);
    // Lint finds the command without an area.
    const QStringList lint = def.Lint();
    ASSERT_EQ(lint.size(), 1) << lint.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lint.front().contains(QStringLiteral("the command Open_z has no area")));
}

// ToText() has to give back the exact text, blanks and quotes included, which covers numbers, bare
// words, quoted texts and two calls joined by a plus. The second argument of Parse() is the area
// column; a single area is accepted for two calls as well.
TEST(MenuDefinitionLoad, CommandsWriteBackAsTheyWereRead)
{
    const char *texts[] = {"ShowCustomerRegister",
                           "Open_pnez(80)",
                           "OpenNcarDealCard(\"new\", 1, 0)",
                           "Open_compensation(1, \"R\")",
                           "ShowModal(Tcustype_frm)",
                           "Open_uct_export + Open_uQ2ExportStart",
                           "Open_rappversion(Trappversion_frm, 1)",
                           "EditQexchangeTemplate(\"get_a\", \"set_a\")",
                           "Open_x(\"a, b\", \"c + d\")"};
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(
            TMenuCommand::Parse(QString::fromUtf8(text), QStringLiteral("parts")).ToText().toStdString(),
            text);
    }
    // The round trip alone does not prove the split: text cut at a comma inside quotes could be
    // joined again to the same string. So the parts are counted, one call with two arguments,
    // although the quoted texts contain a comma and a plus.
    const TMenuCommand quoted = TMenuCommand::Parse(QStringLiteral("Open_x(\"a, b\", \"c + d\")"), QString());
    ASSERT_EQ(quoted.calls.size(), 1);
    EXPECT_EQ(quoted.calls.front().args.size(), 2);
    EXPECT_TRUE(TMenuCommand::Parse(QString(), QString()).IsEmpty());
    EXPECT_THROW(TMenuCommand::Parse(QStringLiteral("Open x"), QString()), EMenuDefinitionError);
    EXPECT_THROW(TMenuCommand::Parse(QStringLiteral("Open_x + "), QString()), EMenuDefinitionError);
}

TEST(MenuDefinitionLoad, LintPointsAtTranscriptionSlips)
{
    // All ten rows load; these are slips that the loader lets through. Seven of them give a
    // finding, each row a different one. M, under and translated give none: translated has no
    // caption, but its text id is enough.
    const TMenuDefinition def = TMenuDefinition::FromText(Rows({
        "menuQiro|M|Menu||submenu||always|",
        "M|empty|Empty||submenu||always|",
        "M|leaf|Leaf||Open_leaf|parts|always|",
        "leaf|under|Under||Open_u|parts|always|",
        "M|sep|-||Open_s|parts|always|",
        "M|areaonly|A|||parts|always|",
        "M|odd|O||Open_o|nowhere|always|",
        "M|below|B||Open_b|parts|an item below it is shown|",
        "M|nocaption|||Open_n|parts|always|",
        "M|translated||1012391|Open_t|parts|always|",
    }));
    const QStringList lint = def.Lint();
    const char *expected[] = {"empty: a submenu without items",
                              "leaf: has items below it but its command is not \"submenu\"",
                              "sep: a separator with a command",
                              "areaonly: an area without a command",
                              "odd: unknown area \"nowhere\"",
                              "below: \"an item below it is shown\" with nothing below it",
                              "nocaption: neither a caption nor a text id"};
    EXPECT_EQ(lint.size(), int(std::size(expected))) << lint.join(QLatin1Char('\n')).toStdString();
    for (const char *want : expected) {
        bool found = false;
        for (const QString &l : lint)
            found = found || l.contains(QString::fromUtf8(want));
        EXPECT_TRUE(found) << want;
    }
}

// ---------------------------------------------------------------------------------
// Evaluation

QStringList visibleChildren(const TMenuDefinition &def, const TMenuState &state, const QString &parent)
{
    QStringList out;
    const TMenuItemDef *p = def.Find(parent);
    for (int c : p->children) {
        if (state.Visible(c))
            out.append(def.Item(c).name);
    }
    return out;
}

struct TidyCase
{
    const char *title;
    QString rows;       // the items of menu M (the menu bar row is added)
    const char *rights; // rights held, blank-separated
    const char *visible;
    bool menuVisible;
};

// The rules run first, then the tidy takes out what they leave behind. Of two separators that
// meet, the first stays: with x hidden, a s1 x s2 b becomes a s1 b. Separators at either end go.
TEST(MenuEvaluation, TidyLeavesNoStraySeparatorOrEmptyMenu)
{
    // Submenus have to be settled before the separators around them. In a s1 sub s2 without a
    // right, sub has nothing to show and goes, then s1 and s2 both stand at the end and go,
    // leaving a. With the right q the submenu stays, and just s2 is at the end: a s1 sub.
    const TidyCase cases[] = {
        {"leading separator", Rows({"M|s1|-||||always|", "M|a|A||O|parts|always|"}), "", "a", true},
        {"trailing separator", Rows({"M|a|A||O|parts|always|", "M|s1|-||||always|"}), "", "a", true},
        {"doubled separator",
         Rows({"M|a|A||O|parts|always|", "M|s1|-||||always|", "M|s2|-||||always|", "M|b|B||O|parts|always|"}),
         "", "a s1 b", true},
        {"separators around a hidden item",
         Rows({"M|a|A||O|parts|always|", "M|s1|-||||always|", R"(M|x|X||O|parts|right "x"|)",
               "M|s2|-||||always|", "M|b|B||O|parts|always|"}),
         "", "a s1 b", true},
        {"the same with the item's right",
         Rows({"M|a|A||O|parts|always|", "M|s1|-||||always|", R"(M|x|X||O|parts|right "x"|)",
               "M|s2|-||||always|", "M|b|B||O|parts|always|"}),
         "x", "a s1 x s2 b", true},
        {"dangling separators around a submenu the user has no right for",
         Rows({"M|a|A||O|parts|always|", "M|s1|-||||always|", "M|sub|Sub||submenu||always|",
               R"(sub|p|P||O|parts|right "p"|)", R"(sub|q|Q||O|parts|right "q"|)", "M|s2|-||||always|"}),
         "", "a", true},
        {"the same submenu with one right",
         Rows({"M|a|A||O|parts|always|", "M|s1|-||||always|", "M|sub|Sub||submenu||always|",
               R"(sub|p|P||O|parts|right "p"|)", R"(sub|q|Q||O|parts|right "q"|)", "M|s2|-||||always|"}),
         "q", "a s1 sub", true},
        {"a menu without a visible item is hidden",
         Rows({R"(M|x|X||O|parts|right "x"|)", "M|s1|-||||always|"}), "", "", false},
        {"a submenu whose only shown item is a separator",
         Rows({"M|a|A||O|parts|always|", "M|sub|Sub||submenu||always|", "sub|ss|-||||always|",
               R"(sub|p|P||O|parts|right "p"|)"}),
         "", "a", true},
        {"a separator hidden by its own rule does not count",
         Rows({"M|a|A||O|parts|always|", "M|s1|-||||hidden|", "M|b|B||O|parts|always|", "M|s2|-||||always|",
               "M|c|C||O|parts|always|"}),
         "", "a b s2 c", true},
        {"only separators", Rows({"M|s1|-||||always|", "M|s2|-||||always|"}), "", "", false},
    };
    for (const TidyCase &c : cases) {
        SCOPED_TRACE(c.title);
        const TMenuDefinition def =
            TMenuDefinition::FromText(Rows({"menuQiro|M|Menu||submenu||always|"}) + c.rows);
        FakeRuleContext context;
        for (const QString &r : QString::fromUtf8(c.rights).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            context.rights.insert(r);
        const TMenuState state = EvaluateMenu(def, context, TMenuState(), false);
        EXPECT_EQ(menutest::Join(visibleChildren(def, state, QStringLiteral("M"))), c.visible);
        // M itself has the rule always, so when it is hidden the tidy has done it, not the rule.
        EXPECT_EQ(state.Visible(QStringLiteral("M")), c.menuVisible);
        // After the tidy each item is enabled exactly when visible.
        for (int i = 0; i < def.Count(); ++i)
            EXPECT_EQ(state.Enabled(i), state.Visible(i)) << def.Item(i).name.toStdString();
    }
}

// x, inner and y have the rule always, so their own rules would show them. What hides them is the
// missing right of sub, and that has to reach all levels: y is two levels down.
TEST(MenuEvaluation, EverythingBelowAHiddenMenuIsHiddenAndDisabled)
{
    const TMenuDefinition def = TMenuDefinition::FromText(Rows({
        "menuQiro|M|Menu||submenu||always|",
        "M|a|A||O|parts|always|",
        R"(M|sub|Sub||submenu||right "sub"|)",
        "sub|x|X||O|parts|always|",
        "sub|inner|Inner||submenu||always|",
        "inner|y|Y||O|parts|always|",
    }));
    FakeRuleContext context;
    const TMenuState state = EvaluateMenu(def, context, TMenuState(), false);
    for (const char *name : {"sub", "x", "inner", "y"}) {
        EXPECT_FALSE(state.Visible(QString::fromUtf8(name))) << name;
        EXPECT_FALSE(state.Enabled(QString::fromUtf8(name))) << name;
    }
    context.rights = {"sub"};
    const TMenuState granted = EvaluateMenu(def, context, TMenuState(), false);
    for (const char *name : {"sub", "x", "inner", "y"})
        EXPECT_TRUE(granted.Visible(QString::fromUtf8(name))) << name;
}

// The enabled states of the result are worked out after the shown rules and the tidy. An enabled
// rule takes the place of the default, where an item is enabled when it is visible; so hid is
// enabled while hidden, and off is visible but disabled.
TEST(MenuEvaluation, EnabledRulesReadTheFinalStates)
{
    const TMenuDefinition def = TMenuDefinition::FromText(Rows({
        "menuQiro|M|Menu||submenu||always|",
        // visible, enabled only with the right
        R"(M|order|Order||O|parts|always|right "e")",
        // disabled for good; enabled although hidden by its rule
        "M|off|Off||O|parts|always|hidden",
        "M|hid|Hid||O|parts|hidden|always",
        // `sub` shown is true while the rules run but false after the tidy
        "M|sub|Sub||submenu||always|",
        R"(sub|p|P||O|parts|right "p"|)",
        "M|follow|Follow||O|parts|always|`sub` shown",
        // its own final state and a condition
        R"(M|own|Own||O|parts|right "own"|`own` shown and (a session brand is chosen or not flag "main_brand_required"))",
        // an enabled state of an item that comes later in the file
        "M|early|Early||O|parts|always|`late` enabled",
        R"(M|late|Late||O|parts|always|right "late")",
    }));
    FakeRuleContext context;
    context.rights = {"own"};
    // own is visible through its right. To be enabled it also needs a brand or the flag to be off:
    // no brand is chosen and the flag is set, so the bracket is false and the item is disabled.
    context.flags = {"main_brand_required"};
    TMenuState state = EvaluateMenu(def, context, TMenuState(), false);
    struct Expect
    {
        const char *name;
        bool visible, enabled;
    };
    // follow shows why the order matters. The rule of sub is always, so it is true while the rules
    // run, but without the right p the tidy finds sub empty and hides it; follow then reads false
    // and is disabled. early reads the result of late, which stands after it in the data.
    const Expect first[] = {{"order", true, false}, {"off", true, false},    {"hid", false, true},
                            {"sub", false, false},  {"follow", true, false}, {"own", true, false},
                            {"early", true, false}, {"late", true, false}};
    for (const Expect &e : first) {
        EXPECT_EQ(state.Visible(QString::fromUtf8(e.name)), e.visible) << e.name;
        EXPECT_EQ(state.Enabled(QString::fromUtf8(e.name)), e.enabled) << e.name;
    }
    // The flag stays set; choosing a brand is what now enables own. The right p gives sub a
    // visible item, which enables follow, and late enables early.
    context.rights = {"own", "e", "p", "late"};
    context.sessionBrand = true;
    state = EvaluateMenu(def, context, state, false);
    for (const char *name : {"order", "sub", "follow", "own", "early", "late"})
        EXPECT_TRUE(state.Enabled(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(state.Enabled(QStringLiteral("off")));
}

// A rule may ask for the state of other items, so the rules are run in the order of what they
// need, not in the order of the rows. The loader refuses circles, so such an order exists.
TEST(MenuEvaluation, RulesReadItemsInDependencyOrder)
{
    // Without the right deep, group stays hidden although gs, inner and blank all have the rule
    // always: a separator, a submenu with nothing to show and an item without a caption do not
    // count.
    const TMenuDefinition def = TMenuDefinition::FromText(Rows({
        "menuQiro|M|Menu||submenu||always|",
        // named before they are defined
        "M|first|First||O|parts|`second` shown|",
        R"(M|second|Second||O|parts|`third` shown or right "two"|)",
        R"(M|third|Third||O|parts|right "three"|)",
        // shown through its own enabled rule, which reads others' enabled rules
        "M|report|Report||submenu||`report` enabled|`r1` enabled or `r2` enabled",
        R"(report|r1|R1||O|parts|`r1` enabled|right "r1")",
        R"(report|r2|R2||O|parts|`r2` enabled|right "r2")",
        // counts only real items below, at any depth
        "M|group|Group||submenu||an item below it is shown|",
        "group|gs|-||||always|",
        "group|inner|Inner||submenu||always|",
        R"(inner|deep|Deep||O|parts|right "deep"|)",
        "group|blank|||O|parts|always|",
        // no design caption, but a text id: its translation is the caption
        "M|group2|Group 2||submenu||an item below it is shown|",
        R"(group2|named||1012391|O|parts|right "named"|)",
    }));
    struct Case
    {
        const char *rights;
        const char *visible;
    };
    // With three, third is shown, then second through it, then first through second. With two,
    // third is hidden and second is shown by its right, which is enough for first. With r2, the
    // item r2 is enabled, that enables report, and report is shown because it is enabled.
    const Case cases[] = {
        {"", ""},
        {"three", "first second third"},
        {"two", "first second"},
        {"r2", "report"},
        {"deep", "group"},
        {"named", "group2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights);
        FakeRuleContext context;
        for (const QString &r : QString::fromUtf8(c.rights).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            context.rights.insert(r);
        const TMenuState state = EvaluateMenu(def, context, TMenuState(), false);
        EXPECT_EQ(menutest::Join(visibleChildren(def, state, QStringLiteral("M"))), c.visible);
    }
    // Each rule runs once however many rules name its item.
    FakeRuleContext context;
    // asked records the questions put to the context. The right three belongs to third, which
    // second names too; the enabled rule of r1 is needed by report and by the shown rule of r1. A
    // count of 1 means that the first answer is kept and read again.
    EvaluateMenu(def, context, TMenuState(), false);
    EXPECT_EQ(context.asked.count(QStringLiteral("right:three")), 1);
    EXPECT_EQ(context.asked.count(QStringLiteral("right:r1")), 1);
}

// EvaluateMenu() takes the previous state and a switch. With false the accounting menu is taken
// over from that state; with true its rules run. The calls below build on each other, each later
// one with the state of the one before, so their order is part of the test.
TEST(MenuEvaluation, AccountingMenuIsDecidedOnlyWhenAskedAndKeptAcrossRefreshes)
{
    const TMenuDefinition def = TMenuDefinition::FromText(Rows({
        "menuQiro|konyveles|Könyvelés||submenu||interface \"accounting\" and accounting login allowed and an "
        "item below it is shown|",
        R"(konyveles|k1|K1||O|accounting|right "k"|right "k_edit")",
        "menuQiro|Vouchers1|Vouchers||submenu||always|",
        R"(Vouchers1|intrastat|Intrastat||O|exchange|country "CZ" and `konyveles` shown|)",
        R"(Vouchers1|other|Other||O|exchange|always|)",
    }));
    // The scope is konyveles and what lies below it. intrastat names konyveles in its rule but
    // lies elsewhere, so its own rule is evaluated in each run.
    ASSERT_TRUE(def.InAccountingScope(def.IndexOf(QStringLiteral("konyveles"))));
    ASSERT_TRUE(def.InAccountingScope(def.IndexOf(QStringLiteral("k1"))));
    ASSERT_FALSE(def.InAccountingScope(def.IndexOf(QStringLiteral("intrastat"))));

    FakeRuleContext context;
    context.interfaces = {"accounting"};
    context.accountingLogin = true;
    context.rights = {"k"};
    context.strs["locality_version"] = "CZ";

    // The refresh at login runs before the accounting step: hidden, rules not asked.
    TMenuState state = EvaluateMenu(def, context, TMenuState(), false);
    EXPECT_FALSE(state.Visible(QStringLiteral("konyveles")));
    EXPECT_FALSE(state.Visible(QStringLiteral("k1")));
    EXPECT_FALSE(state.Enabled(QStringLiteral("k1")));
    EXPECT_FALSE(state.Visible(QStringLiteral("intrastat")));
    // The right is held, so it is not the answer that hides k1: its rule was not run at all.
    // intrastat, which was evaluated, got false for konyveles.
    EXPECT_FALSE(context.asked.contains(QStringLiteral("right:k")));

    // The accounting step decides them, with their enabled rules.
    state = EvaluateMenu(def, context, state, true);
    EXPECT_TRUE(state.Visible(QStringLiteral("konyveles")));
    EXPECT_TRUE(state.Enabled(QStringLiteral("konyveles")));
    EXPECT_TRUE(state.Visible(QStringLiteral("k1")));
    EXPECT_FALSE(state.Enabled(QStringLiteral("k1"))); // no "k_edit"
    EXPECT_TRUE(state.Visible(QStringLiteral("intrastat")));

    // A later refresh keeps them although the session changed, enabled when visible.
    context.rights.clear();
    context.interfaces.clear();
    context.asked.clear();
    state = EvaluateMenu(def, context, state, false);
    EXPECT_TRUE(state.Visible(QStringLiteral("konyveles")));
    EXPECT_TRUE(state.Visible(QStringLiteral("k1")));
    // k1 was disabled after the accounting step for want of k_edit. In a plain refresh its enabled
    // rule is not run, and the kept item is enabled because it is visible.
    EXPECT_TRUE(state.Enabled(QStringLiteral("k1")));
    EXPECT_TRUE(state.Visible(QStringLiteral("intrastat"))); // reads the kept state
    EXPECT_FALSE(context.asked.contains(QStringLiteral("right:k")));
    EXPECT_FALSE(context.asked.contains(QStringLiteral("interface:accounting")));

    // The next accounting step decides again.
    state = EvaluateMenu(def, context, state, true);
    // Now the missing interface and right take effect. intrastat goes in the same run, since it
    // reads the newly decided konyveles and not the kept one; the country is still CZ.
    EXPECT_FALSE(state.Visible(QStringLiteral("konyveles")));
    EXPECT_FALSE(state.Visible(QStringLiteral("k1")));
    EXPECT_FALSE(state.Visible(QStringLiteral("intrastat")));
}

// An error while a rule asks the session must reach the caller unchanged. Taken as a plain false,
// it would hide the item as if the rule had been answered with no.
TEST(MenuEvaluation, ErrorsOfTheContextPassThrough)
{
    class Failing : public FakeRuleContext
    {
    public:
        bool Check(const QString &) override { throw Exception(QStringLiteral("server down")); }
    };
    const TMenuDefinition def = TMenuDefinition::FromText(
        Rows({"menuQiro|M|Menu||submenu||always|", R"(M|x|X||O|parts|check "remote"|)"}));
    Failing context;
    try {
        EvaluateMenu(def, context, TMenuState(), false);
        ADD_FAILURE() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("server down"));
    }
}

} // namespace
