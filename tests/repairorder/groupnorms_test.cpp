// Several labour norms put onto a repair order's jobs at once from the labour catalogue:
// lines are collected under the tree, the job's labour items are listed but stay as they
// are, a labour without norm hours takes its quantity from the user, the worker split of
// the repair order goes onto lines without a worker, and only the confirmation writes
// work items; closing the window leaves nothing collected behind. A warranty job needs
// the site's warranty labour category.

#include "../masterdata/registertestsupport.h"

#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/worknorma.h"
#include "repairorder/neighbours.h"
#include "service/workshopservices.h"
#include "workshop/labourgroup.h"
#include "workshop/laboursplit.h"
#include "workshop/labourtree.h"

#include <QSplitter>
#include "workshop/wsdata.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTableWidget>
#include <QTreeWidget>

using namespace registertest;

namespace {

class GroupNorms : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The norm division is the repair order's (its menu item asks "workform_edit", and the
        // server asks it of the working copies the window writes): the administrator holds it
        // here, for the case alone.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'WORKFORM_EDIT')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterRepairOrderModule();
        // A repair order of its own: a customer job with a labour item of the catalogue
        // and a warranty job; a catalogue group with a labour of norm hours and one
        // without.
        serverSql(QStringLiteral(
            "insert into workform (wkf_id, car_id, visit_date, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id) "
            "values (13041, 13001, '2024-10-01 00:00:00', 'MUN', 2024, 141, '2024-10-01 00:00:00', 2)"));
        serverSql(QStringLiteral(
            "insert into job (job_id, wkf_id, job_name, description, job_status, wkstat_id, orign_id, worktype_id, "
            "wptype_id) values (13041, 13041, 'Futómű', 'Futómű javítás', 2, 2, 3, 1, 1), (13042, 13041, 'Garancia', "
            "'Garanciális javítás', 2, 2, 3, 1, 3), (13043, 13041, 'Kész', 'Lezárt munka', 9, 9, 3, 1, 1)"));
        serverSql(QStringLiteral(
            "insert into labour_codes (lab_id, code, ref_id, labour_level, orign_id, witype_id, cat_id, last_level, "
            "hours, skill_id, old_lon6, description) values (13041, '97', null, 0, 2, null, null, null, 0, null, null, "
            "'Futómű'), (13042, '9701', 13041, 1, 2, 2, 1, 'y', 1.2, 1, '970100', 'Lengőkar csere'), (13043, '9702', "
            "13041, 1, 2, 2, 2, 'y', 0, 1, '970200', 'Futómű bemérés')"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('LABOUR_CODES', 1, 13041, 'Futómű'), ('LABOUR_CODES', 1, 13042, 'Lengőkar csere'), "
                                 "('LABOUR_CODES', 1, 13043, 'Futómű bemérés')"));
        serverSql(QStringLiteral(
            "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, discount, tax_rate, "
            "item_no, wkstat_id, labour_code, cat_id) values (13041, 13041, 2, 'Lengőkar csere', 1.2, 18000, 0, 27, 1, "
            "2, '9701', 1)"));
    }
    void TearDown() override
    {
        TRepairOrderNeighbours::OpenRepairOrderNormsSlot() = nullptr;
        RegisterTest::TearDown();
    }

    static void chooseInTree(Tlabour_frm *w, const QString &code)
    {
        ASSERT_TRUE(w->find_tv(code, 0)) << code.toStdString();
        w->TvClick();
        ASSERT_EQ(Tlabour_frm::NodeCode(w->tv->currentItem()), code);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    }
    static int lineOf(TLabourGroupPanel *g, int labourId, bool item)
    {
        for (int row = 0; row < g->Lines().size(); ++row)
            if (g->Lines().at(row).value(QStringLiteral("LAB_ID")).toInt() == labourId &&
                (g->Lines().at(row).value(QStringLiteral("WITEM_ID")).toInt() > 0) == item)
                return row;
        return -1;
    }
    static void chooseJob(TLabourGroupPanel *g, int jobId)
    {
        for (int row = 0; row < g->g_job->rowCount(); ++row)
            if (g->g_job->item(row, 0)->data(Qt::UserRole).toInt() == jobId)
                g->g_job->setCurrentCell(row, 0);
    }
    // Presses the button that should close the window; a window that stays open fails
    // the case with what it said.
    void confirmCloses(QDialog *w, QAbstractButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    }
    QStringList collected() { return serverValues(QStringLiteral("select count(*) from worknorma_tmp where wkf_id = 13041")); }
};

TEST_F(GroupNorms, CollectedLinesBecomeWorkItemsOnlyWhenConfirmed)
{
    QStringList jobs, refusals;
    bool itemLineDeletable = true, windowOpenAfterAdd = false, quantityShown = false, stillOpenOnZero = false;
    int worker = 0, splitWorker = 0;
    QStringList collectedBefore, gridWorkers;
    int category = 1;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        ASSERT_NE(w->group, nullptr);
        TLabourGroupPanel *g = w->group;
        for (int row = 0; row < g->g_job->rowCount(); ++row)
            jobs << g->g_job->item(row, 0)->text();
        ASSERT_EQ(g->CurrentJob(), 13041);
        // The job's own labour item is listed and cannot be deleted here.
        const int itemRow = lineOf(g, 13042, true);
        ASSERT_GE(itemRow, 0);
        g->g_lines->setCurrentCell(itemRow, TLabourGroupPanel::ColDescription);
        itemLineDeletable = g->b_del->isEnabled();

        chooseInTree(w, QStringLiteral("9701"));
        chooseInTree(w, QStringLiteral("9702"));
        windowOpenAfterAdd = w->isVisible();
        ASSERT_EQ(g->Lines().size(), 3);
        // A line of a labour without norm hours has no quantity yet: no confirmation.
        QTest::mouseClick(g->b_ok, Qt::LeftButton);
        stillOpenOnZero = w->isVisible();
        refusals = dialogs.messages();

        const int open = lineOf(g, 13043, false);
        ASSERT_GE(open, 0);
        g->g_lines->setCurrentCell(open, TLabourGroupPanel::ColDescription);
        OnModal<Tlab_cat_mod_frm> edit([&](Tlab_cat_mod_frm *d) {
            quantityShown = !d->ce_quantity->isHidden();
            d->ce_quantity->SetValue(2.5);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(g->b_mod, Qt::LeftButton);
        EXPECT_TRUE(edit.answered());

        // The collected 9701 line gets a worker of its own in the grid ...
        const int withWorker = lineOf(g, 13042, false);
        ASSERT_GE(withWorker, 0);
        auto *workerCombo = qobject_cast<QComboBox *>(g->g_lines->cellWidget(withWorker, TLabourGroupPanel::ColWorker));
        ASSERT_NE(workerCombo, nullptr);
        for (int i = 0; i < workerCombo->count(); ++i)
            gridWorkers << workerCombo->itemData(i).toString();
        ASSERT_GE(workerCombo->count(), 3);
        workerCombo->setCurrentIndex(1);
        worker = workerCombo->itemData(1).toInt();
        // ... the 9702 line takes the repair order's split.
        g->pc->setCurrentWidget(g->ts_workers);
        QTest::mouseClick(g->workers->b_new, Qt::LeftButton);
        g->workers->cb_worker->setCurrentIndex(2);
        splitWorker = g->workers->cb_worker->itemData(2).toInt();
        EXPECT_EQ(g->workers->ne_percent->Value(), 100);
        QTest::mouseClick(g->workers->b_edit_ok, Qt::LeftButton);
        EXPECT_FALSE(g->workers->b_new->isEnabled());
        collectedBefore = collected();

        g->pc->setCurrentWidget(g->ts_norm);
        confirmCloses(w, g->b_ok);
    });
    EXPECT_TRUE(ChooseLabourGroup(13041, 13041, 0, category));
    EXPECT_TRUE(user.answered());
    // Only open jobs are offered.
    EXPECT_EQ(jobs, (QStringList{QStringLiteral("Futómű javítás"), QStringLiteral("Garanciális javítás")}));
    EXPECT_FALSE(itemLineDeletable);
    EXPECT_TRUE(windowOpenAfterAdd);
    EXPECT_TRUE(stillOpenOnZero);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Nincs minden adat megadva! !")});
    EXPECT_TRUE(quantityShown);
    // A line's worker is one of the session's site: the workers linked to it, after the
    // empty choice.
    EXPECT_EQ(gridWorkers, QStringList{"0"} + serverValues(QStringLiteral(
                                                  "select l.cus_link_id from cus_link l, cus_link_site s where "
                                                  "s.cus_link_id = l.cus_link_id and l.deleted is null and s.site_id = %1 "
                                                  "order by l.cus_link_name")
                                                  .arg(qiro::workshop::WsSiteId())));
    EXPECT_EQ(collectedBefore, QStringList{"2"});
    // Each line is a labour item of the job at its category's hour price, with its
    // workers; the job's item is still there once, unchanged.
    EXPECT_EQ(serverValues(QStringLiteral("select labour_code || ':' || quantity || ':' || cat_id || ':' || price from "
                                          "work_item where job_id = 13041 and witem_id <> 13041 order by labour_code")),
              (QStringList{QStringLiteral("9701:1.2:1:18000"), QStringLiteral("9702:2.5:2:21000")}));
    EXPECT_EQ(serverValues(QStringLiteral("select w.labour_code || ':' || l.cus_link_id || ':' || l.inv_time from "
                                          "labour_worker l, work_item w where w.witem_id = l.witem_id and w.job_id = "
                                          "13041 order by w.labour_code")),
              (QStringList{QStringLiteral("9701:%1:1.2").arg(worker), QStringLiteral("9702:%1:2.5").arg(splitWorker)}));
    EXPECT_EQ(serverValues(QStringLiteral("select quantity from work_item where witem_id = 13041")), QStringList{"1.2"});
    EXPECT_EQ(collected(), QStringList{"0"});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_worker_tmp where wkf_id = 13041")), QStringList{"0"});
}

TEST_F(GroupNorms, ClosingWithoutConfirmingLeavesNothingBehind)
{
    QStringList whileOpen;
    int category = 0;
    bool focusOnCategory = false;
    // The system does not take the category from the labour (read at log-in).
    serverSql(QStringLiteral("update system_params set flag = null where code = 'lab_cat_from_labour'"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        ASSERT_NE(w->group, nullptr);
        TLabourGroupPanel *g = w->group;
        // Neither the labour's own category (the flag is off) nor a chosen one: the
        // user picks the category first, nothing is written.
        chooseInTree(w, QStringLiteral("9701"));
        focusOnCategory = w->focusWidget() == g->dcb_oradij;
        whileOpen << collected().value(0);
        g->dcb_oradij->setCurrentIndex(g->dcb_oradij->findData(3));
        chooseInTree(w, QStringLiteral("9701"));
        g->pc->setCurrentWidget(g->ts_workers);
        QTest::mouseClick(g->workers->b_new, Qt::LeftButton);
        g->workers->cb_worker->setCurrentIndex(1);
        QTest::mouseClick(g->workers->b_edit_ok, Qt::LeftButton);
        whileOpen << collected().value(0)
                  << serverValues(QStringLiteral("select cat_id from worknorma_tmp where wkf_id = 13041")).value(0)
                  << serverValues(QStringLiteral("select count(*) from labour_worker_tmp where wkf_id = 13041")).value(0);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(ChooseLabourGroup(13041, 13041, 0, category));
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(focusOnCategory);
    EXPECT_EQ(whileOpen, (QStringList{"0", "1", "3", "1"}));
    // The category chosen stays with the caller for its next call.
    EXPECT_EQ(category, 3);
    EXPECT_EQ(collected(), QStringList{"0"});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from labour_worker_tmp where wkf_id = 13041")), QStringList{"0"});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where job_id = 13041")), QStringList{"1"});
}

TEST_F(GroupNorms, AWarrantyJobWaitsForTheSitesWarrantyCategory)
{
    QStringList refusals;
    QStringList keptForRetry;
    int category = 1;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        ASSERT_NE(w->group, nullptr);
        TLabourGroupPanel *g = w->group;
        chooseJob(g, 13042);
        ASSERT_EQ(g->CurrentJob(), 13042);
        EXPECT_TRUE(g->Lines().isEmpty());
        chooseInTree(w, QStringLiteral("9701"));
        QTest::mouseClick(g->b_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        keptForRetry << (w->isVisible() ? "open" : "closed") << collected().value(0);
        serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'guar_lab_cat'"));
        confirmCloses(w, g->b_ok);
    });
    EXPECT_TRUE(ChooseLabourGroup(13041, 13041, 0, category));
    EXPECT_TRUE(user.answered());
    EXPECT_EQ(refusals, QStringList{QStringLiteral(
                            "Állítsa be a garanciális óradíjkategória rendszerkapcsolót ehez a telephelyhez!")});
    EXPECT_EQ(keptForRetry, (QStringList{"open", "1"}));
    EXPECT_EQ(serverValues(QStringLiteral("select labour_code || ':' || cat_id || ':' || price from work_item where "
                                          "job_id = 13042")),
              QStringList{QStringLiteral("9701:3:24000")});
}

TEST_F(GroupNorms, TheProductiveTimesWindowOpensTheGroupModeAndShowsTheWrittenItems)
{
    int itemsBefore = -1, itemsAfter = -1;
    // The labour catalogue as the workshop module offers it at start-up.
    const auto previousHook = TWorkshopServices::LabourCodeHook();
    TWorkshopServices::LabourCodeHook() = [](TLabourCodeRequest &request) { return ChooseLabourCodeEx(request); };
    OnModal<Tworknorma_frm> times([&](Tworknorma_frm *w) {
        for (int row = 0; row < w->g_job->RowCount(); ++row) {
            w->g_job->SetFocusedRowIndex(row);
            if (w->CurrentJob() == 13041)
                break;
        }
        ASSERT_EQ(w->CurrentJob(), 13041);
        itemsBefore = w->ItemCount();
        OnModal<Tlabour_frm> catalogue([&](Tlabour_frm *c) {
            ASSERT_NE(c->group, nullptr);
            EXPECT_EQ(c->group->CurrentJob(), 13041);
            c->group->dcb_oradij->setCurrentIndex(c->group->dcb_oradij->findData(1));
            chooseInTree(c, QStringLiteral("9701"));
            confirmCloses(c, c->group->b_ok);
        });
        w->b_group_norm->setVisible(true);
        QTest::mouseClick(w->b_group_norm, Qt::LeftButton);
        EXPECT_TRUE(catalogue.answered());
        itemsAfter = w->ItemCount();
        w->reject();
    });
    TRepairOrderNeighbours::OpenRepairOrderNorms(nullptr, 13041, 0, QStringLiteral("MJK-130"), QStringLiteral("MUN/2024/141"));
    TWorkshopServices::LabourCodeHook() = previousHook;
    EXPECT_TRUE(times.answered());
    EXPECT_EQ(itemsBefore, 1);
    EXPECT_EQ(itemsAfter, 2);
}

TEST_F(GroupNorms, InShortCodeModeALineIsAddedByItsShortCodeAndDeletedByKey)
{
    QStringList written, description;
    QStringList afterDelete;
    bool workerAfterCode = false;
    int category = 1;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        ASSERT_NE(w->group, nullptr);
        TLabourGroupPanel *g = w->group;
        g->SetShortMode(true);
        EXPECT_FALSE(g->g_lines->isColumnHidden(TLabourGroupPanel::ColCode));
        const int before = g->g_lines->rowCount();
        g->g_lines->setFocus();
        QTest::keyClick(g->g_lines, Qt::Key_Insert);
        ASSERT_EQ(g->g_lines->rowCount(), before + 1);
        auto *code = qobject_cast<QComboBox *>(g->g_lines->cellWidget(before, TLabourGroupPanel::ColCode));
        ASSERT_NE(code, nullptr);
        code->hidePopup();
        const int at = code->findData(13043);
        ASSERT_GT(at, 0);
        code->setCurrentIndex(at);
        emit code->activated(at);
        // The chosen line goes on to its worker, whose list drops down.
        const int chosen = lineOf(g, 13043, false);
        ASSERT_GE(chosen, 0);
        auto *workerList = qobject_cast<QComboBox *>(g->g_lines->cellWidget(chosen, TLabourGroupPanel::ColWorker));
        ASSERT_NE(workerList, nullptr);
        workerAfterCode = g->g_lines->currentColumn() == TLabourGroupPanel::ColWorker && workerList->view()->isVisible();
        workerList->hidePopup();
        written = serverValues(QStringLiteral("select lab_id || ':' || cat_id || ':' || lab_code_1 from worknorma_tmp "
                                              "where wkf_id = 13041 and job_id = 13041"));
        const int row = lineOf(g, 13043, false);
        ASSERT_GE(row, 0);
        description << g->g_lines->item(row, TLabourGroupPanel::ColDescription)->text();
        g->g_lines->setCurrentCell(row, TLabourGroupPanel::ColDescription);
        QTest::keyClick(g->g_lines, Qt::Key_Delete, Qt::ControlModifier);
        afterDelete = collected();
        w->reject();
    });
    EXPECT_FALSE(ChooseLabourGroup(13041, 13041, 0, category));
    EXPECT_TRUE(user.answered());
    // The labour's own category (the system takes it from the labour), its short code.
    EXPECT_EQ(written, QStringList{QStringLiteral("13043:2:970200")});
    EXPECT_EQ(description, QStringList{QStringLiteral("970200 Futómű bemérés")});
    EXPECT_TRUE(workerAfterCode);
    EXPECT_EQ(afterDelete, QStringList{"0"});
}

TEST_F(GroupNorms, AShortCodeLineWithoutACategoryAsksForItsCategory)
{
    // A labour of no category of its own, while none is chosen below the grid.
    serverSql(QStringLiteral(
        "insert into labour_codes (lab_id, code, ref_id, labour_level, orign_id, witype_id, cat_id, last_level, hours, "
        "skill_id, old_lon6, description) values (13044, '9703', 13041, 1, 2, 2, null, 'y', 0.5, 1, '970300', "
        "'Kerékcsere')"));
    bool categoryAsked = false;
    QStringList written;
    int category = 1;
    OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
        ASSERT_NE(w->group, nullptr);
        TLabourGroupPanel *g = w->group;
        g->SetShortMode(true);
        g->dcb_oradij->setCurrentIndex(g->dcb_oradij->findData(0));
        ASSERT_EQ(g->CategoryId(), 0);
        const int before = g->g_lines->rowCount();
        g->g_lines->setFocus();
        QTest::keyClick(g->g_lines, Qt::Key_Insert);
        auto *code = qobject_cast<QComboBox *>(g->g_lines->cellWidget(before, TLabourGroupPanel::ColCode));
        ASSERT_NE(code, nullptr);
        code->hidePopup();
        const int at = code->findData(13044);
        ASSERT_GT(at, 0);
        code->setCurrentIndex(at);
        emit code->activated(at);
        auto *categories = qobject_cast<QComboBox *>(g->g_lines->cellWidget(before, TLabourGroupPanel::ColCategory));
        ASSERT_NE(categories, nullptr);
        categoryAsked = g->g_lines->currentColumn() == TLabourGroupPanel::ColCategory && categories->view()->isVisible();
        categories->hidePopup();
        written = collected();
        w->reject();
    });
    EXPECT_FALSE(ChooseLabourGroup(13041, 13041, 0, category));
    EXPECT_TRUE(user.answered());
    // Nothing is collected until the line has a category: the user is asked for it.
    EXPECT_TRUE(categoryAsked);
    EXPECT_EQ(written, QStringList{"0"});
}

// The group-norm page opens in the height the user left it in.
TEST_F(GroupNorms, TheGroupPageKeepsItsHeight)
{
    dm->ProfileWriteInteger(QStringLiteral("LABOUR"), QStringLiteral("SPLITTER"), 0);
    const auto open = [this](int resizeTo) {
        int opened = -1;
        OnModal<Tlabour_frm> user([&](Tlabour_frm *w) {
            ASSERT_NE(w->splitter, nullptr);
            opened = w->splitter->sizes().value(1);
            if (resizeTo > 0) {
                const int total = w->splitter->sizes().value(0) + w->splitter->sizes().value(1);
                w->splitter->setSizes({total - resizeTo, resizeTo});
            }
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        int category = 0;
        ChooseLabourGroup(13041, 13041, 0, category);
        EXPECT_TRUE(user.answered());
        return opened;
    };
    const int designed = open(0);
    const int left = designed > 200 ? designed - 60 : designed + 60;
    open(left);
    EXPECT_EQ(open(0), left);
}

} // namespace
