// The basic-type registers on the register pattern against the reference server: a
// lookup takes a single match without a window and opens the list otherwise, the
// switches of the type range and of the service rows, the checks of the model dialog,
// the fuels of the system that cannot be deleted, and every list with every switch.

#include "../masterdata/registertestsupport.h"

#include "vehicles/basictypes/basictypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

using namespace registertest;
using qiro::vehicles::TBasicType;
using qiro::test::pressKey;
using qiro::test::typeText;

namespace {

class BasicTypeTest : public RegisterTest
{
};

TEST_F(BasicTypeTest, ALookupTakesASingleMatchAtOnceAndOpensTheListOtherwise)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // "ku" is only the Kuga: no window (a window would be cancelled and give back 0).
    QString name = QStringLiteral(" ku");
    int vehicleClass = -2;
    {
        OnModal<TMasterRegisterForm> never([](TMasterRegisterForm *w) { w->reject(); });
        EXPECT_EQ(LookupNcarModelEx(0, name, false, false, false, false, false, false, QStringLiteral("FORD"),
                                    vehicleClass),
                  2);
        EXPECT_FALSE(never.answered());
    }
    EXPECT_EQ(name, QStringLiteral("Kuga"));
    // The Kuga is a passenger car.
    EXPECT_EQ(vehicleClass, 0);

    // "c" matches two models of two makes: the list opens with both; cancel gives back
    // the given id and leaves the text.
    QStringList listed;
    OnModal<Tncar_model_frm> user([&](Tncar_model_frm *w) {
        listed = columnTexts(w, QStringLiteral("DESCRIPTION"));
        w->reject();
    });
    name = QStringLiteral("c");
    EXPECT_EQ(LookupNcarModel(7, name, false, false, false, false, false, false, QString()), 7);
    EXPECT_TRUE(user.answered());
    // In Hungarian order whatever the machine's locale: the case of a letter counts after
    // the letters themselves.
    EXPECT_EQ(listed, (QStringList{"Ceed", "CX-5"}));
    EXPECT_EQ(name, QStringLiteral("c"));

    // The list forced open by the caller: every live model, the typed one current;
    // switching on the service rows shows the full list with Fiesta.
    QString atStart;
    QStringList withService;
    OnModal<Tncar_model_frm> forced([&](Tncar_model_frm *w) {
        atStart = current(w, QStringLiteral("DESCRIPTION"));
        w->findChild<QCheckBox *>(QStringLiteral("Chk_service"))->setChecked(true);
        withService = columnTexts(w, QStringLiteral("DESCRIPTION"));
        pressKey(w->tv, Qt::Key_Return);
    });
    name = QStringLiteral("Kuga");
    EXPECT_EQ(LookupNcarModel(0, name, false, false, false, true, false, false, QStringLiteral("FORD")), 2);
    EXPECT_EQ(atStart, QStringLiteral("Kuga"));
    EXPECT_EQ(withService, (QStringList{"Fiesta", "Focus", "Kuga", "Transit"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(BasicTypeTest, TheTypeRangeListsEachGearOnceAndDesignsOnlyWithAnOrderableFlag)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList gears, designs;
    OnModal<Tncar_gear_frm> gearList([&](Tncar_gear_frm *w) {
        gears = columnTexts(w, QStringLiteral("DESCRIPTION"));
        w->reject();
    });
    QString name, transmission = QStringLiteral("keep");
    EXPECT_EQ(ChooseNcarGear(0, name, transmission, false, false, true, QStringLiteral("Focus"), QString()), 0);
    EXPECT_EQ(gears, (QStringList{"6 fokozatú kézi", "8 fokozatú automata"}));
    EXPECT_EQ(transmission, QStringLiteral("keep"));
    // Chosen: the gear with its transmission type.
    OnModal<Tncar_gear_frm> choose([](Tncar_gear_frm *w) {
        typeText(w->tv, QStringLiteral("8"));
        pressKey(w->tv, Qt::Key_Return);
    });
    EXPECT_EQ(ChooseNcarGear(0, name, transmission, false, false, false, QString(), QString()), 2);
    EXPECT_EQ(transmission, QStringLiteral("A"));
    // The design of the unflagged row (Kombi) is left out.
    OnModal<Tncar_design_frm> designList([&](Tncar_design_frm *w) {
        designs = columnTexts(w, QStringLiteral("DESCRIPTION"));
        w->reject();
    });
    name.clear();
    LookupNcarDesign(0, name, false, false, true, true, false, QString(), QString());
    // Other areas' ranges may add flagged designs of their own.
    EXPECT_TRUE(designs.contains(QStringLiteral("5 ajtós"))) << designs.join(u',').toStdString();
    EXPECT_FALSE(designs.contains(QStringLiteral("Kombi"))) << designs.join(u',').toStdString();
}

TEST_F(BasicTypeTest, AModelNeedsMakeNameAndClassAndIsWrittenWithItsMargin)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList refusals;
    OnModal<Tncar_model_frm> user([&](Tncar_model_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            static_cast<QComboBox *>(d->Field(QStringLiteral("cmb_brand")))->setCurrentIndex(0);
            typeInto(d, "e_description", QStringLiteral("Puma"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            d->SetValue(QStringLiteral("cmb_brand"), 1);
            typeInto(d, "e_description", QStringLiteral("Focus"));
            d->SetValue(QStringLiteral("cmb_fajta"), 1);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            typeInto(d, "e_description", QStringLiteral("Puma"));
            typeInto(d, "e_statsorszam", QStringLiteral("0"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            typeInto(d, "e_statsorszam", QStringLiteral("12"));
            d->SetValue(QStringLiteral("cebx_margin"), 20.0);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowNcarModelRegister();
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(refusals.size(), 3) << refusals.join(u'|').toStdString();
    EXPECT_EQ(refusals.at(1), QStringLiteral("Duplicated description!"));
    EXPECT_EQ(refusals.at(2), QStringLiteral("Rossz szám !"));
    EXPECT_EQ(serverValue(QStringLiteral("select brand_id || '/' || stat_sorszam || '/' || fajta || '/' || arres_fent "
                                         "|| '/' || arres_lent from ncar_model where model = 'Puma'")),
              QStringLiteral("1/12/1/20/25"));
}

TEST_F(BasicTypeTest, ASystemFuelIsNotDeletedAnOwnFuelIsAfterTheQuestion)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    dialogs.setDefaultAnswer(mrYes);
    OnModal<Tfuel_frm> user([&](Tfuel_frm *w) {
        typeText(w->tv, QStringLiteral("Benz"));
        pressKey(w->tv, Qt::Key_Delete);
        typeText(w->tv, QStringLiteral("Elek"));
        pressKey(w->tv, Qt::Key_Delete);
        w->reject();
    });
    QString name;
    ChooseFuel(0, name, true, true, true);
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(dialogs.messages().value(0), QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from fuel where fuel_id = 1")), QStringLiteral("-"));
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from fuel where fuel_id = 3")), QStringLiteral("y"));
}

TEST_F(BasicTypeTest, EveryListOpensWithEverySwitchAndFilter)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    for (TBasicType type : {TBasicType::Fuel, TBasicType::Model, TBasicType::ModelYear, TBasicType::Type,
                            TBasicType::Gear, TBasicType::Design, TBasicType::Drive, TBasicType::MotorType}) {
        for (bool on : {false, true}) {
            qiro::vehicles::TBasicTypeOptions o;
            o.lookup = true;
            o.typeRangeOnly = o.service = o.withoutBmiCategory = on;
            if (on) {
                o.makeName = QStringLiteral("FORD");
                o.modelName = QStringLiteral("Focus");
                o.modelYear = QStringLiteral("2025");
            }
            int rows = -1;
            OnModal<TMasterRegisterForm> user([&](TMasterRegisterForm *w) {
                w->cbx_deleted_too->setChecked(on);
                rows = w->tv->RowCount();
                w->reject();
            });
            QString name = QStringLiteral("zz-no-such");
            EXPECT_EQ(qiro::vehicles::ChooseBasicType(type, 0, name, o), 0);
            EXPECT_TRUE(user.answered()) << int(type);
            EXPECT_GE(rows, 0);
        }
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}


QStringList comboTexts(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        if (!box->itemText(i).isEmpty())
            out << box->itemText(i);
    return out;
}

// A new type starts with the make the window was given and offers that make's models only,
// following a change of the make; a new model year starts with the model it was given.
TEST_F(BasicTypeTest, ANewRowStartsWithTheGivenMakeOrModelAndTheModelsFollowTheMake)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QVariant makeShown;
    QStringList kiaModels, fordModels;
    OnModal<Tncar_type_frm> types([&](Tncar_type_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *make = static_cast<QComboBox *>(d->Field(QStringLiteral("cmb_brand")));
            auto *model = static_cast<QComboBox *>(d->Field(QStringLiteral("cmb_model")));
            makeShown = d->Value(QStringLiteral("cmb_brand"));
            kiaModels = comboTexts(model);
            make->setCurrentIndex(make->findData(1));
            fordModels = comboTexts(model);
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    QString name;
    LookupNcarType(0, name, true, true, true, false, false, QStringLiteral("KIA"), QString(), QString());
    ASSERT_TRUE(types.answered());
    EXPECT_EQ(makeShown.toInt(), 2);
    EXPECT_TRUE(kiaModels.contains(QStringLiteral("Ceed"))) << kiaModels.join(u',').toStdString();
    EXPECT_FALSE(kiaModels.contains(QStringLiteral("Focus"))) << kiaModels.join(u',').toStdString();
    EXPECT_TRUE(fordModels.contains(QStringLiteral("Focus"))) << fordModels.join(u',').toStdString();
    EXPECT_FALSE(fordModels.contains(QStringLiteral("Ceed"))) << fordModels.join(u',').toStdString();

    // The list stands on the year of no model; the new year still takes the model given.
    QVariant modelShown;
    OnModal<Tncar_model_year_frm> years([&](Tncar_model_year_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            modelShown = d->Value(QStringLiteral("cmb_model"));
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    name = QStringLiteral("2026");
    LookupNcarModelYear(0, name, true, true, true, false, QStringLiteral("Kuga"));
    ASSERT_TRUE(years.answered());
    EXPECT_EQ(modelShown.toInt(), 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The model's margin is shown from the top or from below: switching converts the value,
// and the one shown is written as such with the other derived; a wrong statistical order is
// refused as its field is left.
TEST_F(BasicTypeTest, TheModelsMarginSwitchesBetweenTopAndBelowAndTheOrderIsCheckedOnLeaving)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    double converted = -1;
    QStringList onLeaving;
    OnModal<Tncar_model_frm> user([&](Tncar_model_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            d->SetValue(QStringLiteral("cmb_brand"), 2);
            d->SetValue(QStringLiteral("cmb_fajta"), 0);
            typeInto(d, "e_description", QStringLiteral("Sportage"));
            typeInto(d, "e_statsorszam", QStringLiteral("-3"));
            typeInto(d, "m_memo", QStringLiteral("x"));
            onLeaving = dialogs.messages();
            typeInto(d, "e_statsorszam", QStringLiteral("4"));
            d->SetValue(QStringLiteral("cebx_margin"), 20.0);
            auto *below = d->findChild<QRadioButton *>(QStringLiteral("rb_from_below"));
            ASSERT_NE(below, nullptr);
            QTest::mouseClick(below, Qt::LeftButton);
            converted = d->Value(QStringLiteral("cebx_margin")).toDouble();
            d->SetValue(QStringLiteral("cebx_margin"), 100.0);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowNcarModelRegister();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(onLeaving, QStringList{QStringLiteral("Rossz szám !")});
    EXPECT_DOUBLE_EQ(converted, 25.0);
    EXPECT_EQ(serverValue(QStringLiteral("select arres_lent || '/' || arres_fent from ncar_model "
                                         "where model = 'Sportage'")),
              QStringLiteral("100/50"));
}

// A lookup without a typed name takes the only row of its list at once.
TEST_F(BasicTypeTest, ALookupWithoutANameTakesTheOnlyRowOfItsList)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    OnModal<TMasterRegisterForm> never([](TMasterRegisterForm *w) { w->reject(); });
    QString name;
    // The CX-5 is the only model of the MAZDA.
    EXPECT_EQ(LookupNcarModel(0, name, false, false, false, false, false, false, QStringLiteral("MAZDA")), 4);
    EXPECT_FALSE(never.answered());
    EXPECT_EQ(name, QStringLiteral("CX-5"));
    // The type lookup keeps to the make and model given: the Ceed has the Gold alone.
    name.clear();
    EXPECT_EQ(LookupNcarType(0, name, false, false, false, false, false, QStringLiteral("KIA"),
                             QStringLiteral("Ceed"), QString()),
              5);
    EXPECT_FALSE(never.answered());
    EXPECT_EQ(name, QStringLiteral("Gold"));
}

// A lookup's model list with the service rows has no type-range switch, nor its model-year
// list unless the caller restricts it to the type range.
TEST_F(BasicTypeTest, TheTypeRangeSwitchOfALookupShowsWhereItCanNarrowTheList)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<bool> shown;
    const auto lookup = [&](const std::function<void()> &call) {
        OnModal<TMasterRegisterForm> user([&](TMasterRegisterForm *w) {
            shown << !w->findChild<QCheckBox *>(QStringLiteral("cbx_carrange"))->isHidden();
            w->reject();
        });
        call();
        EXPECT_TRUE(user.answered());
    };
    QString name;
    lookup([&] { LookupNcarModel(0, name, false, false, false, true, false, true, QString()); });
    lookup([&] { LookupNcarModel(0, name, false, false, false, true, false, false, QString()); });
    lookup([&] { LookupNcarModelYear(0, name, false, false, true, false, QString()); });
    lookup([&] { LookupNcarModelYear(0, name, false, false, true, true, QString()); });
    EXPECT_EQ(shown, (QList<bool>{false, true, false, true}));
}

// The engine type's power is completed also on leaving the CO2 field; F2 in its fuel opens
// the fuel register to choose from.
TEST_F(BasicTypeTest, AnEngineTypesPowerIsCompletedOnLeavingCo2AndItsFuelIsChosenByF2)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    double kw = -1;
    QVariant fuel;
    bool chooserOpened = false;
    OnModal<Tncar_motortype_frm> user([&](Tncar_motortype_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            // Leaving a field is a focus change: it reaches the fields of the active window only.
            ASSERT_TRUE(qiro::test::showAndActivate(d));
            d->SetValue(QStringLiteral("me_power_le"), 150);
            d->Field(QStringLiteral("me_co2"))->setFocus();
            d->Field(QStringLiteral("me_nm"))->setFocus();
            kw = d->Value(QStringLiteral("me_power_kw")).toDouble();
            OnModal<Tfuel_frm> chooser([&](Tfuel_frm *f) {
                chooserOpened = true;
                typeText(f->tv, QStringLiteral("D"));
                pressKey(f->tv, Qt::Key_Return);
            });
            d->Field(QStringLiteral("ceFuel"))->setFocus();
            pressKey(d->Field(QStringLiteral("ceFuel")), Qt::Key_F2);
            fuel = d->Value(QStringLiteral("ceFuel"));
            d->reject();
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        w->reject();
    });
    ShowNcarMotorTypeRegister();
    ASSERT_TRUE(user.answered());
    EXPECT_NEAR(kw, 110.4, 0.001);
    EXPECT_TRUE(chooserOpened);
    EXPECT_EQ(fuel.toInt(), 2);
}

} // namespace
