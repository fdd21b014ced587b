// The repair-order window's rules without a screen: the status buttons, the command states,
// the required fields, the new job's status, which work items a deletion takes, the
// validity-date rule of the closing checks, the opening page and the main-item messages.

#include "repairorder/core/warrantyclaim.h"
#include "repairorder/core/workformrules.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace qiro::repairorder;

namespace {

// The text ids chain through the table: the down text of status 3 is the up text of 1, that of 4
// is the up text of 2, and that of 9 is the up text of 3. Text id 0 does not mean a hidden button:
// statuses 0 and 5 show both buttons with it, 16 and 19 the down button. Going down needs open
// jobs at 9, 13, 14 and 18.
TEST(WorkformRules, StatusButtonsFollowTheStatusTable)
{
    const struct
    {
        int status;
        bool up;
        int upText;
        bool down;
        int downText;
        bool needsOpenJobs;
    } cases[] = {
        {1, true, 1004106, false, 0, false},
        {2, true, 1004107, false, 0, false},
        {3, true, 1004112, true, 1004106, false},
        {4, true, 1004108, true, 1004107, false},
        {0, true, 0, true, 0, false},
        {5, true, 0, true, 0, false},
        {6, false, 0, false, 0, false},
        {9, false, 0, true, 1004112, true},
        {18, false, 0, true, 1004112, true},
        {13, false, 0, true, 1004112, true},
        {14, false, 0, true, 1004112, true},
        {10, false, 0, false, 0, false},
        {11, false, 0, false, 0, false},
        {12, false, 0, false, 0, false},
        {19, false, 0, true, 0, false},
        {16, false, 0, true, 0, false},
    };
    for (const auto &c : cases) {
        const TStatusButtons b = StatusButtons(c.status);
        EXPECT_EQ(b.upVisible, c.up) << c.status;
        EXPECT_EQ(b.upTextId, c.upText) << c.status;
        EXPECT_EQ(b.downVisible, c.down) << c.status;
        EXPECT_EQ(b.downTextId, c.downText) << c.status;
        EXPECT_EQ(b.downNeedsOpenJobs, c.needsOpenJobs) << c.status;
    }
}

// Sets just these four inputs; everything else keeps the defaults of TCommandInputs, so a test has
// to set each further condition it depends on, such as open jobs or the payer.
TCommandInputs Inputs(bool modify, int status, int id, int payType)
{
    TCommandInputs in;
    in.modify = modify;
    in.status = status;
    in.workOrderId = id;
    in.payType = payType;
    return in;
}

// CommandStates is asked twice with the same inputs, except that modify is switched on for the
// second call. The commands that come alive then owe it to that flag alone.
TEST(WorkformRules, ViewingAtStatusFourDisablesEveryModifyingCommand)
{
    TCommandInputs in = Inputs(false, 4, 100, 1);
    in.jobsOpen = true;
    in.jobCount = 2;
    in.jobId = 5;
    in.jobOrigin = 3;
    // Sheet 2 is allowed although the order is only viewed, which is what lets the gatherer stay
    // on below while the modifying commands are off.
    in.sheetAllowed[2] = true;
    const TCommandStates s = CommandStates(in);
    EXPECT_TRUE(s.baseDataSoftDisabled);
    EXPECT_TRUE(s.carArrivedSoftDisabled);
    for (bool command :
         {s.save, s.newCommand, s.fixedPriceMenus, s.workMove, s.changePrefix, s.cancel, s.reopen,
          s.generateBills, s.closeWithoutVoucher, s.xentrySync, s.customerPay, s.fromBooking})
        EXPECT_FALSE(command);
    // The gatherer follows its sheet flag alone.
    EXPECT_TRUE(s.gatherer);
    EXPECT_TRUE(s.print);

    in.modify = true;
    const TCommandStates m = CommandStates(in);
    EXPECT_FALSE(m.baseDataSoftDisabled);
    EXPECT_TRUE(m.save);
    EXPECT_TRUE(m.newCommand);
    EXPECT_TRUE(m.workMove);
    EXPECT_TRUE(m.changePrefix);
    // The two jobs set above are still in the inputs, so being allowed to modify is not enough to
    // cancel.
    EXPECT_FALSE(m.cancel) << "jobs exist at status 4";
}

// Pay type 10 at status 9 shows the warranty-customer tab and hides the guarantee tab. The second
// half changes nothing but the sheet flag and the OWS box, so these bring the guarantee tab back.
TEST(WorkformRules, TheWarrantyCustomerSheetReplacesTheGuaranteeSheet)
{
    TCommandInputs in = Inputs(true, 9, 100, 10);
    const TCommandStates s = CommandStates(in);
    EXPECT_TRUE(s.guarCustPayTabVisible);
    EXPECT_FALSE(s.guarPayTabVisible);
    // Ticked OWS with a usable warranty-customer sheet allows the guarantee again.
    in.sheetAllowed[10] = true;
    in.owsTicked = in.owsVisible = true;
    const TCommandStates t = CommandStates(in);
    EXPECT_TRUE(t.guaranteeAllowed);
    EXPECT_TRUE(t.guarPayTabVisible);
}

// The second argument of CommandStates carries the states computed before. At status 9 the sheet
// flags are worked out from the inputs; at status 3 they are taken over from that argument, so the
// caller must pass its last result on or lose them.
TEST(WorkformRules, SheetFlagsAreKeptOutsideTheInvoicingStatuses)
{
    TCommandInputs in = Inputs(true, 9, 100, 1);
    in.payerId = 7;
    const TCommandStates closed = CommandStates(in);
    EXPECT_TRUE(closed.customerPay);
    in.status = 3;
    // A pay type of 4 would show up as sheet 4 if the flags were computed afresh here. Sheet 4
    // stays off and sheet 1 stays on, as left by the call at status 9.
    in.payType = 4;
    const TCommandStates open = CommandStates(in, closed);
    EXPECT_TRUE(open.sheetAllowed[1]);
    EXPECT_FALSE(open.sheetAllowed[4]);
    EXPECT_TRUE(open.customerPay);
}

// One input is changed at a time on the same structure, so the order of the steps matters: each
// expectation builds on the values left by the one before.
TEST(WorkformRules, NewCommandByGridJobOriginAndOneJobMode)
{
    TCommandInputs in = Inputs(true, 4, 100, 1);
    in.jobsOpen = true;
    in.jobCount = 1;
    in.jobGridFocused = false;
    in.jobOrigin = 1;
    EXPECT_FALSE(CommandStates(in).newCommand) << "a customer job takes no new items here";
    in.jobOrigin = 3;
    EXPECT_TRUE(CommandStates(in).newCommand);
    in.jobStatus = 9;
    EXPECT_FALSE(CommandStates(in).newCommand);
    // The job status goes back from 9 to 4, so that the refusal that follows comes from one-job
    // mode and not from the job's status.
    in.jobStatus = 4;
    in.oneJobMode = true;
    EXPECT_FALSE(CommandStates(in).newCommand) << "one-job mode with a job";
    // A new repair order (no id) may take a booking, not jobs.
    TCommandInputs fresh = Inputs(true, 2, 0, 0);
    const TCommandStates f = CommandStates(fresh);
    EXPECT_TRUE(f.fromBooking);
    EXPECT_FALSE(f.newCommand);
    EXPECT_FALSE(f.fixedPriceMenus);
    EXPECT_FALSE(f.changePrefix);
}

// Without a tender, statuses 1 to 3 pass to the job unchanged, while 4 and 9 give 5. A tender
// outweighs the order's status: the same 4 and 9 then give 2.
TEST(WorkformRules, TheNewJobStatus)
{
    const struct
    {
        int status;
        bool tender;
        int job;
    } cases[] = {{2, false, 2}, {3, false, 3}, {1, false, 1}, {4, false, 5},
                 {9, false, 5}, {4, true, 2},  {9, true, 2}};
    for (const auto &c : cases)
        EXPECT_EQ(NewJobStatus(c.status, c.tender), c.job) << c.status << c.tender;
}

TEST(WorkformRules, WhichWorkItemsADeletionTakes)
{
    // Builds a row of item type 1 with the three values that the part rules look at; the draft
    // invoice and change part fields keep their defaults until a case sets them.
    const auto part = [](int status, double issued, int buyerOrder) {
        TWorkItemRow r;
        r.itemType = 1;
        r.status = status;
        r.issued = issued;
        r.buyerOrderId = buyerOrder;
        r.itemNo = 3;
        return r;
    };
    // Counts the questions put to the user through either callback, to tell a deletion allowed
    // without asking from one allowed by the answer.
    int asked = 0;
    const auto yes = [&asked] {
        ++asked;
        return true;
    };
    const auto no = [&asked] {
        ++asked;
        return false;
    };
    // The callback passed is the opposite of the expected result, here and in most refusals below:
    // a deletion that passes despite "no", or fails despite "yes", was decided by the rules and
    // not by the answer.
    EXPECT_TRUE(WorkItemDeletable(part(2, 0, 0), true, false, no));
    EXPECT_EQ(asked, 0) << "a part without buyer order asks nothing";
    EXPECT_FALSE(WorkItemDeletable(part(2, 1, 0), true, false, yes)) << "issued";
    EXPECT_FALSE(WorkItemDeletable(part(8, 0, 0), true, false, yes)) << "status 8";
    // With buyer order 55 on the same row the answer decides: yes deletes, no keeps it.
    EXPECT_TRUE(WorkItemDeletable(part(2, 0, 55), true, false, yes));
    EXPECT_FALSE(WorkItemDeletable(part(2, 0, 55), true, false, no));
    EXPECT_FALSE(WorkItemDeletable(part(2, 0, 0), false, false, yes)) << "no record right";
    TWorkItemRow onDraft = part(2, 0, 0);
    onDraft.tempId = 9;
    EXPECT_FALSE(WorkItemDeletable(onDraft, true, false, yes)) << "on a draft invoice";
    TWorkItemRow sub;
    sub.itemType = 4;
    sub.status = 6;
    sub.itemNo = 1;
    EXPECT_FALSE(WorkItemDeletable(sub, true, false, yes));
    // For item type 4 the status decides: 6 is refused and 4 is taken.
    sub.status = 4;
    EXPECT_TRUE(WorkItemDeletable(sub, true, false, yes));
    TWorkItemRow overhead;
    overhead.itemType = 3;
    overhead.onOverheadBook = true;
    EXPECT_FALSE(WorkItemDeletable(overhead, true, false, yes));
    // Copied after sub was set to status 4, so the row is deletable in itself and only the change
    // part rule can refuse it. That rule applies when the third argument is true; with false the
    // same row may go.
    TWorkItemRow change = sub;
    change.changePart = true;
    EXPECT_FALSE(WorkItemDeletable(change, true, true, yes));
    EXPECT_TRUE(WorkItemDeletable(change, true, false, yes));
}

TEST(WorkformRules, AValidityDateMustLieMoreThanAHundredDaysAhead)
{
    // The time of day is there to test the edge. Day 101 is 19 June at midnight, 100 days and 14.5
    // hours ahead, and passes; day 100 is 18 June at midnight, 99 days and 14.5 hours ahead, and
    // fails.
    const QDateTime now(QDate(2026, 3, 10), QTime(9, 30));
    EXPECT_TRUE(ValidityDateAccepted(QDateTime(QDate(2026, 3, 10).addDays(101), QTime(0, 0)), now));
    EXPECT_FALSE(ValidityDateAccepted(QDateTime(QDate(2026, 3, 10).addDays(100), QTime(0, 0)), now));
    EXPECT_FALSE(ValidityDateAccepted(QDateTime(QDate(2026, 1, 1), QTime(0, 0)), now));
    EXPECT_FALSE(ValidityDateAccepted(QDateTime(), now)) << "no date";
}

TEST(WorkformRules, RequiredFieldsAtStatusOneAndFour)
{
    QHash<QString, int> params{
        {QStringLiteral("wkf_kmno_required"), 3},      {QStringLiteral("wkf_damage_required"), 2},
        {QStringLiteral("wkf_order_cus_required"), 3}, {QStringLiteral("wkf_first_install_required"), 2},
        {QStringLiteral("wkf_servicebook"), 2},        {QStringLiteral("wkf_tolls_date_required"), 3}};
    // A code missing from the table gives 0, the default of QHash::value, so an unset parameter
    // reads as not required.
    const auto param = [&params](const QString &code) { return params.value(code); };
    const auto levels = [&](const TRequiredInputs &in) {
        QHash<QString, int> out;
        // A later setting for the same field replaces an earlier one, so the map holds the level
        // that stands after the whole list is applied in order.
        for (const TRequiredSetting &s : RequiredSettings(in, param))
            out.insert(s.field, s.level);
        return out;
    };
    TRequiredInputs in;
    in.status = 1;
    // A field that is not in the list also reads as 0 here, so these zeros do not tell a cleared
    // field from one left out.
    QHash<QString, int> l = levels(in);
    // Without the opening flag the parameter fields are cleared; the fixed ones stay.
    EXPECT_EQ(l.value("ce_kmno"), 0);
    EXPECT_EQ(l.value("e_demage"), 0);
    EXPECT_EQ(l.value("eb_lic_plate_num"), 3);
    EXPECT_EQ(l.value("ce_payer"), 3);
    EXPECT_EQ(l.value("ce_owner"), 3);
    EXPECT_EQ(l.value("eb_vin"), 0);
    EXPECT_EQ(l.value("ce_order"), 3) << "follows its own rule";
    EXPECT_EQ(l.value("de_firstinstall"), 2) << "follows its own rule";
    EXPECT_EQ(l.value("de_closedate"), 0);
    in.carArrived = true;
    EXPECT_EQ(levels(in).value("de_closedate"), 3);
    // The parameter levels now come through as configured: 3 for ce_kmno and 2 for e_demage, both
    // 0 before. The arrival flag set above stays on.
    in.requiredAtOpening = true;
    l = levels(in);
    EXPECT_EQ(l.value("ce_kmno"), 3);
    EXPECT_EQ(l.value("e_demage"), 2);
    EXPECT_EQ(l.value("eb_vin"), 3);

    // The opening flag is not set here, yet ce_kmno takes its parameter's 3: at status 4 the
    // parameters count without it.
    TRequiredInputs four;
    four.status = 4;
    l = levels(four);
    EXPECT_EQ(l.value("ce_kmno"), 3);
    EXPECT_EQ(l.value("chk_servicebook"), 2);
    four.hungarianFord = true;
    EXPECT_EQ(levels(four).value("chk_servicebook"), 3) << "forced on the Hungarian Ford format";
    // A warranty order with jobs raises de_firstinstall to 3, above the 2 its parameter asks for.
    four.hasJobs = true;
    four.warrantyWorkform = true;
    EXPECT_EQ(levels(four).value("de_firstinstall"), 3);

    // An own-stock vehicle (origin 2) needs no plate, damage, km, fuel or sale date.
    TRequiredInputs own;
    own.status = 4;
    own.origin = 2;
    l = levels(own);
    for (const char *field :
         {"eb_lic_plate_num", "e_demage", "ce_kmno", "ce_fuel_q", "de_saledate", "ce_payer"})
        EXPECT_EQ(l.value(field), 0) << field;
    EXPECT_EQ(l.value("own_ord_n"), 3);
    // A missing field would read as 0, so -1 proves that the setting is in the list and carries
    // the mark for no change, even though the tolls parameter is 3.
    EXPECT_EQ(l.value("de_tollsvalid"), -1) << "left as it was";
}

// A temp number leads to page 2 at statuses 4 and 12, which otherwise open on 1 and 3. Status 14
// with open false gives 1 in spite of its temp number 3, and status 7 has no page of its own,
// shown by -1.
TEST(WorkformRules, TheOpeningPageByStatus)
{
    const struct
    {
        int status, id;
        bool open;
        int tempNo, page;
    } cases[] = {{2, 0, false, 0, 0}, {2, 5, true, 0, 0},  {10, 5, true, 0, 0}, {4, 5, true, 7, 2},
                 {4, 5, true, 0, 1},  {3, 0, false, 0, 0}, {9, 5, true, 0, 2},  {18, 5, true, 0, 2},
                 {12, 5, true, 0, 3}, {12, 5, true, 4, 2}, {7, 5, true, 0, -1}, {14, 5, false, 3, 1}};
    for (const auto &c : cases)
        EXPECT_EQ(FirstPageIndex(c.status, c.id, c.open, c.tempNo), c.page) << c.status << " " << c.tempNo;
}

// Equal values give no message, be they 0 and 0 or 2 and 2. Text 1012399 is for one side being 0,
// and its argument follows that side; 1012400 is for two different non-zero values, and in these
// rows its argument follows the larger one.
TEST(WorkformRules, TheMainItemMessages)
{
    const struct
    {
        int part, labour, text, argument;
    } cases[] = {{0, 1, 1012399, 1012335},
                 {0, -1, 1012399, 1012335},
                 {1, 0, 1012399, 1012336},
                 {2, 1, 1012400, 1012335},
                 {1, 3, 1012400, 1012336},
                 {2, 2, 0, 0},
                 {0, 0, 0, 0}};
    for (const auto &c : cases) {
        const TMainItemMessage m = MainItemMessage(c.part, c.labour);
        EXPECT_EQ(m.textId, c.text) << c.part << "/" << c.labour;
        EXPECT_EQ(m.argumentTextId, c.argument) << c.part << "/" << c.labour;
    }
}

} // namespace

namespace {

// The value is quantity x unit price x share / 100 x (1 + margin / 100). Leaving a field fills in
// the missing one by turning this round: 1100 / (1000 x 0.5 x 1.1) gives quantity 2, and 1515 / (3
// x 1.01) gives unit price 500.
TEST(WarrantyClaim, TheValueAndItsBackComputation)
{
    const struct
    {
        qiro::repairorder::TClaimField field;
        double q, p, v, share, margin;
        double q2, p2, v2;
    } cases[] = {
        // A unit price with a quantity gives the value: 2 x 1000 x 50 % x 1.1.
        {qiro::repairorder::TClaimField::UnitPrice, 2, 1000, 0, 50, 10, 2, 1000, 1100},
        // Without a quantity the quantity is computed back from the value.
        {qiro::repairorder::TClaimField::UnitPrice, 0, 1000, 1100, 50, 10, 2, 1000, 1100},
        {qiro::repairorder::TClaimField::Quantity, 3, 0, 1515, 100, 1, 3, 500, 1515},
        {qiro::repairorder::TClaimField::Quantity, 3, 200, 0, 100, 0, 3, 200, 600},
        // Leaving the value with both quantity and unit price set changes nothing.
        {qiro::repairorder::TClaimField::Value, 2, 1000, 999, 100, 0, 2, 1000, 999},
        {qiro::repairorder::TClaimField::Value, 0, 250, 1000, 100, 0, 4, 250, 1000},
        {qiro::repairorder::TClaimField::Value, 5, 0, 1000, 100, 0, 5, 200, 1000},
        // A share of 0 divides by nothing: nothing changes.
        {qiro::repairorder::TClaimField::Value, 0, 250, 1000, 0, 0, 0, 250, 1000},
    };
    for (const auto &c : cases) {
        // Filled by position, so the order of the members in TClaimItemValues must stay quantity,
        // unit price, value, share, margin. ClaimFieldLeft then changes the structure in place.
        qiro::repairorder::TClaimItemValues v{c.q, c.p, c.v, c.share, c.margin};
        qiro::repairorder::ClaimFieldLeft(v, c.field);
        // Compared with a tolerance, because factors such as 1.1 and 1.01 have no exact binary
        // form.
        EXPECT_NEAR(v.quantity, c.q2, 1e-9) << int(c.field) << " " << c.q << "/" << c.p << "/" << c.v;
        EXPECT_NEAR(v.unitPrice, c.p2, 1e-9) << int(c.field) << " " << c.q << "/" << c.p << "/" << c.v;
        EXPECT_NEAR(v.value, c.v2, 1e-9) << int(c.field) << " " << c.q << "/" << c.p << "/" << c.v;
    }
    EXPECT_DOUBLE_EQ(qiro::repairorder::ClaimMargin(1, 12), 12);
    EXPECT_DOUBLE_EQ(qiro::repairorder::ClaimMargin(2, 12), 1) << "labour uses 1 percent";
}

} // namespace

// Norming by productive time: an own job of an order still in work, never of a closed order
// even where the job itself is still open.
TEST(WorkformRules, NormingByProductiveTimeFollowsTheOrderAndTheJob)
{
    // The third and fourth rows each differ from the first in one value, the order's or the job's
    // status becoming 9, and either is enough to disable the command. The last row fails by its
    // origin 1, since job status 2 is accepted in the second row.
    const struct
    {
        int status, jobStatus, origin;
        bool enabled;
    } cases[] = {{8, 8, 3, true}, {4, 2, 4, true}, {9, 8, 3, false}, {8, 9, 3, false}, {8, 2, 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << '/' << c.jobStatus << '/' << c.origin);
        TCommandInputs in = Inputs(true, c.status, 100, 1);
        // Held the same for every row, so that the order's status, the job's status and the origin
        // alone decide the outcome.
        in.prodTimeVisible = true;
        in.jobsOpen = true;
        in.jobCount = 1;
        in.jobId = 5;
        in.jobStatus = c.jobStatus;
        in.jobOrigin = c.origin;
        EXPECT_EQ(CommandStates(in).prodTime, c.enabled);
    }
}
