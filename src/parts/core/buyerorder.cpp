/*
 * Computes the figures and decisions of a buyer order from plain rows: totals and deposit, line
 * values, quantity refusals, arrival messages, reservations and row styles. Nothing is kept
 * between calls apart from a few constants. Coverage, meaning that the open quantity is reserved,
 * drives both the sums and the arrival message. Percentages come in as 27 for 27 % and are divided
 * by kHundred where they are used.
 */
#include "parts/core/buyerorder.h"

#include "invoicing/core/pricecheckstyle.h"

namespace qiro::parts {

namespace {

const Decimal kHundred = Decimal::FromString(u"100");
const Decimal kOne = Decimal::FromString(u"1");
// Quantities are compared with this much play (the editor shows three decimals).
const Decimal kQuantityPlay = Decimal::FromString(u"0.001");

} // namespace

bool BuyerOrderRowCovered(const TBuyerOrderRow &row)
{
    // Ordered 10, received 4 and reserved 6 is covered; a fully received row is covered with
    // nothing reserved.
    return row.ordered - row.received <= row.reserved;
}

TBuyerOrderSums BuyerOrderSums(const QList<TBuyerOrderRow> &rows, const TBuyerOrderSumRules &rules)
{
    TBuyerOrderSums sums;
    bool allCovered = true, anyLive = false;
    const bool depositTaken =
        rules.headOpen && !rules.depositUnpermitted && rules.prefixOrderType != kNoDepositOrderType;
    const bool writable =
        rules.editMode && (!rules.permitMode || rules.headState <= 20) && !rules.reserveMode;
    for (const TBuyerOrderRow &row : rows) {
        // Tested ahead of the live check, so a removed row whose state is not 80 still allows OK.
        if (writable && row.state != 80)
            sums.okAllowed = true;
        if (!row.live)
            continue;
        anyLive = true;
        // Ordered 10, received 4, discount 10, price 100, VAT 27 and deposit 50 add 6 * 0.9 * 100
        // * 1.27 * 0.5 = 342.9; the received part asks for no more deposit.
        if (depositTaken)
            sums.deposit += (row.ordered - row.received) * (kOne - row.discount / kHundred) * row.currPrice *
                            (kOne + row.taxRate / kHundred) * row.defDeposit / kHundred;
        const bool covered = BuyerOrderRowCovered(row);
        sums.arrivedAny = sums.arrivedAny || covered;
        allCovered = allCovered && covered;
        sums.zizSent = sums.zizSent || row.zizItem > 0 || row.zizHead > 0;
        sums.emailSent = sums.emailSent || row.emailItem > 0 || row.emailHead > 0;
        sums.anyReceived = sums.anyReceived || row.received.Sign() > 0;
        sums.net += row.currNetto;
        sums.vat += row.currVat;
    }
    // Without a live row allCovered would still hold its start value true, hence anyLive.
    sums.allCovered = anyLive && allCovered;
    // Net and VAT are rounded before they are added, so the gross equals the two shown figures:
    // 10.004 and 2.704 give 10.00 + 2.70 = 12.70, not 12.71.
    sums.net = sums.net.Rounded(rules.homeDecimals);
    sums.vat = sums.vat.Rounded(rules.homeDecimals);
    sums.gross = sums.net + sums.vat;
    sums.deposit = sums.deposit.Rounded(rules.homeDecimals);
    return sums;
}

TBuyerOrderLineValue BuyerOrderLineValue(Decimal quantity, Decimal netPrice, Decimal discount,
                                         Decimal taxRate, bool discountInPrice, int homeDecimals)
{
    TBuyerOrderLineValue value;
    // For 3 at 9.99 less 10 % the net is 26.973, rounded to 26.97; VAT of 27 % is then taken from
    // 26.97 and gives 7.28.
    value.net = discountInPrice ? (quantity * netPrice).Rounded(homeDecimals)
                                : (quantity * netPrice * (kOne - discount / kHundred)).Rounded(homeDecimals);
    value.vat = (taxRate * value.net / kHundred).Rounded(homeDecimals);
    value.grossPrice = netPrice * (kOne + taxRate / kHundred);
    return value;
}

Decimal DiscountedUnitPrice(Decimal listPrice, Decimal discount)
{
    return (listPrice * (kOne - discount / kHundred)).Rounded(2);
}

Decimal NetFromGrossPrice(Decimal grossPrice, Decimal taxRate)
{
    return grossPrice / (taxRate + kHundred) * kHundred;
}

int BuyerOrderQuantityRefusal(const TBuyerOrderQuantityCheck &check)
{
    // With type 13, free stock 5 and start quantity 2, a quantity of 7 passes and 8 is refused.
    // For the lower limit, start 10 less open 6 means 4 received, and with 2 reserved a quantity
    // of 5 is refused.
    if (check.quantity.IsZero())
        return 1003457;
    // Orders served from stock (types 13 and 15) take no more than is free, this line's
    // own earlier quantity counted as free.
    if ((check.prefixOrderType == 13 || check.prefixOrderType == 15) &&
        check.quantity - (check.freeStock + check.startQuantity) > kQuantityPlay)
        return 1004387;
    // The quantity cannot fall below what was received and is reserved.
    if (check.startQuantity - check.openQuantity + check.reserved > check.quantity)
        return 1004387;
    return 0;
}

TBuyerOrderWriteRefusal BuyerOrderWriteRefusal(int errorNumber, bool depositGiven)
{
    switch (errorNumber) {
    // The deposit refusal arrives under both numbers; the longer one lies outside the
    // server's range of user errors.
    case -200001:
    case -20001:
        // Without a given deposit the error is not taken as a deposit refusal and textId stays 0.
        return depositGiven ? TBuyerOrderWriteRefusal{1012362, false} : TBuyerOrderWriteRefusal{};
    case -20900:
        return {1000996, true};
    case -20562:
        return {1011224, true};
    case -20561:
        return {1011760, false};
    case -20560:
        return {1011754, false};
    case -20559:
        return {1011753, false};
    case -20558:
        return {1011752, false};
    case -20557:
        return {1011751, false};
    case -20556:
        return {1011750, false};
    case -20555:
        return {1011749, false};
    case -20104:
        return {1011224, true};
    case -20103:
        return {1011223, true};
    case -20102:
        return {1011222, true};
    case -20101:
        return {1011221, true};
    case -20003:
        return {1012990, false};
    default:
        return {};
    }
}

Decimal RoundHalfEven(Decimal value, int decimals)
{
    // down is the neighbour nearer zero, away the one further out. For -0.135 at two decimals:
    // down -0.13, rest 0.005, step 0.01, away -0.14; rest equals half and 13 units are odd, so the
    // result is -0.14.
    const Decimal down = value.Truncated(decimals);
    const Decimal rest = (value - down).Abs();
    Decimal step = kOne;
    for (int i = 0; i < decimals; ++i)
        step = step / Decimal::FromString(u"10");
    const Decimal half = step / Decimal::FromString(u"2");
    const Decimal away = value.Sign() < 0 ? down - step : down + step;
    if (rest < half)
        return down;
    if (rest > half)
        return away;
    // Exactly half: the neighbour whose last digit is even.
    const Decimal units = (down.Abs() / step).Truncated(0);
    const bool downEven =
        (units - (units / Decimal::FromString(u"2")).Truncated(0) * Decimal::FromString(u"2")).IsZero();
    return downEven ? down : away;
}

TArrivalMessage BuildArrivalMessage(const QList<TArrivalRow> &rows, const QList<int> &selected, bool perItem,
                                    bool email, int headId)
{
    TArrivalMessage message;
    const auto covered = [](const TArrivalRow &r) { return r.live && r.ordered - r.received <= r.reserved; };
    const auto keep = [](const TArrivalRow &r) { return kOne - r.discount / kHundred; };
    if (perItem) {
        message.kind = email ? 12 : 5;
        if (selected.isEmpty()) {
            message.nothingSelected = true;
            return message;
        }
        QStringList ids;
        for (int index : selected) {
            // Indexes outside the rows and rows that are not covered are skipped silently. The
            // four lists grow together, so their entries stay matched by position.
            if (index < 0 || index >= rows.size() || !covered(rows.at(index)))
                continue;
            const TArrivalRow &r = rows.at(index);
            const Decimal value = r.reserved != r.ordered ? RoundHalfEven(r.reserved, 0) * r.price * keep(r)
                                                          : r.currNetto + r.currVat;
            message.parts << r.partNumber;
            message.values << value.ToString();
            message.descriptions << r.partNumber + u' ' + r.description;
            ids << QString::number(r.buyerOrderId);
        }
        message.ids = ids.join(u',');
        return message;
    }
    message.kind = email ? 13 : 6;
    for (const TArrivalRow &r : rows) {
        if (!covered(r))
            continue;
        // Price 101 with 2.5 reserved of 5 (the rest received) and no discount counts 252 here,
        // 252.5 going to the even neighbour, while the per-item branch gives 2 * 101 = 202.
        message.total += r.reserved != r.ordered ? RoundHalfEven(r.price * r.reserved * keep(r), 0)
                                                 : r.currNetto + r.currVat;
    }
    message.ids = QString::number(headId);
    return message;
}

Decimal ProposedReservation(Decimal ordered, Decimal received, Decimal reserved, Decimal freeStock,
                            Decimal unitMultiplier)
{
    Decimal proposal;
    if (ordered != reserved + received && freeStock.Sign() > 0) {
        // Ordered 10, received 2 and reserved 3 leave 5 missing: free stock 8 proposes 5 + 3 = 8.
        // With no free stock or nothing missing the present reservation comes back unchanged.
        const Decimal missing = ordered - received - reserved;
        proposal = freeStock > missing ? missing : freeStock * unitMultiplier;
    }
    return proposal + reserved;
}

int BuyerOrderRowStyle(int state, bool permitMode, int artId, bool zeroPriceRule, bool zeroPrice, int verify)
{
    // The first match wins, so a finished row without a part gets 40 and not 43.
    if (state == 80 || (permitMode && state == 10))
        return 40;
    if (artId == 0)
        return 43;
    if (zeroPriceRule && zeroPrice)
        return 148;
    // The price check's -1 (sold below the store price) has no colour of its own here.
    return verify > 0 ? qiro::invoicing::PriceCheckStyle(verify) : 0;
}

} // namespace qiro::parts
