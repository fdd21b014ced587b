// The registration tax and property duty calculators: how a vehicle is coded for the
// tariff, what one calculation sends to the reference server and shows, the inputs refused
// before anything is sent, the interface failures, and what the callers get back.

#include "../vehicles/vhcsalesfixture.h"

#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcregtaxcodes.h"
#include "vehiclesales/ordering/orderingapi.h"
#include "vehiclesales/ordering/orderingmodule.h"
#include "vehiclesales/ordering/vhctaxcalc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;
using namespace qiro::vhc;

namespace {

// Each table pairs an input with its expected code and includes values outside the known range.
// Those must fall back to 0, or to the "other" category for a vehicle kind, and never fail.
TEST(VhcRegTaxCodes, TheVehicleIsCodedAsTheTariffKnowsIt)
{
    const struct
    {
        // The kind is first turned into a category, which then has two numbers: the code the
        // server gets and the value handed back to the caller. Kind 1 is sent as 0 but comes back
        // as 1, while 7 and -1 are sent as 0 and come back as 3, so an unknown kind is not
        // preserved.
        int category, serverCategory, writtenBack;
    } categories[] = {{0, 1, 0}, {1, 0, 1}, {2, 2, 2}, {3, 0, 3}, {7, 0, 3}, {-1, 0, 3}};
    for (const auto &c : categories) {
        EXPECT_EQ(VhcTaxServerCategoryCode(VhcTaxCategoryOf(c.category)), c.serverCategory) << c.category;
        EXPECT_EQ(int(VhcTaxCategoryOf(c.category)), c.writtenBack) << c.category;
    }
    const struct
    {
        // Ids 3 and 4 lie inside the range and still give 0, so the mapping is a selection and not
        // a plain copy of the id.
        int fuelId, code;
    } fuels[] = {{1, 1}, {2, 2}, {3, 0}, {4, 0}, {5, 5}, {6, 6}, {0, 0}, {7, 0}};
    for (const auto &f : fuels)
        EXPECT_EQ(VhcTaxFuelTypeCode(f.fuelId), f.code) << f.fuelId;
    const struct
    {
        // The match is exact and case-sensitive: "euro 5" gives 0 although "Euro 5" would be a
        // listed form, and "Euro 7" is past the last one.
        const char *text;
        int code;
    } standards[] = {{"Euro 1", 1}, {"Euro 6", 6}, {"", 0}, {"Euro 7", 0}, {"euro 5", 0}};
    for (const auto &s : standards)
        EXPECT_EQ(VhcEmissionStandardCode(QString::fromLatin1(s.text)), s.code) << s.text;
    const struct
    {
        // Classes are read as numbers and grouped, for instance 6 to 8 as Euro 3 and 9 to 11 as
        // Euro 4. The 5 between two groups belongs to neither and gives 0, as do 18, an empty
        // text, a letter and a negative number.
        const char *environmentClass;
        int standard;
    } classes[] = {{"0", 1},  {"3", 1},  {"4", 2},  {"5", 0},  {"6", 3},  {"8", 3}, {"9", 4}, {"11", 4},
                   {"12", 5}, {"14", 5}, {"15", 6}, {"17", 6}, {"18", 0}, {"", 0},  {"x", 0}, {"-1", 0}};
    for (const auto &c : classes)
        EXPECT_EQ(VhcEmissionStandardForEnvironmentClass(QString::fromLatin1(c.environmentClass)), c.standard)
            << c.environmentClass;
    // The date is taken once, so the production dates and the day they are measured against cannot
    // fall on two sides of midnight.
    const QDate today = qiro::ClockNow().date();
    const struct
    {
        // A year counts as 365 days whatever the calendar says: 364 days give 0, 365 give 1 and
        // 730 give 2, also when a leap day lies between. A production date 30 days ahead gives 0
        // and not a negative age.
        int daysAgo, years;
    } ages[] = {{0, 0}, {364, 0}, {365, 1}, {400, 1}, {730, 2}, {-30, 0}};
    for (const auto &a : ages)
        EXPECT_EQ(VhcProductYears(today.addDays(-a.daysAgo), today), a.years) << a.daysAgo;
}

// Logs in for every test and reads back the documents the dialogs sent. A test arms an OnModal
// handler, calls the service, which blocks until the handler closes the dialog, and then compares
// the request, the messages and the sent documents.
class VhcTaxCalcTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        RegisterVehicleOrderingModule();
        login(QStringLiteral("kissa"), QStringLiteral("secret"));
        // The result is dropped on purpose. The call is made for its effect, so that a test's
        // first look at the requests starts after the login.
        methodsSinceLastLook();
    }
    void TearDown() override
    {
        // A test that stops at a failed ASSERT never reaches its own clearFaults. Since s_server
        // is shared by the tests, the fault would otherwise meet the next one.
        s_server->clearFaults();
        VhcSalesSuite::TearDown();
    }
    // The documents the calculators sent since the last look.
    static QList<QJsonObject> sent(const char *method)
    {
        // The tests with a table expect exactly one document per round, which holds only because
        // each look starts where the last one ended. Call this once per dialog and keep the
        // result, as a second call would not return the same documents.
        QList<QJsonObject> out;
        for (const auto &request : s_server->requests(true))
            if (request.method == QLatin1String(method))
                out << request.params.at(0).toObject();
        return out;
    }
    // Replaces the content through real key events, so the control's own reactions to typing run
    // as they do for a user. An empty text only clears the field.
    static void typeInto(QWidget *edit, const QString &text)
    {
        edit->setFocus();
        // Only a line edit can be told to select its whole text. Any other widget just gets the
        // Delete key, and what that removes depends on its selection after taking the focus.
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            line->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(edit, text);
    }
};

// Pressing OK without touching Calculate must be enough here: the amount, the category and the
// standard handed back all come from the calculation made while the dialog opened.
TEST_F(VhcTaxCalcTest, ACompleteVehicleIsCalculatedAsTheDialogOpensAndComesBackCoded)
{
    // Capacity 1598 ccm, Euro 6: petrol 135,000, diesel 243,000; any other fuel 180,000.
    const struct
    {
        const char *name;
        int category, fuelId;
        const char *standard;
        // What the server must receive, as opposed to what the caller passed in. Kind 0 goes out
        // as 1, fuel 3 as 0, and the empty standard of the second case as 6.
        int sentCategory, sentFuel, sentStandard;
        double amount;
        int writtenBack;
    } cases[] = {
        {"petrol passenger car", 0, 1, "Euro 6", 1, 1, 6, 135000, 0},
        {"diesel without a standard opens on Euro 6", 0, 2, "", 1, 2, 6, 243000, 0},
        {"a fuel the tariff does not name", 0, 3, "Euro 6", 1, 0, 6, 180000, 0},
        {"a truck", 1, 1, "Euro 6", 0, 1, 6, 0, 1},
        {"another vehicle", 9, 1, "Euro 6", 0, 1, 6, 0, 3},
    };
    for (const auto &c : cases) {
        TVhcTaxCalc request;
        request.vehicleKind = c.category;
        request.fuelId = c.fuelId;
        request.fuelName = QStringLiteral("Üzemanyag %1").arg(c.fuelId);
        request.cylinderCapacity = 1598;
        request.exhaustStandard = QString::fromLatin1(c.standard);
        // A value that is no case's result, so an amount the dialog failed to write back shows up,
        // also where 0 is expected.
        request.amount = 1;
        QString shownAmount;
        // The handler has to exist before the dialog opens, because CalcRegTaxDialog returns only
        // after the handler has pressed a button.
        OnModal<Tvhc_calc_reg_tax_amount_frm> user([&](Tvhc_calc_reg_tax_amount_frm *d) {
            // Without a calculation the text stays empty and fails the comparison below, even for
            // the cases whose amount is 0.
            shownAmount = d->Calculated() ? d->cueREG_TAX_AMOUNT->text() : QString();
            // What the calculation asks for is marked.
            for (QWidget *control : std::initializer_list<QWidget *>{d->cmbeFUEL, d->cueENGINE_CYLINDER_CAPACITY,
                                                                    d->cmbEXHAUST_EMISSION_STANDARD}) {
                const TZCustomRequiredField *marker = GetRequiredField(control);
                EXPECT_TRUE(marker && marker->Required()) << control->objectName().toStdString();
            }
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        ASSERT_TRUE(TVehicleSalesServices::CalcRegTaxDialog(request)) << c.name;
        EXPECT_TRUE(user.answered()) << c.name;
        EXPECT_EQ(request.amount, c.amount) << c.name;
        // Everything but digits is removed, so separators in the displayed amount do not matter. A
        // zero result must still be shown as "0", since an empty field would not match.
        EXPECT_EQ(shownAmount.remove(QRegularExpression(QStringLiteral("\\D"))),
                  QString::number(qint64(c.amount)))
            << c.name;
        EXPECT_EQ(request.vehicleKind, c.writtenBack) << c.name;
        // Holds for the case that passed no standard as well: the preselected one is written back.
        EXPECT_EQ(request.exhaustStandard, QStringLiteral("Euro 6")) << c.name;
        const QList<QJsonObject> docs = sent("VehicleInterface.get_vehicle_reg_tax_value");
        // One document means that OK reused the result from opening and did not calculate again.
        ASSERT_EQ(docs.size(), 1) << c.name;
        EXPECT_EQ(docs[0].value(QStringLiteral("vehicle_category_code")).toInt(), c.sentCategory) << c.name;
        EXPECT_EQ(docs[0].value(QStringLiteral("fuel_type_code")).toInt(), c.sentFuel) << c.name;
        EXPECT_EQ(docs[0].value(QStringLiteral("exhaust_emission_standard_code")).toInt(), c.sentStandard)
            << c.name;
        EXPECT_EQ(docs[0].value(QStringLiteral("engine_cylinder_capacity")).toDouble(), 1598.0) << c.name;
    }
}

// Calculate is pressed first and OK second, and each must give exactly one message. The first case
// clears both fields but expects only the fuel message, which proves that checking stops at the
// first gap.
TEST_F(VhcTaxCalcTest, MissingInputsAreAskedForInOrderAndNothingIsSent)
{
    // A standard the list does not know selects none: nothing is calculated at opening.
    const struct
    {
        const char *name;
        bool clearFuel, clearCapacity;
        // Null stands for the capacity message, which is built from the caption the dialog shows
        // for that field.
        const char *message;
    } cases[] = {
        {"no fuel before anything else", true, true, "Üzemanyag kötelező!"},
        {"no capacity", false, true, nullptr},
        {"no standard", false, false, "Kipufogógáz norma kötelező!"},
    };
    for (const auto &c : cases) {
        TVhcTaxCalc request;
        request.fuelId = 1;
        request.fuelName = QStringLiteral("Benzin");
        request.cylinderCapacity = 1395;
        request.exhaustStandard = QStringLiteral("Euro 9");
        // Must survive the cancelled dialog unchanged.
        request.amount = 77;
        dialogs.clear();
        // Both start as true, the opposite of what is expected, so the checks pass only if the
        // handler really read them.
        bool calculatedAtOpening = true, calculatedAfter = true;
        QString capacityCaption;
        OnModal<Tvhc_calc_reg_tax_amount_frm> user([&](Tvhc_calc_reg_tax_amount_frm *d) {
            calculatedAtOpening = d->Calculated();
            capacityCaption = d->lbENGINE_CYLINDER_CAPACITY->text();
            if (c.clearFuel)
                typeInto(d->cmbeFUEL, QString());
            if (c.clearCapacity)
                typeInto(d->cueENGINE_CYLINDER_CAPACITY, QString());
            QTest::mouseClick(d->btnCalculate, Qt::LeftButton);
            calculatedAfter = d->Calculated();
            // Without a calculation "Rendben" asks for one and the dialog stays.
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
            // OK was refused, so the dialog is still open and has to be closed here, or the modal
            // call would not return.
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        });
        const bool confirmed = TVehicleSalesServices::CalcRegTaxDialog(request);
        ASSERT_TRUE(user.answered()) << c.name;
        EXPECT_FALSE(confirmed) << c.name;
        EXPECT_EQ(request.amount, 77.0) << c.name;
        EXPECT_FALSE(calculatedAtOpening) << c.name;
        EXPECT_FALSE(calculatedAfter) << c.name;
        const QStringList shown = dialogs.messages();
        // Exactly two: the missing input from Calculate, then the missing calculation from OK.
        // Cancel adds none.
        ASSERT_EQ(shown.size(), 2) << c.name << shown.join(u'|').toStdString();
        const QString expected =
            c.message ? QString::fromUtf8(c.message) : capacityCaption + QStringLiteral(" kötelező!");
        EXPECT_EQ(shown[0], expected) << c.name;
        EXPECT_EQ(shown[1], QStringLiteral("Kalkuláció kötelező!")) << c.name;
        EXPECT_TRUE(sent("VehicleInterface.get_vehicle_reg_tax_value").isEmpty()) << c.name;
    }
}

// The list has no "EU-VI", so the dialog opens without a selection and the first environment class
// typed decides. Class 9 stands for Euro 4; the 4 typed later would mean Euro 2 but must not
// replace it.
TEST_F(VhcTaxCalcTest, AnUnknownStandardIsChosenByTheEnvironmentClassAndCancelGivesNothingBack)
{
    TVhcTaxCalc request;
    request.fuelId = 2;
    request.fuelName = QStringLiteral("Dízel");
    request.cylinderCapacity = 1968;
    request.exhaustStandard = QStringLiteral("EU-VI");
    request.environmentRate = QString();
    request.amount = 5;
    // Starts at a valid index, so the expected -1 can only come from the dialog.
    int indexAtOpening = 0;
    QString chosen;
    double shown = 0;
    OnModal<Tvhc_calc_reg_tax_amount_frm> user([&](Tvhc_calc_reg_tax_amount_frm *d) {
        indexAtOpening = d->cmbEXHAUST_EMISSION_STANDARD->currentIndex();
        typeInto(d->ebENVIRONMENT_RATE, QStringLiteral("9"));
        chosen = d->cmbEXHAUST_EMISSION_STANDARD->currentText();
        // A chosen standard stays whatever class is typed afterwards.
        typeInto(d->ebENVIRONMENT_RATE, QStringLiteral("4"));
        QTest::mouseClick(d->btnCalculate, Qt::LeftButton);
        // The -1 keeps a missing calculation apart from a tariff result of 0.
        shown = d->Calculated() ? d->Result() : -1;
        QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(TVehicleSalesServices::CalcRegTaxDialog(request));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(indexAtOpening, -1);
    EXPECT_EQ(chosen, QStringLiteral("Euro 4"));
    // Diesel of 1968 ccm below Euro 6: 600,000.
    EXPECT_EQ(shown, 600000.0);
    // The dialog did calculate and had a new class typed into it, yet after Cancel the request
    // still holds its initial values.
    EXPECT_EQ(request.amount, 5.0);
    EXPECT_EQ(request.environmentRate, QString());
    EXPECT_EQ(request.exhaustStandard, QStringLiteral("EU-VI"));
}

// All inputs are complete, so the calculation runs at opening and meets the fault without a button
// being pressed. Both kinds of failure must show the server's own text next to the dialog's
// explanation.
TEST_F(VhcTaxCalcTest, AFailedInterfaceCallIsToldAndLeavesTheDialogUncalculated)
{
    const struct
    {
        const char *name;
        const char *fault;
        const char *shownPart;
    } cases[] = {
        {"interface not set up", "UnknownInterface: VehicleInterface", "qiro-mercedes-go"},
        {"other failure", "tariff table locked",
         "Error while running \"VehicleInterface.get_vehicle_reg_tax_value\", interface unsuccessful!"},
    };
    for (const auto &c : cases) {
        // Injected before the dialog opens, since that is when the call is made. The last argument
        // ties the fault to this one method, so other requests are not hit.
        s_server->injectFault(QStringLiteral("error"), 1, 0, QString::fromLatin1(c.fault), -20001,
                              QStringLiteral("get_vehicle_reg_tax_value"));
        TVhcTaxCalc request;
        request.fuelId = 1;
        request.fuelName = QStringLiteral("Benzin");
        request.cylinderCapacity = 999;
        request.exhaustStandard = QStringLiteral("Euro 6");
        dialogs.clear();
        bool calculated = true;
        OnModal<Tvhc_calc_reg_tax_amount_frm> user([&](Tvhc_calc_reg_tax_amount_frm *d) {
            calculated = d->Calculated();
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        });
        EXPECT_FALSE(TVehicleSalesServices::CalcRegTaxDialog(request)) << c.name;
        ASSERT_TRUE(user.answered()) << c.name;
        EXPECT_FALSE(calculated) << c.name;
        const QStringList shown = dialogs.messages();
        // The failure is told once; closing the uncalculated dialog with Cancel adds no second
        // message.
        ASSERT_EQ(shown.size(), 1) << c.name;
        EXPECT_TRUE(shown[0].contains(QString::fromUtf8(c.shownPart))) << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromLatin1(c.fault))) << shown[0].toStdString();
        // Each round starts without the fault of the round before.
        s_server->clearFaults();
    }
}

// The three cases fall into the three age bands: 110 times 750 is 82,500, 110 times 650 is 71,500
// and 110 times 550 is 60,500. The dates are relative to today, so the ages stay in their bands
// whenever the test runs.
TEST_F(VhcTaxCalcTest, ThePropertyDutyIsCalculatedFromTheAgeAndThePower)
{
    // 110 kW: 750 a kW up to 3 years, 650 from 4 to 8, 550 from 9. The age counts from the
    // first day of the year or month given.
    const QDate today = qiro::ClockNow().date();
    const QDate tenYearsAgo = today.addYears(-10);
    const struct
    {
        const char *name;
        QString productDate;
        // The start date the dialog should derive from productDate: 1 January when only a year or
        // nothing is given, otherwise the first of the month.
        QDate produced;
        double amount;
        bool yearOnly;
    } cases[] = {
        {"new this year", QString(), QDate(today.year(), 1, 1), 82500, true},
        {"five years old", QString::number(today.year() - 5), QDate(today.year() - 5, 1, 1), 71500, true},
        {"ten years old, with its month", tenYearsAgo.toString(QStringLiteral("yyyy.MM")),
         QDate(tenYearsAgo.year(), tenYearsAgo.month(), 1), 60500, false},
    };
    for (const auto &c : cases) {
        TVhcTaxCalc request;
        request.vehicleKind = 0;
        request.productDate = c.productDate;
        request.powerKw = 110;
        // The checkbox follows the form of the date: an empty date or a bare year ticks it, a year
        // with a month does not.
        bool yearOnly = false;
        OnModal<Tvhc_calc_property_tax_amount_frm> user([&](Tvhc_calc_property_tax_amount_frm *d) {
            yearOnly = d->cb_product_date_only_year->isChecked();
            for (QWidget *control : std::initializer_list<QWidget *>{d->dePRODUCT_DATE, d->cueENGINE_POWER_KW}) {
                const TZCustomRequiredField *marker = GetRequiredField(control);
                EXPECT_TRUE(marker && marker->Required()) << control->objectName().toStdString();
            }
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        ASSERT_TRUE(TVehicleSalesServices::CalcPropertyTaxDialog(request)) << c.name;
        EXPECT_TRUE(user.answered()) << c.name;
        EXPECT_EQ(yearOnly, c.yearOnly) << c.name;
        EXPECT_EQ(request.amount, c.amount) << c.name;
        const QList<QJsonObject> docs = sent("VehicleInterface.get_vehicle_property_tax_value");
        ASSERT_EQ(docs.size(), 1) << c.name;
        // The expected age comes from the same function the first test checks with fixed numbers,
        // so what is compared here is the start date the dialog chose.
        EXPECT_EQ(docs[0].value(QStringLiteral("product_year")).toInt(), VhcProductYears(c.produced, today)) << c.name;
        // Kind 0 goes out as category 1, the same coding as for the registration tax.
        EXPECT_EQ(docs[0].value(QStringLiteral("vehicle_category_code")).toInt(), 1) << c.name;
        EXPECT_EQ(docs[0].value(QStringLiteral("engine_power_kw")).toDouble(), 110.0) << c.name;
    }
}

// This entry point carries the category as text, "2" going in and "3" coming out. Switching the
// category after opening needs a second calculation, and OK must return the result of that one.
TEST_F(VhcTaxCalcTest, TheTypeCataloguesEntryKeepsItsOwnCategoryText)
{
    TVhcRegTaxCalc request;
    request.categoryCode = QStringLiteral("2");
    request.fuelId = 1;
    request.fuelName = QStringLiteral("Benzin");
    request.cylinderCapacity = 650;
    request.emissionStandard = QStringLiteral("Euro 4");
    OnModal<Tvhc_calc_reg_tax_amount_frm> user([&](Tvhc_calc_reg_tax_amount_frm *d) {
        QRadioButton *other = d->rbtnVEHICLE_CATEGORY_OTHER;
        // The click goes to the left edge, where the button's indicator is. A radio button reacts
        // only over its indicator and label, so the middle of a wide one could miss.
        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(6, other->height() / 2));
        QTest::mouseClick(d->btnCalculate, Qt::LeftButton);
        QTest::mouseClick(d->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(ShowVhcRegTaxCalc(request));
    EXPECT_TRUE(user.answered());
    // A motorcycle of 650 ccm costs 105,000 at opening; as "other" the tariff has no row.
    EXPECT_EQ(request.categoryCode, QStringLiteral("3"));
    EXPECT_EQ(request.amount, 0.0);
    const QList<QJsonObject> docs = sent("VehicleInterface.get_vehicle_reg_tax_value");
    // In the order sent: the calculation at opening with category 2, then the one from the button,
    // with "other" coded as 0.
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].value(QStringLiteral("vehicle_category_code")).toInt(), 2);
    EXPECT_EQ(docs[1].value(QStringLiteral("vehicle_category_code")).toInt(), 0);
}

} // namespace
