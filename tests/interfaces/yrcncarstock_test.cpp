// The importer's stock of new vehicles against the stand-in importer: the status
// conditions and the search's parameters, a condition that is not a list of numbers
// refused by the importer, one vehicle's details (claims only below invoiced), moving in
// the result, reserving (the importer's limit told with its figure, a made reservation
// shown at once) and cancelling one's own, pre-contracting, and the criteria's picker.
// On the demo database, a free vehicle of the importer taken over onto a deal card
// becomes an order of the dealer's own type of its model.

#include "chooserfixture.h"

#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/importer/yrcncarsalereport.h"
#include "interfaces/importer/yrcncarstock.h"
#include "shell/logindialog.h"
#include "shell/portalconnection.h"
#include "vehiclesales/ordering/ncarorder.h"
#include "vehiclesales/ordering/ncarordernumber.h"
#include "vehiclesales/ordering/ncartypepickers.h"
#include "widgets/onmodal.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

namespace {

using choosertest::OnModal;
using Stock = Tyrc_ncar_frm;

class YrcNcarStock : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterInterfacesModule();
        DropPortalConnection();
        // Kia (make 2) holds only these cases' vehicles: a free one, one another dealer
        // holds reserved, one invoiced to another dealer.
        serverSql(QStringLiteral(
            "insert into yrc_ncar_stock (basic_data_id, brand_id, model, model_year, car_type, color, "
            "own_order_number, customer_status_id, factory_status_id, customer_id, customer_name) values "
            "('{T-NCAR-1}', 2, 'Sportage', '2026', 'Gold', 'Fehér', 'T-NCAR-01', 0, 3, NULL, NULL), "
            "('{T-NCAR-2}', 2, 'Sportage', '2026', 'Gold', 'Szürke', 'T-NCAR-02', 1, 2, 7302, 'Rába Autó Kft.'), "
            "('{T-NCAR-3}', 2, 'Ceed', '2026', 'Silver', 'Kék', 'T-NCAR-03', 4, 3, 7302, 'Rába Autó Kft.')"));
        serverSql(QStringLiteral("insert into yrc_ncar_claim (id, basic_data_id, description, netto_price) values "
                                 "(41951, '{T-NCAR-1}', 'Támogatás', 100000), (41952, '{T-NCAR-3}', 'Támogatás', "
                                 "50000)"));
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from yrc_ncar_reservation where basic_data_id like '{T-NCAR-%'"));
        serverSql(QStringLiteral("delete from yrc_ncar_claim where id in (41951, 41952)"));
        serverSql(QStringLiteral("delete from yrc_ncar_stock where basic_data_id like '{T-NCAR-%'"));
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // The window with the lookups loaded, searched on Kia; closed afterwards.
    void onStock(const std::function<void(Stock &)> &steps)
    {
        Stock w;
        ASSERT_TRUE(w.LoadLookups());
        w.show();
        w.dblcboxBrand->SetKeyValue(2);
        QTest::mouseClick(w.btnSearch, Qt::LeftButton);
        steps(w);
        w.close();
    }
    static int rowOf(Stock &w, const QString &order)
    {
        for (int r = 0; r < w.SearchRowCount(); ++r) {
            w.tvSearch->SetFocusedRowIndex(r);
            if (w.CurrentValue("OWN_ORDER_NUMBER").toString() == order)
                return r;
        }
        return -1;
    }
    QJsonArray lastParams(const char *method)
    {
        QJsonArray params;
        for (const choosertest::Sent &s : takeSent())
            if (s.method == QLatin1String(method))
                params = s.params;
        return params;
    }
};

TEST_F(YrcNcarStock, TheSearchSendsItsFourteenValuesAndTheStatusConditions)
{
    onStock([&](Stock &w) {
        EXPECT_EQ(w.SearchRowCount(), 3);
        // None checked: no condition; one: "= id"; several: " IN (...)".
        EXPECT_EQ(Stock::StatusCondition(w.dbccboxCustomerStatus), QString());
        CheckComboSelectKeys(w.dbccboxCustomerStatus, QStringLiteral("1"), QStringLiteral(","), true);
        EXPECT_EQ(Stock::StatusCondition(w.dbccboxCustomerStatus), QStringLiteral("= 1"));
        CheckComboSelectKeys(w.dbccboxFactoryStatus, QStringLiteral("2,3"), QStringLiteral(","), true);
        // In the list's order (by name: "Raktáron", "Úton").
        EXPECT_EQ(Stock::StatusCondition(w.dbccboxFactoryStatus), QStringLiteral(" IN (3,2)"));
        QTest::keyClicks(w.cmbeSpec[Stock::skModel], QStringLiteral("Sport"));
        takeSent();
        QTest::mouseClick(w.btnSearch, Qt::LeftButton);
        const QJsonArray p = lastParams("connectclient.YRCNCARSearch");
        ASSERT_EQ(p.size(), 14);
        EXPECT_EQ(p.at(0).toInt(), 2);
        EXPECT_EQ(p.at(1).toString(), QStringLiteral("Sport"));
        EXPECT_EQ(p.at(6).toString(), QStringLiteral("= 1"));
        EXPECT_EQ(p.at(12).toString(), QStringLiteral(" IN (3,2)"));
        EXPECT_EQ(p.at(13).toInt(), 7301);
        ASSERT_EQ(w.SearchRowCount(), 1);
        EXPECT_EQ(w.CurrentValue("OWN_ORDER_NUMBER").toString(), QStringLiteral("T-NCAR-02"));
        // Another dealer's customer is not shown to this one.
        EXPECT_EQ(w.CurrentValue("CUSTOMER").toString(), QStringLiteral("***"));
        // Cleared: every status checked again, the texts gone.
        QTest::mouseClick(w.btnClearCriteria, Qt::LeftButton);
        EXPECT_TRUE(w.cmbeSpec[Stock::skModel]->text().isEmpty());
        EXPECT_EQ(CheckComboSelectedKeys(w.dbccboxCustomerStatus).size(), 5);
    });
    // The importer takes a status condition only as numbers.
    ASSERT_TRUE(EnsureYrcDataModule());
    EXPECT_ANY_THROW(PortalCall(QStringLiteral("connectclient.YRCNCARSearch"),
                                {2, QString(), QString(), QString(), QString(), QString(),
                                 QStringLiteral("= 1 or 1 = 1"), QString(), QString(), QString(), QString(), QString(),
                                 QString(), 7301},
                                false));
}

TEST_F(YrcNcarStock, DetailsShowClaimsBelowInvoicedAndTheMovingButtonsStopAtTheEnds)
{
    onStock([&](Stock &w) {
        ASSERT_EQ(rowOf(w, QStringLiteral("T-NCAR-01")), 0);
        QTest::mouseClick(w.btnDetails, Qt::LeftButton);
        ASSERT_EQ(w.pcPages->currentWidget(), w.tsData);
        EXPECT_EQ(w.eDetail[1]->text(), QStringLiteral("Sportage"));
        EXPECT_EQ(w.eDetail[7]->text(), QStringLiteral("Szabad"));
        EXPECT_EQ(w.ClaimRowCount(), 1);
        EXPECT_TRUE(w.btnReserveDetail->isEnabled());
        EXPECT_FALSE(w.btnCancelReservation->isVisible());
        // "Következő" on the first row does nothing; "&Előző" goes on.
        QTest::mouseClick(w.btnNext, Qt::LeftButton);
        EXPECT_EQ(w.tvSearch->FocusedRowIndex(), 0);
        QTest::mouseClick(w.btnPrior, Qt::LeftButton);
        QTest::mouseClick(w.btnPrior, Qt::LeftButton);
        ASSERT_EQ(w.CurrentValue("OWN_ORDER_NUMBER").toString(), QStringLiteral("T-NCAR-03"));
        EXPECT_EQ(w.ClaimRowCount(), 0);
        EXPECT_FALSE(w.btnReserveDetail->isEnabled());
        QTest::mouseClick(w.btnPrior, Qt::LeftButton);
        EXPECT_EQ(w.tvSearch->FocusedRowIndex(), 2);
    });
}

TEST_F(YrcNcarStock, AReservationBeyondTheLimitIsToldWithItAndAMadeOneCanBeCancelled)
{
    qiro::test::KeptRows limits(server.port(), QStringLiteral("yrc_ncar_reserve_limit"), QStringLiteral("1 = 1"));
    // The dealer's limit is what it holds already: one more is refused with the figure.
    const QString held = serverValue(QStringLiteral("select count(distinct basic_data_id) from yrc_ncar_reservation "
                                                    "where cus_id = 7301"));
    serverSql(QStringLiteral("update yrc_ncar_reserve_limit set max_res_dealer = %1, max_allres_usr = 50").arg(held));
    onStock([&](Stock &w) {
        ASSERT_GE(rowOf(w, QStringLiteral("T-NCAR-01")), 0);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.btnReserve, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(),
                  QStringLiteral("Maximális rezerváció száma dealerre túl van lépve ! (%1)").arg(held));
        EXPECT_EQ(serverValue(QStringLiteral("select customer_status_id from yrc_ncar_stock where basic_data_id = "
                                             "'{T-NCAR-1}'")),
                  QStringLiteral("0"));

        serverSql(QStringLiteral("update yrc_ncar_reserve_limit set max_res_dealer = 50"));
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.btnReserve, Qt::LeftButton);
        // Made: only the question was asked, and the row shows the vehicle reserved.
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w.CurrentValue("OWN_ORDER_NUMBER").toString(), QStringLiteral("T-NCAR-01"));
        EXPECT_EQ(w.CurrentValue("CUSTOMER_STATUS").toString(), QStringLiteral("Foglalt"));
        // Reserving it again is refused by the importer.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.btnReserve, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Ezt a járművet márt foglalja !"));
        QTest::mouseClick(w.btnDetails, Qt::LeftButton);
        ASSERT_TRUE(w.btnCancelReservation->isVisible());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.btnCancelReservation, Qt::LeftButton);
        EXPECT_FALSE(w.btnCancelReservation->isVisible());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select customer_status_id || '|' || (select count(*) from "
                                         "yrc_ncar_reservation where basic_data_id = '{T-NCAR-1}') from yrc_ncar_stock "
                                         "where basic_data_id = '{T-NCAR-1}'")),
              QStringLiteral("0|0"));
}

TEST_F(YrcNcarStock, APreContractNeedsAFreeOrOwnVehicleAndItsExpectedSaleData)
{
    onStock([&](Stock &w) {
        struct Case
        {
            const char *order;
            QString message;
        };
        for (const Case &c : {Case{"T-NCAR-03", QStringLiteral("Ebben az vevői státuszban nem lehet előszerződni !")},
                              Case{"T-NCAR-02", QStringLiteral("A járművet más dealer foglalja ! ")}}) {
            ASSERT_GE(rowOf(w, QLatin1String(c.order)), 0);
            dialogs.clear();
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w.btnPrecontract, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages().last(), c.message) << c.order;
        }
        // A free vehicle opens the expected-sale entry; cancelled, nothing is pre-contracted.
        ASSERT_GE(rowOf(w, QStringLiteral("T-NCAR-01")), 0);
        bool opened = false;
        OnModal<Tfrmcar_expected_sell_reportInsUpd> entry([&](Tfrmcar_expected_sell_reportInsUpd *e) {
            opened = true;
            QTest::mouseClick(e->btnCancel, Qt::LeftButton);
        });
        dialogs.clear();
        dialogs.answerNext(mrYes);
        serverSql(QStringLiteral("insert into yrc_ncar_sell_report (id, report_type, basic_data_id, cus_id, order_no) "
                                 "values (41953, 'S', '{T-NCAR-1}', 7301, 'T-NCAR-01')"));
        QTest::mouseClick(w.btnPrecontract, Qt::LeftButton);
        serverSql(QStringLiteral("delete from yrc_ncar_sell_report where id = 41953"));
        EXPECT_TRUE(opened);
        EXPECT_EQ(dialogs.messages().last(),
                  QStringLiteral("Nevyplnili ste údaje očakávaného predaja, preto predzmluvnenie nie je možné !"));
    });
}

// Taking a vehicle over makes an order of the first type of its model that may be ordered;
// a model without one, or missing from the own catalogue, is refused in the window's own
// message, and no order form opens.
TEST_F(YrcNcarStock, TakingOverPicksTheModelsFirstOrderableTypeOrTellsWhyNot)
{
    qiro::test::KeptRows models(server.port(), QStringLiteral("ncar_model"),
                                QStringLiteral("model_id in (41941, 41942)"));
    qiro::test::KeptRows types(server.port(), QStringLiteral("ncar_basic_type"),
                               QStringLiteral("basic_type_id between 41941 and 41943"));
    qiro::test::KeptRows orders(server.port(), QStringLiteral("ncar_basic_datas_tmp"),
                                QStringLiteral("basic_type_id between 41941 and 41943"));
    serverSql(
        QStringLiteral("insert into ncar_model (model_id, brand_id, model) values (41941, 2, 'Stonic'), "
                       "(41942, 2, 'Niro')"));
    // The Stonic's first type is not orderable, its second is; the Niro's only one is not.
    serverSql(QStringLiteral(
        "insert into ncar_basic_type (basic_type_id, brand_id, model_id, rendelheto, type_code) "
        "values (41941, 2, 41941, 'N', 'ST-OLD'), (41942, 2, 41941, null, 'ST-NEW'), "
        "(41943, 2, 41942, 'N', 'NI-OLD')"));
    serverSql(QStringLiteral(
        "insert into yrc_ncar_stock (basic_data_id, brand_id, model, model_year, car_type, color, "
        "own_order_number, "
        "customer_status_id, factory_status_id) values ('{T-NCAR-4}', 2, 'Stonic', '2026', 'Gold', 'Fehér', "
        "'T-NCAR-04', 0, 3), ('{T-NCAR-5}', 2, 'Niro', '2026', 'Gold', 'Fehér', 'T-NCAR-05', 0, 3), "
        "('{T-NCAR-6}', 2, 'Picanto', '2026', 'Gold', 'Fehér', 'T-NCAR-06', 0, 3)"));
    // The salesperson works on Kia, chosen in the main window.
    const int brand = dm->CurrentBrandId();
    const QString brandName = dm->CurrentBrandName();
    const auto restore = qScopeGuard([&] { dm->SetCurrentBrand(brand, brandName); });
    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    onStock([&](Stock &w) {
        const struct
        {
            const char *order;
            QString message; // empty: the order form opens
        } cases[] = {
            {"T-NCAR-04", QString()},
            {"T-NCAR-05",
             QStringLiteral("A(z) Niro modellnek nincs rendelhető típusa a saját típuskatalógusban.")},
            {"T-NCAR-06", QStringLiteral("A(z) Picanto modell nem szerepel a saját típuskatalógusban.")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.order);
            ASSERT_GE(rowOf(w, QLatin1String(c.order)), 0);
            dialogs.clear();
            int openedType = 0;
            OnModal<TfrmNcarOrder> form([&](TfrmNcarOrder *f) {
                openedType = f->BasicTypeId;
                f->reject();
            });
            QTest::mouseClick(w.btnDealCard, Qt::LeftButton);
            if (c.message.isEmpty()) {
                EXPECT_EQ(openedType, 41942);
            } else {
                EXPECT_EQ(openedType, 0);
                EXPECT_EQ(dialogs.messages(), QStringList{c.message});
            }
        }
    });
}

// A used-vehicle card made of the importer's vehicle: asked first, made by the importer
// without the wait window, and its number offered for showing.
TEST_F(YrcNcarStock, AUsedCardIsMadeOfTheVehicleWithoutAWaitWindowAndItsNumberOffered)
{
    const auto cleanup = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from vehicle_order where car_guid = 'YRC-{T-NCAR-1}'"));
        serverSql(QStringLiteral("delete from car where car_guid = 'YRC-{T-NCAR-1}'"));
    });
    // Counts how often the wait window comes up.
    struct ShowCounter : QObject
    {
        int shown = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            shown += event->type() == QEvent::Show;
            return false;
        }
    } counter;
    QStringList asked;
    onStock([&](Stock &w) {
        ASSERT_GE(rowOf(w, QStringLiteral("T-NCAR-01")), 0);
        ConnectingWindow()->installEventFilter(&counter);
        dialogs.clear();
        dialogs.answerNext(mrYes); // make the card
        dialogs.answerNext(mrNo);  // do not show it
        QTest::mouseClick(w.btnUsedCard, Qt::LeftButton);
        ConnectingWindow()->removeEventFilter(&counter);
        asked = dialogs.messages();
    });
    const QString number =
        serverValue(QStringLiteral("select own_order_number from vehicle_order where car_guid = 'YRC-{T-NCAR-1}'"));
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Prajete si založiť kartu jazdeného vozidla ?"),
                                  QStringLiteral("Vznikla karta ") + number + QStringLiteral(". Prajete si ju zobraziť ?")}));
    EXPECT_EQ(counter.shown, 0);
}

TEST_F(YrcNcarStock, ThePickerFindsTheTypedEntryAndColoursKeepTheirCaption)
{
    onStock([&](Stock &w) {
        QString title;
        const auto ok = [&title](TZForm *p) {
            title = p->windowTitle();
            QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("btnOk")), Qt::LeftButton);
        };
        w.cmbeSpec[Stock::skModel]->setText(QStringLiteral("tuc"));
        w.dblcboxBrand->SetKeyValue(1);
        {
            OnModal<TZForm> picker(ok);
            ASSERT_TRUE(w.ChooseSpec(Stock::skModel));
        }
        EXPECT_EQ(w.cmbeSpec[Stock::skModel]->text(), QStringLiteral("Tucson"));
        EXPECT_EQ(w.SpecId(Stock::skModel), 1);
        {
            OnModal<TZForm> picker(ok);
            ASSERT_TRUE(w.ChooseSpec(Stock::skColor));
        }
        EXPECT_EQ(title, QStringLiteral("Farba"));
        EXPECT_FALSE(w.cmbeSpec[Stock::skColor]->text().isEmpty());
        // Typing forgets the chosen entry; Cancel keeps what is there.
        QTest::keyClicks(w.cmbeSpec[Stock::skModel], QStringLiteral("x"));
        EXPECT_EQ(w.SpecId(Stock::skModel), 0);
        OnModal<TZForm> cancel([&](TZForm *p) {
            QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
        });
        EXPECT_FALSE(w.ChooseSpec(Stock::skModel));
        EXPECT_EQ(w.cmbeSpec[Stock::skModel]->text(), QStringLiteral("Tucsonx"));
    });
}

// The demo as scripts/run makes it: the importer's free Tucson taken over with the deal
// card button becomes an order of the dealer's own Tucson type.
class YrcNcarStockDemo : public choosertest::ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), qiro::test::DemoRunPassword());
        RegisterInterfacesModule();
        DropPortalConnection();
    }
    void TearDown() override
    {
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
};

TEST_F(YrcNcarStockDemo, AFreeVehicleTakenOverBecomesAnOrderOfTheDealersTypeOfItsModel)
{
    const QString type = serverValue(QStringLiteral(
        "select t.basic_type_id from ncar_basic_type t join ncar_model m on m.model_id = t.model_id "
        "join ncar_brand b on b.brand_id = t.brand_id where m.model = 'Tucson' and upper(b.brand) = "
        "'HYUNDAI'"));
    ASSERT_GT(type.toInt(), 0) << "the demo's catalogue has no Tucson type";
    // The salesperson works on Hyundai, chosen in the main window.
    dm->SetCurrentBrand(
        serverValue(QStringLiteral("select brand_id from ncar_basic_type where basic_type_id = %1").arg(type))
            .toInt(),
        QStringLiteral("HYUNDAI"));
    const QString before =
        serverValue(QStringLiteral("select count(*) from vehicle_order where basic_type_id = %1").arg(type));
    bool opened = false;
    OnModal<TfrmNcarOrder> form([&](TfrmNcarOrder *f) {
        opened = true;
        OnModal<TfrmNcarTypeColor> colour([](TfrmNcarTypeColor *p) {
            QTest::mouseClick(p->ButtonRendelesIns, Qt::LeftButton);
            QTest::mouseClick(p->ButtonRendelesArOK, Qt::LeftButton);
        });
        f->cmbeColorButtonClick();
        f->dblcmbVehicleClass->SetKeyValue(1);
        OnModal<TncarOrderNumber> numbers([](TncarOrderNumber *d) { d->reject(); });
        QTest::mouseClick(f->ButtonRendelesOK, Qt::LeftButton);
    });
    dialogs.setDefaultAnswer(mrYes);
    Stock w;
    ASSERT_TRUE(w.LoadLookups()) << dialogs.messages().join(u'|').toStdString();
    w.show();
    w.dblcboxBrand->SetKeyValue(1);
    QTest::mouseClick(w.btnSearch, Qt::LeftButton);
    bool found = false;
    for (int r = 0; r < w.SearchRowCount() && !found; ++r) {
        w.tvSearch->SetFocusedRowIndex(r);
        found = w.CurrentValue("OWN_ORDER_NUMBER").toString() == QLatin1String("IMP-26-1601");
    }
    ASSERT_TRUE(found) << "the demo's free Tucson is not in the importer's stock";
    QTest::mouseClick(w.btnDealCard, Qt::LeftButton);
    w.close();
    ASSERT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from vehicle_order where basic_type_id = %1").arg(type))
            .toInt(),
        before.toInt() + 1)
        << dialogs.messages().join(u'|').toStdString();
    // The order carries the type's model, equipment, body and engine, and the importer's
    // factory order number.
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select m.model || '|' || t.type || '|' || d.design || '|' || e.motortype || "
                              "'|' || o.new_used_flag || '|' || o.factory_order_number from vehicle_order o "
                              "join ncar_model m on m.model_id = o.model_id join ncar_type t on "
                              "t.car_type_id = o.car_type_id join ncar_design d on d.design_id = o.design_id "
                              "join "
                              "ncar_motortype e on e.ncar_motortype_id = o.ncar_motortype_id where "
                              "o.basic_type_id = %1 order by o.vehicle_order_id desc limit 1")
                              .arg(type)),
              QStringLiteral("Tucson|Comfort|5 ajtós SUV|1.6 T-GDi|new|HYF2641601"));
}

} // namespace
