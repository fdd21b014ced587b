// The CRM data module's task operations against the reference server: the list query
// over the demo tasks, the writes of one and of several users, time changes,
// deletion, copying, the chain lookups and the task type write.

#include "../shell/crmfixture.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"

#include <QLabel>

using shelltest::CrmServerSuite;

namespace {

// Exercises the task operations of the CRM data module: each case logs in, calls the module and
// checks the returned table, the changed arguments or the stored task rows. Ids are often passed
// by reference, with 0 asking for a new task and the call filling in the new id, which later steps
// use to address the row. Because the list case compares exact ids of demo tasks, every case
// passes the task table to keepRows during set-up, after the base class has prepared itself.
class CrmTasks : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The cases write tasks the list of the others would show.
        keepRows(QStringLiteral("task"));
    }
    // Collects one field of all rows as text in the table's own order. Callers that don't care
    // about the order sort the result first.
    static QStringList column(TZMemTable &rows, const char *field)
    {
        QStringList out;
        for (int i = 0; i < rows.RecordCount(); ++i)
            out << rows.ValueAt(i, rows.FieldByName(QString::fromLatin1(field))).toString();
        return out;
    }
    // Gives the first column of the row as text, whatever its type, so a status 3 is compared with
    // "3".
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }
};

TEST_F(CrmTasks, TheListShowsOpenTasksItsCallsAndAChainInChangeOrder)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    TZMemTable rows;
    // Open tasks of any kind up to a week ahead (201 to 203 are the administrator's; the
    // weekly planner's diary from 8001, whose done task 8003 stays out).
    crm->LoadTaskList(&rows, nullptr, false, false, nullptr, 1, 0, 7, 0, 0, false, true);
    QStringList ids = column(rows, "task_id");
    // This is a sort of texts, not numbers, so "201" comes before "4" in the expected list.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1", "2", "201", "202", "203", "4", "8001", "8002", "8004", "8005", "8006", "8007",
                                "8008"}));
    // Calls only.
    crm->LoadTaskList(&rows, nullptr, false, false, nullptr, 1, 0, 7, 0, 0, true, false);
    ids = column(rows, "task_id");
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"1", "202", "4", "8005", "8006"}));
    // The chain of task 3 (offer, then its follow-up call), in change order, with names.
    crm->LoadTaskList(&rows, nullptr, false, false, nullptr, 0, 0, 0, 0, 3, false, false);
    // Not sorted here, because the order of the chain is what is being checked.
    EXPECT_EQ(column(rows, "task_id"), (QStringList{"3", "4"}));
    // Row 1 is task 4, whose predecessor is task 3, so the subject shown is that of the offer.
    EXPECT_EQ(column(rows, "prev_task_subject").at(1), QStringLiteral("Flottaajánlat átadása"));
    EXPECT_EQ(column(rows, "admin_name").at(0), QStringLiteral("Fekete Gábor"));
    // The planner's view adds the schedule entries as pseudo tasks.
    crm->LoadTaskList(&rows, nullptr, false, true, nullptr, 1, 0, 7, 0, 0, false, true);
    EXPECT_TRUE(column(rows, "subject").contains(QStringLiteral("Szabadság")));
}

TEST_F(CrmTasks, WritesOfOneAndOfSeveralUsersTimesDeletionAndCopies)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    const QDateTime start(QDate(2026, 5, 4), QTime(9, 0));
    int id = 0;
    crm->SaveTask(id, 11, 12, 3, 1, 2, QStringLiteral("Alpen: szervizajánlat"), start, start.addSecs(900), true,
                  false, true, QStringLiteral("+36 1 555 0101"), QString(), QString(), QString(), 0);
    ASSERT_GT(id, 0);
    // The second user argument, 12, is stored as the administrator. The last column equals the
    // task's own id, since a new task starts its own chain.
    EXPECT_EQ(serverRow(QStringLiteral("select task_status_id, task_priority, fixed_time, administrator, orig_task_id "
                                       "from task where task_id = %1")
                            .arg(id)),
              (QJsonArray{1, 2, "y", 12, id}));

    // The call may change its argument, so a copy is passed and id keeps pointing at the first
    // task for the checks below.
    int moved = id;
    crm->ProcessTaskTimes(moved, 0, QStringLiteral("Ügyfél kérésére"), start.addDays(1), start.addDays(1).addSecs(900), 0);
    // The same id comes back, so the time was changed on the task itself and no new task took its
    // place.
    EXPECT_EQ(moved, id);
    EXPECT_EQ(stored(QStringLiteral("select substr(start_time, 1, 10) from task where task_id = %1").arg(id)),
              QStringLiteral("2026-05-05"));

    int copy = id;
    // The argument goes in as the task to copy and comes back as the id of the copy.
    crm->CopyTask(copy);
    EXPECT_NE(copy, id);
    // A copy counts as its own origin and does not join the chain of the task it was made from.
    EXPECT_EQ(crm->GetOrigTaskId(copy), copy);
    crm->DeleteTask(copy, QStringLiteral("Tévesen felvéve"));
    // Deleting leaves the row in place and sets its status to 3, so it can still be queried by its
    // id.
    EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = %1").arg(copy)), QStringLiteral("3"));

    QString created;
    // The later time is passed before the earlier one here, the reverse of SaveTask. Swapping them
    // would compile without a word, as both are QDateTime.
    crm->SaveMultiUserTask(0, created, QStringLiteral("11,12,13,"), false, start.addSecs(3600), start,
                           QStringLiteral("Értékesítési értekezlet"), 1, 3, 0, 11);
    // The list ends with a comma, so a plain split would give a fourth, empty part. SkipEmptyParts
    // leaves the three ids, one for each user.
    const QStringList createdIds = created.split(u',', Qt::SkipEmptyParts);
    ASSERT_EQ(createdIds.size(), 3) << created.toStdString();
    EXPECT_TRUE(created.endsWith(u','));
    // One distinct value means the three rows share a common id. Nulls are not counted, so rows
    // without a common id would give 0.
    EXPECT_EQ(stored(QStringLiteral("select count(distinct common_task_id) from task where task_id in (%1)")
                         .arg(createdIds.join(u','))),
              QStringLiteral("1"));
    TZMemTable rows;
    // Only the first user's task is asked for, yet its task_users must name all three users of the
    // common task.
    crm->LoadTaskList(&rows, nullptr, false, false, nullptr, 0, createdIds.first().toInt(), 0, 0, 0, false, false);
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(column(rows, "task_users").first(), QStringLiteral("11,12,13,")) << "each user's id and a comma";

    QDateTime chainStart;
    int chainTask = 0, administrator = 0, state = 0;
    bool isCall = false;
    crm->GetChainTask(id, chainStart, chainTask, administrator, state, isCall);
    EXPECT_EQ(chainTask, id);
    EXPECT_EQ(administrator, 12);
    EXPECT_TRUE(isCall);
    // The variables of the previous call are reused on purpose: chainTask still holds id, so a
    // result of 0 shows that an unknown task clears it and is not just skipped.
    crm->GetChainTask(999999, chainStart, chainTask, administrator, state, isCall);
    EXPECT_EQ(chainTask, 0);
    EXPECT_FALSE(chainStart.isValid());
}

// The lists write only what they show: an existing task (and each user's task of a
// common one) keeps its notes, dossier, predecessor, reminder and the editor's links.
TEST_F(CrmTasks, AListSaveKeepsWhatTheListDoesNotShow)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    const QDateTime start(QDate(2026, 6, 8), QTime(10, 0));
    // Joins eighteen columns into one text so that a single comparison covers them all. Each is
    // wrapped in nvl, since a null part could make the whole result null. The order must match the
    // expected text below, where missing texts appear as '-' and missing numbers as 0.
    const QString kept = QStringLiteral(
        "nvl(notes, '-') || '|' || nvl(task_file_guid, '-') || '|' || nvl(prev_task, 0) || '|' || nvl(alarm, '-') || "
        "'|' || nvl(alarm_delay, 0) || '|' || nvl(link_cus_type, 0) || '|' || nvl(link_action, 0) || '|' || "
        "nvl(link_car, '-') || '|' || nvl(link_order, '-') || '|' || nvl(link_brand, 0) || '|' || nvl(link_model, '-') || "
        "'|' || nvl(link_ncartype, '-') || '|' || nvl(link_design, '-') || '|' || nvl(link_usedcar, '-') || '|' || "
        "nvl(link_cartypedesc, '-') || '|' || nvl(link_file, '-') || '|' || nvl(link_newcar, '-') || '|' || "
        "nvl(link_workform, '-')");
    // Sets the first sixteen of the joined columns. link_newcar and link_workform are left out
    // because SaveTask writes them itself.
    const QString editorLinks = QStringLiteral(
        "notes = 'Hívja vissza', task_file_guid = 'TF-DEMO-1', prev_task = 3, alarm = 'y', alarm_delay = 15, "
        "link_cus_type = 2, link_action = 12, link_car = 'NFR-311', link_order = 'VR-2026/0031', link_brand = 1, "
        "link_model = 'Octavia', link_ncartype = 'Style 1.5 TSI', link_design = 'Kombi', link_usedcar = 'H-0042', "
        "link_cartypedesc = 'Octavia RS', link_file = '/srv/csatolmany/ajanlat.pdf'");
    // Ends with a separator, as the last two columns differ from case to case and are added at
    // each comparison.
    const QString expected = QStringLiteral(
        "Hívja vissza|TF-DEMO-1|3|y|15|2|12|NFR-311|VR-2026/0031|1|Octavia|Style 1.5 TSI|Kombi|H-0042|Octavia RS|"
        "/srv/csatolmany/ajanlat.pdf|");

    int id = 0;
    crm->SaveTask(id, 11, 11, 3, 1, 2, QStringLiteral("Ajánlat követése"), start, start.addSecs(900), false, false,
                  false, QString(), QString(), QStringLiteral("U-0007"), QStringLiteral("MSZ-2026/000501"), 0);
    ASSERT_GT(id, 0);
    // Written directly to the row, because neither save call used here has arguments for most of
    // these columns.
    serverSql(QStringLiteral("update task set %1 where task_id = %2").arg(editorLinks).arg(id));
    // The list changes the subject, the time and the vehicle deal it shows.
    crm->SaveTask(id, 11, 11, 3, 1, 2, QStringLiteral("Ajánlat követése telefonon"), start.addDays(1),
                  start.addDays(1).addSecs(900), true, false, false, QString(), QString(), QStringLiteral("U-0008"),
                  QStringLiteral("MSZ-2026/000501"), 0);
    EXPECT_EQ(stored(QStringLiteral("select subject || '|' || task_priority from task where task_id = %1").arg(id)),
              QStringLiteral("Ajánlat követése telefonon|2"));
    // The vehicle went from U-0007 to U-0008 with the second save, while the sixteen columns set
    // directly are unchanged.
    EXPECT_EQ(stored(QStringLiteral("select %1 from task where task_id = %2").arg(kept).arg(id)),
              expected + QStringLiteral("U-0008|MSZ-2026/000501"));

    // A common task of two users: a new one starts without links, a change keeps them.
    QString created;
    crm->SaveMultiUserTask(0, created, QStringLiteral("11,12,"), false, start.addSecs(3600), start,
                           QStringLiteral("Flotta egyeztetés"), 1, 3, 0, 11);
    const QStringList ids = created.split(u',', Qt::SkipEmptyParts);
    ASSERT_EQ(ids.size(), 2) << created.toStdString();
    // Eighteen placeholders: nothing is filled in when a common task is created.
    EXPECT_EQ(stored(QStringLiteral("select %1 from task where task_id = %2").arg(kept, ids.first())),
              QStringLiteral("-|-|0|-|0|0|0|-|-|0|-|-|-|-|-|-|-|-"));
    // Every user has a task row of their own, so the links are set on both and checked on both.
    serverSql(QStringLiteral("update task set %1 where task_id in (%2)").arg(editorLinks, ids.join(u',')));
    // The common id tells the next call which set of tasks to change; the creating call passed 0
    // in its place.
    const int common =
        stored(QStringLiteral("select common_task_id from task where task_id = %1").arg(ids.first())).toInt();
    QString changed;
    crm->SaveMultiUserTask(common, changed, QStringLiteral("11,12,"), true, start.addSecs(7200), start,
                           QStringLiteral("Flotta egyeztetés (áttéve)"), 1, 3, 0, 11);
    // Goes through the ids from the creation, not those in changed, so it proves that the old rows
    // were updated and not replaced by new ones.
    for (const QString &task : ids) {
        EXPECT_EQ(stored(QStringLiteral("select subject from task where task_id = %1").arg(task)),
                  QStringLiteral("Flotta egyeztetés (áttéve)"));
        // The last two columns stay '-' because neither the direct update nor the multi-user save
        // gives them a value.
        EXPECT_EQ(stored(QStringLiteral("select %1 from task where task_id = %2").arg(kept, task)),
                  expected + QStringLiteral("-|-"))
            << "task " << task.toStdString();
    }
}

TEST_F(CrmTasks, AMultiUserTaskNeedsWholeUserIdsAndATaskNeedsAType)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    QString created;
    const QDateTime start(QDate(2026, 5, 4), QTime(9, 0));
    // The second part begins with a number but is not a whole id, so the entire list is refused
    // with an exception and not cut down to 12.
    EXPECT_ANY_THROW(crm->SaveMultiUserTask(0, created, QStringLiteral("11,12 or 1=1,"), false, start, start,
                                            QStringLiteral("x"), 0, 3, 0, 0));
    int id = 0;
    EXPECT_ANY_THROW(crm->SaveTask(id, 0, 11, 0, 0, 0, QStringLiteral("x"), start, start, false, false, false,
                                   QString(), QString(), QString(), QString(), 0));
    // The id is still 0 after the exception, so a caller cannot mistake the refused task for a
    // stored one.
    EXPECT_EQ(id, 0);
}

TEST_F(CrmTasks, ATaskTypeWrittenWithoutAColourTakesTheServersAndStatisticsFillTheLabels)
{
    login();
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    TZMemTable row;
    row.FieldDefs().Add(QStringLiteral("task_type_id"), ftInteger);
    row.FieldDefs().Add(QStringLiteral("tasktype_type_id"), ftInteger);
    row.FieldDefs().Add(QStringLiteral("color"), ftInteger);
    row.FieldDefs().Add(QStringLiteral("DESCRIPTION"), ftString, 60);
    row.FieldDefs().Add(QStringLiteral("null_type"), ftString, 1);
    row.FieldDefs().Add(QStringLiteral("deleted"), ftString, 1);
    row.FieldDefs().Add(QStringLiteral("cat_color"), ftString, 1);
    row.Open();
    row.Append();
    // Id 0 makes this a new type, and colour 0 below means that none was chosen.
    row.FieldByName(QStringLiteral("task_type_id"))->SetValue(0);
    row.FieldByName(QStringLiteral("tasktype_type_id"))->SetValue(2);
    row.FieldByName(QStringLiteral("color"))->SetValue(0);
    row.FieldByName(QStringLiteral("DESCRIPTION"))->SetValue(QStringLiteral("Szervizemlékeztető"));
    row.Post();
    crm->SaveTaskType(&row);
    // The save writes its results back into the same record, so the new id and the colour are read
    // from the row that was passed in.
    const int id = row.FieldByName(QStringLiteral("task_type_id"))->Value().toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(row.FieldByName(QStringLiteral("color"))->Value().toInt(), 65280) << "the category's colour";
    EXPECT_EQ(stored(QStringLiteral("select paramsname('TASK_TYPE', 1, task_type_id) from task_type where "
                                    "task_type_id = %1")
                         .arg(id)),
              QStringLiteral("Szervizemlékeztető"));

    QLabel labels[6];
    crm->ShowTaskStatistics(11, &labels[0], &labels[1], &labels[2], &labels[3], &labels[4], &labels[5]);
    for (const QLabel &label : labels) {
        // toInt sets this to false for an empty text, so a label that was not filled fails. The
        // figures themselves are not checked.
        bool number = false;
        label.text().toInt(&number);
        EXPECT_TRUE(number) << label.text().toStdString();
    }
}

} // namespace
