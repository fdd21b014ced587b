// The parts page of the preliminary statistics: every cell computed from the
// procedure's outputs, the revision row's caption from the two categories in either
// order, and the window over the reference server: captions from the dealer and group
// types, one call with null keys for no site, the page to print, and the right.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "shell/moduleopeners.h"
#include "statistics/bmi/bmidetailsform.h"
#include "statistics/bmi/bmisalereport.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/bmipartspage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>

using namespace choosertest;
using namespace qiro::statistics;

namespace {

TEST(BmiPartsPage, SubtotalsTotalsAndMarginsComeFromTheOutputs)
{
    QHash<QString, double> out;
    double value = 1000;
    for (const QString &name : BmiPartsOutputs())
        out.insert(name, value += 137);
    const auto o = [&](const char *n) { return out.value(QLatin1String(n)); };
    const QHash<QString, double> f = BmiPartsFigures(out);
    const auto cell = [&](const char *row, const char *key) {
        return f.value(BmiOutputName(QLatin1String(row), QLatin1String(key)));
    };
    EXPECT_DOUBLE_EQ(cell("P1", "profit"), o("d1_netto") - o("d1_elabe"));
    EXPECT_DOUBLE_EQ(cell("P6", "netto"),
                     o("d1_netto") + o("d2_netto") + o("d3_netto") + o("d4_netto") + o("d5_netto"));
    EXPECT_DOUBLE_EQ(cell("P9", "netto"), 0);
    EXPECT_DOUBLE_EQ(cell("P9", "profit"), -o("d13_elabe"));
    EXPECT_DOUBLE_EQ(cell("P11", "elabe"), o("d11_elabe") + o("d12_elabe") + o("d13_elabe") + o("d14_elabe"));
    EXPECT_DOUBLE_EQ(cell("P15", "profit"),
                     o("d17_netto") - o("d17_elabe") - o("d18_elabe") - o("d19_elabe"));
    double netto = 0, cost = 0;
    for (const char *s : {"d1", "d2", "d3", "d4", "d5", "d11", "d12", "d17", "d22", "d23", "d24"}) {
        netto += o((QByteArray(s) + "_netto").constData());
        cost += o((QByteArray(s) + "_elabe").constData());
    }
    for (const char *s : {"d13_elabe", "d14_elabe", "d18_elabe", "d19_elabe"})
        cost += o(s);
    EXPECT_DOUBLE_EQ(cell("P20", "netto"), netto);
    EXPECT_DOUBLE_EQ(cell("P20", "elabe"), cost);
    const double direct = o("d31_elabe") + o("d39") + o("d41") + o("d42") + o("d43") + o("d44") + o("d45");
    EXPECT_DOUBLE_EQ(cell("P28", "elabe"), direct);
    EXPECT_DOUBLE_EQ(cell("P29", "profit"), netto - cost - direct);
    EXPECT_DOUBLE_EQ(cell("P30", "elabe"), o("d48"));
    // Nothing at all: every cell is 0.
    for (const double v : BmiPartsFigures({}))
        EXPECT_EQ(v, 0);
}

TEST(BmiPartsPage, TheRevisionCaptionIsCategoryTwoSlashCategoryOneInAnyOrder)
{
    const QString a = QStringLiteral("Revízió "), b = QStringLiteral(" Javítás");
    EXPECT_EQ(BmiRevisionCaption({{1, b}, {2, a}}), QStringLiteral("Revízió/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({{2, a}, {1, b}}), QStringLiteral("Revízió/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({{1, b}, {3, QStringLiteral("Akció")}}), QStringLiteral("/Javítás"));
    EXPECT_EQ(BmiRevisionCaption({}), QStringLiteral("/"));
}

class SalePrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

class BmiSaleReportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_previous = TPrinterBackend::Set(&printers);
        RegisterStatisticsModule();
    }
    void TearDown() override
    {
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    SalePrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

TEST_F(BmiSaleReportTest, TheRunComputesThePageFromOneCallAndPrintsIt)
{
    serverSql(QStringLiteral("insert into custype_dealer (custytedealer_id, code) values (39101, 'F')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CUSTYPE_DEALER', 1, 39101, ' Ford márkakereskedők ')"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tbmi_sale_report_frm w;
    w.Load();
    w.show();
    EXPECT_FALSE(w.datig->isEnabled());
    const QDate today = qiro::ClockNow().date();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    EXPECT_EQ(qiro::ToQDate(w.dattol->Date()), first);
    EXPECT_EQ(qiro::ToQDate(w.datig->Date()), QDate(first.year(), first.month(), first.daysInMonth()));
    EXPECT_EQ(w.RowCaption(QStringLiteral("P2")), QStringLiteral("Ford márkakereskedők"));
    EXPECT_EQ(w.RowCaption(QStringLiteral("P16")), QStringLiteral("Gumiabroncsok"));
    // No source gives "A" another name here than the demo's; a missing code keeps its caption.
    EXPECT_EQ(w.RowCaption(QStringLiteral("P18")),
              GetLangText(1003734, QStringLiteral("Gépkocsi tartozékok")));
    EXPECT_TRUE(w.RowCaption(QStringLiteral("P7")).contains(u'/'));

    w.dbc_site->SetKeyValue(0);
    takeSent();
    bool printed = false;
    {
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            printed = true;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
    }
    EXPECT_TRUE(printed);
    QStringList calls;
    for (const auto &r : takeSent()) {
        const QString body = QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        if (body.contains(QStringLiteral("BMI_PART_SALE")))
            calls << body;
    }
    ASSERT_EQ(calls.size(), 1);
    EXPECT_TRUE(calls.first().contains(QStringLiteral("23:59:51")));
    // No site and no brand chosen: both keys go as null, never as 0.
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"psite\",\"value\":null")));
    EXPECT_TRUE(calls.first().contains(QStringLiteral("\"name\":\"pbrand_id\",\"value\":null")));
    const QString seededD13 = serverValue(QStringLiteral(
        "select value from bmi_seeded_output where procedure = 'BMI_PART_SALE' and output = 'd13_elabe'"));
    EXPECT_EQ(w.Cells().value(QStringLiteral("pP9_netto")), QStringLiteral("0"));
    EXPECT_EQ(w.Cells().value(QStringLiteral("pP9_profit")), BmiFigureText(-seededD13.toDouble()));
    auto report = w.BuildReport();
    report->Prepare();
    EXPECT_EQ(report->PageCount(), 1);
    QStringList texts;
    for (const auto &item : report->Items())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Ford márkakereskedők")));
    EXPECT_TRUE(texts.contains(w.Cells().value(QStringLiteral("pP29_profit"))));
}

// The counter-sales and tyre rows from the period's invoices: a part sold on a buyer
// invoice of the month adds its net to the revenue of its row and its stock move's
// purchase value to the cost; a tyre counts under the tyres, not the counter.
TEST_F(BmiSaleReportTest, ACounterSaleOfTheMonthCountsByItsNetAndPurchaseValue)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockToday();
    Tbmi_sale_report_frm w;
    w.Load();
    w.show();
    // Each run over the month so far; the counter-sales row's figures as numbers.
    const auto run = [&](double &net, double &cost, double &tyreNet, double &tyreCost) {
        w.dattol->SetDate(qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
        w.datig->SetDate(qiro::ToDateTime(today));
        w.dbc_site->SetKeyValue(0);
        OnModal<Tfrm_choose_printer> print(
            [&](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_cancel, Qt::LeftButton); });
        QTest::mouseClick(w.listaBitBtn, Qt::LeftButton);
        EXPECT_TRUE(print.answered());
        const auto number = [&](const char *key) {
            QString t = w.Cells().value(QLatin1String(key));
            t.remove(QRegularExpression(QStringLiteral("[^0-9-]")));
            return t.toDouble();
        };
        net = number("pP1_netto");
        cost = number("pP1_elabe");
        tyreNet = number("pP16_netto");
        tyreCost = number("pP16_elabe");
    };
    double netBefore = 0, costBefore = 0, netAfter = 0, costAfter = 0;
    double tyreNetBefore = 0, tyreCostBefore = 0, tyreNetAfter = 0, tyreCostAfter = 0;
    run(netBefore, costBefore, tyreNetBefore, tyreCostBefore);

    const QString day = today.toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, certified_purchprice) "
        "values (39195, 'BMI-39195', 'Ablaktörlő lapát', 1, 1800)"));
    serverSql(QStringLiteral(
        "insert into art_booking_group (artgroup_id, code, description, art_booking_group_type) values "
        "(39196, 'TGUMI', 'Teszt gumik', 'G')"));
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, certified_purchprice, "
        "art_booking_group_id) values (39196, 'BMI-39196', 'Téli gumiabroncs', 1, 10000, 39196)"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(39195, 39195, 1, 3, 5), (39196, 39196, 1, 3, 4)"));
    serverSql(
        QStringLiteral(
            "insert into move_temp_head (temp_head_id, usr_id, customer, prefix, cre_date, perform_date, "
            "vat_date, deadline, currency_id, rate, paytype_id, site_id, pexport) values (39195, 1, 2, "
            "'SZ', '%1', '%1', '%1', '%1', 1, 1, 2, 1, '1')")
            .arg(day));
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
        "art_id, quantity, price, curr_netto, tax_id, from_type, from_id) values (39195, 39195, 1, "
        "1, 'Ablaktörlő lapát', 39195, 2, 2500, 5000, 1, 1, 3), (39196, 39195, 1, 2, 'Téli gumiabroncs', "
        "39196, 1, 15000, 15000, 1, 1, 3)"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    const QJsonObject sold = admin.call(QStringLiteral("invoice_document.write_buyer_invoice"),
                                        {QJsonObject{{QStringLiteral("pid"), 39195},
                                                     {QStringLiteral("psite"), 1},
                                                     {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                     {QStringLiteral("pdec"), 0},
                                                     {QStringLiteral("plang"), 1},
                                                     {QStringLiteral("pproforma"), QString()}}});
    ASSERT_TRUE(qiro::test::errorMessage(sold).isEmpty()) << qiro::test::errorMessage(sold).toStdString();

    run(netAfter, costAfter, tyreNetAfter, tyreCostAfter);
    EXPECT_DOUBLE_EQ(netAfter - netBefore, 5000);
    EXPECT_DOUBLE_EQ(costAfter - costBefore, 3600);
    EXPECT_DOUBLE_EQ(tyreNetAfter - tyreNetBefore, 15000);
    EXPECT_DOUBLE_EQ(tyreCostAfter - tyreCostBefore, 10000);

    // The details list the invoice under each row by the line the row counted.
    const QString number =
        serverValue(QStringLiteral("select max(i.filing_prefix) from invoice i join inv_item ii "
                                   "on ii.inv_id = i.inv_id where ii.art_id = 39195"));
    ASSERT_FALSE(number.isEmpty());
    Tbmi_sales_details_frm details(&w);
    details.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&details));
    QListWidget *checks = details.CheckList(0);
    TZcxGridDBTableView *grid = details.Grid(0);
    const struct
    {
        int item;
        QStringList netto, elabe;
    } rows[] = {{1, {"5000,00"}, {"3600,00"}}, {13, {"15000,00"}, {"10000,00"}}, {2, {}, {}}};
    for (const auto &r : rows) {
        for (int i = 0; i < checks->count(); ++i)
            checks->item(i)->setCheckState(Qt::Unchecked);
        QListWidgetItem *it = checks->item(r.item - 1);
        checks->scrollToItem(it);
        const QRect box = checks->visualItemRect(it);
        QTest::mouseClick(checks->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
        ASSERT_EQ(it->checkState(), Qt::Checked) << r.item;
        QTest::mouseClick(details.SearchButton(0), Qt::LeftButton);
        QStringList netto, elabe;
        const int numberColumn = grid->ColumnByFieldName(QStringLiteral("FILING_PREFIX"))->Index();
        for (int row = 0; row < grid->RowCount(); ++row)
            if (grid->CellText(row, numberColumn) == number) {
                const auto amount = [&](const char *field) {
                    return grid->CellText(row, grid->ColumnByFieldName(QLatin1String(field))->Index())
                        .removeIf([](QChar ch) { return ch.isSpace(); });
                };
                netto << amount("NETTO");
                elabe << amount("ELABE");
            }
        EXPECT_EQ(netto, r.netto) << r.item;
        EXPECT_EQ(elabe, r.elabe) << r.item;
    }
}

TEST_F(BmiSaleReportTest, WithoutTheStockRightTheWindowDoesNotOpen)
{
    serverSql(QStringLiteral("delete from zsm_user_right where function_code = 'BMI_stock'"));
    serverSql(QStringLiteral("delete from zsm_function_functiongroup where sm_function_id = 'BMI_stock'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    bool opened = false;
    {
        OnModal<Tbmi_sale_report_frm> window(
            [&](Tbmi_sale_report_frm *w) {
                opened = true;
                w->reject();
            },
            1000);
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_bmi_sale_report"), {},
                             QStringLiteral("statistics"));
    }
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.messages().size(), 1);
}

} // namespace
