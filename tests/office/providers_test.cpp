/*
 * Checks how the choice of an office package travels from the one global provider to the local
 * provider of a window and on to the chooser button. A local provider follows the global one until
 * it is given a kind of its own, and the chooser shows and changes what its window's provider
 * uses. Storages in the global provider, keyed by window name, let a choice outlive the window
 * and, through an ini file, the provider itself. Tests that need a global provider create it on
 * the stack, ahead of the windows, so that it goes after them and makes room for the next.
 */
#include "officetestsupport.h"
#include "office/ovchooser.h"
#include "office/ovpackages.h"
#include "office/ovproviders.h"

#include "base/inifile.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class OfficeProviders : public ::testing::Test
{
protected:
    // Runs before each test on the same process-wide package list, so registering again must leave
    // the positions used below intact.
    void SetUp() override { RegisterOfficePackages(); }
};

} // namespace

TEST_F(OfficeProviders, DefaultProviderOnlyGivesNoActivePackage)
{
    // An assertion, because the rest makes sense only while no other global provider is alive.
    ASSERT_EQ(GlobalProvider(), DefaultProvider());
    TOVPackageList::Instance().SetActiveIndex(-1);
    const TOVOfficeKind before = DefaultProvider()->GetOfficeKind();
    DefaultProvider()->SetOfficeKind(ovWorkbookFile);
    // The default provider ignores a kind it is given: it reports the same one as before.
    EXPECT_EQ(DefaultProvider()->GetOfficeKind(), before);
    QString message;
    EXPECT_EQ(OfficeErrorCode([&] { delete DefaultProvider()->GetSpreadSheet(); }, &message), 1001);
    EXPECT_TRUE(message.endsWith(QStringLiteral("No Active Office Package")));
}

TEST_F(OfficeProviders, OneGlobalProviderAndOneLocalProviderPerWindow)
{
    TZOVGlobalProvider global;
    EXPECT_EQ(GlobalProvider(), &global);
    // The constructor itself raises while the first provider lives, so no second object comes into
    // being.
    EXPECT_EQ(OfficeErrorCode([] { TZOVGlobalProvider second; }), 2003);
    QWidget window;
    auto *local = new TZOVLocalProvider(&window);
    EXPECT_EQ(local->parent(), &window);
    // Nothing leaks here: when a constructor throws, the memory of the new expression is released,
    // and had it succeeded the window would own the object.
    EXPECT_EQ(OfficeErrorCode([&] { new TZOVLocalProvider(&window); }), 2004);
    EXPECT_EQ(NewestLocalProvider(), local);
    EXPECT_EQ(GetActiveOfficeProvider(), local);
}

TEST_F(OfficeProviders, LocalProviderFollowsTheGlobalChoiceUntilItHasItsOwn)
{
    TZOVGlobalProvider global;
    global.SetOfficeKind(ovWorkbookFile);
    // Choosing a kind on the global provider also moves the active entry of the package list.
    EXPECT_EQ(TOVPackageList::Instance().Active()->GetKind(), ovWorkbookFile);
    QWidget window;
    auto *local = new TZOVLocalProvider(&window);
    QList<TOVOfficeKind> heard;
    local->SetOnKindChange([&](TZOVOfficeProvider *, TOVOfficeKind kind, TOVPackage *) { heard << kind; });
    EXPECT_TRUE(local->UseGlobal());
    EXPECT_EQ(local->GetOfficeKind(), ovWorkbookFile);
    // A missing package with the event set: the kind is taken anyway.
    global.OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    global.SetOfficeKind(ovMicrosoftOffice);
    // The local provider was not touched: it passes on the global kind and reports the change
    // through its own event.
    EXPECT_EQ(local->GetOfficeKind(), ovMicrosoftOffice);
    EXPECT_TRUE(heard.contains(ovMicrosoftOffice));
    // The local provider's own choice: it stops following.
    local->SetOfficeKind(ovWorkbookFile);
    // Giving the local provider a kind switches UseGlobal off as a side effect, so the global
    // change that follows no longer reaches it.
    EXPECT_FALSE(local->UseGlobal());
    global.SetOfficeKind(ovMicrosoftOffice);
    EXPECT_EQ(local->GetOfficeKind(), ovWorkbookFile);
    std::unique_ptr<TOVSpreadSheet> book(local->GetSpreadSheet());
    EXPECT_NE(book, nullptr);
    // Back to the application-wide choice at once.
    local->SetUseGlobal(true);
    EXPECT_EQ(local->GetOfficeKind(), ovMicrosoftOffice);
    // Without the event a missing package raises 1009 and nothing changes.
    QString message;
    // The handler was set on the global provider, and the local one does not inherit it.
    EXPECT_EQ(OfficeErrorCode([&] { local->SetOfficeKind(ovMicrosoftOffice); }, &message), 1009);
    EXPECT_TRUE(message.endsWith(QStringLiteral("Ovelio: Package Microsoft Office not Installed.")));
    // The not-installed event turns 1002 into no object.
    EXPECT_EQ(OfficeErrorCode([&] { delete local->GetSpreadSheet(); }), 1002);
    bool told = false;
    local->OnSpreadSheetNotInstalled = [&](TZOVOfficeProvider *) { told = true; };
    EXPECT_EQ(local->GetSpreadSheet(), nullptr);
    EXPECT_TRUE(told);
}

TEST_F(OfficeProviders, StoragesKeepTheChoiceOfAWindow)
{
    QTemporaryDir dir;
    TZIniFile ini(dir.filePath(QStringLiteral("states.ini")));
    {
        // The block ends this provider before the second one is created, since two cannot exist
        // together. The ini object lies outside it and carries the states across.
        TZOVGlobalProvider global;
        global.SetOfficeKind(ovWorkbookFile);
        global.GetStorage(QStringLiteral("Frm_Follow"));
        TOVProviderStorage *own = global.GetStorage(QStringLiteral("Frm_Own"));
        // Storage names ignore case: both spellings lead to the same object.
        EXPECT_EQ(global.GetStorage(QStringLiteral("frm_own")), own);
        own->SetUseGlobal(false);
        own->SetKind(ovOpenOffice);
        global.SaveStates(ini);
    }
    // The default of 99 would reveal a missing key. A stored -1 means following the global choice;
    // other values are positions in the package list, so 1 is the OpenOffice package.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("OVChooserStates"), QStringLiteral("frm_follow"), 99), -1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("OVChooserStates"), QStringLiteral("frm_own"), 99), 1);
    ini.WriteInteger(QStringLiteral("OVChooserStates"), QStringLiteral("frm_bad"), 7);
    TZOVGlobalProvider global;
    global.SetOfficeKind(ovWorkbookFile);
    global.LoadStates(ini);
    EXPECT_TRUE(global.GetStorage(QStringLiteral("frm_follow"))->UseGlobal());
    EXPECT_EQ(global.GetStorage(QStringLiteral("frm_own"))->Kind(), ovOpenOffice);
    // A storage filled from the ini file does not count as new.
    EXPECT_FALSE(global.GetStorage(QStringLiteral("frm_own"))->IsNew());
    // A position that names no package falls back to the global kind.
    EXPECT_EQ(global.GetStorage(QStringLiteral("frm_bad"))->Kind(), ovWorkbookFile);
}

TEST_F(OfficeProviders, ChooserWithoutProviderIsDisabled)
{
    QWidget window;
    // The window has no local provider, so the chooser finds nothing to work on when Loaded runs.
    auto *chooser = new TZOVChooser(&window);
    chooser->Loaded();
    EXPECT_FALSE(chooser->isEnabled());
    EXPECT_EQ(chooser->text(), QStringLiteral("No Local Provider Found"));
    EXPECT_EQ(chooser->size(), QSize(169, 25));
}

TEST_F(OfficeProviders, ChooserSwitchesPackagesAndRemembersTheChoice)
{
    TZOVGlobalProvider global;
    // An empty handler is enough to let the kind of a package that is not installed be taken.
    // Without it the next line would raise 1009.
    global.OnPackageNotInstalled = [](TZOVOfficeProvider *, TOVOfficeKind, TOVPackage *) {};
    global.SetOfficeKind(ovMicrosoftOffice);
    {
        QWidget window;
        // The object name is what ties the choice to the window. The second window below gets the
        // same name and so finds it again.
        window.setObjectName(QStringLiteral("Frm_Export"));
        new TZOVLocalProvider(&window);
        auto *chooser = new TZOVChooser(&window);
        chooser->Loaded();
        EXPECT_TRUE(chooser->isEnabled());
        EXPECT_TRUE(chooser->UseDefaultAction()->isChecked());
        EXPECT_EQ(chooser->text(), QStringLiteral("Microsoft Office"));
        // Microsoft Office (position 0) is not installed: its item is disabled.
        EXPECT_FALSE(chooser->PackageAction(0)->isEnabled());
        EXPECT_TRUE(chooser->PackageAction(0)->text().contains(QStringLiteral("Not installed")));
        EXPECT_TRUE(chooser->PackageAction(0)->text().contains(QStringLiteral("Default")));
        EXPECT_TRUE(chooser->PackageAction(2)->isEnabled());
        // Triggering the item works like a click by the user: the provider takes the kind, stops
        // following the global choice, and the button and check mark change with it.
        chooser->PackageAction(2)->trigger();
        EXPECT_EQ(chooser->text(), QStringLiteral("Workbook file (XLSX)"));
        EXPECT_FALSE(chooser->Provider()->UseGlobal());
        EXPECT_TRUE(chooser->PackageAction(2)->isChecked());
        chooser->SetWantEnabled(false);
        EXPECT_FALSE(chooser->isEnabled());
    }
    // The window opened again in the session starts with the choice made before.
    QWidget window;
    window.setObjectName(QStringLiteral("Frm_Export"));
    auto *local = new TZOVLocalProvider(&window);
    auto *chooser = new TZOVChooser(&window);
    chooser->Loaded();
    EXPECT_FALSE(local->UseGlobal());
    EXPECT_EQ(local->GetOfficeKind(), ovWorkbookFile);
    // Following the global choice again works although that package is not installed.
    chooser->UseDefaultAction()->trigger();
    EXPECT_TRUE(local->UseGlobal());
    EXPECT_EQ(local->GetOfficeKind(), ovMicrosoftOffice);
    EXPECT_EQ(chooser->text(), QStringLiteral("Microsoft Office"));
    // Removing the provider unlinks it.
    delete local;
    // The chooser outlives its provider here and must drop back to the state it has in a window
    // without one.
    EXPECT_FALSE(chooser->isEnabled());
    EXPECT_EQ(chooser->text(), QStringLiteral("No Local Provider Found"));
}
