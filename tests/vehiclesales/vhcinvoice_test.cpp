// The vehicle invoice window against the reference server: a contracted deal of the
// test's own customer with two accessories and a paid deposit invoice. The final invoice
// shows the amounts, offsets the deposit, builds its lines and writes the invoice; the
// deposit invoice splits its gross; the rights and a failing line writer are refused.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include "base/formatsettings.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "crm/customerevents.h"
#include "framework/amounts.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/rate.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/invoice/vhcinvoiceform.h"
#include "widgets/screenfit.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

namespace {

// Holds one contracted deal, T-16530, whose figures the tests work from: 12700000 gross less
// 254000 of dealer discount, accessories of 50800 and 254000, and a paid deposit of 127000. That
// leaves 12623800 to pay. A change to any of these amounts moves the expected values of many tests
// below.
class VhcInvoiceWindow : public vhcsalestest::VhcSalesSuite
{
protected:
    // The base set-up runs first and leftovers are deleted before the inserts, because all
    // identifiers are fixed. The login follows the inserts, and the rights follow the login; tests
    // that change a setting log in again and then give the rights again.
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        cleanUp();
        // The credit of 20000000 lies above the 12623800 of the final invoice, so a transfer
        // passes the credit check unless a test lowers it. The 8 days are the longest payment
        // deadline this customer may have.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                                 "cus_firm_flg, def_paytype_id, def_deadline, auto_credit) values (16530, 'Fekete Ágnes', "
                                 "'6720', 'Szeged', 'Kárász utca 9.', 'M', 2, 8, 20000000)"));
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, modell) values "
                                 "(16530, 'C16530', 'TMBJJ7NE5L0165300', 'AAKK-530', 'Octavia Combi')"));
        // Customer status 3 is the contracted state the final invoice starts from, and writing it
        // moves the deal to 4. The order number T-16530 ties the deal, its invoices and its
        // temporary invoice together, and most queries below search by it.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, "
                                 "own_order_number, new_used_flag, brand_id, site_id, customer_id, customer_status, "
                                 "sell_currency_id, list_price_full_ne, list_price_full_br, discount_price_dealer_ne, "
                                 "discount_price_dealer_br, sell_tax_id, export_type) values (16530, 'C16530', 16530, "
                                 "'T-16530', 'new', 1, 1, 16530, 3, 1, 10000000, 12700000, 200000, 254000, 1, 1)"));
        // The chk_szamlara value decides where an accessory goes: the floor mats with 1 are added
        // into the vehicle's line, the tow bar with 2 gets its own line on the vehicle invoice. A
        // later test adds accessories with 3, which belong to the accessory invoice.
        serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, chk_szamlara, "
                                 "sell_price_ne, sell_price_br, sell_tax_id) values (16530, 16530, 'Gumiszőnyeg', '1', "
                                 "40000, 50800, 1), (16531, 16530, 'Vonóhorog', '2', 200000, 254000, 1)"));
        // A paid deposit invoice of 127 000 Ft for the deal.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                                 "create_date, currency_id, rate, gross_value, inv_value, tax_value, curr_netto, "
                                 "curr_vat, to_pay, export_type, order_no) values (16530, 5, 16530, 'ELO/16530', "
                                 "'2025-02-03 00:00:00', '2025-02-03 00:00:00', 1, 1, 127000, 100000, 27000, 100000, "
                                 "27000, 127000, 1, 'T-16530')"));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value, "
                                 "curr_netto, curr_vat, tax_id, tax_rate) values (16530, 16530, 9, 1, 100000, 27000, "
                                 "100000, 27000, 1, 27)"));
        login();
        // The invoicing clerk's rights (the fixture's tear-down clears them).
        SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
    }
    // Runs before the base class tears down so that the server can still take the deletes.
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    // Lines are deleted before their heads, since they are found through the head's order number:
    // once the invoice or the temporary head is gone, the inner select finds nothing and the lines
    // would stay. The list also names rows that only some tests insert, such as accessories 16532
    // and 16533, so a test that fails halfway leaves nothing for the next.
    static void cleanUp()
    {
        serverSql(QStringLiteral("delete from inv_item where inv_id in (select inv_id from invoice where order_no = "
                                 "'T-16530')"));
        serverSql(QStringLiteral("delete from invoice where order_no = 'T-16530'"));
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where order_no = 'T-16530')"));
        serverSql(QStringLiteral("delete from move_temp_head where order_no = 'T-16530'"));
        serverSql(QStringLiteral("delete from ncar_tartozek where tartozek_id in (16530, 16531, 16532, 16533)"));
        serverSql(QStringLiteral("delete from vhc_discount where id in (16530, 16531)"));
        serverSql(QStringLiteral("delete from system_params where param_id = 16539"));
        serverSql(QStringLiteral("delete from financing_corp_communication where id = 16530"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16530"));
        serverSql(QStringLiteral("delete from car where car_id = 16530"));
        serverSql(QStringLiteral("delete from customer where cus_id = 16530"));
        serverSql(QStringLiteral("delete from rate where rate_id = 16538"));
    }
    // The invoice a case wrote and the deal's temporary invoice, the deal contracted again.
    static void cleanUpWritten()
    {
        // Invoice 16530 is kept in both deletes because it is the deposit of the fixture.
        // Everything else under the order number was written by the test, and removing it lets the
        // next case of a loop invoice the same deal again.
        serverSql(QStringLiteral("delete from inv_item where inv_id in (select inv_id from invoice where order_no = "
                                 "'T-16530' and inv_id <> 16530)"));
        serverSql(QStringLiteral("delete from invoice where order_no = 'T-16530' and inv_id <> 16530"));
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where order_no = 'T-16530')"));
        serverSql(QStringLiteral("delete from move_temp_head where order_no = 'T-16530'"));
        // A written final invoice has put the deal into status 4, so the contracted state is set
        // again for the next case.
        serverSql(QStringLiteral("update vehicle_order set customer_status = 3 where vehicle_order_id = 16530"));
    }
    // A table cell without an item gives an empty text, so a missing cell shows as a failed
    // comparison and not as a crash.
    static QString cell(QTableWidget *t, int row, int column)
    {
        QTableWidgetItem *item = t->item(row, column);
        return item ? item->text() : QString();
    }
    // Strips everything but digits and the minus sign, which makes comparisons independent of
    // group separators and currency marks. The decimal separator goes too, so a value shown with
    // four decimals as 3.2500 comes out as 32500.
    static QString digits(QString text)
    {
        return text.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
    }
    // The invoice lines of the deal's temporary invoice, "type description net vat" by line.
    static QString tempLines()
    {
        // The lines are joined in the order they were built, for example "9 Új jármű 9840000
        // 2656800|7 Vonóhorog 200000 54000". A memo line has its text in memo, not in description,
        // hence the coalesce. Type 20, the offset lines of deposits, is left out so that only the
        // sold items and memos are compared.
        return serverValue(QStringLiteral(
            "select group_concat(temptype_id || ' ' || coalesce(description, memo) || ' ' || cast(coalesce(curr_netto, 0) as "
            "integer) || ' ' || cast(coalesce(curr_vat, 0) as integer), '|') from (select t.* from move_temp_item t "
            "join move_temp_head h on h.temp_head_id = t.temp_head_id where h.order_no = 'T-16530' and "
            "t.temptype_id <> 20 order by t.temp_id)"));
    }
    // Searches the description column and gives the first matching row, or -1 when there is none.
    // Callers assert the result before they use it to build a click position.
    static int rowOf(QTableWidget *t, const QString &description)
    {
        for (int row = 0; row < t->rowCount(); ++row)
            if (cell(t, row, 1) == description)
                return row;
        return -1;
    }
    // The count comes back as text, so callers compare with "0" or "1". Zero means that no
    // temporary invoice of the deal is left on the server.
    static QString tempHeads()
    {
        return serverValue(QStringLiteral("select count(*) from move_temp_head where order_no = 'T-16530'"));
    }
};

// Follows the whole path: the window opens with its totals, Btn_Invoice builds the temporary
// invoice on the server and turns to the invoice page, and b_Ok writes the final one. The checks
// inside the lambda run while OpenVhcFinalInvoice is still blocked in the modal window; those on
// the written invoice come after it returns.
TEST_F(VhcInvoiceWindow, TheFinalInvoiceOffsetsTheDepositAndWritesTheVehicleInvoice)
{
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        // 12 700 000 less the dealer's 254 000; both accessories of the vehicle invoice;
        // the deposit of the deal preselected.
        EXPECT_DOUBLE_EQ(w->cueLIST_PRICE_FULL_BR->Value(), 12446000);
        // Both accessories count here, 50800 + 254000 = 304800, though only one of them gets its
        // own line later. With the vehicle and the deposit the sum to pay is 12446000 + 304800 -
        // 127000 = 12623800.
        EXPECT_DOUBLE_EQ(w->cueACCESSORIES_PRICE_FULL_BR->Value(), 304800);
        ASSERT_EQ(w->DepositTableView->rowCount(), 1);
        EXPECT_EQ(w->DepositTableView->item(0, 0)->checkState(), Qt::Checked);
        EXPECT_DOUBLE_EQ(w->cueDEPOSIT->Value(), 127000);
        EXPECT_DOUBLE_EQ(w->cueFizetendo->Value(), 12623800);
        // Each amount beside the code of its currency: the contract's, the invoice's.
        for (const char *currency :
             {"lbLIST_PRICE_FULL_BR_CURRENCY", "lbACCESSORIES_PRICE_FULL_BR_CURRENCY", "lbCREDIT_CURRENCY",
              "lbOFFICIAL_CHARGES_CURRENCY", "lbDEPOSIT_CURRENCY"}) {
            // The labels are looked up by object name. A label that is not found gives an empty
            // text, so the check fails with the label's name and the loop goes on to the next one.
            const QLabel *label = w->findChild<QLabel *>(QLatin1String(currency));
            EXPECT_EQ(label ? label->text() : QString(), QStringLiteral("HUF")) << currency;
        }
        EXPECT_EQ(w->e_inv_number->text(), QStringLiteral("GKSZ"));
        EXPECT_EQ(w->Ce_Customer->text(), QStringLiteral("Fekete Ágnes"));

        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        // The page only changes when the temporary invoice was built, so this assertion guards all
        // the row checks after it. The collected messages are printed because a refusal is told
        // there.
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
        // The vehicle with the floor mats inside, the tow bar on its own line.
        ASSERT_EQ(w->tvInvItems->rowCount(), 2) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(cell(w->tvInvItems, 0, 1), QStringLiteral("Új jármű"));
        // The vehicle's net is 10000000 - 200000 + 40000 = 9840000, the discount and the floor
        // mats included, and 27 % of it is 2656800.
        EXPECT_EQ(digits(cell(w->tvInvItems, 0, 2)), QStringLiteral("9840000"));
        EXPECT_EQ(digits(cell(w->tvInvItems, 0, 3)), QStringLiteral("2656800"));
        EXPECT_EQ(cell(w->tvInvItems, 1, 1), QStringLiteral("Vonóhorog"));
        EXPECT_EQ(digits(cell(w->tvInvItems, 1, 4)), QStringLiteral("254000"));
        EXPECT_DOUBLE_EQ(w->ne_deposit->Value(), -127000);
        EXPECT_DOUBLE_EQ(w->ne_to_pay->Value(), 12623800);
        // The deposit is not among the rows of the grid; it stands on the server as a line of type
        // 20 that points to the deposit invoice. Exactly one is expected, as a second would take
        // the deposit off twice.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item t join move_temp_head h on "
                                             "h.temp_head_id = t.temp_head_id where h.order_no = 'T-16530' and "
                                             "t.temptype_id = 20 and t.deposit_id = 16530")),
                  QStringLiteral("1"));
        w->chk_print_after_write->setChecked(false);
        ASSERT_TRUE(w->b_Ok->isEnabled());
        // The requests recorded so far are taken and dropped, so the loop after the window sees
        // what the write itself sent.
        s_server->requests(true);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // The deposit shares the order number with the new invoice, so it is excluded by its
    // identifier. The number found here is then looked for in the message shown to the clerk.
    const QString number = serverValue(
        QStringLiteral("select filing_prefix from invoice where order_no = 'T-16530' and inv_id <> 16530"));
    EXPECT_TRUE(number.startsWith(QStringLiteral("GKSZ"))) << number.toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Az elkészült számla száma:  ") + number))
        << dialogs.messages().join(u'|').toStdString();
    // The lines (12 750 800) less the offset deposit.
    EXPECT_EQ(serverValue(QStringLiteral("select gross_value from invoice where order_no = 'T-16530' and inv_id <> "
                                         "16530")),
              QStringLiteral("12623800"));
    // The deal is invoiced and nothing of the temporary invoice is left.
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 16530")),
              QStringLiteral("4"));
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
    bool written = false;
    // The window's write request is read from the recorded traffic: a real invoice carries no
    // pproforma entry and asks for the commit. The flag makes the test fail if no such request was
    // sent, in which case the checks inside the loop would not have run.
    for (const auto &request : s_server->requests(true))
        if (request.method == u"invoice_document.write_gk_invoices") {
            const QJsonObject doc = request.params.at(0).toObject();
            EXPECT_FALSE(doc.contains(QStringLiteral("pproforma")));
            EXPECT_EQ(doc.value(QStringLiteral("pcommit")).toString(), QStringLiteral("y"));
            written = true;
        }
    EXPECT_TRUE(written);
}

// A euro deal invoiced in euros offsets its euro deposit as the forint one: the deposit of
// 1 000 + 270 EUR (at 395.20 Ft) is listed and preselected, its offset line of -1 000 - 270 EUR
// reaches the temporary invoice and the written invoice, which asks 38 100 + 635 - 1 270 EUR.
// The amounts read as amounts beside the currency's code: no "Ft" on a euro amount.
TEST_F(VhcInvoiceWindow, AEuroDepositIsOffsetOnTheEuroInvoiceOfTheDeal)
{
    // The deal is turned into a euro one by updates: a 38100 vehicle without a discount, a 635 tow
    // bar and floor mats of zero. With the deposit of 1270 the invoice asks 38100 + 635 - 1270 =
    // 37465.
    serverSql(QStringLiteral(
        "update vehicle_order set sell_currency_id = 2, list_price_full_ne = 30000, "
        "list_price_full_br = 38100, discount_price_dealer_ne = 0, discount_price_dealer_br = 0 "
        "where vehicle_order_id = 16530"));
    serverSql(QStringLiteral(
        "update ncar_tartozek set sell_currency_id = 2, sell_price_ne = 500, sell_price_br = 635 "
        "where tartozek_id = 16531"));
    serverSql(QStringLiteral(
        "update ncar_tartozek set sell_price_ne = 0, sell_price_br = 0 where tartozek_id = 16530"));
    // The deposit's forint columns have to agree with its euro ones at the stored rate: 1000 ×
    // 395.2 = 395200 net and 270 × 395.2 = 106704 VAT.
    serverSql(QStringLiteral(
        "update invoice set currency_id = 2, rate = 395.2, curr_netto = 1000, curr_vat = 270, "
        "gross_value = 1270, to_pay = 1270, inv_value = 395200, tax_value = 106704 where inv_id = "
        "16530"));
    serverSql(
        QStringLiteral("update inv_item set curr_netto = 1000, curr_vat = 270, netto = 395200, tax_value = "
                       "106704 where inv_id = 16530"));
    // The euro needs a recorded rate, since the window refuses to build an invoice for a currency
    // without one. Asserting it here shows a missing rate as the cause and not as a later failure
    // on the invoice page.
    const QString rate = serverValue(QStringLiteral("select rate from rate where currency_id = 2 and "
                                                    "curr_date <= sysdate order by curr_date desc limit 1"));
    ASSERT_FALSE(rate.isEmpty());
    // A Hungarian workstation's amounts: forints with two decimals.
    const TFormatSettings workstation = TFormatSettings::Current();
    // The formats are global to the process, so the guard is set up before they are changed and
    // puts them back however the test ends. Otherwise later tests would format their amounts in
    // this test's way.
    const auto restoreFormats = qScopeGuard([workstation] { TFormatSettings::SetCurrent(workstation); });
    TFormatSettings hungarian = workstation;
    hungarian.CurrencyString = QStringLiteral("Ft");
    hungarian.CurrencyFormat = 3;
    hungarian.CurrencyDecimals = 2;
    TFormatSettings::SetCurrent(hungarian);
    QString listed, offsetLines, shown;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        // The clerk makes the invoice out in euros, as the deal is priced.
        QTest::keyClicks(w->cdb_invoice_currency, QStringLiteral("Eur"));
        ASSERT_EQ(w->cdb_invoice_currency->KeyValue().toInt(), 2)
            << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(w->DepositTableView->rowCount(), 1);
        // The first number is the check mark and the second the deposit's sum, so "1 1270" means
        // listed, preselected and counted in euros.
        listed = QStringLiteral("%1 %2")
                     .arg(w->DepositTableView->item(0, 0)->checkState() == Qt::Checked)
                     .arg(w->cueDEPOSIT->Value());
        // The official charges stay forints, whatever the invoice is made out in.
        shown = w->cueFizetendo->DisplayText() + u'|' + w->cueDEPOSIT->DisplayText() + u'|' +
                w->lbFizetendo_CURRENCY->text() + u'|' + w->lbOFFICIAL_CHARGES_CURRENCY->text();
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice)
            << dialogs.messages().join(u'|').toStdString();
        // The offset line is read while the window is still open, because writing the invoice
        // removes the temporary one it belongs to.
        offsetLines = serverValue(QStringLiteral("select group_concat(t.deposit_id || ' ' || t.curr_netto || "
                                                 "' ' || t.curr_vat, '|') from move_temp_item t "
                                                 "join move_temp_head h on h.temp_head_id = t.temp_head_id "
                                                 "where h.order_no = 'T-16530' and t.temptype_id = "
                                                 "20"));
        shown += u'|' + w->ne_deposit->DisplayText() + u'|' + w->ne_to_pay->DisplayText();
        w->chk_print_after_write->setChecked(false);
        ASSERT_TRUE(w->b_Ok->isEnabled());
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // Spaces, no-break spaces, dots and commas are removed, so 37 465,00 becomes 3746500 and 1
    // 270,00 becomes 127000 in any grouping. A letter is not removed, which is how a "Ft" after a
    // euro amount would make the comparison fail.
    EXPECT_EQ(shown.remove(QRegularExpression(QStringLiteral("[\\s\\x{a0}\\x{202f}.,]"))).toStdString(),
              "3746500|127000|EUR|HUF|-127000|3746500");
    EXPECT_EQ(listed.toStdString(), "1 1270") << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(offsetLines.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select currency_id || ' ' || gross_value from invoice where order_no = "
                                   "'T-16530' and inv_id <> 16530"))
            .toStdString(),
        "2 37465");
    // The written line keeps the link to the deposit invoice in original_inv_id and carries the
    // deposit's net and VAT with a minus sign in the invoice's own currency.
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select group_concat(ii.original_inv_id || ' ' || ii.curr_netto || ' ' || "
                              "ii.curr_vat, '|') from inv_item ii join invoice i on i.inv_id = ii.inv_id "
                              "where i.order_no = 'T-16530' and i.inv_id <> 16530 and ii.temptype_id = 20"))
                  .toStdString(),
              "16530 -1000 -270");
}

// An invoice of a day the invoices' close has passed is refused by the server as the close's
// breach, and the window says so ("Zárás megsértése"), not that the invoice had no lines;
// nothing is written and the window stays open.
TEST_F(VhcInvoiceWindow, AnInvoiceOfAClosedDayIsToldAsTheClosesBreach)
{
    // The close date is read before it is changed and restored by the guard, because it belongs to
    // the shared reference data and would otherwise block the invoices of every later test.
    const QString closed =
        serverValue(QStringLiteral("select c_date from acc_module_close_date where type = 1"));
    const auto reopen = qScopeGuard([closed] {
        serverSql(
            QStringLiteral("update acc_module_close_date set c_date = '%1' where type = 1").arg(closed));
    });
    // The close is set to today, the day the window offers for a new invoice. Building the
    // temporary invoice still works; it is the write that the server refuses.
    serverSql(QStringLiteral(
        "update acc_module_close_date set c_date = substr(sysdate, 1, 10) || ' 00:00:00' where "
        "type = 1"));
    bool open = false;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice)
            << dialogs.messages().join(u'|').toStdString();
        w->chk_print_after_write->setChecked(false);
        ASSERT_TRUE(w->b_Ok->isEnabled());
        // Messages from building the invoice are dropped, so the exact comparison at the end
        // covers the answer to the write alone.
        dialogs.clear();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // Whether the window survived the refusal is noted before reject() closes it, since
        // afterwards it is hidden in either case.
        open = w->isVisible();
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(open);
    EXPECT_EQ(dialogs.messages().join(u'|').toStdString(), "Zárás megsértése");
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select count(*) from invoice where order_no = 'T-16530' and inv_id <> 16530")),
              QStringLiteral("0"));
}

// The vehicle invoice window fits a 1366×768 screen on each of its pages.
// The Jaguar and Land Rover maker checks the invoiced customer and the deal's salesman before
// the invoicing page opens, where the maker's check is installed: a refusal is told with its
// reason and the window stays on the vehicle; another brand's deal is never asked.
TEST_F(VhcInvoiceWindow, TheMakersCustomerCheckKeepsAJaguarDealOnTheVehiclePage)
{
    // The check runs only where its interface is listed as installed, and this customer is entered
    // as refused with a reason. Both rows have to be there before the invoicing starts, and the
    // guard below removes them, as other tests expect no such check.
    serverSql(QStringLiteral("insert into installed_interface (name) values ('RodiviDOVAVuraviziv')"));
    serverSql(QStringLiteral("insert into jlr_refused_customer (cus_id, reason) values "
                             "(16530, 'Az ügyfél hozzájárulása a gyártónál hiányzik')"));
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand) values (16538, 'JAGUAR'), "
                             "(16539, 'LAND ROVER')"));
    // The deal is given its first brand again before the two brands are deleted, so it does not
    // point to a missing one.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'RodiviDOVAVuraviziv'"));
        serverSql(QStringLiteral("delete from jlr_refused_customer where cus_id = 16530"));
        serverSql(QStringLiteral("update vehicle_order set brand_id = 1 where vehicle_order_id = 16530"));
        serverSql(QStringLiteral("delete from ncar_brand where brand_id in (16538, 16539)"));
    });
    // The salesman's identifier is one of the values sent to the maker; the 3 set here is the
    // fifth value expected in the request below.
    serverSql(QStringLiteral("update vehicle_order set salesman_usr_id = 3 where vehicle_order_id = 16530"));
    login();
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
    const struct
    {
        int brandId;
        const char *brand;
        bool asked;
    } cases[] = {{16538, "JAGUAR", true}, {16539, "LAND ROVER", true}, {1, nullptr, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brandId);
        serverSql(QStringLiteral("update vehicle_order set brand_id = %1 where vehicle_order_id = 16530").arg(c.brandId));
        bool invoicing = false;
        QString told;
        // Earlier requests are dropped at the start of each case, so the calls collected after the
        // window belong to this brand alone.
        s_server->requests(true);
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            dialogs.clear();
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            // A refused check leaves the window on the vehicle page, which is read together with
            // the messages before the window is closed. For the third case, a deal of another
            // brand, the page has to change.
            invoicing = w->pctrl_main->currentWidget() == w->ts_invoice;
            told = dialogs.messages().join(u'|');
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        QList<QJsonArray> asked;
        for (const auto &request : s_server->requests(true))
            if (request.method == u"RodiviDOVAVuraviziv.verify_customers_and_salesmans")
                asked << request.params;
        // The expected page is the opposite of asked because the customer is refused in every case
        // where the maker is asked at all. For the brand that is not asked, an empty call list is
        // all there is to check.
        EXPECT_EQ(invoicing, !c.asked) << told.toStdString();
        if (!c.asked) {
            EXPECT_TRUE(asked.isEmpty());
            continue;
        }
        // The customer, no other financier, two empty places, the salesman and the brand.
        ASSERT_EQ(asked.size(), 1);
        // Compact JSON compares values and their types at once: the identifiers are numbers and
        // the brand is a string, as in [16530,0,0,0,3,"JAGUAR"].
        EXPECT_EQ(QString::fromUtf8(QJsonDocument(asked[0]).toJson(QJsonDocument::Compact)),
                  QStringLiteral("[16530,0,0,0,3,\"%1\"]").arg(QLatin1String(c.brand)));
        EXPECT_TRUE(told.endsWith(QStringLiteral("\n\rAz ügyfél hozzájárulása a gyártónál hiányzik"))) << told.toStdString();
    }
}

// A currency pair without its rate keeps the window on the vehicle page, names the pair and
// puts the focus on that pair's currency.
TEST_F(VhcInvoiceWindow, ACurrencyWithoutItsRateIsNamedAndFocused)
{
    // Goes through the invoice's pair and the contract's pair, setting the rate of one to 0 each
    // time. The loop's flag picks the rate field, the labels of the expected message and the
    // widget that has to get the focus, so all of them must switch together.
    for (const bool contract : {false, true}) {
        SCOPED_TRACE(contract ? "contract" : "invoice");
        // The start values are the opposite of what is expected, so a lambda that did not run
        // cannot pass as a success.
        bool invoicing = true, focused = false;
        QString told, expected;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            (contract ? w->cue_contract_currency_rate : w->cue_invoice_currency_rate)->SetValue(0);
            // The focus is moved to the button first. If it already stood in the currency field,
            // the later check could not tell that the refusal put it there.
            w->Btn_Invoice->setFocus();
            dialogs.clear();
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            invoicing = w->pctrl_main->currentWidget() == w->ts_invoice;
            told = dialogs.messages().join(u'|');
            // The message is composed from the window's own labels, so it follows their wording:
            // caption of the currency, a slash, caption of the rate, then the text that it is
            // compulsory.
            expected = contract ? w->lb_contract_currency->text() + QStringLiteral(" / ") +
                                      w->lb_contract_currency_rate->text()
                                : w->lb_invoice_currency->text() + QStringLiteral(" / ") +
                                      w->lb_invoice_currency_rate->text();
            QWidget *currency = contract ? w->cdb_contract_currency : w->cdb_invoice_currency;
            QWidget *now = QApplication::focusWidget();
            // A combo may pass the focus to an edit inside it, so a focused child counts as well
            // as the combo itself.
            focused = now && (now == currency || currency->isAncestorOf(now));
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(invoicing);
        EXPECT_EQ(told.toStdString(), (expected + QStringLiteral(" kötelező!")).toStdString());
        EXPECT_TRUE(focused);
    }
}

TEST_F(VhcInvoiceWindow, TheWindowFitsALaptopScreen)
{
    // The start text differs from the empty string that means "fits", so a window that did not
    // open fails the test.
    QString overflow = QStringLiteral("(not shown)");
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        overflow = qiro::test::SmallScreenOverflow(w);
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    EXPECT_EQ(overflow, QString());
}

// Two windows follow one another: one with a gross of 127000 that is written, and one with 0 that
// is refused. The split is 127000 / 1.27 = 100000 net and 27000 VAT.
TEST_F(VhcInvoiceWindow, ADepositInvoiceSplitsItsGrossAndADepositOfZeroIsRefused)
{
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        EXPECT_FALSE(w->cueFizetendo->isVisible());
        EXPECT_FALSE(w->Chbkerekit->isChecked());
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->tvInvItems->rowCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(digits(cell(w->tvInvItems, 0, 2)), QStringLiteral("100000"));
        EXPECT_EQ(digits(cell(w->tvInvItems, 0, 3)), QStringLiteral("27000"));
        // Without VAT deposits the line is booked under the VAT deposit's title.
        EXPECT_EQ(serverValue(QStringLiteral("select t.arv_id from move_temp_item t join move_temp_head h on "
                                             "h.temp_head_id = t.temp_head_id where h.order_no = 'T-16530'")),
                  serverValue(QStringLiteral("select num_value from system_params where code = "
                                             "'inv_booking_code_ELO_AFA_1'")));
        w->chk_print_after_write->setChecked(false);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    OpenVhcDepositInvoice(nullptr, QStringLiteral("T-16530"), true, 127000);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // Type 5 is the type the fixture gives to its own deposit invoice, and the gross is the sum
    // the window was opened with.
    EXPECT_EQ(serverValue(QStringLiteral("select inv_type_id || '/' || gross_value from invoice where order_no = "
                                         "'T-16530' and inv_id <> 16530")),
              QStringLiteral("5/127000"));
    // A deposit invoice leaves the contracted state.
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 16530")),
              QStringLiteral("3"));

    // The refusal of a zero deposit has to come before anything is built: the window stays on the
    // vehicle page, the grid is empty, the write button is disabled and no temporary head exists
    // on the server.
    qiro::test::OnModal<TfrmVhcInvoice> zero([&](TfrmVhcInvoice *w) {
        dialogs.clear();
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        EXPECT_EQ(w->pctrl_main->currentWidget(), w->ts_cardatas);
        EXPECT_EQ(w->tvInvItems->rowCount(), 0);
        EXPECT_FALSE(w->b_Ok->isEnabled());
        w->reject();
    });
    OpenVhcDepositInvoice(nullptr, QStringLiteral("T-16530"), false, 0);
    ASSERT_TRUE(zero.answered());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nulla forint előleg nem számlázható.")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
}

// An advance asked for as a gross whose VAT, worked from the rounded net, would be a forint
// more: the invoice holds the figures the window showed, the gross as typed.
TEST_F(VhcInvoiceWindow, AnAdvanceTypedAsItsGrossIsWrittenWithTheFiguresTheWindowShows)
{
    // Collects net, VAT and gross as the window shows them before the write, for comparison with
    // the stored invoice. The advance has to be asked for as 1000000 gross for the rounding
    // difference to appear.
    QString shown;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->tvInvItems->rowCount(), 1) << dialogs.messages().join(u'|').toStdString();
        shown = QStringLiteral("%1/%2/%3")
                    .arg(w->ne_netto->Value(), 0, 'f', 0)
                    .arg(w->ne_tax->Value(), 0, 'f', 0)
                    .arg(w->ne_brutto->Value(), 0, 'f', 0);
        w->chk_print_after_write->setChecked(false);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    OpenVhcDepositInvoice(nullptr, QStringLiteral("T-16530"), false, 1000000);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // The net is 1000000 / 1.27 = 787401.57, rounded to 787402. VAT worked from that rounded net
    // would be 212598.54, or 212599, and the sum one forint too much; the VAT has to be 1000000 -
    // 787402 = 212598.
    EXPECT_EQ(shown, QStringLiteral("787402/212598/1000000"));
    EXPECT_EQ(serverValue(QStringLiteral("select cast(curr_netto as integer) || '/' || cast(curr_vat as integer) || "
                                         "'/' || cast(gross_value as integer) || '/' || cast(to_pay as integer) || '/' "
                                         "|| cast(tax_value as integer) from invoice where order_no = 'T-16530' and "
                                         "inv_id <> 16530")),
              QStringLiteral("787402/212598/1000000/1000000/212598"));
    // The line is checked besides the head, because its VAT is stored separately and would show
    // the extra forint if it were worked out again from the net.
    EXPECT_EQ(serverValue(QStringLiteral("select cast(i.curr_vat as integer) || '/' || cast(i.tax_value as integer) "
                                         "from inv_item i join invoice v on v.inv_id = i.inv_id where v.order_no = "
                                         "'T-16530' and v.inv_id <> 16530")),
              QStringLiteral("212598/212598"));
}

TEST_F(VhcInvoiceWindow, OverTheCreditLimitOnlyTheProformaIsWrittenAndPrintedWhileTheTemporaryInvoiceStays)
{
    // A credit of 1 000 000 Ft: the transfer of 12 623 800 is refused, a proforma is not.
    serverSql(QStringLiteral("update customer set auto_credit = 1000000 where cus_id = 16530"));
    QList<int> printed;
    // Stands in for the printer: it records the identifier of each invoice it is asked to print
    // and reports success. The override lasts as long as this variable, so the windows opened in
    // this test do not reach a real printer.
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [&](QWidget *, int invoiceId, bool) {
        printed << invoiceId;
        return true;
    });
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_TRUE(w->b_Ok->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        w->chk_print_after_write->setChecked(true);
        // The write is refused over the limit, so the window stays, no invoice is added and
        // nothing is printed. The same temporary invoice is then used for the proforma.
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = 'T-16530' and inv_id <> "
                                             "16530")),
                  QStringLiteral("0"));
        EXPECT_TRUE(printed.isEmpty());
        s_server->requests(true);
        // The number of messages before the click marks where the new ones begin, so the credit
        // refusal told earlier is not taken for the proforma's own message.
        const qsizetype seen = dialogs.messages().size();
        QTest::mouseClick(w->Btn_Proforma, Qt::LeftButton);
        // The pro-forma kept among the invoices is told.
        const QString told = dialogs.messages().mid(seen).join(u'|');
        EXPECT_TRUE(told.contains(QStringLiteral("díjbekérő"), Qt::CaseInsensitive) &&
                    told.contains(QStringLiteral("Számlák")))
            << told.toStdString();
        bool proforma = false;
        // The proforma goes through the same server call as a real invoice and differs by the P in
        // pproforma. This is the counterpart of the first test, where that entry has to be
        // missing.
        for (const auto &request : s_server->requests(true))
            if (request.method == u"invoice_document.write_gk_invoices")
                proforma = request.params.at(0).toObject().value(QStringLiteral("pproforma")).toString() == u"P";
        EXPECT_TRUE(proforma);
        // The proforma was printed and the temporary invoice is still there to write.
        EXPECT_EQ(printed.size(), 1);
        // Unlike a written invoice, a proforma leaves the temporary invoice in place, so the real
        // one can still be written or another proforma made.
        EXPECT_EQ(tempHeads(), QStringLiteral("1"));
        EXPECT_TRUE(w->Btn_Proforma->isEnabled());
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(printed.size(), 1);
    // The identifier handed to the printer is looked up among the invoices, which proves that the
    // printed document is the proforma and not some other invoice of the deal.
    EXPECT_EQ(serverValue(QStringLiteral("select proforma is not null from invoice where inv_id = %1").arg(printed.first())),
              QStringLiteral("1"));
    // Closing the window throws the temporary invoice away; the deal stays contracted.
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 16530")),
              QStringLiteral("3"));
}

TEST_F(VhcInvoiceWindow, TheFinancingCompanysLatestStatusIsReadWithTheDeal)
{
    // The same window is opened twice, and each pass stores the status through its own pointer.
    // The company's answer is inserted only after the first pass, so the first reading shows the
    // value without an answer and the second the recorded 3.
    int before = 0, after = 0;
    for (int *status : {&before, &after}) {
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            *status = w->memNcar.value(QStringLiteral("FIN_CORP_STATUS")).toInt();
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        if (status == &before)
            serverSql(QStringLiteral("insert into financing_corp_communication (id, basic_data_id, status_id) values "
                                     "(16530, '16530', 3)"));
    }
    // Without an answer the deal counts as accepted.
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 3);
}

// All dates are counted from the creation date the window opened with. Too early gives a message,
// and 40 days are cut to the customer's 8. A deadline of 5 days is accepted and kept as a number
// of days, not as a fixed date.
TEST_F(VhcInvoiceWindow, TheDeadlineStaysBetweenTheCreationDateAndTheCustomersDays)
{
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        const QDate created = qiro::ToOptionalQDate(w->de_create_d->Date());
        // The customer's own 8 days.
        EXPECT_EQ(qiro::ToOptionalQDate(w->d_dedal_d->Date()), created.addDays(8));
        w->d_dedal_d->SetDate(qiro::ToDateTime(created.addDays(-1)));
        // SetDate changes the field without leaving it, so the exit handler that checks the
        // deadline is called directly. The same holds for the creation date below.
        w->d_dedal_dExit();
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(
            QStringLiteral("A fizetési határidő nem lehet kisebb, mint a kiállítás dátuma!")))
            << dialogs.messages().join(u'|').toStdString();
        // More days than the customer has are put back to his 8.
        dialogs.clear();
        w->d_dedal_d->SetDate(qiro::ToDateTime(created.addDays(40)));
        w->d_dedal_dExit();
        EXPECT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(qiro::ToOptionalQDate(w->d_dedal_d->Date()), created.addDays(8));
        // A shorter one is kept and moves with a new creation date.
        w->d_dedal_d->SetDate(qiro::ToDateTime(created.addDays(5)));
        w->d_dedal_dExit();
        EXPECT_EQ(w->FDeadlineDays, 5);
        // The creation date goes back 3 days and the kept 5 days are counted from there, so the
        // deadline lands on the old creation date plus 2.
        w->de_create_d->SetDate(qiro::ToDateTime(created.addDays(-3)));
        w->de_create_dExit();
        EXPECT_EQ(qiro::ToOptionalQDate(w->d_dedal_d->Date()), created.addDays(2));
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered());
}

// Two modal windows are nested here: the button in the invoice window opens the customer's events
// on top of it. Both watchers are set up before the outer window opens, and the inner one has to
// close first for the click to return.
TEST_F(VhcInvoiceWindow, TheEventsButtonBesideTheInvoicedCustomerOpensHisEvents)
{
    QString shownFor;
    bool buttonShown = false;
    qiro::test::OnModal<Tcustomer_events_frm> events([&](Tcustomer_events_frm *e) {
        shownFor = e->l_name->text();
        e->reject();
    });
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        // The button may be missing or hidden, so both are checked and the click is made only if
        // it is there. The expectations after the window then report which step failed.
        buttonShown = w->ZSpb_cusevents && w->ZSpb_cusevents->isVisibleTo(w);
        if (buttonShown)
            QTest::mouseClick(w->ZSpb_cusevents, Qt::LeftButton);
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(buttonShown);
    EXPECT_TRUE(events.answered());
    EXPECT_TRUE(shownFor.contains(QStringLiteral("Fekete Ágnes"))) << shownFor.toStdString();
}

TEST_F(VhcInvoiceWindow, AnEmptiedPerformanceDateIsPutBackOnLeavingIt)
{
    // Emptying the field must not leave the invoice without a performance date. The date is
    // remembered, deleted by key strokes, and read again once the focus has moved on, together
    // with the VAT date that has to agree with it.
    QDate before, after, vatDate;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        // Focus changes reach the widgets only in an active window, and the correction is tied to
        // leaving the field. Each focus step is therefore waited for before the next key or
        // reading.
        QApplication::setActiveWindow(w);
        before = qiro::ToOptionalQDate(w->de_perform_d->Date());
        w->de_perform_d->setFocus();
        QIRO_WAIT_TRUE(w->de_perform_d->hasFocus(), 5000);
        w->de_perform_d->selectAll();
        QTest::keyClick(w->de_perform_d, Qt::Key_Delete);
        w->e_memo->setFocus();
        QIRO_WAIT_TRUE(w->e_memo->hasFocus(), 5000);
        after = qiro::ToOptionalQDate(w->de_perform_d->Date());
        vatDate = qiro::ToOptionalQDate(w->de_vat_date->Date());
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(before.isValid());
    EXPECT_EQ(after, before);
    EXPECT_EQ(vatDate, before);
}

// Compares the head of the window with the row of the site the user is logged in to, so the test
// does not depend on which site that is.
TEST_F(VhcInvoiceWindow, TheHeadShowsTheSellingSiteAndItsAddress)
{
    QString site, address;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        site = w->ce_own_data ? w->ce_own_data->text() : QString();
        address = w->Memo3 ? w->Memo3->toPlainText() : QString();
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    const QString siteId = QString::number(dm->CurrentSiteId());
    EXPECT_EQ(site, serverValue(QStringLiteral("select site_name from site where site_id = ") + siteId));
    const QString street = serverValue(QStringLiteral("select address from site where site_id = ") + siteId);
    const QString city = serverValue(QStringLiteral("select city from site where site_id = ") + siteId);
    // An empty street would be contained in any text, and the check below would then prove
    // nothing.
    ASSERT_FALSE(street.isEmpty());
    EXPECT_TRUE(address.contains(street) && address.contains(city)) << address.toStdString();
}

// The registration tax row (its caption, amount and currency) shows only where the
// installation keeps a registration tax, on the final invoice too.
TEST_F(VhcInvoiceWindow, TheRegistrationTaxRowShowsOnlyWithItsSetting)
{
    // A null flag is read as a dash, so the guard can tell it from a stored value and write back
    // null without quotes or the value with them.
    const QString former = serverValue(
        QStringLiteral("select nvl(flag, '-') from system_params where code = 'ncar_registration_vat_enabled'"));
    const auto restore = qScopeGuard([former] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'ncar_registration_vat_enabled'")
                      .arg(former == u"-" ? QStringLiteral("null") : QStringLiteral("'%1'").arg(former)));
    });
    for (const bool on : {false, true}) {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'ncar_registration_vat_enabled'")
                      .arg(on ? QStringLiteral("'y'") : QStringLiteral("null")));
        // The login is repeated after the setting has changed, so the window works with the new
        // value, and the rights are then given again.
        login();
        SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
        int captions = -1;
        // Both start at the opposite of what this pass expects, and the caption count starts at
        // -1, so a window that did not open fails every check.
        bool amount = !on, currency = !on;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            captions = 0;
            // The captions are counted by their text over the whole window. With the setting on
            // exactly one may be visible; a second would mean that the row is drawn twice.
            for (const QLabel *l : w->findChildren<QLabel *>())
                if (l->text() == QStringLiteral("Regisztrációs adó") && l->isVisibleTo(w))
                    ++captions;
            amount = w->cueREG_VAT_PRICE_BR->isVisibleTo(w);
            currency = w->lbREG_VAT_PRICE_BR_CURRENCY->isVisibleTo(w);
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(captions, on ? 1 : 0) << on;
        EXPECT_EQ(amount, on);
        EXPECT_EQ(currency, on);
    }
}

// The vehicle's data on the accessory lines is an option of the accessory invoice only: the
// final invoice carries the vehicle on its own line and does not offer it.
TEST_F(VhcInvoiceWindow, OnlyTheAccessoryInvoiceOffersTheVehicleDataOnItsLines)
{
    // The start values are the reverse of the expected ones, so either window failing to open is
    // noticed. The same deal is opened first as a final and then as an accessory invoice, and both
    // are closed without building anything.
    bool onFinal = true, onAccessory = false;
    qiro::test::OnModal<TfrmVhcInvoice> final([&](TfrmVhcInvoice *w) {
        onFinal = w->chbtart_gkadatok->isVisibleTo(w);
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(final.answered()) << dialogs.messages().join(u'|').toStdString();
    qiro::test::OnModal<TfrmVhcInvoice> accessory([&](TfrmVhcInvoice *w) {
        onAccessory = w->chbtart_gkadatok->isVisibleTo(w);
        w->reject();
    });
    OpenVhcAccessoryInvoice(nullptr, QStringLiteral("T-16530"), false);
    ASSERT_TRUE(accessory.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(onFinal);
    EXPECT_TRUE(onAccessory);
}

// An empty deposit list says so inside the grid; a list with a deposit shows its rows only.
TEST_F(VhcInvoiceWindow, AnEmptyDepositListSaysThereIsNoFreeDepositInvoice)
{
    // The case with the deposit has to come first, because the second one deletes the deposit for
    // good; the next test's set-up inserts it again.
    for (const bool withDeposit : {true, false}) {
        SCOPED_TRACE(withDeposit ? "with the paid deposit" : "without a deposit");
        if (!withDeposit) {
            serverSql(QStringLiteral("delete from inv_item where inv_id = 16530"));
            serverSql(QStringLiteral("delete from invoice where inv_id = 16530"));
        }
        int rows = -1;
        bool shown = false;
        QString text;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            rows = w->DepositTableView->rowCount();
            // The notice is a label lying on the grid's viewport and not a row, which is why the
            // row count stays 0 while it is shown. It exists in both cases and is only hidden when
            // there is a deposit, so its text is compared both times.
            const auto *label = w->DepositTableView->viewport()->findChild<QLabel *>(QStringLiteral("lbNoFreeDeposit"));
            shown = label && label->isVisible();
            text = label ? label->text() : QString();
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(rows, withDeposit ? 1 : 0);
        EXPECT_EQ(shown, !withDeposit);
        EXPECT_EQ(text, QStringLiteral("Nincs szabad előlegszámla"));
    }
}

TEST_F(VhcInvoiceWindow, AnOfficialChargeCanBeChangedOrDeletedOnlyWhileTheListHoldsOne)
{
    // One official charge title of the new-vehicle invoice, with its linked titles.
    serverSql(QStringLiteral(
        "insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, description, "
        "hatosagi_dij, ref_id_f, ref_id_f_out) values (16539, (select min(booking_category_id) from "
        "booking_category), 'HD16539', 2, 'Regisztrációs díj', 'y', 1, 1)"));
    // The ugk_flag offers the title on the final invoice of a new vehicle, so the list holds a
    // charge when the window opens and both buttons start enabled.
    serverSql(QStringLiteral("insert into gk_hatosagi_dijak (book_id, ugk_flag) values (16539, 'y')"));
    const auto dropTitle = qScopeGuard([] {
        serverSql(QStringLiteral("delete from gk_hatosagi_dijak where book_id = 16539"));
        serverSql(QStringLiteral("delete from inv_booking_codes where book_id = 16539"));
    });
    QList<QPair<int, QString>> states; // rows, then change and delete enabled
    QString currencyLabel;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        auto *modify = w->findChild<QWidget *>(QStringLiteral("B_mod_hatosagi_rec"));
        // Notes the row count with the state of both buttons as "11" or "00". It is called at the
        // start and after every delete, and the collected pairs are checked once the window has
        // closed.
        const auto note = [&] {
            states << qMakePair(w->gridOfficialCharges->rowCount(),
                                QString::number(modify->isEnabled()) + QString::number(w->b_del_hatosagi_rec->isEnabled()));
        };
        note();
        // A new charge is entered in the home currency, named beside its value.
        qiro::test::OnModal<Tgk_hat_dij_frm> charge([&](Tgk_hat_dij_frm *d) {
            currencyLabel = d->ZLabel5->text();
            d->reject();
        });
        QTest::mouseClick(w->B_new_hatosagi_rec, Qt::LeftButton);
        EXPECT_TRUE(charge.answered());
        // Deletes the first row until the list is empty, noting the buttons each time. The row is
        // selected anew in each pass, as the delete works on the current one.
        while (w->gridOfficialCharges->rowCount() > 0) {
            w->gridOfficialCharges->setCurrentCell(0, 0);
            QTest::mouseClick(w->b_del_hatosagi_rec, Qt::LeftButton);
            note();
        }
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(states.isEmpty());
    for (const auto &[rows, enabled] : states)
        EXPECT_EQ(enabled, rows > 0 ? QStringLiteral("11") : QStringLiteral("00")) << rows;
    // A full and an empty list must both have been seen; otherwise the loop above could pass on
    // one kind of state only.
    EXPECT_GT(states.first().first, 0);
    EXPECT_EQ(states.last().first, 0);
    EXPECT_EQ(currencyLabel, dm->DefaultCurrencyData().currency_name);
    EXPECT_FALSE(currencyLabel.isEmpty());
}

// An official charge offered on the final invoice of a new or a used vehicle must be given
// its value before the invoice is built.
TEST_F(VhcInvoiceWindow, AnOfficialChargeWithoutItsValueStopsEitherFinalInvoice)
{
    serverSql(QStringLiteral(
        "insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, description, "
        "hatosagi_dij, ref_id_f, ref_id_f_out) values (16539, (select min(booking_category_id) from "
        "booking_category), 'HD16539', 2, 'Regisztrációs díj', 'y', 1, 1)"));
    // Both flags are set, so the one title is offered on the final invoice of a new and of a used
    // vehicle. It comes without a value, which is what has to stop the build.
    serverSql(QStringLiteral("insert into gk_hatosagi_dijak (book_id, ugk_flag, hgk_flag) values (16539, 'y', 'y')"));
    // A second car and a used-vehicle deal, T-16531, for the same customer. The fixture's cleaning
    // covers T-16530 only, so the guard below removes this deal, its car and its temporary
    // invoice.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, modell) values "
                             "(16531, 'C16531', 'VF1RFB00X61653100', 'NRT-531', 'Megane')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_id, customer_status, sell_currency_id, "
                             "contract_price_br, purchase_price_br, sell_tax_id, export_type) values (16531, "
                             "'C16531', 16531, 'T-16531', 'used', 1, 1, 16530, 3, 1, 5000000, 4000000, 1, 1)"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from gk_hatosagi_dijak where book_id = 16539"));
        serverSql(QStringLiteral("delete from inv_booking_codes where book_id = 16539"));
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where order_no = 'T-16531')"));
        serverSql(QStringLiteral("delete from move_temp_head where order_no = 'T-16531'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16531"));
        serverSql(QStringLiteral("delete from car where car_id = 16531"));
    });
    // The final invoice of a used vehicle has its own right, W-INV_TYPE_HGK, which the fixture
    // does not give.
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_HGK,"));
    for (const bool used : {false, true}) {
        SCOPED_TRACE(used);
        dialogs.clear();
        QWidget *page = nullptr;
        QString heads;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            ASSERT_EQ(w->gridOfficialCharges->rowCount(), 1);
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            // The pointer serves as a yes or no: it is set only if the window stayed on the
            // vehicle page, and after the window has closed it is compared with null and not used
            // otherwise.
            page = w->pctrl_main->currentWidget() == w->ts_cardatas ? w->ts_cardatas : nullptr;
            // Counts temporary heads of both deals, so a half-built invoice under either order
            // number would be found.
            heads = serverValue(QStringLiteral("select count(*) from move_temp_head where order_no in ('T-16530', "
                                               "'T-16531')"));
            w->reject();
        });
        if (used)
            OpenUcarFinalInvoice(nullptr, QStringLiteral("T-16531"), false);
        else
            OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nem adott meg hatósági díjat!")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_NE(page, nullptr);
        EXPECT_EQ(heads, QStringLiteral("0"));
    }
}

// With the VAT rounded on the invoice's total, the VAT summary shows its sums in the amount
// format of the invoice currency, as the lines do.
TEST_F(VhcInvoiceWindow, TheVatSummaryShowsItsSumsInTheAmountFormat)
{
    const QString former = serverValue(
        QStringLiteral("select nvl(flag, '-') from system_params where code = 'invoice_tax_round_in_endofinvoice'"));
    // The setting is changed before the new login and put back by the guard, as it alters how VAT
    // is rounded on every invoice.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'invoice_tax_round_in_endofinvoice'"));
    const auto restore = qScopeGuard([former] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'invoice_tax_round_in_endofinvoice'")
                      .arg(former == u"-" ? QStringLiteral("null") : QStringLiteral("'%1'").arg(former)));
    });
    login();
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
    const int decimals = serverValue(QStringLiteral("select dec from currency where currency_id = 1")).toInt();
    QStringList shown, sums;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
        ASSERT_GE(w->tvSumVat->rowCount(), 1);
        // Columns 2 to 4 hold the net, the VAT and the gross, in the same order as the three sums
        // asked of the server below.
        for (int column = 2; column <= 4; ++column)
            shown << cell(w->tvSumVat, 0, column);
        // Adds up the lines of the temporary invoice that carry VAT code 1. Memo lines (type 8)
        // and deposit offsets (type 20) are left out, so the sums are those of the vehicle and the
        // tow bar.
        const QString values = serverValue(QStringLiteral(
            "select sum(t.curr_netto) || '|' || sum(t.curr_vat) || '|' || sum(t.curr_netto + t.curr_vat) from "
            "move_temp_item t join move_temp_head h on h.temp_head_id = t.temp_head_id where h.order_no = 'T-16530' "
            "and t.temptype_id not in (8, 20) and t.tax_id = 1"));
        // The expected texts are made with the program's own formatter and the currency's number
        // of decimals, so the comparison is about the format as well as the value.
        for (const QString &value : values.split(u'|'))
            sums << FormatMoneyValue(decimals, value.toDouble());
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shown, sums);
}

TEST_F(VhcInvoiceWindow, TheKindsRightIsNeededBesidesInvoiceEditing)
{
    // The superuser state is switched off so that the list of rights decides. Two rights are
    // needed, and each half of the test gives just one of them.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("INV_EDIT,"));
    bool opened = false;
    {
        // No window is expected here, so the watcher gets a short limit of 1500 ms. The inner
        // block ends its life before the second half opens the invoice again.
        qiro::test::OnModal<TfrmVhcInvoice> window(
            [&](TfrmVhcInvoice *w) {
                opened = true;
                w->reject();
            },
            1500);
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    }
    EXPECT_FALSE(opened);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("W-INV_TYPE_UGK")))
        << dialogs.messages().join(u'|').toStdString();

    // The reverse case: the right for this kind of invoice without the general right to edit
    // invoices. The message now names the editing right, and in neither case may a temporary
    // invoice be left.
    SetUserRights(QStringLiteral("W-INV_TYPE_UGK,"));
    dialogs.clear();
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Számla szerkesztése")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(tempHeads(), QStringLiteral("0"));
}

TEST_F(VhcInvoiceWindow, AFailingLineWriterLeavesNoHalfBuiltInvoiceToWrite)
{
    // A registration tax without its VAT code stops the build after the vehicle line.
    serverSql(QStringLiteral("update vehicle_order set reg_vat_price_ne = 300000, reg_vat_price_br = 300000, "
                             "reg_vat_tax_id = null where vehicle_order_id = 16530"));
    // The vehicle line is already on the server when the registration tax fails, so the build has
    // to undo it: no temporary head, an empty grid, and both the write and the proforma button
    // disabled. Otherwise an invoice without the tax could be written.
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincs beállítva a regisztrációs adó ÁFA "
                                                                          "kódja")))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(tempHeads(), QStringLiteral("0"));
        EXPECT_EQ(w->tvInvItems->rowCount(), 0);
        EXPECT_FALSE(w->b_Ok->isEnabled());
        EXPECT_FALSE(w->Btn_Proforma->isEnabled());
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered());
    // The one invoice left under the order number is the deposit of the fixture.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = 'T-16530'")),
              QStringLiteral("1"));
}

TEST_F(VhcInvoiceWindow, WithDiscountItemsTheVehicleLineCarriesTheListPriceAndEachDiscountItsOwnLine)
{
    // The dealer discount of the card as an invoiced discount item; an item not for the
    // invoice stays off it.
    serverSql(QStringLiteral("insert into vhc_discount (id, ncar_basic_data_id, discount_type_id, description, position, "
                             "fix_value, inv_item, print_percents, discount, discount_value_ne, discount_value_br) values "
                             "(16530, '16530', 2, 'Kereskedői engedmény', 1, 'P', 'y', 'y', 2, 200000, 254000), "
                             "(16531, '16530', 1, 'Belső engedmény', 2, 'P', null, null, 1, 50000, 63500)"));
    // The setting is a row of its own in the parameters, which the fixture's cleaning removes by
    // the identifier 16539. It needs the new login below to take effect.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(16539, 100, 'use_vhc_discount_items', 'F', 'y')"));
    login();
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
    QString lines;
    double toPay = 0;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
        lines = tempLines();
        toPay = w->ne_to_pay->Value();
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    const QStringList parts = lines.split(u'|');
    // Three lines are expected: the vehicle, the discount marked for the invoice, and the tow bar.
    // The internal discount has no inv_item mark and would appear as a fourth.
    ASSERT_EQ(parts.size(), 3) << lines.toStdString() << dialogs.messages().join(u'|').toStdString();
    // 9 840 000 with the floor mats, plus the discount the next line takes off.
    EXPECT_EQ(parts[0], QStringLiteral("9 Új jármű 10040000 2710800"));
    // The discount's line has its percent after the description. The text between the 2 and the
    // percent sign is left open, so the number of decimals shown does not matter.
    EXPECT_TRUE(parts[1].startsWith(QStringLiteral("9 Kereskedői engedmény 2")) &&
                parts[1].endsWith(QStringLiteral("% -200000 -54000")))
        << parts[1].toStdString();
    EXPECT_EQ(parts[2], QStringLiteral("7 Vonóhorog 200000 54000"));
    // The sum equals the one without discount items, as the discount only moves to its own line:
    // 12750800 - 254000 + 254000 for the three lines, less the deposit of 127000, is 12623800.
    EXPECT_DOUBLE_EQ(toPay, 12623800);
}

// The new vehicle's line may be named after its vehicle class, and an accessory's line may
// carry the deal's order number as its serial number.
TEST_F(VhcInvoiceWindow, TheVehicleLineTakesItsClassAndAnAccessoryLineTheOrderNumberWhenAsked)
{
    // Each case pairs the setting that names the vehicle after its class with the check box that
    // puts the order number on accessory lines. The first case has both off and the second both
    // on, and the amounts must be the same in both.
    struct Case
    {
        bool classSetting;
        bool vehicleData;
        const char *vehicleLine;
        const char *accessorySerial;
    };
    const Case cases[] = {
        {false, false, "9 Új jármű 9840000 2656800", "-"},
        {true, true, "9 Új személygépkocsi 9840000 2656800", "T-16530"},
    };
    serverSql(QStringLiteral("update vehicle_order set fajta = 0 where vehicle_order_id = 16530"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.vehicleLine);
        cleanUpWritten();
        // The setting's row is deleted at the start of each case and inserted only when wanted, so
        // the order of the cases does not matter.
        serverSql(QStringLiteral("delete from system_params where param_id = 16539"));
        if (c.classSetting)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                     "(16539, 100, 'new_vhehicle_item_desc_inherit_from_cat', 'F', 'y')"));
        login();
        SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
        QString lines, serial;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            ASSERT_TRUE(w->chbtart_gkadatok);
            EXPECT_FALSE(w->chbtart_gkadatok->isChecked());
            // The click is aimed at the left end, 8 pixels in and at half height, where the box's
            // indicator is. A click in the middle of a wide check box could fall outside the part
            // that reacts.
            if (c.vehicleData)
                QTest::mouseClick(w->chbtart_gkadatok, Qt::LeftButton, {},
                                  QPoint(8, w->chbtart_gkadatok->height() / 2));
            EXPECT_EQ(w->chbtart_gkadatok->isChecked(), c.vehicleData);
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
            lines = tempLines();
            // Reads the serial number of the tow bar's line, with a dash for none. The floor mats
            // have no line of their own, so they cannot be used for this check.
            serial = serverValue(QStringLiteral(
                "select nvl(t.serial_number, '-') from move_temp_item t join move_temp_head h on h.temp_head_id = "
                "t.temp_head_id where h.order_no = 'T-16530' and t.temptype_id = 7 and t.description = 'Vonóhorog'"));
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(lines.split(u'|').value(0), QString::fromUtf8(c.vehicleLine)) << lines.toStdString();
        EXPECT_EQ(serial, QString::fromUtf8(c.accessorySerial));
    }
}

// An accessory priced in another currency than the deal's reaches the invoice at that
// currency's rate of the performance day; one of a currency without a rate that day is
// told and builds no invoice.
TEST_F(VhcInvoiceWindow, AnAccessoryPricedInItsOwnCurrencyIsInvoicedAtThatCurrencysRate)
{
    // The tow bar costs 500 + 135 pounds. At 400 forints a pound that is 200000 + 54000, and with
    // inverse rates 500 / 0.0025 gives the same 200000. Without a rate there is no line at all,
    // shown by the dash.
    struct Case
    {
        bool rated;
        const char *accessoryLine;
        // The installation keeps its rates as foreign units of one forint: the day's rate
        // is then 0.0025 pounds a forint, the same 400 forints a pound.
        bool inverse = false;
    };
    const Case cases[] = {
        {true, "7 Vonóhorog 200000 54000"},
        {false, "-"},
        {true, "7 Vonóhorog 200000 54000", true},
    };
    // The flag is also asked again with its result dropped, here and after each change in the
    // loop, so that the running program takes up the changed row.
    const auto plainRates = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'inverse_rate'"));
        if (Tdata_mod *d = Tdata_mod::Instance())
            d->GetSysParamFlag(QStringLiteral("inverse_rate"), 0, 0, true);
    });
    // A currency of its own, so that it has a rate only when the case records one.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from rate where rate_id = 16538"));
        serverSql(QStringLiteral("delete from currency where currency_id = 16537"));
    });
    serverSql(QStringLiteral("insert or ignore into currency (currency_id, name, iso_code, dec) values (16537, "
                             "'Angol font', 'GBP', 2)"));
    // Only the tow bar is priced in pounds; the deal and the floor mats stay in forints. The
    // missing rate thus concerns a single accessory and still has to stop the whole invoice.
    serverSql(QStringLiteral("update ncar_tartozek set sell_currency_id = 16537, sell_price_ne = 500, "
                             "sell_price_br = 635 where tartozek_id = 16531"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rated);
        SCOPED_TRACE(c.inverse);
        dialogs.clear();
        cleanUpWritten();
        serverSql(QStringLiteral("delete from rate where rate_id = 16538"));
        if (c.rated)
            serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (16538, 16537, "
                                     "trunc(sysdate), %1)")
                          .arg(c.inverse ? QStringLiteral("0.0025") : QStringLiteral("400")));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'inverse_rate'")
                      .arg(c.inverse ? QStringLiteral("'Y'") : QStringLiteral("null")));
        if (Tdata_mod *d = Tdata_mod::Instance())
            d->GetSysParamFlag(QStringLiteral("inverse_rate"), 0, 0, true);
        bool built = false;
        QString accessory;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            // Built means that one temporary head exists on the server and the write button is
            // enabled; one without the other would be a half-finished invoice.
            built = tempHeads() == u"1" && w->b_Ok->isEnabled();
            // The max turns an empty result into one row holding null, which nvl then changes to a
            // dash. A plain select would give no row when the line is missing.
            accessory = serverValue(QStringLiteral(
                "select nvl(max(t.temptype_id || ' ' || t.description || ' ' || cast(t.curr_netto as integer) || ' ' || "
                "cast(t.curr_vat as integer)), '-') from move_temp_item t join move_temp_head h on h.temp_head_id = "
                "t.temp_head_id where h.order_no = 'T-16530' and t.description = 'Vonóhorog'"));
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(built, c.rated) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(accessory, QString::fromUtf8(c.accessoryLine));
        // The missing rate is told with the currency it is missing for.
        EXPECT_EQ(dialogs.messages().join(u'|').contains(QStringLiteral("GBP")), !c.rated)
            << dialogs.messages().join(u'|').toStdString();
    }
}

TEST_F(VhcInvoiceWindow, ManualLinesAreAddedByTheirTypeAndChangedInTheirEditors)
{
    // Lines are changed by hand on the invoice page: the tow bar's text, then a new memo line,
    // then that memo's text. After each step the server's lines are read, so a change that reached
    // the grid only would be found.
    QString afterChange, afterMemo, afterMemoChange;
    QString shownDescription, shownMemo;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
        // The accessory line opens in the non-article editor with its values.
        const int towBar = rowOf(w->tvInvItems, QStringLiteral("Vonóhorog"));
        ASSERT_GE(towBar, 0);
        // The change button works on the selected row and is enabled by the selection, so the line
        // is clicked first. The click point is taken from the cell's own rectangle within the
        // viewport.
        QTest::mouseClick(w->tvInvItems->viewport(), Qt::LeftButton, {},
                          w->tvInvItems->visualItemRect(w->tvInvItems->item(towBar, 1)).center());
        ASSERT_TRUE(w->b_mod_rec->isEnabled());
        {
            qiro::test::OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *e) {
                shownDescription = e->e_description->text();
                e->e_description->setText(QStringLiteral("Vonóhorog, levehető"));
                // The accessory's booking title asks for a cost centre the deal does not give.
                ASSERT_GT(e->dbc_costcover->count(), 1);
                // The last entry is taken because the line cannot be accepted without a cost
                // centre. The assertion before it makes sure that there is more than one entry to
                // choose from.
                e->dbc_costcover->setCurrentIndex(e->dbc_costcover->count() - 1);
                QTest::mouseClick(e->bOk, Qt::LeftButton);
                // An editor still visible after OK has refused the line. The booking title, the
                // VAT code and the messages are then written out, since the test could otherwise
                // only say that the line did not change.
                if (e->isVisible())
                    ADD_FAILURE() << e->e_booking_code->currentText().toStdString() << "/"
                                  << e->lc_vat_code->currentText().toStdString() << "/"
                                  << dialogs.messages().join(u'|').toStdString();
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(editor.answered()) << dialogs.messages().join(u'|').toStdString();
        }
        afterChange = tempLines();
        EXPECT_GE(rowOf(w->tvInvItems, QStringLiteral("Vonóhorog, levehető")), 0);
        // A memo line by the chosen type, then changed.
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(8));
        {
            // The inner block ends this watcher before the second memo window opens, so each
            // window is handled by the lambda meant for it.
            qiro::test::OnModal<Tsell_memo_frm> memo([&](Tsell_memo_frm *m) {
                m->Edit1->setPlainText(QStringLiteral("Átadás a szegedi telephelyen"));
                QTest::mouseClick(m->bOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
            EXPECT_TRUE(memo.answered());
        }
        afterMemo = tempLines();
        const int memoRow = rowOf(w->tvInvItems, QStringLiteral("Átadás a szegedi telephelyen"));
        ASSERT_GE(memoRow, 0);
        QTest::mouseClick(w->tvInvItems->viewport(), Qt::LeftButton, {},
                          w->tvInvItems->visualItemRect(w->tvInvItems->item(memoRow, 1)).center());
        {
            qiro::test::OnModal<Tsell_memo_frm> memo([&](Tsell_memo_frm *m) {
                shownMemo = m->Edit1->toPlainText();
                m->Edit1->setPlainText(QStringLiteral("Átadás Budapesten"));
                QTest::mouseClick(m->bOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(memo.answered());
        }
        afterMemoChange = tempLines();
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(shownDescription, QStringLiteral("Vonóhorog"));
    EXPECT_EQ(afterChange, QStringLiteral("9 Új jármű 9840000 2656800|7 Vonóhorog, levehető 200000 54000"));
    EXPECT_TRUE(afterMemo.endsWith(QStringLiteral("|8 Átadás a szegedi telephelyen 0 0"))) << afterMemo.toStdString();
    EXPECT_EQ(shownMemo, QStringLiteral("Átadás a szegedi telephelyen"));
    // One memo line must be left after the change: the editor has to overwrite the line it opened
    // and not add another. The zeros show that a memo carries no amounts.
    EXPECT_EQ(afterMemoChange.count(QStringLiteral("|8 ")), 1) << afterMemoChange.toStdString();
    EXPECT_TRUE(afterMemoChange.endsWith(QStringLiteral("|8 Átadás Budapesten 0 0"))) << afterMemoChange.toStdString();
}

// The vehicle invoice opens the non-article line with its VAT date and its direction: a
// code expired before the VAT date is refused on a new line and on a changed one; a new
// line of an export sale starts on the exemption code.
TEST_F(VhcInvoiceWindow, ANonArticleLineIsCheckedOnTheVatDateAndAnExportOneStartsExempt)
{
    // A VAT code that ran out at the end of 2010. It can still be picked in the editor, and the
    // refusal has to come from comparing its validity with the invoice's VAT date.
    serverSql(
        QStringLiteral("insert into taxcode (tax_id, code, tax_value, valid_from, valid_to) values (16540, "
                       "'LEJART', 20, '2004-05-01 00:00:00', '2010-12-31 00:00:00')"));
    // Chooses the first entry whose text begins with the given start and tells whether there was
    // one, so callers can fail on a missing entry and not go on with the old choice.
    const auto choose = [](QComboBox *box, const QString &start) {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).startsWith(start)) {
                box->setCurrentIndex(i);
                return true;
            }
        return false;
    };
    // The first two cases use the expired code, on a changed and on a new line, and have to be
    // refused. The third, a new line of an export sale, keeps the code it starts on and has to be
    // accepted.
    struct Case
    {
        int exportType;
        bool change;
        bool refused;
        int startCode; // the VAT code a new line starts on; -1: not looked at
    } const cases[] = {{1, true, true, -1}, {1, false, true, 0}, {3, false, false, 5}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("export type %1, %2")
                         .arg(c.exportType)
                         .arg(c.change ? "change" : "new")
                         .toStdString());
        serverSql(QStringLiteral("update vehicle_order set export_type = %1 where vehicle_order_id = 16530")
                      .arg(c.exportType));
        dialogs.clear();
        bool stayed = false;
        int startCode = -1;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice)
                << dialogs.messages().join(u'|').toStdString();
            qiro::test::OnModal<Tsell_item_1_frm> editor([&](Tsell_item_1_frm *e) {
                // Read before anything is chosen, so it is the code the editor itself starts on.
                // An entry without data gives 0, which is what a new line of a home sale expects;
                // the export sale expects 5.
                startCode = e->lc_vat_code->currentData().toInt();
                // A new line has neither a booking title nor an amount, so both are entered; a
                // changed line brings them along. Without them the editor would refuse for another
                // reason than the VAT code.
                if (!c.change) {
                    EXPECT_TRUE(choose(e->e_booking_code, QStringLiteral("102 ")));
                    e->ne_netto->setFocus();
                    qiro::test::typeText(e->ne_netto, QStringLiteral("1000"));
                }
                e->dbc_costcover->setCurrentIndex(e->dbc_costcover->count() - 1);
                if (c.refused) {
                    EXPECT_TRUE(choose(e->lc_vat_code, QStringLiteral("LEJART")));
                }
                QTest::mouseClick(e->bOk, Qt::LeftButton);
                // Whether the editor stayed open is the sign of a refusal. It is then closed by
                // reject, because the click that opened it returns only once it is gone.
                stayed = e->isVisible();
                if (stayed)
                    e->reject();
            });
            if (c.change) {
                const int towBar = rowOf(w->tvInvItems, QStringLiteral("Vonóhorog"));
                ASSERT_GE(towBar, 0);
                QTest::mouseClick(w->tvInvItems->viewport(), Qt::LeftButton, {},
                                  w->tvInvItems->visualItemRect(w->tvInvItems->item(towBar, 1)).center());
                QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            } else {
                // Type 7 is the non-article line, the same type the tow bar has. Choosing it
                // before pressing the new button decides which editor opens.
                w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(7));
                QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
            }
            EXPECT_TRUE(editor.answered()) << dialogs.messages().join(u'|').toStdString();
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(stayed, c.refused) << dialogs.messages().join(u'|').toStdString();
        if (c.refused) {
            EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nem érvényes")))
                << dialogs.messages().join(u'|').toStdString();
        }
        if (c.startCode >= 0) {
            EXPECT_EQ(startCode, c.startCode);
        }
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where tax_id = 16540")),
                  QStringLiteral("0"));
    }
}

// The prefix follows the sale's direction: an export sale takes the export prefix linked to
// the final invoice's, a home sale the prefix itself; each offers only the item types its
// prefix lists for lines added by hand.
TEST_F(VhcInvoiceWindow, AnExportSaleTakesTheLinkedExportPrefixAndEachPrefixItsOwnItemTypes)
{
    // Pairs the direction of the sale with the prefix shown and the item types offered for manual
    // lines. The home prefix allows non-article and memo lines (7 and 8), the export prefix the
    // non-article line only.
    struct Case
    {
        int exportType;
        const char *prefix;
        QList<int> itemTypes;
    } const cases[] = {{1, "GKSZ", {7, 8}}, {3, "GKSZE", {7}}};
    for (const Case &c : cases) {
        serverSql(QStringLiteral("update vehicle_order set export_type = %1 where vehicle_order_id = 16530")
                      .arg(c.exportType));
        QString prefix;
        QList<int> types;
        bool newEnabled = false;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            prefix = w->e_inv_number->text();
            // The types are collected from the data of the combo's entries and not from their
            // texts, and are compared as a list, so their order counts too.
            for (int i = 0; i < w->cdb_itemtype->count(); ++i)
                types << w->cdb_itemtype->itemData(i).toInt();
            newEnabled = w->b_new_rec->isEnabled();
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(prefix, QLatin1String(c.prefix)) << c.exportType;
        EXPECT_EQ(types, c.itemTypes) << c.exportType;
        EXPECT_TRUE(newEnabled);
    }
}

// A deposit invoice: its prefix lets only memo lines be added, the page shows the booking
// title or the KSH number as the VAT of deposits says, and a deposit made in another
// system is recorded only with a final invoice.
TEST_F(VhcInvoiceWindow, ADepositInvoiceOffersItsPrefixsItemTypesAndNoDepositOfAnotherSystem)
{
    // The installation's setting is read, not changed. The expectations on the two pages below
    // follow it, so the test holds whether or not deposits carry VAT.
    const bool depositWithVat =
        serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'deposit_with_vat'")) ==
        u"y";
    QList<int> types;
    bool titlePage = false, kshPage = false, chargesEnabled = true;
    QString title;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        for (int i = 0; i < w->cdb_itemtype->count(); ++i)
            types << w->cdb_itemtype->itemData(i).toInt();
        titlePage = w->pctrl_ksh->currentWidget() == w->ts_jogcim;
        kshPage = w->pctrl_ksh->currentWidget() == w->ts_ksh;
        title = w->cdb_elo_jogcim->currentText();
        chargesEnabled = w->pg_elo_hatosag->isEnabled();
        dialogs.clear();
        // Pressed on a deposit invoice the button may only give the refusal, which is why the
        // messages are cleared just before it. The same button on a final invoice is the subject
        // of the next test.
        QTest::mouseClick(w->buttonpredepositins, Qt::LeftButton);
        w->reject();
    });
    OpenVhcDepositInvoice(nullptr, QStringLiteral("T-16530"), false, 127000);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(types, QList<int>{8});
    // One of the two pages is current, the booking title without VAT on deposits and the KSH
    // number with it. Both are checked against the setting, so a third page would fail as well.
    EXPECT_EQ(titlePage, !depositWithVat);
    EXPECT_EQ(kshPage, depositWithVat);
    if (!depositWithVat) {
        EXPECT_FALSE(title.isEmpty());
    }
    EXPECT_FALSE(chargesEnabled);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(
        QStringLiteral("Más rendszerben felvitt előleget csak végszámla esetén lehet rögzíteni")))
        << dialogs.messages().join(u'|').toStdString();
}

// With a final invoice the deposit of another system goes through the opening invoices of
// the deal's order and customer (kind 85); the deposits are read again afterwards.
TEST_F(VhcInvoiceWindow, ADepositOfAnotherSystemIsRecordedForTheOrderAndOffsetAfterwards)
{
    QVariantList handed;
    // Replaces the registered opener of the opening invoices window. It keeps the arguments it was
    // given and inserts the deposit that window would have written, so the invoice window finds
    // something new when it reads the deposits again.
    TModuleOpeners::Register(QStringLiteral("ShowOpeningInvoices"), [&handed](QWidget *, const QVariantList &args) {
        handed = args;
        // What the opening invoices window writes: a paid deposit of the deal.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, cus_id, filing_prefix, perform_date, "
                                 "create_date, currency_id, rate, gross_value, inv_value, tax_value, curr_netto, "
                                 "curr_vat, to_pay, export_type, order_no) values (16531, 5, 16530, 'NY/16531', "
                                 "'2025-01-10 00:00:00', '2025-01-10 00:00:00', 1, 1, 63500, 50000, 13500, 50000, "
                                 "13500, 63500, 1, 'T-16530')"));
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, netto, tax_value, "
                                 "curr_netto, curr_vat, tax_id, tax_rate) values (16531, 16531, 9, 1, 50000, 13500, "
                                 "50000, 13500, 1, 27)"));
        return true;
    });
    // The invoicing module's own opener again afterwards, as the program registers it.
    const auto restore = qScopeGuard([] { RegisterOpeningInvoicesOpener(); });
    int before = 0, after = 0;
    double deposit = 0;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        before = w->DepositTableView->rowCount();
        ASSERT_TRUE(w->buttonpredepositins->isVisible());
        // The opener runs within this click, so the rows counted right after it already include
        // the new deposit.
        QTest::mouseClick(w->buttonpredepositins, Qt::LeftButton);
        after = w->DepositTableView->rowCount();
        deposit = w->cueDEPOSIT->Value();
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered());
    // The opener gets five values, of which the first three are checked: the order number, the
    // customer and the invoice kind 85.
    ASSERT_EQ(handed.size(), 5);
    EXPECT_EQ(handed.value(0).toString(), QStringLiteral("T-16530"));
    EXPECT_EQ(handed.value(1).toInt(), 16530);
    EXPECT_EQ(handed.value(2).toInt(), 85);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 2);
    // The new deposit is preselected like the first one, so the sum grows at once: 127000 + 63500
    // = 190500.
    EXPECT_DOUBLE_EQ(deposit, 190500);
}

// The KSH number picked from the register goes onto the vehicle line, and the intermediary
// onto the invoice head as four lines.
TEST_F(VhcInvoiceWindow, TheChosenKshNumberAndTheIntermediaryReachTheTemporaryInvoice)
{
    const QString former =
        serverValue(QStringLiteral("select nvl(flag, 'null') from system_params where code = 'deleget_visible'"));
    // The setting shows the group with the intermediary's fields. It is changed before the login,
    // and the guard puts the old value back, null included.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'deleget_visible'"));
    const auto restore = qScopeGuard([former] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'deleget_visible'")
                      .arg(former == u"null" ? QStringLiteral("null") : QStringLiteral("'") + former + u'\''));
    });
    login();
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
    QString ksh, lineKsh, delegate;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        // The register is moved to the entry with identifier 12 and confirmed by Return, as a
        // clerk would do. The same 12 has to arrive later on the vehicle's line.
        qiro::test::OnModal<Tksh_number_frm> chooser([](Tksh_number_frm *k) {
            k->LocateBy(QStringLiteral("KSH_ID"), 12);
            QTest::keyClick(k->tv, Qt::Key_Return);
        });
        emit w->cmbe_ksh->OnButtonClick();
        EXPECT_TRUE(chooser.answered());
        ksh = w->cmbe_ksh->text();
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(w->grp_delegat->isVisible());
        lineKsh = serverValue(QStringLiteral("select t.ksh_id from move_temp_item t join move_temp_head h on "
                                             "h.temp_head_id = t.temp_head_id where h.order_no = 'T-16530' and "
                                             "t.temptype_id = 9"));
        // The head is written again with the intermediary when the invoice is built anew.
        w->e_deleget_name->setText(QStringLiteral("Tóth Gábor"));
        w->e_derlegat_licplate->setText(QStringLiteral("RKT-514"));
        w->e_delegat_personnumber->setText(QStringLiteral("123456AB"));
        w->e_delegat_time->setText(QStringLiteral("2026.12.20 10:00"));
        // The intermediary's fields are on the invoice page, where the first temporary invoice
        // already exists without them. The test therefore goes back, clears that invoice and
        // builds it again, and only the second head can hold the names.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
        w->ClearTempInvoice(false, true);
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        delegate = serverValue(QStringLiteral("select delegat from move_temp_head where order_no = 'T-16530'"));
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(ksh.startsWith(QStringLiteral("VTSZ, 4011, "))) << ksh.toStdString();
    EXPECT_EQ(lineKsh, QStringLiteral("12"));
    // The four fields are stored in one column in the order name, number plate, document number
    // and time, with a carriage return and line feed after each, the last one included.
    EXPECT_EQ(delegate, QStringLiteral("Tóth Gábor\r\nRKT-514\r\n123456AB\r\n2026.12.20 10:00\r\n"))
        << delegate.toStdString();
}

// A contract in euro invoiced in forint: the surcharge's up-down steps the whole percent and
// keeps its fraction, and Insert in a rate opens the exchange rates.
TEST_F(VhcInvoiceWindow, TheSurchargeStepsItsWholePercentAndInsertOpensTheExchangeRates)
{
    // A rate of 400 for today gives a round base for the surcharge: with 3.25 % on top the full
    // rate is 400 × 1.0325 = 413.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (16538, 2, "
                             "trunc(sysdate), 400)"));
    serverSql(QStringLiteral("update vehicle_order set sell_currency_id = 2 where vehicle_order_id = 16530"));
    double stepped = 0, fullRate = 0;
    QString surchargeShown;
    bool spinShown = false, ratesOpened = false;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        spinShown = w->updnw_rate_charge->isVisible();
        // The spin box holds whole percents and shows 2 for 2.25. Stepping it up adds one to the
        // whole part and has to leave the 0.25, so the field becomes 3.25 and not 3.
        w->cue_rate_charge->SetValue(2.25);
        EXPECT_EQ(w->updnw_rate_charge->value(), 2);
        w->updnw_rate_charge->stepUp();
        stepped = w->cue_rate_charge->Value();
        surchargeShown = w->cue_rate_charge->DisplayText();
        fullRate = w->cue_contract_currency_rate_full->Value();
        qiro::test::OnModal<Trate_frm> rates([&](Trate_frm *r) {
            ratesOpened = true;
            r->reject();
        });
        // The Insert key is handled by the rate field itself, so it gets the focus first. The
        // watcher for the rates window is already waiting, as the key press opens it modally.
        w->cue_contract_currency_rate->setFocus();
        QTest::keyClick(w->cue_contract_currency_rate, Qt::Key_Insert);
        EXPECT_TRUE(rates.answered());
        w->reject();
    });
    OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(spinShown);
    EXPECT_DOUBLE_EQ(stepped, 3.25);
    // The surcharge reads as a percent with its four decimals.
    EXPECT_TRUE(surchargeShown.trimmed().endsWith(u'%')) << surchargeShown.toStdString();
    // The display shows 3.25 with four decimals; with the separator and the percent sign stripped,
    // the digits 32500 remain.
    EXPECT_EQ(digits(surchargeShown), QStringLiteral("32500")) << surchargeShown.toStdString();
    EXPECT_DOUBLE_EQ(fullRate, 413);
    EXPECT_TRUE(ratesOpened);
}

// A rate that is 0 shows in red until a rate stands there: a contract in euro without a
// rate recorded for the day, and with one.
TEST_F(VhcInvoiceWindow, AZeroRateIsRedUntilARateStandsThere)
{
    // The deal's currency is read with null turned into the word null, so the guard can paste it
    // into its update unquoted. The guard also deletes the rate and the currency this test adds.
    const QString was = serverValue(
        QStringLiteral("select coalesce(sell_currency_id, 'null') from vehicle_order where vehicle_order_id = 16530"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update vehicle_order set sell_currency_id = %1 where vehicle_order_id = 16530")
                      .arg(was));
        serverSql(QStringLiteral("delete from rate where rate_id = 16539"));
        serverSql(QStringLiteral("delete from currency where currency_id = 16539"));
    });
    // A currency of its own, so that no rate of the day stands until the case records one.
    serverSql(QStringLiteral("insert or ignore into currency (currency_id, name, iso_code, dec) values (16539, "
                             "'Svájci frank', 'CHF', 2)"));
    serverSql(QStringLiteral("update vehicle_order set sell_currency_id = 16539 where vehicle_order_id = 16530"));
    // The pass without a rate comes first, as the rate inserted by the second pass stays until the
    // guard removes it.
    for (const bool recorded : {false, true}) {
        SCOPED_TRACE(recorded);
        if (recorded)
            serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (16539, 16539, "
                                     "trunc(sysdate), 400)"));
        // The start value of -1 is neither 0 nor a rate, so a window that did not open cannot be
        // taken for a zero rate.
        double contractRate = -1, invoiceRate = -1;
        QColor contractColour, invoiceColour, normal;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            contractRate = w->cue_contract_currency_rate->Value();
            invoiceRate = w->cue_invoice_currency_rate->Value();
            contractColour = w->cue_contract_currency_rate->palette().color(QPalette::Text);
            invoiceColour = w->cue_invoice_currency_rate->palette().color(QPalette::Text);
            // The normal colour is taken from the window's own palette, so the comparison holds
            // under any theme.
            normal = w->palette().color(QPalette::Text);
            w->reject();
        });
        dialogs.clear();
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(contractRate, recorded ? 400 : 0);
        EXPECT_EQ(contractColour, recorded ? normal : QColor(Qt::red));
        // The invoice is made out in forints, whose rate is 1 in both passes, so its field has to
        // keep the normal colour while the contract's changes from red.
        EXPECT_EQ(invoiceRate, 1);
        EXPECT_EQ(invoiceColour, normal);
    }
}

// A used vehicle sold under the margin scheme on a Czech site: the purchase price goes on a
// line of the margin VAT code without VAT, the margin's net and VAT on a line of the deal's
// VAT code.
TEST_F(VhcInvoiceWindow, ACzechMarginSaleSplitsThePurchasePriceFromTheMarginAndItsVat)
{
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, modell) values "
                             "(16531, 'C16531', 'VF1RFB00X61653100', 'NRT-531', 'Megane')"));
    // The deal is sold for 5000000 and was bought for 4000000, so the margin is 1000000. The
    // vat_type of 1 marks the margin scheme, and the window shows it by the checked chbkul_afa
    // box.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_id, customer_status, sell_currency_id, "
                             "contract_price_br, purchase_price_br, vat_type, sell_tax_id, export_type) values (16531, "
                             "'C16531', 16531, 'T-16531', 'used', 1, 1, 16530, 3, 1, 5000000, 4000000, 1, 1, 1)"));
    const QString former =
        serverValue(QStringLiteral("select str_value from system_params where code = 'locality_version'"));
    // The split depends on the site's country setting, which is changed for this test only. The
    // guard restores it and removes the second deal, which the fixture's cleaning does not know.
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    const auto restore = qScopeGuard([former] {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'").arg(former));
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where order_no = 'T-16531')"));
        serverSql(QStringLiteral("delete from move_temp_head where order_no = 'T-16531'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16531"));
        serverSql(QStringLiteral("delete from car where car_id = 16531"));
    });
    login();
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_HGK,"));
    QString lines;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        EXPECT_TRUE(w->chbkul_afa->isChecked());
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
        // Amounts are multiplied by 100 before the cast, so a fraction of a forint left on a line
        // would show in the last two digits. Only type 10, the lines of the used vehicle, is read.
        lines = serverValue(QStringLiteral(
            "select group_concat(tax_id || ' ' || cast(round(curr_netto * 100) as integer) || ' ' || "
            "cast(round(curr_vat * 100) as integer), '|') from (select t.* from move_temp_item t join move_temp_head h "
            "on h.temp_head_id = t.temp_head_id where h.order_no = 'T-16531' and t.temptype_id = 10 order by "
            "t.temp_id)"));
        w->reject();
    });
    OpenUcarFinalInvoice(nullptr, QStringLiteral("T-16531"), false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    // 1 000 000 of margin holds 212 598.43 of VAT at 27 %, in whole forints on the lines.
    EXPECT_EQ(lines, QStringLiteral("87 400000000 0|1 78740200 21259800")) << lines.toStdString();
}

// With online invoice reporting on, every line without VAT is asked of the reporting
// module before the vehicle invoice is written: a line the authority accepts (an
// exemption of an EU sale) lets the invoice be written, after the warnings were asked for
// its temporary invoice; a zero-VAT code without a qualification is refused with the
// authority's reason and nothing is written.
TEST_F(VhcInvoiceWindow, WithOnlineReportingTheZeroVatLinesAreCheckedBeforeTheInvoiceIsWritten)
{
    // Reporting is on only with both the interface listed as installed and the active flag set.
    // The guard takes both away again, since other tests write their invoices without it.
    serverSql(QStringLiteral("insert into installed_interface (name) values ('nav_online_invoice_interface')"));
    serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'nav_online_invoice_active'"));
    serverSql(QStringLiteral("insert into taxcode (tax_id, code, tax_value, valid_from) values (16539, 'NULLA', 0, "
                             "'2004-05-01 00:00:00')"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'nav_online_invoice_interface'"));
        serverSql(QStringLiteral("update system_params set flag = null where code = 'nav_online_invoice_active'"));
        serverSql(QStringLiteral("delete from taxcode where tax_id = 16539"));
    });
    login();
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
    const struct
    {
        const char *name;
        int tax, exportType;
        bool written;
        const char *exemption;
    } cases[] = {{"an EU sale's exemption", 4, 2, true, "KBAET"}, {"no qualification", 16539, 3, false, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The deal and its accessories get the same VAT code, so both lines of the invoice are
        // without VAT and each of them has to be asked about.
        serverSql(QStringLiteral("update vehicle_order set sell_tax_id = %1, export_type = %2 where "
                                 "vehicle_order_id = 16530")
                      .arg(c.tax)
                      .arg(c.exportType));
        serverSql(QStringLiteral("update ncar_tartozek set sell_tax_id = %1 where basic_data_id = 16530").arg(c.tax));
        // The log is emptied for each case, because the number of logged calls is what the checks
        // below count.
        serverSql(QStringLiteral("delete from nav_call_log"));
        dialogs.clear();
        int tempHead = 0;
        bool stayed = false;
        QString reason;
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            // The authority's refusal comes in the reporting message window.
            qiro::test::OnModal<Tnav_online_invoice_message_frm> refusal([&](Tnav_online_invoice_message_frm *m) {
                reason = m->m_text->toPlainText();
                QTest::mouseClick(m->b_ok, Qt::LeftButton);
            });
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            ASSERT_EQ(w->pctrl_main->currentWidget(), w->ts_invoice) << dialogs.messages().join(u'|').toStdString();
            // The identifier is read before the write, as the temporary invoice is gone once the
            // invoice is written. The warnings call has to carry this very number.
            tempHead = serverValue(QStringLiteral("select max(temp_head_id) from move_temp_head where order_no = "
                                                  "'T-16530'"))
                           .toInt();
            w->chk_print_after_write->setChecked(false);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            stayed = w->isVisible();
            w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        const QString written = serverValue(
            QStringLiteral("select count(*) from invoice where order_no = 'T-16530' and inv_id <> 16530"));
        EXPECT_EQ(written, QLatin1String(c.written ? "1" : "0")) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(stayed, !c.written);
        // Each zero-VAT line (the vehicle and the tow bar) was asked with its qualification.
        const QStringList asked =
            serverValue(QStringLiteral("select group_concat(arguments, '|') from (select arguments "
                                       "from nav_call_log where method = 'queryVat' order by call_id)"))
                .split(u'|', Qt::SkipEmptyParts);
        // Guards the access to the first logged call below. Each entry holds the arguments as a
        // JSON array whose first element describes the asked line.
        ASSERT_FALSE(asked.isEmpty());
        const QJsonObject line = QJsonDocument::fromJson(asked.at(0).toUtf8()).array().at(0).toObject();
        EXPECT_EQ(line.value(QStringLiteral("vat_exemption")).toString(), QLatin1String(c.exemption));
        EXPECT_EQ(line.value(QStringLiteral("vat_percent")).toString(), QStringLiteral("0"));
        EXPECT_TRUE(line.contains(QStringLiteral("item_number")));
        EXPECT_EQ(line.value(QStringLiteral("export_type")).toString(), QString::number(c.exportType));
        EXPECT_EQ(line.value(QStringLiteral("original_request_version")).toInt(), 3);
        const QString warnings = serverValue(QStringLiteral("select coalesce(group_concat(arguments, '|'), 'none') from "
                                                            "nav_call_log where method = 'checkWarnings'"));
        if (c.written) {
            // Two calls for two lines, since the floor mats are inside the vehicle's line. The
            // warnings are asked once, for the whole temporary invoice, and no refusal window may
            // have appeared.
            EXPECT_EQ(asked.size(), 2);
            EXPECT_EQ(warnings, QStringLiteral("[%1]").arg(tempHead));
            EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
        } else {
            // The checks end at the first refused line, so the tow bar is not asked about, the
            // warnings are not reached and no invoice is written.
            EXPECT_EQ(asked.size(), 1) << "the first refused line stops the write";
            EXPECT_EQ(warnings, QStringLiteral("none"));
            EXPECT_TRUE(reason.contains(QStringLiteral("Ön most 0%-os ÁFA kódú számlatételt akar kiállítani.")))
                << reason.toStdString();
            EXPECT_TRUE(reason.contains(QStringLiteral("AAM, TAM, KBAET, KBAUK, EAM, NAM"))) << reason.toStdString();
            EXPECT_TRUE(reason.contains(QStringLiteral("ÁFA megnevezés: \"NULLA\""))) << reason.toStdString();
        }
        // The first case has written an invoice and changed the deal's status, so both are set
        // back before the next case opens the same deal.
        cleanUpWritten();
    }
}

} // namespace

namespace {

// Where the financing company decides (system type 4), a final invoice of a deal the
// company has not accepted yet skips the credit limit; an accepted one is checked.
TEST_F(VhcInvoiceWindow, UnderAFinancingCompanyTheCreditLimitWaitsForItsAcceptance)
{
    // The old system type is read first, and the guard writes it back. A missing or empty value is
    // restored as NULL, as the number is pasted into the statement without quotes.
    const QString systemType =
        serverValue(QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'")
                      .arg(systemType == u"<none>" || systemType.isEmpty() ? QStringLiteral("NULL") : systemType));
    });
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'SYSTEM_TYPE'"));
    // The limit of 1000000 is far below the 12623800 to be paid by transfer, so an invoice can
    // only be written when the credit check is skipped.
    serverSql(QStringLiteral("update customer set auto_credit = 1000000 where cus_id = 16530"));
    login();
    SetUserRights(QStringLiteral("INV_EDIT,W-INV_TYPE_UGK,W-INV_TYPE_ELOLEG,"));
    // Without an answer the deal counts as accepted, the limit is checked and nothing is written;
    // with status 3 the check is left out. The refused case comes first, so the deal is still
    // contracted and without a final invoice when the second one starts.
    const struct
    {
        int financingStatus; // 0: no answer of the company yet, which counts as accepted
        bool written;
    } cases[] = {{0, false}, {3, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.financingStatus);
        serverSql(QStringLiteral("delete from financing_corp_communication where id = 16530"));
        if (c.financingStatus)
            serverSql(QStringLiteral("insert into financing_corp_communication (id, basic_data_id, status_id) values "
                                     "(16530, '16530', %1)")
                          .arg(c.financingStatus));
        qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
            QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
            ASSERT_TRUE(w->b_Ok->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            w->chk_print_after_write->setChecked(false);
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            // A written invoice closes the window by itself, while a refused one leaves it open
            // and the modal call would not return.
            if (w->isVisible())
                w->reject();
        });
        OpenVhcFinalInvoice(nullptr, QStringLiteral("T-16530"), false, false);
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = 'T-16530' and inv_id <> "
                                             "16530")),
                  c.written ? QStringLiteral("1") : QStringLiteral("0"))
            << dialogs.messages().join(u'|').toStdString();
    }
}

// The accessory invoice offers the accessories of their own invoice: one already closed
// (invoiced) is neither offered nor invoiced again, those of the vehicle invoice stay
// unchecked and closed.
TEST_F(VhcInvoiceWindow, TheAccessoryInvoiceLeavesAClosedAccessoryUncheckedAndUninvoiced)
{
    // Both new accessories belong to the accessory invoice by their 3. The roof box has no status
    // and is open, while the winter wheels have status 12, which marks them as closed.
    serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, basic_data_id, fcj_name, chk_szamlara, stat_id, "
                             "sell_price_ne, sell_price_br, sell_tax_id) values (16532, 16530, 'Tetőbox', '3', NULL, "
                             "100000, 127000, 1), (16533, 16530, 'Téli kerék', '3', 12, 300000, 381000, 1)"));
    struct Line
    {
        QString text;
        bool checked, enabled;
    };
    QList<Line> lines;
    QString invoiced;
    qiro::test::OnModal<TfrmVhcInvoice> window([&](TfrmVhcInvoice *w) {
        for (int i = 0; i < w->eChktBoxTartozek->count(); ++i) {
            const QListWidgetItem *item = w->eChktBoxTartozek->item(i);
            // Only the first word of each entry is kept, so the price or other text after it does
            // not matter; Téli kerék therefore appears as Téli. The check mark and the enabled
            // state are taken before the invoice is built.
            lines.append({item->text().section(u' ', 0, 0), item->checkState() == Qt::Checked,
                          item->flags().testFlag(Qt::ItemIsEnabled)});
        }
        QTest::mouseClick(w->Btn_Invoice, Qt::LeftButton);
        // The names of all accessory lines are joined, so a second accessory on the invoice would
        // show in the text beside the roof box. Without any line the result is a dash.
        invoiced = serverValue(QStringLiteral(
            "select nvl(group_concat(t.description, '|'), '-') from move_temp_item t join move_temp_head h on "
            "h.temp_head_id = t.temp_head_id where h.order_no = 'T-16530' and t.temptype_id = 7"));
        w->reject();
    });
    OpenVhcAccessoryInvoice(nullptr, QStringLiteral("T-16530"), false);
    ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    QStringList shown;
    for (const Line &l : lines)
        shown << QStringLiteral("%1 %2 %3").arg(l.text, l.checked ? QStringLiteral("checked") : QStringLiteral("-"),
                                                 l.enabled ? QStringLiteral("open") : QStringLiteral("closed"));
    // Sorting makes the comparison independent of the order in which the window lists the
    // accessories. QString compares by character code, so Tetőbox comes before Téli.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Gumiszőnyeg - closed"), QStringLiteral("Tetőbox checked open"),
                                  QStringLiteral("Téli - closed"), QStringLiteral("Vonóhorog - closed")}));
    EXPECT_EQ(invoiced, QStringLiteral("Tetőbox")) << dialogs.messages().join(u'|').toStdString();
}

} // namespace
