// The repair order's manufacturer services against the reference server: the online
// warranty system's status read by its kinds of reply, the xFI queue and its page (only
// web addresses opened), the tablet's PIN, and the shopping lists of the e-catalogue (a
// list kept for the payer, a file) onto the order's catalogue job with the unknown part
// numbers told once.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zextctrls.h"
#include "rpc/rpcdataset.h"
#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/manufacturerrules.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "shell/runslot.h"
#include "workshop/ewanapi.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

using namespace workformtest;

namespace {

constexpr int kOrder = 13851;
constexpr int kCar = 13852;
constexpr int kPayer = 13853;
constexpr int kList = 13854;
constexpr int kArticle = 13855;

class WorkformServicesTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'Szolgáltatás Teszt Bt.')")
                      .arg(kPayer));
        // A Ford vehicle (brand 1) of the payer.
        serverSql(QStringLiteral("insert into car (car_id, ref_id, vin_number, lic_plate_num, brand_id, modell, payer, "
                                 "owner, stock_type, car_guid) values (%1, %1, 'WF0XXXGCDX8B13852', 'SRV-852', 1, "
                                 "'Focus', %2, %2, 0, '7E1C0A52-0000-4000-8000-000000013852')")
                      .arg(kCar)
                      .arg(kPayer));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id) values (%1, "
                                 "'H3-ECAT-1', 'Pollenszűrő', 1)")
                      .arg(kArticle));
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from installed_interface where name = 'ford_xfi_interface' and method = "
                                 "'xfi_case'"));
        serverSql(QStringLiteral("delete from system_params where param_id between 13860 and 13869"));
        serverSql(QStringLiteral("delete from ows_claim_status_reply where site_id = %1").arg(site()));
        serverSql(QStringLiteral("delete from wkf_ows_status where wkf_id = %1").arg(kOrder));
        serverSql(QStringLiteral("delete from ford_xfi_queue where wkf_id = %1").arg(kOrder));
        serverSql(QStringLiteral("delete from customer_tablet_queue where cus_id = %1").arg(kPayer));
        serverSql(QStringLiteral("delete from ecat_shoppinglist_item where head_id = %1").arg(kList));
        serverSql(QStringLiteral("delete from ecat_shoppinglist_head where head_id = %1").arg(kList));
        serverSql(QStringLiteral("delete from work_item where job_id in (select job_id from job where wkf_id = %1)")
                      .arg(kOrder));
        serverSql(QStringLiteral("delete from job where wkf_id = %1").arg(kOrder));
        serverSql(QStringLiteral("delete from workform where wkf_id = %1").arg(kOrder));
        serverSql(QStringLiteral("delete from article where art_id = %1").arg(kArticle));
        serverSql(QStringLiteral("delete from car where car_id = %1").arg(kCar));
        serverSql(QStringLiteral("delete from customer where cus_id = %1").arg(kPayer));
        WorkformSuite::TearDown();
    }

    // The order on the Ford vehicle, paid by the payer, with one catalogue job.
    void seedOrder()
    {
        seedWorkform(kOrder, site(), 2, {2}, 851,
                     QStringLiteral("update workform set car_id = %1, payer = %2, owner = %2, advisor = 3, "
                                    "export_type = 1 where wkf_id = %3")
                         .arg(kCar)
                         .arg(kPayer)
                         .arg(kOrder));
    }

    static void flag(int id, const char *code)
    {
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (%1, "
                                 "100, '%2', 'F', 'y')")
                      .arg(id)
                      .arg(QLatin1String(code)));
    }
    static void setting(int id, const char *code, const QString &value)
    {
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                                 "(%1, 100, '%2', 'S', '%3')")
                      .arg(id)
                      .arg(QLatin1String(code), value));
    }

    // A voucher prefix of the site made like the demo's repair-order prefix, under its own
    // value and description, of the given voucher format ("F": Ford) or none.
    static void copyPrefix(int id, const QString &value, const QString &description,
                           const QString &format = QString())
    {
        serverSql(
            QStringLiteral(
                "insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                "def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, "
                "book_id, description, format_system_type) select %1, '%2', site_id, movetype_id, "
                "in_out, def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, "
                "tax_id, book_id, '%3', %4 from prefix where prefix_id = 3")
                .arg(id)
                .arg(value, description, format.isEmpty() ? QStringLiteral("null") : u'\'' + format + u'\''));
    }

    // The part lines of the order: "number quantity" sorted.
    static QString partLines()
    {
        return serverValue(QStringLiteral("select group_concat(t, '|') from (select a.art_number || ' ' || "
                                          "printf('%.2f', w.quantity) t from work_item w join job j on j.job_id = "
                                          "w.job_id join article a on a.art_id = w.art_id where j.wkf_id = %1 and "
                                          "w.witype_id = 1 order by t)")
                               .arg(kOrder));
    }
};

TEST_F(WorkformServicesTest, TheOnlineWarrantyStatusReadSucceedsOnItsSuccessReplies)
{
    login();
    seedOrder();
    serverSql(QStringLiteral("insert into wkf_ows_status (ows_status_id, wkf_id, status_date, item_no, job_name, state, "
                             "remark) values (13856, %1, '2026-12-18 10:00:00', 1, 'Fékjavítás', 'ACCEPTED', "
                             "'Elfogadva')")
                  .arg(kOrder));
    const struct
    {
        const char *name;
        const char *reply; // none: the server's own "SUCCESS"
        bool success;
        const char *shown;
    } cases[] = {
        {"no reply set", nullptr, true, "A folyamat sikeresen véget ért"},
        {"empty", "EMPTY", true, "A folyamat sikeresen véget ért"},
        {"document with nothing left", R"({"requests_not_processed": []})", true, "A folyamat sikeresen véget ért"},
        {"failure text", "FAILED 42", false, "FAILED 42"},
        {"document with requests left", R"({"requests_not_processed": ["R1", "R2"]})", false, "R1, R2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("delete from ows_claim_status_reply where site_id = %1").arg(site()));
        if (c.reply)
            serverSql(QStringLiteral("insert into ows_claim_status_reply (site_id, reply) values (%1, '%2')")
                          .arg(site())
                          .arg(QString::fromUtf8(c.reply)));
        int rowsBefore = -1, rowsAfter = -1;
        open(kOrder, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setTabVisible(w->PageControl1->indexOf(w->ts_ows_status), true);
            w->PageControl1->setCurrentWidget(w->ts_ows_status);
            w->q_owsstatus->Close();
            rowsBefore = w->gd_owsstatus->RowCount();
            dialogs.clear();
            QTest::mouseClick(w->b_ows_status, Qt::LeftButton);
            rowsAfter = w->q_owsstatus->Active() ? w->gd_owsstatus->RowCount() : 0;
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(rowsBefore, 0);
        const QString shown = dialogs.messages().join(u'|');
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.shown))) << shown.toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("A beolvasás sikertelen!")), !c.success) << shown.toStdString();
        // Only a successful read shows the order's status rows again.
        EXPECT_EQ(rowsAfter, c.success ? 1 : 0);
    }
}

// The status row's answer file is offered for saving; a name that is a path is refused
// before anything is asked or copied.
TEST_F(WorkformServicesTest, AStatusRowsAnswerFileIsSavedOnlyUnderAPlainName)
{
    login();
    seedOrder();
    serverSql(QStringLiteral("insert into wkf_ows_status (ows_status_id, wkf_id, status_date, item_no, job_name, state, "
                             "response_xml_filename) values (13857, %1, '2026-12-18 10:00:00', 1, 'Fékjavítás', "
                             "'REJECTED', '../../etc/passwd')")
                  .arg(kOrder));
    bool enabledWithout = true, enabledWith = false;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setTabVisible(w->PageControl1->indexOf(w->ts_ows_status), true);
        enabledWithout = w->b_load_response_xml->isEnabled();
        w->PageControl1->setCurrentWidget(w->ts_ows_status);
        QCoreApplication::processEvents();
        enabledWith = w->b_load_response_xml->isEnabled();
        dialogs.clear();
        if (enabledWith)
            QTest::mouseClick(w->b_load_response_xml, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_FALSE(enabledWithout);
    EXPECT_TRUE(enabledWith);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Érvénytelen fájlnév: ../../etc/passwd")});
}

// "View" opens the job or the work item read only, whichever list had the focus.
TEST_F(WorkformServicesTest, ViewOpensTheJobOrTheItemWithoutChanges)
{
    login();
    seedOrder();
    QList<std::pair<int, bool>> jobsViewed;
    TSlotOverride jobs(TRepairOrderNeighbours::EditWorkshopJobSlot(), [&](JobEditRequest &r) {
        jobsViewed << std::pair{r.jobId, r.readOnly};
        return false;
    });
    struct TItemView
    {
        int itemId;
        bool editable, okAllowed, viewOnly, contentFixed;
    };
    QList<TItemView> itemsViewed;
    TSlotOverride items(TPartsServices::EditJobWorkItemSlot(), [&](TWorkItemEditRequest &r) {
        itemsViewed << TItemView{r.itemId, r.editable, r.okAllowed, r.viewOnly, r.contentFixed};
        return false;
    });
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        QCoreApplication::processEvents();
        w->g_job->setFocus();
        QCoreApplication::processEvents();
        QTest::mouseClick(w->viewbtn, Qt::LeftButton);
        w->g_jobitem->setFocus();
        QCoreApplication::processEvents();
        QTest::mouseClick(w->viewbtn, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown);
    ASSERT_EQ(jobsViewed.size(), 1);
    EXPECT_EQ(jobsViewed.at(0).first, kOrder * 10 + 1);
    EXPECT_TRUE(jobsViewed.at(0).second);
    ASSERT_EQ(itemsViewed.size(), 1);
    EXPECT_EQ(itemsViewed.at(0).itemId, kOrder * 10 + 1);
    EXPECT_FALSE(itemsViewed.at(0).editable);
    EXPECT_FALSE(itemsViewed.at(0).okAllowed);
    EXPECT_TRUE(itemsViewed.at(0).viewOnly);
    // The catalogue job's item keeps its content open to view.
    EXPECT_FALSE(itemsViewed.at(0).contentFixed);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from work_item where job_id = %1").arg(kOrder * 10 + 1)),
              QStringLiteral("1"));
}

// A test system tells the project interface about a saved order without its transfer set up
// (a live system needs the transfer's settings: see the save's cases).
TEST_F(WorkformServicesTest, ATestSystemTellsTheProjectInterfaceWithoutItsTransfer)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('wexlo_interface', 'execute')"));
    const QString before =
        serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'istestsys'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'istestsys'"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'wexlo_interface'"));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'istestsys'")
                      .arg(before == u"-" ? QStringLiteral("null") : u'\'' + before + u'\''));
    });
    login();
    // Made on the server and never numbered: each save tells the interface.
    seedWorkform(kOrder, site(), 4, {4}, 0,
                 QStringLiteral("update workform set car_id = %1, payer = %2, owner = %2, advisor = 3, export_type = "
                                "1 where wkf_id = %3")
                     .arg(kCar)
                     .arg(kPayer)
                     .arg(kOrder));
    s_server->requests(true);
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        EXPECT_TRUE(w->write_workform()) << dialogs.messages().join(u'|').toStdString();
    });
    const QList<QJsonArray> sent =
        qiro::test::paramsOf(s_server->requests(true), QStringLiteral("wexlo_interface.execute"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().at(0).toObject().value(QStringLiteral("wkf_id")).toInt(), kOrder);
}

// The replacement car: a new rental only on an open order and of a chosen kind, then the
// rental editor with the order's customers; none of it without the right.
TEST_F(WorkformServicesTest, AReplacementCarsNewRentalNeedsAnOpenOrderAndAKind)
{
    const qiro::test::KeptRows rentalFlag(s_server->port(), QStringLiteral("system_params"),
                                          QStringLiteral("code = 'use_rent_car'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_rent_car'"));
    serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'rent_jour_edit' from users where username = "
                             "'nagyb' union all select user_id, 'rent_jour_new' from users where username = 'nagyb'"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from zsm_user_right where function_code in ('rent_jour_edit', "
                                 "'rent_jour_new') and user_id in (select user_id from users where username = "
                                 "'nagyb')"));
    });
    login();
    seedOrder();
    TSlotOverride fleet(TRepairOrderNeighbours::FaDataModuleAvailableSlot(), [] { return true; });
    int kindToChoose = 0, kindsAsked = 0;
    TSlotOverride kinds(TRepairOrderNeighbours::ChooseBorrowTypeSlot(), [&](QWidget *, const QString &group) {
        EXPECT_EQ(group, QStringLiteral("S"));
        ++kindsAsked;
        return kindToChoose;
    });
    QList<TFixedAssetLend> opened;
    TSlotOverride lends(TRepairOrderNeighbours::EditFixedAssetLendSlot(), [&](const TFixedAssetLend &l) {
        opened << l;
        return true;
    });
    const struct
    {
        const char *name;
        int status, kind;
        bool kindAsked, rentalOpened, refused;
    } cases[] = {{"closed order", 9, 7, false, false, true},
                 {"no kind chosen", 2, 0, true, false, false},
                 {"a kind chosen", 2, 7, true, true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("update workform set wkstat_id = %1 where wkf_id = %2").arg(c.status).arg(kOrder));
        kindToChoose = c.kind;
        kindsAsked = 0;
        opened.clear();
        bool visible = false;
        open(kOrder, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            visible = w->btn_rentcar->isVisible();
            dialogs.clear();
            if (visible)
                QTest::mouseClick(w->btn_rentcar, Qt::LeftButton);
        });
        ASSERT_TRUE(m_shown);
        ASSERT_TRUE(visible);
        EXPECT_EQ(kindsAsked > 0, c.kindAsked);
        EXPECT_EQ(dialogs.messages().join(u'|').contains(QStringLiteral("Csak nyitott munkalapon")), c.refused)
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(opened.size(), c.rentalOpened ? 1 : 0);
        if (c.rentalOpened) {
            EXPECT_EQ(opened.at(0).borrowTypeId, 7);
            EXPECT_EQ(opened.at(0).lendId, 0);
            EXPECT_EQ(opened.at(0).payerId, kPayer);
            EXPECT_EQ(opened.at(0).workOrderId, kOrder);
            EXPECT_EQ(opened.at(0).status, c.status);
        }
    }
}

// The e-vignette label opens the check page of the installation's country.
TEST_F(WorkformServicesTest, TheEVignetteLabelOpensTheCountrysCheckPage)
{
    login();
    seedOrder();
    QList<QUrl> opened;
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const auto restore = qScopeGuard([&] { qiro::SetUrlOpener(previous); });
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->ZLabel77->isVisible());
        QTest::mouseClick(w->ZLabel77, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown);
    // The reference installation is Hungarian: its page, no query of the plate.
    ASSERT_EQ(dm->DefaultCountryData().country_code_iso_code.toUpper(), QStringLiteral("HU"));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(qiro::repairorder::DefaultVignettePages().hungarian)});
}

// The Ford order goes to the xFI queue from the Ford data page at any time and from its
// documents once it has any; the downtime page opens only as a web address; without the
// site's xFI switch neither command is offered.
TEST_F(WorkformServicesTest, AFordOrderGoesToTheXfiQueueAndOpensOnlyAWebDowntimePage)
{
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('ford_xfi_interface', "
                             "'xfi_case')"));
    const QString activeBefore = serverValue(
        QStringLiteral("select nvl(flag, '-') from system_params where code = 'ford_xfi_active'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'ford_xfi_active'"));
    // The order stands on a prefix of the Ford voucher format, so its Ford data page shows.
    copyPrefix(42020, QStringLiteral("FXQ"), QStringLiteral("Ford munkalap"), QStringLiteral("F"));
    QList<QUrl> opened;
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const auto restore = qScopeGuard([&] {
        qiro::SetUrlOpener(previous);
        serverSql(QStringLiteral("delete from invoice where inv_id = 42021"));
        serverSql(QStringLiteral("delete from prefix where prefix_id = 42020"));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'ford_xfi_active'")
                      .arg(activeBefore == u"-" || activeBefore == u"<none>" ? QStringLiteral("null")
                                                                             : u'\'' + activeBefore + u'\''));
    });
    const auto relogin = [&] {
        // The settings are read at login.
        base.reset();
        dm.reset();
        session.reset();
        login();
    };
    const struct
    {
        const char *name, *address;
        bool opens;
    } pages[] = {{"web page", "https://xfi.example/downtime?vin=", true},
                 {"local file", "file:///tmp/xfi?vin=", false},
                 {"script", "javascript:alert(1)//", false}};
    for (const auto &p : pages) {
        SCOPED_TRACE(p.name);
        serverSql(QStringLiteral("delete from system_params where param_id = 13861"));
        setting(13861, "ford_xfi_downtime_alert_url", QString::fromLatin1(p.address));
        relogin();
        if (p.opens) {
            seedOrder();
            serverSql(QStringLiteral("update workform set wkf_prefix = 'FXQ' where wkf_id = %1").arg(kOrder));
            // Before the vehicle has arrived there is no downtime to report.
            bool linkBeforeArrival = true;
            open(kOrder, true, [&](Tworkform_frm *w) {
                ASSERT_TRUE(qiro::test::showAndActivate(w));
                linkBeforeArrival = w->b_xfi_hyperlink->isEnabled();
            });
            ASSERT_TRUE(m_shown);
            EXPECT_FALSE(linkBeforeArrival);
            serverSql(QStringLiteral("update workform set arrdate = '2026-12-15 09:00:00' where wkf_id = %1")
                          .arg(kOrder));
        }
        opened.clear();
        bool fordPageSend = false, documentsSend = true;
        open(kOrder, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_basedata);
            QCoreApplication::processEvents();
            fordPageSend = w->b_send_xfi_1->isVisible();
            dialogs.clear();
            if (fordPageSend)
                QTest::mouseClick(w->b_send_xfi_1, Qt::LeftButton);
            ASSERT_TRUE(w->b_xfi_hyperlink->isVisible());
            QTest::mouseClick(w->b_xfi_hyperlink, Qt::LeftButton);
            // The order has no documents yet.
            w->PageControl1->setCurrentWidget(w->ts_invoices);
            QCoreApplication::processEvents();
            EXPECT_TRUE(w->b_send_xfi->isVisible());
            documentsSend = w->b_send_xfi->isEnabled();
        });
        ASSERT_TRUE(m_shown);
        EXPECT_TRUE(fordPageSend);
        EXPECT_FALSE(documentsSend);
        if (p.opens) {
            ASSERT_EQ(opened.size(), 1);
            EXPECT_EQ(opened.at(0).toString(), QStringLiteral("https://xfi.example/downtime?vin=WF0XXXGCDX8B13852"));
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("A cím nem nyitható meg")))
                << dialogs.messages().join(u'|').toStdString();
        }
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("xFI sorba")));
    }
    // An invoice of the order: the documents' command sends it.
    serverSql(QStringLiteral(
                  "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                  "perform_date, wkf_id, to_pay, inv_value, wptype_id) values (42021, 1, 'FXQ', %1, "
                  "'FXQ-2026/42021', '2026-12-18 00:00:00', '2026-12-18 00:00:00', %2, 12700, 10000, 1)")
                  .arg(kPayer)
                  .arg(kOrder));
    bool documentsSend = false;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        documentsSend = w->b_send_xfi->isVisible() && w->b_send_xfi->isEnabled();
        dialogs.clear();
        if (documentsSend)
            QTest::mouseClick(w->b_send_xfi, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(documentsSend);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("xFI sorba")));
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select group_concat(kind || '/' || dsr_flag, ',') from ford_xfi_queue where "
                              "wkf_id = %1")
                              .arg(kOrder)),
              QStringLiteral("DSR/y,DSR/y,DSR/y,DSR/y"));
    // Without the site's switch the interface alone offers neither command.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'ford_xfi_active'"));
    relogin();
    bool offered = true;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        offered = !w->b_send_xfi->isHidden() || !w->b_send_xfi_1->isHidden();
    });
    ASSERT_TRUE(m_shown);
    EXPECT_FALSE(offered);
}

TEST_F(WorkformServicesTest, TheTabletMarksThePayerAndShowsThePin)
{
    const QString before = serverValue(
        QStringLiteral("select nvl(flag, '-') from system_params where code = 'qiroconnect_salesforce_tablet_enabled'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_salesforce_tablet_enabled'"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = "
                                 "'qiroconnect_salesforce_tablet_enabled'")
                      .arg(before == u"-" ? QStringLiteral("null") : u'\'' + before + u'\''));
    });
    login();
    seedOrder();
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_TRUE(w->bt_tablet->isVisible());
        dialogs.clear();
        QTest::mouseClick(w->bt_tablet, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown);
    const QString pin = QString::number(dm->LoggedUserData().id);
    EXPECT_TRUE(dialogs.messages().join(u'|').endsWith(QStringLiteral("Váš PIN ") + pin))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_tablet_queue where cus_id = %1").arg(kPayer)),
              QStringLiteral("1"));
}

TEST_F(WorkformServicesTest, AnEcatListComesOntoTheCatalogueJobWithItsUnknownNumbersToldOnce)
{
    login();
    // A Ford workshop: the shopping lists and the online warranty are the maker's.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    seedOrder();
    serverSql(QStringLiteral("insert into ecat_shoppinglist_head (head_id, name, cus_id, vin, mileage, key_code) "
                             "values (%1, 'Lista 854', %2, 'WF0XXXGCDX8B13852', 45678, 'K-854')")
                  .arg(kList)
                  .arg(kPayer));
    serverSql(QStringLiteral("insert into ecat_shoppinglist_item (item_id, head_id, item_type, item_code, quantity) "
                             "values (138541, %1, 'SPN', 'h3-ecat-1', 2), (138542, %1, 'SPN', 'H3-NINCS', 1), "
                             "(138543, %1, 'SPN', 'H3-NINCS', 3)")
                  .arg(kList));
    int chosenFor = 0;
    TSlotOverride chooser(TPartsServices::ChooseEcatShoppingListSlot(),
                          [&](QWidget *, int customer, int &head, QString &name) {
                              chosenFor = customer;
                              head = kList;
                              name = QStringLiteral("Lista 854");
                              return true;
                          });
    double mileage = 0;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        ASSERT_TRUE(w->btnECAT->isVisible());
        dialogs.clear();
        dialogs.answerNext(mrOk);  // the unknown numbers
        dialogs.answerNext(mrYes); // the list deleted
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
        mileage = w->ce_kmno->Value();
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(chosenFor, kPayer);
    EXPECT_EQ(partLines(), QStringLiteral("H3-ECAT-1 2.00"));
    const QStringList shown = dialogs.messages();
    ASSERT_GE(shown.size(), 2) << shown.join(u'|').toStdString();
    EXPECT_EQ(shown.at(0).count(QStringLiteral("H3-NINCS")), 1) << shown.at(0).toStdString();
    EXPECT_TRUE(shown.at(1).contains(QStringLiteral("Lista 854"))) << shown.at(1).toStdString();
    EXPECT_DOUBLE_EQ(mileage, 45678);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ecat_shoppinglist_head where head_id = %1").arg(kList)),
              QStringLiteral("0"));
}

// An order kept in the diagnostic system takes the parts list its catalogue wrote: a
// quantity that is no number is one piece.
TEST_F(WorkformServicesTest, TheDiagnosticSystemsPartsListTakesAnUnreadableQuantityAsOnePiece)
{
    serverSql(QStringLiteral("insert or ignore into installed_interface (name, method) values ('MercedesXentryDmsInterface', "
                             "'parts_list_case')"));
    const QString folder = EwanApiTempFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString listPath = folder + QStringLiteral("shoppinglist.xfr");
    const auto restore = qScopeGuard([&] {
        QFile::remove(listPath);
        serverSql(QStringLiteral("delete from installed_interface where name = 'MercedesXentryDmsInterface' and "
                                 "method = 'parts_list_case'"));
    });
    {
        QFile list(listPath);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write("#shoppinglist#\nH3-ECAT-1|Pollenszűrő|abc\nH3-ECAT-1|Pollenszűrő|2,5\nH3-NINCS|Ismeretlen|1\n");
    }
    login();
    seedOrder();
    serverSql(QStringLiteral("update workform set xentry_id = 'X-13851' where wkf_id = %1").arg(kOrder));
    bool listShown = false;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        QCoreApplication::processEvents();
        listShown = w->p_xentry->isVisible();
        dialogs.clear();
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(listShown);
    EXPECT_EQ(partLines(), QStringLiteral("H3-ECAT-1 1.00|H3-ECAT-1 2.50"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("H3-NINCS")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(WorkformServicesTest, AnEcatFileTakesItsPartAndLabourLinesWithUnreadableQuantitiesAsNone)
{
    flag(13863, "ecat_import_from_file");
    login();
    seedOrder();
    QString askedVin;
    TSlotOverride reader(TRepairOrderNeighbours::ImportEcatShoppingListFileSlot(),
                         [&](QWidget *, const QString &vin, TEcatShoppingListFile &file) {
                             askedVin = vin;
                             file.types = {QStringLiteral("SPN"), QStringLiteral("TXT"), QStringLiteral("spn"),
                                           QStringLiteral("SPN")};
                             file.codes = {QStringLiteral("H3-ECAT-1"), QStringLiteral("H3-ECAT-1"),
                                           QStringLiteral("H3-ECAT-1"), QStringLiteral("H3-NINCS")};
                             file.quantities = {QStringLiteral("1.5"), QStringLiteral("5"), QStringLiteral("abc"),
                                                QStringLiteral("2")};
                             file.descriptions = {QStringLiteral("Szűrő"), QStringLiteral("Megjegyzés"),
                                                  QStringLiteral("Szűrő"), QStringLiteral("Ismeretlen")};
                             return true;
                         });
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_jobs);
        dialogs.clear();
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(askedVin, QStringLiteral("WF0XXXGCDX8B13852"));
    EXPECT_EQ(partLines(), QStringLiteral("H3-ECAT-1 0.00|H3-ECAT-1 1.50"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("H3-NINCS")))
        << dialogs.messages().join(u'|').toStdString();
}

// An order whose warranty goes to the online system, on a prefix of its own, with one
// warranty job whose claim head the warranty button writes.
class WorkformShipmentTest : public WorkformServicesTest
{
protected:
    void SetUp() override
    {
        WorkformServicesTest::SetUp();
        m_onlineBefore =
            serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'qiroconnect_enabled'"));
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_enabled'"));
        copyPrefix(kPrefix, QStringLiteral("GS"), QStringLiteral("Garanciális szállítás"));
        copyPrefix(kShipmentPrefix, QStringLiteral("SZL"), QStringLiteral("Szállítólevél"));
        // The claim's lines are changed by those who may change claims.
        grantClaimChanges(true);
    }
    static void grantClaimChanges(bool granted)
    {
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'guar_req_mod' and user_id in "
                                 "(select user_id from users where username = 'nagyb')"));
        if (granted)
            serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'guar_req_mod' from users where "
                                     "username = 'nagyb'"));
    }
    void TearDown() override
    {
        grantClaimChanges(false);
        for (const QString &sql :
             {QStringLiteral("delete from move_temp_item where temp_id in (select temp_id from move_temp_head where "
                             "original_id = %1)"),
              QStringLiteral("delete from move_temp_head where original_id = %1"),
              QStringLiteral("delete from guar_temp_item where voucher_id in (select voucher_id from guar_temp where "
                             "wkf_id = %1)"),
              QStringLiteral("delete from guar_temp_job where voucher_id in (select voucher_id from guar_temp where "
                             "wkf_id = %1)"),
              QStringLiteral("delete from guar_temp where wkf_id = %1"),
              QStringLiteral("delete from job_guar_datas where job_id in (select job_id from job where wkf_id = %1)")})
            serverSql(sql.arg(kOrder));
        serverSql(QStringLiteral("delete from site_interface_dealer_code where site_interface_dealer_code_id = %1")
                      .arg(kPrefix));
        serverSql(QStringLiteral("delete from prefix_items where prefix_id = %1").arg(kPrefix));
        serverSql(QStringLiteral("delete from prefix where prefix_id in (%1, %2)").arg(kPrefix).arg(kShipmentPrefix));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'qiroconnect_enabled'")
                      .arg(m_onlineBefore == u"-" ? QStringLiteral("null") : u'\'' + m_onlineBefore + u'\''));
        WorkformServicesTest::TearDown();
    }

    void seedClaimOrder()
    {
        serverSql(QStringLiteral("insert into site_interface_dealer_code (site_interface_dealer_code_id, site_id, "
                                 "brand_id, interface_type_id, dealer_code, is_default) values (%1, %2, 1, 7, "
                                 "'FD0931', 'Y')")
                      .arg(kPrefix)
                      .arg(site()));
        seedWorkform(kOrder, site(), 9, {9}, 851,
                     QStringLiteral("update workform set wptype_id = 3, car_id = %1, brand_id = 1, payer = %2, owner = "
                                    "%2, wkf_prefix = 'GS', use_ows = 'y', cldate = '2026-12-17 16:00:00' where "
                                    "wkf_id = %3")
                         .arg(kCar)
                         .arg(kPayer)
                         .arg(kOrder));
        serverSql(QStringLiteral("update job set wptype_id = 3, job_item_no = 1, description = 'Fékcső csere', "
                                 "programcode = 'P13' where wkf_id = %1")
                      .arg(kOrder));
        serverSql(QStringLiteral("insert into job_guar_datas (job_id, claim_type_code) values (%1, '11')")
                      .arg(kOrder * 10 + 1));
    }

    // Opens the order, puts its job onto the claim head first when asked, and presses "To
    // shipment" on the warranty sheet; the messages shown by the press.
    QString pressShipment(bool claimFirst, bool *owsMode = nullptr)
    {
        QString shown;
        open(kOrder, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            if (owsMode)
                *owsMode = w->OwsMode();
            Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
            if (claimFirst)
                QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
            w->pg_jobs_to_inv->setCurrentWidget(v.page);
            QCoreApplication::processEvents();
            ASSERT_TRUE(v.items->Active() && v.items->RecordCount() == 2) << dialogs.messages().join(u'|').toStdString();
            ASSERT_TRUE(w->btn_ows_shipment->isVisible());
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->btn_ows_shipment, Qt::LeftButton);
            shown = dialogs.messages().mid(before).join(u'|');
        });
        EXPECT_TRUE(m_shown);
        return shown;
    }

    static QString shipmentDrafts()
    {
        return serverValue(QStringLiteral("select count(*) || '/' || coalesce(max(customer), 0) || '/' || "
                                          "coalesce(max(prefix), '-') from move_temp_head where original_id = %1 and "
                                          "service_type = 2")
                               .arg(kOrder));
    }

    static constexpr int kPrefix = 13857, kShipmentPrefix = 13858;
    QString m_onlineBefore;
};

TEST_F(WorkformShipmentTest, AShipmentWantsTheWarrantyCustomerItsPrefixAndCertifiedLinesBeforeAnyDraft)
{
    login();
    seedClaimOrder();
    bool owsMode = false;
    // No warranty customer on the order's prefix.
    EXPECT_TRUE(pressShipment(true, &owsMode).contains(QStringLiteral("Prefix \"GS\" has no set partner for Guarantees !")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(owsMode);
    EXPECT_EQ(shipmentDrafts(), QStringLiteral("0/0/-"));
    // The customer, but no shipment voucher prefix.
    serverSql(QStringLiteral("update prefix set guar_customer = %1 where prefix_id = %2").arg(kPayer).arg(kPrefix));
    EXPECT_TRUE(pressShipment(false).contains(QStringLiteral("has no paytype Shipment !")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shipmentDrafts(), QStringLiteral("0/0/-"));
    // The prefix, but the manufacturer neither accepted nor certified the labour line.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id, item_prefix_id) values (%1, 2, %2)")
                  .arg(kPrefix)
                  .arg(kShipmentPrefix));
    const QString uncertified = pressShipment(false);
    EXPECT_TRUE(uncertified.contains(QStringLiteral("has no certified value !"))) << uncertified.toStdString();
    EXPECT_TRUE(uncertified.contains(QStringLiteral(" - Munkadíj %1").arg(kOrder * 10 + 1))) << uncertified.toStdString();
    EXPECT_EQ(shipmentDrafts(), QStringLiteral("0/0/-"));
    // Certified: the shipment draft goes to the warranty customer under the shipment prefix
    // with the claimed job.
    serverSql(QStringLiteral("update guar_temp_item set reconciliation_quantity = 1 where voucher_id in (select "
                             "voucher_id from guar_temp where wkf_id = %1)")
                  .arg(kOrder));
    const QString shipped = pressShipment(false);
    EXPECT_FALSE(shipped.contains(QStringLiteral("!"))) << shipped.toStdString();
    EXPECT_EQ(shipmentDrafts(), QStringLiteral("1/%1/SZL").arg(kPayer));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item i join move_temp_head h on h.temp_id = "
                                         "i.temp_id where h.original_id = %1 and h.service_type = 2")
                              .arg(kOrder))
                  .toInt() > 0,
              true);
}

// Unticking "OWS" takes the order's warranty off the online system: the approval number's
// caption and the online status page follow the box.
TEST_F(WorkformShipmentTest, TheOwsBoxDecidesTheApprovalCaptionAndTheStatusPage)
{
    login();
    // A Ford workshop: the shopping lists and the online warranty are the maker's.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    seedClaimOrder();
    struct TSeen
    {
        QString caption;
        bool statusPage = false, owsMode = false;
    };
    QList<TSeen> seen;
    QString captions;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        captions = w->chk_ows->text() + u'|' + w->chk_tendervalue->text() + u'|' + w->b_print->text() + u'|' +
                   w->btn_rentcar->text() + u'|' + w->chk_print_by_items->text();
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        QCoreApplication::processEvents();
        const auto look = [&] {
            TSeen s;
            for (QLabel *label : w->findChildren<QLabel *>())
                if (label->buddy() == w->e_guarconfirm)
                    s.caption = label->text();
            s.statusPage = w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->ts_ows_status));
            s.owsMode = w->OwsMode();
            seen << s;
        };
        ASSERT_TRUE(w->chk_ows->isVisible());
        look();
        QTest::mouseClick(w->chk_ows, Qt::LeftButton);
        look();
        QTest::mouseClick(w->chk_ows, Qt::LeftButton);
        look();
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    // The boxes and buttons say what they do.
    EXPECT_EQ(captions, QStringLiteral("Garancia feladás OWS-be|Árajánlat értéke|Ml.nyomtat|Csere gépkocsi|"
                                        "Ügyfél példány tételes"));
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen.at(0).caption, QStringLiteral("OWS igényszám"));
    EXPECT_TRUE(seen.at(0).owsMode);
    EXPECT_TRUE(seen.at(0).statusPage);
    EXPECT_EQ(seen.at(1).caption, QStringLiteral("Jav. eng.szám"));
    EXPECT_FALSE(seen.at(1).owsMode);
    EXPECT_FALSE(seen.at(1).statusPage);
    EXPECT_EQ(seen.at(2).caption, QStringLiteral("OWS igényszám"));
    EXPECT_TRUE(seen.at(2).statusPage);
}

// The warranty tabs follow the claim: a claim to the online system shows its status page,
// the accepted columns and the export group; without the claim none of the claim's
// columns, the page or "Rendszeresen karbantartott" is left showing.
TEST_F(WorkformShipmentTest, TheWarrantyTabsShowWhatTheClaimsSystemCarries)
{
    login();
    seedClaimOrder();
    QList<TWarrantyTabsSeen> seen;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_basedata);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->chk_ows->isVisible());
        seen << warrantyTabsOf(w);
        QTest::mouseClick(w->chk_ows, Qt::LeftButton);
        seen << warrantyTabsOf(w);
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    ASSERT_EQ(seen.size(), 2);
    EXPECT_TRUE(seen.at(0).guarPage);
    EXPECT_TRUE(seen.at(0).statusPage);
    EXPECT_TRUE(seen.at(0).maintained);
    EXPECT_TRUE(seen.at(0).exportGroup);
    EXPECT_EQ(seen.at(0).columns,
              (QStringList{QStringLiteral("reconciliation_quantity"), QStringLiteral("Accept_value_part"),
                           QStringLiteral("Accept_value_labour"), QStringLiteral("Accept_value_other")}));
    EXPECT_FALSE(seen.at(1).guarPage);
    EXPECT_FALSE(seen.at(1).statusPage);
    EXPECT_FALSE(seen.at(1).maintained);
    EXPECT_FALSE(seen.at(1).exportGroup);
    EXPECT_EQ(seen.at(1).columns, QStringList());
}

// The order's status page lists what the online system reported for the order's sent
// claims, by the claim's job, beside the rows kept by order.
TEST_F(WorkformShipmentTest, TheStatusPageListsTheEventsOfTheOrdersSentClaims)
{
    login();
    seedClaimOrder();
    serverSql(
        QStringLiteral("insert into guar_temp (voucher_id, site_id, guar_request, wkf_id) values (42001, %1, "
                       "'H1-42001', %2), (42002, %1, 'H1-42002', 13999)")
            .arg(site())
            .arg(kOrder));
    serverSql(QStringLiteral(
        "insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, complaintdescription) "
        "values (42001, 42001, 1, 'Fékcső szivárog')"));
    serverSql(
        QStringLiteral("insert into guar_ows_status_event (event_id, guar_request, send_date, job_item_no, "
                       "description, ows_status_id, exception_str, response_xml_filename) values (42001, "
                       "'H1-42001', '2026-12-18 09:00:00', 1, 'Igény elküldve', 1, null, null), (42002, "
                       "'H1-42001', '2026-12-19 09:00:00', 1, 'Igény elbírálva', 3, 'Nincs fotó', "
                       "'h1_42002.xml'), (42003, 'H1-42002', '2026-12-19 10:00:00', 1, 'Másik munkalap', 2, "
                       "null, null)"));
    serverSql(QStringLiteral(
                  "insert into wkf_ows_status (ows_status_id, wkf_id, status_date, item_no, job_name, state, "
                  "remark) values (42004, %1, '2026-12-17 10:00:00', 1, 'Fékjavítás', 'ACCEPTED', "
                  "'Elfogadva')")
                  .arg(kOrder));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from guar_ows_status_event where event_id between 42001 and 42003"));
        serverSql(QStringLiteral("delete from guar_temp_job where guar_temp_job_id = 42001"));
        serverSql(QStringLiteral("delete from guar_temp where voucher_id in (42001, 42002)"));
    });
    QStringList rows;
    bool answerFile = false;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_TRUE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->ts_ows_status)));
        w->PageControl1->setCurrentWidget(w->ts_ows_status);
        QCoreApplication::processEvents();
        for (int r = 0; w->q_owsstatus->Active() && r < w->q_owsstatus->RecordCount(); ++r) {
            w->q_owsstatus->SetRecNo(r + 1);
            rows << w->q_owsstatus->FieldByName(QStringLiteral("job_name"))->AsString() + u'/' +
                        w->q_owsstatus->FieldByName(QStringLiteral("state"))->AsString() + u'/' +
                        w->q_owsstatus->FieldByName(QStringLiteral("remark"))->AsString();
        }
        w->q_owsstatus->First();
        answerFile = w->b_load_response_xml->isEnabled();
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown);
    // Newest first; the other order's claim is not listed.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Fékcső szivárog/Elutasítva/Nincs fotó"),
                                 QStringLiteral("Fékcső szivárog/Nyitott/Igény elküldve"),
                                 QStringLiteral("Fékjavítás/ACCEPTED/Elfogadva")}));
    EXPECT_TRUE(answerFile);
}

// A claim is exported while it has lines and no send date, its repair date typed only
// then; a claim with a send date offers neither. While the export is still to be done the
// claim alone does not make the bills.
TEST_F(WorkformShipmentTest, AClaimIsExportedOnlyBeforeItIsSent)
{
    login();
    seedClaimOrder();
    struct
    {
        bool exportable = false, repairDateTyped = false, bills = false;
    } before, sent;
    const auto look = [&](auto &seen, bool claimFirst) {
        open(kOrder, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            if (claimFirst)
                QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
            // The warranty customer's invoice of the job is dropped: the claim alone is left.
            Tworkform_frm::TPayerSheetView &customer = w->PayerSheet(10);
            w->pg_jobs_to_inv->setCurrentWidget(customer.page);
            QCoreApplication::processEvents();
            dialogs.setDefaultAnswer(mrYes);
            while (WfHasRows(customer.items) && w->btn_delete_invitem->isEnabled())
                QTest::mouseClick(w->btn_delete_invitem, Qt::LeftButton);
            ASSERT_FALSE(WfHasRows(customer.items)) << dialogs.messages().join(u'|').toStdString();
            w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(3).page);
            QCoreApplication::processEvents();
            ASSERT_TRUE(w->PayerSheet(3).items->Active()) << dialogs.messages().join(u'|').toStdString();
            seen.exportable = w->btn_export_to_ows->isEnabled();
            seen.repairDateTyped = !w->de_repair_date->SoftDisabled();
            seen.bills = w->btn_szamlaz->isEnabled();
        });
        ASSERT_TRUE(m_shown);
    };
    look(before, true);
    serverSql(QStringLiteral("update guar_temp set send_date = '2026-12-18 10:00:00' where wkf_id = %1").arg(kOrder));
    look(sent, false);
    EXPECT_TRUE(before.exportable);
    EXPECT_TRUE(before.repairDateTyped);
    EXPECT_FALSE(before.bills);
    EXPECT_FALSE(sent.exportable);
    EXPECT_FALSE(sent.repairDateTyped);
    EXPECT_TRUE(sent.bills);
}

TEST_F(WorkformShipmentTest, TheAcceptedValuesBecomeTheClaimLinesNet)
{
    login();
    seedClaimOrder();
    bool owsMode = false;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        owsMode = w->OwsMode();
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
    });
    ASSERT_TRUE(owsMode);
    // The manufacturer accepted 7500 of the labour line claimed at 10000.
    serverSql(QStringLiteral("update guar_temp_item set accept_value = 7500, reconciliation_quantity = 1 where "
                             "voucher_id in (select voucher_id from guar_temp where wkf_id = %1)")
                  .arg(kOrder));
    double shownNet = 0;
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        w->pg_jobs_to_inv->setCurrentWidget(v.page);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->btn_ows_price->isVisible());
        QTest::mouseClick(w->btn_ows_price, Qt::LeftButton);
        ASSERT_TRUE(v.items->Locate(QStringLiteral("WITYPE_ID"), 2, 0));
        shownNet = qiro::repairorder::WfField(v.items, "netto").toDouble();
    });
    EXPECT_EQ(serverValue(QStringLiteral("select cast(i.netto as integer) from guar_temp_item i join guar_temp g on "
                                         "g.voucher_id = i.voucher_id where g.wkf_id = %1")
                              .arg(kOrder)),
              QStringLiteral("7500"));
    EXPECT_DOUBLE_EQ(shownNet, 7500);
}

// Taking the accepted prices and handing the claim to shipment change the claim's lines:
// they are offered to those who may change them, as Modify is.
TEST_F(WorkformShipmentTest, TheClaimPanelsButtonsAreOfferedAsModifyIs)
{
    login();
    seedClaimOrder();
    open(kOrder, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
    });
    for (const bool granted : {false, true}) {
        SCOPED_TRACE(granted ? "may change claims" : "may not change claims");
        grantClaimChanges(granted);
        login();
        open(kOrder, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
            w->pg_jobs_to_inv->setCurrentWidget(v.page);
            QCoreApplication::processEvents();
            ASSERT_TRUE(v.items->Active() && v.items->RecordCount() == 2);
            ASSERT_TRUE(w->btn_ows_price->isVisible());
            EXPECT_EQ(w->btn_modify_invitem->isEnabled(), granted);
            EXPECT_EQ(w->btn_ows_price->isEnabled(), granted);
            EXPECT_EQ(w->btn_ows_shipment->isEnabled(), granted);
        });
    }
}

} // namespace
