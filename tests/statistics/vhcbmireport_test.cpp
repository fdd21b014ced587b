// The preliminary vehicle statistics: the page tables and the outputs they read, the
// printed figure, and the window over the reference server: a run fills every cell
// from the one procedure call and sends the pages to print, a submit goes per checked
// site, the refusals, and the details opened with the window's brand and dates.

#include "chooserfixture.h"
#include "invoicewrite.h"
#include "languagefilescope.h"
#include "qtwait.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "shell/moduleopeners.h"
#include "statistics/bmi/vhcbmireport.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/common/statisticsservices.h"
#include "statistics/core/bmipages.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QRegularExpression>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// Both page tables are checked without a server or window. An output name is "p", the row code, an
// underscore and the cell's key, so pB14_profit is the profit cell of row B14. The names must
// match exactly, because the window keeps its cells under the same names and the procedure is
// asked for them.
TEST(BmiPages, EachRowReadsTheOutputsOfItsCells)
{
    const QStringList newOutputs = BmiVehicleOutputs(EBmiVehicleKind::NewVehicles);
    const QStringList usedOutputs = BmiVehicleOutputs(EBmiVehicleKind::UsedVehicles);
    // Rows B1..B105 and C1..C45, every cell once.
    EXPECT_EQ(newOutputs.size(), 368);
    // The sizes complete the cases below: contains() proves that a cell is there, but only the
    // total shows that no further or doubled cell has slipped in. Adding or removing a cell in the
    // page tables means changing these numbers, and for new vehicles also the cell count expected
    // after a run.
    EXPECT_EQ(usedOutputs.size(), 99);
    // Cells that are not read matter as much as those that are. Row B14 reads its elabe and profit
    // but not its count, and C18 reads elabe but not netto, so a table that gave each row the same
    // columns would fail here.
    const struct
    {
        const char *output;
        bool newKind, read;
    } cases[] = {
        {"pB1_tamogat", true, true},   {"pB13_count", true, true},  {"pB14_elabe", true, true},
        {"pB14_profit", true, true},   {"pB14_count", true, false}, {"pB15_tamogat", true, false},
        {"pB50_tamogat", true, true},  {"pB78_elabe", true, true},  {"pB99_elabe", true, true},
        {"pB100_value", true, true},   {"pB100_elabe", true, false}, {"pB104_value", true, false},
        {"pC41_elabe", false, true},   {"pC41_value", false, false}, {"pC40_hours", false, true},
        {"pC10_count", false, false},  {"pC18_elabe", false, true},  {"pC18_netto", false, false},
        {"pC19_count", false, true},   {"pC39_count", false, true},
    };
    // newKind picks the list to search, and the output name is streamed so that a failure tells
    // which case broke.
    for (const auto &c : cases)
        EXPECT_EQ((c.newKind ? newOutputs : usedOutputs).contains(QString::fromLatin1(c.output)), c.read)
            << c.output;
    // The same category codes name the rows of the three passenger-car tables.
    QStringList salon, fleet;
    // B4 and B19 each add their category to salon and B34 adds its own to fleet. As the lists are
    // compared whole, a row code used twice would add an extra entry and fail, just as a missing
    // row would.
    for (const TBmiTable &t : BmiVehicleTables(EBmiVehicleKind::NewVehicles))
        for (const TBmiRow &r : t.rows) {
            if (r.code == QLatin1String("B4") || r.code == QLatin1String("B19"))
                salon << r.categoryCode;
            if (r.code == QLatin1String("B34"))
                fleet << r.categoryCode;
        }
    EXPECT_EQ(salon, (QStringList{QStringLiteral("Focus"), QStringLiteral("Focus")}));
    EXPECT_EQ(fleet, QStringList{QStringLiteral("Focus")});
    EXPECT_EQ(BmiVehicleProcedure(EBmiVehicleKind::UsedVehicles), QStringLiteral("BMI_UCAR_SALE"));
}

// The expected texts are built with the separator of the current format settings, so the test
// doesn't depend on the machine's locale.
TEST(BmiPages, FiguresAreGroupedWholeNumbersAndTheDayEndsAtItsFraction)
{
    const QChar sep = TFormatSettings::Current().ThousandSeparator;
    // Rounding goes to the nearest whole number and comes before grouping: -1234567.4 loses its
    // fraction and keeps its sign on the first group, while 999.6 becomes 1000 and so gains a
    // separator that 999 would not have.
    EXPECT_EQ(BmiFigureText(-1234567.4), (QStringList{QStringLiteral("-1"), QStringLiteral("234"), QStringLiteral("567")}.join(sep)));
    EXPECT_EQ(BmiFigureText(0), QStringLiteral("0"));
    EXPECT_EQ(BmiFigureText(999.6), QStringLiteral("1") + sep + QStringLiteral("000"));
    const QDate day = qiro::ClockNow().date();
    // The fraction is a share of the day's 86400 seconds. 0.9999 leaves out 8.64 seconds and gives
    // 23:59:51.360; 0.99999 leaves out 0.864 and gives 23:59:59.136, which is compared to the
    // second only. The run and the submit below are told apart by these two times in their
    // requests.
    EXPECT_EQ(BmiDayEnd(day, 0.9999), QDateTime(day, QTime(23, 59, 51, 360)));
    EXPECT_EQ(BmiDayEnd(day, 0.99999).time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("23:59:59"));
    // The larger fraction must not round up into midnight of the next day, which would let the
    // next day's documents into the period.
    EXPECT_EQ(BmiDayEnd(day, 0.99999).date(), day);
}

// Stands in for the machine's printers: it offers one printer, so the print dialog has something
// to list, and its Print does nothing, so no paper or file can come from a test.
class BmiPrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    // Only the name is filled; the other details keep their defaults.
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

// Each test gets a logged-in session with a brand, the statistics module registered and the
// substitute printers in place. The helpers fall into three groups: those that drive the window
// (open, runList, figures), those that look at what was sent or printed, and those that write
// documents on the server.
class VhcBmiReportTest : public ChooserSessionTest
{
protected:
    // The base fixture goes first, since the login and the brand list need the session it sets up.
    // The backend that was active is kept so that TearDown can put it back.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_previous = TPrinterBackend::Set(&printers);
        RegisterStatisticsModule();
        loginWithBrand();
    }
    // The demo's administrator has no brand of its own: the session takes the first.
    void loginWithBrand()
    {
        // ASSERT_ macros need a function returning void, which is why the login is a helper
        // without a result. It is also called again by tests that change rights or settings, so
        // that the new session starts from the changed data.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        TDataSet *brands = base->GetSystemBrandsDS(0)->DataSet();
        ASSERT_TRUE(brands && !brands->IsEmpty());
        brands->First();
        // The brand is whichever comes first in the data set, so tests compare with
        // dm->CurrentBrandId() and not with a fixed number.
        dm->SetSessionBrand(brands->FieldByName(QStringLiteral("brand_id"))->AsInteger(), true, 0);
        ASSERT_GT(dm->CurrentBrandId(), 0);
    }
    // The details slot and the printer backend outlive the fixture. The slot may hold a lambda
    // that refers to a finished test's locals, and the backend points at a member of this object,
    // so both are reset before the fixture goes away.
    void TearDown() override
    {
        TStatisticsServices::ShowVhcBmiDetailsSlot() = nullptr;
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }

    // Gives a shown, non-modal window that the caller owns, with its lists loaded and its period
    // set to the whole current month. Documents dated today therefore fall inside the period on
    // whatever day the tests run.
    std::unique_ptr<Tfrm_vhc_bmi_report> open(EBmiVehicleKind kind)
    {
        auto w = std::make_unique<Tfrm_vhc_bmi_report>(nullptr, kind);
        EXPECT_TRUE(w->LoadLists());
        w->show();
        const QDate today = qiro::ClockNow().date();
        w->de_date_from->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
        // daysInMonth gives the last day, so in February of a leap year the period runs from the
        // 1st to the 29th.
        w->de_date_to->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), today.daysInMonth())));
        return w;
    }

    // Clicks "Lista" and cancels each print dialog it opens; the dialogs seen.
    int runList(Tfrm_vhc_bmi_report &w)
    {
        // The click returns only after the run and its print dialogs are over, so the answers have
        // to be arranged beforehand. A new-vehicle run prints two reports and opens two dialogs, a
        // used-vehicle run one; callers expect 2 or 1 accordingly. Cancelling stops the printing
        // but leaves the window's cells filled, which is what figures() relies on.
        int printDialogs = 0;
        std::unique_ptr<OnModal<Tfrm_choose_printer>> second;
        OnModal<Tfrm_choose_printer> first([&](Tfrm_choose_printer *p) {
            ++printDialogs;
            // The watcher for the second dialog is created inside the first one's callback, before
            // its Cancel is clicked, because the second dialog opens while the original click is
            // still being handled. For used vehicles no second one is set up, as nothing would
            // answer to it.
            if (w.Kind() == EBmiVehicleKind::NewVehicles)
                second = std::make_unique<OnModal<Tfrm_choose_printer>>([&](Tfrm_choose_printer *p2) {
                    ++printDialogs;
                    QTest::mouseClick(p2->b_cancel, Qt::LeftButton);
                });
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_lista, Qt::LeftButton);
        return printDialogs;
    }

    // The procedure calls that reached the server, as their request texts.
    QStringList procedureCalls(const QString &name)
    {
        // takeSent hands over the requests recorded since it was last called and forgets them.
        // Tests call it once before the step they watch, to drop the requests made by opening the
        // window, and a second search for another procedure would see only later requests.
        QStringList out;
        for (const auto &r : takeSent()) {
            const QString body = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
            // The name is looked for together with its quotes, so it has to be a whole JSON string
            // and a longer name that merely contains it doesn't count. Letter case is ignored.
            if (body.contains(u'"' + name + u'"', Qt::CaseInsensitive))
                out << body;
        }
        return out;
    }

    // Gathers the texts of a report's items, which callers do after Prepare. Checks are made by
    // whole item text, so a count of three means three separate items.
    static QStringList reportTexts(const qiro::report::TZBandReport &report)
    {
        QStringList texts;
        for (const qiro::report::TReportItem &item : report.Items())
            texts << item.text;
        return texts;
    }

    // Runs the list and reads the figures of the rows' keys from their cells.
    QHash<QString, double> figures(Tfrm_vhc_bmi_report &w, const QStringList &rows, const QStringList &keys)
    {
        EXPECT_EQ(runList(w), 2);
        QHash<QString, double> out;
        for (const QString &row : rows)
            for (const QString &key : keys) {
                const QString name = QStringLiteral("p%1_%2").arg(row, key);
                QString t = w.Cells().value(name);
                // Drops everything but digits and the minus sign, which removes the thousand
                // separator whatever it is: "-1 234 567" becomes -1234567. A missing or empty cell
                // turns into an empty text and reads as 0, so a key that a row lacks shows no
                // change.
                t.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
                out.insert(name, t.toDouble());
            }
        return out;
    }

    // A final invoice of today for the deal, one vehicle line of the net, written on the
    // demo's new-vehicle invoice prefix by the vehicle invoice's own procedure.
    void writeFinalInvoice(int head, const QString &order, double net)
    {
        const QString day = qiro::ClockNow().date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                      "order_no) select %1, 1, customer_id, 'GKSZ', '%2', '%2', '%2', '%2', 1, 1, 2, 1, "
                      "'1', own_order_number from vehicle_order where own_order_number = '%3'")
                      .arg(head)
                      .arg(day, order));
        // The line takes the head's id as its own, which works because there is one line per
        // invoice. The net is written with format 'f' and no decimals, so that 6000000 doesn't
        // reach the SQL in exponent form.
        serverSql(QStringLiteral(
                      "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                      "description, quantity, curr_netto, tax_id, order_reference_num) values (%1, %1, 9, "
                      "1, 'Gépkocsi', 1, %2, 1, '%3')")
                      .arg(head)
                      .arg(net, 0, 'f', 0)
                      .arg(order));
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        const QJsonObject written =
            admin.call(QStringLiteral("invoice_document.write_gk_invoices"),
                       {QJsonObject{{QStringLiteral("pid"), head},
                                    {QStringLiteral("psite"), 1},
                                    {QStringLiteral("pdec"), 0},
                                    {QStringLiteral("plang"), 1},
                                    {QStringLiteral("pcommit"), QStringLiteral("y")}}});
        ASSERT_TRUE(qiro::test::errorMessage(written).isEmpty())
            << qiro::test::errorMessage(written).toStdString();
        // A new vehicle's sales invoice.
        EXPECT_EQ(
            serverValue(QStringLiteral("select group_concat(inv_type_id) from invoice where order_no = '%1'")
                            .arg(order)),
            QStringLiteral("8"));
    }

    // The value the reference server holds for an output of a procedure, as raw text. Callers turn
    // it into a number and pass it through BmiFigureText, because the cells hold formatted
    // figures.
    QString seeded(const char *procedure, const char *output)
    {
        return serverValue(QStringLiteral("select value from bmi_seeded_output where procedure = '%1' and output = '%2'")
                               .arg(QLatin1String(procedure), QLatin1String(output)));
    }

    // Handed to the backend slot by address, so it has to live as long as the slot points at it;
    // TearDown restores m_previous before this member is destroyed.
    BmiPrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

// Follows one run from the click to the printed pages: the request, the cells, the row names, the
// period line and finally the two reports built from them.
TEST_F(VhcBmiReportTest, ANewVehicleRunFillsEveryCellFromOneCallAndPrintsBothReports)
{
    LanguageFileScope language(0);
    // The spaces around the new name are there to prove the trimming: the row names are later
    // expected without them.
    serverSql(QStringLiteral("update params_name set description = ' Focus Kombi ' where table_id = "
                             "'NCAR_BMI_MODEL_CATEGORY' and lang_id = 1 and record_id = 39004"));
    auto w = open(EBmiVehicleKind::NewVehicles);
    takeSent();
    dialogs.clear();
    // The window opens with the session's brand already checked, which is why the run needs no
    // choice of brand first.
    ASSERT_EQ(CheckComboSelectedKeys(w->dbc_brand), QStringList{QString::number(dm->CurrentBrandId())});
    EXPECT_EQ(runList(*w), 2) << dialogs.messages().join(u'|').toStdString();
    const QStringList calls = procedureCalls(QStringLiteral("BMI_NCAR_SALE"));
    // One request must bring the whole set of figures. The end of the period is the 0.9999 day
    // end, and the presence of pB105_count, from the last row, shows that the outputs are asked
    // for down to the end of the tables.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("23:59:51"))) << calls.first().toStdString();
    EXPECT_TRUE(calls.first().contains(QStringLiteral("pB105_count")));
    // The same number as the outputs of the new-vehicle tables, so each of them has got a cell.
    EXPECT_EQ(w->Cells().size(), 368);
    // Samples from different parts of the tables. Both sides go through the same formatting, so
    // the comparison is of the printed text.
    for (const char *output : {"pB60_elabe", "pB14_profit", "pB85_elabe", "pB103_value"})
        EXPECT_EQ(w->Cells().value(QString::fromLatin1(output)),
                  BmiFigureText(seeded("BMI_NCAR_SALE", output).toDouble()))
            << output;
    // The changed name, trimmed, at the same row code of all three passenger-car tables.
    for (const char *row : {"B4", "B19", "B34"})
        EXPECT_EQ(w->RowNames().value(QString::fromLatin1(row)), QStringLiteral("Focus Kombi")) << row;
    EXPECT_EQ(w->RowNames().value(QStringLiteral("B52")), QStringLiteral("Transit"));
    EXPECT_TRUE(dialogs.messages().contains(GetLangText(1008737, QString())));
    EXPECT_TRUE(dialogs.messages().contains(GetLangText(1008738, QString())));
    const QDate today = qiro::ClockNow().date();
    EXPECT_TRUE(w->PeriodLine().contains(w->de_date_from->text()));
    EXPECT_TRUE(w->PeriodLine().contains(w->de_date_to->text()));
    EXPECT_TRUE(w->PeriodLine().contains(QString::number(today.year())));

    // Building the reports is separate from the run and uses the cells already there. Prepare must
    // come before the page count and the texts are read. Three pages go into the first report and
    // the fourth, the stock page, into a report of its own, which explains the two print dialogs.
    auto reports = w->BuildReports();
    ASSERT_EQ(reports.size(), 2u);
    reports.at(0)->Prepare();
    reports.at(1)->Prepare();
    EXPECT_EQ(reports.at(0)->PageCount(), 3);
    EXPECT_EQ(reports.at(1)->PageCount(), 1);
    const QStringList first = reportTexts(*reports.at(0));
    // Three items, one for each of the rows B4, B19 and B34.
    EXPECT_EQ(first.count(QStringLiteral("Focus Kombi")), 3);
    EXPECT_TRUE(first.contains(QStringLiteral("ÚJ GÉPKOCSI ÁGAZAT - ÉRTÉKESÍTÉS")));
    EXPECT_TRUE(first.contains(w->Cells().value(QStringLiteral("pB4_netto"))));
    const QStringList fourth = reportTexts(*reports.at(1));
    EXPECT_TRUE(fourth.contains(QStringLiteral("ÚJ GÉPKOCSI KÉSZLET ÁLLOMÁNY")));
    EXPECT_TRUE(fourth.contains(w->Cells().value(QStringLiteral("pB85_elabe"))));
}

// The new-vehicle sales tables from the deals: a final invoice of the month written for a
// salon deal of a Focus adds one car and its net to the Focus row of the salon table and to
// every total above it, and nothing to the employees' or the fleet's Focus rows.
TEST_F(VhcBmiReportTest, AFinalInvoiceOfTheMonthCountsInItsCategoryRowAndTheTotals)
{
    auto w = open(EBmiVehicleKind::NewVehicles);
    // B4 is the row that should move, B15, B46, B64 and B77 are the totals that include it, and
    // B19 and B34 are the Focus rows of the two other tables, which should stay as they were.
    const QStringList rows{"B4", "B15", "B19", "B34", "B46", "B64", "B77"};
    const QStringList keys{"count", "netto"};
    const QHash<QString, double> before = figures(*w, rows, keys);

    // The deal gets the session's brand, because that is the brand checked in the window, and its
    // category is looked up by code and not by a fixed id. It is inserted after the first reading
    // and is then invoiced.
    serverSql(QStringLiteral(
                  "insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, brand_id, "
                  "customer_id, model_id, bmi_model_category, fajta, customer_status) values (39591, "
                  "'UGK-T-39591', 'new', %1, 2, 1, (select bmi_model_category from ncar_bmi_model_category "
                  "where code = 'Focus'), 0, 3)")
                  .arg(dm->CurrentBrandId()));
    ASSERT_NO_FATAL_FAILURE(writeFinalInvoice(39592, QStringLiteral("UGK-T-39591"), 6000000));

    const QHash<QString, double> after = figures(*w, rows, keys);
    // The differences are between whole numbers far below the limit of a double, so they can be
    // compared exactly.
    for (const char *row : {"B4", "B15", "B46", "B64", "B77"}) {
        EXPECT_DOUBLE_EQ(after.value(QStringLiteral("p%1_count").arg(QLatin1String(row))) -
                             before.value(QStringLiteral("p%1_count").arg(QLatin1String(row))),
                         1)
            << row;
        EXPECT_DOUBLE_EQ(after.value(QStringLiteral("p%1_netto").arg(QLatin1String(row))) -
                             before.value(QStringLiteral("p%1_netto").arg(QLatin1String(row))),
                         6000000)
            << row;
    }
    for (const char *row : {"B19", "B34"})
        EXPECT_DOUBLE_EQ(after.value(QStringLiteral("p%1_count").arg(QLatin1String(row))),
                         before.value(QStringLiteral("p%1_count").arg(QLatin1String(row))))
            << row;
}

// The other-sales and stock rows from the deals and the vehicles' purchase documents: a
// commercial vehicle bought into stock and sold to a reseller, and a passenger car of
// another make sold to the same reseller, each by its final invoice of today, move the
// reseller, other-make and total rows by their count and amounts, take the commercial
// vehicle off the stock at its purchase value and count both as sold by no salesman;
// neither reaches the model tables.
TEST_F(VhcBmiReportTest, SalesToAResellerAndOfAnotherMakeMoveTheOtherSalesAndStockRows)
{
    const qint64 brand = dm->CurrentBrandId();
    // The lowest brand id other than the session's. With a single brand on the server the result
    // would be empty, and the test stops instead of inserting a deal without a brand.
    const QString otherBrand =
        serverValue(QStringLiteral("select min(brand_id) from ncar_brand where brand_id <> %1").arg(brand));
    ASSERT_FALSE(otherBrand.isEmpty());
    const QString day = qiro::ClockNow().date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // The customer type and its link to customer 2, who is the buyer in both deals, are what make
    // these sales count as made to a reseller.
    serverSql(QStringLiteral(
        "insert into custype (custype_id, code, description, custype_code, dealer_flag) values "
        "(39601, 'TVI', 'Teszt viszonteladó', 55, 'A')"));
    serverSql(QStringLiteral(
        "insert into custype_link (custype_link_id, cus_id, custype_id) values (39602, 2, 39601)"));
    // 39603 is a Transit of the session's brand with fajta 1; 39604 is a Focus of the other brand
    // with fajta 0. Only the first gets a purchase document below.
    serverSql(QStringLiteral(
                  "insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, brand_id, "
                  "customer_id, model_id, bmi_model_category, fajta, customer_status) values "
                  "(39603, 'UGK-T-39603', 'new', %1, 2, 1, (select bmi_model_category from "
                  "ncar_bmi_model_category where code = 'Transit'), 1, 3), "
                  "(39604, 'UGK-T-39604', 'new', %2, 2, 1, (select bmi_model_category from "
                  "ncar_bmi_model_category where code = 'Focus'), 0, 3)")
                  .arg(brand)
                  .arg(otherBrand));
    // The commercial vehicle's purchase: on stock until its final invoice.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, filing_prefix, perform_date) values "
                             "(39605, 3, 'BSZ-T/39605', '%1')")
                  .arg(day));
    serverSql(QStringLiteral(
        "insert into inv_item (invitem_id, inv_id, temptype_id, order_no, book_id, netto) values "
        "(39605, 39605, 1, 'UGK-T-39603', 30001, 7000000)"));

    auto w = open(EBmiVehicleKind::NewVehicles);
    const QStringList rows{"B52", "B57", "B58", "B59",  "B61",  "B62",
                           "B63", "B64", "B77", "B101", "B102", "B104"};
    // Not each row has all five of these cells; the missing ones read as 0 in both runs and aren't
    // among the cases.
    const QStringList keys{"count", "netto", "elabe", "profit", "value"};
    const QHash<QString, double> before = figures(*w, rows, keys);
    ASSERT_NO_FATAL_FAILURE(writeFinalInvoice(39606, QStringLiteral("UGK-T-39603"), 8000000));
    ASSERT_NO_FATAL_FAILURE(writeFinalInvoice(39607, QStringLiteral("UGK-T-39604"), 5000000));
    const QHash<QString, double> after = figures(*w, rows, keys);

    // B59 takes the commercial vehicle: 8000000 net less its purchase of 7000000 leaves 1000000
    // profit. B61 takes the other make, which has no purchase document, so its 5000000 net is
    // profit in full. B63 adds the two up: 2 vehicles, 13000000 net, 6000000 profit. B101 and B102
    // lose the vehicle at its purchase value, not at its selling price.
    const struct
    {
        const char *output;
        double change;
    } cases[] = {{"pB59_count", 1},        {"pB59_netto", 8000000},   {"pB59_elabe", 7000000},
                 {"pB59_profit", 1000000}, {"pB61_count", 1},         {"pB61_netto", 5000000},
                 {"pB61_profit", 5000000}, {"pB58_count", 0},         {"pB62_count", 0},
                 {"pB63_count", 2},        {"pB63_netto", 13000000},  {"pB63_profit", 6000000},
                 {"pB64_count", 2},        {"pB77_netto", 13000000},  {"pB52_count", 0},
                 {"pB57_count", 0},        {"pB101_count", -1},       {"pB101_value", -7000000},
                 {"pB102_count", -1},      {"pB102_value", -7000000}, {"pB104_count", 2}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(after.value(QLatin1String(c.output)) - before.value(QLatin1String(c.output)),
                         c.change)
            << c.output;
}

// The other-income and cost rows from the department's invoice lines: an extra warranty
// sold and an advertising cost invoiced, each written by the invoice's own procedure
// under a booking code of its statistics category and the department's cost centre, move
// their rows, their totals and the trade's profit by their nets.
TEST_F(VhcBmiReportTest, AnExtraWarrantySoldAndAnAdvertisingCostMoveTheIncomeCostAndProfitRows)
{
    // The lines below carry costcoverid 1, so this code is what ties them to the department.
    serverSql(QStringLiteral("update costcover set zentho_code = 'UGKSZ' where costcover_id = 1"));
    // The categories are recognised by their code text. Book 39621 is linked to the warranty
    // category and 39622 to the advertising one, and each document below uses one of these books.
    serverSql(
        QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code) values (39611, 'N', "
                       "'Extra garancia ki'), (39612, 'N', 'Reklam be')"));
    serverSql(
        QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) values (39621, 39611), "
                       "(39622, 39612)"));
    auto w = open(EBmiVehicleKind::NewVehicles);
    const QStringList rows{"B66", "B69", "B77", "B90", "B97", "B98", "B99"};
    const QStringList keys{"netto", "elabe", "profit"};
    const QHash<QString, double> before = figures(*w, rows, keys);

    const QString day = qiro::ClockNow().date().toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // The prefix decides the kind of document: SZ for the warranty sold at 40000, BKSZ for the
    // advertising cost of 15000.
    const struct
    {
        int head;
        const char *prefix;
        int book;
        double net;
    } documents[] = {{39631, "SZ", 39621, 40000}, {39632, "BKSZ", 39622, 15000}};
    for (const auto &d : documents) {
        serverSql(
            QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                           "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, "
                           "pexport, supply_voucher) values (%1, 1, 2, '%2', '%3', '%3', '%3', '%3', 1, 1, 2, 1, "
                           "'1', 'TESZT-%1')")
                .arg(d.head)
                .arg(QLatin1String(d.prefix), day));
        // One %2 fills the price, the net and the value alike, since the quantity is 1 and the
        // currency rate is 1. The line again borrows the head's id.
        serverSql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                           "description, quantity, price, curr_price, curr_netto, value, tax_id, arv_id, "
                           "costcoverid) values (%1, %1, 7, 1, 'Teszt tétel', 1, %2, %2, %2, %2, 1, %3, 1)")
                .arg(d.head)
                .arg(d.net, 0, 'f', 0)
                .arg(d.book));
        // The last argument is true only for the BKSZ document. The helper returns the error text,
        // which is empty when the invoice has been written.
        const QString error = qiro::test::WriteBuyerInvoice(server, d.head, QLatin1String(d.prefix) == u"BKSZ");
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    const QHash<QString, double> after = figures(*w, rows, keys);

    // The income of 40000 goes to B66 and its totals B69 and B77, as net and as profit, with elabe
    // unchanged. The cost of 15000 goes through B90, B97 and B98. B99 holds the profit although
    // its cell is named elabe: 40000 - 15000 = 25000.
    const struct
    {
        const char *output;
        double change;
    } cases[] = {{"pB66_netto", 40000},  {"pB66_profit", 40000}, {"pB66_elabe", 0},
                 {"pB69_netto", 40000},  {"pB69_profit", 40000}, {"pB77_netto", 40000},
                 {"pB77_profit", 40000}, {"pB90_elabe", 15000},  {"pB97_elabe", 15000},
                 {"pB98_elabe", 15000},  {"pB99_elabe", 25000}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(after.value(QLatin1String(c.output)) - before.value(QLatin1String(c.output)),
                         c.change)
            << c.output;
}

// The used-vehicle counterpart of the run above: one call, one print dialog and one report of two
// pages. The second half runs the same window again after the model categories have been deleted.
TEST_F(VhcBmiReportTest, AUsedVehicleRunPrintsItsTwoPagesAndWithoutCategoriesFillsNothing)
{
    auto w = open(EBmiVehicleKind::UsedVehicles);
    // With the box unchecked, no parameter of the request may be the text "y".
    w->chk_full_vegszla_netto->setChecked(false);
    takeSent();
    EXPECT_EQ(runList(*w), 1);
    const QStringList calls = procedureCalls(QStringLiteral("BMI_UCAR_SALE"));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_FALSE(calls.first().contains(QStringLiteral("\"y\"")));
    EXPECT_EQ(w->Cells().value(QStringLiteral("pC41_elabe")),
              BmiFigureText(seeded("BMI_UCAR_SALE", "pC41_elabe").toDouble()));
    auto reports = w->BuildReports();
    ASSERT_EQ(reports.size(), 1u);
    reports.at(0)->Prepare();
    EXPECT_EQ(reports.at(0)->PageCount(), 2);

    serverSql(QStringLiteral("delete from ncar_bmi_model_category"));
    // The print dialog still comes up, but the figures of the first run must be gone from the
    // cells, not left over. The pages keep their number and print without figures, so the seeded
    // value of C45 can't be found among the texts.
    EXPECT_EQ(runList(*w), 1);
    EXPECT_TRUE(w->Cells().isEmpty());
    auto empty = w->BuildReports();
    empty.at(0)->Prepare();
    EXPECT_EQ(empty.at(0)->PageCount(), 2);
    EXPECT_FALSE(reportTexts(*empty.at(0)).contains(BmiFigureText(seeded("BMI_UCAR_SALE", "pC45_elabe").toDouble())));
}

// The used-vehicle sales tables from the deals: a used-vehicle invoice of the month adds its
// deal and net to the row of its kind and buyer, to that table's subtotal and to the grand
// total; one of the previous month adds nothing. An agency commission booked to its
// category adds to its income row, the other income's total and the grand total.
TEST_F(VhcBmiReportTest, AUsedVehicleInvoiceOfTheMonthCountsInItsSalesRowAndTheTotals)
{
    auto w = open(EBmiVehicleKind::UsedVehicles);
    const QStringList rows{QStringLiteral("C1"),  QStringLiteral("C3"), QStringLiteral("C5"),
                           QStringLiteral("C7"),  QStringLiteral("C9"), QStringLiteral("C13"),
                           QStringLiteral("C17"), QStringLiteral("C19")};
    // A local version of the fixture's figures(), which expects two print dialogs and so can't be
    // used here: the used-vehicle run opens one. The text is turned into a number in the same way.
    const auto figures = [&] {
        EXPECT_EQ(runList(*w), 1);
        QHash<QString, double> out;
        for (const QString &row : rows)
            for (const char *key : {"count", "netto", "elabe", "profit"}) {
                const QString name = QStringLiteral("p%1_%2").arg(row, QLatin1String(key));
                QString t = w->Cells().value(name);
                t.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
                out.insert(name, t.toDouble());
            }
        return out;
    };
    const QHash<QString, double> before = figures();

    const QDate today = qiro::ClockNow().date();
    // A reseller's commercial vehicle and a passenger car of the salon, both on stock.
    serverSql(
        QStringLiteral("insert into custype (custype_id, code, description, custype_code) values (39691, "
                       "'VIS', 'Viszonteladó', 5)"));
    // Customer 38605 becomes the reseller; customer 2 remains an ordinary buyer in this test.
    serverSql(
        QStringLiteral("insert into custype_link (custype_link_id, cus_id, custype_id) values (39692, 38605, "
                       "39691)"));
    serverSql(
        QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, fajta, stock_type) values "
                       "(39693, 'C39693', 'WF0XXXTTGXKA39693', 1, '1', 0), (39694, 'C39694', "
                       "'WF0XXXGCDXKA39694', 1, '0', 0)"));
    // Each deal carries its car by id and guid, with the same fajta as the car: 1 for the
    // reseller's, 0 for the other. The deals name no customer; the buyer comes with the invoice.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, own_order_number, new_used_flag, brand_id, "
        "model_id, fajta, car_id, car_guid, customer_status, purchase_type, purchase_date) "
        "values (39695, 'HGK-T-39695', 'used', 1, 1, 1, 39693, 'C39693', 1, 2, '2026-10-01'), "
        "(39696, 'HGK-T-39696', 'used', 1, 1, 0, 39694, 'C39694', 1, 2, '2026-10-01')"));
    // The commission finds its row by its booking code, 39697, through the link to category 39698.
    // Without the link the line would have no statistics category.
    serverSql(QStringLiteral(
        "insert into inv_booking_codes (book_id, booking_category_id, booking_code, in_out_flag, "
        "description) values (39697, 1, 'HGKUGYN', 2, 'Ügynöki jutalék')"));
    serverSql(
        QStringLiteral("insert into car_bmi_book_category (bmi_car_category, typ, code, in_out, description) "
                       "values (39698, 'U', 'Ugynoki ertekesites ki', 2, 'Ügynöki értékesítés kimenő')"));
    serverSql(
        QStringLiteral("insert into bmi_book_category_link (book_id, bmi_category) values (39697, 39698)"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    // A running id shared by heads and lines: the first invoice takes 39701 and 39702, the second
    // 39703 and 39704. It starts above the fixed ids used earlier in the test.
    int next = 39700;
    // A line of the type (9 a vehicle) on an invoice of the prefix, booked to the book code
    // of the used-vehicle department when one is given.
    const auto invoice = [&](const QString &prefix, const QString &order, int customer, const QDate &day,
                             int type, double netto, int book) {
        const int head = ++next;
        const QString date = day.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
        serverSql(QStringLiteral(
                      "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, "
                      "perform_date, vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport, "
                      "order_no) values (%1, 1, %2, '%3', '%4', '%4', '%4', '%4', 1, 1, 2, 1, '1', '%5')")
                      .arg(head)
                      .arg(customer)
                      .arg(prefix, date, order));
        serverSql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                           "description, quantity, curr_netto, tax_id, order_reference_num, arv_id, "
                           "costcoverid) values (%1, %2, %3, 1, 'Használt gépkocsi', 1, %4, 1, '%5', %6, %7)")
                .arg(++next)
                .arg(head)
                .arg(type)
                .arg(netto, 0, 'f', 0)
                .arg(order)
                .arg(book > 0 ? QString::number(book) : QStringLiteral("null"))
                .arg(book > 0 ? QStringLiteral("38632") : QStringLiteral("null")));
        const QJsonObject written =
            admin.call(QStringLiteral("invoice_document.write_gk_invoices"),
                       {QJsonObject{{QStringLiteral("pid"), head},
                                    {QStringLiteral("psite"), 1},
                                    {QStringLiteral("pdec"), 0},
                                    {QStringLiteral("plang"), 1},
                                    {QStringLiteral("pcommit"), QStringLiteral("y")}}});
        EXPECT_TRUE(qiro::test::errorMessage(written).isEmpty())
            << qiro::test::errorMessage(written).toStdString();
    };
    // The demo's own used-vehicle final invoice prefix, as the vehicle invoice window takes it.
    const QString vehicleInvoice =
        serverValue(QStringLiteral("select str_value from system_params where code = 'hgk_pref'"));
    ASSERT_EQ(vehicleInvoice, QStringLiteral("HGSZ"));
    // Last month's VAT return is not made yet, so that an invoice of its last day is still
    // written (its VAT date keeps the VAT close).
    const QDate lastMonthsEve = QDate(today.year(), today.month(), 1).addMonths(-1).addDays(-1);
    for (const char *table : {"acc_close_date", "acc_module_close_date"})
        serverSql(QStringLiteral("update %1 set c_date = '%2 00:00:00' where type = 5 and c_date > '%2'")
                      .arg(QLatin1String(table), lastMonthsEve.toString(Qt::ISODate)));
    // In order: a demo deal for an ordinary buyer, the reseller's commercial vehicle, a car
    // invoiced on the last day of the previous month, and the commission line, which has no order
    // and is not a vehicle.
    invoice(vehicleInvoice, QStringLiteral("HGK-2026/0044"), 2, today, 9, 3100000, 0);
    invoice(vehicleInvoice, QStringLiteral("HGK-T-39695"), 38605, today, 9, 2700000, 0);
    invoice(vehicleInvoice, QStringLiteral("HGK-T-39696"), 2,
            QDate(today.year(), today.month(), 1).addDays(-1), 9, 1900000, 0);
    invoice(QStringLiteral("SZ"), QString(), 38605, today, 1, 150000, 39697);
    // The prefix makes them outgoing used-vehicle invoices.
    EXPECT_EQ(
        serverValue(QStringLiteral("select group_concat(i.inv_type_id || '/' || t.in_out) from invoice i "
                                   "join inv_type t on t.inv_type_id = i.inv_type_id where i.prefix = "
                                   "'HGSZ' and i.order_no in ('HGK-2026/0044', 'HGK-T-39695', "
                                   "'HGK-T-39696')")),
        QStringLiteral("9/2,9/2,9/2"));
    // The demo deal's purchase price is asked from the server's own function as of the end of
    // today, because it comes from the demo data and not from this test. A value of 0 would make
    // the elabe checks of C1, C5 and C19 prove nothing, hence the assertion.
    const double purchase =
        serverValue(
            QStringLiteral("select VHC_PRICE_PCK__VHC_PURCHASE_PRICE_VALUE(1, 'HGK-2026/0044', null, '%1')")
                .arg(today.toString(QStringLiteral("yyyy-MM-dd 23:59:59"))))
            .toDouble();
    ASSERT_GT(purchase, 0);

    const QHash<QString, double> after = figures();
    const auto change = [&](const QString &row, const char *key) {
        const QString name = QStringLiteral("p%1_%2").arg(row, QLatin1String(key));
        return after.value(name) - before.value(name);
    };
    // C5 repeats C1 and C9 repeats C7, as subtotals of tables where one row moved. The commission
    // adds net but no count to C13 and C17. C19 gathers them: 3100000 + 2700000 + 150000 = 5950000
    // for 2 vehicles. The 1900000 of last month appears nowhere.
    const struct
    {
        const char *row;
        double count, netto, elabe;
    } cases[] = {
        {"C1", 1, 3100000, purchase}, {"C3", 0, 0, 0},
        {"C5", 1, 3100000, purchase}, {"C7", 1, 2700000, 0},
        {"C9", 1, 2700000, 0},        {"C13", 0, 150000, 0},
        {"C17", 0, 150000, 0},        {"C19", 2, 5950000, purchase},
    };
    for (const auto &c : cases) {
        const QString row = QLatin1String(c.row);
        EXPECT_DOUBLE_EQ(change(row, "count"), c.count) << c.row;
        EXPECT_DOUBLE_EQ(change(row, "netto"), c.netto) << c.row;
        // Cells hold whole numbers while the purchase price may have a fraction. Each of the two
        // readings can be off by up to a half, so their difference may be off by 1.
        EXPECT_NEAR(change(row, "elabe"), c.elabe, 1) << c.row;
        EXPECT_NEAR(change(row, "profit"), c.netto - c.elabe, 1) << c.row;
    }
}

// Takes the refusals one after another in the same window: first the date, then the brand. The
// sent requests are dropped once at the start and looked at once at the end, so the last check
// covers each click in between.
TEST_F(VhcBmiReportTest, ARunRefusesAnEmptyDateOrNoBrandAndSendsNothing)
{
    auto w = open(EBmiVehicleKind::NewVehicles);
    takeSent();
    dialogs.clear();
    // 0 is the empty date. It stops the run with a single message and also disables the submit
    // button, which comes back as soon as a date is set again.
    w->de_date_to->SetDate(0);
    QTest::mouseClick(w->btn_lista, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), GetLangText(1008660, QStringLiteral("Incorrect date.")));
    EXPECT_FALSE(w->b_to_change->isEnabled());

    w->de_date_to->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
    EXPECT_TRUE(w->b_to_change->isEnabled());
    w->dbc_brand->GetCheckedList()->Clear();
    dialogs.clear();
    QTest::mouseClick(w->btn_lista, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().first(), GetLangText(2204421, QStringLiteral("Kérem válasszon márkát!")));
    // The details button needs a brand as well. The messages are not cleared before this click, so
    // the second one is its own refusal.
    QTest::mouseClick(w->btn_details, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(procedureCalls(QStringLiteral("BMI_NCAR_SALE")).isEmpty());
}

// Submits three times: a period with documents, a period without any, and no site checked. They
// separate "sent and stored", "sent but nothing stored" and "not sent".
TEST_F(VhcBmiReportTest, ASubmitGoesPerCheckedSiteAndSaysSentOnlyForAStoredResult)
{
    auto w = open(EBmiVehicleKind::NewVehicles);
    // The session's own site is checked on opening, so exactly one call is expected from the first
    // two submits.
    ASSERT_EQ(CheckComboSelectedKeys(w->dbc_site), QStringList{QString::number(dm->OwnSiteId())});
    // The last thirty days hold the demo's invoices: the server keeps a result for them.
    const QDate from = qiro::ClockNow().date().addDays(-30);
    w->de_date_from->SetDate(qiro::ToDateTime(from));
    // Counts the stored results by their start date. The count is taken before the submit as well,
    // so results already kept for that day don't disturb the comparison.
    const QString heads = QStringLiteral("select count(*) from bmi_head where fromdate = '%1 00:00:00'")
                              .arg(from.toString(Qt::ISODate));
    const int kept = serverValue(heads).toInt();
    takeSent();
    dialogs.clear();
    QTest::mouseClick(w->b_to_change, Qt::LeftButton);
    const QStringList calls = procedureCalls(QStringLiteral("pre_bmi_data"));
    ASSERT_EQ(calls.size(), 1);
    // The submit ends its period with the 0.99999 day end, unlike the run, whose request holds
    // 23:59:51.
    EXPECT_TRUE(calls.first().contains(QStringLiteral("23:59:59"))) << calls.first().toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList{GetLangText(1011861, QStringLiteral("elküldve"))});
    EXPECT_EQ(serverValue(heads).toInt(), kept + 1);

    // A period without documents has nothing to send: no result, no message.
    w->de_date_from->SetDate(qiro::ToDateTime(QDate(1990, 1, 1)));
    w->de_date_to->SetDate(qiro::ToDateTime(QDate(1990, 1, 31)));
    dialogs.clear();
    QTest::mouseClick(w->b_to_change, Qt::LeftButton);
    // The call does go out for the empty period; it is the server's answer that leaves out the
    // message. This also takes the request away, so the last check below starts from nothing.
    EXPECT_EQ(procedureCalls(QStringLiteral("pre_bmi_data")).size(), 1);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(
        serverValue(QStringLiteral("select count(*) from bmi_head where fromdate = '1990-01-01 00:00:00'")),
        QStringLiteral("0"));

    w->dbc_site->GetCheckedList()->Clear();
    QTest::mouseClick(w->b_to_change, Qt::LeftButton);
    EXPECT_TRUE(procedureCalls(QStringLiteral("pre_bmi_data")).isEmpty());
}

// Covers both ways into the module's windows: the details opened from the report through the
// services slot, and the report itself opened by its menu command, with and without the right to
// it.
TEST_F(VhcBmiReportTest, DetailsOpenWithTheBrandAndDatesAndTheMenuNeedsTheKindsRight)
{
    auto w = open(EBmiVehicleKind::UsedVehicles);
    TVhcBmiDetailsRequest seen;
    // The slot is replaced by one that copies the request, so no details window opens. It refers
    // to the local "seen" and is cleared again in TearDown.
    TStatisticsServices::ShowVhcBmiDetailsSlot() = [&](const TVhcBmiDetailsRequest &r) { seen = r; };
    QTest::mouseClick(w->btn_details, Qt::LeftButton);
    EXPECT_EQ(seen.brandId, dm->CurrentBrandId());
    EXPECT_EQ(seen.dateFrom, qiro::ToQDate(w->de_date_from->Date()));
    EXPECT_EQ(seen.dateTo, qiro::ToQDate(w->de_date_to->Date()));
    EXPECT_EQ(seen.owner, w.get());

    bool shown = false;
    {
        // The opener shows the report modally and returns only when it is closed, so the watcher
        // must exist before the call and has to reject the window. The command ending in 1 opens
        // the new-vehicle kind.
        OnModal<Tfrm_vhc_bmi_report> report([&](Tfrm_vhc_bmi_report *r) {
            shown = r->Kind() == EBmiVehicleKind::NewVehicles;
            r->reject();
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_bmi_report_1"), {}, QStringLiteral("statistics")));
    }
    EXPECT_TRUE(shown);
    // The right is taken away both from the user and from the function groups, and the login comes
    // after that, so the new session starts without it.
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'BMI_usedcar'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = 'BMI_usedcar'"));
    loginWithBrand();
    dialogs.clear();
    bool opened = false;
    {
        // A watcher is set up although no window is expected: if one did open, it would be noted
        // and closed and the test would fail instead of hanging in a modal window.
        OnModal<Tfrm_vhc_bmi_report> report(
            [&](Tfrm_vhc_bmi_report *r) {
                opened = true;
                r->reject();
            },
            1000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_bmi_report_2"), {}, QStringLiteral("statistics"));
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace

namespace {

// The opener must refuse when the setting is 0, with one message and no window. The setting is
// changed before the new login, so that the session can't be working with the former value.
TEST_F(VhcBmiReportTest, WithoutTheBrandCustomerTypeSettingTheWindowDoesNotOpen)
{
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'selected_brand_custype'"));
    loginWithBrand();
    dialogs.clear();
    bool opened = false;
    {
        OnModal<Tfrm_vhc_bmi_report> report(
            [&](Tfrm_vhc_bmi_report *r) {
                opened = true;
                r->reject();
            },
            1000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_bmi_report_1"), {}, QStringLiteral("statistics"));
    }
    EXPECT_FALSE(opened);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message names the setting by its description.
    EXPECT_TRUE(dialogs.messages().first().contains(
        serverValue(QStringLiteral("select description from system_params where code = 'selected_brand_custype'"))))
        << dialogs.messages().first().toStdString();
}

} // namespace
