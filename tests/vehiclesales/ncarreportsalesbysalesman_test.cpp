// The salesman sales workbooks: the period of each report kind, the model × salesman table
// grown from the template's anchors with its counts, SUMIF and sum formulas, and the year
// report's twelve month sheets added up on the total sheet, read back from the file-based
// workbook package.

#include "../vehicles/vhcsalesfixture.h"

#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "office/ovapi.h"
#include "office/ovproviders.h"
#include "office/ovworkbook.h"
#include "shell/logindialog.h"
#include "vehiclesales/vehiclereports/ncarreportsalesbysalesman.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

// Checks the helpers on their own, without a window or workbook: cell names, the period of each
// report kind and the year sheet's adding formula.
TEST(NcarSalesBySalesman, CellsPeriodsAndYearTotals)
{
    using namespace qiro::vehiclesales;
    // Column and row both count from zero. Column 25 is Z and 26 carries over to AA, while row 9
    // is written as 10.
    EXPECT_EQ(SalesmanCell(0, 0), QStringLiteral("A1"));
    EXPECT_EQ(SalesmanCell(25, 9), QStringLiteral("Z10"));
    EXPECT_EQ(SalesmanCell(26, 4), QStringLiteral("AA5"));
    // Kind 1 widens any day to its whole month and does not need the second date, which is invalid
    // here. Both ends belong to the period, so February of a leap year ends on the 29th.
    const TSalesmanPeriod month = SalesmanReportPeriod(1, QDate(2024, 2, 10), QDate());
    EXPECT_EQ(month.from, QDate(2024, 2, 1));
    EXPECT_EQ(month.to, QDate(2024, 2, 29));
    const TSalesmanPeriod year = SalesmanReportPeriod(2, QDate(2024, 7, 3), QDate());
    EXPECT_EQ(year.from, QDate(2024, 1, 1));
    EXPECT_EQ(year.to, QDate(2024, 12, 31));
    // Kind 0 keeps the end date as given, where the month and year kinds work out their own.
    const TSalesmanPeriod free = SalesmanReportPeriod(0, QDate(2024, 7, 3), QDate(2024, 7, 9));
    EXPECT_EQ(free.to, QDate(2024, 7, 9));
    // Sheet names are put in quotes, which a spreadsheet formula needs for a name such as 02 that
    // starts with a digit.
    EXPECT_EQ(SalesmanYearTotal({QStringLiteral("Munka1"), QStringLiteral("02")}, QStringLiteral("C6")),
              QStringLiteral("='Munka1'!C6+'02'!C6"));
}

class NcarSalesBySalesmanTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        RegisterOfficePackages();
        m_previousOpen = GridOpenFileHook();
        // Records the path and, at that same moment, the shape of the override cursor. This is the
        // only point where the test can see the cursor during the run; -1 stands for no override
        // cursor.
        GridOpenFileHook() = [this](const QString &file) {
            opened << file;
            // The cursor while the document is handed over, still inside the run.
            const QCursor *c = QApplication::overrideCursor();
            openCursors << (c ? int(c->shape()) : -1);
        };
    }
    void TearDown() override
    {
        // The hook is put back first, because it may point into this fixture or, in the last test,
        // to local variables that are already gone.
        GridOpenFileHook() = m_previousOpen;
        // Clears by fixed id ranges whatever the test seeded. New deals must use ids from 174700
        // to 174799 to be removed here.
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 174700 and 174799"));
        serverSql(QStringLiteral("delete from ncar_model where model_id in (17471, 17472)"));
        serverSql(QStringLiteral("delete from dot where print_dot_id = 17471"));
        VhcSalesSuite::TearDown();
    }
    // The template: the model column at B6, the first salesman at C4 with the sub-headings
    // below, then the total pair, and the period text at B2.
    void seedTemplate()
    {
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        // C5 and D5 head the first salesman's pair of columns, E5 and F5 the total pair. The same
        // two words must occur in both pairs, since the total formulas match columns by heading.
        const QList<QPair<QString, QString>> cells{{"C5", "Szerz."}, {"D5", "Jel."}, {"E5", "Szerz."}, {"F5", "Jel."},
                                                   {"E4", "Összesen"}};
        for (const auto &c : cells)
            book->GetRange(c.first)->SetValue(c.second);
        // The three names are the anchors from which the report finds its places, so moving a cell
        // in this template means moving its name as well.
        book->GetRange(QStringLiteral("B6"))->SetName(QStringLiteral("model"));
        book->GetRange(QStringLiteral("C4"))->SetName(QStringLiteral("salesman"));
        book->GetRange(QStringLiteral("B2"))->SetName(QStringLiteral("filter_date"));
        QDir(s_server->filesDir()).mkpath(QStringLiteral("dot"));
        book->SaveDoc(QDir(s_server->filesDir()).filePath(QStringLiteral("dot/T-DOT-17471")));
        book->CloseDoc(false);
        serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                                 "sablon_type, brand_id, sablon_id, file_name, aktiv, user_id) values (17471, "
                                 "'ncar_tab_sales_report_by_salesman', 1, 2, 2, 1, 1, 'T-DOT-17471', 'ert.ots', 'y', 1)"));
        // The lower stat_sorszam belongs to Sales Alfa, and the month test expects it in row 6
        // with Sales Beta below it.
        serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model, fajta, stat_sorszam) values "
                                 "(17471, 1, 'Sales Alfa', '1', -9), (17472, 1, 'Sales Beta', '1', -8)"));
    }
    // Inserts one deal for a model and salesman. A null contract or reporting date becomes NULL in
    // the row, so a deal can be contracted but not reported.
    static void seedDeal(int id, int model, int salesman, const char *contract, const char *reported)
    {
        const auto date = [](const char *d) {
            return d ? QStringLiteral("'%1 00:00:00'").arg(QLatin1String(d)) : QStringLiteral("NULL");
        };
        // The last arg call takes both dates at once and fills the two markers still left, after
        // the id, model and salesman have used up the first three.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, model_id, site_id, customer_status, salesman_usr_id, "
                                 "contract_date, reporting_date) values (%1, '%1', 'T-SM-%1', 'new', 1, %2, 1, 3, "
                                 "%3, %4, %5)")
                      .arg(id)
                      .arg(model)
                      .arg(salesman)
                      .arg(date(contract), date(reported)));
    }
    // Runs the window with the report kind chosen; the workbook written.
    QString run(QRadioButton *Tfrm_ncar_report_sales_by_salesman::*kind, QDate from, QDate to)
    {
        QString written;
        OnModal<Tfrm_ncar_report_sales_by_salesman> user([&](Tfrm_ncar_report_sales_by_salesman *w) {
            w->Provider->SetOfficeKind(ovWorkbookFile);
            (w->*kind)->setChecked(true);
            w->deDateFrom->SetDate(qiro::ToDateTime(from));
            w->deDateTo->SetDate(qiro::ToDateTime(to));
            // Queued before the click, because the finishing message appears while the click is
            // still being handled.
            dialogs.answerNext(mrOk);
            QTest::mouseClick(w->b_save, Qt::LeftButton);
            // Copied while the window still exists; after it has been closed only this copy is
            // used.
            written = w->documentPath;
            w->reject();
        });
        ShowSalesReportBySalesman();
        // An EXPECT and not an ASSERT, because a gtest ASSERT returns without a value and cannot
        // be used in a function that returns a string.
        EXPECT_TRUE(user.answered());
        return written;
    }

    QStringList opened;
    QList<int> openCursors;

private:
    std::function<void(const QString &)> m_previousOpen;
};

TEST_F(NcarSalesBySalesmanTest, AMonthsTableGrowsToItsModelsAndSalesmenWithCountsAndTotals)
{
    seedTemplate();
    // Three deals fall in February: one of salesman 2 for the first model, and one of salesman 3
    // for each model. The second has no reporting date, so its reported cell must stay blank.
    seedDeal(174701, 17471, 2, "2031-02-03", "2031-02-04");
    seedDeal(174702, 17471, 3, "2031-02-10", nullptr);
    seedDeal(174703, 17472, 3, "2031-02-20", "2031-02-20");
    seedDeal(174704, 17472, 2, "2031-03-01", nullptr); // the next month
    login();
    // Any day of February will do, as the month kind widens it. The invalid end date shows that it
    // is not needed.
    const QString file = run(&Tfrm_ncar_report_sales_by_salesman::rbtnReportTypeMonth, QDate(2031, 2, 10), QDate());
    ASSERT_FALSE(file.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Lista generálás véget ért."));
    // Written under the hourglass, and the cursor given back.
    EXPECT_EQ(openCursors, QList<int>{int(Qt::WaitCursor)});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    TWorkbookPackage package;
    std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
    book->OpenDoc(file);
    // The sheet is named after the month with two digits, while the period text in B2 also carries
    // the year.
    EXPECT_EQ(book->Sheets()->GetSheet(0)->GetName(), QStringLiteral("02"));
    const auto cell = [&](const char *a) { return book->GetRange(QLatin1String(a))->GetValue().toString(); };
    EXPECT_EQ(cell("B2"), QStringLiteral("2031.02."));
    EXPECT_EQ(cell("B6"), QStringLiteral("Sales Alfa"));
    EXPECT_EQ(cell("B7"), QStringLiteral("Sales Beta"));
    // The salesmen in the list's order, each with the template's sub-headings.
    const QString kiss = serverValue(QStringLiteral("select displayname from users where user_id = 2"));
    // The order of the two salesmen depends on the list and not on their ids, so the test looks up
    // who stands in C4 and picks the column letters from that.
    const bool kissFirst = cell("C4") == kiss;
    const char *kc = kissFirst ? "C" : "E", *kr = kissFirst ? "D" : "F";
    const char *nc = kissFirst ? "E" : "C", *nr = kissFirst ? "F" : "D";
    const auto at = [&](const char *column, int row) {
        return book->GetRange(QLatin1String(column) + QString::number(row))->GetValue().toString();
    };
    EXPECT_EQ(at(kc, 4), kiss);
    // The template had two pairs of headings and the result has three. The second salesman's pair
    // was inserted before the total pair, which moved from E and F to G and H.
    EXPECT_EQ((QStringList{cell("C5"), cell("D5"), cell("E5"), cell("F5"), cell("G5"), cell("H5")}),
              (QStringList{"Szerz.", "Jel.", "Szerz.", "Jel.", "Szerz.", "Jel."}));
    // Read as contracts and reports of the first model, then of the second. The second model is
    // blank for salesman 2, since that deal is dated 1 March; a zero count leaves the cell empty.
    EXPECT_EQ((QStringList{at(kc, 6), at(kr, 6), at(kc, 7), at(kr, 7)}), (QStringList{"1", "1", "", ""}));
    EXPECT_EQ((QStringList{at(nc, 6), at(nr, 6), at(nc, 7), at(nr, 7)}), (QStringList{"1", "", "1", "1"}));
    // The model totals add the row under each sub-heading; the total row sums the columns.
    const auto formula = [&](const char *a) { return book->GetRange(QLatin1String(a))->GetFormula(); };
    // SUMIF adds only the columns whose heading equals the total's own. For G6 that takes C6 and
    // E6 and skips D6, giving 1 + 1 = 2 contracts for the first model.
    EXPECT_EQ(formula("G6"), QStringLiteral("=SUMIF(C5:E5,G5,C6:E6)"));
    EXPECT_EQ(formula("H7"), QStringLiteral("=SUMIF(D5:F5,H5,D7:F7)"));
    // With two models in rows 6 and 7, the total row comes directly below them, in row 8.
    EXPECT_EQ(formula("C8"), QStringLiteral("=sum(C6:C7)"));
    EXPECT_EQ(formula("H8"), QStringLiteral("=sum(H6:H7)"));
    book->CloseDoc(false);
}

TEST_F(NcarSalesBySalesmanTest, AYearHasTwelveMonthSheetsAndATotalSheetAddingThemUp)
{
    seedTemplate();
    seedDeal(174711, 17471, 2, "2032-05-03", nullptr);
    login();
    // The date given is in August but the deal is in May, so the deal is found only if the period
    // is widened to the whole year.
    const QString file = run(&Tfrm_ncar_report_sales_by_salesman::rbtnReportTypeYear, QDate(2032, 8, 1), QDate());
    ASSERT_FALSE(file.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    TWorkbookPackage package;
    std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
    book->OpenDoc(file);
    TOVAbstractSheetList *sheets = book->Sheets();
    // An ASSERT, because the loop below and the later checks address the sheets by index up to 12.
    ASSERT_EQ(sheets->GetCount(), 13);
    QStringList names;
    for (int i = 0; i < 13; ++i)
        names << sheets->GetSheet(i)->GetName();
    // The first month's sheet is not held to a fixed name. It is only required to be non-empty,
    // and is used as found when the total formula is built.
    const QString first = names.constFirst();
    EXPECT_EQ(names.mid(1), (QStringList{"02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "Összesen"}));
    // Reading a cell first switches the book's current sheet, and the switch stays in force
    // afterwards. Both helpers therefore set the index on every call.
    const auto cellOf = [&](int sheet, const char *a) {
        book->SetSheetIndex(sheet);
        return book->GetRange(QLatin1String(a))->GetValue().toString();
    };
    const auto formulaOf = [&](int sheet, const char *a) {
        book->SetSheetIndex(sheet);
        return book->GetRange(QLatin1String(a))->GetFormula();
    };
    EXPECT_EQ(cellOf(0, "B2"), QStringLiteral("01."));
    EXPECT_EQ(cellOf(4, "B2"), QStringLiteral("05."));
    // One model and one salesman: nothing inserted, the total pair stays where it was.
    EXPECT_EQ(cellOf(4, "C6"), QStringLiteral("1"));
    // Sheet index 3 is April. Its empty cell shows that the May deal was counted in its own month
    // and not repeated on the other sheets.
    EXPECT_TRUE(cellOf(3, "C6").isEmpty());
    // With a single salesman the range shrinks to one cell, C5:C5, and the total stays in column E
    // as in the template.
    EXPECT_EQ(formulaOf(4, "E6"), QStringLiteral("=SUMIF(C5:C5,E5,C6:C6)"));
    EXPECT_EQ(cellOf(12, "B2"), QStringLiteral("2032."));
    QStringList parts;
    for (const QString &n : names.mid(0, 12))
        parts << QStringLiteral("'%1'!C6").arg(n);
    // Expects one term for each of the twelve month sheets, joined by plus signs, all pointing to
    // the same cell. This works only because every month sheet has the same layout.
    EXPECT_EQ(formulaOf(12, "C6"), u'=' + parts.join(u'+'));
    EXPECT_FALSE(first.isEmpty());
    book->CloseDoc(false);
}

TEST_F(NcarSalesBySalesmanTest, AMissingDateOrAnEmptyPeriodMakesNoDocument)
{
    seedTemplate();
    login();
    QString written = QStringLiteral("x");
    OnModal<Tfrm_ncar_report_sales_by_salesman> user([&](Tfrm_ncar_report_sales_by_salesman *w) {
        w->Provider->SetOfficeKind(ovWorkbookFile);
        // Zero stands for an empty date. The click must then end in the message asking for the end
        // date, with the window left open for the second attempt.
        w->deDateTo->SetDate(0);
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // No sale in the period: no model to show.
        w->deDateFrom->SetDate(qiro::ToDateTime(QDate(2040, 1, 1)));
        // Both dates are now set and the template is in place, so the lack of sales in January
        // 2040 is what stops this attempt.
        w->deDateTo->SetDate(qiro::ToDateTime(QDate(2040, 1, 31)));
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        written = w->documentPath;
        w->reject();
    });
    ShowSalesReportBySalesman();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(written.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    const QStringList messages = dialogs.messages();
    // Guards the index two from the end in the next check. The two messages are compared in the
    // order of the two clicks.
    ASSERT_GE(messages.size(), 2);
    EXPECT_EQ(messages.at(messages.size() - 2), QStringLiteral("Kérem adja meg a \"Dátumig\" időszakot!"));
    EXPECT_EQ(messages.constLast(), QStringLiteral("Nincs megjeleníthető modell!"));
}

// The template-only windows copy their template under the program's wait window, with
// both bars, closed again before the finishing message.
TEST_F(NcarSalesBySalesmanTest, ATemplateOnlyWorkbookIsWrittenUnderTheWaitWindow)
{
    TWorkbookPackage package;
    std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
    book->NewDoc(QString());
    book->GetRange(QStringLiteral("A1"))->SetValue(QStringLiteral("Havi bontás"));
    QDir(s_server->filesDir()).mkpath(QStringLiteral("dot"));
    book->SaveDoc(QDir(s_server->filesDir()).filePath(QStringLiteral("dot/T-DOT-17471")));
    book->CloseDoc(false);
    // Uses the same print_dot_id as the other template, so the common clean-up removes this row
    // too. The sablon_code differs, as it belongs to another report.
    serverSql(
        QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                       "sablon_type, brand_id, sablon_id, file_name, aktiv, user_id) values (17471, "
                       "'ncar_tab_sales_report_monthly', 1, 2, 2, 1, 1, 'T-DOT-17471', 'havi.ots', 'y', 1)"));
    login();
    QString waitText;
    // Starts true, so the check after the run fails if the handler never got as far as looking for
    // the wait window.
    bool bothBars = false, waitAfter = true;
    QString written;
    OnModal<Tfrm_ncar_report_template_only> user([&](Tfrm_ncar_report_template_only *w) {
        w->Provider->SetOfficeKind(ovWorkbookFile);
        // The document is handed to the desktop while the wait window still stands.
        GridOpenFileHook() = [&](const QString &file) {
            opened << file;
            const QCursor *c = QApplication::overrideCursor();
            openCursors << (c ? int(c->shape()) : -1);
            // The wait window is looked up among the report window's children. Its text and bars
            // are read only if it is visible at the moment the file is handed over; otherwise
            // waitText stays empty and the checks fail.
            for (Tfrm_Connecting *wait : w->findChildren<Tfrm_Connecting *>())
                if (wait->isVisible()) {
                    waitText = wait->Label2->text();
                    bothBars = wait->ZProgressBar1->isVisible() && wait->RProgressBar2->isVisible();
                }
        };
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->controls.b_save, Qt::LeftButton);
        written = w->documentPath;
        // Reset and then combined over all wait windows found, so a single one still visible after
        // the click is enough to fail the test.
        waitAfter = false;
        for (Tfrm_Connecting *wait : w->findChildren<Tfrm_Connecting *>())
            waitAfter = waitAfter || wait->isVisible();
        w->reject();
    });
    ShowSalesReportMonthly();
    ASSERT_TRUE(user.answered());
    EXPECT_FALSE(written.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(waitText, GetLangText(1000906, QStringLiteral("Please wait!")));
    EXPECT_TRUE(bothBars);
    EXPECT_FALSE(waitAfter);
    EXPECT_EQ(openCursors, QList<int>{int(Qt::WaitCursor)});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
