// A salesperson's vehicle deal, end to end against the reference server with the demo
// data, as the demo's salesperson kissa: the Vehicle menu offers her the deal card, the
// quotations and the reservation queue; on the first free vehicle of the list she types the
// buyer and a discount and saves (without the factory data right and with the vehicle's own
// VIN), reserves the vehicle for her buyer in its queue on the card, makes a quotation of it
// and then contracts it; the deal and the quotation are found again in their searches, and
// the deal is edited later, Escape asking before an edit is lost. The card fits a 1366x768
// screen: its price panel scrolls rather than squeezing its fields; no amount is cut, no
// date shows in the wire's form and no page says that it is missing.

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
#include "programmodules.h"
#include "referenceserver.h"
#include "rpc/rpcdataset.h"
#include "shell/menucontext.h"
#include "shell/menudefinition.h"
#include "shell/menustate.h"
#include "shell/moduleopeners.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/reserving/ncarreservingframe.h"
#include "vehiclesales/invoice/vhcinvoiceform.h"
#include "vehiclesales/dealcard/reserving/ncarreservinginsupd.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidsearch.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QtTest/QTest>

#include <optional>

namespace {

using choosertest::OnModal;

// What the card shows that a user should never see: a date in the wire's form, a page that
// says it is missing, an amount cut by its edit's width.
QStringList UnfitTexts(QWidget *window)
{
    QStringList found;
    const auto wireDate = [](const QString &text) { return text.contains(QStringLiteral("T00:00:00")); };
    for (QLineEdit *e : window->findChildren<QLineEdit *>())
        if (e->isVisibleTo(window) && wireDate(e->text()))
            found << e->objectName() + QStringLiteral(": ") + e->text();
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (!l->isVisibleTo(window))
            continue;
        if (wireDate(l->text()) || l->text().contains(TModuleOpeners::NotAvailableText({})))
            found << l->objectName() + QStringLiteral(": ") + l->text();
    }
    for (TZcxGridDBTableView *view : window->findChildren<TZcxGridDBTableView *>()) {
        if (!view->isVisibleTo(window))
            continue;
        for (int row = 0; row < view->RowCount(); ++row)
            for (int column = 0; column < view->ColumnCount(); ++column)
                if (wireDate(view->CellText(row, column)))
                    found << view->objectName() + QStringLiteral(": ") + view->CellText(row, column);
    }
    for (TZCurrencyEdit *e : window->findChildren<TZCurrencyEdit *>()) {
        if (!e->isVisibleTo(window) || e->hasFocus())
            continue;
        const QString shown = e->DisplayText();
        if (e->fontMetrics().horizontalAdvance(shown) > e->contentsRect().width())
            found << e->objectName() + QStringLiteral(" cut: ") + shown;
    }
    return found;
}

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

    QString dealValue(const char *column) const
    {
        return serverValue(QStringLiteral("select %1 from vehicle_order where basic_data_id = '%2'")
                               .arg(QLatin1String(column), m_deal));
    }
    // The first free vehicle of the list the search shows her: no buyer yet and a model to
    // sell, in the order of the list; its key and order number are kept for the case.
    void chooseFirstFreeVehicle(TfrmNcar *w)
    {
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        w->tvSearch->setFocus();
        const auto column = [w](const char *caption) {
            for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
                if (w->tvSearch->GetColumn(c)->Caption() == QString::fromUtf8(caption))
                    return c;
            ADD_FAILURE() << "no column " << caption;
            return -1;
        };
        const int state = column("Vevői státusz"), buyer = column("Vevő név"), model = column("Model");
        for (int row = 0; row < w->tvSearch->RowCount(); ++row) {
            if (w->tvSearch->CellText(row, state) == u"Szabad" &&
                w->tvSearch->CellText(row, buyer).isEmpty() && !w->tvSearch->CellText(row, model).isEmpty()) {
                w->tvSearch->SetFocusedRowIndex(row);
                break;
            }
        }
        m_deal = w->SelectedText("BASIC_DATA_ID");
        m_order = w->SelectedText("OWN_ORDER_NUMBER");
    }
    QString m_deal, m_order;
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

TEST_F(SalespersonDeal, TheMenuOffersTheSalespersonTheDealCardTheQuotationsAndTheQueue)
{
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    TShellMenuContext context(dm.get(), nullptr);
    const TMenuState state = EvaluateMenu(menu, context, TMenuState(), false);
    for (const char *item : {"CarsMenu", "mi_ncar", "mi_ncar_sale", "mi_ncar_bid", "smi_ncar_reserving"})
        EXPECT_TRUE(state.Visible(QLatin1String(item))) << item;
    // The queue opens for her, with every vehicle's live reservations once she searches.
    int listed = -1;
    bool canAdd = false;
    OnModal<TfrmNcarReservingFrame> queue([&](TfrmNcarReservingFrame *w) {
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        listed = w->qrySearch->RecordCount();
        canAdd = w->btnNew->isVisible() && w->btnNew->isEnabled();
        w->reject();
    });
    runMenuItem(menu, "smi_ncar_reserving");
    EXPECT_TRUE(queue.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(QString::number(listed),
              serverValue(QStringLiteral("select count(*) from ncar_reserving where priority > 0")));
    EXPECT_GT(listed, 0);
    EXPECT_TRUE(canAdd);
}

TEST_F(SalespersonDeal, TheFirstFreeVehicleGetsItsBuyerAndPriceIsReservedQuotedSoldFoundAgainAndEditedLater)
{
    // The program's areas, as the program has them: every page of the card that another
    // area fills is filled.
    RegisterProgramModules();
    const QDate today = dm->GetServerDateTime().date();
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    // The demo's deal rows as they were, for the suite's other cases.
    std::optional<qiro::test::KeptRows> keptDeal, keptReservations, keptCar;

    QString quotationNumber;
    QStringList steps, unfit;
    bool answered = false;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        answered = true;
        w->resize(1366, 720);
        chooseFirstFreeVehicle(w);
        ASSERT_FALSE(m_deal.isEmpty());
        keptDeal.emplace(s_server->port(), QStringLiteral("vehicle_order"),
                         QStringLiteral("basic_data_id = '%1'").arg(m_deal));
        keptReservations.emplace(s_server->port(), QStringLiteral("ncar_reserving"),
                                 QStringLiteral("ncar_basic_data_id = '%1'").arg(m_deal));
        keptCar.emplace(
            s_server->port(), QStringLiteral("car"),
            QStringLiteral("car_guid = (select car_guid from vehicle_order where basic_data_id = '%1')")
                .arg(m_deal));
        ASSERT_EQ(dealValue("customer_status"), QStringLiteral("0"));
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSale);
        unfit << UnfitTexts(w);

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
            EXPECT_GE(field->height(), field->minimumSizeHint().height())
                << field->objectName().toStdString();
            for (QLabel *label : prices->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                if (!label->text().isEmpty() && label->isVisible() && field->isVisible()) {
                    EXPECT_FALSE(label->geometry().intersects(field->geometry()))
                        << label->text().toStdString() << " over " << field->objectName().toStdString();
                }
        }
        // The sale prices are worked out from the list price and the discounts: they take no
        // typing, and say so by their look.
        for (TZCurrencyEdit *field : {w->ceSELL_PRICE_BASE_BR, w->ceSELL_PRICE_FULL_BR}) {
            EXPECT_TRUE(field->isReadOnly()) << field->objectName().toStdString();
            EXPECT_NE(field->palette().color(QPalette::Base), w->aMemo->palette().color(QPalette::Base))
                << field->objectName().toStdString();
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
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 107) << w->ceCustomer->text().toStdString();
        // The price: the dealer's discount within her limit.
        clickTab(w->pcSales, w->ts_discount);
        typeInto(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, QStringLiteral("5"));
        typeDate(w->deEXPECTED_RELEASE_DATE, today.addDays(30));
        // Saved at once: she may not set the factory status, and no other vehicle holds
        // this one's VIN, so nothing but the question stands between her and the save.
        qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        steps << QStringLiteral("save: ") + dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(dialogs.messages().mid(before),
                  QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
        EXPECT_EQ(dealValue("customer_id"), QStringLiteral("107"));
        // Moving about the card says nothing more.
        before = dialogs.messages().size();
        for (QWidget *field : {static_cast<QWidget *>(w->ceCustomer), static_cast<QWidget *>(w->aMemo),
                               static_cast<QWidget *>(w->deEXPECTED_RELEASE_DATE)})
            field->setFocus();
        EXPECT_EQ(dialogs.messages().size(), before)
            << dialogs.messages().mid(before).join(u'|').toStdString();

        // Reserved for her buyer for a week, in the vehicle's reservation queue on the card
        // (the demo keeps one, so the card offers no reservation page of its own): first
        // without the partner, which she is told is missing.
        EXPECT_FALSE(w->pcSales->isTabVisible(w->pcSales->indexOf(w->ts_reserve)));
        QWidget *queueTab = w->findChild<QWidget *>(QStringLiteral("ts_reserving"));
        ASSERT_NE(queueTab, nullptr);
        ASSERT_NE(w->m_reservingQueue, nullptr);
        clickTab(w->pctrlCarDataSheets, queueTab);
        QStringList queueTold;
        {
            OnModal<TfrmNcarReservingInsUpd> reservation([&](TfrmNcarReservingInsUpd *d) {
                EXPECT_EQ(d->cmbeUser->text(), QStringLiteral("Kiss Anna"));
                EXPECT_FALSE(d->cmbeUser->isEnabled());
                qsizetype asked = dialogs.messages().size();
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
                queueTold << dialogs.messages().mid(asked);
                OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
                    qiro::test::typeOver(c->e_search_full_name, buyer);
                    QTest::mouseClick(c->btn_search, Qt::LeftButton);
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                });
                if (!qiro::test::typeUntilChosen(d->cmbeReservingCustomer, buyer,
                                                 [&] { return chooser.answered(); }))
                    d->cmbeReservingCustomer->ClickButton();
                typeDate(d->deReservingDateEnd, today.addDays(7));
                typeInto(d->mMemo, QStringLiteral("Hétvégén próbaút"));
                asked = dialogs.messages().size();
                QTest::mouseClick(d->btnOk, Qt::LeftButton);
                queueTold << dialogs.messages().mid(asked);
            });
            before = dialogs.messages().size();
            QTest::mouseClick(w->m_reservingQueue->btnNew, Qt::LeftButton);
            EXPECT_TRUE(reservation.answered());
            steps << QStringLiteral("reserve: ") + dialogs.messages().mid(before).join(u'|');
        }
        EXPECT_EQ(queueTold, QStringList{QStringLiteral("Foglaló partner kötelező!")});
        EXPECT_EQ(w->m_reservingQueue->qrySearch->RecordCount(), 1);
        EXPECT_EQ(serverValue(QStringLiteral(
                                  "select priority || '/' || usr_id || '/' || reserving_customer || '/' || "
                                  "memo from ncar_reserving where ncar_basic_data_id = '%1'")
                                  .arg(m_deal)),
                  QStringLiteral("1/2/107/Hétvégén próbaút"));
        unfit << UnfitTexts(w);

        // A quotation of the reserved vehicle, from the functions menu: its prices whole.
        {
            OnModal<TfrmNcarBidDetail> quotation([&](TfrmNcarBidDetail *q) {
                // At the size it opens in, which a 1366 pixels wide screen holds.
                unfit << UnfitTexts(q);
                EXPECT_LE(q->width(), 1366);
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
        unfit << UnfitTexts(w);
        w->close();
    });
    ASSERT_TRUE(runMenuItem(menu, "mi_ncar_sale")) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(answered) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(m_order.isEmpty());
    const std::string told = steps.join(u'\n').toStdString();
    EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'|').toStdString();
    EXPECT_TRUE(unfit.isEmpty()) << unfit.join(u'\n').toStdString();

    // What reached the server: her buyer, her discount, her reservation, the contract.
    EXPECT_EQ(dealValue("customer_id"), QStringLiteral("107")) << told;
    EXPECT_EQ(dealValue("discount_percentage_dealer"), QStringLiteral("5")) << told;
    EXPECT_EQ(dealValue("reserving_date_to"), QStringLiteral("<null>")) << told;
    EXPECT_EQ(dealValue("customer_status"), QStringLiteral("3")) << told;
    const QString contract = dealValue("contract_number");
    EXPECT_TRUE(contract.startsWith(QStringLiteral("SZ"))) << contract.toStdString() << told;
    ASSERT_TRUE(quotationNumber.startsWith(QStringLiteral("AJ-"))) << quotationNumber.toStdString() << told;
    EXPECT_EQ(serverValue(
                  QStringLiteral("select cus_id from ncar_bid where bid_number = '%1'").arg(quotationNumber)),
              QStringLiteral("107"));

    // Found again and edited later: the deal in the deal search by its order number, sold;
    // an edit she walks away from with Escape is asked about (and kept when she says no to
    // leaving), and the one she saves reaches the server.
    int dealRows = -1;
    QString shownState, askedOnEscape;
    bool openAfterCancel = false;
    OnModal<TfrmNcar> search([&](TfrmNcar *w) {
        typeInto(w->eOwnOrderNumber_Search, m_order);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        dealRows = w->qrySearch->RecordCount();
        shownState = w->SelectedText("CUSTOMER_STATUS");
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        typeInto(w->aMemo, QStringLiteral("Átadás péntek délután"));
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrCancel);
        QTest::keyClick(w->aMemo, Qt::Key_Escape);
        askedOnEscape = dialogs.messages().mid(before).join(u'|');
        openAfterCancel = w->isVisible();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        w->close();
    });
    ASSERT_TRUE(runMenuItem(menu, "mi_ncar_sale"));
    EXPECT_EQ(dealRows, 1);
    EXPECT_EQ(shownState, QStringLiteral("3"));
    EXPECT_EQ(askedOnEscape, QStringLiteral("Valóban véglegesíti a változásokat?"));
    EXPECT_TRUE(openAfterCancel);
    EXPECT_EQ(dealValue("megjegyzes"), QStringLiteral("Átadás péntek délután"));
    // And the quotation in the quotation search by its number.
    int quotationRows = -1;
    OnModal<TfrmNcarBidSearch> bids([&](TfrmNcarBidSearch *w) {
        typeInto(w->eBidNumber, quotationNumber);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        quotationRows = w->qrySearch->RecordCount();
        w->reject();
    });
    runMenuItem(menu, "mi_ncar_bid");
    EXPECT_TRUE(bids.answered());
    EXPECT_EQ(quotationRows, 1);
    serverSql(QStringLiteral("delete from ncar_bid where bid_number = '%1'").arg(quotationNumber));
}

// Her contracted deal goes on to its end invoice: "Végszámla" opens the vehicle invoice
// window on the deal for her, without a refusal of the kind's right.
TEST_F(SalespersonDeal, HerContractedDealOpensItsEndInvoice)
{
    const auto cleanUp = [] {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 16560"));
        serverSql(QStringLiteral("delete from car where car_id = 16560"));
        serverSql(QStringLiteral("delete from customer where cus_id = 16560"));
    };
    cleanUp();
    const auto removeDeal = qScopeGuard(cleanUp);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                             "cus_firm_flg, def_paytype_id, auto_credit) values (16560, 'Fehér Lili', '9021', "
                             "'Győr', 'Baross út 3.', 'M', 2, 5000000)"));
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial) values (16560, "
                             "'G-16560', 'VF1RFB00X65165600', 'M16560')"));
    serverSql(QStringLiteral(
                  "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, "
                  "brand_id, site_id, customer_status, customer_id, factory_status_id, car_guid, sell_tax_id, "
                  "sell_currency_id, list_price_full_ne, list_price_full_br, export_type, expected_release_date) "
                  "values (16560, '16560', 'SPE-16560', 'new', 1, %1, 3, 16560, 2, 'G-16560', 1, 1, 1000000, "
                  "1270000, 1, '2027-02-01 00:00:00')")
                  .arg(dm->CurrentSiteId()));
    bool opened = false, cardShown = false;
    QString order;
    OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        cardShown = true;
        ASSERT_TRUE(w->btnInvoice->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        OnModal<TfrmVhcInvoice> invoice([&](TfrmVhcInvoice *f) {
            opened = true;
            order = f->eOrderNumber->text();
            f->reject();
        });
        QTest::mouseClick(w->btnInvoice, Qt::LeftButton);
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("SPE-16560"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(cardShown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("Nincsen jogosultsága")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(opened);
    EXPECT_EQ(order, QStringLiteral("SPE-16560"));
}

} // namespace
