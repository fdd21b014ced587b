// The salesperson's deal on the demo as scripts/run makes it, as kissa: the deal card from
// the Vehicle menu, the first free vehicle of the make she works in. Its row in the deal
// list is a vehicle of the stock (its order number and VIN, no buyer while free); its card
// prices it from the car's list price, the list price is hers to type and the sale prices
// follow it to the server; a contract at no price is refused. The card's pages as she meets
// them: the settlement following an unsaved price, the VISTA page's captions, the buttons
// on a small screen, a queued reservation in the deal list, the deposit fields.

#include "chooserfixture.h"
#include "ncarsuiteservices.h"
#include "qtwait.h"
#include "widgets/keysonshow.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "partners/customerform.h"
#include "programmodules.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/dealcard/reserving/ncarreservingframe.h"
#include "vehiclesales/dealcard/reserving/ncarreservinginsupd.h"
#include "admin/worker.h"
#include "crm/reminder.h"
#include "crm/importerpdp.h"
#include "shell/mainform.h"

#include <QKeyEvent>
#include <QMap>
#include <QMenuBar>
#include <QTabWidget>
#include <QTabBar>
#include <QWheelEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <cmath>
#include <QLineEdit>
#include <QtTest/QTest>

#include <memory>

namespace {

using choosertest::OnModal;

class SalespersonOnTheDemo : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
        SetUserRights(dm->UserRightsText());
        RegisterVehicleSalesModule();
        RegisterProgramModules();
        // The make the main window's make box holds for her.
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    void TearDown() override
    {
        ncartest::ForgetDealCardServices();
        ChooserSessionTest::TearDown();
    }

    static int column(TfrmNcar *w, const char *caption)
    {
        for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
            if (w->tvSearch->GetColumn(c)->Caption() == QString::fromUtf8(caption))
                return c;
        QStringList all;
        for (int c = 0; c < w->tvSearch->ColumnCount(); ++c)
            all << w->tvSearch->GetColumn(c)->Caption();
        ADD_FAILURE() << "no column " << caption << " in " << all.join(u'|').toStdString();
        return -1;
    }
    // The deal list as the search shows it, and the first row marked free: its texts.
    struct FreeRow
    {
        int row = -1;
        QString order, vin, buyer, model;
    };
    static FreeRow firstFreeRow(TfrmNcar *w)
    {
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        FreeRow found;
        const int state = column(w, "Vevői státusz");
        for (int row = 0; row < w->tvSearch->RowCount(); ++row) {
            if (w->tvSearch->CellText(row, state) != u"Szabad")
                continue;
            found.row = row;
            found.order = w->tvSearch->CellText(row, column(w, "Rendelési szám"));
            found.vin = w->tvSearch->CellText(row, column(w, "Alvázszám"));
            found.buyer = w->tvSearch->CellText(row, column(w, "Vevő név"));
            found.model = w->tvSearch->CellText(row, column(w, "Model"));
            w->tvSearch->SetFocusedRowIndex(row);
            break;
        }
        return found;
    }
    static void typeInto(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        qiro::test::typeText(edit, text);
    }
    // The card from the menu, as a click on "Értékesítés" runs it; at its own size where
    // the size is what the case is about.
    void openDealCard(const std::function<void(TfrmNcar *)> &walk, bool ownSize = false)
    {
        bool answered = false;
        OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            answered = true;
            if (!ownSize)
                w->resize(1366, 720);
            walk(w);
            w->close();
        });
        const TMenuDefinition menu = TMenuDefinition::FromResources();
        for (const TMenuItemDef &item : menu.Items())
            if (item.name == QLatin1String("mi_ncar_sale"))
                TModuleOpeners::Run(nullptr, item.command);
        ASSERT_TRUE(answered) << dialogs.messages().join(u'|').toStdString();
    }
    // A click on the tab of a page, as the user turns to it.
    static void clickTab(QTabWidget *pages, QWidget *page)
    {
        const int index = pages->indexOf(page);
        ASSERT_GE(index, 0);
        ASSERT_TRUE(pages->isTabVisible(index)) << pages->tabText(index).toStdString();
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
        ASSERT_EQ(pages->currentWidget(), page) << pages->tabText(index).toStdString();
    }
    // The deal of an order number found by the search's order number field.
    static void findOrder(TfrmNcar *w, const QString &order)
    {
        if (w->PageControlMain->currentWidget() != w->PageCarSearch)
            clickTab(w->PageControlMain, w->PageCarSearch);
        typeInto(w->eOwnOrderNumber_Search, order);
        if (order.isEmpty())
            QTest::keyClick(w->eOwnOrderNumber_Search, Qt::Key_Delete);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
    }
    static QString statusShown(TfrmNcar *w, const QString &order)
    {
        const int state = column(w, "Vevői státusz"), number = column(w, "Rendelési szám");
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            if (w->tvSearch->CellText(row, number) == order)
                return w->tvSearch->CellText(row, state);
        return QStringLiteral("(not listed)");
    }
    QString dealValue(const QString &deal, const char *column)
    {
        return serverValue(QStringLiteral("select %1 from vehicle_order where basic_data_id = '%2'")
                               .arg(QLatin1String(column), deal));
    }
};

TEST_F(SalespersonOnTheDemo, TheFirstFreeVehicleIsAStockCarPricedByItsListPriceWhichSheTypes)
{
    FreeRow free;
    QString deal;
    double shownSell = -1, shownToPay = -1, listGross = -1, regTax = -1, accessories = -1;
    bool listTyped = false;
    double sellAfterTyping = -1;
    QStringList told;
    openDealCard([&](TfrmNcar *w) {
        free = firstFreeRow(w);
        ASSERT_GE(free.row, 0);
        deal = w->SelectedText("BASIC_DATA_ID");
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSale);
        listGross = w->ceLIST_PRICE_FULL_BR->Value();
        regTax = w->ceREG_VAT_PRICE_BR->Value();
        accessories = w->ceACCESSORIES_PRICE_FULL_BR->Value();
        shownSell = w->ceSELL_PRICE_FULL_BR->Value();
        shownToPay = w->ceCUSTOMER_TO_PAY_BR->Value();
        // The list price is the salesperson's to type: the sale prices follow it.
        listTyped = !w->ceLIST_PRICE_BASE_BR->isReadOnly() && w->ceLIST_PRICE_BASE_BR->isEnabled();
        if (listTyped) {
            typeInto(w->ceLIST_PRICE_BASE_BR, QStringLiteral("12500000"));
            w->ceOPTIONS_LIST_PRICE_BR->setFocus();
            sellAfterTyping = w->ceSELL_PRICE_FULL_BR->Value();
            const qsizetype before = dialogs.messages().size();
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
            told = dialogs.messages().mid(before);
        }
    });
    // A vehicle of the stock: its order number and VIN, no buyer while it is free.
    EXPECT_FALSE(free.order.isEmpty());
    EXPECT_FALSE(free.vin.isEmpty()) << free.order.toStdString();
    EXPECT_TRUE(free.buyer.isEmpty()) << free.buyer.toStdString();
    // Priced by its list price: the sale price is the car's, with the tax and accessories.
    EXPECT_GT(listGross, 0) << free.order.toStdString();
    EXPECT_DOUBLE_EQ(shownSell, listGross + regTax + accessories) << free.order.toStdString();
    EXPECT_GE(shownToPay, 0);
    ASSERT_TRUE(listTyped);
    EXPECT_DOUBLE_EQ(sellAfterTyping, 12500000 + regTax + accessories);
    EXPECT_EQ(told, QStringList{QStringLiteral("Valóban véglegesíti a változásokat?")});
    EXPECT_EQ(dealValue(deal, "list_price_base_br").toDouble(), 12500000);
    EXPECT_EQ(dealValue(deal, "sell_price_full_br").toDouble(), 12500000 + regTax + accessories);
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("ERROR")).isEmpty());
}

// The first free vehicle of her make reads as one of that make in the deal list: a model
// of the make, its model year, colour and year of make, and a VIN of the make's maker.
TEST_F(SalespersonOnTheDemo, TheFirstFreeFordReadsAsAFordInTheDealList)
{
    QMap<QString, QString> shown;
    openDealCard([&](TfrmNcar *w) {
        const FreeRow free = firstFreeRow(w);
        ASSERT_GE(free.row, 0);
        for (const char *caption : {"Rendelési szám", "Model", "Model év", "Szín", "Évjárat", "Alvázszám"})
            shown.insert(QString::fromUtf8(caption), w->tvSearch->CellText(free.row, column(w, caption)));
    });
    const QString order = shown.value(QStringLiteral("Rendelési szám"));
    ASSERT_FALSE(order.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_model where brand_id = 1 and model = '%1'")
                              .arg(QString(shown.value(QStringLiteral("Model"))).replace(u'\'', QStringLiteral("''")))),
              QStringLiteral("1"))
        << order.toStdString() << " " << shown.value(QStringLiteral("Model")).toStdString();
    for (const char *caption : {"Model év", "Szín", "Évjárat"})
        EXPECT_FALSE(shown.value(QString::fromUtf8(caption)).trimmed().isEmpty()) << caption << " of " << order.toStdString();
    const QString vin = shown.value(QStringLiteral("Alvázszám"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^WF0[A-HJ-NPR-Z0-9]{14}$")).match(vin).hasMatch()) << vin.toStdString();
}

TEST_F(SalespersonOnTheDemo, AContractAtNoPriceIsRefused)
{
    QString deal;
    QStringList told;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        deal = w->SelectedText("BASIC_DATA_ID");
        // The car without its price, as one of a stock list without prices would stand.
        serverSql(QStringLiteral("update vehicle_order set list_price_base_ne = null, list_price_base_br = null, "
                                 "list_price_full_ne = null, list_price_full_br = null, sell_price_base_ne = null, "
                                 "sell_price_base_br = null, sell_price_full_br = null, "
                                 "reg_vat_price_ne = null, reg_vat_price_br = null, acc_price_full_ne = null, "
                                 "acc_price_full_br = null, customer_id = 107, expected_release_date = "
                                 "'2027-01-30 00:00:00' where basic_data_id = '%1'")
                       .arg(deal));
        serverSql(QStringLiteral("update car set motor_serial = 'M-%1' where car_guid = (select car_guid from "
                                 "vehicle_order where basic_data_id = '%1')")
                      .arg(deal));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            if (w->tvSearch->CellText(row, column(w, "Rendelési szám")) ==
                dealValue(deal, "own_order_number"))
                w->tvSearch->SetFocusedRowIndex(row);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        const qsizetype before = dialogs.messages().size();
        OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
        dialogs.answerNext(mrNo);
        if (w->btnContract->isEnabled())
            QTest::mouseClick(w->btnContract, Qt::LeftButton);
        told = dialogs.messages().mid(before);
    });
    ASSERT_FALSE(deal.isEmpty());
    EXPECT_TRUE(told.join(u'|').contains(QStringLiteral("eladási ár"))) << told.join(u'|').toStdString();
    EXPECT_EQ(dealValue(deal, "customer_status"), QStringLiteral("0")) << told.join(u'|').toStdString();
    EXPECT_EQ(dealValue(deal, "contract_number"), QStringLiteral("")) << told.join(u'|').toStdString();
}

// The buyer's name typed at speed into the card's "Vevő": the third letter opens the
// partner chooser, and the letters typed on while it opens (they wait in the event queue
// while its first search runs) reach its search text, none lost.
TEST_F(SalespersonOnTheDemo, TheBuyersNameTypedOnWhileTheChooserOpensReachesItsSearch)
{
    QString searched;
    bool opened = false;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            opened = true;
            searched = c->e_search_full_name->text();
            c->reject();
        });
        w->ceCustomer->setFocus();
        w->ceCustomer->selectAll();
        // "ács" is on its way while "Kov" is typed.
        const std::pair<int, QString> later[] = {
            {Qt::Key_Aacute, QStringLiteral("á")}, {Qt::Key_C, QStringLiteral("c")}, {Qt::Key_S, QStringLiteral("s")}};
        for (const auto &[key, text] : later) {
            QCoreApplication::postEvent(w->ceCustomer, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
            QCoreApplication::postEvent(w->ceCustomer, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
        }
        QTest::keyClicks(w->ceCustomer, QStringLiteral("Kov"));
        QCoreApplication::processEvents();
    });
    EXPECT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(searched, QStringLiteral("Kovács"));
}

// The window system hands the keys typed on to the window that had the keyboard until the
// chooser opened over it is active: the rest of "Kovács Péter" arrives for the card while the
// chooser comes up (queued as the chooser shows, before its activation), accented letters and
// the blank included. All of it reaches the chooser's search, in order, none of it the card's
// field; a click on the card meanwhile reaches none of its widgets, and once the chooser is
// active the card takes no key.
TEST_F(SalespersonOnTheDemo, KeysTheCardGetsWhileTheChooserComesUpReachItsSearch)
{
    std::unique_ptr<qiro::test::KeysWhileShowing<TfrmCustomer>> rest;
    QString searched, inCard, afterActive;
    bool activeWhenRead = false;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            QIRO_WAIT_TRUE(c->isActiveWindow(), 5000);
            activeWhenRead = c->isActiveWindow();
            searched = c->e_search_full_name->text();
            // The card's window is blocked now: a key the window system still gives it is lost.
            QCoreApplication::postEvent(w->windowHandle(),
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")));
            QCoreApplication::processEvents();
            afterActive = c->e_search_full_name->text();
            c->reject();
        });
        rest = std::make_unique<qiro::test::KeysWhileShowing<TfrmCustomer>>(w, QStringLiteral("ács Péter"));
        w->ceCustomer->setFocus();
        w->ceCustomer->selectAll();
        QTest::keyClicks(w->ceCustomer, QStringLiteral("Kov"));
        QCoreApplication::processEvents();
        inCard = w->ceCustomer->text();
    });
    ASSERT_TRUE(rest && rest->posted());
    EXPECT_TRUE(activeWhenRead);
    EXPECT_EQ(searched, QStringLiteral("Kovács Péter"));
    EXPECT_EQ(afterActive, searched);
    EXPECT_FALSE(inCard.contains(u'á')) << inCard.toStdString();
    EXPECT_EQ(rest->clicksOnWindow(), 0);
}

// The card's "Értékesítő": its chooser lists the demo's salespeople, and the row chosen is
// taken by a double click and by Ok; the salesperson saved reaches the deal.
TEST_F(SalespersonOnTheDemo, TheSalespersonChosenOnTheCardIsTakenAndSaved)
{
    QString deal, shown, group;
    int rows = -1;
    bool okEnabled = false;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        deal = w->SelectedText("BASIC_DATA_ID");
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        OnModal<Tworker_frm> chooser([&](Tworker_frm *c) {
            rows = c->tv_worker->RowCount();
            group = c->dbcmb_search_custype->currentText();
            for (int row = 0; row < rows; ++row)
                if (c->tv_worker->CellText(row, 0) == QStringLiteral("Kiss Anna"))
                    c->tv_worker->SetFocusedRowIndex(row);
            okEnabled = c->b_ok->isEnabled();
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
            if (c->isVisible())
                c->reject();
        });
        w->ceSALESMAN_USR->ClickButton();
        shown = w->ceSALESMAN_USR->text();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    EXPECT_GT(rows, 0);
    EXPECT_EQ(group, QStringLiteral("Új jármű értékesítő"));
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(shown, QStringLiteral("Kiss Anna"));
    EXPECT_GT(dealValue(deal, "salesman_usr_id").toInt(), 0) << dialogs.messages().join(u'|').toStdString();
}

// A name that finds no partner, typed at speed into the card's "Vevő": the chooser opens on
// the letters typed so far and tells that it found nobody, and the letters typed on extend
// that text in its search instead of replacing it (the window takes the focus in as if
// tabbed to, which selects the whole text; on a real display only after the next letter
// already waits).
TEST_F(SalespersonOnTheDemo, LettersTypedOnAfterAMissedNameExtendItInTheChooser)
{
    QString searched, before;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            QIRO_WAIT_TRUE(c->isActiveWindow(), 5000);
            before = c->e_search_full_name->text();
            // As the window system hands the focus in once the window is active.
            QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(c->e_search_full_name, &tabbedIn);
            qiro::test::typeText(c->e_search_full_name, QStringLiteral("ó Péter"));
            searched = c->e_search_full_name->text();
            c->reject();
        });
        w->ceCustomer->setFocus();
        w->ceCustomer->selectAll();
        QTest::keyClicks(w->ceCustomer, QStringLiteral("Zzq"));
        QCoreApplication::processEvents();
    });
    EXPECT_EQ(before, QStringLiteral("Zzq"));
    EXPECT_EQ(searched, QStringLiteral("Zzqó Péter"));
}

// The wait window the first opening of the partner chooser shows while it loads its lists
// never takes the keyboard: the letters typed meanwhile stay with the card and its chooser
// instead of going to the wait window and being lost.
TEST_F(SalespersonOnTheDemo, TheWaitWindowWhileTheChooserLoadsTakesNoKeys)
{
    struct WaitSpy : QObject
    {
        int shown = 0, focused = 0;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (o->objectName() == QLatin1String("frm_Connecting") && o->isWidgetType()) {
                if (e->type() == QEvent::Show)
                    ++shown;
                if (e->type() == QEvent::FocusIn || e->type() == QEvent::WindowActivate)
                    ++focused;
            }
            return false;
        }
    } spy;
    bool opened = false;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        OnModal<TfrmCustomer> chooser([&](TfrmCustomer *c) {
            opened = true;
            c->reject();
        });
        qApp->installEventFilter(&spy);
        w->ceCustomer->setFocus();
        QTest::keyClicks(w->ceCustomer, QStringLiteral("Kov"));
        QCoreApplication::processEvents();
        qApp->removeEventFilter(&spy);
    });
    EXPECT_TRUE(opened);
    EXPECT_GT(spy.shown, 0);
    EXPECT_EQ(spy.focused, 0);
}

// The deal list shows each vehicle's net and gross list price with its registration tax,
// as the card holds them.
TEST_F(SalespersonOnTheDemo, TheDealListShowsTheListPrices)
{
    QString deal, net, gross;
    openDealCard([&](TfrmNcar *w) {
        const FreeRow free = firstFreeRow(w);
        ASSERT_GE(free.row, 0);
        deal = w->SelectedText("BASIC_DATA_ID");
        net = w->tvSearch->CellText(free.row, column(w, "Nettó jármű lista ár"));
        gross = w->tvSearch->CellText(free.row, column(w, "Bruttó jármű lista ár"));
    });
    // The figures as digits, whatever the session's grouping.
    const auto digits = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[^0-9]"))); };
    const QString netStored = dealValue(deal, "list_price_full_ne + ifnull(reg_vat_price_ne, 0)");
    const QString grossStored = dealValue(deal, "list_price_full_br + ifnull(reg_vat_price_br, 0)");
    ASSERT_GT(grossStored.toDouble(), 0);
    EXPECT_EQ(digits(net), digits(QString::number(netStored.toDouble(), 'f', 2))) << net.toStdString();
    EXPECT_EQ(digits(gross), digits(QString::number(grossStored.toDouble(), 'f', 2))) << gross.toStdString();
}

// The mouse wheel over the card's row of vehicle data pages turns none of them (it scrolls
// the card), and the arrow keys on it step through the pages the card shows: a page hidden
// for this deal (the VISTA record of an installation without it) is never turned to.
TEST_F(SalespersonOnTheDemo, TheWheelOverTheDataPagesTurnsNoneAndTheKeysOnlyShownPages)
{
    QStringList hiddenShown;
    int hidden = 0, turned = 0, keyTurned = 0;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTabWidget *pages = w->pctrlCarDataSheets;
        QTabBar *bar = pages->tabBar();
        for (int i = 0; i < pages->count(); ++i)
            hidden += pages->isTabVisible(i) ? 0 : 1;
        const auto note = [&] {
            if (!pages->isTabVisible(pages->currentIndex()))
                hiddenShown << pages->tabText(pages->currentIndex());
        };
        for (int direction : {-120, 120})
            for (int i = 0; i < pages->count(); ++i) {
                const int before = pages->currentIndex();
                const QPoint at = bar->rect().center();
                QWheelEvent wheel(at, bar->mapToGlobal(at), QPoint(), QPoint(0, direction), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QCoreApplication::sendEvent(bar, &wheel);
                turned += pages->currentIndex() != before ? 1 : 0;
                note();
            }
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right})
            for (int i = 0; i < pages->count(); ++i) {
                const int before = pages->currentIndex();
                QTest::keyClick(bar, key);
                keyTurned += pages->currentIndex() != before ? 1 : 0;
                note();
            }
    });
    ASSERT_GT(hidden, 0);
    EXPECT_EQ(turned, 0);
    EXPECT_GT(keyTurned, 0);
    EXPECT_EQ(hiddenShown, QStringList());
}

// The reminder of her overdue tasks, on its timer, does not come over the main window she
// is working in: a key typed or a menu opened there since its last turn keeps it away; the
// next turn without her at work there shows it.
TEST_F(SalespersonOnTheDemo, TheTimersReminderWaitsWhileSheWorksInTheMainWindow)
{
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword(), true);
    SetUserRights(dm->UserRightsText());
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    const auto turn = [this] {
        bool shown = false;
        OnModal<Tremainder_frm> reminder(
            [&](Tremainder_frm *w) {
                shown = true;
                w->reject();
            },
            1500);
        ShowReminderFromTimer();
        QCoreApplication::processEvents();
        return shown;
    };
    // Every way she works in the main window: a key, a click on its menu bar.
    QTest::keyClick(form.get(), Qt::Key_1);
    EXPECT_FALSE(turn());
    if (QMenuBar *bar = form->findChild<QMenuBar *>())
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_FALSE(turn());
    EXPECT_TRUE(turn()) << dialogs.messages().join(u'|').toStdString();
}

// A window she has just closed is work just done: the timer's next turn leaves the main
// window to her, the one after shows the reminder.
TEST_F(SalespersonOnTheDemo, TheTimersReminderWaitsAfterSheClosedAWindow)
{
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword(), true);
    SetUserRights(dm->UserRightsText());
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    // The deal card from the menu, closed by its "Kilép".
    bool closed = false;
    openDealCard([&](TfrmNcar *w) {
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
        closed = !w->isVisible();
    });
    ASSERT_TRUE(closed);
    const auto turn = [] {
        bool shown = false;
        OnModal<Tremainder_frm> reminder(
            [&](Tremainder_frm *w) {
                shown = true;
                w->accept();
            },
            1500);
        ShowReminderFromTimer();
        QCoreApplication::processEvents();
        return shown;
    };
    EXPECT_FALSE(turn()) << "the turn right after her window closed";
    EXPECT_TRUE(turn()) << dialogs.messages().join(u'|').toStdString();
}

// When the reminder comes, the clicks and the key that were on their way to the main
// window's menu do nothing in it (they would have marked her task done and closed it);
// after a pause it takes her clicks.
TEST_F(SalespersonOnTheDemo, TheTimersReminderTakesNoClickMeantForTheMenuAsItComesUp)
{
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword(), true);
    SetUserRights(dm->UserRightsText());
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    struct
    {
        bool shown = false;
        int task = 0;
        bool doneAfterStray = false;
        bool openAfterStray = false;
        bool doneAfterPause = false;
    } seen;
    const auto click = [](QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); };
    {
        OnModal<Tremainder_frm> reminder(
            [&](Tremainder_frm *w) {
                seen.shown = true;
                seen.task = w->CurrentTaskId();
                click(w->chk_done);
                click(w->b_save);
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
                seen.doneAfterStray = w->chk_done->isChecked();
                seen.openAfterStray = w->isVisible();
                if (!w->isVisible())
                    return;
                QIRO_WAIT_TRUE(w->TakesInput(), 5000);
                click(w->chk_done);
                seen.doneAfterPause = w->chk_done->isChecked();
                QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
            },
            5000);
        ShowReminderFromTimer();
    }
    ASSERT_TRUE(seen.shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(seen.doneAfterStray);
    EXPECT_TRUE(seen.openAfterStray);
    EXPECT_TRUE(seen.doneAfterPause);
    ASSERT_GT(seen.task, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select task_status_id from task where task_id = %1").arg(seen.task)),
              QStringLiteral("1"))
        << "the stray clicks wrote nothing";
}

// The settlement page ("Elszámolás") follows a price changed and not yet saved: its full
// price is the card's new sale price and what the buyer pays in all moves with it; the
// saved deal holds the price the page showed.
TEST_F(SalespersonOnTheDemo, TheSettlementFollowsAPriceChangedAndNotYetSaved)
{
    QString deal;
    double sellBefore = -1, payableBefore = -1, sellAfter = -1, settledAfter = -1, payableAfter = -1;
    QString settledShown, payableShown, sellShown;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_GE(firstFreeRow(w).row, 0);
        deal = w->SelectedText("BASIC_DATA_ID");
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        clickTab(w->pctrlCarDataSheets, w->ts_sales);
        clickTab(w->pcSales, w->ts_accounting);
        sellBefore = w->ceSELL_PRICE_FULL_BR->Value();
        payableBefore = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        ASSERT_EQ(w->cueACCOUNTING_SELL_PRICE_FULL->Value(), sellBefore);
        // 100 000 off the list price, typed and left.
        const double list = w->ceLIST_PRICE_BASE_BR->Value();
        typeInto(w->ceLIST_PRICE_BASE_BR, QString::number(qint64(list) - 100000));
        w->ceOPTIONS_LIST_PRICE_BR->setFocus();
        sellAfter = w->ceSELL_PRICE_FULL_BR->Value();
        settledAfter = w->cueACCOUNTING_SELL_PRICE_FULL->Value();
        payableAfter = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        sellShown = w->ceSELL_PRICE_FULL_BR->DisplayText();
        settledShown = w->cueACCOUNTING_SELL_PRICE_FULL->DisplayText();
        payableShown = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->DisplayText();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    ASSERT_GT(sellBefore, 100000);
    EXPECT_EQ(sellAfter, sellBefore - 100000);
    EXPECT_EQ(settledShown, sellShown);
    EXPECT_EQ(settledAfter, sellAfter);
    // The terms beside the price did not change: the total moves by the price's change.
    EXPECT_EQ(payableAfter, payableBefore - 100000) << payableShown.toStdString() << " beside "
                                                    << settledShown.toStdString();
    EXPECT_EQ(dealValue(deal, "sell_price_full_br").toDouble(), sellAfter);
}

// The VISTA page of a Ford deal names its fields in words, as the VISTA query does, and
// shows the record the server keeps for the deal's ORBIT number.
TEST_F(SalespersonOnTheDemo, TheVistaPageNamesItsFieldsInWords)
{
    const QString order = serverValue(QStringLiteral(
        "select min(vo.own_order_number) from vehicle_order vo join vistaotd v on v.orbitnumber = vo.orbitnumber "
        "where vo.brand_id = 1 and v.deleted is null"));
    ASSERT_FALSE(order.isEmpty());
    QMap<QString, QString> captions;
    QStringList codes;
    QString factoryOrder;
    openDealCard([&](TfrmNcar *w) {
        findOrder(w, order);
        ASSERT_EQ(w->tvSearch->RowCount(), 1);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        clickTab(w->pctrlCarDataSheets, w->ts_vista);
        for (QLabel *label : w->ts_vista->findChildren<QLabel *>()) {
            if (!label->buddy() || !label->buddy()->objectName().startsWith(QLatin1String("e_VISTA_")))
                continue;
            captions.insert(label->buddy()->objectName(), label->text());
            if (QRegularExpression(QStringLiteral("^[A-Z_]+$")).match(label->text()).hasMatch())
                codes << label->text();
        }
        factoryOrder = w->findChild<QLineEdit *>(QStringLiteral("e_VISTA_DEALERORDERNUMBER"))->text();
    });
    EXPECT_EQ(codes, QStringList());
    EXPECT_EQ(captions.size(), 29);
    const struct
    {
        const char *edit, *caption;
    } expected[] = {{"e_VISTA_Vin", "Alvázszám"},
                    {"e_VISTA_DEALERORDERNUMBER", "Gyári rendelési szám"},
                    {"e_VISTA_Order_Type", "Rendelés típus"},
                    {"e_VISTA_ETADATE", "Várható kiszállítás ideje"},
                    {"e_VISTA_GATERELEASEDATE", "Gyárelhagyás (gate release)"},
                    {"e_VISTA_DOCUMENTDATE", "Adatok dátuma"},
                    {"e_VISTA_CONTRACT_DATE", "Szerződés dátum"}};
    for (const auto &e : expected)
        EXPECT_EQ(captions.value(QLatin1String(e.edit)), QString::fromUtf8(e.caption)) << e.edit;
    EXPECT_EQ(factoryOrder, serverValue(QStringLiteral("select v.dealerordernumber from vehicle_order vo join vistaotd v "
                                                       "on v.orbitnumber = vo.orbitnumber where vo.own_order_number = '%1'")
                                            .arg(order)));
}

// On a 1366×768 screen the card stands whole, and its "Változtatás OK" and "Mégsem" are
// there to click without scrolling, wherever the page is scrolled to.
TEST_F(SalespersonOnTheDemo, TheCardsButtonsAreAtHandOnASmallScreenWithoutScrolling)
{
    QSize size, least;
    QStringList hidden;
    bool scrolled = false;
    QString deal, saved;
    qint64 typed = 0;
    openDealCard(
        [&](TfrmNcar *w) {
            ASSERT_GE(firstFreeRow(w).row, 0);
            deal = w->SelectedText("BASIC_DATA_ID");
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSale);
            size = w->size();
            least = w->minimumSizeHint();
            const auto unseen = [&](const char *where) {
                for (QWidget *button : {static_cast<QWidget *>(w->btn_ok2), static_cast<QWidget *>(w->Btn_Cancel_Panel_Data)})
                    if (!button->isVisible() || button->visibleRegion().boundingRect() != button->rect())
                        hidden << QStringLiteral("%1 %2").arg(button->objectName(), QLatin1String(where));
            };
            unseen("at the top of the page");
            // Scrolled to the end of the page, as far as the wheel goes.
            auto *scroll = w->PageCarSale->findChild<QScrollArea *>(QStringLiteral("PageCarSale_scroll"));
            ASSERT_NE(scroll, nullptr);
            scrolled = scroll->verticalScrollBar()->maximum() > 0;
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            unseen("scrolled to the end");
            // The button takes its click there: the list price typed reaches the deal.
            typed = qint64(w->ceLIST_PRICE_BASE_BR->Value()) + 1000;
            typeInto(w->ceLIST_PRICE_BASE_BR, QString::number(typed));
            w->ceOPTIONS_LIST_PRICE_BR->setFocus();
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
            saved = dealValue(deal, "list_price_base_br");
        },
        true);
    // The screen less its window title: the card and what it needs at least fit in it.
    EXPECT_LE(size.width(), 1366);
    EXPECT_LE(size.height(), 768 - 30);
    EXPECT_LE(least.height(), 768 - 30);
    EXPECT_TRUE(scrolled) << "the page holds more than the card shows";
    EXPECT_EQ(hidden, QStringList());
    EXPECT_EQ(saved.toDouble(), double(typed));
}

// A car reserved in the card's reservation queue reads "Foglalt" in the deal list, as the
// demo's queued cars do, and "Szabad" again once its only reservation is deleted.
TEST_F(SalespersonOnTheDemo, ACarReservedInTheQueueReadsReservedInTheDealList)
{
    const QString queued = serverValue(QStringLiteral(
        "select min(vo.own_order_number) from vehicle_order vo join ncar_reserving r on r.ncar_basic_data_id = "
        "vo.basic_data_id and r.priority > 0 where vo.brand_id = 1"));
    ASSERT_FALSE(queued.isEmpty());
    QString queuedShown, order, deal, cardStatus, listedReserved, listedFreed;
    int partner = 0;
    openDealCard([&](TfrmNcar *w) {
        findOrder(w, queued);
        queuedShown = statusShown(w, queued);
        findOrder(w, QString());
        const FreeRow free = firstFreeRow(w);
        ASSERT_GE(free.row, 0);
        order = free.order;
        deal = w->SelectedText("BASIC_DATA_ID");
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        QWidget *queueTab = w->findChild<QWidget *>(QStringLiteral("ts_reserving"));
        ASSERT_NE(queueTab, nullptr);
        clickTab(w->pctrlCarDataSheets, queueTab);
        ASSERT_NE(w->m_reservingQueue, nullptr);
        OnModal<TfrmNcarReservingInsUpd> dialog([&](TfrmNcarReservingInsUpd *d) {
            partner = 6;
            d->cmbeReservingCustomer->setText(QStringLiteral("Nagy Bt."));
            d->cmbeReservingCustomer->SetCustomValue(partner);
            d->deReservingDateEnd->SetDate(d->deReservingDateBegin->Date() + 3);
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->m_reservingQueue->btnNew, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
        cardStatus = w->dblcmbCustomerStatus->currentText();
        findOrder(w, order);
        listedReserved = statusShown(w, order);
        // Its only reservation deleted: free again.
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        clickTab(w->pctrlCarDataSheets, queueTab);
        ASSERT_EQ(w->m_reservingQueue->qrySearch->RecordCount(), 1);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->m_reservingQueue->btnDelete, Qt::LeftButton);
        findOrder(w, order);
        listedFreed = statusShown(w, order);
    });
    EXPECT_EQ(queuedShown, QStringLiteral("Foglalt")) << queued.toStdString();
    EXPECT_EQ(cardStatus, QStringLiteral("Foglalt"));
    EXPECT_EQ(listedReserved, QStringLiteral("Foglalt")) << order.toStdString();
    EXPECT_EQ(listedFreed, QStringLiteral("Szabad")) << order.toStdString();
    EXPECT_EQ(dealValue(deal, "customer_status"), QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_reserving where ncar_basic_data_id = '%1' and "
                                         "reserving_customer = %2 and priority = 0")
                              .arg(deal)
                              .arg(partner)),
              QStringLiteral("1"));
}

// "Előleg bruttó" and "Előleg %" are number fields: focused, a field holding a figure shows
// it for editing and a field at zero is empty (its zero shows again when left); what is
// typed into either is taken, the percentage works out the deposit and the deal keeps it.
TEST_F(SalespersonOnTheDemo, TheDepositFieldsShowTheirFigureForEditingAndTakeWhatIsTyped)
{
    const QString order = QStringLiteral("UJ-2025-0204");
    const QString deal = serverValue(QStringLiteral("select basic_data_id from vehicle_order where own_order_number = '%1'").arg(order));
    struct Seen
    {
        QString unfocused, focused;
    } depositAtStart, percentAtZero, percentLeftAtZero, percentTyped;
    double sell = -1, deposit = -1;
    openDealCard([&](TfrmNcar *w) {
        findOrder(w, order);
        ASSERT_EQ(w->tvSearch->RowCount(), 1);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        const auto focusAndRead = [&](TZCurrencyEdit *edit, Seen &seen) {
            seen.unfocused = edit->DisplayText();
            QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
            seen.focused = edit->text();
        };
        focusAndRead(w->ceDEPOSIT_PRICE_BR, depositAtStart);
        w->ceDEPOSIT_PRICE_PERCENT->SetValue(0);
        focusAndRead(w->ceDEPOSIT_PRICE_PERCENT, percentAtZero);
        QTest::keyClick(w->ceDEPOSIT_PRICE_PERCENT, Qt::Key_Tab);
        percentLeftAtZero.unfocused = w->ceDEPOSIT_PRICE_PERCENT->DisplayText();
        // 10 % typed into the empty field, then the deposit worked out from it.
        QTest::mouseClick(w->ceDEPOSIT_PRICE_PERCENT, Qt::LeftButton);
        QTest::keyClicks(w->ceDEPOSIT_PRICE_PERCENT, QStringLiteral("10"));
        QTest::keyClick(w->ceDEPOSIT_PRICE_PERCENT, Qt::Key_Tab);
        focusAndRead(w->ceDEPOSIT_PRICE_PERCENT, percentTyped);
        QTest::mouseClick(w->btnCALC_DEPOSIT_PRICE, Qt::LeftButton);
        sell = w->ceSELL_PRICE_FULL_BR->Value();
        deposit = w->ceDEPOSIT_PRICE_BR->Value();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
    });
    // The grouping is the session's: only its digits and their groups are compared.
    const QRegularExpression blank(QStringLiteral("\\s"), QRegularExpression::UseUnicodePropertiesOption);
    EXPECT_EQ(depositAtStart.unfocused.replace(blank, QStringLiteral(" ")), QStringLiteral("1 500 000"));
    EXPECT_EQ(depositAtStart.focused, QStringLiteral("1500000"));
    EXPECT_EQ(percentAtZero.unfocused, QStringLiteral("0,00"));
    EXPECT_EQ(percentAtZero.focused, QString());
    EXPECT_EQ(percentLeftAtZero.unfocused, QStringLiteral("0,00"));
    EXPECT_EQ(percentTyped.unfocused, QStringLiteral("10,00"));
    EXPECT_EQ(percentTyped.focused, QStringLiteral("10"));
    ASSERT_GT(sell, 0);
    EXPECT_EQ(deposit, std::round(sell / 10));
    EXPECT_EQ(dealValue(deal, "deposit_price_br").toDouble(), deposit);
}

// Tab from "Alap listaár bruttó" goes to the next field she can type in: the prices worked
// out from it are read-only and take no Tab, and "Előleg bruttó" takes it only once the
// deal has a buyer (a free car has none, so Tab goes on to "Előleg %").
TEST_F(SalespersonOnTheDemo, TabFromTheBaseListPriceGoesToTheNextFieldSheCanType)
{
    const struct
    {
        const char *order; // empty: the first free vehicle
        QStringList reached;
    } cases[] = {
        {"",
         {"ceDEPOSIT_PRICE_PERCENT", "btnCALC_DEPOSIT_PRICE", "aKM_WHEN_PURCHASING", "aKM_WHEN_SELLING"}},
        {"UJ-2025-0204",
         {"ceDEPOSIT_PRICE_BR", "ceDEPOSIT_PRICE_PERCENT", "btnCALC_DEPOSIT_PRICE", "aKM_WHEN_PURCHASING"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        QStringList reached, skippedTyped;
        bool buyer = false;
        openDealCard([&](TfrmNcar *w) {
            if (*c.order)
                findOrder(w, QString::fromLatin1(c.order));
            else
                ASSERT_GE(firstFreeRow(w).row, 0);
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSale);
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            buyer = w->ceDEPOSIT_PRICE_BR->isEnabled();
            // The price rows between the two: none of them takes typing.
            for (TZCurrencyEdit *between :
                 {w->ceOPTIONS_LIST_PRICE_NE, w->ceOPTIONS_LIST_PRICE_BR, w->ceLIST_PRICE_FULL_NE,
                  w->ceLIST_PRICE_FULL_BR, w->ceSELL_PRICE_BASE_NE, w->ceSELL_PRICE_BASE_BR, w->ceREG_VAT_PRICE_NE,
                  w->ceREG_VAT_PRICE_BR, w->ceACCESSORIES_PRICE_FULL_NE, w->ceACCESSORIES_PRICE_FULL_BR,
                  w->ceSELL_PRICE_FULL_NE, w->ceSELL_PRICE_FULL_BR, w->ceMaradvany_BR, w->ceCUSTOMER_TO_PAY_BR})
                if (!between->isReadOnly() && between->isEnabled())
                    skippedTyped << between->objectName();
            QTest::mouseClick(w->ceLIST_PRICE_BASE_BR, Qt::LeftButton);
            for (qsizetype i = 0; i < c.reached.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                reached << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
            }
        });
        EXPECT_EQ(buyer, *c.order != 0);
        EXPECT_TRUE(skippedTyped.isEmpty()) << skippedTyped.join(u',').toStdString();
        EXPECT_EQ(reached, c.reached) << reached.join(u',').toStdString();
    }
}

// Esc on the deal's reservation tab, with the queue's list in hand, goes back to the deal
// list as she searched it, as "Mégsem" does: the card stays open with its search.
TEST_F(SalespersonOnTheDemo, EscapeOnTheReservationTabGoesBackToTheSearchNotOutOfTheCard)
{
    int listed = -1, listedAfter = -1;
    bool openAfter = false, onSearchAfter = false;
    openDealCard([&](TfrmNcar *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        const FreeRow free = firstFreeRow(w);
        ASSERT_GE(free.row, 0);
        listed = w->tvSearch->RowCount();
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        QWidget *queueTab = w->findChild<QWidget *>(QStringLiteral("ts_reserving"));
        ASSERT_NE(queueTab, nullptr);
        clickTab(w->pctrlCarDataSheets, queueTab);
        ASSERT_NE(w->m_reservingQueue, nullptr);
        w->m_reservingQueue->tvSearch->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        openAfter = w->isVisible();
        onSearchAfter = w->PageControlMain->currentWidget() == w->PageCarSearch;
        listedAfter = w->tvSearch->RowCount();
    });
    EXPECT_TRUE(openAfter) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(onSearchAfter);
    EXPECT_EQ(listedAfter, listed);
}

// A reservation made on the deal card's queue tab with the keyboard: Tab from the partner
// goes to "Foglalás vége", the next field she can type, and on down the rows as they stand
// (the storage locator, then the note).
TEST_F(SalespersonOnTheDemo, TabInTheReservationGoesFromThePartnerToItsEnd)
{
    QStringList reached;
    openDealCard([&](TfrmNcar *w) {
        const FreeRow free = firstFreeRow(w);
        ASSERT_GE(free.row, 0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        QWidget *queueTab = w->findChild<QWidget *>(QStringLiteral("ts_reserving"));
        ASSERT_NE(queueTab, nullptr);
        clickTab(w->pctrlCarDataSheets, queueTab);
        ASSERT_NE(w->m_reservingQueue, nullptr);
        OnModal<TfrmNcarReservingInsUpd> dialog([&](TfrmNcarReservingInsUpd *d) {
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->cmbeReservingCustomer->setText(QStringLiteral("Nagy Bt."));
            d->cmbeReservingCustomer->SetCustomValue(6);
            d->cmbeReservingCustomer->setFocus();
            for (int i = 0; i < 3; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QWidget *at = QApplication::focusWidget();
                while (at && at->objectName().isEmpty())
                    at = at->parentWidget();
                reached << (at ? at->objectName() : QString());
            }
            d->reject();
        });
        QTest::mouseClick(w->m_reservingQueue->btnNew, Qt::LeftButton);
        ASSERT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
    });
    // The priority is hers to change only with the queue's reorganising right.
    EXPECT_EQ(reached, (QStringList{QStringLiteral("deReservingDateEnd"), QStringLiteral("aTarolasiLokator"),
                                    QStringLiteral("mMemo")}))
        << reached.join(u',').toStdString();
}

// The deal card's "Riportok" page names its template columns from the language store: the
// standard template's flag reads "Alapértelmezett", not the field's raw name.
TEST_F(SalespersonOnTheDemo, TheReportsPageNamesItsColumnsInWords)
{
    choosertest::LanguageFileScope language{0};
    QStringList captions;
    openDealCard([&](TfrmNcar *w) {
        const FreeRow free = firstFreeRow(w);
        ASSERT_GE(free.row, 0);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        clickTab(w->PageControlMain, w->PageListak);
        for (int c = 0; c < w->tvPrintableReport->ColumnCount(); ++c)
            if (w->tvPrintableReport->GetColumn(c)->Visible())
                captions << w->tvPrintableReport->GetColumn(c)->Caption();
    });
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Sablon megnevezés"), QStringLiteral("Sablon kód"),
                                     QStringLiteral("Sablon azonosító"), QStringLiteral("Módosítás"),
                                     QStringLiteral("Felhasználó"), QStringLiteral("Alapértelmezett")}))
        << captions.join(u'|').toStdString();
}

// The importer's data-supply limitation of a deal: the card asks by the deal's whole order
// number, and the demo's new-vehicle deals ("UJ") are of a prefix the importer lists. The
// demo's admin, who may edit the limitations, finds the "PDP" button on one and opens the
// limitation window on the deal with it; a used-vehicle deal ("HV") offers no button.
TEST_F(SalespersonOnTheDemo, TheDataProtectionButtonOfADemoDealOpensItsLimitation)
{
    login(QStringLiteral("admin"), qiro::test::DemoRunPassword());
    SetUserRights(dm->UserRightsText());
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    const struct
    {
        const char *order, *kind;
        bool listed;
    } cases[] = {{"UJ-2024-0117", "new", true}, {"HV-2024-0096", "used", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.order);
        bool answered = false, visible = !c.listed, opened = false, editable = false;
        QString cardNumber, shown;
        OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            answered = true;
            cardNumber = w->ebOwnOrderNumber->text();
            visible = !w->btn_importer_pdp_limitation->isHidden();
            if (visible) {
                OnModal<Timporter_pdp_limitation_show_frm> limitation([&](Timporter_pdp_limitation_show_frm *f) {
                    shown = f->e_ref[pdpNewVehicle]->text();
                    editable = f->rb_tr_yes->isEnabled();
                    f->reject();
                });
                QTest::mouseClick(w->btn_importer_pdp_limitation, Qt::LeftButton);
                opened = limitation.answered();
            }
            w->close();
        });
        ShowNcarDealCard(nullptr, QString::fromLatin1(c.order), 1, 0, true, false, QString::fromLatin1(c.kind));
        ASSERT_TRUE(answered) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(cardNumber, QString::fromLatin1(c.order));
        EXPECT_EQ(visible, c.listed);
        if (!c.listed)
            continue;
        EXPECT_TRUE(opened);
        EXPECT_EQ(shown, QString::fromLatin1(c.order));
        EXPECT_TRUE(editable) << "the admin may edit the limitation";
    }
}

} // namespace
