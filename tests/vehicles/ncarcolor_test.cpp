// The one-value dialogs offscreen: the amount asked under a caption (a cancel gives 0
// whatever the start value was), and the colour picked from the option catalogue (each
// live colour once, an empty list still closing with an empty name).

#include "../masterdata/registertestsupport.h"

#include "controls/zgrid.h"
#include "vehicles/intake/ncarcolor.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QDoubleSpinBox>

using namespace registertest;

namespace {

class OneValueDialogTest : public RegisterTest
{
protected:
    void SetUp() override
    {
        RegisterTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
};

TEST_F(OneValueDialogTest, TheAmountIsGivenBackOnlyOnOk)
{
    QString caption;
    {
        OnModal<Tget_regado_frm> user([&](Tget_regado_frm *w) {
            caption = w->windowTitle();
            w->ceValue->selectAll();
            qiro::test::typeText(w->ceValue, QStringLiteral("3"));
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
        });
        EXPECT_EQ(qRound(AskRegistrationTax(QStringLiteral("Set the copy count"), 0, 2)), 3);
        EXPECT_TRUE(user.answered());
    }
    EXPECT_EQ(caption, QStringLiteral("Set the copy count"));
    OnModal<Tget_regado_frm> cancel(
        [](Tget_regado_frm *w) { QTest::mouseClick(w->btnCancel, Qt::LeftButton); });
    EXPECT_EQ(AskRegistrationTax(QStringLiteral("Regisztrációs adó"), 2, 125000), 0);
    EXPECT_TRUE(cancel.answered());
}

TEST_F(OneValueDialogTest, ColoursOfTheOptionCatalogue)
{
    QStringList shown;
    QString colour = QStringLiteral("előző");
    {
        OnModal<TfrmNCarBidChooseColor> user([&](TfrmNCarBidChooseColor *w) {
            TZcxGridDBColumn *c = w->tvColors->ColumnByFieldName(QStringLiteral("COLOR"));
            for (int row = 0; row < w->tvColors->RowCount(); ++row)
                shown << w->tvColors->CellText(row, c->Index());
            w->tvColors->SetFocusedRowIndex(1);
            QTest::mouseClick(w->btnChoose, Qt::LeftButton);
        });
        EXPECT_TRUE(ChooseNcarColor(colour));
    }
    // "Magnetic szürke" is deleted in one row and live in another; "Race piros" only deleted.
    // (Other areas' seeds may add live colours after these.)
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{"Fagyfehér", "Magnetic szürke", "Mélyfekete"}));
    EXPECT_EQ(shown.count(QStringLiteral("Magnetic szürke")), 1);
    EXPECT_FALSE(shown.contains(QStringLiteral("Race piros")));
    EXPECT_EQ(colour, QStringLiteral("Magnetic szürke"));
    {
        OnModal<TfrmNCarBidChooseColor> leave([](TfrmNCarBidChooseColor *w) { w->btnExit->click(); });
        EXPECT_FALSE(ChooseNcarColor(colour));
    }
    EXPECT_EQ(colour, QStringLiteral("Magnetic szürke"));
    serverSql(QStringLiteral("update ncar_options set deleted = 'Y'"));
    {
        OnModal<TfrmNCarBidChooseColor> empty([](TfrmNCarBidChooseColor *w) { w->btnChoose->click(); });
        EXPECT_TRUE(ChooseNcarColor(colour));
    }
    EXPECT_TRUE(colour.isEmpty());
}

} // namespace
