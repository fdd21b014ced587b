/*
 * Checks how a language source stores, refuses and hides texts, and how it follows a change of
 * language, id field, data source or data set. The tests start from a two-record file loaded with
 * English active and record the change notifications. Edits go in through the source, and results
 * are read back both from it and through the global GetLangText, so a binding that went stale
 * shows up. One test runs that lookup on a second thread during reloads.
 */
#include "language/langdata.h"

#include "base/invalidoperation.h"
#include "languagefixture.h"
#include "rpc/memtable.h"

#include <QThread>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Language indexes count the columns after ID: 0 is Magyar, 1 is English.
const QStringList kFile = {QStringLiteral("ID;Magyar;English"), QStringLiteral("1;egy;one"),
                           QStringLiteral("2;kettő;two")};

struct Notification
{
    bool changing;
    int id;
};

} // namespace

class LangDataTest : public LanguageFileTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: it creates the path, the location provider and the
        // source used below.
        LanguageFileTest::SetUp();
        WriteLanguageFileLines(kFile);
        LoadLanguageData(1, source.get());
        // Hooked up after the load, so the list starts empty and holds just what a test's own
        // calls cause.
        source->OnChanging = [this](QObject *, int id) { notifications.append({true, id}); };
        source->OnChanged = [this](QObject *, int id) { notifications.append({false, id}); };
    }
    QList<Notification> notifications;
};

struct RefusedText
{
    const char *name;
    QString text;
};

class RefusedTextTest : public LangDataTest, public ::testing::WithParamInterface<RefusedText>
{
};

// The bad text comes second in the list, so the whole list has to be checked before OnChanging
// fires or a text is stored.
TEST_P(RefusedTextTest, IsNotStoredAndNothingIsNotified)
{
    EXPECT_THROW(source->SetTextsOfID({QStringLiteral("egy"), GetParam().text}, 1), EZLanguageError);
    EXPECT_TRUE(notifications.isEmpty());
    EXPECT_EQ(source->GetTextByID(1), QStringLiteral("one"));
    // The file still loads with its columns in place after a save.
    SaveLanguageFile(QString());
    LoadLanguageData(1, source.get());
    EXPECT_EQ(source->GetTextByID(2), QStringLiteral("two"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedTextTest,
                         ::testing::Values(RefusedText{"semicolon", QStringLiteral("one;two")},
                                           RefusedText{"line_feed", QStringLiteral("one\ntwo")},
                                           RefusedText{"carriage_return", QStringLiteral("one\rtwo")},
                                           RefusedText{"crlf_at_end", QStringLiteral("one\r\n")}),
                         [](const ::testing::TestParamInfo<RefusedText> &info) {
                             return std::string(info.param.name);
                         });

// Texts are passed in language order, so with language 1 active the lookup has to give the second
// one.
TEST_F(LangDataTest, SetTextsOfIdStoresEveryLanguageAndNotifiesTheId)
{
    source->SetTextsOfID({QStringLiteral("uno"), QStringLiteral("first")}, 1);
    ASSERT_EQ(notifications.size(), 2);
    EXPECT_TRUE(notifications[0].changing);
    EXPECT_EQ(notifications[0].id, 1);
    EXPECT_FALSE(notifications[1].changing);
    EXPECT_EQ(notifications[1].id, 1);
    QStringList texts;
    source->GetTextsOfID(texts, 1);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("uno"), QStringLiteral("first")}));
    EXPECT_EQ(GetLangText(1, QString()), QStringLiteral("first"));
}

TEST_F(LangDataTest, SetTextsOfAnUnknownIdDoesNothing)
{
    // An unknown id is neither an error nor an insert: the ids stay 1 and 2.
    source->SetTextsOfID({QStringLiteral("x"), QStringLiteral("y")}, 42);
    EXPECT_TRUE(notifications.isEmpty());
    TLanguageIDs ids;
    source->GetLanguageIDs(ids);
    EXPECT_EQ(ids, (TLanguageIDs{1, 2}));
}

TEST_F(LangDataTest, ReadOnlyHidesEveryTextFromTheLookup)
{
    EXPECT_TRUE(source->HasTextID(1));
    source->SetReadOnly(true);
    // The lookup now acts as if id 1 were absent, so the caller's default comes back instead of
    // "one".
    EXPECT_FALSE(source->HasTextID(1));
    EXPECT_EQ(GetLangText(1, QStringLiteral("default")), QStringLiteral("default"));
}

TEST_F(LangDataTest, LanguageTextsListEveryRecord)
{
    QStringList texts;
    source->GetLanguageTexts(texts, 0);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("egy"), QString::fromUtf8("kettő")}));
}

TEST_F(LangDataTest, ChangingTheIdFieldNameRebinds)
{
    // The column is headed ID, so this binds only if the name is matched without regard to case.
    source->SetIdFieldName(QStringLiteral("id"));
    EXPECT_TRUE(source->IsActive());
    EXPECT_EQ(source->GetTextByID(2), QStringLiteral("two"));
    // A name without a column throws and also leaves the source unbound, not on its former column.
    EXPECT_THROW(source->SetIdFieldName(QStringLiteral("KEY")), Exception);
    EXPECT_FALSE(source->IsActive());
}

TEST_F(LangDataTest, NoActiveLanguageOrNoDataSetIsAnError)
{
    source->SetActiveLanguage(-1);
    EXPECT_FALSE(source->IsActive());
    EXPECT_THROW(source->GetTextByID(1), EZLanguageError);
    EXPECT_EQ(GetLangText(1, QStringLiteral("d")), QStringLiteral("d"));

    source->DataSource()->SetDataSet(nullptr);
    EXPECT_THROW(source->IncludeState(TZCustomDbLanguageSource::Open), EInvalidOperation);
}

TEST_F(LangDataTest, SwitchingTheLanguageRebindsTheColumn)
{
    source->SetActiveLanguage(0);
    EXPECT_EQ(GetLangText(2, QString()), QString::fromUtf8("kettő"));
    EXPECT_TRUE(source->State() & TZCustomDbLanguageSource::LanguageBound);
}

TEST_F(LangDataTest, LookupsFromAnotherThreadSurviveReloads)
{
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::thread reader([&] {
        while (!stop.load()) {
            // During a reload the default is a valid answer; a third value would come from a
            // half-loaded state.
            const QString text = GetLangText(2, QStringLiteral("default"));
            if (text != QStringLiteral("two") && text != QStringLiteral("default"))
                ++wrong;
            // A reader that takes the lock again at once can keep the loading thread from
            // it for minutes on a loaded machine (the mutex is not fair); a short pause
            // still lets the lookups fall among the reloads.
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    for (int i = 0; i < 30; ++i)
        LoadLanguageData(1, source.get());
    stop = true;
    // Joined before the count is read, and before the fixture destroys the source the reader looks
    // into.
    reader.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(GetLangText(2, QString()), QStringLiteral("two"));
}

TEST_F(LangDataTest, AnotherDataSetKeepsItsRowsWhenItTakesOver)
{
    auto makeTable = [](TZMemTable &table, const QString &english) {
        table.AddField(QStringLiteral("ID"), ftInteger);
        table.AddField(QStringLiteral("Magyar"), ftString, 50);
        table.AddField(QStringLiteral("English"), ftString, 50);
        table.Open();
        table.AppendRecord({1, QStringLiteral("egy"), english});
    };
    TZMemTable other;
    makeTable(other, QStringLiteral("one from another source"));
    TZDataSource otherSource;
    otherSource.SetDataSet(&other);
    source->SetDataSource(&otherSource);
    EXPECT_TRUE(other.Active());
    // The row was appended before the source saw the table; a take-over that emptied the table
    // would give 0 here.
    EXPECT_EQ(other.RecordCount(), 1);
    EXPECT_EQ(GetLangText(1, QString()), QStringLiteral("one from another source"));

    // The data set of the data source replaced by an open one.
    TZMemTable third;
    makeTable(third, QStringLiteral("one from a third table"));
    otherSource.SetDataSet(&third);
    EXPECT_TRUE(third.Active());
    EXPECT_EQ(third.RecordCount(), 1);
    EXPECT_EQ(GetLangText(1, QString()), QStringLiteral("one from a third table"));
    // The tables and otherSource are locals that die before the fixture's source, so it is
    // detached here. That ends the binding but has to leave the table open.
    source->SetDataSource(nullptr);
    EXPECT_FALSE(source->IsActive());
    EXPECT_TRUE(third.Active());
}
