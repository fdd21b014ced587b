// The vehicle stock and month-close reports over the reference server: the rows each one
// prints (written as PDF and read back), the per-vehicle voucher lines of the on-stock
// list, the totals, an empty report, a missing date, and the date each window proposes.

#include "../documents/documentstestsupport.h"
#include "pdfread.h"
#include "chooserfixture.h"
#include "languagefilescope.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "documents/output/printdialog.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/stockreports.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace choosertest;

TEST(StockReportDates, TheProposedDayIsTheLastOfThePreviousMonth)
{
    struct Case
    {
        QDate today, proposed;
    } cases[] = {{QDate(2024, 3, 15), QDate(2024, 2, 29)},
                 {QDate(2027, 3, 2), QDate(2027, 2, 28)},
                 {QDate(2026, 1, 10), QDate(2025, 12, 31)},
                 {QDate(2026, 12, 1), QDate(2026, 11, 30)}};
    for (const Case &c : cases)
        EXPECT_EQ(LastDayOfPreviousMonth(c.today), c.proposed) << c.today.toString().toStdString();
}

namespace {

class StockReportsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        ASSERT_TRUE(out.isValid());
        // A month four years back, where no voucher or stock move of the start-up data lies.
        first = qiro::ClockToday().addYears(-4);
        first = QDate(first.year(), first.month(), 1);
        // Two vehicles of this test; A carries an invoicing memo.
        serverSql(QStringLiteral(
            "insert into car (car_id, car_guid, vin_number, lic_plate_num, cartype_desc, brand_id) values "
            "(937301, 'C937301', 'VINA0000000937301', null, 'Teszt A típus', 1), "
            "(937302, 'C937302', 'VINB0000000937302', 'TST-302', 'Teszt B típus', 1)"));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, "
                                 "own_order_number, new_used_flag, "
                                 "brand_id, site_id, customer_status, invoicing_memo) values "
                                 "(937301, 937301, 'C937301', 'TR-A', 'new', 1, 1, 0, 'Bemutató autó'), "
                                 "(937302, 937302, 'C937302', 'TR-B', 'new', 1, 1, 0, null)"));
        // The vehicles' stock vouchers as the vehicle card writes them: A and B in, a
        // second receipt of A after the first days, B out on the ninth day.
        vehicleVoucher(QStringLiteral("TR-A"), 1, 1000000, 1, QStringLiteral("SZSZ-A"));
        vehicleVoucher(QStringLiteral("TR-B"), 1, 2500000.5, 2, QStringLiteral("SZSZ-B"));
        vehicleVoucher(QStringLiteral("TR-A"), 1, 120000, 5, QStringLiteral("SZSZ-A2"));
        vehicleVoucher(QStringLiteral("TR-B"), 2, 0, 9, QStringLiteral("GKSZ-B"));
        // The parts store: a test article in each of two groups, taken in before the month
        // and moved in it (receipts from a supplier, issues to a worker).
        serverSql(
            QStringLiteral("insert into artgroup (artgroup_id, code, description) values "
                           "(937301, 'TCS1', 'Tesztcsoport egy'), (937302, 'TCS2', 'Tesztcsoport kettő')"));
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
            "(937301, 'T937301', 'Teszt cikk egy', 937301, 1), "
            "(937302, 'T937302', 'Teszt cikk kettő', 937302, 1)"));
        storeMove(937301, 937301, 2, -5, 10, 100, 6, 1);
        storeMove(937302, 937302, 2, -5, 5, 100, 6, 1);
        storeMove(937303, 937301, 2, 3, 2, 100, 6, 1);
        storeMove(937304, 937301, 19, 4, 3, 100, 1, 4);
        storeMove(937305, 937302, 2, 3, 0.5, 100, 6, 1);
        storeMove(937306, 937302, 19, 4, 0.25, 100, 1, 4);
        // An invoiced sale (move type 10, which a consignment receipt shares) and the
        // reversal of the first group's issue, back from the worker.
        storeMove(937307, 937302, 10, 6, 0.5, 100, 1, 0);
        storeMove(937308, 937301, 23, 7, 3, 100, 4, 1, 937304);
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

    QString day(int days) const
    {
        return first.addDays(days).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    }

    // A vehicle's stock voucher through the server's procedure: in (1) at a value or out (2).
    void vehicleVoucher(const QString &order, int inOut, double value, int days, const QString &reference)
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        using C = qiro::test::RpcTestClient;
        QJsonArray params{
            C::param(QStringLiteral("pown_order_number"), QStringLiteral("CHAR"), order),
            C::param(QStringLiteral("inout"), QStringLiteral("NUMBER"), inOut),
            C::param(QStringLiteral("pdate"), QStringLiteral("DATE"), day(days)),
            C::param(QStringLiteral("preference_vou_number"), QStringLiteral("CHAR"), reference)};
        params.append(inOut == 1 ? C::param(QStringLiteral("pvalue"), QStringLiteral("NUMBER"), value)
                                 : C::param(QStringLiteral("pbook_id"), QStringLiteral("NUMBER"), 5));
        const QJsonObject reply = admin.procedure(QStringLiteral("write_vehicle_inout_voucher"), params);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << qiro::test::errorMessage(reply).toStdString();
    }

    // The number of a vehicle's n-th stock voucher (from 0, by date).
    QString voucherNumber(const QString &order, int n)
    {
        return serverValue(
            QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) from "
                           "internal_voucher_head where order_no = '%1' order by voucher_date, "
                           "voucher_id limit 1 offset %2")
                .arg(order)
                .arg(n));
    }

    // A posted stock move of this test: a voucher of the move type with one move of the
    // article between place types at a store price.
    void storeMove(int id, int article, int movetype, int days, double quantity, double price, int fromType,
                   int toType, int reverses = 0)
    {
        serverSql(QStringLiteral(
                      "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                      "movetype, voucher_date, site_id, vou_std_id) values (%1, 'TSM', %2, %1, %3, '%4', 1, "
                      "%5)")
                      .arg(id)
                      .arg(first.year())
                      .arg(movetype)
                      .arg(day(days))
                      .arg(reverses > 0 ? QString::number(reverses) : QStringLiteral("null")));
        serverSql(
            QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, storeprice, "
                           "movetype_id, from_storetype_id, to_storetype_id) values (%1, %1, %2, %3, %4, %5, "
                           "%6, %7)")
                .arg(id)
                .arg(article)
                .arg(quantity)
                .arg(price)
                .arg(movetype)
                .arg(fromType)
                .arg(toType));
    }

    static QString pdfText(const QString &path)
    {
        return qiro::test::PdfLayoutText(path).simplified();
    }

    // Opens the report from its menu row, sets its dates and prints it into a PDF; the text.
    template <class TWindow>
    QString printed(const char *opener, const QDate &from, const QDate &to, QString *periodText = nullptr)
    {
        // A file of its own for each print: a second print of a report reads the new file.
        const QString pdf =
            out.filePath(QLatin1String(opener) + QString::number(++m_prints) + QStringLiteral(".pdf"));
        doctest::FakePrinters printers;
        TPrinterBackend *previousPrinters = TPrinterBackend::Set(&printers);
        const auto previousOpen = Tfrm_choose_printer::OpenFileHook();
        Tfrm_choose_printer::OpenFileHook() = [](const QString &) {};
        const auto restore = qScopeGuard([&] {
            TPrinterBackend::Set(previousPrinters);
            Tfrm_choose_printer::OpenFileHook() = previousOpen;
        });
        bool asked = false;
        OnModal<TWindow> shown([&](TWindow *w) {
            if (w->dattol)
                w->dattol->SetDate(qiro::ToDateTime(from));
            w->datig->SetDate(qiro::ToDateTime(to));
            if (periodText)
                *periodText = w->dattol ? w->dattol->text() + u'-' + w->datig->text() : w->datig->text();
            OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
                asked = true;
                d->e_filename->setText(pdf);
                QTest::mouseClick(d->b_pdf, Qt::LeftButton);
            });
            QTest::mouseClick(w->reszletes, Qt::LeftButton);
            w->reject();
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QLatin1String(opener), {}, QStringLiteral("exchange")));
        EXPECT_TRUE(shown.answered());
        EXPECT_TRUE(asked) << dialogs.messages().join(u'|').toStdString();
        return pdfText(pdf);
    }

    QTemporaryDir out;
    QDate first;
    int m_prints = 0;
};

} // namespace

TEST_F(StockReportsTest, TheStockInListPrintsTheVouchersOfThePeriodWithMemoAndTotal)
{
    QString period;
    const QString text = printed<Tvhc_store_in_voucher_report_frm>("Open_vhc_store_in_voucher_report", first,
                                                                   first.addDays(3), &period);
    EXPECT_TRUE(text.contains(QStringLiteral("Bevétjegy bizonylatok listája"))) << text.toStdString();
    EXPECT_TRUE(text.contains(period + QStringLiteral(". dátumok között."))) << text.toStdString();
    EXPECT_TRUE(text.contains(voucherNumber(QStringLiteral("TR-A"), 0))) << text.toStdString();
    EXPECT_TRUE(text.contains(voucherNumber(QStringLiteral("TR-B"), 0)));
    EXPECT_FALSE(text.contains(voucherNumber(QStringLiteral("TR-A"), 1))); // after the period
    EXPECT_FALSE(text.contains(voucherNumber(QStringLiteral("TR-B"), 1))); // a stock-out voucher
    EXPECT_TRUE(text.contains(QStringLiteral("SZSZ-B"))); // the voucher's reference as its invoice
    EXPECT_TRUE(text.contains(QStringLiteral("VINB0000000937302")));
    EXPECT_TRUE(text.contains(QStringLiteral("Megjegyzés Bemutató autó")));
    EXPECT_EQ(text.count(QStringLiteral("Megjegyzés")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen 3 500 000,50"))) << text.toStdString();

    // One more receipt in the period counts by its value.
    vehicleVoucher(QStringLiteral("TR-B"), 1, 400000, 3, QStringLiteral("SZSZ-B2"));
    const QString again = printed<Tvhc_store_in_voucher_report_frm>("Open_vhc_store_in_voucher_report", first,
                                                                    first.addDays(3));
    EXPECT_TRUE(again.contains(voucherNumber(QStringLiteral("TR-B"), 1))) << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("Összesen 3 900 000,50"))) << again.toStdString();
}

TEST_F(StockReportsTest, TheStockOutListValuesAVehicleAtWhatItsReceiptsTookIn)
{
    const QString text = printed<Tvhc_store_out_voucher_report_frm>("Open_vhc_store_out_voucher_report",
                                                                    first.addDays(8), first.addDays(10));
    EXPECT_TRUE(text.contains(voucherNumber(QStringLiteral("TR-B"), 1))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TST-302")));
    EXPECT_FALSE(text.contains(QStringLiteral("TR-A")));
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen 2 500 000,50"))) << text.toStdString();

    // A second vehicle handed over in the period adds what it was taken in at.
    vehicleVoucher(QStringLiteral("TR-A"), 2, 0, 10, QStringLiteral("GKSZ-A"));
    const QString again = printed<Tvhc_store_out_voucher_report_frm>("Open_vhc_store_out_voucher_report",
                                                                     first.addDays(8), first.addDays(10));
    EXPECT_TRUE(again.contains(voucherNumber(QStringLiteral("TR-A"), 2))) << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("Összesen 3 620 000,50"))) << again.toStdString();
}

TEST_F(StockReportsTest, TheOnStockListShowsEachVehicleWithItsVoucherLines)
{
    const QDate day = first.addDays(9);
    const QString text =
        printed<Tvhc_store_onstore_report_frm>("Open_vhc_store_onstore_report", QDate(), day);
    // Vehicle B went out on the day: only A is on stock, since its first voucher.
    EXPECT_TRUE(text.contains(QStringLiteral("TR-A"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TR-B")));
    EXPECT_TRUE(text.contains(voucherNumber(QStringLiteral("TR-A"), 0))) << text.toStdString();
    EXPECT_TRUE(text.contains(voucherNumber(QStringLiteral("TR-A"), 1)));
    EXPECT_TRUE(text.contains(QStringLiteral(" 8 "))) << text.toStdString(); // days since the first voucher
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen 1 120 000,00"))) << text.toStdString();

    // A further receipt of A before the day adds its value and its line.
    vehicleVoucher(QStringLiteral("TR-A"), 1, 30000, 7, QStringLiteral("SZSZ-A3"));
    const QString again =
        printed<Tvhc_store_onstore_report_frm>("Open_vhc_store_onstore_report", QDate(), day);
    EXPECT_TRUE(again.contains(voucherNumber(QStringLiteral("TR-A"), 2))) << again.toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("Összesen 1 150 000,00"))) << again.toStdString();
}

TEST_F(StockReportsTest, TheMonthCloseSumsEachColumnAndTheBlockBelow)
{
    const QString text =
        printed<Tstore_close_month_report_frm>("Open_store_close_month_report", QDate(), first.addDays(20));
    EXPECT_TRUE(text.contains(QStringLiteral("Havi zárás riport"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tesztcsoport egy")));
    // Before the month, supplier receipts, receipt reversals, other receipts and issues,
    // stock-taking, counter sales and their reversals, service issues and their
    // reversals, internal issues, price differences, counted and closing stock.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Tesztcsoport kettő 500,00 50,00 0,00 0,00 0,00 0,00 -50,00 0,00 "
                                     "-25,00 0,00 0,00 0,00 475,00 475,00")))
        << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Összesen 1 500,00 250,00 0,00 0,00 0,00 0,00 -50,00 0,00 -325,00 "
                                     "300,00 0,00 0,00 1 675,00 1 675,00")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Összes bevétel raktárra 550,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Összes kiadás raktárból -375,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Külömbség 175,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maradék 1 675,00")));
}

// The month close of the current month, whose period the store closings leave open: a
// receipt posted through the stock posting adds its value to its group's supplier
// receipts, to the receipts of the month and to the closing, and nothing else.
TEST_F(StockReportsTest, AReceiptPostedInTheMonthCountsInTheMonthCloseByItsValue)
{
    const QString today = qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd"));
    qiro::test::RpcTestClient admin(server.port());
    ASSERT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
    // Each amount column of the report summed over its groups, and the test group's row.
    const auto report = [&](QJsonObject &group) {
        const QJsonObject reply =
            admin.call(QStringLiteral("StoreCloseMonthReportInterface.StoreCloseMonthReport"),
                       {QJsonObject{{QStringLiteral("pclose_date"), today}}});
        EXPECT_TRUE(qiro::test::errorMessage(reply).isEmpty())
            << qiro::test::errorMessage(reply).toStdString();
        const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
        QStringList columns;
        for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
            columns << c.toObject().value(QStringLiteral("name")).toString().toLower();
        QMap<QString, double> sums;
        group = {};
        for (const QJsonValue &r : result.value(QStringLiteral("rows")).toArray()) {
            const QJsonArray row = r.toArray();
            for (int i = 0; i < columns.size() && i < row.size(); ++i)
                if (row.at(i).isDouble())
                    sums[columns.at(i)] += row.at(i).toDouble();
            if (row.at(int(columns.indexOf(QStringLiteral("art_group_name")))).toString() ==
                QLatin1String("Tesztcsoport egy"))
                for (int i = 0; i < columns.size() && i < row.size(); ++i)
                    group.insert(columns.at(i), row.at(i));
        }
        return sums;
    };
    QJsonObject before, after;
    const QMap<QString, double> was = report(before);
    ASSERT_FALSE(was.isEmpty());
    // The test group moved only years ago: its stock of then, nothing in the month.
    EXPECT_DOUBLE_EQ(before.value(QStringLiteral("state_before")).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(before.value(QStringLiteral("sum_in")).toDouble(), 0);

    serverSql(QStringLiteral(
                  "insert into move_temp_head (temp_head_id, usr_id, prefix, customer, cre_date, site_id) "
                  "values (937301, 1, 'BEV', 2, '%1 00:00:00', 1)")
                  .arg(today));
    // Into stock 3: stock 1 takes excise goods only.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
        "quantity, price, to_type, to_id) values (937301, 937301, 1, 1, 937301, 2, 20.5, 1, 3)"));
    const QJsonObject posted = admin.procedure(
        QStringLiteral("WRITE_STOREMOVE"),
        {qiro::test::RpcTestClient::param(QStringLiteral("pid"), QStringLiteral("NUMBER"), 937301),
         qiro::test::RpcTestClient::param(QStringLiteral("delete_temp"), QStringLiteral("CHAR"),
                                          QStringLiteral("y"))});
    ASSERT_TRUE(qiro::test::errorMessage(posted).isEmpty()) << qiro::test::errorMessage(posted).toStdString();

    const QMap<QString, double> now = report(after);
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        const bool grows = it.key() == QLatin1String("income_supplier") ||
                           it.key() == QLatin1String("sum_in") || it.key() == QLatin1String("sum_all") ||
                           it.key().startsWith(QLatin1String("state_after"));
        EXPECT_NEAR(it.value() - was.value(it.key()), grows ? 41 : 0, 0.001) << it.key().toStdString();
    }
    // The stock the seeds of four years back left it, and the receipt.
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("state_before")).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("income_supplier")).toDouble(), 41);
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("state_after_counted")).toDouble(), 1241);
}

TEST_F(StockReportsTest, AnEmptyPeriodStillPrintsTheHeaderAndAZeroTotal)
{
    const QString text = printed<Tvhc_store_out_voucher_report_frm>("Open_vhc_store_out_voucher_report",
                                                                    first.addDays(-20), first.addDays(-10));
    EXPECT_TRUE(text.contains(QStringLiteral("Kivétel bizonylatok listája"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen 0,00"))) << text.toStdString();
}

TEST_F(StockReportsTest, AMissingDateIsRefusedBeforeTheServerIsAsked)
{
    QDate proposed;
    bool printerAsked = false;
    OnModal<Tvhc_store_onstore_report_frm> shown([&](Tvhc_store_onstore_report_frm *w) {
        proposed = qiro::ToQDate(w->datig->Date());
        w->datig->clear();
        takeSent();
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) {
            printerAsked = true;
            d->reject();
        });
        QTest::mouseClick(w->reszletes, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_store_onstore_report"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(proposed, LastDayOfPreviousMonth(qiro::ClockToday()));
    EXPECT_FALSE(printerAsked);
    EXPECT_EQ(dialogs.messages().size(), 1);
    for (const Sent &s : takeSent())
        EXPECT_FALSE(s.method.startsWith(QLatin1String("NewVehicleInterface"))) << s.method.toStdString();
}

TEST_F(StockReportsTest, TheBrandListStartsOnTheSessionBrandAndListsCheckedBrandsInTheListsOrder)
{
    Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("FORD"));
    bool enabledWithRight = false;
    QString sessionBrand, several, inListOrder;
    OnModal<Tvhc_store_in_voucher_report_frm> withRight([&](Tvhc_store_in_voucher_report_frm *w) {
        enabledWithRight = w->dbc_brands->isEnabled();
        sessionBrand = w->BrandLine();
        // Checked in another order than the list's: the header follows the list.
        const QStringList keys = {QStringLiteral("3"), QStringLiteral("2")};
        CheckComboSelectKeys(w->dbc_brands, keys.join(u','), QStringLiteral(","), true);
        several = w->BrandLine();
        TDataSet *list = w->dbc_brands->ListSource()->DataSet();
        for (int i = 0; i < list->RecordCount(); ++i) {
            const QString key = list->ValueAt(i, list->FindField(QStringLiteral("BRAND_ID"))).toString();
            if (key == QLatin1String("1") || keys.contains(key))
                inListOrder += list->ValueAt(i, list->FindField(QStringLiteral("BRAND"))).toString() + u' ';
        }
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_store_in_voucher_report"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(withRight.answered());
    EXPECT_TRUE(enabledWithRight);
    EXPECT_EQ(sessionBrand, QStringLiteral("FORD "));
    EXPECT_EQ(several, inListOrder);
    EXPECT_GE(several.count(u' '), 2) << several.toStdString();

    // A user without the brand right keeps to the session's brand.
    const bool superUser = IsSuperUser();
    const QString rights = UserRights();
    const auto restore = qScopeGuard([&] {
        SetIsSuperUser(superUser);
        SetUserRights(rights);
    });
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("vhc_store_report,"));
    bool enabledWithout = true;
    QString brandWithout;
    OnModal<Tvhc_store_in_voucher_report_frm> withoutRight([&](Tvhc_store_in_voucher_report_frm *w) {
        enabledWithout = w->dbc_brands->isEnabled();
        brandWithout = w->BrandLine();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_store_in_voucher_report"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(withoutRight.answered());
    EXPECT_FALSE(enabledWithout);
    EXPECT_EQ(brandWithout, QStringLiteral("FORD "));

    // In a Hungarian session the brand box is labelled as a brand, not as a partner type.
    choosertest::LanguageFileScope hungarian{0};
    QString label;
    OnModal<Tvhc_store_in_voucher_report_frm> labelled([&](Tvhc_store_in_voucher_report_frm *w) {
        label = w->l_brand->text();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_store_in_voucher_report"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(labelled.answered());
    EXPECT_EQ(label, QStringLiteral("Márka"));
}
