// A repair order whose brand claims its warranty from the manufacturer through its own
// warranty interface, against the reference server: the warranty button writes a claim
// head (no internal voucher) with the brand's interface and puts the job onto it without
// asking the online system; the window shows the claim's lines and send date, keeps the
// head when it is left and reads it back; Delete drops it and frees the job; Generate
// Bills wants the send date and then hands the claim over.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/workform/acceptedvalues.h"
#include "repairorder/workform/warrantyclaimitem.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// Counts a dataset that is null or not open as empty, so a payer sheet that was never filled gives
// 0 and the caller needs no check of its own.
int claimRowsOf(const TZRpcClientDBDataset *set)
{
    return set && set->Active() ? set->RecordCount() : 0;
}

// One id stands for the order, its brand, car, prefix and dealer code, which lets a single number
// seed and remove them all. The rows outlive a test on the shared server, so every case here pairs
// its seeding with a scope guard that calls removeClaimOrder, and a new case has to do the same.
class WorkformClaimsTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // Pending events are run after the page change, so that layout and visibility have settled
    // before a case reads the page or clicks on it.
    static void showToInvoice(Tworkform_frm *w)
    {
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
    }

    // An order of a brand whose warranty goes through interface 7, on a prefix that names no
    // warranty customer, with one warranty job; the site's dealer code for the brand.
    void seedClaimOrder(int id)
    {
        // The interface type on the brand is what turns the warranty into a claim. Cases that want
        // an unclaimed warranty, or one through the online system, set this column back to null
        // after seeding.
        serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand, guar_interface_type) values (%1, "
                                 "'SSANGYONG', 7)")
                      .arg(id));
        serverSql(QStringLiteral("insert into car (car_id, brand_id, vin_number, lic_plate_num) values (%1, %1, "
                                 "'KPTG0B1FS9P013991', 'GKR-991')")
                      .arg(id));
        // Copies prefix 3 under a new id and changes only its value and description, so the books,
        // movement type and other references are ones the server already knows.
        serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                                 "def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, "
                                 "book_id, description) select %1, 'GK', site_id, movetype_id, in_out, "
                                 "def_inv_book_id, def_store_book_id, inv_type_id, wptype_id, def_wkstat_id, tax_id, "
                                 "book_id, 'Garanciális munkalap' from prefix where prefix_id = 3")
                      .arg(id));
        // A row for kind 10 without an item prefix leaves the warranty customer with no voucher
        // prefix, so only the claim remains. Cases that want the warranty customer to pay delete
        // this row or fill in its item_prefix_id.
        serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id) values (%1, 10)").arg(id));
        serverSql(QStringLiteral("insert into site_interface_dealer_code (site_interface_dealer_code_id, site_id, "
                                 "brand_id, interface_type_id, dealer_code, is_default) values (%1, %2, %1, 7, "
                                 "'SY0931', 'Y')")
                      .arg(id)
                      .arg(site()));
        // The statement passed last finishes the order under the same id. The closing date set
        // here comes back as the claim's repair date: 2026-12-17 16:00 is expected as 2026-12-17
        // on the claim head.
        seedWorkform(id, site(), 9, {9}, id % 1000,
                     QStringLiteral("update workform set wptype_id = 3, car_id = %1, brand_id = %1, wkf_prefix = "
                                    "'GK', cldate = '2026-12-17 16:00:00' where wkf_id = %1")
                         .arg(id));
        // The job's number within the order is fixed at 1, and its description is the text that
        // the heading lines on the sheets are later compared with.
        serverSql(QStringLiteral("update job set wptype_id = 3, job_item_no = 1, description = 'Turbócső csere' "
                                 "where wkf_id = %1")
                      .arg(id));
    }

    // Undoes seedClaimOrder together with whatever claim the window wrote. The order row itself
    // stays and only loses its car.
    static void removeClaimOrder(int id)
    {
        // The order of the statements matters. Claim items and jobs are found through the claim
        // head, so they go before it, and the order lets go of the car before the car is deleted.
        // With the head gone first, the two subqueries would find nothing and leave the lines
        // behind.
        for (const QString &sql :
             {QStringLiteral("delete from guar_temp_item where voucher_id in (select voucher_id from guar_temp where "
                             "wkf_id = %1)"),
              QStringLiteral("delete from guar_temp_job where voucher_id in (select voucher_id from guar_temp where "
                             "wkf_id = %1)"),
              QStringLiteral("delete from guar_temp where wkf_id = %1"),
              QStringLiteral("delete from site_interface_dealer_code where site_interface_dealer_code_id = %1"),
              QStringLiteral("delete from prefix_items where prefix_id = %1"),
              QStringLiteral("delete from prefix where prefix_id = %1"),
              QStringLiteral("update workform set car_id = null where wkf_id = %1"),
              QStringLiteral("delete from car where car_id = %1"),
              QStringLiteral("delete from ncar_brand where brand_id = %1")})
            serverSql(sql.arg(id));
    }

    // A Ford order going to the online system, its job with the claim's codes, logged in as a
    // user who may change the claim's lines; the guard takes it all back.
    auto seedOnlineClaimOrder(int id)
    {
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_enabled'"));
        serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'guar_req_mod' from users where "
                                 "username = 'nagyb'"));
        // The guard exists before the login and the seeding, so a failure in either is undone as
        // well. It takes the id by value because it is moved out to the caller and runs long after
        // this function has returned. The caller must keep it in a variable; dropped, it would
        // clean up at once.
        auto restore = qScopeGuard([id] {
            serverSql(
                QStringLiteral("update system_params set flag = null where code = 'qiroconnect_enabled'"));
            serverSql(
                QStringLiteral("delete from zsm_user_right where function_code = 'guar_req_mod' and user_id "
                               "in (select user_id from users where username = 'nagyb')"));
            removeClaimOrder(id);
        });
        // The right was inserted above, so that the session begins with it and the claim's lines
        // can be changed.
        login();
        seedClaimOrder(id);
        // Jobs are numbered from the order: 13982 gives job 139821.
        const int job = id * 10 + 1;
        // Car, order and dealer code all move to brand 1, and the seeded brand loses its
        // interface. If one of them kept the old brand, the order would not be a consistent claim
        // of the online system.
        serverSql(QStringLiteral("update car set brand_id = 1 where car_id = %1").arg(id));
        serverSql(
            QStringLiteral("update ncar_brand set guar_interface_type = null where brand_id = %1").arg(id));
        serverSql(
            QStringLiteral("update workform set use_ows = 'y', brand_id = 1 where wkf_id = %1").arg(id));
        serverSql(QStringLiteral("update job set programcode = 'P13' where job_id = %1").arg(job));
        serverSql(QStringLiteral("insert into job_guar_datas (job_id, claim_type_code) values (%1, '11')")
                      .arg(job));
        serverSql(QStringLiteral("update site_interface_dealer_code set brand_id = 1 where "
                                 "site_interface_dealer_code_id = %1")
                      .arg(id));
        return restore;
    }

    // Joins the messages added since a remembered count, so a check on one press is not satisfied
    // by something shown earlier in the same test.
    QString shownSince(qsizetype before) const { return dialogs.messages().mid(before).join(u'|'); }
};

// Follows one claim through three openings of the same order: written and left, read back and
// deleted, then written again and handed over. Each opening starts from what the one before left
// on the server, so the steps depend on their order.
TEST_F(WorkformClaimsTest, TheBrandsWarrantyInterfaceClaimsTheWarrantyJobs)
{
    login();
    const auto cleanup = qScopeGuard([] { removeClaimOrder(13991); });
    seedClaimOrder(13991);
    const auto claimCount = [] {
        return serverValue(QStringLiteral("select count(*) from guar_temp where wkf_id = 13991"));
    };
    // The members start at values that the checks reject, with -1 for counts. If the callback
    // stops at an ASSERT, the checks after it report that and do not pass on defaults.
    struct
    {
        bool claimMode = false, owsMode = true, sendDateShown = false, owsGroupShown = true, itemNoShown = false,
             acceptedShown = true, deleteEnabled = false;
        int sheetRows = -1, toDivide = -1, toDivideAfterDelete = -1, slotAfterDelete = -1;
        QString lineText, claimed;
        bool claimedShown = false;
    } first;
    open(13991, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        first.claimMode = w->ClaimMode();
        first.owsMode = w->OwsMode();
        ASSERT_TRUE(w->btn_guarpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // Forgets the calls made while the order was opening, so the counts below belong to the
        // press alone.
        s_server->requests(true);
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        // Sheet 3 is the warranty's own sheet and takes the claim; sheet 10, used in later cases,
        // belongs to the warranty customer.
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        first.sheetRows = claimRowsOf(v.items);
        // The job's line, then its claimed item.
        for (int r = 0; r < claimRowsOf(v.items); ++r)
            first.lineText += v.items->ValueAt(r, v.items->FindField(QStringLiteral("DESCRIPTION"))).toString() +
                              u'|';
        first.toDivide = claimRowsOf(w->q_jobstodivide);
        // isVisibleTo asks whether the control would show if the window did, so a parent page that
        // is not in front also makes it false. The invoicing page must therefore still be the
        // current one here.
        first.sendDateShown = w->de_send_date->isVisibleTo(w);
        first.owsGroupShown = w->grp_export_ows->isVisibleTo(w);
        first.itemNoShown = v.grid->ColumnByFieldName(QStringLiteral("ITEM_NO"))->Visible();
        first.acceptedShown = v.grid->ColumnByFieldName(QStringLiteral("Accept_value_part"))->Visible();
        // The four number fields are found by names put together from these words, such as
        // ne_guarpay_part_claim. The result is used without a check, so renaming a field in the
        // form stops the test here.
        for (const char *row : {"part", "lab", "other", "sum"})
            first.claimed += QString::number(
                                 w->findChild<TZCustomNumEdit *>(QStringLiteral("ne_guarpay_%1_claim").arg(QLatin1String(row)))
                                     ->Value()) +
                             u'|';
        first.claimedShown = v.claimed[3]->isVisibleTo(w);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // Taken once and kept, because reading empties the log and two checks need the same requests:
    // that nothing was verified online, and which moves were made.
    const QList<qiro::test::ReferenceServer::Request> sent = s_server->requests(true);
    EXPECT_TRUE(first.claimMode);
    EXPECT_FALSE(first.owsMode);
    EXPECT_TRUE(qiro::test::paramsOf(sent, QStringLiteral("service.verify_ows_request")).isEmpty())
        << "only the online system's claim is checked by it";
    const QList<QJsonObject> moves = procedureCalls(sent, QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"));
    // Asserted, not just expected, because the next lines read the first entry of the list.
    ASSERT_EQ(moves.size(), 1);
    EXPECT_EQ(moves.first().value(QStringLiteral("pguarsend")).toString(), QStringLiteral("y"));
    EXPECT_TRUE(moves.first().value(QStringLiteral("pows")).toString().isEmpty());
    EXPECT_EQ(moves.first().value(QStringLiteral("p_intv")).toString(), QStringLiteral("y"));
    // The claim head carries the brand's interface; the job and its line went onto it.
    EXPECT_EQ(serverValue(QStringLiteral("select interface_type || '|' || dealer_code || '|' || substr(repair_date, "
                                         "1, 10) from guar_temp where wkf_id = 13991")),
              QStringLiteral("7|SY0931|2026-12-17"))
        << dialogs.messages().join(u'|').toStdString();
    // The claim has one item although the sheet shows two rows. The sheet puts the job's heading
    // above its item, and only the labour line is stored as an item.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_item i join guar_temp g on g.voucher_id = "
                                         "i.voucher_id where g.wkf_id = 13991")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 13991")),
              QStringLiteral("0"))
        << "no internal voucher and no warranty customer's invoice";
    EXPECT_EQ(first.sheetRows, 2);
    EXPECT_EQ(first.lineText, QStringLiteral("Turbócső csere|Munkadíj 139911|"));
    EXPECT_EQ(first.toDivide, 0);
    EXPECT_TRUE(first.sendDateShown);
    EXPECT_TRUE(first.itemNoShown);
    EXPECT_FALSE(first.owsGroupShown) << "the online system's group belongs to its claims";
    EXPECT_FALSE(first.acceptedShown);
    EXPECT_TRUE(first.claimedShown);
    // The fields are part, labour, other and sum. The order has one labour line of 10000 and
    // nothing else, so labour and sum both come to 10000.
    EXPECT_EQ(first.claimed, QStringLiteral("0|10000|0|10000|")) << "the labour line claimed at its price";

    // Leaving the order keeps the claim head; opening it again shows it on the warranty sheet,
    // where Delete drops it and gives the job back.
    EXPECT_EQ(claimCount(), QStringLiteral("1"));
    bool claimRead = false;
    int readRows = -1;
    open(13991, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        // The head id of sheet 3 can belong to a claim or to an ordinary draft, and claimHead
        // tells which. Both have to be checked to know that the claim itself was read back.
        claimRead = w->State().claimHead && w->State().sheets[3].tempHeadId > 0;
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        readRows = claimRowsOf(v.items);
        // Delete works on the sheet in front, so the warranty sheet is selected first.
        w->pg_jobs_to_inv->setCurrentWidget(v.page);
        QCoreApplication::processEvents();
        first.deleteEnabled = w->btn_delete_invitem->isEnabled();
        QTest::mouseClick(w->btn_delete_invitem, Qt::LeftButton);
        // The job must be back among those to be divided and the sheet's head id back to 0, both
        // in the open window and without another reading of the order.
        first.toDivideAfterDelete = claimRowsOf(w->q_jobstodivide);
        first.slotAfterDelete = w->State().sheets[3].tempHeadId;
    });
    EXPECT_TRUE(claimRead);
    EXPECT_EQ(readRows, 2);
    EXPECT_TRUE(first.deleteEnabled);
    EXPECT_EQ(first.toDivideAfterDelete, 1);
    EXPECT_EQ(first.slotAfterDelete, 0);
    EXPECT_EQ(claimCount(), QStringLiteral("0"));
    const QList<QJsonObject> drops = procedureCalls(s_server->requests(true), QStringLiteral("DELETE_JOBDIVIDE"));
    ASSERT_EQ(drops.size(), 1);
    // This flag distinguishes dropping a claim head from dropping an ordinary draft, which goes
    // through the same procedure.
    EXPECT_EQ(drops.first().value(QStringLiteral("pguartemp")).toString(), QStringLiteral("y"));

    // Generate Bills hands the claim over only with its send date.
    QString refused;
    int claimsAfterRefusal = -1;
    open(13991, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        // The cost cover is chosen before the first press, so that the send date is the only thing
        // left to refuse. It also comes back as the last part of the stored claim, 1|2026-12-18|1.
        v.costCover->SetKeyValue(1);
        ASSERT_TRUE(w->btn_szamlaz->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        refused = shownSince(before);
        // Counted between the two presses while the window is still open, since the second press
        // hands the claim over and would hide a first one that had wrongly done so too.
        claimsAfterRefusal =
            serverValue(QStringLiteral("select count(*) from guar_temp where wkf_id = 13991 and status = 1")).toInt();
        WfSetDate(w->de_send_date, QDateTime(QDate(2026, 12, 18), QTime(0, 0)));
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
    });
    EXPECT_TRUE(refused.contains(QStringLiteral("feladás dátuma"))) << refused.toStdString();
    EXPECT_EQ(claimsAfterRefusal, 0);
    // Status 1 marks a claim that was handed over. The send date is the one typed into the window,
    // a day after the repair date, so the two cannot be mistaken for each other.
    EXPECT_EQ(serverValue(QStringLiteral("select status || '|' || substr(send_date, 1, 10) || '|' || costcover_id from "
                                         "guar_temp where wkf_id = 13991")),
              QStringLiteral("1|2026-12-18|1"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select job_status from job where wkf_id = 13991")), QStringLiteral("12"));
}

} // namespace

namespace {

// Where a warranty customer pays the warranty, a claimed warranty goes both ways: the
// warranty button first puts the job onto the warranty customer's invoice (marked as a
// claimed warranty) and then onto the claim head for the manufacturer.
TEST_F(WorkformClaimsTest, AWarrantyCustomersInvoiceAndTheClaimBothTakeTheJob)
{
    login();
    const auto cleanup = qScopeGuard([] { removeClaimOrder(13992); });
    seedClaimOrder(13992);
    // The order's own prefix names a warranty customer's prefix.
    serverSql(QStringLiteral("delete from prefix_items where prefix_id = 13992"));
    // The counts start at -1 because 0 is a valid result here, expected for the jobs still to be
    // divided.
    int toDivide = -1, customerRows = -1, claimRows = -1;
    open(13992, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_TRUE(w->btn_guarpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        s_server->requests(true);
        // A single press has to produce both moves. Afterwards the job is on the warranty
        // customer's sheet and on the claim's sheet at the same time, and no longer in the list to
        // divide.
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        toDivide = claimRowsOf(w->q_jobstodivide);
        customerRows = claimRowsOf(w->PayerSheet(10).items);
        claimRows = claimRowsOf(w->PayerSheet(3).items);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const QList<QJsonObject> moves = procedureCalls(s_server->requests(true), QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"));
    ASSERT_EQ(moves.size(), 2) << dialogs.messages().join(u'|').toStdString();
    // The sequence is part of the check: the warranty customer, kind 10, comes first and the
    // claim, kind 3, second. The first move already carries the mark of a claimed warranty.
    EXPECT_EQ(moves.at(0).value(QStringLiteral("pwptype_id")).toVariant().toInt(), 10);
    EXPECT_EQ(moves.at(0).value(QStringLiteral("pguarsend")).toString(), QStringLiteral("y"));
    EXPECT_EQ(moves.at(1).value(QStringLiteral("pwptype_id")).toVariant().toInt(), 3);
    // The second move must name the claim head as its target. Comparing it with the voucher id
    // stored for this order shows that the job did not go onto some other draft.
    EXPECT_EQ(moves.at(1).value(QStringLiteral("phead")).toVariant().toInt(),
              serverValue(QStringLiteral("select voucher_id from guar_temp where wkf_id = 13992")).toInt());
    // Only the kind 10 draft exists among the ordinary ones, with two lines for the one job, its
    // heading and its labour. A row for kind 3 here would mean an internal voucher had been
    // written beside the claim.
    EXPECT_EQ(serverValue(QStringLiteral("select service_type || '|' || count(*) from move_temp_head h join "
                                         "move_temp_item i on i.temp_head_id = h.temp_head_id where h.original_id = "
                                         "13992 group by service_type")),
              QStringLiteral("10|2"));
    EXPECT_GT(customerRows, 0);
    EXPECT_EQ(claimRows, 2);
    EXPECT_EQ(toDivide, 0);
}

// Where no other payer could take a job, the warranty customer's button moves every listed
// job, whatever "Minden job" says, and as type-2 vouchers when the customer's sheet asks.
TEST_F(WorkformClaimsTest, TheWarrantyCustomerTakesEveryJobWhereNoOtherPayerCan)
{
    login();
    const auto cleanup = qScopeGuard([] { removeClaimOrder(13986); });
    seedClaimOrder(13986);
    // No claim: the warranty customer alone pays the warranty.
    serverSql(QStringLiteral("update ncar_brand set guar_interface_type = null where brand_id = 13986"));
    // The order's prefix leaves the customer's and the own-account kinds without a voucher
    // prefix: only the warranty customer can take the jobs.
    serverSql(QStringLiteral("delete from prefix_items where prefix_id = 13986"));
    // These kinds get rows without an item prefix, which closes them to the order. Kind 10 gets no
    // row at all, so the warranty customer stays open. With no row for them either, the other
    // payers might be offered.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id) values (13986, 1), (13986, 6)"));
    // A second warranty job with its own labour line is needed to show that one press moves every
    // job. With a single job, "all" and "the selected one" would look the same.
    serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id, wptype_id, "
                             "job_item_no, description) values (139862, 13986, 'Teszt job 139862', 9, 3, 3, 2, "
                             "'Fékcső csere')"));
    serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                             "discount, tax_rate, item_no, wkstat_id) values (139862, 139862, 2, 'Munkadíj 139862', "
                             "1, 8000, 0, 27, 1, 2)"));
    int listed = -1, toDivide = -1;
    // Both flags start at true while false is expected. otherEnabled is reset inside the callback,
    // just before the loop that collects it, so an opening that never gets there fails the
    // assertion.
    bool claimMode = true, otherEnabled = true;
    open(13986, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        claimMode = w->ClaimMode();
        listed = claimRowsOf(w->q_jobstodivide);
        otherEnabled = false;
        // Gathers whether any other payer could still be used. A button counts only if it exists,
        // is enabled and is not hidden, since a hidden one is no choice for the user.
        for (TZButton *b : {w->btn_custpay, w->btn_inspay, w->btn_selfpay, w->btn_tartozek})
            otherEnabled = otherEnabled || (b && b->isEnabled() && !b->isHidden());
        ASSERT_TRUE(w->btn_guarpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // Unchecked on purpose: the press must take both jobs despite this setting, because no
        // other payer could take what is left behind.
        w->chk_all_job->setChecked(false);
        w->chk_vt_2->setChecked(true);
        s_server->requests(true);
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        toDivide = claimRowsOf(w->q_jobstodivide);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(claimMode);
    // Checks the premise of the case, not the behaviour under test. If another payer were open,
    // moving every job would no longer be the expected result.
    ASSERT_FALSE(otherEnabled) << "the case wants the warranty customer as the only payer";
    ASSERT_EQ(listed, 2);
    const QList<QJsonObject> moves = procedureCalls(s_server->requests(true), QStringLiteral("WRITE_JOB_TO_MOVE_TEMP"));
    // One call for each job, so two in all. Each must be for kind 10 and carry the type-2 mark,
    // and with no claim involved the mark of a claimed warranty has to be empty.
    ASSERT_EQ(moves.size(), 2) << dialogs.messages().join(u'|').toStdString();
    for (const QJsonObject &m : moves) {
        EXPECT_EQ(m.value(QStringLiteral("pwptype_id")).toVariant().toInt(), 10);
        EXPECT_EQ(m.value(QStringLiteral("vouchertype_2")).toString(), QStringLiteral("y"));
        EXPECT_TRUE(m.value(QStringLiteral("pguarsend")).toString().isEmpty());
    }
    EXPECT_EQ(toDivide, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp where wkf_id = 13986")), QStringLiteral("0"))
        << "no claim head";
    // Counts distinct jobs, because a job brings a heading as well as its items onto the draft and
    // a plain count of lines would exceed two.
    EXPECT_EQ(serverValue(QStringLiteral("select service_type || '|' || count(distinct i.job_id) from move_temp_head "
                                         "h join move_temp_item i on i.temp_head_id = h.temp_head_id where "
                                         "h.original_id = 13986 group by service_type")),
              QStringLiteral("10|2"));
}

// A liability job's warranty share makes the warranty customer's draft as its own button
// does: in the home currency at rate 1, whatever the sheet showed.
TEST_F(WorkformClaimsTest, ALiabilityJobsWarrantyCustomerDraftIsInTheHomeCurrency)
{
    login();
    const auto cleanup = qScopeGuard([] { removeClaimOrder(13987); });
    seedClaimOrder(13987);
    serverSql(QStringLiteral("update ncar_brand set guar_interface_type = null where brand_id = 13987"));
    serverSql(QStringLiteral("delete from prefix_items where prefix_id = 13987"));
    // Kind 5 is a job whose cost is shared between payers. Both the parts and the labour go to the
    // warranty at 100 percent, so the warranty customer's draft takes the whole job.
    serverSql(QStringLiteral("update job set wptype_id = 5, warranty_parts = 100, warranty_labour = 100 where "
                             "wkf_id = 13987"));
    bool enabled = false;
    int slot = -1;
    open(13987, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        // Makes sure that no draft exists yet for the warranty customer, otherwise the press could
        // reuse one whose currency was fixed earlier.
        ASSERT_TRUE(w->State().sheets[10].tempHeadId <= 0);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(10);
        // Puts a foreign currency and a rate of 390 on the sheet. Neither may reach the draft,
        // which is expected with currency 1 at rate 1.
        v.currency->SetKeyValue(2);
        v.rate->SetValue(390);
        enabled = w->btn_warranty->isEnabled();
        s_server->requests(true);
        // Pressed only when enabled; a disabled button then shows up in the ASSERT after the
        // window has closed and not as an unexplained lack of calls.
        if (enabled)
            QTest::mouseClick(w->btn_warranty, Qt::LeftButton);
        slot = w->State().sheets[10].tempHeadId;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(enabled);
    const QList<QJsonObject> divides =
        procedureCalls(s_server->requests(true), QStringLiteral("write_war_job_to_move_temp"));
    ASSERT_EQ(divides.size(), 1) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(slot, 0);
    // The head passed to the procedure is the one the window now holds for sheet 10, so the draft
    // checked next is the draft that took the job.
    EXPECT_EQ(divides.first().value(QStringLiteral("phead_guarcustpay")).toVariant().toInt(), slot);
    EXPECT_EQ(serverValue(QStringLiteral("select service_type || '|' || currency_id || '|' || cast(rate as integer) "
                                         "from move_temp_head where temp_head_id = %1")
                              .arg(slot)),
              QStringLiteral("10|1|1"));
}

} // namespace

namespace {

// A liability job of a claimed warranty: its customer's share goes onto the customer's
// draft, the warranty's share onto the claim head written for it.
TEST_F(WorkformClaimsTest, ALiabilityJobsWarrantyShareGoesOntoTheClaim)
{
    login();
    const auto cleanup = qScopeGuard([] { removeClaimOrder(13993); });
    seedClaimOrder(13993);
    // Parts and labour are each split half and half between the customer and the warranty. The
    // labour line of 10000 should therefore leave 5000 on the customer's side.
    serverSql(QStringLiteral("update job set wptype_id = 5, custpay_part = 50, custpay_labour = 50, warranty_parts "
                             "= 50, warranty_labour = 50 where wkf_id = 13993"));
    bool enabled = false;
    int toDivide = -1, claimSlot = -1;
    open(13993, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        enabled = w->btn_warranty->isEnabled();
        s_server->requests(true);
        if (enabled)
            QTest::mouseClick(w->btn_warranty, Qt::LeftButton);
        toDivide = claimRowsOf(w->q_jobstodivide);
        // Takes the head id only if the window says it is a claim and 0 otherwise. An ordinary
        // warranty draft in the same slot then fails the check that the id is positive.
        claimSlot = w->State().claimHead ? w->State().sheets[3].tempHeadId : 0;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(enabled);
    const QList<QJsonObject> divides =
        procedureCalls(s_server->requests(true), QStringLiteral("write_war_job_to_move_temp"));
    ASSERT_EQ(divides.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(divides.first().value(QStringLiteral("pguarsend")).toString(), QStringLiteral("y"));
    EXPECT_EQ(divides.first().value(QStringLiteral("phead_guarpay")).toVariant().toInt(), claimSlot);
    EXPECT_GT(claimSlot, 0);
    EXPECT_EQ(toDivide, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp_job j join guar_temp g on g.voucher_id = "
                                         "j.voucher_id where g.wkf_id = 13993 and j.job_id = 139931")),
              QStringLiteral("1"));
    // Lists labour lines alone, as payer kind and value. The single entry 1:5000 is the customer's
    // half; a second one for kind 3 would mean that the warranty's half had also gone onto an
    // internal voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(x, ',') from (select h.service_type || ':' || t.value x "
                                         "from move_temp_item t join move_temp_head h on h.temp_head_id = "
                                         "t.temp_head_id where h.original_id = 13993 and t.witype_id = 2)")),
              QStringLiteral("1:5000"))
        << "no internal voucher for the warranty's share";
}

} // namespace

namespace {

// The documents' panels: a claimed warranty's voucher shows its net by part and labour,
// what the manufacturer accepted of its job and the margin; the accepted values are changed
// from its line and the panels follow.
TEST_F(WorkformClaimsTest, AClaimedWarrantysVoucherShowsWhatWasAcceptedAndItsMargin)
{
    // The heading lines' style in every style set, for this case.
    serverSql(QStringLiteral("insert into style_sheet (style_set_id, style_type_id, name, color, textcolor) select "
                             "style_set_id, 133, 'Munka fej 13994', 12632256, 128 from style_sheet group by "
                             "style_set_id having max(case when style_type_id = 133 then 1 else 0 end) = 0"));
    login();
    // The style rows are removed by the name given to them above, so styles that a set already had
    // are left alone. The voucher and the accepted values are not covered by removeClaimOrder and
    // are deleted here.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from style_sheet where name = 'Munka fej 13994'"));
        removeClaimOrder(13994);
        serverSql(QStringLiteral("delete from wkf_job_accept_value where dealer_claim_no = 'GAR-13994'"));
        serverSql(QStringLiteral("delete from internal_voucher_item where voucher_id = 13994"));
        serverSql(QStringLiteral("delete from internal_voucher_head where voucher_id = 13994"));
    });
    seedClaimOrder(13994);
    // The order's claim number is what ties it to the accepted values, which are stored under the
    // same GAR-13994. Without it the accepted panel would have nothing to read.
    serverSql(QStringLiteral("update workform set wkstat_id = 12, guar_request = 'GAR-13994' where wkf_id = 13994"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, wkf_id, wptype_id, voucher_date, print_count) values (13994, 'GB', "
                             "2026, 13994, 13994, 3, '2026-12-18 10:00:00', 1)"));
    // The two lines differ in art_id: the one with an article is the part at 20000 and the one
    // without is the labour at 10000. Both have item number 1, as does the damage whose accepted
    // values follow.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, art_id, description, "
                             "quantity, price, value, tax_rate) values (139941, 13994, 1, 1, 'Turbócső', 1, 20000, "
                             "20000, 27), (139942, 13994, 1, null, 'Turbócső csere munkadíj', 1, 10000, 10000, 27)"));
    // The job's heading line, as the draft had it.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, menutype, "
                             "description, quantity, price, value) values (139940, 13994, 1, 8, 1, 'Turbócső csere', 0, "
                             "0, 0)"));
    // Accepted are 18000 for parts, 12000 for labour, 500 for others and 200 in dh_sum. The panel
    // has a single row for the last two, so 700 is expected there.
    serverSql(QStringLiteral("insert into wkf_job_accept_value (dealer_claim_no, damage_seq, part_sum, labour_sum, "
                             "others_sum, dh_sum) values ('GAR-13994', 1, 18000, 12000, 500, 200)"));
    // Reads the four rows of one panel as text: parts, labour, other, sum. The panels used are 0
    // for the net, 2 for what was accepted and 3 for the margin.
    const auto panel = [](Tworkform_frm *w, int p) {
        QStringList values;
        for (int r = 0; r < 4; ++r)
            values << QString::number(w->ne_invoice_sums[p][r]->Value());
        return values.join(u'|');
    };
    QString net, accepted, margin, acceptedAfter, marginAfter;
    QMap<int, QString> brushes;
    // Starts at true because the first opening must hide these values. The same variables are then
    // used for the second opening, after the right has been granted, where they have to turn true.
    bool netShown = true, valueColumnShown = true;
    bool grossShown = true, acceptedShown = false, reconcilShown = false, reconcilEnabled = false, dialogShown = false;
    open(13994, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->q_invoices->Locate(QStringLiteral("INV_ID"), 13994, 0));
        // Called directly after Locate, so that the voucher's lines and panels are surely those of
        // voucher 13994 when they are read on the next line.
        w->q_invoicesAfterScroll();
        net = panel(w, 0);
        // The heading is drawn apart from the claimed lines.
        const TField *id = w->q_invitem->FindField(QStringLiteral("temp_id"));
        // Asks the grid's own drawing handler for the colours of each row, without any painting.
        // The result is stored under the line's id, taken through RowPosition, so it holds in
        // whatever order the grid shows its rows.
        for (int r = 0; r < w->gr_invitems->RowCount(); ++r) {
            QColor text(Qt::black), brush(Qt::white);
            w->gr_invitems->OnCustomDrawRow(r, false, text, brush);
            brushes[w->q_invitem->ValueAt(w->gr_invitems->RowPosition(r), id).toInt()] =
                text.name() + u'/' + brush.name();
        }
        accepted = panel(w, 2);
        margin = panel(w, 3);
        grossShown = w->grp_inv_brutto->isVisibleTo(w);
        netShown = w->grp_inv_netto->isVisibleTo(w);
        valueColumnShown = w->gr_invitems->ColumnByFieldName(QStringLiteral("value"))->Visible();
        acceptedShown = w->grp_accepted->isVisibleTo(w) && w->grp_margin->isVisibleTo(w);
        reconcilShown = w->b_mod_reconcil->isVisibleTo(w);
        // Moves down by one row with the keyboard, as a user would, before the button's state is
        // read, since the accepted values are changed from a line of the voucher.
        w->gr_invitems->setFocus();
        QTest::keyClick(w->gr_invitems, Qt::Key_Down);
        reconcilEnabled = w->b_mod_reconcil->isEnabled();
        choosertest::OnModal<TReconciliation_mod_frm> dialog([&](TReconciliation_mod_frm *d) {
            dialogShown = true;
            d->ne_part->SetValue(19000);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // If OK did not close the dialog, it is closed here. Otherwise its modal loop would go
            // on and the test would never come back from the click.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_mod_reconcil, Qt::LeftButton);
        acceptedAfter = panel(w, 2);
        marginAfter = panel(w, 3);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // The net is 20000 for parts plus 10000 for labour. The heading line was stored with a value
    // of 0 and adds nothing.
    EXPECT_EQ(net, QStringLiteral("20000|10000|0|30000"));
    ASSERT_EQ(brushes.size(), 3);
    // The expected colours are worked out by the same style function and not written down, because
    // a style set may already have a heading style of its own and the seeding above fills in only
    // those without one.
    QColor headingText(Qt::black), headingBrush(Qt::white);
    ApplyGridRowStyle(headingText, headingBrush, 133, false, false);
    EXPECT_EQ(brushes.value(139940), headingText.name() + u'/' + headingBrush.name()) << "the job's heading has its style";
    EXPECT_NE(brushes.value(139940), brushes.value(139942));
    EXPECT_EQ(brushes.value(139941), QStringLiteral("#000000/#ffffff")) << "claimed lines keep the plain colours";
    EXPECT_EQ(brushes.value(139942), QStringLiteral("#000000/#ffffff"));
    EXPECT_FALSE(grossShown) << "a voucher has no gross";
    EXPECT_TRUE(acceptedShown);
    EXPECT_EQ(accepted, QStringLiteral("18000|12000|700|30700"));
    // The margin is the accepted value less the net, row by row: 18000 - 20000, 12000 - 10000 and
    // 700 - 0. Together that is 30700 - 30000 = 700.
    EXPECT_EQ(margin, QStringLiteral("-2000|2000|700|700"));
    EXPECT_TRUE(reconcilShown);
    EXPECT_TRUE(reconcilEnabled);
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(serverValue(QStringLiteral("select part_sum from wkf_job_accept_value where dealer_claim_no = "
                                         "'GAR-13994' and damage_seq = 1")),
              QStringLiteral("19000"));
    // Only the parts were raised, from 18000 to 19000. The accepted sum grows to 31700 and the
    // margin from 700 to 1700, while labour and other stay as they were.
    EXPECT_EQ(acceptedAfter, QStringLiteral("19000|12000|700|31700"));
    EXPECT_EQ(marginAfter, QStringLiteral("-1000|2000|700|1700"));
    // The voucher's own values are for those who see the store prices.
    EXPECT_FALSE(netShown);
    EXPECT_FALSE(valueColumnShown);
    serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'can_view_beszerzar' from users where "
                             "username = 'nagyb'"));
    // Declared after the main guard and so run before it. The right is taken back even if the
    // second opening fails.
    const auto revoke = qScopeGuard([] {
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'can_view_beszerzar' and user_id "
                                 "in (select user_id from users where username = 'nagyb')"));
    });
    // Logs in again so that the new session is started with the right in place; the first opening
    // above was made without it.
    login();
    open(13994, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->q_invoices->Locate(QStringLiteral("INV_ID"), 13994, 0));
        w->q_invoicesAfterScroll();
        netShown = w->grp_inv_netto->isVisibleTo(w);
        valueColumnShown = w->gr_invitems->ColumnByFieldName(QStringLiteral("value"))->Visible();
    });
    EXPECT_TRUE(netShown);
    EXPECT_TRUE(valueColumnShown);
}

} // namespace

namespace {

// A Ford order's warranty voucher waits for what the manufacturer's warranty needs of its
// jobs: the press lists what is missing and writes nothing; once given, the voucher takes
// the job.
TEST_F(WorkformClaimsTest, AFordWarrantyJobWaitsForItsReadiness)
{
    login();
    // The user works for Ford in this session.
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    const auto cleanup = qScopeGuard([&] {
        dm->SetCurrentBrand(brandBefore, brandNameBefore);
        removeClaimOrder(13995);
    });
    seedClaimOrder(13995);
    serverSql(QStringLiteral("update car set brand_id = 1 where car_id = 13995"));
    serverSql(QStringLiteral("update workform set brand_id = 1 where wkf_id = 13995"));
    // Clears the mileage and the advisor, two of the three things the refusal has to name. The
    // third, the job's repair type, is not set by the seeding.
    serverSql(QStringLiteral("update workform set km_no = 0, advisor = null where wkf_id = 13995"));
    // The order's prefix names its warranty voucher's prefix.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id, item_prefix_id) values (13995, 3, 13995)"));
    // Counts lines on this order's kind 3 drafts, not heads, so a draft without any line still
    // counts as no voucher for the job.
    const auto vouchers = [] {
        return serverValue(QStringLiteral("select count(*) from move_temp_head h join move_temp_item i on "
                                          "i.temp_head_id = h.temp_head_id where h.original_id = 13995 and "
                                          "h.service_type = 3"));
    };
    QString missing, vouchersAfterRefusal;
    bool claimMode = true;
    open(13995, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        claimMode = w->ClaimMode();
        ASSERT_TRUE(w->btn_guarpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        missing = shownSince(before);
        // Read at once, while the window is open, because the second press below writes the
        // voucher and would cover up one written by the refused press.
        vouchersAfterRefusal = vouchers();
        {
            // The advisor who holds the order open fills its head in (another user may not).
            qiro::test::RpcTestClient advisor(s_server->port());
            ASSERT_TRUE(advisor.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
            const QJsonObject reply =
                advisor.sql(QStringLiteral("update workform set km_no = 61020, advisor = 2 where wkf_id = 13995"));
            ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
        }
        // The car type and the repair type are filled in through the server while the window stays
        // open. The second press must look at the current data and not at what was read on
        // opening.
        serverSql(QStringLiteral("update car set cartype_id = 1 where car_id = 13995"));
        serverSql(QStringLiteral("update job set gwe_repair_data_type = 1 where wkf_id = 13995"));
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(claimMode);
    EXPECT_TRUE(missing.contains(QStringLiteral("KM óra állása"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("GWE javítás típus"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("Munkafelvevő nincs"))) << missing.toStdString();
    EXPECT_EQ(vouchersAfterRefusal, QStringLiteral("0"));
    // The exact number of lines does not matter here, only that the job which was refused before
    // is now on a draft.
    EXPECT_NE(vouchers(), QStringLiteral("0")) << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// "Garancia" lists the order's claims handed over for sending with their lines; a claimed
// item is viewed in the claim item's dialog, read only. An order whose warranty is not
// claimed does not offer the page.
TEST_F(WorkformClaimsTest, TheSentClaimsAreListedAndTheirLinesViewed)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_enabled'"));
    serverSql(QStringLiteral("insert into zsm_user_right select user_id, 'guar_req_mod' from users where username = "
                             "'nagyb'"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'qiroconnect_enabled'"));
        serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'guar_req_mod' and user_id in "
                                 "(select user_id from users where username = 'nagyb')"));
        removeClaimOrder(13981);
    });
    login();
    seedClaimOrder(13981);
    // Status 1 is the state a claim has after it was handed over, so this claim is seeded as
    // already sent and the window does not have to produce it first.
    serverSql(QStringLiteral("insert into guar_temp (voucher_id, wkf_id, site_id, dealer_code, guar_request, "
                             "repair_date, send_date, voucher_date, status) values (13981, 13981, %1, 'SY0931', "
                             "'GAR-13981', '2026-12-10 00:00:00', '2026-12-11 00:00:00', '2026-12-10 00:00:00', 1)")
                  .arg(site()));
    // Job 139811 is the one the seeding made for the order, its id followed by a 1. This link
    // gives the claim the heading line that is expected above the item.
    serverSql(QStringLiteral("insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, job_id) values "
                             "(13981, 13981, 1, 139811)"));
    serverSql(QStringLiteral("insert into guar_temp_item (item_id, voucher_id, guar_temp_job_id, item_no, witemtype, "
                             "item_code, description, quantyty, list_price, q_multiplayer) values (13982, 13981, "
                             "13981, 1, 1, '1846551', 'Turbócső', 1, 41500, 100)"));
    bool pageShown = false, viewEnabled = false, dialogReadOnly = false;
    QString heads, lines, dialogCode;
    open(13981, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // Asks the page control about the tab itself, because a page that is merely not in front
        // also counts as not visible, although it is offered.
        pageShown = w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->ts_guar));
        w->PageControl1->setCurrentWidget(w->ts_guar);
        QCoreApplication::processEvents();
        for (int r = 0; claimRowsOf(w->q_sent_guar_head) > r; ++r)
            heads += w->q_sent_guar_head->ValueAt(r, w->q_sent_guar_head->FindField(QStringLiteral("send_ser")))
                         .toString() +
                     u'|';
        for (int r = 0; claimRowsOf(w->q_sent_guar_item) > r; ++r)
            lines += w->q_sent_guar_item->ValueAt(r, w->q_sent_guar_item->FindField(QStringLiteral("DESCRIPTION")))
                         .toString() +
                     u'|';
        // Moves off the job's heading and onto the item, whose temp_id is the item_id 13982
        // inserted above. The item dialog expected next belongs to a line of this kind.
        ASSERT_TRUE(w->q_sent_guar_item->Locate(QStringLiteral("temp_id"), 13982, 0));
        viewEnabled = w->b_view_guaritem->isEnabled();
        choosertest::OnModal<Tservice_guar_item_frm> dialog([&](Tservice_guar_item_frm *d) {
            dialogCode = d->e_code->text();
            // Read only is taken to mean both that OK is not there and that the code cannot be
            // typed into. Rejecting the dialog afterwards ends its modal loop.
            dialogReadOnly = d->bOk->isHidden() && d->e_code->isReadOnly();
            d->reject();
        });
        QTest::mouseClick(w->b_view_guaritem, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(heads, QStringLiteral("GAR-13981|"));
    EXPECT_EQ(lines, QStringLiteral("Turbócső csere|Turbócső|")) << "the job's heading, then its item";
    EXPECT_TRUE(viewEnabled);
    EXPECT_EQ(dialogCode, QStringLiteral("1846551"));
    EXPECT_TRUE(dialogReadOnly);

    // Without a claimed warranty the page is not offered.
    serverSql(QStringLiteral("update ncar_brand set guar_interface_type = null where brand_id = 13981"));
    bool shownWithout = true;
    open(13981, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        shownWithout = w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->ts_guar));
    });
    EXPECT_FALSE(shownWithout);
}


} // namespace

namespace {

// An online claim's line is changed before the claim is sent, by a user with the right:
// the claimed quantity goes to the claim and the sheet shows it.
TEST_F(WorkformClaimsTest, AnOnlineClaimsLineIsChangedBeforeItIsSent)
{
    // Kept in a variable for the whole test, since the cleanup runs as soon as this object is
    // gone.
    const auto restore = seedOnlineClaimOrder(13982);
    // The labour line comes onto the claim with its hours marked as an expense.
    serverSql(QStringLiteral("create trigger t13982_expense after insert on guar_temp_item when new.witemtype = 2 "
                             "begin update guar_temp_item set expensehours = 'y' where item_id = new.item_id; end"));
    // Runs before the guard above, as locals are destroyed in reverse order. The trigger would
    // otherwise stay in the database and mark the labour lines of later claims.
    const auto dropTrigger = qScopeGuard([] { serverSql(QStringLiteral("drop trigger if exists t13982_expense")); });
    bool owsMode = false, headingModifiable = true, lineModifiable = false, dialogShown = false;
    double shownQuantity = -1;
    QString shownKind, changedBy;
    open(13982, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        owsMode = w->OwsMode();
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        w->pg_jobs_to_inv->setCurrentWidget(v.page);
        QCoreApplication::processEvents();
        ASSERT_EQ(claimRowsOf(v.items), 2) << dialogs.messages().join(u'|').toStdString();
        // An itemtype of 8 marks the job's heading row on the sheet. The row with WITYPE_ID 2,
        // located next, is the labour line under it.
        ASSERT_TRUE(v.items->Locate(QStringLiteral("itemtype"), 8, 0));
        // Called by hand after the record was moved from code, so that the state read on the next
        // line surely belongs to this row and not to the one before.
        w->make_inv_button_enable();
        headingModifiable = w->btn_modify_invitem->isEnabled();
        ASSERT_TRUE(v.items->Locate(QStringLiteral("WITYPE_ID"), 2, 0));
        w->make_inv_button_enable();
        lineModifiable = w->btn_modify_invitem->isEnabled();
        choosertest::OnModal<Tservice_guar_item_frm> dialog([&](Tservice_guar_item_frm *d) {
            dialogShown = true;
            shownKind = d->cdb_item_type->currentText();
            d->ne_q->SetValue(2);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // Closes the dialog if OK was refused, so the click that opened it can return and the
            // checks can report the failure.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->btn_modify_invitem, Qt::LeftButton);
        // Read from the sheet's current record and not from the server. Together with the query
        // further down it shows that the change was stored and that the window followed it.
        shownQuantity = WfField(v.items, "quantyty").toDouble();
        // Opened again, the line names who changed it last.
        ASSERT_TRUE(v.items->Locate(QStringLiteral("WITYPE_ID"), 2, 0));
        choosertest::OnModal<Tservice_guar_item_frm> again([&](Tservice_guar_item_frm *d) {
            changedBy = d->e_modify_user->text();
            d->reject();
        });
        QTest::mouseClick(w->btn_modify_invitem, Qt::LeftButton);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(owsMode);
    EXPECT_TRUE(headingModifiable) << "a job's heading splits its amounts";
    EXPECT_TRUE(lineModifiable);
    EXPECT_TRUE(dialogShown);
    // The claim has a single item, so the query needs no condition on the line and gives one
    // value.
    EXPECT_EQ(serverValue(QStringLiteral("select i.quantyty from guar_temp_item i join guar_temp g on g.voucher_id = "
                                         "i.voucher_id where g.wkf_id = 13982")),
              QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(shownQuantity, 2);
    EXPECT_EQ(shownKind, QStringLiteral("Munkadíj"));
    EXPECT_EQ(changedBy, serverValue(QStringLiteral("select nvl(displayname, username) from users where username = "
                                                    "'nagyb'")));
    // Needed beside the comparison above, which two empty names would also satisfy.
    EXPECT_FALSE(changedBy.isEmpty());
    // Saving the quantity keeps the line's expense mark.
    EXPECT_EQ(serverValue(QStringLiteral("select i.expensehours from guar_temp_item i join guar_temp g on "
                                         "g.voucher_id = i.voucher_id where g.wkf_id = 13982 and i.witemtype = 2")),
              QStringLiteral("y"));
}

// What the claim took from the repair order stays beside what is claimed: a line's
// quantity and a job's customer share changed on the claim open again with their original
// values as they were before the change.
TEST_F(WorkformClaimsTest, AClaimsChangedLineAndJobKeepTheirOriginalValues)
{
    const auto restore = seedOnlineClaimOrder(13979);
    // The fields start at -1, which no quantity or amount here should have. The checks for at
    // least 0 then prove that the dialogs were opened and read.
    double lineOriginal = -1, lineOriginalAgain = -1, lineClaimedAgain = -1;
    double jobOriginal = -1, jobOriginalAgain = -1, jobClaimedAgain = -1;
    open(13979, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        w->pg_jobs_to_inv->setCurrentWidget(v.page);
        QCoreApplication::processEvents();
        ASSERT_EQ(claimRowsOf(v.items), 2) << dialogs.messages().join(u'|').toStdString();
        // An ASSERT in this lambda returns from the lambda alone and the callback goes on. The
        // answered() checks after each use are what show that the dialog really came up.
        const auto openLine = [&](const char *field, int value) {
            ASSERT_TRUE(v.items->Locate(QString::fromLatin1(field), value, 0));
            w->make_inv_button_enable();
            ASSERT_TRUE(w->btn_modify_invitem->isEnabled());
            QTest::mouseClick(w->btn_modify_invitem, Qt::LeftButton);
        };
        {
            choosertest::OnModal<Tservice_guar_item_frm> change([&](Tservice_guar_item_frm *d) {
                lineOriginal = d->ce_orig_quantity->Value();
                // The new quantity is set relative to the original, so it always differs from it.
                // If the original were overwritten by the claimed value, the second look would
                // show it too high by 2.
                d->ne_q->SetValue(lineOriginal + 2);
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            openLine("WITYPE_ID", 2);
            EXPECT_TRUE(change.answered());
        }
        {
            choosertest::OnModal<Tservice_guar_item_frm> again([&](Tservice_guar_item_frm *d) {
                lineOriginalAgain = d->ce_orig_quantity->Value();
                lineClaimedAgain = d->ne_q->Value();
                d->reject();
            });
            openLine("WITYPE_ID", 2);
            EXPECT_TRUE(again.answered());
        }
        {
            // The heading row opens the job's dialog, not the item's, so this part waits for
            // another window class. The share is raised by 1000 for the same reason as the
            // quantity above.
            choosertest::OnModal<Tservice_guar_job_frm> change([&](Tservice_guar_job_frm *d) {
                jobOriginal = d->ce_orig_customer_amount->Value();
                d->ne_customer_amount->SetValue(jobOriginal + 1000);
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            openLine("itemtype", 8);
            EXPECT_TRUE(change.answered());
        }
        {
            choosertest::OnModal<Tservice_guar_job_frm> again([&](Tservice_guar_job_frm *d) {
                jobOriginalAgain = d->ce_orig_customer_amount->Value();
                jobClaimedAgain = d->ne_customer_amount->Value();
                d->reject();
            });
            openLine("itemtype", 8);
            EXPECT_TRUE(again.answered());
        }
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // Checked before the comparisons, because originals that were both left at -1 would equal each
    // other and prove nothing.
    ASSERT_GE(lineOriginal, 0);
    EXPECT_DOUBLE_EQ(lineOriginalAgain, lineOriginal);
    EXPECT_DOUBLE_EQ(lineClaimedAgain, lineOriginal + 2);
    ASSERT_GE(jobOriginal, 0);
    EXPECT_DOUBLE_EQ(jobOriginalAgain, jobOriginal);
    EXPECT_DOUBLE_EQ(jobClaimedAgain, jobOriginal + 1000);
}

// A claimed line whose code and unit were changed still shows, beside the claimed ones, the
// code and unit the claim took from the repair order, as the original and as the internal
// voucher's.
TEST_F(WorkformClaimsTest, AChangedClaimLineShowsTheOriginalCodeAndUnitBesideTheClaimedOnes)
{
    const auto restore = seedOnlineClaimOrder(13985);
    // Holds the three versions of a line's code and unit side by side, so that the two looks,
    // before and after the change, can be compared field by field.
    struct TSeen
    {
        QString original, internal, claimed;
        int originalUnit = -1, internalUnit = -1, claimedUnit = -1;
    };
    const auto seen = [](Tservice_guar_item_frm *d) {
        TSeen s{d->e_orig_code->text(), d->e_intv_code->text(), d->e_code->text()};
        // The two unit boxes are looked up by name. One that is not found gives -1, which cannot
        // equal a real unit and so fails the comparison instead of crashing the test.
        auto *originalUnit = d->findChild<TZDBLookupComboBox *>(QStringLiteral("cdb_orig_unit"));
        auto *internalUnit = d->findChild<TZDBLookupComboBox *>(QStringLiteral("cdb_intv_unit"));
        s.originalUnit = originalUnit ? originalUnit->KeyValue().toInt() : -1;
        s.internalUnit = internalUnit ? internalUnit->KeyValue().toInt() : -1;
        s.claimedUnit = d->dbc_unit->KeyValue().toInt();
        return s;
    };
    TSeen before, after;
    int claimedUnit = 0;
    open(13985, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        w->pg_jobs_to_inv->setCurrentWidget(v.page);
        QCoreApplication::processEvents();
        ASSERT_EQ(claimRowsOf(v.items), 2) << dialogs.messages().join(u'|').toStdString();
        const auto openLine = [&] {
            ASSERT_TRUE(v.items->Locate(QStringLiteral("WITYPE_ID"), 2, 0));
            w->make_inv_button_enable();
            ASSERT_TRUE(w->btn_modify_invitem->isEnabled());
            QTest::mouseClick(w->btn_modify_invitem, Qt::LeftButton);
        };
        {
            choosertest::OnModal<Tservice_guar_item_frm> change([&](Tservice_guar_item_frm *d) {
                before = seen(d);
                // Chooses a unit that surely differs from the current one: 4, unless the line
                // already has 4, in which case 1.
                claimedUnit = before.claimedUnit == 4 ? 1 : 4;
                d->e_code->setText(before.claimed + QStringLiteral("X"));
                d->dbc_unit->SetKeyValue(claimedUnit);
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                if (d->isVisible())
                    d->reject();
            });
            openLine();
            EXPECT_TRUE(change.answered());
        }
        choosertest::OnModal<Tservice_guar_item_frm> again([&](Tservice_guar_item_frm *d) {
            after = seen(d);
            d->reject();
        });
        openLine();
        EXPECT_TRUE(again.answered());
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // An empty code would make the comparisons between the three versions hold without saying
    // anything, so it is ruled out first.
    ASSERT_FALSE(before.claimed.isEmpty());
    // Before the change the three agree.
    EXPECT_EQ(before.original, before.claimed);
    EXPECT_EQ(before.internal, before.claimed);
    EXPECT_EQ(before.originalUnit, before.claimedUnit);
    EXPECT_EQ(before.internalUnit, before.claimedUnit);
    // Only the claimed code and unit may have moved. The original and the internal voucher's must
    // still match what was claimed before the change.
    EXPECT_EQ(after.claimed, before.claimed + QStringLiteral("X"));
    EXPECT_EQ(after.claimedUnit, claimedUnit);
    EXPECT_EQ(after.original, before.claimed);
    EXPECT_EQ(after.internal, before.claimed);
    EXPECT_EQ(after.originalUnit, before.claimedUnit);
    EXPECT_EQ(after.internalUnit, before.claimedUnit);
}

// "igény nyomtatása" stands beside Print while the online claim's sheet is in front and
// prints its drafts as Print does; other sheets and claims outside the online system do
// without it.
TEST_F(WorkformClaimsTest, TheOnlineClaimsSheetPrintsItsRequest)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_enabled'"));
    // Set up before either order exists and removes both. Calling it for an order that was never
    // seeded does no harm, since its statements then find no rows.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'qiroconnect_enabled'"));
        removeClaimOrder(13983);
        removeClaimOrder(13984);
    });
    login();
    seedClaimOrder(13983);
    seedClaimOrder(13984);
    // 13983 goes to the online system as a Ford order; 13984 through its brand's interface.
    serverSql(QStringLiteral("update car set brand_id = 1 where car_id = 13983"));
    // Order 13983 gives up its brand's interface and becomes an online claim, while 13984 keeps
    // what the seeding gave it. Otherwise the two are alike, so a difference in the button comes
    // from the way the claim is sent.
    serverSql(QStringLiteral("update ncar_brand set guar_interface_type = null where brand_id = 13983"));
    serverSql(QStringLiteral("update workform set use_ows = 'y', brand_id = 1 where wkf_id = 13983"));
    serverSql(QStringLiteral("update job set programcode = 'P13' where job_id = 139831"));
    serverSql(QStringLiteral("insert into job_guar_datas (job_id, claim_type_code) values (139831, '11')"));
    serverSql(QStringLiteral("update site_interface_dealer_code set brand_id = 1 where site_interface_dealer_code_id "
                             "= 13983"));
    struct Case
    {
        int order;
        bool online;
    };
    for (const Case c : {Case{13983, true}, Case{13984, false}}) {
        SCOPED_TRACE(c.order);
        bool onCustomerSheet = true, shown = false, enabled = false;
        QStringList printed;
        open(c.order, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showToInvoice(w);
            ASSERT_TRUE(w->bprint_request);
            // Taken before the warranty sheet is brought to the front. isHidden looks at the
            // button's own state and not at its parents, so a page lying behind another does not
            // distort the answer.
            onCustomerSheet = !w->bprint_request->isHidden();
            QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
            Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
            w->pg_jobs_to_inv->setCurrentWidget(v.page);
            QCoreApplication::processEvents();
            // Both kinds of claim must have their heading and item on the sheet first. Without
            // lines, a button that is not shown could simply mean that there is nothing to print.
            ASSERT_EQ(claimRowsOf(v.items), 2) << dialogs.messages().join(u'|').toStdString();
            shown = !w->bprint_request->isHidden();
            enabled = w->bprint_request->isEnabled();
            // The order outside the online system ends here, so its list of printed orders stays
            // empty, which is what the check below expects of it.
            if (!shown || !enabled)
                return;
            s_server->requests(true);
            QTest::mouseClick(w->bprint_request, Qt::LeftButton);
            // The first parameter of the print request is the order's id. One press must cause one
            // request, so the list is expected to hold 13983 and nothing else.
            for (const QJsonArray &p : qiro::test::paramsOf(s_server->requests(true),
                                                            QStringLiteral("service.wkf_q_proforma_invoices")))
                printed << QString::number(p.at(0).toInt());
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(onCustomerSheet);
        EXPECT_EQ(shown, c.online);
        if (c.online) {
            EXPECT_TRUE(enabled);
        }
        EXPECT_EQ(printed, c.online ? QStringList{QString::number(c.order)} : QStringList())
            << dialogs.messages().join(u'|').toStdString();
    }
}

} // namespace

// A claim through the brand's own warranty interface shows the claims page and the columns
// that system carries (main item, send number, ancillary costs, the job's warranty code),
// not the online system's; the same order without a claim shows none of them.
TEST_F(WorkformClaimsTest, TheWarrantyTabsOfAClaimOutsideTheOnlineSystem)
{
    login();
    const auto cleanup = qScopeGuard([] { removeClaimOrder(42010); });
    seedClaimOrder(42010);
    // The interface type is text that goes into the statement unquoted, so "null" becomes the SQL
    // null and "7" a number. Both rows use the same order, and the change of the brand alone must
    // make the difference.
    const struct
    {
        const char *name;
        const char *interfaceType; // of the brand
        bool claim;
    } cases[] = {{"claimed by the brand's interface", "7", true}, {"not claimed", "null", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("update ncar_brand set guar_interface_type = %1 where brand_id = 42010")
                      .arg(QLatin1String(c.interfaceType)));
        TWarrantyTabsSeen seen;
        open(42010, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // Excludes the online system in both rounds, so whatever the page shows comes from the
            // brand's interface.
            ASSERT_FALSE(w->OwsMode());
            seen = warrantyTabsOf(w);
            // Declines whatever the window may still ask when it is closed.
            dialogs.setDefaultAnswer(mrNo);
        });
        ASSERT_TRUE(m_shown);
        EXPECT_EQ(seen.guarPage, c.claim);
        EXPECT_EQ(seen.maintained, c.claim);
        EXPECT_FALSE(seen.statusPage);
        EXPECT_FALSE(seen.exportGroup);
        // The list is compared as a whole, order included. An extra column or one in another place
        // fails just as one that is not there does.
        const QStringList claimColumns{QStringLiteral("main_item"), QStringLiteral("send_ser"),
                                       QStringLiteral("accept_value_dh"),
                                       QStringLiteral("job:warranty_code")};
        EXPECT_EQ(seen.columns, c.claim ? claimColumns : QStringList());
    }
}

namespace {

// A claim outside the online system: its lines on the warranty sheet carry the number of the
// warranty package the claim went out in, and nothing while it is in none.
TEST_F(WorkformClaimsTest, AClaimsLinesShowThePackageItWasSentIn)
{
    login();
    // The package's rows are outside what removeClaimOrder knows, so they are deleted here, its
    // items before its head, and the claim comes last.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from send_guar_items where send_guar_head_id = 42012"));
        serverSql(QStringLiteral("delete from send_guar_head where send_guar_head_id = 42012"));
        removeClaimOrder(42012);
    });
    seedClaimOrder(42012);
    // Collects the package number of every row on the warranty sheet. If the dataset has no such
    // field, each row gives "<no field>", which keeps a lost column apart from a claim that is in
    // no package.
    const auto sendNumbers = [](Tworkform_frm *w) {
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        QStringList numbers;
        const TField *field = claimRowsOf(v.items) ? v.items->FindField(QStringLiteral("send_ser")) : nullptr;
        for (int r = 0; r < claimRowsOf(v.items); ++r)
            numbers << (field ? v.items->ValueAt(r, field).toString() : QStringLiteral("<no field>"));
        return numbers;
    };
    QStringList before;
    open(42012, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_TRUE(w->btn_guarpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        before = sendNumbers(w);
        dialogs.setDefaultAnswer(mrNo);
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(before, QStringList({QString(), QString()})) << "the job's line and its item, in no package yet";

    // The claim was written by the window, so its id is not known beforehand and has to be asked
    // for. It is checked at once, because an empty value would break the insert that uses it.
    const QString voucher = serverValue(QStringLiteral("select voucher_id from guar_temp where wkf_id = 42012"));
    ASSERT_FALSE(voucher.isEmpty());
    // The number is expected as "-2026/042012": nothing before the dash, then the year and the
    // serial filled up to six digits. The head is seeded without any prefix.
    serverSql(QStringLiteral("insert into send_guar_head (send_guar_head_id, head_year, head_serial, cre_date) "
                             "values (42012, 2026, 42012, '2026-12-18 09:00:00')"));
    // The column is named after an internal voucher, but for a claim outside the online system it
    // takes the claim head's voucher id.
    serverSql(QStringLiteral("insert into send_guar_items (send_guar_head_id, internal_voucher_head_id) values "
                             "(42012, %1)")
                  .arg(voucher));
    QStringList after;
    bool columnShown = false;
    open(42012, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(3);
        w->pg_jobs_to_inv->setCurrentWidget(v.page);
        QCoreApplication::processEvents();
        after = sendNumbers(w);
        TZcxGridDBColumn *column = v.grid->ColumnByFieldName(QStringLiteral("send_ser"));
        columnShown = column && column->Visible();
        dialogs.setDefaultAnswer(mrNo);
    });
    // Both rows carry the number, the heading as well as the item, because the package belongs to
    // the claim and not to a single line.
    EXPECT_EQ(after, QStringList({QStringLiteral("-2026/042012"), QStringLiteral("-2026/042012")}))
        << "written as the package list writes the package's number";
    EXPECT_TRUE(columnShown);
}

// The warranty customer's button puts its default prefix over what the sheet showed and
// shows the partner the draft is written for.
TEST_F(WorkformClaimsTest, TheWarrantyCustomersButtonTakesItsDefaultPrefixAndShowsThePartner)
{
    login();
    const auto cleanup = qScopeGuard([] { removeClaimOrder(43331); });
    seedClaimOrder(43331);
    serverSql(QStringLiteral("update ncar_brand set guar_interface_type = null where brand_id = 43331"));
    // The order's prefix names the warranty customer's invoice prefix.
    serverSql(QStringLiteral("update prefix_items set item_prefix_id = 1 where prefix_id = 43331 and wptype_id = 10"));
    // Names customer 2 as the warranty customer of this prefix, which gives the draft a partner to
    // be written for.
    serverSql(QStringLiteral("update prefix set guar_customer = 2 where prefix_id = 43331"));
    QString defaultPrefix, partnerShown, partnerName;
    int slot = -1;
    open(43331, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showToInvoice(w);
        ASSERT_TRUE(w->btn_guarpay->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // The default is remembered before it is typed over, since afterwards the sheet no longer
        // shows it.
        defaultPrefix = w->State().sheets[10].prefix;
        typeInto(w->PayerSheet(10).prefix, QStringLiteral("ROSSZ"));
        // Emptied so that a name found here later can only have come from the press and not from
        // the opening of the order.
        w->e_guar_customer->clear();
        QTest::mouseClick(w->btn_guarpay, Qt::LeftButton);
        slot = w->State().sheets[10].tempHeadId;
        partnerShown = w->e_guar_customer->text();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // Confirms that the default differs from the text typed in. If both were the same, the check
    // on the stored prefix could not tell which of them was used.
    ASSERT_EQ(defaultPrefix, QStringLiteral("SZ"));
    ASSERT_GT(slot, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select prefix from move_temp_head where temp_head_id = %1").arg(slot)),
              QStringLiteral("SZ"))
        << "not what the sheet showed before";
    // The name is read through the draft's own customer, so the window is compared with what was
    // stored and not with a name fixed in the test.
    partnerName = serverValue(QStringLiteral("select c.cus_name from move_temp_head h join customer c on c.cus_id = "
                                             "h.customer where h.temp_head_id = %1")
                                  .arg(slot));
    EXPECT_FALSE(partnerName.isEmpty());
    EXPECT_EQ(partnerShown.trimmed(), partnerName.trimmed());
}

} // namespace
