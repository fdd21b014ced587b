// The repair order's page commands against the reference server: the typed head fields keep
// their lengths and upper-case identifiers up to the saved document; a first job offers the
// open buyer orders of the customer or the vehicle and puts the chosen one on the job; the
// main window's part search key opens the current part row's number; Close on a page after
// the jobs settles an order whose jobs are all invoiced; the jobs page's lists and prints
// (issued parts, labour before parts, the change log, the number label) and the vehicle's
// repairs; the order or one job sent to BYD, and its refusal; a BYD vehicle's data from
// the maker's system on leaving its VIN; the controls that follow the vehicle's brand; the
// item rows in the colours
// of their style. Without a screen: when the buyer orders may be taken over, which style a
// work item row takes.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/joblistrules.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformhistory.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/runslot.h"
#include "workshop/jobsearch.h"
#include "workshop/repairorderparts.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QTabWidget>

#include <tuple>

using namespace workformtest;
using namespace qiro::repairorder;
using choosertest::OnModal;

namespace {

class WorkformPageCommandsTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // A payer of this case's own, so that only the buyer orders seeded here count.
    static void seedPayer(int id)
    {
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'Rendelésteszt %1')").arg(id));
    }

    static void clickRow(TZcxGridDBTableView *grid, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }

    // An open buyer order of the customer: one part ordered, nothing delivered yet.
    static void seedBuyerOrder(int id, int customer)
    {
        serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                                 "order_year, order_serial, order_state_id) values (%1, %2, 1, 'VR', 2026, %1, 10)")
                      .arg(id)
                      .arg(customer));
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                                 "ordered_quantity, order_state_id) values (%1, %1, 1, 4, 2, 10)")
                      .arg(id));
    }
};

TEST(OrderTakeOverRule, FollowsTheJobAndTheOrder)
{
    const struct
    {
        bool modify;
        int jobId, status, origin;
        bool enabled;
    } cases[] = {
        {true, 5, 4, 3, true},  {true, 5, 8, 4, true},   {true, 5, 9, 3, false}, {true, 0, 4, 3, false},
        {true, 5, 4, 1, false}, {true, 5, 4, 2, false},  {true, 5, 4, 6, false}, {false, 5, 4, 3, false},
        {true, 5, 2, 5, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OrderTakeOverEnabled(c.modify, c.jobId, c.status, c.origin), c.enabled)
            << c.modify << " job " << c.jobId << " status " << c.status << " origin " << c.origin;
}

TEST(WorkItemRowStyleRule, ShortPartsFirstThenThePriceChecks)
{
    const auto item = [](int type, bool article, int payType) {
        TItemStyleInput in;
        in.itemType = type;
        in.hasArticle = article;
        in.jobPayType = payType;
        in.quantity = 2;
        in.freeStock = 5;
        in.stored = article;
        in.status = 2;
        return in;
    };
    const struct
    {
        const char *name;
        TItemStyleInput in;
        int style;
    } cases[] = {
        {"a part without an article", item(1, false, 6), 25},
        {"labour", item(2, false, 1), 0},
        {"a stock part with enough free stock", item(1, true, 6), 0},
        {"a stock part short of free stock",
         [&] {
             auto in = item(1, true, 1);
             in.freeStock = 1;
             in.verify = 2;
             return in;
         }(),
         25},
        {"a stock part already given out",
         [&] {
             auto in = item(1, true, 1);
             in.freeStock = 1;
             in.status = 8;
             return in;
         }(),
         0},
        {"a stock part without a quantity",
         [&] {
             auto in = item(1, true, 1);
             in.quantity = 0;
             return in;
         }(),
         25},
        {"a categorised line without a quantity",
         [&] {
             auto in = item(2, false, 1);
             in.category = 3;
             in.quantity = 0;
             return in;
         }(),
         25},
        {"a part below its purchase price",
         [&] {
             auto in = item(1, true, 1);
             in.verify = -1;
             return in;
         }(),
         43},
        {"price check 1", [&] { auto in = item(1, true, 2); in.verify = 1; return in; }(), 70},
        {"price check 2", [&] { auto in = item(1, true, 4); in.verify = 2; return in; }(), 67},
        {"price check 3", [&] { auto in = item(1, true, 1); in.verify = 3; return in; }(), 73},
        {"a price check on a warranty job", [&] { auto in = item(1, true, 3); in.verify = -1; return in; }(), 0},
        {"subcontracted work below its register price",
         [&] {
             auto in = item(4, false, 1);
             in.netValue = 900;
             in.registerPrice = 1000;
             in.hasRegisterPrice = true;
             return in;
         }(),
         70},
        {"subcontracted work at its register price",
         [&] {
             auto in = item(4, false, 1);
             in.netValue = 1000;
             in.registerPrice = 1000;
             in.hasRegisterPrice = true;
             return in;
         }(),
         0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorkItemRowStyle(c.in), c.style) << c.name;
}

// A parts issue item: short stock or a stock without the user's right first, a missing sale
// price under a null-price flag next, then the price check on the invoiced pay types.
TEST(IssueItemRowStyleRule, StockFirstThenTheNullPriceThenThePriceCheck)
{
    const auto item = [](int payType, int verify) {
        TIssueItemStyleInput in;
        in.onHand = 5;
        in.quantity = 2;
        in.price = 1000;
        in.jobPayType = payType;
        in.verify = verify;
        return in;
    };
    const struct
    {
        const char *name;
        TIssueItemStyleInput in;
        int style;
    } cases[] = {
        {"a plain item", item(1, 0), 0},
        {"below the price check", item(1, -1), 43},
        {"check 1", item(2, 1), 70},
        {"check 2", item(4, 2), 67},
        {"check 3", item(1, 3), 73},
        {"a check on an internal job", item(6, 3), 0},
        {"short of stock",
         [&] {
             auto in = item(6, 0);
             in.onHand = 1.999;
             return in;
         }(),
         43},
        {"the whole stock, but for a rounding error",
         [&] {
             auto in = item(6, 0);
             in.onHand = 1.9999999999999;
             in.quantity = 2;
             return in;
         }(),
         0},
        {"a stock without the right",
         [&] {
             auto in = item(1, 2);
             in.stockRight = false;
             return in;
         }(),
         43},
        {"no price under a null-price flag",
         [&] {
             auto in = item(1, 3);
             in.price = 0;
             in.nullPriceFlag = true;
             return in;
         }(),
         148},
        {"no price without a flag",
         [&] {
             auto in = item(1, 3);
             in.price = 0;
             return in;
         }(),
         73},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IssueItemRowStyle(c.in), c.style) << c.name;
}

// What is typed into the head keeps the columns' lengths, the vehicle's identifiers go
// upper-case, and the save sends them so.
TEST_F(WorkformPageCommandsTest, TypedHeadFieldsKeepTheirLimits)
{
    login();
    // A vehicle of this case without a plate: the first plate typed asks nothing.
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner) values (12940, "
                             "'VF1LIMIT000012940', null, 2, 2)"));
    seedWorkform(12940, site(), 4, {4}, 940,
                 QStringLiteral("update workform set advisor = 3, export_type = 1, car_id = 12940 where wkf_id = "
                                "12940"));
    open(12940, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        savedDocuments();
        typeInto(w->eb_lic_plate_num, QStringLiteral("abc-12345678"));
        typeInto(w->own_ord_n, QStringLiteral("sr-77a"));
        typeInto(w->eb_motorserial, QStringLiteral("cav123x"));
        typeInto(w->ce_cartype_desc, QString(70, u'm'));
        typeInto(w->eb_colour, QString(25, u's'));
        w->e_guarrequest->setFocus();
        w->e_guarrequest->insert(QString(35, u'7'));
        w->e_demageno->insert(QString(35, u'8'));
        w->e_carmemo->insert(QString(2100, u'k'));
        EXPECT_EQ(w->eb_lic_plate_num->text(), QStringLiteral("ABC-123456"));
        EXPECT_EQ(w->own_ord_n->text(), QStringLiteral("SR-77A"));
        EXPECT_EQ(w->eb_motorserial->text(), QStringLiteral("CAV123X"));
        EXPECT_EQ(w->e_carmemo->text().size(), 2000);
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    const QList<QJsonObject> docs = savedDocuments();
    ASSERT_EQ(docs.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QJsonObject &doc = docs.first();
    EXPECT_EQ(doc.value(QStringLiteral("licence_plate_num")).toString(), QStringLiteral("ABC-123456"));
    EXPECT_EQ(doc.value(QStringLiteral("own_order_number")).toString(), QStringLiteral("SR-77A"));
    EXPECT_EQ(doc.value(QStringLiteral("motor_serial")).toString(), QStringLiteral("CAV123X"));
    EXPECT_EQ(doc.value(QStringLiteral("cartype_description")).toString(), QString(60, u'm'));
    EXPECT_EQ(doc.value(QStringLiteral("colour")).toString(), QString(20, u's'));
    EXPECT_EQ(doc.value(QStringLiteral("guaranty_request")).toString(), QString(30, u'7'));
    EXPECT_EQ(doc.value(QStringLiteral("damage_no")).toString(), QString(30, u'8'));
    EXPECT_EQ(doc.value(QStringLiteral("car_memo")).toString().size(), 2000);
    EXPECT_EQ(serverValue(QStringLiteral("select lic_plate_num from car where car_id = 12940")),
              QStringLiteral("ABC-123456"));
}

// The first job of an order whose payer has an open buyer order: the hint, the buyer orders
// of the payer, plate and VIN, and the chosen order goes onto the job. A payer without
// one is asked nothing.
TEST_F(WorkformPageCommandsTest, AFirstJobOffersTheOpenBuyerOrders)
{
    // The advisor may view buyer orders for this case: taking one over needs it.
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                             "'customer_order_view')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = "
                                     "'customer_order_view'"));
        }
    } cleanUp;
    login();
    const struct
    {
        int id;
        bool ordered;
    } cases[] = {{12942, true}, {12943, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedPayer(c.id);
        seedWorkform(c.id, site(), 4, {}, c.id % 1000,
                     QStringLiteral("update workform set payer = %1, owner = %1 where wkf_id = %1").arg(c.id));
        if (c.ordered)
            seedBuyerOrder(c.id, c.id);
        const int job = c.id * 10 + 1;
        TSlotOverride<TRepairOrderNeighbours::EditWorkshopJobFn> editor(
            TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &request) {
                serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                                         "(%1, %2, 'Fékbetét csere', 4, 3)")
                              .arg(job)
                              .arg(c.id));
                request.jobId = job;
                return true;
            });
        QList<TBuyerOrdersRequest> asked;
        TSlotOverride chooser(TPartsServices::ShowBuyerOrdersSlot(), [&](TBuyerOrdersRequest &request) {
            asked << request;
            request.chosen = {c.id};
            return true;
        });
        const int before = int(dialogs.messages().size());
        bool takeOverEnabled = false;
        QString plate;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_jobs);
            plate = w->eb_lic_plate_num->text().trimmed();
            EXPECT_FALSE(w->b_orders->isEnabled()) << "no job yet";
            QTest::mouseClick(w->btn_new, Qt::LeftButton);
            takeOverEnabled = w->b_orders->isEnabled();
        });
        const QStringList shown = dialogs.messages().mid(before);
        EXPECT_TRUE(takeOverEnabled) << "the new job is open";
        if (!c.ordered) {
            EXPECT_TRUE(asked.isEmpty());
            EXPECT_TRUE(shown.filter(QStringLiteral("vevői rendelés")).isEmpty()) << shown.join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(shown.filter(QStringLiteral("vevői rendelés")).size(), 1) << shown.join(u'|').toStdString();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first().customerId, c.id);
        EXPECT_EQ(asked.first().orderTypes, QStringLiteral("1,13,15"));
        EXPECT_EQ(asked.first().plate, plate);
        EXPECT_FALSE(plate.isEmpty());
        EXPECT_EQ(serverValue(QStringLiteral("select wkf_id from buyer_order_head where buyer_order_head_id = %1")
                                  .arg(c.id)),
                  QString::number(c.id));
    }
}

// The main window's part search key on the jobs page: the current part row's number, an
// empty search on a labour row.
TEST_F(WorkformPageCommandsTest, ThePartSearchKeyOpensTheCurrentPart)
{
    login();
    seedWorkform(12945, site(), 4, {4}, 945,
                 QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_number, description, "
                                "quantity, price, discount, tax_rate, item_no, wkstat_id) values (1294519, 129451, "
                                "1, 'T-FEK-12945', 'Fékbetét', 1, 9000, 0, 27, 2, 2)"));
    TPartSearchKey key(session.get(), dm.get());
    ASSERT_TRUE(key.ready());
    open(12945, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        w->g_jobitem->setFocus();
        ASSERT_TRUE(w->q_jobitem->Locate(QStringLiteral("WITEM_ID"), 1294519, 0));
        TPartSearchKey::press(w->g_jobitem);
        ASSERT_TRUE(w->q_jobitem->Locate(QStringLiteral("WITEM_ID"), 129451, 0));
        TPartSearchKey::press(w->g_jobitem);
        // Any other key is the window's as before.
        QTest::keyClick(w->g_jobitem, Qt::Key_F8, Qt::ControlModifier);
    });
    EXPECT_EQ(key.searched, (QStringList{QStringLiteral("T-FEK-12945"), QString()}));
}

// Close on a page after the jobs settles a closed order whose jobs are all invoiced; on the
// jobs page, or with a job not yet invoiced, the status stays.
TEST_F(WorkformPageCommandsTest, CloseAfterTheJobsSettlesAnInvoicedOrder)
{
    login();
    const struct
    {
        int id, status, jobStatus;
        bool otherDataPage;
        const char *after;
    } cases[] = {{12947, 9, 12, true, "12"},
                 {12948, 18, 12, true, "19"},
                 {12949, 9, 12, false, "9"},
                 {12950, 9, 9, true, "9"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), c.status, {c.jobStatus}, c.id % 1000);
        bool closed = false;
        open(c.id, false, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(c.otherDataPage ? w->ts_marketing : w->ts_jobs);
            ASSERT_FALSE(w->btn_szamlaz->isEnabled());
            QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
            closed = !w->isVisible();
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = %1").arg(c.id)),
                  QString::fromLatin1(c.after));
    }
}

// The jobs page's further buttons: the parts issued to the order with its vehicle's data,
// the items numbered labour first where the site sorts them so, the change log of the whole
// order, of the current job and of the current item, the number label; on the base data
// the vehicle's repairs.
TEST_F(WorkformPageCommandsTest, TheJobPageListsAndPrints)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (12952, "
                             "100, 'wkf_labour_part_order', 'F', 'y')"));
    struct TCleanUp
    {
        ~TCleanUp() { serverSql(QStringLiteral("delete from system_params where param_id = 12952")); }
    } cleanUp;
    login();
    // Parts numbered before the job's labour line, a second labour line last.
    seedWorkform(12952, site(), 4, {4}, 952,
                 QStringLiteral("update work_item set item_no = 3 where witem_id = 129521"));
    serverSql(QStringLiteral(
        "insert into work_item (witem_id, job_id, witype_id, art_number, description, quantity, price, discount, "
        "tax_rate, item_no, wkstat_id) values (1295291, 129521, 1, 'T-SZURO-1', 'Olajszűrő', 1, 4000, 0, 27, 1, 2), "
        "(1295292, 129521, 1, 'T-OLAJ-1', 'Motorolaj', 4, 3000, 0, 27, 2, 2), (1295293, 129521, 2, null, "
        "'Átvizsgálás', 1, 8000, 0, 27, 4, 2)"));
    QStringList labels;
    TSlotOverride label(TRepairOrderNeighbours::PrintWorkformNumberLabelSlot(),
                        [&](const QString &number, const QString &plate, const QString &payer, const QString &adviser) {
                            labels << number << plate << payer << adviser;
                        });
    QStringList partsShown, historyFilters;
    QString number, plate, payer, adviser, firstItem;
    bool repairsShown = false;
    const auto history = [&](Tworkform_frm *w, TZButton *button) {
        OnModal<Twkf_history_frm> log([&](Twkf_history_frm *h) {
            historyFilters << h->HeadFilterLine();
            h->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(log.answered()) << button->objectName().toStdString();
        (void)w;
    };
    open(12952, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        number = w->e_wkf_number->text().trimmed();
        plate = w->eb_lic_plate_num->text().trimmed();
        payer = w->ce_payer->text().trimmed();
        adviser = w->dbc_advice->Text().trimmed();
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        {
            OnModal<Tworkmovelist_frm> parts([&](Tworkmovelist_frm *p) {
                partsShown << p->e_wnumber->text() << p->e_regnum->text() << p->e_km->text();
                p->close();
            });
            QTest::mouseClick(w->btn_parts, Qt::LeftButton);
        }
        ASSERT_TRUE(w->b_wfitem_order->isVisible());
        ASSERT_TRUE(w->b_wfitem_order->isEnabled());
        QTest::mouseClick(w->b_wfitem_order, Qt::LeftButton);
        w->q_jobitem->First();
        firstItem = WfField(w->q_jobitem, "DESCRIPTION").toString();
        history(w, w->btn_history);
        clickRow(w->g_job, 0);
        history(w, w->b_item_history);
        ASSERT_TRUE(w->q_jobitem->Locate(QStringLiteral("WITEM_ID"), 1295292, 0));
        clickRow(w->g_jobitem, w->q_jobitem->RecNo() - 1);
        history(w, w->b_item_history);
        QTest::mouseClick(w->b_barcode, Qt::LeftButton);
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        OnModal<Tjob_search_frm> repairs([&](Tjob_search_frm *r) {
            repairsShown = true;
            r->close();
        });
        QTest::mouseClick(w->btn_car_history, Qt::LeftButton);
    });
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(partsShown, (QStringList{number, plate, QStringLiteral("1000")}))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(witem_id, ',') from (select witem_id from work_item "
                                         "where job_id = 129521 order by item_no)")),
              QStringLiteral("129521,1295293,1295291,1295292"));
    EXPECT_EQ(firstItem, QStringLiteral("Munkadíj 129521")) << "the list is read again";
    EXPECT_EQ(historyFilters,
              (QStringList{QStringLiteral("   AND i.wkf_id = :wkfid"),
                           QStringLiteral("   AND i.wkf_modify_id = j.wkf_modify_id and j.job_id = :jobid"),
                           QStringLiteral("   AND i.wkf_modify_id = j.wkf_modify_id and j.witem_id = :witemid")}));
    EXPECT_EQ(labels, (QStringList{number, plate, payer, adviser}));
    EXPECT_TRUE(repairsShown);
}

// The order, or one job of it, to BYD: what the interface received and the confirmation;
// an order whose vehicle has no VIN is refused with the interface's text.
TEST_F(WorkformPageCommandsTest, TheOrderGoesToByd)
{
    login();
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner) values (12955, "
                             "'LGXCE4CB0P0012955', 'BYD-955', 2, 2), (12956, null, 'BYD-956', 2, 2)"));
    seedWorkform(12955, site(), 4, {4, 4}, 955, QStringLiteral("update workform set car_id = 12955 where wkf_id = 12955"));
    seedWorkform(12956, site(), 4, {4}, 956, QStringLiteral("update workform set car_id = 12956 where wkf_id = 12956"));
    bool sentJob = false, sentDeletion = false, sentWithoutVin = true;
    int before = 0;
    QStringList confirmations, refusals;
    open(12955, true, [&](Tworkform_frm *w) {
        before = int(dialogs.messages().size());
        sentJob = Tworkform_frm::SendBydRepairOrder(w, false, 129552);
        sentDeletion = Tworkform_frm::SendBydRepairOrder(w, true, 0);
        confirmations = dialogs.messages().mid(before);
    });
    open(12956, true, [&](Tworkform_frm *w) {
        before = int(dialogs.messages().size());
        sentWithoutVin = Tworkform_frm::SendBydRepairOrder(w, false, 129561);
        refusals = dialogs.messages().mid(before);
    });
    EXPECT_TRUE(sentJob);
    EXPECT_TRUE(sentDeletion);
    EXPECT_EQ(confirmations.filter(QStringLiteral("BYD-ba sikeresen elküldve")).size(), 2)
        << confirmations.join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(nvl(job_id, 0) || ':' || site_id || ':' || nvl(deleted, "
                                         "'-'), ',') from (select * from byd_repair_order_sync where wkf_id = 12955 "
                                         "order by sync_id)")),
              QStringLiteral("129552:%1:-,0:%1:y").arg(site()));
    EXPECT_FALSE(sentWithoutVin);
    EXPECT_EQ(refusals.filter(QStringLiteral("nincs alvázszáma")).size(), 1) << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.filter(QStringLiteral("sikeresen")).isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from byd_repair_order_sync where wkf_id = 12956")),
              QStringLiteral("0"));
}

// The item rows of the jobs page in their styles: a part without an article and a part
// sold below its purchase price each in its own, labour in the plain colours.
TEST_F(WorkformPageCommandsTest, ItemRowsTakeTheColoursOfTheirStyle)
{
    login();
    // The user's style sheet with the two styles, dropped after the case.
    const TestStyleSheet styles({{"Hiányzó alkatrész", 0x0000FF, 25}, {"Beszerzési ár alatt", 0x00FF00, 43}});
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, storeprice) values (12958, "
                             "'T-ARUL-12958', 'Féktárcsa', 5000)"));
    seedWorkform(12958, site(), 4, {4}, 958,
                 QStringLiteral("insert into work_item (witem_id, job_id, witype_id, art_id, art_number, description, "
                                "quantity, price, discount, tax_rate, item_no, wkstat_id) values (1295891, 129581, 1, "
                                "null, 'IDEGEN-1', 'Hozott alkatrész', 1, 2000, 0, 27, 2, 2), (1295892, 129581, 1, "
                                "12958, 'T-ARUL-12958', 'Féktárcsa', 1, 4000, 0, 27, 3, 8)"));
    QMap<int, QColor> brushes;
    QList<int> legend;
    TSlotOverride help(TPartsServices::ShowStyleHelpSlot(),
                       [&](QWidget *, const QList<int> &ids, const QStringList &) { legend = ids; });
    open(12958, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        ASSERT_TRUE(w->b_style_help->isVisible());
        QTest::mouseClick(w->b_style_help, Qt::LeftButton);
        ASSERT_TRUE(w->g_jobitem->OnCustomDrawRow);
        const TField *id = w->q_jobitem->FindField(QStringLiteral("WITEM_ID"));
        ASSERT_TRUE(id);
        for (int r = 0; r < w->g_jobitem->RowCount(); ++r) {
            QColor text(Qt::black), brush(Qt::white);
            w->g_jobitem->OnCustomDrawRow(r, false, text, brush);
            brushes[w->q_jobitem->ValueAt(w->g_jobitem->RowPosition(r), id).toInt()] = brush;
        }
    });
    EXPECT_EQ(legend, (QList<int>{25, 67, 70, 73, 148}));
    ASSERT_EQ(brushes.size(), 3);
    EXPECT_EQ(brushes.value(129581), QColor(Qt::white)) << "labour keeps the plain colours";
    QColor text, missing(Qt::white), belowCost(Qt::white);
    ApplyGridRowStyle(text, missing, 25, false, false);
    ApplyGridRowStyle(text, belowCost, 43, false, false);
    EXPECT_NE(missing, belowCost);
    EXPECT_EQ(brushes.value(1295891), missing);
    EXPECT_EQ(brushes.value(1295892), belowCost);
}

// Leaving the VIN of a BYD vehicle asks the maker's system once and fills the empty
// vehicle fields (a differing plate only when the user agrees), up to the saved document;
// a VIN it does not know is named, and another maker's VIN is not asked about.
TEST_F(WorkformPageCommandsTest, ABydVehicleTakesItsDataFromTheMaker)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('BydDmsInterface', "
                             "'get_vehicle_info')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from installed_interface where name = 'BydDmsInterface' and method = "
                                     "'get_vehicle_info'"));
        }
    } cleanUp;
    serverSql(QStringLiteral("insert into byd_vehicle values ('LGXCE4CB0P0012960', 'BYD-960', 'Kék', 'E960', "
                             "'SEAL', null, 'BEV', 'Elektromos', '2024-02-20 00:00:00', '2024-04-01 09:30:00', "
                             "'BYD')"));
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, payer, owner) values (12960, "
                             "'LGXCE4CB0P0012960', 'ABC-960', 2, 2), (12961, 'LGXCE4CB0P0012961', 'ABC-961', 2, 2), "
                             "(12962, 'WVWZZZ1KZ9W012962', 'ABC-962', 2, 2)"));
    login();
    for (int id : {12960, 12961, 12962})
        seedWorkform(id, site(), 4, {4}, id % 1000,
                     QStringLiteral("update workform set advisor = 3, export_type = 1, car_id = %1 where wkf_id = %1")
                         .arg(id));
    const auto leaveVin = [](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        typeInto(w->eb_vin, w->eb_vin->text());
        w->e_parkplace->setFocus();
    };
    const auto askedVins = [] {
        QStringList out;
        for (const QJsonArray &params :
             qiro::test::paramsOf(s_server->requests(false), QStringLiteral("BydDmsInterface.get_vehicle_info")))
            out << params.at(0).toObject().value(QStringLiteral("vin")).toString();
        return out;
    };
    QStringList vins;
    // Known to the maker: the empty fields filled, the plate after Yes, asked once.
    s_server->requests(true);
    dialogs.answerNext(mrYes);
    int before = int(dialogs.messages().size());
    QStringList filled;
    open(12960, true, [&](Tworkform_frm *w) {
        leaveVin(w);
        filled << w->eb_lic_plate_num->text() << w->eb_colour->text() << w->eb_motorserial->text()
               << w->TModel->text() << w->aFuel->text() << w->TBrand->text();
        w->eb_vin->setFocus();
        w->e_parkplace->setFocus();
        vins << askedVins();
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_EQ(dialogs.messages().mid(before).filter(QStringLiteral("Felülírja")).size(), 1)
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_EQ(filled, (QStringList{QStringLiteral("BYD-960"), QStringLiteral("Kék"), QStringLiteral("E960"),
                                   QStringLiteral("SEAL"), QStringLiteral("Elektromos"), QStringLiteral("BYD")}));
    const QList<QJsonObject> docs = savedDocuments();
    ASSERT_EQ(docs.size(), 1);
    EXPECT_EQ(docs.first().value(QStringLiteral("licence_plate_num")).toString(), QStringLiteral("BYD-960"));
    EXPECT_EQ(docs.first().value(QStringLiteral("first_install_date")).toString(),
              QStringLiteral("2024-04-01 00:00:00"));
    EXPECT_EQ(docs.first().value(QStringLiteral("product_date")).toString(), QStringLiteral("2024.2"));
    // Unknown to the maker: named, nothing filled.
    before = int(dialogs.messages().size());
    QString colour = QStringLiteral("<not read>");
    open(12961, true, [&](Tworkform_frm *w) {
        leaveVin(w);
        colour = w->eb_colour->text();
    });
    EXPECT_EQ(dialogs.messages().mid(before).filter(QStringLiteral("nem szerepel")).size(), 1)
        << dialogs.messages().mid(before).join(u'|').toStdString();
    EXPECT_TRUE(colour.isEmpty());
    // Another maker's VIN.
    open(12962, true, [&](Tworkform_frm *w) { leaveVin(w); });
    vins << askedVins();
    EXPECT_EQ(vins, (QStringList{QStringLiteral("LGXCE4CB0P0012960"), QStringLiteral("LGXCE4CB0P0012961")}));
}

// The vehicle's brand brings its own controls: a Suzuki order offers the Suzuki-Pro logo
// where the site prints it, a BYD vehicle's type is not chosen from the list, other brands
// have neither.
TEST_F(WorkformPageCommandsTest, TheBrandBringsItsOwnControls)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (12963, "
                             "100, 'suzuki_pro_logo', 'F', 'y')"));
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('BydDmsInterface', "
                             "'get_vehicle_info')"));
    struct TCleanUp
    {
        ~TCleanUp()
        {
            serverSql(QStringLiteral("delete from system_params where param_id = 12963"));
            serverSql(QStringLiteral("delete from installed_interface where name = 'BydDmsInterface' and method = "
                                     "'get_vehicle_info'"));
        }
    } cleanUp;
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (12963, 'SUZUKI'), (12964, 'BYD')"));
    serverSql(QStringLiteral("insert into car (car_id, vin_number, lic_plate_num, brand_id, payer, owner) values "
                             "(12963, 'TSMEYB21S00012963', 'SZK-963', 12963, 2, 2), (12964, 'LGXCE4CB0P0012964', "
                             "'BYD-964', 12964, 2, 2), (12965, 'WVWZZZ1KZ9W012965', 'VW-965', null, 2, 2)"));
    login();
    const struct
    {
        int id;
        bool logo, typeFromList;
    } cases[] = {{12963, true, true}, {12964, false, false}, {12965, false, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 4, {4}, c.id % 1000,
                     QStringLiteral("update workform set car_id = %1 where wkf_id = %1").arg(c.id));
        bool logo = !c.logo, typeFromList = !c.typeFromList;
        QString brand;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            brand = w->TBrand->text();
            logo = w->chk_suzuki_pro_logo->isVisibleTo(w);
            typeFromList = !w->dbc_fcj_model->SoftDisabled();
        });
        EXPECT_EQ(logo, c.logo) << brand.toStdString();
        EXPECT_EQ(typeFromList, c.typeFromList) << brand.toStdString();
    }
}

} // namespace
