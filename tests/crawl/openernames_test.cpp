// Every routine name that a window calls through the registry of openers is registered
// once the program's areas are, as at start: a name nobody registers makes the program
// answer "not available" however far its window is built. The names are read from the
// sources: TModuleOpeners::Call and IsRegistered with a literal name (or a variable of the
// same file holding one), and the partner events' table of openers (call("Name", ...)).

#include "programmodules.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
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
    static const QRegularExpression plain(QStringLiteral(R"re(^"(\w+)"$)re"));
    static const QRegularExpression identifier(QStringLiteral(R"(^\w+$)"));
    QStringList names;
    for (const auto &m : literal.globalMatch(argument))
        names << m.captured(1);
    if (const auto m = plain.match(argument); m.hasMatch())
        names << m.captured(1);
    if (names.isEmpty() && identifier.match(argument).hasMatch()) {
        const QRegularExpression set(QStringLiteral(R"re(\b%1\s*=\s*QStringLiteral\("(\w+)"\))re")
                                         .arg(QRegularExpression::escape(argument)));
        for (const auto &m : set.globalMatch(text))
            names << m.captured(1);
    }
    return names;
}

// A name handed in by the caller: the argument is (a conversion of) a parameter of the
// function the call stands in. The names are then those the file's calls of that
// function give at the parameter's place.
QStringList NamesPassedIn(const QString &argument, qsizetype at, const QString &text)
{
    static const QRegularExpression wrapped(QStringLiteral(R"(^(?:QString::from\w+\(|QLatin1String\()?(\w+)\)?$)"));
    const auto inner = wrapped.match(argument);
    if (!inner.hasMatch())
        return {};
    const QString parameter = inner.captured(1);
    // The nearest function definition before the call with that parameter.
    const QRegularExpression definition(
        QStringLiteral(R"(\b(\w+)\(([^;{}()]*\b%1\b[^;{}()]*)\)\s*(?:const\s*)?\{)")
            .arg(QRegularExpression::escape(parameter)));
    QString function;
    int index = -1;
    for (const auto &m : definition.globalMatch(text.left(at))) {
        function = m.captured(1);
        const QStringList parameters = m.captured(2).split(u',');
        for (int i = 0; i < parameters.size(); ++i)
            if (QRegularExpression(QStringLiteral(R"(\b%1\s*$)").arg(QRegularExpression::escape(parameter)))
                    .match(parameters.at(i).trimmed())
                    .hasMatch())
                index = i;
    }
    if (function.isEmpty() || index < 0)
        return {};
    QStringList names;
    const QRegularExpression calls(QStringLiteral(R"(\b%1\()").arg(QRegularExpression::escape(function)));
    for (const auto &m : calls.globalMatch(text)) {
        const QStringList args = CallArguments(text, m.capturedEnd() - 1);
        if (args.size() > index)
            names << NamesOf(args.at(index), text);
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
            if (args.size() > position) {
                QStringList names = NamesOf(args.at(position), text);
                if (names.isEmpty())
                    names = NamesPassedIn(args.at(position), m.capturedStart(), text);
                for (const QString &name : std::as_const(names))
                    note(name, m.capturedStart());
            }
        }
        for (const auto &m : table.globalMatch(text))
            note(m.captured(1), m.capturedStart());
    }
    return called;
}

} // namespace

TEST(OpenerNames, ANameHandedToARoutineThatCallsTheRegistryIsReadFromItsCallers)
{
    // Read as the sources are read: the routine's parameter, converted or not, stands for
    // the literals its calls give at that place.
    const QString text = QStringLiteral(R"(
bool SourceMissing(QWidget *owner, bool filled, const char *opener, const QVariantList &args)
{
    TModuleOpeners::Call(owner, QString::fromLatin1(opener), args, QStringLiteral("parts"));
    return true;
}
void a() { SourceMissing(this, bool(x()), "ChooseTenderItems", {customer_id}); }
void b() { if (SourceMissing(this, y, "OpenStoreListChooser", {1, 2})) return; }
void c(const QString &name) { TModuleOpeners::Call(nullptr, name, {}); }
)");
    const qsizetype call = text.indexOf(QStringLiteral("TModuleOpeners::Call("));
    const QStringList args = CallArguments(text, call + qsizetype(strlen("TModuleOpeners::Call")));
    ASSERT_EQ(args.size(), 4);
    EXPECT_TRUE(NamesOf(args.at(1), text).isEmpty());
    EXPECT_EQ(NamesPassedIn(args.at(1), call, text),
              (QStringList{QStringLiteral("ChooseTenderItems"), QStringLiteral("OpenStoreListChooser")}));
    // A name the caller makes at run time stands for none.
    const qsizetype other = text.lastIndexOf(QStringLiteral("TModuleOpeners::Call("));
    const QStringList otherArgs = CallArguments(text, other + qsizetype(strlen("TModuleOpeners::Call")));
    EXPECT_TRUE(NamesPassedIn(otherArgs.at(1), other, text).isEmpty());
}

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

// The program's start (its areas joined as RegisterProgramModules joins them) fills every
// service slot a window calls: through RunSlot or AskSlot, or by calling the slot's hook
// itself. A slot may stay empty only where the code names its fallback with the reason.
// The calls are read from the sources, the fill from the running program: each slot's
// accessor notes its slot (QIRO_NOTE_SLOT), and a slot the start never touched is empty.
TEST(OpenerNames, EveryServiceSlotAWindowCallsIsFilledByTheProgramsStart)
{
    static const QRegularExpression slotCall(QStringLiteral(R"(\b(?:RunSlot|AskSlot)\(\s*(?:\w+::)*(\w+)\(\))"));
    static const QRegularExpression hookCall(QStringLiteral(R"(\b(\w+)\(\)\()"));
    static const QRegularExpression accessor(
        QStringLiteral(R"((\w+)\(\)\s*\n\{\n\s*static [^\n]*;\n\s*QIRO_NOTE_SLOT\()"));
    const QString root = qiro::test::SourceFolder();
    QMap<QString, QStringList> run, hooked;
    QSet<QString> noting;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const auto where = [&](qsizetype at) {
            return path.mid(root.size() + 1) + u':' + QString::number(text.left(at).count(u'\n') + 1);
        };
        for (const auto &m : slotCall.globalMatch(text))
            run[m.captured(1)] << where(m.capturedStart());
        for (const auto &m : hookCall.globalMatch(text))
            hooked[m.captured(1)] << where(m.capturedStart());
        for (const auto &m : accessor.globalMatch(text))
            noting.insert(m.captured(1));
    }
    // The reading finds both kinds of call and the accessors that note their slot.
    ASSERT_GT(run.size(), 200);
    for (const char *name : {"CheckOpenWorkOrdersSlot", "IsInvoicePayableInfoUsedSlot"})
        ASSERT_TRUE(run.contains(QLatin1String(name))) << name;
    for (const char *name : {"TenderItems", "WeeklyPlannerOpener"})
        ASSERT_TRUE(hooked.contains(QLatin1String(name)) && noting.contains(QLatin1String(name))) << name;

    RegisterProgramModules();
    QMap<QString, bool> filled; // name -> every slot of that name filled
    for (const qiro::TNotedSlot &slot : qiro::NotedServiceSlots())
        filled[slot.name] = filled.value(slot.name, true) && slot.filled;
    const QMap<QString, QString> fallbacks = qiro::ServiceFallbacks();
    QMap<QString, QStringList> called = run;
    for (auto it = hooked.cbegin(); it != hooked.cend(); ++it)
        if (noting.contains(it.key()))
            called[it.key()] << it.value();
    for (auto it = called.cbegin(); it != called.cend(); ++it) {
        // A slot run through the registry's helpers notes itself, so that none goes unchecked.
        EXPECT_TRUE(noting.contains(it.key())) << it.key().toStdString() << " does not note its slot";
        if (fallbacks.contains(it.key())) {
            EXPECT_FALSE(fallbacks.value(it.key()).trimmed().isEmpty()) << it.key().toStdString();
            continue;
        }
        EXPECT_TRUE(filled.value(it.key(), false))
            << it.key().toStdString() << " is left empty by the program's start; called at "
            << it.value().join(u',').toStdString();
    }
}
