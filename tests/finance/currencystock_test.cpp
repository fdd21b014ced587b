// The currency stock of a document item against the reference server: a payment lists
// the parcels it consumed (the opening word for a parcel no document made), a receipt its
// parcel once per consumption; the cash query offers it for a currency item only.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zgrid.h"
#include "finance/desks/cashquery.h"
#include "finance/desks/currencystock.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QPushButton>

using namespace choosertest;

namespace {

// Seeds one euro desk whose receipt of 100 and payments of 30 and 20 are tied to stock parcels,
// then checks which parcels the stock window lists for each document item. SetUp writes the
// documents, their items and the parcels before a test logs in, and the parcels refer to the items
// by guid. The test opens the stock window directly for each item and then once more through the
// button of the cash query, so both ways in are covered by the same rows.
class CurrencyStockTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        const QString now = qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, guid) values "
                                 "(30086, 'Euró teszt', 2, 1, '{D-30086}')"));
        int n = 0;
        // Each pair is a direction and a euro amount, and n numbers the guids: {CS-1} is the
        // receipt of 100, {CS-2} and {CS-3} are the payments of 30 and 20. The parcels below name
        // the items {CSI-1} to {CSI-3}, so the order of the pairs must stay.
        for (const auto &[inOut, curr] : {std::pair{1, 100}, std::pair{2, 30}, std::pair{2, 20}}) {
            ++n;
            serverSql(QStringLiteral(
                          "insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                          "document_amount, document_amount_curr, cus_id, document_number, document_date) "
                          "values ('{CS-%1}', 30086, %2, 2, %3, %4, 2, 'CS-%1', '%5')")
                          .arg(n)
                          .arg(inOut)
                          .arg(curr * 400)
                          .arg(curr)
                          .arg(now));
            // The item id is one above the highest in the table, so it does not collide with items
            // that are already there.
            serverSql(
                QStringLiteral(
                    "insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                    "item_amount_curr_f, item_description, guid, item_kind, currency_id) values ((select "
                    "max(item_id) + 1 from cash_doc_cache_item), '{CS-%1}', 1, %2, %3, 'Euró', "
                    "'{CSI-%1}', '%4', 2)")
                    .arg(n)
                    .arg(curr * 400)
                    .arg(curr)
                    .arg(inOut == 1 ? QStringLiteral("J") : QStringLiteral("T")));
        }
        // An opening parcel; the receipt's parcel; the first payment takes from the opening,
        // the second from the receipt.
        serverSql(QStringLiteral(
                      "insert into currency_stock (cstock_id, cash_desk_guid, in_out_flag, deviza_iso_code, "
                      "move_date, value, curr_value, rate, cash_doc_item_guid, ref_id) values "
                      "(30091, '{D-30086}', 1, 'EUR', '%1', 20000, 50, 400, null, null), "
                      "(30092, '{D-30086}', 1, 'EUR', '%1', 40000, 100, 400, '{CSI-1}', null), "
                      "(30093, '{D-30086}', 2, 'EUR', '%1', 12000, 30, 400, '{CSI-2}', 30091), "
                      "(30094, '{D-30086}', 2, 'EUR', '%1', 8000, 20, 400, '{CSI-3}', 30092)")
                      .arg(now));
    }
};

// Gives one text per row, such as "CS-1/20", in dataset order, so a comparison covers the number
// of rows, their order and their amounts at once. The dataset is left standing at its end.
QStringList csMemos(TCurrencyStockForm &w)
{
    QStringList memos;
    for (w.q_stock()->First(); !w.q_stock()->Eof(); w.q_stock()->Next())
        memos << w.q_stock()->FieldByName(QStringLiteral("memo"))->AsString() + u'/' +
                     w.q_stock()->FieldByName(QStringLiteral("curr_value"))->AsString();
    return memos;
}

} // namespace

TEST_F(CurrencyStockTest, APaymentShowsTheParcelsItTookAndAReceiptItsConsumedParcel)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    Tfmr_curr_stock payment(nullptr, QStringLiteral("{CSI-2}"), QStringLiteral("C"), 2);
    payment.Open();
    // The payment of 30 took from parcel 30091, which has no document item, so the opening word
    // stands in place of a document number. The amount is the 30 taken, not the 50 the parcel came
    // in with.
    EXPECT_EQ(csMemos(payment),
              QStringList{GetLangText(1005026, QStringLiteral("Nyitó")) + QStringLiteral("/30")});
    Tfmr_curr_stock later(nullptr, QStringLiteral("{CSI-3}"), QStringLiteral("C"), 2);
    later.Open();
    // The second payment's parcel refers to 30092, which belongs to item {CSI-1}, hence the
    // receipt's number CS-1 with the 20 taken.
    EXPECT_EQ(csMemos(later), QStringList{QStringLiteral("CS-1/20")});
    Tfmr_curr_stock receipt(nullptr, QStringLiteral("{CSI-1}"), QStringLiteral("C"), 1);
    receipt.Open();
    // Seen from the receipt the row carries the full 100 of its parcel, not the 20 consumed from
    // it.
    EXPECT_EQ(csMemos(receipt), QStringList{QStringLiteral("CS-1/100")});

    // The cash query offers the parcels of a currency item.
    TpnezForm w;
    w.show();
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30086));
    ASSERT_GT(w.penztComboBox->currentIndex(), 0);
    w.RG_tetel->setCurrentIndex(2);
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    ASSERT_EQ(w.q_tet()->RecordCount(), 3);
    EXPECT_TRUE(w.BT_anal->isVisible());
    ASSERT_TRUE(w.q_tet()->Locate(QStringLiteral("guid"), QStringLiteral("{CSI-2}"), {}));
    // Starts at -1, so a stock window that never opened cannot pass for one with an empty list.
    int rows = -1;
    OnModal<Tfmr_curr_stock> anal([&](Tfmr_curr_stock *a) {
        rows = a->q_stock()->RecordCount();
        QTest::mouseClick(a->b_close, Qt::LeftButton);
    });
    QTest::mouseClick(w.BT_anal, Qt::LeftButton);
    EXPECT_EQ(rows, 1);
}
