// The object frame and the inspection window of the price-list plug-in's object framework,
// shown offscreen over live data spaces.

#include "adetestclasses.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/adeui/adedebugview.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace ade;
using namespace adetest;

// Walks the item and its children depth first and returns one string per node. Each recursion
// level adds two spaces on the way back, so the root has none, its children two and its
// grandchildren four. The tests match these exact indents, so a matched line also proves its
// depth.
QStringList TreeTexts(QTreeWidgetItem *item)
{
    QStringList texts{item->text(0)};
    for (int i = 0; i < item->childCount(); ++i)
        for (const QString &t : TreeTexts(item->child(i)))
            texts << QStringLiteral("  ") + t;
    return texts;
}

TEST(AdeObjectFrame, ShowsTestDataAndObjectsThroughTheirPhraser)
{
    // The frame starts without an object, so its seven lines can only come from the test data
    // mode.
    TADEBaseObjectFrame frame;
    frame.resize(400, 200);
    frame.SetShowTestData(true);
    ASSERT_EQ(frame.Lines().size(), 7);
    EXPECT_EQ(frame.Lines()[0].Name->text(), QStringLiteral("Field1"));
    EXPECT_EQ(frame.Lines()[0].Value->text(), QStringLiteral("alma"));
    EXPECT_EQ(frame.Lines()[6].Value->text(), QStringLiteral("Yo! Ho! Yo! Ganxtaas!"));
    EXPECT_EQ(frame.Lines()[1].Name->y(), 1 + 15);

    TCarSpace space;
    space.NewObject<TCar>();
    // Giving the frame an object ends the test data mode and replaces the seven lines with the
    // four of a data space.
    frame.SetObject(&space);
    EXPECT_FALSE(frame.ShowTestData());
    ASSERT_EQ(frame.Lines().size(), 4);
    EXPECT_EQ(frame.Lines()[2].Name->text(), QStringLiteral("Environment Class:"));
    EXPECT_EQ(frame.Lines()[2].Value->text(), QStringLiteral("<no environment>"));
    EXPECT_EQ(frame.Lines()[3].Value->text(), QStringLiteral("1"));
    space.NewObject<TCar>();
    // The space now holds two cars. RefreshValues has to bring the count line from 1 to 2 without
    // another SetObject.
    frame.RefreshValues();
    EXPECT_EQ(frame.Lines()[3].Value->text(), QStringLiteral("2"));
    frame.SetObject(nullptr);
    EXPECT_TRUE(frame.Lines().isEmpty());
}

TEST(AdeInspection, ObjectTreeStopsAtCyclesAndSplitsListValues)
{
    // Make and car reach each other: the car through its MAKE reference, the make through its list
    // of referrers. A tree that followed both ways without a check would never end.
    TCarSpace space;
    auto *make = space.NewObject<TMake>();
    make->FieldByIndex(1)->SetAsString(QStringLiteral("Ford"));
    auto *c = space.NewObject<TCar>();
    c->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("Bronco"));
    // The bars separate list elements. The tree shows the field as "<more elements>" with one
    // child line for each of the three parts.
    c->FieldByIndex(car::NOTE)->SetAsString(QStringLiteral("4x4|kabrió|benzin"));
    c->RefByIndex(car::MAKE)->SetRefObject(make);

    QWidget host;
    TADEObjectDisplayer tree(&host);
    tree.ShowObject(make);
    const QStringList texts = TreeTexts(tree.Tree->topLevelItem(0));
    // The make's referrer is the car, whose make reference leads back to the make.
    EXPECT_TRUE(texts.contains(QStringLiteral("    ReferencedBy[0] as MAKE: TCar %1: Bronco 0 ").arg(c->GetAsInteger())))
        << texts.join(QLatin1Char('\n')).toStdString();

    // A log entry that refers to itself: its reference and its referrer lead back to it.
    auto *log = space.NewObject<TADLogObject>();
    // The entry is its own target and its own referrer, so the circular line is expected twice,
    // once on each path.
    log->SetReference(log);
    tree.ShowObject(log);
    const QStringList logTexts = TreeTexts(tree.Tree->topLevelItem(0));
    EXPECT_EQ(logTexts.count(QStringLiteral("    Circular Reference!")), 2) << logTexts.join(QLatin1Char('\n')).toStdString();

    tree.ShowObject(c);
    const QStringList carTexts = TreeTexts(tree.Tree->topLevelItem(0));
    // indexOf gives -1 for a missing line. The assertion stops the test there, before mid() would
    // read three lines from a wrong place.
    const int note = int(carTexts.indexOf(QStringLiteral("  NOTE: <more elements>")));
    ASSERT_GE(note, 0) << carTexts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(carTexts.mid(note + 1, 3),
              (QStringList{QStringLiteral("    4x4"), QStringLiteral("    kabrió"), QStringLiteral("    benzin")}));
    EXPECT_TRUE(carTexts.contains(QStringLiteral("  MAKE: %1 {TADR_MasterDetail}").arg(make->GetAsInteger())));

    // "Inspect Object" of the pop-up menu makes the selected node's object the root; a value
    // line carries no framework object and leaves the tree as it is.
    ASSERT_EQ(tree.Tree->contextMenuPolicy(), Qt::ActionsContextMenu);
    // With ActionsContextMenu Qt builds the menu from the widget's own action list. Membership in
    // that list is therefore what puts the action in the menu, and the test can trigger it without
    // opening one.
    ASSERT_TRUE(tree.Tree->actions().contains(tree.InspectAction));
    EXPECT_EQ(tree.InspectAction->text(), QStringLiteral("Inspect Object"));
    QTreeWidgetItem *root = tree.Tree->topLevelItem(0);
    QTreeWidgetItem *noteLine = nullptr;
    QTreeWidgetItem *makeNode = nullptr;
    // The referenced make is a child of the MAKE line, not the line itself. The childCount check
    // keeps child(0) from being asked of a line without children.
    for (int i = 0; i < root->childCount(); ++i) {
        if (root->child(i)->text(0) == QLatin1String("NOTE: <more elements>"))
            noteLine = root->child(i);
        if (root->child(i)->text(0).startsWith(QLatin1String("MAKE: ")) && root->child(i)->childCount() > 0)
            makeNode = root->child(i)->child(0);
    }
    ASSERT_NE(noteLine, nullptr);
    ASSERT_NE(makeNode, nullptr);
    // The text is copied because triggering the action may rebuild the tree, after which the old
    // item pointers must not be used.
    const QString carRoot = root->text(0);
    tree.Tree->setCurrentItem(noteLine);
    tree.InspectAction->trigger();
    ASSERT_EQ(tree.Tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree.Tree->topLevelItem(0)->text(0), carRoot);
    // The tree was built anew: find the make node again.
    root = tree.Tree->topLevelItem(0);
    // Cleared so that the old pointer is not reused; the loop condition also needs null to start
    // and stops at the first match.
    makeNode = nullptr;
    for (int i = 0; i < root->childCount() && !makeNode; ++i)
        if (root->child(i)->text(0).startsWith(QLatin1String("MAKE: ")) && root->child(i)->childCount() > 0)
            makeNode = root->child(i)->child(0);
    ASSERT_NE(makeNode, nullptr);
    tree.Tree->setCurrentItem(makeNode);
    tree.InspectAction->trigger();
    ASSERT_EQ(tree.Tree->topLevelItemCount(), 1);
    EXPECT_TRUE(tree.Tree->topLevelItem(0)->text(0).contains(QStringLiteral("Ford")))
        << tree.Tree->topLevelItem(0)->text(0).toStdString();
}

TEST(AdeInspection, DebugWindowFollowsThePickedDataSpace)
{
    // The space holds exactly two objects, the car and the array around it. The combo box search
    // and the list counts below depend on that number.
    TCarSpace space;
    auto *c = space.NewObject<TCar>();
    c->FieldByIndex(car::NAME)->SetAsString(QStringLiteral("Explorer"));
    auto *arr = space.NewObject<TADArray>();
    arr->Append(c);

    TADEDebugFrame component;
    component.SetVisible(true);
    TADEDebugFrm *w = component.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(component.Visible());
    EXPECT_LE(w->width(), 1366);
    EXPECT_LE(w->height(), 768);
    // Pages are reached by fixed index: 0 data space, 1 log environment, 3 object list, 4 object
    // tree. The static_casts are unchecked, so a change in the page order must be repeated here.
    auto *objects = static_cast<TADEDataObjectList *>(w->Pages[3]);
    auto *info = static_cast<TADEDataSpaceInfo *>(w->Pages[0]);
    // Before a data space is picked the list holds a placeholder and clearing is disabled.
    EXPECT_EQ(objects->ObjectList->item(0)->text(), QStringLiteral("<unkown>"));
    EXPECT_FALSE(info->ClearDataBtn->isEnabled());

    QComboBox *combo = w->Picker->DataSpaceCombo;
    // The list is searched by text, class name at the start and object count at the end. The value
    // -1 means no entry matched.
    int mine = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).endsWith(QStringLiteral("ObjectCount: 2")) && combo->itemText(i).startsWith(QLatin1String("TActiveDataSpace@")))
            mine = i;
    ASSERT_GE(mine, 0);
    combo->setCurrentIndex(mine);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself.
    emit combo->activated(mine); // as a choice in the list does
    EXPECT_TRUE(info->ClearDataBtn->isEnabled());
    ASSERT_EQ(objects->ObjectList->count(), 2);
    EXPECT_EQ(objects->ArrayList->count(), 2) << "<no array> and the one array";
    auto *logEnv = static_cast<TADELogEnvInfo *>(w->Pages[1]);
    EXPECT_EQ(logEnv->TableList->count(), space.TableCount());

    // A page that joins the window tells the others, which then show the shared data space anew.
    space.NewObject<TCar>();
    {
        // The new page takes over the shared data space while it is constructed, and the object
        // list goes from 2 to 3 entries without a new pick. The inner block destroys the page
        // before the test goes on.
        TADEDataSpaceInfo joining(w);
        EXPECT_EQ(joining.Subject(), &space);
        EXPECT_EQ(objects->ObjectList->count(), 3);
    }

    // Choosing the car shows its dump and its tree.
    QListWidgetItem *carItem = objects->ObjectList->findItems(QStringLiteral("Explorer"), Qt::MatchContains).value(0);
    // value(0) gives null when the search finds nothing, and the click below needs a real item.
    ASSERT_NE(carItem, nullptr);
    // Item views take mouse events on their viewport, and visualItemRect uses the viewport's
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(objects->ObjectList->viewport(), Qt::LeftButton, {}, objects->ObjectList->visualItemRect(carItem).center());
    EXPECT_TRUE(objects->ObjectDataMemo->toPlainText().contains(QStringLiteral("CAR.NAME: Explorer")))
        << objects->ObjectDataMemo->toPlainText().toStdString();
    auto *tree = static_cast<TADEObjectDisplayer *>(w->Pages[4]);
    ASSERT_EQ(tree->Tree->topLevelItemCount(), 1);
    EXPECT_TRUE(tree->Tree->topLevelItem(0)->text(0).contains(QStringLiteral("Explorer")));

    // "Real Environment" has no page.
    w->ShowPage(2);
    // The array may hold null entries, so each pointer is checked; the pages that exist must all
    // be hidden.
    for (TADEBasicFrame *p : w->Pages) {
        if (p) {
            EXPECT_FALSE(p->isVisible());
        }
    }
    // The first page was just hidden, so it is shown again before its button is clicked.
    w->ShowPage(0);
    QTest::mouseClick(info->ClearDataBtn, Qt::LeftButton);
    EXPECT_TRUE(space.Objects().isEmpty());
    component.SetVisible(false);
    EXPECT_FALSE(component.Visible());
}

} // namespace
