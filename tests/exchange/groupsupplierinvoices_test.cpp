// The dealer group's supplier invoices: the take-over document (rounding, the VAT rate,
// a zero net value) and the window over the reference server (search, nothing found,
// the current row taken over into a temporary movement and the supplier-invoice window).

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/groupsupplierinvoices.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QPushButton>

using namespace choosertest;

// Each case goes through GroupInvoiceTakeOverDocument as a map, and the resulting document is read
// back by key. The rate is a whole percentage of net: 27000 on 100000 gives 27, and 50 on 1000
// gives 5.
TEST(GroupInvoiceTakeOver, RoundsTheAmountsAndDerivesTheVatRate)
{
    // Halves go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 0.5 becomes 0. The 3.5 and
    // 0.5 pair also pins the order of the steps: the raw amounts would give about 14 percent, but
    // the expected rate is 0, so it has to follow from the already rounded tax.
    struct Case
    {
        double net, vat;
        qint64 value, tax, rate;
    } cases[] = {{100000, 27000, 100000, 27000, 27},
                 {100000, 0.4, 100000, 0, 0},
                 {2.5, 0, 2, 0, 0},
                 {3.5, 0.5, 4, 0, 0},
                 {1000, 50, 1000, 50, 5},
                 // No net value: no rate, and nothing divided by it.
                 {0, 270, 0, 270, 0}};
    for (const Case &c : cases) {
        const QVariant doc = GroupInvoiceTakeOverDocument(
            {{QStringLiteral("net_value"), c.net}, {QStringLiteral("vat_amount"), c.vat},
             {QStringLiteral("account"), QStringLiteral("A-1")}, {QStringLiteral("id"), 7}});
        // EXPECT lets the loop run on after a mismatch, so the streamed inputs are what identifies
        // the failing case.
        EXPECT_EQ(JsonReadVar(doc, QStringLiteral("pvalue")).toLongLong(), c.value) << c.net;
        EXPECT_EQ(JsonReadVar(doc, QStringLiteral("tax_value")).toLongLong(), c.tax) << c.vat;
        EXPECT_EQ(JsonReadVar(doc, QStringLiteral("tax_id")).toLongLong(), c.rate) << c.net << "/" << c.vat;
        // The numeric id comes back as text, and the account number becomes the voucher.
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("consumer_code_idr")), QStringLiteral("7"));
        EXPECT_EQ(JsonReadStr(doc, QStringLiteral("supply_voucher")), QStringLiteral("A-1"));
    }
}

namespace {

class GroupSupplierInvoicesTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Invoices of the group changed three years back and later: the search starts
        // from then, and counts only these.
        from = qiro::ClockToday().addYears(-3);
        // The table is emptied first, so that the search can return only the two rows inserted
        // below.
        serverSql(QStringLiteral("delete from group_supplier_invoice"));
        // One arg() call fills all four %1 places with the same timestamp, 10:00 on the day the
        // search starts from, so that first day itself has to be part of the result. The second
        // row has no VAT and a foreign currency, which the take-over test relies on.
        serverSql(QStringLiteral("insert into group_supplier_invoice (id, account, supplier_name, supplier_tax_number, "
                                 "supplier_code_idr, net_value, vat_amount, currency, currency_rate, subject, "
                                 "creation_time, modification_time) values "
                                 "(937951, 'GS-1', 'Autóalkatrész Centrum Kft.', '24567891-2-13', 'AAC01', 100000, "
                                 "27000, 'HUF', 1, 'Fék', '%1', '%1'), "
                                 "(937952, 'GS-2', 'Gumi Logisztika Zrt.', '13456782-2-08', 'GLZ02', 640, 0, 'EUR', "
                                 "401.25, 'Gumi', '%1', '%1')")
                      .arg(from.toString(QStringLiteral("yyyy-MM-dd 10:00:00"))));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        // The slot is reached by reference and outlives the test, so its old content is kept
        // before it is replaced. The replacement captures this and only records the two ids, so no
        // real invoice window is needed.
        m_previous = TPartsServices::ShowSupplierInvoiceSlot();
        TPartsServices::ShowSupplierInvoiceSlot() = [this](QWidget *, int tempId, int invoiceId) {
            shownTemp = tempId;
            shownInvoice = invoiceId;
        };
    }

    void TearDown() override
    {
        // The lambda points to this fixture object, so it has to be out of the slot before the
        // fixture is destroyed.
        TPartsServices::ShowSupplierInvoiceSlot() = m_previous;
        ChooserSessionTest::TearDown();
    }

    QDate from;
    // Neither id is expected to be -1, so a value left at -1 shows that the slot was not called.
    int shownTemp = -1, shownInvoice = -1;

private:
    TPartsServices::ShowSupplierInvoiceFn m_previous;
};

} // namespace

TEST_F(GroupSupplierInvoicesTest, TheCurrentRowIsTakenOverAndTheSupplierInvoiceOpens)
{
    QString found, nothing;
    int searches = 0;
    // The handler is in place before the opener runs and works on the window while that call is
    // still in progress; the locals it fills are checked after the call returns.
    OnModal<Tkrovex_suppler_invoices_import_frm> shown([&](Tkrovex_suppler_invoices_import_frm *w) {
        // A day after every invoice: nothing found.
        w->de_create_from->SetDate(qiro::ToDateTime(qiro::ClockToday().addYears(1)));
        // Emptied just before the click, so that the text collected afterwards comes from this
        // search alone.
        dialogs.clear();
        QTest::mouseClick(w->btn_keres, Qt::LeftButton);
        nothing = dialogs.messages().join(u'|');
        w->de_create_from->SetDate(qiro::ToDateTime(from));
        QTest::mouseClick(w->btn_keres, Qt::LeftButton);
        QStringList rows;
        for (w->Rows()->First(); !w->Rows()->Eof(); w->Rows()->Next())
            rows << w->Rows()->FieldByName(QStringLiteral("account"))->AsString();
        found = rows.join(u',');
        // Both rows selected, the second current: only the current one is taken over.
        w->tv_krovex->setFocus();
        w->tv_krovex->SelectAll();
        // Row indexes start at 0, so this makes GS-2 the current row while the selection made
        // above covers both.
        w->tv_krovex->SetFocusedRowIndex(1);
        // Drops the requests sent so far, including those of the two searches above. What is
        // counted after the click is then the single search that follows the take-over.
        takeSent();
        QTest::mouseClick(w->okbtn, Qt::LeftButton);
        for (const Sent &s : takeSent())
            searches += s.method == QLatin1String("InvoiceDocument.get_supplier_invoices");
        // Ends the window, so that the opener call can return.
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_krovex_suppler_invoices_import"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(nothing, QStringLiteral("Nem talált adatot!"));
    EXPECT_EQ(found, QStringLiteral("GS-1,GS-2"));
    // Two rows were selected, so a count of 1 proves that the selection did not decide what was
    // taken over.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from group_supplier_invoice_take")), QStringLiteral("1"));
    const QJsonObject doc =
        QJsonDocument::fromJson(serverValue(QStringLiteral("select document from group_supplier_invoice_take")).toUtf8())
            .object();
    EXPECT_EQ(doc.value(QStringLiteral("supply_voucher")).toString(), QStringLiteral("GS-2"));
    // The net value stays 640 in the invoice's own currency; the rate of 401.25 is not applied to
    // it.
    EXPECT_EQ(doc.value(QStringLiteral("pvalue")).toInt(), 640);
    EXPECT_EQ(doc.value(QStringLiteral("tax_id")).toInt(), 0);
    EXPECT_EQ(doc.value(QStringLiteral("consumer_code_idr")).toString(), QStringLiteral("937952"));
    // The id handed to the slot has to be the one the server stored with the take-over, which ties
    // the opened window to that movement.
    EXPECT_EQ(QString::number(shownTemp),
              serverValue(QStringLiteral("select temp_id from group_supplier_invoice_take")));
    EXPECT_EQ(shownInvoice, 0);
    EXPECT_EQ(searches, 1);
}
