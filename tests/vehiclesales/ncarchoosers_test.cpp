// The deal card's register choosers over the reference server: the vehicle group of the
// search opens its register on the typed name and the chosen group filters the search;
// the card's stock-financing type, registration category and storage locator are chosen
// from their registers and saved with the deal;
// without the rights both are named and nothing opens.

#include "ncardealsuite.h"
#include "widgets/widgettestsupport.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/dealcard/ncarchoosers.h"

#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

// Seeds the server once for the whole suite. The tests share these rows, so what the card test
// saves on deal 17951 stays there for whatever runs later.
class NcarRegisterChoosers : public ncartest::NcarDealSuite
{
protected:
    static void SetUpTestSuite()
    {
        // A static SetUpTestSuite hides the base one, so the base set-up runs only because it is
        // called here.
        NcarDealSuite::SetUpTestSuite();
        // Both order numbers begin with NRC-179, so the deal filter alone matches the two of them
        // and a result of one row has to come from the group.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values "
                                 "(17951, '17951', 'NRC-17951', 'new', 1, 1, 0, 2), (17952, '17952', 'NRC-17952', "
                                 "'new', 1, 1, 0, 2)"));
        // The first deal has its vehicle: the registration category is the vehicle's.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, fajta) values (17951, "
                                 "'C17951-0000-4000-8000-000000017951', 'WF0TEST0000017951', 1, '1')"));
        // The card test's query joins car to the order through this car_guid.
        serverSql(QStringLiteral("update vehicle_order set car_guid = 'C17951-0000-4000-8000-000000017951' where "
                                 "vehicle_order_id = 17951"));
        // The names differ only after "Bemutató ", so the typed "Bemutató r" passes over the
        // flotta group and fits just the raktár one.
        serverSql(QStringLiteral("insert into ncar_vehicle_group (id, name) values (17951, 'Bemutató flotta 17951'), "
                                 "(17952, 'Bemutató raktár 17952')"));
        // Only order 17952 belongs to a group, namely 17952; the 17951 here is the link row's own
        // id.
        serverSql(QStringLiteral("insert into ncar_vehicle_group_link (id, ncar_vehicle_group_id, basic_data_id, "
                                 "own_order_number) values (17951, 17952, '17952', 'NRC-17952')"));
        serverSql(QStringLiteral("insert into ncar_finance_type (id, name) values (17951, 'Banki keret 17951')"));
    }
};

TEST_F(NcarRegisterChoosers, TheVehicleGroupIsChosenByItsTypedNameAndFiltersTheSearch)
{
    // Filled inside the callbacks and checked after them. ASSERT_NE leaves only the lambda, so if
    // the field is missing these starting values, such as rows = -1, make the later checks fail.
    QString shownName, chosenName, registerCaption;
    int chosenKey = 0, rows = -1;
    QString foundOrder;
    onDeals("NRC-179", [&](TfrmNcar *w) {
        auto *group = w->SearchFilter<TZComboEdit>("ceNcarVehicleGroup");
        ASSERT_NE(group, nullptr);
        group->setText(QStringLiteral("Bemutató r"));
        // Must exist before ClickButton, which does not return until the modal register has
        // closed.
        OnModal<Tncar_vehicle_group_frm> chooser([&](Tncar_vehicle_group_frm *r) {
            registerCaption = r->windowTitle();
            // Read before OK is pressed, so it shows where the register positioned itself from the
            // typed text.
            shownName = r->currentDescription;
            QTest::mouseClick(r->b_ok, Qt::LeftButton);
        });
        group->ClickButton();
        EXPECT_TRUE(chooser.answered());
        chosenName = group->text();
        // The field carries the name as its text and the group's key as its custom value.
        chosenKey = group->CustomValue().toInt();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rows = w->qrySearch->RecordCount();
        foundOrder = w->SelectedText("OWN_ORDER_NUMBER");
    });
    EXPECT_EQ(registerCaption, GetLangText(2204879, QStringLiteral("Gépkocsi csoportok")));
    // Positioned on the first group whose name starts with the typed text.
    EXPECT_EQ(shownName, QStringLiteral("Bemutató raktár 17952"));
    EXPECT_EQ(chosenName, QStringLiteral("Bemutató raktár 17952"));
    EXPECT_EQ(chosenKey, 17952);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(foundOrder, QStringLiteral("NRC-17952"));
}

TEST_F(NcarRegisterChoosers, TheCardsRegisterFieldsAreChosenFromTheirRegistersAndSavedWithTheDeal)
{
    // column is an SQL expression put into the check query, and stored is its expected value as
    // text. For the category, "N1 k" is typed, "N1 kishaszonjármű" is shown and "2" is stored.
    struct Case
    {
        const char *field, *typed, *shown, *column, *stored;
    } cases[] = {
        {"ceNCAR_FINANCE_TYPE", "Banki", "Banki keret 17951", "vo.ncar_finance_type_id", "17951"},
        {"e_bmi_category", "N1 k", "N1 kishaszonjármű", "coalesce(vo.bmi_model_category, car.bmi_model_category)",
         "2"},
        // The locator is kept by its name, in both of its fields.
        {"aTarolasiLokator", "Bemu", "Bemutatóterem", "vo.tarolasi_lokator", "Bemutatóterem"},
    };
    for (const Case &c : cases) {
        QString chosenName, mirrored;
        bool answered = false;
        // The deal is opened afresh for each case, so one field is chosen and saved at a time.
        onDeal("NRC-17951", [&](TfrmNcar *w) {
            auto *field = w->findChild<TZComboEdit *>(QLatin1String(c.field));
            ASSERT_NE(field, nullptr) << c.field;
            field->setText(QString::fromUtf8(c.typed));
            OnModal<TMasterRegisterForm> chooser([](TMasterRegisterForm *r) {
                QTest::mouseClick(r->b_ok, Qt::LeftButton);
            });
            field->ClickButton();
            answered = chooser.answered();
            chosenName = field->text();
            // Read in every case but compared only for the locator, before the save.
            if (auto *copy = w->findChild<TZComboEdit *>(QStringLiteral("aTarolasiLokator2")))
                mirrored = copy->text();
            // The answer is queued first, because a question raised by the save has to be answered
            // during the click.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btn_ok2, Qt::LeftButton);
        });
        const std::string told = dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(answered) << c.field;
        EXPECT_EQ(chosenName, QString::fromUtf8(c.shown)) << c.field;
        if (QLatin1String(c.field) == QLatin1String("aTarolasiLokator")) {
            EXPECT_EQ(mirrored, QString::fromUtf8(c.shown));
        }
        // The left join keeps the order's row even without a car. The category's coalesce takes
        // the order's own value first and falls back to the car's.
        EXPECT_EQ(serverValue(QStringLiteral("select %1 from vehicle_order vo left join car on car.car_guid = "
                                             "vo.car_guid where vo.vehicle_order_id = 17951")
                                  .arg(QLatin1String(c.column))),
                  QString::fromUtf8(c.stored))
            << c.field << ": " << told;
    }
}

TEST_F(NcarRegisterChoosers, WithoutTheRightsBothAreNamedAndTheGivenKeyComesBack)
{
    // Both choosers take the current key and a name by reference and return a key, so one loop can
    // drive them.
    struct Case
    {
        const char *name;
        int (*choose)(int, QString &);
    } cases[] = {{"vehicle group", &ChooseNcarVehicleGroupFromRegister},
                 {"finance type", &ChooseNcarFinanceTypeFromRegister}};
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("CUSTOMER_VIEW,"));
    for (const Case &c : cases) {
        // Messages accumulate over the loop; the count taken here lets mid(before) pick out just
        // this chooser's.
        const qsizetype before = dialogs.messages().size();
        // Expected to stay unused. Should a register open after all, it is rejected instead of
        // blocking the run, and answered() reports it.
        OnModal<TMasterRegisterForm> never([](TMasterRegisterForm *r) { r->reject(); });
        QString name = QStringLiteral("unchanged");
        // Key 17951 exists in both registers under other names, so "unchanged" also shows that the
        // name was not looked up again.
        EXPECT_EQ(c.choose(17951, name), 17951) << c.name;
        EXPECT_EQ(name, QStringLiteral("unchanged")) << c.name;
        EXPECT_FALSE(never.answered()) << c.name;
        const QStringList told = dialogs.messages().mid(before);
        EXPECT_EQ(told.size(), 2) << c.name << ": " << told.join(u'|').toStdString();
    }
}

} // namespace
