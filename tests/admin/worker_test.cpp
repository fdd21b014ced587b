// The worker register and picker over the reference server's workers: the picker's
// shortcuts and filters, the hiding of quick-login accounts, deleting and restoring,
// new records and their duplicate checks, merging, and the server's refusals.

#include "chooserfixture.h"

#include "admin/worker.h"
#include "admin/workerabridgement.h"
#include "admin/workerrecord.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QTabWidget>

using namespace choosertest;

namespace {

// The names the grid shows, top to bottom.
QStringList shownNames(Tworker_frm *w)
{
    QStringList out;
    const int column = w->tv_worker->ColumnByFieldName(QStringLiteral("NAME"))->Index();
    for (int row = 0; row < w->tv_worker->RowCount(); ++row)
        out << w->tv_worker->CellText(row, column);
    return out;
}

class WorkerTest : public ChooserSessionTest
{
protected:
    // The rows of a query on the test's own server, as the administrator.
    QList<QJsonObject> serverRows(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        const QJsonObject reply = admin.query(sql);
        QList<QJsonObject> rows;
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        QStringList names;
        for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
            names << c.toObject().value(QStringLiteral("name")).toString().toLower();
        for (const QJsonValue &r : result.value(QStringLiteral("rows")).toArray()) {
            QJsonObject o;
            for (int i = 0; i < names.size(); ++i)
                o.insert(names[i], r.toArray().at(i));
            rows << o;
        }
        return rows;
    }
    QString serverValue(const QString &sql)
    {
        const QList<QJsonObject> rows = serverRows(sql);
        if (rows.isEmpty() || rows.first().isEmpty())
            return QStringLiteral("<none>");
        const QJsonValue v = *rows.first().begin();
        return v.isNull() ? QString() : v.isDouble() ? QString::number(v.toDouble()) : v.toString();
    }
};

TEST_F(WorkerTest, OneMatchIsTakenWithoutShowingTheWindowAndTwoOpenIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QString name, city, address;
    bool shown = false;
    {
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
    OnModal<Tworker_frm> user([&](Tworker_frm *w) {
        names = shownNames(w);
        w->tv_worker->setFocus();
        QTest::keyClick(w->tv_worker, Qt::Key_Down);
        QTest::keyClick(w->tv_worker, Qt::Key_Return);
    });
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
    QString name = QStringLiteral("old");
    OnModal<Tworker_frm> user([](Tworker_frm *w) { QTest::mouseClick(w->b_close, Qt::LeftButton); });
    EXPECT_EQ(ChooseWorker(0, QStringLiteral("Sz"), true, true, &name, nullptr, nullptr, false, true, 0, QString()), 0);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(name.isEmpty());

    // kissa holds none of the picker's rights.
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    SetUserRights(dm->UserRightsText());
    bool shown = false;
    OnModal<Tworker_frm> never([&](Tworker_frm *w) {
        shown = true;
        w->reject();
    }, 500);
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
    const struct
    {
        const char *name;
        std::function<void(Tworker_frm &)> set;
        QStringList expected;
    } cases[] = {
        {"all live workers, never the quick-login account",
         [](Tworker_frm &) {},
         {"Kiss Anna", "Nagy Béla", "Rendszergazda", "Szabó I.", "Szabó István", "Tóth Péter", "Varga Zsófia"}},
        {"deleted ones too, still no quick-login account",
         [](Tworker_frm &f) { f.cb_deleted->setChecked(true); },
         {"Horváth László", "Kiss Anna", "Nagy Béla", "Rendszergazda", "Szabó I.", "Szabó István", "Tóth Péter",
          "Varga Zsófia"}},
        {"users only", [](Tworker_frm &f) { f.cb_onlyuser->setChecked(true); },
         {"Kiss Anna", "Nagy Béla", "Rendszergazda"}},
        {"name from the start", [](Tworker_frm &f) { f.e_searchname->setText(QStringLiteral("ist")); }, {}},
        {"name anywhere",
         [](Tworker_frm &f) {
             f.e_searchname->setText(QStringLiteral("ist"));
             f.cb_partname->setChecked(true);
         },
         {"Szabó István"}},
        {"city", [](Tworker_frm &f) { f.sme_search_domiciliation->setText(QStringLiteral("győr")); },
         {"Nagy Béla", "Szabó I.", "Szabó István", "Tóth Péter"}},
        {"superior by name", [](Tworker_frm &f) { f.e_principal->setText(QStringLiteral("Nagy")); },
         {"Szabó István", "Tóth Péter"}},
        {"worker group", [](Tworker_frm &f) { f.SelectGroupByCode(3); }, {"Szabó I.", "Szabó István", "Tóth Péter"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        w.b_criteria_deleteClick();
        c.set(w);
        EXPECT_TRUE(w.btn_search->isEnabled());
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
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
        w.SetChooseMode(0, QString(), false, false, false, 3, QStringLiteral("Nagy Béla"));
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_EQ(shownNames(&w), (QStringList{"Nagy Béla", "Szabó István", "Tóth Péter"}));
        EXPECT_FALSE(w.e_principal->isEnabled());
    }
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.SetChooseMode(3, QString(), false, false, false, 0, QString());
    EXPECT_EQ(shownNames(&w), (QStringList{"Szabó I.", "Szabó István", "Tóth Péter"}));
    EXPECT_TRUE(w.b_ok->isEnabled());
    w.SelectGroupByCode(5); // the user picks another group
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    EXPECT_FALSE(w.b_ok->isEnabled());
}

TEST_F(WorkerTest, DeleteMarksAndRestoreClears)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_searchname->setText(QStringLiteral("Varga"));
    w.cb_deleted->setChecked(true);
    w.btn_searchClick();
    ASSERT_EQ(w.CurrentWorkerId(), 5);
    EXPECT_EQ(w.b_del_rec->text(), QStringLiteral("Töröl"));
    dialogs.answerNext(mrYes);
    QTest::keyClick(w.tv_worker, Qt::Key_Delete);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 5")), QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select record_modify_user_name from cus_link where cus_link_id = 5")),
              QStringLiteral("Administrator"));
    EXPECT_EQ(w.b_del_rec->text(), QStringLiteral("Visszaállít"));
    EXPECT_FALSE(w.b_mod_rec->isEnabled());
    // A No leaves it deleted; a Yes restores it.
    dialogs.answerNext(mrNo);
    w.b_del_recClick();
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 5")), QStringLiteral("y"));
    dialogs.answerNext(mrYes);
    w.b_del_recClick();
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 5")), QString());
    EXPECT_TRUE(w.b_mod_rec->isEnabled());
}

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
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link")), count);

    // A new worker whose name (compared without accents) another live worker has.
    QTest::mouseClick(w.B_new_rec, Qt::LeftButton);
    TworkerRecordPage *page = w.ts_worker_data;
    page->e_name->setText(QStringLiteral("Toth Peter"));
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("User Already Exists!"));
    EXPECT_EQ(w.pc_main->currentWidget(), w.ts_worker_data);
    page->e_name->setText(QStringLiteral("Fodor Rita"));
    page->ebCardCode->setText(QStringLiteral("C0FFEE04")); // Tóth Péter's card
    QTest::mouseClick(page->b_save, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1),
              QStringLiteral("Van már ilyen Kártya kódú dolgozó!"));
    page->ebCardCode->clear();
    page->E_oraber->setText(QStringLiteral("1000"));
    emit page->E_oraber->editingFinished();
    EXPECT_EQ(page->e_haviber->text(), QStringLiteral("174000"));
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
    EXPECT_EQ(shownNames(&w).count(QStringLiteral("Fodor Rita")), 1);
}

TEST_F(WorkerTest, MergeChecksBeforeTheServerAndMovesTheRest)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    {
        Tworker_abridgement_frm self(nullptr, 6);
        self.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&self));
        EXPECT_EQ(self.ceTargetObject->text(), QStringLiteral("Szabó István"));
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
    Tworker_abridgement_frm merge(nullptr, 6);
    merge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&merge));
    OnModal<Tworker_frm> pick([](Tworker_frm *w) { w->done(QDialog::Accepted); });
    merge.ceSourceObject->setText(QStringLiteral("Szabó I."));
    merge.ChooseSource();
    ASSERT_EQ(merge.SourceId(), 7);
    QTest::mouseClick(merge.b_ok, Qt::LeftButton);
    EXPECT_EQ(merge.result(), QDialog::Accepted);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from cus_link where cus_link_id = 7")), QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link_concatenate where old_usr_id = 7 and new_usr_id = 6")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from custype_link where cus_link_id = 6 and deleted is null")),
              QStringLiteral("1"));
}

TEST_F(WorkerTest, TheServerRefusesBadMergesAndWritesWithoutTheRight)
{
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login());
    using P = qiro::test::RpcTestClient;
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
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link_concatenate")), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_link where deleted is not null")),
              QStringLiteral("1"));

    // A save names the columns it changes; the others (the status dates here) stay.
    const QJsonObject saved = admin.procedure(
        QStringLiteral("UPDATE_USER"), {P::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), 4),
                                        P::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("Tóth Péter")),
                                        P::param(QStringLiteral("pPOSITION"), QStringLiteral("CHAR"), QStringLiteral("Műhelyvezető"))});
    ASSERT_TRUE(qiro::test::errorMessage(saved).isEmpty()) << qiro::test::errorMessage(saved).toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select position || '/' || substr(begin_state, 1, 10) from cus_link where cus_link_id = 4")),
              QStringLiteral("Műhelyvezető/2021-09-01"));

    qiro::test::RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    const QJsonObject refused = kissa.procedure(
        QStringLiteral("UPDATE_USER"), {P::param(QStringLiteral("pCUS_LINK_ID"), QStringLiteral("NUMBER"), 4),
                                        P::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("X"))});
    EXPECT_TRUE(qiro::test::errorMessage(refused).contains(QStringLiteral("employers")));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_link_name from cus_link where cus_link_id = 4")),
              QStringLiteral("Tóth Péter"));
}

} // namespace
