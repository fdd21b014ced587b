// The sale prices of a part against the reference server offscreen: the proposal from
// the purchase price and the margin, only coming open-ended prices changed, a price
// before today or of 0 refused before anything is sent, today's price sent without its
// start and ending the price before it, price-list rows shown once they hold, and a part
// whose only price is 0 opened for pricing at once.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/masterdata/sellprices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QJsonDocument>

using choosertest::OnModal;

namespace {

// Runs on three free functions without a server session. The moment taken as now is a fixed value
// passed in, so the outcome does not depend on the day the test runs.
TEST(SalePriceRules, ProposalChangeabilityAndStart)
{
    using qiro::parts::ProposedSalePrice;
    // The margin is a share of the sale price and not a surcharge on the purchase price: 1000 / (1
    // - 0.20) = 1250, where a surcharge would give 1200. An empty result becomes -1 and fails the
    // comparison.
    EXPECT_DOUBLE_EQ(ProposedSalePrice(1000, 20, 2).value_or(-1), 1250.00);
    // 1000 / 0.67 = 1492.537..., rounded to the two decimals of the third argument.
    EXPECT_DOUBLE_EQ(ProposedSalePrice(1000, 33, 2).value_or(-1), 1492.54);
    EXPECT_DOUBLE_EQ(ProposedSalePrice(1000, 0, 0).value_or(-1), 1000);
    // At 100 percent the divisor is 0 and above it negative, so there is no price to propose and
    // the result is empty.
    EXPECT_FALSE(ProposedSalePrice(1000, 100, 2));
    EXPECT_FALSE(ProposedSalePrice(1000, 120, 2));

    const QDateTime now(QDate(2026, 12, 19), QTime(10, 0));
    const struct
    {
        QDateTime from, to;
        bool changeable;
    } rows[] = {
        {now.addDays(1), QDateTime(), true},          // coming, open-ended
        {now.addDays(-30), QDateTime(), false},       // holds now
        {now.addDays(1), now.addDays(40), false},     // coming, with an end
        {now, QDateTime(), false},                    // starts this very moment
    };
    // The start must lie strictly after now and the end must be unset; the last row shows that
    // equality already counts as started.
    for (const auto &r : rows)
        EXPECT_EQ(qiro::parts::SalePriceChangeable(r.from, r.to, now), r.changeable) << r.from.toString().toStdString();

    // The comparison is by calendar day: 11:00 on the day itself gives an invalid variant although
    // it is still an hour ahead, while the next day's start comes back unchanged with its time.
    EXPECT_FALSE(qiro::parts::SalePriceStartParam(now.addSecs(3600), now.date()).isValid());
    EXPECT_EQ(qiro::parts::SalePriceStartParam(now.addDays(1), now.date()).toDateTime(), now.addDays(1));
}

class SellPricesTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into margin (margin_id, code, description, margin_value) values "
                                 "(9401, 'T94', 'Teszt húsz', 20)"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name) values "
                                 "(9401, 'T94-ARAS', 'Teszt árazott'), (9402, 'T94-NULLA', 'Teszt nulla')"));
        // Part 9401 has a current price of 900 up to day 5, its successor 950 from then on, and a
        // row of another pricemod_type_id from day 9. Part 9402 has the single price 0 without a
        // margin.
        serverSql(QStringLiteral(
            "insert into sell_price (sell_price_id, art_id, margin_id, price, valid_from, valid_to, "
            "pricemod_type_id) values "
            "(9401, 9401, 9401, 900, datetime('now', '-30 days'), datetime('now', '+5 days'), 1), "
            "(9402, 9401, 9401, 950, datetime('now', '+5 days'), null, 1), "
            "(9403, 9401, 9401, 990, datetime('now', '+9 days'), null, 2), "
            "(9404, 9402, 0, 0, datetime('now', '-3 days'), null, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    static QStringList prices(Tsellprice_frm *w)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_list();
        // An inactive query gives a null field, and the loop condition then ends at once, so a
        // failed load yields an empty list.
        const TField *f = q->Active() ? q->FindField(QStringLiteral("SELL_PRICE")) : nullptr;
        for (int r = 0; f && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, f).toString();
        return out;
    }
};

TEST_F(SellPricesTest, OnlyAComingPriceChangesAndANewOneIsProposedAndChecked)
{
    QStringList listed, refusals;
    bool modifyOnComing = false, modifyOnCurrent = true;
    double proposal = 0;
    // The callback acts as the user while EditArticleSellPrices blocks in the modal window, so it
    // has to be in place before that call, and what it sees is kept in locals checked afterwards.
    OnModal<Tsellprice_frm> user([&](Tsellprice_frm *w) {
        listed = prices(w);
        modifyOnComing = w->b_mod->isEnabled(); // the last row is current
        w->tv->SetFocusedRowIndex(0);
        modifyOnCurrent = w->b_mod->isEnabled();
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        proposal = w->ne_sell_price->value();
        w->de_valid_from->setDateTime(w->de_valid_from->dateTime().addDays(-1));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // The start goes back to the day first proposed, so that the second refusal can come from
        // the price 0 alone.
        w->de_valid_from->setDateTime(w->de_valid_from->dateTime().addDays(1));
        w->ne_sell_price->setValue(0);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        w->ne_sell_price->setValue(1300);
        // Drops the requests recorded up to here; the loop after the window closes then sees what
        // the accepted price sent.
        takeSent();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        w->reject();
    });
    TArticleSellPricesRequest request;
    request.partId = 9401;
    request.partText = QStringLiteral("T94-ARAS Teszt árazott");
    request.purchasePrice = 1000;
    request.modifyPrices = request.modifyMargins = true;
    TPartsServices::EditArticleSellPrices(request);
    ASSERT_TRUE(user.answered());
    // The price-list row of the coming days is not shown yet.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("900"), QStringLiteral("950")}));
    EXPECT_TRUE(modifyOnComing);
    EXPECT_FALSE(modifyOnCurrent);
    EXPECT_DOUBLE_EQ(proposal, 1250);
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Az érvényesség kezdete nem lehet a mai napnál korábbi!"),
                                     QStringLiteral("Az eladási árnak nullánál nagyobbnak kell lennie!")}));
    // Today's price goes without its start and ends the price that held.
    bool insertSeen = false;
    for (const choosertest::Sent &s : takeSent())
        if (QJsonDocument(s.params).toJson().contains("INSERT_SELLPRICE")) {
            insertSeen = true;
            EXPECT_TRUE(QJsonDocument(s.params).toJson(QJsonDocument::Compact).contains("\"pvalid_from\""))
                << QJsonDocument(s.params).toJson().toStdString();
        }
    EXPECT_TRUE(insertSeen);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sell_price where art_id = 9401 and price = 1300 "
                                         "and margin_id = 9401 and date(valid_from) = date(sysdate())")),
              QStringLiteral("1"));
    // The seeded end lay five days ahead, so an end not later than now proves that saving 1300 cut
    // the old row short.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from sell_price where sell_price_id = 9401 and "
                                         "valid_to <= sysdate()")),
              QStringLiteral("1"));
}

// A price row without a margin of its own shows the margin of the part number's supplier
// reference, when the caller names a default supplier.
TEST_F(SellPricesTest, ARowWithoutMarginShowsTheSupplierReferencesMargin)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (9491, 'Teszt Beszállító')"));
    // The reference is tied to the part by its number text and to the supplier by cus_id; there is
    // no part id in it.
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion, "
                             "margin_id) values (9491, 9491, 'T94-NULLA', 'Teszt', 9401)"));
    int withSupplier = -1, withoutSupplier = -1;
    OnModal<Tsellprice_frm> first([&](Tsellprice_frm *w) {
        withSupplier = w->dbc_margin->currentData().toInt();
        w->reject();
    });
    TArticleSellPricesRequest request;
    request.partId = 9402;
    request.supplierId = 9491;
    TPartsServices::EditArticleSellPrices(request);
    ASSERT_TRUE(first.answered());
    OnModal<Tsellprice_frm> second([&](Tsellprice_frm *w) {
        withoutSupplier = w->dbc_margin->currentData().toInt();
        w->reject();
    });
    // Same part and row, with no supplier named: the row's own margin_id 0 is shown, which ties
    // the 9401 above to the supplier.
    request.supplierId = 0;
    TPartsServices::EditArticleSellPrices(request);
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(withSupplier, 9401);
    EXPECT_EQ(withoutSupplier, 0);
}

TEST_F(SellPricesTest, APartPricedAtZeroOpensForPricingAndTheSearchOnlyShows)
{
    int modeForCard = -1, modeForSearch = -1;
    bool newForSearch = true;
    OnModal<Tsellprice_frm> card([&](Tsellprice_frm *w) {
        modeForCard = w->EditMode();
        w->reject();
    });
    TArticleSellPricesRequest request;
    request.partId = 9402;
    request.modifyPrices = request.modifyMargins = true;
    TPartsServices::EditArticleSellPrices(request);
    ASSERT_TRUE(card.answered());
    OnModal<Tsellprice_frm> search([&](Tsellprice_frm *w) {
        modeForSearch = w->EditMode();
        newForSearch = w->b_new->isEnabled();
        w->reject();
    });
    // The part is still priced at 0, so the two request flags alone decide between mode 2 and mode
    // 0.
    request.modifyPrices = request.modifyMargins = false;
    TPartsServices::EditArticleSellPrices(request);
    ASSERT_TRUE(search.answered());
    EXPECT_EQ(modeForCard, 2);
    EXPECT_EQ(modeForSearch, 0);
    EXPECT_FALSE(newForSearch);
}

} // namespace
