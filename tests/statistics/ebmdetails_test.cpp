// The rows behind a statistic code: the code table, and the details window over the
// reference server: a search by a typed code, the page it shows with its sums, unknown
// codes and empty results, and the documents a row opens.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "invoicing/intvoucher/intvoucherform.h"
#include "invoicing/sell/sellform.h"
#include "statistics/common/statisticsmodule.h"
#include "statistics/core/ebmdetails.h"
#include "statistics/ebm/ebmdetails.h"
#include "statistics/ebm/ebmexport.h"

using namespace choosertest;
using namespace qiro::statistics;

namespace {

// Checks how statistic codes map to a details page and a server method, then works the details
// window with real searches. The mapping test needs no session; the window tests log in through
// the fixture and read the window inside OnModal callbacks set up before it opens. An empty code
// leaves the search to the user, while a given code starts it at once. The grid of the resulting
// page is reached through its page number, and the view button opens the document behind the
// focused row.
TEST(EbmDetailsCodes, EachCodeHasItsPageAndMethod)
{
    QStringList codes = EbmDetailsCodes();
    EXPECT_EQ(codes.size(), 221);
    // removeDuplicates returns how many entries it removed, so 0 means that no code occurs twice.
    EXPECT_EQ(codes.removeDuplicates(), 0);
    int newVehicles = 0;
    for (const QString &code : codes) {
        EEbmDetailsPage page;
        ASSERT_TRUE(EbmDetailsPage(code, page)) << code.toStdString();
        // The comparison counts as 1 or 0, so this adds up the codes that lead to the new-vehicle
        // sales page.
        newVehicles += page == EEbmDetailsPage::NewVehicleSales;
    }
    EXPECT_EQ(newVehicles, 75);
    // Samples from several pages. The method name isn't always the code with a prefix: B70B
    // belongs to EBMInterface.B70b, with a small b.
    const struct
    {
        const char *code;
        EEbmDetailsPage page;
        const char *method;
    } cases[] = {
        {"B70B", EEbmDetailsPage::NewVehicleCosts, "EBMInterface.B70b"},
        {"D1", EEbmDetailsPage::PartsRevenue, "EBMInterface.D1"},
        {"C40B", EEbmDetailsPage::Repairs, "EBMInterface.C40b"},
        {"G7", EEbmDetailsPage::BodyRevenue, "EBMInterface.G7"},
        {"F11", EEbmDetailsPage::WorkshopSharedMargin, "EBMInterface.F11"},
        {"C12", EEbmDetailsPage::UsedVehicleCosts, "EBMInterface.C12"},
        {"B13", EEbmDetailsPage::NewVehicleSales, "EBMInterface.B13"},
    };
    for (const auto &c : cases) {
        EEbmDetailsPage page;
        ASSERT_TRUE(EbmDetailsPage(QString::fromLatin1(c.code), page)) << c.code;
        EXPECT_EQ(page, c.page) << c.code;
        EXPECT_EQ(EbmDetailsMethod(QString::fromLatin1(c.code)), QString::fromLatin1(c.method));
    }
    // The lookup is case-sensitive: B70B is known, b70b is not. An empty code is refused as well.
    for (const char *unknown : {"D40", "F21", "H5", "B14", "b70b", ""}) {
        EEbmDetailsPage page;
        EXPECT_FALSE(EbmDetailsPage(QString::fromLatin1(unknown), page)) << unknown;
    }
}

class EbmDetailsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterStatisticsModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Returns the field's texts in grid order, unsorted, so expectations also fix the row order. A
    // missing column gives an empty list, which then fails the comparison.
    static QStringList column(TZcxGridDBTableView *tv, const QString &field)
    {
        QStringList out;
        TZcxGridDBColumn *c = tv->ColumnByFieldName(field);
        for (int row = 0; c && row < tv->RowCount(); ++row)
            out << tv->CellText(row, c->Index());
        return out;
    }
};

TEST_F(EbmDetailsTest, ATypedCodeShowsItsRowsAndOpensTheirInvoice)
{
    int startPage = -1, shownPage = -1;
    // Each flag starts as the opposite of what is expected, so a callback that stops early can't
    // pass for a good result.
    bool searchAtStart = true, searchWithCode = false, searchAfter = true, viewAfter = false;
    QString typed, footer;
    QStringList numbers, messages;
    bool invoiceOpened = false;
    OnModal<Tebm_details_frm> user([&](Tebm_details_frm *w) {
        startPage = w->pc_main->currentIndex();
        searchAtStart = w->btn_search->isEnabled();
        // Typed in small letters on purpose: the field turns them into capitals, which the
        // case-sensitive code lookup needs.
        QTest::keyClicks(w->e_func, QStringLiteral("d1"));
        typed = w->e_func->text();
        searchWithCode = w->btn_search->isEnabled();
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        shownPage = w->ShownPage();
        TZcxGridDBTableView *tv = w->PageGrid(int(EEbmDetailsPage::PartsRevenue));
        numbers = column(tv, QStringLiteral("FILING_PREFIX"));
        footer = tv->FooterText(tv->ColumnByFieldName(QStringLiteral("NETTO"))->Index());
        // After a search the button is disabled. It works again below once another code has been
        // typed.
        searchAfter = w->btn_search->isEnabled();
        viewAfter = w->b_view->isEnabled();
        // The view button opens the document of the focused row, so a row is focused first; for
        // this page that is an invoice.
        tv->SetFocusedRowIndex(0);
        OnModal<Tsell_frm> invoice([&](Tsell_frm *s) {
            invoiceOpened = true;
            s->reject();
        });
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        EXPECT_TRUE(invoice.answered());
        // An unknown code asks nothing of the server; a known one without rows says so.
        w->e_func->clear();
        QTest::keyClicks(w->e_func, QStringLiteral("D40"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        w->e_func->clear();
        QTest::keyClicks(w->e_func, QStringLiteral("B107"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // Collected after both further searches, so it holds their two messages in order: D40
        // doesn't exist, B107 exists but has no rows.
        messages = dialogs.messages();
        w->reject();
    });
    // No code and null dates: the window opens idle and waits for the user.
    ShowEbmDetails(0, 0, QString(), QDate(), QDate());
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(startPage, 3); // the used-vehicle sales
    EXPECT_FALSE(searchAtStart);
    EXPECT_EQ(typed, QStringLiteral("D1"));
    EXPECT_TRUE(searchWithCode);
    EXPECT_EQ(shownPage, int(EEbmDetailsPage::PartsRevenue));
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("KSZ-2024/000041"), QStringLiteral("KSZ-2024/000042")}));
    // Dropping everything but digits makes the check independent of separators. Decimals may
    // follow, so 173 000,00 becomes 17300000 and still starts with 173000.
    EXPECT_TRUE(footer.remove(QRegularExpression(QStringLiteral("\\D"))).startsWith(QStringLiteral("173000")))
        << footer.toStdString();
    EXPECT_FALSE(searchAfter);
    EXPECT_TRUE(viewAfter);
    EXPECT_TRUE(invoiceOpened);
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("Nem létező kód!"), QStringLiteral("Nem talált adatot!")}));
}

TEST_F(EbmDetailsTest, ACodeGivenSearchesAtOnceAndAVoucherRowOpensTheVoucher)
{
    int shownPage = -1;
    QStringList hours;
    bool voucherOpened = false;
    OnModal<Tebm_details_frm> user([&](Tebm_details_frm *w) {
        // The search starts by itself and its rows may arrive later, so the callback waits up to
        // five seconds for the view button, which is enabled once there are rows to open.
        QIRO_WAIT_TRUE(w->b_view->isEnabled(), 5000);
        shownPage = w->ShownPage();
        hours = column(w->PageGrid(int(EEbmDetailsPage::BodyRevenue)), QStringLiteral("WKFNUMBER"));
        // Rows of this page come from internal vouchers, so the same button opens the voucher
        // window here instead of the invoice.
        OnModal<Tint_voucher_frm> voucher([&](Tint_voucher_frm *v) {
            voucherOpened = true;
            v->reject();
        });
        QTest::mouseClick(w->b_view, Qt::LeftButton);
        EXPECT_TRUE(voucher.answered());
        w->reject();
    });
    // The small g7 given by the caller still finds its page, although the code table itself knows
    // only G7. The dates limit the search to May 2024.
    ShowEbmDetails(0, 0, QStringLiteral("g7"), QDate(2024, 5, 1), QDate(2024, 5, 31));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(shownPage, int(EEbmDetailsPage::BodyRevenue));
    EXPECT_EQ(hours, QStringList{QStringLiteral("MLS-2024/0117")});
    EXPECT_TRUE(voucherOpened);
}

TEST_F(EbmDetailsTest, TheExportWindowsDetailsOpenWithoutACode)
{
    // A marker that no code equals, so an empty code read from the window differs from a callback
    // that never ran.
    QString code = QStringLiteral("<none>");
    bool searched = true;
    // Three levels are nested: the export window's callback sets up the one for the details
    // window, then clicks the button that opens it.
    OnModal<Tebm_export_frm> exportWindow([&](Tebm_export_frm *w) {
        OnModal<Tebm_details_frm> details([&](Tebm_details_frm *d) {
            code = d->e_func->text();
            // A disabled view button shows that no rows were loaded, so opening without a code
            // started no search.
            searched = d->b_view->isEnabled();
            d->reject();
        });
        QTest::mouseClick(w->b_details, Qt::LeftButton);
        EXPECT_TRUE(details.answered());
        w->reject();
    });
    ShowEbmExport();
    ASSERT_TRUE(exportWindow.answered());
    EXPECT_EQ(code, QString());
    EXPECT_FALSE(searched);
}

} // namespace
