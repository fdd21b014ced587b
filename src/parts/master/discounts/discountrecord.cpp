/*
 * Turns the values of one discount into the named inputs of WRITE_DISCOUNT and answers two
 * questions about them: whether they grant anything and whether a stored discount has the same
 * conditions. The functions are free of state and work only on what they are given. The site list
 * has one sorted text form, which serves both as a procedure input and for comparing two
 * discounts.
 */
#include "parts/master/discounts/discountrecord.h"

#include <QStringList>

#include <algorithm>

namespace {

// Negative ids are sent as empty too. Fields where a negative id must get through are tested
// against 0 in WriteDiscountParams instead.
QVariant drId(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant drText(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// Sorts a copy by number, so the same sites in another order give the same text: {12, 3} and {3,
// 12} both become "3,12". DiscountDuplicates relies on this.
QString DiscountSiteText(const QList<int> &sites)
{
    QList<int> sorted = sites;
    std::sort(sorted.begin(), sorted.end());
    QStringList out;
    for (int id : sorted)
        out << QString::number(id);
    return out.join(u',');
}

// Drops empty parts, texts that are no positive number, and repeats: "5, 3,,x,5" gives 3 and 5.
QList<int> DiscountSites(const QString &text)
{
    QList<int> out;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        if (const int id = part.trimmed().toInt(); id > 0 && !out.contains(id))
            out << id;
    std::sort(out.begin(), out.end());
    return out;
}

// Values with a switch are sent whenever the switch is on, even if they are 0, and as empty when
// it is off. A maximum discount of 0 is thus different from having no maximum.
QList<QPair<QString, QVariant>> WriteDiscountParams(const TDiscountValues &v)
{
    // The multiplier type has a default text, so it is sent only when one of the two shifts is not
    // 0; otherwise every discount would carry a type without a shift.
    const bool shifted = v.shiftStock != 0 || v.shiftService != 0;
    return {
        {QStringLiteral("pDISCOUNT_HEAD_ID"), v.headId},
        {QStringLiteral("pdiscount_id"), drId(v.id)},
        {QStringLiteral("pCUSTYPE_ID"), drId(v.custypeId)},
        {QStringLiteral("pCUS_ID"), v.cusId != 0 ? QVariant(v.cusId) : QVariant()},
        {QStringLiteral("pcus_firm_flg"), drText(v.firmFlag)},
        {QStringLiteral("pMARGIN_ID"), drId(v.marginId)},
        {QStringLiteral("pMARGIN_RANGE_ID"), drId(v.marginRangeId)},
        {QStringLiteral("pSTATCODE_ID"), drId(v.statcodeId)},
        {QStringLiteral("pARTGROUP_ID"), drId(v.artgroupId)},
        {QStringLiteral("ppart_ageing"), QVariant()},
        {QStringLiteral("pvhc_age_category_id"), drId(v.vhcAgeId)},
        {QStringLiteral("pART_ID"), drId(v.artId)},
        {QStringLiteral("pCAR_GUID"), v.carGuid},
        {QStringLiteral("pCAT_ID"), v.catId != 0 ? QVariant(v.catId) : QVariant()},
        {QStringLiteral("pWORKTYPE_ID"), v.worktypeId != 0 ? QVariant(v.worktypeId) : QVariant()},
        {QStringLiteral("pSTOCK_ID"), drId(v.stockId)},
        {QStringLiteral("pSELL_DISCOUNT"), v.sellDiscount},
        {QStringLiteral("pOWN_MARGIN"), v.ownMargin && !v.importerOwnMargin ? QVariant(v.ownMarginValue) : QVariant()},
        {QStringLiteral("pown_margin_imp"), v.ownMargin && v.importerOwnMargin ? QVariant(v.ownMarginValue) : QVariant()},
        {QStringLiteral("pOWN_MARGIN_SERVICE"), v.serviceOwnMargin ? QVariant(v.serviceOwnMarginValue) : QVariant()},
        {QStringLiteral("pSERVICE_PART_DISC"), v.servicePartDisc},
        {QStringLiteral("pSERVICE_WORK_DISC"), v.serviceWorkDisc},
        {QStringLiteral("pSERVICE_FCJ_DISC"), v.serviceFcjDisc},
        {QStringLiteral("PMAX_DISCOUNT"), v.maxDiscount ? QVariant(v.maxDiscountValue) : QVariant()},
        {QStringLiteral("PMAX_DISCOUNT_SERVICE"), v.maxDiscountService ? QVariant(v.maxDiscountServiceValue) : QVariant()},
        {QStringLiteral("PFIXED_PRICE"), v.fixedPrice != 0 && v.artId > 0 ? QVariant(v.fixedPrice) : QVariant()},
        {QStringLiteral("PFIXED_PRICE_SERVICE"),
         v.fixedPriceService != 0 && (v.catId != 0 || v.artId > 0) ? QVariant(v.fixedPriceService) : QVariant()},
        {QStringLiteral("PFIXED_PRICE_CURRENCY"), v.currency},
        {QStringLiteral("psellprice_multiplayer_stock"), v.shiftStock},
        {QStringLiteral("psellprice_multiplayer_service"), v.shiftService},
        {QStringLiteral("pprice_multiplier_type"), shifted ? drText(v.multiplierType) : QVariant()},
        {QStringLiteral("plabour_add_charge"), v.surcharge ? QVariant(v.surchargeValue) : QVariant()},
        {QStringLiteral("psite_ids"), v.sitesUsed ? drText(DiscountSiteText(v.sites)) : QVariant()},
        {QStringLiteral("prentcar_disc"), v.rentDisc},
    };
}

// A switched-on value counts as a grant even at 0, in line with how WriteDiscountParams sends it.
// Negative amounts count too, since only an exact 0 is nothing. A new kind of discount has to be
// added here, or a record with only that kind would be taken as empty.
bool DiscountGrantsNothing(const TDiscountValues &v)
{
    const double values[] = {v.sellDiscount, v.servicePartDisc, v.serviceWorkDisc, v.serviceFcjDisc, v.fixedPrice,
                             v.shiftStock,   v.shiftService,    v.fixedPriceService, v.rentDisc};
    const bool allZero = std::all_of(std::begin(values), std::end(values), [](double d) { return d == 0; });
    return allZero && !v.ownMargin && !v.serviceOwnMargin && !v.maxDiscount && !v.maxDiscountService && !v.surcharge;
}

// A new discount has id 0, so no stored record is skipped as being itself. The sites are compared
// only if the edited discount uses them.
bool DiscountDuplicates(const TDiscountValues &edited, const TDiscountValues &other)
{
    if (other.deleted || (edited.id > 0 && other.id == edited.id))
        return false;
    if (edited.sitesUsed && DiscountSiteText(edited.sites) != DiscountSiteText(other.sites))
        return false;
    // A surcharge is matched only against other surcharges, by customer type and customer: one for
    // customer type 4 duplicates another for type 4 with the same customer, even if their margins
    // differ.
    if (edited.surcharge)
        return other.surcharge && other.custypeId == edited.custypeId && other.cusId == edited.cusId;
    // Every condition must agree, including those left at 0, so a general discount does not
    // duplicate a narrower one. A stored record with part ageing never matches, because the edited
    // values are written without it.
    return !other.surcharge && !other.partAgeing && other.headId == edited.headId &&
           other.statcodeId == edited.statcodeId && other.artgroupId == edited.artgroupId &&
           other.catId == edited.catId && other.worktypeId == edited.worktypeId &&
           other.custypeId == edited.custypeId && other.marginId == edited.marginId &&
           other.marginRangeId == edited.marginRangeId && other.stockId == edited.stockId &&
           other.carGuid.trimmed() == edited.carGuid.trimmed() && other.cusId == edited.cusId &&
           other.firmFlag.trimmed() == edited.firmFlag.trimmed() && other.artId == edited.artId &&
           other.vhcAgeId == edited.vhcAgeId;
}
