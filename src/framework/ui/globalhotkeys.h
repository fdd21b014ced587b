#pragma once
// The program's global hot keys: a process-wide table of shortcuts, each bound to a
// menu item of the main window (and, for entries without a usable item, a handler).
// Every window based on TZForm looks the keys typed into it up here, so a global hot
// key runs its item from any of them, not only from the main window.
//
// The table installs itself as the forms' hot-key handler (qiro::SetGlobalHotKeyHandler)
// when an entry is registered. A registered item also gets the shortcut itself, so the
// main window's own shortcut handling runs it while that window is active; Qt then
// consumes the key before any form sees it, so one key press runs the item once.
//
// Shortcut texts are the ones the terminal profile stores: modifier prefixes and a key
// name, letter case ignored ("Ctrl+R", "CTRL+R", "F10", "Shift+Ctrl+F5", "BkSp", "PgDn").
//
// Main thread only.

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QAction;
class QWidget;
class TDataSet;

struct TGlobalHotKey
{
    QKeyCombination ShortCut;
    QPointer<QAction> MenuItem;
    // Runs when the item is gone, hidden or disabled; may be empty.
    std::function<void()> Handler;
};

// --- Shortcut texts -----------------------------------------------------------------

// The shortcut of a text; an empty sequence when the text names no single key.
QKeySequence TextToShortCut(const QString &text);
// The text of a shortcut's first key: modifiers in the order "Shift+", "Ctrl+",
// "Alt+", then the key name; empty for an empty sequence.
QString ShortCutToText(const QKeySequence &shortcut);
// The key of a shortcut as the table compares it: its first key, without the keypad
// flag; the keypad Enter counts as Enter, Backtab as Tab.
QKeyCombination NormalizedShortCut(const QKeySequence &shortcut);

// --- The table ----------------------------------------------------------------------

// True and (when entry is given) a copy of the first entry with the shortcut.
bool FindGlobalHotKey(const QKeySequence &shortcut, TGlobalHotKey *entry = nullptr);
bool IsGlobalHotKey(const QKeySequence &shortcut);
// The main window's name for IsGlobalHotKey.
bool IsGlobalHotKeyUsed(const QKeySequence &shortcut);

// Appends the entry and sets the item's shortcut. A shortcut the table holds already
// raises Exception "The %s hotkey is already used by %s" (text -10054) with the
// shortcut's text and "\"global hotkey table\"", and changes nothing. An empty
// shortcut is not entered.
void RegisterGlobalHotKey(const QKeySequence &shortcut, QAction *menuItem,
                          std::function<void()> handler = {});

// Runs the entry of the shortcut: the item (trigger()) when it exists and is enabled
// and visible, else the entry's handler when it has one. True when the table holds
// the shortcut (whether or not anything ran); false when it does not or while the
// hot-key dialog is open. An error raised by the handler reaches the caller.
bool ExecuteGlobalHotKey(const QKeySequence &shortcut);

// Removes the first entry with the shortcut, keeping the order of the others. The
// item keeps its shortcut.
void RemoveGlobalHotKey(const QKeySequence &shortcut);
// Empties the table (the session's end does).
void ClearGlobalHotKeys();
// The entries in registration order. An entry whose item has been destroyed (and
// that has no handler) is dropped from the table.
QList<TGlobalHotKey> GlobalHotKeys();

// While the hot-key dialog is open the table runs nothing.
bool HotKeyDialogOpen();
void SetHotKeyDialogOpen(bool open);

// Installs the table as the forms' hot-key handler. Registering does it as well.
void InstallGlobalHotKeyHandler();

// --- Stored shortcuts ---------------------------------------------------------------

// One row of the terminal's profile.
struct TShortcutRow
{
    QString Section;
    QString Code;     // the object name of a menu item (QAction) of the main window
    QString StrValue; // the shortcut text
};

// The rows of a data set with the columns "section", "code" and "str_value", from the
// first record on; the data set is left on its last record.
QList<TShortcutRow> ShortcutRowsFromDataSet(TDataSet &dataSet);

// For each row of section "SHORTCUTS" with a non-empty value: the QAction below the
// main window whose object name is the row's code (letter case ignored) gets the
// shortcut of the text. Rows naming no action or holding an unreadable text are
// skipped. Returns how many actions got a shortcut.
int ApplyMenuShortcuts(QWidget *mainWindow, const QList<TShortcutRow> &rows);

// ApplyMenuShortcuts, then the same for section "GLOBAL_SHORTCUTS", whose items are
// entered into the global hot-key table. A row that cannot be applied (unknown item,
// unreadable text, a shortcut the table holds already) is skipped.
void LoadShortcuts(QWidget *mainWindow, const QList<TShortcutRow> &rows);
