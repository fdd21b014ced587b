// The job editor's rules without a window: the price-basis flag, the decision buttons by
// status, the claim tab by brand, the fixed-price limits, the item buttons and the
// parameters of INSERT_JOB / UPDATE_JOB in the server's order.

#include "repairorder/core/jobrules.h"

#include <gtest/gtest.h>

using namespace qiro::repairorder;

namespace {

// Keeps the list order and any repeated name, so tests can compare positions and not just
// presence.
QStringList jrNames(const TJobParams &params)
{
    QStringList out;
    for (const auto &p : params)
        out << p.first;
    return out;
}

// Gives the value of the first parameter with exactly this name, upper and lower case told apart.
// A name that is not in the list gives the text "<absent>" instead of an invalid QVariant, because
// a parameter sent as null must be distinguishable from one not sent: isNull() is false for the
// marker.
QVariant jrParam(const TJobParams &params, const char *name)
{
    for (const auto &p : params)
        if (p.first == QLatin1String(name))
            return p.second;
    return QStringLiteral("<absent>");
}

TEST(JobRules, PriceBasisFollowsFixedPriceAndTheOtherValues)
{
    // The fixed price and the discount rule keep their defaults here, so the cases below show what
    // setting them for the first time does.
    TJobPriceBasis opened;
    opened.overheadPercent = 3;
    opened.payTypeId = 1;
    struct Case
    {
        const char *what;
        // Lambdas without a capture convert to plain function pointers, so a new case must do its
        // work through the reference it is given.
        void (*change)(TJobPriceBasis &);
        bool changed;
    } cases[] = {
        {"nothing", [](TJobPriceBasis &) {}, false},
        {"keeper's discount toggled", [](TJobPriceBasis &b) { b.keeperDiscount = true; }, true},
        {"fixed price without a rule", [](TJobPriceBasis &b) { b.fixedPrice = 1000; }, true},
        {"fixed price with a rule", [](TJobPriceBasis &b) { b.fixedPrice = 1000, b.discountId = 5; }, false},
        {"overhead 3 -> 3.0001", [](TJobPriceBasis &b) { b.overheadPercent = 3.0001; }, true},
        {"pay type", [](TJobPriceBasis &b) { b.payTypeId = 2; }, true},
        {"payer", [](TJobPriceBasis &b) { b.payerId = 7; }, true},
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh copy; otherwise the edits would add up and a later "no
        // change" could not be expected.
        TJobPriceBasis now = opened;
        c.change(now);
        EXPECT_EQ(JobPriceBasisChanged(opened, now), c.changed) << c.what;
    }
    // A fixed price that was already there without a rule is no change.
    TJobPriceBasis fixed = opened;
    // Going from no fixed price to 1000 without a rule counts as a change above. Here both sides
    // hold 500 without a rule, so the answer has to come from comparing the two and not from
    // looking at the new value alone.
    fixed.fixedPrice = 500;
    EXPECT_FALSE(JobPriceBasisChanged(fixed, fixed));
}

TEST(JobRules, DecisionButtonsAndReasonFieldsByStatus)
{
    // Statuses 5, 15, 16 and 17 each switch off exactly one button, in the order of the columns:
    // order, after quotation, deferred, rejected. A job can therefore move to the other decisions
    // but not to the one whose status it has. Status 2 offers all four, statuses 1 and 9 none.
    struct Case
    {
        int status;
        bool order, after, deferred, rejected;
    } cases[] = {{2, true, true, true, true},    {5, false, true, true, true},  {9, false, false, false, false},
                 {15, true, false, true, true},  {16, true, true, false, true}, {17, true, true, true, false},
                 {1, false, false, false, false}};
    for (const Case &c : cases) {
        const TJobDecisionButtons b = JobDecisionButtons(c.status);
        EXPECT_EQ(b.order, c.order) << c.status;
        EXPECT_EQ(b.afterQuotation, c.after) << c.status;
        EXPECT_EQ(b.deferred, c.deferred) << c.status;
        EXPECT_EQ(b.rejected, c.rejected) << c.status;
    }
    // For status 17 the second argument picks how the reason is shown: false gives the denial box,
    // true hides it and gives the rejection text. Status 16 has the deferral field instead and no
    // denial label.
    EXPECT_TRUE(JobStatusFields(17, false).denialBox);
    EXPECT_TRUE(JobStatusFields(17, false).printOnInvoice);
    EXPECT_FALSE(JobStatusFields(17, true).denialBox);
    EXPECT_TRUE(JobStatusFields(17, true).rejectionText);
    EXPECT_TRUE(JobStatusFields(16, false).deferral);
    EXPECT_FALSE(JobStatusFields(16, false).denialLabel);
}

TEST(JobRules, OverheadPayerGroupAndClaimTab)
{
    // These four pay types lock the overhead even though the other two arguments would allow it.
    // Pay type 1 with the same arguments is editable, and then a first argument of 9 or a true
    // flag is each enough to lock it again.
    for (int pay : {3, 6, 7, 10})
        EXPECT_FALSE(JobOverheadEditable(3, pay, false)) << pay;
    EXPECT_TRUE(JobOverheadEditable(3, 1, false));
    EXPECT_FALSE(JobOverheadEditable(9, 1, false));
    EXPECT_FALSE(JobOverheadEditable(3, 1, true));

    // The same second value 3 is hidden for HU and shown for "sk", so the country takes part in
    // the decision. A false first flag hides the group whatever the rest would allow.
    EXPECT_TRUE(JobPayerGroupShown(true, 2, QStringLiteral("HU")));
    EXPECT_FALSE(JobPayerGroupShown(true, 3, QStringLiteral("HU")));
    EXPECT_TRUE(JobPayerGroupShown(true, 3, QStringLiteral("sk")));
    EXPECT_FALSE(JobPayerGroupShown(false, 1, QStringLiteral("HU")));

    // KIA with the same arguments gets no tab at the end of this list, so the lower-case "hyundai"
    // is recognised here. With the brand recognised, the last flag decides between the two tabs.
    EXPECT_EQ(JobClaimTab(3, false, QStringLiteral("hyundai"), false, false, false), TJobClaimTab::Mercedes);
    EXPECT_EQ(JobClaimTab(3, false, QStringLiteral("HYUNDAI"), false, false, true), TJobClaimTab::Hyundai);
    // For Ford the fifth argument picks the tab at pay type 5: true gives FordOws, false gives
    // FordGwe.
    EXPECT_EQ(JobClaimTab(5, false, QStringLiteral("FORD"), false, true, false), TJobClaimTab::FordOws);
    EXPECT_EQ(JobClaimTab(5, false, QStringLiteral("FORD"), false, false, false), TJobClaimTab::FordGwe);
    // Pay type 2 alone earns Ford no claim tab; the second argument has to be true as well, as the
    // next call shows.
    EXPECT_EQ(JobClaimTab(2, false, QStringLiteral("FORD"), false, false, false), TJobClaimTab::None);
    EXPECT_EQ(JobClaimTab(2, true, QStringLiteral("FORD"), false, false, false), TJobClaimTab::FordGwe);
    EXPECT_EQ(JobClaimTab(1, false, QStringLiteral("FORD"), false, false, false), TJobClaimTab::None);
    EXPECT_EQ(JobClaimTab(3, false, QStringLiteral("KIA"), false, false, false), TJobClaimTab::None);
}

TEST(JobRules, FixedPriceLimitAndDiscountFloor)
{
    // Ten percent of 1000 allows a distance of 100. A fixed price of 850 is 150 away and refused;
    // 900 is exactly 100 away and still accepted, so the limit itself is included.
    EXPECT_FALSE(JobFixedPriceWithinLimit(1000, 850, 10));
    EXPECT_TRUE(JobFixedPriceWithinLimit(1000, 900, 10));
    // A zero on either side switches the check off: there is no calculated price to measure
    // against, or no fixed price to measure.
    EXPECT_TRUE(JobFixedPriceWithinLimit(0, 1, 10));
    EXPECT_TRUE(JobFixedPriceWithinLimit(1000, 0, 10));
    // A fixed price above the calculated one counts by its distance too.
    EXPECT_FALSE(JobFixedPriceWithinLimit(1000, 1150, 10));

    // Menu price 1000 with a maximum discount of 10 %: 900 net is the floor.
    EXPECT_TRUE(JobDiscountAllowed(1000, 10, 1000, 10));
    // A discount of 10.01 % leaves 899.90, ten hundredths under the floor. The next call reaches
    // 899.99 with no discount at all, so the net price is judged and not the percentage alone.
    EXPECT_FALSE(JobDiscountAllowed(1000, 10, 1000, 10.01));
    EXPECT_FALSE(JobDiscountAllowed(1000, 10, 899.99, 0));
    EXPECT_TRUE(JobWarrantySplitEmpty({}));
    // One hundredth in the last of the eight amounts is enough to make the split count as filled.
    EXPECT_FALSE(JobWarrantySplitEmpty({0, 0, 0, 0, 0, 0, 0, 0.01}));
}

TEST(JobRules, ItemButtons)
{
    // An item that may be both modified and removed. The cases below depart from it, so a button
    // that goes off is due to what that case changed.
    TJobItemState base;
    base.listOpen = true;
    base.listEmpty = false;
    base.jobStatus = 2;
    base.originId = 3;
    base.itemKind = 2;
    base.itemNo = 1;
    // The overhead line is the one with item number 0 and this same book id, 40. That case sets
    // both values, and the line can then be neither modified nor removed.
    base.overheadBookId = 40;
    struct Case
    {
        const char *what;
        void (*change)(TJobItemState &);
        // The two answers are independent. A cancelled job still lets its items be removed but not
        // modified; a draft invoice, a menu job and a part in status 8 do the reverse. A part in
        // status 7 still allows both.
        bool modify, remove;
    } cases[] = {
        {"open labour item", [](TJobItemState &) {}, true, true},
        {"overhead line", [](TJobItemState &s) { s.itemNo = 0, s.bookId = 40; }, false, false},
        {"part in status 8", [](TJobItemState &s) { s.itemKind = 1, s.itemStatus = 8; }, true, false},
        {"part in status 7", [](TJobItemState &s) { s.itemKind = 1, s.itemStatus = 7; }, true, true},
        {"subcontract in status 6", [](TJobItemState &s) { s.itemKind = 4, s.itemStatus = 6; }, false, false},
        {"cancelled job", [](TJobItemState &s) { s.jobStatus = 10; }, false, true},
        {"closed job", [](TJobItemState &s) { s.jobStatus = 9; }, false, false},
        {"on a draft invoice", [](TJobItemState &s) { s.tempId = 5; }, true, false},
        {"menu job", [](TJobItemState &s) { s.originId = 1; }, true, false},
        {"read only", [](TJobItemState &s) { s.readOnly = true; }, false, false},
        {"empty list", [](TJobItemState &s) { s.listEmpty = true; }, false, false},
    };
    for (const Case &c : cases) {
        TJobItemState s = base;
        c.change(s);
        const TJobItemButtons b = JobItemButtons(s);
        EXPECT_EQ(b.modify, c.modify) << c.what;
        EXPECT_EQ(b.remove, c.remove) << c.what;
    }
    // In status 12 the production-time button follows the read-only flag in the unexpected
    // direction: it is on for a read-only item and off for the same item without the flag. Signing
    // stays off in the read-only state.
    TJobItemState readOnly = base;
    readOnly.readOnly = true;
    readOnly.jobStatus = 12;
    EXPECT_TRUE(JobItemButtons(readOnly).prodTime);
    EXPECT_FALSE(JobItemButtons(readOnly).sign);
    TJobItemState closed = base;
    closed.jobStatus = 12;
    EXPECT_FALSE(JobItemButtons(closed).prodTime);
    EXPECT_FALSE(JobItemButtons(closed).newItem);
}

TEST(JobRules, WriteParametersInTheServersOrder)
{
    // No job id is set, which is what makes these values an insert. The same object is turned into
    // an update further down, so values set here are carried over.
    TJobWriteValues v;
    v.workOrderId = 12;
    v.statusId = 2;
    v.campaignCode = QStringLiteral("  KAMP1 ");
    v.workTypeId = 1;
    v.payTypeId = 1;
    v.description = QStringLiteral("Fékjavítás");
    // A fraction that tells rounding from cutting off: 2.6 must arrive as 3, where truncation
    // would give 2.
    v.itemNo = 2.6;
    v.experienceIndex = 0;
    // Set before the insert on purpose of the comparison: the insert has no parameter for it at
    // all, while the update sends it as "y".
    v.rejectedToInvoice = true;
    const TJobParams insert = JobWriteParams(v);
    EXPECT_EQ(JobWriteProcedure(v), QStringLiteral("INSERT_JOB"));
    // The first eight names are compared as a sequence, so a swapped pair fails even when all the
    // names are present.
    const QStringList head = jrNames(insert).mid(0, 8);
    EXPECT_EQ(head, (QStringList{"pwkf_id", "padv_book_id", "pmenucode", "pORIGN_ID", "pNOTE_FLAG", "pwkstat_id",
                                 "pcampaign_code", "pworktype_id"}));
    EXPECT_EQ(jrParam(insert, "pcampaign_code").toString(), QStringLiteral("KAMP1"));
    // Null here also proves that the parameter is in the list, since an absent one would come back
    // as the non-null marker text.
    EXPECT_TRUE(jrParam(insert, "padv_book_id").isNull());
    EXPECT_TRUE(jrParam(insert, "pinstrument_id").isNull());
    EXPECT_EQ(jrParam(insert, "pjob_item_no").toInt(), 3);
    EXPECT_TRUE(jrParam(insert, "PJOB_TYPE_ID").isNull());
    EXPECT_EQ(jrParam(insert, "PJOB_TYPE_1_ID").toInt(), 1);
    EXPECT_EQ(jrParam(insert, "prejected_to_invoice").toString(), QStringLiteral("<absent>"));
    // The parameter is sent with an empty text. Its name differs between the two procedures:
    // "Classification" for the insert, "pClassification" for the update.
    EXPECT_EQ(jrParam(insert, "Classification").toString(), QString());
    EXPECT_EQ(jrParam(insert, "pMeasure_RejectionReason").toString(), QStringLiteral("<absent>"));
    EXPECT_EQ(jrNames(insert).last(), QStringLiteral("pcommit"));

    // A job id switches the procedure to UPDATE_JOB, and with it the leading parameters, which now
    // start with the job id.
    v.jobId = 55;
    // The insert, made without this flag, left the rejection reason out; with the flag and a text
    // the update carries it.
    v.rejectionShown = true;
    v.rejectionReason = QStringLiteral("Az ügyfél nem kérte");
    const TJobParams update = JobWriteParams(v);
    EXPECT_EQ(JobWriteProcedure(v), QStringLiteral("UPDATE_JOB"));
    EXPECT_EQ(jrNames(update).mid(0, 3), (QStringList{"pjob_id", "porign_id", "pwkstat_id"}));
    EXPECT_EQ(jrParam(update, "prejected_to_invoice").toString(), QStringLiteral("y"));
    EXPECT_EQ(jrParam(update, "pClassification").toString(), QString());
    EXPECT_EQ(jrParam(update, "pMeasure_RejectionReason").toString(), QStringLiteral("Az ügyfél nem kérte"));
    // The split follows the reasons, the classification the split.
    const QStringList n = jrNames(update);
    EXPECT_LT(n.indexOf(QStringLiteral("prepairpaused")), n.indexOf(QStringLiteral("pcustpay_part")));
    EXPECT_LT(n.indexOf(QStringLiteral("pgatherer_labour")), n.indexOf(QStringLiteral("pClassification")));
}

TEST(JobRules, WorkerSplitShares)
{
    // The share of the row plus what the other rows already hold may reach 100 but not pass it:
    // 33.34 + 66.66 is accepted, 33.35 + 66.66 makes 100.01 and is refused with 1004542. A share
    // of zero or less has its own refusal, 1004536, and a zero third argument gives 1000744.
    EXPECT_EQ(JobSplitRowRefusal(60, 0, 11), 0);
    EXPECT_EQ(JobSplitRowRefusal(10, 100, 11), 1004542);
    EXPECT_EQ(JobSplitRowRefusal(33.34, 66.66, 11), 0);
    EXPECT_EQ(JobSplitRowRefusal(33.35, 66.66, 11), 1004542);
    EXPECT_EQ(JobSplitRowRefusal(0, 0, 11), 1004536);
    EXPECT_EQ(JobSplitRowRefusal(-5, 0, 11), 1004536);
    EXPECT_EQ(JobSplitRowRefusal(20, 0, 0), 1000744);
    // The preset is what is left up to 100: 100 - 70 = 30, and 100 - 66.66 = 33.34.
    EXPECT_DOUBLE_EQ(JobSplitPreset(70), 30);
    EXPECT_DOUBLE_EQ(JobSplitPreset(33.33 + 33.33), 33.34);
    EXPECT_TRUE(JobSplitOpen(90));
    // Three thirds rounded to two decimals make 100, so the split counts as complete. The sum is
    // built from binary fractions, and the answer must not hang on their rounding.
    EXPECT_FALSE(JobSplitOpen(33.33 + 33.33 + 33.34));
}

TEST(JobRules, ItemIdsGoInBatchesUnder2000Characters)
{
    // Six-digit ids make the sizes predictable: n ids joined with commas take 7n - 1 characters.
    // 285 ids take 1994, while 286 would take 2001, over the limit of 1999. The remaining 15 go
    // into the second batch.
    QList<int> ids;
    for (int i = 0; i < 300; ++i)
        ids << 100000 + i;
    const QList<QList<int>> batches = JobIdBatches(ids);
    ASSERT_EQ(batches.size(), 2);
    EXPECT_EQ(batches.at(0).size(), 285);
    EXPECT_EQ(batches.at(1).size(), 15);
    EXPECT_LE(JobIdList(batches.at(0)).length(), 1999);
    // Adding the next id would break the limit, which shows that a batch is filled as far as it
    // goes before a new one starts.
    EXPECT_GT(JobIdList(batches.at(0) + QList<int>{batches.at(1).first()}).length(), 1999);
    EXPECT_EQ(batches.at(1).first(), 100285);
    EXPECT_EQ(JobIdList({7, 8, 9}), QStringLiteral("7,8,9"));
    EXPECT_TRUE(JobIdBatches({}).isEmpty());
    // The second argument is a length in characters, not a count of ids: "1,2" fills the three
    // characters, so 3 needs a batch of its own.
    EXPECT_EQ(JobIdBatches({1, 2, 3}, 3).size(), 2);
}

TEST(JobRules, ItemRowsWarnedForMissingArticlesAndShortStock)
{
    // Kind 1 with a zero second value is warned even with the third argument false; kind 2 with
    // the same values is not.
    EXPECT_TRUE(JobItemRowWarned(1, 0, false, 2, 0, 1));
    EXPECT_FALSE(JobItemRowWarned(2, 0, false, 2, 0, 1));
    // In status 6 a fifth value of 0.5 against a sixth of 1 is short and warned; 1 against 1 is
    // enough.
    EXPECT_TRUE(JobItemRowWarned(1, 5, true, 6, 0.5, 1));
    EXPECT_FALSE(JobItemRowWarned(1, 5, true, 6, 1, 1));
    // In status 2 a row with 10 and 0 is warned too, so comparing those two values as in status 6
    // is not the whole rule. Status 7 stays quiet even with 0 against 1, and so does a row whose
    // third argument is false.
    EXPECT_TRUE(JobItemRowWarned(1, 5, true, 2, 10, 0));
    EXPECT_FALSE(JobItemRowWarned(1, 5, true, 7, 0, 1));
    EXPECT_FALSE(JobItemRowWarned(1, 5, false, 2, 0, 1));
}

TEST(JobRules, PriceWarningsAssystArgumentsAndFcjRefusals)
{
    // One object is changed step by step through this test, so each expectation depends on the
    // assignments before it. Moving or removing a step changes what the later ones check.
    TJobPriceCheck c;
    c.payTypeId = 1;
    c.status = 4;
    c.estimate = 100000;
    c.grossSum = 100001;
    EXPECT_TRUE(JobPriceWarnings(c).isEmpty()); // tolerance -1: no warning
    // Zero tolerance is a real limit, unlike the default -1: one unit over the estimate already
    // warns.
    c.tolerancePercent = 0;
    EXPECT_EQ(JobPriceWarnings(c), QList<int>{2000010});
    // Ten percent lifts the limit from 100000 to 110000, so 100001 passes and 110001 below does
    // not.
    c.tolerancePercent = 10;
    EXPECT_TRUE(JobPriceWarnings(c).isEmpty());
    c.grossSum = 110001;
    EXPECT_EQ(JobPriceWarnings(c), QList<int>{2000010});
    // No estimate approved: none exceeded.
    c.estimate = 0;
    EXPECT_TRUE(JobPriceWarnings(c).isEmpty());
    c.estimate = 100000;
    // The sum of 110001 is still over the estimate with its tolerance, yet only the tender warning
    // comes back. With a tender value the maximum price is checked in place of the estimate.
    c.tenderValue = true;
    c.maxPrice = 110000;
    EXPECT_EQ(JobPriceWarnings(c), QList<int>{1012427});
    c.payTypeId = 6;
    EXPECT_TRUE(JobPriceWarnings(c).isEmpty());
    // Back to the pay type that warns, so that the empty result that follows is due to status 2
    // alone.
    c.payTypeId = 1;
    c.status = 2;
    EXPECT_TRUE(JobPriceWarnings(c).isEmpty());

    // The quotation marks inside the customer's name are dropped. Each value is a list entry of
    // its own, so names with blanks stay whole, and "-K" and "-k" are two different switches.
    const QStringList args = JobAssystArguments(QStringLiteral("Kovács \"Kft\" Bt."), QStringLiteral("MUN/2024/12"),
                                                QStringLiteral("84500"), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(args, (QStringList{"-ASSYST", "-K", "Kovács Kft Bt.", "-A", "MUN/2024/12", "-k", "84500", "-r",
                                 "Nagy Béla"}));

    // Three kinds of answer: a text id, 0 and -1. The codes -20900 and -20111 must not fall
    // together, so a caller has to treat 0 and -1 separately.
    EXPECT_EQ(JobFcjWriteErrorTextId(-20333), 1012065);
    EXPECT_EQ(JobFcjWriteErrorTextId(-20900), 0);
    EXPECT_EQ(JobFcjWriteErrorTextId(-20111), -1);
}

} // namespace
