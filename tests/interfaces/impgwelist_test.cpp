// "Garančné opravy" against the stand-in importer: the search's 23 values as they reach the
// portal, the administrator's columns and buttons, a claim opened from the list, the code
// maintenance, the interval chooser, the recall item types and the parts liquidation.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "base/numbertext.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/impgwelist.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/portalconnection.h"
#include "workshop/owsguarrequest.h"

#include <QComboBox>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// Each test starts from one visit, 41961, with one repair, 41962, both dated today. Rows a test
// adds for the claim hang off repair 41962, and the copied requests off visit 41961, so TearDown
// can find them by those two keys. The list's records live in the shared data module's
// mem_wkf_search, which the helpers below read directly.
class ImpGweListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        // The data module and the portal connection are dropped on both sides of a test, so that a
        // list opened here does not work with records or account rights left by an earlier one.
        DropImpGweDataModule();
        DropPortalConnection();
        // Midnight of the program's own clock day, not the server's. The list opens with a create
        // date range starting 90 days back from the same clock, so the seeded claim falls inside
        // it without a test setting any filter.
        const QString today = qiro::ClockNow().date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        serverSql(
            QStringLiteral(
                "insert into yrc_gwe_visit (repair_visit_id, site_id, brand_id, repair_date, open_date, "
                "vin, cartype_id, receptionist_id, ref_cus_id, created) values (41961, 11, 1, '%1', "
                "'%1', 'WF0TEST0000041961', 41841, 41831, 7301, '%1')")
                .arg(today));
        // The order number 419611 is what the OWS request later shows as its own number. No lines,
        // payments or change stamps are seeded, so a test that checks such figures inserts its own
        // rows first.
        serverSql(QStringLiteral(
                      "insert into yrc_gwe_repair (repair_detail_id, repair_visit_id, repair_order_number, "
                      "repair_number, record_type_ind, repair_status_id, cost_part, cost_labour, "
                      "importer_comments_chflg, created) values (41962, 41961, '419611', 1, '01', 0, 100, "
                      "50, 'Y', '%1')")
                      .arg(today));
    }
    void TearDown() override
    {
        DropImpGweDataModule();
        DropPortalConnection();
        // Tests that act as the administrator set this flag on user 1. Clearing it here lets the
        // next test open the list as a dealer again.
        serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = null where usr_id = 1"));
        // Items and jobs know their claim just through the voucher in guar_temp, so they have to
        // go before the guar_temp row that the subquery reads.
        for (const char *table : {"guar_temp_item", "guar_temp_job"})
            serverSql(
                QStringLiteral("delete from %1 where voucher_id in (select voucher_id from guar_temp where "
                               "gwe_visit_id = 41961)")
                    .arg(QLatin1String(table)));
        serverSql(QStringLiteral("delete from guar_temp where gwe_visit_id = 41961"));
        for (const char *table : {"yrc_gwe_misc", "yrc_gwe_payment", "yrc_gwe_ford_payment"})
            serverSql(
                QStringLiteral("delete from %1 where repair_detail_id = 41962").arg(QLatin1String(table)));
        // Lines go first, then the repair, then the visit: children before the rows they refer to.
        serverSql(QStringLiteral("delete from yrc_gwe_part where repair_detail_id = 41962"));
        serverSql(QStringLiteral("delete from yrc_gwe_labour where repair_detail_id = 41962"));
        serverSql(QStringLiteral("delete from yrc_gwe_repair where repair_detail_id = 41962"));
        serverSql(QStringLiteral("delete from yrc_gwe_visit where repair_visit_id = 41961"));
        ChooserSessionTest::TearDown();
    }
    // The log of sent calls is taken, not just read, so ask once for each action and keep the
    // result. Tests call takeSent() right before a click to throw away earlier traffic, which
    // makes a count of 1 mean that this click sent the call.
    QList<QJsonArray> calls(const char *method) { return paramsOf(takeSent(), QLatin1String(method)); }
    // Opens the list the way the shell does, through the registered opener, and runs the action
    // while the form is modal. The OnModal object has to exist before the call, because the call
    // returns after the form has closed. An ASSERT inside the action leaves just that lambda, so
    // the close button is still clicked and the test goes on.
    void runList(const std::function<void(TIMP_GWE_frm *)> &action)
    {
        OnModal<TIMP_GWE_frm> user([&](TIMP_GWE_frm *w) {
            action(w);
            QTest::mouseClick(w->btn_close, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_IMP_GWE"), {}, QStringLiteral("interfaces"));
        EXPECT_TRUE(user.answered());
    }
    // Gives {41962} when the search found the seeded repair and an empty list otherwise, also when
    // the dataset is not active. Other claims in the database are passed over, and a repair listed
    // twice would give two entries and fail the comparison. The walk uses record numbers from 1
    // and leaves the cursor on the last record, so Locate the claim again before using a button
    // that works on the current one.
    static QList<int> repairs(TIMP_GWE_frm *w)
    {
        QList<int> out;
        TDataSet &set = EnsureImpGweDataModule()->mem_wkf_search;
        for (int i = 1; set.Active() && i <= set.RecordCount(); ++i) {
            set.SetRecNo(i);
            const int id = set.FieldByName(QStringLiteral("REPAIR_DETAIL_ID"))->AsInteger();
            if (id == 41962)
                out << id;
        }
        Q_UNUSED(w);
        return out;
    }
    // What the grid shows of the seeded repair in a column.
    static QString shown(TIMP_GWE_frm *w, const char *field)
    {
        // Failures come back as readable texts instead of an empty string, because some tests
        // expect an empty cell and would otherwise pass on a missing column or row.
        TZcxGridDBColumn *column = w->tv->ColumnByFieldName(QLatin1String(field));
        if (!column)
            return QStringLiteral("no column");
        TDataSet &list = EnsureImpGweDataModule()->mem_wkf_search;
        if (!list.Locate(QStringLiteral("REPAIR_DETAIL_ID"), 41962, {}))
            return QStringLiteral("not listed");
        // Grid rows need not follow the record order, so the row is found by its position in the
        // dataset. RowPosition counts from 0 and RecNo from 1: the record with RecNo 3 is at
        // position 2. The Locate above also moves the list's current record to the seeded repair.
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->RowPosition(row) + 1 == list.RecNo())
                return w->tv->CellText(row, column->Index());
        return QStringLiteral("no row");
    }
};

TEST_F(ImpGweListTest, ADealerSearchesWithoutTheFordFiguresAndOpensAClaim)
{
    takeSent();
    runList([&](TIMP_GWE_frm *w) {
        EXPECT_FALSE(w->admin);
        // The form has to fit a screen of 1366 by 768, so a wider filter row or longer button
        // texts can fail here.
        EXPECT_LE(w->minimumSizeHint().width(), 1366);
        EXPECT_LE(w->minimumSizeHint().height(), 768);
        EXPECT_FALSE(w->btn_codes->isVisible());
        EXPECT_FALSE(w->ZBitBtn1->isVisible());
        EXPECT_FALSE(w->fordPayFilter->isVisible());
        // For a dealer these columns do not exist in the grid at all. A hidden column would still
        // be found by its field name and fail the check.
        for (const char *field : {"FORD_PAY", "IMPORTER_REQ_PART", "DIFF", "PART_COST_FORD"})
            EXPECT_EQ(w->tv->ColumnByFieldName(QLatin1String(field)), nullptr) << field;
        for (const char *field : {"PART_PAYMENTS_IMP", "HOURS_SUM", "DEALER_TOPAY_PART", "DONE_DATE"})
            EXPECT_NE(w->tv->ColumnByFieldName(QLatin1String(field)), nullptr) << field;
        // Index 3 of the from and to arrays is the create date, the range that is filled in when
        // the form opens.
        EXPECT_EQ(qiro::ToOptionalQDate(w->from[3]->Date()), qiro::ClockNow().date().addDays(-90));
        takeSent();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        const QList<QJsonArray> sent = calls("connectclient.GWEExpWkfSearch");
        ASSERT_EQ(sent.size(), 1);
        const QJsonArray p = sent.at(0);
        ASSERT_EQ(p.size(), 23);
        // The third value tells the portal which role searches: "n" for a dealer, "y" for the
        // administrator, as the next test checks.
        EXPECT_EQ(p.at(2).toString(), QStringLiteral("n"));
        // The default of -1 makes a missing or non-numeric value fail, where a plain toInt() would
        // turn it into the expected 0.
        EXPECT_EQ(p.at(3).toInt(-1), 0);
        // Eighteen filter values are looked at, 4 to 21, and seventeen must be empty. The one left
        // over is at 16, checked separately below, since the form starts with a single date filled
        // in. A filter that slipped to another position or sent a default of its own would change
        // the count.
        int emptyTexts = 0;
        for (int i : {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
            emptyTexts += p.at(i).toString().isEmpty() ? 1 : 0;
        EXPECT_EQ(emptyTexts, 17);
        EXPECT_FALSE(p.at(16).toString().isEmpty());
        EXPECT_EQ(repairs(w), QList<int>{41962});
        // The footer sums what the dealer asked for over the listed claims.
        const int column = w->tv->ColumnByFieldName(QStringLiteral("DEALER_REQ"))->Index();
        double sum = 0;
        TDataSet &list = EnsureImpGweDataModule()->mem_wkf_search;
        for (int i = 1; i <= list.RecordCount(); ++i) {
            list.SetRecNo(i);
            sum += list.FieldByName(QStringLiteral("DEALER_REQ"))->AsFloat();
        }
        // Only the digits are compared, so the separators of the language in use do not matter. A
        // footer of "1 234,50" becomes 123450, which equals 1234.5 * 100 rounded. This relies on
        // the footer showing two decimals.
        QString digits = w->tv->FooterText(column);
        digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        EXPECT_EQ(digits, QString::number(qRound64(sum * 100))) << w->tv->FooterText(column).toStdString();
        // A quote in a filter is a value, never SQL.
        QTest::keyClicks(w->e_RONumber, QStringLiteral("1' or '1'='1"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_TRUE(repairs(w).isEmpty());
        w->e_RONumber->clear();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The view button opens the claim of the current record. The search just made may leave
        // the cursor on another claim, so the seeded one is located first.
        ASSERT_TRUE(
            EnsureImpGweDataModule()->mem_wkf_search.Locate(QStringLiteral("REPAIR_DETAIL_ID"), 41962, {}));
        int openedRepair = 0;
        OnModal<TIMP_GWE_Workform_frm> claim([&](TIMP_GWE_Workform_frm *c) {
            openedRepair = c->RepairDetailId;
            c->reject();
        });
        QTest::mouseClick(w->btn_view, Qt::LeftButton);
        EXPECT_TRUE(claim.answered());
        EXPECT_EQ(openedRepair, 41962);
        // Closing the claim must leave the list on the same repair, not jump to the first record.
        EXPECT_EQ(w->CurrentRepair(), 41962);
    });
}

TEST_F(ImpGweListTest, TheAdministratorKeepsCodesAndIntervals)
{
    // The flag is written before the list opens, because the form's role, buttons and columns are
    // already settled by the time the action runs.
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    runList([&](TIMP_GWE_frm *w) {
        EXPECT_TRUE(w->admin);
        EXPECT_TRUE(w->btn_codes->isVisible());
        EXPECT_NE(w->tv->ColumnByFieldName(QStringLiteral("FORD_PAY")), nullptr);
        takeSent();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // value(0) gives an empty array when nothing was sent, so the comparison fails instead of
        // reading past the end of the list.
        EXPECT_EQ(calls("connectclient.GWEExpWkfSearch").value(0).at(2).toString(), QStringLiteral("y"));

        // The codes: type 0 offers no new code; a recall code shows its items button.
        OnModal<TIMP_GWE_codes_edit_frm> codes([&](TIMP_GWE_codes_edit_frm *c) {
            EXPECT_FALSE(c->btn_new->isEnabled());
            // Entry 8 is the recall codes, the same number that the kind column of yrc_gwe_code
            // holds for them. It is the choice that makes the items button appear.
            c->lcb_CODE_TYPE->setCurrentIndex(8);
            EXPECT_TRUE(c->btn_new->isEnabled());
            EXPECT_TRUE(c->btn_items->isVisibleTo(c));
            const int before = c->codes->RecordCount();
            // The editor is reached as a plain TZForm, so its object name is what proves the right
            // dialog opened, and its fields are looked up by their object names. Renaming one of
            // those makes findChild return null.
            OnModal<TZForm> editor([&](TZForm *e) {
                EXPECT_EQ(e->objectName(), QStringLiteral("IMP_GWE_codes_insupd_frm"));
                QTest::keyClicks(e->findChild<TZEdit *>(QStringLiteral("e_code")), QStringLiteral("R9T01"));
                QTest::keyClicks(e->findChild<TZEdit *>(QStringLiteral("e_name")),
                                 QStringLiteral("Fekcso csere"));
                // Three characters are typed but two may arrive: the call below must carry "AB",
                // so the field itself has to drop the 9.
                QTest::keyClicks(e->findChild<TZEdit *>(QStringLiteral("e_operation")),
                                 QStringLiteral("AB9"));
                QTest::mouseClick(e->findChild<TZButton *>(QStringLiteral("btn_ok")), Qt::LeftButton);
            });
            takeSent();
            QTest::mouseClick(c->btn_new, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
            const QList<QJsonArray> inserted = calls("connectclient.GWEInsertGWECode");
            ASSERT_EQ(inserted.size(), 1);
            EXPECT_EQ(inserted.at(0).at(4).toString(), QStringLiteral("R9T01"));
            EXPECT_EQ(inserted.at(0).at(5).toString(), QStringLiteral("AB"));
            EXPECT_EQ(c->codes->RecordCount(), before + 1);
            // The new code must become the current record, not merely be in the list. The delete
            // that follows works on the current record, and it is also what takes R9T01 out again,
            // as TearDown does not touch the code table.
            EXPECT_EQ(c->codes->FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("R9T01"));
            QTest::mouseClick(c->btn_delete, Qt::LeftButton);
            EXPECT_EQ(c->codes->RecordCount(), before);
            QTest::mouseClick(c->btn_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_codes, Qt::LeftButton);
        EXPECT_TRUE(codes.answered());

        // An interval chosen for the create date.
        EnsureImpGweDataModule()->ImpGweWriteInterval(0, QStringLiteral("Próba negyedév"),
                                                      qiro::ClockNow().date().addDays(-30),
                                                      qiro::ClockNow().date().addDays(-1));
        OnModal<TIMP_GWE_interval_frm> chooser([&](TIMP_GWE_interval_frm *c) {
            EXPECT_TRUE(c->btn_new->isVisibleTo(c));
            // Reading the intervals again brings in the one just written. Locate then makes it the
            // current record, which is the one the OK button returns.
            c->Reload();
            ASSERT_TRUE(c->ds->DataSet()->Locate(QStringLiteral("INTERVAL_NAME"),
                                                 QStringLiteral("Próba negyedév"), {}));
            QTest::mouseClick(c->btn_ok, Qt::LeftButton);
        });
        // The chooser writes its result straight into the two date fields it is given, and its
        // return value tells that an interval was taken. It is modal, so its handler is set up
        // above the call.
        EXPECT_TRUE(ChooseGweInterval(w->from[3], w->to[3], w->admin));
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(qiro::ToOptionalQDate(w->from[3]->Date()), qiro::ClockNow().date().addDays(-30));
        EXPECT_EQ(qiro::ToOptionalQDate(w->to[3]->Date()), qiro::ClockNow().date().addDays(-1));
    });
}

TEST_F(ImpGweListTest, OwsDataCopiesTheClaimOnceAndOpensItsOwsRequest)
{
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    // The visit's distance is expected later as car_km of the copied request, and the customer's
    // comment as the complaint of its single job.
    serverSql(QStringLiteral("update yrc_gwe_visit set no_distance = 48250 where repair_visit_id = 41961"));
    serverSql(QStringLiteral("update yrc_gwe_repair set customer_comments = 'Kopog a futomu' where "
                             "repair_detail_id = 41962"));
    // The causal part becomes the main item of the request. Its claimed value is 2 * 4500.5 =
    // 9001.00, and that of the labour line below is 1.5 * 18500 = 27750.00.
    serverSql(QStringLiteral("insert into yrc_gwe_part (parts_data_id, repair_detail_id, causal_part_ind, "
                             "part_number_base, part_quantity, part_price, part_description) values (41971, "
                             "41962, 'Y', '1234567', 2, 4500.5, 'Lengokar')"));
    serverSql(QStringLiteral("insert into yrc_gwe_labour (labour_data_id, repair_detail_id, "
                             "scheduled_labour_code, labour_hours, labour_rate, labour_description) values "
                             "(41972, 41962, '12A01', 1.5, 18500, 'Lengokar csere')"));
    runList([&](TIMP_GWE_frm *w) {
        ASSERT_TRUE(w->ZBitBtn1->isVisible());
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_TRUE(
            EnsureImpGweDataModule()->mem_wkf_search.Locate(QStringLiteral("REPAIR_DETAIL_ID"), 41962, {}));
        // Collects the request number of each opening, so that the two clicks can be compared
        // after both dialogs have closed.
        QList<int> opened;
        // Each click needs a handler of its own, so the handler is created inside the lambda. The
        // dialog is left with reject(), which means the copy has to be stored by the click itself
        // and not by the request's OK button.
        const auto openRequest = [&] {
            OnModal<Tford_ows_guar_request_frm> request([&](Tford_ows_guar_request_frm *r) {
                opened << r->RequestId();
                EXPECT_TRUE(r->b_ok->isVisible());
                EXPECT_EQ(r->e_guar_request->text(), QStringLiteral("419611"));
                EXPECT_EQ(r->ce_vin->text(), QStringLiteral("WF0TEST0000041961"));
                EXPECT_EQ(r->Jobs()->RecordCount(), 1);
                r->reject();
            });
            QTest::mouseClick(w->ZBitBtn1, Qt::LeftButton);
            EXPECT_TRUE(request.answered());
        };
        openRequest();
        // A second click opens the same request instead of copying the claim again.
        openRequest();
        ASSERT_EQ(opened.size(), 2);
        // Two equal zeros would also pass the comparison below, so the first number has to be a
        // real one.
        EXPECT_GT(opened.at(0), 0);
        EXPECT_EQ(opened.at(1), opened.at(0));
    });
    // Equal request numbers alone would not show a stray second copy; the row count does.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from guar_temp where gwe_visit_id = 41961")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select car_km || '/' || status from guar_temp where gwe_visit_id = "
                                         "41961")),
              QStringLiteral("48250/0"));
    EXPECT_EQ(serverValue(QStringLiteral("select complaintdescription from guar_temp_job where voucher_id = "
                                         "(select voucher_id from guar_temp where gwe_visit_id = 41961)")),
              QStringLiteral("Kopog a futomu"));
    // Each line as an item of its kind, the claimed value the quantity times the price.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(witemtype || ':' || item_code || ':' || printf('%.2f', claim_value) "
                  "|| ':' || ifnull(main_item, '-'), ',') from (select * from "
                  "guar_temp_item where voucher_id = (select voucher_id from guar_temp "
                  "where gwe_visit_id = 41961) order by item_no)")),
              QStringLiteral("1:1234567:9001.00:Y,2:12A01:27750.00:-"));
}

// The administrator's moves are dated, so the "sent to importer", "sent to Ford" and
// "closed" ranges find a claim by the day it entered that state.
TEST_F(ImpGweListTest, TheMoveRangesFindAClaimByTheDayOfItsMove)
{
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    // The moves are made through the data module while no list is open, so the general module is
    // made ready here first.
    ASSERT_TRUE(EnsureYrcDataModule());
    // Written, sent to the importer, closed, then reopened as sent to Ford.
    for (int state : {2, 5, 4})
        EnsureImpGweDataModule()->ImpGweSetRepairStatus(41962, state);
    // The importer's moves are its changes, none of the dealer's.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(last_mod_dealer_usr, '-') || '|' || "
                                         "(last_mod_importer_usr = (select coalesce(nullif(displayname, ''), "
                                         "username) from users where user_id = 1)) from yrc_gwe_repair where "
                                         "repair_detail_id = 41962")),
              QStringLiteral("-|1"));
    const QDate today = qiro::ClockNow().date();
    const auto day = [](const QDate &d) { return qiro::ToDateTime(QDateTime(d, QTime(0, 0))); };
    runList([&](TIMP_GWE_frm *w) {
        for (int range : {0, 1, 2}) {
            // Both ends are set to the same midnight, so the search has to take the end date as
            // the whole day. Today must find the claim; yesterday must not, which shows that the
            // range really filters.
            for (const QDate &d : {today, today.addDays(-1)}) {
                w->from[range]->SetDate(day(d));
                w->to[range]->SetDate(day(d));
                QTest::mouseClick(w->btn_search, Qt::LeftButton);
                EXPECT_EQ(repairs(w), d == today ? QList<int>{41962} : QList<int>{})
                    << "range " << range << " on " << d.toString(Qt::ISODate).toStdString();
            }
            // The filters work together, so a range left on yesterday would hide the claim from
            // the next one. Widening it to 30 days lets it match while the next range is tested
            // alone.
            w->from[range]->SetDate(day(today.addDays(-30)));
            w->to[range]->SetDate(day(today));
        }
    });
}

// The list's figures come from the claim's lines and payments: what the importer asks of
// Ford at its own prices, what it pays the dealer for the accepted quantities, the hours,
// and the payments of the chosen ranges. The manufacturer status filters by its key, and
// "Print" hands the list to the shared grid print.
TEST_F(ImpGweListTest, TheListFillsTheLineFiguresFiltersByFordStatusAndPrints)
{
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    const QDate today = qiro::ClockNow().date();
    const auto sqlDay = [&](int days) {
        return today.addDays(days).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    };
    serverSql(QStringLiteral("update yrc_gwe_repair set ford_status_id = 12 where repair_detail_id = 41962"));
    // Two pieces were claimed and one accepted, at a dealer price of 100 and an importer price of
    // 80. The importer therefore asks for 2 * 80 = 160 and pays the dealer 1 * 100 = 100.
    // Different quantities and prices make a mix-up of the columns visible.
    serverSql(QStringLiteral("insert into yrc_gwe_part (parts_data_id, repair_detail_id, part_number_base, "
                             "part_quantity, part_price, part_price_imp, accepted_quantity) values (41973, "
                             "41962, '1738532', 2, 100, 80, 1)"));
    // The same rule on hours: 1.5 * 36 = 54 is asked for and 1.5 * 40 = 60 is paid to the dealer.
    serverSql(
        QStringLiteral("insert into yrc_gwe_labour (labour_data_id, repair_detail_id, labour_hours, "
                       "labour_rate, labour_rate_imp, accepted_quantity) values (41974, 41962, 1.5, 40, "
                       "36, 1.5)"));
    // The expense counts with its amount of 60 on both sides, not multiplied by its 2 hours, which
    // appear in HOURS_SUM_SUB instead. The importer's total is then 160 + 54 + 60 = 274.
    serverSql(
        QStringLiteral("insert into yrc_gwe_misc (expense_data_id, repair_detail_id, expense_code, "
                       "expense_hours, expense_amount, accepted_quantity) values (41975, 41962, 'TOW', 2, "
                       "60, 1)"));
    // One payment of each kind lies 40 days back and one 5 days back, so a range over the last 10
    // days takes in exactly one of the two.
    serverSql(QStringLiteral("insert into yrc_gwe_payment (payment_id, repair_detail_id, payment_date, "
                             "payment_value) values (41976, 41962, '%1', 50), (41977, 41962, '%2', 30)")
                  .arg(sqlDay(-40), sqlDay(-5)));
    serverSql(
        QStringLiteral("insert into yrc_gwe_ford_payment (id, repair_detail_id, file_creation_date, total) "
                       "values (41978, 41962, '%1', 100), (41979, 41962, '%2', 70)")
            .arg(sqlDay(-40), sqlDay(-5)));
    // An invalid date empties the field, which is how the loop further down switches a range off.
    const auto setDay = [](TZDateEdit *edit, const QDate &d) {
        edit->SetDate(d.isValid() ? qiro::ToDateTime(QDateTime(d, QTime(0, 0))) : TDateTime(0));
    };
    runList([&](TIMP_GWE_frm *w) {
        const auto figure = [w](const char *field) { return shown(w, field); };
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // With no payment range set, the PART_ figures equal the full sums: 50 + 30 = 80 and 100 +
        // 70 = 170. DIFF is what was paid less what was asked for, 170 - 274 = -104.
        const struct
        {
            const char *field;
            const char *shown;
        } figures[] = {
            {"IMPORTER_REQ_PART", "160.00"},
            {"IMPORTER_REQ_LABOUR", "54.00"},
            {"IMPORTER_REQ_OTHER", "60.00"},
            {"IMPORTER_REQ", "274.00"},
            {"DEALER_TOPAY_PART", "100.00"},
            {"DEALER_TOPAY_LABOUR", "60.00"},
            {"DEALER_TOPAY_OTHER", "60.00"},
            {"HOURS_SUM", "1.50"},
            {"HOURS_SUM_SUB", "2.00"},
            {"FORD_PAY", "170.00"},
            {"DIFF", "-104.00"},
            {"PAYMENTS_IMP", "80.00"},
            {"PART_PAYMENTS_IMP", "80.00"},
            {"PART_COST_FORD", "170.00"},
            {"FORD_STATUS", "Zaplatená"},
        };
        for (const auto &f : figures) {
            // Ordinary and no-break spaces used between thousands are removed and a decimal comma
            // becomes a point, so the expected texts hold for either way of writing numbers.
            QString shown = figure(f.field);
            shown.remove(QRegularExpression(QStringLiteral("[\\s\\x{a0}]")));
            EXPECT_EQ(shown.replace(u',', u'.'), QString::fromUtf8(f.shown)) << f.field;
        }
        // The payment ranges: a claim paid within them, with the range's sums.
        setDay(w->from[4], today.addDays(-10));
        setDay(w->to[4], today);
        setDay(w->from[5], today.addDays(-10));
        setDay(w->to[5], today);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The later payment alone is summed now: 30.00 reads as 3000 without its separator, and
        // 70.00 as 7000 below.
        EXPECT_EQ(figure("PART_PAYMENTS_IMP").remove(QRegularExpression(QStringLiteral("[^0-9]"))),
                  QStringLiteral("3000"));
        EXPECT_EQ(figure("PART_COST_FORD").remove(QRegularExpression(QStringLiteral("[^0-9]"))),
                  QStringLiteral("7000"));
        for (int range : {4, 5}) {
            // Three days back lies after the last payment, so nothing falls in the range and the
            // claim drops out. While range 4 is tested, range 5 still matches; range 4 is then
            // emptied, so the second round depends on range 5 alone.
            setDay(w->from[range], today.addDays(-3));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            EXPECT_TRUE(repairs(w).isEmpty()) << "range " << range;
            setDay(w->from[range], QDate());
            setDay(w->to[range], QDate());
        }
        // The manufacturer status: the claim's own finds it, another does not.
        const struct
        {
            const char *status;
            bool listed;
        } statuses[] = {{"Zaplatená", true}, {"Zamietnutá", false}, {"", true}};
        for (const auto &c : statuses) {
            // findText gives -1 for a missing entry, and setting that would clear the box and
            // search without a filter. The check below catches this before the result can mislead.
            w->lcb_fordstatus->setCurrentIndex(w->lcb_fordstatus->findText(QString::fromUtf8(c.status)));
            ASSERT_GE(w->lcb_fordstatus->currentIndex(), 0) << c.status;
            takeSent();
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // The box shows descriptions but the portal gets the key, so the expected value is
            // read from the status table, limited to kind 'F'. The blank entry sends an empty text
            // and lists the claim again.
            EXPECT_EQ(calls("connectclient.GWEExpWkfSearch").value(0).at(14).toString(),
                      *c.status
                          ? serverValue(QStringLiteral("select id from yrc_gwe_status where kind = 'F' and "
                                                       "description = '%1'")
                                            .arg(QString::fromUtf8(c.status)))
                          : QString())
                << c.status;
            EXPECT_EQ(repairs(w), c.listed ? QList<int>{41962} : QList<int>{}) << c.status;
        }

        QList<TGridExportPrintArgs> printed;
        // The shared print handler is replaced by one that just records its arguments, so nothing
        // is printed.
        const GridExportPrintHandler previous =
            SetGridExportPrintHandler([&printed](const TGridExportPrintArgs &a) { printed << a; });
        // The recorder refers to the local list above it, so it must not outlive this lambda. The
        // guard puts the previous handler back even when the ASSERT below returns early, and being
        // declared last it runs before the list is destroyed.
        const auto restore = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
        QTest::mouseClick(w->btn_print, Qt::LeftButton);
        ASSERT_EQ(printed.size(), 1);
        EXPECT_EQ(printed.at(0).control, w->grid);
        EXPECT_EQ(printed.at(0).title, w->windowTitle());
        EXPECT_TRUE(printed.at(0).printAllowed);
    });
}

// The list tells who last changed a claim on each side and when: the dealer's save, then
// the importer's answer, each leaving the other side's stamp as it was.
TEST_F(ImpGweListTest, TheLastChangesOfTheDealerAndTheImporterAreListed)
{
    // Fills claim fields that SetUp leaves empty, as the claim is saved through its form in this
    // test. A save that does not go through shows at the check of Modified, which prints the
    // messages of the dialogs.
    serverSql(QStringLiteral("update yrc_gwe_visit set no_distance = 51200, no_distance_open = 51190 where "
                             "repair_visit_id = 41961"));
    serverSql(
        QStringLiteral("update yrc_gwe_repair set program_code = 'WAR00', customer_detail_code = 'P01', "
                       "manual_review_ind = 'Y' where repair_detail_id = 41962"));
    const QString name = serverValue(
        QStringLiteral("select coalesce(nullif(displayname, ''), username) from users where user_id = 1"));
    const QString today = qiro::ClockNow().date().toString(QStringLiteral("yyyy.MM.dd"));
    // The cell must read as name, date and time. After the name come 17 characters: a space, ten
    // for yyyy.MM.dd, another space and five for the time. The time's value is left unchecked
    // because it depends on when the save ran.
    const auto stamped = [&](const QString &cell) {
        return cell.startsWith(name + u' ' + today + u' ') && cell.size() == name.size() + 17;
    };
    // Saves the listed claim after the given typing.
    const auto saveClaim = [this](TIMP_GWE_frm *w,
                                  const std::function<void(TIMP_GWE_Workform_frm *)> &typing) {
        // Searching and locating first makes the seeded claim the current record, whatever the
        // previous step left, since the modify button opens the current one.
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_TRUE(
            EnsureImpGweDataModule()->mem_wkf_search.Locate(QStringLiteral("REPAIR_DETAIL_ID"), 41962, {}));
        OnModal<TIMP_GWE_Workform_frm> claim([&](TIMP_GWE_Workform_frm *c) {
            typing(c);
            QTest::mouseClick(c->btnSave, Qt::LeftButton);
            // A cleared Modified flag shows that the save went through, so the reject() after it
            // merely closes the form.
            EXPECT_FALSE(c->Modified) << dialogs.messages().join(u'|').toStdString();
            c->reject();
        });
        QTest::mouseClick(w->btn_modify, Qt::LeftButton);
        EXPECT_TRUE(claim.answered());
    };
    runList([&](TIMP_GWE_frm *w) {
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        EXPECT_EQ(shown(w, "LAST_MOD_DEALER"), QString());
        EXPECT_EQ(shown(w, "LAST_MOD_IMPORTER"), QString());
        saveClaim(w, [](TIMP_GWE_Workform_frm *c) {
            c->e_approval[0]->setFocus();
            QTest::keyClicks(c->e_approval[0], QStringLiteral("APR7"));
        });
        // Read without another search, so the list itself has to take over the new stamp when the
        // claim form closes.
        const QString dealerStamp = shown(w, "LAST_MOD_DEALER");
        EXPECT_TRUE(stamped(dealerStamp)) << dealerStamp.toStdString();
        EXPECT_EQ(shown(w, "LAST_MOD_IMPORTER"), QString());
    });
    EXPECT_EQ(
        serverValue(QStringLiteral("select approval_code_1 || '|' || last_mod_dealer_usr from yrc_gwe_repair "
                                   "where repair_detail_id = 41962")),
        QStringLiteral("APR7|") + name);

    // The importer answers with a comment; the dealer's stamp stays a minute older.
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    // Cells show minutes, so two saves in quick succession could carry the same text. Moving the
    // dealer's stamp back a minute keeps it distinct: if the importer's save overwrote it, the
    // cell would change, and the later comparison of the two dates has a clear order.
    serverSql(
        QStringLiteral("update yrc_gwe_repair set last_mod_dealer_date = datetime(last_mod_dealer_date, "
                       "'-1 minute') where repair_detail_id = 41962"));
    // The role changes in the middle of the test, so the module and connection that served the
    // dealer are dropped. The next list then has to start as the administrator's, which the first
    // check in it demands.
    DropImpGweDataModule();
    DropPortalConnection();
    runList([&](TIMP_GWE_frm *w) {
        ASSERT_TRUE(w->admin);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        const QString dealerBefore = shown(w, "LAST_MOD_DEALER");
        EXPECT_TRUE(stamped(dealerBefore)) << dealerBefore.toStdString();
        saveClaim(w, [](TIMP_GWE_Workform_frm *c) {
            c->m_importerComments->setFocus();
            QTest::keyClicks(c->m_importerComments, QStringLiteral("Foto kell"));
        });
        const QString importerStamp = shown(w, "LAST_MOD_IMPORTER");
        EXPECT_TRUE(stamped(importerStamp)) << importerStamp.toStdString();
        EXPECT_EQ(shown(w, "LAST_MOD_DEALER"), dealerBefore);
    });
    EXPECT_EQ(
        serverValue(QStringLiteral("select importer_comments || '|' || last_mod_importer_usr || '|' || "
                                   "(last_mod_importer_date > last_mod_dealer_date) from yrc_gwe_repair "
                                   "where repair_detail_id = 41962")),
        QStringLiteral("Foto kell|") + name + QStringLiteral("|1"));
}

TEST_F(ImpGweListTest, RecallItemTypesAndThePartsLiquidation)
{
    serverSql(QStringLiteral("update yrc_account set yrc_gwe_admin = 'y' where usr_id = 1"));
    // Any recall code will do as the owner of the items. If there is none the value is empty and
    // turns into 0, which the check below stops at.
    const int recall =
        serverValue(QStringLiteral("select min(code_id) from yrc_gwe_code where kind = 8")).toInt();
    ASSERT_GT(recall, 0);
    ASSERT_TRUE(EnsureYrcDataModule());
    OnModal<TZForm> editor([&](TZForm *e) {
        // Neither P nor L: "Ostatné".
        EXPECT_TRUE(e->findChild<QRadioButton *>(QStringLiteral("rb_type_2"))->isChecked());
        auto *quantity = e->findChild<TZCustomNumEdit *>(QStringLiteral("ce_qunatity"));
        // A field of another type would come back as null. The dialog is then rejected before
        // returning, because EditGweRecallItem waits until it is closed.
        if (!quantity) {
            ADD_FAILURE() << "the quantity is no number field";
            e->reject();
            return;
        }
        quantity->setFocus();
        // Selecting everything makes the typed text replace the quantity shown at the start. "2,5"
        // is typed with a decimal comma and must reach the portal as the number 2.5.
        quantity->selectAll();
        QTest::keyClicks(quantity, QStringLiteral("2,5"));
        QTest::keyClicks(e->findChild<TZEdit *>(QStringLiteral("e_code")), QStringLiteral("M77"));
        QTest::mouseClick(e->findChild<TZButton *>(QStringLiteral("btn_ok")), Qt::LeftButton);
    });
    takeSent();
    QString code;
    // Item number 0 means a new item, so an insert call is expected. The type "X" passed in is not
    // kept: the third radio button is checked and the portal gets "M".
    EXPECT_TRUE(EditGweRecallItem(0, recall, QStringLiteral("X"), code, 0));
    EXPECT_TRUE(editor.answered());
    const QList<QJsonArray> sent = calls("connectclient.GWEInsertRecallItem");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).at(1).toString(), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(sent.at(0).at(3).toDouble(), 2.5);
    // TearDown does not cover recall items, so the test takes out its own, here and again after
    // the second editor.
    serverSql(QStringLiteral("delete from yrc_gwe_recall_item where code = 'M77'"));

    // A quantity shows in the amount format, thousands grouped, and goes back as it came.
    OnModal<TZForm> labour([&](TZForm *e) {
        EXPECT_TRUE(e->findChild<QRadioButton *>(QStringLiteral("rb_type_1"))->isChecked());
        auto *quantity = e->findChild<TZCustomNumEdit *>(QStringLiteral("ce_qunatity"));
        if (!quantity) {
            ADD_FAILURE() << "the quantity is no number field";
            e->reject();
            return;
        }
        EXPECT_EQ(quantity->DisplayText(), FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 1250.5));
        // Makes sure the grouping is really there: the same number with two decimals but no
        // thousands separator must look different.
        EXPECT_NE(quantity->DisplayText(), qiro::FixedNumberText(1250.5, 2));
        QTest::keyClicks(e->findChild<TZEdit *>(QStringLiteral("e_code")), QStringLiteral("L88"));
        QTest::mouseClick(e->findChild<TZButton *>(QStringLiteral("btn_ok")), Qt::LeftButton);
    });
    takeSent();
    // The same variable goes into both calls, so it is emptied to keep whatever the first one left
    // out of the second editor.
    code.clear();
    EXPECT_TRUE(EditGweRecallItem(0, recall, QStringLiteral("L"), code, 1250.5));
    EXPECT_TRUE(labour.answered());
    const QList<QJsonArray> labourSent = calls("connectclient.GWEInsertRecallItem");
    ASSERT_EQ(labourSent.size(), 1);
    EXPECT_EQ(labourSent.at(0).at(1).toString(), QStringLiteral("L"));
    // The grouped text must be read back to the exact number, although the quantity was not typed
    // into at all.
    EXPECT_DOUBLE_EQ(labourSent.at(0).at(3).toDouble(), 1250.5);
    serverSql(QStringLiteral("delete from yrc_gwe_recall_item where code = 'L88'"));

    // The search button needs both dates: it stays off with none and with the first alone, and
    // comes on with the second. That keeps a report with an open end from being asked for.
    OnModal<TIMP_GWE_article_report_frm> report([&](TIMP_GWE_article_report_frm *r) {
        EXPECT_FALSE(r->btn_search->isEnabled());
        r->de_from->SetDate(qiro::ToDateTime(QDateTime(qiro::ClockNow().date().addDays(-7), QTime(0, 0))));
        EXPECT_FALSE(r->btn_search->isEnabled());
        r->de_to->SetDate(qiro::ToDateTime(QDateTime(qiro::ClockNow().date(), QTime(0, 0))));
        EXPECT_TRUE(r->btn_search->isEnabled());
        takeSent();
        QTest::mouseClick(r->btn_search, Qt::LeftButton);
        const QList<QJsonArray> asked = calls("connectclient.GWELoadArticleReport");
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.at(0).size(), 4);
        // An active dataset is required, not a filled one, since the last seven days may hold no
        // liquidated parts.
        EXPECT_TRUE(r->ds->DataSet()->Active());
        QTest::mouseClick(r->btn_close, Qt::LeftButton);
    });
    ShowGweArticleReport();
    EXPECT_TRUE(report.answered());
}

} // namespace
