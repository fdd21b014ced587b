// The vehicle stock and month-close reports over the reference server: the rows each one
// prints (written as PDF and read back), the per-vehicle voucher lines of the on-stock
// list, the totals, an empty report, a missing date, and the date each window proposes.

#include "../documents/documentstestsupport.h"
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

#include <QLineEdit>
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
        // A month four years back, where no voucher of the start-up data lies.
        first = qiro::ClockToday().addYears(-4);
        first = QDate(first.year(), first.month(), 1);
        const auto d = [this](int days) { return first.addDays(days).toString(QStringLiteral("yyyy-MM-dd 00:00:00")); };
        serverSql(QStringLiteral(
                      "insert into vhc_stock_report_voucher (vou_id, direction, vou_date, vou_number, own_order_number, "
                      "vin_number, lic_plate_num, invoice, cartype_desc, netto, invoicing_memo) values "
                      "(937301, 'I', '%1', 'TB-937301', 'TR-A', 'VINA0000000937301', null, 'SZSZ-A', 'Teszt A típus', "
                      "1000000, 'Bemutató autó'), "
                      "(937302, 'I', '%2', 'TB-937302', 'TR-B', 'VINB0000000937302', null, 'SZSZ-B', 'Teszt B típus', "
                      "2500000.5, null), "
                      "(937303, 'I', '%3', 'TB-937303', 'TR-A', 'VINA0000000937301', null, 'SZSZ-A2', 'Tetőcsomagtartó', "
                      "120000, null), "
                      "(937304, 'O', '%4', 'TK-937304', 'TR-B', 'VINB0000000937302', 'TST-302', 'GKSZ-B', "
                      "'Teszt B típus', 2500000.5, null)")
                      .arg(d(1), d(2), d(5), d(9)));
        serverSql(QStringLiteral("insert into store_close_month_group (close_date, art_group_name, state_before, "
                                 "income_supplier, sell_service, state_after_counted, state_after, sum_in, sum_out, "
                                 "sum_all) values ('%1', 'Tesztcsoport egy', 1000, 200, -300, 900, 900, 200, -300, -100), "
                                 "('%1', 'Tesztcsoport kettő', 500, 50, -25, 525, 525, 50, -25, 25)")
                      .arg(d(20)));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

    static QString pdfText(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }

    // Opens the report from its menu row, sets its dates and prints it into a PDF; the text.
    template <class TWindow>
    QString printed(const char *opener, const QDate &from, const QDate &to, QString *periodText = nullptr)
    {
        const QString pdf = out.filePath(QLatin1String(opener) + QStringLiteral(".pdf"));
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
};

} // namespace

TEST_F(StockReportsTest, TheStockInListPrintsTheVouchersOfThePeriodWithMemoAndTotal)
{
    QString period;
    const QString text = printed<Tvhc_store_in_voucher_report_frm>("Open_vhc_store_in_voucher_report", first,
                                                                   first.addDays(3), &period);
    EXPECT_TRUE(text.contains(QStringLiteral("Bevétjegy bizonylatok listája"))) << text.toStdString();
    EXPECT_TRUE(text.contains(period + QStringLiteral(". dátumok között."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TB-937301"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TB-937302")));
    EXPECT_FALSE(text.contains(QStringLiteral("TB-937303"))); // after the period
    EXPECT_FALSE(text.contains(QStringLiteral("TK-937304"))); // a stock-out voucher
    EXPECT_TRUE(text.contains(QStringLiteral("Megjegyzés Bemutató autó")));
    EXPECT_EQ(text.count(QStringLiteral("Megjegyzés")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen 3 500 000,50"))) << text.toStdString();
}

TEST_F(StockReportsTest, TheOnStockListShowsEachVehicleWithItsVoucherLines)
{
    const QDate day = first.addDays(9);
    const QString text = printed<Tvhc_store_onstore_report_frm>("Open_vhc_store_onstore_report", QDate(), day);
    // Vehicle B went out on the day: only A is on stock, since its first voucher.
    EXPECT_TRUE(text.contains(QStringLiteral("TR-A"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TR-B")));
    EXPECT_TRUE(text.contains(QStringLiteral("TB-937301"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TB-937303")));
    EXPECT_TRUE(text.contains(QStringLiteral(" 8 "))) << text.toStdString(); // days since the first voucher
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen 1 120 000,00"))) << text.toStdString();
}

TEST_F(StockReportsTest, TheMonthCloseSumsEachColumnAndTheBlockBelow)
{
    const QString text =
        printed<Tstore_close_month_report_frm>("Open_store_close_month_report", QDate(), first.addDays(20));
    EXPECT_TRUE(text.contains(QStringLiteral("Havi zárás riport"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tesztcsoport egy")));
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen 1 500,00 250,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Összes bevétel raktárra 250,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Összes kiadás raktárból -325,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Külömbség -75,00")));
    EXPECT_TRUE(text.contains(QStringLiteral("Maradék 1 425,00")));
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
