/*
 * Tests how TZAppEventsList hands application events to TZAppEvents components. A component enters
 * the list when it is made, provided the list exists, and leaves it when destroyed. Events run
 * from the newest component to the oldest until one cancels, while help, exceptions and errors
 * from the server follow rules of their own. The fixture gives each test a new list, and handlers
 * append to local lists that show who was called and in what order.
 */
#include "framework/appevents.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class AppEventsTest : public testing::Test
{
protected:
    void SetUp() override { TZAppEventsList::CreateInstance(); }
    // The standard display is set through a static call and does not belong to the list, so it is
    // reset separately; otherwise a lambda holding a finished test's locals could be called later.
    void TearDown() override
    {
        TZAppEventsList::DestroyInstance();
        TZAppEventsList::SetStandardExceptionDisplay({});
    }
    // Dereferences the current instance, so it must not be used between DestroyInstance and
    // CreateInstance.
    TZAppEventsList &list() { return *TZAppEventsList::Instance(); }
};

} // namespace

TEST_F(AppEventsTest, LastRegisteredFirstAndFreedComponentsDropOut)
{
    // Declared before the components because their handlers capture it by reference; locals are
    // destroyed in reverse order, so it outlives them.
    QStringList order;
    auto a = std::make_unique<TZAppEvents>();
    auto b = std::make_unique<TZAppEvents>();
    auto c = std::make_unique<TZAppEvents>();
    a->OnActivate = [&](QObject *) { order << QStringLiteral("a"); };
    b->OnActivate = [&](QObject *) { order << QStringLiteral("b"); };
    c->OnActivate = [&](QObject *) { order << QStringLiteral("c"); };
    list().Register(a.get()); // a second registration adds nothing
    EXPECT_EQ(list().Count(), 3);
    list().DoActivate(nullptr);
    EXPECT_EQ(order, (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));

    order.clear();
    // Destroying the component must take its pointer out of the list, or the next DoActivate would
    // call into freed memory.
    b.reset();
    EXPECT_EQ(list().Count(), 2);
    list().DoActivate(nullptr);
    EXPECT_EQ(order, (QStringList{QStringLiteral("c"), QStringLiteral("a")}));
    EXPECT_FALSE(list().Dispatching());
}

TEST_F(AppEventsTest, CancelKeepsTheEventFromEarlierComponents)
{
    QStringList order;
    TZAppEvents first;
    TZAppEvents second;
    TZAppEvents third;
    first.OnDeactivate = [&](QObject *) { order << QStringLiteral("first"); };
    // Cancelling does not undo what has run: `third`, the newest, has already had the event, the
    // rest of this handler would still run, and only `first` is left out.
    second.OnDeactivate = [&](QObject *) {
        order << QStringLiteral("second");
        CancelAppEventsDispatch();
    };
    third.OnDeactivate = [&](QObject *) { order << QStringLiteral("third"); };
    list().DoDeactivate(nullptr);
    EXPECT_EQ(order, (QStringList{QStringLiteral("third"), QStringLiteral("second")}));
    // The next event reaches everyone again.
    order.clear();
    // The new handler no longer cancels, so three entries prove that the earlier cancel ended with
    // its own event.
    second.OnDeactivate = [&](QObject *) { order << QStringLiteral("second"); };
    list().DoDeactivate(nullptr);
    EXPECT_EQ(order.size(), 3);
}

TEST_F(AppEventsTest, AnEventPassedOnInsideAnotherLeavesTheOuterOneGoingOn)
{
    // A handler whose work lets another event through (a dialog's window messages): the
    // inner event ending, or being cancelled, does not stop the outer one.
    QStringList order;
    TZAppEvents first;
    TZAppEvents second;
    first.OnActivate = [&](QObject *) { order << QStringLiteral("first"); };
    // Only `first` handles the hint, and it cancels it. DoActivate calls `second`, which runs the
    // whole hint event inside its handler; then the activation must go on to `first`. With one
    // cancel mark shared by both events, "first" would be missing from the order.
    first.OnHint = [&](QObject *) {
        order << QStringLiteral("hint");
        CancelAppEventsDispatch();
    };
    second.OnActivate = [&](QObject *) {
        order << QStringLiteral("second");
        list().DoHint(nullptr);
    };
    list().DoActivate(nullptr);
    EXPECT_EQ(order, (QStringList{QStringLiteral("second"), QStringLiteral("hint"), QStringLiteral("first")}));
    EXPECT_FALSE(list().Dispatching());
}

TEST_F(AppEventsTest, ExceptionGoesOnlyToTheLastComponentWithAHandler)
{
    int shown = 0;
    TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &) { ++shown; });
    QStringList received;
    TZAppEvents older;
    TZAppEvents newer;
    // The newest component has no exception handler, so it is passed over and does not swallow the
    // error. `newer` takes it, `older` gets nothing, and the standard display stays silent.
    TZAppEvents withoutHandler;
    older.OnException = [&](QObject *, const Exception &e) {
        received << QStringLiteral("older:") + e.Message();
    };
    newer.OnException = [&](QObject *, const Exception &e) {
        received << QStringLiteral("newer:") + e.Message();
    };
    TZAppEventsList::HandleException(nullptr, Exception(QStringLiteral("boom")));
    EXPECT_EQ(received, QStringList{QStringLiteral("newer:boom")});
    EXPECT_EQ(shown, 0);
}

TEST_F(AppEventsTest, ExceptionWithoutHandlerShowsTheStandardDisplay)
{
    QStringList shown;
    // The hook catches the text that would open a message box. The earlier hook is kept so that it
    // can be put back at the end.
    const auto previous =
        qiro::SetMessageBoxHook([&](qiro::MessageBoxKind, const QString &text) { shown << text; });
    // A component with a handler for some other event does not count as one that takes exceptions.
    TZAppEvents plain;
    plain.OnActivate = [](QObject *) {};
    TZAppEventsList::HandleException(nullptr, Exception(QStringLiteral("unhandled")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("unhandled")});
    // Without the list the display is reached directly.
    TZAppEventsList::DestroyInstance();
    // HandleException is static and has to work with no list, as for an error early in the
    // start-up. `plain` outlives the list here, and TearDown calls DestroyInstance a second time,
    // so both must cope with a missing instance.
    TZAppEventsList::HandleException(nullptr, Exception(QStringLiteral("early")));
    EXPECT_EQ(shown.size(), 2);
    qiro::SetMessageBoxHook(previous);
}

TEST_F(AppEventsTest, HelpStopsAtTheFirstTrueAndScreenHandlersRunLast)
{
    QStringList order;
    TZAppEvents a;
    TZAppEvents b;
    TZAppEvents c;
    a.OnHelp = [&](quint16, qintptr, bool &) {
        order << QStringLiteral("a");
        return true;
    };
    b.OnHelp = [&](quint16, qintptr, bool &) {
        order << QStringLiteral("b");
        return true;
    };
    c.OnHelp = [&](quint16, qintptr, bool &) {
        order << QStringLiteral("c");
        return false;
    };
    // The order is c, b, a: `c` returns false and the search goes on, `b` returns true and ends
    // it, so `a` is not asked and DoHelp returns true.
    bool callHelp = true;
    EXPECT_TRUE(list().DoHelp(1, 0, callHelp));
    EXPECT_EQ(order, (QStringList{QStringLiteral("c"), QStringLiteral("b")}));

    order.clear();
    // The handler that was there for the screen's form change is still called, after the
    // components and not before them.
    list().SetPreviousActiveFormChange([&](QObject *) { order << QStringLiteral("screen"); });
    a.OnActiveFormChange = [&](QObject *) { order << QStringLiteral("a"); };
    list().DoActiveFormChange(nullptr);
    EXPECT_EQ(order, (QStringList{QStringLiteral("a"), QStringLiteral("screen")}));
}

TEST_F(AppEventsTest, ComponentsMadeBeforeTheListAreNotRegistered)
{
    // The fixture has already made a list, so it must go first for `early` to be created without
    // one. The handler is set once the new list exists, which shows that registration counts and
    // not the moment a handler is assigned.
    TZAppEventsList::DestroyInstance();
    TZAppEvents early;
    TZAppEventsList::CreateInstance();
    int calls = 0;
    early.OnRestore = [&](QObject *) { ++calls; };
    list().DoRestore(nullptr);
    EXPECT_EQ(calls, 0);
    list().Register(&early);
    list().DoRestore(nullptr);
    EXPECT_EQ(calls, 1);
}

// A refusal by one of the server's rules that no window caught is told in the server's words
// (with the lines that say which day or value broke it) as a warning and reaches no error
// handler; a fault of the program, the database or the connection still goes to the handler.
TEST_F(AppEventsTest, AnUncaughtRefusalOfTheServerIsToldAsAWarningInItsWords)
{
    QList<std::pair<qiro::MessageBoxKind, QString>> shown;
    const auto previous =
        qiro::SetMessageBoxHook([&](qiro::MessageBoxKind kind, const QString &text) { shown.append({kind, text}); });
    QStringList handled;
    TZAppEvents trap;
    trap.OnException = [&](QObject *, const Exception &e) { handled << e.Message(); };
    // The frame that a failed call puts around the server's text: %1 is the code and %2 the
    // message. The parameter values after it include a password, and the expected texts contain
    // nothing of this frame.
    const QString call = QStringLiteral("Stored procedure error in \"CHK_AND_KONTIR\"\nError code: %1\n"
                                        "Exception EZClientDBError with message\n%2\n\nParameter Values:\n"
                                        "pBizID: \"001.S1\"\npassword: \"titok\"");
    struct Case
    {
        const char *what;
        int code;
        const char *server;
        const char *told; // empty: handled as an error
    };
    // Oracle leaves -20000 to -20999 to an application's own errors, so -1403 is a fault and goes
    // to the handler. For a refusal the ORA prefix and the ORA-06512 stack line are dropped, other
    // lines stay, and a password value is masked. A code of 0 is replaced by the number found in
    // the text. A rule number with no words has nothing to tell and is handled as an error.
    const Case cases[] = {
        {"a closed day, its lines kept", -20100,
         "ORA-20100: Az ÁFA dátum lezárt ÁFA időszakba esik!\nZárás dátuma: 2026.11.30.\nMegadott dátum: 2026.03.02.",
         "Az ÁFA dátum lezárt ÁFA időszakba esik!\nZárás dátuma: 2026.11.30.\nMegadott dátum: 2026.03.02."},
        {"a door, the call stack left out", -20403,
         "ORA-20403: Access denied: inv_storno\nORA-06512: at line 1", "Access denied: inv_storno"},
        {"the code read from the text", 0, "ORA-20001: A tétel nem menthető: jelszó=abc", "A tétel nem menthető: jelszó=***"},
        {"a database fault", -1403, "ORA-01403: no data found", ""},
        {"a rule number without words", -20005, "ORA-20005:", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        shown.clear();
        handled.clear();
        TZAppEventsList::HandleException(
            nullptr, EZClientDBError(call.arg(c.code).arg(QString::fromUtf8(c.server)), c.code));
        // Each error takes exactly one way: a warning box or the handler, never both.
        if (*c.told) {
            ASSERT_EQ(shown.size(), 1);
            EXPECT_EQ(shown[0].first, qiro::MessageBoxKind::Warning);
            EXPECT_EQ(shown[0].second, QString::fromUtf8(c.told));
            EXPECT_TRUE(handled.isEmpty());
        } else {
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_EQ(handled.size(), 1);
        }
    }
    // The server's own refusal of a door (a right missing, an invoice of another site) comes
    // in its words without an ORA line: a refusal still, not a fault to report.
    shown.clear();
    handled.clear();
    // The third argument is the server's error class. With "SecurityError" the text counts as a
    // refusal even without an ORA prefix, and it is shown unchanged.
    TZAppEventsList::HandleException(
        nullptr, EZClientDBError(QStringLiteral("Nincsen jogosultsága a(z) \"Számla sztornózása\" művelethez!"), -20403,
                                 QStringLiteral("SecurityError")));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].first, qiro::MessageBoxKind::Warning);
    EXPECT_EQ(shown[0].second, QStringLiteral("Nincsen jogosultsága a(z) \"Számla sztornózása\" művelethez!"));
    EXPECT_TRUE(handled.isEmpty());
    // A fault of the server under another class is no refusal, whatever its code.
    shown.clear();
    handled.clear();
    // The code is the same as in the case before; only the class and the text differ, so the code
    // alone must not decide.
    TZAppEventsList::HandleException(
        nullptr, EZClientDBError(QStringLiteral("no such table: x"), -20403, QStringLiteral("DatabaseError")));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(handled.size(), 1);
    // Not a call's error at all: the handler's, whatever its text.
    shown.clear();
    handled.clear();
    TZAppEventsList::HandleException(nullptr, Exception(QStringLiteral("ORA-20001: looks like one")));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(handled.size(), 1);
    // The installed hook refers to `shown`, a local of this test, so it has to be replaced before
    // the function returns.
    qiro::SetMessageBoxHook(previous);
}
