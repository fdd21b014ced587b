// The analytics schemas register: the vehicle type it shows, its buttons by row, right
// and setting, the edit dialog (name unique whatever the case, a system schema keeps its
// name and deleted flag), deleting and restoring, and copying a schema with its tree.

#include "ncardealsuite.h"
#include "widgets/onmodal.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/analytics/vhcanalyticsschemas.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Answers the input boxes that open one after another with the texts given in turn (a
// null text cancels the box).
class InputBoxAnswers
{
public:
    // Create it just before the click that opens the boxes. That click does not return until they
    // are closed, so the answers are given from a timer running in the boxes' own event loop. The
    // object must live until the click has returned.
    explicit InputBoxAnswers(QStringList answers) : m_answers(std::move(answers))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            // Passes over ticks when no input box is on top, for instance while a message is up,
            // and stops answering once the texts have run out.
            if (!box || !box->isVisible() || m_used >= m_answers.size())
                return;
            // Kept as "title / label", so that a test can check both in one comparison.
            captions << box->windowTitle() + QStringLiteral(" / ") + box->labelText();
            // The counter moves on before the box closes, so the next box, or the same question
            // asked again, gets the next text.
            const QString answer = m_answers.at(m_used++);
            // Tests for null and not for empty: an empty text is still entered and accepted, so a
            // test can see how it is refused.
            if (answer.isNull()) {
                box->reject();
                return;
            }
            box->setTextValue(answer);
            box->accept();
        });
        m_timer.start();
    }
    // The number of boxes answered so far. Comparing it with the number of texts shows whether the
    // question was repeated as often as expected.
    int used() const { return m_used; }
    QStringList captions;

private:
    QStringList m_answers;
    int m_used = 0;
    // Declared last and so destroyed first: the timer is gone before the answers that its handler
    // reads.
    QTimer m_timer;
};

// Runs the register window over four prepared schemas and checks the grid, the dialogs and the
// stored rows. The prepared rows have ids from 35201 to 35299, but schemas made by the tests get
// their ids elsewhere. Every schema name must therefore begin with T35, since that prefix is how
// shown, ours and cleanUp recognise the fixture's own records.
class VhcAnalyticsSchemas : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        cleanUp();
        // One schema for each state: 35201 is a system schema with a version, 35202 a user schema,
        // 35203 is deleted, and 35204 belongs to vehicle type 2. The tests choose rows by these
        // ids.
        serverSql(QStringLiteral(
            "insert into vhc_analytics_schemas (id, guid, vhc_type, version, standard, deleted) values "
            "(35201, 'G35S35201', 1, '2.1', 'y', null), (35202, 'G35S35202', 1, '1.0', null, null), "
            "(35203, 'G35S35203', 1, null, null, 'y'), (35204, 'G35S35204', 2, null, null, null)"));
        // Only the system schema has a memo, so the edit test can see that it was replaced.
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                                 "('VHC_ANALYTICS_SCHEMAS', 1, 35201, 'T35 rendszer', 'eredeti'), "
                                 "('VHC_ANALYTICS_SCHEMAS', 1, 35202, 'T35 felhasznalo', null), "
                                 "('VHC_ANALYTICS_SCHEMAS', 1, 35203, 'T35 torolt', null), "
                                 "('VHC_ANALYTICS_SCHEMAS', 1, 35204, 'T35 hasznalt', null)"));
        // The user schema's tree: a heading with one element of a plan and a fact item.
        serverSql(QStringLiteral("insert into vhc_analytics_schema (id, code, parent_id, schemas_id, sequence, vhc_type) "
                                 "values (35201, 'H', null, 35202, 1, 1), (35202, 'E', 35201, 35202, 2, 1)"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('VHC_ANALYTICS_SCHEMA', 1, 35201, 'T35 fej'), ('VHC_ANALYTICS_SCHEMA', 1, 35202, "
                                 "'T35 elem')"));
        // Both items hang on the element 35202 and none on the heading, which gives the counts 2
        // and 0 that the copy test expects.
        serverSql(QStringLiteral("insert into vhc_analytics_schema_item (schema_item_id, schema_id, schemas_id, "
                                 "plan_fact, vhc_type, schema_item_cat_id, schema_item_type_id) values "
                                 "(35201, 35202, 35202, 1, 1, 1, 11), (35202, 35202, 35202, 2, 1, 1, 12)"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // A subquery for the ids of the schemas named T35..., which also finds those created or copied
    // during a test. It works only while the names exist.
    static QString ours()
    {
        return QStringLiteral("(select record_id from params_name where table_id = 'VHC_ANALYTICS_SCHEMAS' and "
                              "description like 'T35%')");
    }
    static void cleanUp()
    {
        // Covers both ways to find a row: by the fixed range, even if its name is missing, and by
        // the name, for ids given during the test.
        const QString schemas = QStringLiteral("(select id from vhc_analytics_schemas where id between 35201 and 35299 "
                                               "or id in %1)")
                                    .arg(ours());
        // The elements' names are found through the elements, so they go first. Items, elements
        // and schemas follow.
        serverSql(QStringLiteral("delete from params_name where table_id = 'VHC_ANALYTICS_SCHEMA' and record_id in "
                                 "(select id from vhc_analytics_schema where schemas_id in %1)")
                      .arg(schemas));
        serverSql(QStringLiteral("delete from vhc_analytics_schema_item where schemas_id in %1").arg(schemas));
        serverSql(QStringLiteral("delete from vhc_analytics_schema where schemas_id in %1").arg(schemas));
        serverSql(QStringLiteral("delete from vhc_analytics_schemas where id in %1").arg(schemas));
        // The schema names must go last: every statement above looks them up again through ours(),
        // and without them the rows outside the fixed range would be left behind.
        serverSql(QStringLiteral("delete from params_name where table_id = 'VHC_ANALYTICS_SCHEMAS' and "
                                 "(description like 'T35%' or record_id between 35201 and 35299)"));
    }
    // The register of the vehicle type from the menu's opener, the check run on it.
    void onRegister(int vehicleType, const std::function<void(Tvhc_analytics_schemas_frm *)> &check)
    {
        bool checked = false;
        // Set up before the opener is called, because the check runs while that call is still busy
        // with the window. The window is closed after the check even if an ASSERT in it has
        // returned early.
        choosertest::OnModal<Tvhc_analytics_schemas_frm> window([&](Tvhc_analytics_schemas_frm *w) {
            check(w);
            checked = true;
            w->close();
        });
        ShowVhcAnalyticsSchemaRegister(vehicleType);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked);
    }
    // The names beginning with T35 among the rows on display, sorted so that the grid's own order
    // does not matter. Other schemas in the database are left out.
    static QStringList shown(Tvhc_analytics_schemas_frm *w)
    {
        QStringList names;
        for (int r = 0; r < w->tv->RowCount(); ++r)
            if (w->tv->RowPosition(r) >= 0) {
                // CurrentValue reads the focused row, so the focus has to walk through the grid.
                // It does not return to where it was: locate the wanted row again before working
                // on it.
                w->tv->SetFocusedRowIndex(r);
                const QString name = w->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
                if (name.startsWith(QLatin1String("T35")))
                    names << name;
            }
        names.sort();
        return names;
    }
    // Lets waiting events run first, so that a dialog about to open would be on top by now.
    // Expects the register itself to be the active modal window.
    static bool noDialogOpens(QWidget *w)
    {
        QCoreApplication::processEvents();
        return QApplication::activeModalWidget() == w;
    }
};

TEST_F(VhcAnalyticsSchemas, TheRegisterShowsItsVehicleTypeAndTheDeletedOnlyOnDemand)
{
    // The second case differs from the first only by the tick box and adds the deleted schema.
    // Type 0 lists the schemas of both vehicle types, still without the deleted one.
    struct Case
    {
        int type;
        bool deletedToo;
        QStringList names;
    } const cases[] = {
        {1, false, {QStringLiteral("T35 felhasznalo"), QStringLiteral("T35 rendszer")}},
        {1, true, {QStringLiteral("T35 felhasznalo"), QStringLiteral("T35 rendszer"), QStringLiteral("T35 torolt")}},
        {2, false, {QStringLiteral("T35 hasznalt")}},
        {0, false, {QStringLiteral("T35 felhasznalo"), QStringLiteral("T35 hasznalt"), QStringLiteral("T35 rendszer")}},
    };
    // The register is opened anew for each case, so the box ticked in the second does not affect
    // the later ones.
    for (const Case &c : cases) {
        onRegister(c.type, [&](Tvhc_analytics_schemas_frm *w) {
            EXPECT_FALSE(w->b_ok->isVisible());
            if (c.deletedToo)
                QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
            EXPECT_EQ(shown(w), c.names) << c.type << c.deletedToo;
        });
    }
}

TEST_F(VhcAnalyticsSchemas, ButtonsFollowTheRowTheRightAndTheSetting)
{
    // Without demo_mode_enabled nothing is new, not by the button nor by Insert.
    const auto notDemo = flagSetting(35201, "demo_mode_enabled", false);
    onRegister(1, [&](Tvhc_analytics_schemas_frm *w) {
        EXPECT_FALSE(w->b_new_rec->isEnabled());
        // The key is another way to the same action, and a disabled button alone would not stop
        // it.
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(noDialogOpens(w));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 35202));
        // The setting governs new schemas only; copying and changing stay possible without it.
        EXPECT_TRUE(w->btnCopy->isEnabled());
        EXPECT_TRUE(w->b_mod_rec->isEnabled());
    });
    const auto demo = flagSetting(35201, "demo_mode_enabled");
    onRegister(1, [&](Tvhc_analytics_schemas_frm *w) {
        EXPECT_TRUE(w->b_new_rec->isEnabled());
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 35203));
        // A deleted schema is not changed, only restored.
        EXPECT_FALSE(w->b_mod_rec->isEnabled());
        EXPECT_TRUE(w->b_del_rec->isEnabled());
        // The same button deletes or restores, depending on the focused row, and its text tells
        // which.
        EXPECT_EQ(w->b_del_rec->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
    });
    // The used vehicles' right does not change a new vehicles' schema.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("UCAR_FUNC_STATISTIC_EDIT,"));
    onRegister(1, [&](Tvhc_analytics_schemas_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 35202));
        // The button can still be clicked here; the refusal comes as a message, which needs an
        // answer queued beforehand.
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(noDialogOpens(w));
        // One message and no edit dialog for the refused change.
        EXPECT_EQ(dialogs.records().size(), 1) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(noDialogOpens(w));
    });
    // The four prepared schemas and nothing more: neither the Insert key nor the button has stored
    // anything.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_schemas where id in %1").arg(ours())),
              QStringLiteral("4"));
}

TEST_F(VhcAnalyticsSchemas, ANewSchemaTakesTheTypeAndANameUniqueWhateverTheCase)
{
    const auto demo = flagSetting(35201, "demo_mode_enabled");
    onRegister(1, [&](Tvhc_analytics_schemas_frm *w) {
        // Set only at the end of the handler. An ASSERT that fails inside returns from the handler
        // alone, and this flag lets the test notice it.
        bool checked = false;
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *rbNew = d->findChild<QRadioButton *>(QStringLiteral("rbNew"));
            ASSERT_NE(rbNew, nullptr);
            EXPECT_TRUE(rbNew->isChecked());
            // The vehicle type comes from the register, opened here with 1, and cannot be changed
            // in the dialog.
            EXPECT_FALSE(rbNew->isEnabled());
            EXPECT_FALSE(d->Field(QStringLiteral("cbSTANDARD"))->isEnabled());
            // A new schema has no button for its elements; the dialog of an existing one does.
            EXPECT_EQ(d->findChild<QWidget *>(QStringLiteral("btnSchemaElements")), nullptr);
            auto *name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            EXPECT_EQ(name->maxLength(), 40);
            // Blank, then the name of the used schema in capitals: both refused.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            // That schema is of vehicle type 2 and not in this register's list, so the name has to
            // be unique across vehicle types as well.
            QTest::keyClicks(name, QStringLiteral("T35 HASZNALT"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(dialogs.messages(),
                      QStringList({QStringLiteral("Megnevezés kötelező!"), QStringLiteral("Duplicated description!")}));
            // keyClicks adds to the text already there, so the refused name must be removed first.
            name->clear();
            QTest::keyClicks(name, QStringLiteral("T35 uj"));
            QTest::keyClicks(d->Field(QStringLiteral("m_memo")), QStringLiteral("jegyzet"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            checked = true;
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered());
        EXPECT_TRUE(checked);
        // After saving, the register stands on the new record.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T35 uj"));
    });
    // The row is found by name, as its id is not known here. The expected text reads: vehicle type
    // 1, not standard, not deleted, a guid of 32 characters, and the memo.
    EXPECT_EQ(serverValue(QStringLiteral("select s.vhc_type || '/' || nvl(s.standard, '-') || '/' || nvl(s.deleted, '-') "
                                         "|| '/' || length(s.guid) || '/' || p.memo from vhc_analytics_schemas s join "
                                         "params_name p on p.table_id = 'VHC_ANALYTICS_SCHEMAS' and p.record_id = s.id "
                                         "where p.description = 'T35 uj'")),
              QStringLiteral("1/-/-/32/jegyzet"));
}

TEST_F(VhcAnalyticsSchemas, ASystemSchemaKeepsItsNameAndIsNotDeleted)
{
    onRegister(1, [&](Tvhc_analytics_schemas_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 35201));
        // No answer is queued, since a system schema is refused with a message and no question.
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(),
                  QStringList{GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!"))});
        choosertest::OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            EXPECT_TRUE(name->isReadOnly());
            EXPECT_FALSE(d->Field(QStringLiteral("cbDELETED"))->isEnabled());
            EXPECT_NE(d->findChild<QWidget *>(QStringLiteral("btnSchemaElements")), nullptr);
            auto *memo = qobject_cast<QPlainTextEdit *>(d->Field(QStringLiteral("m_memo")));
            // Selecting everything makes the typed text replace the old memo instead of being
            // added to it.
            memo->selectAll();
            QTest::keyClicks(memo, QStringLiteral("uj jegyzet"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // Ctrl+Return in the grid opens the edit dialog for the focused row.
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(dialog.answered());
    });
    // Only the memo differs from the prepared row; name, standard flag, deleted flag and version
    // are as they were.
    EXPECT_EQ(serverValue(QStringLiteral("select p.description || '/' || p.memo || '/' || s.standard || '/' || "
                                         "nvl(s.deleted, '-') || '/' || s.version from vhc_analytics_schemas s join "
                                         "params_name p on p.table_id = 'VHC_ANALYTICS_SCHEMAS' and p.record_id = s.id "
                                         "where s.id = 35201")),
              QStringLiteral("T35 rendszer/uj jegyzet/y/-/2.1"));
    // The version read goes back unchanged.
    EXPECT_EQ(procedureCalls(QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMAS")).value(0).value(
                  QStringLiteral("PVERSION")).toString(),
              QStringLiteral("2.1"));
}

TEST_F(VhcAnalyticsSchemas, ASchemaIsDeletedAndRestoredAfterTheQuestion)
{
    onRegister(1, [&](Tvhc_analytics_schemas_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 35202));
        // Refused first: the Delete key asks its question, and after "No" the stored flag must
        // still be empty, shown as "-".
        dialogs.answerNext(mrNo);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_analytics_schemas where id = 35202")),
                  QStringLiteral("-"));
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->tv, Qt::Key_Delete);
        // Deleting only sets the flag. The row stays in the table, which is what makes restoring
        // possible.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_analytics_schemas where id = 35202")),
                  QStringLiteral("y"));
        EXPECT_FALSE(shown(w).contains(QStringLiteral("T35 felhasznalo")));
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        // Needed again, because shown() has moved the focus and the list has been filled with the
        // deleted ones too.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 35202));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_analytics_schemas where id = 35202")),
              QStringLiteral("-"));
    // Three questions in all: delete answered "No", delete answered "Yes", and restore. The size
    // is asserted first so that at(2) stays within the list.
    ASSERT_EQ(dialogs.messages().size(), 3);
    EXPECT_EQ(dialogs.messages().at(2),
              GetLangText(1001095, QStringLiteral("Restoring deleted record - are you sure?")));
}

TEST_F(VhcAnalyticsSchemas, ACopyAsksUntilNamedAndTakesTheTree)
{
    onRegister(1, [&](Tvhc_analytics_schemas_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 35202));
        {
            // Cancelled: nothing is copied.
            InputBoxAnswers answers({QString()});
            QTest::mouseClick(w->btnCopy, Qt::LeftButton);
            // One box and no second: cancelling ends the copy without asking again. The block then
            // ends, so this timer is gone before the next set of answers starts its own.
            EXPECT_EQ(answers.used(), 1);
        }
        // The first two are refused with the same message, and the question comes back each time;
        // the third names the copy.
        InputBoxAnswers answers({QStringLiteral(""), QStringLiteral("  "), QStringLiteral("T35 masolat")});
        QTest::mouseClick(w->btnCopy, Qt::LeftButton);
        EXPECT_EQ(answers.used(), 3);
        EXPECT_EQ(answers.captions.value(0),
                  QStringLiteral("Kérem adja meg az alábbi adatot! / Új séma megnevezés"));
        // Two messages for the two refused names. The cancelled attempt before them has added
        // none.
        EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Új séma megnevezés kötelező!"),
                                                   QStringLiteral("Új séma megnevezés kötelező!")}));
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T35 masolat"));
        // The copy is a user schema.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("STANDARD_IND")).toString(), QStringLiteral("N"));
    });
    // The copy gets its id during the test, so it is looked up by name. The query below writes
    // each element as name<parent:items in sequence order, with "-" for no parent: "T35 fej<-:0"
    // is the heading without items, "T35 elem<T35 fej:2" the element under it with both.
    const QString copy = serverValue(QStringLiteral("select record_id from params_name where table_id = "
                                                    "'VHC_ANALYTICS_SCHEMAS' and description = 'T35 masolat'"));
    // The copy's tree: the element under the heading, with its two items.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(x, ' ') from (select p.description || '<' || "
                                         "nvl(pp.description, '-') || ':' || (select count(*) from "
                                         "vhc_analytics_schema_item i where i.schema_id = e.id and i.schemas_id = %1) x "
                                         "from vhc_analytics_schema e join params_name p on p.table_id = "
                                         "'VHC_ANALYTICS_SCHEMA' and p.record_id = e.id left join params_name pp on "
                                         "pp.table_id = 'VHC_ANALYTICS_SCHEMA' and pp.record_id = e.parent_id where "
                                         "e.schemas_id = %1 order by e.sequence)")
                              .arg(copy)),
              QStringLiteral("T35 fej<-:0 T35 elem<T35 fej:2"));
    // The source schema still has its heading and element: the tree was copied, not moved.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_analytics_schema where schemas_id = 35202")),
              QStringLiteral("2"));
}

} // namespace
