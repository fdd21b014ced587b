/*
 * Reads the main menu from tab-separated text into a flat list of items that refer to each other
 * by index. Files become sources, FromSources parses their rows, and finish then links parents and
 * children, orders the menu bar and searches the rules for loops. Faults in the rows, names,
 * parents and rules are gathered in one list and thrown together, so a single run shows many of
 * them at once. The indexes are positions in m_items, so that list must keep its order once finish
 * has numbered it. Lint looks at a loaded definition and returns its findings without throwing.
 */
#include "shell/menudefinition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>

const QString TMenuDefinition::RootName = QStringLiteral("menuQiro");
const QString TMenuDefinition::AccountingRoot = QStringLiteral("konyveles");
// The position in this list is the sort rank on the menu bar. A top-level item that is not named
// here comes after all of these.
const QStringList TMenuDefinition::TopLevelOrder = {
    QStringLiteral("FileMenu"),       QStringLiteral("partner1"),   QStringLiteral("Vouchers1"),
    QStringLiteral("Pnztr1"),         QStringLiteral("Bank1"),      QStringLiteral("Folyszmla1"),
    QStringLiteral("Stock1"),         QStringLiteral("Service1"),   QStringLiteral("CarsMenu"),
    QStringLiteral("Mileagerecord1"), QStringLiteral("ParamsMenu"), QStringLiteral("CRMmodul2"),
    QStringLiteral("Pellora1"),       QStringLiteral("konyveles"),  QStringLiteral("Help")};
// Compared only in Lint, so an area missing from this list gives a finding and does not stop the
// loading.
const QStringList TMenuDefinition::KnownAreas = {
    QStringLiteral("framework"),  QStringLiteral("language"),   QStringLiteral("shell"),
    QStringLiteral("admin"),      QStringLiteral("documents"),  QStringLiteral("masterdata"),
    QStringLiteral("partners"),   QStringLiteral("vehicles"),   QStringLiteral("service"),
    QStringLiteral("invoicing"),  QStringLiteral("parts"),      QStringLiteral("finance"),
    QStringLiteral("accounting"), QStringLiteral("fleet"),      QStringLiteral("exchange"),
    QStringLiteral("statistics"), QStringLiteral("interfaces"), QStringLiteral("plugins")};

namespace {

// In order: parent, name, caption, text id, command, area, shown rule, enabled rule. Empty cells
// at the end of a row still need their tabs.
constexpr int kColumns = 8;

// Cuts text at every `separator` that stands outside quotes and brackets.
QStringList splitOutside(const QString &text, QChar separator)
{
    QStringList parts;
    // Example: cutting A(1, "x+y") + B at the plus sign gives two parts, because the first plus
    // stands at depth 1 and inside quotes.
    int depth = 0;
    bool inQuote = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Every quote toggles the state, as there is no escape sign. Brackets inside a quoted text
        // do not change the depth.
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (!inQuote && c == QLatin1Char('('))
            ++depth;
        else if (!inQuote && c == QLatin1Char(')'))
            --depth;
        else if (!inQuote && depth == 0 && c == separator) {
            parts.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when it is empty: an empty text gives one empty part, and "a," gives
    // "a" and an empty part.
    parts.append(text.mid(start));
    return parts;
}

// Tries quoted text, whole number, true or false, then a plain name, and throws on the rest. So 12
// becomes an int while "12" in quotes stays text; a plain name and a quoted text both come back as
// strings.
QVariant parseArgument(const QString &raw, const QString &callText)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    const QString arg = raw.trimmed();
    // The count of exactly two refuses input such as "a" "b", which starts and ends with a quote
    // but is not one text.
    if (arg.size() >= 2 && arg.startsWith(QLatin1Char('"')) && arg.endsWith(QLatin1Char('"')) &&
        arg.count(QLatin1Char('"')) == 2)
        return arg.mid(1, arg.size() - 2);
    // Digits that do not fit an int, such as 99999999999, pass the pattern but fail toInt. They
    // then match nothing further down and end in the exception.
    if (number.match(arg).hasMatch()) {
        bool ok = false;
        const int value = arg.toInt(&ok);
        if (ok)
            return value;
    }
    // Must come before the name test, which would accept true and false as names and return them
    // as text.
    if (arg == QLatin1String("true"))
        return true;
    if (arg == QLatin1String("false"))
        return false;
    if (identifier.match(arg).hasMatch())
        return arg;
    throw EMenuDefinitionError(
        {QStringLiteral("command \"%1\": the argument '%2' is not a quoted text, a number or a name")
             .arg(callText, arg)});
}

} // namespace

// ---------------------------------------------------------------------------------
// TMenuCommand

TMenuCommand TMenuCommand::Parse(const QString &commandText, const QString &areaText)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    TMenuCommand command;
    // Without a command the area text is not looked at here; Lint reports an area that stands
    // alone.
    const QString text = commandText.trimmed();
    if (text.isEmpty())
        return command;

    for (const QString &rawCall : splitOutside(text, QLatin1Char('+'))) {
        const QString callText = rawCall.trimmed();
        TMenuCall call;
        call.text = callText;
        const qsizetype open = callText.indexOf(QLatin1Char('('));
        if (open < 0) {
            call.name = callText;
        } else {
            if (!callText.endsWith(QLatin1Char(')')))
                throw EMenuDefinitionError(
                    {QStringLiteral("command \"%1\": the arguments do not end with ')'").arg(callText)});
            call.name = callText.left(open).trimmed();
            // Leaves out the name and both brackets. For Run(12), open is 3 and the size is 7, so
            // 7 - 3 - 2 = 2 characters are taken from position 4.
            const QString inner = callText.mid(open + 1, callText.size() - open - 2);
            // With an odd number of quotes the split below would take the commas after the last
            // quote for quoted text.
            if (inner.count(QLatin1Char('"')) % 2 != 0)
                throw EMenuDefinitionError(
                    {QStringLiteral("command \"%1\": a quoted text is not closed").arg(callText)});
            // Empty brackets mean no arguments. Splitting them would give one empty argument,
            // which parseArgument refuses.
            if (!inner.trimmed().isEmpty()) {
                for (const QString &arg : splitOutside(inner, QLatin1Char(',')))
                    call.args.append(parseArgument(arg, callText));
            }
        }
        // Also catches an empty call, such as the second part of "A +".
        if (!name.match(call.name).hasMatch())
            throw EMenuDefinitionError(
                {QStringLiteral("command \"%1\": '%2' is not a routine name").arg(text, call.name)});
        command.calls.append(call);
    }

    const QString areas = areaText.trimmed();
    if (!areas.isEmpty()) {
        QStringList parts = areas.split(QLatin1Char('+'));
        for (QString &p : parts)
            p = p.trimmed();
        // One area holds for all calls; otherwise the areas go to the calls by position. For "A +
        // B", "parts" marks both, "parts+service" marks A with parts and B with service, and three
        // areas are a fault.
        if (parts.size() == 1) {
            for (TMenuCall &call : command.calls)
                call.area = parts.front();
        } else if (parts.size() == command.calls.size()) {
            for (qsizetype i = 0; i < parts.size(); ++i)
                command.calls[i].area = parts.at(i);
        } else {
            throw EMenuDefinitionError({QStringLiteral("command \"%1\": %2 areas given for %3 calls")
                                            .arg(text)
                                            .arg(parts.size())
                                            .arg(command.calls.size())});
        }
    }
    return command;
}

// Joins the source text of the calls instead of rebuilding it from name and arguments, so quotes
// stay as written. Spacing around the plus signs becomes uniform, and the areas are not part of
// the text.
QString TMenuCommand::ToText() const
{
    QStringList texts;
    for (const TMenuCall &call : calls)
        texts.append(call.text);
    return texts.join(QStringLiteral(" + "));
}

// ---------------------------------------------------------------------------------
// Loading

TMenuDefinition TMenuDefinition::FromResources()
{
    // If the directory has no matching file, the result is an empty definition and not an error.
    const QDir dir(QStringLiteral(":/menu"));
    QStringList paths;
    for (const QString &name : dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name))
        paths.append(dir.filePath(name));
    return FromFiles(paths);
}

TMenuDefinition TMenuDefinition::FromFiles(const QStringList &paths)
{
    QStringList sorted = paths;
    // Compares file names without their directories, because the reading order decides which
    // duplicate counts as the first and how sub-items are ordered. It is a text comparison: 10.tsv
    // comes before 9.tsv.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName() < QFileInfo(b).fileName();
    });
    QList<TMenuSource> sources;
    QStringList errors;
    for (const QString &path : sorted) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            errors.append(QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString()));
            // Goes on to the next path so that the exception lists every unreadable file. Nothing
            // is parsed if one of them fails.
            continue;
        }
        sources.append({QFileInfo(path).fileName(), QString::fromUtf8(file.readAll())});
    }
    if (!errors.isEmpty())
        throw EMenuDefinitionError(errors);
    return FromSources(sources);
}

TMenuDefinition TMenuDefinition::FromText(const QString &text, const QString &name)
{
    return FromSources({{name, text}});
}

TMenuDefinition TMenuDefinition::FromSources(const QList<TMenuSource> &sources)
{
    TMenuDefinition def;
    QStringList errors;
    for (const TMenuSource &source : sources) {
        QString text = source.text;
        // A byte order mark left in place would become part of the first row's parent name or hide
        // its comment sign.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        const QStringList lines = text.split(QLatin1Char('\n'));
        def.m_items.reserve(def.m_items.size() + lines.size());
        for (qsizetype n = 0; n < lines.size(); ++n) {
            // The view and the columns cut from it point into lines, which must stay unchanged
            // during the loop. The item gets copies through toString.
            QStringView line = lines.at(n);
            // Only the carriage return is cut off, not other white space: a tab at the end of the
            // row marks an empty last column.
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // Made only for a fault: the menu is read at every start.
            const auto where = [&source, n] { return QStringLiteral("%1:%2: ").arg(source.name).arg(n + 1); };
            const QList<QStringView> cols = line.split(QLatin1Char('\t'));
            // The row is dropped as a whole, because its cells can no longer be matched to
            // columns. Items that name it as parent are then reported as well.
            if (cols.size() != kColumns) {
                errors.append(where() +
                              QStringLiteral("%1 columns instead of %2").arg(cols.size()).arg(kColumns));
                continue;
            }
            TMenuItemDef item;
            item.file = source.name;
            item.line = int(n + 1);
            item.parent = cols.at(0).trimmed().toString();
            item.name = cols.at(1).trimmed().toString();
            // Not trimmed, unlike the other cells: spaces at the ends belong to the caption.
            item.caption = cols.at(2).toString();
            item.area = cols.at(5).trimmed().toString();
            if (item.parent.isEmpty())
                errors.append(where() + QStringLiteral("the parent is empty"));
            // A row without a name cannot be indexed and is dropped. One without a parent is kept,
            // so that its other cells are still checked.
            if (item.name.isEmpty()) {
                errors.append(where() + QStringLiteral("the name is empty"));
                continue;
            }
            const QStringView textId = cols.at(3).trimmed();
            if (!textId.isEmpty()) {
                bool ok = false;
                item.textId = textId.toInt(&ok);
                if (!ok)
                    errors.append(where() + QStringLiteral("the text id '%1' of %2 is not a whole number")
                                                .arg(textId.toString(), item.name));
            }
            const QString command = cols.at(4).trimmed().toString();
            try {
                // This word has to be tested before Parse, which would accept it as the name of a
                // routine.
                if (command == QLatin1String("submenu")) {
                    item.submenu = true;
                    if (!item.area.isEmpty())
                        errors.append(where() + QStringLiteral("the submenu %1 has an area").arg(item.name));
                } else {
                    item.command = TMenuCommand::Parse(command, item.area);
                }
            } catch (const EMenuDefinitionError &e) {
                errors.append(where() + e.Message());
            }
            const QString shown = cols.at(6).trimmed().toString();
            // The shown rule is required. The enabled rule may be empty, and the search for loops
            // in finish then lets it follow the shown state.
            if (shown.isEmpty()) {
                errors.append(where() + QStringLiteral("the shown rule of %1 is empty").arg(item.name));
            } else {
                try {
                    item.shown = TMenuRule::Parse(shown);
                } catch (const EMenuRuleError &e) {
                    errors.append(
                        where() +
                        QStringLiteral("shown rule of %1: %2 in \"%3\"").arg(item.name, e.Message(), shown));
                }
            }
            const QString enabled = cols.at(7).trimmed().toString();
            try {
                item.enabled = TMenuRule::Parse(enabled);
            } catch (const EMenuRuleError &e) {
                errors.append(
                    where() +
                    QStringLiteral("enabled rule of %1: %2 in \"%3\"").arg(item.name, e.Message(), enabled));
            }
            // The index equals the position in m_items, which the fault messages in finish rely
            // on. A row with a bad rule or command is added too, so that its sub-items still find
            // their parent.
            item.index = int(def.m_items.size());
            def.m_items.append(std::move(item));
        }
    }
    // Runs even after faults in the rows, so that name and parent faults reach the same exception.
    def.finish(errors);
    if (!errors.isEmpty())
        throw EMenuDefinitionError(errors);
    return def;
}

// The steps build on each other: names are indexed before parents are looked up, and parents are
// linked before Descendants is used. The search for rule loops comes last and needs a tree without
// faults.
void TMenuDefinition::finish(QStringList &errors)
{
    // Finds an item by its index, so index and position must agree. They do before the list is
    // replaced and, through the renumbering, after it.
    auto where = [this](int i) {
        return QStringLiteral("%1:%2: ").arg(m_items.at(i).file).arg(m_items.at(i).line);
    };

    // Names; the first row of a duplicate name is the item, the others are faults.
    QList<TMenuItemDef> items;
    items.reserve(m_items.size());
    for (TMenuItemDef &item : m_items) {
        // An item with this name could not be told from the menu bar when another row gives it as
        // parent.
        if (item.name == RootName) {
            errors.append(where(item.index) + QStringLiteral("%1 is the menu bar's own name").arg(item.name));
            continue;
        }
        if (m_index.contains(item.name)) {
            const TMenuItemDef &first = items.at(m_index.value(item.name));
            errors.append(where(item.index) + QStringLiteral("duplicate name %1 (first defined at %2:%3)")
                                                  .arg(item.name, first.file)
                                                  .arg(first.line));
            continue;
        }
        // Dropped rows leave gaps, so the kept ones are numbered again: rows A, A, B end up as A =
        // 0 and B = 1. The name must be read for the index before the item is moved away.
        item.index = int(items.size());
        m_index.insert(item.name, item.index);
        items.append(std::move(item));
    }
    m_items = std::move(items);

    // Parents, after every file has been read.
    for (TMenuItemDef &item : m_items) {
        // A parentIndex of -1 means the menu bar, -2 means no usable parent, and 0 or more is the
        // parent's position.
        if (item.parent == RootName) {
            item.parentIndex = -1;
            continue;
        }
        const int parent = IndexOf(item.parent);
        // An empty parent was already reported with its row, so it adds no second message.
        if (parent < 0) {
            if (!item.parent.isEmpty())
                errors.append(where(item.index) +
                              QStringLiteral("unknown parent %1 of %2").arg(item.parent, item.name));
            item.parentIndex = -2; // not in the tree
            continue;
        }
        item.parentIndex = parent;
        // Items are visited by index, so sub-items keep their reading order. The parent may stand
        // in a later row or file than its sub-item.
        m_items[parent].children.append(item.index);
    }
    // Every item must reach the menu bar.
    for (const TMenuItemDef &item : m_items) {
        int p = item.parentIndex;
        int steps = 0;
        // A path without a loop has fewer steps than there are items, so the limit ends the walk
        // inside a loop. If A and B name each other as parent, p is still 0 or more after 3 steps
        // and both are reported.
        while (p >= 0 && steps <= m_items.size()) {
            p = m_items.at(p).parentIndex;
            ++steps;
        }
        if (p >= 0)
            errors.append(where(item.index) + QStringLiteral("the parents of %1 form a loop").arg(item.name));
    }

    // The menu bar: the fixed order first, then the others as they were read.
    QList<int> top;
    for (const TMenuItemDef &item : m_items) {
        if (item.parentIndex == -1)
            top.append(item.index);
    }
    // Names outside the list share the rank 15, one more than the rank 14 of Help.
    auto rank = [](const QString &name) {
        const qsizetype r = TopLevelOrder.indexOf(name);
        return r < 0 ? TopLevelOrder.size() : r;
    };
    // The sort has to be stable, since the items that share the last rank must keep their reading
    // order.
    std::stable_sort(top.begin(), top.end(),
                     [&](int a, int b) { return rank(m_items.at(a).name) < rank(m_items.at(b).name); });
    m_topLevel = top;

    m_accounting = QList<bool>(m_items.size(), false);
    const int accounting = IndexOf(AccountingRoot);
    // Marks the item and everything below it, but only if it sits on the menu bar; otherwise all
    // flags stay false. Descendants comes to an end here because each item has one parent, so no
    // loop can hang below a top-level item.
    if (accounting >= 0 && m_items.at(accounting).parentIndex == -1) {
        m_accounting[accounting] = true;
        for (int d : Descendants(accounting))
            m_accounting[d] = true;
    }

    // Items named by rules.
    bool refsKnown = true;
    for (const TMenuItemDef &item : m_items) {
        for (int column = 0; column < 2; ++column) {
            const TMenuRule &rule = column == 0 ? item.shown : item.enabled;
            QStringList shown, enabled;
            rule.CollectItemRefs(&shown, &enabled);
            for (const QString &name : shown + enabled) {
                // Unknown names must be found now: further down IndexOf is used without a test,
                // and its negative result would give a wrong node number.
                if (!m_index.contains(name)) {
                    refsKnown = false;
                    errors.append(where(item.index) +
                                  QStringLiteral("the %1 rule of %2 names the unknown item %3")
                                      .arg(column == 0 ? QStringLiteral("shown") : QStringLiteral("enabled"),
                                           item.name, name));
                }
            }
        }
    }
    // The search below also walks Descendants from any item, which would not end if the parents
    // form a loop.
    if (!refsKnown || !errors.isEmpty())
        return;

    // Rules that depend on themselves. A node is a rule result: 0 = shown, 1 = enabled
    // while the shown rules run, 2 = enabled after the tidy (the shown states are final
    // then, so only enabled states link).
    const int n = int(m_items.size());
    // Lists the nodes whose result this node needs. The node number is kind * n + index: with 100
    // items, item 5 has the nodes 5, 105 and 205.
    auto deps = [&](int node) {
        QList<int> out;
        const int i = node % n;
        const int kind = node / n;
        const TMenuItemDef &item = m_items.at(i);
        auto addRule = [&](const TMenuRule &rule, bool afterTidy) {
            QStringList shown, enabled;
            rule.CollectItemRefs(&shown, &enabled);
            if (!afterTidy) {
                for (const QString &s : shown)
                    out.append(IndexOf(s));
                for (const QString &e : enabled)
                    out.append(n + IndexOf(e));
                // A rule that asks whether something below is shown depends on the shown state of
                // each counted leaf under the item. The submenus in between are not linked.
                if (rule.UsesBelowShown()) {
                    for (int d : Descendants(i)) {
                        if (m_items.at(d).IsCountedLeaf())
                            out.append(d);
                    }
                }
            } else {
                for (const QString &e : enabled)
                    out.append(2 * n + IndexOf(e));
            }
        };
        if (kind == 0)
            addRule(item.shown, false);
        else if (kind == 1) {
            // Without an enabled rule the enabled state comes from the item's own shown state,
            // which is node i. After the tidy that state is final, so the last kind gets no link
            // in this case.
            if (item.enabled.IsEmpty())
                out.append(i);
            else
                addRule(item.enabled, false);
        } else if (!item.enabled.IsEmpty()) {
            addRule(item.enabled, true);
        }
        return out;
    };
    auto nodeText = [&](int node) {
        const QString &name = m_items.at(node % n).name;
        switch (node / n) {
        case 0:
            return QStringLiteral("`%1` shown").arg(name);
        case 1:
            return QStringLiteral("`%1` enabled").arg(name);
        default:
            return QStringLiteral("`%1` enabled (after the tidy)").arg(name);
        }
    };
    QList<char> colour(3 * n, 0); // 0 new, 1 on the path, 2 done
    QList<int> path;
    QSet<int> reported;
    // Walks depth first along the links. The path holds the nodes from the start to the current
    // one, which are exactly those with colour 1.
    std::function<void(int)> visit = [&](int node) {
        colour[node] = 1;
        path.append(node);
        for (int next : deps(node)) {
            // A link back to a node on the path closes a loop, and the path from that node onwards
            // is the loop. With the path A, B, C and a link from C to B, the message shows B -> C
            // -> B.
            if (colour.at(next) == 1) {
                const qsizetype from = path.indexOf(next);
                QStringList steps;
                for (qsizetype k = from; k < path.size(); ++k)
                    steps.append(nodeText(path.at(k)));
                steps.append(nodeText(next));
                // Keyed by item and not by node, so an item where loops close in more than one
                // kind of result gets one message.
                if (!reported.contains(next % n)) {
                    reported.insert(next % n);
                    errors.append(where(next % n) + QStringLiteral("the rules depend on themselves: %1")
                                                        .arg(steps.join(QStringLiteral(" -> "))));
                }
            } else if (colour.at(next) == 0) {
                visit(next);
            }
        }
        path.removeLast();
        // Finished nodes are not entered again, so every node is expanded once, however many rules
        // name it.
        colour[node] = 2;
    };
    // Every node is tried as a start, because a loop need not be reachable from the nodes visited
    // so far.
    for (int node = 0; node < 3 * n; ++node) {
        if (colour.at(node) == 0)
            visit(node);
    }
}

// ---------------------------------------------------------------------------------
// Queries

const TMenuItemDef *TMenuDefinition::Find(const QString &name) const
{
    const int i = IndexOf(name);
    // The pointer leads into this definition's own list and must not be used after the definition
    // is gone.
    return i < 0 ? nullptr : &m_items.at(i);
}

// Each item comes directly before its own sub-items, and the item asked for is not included. The
// parents must be free of loops, or the walk does not end.
QList<int> TMenuDefinition::Descendants(int index) const
{
    QList<int> out;
    std::function<void(int)> walk = [&](int i) {
        for (int c : m_items.at(i).children) {
            out.append(c);
            walk(c);
        }
    };
    walk(index);
    return out;
}

QStringList TMenuDefinition::Lint() const
{
    QStringList out;
    for (const TMenuItemDef &item : m_items) {
        const QString where = QStringLiteral("%1:%2: %3: ").arg(item.file).arg(item.line).arg(item.name);
        if (item.submenu && item.children.isEmpty())
            out.append(where + QStringLiteral("a submenu without items"));
        // Sub-items are linked by the parent's name alone, whatever its command column says, so
        // the two can disagree.
        if (!item.submenu && !item.children.isEmpty())
            out.append(where + QStringLiteral("has items below it but its command is not \"submenu\""));
        if (item.IsSeparator() && (item.submenu || !item.command.IsEmpty()))
            out.append(where + QStringLiteral("a separator with a command"));
        if (item.IsSeparator() && !item.enabled.IsEmpty())
            out.append(where + QStringLiteral("a separator with an enabled rule"));
        if (!item.command.IsEmpty()) {
            // Each call is checked for itself, so one command can give several findings.
            for (const TMenuCall &call : item.command.calls) {
                if (call.area.isEmpty())
                    out.append(where + QStringLiteral("the command %1 has no area").arg(call.name));
                else if (!KnownAreas.contains(call.area))
                    out.append(where + QStringLiteral("unknown area \"%1\"").arg(call.area));
            }
        } else if (!item.submenu && !item.area.isEmpty()) {
            out.append(where + QStringLiteral("an area without a command"));
        }
        if ((item.shown.UsesBelowShown() || item.enabled.UsesBelowShown()) && item.children.isEmpty())
            out.append(where + QStringLiteral("\"an item below it is shown\" with nothing below it"));
        // A caption made only of spaces counts as missing here, although loading keeps it as it
        // is.
        if (item.caption.trimmed().isEmpty() && item.textId == 0)
            out.append(where + QStringLiteral("neither a caption nor a text id"));
    }
    return out;
}
