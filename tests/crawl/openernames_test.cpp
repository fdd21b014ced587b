// Every routine name that a window calls through the registry of openers is registered
// once the program's areas are, as at start: a name nobody registers makes the program
// answer "not available" however far its window is built. The names are read from the
// sources: TModuleOpeners::Call and IsRegistered with a literal name (or a variable of the
// same file holding one), and the partner events' table of openers (call("Name", ...)).

#include "programmodules.h"
#include "shell/moduleopeners.h"
#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// The top-level arguments of the call whose "(" is at open.
QStringList CallArguments(const QString &text, qsizetype open)
{
    QStringList args;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'\\' && i + 1 < text.size())
                current += text.at(i++);
            else if (c == u'"')
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'(' || c == u'{' || c == u'[') {
            ++depth;
        } else if (c == u')' || c == u'}' || c == u']') {
            if (depth == 0) {
                args << current.trimmed();
                return args;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            args << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return args;
}

// The names one argument stands for: its literals, or the literal a variable of the file
// is set to; nothing for a name made at run time.
QStringList NamesOf(const QString &argument, const QString &text)
{
    static const QRegularExpression literal(QStringLiteral(R"re(QStringLiteral\("(\w+)"\))re"));
    static const QRegularExpression identifier(QStringLiteral(R"(^\w+$)"));
    QStringList names;
    for (const auto &m : literal.globalMatch(argument))
        names << m.captured(1);
    if (names.isEmpty() && identifier.match(argument).hasMatch()) {
        const QRegularExpression set(QStringLiteral(R"re(\b%1\s*=\s*QStringLiteral\("(\w+)"\))re")
                                         .arg(QRegularExpression::escape(argument)));
        for (const auto &m : set.globalMatch(text))
            names << m.captured(1);
    }
    return names;
}

// Name -> the places ("src/crm/customerevents.cpp:1107") that call it.
QMap<QString, QStringList> CalledOpenerNames(const QString &root)
{
    static const QRegularExpression registry(QStringLiteral(R"(TModuleOpeners::(Call|IsRegistered)\()"));
    static const QRegularExpression table(QStringLiteral(R"re(\bcall\("(\w+)")re"));
    QMap<QString, QStringList> called;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        if (path.endsWith(QStringLiteral("/shell/moduleopeners.cpp")))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString where = path.mid(root.size() + 1);
        const auto note = [&](const QString &name, qsizetype at) {
            called[name] << where + u':' + QString::number(text.left(at).count(u'\n') + 1);
        };
        for (const auto &m : registry.globalMatch(text)) {
            const QStringList args = CallArguments(text, m.capturedEnd() - 1);
            const qsizetype position = m.captured(1) == QLatin1String("Call") ? 1 : 0;
            if (args.size() > position)
                for (const QString &name : NamesOf(args.at(position), text))
                    note(name, m.capturedStart());
        }
        for (const auto &m : table.globalMatch(text))
            note(m.captured(1), m.capturedStart());
    }
    return called;
}

} // namespace

TEST(OpenerNames, EveryNameAWindowCallsIsRegisteredByTheProgramsAreas)
{
    const QMap<QString, QStringList> called = CalledOpenerNames(qiro::test::SourceFolder());
    // The reading finds each form of call: a literal, a variable, the events' table.
    ASSERT_GT(called.size(), 50);
    for (const char *name :
         {"ShowMixedLog", "AskDocumentProject", "ShowSentDemandNotes", "OpenDotInSpreadSheet"})
        ASSERT_TRUE(called.contains(QLatin1String(name))) << name;

    RegisterProgramModules();
    // Called, and no window of this program answers them: each says "not available". A
    // window built for one of them must take it off this list.
    const QSet<QString> unbuilt{
        // The project pickers of the projects area, asked only when no area fills their
        // service (the fleet area does).
        QStringLiteral("SelectProject"),
        QStringLiteral("SelectProjectForSearch"),
    };
    for (auto it = called.cbegin(); it != called.cend(); ++it) {
        if (unbuilt.contains(it.key()))
            EXPECT_FALSE(TModuleOpeners::IsRegistered(it.key()))
                << it.key().toStdString() << " is registered now";
        else
            EXPECT_TRUE(TModuleOpeners::IsRegistered(it.key()))
                << it.key().toStdString() << " called at "
                << it.value().join(QStringLiteral(", ")).toStdString();
    }
    for (const QString &name : unbuilt)
        EXPECT_TRUE(called.contains(name)) << name.toStdString() << " is no longer called";
}

// A service a window calls through RunSlot says "not available" while its slot is empty:
// every slot reached that way is filled by one of the program's areas. The slots are
// C++ accessors rather than names the registry knows, so the fill is read from the
// sources as the calls are (an assignment "NameSlot() = ..." under src/).
TEST(OpenerNames, EverySlotThatACommandRunsIsFilledByAnArea)
{
    static const QRegularExpression run(QStringLiteral(R"(\bRunSlot\(\s*(?:\w+::)*(\w+)\(\))"));
    static const QRegularExpression fill(QStringLiteral(R"(\b(\w+)\(\)\s*=(?!=))"));
    const QString root = qiro::test::SourceFolder();
    QMap<QString, QStringList> reached;
    QSet<QString> filled;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &m : run.globalMatch(text))
            reached[m.captured(1)] << path.mid(root.size() + 1) + u':' +
                                          QString::number(text.left(m.capturedStart()).count(u'\n') + 1);
        for (const auto &m : fill.globalMatch(text))
            filled.insert(m.captured(1));
    }
    // The reading finds the calls in their forms (qualified, on a line of their own).
    ASSERT_GT(reached.size(), 200);
    ASSERT_TRUE(reached.contains(QStringLiteral("ShowCloseDatesSlot")));
    for (auto it = reached.cbegin(); it != reached.cend(); ++it)
        EXPECT_TRUE(filled.contains(it.key()))
            << it.key().toStdString() << " is filled by no area; run at " << it.value().join(u',').toStdString();
}
