#pragma once
// The widget layer's part of the program's start: base code shows no windows
// itself; this installs the real dialogs into its message hooks (the program-error
// box, the base library's message boxes, the logger's error box), normalises the
// short date format and closes the help windows at the end. Call it once, after
// the QApplication exists. Messages raised on other threads are shown on the GUI
// thread without waiting for them.

void InstallControlLibraryHooks();

// Plain Qt date and time fields take Tab to step between their day, month and year;
// every other field of the program is left with Tab, and after this so are they
// (Shift+Tab goes back). A date field that is a grid cell's editor keeps the grid's
// own Tab handling. A figure that makes a part of a fixed-width date and time field one
// that cannot be (a 30 February, 25 o'clock) is refused with the invalid-date message, the
// field going back to what it held before the part, instead of Qt turning it into another
// moment. InstallControlLibraryHooks calls it; once is enough. A field whose property
// DateFieldTypesItsOwnText is true reads its typed text itself and keeps only the Tab.
void InstallDateFieldTabHook();
inline constexpr const char *DateFieldTypesItsOwnText = "qiroDateFieldTypesItsOwnText";

// A combo box, spin box or date field on a page that scrolls changes its value by the
// wheel only while it has the keyboard focus: without it the wheel scrolls the page, and
// turning the wheel over such a field does not take the focus either. Fields outside
// a scroll area keep their own wheel handling. The wheel over a row of tabs scrolls what
// the tabs stand in and never turns the page. InstallControlLibraryHooks calls it; once
// is enough.
void InstallScrolledFieldWheelHook();

// The file dialogs' detail lists show each entry's size, type and date whole.
// InstallControlLibraryHooks calls it; once is enough.
void InstallFileListColumnsHook();
// A label's text keeps the accents of its capitals (Á, Ö, Ő, Ü, Č, Ř ...): they rise above
// the font's ascent, and a label laid out as tall as its line, or with its text at the top,
// cut them off ("Összesen" read "Osszesen"). Such a label is given that room above its text
// (and as much below where the text is centred, so that it stays on the line of the fields
// beside it); a label whose text fits in its rect is left as it is, and the room, once
// given, stays while the label lives, so that a window does not shift as its labels' texts
// change. Plain-text labels only. InstallControlLibraryHooks and every window install it;
// once is enough. Returns the filter (owned by the application).
class QObject;
QObject *InstallCaptionInkHook();

#include <QString>

// The caption of the command the user gave last (the button pressed, the menu item or
// the shortcut's action chosen), without its accelerator mark; empty once the user
// presses anything else, and empty before InstallCommandCaptionHook (which
// InstallControlLibraryHooks calls).
QString LastCommandCaption();
void InstallCommandCaptionHook();

// "This function is not available in this version.", naming the function by its
// caption (accelerator marks dropped) when there is one.
QString NotAvailableMessage(const QString &caption = LastCommandCaption());
