// The currency stock lists: the date texts sent, and against the reference server the
// movements of a currency desk in a period and the parcels it holds on a day.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "finance/core/currencystockdates.h"
#include "finance/desks/currencysearch.h"
#include "rpc/rpcdataset.h"
#include "controls/zgrid.h"
#include "shell/savedsearch.h"

#include <QComboBox>
#include <QPushButton>

using namespace choosertest;

// Checks the currency stock lists from the text of their date bounds up to the rows the windows
// show. The first test needs no server; the others log in, drive a window with clicks and read its
// dataset, its grid or the calls that takeSent recorded. The movement list and the inventory run
// over the same three seeded rows, so one set of numbers has to fit both. The desk and its rows
// are written before a window is built, because the window's desk box has to offer that desk.
TEST(CurrencyStockDatesTest, TheToDateIsTheEndOfItsDayAsTheServerReadsIt)
{
    // The upper bound is the day with the fixed time 23:59:51, so a movement at 10:00 on the last
    // day still falls inside; the lower bound is the bare day. An invalid date gives an empty text
    // for either bound.
    EXPECT_EQ(CurrencyStockToText(QDate(2024, 5, 31)), QStringLiteral("2024.05.31 23:59:51"));
    EXPECT_EQ(CurrencyStockToText(QDate(2028, 2, 29)), QStringLiteral("2028.02.29 23:59:51"));
    EXPECT_EQ(CurrencyStockToText(QDate()), QString());
    EXPECT_EQ(CurrencyStockFromText(QDate(2031, 1, 9)), QStringLiteral("2031.01.09"));
    EXPECT_EQ(CurrencyStockFromText(QDate()), QString());
}

namespace {

class CurrencySearchTest : public ChooserSessionTest
{
};

} // namespace

TEST_F(CurrencySearchTest, TheMovementsOfAPeriodAndTheParcelsHeldOnADay)
{
    const QDate today = qiro::ClockNow().date();
    const auto at = [&](int days) {
        return today.addDays(days).toString(Qt::ISODate) + QStringLiteral(" 10:00:00");
    };
    serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, guid) values "
                             "(30085, 'Euró keresés', 2, 1, '{D-30085}')"));
    // 100 EUR in ten days ago, 30 of them out five days ago and 20 more today.
    serverSql(
        QStringLiteral("insert into currency_stock (cstock_id, cash_desk_guid, in_out_flag, deviza_iso_code, "
                       "move_date, value, curr_value, rate, ref_id) values "
                       "(30081, '{D-30085}', 1, 'EUR', '%1', 40000, 100, 400, null), "
                       "(30082, '{D-30085}', 2, 'EUR', '%2', 12000, 30, 400, 30081), "
                       "(30083, '{D-30085}', 2, 'EUR', '%3', 8000, 20, 400, 30081)")
            .arg(at(-10), at(-5), at(0)));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    {
        Tfrm_curr_search w(nullptr, QStringLiteral("C"));
        w.show();
        const int index = w.penztComboBox->findData(QStringLiteral("{D-30085}"));
        // Not found gives -1, and index 0 is the entry at which the search button stays disabled,
        // so a real desk must stand above 0.
        ASSERT_GT(index, 0);
        w.penztComboBox->setCurrentIndex(0);
        EXPECT_FALSE(w.b_search->isEnabled());
        w.penztComboBox->setCurrentIndex(index);
        ASSERT_TRUE(w.b_search->isEnabled());
        // Six days back leaves out the receipt of ten days ago, so two of the three seeded rows
        // remain: the payments of 30 and 20.
        w.dattol->SetDate(qiro::ToDateTime(today.addDays(-6)));
        takeSent();
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_EQ(w.q_tetelek()->RecordCount(), 2);
        w.q_tetelek()->First();
        // The table holds the payment as 30 with in_out_flag 2; the list turns that direction into
        // a negative amount.
        EXPECT_DOUBLE_EQ(w.q_tetelek()->FieldByName(QStringLiteral("CURR_value"))->AsFloat(), -30);
        const QList<QJsonArray> sent =
            paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_currency_stock_list"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().at(0).toObject().value(QStringLiteral("dat_ig")).toString(),
                  today.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:51"));
    }
    Tfrm_curr_InventoryList w(nullptr, QStringLiteral("C"));
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(QStringLiteral("{D-30085}")));
    // On the day before today 70 EUR are left, today 50.
    for (const auto &[days, left] : {std::pair{-1, 70.0}, std::pair{0, 50.0}}) {
        w.dattol->SetDate(qiro::ToDateTime(today.addDays(days)));
        w.b_searchClick();
        ASSERT_EQ(w.q_tetelek()->RecordCount(), 1) << days;
        EXPECT_DOUBLE_EQ(w.q_tetelek()->FieldByName(QStringLiteral("CURR_value"))->AsFloat(), left) << days;
        // The parcel came in at a rate of 400, so what is left is worth 70 * 400 = 28000 yesterday
        // and 50 * 400 = 20000 today.
        EXPECT_DOUBLE_EQ(w.q_tetelek()->FieldByName(QStringLiteral("value"))->AsFloat(), left * 400) << days;
    }
}

TEST_F(CurrencySearchTest, TheGridsLayoutIsSavedAsASetAndReadBack)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    Tfrm_curr_search w(nullptr, QStringLiteral("C"));
    w.show();
    ASSERT_NE(w.b_interval, nullptr);
    TZcxGridDBColumn *memo = w.tv->ColumnByFieldName(QStringLiteral("nev"));
    memo->SetVisible(false);
    {
        // The handler is set up before the click, since the click comes back after the modal
        // window has closed.
        OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Valuta megjegyzés nélkül"));
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
    }
    // The column is shown again, so that its being hidden at the end can come from the loaded set
    // alone.
    memo->SetVisible(true);
    {
        OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
            int row = -1;
            // All cells are looked through, so the test does not depend on which column holds the
            // name of the set.
            for (int r = 0; r < d->tv->RowCount(); ++r)
                for (int c = 0; c < d->tv->ColumnCount(); ++c)
                    if (d->tv->CellText(r, c) == QStringLiteral("Valuta megjegyzés nélkül"))
                        row = r;
            ASSERT_GE(row, 0);
            QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {},
                              d->tv->visualRect(d->tv->GridModel()->index(row, 0)).center());
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_sscload, Qt::LeftButton);
        ASSERT_TRUE(load.answered());
    }
    EXPECT_FALSE(memo->Visible());
    // The inventory keeps sets of its own.
    Tfrm_curr_InventoryList inventory(nullptr, QStringLiteral("C"));
    EXPECT_NE(inventory.SavedSetFormId(), w.SavedSetFormId());
    EXPECT_EQ(inventory.b_interval, nullptr);
}
