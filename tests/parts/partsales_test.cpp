// The parts sales reports: the condition both windows share (one customer, one or several
// picked partners, customer types, makes, dates), the margin percent of a zero net, and
// both windows against the reference server from the menu's openers, printed: the sales
// categories with the new-car line after the workshop, pro-forma and unstocked items left
// out, the invoices with their items, and the internal service vouchers with theirs.

#include "base/numbertext.h"
#include "chooserfixture.h"
#include "textprinters.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/core/partsales.h"
#include "parts/registers/registeropeners.h"
#include "parts/reports/partsales.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// Compares the whole condition text, so wording, spacing and the order of its parts all count: the
// customer, partners or types first, then the makes, then the dates. It needs no server. The
// second half checks the bound parameters and the margin percent.
TEST(PartSalesCondition, CustomerPartnersTypesMakesAndDates)
{
    // Each row fills one filter and names the text it must give. A fixed customer beats the picked
    // partners, and these beat the customer types: with customer 7, partners 1 and 2 and type 3
    // only "i.cus_id = 7" remains.
    const struct
    {
        const char *name;
        TPartSalesReportKind kind;
        int customer;
        bool several;
        QList<int> partners, types, brands;
        bool dates;
        // Starts with "and", so the text can follow a where clause that already has a condition.
        // An empty filter must give an empty text, not a lone "and".
        const char *expected;
    } cases[] = {
        {"nothing", psrInvoices, 0, false, {}, {}, {}, false, ""},
        {"one customer wins", psrInvoices, 7, true, {1, 2}, {3}, {}, false, "and i.cus_id = 7"},
        {"one partner ticked", psrInvoices, 0, true, {11}, {3}, {}, false, "and i.cus_id = 11"},
        {"several partners", psrInvoices, 0, true, {11, 12}, {}, {}, false, "and i.cus_id in (11,12)"},
        {"types", psrInvoices, 0, false, {}, {2, 3}, {}, false,
         "and exists (select 1 from custype_link cl where cl.cus_id = i.cus_id and cl.deleted is null and "
         "cl.custype_id in (2,3))"},
        {"no partner ticked falls to the types", psrInvoices, 0, true, {}, {4}, {}, false,
         "and exists (select 1 from custype_link cl where cl.cus_id = i.cus_id and cl.deleted is null and "
         "cl.custype_id = 4)"},
        {"makes and dates", psrInvoices, 0, false, {}, {}, {1, 2}, true,
         "and (is_invoice_brand(i.inv_id, 1) is not null or is_invoice_brand(i.inv_id, 2) is not null) and "
         "i.perform_date >= :fromdate and i.perform_date <= :todate"},
        {"vouchers: the vehicle's payer and the item's make", psrInternalVouchers, 5, false, {}, {}, {3}, true,
         "and (select r.payer from car r where r.car_id = h.car_id) = 5 and is_brand_brand(t.brand_id, 3) is not "
         "null and h.voucher_date >= :fromdate and h.voucher_date <= :todate"},
    };
    // The checks in the loop do not stop the test, so one run reports each failing row under its
    // own name.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new filter for each row: the dates are only set where the row asks for them, so a
        // filter kept from the row before would carry its January dates on.
        TPartSalesFilter f;
        f.kind = c.kind;
        f.customerId = c.customer;
        f.severalPartners = c.several;
        f.partnerIds = c.partners;
        f.customerTypeIds = c.types;
        f.brandIds = c.brands;
        if (c.dates) {
            f.from = QDate(2024, 1, 1);
            f.to = QDate(2024, 1, 31);
        }
        // One id is written with "=", several with "in": partner 11 alone gives "i.cus_id = 11",
        // partners 11 and 12 give "i.cus_id in (11,12)". Several makes are joined by "or" inside
        // brackets, so the date limits after them still hold for each make.
        EXPECT_EQ(PartSalesCondition(f), QString::fromUtf8(c.expected));
    }
    TPartSalesFilter f;
    f.from = QDate(2024, 1, 1);
    f.to = QDate(2024, 1, 31);
    // The condition only names :fromdate and :todate; their values travel as parameters. The last
    // day must reach into its 23rd hour, since the condition compares with "<=": with midnight as
    // the limit, an invoice of 15:00 on 31 January would drop out.
    const TPartsSql q = PartSalesSql(psqCategories, f);
    EXPECT_EQ(q.params.value(QStringLiteral("fromdate")).toDateTime(), QDate(2024, 1, 1).startOfDay());
    EXPECT_EQ(q.params.value(QStringLiteral("todate")).toDateTime().date(), QDate(2024, 1, 31));
    EXPECT_EQ(q.params.value(QStringLiteral("todate")).toDateTime().time().hour(), 23);
    // The filter names no site and does not ask for unstocked parts, so both parameters are still
    // present in the query but null.
    EXPECT_TRUE(q.params.value(QStringLiteral("psite_id")).isNull());
    EXPECT_TRUE(q.params.value(QStringLiteral("pnot_stored_too")).isNull());

    // The margin is (net - purchase) / net in percent. A zero net has no percent, so the result is
    // null and nothing is divided by zero.
    EXPECT_TRUE(PartSalesMarginPercent(0, 500).isNull());
    EXPECT_DOUBLE_EQ(PartSalesMarginPercent(1000, 750).toDouble(), 25.0);
    // Both amounts negative, as in a credit: (-300 + 100) / -300 gives 66.666..., and the expected
    // 66.67 holds only because the function rounds to two decimals.
    EXPECT_DOUBLE_EQ(PartSalesMarginPercent(-300, -100).toDouble(), 66.67);
}

// Puts a small set of sales of June 2017 on the server before each test, with ids from 11851 on.
// The expected sums in the tests are worked out from these rows, so a changed quantity, price or
// date here changes the printed figures there.
class PartSalesReportTest : public choosertest::ChooserSessionTest
{
protected:
    // The base class comes first, as the statements need its server. The rows go in before the
    // login, and the openers are registered last, because the tests open the windows by name
    // through TModuleOpeners::Call.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The names differ only in their ending. "riport teszt 118 k" therefore picks the first
        // partner alone, while "Riport Teszt 118" picks both.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address, cus_postcode) values "
                                 "(11851, 'Riport Teszt 118 Kft.', 'Pécs', 'Rákóczi út 8.', '7621'), (11852, "
                                 "'Riport Teszt 118 Bt.', 'Pécs', 'Király u. 3.', '7621')"));
        // The two parts differ in group and margin, so the report has to split their sales. The
        // second has no margin of its own, yet its sales are expected under KIEM.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "margin_id) values (11851, 'RT118-SZURO', 'Riport szűrő', 1, 1, 1), (11852, "
                                 "'RT118-BETET', 'Riport betét', 2, 1, null)"));
        // A prefix marked as a new-car prefix. The second workform below carries it, and by this
        // its invoice RT-11853 counts in the new-car line too.
        serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, ncar_prefix) values (11851, "
                                 "'RT8U', 1, 'Y')"));
        serverSql(QStringLiteral("insert into workform (wkf_id, visit_date, advisor, wkf_prefix) values (11851, "
                                 "'2017-06-02 00:00:00', 1, 'MSZ'), (11852, '2017-06-03 00:00:00', 1, 'RT8U')"));
        // A counter sale, a repair order, a new car's repair order and a pro-forma, in June
        // 2017, for the first partner; one counter sale of the second partner.
        serverSql(QStringLiteral(
            "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, perform_date, "
            "wkf_id, usr_id, site_id, proforma) values (11851, 1, 'KSZ', 11851, 'RT-11851', '2017-06-05 10:00:00', "
            "'2017-06-05 00:00:00', null, 1, 1, null), (11852, 2, 'MSZ', 11851, 'RT-11852', '2017-06-06 "
            "10:00:00', '2017-06-06 00:00:00', 11851, 1, 1, null), (11853, 2, 'MSZ', 11851, 'RT-11853', "
            "'2017-06-07 10:00:00', '2017-06-30 00:00:00', 11852, 1, 1, null), (11854, 1, 'KSZ', 11851, "
            "'RT-11854', '2017-06-08 10:00:00', '2017-06-08 00:00:00', null, 1, 1, 'y'), (11855, 1, 'KSZ', 11852, "
            "'RT-11855', '2017-06-09 10:00:00', '2017-06-09 00:00:00', null, 1, 1, null)"));
        // The purchase value of a stocked item comes from its move: 2 pieces at 300 make the
        // counter sale's 600. The invoice items below point to these rows through storemove_id.
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, "
                                 "certified_purchprice, movetype_id) values (11851, 11850, 11851, 2, 300, 4), (11852, "
                                 "11850, 11852, 1, 700, 4), (11853, 11850, 11852, 1, 700, 4), (11854, 11850, 11851, "
                                 "1, 300, 4), (11855, 11850, 11851, 1, 300, 4)"));
        // The counter sale holds a part not taken from stock as well.
        serverSql(QStringLiteral(
            "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_id, art_number, art_name, quantity, "
            "netto, purchase_price, brand_id, storemove_id) values (11851, 11851, 1, 1, 11851, 'RT118-SZURO', "
            "'Riport szűrő', 2, 1000, 300, 1, 11851), (11852, 11851, 1, 2, 11852, 'RT118-BETET', 'Riport betét', "
            "1, 5000, 700, 1, null), (11853, 11852, 1, 1, 11852, 'RT118-BETET', 'Riport betét', 1, 2000, 700, 1, "
            "11852), (11854, 11853, 1, 1, 11852, 'RT118-BETET', 'Riport betét', 1, 1500, 700, 1, 11853), (11855, "
            "11854, 1, 1, 11851, 'RT118-SZURO', 'Riport szűrő', 1, 9999, 300, 1, 11854), (11856, 11855, 1, 1, "
            "11851, 'RT118-SZURO', 'Riport szűrő', 1, 800, 300, 1, 11855)"));
        // A voucher has no customer of its own; it belongs to the payer of its car. The partner
        // filter of the voucher report finds the vouchers through this column.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, payer) values (11851, "
                                 "'7E1C0A52-0000-4000-8000-000000011851', 'RTT-118', 11851)"));
        // Two vouchers for the same car, both in June, of different types: only type 2 belongs in
        // the report. It is dated 22:00 on the last day, so it is lost if the period ends at that
        // day's midnight.
        serverSql(QStringLiteral(
            "insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
            "voucher_date, internal_voucher_type_id, site_id, user_id, car_id) values (11851, 'RTB', 2017, 11851, "
            "'2017-06-30 22:00:00', 2, 1, 1, 11851), (11852, 'RTB', 2017, 11852, '2017-06-10 08:00:00', 1, 1, 1, "
            "11851)"));
        // The value is that of the whole line, not of one piece: 3 pieces stand at 1200. Voucher
        // 11851 thus comes to 1200 + 900 = 2100.
        serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, art_id, quantity, "
                                 "value, unitname) values (11851, 11851, 1, 11851, 3, 1200, 'db'), (11852, 11851, 2, "
                                 "11852, 1, 900, 'db'), (11853, 11852, 1, 11851, 1, 400, 'db')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsRegisterOpeners();
    }

    static void june(TPartSalesReportForm *w)
    {
        // Both ends are set to the start of their day, as a picked date without a time. Taking in
        // the whole of 30 June is left to the report.
        w->dattol->SetDate(qiro::ToDateTime(QDate(2017, 6, 1).startOfDay()));
        w->datig->SetDate(qiro::ToDateTime(QDate(2017, 6, 30).startOfDay()));
    }

    // Ticks "Több partner " and picks the partners whose names begin as typed.
    static void pick(TPartSalesReportForm *w, const QString &name)
    {
        // The box is clicked, not set, so a second call on the same window would clear it again.
        // The partners are then picked by a direct call, which uses the text already in the field.
        tick(w->cbpartnerek);
        w->ComboEdit3->setText(name);
        w->PickPartners();
    }

    // A click on the box's indicator (its middle may lie beyond its text).
    static void tick(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

    // Amounts print in the session's number format, whatever the machine's locale (its
    // no-break thousands separator read back from the page as a blank).
    static QString money(double v) { return qiro::AmountText(v, 2).simplified(); }
};

// Drives the invoice report twice in one opening: first with the items, which prints a summary and
// a detail list, then with the unstocked parts and the summary alone. The printed texts are
// checked after the window has closed.
TEST_F(PartSalesReportTest, PrintsTheCategoriesNewCarLineAndTheInvoicesWithItems)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("sales.pdf"));
    // The backend is shared by the whole program and points to a local object here. The guard puts
    // the former one back even when an ASSERT leaves the test early, and it runs before printers
    // is destroyed because it was declared later.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    int partnersTicked = 0;
    bool detailTickedByItems = false;
    // The handler must exist before the opener is called: the window is modal, so the call comes
    // back only after the handler has closed it.
    OnModal<TPart_invoices_frm> user([&](TPart_invoices_frm *w) {
        june(w);
        pick(w, QStringLiteral("riport teszt 118 k"));
        partnersTicked = w->partners->count();
        tick(w->nyito);
        tick(w->itemschk);
        // Read right after itemschk is ticked: the list of single invoices must be on when the
        // items are wanted.
        detailTickedByItems = w->nyito->isChecked();
        {
            // One click on the list button prints twice here and asks for the printer each time,
            // so two dialogs have to be answered. The block ends both handlers before the next
            // click needs its own.
            OnModal<Tfrm_choose_printer> summary([&](Tfrm_choose_printer *d) { d->b_printerClick(); });
            OnModal<Tfrm_choose_printer> details([&](Tfrm_choose_printer *d) { d->b_printerClick(); });
            QTest::mouseClick(w->b_list, Qt::LeftButton);
        }
        // With the unstocked parts, the summary alone.
        tick(w->chk_not_stored_too);
        // A click toggles, so these two take back the ticks made above; only one printer dialog is
        // left to answer.
        tick(w->itemschk);
        tick(w->nyito);
        {
            OnModal<Tfrm_choose_printer> summary([&](Tfrm_choose_printer *d) { d->b_printerClick(); });
            QTest::mouseClick(w->b_list, Qt::LeftButton);
        }
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_pinvlist"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(partnersTicked, 1);
    EXPECT_TRUE(detailTickedByItems);
    // Two texts from the first click and one from the second. The check has to stop the test,
    // since the next line reads all three; on failure it shows the messages the user would have
    // seen.
    ASSERT_EQ(printers.texts.size(), 3) << dialogs.messages().join(u'|').toStdString();
    const QString summary = printers.texts.at(0), details = printers.texts.at(1), unstocked = printers.texts.at(2);
    // Counter: 1000 net, 600 purchase; workshop: both repair orders, 3500 and 1400, of which
    // the new car's 1500 and 700; the pro-forma and the unstocked part left out.
    EXPECT_TRUE(summary.contains(QStringLiteral("Pulton keresztüli értékesítés ") + money(1000) + u' ' + money(600) +
                                 u' ' + money(400) + u' ' + money(40) + QStringLiteral(" 1")))
        << summary.toStdString();
    // indexOf gives -1 for a missing line. The comparisons below therefore check two things at
    // once: the workshop line is there, and the new-car line is there and stands after it.
    const int workshop = int(summary.indexOf(QStringLiteral("szerelő műhely ") + money(3500) + u' ' + money(1400)));
    const int newCar = int(summary.indexOf(QStringLiteral("Ebből új autó munkalapokra ") + money(1500) + u' ' +
                                           money(700)));
    EXPECT_GE(workshop, 0) << summary.toStdString();
    EXPECT_GT(newCar, workshop) << summary.toStdString();
    // Counter and workshop together: 1000 + 3500 = 4500 net, 600 + 1400 = 2000 purchase, 2500
    // margin. The new-car line is a part of the workshop line and must not be added again.
    EXPECT_TRUE(summary.contains(QStringLiteral("Összesen ") + money(4500) + u' ' + money(2000) + u' ' + money(2500)))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("Riport Teszt 118 Kft.")));
    EXPECT_TRUE(summary.contains(QStringLiteral("Összesítés cikkcsoport szerint")));
    // The margin groups take every item with a part, the pro-forma's and the unstocked too.
    EXPECT_TRUE(summary.contains(QStringLiteral("GYORS Gyorsan forgó alkatrész ") + money(10999)))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("KIEM Kiemelt árrés ") + money(8500))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("FEK Fékalkatrészek ") + money(3500))) << summary.toStdString();
    // Each invoice, then its parts with the purchase value of their stock moves.
    EXPECT_TRUE(details.contains(QStringLiteral("RT-11851")));
    // The pro-forma is missing from the details, and so is the invoice below, which belongs to the
    // partner who was not picked.
    EXPECT_FALSE(details.contains(QStringLiteral("RT-11854")));
    EXPECT_FALSE(details.contains(QStringLiteral("RT-11855")));
    EXPECT_LT(details.indexOf(QStringLiteral("RT-11851")), details.indexOf(QStringLiteral("RT118-SZURO")));
    EXPECT_TRUE(details.contains(QStringLiteral("RT118-SZURO Riport szűrő 2")));
    // The unstocked item adds its 5000 to the net. It has no stock move, so its purchase value
    // comes from the invoice item: 600 + 700 = 1300.
    EXPECT_TRUE(unstocked.contains(QStringLiteral("Pulton keresztüli értékesítés ") + money(6000) + u' ' +
                                   money(1300)))
        << unstocked.toStdString();
}

// The same steps as for the invoices, but with both partners picked and a single printout, so one
// printer dialog is answered.
TEST_F(PartSalesReportTest, PrintsTheInternalServiceVouchersWithTheirParts)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("vouchers.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<TPart_belsolist_frm> user([&](TPart_belsolist_frm *w) {
        june(w);
        // The text fits both names. Only the first partner pays for a car with vouchers, so the
        // second adds no line but changes the header.
        pick(w, QStringLiteral("Riport Teszt 118"));
        tick(w->itemschk);
        {
            OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *d) { d->b_printerClick(); });
            QTest::mouseClick(w->b_list, Qt::LeftButton);
        }
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_pbelsolist"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString text = printers.texts.at(0);
    // The service voucher of the last evening counts; the other kind does not.
    EXPECT_TRUE(text.contains(QStringLiteral("RTB-2017/011851 Riport Teszt 118 Kft. ") + money(2100)))
        << text.toStdString();
    // This voucher has the same car and lies within the period; its type alone keeps it out.
    EXPECT_FALSE(text.contains(QStringLiteral("RTB-2017/011852")));
    EXPECT_TRUE(text.contains(QStringLiteral("RT118-SZURO Riport szűrő 3 db ") + money(1200))) << text.toStdString();
    // The total equals the one voucher's 1200 + 900, so the 400 of the other voucher is not in it
    // either.
    EXPECT_TRUE(text.contains(QStringLiteral("Összesen ") + money(2100)));
    // Two partners ticked: the header names several.
    EXPECT_TRUE(text.contains(QStringLiteral("Több partner"))) << text.toStdString();
}

} // namespace
