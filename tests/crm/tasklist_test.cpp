// The task and call lists against the reference server: the logged-in user's tasks by
// user and state, who may change a row, a new task and a new call written with the
// user's key, the checks before a save (several users, type, a start in the past),
// a done task leaving the open list, copy and delete, and the history of a task.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zduallist.h"
#include "crm/tasklist.h"

#include <QSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using qiro::test::typeText;
using shelltest::CrmServerSuite;

namespace {

class TaskList : public CrmServerSuite
{
protected:
    void open(bool calls)
    {
        login();
        window = std::make_unique<Ttask_list_2_frm>(nullptr, calls);
        window->Prepare(0, 0, true);
        window->resize(1200, 800);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        s_server->requests(true);
    }
    void TearDown() override
    {
        window.reset();
        CrmServerSuite::TearDown();
    }
    static QStringList procedures()
    {
        QStringList out;
        for (const auto &r : s_server->requests(true))
            if (r.method == QLatin1String("db.execute_procedure"))
                out << r.params.at(0).toString().toUpper();
        return out;
    }
    QList<int> ids() const
    {
        QList<int> out;
        for (const QVariantMap &row : window->Rows())
            out << row.value(QStringLiteral("task_id")).toInt();
        return out;
    }
    void checkUser(int id, bool on)
    {
        for (int i = 0; i < window->dbc_users->count(); ++i) {
            QListWidgetItem *item = window->dbc_users->item(i);
            if (item->data(Qt::UserRole).toInt() == id)
                item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    void typeStart(const QDateTime &start)
    {
        window->de_start->setFocus();
        window->de_start->setDateTime(start);
        // Leaving the field.
        window->e_subject->setFocus();
    }
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }

    std::unique_ptr<Ttask_list_2_frm> window;
};

TEST_F(TaskList, ListsTheUsersTasksAndOnlyTheirRecorderOrOwnerMayChangeThem)
{
    open(false);
    // Kissa's person (11) owns no open task that is not a call; task 2 is Erika's (12),
    // recorded by kissa.
    // Only Fekete Gábor, kissa's person, is checked.
    QList<int> checked;
    for (int i = 0; i < window->dbc_users->count(); ++i)
        if (window->dbc_users->item(i)->checkState() == Qt::Checked)
            checked << window->dbc_users->item(i)->data(Qt::UserRole).toInt();
    EXPECT_EQ(checked, QList<int>{11});
    EXPECT_TRUE(ids().isEmpty());
    checkUser(12, true);
    ASSERT_EQ(ids(), QList<int>{2});
    EXPECT_EQ(window->grid->item(0, 3)->text(), QStringLiteral("Próbaút"));
    EXPECT_EQ(window->grid->item(0, 5)->text(), QStringLiteral("Próbaút: új modell bemutatása"));
    EXPECT_EQ(window->e_subject->text(), QStringLiteral("Próbaút: új modell bemutatása"));
    EXPECT_TRUE(window->b_delete->isEnabled());
    EXPECT_TRUE(window->pnl_data->isEnabled());

    // A task neither recorded nor owned by kissa is shown but not changed.
    serverSql(QStringLiteral("update task set mandator = 12 where task_id = 2"));
    window->RefreshList();
    ASSERT_EQ(ids(), QList<int>{2});
    EXPECT_FALSE(window->b_delete->isEnabled());
    EXPECT_FALSE(window->b_copy->isEnabled());
    EXPECT_FALSE(window->pnl_data->isEnabled());
    serverSql(QStringLiteral("update task set mandator = 11 where task_id = 2"));

    // A new task with two users checked is refused.
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_FALSE(window->NewMode());
    checkUser(12, false);
    EXPECT_TRUE(ids().isEmpty());
}

TEST_F(TaskList, NewTaskChecksTypeAndPastStartThenDoneLeavesTheOpenList)
{
    open(false);
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_FALSE(window->grid->isEnabled());
    typeText(window->e_subject, QStringLiteral("Ajánlat bemutatása"));
    const QDateTime start(QDate::currentDate().addDays(2), QTime(10, 0));
    typeStart(start);
    EXPECT_EQ(window->de_end->dateTime(), start);
    window->se_diff->setValue(60);
    EXPECT_EQ(window->de_end->dateTime(), start.addSecs(3600));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    // No type yet.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(procedures().isEmpty());
    window->lc_type->setCurrentIndex(window->lc_type->findData(3));
    // Five days back: the demo allows three.
    typeStart(start.addDays(-7));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.last().startsWith(QStringLiteral("Erre a időszákra (")))
        << dialogs.texts.last().toStdString();
    EXPECT_TRUE(procedures().isEmpty());

    // The end followed the refused start: a start after it is refused when leaving the
    // field, and the end goes back.
    typeStart(start);
    ASSERT_EQ(dialogs.texts.size(), 3);
    window->de_end->setDateTime(start.addSecs(3600));
    typeStart(start);
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK")});
    const int id = window->CurrentTaskId();
    ASSERT_GT(id, 0);
    EXPECT_EQ(
        serverRow(
            QStringLiteral("select mandator, administrator, task_type_id, task_status_id, subject, "
                           "substr(start_time, 1, 16), substr(end_time, 1, 16) from task where task_id = %1")
                .arg(id)),
        (QJsonArray{11, 11, 3, 1, "Ajánlat bemutatása", start.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                    start.addSecs(3600).toString(QStringLiteral("yyyy-MM-dd HH:mm"))}));
    EXPECT_EQ(ids(), QList<int>{id});
    EXPECT_TRUE(window->Saved());

    // Copy, then delete the copy only on Yes.
    QTest::mouseClick(window->b_copy, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("COPY_TASK")});
    const int copy = window->CurrentTaskId();
    ASSERT_NE(copy, id);
    EXPECT_EQ(ids(), (QList<int>{id, copy}));
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    EXPECT_TRUE(procedures().isEmpty());
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("TASK_DELETE")});
    EXPECT_EQ(stored(QStringLiteral("select task_status_id from task where task_id = %1").arg(copy)),
              QStringLiteral("3"));
    EXPECT_EQ(ids(), QList<int>{id});

    // Done: the row leaves the open list and is in the done one, on silver.
    window->SelectTask(id);
    QTest::mouseClick(window->chk_done, Qt::LeftButton);
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("UPDATE_TASK")});
    EXPECT_TRUE(ids().isEmpty());
    QTest::mouseClick(window->rb_done, Qt::LeftButton);
    ASSERT_TRUE(ids().contains(id));
    EXPECT_EQ(window->grid->item(int(ids().indexOf(id)), 2)->background().color(), QColor(0xC0, 0xC0, 0xC0));
    serverSql(QStringLiteral("delete from task where task_id in (%1, %2)").arg(id).arg(copy));
}

TEST_F(TaskList, CallListShowsCallsAndWritesQuarterHourCallsOfTheCallType)
{
    open(true);
    QList<int> listed = ids();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<int>{1, 4}));
    EXPECT_EQ(window->lc_type, nullptr);

    // The history of call 4: the offer it follows too, done as it is.
    window->SelectTask(4);
    QTest::mouseClick(window->b_history, Qt::LeftButton);
    ASSERT_TRUE(window->HistoryMode());
    listed = ids();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<int>{3, 4}));
    EXPECT_FALSE(window->b_new->isEnabled());
    EXPECT_FALSE(window->pnl_data->isEnabled());
    QTest::mouseClick(window->b_history, Qt::LeftButton);
    EXPECT_FALSE(window->HistoryMode());
    EXPECT_EQ(window->CurrentTaskId(), 4);

    QTest::mouseClick(window->b_new, Qt::LeftButton);
    typeText(window->e_subject, QStringLiteral("Időpont egyeztetés"));
    QTest::keyClicks(window->e_tel, QStringLiteral("+36 1 555 0199"));
    QTest::mouseClick(window->chk_fixed, Qt::LeftButton);
    const QDateTime start(QDate::currentDate().addDays(3), QTime(11, 30));
    typeStart(start);
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    const int id = window->CurrentTaskId();
    EXPECT_EQ(serverRow(QStringLiteral("select t.administrator, tt.null_type is not null, t.fixed_time, "
                                       "substr(t.end_time, 1, 16) from task t, task_type tt "
                                       "where tt.task_type_id = t.task_type_id and t.task_id = %1")
                            .arg(id)),
              (QJsonArray{11, 1, "y", start.addSecs(900).toString(QStringLiteral("yyyy-MM-dd HH:mm"))}));
    EXPECT_TRUE(ids().contains(id));
    serverSql(QStringLiteral("delete from task where task_id = %1").arg(id));
}

} // namespace

namespace {

TEST_F(TaskList, TheColumnChoiceEmptiesTheListUntilTheSearch)
{
    open(false);
    checkUser(12, true);
    ASSERT_EQ(ids(), QList<int>{2});
    OnModalWindow<TZDualListForm> answer([](TZDualListForm *form) { form->accept(); });
    QTest::mouseClick(window->b_fields, Qt::LeftButton);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(window->ColumnChoice(),
              (QStringList{QStringLiteral("Kezdés"), QStringLiteral("Típus"), QStringLiteral("Partner név"),
                           QStringLiteral("Tárgy"), QStringLiteral("Eredeti dátum")}));
    EXPECT_EQ(window->grid->rowCount(), 0);
    ASSERT_TRUE(window->b_search->isEnabled());

    window->SetColumnChoice(
        {QStringLiteral("Tárgy"), QStringLiteral("Felhasználó név"), QStringLiteral("Időtartam")});
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    ASSERT_EQ(window->grid->rowCount(), 1);
    EXPECT_EQ(window->grid->columnCount(), 5);
    EXPECT_EQ(window->grid->item(0, 2)->text(), QStringLiteral("Próbaút: új modell bemutatása"));
    EXPECT_EQ(window->grid->item(0, 3)->text(), QStringLiteral("Szűcs Erika"));
    EXPECT_EQ(window->grid->item(0, 4)->text(), QStringLiteral("60"));
    EXPECT_FALSE(window->b_search->isEnabled());
}

} // namespace
