// The new-vehicle sales and stock statistic against the reference server: a model's deals
// counted as unsold or sold by the category of their factory status and as this month's
// and this year's contracts and hand-overs, the contract stock, and the printed statistic
// of the counts by status with or without the pre-contract column.

#include "../documents/documentstestsupport.h"
#include "../vehicles/vhcsalesfixture.h"

#include "controls/zcxedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/rpcdataset.h"
#include "vehiclesales/vehiclereports/ncarsalesstockstat.h"
#include "vehiclesales/vehiclereports/ncarstockstatprint.h"
#include "widgets/widgettestsupport.h"

#include <QDate>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;
using qiro::vehiclesales::StockStatColumnLayout;
using vhcsalestest::VhcSalesSuite;

namespace {

// The arguments are the first left edge 10, the first column's width 100, the other columns' width
// 40 and whether the pre-contract column is used. Dropping that column must leave the three edges
// before it alone and pull the ones after it back by one step, so the last edge goes from 457 to
// 414.
TEST(NcarStockStatistic, EachPrintedColumnStandsThreeUnitsRightOfTheOneBeforeAndAnUnusedPreContractTakesNoRoom)
{
    // A column of width 0 is written as -1, so the expectation checks that the column takes no
    // room and doesn't depend on whatever left edge it carries.
    const auto lefts = [](bool pre) {
        QList<int> l;
        for (const auto &c : StockStatColumnLayout(10, 100, 40, pre))
            l << (c.width > 0 ? c.left : -1);
        return l;
    };
    // The second edge is 10 + 100 + 3 = 113. From there each step is 40 + 3 = 43, which gives 156,
    // 199 and so on up to 457 for the tenth column.
    EXPECT_EQ(lefts(true), (QList<int>{10, 113, 156, 199, 242, 285, 328, 371, 414, 457}));
    // "Végszerződött" moves into the pre-contract column's place.
    EXPECT_EQ(lefts(false), (QList<int>{10, 113, 156, -1, 199, 242, 285, 328, 371, 414}));
}

// The seeding helpers are static and write straight to the server's tables. Each test picks a
// model id of its own, so its counts can be told from those of other deals and its rows removed by
// that id.
class NcarSalesStockStatTest : public VhcSalesSuite
{
protected:
    // A deal of this test's own model and type: status, factory status and dates.
    static void seedStatDeal(int id, int model, int status, int factory, const QString &contract, const QString &release)
    {
        // An empty string becomes the bare word NULL and other text is put in quotes. Quoting both
        // would store an empty text where the deal should have no date.
        const auto date = [](const QString &d) { return d.isEmpty() ? QStringLiteral("NULL") : u'\'' + d + u'\''; };
        // The model id fills both model_id and car_type_id, so the type made by seedModel under
        // the same number must exist. A deal of another type of the model can't be seeded here and
        // needs its own insert.
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, model_id, car_type_id, fajta, site_id, customer_status, "
                                 "factory_status_id, contract_date, release_date) values (%1, '%1', 'T-ST-%1', "
                                 "'new', 1, %2, %2, 1, 1, %3, %4, %5, %6)")
                      .arg(id)
                      .arg(model)
                      .arg(status)
                      .arg(factory)
                      .arg(date(contract), date(release)));
    }
    // Makes the model and one type that share a single id, which is what seedStatDeal relies on.
    // The same number also goes into stat_sorszam.
    static void seedModel(int model, const QString &name)
    {
        serverSql(QStringLiteral("insert into ncar_model (model_id, brand_id, model, fajta, stat_sorszam) values "
                                 "(%1, 1, '%2', '1', %1)")
                      .arg(model)
                      .arg(name));
        serverSql(QStringLiteral("insert into ncar_type (car_type_id, brand_id, model_id, type) values (%1, 1, %1, "
                                 "'%2 típus')")
                      .arg(model)
                      .arg(name));
    }
    // Removes the deals first, then the type, then the model, so that no row is left pointing at
    // one already gone. Deals go by model_id, which also catches those of a second type. Types go
    // by the shared id, so a second type has to be deleted by the test that made it.
    static void dropModel(int model)
    {
        serverSql(QStringLiteral("delete from vehicle_order where model_id = %1").arg(model));
        serverSql(QStringLiteral("delete from ncar_type where car_type_id = %1").arg(model));
        serverSql(QStringLiteral("delete from ncar_model where model_id = %1").arg(model));
    }
    // Asks the server for the day instead of the local clock, so the seeded dates belong to the
    // server's current month and year. If the answer can't be parsed the date is invalid, which
    // the caller has to check.
    QDate serverToday() { return QDate::fromString(serverValue(QStringLiteral("select to_char(sysdate, 'YYYY-MM-DD') "
                                                                              "from dual")),
                                                   QStringLiteral("yyyy-MM-dd")); }
};

// The counts of the model's row of the statistic, by field.
QMap<QString, int> modelRow(Tncar_list_sales_stock_statistic_frm *w, const QString &model)
{
    QMap<QString, int> counts;
    TZRpcClientDBQuery *q = w->qry_report.get();
    // A query that isn't open gives an empty map, so a statistic that never ran fails the
    // comparison with the expected counts.
    if (!q->Active())
        return counts;
    const TField *name = q->FindField(QStringLiteral("MODEL_DESC"));
    for (int r = 0; r < q->RecordCount(); ++r) {
        if (q->ValueAt(r, name).toString() != model)
            continue;
        // Counts are added up because a model has one row for each of its types: with one unsold
        // dealer deal in each of two rows, the result is 2. The names are put in upper case so the
        // keys match whatever case the data set delivers.
        for (int f = 0; f < q->FieldCount(); ++f)
            if (q->Fields(f)->FieldName().startsWith(QLatin1String("COUNT_"), Qt::CaseInsensitive))
                counts[q->Fields(f)->FieldName().toUpper()] += q->ValueAt(r, q->Fields(f)).toInt();
    }
    return counts;
}

// Seeds deals that each differ in status, factory status or date, runs the statistic, adds one
// more sold deal while the form is open and runs it again. The form's values are collected in the
// callback and compared after it has closed.
TEST_F(NcarSalesStockStatTest, TheDealsAreCountedByCategoryAndPeriodAndTheContractStockFollowsTheSoldOnes)
{
    const int model = 17421;
    // The guard is set before the first insert, so the rows also go when an ASSERT leaves the test
    // early. Type 17422 has its own delete because dropModel removes just the type that shares the
    // model's id.
    const auto cleanup = qScopeGuard([] {
        dropModel(17421);
        serverSql(QStringLiteral("delete from ncar_type where car_type_id = 17422"));
    });
    seedModel(model, QStringLiteral("Statisztika"));
    const QDate today = serverToday();
    ASSERT_TRUE(today.isValid());
    // Midnight of today is still counted among the contracts, while 15:30 of the same day is not.
    // Deal 174215 therefore adds to the sold counts but not to the month's or the year's
    // contracts.
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    const QString later = today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 15:30:00");
    // The first of June of the previous year is outside the current month and year on whatever day
    // the test runs.
    const QString lastYear = QDate(today.year() - 1, 6, 1).toString(QStringLiteral("yyyy-MM-dd")) +
                             QStringLiteral(" 00:00:00");
    seedStatDeal(174211, model, 0, 2, QString(), QString()); // unsold at the dealer
    seedStatDeal(174212, model, 0, 3, QString(), QString()); // unsold in the showroom
    seedStatDeal(174213, model, 3, 6, day, QString());       // sold in transit, contracted today
    seedStatDeal(174214, model, 5, 2, day, day);             // handed over today: no longer sold
    seedStatDeal(174215, model, 3, 4, later, QString());     // contracted later today: past the bound
    seedStatDeal(174216, model, 3, 5, lastYear, QString());  // contracted last year
    seedStatDeal(174217, model, 99, 2, QString(), QString()); // deleted: nowhere
    seedStatDeal(174218, model, 100, 2, day, QString());     // status 100: nowhere
    // A second type of the model, unsold at the dealer.
    serverSql(QStringLiteral("insert into ncar_type (car_type_id, brand_id, model_id, type) values (17422, 1, 17421, "
                             "'Statisztika kombi')"));
    // Written out because seedStatDeal would give the deal type 17421. This one needs type 17422,
    // so that the model gets a second row in the statistic.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, model_id, car_type_id, fajta, site_id, customer_status, "
                             "factory_status_id) values (174210, '174210', 'T-ST-174210', 'new', 1, 17421, 17422, 1, 1, "
                             "0, 2)"));
    login();
    // The starting values are ones the checks below reject, such as a stock of -1 or a span of 0,
    // so a value that was never read can't pass.
    QMap<QString, int> counts;
    QString dealerCaption, soldDealerCaption;
    double stock = -1, stockAfter = -1;
    bool closedByBrand = false;
    int modelSpan = 0;
    // The handler has to stand before ShowSalesStockStatistic is called, since the form is worked
    // from inside that call. Its reject at the end lets the call return.
    OnModal<Tncar_list_sales_stock_statistic_frm> user([&](Tncar_list_sales_stock_statistic_frm *w) {
        // The unsold and the sold dealer columns carry the same caption, so columns are looked up
        // by field name and not by their text.
        dealerCaption = w->CountColumn(QStringLiteral("COUNT_ELADATLAN_DEALER"))->Caption();
        soldDealerCaption = w->CountColumn(QStringLiteral("COUNT_ELADOTT_DEALER"))->Caption();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        counts = modelRow(w, QStringLiteral("Statisztika"));
        // The model's two type rows stand under one model cell.
        TZcxGridDBTableView *view = w->cxGridReportTView;
        const int modelColumn = w->CountColumn(QStringLiteral("MODEL_DESC"))->Index();
        // Stops at the first row that shows the model, where the joined cell starts. If the model
        // isn't listed the span stays 0.
        for (int r = 0; r < view->RowCount(); ++r)
            if (view->CellText(r, modelColumn) == QStringLiteral("Statisztika")) {
                modelSpan = view->rowSpan(r, modelColumn);
                break;
            }
        stock = w->cueSumma->Value();
        // Inserted behind the open form's back, so the second click only shows it if the statistic
        // is queried again. Its contract date is last year's, so the stock must not be limited to
        // this year's contracts.
        seedStatDeal(174219, model, 3, 1, lastYear, QString()); // one more sold, still ordered
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        stockAfter = w->cueSumma->Value();
        // Another brand's counts are not these.
        w->dbc_brand->SetKeyValue(w->dbc_brand->KeyValue().isNull() ? QVariant(1) : QVariant());
        closedByBrand = !w->qry_report->Active() && w->cueSumma->Value() == 0;
        w->reject();
    });
    ShowSalesStockStatistic();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(dealerCaption, QStringLiteral("Kereskedésben"));
    EXPECT_EQ(soldDealerCaption, QStringLiteral("Kereskedésben"));
    // The unsold dealer count 2 is deals 174211 and 174210, one of each type. The contracts are
    // 174213 and 174214, both of today, so month and year agree. The hand-over is 174214, which is
    // why the sold dealer count is 0. The whole map is compared, so an additional COUNT_ field
    // would fail too.
    const QMap<QString, int> expected{
        {QStringLiteral("COUNT_ELADATLAN_SHOWROOM"), 1},    {QStringLiteral("COUNT_ELADATLAN_DEALER"), 2},
        {QStringLiteral("COUNT_ELADATLAN_ZOLL"), 0},        {QStringLiteral("COUNT_ELADATLAN_SPEDITION"), 0},
        {QStringLiteral("COUNT_ELADATLAN_MANUFACTURED"), 0}, {QStringLiteral("COUNT_ELADATLAN_ORDERED"), 0},
        {QStringLiteral("COUNT_ELADOTT_SHOWROOM"), 0},      {QStringLiteral("COUNT_ELADOTT_DEALER"), 0},
        {QStringLiteral("COUNT_ELADOTT_ZOLL"), 1},          {QStringLiteral("COUNT_ELADOTT_SPEDITION"), 1},
        {QStringLiteral("COUNT_ELADOTT_MANUFACTURED"), 1},  {QStringLiteral("COUNT_ELADOTT_ORDERED"), 0},
        {QStringLiteral("COUNT_SZERZODOTT_HO"), 2},         {QStringLiteral("COUNT_SZERZODOTT_EV"), 2},
        {QStringLiteral("COUNT_ATADOTT_HO"), 1},            {QStringLiteral("COUNT_ATADOTT_EV"), 1}};
    EXPECT_EQ(counts, expected);
    // Three is the number of this test's sold deals: 174213, 174215 and 174216. The stock may
    // include deals of other models, so it has a lower bound here and only its growth is checked
    // exactly.
    EXPECT_GE(stock, 3);
    EXPECT_EQ(stockAfter, stock + 1);
    EXPECT_TRUE(closedByBrand);
    EXPECT_EQ(modelSpan, 2);
}

TEST_F(NcarSalesStockStatTest, ThePrintedStatisticCountsEachModelByStatusAndDropsAnUnusedPreContractColumn)
{
    const int model = 17431;
    const auto cleanup = qScopeGuard([] {
        dropModel(17431);
        serverSql(QStringLiteral("delete from system_params where param_id = 17431"));
    });
    seedModel(model, QStringLiteral("Nyomtatott"));
    // Twelve deals: two of status 0, one of status 1, three of status 2 and one each of the rest.
    // Status 99 is counted here as well, unlike in the form's statistic: the printed 2 + 1 + 3 + 6
    // × 1 add up to 12.
    const int statuses[] = {0, 0, 1, 2, 2, 2, 3, 4, 5, 6, 7, 99};
    for (int i = 0; i < int(std::size(statuses)); ++i)
        seedStatDeal(174310 + i, model, statuses[i], 2, QString(), QString());
    // The texts of the printed model line and of the column headers with their left edges.
    struct Printed
    {
        QStringList line;
        // Filled from the text of every item in the report and not just from headers. A text that
        // occurs more than once keeps the edge of its last occurrence.
        QMap<QString, double> headerLeft;
        bool answered = false;
    };
    // Each print has a login and a logout of its own, so the second one starts a new session after
    // the parameter row was added. The guard is declared after the fake printers and so puts the
    // old backend back before they are destroyed.
    const auto print = [this](Printed &p) {
        doctest::FakePrinters printers;
        TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
        const auto restore = qScopeGuard([previousPrinters] { TPrinterBackend::Set(previousPrinters); });
        login();
        OnModal<Tfrm_choose_printer> dialog([&p](Tfrm_choose_printer *d) {
            // The items are read after Prepare. The first pass finds the height of the model's
            // line and the second collects the texts at exactly that height, in the report's
            // order. A height of -1 means the model was not found and leaves the line empty.
            d->report->Prepare();
            double lineTop = -1;
            for (const qiro::report::TReportItem &item : d->report->Items()) {
                if (item.text == QStringLiteral("Nyomtatott"))
                    lineTop = item.rect.top();
                p.headerLeft[item.text] = item.rect.left();
            }
            for (const qiro::report::TReportItem &item : d->report->Items())
                if (lineTop >= 0 && item.rect.top() == lineTop)
                    p.line << item.text;
            // Cancelling closes the dialog without printing, as the prepared items are all the
            // test needs.
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        PrintStockStatistic();
        p.answered = dialog.answered();
        logout();
    };
    Printed with;
    print(with);
    ASSERT_TRUE(with.answered);
    EXPECT_EQ(with.line, (QStringList{QStringLiteral("Nyomtatott"), QStringLiteral("2"), QStringLiteral("1"),
                                      QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                      QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    // Needed for the last comparison of this test: QMap::value gives 0 for a missing key, so two
    // missing headers would compare as equal.
    ASSERT_TRUE(with.headerLeft.contains(QStringLiteral("Előszerződött")));

    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, num_value, "
                             "str_value, description) values (17431, 100, 'no_cus_status_pro_contract', 'F', 'y', "
                             "NULL, NULL, 'Nincs előszerződött státusz')"));
    Printed without;
    print(without);
    ASSERT_TRUE(without.answered);
    // The 3 of the pre-contracts is gone and the other counts keep their order. The remaining 2 +
    // 1 + 6 × 1 add up to 9 of the 12 deals.
    EXPECT_EQ(without.line, (QStringList{QStringLiteral("Nyomtatott"), QStringLiteral("2"), QStringLiteral("1"),
                                         QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                         QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_FALSE(without.headerLeft.contains(QStringLiteral("Előszerződött")));
    EXPECT_EQ(without.headerLeft.value(QStringLiteral("Végszerződött")),
              with.headerLeft.value(QStringLiteral("Előszerződött")));
}

// A workstation without any printer previews the statistic and prints it to a PDF file.
TEST_F(NcarSalesStockStatTest, WithoutAnInstalledPrinterTheStatisticPrintsToAPdfFile)
{
    const int model = 17432;
    const auto cleanup = qScopeGuard([] { dropModel(17432); });
    seedModel(model, QStringLiteral("Nyomtató nélkül"));
    seedStatDeal(174330, model, 0, 2, QString(), QString());
    doctest::FakePrinters printers;
    // With no names the backend reports no installed printer, which leaves the PDF entry as the
    // single choice in the list.
    printers.names.clear();
    TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
    const bool previousOffered = std::exchange(PdfFilePrinterOffered(), true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("keszlet.pdf"));
    const auto previousName = PdfFileNameHook();
    // Supplies a fixed path in place of a chosen one. The function holds a reference to the local
    // file name, so it must be taken out again before that name goes out of scope, which the guard
    // below does.
    PdfFileNameHook() = [&file](const QString &) { return file; };
    // The hook, the flag and the backend outlive this test, so all three go back to their former
    // values even if an ASSERT ends it early.
    const auto restore = qScopeGuard([&] {
        PdfFileNameHook() = previousName;
        PdfFilePrinterOffered() = previousOffered;
        TPrinterBackend::Set(previousPrinters);
    });
    login();
    bool listed = false, previewed = false;
    OnModal<Tfrm_choose_printer> dialog([&](Tfrm_choose_printer *d) {
        listed = d->cb_printers->count() == 1 && d->cb_printers->currentText() == PdfFilePrinterName();
        previewed = d->b_preview->isEnabled();
        QTest::mouseClick(d->b_printer, Qt::LeftButton);
    });
    PrintStockStatistic();
    logout();
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(listed);
    EXPECT_TRUE(previewed);
    // The job has to go to the file and must not reach the printer backend.
    EXPECT_TRUE(printers.printed.isEmpty());
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A PDF file begins with %PDF and a hyphen, so the first five bytes are enough to tell that a
    // PDF was written.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

} // namespace
