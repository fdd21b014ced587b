// Reading a repair order into the window and what its jobs hand to the editors, against the
// reference server: the customers' texts and their VIP marks, the payer sheets' banks, an
// advisor the head no longer names; the work-item editor's context of the repair order and
// the item's own marks, and the search filters of the job's parts and a BYD order's model; a
// package edited as its own job; and a job deleted from a BYD order told to the maker first.

#include "workformfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/witemedit.h"
#include "repairorder/neighbours.h"
#include "repairorder/repairorder.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/runslot.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QScopeGuard>

using namespace workformtest;
using qiro::repairorder::WfField;

namespace {

class WorkformReadingTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // A job of a repair order with the given status and origin.
    static void seedJob(int job, int workOrder, int status, int origin, const QString &name)
    {
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                                 "(%1, %2, '%3', %4, %5)")
                      .arg(job)
                      .arg(workOrder)
                      .arg(name)
                      .arg(status)
                      .arg(origin));
    }

    // A labour line of a job; extra columns as "column = value" pairs after it is written.
    static void seedItem(int item, int job, int itemNo, const QString &set = QString())
    {
        serverSql(QStringLiteral(
                      "insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                      "discount, tax_rate, item_no, wkstat_id) values (%1, %2, 2, 'Munkadíj %1', 1, "
                      "8000, 0, 27, %3, 2)")
                      .arg(item)
                      .arg(job)
                      .arg(itemNo));
        if (!set.isEmpty())
            serverSql(QStringLiteral("update work_item set %1 where witem_id = %2").arg(set).arg(item));
    }

    // Clicks a row of a grid, which also makes it the grid the buttons act on.
    static void clickRow(TZcxGridDBTableView *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }

    // The BYD make (brand 42400) with the maker's interface installed, for as long as it lives.
    struct TBydMake
    {
        TBydMake()
        {
            serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (42400, 'BYD')"));
            serverSql(QStringLiteral(
                "insert into installed_interface (name, method) values ('BydDmsInterface', 'applyRepairOrder')"));
        }
        ~TBydMake()
        {
            serverSql(QStringLiteral(
                "delete from installed_interface where name = 'BydDmsInterface' and method = 'applyRepairOrder'"));
            serverSql(QStringLiteral("delete from ncar_brand where brand_id = 42400"));
        }
    };

    static QColor buttonColour(Tworkform_frm *w, const char *name)
    {
        auto *button = w->findChild<QAbstractButton *>(QLatin1String(name));
        return button ? button->palette().color(QPalette::ButtonText) : QColor();
    }
};

TEST_F(WorkformReadingTest, TheCustomersTheirVipMarksAndTheSheetsBanksAsRead)
{
    // The site's own bank (one of the test's where the site has none).
    serverSql(
        QStringLiteral("update site set default_bank_id = 42498 where coalesce(default_bank_id, 0) = 0"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("update site set default_bank_id = 0 where default_bank_id = 42498"));
        }
    } cleanUp;
    login();
    serverSql(QStringLiteral(
        "insert into customer (cus_id, cus_name, cus_code, vip, cus_postcode, cus_city, cus_address) values "
        "(42401, ' Kovács Ilona', 'K42401', '2', '9021', 'Győr', 'Baross út 12.'), "
        "(42402, 'Szabó Gábor', 'S42402', '1', '8000', 'Székesfehérvár', 'Palotai út 4.'), "
        "(42403, 'Tóth Réka', 'T42403', null, '6720', 'Szeged', 'Kárász utca 9.')"));
    seedWorkform(42400, site(), 4, {}, 1,
                 QStringLiteral("update workform set payer = 42401, owner = 42402, contact_cus_id = 42403, "
                                "advisor = null, car_id = 42405 where wkf_id = 42400"));
    serverSql(
        QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner) values (42405, "
                       "'TMBJJ7NE0K0042405', 'RKT-405', 42401, 42402)"));
    seedJob(42410, 42400, 4, 3, QStringLiteral("Olajcsere"));
    const int siteBank = dm->OwnSiteData().default_bank_id;
    ASSERT_GT(siteBank, 0) << "the demo site has a default bank";
    QString payer, owner, orderer, ownerMemo;
    QColor payerMark, ownerMark, ordererMark;
    int banks[3] = {};
    QVariant bankShown, advisorAfterReRead = 1, colourAfterReRead = 1, modelAfterReRead = 1;
    open(42400, true, [&](Tworkform_frm *w) {
        payer = w->ce_payer->text();
        owner = w->ce_owner->text();
        orderer = w->ce_order->text();
        ownerMemo = w->m_owner->toPlainText();
        payerMark = buttonColour(w, "ZSpeedButton1");
        ownerMark = buttonColour(w, "ZSpeedButton2");
        ordererMark = buttonColour(w, "ZSpeedButton3");
        banks[0] = w->State().defaultBank[1];
        banks[1] = w->State().defaultBank[4];
        banks[2] = w->State().defaultBank[10];
        bankShown = w->PayerSheet(1).bank->KeyValue();
        // A head that names no advisor leaves none chosen, whatever the box showed.
        w->dbc_advice->SetKeyValue(3);
        w->dbc_colourcode->SetKeyValue(1);
        w->dbc_fcj_model->SetKeyValue(1);
        w->read_workform(QVariant());
        advisorAfterReRead = w->dbc_advice->KeyValue();
        colourAfterReRead = w->dbc_colourcode->KeyValue();
        modelAfterReRead = w->dbc_fcj_model->KeyValue();
    });
    // Code and name as a chosen partner shows them: the trimmed name right after the code.
    EXPECT_EQ(payer, JoinCusCodeName(QString(), QStringLiteral("K42401")) + QStringLiteral("Kovács Ilona"));
    EXPECT_EQ(owner, JoinCusCodeName(QString(), QStringLiteral("S42402")) + QStringLiteral("Szabó Gábor"));
    EXPECT_EQ(orderer, JoinCusCodeName(QString(), QStringLiteral("T42403")) + QStringLiteral("Tóth Réka"));
    EXPECT_FALSE(payer.contains(QStringLiteral("  ")));
    EXPECT_TRUE(ownerMemo.contains(QStringLiteral("Palotai út 4.")));
    // The info buttons carry each partner's VIP colour.
    EXPECT_EQ(payerMark, VipColor(QStringLiteral("2")));
    EXPECT_EQ(ownerMark, VipColor(QStringLiteral("1")));
    EXPECT_EQ(ordererMark, VipColor(QString()));
    EXPECT_NE(payerMark, ownerMark);
    // Without a bank of the prefix the customer, insurance and warranty-customer sheets take
    // the site's.
    for (int bank : banks)
        EXPECT_EQ(bank, siteBank);
    EXPECT_EQ(bankShown.toInt(), siteBank);
    for (const QVariant &key : {colourAfterReRead, modelAfterReRead})
        EXPECT_TRUE(key.isNull() || key.toInt() == 0) << key.toString().toStdString();
    EXPECT_TRUE(advisorAfterReRead.isNull() || advisorAfterReRead.toInt() == 0)
        << advisorAfterReRead.toString().toStdString();
}

TEST_F(WorkformReadingTest, TheWorkItemEditorGetsTheRepairOrdersContextAndTheItemsMarks)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_code) values (42421, 'Generali "
                             "Biztosító Zrt.', 'G42421')"));
    seedWorkform(
        42420, site(), 4, {}, 1,
        QStringLiteral(
            "update workform set km_no = 48250, wptype_id = 4, insurance_id = 42421, casco_flag = 'C', "
            "advisor = 3, export_type = 1 "
            "where wkf_id = 42420"));
    // A job the customer ordered beside one the workshop added.
    seedJob(42430, 42420, 4, 1, QStringLiteral("Fékbetét csere"));
    seedJob(42431, 42420, 4, 3, QStringLiteral("Átvizsgálás"));
    seedItem(42440, 42430, 1, QStringLiteral("main_item = 'y', sell_price_1 = 'y'"));
    seedItem(42441, 42431, 1);
    struct TSeen
    {
        int job = 0;
        bool contentFixed = false, causalPart = false, raisedPrice = false;
        double odometer = 0;
        int insurer = 0, top = 0, left = 0;
        QDate firstInstall;
    };
    QList<TSeen> seen;
    TSlotOverride<TPartsServices::EditJobWorkItemFn> editor(
        TPartsServices::EditJobWorkItemSlot(), [&](TWorkItemEditRequest &request) {
            seen.append({request.jobId, request.contentFixed, request.causalPart, request.sellAtRaisedPrice,
                         request.odometer, request.insurerId, request.top, request.left,
                         request.firstInstallDate});
            return false;
        });
    QPoint gridBottomLeft;
    QDate firstInstall;
    open(42420, true, [&](Tworkform_frm *w) {
        firstInstall = w->FirstInstallDate();
        // The ordered job's line is changed; the workshop's job also takes a new line.
        for (int job : {42430, 42431}) {
            ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), job, 0));
            clickRow(w->g_jobitem, 0);
            ASSERT_FALSE(w->State().jobGridFocused);
            QTest::mouseClick(w->btn_modify, Qt::LeftButton);
        }
        ASSERT_TRUE(w->btn_new->isEnabled());
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        gridBottomLeft = w->g_jobitem->mapToGlobal(QPoint(0, w->g_jobitem->height()));
    });
    ASSERT_EQ(seen.size(), 3) << dialogs.messages().join(u'|').toStdString();
    const struct
    {
        int at, job;
        bool contentFixed, causalPart, raisedPrice;
    } expected[] = {
        {0, 42430, true, true, true}, {1, 42431, false, false, false}, {2, 42431, false, false, false}};
    for (const auto &e : expected) {
        const TSeen &s = seen.at(e.at);
        SCOPED_TRACE(e.at);
        EXPECT_EQ(s.job, e.job);
        EXPECT_EQ(s.contentFixed, e.contentFixed);
        EXPECT_EQ(s.causalPart, e.causalPart);
        EXPECT_EQ(s.raisedPrice, e.raisedPrice);
        EXPECT_EQ(s.odometer, 48250);
        EXPECT_EQ(s.insurer, 42421);
        EXPECT_EQ(s.firstInstall, firstInstall);
        // Placed just below the work-item list.
        EXPECT_EQ(s.left, gridBottomLeft.x());
        EXPECT_EQ(s.top, gridBottomLeft.y());
    }
}

// A part looked up on a work item is priced by the vehicle's age band: its years from first
// installation to the order's arrival under the order's brand (the demo's bands of brand 1:
// 0-3, 3-6 and 6-99 years); where the setting asks, only an order marked for the old-vehicle
// discount has one, and a vehicle without a first installation has none.
TEST_F(WorkformReadingTest, AWorkItemsPartIsPricedByTheVehiclesAgeBand)
{
    struct Case
    {
        int id;
        bool markedOnly, marked;
        const char *firstInstall;
        int band; // 0: none
    };
    const Case cases[] = {
        {42460, false, false, "'2022-06-01 00:00:00'", 11002},
        {42461, true, false, "'2022-06-01 00:00:00'", 0},
        {42462, true, true, "'2022-06-01 00:00:00'", 11002},
        {42463, false, false, "'2025-06-01 00:00:00'", 11001},
        {42464, false, false, "null", 0},
    };
    const auto restore = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'vhc_ageing_discount_flag_in_workform'")); });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        serverSql(QStringLiteral("delete from system_params where code = 'vhc_ageing_discount_flag_in_workform'"));
        if (c.markedOnly)
            serverSql(QStringLiteral("insert into system_params (code, params_type, flag) values "
                                     "('vhc_ageing_discount_flag_in_workform', 'F', 'y')"));
        login();
        seedWorkform(c.id, site(), 4, {4});
        serverSql(QStringLiteral("insert into car (car_id, ref_id, vin_number, lic_plate_num, brand_id, "
                                 "first_install_date) values (%1, %1, 'WF0AXXGCDA77%1', 'KOR-%1', 1, %2)")
                      .arg(c.id)
                      .arg(QLatin1String(c.firstInstall)));
        serverSql(QStringLiteral("update workform set car_id = %1, brand_id = 1, visit_date = '2026-12-15 08:00:00', "
                                 "ageing_discont = %2 where wkf_id = %1")
                      .arg(c.id)
                      .arg(c.marked ? QStringLiteral("'y'") : QStringLiteral("null")));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "storeprice) values (%1, 'KOR-%1', 'Fékbetét %1', 2, 1, 9000)")
                      .arg(c.id));
        QList<QJsonObject> asked;
        bool edited = false;
        open(c.id, true, [&](Tworkform_frm *w) {
            choosertest::OnModal<Tjob_item_frm> editor([&](Tjob_item_frm *d) {
                d->cdb_witype->setCurrentIndex(d->cdb_witype->findData(1));
                d->cdb_witypeChange();
                d->ce_part->setFocus();
                qiro::test::typeText(d->ce_part, QStringLiteral("KOR-%1").arg(c.id));
                s_server->requests(true);
                d->PartSearch();
                asked = procedureCalls(s_server->requests(true), QStringLiteral("ARTICLE_DATAS"));
                d->reject();
            });
            // A new line of the job's items.
            ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), c.id * 10 + 1, 0));
            clickRow(w->g_jobitem, 0);
            ASSERT_FALSE(w->State().jobGridFocused);
            ASSERT_TRUE(w->btn_new->isEnabled());
            QTest::mouseClick(w->btn_new, Qt::LeftButton);
            edited = editor.answered();
        });
        ASSERT_TRUE(edited) << dialogs.messages().join(u'|').toStdString();
        ASSERT_FALSE(asked.isEmpty()) << dialogs.messages().join(u'|').toStdString();
        for (const QJsonObject &call : std::as_const(asked))
            EXPECT_EQ(call.value(QStringLiteral("pvhc_age_category_id")).toInt(), c.band);
    }
}

TEST_F(WorkformReadingTest, APackageLineEditsThePackageAsItsOwnJob)
{
    login();
    seedWorkform(42450, site(), 4, {}, 1);
    seedJob(42451, 42450, 4, 3, QStringLiteral("Szerviz"));
    seedJob(42452, 42450, 5, 3, QStringLiteral("Kisszerviz csomag"));
    seedItem(42460, 42451, 1, QStringLiteral("package_id = 42452"));
    seedItem(42461, 42452, 1);
    seedItem(42462, 42452, 2);
    int calls = 0, jobId = 0, status = 0, listedJob = 0, items = -1;
    TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(
        TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &request) {
            ++calls;
            jobId = request.jobId;
            status = request.status;
            listedJob = request.jobs ? WfField(request.jobs, "JOB_ID").toInt() : 0;
            items = request.items ? request.items->RecordCount() : -1;
            return false;
        });
    open(42450, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 42451, 0));
        clickRow(w->g_jobitem, 0);
        ASSERT_EQ(WfField(w->q_jobitem, "package_id").toInt(), 42452);
        QTest::mouseClick(w->btn_modify, Qt::LeftButton);
    });
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(jobId, 42452);
    // The package's own status, row and lines, not those of the job showing the line.
    EXPECT_EQ(status, 5);
    EXPECT_EQ(listedJob, 42452);
    EXPECT_EQ(items, 2);
}

TEST_F(WorkformReadingTest, AJobDeletedFromABydOrderIsToldToTheMakerFirst)
{
    TBydMake byd;
    serverSql(
        QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, brand_id, payer, owner) values "
                       "(42470, 'LGXCE4CB0P0042470', 'BYD-470', 42400, 2, 2)"));
    login();
    seedWorkform(42471, site(), 4, {}, 1,
                 QStringLiteral("update workform set car_id = 42470 where wkf_id = 42471"));
    seedJob(42472, 42471, 4, 3, QStringLiteral("Klíma tisztítás"));
    seedJob(42473, 42471, 4, 3, QStringLiteral("Gumicsere"));
    dialogs.setDefaultAnswer(ModalResultOf(mbYes));
    bool bydOrder = false;
    open(42471, true, [&](Tworkform_frm *w) {
        bydOrder = w->State().bydBrand;
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 42473, 0));
        clickRow(w->g_job, w->g_job->FocusedRowIndex());
        ASSERT_TRUE(w->State().jobGridFocused);
        ASSERT_EQ(WfField(w->q_job, "JOB_ID").toInt(), 42473);
        QTest::mouseClick(w->btn_delete, Qt::LeftButton);
    });
    EXPECT_TRUE(bydOrder);
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from byd_repair_order_sync where wkf_id = 42471 and "
                                   "job_id = 42473 and deleted = 'y'")),
        QStringLiteral("1"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where job_id = 42473")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from job where wkf_id = 42471")),
              QStringLiteral("1"));
}

// The labour search of a work item offers the labours of the job's parts; on a BYD order the
// part search keeps to the parts of the vehicle's model.
TEST_F(WorkformReadingTest, AWorkItemSearchesLaboursByTheJobsPartsAndABydOrdersPartsByItsModel)
{
    TBydMake byd;
    // The make's model in the labour catalogue.
    serverSql(QStringLiteral("insert into car_type (cartype_id, code, description, brand) values (42480, 'A3', "
                             "'BYD Atto 3', 42400)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CAR_TYPE', 1, 42480, 'BYD Atto 3')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from car_type where cartype_id = 42480"));
            serverSql(QStringLiteral("delete from params_name where table_id = 'CAR_TYPE' and record_id = 42480"));
        }
    } cleanUp;
    serverSql(
        QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, brand_id, payer, owner) values "
                       "(42481, 'LGXCE4CB0P0042481', 'BYD-481', 42400, 2, 2)"));
    login();
    seedWorkform(42482, site(), 4, {}, 1,
                 QStringLiteral("update workform set car_id = 42481 where wkf_id = 42482"));
    seedJob(42483, 42482, 4, 3, QStringLiteral("Fékjavítás elöl"));
    seedJob(42484, 42482, 4, 3, QStringLiteral("Futómű állítás"));
    // Two parts with their numbers, a labour line and a part line still without a number.
    seedItem(42485, 42483, 1, QStringLiteral("witype_id = 1, art_number = ' BYD-FB-2201 '"));
    seedItem(42486, 42483, 2);
    seedItem(42487, 42483, 3, QStringLiteral("witype_id = 1, art_number = 'BYD-FT-0415'"));
    seedItem(42488, 42483, 4, QStringLiteral("witype_id = 1, art_number = null"));
    seedItem(42489, 42484, 1);
    struct TSeen
    {
        int job = 0, item = 0;
        QString labourFilter, partFilter;
    };
    QList<TSeen> seen;
    TSlotOverride<TPartsServices::EditJobWorkItemFn> editor(
        TPartsServices::EditJobWorkItemSlot(), [&](TWorkItemEditRequest &request) {
            seen.append({request.jobId, request.itemId, request.labourSearchFilter, request.partSearchFilter});
            return false;
        });
    bool bydOrder = false;
    open(42482, true, [&](Tworkform_frm *w) {
        bydOrder = w->State().bydBrand;
        const QVariant model = w->dbc_fcj_model->ListSource() && w->dbc_fcj_model->ListSource()->DataSet()
                                   ? w->dbc_fcj_model->ListSource()->DataSet()->Lookup(
                                         QStringLiteral("ID"), 42480, QStringLiteral("ID"))
                                   : QVariant();
        ASSERT_EQ(model.toInt(), 42480) << "the model is offered";
        w->dbc_fcj_model->SetKeyValue(42480);
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 42483, 0));
        clickRow(w->g_jobitem, 0);
        ASSERT_FALSE(w->State().jobGridFocused);
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        QTest::mouseClick(w->btn_modify, Qt::LeftButton);
        // Without a model chosen the parts are searched without one.
        w->dbc_fcj_model->SetKeyValue(w->dbc_fcj_model->NullValue());
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
        // A job without parts gives the labour search none.
        ASSERT_TRUE(w->q_job->Locate(QStringLiteral("JOB_ID"), 42484, 0));
        clickRow(w->g_jobitem, 0);
        QTest::mouseClick(w->btn_new, Qt::LeftButton);
    });
    ASSERT_TRUE(bydOrder);
    ASSERT_EQ(seen.size(), 4) << dialogs.messages().join(u'|').toStdString();
    const QString parts = QStringLiteral("BYD-FB-2201,BYD-FT-0415");
    const struct
    {
        int job, item;
        QString labourFilter, partFilter;
    } expected[] = {{42483, 0, parts, QStringLiteral("A3")},
                    {42483, 42485, parts, QStringLiteral("A3")},
                    {42483, 0, parts, QString()},
                    {42484, 0, QString(), QString()}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen.at(i).job, expected[i].job);
        EXPECT_EQ(seen.at(i).item, expected[i].item);
        EXPECT_EQ(seen.at(i).labourFilter, expected[i].labourFilter);
        EXPECT_EQ(seen.at(i).partFilter, expected[i].partFilter);
    }
}

TEST_F(WorkformReadingTest, TheLentReplacementCarsDaysAndPriceMarkTheRentalButton)
{
    const qiro::test::KeptRows rentalFlag(s_server->port(), QStringLiteral("system_params"),
                                          QStringLiteral("code = 'use_rent_car'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_rent_car'"));
    login();
    seedWorkform(42480, site(), 4, {}, 1,
                 QStringLiteral("update workform set advisor = 3 where wkf_id = 42480"));
    seedWorkform(42483, site(), 4, {}, 2,
                 QStringLiteral("update workform set advisor = 3 where wkf_id = 42483"));
    serverSql(QStringLiteral("insert into fa_lend (lend_id, wkf_id, contract_days, contract_price) values "
                             "(42481, 42480, 2, 30000), (42482, 42480, 1, 15000)"));
    const QString currency = dm->DefaultCurrencyData().currency_name.trimmed();
    ASSERT_FALSE(currency.isEmpty());
    const struct
    {
        int id;
        bool marked;
        const char *hint;
    } cases[] = {{42480, true, " 45000 "}, {42483, false, nullptr}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        bool bold = !c.marked;
        QString hint;
        open(c.id, false, [&](Tworkform_frm *w) {
            ASSERT_FALSE(w->btn_rentcar->isHidden());
            bold = w->btn_rentcar->font().bold();
            hint = w->btn_rentcar->toolTip();
        });
        EXPECT_EQ(bold, c.marked);
        if (c.hint) {
            // The net price in the default currency's name, then the days.
            EXPECT_TRUE(hint.contains(QLatin1String(c.hint) + currency + QStringLiteral(", 3 ")))
                << hint.toStdString();
        } else {
            EXPECT_TRUE(hint.isEmpty()) << hint.toStdString();
        }
    }
}

// What the head brings besides the fields shown: the payer's payment type is the order's
// own, else the one the order's prefix fixes for the customer, else the payer's; tyres kept
// in store for the vehicle mark "Gumik"; the fleet lessor's partner cannot have the order
// closed without a repair permission number; and an order whose vehicle was deleted asks,
// after a status change, to take the vehicle's current version.
TEST_F(WorkformReadingTest, TheOrdersOwnTermsStoredTyresTheLessorAndADeletedVehicle)
{
    login();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, def_paytype_id, def_deadline) values "
                             "(42530, 'Flotta Lízing Ügyfél', 1, 0)"));
    serverSql(QStringLiteral("insert into lease_plan_customer (cus_id) values (42530)"));
    seedOrderPrefix(42531, QStringLiteral("MP"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id, item_prefix_id, default_paytype_id, "
                             "def_deadline) values (42531, 1, 1, 3, 15)"));
    // The order's own payment type; the prefix's; the payer's, a lessor's partner, with tyres
    // in store for its vehicle; an order of a deleted vehicle version (car 20, now 21).
    seedWorkform(42532, site(), 4, {4}, 532,
                 QStringLiteral("update workform set payer = 42530, def_wkf_paytype_id = 2, def_wkf_deadline = 8 "
                                "where wkf_id = 42532"));
    seedWorkform(42533, site(), 4, {4}, 533,
                 QStringLiteral("update workform set payer = 42530, wkf_prefix = 'MP' where wkf_id = 42533"));
    seedWorkform(42534, site(), 4, {4}, 534,
                 QStringLiteral("update workform set payer = 42530, export_type = 1 where wkf_id = 42534"));
    seedWorkform(42535, site(), 4, {4}, 535, QStringLiteral("update workform set car_id = 20 where wkf_id = 42535"));
    const struct
    {
        int id, payType;
        bool tyres;
    } heads[] = {{42532, 2, false}, {42533, 3, false}, {42534, 1, true}};
    for (const auto &c : heads) {
        SCOPED_TRACE(c.id);
        if (c.tyres)
            serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, serial_number, quantyty) "
                                     "values (42534, 1, 8, (select car_guid from car where car_id = 12002), 4)"));
        int payType = -1;
        QColor tyres;
        open(c.id, false, [&](Tworkform_frm *w) {
            payType = w->cdb_payer_paytype->KeyValue().toInt();
            tyres = buttonColour(w, "btn_tires");
        });
        EXPECT_EQ(payType, c.payType);
        EXPECT_EQ(tyres == QColor(Qt::red), c.tyres) << tyres.name().toStdString();
    }
    serverSql(QStringLiteral("delete from store where store_id = 42534"));
    // Closing the lessor's partner's order without the permission number is refused.
    open(42534, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->de_closedate->SetDate(qiro::ToDateTime(QDate(2026, 12, 20)));
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_basedata);
        EXPECT_EQ(w->focusWidget(), w->e_guarconfirm);
    });
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("LeasePlan partner esetén javítási engedély szám kötelező!")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = 42534")), QStringLiteral("4"));
    // The deleted vehicle's order, stepped down, takes the vehicle's current version on Yes.
    dialogs.setDefaultAnswer(ModalResultOf(mbYes));
    open(42535, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTest::mouseClick(w->b_stat_down, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.messages().contains(
        QStringLiteral("A munkalap járműve törölve lett. Hozzárendeli az aktuális járművet?")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id || '/' || car_id from workform where wkf_id = 42535")),
              QStringLiteral("3/21"));
}

TEST_F(WorkformReadingTest, ReadingAnOrderOfAnotherListedBrandSwitchesTheSessionToIt)
{
    const QString required =
        serverValue(QStringLiteral("select flag from system_params where code = 'main_brand_required'"));
    serverSql(QStringLiteral("update system_params set flag = null where code = 'main_brand_required'"));
    // A second brand of the sites, besides the session's.
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (42497, 'MG')"));
    serverSql(QStringLiteral("insert into site_brand (site_id, brand_id) select site_id, 42497 from site"));
    struct TCleanUp
    {
        QString flag;
        ~TCleanUp()
        {
            serverSql(
                QStringLiteral("update system_params set flag = %1 where code = 'main_brand_required'")
                    .arg(flag == QStringLiteral("<null>") ? QStringLiteral("null") : u'\'' + flag + u'\''));
            serverSql(QStringLiteral("delete from site_brand where brand_id = 42497"));
            serverSql(QStringLiteral("delete from car where car_id = 42495"));
            serverSql(QStringLiteral("delete from ncar_brand where brand_id = 42497"));
        }
    } cleanUp{required};
    login();
    const int other = 42497;
    ASSERT_NE(dm->CurrentBrandId(), other);
    serverSql(
        QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, brand_id, payer, owner) values "
                       "(42495, 'KNAXX000000042495', 'KIA-495', %1, 2, 2)")
            .arg(other));
    seedWorkform(42496, site(), 4, {}, 1,
                 QStringLiteral("update workform set car_id = 42495, advisor = 3 where wkf_id = 42496"));
    int brandWhileOpen = 0;
    open(42496, false, [&](Tworkform_frm *w) {
        brandWhileOpen = dm->CurrentBrandId();
        EXPECT_EQ(w->State().brandId, other);
        // The vehicle types offered are the order's brand's.
        EXPECT_EQ(w->dbc_fcj_model->ListSource(),
                  base->FetchLookupDS(QStringLiteral("get_car_type"), QVariant(), other));
    });
    EXPECT_EQ(brandWhileOpen, other);
}

} // namespace
