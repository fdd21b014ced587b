// The new-vehicle BMI model categories over the reference server: the menu's list, a
// new category and the three refusals of its dialog, a rename in one language and the
// same name in another, choose mode by number and by name, and the rights.
#include "../masterdata/registertestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/moduleopeners.h"
#include "statistics/common/statisticsmodule.h"
#include "vehiclesales/dealcard/ncarchoosers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace {

// Base of the category tests. Each test signs in itself, because one of them has to take rights
// away before the login; the statistics module is registered after the base set-up, ahead of the
// opener call that goes through it.
class BmiModelCategories : public registertest::RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        RegisterStatisticsModule();
    }

    // Types the number with real key presses, so the spin box handles it as user input. Selecting
    // the old text first matters: without it the digits of 39050 would be added to the 39004 typed
    // before. The field e_category has to be a QSpinBox, as the cast result is used at once.
    static void setNumber(TMasterEditDialog *d, int value)
    {
        auto *spin = qobject_cast<QSpinBox *>(d->Field(QStringLiteral("e_category")));
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
    }
};

TEST_F(BmiModelCategories, ANewCategoryIsRefusedWithoutANameOrWithATakenNumberAndIsLogged)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    bool selectShown = true;
    QStringList names;
    {
        // The handler is set before the opener runs, because that call returns only when the list
        // has closed. The handler therefore does all the work inside the window and must close it
        // at its end; values needed later go to the locals above.
        qiro::test::OnModal<Tncar_bmi_model_category_frm> list([&](Tncar_bmi_model_category_frm *w) {
            selectShown = w->b_ok->isVisible();
            names = registertest::columnTexts(w, QStringLiteral("DESCRIPTION"));
            // One dialog instance takes all three attempts: a refused OK leaves it open with its
            // contents, and only the third one closes it.
            qiro::test::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                EXPECT_FALSE(qobject_cast<QSpinBox *>(d->Field(QStringLiteral("e_category")))->isReadOnly());
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                // Messages are never cleared between the attempts, so this text grows: the second
                // entry holds the first refusal and the new one, joined by a bar.
                refusals << (errors + dialogs.messages()).join(u'|');
                // 39004 is a number already in use. With the name now filled in, the number is the
                // one thing left to refuse.
                setNumber(d, 39004);
                registertest::typeInto(d, "e_description", QStringLiteral("Puma"));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                refusals << (errors + dialogs.messages()).join(u'|');
                // A free number. The name typed for the second attempt is still in its field, so
                // only the number and the memo change.
                setNumber(d, 39050);
                registertest::typeInto(d, "m_memo", QStringLiteral("kis szabadidőautó"));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                EXPECT_FALSE(d->isVisible());
            });
            QTest::keyClick(w->tv, Qt::Key_Insert);
            EXPECT_TRUE(dialog.answered());
            // After the save the list must stand on the new row, not on the one that was current
            // when Insert was pressed.
            EXPECT_EQ(w->currentId, 39050);
            EXPECT_EQ(registertest::current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Puma"));
            w->reject();
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ncar_bmi_model_category"), {},
                                         QStringLiteral("statistics")));
        EXPECT_TRUE(list.answered());
    }
    // Opened through the menu there is nothing to choose, so the select button is hidden. The flag
    // starts as true, so a handler that never ran would fail here too.
    EXPECT_FALSE(selectShown);
    EXPECT_TRUE(names.contains(QStringLiteral("Focus")));
    EXPECT_TRUE(names.contains(QStringLiteral("Nem használt")));
    // An assertion that stops the test, since the next two lines read entries 0 and 1.
    ASSERT_EQ(refusals.size(), 2);
    EXPECT_EQ(refusals.at(0), QStringLiteral("Description required!"));
    EXPECT_EQ(refusals.at(1), QStringLiteral("Description required!|Code already exists!"));
    EXPECT_EQ(serverValues(QStringLiteral("select c.bmi_model_category || '|' || paramsname('NCAR_BMI_MODEL_CATEGORY', "
                                          "1, c.bmi_model_category) || '|' || paramsmemo('NCAR_BMI_MODEL_CATEGORY', "
                                          "1, c.bmi_model_category) from ncar_bmi_model_category c where "
                                          "c.bmi_model_category = 39050")),
              QStringList{QStringLiteral("39050|Puma|kis szabadidőautó")});
    // Exactly one INS row is expected for 39050, so a single save is logged once.
    EXPECT_EQ(serverValues(QStringLiteral("select l.mixlog_action from mixed_log l join tables t on t.table_id = "
                                          "l.table_id where t.table_name = 'NCAR_BMI_MODEL_CATEGORY' and l.record_id = "
                                          "39050")),
              QStringList{QStringLiteral("INS")});
}

// Calls the edit dialog directly, without the list. The second argument is the language: 1 in the
// refused call and 2 in the accepted one, matching the second argument of paramsname in the query
// below.
TEST_F(BmiModelCategories, ARenameToAnotherCategorysNameIsRefusedOnlyInTheSameLanguage)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString refused;
    int saved = 0;
    {
        qiro::test::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // The number identifies a saved category, so it can be typed for a new one only.
            EXPECT_TRUE(qobject_cast<QSpinBox *>(d->Field(QStringLiteral("e_category")))->isReadOnly());
            // Lower case on purpose: "focus" must still clash with the stored "Focus", so the
            // comparison ignores case.
            registertest::typeInto(d, "e_description", QStringLiteral("focus"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refused = (errors + dialogs.messages()).join(u'|');
            d->reject();
        });
        EXPECT_FALSE(ShowNcarBmiModelCategoryEdit(39002, 1, 1, QStringLiteral("Fiesta"), QString(), saved));
    }
    EXPECT_EQ(refused, QStringLiteral("Duplicated description!"));
    {
        // "Nem használt" is a Hungarian name only: in English another category may take it.
        qiro::test::OnModal<TMasterEditDialog> dialog(
            [&](TMasterEditDialog *d) { QTest::mouseClick(d->btn_Ok, Qt::LeftButton); });
        EXPECT_TRUE(ShowNcarBmiModelCategoryEdit(39002, 2, 1, QStringLiteral("Nem használt"), QString(), saved));
    }
    // The variable starts at 0 and takes the number of the category when the save succeeds.
    EXPECT_EQ(saved, 39002);
    // The new name went to language 2 alone; the name in language 1 is still "Fiesta" after the
    // refused and the accepted call.
    EXPECT_EQ(serverValues(QStringLiteral("select paramsname('NCAR_BMI_MODEL_CATEGORY', 2, 39002) || '|' || "
                                          "paramsname('NCAR_BMI_MODEL_CATEGORY', 1, 39002) from dual")),
              QStringList{QStringLiteral("Nem használt|Fiesta")});
}

// The name is passed by reference, as both the text to start from and the result, so the test
// checks it after each call along with the returned number.
TEST_F(BmiModelCategories, ChooseModeStartsOnTheNumberOrTheNameAndCancelGivesTheStartBack)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A text that must not matter: with the number 39008 given, the list starts on that row, and
    // choosing it overwrites the text with "Galaxy".
    QString name = QStringLiteral("valami");
    {
        qiro::test::OnModal<Tncar_bmi_model_category_frm> list([&](Tncar_bmi_model_category_frm *w) {
            EXPECT_TRUE(w->b_ok->isVisible());
            EXPECT_EQ(registertest::current(w, QStringLiteral("DESCRIPTION")), QStringLiteral("Galaxy"));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        EXPECT_EQ(ShowNcarBmiModelCategories(39008, name, true, false), 39008);
    }
    EXPECT_EQ(name, QStringLiteral("Galaxy"));
    // With the number 0 the name decides the starting row. The blanks and the lower case are
    // ignored and a part is enough, so "  fie " finds 39002, Fiesta.
    name = QStringLiteral("  fie ");
    {
        qiro::test::OnModal<Tncar_bmi_model_category_frm> list([&](Tncar_bmi_model_category_frm *w) {
            EXPECT_EQ(w->currentId, 39002);
            // Moves off the starting row before cancelling; otherwise a result taken from the
            // current row could not be told from the start value given back.
            QTest::keyClick(w->tv, Qt::Key_Down);
            EXPECT_NE(w->currentId, 39002);
            w->reject();
        });
        EXPECT_EQ(ShowNcarBmiModelCategories(0, name, true, false), 0);
    }
    // The text comes back with its blanks, so the trimming used for the search does not reach the
    // caller's string.
    EXPECT_EQ(name, QStringLiteral("  fie "));
}

// Categories are kept: the list has no delete button, and its Delete key deletes nothing
// either, asking no question.
TEST_F(BmiModelCategories, TheDeleteKeyOfTheListDeletesNoCategory)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    int id = 0;
    {
        qiro::test::OnModal<Tncar_bmi_model_category_frm> list([&](Tncar_bmi_model_category_frm *w) {
            EXPECT_TRUE(w->b_del_rec->isHidden());
            id = w->currentId;
            // Drops earlier messages, so the check after the key press sees only what Delete
            // itself caused.
            dialogs.clear();
            QTest::keyClick(w->tv, Qt::Key_Delete);
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
            w->reject();
        });
        QString name;
        ShowNcarBmiModelCategories(39008, name, true, true);
        EXPECT_TRUE(list.answered());
    }
    // Proves that the key was pressed on the row which the query below looks at. If the list had
    // started elsewhere, an untouched 39008 would prove nothing.
    ASSERT_EQ(id, 39008);
    // An unset deleted mark is read as "-", which differs from the result for a row that is gone.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(deleted, '-') from ncar_bmi_model_category where "
                                         "bmi_model_category = 39008")),
              QStringLiteral("-"));
}

TEST_F(BmiModelCategories, WithoutEitherRightTheListDoesNotOpenAndTheNumberComesBack)
{
    // A right can come from the user directly or through a function group, so both tables are
    // emptied of the two codes. This is done before the login, so the session starts without them.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code in ('func_car_discount_view', "
                             "'func_car_discount_edit')"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id in "
                             "('func_car_discount_view', 'func_car_discount_edit')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool opened = false;
    QString name = QStringLiteral("Ka");
    {
        // No window is expected, but the handler is set all the same: if one did open, it would be
        // recorded and closed instead of blocking the test.
        qiro::test::OnModal<Tncar_bmi_model_category_frm> list(
            [&](Tncar_bmi_model_category_frm *w) {
                opened = true;
                w->reject();
            },
            1000);
        EXPECT_EQ(ShowNcarBmiModelCategories(39001, name, true, false), 39001);
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(name, QStringLiteral("Ka"));
    // Two messages for the two rights removed; holding either one would have been enough to open
    // the list.
    EXPECT_EQ((errors + dialogs.messages()).size(), 2);
}

} // namespace
