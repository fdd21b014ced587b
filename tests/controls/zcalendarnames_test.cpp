// The calendar widgets name months and days in the program's format settings, not in
// the language of the system's locale.

#include "base/formatsettings.h"
#include "controls/zmultidatecalendar.h"
#include "controls/zpickdate.h"

#include <QLocale>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(CalendarNames, CalendarsNameMonthsAndDaysInTheProgramsLanguageWhateverTheSystemLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    {
        TZMultiDateCalendar multi;
        multi.setSelectedDate(QDate(2024, 3, 14));
        const auto *month = multi.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text(), QStringLiteral("március"));
        EXPECT_EQ(multi.firstDayOfWeek(), Qt::Monday);

        TZPickDateCalendar pick;
        EXPECT_EQ(pick.locale().dayName(1, QLocale::LongFormat), QStringLiteral("hétfő"));
    }
    QLocale::setDefault(previous);
}
