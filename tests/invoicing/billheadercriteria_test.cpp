// The invoice header search's further criteria against the reference server: returned
// invoices, receipts, the VAT date's absence, the vehicle's plate, the partner's tax numbers,
// the beginning of a partner's name, the export kinds, the settlement and modification days
// and the original invoice, each set by keys and mouse as a user sets it; the invoices listed
// are those the server's books say the criterion picks.

#include "chooserfixture.h"

#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/search/billheadersearch.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

using namespace choosertest;

namespace {

// A click on a check box's square, where a user clicks it.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

class BillHeaderCriteriaTest : public ChooserSessionTest
{
protected:
    // The invoice numbers listed after a search by mouse, sorted.
    static QStringList listed(TBillheader_search_frm &w)
    {
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        QStringList out;
        if (!w.q_inv->Active())
            return {QStringLiteral("<no list>")};
        const int column = w.tv->ColumnByFieldName(QStringLiteral("INVOICE_NUMBER"))->Index();
        for (int row = 0; row < w.tv->RowCount(); ++row)
            out << w.tv->CellText(row, column);
        out.sort();
        return out;
    }

    // The numbers of the own site's invoices the books pick by the condition, as the search
    // lists them without other criteria (no pro-forma, no returned invoice unless asked).
    QStringList books(const QString &condition, bool returnedToo = false)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login(QStringLiteral("admin"), server.adminPassword()));
        const QJsonArray rows =
            admin
                .query(QStringLiteral("select i.filing_prefix from invoice i where i.proforma is null and i.site_id = "
                                      "1 %1 and (%2) order by 1")
                           .arg(returnedToo ? QString() : QStringLiteral("and nvl(i.stornoflag, ' ') <> 'S'"),
                                condition))
                .value(QStringLiteral("result"))
                .toObject()
                .value(QStringLiteral("rows"))
                .toArray();
        QStringList out;
        for (const QJsonValue &r : rows)
            out << r.toArray().at(0).toString();
        out.sort();
        return out;
    }

    // The window with no performance dates, so that every day's invoices are listed.
    static void everyDay(TBillheader_search_frm &w)
    {
        qiro::invoicing::SetOptionalDate(w.de_perform_from, QDate());
        qiro::invoicing::SetOptionalDate(w.de_perform_to, QDate());
    }
};

} // namespace

TEST_F(BillHeaderCriteriaTest, EachFurtherCriterionListsWhatTheBooksPick)
{
    // The seed's invoices get what the criteria look for: one returned, one paid at the desk
    // and one a cashier's, one of another export kind, one modified, one paid on a day.
    serverSql(QStringLiteral("update invoice set stornoflag = 'S' where filing_prefix = 'SZ-2026/037102'"));
    serverSql(QStringLiteral("update invoice set cash_doc_guid = '{C0FFEE00-0000-4000-8000-000000000001}' where "
                             "filing_prefix = 'KSZ-2024/000101'"));
    serverSql(QStringLiteral("update invoice set cashier_id = 1 where filing_prefix = 'MSZ-2026/014091'"));
    serverSql(QStringLiteral("update invoice set export_type = 3 where filing_prefix = 'HGE-2026/000001'"));
    serverSql(QStringLiteral("insert into invoice_modify_head (invoice_modify_id, inv_id, usr_id, modify_date) "
                             "select 990001, inv_id, 1, '2025-03-14 10:00:00' from invoice where filing_prefix = "
                             "'FRS-2026/000102'"));
    // Dunakanyar chose the small-business tax from 2026 on; one invoice is kept on the cash basis.
    serverSql(QStringLiteral("insert into versioned_data (versioned_data_id, table_id, record_id, data_type_id, "
                             "data_value, valid_from) select 990001, 'CUSTOMER', cus_id, 2, 'y', '2026-01-01 00:00:00' "
                             "from customer where cus_name = 'Dunakanyar Flotta Kft.'"));
    serverSql(QStringLiteral("update invoice set cash_settlement = 'y' where filing_prefix = 'KSZ-2026/000312'"));
    // One invoice is mailed to its partner and waits to be sent, another was sent.
    serverSql(QStringLiteral("update invoice set transmission_type = 'pdf_in_email' where filing_prefix in "
                             "('KSZ-2026/000335', 'KSZ-2026/000312')"));
    serverSql(QStringLiteral("update invoice set transmission_state = 'sent' where filing_prefix = 'KSZ-2026/000312'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // A partner of the own site's invoices with a tax number of his own.
    const QString taxNumber = serverValue(QStringLiteral(
        "select c.cus_cessnum from customer c where c.cus_id > 2 and c.cus_cessnum is not null and exists (select 1 "
        "from invoice i where i.cus_id = c.cus_id and i.site_id = 1 and i.proforma is null) order by c.cus_id"));
    ASSERT_FALSE(taxNumber.isEmpty());
    const struct
    {
        const char *name;
        std::function<void(TBillheader_search_frm &)> set;
        QString condition;
        bool returnedToo;
    } cases[] = {
        {"receipts only", [](auto &w) { clickBox(w.chk_receipt); },
         QStringLiteral("i.cash_doc_guid is not null"), false},
        {"no receipt and no cashier's",
         [](auto &w) {
             clickBox(w.chk_receipt);
             clickBox(w.chk_receipt);
         },
         QStringLiteral("i.cash_doc_guid is null and i.cashier_id is null"), false},
        {"no VAT date", [](auto &w) { clickBox(w.chk_empty_vat); },
         QStringLiteral("i.vat_date is null"), false},
        {"the plate's beginning", [](auto &w) { qiro::test::typeText(w.e_plate, QStringLiteral("rkt")); },
         QStringLiteral("i.car_id in (select car_id from car where lic_plate_num like 'RKT%')"), false},
        {"the partner's tax number",
         [&taxNumber](auto &w) { qiro::test::typeText(w.e_tax_number, taxNumber); },
         QStringLiteral("i.cus_id in (select cus_id from customer where cus_cessnum = '%1')").arg(taxNumber), false},
        {"the beginning of the partner's name",
         [](auto &w) {
             clickBox(w.chk_part_name);
             qiro::test::typeText(w.ce_customer, QStringLiteral("duna"));
         },
         QStringLiteral("i.cus_id in (select cus_id from customer where hungstr(cus_name) like 'DUNA%')"), false},
        {"an export kind",
         [](auto &w) { CheckComboSelectKeys(w.dbc_export_types, QStringLiteral("3"), QStringLiteral(","), true); },
         QStringLiteral("nvl(i.export_type, 1) = 3"), false},
        {"the small-business tax chosen by the invoice's day", [](auto &w) { clickBox(w.chk_kata); },
         QStringLiteral("i.perform_date >= '2026-01-01' and i.cus_id in (select cus_id from customer where cus_name = "
                        "'Dunakanyar Flotta Kft.')"),
         false},
        {"kept on the cash basis",
         [](TBillheader_search_frm &w) {
             QRadioButton *yes = w.rg_cash_settlement->findChildren<QRadioButton *>().value(0);
             ASSERT_TRUE(yes && yes->text().remove(u'&') == QStringLiteral("Igen"));
             QTest::mouseClick(yes, Qt::LeftButton, {}, QPoint(8, yes->height() / 2));
         },
         QStringLiteral("i.cash_settlement is not null"), false},
        {"not mailed yet", [](auto &w) { clickBox(w.chk_no_delivery); },
         QStringLiteral("i.transmission_type in ('invoice_notification', 'pdf_in_email') and i.transmission_state is "
                        "null"),
         false},
        {"the modification days",
         [](auto &w) {
             qiro::invoicing::SetOptionalDate(w.de_modify_from, QDate(2025, 3, 1));
             qiro::invoicing::SetOptionalDate(w.de_modify_to, QDate(2025, 3, 31));
         },
         QStringLiteral("i.inv_id in (select inv_id from invoice_modify_head where modify_date between '2025-03-01' "
                        "and '2025-03-31 23:59:59')"),
         false},
    };
    // What the search lists with no further criterion, and with the returned invoices too.
    QStringList baseline, listedWithReturned;
    {
        TBillheader_search_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        everyDay(w);
        baseline = listed(w);
        clickBox(w.chk_returned);
        listedWithReturned = listed(w);
    }
    ASSERT_TRUE(listedWithReturned.contains(QStringLiteral("SZ-2026/037102")));
    ASSERT_FALSE(baseline.contains(QStringLiteral("SZ-2026/037102")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TBillheader_search_frm w;
        w.resize(1366, 768);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        everyDay(w);
        c.set(w);
        const QStringList picked = books(c.condition, c.returnedToo);
        QStringList expected;
        for (const QString &n : c.returnedToo ? listedWithReturned : baseline)
            if (picked.contains(n))
                expected << n;
        const QStringList shown = listed(w);
        QStringList missing = expected, extra = shown;
        for (const QString &n : shown)
            missing.removeOne(n);
        for (const QString &n : expected)
            extra.removeOne(n);
        EXPECT_TRUE(missing.isEmpty() && extra.isEmpty())
            << "missing " << missing.join(u',').toStdString() << "; extra " << extra.join(u',').toStdString();
        EXPECT_FALSE(expected.isEmpty()) << "the case picks something";
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        dialogs.clear();
    }
}

// "Üres ÁFA dátum" and a VAT date exclude each other; a typed plate drops the performance dates.
TEST_F(BillHeaderCriteriaTest, NoVatDateAndAVatDateExcludeEachOther)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    clickBox(w.chk_empty_vat);
    EXPECT_FALSE(w.de_vat_from->isEnabled());
    EXPECT_FALSE(w.b_vat_dates->isEnabled());
    clickBox(w.chk_empty_vat);
    qiro::invoicing::SetOptionalDate(w.de_vat_from, QDate(2026, 1, 1));
    EXPECT_FALSE(w.chk_empty_vat->isChecked());
    EXPECT_FALSE(w.chk_empty_vat->isEnabled());
    qiro::invoicing::SetOptionalDate(w.de_vat_from, QDate());
    EXPECT_TRUE(w.chk_empty_vat->isEnabled());
    qiro::invoicing::SetOptionalDate(w.de_perform_from, QDate(2026, 1, 1));
    qiro::test::typeText(w.e_plate, QStringLiteral("RKT"));
    EXPECT_FALSE(qiro::invoicing::OptionalDate(w.de_perform_from).isValid());
    // The list print names the further criteria as they stand.
    clickBox(w.chk_empty_vat);
    clickBox(w.chk_receipt);
    QList<TGridExportPrintArgs> calls;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&](const TGridExportPrintArgs &args) { calls << args; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    QTest::mouseClick(w.b_print_list, Qt::LeftButton);
    ASSERT_EQ(calls.size(), 1);
    for (const QString &part : {QStringLiteral("Rendszám: RKT; "), w.chk_empty_vat->text() + u';',
                                w.chk_receipt->text() + u';'})
        EXPECT_TRUE(calls.at(0).reportTitle.contains(part))
            << part.toStdString() << " in " << calls.at(0).reportTitle.toStdString();
}

// A saved set keeps the further criteria it holds (returned invoices, receipts, the missing VAT
// date, export kinds, the other sites' invoices and the settlement days' period) and brings them
// back after the criteria went back to the defaults, which leave the site boxes unticked.
TEST_F(BillHeaderCriteriaTest, ASavedSetBringsTheFurtherCriteriaBack)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TBillheader_search_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    clickBox(w.chk_returned);
    clickBox(w.chk_receipt);
    clickBox(w.chk_empty_vat);
    clickBox(w.chk_other_sites);
    CheckComboSelectKeys(w.dbc_export_types, QStringLiteral("3"), QStringLiteral(","), true);
    // The settlement days as the period dialog's preset.
    OnModal<TfrmDateInterval> period([](TfrmDateInterval *d) {
        QTest::mouseClick(d->btnLastMonth, Qt::LeftButton);
        if (d->isVisible())
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_settle_dates, Qt::LeftButton);
    ASSERT_TRUE(period.answered());
    const int preset = w.date_presets[TBillheader_search_frm::drSettle];
    ASSERT_GE(preset, 0);
    const QDate settleFrom = qiro::invoicing::OptionalDate(w.de_settle_from);
    ASSERT_TRUE(settleFrom.isValid());
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_TRUE(w.b_sscsave->isEnabled());
    OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
        qiro::test::typeText(d->e_sscname, QStringLiteral("Visszaküldött nyugták"));
        QTest::mouseClick(d->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());

    QTest::mouseClick(w.b_delete_crit, Qt::LeftButton);
    EXPECT_FALSE(w.chk_other_sites->isChecked());
    EXPECT_FALSE(qiro::invoicing::OptionalDate(w.de_settle_from).isValid());
    clickBox(w.chk_returned);
    clickBox(w.chk_empty_vat);
    clickBox(w.chk_receipt);
    CheckComboSelectKeys(w.dbc_export_types, QString(), QStringLiteral(","), true);
    ASSERT_FALSE(w.chk_returned->isChecked());

    OnModal<Tsscload_frm> load([&](Tsscload_frm *d) {
        ASSERT_EQ(d->tv->RowCount(), 1);
        const QRect cell = d->tv->visualRect(d->tv->GridModel()->index(0, 0));
        QTest::mouseClick(d->tv->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.ZButton1, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_TRUE(w.chk_returned->isChecked());
    EXPECT_EQ(w.chk_receipt->checkState(), Qt::Checked);
    EXPECT_TRUE(w.chk_empty_vat->isChecked());
    EXPECT_TRUE(w.chk_other_sites->isChecked());
    EXPECT_EQ(TBillheader_search_frm::CheckedKeys(w.dbc_export_types), QList<int>{3});
    EXPECT_EQ(w.date_presets[TBillheader_search_frm::drSettle], preset);
    EXPECT_EQ(qiro::invoicing::OptionalDate(w.de_settle_from), settleFrom);
}
