/*
 * Checks the language source as the single point that tells links and handlers about changes:
 * which calls notify, how often, and in what order. The tests count events around each call, since
 * a missing notification leaves old text on a control and a surplus one makes it refresh for
 * nothing. One source may exist at a time, so each test creates its own as a local and lets it go
 * at the end of its scope. Links may be older than the source and may outlive it.
 */
#include "base/languagesource.h"

#include "base/languagelink.h"
#include "testlanguagesource.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the notifications a link sends to its control.
struct LinkProbe
{
    // The id is set before the signals are connected, so setting it is not counted and both
    // counters start at 0. The lambdas hold this, so a probe has to stay where it was created.
    explicit LinkProbe(int id)
    {
        link.SetLanguageID(id);
        QObject::connect(&link, &TZLanguageLink::OnChanging, [this] { ++changing; });
        QObject::connect(&link, &TZLanguageLink::OnChange, [this] {
            ++changed;
            // Reads the text during the notification, as a control would, so shown proves that the
            // new text is already available then.
            shown = link.Text();
        });
    }
    TZLanguageLink link;
    int changing = 0;
    int changed = 0;
    QString shown;
};

TEST(LanguageSource, OnlyOneExistsAndTheFirstStaysInCharge)
{
    TestLanguageSource first;
    first.Put(1, {QStringLiteral("egy"), QStringLiteral("one")});
    first.SetActiveLanguage(0);
    try {
        TestLanguageSource second;
        FAIL() << "a second source was created";
    } catch (const EZLanguageError &) {
        FAIL() << "wrong class";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("There can be only one TZLanguageSource"));
        EXPECT_STREQ(e.ClassName(), "Exception");
    }
    // The failed constructor must not have replaced or cleared the registered source.
    EXPECT_EQ(GetLanguageSource(), &first);
    EXPECT_EQ(GetLangText(1, QStringLiteral("d")), QStringLiteral("egy"));
}

TEST(LanguageSource, ActiveLanguageAcceptsValidIndexesAndMinusOne)
{
    TestLanguageSource source; // two languages
    int changed = 0;
    source.OnChanged = [&](QObject *, int) { ++changed; };

    // The cases build on each other, from the initial -1. With two languages 0 and 1 are accepted
    // and notify, 2 and -2 throw and leave 1 active, the first -1 notifies and the second, being
    // no change, does not.
    const struct
    {
        int index;
        bool valid;
    } cases[] = {{0, true}, {1, true}, {2, false}, {-2, false}, {-1, true}, {-1, true}};
    int active = -1;
    for (const auto &c : cases) {
        const int before = changed;
        if (c.valid) {
            source.SetActiveLanguage(c.index);
            EXPECT_EQ(changed - before, c.index == active ? 0 : 1) << "index " << c.index;
            active = c.index;
        } else {
            try {
                source.SetActiveLanguage(c.index);
                ADD_FAILURE() << "index " << c.index << " accepted";
            } catch (const EZLanguageError &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Language index not valid"));
            }
            EXPECT_EQ(changed, before);
        }
        EXPECT_EQ(source.ActiveLanguage(), active);
    }
}

TEST(LanguageSource, SetLanguagesDeactivatesWithoutNotifying)
{
    TestLanguageSource source;
    source.SetActiveLanguage(1);
    int events = 0;
    source.OnChanged = [&](QObject *, int) { ++events; };
    // The old index 1 may mean another language in the new list, so the source goes back to -1.
    // OnChanged stays silent, so a caller gets no event until it selects a language.
    source.SetLanguages({QStringLiteral("Magyar"), QStringLiteral("English"), QStringLiteral("Deutsch")});
    EXPECT_EQ(source.ActiveLanguage(), -1);
    EXPECT_FALSE(source.IsActive());
    EXPECT_EQ(source.Languages().size(), 3);
    EXPECT_EQ(events, 0);
}

TEST(LanguageSource, EventsSurroundTheChangeAndHandlersFollow)
{
    TestLanguageSource source;
    // The handler lambda captures nothing and can reach the list only because it is static. A
    // static list outlives the test, hence the clear before use.
    static QStringList order;
    order.clear();
    source.OnChanging = [&](QObject *sender, int id) {
        EXPECT_EQ(sender, &source);
        order.append(QStringLiteral("changing %1 active %2").arg(id).arg(source.ActiveLanguage()));
    };
    source.OnChanged = [&](QObject *, int id) {
        order.append(QStringLiteral("changed %1 active %2").arg(id).arg(source.ActiveLanguage()));
    };
    const TLanguageChangeHandler handler = [](TZLanguageSource *s) {
        order.append(QStringLiteral("handler %1").arg(s->ActiveLanguage()));
    };
    RegisterLanguageHandler(handler);
    source.SetActiveLanguage(1);
    // The registry is global, so the handler has to be taken out again, with the same value it was
    // registered with.
    UnregisterLanguageHandler(handler);
    // OnChanging still sees the old language -1, OnChanged and then the handler see 1. Id 0 means
    // that the change concerns the whole source and not a single text.
    EXPECT_EQ(order, (QStringList{"changing 0 active -1", "changed 0 active 1", "handler 1"}));
}

TEST(LanguageSource, EditableNotifiesOnlyOnAChangeAndDoSaveFiresOnSave)
{
    TestLanguageSource source;
    int events = 0;
    source.OnChanged = [&](QObject *, int id) {
        EXPECT_EQ(id, 0);
        ++events;
    };
    source.SetEditable(true);
    source.SetEditable(true);
    EXPECT_TRUE(source.Editable());
    EXPECT_EQ(events, 1);

    QObject *saved = nullptr;
    source.DoSave(); // without a handler: nothing happens
    source.OnSave = [&](QObject *sender) { saved = sender; };
    source.DoSave();
    EXPECT_EQ(saved, &source);
}

// A text changed for one id must reach every link that shows it.
TEST(LanguageSource, ATextChangeRefreshesEveryLinkWithThatId)
{
    TestLanguageSource source;
    source.Put(40, {QStringLiteral("régi"), QStringLiteral("old")});
    source.Put(41, {QStringLiteral("más"), QStringLiteral("other")});
    source.SetActiveLanguage(0);

    // The links with id 40 have another id among them, so stopping at the first match or at the
    // first mismatch would be noticed.
    LinkProbe a(40), other(41), b(40), c(40);
    source.SetTextByID(40, QStringLiteral("új"));
    for (LinkProbe *p : {&a, &b, &c}) {
        EXPECT_EQ(p->changing, 1);
        EXPECT_EQ(p->changed, 1);
        EXPECT_EQ(p->shown, QStringLiteral("új"));
    }
    EXPECT_EQ(other.changing, 0);
    EXPECT_EQ(other.changed, 0);

    source.SetActiveLanguage(1);
    for (LinkProbe *p : {&a, &b, &c, &other})
        EXPECT_EQ(p->changed, p == &other ? 1 : 2);
    EXPECT_EQ(b.shown, QStringLiteral("old"));
    EXPECT_EQ(other.shown, QStringLiteral("other"));
}

TEST(LanguageSource, CreationAndDestructionRefreshExistingLinks)
{
    LinkProbe probe(7);
    {
        TestLanguageSource source;
        EXPECT_EQ(probe.changed, 1) << "a new source tells the links";
        source.Put(7, {QStringLiteral("hét"), QStringLiteral("seven")});
        source.SetActiveLanguage(0);
        EXPECT_EQ(probe.shown, QStringLiteral("hét"));
    }
    EXPECT_EQ(GetLanguageSource(), nullptr);
    // Creation, the language switch and destruction make three. Put stores its texts without
    // notifying.
    EXPECT_EQ(probe.changed, 3);
    // The last notification comes when the link can no longer reach the source, so the text read
    // in it is already empty.
    EXPECT_EQ(probe.shown, QString()) << "without a source the link has no text";
}

TEST(LanguageSource, ALinkDestroyedByAnotherLinksHandlerIsSkipped)
{
    TestLanguageSource source;
    source.Put(1, {QStringLiteral("a"), QStringLiteral("b")});
    auto first = std::make_unique<TZLanguageLink>();
    auto second = std::make_unique<TZLanguageLink>();
    auto third = std::make_unique<TZLanguageLink>();
    int thirdChanged = 0;
    for (TZLanguageLink *l : {first.get(), second.get(), third.get()})
        l->SetLanguageID(1);
    // The first control rebuilds itself on a language change and drops the second link.
    QObject::connect(first.get(), &TZLanguageLink::OnChange, [&] { second.reset(); });
    QObject::connect(third.get(), &TZLanguageLink::OnChange, [&] { ++thirdChanged; });
    source.SetActiveLanguage(1);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(thirdChanged, 1);
}

} // namespace
