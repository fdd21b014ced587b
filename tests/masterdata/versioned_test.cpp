// Dated settings: the rules that keep the entries of a series from overlapping, as a
// table, and the site's cash-basis series in its window: only the last entry changes,
// an open-ended last entry is closed before a new one starts, which then starts on the
// day after.

#include "registertestsupport.h"

#include "controls/zdateedit.h"
#include "masterdata/sites/versioneddata.h"
#include "masterdata/sites/versionedrules.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace registertest;
using namespace qiro::masterdata;
using qiro::test::pressKey;

namespace {

// A null pointer gives an invalid QDate, which is how the table below says "no date". A literal
// has to match yyyy-MM-dd exactly, because a text that does not parse gives an invalid date as
// well.
QDate vtDay(const char *text)
{
    return text ? QDate::fromString(QLatin1String(text), QStringLiteral("yyyy-MM-dd")) : QDate();
}

TEST(VersionedRules, EntriesOfASeriesNeverOverlap)
{
    // One row is the last stored entry (lastFrom, lastTo), the entry being saved (from, to) and
    // the answer. With isNew false the entry being saved is the last one itself, so from repeats
    // lastFrom.
    struct Case
    {
        bool isNew;
        const char *lastFrom, *lastTo, *from, *to;
        TVersionedCheck expected;
    };
    // The rows also fix which answer wins when two could apply. A new start on 2024-01-01 after an
    // open-ended entry of the same day gives StartNotAfterLast, not LastOpenEnded; only a later
    // start such as 2024-06-01 gets as far as the open end.
    const Case cases[] = {
        {true, nullptr, nullptr, "2025-01-01", nullptr, TVersionedCheck::Ok},           // the first entry
        {true, nullptr, nullptr, nullptr, nullptr, TVersionedCheck::StartMissing},
        {true, "2024-01-01", "2024-05-31", "2024-06-01", nullptr, TVersionedCheck::Ok}, // the day after
        {true, "2024-01-01", "2024-05-31", "2024-05-31", nullptr, TVersionedCheck::StartNotAfterLast},
        {true, "2024-01-01", "2024-05-31", "2024-03-01", nullptr, TVersionedCheck::StartNotAfterLast},
        {true, "2024-01-01", nullptr, "2024-01-01", nullptr, TVersionedCheck::StartNotAfterLast},
        {true, "2024-01-01", nullptr, "2024-06-01", nullptr, TVersionedCheck::LastOpenEnded},
        {true, "2024-01-01", "2024-05-31", "2024-07-01", "2024-06-30", TVersionedCheck::EndBeforeStart},
        {false, "2024-01-01", nullptr, "2024-01-01", "2024-05-31", TVersionedCheck::Ok}, // closing the last
        {false, "2024-01-01", nullptr, "2024-01-01", "2023-12-31", TVersionedCheck::EndBeforeStart},
        {false, "2024-01-01", "2024-05-31", "2024-01-01", nullptr, TVersionedCheck::Ok}, // reopening it
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckVersionedEntry(c.isNew, vtDay(c.lastFrom), vtDay(c.lastTo), vtDay(c.from), vtDay(c.to)),
                  c.expected)
            << c.isNew << ' ' << (c.from ? c.from : "-") << ' ' << (c.to ? c.to : "-");
    // The offered start is the end of the last entry plus one day, here across the month's end.
    // Without an end date there is nothing to count from, and the result is an invalid date.
    EXPECT_EQ(DefaultVersionedStart(vtDay("2024-05-31")), vtDay("2024-06-01"));
    EXPECT_FALSE(DefaultVersionedStart(QDate()).isValid());
}

class VersionedDataTest : public RegisterTest
{
protected:
    // Replaces the whole date: the old text is selected and deleted first so that its digits don't
    // mix with the typed ones. The digits come as yyyyMMdd, without separators.
    static void typeDate(TZDateEdit *edit, const QString &digits)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        qiro::test::typeText(edit, digits);
    }
};

// The series starts with two entries, 2024 closed and 2025-01-01 open-ended. The three dialogs run
// in the order refuse, close, add, and each depends on what the one before it left in the series.
TEST_F(VersionedDataTest, TheOpenLastEntryIsClosedBeforeANewOneStartsOnTheDayAfter)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Both flags start as the opposite of what is expected at the end, so a handler that didn't
    // run can't pass the test.
    bool modifyOnFirst = true, modifyOnLast = false;
    QStringList refusals;
    QString offeredStart;
    // The handler is set up before ShowVersionedData opens the window, and the dialogs opened from
    // it get their own handlers nested inside.
    OnModal<Tfrm_versioned_data> user([&](Tfrm_versioned_data *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Pénzforgalmi"));
        // Read before the test moves the focus, so this also checks that the window opens on the
        // last entry.
        modifyOnLast = w->b_mod_rec->isEnabled();
        w->tv->SetFocusedRowIndex(0);
        modifyOnFirst = w->b_mod_rec->isEnabled();
        w->tv->SetFocusedRowIndex(1);
        // A new entry after an open-ended one is refused.
        OnModal<TFrm_versioned_data_insup> refused([&](TFrm_versioned_data_insup *d) {
            typeDate(d->dattol, QStringLiteral("20250601"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The messages are taken while the dialog is still open; reject then leaves the series
            // as it was.
            refusals = dialogs.messages();
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(refused.answered());
        // Closing it: only the end date can be entered.
        OnModal<TFrm_versioned_data_insup> close([&](TFrm_versioned_data_insup *d) {
            EXPECT_FALSE(d->dattol->isEnabled());
            EXPECT_FALSE(d->cb_data->isEnabled());
            typeDate(d->datig, QStringLiteral("20250531"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(close.answered());
        OnModal<TFrm_versioned_data_insup> add([&](TFrm_versioned_data_insup *d) {
            // No start is typed in this dialog. The 2025-06-01 found in the table at the end is
            // therefore the offered date, one day after the end just entered.
            offeredStart = d->dattol->text();
            d->cb_data->click();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(add.answered());
        w->reject();
    });
    ShowVersionedData(QStringLiteral("site"), 1, 1, QStringLiteral("Pénzforgalmi"), false, true, true);
    // The values checked below are filled in by the handler, so without the window there is
    // nothing to compare.
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(modifyOnLast);
    EXPECT_FALSE(modifyOnFirst);
    EXPECT_EQ(refusals, QStringList{"Az előző időszaknak nincs záró dátuma: előbb azt adja meg!"});
    EXPECT_EQ(offeredStart, QStringLiteral("2025.06.01."));
    // A missing end reads as '-' and a missing value as 'n'. The table name is stored in upper
    // case although the window was opened with "site".
    EXPECT_EQ(serverValues(QStringLiteral("select substr(valid_from, 1, 10) || '/' || coalesce(substr(valid_to, 1, 10), "
                                          "'-') || '/' || coalesce(data_value, 'n') from versioned_data where table_id = "
                                          "'SITE' and record_id = 1 order by valid_from")),
              (QStringList{"2024-01-01/2024-12-31/y", "2025-01-01/2025-05-31/n", "2025-06-01/-/y"}));
    // 2025-07-01 falls into the new open-ended entry, so its value is the answer.
    EXPECT_EQ(serverValue(QStringLiteral("select versioned_data_value('site', 1, 1, '2025-07-01') from dual")),
              QStringLiteral("y"));
}

TEST_F(VersionedDataTest, WithoutTheRightTheSeriesIsReadOnly)
{
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'site_view')"));
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    bool modify = true;
    int rows = 0;
    OnModal<Tfrm_versioned_data> user([&](Tfrm_versioned_data *w) {
        modify = w->b_mod_rec->isEnabled();
        rows = w->tv->RowCount();
        pressKey(w->tv, Qt::Key_Insert); // New is not shown: nothing opens
        w->reject();
    });
    // The last two flags are false here and true in the test above.
    ShowVersionedData(QStringLiteral("site"), 1, 1, QStringLiteral("Pénzforgalmi"), false, false, false);
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(modify);
    EXPECT_EQ(rows, 2);
    // Still the two entries the series started with, so the Insert key added nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from versioned_data")), QStringLiteral("2"));
}

} // namespace
