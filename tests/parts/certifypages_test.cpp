// The subcontractor and deposit pages of the supplier invoice window against the
// reference server, and the search of repair orders' subcontractor items: a deposit
// invoice of the supplier is chosen in the invoice header search and deducted as a
// temporary line with its free amount and VAT, a changed amount is split by the VAT
// code's coefficient, the same amount writes nothing, a removed deposit leaves the
// voucher; a finalised invoice stores its deduction as a negative line naming the
// deposit invoice. Subcontractor records chosen in the search stand on the page with
// their certified total, a removed one is deleted only when the invoice is finalised,
// the kept ones are linked to it; a certifying record is written at once without a work
// item; a certified total above the invoice's subcontractor amount refuses finalising.
// A stored invoice shows its attachment and filing pages and its event log, its
// payability only where that is kept; the agent is shown, kept and cleared with the head.
// The search's criteria (switch pairs, bound texts, the no-work-item switch) and the
// split of a changed deposit amount are checked as tables.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "invoicing/cash/invoicehistory.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/search/billheadersearch.h"
#include "masterdata/registers/docketingframe.h"
#include "parts/certify/certifyalvitem.h"
#include "parts/certify/certifyform.h"
#include "parts/certify/wkfalvsearch.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/alvsearchsql.h"
#include "parts/core/certifyamounts.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>

namespace certifypagestest {

using choosertest::OnModal;
using qiro::Decimal;

// The same number serves as supplier, deposit invoice and voucher head because these are keys of
// different tables: customer, invoice and move_temp_head. The supplier and the subcontractor are
// both rows of customer, so these two must differ. Line ids are derived from the head, as head *
// 10 + 1, which gives 128711 for kHead.
constexpr int kSupplier = 12871, kDepositInvoice = 12871, kSubcontractor = 12872, kHead = 12871;

// An ASSERT inside a dialog handler only returns from the handler, which would leave the modal
// window open and the test waiting in its loop. The returned guard rejects the dialog on any way
// out of the handler. The caller has to keep it in a variable, since a dropped guard runs at once.
auto closeLeftOpen(QDialog *w)
{
    // A dialog that was already closed by its own button is no longer visible, so the guard leaves
    // its result alone.
    return qScopeGuard([w] {
        if (w->isVisible())
            w->done(QDialog::Rejected);
    });
}

// The split of a changed deposit amount.
TEST(DepositSplit, FollowsTheVatCodeWhateverTheSignOfTheVat)
{
    // The expected parts are whole amounts that add up to the rounded gross. With a coefficient
    // the VAT is the amount times it: 635 * 0.2126 = 135.001, so 135 is VAT and 500 is net.
    // Without one the rate is taken out of the gross: 127 * 27 / 127 = 27 leaves 100. A tax value
    // of 0 gives no VAT even though the rate is 27.
    struct Case
    {
        const char *amount, *coefficient, *taxValue, *rate, *net, *vat;
    } cases[] = {
        {"635", "0.2126", "-27000", "27", "500", "135"}, // coefficient, VAT deducted (negative)
        {"127", "0", "27", "27", "100", "27"},           // no coefficient: by the rate
        {"127", "0", "-27", "27", "100", "27"},          // also when the deduction carries it negative
        {"100.4", "0", "0", "27", "100", "0"},           // no VAT: all of it net, rounded
        {"0", "0.2126", "-1", "27", "0", "0"},
    };
    for (const Case &c : cases) {
        // The figures are held as text and turned into decimals here, so that a value such as
        // 0.2126 does not pass through a binary floating point number on its way into the split.
        const auto d = [](const char *t) { return Decimal::FromString(QString::fromLatin1(t)); };
        const qiro::parts::TDepositSplit s =
            qiro::parts::SplitDepositAmount(d(c.amount), d(c.coefficient), d(c.taxValue), d(c.rate), 0);
        // The results are compared as text, so the scale counts as well: a net of 500.00 would not
        // match 500.
        EXPECT_EQ(s.net.ToString(), QString::fromLatin1(c.net)) << c.amount << " " << c.taxValue;
        EXPECT_EQ(s.vat.ToString(), QString::fromLatin1(c.vat)) << c.amount << " " << c.taxValue;
    }
}

// The search's conditions: pairs that cancel, texts and dates bound, never spliced.
TEST(SubcontractorSearchQuery, BuildsItsConditionsFromTheCriteria)
{
    using qiro::parts::TAlvSearchCriteria;
    // A row changes a fresh set of criteria and lists fragments the SQL must and must not contain.
    // The fragments are matched to the letter, so a change of spacing or alias in the query
    // builder breaks these rows even when the meaning of the query stays the same.
    struct Case
    {
        const char *name;
        std::function<void(TAlvSearchCriteria &)> set;
        QStringList present, absent;
    } cases[] = {
        {"uncertified alone starts from the work items",
         [](TAlvSearchCriteria &) {},
         {"from work_item wi", "wi.witype_id = 4", "d.certified is null", "nvl(w.wkstat_id, 0) <> 10"},
         {"d.certified is not null"}},
        {"both certification switches add neither",
         [](TAlvSearchCriteria &c) { c.onlyCertified = true; },
         {"from work_item wi"},
         {"d.certified is null", "d.certified is not null"}},
        {"certified alone starts from the records",
         [](TAlvSearchCriteria &c) {
             // Uncertified is switched on in fresh criteria, as the first row shows by changing
             // nothing. It has to be switched off here, otherwise both switches would be on and
             // cancel each other as in the row before.
             c.onlyUncertified = false;
             c.onlyCertified = true;
         },
         {"from external_divide d", "d.certified is not null"},
         {"wi.witype_id = 4"}},
        {"both booking switches add neither",
         [](TAlvSearchCriteria &c) { c.booked = c.notBooked = true; },
         {},
         {"booked_ext_value(d.ext_div_id, 1) = d.value", "booked_ext_value(d.ext_div_id, 1) < d.value"}},
        {"booked alone",
         [](TAlvSearchCriteria &c) { c.booked = true; },
         {"booked_ext_value(d.ext_div_id, 1) = d.value"},
         {}},
        {"an invoice to leave out, records without invoice, no work item",
         [](TAlvSearchCriteria &c) {
             c.onlyUncertified = false;
             // The nvl in the expected condition matters for a work item that has no record yet.
             // Its ext_div_id is null, and null compared by "not in" with a filled list is not
             // true, so the row would be lost; as 0 it stays in the result.
             c.excludeInvoiceId = 5;
             c.certifiedWithoutInvoice = true;
             c.noWorkItem = true;
         },
         {"nvl(d.ext_div_id, 0) not in (select x.ext_div_id from external_divide x where x.inv_id = :pexclude)",
          "d.inv_id is null", "nvl(d.witem_id, 0) = 0"},
         {}},
        {"the own site when the key is below 0, only while the field is shown",
         [](TAlvSearchCriteria &c) {
             // Three fields work together here: the site condition needs siteShown, and a siteId
             // of -1 stands for the site in ownSiteId. The row checks that the condition is
             // present, not which value is bound to it. The opposite case, a siteId without
             // siteShown, is checked further down.
             c.siteShown = true;
             c.siteId = -1;
             c.ownSiteId = 3;
         },
         {"w.site_id = :psite"},
         {}},
        {"summed wraps the query into one row",
         [](TAlvSearchCriteria &c) { c.summed = true; },
         {"nvl(sum(certified_value), 0) certified_value", "from (select"},
         {"order by"}},
    };
    for (const Case &c : cases) {
        // New criteria for every row keep the switches of one row from leaking into the next.
        TAlvSearchCriteria criteria;
        c.set(criteria);
        // Only the SQL text is looked at in the table; the bound values are checked separately
        // below.
        const QString sql = qiro::parts::BuildAlvSearchQuery(criteria).sql;
        for (const QString &p : c.present)
            EXPECT_TRUE(sql.contains(p)) << c.name << ": missing " << p.toStdString();
        for (const QString &a : c.absent)
            EXPECT_FALSE(sql.contains(a)) << c.name << ": unexpected " << a.toStdString();
    }

    // These criteria imitate what a user could type. The texts must come out as parameter values
    // in upper case, and the SQL must hold nothing of them.
    TAlvSearchCriteria typed;
    typed.plate = QStringLiteral("abc' or 1=1 --");
    typed.invoiceNumber = QStringLiteral("dk-%");
    typed.siteId = 7; // the field is not shown: no condition
    typed.closedFrom = QDate(2026, 12, 1);
    const qiro::parts::TAlvSearchQuery q = qiro::parts::BuildAlvSearchQuery(typed);
    // The fragment 1=1 has no letters, so the check works whether or not the builder has put the
    // text into upper case.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("1=1")));
    // This is stricter than looking for the condition: the column name must not occur anywhere in
    // the query while the site field is not shown.
    EXPECT_FALSE(q.sql.contains(QStringLiteral("site_id")));
    // The parameters are gathered by name so that the checks don't depend on the order in which
    // the builder adds them.
    QMap<QString, QVariant> params;
    for (const auto &[name, value] : q.params)
        params.insert(name, value);
    EXPECT_EQ(params.value(QStringLiteral("pplate")).toString(), QStringLiteral("ABC' OR 1=1 --"));
    EXPECT_EQ(params.value(QStringLiteral("pinvnumber")).toString(), QStringLiteral("DK-%"))
        << "a typed wildcard keeps its meaning";
    // Just the date part is compared, so the test does not fix the time of day the builder binds
    // for the lower limit.
    EXPECT_EQ(params.value(QStringLiteral("pclose_from")).toDateTime().date(), QDate(2026, 12, 1));
    // An end date that was not given must leave no parameter behind. Binding a name that the SQL
    // does not contain, or the reverse, would make the query fail on many databases.
    EXPECT_FALSE(params.contains(QStringLiteral("pclose_to")));
}

// The no-work-item switch asks for records that stand alone, so it is refused once a criterion is
// set that restricts the search. The criteria are tried one at a time against a base that allows
// the switch, which shows that each of the listed ones is enough by itself.
TEST(SubcontractorSearchQuery, NoWorkItemSwitchOnlyWithoutRestrictingCriteria)
{
    using qiro::parts::TAlvSearchCriteria;
    TAlvSearchCriteria free;
    // Fresh criteria ask for uncertified items, which is itself restricting. It is switched off to
    // get a base that allows the switch, and the next line proves this before the table relies on
    // it.
    free.onlyUncertified = false;
    EXPECT_TRUE(qiro::parts::AlvNoWorkItemAllowed(free));
    const std::function<void(TAlvSearchCriteria &)> restricting[] = {
        [](TAlvSearchCriteria &c) { c.onlyUncertified = true; },
        [](TAlvSearchCriteria &c) { c.onlyCertified = true; },
        [](TAlvSearchCriteria &c) { c.booked = true; },
        [](TAlvSearchCriteria &c) { c.notBooked = true; },
        [](TAlvSearchCriteria &c) { c.certifiedWithoutInvoice = true; },
        [](TAlvSearchCriteria &c) { c.notFinalInvoiced = true; },
        [](TAlvSearchCriteria &c) { c.plate = QStringLiteral("A"); },
        [](TAlvSearchCriteria &c) { c.workTypeId = 1; },
        [](TAlvSearchCriteria &c) { c.payTypeId = 1; },
        [](TAlvSearchCriteria &c) { c.foremanId = 1; },
        [](TAlvSearchCriteria &c) { c.arrivedFrom = QDate(2026, 1, 1); },
        [](TAlvSearchCriteria &c) { c.closedFrom = QDate(2026, 1, 1); },
        [](TAlvSearchCriteria &c) { c.billFrom = QDate(2026, 1, 1); },
    };
    int n = 0;
    for (const auto &set : restricting) {
        // Each criterion is set on a copy of the base. Setting them on one object would let the
        // first criterion hide that a later one has no effect.
        TAlvSearchCriteria c = free;
        set(c);
        // The entries have no names, so the message gives the position in the list, counted from
        // 0.
        EXPECT_FALSE(qiro::parts::AlvNoWorkItemAllowed(c)) << "criterion " << n;
        ++n;
    }
    // The counterpart of the table: these two fields may be filled and the switch stays allowed.
    // Both are set at once, so a failure here does not tell which of them restricts.
    TAlvSearchCriteria ownOrder = free;
    ownOrder.ownOrderNo = QStringLiteral("X");
    ownOrder.alvTo = QDate(2026, 1, 1);
    EXPECT_TRUE(qiro::parts::AlvNoWorkItemAllowed(ownOrder)) << "own order number and the end dates do not restrict";
}

// The fixture gives each test a session on the reference server with two partners, and helpers
// that write the rows a test needs by SQL. The tests then drive the real windows and read the
// outcome back from the server, so that what a window shows and what it has written can be
// compared.
class CertifyPagesTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base class has to be set up first, since the statements that follow already use its
        // server connection.
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral(
            "insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, cus_cessnum, cus_firm_flg) "
            "values (%1, 'T87 Előleges Szállító Kft.', '6720', 'Szeged', 'Tisza Lajos krt. 3.', '11223344-2-06', "
            "'Y'), (%2, 'T87 Alvállalkozó Bt.', '2600', 'Vác', 'Fő tér 2.', '55667788-2-13', 'Y')")
                      .arg(kSupplier)
                      .arg(kSubcontractor));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The rights text is taken from dm after the login, so these lines can't change places.
        // One test below replaces the rights again for its own purpose and puts them back.
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // A new invoice of the partner with one non-article line of the net, booked as given on
    // a cost cover.
    void seedVoucher(int head, int partner, int net, int book)
    {
        // The head is a voucher still being prepared, not an invoice: it becomes one when the
        // window is confirmed. It is in currency 1 at rate 1, so the amounts in currency and in
        // the home currency are the same in all checks that follow.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "cre_date, perform_date, vat_date, deadline, currency_id, rate, pexport, paytype_id) "
                                 "values (%1, 1, 'BSZ', %2, 1, '2026-12-18 00:00:00', '2026-12-18 00:00:00', "
                                 "'2026-12-18 00:00:00', '2027-01-17 00:00:00', 1, 1, '1', 4)")
                      .arg(head)
                      .arg(partner));
        // The one line has type 7, while deducted deposits have type 20 in the same table, which
        // is how the checks tell them apart. VAT is 27 percent by integer division, so the net
        // should be a multiple of 100: 200000 gives 54000 and a gross of 254000. The id ends in 1,
        // which leaves head * 10 + 2 for a deposit line.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, tax_rate, "
                                 "tax_value, arv_id, costcoverid) values (%1, %2, 7, 1, 'T87 tétel', 1, %3, %3, %3, "
                                 "%3, %4, 1, 27, %4, %5, 3)")
                      .arg(head * 10 + 1)
                      .arg(head)
                      .arg(net)
                      .arg(net * 27 / 100)
                      .arg(book));
    }

    void seedDepositInvoice()
    {
        // The deposit invoice has a net of 100000 and 27000 VAT, is paid in full and has nothing
        // deducted yet. Its whole gross of 127000 is therefore free, which is the amount the first
        // deposit test expects to see deducted.
        serverSql(QStringLiteral(
            "insert into invoice (inv_id, inv_type_id, in_out, prefix, inv_year, inv_serial, cus_id, filing_prefix, "
            "sup_inv_number, create_date, perform_date, vat_date, currency_id, rate, gross_value, inv_value, "
            "tax_value, curr_netto, curr_vat, to_pay, paid_value, site_id) values (%1, 12, 1, 'BSZ', 2026, %1, %2, "
            "'T87-ELO-1', 'T87-ELO-1', '2026-11-05 00:00:00', '2026-11-05 00:00:00', '2026-11-05 00:00:00', 1, 1, "
            "127000, 100000, 27000, 100000, 27000, 127000, 127000, 1)")
                      .arg(kDepositInvoice)
                      .arg(kSupplier));
        // The invoice's single line reuses the invoice's key as its own, so one argument fills
        // both columns.
        serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                                 "price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) values "
                                 "(%1, %1, 7, 1, 'T87 előleg', 1, 100000, 100000, 100000, 27000, 100000, 27000, 1, "
                                 "27)")
                      .arg(kDepositInvoice));
    }

    // A repair order with two subcontracted work items, each with a record of the
    // subcontractor: the first certified, the second not.
    void seedSubcontractedWork()
    {
        // The rows are written from the car down to the records, so that each one refers to a row
        // that is already there: car, repair order, job, work items, subcontractor records.
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, owner, payer) values (12872, 'T87-ALV', "
                                 "%1, %1)")
                      .arg(kSupplier));
        serverSql(QStringLiteral(
            "insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, wkstat_id, payer, "
            "owner, site_id, brand_id) values (12872, 12872, 'MUN', 2026, 12872, '2026-12-01 08:00:00', 4, %1, %1, "
            "1, 1)")
                      .arg(kSupplier));
        serverSql(QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status) values (12872, 12872, "
                                 "'T87 karosszéria', 4)"));
        serverSql(QStringLiteral("insert into work_item (witem_id, job_id, witype_id, description, quantity, price, "
                                 "tax_id, item_no) values (12872, 12872, 4, 'T87 egyengetés', 1, 48000, 1, 1), "
                                 "(12873, 12872, 4, 'T87 fényezés', 1, 36000, 1, 2)"));
        // The values are chosen for the tests' sums. 48000 and 30000 make 78000, the net of the
        // voucher that is to match them, while 48000 alone is above the 40000 of the voucher that
        // must be refused. The second record is uncertified, marked by null.
        serverSql(QStringLiteral("insert into external_divide (ext_div_id, alv_cus, invoice_number, value, certified, "
                                 "witem_id) values (12872, %1, 'T87-A1', 48000, 'y', 12872), (12873, %1, 'T87-A1', "
                                 "30000, null, 12873)")
                      .arg(kSubcontractor));
    }

    int subcontractorBook()
    {
        // The account that marks a line as subcontractor work is a system setting, so it is read
        // from the server instead of being fixed here. A voucher line booked on it counts towards
        // the subcontractor amount; the deposit tests use account 4 instead.
        return serverValue(QStringLiteral("select num_value from system_params where code = 'def_alv_jogcim'")).toInt();
    }

    // A request that names just the temporary head opens the window on a prepared voucher. Stored
    // invoices are opened through TModuleOpeners with the invoice's key instead.
    static TSupplierInvoiceRequest prepared(int head)
    {
        TSupplierInvoiceRequest request;
        request.tempHeadId = head;
        return request;
    }

    // Joins the method and parameters of the calls made since the last time, so a test can look
    // for a table name in them. Since the calls are taken out of the log, calling this and
    // dropping the result starts a new stretch of recording.
    QString sentText()
    {
        QString text;
        for (const choosertest::Sent &s : takeSent())
            text += s.method + QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
        return text;
    }
};

// setText on a line edit does not emit editingFinished, which is what a user leaving the field
// would cause. The signal is therefore sent by hand, so that the window compares the stated gross
// with its lines.
void typeGross(TCertify_frm *w, const QString &gross)
{
    w->ne_inv_brutto->setText(gross);
    QMetaObject::invokeMethod(w->ne_inv_brutto, "editingFinished");
}

TEST_F(CertifyPagesTest, ADepositIsDeductedChangedAndRemoved)
{
    seedDepositInvoice();
    seedVoucher(kHead, kSupplier, 200000, 4);
    QString rowsAfterAdd, totalAfterAdd, totalAfterChange;
    bool searchAnswered = false, sameAmountWroteNothing = false, pageShown = false;
    int rowsAfterDelete = -1;
    // The handler must be in place before the window is opened further down, since that call does
    // not come back until the modal window closes. What the handler finds is kept in outer
    // variables and judged afterwards, when it is also known that the window did appear.
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        // The same order applies inside the window: the click on the deposit button blocks in the
        // search, so the search's handler has to be waiting already.
        OnModal<TBillheader_search_frm> search([&](TBillheader_search_frm *s) {
            // The search fills its list after it has opened, so the handler waits up to ten
            // seconds for rows. Selecting earlier would choose nothing.
            QIRO_WAIT_TRUE(s->q_inv->Active() && s->q_inv->RecordCount() > 0, 10000);
            s->tv->SelectAll();
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        ASSERT_TRUE(w->b_dep_inv->isEnabled());
        QTest::mouseClick(w->b_dep_inv, Qt::LeftButton);
        searchAnswered = search.answered();
        pageShown = w->pg_1->currentWidget() == w->ts_eloleg;
        rowsAfterAdd = QString::number(w->q_m_eloleg()->RecordCount());
        totalAfterAdd = w->ne_deposit->text();
        // The steps below work on the first row, so an empty page ends the handler here. The guard
        // then closes the window.
        ASSERT_EQ(w->q_m_eloleg()->RecordCount(), 1);
        // The change and delete buttons act on the focused row, so it is set explicitly.
        w->tv_eloleg->SetFocusedRowIndex(0);
        {
            // The handler lives in its own block so that it is gone before the next one for the
            // same dialog type is set up; two waiting at once could both claim the dialog.
            OnModal<Tnew_deposit_frm> amount([](Tnew_deposit_frm *d) {
                d->ZCurrencyEdit2->setText(QStringLiteral("63500"));
                QTest::mouseClick(d->bOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_mod_eloleg, Qt::LeftButton);
            EXPECT_TRUE(amount.answered());
        }
        totalAfterChange = w->ne_deposit->text();
        // Drops the calls recorded so far. The first change did write to the temporary line, and
        // without this the check after the second one would find that write.
        sentText();
        {
            // The amount typed is the one already in force, and it is confirmed with OK, not
            // cancelled. The window itself has to notice that nothing changed.
            OnModal<Tnew_deposit_frm> same([](Tnew_deposit_frm *d) {
                d->ZCurrencyEdit2->setText(QStringLiteral("63500"));
                QTest::mouseClick(d->bOk, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_mod_eloleg, Qt::LeftButton);
            EXPECT_TRUE(same.answered());
        }
        sameAmountWroteNothing = !sentText().contains(QStringLiteral("MOVE_TEMP_ITEM"), Qt::CaseInsensitive);
        // The temporary line holds positive amounts while the page shows the deduction as
        // negative. 63500 * 0.2126 = 13500.1, so 13500 is VAT and 50000 is net, which together are
        // the 63500 shown as -63500 in the window.
        EXPECT_EQ(serverValue(QStringLiteral("select value || '|' || tax_value || '|' || curr_netto || '|' || curr_vat "
                                             "from move_temp_item where temp_head_id = %1 and temptype_id = 20")
                                  .arg(kHead)),
                  QStringLiteral("50000|13500|50000|13500"))
            << "63500 split by the coefficient 0.2126";
        QTest::mouseClick(w->b_del_eloleg, Qt::LeftButton);
        rowsAfterDelete = w->q_m_eloleg()->RecordCount();
        EXPECT_EQ(w->ne_deposit->text().toDouble(), 0.0);
    });
    TSupplierInvoiceRequest request = prepared(kHead);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(searchAnswered);
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(rowsAfterAdd, QStringLiteral("1"));
    EXPECT_EQ(totalAfterAdd.toDouble(), -127000.0) << totalAfterAdd.toStdString();
    EXPECT_EQ(totalAfterChange.toDouble(), -63500.0) << totalAfterChange.toStdString();
    EXPECT_TRUE(sameAmountWroteNothing);
    EXPECT_EQ(rowsAfterDelete, 0);
    // The window was closed without confirming, yet the line is gone from the server. Removing a
    // deposit is thus written at once, unlike removing a subcontractor record, which waits for
    // finalising.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1 and temptype_id "
                                         "= 20")
                              .arg(kHead)),
              QStringLiteral("0"));
}

TEST_F(CertifyPagesTest, AFinalisedInvoiceStoresItsDeductionAgainstTheDeposit)
{
    seedDepositInvoice();
    seedVoucher(kHead, kSupplier, 200000, 4);
    // The deduction is written straight into the voucher, so this test does not depend on the
    // deposit search. Its gross is 40000 + 10800 = 50800, less than the 127000 free, and
    // deposit_id ties it to the deposit invoice.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, quantity, value, "
                             "curr_netto, curr_vat, tax_value, tax_id, tax_rate, deposit_id) values (%1, %2, 20, 0, 0, "
                             "40000, 40000, 10800, 10800, 1, 27, %3)")
                  .arg(kHead * 10 + 2)
                  .arg(kHead)
                  .arg(kDepositInvoice));
    QString pageRow, itemsShown;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        itemsShown = QString::number(w->DBGrid1->RowCount());
        const auto v = [w](const char *f) {
            return w->q_m_eloleg()->ValueAt(0, w->q_m_eloleg()->FieldByName(QString::fromLatin1(f))).toString();
        };
        // The row is read only if there is exactly one. Otherwise the text stays empty, and the
        // comparison after the window closes reports it.
        if (w->q_m_eloleg()->RecordCount() == 1)
            pageRow = v("FILING_PREFIX") + u'|' + v("BRUTTO") + u'|' + v("TAXCONSTANS");
        w->e_invnumber->setText(QStringLiteral("T87-SZ-1"));
        // The gross to state is that of the lines before the deduction, 200000 + 54000. Stating
        // the reduced 203200 would not agree with the lines.
        typeGross(w, QStringLiteral("254000"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(kHead);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(itemsShown, QStringLiteral("1")) << "the deduction is not an item line";
    EXPECT_EQ(pageRow, QStringLiteral("T87-ELO-1|-50800|0.2126"));
    // The supplier also owns the deposit invoice, so that one is left out by its key. The
    // deduction changes its sign when it is stored: -40000 and -10800, with original_inv_id naming
    // the deposit. The invoice's gross is 254000 - 50800 = 203200.
    EXPECT_EQ(serverValue(QStringLiteral("select i.curr_netto || '|' || i.curr_vat || '|' || i.original_inv_id || '|' "
                                         "|| v.gross_value from inv_item i join invoice v on v.inv_id = i.inv_id "
                                         "where v.cus_id = %1 and v.inv_id <> %2 and i.temptype_id = 20")
                              .arg(kSupplier)
                              .arg(kDepositInvoice)),
              QStringLiteral("-40000|-10800|12871|203200"))
        << dialogs.messages().join(u'|').toStdString();
    // The server's own function confirms that the stored deduction counts against the deposit:
    // 127000 - 50800 leaves 76200 free.
    EXPECT_EQ(serverValue(QStringLiteral("select free_deposit(%1) from dual").arg(kDepositInvoice)),
              QStringLiteral("76200"));
}

// A stored invoice that deducts a deposit and is settled by a compensation letter: opened
// and confirmed unchanged, its payable (the lines less the deduction) is the one the letter
// settled, so it is written again; a changed line changes the payable and is refused.
TEST_F(CertifyPagesTest, AStoredInvoiceWithADepositKeepsItsPayableUnderACompensationLetter)
{
    seedDepositInvoice();
    seedVoucher(kHead, kSupplier, 200000, 4);
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, quantity, value, "
                             "curr_netto, curr_vat, tax_value, tax_id, tax_rate, deposit_id) values (%1, %2, 20, 0, 0, "
                             "40000, 40000, 10800, 10800, 1, 27, %3)")
                  .arg(kHead * 10 + 2)
                  .arg(kHead)
                  .arg(kDepositInvoice));
    // The first window only serves to store an invoice the way the program does it, with the
    // deduction in place. The compensation letter is added afterwards, because it refers to the
    // stored invoice.
    OnModal<TCertify_frm> first([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        w->e_invnumber->setText(QStringLiteral("T87-KOMP-1"));
        typeGross(w, QStringLiteral("254000"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(kHead);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(first.answered());
    // Key and guid come back in one text, split at the bar. The letter's item refers to the
    // invoice by guid, while the window is opened by key.
    const QString written = serverValue(QStringLiteral("select inv_id || '|' || inv_guid from invoice where cus_id = %1 "
                                                       "and sup_inv_number = 'T87-KOMP-1'")
                                            .arg(kSupplier));
    const int invoice = written.section(u'|', 0, 0).toInt();
    ASSERT_GT(invoice, 0) << dialogs.messages().join(u'|').toStdString();
    serverSql(QStringLiteral("insert into comp_letter (comp_letter_id, docnum, cus_id) values (12877, 'KOMP-T87', %1)")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into comp_letter_item (comp_letter_item_id, comp_letter_id, inv_guid) values "
                             "(12877, 12877, '%1')")
                  .arg(written.section(u'|', 1)));
    const QString letter = QStringLiteral("kompenzációs levél tartozik (KOMP-T87)");
    struct Case
    {
        const char *name;
        double price;
        bool refused;
    } cases[] = {{"unchanged", 200000, false}, {"a line changed", 210000, true}};
    // The order matters. The unchanged case writes the invoice again with the same amounts and the
    // refused one writes nothing, so both start from the same stored state and the gross can be
    // checked once after the loop.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The message list keeps growing over the test, so its length is noted to look at the
        // messages of this pass alone.
        const qsizetype before = dialogs.messages().size();
        bool closedByOk = false;
        QString deduction, stated;
        OnModal<TCertify_frm> again([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            deduction = w->ne_deposit->text();
            stated = w->ne_inv_brutto->text();
            // A stored invoice is copied into a temporary voucher when it is opened, with a key of
            // its own. It is asked from the window because it is not kHead.
            const int head = w->temp_head_id;
            serverSql(QStringLiteral("update move_temp_item set curr_price = %1, price = %1, curr_netto = %1, value = "
                                     "%1, curr_vat = %2, tax_value = %2 where temp_head_id = %3 and temptype_id = 7")
                          .arg(c.price)
                          .arg(c.price * 0.27)
                          .arg(head));
            // The line was changed on the server behind the window's back, so the window has to
            // read the voucher again before it is confirmed.
            w->qmem_reread(head);
            // The raised line gives 210000 + 56700 = 266700. The stated gross is set to the
            // window's own total, so that the refusal can come from the letter and not from a
            // gross that disagrees with the lines.
            if (c.refused)
                typeGross(w, w->ne_brutto->text());
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            closedByOk = !w->isVisible();
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {invoice, true}, QStringLiteral("finance"));
        ASSERT_TRUE(again.answered());
        const QString shown = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(deduction.toDouble(), -50800.0) << "shown as when it was deducted: " << deduction.toStdString();
        // Grouped as the other amounts.
        EXPECT_EQ(stated, QStringLiteral("254\u00a0000")) << "the gross stated, not the payable";
        EXPECT_EQ(shown.contains(letter), c.refused) << shown.toStdString();
        EXPECT_EQ(closedByOk, !c.refused) << shown.toStdString();
    }
    // The refused change must have left the stored invoice as it was. Had it gone through, the
    // gross would have been 266700 - 50800 = 215900.
    EXPECT_EQ(serverValue(QStringLiteral("select gross_value from invoice where inv_id = %1").arg(invoice)),
              QStringLiteral("203200"));
}

TEST_F(CertifyPagesTest, SubcontractorRecordsAreChosenCertifiedRemovedAndLinkedAtFinalising)
{
    seedSubcontractedWork();
    seedVoucher(kHead, kSubcontractor, 78000, subcontractorBook());
    QString certifiedShown, differenceShown;
    int rowsChosen = -1;
    QString serverBeforeOk, certifyingRecord;
    bool noWorkItemDisabled = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        EXPECT_FALSE(w->btn_alvallalkozo->isEnabled()) << "the stated gross differs from the lines";
        // The stated gross has to equal the lines before the button is enabled: 78000 + 21060 =
        // 99060.
        typeGross(w, QStringLiteral("99060"));
        ASSERT_TRUE(w->btn_alvallalkozo->isEnabled());
        QTest::mouseClick(w->btn_alvallalkozo, Qt::LeftButton);
        ASSERT_EQ(w->pg_1->currentWidget(), w->ts_alv);
        // The field shows 78000, the net of the lines on the subcontractor account, not the gross
        // of 99060. Certified values are compared with this net figure.
        EXPECT_EQ(w->ne_alv_brutto->text().toDouble(), 78000.0);
        OnModal<Twkf_alvsearch_frm> search([&](Twkf_alvsearch_frm *s) {
            // The state has to be read before the next click, because taking the uncertified
            // switch off is what would allow the no-work-item switch.
            noWorkItemDisabled = !s->chk_no_witem->isEnabled();
            // The records of the subcontractor, certified or not.
            QTest::mouseClick(s->chk_uncertified, Qt::LeftButton);
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            QIRO_WAIT_TRUE(s->q_alv()->Active(), 5000);
            EXPECT_EQ(s->q_alv()->RecordCount(), 2);
            s->tv->SelectAll();
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_alv, Qt::LeftButton);
        ASSERT_TRUE(search.answered());
        rowsChosen = w->q_m_alv()->RecordCount();
        certifiedShown = w->ne_alv_netto->text();
        differenceShown = w->ne_alv_diff->text();
        // A certifying record without a work item is written at once.
        OnModal<Tcertify_alv_item_frm> value([](Tcertify_alv_item_frm *d) {
            d->ne_value->SetValue(5000);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->ZBitBtn2, Qt::LeftButton);
        ASSERT_TRUE(value.answered());
        // The new record's key is given by the server, so the record is found by leaving out the
        // two seeded ones. It is read while the window is still open, which proves that it does
        // not wait for finalising.
        certifyingRecord = serverValue(
            QStringLiteral("select nvl(witem_id, 0) || '|' || value || '|' || certified || '|' || nvl(inv_id, 0) from "
                           "external_divide where alv_cus = %1 and ext_div_id not in (12872, 12873)")
                .arg(kSubcontractor));
        EXPECT_EQ(w->q_m_alv()->RecordCount(), 3);
        // The uncertified record goes at finalising.
        for (int r = 0; r < w->tv_alv->RowCount(); ++r)
            if (w->q_m_alv()->ValueAt(w->tv_alv->RowPosition(r), w->q_m_alv()->FieldByName(QStringLiteral("EXT_DIV_ID")))
                    .toInt() == 12873)
                w->tv_alv->SetFocusedRowIndex(r);
        // Makes sure that focusing the row has also moved the window's current record, since that
        // is what the delete button acts on. Otherwise the wrong record might be removed
        // unnoticed.
        ASSERT_EQ(w->akt_ext_div_id, 12873);
        OnModal<Tbigqfrm> ask([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_del_alv, Qt::LeftButton);
        ASSERT_TRUE(ask.answered());
        EXPECT_EQ(w->q_m_alv()->RecordCount(), 2);
        // The page already has one row less, but the server must still have the record, as the
        // window could yet be closed without finalising.
        serverBeforeOk = serverValue(QStringLiteral("select count(*) from external_divide where ext_div_id = 12873"));
        w->e_invnumber->setText(QStringLiteral("T87-ALV-SZ"));
        // What is left is 48000 + 5000 = 53000, below the subcontractor amount of 78000, so the
        // invoice may be finalised. A certified total below the amount is accepted; one above it
        // is refused in a later test.
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(kHead);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(noWorkItemDisabled) << "only uncertified items are asked at first";
    EXPECT_EQ(rowsChosen, 2);
    EXPECT_EQ(certifiedShown.toDouble(), 78000.0);
    EXPECT_EQ(differenceShown.toDouble(), 0.0);
    EXPECT_EQ(certifyingRecord.section(u'|', 0, 2), QStringLiteral("0|5000|y"));
    EXPECT_EQ(serverBeforeOk, QStringLiteral("1")) << "a removed record stays until the invoice is finalised";
    const QString invoice =
        serverValue(QStringLiteral("select inv_id from invoice where cus_id = %1").arg(kSubcontractor));
    ASSERT_FALSE(invoice.isEmpty()) << dialogs.messages().join(u'|').toStdString();
    const QString certifying = serverValue(
        QStringLiteral("select ext_div_id from external_divide where alv_cus = %1 and ext_div_id not in (12872, 12873)")
            .arg(kSubcontractor));
    // The records are sorted by key in the inner select so that the joined text has a fixed order.
    // Each part reads key, invoice, value, subcontractor. The removed record 12873 would stand
    // between the other two if it had not been deleted.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ext_div_id || ':' || nvl(inv_id, 0) || ':' || value || "
                                         "':' || alv_cus, ',') from (select * from external_divide where alv_cus = %1 "
                                         "order by ext_div_id)")
                              .arg(kSubcontractor)),
              QStringLiteral("12872:%1:48000:%2,%3:%1:5000:%2").arg(invoice).arg(kSubcontractor).arg(certifying))
        << "the kept records are linked to the invoice, their values untouched; the removed one is deleted";
}

// Without the subcontractor right neither the head button nor the page's tab opens the
// subcontractor records; with it the tab opens as the button does.
TEST_F(CertifyPagesTest, WithoutTheSubcontractorRightThePageStaysShut)
{
    seedSubcontractedWork();
    seedVoucher(kHead, kSubcontractor, 78000, subcontractorBook());
    // The rights are global to the program, so they are saved and restored by a guard, which also
    // works when an ASSERT ends the test early.
    const bool superUser = IsSuperUser();
    const QString rights = UserRights();
    const auto restore = qScopeGuard([&] {
        SetIsSuperUser(superUser);
        SetUserRights(rights);
    });
    QStringList granted = rights.split(u',', Qt::SkipEmptyParts);
    // The right is removed by comparing without regard to case or surrounding spaces, since the
    // list comes as text. If it stayed in, the first case would be run with the right still
    // granted.
    granted.removeIf([](const QString &r) { return r.trimmed().compare(u"workform_alvallalkozok", Qt::CaseInsensitive) == 0; });
    ASSERT_FALSE(granted.isEmpty());
    // The test user logs in as admin, so super user status is taken away to make the list of
    // rights decide.
    SetIsSuperUser(false);
    struct Case
    {
        const char *name;
        bool right;
    };
    // The same voucher is used in both passes. The handler never confirms the window, so the guard
    // closes it and the voucher is still there for the second pass.
    for (const Case &c : {Case{"without the right", false}, Case{"with the right", true}}) {
        SCOPED_TRACE(c.name);
        SetUserRights((c.right ? granted + QStringList{QStringLiteral("WORKFORM_ALVALLALKOZOK")} : granted).join(u','));
        // Both start as true so that the case without the right can't pass merely because the
        // handler never got as far as looking.
        bool byButton = true, byTab = true;
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            typeGross(w, QStringLiteral("99060"));
            ASSERT_TRUE(w->btn_alvallalkozo->isEnabled());
            QTest::mouseClick(w->btn_alvallalkozo, Qt::LeftButton);
            byButton = w->pg_1->currentWidget() == w->ts_alv;
            // Leaves the page again, so that the tab has to open it by itself in the case with the
            // right.
            w->pg_1->setCurrentWidget(w->DBGrid1);
            QTabBar *tabs = w->pg_1->tabBar();
            // A real click in the middle of the tab is used because setCurrentWidget would change
            // the page without going through what the window does on a user's click.
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->pg_1->indexOf(w->ts_alv)).center());
            byTab = w->pg_1->currentWidget() == w->ts_alv;
        });
        TSupplierInvoiceRequest request = prepared(kHead);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(byButton, c.right);
        EXPECT_EQ(byTab, c.right);
    }
}

TEST_F(CertifyPagesTest, ACertifiedTotalAboveTheSubcontractorAmountRefusesFinalising)
{
    seedSubcontractedWork();
    // The subcontractor amount is 40000 and its gross 50800. The certified record is worth 48000,
    // which is 8000 too much.
    seedVoucher(kHead, kSubcontractor, 40000, subcontractorBook());
    QString refusal;
    bool backOnPage = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        typeGross(w, QStringLiteral("50800"));
        QTest::mouseClick(w->btn_alvallalkozo, Qt::LeftButton);
        OnModal<Twkf_alvsearch_frm> search([&](Twkf_alvsearch_frm *s) {
            QTest::mouseClick(s->chk_uncertified, Qt::LeftButton);
            // With uncertified off and certified on, just the one certified record remains, which
            // the wait below relies on.
            QTest::mouseClick(s->chk_certified, Qt::LeftButton);
            QTest::mouseClick(s->b_search, Qt::LeftButton);
            QIRO_WAIT_TRUE(s->q_alv()->Active() && s->q_alv()->RecordCount() == 1, 5000);
            s->tv->SelectAll();
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_alv, Qt::LeftButton);
        ASSERT_TRUE(search.answered());
        // Another page is shown before confirming, so that finding the subcontractor page in front
        // afterwards means the refusal brought it there.
        w->pg_1->setCurrentWidget(w->DBGrid1);
        w->e_invnumber->setText(QStringLiteral("T87-ALV-SZ2"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // Taken right after the click, so the text holds what the refusal said and nothing from
        // closing the window.
        refusal = dialogs.messages().join(u'|');
        backOnPage = w->pg_1->currentWidget() == w->ts_alv;
    });
    TSupplierInvoiceRequest request = prepared(kHead);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    const QString text = GetLangText(
        1003924, QString::fromUtf8("Az igazolt alvállalkozói érték több, mint a számla alvállalkozói összege!"));
    EXPECT_TRUE(refusal.contains(text)) << refusal.toStdString();
    EXPECT_TRUE(backOnPage);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kSubcontractor)),
              QStringLiteral("0"));
    // The refusal must come before anything is written: there is no invoice, and the chosen record
    // is not linked to one.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(inv_id, 0) from external_divide where ext_div_id = 12872")),
              QStringLiteral("0"));
}

TEST_F(CertifyPagesTest, TheMenuSearchListsSubcontractedWorkAndRefusesABadNumber)
{
    seedSubcontractedWork();
    QStringList listed;
    bool badPrefixStopped = false, noWorkItemClearedByPlate = false;
    int subcontractorFound = 0;
    OnModal<Twkf_alvsearch_frm> search([&](Twkf_alvsearch_frm *s) {
        const auto close = closeLeftOpen(s);
        EXPECT_TRUE(s->chk_uncertified->isChecked());
        EXPECT_FALSE(s->de_alv_from->isEnabled()) << "no subcontractor invoice dates for uncertified items";
        EXPECT_FALSE(s->b_ok->isVisible()) << "browsing from the menu chooses nothing";
        // The plate is typed in lower case and only in part, while the car is stored as T87-ALV.
        // Finding it shows that case is ignored and that the beginning is enough.
        qiro::test::typeText(s->e_plate, QStringLiteral("t87-"));
        QTest::mouseClick(s->b_search, Qt::LeftButton);
        QIRO_WAIT_TRUE(s->q_alv()->Active(), 5000);
        const TField *job = s->q_alv()->FieldByName(QStringLiteral("JOBNAME"));
        for (int r = 0; r < s->q_alv()->RecordCount(); ++r)
            listed << s->q_alv()->ValueAt(r, job).toString();
        // After a search the button stays disabled until a criterion changes, since the same
        // search would bring the same result.
        EXPECT_FALSE(s->b_search->isEnabled());
        // Any change of a criterion drops the result.
        QTest::mouseClick(s->chk_uncertified, Qt::LeftButton);
        EXPECT_FALSE(s->q_alv()->Active());
        // The uncertified switch is now off, so the plate is the one criterion left that keeps
        // this switch disabled.
        EXPECT_FALSE(s->chk_no_witem->isEnabled()) << "a licence plate is set";
        s->e_plate->clear();
        // Clearing a line edit from code does not emit textEdited, so the signal is sent by hand
        // to let the form work out its switches anew.
        QMetaObject::invokeMethod(s->e_plate, "textEdited", Q_ARG(QString, QString()));
        ASSERT_TRUE(s->chk_no_witem->isEnabled());
        QTest::mouseClick(s->chk_no_witem, Qt::LeftButton);
        // Typing a plate makes the switch inadmissible while it is on. It then has to be taken off
        // as well as disabled, or it would still act on the search.
        qiro::test::typeText(s->e_plate, QStringLiteral("X"));
        noWorkItemClearedByPlate = !s->chk_no_witem->isChecked();
        // The Delete key empties a lookup criterion.
        ASSERT_GT(s->cb_worktype->count(), 1);
        s->cb_worktype->setCurrentIndex(1);
        s->cb_worktype->setFocus();
        QTest::keyClick(s->cb_worktype, Qt::Key_Delete);
        EXPECT_EQ(s->cb_worktype->currentIndex(), 0);
        const int before = int(dialogs.messages().size());
        qiro::test::typeText(s->e_wkf_from, QStringLiteral("??"));
        QTest::mouseClick(s->b_search, Qt::LeftButton);
        // Three signs together show that the search was stopped: no result is open, the button can
        // still be pressed, and a message was given.
        badPrefixStopped = !s->q_alv()->Active() && s->b_search->isEnabled() && dialogs.messages().size() > before;
        // Enough typed of a partner starts its search; a single match is taken.
        s->ce_alv->setText(QStringLiteral("T87 Alv"));
        QMetaObject::invokeMethod(s->ce_alv, "textEdited", Q_ARG(QString, s->ce_alv->text()));
        subcontractorFound = s->alv_id;
        QTest::mouseClick(s->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Twkf_alvsearch_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(search.answered());
    // The first work item has a certified record, so the default uncertified search leaves it out
    // and lists the second alone.
    EXPECT_EQ(listed, QStringList{QStringLiteral("T87 fényezés")}) << "only the uncertified work item of the plate";
    EXPECT_TRUE(noWorkItemClearedByPlate);
    EXPECT_TRUE(badPrefixStopped) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(subcontractorFound, kSubcontractor);
}

TEST_F(CertifyPagesTest, AStoredInvoiceShowsItsAttachmentsAndItsLog)
{
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, "
                             "sup_inv_number, perform_date, currency_id, rate, gross_value) values (12875, 3, '1', "
                             "'BSZ', %1, 'T87-TAROLT', 'T87-TAROLT', '2026-12-10 00:00:00', 1, 1, 1270)")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) values "
                             "(12875, 12875, 7, 1, 'T87 szolgáltatás', 1, 1000, 1000, 1000, 270, 1000, 270, 1, 27)"));
    // A null flag is read as "-", so that the guard below can tell it from a real value and write
    // null back instead of a text.
    const QString previous =
        serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'attachment_enabled'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'attachment_enabled'"));
    // The program asks dm for the flag, so it is read again after each change on the server.
    // Without this the window could go by the value from before, and a later test by the value set
    // here.
    dm->GetSysParamFlag(QStringLiteral("attachment_enabled"), 0, 0, true);
    const auto restore = qScopeGuard([this, previous] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'attachment_enabled'")
                      .arg(previous == QLatin1String("-") ? QStringLiteral("null") : u'\'' + previous + u'\''));
        dm->GetSysParamFlag(QStringLiteral("attachment_enabled"), 0, 0, true);
    });
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_docketing_accepting'"));
    dm->GetSysParamFlag(QStringLiteral("use_docketing_accepting"), 0, 0, true);
    const auto restoreFilings = qScopeGuard([this] {
        serverSql(QStringLiteral("update system_params set flag = null where code = 'use_docketing_accepting'"));
        dm->GetSysParamFlag(QStringLiteral("use_docketing_accepting"), 0, 0, true);
    });
    // The filing entry is linked to the invoice by inv_id, which is what lets the filing page find
    // it.
    serverSql(QStringLiteral("insert into docketing (docketing_id, docketing_type_id, docketing_folder_id, cus_id, "
                             "subject, filing_prefix, filing_year, filing_serial, inv_id, inout_type, docketing_date, "
                             "usr_id) values (12875, 1, 1, %1, 'T87 számla iktatva', 'IKT', 2026, 87, 12875, 1, "
                             "'2026-12-10 10:00:00', 1)")
                  .arg(kSupplier));
    bool filingsShown = false, filingsRead = false, filingChangeable = false;
    bool logShown = false, attachmentsShown = false, newVoucherHasNoLog = true, historyOpened = false;
    QString historyNumber;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        logShown = w->b_log->isVisible();
        attachmentsShown = w->pg_1->isTabVisible(w->pg_1->indexOf(w->p_attachment));
        filingsShown = w->pg_1->isTabVisible(w->pg_1->indexOf(w->p_docketing));
        // The page is brought to the front before its frame is examined, because its list is read
        // when the page is shown.
        w->pg_1->setCurrentWidget(w->p_docketing);
        // The frame is looked up by type inside the page. It may be missing, so every use of it
        // below first checks the pointer.
        const auto *frame = w->p_docketing->findChild<Tdocketing_frame_frm *>();
        filingsRead = frame && frame->Grid()->Active();
        // A stored invoice's filing entries are changed from its page, whatever the voucher allows.
        filingChangeable = frame && frame->btnNew->isEnabled() && frame->btnModify->isEnabled() &&
                           frame->btnDelete->isEnabled();
        w->pg_1->setCurrentWidget(w->DBGrid1);
        OnModal<Tinvoice_history_frm> history([&](Tinvoice_history_frm *h) {
            historyNumber = h->e_invoice_number->text();
            QTest::mouseClick(h->b_close, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_log, Qt::LeftButton);
        historyOpened = history.answered();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {12875}, QStringLiteral("finance")));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(logShown);
    EXPECT_TRUE(attachmentsShown);
    EXPECT_TRUE(filingsShown);
    EXPECT_TRUE(filingsRead) << "the filing page lists the invoice's filings when it is shown";
    EXPECT_TRUE(filingChangeable) << "a filing entry of a stored invoice can be changed and deleted from its page";
    EXPECT_TRUE(historyOpened);
    EXPECT_FALSE(historyNumber.isEmpty());

    // The second half is the counter-check: with the same settings still on, a voucher that is not
    // stored yet must show neither the log button nor the attachment page. The cause is then the
    // missing invoice and not a setting.
    seedVoucher(kHead, kSupplier, 1000, 4);
    OnModal<TCertify_frm> fresh([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        newVoucherHasNoLog = !w->b_log->isVisible() && !w->pg_1->isTabVisible(w->pg_1->indexOf(w->p_attachment));
    });
    TSupplierInvoiceRequest request = prepared(kHead);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(fresh.answered());
    EXPECT_TRUE(newVoucherHasNoLog) << "a voucher not yet stored has neither";
}

TEST_F(CertifyPagesTest, TheAgentIsShownKeptAndClearedWithTheHead)
{
    // Prepares a voucher with an agent, opens it, clears the agent if asked, and finalises it. The
    // text first shown in the agent field goes back through the last parameter. An ASSERT in here
    // leaves only this function, so the caller goes on to its own checks.
    const auto finalise = [&](int head, const QString &number, bool clear, QString &shown) {
        seedVoucher(head, kSupplier, 1000, 4);
        serverSql(QStringLiteral("update move_temp_head set agent_id = %1 where temp_head_id = %2")
                      .arg(kSubcontractor)
                      .arg(head));
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            shown = w->ce_agent->text();
            if (clear) {
                // The field is emptied by keys as a user would do it, because setting its text
                // from code would not count as editing.
                w->ce_agent->setFocus();
                w->ce_agent->selectAll();
                QTest::keyClick(w->ce_agent, Qt::Key_Backspace);
            }
            // Moving the focus leaves the agent field, so its editing is completed before the
            // window is confirmed.
            w->e_invnumber->setFocus();
            w->e_invnumber->setText(number);
            typeGross(w, QStringLiteral("1270"));
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        });
        TSupplierInvoiceRequest request = prepared(head);
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered());
    };
    // The count is returned with the agent so that "1|0", a stored invoice without an agent, can
    // be told from "0|0", no invoice at all.
    const auto agentOf = [&](const char *number) {
        return serverValue(QStringLiteral("select count(*) || '|' || nvl(max(agent_id), 0) from invoice where "
                                          "sup_inv_number = '%1'")
                               .arg(QLatin1String(number)));
    };
    QString shown;
    finalise(kHead, QStringLiteral("T87-UGYNOK-1"), false, shown);
    EXPECT_EQ(shown, QStringLiteral("T87 Alvállalkozó Bt."));
    EXPECT_EQ(agentOf("T87-UGYNOK-1"), QStringLiteral("1|%1").arg(kSubcontractor))
        << dialogs.messages().join(u'|').toStdString();
    // The second voucher needs a head of its own, which also gives its line a new id, 128721
    // instead of 128711.
    finalise(kHead + 1, QStringLiteral("T87-UGYNOK-2"), true, shown);
    EXPECT_EQ(agentOf("T87-UGYNOK-2"), QStringLiteral("1|0")) << "a cleared agent goes with the head";
}

TEST_F(CertifyPagesTest, AStoredInvoicesPayabilityComesBackIntoTheWindow)
{
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, "
                             "sup_inv_number, perform_date, currency_id, rate, gross_value) values (12876, 3, '1', "
                             "'BSZ', %1, 'T87-KIFIZ', 'T87-KIFIZ', '2026-12-10 00:00:00', 1, 1, 1270)")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) values "
                             "(12876, 12876, 7, 1, 'T87 szolgáltatás', 1, 1000, 1000, 1000, 270, 1000, 270, 1, 27)"));
    // Where payability is not kept the button is not offered.
    bool hiddenWithoutIt = false;
    {
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            const auto close = closeLeftOpen(w);
            hiddenWithoutIt = !w->btnInvPayableInfo->isVisible();
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {12876}, QStringLiteral("finance")));
        ASSERT_TRUE(form.answered());
    }
    // As the program fills the invoicing slots at its start.
    const auto previousUsed = TInvoicingServices::IsInvoicePayableInfoUsedSlot();
    const auto previousEdit = TInvoicingServices::EditInvoicePayableInfoSlot();
    TInvoicingServices::IsInvoicePayableInfoUsedSlot() = [] { return true; };
    TInvoicingServices::EditInvoicePayableInfoSlot() = [](TInvoicePayableInfo &info) {
        return EditInvoicePayableInfo(info);
    };
    const auto restore = qScopeGuard([&] {
        TInvoicingServices::IsInvoicePayableInfoUsedSlot() = previousUsed;
        TInvoicingServices::EditInvoicePayableInfoSlot() = previousEdit;
    });
    bool shown = false, asked = false, kept = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        const auto close = closeLeftOpen(w);
        shown = w->btnInvPayableInfo->isVisible();
        OnModal<Tinvoice_payable_info_frm> payable([](Tinvoice_payable_info_frm *p) {
            QTest::mouseClick(p->rb_yes, Qt::LeftButton);
            p->m_memo->setFocus();
            QTest::keyClicks(p->m_memo, QStringLiteral("Rendben van"));
            QTest::mouseClick(p->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnInvPayableInfo, Qt::LeftButton);
        asked = payable.answered();
        // The values are read inside the handler because they are fields of the window, which may
        // not be used after it has closed.
        kept = w->payable_flag && w->payable_memo == QStringLiteral("Rendben van");
    });
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {12876}, QStringLiteral("finance")));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(hiddenWithoutIt);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(kept) << "the window keeps what was set, to write it with the head";
}

} // namespace certifypagestest
