// The sales list by contract date against the reference server: the deals whose chosen
// contract kind falls into the period, each once, with its vehicle, buyer, salesman and
// the days from the first contract to the factory; no contract kind is refused.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/vehiclereports/ncarlistsale.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

// The condition is checked as plain text, without server or window. The brackets keep the OR of
// the two periods together when the text is joined to other conditions with AND. With neither kind
// chosen the result is empty, which a caller has to handle before putting it into a query.
TEST(NcarSalesList, TheContractKindsMakeThePeriodCondition)
{
    using qiro::vehiclesales::NcarSalesListPeriodCondition;
    EXPECT_EQ(NcarSalesListPeriodCondition(true, true),
              QStringLiteral("(a.eloszerzodes_date BETWEEN :pfrom AND :pto OR a.vegszerzodes_date BETWEEN :pfrom AND :pto)"));
    EXPECT_EQ(NcarSalesListPeriodCondition(false, true), QStringLiteral("(a.vegszerzodes_date BETWEEN :pfrom AND :pto)"));
    EXPECT_EQ(NcarSalesListPeriodCondition(true, false), QStringLiteral("(a.eloszerzodes_date BETWEEN :pfrom AND :pto)"));
    EXPECT_TRUE(NcarSalesListPeriodCondition(false, false).isEmpty());
}

// The fixture seeds deals with chosen contract dates and reads back what the sales list window
// shows for them. Its run method drives the window from opening to closing, so the tests only set
// the boxes and compare order numbers.
class NcarSalesListTest : public VhcSalesSuite
{
protected:
    // A deal of this test: pre-contract and final contract dates (empty: none).
    static void seedDeal(int id, const char *pre, const char *final, int customerId = 1)
    {
        // A date becomes a quoted midnight timestamp, so "2026-04-02" turns into '2026-04-02
        // 00:00:00'. A null pointer gives the bare word NULL, without quotes, so that the column
        // is really null.
        const auto date = [](const char *d) {
            return d ? QStringLiteral("'%1 00:00:00'").arg(QLatin1String(d)) : QStringLiteral("NULL");
        };
        // The third placeholder is used twice: the pre-contract date also becomes the first
        // contract date. A deal seeded with a final contract only thus has no first contract date.
        // The gate release is fixed at 20 April 2026, from which the expected days are counted.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, model_id, car_type_id, site_id, customer_id, "
                                 "customer_status, precontract_date, contract_date, eloszerzodes_szama, "
                                 "vegszerzodes_szama, first_contract_date, gate_release_date, salesman_usr_id) values "
                                 "(%1, '%1', 'T-SL-%1', 'new', 1, 1, 1, 1, %2, 3, %3, %4, 'E-%1', 'V-%1', %3, "
                                 "'2026-04-20 00:00:00', 1)")
                      .arg(id)
                      .arg(customerId)
                      .arg(date(pre), date(final)));
    }

    // The listed deals of this test (their order numbers start with the prefix).
    QStringList run(const QString &prefix, const std::function<void(Tncar_list_sale_frm *)> &set,
                    QStringList *freeDays = nullptr)
    {
        QStringList orders;
        // The handler is set up before ShowVehicleSalesList, which does not return until the
        // handler has closed the window.
        OnModal<Tncar_list_sale_frm> user([&](Tncar_list_sale_frm *w) {
            // The period is 1 to 10 April 2026 for all the tests. The callback of the test runs
            // after the dates are set and before OK, so it sees the window as opened and can still
            // change it.
            w->e_fromdate->SetDate(qiro::ToDateTime(QDate(2026, 4, 1)));
            w->e_todate->SetDate(qiro::ToDateTime(QDate(2026, 4, 10)));
            set(w);
            QTest::mouseClick(w->okbtn, Qt::LeftButton);
            // When the list is refused the query stays inactive; the field is then null, the loop
            // is skipped and the result is an empty list.
            const TField *order =
                w->q_gkert->Active() ? w->q_gkert->FindField(QStringLiteral("OWN_ORDER_NUMBER")) : nullptr;
            for (int r = 0; order && r < w->q_gkert->RecordCount(); ++r) {
                const QString number = w->q_gkert->ValueAt(r, order).toString();
                // The list may hold deals that were not seeded here, so rows without the prefix
                // are passed over.
                if (!number.startsWith(prefix))
                    continue;
                orders << number;
                // The days are collected in step with the order numbers, so the same index in both
                // lists means the same deal.
                if (freeDays)
                    *freeDays << w->q_gkert->ValueAt(r, w->q_gkert->FindField(QStringLiteral("FREE_DAYS"))).toString();
            }
            w->reject();
        });
        ShowVehicleSalesList();
        // An empty result alone could also mean that the window never opened; this check tells the
        // two apart.
        EXPECT_TRUE(user.answered());
        return orders;
    }
};

TEST_F(NcarSalesListTest, TheDealsOfTheChosenContractKindsInThePeriodAreListedOnce)
{
    // This deal satisfies both halves of the condition and still has to appear once.
    seedDeal(17281, "2026-04-02", "2026-04-10"); // both in the period
    seedDeal(17282, "2026-04-05", nullptr);      // a pre-contract only
    seedDeal(17283, nullptr, "2026-04-10");      // a final contract on the last day
    // The final contract is one day past the end of the period, the pre-contract a month before
    // its start.
    seedDeal(17284, "2026-03-01", "2026-04-11"); // both outside
    // Both dates lie in the period, so its absence from the expected lists comes from the missing
    // buyer.
    seedDeal(17285, "2026-04-03", "2026-04-04", 0); // no buyer
    login();
    QStringList days;
    const QStringList both = run(QStringLiteral("T-SL-1728"), [](Tncar_list_sale_frm *) {}, &days);
    EXPECT_EQ(both, (QStringList{QStringLiteral("T-SL-17281"), QStringLiteral("T-SL-17282"), QStringLiteral("T-SL-17283")}));
    // Eighteen days from the first contract to the factory gate; none without a first contract.
    ASSERT_EQ(days.size(), 3);
    // From 2 April to 20 April is 18 days. The third row is deal 17283, which has no pre-contract
    // and so no first contract date to count from.
    EXPECT_EQ(days[0].toDouble(), 18.0);
    EXPECT_TRUE(days[2].isEmpty()) << days[2].toStdString();
    // With pre-contracts left out, 17282 drops out. 17281 stays because of its final contract on
    // 10 April, the last day, which still counts as inside.
    const QStringList finals = run(QStringLiteral("T-SL-1728"), [](Tncar_list_sale_frm *w) { w->cb_elosz->setChecked(false); });
    EXPECT_EQ(finals, (QStringList{QStringLiteral("T-SL-17281"), QStringLiteral("T-SL-17283")}));
    // The answer is queued before the run, because the message appears while the handler is still
    // inside the click on OK.
    dialogs.answerNext(mrOk);
    const qsizetype before = dialogs.messages().size();
    const QStringList none = run(QStringLiteral("T-SL-1728"), [](Tncar_list_sale_frm *w) {
        w->cb_elosz->setChecked(false);
        w->cb_vegsz->setChecked(false);
    });
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(dialogs.messages().size(), before + 1);
}

} // namespace

namespace {

TEST_F(NcarSalesListTest, WhereNoPreContractStatusIsKeptOnlyFinalContractsAreListed)
{
    // The first deal has only a pre-contract inside the period, the second only a final contract
    // inside it, so the result shows which kind was counted.
    seedDeal(17291, "2026-04-02", nullptr);
    seedDeal(17292, "2026-03-02", "2026-04-03");
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (17291, 100, 'no_cus_status_pro_contract', 'F', 'y', "
                             "NULL, NULL, 'Nincs előszerződött státusz')"));
    // The guard removes the setting on any way out of the test, so it does not reach the tests
    // that follow.
    const auto cleanup = qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 17291")); });
    login();
    // Both start as true, the opposite of what is expected, so the checks fail if the window never
    // ran the callback.
    bool boxesShown = true, preTicked = true;
    const QStringList orders = run(QStringLiteral("T-SL-1729"), [&](Tncar_list_sale_frm *w) {
        boxesShown = w->cb_elosz->isVisible() || w->cb_vegsz->isVisible();
        preTicked = w->cb_elosz->isChecked();
    });
    EXPECT_FALSE(boxesShown);
    EXPECT_FALSE(preTicked);
    EXPECT_EQ(orders, QStringList{QStringLiteral("T-SL-17292")});
}

} // namespace

namespace {

// The final contract the deal's contract step makes is the date the reports read: the
// sales list finds the deal by it and the CRM's column carries the same day.
TEST_F(NcarSalesListTest, AContractMadeByTheDealStepIsListedByItsDate)
{
    // This deal is inserted directly rather than through seedDeal, since it has to start in status
    // 2 without a final contract date.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, model_id, car_type_id, site_id, customer_id, "
                             "customer_status, precontract_date, salesman_usr_id) values "
                             "(44801, '44801', 'T-SL-44801', 'new', 1, 1, 1, 1, 1, 2, '2026-03-20 00:00:00', 1)"));
    const auto cleanup =
        qScopeGuard([] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 44801")); });
    login();
    // The deal must be missing at first; only then does finding it later prove that the contract
    // step supplied the date.
    EXPECT_TRUE(run(QStringLiteral("T-SL-4480"), [](Tncar_list_sale_frm *w) { w->cb_elosz->setChecked(false); })
                    .isEmpty());
    QString number;
    // The date given, 7 April, lies inside the period of run. The rest of the test builds on the
    // contract, so a failure stops it here.
    ASSERT_TRUE(MakeNcarContract(QStringLiteral("44801"), number, QDateTime(QDate(2026, 4, 7), QTime(0, 0))));
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(run(QStringLiteral("T-SL-4480"), [](Tncar_list_sale_frm *w) { w->cb_elosz->setChecked(false); }),
              QStringList{QStringLiteral("T-SL-44801")});
    EXPECT_EQ(serverValue(QStringLiteral("select to_char(vegszerzodes_date, 'YYYY-MM-DD') from vehicle_order "
                                         "where vehicle_order_id = 44801")),
              QStringLiteral("2026-04-07"));
    // Taking the contract back takes the date from the reports too.
    ASSERT_TRUE(DeleteNcarContract(QStringLiteral("44801"), false, false, false));
    // serverValue gives a database null as the text <null>, so the column was emptied and not set
    // to some other date.
    EXPECT_EQ(serverValue(QStringLiteral("select vegszerzodes_date from vehicle_order where vehicle_order_id = 44801")),
              QStringLiteral("<null>"));
    EXPECT_TRUE(run(QStringLiteral("T-SL-4480"), [](Tncar_list_sale_frm *w) { w->cb_elosz->setChecked(false); })
                    .isEmpty());
}

} // namespace
