// The repair order's payer sheets against the reference server: the drafts the server
// holds show on their sheets with their items and head values, the jobs not on a draft
// are listed to divide, leaving the order writes each draft's head as the sheet holds it
// and drops a draft without items; a head that cannot be written is reported and left as
// it was; the prefix items tick the print boxes, which are offered only while bills can be
// generated. Without a screen: the draft's customer and the VAT-date note of its memo.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsservices.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "shell/texteditordialog.h"

#include <QLabel>
#include <QTabBar>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// Runs the repair order window against a live reference server. Most tests seed their rows by SQL,
// open the order with open(), act on the sheets inside the callback, and then read the tables once
// the window has left, because drafts are written or dropped on leaving. Each asserts m_shown
// after open(), so a callback that never ran cannot pass unnoticed. Order, draft and job ids
// follow one pattern, with job n of order 12881 being 128810 + n, which lets a draft point at a
// job without looking it up. The last two tests call plain rule functions and need no server.
class WorkformPayerSheetsTest : public WorkformSuite
{
protected:
    // The base set-up runs first and the module is registered after it, before any test body can
    // open an order.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // A draft of the order: its head of the kind and one item per job given.
    static void seedDraft(int headId, int workOrderId, int kind, const QString &prefix, const QString &memo,
                          const QList<int> &jobs)
    {
        // Each arg() fills the lowest placeholder left, so the chain must keep this order: head
        // id, then memo and prefix in one call, then order id and kind. Memo and prefix go into
        // the SQL text as they are, so callers must pass neither a quote nor a percent sign
        // followed by a digit.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, memo, prefix, prefix_year, "
                                 "original_id, service_type, customer, rate, cre_date, perform_date) values (%1, 3, "
                                 "'%2', '%3', 2026, %4, %5, 2, 1, '2026-12-15 00:00:00', '2026-12-15 00:00:00')")
                      .arg(headId)
                      .arg(memo, prefix)
                      .arg(workOrderId)
                      .arg(kind));
        // Item ids are the head id times ten plus a running number: head 12881 with one job gets
        // item 128811 with item_no 1. Up to ten jobs fit; an eleventh would take 128821, the first
        // item id of head 12882. An empty job list leaves a head without items, which is how a
        // test gets a draft to be dropped.
        int item = headId * 10;
        for (int job : jobs) {
            ++item;
            // The job id fills two places, the description and job_id, and job_id is what ties the
            // item to the job and takes that job off the list to divide.
            serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                     "description, quantity, price, value, tax_rate, job_id, witype_id) values (%1, "
                                     "%2, 1, %3, 'Munkadíj %4', 1, 10000, 10000, 27, %4, 2)")
                          .arg(item)
                          .arg(headId)
                          .arg(item - headId * 10)
                          .arg(job));
        }
    }

    // Replaces the whole content through key events, as a user would, so the edit's own handling
    // of typing takes part. An empty text just clears the field.
    static void typeInto(QWidget *edit, const QString &text)
    {
        // Setting the focus needs an active window, so the tests call showAndActivate before they
        // type.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(edit, text);
    }

    // Brings one kind's payer sheet to the front. Both levels have to be switched, the outer page
    // and the sheet within it, or the sheet's controls stay out of view.
    static void showSheets(Tworkform_frm *w, int kind)
    {
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        w->pg_jobs_to_inv->setCurrentWidget(w->PayerSheet(kind).page);
    }

    // Finds a control at any depth by object name and type. The result is null when the name is
    // missing or the control is of another type, so a caller must check it or be certain of both.
    template <typename T> static T *named(Tworkform_frm *w, const char *name)
    {
        return w->findChild<T *>(QLatin1String(name));
    }
};

// One order with two drafts: kind 1 holds an item and is edited, kind 6 is empty. Leaving the
// window must write the first and drop the second.
TEST_F(WorkformPayerSheetsTest, DraftsShowOnTheirSheetsAndLeavingWritesOrDropsThem)
{
    login();
    // Two entries in the list make two jobs, 128811 and 128812. The draft seeded next takes the
    // first, so one is left to divide.
    seedWorkform(12881, site(), 4, {4, 4}, 881);
    seedDraft(12881, 12881, 1, QStringLiteral("SZ"), QStringLiteral("Első megjegyzés"), {128811});
    seedDraft(12882, 12881, 6, QStringLiteral("MU"), QString(), {});
    open(12881, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        showSheets(w, 1);
        const Tworkform_frm::TPayerSheetView &custpay = w->PayerSheet(1);
        ASSERT_TRUE(custpay.items->Active());
        // Besides the count, the prefix and memo are compared with the seeded values, which shows
        // that the sheet was filled from the server's head and not from defaults.
        EXPECT_EQ(custpay.items->RecordCount(), 1) << "the customer draft's one item";
        EXPECT_EQ(custpay.prefixList->currentText(), QStringLiteral("SZ"));
        EXPECT_EQ(custpay.memo->toPlainText(), QStringLiteral("Első megjegyzés"));
        EXPECT_EQ(w->State().sheets[1].tempHeadId, 12881);
        EXPECT_EQ(w->State().sheets[6].tempHeadId, 12882);
        // The empty draft may have its dataset closed or open without records; either passes.
        EXPECT_FALSE(w->PayerSheet(6).items->Active() && w->PayerSheet(6).items->RecordCount() > 0);
        // Only the job no draft holds is still to divide.
        ASSERT_TRUE(w->q_jobstodivide->Active());
        // Two jobs less the one on draft 12881 leaves a single record, so the current record can
        // be read without moving through the set.
        ASSERT_EQ(w->q_jobstodivide->RecordCount(), 1);
        EXPECT_EQ(w->q_jobstodivide->FieldByName(QStringLiteral("JOB_ID"))->AsInteger(), 128812);
        EXPECT_TRUE(w->btn_custpay->isVisibleTo(w)) << "a job to divide offers the payer buttons";
        EXPECT_TRUE(w->btn_custpay->isEnabled());
        // These edits live only on the sheet until the window leaves, so their effect is checked
        // in the table after open() returns.
        typeInto(custpay.memo, QStringLiteral("Atirt megjegyzes"));
        typeInto(custpay.delegate[0], QStringLiteral("Kiss Peter"));
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select memo from move_temp_head where temp_head_id = 12881")),
              QStringLiteral("Atirt megjegyzes"));
    // The delegate's fields share one column, separated by line breaks. Only the first was typed,
    // so the check stops at the first break and leaves the rest open.
    EXPECT_TRUE(serverValue(QStringLiteral("select delegat from move_temp_head where temp_head_id = 12881"))
                    .startsWith(QStringLiteral("Kiss Peter\n")));
    // Kind, order and prefix are joined into one value, so a single comparison shows that writing
    // the memo left all three as seeded.
    EXPECT_EQ(serverValue(QStringLiteral("select service_type || '/' || original_id || '/' || prefix from "
                                         "move_temp_head where temp_head_id = 12881")),
              QStringLiteral("1/12881/SZ"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 12881")),
              QStringLiteral("1"))
        << "writing the head keeps its items";
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = 12882")),
              QStringLiteral("0"))
        << "a draft without items is dropped on leaving";
    // The order was opened to modify, so leaving must also give up its lock.
    EXPECT_EQ(lockCount(12881), 0);
}

// Each case spoils one field of the head and also types a new memo. The old memo must survive,
// which shows that the head is refused as a whole and not written in part.
TEST_F(WorkformPayerSheetsTest, AHeadThatCannotBeWrittenIsReportedAndLeftAsItWas)
{
    const struct
    {
        // The first case empties the prefix and keeps a valid rate; the second keeps the prefix
        // and sets the rate to 0. The message is only a fragment of the expected report.
        int id;
        const char *prefix, *rate;
        const char *message;
    } cases[] = {
        {12883, "", "1", "előtagja"},
        {12884, "MU", "0", "árfolyam"},
    };
    login();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        seedWorkform(c.id, site(), 4, {4}, c.id % 1000);
        seedDraft(c.id, c.id, 2, QStringLiteral("MU"), QStringLiteral("Gyűjtő memo"), {c.id * 10 + 1});
        // Messages pile up over the rounds. Remembering the count means only this round's are
        // searched, so the first case's report cannot satisfy the second.
        const qsizetype before = dialogs.messages().size();
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheets(w, 2);
            ASSERT_EQ(w->PayerSheet(2).items->RecordCount(), 1);
            typeInto(w->PayerSheet(2).prefix, QString::fromUtf8(c.prefix));
            typeInto(w->PayerSheet(2).rate, QString::fromUtf8(c.rate));
            typeInto(w->PayerSheet(2).memo, QStringLiteral("Nem irhato"));
        });
        ASSERT_TRUE(m_shown);
        const QString shown = dialogs.messages().mid(before).join(u'|');
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message), Qt::CaseInsensitive)) << shown.toStdString();
        // All three values must be the seeded ones: the typed memo is absent, the prefix is still
        // MU and the rate is still 1.
        EXPECT_EQ(serverValue(QStringLiteral("select memo || '/' || prefix || '/' || rate from move_temp_head "
                                             "where temp_head_id = %1")
                                  .arg(c.id)),
                  QStringLiteral("Gyűjtő memo/MU/1"));
        // A refused write must not keep the order locked.
        EXPECT_EQ(lockCount(c.id), 0);
    }
}

TEST_F(WorkformPayerSheetsTest, ThePrefixItemsSetTheSheetsAndThePrintBoxesFollowTheBills)
{
    login();
    // A prefix of this case whose items name the customer-pay and the insurance prefixes.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, autoprint) values "
                             "(12885, 'MP8', %1, 30, null), (12886, 'BZ8', %1, 10, null)")
                  .arg(site()));
    // Only kinds 1 and 4 get a row. Kind 1 points to prefix 1, which the server's data already
    // holds, and kind 4 to BZ8 with its subscribe flag set. Kind 6 has none, so its sheet is
    // expected to fall back to the order's own MP8.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id, item_prefix_id, "
                             "not_print_subscribe) values (12885, 1, 1, null), (12885, 4, 12886, 'y')"));
    seedWorkform(12885, site(), 4, {4}, 885, QStringLiteral("update workform set wkf_prefix = 'MP8' where wkf_id = 12885"));
    // The same order is opened to modify and then read-only. The ticks must be the same in both
    // rounds, while the visibility of the boxes and the insurer's button follow the mode.
    for (const bool modify : {true, false}) {
        SCOPED_TRACE(modify);
        // The insurer's draft has a line, so there are bills to generate.
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = 128851"));
        // Removing and seeding the draft again gives both rounds the same rows, whatever leaving
        // the first window did to them.
        serverSql(QStringLiteral("delete from move_temp_head where temp_head_id = 128851"));
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, rate) values (128851, 3, 'BZ8', 2026, 12885, 4, 2, 1)"));
        // Written out here instead of through seedDraft because this item belongs to no job and
        // sets an itemtype.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, price, value, tax_rate, witype_id, itemtype) values (1288511, "
                                 "128851, 1, 1, 'Munkadíj', 1, 10000, 10000, 27, 2, 1)"));
        open(12885, modify, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The insurer's sheet becomes the current page, so isVisibleTo() works for its box.
            // The customer's box is on a page behind it, and there only isHidden() tells whether
            // the box itself was switched off.
            showSheets(w, 4);
            TZCheckBox *custPrint = named<TZCheckBox>(w, "chk_print_after_write");
            TZCheckBox *insPrint = named<TZCheckBox>(w, "chk_print_after_write_ins");
            TZCheckBox *insSubscribe = named<TZCheckBox>(w, "chk_ins_not_print_subscribe");
            ASSERT_TRUE(custPrint && insPrint && insSubscribe);
            EXPECT_TRUE(custPrint->isChecked()) << "the customer's voucher prefix prints after writing";
            // BZ8 was seeded with a null autoprint, so the insurer's box must start unticked.
            EXPECT_FALSE(insPrint->isChecked());
            EXPECT_TRUE(insSubscribe->isChecked());
            EXPECT_EQ(named<TZEdit>(w, "e_inspay_prefix")->text(), QStringLiteral("BZ8"));
            EXPECT_EQ(w->State().sheets[6].prefix, QStringLiteral("MP8")) << "an unnamed kind keeps the order's";
            // The print boxes are offered while the bills can be generated: a draft has lines
            // and the order is open to modify.
            EXPECT_EQ(insPrint->isVisibleTo(w), modify);
            // (the customer's sheet is not the page shown)
            EXPECT_EQ(!custPrint->isHidden(), modify);
            EXPECT_EQ(w->btn_inspay->isEnabled(), modify);
            EXPECT_FALSE(w->btn_szamvitel->isEnabled()) << "no accounting voucher among the pay types";
            EXPECT_FALSE(w->btn_tartozek->isEnabled());
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    }
}

// The warranty customer the prefix names, read with an order of that prefix and taken by a
// new order from it: shown on its sheet with the prefix's payment type for it, the invoice
// number asked only where the prefix says so.
TEST_F(WorkformPayerSheetsTest, TheWarrantyCustomerOfThePrefixAndItsInvoiceNumber)
{
    login();
    // Payment type 2 is the customer's own default, which should show only when the prefix gives
    // none.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, def_paytype_id, def_deadline) values (12887, "
                             "'Garanciateszt Importőr Kft.', 2, 30)"));
    // Both prefixes name the same warranty customer and differ in guar_inv_number_cus, so a
    // difference in the number field can come only from the prefix.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, guar_customer, "
                             "guar_inv_number_cus) values (12887, 'GW8', %1, 30, 12887, 'y'), (12888, 'GX8', %1, 30, "
                             "12887, null)")
                  .arg(site()));
    // GW8 sets payment type 1 for kind 10, which must win over the customer's 2. GX8 leaves it
    // null, so the customer's 2 is expected.
    serverSql(QStringLiteral("insert into prefix_items (prefix_id, wptype_id, item_prefix_id, default_paytype_id, "
                             "def_deadline) values (12887, 10, 12887, 1, 8), (12888, 10, 12888, null, null)"));
    const struct
    {
        int id;
        const char *prefix;
        bool invoiceNumber;
        int payType;
    } cases[] = {{12887, "GW8", true, 1}, {12888, "GX8", false, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.prefix);
        seedWorkform(c.id, site(), 9, {9}, c.id % 1000,
                     QStringLiteral("update workform set wkf_prefix = '%1' where wkf_id = %2").arg(QLatin1String(c.prefix)).arg(c.id));
        // The first placeholder stands twice, so the order's id is also the id of its draft head.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, rate) values (%1, 3, '%2', 2026, %1, 10, 12887, 1)")
                      .arg(c.id)
                      .arg(QLatin1String(c.prefix)));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                                 "quantity, price, value, tax_rate, job_id, witype_id) values (%1, %1, 1, 1, 'Munkadíj', "
                                 "1, 10000, 10000, 27, %2, 2)")
                      .arg(c.id)
                      .arg(c.id * 10 + 1));
        QString customer;
        // Both flags start as the opposite of what is expected, so they match only if the callback
        // really read the window.
        bool numberShown = !c.invoiceNumber, labelShown = !c.invoiceNumber;
        int payType = 0, customerId = 0;
        // Opened read-only: the values are copied out here and compared after the window has
        // closed.
        open(c.id, false, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            customer = w->e_guar_customer->text();
            customerId = w->State().guarCustomerId;
            numberShown = !w->e_guarcus_invnumber->isHidden();
            labelShown = !named<QLabel>(w, "ZLabel152")->isHidden();
            payType = w->PayerSheet(10).payType->KeyValue().toInt();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(customer, QStringLiteral("Garanciateszt Importőr Kft."));
        EXPECT_EQ(customerId, 12887);
        EXPECT_EQ(numberShown, c.invoiceNumber);
        EXPECT_EQ(labelShown, c.invoiceNumber);
        EXPECT_EQ(payType, c.payType) << "the prefix's payment type, else the partner's";
    }
    // A new order from the prefix takes its warranty customer.
    QString customer;
    bool numberShown = false;
    // The driver must exist before OpenWorkform is called, since that call blocks while the window
    // is open. Closing the window from the callback is what lets it return.
    choosertest::OnModal<Tworkform_frm> driver([&](Tworkform_frm *w) {
        customer = w->e_guar_customer->text();
        numberShown = !w->e_guarcus_invnumber->isHidden();
        w->close();
    });
    // The request carries a prefix and no order id, so the customer shown can come only from GW8.
    TWorkformOpenRequest request;
    request.prefix = QStringLiteral("GW8");
    request.modify = true;
    TNeighbourServices::OpenWorkform(request);
    ASSERT_TRUE(driver.answered());
    EXPECT_EQ(customer, QStringLiteral("Garanciateszt Importőr Kft."));
    EXPECT_TRUE(numberShown);
}

// Each sheet's "?" names the colours its items are drawn in.
TEST_F(WorkformPayerSheetsTest, EachSheetsLegendNamesItsColours)
{
    login();
    seedWorkform(12889, site(), 4, {4}, 889);
    QList<int> shown;
    // The override stands in for the style help and keeps the ids a click passes, so no help
    // window opens and the list can be compared.
    TSlotOverride help(TPartsServices::ShowStyleHelpSlot(),
                       [&](QWidget *, const QList<int> &ids, const QStringList &) { shown = ids; });
    // The lists are compared with their order, so 148, 133, 136 would not match 133, 136, 148.
    // Kind 11 draws both prices and vouchers: it has the price list with 148 at its end.
    const QList<int> prices{25, 67, 70, 73, 133, 136}, vouchers{148, 133, 136};
    const struct
    {
        int kind;
        const char *button;
        QList<int> styles;
    } cases[] = {{1, "b_style_help_custpay", prices},
                 {4, "b_style_help_inspay", prices},
                 {2, "b_style_help_gatherer", prices},
                 {6, "b_style_help_selfpay", vouchers},
                 {7, "b_style_help_tartozek", vouchers},
                 {11, "b_style_help_szamvitel", {25, 67, 70, 73, 133, 136, 148}}};
    open(12889, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        for (const auto &c : cases) {
            SCOPED_TRACE(c.button);
            // The sheet is brought to the front first so that its button is on view when clicked.
            showSheets(w, c.kind);
            auto *button = named<TZButton>(w, c.button);
            ASSERT_NE(button, nullptr);
            // Emptied before each click; otherwise a button that does nothing would pass on the
            // ids of the sheet before it.
            shown.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(shown, c.styles);
        }
    });
    ASSERT_TRUE(m_shown);
}

// The footer remark of a Slovak or Czech site's invoices: the vehicle's service invoice memo
// as read, red on its buttons while there is one, edited from either sheet and carried by
// the drafts written on leaving; other sites do not offer it.
TEST_F(WorkformPayerSheetsTest, TheInvoiceFooterRemarkOfCzechAndSlovakSites)
{
    const QVariant czech = czechCountry();
    // Without a country value the two cases that need it would run as an ordinary site, so the
    // test stops here.
    ASSERT_FALSE(czech.isNull());
    // The cases are a site that does not offer the remark though the vehicle has one, a site that
    // offers it with a remark, and one that offers it with none yet.
    const struct
    {
        int id;
        bool czech;
        const char *memo;
    } cases[] = {{12890, false, "Régi lábléc"}, {12891, true, "Régi lábléc"}, {12892, true, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The site's country is read once with the session's window.
        login();
        // Set after the login and before the order is opened, so that the window finds this
        // country when it is built.
        if (c.czech)
            dm->SetDefaultCountryData(czech);
        // Each case has its own vehicle: 12890 gives FOOT-12890, plate FOT-890 and a 17-character
        // VIN. An empty memo is stored as null and not as empty text.
        serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, brand_id, "
                                 "service_invoice_memo) values (%1, 'FOOT-%1', 'FOT-%2', 'WF0FOOTER000%1', 1, %3)")
                      .arg(c.id)
                      .arg(c.id % 1000)
                      .arg(*c.memo ? QStringLiteral("'%1'").arg(QString::fromUtf8(c.memo)) : QStringLiteral("null")));
        // The order is tied to the vehicle with the same id, since the remark is read from the
        // vehicle.
        seedWorkform(c.id, site(), 4, {4}, c.id % 1000,
                     QStringLiteral("update workform set car_id = %1 where wkf_id = %1").arg(c.id));
        seedDraft(c.id, c.id, 1, QStringLiteral("SZ"), QString(), {c.id * 10 + 1});
        // The visibility flags start reversed, so an unread window fails the check.
        bool shown = !c.czech, insurerShown = !c.czech, redBefore = false, redAfter = false;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheets(w, 1);
            auto *footer = named<TZButton>(w, "btnInvFooterText");
            auto *insurerFooter = named<TZButton>(w, "btnInvFooterTextInsur");
            ASSERT_TRUE(footer && insurerFooter);
            shown = !footer->isHidden();
            insurerShown = !insurerFooter->isHidden();
            const auto red = [](QWidget *b) { return b->palette().color(QPalette::ButtonText) == QColor(255, 0, 0); };
            // Both buttons must be red to count. The colour is expected for 12890 as well, where
            // the buttons are hidden, because it follows the memo and not the country.
            redBefore = red(footer) && red(insurerFooter);
            // On the other site the button is hidden, so there is nothing to click and the edit is
            // left out.
            if (!c.czech)
                return;
            // The editor is modal and the click returns only when it has closed, so its driver has
            // to be in place before the click.
            choosertest::OnModal<TfrmTextEditor> editor([](TfrmTextEditor *e) {
                e->mData->setPlainText(QStringLiteral("Új lábléc szöveg"));
                QTest::mouseClick(e->btnOk, Qt::LeftButton);
            });
            QTest::mouseClick(footer, Qt::LeftButton);
            // Only the customer's button was used, yet both must be red, as the two sheets share
            // one text. In case 12892 this is a change from not red to red.
            redAfter = red(footer) && red(insurerFooter);
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(shown, c.czech);
        EXPECT_EQ(insurerShown, c.czech);
        EXPECT_EQ(redBefore, *c.memo != 0);
        if (c.czech) {
            EXPECT_TRUE(redAfter);
            // The remark was typed on the window; finding it in the draft's head shows that
            // leaving wrote it there.
            EXPECT_EQ(serverValue(QStringLiteral("select footer_string from move_temp_head where temp_head_id = %1")
                                      .arg(c.id)),
                      QStringLiteral("Új lábléc szöveg"));
        }
    }
}

// The site's settings for a case; the demo's values come back when it ends.
class SheetSettings
{
public:
    // Takes effect on construction, so it must be created before the login that reads the
    // settings.
    SheetSettings(int port, bool on)
        : m_port(port)
    {
        set(on ? "'y'" : "null");
    }
    // Runs at the end of each round, also when a failed ASSERT leaves the test early, so the flags
    // do not stay on for later tests.
    ~SheetSettings() { set("null"); }

private:
    void set(const char *flag) const
    {
        // Uses a client of its own, so it works while the test has no session, as between two
        // rounds.
        qiro::test::RpcTestClient admin(m_port);
        EXPECT_TRUE(admin.login());
        // The three settings switch together: all 'y' or all null.
        admin.seedSql(QStringLiteral("update system_params set flag = %1 where code in ('deleget_visible', "
                                 "'inv_credate_perform_date', 'checklists_enabled')")
                      .arg(QLatin1String(flag)));
    }
    int m_port;
};

// Two rounds over one order, settings off and then on. Each expectation is tied to the same flag,
// so every control concerned is seen in both states.
TEST_F(WorkformPayerSheetsTest, TheSitesSettingsShowTheIntermediaryTheDatesAndTheCheckList)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Declared before login() so that the session starts with these values.
        SheetSettings settings(s_server->port(), on);
        login();
        // The order stays on the server between rounds, so it is seeded once, in the first.
        if (!on)
            seedWorkform(12886, site(), 4, {4}, 886);
        int checkedOrder = 0;
        QString checkedCaption;
        // The check records the mileage it read on the order; the window shows it afterwards.
        TSlotOverride tablet(TRepairOrderNeighbours::ShowTabletCheckSlot(),
                             [&](QWidget *, int id, const QString &caption, bool) {
                                 checkedOrder = id;
                                 checkedCaption = caption;
                                 // Stands in for the mileage the check would record. The row
                                 // changes behind the open window, so the field can show 43210
                                 // only if the window reads the order again.
                                 serverSql(QStringLiteral("update workform set km_no = 43210 where wkf_id = %1")
                                               .arg(id));
                             });
        double mileageAfterCheck = 0;
        open(12886, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            showSheets(w, 1);
            EXPECT_EQ(!named<QWidget>(w, "grp_delegat")->isHidden(), on);
            EXPECT_EQ(!named<QWidget>(w, "grp_delegat_ins")->isHidden(), on);
            EXPECT_FALSE(named<QWidget>(w, "grp_delegat_guarcus")->isHidden()) << "not a setting of its own";
            // Invoices dated by their performance have no creation or VAT date to type.
            for (const char *name : {"de_custpay_cre_date", "de_custpay_vat_date", "de_ins_cre_date",
                                     "de_inspay_vat_date", "de_guarcustpay_cre_date", "de_guarcustpay_vat_date"})
                EXPECT_EQ(named<QWidget>(w, name)->isHidden(), on) << name;
            EXPECT_FALSE(named<QWidget>(w, "de_custpay_perform_date")->isHidden());
            // Asserted, not just expected: the block below clicks the button, which makes sense
            // only when its visibility is right.
            ASSERT_EQ(!w->b_checkilist->isHidden(), on);
            if (on) {
                EXPECT_TRUE(w->b_checkilist->isEnabled()) << "open to modify";
                QTest::mouseClick(w->b_checkilist, Qt::LeftButton);
                // Read straight after the click, so the check and the reading that follows it must
                // both be done when the click returns.
                mileageAfterCheck = w->ce_kmno->Value();
            }
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        // With the setting off the button is never clicked and the override does not run, so the
        // id stays 0.
        EXPECT_EQ(checkedOrder, on ? 12886 : 0);
        if (on) {
            EXPECT_FALSE(checkedCaption.isEmpty());
            EXPECT_EQ(mileageAfterCheck, 43210);
        }
        // The next round logs in afresh to read the settings.
        base.reset();
        dm.reset();
        // The session goes last, after the objects reset above it, and login() then builds
        // everything anew in the next round.
        session.reset();
    }
}

// Checks the order of precedence: a named customer, then the reopened invoice's, then the warranty
// customer, then the default 11. In the row giving 7 the warranty customer 9 would also qualify,
// which shows that reversal mode comes first.
TEST(WorkformPayerSheetRules, TheDraftsCustomerByKindAndMode)
{
    const struct
    {
        // The inputs are positional. The first is the named customer, where -1 means none and 0 is
        // a real value; the sixth is the kind. A version other than 0 is expected only with the
        // reopened invoice's customer.
        TDraftCustomerInputs in;
        int customer, version;
    } cases[] = {
        // A named customer, also 0, is used as it is.
        {{5, true, 7, 2, true, 2, 9, 11}, 5, 0},
        {{0, false, 0, 0, false, 1, 0, 11}, 0, 0},
        // The default: the reopened invoice's customer in reversal mode...
        {{-1, true, 7, 2, true, 2, 9, 11}, 7, 2},
        // ...the warranty customer of a Slovak or Czech gatherer draft...
        {{-1, false, 0, 0, true, 2, 9, 11}, 9, 0},
        // ...but not elsewhere, nor without one, nor on another kind.
        {{-1, false, 0, 0, false, 2, 9, 11}, 11, 0},
        {{-1, false, 0, 0, true, 2, 0, 11}, 11, 0},
        {{-1, false, 0, 0, true, 1, 9, 11}, 11, 0},
    };
    for (const auto &c : cases) {
        const TDraftCustomer got = DraftCustomer(c.in);
        EXPECT_EQ(got.customer, c.customer) << c.in.explicitCustomer << "/" << c.in.kind;
        EXPECT_EQ(got.version, c.version);
    }
}

TEST(WorkformPayerSheetRules, TheVatDateNoteOfTheMemo)
{
    // The two dates differ so that a note is due; rows that pass the perform date twice are the
    // ones without a note.
    const QDate perform(2026, 12, 15), vat(2026, 12, 20);
    const QString format = QStringLiteral("yyyy.MM.dd");
    const QString label = QStringLiteral("ÁFA dátum");
    const struct
    {
        // Each row has its own label because one passes an empty one. The member hides the outer
        // variable only inside the struct, so the rows below still use the outer text.
        QString memo, label;
        QDate perform, vat;
        QString result;
    } cases[] = {
        {QStringLiteral("Fék"), label, perform, vat, QStringLiteral("ÁFA dátum: 2026.12.20 Fék")},
        // An earlier note is replaced, not repeated.
        {QStringLiteral("ÁFA dátum: 2026.12.18 Fék"), label, perform, vat, QStringLiteral("ÁFA dátum: 2026.12.20 Fék")},
        // Equal dates leave no note, and remove an earlier one.
        {QStringLiteral("ÁFA dátum: 2026.12.18 Fék"), label, perform, perform, QStringLiteral("Fék")},
        {QStringLiteral("Fék"), label, perform, perform, QStringLiteral("Fék")},
        // Without a label the memo stays, an earlier note too.
        {QStringLiteral("ÁFA dátum: 2026.12.18 Fék"), QString(), perform, vat,
         QStringLiteral("ÁFA dátum: 2026.12.18 Fék")},
        // A note in the middle is the user's text.
        {QStringLiteral("Fék ÁFA dátum: 2026.12.18 x"), label, perform, perform,
         QStringLiteral("Fék ÁFA dátum: 2026.12.18 x")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ApplyVatDateMemo(c.memo, c.label, c.perform, c.vat, format), c.result) << c.memo.toStdString();
}

} // namespace
