// The task and call lists against the reference server: the logged-in user's tasks by
// user and state, who may change a row, a new task and a new call written with the
// user's key, the checks before a save (several users, type, a start in the past),
// a done task leaving the open list, copy and delete, and the history of a task.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zduallist.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "crm/crmmodule.h"
#include "crm/tasklist.h"
#include "crm/weeklyplan.h"
#include "shell/criteriapanel.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"

#include <QSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QJsonArray>
#include <QScopeGuard>
#include <QTest>

using qiro::test::typeText;
using shelltest::CrmServerSuite;

namespace {

// Fixture for the task list and the call list, which are one window class told apart by a flag. A
// case calls open(), works the real widgets, and then checks three places: the window's rows, the
// server requests it caused, and the rows stored in the database. SetUp does not build a window,
// so the helpers that use it need open() first.
class TaskList : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        // The cases add, change and delete tasks the others list.
        keepRows(QStringLiteral("task"));
    }
    // Logs in and shows a fresh window, as the call list when calls is true. It returns void
    // because ASSERT_TRUE returns from the function it stands in; a failure there ends open() and
    // not the case that called it.
    void open(bool calls)
    {
        login();
        window = std::make_unique<Ttask_list_2_frm>(nullptr, calls);
        window->Prepare(0, 0, true);
        window->resize(1200, 800);
        ASSERT_TRUE(qiro::test::showAndActivate(window.get()));
        // Drops the requests made by the login and the first fill, so that procedures() later
        // reports just what the case itself caused.
        s_server->requests(true);
    }
    void TearDown() override
    {
        // The window has to go before the base class takes its own things down. Left to the
        // member's destructor, it would be destroyed only after TearDown had finished.
        window.reset();
        CrmServerSuite::TearDown();
    }
    // Names of the stored procedures called since the last look, in call order and in upper case.
    // Reading empties the request log, so a second call without an action between gives an empty
    // list. Plain queries are skipped but are dropped from the log as well.
    static QStringList procedures()
    {
        QStringList out;
        for (const auto &r : s_server->requests(true))
            if (r.method == QLatin1String("db.execute_procedure"))
                out << r.params.at(0).toString().toUpper();
        return out;
    }
    // Task ids in the order of the window's rows, taken from the row data and not from the grid
    // cells. Cases that care only about the set sort the result first.
    QList<int> ids() const
    {
        QList<int> out;
        for (const QVariantMap &row : window->Rows())
            out << row.value(QStringLiteral("task_id")).toInt();
        return out;
    }
    // Finds the user by the person id kept in Qt::UserRole, since the position in the list says
    // nothing about the id. Changing the check is enough to read the list again; the cases compare
    // ids() straight afterwards without a search. An id that is not listed changes nothing.
    void checkUser(int id, bool on)
    {
        for (int i = 0; i < window->dbc_users->count(); ++i) {
            QListWidgetItem *item = window->dbc_users->item(i);
            if (item->data(Qt::UserRole).toInt() == id)
                item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        }
    }
    // Sets the start as a user would, by entering the field, changing it and leaving it. The focus
    // moves matter because the check against the end runs when the field is left. Afterwards the
    // subject has the focus.
    void typeStart(const QDateTime &start)
    {
        window->de_start->setFocus();
        window->de_start->setDateTime(start);
        // Leaving the field.
        window->e_subject->setFocus();
    }
    // First column of the row as text. It goes through a variant because QJsonValue::toString()
    // gives an empty string for a number, and callers compare counts and states as well as text.
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }

    // Owned here alone, as it is created without a parent; null until open() and again after a
    // reset.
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
    // Grid columns 0 and 1 are hidden keys, so the shown columns start at 2. With the default
    // choice the type is therefore column 3 and the subject column 5.
    EXPECT_EQ(window->grid->item(0, 3)->text(), QStringLiteral("Próbaút"));
    EXPECT_EQ(window->grid->item(0, 5)->text(), QStringLiteral("Próbaút: új modell bemutatása"));
    // The panel is filled from the row without a click, because the list makes its first row the
    // current one.
    EXPECT_EQ(window->e_subject->text(), QStringLiteral("Próbaút: új modell bemutatása"));
    EXPECT_TRUE(window->b_delete->isEnabled());
    EXPECT_TRUE(window->pnl_data->isEnabled());

    // A task neither recorded nor owned by kissa is shown but not changed.
    serverSql(QStringLiteral("update task set mandator = 12 where task_id = 2"));
    // The recorder was changed directly in the database, which the window cannot notice, so the
    // list has to be read again before the buttons can follow.
    window->RefreshList();
    ASSERT_EQ(ids(), QList<int>{2});
    EXPECT_FALSE(window->b_delete->isEnabled());
    EXPECT_FALSE(window->b_copy->isEnabled());
    EXPECT_FALSE(window->pnl_data->isEnabled());
    serverSql(QStringLiteral("update task set mandator = 11 where task_id = 2"));

    // A new task with two users checked is refused.
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    // Persons 11 and 12 are both checked here, so the owner of a new task would be unclear. The
    // window answers with one message and does not enter new mode.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_FALSE(window->NewMode());
    checkUser(12, false);
    EXPECT_TRUE(ids().isEmpty());
}

TEST_F(TaskList, TheCalendarButtonOpensTheWeeklyPlannerOnTheRowsTask)
{
    // The planner is joined as the program's start joins the area.
    RegisterCrmModule();
    open(false);
    checkUser(12, true);
    ASSERT_EQ(ids(), QList<int>{2});
    window->grid->setCurrentCell(0, 0);
    bool planned = false;
    // The handler has to be in place before the click, because the click does not return while the
    // planner is open as a modal window. Rejecting it lets the case go on.
    OnModalWindow<Tweeklyplan_frm> planner([&](Tweeklyplan_frm *p) {
        planned = true;
        p->reject();
    });
    // Message count before the click; the same count afterwards shows that the planner opened
    // without any complaint.
    const qsizetype before = dialogs.texts.size();
    window->b_naptar->click();
    EXPECT_TRUE(planner.answered());
    EXPECT_TRUE(planned);
    EXPECT_EQ(dialogs.texts.size(), before) << dialogs.texts.join(u'|').toStdString();
}

TEST_F(TaskList, NewTaskChecksTypeAndPastStartThenDoneLeavesTheOpenList)
{
    open(false);
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_FALSE(window->grid->isEnabled());
    typeText(window->e_subject, QStringLiteral("Ajánlat bemutatása"));
    const QDateTime start(qiro::ClockToday().addDays(2), QTime(10, 0));
    typeStart(start);
    // With no length given yet, the end is simply the start. Setting the length to 60 minutes then
    // moves it from 10:00 to 11:00.
    EXPECT_EQ(window->de_end->dateTime(), start);
    window->se_diff->setValue(60);
    EXPECT_EQ(window->de_end->dateTime(), start.addSecs(3600));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    // No type yet.
    ASSERT_EQ(dialogs.texts.size(), 1);
    // Being refused must also mean that nothing was sent, not merely that a message appeared.
    EXPECT_TRUE(procedures().isEmpty());
    // The type is looked up by its id in the item data, so the order of the entries does not
    // matter.
    window->lc_type->setCurrentIndex(window->lc_type->findData(3));
    // Five days back: the demo allows three.
    typeStart(start.addDays(-7));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    // The messages add up over the case: one for the missing type, now a second for the period.
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(dialogs.texts.last().startsWith(QStringLiteral("Erre a időszákra (")))
        << dialogs.texts.last().toStdString();
    EXPECT_TRUE(procedures().isEmpty());

    // The end followed the refused start: a start after it is refused when leaving the
    // field, and the end goes back.
    typeStart(start);
    ASSERT_EQ(dialogs.texts.size(), 3);
    // The end still lies near the refused start, five days back, so a start two days ahead would
    // be turned down again. Moving the end first to 11:00 of the new day lets the same start pass
    // on the next try.
    window->de_end->setDateTime(start.addSecs(3600));
    typeStart(start);
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK")});
    const int id = window->CurrentTaskId();
    ASSERT_GT(id, 0);
    // Person 11 is both recorder and owner of the new task, and state 1 is the open one. Sixteen
    // characters of each time reach to the minute, matching the format used for the expected
    // values. The expected array stands in parentheses because the commas in its braces would
    // otherwise split the macro's arguments.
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
    // Copying moves the current row to the copy, so the delete that follows applies to the copy
    // and not to the first task.
    const int copy = window->CurrentTaskId();
    ASSERT_NE(copy, id);
    EXPECT_EQ(ids(), (QList<int>{id, copy}));
    // The reply is set before the click, since the question is answered while the click is still
    // running. With No, no procedure may be called.
    dialogs.answers = {mrNo};
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    EXPECT_TRUE(procedures().isEmpty());
    dialogs.answers = {mrYes};
    QTest::mouseClick(window->b_delete, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("TASK_DELETE")});
    // Deleting keeps the row in the table and gives it state 3; it only disappears from the list.
    // That is why the clean-up at the end removes both ids with a plain SQL delete.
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
    // The done list may hold other tasks too, so the case looks for the id instead of comparing
    // the whole list.
    ASSERT_TRUE(ids().contains(id));
    // Grid rows follow the order of ids(), so the position of the id there is its grid row. Column
    // 2 is the first visible one.
    EXPECT_EQ(window->grid->item(int(ids().indexOf(id)), 2)->background().color(), QColor(0xC0, 0xC0, 0xC0));
    serverSql(QStringLiteral("delete from task where task_id in (%1, %2)").arg(id).arg(copy));
}

// While a new task is typed, Escape does not close the list ("Bezárás" is the cancel
// button only outside it); "Mégsem" ends the new task and Escape closes again.
TEST_F(TaskList, EscapeKeepsANewTaskAndClosesTheListOnlyOutsideIt)
{
    open(false);
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    typeText(window->e_subject, QStringLiteral("Félbehagyott"));
    QTest::keyClick(window->e_subject, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->NewMode());
    // The typed text has to survive as well; staying in new mode with an emptied subject would
    // still lose the user's work.
    EXPECT_EQ(window->e_subject->text(), QStringLiteral("Félbehagyott"));
    QTest::mouseClick(window->b_cancel_new, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode());
    // The key goes to the grid this time, which is enabled again now that the new task has ended.
    QTest::keyClick(window->grid, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TaskList, CallListShowsCallsAndWritesQuarterHourCallsOfTheCallType)
{
    open(true);
    QList<int> listed = ids();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QList<int>{1, 4}));
    // The call list has no type field at all. A call gets its type without being asked, which the
    // stored row below confirms.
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
    // The same button leads back from the history, and task 4 has to be the current row again
    // afterwards.
    QTest::mouseClick(window->b_history, Qt::LeftButton);
    EXPECT_FALSE(window->HistoryMode());
    EXPECT_EQ(window->CurrentTaskId(), 4);

    QTest::mouseClick(window->b_new, Qt::LeftButton);
    EXPECT_EQ(window->ce_customer->toolTip(), QStringLiteral("Válassza ki a szűrő feltételt")) << "until one is chosen";
    typeText(window->e_subject, QStringLiteral("Időpont egyeztetés"));
    QTest::keyClicks(window->e_tel, QStringLiteral("+36 1 555 0199"));
    QTest::mouseClick(window->chk_fixed, Qt::LeftButton);
    const QDateTime start(qiro::ClockToday().addDays(3), QTime(11, 30));
    typeStart(start);
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    ASSERT_FALSE(window->NewMode()) << dialogs.texts.join(u'|').toStdString();
    const int id = window->CurrentTaskId();
    // The call type is recognised by its null_type being set and not by a fixed id. No length was
    // entered, so the end comes from the call list's own default of 15 minutes: 11:30 plus 900
    // seconds is 11:45.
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
    // The chooser is accepted unchanged, and even that empties the grid and enables the search.
    OnModalWindow<TZDualListForm> answer([](TZDualListForm *form) { form->accept(); });
    QTest::mouseClick(window->b_fields, Qt::LeftButton);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(window->ColumnChoice(),
              (QStringList{QStringLiteral("Kezdés"), QStringLiteral("Típus"), QStringLiteral("Partner név"),
                           QStringLiteral("Tárgy"), QStringLiteral("Eredeti dátum")}));
    EXPECT_EQ(window->grid->rowCount(), 0);
    // Has to hold before going on, because a click on a disabled button does nothing and the later
    // checks would then fail for another reason.
    ASSERT_TRUE(window->b_search->isEnabled());

    window->SetColumnChoice(
        {QStringLiteral("Tárgy"), QStringLiteral("Felhasználó név"), QStringLiteral("Időtartam")});
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    ASSERT_EQ(window->grid->rowCount(), 1);
    // Two hidden key columns plus the three chosen ones. The chosen columns stand in the order
    // given, so subject, user name and length are columns 2, 3 and 4.
    EXPECT_EQ(window->grid->columnCount(), 5);
    EXPECT_EQ(window->grid->item(0, 2)->text(), QStringLiteral("Próbaút: új modell bemutatása"));
    EXPECT_EQ(window->grid->item(0, 3)->text(), QStringLiteral("Szűcs Erika"));
    EXPECT_EQ(window->grid->item(0, 4)->text(), QStringLiteral("60"));
    // Once the list matches the settings there is nothing to search for, so the button is disabled
    // until something changes again.
    EXPECT_FALSE(window->b_search->isEnabled());
}

} // namespace

namespace {

// Picks a criterion in the chooser with the keyboard, as a user does.
void ttlPickCriterion(Ttask_list_2_frm *w, const QString &name)
{
    // Goes through the open popup because a combo box reports a choice as made by the user only
    // then; setting the index from code does not emit its activated signal.
    QComboBox *chooser = w->pnl_criteria->cb_criteria;
    chooser->showPopup();
    QAbstractItemView *view = chooser->view();
    // A name the chooser does not have gives row -1 and so an invalid index, which leaves nothing
    // to pick.
    view->setCurrentIndex(view->model()->index(chooser->findText(name), 0));
    QTest::keyClick(view, Qt::Key_Return);
}

TEST_F(TaskList, FreeCriteriaNarrowTheListAndComeBackFromASavedSet)
{
    open(false);
    checkUser(12, true);
    ASSERT_EQ(ids(), QList<int>{2});
    ttlPickCriterion(window.get(), QStringLiteral("Tárgy"));
    const QList<int> rows = window->pnl_criteria->RowIds();
    ASSERT_EQ(rows.size(), 1);
    // A new row empties the list until the search.
    EXPECT_EQ(window->grid->rowCount(), 0);
    EXPECT_TRUE(window->b_search->isEnabled());
    // The value control depends on the kind of criterion. The cast gives null for anything but a
    // line edit, and the assertion below catches that.
    auto *value = qobject_cast<QLineEdit *>(window->pnl_criteria->ValueControl(rows.first()));
    QComboBox *match = window->pnl_criteria->MatchControl(rows.first());
    ASSERT_TRUE(value && match);
    ASSERT_EQ(match->count(), 6);
    // Task 2's subject is "Próbaút: új modell bemutatása".
    const struct
    {
        // Position in the match box. The expected results show the meaning: 0 finds the beginning,
        // 1 the whole text, 2 any part and 5 the end, while 3 and 4 leave out what 1 and 2 would
        // find. The text with a quote and a percent sign checks that such characters get through
        // the query without an error.
        int match;
        const char *text;
        QList<int> expected;
    } cases[] = {
        {0, "Próbaút", {2}},        {0, "modell", {}},    {1, "Próbaút: új modell bemutatása", {2}},
        {2, "modell", {2}},         {2, "O'Brien%", {}},  {3, "Próbaút: új modell bemutatása", {}},
        {4, "modell", {}},          {5, "bemutatása", {2}},
    };
    for (const auto &c : cases) {
        match->setCurrentIndex(c.match);
        // Typing adds to what is already in the field, so the text of the previous round has to go
        // first.
        value->clear();
        typeText(value, QString::fromUtf8(c.text));
        // The grid is empty before each search, so rows found afterwards cannot be left over from
        // the round before.
        EXPECT_EQ(window->grid->rowCount(), 0);
        QTest::mouseClick(window->b_search, Qt::LeftButton);
        EXPECT_EQ(ids(), c.expected) << c.match << ' ' << c.text;
    }
    // The last round ended with another match and text; this puts back a criterion that finds task
    // 2, which is the one to be saved.
    match->setCurrentIndex(2);
    value->clear();
    typeText(value, QStringLiteral("modell"));
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    ASSERT_EQ(ids(), QList<int>{2});

    // Saved as a set of the lists, with the column choice.
    window->SetColumnChoice({QStringLiteral("Tárgy"), QStringLiteral("Kezdés")});
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Bemutatók"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // Within this case the name stands for the row read here and hides the helper of the same
    // name.
    const QJsonArray stored = serverRow(QStringLiteral(
        "select ssc_field_value, col_not_visible, column_index from saved_search_crit where ssc_form_id = 506 "
        "and ssc_field_id = 3"));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(0).toString(), QStringLiteral("modell"));
    EXPECT_EQ(stored.at(1).toString(), QStringLiteral("S"));
    EXPECT_EQ(stored.at(2).toInt(), 2);

    // Removing the criteria lists the tasks again; the set brings them back.
    QTest::mouseClick(window->b_criteria_del, Qt::LeftButton);
    EXPECT_TRUE(window->pnl_criteria->RowIds().isEmpty());
    // A choice different from the saved one, so that the check after loading proves that the set
    // brought its columns back.
    window->SetColumnChoice({QStringLiteral("Kezdés")});
    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *l) {
        // Takes the first set offered. This relies on no other set of these lists being left over,
        // which is why the cases that save one delete the rows of form 506 at the end.
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    // The row ids are asked for again, because the rows were removed and built anew and the
    // earlier id need not be valid.
    const QList<int> back = window->pnl_criteria->RowIds();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(window->pnl_criteria->MatchControl(back.first())->currentIndex(), 2);
    EXPECT_EQ(qobject_cast<QLineEdit *>(window->pnl_criteria->ValueControl(back.first()))->text(),
              QStringLiteral("modell"));
    EXPECT_EQ(window->ColumnChoice(), (QStringList{QStringLiteral("Tárgy"), QStringLiteral("Kezdés")}));
    EXPECT_EQ(window->CriteriaSetName(), QStringLiteral("Bemutatók"));
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    EXPECT_EQ(ids(), QList<int>{2});
    serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 506"));
}

TEST_F(TaskList, EachListKeepsItsColumnsUnderItsOwnNameAndASetKeepsItsOwn)
{
    // A guard and not a last statement, so that the saved widths and sets are removed even when an
    // ASSERT leaves the case early. Otherwise they would change the columns of later cases.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from saved_form_datas where form_name in ('TASK_LIST_GRID', "
                                 "'PHONE_LIST_GRID')"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 506"));
    });
    const struct
    {
        bool calls;
        const char *name;
        // The two widths differ, so a list that picked up the other one's saved columns would be
        // noticed.
        int width;
    } lists[] = {{false, "TASK_LIST_GRID", 277}, {true, "PHONE_LIST_GRID", 188}};
    for (const auto &l : lists) {
        open(l.calls);
        // The first shown column widened by the person, then the window closed.
        window->grid->horizontalHeader()->resizeSection(2, l.width);
        window->close();
        // Closing the window writes one row for each grid column. The two hidden keys are counted
        // too, so the five default columns of the task list make seven rows.
        EXPECT_EQ(stored(QStringLiteral("select count(*) from saved_form_datas where form_name = '%1'")
                             .arg(QLatin1String(l.name))),
                  QString::number(window->ColumnChoice().size() + 2))
            << l.name;
        // Destroys the old window before the next one is built. Without this, open() would create
        // the new window while the old one still existed.
        window.reset();
        open(l.calls);
        EXPECT_EQ(window->grid->horizontalHeader()->sectionSize(2), l.width) << l.name << ": opened again";
        EXPECT_TRUE(window->grid->isColumnHidden(0) && window->grid->isColumnHidden(1)) << "the keys stay hidden";
        window.reset();
    }

    // A set of the task list keeps the columns it was saved with.
    open(false);
    window->grid->horizontalHeader()->resizeSection(3, 211);
    OnModalWindow<Tssc_saveform> save([](Tssc_saveform *s) {
        typeText(s->e_sscname, QStringLiteral("Széles típus"));
        QTest::mouseClick(s->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    // Narrowed after saving, so the 211 found later can only have come from the set.
    window->grid->horizontalHeader()->resizeSection(3, 60);
    OnModalWindow<Tsscload_frm> load([](Tsscload_frm *f) {
        f->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(f->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(window->b_criteria, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    EXPECT_EQ(window->grid->horizontalHeader()->sectionSize(3), 211);
    // Removing the criteria drops the set's columns too.
    QTest::mouseClick(window->b_criteria_del, Qt::LeftButton);
    QTest::mouseClick(window->b_search, Qt::LeftButton);
    EXPECT_EQ(window->grid->horizontalHeader()->sectionSize(3), 100) << "the type column's own width";
}

TEST_F(TaskList, TheDayOfTheTaskAndTheTimeButtonsMoveItsStart)
{
    // Six in the morning, before the earliest hour button, so that any button pressed for today
    // still lies ahead of the clock. Today is read before the clock is replaced.
    const QDateTime now = QDateTime(qiro::ClockToday(), QTime(6, 0));
    const qiro::DateClock previous = qiro::SetDateClock([now] { return now; });
    // The clock is shared by the whole program, so it is put back on every way out of the case,
    // including a failed ASSERT.
    const auto restore = qScopeGuard([previous] { qiro::SetDateClock(previous); });
    open(false);
    checkUser(12, true);
    ASSERT_EQ(ids(), QList<int>{2});
    const QDateTime start = window->Rows().first().value(QStringLiteral("start_time")).toDateTime();
    ASSERT_EQ(window->cxSched->EventCount(), 1);
    EXPECT_EQ(window->cxSched->Event(0).Start, start);
    EXPECT_EQ(window->cxSched->Event(0).Caption,
              QStringLiteral("Dunakanyar Flotta Kft.\nPróbaút: új modell bemutatása"));
    EXPECT_EQ(window->SelectedHour(), 14);
    EXPECT_EQ(window->SelectedMinute(), 0);
    // The hour buttons begin at 7, so an hour's button is at the hour minus 7; 14 is at index 7.
    EXPECT_TRUE(window->hourButtons.at(14 - 7)->property("highlighted").toBool());

    // 10:30 on the task's day, its hour kept.
    QTest::mouseClick(window->hourButtons.at(10 - 7), Qt::LeftButton);
    QTest::mouseClick(window->minuteButtons.at(2), Qt::LeftButton);
    // The hour button gives 10 and the third minute button 30. The date stays that of the task,
    // and the end moves along to 11:30 because the length of 60 minutes is kept.
    const QDateTime moved(start.date(), QTime(10, 30));
    EXPECT_EQ(window->de_start->dateTime(), moved);
    EXPECT_EQ(window->de_end->dateTime(), moved.addSecs(3600));
    EXPECT_EQ(window->cxSched->Event(0).Start, moved);
    EXPECT_FALSE(window->hourButtons.at(14 - 7)->property("highlighted").toBool());
    EXPECT_TRUE(window->minuteButtons.at(2)->property("highlighted").toBool());
    ASSERT_TRUE(window->b_save->isEnabled());
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(QDateTime::fromString(stored(QStringLiteral("select start_time from task where task_id = 2")),
                                    Qt::ISODate),
              moved);
    // Puts the task back to 14:00 to 15:00 two days ahead. The times are worked out by the
    // database, which does not follow the clock set in this case.
    serverSql(QStringLiteral("update task set start_time = datetime('now', 'start of day', '+2 day', '+14 hours'), "
                             "end_time = datetime('now', 'start of day', '+2 day', '+15 hours') where task_id = 2"));

    // A new task: the buttons put a tentative event on today.
    checkUser(12, false);
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->NewMode());
    EXPECT_EQ(window->cxSched->EventCount(), 0);
    QTest::mouseClick(window->minuteButtons.at(1), Qt::LeftButton); // no hour yet: nothing
    EXPECT_EQ(window->cxSched->EventCount(), 0);
    QTest::mouseClick(window->hourButtons.at(9 - 7), Qt::LeftButton);
    ASSERT_EQ(window->cxSched->EventCount(), 1);
    // State 1 marks the event as tentative. The start is exactly 9:00, so the minute button
    // pressed before there was an hour left nothing behind.
    EXPECT_EQ(window->cxSched->Event(0).State, 1);
    EXPECT_EQ(window->de_start->dateTime(), QDateTime(now.date(), QTime(9, 0)));

    // Further back than the allowed three days: refused, nothing moves.
    qiro::SetDateClock([now] { return now.addDays(5); });
    dialogs.texts.clear();
    QTest::mouseClick(window->hourButtons.at(8 - 7), Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().startsWith(QStringLiteral("Erre a időszákra ("))) << dialogs.texts.first().toStdString();
    // The refusal comes before the change, so the start still shows the 9:00 accepted earlier.
    EXPECT_EQ(window->de_start->dateTime(), QDateTime(now.date(), QTime(9, 0)));
    QTest::mouseClick(window->b_cancel_new, Qt::LeftButton);
}

} // namespace

// Task 2 belongs to the fleet offer's dossier and has notes; the list shows neither.
TEST_F(TaskList, AChangeFromTheListKeepsTheTasksNotesDossierAndOtherLinks)
{
    // Notes are given to the task by SQL because the list has no field for them; they must come
    // through the save exactly as written here.
    serverSql(QStringLiteral("update task set notes = '{\\rtf1 Két autót visznek}' where task_id = 2"));
    open(false);
    checkUser(12, true);
    ASSERT_EQ(ids(), QList<int>{2});
    window->e_subject->setFocus();
    // Puts the cursor at the end without selecting, so that the typed text is added to the subject
    // instead of replacing it.
    window->e_subject->end(false);
    typeText(window->e_subject, QStringLiteral(" (flotta)"));
    QTest::mouseClick(window->b_save, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("UPDATE_TASK")}) << dialogs.texts.join(u'|').toStdString();
    // Only the subject may differ. The other columns are not shown in the list, so a save that
    // sent just the visible fields would empty them.
    EXPECT_EQ(serverRow(QStringLiteral("select subject, task_file_guid, notes, link_brand, link_model from task where "
                                       "task_id = 2")),
              (QJsonArray{"Próbaút: új modell bemutatása (flotta)", "8F3A1C2E5B7D4E60A1B2C3D4E5F60718",
                          "{\\rtf1 Két autót visznek}", 1, "Kuga"}));
}

// The customer edit of a task looks the customer up by itself once the installation's
// number of characters is typed; the day window reads the list again only when its
// number was changed, not whenever it is left; "Mezők" says what it is for.
TEST_F(TaskList, TheCustomerEditSearchesByItselfAndTheDayWindowReadsOnlyAfterAChange)
{
    open(false);
    EXPECT_EQ(window->b_fields->toolTip(), QStringLiteral("Ezzel a funkcióval állíthatja be kiírandó mezőket"));
    const int chars = stored(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    // At least two characters are needed, or there would be no shorter text to try first.
    ASSERT_GT(chars, 1);
    QStringList asked;
    // Stands in for the customer chooser while this case runs. It notes the text it was asked
    // with, leaves that text alone and answers 0, so typing can simply continue.
    TSlotOverride customer(TNeighbourServices::CustomerChooserHook(), [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        return 0;
    });
    QTest::mouseClick(window->b_new, Qt::LeftButton);
    ASSERT_TRUE(window->ce_customer->hasFocus());
    const QString name = QStringLiteral("Kovacs Peter");
    // With a setting of 3, "Ko" asks nothing, "Kov" asks once, and the fourth letter does not ask
    // again. The name has 12 characters, so the last step still has a letter to type for settings
    // up to 11.
    QTest::keyClicks(window->ce_customer, name.left(chars - 1));
    EXPECT_TRUE(asked.isEmpty()) << "one character short";
    QTest::keyClicks(window->ce_customer, name.mid(chars - 1, 1));
    EXPECT_EQ(asked, QStringList{name.left(chars)});
    QTest::keyClicks(window->ce_customer, name.mid(chars, 1));
    EXPECT_EQ(asked.size(), 1) << "only the character that reaches the length";
    QTest::mouseClick(window->b_cancel_new, Qt::LeftButton);

    // Left unchanged: nothing is asked of the server.
    window->se_days->setFocus();
    // Empties the log after the field got the focus, so that the check sees only what leaving the
    // field causes.
    s_server->requests(true);
    window->grid->setFocus();
    EXPECT_TRUE(s_server->requests(true).isEmpty());
    // Changed and left: the list is read for the new window.
    window->se_days->setFocus();
    // Selects the old number so that the typed one replaces it and does not become a further
    // digit.
    window->se_days->selectAll();
    QTest::keyClicks(window->se_days, QStringLiteral("3"));
    window->grid->setFocus();
    EXPECT_FALSE(s_server->requests(true).isEmpty());
}
