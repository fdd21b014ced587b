// Task types against the reference server: the register's own rules (built-in types
// kept, duplicates in any letter case, the second question for a type in a chain), the
// chain editor with the server's circle refusal, the follow-up choice and the chooser's
// rights, driven by keys and clicks.

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "controls/zbuttons.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "crm/tasktypes.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QApplication>

using shelltest::CrmServerSuite;

namespace {


// Fixture with two helpers: one reads back what the server stored, the other runs the register
// modally. A modal call returns only when its window closes, so a case creates its OnModalWindow
// handler first and checks answered() afterwards. Without that check, a window that never opened
// would leave the expectations inside the handler unrun.
class TaskTypes : public CrmServerSuite
{
protected:
    // A null column becomes a null QString, which compares equal to an empty one; at(0) on an
    // empty array reads the same way. Queries that must tell these apart need coalesce.
    static QString stored(const QString &sql) { return serverRow(sql).at(0).toVariant().toString(); }

    // A failed ASSERT inside the action leaves the action only, so the closing code below still
    // runs and the modal call can return.
    void openRegister(const std::function<void(Ttask_type_frm *)> &action)
    {
        OnModalWindow<Ttask_type_frm> user([&](Ttask_type_frm *w) {
            action(w);
            // The action may have closed the window itself; otherwise it is closed here, as
            // OpenRegister would keep waiting.
            if (w->isVisible())
                w->reject();
        });
        qiro::masterdata::OpenRegister([](QWidget *owner) { return new Ttask_type_frm(owner); });
        EXPECT_TRUE(user.answered());
    }
};

// Replaces the name, so that the dialog can be tried with one name after another. A failed ASSERT
// returns from this helper, not from the calling test.
void typeName(QWidget *dialog, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("ebx_Description"));
    ASSERT_NE(edit, nullptr);
    edit->clear();
    edit->setFocus();
    qiro::test::typeText(edit, text);
}

// One dialog takes four attempts: three refused OK clicks must leave it open, and the fourth
// stores the type.
TEST_F(TaskTypes, BuiltInTypesStayDuplicatesInAnyCaseAreRefusedAndANewTypeIsStored)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    openRegister([&](Ttask_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TASK_TYPE_ID"), 1)); // "PHONE"
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        EXPECT_FALSE(w->b_del_rec->isEnabled());
        // The keys are tried besides the disabled buttons, as they could reach the same commands
        // another way. An empty dialogs.texts shows that neither key got as far as a question.
        qiro::test::pressKey(w->tv, Qt::Key_Delete);
        qiro::test::pressKey(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();

        // Has to exist before Insert is pressed below, because that key press opens the dialog and
        // returns only after it is closed.
        OnModalWindow<Ttask_type_insupd_frm> dialog([&](Ttask_type_insupd_frm *d) {
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // empty name
            // Differs from the stored "Próbaút" only in letter case, accented letters included, so
            // the comparison must fold Ó and Ú as well.
            typeName(d, QStringLiteral("PRÓBAÚT"));       // another type's name
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // A deleted type still occupies its name, here typed in lower case.
            typeName(d, QStringLiteral("ajánlatkérés (régi)")); // a deleted type's name
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied before the valid name is tried, so it holds the three refusals in the order
            // of the attempts: one for the empty name, two for duplicates.
            refusals = dialogs.texts;
            typeName(d, QStringLiteral("Szervizkampány"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        qiro::test::pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        // After the insert the register must stand on the new record.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("Szervizkampány"));
    });
    EXPECT_EQ(refusals, (QStringList{"Description required!", "Duplicated description!", "Duplicated description!"}));
    // The name lives in params_name, apart from the type's row. The join counts 1 only if both
    // rows exist and belong together.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from task_type t, params_name p where upper(p.table_id) = "
                                    "'TASK_TYPE' and p.record_id = t.task_type_id and p.lang_id = 1 and "
                                    "p.description = 'Szervizkampány'")),
              QStringLiteral("1"));
    // No record lock may outlive the dialog and the register.
    EXPECT_EQ(stored(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
}

TEST_F(TaskTypes, ATypeInAChainIsDeletedOnlyAfterTheSecondYesAndADeletedTypeComesBack)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    openRegister([&](Ttask_type_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TASK_TYPE_ID"), 4)); // follows "Személyes látogatás"
        // Yes to the first question and No to the second: one yes must leave the deleted column
        // null.
        dialogs.answers = {mrYes, mrNo};
        qiro::test::pressKey(w->tv, Qt::Key_Delete);
        EXPECT_EQ(dialogs.texts.size(), 2);
        EXPECT_EQ(stored(QStringLiteral("select deleted from task_type where task_type_id = 4")), QString());

        // Type 5 is deleted, so the grid has to show deleted types before LocateBy can find it.
        w->cbx_deleted_too->click();
        ASSERT_TRUE(w->LocateBy(QStringLiteral("TASK_TYPE_ID"), 5)); // deleted
        EXPECT_EQ(w->b_del_rec->text(), QStringLiteral("Visszaállít"));
        // The texts accumulate; without clearing, the two questions of the deletion would be
        // counted with the single one expected here.
        dialogs.texts.clear();
        dialogs.answers = {mrYes};
        qiro::test::click(w->b_del_rec);
        EXPECT_EQ(dialogs.texts.size(), 1);
    });
    // coalesce turns null into "-", so a restored type cannot be confused with a row that was not
    // found.
    EXPECT_EQ(stored(QStringLiteral("select coalesce(deleted, '-') from task_type where task_type_id = 5")),
              QStringLiteral("-"));
    // Sets the type back to deleted, as the case found it.
    serverSql(QStringLiteral("update task_type set deleted = 'y' where task_type_id = 5"));
}

// A link a -> b is refused when a can already be reached from b. The demo chain has 1 -> 3, 3 -> 2
// and 3 -> 4, so 2 -> 1 is refused and 4 -> 2 is accepted.
TEST_F(TaskTypes, TheChainEditorStoresAChainAndRefusesACircle)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Ttask_type_link_frm window;
    EXPECT_EQ(window.SelectedType(), 0);
    EXPECT_FALSE(window.b_modify->isEnabled());

    // "E-mail" (2) followed by "Telefonhívás" (1) closes a circle: 1 -> 3 -> 2.
    window.SelectType(2);
    ASSERT_TRUE(window.b_modify->isEnabled());
    // Opens the dual list with the modify button, moves the named types across and presses OK.
    // Every source row is set explicitly, so a selection left from before cannot slip in.
    const auto chooseInDialog = [&](const QStringList &names) {
        qiro::test::ModalAnswerer answer([&](QWidget *modal) {
            auto *form = qobject_cast<TZDualListForm *>(modal);
            ASSERT_NE(form, nullptr);
            form->DstList->clearSelection();
            for (int row = 0; row < form->SrcList->count(); ++row)
                form->SrcList->item(row)->setSelected(names.contains(form->SrcList->item(row)->text()));
            QTest::mouseClick(form->IncBtn, Qt::LeftButton);
            QTest::mouseClick(form->OkBtn, Qt::LeftButton);
        });
        qiro::test::click(window.b_modify);
        EXPECT_TRUE(answer.answered());
    };
    chooseInDialog({QStringLiteral("Telefonhívás")});
    EXPECT_EQ(dialogs.texts, QStringList{"A lánc nem hozható létre, mert kör folyamat alakulhatna ki!"});
    // The refusal must leave both the window's list and the table without the link.
    EXPECT_EQ(window.lb_next->count(), 0);
    EXPECT_EQ(stored(QStringLiteral("select count(*) from task_type_link where task_type_id1 = 2")),
              QStringLiteral("0"));

    // "Próbaút" (4) may be followed by an e-mail, not by a call (1 -> 3 -> 4).
    dialogs.texts.clear();
    window.SelectType(4);
    chooseInDialog({QStringLiteral("E-mail")});
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    EXPECT_EQ(window.lb_next->count(), 1);
    // group_concat would list every follow-up of type 4, so a bare "2" proves that this is the
    // only link.
    EXPECT_EQ(stored(QStringLiteral("select group_concat(task_type_id2) from task_type_link where task_type_id1 = 4")),
              QStringLiteral("2"));
    // Type 4 ends the chain again, as before the case.
    serverSql(QStringLiteral("delete from task_type_link where task_type_id1 = 4"));
}

// The result is the follow-up's id, and its name comes back through the second argument. The
// number of follow-ups decides the way: none gives 0, one is taken without a window, several open
// the list.
TEST_F(TaskTypes, TheFollowUpIsAskedOnlyAmongSeveralAndTheNoneTypeGivesZero)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Starts non-empty, so that the emptying of the name in the first call can be seen.
    QString name = QStringLiteral("x");
    // No follow-up.
    EXPECT_EQ(ChooseNextTaskType(2, name), 0);
    EXPECT_TRUE(name.isEmpty());
    // One: announced, no window.
    EXPECT_EQ(ChooseNextTaskType(1, name), 3);
    EXPECT_EQ(name, QStringLiteral("Személyes látogatás"));
    EXPECT_EQ(dialogs.texts, QStringList{"A következő feladat: \"Személyes látogatás\""});
    // Several: the window, with no way out but a pick.
    OnModalWindow<Ttask_type_search_frm> pick([](Ttask_type_search_frm *w) {
        // reject() must have no effect here; the window closes only through the OK button after a
        // row is chosen.
        w->reject();
        EXPECT_TRUE(w->isVisible());
        // Row 1 is the second follow-up of type 3, "Próbaút", hence the expected 4.
        w->lb_types->setCurrentRow(1);
        qiro::test::click(w->b_ok);
    });
    EXPECT_EQ(ChooseNextTaskType(3, name), 4);
    EXPECT_TRUE(pick.answered());
    EXPECT_EQ(name, QStringLiteral("Próbaút"));
    // The only follow-up stands for "no further task".
    serverSql(QStringLiteral("insert into task_type (task_type_id, system_type, description) values (90, '*', "
                             "'Nincs további feladat')"));
    serverSql(QStringLiteral("insert into params_name values ('TASK_TYPE', 1, 90, null, 'Nincs további feladat', null)"));
    serverSql(QStringLiteral("insert into task_type_link values (2, 90)"));
    dialogs.texts.clear();
    // Unlike the single follow-up of type 1, this one is not announced: the name is filled in, but
    // the result is 0.
    EXPECT_EQ(ChooseNextTaskType(2, name), 0);
    EXPECT_EQ(name, QStringLiteral("Nincs további feladat"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    serverSql(QStringLiteral("delete from task_type_link where task_type_id2 = 90"));
    serverSql(QStringLiteral("delete from task_type where task_type_id = 90"));
}

TEST_F(TaskTypes, TheChooserNeedsOneOfThreeRightsAndGivesThePickedType)
{
    // kissa's salesperson role holds "tasks": for this case it is prohibited to her, so
    // that she holds none of the three.
    serverSql(QStringLiteral("insert into zsm_user_function_d (sm_user_id, sm_function_id) values (2, 'tasks')"));
    // The guard removes the prohibition on leaving the test, even when an ASSERT ends it early.
    const auto allowAgain = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from zsm_user_function_d where sm_user_id = 2 and sm_function_id = 'tasks'")); });
    // She reads the partner code tables in the demo: that right is taken for the case.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = 'cus_params_view'"));
    login(); // kissa: none of the three
    QString name = QStringLiteral("Pró");
    // One message for each missing right; the id and name passed in come back unchanged.
    EXPECT_EQ(ChooseTaskType(7, name, true, true), 7);
    EXPECT_EQ(dialogs.texts.size(), 3);
    EXPECT_EQ(name, QStringLiteral("Pró"));

    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModalWindow<Ttask_type_frm> user([](Ttask_type_frm *w) {
        // The id passed is 0, so only the text "Pró" can have led to type 4, "Próbaút".
        EXPECT_EQ(w->currentId, 4) << "positioned by the name's beginning";
        EXPECT_FALSE(w->b_ok->isHidden());
        // Moving off the preselected row shows that the current row is returned, not the starting
        // one. The neighbour depends on the sort order, so the checks below only exclude 4.
        qiro::test::pressKey(w->tv, Qt::Key_Up);
        qiro::test::pressKey(w->tv, Qt::Key_Return);
    });
    const int chosen = ChooseTaskType(0, name, true, true);
    ASSERT_TRUE(user.answered());
    EXPECT_NE(chosen, 4);
    EXPECT_GT(chosen, 0);
    EXPECT_NE(name, QStringLiteral("Pró"));
}

TEST_F(TaskTypes, TheUsersMatrixTogglesOtherUsersCellsOnly)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmTask_Rights window;
    ASSERT_GT(window.sg_rights->rowCount(), 1);
    // The grid gets its keys only in an active window; this one is shown without a modal loop, so
    // no handler is needed.
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    window.sg_rights->setCurrentCell(0, 0);
    qiro::test::pressKey(window.sg_rights, Qt::Key_Space);
    EXPECT_EQ(window.sg_rights->item(0, 0)->text(), QStringLiteral("x"));
    window.sg_rights->setCurrentCell(0, 1);
    qiro::test::pressKey(window.sg_rights, Qt::Key_Space);
    EXPECT_EQ(window.sg_rights->item(0, 1)->text(), QStringLiteral("Ok"));
    // The second press undoes the first, which leaves the cell empty again.
    qiro::test::pressKey(window.sg_rights, Qt::Key_Space);
    EXPECT_EQ(window.sg_rights->item(0, 1)->text(), QString());
}

} // namespace
