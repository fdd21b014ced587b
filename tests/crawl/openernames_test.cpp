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
    // A name picked by a condition: each of its literals.
    static const QRegularExpression choice(QStringLiteral(R"re(^[^"?]+\?\s*"(\w+)"\s*:\s*"(\w+)"$)re"));
    if (const auto m = choice.match(argument); m.hasMatch())
        names << m.captured(1) << m.captured(2);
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

namespace {

// The service accessors of the sources. An accessor is a function returning a reference
// to a static hook of its own (a std::function or an alias of one); it is a service slot
// when it starts empty, says "not available", or holds an array of hooks (one per kind).
struct TSlotAccessor
{
    QString name, where;
    bool service = false, notes = false;
    QString fallback; // what happens while it is empty, where the accessor says so
};

struct TSlotReading
{
    QList<TSlotAccessor> accessors;
    QSet<QString> noting;
    QMap<QString, QString> fallbacks;
    // Accessor name -> the places that use the hook ("src/x.cpp:12 (Tform::method)").
    QMap<QString, QStringList> used;
};

// The text of the block whose "{" is at open.
QString BlockAt(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == u'{')
            ++depth;
        else if (text.at(i) == u'}' && --depth == 0)
            return text.mid(open, i - open + 1);
    }
    return text.mid(open);
}

// The initializer of a static after its name, up to its ";".
QString InitializerAt(const QString &text, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u';' && depth == 0)
            return text.mid(from, i - from).trimmed();
    }
    return text.mid(from).trimmed();
}

TSlotReading ReadServiceSlots(const QMap<QString, QString> &sources)
{
    static const QRegularExpression alias(
        QStringLiteral(R"((?:using\s+(\w+)\s*=\s*std::function<|typedef\s+std::function<[^;]*>\s*(\w+)\s*;))"));
    static const QRegularExpression definition(
        QStringLiteral(R"(&\s*((?:\w+::)*)(\w+)\(([^()]*)\)\s*(?:const\s*)?\{)"));
    static const QRegularExpression firstStatic(
        QStringLiteral(R"(^\{(?:\s*//[^\n]*\n)*\s*static\s+(?:const\s+)?(.+?)\s+(\w+)\s*(\[[^\]]*\])?\s*([;={(]))"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression emptyInit(QStringLiteral(R"(^(?:=\s*)?(?:\{\s*\}|nullptr)?$)"));
    static const QRegularExpression qualifier(QStringLiteral(R"(^(?:\w+::)*)"));
    static const QRegularExpression fallbackNote(QStringLiteral(R"re(QIRO_NOTE_SLOT_OR\(\s*\w+\s*,\s*"([^"]*)")re"));
    QSet<QString> aliases;
    for (const QString &text : sources)
        for (const auto &m : alias.globalMatch(text))
            aliases.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    TSlotReading reading;
    for (auto file = sources.cbegin(); file != sources.cend(); ++file) {
        const QString &text = file.value();
        for (const auto &m : definition.globalMatch(text)) {
            const QString block = BlockAt(text, m.capturedEnd() - 1);
            const auto s = firstStatic.match(block);
            if (!s.hasMatch())
                continue;
            const QString type = s.captured(1).trimmed();
            if (!type.startsWith(QLatin1String("std::function<")) &&
                !aliases.contains(QString(type).remove(qualifier)))
                continue;
            const QString init = InitializerAt(block, s.capturedStart(4));
            TSlotAccessor accessor;
            accessor.name = m.captured(2);
            accessor.where = file.key() + u':' + QString::number(text.left(m.capturedStart()).count(u'\n') + 1);
            // A default that says "not available" is no filling: it counts as empty.
            accessor.service = emptyInit.match(init).hasMatch() || init.contains(QLatin1String("NotAvailable")) ||
                               !s.captured(3).isEmpty();
            accessor.notes = block.contains(QLatin1String("QIRO_NOTE_SLOT"));
            if (const auto f = fallbackNote.match(block); f.hasMatch()) {
                accessor.fallback = f.captured(1);
                reading.fallbacks.insert(accessor.name, accessor.fallback);
            }
            if (accessor.notes)
                reading.noting.insert(accessor.name);
            reading.accessors << accessor;
        }
    }
    // Every use of a noting accessor outside its definitions and its fills: a call in any
    // form (with arguments, through a local reference, handed to RunSlot or AskSlot).
    static const QRegularExpression call(QStringLiteral(R"(\b(\w+)\()"));
    static const QRegularExpression enclosing(
        QStringLiteral(R"(\n(?:[\w:<>*&,]+[ \t*&]+)*((?:\w+::)*\w+)\([^;{}]*\)\s*(?:const\s*)?\{)"));
    static const QRegularExpression fill(QStringLiteral(R"(^\s*=[^=])"));
    static const QRegularExpression body(QStringLiteral(R"(^\s*(?:const\s*)?\{)"));
    const auto isName = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    for (auto file = sources.cbegin(); file != sources.cend(); ++file) {
        const QString &text = file.value();
        QList<QPair<qsizetype, QString>> functions; // where each function's definition starts
        bool functionsRead = false;
        for (const auto &m : call.globalMatch(text)) {
            const QString name = m.captured(1);
            if (!reading.noting.contains(name))
                continue;
            // Back over the qualifiers and blanks: a reference type before it is a
            // declaration or the definition ("&&" is a condition).
            qsizetype before = m.capturedStart();
            while (before >= 2 && text.at(before - 1) == u':' && text.at(before - 2) == u':') {
                before -= 2;
                while (before > 0 && isName(text.at(before - 1)))
                    --before;
            }
            while (before > 0 && text.at(before - 1).isSpace())
                --before;
            if (before > 0 && text.at(before - 1) == u'&' && (before < 2 || text.at(before - 2) != u'&'))
                continue;
            qsizetype close = m.capturedEnd() - 1;
            for (int depth = 0; close < text.size(); ++close) {
                if (text.at(close) == u'(')
                    ++depth;
                else if (text.at(close) == u')' && --depth == 0)
                    break;
            }
            const QString after = text.mid(close + 1, 12);
            if (fill.match(after).hasMatch())
                continue; // a fill
            if (body.match(after).hasMatch())
                continue; // a definition without a reference type before it
            if (!functionsRead) {
                for (const auto &f : enclosing.globalMatch(text))
                    functions.append({f.capturedStart(), f.captured(1)});
                functionsRead = true;
            }
            QString where = file.key() + u':' + QString::number(text.left(m.capturedStart()).count(u'\n') + 1);
            QString function;
            for (const auto &[at, defined] : std::as_const(functions)) {
                if (at >= m.capturedStart())
                    break;
                function = defined;
            }
            if (!function.isEmpty())
                where += QStringLiteral(" (%1)").arg(function);
            reading.used[name] << where;
        }
    }
    return reading;
}

QMap<QString, QString> ProgramSources()
{
    const QString root = qiro::test::SourceFolder();
    QMap<QString, QString> sources;
    QDirIterator files(root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources.insert(path.mid(root.size() + 1), QString::fromUtf8(file.readAll()));
    }
    return sources;
}

// What the guard says of the program's start: one line per slot a window uses that the
// start leaves empty, naming the slot (and its kind) and where it is used.
QStringList UnfilledServiceSlots(const TSlotReading &reading)
{
    QMap<QString, QStringList> empty; // name -> the kinds left empty ("" for a single slot)
    QSet<QString> noted;
    for (const qiro::TNotedSlot &slot : qiro::NotedServiceSlots()) {
        noted.insert(slot.name);
        if (!slot.filled)
            empty[slot.name] << slot.part;
    }
    const QMap<QString, QString> fallbacks = qiro::ServiceFallbacks();
    QStringList findings;
    for (auto it = reading.used.cbegin(); it != reading.used.cend(); ++it) {
        if (fallbacks.contains(it.key()) || reading.fallbacks.contains(it.key()))
            continue;
        // A slot nobody touched since the start is empty too.
        if (!noted.contains(it.key()) || empty.contains(it.key())) {
            QStringList kinds = empty.value(it.key());
            kinds.removeAll(QString());
            findings << it.key() + (kinds.isEmpty() ? QString() : u'[' + kinds.join(u',') + u']') +
                            QStringLiteral(" is left empty by the program's start; used at ") + it.value().join(u',');
        }
    }
    return findings;
}

} // namespace

TEST(OpenerNames, TheSlotReadingSeesEveryFormOfAccessorAndUse)
{
    // Read as the sources are read: an accessor with a parameter and an array of hooks, a
    // default that says "not available", a hook called through a local reference, handed
    // to RunSlot, or called directly; fills and declarations are no uses.
    const QMap<QString, QString> sources{
        {QStringLiteral("src/a/kinds.cpp"), QStringLiteral(R"(
TChooser &KindChooserHook(TKind kind)
{
    static TChooser hooks[kindCount] = {&ChooseFirst};
    static const char *const kinds[kindCount] = {"first", "second"};
    QIRO_NOTE_SLOTS(hooks, kinds);
    return hooks[kind];
}
std::function<bool(QWidget *, int &)> &
TForm::AddressChooser()
{
    // A comment before the static.
    static std::function<bool(QWidget *, int &)> hook = [](QWidget *, int &) {
        pdShowMessage(TModuleOpeners::NotAvailableText({QStringLiteral("partners")}));
        return false;
    };
    return hook;
}
std::function<QString()> &TForm::FolderHook()
{
    static std::function<QString()> hook = [] { return QDir::homePath(); };
    return hook;
}
std::function<void()> &BeepHook()
{
    static std::function<void()> hook;
    QIRO_NOTE_SLOT_OR(hook, "the desktop beeps");
    return hook;
}
void TForm::ChooseRef(int kind)
{
    const TChooser &chooser = KindChooserHook(TKind(kind));
    if (!chooser)
        return;
}
)")},
        {QStringLiteral("src/b/form.cpp"), QStringLiteral(R"(
using TChooser = std::function<bool(QWidget *, const QString &)>;
void Tother_frm::buttonClick()
{
    if (qiro::RunSlot(TForm::AddressChooser(), "partners", false, this, id))
        return;
}
void Register()
{
    KindChooserHook(kindSecond) = [](QWidget *, const QString &) { return true; };
    TForm::AddressChooser() = nullptr;
}
)")},
    };
    const TSlotReading reading = ReadServiceSlots(sources);
    QMap<QString, TSlotAccessor> accessors;
    for (const TSlotAccessor &a : reading.accessors)
        accessors.insert(a.name, a);
    ASSERT_TRUE(accessors.contains(QStringLiteral("KindChooserHook")));
    EXPECT_TRUE(accessors.value(QStringLiteral("KindChooserHook")).service);
    EXPECT_TRUE(accessors.value(QStringLiteral("KindChooserHook")).notes);
    ASSERT_TRUE(accessors.contains(QStringLiteral("AddressChooser")));
    EXPECT_TRUE(accessors.value(QStringLiteral("AddressChooser")).service) << "a not-available default is empty";
    EXPECT_FALSE(accessors.value(QStringLiteral("AddressChooser")).notes);
    ASSERT_TRUE(accessors.contains(QStringLiteral("FolderHook")));
    EXPECT_FALSE(accessors.value(QStringLiteral("FolderHook")).service) << "a working default";
    EXPECT_EQ(reading.fallbacks.value(QStringLiteral("BeepHook")), QStringLiteral("the desktop beeps"));
    EXPECT_EQ(reading.used.value(QStringLiteral("KindChooserHook")),
              QStringList{QStringLiteral("src/a/kinds.cpp:32 (TForm::ChooseRef)")});
}

TEST(OpenerNames, AnOpenerNamePickedByATernaryStandsForBothNames)
{
    const QString text = QStringLiteral(R"(
void a(bool used) { TModuleOpeners::Call(this, used ? "OpenUsedCard" : "OpenNewCard", {}, QStringLiteral("x")); }
)");
    const qsizetype call = text.indexOf(QStringLiteral("TModuleOpeners::Call("));
    const QStringList args = CallArguments(text, call + qsizetype(strlen("TModuleOpeners::Call")));
    EXPECT_EQ(NamesOf(args.at(1), text), (QStringList{QStringLiteral("OpenUsedCard"), QStringLiteral("OpenNewCard")}));
}

// The program's start (its areas joined as RegisterProgramModules joins them) fills every
// service slot a window uses, whatever the form of the use. A slot may stay empty only
// where the code names its fallback with the reason. Every service accessor notes its slot
// (QIRO_NOTE_SLOT, QIRO_NOTE_SLOTS for an array of kinds); the uses are read from the
// sources, the fill from the running program, and a slot the start never touched is empty.
TEST(OpenerNames, EveryServiceSlotAWindowCallsIsFilledByTheProgramsStart)
{
    static const QRegularExpression slotCall(QStringLiteral(R"(\b(?:RunSlot|AskSlot)\(\s*(?:\w+::)*(\w+)\()"));
    const QMap<QString, QString> sources = ProgramSources();
    const TSlotReading reading = ReadServiceSlots(sources);
    // The reading finds the accessors in their forms and the uses in theirs.
    ASSERT_GT(reading.noting.size(), 300);
    for (const char *name : {"TenderItems", "WeeklyPlannerOpener", "RecordChooserHook", "ChooseCusEmailAddress",
                             "CheckOpenWorkOrdersSlot"})
        ASSERT_TRUE(reading.used.contains(QLatin1String(name)) && reading.noting.contains(QLatin1String(name)))
            << name;
    // Every service accessor notes its slot one way.
    for (const TSlotAccessor &accessor : reading.accessors)
        EXPECT_TRUE(!accessor.service || accessor.notes)
            << accessor.name.toStdString() << " at " << accessor.where.toStdString() << " does not note its slot";
    // A slot run through the registry's helpers is an accessor that notes itself.
    for (auto file = sources.cbegin(); file != sources.cend(); ++file)
        for (const auto &m : slotCall.globalMatch(file.value()))
            EXPECT_TRUE(reading.noting.contains(m.captured(1)))
                << m.captured(1).toStdString() << " run at " << file.key().toStdString() << " does not note its slot";

    // A slot left empty on purpose says what happens instead.
    for (auto it = reading.fallbacks.cbegin(); it != reading.fallbacks.cend(); ++it)
        EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();

    RegisterProgramModules();
    for (const QString &fallback : qiro::ServiceFallbacks())
        EXPECT_FALSE(fallback.trimmed().isEmpty());
    for (const QString &finding : UnfilledServiceSlots(reading))
        ADD_FAILURE() << finding.toStdString();
}
