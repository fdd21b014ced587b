// The smart edit typed into over a memory table of vehicles and their owners.
#include "controls/zqsedit.h"
#include "rpc/memtable.h"

#include "../support/widgets/widgettestsupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Types into two smart edits over one three-row memory table and checks text, selection and key
// after each step. The fixture fills the table, gives both edits ID as key, then shows the window
// and focuses the name edit, because typed keys need an active window. The data source is set
// through the name edit alone; the plate edit gets it by being in the same group. Each test starts
// from that state with a fresh table.
class SmartEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cars.FieldDefs().Add("ID", ftInteger);
        cars.FieldDefs().Add("OWNER", ftString, 40);
        cars.FieldDefs().Add("PLATE", ftString, 10);
        cars.Open();
        cars.AppendRecord({1, QStringLiteral("Kovács Béla"), QStringLiteral("ABC-123")});
        cars.AppendRecord({2, QStringLiteral("Kiss Anna"), QStringLiteral("KLM-456")});
        cars.AppendRecord({3, QStringLiteral("Nagy Péter"), QStringLiteral("XYZ-789")});
        cars.First();
        source.SetDataSet(&cars);
        new QVBoxLayout(&window);
        name = new TZSmartEdit(&window);
        plate = new TZSmartEdit(&window);
        window.layout()->addWidget(name);
        window.layout()->addWidget(plate);
        for (TZSmartEdit *edit : {name, plate})
            edit->SetKeyField("ID");
        name->SetListField("OWNER");
        plate->SetListField("PLATE");
        name->SetListSource(&source);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        name->setFocus();
    }
    // Members are destroyed in reverse order, so the window and its edits go before the source and
    // the table they read.
    TZMemTable cars;
    TDataSource source;
    QWidget window;
    TZSmartEdit *name = nullptr;
    TZSmartEdit *plate = nullptr;
};

TEST_F(SmartEditTest, TypingCompletesAndTakesTheKey)
{
    ASSERT_EQ(name->SmartGroup(), plate->SmartGroup());
    QTest::keyClicks(name, "ki");
    EXPECT_EQ(name->text(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(name->selectedText(), QStringLiteral("ss Anna"));
    EXPECT_EQ(name->Value(), 2);
    // The first letter typed was completed to "Kovács Béla": its capital stays.
    EXPECT_EQ(name->TypedText(), QStringLiteral("Ki"));
    // Backspace does more than delete the selected "ss Anna": it also drops the last typed letter,
    // so "K" finds record 1 first.
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->TypedText(), QStringLiteral("K"));
    EXPECT_EQ(name->Value(), 1) << "Backspace searches again with one character less";
}

TEST_F(SmartEditTest, NoMatchClearsTheKeyAndWithoutAllowNewPutsBackTheLastValidText)
{
    name->SetAllowNew(false);
    QSignalSpy invalid(name, &TZSmartEdit::OnInValidLookup);
    QTest::keyClicks(name, "ki");
    // "Kix" fits no owner, so the text falls back to "Ki", the last input that matched, but the
    // key stays null.
    QTest::keyClicks(name, "x");
    EXPECT_EQ(invalid.size(), 1);
    EXPECT_TRUE(name->Value().isNull());
    EXPECT_EQ(name->text(), QStringLiteral("Ki"));
}

TEST_F(SmartEditTest, LinkedGroupFillsTheOtherEditAndDeleteClears)
{
    name->SmartGroup()->SetGroupMode(TZSmartEditGroup::gmLink);
    QTest::keyClicks(name, "nag");
    EXPECT_EQ(plate->text(), QStringLiteral("XYZ-789"));
    EXPECT_EQ(plate->Value(), 3);
    // The spy is made after the typing, so it counts just the change caused by Delete.
    QSignalSpy changed(name, &TZSmartEdit::OnKeyValueChanged);
    QTest::keyClick(name, Qt::Key_Delete);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(name->Value().isNull());
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(SmartEditTest, ValueFromCodeAndBadKeys)
{
    name->SetValue(2);
    EXPECT_EQ(name->text(), QStringLiteral("Kiss Anna"));
    // A key that matches no record empties the edit; "Kiss Anna" must not stay beside a null key.
    name->SetValue(QStringLiteral("nope"));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(name->Value().isNull());
}

TEST_F(SmartEditTest, DifferentGroupsKeepTheirOwnSource)
{
    // Leaving the shared group costs the plate edit its source, while the name edit keeps its own.
    plate->SetGroup(1);
    EXPECT_NE(name->SmartGroup(), plate->SmartGroup());
    EXPECT_EQ(plate->ListSource(), nullptr);
    EXPECT_EQ(name->ListSource(), &source);
}

} // namespace
