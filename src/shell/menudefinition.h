#pragma once
// The main menu as data: the tab-separated files under src/shell/menu/ (compiled in as
// ":/menu/*.tsv") are read in name order into one ordered tree of item definitions.
//
// A file is UTF-8; lines starting with '#' and blank lines are skipped; every other
// line has exactly 8 tab-separated columns:
//     parent  name  caption  textid  command  area  shown  enabled
// parent "menuQiro" is the menu bar. caption "-" is a separator. textid is empty or a
// whole number. command is empty, "submenu", or calls joined by " + ", each a routine
// name with optional literal arguments: Open_pnez(80), Open_compensation(1, "R"),
// ShowModal(Tcustype_frm). area names the source area that owns the command (one
// area for all calls, or one per call joined by " + "). shown and enabled are rules
// (menurules.h); an empty enabled column means "enabled exactly when shown".
//
// Loading checks everything it can and reports all faults at once (EMenuDefinitionError):
// column count, duplicate names, unknown parents (a parent may come from a later
// file), parents that never reach the menu bar, rule and command syntax, rules naming
// unknown items and rules that depend on themselves.

#include "base/exception.h"
#include "shell/menurules.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class EMenuDefinitionError : public Exception
{
public:
    explicit EMenuDefinitionError(const QStringList &errors)
        : Exception(errors.join(QLatin1Char('\n'))), m_errors(errors)
    {}
    const char *ClassName() const override { return "EMenuDefinitionError"; }
    // One line per fault, "<file>:<line>: <what>".
    const QStringList &Errors() const { return m_errors; }

private:
    QStringList m_errors;
};

// One routine call of a command.
struct TMenuCall
{
    QString name;
    // Literal arguments: QString for "texts" and bare names, int for numbers,
    // bool for true/false.
    QVariantList args;
    // The source area that owns the routine ("parts", "shell" ...); may be empty.
    QString area;
    // The call as the data writes it.
    QString text;
};

struct TMenuCommand
{
    QList<TMenuCall> calls;

    bool IsEmpty() const { return calls.isEmpty(); }
    // The command written back in the file's form ("Open_pnez(80) + Open_x").
    QString ToText() const;
    // Parses the command and the area column ("submenu" is not a command: pass "").
    // Raises EMenuDefinitionError with one message and no file position.
    static TMenuCommand Parse(const QString &command, const QString &area);
};

struct TMenuItemDef
{
    QString parent;
    QString name;
    QString caption;
    int textId = 0; // 0: no translation
    bool submenu = false;
    TMenuCommand command;
    QString area;
    TMenuRule shown;
    TMenuRule enabled; // Empty: enabled exactly when visible
    QString file;
    int line = 0;

    int index = -1;
    int parentIndex = -1; // -1: on the menu bar
    QList<int> children;

    bool IsSeparator() const { return caption == QLatin1String("-"); }
    // An item that holds a menu level.
    bool HasSubItems() const { return submenu || !children.isEmpty(); }
    // What "an item below it is shown" counts: no sub-items, a real caption (a design
    // caption, or the translation of its text id).
    bool IsCountedLeaf() const
    {
        return !HasSubItems() && !IsSeparator() && (!caption.isEmpty() || textId != 0);
    }
};

// A file's name (for messages and ordering) and its text.
struct TMenuSource
{
    QString name;
    QString text;
};

class TMenuDefinition
{
public:
    static const QString RootName;       // "menuQiro"
    static const QString AccountingRoot; // "konyveles"
    // The order of the menus on the menu bar; menus not listed follow in file order.
    static const QStringList TopLevelOrder;

    TMenuDefinition() = default;

    // Every ":/menu/*.tsv" resource, in name order.
    static TMenuDefinition FromResources();
    // The files (resource paths work too), sorted by file name.
    static TMenuDefinition FromFiles(const QStringList &paths);
    // The sources in the given order.
    static TMenuDefinition FromSources(const QList<TMenuSource> &sources);
    static TMenuDefinition FromText(const QString &text, const QString &name = QStringLiteral("inline"));

    int Count() const { return int(m_items.size()); }
    const QList<TMenuItemDef> &Items() const { return m_items; }
    const TMenuItemDef &Item(int index) const { return m_items.at(index); }
    // -1 when there is no such item.
    int IndexOf(const QString &name) const { return m_index.value(name, -1); }
    const TMenuItemDef *Find(const QString &name) const;
    const QHash<QString, int> &NameIndex() const { return m_index; }
    // The menu bar's items in display order.
    const QList<int> &TopLevel() const { return m_topLevel; }
    // The items at and below the accounting menu, which only the accounting step of
    // the menu evaluation decides.
    bool InAccountingScope(int index) const { return m_accounting.value(index); }
    // The items below (children, grandchildren ...), depth first in menu order.
    QList<int> Descendants(int index) const;

    // Faults that loading lets pass but that point at a transcription slip: a submenu
    // without items, items under an item whose command is not "submenu", a separator
    // with a command or rule, a command without an area or an area without a command,
    // an unknown area, "an item below it is shown" on an item with nothing below, an
    // item with neither a caption nor a text id.
    QStringList Lint() const;

    // The known areas of the source tree.
    static const QStringList KnownAreas;

private:
    void finish(QStringList &errors);

    QList<TMenuItemDef> m_items;
    QHash<QString, int> m_index;
    QList<int> m_topLevel;
    QList<bool> m_accounting;
};
