// The book price history window against the reference server offscreen: the period it
// opens with, the history the server recomputes (receipts moving the average, the
// exclusive start of the period, the whole to-date), an open start recomputing after the
// closing only, and the two refusals — a period reaching into closed books and one
// whose computed stock goes below zero — each leaving the list empty until a date
// changes.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/master/article/purchpricehistory.h"
#include "parts/store/stock/stockchanges.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;

namespace {

// Ids the test gives to its own articles. The first moves below reuse 10971 and 10972 as voucher
// and storemove ids, which are keys of other tables and have no link to these articles.
constexpr int kPart = 10971;
constexpr int kShortPart = 10972;

// Seeds two articles with known moves, so every expected average can be worked out by hand: kPart
// never runs short, while kShortPart issues more than it received.
class PurchPriceHistoryTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id) "
                                 "values (%1, 'T10-PH', 'Teszt féknyereg', 2, 'Y', 1), (%2, 'T10-PN', 'Teszt "
                                 "kuplung', 2, 'Y', 1)")
                      .arg(kPart)
                      .arg(kShortPart));
        // The two closings drive different checks. Type 3 sets the start the window opens with,
        // the day after it (2026.07.01.), and type 4 is the closing a search may not reach into
        // (2026.03.31.).
        serverSql(QStringLiteral("update close_dates set c_date = '2026-06-30 00:00:00' where type = 3"));
        serverSql(QStringLiteral("update close_dates set c_date = '2026-03-31 00:00:00' where type = 4"));
        // Receipts at their prices and an issue; the second receipt lies exactly at the
        // first moment of the day after the stock closing.
        struct Move
        {
            int id, part, movetype;
            const char *date;
            double quantity, price;
        };
        // Stock of kPart after each move: 10, 20, 15, 20, 25. The issue carries price 0 and
        // changes only the quantity the next receipt is averaged over. kShortPart receives 2 and
        // issues 5, which leaves -3.
        const Move moves[] = {
            {10971, kPart, 2, "2026-05-10 10:00:00", 10, 1000}, {10972, kPart, 2, "2026-07-01 00:00:00", 10, 2000},
            {10973, kPart, 1, "2026-08-01 09:00:00", 5, 0},     {10974, kPart, 2, "2026-08-10 11:00:00", 5, 1800},
            {10975, kPart, 2, "2026-09-15 15:30:00", 5, 3000},  {10976, kShortPart, 2, "2026-08-01 08:00:00", 2, 500},
            {10977, kShortPart, 1, "2026-08-05 12:00:00", 5, 0},
        };
        for (const Move &m : moves) {
            const bool in = m.movetype == 2;
            // The id also serves as the voucher's serial, so a listed voucher number can be
            // recognised by it, as 10974 is below.
            serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                     "cus_id, movetype, voucher_date, site_id) values (%1, '%2', 2026, %1, 3, %3, "
                                     "'%4', 1)")
                          .arg(m.id)
                          .arg(in ? QStringLiteral("BE") : QStringLiteral("KI"))
                          .arg(m.movetype)
                          .arg(QLatin1String(m.date)));
            // Each voucher has one storemove under the same id. A receipt goes from store type 6
            // to 1 and an issue the other way, so the direction has to agree with the movetype.
            serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                     "certified_purchprice, movetype_id, move_date, from_site, from_storetype_id, "
                                     "from_id, to_site, to_storetype_id, to_id) values (%1, %1, %2, %3, %4, %5, "
                                     "'%6', 1, %7, 1, 1, %8, 1)")
                          .arg(m.id)
                          .arg(m.part)
                          .arg(m.quantity)
                          .arg(m.price)
                          .arg(m.movetype)
                          .arg(QLatin1String(m.date))
                          .arg(in ? 6 : 1)
                          .arg(in ? 1 : 6));
        }
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // Enters the date through the keyboard as a user would. Selecting everything first makes the
    // typed text replace the old date, and an invalid QDate empties the field, which is how a test
    // asks for an open start.
    static void setDate(TZDateEdit *edit, const QDate &day)
    {
        edit->setFocus();
        edit->selectAll();
        if (day.isValid())
            qiro::test::typeText(edit, day.toString(QStringLiteral("yyyy.MM.dd.")));
        else
            QTest::keyClick(edit, Qt::Key_Delete);
    }
    // The rows as "date price valid quantity", one per row.
    static QString rows(Tpurchprice_history_frm *w)
    {
        // A row reads like "09-15 1860 valid 5"; the word valid appears only where the VALID cell
        // is not empty. The year is dropped, and QString::number keeps six significant digits, so
        // longer prices would come out rounded.
        QStringList out;
        TZcxGridDBTableView *g = w->dbgrid;
        const auto cell = [g](int r, const char *field) {
            return g->CellValue(r, g->ColumnByFieldName(QLatin1String(field))->Index());
        };
        for (int r = 0; r < g->RowCount(); ++r)
            out << cell(r, "MOD_DATE").toDateTime().toString(QStringLiteral("MM-dd")) + u' ' +
                       QString::number(cell(r, "NEW_PRICE").toDouble()) +
                       (cell(r, "VALID").toString().isEmpty() ? QString() : QStringLiteral(" valid")) + u' ' +
                       QString::number(cell(r, "QUANTITY").toDouble());
        return out.join(u',');
    }
};

TEST_F(PurchPriceHistoryTest, ThePeriodsHistoryIsRecomputedAndListed)
{
    QString opened, period, wholeToDate, beforeToDate, openStart, partText, voucherCells;
    // Both flags start at the opposite of what is expected, so a value that was never read cannot
    // pass.
    bool searchAtOpen = false, searchAfter = true;
    // The handler has to be in place before ShowPurchPriceHistory runs, since it works the window
    // while that call is open. It only collects values; the checks follow once the window has
    // closed.
    OnModal<Tpurchprice_history_frm> user([&](Tpurchprice_history_frm *w) {
        partText = w->ComboEdit1->text();
        opened = w->de_fromdate->text() + u'|' + QString::number(w->dbgrid->RowCount());
        searchAtOpen = w->b_search->isEnabled();
        // The period after the closing up to today: the change at the first moment of
        // its first day is left out, its effect on the average is not.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        period = rows(w);
        searchAfter = w->b_search->isEnabled();
        // Without a row there is no cell to read; voucherCells then stays empty and the checks on
        // it fail.
        if (w->dbgrid->RowCount() > 0) {
            TZcxGridDBTableView *g = w->dbgrid;
            for (const char *f : {"VNUMBER", "MOVETYPE", "PRICE", "CUS_H_NAME"})
                voucherCells += g->CellValue(0, g->ColumnByFieldName(QLatin1String(f))->Index()).toString() + u'|';
        }
        // A change during the to-date belongs to the period.
        setDate(w->de_todate, QDate(2026, 9, 15));
        // The previous search left the button disabled, so this press works only because a date
        // was changed before it.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        wholeToDate = rows(w);
        setDate(w->de_todate, QDate(2026, 9, 14));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        beforeToDate = rows(w);
        // No start: every change after the closing of the books, up to the to-date.
        setDate(w->de_fromdate, QDate());
        setDate(w->de_todate, QDate(2026, 9, 15));
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        openStart = rows(w);
        w->reject();
    });
    ShowPurchPriceHistory(kPart, QStringLiteral("T10-PH Teszt féknyereg"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(partText, QStringLiteral("T10-PH Teszt féknyereg"));
    EXPECT_EQ(opened, QStringLiteral("2026.07.01.|0"));
    EXPECT_TRUE(searchAtOpen);
    EXPECT_FALSE(searchAfter) << "a period is computed once";
    // 08-10: (15 * 1500 + 5 * 1800) / 20 = 1575. 09-15: (20 * 1575 + 5 * 3000) / 25 = 1860. The
    // 1500 comes from the receipt of 07-01, which is not listed itself.
    EXPECT_EQ(period, QStringLiteral("08-10 1575 5,09-15 1860 valid 5"));
    EXPECT_TRUE(voucherCells.contains(QStringLiteral("10974"))) << voucherCells.toStdString();
    // PRICE is the receipt's own price, 1800, while NEW_PRICE in the same row is the average it
    // led to, 1575.
    EXPECT_TRUE(voucherCells.contains(QStringLiteral("1800"))) << voucherCells.toStdString();
    EXPECT_TRUE(voucherCells.contains(QStringLiteral("Alpen Autohandel"))) << voucherCells.toStdString();
    EXPECT_EQ(wholeToDate, QStringLiteral("08-10 1575 5,09-15 1860 valid 5"));
    // With the receipt of 09-15 outside the period, the valid mark moves to the last change still
    // inside it.
    EXPECT_EQ(beforeToDate, QStringLiteral("08-10 1575 valid 5"));
    // The first receipt sets 1000, and 07-01 gives (10 * 1000 + 10 * 2000) / 20 = 1500. That
    // receipt is listed here because the period no longer starts at its very moment.
    EXPECT_EQ(openStart, QStringLiteral("05-10 1000 10,07-01 1500 10,08-10 1575 5,09-15 1860 valid 5"));
}

TEST_F(PurchPriceHistoryTest, ClosedBooksAndANegativeStockAreRefusedUntilADateChanges)
{
    QString closedMessage, closedRows, negativeTitle, negativeArticle;
    bool searchAfterRefusal = true, searchAfterChange = false;
    OnModal<Tpurchprice_history_frm> closed([&](Tpurchprice_history_frm *w) {
        // The closing day itself still counts as closed; 04-01 is the first day after it.
        setDate(w->de_fromdate, QDate(2026, 3, 31));
        // The message list keeps growing, so only what was added after this point belongs to the
        // press.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        closedMessage = dialogs.messages().mid(before).join(u'|');
        closedRows = QString::number(w->dbgrid->RowCount());
        searchAfterRefusal = w->b_search->isEnabled();
        setDate(w->de_fromdate, QDate(2026, 4, 1));
        searchAfterChange = w->b_search->isEnabled();
        w->reject();
    });
    ShowPurchPriceHistory(kPart, QStringLiteral("T10-PH Teszt féknyereg"));
    ASSERT_TRUE(closed.answered());
    EXPECT_EQ(closedMessage, QStringLiteral("Zárás megsértése (2026.03.31.)"));
    EXPECT_EQ(closedRows, QStringLiteral("0"));
    EXPECT_FALSE(searchAfterRefusal);
    EXPECT_TRUE(searchAfterChange);
    // The only search for kPart in this test was the refused one: after the change to 04-01 the
    // window is left without another press.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from purchprice_history where art_id = %1").arg(kPart)),
              QStringLiteral("0"))
        << "a refused period writes nothing";

    OnModal<Tpurchprice_history_frm> negative([&](Tpurchprice_history_frm *w) {
        // The refusal opens its own modal window from within the press on search, so this handler
        // must be waiting before the click, which returns once that window is closed.
        OnModal<Tnegativ_store_frm> stock([&](Tnegativ_store_frm *s) {
            negativeTitle = s->l_message->text();
            negativeArticle = s->e_article->text();
            s->reject();
        });
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        EXPECT_TRUE(stock.answered());
        searchAfterRefusal = w->b_search->isEnabled();
        w->reject();
    });
    ShowPurchPriceHistory(kShortPart, QStringLiteral("T10-PN Teszt kuplung"));
    // searchAfterRefusal is still false from the first window, so its check below means something
    // only if this handler really ran.
    ASSERT_TRUE(negative.answered());
    EXPECT_EQ(negativeTitle, QStringLiteral("Negatív számolt készletet. A számítás nem lehetséges!"));
    EXPECT_TRUE(negativeArticle.startsWith(QStringLiteral("T10-PN"))) << negativeArticle.toStdString();
    EXPECT_FALSE(searchAfterRefusal);
}

} // namespace
