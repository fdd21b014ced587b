// The discount record without a screen: the WRITE_DISCOUNT inputs in the procedure's
// order with ids of 0 and unticked values sent empty, what grants nothing, and the
// duplicate rule (the surcharge variant, sites, the edited record itself).

#include "parts/master/discounts/discountrecord.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Exercises three functions on TDiscountValues records filled in memory, with no server or
// session: WriteDiscountParams, DiscountGrantsNothing and DiscountDuplicates. The first test reads
// the parameter list by position for its order and by name, through paramOf, for its values. The
// other two start from a default or shared record and change it a little per case, so a failure
// points to the field that caused it.
QVariant paramOf(const QList<QPair<QString, QVariant>> &params, const char *name)
{
    for (const auto &[n, v] : params)
        if (n == QLatin1String(name))
            return v;
    // An absent name and a parameter sent empty both give an invalid QVariant. Without this
    // failure, a misspelled name would pass the checks that expect an empty value.
    ADD_FAILURE() << "no parameter " << name;
    return QVariant();
}

TEST(DiscountRecord, TheParametersComeInOrderAndEmptyWhereNothingIsGiven)
{
    TDiscountValues v;
    v.headId = 5;
    v.custypeId = 0;
    v.cusId = 0;
    v.catId = 0;
    v.sellDiscount = 10;
    v.ownMarginValue = 7;      // box unticked: not sent
    v.fixedPrice = 1500;       // no part: not sent
    v.fixedPriceService = 900; // neither part nor labour category: not sent
    // The type alone is not sent: it stays empty until a price shift is given, as shiftService is
    // further down.
    v.multiplierType = QStringLiteral("SELL_PRICE");
    const auto params = WriteDiscountParams(v);
    // Stops the test on a wrong count, because the loop below uses the index of params to read
    // expectedOrder, which has 34 names.
    ASSERT_EQ(params.size(), 34);
    // The names are compared with their case, so the mix of p and P prefixes matters here and in
    // paramOf.
    const QStringList expectedOrder{
        "pDISCOUNT_HEAD_ID", "pdiscount_id", "pCUSTYPE_ID", "pCUS_ID", "pcus_firm_flg", "pMARGIN_ID",
        "pMARGIN_RANGE_ID", "pSTATCODE_ID", "pARTGROUP_ID", "ppart_ageing", "pvhc_age_category_id", "pART_ID",
        "pCAR_GUID", "pCAT_ID", "pWORKTYPE_ID", "pSTOCK_ID", "pSELL_DISCOUNT", "pOWN_MARGIN", "pown_margin_imp",
        "pOWN_MARGIN_SERVICE", "pSERVICE_PART_DISC", "pSERVICE_WORK_DISC", "pSERVICE_FCJ_DISC", "PMAX_DISCOUNT",
        "PMAX_DISCOUNT_SERVICE", "PFIXED_PRICE", "PFIXED_PRICE_SERVICE", "PFIXED_PRICE_CURRENCY",
        "psellprice_multiplayer_stock", "psellprice_multiplayer_service", "pprice_multiplier_type",
        "plabour_add_charge", "psite_ids", "prentcar_disc"};
    for (int i = 0; i < params.size(); ++i)
        EXPECT_EQ(params[i].first, expectedOrder[i]) << i;
    for (const char *empty : {"pdiscount_id", "pCUSTYPE_ID", "pCUS_ID", "pCAT_ID", "pOWN_MARGIN", "PFIXED_PRICE",
                              "PFIXED_PRICE_SERVICE", "pprice_multiplier_type", "plabour_add_charge", "psite_ids"})
        EXPECT_FALSE(paramOf(params, empty).isValid()) << empty;
    EXPECT_EQ(paramOf(params, "pSELL_DISCOUNT").toDouble(), 10);

    // Ticked values, a part, a labour category, a price shift and sites.
    v.id = 12;
    // The same record is filled further, so values held back above now go out: the part releases
    // the fixed price 1500, and the service price 900 goes out as well.
    v.artId = 3;
    v.catId = 4;
    v.ownMargin = true;
    // With both boxes ticked the margin value 7 moves to pown_margin_imp, and pOWN_MARGIN stays
    // empty.
    v.importerOwnMargin = true;
    v.shiftService = 2;
    v.surcharge = true;
    v.surchargeValue = 5;
    v.sitesUsed = true;
    // Given as 5, 2 and expected as "2,5": the ids are sent in ascending order, joined by commas.
    v.sites = {5, 2};
    const auto filled = WriteDiscountParams(v);
    EXPECT_EQ(paramOf(filled, "pdiscount_id").toInt(), 12);
    EXPECT_FALSE(paramOf(filled, "pOWN_MARGIN").isValid());
    EXPECT_EQ(paramOf(filled, "pown_margin_imp").toDouble(), 7);
    EXPECT_EQ(paramOf(filled, "PFIXED_PRICE").toDouble(), 1500);
    EXPECT_EQ(paramOf(filled, "PFIXED_PRICE_SERVICE").toDouble(), 900);
    EXPECT_EQ(paramOf(filled, "pprice_multiplier_type").toString(), QStringLiteral("SELL_PRICE"));
    EXPECT_EQ(paramOf(filled, "plabour_add_charge").toDouble(), 5);
    EXPECT_EQ(paramOf(filled, "psite_ids").toString(), QStringLiteral("2,5"));
}

TEST(DiscountRecord, NothingGrantedUnlessAValueOrABoxIsGiven)
{
    TDiscountValues v;
    EXPECT_TRUE(DiscountGrantsNothing(v));
    // Pointers to members let one loop set each value alone on a fresh record, so every one of
    // them must be enough by itself. A new value that grants something belongs in this list.
    double TDiscountValues::*values[] = {&TDiscountValues::sellDiscount, &TDiscountValues::servicePartDisc,
                                         &TDiscountValues::serviceWorkDisc, &TDiscountValues::serviceFcjDisc,
                                         &TDiscountValues::fixedPrice, &TDiscountValues::shiftStock,
                                         &TDiscountValues::shiftService, &TDiscountValues::fixedPriceService,
                                         &TDiscountValues::rentDisc};
    for (auto member : values) {
        TDiscountValues one;
        one.*member = 1;
        EXPECT_FALSE(DiscountGrantsNothing(one));
    }
    // A ticked box counts as a grant even though the value that goes with it is left at its
    // default.
    bool TDiscountValues::*boxes[] = {&TDiscountValues::ownMargin, &TDiscountValues::serviceOwnMargin,
                                      &TDiscountValues::maxDiscount, &TDiscountValues::maxDiscountService,
                                      &TDiscountValues::surcharge};
    for (auto member : boxes) {
        TDiscountValues one;
        one.*member = true;
        EXPECT_FALSE(DiscountGrantsNothing(one));
    }
}

TEST(DiscountRecord, DuplicatesAreLiveOthersWithTheSameConditions)
{
    // The common starting point of both records; a case states only how it departs from this.
    TDiscountValues edited;
    edited.headId = 3;
    edited.custypeId = 7;
    edited.marginId = 2;
    edited.sellDiscount = 5;
    struct Case
    {
        const char *what;
        // The first argument is the edited record, the second the one it is compared with.
        std::function<void(TDiscountValues &, TDiscountValues &)> change;
        bool duplicate;
    } cases[] = {
        {"same conditions", [](TDiscountValues &, TDiscountValues &) {}, true},
        {"other values only", [](TDiscountValues &, TDiscountValues &o) { o.sellDiscount = 9; }, true},
        {"deleted", [](TDiscountValues &, TDiscountValues &o) { o.deleted = true; }, false},
        {"the edited one", [](TDiscountValues &e, TDiscountValues &o) { e.id = o.id = 4; }, false},
        {"other group", [](TDiscountValues &, TDiscountValues &o) { o.headId = 8; }, false},
        {"other margin", [](TDiscountValues &, TDiscountValues &o) { o.marginId = 0; }, false},
        {"other partner type", [](TDiscountValues &, TDiscountValues &o) { o.firmFlag = QStringLiteral("T"); },
         false},
        {"part ageing", [](TDiscountValues &, TDiscountValues &o) { o.partAgeing = true; }, false},
        {"sites differ", [](TDiscountValues &e, TDiscountValues &o) {
             e.sitesUsed = o.sitesUsed = true;
             e.sites = {1};
             o.sites = {2};
         }, false},
        {"same sites", [](TDiscountValues &e, TDiscountValues &o) {
             // The order of the sites does not matter: {1, 2} and {2, 1} are the same condition,
             // while {1} and {2} above are not.
             e.sitesUsed = o.sitesUsed = true;
             e.sites = {1, 2};
             o.sites = {2, 1};
         }, true},
        {"surcharge: same beneficiary, other conditions", [](TDiscountValues &e, TDiscountValues &o) {
             // When both are surcharges, the discount group and the margin no longer count: 9
             // against 3 and 0 against 2 still make a duplicate. The customer type does count, as
             // the next case shows.
             e.surcharge = o.surcharge = true;
             o.headId = 9;
             o.marginId = 0;
         }, true},
        {"surcharge: other customer type", [](TDiscountValues &e, TDiscountValues &o) {
             e.surcharge = o.surcharge = true;
             o.custypeId = 1;
         }, false},
        {"surcharge against a discount without one", [](TDiscountValues &e, TDiscountValues &) {
             // Only one side is a surcharge, so they are no duplicates although all their
             // conditions agree.
             e.surcharge = true;
         }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh copies for each case, so that no change carries over to the next.
        TDiscountValues e = edited, o = edited;
        // Set before the change runs, because the case of the edited record itself overwrites both
        // ids with 4.
        o.id = 99;
        c.change(e, o);
        EXPECT_EQ(DiscountDuplicates(e, o), c.duplicate);
    }
}

} // namespace
