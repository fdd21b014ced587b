// Working shifts against the reference server: the edit dialog's checks in order, the
// duplicate name, the times the interface receives, and the register's delete toggle.
#include "schedulefixture.h"

#include "base/conversions.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/workingshift.h"
#include "rpc/rpcdataset.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>

namespace {

// The register of shifts and its edit dialog are driven by clicks and keys, and the outcome is
// compared with what the server stored. One test takes a shift through its whole life from the
// menu: refused saves, creation, deletion, viewing and restoring. The others build the windows
// directly, to check how the deleted flag is read and which buttons a view right leaves enabled.
// Each test starts with the settings right granted both in the server's table and in the login,
// and the table row is taken back afterwards. Shifts are found by description, which is stored
// apart from the shift in params_name.
class WorkingShifts : public scheduletest::ScheduleSuite
{
protected:
    void SetUp() override
    {
        ScheduleSuite::SetUp();
        // The shifts are the workshop's settings: the server asks their right too.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'service_params')"));
        login(QStringLiteral("SERVICE_PARAMS,"));
        RegisterFrontOfficeModule();
    }
    // Runs after a failed test too. SetUp inserts the right before every test, so a row left here
    // would meet the next insert.
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'service_params'"));
        ScheduleSuite::TearDown();
    }

    // Compares the full description and returns the first record position, or -1 for a closed list
    // or an unknown name. A deleted shift is found only while the list is showing deleted ones.
    static int rowOf(Tworking_shift_frm *w, const QString &description)
    {
        TZRpcClientDBDataset *list = w->List();
        for (int r = 0; list->Active() && r < list->RecordCount(); ++r)
            if (list->ValueAt(r, list->FieldByName(QStringLiteral("DESCRIPTION"))).toString() == description)
                return r;
        return -1;
    }
};

TEST_F(WorkingShifts, TheDialogChecksInOrderAndTheRegisterTogglesTheDeletedMark)
{
    const QString name = QStringLiteral("Délutános 27120");
    bool shown = false;
    // Nested drivers follow the nested windows: each is set up before the key or command that
    // opens its window.
    choosertest::OnModal<Tworking_shift_frm> drive([&](Tworking_shift_frm *w) {
        shown = true;
        EXPECT_TRUE(w->b_choose->isHidden()) << "the menu's register does not choose";
        ASSERT_TRUE(w->b_new->isEnabled());
        choosertest::OnModal<Tworking_shift_insupd_frm> edit([&](Tworking_shift_insupd_frm *d) {
            // The changes add up: each step cures the complaint of the step before, so the next
            // check is reached. The first changes nothing and meets the missing name. In the last
            // one all these fields are filled, and only the name "Nappalos", already taken, stops
            // the save.
            const struct
            {
                std::function<void()> change;
                QString message;
            } steps[] = {
                {[] {}, QStringLiteral("Megnevezés kötelező!")},
                {[d] { d->e_description->setText(QStringLiteral("Nappalos")); }, QStringLiteral("Kód kötelező!")},
                {[d] { d->e_code->setText(QStringLiteral("DU")); }, QStringLiteral("Kezdő időpont kötelező!")},
                {[d] { d->te_start->setTime(QTime(14, 0)); }, QStringLiteral("Záró időpont kötelező!")},
                {[d] { d->te_end->setTime(QTime(22, 0)); }, QStringLiteral("Duplicated description!")},
            };
            for (const auto &step : steps) {
                step.change();
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
                // With no message at all the index is -1, for which value() gives an empty text,
                // so the comparison fails instead of reading outside the list.
                EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), step.message);
                EXPECT_TRUE(d->isVisible());
            }
            // A free name replaces the taken one. The lunch times are first set here, so the steps
            // above also show that none of those checks asks for them.
            d->e_description->setText(name);
            d->te_lunch_start->setTime(QTime(18, 0));
            d->te_lunch_end->setTime(QTime(18, 30));
            // Started after the refused saves, so exactly one write is expected.
            s_server->journal(true);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            const QList<QJsonArray> writes =
                qiro::test::paramsOf(s_server->requests(true), QStringLiteral("WorkingShiftInterface.writeWorkingShift"));
            ASSERT_EQ(writes.size(), 1);
            // A time without a day travels as a date and time on 1899.12.30, day zero of
            // TDateTime; only the hours and minutes come from the edit box.
            EXPECT_EQ(writes.first().at(5).toString(), QStringLiteral("1899.12.30. 14:00"));
            EXPECT_EQ(writes.first().at(8).toString(), QStringLiteral("1899.12.30. 18:30"));
            EXPECT_EQ(writes.first().at(9).toString(), QString());
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(edit.answered());
        // The id read next goes into every later statement, the final deletes included, so the
        // test stops here if another shift is focused.
        ASSERT_EQ(w->Current().description, name) << "the new shift is focused";
        const int id = w->Current().id;
        // The table holds bare times, without the day that was sent. Joining them with || checks
        // three columns in one comparison.
        EXPECT_EQ(serverValue(QStringLiteral("select work_start || '-' || work_end || '/' || lunch_end from working_shift "
                                             "where id = %1")
                                  .arg(id)),
                  QStringLiteral("14:00-22:00/18:30"));

        // Marked deleted it leaves the list; with "Törölttek is" it is back, to be restored.
        dialogs.answerNext(mrYes);
        // The yes is queued before the click, because the question comes up while the click is
        // being handled.
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from working_shift where id = %1").arg(id)), QStringLiteral("y"));
        EXPECT_EQ(rowOf(w, name), -1);
        // The click goes near the left edge, on the box itself: a QCheckBox does not react to
        // clicks on the empty space beyond its text, where the middle of a wide one may fall.
        QTest::mouseClick(w->chk_deleted, Qt::LeftButton, {}, QPoint(8, w->chk_deleted->height() / 2));
        const int row = rowOf(w, name);
        ASSERT_GE(row, 0);
        // The list was read again with the deleted shifts in it, so the position is looked up anew
        // and turned into the grid's row index before focusing.
        w->tv->SetFocusedRowIndex(w->tv->Engine().indexOfPosition(row));
        EXPECT_FALSE(w->b_mod->isEnabled()) << "a deleted shift is not modified";
        // Shown, the deleted shift carries its "Törölt" mark.
        bool viewed = false;
        choosertest::OnModal<Tworking_shift_insupd_frm> view([&](Tworking_shift_insupd_frm *d) {
            viewed = true;
            ASSERT_NE(d->chk_deleted, nullptr);
            EXPECT_EQ(d->chk_deleted->text(), QStringLiteral("Törölt"));
            EXPECT_TRUE(d->chk_deleted->isChecked());
            EXPECT_FALSE(d->chk_deleted->isEnabled()) << "view only";
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        // Return opens the focused shift for viewing, and the lambda above closes it with Cancel,
        // so nothing is saved.
        QTest::keyClick(w->tv, Qt::Key_Return);
        EXPECT_TRUE(viewed && view.answered());
        // The same button deletes or restores, and its caption follows the focused shift.
        EXPECT_EQ(w->b_del->text(), QStringLiteral("Visszaállít"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del, Qt::LeftButton);
        // Restoring clears the column to null; it does not write an opposite letter.
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from working_shift where id = %1").arg(id)), QStringLiteral("<null>"));
        QTest::mouseClick(w->chk_deleted, Qt::LeftButton, {}, QPoint(8, w->chk_deleted->height() / 2));
        EXPECT_GE(rowOf(w, name), 0) << "selectable again";
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        // Both the shift and its name are removed: with the name left behind, the next run could
        // meet the duplicate check.
        serverSql(QStringLiteral("delete from working_shift where id = %1").arg(id));
        serverSql(QStringLiteral("delete from params_name where table_id = 'WORKING_SHIFT' and record_id = %1").arg(id));
    });
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_working_shift"), {}, QString(), QStringLiteral("Open_working_shift")});
    TModuleOpeners::Run(nullptr, command);
    EXPECT_TRUE(shown && drive.answered());
}

// A shift flagged with a capital 'Y' is written straight into the table, since the dialog itself
// writes 'y'. It must count as not deleted in the register and in the edit window alike.
TEST_F(WorkingShifts, OnlyTheLowerCaseFlagMarksAShiftDeleted)
{
    EXPECT_EQ(YesFlagText(true), QStringLiteral("y"));
    EXPECT_EQ(YesFlagText(false), QString());
    // One above the highest id, or 1 when the table is empty. The id is also part of the name,
    // which keeps that unique.
    const int id = serverValue(QStringLiteral("select coalesce(max(id), 0) + 1 from working_shift")).toInt();
    const QString name = QStringLiteral("Éjszakás %1").arg(id);
    // No columns are named, so the values depend on the table's column order; the last one is the
    // deleted flag.
    serverSql(QStringLiteral("insert into working_shift values (%1, 'EJ', null, '22:00', '06:00', null, null, 'Y')").arg(id));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('WORKING_SHIFT', 1, %1, '%2')")
                  .arg(id)
                  .arg(name));
    {
        // The block destroys both windows before the rows are deleted. The edit window is declared
        // after the register it is given, so it goes first.
        Tworking_shift_frm w(true, true, false);
        // With deleted shifts included, the row is listed whichever way the list treats the
        // capital letter, and the checks below rest on how the flag is read.
        QTest::mouseClick(w.chk_deleted, Qt::LeftButton, {}, QPoint(8, w.chk_deleted->height() / 2));
        const int row = rowOf(&w, name);
        ASSERT_GE(row, 0);
        w.tv->SetFocusedRowIndex(w.tv->Engine().indexOfPosition(row));
        EXPECT_FALSE(w.Current().deleted);
        EXPECT_TRUE(w.b_mod->isEnabled());
        EXPECT_EQ(w.b_del->text(), QStringLiteral("Töröl"));
        // Its edit window leaves "Törölt" clear; ticked there, the save writes the lower-case flag.
        Tworking_shift_insupd_frm d(1, w.Current(), &w);
        ASSERT_NE(d.chk_deleted, nullptr);
        EXPECT_FALSE(d.chk_deleted->isChecked());
        d.show();
        QTest::mouseClick(d.chk_deleted, Qt::LeftButton, {}, QPoint(8, d.chk_deleted->height() / 2));
        // The handler is called directly because the window was opened with show() and not as a
        // modal one; its result tells whether the save went through.
        ASSERT_TRUE(d.b_okClick());
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from working_shift where id = %1").arg(id)), QStringLiteral("y"));
    }
    serverSql(QStringLiteral("delete from working_shift where id = %1").arg(id));
    serverSql(QStringLiteral("delete from params_name where table_id = 'WORKING_SHIFT' and record_id = %1").arg(id));
}

TEST_F(WorkingShifts, WithoutTheRightTheRegisterOnlyShows)
{
    // Replaces the rights given at login, and has to come before the register is built for its
    // buttons to follow them.
    SetUserRights(QStringLiteral("SERVICE_PARAMS_VIEW,"));
    Tworking_shift_frm w(true, true, false);
    // The three are joined with "or", so a single enabled button fails the check.
    EXPECT_FALSE(w.b_new->isEnabled() || w.b_mod->isEnabled() || w.b_del->isEnabled());
    EXPECT_FALSE(w.b_choose->isHidden());
    // The view right still lets the list load: the shift whose name the duplicate check relies on
    // must be there.
    EXPECT_GE(rowOf(&w, QStringLiteral("Nappalos")), 0);
}

} // namespace
