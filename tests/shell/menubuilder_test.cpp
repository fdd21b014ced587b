// The real main menu built from menu data: names, captions, separators and levels,
// the evaluated state on the actions, clicks through the mouse; and the registry of
// the routines the clicks run.
#include "controls/controlhooks.h"
#include "controls/zmenus.h"
#include "controls/zmessagedlg.h"
#include "menufakes.h"
#include "shell/menubuilder.h"
#include "shell/menustate.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "widgets/widgettestsupport.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using menutest::FakeRuleContext;
using menutest::Rows;

namespace {

// Each row reads parent, name, caption, language id, command, area, visibility rule, enabling
// rule. The cases lean on its details: Help stands before FileMenu, N2 follows an item that needs
// a right, and mi_off has a rule in the last field rather than in the visibility field.
std::shared_ptr<const TMenuDefinition> fixture()
{
    // Rows whose rules hold quotes are raw strings. A parent is named by the name of its own
    // submenu row, so "sub" links mi_deep and mi_off two levels below the bar.
    return std::make_shared<const TMenuDefinition>(TMenuDefinition::FromText(Rows({
        "menuQiro|Help|Help|1004717|submenu||always|",
        "menuQiro|FileMenu|&File||submenu||always|",
        "FileMenu|mi_open|Open one||Open_one(80, \"R\")|parts|always|",
        "FileMenu|N1|-||||always|",
        R"(FileMenu|mi_right|Needs a right||Open_two|parts|right "two"|)",
        "FileMenu|N2|-||||always|",
        "FileMenu|sub|More||submenu||always|",
        "sub|mi_deep|Deep item||ShowModal(Tdeep_frm)|finance|always|",
        R"(sub|mi_off|Switched off||Open_off|finance|always|right "off")",
        "Help|mi_help|Help||mi_helpClick|framework|always|",
    })));
}

QStringList actionNames(const QWidget *menu)
{
    // QWidget::actions() lists hidden actions and separators too, so the names tell the built
    // order and not what the user sees.
    QStringList out;
    for (const QAction *a : menu->actions())
        out.append(a->objectName());
    return out;
}

// Checks the structure alone: no state is applied and the click handler is empty, so rules and
// commands play no part here.
TEST(MainMenuBuilder, BuildsEveryLevelWithNamesCaptionsAndSeparators)
{
    TZMainMenu bar;
    TMainMenuBuilder builder(fixture());
    builder.Build(&bar, {});

    // The Help row comes first in the data, yet the bar must show Help last.
    EXPECT_EQ(menutest::Join(actionNames(&bar)), "FileMenu Help");
    auto *file = qobject_cast<TZMenuItem *>(builder.Action(QStringLiteral("FileMenu")));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), QStringLiteral("&File"));
    // An empty language field gives id 0, while the Help row's 1004717 arrives on its item
    // unchanged.
    EXPECT_EQ(file->Language()->LanguageID(), 0);
    auto *help = qobject_cast<TZMenuItem *>(builder.Action(QStringLiteral("Help")));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Language()->LanguageID(), 1004717);

    TZPopupMenu *fileMenu = builder.SubMenu(QStringLiteral("FileMenu"));
    ASSERT_NE(fileMenu, nullptr);
    // The menu hanging on the item and the one found by name must be the same object, because the
    // other cases open the former with the mouse and click in the latter.
    EXPECT_EQ(file->menu(), fileMenu);
    EXPECT_EQ(menutest::Join(actionNames(fileMenu)), "mi_open N1 mi_right N2 sub");
    // The caption "-" makes a row a separator; it still has a name and can be looked up.
    EXPECT_TRUE(builder.Action(QStringLiteral("N1"))->isSeparator());
    EXPECT_FALSE(builder.Action(QStringLiteral("mi_open"))->isSeparator());
    EXPECT_EQ(builder.Action(QStringLiteral("mi_open"))->text(), QStringLiteral("Open one"));
    EXPECT_EQ(menutest::Join(actionNames(builder.SubMenu(QStringLiteral("sub")))), "mi_deep mi_off");
    // A plain item has no submenu and an unknown name has no action; both lookups answer null
    // instead of creating something.
    EXPECT_EQ(builder.SubMenu(QStringLiteral("mi_open")), nullptr);
    EXPECT_EQ(builder.Action(QStringLiteral("nothing")), nullptr);
}

// Evaluation and display are separate steps: EvaluateMenu works out a state from the definition
// and the rights, and Apply puts that state on the actions already built.
TEST(MainMenuBuilder, ShowsTheEvaluatedState)
{
    TZMainMenu bar;
    auto def = fixture();
    TMainMenuBuilder builder(def);
    builder.Build(&bar, {});
    FakeRuleContext context;
    TMenuState state = EvaluateMenu(*def, context, TMenuState(), false);
    builder.Apply(state);
    EXPECT_TRUE(builder.Action(QStringLiteral("mi_open"))->isVisible());
    // The context starts without rights, so right "two" fails and the item is hidden. That leaves
    // N1 and N2 next to each other, and the first of the pair stays.
    EXPECT_FALSE(builder.Action(QStringLiteral("mi_right"))->isVisible());
    EXPECT_TRUE(builder.Action(QStringLiteral("N1"))->isVisible());
    EXPECT_FALSE(builder.Action(QStringLiteral("N2"))->isVisible()); // doubled after the hidden item
    EXPECT_TRUE(builder.Action(QStringLiteral("sub"))->isEnabled());
    EXPECT_TRUE(builder.Action(QStringLiteral("mi_off"))->isVisible());
    // A failed rule in the last field greys the item but leaves it visible, unlike mi_right, whose
    // rule is in the visibility field.
    EXPECT_FALSE(builder.Action(QStringLiteral("mi_off"))->isEnabled());

    // Granting both rights and evaluating again, with the earlier state passed in, must undo the
    // first result: mi_right returns, so N2 separates two visible items again, and mi_off becomes
    // enabled.
    context.rights = {"two", "off"};
    builder.Apply(EvaluateMenu(*def, context, state, false));
    EXPECT_TRUE(builder.Action(QStringLiteral("mi_right"))->isVisible());
    EXPECT_TRUE(builder.Action(QStringLiteral("N2"))->isVisible());
    EXPECT_TRUE(builder.Action(QStringLiteral("mi_off"))->isEnabled());
}

// Uses a real shown window, as the clicks are aimed at action geometry, which needs menus that are
// laid out and open.
TEST(MainMenuBuilder, MouseClicksRunTheItemsCommand)
{
    QMainWindow window;
    auto *bar = new TZMainMenu(&window);
    window.setMenuBar(bar);
    auto def = fixture();
    TMainMenuBuilder builder(def);
    QStringList clicked;
    QString command;
    // The handler gets the item's definition, not the action, so both the name and the parsed
    // command can be checked. It captures locals by reference, which is fine as the clicks all
    // happen within this case.
    builder.Build(bar, [&](const TMenuItemDef &item) {
        clicked.append(item.name);
        command = item.command.ToText();
    });
    FakeRuleContext context;
    builder.Apply(EvaluateMenu(*def, context, TMenuState(), false));
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QAction *file = builder.Action(QStringLiteral("FileMenu"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    TZPopupMenu *fileMenu = builder.SubMenu(QStringLiteral("FileMenu"));
    ASSERT_TRUE(fileMenu->isVisible());
    // The hidden item takes no room in the open menu.
    EXPECT_TRUE(fileMenu->actionGeometry(builder.Action(QStringLiteral("mi_right"))).isEmpty());
    QAction *open = builder.Action(QStringLiteral("mi_open"));
    QTest::mouseClick(fileMenu, Qt::LeftButton, {}, fileMenu->actionGeometry(open).center());
    EXPECT_EQ(menutest::Join(clicked), "mi_open");
    // Turning the parsed command back into text gives the row's text, including the number, the
    // quotes and the space after the comma.
    EXPECT_EQ(command, QStringLiteral("Open_one(80, \"R\")"));
    EXPECT_FALSE(fileMenu->isVisible());

    // A disabled item does not run.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    ASSERT_TRUE(fileMenu->isVisible());
    QAction *sub = builder.Action(QStringLiteral("sub"));
    // Making the item active opens its submenu without a mouse move. It may open after a delay,
    // hence the wait before any geometry is read.
    fileMenu->setActiveAction(sub);
    TZPopupMenu *subMenu = builder.SubMenu(QStringLiteral("sub"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return subMenu->isVisible(); }));
    QAction *off = builder.Action(QStringLiteral("mi_off"));
    QTest::mouseClick(subMenu, Qt::LeftButton, {}, subMenu->actionGeometry(off).center());
    // The list is unchanged after the click on the disabled item, and the submenu must still be
    // open, because the next click goes straight into it.
    EXPECT_EQ(menutest::Join(clicked), "mi_open");
    QAction *deep = builder.Action(QStringLiteral("mi_deep"));
    QTest::mouseClick(subMenu, Qt::LeftButton, {}, subMenu->actionGeometry(deep).center());
    EXPECT_EQ(menutest::Join(clicked), "mi_open mi_deep");
}

// The inner block destroys the builder while the bar lives on. The action, its handler and the
// item definition handed to the handler must therefore not depend on the builder's lifetime.
TEST(MainMenuBuilder, ClicksOutliveTheBuilderAndCaptionsCanBeReplaced)
{
    TZMainMenu bar;
    QStringList clicked;
    QAction *help = nullptr;
    {
        TMainMenuBuilder builder(fixture());
        builder.Build(&bar, [&](const TMenuItemDef &item) { clicked.append(item.name); });
        help = builder.Action(QStringLiteral("mi_help"));
        // A replaced caption comes with its own language id; the name stays, so the later click
        // still reports mi_help and not "Checklist".
        builder.SetCaption(QStringLiteral("mi_help"), QStringLiteral("Checklist"), 0);
        EXPECT_EQ(help->text(), QStringLiteral("Checklist"));
        EXPECT_EQ(qobject_cast<TZMenuItem *>(help)->Language()->LanguageID(), 0);
    }
    help->trigger();
    EXPECT_EQ(menutest::Join(clicked), "mi_help");
}

// ---------------------------------------------------------------------------------
// The registry

class DialogTexts
{
public:
    // Records the text of each message and answers it with mrOk, so no dialog waits for a user.
    // The hook holds this object's address, so the object must stay in place until its destructor
    // runs.
    DialogTexts()
    {
        m_previous =
            qiro::SetMessageDialogHook([this](const qiro::MessageDialogRecord &r) -> std::optional<int> {
                texts.append(r.Message);
                return mrOk;
            });
    }
    // Puts back the hook found at construction; nested instances must therefore end in reverse
    // order, as locals do.
    ~DialogTexts() { qiro::SetMessageDialogHook(m_previous); }
    QStringList texts;

private:
    qiro::MessageDialogHook m_previous;
};

// Registers for the test's lifetime only.
class Registration
{
public:
    // The openers in these cases capture locals by reference. Declare a Registration after the
    // variables its opener uses, so that it is unregistered before they are destroyed.
    Registration(const QString &name, TModuleOpeners::Opener opener) : m_name(name)
    {
        TModuleOpeners::Register(name, std::move(opener));
    }
    ~Registration() { TModuleOpeners::Unregister(m_name); }

private:
    QString m_name;
};

TEST(ModuleOpeners, RunsRegisteredRoutinesWithTheirArguments)
{
    DialogTexts dialogs;
    QList<QVariantList> seen;
    QWidget owner;
    QWidget *seenOwner = nullptr;
    Registration open("test_Open_pnez", [&](QWidget *o, const QVariantList &args) {
        seenOwner = o;
        seen.append(args);
        return true;
    });
    Registration cls("Ttest_frm", [&](QWidget *, const QVariantList &args) {
        seen.append(args);
        return true;
    });
    EXPECT_TRUE(TModuleOpeners::IsRegistered(QStringLiteral("test_Open_pnez")));
    EXPECT_FALSE(TModuleOpeners::IsRegistered(QStringLiteral("test_nobody")));

    EXPECT_TRUE(TModuleOpeners::Run(
        &owner, TMenuCommand::Parse(QStringLiteral("test_Open_pnez(80, \"R\")"), "finance")));
    ASSERT_EQ(seen.size(), 1);
    // Arguments arrive typed: 80 as a number and "R" as a string without its quotes.
    EXPECT_EQ(seen[0], (QVariantList{80, QStringLiteral("R")}));
    EXPECT_EQ(seenOwner, &owner);

    // A class opened by class alone is registered under the class name.
    EXPECT_TRUE(
        TModuleOpeners::Run(&owner, TMenuCommand::Parse(QStringLiteral("ShowModal(Ttest_frm)"), "parts")));
    EXPECT_TRUE(TModuleOpeners::Run(&owner, TMenuCommand::Parse(QStringLiteral("Show(Ttest_frm)"), "parts")));
    // One call from the first routine plus one each from ShowModal and Show make three: both forms
    // lead to the same opener. The class name is used for the lookup and is not passed on, so the
    // argument list is empty.
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[1].isEmpty());
    EXPECT_EQ(
        TModuleOpeners::OpenerName(TMenuCommand::Parse(QStringLiteral("ShowModal(Ttest_frm)"), "").calls[0]),
        QStringLiteral("Ttest_frm"));

    // Both routines of a joined command run, in order.
    seen.clear();
    EXPECT_TRUE(TModuleOpeners::Run(
        &owner, TMenuCommand::Parse(QStringLiteral("ShowModal(Ttest_frm) + test_Open_pnez(1)"), "")));
    ASSERT_EQ(seen.size(), 2);
    // The class opener adds an empty list first, so the second entry holding 1 shows that the
    // right-hand routine ran after it.
    EXPECT_EQ(seen[1], QVariantList{1});
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST(ModuleOpeners, MissingRoutinesSaySoWithoutTheAreasInternalNameAndFail)
{
    // The user's last act is a click on no command, whatever an earlier case clicked.
    QWidget elsewhere;
    // The last command's caption is state shared by the whole test program. Left over from another
    // case, it would change the message text expected below.
    QTest::mouseClick(&elsewhere, Qt::LeftButton);
    ASSERT_TRUE(LastCommandCaption().isEmpty());
    DialogTexts dialogs;
    int runs = 0;
    Registration present("test_present", [&](QWidget *, const QVariantList &) {
        ++runs;
        return true;
    });

    // There is no owner window here; the message must come out all the same.
    EXPECT_FALSE(TModuleOpeners::Run(nullptr, TMenuCommand::Parse(QStringLiteral("test_absent"), "parts")));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts[0], QStringLiteral("This function is not available in this version."));

    // The registered one still runs; one message tells of the missing one.
    dialogs.texts.clear();
    EXPECT_FALSE(
        TModuleOpeners::Run(nullptr, TMenuCommand::Parse(QStringLiteral("test_absent + test_present"),
                                                         QStringLiteral("finance + exchange"))));
    // The missing routine stands first in the command, so one run shows that the rest is not
    // skipped, although the command as a whole returns false.
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts[0], QStringLiteral("This function is not available in this version."));

    // A routine that reports failure fails the command, without a message of ours.
    dialogs.texts.clear();
    Registration failing("test_failing", [](QWidget *, const QVariantList &) { return false; });
    EXPECT_FALSE(TModuleOpeners::Run(nullptr, TMenuCommand::Parse(QStringLiteral("test_failing"), "parts")));
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // No command: nothing to run, nothing to say.
    EXPECT_FALSE(TModuleOpeners::Run(nullptr, TMenuCommand()));
    // An empty command also returns false, so a false result does not by itself mean that the user
    // was told something.
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // Unregistered again, the routine is missing again.
    TModuleOpeners::Register(QStringLiteral("test_later"),
                             [](QWidget *, const QVariantList &) { return true; });
    TModuleOpeners::Unregister(QStringLiteral("test_later"));
    EXPECT_FALSE(TModuleOpeners::Run(nullptr, TMenuCommand::Parse(QStringLiteral("test_later"), "")));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts[0], QStringLiteral("This function is not available in this version."));
}

// A service no area provides yet names the command the user gave by its caption, never
// the internal name of the area that would provide it; a call the user did not just give
// says it without a name.
TEST(ModuleOpeners, AMissingServiceNamesTheCommandTheUserGave)
{
    // The hook notes the caption of the command being given, so it has to be in place before the
    // first click.
    InstallCommandCaptionHook();
    DialogTexts dialogs;
    // An empty function stands for a service that nobody provides. It is declared before the
    // window, so it outlives the buttons whose handlers refer to it.
    const std::function<void()> missing;
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *button = new QPushButton(QStringLiteral("&Szerkesztés"), &window);
    auto *menuButton = new QPushButton(QStringLiteral("Egyéb"), &window);
    auto *menu = new QMenu(menuButton);
    menu->addAction(QStringLiteral("Eseménynapló"));
    QAction *modify = menu->addAction(QStringLiteral("Rendelés &módosítás"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    layout->addWidget(menuButton);
    QObject::connect(button, &QPushButton::clicked, [&] { qiro::RunSlot(missing, "vehiclesales", qiro::NoAnswer); });
    QObject::connect(modify, &QAction::triggered, [&] { qiro::RunSlot(missing, "vehiclesales", qiro::NoAnswer); });
    ASSERT_TRUE(qiro::test::showAndActivate(&window));

    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    // The caption is quoted without its mnemonic mark: "&Szerkesztés" becomes "Szerkesztés". The
    // menu item below has the mark in the middle of its text.
    EXPECT_EQ(dialogs.texts[0], QStringLiteral("A(z) \"Szerkesztés\" funkció ebben a verzióban nem érhető el."));

    // A menu item chosen by the keyboard.
    dialogs.texts.clear();
    // popup() returns at once, whereas exec() would block before the keys could be sent.
    menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Down);
    // The first Down selects the first entry and the second Down this one; checking it here keeps
    // a wrong selection from looking like a wrong caption.
    ASSERT_EQ(menu->activeAction(), modify);
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts[0],
              QStringLiteral("A(z) \"Rendelés módosítás\" funkció ebben a verzióban nem érhető el."));

    // Typing elsewhere forgets the command: a later call names none.
    dialogs.texts.clear();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A);
    // Called directly rather than through a button, so there is no fresh command to name and the
    // general text appears.
    qiro::RunSlot(missing, "vehiclesales", qiro::NoAnswer);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.texts[0], QStringLiteral("This function is not available in this version."));
}

} // namespace
