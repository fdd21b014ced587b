// The repair order's delivery notes against the reference server: the gatherer's draft is
// written as a delivery note of the order, listed with its own lines, invoiced on its own
// from the document list (the sales invoice form opens its draft), refused once it stands
// on an invoice, and cancelled, which gives its job back to the order.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stornomemo.h"
#include "repairorder/common/repairordermodule.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"

#include <QMap>
#include <QScopeGuard>

using namespace workformtest;

namespace {

// Takes a gatherer's draft through the repair order's document list: written as a note, opened as
// an invoice draft, refused cancellation, then cancelled. A second case reads the arrears columns.
// The cases seed rows by SQL and work the form inside the callback given to open(), copying what
// it shows into locals that are checked after the form has closed. The current row of q_invoices
// decides what the buttons act on, so locateKind() runs after a refresh and before the buttons are
// read. The message log only grows, which is why shownSince() cuts out the part belonging to one
// step.
class WorkformShipmentsTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // The caller notes the log's size before a step and passes it here. With 3 messages before and
    // 5 now, the last two come back joined by a bar; a step that showed nothing gives an empty
    // string.
    QString shownSince(qsizetype before) const { return dialogs.messages().mid(before).join(u'|'); }

    // Record numbers start at 1, hence r + 1. On success the dataset stays on the first row of the
    // kind, which the callers rely on; on failure it is left on the last row, or untouched when
    // the list is empty.
    static bool locateKind(Tworkform_frm *w, const QString &kind)
    {
        for (int r = 0; r < w->q_invoices->RecordCount(); ++r) {
            w->q_invoices->SetRecNo(r + 1);
            if (w->q_invoices->FieldByName(QStringLiteral("VTYPE"))->AsString() == kind) {
                // The scroll handler is called here directly so that the note's lines and the
                // buttons belong to the found row before the caller reads them.
                w->q_invoicesAfterScroll();
                return true;
            }
        }
        return false;
    }
};

TEST_F(WorkformShipmentsTest, TheGatherersDeliveryNoteIsListedInvoicedOnItsOwnAndCancelled)
{
    login();
    // Two prefixes keep the two documents apart: GYT is the draft's and so the delivery note's,
    // SVT is the one the invoice made from the note must get.
    serverSql(
        QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id) values (13961, "
                       "'GYT', %1, 10), (13962, 'SVT', %1, 10)")
            .arg(site()));
    serverSql(
        QStringLiteral("insert into prefix_items (prefix_id, temptype_id) values (13962, 1), (13962, 2), "
                       "(13962, 7), (13962, 8)"));
    // The order starts in status 9 with one job. That job's id is 139611, which the draft line
    // below refers to and the closing checks read back.
    seedWorkform(13961, site(), 9, {9}, 961);
    // The gatherer's draft holds the job's labour line.
    serverSql(QStringLiteral(
        "insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
        "service_type, customer, rate, cre_date) values (139610, 3, 'GYT', 2026, 13961, 2, 2, 1, "
        "'2026-12-16 00:00:00')"));
    // One unit at 10000 with 27 % tax: the written note must therefore show 10000 net and 2700
    // tax. The job id on the line is what lets the cancellation find the job to give back.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
        "quantity, price, value, tax_rate, witype_id, itemtype, job_id) values (1396101, 139610, "
        "2, 1, 'Munkadíj gyűjtő', 1, 10000, 10000, 27, 2, 2, 139611)"));
    // The site's invoice prefix for the notes is set aside for the case and put back after it.
    const QString prefixBefore =
        serverValue(QStringLiteral("select count(*) || '/' || max(str_value) from system_params where code = "
                                   "'wkf_shipment_inv_prefix'"));
    serverSql(QStringLiteral("delete from system_params where code = 'wkf_shipment_inv_prefix'"));
    // Kept before the rights are widened, so that the guard can set exactly the same string again.
    const QString rightsBefore = UserRights();
    SetUserRights(rightsBefore + QStringLiteral("INV_EDIT,INV_INFO,"));
    // A guard instead of closing statements, because a failed ASSERT leaves the test early and the
    // shared server rows must still be put right. It holds copies of both values. The case's own
    // setting is deleted first, since it uses the same code as the one put back.
    const auto cleanup = qScopeGuard([rightsBefore, prefixBefore] {
        SetUserRights(rightsBefore);
        serverSql(QStringLiteral("delete from system_params where code = 'wkf_shipment_inv_prefix'"));
        // A stored setting was read as "1/XYZ" and is restored from the part after the slash.
        // Without a row max() is null, which makes the whole concatenation null, so the text does
        // not start with 1 and nothing is inserted.
        if (prefixBefore.startsWith(u'1'))
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) "
                                     "values (13601, 100, 'wkf_shipment_inv_prefix', 'S', '%1')")
                          .arg(prefixBefore.section(u'/', 1)));
        serverSql(QStringLiteral("delete from inv_item where invitem_id = 1396101"));
        serverSql(QStringLiteral("delete from invoice where inv_id = 13961"));
    });
    // The starting values cannot be mistaken for results: -1 stands for a dataset that is not open
    // or a step not reached. That is why stornoAfterInvoice is an int, where 0 means the button
    // was seen disabled.
    struct
    {
        int status = 0, listed = -1, lines = -1, stornoAfterInvoice = -1;
        QString kind, line, hint, draft, noPrefix, draftsWithoutPrefix, again, refusedStorno, stornoDone;
        bool makeShown = false, makeHiddenAfterInvoice = false, formOpened = false, stornoOffered = false;
        int statusAfterStorno = 0;
    } seen;
    // An ASSERT inside this callback returns from the callback alone. The test then goes on to the
    // checks below with the starting values of whatever was not reached.
    open(13961, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        // The page change has to be worked off before the button's state is read.
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->btn_szamlaz->isEnabled()) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
        seen.status = w->State().status;
        seen.listed = w->q_invoices->Active() ? w->q_invoices->RecordCount() : -1;
        ASSERT_TRUE(locateKind(w, QStringLiteral("s"))) << dialogs.messages().join(u'|').toStdString();
        seen.kind = w->q_invoices->FieldByName(QStringLiteral("VTYPE"))->AsString();
        seen.lines = w->q_invitem->Active() ? w->q_invitem->RecordCount() : -1;
        // The line is read only when there is one; an empty or closed dataset leaves the text
        // empty and the check on it fails plainly.
        if (seen.lines > 0)
            seen.line = w->q_invitem->FieldByName(QStringLiteral("description"))->AsString() + u'/' +
                        w->q_invitem->FieldByName(QStringLiteral("value"))->AsString();
        seen.makeShown = w->b_make_invoice->isVisibleTo(w) && w->b_make_invoice->isEnabled();
        // Without the invoice prefix the site must set, nothing is made.
        qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_make_invoice, Qt::LeftButton);
        seen.noPrefix = shownSince(before);
        // A draft line made from a note carries the note line's id in sh_item_id and the
        // gatherer's own line does not, so this counts invoice drafts only.
        seen.draftsWithoutPrefix =
            serverValue(QStringLiteral("select count(*) from move_temp_item where sh_item_id is not null"));
        serverSql(QStringLiteral(
            "insert into system_params (param_id, code, params_type, str_value) values (13961, "
            "'wkf_shipment_inv_prefix', 'S', 'SVT')"));
        // The handler must stand before the click, because the click does not return while the
        // modal invoice form is open. The draft is read inside it, while the form still knows its
        // temp_head_id.
        choosertest::OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            seen.formOpened = true;
            seen.draft = serverValue(
                QStringLiteral(
                    "select h.prefix || '/' || h.customer || '/' || count(i.temp_id) || '/' || sum(i.value) "
                    "from move_temp_head h join move_temp_item i on i.temp_head_id = h.temp_head_id and "
                    "i.sh_item_id is not null where h.temp_head_id = %1")
                    .arg(f->temp_head_id));
            f->close_silently = true;
            f->reject();
        });
        QTest::mouseClick(w->b_make_invoice, Qt::LeftButton);
        EXPECT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        // The form's draft is the user's to keep or drop; this case drops it.
        serverSql(QStringLiteral("delete from move_temp_item where sh_item_id is not null"));
        // An invoice made of the note: the note then stays as it is.
        serverSql(QStringLiteral(
            "insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, inv_value, "
            "to_pay, print_count) values (13961, 1, 'SVT', 2, 'SVT-2026/000001', 10000, 12700, 1)"));
        // The copied sh_item_id is the only link between this invoice and the note. The inner
        // select needs exactly one note on the order, which holds here because the cancelling copy
        // is written later.
        serverSql(QStringLiteral(
            "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
            "netto, sh_item_id) select 1396101, 13961, 2, 1, description, quantity, value, sh_item_id from "
            "shipment_item where shipment_id = (select shipment_id from shipment_head where wkf_id "
            "= 13961)"));
        // The rows were changed behind the form's back, so the list is read again, and the note
        // has to be located anew.
        w->invoice_refresh(0);
        ASSERT_TRUE(locateKind(w, QStringLiteral("s")));
        seen.hint = w->btn_inv_storno->toolTip();
        seen.stornoAfterInvoice = w->btn_inv_storno->isEnabled();
        seen.makeHiddenAfterInvoice = w->b_make_invoice->isHidden();
        // An invoiced note is not invoiced a second time.
        before = dialogs.messages().size();
        // The button is hidden by now and a mouse click would not reach it. Calling the handler
        // directly proves that it refuses by itself; the same goes for the disabled cancel button
        // below.
        w->b_make_invoiceClick();
        seen.again = shownSince(before);
        before = dialogs.messages().size();
        w->btn_inv_stornoClick();
        seen.refusedStorno = shownSince(before);
        // The invoice cancelled elsewhere: the note may be cancelled again.
        serverSql(QStringLiteral("delete from inv_item where invitem_id = 1396101"));
        serverSql(QStringLiteral("delete from invoice where inv_id = 13961"));
        w->invoice_refresh(0);
        ASSERT_TRUE(locateKind(w, QStringLiteral("s")));
        seen.stornoOffered = w->btn_inv_storno->isEnabled();
        // The answer to the confirmation is queued and the memo's handler set up before the click,
        // since both dialogs run inside it.
        dialogs.answerNext(mrYes);
        choosertest::OnModal<Tstornol_memo_frm> memo([](Tstornol_memo_frm *m) {
            m->Edit1->setText(QStringLiteral("Téves szállítólevél"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        before = dialogs.messages().size();
        QTest::mouseClick(w->btn_inv_storno, Qt::LeftButton);
        EXPECT_TRUE(memo.answered());
        seen.stornoDone = shownSince(before);
        seen.statusAfterStorno = w->State().status;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    const std::string shown = dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.status, 12) << shown;
    EXPECT_EQ(seen.listed, 1);
    EXPECT_EQ(seen.kind, QStringLiteral("s"));
    EXPECT_EQ(seen.lines, 1);
    EXPECT_EQ(seen.line, QStringLiteral("Munkadíj gyűjtő/10000"));
    EXPECT_TRUE(seen.makeShown);
    EXPECT_FALSE(seen.noPrefix.isEmpty()) << "the missing setting is told";
    EXPECT_EQ(seen.draftsWithoutPrefix, QStringLiteral("0"));
    EXPECT_TRUE(seen.formOpened);
    EXPECT_EQ(seen.draft, QStringLiteral("SVT/2/1/10000")) << "the note's buyer, its line and value";
    // Equality, not contains: the joined text would differ if a second message had been shown as
    // well.
    EXPECT_EQ(seen.again, GetLangText(1003861, QStringLiteral("A szállítólevél már számlázva van!")));
    EXPECT_EQ(seen.hint, GetLangText(1003153, QStringLiteral("A szállítólevélből már számla készült!")));
    EXPECT_EQ(seen.stornoAfterInvoice, 0);
    EXPECT_TRUE(seen.makeHiddenAfterInvoice);
    EXPECT_EQ(seen.refusedStorno,
              GetLangText(1003153, QStringLiteral("A szállítólevélből már számla készült!")));
    EXPECT_TRUE(seen.stornoOffered);
    // Here contains is needed, because the confirmation question is in the same stretch of the
    // log.
    EXPECT_TRUE(seen.stornoDone.contains(GetLangText(1004808, QStringLiteral("A sztornózás megtörtént."))))
        << seen.stornoDone.toStdString();
    EXPECT_EQ(seen.statusAfterStorno, 4);
    // The note as written, its cancelling copy, and the job back on the order.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select shipment_prefix || '/' || cus_id || '/' || net_value || '/' || "
                  "tax_value || '/' || (shipment_st_id > shipment_id) from shipment_head where "
                  "wkf_id = 13961 and shipment_std_id is null")),
              QStringLiteral("GYT/2/10000/2700/1"));
    // The smallest id is the note itself, as its cancelling copy was written after it.
    EXPECT_EQ(serverValue(QStringLiteral("select workitem_type || '/' || netto || '/' || job_id from shipment_item "
                                         "where shipment_id = (select min(shipment_id) from shipment_head where "
                                         "wkf_id = 13961)")),
              QStringLiteral("2/10000/139611"))
        << "the note's line counts as labour of its job";
    // The copy's lines carry the opposite sign: 10000 and -10000 add up to 0.
    EXPECT_EQ(serverValue(QStringLiteral("select sum(value) from shipment_item where shipment_id in (select "
                                         "shipment_id from shipment_head where wkf_id = 13961)")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select job_status from job where job_id = 139611")),
              QStringLiteral("4"));
    EXPECT_EQ(serverValue(QStringLiteral("select wkstat_id from workform where wkf_id = 13961")),
              QStringLiteral("4"));
    EXPECT_EQ(lockCount(13961), 0);
}

// With the bank interface the document list shows what is left to pay of each invoice and
// marks a paid one settled; the delivery button is offered by the exchange interface.
TEST_F(WorkformShipmentsTest, TheBankInterfaceShowsWhatIsLeftToPay)
{
    // The row is there before login(), so the session starts with the interface installed.
    serverSql(
        QStringLiteral("insert into installed_interface (name, method) values ('BanktechInterface', '-')"));
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'BanktechInterface'"));
    });
    login();
    seedWorkform(13962, site(), 12, {12}, 962);
    // The arrears are to_pay less paid_value: 12700 - 12700 = 0 for the first invoice, which
    // counts as settled, and 25400 - 5400 = 20000 for the second, which does not.
    serverSql(
        QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, wkf_id, "
                       "inv_value, to_pay, paid_value, print_count, wptype_id) values (139621, 1, 'SZ', 2, "
                       "'SZ-2026/139621', 13962, 10000, 12700, 12700, 1, 1), (139622, 1, 'SZ', 2, "
                       "'SZ-2026/139622', 13962, 20000, 25400, 5400, 1, 1)"));
    QMap<QString, QString> rows;
    bool columns = false, refresh = false, delivery = false;
    open(13962, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        columns = w->gr_invoices->ColumnByFieldName(QStringLiteral("banktech_arrears"))->Visible() &&
                  w->gr_invoices->ColumnByFieldName(QStringLiteral("paid"))->Visible();
        refresh = !w->b_refresh_invoices->isHidden();
        delivery = !w->btn_inv_transmission->isHidden();
        for (int r = 1; r <= w->q_invoices->RecordCount(); ++r) {
            w->q_invoices->SetRecNo(r);
            // Keyed by the invoice's identifier, so the checks do not depend on the order of the
            // list. A missing invoice reads as an empty string and fails the comparison.
            rows.insert(w->q_invoices->FieldByName(QStringLiteral("identifier"))->AsString(),
                        w->q_invoices->FieldByName(QStringLiteral("banktech_arrears"))->AsString() + u'/' +
                            w->q_invoices->FieldByName(QStringLiteral("paid"))->AsString());
        }
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(columns);
    EXPECT_TRUE(refresh);
    EXPECT_TRUE(delivery) << "the exchange interface is installed";
    EXPECT_EQ(rows.value(QStringLiteral("SZ-2026/139621")), QStringLiteral("0/Rendezett"));
    EXPECT_EQ(rows.value(QStringLiteral("SZ-2026/139622")), QStringLiteral("20000/"));
}

} // namespace
