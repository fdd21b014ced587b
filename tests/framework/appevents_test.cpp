#include "framework/appevents.h"

#include "base/langtext.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class AppEventsTest : public testing::Test
{
protected:
    void SetUp() override { TZAppEventsList::CreateInstance(); }
    void TearDown() override
    {
        TZAppEventsList::DestroyInstance();
        TZAppEventsList::SetStandardExceptionDisplay({});
    }
    TZAppEventsList &list() { return *TZAppEventsList::Instance(); }
};

} // namespace

TEST_F(AppEventsTest, LastRegisteredFirstAndFreedComponentsDropOut)
{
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
    second.OnDeactivate = [&](QObject *) {
        order << QStringLiteral("second");
        CancelAppEventsDispatch();
    };
    third.OnDeactivate = [&](QObject *) { order << QStringLiteral("third"); };
    list().DoDeactivate(nullptr);
    EXPECT_EQ(order, (QStringList{QStringLiteral("third"), QStringLiteral("second")}));
    // The next event reaches everyone again.
    order.clear();
    second.OnDeactivate = [&](QObject *) { order << QStringLiteral("second"); };
    list().DoDeactivate(nullptr);
    EXPECT_EQ(order.size(), 3);
}

TEST_F(AppEventsTest, ExceptionGoesOnlyToTheLastComponentWithAHandler)
{
    int shown = 0;
    TZAppEventsList::SetStandardExceptionDisplay([&](QObject *, const Exception &) { ++shown; });
    QStringList received;
    TZAppEvents older;
    TZAppEvents newer;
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
    const auto previous =
        qiro::SetMessageBoxHook([&](qiro::MessageBoxKind, const QString &text) { shown << text; });
    TZAppEvents plain;
    plain.OnActivate = [](QObject *) {};
    TZAppEventsList::HandleException(nullptr, Exception(QStringLiteral("unhandled")));
    EXPECT_EQ(shown, QStringList{QStringLiteral("unhandled")});
    // Without the list the display is reached directly.
    TZAppEventsList::DestroyInstance();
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
    bool callHelp = true;
    EXPECT_TRUE(list().DoHelp(1, 0, callHelp));
    EXPECT_EQ(order, (QStringList{QStringLiteral("c"), QStringLiteral("b")}));

    order.clear();
    list().SetPreviousActiveFormChange([&](QObject *) { order << QStringLiteral("screen"); });
    a.OnActiveFormChange = [&](QObject *) { order << QStringLiteral("a"); };
    list().DoActiveFormChange(nullptr);
    EXPECT_EQ(order, (QStringList{QStringLiteral("a"), QStringLiteral("screen")}));
}

TEST_F(AppEventsTest, ComponentsMadeBeforeTheListAreNotRegistered)
{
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
