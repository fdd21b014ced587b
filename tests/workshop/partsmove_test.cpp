// The parts move window of a repair-order item. The rules without a window as tables:
// whose prices apply, the sign of a quantity and the return limit, what may be issued
// from a stock row, which payment types take any discount, scanned codes, and the
// job-item parameters. Then the window against the reference server offscreen, opened
// by its opener as the parts issue window opens it, driven by keys and the mouse: the
// rear pads scanned onto the wiper job of MSZ-2026/000501 and issued from the service
// store onto the issue voucher; more front discs than the store holds (and a locator
// under stock-taking) refused with nothing written and the window kept open by a
// scanned "OK"; a finished job refused; a reservation on a job not yet started that
// makes a buyer order on the server; the developer launcher opening the window.

#include "../masterdata/registertestsupport.h"
#include "qtwait.h"
#include "testpaths.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "workshop/partsmove.h"
#include "workshop/partsmovelogic.h"
#include "workshop/workshopmodule.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace registertest;
using namespace qiro::workshop;

namespace {

TEST(PartsMoveRules, PricesOfTheInsurerTheGuaranteeCustomerOrThePayer)
{
    struct Case
    {
        int insurer, guarantee, paymentType;
        const char *locality;
        int expected;
    } cases[] = {{0, 7, 2, "CZ", 7}, {0, 7, 2, "SK", 7}, {0, 7, 2, "HU", 3}, {0, 7, 1, "CZ", 3},
                 {5, 7, 2, "CZ", 5}, {5, 0, 1, "HU", 5}, {0, 0, 2, "CZ", 3}};
    for (const Case &c : cases)
        EXPECT_EQ(PartsMovePriceCustomer(c.insurer, c.guarantee, c.paymentType, QString::fromLatin1(c.locality), 3),
                  c.expected)
            << c.insurer << " " << c.guarantee << " " << c.paymentType << " " << c.locality;
}

TEST(PartsMoveRules, QuantityTakesTheSignOfTheLineAndAReturnStaysWithinWhatWasIssued)
{
    struct Case
    {
        double entered, atOpening, quantity;
        bool ok;
    } cases[] = {{2, -3, -2, true}, {4, -3, -4, false}, {-3, -3, -3, true}, {-2, 1, 2, true},
                 {3, 0, 3, true},   {0, 1, 0, false},   {0, -1, 0, false},  {-0.5, -0.5, -0.5, true}};
    for (const Case &c : cases) {
        const TSignedQuantity r = PartsMoveSignedQuantity(c.entered, c.atOpening);
        EXPECT_DOUBLE_EQ(r.quantity, c.quantity) << c.entered << " " << c.atOpening;
        EXPECT_EQ(r.ok, c.ok) << c.entered << " " << c.atOpening;
    }
}

TEST(PartsMoveRules, WhatAStockRowMayGiveAndWhichPaymentsTakeAnyDiscount)
{
    struct Case
    {
        double quantity;
        int storeType;
        double row, free;
        bool fits;
    } cases[] = {{2, 1, 2.0005, 3, true},   {2.002, 1, 2, 5, false}, {2, 9, 5, 5, false}, {2, 10, 5, 5, false},
                 {3, 1, 5, 2.9995, true},   {3, 1, 5, 2.99, false},  {-2, 1, 0, 2, true}, {-2.5, 6, 0, 2, false},
                 {6.5, 6, 6.5, 6.5, true}};
    for (const Case &c : cases)
        EXPECT_EQ(PartsMoveIssueFits(c.quantity, c.storeType, c.row, c.free), c.fits)
            << c.quantity << " " << c.storeType << " " << c.row << " " << c.free;
    EXPECT_FALSE(PartsMoveExceedsFreeStock(3.001, 3));
    EXPECT_TRUE(PartsMoveExceedsFreeStock(3.0011, 3));
    for (int type = 0; type <= 11; ++type)
        EXPECT_EQ(PartsMoveSkipsDiscountCheck(type), type == 3 || type == 6 || type == 7 || type == 10) << type;
}

TEST(PartsMoveRules, ScannedCodesAndThePartEdit)
{
    EXPECT_EQ(PartsMoveScanText(QStringLiteral("ö5q0698151")), QStringLiteral("05Q0698151"));
    EXPECT_EQ(PartsMoveScanText(QStringLiteral("Ö1k0615301aa")), QStringLiteral("01K0615301AA"));
    EXPECT_EQ(PartsMoveScanText(QStringLiteral("12-ab")), QStringLiteral("12-AB"));
    EXPECT_EQ(PartsMovePartNumber(QStringLiteral("5Q0698151 Fékbetét hátsó")), QStringLiteral("5Q0698151"));
    EXPECT_EQ(PartsMovePartName(QStringLiteral("5Q0698151 Fékbetét hátsó")), QStringLiteral("Fékbetét hátsó"));
    EXPECT_EQ(PartsMovePartNumber(QStringLiteral("5Q0698151")), QStringLiteral("5Q0698151"));
    EXPECT_EQ(PartsMovePartName(QStringLiteral("5Q0698151")), QString());
}

TEST(PartsMoveRules, TheJobItemWriteSendsItsParametersInOrder)
{
    TJobItemWrite w;
    w.jobId = 9502;
    w.reserve = true;
    w.articleId = 4;
    w.unitId = 1;
    w.taxId = 1;
    w.status = 3;
    w.quantity = 2;
    w.price = 15990;
    w.description = QStringLiteral("Fékbetét hátsó");
    w.raisedPrice = true;
    const auto insert = JobItemParams(w);
    QStringList names;
    for (const auto &p : insert)
        names << p.first;
    EXPECT_EQ(names.join(u','),
              QStringLiteral("pJOB_ID,pRESERVE,porderid,porderhead,pWITYPE_ID,pDISCOUNT_ID,ppm_discount_id,"
                             "prefence_supl_price,pitem_date,pART_ID,pCAT_ID,pSKILL_ID,pART_UNIT_ID,pTAX_ID,pKSH_ID,"
                             "pWKSTAT_ID,pQUANTITY,pPRICE,pDISCOUNT,pDESCRIPTION,pborder_memo,pmemo,PLABOUR_CODE,"
                             "PLABOUR_CODE_1,pcommit,psup_order_type,psup_order_cus,psell_price_1,padd_charge,"
                             "psprint_sale_type_id"));
    const auto value = [](const QList<QPair<QString, QVariant>> &params, const char *name) {
        for (const auto &p : params)
            if (p.first == QLatin1String(name))
                return p.second;
        return QVariant(QStringLiteral("<absent>"));
    };
    EXPECT_EQ(value(insert, "pRESERVE").toInt(), 100);
    EXPECT_TRUE(value(insert, "porderid").isNull());
    EXPECT_TRUE(value(insert, "pDISCOUNT_ID").isNull());
    EXPECT_TRUE(value(insert, "pKSH_ID").isNull());
    EXPECT_EQ(value(insert, "pWKSTAT_ID").toInt(), 3);
    EXPECT_EQ(value(insert, "psell_price_1").toString(), QStringLiteral("y"));
    EXPECT_EQ(value(insert, "pcommit").toString(), QStringLiteral("y"));

    w.workItemId = 9503;
    w.reserve = false;
    w.buyerOrderId = 9601;
    w.status = 0;
    w.raisedPrice = false;
    const auto update = JobItemParams(w);
    EXPECT_EQ(update.first().first, QStringLiteral("pWITEM_ID"));
    EXPECT_EQ(value(update, "pJOB_ID").toString(), QStringLiteral("<absent>"));
    EXPECT_EQ(value(update, "porderid").toString(), QStringLiteral("<absent>"));
    EXPECT_TRUE(value(update, "pWKSTAT_ID").isNull());
    EXPECT_TRUE(value(update, "psell_price_1").isNull());

    struct Case
    {
        bool order, converting;
        double entered, merged, expected;
    } cases[] = {{false, false, 2, 5, 2}, {true, false, 2, 5, 5}, {true, true, 2, 5, 7}, {false, true, 2, 5, 2}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(JobItemQuantity(c.order, c.converting, c.entered, c.merged), c.expected)
            << c.order << c.converting;
}

class PartsMoveWindowTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        RegisterWorkshopModule();
        // The scanner reads codes between "#" and "$".
        serverSql(QStringLiteral("update system_params set num_value = 35 where code = 'barcode_prefix'"));
        serverSql(QStringLiteral("update system_params set num_value = 36 where code = 'barcode_suffix'"));
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_barcode'"));
        // The parts issue window's temporary issue voucher of the repair order, the
        // administrator's own who works in it.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, cre_date, perform_date, vat_date, "
                                 "customer, prefix, site_id) values (9601, 1, '2026-12-10 09:00:00', "
                                 "'2026-12-10 00:00:00', '2026-12-10 00:00:00', 1, 'KIA', 1)"));
        // The repair order's work is written under its edit right, which the demo's
        // administrator does not hold.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Opens the window as the parts issue window does; the action drives it.
    bool open(int job, const QString &part, std::function<void(Tworkmove_item_frm *)> action, int stock = 3)
    {
        OnModal<Tworkmove_item_frm> user([action](Tworkmove_item_frm *w) {
            if (!qiro::test::showAndActivate(w)) {
                ADD_FAILURE() << "the window did not become active; active: "
                              << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                               : "none");
                w->reject();
                return;
            }
            action(w);
            if (w->isVisible())
                w->reject();
        });
        const bool done = TModuleOpeners::Call(nullptr, QStringLiteral("EditPartsMoveItem"),
                                               {9501, job, 9601, stock, 2, part}, QStringLiteral("workshop"));
        EXPECT_TRUE(user.answered());
        return done;
    }

    static void typeQuantity(Tworkmove_item_frm *w, const QString &quantity)
    {
        w->ne_q->setFocus();
        w->ne_q->selectAll();
        qiro::test::typeText(w->ne_q, quantity);
    }
};

TEST_F(PartsMoveWindowTest, AScannedPartIsIssuedFromTheServiceStoreOntoTheIssueVoucher)
{
    QString caption, part, grossShown;
    double free = -1, price = -1, gross = -1;
    QStringList rows;
    bool specialPriceShown = false, partLocked = true, stillOpenAfterOk = true;
    const bool done = open(9502, QStringLiteral("5Q0698151"), [&](Tworkmove_item_frm *w) {
        caption = w->windowTitle();
        part = w->ce_part->text();
        free = w->ne_freesum->Value();
        price = w->ne_price->Value();
        gross = w->ne_bprice->Value();
        rows.clear();
        for (int r = 0; r < w->q_store()->RecordCount(); ++r)
            rows << QStringLiteral("%1|%2|%3")
                        .arg(w->q_store()->ValueAt(r, w->q_store()->FindField(QStringLiteral("STORETYPE_ID"))).toInt())
                        .arg(w->q_store()->ValueAt(r, w->q_store()->FindField(QStringLiteral("NAME"))).toString())
                        .arg(w->q_store()->ValueAt(r, w->q_store()->FindField(QStringLiteral("QUANTITY"))).toDouble());
        specialPriceShown = w->tv->ColumnByFieldName(QStringLiteral("SPECIAL_PRICE"))->Visible();
        partLocked = w->ce_part->ReadOnly();
        typeQuantity(w, QStringLiteral("2"));
        // The scanner's "OK" confirms, as the OK button does.
        qiro::test::typeText(w->ne_q, QStringLiteral("#OK$"));
        stillOpenAfterOk = w->isVisible();
    });
    EXPECT_TRUE(done) << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_FALSE(stillOpenAfterOk);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Moves for workform item"))) << caption.toStdString();
    EXPECT_EQ(part, QStringLiteral("5Q0698151 Fékbetét hátsó"));
    EXPECT_DOUBLE_EQ(free, 3);
    EXPECT_DOUBLE_EQ(price, 15990);
    // The gross unit price is the net unit price with the part's 27 % VAT.
    EXPECT_NEAR(gross, 15990 * 1.27, 0.005);
    EXPECT_FALSE(partLocked);
    // Own service store first, then the partner's list with its purchase price.
    EXPECT_EQ(rows, (QStringList{"1|Szervizraktár|3", "10|Autó-Partner Kft. Győr|4"}));
    EXPECT_TRUE(specialPriceShown);
    // Kovács's open order of the same pads was offered and declined.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nyitott rendelése")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral(
                  "select art_id || '|' || quantity || '|' || from_type || '|' || from_id || '|' || to_type "
                  "|| '|' || "
                  "to_id || '|' || witemdivide || '|' || price || '|' || item_no from move_temp_item where "
                  "temp_head_id = 9601")),
              (QStringList{"4|2|1|3|2|2|9502|15990|1"}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where art_id = 4 and job_id = 9502")),
              (QStringList{"0"}));
    EXPECT_EQ(serverValues(QStringLiteral("select witem_id || '|' || bhead_id from buyer_order where bord_id = 9601")),
              (QStringList{"|9601"}));
}

// A row that only shows where the part is available is told so when the user leaves the
// stock list on it, not while moving through the list.
TEST_F(PartsMoveWindowTest, LeavingTheStockListOnAnAvailabilityRowSaysItIssuesNothing)
{
    QStringList whileMoving;
    int type = 0;
    bool told = false;
    open(9502, QStringLiteral("5Q0698151"), [&](Tworkmove_item_frm *w) {
        ASSERT_EQ(w->q_store()->RecordCount(), 2);
        w->tv->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w->tv, Qt::Key_End, Qt::ControlModifier);
        type = w->q_store()->FieldByName(QStringLiteral("STORETYPE_ID"))->AsInteger();
        whileMoving = dialogs.messages();
        w->ne_q->setFocus(Qt::TabFocusReason);
        QIRO_WAIT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("csak a cikk elérhetőségét")), 5000);
        told = true;
    });
    EXPECT_EQ(type, 10);
    EXPECT_FALSE(whileMoving.join(u'|').contains(QStringLiteral("elérhetőségét"))) << whileMoving.join(u'|').toStdString();
    EXPECT_TRUE(told) << dialogs.messages().join(u'|').toStdString();
}

// Customer-owned stock is offered from the session's own site only: a customer's parts
// held at another site cannot be issued here.
TEST_F(PartsMoveWindowTest, CustomerOwnedStockIsOfferedFromTheOwnSiteOnly)
{
    const int site = qiro::workshop::WsSiteId();
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, cus_id, quantyty, site_id) values "
                             "(9611, 4, 6, 2, 1, %1), (9612, 4, 6, 3, 2, (select min(site_id) from site where "
                             "site_id <> %1))")
                  .arg(site));
    QStringList rows;
    open(9502, QStringLiteral("5Q0698151"), [&](Tworkmove_item_frm *w) {
        for (int r = 0; r < w->q_store()->RecordCount(); ++r)
            if (w->q_store()->ValueAt(r, w->q_store()->FindField(QStringLiteral("STORETYPE_ID"))).toInt() == 6)
                rows << w->q_store()->ValueAt(r, w->q_store()->FindField(QStringLiteral("NAME"))).toString();
    });
    EXPECT_EQ(rows, serverValues(QStringLiteral("select cus_name from customer where cus_id = 2")));
}

// A repair order's part line opened again from the parts issue window (its price, VAT code
// and no unit given, as a voucher line is handed over) shows the gross of its net and the
// part's own unit, so that the line is written with it.
TEST_F(PartsMoveWindowTest, ALineOpenedAgainShowsTheGrossOfItsNetAndThePartsUnit)
{
    double net = -1, gross = -1;
    QString unit;
    OnModal<Tworkmove_item_frm> user([&](Tworkmove_item_frm *w) {
        net = w->ne_price->Value();
        gross = w->ne_bprice->Value();
        unit = w->dbc_unit->Text();
        w->reject();
    });
    TPartsMoveItemArgs args;
    args.moveHeadId = 9601;
    args.jobId = 9502;
    args.workItemId = 0;
    args.tempItemId = 9699;
    args.itemNo = 1;
    args.articleId = 4;
    args.articleNumber = QStringLiteral("5Q0698151");
    args.articleName = QStringLiteral("Fékbetét hátsó");
    args.quantity = 1;
    args.price = 18900;
    args.taxId = 1;
    args.sourceStoreType = 1;
    args.sourceId = 3;
    args.targetType = 2;
    args.stockArticle = true;
    EditPartsMoveItem(args);
    ASSERT_TRUE(user.answered());
    EXPECT_DOUBLE_EQ(net, 18900);
    EXPECT_NEAR(gross, 18900 * 1.27, 0.005);
    EXPECT_EQ(unit, QStringLiteral("darab"));
}

TEST_F(PartsMoveWindowTest, MoreThanTheStockHoldsIsRefusedAndNothingIsWritten)
{
    // The site's service store keeps 5 of the front discs besides the main store's 6.
    serverSql(QStringLiteral(
        "insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty) values "
        "(95021, 1, 1, 3, 1, 5)"));
    const QStringList ordersBefore = serverValues(QStringLiteral("select count(*) from buyer_order"));
    QStringList shown;
    bool openAfterScan = false, openAfterLocator = false;
    const bool done = open(9502, QStringLiteral("1K0615301AA"), [&](Tworkmove_item_frm *w) {
        // 8 of the 9 free at the site (11 less 2 reserved): more than the main store holds.
        typeQuantity(w, QStringLiteral("8"));
        qiro::test::typeText(w->ne_q, QStringLiteral("#OK$"));
        openAfterScan = w->isVisible();
        shown = dialogs.messages();
        // Within the store: its locator is under stock-taking, so nothing goes either.
        typeQuantity(w, QStringLiteral("2"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        openAfterLocator = w->isVisible();
    }, 1);
    EXPECT_FALSE(done);
    EXPECT_TRUE(openAfterScan);
    EXPECT_TRUE(openAfterLocator);
    EXPECT_TRUE(shown.join(u'|').contains(QStringLiteral("Mennyiség"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 9601")),
              (QStringList{"0"}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from work_item where job_id = 9502")), (QStringList{"1"}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from buyer_order")), ordersBefore);
}

TEST_F(PartsMoveWindowTest, AFinishedJobTakesNoPart)
{
    bool stillOpen = false;
    open(9504, QStringLiteral("5Q0698151"), [&](Tworkmove_item_frm *w) {
        typeQuantity(w, QStringLiteral("1"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        stillOpen = w->isVisible();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("lezárt"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 9601")),
              (QStringList{"0"}));
}

TEST_F(PartsMoveWindowTest, AJobNotStartedReservesThePartThroughABuyerOrder)
{
    serverSql(QStringLiteral("update job set job_status = 3 where job_id = 9502"));
    QString caption;
    bool reserveChecked = false, reserveShown = true;
    // The keypad plus asks for the next line: a second window opens, which is cancelled.
    bool firstDone = false;
    int nextLines = 0;
    QTimer next;
    next.setInterval(10);
    QObject::connect(&next, &QTimer::timeout, [&] {
        auto *w = qobject_cast<Tworkmove_item_frm *>(QApplication::activeModalWidget());
        if (w && firstDone && w->isVisible()) {
            ++nextLines;
            w->reject();
        }
    });
    next.start();
    const bool done = open(9502, QStringLiteral("5Q0698151"), [&](Tworkmove_item_frm *w) {
        QObject::connect(w, &QDialog::finished, [&firstDone] { firstDone = true; });
        caption = w->windowTitle();
        reserveChecked = w->chk_reserve->isChecked();
        reserveShown = w->chk_reserve->isVisible();
        typeQuantity(w, QStringLiteral("2"));
        QTest::keyClick(w->ne_q, Qt::Key_Plus, Qt::KeypadModifier);
    });
    next.stop();
    // The first line was written; the cancelled second one ends the series.
    EXPECT_FALSE(done);
    EXPECT_EQ(nextLines, 1);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Anyag foglalás"))) << caption.toStdString();
    EXPECT_TRUE(reserveChecked);
    EXPECT_FALSE(reserveShown);
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || '|' || wkstat_id || '|' || reserve || '|' || price || "
                                          "'|' || item_no || '|' || (bord_id is not null) from work_item where "
                                          "job_id = 9502 and art_id = 4")),
              (QStringList{"2|3|100|15990|2|1"}));
    EXPECT_EQ(serverValues(
                  QStringLiteral("select b.quantity || '|' || b.reserved_q || '|' || b.cus_id from "
                                 "buyer_order b join work_item w on w.bord_id = b.bord_id where w.job_id = "
                                 "9502 and w.art_id = 4")),
              (QStringList{QStringLiteral("2|2|") + kovacsJanosId()}));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 9601")),
              (QStringList{"0"}));
}

TEST_F(PartsMoveWindowTest, ThePartInformationKeyAndTheInvoicePartNumber)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'uses_service_invoice_partnumbers'"));
    serverSql(QStringLiteral("insert into invoice_partnumbers (part_number, description) values "
                             "('SZ-5Q0698151', 'Fékbetét hátsó (szerviz)')"));
    serverSql(QStringLiteral("insert into art_inv_partnumbers (art_id, part_number) values (4, 'SZ-5Q0698151')"));
    // The main window gives the part information its key (F12).
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    QStringList informationAsked, searchAsked, chooserAsked;
    TNeighbourServices::PartInfoSearchHook() = [&](const TPartInfoSearchRequest &r) {
        informationAsked << r.partNumber;
        return true;
    };
    TNeighbourServices::PartSearchHook() = [&](TPartSearchRequest &r) {
        searchAsked << r.partNumber;
        return false;
    };
    // The parts area's chooser as it will answer: the typed number and name in, its choice out.
    TModuleOpeners::Register(QStringLiteral("ChooseInvoicePartNumber"), [&](QWidget *, const QVariantList &args) {
        chooserAsked << args.value(0).toString() + u'|' + args.value(1).toString();
        *static_cast<QString *>(args.value(2).value<void *>()) = QStringLiteral("SZ-FEK-01");
        *static_cast<QString *>(args.value(4).value<void *>()) = QStringLiteral("Fékbetét készlet");
        return true;
    });
    QString fromServer, afterTyping, chosen, description;
    const bool done = open(9502, QStringLiteral("5Q0698151"), [&](Tworkmove_item_frm *w) {
        fromServer = w->ce_inv_partnumber->text() + u'|' + w->ce_inv_partnumber->CustomValue().toString() + u'|' +
                     w->e_inv_partname->text();
        // With a part the key asks for that part's information.
        w->ne_q->setFocus();
        qiro::test::pressKey(w->ne_q, Qt::Key_F12);
        // Typing a name forgets the number; the button chooses from both texts.
        w->e_inv_partname->setFocus();
        w->e_inv_partname->selectAll();
        qiro::test::typeText(w->e_inv_partname, QStringLiteral("Fékbetét"));
        afterTyping = w->ce_inv_partnumber->text() + u'|' + w->ce_inv_partnumber->CustomValue().toString();
        QTest::mouseClick(w->e_inv_partname->Button(), Qt::LeftButton);
        chosen = w->ce_inv_partnumber->text() + u'|' + w->ce_inv_partnumber->CustomValue().toString() + u'|' +
                 w->e_inv_partname->text();
        description = w->Description();
        // A number typed and left is chosen too: the chooser gets the number alone.
        w->ce_inv_partnumber->setFocus();
        w->ce_inv_partnumber->selectAll();
        qiro::test::typeText(w->ce_inv_partnumber, QStringLiteral("SZ-F"));
        qiro::test::pressKey(w->ce_inv_partnumber, Qt::Key_Tab);
        QTest::qWait(0); // the leaving is done
        typeQuantity(w, QStringLiteral("1"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TModuleOpeners::Unregister(QStringLiteral("ChooseInvoicePartNumber"));
    EXPECT_TRUE(done) << dialogs.messages().join(u'|').toStdString() << errors.join(u'|').toStdString();
    EXPECT_EQ(fromServer, QStringLiteral("SZ-5Q0698151|SZ-5Q0698151|Fékbetét hátsó (szerviz)"));
    EXPECT_EQ(informationAsked, QStringList{QStringLiteral("5Q0698151")});
    EXPECT_TRUE(searchAsked.isEmpty());
    EXPECT_EQ(afterTyping, QStringLiteral("|"));
    EXPECT_EQ(chooserAsked, (QStringList{QStringLiteral("|Fékbetét"), QStringLiteral("SZ-F|")}));
    EXPECT_EQ(chosen, QStringLiteral("SZ-FEK-01|SZ-FEK-01|Fékbetét készlet"));
    EXPECT_EQ(description, QStringLiteral("Fékbetét készlet"));
    EXPECT_EQ(serverValues(QStringLiteral("select quick_cikkszam || '|' || description from move_temp_item where "
                                          "temp_head_id = 9601")),
              QStringList{QStringLiteral("SZ-FEK-01|Fékbetét készlet")});

    // Without a part the key runs the part lookup instead.
    informationAsked.clear();
    open(9502, QString(), [&](Tworkmove_item_frm *w) {
        w->ce_part->setFocus();
        qiro::test::pressKey(w->ce_part, Qt::Key_F12);
    });
    TNeighbourServices::PartInfoSearchHook() = nullptr;
    TNeighbourServices::PartSearchHook() = nullptr;
    EXPECT_TRUE(informationAsked.isEmpty());
    EXPECT_EQ(searchAsked.size(), 1) << dialogs.messages().join(u'|').toStdString();
}

#ifdef QIRO_HAVE_QIRO_TRY
TEST_F(PartsMoveWindowTest, TheDeveloperLauncherOpensTheWindow)
{
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QIRO_TRY_PASSWORD"), QStringLiteral("admin"));
    launcher.setProcessEnvironment(env);
    launcher.start(qiro::test::TryExecutable(),
                   {QStringLiteral("--server"), server.url(), QStringLiteral("--user"), QStringLiteral("admin"),
                    QStringLiteral("--check"), QStringLiteral("EditPartsMoveItem"), QStringLiteral("9501"),
                    QStringLiteral("9502"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("2"),
                    QStringLiteral("5Q0698151")});
    ASSERT_TRUE(launcher.waitForFinished(60000));
    const QString out = QString::fromUtf8(launcher.readAllStandardOutput());
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("shown Tworkmove_item_frm Munkalap tétel mozgásai"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("EditPartsMoveItem cancelled"))) << out.toStdString();
    // Without a voucher of the issue window one of the payer was begun.
    EXPECT_EQ(serverValues(QStringLiteral("select customer from move_temp_head where temp_id > 9601")),
              (QStringList{kovacsJanosId()}));
    // An unknown opener is named.
    launcher.start(qiro::test::TryExecutable(), {QStringLiteral("--server"), server.url(), QStringLiteral("--user"),
                                                   QStringLiteral("admin"), QStringLiteral("NoSuchWindow")});
    ASSERT_TRUE(launcher.waitForFinished(60000));
    EXPECT_EQ(launcher.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(launcher.readAllStandardError()).contains(QStringLiteral("NoSuchWindow")));
}
#endif

} // namespace
