// The claim and cost record: the status rules (whole units on leaving a field, exact on
// saving), the checks of saving over the reference server, document mode writing
// nothing, and the invoice items linked and unlinked with the status following each step.

#include "../vehicles/vhcsalesfixture.h"
#include "qtwait.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/jsondoc.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "invoicing/search/billlist.h"
#include "invoicing/storno/stornomemo.h"
#include "rpc/rpcdataset.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/claims/vhcclaimrecord.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcclaimstatus.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QtTest/QTest>

using qiro::Decimal;
using qiro::vhc::TVhcClaimAmounts;

namespace {

// Turns the double literals of the tables into Decimal. Expected amounts go through the same
// conversion as the inputs, so the equality checks compare Decimal with Decimal.
Decimal dec(double value)
{
    return Decimal::FromDouble(value);
}

// Runs VhcClaimAutoStatus over a table of amounts and statuses before and after. Only the
// comparison is rounded: the amounts come back with their decimals, so 1000.4 and 1000.2 give
// status 3 and are still 1000.4 and 1000.2 afterwards. What may change in an amount is its sign.
TEST(VhcClaimStatusRules, TheAutomaticStatusComparesWholeUnits)
{
    struct Case
    {
        double plan, fact;
        int status;
        double planAfter, factAfter;
        int statusAfter;
    };
    // Outside statuses 5 and 6 the incoming status has no influence: a fact of 0 gives 1, a fact
    // below the plan 2, an equal one 3 and a higher one 4. The two half-unit rows belong together.
    // Rounding halves up would make 1000.5 into 1001 and give 2 instead of 3, and cutting off
    // decimals would make 1001.5 into 1001 and give 3 instead of 2.
    const Case cases[] = {
        {1000.4, 1000.2, 1, 1000.4, 1000.2, 3}, // both round to 1000
        {1000, 400, 1, 1000, 400, 2},
        {1000, 1200, 3, 1000, 1200, 4},
        {-1000, 0, 3, 1000, 0, 1}, // a negative plan turns positive, no fact is status 1
        {1000, -1000, 1, 1000, 1000, 3},
        {1000.5, 1000, 1, 1000.5, 1000, 3}, // half to the even 1000
        {1001.5, 1001, 1, 1001.5, 1001, 2}, // half to the even 1002
        {1000, 500, 5, 1000, 500, 5},       // 5 and 6 keep everything
        {-1000, 500, 6, -1000, 500, 6},
    };
    for (const Case &c : cases) {
        // The braces fill plan, fact and status in that order. The three results are compared one
        // by one, so a failure shows whether the status or the sign of an amount went wrong.
        const TVhcClaimAmounts after = qiro::vhc::VhcClaimAutoStatus({dec(c.plan), dec(c.fact), c.status});
        EXPECT_EQ(after.status, c.statusAfter) << c.plan << " / " << c.fact;
        EXPECT_EQ(after.plan, dec(c.planAfter)) << c.plan;
        EXPECT_EQ(after.fact, dec(c.factAfter)) << c.fact;
    }
}

// Here 0 means that the status may be saved, and another number is the code of the refusal.
// Amounts are compared without rounding, so a status that VhcClaimAutoStatus has just set can
// still be refused: 1000.4 against 1000.2 gives status 3 there and refusal 2204604 here.
TEST(VhcClaimStatusRules, TheStatusCheckComparesExactly)
{
    struct Case
    {
        int status;
        double plan, fact;
        int refusal;
    };
    // Statuses 1 and 5 accept no credit at all, not even 0.01. Status 2 needs a fact that is
    // neither zero (2204603) nor equal to the plan (2204602). Status 3 needs equality to the last
    // decimal, and status 4 a fact above the plan, where 1000.01 against 1000 is already enough.
    const Case cases[] = {
        {1, 1000, 0, 0},          {1, 1000, 0.01, 2204606}, {5, 1000, 10, 2204606},   {6, 0, 0, 0},
        {2, 1000, 400, 0},        {2, 1000, 1000, 2204602}, {2, 1000, 0, 2204603},    {3, 1000.4, 1000.2, 2204604},
        {3, 1000, 1000, 0},       {4, 1000, 1000, 2204605}, {4, 1000, 1000.01, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vhc::VhcClaimStatusRefusal(c.status, dec(c.plan), dec(c.fact)), c.refusal)
            << c.status << " " << c.plan << " " << c.fact;
}

// Gives each test the same starting point: deal 19611 with order number T-19611, one open claim on
// it, and one invoice with two items that can be linked to the claim. All seeded rows have fixed
// keys, which is what lets cleanUp find them again.
class VhcClaimRecord : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Clearing before seeding as well as in TearDown frees the fixed keys when an earlier run
        // stopped halfway. Without it the inserts below could meet rows that are already there.
        cleanUp();
        RegisterVhcClaimRecord();
        seedDeal(19611, QStringLiteral("19611"), 0, 6);
        serverSql(QStringLiteral(
            "insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, filing_prefix, "
            "create_date, perform_date, site_id, currency_id, rate, order_no) values (19611, 4, 'T19', 2026, 19611, 6, "
            "'T19-IKT-1', sysdate, sysdate, 1, 1, 1, 'T-19611')"));
        // The amounts are chosen to match the claim's plan of 1000. Item 1961101 alone gives 400,
        // a partial credit, and with item 1961102, a credit note of -600 counted as 600, the sum
        // is exactly 1000. Changing one of them changes the statuses expected in the linking test.
        serverSql(QStringLiteral(
            "insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, q_multiplayer, price, "
            "netto, curr_netto, tax_rate, order_no) values (1961101, 19611, 2, 1, 'T19 jutalék', 1, 1, 400, 400, 400, "
            "27, 'T-19611'), (1961102, 19611, 2, 2, 'T19 jóváíró', 1, 1, -600, -600, -600, 27, 'T-19611')"));
        // The claim starts with a plan of 1000, a fact of 0 and kind 1. Tests that expect nothing
        // to be written compare against these values.
        serverSql(QStringLiteral(
            "insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, claim_kind_id, claim_cost, in_out, "
            "netto_price, netto_price_fact, ncar_basic_data_id, site_id, currency_id, recording_date) values (19611, "
            "'T19-CLAIM-19611', 'T19 jutalék igény', 19101, 1, 1, 1, 1000, 0, '19611', 1, 1, sysdate)"));
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    // Removes what the tests leave behind, children before parents, because the child rows are
    // found through their parents: the links through the claims of the deal, the voucher items
    // through the heads of the order number. Deleting a parent first would leave its children
    // where the subquery no longer reaches them.
    static void cleanUp()
    {
        serverSql(QStringLiteral("delete from vhc_claim_divide where claim_id in (select claim_id from vhc_claim where "
                                 "ncar_basic_data_id = '19611')"));
        // Claims are deleted by their deal and not by claim id, since a claim saved through the
        // dialog gets an id that is not known beforehand.
        serverSql(QStringLiteral("delete from vhc_claim where ncar_basic_data_id = '19611'"));
        serverSql(QStringLiteral("delete from internal_voucher_item where voucher_id in (select voucher_id from "
                                 "internal_voucher_head where order_no = 'T-19611')"));
        serverSql(QStringLiteral("delete from internal_voucher_head where order_no = 'T-19611'"));
        // Invoice 19612 exists only in the test of the reading order. Deleting it here spares that
        // test a cleanup of its own, and for the other tests the delete simply finds nothing.
        serverSql(QStringLiteral("delete from inv_item where inv_id in (19611, 19612)"));
        serverSql(QStringLiteral("delete from invoice where inv_id in (19611, 19612)"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 19611"));
    }
    // A new claim of the test's deal as the claim list opens it.
    static TVhcClaimRecordEdit listRequest(int mode, int claimId)
    {
        // Mode 0 goes with claim id 0 and opens a new claim, whose id is read back from the
        // request after saving. Modes 1 and 2 go with 19611 and open the seeded claim.
        TVhcClaimRecordEdit request;
        request.mode = mode;
        request.claimId = claimId;
        request.basicDataId = QStringLiteral("19611");
        request.ownOrderNumber = QStringLiteral("T-19611");
        request.standAlone = true;
        return request;
    }
    // Fills in the choices that a new claim needs before it can be saved. The combo's text and its
    // custom value are set separately: the number 19101 is what ends up in claim_type_id, while
    // the two radio buttons give 1 for claim_cost and 1 for in_out.
    static void setType(TfrmVhcClaimInsUpd *d)
    {
        d->cmbeClaimType->setText(QStringLiteral("Erste Bank finanszírozási jutalék"));
        d->cmbeClaimType->SetCustomValue(19101);
        d->rbClaim->setChecked(true);
        d->rbIncoming->setChecked(true);
    }
    // Enters an amount the way a user does. Selecting all first makes the typed text replace the
    // old value instead of being added to it. The text uses a decimal comma, as in "1000,4".
    static void typeAmount(TZCurrencyEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // The focus stays in the field, so the end of editing is signalled by hand. The rules that
        // run on leaving an amount, such as dropping the sign or setting the status, depend on
        // this signal.
        Q_EMIT edit->editingFinished();
    }
};

// Presses OK three times in one dialog: once without a plan, once after a refused change of
// status, and once with everything in order. Only the last press may write a claim, and the row
// read back at the end shows which values went in.
TEST_F(VhcClaimRecord, ANewClaimIsCheckedBeforeItIsWritten)
{
    // What the handler sees is kept in variables outside it and compared after the dialog has
    // closed, so the order of the refusals can be checked in one place.
    QStringList refusals;
    int kindAfterRefusal = 0;
    // The handler has to be set up before EditVhcClaimRecord is called, because that call does not
    // return until the dialog is closed. The lambda works the dialog meanwhile, and answered()
    // tells afterwards whether it ran at all.
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        // Closes the dialog on every way out of the lambda, including the early return of a failed
        // ASSERT. Without the guard a dialog left open would keep the modal call waiting and the
        // test would hang.
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        EXPECT_EQ(d->windowTitle(), VhcRecordText(2204550, "Új jármű visszaigénylés / költség"));
        EXPECT_EQ(d->cmbeOrderNo->CustomValue().toString(), QStringLiteral("19611"));
        EXPECT_EQ(d->ClaimKind(), 1);
        // The fact amount is locked in a new claim. It becomes editable only through the manual
        // credit box, which the next test ticks.
        EXPECT_FALSE(d->cuePRICE_FACT_NE->isEnabled());
        // The daily rate means that no rate is stored: the query at the end of this test reads an
        // empty currency_rate as -1.
        EXPECT_TRUE(d->rbtnCurrencyRateDaily->isChecked());
        // What saving asks for one by one is marked.
        for (QWidget *control : std::initializer_list<QWidget *>{d->cmbeOrderNo, d->cmbeClaimType, d->dblcmbClaimKind,
                                                                d->deRECORDING_DATE, d->cuePRICE_NE,
                                                                d->dblcmbCurrency, d->eDescription}) {
            // The marker can be null for a control that has none, so it is tested before
            // Required() is asked. The object name in the message tells which of the seven
            // controls failed.
            const TZCustomRequiredField *marker = GetRequiredField(control);
            EXPECT_TRUE(marker && marker->Required()) << control->objectName().toStdString();
        }
        setType(d);
        d->eDescription->setText(QStringLiteral("T19 új jutalék"));
        // Plan 0 outside status 6.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        // The messages are taken over and cleared after each step, so every entry of refusals
        // holds the text of its own step only.
        refusals << dialogs.messages().join(u'|');
        dialogs.clear();
        // Status 2 without a credit: refused, the previous status comes back.
        typeAmount(d->cuePRICE_NE, QStringLiteral("-5000"));
        // The minus sign typed above is gone as soon as the field is left, in line with the status
        // rules, and the claim is later stored with 5000.
        EXPECT_EQ(d->cuePRICE_NE->Value(), 5000.0);
        // The fact is still 0, and status 2 stands for a partial credit, so the choice is refused
        // at once and not only on saving. The kind read next must therefore be 1 again.
        d->SetClaimKind(2);
        kindAfterRefusal = d->ClaimKind();
        refusals << dialogs.messages().join(u'|');
        dialogs.clear();
        // The plan is now 5000 and the status 1 with no fact, so this press passes the checks,
        // writes the claim and closes the dialog.
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    TVhcClaimRecordEdit request = listRequest(0, 0);
    ASSERT_TRUE(TVehicleSalesServices::EditVhcClaimRecord(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(refusals.value(0), QStringLiteral("Terv összeg (NE) kötelező!"));
    EXPECT_EQ(refusals.value(1), QStringLiteral("Még nem érkezett Jóváírás!"));
    EXPECT_EQ(kindAfterRefusal, 1);
    // The new id comes back in the request. The query below is built with it, so the test stops
    // here if there is none.
    ASSERT_GT(request.claimId, 0);
    // The columns are joined into one text so that a single comparison covers them. It reads as
    // type 19101, kind 1, claim 1, direction 1, plan 5000, no stored rate (-1) and the
    // description.
    EXPECT_EQ(serverValue(QStringLiteral("select claim_type_id || '/' || claim_kind_id || '/' || claim_cost || '/' || "
                                         "in_out || '/' || netto_price || '/' || nvl(currency_rate, -1) || '/' || "
                                         "description from vhc_claim where claim_id = %1")
                              .arg(request.claimId)),
              QStringLiteral("19101/1/1/1/5000/-1/T19 új jutalék"));
}

// Shows both rules on the same amounts. 1000.4 and 1000.2 both round to 1000, so leaving the field
// sets status 3, but saving compares them exactly and refuses, and the seeded claim has to stay as
// it was.
TEST_F(VhcClaimRecord, WholeUnitsSetTheStatusButSavingNeedsExactAmounts)
{
    QString refusal;
    int kind = 0;
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        EXPECT_EQ(d->cuePRICE_NE->Value(), 1000.0);
        typeAmount(d->cuePRICE_NE, QStringLiteral("1000,4"));
        // Ticking the manual credit frees the fact amount. The ASSERT that follows leaves only the
        // lambda when it fails, after which the guard closes the dialog and the checks further
        // down still run.
        d->chkManualBonifications->click();
        ASSERT_TRUE(d->cuePRICE_FACT_NE->isEnabled())
            << d->chkManualBonifications->isChecked() << d->chkManualBonifications->isEnabled()
            << dialogs.messages().join(u'|').toStdString();
        typeAmount(d->cuePRICE_FACT_NE, QStringLiteral("1000,2"));
        kind = d->ClaimKind();
        // Messages from the steps before are dropped, so that refusal holds nothing but the answer
        // to the OK press.
        dialogs.clear();
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        refusal = dialogs.messages().join(u'|');
        // A refused save leaves the dialog open with its values. The guard then rejects it, which
        // is why EditVhcClaimRecord returns false below.
        EXPECT_TRUE(d->isVisible());
    });
    TVhcClaimRecordEdit request = listRequest(1, 19611);
    EXPECT_FALSE(TVehicleSalesServices::EditVhcClaimRecord(request));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(kind, 3);
    // The expected text is built with FormatMoneyValue, so it follows the same number format as
    // the dialog. The fact comes first and the plan second.
    EXPECT_EQ(refusal, QStringLiteral("A tény összeg (%1) nem egyenlő a terv összeggel (%2)!")
                           .arg(FormatMoneyValue(2, 1000.2), FormatMoneyValue(2, 1000.4)));
    // Two proofs that nothing was saved: the update procedure was not called, and the stored row
    // still has plan 1000 and kind 1.
    EXPECT_TRUE(procedureCalls(QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM")).isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select netto_price || '/' || claim_kind_id from vhc_claim where claim_id = 19611")),
              QStringLiteral("1000/1"));
}

// With documentOnly set, OK ends the dialog successfully, but the claim comes back as JSON in
// request.document and neither the insert procedure nor the claim table sees it.
TEST_F(VhcClaimRecord, DocumentModeHandsTheClaimBackAndWritesNothing)
{
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        // Without a deal there is no order number to choose and there are no invoices or vouchers
        // to show, so those parts are hidden.
        EXPECT_TRUE(d->cmbeOrderNo->isHidden());
        EXPECT_TRUE(d->pgctrl_datas->isHidden());
        setType(d);
        d->eDescription->setText(QStringLiteral("T19 tavaszi bónusz"));
        typeAmount(d->cuePRICE_NE, QStringLiteral("150000"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    // The request is built from scratch and not by listRequest, because a document claim carries
    // neither a deal nor an order number.
    TVhcClaimRecordEdit request;
    request.mode = 0;
    request.documentOnly = true;
    request.recordDate = request.sendDate = QDateTime(QDate(2026, 5, 4), QTime(0, 0));
    procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM"));
    ASSERT_TRUE(TVehicleSalesServices::EditVhcClaimRecord(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM")).isEmpty());
    EXPECT_EQ(JsonReadStr(request.document, QStringLiteral("description")), QStringLiteral("T19 tavaszi bónusz"));
    EXPECT_EQ(JsonReadInt(request.document, QStringLiteral("claim_type_id")), 19101);
    // The plan amount is found under amount_requested in the document, a name that differs from
    // the netto_price column of the table.
    EXPECT_EQ(JsonReadFloat(request.document, QStringLiteral("amount_requested")), 150000.0);
    // The daily rate goes into the document as 1.
    EXPECT_EQ(JsonReadFloat(request.document, QStringLiteral("currency_rate")), 1.0);
    // The date is taken from the request's 4 May 2026, and the document holds the day alone,
    // without the time.
    EXPECT_EQ(JsonReadStr(request.document, QStringLiteral("create_date")), QStringLiteral("2026-05-04"));
    // Nothing in the handler touches this indicator, so N is what a claim gets when it is left
    // alone.
    EXPECT_EQ(JsonReadStr(request.document, QStringLiteral("vhc_discount_base_mod_item_ind")), QStringLiteral("N"));
    // No claim id comes back in this mode, so the table is searched by the description, which no
    // other test uses.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_claim where description = 'T19 tavaszi bónusz'")),
              QStringLiteral("0"));
}

// Links two invoice items and removes them again, noting the status and the fact amount after
// every step. Against the plan of 1000 the facts are 400 and then 1000, so the status goes from 2
// to 3, back to 2 with one item left, and to 1 with none.
TEST_F(VhcClaimRecord, InvoiceItemsLinkedOneByOneMoveTheStatus)
{
    // Each search round chooses one item of the test's invoice.
    auto chooseItem = [this](int itemId) {
        // Returned through a unique_ptr so that the caller decides how long the handler lives. It
        // must exist before the insert button is clicked, since the click opens the search window
        // and does not return until that window is closed.
        return std::make_unique<choosertest::OnModal<Tbill_list_frm>>([this, itemId](Tbill_list_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] { if (w->isVisible()) w->reject(); });
            EXPECT_EQ(w->e_order_no->text(), QStringLiteral("T-19611"));
            QTest::mouseClick(w->b_search, Qt::LeftButton);
            // The result may arrive later than the click, so the test waits up to 5000 ms until
            // the result page is shown and its dataset is open. Reading the rows earlier could
            // find an empty grid.
            QIRO_WAIT_TRUE(w->PageControl1->currentWidget() == w->ts_result && w->q_sum->Active(), 5000);
            const TField *id = w->q_sum->FindField(QStringLiteral("INVITEM_ID"));
            ASSERT_TRUE(id);
            int found = -1;
            // The item is looked up by its id and not by a fixed row. RowPosition translates a
            // grid row into a position of the dataset, so the search still works when the grid
            // shows the rows in another order.
            for (int row = 0; row < w->dbgrid3->RowCount(); ++row)
                if (w->q_sum->ValueAt(w->dbgrid3->RowPosition(row), id).toInt() == itemId)
                    found = row;
            ASSERT_GE(found, 0) << dialogs.messages().join(u'|').toStdString();
            // OK takes the focused row, so the row has to be focused before the click.
            w->dbgrid3->SetFocusedRowIndex(found);
            QTest::mouseClick(w->Okbtn, Qt::LeftButton);
        });
    };
    // Both lists get one entry per step, four in all: two for linking and two for unlinking. The
    // position in the list is therefore the number of the step.
    QList<int> kinds;
    QList<double> facts;
    bool manualAfterLast = false;
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        ASSERT_TRUE(d->btnInsert->isEnabled());
        for (int item : {1961101, 1961102}) {
            // A fresh handler for each round, made before the click and destroyed at the end of
            // the round, so each search window chooses its own item.
            auto search = chooseItem(item);
            QTest::mouseClick(d->btnInsert, Qt::LeftButton);
            EXPECT_TRUE(search->answered());
            kinds << d->ClaimKind();
            facts << d->cuePRICE_FACT_NE->Value();
        }
        // As long as invoices are linked, the fact is their sum, so it may not be typed by hand
        // and the manual credit box is locked.
        EXPECT_FALSE(d->chkManualBonifications->isEnabled());
        // Unlinking needs no question; after the last the manual credit is free again.
        for (int i = 0; i < 2; ++i) {
            // The list gets shorter with each removal, so the first row is focused anew each time.
            // It does not matter which item goes first: 400 or 600 is left, both below 1000, and
            // the status is 2 in either case.
            d->tvInvoices->SetFocusedRowIndex(0);
            QTest::mouseClick(d->btnDelete, Qt::LeftButton);
            kinds << d->ClaimKind();
            facts << d->cuePRICE_FACT_NE->Value();
        }
        manualAfterLast = d->chkManualBonifications->isEnabled();
        // The dialog is dismissed without OK, and the links are still expected among the procedure
        // calls. Linking and unlinking work at once and do not wait for the claim to be saved.
        d->reject();
    });
    TVhcClaimRecordEdit request = listRequest(1, 19611);
    TVehicleSalesServices::EditVhcClaimRecord(request);
    ASSERT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(kinds, (QList<int>{2, 3, 2, 1}));
    // Checked with ASSERT because at() below needs the entries to exist, which they do not if the
    // handler stopped early.
    ASSERT_EQ(facts.size(), 4);
    EXPECT_EQ(facts.at(0), 400.0);
    EXPECT_EQ(facts.at(1), 1000.0); // the credit note counts with its absolute value
    EXPECT_TRUE(manualAfterLast);
    const QList<QJsonObject> links = procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_EX"));
    ASSERT_EQ(links.size(), 2);
    // The second link is item 1961102 with a net amount of -600. It is already positive when it is
    // sent to the procedure, so the stored link and the sum in the dialog agree.
    EXPECT_EQ(links.at(1).value(QStringLiteral("PNETTO_PRICE")).toDouble(), 600.0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_claim_divide where claim_id = 19611")),
              QStringLiteral("0"));
}

// The linked invoices read in the order they were issued and the vouchers in the order of
// their dates, whatever their filing and voucher numbers; typing searches those numbers.
TEST_F(VhcClaimRecord, LinkedInvoicesAndVouchersReadByDateAndAreSearchedByNumber)
{
    // The second invoice has the lower filing number, T19-IKT-0, but is dated one day later.
    // Sorting by number would put it first, sorting by date puts it second, so the test can tell
    // the two apart.
    serverSql(QStringLiteral(
        "insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, cus_id, filing_prefix, "
        "create_date, perform_date, site_id, currency_id, rate, order_no) values (19612, 4, 'T19', 2026, "
        "19612, 6, "
        "'T19-IKT-0', sysdate + 1, sysdate + 1, 1, 1, 1, 'T-19611')"));
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, "
                             "quantity, q_multiplayer, price, "
                             "netto, curr_netto, tax_rate, order_no) values (1961201, 19612, 2, 1, 'T19 "
                             "második', 1, 1, 100, 100, 100, "
                             "27, 'T-19611')"));
    // The links are inserted directly, which spares the test the search window. Both invoices
    // belong to the claim before the dialog opens.
    serverSql(QStringLiteral("insert into vhc_claim_divide (claim_id, invitem_id, amount) values "
                             "(19611, 1961101, 400), (19611, 1961201, 100)"));
    // The same trap for the vouchers: 19612 has the higher serial, 19699, but yesterday's date, so
    // it must come first. The third value is an SQL expression that goes into the insert as it
    // stands.
    for (const auto &[id, serial, day] :
         {std::tuple{19612, 19699, "trunc(sysdate) - 1"}, std::tuple{19613, 19613, "trunc(sysdate)"}}) {
        serverSql(
            QStringLiteral(
                "insert into internal_voucher_head (voucher_id, voucher_prefix, prefix_id, voucher_year, "
                "voucher_serial, voucher_date, internal_voucher_type_id, in_out_flag, site_id, memo, "
                "user_id, "
                "order_no, record_date) values (%1, 'BK', 9761, 2026, %2, %3, 5, 1, 1, 'T19', 1, 'T-19611', "
                "sysdate)")
                .arg(id)
                .arg(serial)
                .arg(QLatin1String(day)));
        // The item takes the id of its head as its own id, as %1 is used for both. The claim_id at
        // the end is what ties the voucher to the claim.
        serverSql(
            QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, "
                           "description, quantity, q_multiplayer, price, value, order_no, claim_id) values "
                           "(%1, %1, 1, 2, 'T19', 1, 1, 10, 10, 'T-19611', 19611)")
                .arg(id));
    }
    QStringList filings, vouchers;
    QString invoiceSearch, voucherSearch;
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] {
            if (d->isVisible())
                d->reject();
        });
        // The column is found by its field name, so the test does not depend on where the column
        // stands in the grid.
        const int filing = GridColumnIndexByField(d->tvInvoices, QStringLiteral("INV_FILING_PREFIX"));
        for (int row = 0; row < d->tvInvoices->RowCount(); ++row)
            filings << d->tvInvoices->CellText(row, filing);
        // A grid without a search column gives an empty text here, which fails the comparison
        // below instead of reading through a null pointer.
        invoiceSearch = d->tvInvoices->IncSearchItem ? d->tvInvoices->IncSearchItem->FieldName() : QString();
        d->pgctrl_datas->setCurrentWidget(d->tsIntvouchers);
        const int number = GridColumnIndexByField(d->tvIntvouchers, QStringLiteral("VOUCHER_NUMBER"));
        for (int row = 0; row < d->tvIntvouchers->RowCount(); ++row)
            vouchers << d->tvIntvouchers->CellText(row, number);
        voucherSearch =
            d->tvIntvouchers->IncSearchItem ? d->tvIntvouchers->IncSearchItem->FieldName() : QString();
        d->reject();
    });
    TVhcClaimRecordEdit request = listRequest(2, 19611);
    TVehicleSalesServices::EditVhcClaimRecord(request);
    ASSERT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(filings, (QStringList{QStringLiteral("T19-IKT-1"), QStringLiteral("T19-IKT-0")}));
    ASSERT_EQ(vouchers.size(), 2);
    // The displayed voucher number has more in it than the serial, so the test looks for the
    // serial inside the text.
    EXPECT_TRUE(vouchers.at(0).contains(QStringLiteral("19699"))) << vouchers.join(u'|').toStdString();
    EXPECT_EQ(invoiceSearch, QStringLiteral("INV_FILING_PREFIX"));
    EXPECT_EQ(voucherSearch, QStringLiteral("VOUCHER_NUMBER"));
}

// The claim is closed directly in the table before the dialog is opened, so the dialog has to
// learn of it from the server when it loads the claim.
TEST_F(VhcClaimRecord, AClaimClosedOnTheServerLinksNothing)
{
    serverSql(QStringLiteral("update vhc_claim set status = 'y' where claim_id = 19611"));
    // Both flags start as true, the opposite of what is expected, so the checks fail if the
    // handler does not run.
    bool insertEnabled = true, deleteEnabled = true;
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        insertEnabled = d->btnInsert->isEnabled();
        deleteEnabled = d->btnDelete->isEnabled();
        // The click is sent although the button should be disabled. The empty list of procedure
        // calls below shows that it had no effect.
        QTest::mouseClick(d->btnInsert, Qt::LeftButton);
        d->reject();
    });
    TVhcClaimRecordEdit request = listRequest(1, 19611);
    TVehicleSalesServices::EditVhcClaimRecord(request);
    ASSERT_TRUE(dialog.answered());
    EXPECT_FALSE(insertEnabled);
    EXPECT_FALSE(deleteEnabled);
    EXPECT_TRUE(procedureCalls(QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_EX")).isEmpty());
}

// A voucher booked on the claim locks its plan amount, and cancelling the voucher from the same
// dialog frees it again. The test looks at the field before and after and then at the rows on the
// server.
TEST_F(VhcClaimRecord, ABookedVoucherKeepsThePlanUntilItIsCancelled)
{
    serverSql(QStringLiteral(
        "insert into internal_voucher_head (voucher_id, voucher_prefix, prefix_id, voucher_year, voucher_serial, "
        "voucher_date, internal_voucher_type_id, in_out_flag, site_id, memo, user_id, order_no, record_date) values "
        "(19611, 'BK', 9761, 2026, 19611, trunc(sysdate), 5, 1, 1, 'T19 könyvelés', 1, 'T-19611', sysdate)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, description, "
                             "quantity, q_multiplayer, price, value, order_no, claim_id) values (19611, 19611, 1, 2, "
                             "'T19 jutalék', 1, 1, 1000, 1000, 'T-19611', 19611)"));
    // The starting values are the opposite of the expected ones, so neither check can pass unless
    // the dialog was really read.
    bool planBefore = true, planAfter = false;
    int vouchers = 0;
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        planBefore = d->cuePRICE_NE->isEnabled();
        d->pgctrl_datas->setCurrentWidget(d->tsIntvouchers);
        vouchers = d->tvIntvouchers->RowCount();
        d->tvIntvouchers->SetFocusedRowIndex(0);
        // The memo window opens on top of the claim dialog, so its handler is set up inside the
        // outer one and before the storno button is clicked.
        choosertest::OnModal<Tstornol_memo_frm> memo([](Tstornol_memo_frm *m) {
            m->Edit1->setText(QStringLiteral("T19 téves könyvelés"));
            QTest::mouseClick(m->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(d->btnStorno, Qt::LeftButton);
        EXPECT_TRUE(memo.answered());
        // The click returns only after the memo window is closed, so this reads the plan field
        // once the cancellation is done, without opening the claim again.
        planAfter = d->cuePRICE_NE->isEnabled();
        d->reject();
    });
    TVhcClaimRecordEdit request = listRequest(1, 19611);
    TVehicleSalesServices::EditVhcClaimRecord(request);
    ASSERT_TRUE(dialog.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(planBefore);
    EXPECT_EQ(vouchers, 1);
    EXPECT_TRUE(planAfter) << dialogs.messages().join(u'|').toStdString();
    // A cancelled voucher is not deleted: its head stays and gets a vou_st_id.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from internal_voucher_head where vou_st_id is not null and "
                                         "voucher_id = 19611")),
              QStringLiteral("1"));
    // The sum booked on the claim is back to 0, which agrees with the plan being free again.
    EXPECT_EQ(serverValue(QStringLiteral("select VHC_CLAIM_PCK.get_vhc_claim_int_voucher_sum(19611) from dual")),
              QStringLiteral("0"));
}

// Makes the cancellation fail with five different error codes, one dialog for each. One voucher is
// enough for all rounds because each attempt is refused and leaves it as it was.
TEST_F(VhcClaimRecord, ARefusedCancellationIsShownAndKeepsThePlanLocked)
{
    serverSql(QStringLiteral(
        "insert into internal_voucher_head (voucher_id, voucher_prefix, prefix_id, voucher_year, voucher_serial, "
        "voucher_date, internal_voucher_type_id, in_out_flag, site_id, memo, user_id, order_no, record_date) values "
        "(19611, 'BK', 9761, 2026, 19611, trunc(sysdate), 5, 1, 1, 'T19 könyvelés', 1, 'T-19611', sysdate)"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, description, "
                             "quantity, q_multiplayer, price, value, order_no, claim_id) values (19611, 19611, 1, 2, "
                             "'T19 jutalék', 1, 1, 1000, 1000, 'T-19611', 19611)"));
    struct Case
    {
        int code;
        const char *reason;
    };
    for (const Case c : {Case{-20900, "T19 hiba"}, Case{-20444, "T19 számla"}, Case{-20122, "T19 időszak"},
                         Case{-20121, "T19 dátum"}, Case{-20100, "T19 zárás"}}) {
        // The code brings its own minus sign, so the first round's message reads "ORA-20900: {T19
        // hiba}". Of this the user should see the reason between the braces and nothing of the ORA
        // prefix.
        s_server->injectFault(QStringLiteral("error"), 1, 0,
                              QStringLiteral("ORA%1: {%2}").arg(c.code).arg(QString::fromUtf8(c.reason)), c.code,
                              QStringLiteral("INTERNAL_VOUCHER_STORNO"));
        QString shown;
        bool planAfter = true;
        choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
            const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
            d->tvIntvouchers->SetFocusedRowIndex(0);
            choosertest::OnModal<Tstornol_memo_frm> memo([](Tstornol_memo_frm *m) {
                m->Edit1->setText(QStringLiteral("T19"));
                QTest::mouseClick(m->bOk, Qt::LeftButton);
            });
            // Cleared right before the click, so shown holds only what the refused cancellation
            // reports.
            dialogs.clear();
            QTest::mouseClick(d->btnStorno, Qt::LeftButton);
            EXPECT_TRUE(memo.answered());
            shown = dialogs.messages().join(u'|');
            planAfter = d->cuePRICE_NE->isEnabled();
            d->reject();
        });
        TVhcClaimRecordEdit request = listRequest(1, 19611);
        TVehicleSalesServices::EditVhcClaimRecord(request);
        ASSERT_TRUE(dialog.answered()) << c.code;
        // The injected error is taken away before the next round, and before the query at the end,
        // so each round meets its own error only.
        s_server->clearFaults();
        // Code -20100 is the exception: the user gets a fixed text of the program in place of the
        // reason sent by the server.
        if (c.code == -20100)
            EXPECT_EQ(shown, VhcRecordText(1011476, "Zárás megsértése"));
        else
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.reason)) && !shown.contains(QLatin1String("ORA")))
                << c.code << " " << shown.toStdString();
        EXPECT_FALSE(planAfter) << c.code;
    }
    // After all five rounds the voucher still has no vou_st_id, so none of the refused attempts
    // left a half-done cancellation.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(vou_st_id, 0) from internal_voucher_head where voucher_id = 19611")),
              QStringLiteral("0"));
}

// The claim asks for 40000 while the vehicle's card holds a commission of 50000. OK must then ask
// first: No keeps the dialog open and writes nothing, Yes saves the claim with its own amount.
TEST_F(VhcClaimRecord, ACommissionClaimOfTheDealAsksWhenItDiffersFromTheCard)
{
    serverSql(QStringLiteral("update vehicle_order set fin_commission_amount = 50000 where vehicle_order_id = 19611"));
    QStringList asked;
    bool openAfterNo = false;
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        // A new claim of the deal shows no invoices.
        EXPECT_TRUE(d->pgctrl_datas->isHidden());
        EXPECT_EQ(d->cuePRICE_NE->Value(), 40000.0);
        // The answer is queued before the click, because the question appears while the click is
        // still being handled.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        asked << dialogs.messages().join(u'|');
        openAfterNo = d->isVisible();
        dialogs.clear();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        asked << dialogs.messages().join(u'|');
    });
    // This request comes from the deal and not from the claim list, so the type, the kind, the
    // amount and the description are already filled in and the handler types nothing.
    TVhcClaimRecordEdit request;
    request.mode = 0;
    request.basicDataId = QStringLiteral("19611");
    request.ownOrderNumber = QStringLiteral("T-19611");
    request.claimCostKind = 1;
    request.typeId = 17101;
    request.typeName = QStringLiteral("Finanszírozási jutalék visszaigénylés");
    request.kindId = 1;
    request.inOut = 1;
    request.netPrice = 40000;
    request.description = QStringLiteral("T19 finanszírozás");
    request.recordDate = request.sendDate = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
    ASSERT_TRUE(TVehicleSalesServices::EditVhcClaimRecord(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(dialog.answered());
    EXPECT_TRUE(openAfterNo);
    ASSERT_EQ(asked.size(), 2);
    // Both questions have to name both amounts, so the user can see what is being compared.
    for (const QString &question : asked)
        EXPECT_TRUE(question.contains(FormatMoneyValue(2, 40000)) && question.contains(FormatMoneyValue(2, 50000)))
            << question.toStdString();
    // A count of 1 shows that the press answered with No wrote nothing. The amount stays at 40000
    // and is not replaced by the 50000 of the card.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) || '/' || max(netto_price) || '/' || max(claim_type_id) from "
                                         "vhc_claim where ncar_basic_data_id = '19611' and description = 'T19 "
                                         "finanszírozás'")),
              QStringLiteral("1/40000/17101"));
}

// The engine number's button seeks by the engine number alone, whatever the order number
// field holds: the one vehicle found is taken with its order number and key.
TEST_F(VhcClaimRecord, TheEngineNumbersButtonSeeksByTheEngineNumberAlone)
{
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial, brand_id) values (19612, "
                             "'T19-CAR-19612', 'TVIN19612', 'TMOT19612', 1)"));
    // The seeded deal is pointed at the new car, so the engine number TMOT19612 leads to exactly
    // one vehicle, order T-19611.
    serverSql(QStringLiteral("update vehicle_order set car_guid = 'T19-CAR-19612' where vehicle_order_id = 19611"));
    // The shared cleanUp does not touch the car table, so the car is removed here, on every way
    // out of the test.
    const auto removeCar = qScopeGuard([] { serverSql(QStringLiteral("delete from car where car_id = 19612")); });
    QString taken;
    // The vehicle list, wherever it opens: on the button when no single vehicle answers, or
    // when the typed engine number is left as the dialog closes.
    choosertest::OnModal<TfrmCarSearch> list([](TfrmCarSearch *w) { w->reject(); });
    choosertest::OnModal<TfrmVhcClaimInsUpd> dialog([&](TfrmVhcClaimInsUpd *d) {
        const auto closeLeftOpen = qScopeGuard([d] { if (d->isVisible()) d->reject(); });
        // An order number left in its field (set, not typed: leaving a typed one would seek it).
        d->cmbeOrderNo->setText(QStringLiteral("T-NINCS"));
        d->cmbeMotorSerialNumber->setFocus();
        QTest::keyClicks(d->cmbeMotorSerialNumber, QStringLiteral("TMOT19612"));
        d->cmbeMotorSerialNumber->ClickButton();
        // Three parts are joined: the order number, its key, and the key held by the engine number
        // field. T-NINCS must be gone from the first, and both keys must belong to the vehicle
        // that was found.
        taken = d->cmbeOrderNo->text() + u'/' + d->cmbeOrderNo->CustomValue().toString() + u'/' +
                d->cmbeMotorSerialNumber->CustomValue().toString();
    });
    TVhcClaimRecordEdit request = listRequest(0, 0);
    // The request is emptied of its deal, so the values read in the handler can only come from the
    // search.
    request.basicDataId.clear();
    request.ownOrderNumber.clear();
    EXPECT_FALSE(TVehicleSalesServices::EditVhcClaimRecord(request));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(taken, QStringLiteral("T-19611/19611/19611"));
}

} // namespace
