// The receipts and sales report of a part against the reference server: the opening
// stock at the last closing before the period, the moves since with their signed change
// and the running stock (an increase of a date before its decrease), correction moves
// only on request, and the row's voucher opened from its button.

#include "chooserfixture.h"
#include "base/numbertext.h"
#include "base/clock.h"

#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/master/reports/artbuysellreport.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;

namespace {

class ArtBuysellReportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id) values (57180, "
                                 "'T57-FORG', 'Teszt forgó szűrő', 2)"));
        // Closed at the end of the day before the report's period (the last 90 days) with
        // four on hand, so that no other closing lies between it and the period; a receipt
        // and a sale on one day since, and a correction of the receipt.
        serverSql(QStringLiteral("insert into store_close_head (store_close_id, stock_id, close_date) values (57180, 1, "
                                 "date('now', '-91 days') || ' 23:59:59')"));
        serverSql(QStringLiteral("insert into store_close_stock (store_close_stock_id, store_close_id, stock_id, "
                                 "art_id, quantity, site_id) values (57180, 57180, 1, 57180, 4, 1)"));
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial) values "
                                 "(57180, 'BEV', 2026, 57180), (57181, 'ELA', 2026, 57181), (57182, 'JAV', 2026, "
                                 "57182)"));
        serverSql(QStringLiteral(
            "insert into storemove (storemove_id, voucher_id, art_id, quantity, move_date, movetype_id, to_site, "
            "to_storetype_id, to_stock_id, from_site, from_storetype_id, from_stock_id, ref_id) values (57181, 57181, "
            "57180, 1, datetime('now', '-5 days'), 1, null, 9, null, 1, 1, 1, null), (57180, 57180, 57180, 3, "
            "datetime('now', '-5 days'), 2, 1, 1, 1, null, 9, null, null), (57182, 57182, 57180, 1, "
            "datetime('now', '-4 days'), 2, 1, 1, 1, null, 9, null, 57180)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    static QStringList column(TZcxGridDBTableView *grid, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *col = grid->ColumnByFieldName(QString::fromLatin1(field));
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellValue(r, col->Index()).toString();
        return out;
    }
};

TEST_F(ArtBuysellReportTest, OpeningStockRunningStockAndCorrections)
{
    int viewedVoucher = 0;
    TSlotOverride view(TPartsServices::ViewMoveVoucherSlot(), [&](QWidget *, int voucherId) {
        viewedVoucher = voucherId;
    });
    QString opening, closed;
    QStringList vouchers, running, withCorrections;
    bool voucherButton = false;
    OnModal<Tart_buysell_report_frm> user([&](Tart_buysell_report_frm *w) {
        opening = w->ce_open_stock->text();
        closed = w->e_close_date->text();
        vouchers = column(w->dbgrid, "VOUCHER_NUMBER");
        running = column(w->dbgrid, "AKTUAL_Q");
        w->dbgrid->SetFocusedRowIndex(0);
        voucherButton = w->b_voucher->isEnabled();
        QTest::mouseClick(w->b_voucher, Qt::LeftButton);
        QTest::mouseClick(w->chk_corrections, Qt::LeftButton);
        withCorrections = column(w->dbgrid, "VOUCHER_NUMBER");
        w->reject();
    });
    TPartsServices::ShowPartReceiptsSalesReport(nullptr, 57180, QStringLiteral("T57-FORG"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(qiro::ReadNumberText(opening), 4) << opening.toStdString();
    EXPECT_EQ(closed, qiro::ClockToday().addDays(-91).toString(QStringLiteral("yyyy.MM.dd")));
    // The receipt first, then the sale of the same day; the correction not yet.
    EXPECT_EQ(vouchers, (QStringList{QStringLiteral("BEV-2026/057180"), QStringLiteral("ELA-2026/057181")}));
    ASSERT_EQ(running.size(), 2);
    EXPECT_EQ(running.at(0).toDouble(), 7);
    EXPECT_EQ(running.at(1).toDouble(), 6);
    EXPECT_TRUE(voucherButton);
    EXPECT_EQ(viewedVoucher, 57180);
    EXPECT_EQ(withCorrections.size(), 3) << withCorrections.join(u',').toStdString();
    EXPECT_TRUE(withCorrections.contains(QStringLiteral("JAV-2026/057182")));
}

// With no closing before the from date the list starts at the part's first move and
// the running stock at 0.
TEST_F(ArtBuysellReportTest, WithoutAClosingTheRunningStockStartsAtZero)
{
    QString opening, closed;
    QStringList running;
    OnModal<Tart_buysell_report_frm> user([&](Tart_buysell_report_frm *w) {
        w->SetPeriod(QDate(2020, 1, 1), qiro::ClockToday());
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        opening = w->ce_open_stock->text();
        closed = w->e_close_date->text();
        running = column(w->dbgrid, "AKTUAL_Q");
        w->reject();
    });
    ShowArtBuysellReport(57180, QStringLiteral("T57-FORG"));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(qiro::ReadNumberText(opening), 0);
    EXPECT_TRUE(closed.isEmpty()) << closed.toStdString();
    ASSERT_EQ(running.size(), 2);
    EXPECT_EQ(running.at(0).toDouble(), 3);
    EXPECT_EQ(running.at(1).toDouble(), 2);
}

} // namespace
