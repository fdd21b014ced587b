// The service invoice item dialog: its arithmetic (net and VAT from quantity and price,
// price from the net, the draft currency, the price check) and the dialog writing a draft
// invoice line back, or refusing a price below what the maximum discount allows.

#include "../masterdata/registertestsupport.h"

#include "controls/znumedit.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/svinvitemrules.h"
#include "repairorder/jobs/svinvitem.h"
#include "shell/datamod.h"

#include <QLabel>
#include <QLineEdit>

using namespace registertest;
using namespace qiro::repairorder;

namespace {

TEST(SvInvItemRules, NetVatPriceAndTheDraftCurrency)
{
    using TLast = TSvInvItemAmounts::TLast;
    TSvInvItemAmounts a;
    a.last = TLast::Price;
    a.quantity = 3;
    a.price = 1000;
    a.currencyPrice = 2.5;
    a.discount = 10;
    a.vatRate = 27;
    a.rate = 400;
    SvInvItemRecalculate(a);
    EXPECT_DOUBLE_EQ(a.net, 2700);
    EXPECT_DOUBLE_EQ(a.currencyNet, 6.75);
    EXPECT_DOUBLE_EQ(a.vat, 729);
    EXPECT_DOUBLE_EQ(a.currencyVat, 1.82);

    // Without a quantity the net is one unit's.
    a.quantity = 0;
    SvInvItemRecalculate(a);
    EXPECT_DOUBLE_EQ(a.net, 900);

    // The net changed: the price follows, the VAT too unless it was changed itself.
    a.quantity = 4;
    a.net = 1000;
    a.last = TLast::Net;
    SvInvItemRecalculate(a);
    EXPECT_DOUBLE_EQ(a.price, 250);
    EXPECT_DOUBLE_EQ(a.vat, 270);
    a.vat = 300;
    a.last = TLast::Vat;
    SvInvItemRecalculate(a);
    EXPECT_DOUBLE_EQ(a.vat, 300);

    EXPECT_DOUBLE_EQ(SvInvItemConvert(1234.5, 1, 2), 1234.5);
    EXPECT_DOUBLE_EQ(SvInvItemConvert(1234.5, 0, 2), 1234.5);
    EXPECT_DOUBLE_EQ(SvInvItemConvert(1000, 400, 2), 2.5);
}

TEST(SvInvItemRules, PriceCheckAgainstTheListPriceAndTheMaximumDiscount)
{
    const int hand = 2;
    struct
    {
        double quantity, price, list, discount;
        int discountId;
        double maxDiscount;
        bool allowed;
    } cases[] = {
        {0, 1, 1000, 50, hand, 5, true},       // no quantity
        {1, 1000, 1000, 10, hand, 5, false},   // the list price with a manual discount above the maximum
        {1, 1000, 1000, 10, 7, 5, true},       // the same discount from another reason
        {1, 1000, 1000, 0, hand, 5, true},     // the list price undiscounted
        {1, 960, 1000, 0, hand, 5, true},      // within the maximum
        {1, 940, 1000, 0, hand, 5, false},     // below it
        {2, 1000, 1000, 5, hand, 5, true},     // exactly at the floor
    };
    for (const auto &c : cases)
        EXPECT_EQ(SvInvItemPriceAllowed(c.quantity, c.price, c.list, c.discount, c.discountId, hand, c.maxDiscount),
                  c.allowed)
            << c.price << " " << c.discount << " " << c.discountId;
}

class ServiceInvoiceItem : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
        RegisterRepairOrderModule();
    }
};

TEST_F(ServiceInvoiceItem, TheLineIsWrittenWithItsNewPriceAndAPriceBelowTheFloorIsRefused)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, value, discount, tax_id, tax_rate) values (13111, 13110, 12, 1, "
                             "'Olajszűrő', 2, 4000, 8000, 0, 1, 27)"));
    TServiceInvoiceItem item;
    item.itemId = 13111;
    item.description = QStringLiteral("Olajszűrő");
    item.quantity = 2;
    item.reserved = 2;
    item.price = 4000;
    item.net = 8000;
    item.vat = 2160;
    item.vatRate = 27;
    item.taxId = 1;
    item.netAndVatShown = true;
    item.stornoMode = true;
    item.priceCheck = true;
    item.articleId = 0;
    item.currencyName = QStringLiteral("HUF");
    double shownNet = 0, shownQuantity = 0;
    QStringList refusals;
    QString homeShown;
    bool itemCurrencyShown = true;
    OnModal<Tservice_invitem_frm> dialog([&](Tservice_invitem_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        // In the home currency the line's currency amounts and its currency's name stay hidden.
        const auto *home = d->findChild<QLabel *>(QStringLiteral("l_home_currency"));
        const auto *own = d->findChild<QLabel *>(QStringLiteral("l_item_currency"));
        homeShown = home && home->isVisible() ? home->text() : QString();
        itemCurrencyShown = !own || own->isVisible();
        // Far below the list price with no maximum discount: refused, the dialog stays.
        d->ne_price->SetValue(100);
        d->ne_priceExit();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        refusals = dialogs.messages();
        EXPECT_TRUE(d->isVisible());
        d->ne_price->SetValue(4000);
        d->ne_priceExit();
        // A quantity typed negative counts as returned; it is the line's quantity.
        d->ne_q->SetValue(-3);
        d->ne_qExit();
        shownQuantity = d->ne_q->Value();
        shownNet = d->ne_netto->Value();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        if (d->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            d->reject();
        }
    });
    EXPECT_TRUE(ShowServiceInvoiceItem(item));
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(refusals.join(u'|').contains(QStringLiteral("engedmény"))) << refusals.join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(shownQuantity, 3);
    EXPECT_DOUBLE_EQ(shownNet, 12000);
    EXPECT_EQ(homeShown, Tdata_mod::Instance()->DefaultCurrencyData().currency_name);
    EXPECT_FALSE(homeShown.isEmpty());
    EXPECT_FALSE(itemCurrencyShown);
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || '|' || price || '|' || value || '|' || tax_value from "
                                          "move_temp_item where temp_id = 13111")),
              QStringList{QStringLiteral("3|4000|12000|3240")});
}

// A line of a draft in euro: a net value typed by hand drops the discount, and the line is
// written with its euro net and VAT following it.
TEST_F(ServiceInvoiceItem, ANetTypedByHandDropsTheDiscountAndItsCurrencyAmountsFollow)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, value, discount, tax_id, tax_rate) values (13112, 13110, 12, 2, "
                             "'Fékbetét', 1, 20000, 18000, 10, 1, 27)"));
    TServiceInvoiceItem item;
    item.itemId = 13112;
    item.description = QStringLiteral("Fékbetét");
    item.quantity = 1;
    item.reserved = 1;
    item.price = 20000;
    item.discount = 10;
    item.net = 18000;
    item.currencyNet = 45;
    item.vat = 4860;
    item.currencyVat = 12.15;
    item.currencyPrice = 50;
    item.vatRate = 27;
    item.taxId = 1;
    item.rate = 400;
    item.currencyDecimals = 2;
    item.netAndVatShown = true;
    item.stornoMode = true;
    item.currencyName = QStringLiteral("EUR");
    double discount = -1, currencyNet = 0, currencyVat = 0;
    QString itemCurrency;
    OnModal<Tservice_invitem_frm> dialog([&](Tservice_invitem_frm *d) {
        ASSERT_TRUE(qiro::test::showAndActivate(d));
        const auto *own = d->findChild<QLabel *>(QStringLiteral("l_item_currency"));
        itemCurrency = own && own->isVisible() ? own->text() : QString();
        d->ne_netto->setFocus();
        d->ne_netto->selectAll();
        QTest::keyClicks(d->ne_netto, QStringLiteral("10000"));
        d->ne_q->setFocus();
        discount = d->ne_disc->Value();
        currencyNet = d->ne_curr_netto->Value();
        currencyVat = d->ne_curr_vat->Value();
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
        if (d->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            d->reject();
        }
    });
    EXPECT_TRUE(ShowServiceInvoiceItem(item));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(itemCurrency, QStringLiteral("EUR"));
    EXPECT_DOUBLE_EQ(discount, 0);
    EXPECT_DOUBLE_EQ(currencyNet, 25);
    EXPECT_DOUBLE_EQ(currencyVat, 6.75);
    EXPECT_EQ(serverValues(QStringLiteral("select value || '|' || discount || '|' || curr_netto || '|' || curr_vat "
                                          "from move_temp_item where temp_id = 13112")),
              QStringList{QStringLiteral("10000|0|25|6.75")});
}

} // namespace
