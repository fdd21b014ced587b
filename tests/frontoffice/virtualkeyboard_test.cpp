// The on-screen keyboard's taps without a window: Shift and AltGr for one key, Caps Lock
// with Shift, dead keys converting the next character (or not), Backspace at the start,
// Enter closing or breaking the line, an undefined key; the numeric pad's text rules and
// the date picker's change of year.
#include "frontoffice/core/virtualkeyboard.h"

#include <gtest/gtest.h>

#include <QVariantMap>

using namespace qiro::frontoffice;

namespace {

// Drives the keyboard engine by slots and special keys and compares the text, caret, captions and
// tags it ends with. A small hand-made layout is passed in as the maps and dead-key lists the
// engine reads, so neither a server nor a window is needed. Most of the tapping is a table of
// cases, each played on an engine of its own; the other tests set the text and caret directly or
// call the free functions for numbers and dates.
QVariantMap key(const char *code, const QString &normal, const QString &shift, const QString &altGr, int dead = 0,
                int deadAltGr = 0)
{
    return {{QStringLiteral("KEY_CODE"), QLatin1String(code)},
            {QStringLiteral("KEYBORD_LABEL"), normal},
            {QStringLiteral("KEYBORD_LABEL_SHIFT"), shift},
            {QStringLiteral("KEYBORD_LABEL_ALTGR"), altGr},
            {QStringLiteral("DIACRITIC_ID"), dead},
            {QStringLiteral("DIACRITIC_ID_SHIFT"), 0},
            {QStringLiteral("DIACRITIC_ID_ALTGR"), deadAltGr}};
}

// A small layout: a, b, e, o as letters; 9 with the acute dead key on AltGr, 1 a dead key
// of its own (a short conversion), 2 a dead key missing from the list.
TVirtualKeyboardEngine layoutEngine()
{
    TVirtualKeyboardEngine engine;
    // The two strings pair up by position: e is at index 1 of aeoAEO and becomes é, at index 1 of
    // the other. In the second entry the target has one character, so only a is converted, and e
    // and o lie past its end.
    engine.SetDiacritics({{7, QStringLiteral("Éles"), QStringLiteral("aeoAEO"), QStringLiteral("áéóÁÉÓ")},
                          {8, QStringLiteral("Rövid"), QStringLiteral("aeo"), QStringLiteral("ä")}});
    // The last two arguments are the dead-key ids for the plain and the AltGr label. Key 109 types
    // 9 when plain and starts dead key 7 under AltGr, 101 starts dead key 8 at once, and 102 names
    // 99, which the list above lacks.
    engine.SetKeys({key("3_A", "a", "A", "ä"), key("4_B", "b", "B", "{"), key("2_E", "e", "E", "€"),
                    key("2_O", "o", "O", ""), key("109", "9", ")", "´", 0, 7), key("101", "1", "'", "~", 8),
                    key("102", "2", "\"", "", 99)});
    return engine;
}

// One tap: a layout key by code, or a special key.
struct Tap
{
    // A null code marks the tap as a special key, and only then is the number beside it used.
    const char *code = nullptr;
    int special = 0;
};

Tap k(const char *code)
{
    return {code, 0};
}
Tap s(int special)
{
    return {nullptr, special};
}

// One row of the table: the taps are played on an empty text, and the name is printed when a
// comparison fails.
struct Case
{
    const char *name;
    std::vector<Tap> taps;
    QString expected;
    int caret = -1; // -1: the end of the text
};

} // namespace

TEST(VirtualKeyboard, TapsMakeTheTextTheLayoutAndModesGive)
{
    // In the short conversion case 101 then e gives a plain e, as the target has nothing at index
    // 1, and 101 then a gives ä from index 0, together eä. With Caps Lock and Shift the two cancel
    // out for a, then Shift is spent and b comes as B, giving aB.
    const Case cases[] = {
        {"Shift acts for one key", {s(vkShift), k("3_A"), k("4_B")}, QStringLiteral("Ab")},
        {"Shift tapped twice is off again", {s(vkShift), s(vkShift), k("3_A")}, QStringLiteral("a")},
        {"Caps Lock stays for every key", {s(vkCapsLock), k("3_A"), k("4_B")}, QStringLiteral("AB")},
        {"Caps Lock with Shift gives the normal label", {s(vkCapsLock), s(vkShift), k("3_A"), k("4_B")},
         QStringLiteral("aB")},
        {"AltGr acts for one key", {s(vkAltGr), k("4_B"), k("4_B")}, QStringLiteral("{b")},
        {"a dead key on AltGr converts the next letter", {s(vkAltGr), k("109"), k("2_E"), k("2_E")},
         QStringLiteral("ée")},
        {"a dead key converts a shifted letter", {s(vkAltGr), k("109"), s(vkShift), k("3_A")}, QStringLiteral("Á")},
        {"a letter missing from the conversion comes unchanged and ends it",
         {s(vkAltGr), k("109"), k("4_B"), k("2_E")}, QStringLiteral("be")},
        {"Space keeps the dead key waiting", {s(vkAltGr), k("109"), s(vkSpace), k("2_O")}, QStringLiteral(" ó")},
        {"beyond a short conversion the letter stays", {k("101"), k("2_E"), k("101"), k("3_A")},
         QStringLiteral("eä")},
        {"a dead key missing from the list starts nothing", {k("102"), k("2_E")}, QStringLiteral("e")},
        {"an undefined key types nothing", {k("3_S"), k("3_A")}, QStringLiteral("a")},
        {"Backspace takes the character before the caret", {k("3_A"), k("4_B"), s(vkBackspace)}, QStringLiteral("a")},
        {"Enter breaks the line when it does not close", {k("3_A"), s(vkEnter), k("4_B")}, QStringLiteral("a\nb")},
        {"Tab does nothing", {k("3_A"), s(vkTab), k("4_B")}, QStringLiteral("ab")},
    };
    for (const Case &c : cases) {
        // A new engine for each case, so that a Shift, Caps Lock or waiting dead key can't reach
        // the next one.
        TVirtualKeyboardEngine engine = layoutEngine();
        for (const Tap &t : c.taps) {
            // TapSpecial returns true only to ask for closing. The table leaves enterCloses unset,
            // so Enter has to return false here too.
            if (t.code)
                engine.TapSlot(engine.SlotOf(QLatin1String(t.code)));
            else
                EXPECT_FALSE(engine.TapSpecial(t.special)) << c.name;
        }
        EXPECT_EQ(engine.text, c.expected) << c.name;
        EXPECT_EQ(engine.caret, c.caret < 0 ? engine.text.size() : c.caret) << c.name;
    }
}

TEST(VirtualKeyboard, TheCaretDecidesWhereKeysActAndEnterMayClose)
{
    TVirtualKeyboardEngine engine = layoutEngine();
    engine.text = QStringLiteral("ab");
    engine.caret = 0;
    EXPECT_FALSE(engine.TapSpecial(vkBackspace));
    EXPECT_EQ(engine.text, QStringLiteral("ab")) << "Backspace at the start changes nothing";
    EXPECT_EQ(engine.caret, 0);
    // Between a and b: the typed e goes in at index 1, giving aeb, and the caret moves behind it
    // to 2.
    engine.caret = 1;
    engine.TapSlot(engine.SlotOf(QStringLiteral("2_E")));
    EXPECT_EQ(engine.text, QStringLiteral("aeb"));
    EXPECT_EQ(engine.caret, 2);
    // From here the same Enter key asks its caller to close and leaves the text as it is.
    engine.enterCloses = true;
    EXPECT_TRUE(engine.TapSpecial(vkEnter));
    EXPECT_EQ(engine.text, QStringLiteral("aeb")) << "a closing Enter adds no line break";
}

TEST(VirtualKeyboard, CaptionsAndTagsFollowTheModeAndUndefinedKeysStayEmpty)
{
    TVirtualKeyboardEngine engine = layoutEngine();
    // The slots are fixed whatever the layout holds: it defines seven keys, and the other 40 slots
    // exist but are undefined.
    ASSERT_EQ(engine.SlotCount(), 47);
    const int nine = engine.SlotOf(QStringLiteral("109"));
    // Hides the helper function s for the rest of this test, so the special key below is tapped on
    // the engine directly.
    const int s = engine.SlotOf(QStringLiteral("3_S"));
    EXPECT_EQ(engine.Slot(nine).caption, QStringLiteral("9"));
    EXPECT_EQ(engine.Slot(nine).tag, 0);
    // AltGr waits for the next key, so the captions and tags read below are those of the AltGr
    // mode.
    engine.TapSpecial(vkAltGr);
    EXPECT_EQ(engine.Slot(nine).caption, QStringLiteral("´"));
    EXPECT_EQ(engine.Slot(nine).tag, 7) << "the AltGr dead key";
    EXPECT_FALSE(engine.Slot(s).defined);
    EXPECT_TRUE(engine.Slot(s).caption.isEmpty());
    EXPECT_EQ(VirtualKeyboardSlotCodes().first(), QStringLiteral("101"));
    EXPECT_EQ(VirtualKeyboardSlotCodes().at(10), QStringLiteral("110"));
    EXPECT_EQ(VirtualKeyboardSlotCodes().last(), QStringLiteral("403"));
}

TEST(VirtualKeyboard, NumericPadTextAndTheYearOfADate)
{
    QString shown = QStringLiteral("0");
    shown = NumpadDigit(shown, u'1');
    shown = NumpadDigit(shown, u'2');
    EXPECT_EQ(shown, QStringLiteral("12"));
    // Deleting the last digit left gives 0 and not an empty text.
    EXPECT_EQ(NumpadDelete(QStringLiteral("5")), QStringLiteral("0"));
    EXPECT_EQ(NumpadDelete(QStringLiteral("125")), QStringLiteral("12"));
    EXPECT_EQ(NumpadDecimal(QStringLiteral("12"), u','), QStringLiteral("12,"));
    EXPECT_EQ(NumpadDecimal(QStringLiteral("12,5"), u','), QStringLiteral("12,5")) << "one separator";
    // A lone 0 is replaced by the first digit, as 0 and 1 gave 1 above, but 0 followed by the
    // separator is kept and added to.
    EXPECT_EQ(NumpadDigit(QStringLiteral("0,"), u'5'), QStringLiteral("0,5"));

    EXPECT_EQ(DateInYear(QDate(2024, 3, 15), 2027), QDate(2027, 3, 15));
    // 2025 has no 29 February, so the day falls back to the 28th; 2028 is a leap year and keeps
    // it.
    EXPECT_EQ(DateInYear(QDate(2024, 2, 29), 2025), QDate(2025, 2, 28));
    EXPECT_EQ(DateInYear(QDate(2024, 2, 29), 2028), QDate(2028, 2, 29));
}
