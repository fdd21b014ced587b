// The other new-vehicle reports menu: the fleet sheets filled from their templates by the
// file-based workbook package and read back, the menu's office package carried into the
// workbook it opens, and a package without a spreadsheet refused before any window.

#include "../base/testlanguagesource.h"
#include "../vehicles/vhcsalesfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovproviders.h"
#include "office/ovworkbook.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehiclesales/vehiclereports/ncaranotherreports.h"
#include "vehiclesales/vehiclereports/ncarreportsalexls.h"
#include "base/clock.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using vhcsalestest::VhcSalesSuite;

namespace {

// The fixture catches the finished files instead of opening them and lets the tests read their
// cells back. Templates are made on the fly, so no prepared workbook is needed.
class NcarAnotherReportsTest : public VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        RegisterOfficePackages();
        // The hook is global, so the earlier one is saved here and put back in TearDown. While the
        // replacement is active, each file name handed to it is collected in the opened list.
        m_previousOpen = GridOpenFileHook();
        GridOpenFileHook() = [this](const QString &file) { opened << file; };
        m_language.Put(1005644, {QStringLiteral("A dokumentum elkészült."), QString()});
        m_language.SetActiveLanguage(0);
    }
    void TearDown() override
    {
        GridOpenFileHook() = m_previousOpen;
        serverSql(QStringLiteral("delete from dot where print_dot_id in (17461, 17462)"));
        VhcSalesSuite::TearDown();
    }
    // A template of the code with a sample text in A13.
    void seedTemplate(int id, const char *code)
    {
        // The template is built in two halves that must agree: a workbook saved under the server's
        // dot folder as T-DOT-<id>, and a row in the dot table whose sablon_id holds the same
        // name.
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->NewDoc(QString());
        // Columns and rows count from zero here, so column 0 and row 12 are the cell A13.
        book->SetCellValue(0, 12, QStringLiteral("minta"));
        QDir(s_server->filesDir()).mkpath(QStringLiteral("dot"));
        book->SaveDoc(QDir(s_server->filesDir()).filePath(QStringLiteral("dot/T-DOT-%1").arg(id)));
        book->CloseDoc(false);
        // The first arg call fills %1 in both places, the key and the file's name, and the second
        // one puts the template code into %2.
        serverSql(QStringLiteral("insert into dot (print_dot_id, sablon_code, sablon_ver, sablon_kind, sablon_app, "
                                 "sablon_type, brand_id, sablon_id, file_name, aktiv, user_id) values (%1, '%2', 1, 2, "
                                 "2, 1, 1, 'T-DOT-%1', 'flotta.ots', 'y', 1)")
                      .arg(id)
                      .arg(QLatin1String(code)));
    }
    // The menu opened for the rows; click runs on it with the file-based package chosen.
    void runMenu(TDataSet *rows, bool withDeal, const std::function<void(TfrmNcarAnotherReports *)> &click)
    {
        // The package is chosen before the click, because the buttons work with the menu's own
        // provider. After the action the menu is rejected, which lets the blocking call below
        // return.
        OnModal<TfrmNcarAnotherReports> menu([&](TfrmNcarAnotherReports *w) {
            w->ZOVLocalProvider1->SetOfficeKind(ovWorkbookFile);
            click(w);
            w->reject();
        });
        ShowOtherVehicleReportsFor(rows, withDeal);
        EXPECT_TRUE(menu.answered());
    }
    static QString cellOf(const QString &file, const QString &address)
    {
        TWorkbookPackage package;
        std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
        book->OpenDoc(file);
        // An address is one column letter followed by a row number counted from one. "S11" becomes
        // column 18 and row 10; a two-letter column such as "AA1" is not understood.
        const QString column = address.left(1);
        const int col = column.at(0).unicode() - 'A';
        const int row = address.mid(1).toInt() - 1;
        const QString value = book->GetCellValue(col, row).toString();
        book->CloseDoc(false);
        return value;
    }
    // The deal the deal card would hand over: its vehicle, buyer and no financier.
    std::unique_ptr<TZRpcClientDBQuery> deal(const QString &customer)
    {
        auto q = std::make_unique<TZRpcClientDBQuery>();
        q->SetSession(qiro::masterdata::RegisterSession());
        // The customer is pasted in as SQL text, so callers pass either a number or the word NULL.
        // The list price has a fraction so that the fleet sheet test can follow the exact value
        // through.
        q->SetSql({QStringLiteral("select 'FORD' brand, 'Focus' model, 'GY-2031-17' factory_order_number, "
                                  "'WF0XXXGCDX1234567' vin_number, %1 customer_id, NULL financier_id, "
                                  "8250000.5 list_price_full_ne from dual")
                       .arg(customer)});
        q->Open();
        return q;
    }

    QStringList opened;

private:
    std::function<void(const QString &)> m_previousOpen;
    TestLanguageSource m_language;
};

TEST_F(NcarAnotherReportsTest, TheFleetRegistrationFormTakesTheDealsVehicleSiteAndBuyer)
{
    seedTemplate(17461, "ncar_tab_flottare");
    login();
    // The expected buyer and city are read from the server, so the test does not depend on how
    // customer 1 is named there.
    const QString buyer = serverValue(QStringLiteral("select cus_name from customer where cus_id = 1"));
    const QString city = serverValue(QStringLiteral("select cus_city from customer where cus_id = 1"));
    const auto withBuyer = deal(QStringLiteral("1"));
    // Without the deal editing right the form is refused.
    SetUserRights(QStringLiteral("NCAR_FUNC_REPORT_VIEW,"));
    // The answer is queued before the menu opens, because the message appears inside the blocking
    // call where the test cannot step in.
    dialogs.answerNext(mrOk);
    runMenu(withBuyer.get(), true, [](TfrmNcarAnotherReports *w) { QTest::mouseClick(w->btn_Fleet_Park_Print, Qt::LeftButton); });
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs.messages().constLast().contains(QStringLiteral("Új jármű ügyletek szerkesztése")));
    SetUserRights(QStringLiteral("NCAR_FUNC_REPORT_VIEW,NCAR_FUNC_EDIT,"));
    dialogs.answerNext(mrOk);
    runMenu(withBuyer.get(), true, [](TfrmNcarAnotherReports *w) { QTest::mouseClick(w->btn_Fleet_Park_Print, Qt::LeftButton); });
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("A dokumentum elkészült."));
    const QString file = opened.constFirst();
    EXPECT_EQ(cellOf(file, QStringLiteral("S11")), QStringLiteral("FORD Focus"));
    EXPECT_EQ(cellOf(file, QStringLiteral("S13")), QStringLiteral("GY-2031-17"));
    EXPECT_EQ(cellOf(file, QStringLiteral("S15")), QStringLiteral("WF0XXXGCDX1234567"));
    EXPECT_EQ(cellOf(file, QStringLiteral("C12")), Tdata_mod::Instance()->OwnSiteData().name);
    EXPECT_EQ(cellOf(file, QStringLiteral("A13")), buyer);
    EXPECT_TRUE(cellOf(file, QStringLiteral("A15")).endsWith(city));
    // The deal's financier is NULL, and this cell comes out empty.
    EXPECT_TRUE(cellOf(file, QStringLiteral("A21")).isEmpty());

    // Without a buyer the vehicle is filled and the buyer's cells stay as in the template.
    opened.clear();
    const auto noBuyer = deal(QStringLiteral("NULL"));
    dialogs.answerNext(mrOk);
    runMenu(noBuyer.get(), true, [](TfrmNcarAnotherReports *w) { QTest::mouseClick(w->btn_Fleet_Park_Print, Qt::LeftButton); });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(cellOf(opened.constFirst(), QStringLiteral("S11")), QStringLiteral("FORD Focus"));
    // The sample text put into A13 by seedTemplate is still there, which shows that a missing
    // buyer leaves the cell alone and does not blank it.
    EXPECT_EQ(cellOf(opened.constFirst(), QStringLiteral("A13")), QStringLiteral("minta"));

    // From the main menu: the template unchanged, the message still shown.
    opened.clear();
    const qsizetype before = dialogs.messages().size();
    dialogs.answerNext(mrOk);
    runMenu(nullptr, false, [](TfrmNcarAnotherReports *w) { QTest::mouseClick(w->btn_Fleet_Park_Print, Qt::LeftButton); });
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(cellOf(opened.constFirst(), QStringLiteral("S11")).isEmpty());
    // Exactly one message is added, so the run from the main menu ends with the usual notice and
    // no refusal beside it.
    EXPECT_EQ(dialogs.messages().size(), before + 1);
}

TEST_F(NcarAnotherReportsTest, TheFleetRegistrationFormIsFilledUnderTheHourglassAndGivesTheCursorBack)
{
    seedTemplate(17461, "ncar_tab_flottare");
    login();
    SetUserRights(QStringLiteral("NCAR_FUNC_REPORT_VIEW,NCAR_FUNC_EDIT,"));
    const auto withBuyer = deal(QStringLiteral("1"));
    // The form asks the clock for the day it writes into its date cell: the cursor at that
    // moment is the one shown while the cells are filled.
    QList<int> shapes;
    qiro::DateClock previous;
    // The replacement clock captures the earlier one by reference, because that value arrives only
    // as the result of this very call. It records -1 when no override cursor is set, and still
    // returns a real time so that the form gets a date.
    previous = qiro::SetDateClock([&shapes, &previous] {
        const QCursor *c = QApplication::overrideCursor();
        shapes << (c ? int(c->shape()) : -1);
        return previous ? previous() : QDateTime::currentDateTime();
    });
    const auto restoreClock = qScopeGuard([&previous] { qiro::SetDateClock(previous); });
    dialogs.answerNext(mrOk);
    runMenu(withBuyer.get(), true, [](TfrmNcarAnotherReports *w) { QTest::mouseClick(w->btn_Fleet_Park_Print, Qt::LeftButton); });
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shapes.contains(int(Qt::WaitCursor))) << shapes.size();
    // The cursor has to be given back after the run. Override cursors are stacked in Qt, so one
    // left behind would keep the hourglass over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("A dokumentum elkészült."));
}

TEST_F(NcarAnotherReportsTest, TheFleetSheetTakesTheVehicleAndItsListPriceAsANumber)
{
    seedTemplate(17462, "ncar_tab_fleetc");
    login();
    const auto rows = deal(QStringLiteral("1"));
    // The deal card's own office package is the active one.
    QObject card;
    TZOVLocalProvider provider(&card);
    provider.SetOfficeKind(ovWorkbookFile);
    dialogs.answerNext(mrOk);
    // The sheet is printed directly from the rows, without the menu. The provider created above is
    // what gives it an office package to work with.
    PrintFleetSheet(rows.get());
    ASSERT_EQ(opened.size(), 1) << dialogs.messages().join(u'|').toStdString();
    TWorkbookPackage package;
    std::unique_ptr<TOVSpreadSheet> book(package.NewSpreadSheet());
    book->OpenDoc(opened.constFirst());
    EXPECT_EQ(book->GetCellValue(0, 8).toString(), QStringLiteral("FORD"));
    EXPECT_EQ(book->GetCellValue(1, 8).toString(), QStringLiteral("Focus"));
    EXPECT_EQ(book->GetCellValue(2, 8).toString(), QStringLiteral("WF0XXXGCDX1234567"));
    const QVariant price = book->GetCellValue(4, 8);
    // The type is checked besides the value, because the text "8250000.5" would also convert to
    // the same double and pass the comparison below.
    EXPECT_TRUE(price.typeId() == QMetaType::Double || price.typeId() == QMetaType::Int) << price.typeName();
    EXPECT_DOUBLE_EQ(price.toDouble(), 8250000.5);
    book->CloseDoc(false);
}

TEST_F(NcarAnotherReportsTest, TheWorkbookTakesTheMenusPackageAndAPackageWithoutSpreadsheetOpensNothing)
{
    login();
    // The starting value is a different package from the expected one, so a workbook window that
    // did not run its callback cannot pass.
    TOVOfficeKind taken = ovMicrosoftOffice;
    OnModal<Tncar_report_sale_xls_frm> workbook([&](Tncar_report_sale_xls_frm *w) {
        taken = w->Provider->GetOfficeKind();
        w->reject();
    });
    runMenu(nullptr, false, [](TfrmNcarAnotherReports *w) { QTest::mouseClick(w->btn_gpk_kimut, Qt::LeftButton); });
    EXPECT_TRUE(workbook.answered());
    EXPECT_EQ(taken, ovWorkbookFile);

    // The Windows office package is not installed here: told, and no workbook window.
    const qsizetype before = dialogs.messages().size();
    dialogs.answerNext(mrOk);
    bool opens = false;
    OnModal<Tncar_report_sale_xls_frm> none([&](Tncar_report_sale_xls_frm *w) {
        opens = true;
        w->reject();
    });
    runMenu(nullptr, false, [](TfrmNcarAnotherReports *w) {
        // This callback runs after the helper has chosen the file-based package, so the choice
        // made here is the one in force at the click.
        w->ZOVLocalProvider1->SetOfficeKind(ovMicrosoftOffice);
        QTest::mouseClick(w->btn_gpk_kimut, Qt::LeftButton);
    });
    EXPECT_FALSE(opens);
    ASSERT_EQ(dialogs.messages().size(), before + 1);
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Nincs telepítve táblázatkezelő program!"));
}

} // namespace
