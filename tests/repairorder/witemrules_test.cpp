// The work item editor's rules without a window: the pricing customer, what each kind
// shows, the quantity lock, the price floor of the maximum discount, the decimals of a
// XENTRY quantity and the parameters of the item's write.

#include "repairorder/core/witemrules.h"

#include <gtest/gtest.h>

using namespace qiro::repairorder;

namespace {

// Finds the first parameter of exactly this name, case included. A missing one gives the text
// "<absent>" and not a null QVariant, because the tests have to tell a parameter left out from one
// that is passed as null.
QVariant wrParam(const TWitemParams &params, const char *name)
{
    for (const auto &p : params)
        if (p.first == QLatin1String(name))
            return p.second;
    return QStringLiteral("<absent>");
}

TEST(WitemRules, PricingCustomerAndKindLayout)
{
    // A first argument other than 0 wins outright. Otherwise SK, in either case of letters, gives
    // the third argument, 5, while HU gives the fifth, 4. In the last call the fifth is 0, so the
    // final argument, 1, is the fallback.
    EXPECT_EQ(WitemPricingCustomer(9, 2, 5, QStringLiteral("SK"), 4, 1), 9);
    EXPECT_EQ(WitemPricingCustomer(0, 2, 5, QStringLiteral("sk"), 4, 1), 5);
    EXPECT_EQ(WitemPricingCustomer(0, 2, 5, QStringLiteral("HU"), 4, 1), 4);
    EXPECT_EQ(WitemPricingCustomer(0, 1, 5, QStringLiteral("CZ"), 0, 1), 1);

    // A text line has a memo and no values.
    EXPECT_TRUE(WitemKindLayoutOf(WitemText).memo);
    EXPECT_FALSE(WitemKindLayoutOf(WitemText).values);
    EXPECT_EQ(WitemKindLayoutOf(WitemLabour).maxQuantity, 999);
    EXPECT_TRUE(WitemKindLayoutOf(WitemSubcontract).summaryType);
    // These kinds need a booking; labour, checked below, does not.
    for (int kind : {3, 4, 7})
        EXPECT_TRUE(WitemKindLayoutOf(kind).bookingRequired) << kind;
    EXPECT_FALSE(WitemKindLayoutOf(WitemLabour).bookingRequired);
    // The two part kinds differ here: only the one kept in stock shows stock quantities.
    EXPECT_TRUE(WitemKindLayoutOf(WitemPart).stockQuantities);
    EXPECT_FALSE(WitemKindLayoutOf(WitemPartNoStock).stockQuantities);
}

// A part is open only while its quantity exceeds what is reserved and issued: 4 against 2 + 1 is
// open, 3 against 3 is locked. Status 8 locks a part even when 4 stands against 0, but labour only
// locks at 9. The kinds 10 and 5 stay open at status 9.
TEST(WitemRules, QuantityLock)
{
    struct Case
    {
        // Shown when a case fails, since the numbers alone would not tell which rule broke.
        const char *what;
        int kind, jobStatus;
        double quantity, reserved, issued;
        bool isNew, labourTimeModifiable;
        QString labourCode;
        bool locked;
    } cases[] = {
        {"part above reserved + issued", 1, 5, 4, 2, 1, false, true, {}, false},
        {"part at reserved + issued", 1, 5, 3, 2, 1, false, true, {}, true},
        {"part, job status 8", 1, 8, 4, 0, 0, false, true, {}, true},
        {"labour at status 8", 2, 8, 1, 0, 0, false, true, {}, false},
        {"labour at status 9", 2, 9, 1, 0, 0, false, true, {}, true},
        {"part without stock", 10, 9, 1, 0, 0, false, true, {}, false},
        {"new text line", 8, 2, 0, 0, 0, true, true, {}, true},
        {"new other cost", 5, 9, 0, 0, 0, true, true, {}, false},
        {"fixed labour code time", 2, 2, 1.5, 0, 0, false, false, QStringLiteral("121004"), true},
        {"labour code with quantity 0", 2, 2, 0, 0, 0, false, false, QStringLiteral("121004"), false},
    };
    for (const Case &c : cases) {
        // A new state for each case, so the fields the table does not list, contentFixed and
        // summaryType, keep their defaults and nothing carries over from the case before.
        TWitemLockState s;
        s.kind = c.kind;
        s.jobStatus = c.jobStatus;
        s.quantity = c.quantity;
        s.reserved = c.reserved;
        s.issued = c.issued;
        s.isNew = c.isNew;
        s.labourTimeModifiable = c.labourTimeModifiable;
        // A labour code with a time that may not be modified locks 1.5 hours, yet leaves quantity
        // 0 open: a code without a time still needs one typed in.
        s.labourCode = c.labourCode;
        EXPECT_EQ(WitemQuantityLocked(s), c.locked) << c.what;
    }
    TWitemLockState fixed;
    fixed.kind = 2;
    // Enough to lock a labour line on its own, with no status or labour code set.
    fixed.contentFixed = true;
    EXPECT_TRUE(WitemQuantityLocked(fixed));
    TWitemLockState labourSummary;
    labourSummary.kind = 4;
    // A summary line of type "L" follows the labour rule: a time that may not be modified locks it
    // even without a labour code.
    labourSummary.summaryType = QStringLiteral("L");
    labourSummary.labourTimeModifiable = false;
    EXPECT_TRUE(WitemQuantityLocked(labourSummary));
}

TEST(WitemRules, NetValueAndPriceFloor)
{
    // Quantity times price less the discount in percent, rounded to the given decimals: 1.5 *
    // 16000 is 24000, less 10 % is 21600. A half rounds up, so 10.005 becomes 10.01.
    EXPECT_DOUBLE_EQ(WitemNetValue(3, 33.33, 0, 2), 99.99);
    EXPECT_DOUBLE_EQ(WitemNetValue(1.5, 16000, 10, 2), 21600);
    EXPECT_DOUBLE_EQ(WitemNetValue(1, 10.005, 0, 2), 10.01);

    // The floor is the list price less the maximum discount, 100 - 10 % = 90. The answer is a
    // message number, or 0 if the price may stand: 89 is refused, 90 exactly is accepted.
    TWitemFloorState s;
    s.kind = WitemPart;
    s.payTypeId = 1;
    s.quantity = 1;
    s.priceAtOpen = 100;
    s.listPrice = 100;
    s.maxDiscount = 10;
    s.price = 89;
    EXPECT_EQ(WitemPriceFloorRefusal(s), 2000005);
    s.price = 90;
    EXPECT_EQ(WitemPriceFloorRefusal(s), 0);
    // Warranty and internal jobs and fees are not held to the floor.
    s.price = 50;
    s.payTypeId = 3;
    EXPECT_EQ(WitemPriceFloorRefusal(s), 0);
    // Back to the pay type that was held to the floor, so at the same price of 50 only the kind
    // can explain the 0.
    s.payTypeId = 1;
    s.kind = WitemAuthorityFee;
    EXPECT_EQ(WitemPriceFloorRefusal(s), 0);

    // The price equals the list price here, so the floor itself cannot refuse. What is left is the
    // rule for a discount given by hand, which answers with a number of its own.
    TWitemFloorState d;
    d.kind = WitemLabour;
    d.payTypeId = 1;
    // The discount is checked even without a quantity: 15 above the maximum of 10 is refused, 10
    // itself is not.
    d.quantity = 0;
    d.price = 100;
    d.priceAtOpen = 100;
    d.listPrice = 100;
    d.maxDiscount = 10;
    d.manualDiscountRule = true;
    d.discount = 15;
    EXPECT_EQ(WitemPriceFloorRefusal(d), 2000006);
    d.discount = 10;
    EXPECT_EQ(WitemPriceFloorRefusal(d), 0);
    d.quantity = 2;
    d.discount = 11;
    EXPECT_EQ(WitemPriceFloorRefusal(d), 2000006);
    // The same 11 % passes once the rule is off, which shows that the refusal came from it alone.
    d.manualDiscountRule = false;
    EXPECT_EQ(WitemPriceFloorRefusal(d), 0);
}

// Labour takes one decimal and a part two: 1.25 is too fine for labour and fits a part, 1.255 fits
// neither.
TEST(WitemRules, XentryDecimalsAndSummaryCodes)
{
    EXPECT_FALSE(WitemDecimalsWithin(1.25, WitemXentryDecimals(WitemLabour)));
    EXPECT_TRUE(WitemDecimalsWithin(1.5, WitemXentryDecimals(WitemLabour)));
    EXPECT_TRUE(WitemDecimalsWithin(1.25, WitemXentryDecimals(WitemPart)));
    EXPECT_FALSE(WitemDecimalsWithin(1.255, WitemXentryDecimals(WitemPart)));
    // Code and index have to convert back into each other for the three summary types. An unknown
    // code is not an error but falls to the last index, 2.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WitemSummaryIndex(WitemSummaryCode(i)), i);
    EXPECT_EQ(WitemSummaryIndex(QStringLiteral("X")), 2);
}

// One set of values is written first as an insert and then as an update. The second half keeps
// what the first has set unless it is overwritten, so the memo is still in the values when the
// labour line is written.
TEST(WitemRules, WriteParameters)
{
    TWitemWriteValues v;
    v.procedure = QStringLiteral("insert_jobitem");
    v.jobId = 7;
    v.kind = WitemText;
    v.memo = QStringLiteral("Szöveg");
    v.supplierOrderType = 16;
    TWitemParams p = WitemWriteParams(v);
    // The position counts as well as the name: an insert starts with the job's id, an update with
    // the item's.
    EXPECT_EQ(p.first().first, QStringLiteral("pJOB_ID"));
    // Sent with the insert only; the update has to leave it out altogether.
    EXPECT_EQ(wrParam(p, "pRESERVE").toInt(), 100);
    // Null but present: wrParam would answer with a text if it were missing.
    EXPECT_TRUE(wrParam(p, "porderhead").isNull());
    EXPECT_EQ(wrParam(p, "pmemo").toString(), QStringLiteral("Szöveg"));
    // Without a part the supplier order type goes empty and the order type by the 16 rule.
    EXPECT_TRUE(wrParam(p, "psup_order_type").isNull());
    // Supplier order type 16 gives "0", while the 5 used for the update below gives "1".
    EXPECT_EQ(wrParam(p, "porder_type").toString(), QStringLiteral("0"));
    EXPECT_TRUE(wrParam(p, "pitem_no").isNull());
    // No fixed labour price is set yet, so this is 0 and not null.
    EXPECT_EQ(wrParam(p, "pfix_price").toDouble(), 0.0);

    v.procedure = QStringLiteral("update_jobitem");
    v.itemId = 31;
    v.kind = WitemLabour;
    v.supplierOrderType = 5;
    v.labourPriceFromCode = true;
    v.labourPriceFixed = true;
    v.netValue = 12000;
    p = WitemWriteParams(v);
    // Absent, not null, although jobId still holds 7.
    EXPECT_EQ(wrParam(p, "pJOB_ID").toString(), QStringLiteral("<absent>"));
    EXPECT_EQ(p.first().first, QStringLiteral("pWITEM_ID"));
    EXPECT_EQ(wrParam(p, "from_client").toString(), QStringLiteral("y"));
    // The values still hold "Szöveg", but a labour line does not send it.
    EXPECT_TRUE(wrParam(p, "pmemo").isNull());
    EXPECT_EQ(wrParam(p, "porder_type").toString(), QStringLiteral("1"));
    // With the labour price fixed, the net value goes out as the fixed price.
    EXPECT_EQ(wrParam(p, "pfix_price").toDouble(), 12000.0);
    EXPECT_EQ(wrParam(p, "plab_price_from_lab_code").toString(), QStringLiteral("y"));
    EXPECT_EQ(wrParam(p, "pRESERVE").toString(), QStringLiteral("<absent>"));
}

} // namespace

namespace {

TEST(WitemLabourRules, DescriptionCutCodesStrippedAndMarkedHoursMultiplied)
{
    // 10 characters of code, a blank and 100 of name make 111, cut to 80. The code stays whole at
    // the front and the name loses its end.
    const QString code = QStringLiteral("0123456789");
    const QString name(100, u'x');
    const QString description = WitemLabourDescription(code, name);
    EXPECT_EQ(description.length(), 80);
    EXPECT_TRUE(description.startsWith(code + u' '));
    // The blank after the name is trimmed.
    EXPECT_EQ(WitemLabourDescription(QStringLiteral("K1"), QStringLiteral("Szerviz ")), QStringLiteral("K1 Szerviz"));

    // Both codes are the same here and the text holds it once, so it is taken off once together
    // with the blank after it.
    EXPECT_EQ(WitemStripLabourCodes(QStringLiteral("121004 Olajszűrő csere"), QStringLiteral("121004"),
                                    QStringLiteral("121004")),
              QStringLiteral("Olajszűrő csere"));
    EXPECT_EQ(WitemStripLabourCodes(QStringLiteral("AB12 K7 Fék"), QStringLiteral("AB12"), QStringLiteral("K7")),
              QStringLiteral("Fék"));
    // Empty codes leave the text as it is.
    EXPECT_EQ(WitemStripLabourCodes(QStringLiteral("Fék"), QString(), QString()), QStringLiteral("Fék"));

    // The same code given twice gets a single marker, not "K7**".
    EXPECT_EQ(WitemMarkLabourCodes(QStringLiteral("K7 Fék"), QStringLiteral("K7"), QStringLiteral("K7"),
                                   QStringLiteral("*")),
              QStringLiteral("K7* Fék"));
    EXPECT_EQ(WitemMarkLabourCodes(QStringLiteral("AB12 K7 Fék"), QStringLiteral("AB12"), QStringLiteral("K7"),
                                   QStringLiteral("*")),
              QStringLiteral("AB12* K7* Fék"));
    // Marked once, a second change keeps one marker.
    EXPECT_EQ(WitemMarkLabourCodes(QStringLiteral("K7* Fék"), QStringLiteral("K7"), QString(), QStringLiteral("*")),
              QStringLiteral("K7* Fék"));

    // 1.5 * 1.2 = 1.8, but only for a marked line; without the flag the multiplier is ignored.
    EXPECT_DOUBLE_EQ(WitemLabourHours(1.5, true, 1.2, 1), 1.8);
    EXPECT_DOUBLE_EQ(WitemLabourHours(1.5, false, 1.2, 1), 1.5);
    // The last argument is the number of decimals, and rounding applies without a multiplier too:
    // 1.25 becomes 1.3.
    EXPECT_DOUBLE_EQ(WitemLabourHours(1.25, false, 1, 1), 1.3);
    // A multiplier of 0 counts as none, otherwise the hours would be wiped out.
    EXPECT_DOUBLE_EQ(WitemLabourHours(1.5, true, 0, 1), 1.5);
}

TEST(WitemLabourRules, WorkersShareTheQuantity)
{
    // 2 hours with one worker at 1 hour: 50 % are left and 50 % is the most a row takes.
    EXPECT_DOUBLE_EQ(WitemWorkerPercentLeft(2, 1, 0), 50);
    // The answer is 0 or a message number. A hundredth above the limit is tolerated, so a
    // percentage rounded to two decimals is not refused: 50.01 passes, 50.02 does not.
    EXPECT_EQ(WitemWorkerRowRefusal(11, 50, 50), 0);
    EXPECT_EQ(WitemWorkerRowRefusal(11, 50.01, 50), 0);
    EXPECT_EQ(WitemWorkerRowRefusal(11, 50.02, 50), 1004542);
    // A row without a worker and a row without a percentage are refused with different messages.
    EXPECT_EQ(WitemWorkerRowRefusal(0, 50, 50), 1000744);
    EXPECT_EQ(WitemWorkerRowRefusal(11, 0, 50), 1004536);
    // A modified row's limit counts its own time back in.
    EXPECT_DOUBLE_EQ(WitemWorkerPercentLeft(2, 2, 1), 50);
    // Without a quantity there is nothing to divide by, and the answer is 0.
    EXPECT_DOUBLE_EQ(WitemWorkerPercentLeft(0, 0, 0), 0);
    EXPECT_TRUE(WitemNewWorkerAllowed(2, 1));
    // The 0.0005 hours left count as nothing, so rounding remains do not invite another worker.
    EXPECT_FALSE(WitemNewWorkerAllowed(2, 1.9995));
    // A line without a quantity yet may still get its worker.
    EXPECT_TRUE(WitemNewWorkerAllowed(0, 0));
    // 60 % of 1.5 hours.
    EXPECT_DOUBLE_EQ(WitemWorkerTime(1.5, 60), 0.9);
    // 2 -> 3 hours with 2 hours divided: the divided time becomes 3.
    EXPECT_DOUBLE_EQ(WitemDividedAfterChange(3, 2, 2), 3);
    // The divided time grows in proportion: 1 of 2 hours was divided, so 1.5 of 3 are.
    EXPECT_DOUBLE_EQ(WitemDividedAfterChange(3, 1, 2), 1.5);
}

TEST(WitemLabourRules, CategoryPriceByPayType)
{
    // One set of prices serves all pay types, so each result shows which of them was used. The
    // state is changed step by step, and a flag stays set until it is reset.
    TWitemCategoryPrice c;
    c.payTypeId = 1;
    c.hourPrice = 100;
    c.guarCost = 80;
    c.selfCost = 50;
    c.internalMultiplier = 10;
    c.addCharge = 20;
    // The list price with its surcharge: 100 + 20 % = 120. listPrice keeps the 100 without it.
    TWitemPriceResult r = WitemCategoryPrice(c);
    EXPECT_TRUE(r.fromList);
    EXPECT_DOUBLE_EQ(r.price, 120);
    EXPECT_DOUBLE_EQ(r.listPrice, 100);
    // An internal job is priced from its own cost, 50 + 10 % = 55, and the surcharge of 20 plays
    // no part. With internalListPrice set it is priced like pay type 1 again.
    c.payTypeId = 6;
    r = WitemCategoryPrice(c);
    EXPECT_FALSE(r.fromList);
    EXPECT_DOUBLE_EQ(r.price, 55);
    c.internalListPrice = true;
    EXPECT_DOUBLE_EQ(WitemCategoryPrice(c).price, 120);
    c.payTypeId = 3;
    // Switched off again, so that 55 for pay type 3 also comes from the own cost.
    c.internalListPrice = false;
    EXPECT_DOUBLE_EQ(WitemCategoryPrice(c).price, 55);
    // The warranty cost is taken as it is: 80, with neither the multiplier nor the surcharge.
    c.useGuarCost = true;
    EXPECT_DOUBLE_EQ(WitemCategoryPrice(c).price, 80);
    // A negative discount of 10 % on a list price of 100 becomes a fixed price of 110.
    EXPECT_DOUBLE_EQ(WitemNegativeDiscountPrice(100, -10), 110);
    // 109.989 rounded to two decimals.
    EXPECT_DOUBLE_EQ(WitemNegativeDiscountPrice(99.99, -10), 109.99);
}

TEST(WitemLabourRules, SubcontractorInvoicesShareTheValue)
{
    // One hundredth still free is enough for another invoice; a value fully used up is not.
    EXPECT_TRUE(WitemNewInvoiceAllowed(10000, 9999.99));
    EXPECT_FALSE(WitemNewInvoiceAllowed(10000, 10000));
    // A value of 0 does not block the first invoice, although nothing is left to share.
    EXPECT_TRUE(WitemNewInvoiceAllowed(0, 0));
    EXPECT_DOUBLE_EQ(WitemInvoiceRowLimit(10000, 6000, 0), 4000);
    // All 10000 are invoiced, but the 4000 of the row being changed are counted back in, so it may
    // keep its amount.
    EXPECT_DOUBLE_EQ(WitemInvoiceRowLimit(10000, 10000, 4000), 4000);
    // 0.005 above a limit passes, 0.02 does not.
    EXPECT_FALSE(WitemAboveLimit(4000.005, 4000));
    EXPECT_TRUE(WitemAboveLimit(4000.02, 4000));
}

// The arguments are the lines written, the limit and whether the first warning was already given.
// A limit of 0 means no limit. 1 warns past the half and is given once; 2 reports more lines than
// allowed and comes in spite of the earlier warning.
TEST(WitemRules, MemoLineLimit)
{
    EXPECT_EQ(WitemMemoLineWarning(3, 0, false), 0);
    EXPECT_EQ(WitemMemoLineWarning(3, 5, false), 1); // past half (2) the first time
    EXPECT_EQ(WitemMemoLineWarning(3, 5, true), 0);
    // Half of 5 is taken as the whole number 2, so two lines are not past it yet, but three are.
    EXPECT_EQ(WitemMemoLineWarning(2, 5, false), 0);
    EXPECT_EQ(WitemMemoLineWarning(6, 5, true), 2);
    // Exactly at the limit is still allowed.
    EXPECT_EQ(WitemMemoLineWarning(5, 5, true), 0);
}

// Neighbouring cases mostly differ in one input, so a failure points to the rule behind it. With
// kind 4 and pay type 2, for instance, the Czech-Slovak group appears for gatherer 7 and is gone
// for 0.
TEST(WitemRules, WarrantyFieldsByKindPayTypeBrandAndInstallation)
{
    struct
    {
        int kind, payType, gatherer;
        bool mercedes, ows;
        // The brand is compared without regard to case: "hyundai" opens the same group as
        // "HYUNDAI". The country alone is not enough, as the CZ case with FORD and no OWS shows
        // nothing.
        const char *country, *brand;
        // Mercedes group, its order panel, condition code, Czech-Slovak group, its causal
        // box, its category, the category as subcontractor code.
        bool mb, order, cc, czsk, causal, category, subcontractor;
    } cases[] = {
        {1, 3, 0, true, false, "HU", "MERCEDES-BENZ", true, true, false, false, false, false, false},
        {2, 5, 0, true, false, "HU", "MERCEDES-BENZ", true, false, false, false, false, false, false},
        {1, 1, 0, true, false, "HU", "MERCEDES-BENZ", false, false, false, false, false, false, false},
        {3, 3, 0, true, false, "HU", "MERCEDES-BENZ", false, false, false, false, false, false, false},
        {1, 1, 0, false, true, "HU", "FORD", false, false, true, false, false, false, false},
        {1, 3, 0, false, true, "SK", "FORD", false, false, false, true, true, false, false},
        {2, 3, 0, false, true, "SK", "FORD", false, false, false, true, false, true, false},
        {4, 2, 7, false, true, "SK", "FORD", false, false, false, true, false, true, false},
        {4, 2, 0, false, true, "SK", "FORD", false, false, false, false, false, false, false},
        {1, 5, 0, false, false, "CZ", "FORD", false, false, false, false, false, false, false},
        {1, 5, 0, false, false, "CZ", "hyundai", false, false, false, true, false, false, false},
        {3, 5, 0, false, false, "CZ", "HYUNDAI", false, false, false, true, false, true, true},
        {2, 5, 0, false, false, "SK", "HYUNDAI", false, false, false, true, false, false, false},
    };
    for (const auto &c : cases) {
        const TWitemWarrantyView v =
            WitemWarrantyViewOf(c.kind, c.payType, c.gatherer, c.mercedes, c.ows, QString::fromLatin1(c.country),
                                QString::fromLatin1(c.brand));
        // The inputs put together as a label, as the seven checks below would otherwise not tell
        // which case failed.
        const std::string at = std::to_string(c.kind) + "/" + std::to_string(c.payType) + "/" + c.country + "/" +
                               c.brand;
        EXPECT_EQ(v.mercedesGroup, c.mb) << at;
        EXPECT_EQ(v.mercedesOrderPanel, c.order) << at;
        EXPECT_EQ(v.conditionCode, c.cc) << at;
        EXPECT_EQ(v.czskGroup, c.czsk) << at;
        EXPECT_EQ(v.czskCausalPart, c.causal) << at;
        EXPECT_EQ(v.czskCategory, c.category) << at;
        EXPECT_EQ(v.subcontractorCode, c.subcontractor) << at;
    }
    // The same text is cut by kind: six characters for labour, four for a part.
    EXPECT_EQ(WitemWarrantyCategoryValue(WitemLabour, QStringLiteral("ABCDEFGH")), QStringLiteral("ABCDEF"));
    EXPECT_EQ(WitemWarrantyCategoryValue(WitemPart, QStringLiteral("ABCDEFGH")), QStringLiteral("ABCD"));
}

} // namespace
