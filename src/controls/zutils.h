#pragma once
// Free routines of the control library: the nested screen cursors, passing
// soft-disabling and extended enabling on to controls, and small font, picture and
// rectangle helpers. FormatB and MakeComponentName live in base (format.h,
// componentname.h).
//
// Soft-disabling and extended enabling work through declared Qt properties, the
// way the controls publish them:
//   Q_PROPERTY(bool SoftDisabledAutoControl ...)  the control follows its container
//   Q_PROPERTY(bool SoftDisabled ...)             read-only look instead of disabled
//   Q_PROPERTY(bool ExtEnabled ...)               stays selectable while disabled
//   Q_PROPERTY(bool Enabled ...)                  optional: a control whose "enabled"
//                                                 means more than QWidget's declares it;
//                                                 it is written instead of setEnabled()
// Only properties declared with Q_PROPERTY count (not dynamic properties).
//
// Everything here belongs to the GUI thread.

#include <QString>

class QFont;
class QImage;
class QObject;
class QRect;
class QWidget;

// The program's own screen cursors. Other ids follow the platform's numbering
// (0 default, -11 hourglass ...); unknown ids show the arrow.
namespace qiro {
inline constexpr int CursorDefault = 0;
inline constexpr int CursorHourGlass = -11;
inline constexpr int CursorNetWait = 1;
inline constexpr int CursorFormCreate = 2;
inline constexpr int CursorNetWait2 = 3;
inline constexpr int CursorSqlGet = 7;
inline constexpr int CursorSqlLoc = 8;
inline constexpr int CursorSqlWait = 9;

// The id of the cursor the screen shows now (CursorDefault when nothing was pushed).
int CurrentScreenCursor();
// How many pushes are waiting for their pop.
int ScreenCursorDepth();
} // namespace qiro

// Saves the screen cursor and shows cursorId (a QGuiApplication override cursor).
// Pair every push with a pop, the pop in a scope guard. Calls from other threads
// than the GUI thread are ignored.
void PushScreenCursor(int cursorId);
// Restores the cursor saved by the latest push; without a push nothing changes.
void PopScreenCursor();

namespace qiro::detail {
// A push that can be taken back out of order (a window's creation cursor); the
// token of a push from another thread is 0 and releasing it does nothing.
quint64 pushScreenCursor(int cursorId);
void releaseScreenCursor(quint64 token);
} // namespace qiro::detail

// Exception-safe pairing of the two.
class TScreenCursorGuard
{
public:
    explicit TScreenCursorGuard(int cursorId) { PushScreenCursor(cursorId); }
    ~TScreenCursorGuard() { PopScreenCursor(); }
    TScreenCursorGuard(const TScreenCursorGuard &) = delete;
    TScreenCursorGuard &operator=(const TScreenCursorGuard &) = delete;
};

// When control has SoftDisabledAutoControl and it is true: sets SoftDisabled to
// !enabled when the control has that property, else its Enabled. Other controls
// are left alone.
void ApplySoftEnabled(QObject *control, bool enabled);
// When control has ExtEnabled and it is true: sets its Enabled; otherwise nothing.
void ApplyExtEnabled(QObject *control, bool enabled);

// Reads and writes the control's Enabled (the declared property when there is one).
bool ControlEnabled(const QObject *control);
void SetControlEnabled(QObject *control, bool enabled);

// The keyboard repeat delay in the platform's steps 0 (250 ms) to 3 (1 s); Qt does
// not report the desktop's setting, so this is the usual default, 1 (500 ms).
int GetKeyboardDelay();

int RectWidth(const QRect &rect);
int RectHeight(const QRect &rect);
// Exchanges all settings of the two fonts.
void SwapFonts(QFont &a, QFont &b);

// Bold, the application's default family, 8 points (the calculator's font).
void SetDefaultBoldFont(QFont &font);
// Copies cell index of a picture made of columns x rows equal cells into target
// (a null source leaves target unchanged). Columns and rows below 1 count as 1, a
// negative index as 0; the cell is (index mod columns, index div columns).
void ExtractGlyph(const QImage &source, QImage &target, int columns, int index, int rows);

// Whole-word, case-insensitive replacements that give the short date format a
// two-digit day and month and a four-digit year ("yy.m.d" -> "yyyy.mm.dd").
QString NormalizedShortDateFormat(const QString &format);
// Applies NormalizedShortDateFormat to the process-wide settings.
void NormalizeShortDateFormat();
