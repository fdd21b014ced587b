// The order report of parts against the reference server: one part's buyer-order items
// beside the supplier orders serving them and the supplier orders nobody's order takes
// up; the period and site sent as the server expects them; the buyer-order view only on
// rows with a buyer order; the menu's report of every part for today.

#include "chooserfixture.h"

#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/master/reports/artorderreport.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QDate>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;

namespace {

// The fixture seeds two parts, one buyer order and two supplier orders through the server's SQL,
// logs in and registers the parts module. Each test sets up an OnModal callback before opening the
// report, because the opening call returns once the window is closed. The callback drives the
// window and copies what it sees into locals of the test, which are checked after the window has
// gone. Requests recorded before the window opens are dropped with takeSent, so the ones counted
// at the end belong to the report.
class ArtOrderReportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Part 57170 is the one reported on; 57171 must stay out of the single-part report and
        // turn up in the report of every part.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id) values (57170, "
                                 "'T57-REND', 'Teszt rendelt betét', 2), (57171, 'T57-MAS', 'Teszt más cikk', 2)"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_code) values (57170, 'Teszt Vevő "
                                 "Bt.', 'TV57')"));
        // The displayed order number is built from these columns: prefix VR, year 2026 and serial
        // 57170 padded to six digits give VR-2026/057170.
        serverSql(QStringLiteral(
            "insert into buyer_order_head (buyer_order_head_id, cus_id, order_prefix, order_year, order_serial, "
            "site_id, order_cre_date, memo) values (57170, 57170, 'VR', 2026, 57170, 1, datetime('now'), 'sürgős')"));
        serverSql(QStringLiteral(
            "insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, order_serial, "
            "site_id, order_cre_date) values (57170, 'SZR', 2026, 57170, 1, datetime('now')), (57171, 'SZR', 2026, "
            "57171, 1, datetime('now'))"));
        serverSql(QStringLiteral(
            "insert into supplier_order (supplier_order_id, supplier_order_head_id, art_id, ordered_quantity, "
            "complete_quantity) values (57170, 57170, 57170, 2, 0), (57171, 57171, 57170, 5, 1), (57172, 57171, "
            "57171, 1, 0)"));
        serverSql(QStringLiteral(
            "insert into buyer_order (buyer_order_id, buyer_order_head_id, art_id, ordered_quantity, "
            "reserved_quantity, complete_quantity, supplier_order_id, site_id, order_date) values (57170, 57170, "
            "57170, 2, 1, 0, 57170, 1, datetime('now'))"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Reads one column from top to bottom, so an index in the result is also the grid row. A null
    // cell becomes an empty string. The field must have a column in the grid.
    static QStringList column(TZcxGridDBTableView *grid, const char *field)
    {
        QStringList out;
        TZcxGridDBColumn *col = grid->ColumnByFieldName(QString::fromLatin1(field));
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->CellValue(r, col->Index()).toString();
        return out;
    }
};

TEST_F(ArtOrderReportTest, OnePartsOrdersBesideTheirSupplierOrders)
{
    int viewed = 0;
    // Stands in for the voucher window and records the order asked for. An editable request is
    // recorded as -1, so finding 57170 at the end proves both the right order and a view without
    // editing.
    TSlotOverride view(TPartsServices::OpenBuyerOrderVoucherSlot(), [&](TBuyerOrderVoucherRequest &r) {
        viewed = r.editable ? -1 : r.orderId;
        return false;
    });
    QStringList buyerOrders, supplierOrders, memos;
    QString heading;
    // The flags start at the opposite of what is expected, so a step that never ran cannot pass.
    bool partColumnsHidden = false, viewOnBuyerRow = false, viewOnSupplierRow = true;
    takeSent();
    OnModal<Tart_order_report_frm> user([&](Tart_order_report_frm *w) {
        heading = w->l_heading->text();
        partColumnsHidden = !w->dbgrid->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Visible();
        buyerOrders = column(w->dbgrid, "BORDER_NUM");
        supplierOrders = column(w->dbgrid, "SORDER_NUM");
        memos = column(w->dbgrid, "BUYER_MEMO");
        // The row is looked up because the order of the two rows is not part of the test; the
        // supplier-only row is then the other one, 1 when the buyer row is 0 and otherwise 0.
        const int buyerRow = int(buyerOrders.indexOf(QStringLiteral("VR-2026/057170")));
        const int supplierRow = buyerRow == 0 ? 1 : 0;
        // The button follows the focused row, so its state is read after each move of the focus.
        w->dbgrid->SetFocusedRowIndex(buyerRow);
        viewOnBuyerRow = w->b_border->isEnabled();
        QTest::mouseClick(w->b_border, Qt::LeftButton);
        w->dbgrid->SetFocusedRowIndex(supplierRow);
        viewOnSupplierRow = w->b_border->isEnabled();
        // Closing the window lets ShowArtOrderReport return.
        w->reject();
    });
    ShowArtOrderReport(57170, QStringLiteral("T57-REND"));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(heading.endsWith(QStringLiteral("T57-REND"))) << heading.toStdString();
    EXPECT_TRUE(partColumnsHidden);
    // The served buyer order and the supplier order nobody's order takes up; not the
    // other part's.
    ASSERT_EQ(buyerOrders.size(), 2) << supplierOrders.join(u',').toStdString();
    // The supplier order without a buyer order leaves its buyer number blank.
    EXPECT_TRUE(buyerOrders.contains(QString())) << buyerOrders.join(u',').toStdString();
    EXPECT_TRUE(supplierOrders.contains(QStringLiteral("SZR-2026/057170")));
    EXPECT_TRUE(supplierOrders.contains(QStringLiteral("SZR-2026/057171")));
    EXPECT_TRUE(memos.contains(QStringLiteral("sürgős")));
    EXPECT_TRUE(viewOnBuyerRow);
    EXPECT_FALSE(viewOnSupplierRow);
    EXPECT_EQ(viewed, 57170);
    const QList<QJsonArray> sent = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.art_order_report"));
    // One request without a click on the search button: the report searches by itself when it
    // opens.
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject doc = sent.at(0).at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("pART_ID")).toInt(), 57170);
    // The day travels as text with a midnight time, in the form 2026.03.05 00:00:00; the check
    // below finds the dot after the four-digit year.
    EXPECT_TRUE(doc.value(QStringLiteral("pFromDate")).toString().endsWith(QStringLiteral(" 00:00:00")));
    EXPECT_EQ(doc.value(QStringLiteral("pFromDate")).toString().mid(4, 1), QStringLiteral("."));
    EXPECT_TRUE(doc.contains(QStringLiteral("pToDate")));
}

TEST_F(ArtOrderReportTest, EmptyDatesSendNoPeriodAndTheMenuReportsEveryPart)
{
    QStringList numbers;
    bool partColumnShown = false;
    takeSent();
    OnModal<Tart_order_report_frm> user([&](Tart_order_report_frm *w) {
        partColumnShown = w->dbgrid->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Visible();
        // Today's orders of every part; with no dates, every order.
        w->SetPeriod(QDate(), QDate());
        // This is the second search; the first ran on opening with today's period, which is why
        // two requests are expected below.
        QTest::mouseClick(w->b_search, Qt::LeftButton);
        numbers = column(w->dbgrid, "ART_NUMBER");
        w->reject();
    });
    // The opener gets no part, unlike ShowArtOrderReport in the test above, and that makes the
    // part number column visible.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_art_order_report"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(partColumnShown);
    EXPECT_TRUE(numbers.contains(QStringLiteral("T57-REND")));
    EXPECT_TRUE(numbers.contains(QStringLiteral("T57-MAS")));
    const QList<QJsonArray> sent = qiro::test::paramsOf(takeSent(), QStringLiteral("stock.art_order_report"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(sent.at(0).at(0).toObject().contains(QStringLiteral("pFromDate")));
    // An empty date drops its key from the document instead of sending an empty value.
    EXPECT_FALSE(sent.at(1).at(0).toObject().contains(QStringLiteral("pFromDate")));
    EXPECT_FALSE(sent.at(1).at(0).toObject().contains(QStringLiteral("pToDate")));
    // No part is expressed as 0. toInt also gives 0 for a missing key, so this check accepts
    // either form.
    EXPECT_EQ(sent.at(1).at(0).toObject().value(QStringLiteral("pART_ID")).toInt(), 0);
}

} // namespace
