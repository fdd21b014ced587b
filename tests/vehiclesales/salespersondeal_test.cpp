// A salesperson's vehicle deal, end to end against the reference server with the demo
// data, as the demo's salesperson kissa: the Vehicle menu offers her the deal card and the
// quotations; on the demo's free deal she types the buyer and a discount and saves,
// reserves the vehicle for herself, makes a quotation of it and then contracts it; the
// deal and the quotation are found again in their searches. The card fits a 1366x768
// screen: its price panel scrolls rather than squeezing its fields.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "crm/nameday.h"
#include "partners/customerform.h"
#include "referenceserver.h"
#include "rpc/rpcdataset.h"
#include "shell/menucontext.h"
#include "shell/menudefinition.h"
#include "shell/menustate.h"
#include "shell/moduleopeners.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidsearch.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

constexpr int kSalespersonDeal = 16001;
const char *const kSalespersonOrder = "UJ-2025-0201";

class SalespersonDeal : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
    }
    static void TearDownTestSuite()
    {
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        // The brand the main window's brand box holds.
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }

    static QString dealValue(const char *column)
    {
        return serverValue(QStringLiteral("select %1 from vehicle_order where vehicle_order_id = %2")
                               .arg(QLatin1String(column))
                               .arg(kSalespersonDeal));
    }
    // The menu item's command run as the main window runs a click on it.
    static bool runMenuItem(const TMenuDefinition &menu, const char *name)
    {
        for (const TMenuItemDef &item : menu.Items())
            if (item.name == QLatin1String(name))
                return TModuleOpeners::Run(nullptr, item.command);
        ADD_FAILURE() << "no menu item " << name;
        return false;
    }
    static void typeInto(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        qiro::test::typeText(edit, text);
    }
    static void clickTab(QTabWidget *tabs, QWidget *page)
    {
        QTabBar *bar = tabs->tabBar();
        const int index = tabs->indexOf(page);
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // Typed as the date edit shows a day.
    static void typeDate(TZDateEdit *edit, const QDate &date)
    {
        typeInto(edit, QLocale().toString(date, QLocale::ShortFormat));
        edit->SetDate(qiro::ToDateTime(QDateTime(date, QTime())));
    }
};

TEST_F(SalespersonDeal, TheMenuOffersTheSalespersonTheDealCardAndTheQuotations)
{
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    TShellMenuContext context(dm.get(), nullptr);
    const TMenuState state = EvaluateMenu(menu, context, TMenuState(), false);
    for (const char *item : {"CarsMenu", "mi_ncar", "mi_ncar_sale", "mi_ncar_bid"})
        EXPECT_TRUE(state.Visible(QLatin1String(item))) << item;
}

TEST_F(SalespersonDeal, ADealGetsItsBuyerAndPriceIsReservedQuotedAndSoldAndBothAreFoundAgain)
{
    // The demo's free deal, put back as it was for the suite's other cases.
    qiro::test::KeptRows keptDeal(s_server->port(), QStringLiteral("vehicle_order"),
                                  QStringLiteral("vehicle_order_id = %1").arg(kSalespersonDeal));
    qiro::test::KeptRows keptReservations(s_server->port(), QStringLiteral("ncar_reserving"),
                                          QStringLiteral("ncar_basic_data_id = '%1'").arg(kSalespersonDeal));
    ASSERT_EQ(dealValue("customer_status"), QStringLiteral("0"));
    const QDate today = dm->GetServerDateTime().date();
    const TMenuDefinition menu = TMenuDefinition::FromResources();

    QString quotationNumber;
    QStringList steps;
    bool answered = false;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        answered = true;
        w->resize(1366, 720);
        // The deal is looked up by its number as typed.
        typeInto(w->eOwnOrderNumber_Search, QString::fromLatin1(kSalespersonOrder));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        ASSERT_EQ(w->qrySearch->RecordCount(), 1);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSale);

        // On the low screen every price keeps its row: labels stand beside their fields.
        auto *prices = w->findChild<QGroupBox *>(QStringLiteral("gbPrices"));
        ASSERT_NE(prices, nullptr);
        // They scroll with the card page, at their full height.
        const QWidget *scrolled = prices;
        while (scrolled && !qobject_cast<const QScrollArea *>(scrolled))
            scrolled = scrolled->parentWidget();
        EXPECT_NE(scrolled, nullptr);
        for (QLabel *label : prices->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (label->text().isEmpty())
                continue;
            EXPECT_GE(label->height(), label->minimumSizeHint().height()) << label->text().toStdString();
        }
        for (TZCurrencyEdit *field : prices->findChildren<TZCurrencyEdit *>()) {
            EXPECT_GE(field->height(), field->minimumSizeHint().height()) << field->objectName().toStdString();
            for (QLabel *label : prices->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                if (!label->text().isEmpty() && label->isVisible() && field->isVisible()) {
                    EXPECT_FALSE(label->geometry().intersects(field->geometry()))
                        << label->text().toStdString() << " over " << field->objectName().toStdString();
                }
        }

        // The buyer typed by name and chosen with the field's button. In an active window
        // the first letters open the partner chooser at once: there she types the whole name
        // into its search and takes the partner found.
        const QString buyer = QStringLiteral("Horváth Zsófia");
        {
            OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                typeInto(c->e_search_full_name, buyer);
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            });
            w->ceCustomer->setFocus();
            w->ceCustomer->selectAll();
            for (const QChar c : buyer) {
                qiro::test::typeText(w->ceCustomer, QString(c));
                if (w->ceCustomer->CustomValue().toInt() != 0)
                    break;
            }
            if (w->ceCustomer->CustomValue().toInt() == 0)
                w->ceCustomer->ClickButton();
        }
        const QString typedName = buyer;
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 107) << typedName.toStdString() << " / "
                                                              << w->ceCustomer->text().toStdString();
        // The price: the dealer's discount within her limit.
        clickTab(w->pcSales, w->ts_discount);
        typeInto(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, QStringLiteral("5"));
        // The vehicle the contract names.
        EXPECT_EQ(w->ebVIN->text(), QStringLiteral("WF0AXXWPMAKA16001"));
        typeDate(w->deEXPECTED_RELEASE_DATE, today.addDays(30));
        qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        steps << QStringLiteral("save: ") + dialogs.messages().mid(before).join(u'|');

        // Reserved for herself for a week.
        clickTab(w->pcSales, w->ts_reserve);
        typeInto(w->ce_RESERVING_USR, QStringLiteral("Kiss Anna"));
        w->ce_RESERVING_USR->ClickButton();
        typeDate(w->de_RESERVING_DATE_FROM, today);
        typeDate(w->de_RESERVING_DATE_TO, today.addDays(7));
        typeInto(w->m_reserve_memo, QStringLiteral("Hétvégén próbaút"));
        before = dialogs.messages().size();
        QTest::mouseClick(w->ButtonFoglalas, Qt::LeftButton);
        steps << QStringLiteral("reserve: ") + dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(w->ButtonFoglalas->text(), QStringLiteral("Felszabadítás"));
        EXPECT_EQ(dealValue("customer_status") + u'/' + dealValue("reserving_usr_id"), QStringLiteral("1/2"));

        // A quotation of the reserved vehicle, from the functions menu.
        {
            OnModal<TfrmNcarBidDetail> quotation([&](TfrmNcarBidDetail *q) {
                q->deBID_EXPIRY->SetDate(qiro::ToDateTime(QDateTime(today.addDays(14), QTime())));
                steps << QStringLiteral("quotation OK enabled: %1, customer %2")
                             .arg(q->btnOK->isEnabled())
                             .arg(q->ceCustomer->CustomValue().toInt());
                QTest::mouseClick(q->btnOK, Qt::LeftButton);
                quotationNumber = q->ceBidNum->text();
                q->reject();
            });
            before = dialogs.messages().size();
            QAction *bid = w->findChild<QAction *>(QStringLiteral("miFunctionsBid"));
            ASSERT_NE(bid, nullptr);
            ASSERT_TRUE(bid->isEnabled());
            bid->trigger();
            EXPECT_TRUE(quotation.answered());
            steps << QStringLiteral("quotation: ") + dialogs.messages().mid(before).join(u'|');
        }

        // Sold: the contract, its date confirmed.
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_TRUE(w->btnContract->isEnabled()) << steps.join(u'\n').toStdString();
        before = dialogs.messages().size();
        OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_TRUE(date.answered());
        steps << QStringLiteral("contract: ") + dialogs.messages().mid(before).join(u'|');
        w->close();
    });
    ASSERT_TRUE(runMenuItem(menu, "mi_ncar_sale")) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(answered) << dialogs.messages().join(u'|').toStdString();
    const std::string told = steps.join(u'\n').toStdString();
    EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'|').toStdString();

    // What reached the server: her buyer, her discount, her reservation, the contract.
    EXPECT_EQ(dealValue("customer_id"), QStringLiteral("107")) << told;
    EXPECT_EQ(dealValue("discount_percentage_dealer"), QStringLiteral("5")) << told;
    EXPECT_EQ(dealValue("reserving_date_to"), QStringLiteral("<null>")) << told;
    EXPECT_EQ(dealValue("customer_status"), QStringLiteral("3")) << told;
    const QString contract = dealValue("contract_number");
    EXPECT_TRUE(contract.startsWith(QStringLiteral("SZ"))) << contract.toStdString() << told;
    ASSERT_TRUE(quotationNumber.startsWith(QStringLiteral("AJ-"))) << quotationNumber.toStdString() << told;
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id from ncar_bid where bid_number = '%1'").arg(quotationNumber)),
              QStringLiteral("107"));

    // Found again: the deal in the deal search by its contract number's deal, sold.
    int dealRows = -1;
    QString shownState;
    OnModal<TfrmNcar> search([&](TfrmNcar *w) {
        typeInto(w->eOwnOrderNumber_Search, QString::fromLatin1(kSalespersonOrder));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        dealRows = w->qrySearch->RecordCount();
        shownState = w->SelectedText("CUSTOMER_STATUS");
        w->close();
    });
    ASSERT_TRUE(runMenuItem(menu, "mi_ncar_sale"));
    EXPECT_EQ(dealRows, 1);
    EXPECT_EQ(shownState, QStringLiteral("3"));
    // And the quotation in the quotation search by its number.
    int quotationRows = -1;
    QString foundNumber;
    OnModal<TfrmNcarBidSearch> bids([&](TfrmNcarBidSearch *w) {
        typeInto(w->eBidNumber, quotationNumber);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        quotationRows = w->qrySearch->RecordCount();
        foundNumber = w->CurrentBidNumber;
        w->reject();
    });
    runMenuItem(menu, "mi_ncar_bid");
    EXPECT_TRUE(bids.answered());
    EXPECT_EQ(quotationRows, 1);
    serverSql(QStringLiteral("delete from ncar_bid where bid_number = '%1'").arg(quotationNumber));
}

} // namespace
