// The worker register and picker over the reference server's workers: the picker's
// shortcuts and filters, the hiding of quick-login accounts, deleting and restoring,
// new records and their duplicate checks, merging, the record's quick-login code with
// its account and sign-in, and the server's refusals.

#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "admin/mixedlog.h"
#include "admin/worker.h"
#include "admin/workerabridgement.h"
#include "admin/workerrecord.h"
#include "admin/workersidepages.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/contacts/phones.h"
#include "masterdata/masterdatamodule.h"
#include "partners/cusemaillist.h"
#include "partners/partnersmodule.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <optional>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

using namespace choosertest;

namespace {

// The names the grid shows, top to bottom.
QStringList shownNames(Tworker_frm *w)
{
    // The column is found by its field name, so the result does not depend on where it stands in
    // the grid. The lookup is used unchecked, so the grid must have that column. One entry is
    // added per row, which lets a caller use a position in this list as a grid row index, as
    // openForModify does. An empty grid gives an empty list.
    QStringList out;
    const int column = w->tv_worker->ColumnByFieldName(QStringLiteral("NAME"))->Index();
    for (int row = 0; row < w->tv_worker->RowCount(); ++row)
        out << w->tv_worker->CellText(row, column);
    return out;
}

// The windows under test work through the program's own session, while serverRows and serverValue
// read through a client of their own. A check therefore sees what was stored and not what a window
// still holds.
class WorkerTest : public ChooserSessionTest
{
protected:
    // The rows of a query on the test's own server, as the administrator.
    QList<QJsonObject> serverRows(const QString &sql)
    {
        // A fresh client logs in for each query, so the result does not depend on who is logged in
        // through login() or on the rights set with SetUserRights. The login check is an EXPECT
        // because an ASSERT can only be used in a function that returns void.
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        const QJsonObject reply = admin.query(sql);
        QList<QJsonObject> rows;
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        QStringList names;
        // Column names are lower-cased, so callers look values up in lower case whatever case the
        // server answers in. They stay in the order of the columns, which the loop below needs to
        // pair names with positions in a row.
        for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
            names << c.toObject().value(QStringLiteral("name")).toString().toLower();
        for (const QJsonValue &r : result.value(QStringLiteral("rows")).toArray()) {
            QJsonObject o;
            // A row arrives as an array and becomes an object keyed by column name. Two columns of
            // the same name would collapse into one, and the order of the select is lost, since
            // QJsonObject keeps its keys sorted.
            for (int i = 0; i < names.size(); ++i)
                o.insert(names[i], r.toArray().at(i));
            rows << o;
        }
        return rows;
    }
    QString serverValue(const QString &sql)
    {
        // Meant for queries of one column: the value taken is the object's first, which is the
        // first by name and not by place in the select. Queries that need two values join them in
        // SQL instead, for example agazat_id || '/' || crm_usr_id giving 2/2.
        const QList<QJsonObject> rows = serverRows(sql);
        if (rows.isEmpty() || rows.first().isEmpty())
            return QStringLiteral("<none>");
        const QJsonValue v = *rows.first().begin();
        // Numbers go through QString::number with its default of six significant digits: 3 gives 3
        // and 7.5 gives 7.5, but 1234567 would give 1.23457e+06. Expected strings have to follow
        // that form.
        return v.isNull() ? QString() : v.isDouble() ? QString::number(v.toDouble()) : v.toString();
    }
};

// The number of matches decides whether a window is needed: one match returns the worker's id
// straight away and fills the three strings, two matches leave the choice to the user.
TEST_F(WorkerTest, OneMatchIsTakenWithoutShowingTheWindowAndTwoOpenIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString name, city, address;
    bool shown = false;
    {
        // This handler is not expected to run. If the picker did open, it would note that and
        // reject the window, so the blocking call could still return and the test fail by its
        // checks.
        OnModal<Tworker_frm> user([&](Tworker_frm *w) {
            shown = true;
            w->reject();
        }, 1000);
        EXPECT_EQ(ChooseWorker(0, QStringLiteral("Tóth"), false, false, &name, &city, &address, false, false, 0,
                               QString()),
                  4);
    }
    EXPECT_FALSE(shown);
    EXPECT_EQ(name, QStringLiteral("Tóth Péter"));
    EXPECT_EQ(city, QStringLiteral("9024 Győr"));
    EXPECT_EQ(address, QStringLiteral("Szent Imre út 40."));

    // Two Szabós: the window opens on the filtered list; Down and Enter take the second.
    QStringList names;
    // The handler has to be in place before ChooseWorker is called, because that call returns only
    // once the picker has closed. The names are collected inside it, while the window and its grid
    // exist.
    OnModal<Tworker_frm> user([&](Tworker_frm *w) {
        names = shownNames(w);
        w->tv_worker->setFocus();
        // The list starts on its first row, worker 7. One step down reaches worker 6 and Enter
        // accepts it, which is the id checked below.
        QTest::keyClick(w->tv_worker, Qt::Key_Down);
        QTest::keyClick(w->tv_worker, Qt::Key_Return);
    });
    // The text has no accent and a small initial, yet both names are found, so the search has to
    // ignore accents and case.
    const int id =
        ChooseWorker(0, QStringLiteral("szabo"), false, false, &name, &city, &address, false, false, 0, QString());
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(names, (QStringList{"Szabó I.", "Szabó István"}));
    EXPECT_EQ(id, 6);
    EXPECT_EQ(name, QStringLiteral("Szabó István"));
}

TEST_F(WorkerTest, CancellingThePickerGivesNothingAndWithoutARightNothingOpens)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Starts with a text, so that the later check shows cancelling empties the caller's string and
    // does not just leave it untouched.
    QString name = QStringLiteral("old");
    OnModal<Tworker_frm> user([](Tworker_frm *w) { QTest::mouseClick(w->b_close, Qt::LeftButton); });
    EXPECT_EQ(ChooseWorker(0, QStringLiteral("Sz"), true, true, &name, nullptr, nullptr, false, true, 0, QString()), 0);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(name.isEmpty());

    // Without her salesperson's role kissa holds none of the picker's rights.
    serverSql(QStringLiteral("delete from zsm_user_functiongroup where user_id = 2 and functiongroup_guid = "
                             "'2b7e1a40-0000-4000-8000-000000000521'"));
    // Order matters: the role row is gone before kissa logs in, and the rights text is read from
    // the session opened after that. SetUserRights then makes that text the one the client's right
    // checks go by.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    SetUserRights(dm->UserRightsText());
    bool shown = false;
    OnModal<Tworker_frm> never([&](Tworker_frm *w) {
        shown = true;
        w->reject();
    }, 500);
    // This name matches a single worker, whom the first test gets back as 4, so the 0 here comes
    // from the missing right and not from an empty search.
    EXPECT_EQ(ChooseWorker(0, QStringLiteral("Tóth"), false, false, nullptr, nullptr, nullptr, false, true, 0,
                           QString()),
              0);
    EXPECT_FALSE(shown);
}

TEST_F(WorkerTest, FiltersOfTheRegister)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // One window serves the whole table. The set function changes the filters after a reset, and
    // expected is the exact content of the grid from top to bottom, so a wrong sort order fails a
    // case just as a wrong filter does.
    const struct
    {
        const char *name;
        std::function<void(Tworker_frm &)> set;
        QStringList expected;
    } cases[] = {
        {"all live workers, never the quick-login account",
         [](Tworker_frm &) {},
         {"Kiss Anna", "Nagy Béla", "Rendszergazda", "Szabó I.", "Szabó István", "Tóth Péter",
          "Varga Zsófia"}},
        {"deleted ones too, still no quick-login account",
         [](Tworker_frm &f) { f.cb_deleted->setChecked(true); },
         {"Horváth László", "Kiss Anna", "Nagy Béla", "Rendszergazda", "Szabó I.", "Szabó István",
          "Tóth Péter", "Varga Zsófia"}},
        {"users only",
         [](Tworker_frm &f) { f.cb_onlyuser->setChecked(true); },
         {"Kiss Anna", "Nagy Béla", "Rendszergazda"}},
        {"name from the start", [](Tworker_frm &f) { f.e_searchname->setText(QStringLiteral("ist")); }, {}},
        {"name anywhere",
         [](Tworker_frm &f) {
             // The same text as in the case before, which finds nothing because no name begins
             // with it. With the partial search ticked it is found inside the name of worker 6.
             f.e_searchname->setText(QStringLiteral("ist"));
             f.cb_partname->setChecked(true);
         },
         {"Szabó István"}},
        {"city",
         [](Tworker_frm &f) { f.sme_search_domiciliation->setText(QStringLiteral("győr")); },
         {"Nagy Béla", "Szabó I.", "Szabó István", "Tóth Péter"}},
        {"superior by name",
         [](Tworker_frm &f) { f.e_principal->setText(QStringLiteral("Nagy")); },
         {"Szabó István", "Tóth Péter"}},
        {"worker group",
         [](Tworker_frm &f) { f.SelectGroupByCode(3); },
         {"Szabó I.", "Szabó István", "Tóth Péter"}},
        {"worker group cleared by Delete",
         [](Tworker_frm &f) {
             // The group is searched first, so that the list is really narrowed and the search
             // button is off. Delete in the combo must then both clear the group and count as a
             // changed filter, or the check of the button below fails.
             f.SelectGroupByCode(3);
             QTest::mouseClick(f.btn_search, Qt::LeftButton);
             QTest::keyClick(f.dbcmb_search_custype, Qt::Key_Delete);
         },
         {"Kiss Anna", "Nagy Béla", "Rendszergazda", "Szabó I.", "Szabó István", "Tóth Péter",
          "Varga Zsófia"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The reset keeps one case's filters from leaking into the next. The button has to be
        // enabled afterwards even for the first case, which changes nothing itself.
        w.b_criteria_deleteClick();
        c.set(w);
        EXPECT_TRUE(w.btn_search->isEnabled());
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        // A finished search turns the button off until a filter changes, so a disabled button
        // marks a list that matches the filters shown.
        EXPECT_FALSE(w.btn_search->isEnabled());
        EXPECT_EQ(shownNames(&w), c.expected);
    }
}

TEST_F(WorkerTest, ASuperiorListsItselfAndItsPeopleAndAPresetGroupGuardsOk)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    {
        Tworker_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // The 3 is the superior's id and the last argument the name that goes with it. Preset this
        // way, the list holds the superior as well as two subordinates, while the same superior
        // typed into e_principal in the filter test gives the two alone. The field is locked so
        // that the caller's choice stands.
        w.SetChooseMode(0, QString(), false, false, false, 3, QStringLiteral("Nagy Béla"));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_EQ(shownNames(&w), (QStringList{"Nagy Béla", "Szabó István", "Tóth Péter"}));
        EXPECT_FALSE(w.e_principal->isEnabled());
    }
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The first argument presets group 3. The names are read without a click on the search button,
    // so SetChooseMode with a group has to fill the list itself.
    w.SetChooseMode(3, QString(), false, false, false, 0, QString());
    EXPECT_EQ(shownNames(&w), (QStringList{"Szabó I.", "Szabó István", "Tóth Péter"}));
    EXPECT_TRUE(w.b_ok->isEnabled());
    w.SelectGroupByCode(5); // the user picks another group
    // After this search the list no longer answers the preset of group 3, so Ok must be off: the
    // caller asked for a worker of that group.
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_FALSE(w.b_ok->isEnabled());
}

// One button deletes and restores, depending on the state of the current row, and a question has
// to be answered with Yes in both directions.
TEST_F(WorkerTest, DeleteMarksAndRestoreClears)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_searchname->setText(QStringLiteral("Varga"));
    // Deleted workers are included so that worker 5 stays in the list after the deletion.
    // Otherwise the row would drop out and there would be nothing left to restore.
    w.cb_deleted->setChecked(true);
    w.btn_searchClick();
    ASSERT_EQ(w.CurrentWorkerId(), 5);
    EXPECT_EQ(w.b_del_rec->text(), QStringLiteral("Töröl"));
    // The answer is queued before the key press, because the question is asked and answered while
    // the key is being handled. The Delete key in the grid has the same effect as pressing
    // b_del_rec.
    dialogs.answerNext(mrYes);
    QTest::keyClick(w.tv_worker, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 5")), QStringLiteral("y"));
    // The change is stamped with the user name of the session, which differs from the name that
    // user has in the worker list.
    EXPECT_EQ(serverValue(QStringLiteral("select record_modify_user_name from cus_link where cus_link_id = 5")),
              QStringLiteral("Administrator"));
    // The caption follows the state of the row and tells what the next press would do. A deleted
    // worker cannot be modified until it is restored.
    EXPECT_EQ(w.b_del_rec->text(), QStringLiteral("Visszaállít"));
    EXPECT_FALSE(w.b_mod_rec->isEnabled());
    // A No leaves it deleted; a Yes restores it.
    dialogs.answerNext(mrNo);
    w.b_del_recClick();
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 5")), QStringLiteral("y"));
    dialogs.answerNext(mrYes);
    w.b_del_recClick();
    // Restoring empties the column again. It is null for a live worker, which serverValue gives as
    // an empty string.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 5")), QString());
    EXPECT_TRUE(w.b_mod_rec->isEnabled());
}

// A new record exists on the server from the moment its page opens. That is why cancelling has to
// remove it again, and why the rows are counted before anything is pressed.
TEST_F(WorkerTest, NewThenCancelLeavesNothingAndSavingChecksDuplicates)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    const QString count = serverValue(QStringLiteral("select count(*) from cus_link"));
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.btn_searchClick();
    QTest::mouseClick(w.B_new_rec, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_data);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link")), QString::number(count.toInt() + 1));
    QTest::mouseClick(w.ts_worker_data->b_cancel, Qt::LeftButton);
    EXPECT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    // The count takes deleted workers in as well, so being back at the starting number means the
    // provisional row was removed and not just marked.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link")), count);

    // A new worker whose name (compared without accents) another live worker has.
    QTest::mouseClick(w.B_new_rec, Qt::LeftButton);
    TworkerRecordPage *page = w.ts_worker_data;
    page->e_name->setText(QStringLiteral("Toth Peter"));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    // The last message is read with value(), which gives an empty string for the index -1. A
    // missing message therefore fails the comparison instead of reading out of range.
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("User Already Exists!"));
    EXPECT_EQ(w.pc_main->currentWidget(), w.ts_worker_data);
    // The name is made unique first, so that the card code is what remains to be refused.
    page->e_name->setText(QStringLiteral("Fodor Rita"));
    page->ebCardCode->setText(QStringLiteral("C0FFEE04")); // Tóth Péter's card
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
              QStringLiteral("Van már ilyen Kártya kódú dolgozó!"));
    page->ebCardCode->clear();
    page->E_oraber->setText(QStringLiteral("1000"));
    // Setting the text from code does not signal the end of editing, which is what starts the
    // calculation, so the test emits the signal itself. 1000 in E_oraber gives 174000 in
    // e_haviber, a factor of 174.
    emit page->E_oraber->editingFinished();
    EXPECT_EQ(page->e_haviber->text(), QStringLiteral("174000"));
    // With the box unticked the margin is stored as null and not as 0; the isNull check on
    // min_margin below tells the two apart.
    page->chk_min_margin->setChecked(false);
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    const QList<QJsonObject> saved = serverRows(QStringLiteral(
        "select cus_link_name, hourber, min_margin, cus_id, nls_name from cus_link where cus_link_name = 'Fodor Rita'"));
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved[0].value(QStringLiteral("hourber")).toDouble(), 1000);
    EXPECT_TRUE(saved[0].value(QStringLiteral("min_margin")).isNull());
    EXPECT_EQ(saved[0].value(QStringLiteral("cus_id")).toInt(), 1);
    EXPECT_EQ(saved[0].value(QStringLiteral("nls_name")).toString(), QStringLiteral("FODOR RITA"));
    // Read without another search: saving has to refresh the list behind the record page, and the
    // new worker must stand in it exactly once.
    EXPECT_EQ(shownNames(&w).count(QStringLiteral("Fodor Rita")), 1);
}

// Both refusals have to come from the dialog itself, before a procedure is called. A proper pair
// then goes to the server, which marks the old worker deleted and records the pair.
TEST_F(WorkerTest, MergeChecksBeforeTheServerAndMovesTheRest)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    {
        Tworker_abridgement_frm self(nullptr, 6);
        self.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&self));
        EXPECT_EQ(self.ceTargetObject->text(), QStringLiteral("Szabó István"));
        // Empties the record of sent requests, so that the check at the end of this block covers
        // just the two presses of Ok and the choice made between them.
        takeSent();
        QTest::mouseClick(self.b_ok, Qt::LeftButton); // no source
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
                  QStringLiteral("Nincs kiválasztva összevezetendő!"));
        // The target chosen as source.
        OnModal<Tworker_frm> pick([](Tworker_frm *w) { w->done(QDialog::Accepted); });
        self.ceSourceObject->setText(QStringLiteral("Szabó István"));
        self.ChooseSource();
        EXPECT_EQ(self.SourceId(), 6);
        QTest::mouseClick(self.b_ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
                  QStringLiteral("Az összevezetendő és akire össze kell vezetni azonos!"));
        EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("db.execute_procedure")).isEmpty());
    }
    // A new dialog for the allowed case: worker 6, given to the constructor, is the one that
    // stays, and worker 7 is the source that is merged away.
    Tworker_abridgement_frm merge(nullptr, 6);
    merge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&merge));
    OnModal<Tworker_frm> pick([](Tworker_frm *w) { w->done(QDialog::Accepted); });
    merge.ceSourceObject->setText(QStringLiteral("Szabó I."));
    merge.ChooseSource();
    ASSERT_EQ(merge.SourceId(), 7);
    QTest::mouseClick(merge.b_ok, Qt::LeftButton);
    // The dialog was opened with show() and not run as a blocking call, so its outcome is read
    // from result().
    EXPECT_EQ(merge.result(), QDialog::Accepted);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 7")), QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link_concatenate where old_usr_id = 7 and new_usr_id = 6")),
              QStringLiteral("1"));
    // Both workers belong to group 3, as the filter test shows. Moving the source's groups must
    // not give the target a second live link to the same group, so the count stays 1.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from custype_link where cus_link_id = 6 and deleted is null")),
              QStringLiteral("1"));
}

// Calls the procedures directly, past the dialogs and their checks, to show that the server keeps
// these rules by itself.
TEST_F(WorkerTest, TheServerRefusesBadMergesAndWritesWithoutTheRight)
{
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using P = qiro::test::RpcTestClient;
    // Worker 1 is the logged-in administrator and worker 2 has a login as well. Neither may be
    // merged away, and the three cases share one error code.
    const struct
    {
        const char *name;
        int oldId, newId;
        const char *error;
    } cases[] = {
        {"into itself", 6, 6, "ORA-20900"},
        {"the logged-in user away", 1, 6, "ORA-20900"},
        {"an account away", 2, 6, "ORA-20900"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject reply = admin.procedure(
            QStringLiteral("CONCATENATE_USER"),
            {P::param(QStringLiteral("pOLD_ID"), QStringLiteral("NUMBER"), c.oldId),
             P::param(QStringLiteral("pNEW_ID"), QStringLiteral("NUMBER"), c.newId)});
        EXPECT_TRUE(qiro::test::errorMessage(reply).contains(QString::fromLatin1(c.error)))
            << qiro::test::errorMessage(reply).toStdString();
    }
    // The refused calls may leave nothing behind: no merge is recorded, and the one deleted worker
    // is the one the seed data already has, the extra name in the second case of the filter test.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link_concatenate")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where deleted is not null")),
              QStringLiteral("1"));

    // A save names the columns it changes; the others (the status dates here) stay.
    const QJsonObject saved = admin.procedure(
        QStringLiteral("UPDATE_USER"), {P::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), 4),
                                        P::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("Tóth Péter")),
                                        P::param(QStringLiteral("pPOSITION"), QStringLiteral("CHAR"), QStringLiteral("Műhelyvezető"))});
    ASSERT_TRUE(qiro::test::errorMessage(saved).isEmpty()) << qiro::test::errorMessage(saved).toStdString();
    // The date is cut to its first ten characters, which drops a time after it. It must still be
    // there although the call did not send it, next to the position that the call did send.
    EXPECT_EQ(serverValue(QStringLiteral("select position || '/' || substr(begin_state, 1, 10) from cus_link where cus_link_id = 4")),
              QStringLiteral("Műhelyvezető/2021-09-01"));

    // This user can sign in but lacks the right to edit workers. The refusal has to name the
    // operation, and the worker's name must not have become X.
    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QJsonObject refused = kissa.procedure(
        QStringLiteral("UPDATE_USER"), {P::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), 4),
                                        P::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("X"))});
    EXPECT_TRUE(qiro::test::errorMessage(refused).contains(QStringLiteral("a(z) \"Dolgozók / Felhasználók szerkesztése\" művelethez")));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_name from cus_link where cus_link_id = 4")),
              QStringLiteral("Tóth Péter"));
}

// Opens the record page of a worker of the register for modifying.
TworkerRecordPage *openForModify(Tworker_frm &w, const QString &name)
{
    // A missing window or name is reported with EXPECT, as the function returns a pointer and
    // cannot use ASSERT. It then goes on, with row -1 for an unknown name, so a test that depends
    // on the record has to check the page it gets, for example with Editing().
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.btn_searchClick();
    const int row = shownNames(&w).indexOf(name);
    EXPECT_GE(row, 0) << name.toStdString();
    // The row must be focused before the handler runs: called with true it opens the current row
    // for modifying, where a plain press of the button creates a new record. The page returned is
    // the window's own, so a second call gives the same pointer with the record loaded again, and
    // the pointer ends with the window.
    w.tv_worker->SetFocusedRowIndex(row);
    w.B_new_recClick(true);
    return w.ts_worker_data;
}

// Chooses the row of the small list chooser that shows text in its first column.
void chooseListRow(TZForm *chooser, const QString &text)
{
    // The chooser is known here only as a plain form, so its parts are found by object name. If no
    // row shows the text, the focus stays where it was and Ok takes that row, which a test then
    // notices by the wrong result.
    auto *grid = chooser->findChild<TZcxGridDBTableView *>(QStringLiteral("tv_list"));
    for (int row = 0; grid && row < grid->RowCount(); ++row)
        if (grid->CellText(row, 0) == text)
            grid->SetFocusedRowIndex(row);
    QTest::mouseClick(chooser->findChild<TZButton *>(QStringLiteral("b_ok")), Qt::LeftButton);
}

// The codes the mobility-services page lists.
QStringList sideCodes(TworkerSidePages *sides)
{
    // Does for the separate grid tv_volm what sideColumn does for the grids kept in lists.
    QStringList out;
    const int column = sides->tv_volm->ColumnByFieldName(QStringLiteral("CODE"))->Index();
    for (int row = 0; row < sides->tv_volm->RowCount(); ++row)
        out << sides->tv_volm->CellText(row, column);
    return out;
}

QStringList sideColumn(TworkerSidePages *sides, TworkerSidePages::Page page, const QString &field)
{
    // The page serves as the index into lists. One entry is added per grid row from top to bottom,
    // so a position in the result is also a row index of the grid, which focusSide relies on.
    QStringList out;
    TZcxGridDBTableView *grid = sides->lists[page].grid;
    const int column = grid->ColumnByFieldName(field)->Index();
    for (int row = 0; row < grid->RowCount(); ++row)
        out << grid->CellText(row, column);
    return out;
}

bool focusSide(TworkerSidePages *sides, TworkerSidePages::Page page, const QString &field, const QString &text)
{
    // Returns false and leaves the focused row alone when the text is not found, so a test can
    // stop before it presses a button that would act on some other row.
    const int row = sideColumn(sides, page, field).indexOf(text);
    if (row >= 0)
        sides->lists[page].grid->SetFocusedRowIndex(row);
    return row >= 0;
}

// The record's fields scroll on a small screen; its Ok and Cancel stay in sight below them.
TEST_F(WorkerTest, TheRecordsOkAndCancelStayInSightWhileItsFieldsScroll)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    ASSERT_EQ(w.pc_main->currentWidget(), page);
    const QRect window = w.rect();
    for (QWidget *button : std::initializer_list<QWidget *>{page->b_save, page->b_cancel}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_TRUE(button->isVisible());
        // The button's position is converted to the coordinates of the window, as it may sit
        // several levels below it. Lying inside the window is not enough, for a scrolling parent
        // can clip what lies there; the visible region checked last would then be empty.
        const QRect shown(button->mapTo(&w, QPoint(0, 0)), button->size());
        EXPECT_TRUE(window.contains(shown)) << shown.y() << " of " << window.height();
        EXPECT_FALSE(button->visibleRegion().isEmpty());
    }
}

// The changes made here do not wait for the record's Ok: their effect is looked up on the server
// straight after the press, while the record page is still open.
TEST_F(WorkerTest, SidePagesWriteAtOnceAndRefuseDuplicates)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Nagy Béla"));
    ASSERT_TRUE(page->Editing());
    TworkerSidePages *sides = page->sidePages;
    EXPECT_EQ(sideColumn(sides, TworkerSidePages::Brands, QStringLiteral("BRAND")), (QStringList{"FORD", "KIA"}));
    EXPECT_EQ(sideColumn(sides, TworkerSidePages::Contacts, QStringLiteral("NAME")),
              (QStringList{"Tóth Péter", "Szabó István"}));

    // Brands: FORD again is refused and leaves one row, MAZDA is added.
    for (const char *brand : {"FORD", "MAZDA"}) {
        // Set up anew for each brand and before the press, which returns only once the chooser has
        // closed.
        OnModal<TZForm> chooser([brand](TZForm *c) { chooseListRow(c, QString::fromLatin1(brand)); });
        QTest::mouseClick(sides->lists[TworkerSidePages::Brands].b_new, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
    }
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Ez a hozzárendelés már létezik, nem vihető fel újra!")));
    // Brands 1 and 2 are there at the start and 3 is the one added. A second copy of brand 1 would
    // show as 1,1,2,3. The inner select fixes the order in which the ids are joined.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(brand_id) from (select brand_id from cus_link_brand "
                                         "where cus_link_id = 3 order by brand_id)")),
              QStringLiteral("1,2,3"));

    // Sites: Budapest becomes the default.
    ASSERT_TRUE(focusSide(sides, TworkerSidePages::Sites, QStringLiteral("SITE_NAME"), QStringLiteral("Budapest")));
    QTest::mouseClick(sides->lists[TworkerSidePages::Sites].b_default, Qt::LeftButton);
    // Lists the worker's default sites instead of asking for the flag of the chosen one, so a
    // default left on another site would show up, as in 1,2.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(site_id) from cus_link_site where cus_link_id = 3 and "
                                         "def_site is not null")),
              QStringLiteral("1"));

    // Worker groups: joined and left at once, each in the change log under the link's
    // own id, which the log button shows.
    OnModal<TZForm> group([](TZForm *c) { chooseListRow(c, QStringLiteral("Szerelők")); });
    QTest::mouseClick(sides->lists[TworkerSidePages::Groups].b_new, Qt::LeftButton);
    EXPECT_TRUE(sideColumn(sides, TworkerSidePages::Groups, QStringLiteral("NAME")).contains(QStringLiteral("Szerelők")));
    ASSERT_TRUE(focusSide(sides, TworkerSidePages::Groups, QStringLiteral("NAME"), QStringLiteral("Szerelők")));
    // The id of the link is read while the worker is in the group. It is needed again after the
    // worker has left, to count the log entries of both steps.
    const QString linkId = serverValue(QStringLiteral(
        "select l.custype_link_id from custype_link l, custype c where c.custype_id = l.custype_id and "
        "l.cus_link_id = 3 and c.description = 'Szerelők'"));
    // The row count starts at -1, so a handler that did not run cannot be taken for an empty log.
    int loggedId = 0, loggedRows = -1;
    QString loggedTitle;
    OnModal<Tmixed_log_frm> log([&](Tmixed_log_frm *m) {
        loggedId = m->recordId;
        loggedTitle = m->e_description->text();
        loggedRows = m->tv->RowCount();
        m->reject();
    });
    QTest::mouseClick(sides->lists[TworkerSidePages::Groups].b_log, Qt::LeftButton);
    ASSERT_TRUE(log.answered());
    // The log is opened for the link between worker and group and not for the worker, so its
    // record id must be the one read from custype_link.
    EXPECT_EQ(QString::number(loggedId), linkId);
    EXPECT_EQ(loggedRows, 1) << "the joining";
    EXPECT_TRUE(loggedTitle.contains(QStringLiteral("Szerelők"))) << loggedTitle.toStdString();
    QTest::mouseClick(sides->lists[TworkerSidePages::Groups].b_delete, Qt::LeftButton);
    EXPECT_FALSE(sideColumn(sides, TworkerSidePages::Groups, QStringLiteral("NAME")).contains(QStringLiteral("Szerelők")));
    // One entry for joining and one for leaving. Record ids repeat between tables, so the entries
    // are matched by table name as well as by id.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mixed_log l, tables t where t.table_id = l.table_id and "
                                         "t.table_name = 'CUSTYPE_LINK' and l.record_id = ") + linkId),
              QStringLiteral("2"));

    // Contacts: the next one gets the highest priority plus one.
    OnModal<Tworker_frm> picker([](Tworker_frm *p) {
        // The worker register serves as the chooser of contacts. The search leaves the wanted
        // worker as the current row, which Ok then takes.
        p->e_searchname->setText(QStringLiteral("Varga"));
        p->btn_searchClick();
        QTest::mouseClick(p->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(sides->lists[TworkerSidePages::Contacts].b_new, Qt::LeftButton);
    EXPECT_TRUE(picker.answered());
    // This worker had two contacts at the start, and the new one gets 3. It therefore comes last
    // in the list, at index 2.
    EXPECT_EQ(serverValue(QStringLiteral("select priority from cus_link_tree where cus_link_1 = 3 and cus_link_2 = 5 "
                                         "and deleted is null")),
              QStringLiteral("3"));
    EXPECT_EQ(sideColumn(sides, TworkerSidePages::Contacts, QStringLiteral("NAME")).value(2), QStringLiteral("Varga Zsófia"));

    // Maximum discounts: a new group, then changing keeps the group.
    OnModal<Tmaxdiscount_frm> discount([](Tmaxdiscount_frm *d) {
        // One run of the dialog tries both values: 150 is refused and keeps the dialog open, while
        // 7,5 is typed with a decimal comma and arrives on the server as 7.5.
        d->dbc_artgroup->SetKeyValue(2);
        d->ce_maxdiscount->setText(QStringLiteral("150"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton); // above 100: refused, the dialog stays
        EXPECT_TRUE(d->isVisible());
        d->ce_maxdiscount->setText(QStringLiteral("7,5"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(sides->lists[TworkerSidePages::Discounts].b_new, Qt::LeftButton);
    EXPECT_TRUE(discount.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select maxdiscount from usr_maxdiscount where usr_id = 3 and artgroup_id = 2")),
              QStringLiteral("7.5"));
    OnModal<Tmaxdiscount_frm> change([](Tmaxdiscount_frm *d) {
        // The article group of an existing limit is locked, so a change cannot move the limit to
        // another group.
        EXPECT_FALSE(d->dbc_artgroup->Enabled());
        d->reject();
    });
    QTest::mouseClick(sides->lists[TworkerSidePages::Discounts].b_modify, Qt::LeftButton);
    EXPECT_TRUE(change.answered());
}

TEST_F(WorkerTest, WorkerCodesAreCheckedPerBrand)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Szabó István"));
    TworkerSidePages *sides = page->sidePages;
    // One run of the dialog tries the length first, then a code somebody else has, then codes
    // under another brand. A refusal keeps the dialog open, so the handler has to end with an
    // accepted entry for the press below to return.
    OnModal<Tworker_codes_insupd_frm> codes([this](Tworker_codes_insupd_frm *d) {
        d->dbc_brand->SetKeyValue(1); // FORD
        // Five characters, one short of the six that brand 1 demands in this field.
        d->e_codes[0]->setText(QStringLiteral("SZI12"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
                  QStringLiteral("GWE azononosító kód 6 karakter kell legyen !"));
        // Six characters now, so the length check passes and the second field is the one refused.
        d->e_codes[0]->setText(QStringLiteral("SZI123"));
        d->e_codes[1]->setText(QStringLiteral("M04")); // Tóth Péter's FORD mechanic code
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
                  QStringLiteral("Van már ilyen adat: Szerelő kód - Tóth Péter!"));
        EXPECT_TRUE(d->isVisible());
        // Under another brand the same code is free; a five-character advisor code too.
        d->dbc_brand->SetKeyValue(2); // KIA
        // Changing the brand has to empty the fields, since codes belong to a brand. Both are
        // therefore typed again.
        EXPECT_TRUE(d->e_codes[0]->text().isEmpty());
        d->e_codes[0]->setText(QStringLiteral("SZI12"));
        d->e_codes[1]->setText(QStringLiteral("M04"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(sides->lists[TworkerSidePages::Codes].b_new, Qt::LeftButton);
    EXPECT_TRUE(codes.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select advisor_code||'/'||worker_code from worker_codes where cus_link_id = 6 "
                                         "and brand_id = 2")),
              QStringLiteral("SZI12/M04"));
    // The list holds brand 2 alone, so the refused tries under brand 1 left no row behind.
    EXPECT_EQ(sideColumn(sides, TworkerSidePages::Codes, QStringLiteral("BRAND")), QStringList{"KIA"});

    // The server refuses what the dialog would, and a worker placed under its own subordinate.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using P = qiro::test::RpcTestClient;
    // Depends on the save above: the code has just been given to worker 6 for brand 2, so the
    // server must refuse it to worker 2 for that same brand.
    const QJsonObject taken = admin.procedure(
        QStringLiteral("write_worker_codes"),
        {P::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), 2),
         P::param(QStringLiteral("pBRAND_ID"), QStringLiteral("NUMBER"), 2),
         P::param(QStringLiteral("pWORKER_CODE"), QStringLiteral("CHAR"), QStringLiteral("M04"))});
    EXPECT_TRUE(qiro::test::errorMessage(taken).contains(QStringLiteral("Van már ilyen adat"))) << qiro::test::errorMessage(taken).toStdString();
    // The first parameter is the superior and the second the subordinate. Worker 4 is already
    // among the people of worker 3, so placing 3 under 4 would close a circle.
    const QJsonObject circular = admin.procedure(
        QStringLiteral("write_cus_link_tree"),
        {P::param(QStringLiteral("pcus_link_1"), QStringLiteral("NUMBER"), 4),
         P::param(QStringLiteral("pcus_link_2"), QStringLiteral("NUMBER"), 3),
         P::param(QStringLiteral("pPRIORITY"), QStringLiteral("NUMBER"), 1)});
    EXPECT_TRUE(qiro::test::errorMessage(circular).contains(QStringLiteral("saját felettese"))) << qiro::test::errorMessage(circular).toStdString();
}

// Saves a mixed set of fields, reads the row on the server and then opens the record again, so
// that both the way from the page to the server and the way back are covered.
TEST_F(WorkerTest, RecordFieldsAreSavedAndOutsidePasswordsOnlyWritten)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Tóth Péter"));
    ASSERT_TRUE(page->Editing());
    EXPECT_EQ(page->dpStartTime->text(), QStringLiteral("08:00"));
    // The end time is not touched here and must still be 17:00 after the save, next to the changed
    // start time.
    page->deBeginState->SetDate(qiro::ToDateTime(QDate(2021, 9, 1)));
    page->ceUGKMaxDiscountPercent->setText(QStringLiteral("5"));
    page->ceUGKMaxReservingDay->setText(QStringLiteral("12"));
    page->dpStartTime->setText(QStringLiteral("07:30"));
    page->spe->setValue(40);
    page->dblcmbSkill->SetKeyValue(2);
    page->e_ewanet_password->setText(QStringLiteral("titok123"));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    const QList<QJsonObject> saved = serverRows(QStringLiteral(
        "select begin_state, ugk_max_discount_percent, ugk_max_reserving_day, starttime, endtime, timescale, skill_id, "
        "ewanet_password from cus_link where cus_link_id = 4"));
    ASSERT_EQ(saved.size(), 1);
    // Only the beginning is compared, because the value may carry a time after the date.
    EXPECT_TRUE(saved[0].value(QStringLiteral("begin_state")).toString().startsWith(QLatin1String("2021-09-01")));
    EXPECT_EQ(saved[0].value(QStringLiteral("ugk_max_discount_percent")).toDouble(), 5);
    EXPECT_EQ(saved[0].value(QStringLiteral("ugk_max_reserving_day")).toInt(), 12);
    EXPECT_EQ(saved[0].value(QStringLiteral("starttime")).toString(), QStringLiteral("07:30"));
    EXPECT_EQ(saved[0].value(QStringLiteral("endtime")).toString(), QStringLiteral("17:00"));
    EXPECT_EQ(saved[0].value(QStringLiteral("timescale")).toInt(), 40);
    EXPECT_EQ(saved[0].value(QStringLiteral("skill_id")).toInt(), 2);
    // No client reads an outside service's password back.
    EXPECT_TRUE(saved[0].value(QStringLiteral("ewanet_password")).isNull());

    // Opened again: the fields come back, the password field stays empty and a save
    // without typing one does not send it.
    page = openForModify(w, QStringLiteral("Tóth Péter"));
    EXPECT_EQ(page->dpStartTime->text(), QStringLiteral("07:30"));
    EXPECT_EQ(page->dblcmbSkill->KeyValue().toInt(), 2);
    EXPECT_EQ(qiro::ToQDate(page->deBeginState->Date()), QDate(2021, 9, 1));
    EXPECT_TRUE(page->e_ewanet_password->text().isEmpty());
    // Drops what opening the record has sent, so that the last procedure call found below is the
    // one made by the save.
    takeSent();
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("db.execute_procedure"));
    ASSERT_FALSE(calls.isEmpty());
    const QString request = QString::fromUtf8(QJsonDocument(calls.last()).toJson());
    // Checked first, so that the missing password parameter cannot be due to looking at some other
    // request. The reserving days are sent although they were not changed this time.
    EXPECT_TRUE(request.contains(QLatin1String("pUGK_MAX_RESERVING_DAY")));
    EXPECT_FALSE(request.contains(QLatin1String("pEWANET_PASSWORD")));
}

// The buttons beside the phone, mobile and fax fields store the typed numbers as the
// worker's numbers of that kind and open their editor; the e-mail button does the same
// with the addresses. After the editor the field shows the worker's list, which the save
// stores.
TEST_F(WorkerTest, TheContactButtonsStoreTheTypedListAndShowTheEditorsChoice)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    // The editors are the partner areas', as the program's start registers them.
    RegisterMasterdataModule();
    RegisterPartnersModule();
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    ASSERT_TRUE(page->Editing());
    // The typed text goes into the field, and added is the number looked for afterwards. The first
    // case types two numbers with a semicolon between them, to show that a list is taken apart and
    // its second number stored as a row of its own.
    const struct
    {
        TZEdit *edit;
        TZButton *button;
        const char *typed, *added;
        int kindId; // the phone kind the system parameters name for the field
    } phones[] = {
        {page->ce_cus_phone, page->btn_ce_cus_phone, "+36 1 555 0101; +36 1 555 0177", "+36 1 555 0177", 1},
        {page->ce_cus_fax, page->btn_ce_cus_fax, "+36 1 555 0178", "+36 1 555 0178", 2},
        {page->ce_cus_mobil, page->btn_ce_cus_mobil, "+36 30 555 0179", "+36 30 555 0179", 3},
    };
    for (const auto &c : phones) {
        SCOPED_TRACE(c.typed);
        c.edit->setText(QString::fromUtf8(c.typed));
        bool listed = false;
        int kindShown = 0;
        // The typed numbers have to be stored before the editor shows its list: the handler looks
        // the number up there and enters nothing itself. The kind selected in the editor must be
        // that of the button pressed.
        OnModal<Tcus_phone_frm> editor([&](Tcus_phone_frm *d) {
            kindShown = d->SelectedKind();
            listed = d->LocateBy(QStringLiteral("PHONE"), QString::fromUtf8(c.added));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(listed);
        EXPECT_EQ(kindShown, c.kindId);
        // The number is stored for the worker and not for a partner, hence the empty cus_id, and
        // under the kind of its field. Exactly one row is expected, so a number stored twice fails
        // as well.
        EXPECT_EQ(serverValue(QStringLiteral(
                                  "select count(*) from cus_phone where cus_link_id = 2 and cus_id is null "
                                  "and cus_phone_type_id = %1 and phone = '%2' and deleted is null")
                                  .arg(c.kindId)
                                  .arg(QString::fromUtf8(c.added))),
                  QStringLiteral("1"));
        // The field is searched and not compared as a whole, because it shows the worker's list of
        // that kind, which can hold numbers stored earlier.
        EXPECT_TRUE(c.edit->text().contains(QString::fromUtf8(c.added))) << c.edit->text().toStdString();
    }
    EXPECT_EQ(page->ce_cus_phone->text(), QStringLiteral("+36 1 555 0101; +36 1 555 0177"));

    page->ce_cus_email->setText(QStringLiteral("kissa@demo.example; anna.kiss@munka.example"));
    QStringList listed;
    OnModal<Tcus_email_frm> emails([&](Tcus_email_frm *d) {
        // The field is looked up once and tested in the loop condition, so an unknown field name
        // gives an empty list and a failed comparison rather than a crash.
        const TField *email = d->q_cus_email()->FindField(QStringLiteral("email"));
        for (int r = 0; email && r < d->q_cus_email()->RecordCount(); ++r)
            listed << d->q_cus_email()->ValueAt(r, email).toString();
        QTest::mouseClick(d->b_exit, Qt::LeftButton);
    });
    QTest::mouseClick(page->btn_qsearch, Qt::LeftButton);
    ASSERT_TRUE(emails.answered());
    EXPECT_EQ(listed, (QStringList{"kissa@demo.example", "anna.kiss@munka.example"}));
    EXPECT_EQ(page->ce_cus_email->text(), QStringLiteral("kissa@demo.example; anna.kiss@munka.example"));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from cus_email where cus_link_id = 2 and deleted is null")),
              QStringLiteral("2"));

    // The numbers and addresses are in their own tables by now. The save also writes the text
    // shown in the fields to the phone and e_mail columns of the worker's row.
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    EXPECT_EQ(serverValue(QStringLiteral("select phone from cus_link where cus_link_id = 2")),
              QStringLiteral("+36 1 555 0101; +36 1 555 0177"));
    EXPECT_EQ(serverValue(QStringLiteral("select e_mail from cus_link where cus_link_id = 2")),
              QStringLiteral("kissa@demo.example; anna.kiss@munka.example"));

    // Viewed, not edited: the lists are shown and nothing typed is stored.
    page->Enter(2, false);
    ASSERT_FALSE(page->Editing());
    ASSERT_TRUE(page->btn_ce_cus_fax->isEnabled());
    // Counts numbers of whatever kind, deleted ones too, so a row added in any form would be
    // noticed.
    const QString faxCount =
        serverValue(QStringLiteral("select count(*) from cus_phone where cus_link_id = 2"));
    // Text set from code is taken even where a user could not type. In a record that is only
    // viewed the button must open the list and leave this number out of it.
    page->ce_cus_fax->setText(QStringLiteral("+36 1 555 0999"));
    OnModal<Tcus_phone_frm> viewer([](Tcus_phone_frm *d) { QTest::mouseClick(d->b_exit, Qt::LeftButton); });
    QTest::mouseClick(page->btn_ce_cus_fax, Qt::LeftButton);
    ASSERT_TRUE(viewer.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_phone where cus_link_id = 2")), faxCount);
}

// A worker's title is chosen from the titles in the session's language; the record shows
// it again and Delete in the lookup clears it, which the save stores as no title.
TEST_F(WorkerTest, TheTitleIsChosenFromTheTitlesShownAgainAndClearedWithDelete)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Tóth Péter"));
    ASSERT_TRUE(page->Editing());
    ASSERT_TRUE(page->dbcb_cus_title->isEnabled());
    // No title chosen: toInt gives 0 for an empty key. The database keeps null and not 0 in that
    // case, as the last check of this test shows.
    EXPECT_EQ(page->dbcb_cus_title->KeyValue().toInt(), 0);
    page->dbcb_cus_title->SetKeyValue(1);
    EXPECT_EQ(page->dbcb_cus_title->Text(), QStringLiteral("Dr."));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_title_id from cus_link where cus_link_id = 4")),
              QStringLiteral("1"));

    page = openForModify(w, QStringLiteral("Tóth Péter"));
    EXPECT_EQ(page->dbcb_cus_title->KeyValue().toInt(), 1);
    EXPECT_EQ(page->dbcb_cus_title->Text(), QStringLiteral("Dr."));
    page->dbcb_cus_title->setFocus();
    QTest::keyClick(page->dbcb_cus_title, Qt::Key_Delete);
    EXPECT_EQ(page->dbcb_cus_title->KeyValue().toInt(), 0);
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_title_id from cus_link where cus_link_id = 4")),
              QString());
}

// The sector and the worker's CRM user are chosen from their lists (the sectors by their
// names, the site's workers), shown again and saved with the record.
TEST_F(WorkerTest, TheSectorAndTheCrmUserComeFromTheirListsAndAreSaved)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Nagy Béla"));
    ASSERT_TRUE(page->Editing());
    ASSERT_TRUE(page->dblcmbAgazat->isEnabled());
    ASSERT_TRUE(page->dbc_worker->isEnabled());
    page->dblcmbAgazat->SetKeyValue(2);
    EXPECT_EQ(page->dblcmbAgazat->Text(), QStringLiteral("Szerviz"));
    page->dbc_worker->SetKeyValue(2);
    EXPECT_EQ(page->dbc_worker->Text(), QStringLiteral("Kiss Anna"));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    const QString id =
        serverValue(QStringLiteral("select cus_link_id from cus_link where cus_link_name = 'Nagy Béla'"));
    // Both columns are joined into one text, so a single query shows whether the sector and the
    // CRM user were written.
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select agazat_id || '/' || crm_usr_id from cus_link where cus_link_id = ") + id),
        QStringLiteral("2/2"));

    page = openForModify(w, QStringLiteral("Nagy Béla"));
    EXPECT_EQ(page->dblcmbAgazat->KeyValue().toInt(), 2);
    EXPECT_EQ(page->dbc_worker->Text(), QStringLiteral("Kiss Anna"));
    page->dbc_worker->setFocus();
    QTest::keyClick(page->dbc_worker, Qt::Key_Delete);
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    // The emptied CRM user is turned into a dash, so that the sector can still be read beside it:
    // 2/- shows that one column was cleared and the other kept.
    EXPECT_EQ(
        serverValue(QStringLiteral("select agazat_id || '/' || ifnull(crm_usr_id, '-') from cus_link where "
                                   "cus_link_id = ") +
                    id),
        QStringLiteral("2/-"));
}

// The XENTRY web user id of a worker with a login is kept with the login and shown again.
TEST_F(WorkerTest, TheXentryUserIdIsKeptWithTheLoginAndShownAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    ASSERT_TRUE(page->Editing());
    ASSERT_TRUE(page->e_xentry_user->isEnabled());
    EXPECT_TRUE(page->e_xentry_user->text().isEmpty());
    page->e_xentry_user->setText(QStringLiteral("KISSA01"));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    // The value belongs to the table of the login, found by user id, and not to the worker's row
    // in cus_link.
    EXPECT_EQ(serverValue(QStringLiteral("select daimleruserid from usr_data where user_id = 2")),
              QStringLiteral("KISSA01"));
    page = openForModify(w, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(page->e_xentry_user->text(), QStringLiteral("KISSA01"));
}

// Where the installation names the one user who edits the workers' login data, the
// "Felhasználó adatai" page opens for editing to that user alone; without such a user to
// everyone who modifies the record.
TEST_F(WorkerTest, TheUserDataPageIsEditedOnlyByTheUserTheInstallationNames)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const int self = dm->LoggedUserData().id;
    ASSERT_GT(self, 0);
    // An editor of 0 stands for no such setting, in which case no row is inserted. The id self +
    // 100 is not that of the logged-in user, so the page must be locked for them.
    const struct
    {
        int editor;
        bool editable;
    } cases[] = {{0, true}, {self, true}, {self + 100, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.editor);
        // Removing the row first keeps one round's setting out of the next and frees the fixed
        // param_id for the insert below.
        serverSql(QStringLiteral("delete from system_params where code = 'enable_worker'"));
        if (c.editor > 0)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, num_value) "
                                     "values (60231, 100, 'enable_worker', 'N', %1)")
                          .arg(c.editor));
        // Logs in anew after the setting was changed, so the record is opened in a session that
        // started with it.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        Tworker_frm w;
        TworkerRecordPage *page = openForModify(w, QStringLiteral("Rendszergazda"));
        ASSERT_TRUE(page->Editing());
        // The record has a login name, so a locked page cannot be put down to a worker without a
        // login.
        ASSERT_FALSE(page->e_username->text().trimmed().isEmpty());
        EXPECT_EQ(page->ts_user_data->isEnabled(), c.editable);
        EXPECT_EQ(page->ce_max_discount->isEnabled(), c.editable);
        QTest::mouseClick(page->b_cancel, Qt::LeftButton);
    }
    serverSql(QStringLiteral("delete from system_params where code = 'enable_worker'"));
}

// The cache is watched through the requests sent: a read of the limits that reaches the server
// means nothing was kept, one that sends nothing means the kept rows were used.
TEST_F(WorkerTest, SavingTheLoggedInUsersOwnRecordRenewsTheirDiscountLimits)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    ASSERT_NE(lookups, nullptr);
    const int self = dm->LoggedUserData().id;
    // Whether reading the user's maximum discounts per article group asked the server.
    const auto fetched = [&] {
        // Earlier requests are cleared first, so the loop sees just those of this read. The read
        // itself fills the cache, which makes a second call return false unless something has
        // dropped the rows in between.
        takeSent();
        lookups->GetServiceMaxdiscountsDS(self);
        for (const Sent &r : takeSent()) {
            if (r.method.endsWith(QLatin1String(".get_service_maxdiscounts")))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(fetched());
    ASSERT_FALSE(fetched()) << "kept in the cache";

    Tworker_frm w;
    // Another worker's record leaves the cache and the limits alone.
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Tóth Péter"));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_FALSE(fetched());

    page = openForModify(w, QStringLiteral("Rendszergazda"));
    ASSERT_TRUE(page->Editing());
    page->ce_max_discount->setText(QStringLiteral("35"));
    page->ce_min_margin->setText(QStringLiteral("4"));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    // The session's own copy of the limits has to follow the save at once, without a new login.
    EXPECT_EQ(dm->LoggedUserData().service_max_discount, 35);
    EXPECT_EQ(dm->LoggedUserData().service_min_margin, 4);
    EXPECT_TRUE(fetched()) << "the cached limits were dropped";
}

// --- The quick-login code of the record ---

TZEdit *quickCodeField(TworkerRecordPage *page)
{
    // Found by object name and null when the page has no such field, so the tests check the
    // pointer before they use it.
    return page->findChild<TZEdit *>(QStringLiteral("e_quick_loginname"));
}

// The code's own account that the register reads for the worker ("<none>" without one).
constexpr const char *QuickAccountOf =
    "select qc.cus_link_name from quick_user q, cus_link qc where q.usr_id = %1 and q.deleted is null "
    "and qc.cus_link_id = q.quick_usr_id";

QString takenText(const QString &code, const QString &owner)
{
    // The owner is the login name of the worker who holds the code, such as kissa, and not the
    // name in the worker list. The code is quoted as typed, so ks gives a message with ks.
    return QStringLiteral(
               "A(z) \"%1\" gyors bejelentkezési kód már hozzá van rendelve \"%2\" felhasználóhoz!")
        .arg(code, owner);
}

TEST_F(WorkerTest, TheQuickLoginCodeIsShownWithItsFlagAndATakenOneIsRefusedWhileTyping)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        // Set before the window is created, so that the record page is built with the flag of this
        // round.
        dm->EditIniFileValues().quick_login_enabled = enabled;
        Tworker_frm w;
        TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
        TZEdit *code = quickCodeField(page);
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->isVisibleTo(page), enabled);
        // The code is loaded into the field in both rounds, also while the flag keeps the field
        // hidden.
        EXPECT_EQ(code->text(), QStringLiteral("KS"));
        QTest::mouseClick(page->b_cancel, Qt::LeftButton);
    }
    // Nagy Béla's code "NB", written as a save writes it.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using P = qiro::test::RpcTestClient;
    // Given through the server and not through the page, so that the cases below have a second
    // taken code, whose holder is worker 3.
    const QJsonObject given = admin.procedure(
        QStringLiteral("UPDATE_USER"),
        {P::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), 3),
         P::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("Nagy Béla")),
         P::param(QStringLiteral("pQUICK_LOGIN_NAME"), QStringLiteral("CHAR"), QStringLiteral("NB"))});
    ASSERT_TRUE(qiro::test::errorMessage(given).isEmpty()) << qiro::test::errorMessage(given).toStdString();

    // A code held by another worker is refused whatever its case, and after is the text the field
    // had before the typing: empty for worker 1, KS for worker 2. A worker's own code does not
    // count as taken, and a free one stays.
    const struct
    {
        const char *worker;
        const char *typed;
        QString message; // empty: none
        const char *after;
    } cases[] = {
        {"Rendszergazda", "KS", takenText(QStringLiteral("KS"), QStringLiteral("kissa")), ""},
        {"Rendszergazda", "ks", takenText(QStringLiteral("ks"), QStringLiteral("kissa")), ""},
        {"Kiss Anna", "NB", takenText(QStringLiteral("NB"), QStringLiteral("nagyb")), "KS"},
        {"Kiss Anna", "KS", QString(), "KS"},
        {"Rendszergazda", "AD", QString(), "AD"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.worker) + " " + c.typed);
        Tworker_frm w;
        TworkerRecordPage *page = openForModify(w, QString::fromUtf8(c.worker));
        ASSERT_TRUE(page->Editing());
        TZEdit *code = quickCodeField(page);
        ASSERT_NE(code, nullptr);
        ASSERT_TRUE(code->isEnabled());
        dialogs.clear();
        // Selected first, so that the typing replaces an existing code. A refusal must bring the
        // old text back although it has been overwritten by then.
        code->selectAll();
        // The characters arrive one at a time, and exactly one message is expected for a taken
        // code: the first character raises none, the second completes the code and is refused.
        QTest::keyClicks(code, QString::fromUtf8(c.typed));
        EXPECT_EQ(dialogs.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(code->text(), QString::fromUtf8(c.after));
        QTest::mouseClick(page->b_cancel, Qt::LeftButton);
    }
}

// On a shown window the refusal takes the focus and gives it back to the field when it
// closes: what the field held before the typing still comes back, and stays the one to
// come back after a second taken code.
TEST_F(WorkerTest, ATakenQuickLoginCodeGivesBackTheFieldsOwnTextWhenTheRefusalReturnsTheFocus)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    dm->EditIniFileValues().quick_login_enabled = true;
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Rendszergazda"));
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    TZEdit *code = quickCodeField(page);
    ASSERT_NE(code, nullptr);
    ASSERT_TRUE(code->text().isEmpty());
    QTest::mouseClick(code, Qt::LeftButton);
    ASSERT_TRUE(code->hasFocus());
    // The automatic answer is switched off, so that the refusal stays open until the answerer
    // below closes it and the focus really moves. The default is set back at the end of the test.
    dialogs.setDefaultAnswer(std::nullopt);
    for (const char *typed : {"KS", "ks"}) {
        SCOPED_TRACE(typed);
        dialogs.clear();
        // The refusal closes and the record's window is active again, as when the user
        // answers it: the field is focused anew before the refusal's handler goes on.
        new qiro::test::ModalAnswerer([&w](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(mrOk);
            w.activateWindow();
            QCoreApplication::processEvents();
        });
        QTest::keyClicks(code, QString::fromLatin1(typed));
        EXPECT_EQ(dialogs.messages(), QStringList{takenText(QString::fromLatin1(typed), QStringLiteral("kissa"))});
        // Empty both times: the second refusal must not bring back the code refused before it,
        // which the field held for a moment.
        EXPECT_EQ(code->text(), QString());
    }
    dialogs.setDefaultAnswer(mrOk);
    QTest::mouseClick(page->b_cancel, Qt::LeftButton);
}

// Follows a code through its life: refused when too short, created, renamed and cleared. The steps
// are checked through the account linked in quick_user and through actual sign-ins with the code.
TEST_F(WorkerTest, ASavedQuickLoginCodeRenamesCreatesOrRemovesItsAccountAndItsSignIn)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    dm->EditIniFileValues().quick_login_enabled = true;
    // The sign-ins run in a session of their own, so that trying a code does not touch the session
    // in which the windows work.
    TZApplicationSession other(server.url(), nullptr);
    other.Connect();
    // Signs in with the code and PIN as the login dialog's quick mode does.
    const auto signsIn = [&](const char *code, const char *pin) {
        return dmSecurity()->Authenticate(QString::fromLatin1(code), QString::fromLatin1(pin), true, &other);
    };
    Tworker_frm w;

    // A code of one character is refused on saving, on its field; nothing is written.
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Nagy Béla"));
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    TZEdit *code = quickCodeField(page);
    ASSERT_NE(code, nullptr);
    QTest::keyClicks(code, QStringLiteral("N"));
    dialogs.clear();
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("A gyors bejelentkezési kód hossza \"2\" karakter kell legyen!")});
    EXPECT_EQ(w.pc_main->currentWidget(), w.ts_worker_data);
    // The field sits on one of the inner tab pages, so the refusal has to bring that page to the
    // front for the focus to land on the field.
    EXPECT_EQ(page->pc_others->currentWidget(), page->ts_user_data);
    EXPECT_EQ(QApplication::focusWidget(), code);
    EXPECT_EQ(serverValue(QString::fromLatin1(QuickAccountOf).arg(3)), QStringLiteral("<none>"));

    // A new code: its account and a sign-in row without a PIN, which opens nothing until a
    // PIN is set for it.
    QTest::keyClicks(code, QStringLiteral("B"));
    // The field still holds the N refused before, so the typed B completes it to NB.
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    EXPECT_EQ(serverValue(QString::fromLatin1(QuickAccountOf).arg(3)), QStringLiteral("NB"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // The hash is joined to the user id, so 3/ means user 3 with an empty hash. The failed sign-in
    // that follows shows that an empty hash does not match a PIN that is typed.
    const QJsonObject pinless = admin.seedSql(
        QStringLiteral("select user_id || '/' || pin_hash from zsm_quick_code where code = 'NB'"));
    EXPECT_EQ(pinless.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray(),
              (QJsonArray{QJsonArray{QStringLiteral("3/")}}));
    EXPECT_FALSE(signsIn("NB", "0000"));

    // Kiss Anna's "KS" renamed: the new code signs in with her old PIN, the old one no more.
    page = openForModify(w, QStringLiteral("Kiss Anna"));
    code = quickCodeField(page);
    EXPECT_EQ(code->text(), QStringLiteral("KS"));
    // Replacing the text must rename the existing code and not create another, because the PIN
    // hangs on it and has to stay valid.
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("KX"));
    dialogs.clear();
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QString::fromLatin1(QuickAccountOf).arg(2)), QStringLiteral("KX"));
    page = openForModify(w, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(quickCodeField(page)->text(), QStringLiteral("KX"));
    QTest::mouseClick(page->b_cancel, Qt::LeftButton);
    // The new code works with the old PIN and the old code no longer does. The last row has a
    // wrong PIN, to show that the first success is not due to a sign-in that accepts anything.
    const struct
    {
        const char *code, *pin;
        bool in;
    } signIns[] = {{"KX", "2468", true}, {"KS", "2468", false}, {"KX", "1111", false}};
    for (const auto &s : signIns) {
        SCOPED_TRACE(std::string(s.code) + s.pin);
        EXPECT_EQ(signsIn(s.code, s.pin), s.in);
    }

    // Cleared: the account is marked deleted, its name free again, and the code signs in
    // no more.
    page = openForModify(w, QStringLiteral("Kiss Anna"));
    quickCodeField(page)->clear();
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    EXPECT_EQ(serverValue(QString::fromLatin1(QuickAccountOf).arg(2)), QStringLiteral("<none>"));
    // The link is kept and marked, not removed, so one marked row is expected while the lookup of
    // live accounts above finds none.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from quick_user where usr_id = 2 and deleted = 'y'")),
        QStringLiteral("1"));
    // No live account may hold the cleared code any more; otherwise it could not be given to
    // another worker.
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from quick_user q, cus_link qc where qc.cus_link_id = "
                                   "q.quick_usr_id and q.deleted is null and qc.cus_link_name = 'KX'")),
        QStringLiteral("0"));
    EXPECT_FALSE(signsIn("KX", "2468"));
    page = openForModify(w, QStringLiteral("Kiss Anna"));
    EXPECT_TRUE(quickCodeField(page)->text().isEmpty());
}

TEST_F(WorkerTest, TheServerChecksAQuickLoginCodeItself)
{
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    // A code the sign-in knows for the administrator, without an account.
    ASSERT_TRUE(qiro::test::errorMessage(
                    admin.seedSql(QStringLiteral(
                        "insert into zsm_quick_code (code, user_id, pin_hash) values ('ZZ', 1, 'x')")))
                    .isEmpty());
    using P = qiro::test::RpcTestClient;
    // Gives the error text of a save, empty when the server accepted it. The client is a parameter
    // because the end of the test repeats the call as a user without the right.
    const auto save = [](qiro::test::RpcTestClient &as, int worker, const char *name, const char *quickCode) {
        return qiro::test::errorMessage(
            as.procedure(QStringLiteral("UPDATE_USER"),
                         {P::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), worker),
                          P::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QString::fromUtf8(name)),
                          P::param(QStringLiteral("pQUICK_LOGIN_NAME"), QStringLiteral("CHAR"),
                                   QString::fromUtf8(quickCode))}));
    };
    // Counts the links and the workers in one text, so that a single comparison before and after
    // notices a refused save that had already added one or the other.
    const QString accounts =
        QStringLiteral("select count(*) || '/' || (select count(*) from cus_link) from quick_user");
    const QString before = serverValue(accounts);
    // ORA-20907 stands for a code held by somebody else and names the holder's login, ORA-20906
    // for a length other than two, ORA-20908 for a worker without a login. ZZ is known to the
    // sign-in table alone, so the server has to look there as well as among the accounts.
    const struct
    {
        const char *name;
        int worker;
        const char *workerName, *code;
        QStringList error;
    } cases[] = {
        {"another worker's code", 3, "Nagy Béla", "KS", {"ORA-20907", "\"kissa\""}},
        {"in another case", 3, "Nagy Béla", "ks", {"ORA-20907", "\"kissa\""}},
        {"a code only the sign-in knows", 3, "Nagy Béla", "ZZ", {"ORA-20907", "\"admin\""}},
        {"three characters", 3, "Nagy Béla", "NBX", {"ORA-20906"}},
        {"one character", 2, "Kiss Anna", "K", {"ORA-20906"}},
        {"a worker without a login", 4, "Tóth Péter", "TP", {"ORA-20908"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString error = save(admin, c.worker, c.workerName, c.code);
        for (const QString &part : c.error)
            EXPECT_TRUE(error.contains(part)) << error.toStdString();
    }
    EXPECT_EQ(serverValue(accounts), before);
    // The refused one-character code for this worker must leave the existing code in place and not
    // drop it.
    EXPECT_EQ(serverValue(QString::fromLatin1(QuickAccountOf).arg(2)), QStringLiteral("KS"));

    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // The worker changed here is the caller's own record, which needs the right just the same.
    EXPECT_TRUE(save(kissa, 2, "Kiss Anna", "KA").contains(QStringLiteral("a(z) \"Dolgozók / Felhasználók szerkesztése\" művelethez")));
    EXPECT_EQ(serverValue(QString::fromLatin1(QuickAccountOf).arg(2)), QStringLiteral("KS"));
}

// The side pages' writes carry the record's quick-login code.
TEST_F(WorkerTest, TheSidePagesWritesCarryTheRecordsQuickLoginCode)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    ASSERT_TRUE(page->Editing());
    // Clears what opening the record has sent, so that the last procedure call below is the write
    // of the brand.
    takeSent();
    OnModal<TZForm> chooser([](TZForm *c) { chooseListRow(c, QStringLiteral("MAZDA")); });
    QTest::mouseClick(page->sidePages->lists[TworkerSidePages::Brands].b_new, Qt::LeftButton);
    ASSERT_TRUE(chooser.answered());
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("db.execute_procedure"));
    ASSERT_FALSE(calls.isEmpty());
    // The compact form puts no spaces between the parts, which the text searched for below depends
    // on.
    const QString request = QString::fromUtf8(QJsonDocument(calls.last()).toJson(QJsonDocument::Compact));
    ASSERT_TRUE(request.contains(QLatin1String("write_cus_link_brand"), Qt::CaseInsensitive))
        << request.toStdString();
    EXPECT_TRUE(request.contains(QLatin1String("\"name\":\"pquickcode\",\"value\":\"KS\"")))
        << request.toStdString();
}

// The demo as scripts/run makes it: the seeded PINs are revoked, the codes stay.
class WorkerDemoTest : public WorkerTest
{
protected:
    // Only the way the server starts differs from WorkerTest; its helpers are inherited.
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
};

TEST_F(WorkerDemoTest, ARevokedQuickCodeStaysInBothHomesWithoutItsPin)
{
    login(QStringLiteral("admin"), qiro::test::DemoRunPassword());
    SetUserRights(dm->UserRightsText());
    dm->EditIniFileValues().quick_login_enabled = true;
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    TZEdit *code = quickCodeField(page);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->text(), QStringLiteral("KS"));
    QTest::mouseClick(page->b_cancel, Qt::LeftButton);
    // A client is logged in by hand here instead of going through serverValue, whose client logs
    // in without naming a password, while this server has the demo's own.
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), qiro::test::DemoRunPassword()));
    const QJsonObject signIn = admin.seedSql(
        QStringLiteral("select user_id || '/' || pin_hash from zsm_quick_code where code = 'KS'"));
    // The text 2/ is user 2 with an empty hash: code and owner are kept, but the PIN that belongs
    // to the seeded code no longer signs anybody in.
    EXPECT_EQ(signIn.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray(),
              (QJsonArray{QJsonArray{QStringLiteral("2/")}}));
    TZApplicationSession other(server.url(), nullptr);
    other.Connect();
    EXPECT_FALSE(dmSecurity()->Authenticate(QStringLiteral("KS"), QStringLiteral("2468"), true, &other));
}

} // namespace

// The postcode keeps digits only and, complete, moves on to the city; leaving it names the
// city of the postcode register (asking before another city is replaced); leaving a city
// with no postcode fills the postcode in. What the record page shows is what Ok saves.
TEST_F(WorkerTest, ThePostcodeAndTheCityFillEachOtherFromThePostcodeRegister)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    // A question is expected just where an answer is given. An empty city is filled without
    // asking, the same city needs no question, a different one is replaced only after Yes, and
    // 9999 leads to no city, so the old one stays.
    const struct
    {
        const char *cityBefore;
        const char *typed;
        std::optional<int> answer; // the question's answer, none when nothing is asked
        const char *cityAfter;
    } cases[] = {{"", "9a02b1", std::nullopt, "Győr"},
                 {"Budapest", "9021", mrNo, "Budapest"},
                 {"Budapest", "9021", mrYes, "Győr"},
                 {"Győr", "9021", std::nullopt, "Győr"},
                 {"Budapest", "9999", std::nullopt, "Budapest"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " over " + c.cityBefore);
        Tworker_frm w;
        TworkerRecordPage *page = openForModify(w, QStringLiteral("Tóth Péter"));
        // The fields react to gaining and losing the focus, which works reliably only in an active
        // window.
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        ASSERT_TRUE(page->Editing());
        page->sme_domiciliation->setText(QString::fromUtf8(c.cityBefore));
        page->sme_postcode->clear();
        page->sme_postcode->setFocus();
        dialogs.clear();
        // Queued before the typing: the fourth digit moves the focus on, the postcode is thereby
        // left, and the question comes up in the middle of the keyClicks call.
        if (c.answer)
            dialogs.answerNext(*c.answer);
        QTest::keyClicks(page->sme_postcode, QString::fromUtf8(c.typed));
        // The expected text follows the same rule as the field, dropping what is not a digit:
        // 9a02b1 becomes 9021.
        const QString digits = QString::fromUtf8(c.typed).remove(QRegularExpression(QStringLiteral("\\D")));
        EXPECT_EQ(page->sme_postcode->text(), digits);
        EXPECT_EQ(QApplication::focusWidget(), page->sme_domiciliation) << "four digits move on";
        EXPECT_EQ(dialogs.messages().size(), c.answer ? 1 : 0) << dialogs.messages().join(u'|').toStdString();
        if (c.answer) {
            EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("\"Győr\"")));
        }
        EXPECT_EQ(page->sme_domiciliation->text(), QString::fromUtf8(c.cityAfter));
        QTest::mouseClick(page->b_save, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select cus_link_postcode || '/' || cus_link_city from cus_link "
                                             "where cus_link_id = 4")),
                  digits + u'/' + QString::fromUtf8(c.cityAfter));
    }
    // A city left without a postcode gets the register's postcode.
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Tóth Péter"));
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    page->sme_postcode->clear();
    // The city is focused before its text is set, and the focus then moves to the address. Leaving
    // the city is what fetches the postcode, so a text set without the focus would have no effect.
    page->sme_domiciliation->setFocus();
    page->sme_domiciliation->setText(QStringLiteral("Szentendre"));
    page->e_address->setFocus();
    EXPECT_EQ(page->sme_postcode->text(), QStringLiteral("2000"));
}

// The buttons beside the postcode and the city open the postcode register (of the CRM
// area, stood in for here) sorted by the field, and its choice fills both fields.
TEST_F(WorkerTest, ThePostcodeAndCityButtonsChooseFromThePostcodeRegister)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    QStringList asked;
    TModuleOpeners::Register(QStringLiteral("ChoosePostcode"), [&asked](QWidget *, const QVariantList &args) {
        // The first two arguments are pointers to the caller's strings, which hold what is typed
        // when the call comes and take the choice afterwards. The third tells which field to sort
        // by, noted here as P for the postcode and C for the city.
        auto *postcode = static_cast<QString *>(args.value(0).value<void *>());
        auto *city = static_cast<QString *>(args.value(1).value<void *>());
        asked << *postcode + u'|' + *city + u'|' + (args.value(2).toBool() ? u'P' : u'C');
        *postcode = QStringLiteral("2000");
        *city = QStringLiteral("Szentendre");
        // True reports that a choice was made; the page then takes the two strings over.
        return true;
    });
    // The opener holds a reference to asked and so must be gone before that list is. The guard is
    // declared later and therefore runs first, also when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ChoosePostcode")); });
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Tóth Péter"));
    ASSERT_TRUE(page->Editing());
    ASSERT_TRUE(page->btn_postcode->isEnabled());
    page->sme_postcode->setText(QStringLiteral("20"));
    page->sme_domiciliation->clear();
    QTest::mouseClick(page->btn_postcode, Qt::LeftButton);
    EXPECT_EQ(page->sme_postcode->text() + u'|' + page->sme_domiciliation->text(),
              QStringLiteral("2000|Szentendre"));
    page->sme_postcode->clear();
    page->sme_domiciliation->setText(QStringLiteral("Sz"));
    QTest::mouseClick(page->btn_city, Qt::LeftButton);
    // What is typed reaches the register as a starting point: 20 without a city from the first
    // button, Sz without a postcode from the second.
    EXPECT_EQ(asked, (QStringList{"20||P", "|Sz|C"}));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_postcode || '/' || cus_link_city from cus_link "
                                         "where cus_link_id = 4")),
              QStringLiteral("2000/Szentendre"));
    // A record only viewed offers no choice.
    page = openForModify(w, QStringLiteral("Tóth Péter"));
    // Ends the editing, after which both buttons must be off.
    page->CancelEdit(false);
    EXPECT_FALSE(page->btn_postcode->isEnabled());
    EXPECT_FALSE(page->btn_city->isEnabled());
}

// The two discount limits share a name: each stands under the caption of its trade, and
// the wages under theirs.
TEST_F(WorkerTest, TheLimitsAndTheWagesStandUnderTheirGroupsCaptions)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Tóth Péter"));
    // Climbs the parents to the nearest group box, so further containers between the field and its
    // box do not matter. A field outside a group gives an empty text, which matches no caption.
    const auto groupOf = [](QWidget *field) {
        for (QWidget *p = field->parentWidget(); p; p = p->parentWidget())
            if (auto *box = qobject_cast<QGroupBox *>(p))
                return box->title();
        return QString();
    };
    const struct
    {
        QWidget *field;
        const char *group;
    } cases[] = {{page->ce_max_discount, "Raktár / Szervíz specifikus paraméterek"},
                 {page->ce_min_margin, "Raktár / Szervíz specifikus paraméterek"},
                 {page->ce_max_deadline, "Raktár / Szervíz specifikus paraméterek"},
                 {page->ceUGKMaxDiscountPercent, "UGK specifikus paraméterek"},
                 {page->E_oraber, "BM90 béradatok"},
                 {page->e_teljber, "BM90 béradatok"},
                 {page->e_haviber, "BM90 béradatok"}};
    for (const auto &c : cases)
        EXPECT_EQ(groupOf(c.field), QString::fromUtf8(c.group)) << c.field->objectName().toStdString();
}

// "Listáz" hands the found workers' grid to the print and export window; the filters are
// kept as a saved set of the register, loaded back by "Feltételek..." and, as the user's
// default set, whenever the register opens.
TEST_F(WorkerTest, TheListGoesToThePrintWindowAndTheFiltersAreSavedAndLoadedAsASet)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    // The set this case saves goes again; the seeded set of the register stays.
    const auto forget = qScopeGuard([this] {
        // The subselect finds the ids of the set by its saved name in saved_search_crit. The
        // default rows are deleted first, because the second statement removes the very rows the
        // ids are found through.
        const QString mine = QStringLiteral("(select ssc_id from saved_search_crit where ssc_form_id = 110 and "
                                            "ssc_field_value = 'Szabók')");
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 110 and ssc_guid in ") + mine);
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_id in ") + mine);
    });
    QList<TGridExportPrintArgs> handed;
    // The handler is global. The test's own just notes what it is given, and the guard puts the
    // previous one back when the test ends.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    {
        Tworker_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Both buttons need a finished search, and none has been run in this window yet.
        EXPECT_FALSE(w.b_customer_list->isEnabled());
        EXPECT_FALSE(w.b_criteria_save->isEnabled());
        w.e_searchname->setText(QStringLiteral("szabó"));
        w.cb_deleted->setChecked(true);
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_EQ(shownNames(&w), (QStringList{QStringLiteral("Szabó I."), QStringLiteral("Szabó István")}));
        ASSERT_TRUE(w.b_customer_list->isEnabled());
        ASSERT_TRUE(w.b_criteria_save->isEnabled());
        QTest::mouseClick(w.b_customer_list, Qt::LeftButton);
        ASSERT_EQ(handed.size(), 1);
        // The grid itself is handed over, with printing and exporting both allowed to this user.
        EXPECT_EQ(handed[0].control, w.tv_worker);
        EXPECT_TRUE(handed[0].printAllowed && handed[0].exportAllowed);

        // The set is also ticked as the user's default, which the opening of the register at the
        // end of the test depends on.
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("Szabók"));
            f->chk_default_user->setChecked(true);
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_criteria_save, Qt::LeftButton);
        ASSERT_TRUE(save.answered());

        QTest::mouseClick(w.b_criteria_delete, Qt::LeftButton);
        EXPECT_TRUE(w.e_searchname->text().isEmpty());
        EXPECT_FALSE(w.cb_deleted->isChecked());
        // A changed filter closes the list: nothing to hand over, nothing to save.
        EXPECT_FALSE(w.b_customer_list->isEnabled());
        EXPECT_FALSE(w.b_criteria_save->isEnabled());

        // The set is looked up by its name, because the seeded set of the register can stand in
        // the same list.
        OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
            for (int r = 0; r < l->tv->RowCount(); ++r)
                if (l->tv->CellText(r, 0) == QStringLiteral("Szabók"))
                    l->tv->SetFocusedRowIndex(r);
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_criteria, Qt::LeftButton);
        ASSERT_TRUE(load.answered());
        EXPECT_EQ(w.e_searchname->text(), QStringLiteral("szabó"));
        EXPECT_TRUE(w.cb_deleted->isChecked());
        EXPECT_FALSE(w.cb_partname->isChecked());
        // Loading fills the filters and leaves the search to the user, so the button is on, as
        // after typing.
        EXPECT_TRUE(w.btn_search->isEnabled());
    }
    // The register opens with the user's default set.
    QString opened;
    // Here the register is opened by the program's own function, which returns only after the
    // window has closed, so the loaded filter is read inside the handler.
    OnModal<Tworker_frm> shown([&](Tworker_frm *f) {
        opened = f->e_searchname->text();
        f->reject();
    });
    ShowWorkerRegister(nullptr);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(opened, QStringLiteral("szabó"));
}

// The barcode list of the found workers is offered only where the installation prints
// barcodes for workers.
TEST_F(WorkerTest, TheBarcodeListIsOfferedOnlyWithTheBarcodeFlag)
{
    const auto flagOf = [this] {
        return serverValue(QStringLiteral("select flag from system_params where code = 'workform_print_barcode'"));
    };
    const QString before = flagOf();
    const auto restore = qScopeGuard([this, before] {
        // The old flag may have been null or its row missing, and both are written back as null:
        // for a missing row the update changes nothing anyway. Another value is put in quotes
        // again.
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'workform_print_barcode'")
                      .arg(before.isEmpty() || before == QStringLiteral("<none>") ? QStringLiteral("null")
                                                                                  : u'\'' + before + u'\''));
    });
    for (const bool on : {true, false}) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'workform_print_barcode'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("null")));
        // A login after the change, so that the window belongs to a session that started with the
        // new flag.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        Tworker_frm w;
        // The window is not shown at all here; isVisibleTo tells whether the button would appear
        // together with it.
        EXPECT_EQ(w.btn_barcode->isVisibleTo(&w), on) << on;
    }
}

// Where the main window offers its site choice the register filters by the ticked sites,
// the session's own site ticked first; elsewhere the filter is not there.
TEST_F(WorkerTest, TheSitesFilterShowsWithTheMainWindowsSiteChoiceAndListsTheTickedSitesWorkers)
{
    // The third argument goes with the main window, whose e_site this test needs to show and hide.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    SetUserRights(dm->UserRightsText());
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main && main->e_site);
    // The expected names are asked from the server and not written down here. A worker who belongs
    // to both sites comes once because of the distinct, as in the grid.
    const auto namesOfSites = [this](const QString &sites) {
        QStringList names;
        for (const QJsonObject &r : serverRows(QStringLiteral("select distinct l.cus_link_name from cus_link l join "
                                                              "cus_link_site s on s.cus_link_id = l.cus_link_id where "
                                                              "l.deleted is null and s.site_id in (%1) order by 1")
                                                   .arg(sites)))
            names << r.value(QStringLiteral("cus_link_name")).toString();
        return names;
    };
    main->e_site->setVisible(true);
    {
        Tworker_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_TRUE(w.dbc_site->isVisible());
        const QString own = QString::number(dm->CurrentSiteId());
        // The session's own site is ticked from the start, so the first search is already limited
        // to it without a choice by the user.
        EXPECT_EQ(CheckComboSelectedKeys(w.dbc_site), QStringList{own});
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        QStringList shown = shownNames(&w);
        // Both lists must be in the same order to be compared, whatever order the grid shows.
        shown.sort();
        EXPECT_EQ(shown, namesOfSites(own));
        EXPECT_FALSE(shown.isEmpty());
        // Ticking the other site too is a changed filter; the search then lists both sites' people.
        w.dbc_site->setFocus();
        w.dbc_site->DropDown();
        TDataSet *sites = w.dbc_site->ListDataSet();
        // From the first entry the loop steps down until the current record of the list is the
        // other site, with the record count as its limit. Ctrl+Enter then ticks that site in
        // addition to the one already ticked.
        QTest::keyClick(w.dbc_site, Qt::Key_Home);
        const QString other = own == QStringLiteral("1") ? QStringLiteral("2") : QStringLiteral("1");
        for (int i = 0; i < sites->RecordCount() && sites->FieldByName(QStringLiteral("SITE_ID"))->AsString() != other; ++i)
            QTest::keyClick(w.dbc_site, Qt::Key_Down);
        QTest::keyClick(w.dbc_site, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(w.btn_search->isEnabled());
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        shown = shownNames(&w);
        shown.sort();
        EXPECT_EQ(shown, namesOfSites(QStringLiteral("1,2")));
        // The group of the outside workers belongs to no site: choosing it unticks them all.
        w.SelectGroupByCode(190);
        ASSERT_EQ(w.SelectedGroupCode(), 190);
        EXPECT_TRUE(CheckComboSelectedKeys(w.dbc_site).isEmpty());
    }
    main->e_site->setVisible(false);
    // Built after the site choice of the main window was hidden again, so this register must come
    // without the filter.
    Tworker_frm hidden;
    EXPECT_FALSE(hidden.dbc_site->isVisibleTo(&hidden));
}

// "Close" lets the CRM read its user lists again on their next use, so that a worker
// added or renamed in the register shows there.
TEST_F(WorkerTest, CloseMakesTheCrmReadItsUserListsAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tcrm_Data_Mod crm;
    crm.LoadUsersLookup();
    crm.LoadAllUsersLookup();
    // Both lists are open before the register is shown, so finding them closed at the end is the
    // effect of its Close button.
    ASSERT_TRUE(crm.m_users->Active());
    ASSERT_TRUE(crm.m_all_user->Active());
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.b_close, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(crm.m_users->Active());
    EXPECT_FALSE(crm.m_all_user->Active());
}

// The search page's postcode and city buttons choose from the postcode register: the one
// pressed takes its part of the choice, the other filter stays as typed.
TEST_F(WorkerTest, TheSearchPagesPostcodeAndCityButtonsFillTheirOwnFilter)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    QStringList asked;
    TModuleOpeners::Register(QStringLiteral("ChoosePostcode"), [&asked](QWidget *, const QVariantList &args) {
        auto *postcode = static_cast<QString *>(args.value(0).value<void *>());
        auto *city = static_cast<QString *>(args.value(1).value<void *>());
        asked << *postcode + u'|' + *city + u'|' + (args.value(2).toBool() ? u'P' : u'C');
        *postcode = QStringLiteral("2000");
        *city = QStringLiteral("Szentendre");
        return true;
    });
    const auto restore = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ChoosePostcode")); });
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_FALSE(w.btn_search->isEnabled());
    w.sme_search_domiciliation->setText(QStringLiteral("Győr"));
    // Searched again after the city was set, so the button is off when the postcode is chosen.
    // That it is on afterwards can then only come from that choice.
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    QTest::mouseClick(w.btn_search_postcode, Qt::LeftButton);
    // The opener fills both strings, but this button takes over just the postcode: the city stays
    // Győr and does not become Szentendre.
    EXPECT_EQ(w.sme_search_postcode->text(), QStringLiteral("2000"));
    EXPECT_EQ(w.sme_search_domiciliation->text(), QStringLiteral("Győr"));
    EXPECT_TRUE(w.btn_search->isEnabled()) << "a chosen postcode is a changed filter";
    QTest::mouseClick(w.btn_search_city, Qt::LeftButton);
    EXPECT_EQ(w.sme_search_domiciliation->text(), QStringLiteral("Szentendre"));
    // The second call already starts with the postcode taken over by the first, and with the city
    // that was left as typed.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("|Győr|P"), QStringLiteral("2000|Győr|C")}));
}

// The terminal's card reader: a card read while a record is edited fills its card code, and
// a card another live worker carries is refused on "Ok" with the page that holds the field
// shown and the field focused; a click in the e-mail field opens the worker's addresses. A
// reader whose port cannot be opened is named when the window opens, and the window works.
TEST_F(WorkerTest, TheCardReaderFillsTheCardCodeAndATakenCardShowsItsPage)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartnersModule();
    // A pseudo-terminal stands for the reader's serial line.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    const auto closeMaster = qScopeGuard([master] { ::close(master); });
    // The other end of the pseudo-terminal can be opened only after these two calls, so they come
    // before its name is given to the reader.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const auto useReader = [&](const QString &port) {
        // A card is sent as 8 bytes with the code in 4 bytes from position 3. Counted from 1 these
        // are bytes 3 to 6 of the data written below, which the record shows as eight hexadecimal
        // digits.
        serverSql(QStringLiteral("update terminal set rfid_pcomm_port = '%1', rfid_baud_rate = 9600, "
                                 "rfid_total_length = 8, rfid_data_position = 3, rfid_length = 4 "
                                 "where computer_name = 'DEMO-PC'")
                      .arg(port));
        // The order counts: the stored settings are changed, the terminal data held by the program
        // are dropped, and only then is the port set up, so that it uses the new settings.
        dm->SetTerminalData(QVariant());
        dm->InitTerminalComPort();
    };
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update terminal set rfid_pcomm_port = null, rfid_baud_rate = null, "
                                 "rfid_total_length = null, rfid_data_position = null, rfid_length = null "
                                 "where computer_name = 'DEMO-PC'"));
    });
    {
        useReader(QStringLiteral("/nonexistent/ttyQiroCard"));
        dialogs.clear();
        Tworker_frm w;
        // The global module's serial-port error comes first; the window names the port.
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
                  QStringLiteral("A kártyaolvasó portja nem nyitható meg: /nonexistent/ttyQiroCard"));
    }
    useReader(QString::fromLocal8Bit(ptsname(master)));
    dialogs.clear();
    Tworker_frm w;
    // No message at all means that the pseudo-terminal could be opened as the reader's port.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    ASSERT_TRUE(page->Editing());
    // Brings a page other than that of the card code to the front, so that the later check really
    // shows the refusal changing pages.
    page->pc_others->setCurrentWidget(page->ts_user_data);
    // Tóth Péter's card, in two pieces.
    const QByteArray card = QByteArray::fromHex("0202C0FFEE04030D");
    // The first three bytes end inside the code, after its first byte. They have to be kept and
    // joined with the remaining five, or the card would be lost or read wrongly.
    ASSERT_EQ(::write(master, card.constData(), 3), 3);
    ASSERT_EQ(::write(master, card.constData() + 3, card.size() - 3), card.size() - 3);
    // The bytes come in through the event loop, so the test waits for the text to appear instead
    // of reading it at once.
    QIRO_WAIT_TRUE(page->ebCardCode->text() == QStringLiteral("C0FFEE04"), 10000);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
              QStringLiteral("Van már ilyen Kártya kódú dolgozó!"));
    EXPECT_EQ(w.pc_main->currentWidget(), page);
    EXPECT_EQ(page->pc_others->currentWidget(), page->ts_other_data);
    EXPECT_EQ(QApplication::focusWidget(), page->ebCardCode);
    // The refused save must not have stored the card. A worker without one gives a dash here, so
    // the comparison is not made with a null.
    EXPECT_NE(serverValue(QStringLiteral("select coalesce(serial_cardcode, '-') from cus_link where cus_link_id = 2")),
              QStringLiteral("C0FFEE04"));

    bool opened = false;
    OnModal<Tcus_email_frm> emails([&](Tcus_email_frm *d) {
        opened = true;
        QTest::mouseClick(d->b_exit, Qt::LeftButton);
    });
    // The click goes into the field itself and not to the button beside it.
    QTest::mouseClick(page->ce_cus_email, Qt::LeftButton);
    EXPECT_TRUE(opened);
}

// The limits keep to their ranges: a value typed beyond one is brought within it when the
// field is left, and the save sends the value shown.
TEST_F(WorkerTest, TheLimitsKeepToTheirRanges)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Rendszergazda"));
    ASSERT_TRUE(page->Editing());
    ASSERT_TRUE(page->ts_user_data->isEnabled());
    // Ticked so that the margin is stored: with the box unticked it is saved as null, as the test
    // of new workers shows.
    page->chk_min_margin->setChecked(true);
    // The shown value is expected twice, in the field once it is left and in the column after the
    // save. For example 2000 becomes 1000 and -250 becomes -100, while 12 lies within its range
    // and stays.
    const struct
    {
        QLineEdit *field;
        QWidget *pageOf;
        const char *typed, *shown, *column;
    } cases[] = {
        {page->ce_max_discount, page->ts_user_data, "150", "100", "max_discount"},
        {page->ce_min_margin, page->ts_user_data, "-250", "-100", "min_margin"},
        {page->ce_max_deadline, page->ts_user_data, "2000", "1000", "max_deadline"},
        {page->ceUGKMaxDiscountPercent, page->ts_user_data, "-120", "-100", "ugk_max_discount_percent"},
        {page->ceUGKMaxReservingDay, page->ts_user_data, "12", "12", "ugk_max_reserving_day"},
    };
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // A field on a hidden page cannot take the focus. Without having had it the field could
        // not be left either, and leaving it is what brings the value within its range.
        page->pc_others->setCurrentWidget(c.pageOf);
        c.field->setFocus();
        c.field->selectAll();
        QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
        page->e_name->setFocus();
        EXPECT_EQ(c.field->text(), QString::fromLatin1(c.shown));
    }
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_search) << dialogs.messages().join(u'|').toStdString();
    for (const auto &c : cases)
        EXPECT_EQ(serverValue(QStringLiteral("select %1 from cus_link where cus_link_name = 'Rendszergazda'").arg(QLatin1String(c.column))),
                  QString::fromLatin1(c.shown))
            << c.column;
}

// The codes dialog shows the CDS advisor code for FORD alone, with the parts-sales note
// under the advisor code where the FORD parts interface is on; the discount dialog's
// missing group is the required-field refusal.
TEST_F(WorkerTest, TheCdsCodeIsFordsAndTheDiscountDialogAsksForItsRequiredFields)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Szabó István"));
    TworkerSidePages *sides = page->sidePages;
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("ford_xfi_active")));
    const struct
    {
        int brand;
        bool cds;
    } cases[] = {{1, true}, {2, false}}; // FORD, KIA
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brand);
        // Both start as the opposite of what is expected, and brandShown as false, so a handler
        // that did not run fails the checks.
        bool cds = !c.cds, xfi = !c.cds, brandShown = false;
        OnModal<Tworker_codes_insupd_frm> codes([&](Tworker_codes_insupd_frm *d) {
            d->dbc_brand->SetKeyValue(c.brand);
            brandShown = d->dbc_brand->isVisibleTo(d);
            cds = d->e_codes[2]->isVisibleTo(d);
            xfi = d->l_xfi->isVisibleTo(d);
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(sides->lists[TworkerSidePages::Codes].b_new, Qt::LeftButton);
        ASSERT_TRUE(codes.answered());
        EXPECT_TRUE(brandShown);
        EXPECT_EQ(cds, c.cds);
        EXPECT_EQ(xfi, c.cds);
    }
    OnModal<Tmaxdiscount_frm> discount([&](Tmaxdiscount_frm *d) {
        // Ok with nothing filled in: the dialog must refuse and stay open, so that it is the press
        // of Cancel that closes it.
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
                  QStringLiteral("Kérem, töltse ki a kötelező mezőket!"));
        QTest::mouseClick(d->b_cancel, Qt::LeftButton);
    });
    QTest::mouseClick(sides->lists[TworkerSidePages::Discounts].b_new, Qt::LeftButton);
    EXPECT_TRUE(discount.answered());
}

// "Mercedes paraméterek": with the mobility-services module on the server the record shows
// the worker's functions when the page is activated; a function is chosen from the
// module's categories (sorted by code) and written at once, one already held is refused,
// and "Töröl" removes the current one.
TEST_F(WorkerTest, TheMobilityFunctionsOfAWorkerAreChosenAndRemovedAtOnce)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    ASSERT_TRUE(dm->CheckInterface(QStringLiteral("VolmInterface")));
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    TworkerSidePages *sides = page->sidePages;
    ASSERT_TRUE(sides->VolmPageVisible());
    EXPECT_EQ(page->pc_others->tabText(page->pc_others->indexOf(sides->ts_volm)), QStringLiteral("Mercedes paraméterek"));
    // The GUID shown on the page identifies the worker in the query below, which finds the stored
    // functions by it.
    const QString guid = page->e_USR_GUID->text();
    ASSERT_FALSE(guid.isEmpty());
    page->pc_others->setCurrentWidget(sides->ts_volm);
    EXPECT_EQ(sides->tv_volm->RowCount(), 0);
    // Opens the chooser, notes the codes it offers and takes the given one. The offered codes are
    // returned so that their order can be checked.
    const auto choose = [&](const QString &code) {
        QStringList offered;
        OnModal<TZForm> chooser([&](TZForm *d) {
            auto *grid = d->findChild<TZcxGridDBTableView *>(QStringLiteral("tv_list"));
            for (int row = 0; grid && row < grid->RowCount(); ++row)
                offered << grid->CellText(row, 0);
            chooseListRow(d, code);
        });
        QTest::mouseClick(sides->b_volm_new, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        return offered;
    };
    // The categories in code order: GUMI before SZERV.
    EXPECT_EQ(choose(QStringLiteral("SZERV")), (QStringList{"GUMI", "SZERV"}));
    EXPECT_EQ(sideCodes(sides), QStringList{"SZERV"});
    // The function is already on the server although the record itself has not been saved.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(f.code) from worker_volm_function f, cus_link l "
                                         "where l.cus_link_id = f.cus_link_id and l.cus_link_guid = '%1'")
                              .arg(guid)),
              QStringLiteral("SZERV"));
    dialogs.clear();
    choose(QStringLiteral("SZERV"));
    EXPECT_EQ(dialogs.messages().join(u'|'), QStringLiteral("Van már ilyen kódu funkciója a dolgozónak!"));
    choose(QStringLiteral("GUMI"));
    // The function added second stands first, as the list is sorted by code and not by the time of
    // adding. Row 0, removed next, is therefore GUMI.
    EXPECT_EQ(sideCodes(sides), (QStringList{"GUMI", "SZERV"}));
    sides->tv_volm->SetFocusedRowIndex(0);
    QTest::mouseClick(sides->b_volm_delete, Qt::LeftButton);
    EXPECT_EQ(sideCodes(sides), QStringList{"SZERV"});

    // Another worker's page shows that worker's functions; a record only viewed changes nothing.
    page = openForModify(w, QStringLiteral("Tóth Péter"));
    // The page is still in front from the worker before, so it is not activated anew. Its rows
    // have to be replaced by the opening of the other record, or the old worker's function would
    // still be listed.
    EXPECT_EQ(page->pc_others->currentWidget(), sides->ts_volm);
    EXPECT_TRUE(sideCodes(sides).isEmpty());
    page->Enter(2, false);
    EXPECT_FALSE(sides->b_volm_new->isEnabled());
}

// The groups and the article groups of the discounts are named in the session's language.
TEST_F(WorkerTest, TheSideListsNameGroupsInTheSessionsLanguage)
{
    // Names already there are removed first, so that the ones inserted next are the only ones for
    // these two records. Their added word sets them apart from the plain descriptions, so a list
    // that ignored the language would fail.
    serverSql(QStringLiteral("delete from params_name where lang_id = 1 and (table_id = 'CUSTYPE' and record_id = 21 "
                             "or table_id = 'ARTGROUP' and record_id = 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CUSTYPE', 1, 21, 'Ügyintézők (fordítva)'), ('ARTGROUP', 1, 1, 'Cikkcsoport (fordítva)')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    TworkerRecordPage *page = openForModify(w, QStringLiteral("Kiss Anna"));
    TworkerSidePages *sides = page->sidePages;
    EXPECT_TRUE(sideColumn(sides, TworkerSidePages::Groups, QStringLiteral("NAME")).contains(QStringLiteral("Ügyintézők (fordítva)")))
        << sideColumn(sides, TworkerSidePages::Groups, QStringLiteral("NAME")).join(u'|').toStdString();
    EXPECT_TRUE(sideColumn(sides, TworkerSidePages::Discounts, QStringLiteral("NAME")).contains(QStringLiteral("Cikkcsoport (fordítva)")))
        << sideColumn(sides, TworkerSidePages::Discounts, QStringLiteral("NAME")).join(u'|').toStdString();
}

// The record tab, clicked or reached by Ctrl+Tab, shows the current worker for viewing
// while the list is a fresh search with rows; over a stale or empty list the search page stays.
TEST_F(WorkerTest, TheRecordTabShowsTheCurrentWorkerOnlyOverAFreshList)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A name set without searching leaves the list stale, and a name nobody has gives a fresh but
    // empty list; in both cases the search page has to stay. The last two cases differ just in how
    // the tab is reached.
    const struct
    {
        const char *name;
        bool search;
        bool byKey;
        bool shown;
    } cases[] = {
        {"Varga", false, false, false},
        {"Varga", false, true, false},
        {"Nincs ilyen dolgozo", true, false, false},
        {"Varga", true, false, true},
        {"Varga", true, true, true},
    };
    QTabBar *tabs = w.pc_main->tabBar();
    for (const auto &c : cases) {
        w.e_searchname->setText(QString::fromUtf8(c.name));
        if (c.search)
            QTest::mouseClick(w.btn_search, Qt::LeftButton);
        // Ctrl+Tab is sent to the grid and has to reach the tabs from there. The click goes to the
        // middle of tab 1, the record page; tab 0 is the search page.
        if (c.byKey)
            QTest::keyClick(w.tv_worker, Qt::Key_Tab, Qt::ControlModifier);
        else
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        if (!c.shown) {
            EXPECT_EQ(w.pc_main->currentWidget(), w.ts_worker_search) << c.name;
            continue;
        }
        ASSERT_EQ(w.pc_main->currentWidget(), w.ts_worker_data) << c.name;
        // Reached through its tab the record is for viewing only, unlike when the modify button
        // opens it.
        EXPECT_FALSE(w.ts_worker_data->Editing());
        EXPECT_TRUE(w.ts_worker_data->e_name->text().startsWith(QStringLiteral("Varga")))
            << w.ts_worker_data->e_name->text().toStdString();
        // Goes back to the search page, so that the next case starts from there.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        EXPECT_EQ(w.pc_main->currentWidget(), w.ts_worker_search);
    }
}

// A worker's discount limits are changed only by a user with the discount-limits right;
// the rest of the record stays editable.
TEST_F(WorkerTest, TheDiscountLimitsAreEditedOnlyWithTheirRight)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString all = dm->UserRightsText();
    // The text is taken apart at the commas and put together again without the one right, whose
    // case does not matter. The other rights stay, so a difference between the two rounds comes
    // from this right alone.
    QStringList others = all.split(u',', Qt::SkipEmptyParts);
    others.removeIf([](const QString &r) { return r.compare(QLatin1String("employe_discount"), Qt::CaseInsensitive) == 0; });
    // The rights set here outlive the windows, so the full text is put back however the test ends.
    const auto restore = qScopeGuard([all] { SetUserRights(all); });
    for (const bool right : {true, false}) {
        SetUserRights(right ? all : others.join(u',') + u',');
        // Makes sure that the text built above was understood as meant before the page is judged
        // by it.
        ASSERT_EQ(HasRight(QStringLiteral("employe_discount"), false), right);
        Tworker_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        w.e_searchname->setText(QStringLiteral("Kiss Anna"));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        ASSERT_TRUE(w.b_mod_rec->isEnabled());
        QTest::mouseClick(w.b_mod_rec, Qt::LeftButton);
        TworkerRecordPage *page = w.ts_worker_data;
        ASSERT_TRUE(page->Editing()) << right;
        ASSERT_TRUE(page->ts_user_data->isEnabled()) << right;
        // The deadline stands on the same page and stays editable in both rounds; just the two
        // discount limits follow the right.
        EXPECT_TRUE(page->ce_max_deadline->isEnabled()) << right;
        EXPECT_EQ(page->ce_max_discount->isEnabled(), right);
        EXPECT_EQ(page->ceUGKMaxDiscountPercent->isEnabled(), right);
        QTest::mouseClick(page->b_cancel, Qt::LeftButton);
    }
}
