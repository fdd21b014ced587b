// The weekly service report: the week arithmetic and the rates on their own, and the
// window against the reference server: the day rows SERVICE_WEEK writes from the repair
// orders it seeds, the sheet's columns, the print and the workbook.

#include "../base/testlanguagesource.h"
#include "../documents/documentstestsupport.h"
#include "base/datetext.h"
#include "pdfread.h"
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
#include "serviceadmin/reports/weeklydetails.h"
#include "serviceadmin/reports/weeklyreport.h"
#include "repairorder/neighbours.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QFileInfo>
#include <functional>
#include <memory>
#include <vector>
#include <QJsonArray>
#include <QProcess>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>

using namespace qiro::serviceadmin;

namespace {

// Checks the report's date and number rules on plain values, with no fixture, login or window, so
// a failure here points at the calculation. The fixtures further down seed repair orders, run the
// same rules through the window and compare the sheet, the printed PDF and the data sets with
// figures that can be worked out by hand from the seeded rows.
TEST(WeekReportCore, WeeksRunMondayToSundayAndRatesGuardAgainstZero)
{
    // Last week from any day of this week (2026-12-14 is a Monday).
    for (int d = 0; d < 7; ++d) {
        // The days run from Monday 14 to Sunday 20 December, and all seven must give 7 to 13
        // December. A Sunday therefore still belongs to the week it ends, unlike in
        // WeekReportMonday below, which carries a Sunday forward.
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

    // The separator is taken from the current settings, so the expected texts hold with a comma as
    // well as with a point.
    const QChar point = TFormatSettings::Current().DecimalSeparator;
    // 3 / 8 is 37.5 per cent, written with two decimals. When either number is zero the result is
    // a bare "0", without decimals or a per cent sign; the sheet checks further down rely on this
    // too.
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
    // A row's place is its distance from the Monday: 9 December lands at index 2 and leaves index
    // 1, the Tuesday, empty. The Sunday row and the total carry the same date, so the date alone
    // can't part them; index 6 has to hold the total.
    const auto columns = WeekReportColumns(rows);
    EXPECT_EQ(columns[0].value(QStringLiteral("DAY")).toString(), QStringLiteral("Hétfő"));
    EXPECT_TRUE(columns[1].isEmpty());
    EXPECT_EQ(columns[2].value(QStringLiteral("DAY")).toString(), QStringLiteral("Szerda"));
    EXPECT_EQ(columns[6].value(QStringLiteral("DAY")).toString(), QStringLiteral("Összesen"));
    // From row 6 to row 50 there are 50 - 6 + 1 = 45 rows, which matches the number of lines.
    ASSERT_EQ(WeekReportLines().size(), size_t(45));
    EXPECT_EQ(WeekReportLines().front().row, 6);
    EXPECT_EQ(WeekReportLines().back().row, 50);
}

// Common ground of the window tests: SetUp logs in through logIn() and then registers the module.
// Used directly, it gives the suite's default user, whom the server refuses the statistics;
// WeeklyReportRun replaces the login and nothing else.
class WeeklyReportWindow : public workformtest::WorkformSuite
{
protected:
    // Virtual so that a derived fixture can choose the user while SetUp keeps its order; by the
    // time SetUp runs the object is complete, so the override is the one called.
    virtual void logIn() { login(); }

    void SetUp() override
    {
        WorkformSuite::SetUp();
        logIn();
        RegisterServiceAdminModule();
    }

    // A repair order of this suite in a week no demo reaches (Monday 3 March 2031), with
    // a labour line of 2 hours at 10000 and the deadline on that Wednesday afternoon.
    void seed(int id, const QString &opened, const QString &closed, int payType = 1)
    {
        // One id serves as the order's key and serial and as the key of its job and its labour
        // line, so seeding the same id again replaces the rows instead of adding more. The quotes
        // around the closing date are added with the value and not in the statement, because an
        // empty date has to become a real null, which leaves the order open.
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

// The week's figures are written by the report's run, the service statistics' (its menu
// item asks that right): the administrator of the demo holds it, the service advisor does not.
class WeeklyReportRun : public WeeklyReportWindow
{
protected:
    void logIn() override { login(QStringLiteral("admin"), s_server->adminPassword()); }
};

// The window's checks run inside the answer, while TModuleOpeners::Run is still waiting for the
// window to close; the PDF is read after it returns. Three orders are enough for each figure to be
// followed back to its row.
TEST_F(WeeklyReportRun, TheWeeksFiguresFromTheRepairOrdersPrintAndFillAWorkbook)
{
    // Monday: two orders opened, one from a booking; Tuesday a warranty order. Wednesday
    // the first is closed by its deadline and invoiced; Thursday the warranty order is
    // closed, late.
    seed(14991, QStringLiteral("2031-03-03 08:00:00"), QStringLiteral("2031-03-05 12:00:00"));
    // The empty closing date leaves this order open, so it counts as opened on Monday and is
    // missing from the closed orders of every day.
    seed(14992, QStringLiteral("2031-03-03 09:00:00"), QString());
    seed(14993, QStringLiteral("2031-03-04 09:00:00"), QStringLiteral("2031-03-06 12:00:00"), 3);
    // Sets the booking that seed() has no argument for. It makes one of Monday's two orders a
    // booked one, hence the expected rate of 1 / 2 = 50.00 per cent.
    serverSql(QStringLiteral("update workform set adv_book_id = 14992 where wkf_id = 14992"));
    // Only the first order gets an invoice. The warranty order's 2 hours are expected without one,
    // on Thursday, the day it was closed.
    serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, cus_id, create_date, "
                             "wkf_id) values (14991, 1, 'WRPZ', 2, '2031-03-05 13:00:00', 14991)"));

    // Declared before the guard, so it is destroyed after it: the backend set below points at this
    // local object and has to be put back while the object still exists.
    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    QStringList opened;
    // Plain auto drops the reference, so this keeps a copy of the earlier hook and not a second
    // name for the one replaced below.
    const auto previousOpen = GridOpenFileHook();
    const auto previousPdfOpen = Tfrm_choose_printer::OpenFileHook();
    // A finished workbook is noted here instead of being opened, and the PDF's hook does nothing,
    // so no viewer starts during the test.
    GridOpenFileHook() = [&opened](const QString &f) { opened << f; };
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] {
        GridOpenFileHook() = previousOpen;
        Tfrm_choose_printer::OpenFileHook() = previousPdfOpen;
        TPrinterBackend::Set(previousPrinters);
    });
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("heti.pdf"));
    // An assertion that fails inside the answer leaves only the answer, and one that never runs
    // fails nothing. The flag lets the test itself see that the window came up.
    bool reached = false;
    choosertest::OnModal<Tweekly_report_frm> drive([&](Tweekly_report_frm *w) {
        reached = true;
        // Opening shows last week, Monday to Sunday; up once is this week, not further.
        const QDate monday = qiro::ToQDate(w->dattol->Date());
        EXPECT_EQ(monday.dayOfWeek(), 1);
        EXPECT_EQ(qiro::ToQDate(w->datig->Date()), monday.addDays(6));
        // The first step moves the week on by seven days and brings the value to 1; the second
        // leaves it at 1, the top of its range.
        w->ZUpDown1->stepUp();
        EXPECT_EQ(qiro::ToQDate(w->dattol->Date()), monday.addDays(7));
        w->ZUpDown1->stepUp();
        EXPECT_EQ(w->ZUpDown1->value(), 1);
        // A Wednesday typed moves to its Monday.
        w->dattol->SetDate(qiro::ToDateTime(QDate(2031, 3, 5)));
        EXPECT_EQ(qiro::ToQDate(w->dattol->Date()), QDate(2031, 3, 3));
        EXPECT_EQ(qiro::ToQDate(w->datig->Date()), QDate(2031, 3, 9));
        s_server->journal(true);
        // Fills the sheet and also writes the workbook checked below. It is an assertion because
        // without the run none of the cells could be compared.
        ASSERT_TRUE(w->osszesen(false)) << dialogs.messages().join(u'|').toStdString();
        const QChar point = TFormatSettings::Current().DecimalSeparator;
        // Column 0 holds the headings, 1 to 6 Monday to Saturday and 7 the total. With the
        // deadline on Wednesday at 16:00, the order closed that day at 12:00 is on time, so row 24
        // has 1 in column 3, and the one closed on Thursday is late, so column 4 has 0. Row 39 has
        // 2 hours on each of these days and 4 in the total. Tuesday's rate is 0 of 1 and so a bare
        // "0".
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
        // Comparing the whole list also shows that the workbook was opened once and not twice.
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
    // The window is opened by its menu command and not by a direct call, so the opener the module
    // registered is exercised as well.
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_weekly_report"), {}, QString(), QStringLiteral("Open_weekly_report")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(reached);
    const QString printed = qiro::test::PdfLayoutText(pdf);
    for (const char *shown : {"Szerviz heti riport", "Hétfő", "Összesen", "Bejelentkezési arány", "50", "Lapszám: 1"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(shown))) << shown << "\n" << printed.toStdString();

    // A rule parts a section's rates from its counts, and only there: above the booking
    // rate, not between the two counts over it.
    const QList<qiro::test::PdfWord> words = qiro::test::PdfWords(pdf);
    // One word is picked from each of three neighbouring headings; a word that isn't found gives
    // null, which the assertion stops before the boxes are used.
    const qiro::test::PdfWord *visiting = qiro::test::FindWord(words, QStringLiteral("látogató"));
    const qiro::test::PdfWord *booked = qiro::test::FindWord(words, QStringLiteral("bejelentett"));
    const qiro::test::PdfWord *rate = qiro::test::FindWord(words, QStringLiteral("Bejelentkezési"));
    ASSERT_TRUE(visiting && booked && rate);
    // Only the rate's page is drawn, and the gaps above are measured on it too, so the three
    // headings have to share that page.
    const qiro::test::PdfPageImage page = qiro::test::PdfPageGray(pdf, rate->page, 200);
    // The strip between two lines of text: it starts at the left edge of the rate's heading, is
    // 120 wide and reaches from the bottom of the upper word to the top of the lower, so the
    // letters themselves stay out of it.
    const auto gap = [&](const qiro::test::PdfWord *above, const qiro::test::PdfWord *below) {
        return QRectF(rate->box.left(), above->box.bottom(), 120, below->box.top() - above->box.bottom());
    };
    // A rule darkens nearly the whole width of one pixel row, hence more than 0.9 of it; the strip
    // between the two counts must stay under 0.2.
    EXPECT_GT(qiro::test::PdfDarkestRowShare(page, gap(booked, rate)), 0.9);
    EXPECT_LT(qiro::test::PdfDarkestRowShare(page, gap(visiting, booked)), 0.2);
}

} // namespace

namespace {

TEST_F(WeeklyReportWindow, AServerRefusalOfTheWeeksFiguresIsShownUnderItsOwnHeading)
{
    // The service advisor may not run the statistics: the server refuses the run.
    TestLanguageSource language;
    // The heading is given here so that the check doesn't depend on the texts stored on the
    // server; language 0 picks the first text of the pair.
    language.Put(1001098, {QStringLiteral("Adatbázis hiba:"), QString()});
    language.SetActiveLanguage(0);
    // Starts as true, so the false expected below can only come from the run itself.
    bool reached = false, printed = true;
    choosertest::OnModal<Tweekly_report_frm> drive([&](Tweekly_report_frm *w) {
        reached = true;
        printed = w->osszesen(true);
        w->reject();
    });
    ShowWeeklyServiceReport();
    ASSERT_TRUE(reached);
    EXPECT_FALSE(printed);
    // Asserted and not merely expected, because last() may not be called on an empty list.
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().startsWith(QStringLiteral("Adatbázis hiba: ")))
        << dialogs.messages().last().toStdString();
}

// The same print button that printed the sheet above leads, with details ticked, to the details
// window and then to two printed lists. The seeded rows cover an order on an invoice and an order
// on an internal voucher, which reach the closed list by different tables.
TEST_F(WeeklyReportWindow, DetailsListTheWeeksOpenedAndClosedRepairOrdersAndPrintTheirDays)
{
    // Week of Monday 7 April 2031. 14981 (Monday) came from a booking with a tender and
    // an inspection, its car's earlier order 14982 closed three days before: a repeated
    // repair. 14983 (Tuesday) has two parts at once and was closed after its estimate.
    for (int car : {14981, 14983})
        serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number) values (%1, "
                                 "'WRD-%1', 'VINWRD%1')")
                      .arg(car));
    // Writes an order and its job under one id, which is why the work items below can name the
    // order's number as their job. The last argument is the set list of an update, for columns
    // that just one order needs; left empty, no update is run.
    const auto order = [&](int id, int car, const QString &opened, const QString &closed, const QString &extra) {
        serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, "
                                 "cre_date, close_date, wkstat_id, wptype_id, worktype_id, payer, owner, site_id, "
                                 "brand_id) values (%1, %2, 'WRD', 2031, %1, '%3', %4, 4, 1, 1, 2, 2, %5, %6)")
                      .arg(id)
                      .arg(car)
                      .arg(opened, closed.isEmpty() ? QStringLiteral("null") : u'\'' + closed + u'\'')
                      .arg(site())
                      .arg(dm->CurrentBrandId()));
        if (!extra.isEmpty())
            serverSql(QStringLiteral("update workform set %1 where wkf_id = %2").arg(extra).arg(id));
        serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, job_status, orign_id, "
                                 "worktype_id) values (%1, %1, 'Szerviz', 4, 3, 1)")
                      .arg(id));
    };
    order(14981, 14981, QStringLiteral("2031-04-07 09:00:00"), QString(),
          QStringLiteral("tender_exist = 'y', prewiew = 'y', adv_book_id = 14981"));
    // The same car as 14981, opened and closed in the week before. It must not appear in the
    // opened list itself, but its closing on 4 April makes the order of 7 April a repeated repair.
    order(14982, 14981, QStringLiteral("2031-03-31 09:00:00"), QStringLiteral("2031-04-04 15:00:00"), QString());
    // Estimated for 9 April and closed on 10 April, so it is expected with 0 in IDOBEN, while
    // 14981, with no estimate and still open, has 1.
    order(14983, 14983, QStringLiteral("2031-04-08 09:00:00"), QStringLiteral("2031-04-10 15:00:00"),
          QStringLiteral("est_date = '2031-04-09 00:00:00'"));
    serverSql(QStringLiteral("insert or replace into advanced_booking (adv_book_id, site_id, car_id, book_date, status) "
                             "values (14981, %1, 14981, '2031-04-05 09:00:00', 2)")
                  .arg(site()));
    // The order's number with a digit added gives the item's key: 149811 is labour of 1.5 hours,
    // 149831 a part with an article and a quantity of 2, and 149832 labour of 2 hours.
    serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, quantity, "
                             "price, discount, tax_rate, item_no, wkstat_id, art_id) values (149811, 14981, 2, "
                             "'Munkadíj', 1.5, 10000, 0, 27, 1, 4, null), (149831, 14983, 1, 'Fékbetét', 2, 5000, 0, "
                             "27, 1, 4, 1), (149832, 14983, 2, 'Fékcsere', 2, 10000, 0, 27, 2, 4, null)"));
    // 14981 invoiced on Wednesday: 1.5 hours and a part of 8000 net.
    serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                             "create_date, perform_date, site_id, wkf_id) values (14981, 1, 'WRDZ', 2, "
                             "'WRDZ-2031/000001', '2031-04-09 10:00:00', '2031-04-09 00:00:00', %1, 14981)")
                  .arg(site()));
    // The first line is the labour, 1.5 × 10000 = 15000 net, and the second the part, with an
    // article and 8000 net. The closed list must keep them apart as 1.5 hours and 8000 of parts.
    serverSql(QStringLiteral("insert or replace into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, quantity, "
                             "netto) values (149811, 14981, 1, 1, null, 1.5, 15000), (149812, 14981, 1, 2, 1, 1, 8000)"));
    // Ties the invoice's labour line to the work item it bills; the part's line has no such tie.
    serverSql(QStringLiteral("insert or replace into witem_divide (witem_id, invitem_id) values (149811, 149811)"));
    // 14983 on a warranty internal voucher on Thursday: 2 hours and two parts at 1000.
    serverSql(QStringLiteral("insert or replace into prefix (prefix_id, prefix_value, site_id, in_out, description, "
                             "wptype_id) values (14981, 'WRG', %1, 2, 'Garanciális belső', 3)")
                  .arg(site()));
    // The voucher carries the prefix WRG, whose row above has type 3. The order itself was written
    // with type 1, so the 3 expected in the closed list comes from the voucher's prefix and not
    // from the order.
    serverSql(QStringLiteral("insert or replace into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                             "movetype, voucher_date, site_id) values (14983, 'WRG', 2031, 1, 16, '2031-04-10 "
                             "00:00:00', %1)")
                  .arg(site()));
    // The part moves at 2 × 1000 = 2000, which is the parts figure expected later. The second move
    // belongs to the labour item: its quantity of 2 gives the hours, and its price of 0 keeps it
    // out of the parts.
    serverSql(QStringLiteral("insert or replace into storemove (storemove_id, voucher_id, art_id, quantity, "
                             "certified_purchprice, movetype_id, from_site, from_storetype_id, to_site, "
                             "to_storetype_id, witem_id) values (149831, 14983, 1, 2, 1000, 16, null, 1, null, 8, "
                             "149831), (149832, 14983, 1, 2, 0, 16, null, 1, null, 8, 149832)"));

    doctest::FakePrinters printers;
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const auto previousPdfOpen = Tfrm_choose_printer::OpenFileHook();
    Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
    const auto restore = qScopeGuard([&] {
        Tfrm_choose_printer::OpenFileHook() = previousPdfOpen;
        TPrinterBackend::Set(previousPrinters);
    });
    // A field the query doesn't have gives a telling text instead of a null pointer being
    // followed.
    const auto value = [](TDataSet *set, int row, const char *field) {
        const TField *f = set->FindField(QLatin1String(field));
        return f ? set->ValueAt(row, f) : QVariant(QStringLiteral("<no field>"));
    };
    // Finds the first row with this text and gives -1 if there is none, which also serves to show
    // that order 14982 is absent.
    const auto rowOf = [&](TDataSet *set, const char *field, const QString &text) {
        for (int i = 0; i < set->RecordCount(); ++i)
            if (value(set, i, field).toString() == text)
                return i;
        return -1;
    };
    QTemporaryDir dir;
    QStringList pdfs{dir.filePath(QStringLiteral("opened.pdf")), dir.filePath(QStringLiteral("closed.pdf"))};
    int printed = 0;
    QList<int> viewed;
    // Stands in for the opening of a repair order: the id asked for is noted and true is returned,
    // so no such window comes up.
    TSlotOverride openWorkform(TNeighbourServices::OpenWorkformSlot(), [&viewed](TWorkformOpenRequest &r) {
        viewed << r.workOrderId;
        return true;
    });
    // Each of the two reports' print dialogs saves its PDF; the next answer is armed once
    // the dialog before it has closed.
    std::vector<std::unique_ptr<choosertest::OnModal<Tfrm_choose_printer>>> answers;
    // A named std::function, since the inner answer has to call it again. The counter picks the
    // file and is raised at once: the first dialog gets opened.pdf and arms the second, which gets
    // closed.pdf and, with the counter at 2, arms no more.
    std::function<void()> arm = [&] {
        answers.push_back(std::make_unique<choosertest::OnModal<Tfrm_choose_printer>>([&](Tfrm_choose_printer *p) {
            p->e_filename->setText(pdfs.value(printed++));
            QTest::mouseClick(p->b_pdf, Qt::LeftButton);
            if (printed < 2)
                arm();
        }));
    };
    // Shown without being modal and kept as a local, so the answer below can read the window's two
    // data sets while the details are on screen.
    Tweekly_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A Wednesday again: the window moves it to Monday 7 April, the week of the seeded orders.
    w.dattol->SetDate(qiro::ToDateTime(QDate(2031, 4, 9)));
    w.cb_details->setChecked(true);
    // The grid's print first (cancelled here), then the two day-grouped reports as PDF.
    choosertest::OnModal<Twekly_details> details([&](Twekly_details *d) {
        TDataSet *opened = w.q_opened();
        TDataSet *closed = w.q_invoiced();
        ASSERT_TRUE(opened && opened->Active() && closed && closed->Active());
        // The serial is built of the prefix, the year and the number filled to six digits: WRD,
        // 2031 and 14981 give WRD-2031/014981.
        const int first = rowOf(opened, "WSERIAL", QStringLiteral("WRD-2031/014981"));
        const int second = rowOf(opened, "WSERIAL", QStringLiteral("WRD-2031/014983"));
        ASSERT_GE(first, 0);
        ASSERT_GE(second, 0);
        EXPECT_EQ(rowOf(opened, "WSERIAL", QStringLiteral("WRD-2031/014982")), -1);
        for (const auto &[field, expected] : {std::pair{"ADV_BOOK", 1}, std::pair{"TENDER_EXIST", 1},
                                              std::pair{"ISMETELT", 1}, std::pair{"PREWIEW", 1}, std::pair{"IDOBEN", 1}})
            EXPECT_EQ(value(opened, first, field).toInt(), expected) << field;
        EXPECT_DOUBLE_EQ(value(opened, second, "Q_PART").toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(value(opened, second, "Q_PART_NOW").toDouble(), 2.0);
        EXPECT_EQ(value(opened, second, "IDOBEN").toInt(), 0);
        EXPECT_EQ(value(opened, second, "ISMETELT").toInt(), 0);
        // The invoice is found by its own number and the voucher's row by its repair order, as the
        // two reached the closed list by different documents.
        const int invoice = rowOf(closed, "VNUMBER", QStringLiteral("WRDZ-2031/000001"));
        const int voucher = rowOf(closed, "WSERIAL", QStringLiteral("WRD-2031/014983"));
        ASSERT_GE(invoice, 0);
        ASSERT_GE(voucher, 0);
        EXPECT_DOUBLE_EQ(value(closed, invoice, "SZAMLAZOTT_ORA").toDouble(), 1.5);
        EXPECT_DOUBLE_EQ(value(closed, invoice, "SZAMLAZOTT_ALKATRESZ").toDouble(), 8000.0);
        EXPECT_EQ(value(closed, voucher, "WPTYPE_ID").toInt(), 3);
        EXPECT_DOUBLE_EQ(value(closed, voucher, "SZAMLAZOTT_ORA").toDouble(), 2.0);
        EXPECT_DOUBLE_EQ(value(closed, voucher, "SZAMLAZOTT_ALKATRESZ").toDouble(), 2000.0);
        // View opens the current row's repair order.
        d->tv_open->SetFocusedRowIndex(0);
        QTest::mouseClick(d->BitBtn3, Qt::LeftButton);
        // Set up before the window is accepted, because the print dialogs follow once it closes.
        arm();
        d->accept();
    });
    QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    EXPECT_TRUE(details.answered());
    ASSERT_EQ(viewed.size(), 1);
    EXPECT_GT(viewed.first(), 0);
    // Both files must be written before they are read: the first is the opened list, the second
    // the closed one.
    ASSERT_EQ(printed, 2);
    const auto pdfText = [](const QString &file) {
        return qiro::test::PdfLayoutText(file);
    };
    const QString opened = pdfText(pdfs[0]);
    EXPECT_TRUE(opened.contains(QStringLiteral("Megnyitott munkalapok"))) << opened.toStdString();
    EXPECT_TRUE(opened.contains(QStringLiteral("WRD-2031/014981")));
    EXPECT_TRUE(opened.contains(QStringLiteral("Összesen")));
    // Every page is headed with the print date and its number.
    EXPECT_TRUE(opened.contains(QStringLiteral("Lapszám: 1"))) << opened.toStdString();
    // The opening and closing dates read as the program writes dates, not as stored.
    const QString openedAt = qiro::ShortDateTimeText(QDateTime(QDate(2031, 4, 7), QTime(9, 0)));
    EXPECT_TRUE(opened.contains(openedAt)) << openedAt.toStdString() << "\n" << opened.toStdString();
    EXPECT_FALSE(opened.contains(QStringLiteral("2031-04-07T"))) << opened.toStdString();
    const QString closed = pdfText(pdfs[1]);
    EXPECT_TRUE(closed.contains(QStringLiteral("Lapszám: 1")));
    EXPECT_TRUE(closed.contains(QStringLiteral("WRDZ-2031/000001"))) << closed.toStdString();
    EXPECT_FALSE(closed.contains(QStringLiteral("2031-04-09T"))) << closed.toStdString();
    // The grouping of thousands and the decimal sign depend on the settings, so 8000 is accepted
    // in more than one form.
    EXPECT_TRUE(closed.contains(QStringLiteral("8 000,00")) || closed.contains(QStringLiteral("8,000.00")) ||
                closed.contains(QStringLiteral("8 000,00")))
        << closed.toStdString();
}

} // namespace
