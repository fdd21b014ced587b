// The lookup list box and combo box driven by the keyboard and the mouse over a
// memory table of partners.
#include "controls/zdbctrls.h"
#include "rpc/memtable.h"

#include "../support/widgets/widgettestsupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Types text as key presses with their characters (also letters outside ASCII).
void typeText(QWidget *widget, const QString &text)
{
    // Each UTF-16 unit becomes a press and a release, delivered synchronously, so the widget has
    // handled the whole text on return. Qt key codes of ASCII letters equal the capital's code,
    // hence toUpper: 'k' goes out as Key_K with the text "k". A letter such as 'á' has only its
    // text to go by.
    for (const QChar ch : text) {
        const int key = ch.unicode() < 128 ? ch.toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

struct PartnerRow
{
    int id;
    const char *code;
    const char *name;
    const char *city;
};

// The IDs follow the record order, and the expected keys below count on it: End gives 5, two steps
// down from the first row give 3. Two names start with "Kovács", so a search must read past the
// surname to tell row 1 from row 5, and the codes are not in sorted order.
const PartnerRow kPartners[] = {
    {1, "K01", "Kovács Béla", "Győr"},  {2, "K02", "Kiss Anna", "Pécs"},     {3, "N01", "Nagy Péter", "Eger"},
    {4, "T01", "Tóth Ilona", "Szeged"}, {5, "K03", "Kovács Anna", "Budapest"},
};

class LookupTest : public ::testing::Test
{
protected:
    // Builds the table, links combo to it and leaves combo focused in an active window. The other
    // combo gets no list here; it serves as a second place for the focus or is linked by the test
    // that needs it.
    void SetUp() override
    {
        partners.FieldDefs().Add("ID", ftInteger);
        partners.FieldDefs().Add("CODE", ftString, 10);
        partners.FieldDefs().Add("NAME", ftString, 60);
        partners.FieldDefs().Add("CITY", ftString, 30);
        partners.FieldDefs().Add("BORN", ftDate);
        partners.Open();
        // BORN is the ID as a day of January 1970, so a date can serve as a unique key too: row 3
        // has 1970-01-03.
        for (const PartnerRow &row : kPartners)
            partners.AppendRecord({row.id, QString::fromUtf8(row.code), QString::fromUtf8(row.name),
                                   QString::fromUtf8(row.city), QDate(1970, 1, row.id)});
        partners.First();
        source.SetDataSet(&partners);

        // The layout makes both combos children of window, which deletes them; the raw pointers
        // own nothing.
        new QVBoxLayout(&window);
        combo = new TZDBLookupComboBox;
        other = new TZDBLookupComboBox;
        window.layout()->addWidget(combo);
        window.layout()->addWidget(other);
        combo->SetKeyField("ID");
        combo->SetListField("NAME");
        combo->SetListSource(&source);
        ASSERT_TRUE(qiro::test::showAndActivate(&window));
        combo->setFocus();
        ASSERT_TRUE(combo->hasFocus());
        // The hook is global and captures this fixture, so the former one is kept and must be put
        // back before the fixture dies.
        previousBeep = qiro::SetBeepHook([this] { ++beeps; });
    }
    void TearDown() override { qiro::SetBeepHook(previousBeep); }

    // Members are destroyed from the last to the first: window takes the combos with it while
    // source and partners still exist.
    TZMemTable partners;
    TDataSource source;
    QWidget window;
    TZDBLookupComboBox *combo = nullptr;
    TZDBLookupComboBox *other = nullptr;
    int beeps = 0;
    qiro::BeepHook previousBeep;
};

struct SearchCase
{
    const char *label;
    QList<QVariant> keys; // a text is typed, an int is a Qt key
    // Expected key value after all keys; an invalid variant means that nothing was chosen.
    QVariant key;
    QString searchText;
};

class LookupSearchTest : public LookupTest, public ::testing::WithParamInterface<SearchCase>
{
};

// Sends the keys of one case to the closed combo, then compares both results of a search: the key
// taken and the text kept for the next letter.
TEST_P(LookupSearchTest, TypingSearchesByPrefix)
{
    const SearchCase &c = GetParam();
    for (const QVariant &k : c.keys) {
        // The type of the variant chooses the way: a string goes through typeText, which can carry
        // accents, and an int is clicked as a special key.
        if (k.typeId() == QMetaType::QString)
            typeText(combo, k.toString());
        else
            QTest::keyClick(combo, Qt::Key(k.toInt()));
    }
    EXPECT_EQ(combo->KeyValue(), c.key) << c.label;
    EXPECT_EQ(combo->SearchText(), c.searchText) << c.label;
}

// In the "kx" case the x fits no name after "k", so it is dropped and row 1 stays. In the
// Backspace case "ki" finds row 2, and the "n" that follows finds row 3 only because the whole
// text went; a remaining "k" would have made it "kn". The generated names are index numbers
// because labels with spaces are not valid test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupSearchTest,
    ::testing::Values(SearchCase{"first letter takes the first row", {QStringLiteral("k")}, 1, QStringLiteral("k")},
                      SearchCase{"two letters", {QStringLiteral("ki")}, 2, QStringLiteral("ki")},
                      SearchCase{"any case, accents", {QStringLiteral("KOVÁCS A")}, 5, QStringLiteral("KOVÁCS A")},
                      SearchCase{"no match keeps choice and text", {QStringLiteral("kx")}, 1, QStringLiteral("k")},
                      SearchCase{"backspace clears the whole text",
                                 {QStringLiteral("ki"), int(Qt::Key_Backspace), QStringLiteral("n")},
                                 3,
                                 QStringLiteral("n")},
                      SearchCase{"escape clears", {QStringLiteral("ki"), int(Qt::Key_Escape)}, 2, QString()},
                      SearchCase{"nothing typed", {}, QVariant(), QString()}),
    [](const auto &info) { return std::to_string(info.index); });

TEST_F(LookupTest, SearchStopsAtThirtyTwoCharacters)
{
    // The name has 40 letters, so a search for 33 would still match; that the text stays at 32
    // therefore comes from the length limit and not from a failed match.
    partners.AppendRecord({6, "L", QString(40, QLatin1Char('a')), "X", QVariant()});
    typeText(combo, QString(33, QLatin1Char('a')));
    EXPECT_EQ(combo->KeyValue(), 6);
    EXPECT_EQ(combo->SearchText().size(), 32);
    QTest::keyClick(combo, Qt::Key_Backspace);
    EXPECT_TRUE(combo->SearchText().isEmpty());
}

TEST_F(LookupTest, ChoiceFiresKeyValueChangedAndShowsAllListFields)
{
    // The fields in the list are separated by semicolons and shown joined with " | ". The spy is
    // made before the first choice, so its count holds that one change and would grow with every
    // further event.
    combo->SetListField("CODE;NAME");
    QSignalSpy changed(combo, &TZDBLookupControl::OnKeyValueChanged);
    combo->SetKeyValue(2);
    EXPECT_EQ(combo->Text(), QStringLiteral("K02 | Kiss Anna"));
    EXPECT_EQ(changed.size(), 1);
    combo->SetKeyValue(2);
    EXPECT_EQ(changed.size(), 1) << "an equal value changes nothing";
    combo->SetKeyValue(QStringLiteral("2"));
    EXPECT_EQ(changed.size(), 1) << "a text of the same number is equal";
}

// Two combos share one source but hold keys 2 and 4. Each must look up its own row when the data
// changes, without moving the cursor they share and without showing the row the cursor happens to
// be on.
TEST_F(LookupTest, TheShownTextFollowsChangesOfTheListWithoutMovingIt)
{
    combo->SetListField("CODE;NAME");
    combo->SetKeyValue(2);
    other->SetKeyField("ID");
    other->SetListField("NAME");
    other->SetListSource(&source);
    other->SetKeyValue(4);
    partners.Locate("ID", 5, 0);
    // The key's row is changed: the text follows; the list stays on its row.
    partners.Locate("ID", 2, 0);
    // Post announces the change to both combos. Only the one whose key is 2 shows a new text, and
    // the cursor must still be on ID 2 afterwards.
    partners.Edit();
    partners.FieldByName("NAME")->SetValue(QStringLiteral("Kiss Anna Mária"));
    partners.Post();
    EXPECT_EQ(combo->Text(), QStringLiteral("K02 | Kiss Anna Mária"));
    EXPECT_EQ(other->Text(), QStringLiteral("Tóth Ilona"));
    EXPECT_EQ(partners.FieldByName("ID")->AsInteger(), 2);
    // The key's row goes: nothing is shown, the key stays.
    partners.Delete();
    // A key without a row is kept, not cleared, so a filtered or deleted list row does not change
    // the chosen value.
    EXPECT_TRUE(combo->Text().isEmpty());
    EXPECT_EQ(combo->KeyValue(), 2);
    EXPECT_EQ(other->Text(), QStringLiteral("Tóth Ilona"));
}

TEST_F(LookupTest, BadKeysShowNothingAndNeverPickARow)
{
    // Three ways to miss: a text that is no number, a number without a row, and a date against an
    // integer field. The value is kept exactly as given, and the failed conversion must not end on
    // some other row.
    for (const QVariant &bad : {QVariant(QStringLiteral("abc")), QVariant(99), QVariant(QDate(2020, 1, 1))}) {
        combo->SetKeyValue(bad);
        EXPECT_EQ(combo->KeyValue(), bad);
        EXPECT_TRUE(combo->Text().isEmpty()) << bad.toString().toStdString();
        EXPECT_FALSE(combo->LocateKey());
    }
}

TEST_F(LookupTest, ClosedComboSearchesTheFirstFieldOpenListTheIndexedOne)
{
    // The index counts from zero, so 1 is NAME. The two searches can tell the fields apart: "n0"
    // starts a code (N01) but no name, and "tó" starts a name but no code.
    combo->SetListField("CODE;NAME");
    combo->SetListFieldIndex(1);
    typeText(combo, QStringLiteral("n0"));
    EXPECT_EQ(combo->KeyValue(), 3) << "closed: searched on the code";
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->ListVisible());
    typeText(combo, QStringLiteral("tó"));
    EXPECT_EQ(combo->DataList()->KeyValue(), 4) << "open: searched on the name";
    EXPECT_EQ(combo->KeyValue(), 3) << "not taken before the list closes";
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->KeyValue(), 4);
}

TEST_F(LookupTest, KeysOfTheClosedAndOpenCombo)
{
    // Without a key the first Down lands on row 1 instead of stepping past it; two more give 3,
    // and Up gives 2.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->KeyValue(), 1) << "no key: the first row";
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->KeyValue(), 3);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->KeyValue(), 2);

    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->ListVisible());
    EXPECT_EQ(combo->DataList()->RowCount(), 5) << "fewer records than DropDownRows";
    // Moves inside the open list change only the list's own key. The combo still holds 2 until the
    // list closes with acceptance.
    QTest::keyClick(combo, Qt::Key_End);
    EXPECT_EQ(combo->DataList()->KeyValue(), 5);
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->KeyValue(), 2) << "Escape does not take the row";

    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(combo, Qt::Key_Home);
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Up, Qt::AltModifier);
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->KeyValue(), 2) << "Alt+Up accepts";
}

TEST_F(LookupTest, ReadOnlyAndSoftDisabledSwallowEveryKey)
{
    // Typing "ki" would otherwise move to row 2 and Down would do the same, so a key of 1 shows
    // that neither came through.
    combo->SetKeyValue(1);
    combo->SetReadOnly(true);
    QTest::keyClick(combo, Qt::Key_Down);
    typeText(combo, QStringLiteral("ki"));
    EXPECT_EQ(combo->KeyValue(), 1);
    combo->SetReadOnly(false);
    combo->SetSoftDisabled(true);
    // ReadOnly reports the combined state: it is true under soft disabling although the control's
    // own flag was just set to false.
    EXPECT_TRUE(combo->ReadOnly());
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->KeyValue(), 1);
}

// One Delete key press: the settings before it and the counts expected after it. With required
// set, expected is not used, since the starting key must stay.
struct DeleteCase
{
    const char *label;
    bool required;
    QVariant nullValue;
    const char *keyField;
    QVariant expected;
    // Expected number of OnKeyValueChanged signals; clicks below counts OnClick, which can come
    // more often for the same key press.
    int events;
    int clicks;
    int beeps;
};

class LookupDeleteTest : public LookupTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(LookupDeleteTest, DeleteClearsByRules)
{
    const DeleteCase &c = GetParam();
    // The key field is changed first, because the starting value is read from row 3 through it: 3
    // for ID, "N01" for CODE, 1970-01-03 for BORN.
    combo->SetKeyField(QString::fromLatin1(c.keyField));
    partners.Locate("ID", 3, 0);
    const QVariant start = partners.FieldByName(QString::fromLatin1(c.keyField))->Value();
    combo->SetKeyValue(start);
    combo->SetNullValue(c.nullValue);
    combo->Required()->SetRequired(c.required);
    // The spies are made after the setup, so the signals of SetKeyValue and SetNullValue are not
    // counted.
    QSignalSpy changed(combo, &TZDBLookupControl::OnKeyValueChanged);
    QSignalSpy clicked(combo, &TZDBLookupControl::OnClick);
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(combo->KeyValue(), c.required ? start : c.expected) << c.label;
    // Variants of different numeric types can compare equal, so the type is checked apart from the
    // value.
    EXPECT_EQ(combo->KeyValue().typeId(), (c.required ? start : c.expected).typeId()) << c.label;
    EXPECT_EQ(changed.size(), c.events) << c.label;
    EXPECT_EQ(clicked.size(), c.clicks) << c.label;
    EXPECT_EQ(beeps, c.beeps) << c.label;
}

// With a null NullValue the result depends on the key field's type: 0 for an integer, an empty
// text for a string, a null variant for a date. A set NullValue is taken as it is and gives two
// clicks instead of one. A required field keeps its key, fires nothing and beeps once.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupDeleteTest,
    ::testing::Values(DeleteCase{"required beeps", true, 0, "ID", QVariant(), 0, 0, 1},
                      DeleteCase{"NullValue 0: one event, two clicks", false, 0, "ID", 0, 1, 2, 0},
                      DeleteCase{"NullValue -1", false, -1, "ID", -1, 1, 2, 0},
                      DeleteCase{"Null, integer key", false, QVariant(), "ID", 0, 1, 1, 0},
                      DeleteCase{"Null, text key", false, QVariant(), "CODE", QStringLiteral(""), 1, 1, 0},
                      DeleteCase{"Null, date key", false, QVariant(), "BORN", QVariant(), 1, 1, 0}),
    [](const auto &info) { return std::to_string(info.index); });

TEST_F(LookupTest, NullValueFollowsAndTheMarkerComparesKinds)
{
    // The key equals the old NullValue, so it counts as empty and moves along when NullValue
    // becomes -1.
    combo->SetKeyValue(0);
    combo->SetNullValue(0);
    combo->SetNullValue(-1);
    EXPECT_EQ(combo->KeyValue(), -1);
    combo->Required()->SetRequired(true);
    EXPECT_TRUE(combo->Required()->IsEmpty());
    combo->SetKeyValue(QStringLiteral("-1"));
    EXPECT_EQ(combo->KeyValue(), -1) << "equal as variants: unchanged";
    // The key is cleared first because "-1" over -1 counts as equal and would not be stored. Over
    // a null key the text is stored, and the required check then sees a value, as it compares the
    // type too.
    combo->SetKeyValue(QVariant());
    combo->SetKeyValue(QStringLiteral("-1"));
    EXPECT_FALSE(combo->Required()->IsEmpty()) << "a text -1 is a value";
    combo->SetKeyValue(QVariant());
    EXPECT_TRUE(combo->Required()->IsEmpty());
}

TEST_F(LookupTest, MouseReleaseOutsideTheListClosesWithoutTakingTheRow)
{
    combo->SetKeyValue(1);
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(combo->ListVisible());
    TZDBLookupListBox *list = combo->DataList();
    // RowRect counts from zero: row 2 is the third record, with key 3.
    const QPoint third = list->RowRect(2).center();
    QTest::mousePress(list, Qt::LeftButton, {}, third);
    EXPECT_EQ(list->KeyValue(), 3);
    // The release goes 20 pixels below the list. The press had already moved the list to 3, yet
    // the combo keeps 1, so the choice is made by the release.
    QTest::mouseRelease(list, Qt::LeftButton, {}, QPoint(third.x(), list->height() + 20));
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->KeyValue(), 1);

    QTest::mouseClick(combo, Qt::LeftButton);
    QTest::mouseClick(list, Qt::LeftButton, {}, list->RowRect(3).center());
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(combo->KeyValue(), 4) << "released on a row: taken";
}

TEST_F(LookupTest, AnEmptyListStillOpensAndKeysDoNothing)
{
    partners.EmptyTable();
    QTest::keyClick(combo, Qt::Key_Down);
    typeText(combo, QStringLiteral("ki"));
    EXPECT_TRUE(combo->KeyValue().isNull());
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(combo->ListVisible());
    // With no records the list does not shrink to zero rows as it shrinks to five for five
    // records; it opens with seven.
    EXPECT_EQ(combo->DataList()->RowCount(), 7);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(combo->KeyValue().isNull());
}

TEST_F(LookupTest, FocusLossClosesTheListAndBeepsForAnEmptyRequiredField)
{
    // Losing the focus does two things here, closing the list and checking the required field.
    // Exactly one beep means that closing the list adds none of its own.
    combo->Required()->SetRequired(true);
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(combo->ListVisible());
    other->setFocus();
    EXPECT_FALSE(combo->ListVisible());
    EXPECT_EQ(beeps, 1);
}

TEST_F(LookupTest, TheOpenListKeepsTheKeyboardThroughTheEventLoop)
{
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    // Lets pending activation and focus events arrive. If the opened list took the focus from the
    // combo, the focus loss would close it here.
    QCoreApplication::processEvents();
    ASSERT_TRUE(combo->ListVisible());
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->KeyValue(), 1);
}

TEST_F(LookupTest, UnknownListFieldIsRefused)
{
    EXPECT_THROW(combo->SetListField("NAME;NOPE"), EDatabaseError);
    // The failed call leaves no active list at all; the combo does not fall back to the NAME list
    // from the setup.
    EXPECT_FALSE(combo->ListActive());
}

TEST_F(LookupTest, ListBoxKeys)
{
    // The box lives on the stack but becomes a child of window. It is destroyed at the end of the
    // test, before the fixture, and so leaves its parent before window deletes its children.
    TZDBLookupListBox box;
    box.SetKeyField("ID");
    box.SetListField("CODE;NAME");
    box.SetListSource(&source);
    box.SetRowCount(3);
    window.layout()->addWidget(&box);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.KeyValue(), 1);
    QTest::keyClick(&box, Qt::Key_End);
    EXPECT_EQ(box.KeyValue(), 5);
    // With three visible rows and the last of five records at the bottom, the top row is 5 - 3 =
    // 2, counted from zero.
    EXPECT_EQ(box.TopRow(), 2);
    QTest::keyClick(&box, Qt::Key_PageUp);
    // A page is one row less than the visible count: from key 5 two rows up to key 3.
    EXPECT_EQ(box.KeyValue(), 3);
    typeText(&box, QStringLiteral("k"));
    EXPECT_EQ(box.KeyValue(), 1) << "the list box searches its display field (the first)";
    QTest::keyClick(&box, Qt::Key_Delete);
    // No NullValue is set, so Delete on an integer key gives 0.
    EXPECT_EQ(box.KeyValue(), 0);
}

} // namespace
