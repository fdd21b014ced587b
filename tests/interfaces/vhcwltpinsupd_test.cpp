// The WLTP values dialog: the CO2 source by its two options, the values going back only
// on confirmation, view mode and the key rule of the order number and VIN.

#include "vehicles/register/vhcwltp.h"
#include "controls/zbuttons.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using qiro::test::OnModal;

TVhcWltpData sample(const QString &source)
{
    TVhcWltpData d;
    d.values.insert(QStringLiteral("wltp_co2_overall"), 131.4);
    d.values.insert(QStringLiteral("wltp_fe_low"), 7.9);
    d.values.insert(QStringLiteral("nedc_co2_urban"), 140.0);
    d.nedcFuelCombined = 5.6;
    d.nedcFuelCity = 6.8;
    d.nedcFuelHighway = 4.9;
    d.co2Source = source;
    d.vin = QStringLiteral("WF0FXXWPMFRA41961");
    d.ownOrderNumber = QStringLiteral("UJ-2025-0204");
    return d;
}

TEST(VhcWltpInsUpd, TheSourceTicksItsOptionAndAnUnknownOneConfirmsAsEmpty)
{
    struct Case
    {
        const char *source;
        bool co2fec, wltp;
        const char *confirmed;
    };
    const Case cases[] = {{"C", true, false, "C"}, {"W", false, true, "W"}, {"X", false, false, ""}, {"", false, false, ""}};
    for (const Case &c : cases) {
        TVhcWltpData data = sample(QString::fromLatin1(c.source));
        OnModal<TfrmVhcWltpInsUpd> dialog([&](TfrmVhcWltpInsUpd *w) {
            EXPECT_TRUE(w->gbSource->isVisibleTo(w));
            EXPECT_EQ(w->rbCo2fec->isChecked(), c.co2fec) << c.source;
            EXPECT_EQ(w->rbWltp->isChecked(), c.wltp) << c.source;
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
        });
        TVhcWltpEdit how;
        how.showSource = true;
        ASSERT_TRUE(EditVehicleWltpData(how, data));
        EXPECT_EQ(data.co2Source, QString::fromLatin1(c.confirmed)) << c.source;
        EXPECT_DOUBLE_EQ(data.values.value(QStringLiteral("wltp_co2_overall")).toDouble(), 131.4);
    }
}

TEST(VhcWltpInsUpd, CancelLeavesTheCallersValuesAndOkTakesTheTypedOnes)
{
    TVhcWltpData data = sample(QStringLiteral("W"));
    OnModal<TfrmVhcWltpInsUpd> cancelled([&](TfrmVhcWltpInsUpd *w) {
        EXPECT_FALSE(w->gbSource->isVisibleTo(w));
        w->Value(QStringLiteral("wltp_co2_overall"))->setValue(99);
        w->rbCo2fec->setChecked(true);
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(EditVehicleWltpData(TVhcWltpEdit(), data));
    EXPECT_DOUBLE_EQ(data.values.value(QStringLiteral("wltp_co2_overall")).toDouble(), 131.4);
    EXPECT_EQ(data.co2Source, QStringLiteral("W"));

    OnModal<TfrmVhcWltpInsUpd> confirmed([&](TfrmVhcWltpInsUpd *w) {
        QDoubleSpinBox *combined = w->nedcFuelCombined;
        combined->setFocus();
        combined->selectAll();
        // Typed with the decimal point of the spin box's own locale.
        QTest::keyClicks(combined, QStringLiteral("6") + combined->locale().decimalPoint() + QStringLiteral("1"));
        QTest::keyClick(combined, Qt::Key_Tab);
        w->eVin->setText(QStringLiteral("MASIK"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(EditVehicleWltpData(TVhcWltpEdit(), data));
    EXPECT_NEAR(data.nedcFuelCombined, 6.1, 1e-9);
    EXPECT_DOUBLE_EQ(data.nedcFuelCity, 6.8);
    // The shown texts are never returned.
    EXPECT_EQ(data.vin, QStringLiteral("WF0FXXWPMFRA41961"));
}

TEST(VhcWltpInsUpd, ViewModeDisablesTheFieldsAndAKnownKeyLocksItsText)
{
    TVhcWltpData data = sample(QStringLiteral("C"));
    OnModal<TfrmVhcWltpInsUpd> view([&](TfrmVhcWltpInsUpd *w) {
        EXPECT_FALSE(w->Value(QStringLiteral("wltp_fe_low"))->isEnabled());
        EXPECT_FALSE(w->nedcFuelUrban->isEnabled());
        EXPECT_FALSE(w->rbCo2fec->isEnabled());
        EXPECT_DOUBLE_EQ(w->Value(QStringLiteral("wltp_fe_low"))->value(), 7.9);
        EXPECT_EQ(w->eOrderNumber->text(), QStringLiteral("UJ-2025-0204"));
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    TVhcWltpEdit how;
    how.mode = 2;
    how.showSource = true;
    EXPECT_FALSE(EditVehicleWltpData(how, data));

    OnModal<TfrmVhcWltpInsUpd> keyed([&](TfrmVhcWltpInsUpd *w) {
        EXPECT_TRUE(w->eVin->isReadOnly());
        EXPECT_FALSE(w->eOrderNumber->isReadOnly());
        EXPECT_TRUE(w->Value(QStringLiteral("wltp_fe_low"))->isEnabled());
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    });
    TVhcWltpEdit modify;
    modify.vinKey = QStringLiteral("16004");
    EXPECT_FALSE(EditVehicleWltpData(modify, data));
}

} // namespace
