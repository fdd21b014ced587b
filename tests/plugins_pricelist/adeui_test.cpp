// The progress indicator and the compare grid of the price-list plug-in's object framework,
// driven offscreen by the framework's own messages, keys and clicks.

#include "adetestclasses.h"

#include "plugins/pricelist/adeui/adecomparegrid.h"
#include "plugins/pricelist/adeui/adecomponents.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace ade;
using namespace adetest;

TEST(AdeProgress, ShowsNestedLevelsUpToTheLimitAndClosesWithTheOutermost)
{
    QWidget owner;
    TCarSpace space;
    TADEProgressIndicator progress(&owner);
    progress.AutoShowForm = false;
    progress.ShowDelay = 0;
    progress.SetVisibleLevels(2);
    progress.SetActiveDataSpace(&space);
    progress.OnQueryOperation = [](QObject *, TADGUIMessage &, const QString &text) { return text; };

    auto outer = std::make_unique<TADActionControl>(&space, space.PostOffice());
    outer->Begin(msg::STORE_ARRAY, space.NextActionID(), 4, QStringLiteral("Tárolás"));
    EXPECT_TRUE(progress.FormVisible()) << "no delay: shown at the first begin";
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_EQ(progress.Form()->height(), 41 * 2 + 73);
    {
        TADActionControl inner(&space, space.PostOffice());
        inner.Begin(msg::SORT, space.NextActionID(), 10);
        TADActionControl third(&space, space.PostOffice());
        third.Begin(msg::LOAD_ARRAY, space.NextActionID(), 3);
        ASSERT_EQ(progress.Panels().size(), 2) << "the third level is not shown";
        EXPECT_EQ(progress.Panels()[0]->OperationLabel()->text(), QStringLiteral("Tárolás"));
        EXPECT_EQ(progress.Panels()[1]->Bar()->maximum(), 10);
        inner.StepValue(1);
        EXPECT_EQ(progress.Panels()[1]->Bar()->value(), 1);
        third.StepValue(1);
        EXPECT_EQ(progress.Panels()[1]->Bar()->value(), 1);
    }
    EXPECT_EQ(progress.Panels().size(), 1) << "the third's end closed nothing, the inner's its panel";
    TADActionControl stillOpen(&space, space.PostOffice());
    stillOpen.Begin(msg::SORT, space.NextActionID(), 2);
    ASSERT_EQ(progress.Panels().size(), 2);
    outer.reset();
    EXPECT_TRUE(progress.Panels().isEmpty()) << "the outermost end frees the open inner panels too";
    progress.HideForm();
    EXPECT_TRUE(owner.isEnabled());
    EXPECT_FALSE(progress.Form()->isVisible());
}

// An action nested in one of the same kind and number still gets a level of its own; its end
// closes its own panel (the innermost that answers), not the outer one's.
TEST(AdeProgress, ANestedActionOfTheSameKindAndNumberGetsItsOwnLevel)
{
    QWidget owner;
    TCarSpace space;
    TADEProgressIndicator progress(&owner);
    progress.AutoShowForm = false;
    progress.ShowDelay = 0;
    progress.SetVisibleLevels(3);
    progress.SetActiveDataSpace(&space);
    progress.OnQueryOperation = [](QObject *, TADGUIMessage &, const QString &text) { return text; };
    auto outer = std::make_unique<TADActionControl>(&space, space.PostOffice());
    outer->Begin(msg::SORT, 7, 4, QStringLiteral("Külső"));
    {
        TADActionControl inner(&space, space.PostOffice());
        inner.Begin(msg::SORT, 7, 9, QStringLiteral("Belső"));
        ASSERT_EQ(progress.Panels().size(), 2);
        EXPECT_EQ(progress.Panels()[1]->OperationLabel()->text(), QStringLiteral("Belső"));
        EXPECT_EQ(progress.Panels()[1]->Bar()->maximum(), 9);
    }
    ASSERT_EQ(progress.Panels().size(), 1) << "the inner end closed only its own panel";
    outer->StepValue(1);
    EXPECT_EQ(progress.Panels()[0]->Bar()->value(), 1);
    outer.reset();
    EXPECT_TRUE(progress.Panels().isEmpty());
    progress.HideForm();
}

TEST(AdeProgress, CancelAsksAndStopsTheActionAtItsNextStep)
{
    QWidget owner;
    TCarSpace space;
    TADEProgressIndicator progress(&owner);
    progress.AutoShowForm = false;
    progress.ShowDelay = 1;
    progress.CancelCaption = {0, QStringLiteral("Mégsem")};
    progress.CancelMessage = {0, QStringLiteral("Kérem várjon, a művelet leáll.")};
    progress.CancelQuestion = {0, QStringLiteral("Biztosan megszakítja?")};
    int halts = 0;
    progress.OnHalt = [&] { ++halts; };
    progress.SetActiveDataSpace(&space);

    TADActionControl action(&space, space.PostOffice());
    action.Begin(msg::STORE_ARRAY, space.NextActionID(), 5);
    EXPECT_FALSE(progress.FormVisible()) << "with a delay and no auto show the owner shows it";
    progress.ShowForm();
    EXPECT_EQ(progress.CancelButton()->text(), QStringLiteral("Mégsem"));

    qiro::test::MessageDialogRecorder dialogs(mrNo);
    QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages(), QStringList{QStringLiteral("Biztosan megszakítja?")});
    EXPECT_TRUE(progress.CancelButton()->isEnabled()) << "No leaves everything running";
    action.StepValue(1);

    dialogs.setDefaultAnswer(mrYes);
    QTest::mouseClick(progress.CancelButton(), Qt::LeftButton);
    EXPECT_FALSE(progress.CancelButton()->isEnabled());
    EXPECT_EQ(progress.CancelButton()->text(), QStringLiteral("Kérem várjon, a művelet leáll."));
    EXPECT_TRUE(space.Cancelled());
    EXPECT_EQ(halts, 0) << "the cancel takes effect at the next step";
    try {
        action.StepValue(2);
        FAIL() << "the step after a cancel went on";
    } catch (const EHalt &e) {
        EXPECT_EQ(e.Code(), 0);
    }
    EXPECT_EQ(halts, 1);
    progress.HideForm();
}

TEST(AdeProgress, HaltHandsItsCodeToTheAction)
{
    TCarSpace space;
    TADEProgressIndicator progress;
    progress.ShowDelay = 0;
    progress.SetActiveDataSpace(&space);
    TADActionControl action(&space, space.PostOffice());
    action.Begin(msg::COMPARE, space.NextActionID(), 2);
    progress.Halt(0x10000B);
    try {
        action.StepValue(1);
        FAIL() << "not halted";
    } catch (const EHalt &e) {
        EXPECT_EQ(e.Code(), 0x10000B);
    }
    progress.HideForm();
}

TEST(AdeProgress, HolderMakesOwnsAndFreesItsDataSpace)
{
    TADEDataSpace holder;
    TADEProgressIndicator progress;
    progress.SetADEDataSpace(&holder);
    EXPECT_FALSE(progress.HasDataSpace());
    holder.SetActive(true);
    ASSERT_NE(holder.DataSpace(), nullptr);
    EXPECT_TRUE(holder.OwnDataSpace());
    EXPECT_EQ(progress.ActiveDataSpace(), holder.DataSpace());
    const int spaces = int(TActiveDataSpace::AllDataSpaces().size());
    holder.SetAutoCreate(false);
    EXPECT_EQ(holder.DataSpace(), nullptr);
    EXPECT_FALSE(progress.HasDataSpace());
    EXPECT_EQ(TActiveDataSpace::AllDataSpaces().size(), spaces - 1);
}

// ---- the compare grid -------------------------------------------------------------------------

struct GridFixture : ::testing::Test
{
    TCarSpace space;
    TADCompareObject *root = nullptr;

    TCar *Car(const QString &name, double price)
    {
        auto *c = space.NewObject<TCar>();
        c->FieldByIndex(car::NAME)->SetAsString(name);
        c->FieldByIndex(car::PRICE)->SetAsFloat(price);
        return c;
    }

    // Left: Fiesta, Focus 100, Kuga; right: Focus 120, Kuga, Puma.
    void SetUp() override
    {
        auto *left = space.NewObject<TADArray>();
        auto *right = space.NewObject<TADArray>();
        left->Append(Car(QStringLiteral("Fiesta"), 1));
        left->Append(Car(QStringLiteral("Focus"), 100));
        left->Append(Car(QStringLiteral("Kuga"), 5));
        right->Append(Car(QStringLiteral("Focus"), 120));
        right->Append(Car(QStringLiteral("Kuga"), 5));
        right->Append(Car(QStringLiteral("Puma"), 7));
        root = space.Compare(left, right);
        ASSERT_EQ(root->ChildCount(), 4);
    }

    QStringList Row(TADECompareGrid &grid, int row)
    {
        QStringList cells;
        for (int c = 0; c < grid.model()->columnCount(); ++c)
            cells << grid.model()->index(row, c).data().toString();
        return cells;
    }
};

TEST_F(GridFixture, ShowsFilteredRowsWithServicesInTheirPlaces)
{
    TADECompareGrid grid;
    grid.resize(600, 300);
    grid.show();
    EXPECT_EQ(grid.model()->index(0, 0).data().toString(), QStringLiteral("No data to display"));

    TADECompareGridService *check = grid.AddService();
    check->SetActive(true);
    check->SetServiceType(stCheckBox);
    TADECompareGridService *sync = grid.AddService();
    sync->SetActive(true);
    sync->SetServiceType(stSyncIcons);
    TADECompareGridService *hidden = grid.AddService();
    hidden->SetServiceType(stCustom);
    grid.SetCompareObject(root);
    EXPECT_EQ(grid.model()->columnCount(), 4) << "an inactive service has no column";

    ASSERT_EQ(grid.model()->rowCount(), 3) << "the equal Kuga row is filtered out";
    EXPECT_EQ(Row(grid, 0), (QStringList{QStringLiteral("-"), QStringLiteral("Fiesta 0"), QStringLiteral("->"), QString()}));
    EXPECT_EQ(Row(grid, 1), (QStringList{QStringLiteral("-"), QStringLiteral("Focus 0"), QStringLiteral("<>"), QStringLiteral("Focus 0")}));
    EXPECT_EQ(Row(grid, 2), (QStringList{QStringLiteral("-"), QString(), QStringLiteral("<-"), QStringLiteral("Puma 0")}));
    EXPECT_EQ(grid.columnWidth(0), 32);
    EXPECT_EQ(grid.columnWidth(2), 32);
    const int shared = grid.columnWidth(1);
    EXPECT_EQ(grid.columnWidth(3), shared);
    EXPECT_EQ(shared, (grid.viewport()->width() - 3 - 64) / 2);

    // A custom text service after the objects: the host fills it.
    TADECompareGridService *text = grid.AddService();
    text->SetActive(true);
    text->SetHasColumn(true);
    text->SetColumnPosition(scAfterObjects);
    text->SetColumnWidth(40);
    text->OnText = [](TADCompareObject *obj, QString &t) { t = obj->FieldByIndex(cmp::RESULT)->GetAsString(); };
    ASSERT_EQ(grid.model()->columnCount(), 5);
    EXPECT_EQ(grid.model()->index(1, 4).data().toString(), QStringLiteral("Variant"));
    grid.RemoveService(text);
    ASSERT_EQ(grid.model()->columnCount(), 4);

    // A dynamic service shares the width and a resize divides anew.
    sync->SetColumnWidthMode(cwDynamic);
    grid.resize(900, 300);
    EXPECT_EQ(grid.columnWidth(2), (grid.viewport()->width() - 3 - 32) / 3);

    // None visible: the minimum single row with the message; the hidden children lose their ticks.
    root->Child(1)->SetFlag(0, 1);
    grid.SetVisibleRows({rtEqual});
    EXPECT_EQ(grid.model()->rowCount(), 1);
    grid.SetVisibleRows({rtRightOnly});
    EXPECT_EQ(root->Child(1)->GetFlag(0), 0);
    EXPECT_EQ(Row(grid, 0)[1], QString());

    struct Bridge : TADECompareGridBridge
    {
        using TADECompareGridBridge::TADECompareGridBridge;
        void VisibleRowsChanged() override { ++told; }
        int told = 0;
    } bridge(&grid);
    grid.SetVisibleRows({});
    EXPECT_EQ(bridge.told, 1) << "an empty set keeps the filter but tells the bridges";
    EXPECT_EQ(grid.VisibleRows(), TADCompareResults{rtRightOnly});
}

TEST_F(GridFixture, FieldColumnsShowValuesAndTheNamesOfLoadedReferences)
{
    // Fiesta refers to a make held in the space; the other cars to none.
    auto *ford = space.NewObject<TMake>();
    ford->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));
    static_cast<TADReference *>(root->Child(0)->Obj(1)->FieldByIndex(car::MAKE))->SetRefObject(ford);

    TADECompareGrid grid;
    grid.resize(600, 300);
    grid.show();
    grid.SetColumnMode(cmCustomColumns);
    grid.OnGetDataColumns = [] { return QList<int>{car::NAME, car::MAKE}; };
    grid.SetCompareObject(root);
    ASSERT_EQ(grid.model()->columnCount(), 4) << "the left fields, then the right ones";
    ASSERT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(Row(grid, 0), (QStringList{QStringLiteral("Fiesta"), QStringLiteral("Ford"), QString(), QString()}));
    EXPECT_EQ(Row(grid, 1), (QStringList{QStringLiteral("Focus"), QString(), QStringLiteral("Focus"), QString()}));
    EXPECT_EQ(Row(grid, 2), (QStringList{QString(), QString(), QStringLiteral("Puma"), QString()}));

    // An empty answer falls back to one column per side.
    grid.OnGetDataColumns = [] { return QList<int>(); };
    grid.SetColumnMode(cmCustomColumns);
    EXPECT_EQ(grid.model()->columnCount(), 2);
}

TEST_F(GridFixture, SpaceAndClicksToggleTheRowShownNotTheRootsIndex)
{
    TADECompareGrid grid;
    grid.resize(600, 300);
    grid.show();
    TADECompareGridService *check = grid.AddService();
    check->SetActive(true);
    check->SetServiceType(stCheckBox);
    QList<TADCompareObject *> fired;
    check->OnPrimary = [&](TADECompareGridService *, TADCompareObject *obj) { fired << obj; };
    grid.SetCompareObject(root);
    ASSERT_EQ(grid.model()->rowCount(), 3);

    // Row 2 shows the root's fourth child (Puma), the third (Kuga) being equal.
    grid.setFocus();
    grid.setCurrentIndex(grid.model()->index(2, 1));
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_EQ(root->Child(3)->GetFlag(0), 1);
    EXPECT_EQ(root->Child(2)->GetFlag(0), 0);
    EXPECT_EQ(fired, QList<TADCompareObject *>{root->Child(3)});
    EXPECT_EQ(grid.model()->index(2, 0).data().toString(), QStringLiteral("+"));

    const QRect cell = grid.visualRect(grid.model()->index(0, 0));
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, cell.center());
    EXPECT_EQ(root->Child(0)->GetFlag(0), 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(root->Child(0)->GetFlag(0), 0);
    const QRect objectCell = grid.visualRect(grid.model()->index(0, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, objectCell.center());
    EXPECT_EQ(root->Child(0)->GetFlag(0), 0) << "an object cell is no check box";
}

TEST_F(GridFixture, AHotKeyHeldByAnotherServiceIsRefused)
{
    TADECompareGrid grid;
    TADECompareGridService *first = grid.AddService();
    first->SetServiceType(stCheckBox);
    TADECompareGridService *second = grid.AddService();
    second->SetKeyPrimary(Qt::Key_F5);
    qiro::test::MessageDialogRecorder dialogs;
    second->SetKeyPrimary(Qt::Key_Space);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The key is named as the session's language names it (a Hungarian session says "Szóköz").
    EXPECT_EQ(dialogs.messages()[0],
              QStringLiteral("Can not set the hotkey to %1 becouse it is used by Service CheckBoxService1 as primary hotkey.")
                  .arg(QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)));
    EXPECT_EQ(second->KeyPrimary(), int(Qt::Key_F5));
    second->SetKeySecondary(Qt::Key_F5);
    EXPECT_EQ(dialogs.messages().size(), 1) << "its own key again is no clash";
    bool secondary = false;
    EXPECT_EQ(grid.FindByShortCut(Qt::Key_F5, secondary), second);
    EXPECT_TRUE(secondary) << "with both keys equal the secondary wins";

    // A service without a column still reacts to its key.
    TADECompareGridService *noColumn = grid.AddService();
    noColumn->SetKeyPrimary(Qt::Key_F6);
    int hits = 0;
    noColumn->OnPrimary = [&](TADECompareGridService *, TADCompareObject *) { ++hits; };
    grid.SetCompareObject(root);
    grid.resize(400, 200);
    grid.show();
    grid.setCurrentIndex(grid.model()->index(0, 0));
    QTest::keyClick(&grid, Qt::Key_F6);
    EXPECT_EQ(hits, 1);
}

} // namespace
