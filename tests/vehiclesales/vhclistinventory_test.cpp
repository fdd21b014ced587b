// The retroactive vehicle stock list: the dates and kinds of its statement, its totals,
// and the window against the reference server: an unsold vehicle in stock at its purchase
// value, the late purchase invoice of a sold one counted apart, summary and itemised.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/core/vhcinventorysql.h"
#include "vehiclesales/vehiclereports/vhclistinventory.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QDateTime>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

QVariant paramOf(const qiro::vehiclesales::TVhcInventoryStatement &s, const char *name)
{
    for (const auto &p : s.params)
        if (p.first == QLatin1String(name))
            return p.second;
    return QStringLiteral("<unbound>");
}

TEST(VhcInventory, TheLateInvoiceWindowLiesBetweenTheTwoDatesInEitherOrder)
{
    using namespace qiro::vehiclesales;
    const QDateTime endMarch(QDate(2026, 3, 31), QTime(23, 59, 51, 360));
    const QDateTime endMay(QDate(2026, 5, 15), QTime(23, 59, 51, 360));
    for (bool reversed : {false, true}) {
        TVhcInventoryRequest r;
        r.stockDate = reversed ? QDate(2026, 5, 15) : QDate(2026, 3, 31);
        r.yearCloseDate = reversed ? QDate(2026, 3, 31) : QDate(2026, 5, 15);
        r.brandId = 3;
        const auto s = BuildVhcInventory(r);
        EXPECT_EQ(paramOf(s, "pdateto").toDateTime(), reversed ? endMay : endMarch);
        EXPECT_EQ(paramOf(s, "pdatepluszfrom").toDateTime(), endMarch) << reversed;
        EXPECT_EQ(paramOf(s, "pdatepluszto").toDateTime(), endMay) << reversed;
        EXPECT_EQ(paramOf(s, "pbrand_id").toInt(), 3);
        EXPECT_EQ(paramOf(s, "pinvtype").toInt(), 8);
        EXPECT_EQ(paramOf(s, "pivt_vhc").toString(), QStringLiteral("<unbound>"));
    }
    // Used vehicles: no brand, their own invoice type, booking kind and vouchers.
    TVhcInventoryRequest used;
    used.mode = 2;
    used.itemised = true;
    used.stockDate = used.yearCloseDate = QDate(2026, 3, 31);
    used.brandId = 3;
    const auto u = BuildVhcInventory(used);
    EXPECT_TRUE(paramOf(u, "pbrand_id").isNull());
    EXPECT_FALSE(u.sql.join(u' ').contains(QStringLiteral("vo.brand_id")));
    EXPECT_EQ(paramOf(u, "pinvtype").toInt(), 9);
    EXPECT_EQ(paramOf(u, "pGK_JOGC_TYPE").toString(), QStringLiteral("U"));
    EXPECT_EQ(paramOf(u, "pivt_vhc").toInt(), 4);
    EXPECT_EQ(paramOf(u, "pivt_asset_inout").toInt(), 12);
    EXPECT_EQ(paramOf(u, "pcus_status_tbl_name").toString(), QStringLiteral("NCAR_CUSTOMER_STATUS"));
    // The internal-voucher stock: its own voucher type and no late invoices.
    TVhcInventoryRequest iv = used;
    iv.internalVoucherStock = true;
    const auto i = BuildVhcInventory(iv);
    EXPECT_EQ(paramOf(i, "pivt_vhc").toInt(), 7);
    EXPECT_EQ(paramOf(i, "pinvtype").toString(), QStringLiteral("<unbound>"));
    EXPECT_TRUE(i.sql.join(u' ').contains(QStringLiteral("sum_netto_plus")));

    const QList<TVhcInventoryRow> rows{{1, 100, 130}, {2, 20, 0}, {1, 50, 50}};
    const auto plain = SumVhcInventory(rows, false);
    EXPECT_EQ(plain.stock, 150.0);
    EXPECT_EQ(plain.soldChange, 20.0);
    const auto vouchers = SumVhcInventory(rows, true);
    EXPECT_EQ(vouchers.stock, 170.0);
    EXPECT_EQ(vouchers.soldChange, 30.0 - 20.0);
}

class VhcInventoryTest : public VhcSalesSuite
{
protected:
    static void invoice(int id, int type, const char *date, const char *order, int book, double netto)
    {
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, "
                                 "filing_prefix, perform_date) values (%1, %2, 'VI', 2026, %1, 'VI-%1', "
                                 "'%3 00:00:00')")
                      .arg(id)
                      .arg(type)
                      .arg(QLatin1String(date)));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto) "
                                 "values (%1, %1, 1, '%2', %3, %4)")
                      .arg(id)
                      .arg(QLatin1String(order))
                      .arg(book > 0 ? QString::number(book) : QStringLiteral("NULL"))
                      .arg(netto));
    }
    static void seed()
    {
        serverSql(QStringLiteral("insert into gk_elabe_jogcimek (book_id, gk_jogc_type) values (17341, 'N')"));
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                                 "str_value, description) values (17341, 100, "
                                 "'vhc_list_inventory_itemized_option_enabled', 'F', 'y', NULL, NULL, 'Tételesen')"));
        for (int id : {17341, 17342})
            serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                     "new_used_flag, brand_id, model_id, site_id, customer_status) values (%1, '%1', "
                                     "'T-VI-%1', 'new', 1, 1, 1, 3)")
                          .arg(id));
        // In stock: bought in March, not sold.
        invoice(17341, 3, "2026-03-10", "T-VI-17341", 17341, 900000);
        // Sold: bought and sold in March, a late purchase invoice in April.
        invoice(17342, 3, "2026-03-05", "T-VI-17342", 17341, 800000);
        invoice(17343, 8, "2026-03-20", "T-VI-17342", 0, 1200000);
        invoice(17344, 3, "2026-04-10", "T-VI-17342", 17341, 30000);
        // A late purchase invoice cancelled by its storno (the storno flagged and naming it, the
        // invoice naming its storno, as a cancellation leaves them): neither counts.
        invoice(17345, 3, "2026-04-12", "T-VI-17342", 17341, 5000);
        invoice(17346, 3, "2026-04-13", "T-VI-17342", 17341, -5000);
        serverSql(QStringLiteral("update invoice set inv_st_id = 17346 where inv_id = 17345"));
        serverSql(
            QStringLiteral("update invoice set stornoflag = 's', inv_std_id = 17345 where inv_id = 17346"));
    }
    static void unseed()
    {
        serverSql(QStringLiteral("delete from gk_elabe_jogcimek where book_id = 17341"));
        serverSql(QStringLiteral("delete from system_params where param_id = 17341"));
    }

    struct Result
    {
        QStringList rows; // "order type netto"
        double stock = 0, sold = 0;
        bool printable = false;
    };
    Result run(bool itemised)
    {
        Result out;
        OnModal<TfrmVhcListInventory> user([&](TfrmVhcListInventory *w) {
            w->dbc_brand->SetKeyValue(QVariant());
            w->cbxItemized->setChecked(itemised);
            w->eDateTo->SetDate(qiro::ToDateTime(QDate(2026, 3, 31)));
            w->eDateInInvTo->SetDate(qiro::ToDateTime(QDate(2026, 5, 15)));
            QTest::mouseClick(w->b_save, Qt::LeftButton);
            TZRpcClientDBQuery *q = w->qryReport.get();
            const TField *order = q->Active() ? q->FindField(QStringLiteral("ORDER_NO")) : nullptr;
            for (int r = 0; order && r < q->RecordCount(); ++r)
                if (q->ValueAt(r, order).toString().startsWith(QStringLiteral("T-VI-")))
                    out.rows << QStringLiteral("%1 %2 %3")
                                    .arg(q->ValueAt(r, order).toString(),
                                         q->ValueAt(r, q->FindField(QStringLiteral("TYPE"))).toString())
                                    .arg(q->ValueAt(r, q->FindField(QStringLiteral("SUM_NETTO"))).toDouble());
            out.stock = w->meOsszesen->Value();
            out.sold = w->meSaledOsszesen->Value();
            out.printable = w->BtnPrint->isEnabled();
            w->reject();
        });
        ShowNewVehicleRetroactiveStock();
        EXPECT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
        return out;
    }
};

TEST_F(VhcInventoryTest, TheStockOnTheDayAndTheLateInvoicesOfSoldVehiclesAreCountedApart)
{
    seed();
    const auto cleanup = qScopeGuard([] { unseed(); });
    login();
    const Result summary = run(false);
    EXPECT_EQ(summary.rows, (QStringList{QStringLiteral("T-VI-17341 1 900000"), QStringLiteral("T-VI-17342 2 30000")}));
    EXPECT_TRUE(summary.printable);
    const Result itemised = run(true);
    EXPECT_EQ(itemised.rows, (QStringList{QStringLiteral("T-VI-17341 1 900000"), QStringLiteral("T-VI-17342 2 30000")}));
    // Other deals of the demo may be in stock too: this test's share is in the totals.
    EXPECT_GE(summary.stock, 900000.0);
    EXPECT_GE(summary.sold, 30000.0);
}

} // namespace

namespace {

TEST_F(VhcInventoryTest, WithoutEitherDateNothingIsAskedAndTheYearCloseTakesTheStockDate)
{
    login();
    bool queried = true, takenOver = false;
    OnModal<TfrmVhcListInventory> user([&](TfrmVhcListInventory *w) {
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        queried = w->qryReport->Active();
        w->eDateTo->SetDate(qiro::ToDateTime(QDate(2026, 3, 31)));
        Q_EMIT w->eDateTo->editingFinished();
        takenOver = w->eDateInInvTo->Date() == w->eDateTo->Date();
        w->reject();
    });
    ShowUsedVehicleRetroactiveStock();
    EXPECT_TRUE(user.answered());
    EXPECT_FALSE(queried);
    EXPECT_TRUE(takenOver);
}

} // namespace
