// The finance page of the rental asset register against the reference server offscreen:
// an asset's costs (its share of a supplier invoice, a cash payment, internal vouchers of
// its vehicle's repairs and of its own order number) and income (the invoice of a lend,
// vouchers charged to the rental cost centre) with totals and difference, in every period
// or from a day on; an asset without an order number; a double click opening the voucher;
// a new asset without the page.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/numbertext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "fleet/common/fleetmodule.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/faassetfinance.h"
#include "fleet/rental/facontractsearch.h"
#include "fleet/rental/fadatamod.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "rpc/rpcdataset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::fleet;

namespace {

// Builds one rental asset whose costs and income are known amounts, opens its finance page by
// mouse clicks and compares the lists and total fields with those amounts. SetUp inserts the rows
// by SQL, dated relative to the server's clock, partly through helpers that each write one row.
// openFinance brings a test to the page, numbers turns a list into number=value strings, and
// expectTotals checks the fields derived from the sums. A test that changes the data does so
// before openFinance, so that the page opens on the changed rows. The last test checks the
// contracts page of the same asset.
class RentalAssetFinance : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterFleetModule();
        ASSERT_TRUE(EnsureFaDataMod());
        // The rental cost centre is read from the server's settings because it decides whether a
        // voucher item is a cost or an income. An empty value would put broken SQL into the
        // voucher inserts, so SetUp stops here in that case.
        rentCostcover = serverValue(QStringLiteral("select num_value from system_params where code = 'rent_costcover'"));
        ASSERT_FALSE(rentCostcover.isEmpty());
        // The asset refers to this car by car_guid, while a repair order refers to it by car_id.
        // Both keys must match the rows below, or the repair voucher has no way to reach the
        // asset.
        serverSql(QStringLiteral("insert into car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id) "
                                 "values (35871, 35871, 'TESZT-GUID-35871', 'TST-871', 'TESZTVIN0000035871', 1)"));
        serverSql(QStringLiteral("insert into fa_asset (fa_asset_id, car_guid, own_order_number, site_id, name, "
                                 "asset_kind_id, asset_group_id) values (35871, 'TESZT-GUID-35871', 'TST-FIN-1', 1, "
                                 "'Tesztflotta pénzügy', 0, 35101)"));
        serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id) values "
                                 "(35871, 'TESZT-SZ-871', 101)"));
        // The lend carries no order number. Its invoice items reach the asset through fa_lend_inv
        // and lend_id, which is why they still count when the asset's own number is missing.
        serverSql(QStringLiteral("insert into fa_lend (lend_id, contract_id, fa_asset_id, lend_state_id, start_date, "
                                 "end_date) values (35871, 35871, 35871, 5, sysdate - 8, sysdate - 6)"));
        // Costs: a supplier invoice with one item of this asset, one of another and a
        // rounding item of this one; a cash payment.
        invoice(35871, 3, "TSZB-871", -30);
        // Of the three items only the 10000 may appear in the list: the 7000 has another order
        // number, and the 500 has this asset's number but temptype 8.
        item(35871, 35871, 1, 10000, "'TST-FIN-1'");
        item(35872, 35871, 1, 7000, "'TST-FIN-X'");
        item(35873, 35871, 8, 500, "'TST-FIN-1'");
        // The head and its item are joined by document_guid. The order number stands on the item,
        // so the 2500 is tied to the asset there and not on the head.
        serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                                 "document_number, document_date) values ('TESZT-CASH-35871', 1, 2, 1, "
                                 "'TP-871', sysdate - 20)"));
        serverSql(QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                                 "order_number) values (35871, 'TESZT-CASH-35871', 1, 2500, 'TST-FIN-1')"));
        // A repair of the asset's vehicle charged to the rental cost centre; an own item
        // charged to another cost centre (both costs); an own item charged to the rental
        // cost centre (income).
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, visit_date) values (35871, 35871, "
                                 "sysdate - 10)"));
        // The rental cost centre stands on the head here, and the voucher is still a cost, since
        // it belongs to a repair of the asset's car. On voucher 35883 the same cost centre stands
        // on the item and makes it income.
        voucher(35881, 871, -10, 35871, rentCostcover);
        voucherItem(35881, 35881, 4000, "null", "null");
        voucher(35882, 872, -18, 0, QStringLiteral("null"));
        // This item counts as a cost only while the server's rental cost centre is something other
        // than 2.
        voucherItem(35882, 35882, 1500, "'TST-FIN-1'", "2");
        voucher(35883, 873, -12, 0, QStringLiteral("null"));
        // The temporary byte array lives until the end of this statement, so the pointer is valid
        // during the call. It must not be kept in a variable for later use.
        voucherItem(35883, 35883, 6000, "'TST-FIN-1'", rentCostcover.toUtf8().constData());
        // Income: the lend's invoice (its deposit item left out) and an invoice of type 7.
        invoice(35872, 1, "TKSZ-872", -5);
        item(35874, 35872, 1, 20000, "null");
        item(35875, 35872, 20, 999, "null");
        // Both items of the invoice are linked to the lend, so the 999 is left out of the income
        // because of its temptype 20 and not for want of a link.
        serverSql(QStringLiteral("insert into fa_lend_inv (lend_id, inv_item_id, item_no) values (35871, 35874, 1), "
                                 "(35871, 35875, 2)"));
        // This invoice has no row in fa_lend_inv. It is found by the order number on its item, so
        // it disappears from the income once the asset has no number.
        invoice(35873, 7, "TKSZ-873", -25);
        item(35876, 35873, 1, 3000, "'TST-FIN-1'");
        // The rows are dated by sysdate, so the filter days must be counted from the server's day.
        // The test machine's clock could be on another day and shift the limits by one.
        serverToday = QDate::fromString(serverValue(QStringLiteral("select to_char(sysdate, 'yyyy-mm-dd') from dual")),
                                        QStringLiteral("yyyy-MM-dd"));
        ASSERT_TRUE(serverToday.isValid());
    }
    // A negative number of days gives "sysdate + -30", which is valid SQL for a day in the past.
    // The number is placed between quotes here, so callers pass it bare.
    void invoice(int id, int type, const char *number, int days)
    {
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                                 "perform_date, to_pay) values (%1, %2, 'T', 101, '%3', sysdate + %4, 0)")
                      .arg(id)
                      .arg(type)
                      .arg(QLatin1String(number))
                      .arg(days));
    }
    // orderNo goes into the statement as raw SQL: pass null as a word, or the text with its own
    // single quotes, as in 'TST-FIN-1'.
    void item(int id, int invoiceId, int temptype, int netto, const char *orderNo)
    {
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, netto, order_no) values "
                                 "(%1, %2, %3, %4, %5)")
                      .arg(id)
                      .arg(invoiceId)
                      .arg(temptype)
                      .arg(netto)
                      .arg(QLatin1String(orderNo)));
    }
    // A wkfId of 0 writes null, a voucher without a repair order. costcover is raw SQL too, either
    // a number or the word null. The year 2026 is fixed and must agree with the one in vno.
    void voucher(int id, int serial, int days, int wkfId, const QString &costcover)
    {
        serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                 "voucher_serial, voucher_date, wkf_id, other_costcover_id) values (%1, 'TBB', "
                                 "2026, %2, sysdate + %3, %4, %5)")
                      .arg(id)
                      .arg(serial)
                      .arg(days)
                      .arg(wkfId > 0 ? QString::number(wkfId) : QStringLiteral("null"), costcover));
    }
    // Each voucher gets its item as item_no 1, so this helper suits vouchers with a single item.
    // orderNo and costcover follow the raw SQL rule of item.
    void voucherItem(int id, int voucherId, int value, const char *orderNo, const char *costcover)
    {
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, value, order_no, "
                                 "costcover_id) values (%1, %2, 1, %3, %4, %5)")
                      .arg(id)
                      .arg(voucherId)
                      .arg(value)
                      .arg(QLatin1String(orderNo), QLatin1String(costcover)));
    }
    // The register opened on the suite's asset, its finance page chosen by the mouse.
    std::unique_ptr<Tfa_asset> openFinance()
    {
        // The caller owns the window. The page and its queries are reached through it, so a
        // pointer such as w->tsFinance is good only while the returned object lives.
        auto w = std::make_unique<Tfa_asset>();
        w->SetChooseMode(false, true);
        w->show();
        w->e_s_name->setText(QStringLiteral("Tesztflotta pénzügy"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The checks here are EXPECT and not ASSERT because GoogleTest's ASSERT macros return
        // without a value and do not compile in a function that returns one.
        EXPECT_EQ(w->CurrentAssetId(), 35871);
        QTest::mouseClick(w->btn_view_asset, Qt::LeftButton);
        QTabBar *bar = w->PageControlMain->tabBar();
        const int index = w->PageControlMain->indexOf(w->tsFinance);
        EXPECT_TRUE(w->PageControlMain->isTabEnabled(index));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        EXPECT_EQ(w->PageControlMain->currentWidget(), w->tsFinance);
        return w;
    }
    // Builds strings such as "TSZB-871=10000" in list order, so a comparison covers the order as
    // well. QString::number prints a double with six significant digits: 20000 stays "20000", but
    // 1000000 would become "1e+06" and no longer match the integer text of vno.
    static QStringList numbers(TZRpcClientDBQuery *q)
    {
        QStringList out;
        for (int r = 0; r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FieldByName(QStringLiteral("FILING_PREFIX"))).toString() + u'=' +
                       QString::number(q->ValueAt(r, q->FieldByName(QStringLiteral("INV_VALUE"))).toDouble());
        return out;
    }
    // A voucher's number as the server writes it, with its value.
    QString vno(int serial, int value)
    {
        return serverValue(QStringLiteral("select prefix_str('TBB', 2026, %1) from dual").arg(serial)) + u'=' +
               QString::number(value);
    }
    // Expected amounts go through the formatting function instead of being typed as text, so the
    // tests can state plain numbers.
    static QString amount(double value)
    {
        return FormatNumberText(QStringLiteral(",0.00;-,0.00"), value);
    }
    // The caller gives three sums, and the other two fields follow from them: e_out_pay is
    // received plus internal, e_difference is income less both. With 12500, 5500 and 29000 they
    // are 18000 and 11000.
    void expectTotals(Tfa_asset_finance *f, double received, double internal, double income)
    {
        EXPECT_EQ(f->e_received_total->text(), amount(received));
        EXPECT_EQ(f->e_internal_total->text(), amount(internal));
        EXPECT_EQ(f->e_income_total->text(), amount(income));
        EXPECT_EQ(f->e_out_pay->text(), amount(received + internal));
        EXPECT_EQ(f->e_difference->text(), amount(income - received - internal));
    }

    QString rentCostcover;
    QDate serverToday;
};

TEST_F(RentalAssetFinance, EveryDocumentOfTheAssetCountsWithItsShareAndTheTotals)
{
    auto w = openFinance();
    Tfa_asset_finance *f = w->tsFinance;
    // Each list runs from the oldest document to the newest. Here the invoice is 30 days old and
    // the cash payment 20; among the vouchers number 872, at 18 days, comes before 871, at 10.
    EXPECT_EQ(numbers(f->qry_recived_inv.get()), (QStringList{"TSZB-871=10000", "TP-871=2500"}));
    EXPECT_EQ(numbers(f->qry_fa_int.get()), (QStringList{vno(872, 1500), vno(871, 4000)}));
    EXPECT_EQ(numbers(f->qry_fa_inv.get()),
              (QStringList{"TKSZ-873=3000", vno(873, 6000), "TKSZ-872=20000"}));
    expectTotals(f, 12500, 5500, 29000);
    // States the difference as a number of its own: 29000 - 12500 - 5500 = 11000. expectTotals
    // works it out from its arguments.
    EXPECT_EQ(f->e_difference->text(), amount(11000));
}

TEST_F(RentalAssetFinance, AStartDayAloneListsTheDocumentsFromThatDayOn)
{
    auto w = openFinance();
    Tfa_asset_finance *f = w->tsFinance;
    // Fifteen days back drops the documents aged 30, 20, 18 and 25 days. Those aged 10, 12 and 5
    // days stay, which leaves 4000 of cost and 6000 + 20000 = 26000 of income.
    f->de_a_from->SetDate(qiro::ToDateTime(serverToday.addDays(-15)));
    QTest::mouseClick(f->btn_search_account, Qt::LeftButton);
    EXPECT_TRUE(numbers(f->qry_recived_inv.get()).isEmpty());
    EXPECT_EQ(numbers(f->qry_fa_int.get()), QStringList{vno(871, 4000)});
    EXPECT_EQ(numbers(f->qry_fa_inv.get()), (QStringList{vno(873, 6000), "TKSZ-872=20000"}));
    expectTotals(f, 0, 4000, 26000);
    // An end day too: the last day counts whole.
    f->de_a_to->SetDate(qiro::ToDateTime(serverToday.addDays(-10)));
    QTest::mouseClick(f->btn_search_account, Qt::LeftButton);
    EXPECT_EQ(numbers(f->qry_fa_int.get()), QStringList{vno(871, 4000)});
    EXPECT_EQ(numbers(f->qry_fa_inv.get()), QStringList{vno(873, 6000)});
    expectTotals(f, 0, 4000, 6000);
}

TEST_F(RentalAssetFinance, WithoutAnOrderNumberOnlyLendsAndRepairsCount)
{
    // The items still carry 'TST-FIN-1', but the asset no longer does. What remains is reached by
    // other keys: the 4000 through the car's repair order and the 20000 through the lend.
    serverSql(QStringLiteral("update fa_asset set own_order_number = null where fa_asset_id = 35871"));
    auto w = openFinance();
    Tfa_asset_finance *f = w->tsFinance;
    EXPECT_TRUE(numbers(f->qry_recived_inv.get()).isEmpty());
    EXPECT_EQ(numbers(f->qry_fa_int.get()), QStringList{vno(871, 4000)});
    EXPECT_EQ(numbers(f->qry_fa_inv.get()), QStringList{"TKSZ-872=20000"});
    expectTotals(f, 0, 4000, 20000);
}

TEST_F(RentalAssetFinance, ADoubleClickOpensTheVoucherAndANewAssetHasNoFinancePage)
{
    auto w = openFinance();
    Tfa_asset_finance *f = w->tsFinance;
    // In the income list a voucher's INV_ID holds the voucher_id. Locate makes its row current,
    // and RecNo below relies on that.
    ASSERT_TRUE(f->qry_fa_inv->Locate(QStringLiteral("INV_ID"), 35883, {}));
    // The handler must be in place before the double click, because a modal form holds up that
    // call until it closes. reject() closes it and lets the test go on.
    OnModal<Tint_voucher_frm> voucher([](Tint_voucher_frm *v) {
        EXPECT_EQ(v->VoucherId(), 35883);
        v->reject();
    });
    // RecNo counts from 1 and model rows from 0. The voucher is second of the three income rows,
    // so RecNo 2 becomes row 1.
    const QModelIndex cell = f->tv_income->model()->index(f->qry_fa_inv->RecNo() - 1, 0);
    const QPoint at = f->tv_income->visualRect(cell).center();
    QTest::mouseClick(f->tv_income->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f->tv_income->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(voucher.answered());

    // btn_cancel is clicked from the data page and leads back to the search page, where
    // btn_insert_asset starts the new record.
    QTest::mouseClick(w->PageControlMain->tabBar(), Qt::LeftButton, {},
                      w->PageControlMain->tabBar()->tabRect(w->PageControlMain->indexOf(w->tsData)).center());
    QTest::mouseClick(w->btn_cancel, Qt::LeftButton);
    ASSERT_EQ(w->PageControlMain->currentWidget(), w->tsSearch);
    QTest::mouseClick(w->btn_insert_asset, Qt::LeftButton);
    ASSERT_EQ(w->PageControlMain->currentWidget(), w->tsData);
    EXPECT_FALSE(w->PageControlMain->isTabEnabled(w->PageControlMain->indexOf(w->tsFinance)));
    EXPECT_FALSE(w->PageControlMain->isTabEnabled(w->PageControlMain->indexOf(w->tsSearch)));
    EXPECT_FALSE(w->PageControlMain->isTabEnabled(w->PageControlMain->indexOf(w->tsContracts)));
}

TEST_F(RentalAssetFinance, TheContractsPageListsOnlyTheAssetsContractsOnceWithoutFilters)
{
    // The second asset has a lend with the same customer, state and dates as the first one's. Only
    // the asset differs, so a list not limited by asset would show TESZT-SZ-872 too.
    serverSql(QStringLiteral("insert into fa_asset (fa_asset_id, site_id, name, asset_kind_id, asset_group_id) values "
                             "(35872, 1, 'Tesztflotta masik', 1, 35101)"));
    serverSql(QStringLiteral("insert into fa_contract (contract_id, contract_number, cus_id) values (35872, "
                             "'TESZT-SZ-872', 101)"));
    serverSql(QStringLiteral("insert into fa_lend (lend_id, contract_id, fa_asset_id, lend_state_id, start_date, "
                             "end_date) values (35872, 35872, 35872, 5, sysdate - 8, sysdate - 6)"));
    auto w = openFinance();
    QTabBar *bar = w->PageControlMain->tabBar();
    const int index = w->PageControlMain->indexOf(w->tsContracts);
    ASSERT_TRUE(w->PageControlMain->isTabEnabled(index));
    // Going to the data page in between makes the contracts page be shown anew on the second pass,
    // where a search created per showing would be found twice.
    for (int shown = 0; shown < 2; ++shown) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(w->PageControlMain->indexOf(w->tsData)).center());
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->tsContracts);
        // Shown twice, the page holds one search.
        const QList<Tfa_contract_search *> searches = w->tsContracts->findChildren<Tfa_contract_search *>();
        ASSERT_EQ(searches.size(), 1);
        Tfa_contract_search *s = searches.first();
        // isVisible is also false for children of a page that is not shown. These checks mean
        // something only because tsContracts was just confirmed as the current page.
        EXPECT_FALSE(s->p_main->isVisible());
        EXPECT_FALSE(s->pc_filters->isVisible());
        EXPECT_FALSE(s->p_buttons->isVisible());
        EXPECT_FALSE(s->btn_new->isVisible());
        // value(0) gives an empty string for an empty list, so a missing column fails the
        // comparison instead of stopping the program.
        EXPECT_EQ(s->ShownFieldNames().value(0), QStringLiteral("CONTRACT_NUMBER"));
        QStringList numbers;
        for (int r = 0; r < s->qry_contracts->RecordCount(); ++r)
            numbers << s->qry_contracts->ValueAt(r, s->qry_contracts->FieldByName(QStringLiteral("CONTRACT_NUMBER")))
                           .toString();
        EXPECT_EQ(numbers, QStringList({QStringLiteral("TESZT-SZ-871")}));
    }
}

} // namespace
