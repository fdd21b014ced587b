// The workshop's capacity slots: the slot check on its own, and the window against the
// reference server offscreen — slots typed as clock times, each slot ending just before
// the next one starts, overlapping or reversed slots refused unsaved, equipment and
// work types excluding each other, and a user without the right only looking.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "framework/dataseterrors.h"
#include "rpc/memtable.h"
#include "serviceadmin/core/capacityslots.h"
#include "serviceadmin/registers/servicecapacityedit.h"
#include "shell/shareddatamod.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <cmath>

using qiro::serviceadmin::TCapacitySlot;
using qiro::serviceadmin::VerifyCapacitySlots;

namespace {

// Times of day are fractions of a day here, so 8 * kHour is 0.3333, shown in the grid as 08:00 and
// read back from the table as 480 minutes.
constexpr double kHour = 1.0 / 24;

// Each case goes through VerifyCapacitySlots, which returns the verdict and fills the ends into
// the list it was given. With starts at 08:00, 12:00 and 16:00 the first two slots end one gap
// before 12:00 and 16:00, and the last keeps its own 18:00. A slot without a start gets an end
// from the next start too, which is why 12:00 less the gap stands twice in that case.
TEST(CapacitySlots, EachSlotEndsBeforeTheNextStartAndReversedSlotsAreRefused)
{
    // The expected ends are built from the program's own constant, so they follow it if the gap
    // changes. The window test below does not: its minutes such as 779.99 are written out.
    const double gap = qiro::serviceadmin::kCapacitySlotGap;
    // A time of 0 means that none is set. The ends are given for sound cases only, since a refused
    // list is judged by its verdict alone.
    struct Case
    {
        const char *name;
        QList<TCapacitySlot> in;
        bool sound;
        QList<double> ends;
    } cases[] = {
        {"three slots, the last ending at 18:00",
         {{8 * kHour, 0}, {12 * kHour, 0}, {16 * kHour, 18 * kHour}},
         true,
         {12 * kHour - gap, 16 * kHour - gap, 18 * kHour}},
        {"a stored end is replaced by the next start",
         {{8 * kHour, 20 * kHour}, {10 * kHour, 11 * kHour}},
         true,
         {10 * kHour - gap, 11 * kHour}},
        {"a later slot without a start is passed over",
         {{8 * kHour, 0}, {0, 0.2}, {12 * kHour, 13 * kHour}},
         true,
         {12 * kHour - gap, 12 * kHour - gap, 13 * kHour}},
        {"a last slot left without an end is no slot yet", {{8 * kHour, 0}, {12 * kHour, 0}}, true, {12 * kHour - gap, 0}},
        {"the last slot ending before its start", {{8 * kHour, 0}, {12 * kHour, 10 * kHour}}, false, {}},
        {"a slot starting before the previous one", {{12 * kHour, 0}, {8 * kHour, 10 * kHour}}, false, {}},
        {"a slot as long as nothing", {{8 * kHour, 8 * kHour}}, false, {}},
    };
    // The reference must not be const, because the check writes the computed ends into c.in and
    // the loop reads them from there.
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VerifyCapacitySlots(c.in), c.sound);
        if (!c.sound)
            continue;
        // This has to stop the test when the sizes differ, as the loop below indexes both lists
        // with the same i.
        ASSERT_EQ(c.in.size(), c.ends.size());
        for (qsizetype i = 0; i < c.in.size(); ++i)
            EXPECT_DOUBLE_EQ(c.in.at(i).to, c.ends.at(i)) << i;
    }
}

class ServiceCapacityTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The login comes before the rows are written: the brand and site are read from the
        // logged-in session, and the window looks for slots under these two.
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        brand = dm->CurrentBrandId();
        site = dm->CurrentSiteId();
        // Work type 2 of the session's brand and equipment 2: combinations of this suite alone.
        serverSql(QStringLiteral("delete from service_bays_capacity where worktype_id = 2 or instrument_id = 2"));
        // Work type 2 gets 08:00-12:00 with 4 on Monday and 12:00-16:00 with 3; equipment 2 gets
        // 07:00-15:00 with 1 and no brand. %4 is used twice, so the second slot starts on exactly
        // the value where the first ends. Seventeen significant digits carry a double through the
        // SQL text without loss.
        serverSql(QStringLiteral("insert into service_bays_capacity values (%1, %2, null, 2, %3, %4, 4, 4, 4, 4, 4, 2, 0), "
                                 "(%1, %2, null, 2, %4, %5, 3, 3, 3, 3, 2, 0, 0), "
                                 "(%1, null, 2, null, %6, %7, 1, 1, 1, 1, 1, 0, 0)")
                      .arg(site)
                      .arg(brand)
                      .arg(8 * kHour, 0, 'g', 17)
                      .arg(12 * kHour, 0, 'g', 17)
                      .arg(16 * kHour, 0, 'g', 17)
                      .arg(7 * kHour, 0, 'g', 17)
                      .arg(15 * kHour, 0, 'g', 17));
    }
    // The stored slots of work type 2 as start-end minutes (two decimals) and Monday.
    QString stored(const char *where = "worktype_id = 2")
    {
        // A day has 1440 minutes, so 08:00 reads as 480.0, and a missing end leaves nothing after
        // the dash. The inner query sorts by start, which lets the tests compare the whole set as
        // one string.
        return serverValue(QStringLiteral("select group_concat(s, ' ') from (select round(from_time * 1440, 2) || '-' || "
                                          "coalesce(round(to_time * 1440, 2), '') || ':' || mon s from "
                                          "service_bays_capacity where %1 order by from_time)")
                               .arg(QLatin1String(where)));
    }
    void open(Tservice_capacity_frm &w)
    {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    // Types into a cell as a user does: F2, the text, Enter.
    static void typeInto(Tservice_capacity_frm &w, int row, int column, const QString &text)
    {
        // Pending events are handled first, so that work left over from the previous step cannot
        // take the focus or the current cell away afterwards.
        QCoreApplication::processEvents();
        w.tv->setFocus();
        w.tv->setCurrentIndex(w.tv->model()->index(row, column));
        QTest::keyClick(w.tv, Qt::Key_F2);
        // The editor is found by its object name, and only a visible one counts. The assertion
        // below ends the helper if F2 opened none, before the pointer is used.
        QLineEdit *editor = nullptr;
        for (QLineEdit *e : w.tv->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
            if (e->isVisible())
                editor = e;
        ASSERT_TRUE(editor);
        // With the old text selected the typed characters replace it; otherwise "1830" could end
        // up next to the time already in the cell.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets work queued by the Enter finish before the caller looks at the cell or at the new
        // current index.
        QCoreApplication::processEvents();
    }
    static QString cell(Tservice_capacity_frm &w, int row, int column)
    {
        // This is the text as displayed, not the stored fraction: a start a moment after 16:00
        // still reads "16:00".
        return w.tv->model()->index(row, column).data(Qt::DisplayRole).toString();
    }
    // Both are 0 until SetUp has logged in.
    int brand = 0, site = 0;
};

TEST_F(ServiceCapacityTest, ANewSlotFollowsTheLastAndTheSavedSlotsEndBeforeTheNextStart)
{
    Tservice_capacity_frm w;
    open(w);
    w.cdb_jobtype->SelectKeyValue(2);
    ASSERT_EQ(w.tv->RowCount(), 2);
    EXPECT_EQ(cell(w, 0, 0), QStringLiteral("08:00"));
    EXPECT_EQ(cell(w, 1, 1), QStringLiteral("16:00"));
    EXPECT_EQ(w.tv->FocusedRowIndex(), 1) << "the last slot is current";
    EXPECT_TRUE(w.b_new->isEnabled());

    QTest::mouseClick(w.b_new, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 3);
    EXPECT_FALSE(w.b_new->isEnabled()) << "one new slot at a time";
    EXPECT_EQ(cell(w, 2, 0), QStringLiteral("16:00")) << "a moment after the last end";
    EXPECT_EQ(cell(w, 2, 2), QStringLiteral("0"));
    // Four digits without a colon are taken as a clock time as well.
    typeInto(w, 2, 1, QStringLiteral("1830"));
    EXPECT_EQ(cell(w, 2, 1), QStringLiteral("18:30"));
    EXPECT_EQ(w.tv->currentIndex().column(), 2) << "Enter moves on to the next cell";
    // Enter on a row's last cell goes to the next row's first.
    w.tv->setCurrentIndex(w.tv->model()->index(1, 8));
    // Columns 0 and 1 are the start and end and 2 to 8 the seven days, so column 8 is the last
    // one.
    QTest::keyClick(w.tv, Qt::Key_Return);
    EXPECT_EQ(w.tv->currentIndex().row(), 2);
    EXPECT_EQ(w.tv->currentIndex().column(), 0);
    typeInto(w, 2, 2, QStringLiteral("5"));
    // The second slot now starts at 13:00: the first ends just before it.
    typeInto(w, 1, 0, QStringLiteral("13:00"));
    // Empties the record of calls sent so far, so that the count below covers the save alone.
    takeSent();
    QTest::mouseClick(w.cus_save, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // 13:00 is minute 780, so the first slot ends at 779.99. The new slot was started a gap after
    // 960, which puts the end of the second back on 960.0, and 18:30 is minute 1110.
    EXPECT_EQ(stored(), QStringLiteral("480.0-779.99:4 780.0-960.0:3 960.01-1110.0:5"));
    int writes = 0;
    for (const choosertest::Sent &r : takeSent())
        writes += QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact))
                      .contains(QStringLiteral("write_service_bays_capacity"), Qt::CaseInsensitive);
    EXPECT_EQ(writes, 4) << "the whole set is removed, then each slot written";
    EXPECT_EQ(stored("instrument_id = 2"), QStringLiteral("420.0-900.0:1")) << "the equipment's slots stay";
    EXPECT_EQ(w.tv->RowCount(), 3) << "read back";
    EXPECT_TRUE(w.b_new->isEnabled());
}

TEST_F(ServiceCapacityTest, AReversedSlotOrATimeOfNoDayIsRefusedAndNothingIsSaved)
{
    Tservice_capacity_frm w;
    open(w);
    w.cdb_jobtype->SelectKeyValue(2);
    ASSERT_EQ(w.tv->RowCount(), 2);
    // The set is compared with itself after the refused save, so even a partial write would show.
    const QString before = stored();
    // The grid's refusal reaches the program's standard error display, in Hungarian.
    QStringList errors;
    InstallDataSetErrorDisplay();
    TZAppEventsList::SetStandardExceptionDisplay([&errors](QObject *, const Exception &e) { errors << e.Message(); });
    // The display holds a reference to the local list of errors, so it has to be taken off before
    // the list goes. The guard is declared later and therefore runs first, also when an assertion
    // leaves the test early.
    const auto restore = qScopeGuard([] { TZAppEventsList::SetStandardExceptionDisplay({}); });
    typeInto(w, 1, 1, QStringLiteral("25:00"));
    EXPECT_EQ(errors, QStringList{QStringLiteral("Záró időpont: \"25:00\" nem érvényes időpont!")})
        << "no such time of day";
    EXPECT_EQ(cell(w, 1, 1), QStringLiteral("16:00"));
    // Unlike 25:00 this is a time of day, so the cell accepts it. The slot now runs from 12:00 to
    // 10:00, and only the check at saving refuses that.
    typeInto(w, 1, 1, QStringLiteral("10:00"));
    QTest::mouseClick(w.cus_save, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Hibás érték")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(w.tv->RowCount(), 2) << "the user's slots stay";
    EXPECT_EQ(cell(w, 1, 1), QStringLiteral("10:00"));
}

TEST_F(ServiceCapacityTest, EquipmentClearsTheWorkTypeAndBrandAndADeletedSlotIsGoneWithTheSave)
{
    Tservice_capacity_frm w;
    open(w);
    w.cdb_jobtype->SelectKeyValue(2);
    ASSERT_EQ(w.tv->RowCount(), 2);
    w.dbc_instrument->SelectKeyValue(2);
    EXPECT_EQ(w.WorkTypeId(), 0);
    EXPECT_EQ(w.BrandId(), 0);
    ASSERT_EQ(w.tv->RowCount(), 1);
    EXPECT_EQ(cell(w, 0, 0), QStringLiteral("07:00"));
    // A work type again clears the equipment.
    w.cdb_jobtype->SelectKeyValue(2);
    EXPECT_EQ(w.InstrumentId(), 0);
    // Deleting the first slot leaves the second; the save removes it on the server.
    w.dbc_brand->SelectKeyValue(brand);
    ASSERT_EQ(w.tv->RowCount(), 2);
    w.tv->SetFocusedRowIndex(0);
    QTest::mouseClick(w.btn_delete, Qt::LeftButton);
    ASSERT_EQ(w.tv->RowCount(), 1);
    QTest::mouseClick(w.cus_save, Qt::LeftButton);
    // Only 12:00-16:00 is left, minutes 720 to 960, with its Monday count of 3.
    EXPECT_EQ(stored(), QStringLiteral("720.0-960.0:3"));
    // Ctrl+Delete in the grid removes a slot at once, without a question.
    ASSERT_EQ(w.tv->RowCount(), 1);
    w.tv->setFocus();
    w.tv->SetFocusedRowIndex(0);
    QTest::keyClick(w.tv, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.tv->RowCount(), 0);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // Equipment without slots starts with a first new one, which is not stored without an end.
    w.dbc_instrument->SelectKeyValue(1);
    ASSERT_EQ(w.tv->RowCount(), 1);
    // An empty and a null string compare equal in Qt, so this holds for any blank cell. With no
    // earlier slot there is no end from which a start could be proposed.
    EXPECT_EQ(cell(w, 0, 0), QString());
    EXPECT_FALSE(w.b_new->isEnabled());
    QTest::mouseClick(w.cus_save, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from service_bays_capacity where instrument_id = 1")), QStringLiteral("0"));
}

TEST_F(ServiceCapacityTest, WithoutTheRightTheSlotsAreOnlyShownAndClosingAsksFirst)
{
    const QString before = UserRights();
    // The rights change before the window is created, so it is built and filled under the viewing
    // right only.
    SetUserRights(QStringLiteral("service_params_view"));
    const auto restore = qScopeGuard([&] { SetUserRights(before); });
    Tservice_capacity_frm w;
    open(w);
    w.cdb_jobtype->SelectKeyValue(2);
    EXPECT_EQ(w.tv->RowCount(), 2);
    EXPECT_FALSE(w.cus_save->isEnabled());
    EXPECT_FALSE(w.btn_delete->isEnabled());
    EXPECT_FALSE(w.b_new->isEnabled());
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(w.user_close, Qt::LeftButton);
    EXPECT_TRUE(w.isVisible()) << "No keeps the window";
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.user_close, Qt::LeftButton);
    // The window may close only after the click has returned, hence the wait of up to five
    // seconds.
    QIRO_WAIT_TRUE(!w.isVisible(), 5000);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Valóban kilép?")));
}

} // namespace
