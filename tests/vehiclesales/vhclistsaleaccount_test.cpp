// The vehicle turnover list: the statement's outgoing value (book value without the
// cancelled invoices, or the sale price), the kinds' parameters, and the window against
// the reference server: a period's incoming and outgoing invoices and internal vouchers
// of the vehicles, signed, the choice of the outgoing value emptying the list.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/vehiclereports/vhclistsaleaccount.h"
#include "widgets/widgettestsupport.h"

#include <QMap>
#include <functional>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

TEST(VhcTurnover, TheOutgoingValueIsTheBookValueOfUncancelledInvoicesOrTheSalePrice)
{
    using qiro::vehiclesales::VhcTurnoverSql;
    const QString book = VhcTurnoverSql(false).join(u'\n');
    const QString sale = VhcTurnoverSql(true).join(u'\n');
    EXPECT_TRUE(book.contains(QStringLiteral("- VHC_PRICE_PCK.VHC_PURCHASE_PRICE_INV_VALUE(1, i.ORDER_NO, NULL, :pto_date)")));
    EXPECT_TRUE(book.contains(QStringLiteral("nvl(h.stornoflag, '-') in ('*', '-')")));
    EXPECT_FALSE(sale.contains(QStringLiteral("stornoflag")));
    EXPECT_FALSE(sale.contains(QStringLiteral("VHC_PURCHASE_PRICE_INV_VALUE")));
    // Four parts in a distinct union.
    EXPECT_EQ(book.count(QStringLiteral("\nunion\n")), 3);
    EXPECT_FALSE(book.contains(QStringLiteral("union all")));

    const auto value = [](int mode, const char *name) {
        for (const auto &p : qiro::vehiclesales::VhcTurnoverModeParams(mode))
            if (p.first == QLatin1String(name))
                return p.second.toString();
        return QStringLiteral("<none>");
    };
    struct Case
    {
        const char *name, *newValue, *usedValue;
    };
    const Case cases[] = {{"pinvtype", "8", "9"},          {"pivt_vhc", "3", "4"},
                          {"pivt_stock_inout", "9", "10"},  {"pivt_asset_inout", "11", "12"},
                          {"pivt_vhc_devalue", "8", "8"},   {"pGK_JOGC_TYPE", "N", "U"},
                          {"pcar_modul_type", "N", "U"},
                          {"pcus_status_tbl_name", "NCAR_CUSTOMER_STATUS", "UCAR_CUSTOMER_STATUS"}};
    for (const Case &c : cases) {
        EXPECT_EQ(value(1, c.name), QLatin1String(c.newValue)) << c.name;
        EXPECT_EQ(value(2, c.name), QLatin1String(c.usedValue)) << c.name;
    }
}

class VhcTurnoverTest : public VhcSalesSuite
{
protected:
    static void seed()
    {
        serverSql(QStringLiteral("insert into gk_elabe_jogcimek (book_id, gk_jogc_type) values (17311, 'N')"));
        for (int id : {17311, 17312})
            serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                     "new_used_flag, brand_id, site_id, customer_status) values (%1, '%1', "
                                     "'T-TO-%1', 'new', 1, 1, 3)")
                          .arg(id));
        // The purchase in, the sale out, a cancelled sale out, and a purchase after the period.
        const auto invoice = [](int id, int type, const char *date, const char *storno, int book, double netto) {
            serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, "
                                     "filing_prefix, perform_date, stornoflag) values (%1, %2, 'TO', 2026, %1, "
                                     "'TO-%1', '%3 00:00:00', %4)")
                          .arg(id)
                          .arg(type)
                          .arg(QLatin1String(date))
                          .arg(storno ? QStringLiteral("'%1'").arg(QLatin1String(storno)) : QStringLiteral("NULL")));
            serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto, "
                                     "brand_id) values (%1, %1, 1, 'T-TO-17311', %2, %3, 1)")
                          .arg(id)
                          .arg(book > 0 ? QString::number(book) : QStringLiteral("NULL"))
                          .arg(netto));
        };
        invoice(17311, 3, "2026-04-01", nullptr, 17311, 1000000);
        invoice(17312, 8, "2026-04-08", nullptr, 0, 1300000);
        invoice(17313, 8, "2026-04-09", "S", 0, 1250000);
        invoice(17314, 3, "2026-04-11", nullptr, 17311, 5000);
        // A sale cancelled as a cancellation leaves it: the sale names its storno, which is flagged
        // and names the sale.
        invoice(17315, 8, "2026-04-08", nullptr, 0, 900000);
        invoice(17316, 8, "2026-04-09", "s", 0, -900000);
        serverSql(QStringLiteral("update invoice set inv_st_id = 17316 where inv_id = 17315"));
        serverSql(QStringLiteral("update invoice set inv_std_id = 17315 where inv_id = 17316"));
        // An internal receipt and issue of the other vehicle.
        const auto voucher = [](int id, int inOut, double value) {
            serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                                     "voucher_serial, voucher_date, internal_voucher_type_id, in_out_flag) values "
                                     "(%1, 'TOB', 2026, %1, '2026-04-10 00:00:00', 3, %2)")
                          .arg(id)
                          .arg(inOut));
            serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, value, order_no, "
                                     "brand_id) values (%1, %1, 1, %2, 'T-TO-17312', 1)")
                          .arg(id)
                          .arg(value));
        };
        voucher(17311, 1, 50000);
        voucher(17312, 2, 20000);
    }
    static void unseed()
    {
        serverSql(QStringLiteral("delete from gk_elabe_jogcimek where book_id = 17311"));
    }

    // The rows of this test's vehicles: "order direction type" -> value.
    QMap<QString, double> run(int choice, bool switchAfter, bool *emptied = nullptr)
    {
        QMap<QString, double> rows;
        OnModal<Tvhc_list_sale_account_frm> user([&](Tvhc_list_sale_account_frm *w) {
            w->deDateFrom->SetDate(qiro::ToDateTime(QDate(2026, 4, 1)));
            w->deDateTo->SetDate(qiro::ToDateTime(QDate(2026, 4, 10)));
            w->rgrpOutDirectionPrice->SetItemIndex(choice);
            QTest::mouseClick(w->okbtn, Qt::LeftButton);
            TZRpcClientDBQuery *q = w->qry_report.get();
            const TField *order = q->Active() ? q->FindField(QStringLiteral("VOUCHER_ORDER_NO")) : nullptr;
            for (int r = 0; order && r < q->RecordCount(); ++r) {
                const QString number = q->ValueAt(r, order).toString();
                if (!number.startsWith(QStringLiteral("T-TO-")))
                    continue;
                const QString key = QStringLiteral("%1 %2 %3 %4")
                                        .arg(number,
                                             q->ValueAt(r, q->FindField(QStringLiteral("VOUCHER_DIRECTION"))).toString(),
                                             q->ValueAt(r, q->FindField(QStringLiteral("VOUCHER_TYPE"))).toString(),
                                             q->ValueAt(r, q->FindField(QStringLiteral("VOUCHER_NUMBER"))).toString());
                rows.insert(key, q->ValueAt(r, q->FindField(QStringLiteral("VOUCHER_NETTO"))).toDouble());
            }
            if (switchAfter && emptied) {
                w->rgrpOutDirectionPrice->SetItemIndex(1 - choice);
                *emptied = !q->Active();
            }
            w->reject();
        });
        ShowNewVehicleTurnoverList();
        EXPECT_TRUE(user.answered());
        return rows;
    }
};

TEST_F(VhcTurnoverTest, APeriodsMovementsAreSignedAndTheOutgoingValueIsTheChosenOne)
{
    seed();
    const auto cleanup = qScopeGuard([] { unseed(); });
    login();
    bool emptied = false;
    const QMap<QString, double> book = run(0, true, &emptied);
    const QMap<QString, double> expectedBook{{QStringLiteral("T-TO-17311 bejövő Számla TO-17311"), 1000000},
                                             {QStringLiteral("T-TO-17311 kimenő Számla TO-17312"), -1000000},
                                             {QStringLiteral("T-TO-17312 bejövő Belső bizonylat TOB-2026/017311"), 50000},
                                             {QStringLiteral("T-TO-17312 kimenő Belső bizonylat TOB-2026/017312"), -20000}};
    EXPECT_EQ(book.keys(), expectedBook.keys());
    for (auto it = expectedBook.begin(); it != expectedBook.end(); ++it)
        EXPECT_EQ(book.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(emptied);
    // At the sale price the outgoing invoices count with their own amounts, the cancelled ones
    // too, a storno with its own against its sale's.
    const QMap<QString, double> sale = run(1, false);
    EXPECT_EQ(sale.value(QStringLiteral("T-TO-17311 kimenő Számla TO-17312")), -1300000);
    EXPECT_EQ(sale.value(QStringLiteral("T-TO-17311 kimenő Számla TO-17313")), -1250000);
    EXPECT_EQ(sale.value(QStringLiteral("T-TO-17311 kimenő Számla TO-17315")), -900000);
    EXPECT_EQ(sale.value(QStringLiteral("T-TO-17311 kimenő Számla TO-17316")), 900000);
    EXPECT_EQ(sale.size(), 7);
}

TEST_F(VhcTurnoverTest, EveryChangeOfAFilterEmptiesTheList)
{
    login();
    QStringList closedBy;
    OnModal<Tvhc_list_sale_account_frm> user([&](Tvhc_list_sale_account_frm *w) {
        const std::pair<const char *, std::function<void()>> changes[] = {
            {"date from", [w] { w->deDateFrom->SetDate(qiro::ToDateTime(QDate(2026, 3, 1))); }},
            {"date to", [w] { w->deDateTo->SetDate(qiro::ToDateTime(QDate(2026, 3, 31))); }},
            {"outgoing value", [w] { w->rgrpOutDirectionPrice->SetItemIndex(1); }},
            {"brand", [w] { w->dbc_brand->SetKeyValue(w->dbc_brand->KeyValue().toInt() == 1 ? 2 : 1); }},
        };
        for (const auto &[name, change] : changes) {
            QTest::mouseClick(w->okbtn, Qt::LeftButton);
            if (!w->qry_report->Active())
                continue;
            change();
            if (!w->qry_report->Active())
                closedBy << QLatin1String(name);
        }
        w->reject();
    });
    ShowNewVehicleTurnoverList();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(closedBy, QStringList({QStringLiteral("date from"), QStringLiteral("date to"),
                                     QStringLiteral("outgoing value"), QStringLiteral("brand")}));
}

} // namespace
