// The manufacturer's vehicle invoices: the hit list's conditions are bound and cover the
// whole to-day, the type codes' descriptions, and the window against the reference
// server: it opens empty, finds heads in any case, shows a head with the lines of its
// invoice date and number, browses row by row, and never shows a list older than its
// criteria.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vehiclebillingsql.h"
#include "vehiclesales/parameters/vehiclebilling.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;
using namespace qiro::vhcbilling;

// With no criterion filled in, the statement has to run without parameters. The search for AND
// ignores case and covers the whole text, so a column or alias that merely contains these three
// letters would fail the check too.
TEST(VehicleBillingSql, EachFilledCriterionAddsOneBoundCondition)
{
    TVehicleBillingCriteria none;
    const auto all = VehicleBillingSearch(none);
    EXPECT_TRUE(all.params.isEmpty());
    EXPECT_FALSE(all.sql.contains(QStringLiteral("AND"), Qt::CaseInsensitive));

    TVehicleBillingCriteria c;
    // The apostrophe is deliberate: pasted into the statement it would end a string literal early.
    // It may turn up only inside the bound value, which becomes %fv'25% with the wildcards added
    // around the typed text.
    c.invoiceNumber.text = QStringLiteral("fv'25");
    c.vin.text = QStringLiteral("wf0");
    c.invoiceDate.from = QDate(2025, 3, 1);
    c.invoiceDate.to = QDate(2025, 3, 31);
    const auto q = VehicleBillingSearch(c);
    // One parameter each for the number and the VIN and two for the date range make four. The
    // check is an ASSERT because the lines below read positions 0 to 3, which must exist.
    ASSERT_EQ(q.params.size(), 4);
    // The typed text is never part of the statement.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("fv'25")));
    // Both sides go through UPPER, so the bound value can keep the case the user typed. The
    // closing colon shows that a named placeholder follows and not a literal.
    EXPECT_TRUE(q.sql.contains(QStringLiteral("UPPER(vb.InvoiceNumber) LIKE UPPER(:")));
    EXPECT_FALSE(q.sql.contains(QStringLiteral("DealerOrderNumber")));
    EXPECT_EQ(q.params.at(0).second.toString(), QStringLiteral("%fv'25%"));
    EXPECT_EQ(q.params.at(1).second.toString(), QStringLiteral("%wf0%"));
    // From the start of the from-day up to the end of the to-day.
    EXPECT_EQ(q.params.at(2).second.toDate(), QDate(2025, 3, 1));
    // The upper bound is the day after the to-day and is compared with a strict less-than. For 31
    // March the condition is below 1 April 00:00, so an invoice stamped 31 March 15:30 is still
    // found.
    EXPECT_EQ(q.params.at(3).second.toDate(), QDate(2025, 4, 1));
    EXPECT_TRUE(q.sql.contains(QStringLiteral("vb.InvoiceDate < :") + q.params.at(3).first));
}

TEST(VehicleBillingSql, TheKnownTypeCodesAreDescribed)
{
    // The last two rows are the fallback: a code without a description, and an empty code, both
    // give an empty text and not the code itself.
    const QPair<const char *, const char *> cases[] = {{"380", "Vehicle invoice"},
                                                        {"381", "Vehicle credit note"},
                                                        {"384", "Corrected invoice"},
                                                        {"325", "Consignment invoice or pre-billing"},
                                                        {"383", ""},
                                                        {"", ""}};
    for (const auto &[code, text] : cases)
        EXPECT_EQ(VehicleBillingTypeText(QLatin1String(code)), QLatin1String(text)) << code;
}

// Gives each test the same three heads with their lines on the server. The tests search by parts
// of these numbers and VINs and compare complete result lists, so another row matching "tvb-000"
// or "tvin2098" would change their outcome.
class VehicleBillingTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        const int port = s_server->port();
        // The key column is the table name plus _id, so the first filter reads "vehicle_billing_id
        // between 20981 and 20989". The guards are created before the inserts, and any row added
        // to this fixture needs an id within that range to be covered by them.
        for (const char *table :
             {"vehicle_billing", "vehicle_billing_inv_line", "vehicle_billing_ext_line", "vehicle_billing_txt_line"})
            m_kept.push_back(std::make_unique<qiro::test::KeptRows>(
                port, QLatin1String(table), QStringLiteral("%1_id between 20981 and 20989").arg(QLatin1String(table))));
        // Two invoices of one day (the second late in the day) and a third of another type.
        serverSql(QStringLiteral(
            "insert into vehicle_billing (vehicle_billing_id, invoicedate, invoicenumber, invoicetype, "
            "dealerordernumber, vehicleidentificationnum, totalinvoiceamountinclvat, totalvatamountperrate, vatrate, "
            "currency, rate) values "
            "(20981, '2024-02-10 00:00:00', 'TVB-0001', '380', 'TORD-1', 'TVIN20981', 1270.50, 270.11, 27, 'EUR', 1), "
            "(20982, '2024-02-10 15:30:00', 'TVB-0002', '381', 'TORD-2', 'TVIN20982', -127, -27, 27, 'EUR', 1), "
            "(20983, '2024-02-12 00:00:00', 'TVB-0003', '999', 'TORD-3', 'TVIN20983', 100, 0, 0, 'EUR', 1)"));
        // Lines carry no head id; they belong to a head through invoice date and number together.
        // Row 20984 repeats the number TVB-0001 on the next day to prove that the number alone is
        // not enough, and row 20983 repeats the 15:30 of its head.
        serverSql(QStringLiteral(
            "insert into vehicle_billing_inv_line (vehicle_billing_inv_line_id, invoicedate, invoicenumber, "
            "linetype, optioncode, description, lineamount) values "
            "(20981, '2024-02-10 00:00:00', 'TVB-0001', 'B', 'T-BASE', 'T alapjármű', 900), "
            "(20982, '2024-02-10 00:00:00', 'TVB-0001', 'O', 'T-OPT', 'T extra', 100), "
            "(20983, '2024-02-10 15:30:00', 'TVB-0002', 'B', 'T-CRED', 'T jóváírás', -100), "
            "(20984, '2024-02-11 00:00:00', 'TVB-0001', 'B', 'T-OTHER', 'T más nap', 5)"));
        serverSql(QStringLiteral(
            "insert into vehicle_billing_ext_line (vehicle_billing_ext_line_id, invoicedate, invoicenumber, code, "
            "description, amount, allowanceindicator) values (20981, '2024-02-10 00:00:00', 'TVB-0001', 'FC', "
            "'T szállítás', 10, 'C')"));
        serverSql(QStringLiteral(
            "insert into vehicle_billing_txt_line (vehicle_billing_txt_line_id, invoicedate, invoicenumber, freetext) "
            "values (20981, '2024-02-10 00:00:00', 'TVB-0001', 'T megjegyzés')"));
        RegisterVhcParameters();
        login();
    }
    // The guards are released one by one from the last to the first, the reverse of their
    // creation. Destroying or clearing the vector in one go would not promise that order.
    void TearDown() override
    {
        VhcSalesSuite::TearDown();
        while (!m_kept.empty())
            m_kept.pop_back();
    }

    // Reads the cells as the grid shows them, top to bottom in the current row order; callers that
    // compare whole lists sort them first. The field must have a column in the view, as the lookup
    // result is used at once.
    static QStringList column(TZcxGridDBTableView *view, const char *field)
    {
        QStringList values;
        const int c = view->ColumnByFieldName(QLatin1String(field))->Index();
        for (int row = 0; row < view->RowCount(); ++row)
            values << view->CellText(row, c);
        return values;
    }
    // Replaces only the invoice number; whatever stands in the other criteria still narrows the
    // search. The text goes in as key strokes and the button is clicked, so the window's own
    // handlers run as they do for a user.
    static void search(Tford_vehicle_billing_frm *w, const QString &number)
    {
        w->edInvoiceNumber->clear();
        QTest::keyClicks(w->edInvoiceNumber, number);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
    }
    std::vector<std::unique_ptr<qiro::test::KeptRows>> m_kept;
};

TEST_F(VehicleBillingTest, AHeadShowsTheLinesOfItsInvoiceAndBrowsesTheHitList)
{
    bool openedEmpty = false, stayedOnSearch = false;
    QStringList hits, lines, extras, remarks, secondLines;
    QString net, typeText, secondNumber, number, headDate;
    bool prevFirst = true, nextFirst = false, prevSecond = false, nextSecond = true, okDisabled = false;
    // The handler has to be in place before the window is opened below. It only collects values
    // into the locals above, and most checks follow once the window has closed.
    OnModal<Tford_vehicle_billing_frm> window([&](Tford_vehicle_billing_frm *w) {
        openedEmpty = w->tv->RowCount() == 0 && w->btnSearch->isEnabled();
        // Before a search the data page cannot be entered, not even by its tab.
        w->pcMain->setCurrentIndex(1);
        stayedOnSearch = w->pcMain->currentIndex() == 0;
        search(w, QStringLiteral("tvb-000"));
        hits = column(w->tv, "INVOICENUMBER");
        hits.sort();
        // The first of ours in the list's own order.
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, w->tv->ColumnByFieldName(QStringLiteral("INVOICENUMBER"))->Index()) ==
                QStringLiteral("TVB-0001"))
                w->tv->SetFocusedRowIndex(row);
        QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        // If the data page did not open, the number stays empty and the ASSERT on it after the
        // window stops the test, so the starting values of the button flags are never judged.
        if (w->pcMain->currentIndex() != 1)
            return;
        number = w->HeadFields.value(QStringLiteral("INVOICENUMBER"))->text();
        headDate = w->HeadFields.value(QStringLiteral("INVOICEDATE"))->text();
        net = w->HeadFields.value(QStringLiteral("NET_AMOUNT"))->text();
        typeText = w->HeadFields.value(QStringLiteral("TYPE_TEXT"))->text();
        lines = column(w->tvInv, "OPTIONCODE");
        extras = column(w->tvExt, "CODE");
        remarks = column(w->tvTxt, "FREETEXT");
        okDisabled = !w->btnDataOk->isEnabled() && w->HeadFields.value(QStringLiteral("INVOICETYPE"))->isReadOnly();
        prevFirst = w->btnPrev->isEnabled();
        nextFirst = w->btnNext->isEnabled();
        // Page Down goes on to the next head when there is one.
        const int before = w->CurrentId();
        // The place of TVB-0001 depends on the list's order. If it is the last row there is no
        // next head, and the test steps back instead; with three hits one of the two ways is open.
        if (nextFirst)
            QTest::keyClick(w, Qt::Key_PageDown);
        else
            QTest::keyClick(w, Qt::Key_PageUp);
        EXPECT_NE(w->CurrentId(), before);
        secondNumber = w->HeadFields.value(QStringLiteral("INVOICENUMBER"))->text();
        secondLines = column(w->tvInv, "OPTIONCODE");
        prevSecond = w->btnPrev->isEnabled();
        nextSecond = w->btnNext->isEnabled();
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_vehicle_billing"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(openedEmpty);
    EXPECT_TRUE(stayedOnSearch);
    EXPECT_EQ(hits, (QStringList{QStringLiteral("TVB-0001"), QStringLiteral("TVB-0002"), QStringLiteral("TVB-0003")}));
    ASSERT_EQ(number, QStringLiteral("TVB-0001"));
    EXPECT_EQ(headDate, qiro::ShortDateText(QDate(2024, 2, 10)));
    // Gross 1270.50 less VAT 270.11.
    EXPECT_EQ(net, qiro::AmountText(1000.39, 2));
    EXPECT_EQ(typeText, QStringLiteral("Vehicle invoice"));
    // Lines of another day or another invoice number are not this invoice's.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("T-BASE"), QStringLiteral("T-OPT")}));
    EXPECT_EQ(extras, QStringList{QStringLiteral("FC")});
    EXPECT_EQ(remarks, QStringList{QStringLiteral("T megjegyzés")});
    EXPECT_TRUE(okDisabled);
    // Three hits: the moved-to head's buttons follow its place in the list.
    EXPECT_TRUE(prevFirst || nextFirst);
    EXPECT_TRUE(prevSecond || nextSecond);
    EXPECT_NE(secondNumber, QStringLiteral("TVB-0001"));
    // TVB-0002 has only T-CRED and TVB-0003 has no lines at all, so whichever head was reached,
    // its list differs from T-BASE and T-OPT, sorted or not.
    EXPECT_NE(secondLines, lines);
}

TEST_F(VehicleBillingTest, TheRateShowsTenDecimalsAndPageDownBrowsesFromALineGrid)
{
    QString rateCell, headRate;
    int before = 0, after = 0;
    OnModal<Tford_vehicle_billing_frm> window([&](Tford_vehicle_billing_frm *w) {
        search(w, QStringLiteral("tvb-000"));
        // All three heads have the rate 1, so it does not matter which one comes first. Without a
        // hit, value(0) gives an empty text and the comparison at the end fails instead of the
        // read.
        rateCell = column(w->tv, "RATE").value(0);
        w->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        headRate = w->HeadFields.value(QStringLiteral("RATE"))->text();
        // The user clicked into the invoice lines; the page keys still browse the heads.
        if (!w->btnNext->isEnabled())
            return;
        // Stays 0 when the handler returned early because no next head was available; the
        // ASSERT_NE after the window reports that case.
        before = w->CurrentId();
        // The window the user works in is the active one, with the focus in the lines.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->tvInv->setFocus();
        // Focus arrives through the event loop, so the test waits for it. The key is then sent to
        // the line grid itself and not to the window, which is what sets this case apart from the
        // browsing in the test before.
        QIRO_WAIT_TRUE(w->tvInv->hasFocus(), 5000);
        QTest::keyClick(w->tvInv, Qt::Key_PageDown);
        after = w->CurrentId();
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_vehicle_billing"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(headRate, qiro::AmountText(1, 10));
    EXPECT_EQ(rateCell, headRate);
    ASSERT_NE(before, 0);
    EXPECT_NE(after, before);
}

TEST_F(VehicleBillingTest, AChangedCriterionEmptiesTheListAndOneHitCannotBeBrowsed)
{
    bool emptied = false, refused = false, unknownEmpty = false, noneBrowse = false, nothingEnters = false;
    int hitsBefore = 0;
    QStringList byDate;
    int importEnabled = 0, importTicked = 0;
    bool printed = false;
    // The slot and the print handler outlive this test, while the replacements refer to its local
    // variables. Both are therefore put back right after the window closes, ahead of the first
    // ASSERT that could leave the function.
    auto &slot = TVehicleSalesServices::ShowEdifactImportLogSlot();
    const auto keptSlot = slot;
    slot = [&](QWidget *, int enabled, int ticked) {
        importEnabled = enabled;
        importTicked = ticked;
    };
    const auto keptPrint = SetGridExportPrintHandler([&](const TGridExportPrintArgs &) { printed = true; });
    OnModal<Tford_vehicle_billing_frm> window([&](Tford_vehicle_billing_frm *w) {
        search(w, QStringLiteral("TVB-0003"));
        hitsBefore = w->tv->RowCount();
        QTest::keyClicks(w->edOrderNumber, QStringLiteral("x"));
        emptied = w->tv->RowCount() == 0 && w->btnSearch->isEnabled();
        QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        refused = w->pcMain->currentIndex() == 0;
        // The order number has to be emptied again: TVB-0003 belongs to TORD-3, which has no x, so
        // the repeated search would find nothing.
        w->edOrderNumber->clear();
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        unknownEmpty = w->pcMain->currentIndex() == 1 &&
                       w->HeadFields.value(QStringLiteral("INVOICETYPE"))->text() == QStringLiteral("999") &&
                       w->HeadFields.value(QStringLiteral("TYPE_TEXT"))->text().isEmpty();
        noneBrowse = !w->btnNext->isEnabled() && !w->btnPrev->isEnabled();
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        QTest::mouseClick(w->btnImport, Qt::LeftButton);
        // Nothing found: nothing to enter.
        search(w, QStringLiteral("TVB-NINCS"));
        QTest::mouseClick(w->btnDetails, Qt::LeftButton);
        nothingEnters = w->tv->RowCount() == 0 && w->pcMain->currentIndex() == 0;
        // The to-day counts whole: the heads of 10 February, not the 12th.
        w->edInvoiceNumber->clear();
        // This part of a VIN fits all three heads, which leaves the dates to decide. With 10
        // February at both ends the limit is below 11 February, so the 15:30 invoice TVB-0002
        // stays in and TVB-0003 of the 12th drops out.
        QTest::keyClicks(w->edVin, QStringLiteral("tvin2098"));
        w->deFrom->SetDate(qiro::ToDateTime(QDate(2024, 2, 10)));
        w->deTo->SetDate(qiro::ToDateTime(QDate(2024, 2, 10)));
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
        byDate = column(w->tv, "INVOICENUMBER");
        byDate.sort();
        QTest::mouseClick(w->btnClose, Qt::LeftButton);
    });
    ShowVehicleBilling();
    slot = keptSlot;
    SetGridExportPrintHandler(keptPrint);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(hitsBefore, 1);
    EXPECT_TRUE(emptied);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(unknownEmpty);
    EXPECT_TRUE(noneBrowse);
    EXPECT_TRUE(printed);
    EXPECT_EQ(importEnabled, 64);
    EXPECT_EQ(importTicked, 64);
    EXPECT_TRUE(nothingEnters);
    EXPECT_EQ(byDate, (QStringList{QStringLiteral("TVB-0001"), QStringLiteral("TVB-0002")}));
}

} // namespace
