// The service advisers' recurring daily activities against the reference server: the
// list, a new activity with its refusals, a change, a refused write and the deletion.
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/fixrepetitive.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimeEdit>

using scheduletest::ScheduleSuite;

namespace {

// Tests the recurring activities by working the real list and its input dialog, then comparing the
// screen with the database. The two helpers find an activity by its ID in the list's dataset: one
// clicks its row, the other returns the row's cells as text. Each test logs in with the
// scheduler's edit right before it opens a window, and sets up its modal handler before the click
// that needs it. Rows are seeded with fixed ids from 16201 on, so the tests do not meet each
// other's data. Start times are stored as a fraction of a day and shown as hours and minutes.
class RecurringActivities : public ScheduleSuite
{
protected:
    // Makes the list's row of the activity current; false when the list has none.
    static bool chooseRow(Tfix_repetitive_frm &w, int id)
    {
        // The loop counts rows of the view, and RowPosition turns each into the record's place in
        // the dataset, so the search also holds when the view is sorted differently. A closed
        // dataset counts as no match.
        TZRpcClientDBDataset *rows = w.Rows();
        for (int r = 0; rows->Active() && r < rows->RecordCount(); ++r)
            if (rows->ValueAt(w.tv->RowPosition(r), rows->FieldByName(QStringLiteral("ID"))).toInt() == id) {
                // A real click in the middle of the first cell makes the row current in the way a
                // user would, so the buttons act on it afterwards.
                QTest::mouseClick(w.tv->viewport(), Qt::LeftButton, {}, w.tv->visualRect(w.tv->model()->index(r, 0)).center());
                return true;
            }
        return false;
    }

    static QString shownRow(Tfix_repetitive_frm &w, int id)
    {
        TZRpcClientDBDataset *rows = w.Rows();
        for (int r = 0; rows->Active() && r < rows->RecordCount(); ++r)
            if (rows->ValueAt(w.tv->RowPosition(r), rows->FieldByName(QStringLiteral("ID"))).toInt() == id) {
                QStringList cells;
                for (int c = 0; c < w.tv->model()->columnCount(); ++c)
                    cells << w.tv->model()->index(r, c).data().toString();
                return cells.join(u'|');
            }
        return QStringLiteral("<none>");
    }
};

} // namespace

TEST_F(RecurringActivities, TheListShowsTheActivitiesAndDeleteRemovesOneWithoutAQuestion)
{
    // 0.34375 of a day is 0.34375 * 24 = 8.25 hours, which the list must show as 08:15.
    serverSql(QStringLiteral("insert into recurring_daily_activity (id, description, site_id, start_time, duration, worker, "
                             "activity_type) values (16201, 'Napi megbeszélés', 1, 0.34375, 15, 3, 1)"));
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    // The menu's opener, as the module registers it; the test puts the openers back.
    TSlotOverride restore(TRepairOrderNeighbours::ChooseOpenRepairOrderSlot(), TRepairOrderNeighbours::ChooseOpenRepairOrderFn());
    RegisterFrontOfficeModule();
    // Runs when the test leaves its scope, also after a failed ASSERT. Being declared after
    // restore, it runs first: the openers go, then the slot gets its old function back.
    const auto unregister = qScopeGuard([] {
        for (const char *name : {"Open_schedule_workers", "Open_set_schedule_brand_options", "Open_fix_repetitive"})
            TModuleOpeners::Unregister(QLatin1String(name));
    });
    // The list shows names where the table holds ids, so the expected texts are read from the
    // server and not written into the test.
    const QString site = serverValue(QStringLiteral("select site_name from site where site_id = 1"));
    const QString type = serverValue(
        QStringLiteral("select description from code_list where list_name = 'wschedule_type' and item_id = 1"));
    const QString worker = serverValue(QStringLiteral("select cus_link_name from cus_link where cus_link_id = 3"));
    QString before, after;
    // Starts true, so the test fails if the handler does not get as far as looking at the dialogs.
    bool asked = true;
    {
        qiro::test::OnModal<Tfix_repetitive_frm> list([&](Tfix_repetitive_frm *w) {
            before = shownRow(*w, 16201);
            if (chooseRow(*w, 16201))
                QTest::mouseClick(w->b_delete, Qt::LeftButton);
            // Read straight after the click, while the list is still open: no recorded dialog
            // means that the delete went through without a question.
            asked = !dialogs.records().isEmpty();
            after = shownRow(*w, 16201);
            w->reject();
        });
        // Opens the list by the name the module registered and returns after the handler has
        // rejected the window.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_fix_repetitive"), {}, QStringLiteral("frontoffice")));
        EXPECT_TRUE(list.answered());
    }
    EXPECT_EQ(before, QStringLiteral("Napi megbeszélés|%1|08:15|15||%2|%3").arg(site, worker, type));
    EXPECT_FALSE(asked) << "deleted without a question";
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from recurring_daily_activity where id = 16201")), QStringLiteral("0"));
    EXPECT_EQ(after, QStringLiteral("<none>")) << "the list was read again";
}

TEST_F(RecurringActivities, ANewActivityIsCheckedKeptOpenOnARefusalAndWrittenForAllAdvisorsWithoutASite)
{
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    Tfix_repetitive_frm w;
    w.show();
    QStringList refusals;
    bool stayedOpen = false, startPreset = false;
    {
        qiro::test::OnModal<Tfix_repetitive_ins_frm> dialog([&](Tfix_repetitive_ins_frm *d) {
            // Read before any field is touched, as the next lines overwrite the preset time.
            startPreset = d->te_start->time() == QTime(8, 0);
            d->e_name->setText(QStringLiteral("Kávészünet 16202"));
            d->te_start->setTime(QTime(10, 0));
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            // value() gives an empty string when no message came, so a missing refusal shows up as
            // a difference in the list compared below.
            refusals << dialogs.messages().value(0);
            d->se_duration->setValue(20);
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            refusals << dialogs.messages().value(1);
            // After two refusals the dialog must still be open with the typed name in it, so the
            // user can go on from there.
            stayedOpen = d->isVisible() && d->e_name->text() == QStringLiteral("Kávészünet 16202");
            // Entries are picked by their stored id. An unknown id would give index -1 and leave
            // the box without a choice.
            d->dbc_type->setCurrentIndex(d->dbc_type->findData(2));
            d->dbc_worker->setCurrentIndex(d->dbc_worker->findData(3));
            // A worker is chosen first and all advisors ticked afterwards, so the "none" read back
            // for the worker shows that the tick outweighs the choice.
            QTest::mouseClick(d->chk_all_advisor, Qt::LeftButton);
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            // If the save was refused after all, the dialog is closed here; otherwise the click on
            // b_new would not return and the test would hang instead of failing.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w.b_new, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_TRUE(startPreset) << "a new activity starts at 08:00";
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Az időtartam nem lehet 0!"),
                                     QStringLiteral("A jelenlét típust nem választhatja!")}));
    EXPECT_TRUE(stayedOpen);
    // 10:00 is 10/24 of a day, which has no exact binary value. Multiplying by 24 and rounding to
    // four places gives a steady 10.0.
    EXPECT_EQ(serverValue(QStringLiteral("select duration || '|' || activity_type || '|' || coalesce(worker, 'none') || '|' || "
                                         "coalesce(site_id, 'none') || '|' || round(start_time * 24, 4) from "
                                         "recurring_daily_activity where description = 'Kávészünet 16202'")),
              QStringLiteral("20|2|none|none|10.0"));
    // The new id is not known beforehand, so it is looked up by the description before the list's
    // row is checked.
    const QString id = serverValue(QStringLiteral("select id from recurring_daily_activity where description = 'Kávészünet 16202'"));
    EXPECT_NE(shownRow(w, id.toInt()), QStringLiteral("<none>"));
}

TEST_F(RecurringActivities, ModifyShowsTheActivityWritesTheChangeAndARefusedWriteKeepsTheDialog)
{
    // The first row has a worker and a site and starts at 0.5, which is 12:00. The second has
    // neither, so it stands for an activity of all advisors.
    serverSql(QStringLiteral("insert into recurring_daily_activity (id, description, site_id, start_time, duration, worker, "
                             "activity_type) values (16203, 'Átadás', 1, 0.5, 30, 3, 2), (16204, 'Eltűnő', null, 0.25, 10, "
                             "null, 2)"));
    login(QStringLiteral("SCHEDULERS_EDIT,"));
    Tfix_repetitive_frm w;
    w.show();
    ASSERT_TRUE(chooseRow(w, 16203));
    QString shown;
    {
        qiro::test::OnModal<Tfix_repetitive_ins_frm> dialog([&](Tfix_repetitive_ins_frm *d) {
            shown = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                        .arg(d->e_name->text())
                        .arg(d->dbc_site->currentData().toInt())
                        .arg(d->te_start->time().toString(QStringLiteral("HH:mm")))
                        .arg(d->se_duration->value())
                        .arg(d->dbc_worker->currentData().toInt())
                        .arg(d->chk_all_advisor->isChecked())
                        .arg(d->dbc_type->currentData().toInt());
            // Just the duration is changed, so 45|3|1 read back also shows that the save kept the
            // worker and the site.
            d->se_duration->setValue(45);
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w.b_modify, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_EQ(shown, QStringLiteral("Átadás|1|12:00|30|3|0|2"));
    EXPECT_EQ(serverValue(QStringLiteral("select duration || '|' || worker || '|' || site_id from recurring_daily_activity "
                                         "where id = 16203")),
              QStringLiteral("45|3|1"));

    // An activity gone from the server meanwhile: the refusal is shown and the dialog stays.
    ASSERT_TRUE(chooseRow(w, 16204));
    bool allAdvisors = false, stayedOpen = false;
    {
        qiro::test::OnModal<Tfix_repetitive_ins_frm> dialog([&](Tfix_repetitive_ins_frm *d) {
            // A null worker must appear as the ticked box with the worker choice disabled. This is
            // read before the save is tried.
            allAdvisors = d->chk_all_advisor->isChecked() && !d->dbc_worker->isEnabled();
            // Deleted behind the open dialog, so the dialog still holds id 16204 when OK sends it
            // to the server.
            serverSql(QStringLiteral("delete from recurring_daily_activity where id = 16204"));
            QTest::mouseClick(d->btn_ok, Qt::LeftButton);
            stayedOpen = d->isVisible();
            d->reject();
        });
        QTest::mouseClick(w.b_modify, Qt::LeftButton);
    }
    EXPECT_TRUE(allAdvisors);
    EXPECT_TRUE(stayedOpen);
    // Exactly one message, so the earlier successful change said nothing. The ASSERT also guards
    // first(), which needs a list that is not empty.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Az elfoglaltság nem található: 16204"));
}
