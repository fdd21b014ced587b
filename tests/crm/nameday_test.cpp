// The name days window on the reference server's name days, driven by clicks.

#include "../shell/crmfixture.h"
#include "controls/zbuttons.h"
#include "controls/zmonthcalendar.h"
#include "crm/nameday.h"
#include "widgets/widgettestsupport.h"

#include <QLabel>
#include <QSpinBox>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

class NamedayWindow : public CrmServerSuite
{
};

QPoint cellCentre(TZMonthCalendar2 *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

TEST_F(NamedayWindow, ClickingADayShowsItsNamesAndTheMonthButtonsStep)
{
    login();
    Tnameday_frm window;
    window.nameday_init();
    window.Calendar->SetSelectedDate(QDate(2026, 6, 1));
    ASSERT_TRUE(qiro::test::showAndActivate(&window));
    // 24 June (János) and 27 December (János) are name days of the demo data.
    const int first = window.Calendar->FirstCellDay();
    const int offset = 24 - first;
    QTest::mouseClick(window.Calendar->viewport(), Qt::LeftButton, {},
                      cellCentre(window.Calendar, offset / 7 + 1, offset % 7));
    EXPECT_EQ(window.Calendar->SelectedDate(), QDate(2026, 6, 24));
    EXPECT_EQ(window.lb_name->text(), QStringLiteral("János"));
    EXPECT_EQ(window.spe_year->value(), 2026);

    // An empty cell cannot be chosen.
    QTest::mouseClick(window.Calendar->viewport(), Qt::LeftButton, {}, cellCentre(window.Calendar, 6, 6));
    EXPECT_EQ(window.Calendar->SelectedDate(), QDate(2026, 6, 24));

    qiro::test::click(window.bNext);
    qiro::test::click(window.bNext);
    EXPECT_EQ(window.Calendar->SelectedDate(), QDate(2026, 8, 24));
    EXPECT_TRUE(window.lb_name->text().isEmpty());
    window.Calendar->SetSelectedDate(QDate(2026, 4, 1));
    EXPECT_EQ(window.lb_name->text(), QStringLiteral("D'Artagnan"));

    // The year box on 29 February of a leap year goes to the 28th.
    window.Calendar->SetSelectedDate(QDate(2028, 2, 29));
    window.spe_year->setValue(2027);
    EXPECT_EQ(window.Calendar->SelectedDate(), QDate(2027, 2, 28));
    EXPECT_EQ(NamedaysOfDate(QStringLiteral(","), QDate(2031, 1, 21)), QStringLiteral("Ágnes"));
}

} // namespace
