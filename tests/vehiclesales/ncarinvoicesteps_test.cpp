// The deal card's deposit and final invoice steps: the card saves and opens the vehicle
// invoice window in the deal's kind, reloads the invoiced deal afterwards, and refuses a
// deal of another site before anything is saved or opened.

#include "ncardealsuite.h"
#include "widgets/onmodal.h"

#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/invoice/vhcinvoiceform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include <optional>

namespace {

// The fixture seeds one customer, one car and two deals that differ only in their numbers and
// their site: 16540 belongs to site 1 and 16541 to site 2. A refusal of the second deal can
// therefore be put down to the site. Both deals point to the same car by its guid, and both start
// in customer status 3.
class NcarInvoiceSteps : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // Cleaning before the inserts as well as after the test lets the fixed ids be used again
        // when an earlier run stopped halfway.
        cleanUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                                 "cus_firm_flg, def_paytype_id, auto_credit) values (16540, 'Szabó Levente', '4025', "
                                 "'Debrecen', 'Piac utca 12.', 'M', 2, 5000000)"));
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial) values (16540, 'G-16540', "
                                 "'VF1RFB00X65165400', 'M16540')"));
        // A contracted deal of 1 270 000 gross at 27 % promised for February, and the same at
        // another site.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, factory_status_id, car_guid, sell_tax_id, sell_currency_id, "
            "list_price_full_ne, list_price_full_br, export_type, expected_release_date) values "
            "(16540, '16540', 'NIS-16540', 'new', 1, 1, 3, 16540, 2, 'G-16540', 1, 1, 1000000, 1270000, 1, "
            "'2027-02-01 00:00:00'), "
            "(16541, '16541', 'NIS-16541', 'new', 1, 2, 3, 16540, 2, 'G-16540', 1, 1, 1000000, 1270000, 1, "
            "'2027-02-01 00:00:00')"));
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    static void cleanUp()
    {
        // The items are found through the order number of their invoice, so they have to be
        // deleted before the invoice rows; afterwards the subselect would find nothing and the
        // items would stay.
        serverSql(QStringLiteral("delete from inv_item where inv_id in (select inv_id from invoice where order_no like "
                                 "'NIS-1654%')"));
        serverSql(QStringLiteral("delete from invoice where order_no like 'NIS-1654%'"));
        // The same order holds for the temporary documents: items first, then the heads that
        // identify them.
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id in (select temp_head_id from "
                                 "move_temp_head where order_no like 'NIS-1654%')"));
        serverSql(QStringLiteral("delete from move_temp_head where order_no like 'NIS-1654%'"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (16540, 16541)"));
        serverSql(QStringLiteral("delete from car where car_id = 16540"));
        serverSql(QStringLiteral("delete from customer where cus_id = 16540"));
    }
};

TEST_F(NcarInvoiceSteps, TheFinalInvoiceOpensTheVehicleInvoiceAndTheCardShowsTheInvoicedDeal)
{
    onDeal("NIS-16540", [&](TfrmNcar *w) {
        ASSERT_TRUE(w->btnInvoice->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        // The handler copies what it sees in the invoice window into these locals, because the
        // window is gone by the time they are compared.
        int kind = 0;
        QString order;
        // The handler has to exist before the button is clicked, since the invoice window opens
        // and closes inside that click.
        qiro::test::OnModal<TfrmVhcInvoice> invoice([&](TfrmVhcInvoice *f) {
            kind = f->FInvoiceKind;
            order = f->eOrderNumber->text();
            // The amount payable is the deal's gross price: 1 000 000 net and 27 % tax make 1 270
            // 000.
            EXPECT_DOUBLE_EQ(f->cueFizetendo->Value(), 1270000);
            QTest::mouseClick(f->Btn_Invoice, Qt::LeftButton);
            f->chk_print_after_write->setChecked(false);
            ASSERT_TRUE(f->b_Ok->isEnabled()) << dialogs.messages().join(u'|').toStdString();
            QTest::mouseClick(f->b_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnInvoice, Qt::LeftButton);
        // Without this check a window that did not open would show up only as kind 0 and an empty
        // order number, which tells less than the messages printed here.
        ASSERT_TRUE(invoice.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(kind, int(qiro::vhc::VhcInvNewFinal));
        EXPECT_EQ(order, QStringLiteral("NIS-16540"));
        // The card reloaded the deal the invoice moved on.
        EXPECT_EQ(w->StoredDealState(), 4);
        // The deal was seeded in state 3; after the invoice the reloaded card stands at 4, where
        // the final invoice cannot be started again.
        EXPECT_FALSE(w->btnInvoice->isEnabled());
    });
    // Counting on the server confirms that one invoice with the expected prefix was really
    // written, apart from what the card shows.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where order_no = 'NIS-16540' and "
                                         "filing_prefix like 'GKSZ%'")),
              QStringLiteral("1"));
}

TEST_F(NcarInvoiceSteps, ADepositInvoiceOpensTheDepositKindWithTheCardsAmount)
{
    onDeal("NIS-16540", [&](TfrmNcar *w) {
        // 254 000 is a fifth of the gross 1 270 000, so the deposit window showing this amount
        // cannot have taken the full price instead.
        w->ceDEPOSIT_PRICE_BR->SetValue(254000);
        int kind = 0;
        double amount = 0;
        // Starting from true means the final check for false can pass only if the handler really
        // read the box.
        bool rounding = true;
        qiro::test::OnModal<TfrmVhcInvoice> invoice([&](TfrmVhcInvoice *f) {
            kind = f->FInvoiceKind;
            amount = f->cueEloFizetendo->Value();
            rounding = f->Chbkerekit->isChecked();
            // The window is left without writing, which is why no temporary document may remain
            // for the order at the end.
            f->reject();
        });
        // The card's rounding is ticked before the step on purpose, to show that the window does
        // not take it over.
        w->cbKerekit->setChecked(true);
        w->btnPreInvoiceClick();
        ASSERT_TRUE(invoice.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(kind, int(qiro::vhc::VhcInvNewDeposit));
        EXPECT_DOUBLE_EQ(amount, 254000);
        // The deposit window starts without rounding whatever the card says.
        EXPECT_FALSE(rounding);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where order_no = 'NIS-16540'")),
              QStringLiteral("0"));
}

TEST_F(NcarInvoiceSteps, ADealOfAnotherSiteIsRefusedByBothSteps)
{
    onDeal("NIS-16541", [&](TfrmNcar *w) {
        bool opened = false;
        qiro::test::OnModal<TfrmVhcInvoice> invoice(
            [&](TfrmVhcInvoice *f) {
                // The handler is there only for the failing case: it notes that a window opened
                // and closes it, so the test reports the error instead of waiting in the window.
                opened = true;
                f->reject();
            },
            1500);
        // Both steps run on the same open card under one handler, the deposit first, so the flag
        // after the loop covers them together.
        for (const bool deposit : {true, false}) {
            // The mark is taken anew in both rounds; otherwise the refusal of the deposit step
            // would also satisfy the check for the final invoice.
            const qsizetype before = dialogs.records().size();
            if (deposit)
                w->btnPreInvoiceClick();
            else
                w->btnInvoiceClick();
            const QString shown = dialogs.messages().mid(before).join(u'|');
            EXPECT_TRUE(shown.contains(QStringLiteral("művelet kizárólag a karton telephelyén")))
                << deposit << shown.toStdString();
        }
        EXPECT_FALSE(opened);
    });
    // The status must still be the seeded 3, so neither refused step moved the deal on.
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status from vehicle_order where vehicle_order_id = 16541")),
              QStringLiteral("3"));
}

} // namespace

namespace {

// The two help buttons tell when each invoice can be made; the deposit invoice's states
// follow the pre-contract setting.
TEST_F(NcarInvoiceSteps, TheHelpButtonsTellWhenEachInvoiceCanBeMade)
{
    // The rows pair the setting with the whole text expected. With pre-contracts switched off the
    // text names the contracted state alone.
    const struct
    {
        bool preContractOff;
        const char *deposit;
    } cases[] = {
        {false, "Előlegszámla csak az előleg összegének megadása után lehetséges előszeződött vagy szerződött állapot "
                "mellett."},
        {true, "Előlegszámla csak az előleg összegének megadása után lehetséges Szerződött állapot mellett."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.preContractOff);
        // The type is taken from flagSetting without calling it, as decltype does not evaluate its
        // operand. The optional stays empty in the first case; in the second it holds the setting
        // until the end of that round, so the setting covers the whole time the card is open.
        std::optional<decltype(flagSetting(16542, ""))> flag;
        if (c.preContractOff)
            flag.emplace(flagSetting(16542, "no_cus_status_pro_contract"));
        onDeal("NIS-16540", [&](TfrmNcar *w) {
            // The button is looked up by its object name, and findChild gives null when nothing
            // matches, so the test stops here before clicking.
            auto *help = w->findChild<TZButton *>(QStringLiteral("btnPreInvoiceHelp"));
            ASSERT_NE(help, nullptr);
            // The invoice page is made current first, so that the clicks go to buttons on a shown
            // page.
            w->pcSales->setCurrentWidget(w->ts_invoice);
            qsizetype before = dialogs.records().size();
            QTest::mouseClick(help, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().mid(before).join(u'|').toStdString(), c.deposit);
            // The mark moves on past the first help text, leaving only the second one to compare.
            // That text is the same in both cases.
            before = dialogs.records().size();
            QTest::mouseClick(w->findChild<TZButton *>(QStringLiteral("btnInvoiceHelp")), Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().mid(before).join(u'|').toStdString(),
                      "Végszámla, csak a szerződött, nem végszámlázott, és nem devizás gépkocsihoz készíthető");
        });
    }
}

// With the VIN required for invoicing, a deal without one gets the message before the card
// is saved, and no invoice window opens.
TEST_F(NcarInvoiceSteps, AFinalInvoiceWithoutTheRequiredVinIsRefused)
{
    // The setting is held in a named variable so that it stays in force until the test ends; a
    // temporary would be destroyed at the end of this statement.
    const auto flag = flagSetting(16543, "ncar_no_vin_no_invoice");
    onDeal("NIS-16540", [&](TfrmNcar *w) {
        // Only the field on the card is emptied, while the car on the server keeps its VIN. The
        // refusal therefore depends on what the card holds at that moment.
        w->ebVIN->clear();
        bool opened = false;
        qiro::test::OnModal<TfrmVhcInvoice> invoice(
            [&](TfrmVhcInvoice *f) {
                opened = true;
                f->reject();
            },
            1500);
        const qsizetype before = dialogs.records().size();
        w->btnInvoiceClick();
        const QString shown = dialogs.messages().mid(before).join(u'|');
        EXPECT_TRUE(shown.contains(QStringLiteral("kötelező!"))) << shown.toStdString();
        EXPECT_FALSE(opened);
    });
    // Had the card been saved before the refusal, the emptied VIN could have reached the car; the
    // seeded value still being there shows that it was not.
    EXPECT_EQ(serverValue(QStringLiteral("select vin_number from car where car_id = 16540")),
              QStringLiteral("VF1RFB00X65165400"));
}

} // namespace
