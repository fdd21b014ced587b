// The check list box and the check combo box over a memory table of work types.
#include "controls/zdbchecklist.h"
#include "rpc/memtable.h"

#include "../support/widgets/widgettestsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

void typeChar(QWidget *widget, QChar ch)
{
    QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
}

class CheckComboTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        types.FieldDefs().Add("ID", ftInteger);
        types.FieldDefs().Add("NAME", ftString, 60);
        types.Open();
        const char *names[] = {"Olajcsere", "Fékjavítás", "Gumiszerelés", "Műszaki vizsga", "Futómű-beállítás",
                               "Klímatöltés"};
        int id = 10;
        for (const char *name : names)
            types.AppendRecord({id++, QString::fromUtf8(name)});
        types.First();
        source.SetDataSet(&types);
        new QVBoxLayout(&window);
        combo = new TZDBCheckComboBox;
        other = new TZDBCheckComboBox;
        window.layout()->addWidget(combo);
        window.layout()->addWidget(other);
        combo->SetKeyField("ID");
        combo->SetListField("NAME");
        combo->SetListSource(&source);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        combo->setFocus();
    }
    void TearDown() override { TZDBCheckComboBox::SearchClock() = [] { return QDateTime::currentMSecsSinceEpoch(); }; }

    // The key values of the checked rows, read as windows read them.
    QList<int> checkedKeys()
    {
        QList<int> keys;
        TZBookmarkList *list = combo->GetCheckedList();
        for (int i = 0; i < list->Count(); ++i) {
            types.GotoBookmark(list->Items(i));
            keys.append(types.FieldByName("ID")->AsInteger());
        }
        return keys;
    }
    QPoint checkBoxOf(int row) const
    {
        const QRect r = combo->DataList()->RowRect(row);
        return QPoint(r.left() + 3, r.center().y());
    }
    QPoint textOf(int row) const { return combo->DataList()->RowRect(row).center(); }

    TZMemTable types;
    TDataSource source;
    QWidget window;
    TZDBCheckComboBox *combo = nullptr;
    TZDBCheckComboBox *other = nullptr;
};

TEST_F(CheckComboTest, KeyValueFromCodeChecksItsRowExclusively)
{
    combo->SetKeyValue(12);
    EXPECT_EQ(checkedKeys(), QList<int>{12});
    EXPECT_EQ(combo->Text(), QStringLiteral("Gumiszerelés"));
    combo->SetKeyValue(14);
    EXPECT_EQ(checkedKeys(), QList<int>{14});
    combo->SetKeyValue(99);
    EXPECT_TRUE(checkedKeys().isEmpty()) << "a key no row carries unchecks everything";
    EXPECT_TRUE(combo->Text().isEmpty());
}

TEST_F(CheckComboTest, EnterWithNothingCheckedChecksTheCurrentRowAndCloses)
{
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->ListVisible());
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(checkedKeys(), QList<int>{11});
    EXPECT_EQ(combo->KeyValue(), 11);
}

TEST_F(CheckComboTest, ClickingTextChecksOnlyThatRowClickingTheBoxToggles)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(combo->ListVisible());
    TZDBLookupListBox *list = combo->DataList();
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(0));
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(2));
    EXPECT_TRUE(combo->ListVisible()) << "ticking a box keeps the list open";
    EXPECT_EQ(checkedKeys(), (QList<int>{10, 12}));
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(0));
    EXPECT_EQ(checkedKeys(), QList<int>{12}) << "the box toggles";
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(3));
    EXPECT_EQ(combo->Text(), QStringLiteral("<Több kiválasztva>"));
    QTest::mouseClick(list, Qt::LeftButton, {}, textOf(1));
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(checkedKeys(), QList<int>{11}) << "the text of a row checks only it";
}

TEST_F(CheckComboTest, EnterAfterTickingTwoLeavesTheLastOneLeavingKeepsBoth)
{
    QTest::mouseClick(combo, Qt::LeftButton);
    TZDBLookupListBox *list = combo->DataList();
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(1));
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(3));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(checkedKeys(), QList<int>{13});

    combo->GetCheckedList()->Clear();
    combo->SetKeyValue(QVariant());
    QTest::mouseClick(combo, Qt::LeftButton);
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(1));
    QTest::mouseClick(list, Qt::LeftButton, {}, checkBoxOf(3));
    other->setFocus();
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(checkedKeys(), (QList<int>{11, 13}));
    EXPECT_EQ(combo->Text(), QStringLiteral("<Több kiválasztva>"));
}

TEST_F(CheckComboTest, HintOfManyRowsIsCutAtOneHundredCharacters)
{
    for (int i = 0; i < 8; ++i)
        types.AppendRecord({100 + i, QStringLiteral("Hosszú munkanem megnevezése %1").arg(i)});
    types.First();
    combo->SetShowHint(true);
    combo->SetExclusiveSelect(false);
    QTest::mouseClick(combo, Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QTest::mouseClick(combo->DataList(), Qt::LeftButton, {}, checkBoxOf(i));
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Olajcsere; Fékjavítás; Gumiszerelés; Műszaki vizsga"));
    QTest::mouseClick(combo, Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_End);
    for (int i = 0; i < 7; ++i) {
        QTest::mouseClick(combo->DataList(), Qt::LeftButton, {}, checkBoxOf(i));
    }
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(combo->toolTip().size(), 100);
    EXPECT_TRUE(combo->toolTip().endsWith(QStringLiteral("...")));
}

TEST_F(CheckComboTest, SearchRestartsAfterTheKeyboardDelay)
{
    qint64 now = 1000;
    TZDBCheckComboBox::SearchClock() = [&now] { return now; };
    typeChar(combo, QLatin1Char('f'));
    EXPECT_EQ(combo->KeyValue(), 11);
    now += 400;
    typeChar(combo, QLatin1Char('u'));
    EXPECT_EQ(combo->KeyValue(), 14) << "within the delay: \"fu\"";
    now += 501;
    typeChar(combo, QLatin1Char('k'));
    EXPECT_EQ(combo->KeyValue(), 15) << "after 500 ms a new search starts with \"k\"";
    EXPECT_EQ(combo->SearchText(), QStringLiteral("k"));
}

TEST_F(CheckComboTest, DeleteUnchecksWithoutBeepAndTheMarkerSeesTheSelection)
{
    int beeps = 0;
    const qiro::BeepHook previous = qiro::SetBeepHook([&beeps] { ++beeps; });
    combo->Required()->SetRequired(true);
    combo->SetKeyValue(12);
    EXPECT_FALSE(combo->Required()->IsEmpty());
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->KeyValue(), 0);
    EXPECT_TRUE(checkedKeys().isEmpty());
    EXPECT_TRUE(combo->Required()->IsEmpty());
    EXPECT_EQ(beeps, 0);
    qiro::SetBeepHook(previous);
}

TEST(BookmarkListTest, DatasetNotActive)
{
    TZDBCheckListBox box;
    EXPECT_THROW(box.CheckedList()->CurrentBookmark(), EDatabaseError);
    int index = 0;
    EXPECT_THROW(box.CheckedList()->Find(TBookmark(1), index), EDatabaseError);
    EXPECT_EQ(box.CheckedList()->Count(), 0);
}

TEST_F(CheckComboTest, CheckListBoxSpaceTogglesAndReopeningClears)
{
    TZDBCheckListBox box;
    box.SetExclusiveSelect(false);
    box.SetKeyField("ID");
    box.SetListField("NAME");
    box.SetListSource(&source);
    window.layout()->addWidget(&box);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Space);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.CheckedList()->Count(), 2) << "moving does not change checks";
    EXPECT_EQ(box.CheckedItemsText(), QStringLiteral("Olajcsere; Gumiszerelés"));
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.CheckedList()->Count(), 1);
    types.Close();
    types.Open();
    EXPECT_EQ(box.CheckedList()->Count(), 0);
}

} // namespace
