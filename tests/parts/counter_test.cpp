// The counter voucher: its totals by the kind each line goes to, with the overhead; and
// the window against the reference server: a suspended voucher continued with its head,
// lines and totals under its lock, set aside again with every line; a new voucher closed
// before its first line leaves nothing behind; a memo line added, a line deleted; a sale
// written as an invoice of the prefix, the temporary voucher gone and the window empty.

#include "chooserfixture.h"
#include "base/clock.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/sell/sellform.h"
#include "shell/runslot.h"
#include "parts/buyorder/buyordv.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/countercompletion.h"
#include "parts/core/counterpayment.h"
#include "parts/core/countersums.h"
#include "parts/counter/counter.h"
#include "parts/documents/saleline/sellitem.h"
#include "parts/masterdata/artunits.h"
#include "parts/store/master/stylehelp.h"
#include "parts/tender/tendervoucher.h"
#include "rpc/clientidentity.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "vehicles/register/vhcform.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QUrl>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

using choosertest::OnModal;
using qiro::Decimal;
using qiro::parts::TCounterLine;

namespace {

// Reads an amount from its text into an exact decimal, so "270.27" is compared as 270.27 and not
// as the nearest binary fraction. The text is taken as Latin-1, which is enough for digits, sign
// and point.
Decimal ctDec(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// Makes one voucher line with just the values the sums look at. The defaults mean no overhead, no
// buyer order and no tender, so a case names only what it is about; fields not set here, such as
// the part number and the stored flag, keep the defaults of the type until a test sets them.
TCounterLine ctLine(int type, const char *net, const char *vat, const char *overhead = "0", int order = 0,
                  int tender = 0)
{
    TCounterLine l;
    l.itemType = type;
    l.currNet = ctDec(net);
    l.currVat = ctDec(vat);
    l.overheadPercent = ctDec(overhead);
    l.buyerOrderId = order;
    l.tenderId = tender;
    return l;
}

// Runs the pure calculation over a table of vouchers, without a window or a server. Every case
// checks all the totals, also those expected to be zero, so a line that lands in a second total as
// well is caught.
TEST(CounterSums, LinesCountByTheDocumentTheyGoTo)
{
    struct Case
    {
        const char *name;
        QList<TCounterLine> lines;
        // Whether the booking under which the overhead is invoiced is known. When it is not, a
        // line's overhead is left out of net and VAT and the result says that it is missing: the
        // last case keeps 1000 and 270 although its line has 10 percent.
        bool overheadKnown;
        // The VAT percentage of the overhead alone. The VAT of the lines is given with them and is
        // added up as it stands, so this rate changes nothing on a voucher without overhead.
        const char *taxRate;
        // The digits the overhead's VAT is rounded to. In the third case the overheads are 100.1
        // and 16.65, together 116.75; 27 percent of that is 31.5225, which gives 32 at no
        // decimals. Rounding each line by itself would give 27 and 4, one less.
        int decimals;
        // The overhead's VAT is reported by itself and is also part of the invoice's VAT: 270.27
        // and 89.91 make 360.18, and with 32 the expected 392.18. Order and tender lines have just
        // their net checked here.
        const char *invoiceNet, *invoiceVat, *orderNet, *tenderNet, *overheadVat;
        // Counts the lines of type 1. Non-article lines and the work items of a quick repair are
        // invoiced too but do not count, which is why the fourth case expects 0 beside an invoice
        // net of 15000.
        int partLines;
        bool missing;
    };
    // In the first case 1000 and 500 make the net of 1500 and 270 and 135 the VAT of 405, while
    // the memo line's 99 and the deposit line's 300 appear nowhere. In the second the two order
    // lines give 2000 + 1 = 2001, apart from the tender's 700 and the invoice's 100.
    const QList<Case> cases{
        {"parts and non-article lines go to the invoice, memo and deposit lines to nothing",
         {ctLine(1, "1000", "270"), ctLine(7, "500", "135"), ctLine(8, "99", "0"), ctLine(20, "300", "81")},
         true, "27", 0, "1500", "405", "0", "0", "0", 1, false},
        {"order and tender lines keep their own totals",
         {ctLine(1, "100", "27"), ctLine(3, "2000", "540"), ctLine(6, "700", "189"), ctLine(3, "1", "0.27")},
         true, "27", 2, "100", "27", "2001", "700", "0", 1, false},
        {"the overhead is its percentage of the line's net, its VAT rounded to the currency",
         {ctLine(1, "1001", "270.27", "10"), ctLine(7, "333", "89.91", "5")},
         true, "27", 0, "1450.75", "392.18", "0", "0", "32", 1, false},
        {"quick-repair work items go to the invoice",
         {ctLine(12, "15000", "4050"), ctLine(4, "10", "2.7")},
         true, "27", 0, "15000", "4050", "0", "0", "0", 0, false},
        {"without the overhead booking the overhead is left out",
         {ctLine(1, "1000", "270", "10")},
         false, "0", 0, "1000", "270", "0", "0", "0", 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = qiro::parts::CounterSums(c.lines, c.overheadKnown, ctDec(c.taxRate), c.decimals);
        EXPECT_EQ(s.invoiceNet, ctDec(c.invoiceNet));
        EXPECT_EQ(s.invoiceVat, ctDec(c.invoiceVat));
        EXPECT_EQ(s.orderNet, ctDec(c.orderNet));
        EXPECT_EQ(s.tenderNet, ctDec(c.tenderNet));
        EXPECT_EQ(s.overheadVat, ctDec(c.overheadVat));
        EXPECT_EQ(s.partLines, c.partLines);
        EXPECT_EQ(s.overheadMissing, c.missing);
    }
}

// The ids are gathered from the lines sold now, without repeats: 41 stands on two lines and 52 on
// two, and each is listed once. An order line's own ids do not belong to what is sold, so they
// stay out.
TEST(CounterSums, OrderAndTenderIdsOfSoldLinesAreListedOnce)
{
    auto a = ctLine(1, "1", "0", "0", 41, 0);
    auto b = ctLine(7, "1", "0", "0", 41, 52);
    auto c = ctLine(1, "1", "0", "0", 0, 52);
    // The one line marked as stored that also has a part number; its number is what the list of
    // stored parts must hold. The other sold lines have neither, and so add no empty entry.
    c.stored = true;
    c.partNumber = QStringLiteral("A-1");
    // An order line with ids of its own, 99 and 98. If the lists were filled from all lines, these
    // two would show up beside 41 and 52.
    auto d = ctLine(3, "1", "0", "0", 99, 98);
    const auto s = qiro::parts::CounterSums({a, b, c, d}, true, Decimal(), 0);
    EXPECT_EQ(s.buyerOrderIds, QList<int>{41});
    EXPECT_EQ(s.tenderIds, QList<int>{52});
    EXPECT_EQ(s.storedParts, QStringList{QStringLiteral("A-1")});
}

// Fixed ids of the buyer and of the temporary voucher. They may be equal because they are keys of
// different tables; the tests look up and delete by them, so a voucher must be sold, dropped or
// deleted before it can be seeded again within a test.
constexpr int kCtBuyer = 41101, kCtHead = 41101;

// The fixture for the tests that open the counter window on a logged-in session. Its helpers read
// and write the server's tables directly, past the window, so a test can compare what the window
// shows with what was really stored.
class CounterTest : public choosertest::ChooserSessionTest
{
protected:
    // The base class comes first, as the SQL and the login below use the server it provides. The
    // order after that is buyer, login, rights, module; a test that changes something read at
    // login has to log in again itself.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(%1, 'T41 Pult Vevő Bt.', '9021', 'Győr', 'Baross út 12.')")
                      .arg(kCtBuyer));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The windows go by the rights set here, taken from the user just logged in. The test of
        // the margin column depends on this: it calls the same function with one right less and
        // the column disappears.
        SetUserRights(Tdata_mod::Instance()->UserRightsText());
        RegisterPartsModule();
    }

    // A suspended counter voucher of the buyer: a non-article line and a memo line to sell,
    // an order line and a tender line.
    void seedVoucher()
    {
        // Dated today: a sale of another year is questioned before it is written.
        const QString today = qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        // Four dates are the same day, so the VAT date equals the performance date and the payment
        // is due on the day of creation. The head is in currency 1 at rate 1, with payment type 1
        // and sales direction 1, and the tests that need something else update the row before they
        // open it.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "cre_date, perform_date, vat_date, deadline, paytype_id, memo, currency_id, rate, "
                                 "pexport, counter) values (%1, 1, 'PU', %2, 1, '%3', '%3', '%3', '%3', 1, 'T41 pult', "
                                 "1, 1, '1', 'Y')")
                      .arg(kCtHead)
                      .arg(kCtBuyer)
                      .arg(today));
        // One template for the four lines. With a quantity of 1 and a rate of 1 the price, the
        // value and the net are the same number, so marker 6 is used for all of them and marker 7
        // for both VAT columns. Chained arg() calls fill the lowest marker left, so the arguments
        // must follow the numbering.
        const QString item = QStringLiteral(
            "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, quantity, price, "
            "curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat) values (%1, %2, %3, %4, '%5', 1, "
            "%6, %6, %6, %6, 1, 27, %7, %7)");
        // The types 7, 8, 3 and 6 are the non-article, memo, order and tender line, in that order
        // of rows. Many expectations rest on these numbers: the invoice is 4000 + 1080 = 5080, the
        // order 2000 + 540 = 2540 and the tender 500 + 135 = 635.
        serverSql(item.arg(41101).arg(kCtHead).arg(7).arg(1).arg(QStringLiteral("T41 szerelési díj")).arg(4000).arg(1080));
        serverSql(item.arg(41102).arg(kCtHead).arg(8).arg(2).arg(QStringLiteral("T41 megjegyzés")).arg(0).arg(0));
        serverSql(item.arg(41103).arg(kCtHead).arg(3).arg(3).arg(QStringLiteral("T41 rendelt")).arg(2000).arg(540));
        serverSql(item.arg(41104).arg(kCtHead).arg(6).arg(4).arg(QStringLiteral("T41 ajánlott")).arg(500).arg(135));
    }

    // The lock of the fixture's voucher, found by table name and by the record id written as text.
    // It is "1" while the window holds the voucher and must be "0" once it is sold, dropped or set
    // aside. The count comes back as text, so it is compared with text.
    QString lockCount()
    {
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                                          "record_id = '%1'")
                               .arg(kCtHead));
    }
    // Counts all rows of the voucher, with no condition on the deleted mark, so a row that was
    // merely marked would still be counted. An expected "0" therefore means that the rows are
    // really gone.
    QString lineCount()
    {
        return serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(kCtHead));
    }
    // Sets a system parameter's flag or number for the case; the returned guard puts it back.
    auto holdSysParam(const QString &code, const QString &column, const QString &value)
    {
        // A null is read as an empty text here, and the guard writes an empty text back as null,
        // so a parameter that was not set returns to exactly that. The column name goes into the
        // statement as it is, because a column cannot be a quoted value.
        const QString before =
            serverValue(QStringLiteral("select nvl(%1 || '', '') from system_params where code = '%2'").arg(column, code));
        // An update changes nothing when the code has no row, so a parameter the demo data lacks
        // must be inserted by the test first. The value is written in quotes for number columns
        // too.
        serverSql(QStringLiteral("update system_params set %1 = '%2' where code = '%3'").arg(column, value, code));
        // The session keeps the parameters in a cache, so without this it would go on with the old
        // value. The guard has to reload for the same reason when it puts the value back.
        Tdata_mod::Instance()->ReloadSysParamCache();
        // The old value, the column and the code are captured as copies, as the references passed
        // in may be gone when the guard runs. The caller must keep the returned guard in a
        // variable: dropped at once, it would restore the parameter before the window opens.
        return qScopeGuard([this, before, column, code] {
            serverSql(QStringLiteral("update system_params set %1 = nullif('%2', '') where code = '%3'")
                          .arg(column, before, code));
            Tdata_mod::Instance()->ReloadSysParamCache();
        });
    }
};

TEST_F(CounterTest, ASuspendedVoucherShowsItsTotalsUnderItsLockAndIsSetAsideWithEveryLine)
{
    seedVoucher();
    QString number, buyer, address, memo, invoiceNet, invoiceVat, invoiceGross, orderGross, tenderGross, lock;
    QString clearedNumber, clearedNet, clearedBuyer;
    QStringList lineGross;
    QString firstType;
    // Starts at values no window can show, so a handler that did not run, or stopped early, cannot
    // pass the checks by chance.
    int rows = -1, types = -1;
    bool okEnabled = false;
    // The opening call further down blocks until the window closes, so what is done in the window
    // is written as a handler beforehand. The handler copies what it sees into the variables
    // outside, because the window can no longer be asked once the call has returned.
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        // Closes the window if the handler leaves before its last click, or if that click did not
        // close it. Without this the modal window would stay up and the opening call would not
        // return. After a normal run the window is hidden and nothing happens.
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        number = w->e_inv_number->currentText();
        buyer = w->cb_customer->text();
        address = w->m_cus_address->toPlainText();
        memo = w->e_memo->text();
        rows = w->DbGrid1->RowCount();
        types = w->cdb_itemtype->count();
        firstType = w->cdb_itemtype->itemText(0);
        invoiceNet = w->Number_edit6->text();
        invoiceVat = w->Number_edit7->text();
        invoiceGross = w->ce_inv_brutto->text();
        // The gross column is looked up by its field name, since its position depends on how the
        // columns are arranged. The texts of all rows are collected and just one of them is
        // checked below.
        for (int r = 0; r < w->DbGrid1->RowCount(); ++r)
            lineGross << w->DbGrid1->CellText(r, w->DbGrid1->ColumnByFieldName(QStringLiteral("CURR_BRUTTO"))->Index());
        orderGross = w->ce_order_btutto->text();
        tenderGross = w->CurrencyEdit7->text();
        okEnabled = w->b_Ok->isEnabled();
        // Asked while the window is open: the lock must exist at this moment and be gone after the
        // voucher is set aside, so one reading at the end would not show it.
        lock = lockCount();
        // The answer is queued before the click, because the question comes up inside the click
        // and has to be answered before the click returns. This button sets the voucher aside; the
        // window stays open.
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        // What the window shows after the voucher is set aside: the same prefix with an empty
        // voucher. No new opening is needed to start the next sale.
        clearedNumber = w->e_inv_number->currentText();
        clearedNet = w->Number_edit6->text();
        clearedBuyer = w->cb_customer->text();
        // The empty voucher closes without a question.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // False means that nothing was sold. Setting a voucher aside counts as no sale, even though
    // the voucher is kept.
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, QStringLiteral("PU"));
    EXPECT_EQ(buyer, QStringLiteral("T41 Pult Vevő Bt."));
    EXPECT_EQ(address, QStringLiteral("9021 Győr\nBaross út 12."));
    EXPECT_EQ(memo, QStringLiteral("T41 pult"));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(types, 3);
    EXPECT_EQ(firstType, QStringLiteral("Cikk")) << "a sale's article line, not a receipt";
    // The thousands are separated by a no-break space, so a text with an ordinary space would not
    // match.
    EXPECT_EQ(invoiceNet, QStringLiteral("4\u00a0000")) << "grouped as every amount of the session";
    EXPECT_EQ(invoiceVat, QStringLiteral("1\u00a0080"));
    EXPECT_EQ(invoiceGross, QStringLiteral("5\u00a0080"));
    // Order lines have a total of their own, 2000 + 540, and the tender total below is 500 + 135.
    // Neither is part of the 5080 of the invoice.
    EXPECT_EQ(orderGross, QStringLiteral("2\u00a0540"));
    EXPECT_TRUE(lineGross.contains(QStringLiteral("2\u00a0540"))) << lineGross.join(u'|').toStdString();
    EXPECT_EQ(tenderGross, QStringLiteral("635"));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(lock, QStringLiteral("1"));
    // The question answered above must have been the one about keeping the voucher; a fragment of
    // its text is enough to tell it from any other message.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("megtartása"))) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(clearedNumber, QStringLiteral("PU"));
    EXPECT_EQ(clearedNet, QStringLiteral("0"));
    EXPECT_TRUE(clearedBuyer.isEmpty());
    // Set aside: every line stays, the lock is released.
    EXPECT_EQ(lineCount(), QStringLiteral("4"));
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(kCtHead)),
              QStringLiteral("1"));
}

// A line of a long part number and an amount of fifteen digits: the lines show the part
// number and every amount whole, not cut to "98 765…".
TEST_F(CounterTest, TheLinesShowLongPartNumbersAndLargeAmountsWhole)
{
    // The ordinary voucher gets a fifth line that is much wider than the others, so the column
    // widths have to follow the widest content and not the usual one.
    seedVoucher();
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (41120, 'T41-2055516-ALPIN', 'T41 téli gumi', 1, 1, 98765432.1)"));
    // Ten pieces at 98 765 432.1 give a net of 987 654 321; 27 percent VAT is 266 666 666.67, so
    // the gross column has to show 1 254 320 987.67, the longest text of the row.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity, "
        "price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat) values (41105, %1, 1, 5, "
        "41120, 'T41 téli gumi', 10, 98765432.1, 98765432.1, 987654321, 987654321, 1, 27, 266666666.67, "
        "266666666.67)")
                  .arg(kCtHead));
    QStringList cut, partNumbers;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        TZcxGridDBTableView *lines = w->DbGrid1;
        QList<int> columns;
        // The part number stands first because the loop below takes the first index found as the
        // part number's column. A column that the view does not have is passed over, so no index
        // of a missing column gets into the list.
        for (const char *field : {"ART_NUMBER", "QUANTITY", "CURR_PRICE", "CURR_NETTO", "CURR_BRUTTO"})
            if (const TZcxGridDBColumn *c = lines->ColumnByFieldName(QString::fromLatin1(field)))
                columns << c->Index();
        for (int r = 0; r < lines->RowCount(); ++r)
            partNumbers << lines->CellText(r, columns.value(0));
        // Returns the texts of the cells that do not fit their column. It has to be asked while
        // the window is up and laid out, and an empty result means that everything is readable.
        cut = qiro::test::CutCells(lines, columns);
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(partNumbers.contains(QStringLiteral("T41-2055516-ALPIN"))) << partNumbers.join(u'|').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
}

// A part line taken from a warehouse with a storage overhead: the lines show its unit,
// VAT, warehouse, locator, cost cover and margin group; the invoice totals carry the
// overhead at the overhead booking's VAT; a seller without the margin-group right does
// not see that column; the columns the seller arranged come back with the window.
TEST_F(CounterTest, APartLineShowsItsWarehouseAndLocatorAndItsWarehousesOverheadIsInTheTotals)
{
    seedVoucher();
    // Warehouse 1 gets an overhead of 10 percent. The line inserted below names this warehouse as
    // its source, and that is what ties the overhead to the line.
    serverSql(QStringLiteral("update stock set rezsi = 10 where stock_id = 1"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price, "
                             "storeprice) values (41125, 'T41-REZSI', 'T41 rezsis cikk', 1, 1, 1000, 600)"));
    // The unit and the cost cover are picked by a subselect for the smallest id, so the test does
    // not depend on the ids of the demo data. The expectations further down use the same
    // subselects and so compare with the same rows.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity, "
        "unit_id, price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat, from_type, from_id, "
        "locator, costcoverid) values (41106, %1, 1, 5, 41125, 'T41 rezsis cikk', 1, (select min(unit_id) from "
        "art_unit), 1000, 1000, 1000, 1000, 1, 27, 270, 270, 1, 1, 'T41-R1', (select min(costcover_id) from "
        "costcover))")
                  .arg(kCtHead));
    // The VAT rate of the overhead's booking is read from the server instead of being written
    // down, so the expected total stays right whatever rate the demo data gives it.
    const double overheadTax =
        serverValue(QStringLiteral("select t.tax_value from prefix p join taxcode t on t.tax_id = p.tax_id where "
                                   "p.prefix_value = 'stock_rezsi'"))
            .toDouble();
    // Opens the voucher, lets the given function look at it and sets it aside. As setting aside
    // keeps the voucher with its lines, the second call opens the same one, this time for a user
    // with fewer rights.
    const auto open = [&](const std::function<void(Tcounter_frm *)> &look) {
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            look(w);
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->ZButton1, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    };
    // Turns a shown amount back into a number: grouping spaces of both kinds are removed and the
    // decimal comma becomes a point, so "5 100" reads as 5100.
    const auto amount = [](QString text) {
        text.remove(QChar(0xa0));
        text.remove(u' ');
        return text.replace(u',', u'.').toDouble();
    };
    QMap<QString, QString> shown;
    QString net, vat;
    bool marginShown = false;
    int unitWidth = 0;
    open([&](Tcounter_frm *w) {
        TZcxGridDBTableView *lines = w->DbGrid1;
        // The row is searched by the part number instead of being assumed to be the last, because
        // its place depends on the order of the lines.
        int row = -1;
        for (int r = 0; r < lines->RowCount(); ++r)
            if (lines->CellValue(r, lines->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Index()).toString() ==
                QLatin1String("T41-REZSI"))
                row = r;
        // Leaves just this look when the line is missing, so the cells below are not read with row
        // -1. The calling function goes on and still sets the voucher aside and closes the window.
        ASSERT_GE(row, 0);
        // Values are taken here and not the shown texts, so the VAT can be compared as the plain
        // number 270 without its grouping. A column the view lacks leaves no entry, and its check
        // then fails on an empty text.
        for (const char *f : {"UNITNAME", "CURR_VAT", "STOCKNAME", "LOCATOR_FROM", "COSTCOVER", "MARGIN_NAME"})
            if (const TZcxGridDBColumn *c = lines->ColumnByFieldName(QString::fromLatin1(f)))
                shown.insert(QString::fromLatin1(f), lines->CellValue(row, c->Index()).toString());
        const TZcxGridDBColumn *margin = lines->ColumnByFieldName(QStringLiteral("MARGIN_NAME"));
        marginShown = margin && margin->Visible();
        net = w->Number_edit6->text();
        vat = w->Number_edit7->text();
        // The seller widens the unit column; closing keeps it for her.
        if (TZcxGridDBColumn *unit = lines->ColumnByFieldName(QStringLiteral("UNITNAME")))
            unit->SetWidth(117);
    });
    EXPECT_EQ(shown.value(QStringLiteral("UNITNAME")),
              serverValue(QStringLiteral("select code from art_unit where unit_id = (select min(unit_id) from art_unit)")));
    EXPECT_EQ(shown.value(QStringLiteral("CURR_VAT")).toDouble(), 270);
    EXPECT_EQ(shown.value(QStringLiteral("STOCKNAME")), serverValue(QStringLiteral("select name from stock where stock_id = 1")));
    EXPECT_EQ(shown.value(QStringLiteral("LOCATOR_FROM")), QStringLiteral("T41-R1"));
    EXPECT_EQ(shown.value(QStringLiteral("COSTCOVER")),
              serverValue(QStringLiteral("select name from costcover where costcover_id = (select min(costcover_id) "
                                         "from costcover)")));
    EXPECT_FALSE(shown.value(QStringLiteral("MARGIN_NAME")).isEmpty());
    EXPECT_TRUE(marginShown);
    // 4 000 of the fee line and 1 000 of the part, with 10 % of the part's net as overhead.
    EXPECT_EQ(amount(net), 5100) << net.toStdString();
    // The three parts are the fee's VAT, the part's VAT and the VAT on the overhead, whose net is
    // 10 percent of 1000, that is 100. At a rate of 27 the sum would be 1080 + 270 + 27 = 1377.
    EXPECT_DOUBLE_EQ(amount(vat), 1080 + 270 + 100 * overheadTax / 100) << vat.toStdString();
    // No message may speak of the overhead, since its booking is there and the totals carry it.
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("rezsi"))) << dialogs.messages().join(u'|').toStdString();

    // The rights are one text separated by commas. The one for the margin column is taken out
    // without regard to case and the rest is joined again, so the second opening differs by this
    // single right.
    QStringList rights = Tdata_mod::Instance()->UserRightsText().split(u',');
    rights.removeIf([](const QString &r) { return r.compare(QLatin1String("view_rabbat_code"), Qt::CaseInsensitive) == 0; });
    SetUserRights(rights.join(u','));
    // The superuser mark is taken away as well, so that the missing right is what decides. The
    // mark lives outside the fixture and is put back by a guard; the rights text needs none, as
    // the set-up of the next test sets it anew.
    const bool wasSuperUser = IsSuperUser();
    SetIsSuperUser(false);
    const auto restoreSuperUser = qScopeGuard([wasSuperUser] { SetIsSuperUser(wasSuperUser); });
    open([&](Tcounter_frm *w) {
        const TZcxGridDBColumn *margin = w->DbGrid1->ColumnByFieldName(QStringLiteral("MARGIN_NAME"));
        // A view without the column counts as one that hides it. The variable still holds true
        // from the first opening, so it has to be written here for the check to mean something.
        marginShown = !margin || margin->Visible();
        // The width set to 117 in the first opening must come back in this one, although it is
        // another window: closing the first one stored the arrangement.
        const TZcxGridDBColumn *unit = w->DbGrid1->ColumnByFieldName(QStringLiteral("UNITNAME"));
        unitWidth = unit ? unit->Width() : 0;
    });
    EXPECT_FALSE(marginShown);
    EXPECT_EQ(unitWidth, 117);
}

// A part line at a zero price under a prefix that warns of one, and a part line of no
// quantity in a unit of one, stand out in their styles; other lines keep the grid's colours;
// "?" explains the colours of the lines.
TEST_F(CounterTest, PartLinesOfNoPriceOrNoQuantityStandOutAndTheLegendNamesTheColours)
{
    // One row is added for each style set in the table, so the zero-price colour exists whichever
    // set the session uses.
    serverSql(QStringLiteral(
        "insert into style_sheet (style_set_id, style_type_id, name, color) select distinct style_set_id, 148, "
        "'T41 nulla ár', 255 from style_sheet"));
    // The lookup is dropped before the styles are loaded, as the load could otherwise be served
    // from the rows read earlier. The function is used after the insert and again after the
    // delete.
    const auto reloadStyles = [] {
        Tbase_datas_modul::Instance()->InvalidateLookupDSAll(QStringLiteral("get_style_sheet"));
        LoadStyleSheets(QVariant(), 0);
    };
    reloadStyles();
    // The later cases keep the demo's styles.
    const auto restoreStyles = qScopeGuard([this, reloadStyles] {
        serverSql(QStringLiteral("delete from style_sheet where style_type_id = 148 and name = 'T41 nulla ár'"));
        reloadStyles();
    });
    // The name of the style for faulty lines is read from the table, so the check of the legend
    // does not depend on how the demo data words it.
    const QString wrongLine =
        serverValue(QStringLiteral("select name from style_sheet where style_type_id = 43 and style_set_id = 1"));
    // The zero-price style is used only under a prefix that warns of such prices, so the mark is
    // set before the voucher is opened.
    serverSql(QStringLiteral("update prefix set warning_if_nullprice = 'y' where prefix_value = 'PU'"));
    seedVoucher();
    // Marker 5 is the quantity and marker 6 the price, which also fills the value columns. The
    // unit multiplier is 1 and the VAT 0, so the lines differ in nothing but quantity and price.
    const QString line = QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, quantity, "
        "q_multiplayer, price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat) values (%1, %2, "
        "1, %3, '%4', %5, 1, %6, %6, %6, %6, 1, 27, 0, 0)");
    // The first line has a quantity but no price, the second a price but no quantity, the third
    // has both. The third is needed to show that the colours mark the exceptions and not all part
    // lines.
    serverSql(line.arg(41107).arg(kCtHead).arg(5).arg(QStringLiteral("T41 ingyen")).arg(1).arg(0));
    serverSql(line.arg(41108).arg(kCtHead).arg(6).arg(QStringLiteral("T41 semennyi")).arg(0).arg(100));
    serverSql(line.arg(41109).arg(kCtHead).arg(7).arg(QStringLiteral("T41 rendes")).arg(1).arg(100));
    // Works out the expected colour by applying the loaded style to a white brush, just as the
    // view starts from white below. No colour is written into the test, so a change in the style
    // table cannot break it.
    const auto styled = [](int style) {
        QColor text, brush(Qt::white);
        ApplyGridRowStyle(text, brush, style, false, false);
        return brush.name();
    };
    QMap<QString, QString> brushes;
    QStringList legend;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        TZcxGridDBTableView *lines = w->DbGrid1;
        const int description = lines->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index();
        for (int r = 0; r < lines->RowCount(); ++r) {
            QColor text, brush(Qt::white);
            // The view's drawing function is called directly for a cell, the way painting would do
            // it, and the brush it leaves is kept. A line without a style leaves the brush white.
            // The function is checked first because calling an empty one would throw.
            if (lines->OnCustomDrawCell)
                lines->OnCustomDrawCell(r, description, false, text, brush);
            // Stored by the line's description, which is different for each of the seven lines, so
            // the checks below do not depend on the row order.
            brushes.insert(lines->CellText(r, description), brush.name());
        }
        // The button is found by its object name. If it were not there, the legend would stay
        // empty and the two checks on its entries would fail.
        if (auto *help = w->findChild<QPushButton *>(QStringLiteral("btn_style_help"))) {
            // The legend opens from inside the counter window, so its handler is set up within the
            // first one. It must close the legend itself, or the click on the button would not
            // return.
            OnModal<Tstyle_help_frm> colours([&](Tstyle_help_frm *h) {
                for (int r = 0; r < h->tv->RowCount(); ++r)
                    legend << h->tv->CellText(r, 0);
                h->reject();
            });
            QTest::mouseClick(help, Qt::LeftButton);
        }
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(brushes.value(QStringLiteral("T41 ingyen")), styled(148));
    EXPECT_EQ(brushes.value(QStringLiteral("T41 semennyi")), styled(43));
    EXPECT_EQ(brushes.value(QStringLiteral("T41 rendes")), QColor(Qt::white).name());
    EXPECT_EQ(brushes.value(QStringLiteral("T41 szerelési díj")), QColor(Qt::white).name());
    EXPECT_TRUE(legend.contains(QStringLiteral("T41 nulla ár"))) << legend.join(u'|').toStdString();
    EXPECT_TRUE(legend.contains(wrongLine)) << legend.join(u'|').toStdString();
    // The style must differ from white; if it did not, the comparison of the zero-price line would
    // pass without any colouring.
    EXPECT_NE(styled(148), QColor(Qt::white).name());
}

// The main window's part-information key asks about the current line's part.
TEST_F(CounterTest, ThePartInformationKeyAsksAboutTheCurrentLinesPart)
{
    seedVoucher();
    // A real article with a part line for it. The four seeded lines name no article, so this row
    // is the one the key can ask about by part number.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (41126, 'T41-INFO', 'T41 info cikk', 1, 1, 100)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, "
                             "curr_vat) values (41110, %1, 1, 5, 41126, 'T41 info cikk', 1, 100, 100, 100, 100, 1, 27, "
                             "27, 27)")
                  .arg(kCtHead));
    // Logs in again with the third argument set, as this test needs the main window with its menu;
    // the rights and the module registration have to be repeated after the new login.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    SetUserRights(Tdata_mod::Instance()->UserRightsText());
    RegisterPartsModule();
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    // The menu has to be built before one of its items can be asked for by name.
    main->EnsureMenu();
    QAction *partInfo = main->MenuItem(QStringLiteral("mi_partsearch"));
    ASSERT_TRUE(partInfo);
    // The shortcut is set here, so the test knows which keys to press and does not depend on the
    // menu's own setting.
    partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList asked;
    // Takes the place of the search for the length of the test. It notes the part number asked for
    // and reports success, so no search window comes up while the counter is open.
    TSlotOverride infoSlot(TNeighbourServices::PartInfoSearchHook(), [&asked](const TPartInfoSearchRequest &r) {
        asked << r.partNumber;
        return true;
    });
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        TZcxGridDBTableView *lines = w->DbGrid1;
        for (int r = 0; r < lines->RowCount(); ++r)
            if (lines->CellText(r, lines->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->Index()) ==
                QLatin1String("T41-INFO"))
                lines->SetFocusedRowIndex(r);
        // The key press goes to the grid and has to reach the menu's shortcut from there. Which
        // part is asked about is decided by the focused row, so the row is chosen before the key
        // is pressed.
        lines->setFocus();
        QTest::keyClick(lines, Qt::Key_F9, Qt::ControlModifier);
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // One entry means that the key asked exactly once, and for the chosen line.
    EXPECT_EQ(asked, QStringList{QStringLiteral("T41-INFO")});
}

// Another buyer chosen for a voucher that sells lines of the first buyer's order and tender:
// those lines leave the voucher, the others stay and are priced for the new buyer;
// choosing the voucher's own buyer again takes nothing away.
TEST_F(CounterTest, AnotherBuyerTakesNoLinesOfTheFirstBuyersOrderOrTender)
{
    constexpr int kOther = 41102;
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'T41 Másik Vevő Kft.')").arg(kOther));
    seedVoucher();
    // All three lines are part lines of type 1; the last two markers decide whether they belong to
    // a buyer order or a tender. The word null is passed as text and stands in the statement
    // without quotes, so it becomes a real null.
    const QString line = QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, quantity, price, "
        "curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat, buyer_order, tender) values (%1, %2, 1, "
        "%3, '%4', 1, 100, 100, 100, 100, 1, 27, 27, 27, %5, %6)");
    // One line from an order, one from a tender and one from neither. The last must survive the
    // change of buyer, which shows that the lines are chosen by where they come from and not by
    // their type.
    serverSql(line.arg(41111).arg(kCtHead).arg(5).arg(QStringLiteral("T41 rendelésből")).arg(41301).arg(QStringLiteral("null")));
    serverSql(line.arg(41112).arg(kCtHead).arg(6).arg(QStringLiteral("T41 ajánlatból")).arg(QStringLiteral("null")).arg(41302));
    serverSql(line.arg(41113).arg(kCtHead).arg(7).arg(QStringLiteral("T41 raktárból")).arg(QStringLiteral("null")).arg(QStringLiteral("null")));
    // The ids of the part lines that are not marked as deleted. They are sorted in an inner
    // select, because the outer one joins them in the order in which it gets the rows.
    const QString live = QStringLiteral("select group_concat(temp_id, ',') from (select temp_id from move_temp_item "
                                        "where temp_head_id = %1 and temptype_id = 1 and deleted is null order by "
                                        "temp_id)")
                             .arg(kCtHead);
    int chosen = kCtBuyer;
    // This is a reference to the place the window takes its chooser from, so assigning to it
    // replaces the chooser for every window. The earlier one is copied first and put back by the
    // guard, even when the test stops early.
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previous = chooser;
    const auto restore = qScopeGuard([&] { chooser = previous; });
    // Answers like a user who picked a buyer: the id goes out through the reference, the name into
    // the field, and true means that a choice was made.
    chooser = [&chosen](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *) {
        id = chosen;
        edit->setText(QStringLiteral("T41 vevő %1").arg(chosen));
        return true;
    };
    QString sameBuyer, otherBuyer;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The voucher's own buyer is chosen first, which must leave all three lines. Only then is
        // the other one chosen; the other way round the first case could not be seen any more.
        QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
        sameBuyer = serverValue(live);
        chosen = kOther;
        QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
        otherBuyer = serverValue(live);
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(sameBuyer, QStringLiteral("41111,41112,41113"));
    EXPECT_EQ(otherBuyer, QStringLiteral("41113")) << dialogs.messages().join(u'|').toStdString();
    // The new buyer must be stored on the voucher's head too, not just shown in the window.
    EXPECT_EQ(serverValue(QStringLiteral("select customer from move_temp_head where temp_head_id = %1").arg(kCtHead)),
              QString::number(kOther));
}

// A VAT date other than the performance date is noted in front of the memo when the head is
// written, once however often it is written; the same dates leave the memo as typed.
TEST_F(CounterTest, AVatDateOtherThanThePerformanceDateIsNotedInTheMemo)
{
    seedVoucher();
    // One day after the performance date, which is today on the seeded head. That is enough to
    // make the two dates differ.
    const QDate vat = qiro::ClockToday().addDays(1);
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        qiro::invoicing::SetOptionalDate(w->de_vat_date, vat);
        // The head is written here by hand and a second time when the voucher is set aside. The
        // note must stand in the memo once after both, so the second write has to recognise the
        // one already there.
        int id = w->temp_head_id;
        w->write_head(id);
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // The expected memo is the note, the VAT date in the short form, a space and the text the
    // voucher was seeded with.
    EXPECT_EQ(serverValue(QStringLiteral("select memo from move_temp_head where temp_head_id = %1").arg(kCtHead)),
              QStringLiteral("ÁFA dátum: ") + qiro::ShortDateText(vat) + QStringLiteral(" T41 pult"));
}

TEST_F(CounterTest, ANewVoucherClosedBeforeItsFirstLineLeavesNothing)
{
    // Counted before and after, so other vouchers of this prefix in the demo data do not disturb
    // the check.
    const QString before = serverValue(QStringLiteral("select count(*) from move_temp_head where prefix = 'PU'"));
    QString number, title;
    // Starts as true because false is expected: the check then shows that the button was really
    // read.
    bool okEnabled = true;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        number = w->e_inv_number->currentText();
        title = w->windowTitle();
        okEnabled = w->b_Ok->isEnabled();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // A head id of 0 opens a new voucher. Closing it unused must return false and ask nothing, as
    // it has no lines.
    EXPECT_FALSE(OpenCounterVoucher(nullptr, 0, QStringLiteral("PU"), 0, false));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, QStringLiteral("PU"));
    EXPECT_EQ(title, GetLangText(1003123, QStringLiteral("Counter voucher")));
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where prefix = 'PU'")), before);
}

// The quick repair's voucher proposes the store of the site it is taken at: Budapest's main
// store there, the Győr store at Győr (not Budapest's, which nothing of Győr is sold from).
TEST_F(CounterTest, TheQuickRepairProposesTheStoreOfItsOwnSite)
{
    Tdata_mod *data = Tdata_mod::Instance();
    // Kept so that the session can be taken back to where it started, since the site belongs to
    // the session and not to the window.
    const int homeSite = data->CurrentSiteId();
    int chosenSite = 0;
    const auto chooser = std::exchange(Tdata_mod::SiteChooser(), [&](QWidget *, int) { return chosenSite; });
    const auto restore = qScopeGuard([&] {
        chosenSite = homeSite;
        data->SwitchSessionSite();
        Tdata_mod::SiteChooser() = chooser;
    });
    const struct
    {
        int site;
        const char *store;
    } cases[] = {{2, "Győri raktár"}, {1, "Főraktár"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        chosenSite = c.site;
        data->SwitchSessionSite();
        // Stops if the switch did not happen, since the store shown would then be that of the
        // earlier site.
        ASSERT_EQ(data->CurrentSiteId(), c.site);
        QString title, store;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            title = w->windowTitle();
            store = w->cdb_defstore->currentText();
            w->done(QDialog::Rejected);
        });
        // The prefix of the quick repair. It is what gives the same window its other title and
        // makes it propose the store of the site.
        OpenCounterVoucher(nullptr, 0, QStringLiteral("GYJ"), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(title, GetLangText(1004817, QStringLiteral("Gyors javítás - Munkalap felvétel")));
        // The store's name has accented letters, so it is read as UTF-8; read as Latin-1 they
        // would become pairs of other characters.
        EXPECT_EQ(store, QString::fromUtf8(c.store));
    }
}

TEST_F(CounterTest, APrefixWithoutItemTypesOpensNothing)
{
    // The prefix is complete except that no item types are added for it. A voucher of it could
    // take no line, which is the reason for the refusal.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, description, "
                             "prefix_group_id) values (41102, 'T41X', 1, 1, 'T41 semmi', 1)"));
    bool shown = false;
    // Not expected to run. It is there so that a window that opens after all is noted and closed,
    // instead of blocking the call.
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        shown = true;
        w->done(QDialog::Rejected);
    });
    // The messages so far are counted, so the ones cut off from here on belong to this call alone.
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(OpenCounterVoucher(nullptr, 0, QStringLiteral("T41X"), 0, false));
    EXPECT_FALSE(shown);
    // The refusal is told once.
    const QStringList told = dialogs.messages().mid(before);
    // Only the messages naming the prefix are counted, and exactly one is right: the refusal must
    // not be repeated by a caller further out.
    EXPECT_EQ(told.filter(QStringLiteral("T41X")).size(), 1) << told.join(u'|').toStdString();
}

TEST_F(CounterTest, AMemoLineIsAddedAndALineDeletedOnTheServer)
{
    seedVoucher();
    int rowsAfterMemo = -1, rowsAfterDelete = -1;
    QString netAfterDelete;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The type is found by its key and not by its position or text. Key 8 is the memo line,
        // and adding one opens the memo editor below.
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(8));
        // The editor opens inside the click on the button for a new line, so its handler has to be
        // ready before that click. If the editor refuses the text it is closed, as it would
        // otherwise hold up the window below it.
        OnModal<Tsell_memo_frm> memo([&](Tsell_memo_frm *d) {
            d->Edit1->setPlainText(QStringLiteral("T41 új megjegyzés"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(memo.answered());
        // Four seeded lines and the new memo make five.
        rowsAfterMemo = w->DbGrid1->RowCount();
        // The non-article line is the first row: deleting it takes it off the invoice total.
        w->DbGrid1->SetFocusedRowIndex(0);
        // The yes is for the question asked before a line is deleted.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        rowsAfterDelete = w->DbGrid1->RowCount();
        netAfterDelete = w->Number_edit6->text();
        // Closing a voucher with lines asks what to do with it. In these tests the second button
        // keeps the voucher and the first one drops it, and both close the window.
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        EXPECT_TRUE(keep.answered());
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rowsAfterMemo, 5);
    EXPECT_EQ(rowsAfterDelete, 4);
    EXPECT_EQ(netAfterDelete, QStringLiteral("0"));
    // Read in the order of the item numbers: the non-article line is gone, the memo, order and
    // tender line have kept their order, and the new memo stands last.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(temptype_id, ',') from (select temptype_id from "
                                         "move_temp_item where temp_head_id = %1 order by item_no)")
                              .arg(kCtHead)),
              QStringLiteral("8,3,6,8"));
    // The text may be stored in either of two columns, so the first one that is filled is
    // compared. A count of 1 shows that the memo was written once.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1 and "
                                         "nvl(description, memo) = 'T41 új megjegyzés'")
                              .arg(kCtHead)),
              QStringLiteral("1"));
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
}

TEST_F(CounterTest, TheSaleIsWrittenAsAnInvoiceOfThePrefixAndTheWindowStartsAnew)
{
    seedVoucher();
    // Only the lines sold now: the order and tender lines go elsewhere.
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    QString numberAfter, netAfter;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The sale ends with a message that has to be acknowledged; it is the one that names the
        // invoice.
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // After the sale the window stays open with an empty voucher of the same prefix. Closing
        // it therefore asks nothing, which is why no handler for that question is set up here.
        numberAfter = w->e_inv_number->currentText();
        netAfter = w->Number_edit6->text();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // True is the sign that something was sold, in contrast to a voucher that was set aside or
    // dropped.
    EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // Number, gross and number of lines are joined into one text, so a single query checks all
    // three. Two lines are expected, the fee and the memo, since a memo line goes onto the invoice
    // without adding to it.
    const QString invoice = serverValue(
        QStringLiteral("select filing_prefix || '|' || gross_value || '|' || (select count(*) from inv_item t where "
                       "t.inv_id = i.inv_id) from invoice i where cus_id = %1")
            .arg(kCtBuyer));
    EXPECT_TRUE(invoice.startsWith(QStringLiteral("PU"))) << invoice.toStdString();
    EXPECT_TRUE(invoice.endsWith(QStringLiteral("|5080|2"))) << invoice.toStdString();
    // The number is the part before the first separator. The seller must be told exactly this
    // number.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(invoice.section(u'|', 0, 0)))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lineCount(), QStringLiteral("0"));
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
    EXPECT_EQ(numberAfter, QStringLiteral("PU"));
    EXPECT_EQ(netAfter, QStringLiteral("0"));
}

// A part sold from a warehouse with a storage overhead: the invoice carries the overhead as
// a line of its own, at the overhead's share of the part's net.
TEST_F(CounterTest, TheWarehousesStorageOverheadIsInvoicedAsALineOfItsOwn)
{
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    serverSql(QStringLiteral("update stock set rezsi = 10 where stock_id = 1"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price, "
                             "storeprice) values (41127, 'T41-REZSI2', 'T41 rezsis eladott', 1, 1, 1000, 600)"));
    // The part really lies in warehouse 1, five pieces at the place the line names. The sale is
    // written this time, so the line needs stock to be taken from.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                             "location, storeprice) values (41127, 41127, 1, 1, 1, 5, 'T41-R2', 600)"));
    // Source type, warehouse and place match the stock row above. The net is 1000, so an overhead
    // of 10 percent must appear on the invoice as 100.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity, "
        "price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat, from_type, from_id, locator) "
        "values (41114, %1, 1, 5, 41127, 'T41 rezsis eladott', 1, 1000, 1000, 1000, 1000, 1, 27, 270, 270, 1, 1, "
        "'T41-R2')")
                  .arg(kCtHead));
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // The fee is a non-article line as well, so the type alone would find both; the condition on a
    // net of 100 leaves the overhead. The nets are joined, so an overhead written twice would read
    // "100,100" and fail.
    const QString overhead = serverValue(
        QStringLiteral("select group_concat(t.netto, ',') from inv_item t join invoice i on i.inv_id = t.inv_id where "
                       "i.cus_id = %1 and t.temptype_id = 7 and t.netto = 100")
            .arg(kCtBuyer));
    EXPECT_EQ(overhead, QStringLiteral("100")) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(CounterTest, AChosenBuyerBringsHisPaymentTypeAndDeadlineUnlessThePrefixHasOne)
{
    // The buyer pays by type 4 within 30 days. Each prefix below is opened with the same buyer, so
    // the differences come from the prefix.
    serverSql(QStringLiteral("update customer set def_paytype_id = 4, def_deadline = 30 where cus_id = %1").arg(kCtBuyer));
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previous = chooser;
    const auto restore = qScopeGuard([&] { chooser = previous; });
    chooser = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = kCtBuyer;
        edit->setText(QStringLiteral("T41 Pult Vevő Bt."));
        memo->setPlainText(QStringLiteral("9021 Győr"));
        return true;
    };
    struct Case
    {
        const char *prefix;
        int payType;
        int days;
    };
    // The new prefix is inserted without a payment type, which is what leaves the choice to the
    // buyer.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, "
                             "prefix_group_id, ser_length) values (41103, 'T41S', 1, 2, 1, 'T41 számla', 3, 5)"));
    // T41S has no payment type of its own: the buyer's transfer and days; SZ transfers in
    // its payment type's days; the counter's PU is paid in cash.
    for (const Case &c : {Case{"T41S", 4, 30}, Case{"SZ", 2, 8}, Case{"PU", 1, 0}}) {
        SCOPED_TRACE(c.prefix);
        // Values that no payment type and no deadline here can have, so a field that was not read
        // is noticed.
        int payType = -1;
        qint64 days = -1;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
            payType = w->cdb_paytype->currentData().toInt();
            // The deadline is measured from the creation date in the window, so the test does not
            // depend on the day it runs.
            days = w->de_create_d->date().daysTo(w->de_deadline_d->date());
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        OpenCounterVoucher(nullptr, 0, QString::fromLatin1(c.prefix), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(payType, c.payType);
        EXPECT_EQ(days, c.days);
    }
}

TEST_F(CounterTest, ADeadlineThatNamesNoDayIsRefusedKeptAsTypedAndNothingIsSold)
{
    using qiro::test::DateEntry;
    struct Case
    {
        const char *date;
        // The way the date gets into the field. The field could treat typing, digits alone and
        // pasting differently, so impossible dates are tried in all three ways.
        DateEntry how;
        bool taken;
        // Typed into the field emptied first.
        bool intoEmpty = false;
    };
    // The refused dates have a day or month of zero, a month 13, or a day their month does not
    // have. The last days that do exist stand beside them, such as 29 February in a leap year, so
    // a field that refused too much would fail as well.
    const QList<Case> cases{
        {"2027.02.30", DateEntry::TypedOver, false},  {"2027.02.30", DateEntry::DigitsOnly, false},
        {"2027.02.30", DateEntry::Pasted, false},     {"2027.00.15", DateEntry::TypedOver, false},
        {"2027.01.00", DateEntry::DigitsOnly, false}, {"2027.13.01", DateEntry::Pasted, false},
        {"2027.02.29", DateEntry::TypedOver, false},  {"2027.04.31", DateEntry::TypedOver, false, true},
        {"2027.02.28", DateEntry::TypedOver, true},   {"2028.02.29", DateEntry::DigitsOnly, true},
        {"2027.03.31", DateEntry::Pasted, true},      {"2027.01.15", DateEntry::TypedOver, true, true},
        {"2027.02.01", DateEntry::DigitsOnly, true, true},
    };
    // The number of the buyer's invoices. It grows over the cases, as each accepted date sells a
    // voucher, so it is compared with the count taken at the start of the case.
    const auto sold = [this] {
        return serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)).toInt();
    };
    // The deadlines typed lie within the days allowed: the prefix asks no payment type of its
    // own and the user may grant them.
    serverSql(QStringLiteral("update prefix set default_paytype_id = null where prefix_id = 4101"));
    // Ten years of days for the user, so a deadline far ahead is not refused for its length.
    // Without this the test could not tell a refused date from one that is merely too late.
    serverSql(QStringLiteral("update usr_data set service_max_payment_deadline = 3650 where user_id = 1"));
    // Logs in again so that the session works with the changed limits, and sets the rights anew
    // afterwards.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(Tdata_mod::Instance()->UserRightsText());
    for (const Case &c : cases) {
        const QString date = QString::fromLatin1(c.date);
        SCOPED_TRACE(date.toStdString() + " entered as " + std::to_string(int(c.how)) + (c.intoEmpty ? " into none" : ""));
        // Each case needs a fresh voucher. The one before it was sold or dropped, so the fixed ids
        // are free again.
        seedVoucher();
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
        const int soldBefore = sold();
        dialogs.clear();
        QString shown, afterOk, told;
        bool stayedOnTab = false, stayedOnOk = false, activated = false;
        QDate taken;
        int soldOnOk = -1;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // Brings the window to the front, since the focus is checked below and a field in a
            // window that is not active does not get it. Whether it worked is asserted after the
            // call.
            activated = qiro::test::showAndActivate(w);
            QDateEdit *deadline = w->de_deadline_d;
            // Some dates are typed into a field that holds none, as the field may take typing
            // differently when there is no earlier date to fall back on.
            if (c.intoEmpty)
                qiro::invoicing::SetOptionalDate(deadline, QDate());
            qiro::test::enterDate(deadline, date, c.how);
            // Leaving the field is what makes it judge the text. A refused text has to stay as
            // typed with the focus still on it.
            qiro::test::pressKey(deadline, Qt::Key_Tab);
            shown = deadline->text();
            stayedOnTab = deadline->hasFocus();
            told = dialogs.messages().join(u'|');
            // Asks for the date behind the text. For a refused text it must be invalid, so that no
            // code takes the earlier date for the typed one.
            taken = qiro::invoicing::OptionalDate(deadline);
            // The messages so far belong to leaving the field. They are dropped, so that the first
            // one after this comes from the attempt to sell.
            dialogs.clear();
            dialogs.answerNext(mrOk);
            // Ok is pressed with the refused text still in the field. It must be refused a second
            // time, with the same words, and give the focus back to the field.
            qiro::test::click(w->b_Ok);
            afterOk = deadline->text();
            stayedOnOk = deadline->hasFocus();
            soldOnOk = sold();
            if (!c.taken) {
                // Put right, the voucher is dropped.
                qiro::invoicing::SetOptionalDate(deadline, qiro::ClockToday());
                // Dropped and not kept, so that the next case can seed its voucher under the same
                // id.
                OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
                qiro::test::click(w->b_close);
            } else {
                // The sale emptied the voucher, so the window closes without asking.
                qiro::test::click(w->b_close);
            }
        });
        // The call reports a sale exactly in the cases whose date exists.
        EXPECT_EQ(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead), c.taken)
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(activated);
        const QString refusal = QStringLiteral("Fizetési határidő: \"%1\" nem érvényes dátum!").arg(date);
        if (c.taken) {
            EXPECT_EQ(shown, date);
            EXPECT_FALSE(stayedOnTab) << "a date taken lets the field be left";
            EXPECT_FALSE(told.contains(QStringLiteral("nem érvényes dátum"))) << told.toStdString();
            EXPECT_EQ(taken, QDate::fromString(date, QStringLiteral("yyyy.MM.dd")));
            EXPECT_EQ(soldOnOk, soldBefore + 1);
            // Invoices of earlier cases are still there, so the newest is taken by its id. The
            // stored value has a time behind the date; the first ten characters are the date
            // alone.
            EXPECT_EQ(serverValue(QStringLiteral("select substr(deadline_date, 1, 10) from invoice where cus_id = %1 "
                                                 "order by inv_id desc limit 1")
                                      .arg(kCtBuyer)),
                      QDate::fromString(date, QStringLiteral("yyyy.MM.dd")).toString(Qt::ISODate));
        } else {
            EXPECT_EQ(shown, date) << "kept as typed";
            EXPECT_TRUE(stayedOnTab);
            EXPECT_EQ(told, refusal);
            EXPECT_FALSE(taken.isValid()) << "a text that names no day reads as no date";
            EXPECT_EQ(afterOk, date);
            EXPECT_TRUE(stayedOnOk);
            // The first message after Ok is compared as a whole, so the refusal must come before
            // any other question of the sale.
            EXPECT_EQ(dialogs.messages().value(0), refusal) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(soldOnOk, soldBefore) << "nothing is sold on a date that was not taken";
            EXPECT_EQ(sold(), soldBefore);
        }
    }
}

// A deadline typed at the counter keeps to the prefix's days (or, on a prefix without a
// payment type, to the buyer's and the user's), is told when it falls before the creation,
// and a creation date changed afterwards carries the deadline along by the days in force.
TEST_F(CounterTest, ATypedDeadlineKeepsToTheDaysAllowedAndFollowsTheCreationDate)
{
    // The buyer is granted 10 days with payment type 4. Under a prefix without a payment type
    // these days and those of the user apply.
    serverSql(QStringLiteral("update customer set def_paytype_id = 4, def_deadline = 10 where cus_id = %1")
                  .arg(kCtBuyer));
    serverSql(QStringLiteral(
        "insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, "
        "prefix_group_id, ser_length) values (41103, 'T41S', 1, 2, 1, 'T41 számla', 3, 5)"));
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previous = chooser;
    const auto restore = qScopeGuard([&] { chooser = previous; });
    chooser = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = kCtBuyer;
        edit->setText(QStringLiteral("T41 Pult Vevő Bt."));
        memo->setPlainText(QStringLiteral("9021 Győr"));
        return true;
    };
    const QString overPrefix =
        QStringLiteral("Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!");
    const QString beforeCreation =
        QStringLiteral("A fizetési határidő nem lehet kisebb, mint a kiállítás dátuma!");
    // This message goes on with details, so it is compared by its beginning, while the other two
    // are compared in full.
    const QString overGranted = QStringLiteral("A megadott fizetési határidő több a megengedettnél!");
    // A deadline over the limit is replaced: 9 days under PU become 8, and 45 under T41S become
    // the buyer's 10. A deadline before the creation is reported but left in the field at -3. One
    // of 25 days stands, being within the user's 30.
    struct Case
    {
        const char *prefix;
        int typedDays; // the deadline typed, in days after the creation
        int keptDays;  // the deadline the field then holds
        const char *told;
        bool focusKept;
    };
    // PU has a payment type of its own, with 8 days; T41S has none: the buyer is granted 10
    // days and the user 30.
    for (const Case &c : {Case{"PU", 5, 5, nullptr, false}, Case{"PU", 8, 8, nullptr, false},
                          Case{"PU", 9, 8, "over prefix", true}, Case{"PU", -3, -3, "before", true},
                          Case{"T41S", 25, 25, nullptr, false}, Case{"T41S", 45, 10, "over granted", true}}) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.typedDays));
        dialogs.clear();
        QStringList told;
        // A mark for "not measured". It lies far from the results because -3 is a real one, so -1
        // would be too close to a number that could occur.
        qint64 kept = -1000, afterCreation = -1000;
        bool focusKept = false, activated = false;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            activated = qiro::test::showAndActivate(w);
            // The buyer is chosen before the deadline is typed, as the choice sets payment type
            // and deadline itself and would overwrite what was typed.
            QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
            const QDate created = w->de_create_d->date();
            // Drops whatever choosing the buyer may have said, so the texts collected below come
            // from the deadline alone.
            dialogs.clear();
            QDateEdit *deadline = w->de_deadline_d;
            qiro::test::enterDate(deadline,
                                  created.addDays(c.typedDays).toString(QStringLiteral("yyyy.MM.dd")),
                                  qiro::test::DateEntry::TypedOver);
            qiro::test::pressKey(deadline, Qt::Key_Tab);
            told = dialogs.messages();
            kept = created.daysTo(deadline->date());
            focusKept = deadline->hasFocus();
            // The creation moved two days on: the deadline follows by the days now in force.
            if (!c.focusKept && w->de_create_d->isVisible() && w->de_create_d->isEnabled()) {
                // Moves the creation by two days. A deadline accepted at 5 days must then lie 5
                // days after the new creation, so it moves by two as well. The refused cases are
                // left out, as the focus is still held by the deadline there.
                qiro::test::enterDate(w->de_create_d,
                                      created.addDays(2).toString(QStringLiteral("yyyy.MM.dd")),
                                      qiro::test::DateEntry::TypedOver);
                qiro::test::pressKey(w->de_create_d, Qt::Key_Tab);
                afterCreation = w->de_create_d->date().daysTo(deadline->date());
            }
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        OpenCounterVoucher(nullptr, 0, QString::fromLatin1(c.prefix), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(activated);
        EXPECT_EQ(kept, c.keptDays);
        EXPECT_EQ(focusKept, c.focusKept);
        const QString joined = told.join(u'|');
        if (!c.told) {
            EXPECT_TRUE(told.isEmpty()) << joined.toStdString();
        } else if (QLatin1String(c.told) == QLatin1String("over prefix")) {
            EXPECT_EQ(joined, overPrefix);
        } else if (QLatin1String(c.told) == QLatin1String("before")) {
            EXPECT_EQ(joined, beforeCreation);
        } else {
            EXPECT_TRUE(joined.startsWith(overGranted)) << joined.toStdString();
        }
        // Checked where the creation date was really moved; otherwise the variable still holds its
        // mark.
        if (afterCreation != -1000) {
            EXPECT_EQ(afterCreation, c.keptDays);
        }
    }
}

// A payment type asking more days than allowed gives way: on a prefix with a payment type of
// its own to that one, with the prefix's days; on a prefix without one, when the days pass
// both the buyer's and what the user may grant, to the buyer's own payment type and days.
TEST_F(CounterTest, APaymentTypeAskingMoreDaysThanAllowedGivesWay)
{
    // The buyer's own payment type is 2, at 10 days, so that there is a type to fall back to under
    // the prefix that has none.
    serverSql(QStringLiteral("update customer set def_paytype_id = 2, def_deadline = 10 where cus_id = %1")
                  .arg(kCtBuyer));
    serverSql(QStringLiteral(
        "insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, "
        "prefix_group_id, ser_length) values (41103, 'T41S', 1, 2, 1, 'T41 számla', 3, 5)"));
    // The user may grant 20 days. The limits are 8, 10 and 20, all different, so the days kept
    // show which of them was applied.
    serverSql(QStringLiteral("update usr_data set service_max_payment_deadline = 20 where user_id = 1"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(Tdata_mod::Instance()->UserRightsText());
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previous = chooser;
    const auto restore = qScopeGuard([&] { chooser = previous; });
    chooser = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = kCtBuyer;
        edit->setText(QStringLiteral("T41 Pult Vevő Bt."));
        memo->setPlainText(QStringLiteral("9021 Győr"));
        return true;
    };
    const QString overPrefix =
        QStringLiteral("Nem állíthat be a prefixben megadottnál nagyobb fizetési határidőt!");
    const QString overGranted = QStringLiteral("A megadott fizetési határidő több a megengedettnél!");
    // Under PU the 30 days of type 4 are too many, so the type returns to 1 but with the prefix's
    // 8 days. Under T41S it returns to the buyer's type 2 at 10 days. A type within the limits
    // stays: type 2 under PU at 8 days, cash under T41S at none.
    struct Case
    {
        const char *prefix;
        int startType; // after the buyer is chosen
        int payType;   // chosen then
        int keptType;
        int keptDays;
        const char *told;
    };
    // PU pays in cash, with 8 days; T41S has no payment type: transfer 2 is the buyer's, in
    // his 10 days. Transfer 4 asks 30, beyond the prefix's 8, the buyer's 10 and the user's 20.
    for (const Case &c : {Case{"PU", 1, 4, 1, 8, "prefix"}, Case{"PU", 1, 2, 2, 8, nullptr},
                          Case{"T41S", 2, 4, 2, 10, "granted"}, Case{"T41S", 2, 1, 1, 0, nullptr}}) {
        SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.payType));
        QString told;
        int startType = -1, keptType = -1;
        qint64 keptDays = -1;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
            startType = w->cdb_paytype->currentData().toInt();
            // The choice of the buyer may have said something already; from here on the messages
            // belong to the payment type.
            dialogs.clear();
            // Setting the index runs the same change handling as a choice by hand. The window may
            // set another type within this call, so the type is read again afterwards.
            w->cdb_paytype->setCurrentIndex(w->cdb_paytype->findData(c.payType));
            told = dialogs.messages().join(u'|');
            keptType = w->cdb_paytype->currentData().toInt();
            keptDays = w->de_create_d->date().daysTo(w->de_deadline_d->date());
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        OpenCounterVoucher(nullptr, 0, QString::fromLatin1(c.prefix), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(startType, c.startType);
        EXPECT_EQ(keptType, c.keptType);
        EXPECT_EQ(keptDays, c.keptDays);
        if (!c.told) {
            EXPECT_TRUE(told.isEmpty()) << told.toStdString();
        } else if (QLatin1String(c.told) == QLatin1String("prefix")) {
            EXPECT_EQ(told, overPrefix);
        } else {
            EXPECT_TRUE(told.startsWith(overGranted)) << told.toStdString();
        }
    }
}

// A transfer chosen for a buyer whose oldest unpaid invoice is overdue beyond the allowed
// days becomes cash at once, unless the prefix sells without weighing credit.
TEST_F(CounterTest, ATransferForABuyerWithTooOldDebtsBecomesCashUnlessThePrefixWaivesCredit)
{
    // The buyer's own type is a transfer, so choosing him brings the transfer by itself, and the
    // check of his debts must already happen then.
    serverSql(QStringLiteral("update customer set def_paytype_id = 2, def_deadline = 10 where cus_id = %1")
                  .arg(kCtBuyer));
    serverSql(QStringLiteral(
        "insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, "
        "prefix_group_id, ser_length) values (41103, 'T41S', 1, 2, 1, 'T41 számla', 3, 5)"));
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previous = chooser;
    const auto restore = qScopeGuard([&] { chooser = previous; });
    chooser = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = kCtBuyer;
        edit->setText(QStringLiteral("T41 Pult Vevő Bt."));
        memo->setPlainText(QStringLiteral("9021 Győr"));
        return true;
    };
    struct Case
    {
        const char *what;
        int overdueDays; // of the buyer's oldest unpaid invoice; the demo allows 60
        bool creditOff;
        int keptType;
    };
    // At 90 days overdue the transfer becomes cash, at 30 it stays. The third case has the same 90
    // days but a prefix that does not look at credit, so the transfer stays there as well.
    for (const Case &c : {Case{"debts too old", 90, false, 1}, Case{"debts within the days", 30, false, 2},
                          Case{"prefix without credit check", 90, true, 2}}) {
        SCOPED_TRACE(c.what);
        // The row of the case before is removed first, so the buyer has one debt at a time and its
        // age is the one of the case.
        serverSql(QStringLiteral("delete from customer_debit where cus_id = %1").arg(kCtBuyer));
        serverSql(QStringLiteral("insert into customer_debit values (%1, 50000, 50000, %2)")
                      .arg(kCtBuyer)
                      .arg(c.overdueDays));
        // The mark is written in every round, also as null, because the prefix row is the same for
        // all cases.
        serverSql(QStringLiteral("update prefix set check_customer_credit_off = %1 where prefix_id = 41103")
                      .arg(c.creditOff ? QStringLiteral("'y'") : QStringLiteral("null")));
        dialogs.clear();
        int chosenType = -1, typeAgain = -1;
        qint64 days = -1;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
            chosenType = w->cdb_paytype->currentData().toInt();
            days = w->de_create_d->date().daysTo(w->de_deadline_d->date());
            // Chosen by hand again, the transfer is weighed again.
            w->cdb_paytype->setCurrentIndex(w->cdb_paytype->findData(3));
            // The combo box reports a change just when the index really changes. Going to type 3
            // first makes sure that choosing type 2 is a change and that the debts are looked at
            // again.
            w->cdb_paytype->setCurrentIndex(w->cdb_paytype->findData(2));
            typeAgain = w->cdb_paytype->currentData().toInt();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        OpenCounterVoucher(nullptr, 0, QStringLiteral("T41S"), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(chosenType, c.keptType);
        EXPECT_EQ(typeAgain, c.keptType);
        // Cash is due on the day, a transfer after the buyer's 10 days, so the deadline must have
        // followed the type.
        EXPECT_EQ(days, c.keptType == 1 ? 0 : 10);
        // The reason is told exactly when the type was changed, and not when the transfer stays.
        EXPECT_EQ(dialogs.messages().join(u'|').contains(QStringLiteral("A legrégebbi kifizetetlen számla")),
                  c.keptType == 1)
            << dialogs.messages().join(u'|').toStdString();
    }
}

// A part without a price under a prefix that warns of one is sold only when the seller says
// so; under a prefix that bans one the sale is refused and the line opens to be priced.
TEST_F(CounterTest, APartWithoutAPriceIsSoldOnlyAsThePrefixLets)
{
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    // The article has no list price, so the zero on the line below cannot be filled from it.
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values (41121, "
                             "'T41-NULLA', 'Pult ár nélkül', 1, 1)"));
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity, "
        "q_multiplayer, price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat) values (41121, %1, "
        "1, 5, 41121, 'T41 ár nélkül', 1, 1, 0, 0, 0, 0, 1, 27, 0, 0)")
                  .arg(kCtHead));
    // Sets both marks of the prefix back to null when the test ends, whichever case was the last.
    const auto restorePrefix = qScopeGuard([this] {
        serverSql(QStringLiteral("update prefix set warning_if_nullprice = null, prohibit_if_nullprice = null where "
                                 "prefix_value = 'PU'"));
    });
    const auto invoices = [this] {
        return serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer));
    };
    struct Case
    {
        const char *name, *warn, *ban;
    };
    for (const Case &c : {Case{"warned, not sold so", "y", ""}, Case{"banned", "", "y"}}) {
        SCOPED_TRACE(c.name);
        const bool banned = QLatin1String(c.ban) == QLatin1String("y");
        // An empty text in the case becomes null in the row. Both marks are written each time, so
        // the mark of the first case does not last into the second.
        serverSql(QStringLiteral("update prefix set warning_if_nullprice = nullif('%1', ''), prohibit_if_nullprice = "
                                 "nullif('%2', '') where prefix_value = 'PU'")
                      .arg(QString::fromLatin1(c.warn), QString::fromLatin1(c.ban)));
        dialogs.clear();
        QString opened;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // This editor is expected in the banned case, where the line opens to be priced. It is
            // closed unchanged, so the price stays at zero and nothing can be sold.
            OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                opened = d->ce_part->text();
                d->reject();
            });
            // Warned: the seller keeps the voucher; banned: the message is acknowledged.
            dialogs.answerNext(banned ? mrOk : mrCancel);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            // The voucher is kept in both cases. The second one therefore opens the same voucher
            // with the same line again, without new seeding.
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        const QString shown = dialogs.messages().join(u'|');
        // The message names the part in both cases, so the seller knows which line lacks its
        // price.
        EXPECT_TRUE(shown.contains(QStringLiteral("T41-NULLA"))) << shown.toStdString();
        // The question whether to write the voucher all the same belongs to the warning. Under the
        // ban there is nothing to decide, so it must be absent.
        EXPECT_EQ(shown.contains(GetLangText(1012656, QStringLiteral("Ennek ellenére elkészíti a bizonylatot?"))), !banned) << shown.toStdString();
        EXPECT_EQ(invoices(), QStringLiteral("0"));
        // The refused sale must leave the line where it was.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_id = 41121")),
                  QStringLiteral("1"));
        if (banned)
            EXPECT_TRUE(opened.contains(QStringLiteral("T41-NULLA"))) << opened.toStdString();
        else
            EXPECT_TRUE(opened.isEmpty()) << opened.toStdString();
    }
}

TEST_F(CounterTest, AVoucherOfMemoLinesOnlyIsNotWritten)
{
    seedVoucher();
    // Everything but the memo is deleted, so the voucher has a line and is not empty, yet nothing
    // on it can be invoiced.
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id <> 8").arg(kCtHead));
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The refusal is a message to acknowledge; after it the window is still open on the same
        // voucher.
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("memo sor nem írható fel")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)),
              QStringLiteral("0"));
    // The memo line is still there, so the refusal took nothing away.
    EXPECT_EQ(lineCount(), QStringLiteral("1"));
}

TEST_F(CounterTest, ClosingWithLinesAsksAndADroppedVoucherLeavesNothing)
{
    seedVoucher();
    bool asked = false;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The first button of the question drops the voucher with its lines.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        asked = drop.answered();
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(asked);
    // Lines, head and lock are checked one by one, since a head or a lock left behind would not
    // show in the window.
    EXPECT_EQ(lineCount(), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(kCtHead)),
              QStringLiteral("0"));
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
}

TEST_F(CounterTest, TheMenuChoosesAPrefixAndAPartIsSoldFromStock)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (41101, 'T41-PULT', 'Pult cikk 41', 1, 1, 3000)"));
    // Five pieces on stock are enough for the two sold below, so the sale is not stopped by a
    // shortage.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                             "location, storeprice) values (41101, 41101, 1, 1, 1, 5, 'T41-B2', 1500)"));
    bool lineWritten = false;
    QString netWithPart, number, rateShown;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        number = w->e_inv_number->currentText();
        rateShown = w->ne_rate->text();
        // The buyer of the sale, as the chooser would give it.
        w->customer_id = kCtBuyer;
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
        // Goes the seller's way: types the part number, looks it up with the field's button, sets
        // the quantity and confirms. The editor closes by itself only if it accepted the line, so
        // its visibility tells the result.
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T41-PULT"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            d->ne_q->SetValue(2);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            lineWritten = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        // Two pieces at the list price of 3000.
        netWithPart = w->Number_edit6->text();
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // The command has the shape of a menu item's call, so the test goes through the same dispatch
    // as the menu and not straight to the window.
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_counter"), {}, QString(), QStringLiteral("Open_counter")});
    Tdata_mod *data = Tdata_mod::Instance();
    // The brand belongs to the session, so it is kept and put back.
    const std::pair<int, QString> brand{data->CurrentBrandId(), data->CurrentBrandName()};
    const auto restoreBrand = qScopeGuard([&] { data->SetCurrentBrand(brand.first, brand.second); });
    // The installation asks for the main window's brand first.
    data->SetCurrentBrand(0, QString());
    // The first run has no brand: a message asks for one and the window does not open. Its handler
    // is therefore still waiting and serves the second run.
    TModuleOpeners::Run(nullptr, command);
    EXPECT_FALSE(form.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("márkát"))) << dialogs.messages().join(u'|').toStdString();
    data->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    TModuleOpeners::Run(nullptr, command);
    // The counter's prefixes are its movement type's: the only one is taken without asking.
    EXPECT_EQ(number, QStringLiteral("PU"));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rateShown, QStringLiteral("1,000000"));
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(netWithPart, QStringLiteral("6\u00a0000"));
    // Three facts in one text: the number begins with the prefix, the line has the quantity 2, and
    // there is one stock movement of the part on the voucher of this invoice. The last shows that
    // the part really left the stock.
    EXPECT_EQ(serverValue(QStringLiteral("select (i.filing_prefix like 'PU%') || '|' || t.quantity || '|' || (select "
                                         "count(*) from storemove m where m.voucher_id in (select voucher_id from "
                                         "voucher where inv_id = i.inv_id) and m.art_id = 41101) from invoice i join "
                                         "inv_item t on t.inv_id = i.inv_id where i.cus_id = %1")
                              .arg(kCtBuyer)),
              QStringLiteral("1|2|1"));
}

} // namespace

namespace {

// A negative quantity typed on a counter line is refused, unless the installation sells
// negative quantities.
TEST_F(CounterTest, ANegativeQuantityIsTakenOnlyWhereNegativeSalesAreOn)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Holds the setting for one round of the loop. The login after it makes the session work
        // with the value.
        const qiro::test::FlagSetting flag(server.port(), QStringLiteral("negative_part_sale_enabled"), on);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        QStringList said;
        bool editorShown = false;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            w->customer_id = kCtBuyer;
            w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
            OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                editorShown = true;
                // Remembers how many messages there are before typing, so that just those about
                // the quantity are looked at.
                const qsizetype before = dialogs.messages().size();
                d->ne_q->setFocus();
                // Selected first, so the typed text replaces the quantity already there instead of
                // being added to it.
                d->ne_q->selectAll();
                qiro::test::typeText(d->ne_q, QStringLiteral("-1"));
                // The field judges its value when editing ends. The test does not move the focus
                // away, so it sends the signal itself.
                emit d->ne_q->editingFinished();
                said = dialogs.messages().mid(before);
                d->reject();
            });
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            // The editor was cancelled, so the voucher has no line and closes without a question.
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        OpenCounterVoucher(nullptr, 0, QStringLiteral("PU"), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(editorShown);
        // The refusal appears exactly when the setting is off.
        EXPECT_EQ(said.contains(QStringLiteral("Negatív mennyiség nem adható meg!")), !on)
            << said.join(u'|').toStdString();
    }
}

TEST_F(CounterTest, AStockLineIsChangedWithThePartsFreeStock)
{
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                       "values (41111, 'T41-MOD', 'Pult cikk módosításra', 1, 1, 3000)"));
    serverSql(
        QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                       "location, storeprice) values (41111, 41111, 1, 1, 1, 5, 'T41-B3', 1500)"));
    // Taken before any line exists, as the number the editor has to show later for the line being
    // changed.
    const double freeStock = Tdata_mod::Instance()->GetPartFreeStock(41111);
    // The line is raised to 3 further down, so fewer free pieces would turn the test into one of a
    // shortage.
    ASSERT_GE(freeStock, 3);
    bool added = false;
    bool changed = false;
    double freeShown = -1;
    QString lineOnServer;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->customer_id = kCtBuyer;
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
        {
            // This handler lives in a block of its own, so it is gone before the second one for
            // the same kind of editor is set up. The two openings then cannot be mixed up.
            OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                d->ce_part->setFocus();
                qiro::test::typeText(d->ce_part, QStringLiteral("T41-MOD"));
                QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
                d->ne_q->SetValue(1);
                QTest::mouseClick(d->bOk, Qt::LeftButton);
                added = !d->isVisible();
                if (d->isVisible())
                    d->reject();
            });
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        }
        // Without the line there is nothing to change. Leaving here lets the guard close the
        // window, and the assertion after the call reports the failure.
        if (!added)
            return;
        // The seller raises the quantity of the line she has just added.
        OnModal<Tsell_item_frm> change([&](Tsell_item_frm *d) {
            // The free stock must be the same as before the line was added: the piece the line
            // itself holds is not counted against it. Otherwise a seller could not raise a line up
            // to the last piece.
            freeShown = d->ne_freesum->Value();
            d->ne_q->setFocus();
            d->ne_q->SetValue(3);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            changed = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        w->DbGrid1->setFocus();
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        // Read while the window is still open, with the id of the voucher it has just created.
        // After this the handler ends and its guard closes the window.
        lineOnServer = serverValue(
            QStringLiteral("select quantity from move_temp_item where temp_head_id = %1 and art_id = 41111")
                .arg(w->temp_head_id));
    });
    Tdata_mod *data = Tdata_mod::Instance();
    const std::pair<int, QString> brand{data->CurrentBrandId(), data->CurrentBrandName()};
    const auto restoreBrand = qScopeGuard([&] { data->SetCurrentBrand(brand.first, brand.second); });
    data->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_counter"), {}, QString(), QStringLiteral("Open_counter")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(added) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(freeShown, freeStock);
    EXPECT_TRUE(changed) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lineOnServer.toDouble(), 3);
    // Three pieces are within the free stock, so no warning about the free quantity may come.
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("Szabad mennyiség")))
        << dialogs.messages().join(u'|').toStdString();
}

// A Ford Sprint part sold at the counter: a new line's sale type starts at 2 for a buyer of
// the exceptional customer type, at 3 under a prefix whose sales need not go to Sprint,
// else at 1, and may be changed; the written line opens again with the type it carries.
TEST_F(CounterTest, ASprintPartsSaleTypeStartsFromTheBuyerAndThePrefixAndTheLineKeepsIt)
{
    // The article carries a Sprint code, and that is what makes the editor show the sale type for
    // it.
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price, "
                       "sprint_code) values (41121, 'T41-SPRINT', 'Pult Sprint cikk', 1, 1, 3000, 'F')"));
    serverSql(
        QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                       "location, storeprice) values (41121, 41121, 1, 1, 1, 9, 'T41-S1', 1500)"));
    // The plain case gives 1, the exceptional buyer 2, and the prefix without reporting 3. The two
    // conditions are not combined here.
    const struct
    {
        const char *what;
        bool exceptional, notToSprint;
        int expected;
    } cases[] = {{"plain buyer", false, false, 1},
                 {"exceptional buyer", true, false, 2},
                 {"prefix not sent to Sprint", false, true, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the customer type of the round before, so each case starts from a plain buyer.
        serverSql(QStringLiteral("delete from customer_manager where cus_id = %1").arg(kCtBuyer));
        if (c.exceptional)
            serverSql(QStringLiteral("insert into customer_manager (id, cus_id, custype_id) values "
                                     "(41121, %1, 161)")
                          .arg(kCtBuyer));
        // The mark is set to null when it is not wanted, as the prefix row is shared by the three
        // rounds.
        serverSql(QStringLiteral("update prefix set sprint_not_need = %1 where prefix_value = 'PU'")
                      .arg(c.notToSprint ? QStringLiteral("'y'") : QStringLiteral("null")));
        int newType = -1, lineType = -1;
        bool newShown = false, newEditable = false, lineShown = false, added = false;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            w->customer_id = kCtBuyer;
            // The buyer's id was set directly, past the chooser, so his data has to be loaded by
            // hand. The sale type depends on them.
            w->customer_datas();
            w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(1));
            {
                OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                    d->ce_part->setFocus();
                    qiro::test::typeText(d->ce_part, QStringLiteral("T41-SPRINT"));
                    QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
                    // Asks whether the field would be seen once the editor is, so the answer does
                    // not depend on the editor being on the screen yet. The number is read after
                    // the part was looked up, because the type is set by then.
                    newShown = d->dbc_sprint_sale_type->isVisibleTo(d);
                    newType = d->dbc_sprint_sale_type->KeyValue().toInt();
                    newEditable = d->dbc_sprint_sale_type->isEnabled();
                    d->ne_q->SetValue(1);
                    QTest::mouseClick(d->bOk, Qt::LeftButton);
                    added = !d->isVisible();
                    if (d->isVisible())
                        d->reject();
                });
                QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            }
            if (!added)
                return;
            // Opens the written line again. The editor now has to show the type stored with the
            // line, and is closed without a change.
            OnModal<Tsell_item_frm> change([&](Tsell_item_frm *d) {
                lineShown = d->dbc_sprint_sale_type->isVisibleTo(d);
                lineType = d->dbc_sprint_sale_type->KeyValue().toInt();
                d->reject();
            });
            w->DbGrid1->setFocus();
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        });
        OpenCounterVoucher(nullptr, 0, QStringLiteral("PU"), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(added) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(newShown);
        EXPECT_EQ(newType, c.expected);
        EXPECT_TRUE(newEditable);
        EXPECT_TRUE(lineShown);
        EXPECT_EQ(lineType, c.expected);
        // The newest line that is not deleted is taken, since lines of earlier rounds may still be
        // in the table.
        EXPECT_EQ(serverValue(QStringLiteral("select sprint_sale_type_id from move_temp_item where art_id = "
                                             "41121 and deleted is null order by temp_id desc limit 1")),
                  QString::number(c.expected));
    }
}

// Checks the rule for the deadline by itself, without window and server. The days come from the
// payment type, from the buyer or from neither, and a prefix with a payment type of its own limits
// them.
TEST(CounterPayment, ThePaymentTypeGivesTheDeadlineDays)
{
    struct Case
    {
        const char *name;
        // Kind 1 is cash and gives no days whatever else is set, 2 is a transfer, and 3 is used
        // here together with the automatic payment.
        int kind;
        bool automat;
        int typeDays;
        // The first says that the chosen type is the buyer's own, the second that his deadline is
        // just the default one. His days count only with the first set and the second not set;
        // otherwise the days of the type apply.
        bool buyersType, buyersDefault;
        int buyerDays;
        // The limit is applied only when this is set. The buyer's 30 days remain 30 without it and
        // become 15 with a prefix of 15 days.
        bool prefixType;
        int prefixDays;
        const char *currency;
        bool refused;
        int days;
        // Says that the days were cut to the prefix's. The window needs it to tell the user; days
        // that were within the limit leave it false.
        bool overPrefix;
    };
    // The same transfer of 8 days gives 8 for another buyer's type, 30 when it is the buyer's own,
    // 15 under a prefix of 15 days, and 8 again when his deadline is just the default.
    const Case cases[] = {
        {"cash is due on the day", 1, false, 8, false, false, 30, false, 0, "HUF", false, 0, false},
        {"another type than the buyer's takes its own days", 2, false, 8, false, false, 30, false, 0, "HUF", false, 8,
         false},
        {"the buyer's own type takes his days", 2, false, 8, true, false, 30, false, 0, "HUF", false, 30, false},
        {"the buyer's type with his default deadline takes the type's days", 2, false, 8, true, true, 30, false, 0,
         "HUF", false, 8, false},
        {"no more days than the prefix allows", 2, false, 8, true, false, 30, true, 15, "HUF", false, 15, true},
        {"days within the prefix's stand", 2, false, 8, false, false, 30, true, 15, "HUF", false, 8, false},
        {"an automatic payment only in forint", 3, true, 0, false, false, 0, false, 0, "EUR", true, 0, false},
        {"an automatic payment in forint", 3, true, 0, false, false, 0, false, 0, "HUF", false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        qiro::parts::TCounterPayment p;
        p.kind = c.kind;
        p.bankAutomat = c.automat;
        p.payTypeDays = c.typeDays;
        p.buyersDefaultType = c.buyersType;
        p.buyersDeadlineIsDefault = c.buyersDefault;
        p.buyerDays = c.buyerDays;
        p.prefixHasPayType = c.prefixType;
        p.prefixDays = c.prefixDays;
        p.currencyCode = QString::fromLatin1(c.currency);
        const auto r = qiro::parts::CounterPaymentDays(p);
        EXPECT_EQ(r.refused, c.refused);
        EXPECT_EQ(r.days, c.days);
        EXPECT_EQ(r.overPrefix, c.overPrefix);
    }
}

} // namespace

namespace {

// Checks the rules that can stop a sale before anything is sent: a voucher of memo lines, a
// receipt over its limit, and lines that may not be sold.
TEST(CounterCompletion, ASaleStopsBeforeWritingOnLinesThatCannotBeSold)
{
    using qiro::parts::CounterMemoLinesOnly;
    EXPECT_TRUE(CounterMemoLinesOnly({8, 8}));
    // Order and tender lines do not go onto the invoice, so beside them the memo still stands
    // alone. One line of type 1, 7 or 12 is enough to change the answer, as the next checks show.
    EXPECT_TRUE(CounterMemoLinesOnly({3, 8, 6}));
    EXPECT_FALSE(CounterMemoLinesOnly({8, 7}));
    EXPECT_FALSE(CounterMemoLinesOnly({12, 8}));
    EXPECT_FALSE(CounterMemoLinesOnly({1}));
    // An empty voucher has no memo line either, so it does not count as one of memo lines only.
    EXPECT_FALSE(CounterMemoLinesOnly({}));

    using qiro::parts::TReceiptLimit;
    struct Limit
    {
        bool receipt;
        const char *limit, *gross;
        bool invoicePrefix;
        // Over the limit there are two outcomes: with an invoice prefix to go to, the voucher can
        // become an invoice; without one it is refused.
        TReceiptLimit expected;
    };
    // The limit itself is still allowed, and 100000.01 is the first amount over it. A limit of 0
    // means that there is none, and a voucher that is not a receipt is not measured at all.
    for (const Limit &l : {Limit{true, "100000", "100000", true, TReceiptLimit::Within},
                           Limit{true, "100000", "100000.01", true, TReceiptLimit::SwitchToInvoice},
                           Limit{true, "100000", "250000", false, TReceiptLimit::Refused},
                           Limit{true, "0", "250000", false, TReceiptLimit::Within},
                           Limit{false, "100", "250000", true, TReceiptLimit::Within}}) {
        SCOPED_TRACE(std::string(l.limit) + " " + l.gross);
        EXPECT_EQ(qiro::parts::CounterReceiptLimit(l.receipt, ctDec(l.limit), ctDec(l.gross), l.invoicePrefix),
                  l.expected);
    }

    using qiro::parts::TLineRefusal;
    // Besides the sound first line there are three faults: a price of zero at index 1, a value of
    // 90 at index 2, which is refused as a deleted order, and a -1 at index 3, which is refused as
    // faulty.
    const QList<qiro::parts::TCounterLineCheck> lines{{7, 0, 0, ctDec("100")},
                                                      {1, 0, 0, ctDec("0")},
                                                      {3, 0, 90, ctDec("5")},
                                                      {1, -1, 0, ctDec("5")}};
    TLineRefusal reason = TLineRefusal::None;
    EXPECT_EQ(qiro::parts::CounterRefusedLine(lines, true, reason), 1);
    EXPECT_EQ(reason, TLineRefusal::ZeroPrice);
    EXPECT_EQ(qiro::parts::CounterRefusedLine(lines, false, reason), 2);
    EXPECT_EQ(reason, TLineRefusal::DeletedOrder);
    // The index counts within the list that is passed: the faulty line is number 3 above and 0 in
    // this shortened list.
    EXPECT_EQ(qiro::parts::CounterRefusedLine(lines.mid(3), false, reason), 0);
    EXPECT_EQ(reason, TLineRefusal::Faulty);
    // With nothing to refuse the result is -1. The reason must be set back to none, as the
    // variable still holds the one from the call before.
    EXPECT_EQ(qiro::parts::CounterRefusedLine(lines.mid(0, 1), true, reason), -1);
    EXPECT_EQ(reason, TLineRefusal::None);

    // A hand discount (kind 9 here) must keep the user's minimum margin over the store
    // price; another discount kind or a part without a store price is not measured.
    struct Margin
    {
        const char *name;
        int discountId;
        const char *value, *quantity, *storePrice;
        bool refused;
    };
    // Discount kind 9 is the one set by hand, and 10 percent is the margin to keep. The calls
    // above leave the rule out, so the margin plays no part in them.
    const qiro::parts::TCounterMarginRule rule{9, ctDec("10")};
    // Two pieces at a store price of 1000 cost 2000, so the least value at 10 percent is 2200:
    // that passes and 2198 is refused. A value of 1000 would be far below, but passes under
    // another discount kind or without a store price.
    for (const Margin &m : {Margin{"9.9% over", 9, "2198", "2", "1000", true},
                            Margin{"10% over", 9, "2200", "2", "1000", false},
                            Margin{"another discount", 4, "1000", "2", "1000", false},
                            Margin{"no store price", 9, "1000", "2", "0", false}}) {
        SCOPED_TRACE(m.name);
        const QList<qiro::parts::TCounterLineCheck> line{
            {1, 0, 0, ctDec("1"), m.discountId, ctDec(m.value), ctDec(m.quantity), ctDec(m.storePrice)}};
        EXPECT_EQ(qiro::parts::CounterRefusedLine(line, false, reason, rule), m.refused ? 0 : -1);
        EXPECT_EQ(reason, m.refused ? TLineRefusal::BelowMargin : TLineRefusal::None);
    }
}

} // namespace

namespace {

// A foreign currency takes its rate for the performance date and the server converts the
// lines; a currency without a rate goes back to the one before and the lines stay.
TEST_F(CounterTest, AForeignCurrencyTakesItsRateOrGoesBack)
{
    seedVoucher();
    // Two foreign currencies, the first without any rate and the second with one of 400. The
    // rate's day lies before the voucher's, so it is the one in force on the performance date.
    serverSql(QStringLiteral("insert into currency (currency_id, name, iso_code, dec) values (41101, 'T41 pénz', "
                             "'T4P', 2), (41102, 'T41 árfolyamos', 'T4R', 2)"));
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (41101, 41102, "
                             "'2020-01-01 00:00:00', 400)"));
    QString backTo, backNet, rateShown;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The currency without a rate comes first: the window must return to currency 1 within
        // this call, and the line on the server must still hold 4000.
        w->cdb_currency->setCurrentIndex(w->cdb_currency->findData(41101));
        backTo = w->cdb_currency->currentData().toString();
        backNet = serverValue(QStringLiteral("select curr_netto from move_temp_item where temp_id = 41101"));
        // From the same voucher, unchanged by the failed attempt, the second currency is taken
        // with its rate.
        w->cdb_currency->setCurrentIndex(w->cdb_currency->findData(41102));
        rateShown = w->ne_rate->text();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(backTo, QStringLiteral("1"));
    EXPECT_EQ(backNet, QStringLiteral("4000"));
    EXPECT_EQ(rateShown, QStringLiteral("400,000000"));
    // The line is converted at the rate: 4000 / 400 = 10 and 1080 / 400 = 2.7. Its id happens to
    // equal that of a currency, but they are in different tables.
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto || '|' || curr_vat from move_temp_item where temp_id = "
                                         "41101")),
              QStringLiteral("10|2.7"));
    // The head must carry currency and rate as well, or the voucher would open with converted
    // lines under the old currency.
    EXPECT_EQ(serverValue(QStringLiteral("select currency_id || '|' || rate from move_temp_head where temp_head_id = %1")
                              .arg(kCtHead)),
              QStringLiteral("41102|400"));
}

// A suspended voucher in a foreign currency takes the rate of its performance date when it
// is continued: the rate it was left with gives way, and its lines follow the new rate.
TEST_F(CounterTest, AContinuedForeignVoucherTakesTheRateOfItsDate)
{
    seedVoucher();
    serverSql(QStringLiteral("insert into currency (currency_id, name, iso_code, dec) values (41103, 'T41 folytatott', "
                             "'T4F', 2)"));
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (41103, 41103, "
                             "'2020-01-01 00:00:00', 400)"));
    // The voucher is left with a rate of 380 while the table says 400, as if the rate had changed
    // in the meantime.
    serverSql(QStringLiteral("update move_temp_head set currency_id = 41103, rate = 380 where temp_head_id = %1").arg(kCtHead));
    QString rateShown;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Read right after the opening, so the new rate was taken without any action by the user.
        rateShown = w->ne_rate->text();
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rateShown, QStringLiteral("400,000000"));
    // 4000 / 400 = 10; with the rate of 380 it would have been about 10.53. The line was therefore
    // converted again and not just the head changed.
    EXPECT_EQ(serverValue(QStringLiteral("select curr_netto from move_temp_item where temp_id = 41101")),
              QStringLiteral("10"));
    EXPECT_EQ(serverValue(QStringLiteral("select rate from move_temp_head where temp_head_id = %1").arg(kCtHead)),
              QStringLiteral("400"));
}

// The sales direction picks the prefix of the pair: an export direction the export prefix
// (not for a tax warehouse or a group sale), the domestic one back; on an export prefix
// without a domestic pair a domestic buyer is refused.
TEST_F(CounterTest, TheSalesDirectionTakesThePrefixOfThePair)
{
    // The export partner of the counter's prefix, marked as export. Site and item types are added
    // below, as a prefix without item types opens no voucher.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_export) values "
                             "(41110, 'T41E', 1, 4, 2, 3, 1, 'T41 export pult', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41110, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41110, 1), (41110, 7), "
                             "(41110, 8)"));
    // The pair is stored at the domestic prefix, which names its export prefix. The way back from
    // the export prefix has to be found through this same entry.
    serverSql(QStringLiteral("update prefix set export_prefix = 41110 where prefix_value = 'PU'"));
    struct Step
    {
        int exportType;
        const char *prefix;
    };
    // A group sale is no export: from the export prefix it goes back to the domestic one.
    const Step steps[] = {{6, "PU"}, {2, "T41E"}, {7, "PU"}, {3, "T41E"}, {1, "PU"}};
    QStringList shown;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        for (const Step &s : steps) {
            w->export_type->setCurrentIndex(w->export_type->findData(s.exportType));
            // Both the shown prefix and the one the window works with are noted. They must change
            // together, or the voucher would be written under another prefix than the seller sees.
            shown << w->e_inv_number->currentText() + u'/' + w->current_prefix;
        }
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    OpenCounterVoucher(nullptr, 0, QStringLiteral("PU"), 0, false);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    QStringList expected;
    for (const Step &s : steps)
        expected << QString::fromLatin1(s.prefix) + u'/' + QString::fromLatin1(s.prefix);
    EXPECT_EQ(shown, expected);

    // Without the pair's domestic prefix a domestic buyer cannot be chosen.
    serverSql(QStringLiteral("update prefix set export_prefix = null where prefix_value = 'PU'"));
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previous = chooser;
    const auto restore = qScopeGuard([&] { chooser = previous; });
    chooser = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = kCtBuyer;
        edit->setText(QStringLiteral("T41 Pult Vevő Bt."));
        memo->setPlainText(QStringLiteral("-"));
        return true;
    };
    int buyer = -1;
    QString buyerText;
    OnModal<Tcounter_frm> exportForm([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
        buyer = w->customer_id;
        buyerText = w->cb_customer->text();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    const qsizetype before = dialogs.messages().size();
    OpenCounterVoucher(nullptr, 0, QStringLiteral("T41E"), 0, false);
    ASSERT_TRUE(exportForm.answered());
    EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("Belföldi vevő")))
        << dialogs.messages().mid(before).join(u'|').toStdString();
    // The chooser had already set an id and a name. The refusal must undo both, so no buyer is
    // left half chosen.
    EXPECT_EQ(buyer, 0);
    EXPECT_TRUE(buyerText.isEmpty());
}

// A vehicle found by its plate brings its customer as the buyer; the voucher's head keeps
// the vehicle.
TEST_F(CounterTest, AVehicleFoundByItsPlateBringsItsCustomer)
{
    seedVoucher();
    // A second customer who has nothing to do with the seeded voucher, so his name can get into
    // the window only through the vehicle.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                             "(41120, 'T41 Autós Kft.', '8000', 'Székesfehérvár', 'Palotai út 4.')"));
    // Payer and owner are the same customer, so it does not matter for this test which of the two
    // becomes the buyer.
    serverSql(QStringLiteral("insert into car (car_id, ref_id, lic_plate_num, vin_number, brand_id, modell, payer, "
                             "owner, stock_type, car_guid) values (41120, 41120, 'TPU-411', 'WDB41100000000001', 1, "
                             "'T41 típus', 41120, 41120, 0, '7E1C0A52-0000-4000-8000-000000041120')"));
    int buyer = -1;
    QString buyerText, vin;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The plate is put into the field and the button beside it starts the search. The vehicle
        // window that opens is confirmed as it is, so the plate has to have found the car already.
        w->eb_lic_plate_num->setText(QStringLiteral("TPU-411"));
        OnModal<TfrmVHC> chooser([](TfrmVHC *v) { QTest::mouseClick(v->bOK, Qt::LeftButton); }, 5000);
        QTest::mouseClick(w->eb_lic_plate_num->Button(), Qt::LeftButton);
        buyer = w->customer_id;
        buyerText = w->cb_customer->text();
        vin = w->eb_vin->text();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(buyer, 41120);
    EXPECT_EQ(buyerText, QStringLiteral("T41 Autós Kft."));
    EXPECT_EQ(vin, QStringLiteral("WDB41100000000001"));
    // The voucher was kept, and its head must hold the car and the new buyer in place of the
    // seeded one.
    EXPECT_EQ(serverValue(QStringLiteral("select car_id || '|' || customer from move_temp_head where temp_head_id = %1")
                              .arg(kCtHead)),
              QStringLiteral("41120|41120"));
}

// In a Mercedes session with XENTRY the counter opens a parts list for its voucher, the
// parts put on it come in as sale lines (an unknown number named), and dropping the
// voucher asks about the list and deletes it with the voucher.
TEST_F(CounterTest, TheXentryPartsListBecomesLinesAndGoesWithTheDroppedVoucher)
{
    // The interface may already be installed in the demo data, so an existing row is left alone.
    serverSql(QStringLiteral("insert or ignore into installed_interface (name) values ('MercedesXentryDmsInterface')"));
    // User, password and address of the service must not be empty for the list to be offered. Any
    // text does, as the page is not really opened.
    for (const char *part : {"user_name", "user_pass", "service_endpoint_url"})
        serverSql(QStringLiteral("update system_params set str_value = 'x' where code = 'mercedes_xentry_srsds_%1_prod'")
                      .arg(QLatin1String(part)));
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (41130, 'MERCEDES')"));
    // The interface and the parameters were changed after the first login, so the session is
    // started again and rights and module follow.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterPartsModule();
    dm->SetCurrentBrand(41130, QStringLiteral("MERCEDES"));
    QList<QUrl> opened;
    // Catches the page that would open in the browser and keeps its address for the check. The
    // function returns the opener in use before, which the guard puts back.
    const qiro::UrlOpener previous = qiro::SetUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    const auto restoreOpener = qScopeGuard([&] { qiro::SetUrlOpener(previous); });
    int head = 0;
    bool boxShown = false, importBefore = true, idShown = false;
    QString list, line;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        boxShown = w->chk_uses_xentry->isVisible() && w->chk_uses_xentry->isChecked();
        // Before a list exists there is nothing to import, so the button must still be off.
        importBefore = w->btnECAT->isEnabled();
        QTest::mouseClick(w->b_start_EPC, Qt::LeftButton);
        // Read after the click, because the new voucher had no id before: starting the list needs
        // one and so creates the head. The list's number is built from it.
        head = w->temp_head_id;
        list = QStringLiteral("PL-1-%1").arg(head);
        idShown = w->e_xentry_id->isVisible() && w->e_xentry_id->text() == QString::number(head);
        // The rows stand for what a user would have put on the list: two pieces of a known part
        // and one of a number that no article has.
        serverSql(QStringLiteral("insert into xentry_parts_list_item values ('%1', 1, '1K0615301AA', 2), ('%1', 2, "
                                 "'T41-NINCS-XENTRY', 1)")
                      .arg(list));
        QTest::mouseClick(w->btnECAT, Qt::LeftButton);
        // The unknown number makes no line, so one line is expected: type 1, article 1, quantity
        // 2.
        line = serverValue(QStringLiteral("select temptype_id || ' ' || art_id || ' ' || quantity from move_temp_item "
                                          "where temp_head_id = %1")
                               .arg(head));
        // Two questions come on closing. The first is answered here by dropping the voucher, the
        // second, about the parts list, by the yes queued below.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    OpenCounterVoucher(nullptr, 0, QStringLiteral("PU"), 0, false);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(boxShown);
    EXPECT_FALSE(importBefore);
    ASSERT_GT(head, 0);
    EXPECT_TRUE(idShown);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().toString().endsWith(list)) << opened.first().toString().toStdString();
    EXPECT_EQ(line, QStringLiteral("1 1 2"));
    const QString said = dialogs.messages().join(u'|');
    // The unknown number must be named once, so the seller knows what is missing from the voucher.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("T41-NINCS-XENTRY")).size(), 1) << said.toStdString();
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("XENTRY bevásárló lista tartozik")).size(), 1)
        << said.toStdString();
    // The list is marked as deleted and stays in its table, while the voucher's head is really
    // removed.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from xentry_parts_list where partslistid = '%1'").arg(list)),
              QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(head)),
              QStringLiteral("0"));
}

} // namespace

namespace {

// Lines taken from elsewhere: a stock row becomes a part line from its stock, the buyer's
// open order item an order-bound line, each loaded on the server; without a buyer the
// order and tender sources stay off.
TEST_F(CounterTest, StockRowsAndOpenOrdersBecomeLines)
{
    seedVoucher();
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (41140, 'T41-PULT', 'Pult cikk 41', 1, 1, 3000)"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                             "location, storeprice) values (41140, 41140, 1, 1, 1, 5, 'T41-A1', 1500)"));
    // An open order of the same buyer. Its item below asks for two pieces at 2800, lower than the
    // list price of 3000, so the line's price shows where it came from.
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                             "order_year, order_serial, order_cre_date, order_state_id, cre_usr) values (41140, %1, 1, "
                             "'VR', 2026, 41140, '2026-12-01 09:00:00', 30, 1)")
                  .arg(kCtBuyer));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, reserved_quantity, order_price, order_state_id, "
                             "site_id, cus_id) values (41140, 41140, 1, 41140, 2, 0, 2, 2800, 30, 1, %1)")
                  .arg(kCtBuyer));
    auto &store = TPartsServices::OpenStoreListChooserSlot();
    auto &orders = TPartsServices::ShowBuyerOrdersSlot();
    const auto previousStore = store;
    const auto previousOrders = orders;
    const auto restore = qScopeGuard([&] {
        store = previousStore;
        orders = previousOrders;
    });
    // Stands in for the stock window and chooses the one stock row. Only the row's id is given;
    // the counter has to find the part, warehouse and place from it.
    store = [](TStoreListChoice &choice) {
        choice.chosen = {41140};
        return true;
    };
    TBuyerOrdersRequest asked;
    orders = [&](TBuyerOrdersRequest &request) {
        // The request is copied before the answer is written into it, so the test can check what
        // the counter asked for.
        asked = request;
        request.chosen = {41140};
        return true;
    };
    QString stockLine, orderLine;
    bool ordersEnabled = false, ordersWithoutBuyer = true;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        ordersEnabled = w->b_orders->isEnabled();
        QTest::mouseClick(w->b_store, Qt::LeftButton);
        // The same article comes onto the voucher twice, from stock and from the order. The
        // missing order id picks out the stock line.
        stockLine = serverValue(QStringLiteral("select temptype_id || '|' || quantity || '|' || from_id || '|' || "
                                               "locator from move_temp_item where temp_head_id = %1 and art_id = 41140 "
                                               "and buyer_order is null")
                                    .arg(kCtHead));
        QTest::mouseClick(w->b_orders, Qt::LeftButton);
        orderLine = serverValue(QStringLiteral("select quantity || '|' || price from move_temp_item where "
                                               "temp_head_id = %1 and buyer_order = 41140")
                                    .arg(kCtHead));
        // Typing over the buyer forgets him: no orders or tenders of nobody.
        qiro::test::typeText(w->cb_customer, QStringLiteral("x"));
        // Either button still being on would be wrong: without a buyer there is nobody whose
        // orders or tenders could be shown.
        ordersWithoutBuyer = w->b_orders->isEnabled() || w->b_tender->isEnabled();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(ordersEnabled);
    EXPECT_EQ(stockLine, QStringLiteral("1|1|1|T41-A1"));
    // The orders are asked for the voucher's buyer, and the order types and states are restricted
    // to those the counter can sell from.
    EXPECT_EQ(asked.customerId, kCtBuyer);
    EXPECT_EQ(asked.orderTypes, QStringLiteral("1,13,15"));
    EXPECT_EQ(asked.stateMask, 24);
    // The whole ordered quantity of 2 comes over, at the order's price and not at the list price.
    EXPECT_EQ(orderLine, QStringLiteral("2|2800"));
    EXPECT_FALSE(ordersWithoutBuyer);
}

// A scanned barcode of a part already on the voucher opens its line, one of another part
// starts a new part line with the code for the part lookup, one that names no part is
// told and adds nothing.
TEST_F(CounterTest, AScannedPartOpensItsLineOrStartsANewOne)
{
    seedVoucher();
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (41150, 'T41-SCAN', 'Olvasott cikk 41', 1, 1, 1000)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, "
                             "curr_vat, from_type, from_id) values (41150, %1, 1, 5, 41150, 'Olvasott cikk 41', 1, "
                             "1000, 1000, 1000, 1000, 1, 27, 270, 270, 1, 1)")
                  .arg(kCtHead));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (41151, 'T41-UJ', 'Új cikk 41', 1, 1, 800)"));
    // The barcodes are stored as search values of the two articles. The scanned code is not the
    // part number, so it has to be looked up first.
    serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (41150, '3', "
                             "'5990041150'), (41151, '3', '5990041151')"));
    QList<TSaleArticleItemRequest> edited;
    auto &editor = TInvoicingServices::ArticleItemEditorSlot();
    const auto previous = editor;
    const auto restore = qScopeGuard([&] { editor = previous; });
    // Notes each request for the line editor and answers as if the user cancelled. The voucher is
    // therefore not changed by any of the scans.
    editor = [&](TSaleArticleItemRequest &request) {
        edited << request;
        return false;
    };
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The type is set to the non-article line on purpose: a scan has to open a part line all
        // the same.
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(7));
        // The scanner types its prefix, the code and its suffix wherever the focus is.
        w->DbGrid1->setFocus();
        // The code is typed between the two marks that a scanner sends. They are set by the
        // parameters held further down, where 35 and 36 are the character codes of "#" and "$".
        QTest::keyClicks(w->DbGrid1, QStringLiteral("#5990041150$"));
        // The same code once more, this time handed over directly as a scanned text, so both ways
        // into the window are covered.
        w->ZFormScan(QStringLiteral("5990041150"));
        w->ZFormScan(QStringLiteral("5990041151"));
        w->ZFormScan(QStringLiteral("5990041999"));
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // Set before the window opens, though written after its handler: the handler runs inside the
    // opening call below.
    const auto scanner = holdSysParam(QStringLiteral("barcode_prefix"), QStringLiteral("num_value"), QStringLiteral("35"));
    const auto suffix = holdSysParam(QStringLiteral("barcode_suffix"), QStringLiteral("num_value"), QStringLiteral("36"));
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // Four scans give three requests, because the last code belongs to no article.
    ASSERT_EQ(edited.size(), 3) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(edited.at(0).itemId, 41150) << "the typed scan";
    EXPECT_EQ(edited.at(1).itemId, 41150);
    // An id of 0 stands for a new line. The code goes along as the text to look up, so the editor
    // can find the part by itself.
    EXPECT_EQ(edited.at(2).itemId, 0);
    EXPECT_EQ(edited.at(2).lookupText, QStringLiteral("5990041151"));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Hibás vonalkód")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// Ok with order and tender lines: one server call writes the invoice of the sold lines,
// the buyer order of the order lines and the tender of the tender lines, each numbered by
// its prefix and named; nothing of the voucher is left.
TEST_F(CounterTest, TheInvoiceTheBuyerOrderAndTheTenderAreWrittenInOneCall)
{
    seedVoucher();
    // Both lines get a real article, as they become items of an order and a tender this time.
    serverSql(QStringLiteral("update move_temp_item set art_id = 1 where temp_id in (41103, 41104)"));
    // Printing after the write is decided for the order and the tender by their own prefixes, so
    // both are switched on here.
    serverSql(QStringLiteral("update prefix set autoprint = 'Y' where prefix_value in ('VR', 'AJ')"));
    // The three print functions are replaced, so nothing is printed and each notes the id it was
    // asked for. All three are put back by one guard.
    auto &invoicePrint = TInvoicingServices::InvoicePrinterSlot();
    auto &orderPrint = TPartsServices::PrintBuyerOrderSlot();
    auto &tenderPrint = TPartsServices::PrintWrittenTenderSlot();
    const auto previousInvoicePrint = invoicePrint;
    const auto previousOrderPrint = orderPrint;
    const auto previousTenderPrint = tenderPrint;
    const auto restorePrints = qScopeGuard([&] {
        invoicePrint = previousInvoicePrint;
        orderPrint = previousOrderPrint;
        tenderPrint = previousTenderPrint;
    });
    QList<int> printedInvoices, printedOrders, printedTenders;
    tenderPrint = [&](QWidget *, int id) {
        printedTenders << id;
        return true;
    };
    invoicePrint = [&](QWidget *, int id, bool) {
        printedInvoices << id;
        return true;
    };
    orderPrint = [&](QWidget *, int id) {
        printedOrders << id;
        return true;
    };
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->chk_print_after_write->setChecked(true);
        // The prefixes of the order and the tender are given beforehand, so the sale can number
        // all three documents without a choice in between.
        w->order_prefix = QStringLiteral("VR");
        w->tender_prefix = QStringLiteral("AJ");
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    const QString said = dialogs.messages().join(u'|');
    const QString invoice =
        serverValue(QStringLiteral("select filing_prefix || '|' || gross_value from invoice where cus_id = %1").arg(kCtBuyer));
    // The printed form of the number, the article, the quantity and the price. The price of 2000
    // is the one of the voucher's order line.
    const QString order = serverValue(
        QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) || '|' || b.art_id || '|' || "
                       "b.ordered_quantity || '|' || b.order_price from buyer_order_head h join buyer_order b on "
                       "b.buyer_order_head_id = h.buyer_order_head_id where h.cus_id = %1 and h.order_prefix = 'VR'")
            .arg(kCtBuyer));
    const QString tender = serverValue(
        QStringLiteral("select prefix_str(h.ten_prefix, h.ten_year, h.ten_serial) || '|' || t.art_id || '|' || t.price "
                       "from tender_head h join tender_item t on t.ten_id = h.ten_id where h.cus_id = %1")
            .arg(kCtBuyer));
    EXPECT_TRUE(invoice.endsWith(QStringLiteral("|5080"))) << invoice.toStdString();
    EXPECT_TRUE(order.endsWith(QStringLiteral("|1|1|2000"))) << order.toStdString();
    EXPECT_TRUE(tender.endsWith(QStringLiteral("|1|500"))) << tender.toStdString();
    // Each document must have a number and each number must be in the messages, as the seller
    // passes them on to the buyer. Padding around the number is cut off before it is searched.
    for (const QString &number : {invoice.section(u'|', 0, 0), order.section(u'|', 0, 0), tender.section(u'|', 0, 0)})
        EXPECT_TRUE(!number.trimmed().isEmpty() && said.contains(number.trimmed()))
            << number.toStdString() << " | " << said.toStdString();
    EXPECT_EQ(lineCount(), QStringLiteral("0"));
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
    // Printed after writing: the invoice, and the order and the tender whose prefixes print.
    EXPECT_EQ(printedInvoices,
              QList<int>{serverValue(QStringLiteral("select inv_id from invoice where cus_id = %1").arg(kCtBuyer)).toInt()});
    // The ids handed to the printing must be those of the documents just written, and each must
    // have been asked for once.
    EXPECT_EQ(printedOrders, QList<int>{serverValue(QStringLiteral("select buyer_order_head_id from buyer_order_head "
                                                                   "where cus_id = %1 and order_prefix = 'VR'")
                                                        .arg(kCtBuyer))
                                            .toInt()});
    EXPECT_EQ(printedTenders,
              QList<int>{serverValue(QStringLiteral("select ten_id from tender_head where cus_id = %1").arg(kCtBuyer)).toInt()});
}

} // namespace

namespace {

// A line dragged onto another row takes that row's place on the server, the others
// renumbered; a press and release without a move drags nothing.
TEST_F(CounterTest, ALineDraggedOntoAnotherTakesItsPlace)
{
    seedVoucher();
    QString order;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Mouse events of a grid arrive at its viewport, so the clicks go there and the points are
        // measured in it.
        QWidget *view = w->DbGrid1->viewport();
        // A point inside the row: its upper edge plus half its height. It is worked out from the
        // grid, so row heights do not have to be known.
        const auto rowPoint = [w](int row) {
            return QPoint(20, w->DbGrid1->rowViewportPosition(row) + w->DbGrid1->rowHeight(row) / 2);
        };
        // A click is no drag.
        QTest::mouseClick(view, Qt::LeftButton, {}, rowPoint(0));
        // Press, two moves and release, passing over the row in between as a hand would. A release
        // without a move must not count as a drag, which the click above tries out.
        QTest::mousePress(view, Qt::LeftButton, {}, rowPoint(0));
        QTest::mouseMove(view, rowPoint(1));
        QTest::mouseMove(view, rowPoint(2));
        QTest::mouseRelease(view, Qt::LeftButton, {}, rowPoint(2));
        // Sorted by the item numbers, as the new place is stored there. The first line, dragged to
        // the third row, must stand between the order line and the tender line.
        order = serverValue(QStringLiteral("select group_concat(temp_id, ',') from (select temp_id from "
                                           "move_temp_item where temp_head_id = %1 order by item_no)")
                                .arg(kCtHead));
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(order, QStringLiteral("41102,41103,41101,41104"));
}

} // namespace

namespace {

// A sale to an EU buyer with a tax number (sales direction 2) is not written while the own
// site has no EU tax number; with one it is.
TEST_F(CounterTest, AnEuSaleNeedsTheOwnEuTaxNumber)
{
    struct Case
    {
        // The value is a piece of SQL, so the text needs its own quotes in it while null stands
        // without.
        const char *name, *euNumber;
        bool written;
    };
    const Case cases[] = {{"without", "null", false}, {"with", "'HU12345678'", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedVoucher();
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)")
                      .arg(kCtHead));
        // Direction 2 is the sale to a buyer in the EU. The domestic direction of the seeded head
        // would not ask for the number.
        serverSql(QStringLiteral("update move_temp_head set pexport = '2' where temp_head_id = %1").arg(kCtHead));
        serverSql(QStringLiteral("update site set eu_tax_number = %1 where site_id = 1")
                      .arg(QString::fromLatin1(c.euNumber)));
        // The site's tax number was changed after the last login, so the session is started again
        // to work with the new one.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            // Dropping is needed just for the refused sale, so that the next round can seed the
            // same ids. In the other round the voucher was sold and the question does not come.
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        const QString said = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(said.contains(QStringLiteral("közösségi adószáma")), !c.written) << said.toStdString();
        // The refused case stands first, so the one invoice counted in the second round can only
        // be from that round.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)),
                  c.written ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

} // namespace

namespace {

// The receipt/invoice button switches the voucher to the other prefix of its pair; as a
// receipt it keeps no order or tender lines; and back.
// Outside Hungary a receipt without a buyer is made out to the installation's receipt
// customer, whom the clerk changes only where the installation lets him; the invoice the
// receipt is switched to asks for the real buyer. A Hungarian receipt takes no stand-in.
TEST_F(CounterTest, AReceiptOutsideHungaryIsMadeOutToTheReceiptCustomer)
{
    // A receipt prefix that takes non-article and memo lines. The pair is made below by naming it
    // at the counter's prefix.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41170, 'TPUR', 1, 4, 2, 3, 1, 'T41 pult nyugta', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41170, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41170, 7), (41170, 8)"));
    serverSql(QStringLiteral("update prefix set receipt_prefix = 41170 where prefix_value = 'PU'"));
    // The customer a receipt is made out to when there is no buyer. The parameter is set for all
    // cases, so the Hungarian case shows that it is the country that decides.
    const auto standIn = holdSysParam(QStringLiteral("receipt_customer"), QStringLiteral("num_value"),
                                      QStringLiteral("104"));
    struct Case
    {
        const char *name;
        const char *country;
        bool changeAllowed;
        bool standInTaken;
        // Whether the clerk is kept from changing the buyer on the receipt. This must end when the
        // voucher becomes an invoice, whatever the setting says.
        bool buyerFixed;
    };
    const Case cases[] = {
        {"Hungary", "HU", false, false, false},
        {"Slovakia, the buyer fixed", "SK", false, true, true},
        {"Slovakia, the buyer free", "SK", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The country is held before the login because it is read there. Held afterwards, it would
        // have no effect on the window.
        const auto locality =
            holdSysParam(QStringLiteral("locality_version"), QStringLiteral("str_value"), QString::fromLatin1(c.country));
        const qiro::test::FlagSetting change(server.port(), QStringLiteral("receipt_customer_change"), c.changeAllowed);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(Tdata_mod::Instance()->UserRightsText());
        int buyer = -1, buyerAsInvoice = -1;
        QString shown, shownAsInvoice;
        bool fixed = false, fixedAsInvoice = true;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            buyer = w->customer_id;
            shown = w->cb_customer->text();
            fixed = w->cb_customer->SoftDisabled();
            QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
            // As an invoice the voucher must have no buyer again, as the receipt customer is no
            // real one.
            buyerAsInvoice = w->customer_id;
            shownAsInvoice = w->cb_customer->text();
            fixedAsInvoice = w->cb_customer->SoftDisabled();
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        OpenCounterVoucher(nullptr, 0, QStringLiteral("TPUR"), 0, false);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(buyer, c.standInTaken ? 104 : 0) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("Autóház Kelet Kft.")), c.standInTaken) << shown.toStdString();
        EXPECT_EQ(fixed, c.buyerFixed);
        EXPECT_EQ(buyerAsInvoice, 0);
        EXPECT_TRUE(shownAsInvoice.isEmpty()) << shownAsInvoice.toStdString();
        EXPECT_FALSE(fixedAsInvoice);
    }
}

// A receipt customer without a cash payment type to pay with: said so, and the voucher is
// made on the invoice prefix of the pair.
TEST_F(CounterTest, AReceiptCustomerWithoutACashPaymentTypeTurnsTheReceiptIntoAnInvoice)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41170, 'TPUR', 1, 4, 2, 3, 1, 'T41 pult nyugta', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41170, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41170, 7), (41170, 8)"));
    serverSql(QStringLiteral("update prefix set receipt_prefix = 41170 where prefix_value = 'PU'"));
    // Takes the default mark from all cash payment types, so none can be found for the receipt
    // customer.
    serverSql(QStringLiteral("update paytype set default_flg = null where ptype_type = 1"));
    const auto standIn = holdSysParam(QStringLiteral("receipt_customer"), QStringLiteral("num_value"),
                                      QStringLiteral("104"));
    const auto locality = holdSysParam(QStringLiteral("locality_version"), QStringLiteral("str_value"),
                                       QStringLiteral("SK"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(Tdata_mod::Instance()->UserRightsText());
    QString prefix;
    bool receipt = true;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Read without any click: the window changes to the invoice prefix while it opens.
        prefix = w->current_prefix;
        receipt = w->is_receipt;
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    OpenCounterVoucher(nullptr, 0, QStringLiteral("TPUR"), 0, false);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // Told exactly once, although the change of prefix goes through the same preparation of the
    // voucher again.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Nincs alapértelmezett készpénzes fizetési mód!")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(prefix, QStringLiteral("PU"));
    EXPECT_FALSE(receipt);
}

TEST_F(CounterTest, TheVoucherSwitchesBetweenReceiptAndInvoice)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41160, 'TPUN', 1, 4, 2, 3, 1, 'T41 pult nyugta', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41160, 1)"));
    // This receipt prefix takes part lines too, so what leaves the voucher on the switch is due to
    // the receipt and not to the item types for sales.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41160, 1), (41160, 7), "
                             "(41160, 8)"));
    serverSql(QStringLiteral("update prefix set receipt_prefix = 41160 where prefix_value = 'PU'"));
    seedVoucher();
    QStringList shown;
    QString headPrefix, linesLeft;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The button is named after what a click would do, so the text must change with the
        // prefix. Prefix and text are noted together after the first click.
        shown << w->btn_receipt_invoice->text();
        QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
        shown << w->e_inv_number->currentText() + u'/' + w->btn_receipt_invoice->text();
        // Read on the server right after the switch: the head must already hold the new prefix, or
        // the voucher would be sold under the old one.
        headPrefix = serverValue(QStringLiteral("select prefix from move_temp_head where temp_head_id = %1").arg(kCtHead));
        linesLeft = lineCount();
        QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
        shown << w->e_inv_number->currentText();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Blokkot készít számla helyett"),
                                  QStringLiteral("TPUN/Számlát készít blokk helyett"), QStringLiteral("PU")}));
    EXPECT_EQ(headPrefix, QStringLiteral("TPUN")) << dialogs.messages().join(u'|').toStdString();
    // The fee and the memo stay, the order and the tender line are gone.
    EXPECT_EQ(linesLeft, QStringLiteral("2"));
    EXPECT_EQ(serverValue(QStringLiteral("select prefix from move_temp_head where temp_head_id = %1").arg(kCtHead)),
              QStringLiteral("PU"));
}

// A receipt's dates are those of the day it is given: its performance, creation and
// deadline dates cannot be changed; an invoice's performance and deadline dates can, and
// its creation date too unless invoices are made out on the server's day.
TEST_F(CounterTest, AReceiptsDatesAreFixedAndAnInvoicesCreationDateFollowsTheInstallation)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41161, 'TPUD', 1, 4, 2, 3, 1, 'T41 pult nyugta', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41161, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41161, 1), (41161, 7), "
                             "(41161, 8)"));
    serverSql(QStringLiteral("update prefix set receipt_prefix = 41161 where prefix_value = 'PU'"));
    // The parameter may be missing in the demo data, and the helper that sets it can only update a
    // row that is there.
    serverSql(QStringLiteral("insert or ignore into system_params (code, params_type) values "
                             "('inv_cre_date_sysdate', 'F')"));
    seedVoucher();
    struct Case
    {
        const char *creDateSysdate;
        bool invoiceCreation;
    };
    for (const Case c : {Case{"", true}, Case{"y", false}}) {
        SCOPED_TRACE(c.creDateSysdate);
        const auto sysdate = holdSysParam(QStringLiteral("inv_cre_date_sysdate"), QStringLiteral("flag"),
                                          QString::fromLatin1(c.creDateSysdate));
        QList<bool> invoice, receipt, back;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // Performance, creation and deadline, in this order. It is asked three times: as an
            // invoice, as a receipt, and as an invoice again.
            const auto dates = [w] {
                return QList<bool>{w->de_perform_d->isEnabled(), w->de_create_d->isEnabled(),
                                   w->de_deadline_d->isEnabled()};
            };
            invoice = dates();
            QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
            receipt = dates();
            QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
            back = dates();
            // Kept, so the second case opens the same voucher.
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        // Only the creation date depends on the setting; performance and deadline can be changed
        // on an invoice in both cases.
        const QList<bool> invoiceDates{true, c.invoiceCreation, true};
        EXPECT_EQ(invoice, invoiceDates);
        EXPECT_EQ(receipt, (QList<bool>{false, false, false}));
        EXPECT_EQ(back, invoiceDates);
    }
}

} // namespace

namespace {

// "Sale" shows the counter's sale without writing it: the window says that the counter's "Ok"
// writes and prints the sale, offers no print of its own, and a press of it records no
// invoice of the voucher.
TEST_F(CounterTest, TheSaleWindowOfTheCounterSaysWhereTheSaleIsMadeAndRecordsNoInvoice)
{
    seedVoucher();
    // All invoices are counted and not just the buyer's, so one written without a buyer would be
    // noticed too.
    const QString invoices = QStringLiteral("select count(*) from invoice");
    const QString before = serverValue(invoices);
    QString title, okTip, printTip, note;
    bool printOffered = true, noteShown = false;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The sales window opens from the counter and blocks it, so everything about it is read
        // here and it is closed before the counter goes on.
        OnModal<Tsell_frm> sale([&](Tsell_frm *s) {
            title = s->windowTitle();
            okTip = s->b_Ok->toolTip();
            printTip = s->b_print->toolTip();
            printOffered = s->b_print->isEnabled();
            // Said in the window beside the greyed Ok, not only in its tooltip.
            if (auto *label = s->findChild<QLabel *>(QStringLiteral("l_counter_note"))) {
                noteShown = label->isVisible();
                note = label->text();
            }
            // The button is off, so the click must have no effect. It is pressed all the same, and
            // the count of invoices at the end shows that nothing was written.
            QTest::mouseClick(s->b_print, Qt::LeftButton);
            QTest::mouseClick(s->b_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_sales, Qt::LeftButton);
        ASSERT_TRUE(sale.answered());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(printOffered);
    EXPECT_TRUE(noteShown);
    // Title, both tooltips and the note must all name the counter's Ok as the place where the sale
    // is made.
    for (const QString &said : {title, okTip, printTip, note})
        EXPECT_TRUE(said.contains(QStringLiteral("Pult „Ok” gombja"))) << said.toStdString();
    EXPECT_EQ(serverValue(invoices), before);
}

// "Sale", "Order" and "Tender" show the voucher's lines of their kind in their own windows:
// the sales window its sale lines only, adding and writing nothing, the order window its
// order lines with its writing left to the counter; neither takes the voucher or its lock
// from the counter, which keeps every line when it sets the voucher aside.
TEST_F(CounterTest, TheSaleAndOrderWindowsShowTheirLinesOfTheVoucher)
{
    seedVoucher();
    // Each value starts at the opposite of what is expected, so a window that did not open fails
    // the checks.
    bool salesOn = false, ordersOn = false, tendersOn = false, saleAdds = true, saleWrites = true;
    bool orderShown = false, orderWrites = true, orderBackHidden = false, orderGone = false;
    int saleRows = -1, orderRows = -1;
    bool tenderShown = false, tenderWrites = true, tenderBackHidden = false;
    QString lockAfterSale, lockAfterOrder;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        salesOn = w->btn_sales->isEnabled();
        ordersOn = w->btn_orders->isEnabled();
        tendersOn = w->btn_tenders->isEnabled();
        OnModal<Tsell_frm> sale([&](Tsell_frm *s) {
            saleRows = s->tv_items->RowCount();
            saleAdds = s->B_new_rec->isEnabled();
            saleWrites = s->b_Ok->isEnabled();
            QTest::mouseClick(s->b_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_sales, Qt::LeftButton);
        ASSERT_TRUE(sale.answered());
        // The lock is looked at after each of the windows: they work on the same voucher, and
        // closing one must not release what the counter still holds.
        lockAfterSale = lockCount();
        w->order_prefix = QStringLiteral("VR");
        QTest::mouseClick(w->btn_orders, Qt::LeftButton);
        // The order window does not block the counter, so it can be used right after the click.
        // The counter keeps a guarded pointer to it, which is cast to the real type here.
        auto *order = qobject_cast<TBuyer_order_vou_frm *>(w->order_form.data());
        if (order) {
            orderShown = order->isVisible();
            orderRows = order->DbGrid1->RowCount();
            orderWrites = order->b_Ok->isEnabled();
            QTest::mouseClick(order->b_close, Qt::LeftButton);
            // Closing just hides the window; it is kept for the next time. It is destroyed with
            // the counter, which the null pointer at the end of the handler shows.
            orderBackHidden = !order->isVisible();
        }
        lockAfterOrder = lockCount();
        w->tender_prefix = QStringLiteral("AJ");
        QTest::mouseClick(w->btn_tenders, Qt::LeftButton);
        // The tender window beside the counter shows the counter's lines and writes nothing.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *tender = qobject_cast<Tten_vou_frm *>(top); tender && tender->isVisible()) {
                tenderShown = true;
                // The window may neither write nor add lines, so one of the two buttons being on
                // is already wrong.
                tenderWrites = tender->b_Ok->isEnabled() || tender->b_new->isEnabled();
                QTest::mouseClick(tender->b_cancel, Qt::LeftButton);
                tenderBackHidden = !tender->isVisible();
            }
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        orderGone = w->order_form.isNull();
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(salesOn && ordersOn && tendersOn);
    // The fee and the memo are the sale lines; the order window below has the one order line.
    EXPECT_EQ(saleRows, 2);
    EXPECT_FALSE(saleAdds);
    EXPECT_FALSE(saleWrites);
    EXPECT_EQ(lockAfterSale, QStringLiteral("1"));
    EXPECT_TRUE(orderShown);
    EXPECT_EQ(orderRows, 1);
    EXPECT_FALSE(orderWrites);
    EXPECT_TRUE(orderBackHidden);
    EXPECT_EQ(lockAfterOrder, QStringLiteral("1"));
    EXPECT_TRUE(tenderShown);
    EXPECT_FALSE(tenderWrites);
    EXPECT_TRUE(tenderBackHidden);
    EXPECT_EQ(lineCount(), QStringLiteral("4"));
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
    EXPECT_TRUE(orderGone);
}

} // namespace

namespace {

// A quick repair's voucher is written as its repair order: numbered by the quick repair
// prefix, with the vehicle, payer, odometer, foreman and the job; the part leaves its
// stock for the order as an issued part, the non-article line is a work item of the job;
// the numbers are told, the temporary rows are gone and the window closes.
TEST_F(CounterTest, AQuickRepairsVoucherIsWrittenAsItsRepairOrder)
{
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (41170, 'T41-GYORS', 'Fékbetét 41', 1, 1, 9000)"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                             "location, storeprice) values (41170, 41170, 1, 1, 1, 4, 'T41-G1', 5000)"));
    serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, payer) values (41170, 'TGY-417', %1)").arg(kCtBuyer));
    // The head of a quick repair, with its own prefix and the car. The seeded voucher is not used,
    // as it has the prefix of the counter.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, car_id, site_id, "
                             "cre_date, perform_date, vat_date, deadline, paytype_id, currency_id, rate, pexport, "
                             "counter) values (%1, 1, 'GYJ', %2, 41170, 1, date('now'), date('now'), date('now'), "
                             "date('now'), 1, 1, 1, '1', 'Y')")
                  .arg(kCtHead)
                  .arg(kCtBuyer));
    // The repair's own data, such as odometer, job and foreman, are in a table of their own under
    // the id of the voucher. Without this row the server refuses the completion, as another test
    // shows.
    serverSql(QStringLiteral("insert into quick_workform_temp (temp_head_id, lic_plate_num, car_id, customer, km_no, "
                             "job_description, advisor, site_id) values (%1, 'TGY-417', 41170, %2, 61500, 'Fékbetét "
                             "csere', 1, 1)")
                  .arg(kCtHead)
                  .arg(kCtBuyer));
    // The part counted in pieces, the work by the hour.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, unit_id, price, curr_price, value, curr_netto, tax_id, tax_rate, "
                             "tax_value, curr_vat, from_type, from_id, locator) values (41171, %1, 1, 1, 41170, "
                             "'Fékbetét 41', 2, 1, 9000, 9000, 18000, 18000, 1, 27, 4860, 4860, 1, 1, 'T41-G1'), "
                             "(41172, %1, 7, 2, null, 'T41 szerelés', 1, 5, 6000, 6000, 6000, 6000, 1, 27, 1620, "
                             "1620, null, null, null)")
                  .arg(kCtHead));
    bool closed = false;
    QString said, rateShown;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        rateShown = w->ne_rate->text();
        // The messages are cut off from here, so the numbers searched below were told by this
        // sale.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        // The window must close by itself and report success; a quick repair does not go on with
        // an empty voucher as a counter sale does.
        closed = !w->isVisible() && w->result;
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered());
    // The rate reads as on a counter opened from the menu: its decimals, a decimal comma.
    EXPECT_EQ(rateShown, QStringLiteral("1,000000"));
    EXPECT_TRUE(closed) << said.toStdString();
    const QString order = serverValue(QStringLiteral("select wkf_id from workform where wkf_prefix = 'GYJ'"));
    // This text is what the helper returns when there is no row. Without an order the queries
    // below would have nothing to look for.
    ASSERT_NE(order, QStringLiteral("<none>")) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select car_id || '|' || payer || '|' || km_no || '|' || advisor || '|' || "
                                         "cus_memo from workform where wkf_id = %1")
                              .arg(order)),
              QStringLiteral("41170|%1|61500|1|Fékbetét csere").arg(kCtBuyer));
    // The part is an item of type 1 with both pieces issued, the work an item of type 2 with
    // nothing to issue. Both must hang on the one job that bears the description of the repair.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(i.witype_id || ':' || nvl(i.art_number, '-') || ':' || "
                                         "i.quantity || ':' || nvl(i.kiadott, 0), ',') from work_item i join job j on "
                                         "j.job_id = i.job_id where j.wkf_id = %1 and j.description = 'Fékbetét "
                                         "csere'")
                              .arg(order)),
              QStringLiteral("1:T41-GYORS:2:2,2:-:1:0"));
    // Each line of the order is counted in the unit its voucher line was: the invoice made
    // from the order reads "2 DB" and "1 óra", not "2" and "1".
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(i.witype_id || ':' || nvl(i.unit_id, 0), ',') from "
                                         "work_item i join job j on j.job_id = i.job_id where j.wkf_id = %1 and "
                                         "j.description = 'Fékbetét csere'")
                              .arg(order)),
              QStringLiteral("1:1,2:5"));
    // The movement must point to the work item, so the part can be followed from the stock to the
    // order.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from storemove s join voucher v on v.voucher_id = "
                                         "s.voucher_id where v.wkf_id = %1 and s.art_id = 41170 and s.witem_id is not "
                                         "null")
                              .arg(order)),
              QStringLiteral("1"));
    // Four pieces were there and two were used.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 41170")), QStringLiteral("2"));
    const QString number = serverValue(
        QStringLiteral("select prefix_str(wkf_prefix, wkf_year, wkf_serial) from workform where wkf_id = %1").arg(order));
    // The two numbers share the prefix: each is told with what it is.
    const QString voucher = serverValue(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, "
                                                       "voucher_serial) from voucher where wkf_id = %1")
                                            .arg(order));
    // Both numbers are told with what they stand for, because they look alike under the same
    // prefix.
    EXPECT_TRUE(said.contains(QStringLiteral("Munkalap: ") + number.trimmed())) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Raktári bizonylat: ") + voucher.trimmed()))
        << said.toStdString();
    // The three counts are added, so one query shows that the lines, the head and the repair's
    // data are all gone.
    EXPECT_EQ(serverValue(QStringLiteral("select (select count(*) from move_temp_item where temp_head_id = %1) + "
                                         "(select count(*) from move_temp_head where temp_head_id = %1) + (select "
                                         "count(*) from quick_workform_temp where temp_head_id = %1)")
                              .arg(kCtHead)),
              QStringLiteral("0"));
    EXPECT_EQ(lockCount(), QStringLiteral("0"));
}

} // namespace

namespace {

// Where every invoice needs the buyer's address, a buyer without his city is told so and
// nothing is written: the voucher stays as it is.
TEST_F(CounterTest, ABuyerWithoutHisAddressIsRefusedWhereInvoicesNeedIt)
{
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    serverSql(QStringLiteral("update customer set cus_city = null where cus_id = %1").arg(kCtBuyer));
    const QString code = QStringLiteral("need_address_in_invoice");
    // The parameter may be missing. It is then inserted first, and the old value read below is
    // empty, which the guard turns back into null.
    const bool held = serverValue(QStringLiteral("select count(*) from system_params where code = '%1'").arg(code)) !=
                      QStringLiteral("0");
    if (!held)
        serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type) values ((select "
                                 "max(param_id) + 1 from system_params), 100, '%1', 'F')")
                      .arg(code));
    const QString before = serverValue(QStringLiteral("select nvl(flag, '') from system_params where code = '%1'").arg(code));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = '%1'").arg(code));
    // Read with the last argument set after each write, so the session takes the new value in
    // place of the one it has kept.
    Tdata_mod::Instance()->GetSysParamFlag(code, 0, 0, true);
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set flag = nullif('%1', '') where code = '%2'").arg(before, code));
        Tdata_mod::Instance()->GetSysParamFlag(code, 0, 0, true);
    });
    QString said;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Only what is said after pressing Ok is looked at.
        const qsizetype first = dialogs.messages().size();
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        said = dialogs.messages().mid(first).join(u'|');
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(said.contains(QStringLiteral("A vevő címe hiányos!"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)),
              QStringLiteral("0"));
    // Fee and memo are still there, so the clerk can complete the address and sell the same
    // voucher.
    EXPECT_EQ(lineCount(), QStringLiteral("2"));
}

} // namespace

namespace {

// A refusal of the completion call that the sale knows is told in its own words, and the
// voucher stays open with every row: here a quick repair's voucher whose quick repair is
// gone.
TEST_F(CounterTest, ARefusedCompletionIsToldAndTheVoucherStays)
{
    // A quick repair's head without the row of repair data that belongs to it. The voucher can be
    // opened, but the server cannot complete it.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, cre_date, "
                             "perform_date, vat_date, deadline, paytype_id, currency_id, rate, pexport, counter) "
                             "values (%1, 1, 'GYJ', %2, 1, date('now'), date('now'), date('now'), date('now'), 1, 1, "
                             "1, '1', 'Y')")
                  .arg(kCtHead)
                  .arg(kCtBuyer));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, curr_vat) "
                             "values (41181, %1, 7, 1, 'T41 szerelés', 1, 6000, 6000, 6000, 6000, 1, 27, 1620, 1620)")
                  .arg(kCtHead));
    QString said;
    bool open = false;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        const qsizetype first = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        said = dialogs.messages().mid(first).join(u'|');
        // The window must still show the same voucher. An id of 0 would mean that it had gone on
        // to a new one.
        open = w->isVisible() && w->temp_head_id == kCtHead;
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(said.contains(QStringLiteral("gyors javítás nem található"))) << said.toStdString();
    // The raw error code of the database must not reach the user; the known refusal is translated
    // into a sentence.
    EXPECT_FALSE(said.contains(QStringLiteral("ORA-"))) << said.toStdString();
    EXPECT_TRUE(open);
    EXPECT_EQ(lineCount(), QStringLiteral("1"));
    // The refused call must not leave half a repair order behind.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from workform where wkf_prefix = 'GYJ'")), QStringLiteral("0"));
}

} // namespace

namespace {

// A receipt is paid at a cash desk the clerk chooses for its gross before anything is
// written: the chooser cancelled, the voucher stays as it is.
TEST_F(CounterTest, AReceiptAsksForItsCashDeskFirst)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41190, 'TPUB', 1, 4, 2, 3, 1, 'T41 pult blokk', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41190, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41190, 7), (41190, 8)"));
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    // The seeded voucher is turned into a receipt by its prefix alone; the lines are the same as
    // for an invoice.
    serverSql(QStringLiteral("update move_temp_head set prefix = 'TPUB' where temp_head_id = %1").arg(kCtHead));
    QString amountAsked;
    bool asked = false;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The cash desk is chosen while Ok is being handled, before the write. Cancelling it must
        // stop the sale without any other question.
        OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
            asked = true;
            amountAsked = d->ZLabel2->text();
            d->reject();
        });
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(asked) << dialogs.messages().join(u'|').toStdString();
    // The amount to pay is the gross, 4000 + 1080. Spaces are removed first, so the grouping does
    // not matter.
    EXPECT_TRUE(amountAsked.remove(u' ').startsWith(QStringLiteral("5080"))) << amountAsked.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)),
              QStringLiteral("0"));
    EXPECT_EQ(lineCount(), QStringLiteral("2"));
}

} // namespace

namespace {

// Under quick login another user logging in at Ok takes the voucher over: nothing is
// written, the voucher is kept with its lines and without its lock for the user change to
// reopen; reopened so, the sale goes on by itself and is written.
TEST_F(CounterTest, AQuickLoginOfAnotherUserLeavesTheSaleForHimAndItGoesOn)
{
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The setting is stored for the terminal and would reach later tests. The data module is asked
    // for again when the guard runs, since logging in during the test may have replaced it and it
    // may even be gone.
    const auto quickLoginOff = qScopeGuard([] {
        if (Tdata_mod *now = Tdata_mod::Instance()) {
            now->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("quick_login_on_transactions"),
                                       0, now->TerminalId(), 0, QStringLiteral("n"), QVariant(), QVariant(),
                                       QStringLiteral("F"));
            now->getIniFileData();
        }
    });
    Tdata_mod::TPendingDocument pending;
    bool closed = false;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        // From now on this terminal asks for a quick login on vouchers; "KS2468" is kissa's code.
        dm->WriteUserProfileValue(QStringLiteral("VNKINI_STORE"), QStringLiteral("quick_login_on_transactions"), 0,
                                  dm->TerminalId(), 0, QStringLiteral("y"), QVariant(), QVariant(),
                                  QStringLiteral("F"));
        // Reads the stored settings again, so the change counts for the window that is already
        // open. It is made after the opening, so opening the voucher is not affected by it.
        ASSERT_TRUE(dm->getIniFileData());
        qiro::LoginRecord record = qiro::CurrentLoginData();
        // The current user is set to another than the one whose code is entered below; the same
        // user would simply go on with the sale.
        record.UserName = QStringLiteral("admin");
        qiro::SetLoginData(record);
        {
            // The quick login comes up inside the click on Ok. Typing the code is enough: no
            // button is pressed, and the window closes by itself.
            OnModal<TfrmSecurityLogin> quick([](TfrmSecurityLogin *d) {
                d->ebPassword->setFocus();
                QTest::keyClicks(d->ebPassword, QStringLiteral("KS2468"));
            });
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            EXPECT_TRUE(quick.answered());
        }
        // What the user change is to reopen. It is noted before the window is closed, together
        // with whether it closed by itself.
        pending = dm->PendingDocument();
        closed = !w->isVisible();
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(closed);
    EXPECT_EQ(pending.kind, int(Tdata_mod::pdCounterVoucher));
    EXPECT_EQ(pending.documentId, kCtHead);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)),
              QStringLiteral("0"));
    EXPECT_EQ(lineCount(), QStringLiteral("2"));
    // The lock has to be gone, or the next user could not open the voucher.
    EXPECT_EQ(lockCount(), QStringLiteral("0"));

    // The next user's session reopens it as the user change does: Ok is pressed by itself.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(Tdata_mod::Instance()->UserRightsText());
    OnModal<Tcounter_frm> again([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Ok is not pressed by the test. It waits up to ten seconds until the window closes or
        // shows an empty voucher, which are the two signs that the sale went through.
        QIRO_WAIT_TRUE(!w->isVisible() || w->temp_head_id == 0, 10000);
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
    // Called by name with its arguments in a list, as the user change does, and not through the
    // function used for the first opening. True again means that the sale was written.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenPendingCounterVoucher"), {kCtHead, 0, QString()},
                                     QStringLiteral("parts")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)),
              QStringLiteral("1"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(lineCount(), QStringLiteral("0"));
}

} // namespace

namespace {

// A buyer with a deposit left to offset is asked about it before the sale is written: Yes
// opens the sale's deposits (the deposit page and its chooser for the buyer) and writes
// nothing; No writes the sale without them.
TEST_F(CounterTest, TheBuyersOpenDepositIsOfferedBeforeTheSale)
{
    // The prefix must be allowed to take deposit lines, as the deposit would otherwise not be
    // offered.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (4101, 20)"));
    // A deposit invoice of 20000 for the buyer, of which nothing has been used yet.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, currency_id, rate, gross_value) values (41195, 5, 'ESZ', %1, "
                             "'ESZ-T41/000001', '2026-12-01 00:00:00', '2026-12-01 00:00:00', 1, 1, 20000)")
                  .arg(kCtBuyer));
    auto &search = TNeighbourServices::InvoiceHeaderSearchHook();
    const auto saved = search;
    const auto restore = qScopeGuard([&] { search = saved; });
    struct Case
    {
        const char *name;
        int answer;
        bool salesShown;
        const char *invoices;
    };
    const Case cases[] = {{"offset now", mrYes, true, "0"}, {"not now", mrNo, false, "1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedVoucher();
        serverSql(
            QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
        int askedFor = 0;
        // Stands in for the search of deposit invoices. It notes for whom it was opened and
        // chooses nothing, so the voucher stays without a deposit.
        search = [&](TInvoiceSearchRequest &r) {
            askedFor = r.partnerId;
            return false;
        };
        bool onDepositPage = false, salesShown = false;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            OnModal<Tsell_frm> sale([&](Tsell_frm *s) {
                salesShown = true;
                // The search opens by itself some time after the sales window does, so the test
                // waits for it before it looks at the page.
                QIRO_WAIT_TRUE(askedFor != 0, 5000);
                onDepositPage = s->pages->currentWidget() == s->TS_deposit;
                QTest::mouseClick(s->b_close, Qt::LeftButton);
            });
            dialogs.answerNext(c.answer);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            // The voucher is still there when the sale was stopped, and is dropped so the next
            // case can seed it. After a sale the window is empty and closes without a question.
            if (w->temp_head_id == kCtHead) {
                OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
                QTest::mouseClick(w->b_close, Qt::LeftButton);
            } else {
                QTest::mouseClick(w->b_close, Qt::LeftButton);
            }
        });
        TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(salesShown, c.salesShown);
        if (c.salesShown) {
            EXPECT_TRUE(onDepositPage);
            EXPECT_EQ(askedFor, kCtBuyer);
        }
        // Deposit invoices are left out of the count, since the one inserted above belongs to the
        // buyer as well.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1 and inv_type_id <> 5")
                                  .arg(kCtBuyer)),
                  QString::fromLatin1(c.invoices))
            << dialogs.messages().join(u'|').toStdString();
    }
}

// A receipt offers the buyer's open deposit too, unless the installation lets no receipt
// offset a deposit.
TEST_F(CounterTest, AReceiptOffersTheOpenDepositOnlyWhereReceiptsMayOffsetOne)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41196, 'TPUE', 1, 4, 2, 3, 1, 'T41 pult blokk', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41196, 1)"));
    // Type 20 is among the receipt's items, so the prefix itself allows deposits and the parameter
    // alone makes the difference.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41196, 7), (41196, 8), "
                             "(41196, 20)"));
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, currency_id, rate, gross_value) values (41196, 5, 'ESZ', %1, "
                             "'ESZ-T41/000002', '2026-12-01 00:00:00', '2026-12-01 00:00:00', 1, 1, 20000)")
                  .arg(kCtBuyer));
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    serverSql(QStringLiteral("update move_temp_head set prefix = 'TPUE' where temp_head_id = %1").arg(kCtHead));
    for (const char *disabled : {"", "y"}) {
        SCOPED_TRACE(disabled);
        const auto rule = holdSysParam(QStringLiteral("paragon_deposit_disabled"), QStringLiteral("flag"),
                                       QString::fromLatin1(disabled));
        bool deskAsked = false;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // Reached in both cases, which shows that the receipt goes on to payment with or
            // without the question. It is cancelled there, so the same voucher serves the second
            // round.
            OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
                deskAsked = true;
                d->reject();
            });
            // The no is meant for the question about the deposit, which comes just in the first
            // round.
            dialogs.answerNext(mrNo);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
        ASSERT_TRUE(form.answered());
        const QString said = dialogs.messages().mid(before).join(u'|');
        EXPECT_TRUE(deskAsked) << said.toStdString();
        // An empty text starts with its closing zero, so the comparison is true for the round in
        // which the question is expected.
        EXPECT_EQ(said.contains(QStringLiteral("beszámítható előleg")), *disabled == 0) << said.toStdString();
    }
}

} // namespace

namespace {

// A transfer to an own bank account of another currency than the voucher's is asked about:
// Yes stops the sale with the bank to be chosen, nothing written.
TEST_F(CounterTest, ATransferToABankOfAnotherCurrencyIsAskedAbout)
{
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    // The account is kept in currency 2, while the voucher is in currency 1.
    serverSql(QStringLiteral("insert into bank (bank_id, code, name, deviza) values (41199, 'T41E', 'T41 euró számla', 2)"));
    // Any transfer will do, so the first one is looked up by its kind.
    const QString transfer = serverValue(QStringLiteral("select min(paytype_id) from paytype where ptype_type = 2"));
    serverSql(QStringLiteral("update move_temp_head set paytype_id = %1, bank_id = 41199 where temp_head_id = %2")
                  .arg(transfer)
                  .arg(kCtHead));
    QString said;
    bool bankOpen = false;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        const qsizetype first = dialogs.messages().size();
        // The buyer without a credit limit is asked about first: the sale goes on.
        dialogs.answerNext(mrYes);
        // The second answer is for the question about the bank. There, yes means to choose another
        // bank, so it stops the sale, while the yes before it lets the sale go on.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        said = dialogs.messages().mid(first).join(u'|');
        // The bank can be changed and still shows the account in question, so the clerk sees what
        // was objected to.
        bankOpen = w->dbc_bank->isEnabled() && w->dbc_bank->currentData().toInt() == 41199;
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(said.contains(QStringLiteral("A bankszámla devizaneme eltér"))) << said.toStdString();
    EXPECT_TRUE(bankOpen) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kCtBuyer)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select bank_id from move_temp_head where temp_head_id = %1").arg(kCtHead)),
              QStringLiteral("41199"));
}

} // namespace

namespace {

// The intermediary, the deposit asked on the order and the tender's validity are typed on
// the voucher, set aside with its head and read back with it; once sold they reach the
// invoice, the buyer order and the tender. The order and tender fields are open only
// while the voucher holds lines of their kind.
TEST_F(CounterTest, TheIntermediaryDepositAndTenderValidityGoWithTheVoucherToItsDocuments)
{
    // The fields of the intermediary are shown just where the installation asks for them.
    const auto delegatShown = holdSysParam(QStringLiteral("deleget_visible"), QStringLiteral("flag"), QStringLiteral("Y"));
    seedVoucher();
    serverSql(QStringLiteral("update move_temp_item set art_id = 1 where temp_id in (41103, 41104)"));
    // The values expected to become false start as true, and the others the other way round.
    bool shown = false, depositOpen = false, validityOpen = false, depositOpenAfter = true, validityOpenAfter = true;
    QString depositAfter;
    OnModal<Tcounter_frm> first([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        shown = w->grp_delegat->isVisible();
        depositOpen = w->ce_deposit->isEnabled();
        validityOpen = w->d_ten_valid_to->isEnabled();
        // The four fields are filled by key presses, so the window learns of them as it would from
        // a user.
        for (const auto &[edit, text] : {std::pair{w->e_deleget_name, "Nagy Gergely"},
                                         std::pair{w->e_derlegat_licplate, "ABC-123"},
                                         std::pair{w->e_delegat_personnumber, "123456AB"},
                                         std::pair{w->e_delegat_time, "2026.12.20 10:00"}})
            QTest::keyClicks(edit, QString::fromUtf8(text));
        // The field already holds an amount, so it is selected first and the typed one replaces
        // it.
        w->ce_deposit->selectAll();
        QTest::keyClicks(w->ce_deposit, QStringLiteral("1500"));
        w->d_ten_valid_to->setDate(QDate(2026, 12, 31));
        QTest::mouseClick(w->tender_chk_print_freestore, Qt::LeftButton);
        QTest::mouseClick(w->chk_print_margin_code, Qt::LeftButton);
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        // The empty voucher that follows has no order or tender lines.
        depositAfter = w->ce_deposit->text();
        depositOpenAfter = w->ce_deposit->isEnabled();
        validityOpenAfter = w->d_ten_valid_to->isEnabled();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(first.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(depositOpen);
    EXPECT_TRUE(validityOpen);
    EXPECT_EQ(depositAfter, QStringLiteral("0"));
    EXPECT_FALSE(depositOpenAfter);
    EXPECT_FALSE(validityOpenAfter);
    // One text of four lines, each ended as the invoice prints them.
    const QString delegat = QStringLiteral("Nagy Gergely\r\nABC-123\r\n123456AB\r\n2026.12.20 10:00\r\n");
    // All that was typed is read from the head in one text, with the time cut from the date and
    // the marks in capitals.
    EXPECT_EQ(serverValue(QStringLiteral("select delegat || '|' || deposit || '|' || substr(ten_time, 1, 10) || '|' || "
                                         "upper(print_freestore) || '|' || upper(print_margin_code) from move_temp_head "
                                         "where temp_head_id = %1")
                              .arg(kCtHead)),
              delegat + QStringLiteral("|1500|2026-12-31|Y|Y"));

    // From here on the voucher is sold, so the printing of invoices is caught. The order of the
    // ids matters below.
    auto &invoicePrint = TInvoicingServices::InvoicePrinterSlot();
    const auto previousInvoicePrint = invoicePrint;
    const auto restorePrint = qScopeGuard([&] { invoicePrint = previousInvoicePrint; });
    QList<int> printed;
    invoicePrint = [&](QWidget *, int id, bool) {
        printed << id;
        return true;
    };
    serverSql(QStringLiteral("update prefix set autoprint = 'Y' where prefix_value = 'PU'"));
    QStringList readBack;
    OnModal<Tcounter_frm> second([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The second opening must show exactly what the first one stored, in the same order as the
        // expected list.
        readBack << w->e_deleget_name->text() << w->e_derlegat_licplate->text() << w->e_delegat_personnumber->text()
                 << w->e_delegat_time->text() << w->ce_deposit->text()
                 << w->d_ten_valid_to->date().toString(Qt::ISODate)
                 << QString::number(w->tender_chk_print_freestore->isChecked())
                 << QString::number(w->chk_print_margin_code->isChecked());
        w->chk_print_after_write->setChecked(true);
        w->order_prefix = QStringLiteral("VR");
        w->tender_prefix = QStringLiteral("AJ");
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(readBack, (QStringList{QStringLiteral("Nagy Gergely"), QStringLiteral("ABC-123"), QStringLiteral("123456AB"),
                                     QStringLiteral("2026.12.20 10:00"), QStringLiteral("1500"),
                                     QStringLiteral("2026-12-31"), QStringLiteral("1"), QStringLiteral("1")}));
    // The buyer has a deposit invoice of type 13 after this sale too. A missing type is read as 0,
    // as a comparison with null would leave the sale's invoice out.
    EXPECT_EQ(serverValue(QStringLiteral("select delegat from invoice where cus_id = %1 and nvl(inv_type_id, 0) <> 13")
                              .arg(kCtBuyer)),
              delegat);
    EXPECT_EQ(serverValue(QStringLiteral("select order_deposit_sum from buyer_order_head where cus_id = %1 and "
                                         "order_prefix = 'VR'")
                              .arg(kCtBuyer)),
              QStringLiteral("1500"));
    // The deposit is invoiced to the buyer at once, and printed after the sale's invoice.
    const QString deposit = serverValue(
        QStringLiteral("select i.inv_id || '|' || i.deposit_value from invoice i join buyer_order_head h on "
                       "h.buyer_order_head_id = i.deposit_order_id where i.inv_type_id = 13 and h.cus_id = %1")
            .arg(kCtBuyer));
    // The deposit invoice is found through the order it belongs to, and its value must be the one
    // typed at the counter.
    EXPECT_EQ(deposit.section(u'|', 1), QStringLiteral("1500"));
    // Exactly two prints, first the invoice of the sale and then that of the deposit.
    EXPECT_EQ(printed, (QList<int>{serverValue(QStringLiteral("select inv_id from invoice where cus_id = %1 and "
                                                              "nvl(inv_type_id, 0) <> 13")
                                                   .arg(kCtBuyer))
                                       .toInt(),
                                   deposit.section(u'|', 0, 0).toInt()}));
    EXPECT_EQ(serverValue(QStringLiteral("select substr(valid_to, 1, 10) from tender_head where cus_id = %1").arg(kCtBuyer)),
              QStringLiteral("2026-12-31"));
}

// The urgency surcharge goes with the sale only when its box is ticked: the server's
// percentage is shown beside it and the invoice carries the surcharge.
TEST_F(CounterTest, TheUrgencySurchargeIsSentOnlyWhenTicked)
{
    // The surcharge needs a reason set by the installation, and the box is expected to be
    // available with it.
    const auto reason = holdSysParam(QStringLiteral("rust_fee_reason"), QStringLiteral("num_value"), QStringLiteral("1"));
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        seedVoucher();
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
        QString percent;
        bool enabled = false;
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            w->chk_print_after_write->setChecked(false);
            enabled = w->chk_rust_fee->isEnabled();
            if (ticked)
                QTest::mouseClick(w->chk_rust_fee, Qt::LeftButton);
            percent = w->e_rust_fee->text();
            // Empties the list of requests recorded so far, so that the one found below was sent
            // by this sale.
            takeSent();
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead))
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(form.answered());
        EXPECT_TRUE(enabled);
        // The percentage appears beside the box when it is ticked and stays away otherwise.
        EXPECT_EQ(percent.startsWith(QStringLiteral("10")), ticked) << percent.toStdString();
        // The request itself is looked at, since the stored invoice alone would not show what the
        // counter sent. One call must have written the sale.
        const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("stock.write_counter_vouchers"));
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first().at(0).toObject().value(QStringLiteral("prust_fee")).toString(),
                  ticked ? QStringLiteral("y") : QString());
        // Both rounds leave an invoice of the buyer, so the newest is taken. A missing mark is
        // read as "-".
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(rust_fee, '-') from invoice where cus_id = %1 and inv_id = "
                                             "(select max(inv_id) from invoice where cus_id = %1)")
                                  .arg(kCtBuyer)),
                  ticked ? QStringLiteral("y") : QStringLiteral("-"));
    }
}

} // namespace

namespace {

// Where receipts offset no deposits, switching an invoice with deposits chosen to a
// receipt asks first: No leaves the invoice and its deposit line, Yes makes the receipt
// without them. Elsewhere the switch asks nothing.
TEST_F(CounterTest, SwitchingToAReceiptAsksBeforeItDropsTheChosenDeposits)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41160, 'TPUN', 1, 4, 2, 3, 1, 'T41 pult nyugta', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41160, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41160, 7), (41160, 8)"));
    serverSql(QStringLiteral("update prefix set receipt_prefix = 41160 where prefix_value = 'PU'"));
    const struct
    {
        const char *name;
        const char *flag;
        // The answer to give, where 0 also says that the question must not come.
        int answer; // 0: no question expected
        const char *prefix;
        // In the first case the deposit line goes without a question, as the receipt prefix
        // inserted above does not take lines of type 20.
        const char *depositLines;
    } cases[] = {
        {"deposits allowed on receipts: no question", "", 0, "TPUN", "0"},
        {"the clerk keeps the invoice", "Y", mrNo, "PU", "1"},
        {"the clerk makes the receipt", "Y", mrYes, "TPUN", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto flag =
            holdSysParam(QStringLiteral("paragon_deposit_disabled"), QStringLiteral("flag"), QString::fromLatin1(c.flag));
        // The voucher of the case before was kept, so it is deleted by hand before the same ids
        // are seeded again.
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(kCtHead));
        serverSql(QStringLiteral("delete from move_temp_head where temp_head_id = %1").arg(kCtHead));
        seedVoucher();
        // The deposit already chosen for the invoice; it is the line the question is about.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, curr_netto, tax_id) values (41105, %1, 20, 5, 'T41 előleg', 1, 1000, 1)")
                      .arg(kCtHead));
        const qsizetype before = dialogs.messages().size();
        // An answer is queued only where a question is expected, so that none is left over for a
        // later one.
        if (c.answer != 0)
            dialogs.answerNext(c.answer);
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            QTest::mouseClick(w->btn_receipt_invoice, Qt::LeftButton);
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
        ASSERT_TRUE(form.answered());
        const QString asked = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(asked.contains(QStringLiteral("Blokkba előleget nem számíthat be!")), c.answer != 0) << asked.toStdString();
        // The prefix stored on the head shows what the clerk's answer led to: no leaves the
        // invoice prefix, yes gives the receipt prefix.
        EXPECT_EQ(serverValue(QStringLiteral("select prefix from move_temp_head where temp_head_id = %1").arg(kCtHead)),
                  QString::fromLatin1(c.prefix));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1 and "
                                             "temptype_id = 20")
                                  .arg(kCtHead)),
                  QString::fromLatin1(c.depositLines));
    }
}

} // namespace

namespace {

// A receipt paid at a cash desk gives a cash document; in the Czech Republic, where the
// server offers the sales records, that document is reported to them after the sale,
// elsewhere it is not.
TEST_F(CounterTest, ACzechReceiptReportsItsCashDocumentToTheSalesRecords)
{
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length, is_receipt) "
                             "values (41190, 'TPUB', 1, 4, 2, 3, 1, 'T41 pult blokk', 3, 5, 'Y')"));
    serverSql(QStringLiteral("insert into prefix_site values (41190, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41190, 7), (41190, 8)"));
    auto &report = TInvoicingServices::RunCzEetCommunicationSlot();
    const auto previousReport = report;
    const auto restoreReport = qScopeGuard([&] { report = previousReport; });
    QStringList reported;
    // Takes the place of the reporting and notes the document, so nothing is sent.
    report = [&](QWidget *, const QString &document) { reported << document; };
    // The interface is installed for both countries, so the country is the one thing that differs.
    serverSql(QStringLiteral("insert into installed_interface (name) values ('cz_eet_interface')"));
    for (const char *country : {"HU", "CZ"}) {
        SCOPED_TRACE(country);
        // The country is read at login.
        const auto locality =
            holdSysParam(QStringLiteral("locality_version"), QStringLiteral("str_value"), QString::fromLatin1(country));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(Tdata_mod::Instance()->UserRightsText());
        reported.clear();
        seedVoucher();
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)")
                      .arg(kCtHead));
        serverSql(QStringLiteral("update move_temp_head set prefix = 'TPUB' where temp_head_id = %1").arg(kCtHead));
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            w->chk_print_after_write->setChecked(false);
            OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
                // Takes the second entry of the list and confirms. The receipt is really paid this
                // time, as it is the payment that makes the cash document.
                d->penztComboBox->setCurrentIndex(1);
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
            });
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead))
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(form.answered());
        // The cash document of the newest invoice, since the round before has left one too.
        const QString cashDocument = serverValue(
            QStringLiteral("select cash_doc_guid from invoice where cus_id = %1 and inv_id = (select max(inv_id) from "
                           "invoice where cus_id = %1)")
                .arg(kCtBuyer));
        // The receipt must have its document in both countries. Without it an empty report would
        // say nothing.
        ASSERT_FALSE(cashDocument.isEmpty()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(reported, QString::fromLatin1(country) == QLatin1String("CZ") ? QStringList{cashDocument} : QStringList{});
    }
}

} // namespace

namespace {

// The value a request carried for the named parameter, wherever it stands in its params.
QJsonValue ctParam(const QJsonValue &v, const QString &name)
{
    // Goes down into arrays and objects one after the other and returns the first match. The
    // requests nest their parameters at different depths, so the place need not be known.
    if (v.isArray()) {
        for (const QJsonValue &x : v.toArray())
            if (const QJsonValue found = ctParam(x, name); !found.isUndefined())
                return found;
    } else if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // A parameter is an object with a name and a value. The name is compared without regard to
        // case. If it matches, the search ends here, even when the object has no value.
        if (o.value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) == 0)
            return o.value(QStringLiteral("value"));
        for (auto it = o.begin(); it != o.end(); ++it)
            if (const QJsonValue found = ctParam(it.value(), name); !found.isUndefined())
                return found;
    }
    // Undefined stands for "not found" and differs from null, so a parameter sent as null still
    // counts as sent.
    return QJsonValue(QJsonValue::Undefined);
}

// In the list-price voucher mode the voucher number offers the type-2 prefix: chosen, the
// lines are priced again as a type-2 voucher's and none is added or changed by hand; the
// voucher is set aside and read back as a type-2 voucher of that prefix.
TEST_F(CounterTest, ATypeTwoVoucherIsPricedAgainAndTakesNoLinesByHand)
{
    // The mode is a setting of the whole program, so it is kept and put back for the other tests.
    const bool mode = ListPriceVoucherMode();
    SetListPriceVoucherMode(true);
    const auto restoreMode = qScopeGuard([mode] { SetListPriceVoucherMode(mode); });
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                             "def_inv_book_id, inv_type_id, description, prefix_group_id, ser_length) "
                             "values (41170, 'TLAP', 1, 4, 2, 3, 1, 'T41 listaáras pult', 3, 5)"));
    serverSql(QStringLiteral("insert into prefix_site values (41170, 1)"));
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (41170, 7), (41170, 8)"));
    // Names the prefix that turns a voucher into type 2. The cache is read again after it, as the
    // parameter is new.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values ((select "
                             "max(param_id) + 1 from system_params), 100, 'vtype_2_part', 'S', 'TLAP')"));
    Tdata_mod::Instance()->ReloadSysParamCache();
    seedVoucher();
    serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)").arg(kCtHead));
    QStringList entries;
    bool newBefore = false, ticked = false, newAfter = true, modifyAfter = true, currencyAfter = true;
    QJsonValue repriced;
    OnModal<Tcounter_frm> first([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // The prefixes on offer are collected, the counter's own first and the type-2 one after
        // it.
        for (int i = 0; i < w->e_inv_number->count(); ++i)
            entries << w->e_inv_number->itemText(i);
        newBefore = w->B_new_rec->isEnabled();
        // The requests sent while opening are thrown away, so the ones read below come from the
        // change of prefix.
        takeSent();
        w->e_inv_number->setFocus();
        // The arrow key moves to the next entry the way a user would, so the handling of a choice
        // by hand runs.
        QTest::keyClick(w->e_inv_number, Qt::Key_Down);
        // Looks through everything sent for the type-2 mark. It has to go to the server, since the
        // prices are worked out there.
        for (const auto &request : takeSent())
            if (const QJsonValue v = ctParam(request.params, QStringLiteral("VOUCHERTYPE_2")); !v.isUndefined())
                repriced = v;
        ticked = w->chk_vt_2->isChecked();
        // A row is focused first, so that the button for changing a line is off because of the
        // voucher's type and not because no line is chosen.
        w->DbGrid1->SetFocusedRowIndex(0);
        newAfter = w->B_new_rec->isEnabled();
        modifyAfter = w->b_mod_rec->isEnabled();
        currencyAfter = w->cdb_currency->isEnabled();
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->ZButton1, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_FALSE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead));
    ASSERT_TRUE(first.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("PU"), QStringLiteral("TLAP")}));
    EXPECT_TRUE(newBefore);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(repriced.toString(), QStringLiteral("y"));
    EXPECT_FALSE(newAfter);
    EXPECT_FALSE(modifyAfter);
    EXPECT_FALSE(currencyAfter);
    // The voucher is set aside under the new prefix with its list-price mark, which is what the
    // second opening reads.
    EXPECT_EQ(serverValue(QStringLiteral("select prefix || '|' || upper(voucher_listprice) from move_temp_head where "
                                         "temp_head_id = %1")
                              .arg(kCtHead)),
              QStringLiteral("TLAP|Y"));

    bool tickedAgain = false, currencyAgain = true;
    OnModal<Tcounter_frm> second([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Both the mark and the second entry of the list must be back, and the currency is still
        // closed.
        tickedAgain = w->chk_vt_2->isChecked() && w->e_inv_number->currentIndex() == 1;
        currencyAgain = w->cdb_currency->isEnabled();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(second.answered());
    EXPECT_TRUE(tickedAgain);
    EXPECT_FALSE(currencyAgain);
}

// A cash invoice of the counter goes on to the card terminal of the installation's automatic
// desk, where a terminal is configured; without an automatic desk it does not.
TEST_F(CounterTest, ACashInvoiceGoesToTheCardTerminalOfTheAutomaticDesk)
{
    // A port makes the card terminal count as configured. It is set in both rounds, so the
    // automatic desk decides.
    const auto port = holdSysParam(QStringLiteral("payment_card_bplus_port"), QStringLiteral("num_value"),
                                   QStringLiteral("33333"));
    QList<TInvoiceCashPayRequest> handed;
    auto &slot = TInvoicingServices::PrintInvoiceAndPayCashSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&slot, previous] { slot = previous; });
    // Stands in for printing and paying at the terminal and keeps the request, so the test needs
    // no device.
    slot = [&handed](const TInvoiceCashPayRequest &request) {
        handed << request;
        return true;
    };
    // 0 means that there is no automatic desk; 2 is the desk that must then be named in the
    // request.
    for (const int automatic : {0, 2}) {
        SCOPED_TRACE(automatic);
        handed.clear();
        const auto desk = holdSysParam(QStringLiteral("automatically_cashier"), QStringLiteral("num_value"),
                                       QString::number(automatic));
        seedVoucher();
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)")
                      .arg(kCtHead));
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead))
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(form.answered());
        // The newest invoice, as the first round has already written one.
        const int invoice =
            serverValue(QStringLiteral("select max(inv_id) from invoice where cus_id = %1").arg(kCtBuyer)).toInt();
        ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
        if (automatic == 0) {
            EXPECT_TRUE(handed.isEmpty());
            continue;
        }
        ASSERT_EQ(handed.size(), 1);
        EXPECT_EQ(handed.first().cashDeskId, 2);
        EXPECT_EQ(handed.first().invoiceId, invoice);
    }
}

} // namespace

namespace {

// Records what reaches the printer: the texts of each printed report.
class RecordingPrinters : public TPrinterBackend
{
public:
    // One printer, which is also the default, so a print has somewhere to go without a choice.
    QStringList Printers() override { return {QStringLiteral("Pult nyomtató")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override
    {
        TPrinterDetails d;
        d.name = printer;
        return d;
    }
    void Print(qiro::report::TZBandReport &report, const QString &) override
    {
        // The report has to be prepared before its items are read, as that is what builds the
        // content of the page.
        report.Prepare();
        QStringList texts;
        for (const qiro::report::TReportItem &item : report.Items())
            texts << item.text;
        printed << texts;
    }
    // One entry for each report, so the number of entries is also the number of prints.
    QList<QStringList> printed;
};

// A tender the counter wrote prints from the server's rows alone: its own number, its
// lines and the sums of those lines, and the print is counted for that tender; a tender
// that does not exist prints nothing.
TEST_F(CounterTest, AWrittenTenderPrintsFromItsOwnRows)
{
    // The tender is put straight into the tables and no counter voucher exists in this test.
    // Whatever is printed must therefore come from these rows.
    serverSql(QStringLiteral("insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, "
                             "cre_date, usr) values (41190, 'AJ', 2026, 41, %1, 1, date('now'), 1)")
                  .arg(kCtBuyer));
    serverSql(QStringLiteral("insert into tender_item (tenitem_id, ten_id, art_id, quantity, price, discount, tax_rate, "
                             "item_no, description) values (41190, 41190, 1, 2, 1000, 10, 27, 1, 'Pult ajánlat tétel 41')"));
    RecordingPrinters printers;
    // The recorder was declared before this guard, so the guard runs first at the end and the
    // backend never points to an object that is gone.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // A tender id that does not exist. It is tried first, while nothing has been printed, so an
    // empty list proves that no page was made.
    EXPECT_FALSE(TPartsServices::PrintWrittenTender(nullptr, 41199));
    EXPECT_TRUE(printers.printed.isEmpty());
    ASSERT_TRUE(TPartsServices::PrintWrittenTender(nullptr, 41190)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(printers.printed.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The texts of the page are joined, so a text is found wherever it stands in the layout.
    QString page = printers.printed.first().join(u' ');
    // Thousands are grouped with a fixed space.
    page.replace(QChar(0x00a0), u' ').replace(QChar(0x202f), u' ');
    // 2 × 1000 less 10 %: net 1800, VAT 486, gross 2286.
    for (const QString &text : {QStringLiteral("Pult ajánlat tétel 41"), QStringLiteral("1 800"),
                                QStringLiteral("486"), QStringLiteral("2 286")})
        EXPECT_TRUE(page.contains(text)) << text.toStdString() << " in " << page.toStdString();
    // One entry for this tender: the failed attempt before it used another id and is not counted
    // here.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher_print_count where proc_name = "
                                         "'STEP_TENDER_PRINT_COUNT' and record_id = 41190")),
              QStringLiteral("1"));
}

} // namespace

namespace {

// A card payment with the bank charge switched on adds the charge as a non-article line of
// the invoice, a percentage of what the buyer pays with its VAT; cash pays no charge.
TEST_F(CounterTest, ACardPaymentCarriesTheBankChargeOnItsInvoice)
{
    const auto check = holdSysParam(QStringLiteral("check_bank_t"), QStringLiteral("flag"), QStringLiteral("Y"));
    // The charge is 2 percent of what the buyer pays, VAT included.
    const auto percent =
        holdSysParam(QStringLiteral("default_bank_percent"), QStringLiteral("num_value"), QStringLiteral("2"));
    // Payment type 3 is the card and 1 is cash, with the bank charge switched on in both rounds.
    for (const int paytype : {3, 1}) {
        SCOPED_TRACE(paytype);
        seedVoucher();
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1 and temptype_id in (3, 6)")
                      .arg(kCtHead));
        serverSql(QStringLiteral("update move_temp_head set paytype_id = %1 where temp_head_id = %2")
                      .arg(paytype)
                      .arg(kCtHead));
        OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead))
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_TRUE(form.answered());
        const int invoice =
            serverValue(QStringLiteral("select max(inv_id) from invoice where cus_id = %1").arg(kCtBuyer)).toInt();
        ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
        // 4000 + 1080 VAT in whole forints: 2 % of 5080 is 102, its VAT 28, the line after the last one.
        const QString charge = serverValue(
            QStringLiteral("select group_concat((curr_netto + 0) || '|' || (curr_vat + 0) || '|' || item_no, ' ') from inv_item where "
                           "inv_id = %1 and art_name = 'Bankkártyás fizetés költsége'")
                .arg(invoice));
        const QString net =
            serverValue(QStringLiteral("select sum(curr_netto) + 0 from inv_item where inv_id = %1").arg(invoice));
        // The net of the invoice grows from 4000 to 4102 with the card; with cash there must be no
        // charge line at all.
        if (paytype == 3) {
            EXPECT_EQ(charge, QStringLiteral("102|28|3")) << charge.toStdString();
            EXPECT_EQ(net.toDouble(), 4102.0) << net.toStdString();
        } else {
            EXPECT_TRUE(charge.isEmpty()) << charge.toStdString();
            EXPECT_EQ(net.toDouble(), 4000.0) << net.toStdString();
        }
    }
}

} // namespace

namespace {

// The counter and its buyer order window hold one deposit: typed at the counter it goes
// over to the order window as typed, typed there it comes back, cleared it falls back to
// what the order lines propose, and the order is written with the deposit last typed.
TEST_F(CounterTest, TheDepositGoesOverToTheOrderWindowAndBack)
{
    seedVoucher();
    QString overThere, overThereStyle, back, backStyle, cleared, proposed;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->order_prefix = QStringLiteral("VR");
        w->ce_deposit->setFocus();
        w->ce_deposit->selectAll();
        QTest::keyClicks(w->ce_deposit, QStringLiteral("1500"));
        // The return key ends the typing, and with it the amount is taken over and passed on.
        QTest::keyClick(w->ce_deposit, Qt::Key_Return);
        QTest::mouseClick(w->btn_orders, Qt::LeftButton);
        auto *order = qobject_cast<TBuyer_order_vou_frm *>(w->order_form.data());
        ASSERT_NE(order, nullptr);
        overThere = order->ce_deposit->text();
        // The style is noted because a deposit typed by hand is shown in red. The colour has to go
        // over with the amount, so the order window knows that it was not proposed.
        overThereStyle = order->ce_deposit->styleSheet();
        order->ce_deposit->selectAll();
        QTest::keyClicks(order->ce_deposit, QStringLiteral("2000"));
        // The amount typed here comes back to the counter when the window is closed. It is just
        // hidden, so its field can still be read further down.
        QTest::mouseClick(order->b_close, Qt::LeftButton);
        back = w->ce_deposit->text();
        backStyle = w->ce_deposit->styleSheet();
        // Cleared, it is the order lines' proposal again, on both.
        w->ce_deposit->setFocus();
        w->ce_deposit->selectAll();
        QTest::keyClick(w->ce_deposit, Qt::Key_Delete);
        QTest::keyClick(w->ce_deposit, Qt::Key_Return);
        // Amount and style of the counter and the amount of the order window in one text. The
        // expected text has nothing between the two separators: the red is gone again.
        cleared = w->ce_deposit->text() + u'|' + w->ce_deposit->styleSheet() + u'|' + order->ce_deposit->text();
        proposed = order->ProposedDepositText();
        // Typed again and sold: the order goes with it.
        w->ce_deposit->selectAll();
        QTest::keyClicks(w->ce_deposit, QStringLiteral("2500"));
        QTest::keyClick(w->ce_deposit, Qt::Key_Return);
        // The prefix of the tender is given now because the voucher has a tender line too and is
        // about to be sold.
        w->tender_prefix = QStringLiteral("AJ");
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(overThere, QStringLiteral("1500"));
    EXPECT_TRUE(overThereStyle.contains(QStringLiteral("red"))) << overThereStyle.toStdString();
    EXPECT_EQ(back, QStringLiteral("2000"));
    EXPECT_TRUE(backStyle.contains(QStringLiteral("red"))) << backStyle.toStdString();
    EXPECT_EQ(cleared, proposed + QStringLiteral("||") + proposed);
    // The last of the three amounts, 1500, 2000 and 2500, must be the one written.
    EXPECT_EQ(serverValue(QStringLiteral("select order_deposit_sum + 0 from buyer_order_head where cus_id = %1 and "
                                         "order_prefix = 'VR'")
                              .arg(kCtBuyer)),
              QStringLiteral("2500"))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace

namespace {

// With "Print after write" the counter prints as the sales invoice does: the invoice, and
// where the installation asks for it the issue ticket of the parts the invoice took from
// stock, with the copy texts of the named prefix.
TEST_F(CounterTest, PrintAfterWriteAlsoPrintsTheIssueTicketOfThePartsTakenFromStock)
{
    seedVoucher();
    // Only the fee stays, and a real part is added below, since an issue ticket needs something
    // that was taken from stock.
    serverSql(QStringLiteral("delete from move_temp_item where temp_id in (41102, 41103, 41104)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, tax_id, tax_rate, tax_value, "
                             "curr_vat) values (41105, %1, 1, 2, 1, 'Olajszűrő', 1, 3000, 3000, 3000, 3000, 1, 27, 810, "
                             "810)")
                  .arg(kCtHead));
    // Switches on the issue ticket after the invoice. The second parameter below names the prefix
    // whose copy texts it uses.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(41190, 100, 'kivet_after_szla', 'F', 'y')"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                             "(41191, 100, 'copytext_ident_prefix', 'S', 'RJ')"));
    // The copy text and its name are in two tables under the same id. The name is what heads the
    // ticket, there in capitals.
    serverSql(QStringLiteral("insert into copy_text values (41192, 'KIADAS', NULL, 5, NULL)"));
    serverSql(QStringLiteral("insert into params_name values ('COPY_TEXT', 1, 41192, NULL, 'Raktári kiadás', NULL)"));
    serverSql(QStringLiteral("update prefix set voucher_format_id = 6302 where prefix_value = 'PU'"));
    // The new parameters and the format of the prefix were written after the first login, so the
    // session is started again.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(Tdata_mod::Instance()->UserRightsText());
    RecordingPrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    // The invoice is printed through this function and the ticket through the printer backend.
    // Both are caught, so each can be checked by itself.
    auto &invoicePrint = TInvoicingServices::InvoicePrinterSlot();
    const auto previousInvoicePrint = invoicePrint;
    const auto restore = qScopeGuard([&] {
        TPrinterBackend::Set(previousPrinters);
        invoicePrint = previousInvoicePrint;
    });
    QList<int> printedInvoices;
    invoicePrint = [&](QWidget *, int id, bool) {
        printedInvoices << id;
        return true;
    };
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->chk_print_after_write->setChecked(true);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    const int invoice = serverValue(QStringLiteral("select inv_id from invoice where cus_id = %1").arg(kCtBuyer)).toInt();
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(printedInvoices, QList<int>{invoice});
    // One page at the printer is the ticket alone, as the invoice went to the replaced function.
    ASSERT_EQ(printers.printed.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The copy text heads the ticket; the part at its certified purchase price, and the
    // total of the lines printed.
    QString ticket = printers.printed.first().join(u'|');
    // Both kinds of fixed space become ordinary ones, so the amounts can be written plainly in the
    // check.
    ticket.replace(QChar(0x00A0), u' ').replace(QChar(0x202F), u' ');
    EXPECT_TRUE(ticket.contains(QStringLiteral("RAKTÁRI KIADÁS|"))) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains(QStringLiteral("|Olajszűrő|1 DB|9 800,00 HUF|Összesen: 9 800,00 HUF")))
        << ticket.toStdString();
    // The print counts on the stock voucher it printed; the sale's draft is gone with the write.
    const QString voucher =
        serverValue(QStringLiteral("select voucher_id from voucher where inv_id = %1").arg(invoice));
    ASSERT_FALSE(voucher.isEmpty());
    // All counted prints are joined, so an entry for another voucher would be seen. The voucher
    // belongs to the stock movement of the invoice.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(record_id, ' ') from voucher_print_count")),
              voucher);
    EXPECT_EQ(
        serverValue(
            QStringLiteral("select nvl(print_count, 0) from voucher where voucher_id = %1").arg(voucher)),
        QStringLiteral("1"));
}

} // namespace

namespace {

// The order window the counter keeps follows the order lines changed at the counter: an
// order line deleted there is gone from it, and the deposit nobody typed follows.
TEST_F(CounterTest, TheKeptOrderWindowFollowsTheOrderLinesChangedAtTheCounter)
{
    seedVoucher();
    int orderRowsBefore = -1, orderRowsAfter = -1;
    QString depositAfter, proposedAfter;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->order_prefix = QStringLiteral("VR");
        QTest::mouseClick(w->btn_orders, Qt::LeftButton);
        auto *order = qobject_cast<TBuyer_order_vou_frm *>(w->order_form.data());
        ASSERT_NE(order, nullptr);
        // Read before the change, so the later 0 shows that the line disappeared and was not
        // missing from the start.
        orderRowsBefore = order->DbGrid1->RowCount();
        // The window is hidden but kept by the counter, and it is this hidden window that must
        // follow the change.
        QTest::mouseClick(order->b_close, Qt::LeftButton);
        // The order line is the third row (after the non-article and the memo line).
        w->DbGrid1->SetFocusedRowIndex(2);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The window was not opened again, so the row can be gone just because the counter told it
        // of the deletion.
        orderRowsAfter = order->DbGrid1->RowCount();
        depositAfter = w->ce_deposit->text();
        // The amount is asked of the order window and not written down. The deposit at the counter
        // must be the same, since nobody typed one.
        proposedAfter = order->ProposedDepositText();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(orderRowsBefore, 1);
    EXPECT_EQ(orderRowsAfter, 0);
    EXPECT_EQ(depositAfter, proposedAfter);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1 and temptype_id = 3")
                              .arg(kCtHead)),
              QStringLiteral("0"));
}

} // namespace

namespace {

// A non-article line of the counter opens in its editor with what it carries: booking
// title, cost cover and print-only-value; a new line on it proposes its title and cost
// cover; confirmed again, the line keeps them on the voucher.
TEST_F(CounterTest, ANonArticleLineOpensWithItsTitleAndCostCoverAndANewOneTakesThem)
{
    seedVoucher();
    // The line gets a booking title, a cost cover and the mark for printing the value only. The
    // seeded line has none of them.
    serverSql(QStringLiteral(
        "update move_temp_item set arv_id = 3, costcoverid = 2, lst_hide = 'y' where temp_id = "
        "41101"));
    QStringList shown;
    // Title by its key, cost cover by its name, and the mark as 0 or 1. The same look is used for
    // the old line and for the new one.
    const auto look = [&shown](Tsell_item_1_frm *d) {
        shown << QStringLiteral("%1|%2|%3")
                     .arg(d->e_booking_code->currentData().toInt())
                     .arg(d->dbc_costcover->currentText())
                     .arg(d->cb_printonlyvalue->isChecked());
    };
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->DbGrid1->SetFocusedRowIndex(0);
        OnModal<Tsell_item_1_frm> change([&](Tsell_item_1_frm *d) {
            look(d);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // The failure is noted without leaving the handler, so the editor can still be closed.
            // An assertion here would leave it open.
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(change.answered());
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(7));
        // The new line takes its proposal from the focused row, so the first one is chosen again
        // after the change.
        w->DbGrid1->SetFocusedRowIndex(0);
        OnModal<Tsell_item_1_frm> added([&](Tsell_item_1_frm *d) {
            look(d);
            d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(added.answered());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // Title and cost cover are proposed to the new line, but the mark is not: it belongs to the
    // one line it was set on.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("3|Szerviz|1"), QStringLiteral("3|Szerviz|0")}));
    // Confirming the line unchanged must store all three as they were.
    EXPECT_EQ(
        serverValue(QStringLiteral("select arv_id || '|' || costcoverid || '|' || nvl(lst_hide, '-') from "
                                   "move_temp_item where temp_id = 41101")),
        QStringLiteral("3|2|y"));
}

} // namespace

namespace {

// On a counter's non-article line Insert in the unit list opens the units' chooser, where a
// unit the list did not hold yet is taken and then stands on the line; Delete clears it.
TEST_F(CounterTest, InsertInTheUnitListTakesAUnitFromTheUnitsChooserAndDeleteClearsIt)
{
    seedVoucher();
    // Chooses the entry of a list that begins with the given text and says whether there was one.
    // The beginning is enough, as the entries go on with a name.
    const auto choose = [](QComboBox *box, const QString &start) {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(start)) {
                box->setCurrentIndex(i);
                return true;
            }
        return false;
    };
    QStringList units;
    int chooserShown = 0;
    OnModal<Tcounter_frm> form([&](Tcounter_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(7));
        OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *d) {
            // The keys below go to fields by focus, so the editor has to be the active window.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            EXPECT_TRUE(choose(d->e_booking_code, QStringLiteral("102 ")));
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, QStringLiteral("2"));
            d->ne_price->setFocus();
            qiro::test::typeText(d->ne_price, QStringLiteral("100"));
            EXPECT_TRUE(choose(d->lc_vat_code, QStringLiteral("27")));
            // Any cost cover will do for the line to be accepted, so the last one in the list is
            // taken.
            d->dbc_costcover->setCurrentIndex(d->dbc_costcover->count() - 1);
            // A unit made after the editor had its list.
            serverSql(QStringLiteral("insert into art_unit (unit_id, code) values (41190, 'T41T')"));
            serverSql(
                QStringLiteral("insert into params_name values ('ART_UNIT', 1, 41190, NULL, 'T41 tekercs', "
                               "NULL)"));
            const auto pick = [&] {
                // The handler is made twice, once for each opening of the chooser. It is held by a
                // pointer, so it lives until the block around the key press ends and the next one
                // starts fresh.
                return std::make_unique<OnModal<Tart_unit_frm>>([&](Tart_unit_frm *u) {
                    ++chooserShown;
                    // Finds the new unit by its id. It was added after the editor had loaded its
                    // list, so the chooser must read it from the server.
                    EXPECT_TRUE(u->LocateBy(QStringLiteral("ART_UNIT_ID"), 41190));
                    QTest::mouseClick(u->b_ok, Qt::LeftButton);
                });
            };
            {
                auto chooser = pick();
                d->dbc_unit->setFocus();
                QTest::keyClick(d->dbc_unit, Qt::Key_Insert);
            }
            // The unit was not in the list when the editor opened. It must now be in it and
            // chosen, under its name and not its code.
            units << d->dbc_unit->currentText();
            // Clears the unit again; the empty text is noted before the unit is chosen a second
            // time for the line to be written.
            QTest::keyClick(d->dbc_unit, Qt::Key_Delete);
            units << d->dbc_unit->currentText();
            {
                auto chooser = pick();
                QTest::keyClick(d->dbc_unit, Qt::Key_Insert);
            }
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(editor.answered());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TPartsServices::OpenPendingCounterVoucher(nullptr, kCtHead);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // The chooser opened for both presses of the insert key, and the delete key did not open it.
    EXPECT_EQ(chooserShown, 2);
    EXPECT_EQ(units, (QStringList{QStringLiteral("T41 tekercs"), QString()}));
    // The condition on the quantity shows that it is the line typed here, with the unit chosen the
    // second time.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1 and unit_id = "
                                 "41190 and quantity = 2")
                      .arg(kCtHead)),
              QStringLiteral("1"));
}

} // namespace
