#include "base/langtext.h"

#include "base/languagelink.h"
#include "testlanguagesource.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct LookupCase
{
    const char *name;
    bool withSource;
    int activeLanguage;
    int id;
    const char *defaultText;
    bool strip;
    const char *expected;
};

// Translations: id 1 "&Ok" / "&Okay", id 2 empty in both, id 3 "&&Mentés &új&" / "Save",
// id 4 "&Fájl" / not translated.
const LookupCase kLookupCases[] = {
    {"no source gives the default", false, -1, 1, "Alapértelmezett", false, "Alapértelmezett"},
    {"no source strips every ampersand", false, -1, 1, "&Mentés &új", true, "Mentés új"},
    {"inactive source gives the default", true, -1, 1, "Def", false, "Def"},
    {"active language 0", true, 0, 1, "Def", false, "&Ok"},
    {"active language 1", true, 1, 1, "Def", false, "&Okay"},
    {"stripping the translation", true, 0, 1, "Def", true, "Ok"},
    {"stripping removes all ampersands, not the first only", true, 0, 3, "Def", true, "Mentés új"},
    {"an empty translation gives the default", true, 0, 2, "Üres", false, "Üres"},
    {"an unknown id gives the default", true, 0, 99, "Ismeretlen", false, "Ismeretlen"},
    {"an untranslated text gives the default", true, 1, 4, "&File", false, "&File"},
    {"an untranslated text without a default gives the first language", true, 1, 4, "", false, "&Fájl"},
    {"the first language's text is stripped too", true, 1, 4, "", true, "Fájl"},
    {"empty in every language stays empty", true, 1, 2, "", false, ""},
};

class GetLangTextTest : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(GetLangTextTest, AnswersFromTheActiveSourceElseTheDefault)
{
    const LookupCase &c = GetParam();
    MessageCapture capture;
    std::unique_ptr<TestLanguageSource> source;
    if (c.withSource) {
        source = std::make_unique<TestLanguageSource>();
        source->Put(1, {QStringLiteral("&Ok"), QStringLiteral("&Okay")});
        source->Put(2, {QString(), QString()});
        source->Put(3, {QStringLiteral("&&Mentés &új&"), QStringLiteral("Save")});
        source->Put(4, {QStringLiteral("&Fájl"), QString()});
        source->SetActiveLanguage(c.activeLanguage);
    }
    EXPECT_EQ(GetLangText(c.id, QString::fromUtf8(c.defaultText), c.strip), QString::fromUtf8(c.expected));
    // An unknown id is never an error.
    EXPECT_TRUE(capture.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, GetLangTextTest, ::testing::ValuesIn(kLookupCases),
                         [](const ::testing::TestParamInfo<LookupCase> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(LookupLangText, ReplacesTheTextOnlyWhileASourceIsActive)
{
    QString text = QStringLiteral("marad");
    LookupLangText(1, text);
    EXPECT_EQ(text, QStringLiteral("marad"));

    TestLanguageSource source;
    source.Put(1, {QStringLiteral("egy"), QStringLiteral("one")});
    LookupLangText(1, text);
    EXPECT_EQ(text, QStringLiteral("marad")) << "inactive source";

    source.SetActiveLanguage(1);
    LookupLangText(1, text);
    EXPECT_EQ(text, QStringLiteral("one"));

    QString unknown = QStringLiteral("x");
    EXPECT_THROW(LookupLangText(42, unknown), EZLanguageIdError);
    EXPECT_EQ(unknown, QStringLiteral("x"));
}

// Worker threads ask for texts while the main thread creates links and finally
// destroys the source: every answer is the translation or the default.
TEST(LookupLangText, WorkerThreadsLookUpWhileLinksComeAndTheSourceGoes)
{
    auto source = std::make_unique<TestLanguageSource>();
    source->Put(9, {QStringLiteral("kilenc"), QStringLiteral("nine")});
    source->SetActiveLanguage(0);

    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::atomic<int> lookups{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 3; ++t) {
        workers.emplace_back([&] {
            while (!stop.load()) {
                const QString text = GetLangText(9, QStringLiteral("def"));
                if (text != QStringLiteral("kilenc") && text != QStringLiteral("def"))
                    ++wrong;
                ++lookups;
            }
        });
    }
    while (lookups.load() < 300) {
        TZLanguageLink link;
        link.SetLanguageID(9);
        EXPECT_EQ(link.Text(), QStringLiteral("kilenc"));
    }
    source.reset();
    const int afterReset = lookups.load();
    while (lookups.load() < afterReset + 300)
        std::this_thread::yield();
    stop = true;
    for (std::thread &w : workers)
        w.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(GetLangText(9, QStringLiteral("def")), QStringLiteral("def"));
}

TEST(IsNumericText, AcceptsWhole32BitIntegersOnly)
{
    const struct
    {
        const char *text;
        bool expected;
    } cases[] = {
        {"12", true},          {"-3", true},           {"+7", true},   {"007", true},  {"2147483647", true},
        {"-2147483648", true}, {"2147483648", false},  {"1.5", false}, {"1E3", false}, {"", false},
        {" 12", false},        {"12 ", false},         {"  ", false},  {"-", false},   {"x", false},
        {"1,2", false},        {"99999999999", false}, {"e", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsNumericText(QString::fromLatin1(c.text)), c.expected) << '"' << c.text << '"';
}

TEST(LanguageMessages, AreShownThroughTheHookWithALineBreak)
{
    MessageCapture capture;
    ShowLanguageIdNotFound(1234);
    ShowMultipleTextIdInvalid(77, 5);
    ASSERT_EQ(capture.messages.size(), 2);
    EXPECT_EQ(capture.messages[0].first, qiro::MessageBoxKind::Plain);
    EXPECT_EQ(capture.messages[0].second, QStringLiteral("Language id not found:\r\n1234"));
    EXPECT_EQ(capture.messages[1].second,
              QStringLiteral("Multiple text language id invalid:\r\n77 (index: 5)"));
}

// Handlers are plain procedures: they record into a process-wide list.
QStringList g_handlerCalls;
TZLanguageSource *g_handlerSource = nullptr;

void handlerA(TZLanguageSource *source)
{
    g_handlerSource = source;
    g_handlerCalls.append(QStringLiteral("A%1").arg(source->ActiveLanguage()));
}

void handlerB(TZLanguageSource *source)
{
    g_handlerCalls.append(QStringLiteral("B%1").arg(source->ActiveLanguage()));
}

class LanguageHandlers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_handlerCalls.clear();
        g_handlerSource = nullptr;
    }
    void TearDown() override
    {
        UnregisterLanguageHandler(handlerA);
        UnregisterLanguageHandler(handlerB);
    }
};

TEST_F(LanguageHandlers, RunInOrderAfterEachLanguageChangeAndTwiceWhenRegisteredTwice)
{
    RegisterLanguageHandler(handlerA);
    RegisterLanguageHandler(handlerB);
    RegisterLanguageHandler(handlerA);

    NotifyLanguageHandlers();
    EXPECT_TRUE(g_handlerCalls.isEmpty()) << "no source, no call";

    TestLanguageSource source;
    source.SetActiveLanguage(1);
    EXPECT_EQ(g_handlerCalls, (QStringList{"A1", "B1", "A1"}));
    EXPECT_EQ(g_handlerSource, &source);

    g_handlerCalls.clear();
    source.SetActiveLanguage(1);
    EXPECT_TRUE(g_handlerCalls.isEmpty()) << "the same language is no change";

    UnregisterLanguageHandler(handlerA);
    source.SetActiveLanguage(0);
    EXPECT_EQ(g_handlerCalls, (QStringList{"B0"})) << "unregistering removes every entry";
}

TEST_F(LanguageHandlers, SeeTheNewLanguageInEveryText)
{
    static QString seen;
    seen.clear();
    const TLanguageChangeHandler reader = [](TZLanguageSource *) {
        seen = GetLangText(5, QStringLiteral("def"));
    };
    RegisterLanguageHandler(reader);
    {
        TestLanguageSource source;
        source.Put(5, {QStringLiteral("öt"), QStringLiteral("five")});
        source.SetActiveLanguage(1);
        EXPECT_EQ(seen, QStringLiteral("five"));
    }
    UnregisterLanguageHandler(reader);
}

} // namespace
