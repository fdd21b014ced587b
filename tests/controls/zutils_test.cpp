/*
 * Checks the helpers behind the controls: the stack of screen cursors, switching controls on and
 * off through their declared properties, widening the short date format, and cutting one image out
 * of a strip. The cursor stack and the current format settings are shared by the whole process, so
 * the tests that change them also put them back. The two small widget classes stand in for real
 * controls and offer just the properties that the helpers look up by name.
 */
#include "base/formatsettings.h"
#include "controls/zutils.h"

#include <QGuiApplication>
#include <QImage>
#include <QObject>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Each pop brings back the cursor below it, and the last one removes Qt's override cursor
// altogether.
TEST(ScreenCursor, NestedPushesAreUndoneInOrder)
{
    // The stack outlives a single test, so a leftover push from an earlier one would spoil every
    // check below.
    ASSERT_EQ(qiro::ScreenCursorDepth(), 0);
    const int before = qiro::CurrentScreenCursor();
    PushScreenCursor(qiro::CursorFormCreate);
    PushScreenCursor(qiro::CursorSqlWait);
    PushScreenCursor(qiro::CursorSqlGet);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(qiro::CurrentScreenCursor(), qiro::CursorSqlGet);
    PopScreenCursor();
    EXPECT_EQ(qiro::CurrentScreenCursor(), qiro::CursorSqlWait);
    PopScreenCursor();
    EXPECT_EQ(qiro::CurrentScreenCursor(), qiro::CursorFormCreate);
    PopScreenCursor();
    EXPECT_EQ(qiro::CurrentScreenCursor(), before);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ScreenCursor, PopWithoutPushChangesNothing)
{
    PopScreenCursor();
    EXPECT_EQ(qiro::ScreenCursorDepth(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The guard pushes here and pops at the closing brace, where the override cursor is gone
        // again.
        TScreenCursorGuard guard(qiro::CursorNetWait2);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A push can be released by its id while a later one lies on top. The top cursor stays, and the
// next pop skips the released entry and goes to the default, not back to CursorFormCreate.
TEST(ScreenCursor, ReleasingAnInnerPushKeepsTheOuterOnesRestorable)
{
    const quint64 outer = qiro::detail::pushScreenCursor(qiro::CursorFormCreate);
    PushScreenCursor(qiro::CursorNetWait2);
    qiro::detail::releaseScreenCursor(outer);
    EXPECT_EQ(qiro::CurrentScreenCursor(), qiro::CursorNetWait2);
    PopScreenCursor();
    EXPECT_EQ(qiro::CurrentScreenCursor(), qiro::CursorDefault);
    EXPECT_EQ(qiro::ScreenCursorDepth(), 0);
}

// MEMBER properties read and write the fields directly, so a test can see what a helper wrote.
// Q_OBJECT in a .cpp file needs the .moc include at the end.
class Switches : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER autoControl)
    Q_PROPERTY(bool SoftDisabled MEMBER soft)
    Q_PROPERTY(bool ExtEnabled MEMBER ext)
public:
    bool autoControl = true;
    bool soft = false;
    bool ext = false;
};

// A control whose Enabled is its own (an extended-enabled control).
class OwnEnabled : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool SoftDisabledAutoControl MEMBER autoControl)
    Q_PROPERTY(bool Enabled MEMBER enabled)
public:
    bool autoControl = true;
    bool enabled = true;
};

TEST(ApplySoftEnabled, FollowsTheControlsSwitches)
{
    Switches off;
    off.autoControl = false;
    off.soft = true;
    ApplySoftEnabled(&off, true);
    EXPECT_TRUE(off.soft) << "SoftDisabledAutoControl off: left alone";

    // SoftDisabled is the opposite of the argument: enabling with false sets it to true, and the
    // widget's own enabled state is not touched.
    Switches on;
    ApplySoftEnabled(&on, false);
    EXPECT_TRUE(on.soft);
    EXPECT_TRUE(on.isEnabled());

    OwnEnabled own;
    ApplySoftEnabled(&own, false);
    EXPECT_FALSE(own.enabled);
    EXPECT_TRUE(own.isEnabled()) << "the declared Enabled is written, not QWidget's";

    QWidget plain;
    ApplySoftEnabled(&plain, false);
    EXPECT_TRUE(plain.isEnabled());
    // setProperty with an undeclared name adds it to this object only, not to the class, so the
    // control still counts as one without the switch.
    plain.setProperty("SoftDisabledAutoControl", true); // dynamic: not published
    ApplySoftEnabled(&plain, false);
    EXPECT_TRUE(plain.isEnabled());
}

TEST(ApplyExtEnabled, OnlyExtEnabledControlsFollow)
{
    Switches ext;
    ext.ext = true;
    ApplyExtEnabled(&ext, false);
    EXPECT_FALSE(ext.isEnabled());
    Switches notExt;
    ApplyExtEnabled(&notExt, false);
    EXPECT_TRUE(notExt.isEnabled());
}

// A whole run of one letter counts as a word, so "yyy" becomes "yyyy" and "ddddd" shrinks to "dd".
// Capital M matches too and comes out in lower case. Only the first run of each letter changes:
// "m.d.m" gives "mm.dd.m".
TEST(NormalizeShortDateFormat, WholeWordsOnlyFirstOccurrence)
{
    const struct
    {
        const char *format;
        const char *expected;
    } cases[] = {
        {"yyyy.mm.dd.", "yyyy.mm.dd."}, {"yy.m.d", "yyyy.mm.dd"}, {"d/M/yy", "dd/mm/yyyy"},
        {"dd.mmm.yyy", "dd.mm.yyyy"},   {"ddddd", "dd"},          {"mmmm d, yyyy", "mm dd, yyyy"},
        {"m.d.m", "mm.dd.m"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizedShortDateFormat(QString::fromLatin1(c.format)), QString::fromLatin1(c.expected))
            << c.format;

    // The settings are process-wide, so they are saved here and restored at the end; EXPECT rather
    // than ASSERT lets the restore run even when the check fails.
    const TFormatSettings saved = TFormatSettings::Current();
    TFormatSettings changed = saved;
    changed.ShortDateFormat = QStringLiteral("yy.m.d.");
    TFormatSettings::SetCurrent(changed);
    NormalizeShortDateFormat();
    EXPECT_EQ(TFormatSettings::Current().ShortDateFormat, QStringLiteral("yyyy.mm.dd."));
    TFormatSettings::SetCurrent(saved);
}

TEST(ExtractGlyph, CopiesOneCellOfTheStrip)
{
    // A new QImage has undefined pixels, so the loops below paint all four cells of 10 by 10.
    QImage strip(40, 10, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(9, 9, 9)};
    for (int cell = 0; cell < 4; ++cell)
        for (int x = 0; x < 10; ++x)
            for (int y = 0; y < 10; ++y)
                strip.setPixel(cell * 10 + x, y, colours[cell]);
    QImage glyph;
    // Four cells in 40 pixels make each 10 wide; index 2 copies columns 20 to 29, which are blue.
    ExtractGlyph(strip, glyph, 4, 2, 1);
    EXPECT_EQ(glyph.size(), QSize(10, 10));
    EXPECT_EQ(glyph.pixel(5, 5), colours[2]);
    // A negative index does not read outside the strip; here it gives cell 0.
    ExtractGlyph(strip, glyph, 4, -3, 0);
    EXPECT_EQ(glyph.pixel(0, 0), colours[0]);
    ExtractGlyph(QImage(), glyph, 4, 1, 1);
    EXPECT_EQ(glyph.pixel(0, 0), colours[0]) << "no source: target unchanged";
}

} // namespace

#include "zutils_test.moc"
