// The leave planner against the reference server: the week of the chosen day from its
// Monday with the common row first, a kind painted onto a person's day, the refusals
// (a person's day the common row marks, a right click), the common row writing for the
// chosen business lines, and the item editor writing a day in two parts.

#include "../shell/crmfixture.h"
#include "base/clock.h"
#include "crmmodal.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/lookuphelpers.h"
#include "controls/zcxscheduler.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "crm/leaveplanner.h"
#include "rpc/memtable.h"
#include "framework/ui/zsession.h"
#include "shell/mainform.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

class LeavePlanner : public CrmServerSuite
{
protected:
    void open(const QString &user = QStringLiteral("kissa"),
              const QString &password = QStringLiteral("secret"))
    {
        login(user, password);
        window = std::make_unique<Tholidays_frm>();
        window->resize(1200, 600);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        CrmServerSuite::TearDown();
    }
    int rowOf(const QString &name) const
    {
        for (int r = 0; r < window->tv->RowCount(); ++r)
            if (window->tv->CellText(r, 0) == name)
                return r;
        return -1;
    }
    int legendRow(int kind) const
    {
        for (int i = 0; i < window->g_colors->count(); ++i)
            if (window->g_colors->item(i)->data(Qt::UserRole).toInt() == kind)
                return i;
        return -1;
    }
    void chooseKind(int kind)
    {
        QListWidgetItem *item = window->g_colors->item(legendRow(kind));
        QTest::mouseClick(window->g_colors->viewport(), Qt::LeftButton, {},
                          window->g_colors->visualItemRect(item).center());
    }
    void clickDay(int row, int day, Qt::MouseButton button = Qt::LeftButton)
    {
        const QRect rect = window->tv->visualRect(window->tv->model()->index(row, day));
        QTest::mouseClick(window->tv->viewport(), button, {}, rect.center());
    }
    // The business lines of the keys, chosen in the drop-down as a user does.
    void chooseLines(const QString &keys)
    {
        window->dbc_agazat->DropDown();
        window->dbc_agazat->GetCheckedList()->Clear();
        CheckComboSelectKeys(window->dbc_agazat, keys, QStringLiteral(","), true);
        window->dbc_agazat->CloseUp(true);
    }
    static int count(const QString &sql) { return serverRow(sql).at(0).toVariant().toInt(); }
    static QString day(const QDate &d) { return d.toString(Qt::ISODate); }
    std::unique_ptr<Tholidays_frm> window;
};

TEST_F(LeavePlanner, ShowsTheWeekFromItsMondayAndPaintsAKindOntoAPersonsDay)
{
    open();
    const QDate today = qiro::ClockToday();
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    EXPECT_EQ(window->Monday(), monday);
    // The day is named in the program's format settings (a Hungarian workstation's).
    EXPECT_TRUE(window->tv->GetColumn(1)->Caption().contains(QStringLiteral("hétfő")))
        << window->tv->GetColumn(1)->Caption().toStdString();
    ASSERT_GT(window->tv->RowCount(), 2);
    EXPECT_EQ(window->m_cus()->ValueAt(window->tv->RowPosition(0), window->m_cus()->FieldByName("x")).toInt(), 0);
    // The demo leave of Kiss Anna on Wednesday, named and coloured by its kind.
    const int anna = rowOf(QStringLiteral("Kiss Anna"));
    ASSERT_GE(anna, 0);
    EXPECT_EQ(window->tv->CellText(anna, 3), QStringLiteral("Szabadság"));

    // A Sunday belongs to the week before it.
    const QDate sunday = monday.addDays(13);
    window->SelectDay(sunday);
    EXPECT_EQ(window->Monday(), sunday.addDays(-6));
    window->SelectDay(today);

    // Training (4) painted onto Anna's Friday.
    chooseKind(4);
    EXPECT_EQ(window->ChosenKind(), 4);
    clickDay(anna, 5);
    EXPECT_EQ(window->ChosenKind(), -1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worker_schedule where cus_link_id = 2 and type_id = 4 and "
                                   "substr(w_start, 1, 10) = '%1'")
                        .arg(day(monday.addDays(4)))),
              1);
    EXPECT_EQ(window->m_cus()->ValueAt(window->tv->RowPosition(anna), window->m_cus()->FieldByName("type_5")).toInt(), 4);

    // A right click after choosing a kind writes nothing.
    const int before = count(QStringLiteral("select count(*) from worker_schedule"));
    chooseKind(4);
    clickDay(anna, 6, Qt::RightButton);
    EXPECT_EQ(window->ChosenKind(), -1);
    clickDay(anna, 6);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worker_schedule")), before);
}

// The caption above the business lines shows whole as the sales manager opens the planner: the marks of its
// "Ü" are drawn, not cut off ("Uzletág"), and the list under it keeps its place below the caption.
TEST_F(LeavePlanner, TheBusinessLinesCaptionShowsTheAccentOfItsCapital)
{
    open(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    const QString caption = QStringLiteral("Üzletág");
    QLabel *label = nullptr;
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisible() && l->text() == caption)
            label = l;
    ASSERT_NE(label, nullptr);
    QIRO_WAIT_TRUE(qiro::test::LabelInkRows(label) == qiro::test::FreeInkRows(label), 5000);
    EXPECT_LE(label->geometry().bottom(), window->dbc_agazat->geometry().top());
}

// A weekend switch is written for the session's make where the main window shows its make
// field, and for every make where it does not.
TEST_F(LeavePlanner, AWeekendSwitchIsWrittenForTheSessionsMakeWhereTheMainWindowShowsIt)
{
    keepRows(QStringLiteral("system_params"), QStringLiteral("code in ('work_in_saturday', 'work_in_sunday')"));
    keepRows(QStringLiteral("system_params_brand"));
    open(QStringLiteral("admin"), QStringLiteral("admin"));
    const int brand = count(QStringLiteral("select min(brand_id) from site_brand"));
    ASSERT_GT(brand, 0);
    shelltest::Client &client = clients.back();
    client.dataModule->SetCurrentBrand(brand, QStringLiteral("make"));
    // The main window only for its make field: it needs an application session of its own.
    TZApplicationSession mainSession(s_server->url(), nullptr);
    TMainForm main(&mainSession, client.dataModule.get());
    ASSERT_NE(main.e_brand, nullptr);
    const QString forMake = QStringLiteral("select count(*) from system_params_brand b join system_params p on "
                                           "p.param_id = b.param_id where p.code = '%1' and b.brand_id = %2 and "
                                           "b.flag = 'y'");
    const QString forAll = QStringLiteral("select count(*) from system_params where code = '%1' and flag = 'y'");

    main.e_brand->setVisible(true);
    ASSERT_FALSE(window->work_in_saturday->isChecked());
    QTest::mouseClick(window->work_in_saturday, Qt::LeftButton);
    EXPECT_EQ(count(forMake.arg(QStringLiteral("work_in_saturday")).arg(brand)), 1);
    EXPECT_EQ(count(forAll.arg(QStringLiteral("work_in_saturday"))), 0);

    main.e_brand->setVisible(false);
    ASSERT_FALSE(window->work_in_sunday->isChecked());
    QTest::mouseClick(window->work_in_sunday, Qt::LeftButton);
    EXPECT_EQ(count(forAll.arg(QStringLiteral("work_in_sunday"))), 1);
    EXPECT_EQ(count(forMake.arg(QStringLiteral("work_in_sunday")).arg(brand)), 0);
}

TEST_F(LeavePlanner, TheCommonRowWritesForTheChosenLinesAndBlocksLeaveOnItsDays)
{
    open();
    const QDate monday = window->Monday();
    // Only the sales line (1): its workers are Rendszergazda and Kiss Anna.
    chooseLines(QStringLiteral("1"));
    EXPECT_EQ(window->dbc_agazat->DisplayText(), QStringLiteral("Új autó értékesítés"));
    EXPECT_EQ(window->SectorCondition(), QStringLiteral(" and cl.agazat_id = 1"));
    EXPECT_EQ(rowOf(QStringLiteral("Nagy Béla")), -1);
    ASSERT_GE(rowOf(QStringLiteral("Kiss Anna")), 0);

    // Leave (2) on the common row's Tuesday: every worker of the line gets it, and the other
    // lines' workers nothing (the demo may have their rows on that day already).
    const QString tuesday = day(monday.addDays(1));
    const QString otherLines = QStringLiteral("select count(*) from worker_schedule where substr(w_start, 1, 10) = "
                                              "'%1' and cus_link_id in (3, 4)")
                                   .arg(tuesday);
    const int otherLinesBefore = count(otherLines);
    chooseKind(2);
    clickDay(0, 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worker_schedule where type_id = 2 and substr(w_start, 1, 10) = "
                                   "'%1' and cus_link_id in (1, 2)")
                        .arg(tuesday)),
              2);
    EXPECT_EQ(count(otherLines), otherLinesBefore);
    // The common row holds the day now: sick leave (3) on a person's Tuesday is refused.
    const int written = count(QStringLiteral("select count(*) from worker_schedule"));
    chooseKind(3);
    clickDay(rowOf(QStringLiteral("Kiss Anna")), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worker_schedule")), written);
    // A kind above 3 is refused on the common row.
    chooseKind(4);
    clickDay(0, 4);
    EXPECT_EQ(count(QStringLiteral("select count(*) from worker_schedule")), written);

    // Two lines are named as several; Delete clears the choice and lists every line again.
    chooseLines(QStringLiteral("1,2"));
    EXPECT_EQ(window->dbc_agazat->DisplayText(), QStringLiteral("<Multiple Selected>"));
    EXPECT_EQ(window->SectorCondition(), QStringLiteral(" and cl.agazat_id in(2,1)"));
    window->dbc_agazat->setFocus();
    QTest::keyClick(window->dbc_agazat, Qt::Key_Delete);
    EXPECT_EQ(window->SectorCondition(), QString());
    EXPECT_GE(rowOf(QStringLiteral("Nagy Béla")), 0);
}

TEST_F(LeavePlanner, TheItemEditorWritesTheFirstPartOverTheItemAndInsertsTheSecond)
{
    open();
    const int bela = rowOf(QStringLiteral("Nagy Béla"));
    ASSERT_GE(bela, 0);
    const QDate thursday = window->Monday().addDays(3);
    clickDay(bela, 4);
    OnModalWindow<Tholiday_item_frm> edit([&](Tholiday_item_frm *item) {
        // The demo training of the morning is there; the afternoon becomes leave of
        // kind 5 is not offered: the legend leaves 2 and 3 out.
        EXPECT_EQ(item->cal->EventCount(), 1);
        for (int i = 0; i < item->g_colors->count(); ++i) {
            EXPECT_NE(item->g_colors->item(i)->data(Qt::UserRole).toInt(), 2);
            EXPECT_NE(item->g_colors->item(i)->data(Qt::UserRole).toInt(), 3);
        }
        item->cal->SelectEvent(-1);
        item->cal->SelectTime(QDateTime(thursday, QTime(13, 0)), QDateTime(thursday, QTime(15, 0)), 0);
        item->g_colorsCellClick(0);
        EXPECT_EQ(item->cal->EventCount(), 2);
        QTest::mouseClick(item->b_save, Qt::LeftButton);
    });
    QTest::mouseClick(window->ZButton1, Qt::LeftButton);
    EXPECT_TRUE(edit.answered());
    EXPECT_EQ(count(QStringLiteral("select count(*) from worker_schedule where cus_link_id = 3 and substr(w_start, 1, "
                                   "10) = '%1'")
                        .arg(day(thursday))),
              2);
    EXPECT_EQ(count(QStringLiteral("select type_id from worker_schedule where guid = 'WS-0061'")), 4);
    // A person's day without a date typed shows no text afterwards.
    EXPECT_EQ(window->tv->CellText(bela, 4), QString());
}

} // namespace
