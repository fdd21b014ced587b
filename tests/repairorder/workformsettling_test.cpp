// Settling the repair order against the reference server: the deposit invoiced from the
// order's deposit amount ("Ú"), the cash desk chosen before a receipt is written, the VAT
// summary of the customer's draft, and the invoice list's head change and list prices.

#include "workformfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/sell/sellform.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/core/payersheetrules.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/rpcdataset.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QScopeGuard>
#include <QTabBar>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

using namespace workformtest;
using namespace qiro::repairorder;

namespace {

// A null or closed dataset counts as 0 rows, so a sheet that did not load fails a row check with a
// number to read instead of crashing the test.
int rowsOf(const TZRpcClientDBDataset *set)
{
    return set && set->Active() ? set->RecordCount() : 0;
}

// The tests share one shape: rows are seeded on the server by SQL, open() runs a callback on the
// shown form, and what the callback saw is copied into locals that are checked once open() has
// returned. The server outlives a single test, so rows that would change another test's outcome,
// such as parameters and prefixes, are taken back by scope guards.
class WorkformSettlingTest : public WorkformSuite
{
protected:
    void SetUp() override
    {
        // GoogleTest calls this before each test on a fresh fixture, so the module is registered
        // again every time, after the suite's own preparation.
        WorkformSuite::SetUp();
        RegisterRepairOrderModule();
    }

    // Callers note dialogs.messages().size() just before the action under test and pass it here,
    // which keeps earlier messages out of the check. With nothing said since then the result is
    // empty; with a mark still at 0 it is the whole log.
    QString shownSince(qsizetype before) const { return dialogs.messages().mid(before).join(u'|'); }
};

// The proposed deposit refused at the step to status 3 stays in its field; "Ú" invoices it to
// the payer with the order's number, shows the invoice and leaves the amount at 0.
TEST_F(WorkformSettlingTest, TheDepositAmountIsInvoicedToThePayer)
{
    login();
    // The last number of the seed, 971, is the serial in the order number MU-2026/000971 by which
    // the invoice is looked up below. The extra SQL leaves a proposal of 30000 for the step to ask
    // about.
    seedWorkform(12971, site(), 2, {2}, 971,
                 QStringLiteral("insert into workform_open_work (wkf_id, deposit_proposal) values (12971, 30000)"));
    // The invoice is shown to those who may see invoices.
    SetUserRights(UserRights() + QStringLiteral("INV_INFO,"));
    // The starting values are the opposite of what is expected (offeredAfter is true, amountAfter
    // is -1). A failed ASSERT inside the callback leaves just the callback while the test body
    // goes on, so a value that was not reached must not pass by default.
    struct
    {
        bool hiddenAtFirst = false, shownAfterRefusal = false, offered = false, offeredAfter = true;
        double amountAfter = -1;
        int statusAfterRefusal = 0;
    } seen;
    // Declared outside the callback because the messages are searched from this mark again after
    // the form has closed.
    qsizetype before = 0;
    open(12971, true, [&](Tworkform_frm *w) {
        // isVisible() is true only when the window and all parents are shown, so the form has to
        // be up before the button's first state is read.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        seen.hiddenAtFirst = !w->btn_deposit_invoice->isVisible();
        // The proposal is refused: the amount stays to be changed and invoiced.
        dialogs.answerNext(mrNo);
        // The refusal is queued before this click because the question comes up while the click is
        // being handled. When the call returns the step has ended, and the status can be read at
        // once: it must still be 2.
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        seen.statusAfterRefusal = w->State().status;
        seen.shownAfterRefusal = w->btn_deposit_invoice->isVisible();
        // The typed amount differs from the proposed 30000, so the 2/25000 found on the server
        // later proves that the field's content was invoiced and not the proposal.
        typeInto(w->ce_deposit, QStringLiteral("25000"));
        seen.offered = w->btn_deposit_invoice->isEnabled();
        before = dialogs.messages().size();
        // Set up before the click, because the click does not return while the invoice form is
        // open; closing the form in the handler is what lets the test go on. answered() then tells
        // whether the form came up.
        choosertest::OnModal<Tsell_frm> invoice([&](Tsell_frm *f) {
            f->close();
        });
        QTest::mouseClick(w->btn_deposit_invoice, Qt::LeftButton);
        EXPECT_TRUE(invoice.answered()) << shownSince(before).toStdString();
        seen.amountAfter = w->ce_deposit->Value();
        seen.offeredAfter = w->btn_deposit_invoice->isEnabled();
    });
    ASSERT_TRUE(m_shown);
    EXPECT_TRUE(seen.hiddenAtFirst);
    EXPECT_EQ(seen.statusAfterRefusal, 2);
    EXPECT_TRUE(seen.shownAfterRefusal);
    EXPECT_TRUE(seen.offered);
    // Only the ELO- start of the number is fixed in the test. The rest is read from the server and
    // then looked for in the messages, so the test does not depend on how many invoices were
    // numbered before.
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where order_no = "
                                                      "'MU-2026/000971' and inv_type_id = 13"));
    ASSERT_TRUE(number.startsWith(QStringLiteral("ELO-"))) << number.toStdString();
    // Payer and amount are joined into one value, so a single comparison covers both: customer 2
    // and 25000 give 2/25000.
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || '/' || deposit_value from invoice where order_no = "
                                         "'MU-2026/000971'")),
              QStringLiteral("2/25000"));
    EXPECT_TRUE(shownSince(before).contains(number)) << shownSince(before).toStdString();
    EXPECT_DOUBLE_EQ(seen.amountAfter, 0);
    EXPECT_FALSE(seen.offeredAfter);
}

// Where deposits are typed by hand the field and its invoice button stand on every order;
// the amount can be typed only on an order opened to change, past the opening status.
TEST_F(WorkformSettlingTest, AHandTypedDepositStandsAndIsEditableFromStatusThree)
{
    // The new key is one above the highest in the table, so no fixed id can collide. The parameter
    // is written before login(), so the session starts with it in place.
    serverSql(QStringLiteral("insert into system_params (param_id, code, flag) select max(param_id) + 1, "
                             "'wkf_manual_deposit', 'y' from system_params"));
    // The guard runs on an early return from a failed ASSERT too. Without it the parameter would
    // stay on the server and show the deposit field in tests that expect it hidden.
    const auto restore = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from system_params where code = 'wkf_manual_deposit'")); });
    login();
    struct Case
    {
        int id, status;
        bool modify, editable;
    };
    // The first case meets both conditions; each of the others breaks one. 12996 has the right
    // status but is opened to view, 12997 is opened to change but still stands at status 2.
    const QList<Case> cases = {{12995, 3, true, true}, {12996, 3, false, false}, {12997, 2, true, false}};
    int serial = 995;
    for (const Case &c : cases)
        seedWorkform(c.id, site(), c.status, {2}, serial++);
    for (const Case &c : cases) {
        // editable starts as the opposite of the expected value, so it matches only if the
        // callback really read the field.
        bool shown = false, buttonShown = false, labelShown = false, editable = !c.editable;
        open(c.id, c.modify, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            // The base page need not be the one in front.
            shown = !w->ce_deposit->isHidden();
            // isHidden() reads the widget's own state. isVisible() would also be false for a shown
            // button on a tab page that is not current, and would fail here for the wrong reason.
            buttonShown = !w->btn_deposit_invoice->isHidden();
            labelShown = !w->l_deposit->isHidden();
            editable = w->ce_deposit->isEnabled();
        });
        ASSERT_TRUE(m_shown) << c.id;
        EXPECT_TRUE(shown) << c.id;
        EXPECT_TRUE(buttonShown) << c.id;
        EXPECT_TRUE(labelShown) << c.id;
        EXPECT_EQ(editable, c.editable) << c.id;
    }
}

// The proposed deposit accepted at the step to status 3 is invoiced to the payer by the step
// itself: the invoice's number is told and the invoice shown.
TEST_F(WorkformSettlingTest, TheDepositAcceptedWithTheStepIsInvoicedAndShown)
{
    login();
    // The job list is empty because the order's one job is inserted by hand below, with its own
    // name and status and with the order's id as its job_id.
    seedWorkform(
        42841, site(), 2, {}, 841,
        QStringLiteral("insert into workform_open_work (wkf_id, deposit_proposal) values (42841, 40000)"));
    serverSql(QStringLiteral("update workform set est_price = 60000 where wkf_id = 42841"));
    serverSql(
        QStringLiteral("insert into job (job_id, wkf_id, job_name, job_status, orign_id) values (42841, "
                       "42841, 'Fékbetét csere', 2, 3)"));
    // The right is added to those the login gave. The list is plain text with a comma after each
    // name, so the closing comma has to stay for the next name to be appended in the same way.
    SetUserRights(UserRights() + QStringLiteral("INV_INFO,"));
    struct
    {
        int status = 0;
        bool invoiceShown = false;
        QString numberInForm;
    } seen;
    qsizetype before = 0;
    open(42841, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        before = dialogs.messages().size();
        // Two windows follow from the single click below: first the question about the proposal,
        // answered from the queue, then the invoice form, handled here. Both answers must be ready
        // before the click, and no invoice button is pressed in this test.
        choosertest::OnModal<Tsell_frm> invoice([&](Tsell_frm *f) {
            seen.invoiceShown = true;
            // The number is searched by its ELO- start through all line edits and then all combo
            // boxes, at any depth, so the test does not depend on which control of the form holds
            // it. If several match, the last one found is kept.
            for (QLineEdit *line : f->findChildren<QLineEdit *>())
                if (line->text().startsWith(QStringLiteral("ELO-")))
                    seen.numberInForm = line->text();
            for (QComboBox *box : f->findChildren<QComboBox *>())
                if (box->currentText().startsWith(QStringLiteral("ELO-")))
                    seen.numberInForm = box->currentText();
            f->close();
        });
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_stat_up, Qt::LeftButton);
        seen.status = w->State().status;
    });
    ASSERT_TRUE(m_shown);
    EXPECT_EQ(seen.status, 3) << shownSince(before).toStdString();
    const QString number = serverValue(QStringLiteral("select filing_prefix from invoice where order_no = "
                                                      "'MU-2026/000841' and inv_type_id = 13"));
    ASSERT_TRUE(number.startsWith(QStringLiteral("ELO-"))) << number.toStdString();
    EXPECT_EQ(
        serverValue(QStringLiteral("select cus_id || '/' || deposit_value from invoice where order_no = "
                                   "'MU-2026/000841'")),
        QStringLiteral("2/40000"));
    EXPECT_TRUE(shownSince(before).contains(number)) << shownSince(before).toStdString();
    EXPECT_TRUE(seen.invoiceShown);
    // Equality with the number read from the server shows that the form opened on the invoice just
    // written and not on some other deposit invoice.
    EXPECT_EQ(seen.numberInForm, number);
}

} // namespace

namespace {

// Generate Bills of a receipt asks on which cash desk the money is taken in: a cancelled
// choice writes nothing, a chosen desk is the receipt's.
TEST_F(WorkformSettlingTest, AReceiptIsWrittenOnlyOnTheCashDeskChosenForIt)
{
    login();
    // The receipt has a numbering prefix of its own, MBK. Prefix 1 points to it through
    // receipt_prefix, set in the next statement, and this link is what lets the sheet switch to
    // MBK when the receipt is chosen.
    serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, "
                             "prefix_group_id, ser_length, is_receipt, receipt_limit) values (12972, 'MBK', 1, 2, 1, "
                             "'Szerviz blokk', 3, 6, 'y', 50000)"));
    serverSql(QStringLiteral("update prefix set receipt_prefix = 12972 where prefix_id = 1"));
    // The order matters: prefix 1 lets go of the receipt prefix first, then the serial numbers
    // drawn for it are removed, and the prefix row goes last, so no row is left pointing at a
    // deleted one.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("update prefix set receipt_prefix = null where prefix_id = 1"));
        serverSql(QStringLiteral("delete from serial_number where prefix_id = 12972"));
        serverSql(QStringLiteral("delete from prefix where prefix_id = 12972"));
    });
    const struct
    {
        int id;
        bool confirm;
        int statusAfter;
    } cases[] = {{12972, false, 9}, {12973, true, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The remainder makes the order's serial from its id, 972 and 973 here, so the two orders
        // get different order numbers.
        seedWorkform(c.id, site(), 9, {9}, c.id % 1000);
        bool asked = false;
        int chosenDesk = -1, statusAfter = 0;
        QString amountShown;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            // Lets the events posted by the page change be handled before the sheet's buttons are
            // clicked.
            QCoreApplication::processEvents();
            QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
            ASSERT_EQ(w->rgrp_receipt->Buttons().size(), 2);
            QTest::mouseClick(w->rgrp_receipt->Buttons().at(1), Qt::LeftButton);
            // The second button of the group is the receipt. Its prefix must be in the list before
            // the bills are generated, since the invoice's prefix is compared with MBK at the end.
            ASSERT_EQ(w->PayerSheet(1).prefixList->currentText(), QStringLiteral("MBK"));
            // The desk is asked for during the click on btn_szamlaz, so the handler has to be in
            // place before it. With confirm false the same handler cancels, and the order must
            // stay at status 9.
            choosertest::OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *f) {
                asked = true;
                amountShown = f->ZLabel2->text();
                // The clerk picks the first desk offered.
                if (c.confirm && f->chosenDesk() == 0)
                    QTest::keyClick(f->penztComboBox, Qt::Key_Down);
                // Read before the button closes the form. A desk already selected is kept, because
                // the Down key is sent only while chosenDesk() is 0; either way this is the number
                // expected on the invoice.
                chosenDesk = f->chosenDesk();
                QTest::mouseClick(c.confirm ? f->b_ok : f->b_cancel, Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
            statusAfter = w->State().status;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(asked);
        // The two halves of 12 700 are looked for separately because the thousands separator may
        // be a plain or a no-break space, depending on the locale.
        EXPECT_TRUE(amountShown.contains(QStringLiteral("12")) && amountShown.contains(QStringLiteral("700")))
            << amountShown.toStdString();
        EXPECT_EQ(statusAfter, c.statusAfter) << dialogs.messages().join(u'|').toStdString();
        const QString written = QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(c.id);
        // The exact count matters both ways: 0 after a cancelled choice, and 1, not merely some,
        // after a confirmed one.
        EXPECT_EQ(serverValue(written), c.confirm ? QStringLiteral("1") : QStringLiteral("0"));
        if (c.confirm) {
            ASSERT_GT(chosenDesk, 0) << "the service adviser keeps the site's desks";
            EXPECT_EQ(serverValue(QStringLiteral("select prefix || '/' || cashier_id from invoice where wkf_id = %1")
                                      .arg(c.id)),
                      QStringLiteral("MBK/%1").arg(chosenDesk));
        }
        // Checked for both cases: whether the choice was cancelled or confirmed, an order that has
        // been closed must leave no lock behind.
        EXPECT_EQ(lockCount(c.id), 0);
    }
}

} // namespace

namespace {

// The customer's sheet draws its job lines and refused parts in their styles; "Áfa
// összesítő" shows the draft's VAT by rate in place of its items, with the item buttons at
// rest; pressed again it shows the items with their buttons.
TEST_F(WorkformSettlingTest, TheCustomerSheetMarksItsLinesAndSumsItsVat)
{
    // Defines styles 133 and 43 for the test. The expected brushes are later worked out from the
    // same two numbers with ApplyGridRowStyle, so the colours are not repeated in the checks.
    const TestStyleSheet styles({{"Munka", 0x00FFFF, 133}, {"Hibás tétel", 0x0000FF, 43}});
    login();
    seedWorkform(12974, site(), 9, {9}, 974);
    // service_type 1 puts the draft on the sheet reached with PayerSheet(1), and original_id ties
    // it to the order.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                             "service_type, customer, rate, paytype_id, cre_date, perform_date, vat_date, deadline) "
                             "values (129741, 3, 'SZ', 2026, 12974, 1, 2, 1, 1, '2026-12-18 00:00:00', '2026-12-18 "
                             "00:00:00', '2026-12-18 00:00:00', '2026-12-26 00:00:00')"));
    // The four lines make two VAT rows. At 27 % the labour and the oil give 10000 + 3000 = 13000
    // net and 2700 + 810 = 3510 VAT; at 5 % the book gives 4000 net and 200 VAT. The job's line
    // also carries rate 27, but its amounts are 0 and add nothing.
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, quantity, price, value, "
        "tax_id, tax_rate, witype_id, itemtype, tax_value, curr_netto, curr_vat, menutype) values "
        "(1297411, 129741, 1, 1, 'Teszt job', 0, 0, 0, null, 27, 8, 8, 0, 0, 0, 1), "
        "(1297412, 129741, 1, 2, 'Munkadíj', 2, 5000, 10000, 1, 27, 2, 1, 2700, 10000, 2700, 0), "
        "(1297413, 129741, 1, 3, 'Olaj', 1, 3000, 3000, 1, 27, 1, 1, 810, 3000, 810, 0), "
        "(1297414, 129741, 1, 4, 'Könyv', 1, 4000, 4000, 3, 5, 1, 1, 200, 4000, 200, 0)"));
    struct
    {
        bool vatShown = false, itemsHidden = false, buttonsAtRest = false, itemsBack = false, deleteBack = false;
        QString captionShown, captionBack;
        QStringList rows;
        QMap<int, QColor> brushes;
    } seen;
    // verify -1 marks the oil line as a refused part, which is what gives it style 43. It is set
    // before the form opens, so the sheet loads the line in that state.
    serverSql(QStringLiteral("update move_temp_item set verify = -1 where temp_id = 1297413"));
    open(12974, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        ASSERT_EQ(rowsOf(v.items), 4);
        ASSERT_TRUE(w->btn_delete_invitem->isEnabled()) << "the sheet starts on the job's line";
        const TField *id = v.items->FindField(QStringLiteral("TEMP_ID"));
        // The grid's drawing handler is called directly instead of reading pixels. It changes the
        // colours it is handed, so a line without a style keeps the white it started with.
        // RowPosition() turns the grid's row into the dataset's, and the results are kept by
        // TEMP_ID, so the order of the rows does not matter.
        for (int r = 0; r < v.grid->RowCount(); ++r) {
            QColor text(Qt::black), brush(Qt::white);
            v.grid->OnCustomDrawRow(r, false, text, brush);
            seen.brushes[v.items->ValueAt(v.grid->RowPosition(r), id).toInt()] = brush;
        }
        // The result is dropped on purpose: it empties the list of recorded requests, so the ones
        // read at the end of the test come from the two clicks that follow and not from opening
        // the order.
        s_server->requests(true);
        QTest::mouseClick(v.vatSumButton, Qt::LeftButton);
        seen.vatShown = v.vatGrid->isVisible();
        seen.itemsHidden = !v.grid->isVisible();
        seen.captionShown = v.vatSumButton->text();
        seen.buttonsAtRest = !w->btn_new_invitem->isEnabled() && !w->btn_modify_invitem->isEnabled() &&
                             !w->btn_delete_invitem->isEnabled();
        // The cells are read as the display text the user sees. Without a model no rows are
        // collected, and the row count checked below fails.
        const QAbstractItemModel *model = v.vatGrid->model();
        for (int r = 0; model && r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            seen.rows << cells.join(u'|');
        }
        QTest::mouseClick(v.vatSumButton, Qt::LeftButton);
        seen.itemsBack = v.grid->isVisible() && !v.vatGrid->isVisible();
        seen.captionBack = v.vatSumButton->text();
        seen.deleteBack = w->btn_delete_invitem->isEnabled();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    // The expected colours start from white, like the brushes handed to the grid, so both go
    // through ApplyGridRowStyle from the same base.
    QColor text, jobLine(Qt::white), refused(Qt::white);
    ApplyGridRowStyle(text, jobLine, 133, false, false);
    ApplyGridRowStyle(text, refused, 43, false, false);
    ASSERT_EQ(seen.brushes.size(), 4);
    EXPECT_EQ(seen.brushes.value(1297411), jobLine);
    EXPECT_EQ(seen.brushes.value(1297412), QColor(Qt::white));
    EXPECT_EQ(seen.brushes.value(1297413), refused);
    EXPECT_EQ(seen.brushes.value(1297414), QColor(Qt::white));
    EXPECT_TRUE(seen.vatShown);
    EXPECT_TRUE(seen.itemsHidden);
    EXPECT_EQ(seen.captionShown, QStringLiteral("Tételek"));
    EXPECT_TRUE(seen.buttonsAtRest);
    ASSERT_EQ(seen.rows.size(), 2) << seen.rows.join(u'/').toStdString();
    // The rows come in rising order of rate, so the 5 % row is first and the 27 % row second.
    EXPECT_TRUE(seen.rows.at(0).startsWith(QStringLiteral("5|5"))) << seen.rows.at(0).toStdString();
    EXPECT_TRUE(seen.rows.at(0).contains(QStringLiteral("4"))) << seen.rows.at(0).toStdString();
    EXPECT_TRUE(seen.rows.at(1).startsWith(QStringLiteral("27|27"))) << seen.rows.at(1).toStdString();
    // The amount is accepted with a no-break space, a plain space or no separator, since the grid
    // formats it for the locale.
    EXPECT_TRUE(seen.rows.at(1).contains(QStringLiteral("3") + QChar(0xa0) + QStringLiteral("510")) ||
                seen.rows.at(1).contains(QStringLiteral("3 510")) || seen.rows.at(1).contains(QStringLiteral("3510")))
        << "13 000 net and 3 510 VAT at 27 %: " << seen.rows.at(1).toStdString();
    EXPECT_TRUE(seen.itemsBack);
    EXPECT_EQ(seen.captionBack, QStringLiteral("Áfa összesítő"));
    EXPECT_TRUE(seen.deleteBack);
    const QList<QJsonArray> asked = qiro::test::paramsOf(s_server->requests(true),
                                                         QStringLiteral("InvoiceDocument.get_inv_prepired_vatsum"));
    ASSERT_EQ(asked.size(), 1) << "showing the items again asks nothing";
    EXPECT_EQ(asked.at(0).at(0).toInt(), 129741);
}

} // namespace

namespace {

// The document list: a printed invoice's head is changed in the sales invoice form only
// where the site allows later changes; a voucher printed at sale prices is shown at its list
// prices when the box is ticked in list-price mode.
TEST_F(WorkformSettlingTest, TheDocumentListChangesHeadsAndShowsListPrices)
{
    login();
    seedWorkform(12975, site(), 12, {12}, 975);
    // print_count 1 makes the invoice a printed one, which is what ties a change of its head to
    // the site's setting. The voucher below is printed as well, and both carry the order's id, so
    // the list has exactly two rows.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, wkf_id, inv_value, to_pay, print_count, wptype_id) values (129751, 1, "
                             "'SZ', 2, 'SZ-2026/129751', '2026-12-18 09:00:00', '2026-12-18 09:00:00', 12975, "
                             "10000, 12700, 1, 1)"));
    serverSql(QStringLiteral("insert into internal_voucher_head (voucher_id, voucher_prefix, voucher_year, "
                             "voucher_serial, voucher_date, wkf_id, wptype_id, print_count, print_sellprice) values "
                             "(129752, 'BB', 2026, 975, '2026-12-18 10:00:00', 12975, 6, 1, 'y')"));
    // The price of 1000 and the list price of 1500 differ, so the value shown tells which of the
    // two the grid took.
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, description, quantity, "
                             "price, list_price, value) values (1297521, 129752, 1, 'Olajszűrő', 2, 1000, 1500, 2000)"));
    SetUserRights(UserRights() + QStringLiteral("INV_EDIT,INV_INFO,"));
    // The mode is global to the program. It is remembered by value here so that the guard can put
    // back what was set before, whatever it was.
    const bool listPriceMode = ListPriceVoucherMode();
    SetListPriceVoucherMode(true);
    const auto restore = qScopeGuard([listPriceMode] {
        SetListPriceVoucherMode(listPriceMode);
        serverSql(QStringLiteral("update system_params set flag = 'Y' where code = 'invoice_out_edit'"));
        // The guard runs when the test is left, so the data module is looked up again and may be
        // absent. Asking for the flag with the last argument true makes the client take up the
        // value just restored on the server.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetSysParamFlag(QStringLiteral("invoice_out_edit"), 0, 0, true);
    });
    struct
    {
        bool editableWithFlag = false, editableWithout = true, formShown = false, boxOnInvoice = true,
             boxOnVoucher = false, voucherEditable = false, deliveryForInvoice = false, deliveryShown = false,
             deliveryForVoucher = true;
        QString priceBefore, priceAfter, numberInForm;
    } seen;
    // A real click, sent to the viewport because that is where an item view receives the mouse, so
    // the form reacts as it does to a user. The row must be on screen; for row -1 the index is
    // invalid and the rectangle empty, and no row would be hit.
    const auto clickRow = [](TZcxGridDBTableView *grid, int row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // Finds the first row of a kind, "i" for the invoice and "b" for the voucher, or -1 if the set
    // is closed or has none. The result is used as a grid row in clickRow, which holds as long as
    // the grid shows the rows in the dataset's order.
    const auto rowOf = [](const TZRpcClientDBDataset *set, const QString &kind) {
        for (int r = 0; set->Active() && r < set->RecordCount(); ++r)
            if (set->ValueAt(r, set->FindField(QStringLiteral("VTYPE"))).toString() == kind)
                return r;
        return -1;
    };
    open(12975, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_invoices);
        QCoreApplication::processEvents();
        ASSERT_EQ(rowsOf(w->q_invoices), 2);
        const int invoiceRow = rowOf(w->q_invoices, QStringLiteral("i"));
        const int voucherRow = rowOf(w->q_invoices, QStringLiteral("b"));
        clickRow(w->gr_invoices, invoiceRow);
        seen.editableWithFlag = w->btn_invhead_mod->isEnabled();
        seen.boxOnInvoice = w->chk_listprice->isVisible();
        choosertest::OnModal<Tsell_frm> form([&](Tsell_frm *f) {
            seen.formShown = true;
            for (QLineEdit *line : f->findChildren<QLineEdit *>())
                if (line->text().contains(QStringLiteral("129751")))
                    seen.numberInForm = line->text();
            for (QComboBox *box : f->findChildren<QComboBox *>())
                if (box->currentText().contains(QStringLiteral("129751")))
                    seen.numberInForm = box->currentText();
            // Leaving asks about the head's draft: kept for later.
            choosertest::OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            // Closing brings up the question about the draft and returns once it is answered, so
            // the handler named keep has to exist before this call and stay alive during it.
            f->close();
        });
        QTest::mouseClick(w->btn_invhead_mod, Qt::LeftButton);
        EXPECT_TRUE(form.answered());
        // The button and the delivery form work on the current row, so the steps below rely on the
        // list still standing on the invoice after the head's form has closed.
        EXPECT_EQ(WfField(w->q_invoices, "INV_ID").toInt(), 129751) << "the list stays on the document";
        seen.deliveryForInvoice = w->btn_inv_transmission->isEnabled();
        choosertest::OnModal<Tinv_transmission_frm> delivery([&](Tinv_transmission_frm *f) {
            seen.deliveryShown = f->e_inv_number->text() == u"SZ-2026/129751";
            f->reject();
        });
        QTest::mouseClick(w->btn_inv_transmission, Qt::LeftButton);

        clickRow(w->gr_invoices, voucherRow);
        seen.boxOnVoucher = w->chk_listprice->isVisible();
        seen.voucherEditable = w->btn_invhead_mod->isEnabled();
        seen.deliveryForVoucher = w->btn_inv_transmission->isEnabled();
        // Read while the box is still unticked; the same field read after the click shows the
        // change from nothing to the list price.
        seen.priceBefore = WfField(w->q_invitem, "price").toString();
        s_server->requests(true);
        // The click lands 4 pixels from the left edge at half height, on the box itself. The
        // middle of a wide control may lie beyond its label, where a click need not tick it.
        QTest::mouseClick(w->chk_listprice, Qt::LeftButton, {}, QPoint(4, w->chk_listprice->height() / 2));
        seen.priceAfter = WfField(w->q_invitem, "price").toString();

        // Without later changes a printed document keeps its head.
        serverSql(QStringLiteral("update system_params set flag = null where code = 'invoice_out_edit'"));
        // The SQL above changes the server behind the client's back. The flag is asked for again
        // with the last argument true, so that the form does not go on with the value it already
        // had.
        dm->GetSysParamFlag(QStringLiteral("invoice_out_edit"), 0, 0, true);
        // The list stands on the voucher at this point, so going back to the invoice is a real
        // change of row, and the button is set anew under the changed flag.
        clickRow(w->gr_invoices, invoiceRow);
        seen.editableWithout = w->btn_invhead_mod->isEnabled();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(seen.editableWithFlag);
    EXPECT_FALSE(seen.boxOnInvoice) << "the box is a voucher's";
    EXPECT_TRUE(seen.formShown);
    EXPECT_EQ(seen.numberInForm, QStringLiteral("SZ-2026/129751"));
    EXPECT_TRUE(seen.boxOnVoucher);
    EXPECT_TRUE(seen.voucherEditable);
    EXPECT_EQ(seen.priceBefore, QString()) << "the store's price is not shown to a user who may not see it";
    EXPECT_EQ(seen.priceAfter, QStringLiteral("1500"));
    EXPECT_FALSE(seen.editableWithout);
    EXPECT_TRUE(seen.deliveryForInvoice);
    EXPECT_TRUE(seen.deliveryShown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(seen.deliveryForVoucher) << "only an invoice is delivered";
}

} // namespace

namespace {

// Checks the choice of style as a plain function, with no server or form. The row's facts are
// given in the order item type, verify, menu type, price and fixed price; the number before them
// is the sheet's kind and the last one the expected style, where 0 means no style.
TEST(WorkformSheetRows, StylesByItemStateAndSheet)
{
    using qiro::repairorder::PayerSheetRowStyle;
    using qiro::repairorder::TSheetRowFacts;
    // The first two rows differ only in the fixed price: a part with verify 1, no price and the
    // check on gets 148, and with a fixed price of 500 it falls back to 70.
    const struct
    {
        int kind;
        TSheetRowFacts row;
        bool zeroPriceChecked;
        int style;
    } cases[] = {
        {1, {1, 1, 0, 0, 0}, true, 148},   // a zero-priced part where the prefix checks prices
        {1, {1, 1, 0, 0, 500}, true, 70},  // a fixed price is no zero price
        {1, {1, 0, 0, 0, 0}, false, 0},    // the prefix checks nothing
        {11, {1, -1, 0, 100, 0}, true, 43},
        {2, {1, 2, 0, 100, 0}, false, 67},
        {4, {1, 3, 0, 100, 0}, false, 73},
        {10, {1, -1, 0, 0, 0}, true, 43},  // the warranty customer marks only refused parts
        {10, {1, 1, 0, 100, 0}, false, 0},
        {6, {1, -1, 0, 100, 0}, false, 0}, // a voucher sheet marks no parts
        {6, {8, 0, 2, 0, 0}, false, 133},
        {3, {8, 0, 4, 0, 0}, false, 136},
        {1, {8, 0, 6, 0, 0}, false, 0},
        {4, {8, 0, 6, 0, 0}, false, 136},  // the insurer's text lines above menu type 2
        {0, {8, 0, 1, 0, 0}, false, 133},  // the document list's invoice lines
        {1, {2, 1, 0, 0, 0}, true, 0},     // labour is not a part
    };
    for (const auto &c : cases) {
        // Packs the case into one number: kind 6, item type 8, menu type 2 and verify 0 give 6820,
        // while a verify of -1 lowers it, as in 11099 for kind 11. Rows that differ only in price
        // or in the check share a number, as the first two do with 1101.
        SCOPED_TRACE(c.kind * 1000 + c.row.itemType * 100 + c.row.menuType * 10 + c.row.verify);
        EXPECT_EQ(PayerSheetRowStyle(c.kind, c.row, c.zeroPriceChecked), c.style);
    }
}

TEST(WorkformSheetRows, ItemButtonsByRowAndMode)
{
    using qiro::repairorder::SheetRowButtons;
    using qiro::repairorder::TSheetRowKeys;
    // The same line shows what the two flags do: {6, 1, 0, 3, 2, false} on kind 1 can be changed
    // when allowed and offers nothing when not; on kind 4 with reversal set it can be changed and
    // removed. A first key of 0 stands for no line, and the last key marks a line that belongs to
    // an invoice.
    const struct
    {
        int kind;
        TSheetRowKeys row;
        bool allowed, reversal;
        bool modify, remove;
    } cases[] = {
        {1, {5, 8, 1, 3, 8, false}, true, false, false, true},  // the job's line drops the draft
        {1, {6, 1, 0, 3, 2, false}, true, false, true, false},  // a labour line is changed
        {1, {6, 1, 0, 3, 2, true}, true, false, false, false},  // a line of an invoice stays
        {1, {6, 1, 0, 3, 2, false}, false, false, false, false},
        {1, {0, 1, 0, 3, 2, false}, true, false, false, false}, // no line
        {4, {6, 1, 0, 3, 2, false}, true, true, true, true},    // corrected: taken back one by one
        {4, {6, 1, 0, 1, 2, false}, true, true, true, false},   // except lines of origin 1, 2 and 6
        {10, {6, 1, 0, 6, 2, false}, true, true, true, false},
        {6, {6, 1, 1, 3, 2, false}, true, false, false, true},  // vouchers: deleted by their job
        {3, {6, 1, 0, 3, 2, false}, true, false, false, false},
    };
    for (const auto &c : cases) {
        // The trace gives 106 for three of the kind 1 rows, which differ in the invoice mark and
        // the flags, so a failure there has to be told apart by its expected values.
        SCOPED_TRACE(c.kind * 100 + c.row.tempId);
        const auto b = SheetRowButtons(c.kind, c.row, c.allowed, c.reversal);
        EXPECT_EQ(b.modify, c.modify);
        EXPECT_EQ(b.remove, c.remove);
    }
}

} // namespace

namespace {

// Entering "Jobs to invoice" puts the first sheet with lines in front (the own-account
// voucher before the gatherer), or the customer's while no draft has lines, with the list
// of jobs to divide focused while it has jobs; the sheets start in the home currency.
TEST_F(WorkformSettlingTest, EnteringJobsToInvoiceShowsTheFirstSheetWithLines)
{
    login();
    seedWorkform(12978, site(), 9, {9}, 978);
    // Two jobs are needed: the first, 129791 (the order's id times 10 plus 1), goes on the drafts
    // below, and the second stays free, so the list of jobs to divide still has a row and can take
    // the focus.
    seedWorkform(12979, site(), 9, {9, 9}, 979);
    // One job of 12979 is on an own-account voucher and on a gatherer draft already.
    for (const auto &[head, kind] : {std::pair{129791, 6}, std::pair{129792, 2}})
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, rate, cre_date, costcover) values (%1, 3, 'BB', 2026, 12979, "
                                 "%2, 2, 1, '2026-12-18 00:00:00', 1)")
                      .arg(head)
                      .arg(kind));
    // Both drafts get lines, two for the voucher and one for the gatherer. With lines on just one
    // of them the test could not show which sheet comes first.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, value, tax_rate, witype_id, itemtype, job_id, menutype) values "
                             "(1297911, 129791, 1, 1, 'Teszt job 129791', 0, 0, 0, 27, 8, 8, 129791, 1), "
                             "(1297912, 129791, 1, 2, 'Munkadíj', 1, 10000, 10000, 27, 2, 1, 129791, null), "
                             "(1297921, 129792, 1, 1, 'Gyűjtő sor', 1, 500, 500, 27, 2, 1, null, null)"));
    const struct
    {
        int id;
        const char *sheet;
        // Bills are generated, and printed after writing, only with a draft that has lines.
        bool bills;
    } cases[] = {{12978, "ts_custpay", false}, {12979, "ts_selfpay", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        QString front;
        // bills and printBox start as the opposite of the case's expected value, so a callback
        // that ended early fails both checks.
        bool listFocused = false, insurerBankLocked = false, bills = !c.bills, printBox = !c.bills;
        int currency = -1;
        double rate = 0;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            QTabBar *tabs = w->PageControl1->tabBar();
            // Clicks the tab itself, so the page is entered and the focus moves as for a user. The
            // spot is looked up from the page's index, so the order of the tabs may change without
            // breaking the test.
            QTest::mouseClick(tabs, Qt::LeftButton, {},
                              tabs->tabRect(w->PageControl1->indexOf(w->ts_toinvoice)).center());
            QCoreApplication::processEvents();
            ASSERT_EQ(w->PageControl1->currentWidget(), w->ts_toinvoice);
            front = w->pg_jobs_to_inv->currentWidget()->objectName();
            // hasFocus() needs an active window, which is why the form was shown and activated at
            // the start of the callback.
            listFocused = w->gd_jobstodivide->hasFocus();
            insurerBankLocked = !w->PayerSheet(4).bank->isEnabled();
            currency = w->PayerSheet(1).currency->KeyValue().toInt();
            rate = w->PayerSheet(1).rate->Value();
            bills = w->btn_szamlaz->isEnabled();
            // Read with isHidden(), since in the first case the customer's sheet is in front and
            // the voucher's widgets could not be visible anyway.
            printBox = !w->PayerSheet(6).printAfterWrite->isHidden();
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(front, QString::fromLatin1(c.sheet));
        EXPECT_TRUE(listFocused);
        EXPECT_TRUE(insurerBankLocked);
        EXPECT_EQ(currency, dm->DefaultCurrencyData().currency_id);
        EXPECT_DOUBLE_EQ(rate, 1);
        EXPECT_EQ(bills, c.bills);
        EXPECT_EQ(printBox, c.bills);
    }
}

} // namespace

namespace {

// The customer's and the insurer's sheets each have their related deposit invoices; the
// page list offers only the one of the sheet in hand, so that "Kapcsolódó előleg számlák"
// stands once and leads to that sheet's deposits.
TEST_F(WorkformSettlingTest, TheRelatedDepositsPageStandsOnceBesideItsOwnSheet)
{
    login();
    seedWorkform(12977, site(), 9, {9}, 977);
    QStringList seen;
    open(12977, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QTabWidget *pages = w->pg_jobs_to_inv;
        // Collects the names of the offered deposit pages into one text. If both stood in the list
        // at once the text would hold two names joined by a comma and would not match the expected
        // single one.
        const auto offered = [&] {
            QStringList shown;
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isTabVisible(i) && pages->widget(i)->objectName().endsWith(QStringLiteral("_deposit")))
                    shown << pages->widget(i)->objectName();
            return shown.join(u',');
        };
        for (int kind : {1, 4}) {
            QWidget *sheet = w->PayerSheet(kind).page;
            // A sheet with no page or with a hidden tab is passed over here without a failure, but
            // the list then comes out shorter and the comparison at the end of the test fails.
            if (!sheet || !pages->isTabVisible(pages->indexOf(sheet)))
                continue;
            pages->setCurrentWidget(sheet);
            seen << QStringLiteral("%1:%2").arg(kind).arg(offered());
        }
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1:ts_custpay_deposit"), QStringLiteral("4:ts_inspay_deposit")}));
}

// Choosing the customer's pay type in its list: cash is due the day it is issued and names
// no bank; a transfer names one and is due by the sheet's days, unless the customer is
// granted fewer: then the pay type goes back to the sheet's default.
TEST_F(WorkformSettlingTest, TheCustomersPayTypeSetsItsDueDateAndBank)
{
    login();
    seedWorkform(12980, site(), 9, {9}, 980);
    struct
    {
        QDate created, dueCash, dueTransfer;
        bool bankForCash = true, bankForTransfer = false;
        int transfer = 0, afterRefusal = -1;
    } seen;
    qsizetype before = 0;
    // Today is taken from the server and not from the machine running the test, because the form's
    // dates are compared with it. It needs the session that login() opened.
    const QDate today = dm->GetServerDateTime().date();
    open(12980, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        QTest::mouseClick(w->btn_custpay, Qt::LeftButton);
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(1);
        // Issued yesterday.
        const auto issuedYesterday = [&] { WfSetDate(v.creDate, QDateTime(today.addDays(-1), QTime())); };
        // The issue date is moved off today on purpose: only then does finding today in it after
        // the choice of cash prove that the pay type set it.
        issuedYesterday();
        chooseInList(v.payType, 1);
        ASSERT_EQ(v.payType->KeyValue().toInt(), 1);
        seen.created = WfDateTime(v.creDate, nullptr).date();
        seen.dueCash = WfDateTime(v.deadline, nullptr).date();
        seen.bankForCash = v.bank->isEnabled();
        // Set again because choosing cash has just moved the issue date to today. With 0 days the
        // transfer is then due on the issue date itself, which is yesterday.
        issuedYesterday();
        v.deadlineDays = 0;
        chooseInList(v.payType, 2);
        seen.transfer = v.payType->KeyValue().toInt();
        seen.dueTransfer = WfDateTime(v.deadline, nullptr).date();
        seen.bankForTransfer = v.bank->isEnabled();
        // The payer is granted no days and the user 30: six weeks are refused.
        v.deadlineDays = 42;
        before = dialogs.messages().size();
        // The same pay type is chosen a second time, now with 42 days on the sheet, more than the
        // 30 the user may grant. The choice has to be checked again although the value does not
        // change, and the refusal leaves 0, the order's own default.
        chooseInList(v.payType, 2);
        seen.afterRefusal = v.payType->KeyValue().toInt();
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.created, today) << "cash is issued today";
    EXPECT_EQ(seen.dueCash, today);
    EXPECT_FALSE(seen.bankForCash);
    EXPECT_EQ(seen.transfer, 2);
    EXPECT_EQ(seen.dueTransfer, today.addDays(-1));
    EXPECT_TRUE(seen.bankForTransfer);
    EXPECT_TRUE(shownSince(before).contains(QStringLiteral("határidő"))) << shownSince(before).toStdString();
    EXPECT_EQ(seen.afterRefusal, 0) << "the order's payer has no pay type of its own";
}

} // namespace

namespace {

// The order's export type chosen on its base data must fit the payer: a domestic payer's
// third-country type is refused and put right; the insurer's, the warranty customer's and
// the gatherer's drafts take the order's type, and the order is marked changed.
TEST_F(WorkformSettlingTest, TheOrdersExportTypeFitsThePayerAndIsTakenByTheDrafts)
{
    login();
    // The order starts with export type 1, the domestic one, which fits its payer. This is the
    // value the refused choice of 3 has to return to.
    seedWorkform(12981, site(), 4, {4}, 981, QStringLiteral("update workform set export_type = 1 where wkf_id = 12981"));
    struct
    {
        int chosen = 0;
        QList<int> draftsBefore, drafts;
        bool changed = false;
    } seen;
    qsizetype before = 0;
    open(12981, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_FALSE(w->State().baseDataChanged);
        TZDBLookupComboBox *box = w->dbc_export_type;
        ASSERT_EQ(box->KeyValue().toInt(), 1);
        // Sheets 4, 10 and 2 are the insurer's, the warranty customer's and the gatherer's. They
        // are read before and after the choice: going from 0 to 1 shows that they take the
        // corrected type and not the refused 3.
        for (int kind : {4, 10, 2})
            seen.draftsBefore << w->PayerSheet(kind).exportType->KeyValue().toInt();
        before = dialogs.messages().size();
        chooseInList(box, 3);
        seen.chosen = box->KeyValue().toInt();
        for (int kind : {4, 10, 2})
            seen.drafts << w->PayerSheet(kind).exportType->KeyValue().toInt();
        seen.changed = w->State().baseDataChanged;
        // The mark is cleared once it has been read, so the form closes with no change pending.
        w->State().baseDataChanged = false;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shownSince(before).contains(QStringLiteral("Harmadik ország"))) << shownSince(before).toStdString();
    EXPECT_EQ(seen.chosen, 1) << "put right to the domestic type";
    EXPECT_EQ(seen.draftsBefore, (QList<int>{0, 0, 0}));
    EXPECT_EQ(seen.drafts, (QList<int>{1, 1, 1}));
    EXPECT_TRUE(seen.changed);
}

} // namespace

namespace {

// The own-account voucher's grid: Delete on its job's line drops the draft and gives the job
// back to divide; Insert offers nothing there (text lines go on invoices only).
TEST_F(WorkformSettlingTest, TheVoucherGridsKeysPressTheItemButtons)
{
    login();
    seedWorkform(12982, site(), 9, {9}, 982);
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                             "service_type, customer, rate, cre_date, costcover) values (129821, 3, 'BB', 2026, 12982, "
                             "6, 2, 1, '2026-12-18 00:00:00', 1)"));
    // The job's line comes first, with item type 8 and menu type 1, and the sheet opens on it, so
    // Delete falls on the job's line and drops the draft. On the labour line below it the key
    // would not mean the same.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, description, "
                             "quantity, price, value, tax_rate, witype_id, itemtype, job_id, menutype) values "
                             "(1298211, 129821, 1, 1, 'Teszt job 129821', 0, 0, 0, 27, 8, 8, 129821, 1), "
                             "(1298212, 129821, 1, 2, 'Munkadíj', 1, 10000, 10000, 27, 2, 1, 129821, null)"));
    struct
    {
        // The counters start at -1 because 0 is a valid and expected result for two of them.
        int toDivideBefore = -1, toDivideAfter = -1, rowsAfterInsert = -1, slotAfter = -1;
    } seen;
    open(12982, true, [&](Tworkform_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->PageControl1->setCurrentWidget(w->ts_toinvoice);
        QCoreApplication::processEvents();
        Tworkform_frm::TPayerSheetView &v = w->PayerSheet(6);
        // With lines on this draft alone its sheet must have come to the front by itself; the grid
        // has to be on the page in hand before it can take the focus and the keys.
        ASSERT_EQ(w->pg_jobs_to_inv->currentWidget(), v.page);
        ASSERT_EQ(rowsOf(v.items), 2);
        seen.toDivideBefore = rowsOf(w->q_jobstodivide);
        v.grid->setFocus();
        // Insert is tried first, while the draft still has its two lines. After Delete the draft
        // is gone, and an unchanged count would prove nothing.
        QTest::keyClick(v.grid, Qt::Key_Insert);
        seen.rowsAfterInsert = rowsOf(v.items);
        QTest::keyClick(v.grid, Qt::Key_Delete);
        seen.toDivideAfter = rowsOf(w->q_jobstodivide);
        // A draft id of 0 in the sheet's slot means that the sheet has no draft. The form must
        // forget the id along with the row on the server, or a later step would work on a deleted
        // draft.
        seen.slotAfter = w->State().sheets[6].tempHeadId;
    });
    ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.toDivideBefore, 0);
    EXPECT_EQ(seen.rowsAfterInsert, 2);
    EXPECT_EQ(seen.toDivideAfter, 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(seen.slotAfter, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = 129821")),
              QStringLiteral("0"));
}

} // namespace

namespace {

// With the project interface in use, a repair order that opens reports the first of its
// transfer settings that is missing, once; a test system needs none, and with all of them
// set nothing is said.
TEST_F(WorkformSettlingTest, AMissingProjectInterfaceSettingIsReportedAsTheOrderOpens)
{
    serverSql(QStringLiteral(
        "insert into installed_interface (name, method) values ('wexlo_interface', 'execute')"));
    // Covers the interface row, the three settings and the test system flag together, so later
    // tests open their orders without the interface and outside test mode.
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'wexlo_interface'"));
        serverSql(QStringLiteral("delete from system_params where param_id in (129871, 129872, 129873)"));
        serverSql(QStringLiteral("update system_params set flag = null where code = 'istestsys'"));
    });
    // The first case has all the settings, the second lacks the user name, and the third lacks the
    // address but runs as a test system, so only the second may be reported.
    const struct
    {
        int id;
        const char *missing;
        bool testSystem, reported;
    } cases[] = {{12987, nullptr, false, false},
                 {12988, "wexlo_ftp_user", false, true},
                 {12989, "wexlo_ftp_url", true, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        // The three settings are written afresh in every round, because the round before may have
        // emptied one of them.
        serverSql(QStringLiteral("delete from system_params where param_id in (129871, 129872, 129873)"));
        serverSql(QStringLiteral(
            "insert into system_params (param_id, ref_id, code, params_type, str_value) values "
            "(129871, 100, 'wexlo_ftp_url', 'S', 'ftp://projekt.example'), (129872, 100, "
            "'wexlo_ftp_user', 'S', 'szerviz'), (129873, 100, 'wexlo_ftp_pass', 'S', 'titok')"));
        // A setting counts as missing here when its row exists but holds no value; the row itself
        // stays.
        if (c.missing)
            serverSql(QStringLiteral("update system_params set str_value = null where code = '%1'")
                          .arg(QLatin1String(c.missing)));
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'istestsys'")
                      .arg(c.testSystem ? QStringLiteral("'y'") : QStringLiteral("null")));
        // The login is repeated in every round, after the settings are in place, so each order is
        // opened by a session that began with them.
        login();
        seedWorkform(c.id, site(), 2, {2}, c.id % 1000);
        const qsizetype before = dialogs.messages().size();
        // The callback is empty because opening is the whole action: the report has to come from
        // the opening itself, even for an order opened only to view.
        open(c.id, false, [](Tworkform_frm *) {});
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        // Only messages about a system parameter are counted, so others shown while opening do not
        // disturb the check for exactly one.
        const QStringList said = dialogs.messages().mid(before).filter(QStringLiteral("rendszerparam"));
        EXPECT_EQ(said.size(), c.reported ? 1 : 0) << said.join(u'|').toStdString();
    }
}

// Generate Bills first offers the customer's deposits not offset yet: declined, the invoice
// is written and the project interface told; accepted, the deposits are chosen on the
// customer's deposit sheet instead and nothing is written.
TEST_F(WorkformSettlingTest, TheCustomersOpenDepositsAreOfferedBeforeTheBills)
{
    // The project interface is set up: an invoiced order is told to it.
    serverSql(QStringLiteral("insert into installed_interface (name, method) values ('wexlo_interface', 'execute')"));
    // All three transfer settings are filled in, so the order opens without a report of a missing
    // one and the interface can be told of the invoice.
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                             "(129831, 100, 'wexlo_ftp_url', 'S', 'ftp://projekt.example'), (129832, 100, "
                             "'wexlo_ftp_user', 'S', 'szerviz'), (129833, 100, 'wexlo_ftp_pass', 'S', 'titok')"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from installed_interface where name = 'wexlo_interface'"));
        serverSql(QStringLiteral("delete from system_params where param_id in (129831, 129832, 129833)"));
    });
    login();
    // The open deposit belongs to customer 2 but names no order, so it is offered in both cases
    // and does not enter the count of invoices by wkf_id.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "perform_date, deposit_value, gross_value, to_pay) values (129830, 13, 'ELO', 2, "
                             "'ELO-2026/129830', '2026-12-01 10:00:00', '2026-12-01 10:00:00', 5000, 5000, 5000)"));
    // Stands in for the printing of invoices and reports success, so writing the bill runs to its
    // end without a printer or a preview.
    TSlotOverride printer(TInvoicingServices::InvoicePrinterSlot(), [](QWidget *, int, bool) { return true; });
    QList<int> searchedFor;
    // Notes for which partner and draft the search was called, then returns false without filling
    // in a choice, so no deposit is picked and the test ends on the deposit sheet.
    TSlotOverride search(TNeighbourServices::InvoiceHeaderSearchHook(), [&](TInvoiceSearchRequest &q) {
        searchedFor = {q.partnerId, q.tempHeadId};
        return false;
    });
    const struct
    {
        int id;
        bool offset;
    } cases[] = {{12983, false}, {12984, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        searchedFor.clear();
        const int head = c.id * 10 + 1;
        seedWorkform(c.id, site(), 9, {9}, c.id % 1000);
        // The year and the four dates follow the clock, because this draft is really written as an
        // invoice. Each arg() fills the lowest number still open, so the values are given in the
        // order of %1 to %4 although %3 stands before %2 in the text, and the last one fills all
        // four dates.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, prefix_year, original_id, "
                                 "service_type, customer, rate, paytype_id, currency_id, cre_date, perform_date, "
                                 "vat_date, deadline) values (%1, 3, 'SZ', %3, %2, 1, 2, 1, 1, 1, '%4', '%4', '%4', "
                                 "'%4')")
                      .arg(head)
                      .arg(c.id)
                      .arg(qiro::ClockToday().year())
                      .arg(clockDay()));
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, "
                                 "description, quantity, price, value, tax_id, tax_rate, witype_id, itemtype, "
                                 "tax_value, curr_netto, curr_vat) values (%1, %2, 1, 1, 'Munkadíj', 1, 10000, 10000, "
                                 "1, 27, 2, 1, 2700, 10000, 2700)")
                      .arg(head * 10 + 1)
                      .arg(head));
        int statusAfter = 0;
        QList<QJsonArray> told;
        // Both pointers are kept to be compared after open() has returned. The form may be gone by
        // then, so they must not be dereferenced there.
        QWidget *front = nullptr, *depositPage = nullptr;
        qsizetype before = 0;
        open(c.id, true, [&](Tworkform_frm *w) {
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            w->PageControl1->setCurrentWidget(w->ts_toinvoice);
            QCoreApplication::processEvents();
            ASSERT_EQ(rowsOf(w->PayerSheet(1).items), 1);
            before = dialogs.messages().size();
            // Empties the recorded requests just before the click, so told holds the interface
            // calls made by Generate Bills alone.
            s_server->requests(true);
            dialogs.answerNext(c.offset ? mrYes : mrNo);
            QTest::mouseClick(w->btn_szamlaz, Qt::LeftButton);
            told = qiro::test::paramsOf(s_server->requests(true), QStringLiteral("wexlo_interface.execute"));
            statusAfter = w->State().status;
            front = w->pg_jobs_to_inv->currentWidget();
            depositPage = w->DepositSheet(0).page;
        });
        ASSERT_TRUE(m_shown) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(shownSince(before).contains(QStringLiteral("előleg"))) << shownSince(before).toStdString();
        EXPECT_EQ(statusAfter != 9, !c.offset) << "the order leaves status 9 once invoiced";
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where wkf_id = %1").arg(c.id)),
                  c.offset ? QStringLiteral("0") : QStringLiteral("1"));
        if (c.offset) {
            // The search must have been given the payer and the order's own draft: customer 2 and
            // 129841 for order 12984.
            EXPECT_EQ(searchedFor, (QList<int>{2, head}));
            EXPECT_EQ(front, depositPage);
            EXPECT_TRUE(told.isEmpty());
        } else {
            EXPECT_TRUE(searchedFor.isEmpty());
            // Exactly one call is expected, so an order reported twice fails as well. Its first
            // parameter is an object that names the order by wkf_id.
            ASSERT_EQ(told.size(), 1);
            EXPECT_EQ(told.first().at(0).toObject().value(QStringLiteral("wkf_id")).toInt(), c.id);
        }
    }
}

} // namespace
