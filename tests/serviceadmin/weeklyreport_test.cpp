// The weekly service report: the week arithmetic and the rates on their own, and the
// window against the reference server: the day rows SERVICE_WEEK writes from the repair
// orders it seeds, the sheet's columns, the print and the workbook.

#include "../documents/documentstestsupport.h"
#include "../repairorder/workformfixture.h"

#include "base/formatsettings.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/weekreport.h"
#include "serviceadmin/reports/weeklyreport.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

using namespace qiro::serviceadmin;

namespace {

TEST(WeekReportCore, WeeksRunMondayToSundayAndRatesGuardAgainstZero)
{
    // Last week from any day of this week (2026-12-14 is a Monday).
    for (int d = 0; d < 7; ++d) {
        const auto [from, to] = WeekReportLastWeek(QDate(2026, 12, 14).addDays(d));
        EXPECT_EQ(from, QDate(2026, 12, 7)) << d;
        EXPECT_EQ(to, QDate(2026, 12, 13)) << d;
    }
    const struct
    {
        QDate typed, monday;
    } mondays[] = {{QDate(2026, 12, 16), QDate(2026, 12, 14)},
                   {QDate(2026, 12, 14), QDate(2026, 12, 14)},
                   {QDate(2026, 12, 20), QDate(2026, 12, 21)}, // a Sunday goes on
                   {QDate(2027, 1, 1), QDate(2026, 12, 28)}};  // across the year end
    for (const auto &c : mondays)
        EXPECT_EQ(WeekReportMonday(c.typed), c.monday) << c.typed.toString().toStdString();

    const QChar point = TFormatSettings::Current().DecimalSeparator;
    EXPECT_EQ(WeekReportRate(3, 8), QStringLiteral("37") + point + QStringLiteral("50 %"));
    EXPECT_EQ(WeekReportRate(0, 8), QStringLiteral("0"));
    EXPECT_EQ(WeekReportRate(3, 0), QStringLiteral("0"));
    EXPECT_EQ(WeekReportQuotient(7, 2), QStringLiteral("3") + point + QStringLiteral("50"));
    EXPECT_EQ(WeekReportQuotient(1, 3), QStringLiteral("0") + point + QStringLiteral("33"));

    // Rows are placed by their day: a missing Tuesday stays empty, the total goes last.
    const QList<QVariantMap> rows{
        {{QStringLiteral("ADATE"), QStringLiteral("2026-12-07 00:00:00")}, {QStringLiteral("DAY"), QStringLiteral("Hétfő")}},
        {{QStringLiteral("ADATE"), QStringLiteral("2026-12-09 00:00:00")}, {QStringLiteral("DAY"), QStringLiteral("Szerda")}},
        {{QStringLiteral("ADATE"), QStringLiteral("2026-12-13 00:00:00")}, {QStringLiteral("DAY"), QStringLiteral("Vasárnap")}},
        {{QStringLiteral("ADATE"), QStringLiteral("2026-12-13 00:00:00")}, {QStringLiteral("DAY"), QStringLiteral("Összesen")}}};
    const auto columns = WeekReportColumns(rows);
    EXPECT_EQ(columns[0].value(QStringLiteral("DAY")).toString(), QStringLiteral("Hétfő"));
    EXPECT_TRUE(columns[1].isEmpty());
    EXPECT_EQ(columns[2].value(QStringLiteral("DAY")).toString(), QStringLiteral("Szerda"));
    EXPECT_EQ(columns[6].value(QStringLiteral("DAY")).toString(), QStringLiteral("Összesen"));
    ASSERT_EQ(WeekReportLines().size(), size_t(45));
    EXPECT_EQ(WeekReportLines().front().row, 6);
    EXPECT_EQ(WeekReportLines().back().row, 50);
}

class WeeklyReportWindow : public workformtest::WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
    }

    // A repair order of this suite in a week no demo reaches (Monday 3 March 2031), with
    // a labour line of 2 hours at 10000 and the deadline on that Wednesday afternoon.
    void seed(int id, const QString &opened, const QString &closed, int payType = 1)
    {
        serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                                 "cre_date, close_date, proposed_date, wkstat_id, wptype_id, payer, owner, site_id, "
                                 "brand_id) values (%1, null, 'WRP', 2031, %1, '%2', %3, '2031-03-05 16:00:00', 4, "
                                 "%4, 2, 2, %5, %6)")
                      .arg(id)
                      .arg(opened)
                      .arg(closed.isEmpty() ? QStringLiteral("null") : u'\'' + closed + u'\'')
                      .arg(payType)
                      .arg(site())
                      .arg(dm->CurrentBrandId()));
        serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, job_status, orign_id) values "
                                 "(%1, %1, 'Szerviz', 4, 3)")
                      .arg(id));
        serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, "
                                 "quantity, price, discount, tax_rate, item_no, wkstat_id) values (%1, %1, 2, "
                                 "'Munkadíj', 2, 10000, 0, 27, 1, 4)")
                      .arg(id));
    }
};

TEST_F(WeeklyReportWindow, TheWeeksFiguresFromTheRepairOrdersPrintAndFillAWorkbook)
{
    // Monday: two orders opened, one from a booking; Tuesday a warranty order. Wednesday
    // the first is closed by its deadline and invoiced; Thursday the warranty order is
    // closed, late.
    seed(14991, QStringLiteral("2031-03-03 08:00:00"), QStringLiteral("2031-03-05 12:00:00"));
    seed(14992, QStringLiteral("2031-03-03 09:00:00"), QString());
    seed(14993, QStringLiteral("2031-03-04 09:00:00"), QStringLiteral("2031-03-06 12:00:00"), 3);
    serverSql(QStringLiteral("update workform set adv_book_id = 14992 where wkf_id = 14992"));
    serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, cus_id, create_date, "
                             "wkf_id) values (14991, 1, 'WRPZ', 2, '2031-03-05 13:00:00', 14991)"));

    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    QStringList opened;
    const auto previousOpen = GridOpenFileHook();
    const auto previousPdfOpen = Tfrm_choose_printer::OpenFileHook();
    GridOpenFileHook() = [&opened](const QString &f) { opened << f; };
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] {
        GridOpenFileHook() = previousOpen;
        Tfrm_choose_printer::OpenFileHook() = previousPdfOpen;
        TPrinterBackend::Set(previousPrinters);
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("heti.pdf"));
    bool reached = false;
    choosertest::OnModal<Tweekly_report_frm> drive([&](Tweekly_report_frm *w) {
        reached = true;
        // Opening shows last week, Monday to Sunday; up once is this week, not further.
        const QDate monday = qiro::ToQDate(w->dattol->Date());
        EXPECT_EQ(monday.dayOfWeek(), 1);
        EXPECT_EQ(qiro::ToQDate(w->datig->Date()), monday.addDays(6));
        w->ZUpDown1->stepUp();
        EXPECT_EQ(qiro::ToQDate(w->dattol->Date()), monday.addDays(7));
        w->ZUpDown1->stepUp();
        EXPECT_EQ(w->ZUpDown1->value(), 1);
        // A Wednesday typed moves to its Monday.
        w->dattol->SetDate(qiro::ToDateTime(QDate(2031, 3, 5)));
        EXPECT_EQ(qiro::ToQDate(w->dattol->Date()), QDate(2031, 3, 3));
        EXPECT_EQ(qiro::ToQDate(w->datig->Date()), QDate(2031, 3, 9));
        s_server->journal(true);
        ASSERT_TRUE(w->osszesen(false)) << dialogs.messages().join(u'|').toStdString();
        const QChar point = TFormatSettings::Current().DecimalSeparator;
        const struct
        {
            int row, column;
            QString text;
        } cells[] = {{5, 1, QStringLiteral("Hétfő")},
                     {5, 7, QStringLiteral("Összesen")},
                     {7, 1, QStringLiteral("2")},  // visiting customers
                     {7, 2, QStringLiteral("1")},
                     {7, 7, QStringLiteral("3")},
                     {8, 1, QStringLiteral("1")},  // booked
                     {9, 1, QStringLiteral("50") + point + QStringLiteral("00 %")},
                     {9, 2, QStringLiteral("0")},
                     {42, 3, QStringLiteral("1")}, // closed
                     {42, 4, QStringLiteral("1")},
                     {24, 3, QStringLiteral("1")}, // on time
                     {24, 4, QStringLiteral("0")},
                     {39, 3, QStringLiteral("2")}, // invoiced hours
                     {39, 4, QStringLiteral("2")}, // warranty hours
                     {39, 7, QStringLiteral("4")},
                     {46, 3, QStringLiteral("2") + point + QStringLiteral("00")},
                     {31, 1, QStringLiteral("0")},
                     {6, 0, QStringLiteral("ÜGYFÉL BEJELENTKEZÉS")}};
        for (const auto &c : cells)
            EXPECT_EQ(w->SheetText(c.row, c.column), c.text) << c.row << "/" << c.column;
        EXPECT_EQ(w->SheetText(3, 0), w->dattol->text());
        EXPECT_TRUE(QFileInfo::exists(w->LastWorkbook()));
        EXPECT_EQ(opened, QStringList{w->LastWorkbook()});

        // The sheet printed: the title, the day heads and the figures.
        choosertest::OnModal<Tfrm_choose_printer> answer([&](Tfrm_choose_printer *d) {
            d->e_filename->setText(pdf);
            QTest::mouseClick(d->b_pdf, Qt::LeftButton);
        });
        QTest::mouseClick(w->listaBitBtn, Qt::LeftButton);
        EXPECT_TRUE(answer.answered());
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_weekly_report"), {}, QString(), QStringLiteral("Open_weekly_report")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(reached);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *shown : {"Szerviz heti riport", "Hétfő", "Összesen", "Bejelentkezési arány", "50"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.toStdString();
}

} // namespace
