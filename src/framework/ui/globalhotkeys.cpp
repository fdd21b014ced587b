/*
 * Binds key combinations to menu items or handlers in one process-wide list and runs them when a
 * form reports a typed key. Shortcuts pass through NormalizedShortCut before they are stored or
 * compared, so the same key matches whether it came from a profile text, a QAction or the
 * keyboard. Lookups go through indexOf, which first drops entries whose item has died and which
 * have no handler. Stored rows are parsed by TextToShortCut and matched by findAction, then set on
 * the item alone or entered by RegisterGlobalHotKey. An open hot-key dialog stops execution only;
 * finding, registering and removing go on working.
 */
#include "framework/ui/globalhotkeys.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zform.h"
#include "rpc/dataset.h"

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QWidget>

namespace {

// Adds to the public TGlobalHotKey the one fact a null MenuItem cannot tell: whether there was
// never an item or the item has been destroyed.
struct Entry
{
    TGlobalHotKey HotKey;
    // The entry was made for an item: once the item is destroyed an entry without a
    // handler has nothing left to run and gives its shortcut free.
    bool HadItem = false;
};

// Built on first use. A reference to an element must not be kept across a registration, a removal
// or a lookup, since a lookup may drop entries.
QList<Entry> &table()
{
    static QList<Entry> entries;
    return entries;
}

bool g_dialogOpen = false;

// Runs lazily, before lookups and listings, as nothing tells the table when an item dies; the
// entry's QPointer has simply become null. An entry registered without an item stays, even if it
// has no handler.
void dropOrphans()
{
    table().removeIf([](const Entry &e) { return e.HadItem && !e.HotKey.MenuItem && !e.HotKey.Handler; });
}

bool isEmptyKey(const QKeyCombination &key)
{
    return key.toCombined() == 0;
}

// The index holds only until the table next changes, so callers use it at once. The empty key
// gives -1 and so never matches.
qsizetype indexOf(const QKeyCombination &key)
{
    if (isEmptyKey(key))
        return -1;
    dropOrphans();
    const QList<Entry> &entries = table();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).HotKey.ShortCut == key)
            return i;
    }
    return -1;
}

// The profile's names that Qt does not read or writes otherwise.
struct KeyName
{
    const char *Name;
    Qt::Key Key;
};
// Used for reading and writing, so a text from ShortCutToText reads back as the same key. Qt's own
// "Enter" means the keypad key and its name for Key_Return is "Return", which is why "Enter" must
// be caught here before Qt parses the text.
constexpr KeyName ProfileKeyNames[] = {
    {"BkSp", Qt::Key_Backspace},
    {"PgDn", Qt::Key_PageDown},
    {"Enter", Qt::Key_Return},
};

struct ModifierName
{
    const char *Prefix;
    Qt::KeyboardModifier Modifier;
};
// The order in which the profile writes them.
constexpr ModifierName ModifierNames[] = {
    {"Shift+", Qt::ShiftModifier},
    {"Ctrl+", Qt::ControlModifier},
    {"Alt+", Qt::AltModifier},
    {"Meta+", Qt::MetaModifier},
};

QAction *findAction(QWidget *mainWindow, const QString &name)
{
    if (!mainWindow || name.isEmpty())
        return nullptr;
    // A pop-up menu need not be a child of the window: its items are reached through
    // the item that opens it.
    QList<QAction *> pending = mainWindow->findChildren<QAction *>();
    // An action can be queued twice, as a child of the window and as a menu's item; the set also
    // ends the search if menus lead back to each other.
    QSet<QAction *> seen;
    while (!pending.isEmpty()) {
        QAction *action = pending.takeFirst();
        if (seen.contains(action))
            continue;
        seen.insert(action);
        if (action->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return action;
        if (QMenu *menu = action->menu())
            pending += menu->actions();
    }
    return nullptr;
}

} // namespace

// --- Shortcut texts -----------------------------------------------------------------

QKeySequence TextToShortCut(const QString &text)
{
    QString rest = text.trimmed();
    Qt::KeyboardModifiers modifiers;
    // Passes repeat until one strips nothing, so the prefixes may stand in any order. "Alt+Ctrl+R"
    // loses "Alt+" in the first pass and "Ctrl+" in the second; the third finds none and leaves
    // "R".
    for (bool found = true; found;) {
        found = false;
        for (const ModifierName &m : ModifierNames) {
            const QLatin1String prefix(m.Prefix);
            // "Ctrl++": the last "+" is the key.
            if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive)) {
                modifiers |= m.Modifier;
                rest = rest.mid(prefix.size()).trimmed();
                found = true;
            }
        }
    }
    if (rest.isEmpty())
        return QKeySequence();
    for (const KeyName &k : ProfileKeyNames) {
        if (rest.compare(QLatin1String(k.Name), Qt::CaseInsensitive) == 0)
            return QKeySequence(QKeyCombination(modifiers, k.Key));
    }
    const QKeySequence key = QKeySequence::fromString(rest, QKeySequence::PortableText);
    // Refuses a sequence of several keys such as "A, B", a name Qt does not know, and a modifier
    // still left because ModifierNames lacks it.
    if (key.count() != 1 || key[0].key() == Qt::Key_unknown || key[0].keyboardModifiers() != Qt::NoModifier)
        return QKeySequence();
    return QKeySequence(QKeyCombination(modifiers, key[0].key()));
}

QString ShortCutToText(const QKeySequence &shortcut)
{
    const QKeyCombination key = NormalizedShortCut(shortcut);
    if (isEmptyKey(key))
        return QString();
    QString text;
    for (const ModifierName &m : ModifierNames) {
        if (key.keyboardModifiers() & m.Modifier)
            text += QLatin1String(m.Prefix);
    }
    for (const KeyName &k : ProfileKeyNames) {
        if (key.key() == k.Key)
            return text + QLatin1String(k.Name);
    }
    return text + QKeySequence(key.key()).toString(QKeySequence::PortableText);
}

QKeyCombination NormalizedShortCut(const QKeySequence &shortcut)
{
    if (shortcut.isEmpty())
        return QKeyCombination::fromCombined(0);
    const QKeyCombination first = shortcut[0];
    Qt::KeyboardModifiers modifiers = first.keyboardModifiers() & ~Qt::KeypadModifier;
    Qt::Key key = first.key();
    if (key == Qt::Key_Enter) {
        key = Qt::Key_Return;
    } else if (key == Qt::Key_Backtab) {
        // Qt reports a pressed Shift+Tab as Key_Backtab; setting Shift here makes it equal to the
        // "Shift+Tab" read from a text.
        key = Qt::Key_Tab;
        modifiers |= Qt::ShiftModifier;
    }
    return QKeyCombination(modifiers, key);
}

// --- The table ----------------------------------------------------------------------

bool FindGlobalHotKey(const QKeySequence &shortcut, TGlobalHotKey *entry)
{
    const qsizetype at = indexOf(NormalizedShortCut(shortcut));
    if (entry)
        *entry = at < 0 ? TGlobalHotKey() : table().at(at).HotKey;
    return at >= 0;
}

bool IsGlobalHotKey(const QKeySequence &shortcut)
{
    return FindGlobalHotKey(shortcut);
}

bool IsGlobalHotKeyUsed(const QKeySequence &shortcut)
{
    return IsGlobalHotKey(shortcut);
}

void RegisterGlobalHotKey(const QKeySequence &shortcut, QAction *menuItem, std::function<void()> handler)
{
    const QKeyCombination key = NormalizedShortCut(shortcut);
    if (isEmptyKey(key))
        return;
    // Checked before anything is changed, so a refused key leaves both the table and the item as
    // they were.
    if (indexOf(key) >= 0)
        throw Exception(FormatB(GetLangText(-10054, QStringLiteral("The %s hotkey is already used by %s")),
                                {ShortCutToText(shortcut), QStringLiteral("\"global hotkey table\"")}));
    Entry entry;
    entry.HotKey.ShortCut = key;
    entry.HotKey.MenuItem = menuItem;
    entry.HotKey.Handler = std::move(handler);
    entry.HadItem = menuItem != nullptr;
    table().append(std::move(entry));
    // The item gets the normalized key, not the sequence passed in: of a sequence of several keys
    // only the first remains, and a later lookup by the item's own shortcut finds this entry.
    if (menuItem)
        menuItem->setShortcut(QKeySequence(key));
    InstallGlobalHotKeyHandler();
}

bool ExecuteGlobalHotKey(const QKeySequence &shortcut)
{
    if (g_dialogOpen)
        return false;
    const qsizetype at = indexOf(NormalizedShortCut(shortcut));
    if (at < 0)
        return false;
    // A copy: what runs may change the table or destroy the item.
    const TGlobalHotKey entry = table().at(at).HotKey;
    if (QAction *item = entry.MenuItem.data(); item && item->isEnabled() && item->isVisible())
        item->trigger();
    else if (entry.Handler)
        entry.Handler();
    return true;
}

void RemoveGlobalHotKey(const QKeySequence &shortcut)
{
    const qsizetype at = indexOf(NormalizedShortCut(shortcut));
    if (at >= 0)
        table().removeAt(at);
}

void ClearGlobalHotKeys()
{
    table().clear();
}

QList<TGlobalHotKey> GlobalHotKeys()
{
    dropOrphans();
    QList<TGlobalHotKey> result;
    for (const Entry &e : table())
        result.append(e.HotKey);
    return result;
}

bool HotKeyDialogOpen()
{
    return g_dialogOpen;
}

void SetHotKeyDialogOpen(bool open)
{
    g_dialogOpen = open;
}

// The lambda captures nothing and looks into the table at each key press, so entries added or
// removed later need no new installation.
void InstallGlobalHotKeyHandler()
{
    qiro::SetGlobalHotKeyHandler(
        [](const QKeyCombination &key) { return ExecuteGlobalHotKey(QKeySequence(key)); });
}

// --- Stored shortcuts ---------------------------------------------------------------

QList<TShortcutRow> ShortcutRowsFromDataSet(TDataSet &dataSet)
{
    TField *section = dataSet.FieldByName(QStringLiteral("section"));
    TField *code = dataSet.FieldByName(QStringLiteral("code"));
    TField *value = dataSet.FieldByName(QStringLiteral("str_value"));
    QList<TShortcutRow> rows;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        rows.append({section->AsString(), code->AsString(), value->AsString()});
    return rows;
}

int ApplyMenuShortcuts(QWidget *mainWindow, const QList<TShortcutRow> &rows)
{
    int applied = 0;
    for (const TShortcutRow &row : rows) {
        if (row.Section.compare(QLatin1String("SHORTCUTS"), Qt::CaseInsensitive) != 0 ||
            row.StrValue.trimmed().isEmpty())
            continue;
        QAction *action = findAction(mainWindow, row.Code);
        const QKeySequence shortcut = TextToShortCut(row.StrValue);
        if (!action || shortcut.isEmpty())
            continue;
        // Set on the item only, without a look at the table. If two rows name the same item the
        // later one wins, and both are counted.
        action->setShortcut(shortcut);
        ++applied;
    }
    return applied;
}

void LoadShortcuts(QWidget *mainWindow, const QList<TShortcutRow> &rows)
{
    // Menu rows go first, so an item listed in both sections ends with its global key: F5 under
    // "SHORTCUTS" and a free F6 under "GLOBAL_SHORTCUTS" leave it on F6, as registering sets the
    // item's shortcut too.
    ApplyMenuShortcuts(mainWindow, rows);
    for (const TShortcutRow &row : rows) {
        if (row.Section.compare(QLatin1String("GLOBAL_SHORTCUTS"), Qt::CaseInsensitive) != 0 ||
            row.StrValue.trimmed().isEmpty())
            continue;
        QAction *action = findAction(mainWindow, row.Code);
        const QKeySequence shortcut = TextToShortCut(row.StrValue);
        if (!action || shortcut.isEmpty())
            continue;
        try {
            RegisterGlobalHotKey(shortcut, action);
        } catch (const Exception &) {
            // A key another item holds already: the stored row loses, as the first
            // registration (the main window's own keys) wins.
        }
    }
}
