// The planning grid: rows of the day, items in the cells they cover, views and steps.

#include "controls/zcalendar.h"
#include "controls/zdateutils.h"

#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct CalendarFixture : ::testing::Test
{
    qiro::DateClock previous;
    std::unique_ptr<TZCalendar> calendar;
    // Wednesday, 12 June 2024.
    const QDate day{2024, 6, 12};

    void SetUp() override
    {
        previous = qiro::SetDateClock([this] { return QDateTime(day, QTime(10, 0)); });
        calendar = std::make_unique<TZCalendar>();
        calendar->resize(800, 500);
        calendar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(calendar.get()));
    }
    void TearDown() override
    {
        calendar.reset();
        qiro::SetDateClock(previous);
    }
    QDateTime at(int hour, int minute, int addDays = 0) const { return QDateTime(day.addDays(addDays), QTime(hour, minute)); }
};

} // namespace

TEST_F(CalendarFixture, TimeScaleGivesTheRowsOfTheDay)
{
    EXPECT_EQ(calendar->rowCount(), 96);
    EXPECT_EQ(calendar->verticalHeaderItem(0)->text(), "00:00");
    EXPECT_EQ(calendar->verticalHeaderItem(95)->text(), "23:45");
    EXPECT_EQ(calendar->DateRange(), QList<QDate>{day});
    // The working day's first row is current.
    EXPECT_EQ(calendar->currentRow(), 32);
    calendar->SetTimeScale(30);
    EXPECT_EQ(calendar->rowCount(), 48);
    EXPECT_EQ(calendar->currentRow(), 16);
}

TEST_F(CalendarFixture, ItemsColourTheirCellsAndShowTheirCaptionInTheFirst)
{
    calendar->AddItem(new TData("1", "Olajcsere", at(8, 0), at(9, 0), Qt::green));
    EXPECT_EQ(calendar->CellText(0, 32), "Olajcsere");
    for (int row = 33; row <= 35; ++row) {
        EXPECT_EQ(calendar->CellText(0, row), "");
        EXPECT_EQ(calendar->CellColor(0, row), QColor(Qt::green));
    }
    EXPECT_EQ(calendar->CellItemCount(0, 36), 0) << "09:00 is not covered";
    EXPECT_EQ(calendar->CellColor(0, 36), calendar->WorkTimeColor);
    EXPECT_EQ(calendar->CellColor(0, 10), calendar->WeekendColor) << "outside working hours";
    // A second, overlapping item added later takes the colour and the cells count two.
    calendar->AddItem(new TData("2", "Fékjavítás", at(8, 30), at(10, 0), Qt::red));
    EXPECT_EQ(calendar->CellColor(0, 34), QColor(Qt::red));
    EXPECT_EQ(calendar->CellItemCount(0, 34), 2);
    EXPECT_EQ(calendar->CellText(0, 34), "Fékjavítás");
    EXPECT_EQ(calendar->GetCellItems(0, 34).size(), 2);
    EXPECT_TRUE(calendar->HintText(0, 34).contains("\rOlajcsere\r"));
    // One that started the day before shows its caption in the first row.
    calendar->AddItem(new TData("3", "Éjszakai mosás", at(22, 0, -1), at(1, 0)));
    EXPECT_EQ(calendar->CellText(0, 0), "Éjszakai mosás");
    EXPECT_EQ(calendar->CellText(0, 1), "");
    // Changing an item refreshes the grid; its end never falls before its start.
    TData *item = calendar->Items(0);
    item->SetEndTime(at(7, 0));
    EXPECT_EQ(item->EndTime(), item->StartTime());
    calendar->ClearData();
    EXPECT_EQ(calendar->ItemCount(), 0);
    EXPECT_EQ(calendar->CellItemCount(0, 32), 0);
}

TEST_F(CalendarFixture, ViewsAndStepsMoveTheRange)
{
    calendar->SetViewType(vtWeek); // Monday to Sunday
    ASSERT_EQ(calendar->DateRange().size(), 7);
    EXPECT_EQ(calendar->DateRange().first(), QDate(2024, 6, 10));
    EXPECT_EQ(calendar->columnCount(), 7);
    EXPECT_TRUE(calendar->findChild<QLabel *>("TopLeft")->text().startsWith("Week:"));
    // Saturday and Sunday are weekend days all day.
    EXPECT_EQ(calendar->CellColor(5, 40), calendar->WeekendColor);
    EXPECT_EQ(calendar->CellColor(2, 40), calendar->WorkTimeColor);
    // Right on the last column moves the range a week on.
    calendar->setCurrentCell(40, 6);
    QTest::keyClick(calendar.get(), Qt::Key_Right);
    EXPECT_EQ(calendar->DateRange().first(), QDate(2024, 6, 17));
    calendar->setCurrentCell(40, 0);
    QTest::keyClick(calendar.get(), Qt::Key_Left);
    EXPECT_EQ(calendar->DateRange().first(), QDate(2024, 6, 10));
    calendar->SetViewType(vtWorkWeek);
    EXPECT_EQ(calendar->DateRange().size(), 5);
    calendar->SetViewType(vtMonth);
    EXPECT_EQ(calendar->DateRange().size(), 30);
    EXPECT_EQ(calendar->DateRange().first(), QDate(2024, 6, 1));
    calendar->NextMonth();
    EXPECT_EQ(calendar->DateRange().size(), 31);
    // A date outside the range brings the range to it and selects the time's row.
    calendar->SetViewType(vtDay);
    calendar->PeriodToCells(nullptr, QTime(14, 20), QDate(2024, 12, 24));
    EXPECT_EQ(calendar->DateRange(), QList<QDate>{QDate(2024, 12, 24)});
    EXPECT_EQ(calendar->currentRow(), 57);
    // Far dates are no problem for the seconds count.
    calendar->AddItem(new TData("x", "Távoli", QDateTime(QDate(2040, 1, 1), QTime(8, 0)),
                                QDateTime(QDate(2040, 1, 1), QTime(9, 0))));
    calendar->PeriodToCells(nullptr, QTime(8, 0), QDate(2040, 1, 1));
    EXPECT_EQ(calendar->CellText(0, 32), "Távoli");
}

TEST_F(CalendarFixture, CustomViewShowsAColumnPerHeader)
{
    calendar->SetViewType(vtCustom);
    EXPECT_EQ(calendar->ViewType(), vtDay) << "no headers: ignored";
    auto *kiss = new THeaderItem("K", "Kiss Péter");
    calendar->AddHeader(kiss);
    calendar->AddHeader(new THeaderItem("N", "Nagy Ödön"));
    calendar->AddHeader(new THeaderItem("S", "Szabó Éva"));
    calendar->AddHeader(new THeaderItem("K", "Másik Kiss")); // same id: refused
    calendar->SetViewType(vtCustom);
    ASSERT_EQ(calendar->columnCount(), 3);
    EXPECT_EQ(calendar->horizontalHeaderItem(1)->text(), "Nagy Ödön");
    EXPECT_TRUE(calendar->findChild<QLabel *>("TopLeft")->text().contains("\r\n"));
    auto *job = new TData("1", "Szerviz", at(9, 0), at(10, 0));
    job->Header = calendar->Headers(1);
    calendar->AddItem(job);
    EXPECT_EQ(calendar->CellText(1, 36), "Szerviz");
    EXPECT_EQ(calendar->CellText(0, 36), "") << "only its header's column";
    THeaderItem *clicked = nullptr;
    int clickedColumn = -1;
    calendar->OnTitleClick = [&](TZCalendar *, THeaderItem *header, int column) {
        clicked = header;
        clickedColumn = column;
    };
    QHeaderView *header = calendar->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    EXPECT_EQ(clicked, kiss);
    EXPECT_EQ(clickedColumn, 0);
    delete calendar->Headers(2);
    EXPECT_EQ(calendar->columnCount(), 2);
}
