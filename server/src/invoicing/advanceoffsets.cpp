/*
 * Works out what is left of an advance invoice at each VAT code and holds the deduction lines of a
 * draft to it. AdvanceHoldings gives the amounts left; AdvanceOffsetShare and AdvanceOffsetFits
 * split and test a gross amount against one of them. SplitAdvanceOffsets rewrites a draft's lines
 * by VAT code, while CheckAdvanceOffsets judges a draft and answers the home amounts by temp_id.
 * Ordinary drafts are measured against the advance, credit notes against what the corrected
 * invoice deducted. Deductions are stored negative, and most signs below follow from that.
 */
#include "advanceoffsets.h"

#include "arearows.h"
#include "bookrules.h"
#include "database.h"
#include "servererror.h"

#include <QMap>

#include <algorithm>

namespace qiro::server {

using qiro::Decimal;

namespace {

// Text is parsed as a decimal directly and so keeps its exact digits; only a JSON number goes
// through double. The comparisons for equality below depend on amounts staying exact.
Decimal advanceDec(const QJsonValue &v)
{
    return v.isString() ? Decimal::FromString(v.toString()) : Decimal::FromDouble(v.toDouble());
}

// The smallest unit of a currency of these decimals, halved.
Decimal halfUnit(int decimals)
{
    // With 2 decimals the unit goes from 1 to 0.01 and the answer is 0.005; with 0 decimals the
    // loop does not run and the answer is 0.5. AdvanceOffsetFits uses it as the largest rounding
    // difference it accepts.
    Decimal unit(1);
    for (int i = 0; i < decimals; ++i)
        unit = unit / Decimal(10);
    return unit / Decimal(2);
}

[[noreturn]] void refuseOffset(int code, const QString &text)
{
    // The code has to be negative: its minus sign is the hyphen of the ORA-20131 form. The text is
    // put in last, so a percent sign inside it is not taken for a placeholder.
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(text), code);
}

// The rate an invoice was written at (1 for one in the home currency, whose home amounts are
// its own).
Decimal exchangeOf(Database &db, qint64 invoiceId)
{
    const QJsonObject row = firstRow(
        db, QStringLiteral("select nvl(currency_id, 1) currency_id, rate from invoice where inv_id = :i"),
        {{"i", invoiceId}});
    const Decimal rate = advanceDec(row.value(QStringLiteral("rate")));
    // Currency 1 is the home currency. A missing, zero or negative rate also gives 1, and
    // takeHomeAmounts then uses the invoice amounts unchanged as home amounts.
    return integer(row.value(QStringLiteral("currency_id"))) == 1 || !(rate > Decimal()) ? Decimal(1) : rate;
}

// One deduction line of a draft: its temp_id and what it takes in the invoice's currency.
struct DeductionLine
{
    // Key of the line in the map that is handed back to the caller.
    qint64 tempId = 0;
    Decimal net, vat;
};

// The home amounts of the lines that take, together, `net` and `vat` of what one code of an
// advance holds: all that is left takes exactly what is left at home, the last line what
// the others leave; a part takes its amounts at the advance's rate.
void takeHomeAmounts(const AdvanceHolding &holding, Decimal exchange, int homeDecimals,
                     const QList<DeductionLine> &lines, QHash<qint64, AdvanceDeduction> &out)
{
    Decimal net, vat;
    for (const DeductionLine &l : lines) {
        net += l.net;
        vat += l.vat;
    }
    // An advance in the home currency deducts its own amounts.
    const bool all = exchange != Decimal(1) && net == holding.net && vat == holding.vat;
    const auto home = [&](Decimal amount) {
        return exchange == Decimal(1) ? amount : (amount * exchange).Rounded(homeDecimals);
    };
    // What the lines handled so far took at home; the last line's remainder is reckoned from it.
    Decimal homeNet, homeVat;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DeductionLine &l = lines.at(i);
        AdvanceDeduction d{l.vat, home(l.net), home(l.vat)};
        // The last line absorbs the rounding of the others. Say 100.00 net is held at 39050 home,
        // with rate 390.5 and no home decimals, and is taken as 33.33, 33.33 and 33.34. The first
        // two give 13015 each, and the last gets 39050 - 26030 = 13020, where its own conversion
        // would give 13019 and leave 1 behind on the advance.
        if (all && i + 1 == lines.size()) {
            d.homeNet = holding.homeNet - homeNet;
            d.homeVat = holding.homeVat - homeVat;
        }
        homeNet += d.homeNet;
        homeVat += d.homeVat;
        // Replaces the entry that takeAtCode put in for the same line with its home amounts still
        // unconverted.
        out.insert(l.tempId, d);
    }
}

[[noreturn]] void refuseMismatch(qint64 itemNo, Decimal net, Decimal vat, const QString &number,
                                 const AdvanceHolding *holding, qint64 advanceId, int decimals)
{
    // A null holding means that the advance has nothing at this VAT code, and the message then
    // shows 0 as the amounts left. The number in braces is the id of the advance. This code is for
    // amounts that do not match; -20131 is for an advance that may not be deducted or is not paid
    // up far enough.
    refuseOffset(-20132,
                 QStringLiteral("A(z) %1. tétel levonása (nettó %2, ÁFA %3) nem egyezik azzal, ami a(z) %4 "
                                "előleg számlából ezen az ÁFA kulcson megmaradt (nettó %5, ÁFA %6) {%7}")
                     .arg(itemNo)
                     .arg(net.ToString(decimals), vat.ToString(decimals), number,
                          holding ? holding->net.ToString(decimals) : QStringLiteral("0"),
                          holding ? holding->vat.ToString(decimals) : QStringLiteral("0"))
                     .arg(advanceId));
}

// One advance's lines at one VAT code checked against what the code holds (for a credit
// note, what it may give back), and what each line takes answered. A deduction's line takes
// its own VAT, or for a line that gives its net alone, the VAT left when it takes all the
// net left, else its net's at the rate. A credit note's line is a copy of the invoice's that
// carries the VAT its net would carry now: all the net gives back all the VAT deducted.
void takeAtCode(const QList<AdvanceHolding> &holdings, qint64 taxId, const QList<QJsonObject> &lines,
                bool givenBack, Decimal exchange, int decimals, int homeDecimals, const QString &number,
                qint64 advanceId, QHash<qint64, AdvanceDeduction> &taken)
{
    // The holdings come from AdvanceHoldings for a deduction and from checkGivenBack for a credit
    // note. Both hold positive amounts for what may still be taken.
    const auto holding = std::find_if(holdings.cbegin(), holdings.cend(),
                                      [taxId](const AdvanceHolding &h) { return h.taxId == taxId; });
    const bool held = holding != holdings.cend();
    Decimal net, vat;
    QList<DeductionLine> group;
    for (const QJsonObject &item : lines) {
        const qint64 itemNo = integer(item.value(QStringLiteral("item_no")));
        // The VAT of a credit note's line is not checked here, because the line below may replace
        // it with the VAT that was actually deducted.
        if (!givenBack)
            checkedLineMoney(item.value(QStringLiteral("curr_vat")),
                             QStringLiteral("a(z) %1. tétel ÁFA értéke").arg(itemNo), decimals);
        Decimal lineNet = advanceDec(item.value(QStringLiteral("curr_netto")));
        Decimal lineVat = advanceDec(item.value(QStringLiteral("curr_vat")));
        // The holdings are positive, so the sign of a credit note's line is dropped before the two
        // are compared.
        if (givenBack) {
            lineNet = lineNet.Abs();
            lineVat = lineVat.Abs();
        }
        const bool netAlone = !isSet(item.value(QStringLiteral("curr_vat")));
        // Suppose 100 net and 27 VAT are left at 27 percent. A line giving 40 net alone gets 10.80
        // VAT; one giving 100 net gets the 27 that is left, whatever the rate would yield, so no
        // odd unit of VAT stays on the advance. A deduction that states its own VAT keeps it and
        // has to pass the check below.
        if (held && (netAlone || (givenBack && lineNet == holding->net)))
            lineVat = lineNet == holding->net ? holding->vat
                                              : (lineNet * holding->rate / Decimal(100)).Rounded(decimals);
        group.append({integer(item.value(QStringLiteral("temp_id"))), lineNet, lineVat});
        // A provisional entry whose home amounts equal those in the invoice's currency. It lasts
        // only when the group is zero and the function returns early; otherwise takeHomeAmounts
        // overwrites it.
        taken.insert(group.last().tempId, {lineVat, lineNet, lineVat});
        net += lineNet;
        vat += lineVat;
    }
    // A group of zero takes nothing, so it passes even at a VAT code the advance does not have.
    if (net.IsZero() && vat.IsZero())
        return;
    // The sum of the group is tested and not each line, since several lines may share one code.
    // The refusal names the first line of the group.
    if (!held || !AdvanceOffsetFits(*holding, net, vat, decimals))
        refuseMismatch(integer(lines.first().value(QStringLiteral("item_no"))), net, vat, number,
                       held ? &*holding : nullptr, advanceId, decimals);
    takeHomeAmounts(*holding, exchange, homeDecimals, group, taken);
}

// The decimals an invoice's amounts are rounded to in its currency (the currency's own,
// which may be fewer than the books keep).
int invoiceDecimals(Database &db, qint64 currencyId)
{
    // For a foreign invoice this sets how its own amounts round. The home amounts are rounded
    // apart, with the decimals of currency 1.
    return currencyRounding(db, currencyId);
}

} // namespace

bool IsAdvanceKind(qint64 invoiceType)
{
    // The single list of invoice kinds that count as advances in this file; AdvanceRefusal turns
    // away every other kind.
    return invoiceType == 5 || invoiceType == 13 || invoiceType == 85;
}

// Starts from what the advance was invoiced with per VAT code, then adds the deductions and the
// credit notes with their stored signs. Invoiced 1000, deducted -300, given back by a credit note
// of that invoice +100 and credited on the advance itself -200 leaves 600. The invoice in
// replacedInvoice is left out, so a draft that replaces it is not measured against its own earlier
// deductions. Codes that are used up stay in the list with zero amounts.
QList<AdvanceHolding> AdvanceHoldings(Database &db, qint64 advanceId, qint64 replacedInvoice)
{
    QList<AdvanceHolding> holdings;
    // The conditions on temptype_id and menutype must stay the same as in the credit note query
    // below, or the two would count different lines. The order by first item number matters too:
    // SplitAdvanceOffsets gives the last code its rounding remainder.
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select l.tax_id, max(t.tax_value) rate, sum(coalesce(l.curr_netto, 0)) net, "
                               "sum(coalesce(l.curr_vat, 0)) vat, sum(coalesce(l.netto, 0)) home_net, "
                               "sum(coalesce(l.tax_value, 0)) home_vat, min(l.item_no) first_no from inv_item l "
                               "left join taxcode t "
                               "on t.tax_id = l.tax_id where l.inv_id = :a and l.temptype_id <> 20 and "
                               "l.tax_id is not null "
                               "and (l.temptype_id <> 8 or l.menutype = 100) group by l.tax_id order by "
                               "min(l.item_no), l.tax_id"),
                {{"a", advanceId}}))
        holdings.append(
            {integer(r.value(QStringLiteral("tax_id"))), advanceDec(r.value(QStringLiteral("rate"))),
             advanceDec(r.value(QStringLiteral("net"))), advanceDec(r.value(QStringLiteral("vat"))),
             advanceDec(r.value(QStringLiteral("home_net"))), advanceDec(r.value(QStringLiteral("home_vat")))});
    // Deductions are stored negative on the invoices that made them; a credit note gives
    // back what its invoice deducted.
    for (const QJsonObject &r :
         select(db,
                QStringLiteral(
                    "select o.tax_id, sum(coalesce(o.curr_netto, 0)) net, sum(coalesce(o.curr_vat, 0)) vat, "
                    "sum(coalesce(o.netto, 0)) home_net, sum(coalesce(o.tax_value, 0)) home_vat from inv_item o join invoice oi on oi.inv_id = o.inv_id where o.temptype_id = 20 and "
                    "oi.proforma is null and o.original_inv_id = :a and oi.inv_id <> :r group by o.tax_id"),
                {{"a", advanceId}, {"r", replacedInvoice}})) {
        // A deduction at a code the advance was not invoiced with finds no holding and changes
        // nothing.
        const qint64 taxId = integer(r.value(QStringLiteral("tax_id")));
        for (AdvanceHolding &h : holdings)
            if (h.taxId == taxId) {
                // Net, VAT and both home amounts move together, so that taking all that is left in
                // the currency also takes all that is left at home. The sums are added because a
                // deduction is already negative.
                h.net += advanceDec(r.value(QStringLiteral("net")));
                h.vat += advanceDec(r.value(QStringLiteral("vat")));
                h.homeNet += advanceDec(r.value(QStringLiteral("home_net")));
                h.homeVat += advanceDec(r.value(QStringLiteral("home_vat")));
            }
    }
    // A credit note of the advance (its correction or its storno) gives back, code by code,
    // what the advance was invoiced with: what it credited is no longer there to deduct.
    for (const QJsonObject &r :
         select(db,
                QStringLiteral(
                    "select l.tax_id, sum(coalesce(l.curr_netto, 0)) net, sum(coalesce(l.curr_vat, 0)) vat, "
                    "sum(coalesce(l.netto, 0)) home_net, sum(coalesce(l.tax_value, 0)) home_vat from "
                    "inv_item l join invoice c on c.inv_id = l.inv_id where c.inv_std_id = :a and "
                    "c.proforma is null and c.inv_id <> :r and l.temptype_id <> 20 and l.tax_id is not "
                    "null and (l.temptype_id <> 8 or l.menutype = 100) group by l.tax_id"),
                {{"a", advanceId}, {"r", replacedInvoice}}))
        for (AdvanceHolding &h : holdings)
            if (h.taxId == integer(r.value(QStringLiteral("tax_id")))) {
                h.net += advanceDec(r.value(QStringLiteral("net")));
                h.vat += advanceDec(r.value(QStringLiteral("vat")));
                h.homeNet += advanceDec(r.value(QStringLiteral("home_net")));
                h.homeVat += advanceDec(r.value(QStringLiteral("home_vat")));
            }
    return holdings;
}

// Splits a gross amount into net and VAT at the rate of the code; the two always add up to the
// gross. The gross should be positive and no more than the code holds, or the two limits below
// cannot both be met.
AdvanceShare AdvanceOffsetShare(const AdvanceHolding &holding, Decimal gross, int decimals)
{
    // Taking everything answers the stored amounts and does not reckon them anew, since the
    // advance's own VAT may differ by a unit from the rate's.
    if (gross == holding.gross())
        return {holding.net, holding.vat};
    // The VAT is taken out of the gross: at 27 percent, 50.00 holds 50 * 27 / 127 = 10.63 and
    // leaves 39.37 net.
    Decimal vat = (gross * holding.rate / (Decimal(100) + holding.rate)).Rounded(decimals);
    // Rounding may ask for more than one side still has. The first limit keeps the VAT within the
    // VAT left, the second raises it when the net would otherwise exceed the net left.
    vat = std::min(vat, holding.vat);
    vat = std::max(vat, gross - holding.net);
    return {gross - vat, vat};
}

bool AdvanceOffsetFits(const AdvanceHolding &holding, Decimal net, Decimal vat, int decimals)
{
    // The whole gross left is a case of its own: it must be split exactly as held. Allowing a
    // rounding difference there would leave net and VAT of opposite signs on the advance.
    const Decimal gross = net + vat;
    if (gross == holding.gross())
        return net == holding.net && vat == holding.vat;
    // From here on the deduction is a part. Each side is tested on its own as well, because a
    // gross that fits can still take more net or more VAT than is left.
    if (!(gross > Decimal()) || gross > holding.gross() || net < Decimal() || vat < Decimal() ||
        net > holding.net || vat > holding.vat)
        return false;
    // A part may differ from the exact VAT by half a unit at most. For a gross of 50 at 27 percent
    // the exact VAT is 10.6299, so with 2 decimals 10.63 passes and 10.62 does not.
    const Decimal exact = gross * holding.rate / (Decimal(100) + holding.rate);
    return (vat - exact).Abs() <= halfUnit(decimals);
}

qint64 AdvanceOfDeductionLine(Database &db, const QJsonObject &item)
{
    const qint64 original = integer(item.value(QStringLiteral("original_inv_id")));
    const qint64 copiedFrom = integer(item.value(QStringLiteral("original_id")));
    if (copiedFrom > 0) {
        const QJsonObject line = firstRow(
            db, QStringLiteral("select original_inv_id, inv_id from inv_item where invitem_id = :i and temptype_id = 20"),
            {{"i", copiedFrom}});
        // The corrected invoice's line names its advance; the draft's copy names that invoice.
        if (!line.isEmpty() && integer(line.value(QStringLiteral("inv_id"))) == original)
            return integer(line.value(QStringLiteral("original_inv_id")));
    }
    // For a line that is no copy, original_inv_id goes before deposit_id, which counts only when
    // the former is not set.
    return original > 0 ? original : integer(item.value(QStringLiteral("deposit_id")));
}

namespace {

// A draft's deduction lines by the advance they name and their VAT code.
using DeductionsByAdvance = QMap<qint64, QMap<qint64, QList<QJsonObject>>>;
// Both maps are sorted, so a draft with several faulty advances is refused for the same one each
// time. A list exists only once a line has been put in it; CheckAdvanceDeductions relies on this
// when it takes the first line without asking.
DeductionsByAdvance deductionsByAdvance(Database &db, const QList<QJsonObject> &items)
{
    DeductionsByAdvance lines;
    for (const QJsonObject &item : items)
        if (integer(item.value(QStringLiteral("temptype_id"))) == 20)
            lines[AdvanceOfDeductionLine(db, item)][integer(item.value(QStringLiteral("tax_id")))].append(item);
    return lines;
}

} // namespace

DeductingInvoice DeductingInvoiceOfDraft(const QJsonObject &head)
{
    // A repair order's insurer draft is the insurer's invoice: the insurer's advances are its own.
    const qint64 insurer = integer(head.value(QStringLiteral("insurance_id")));
    // A draft without a currency counts as one in the home currency, 1, just as the query in
    // AdvanceRefusal treats an invoice without one. The financier and the paidOnly mark are not
    // set here; CheckAdvanceOffsets adds them.
    const qint64 currency = integer(head.value(QStringLiteral("currency_id")));
    return {integer(head.value(QStringLiteral("service_type"))) == 4 && insurer > 0
                ? insurer
                : integer(head.value(QStringLiteral("customer"))),
            currency > 0 ? currency : 1};
}

// What the buyer paid on the advance less what was deducted of it, gross and over all VAT codes
// together. Deductions are negative, so the query turns their sum round: 500 paid and lines of
// -200 leave 300. The answer can fall below zero when more was deducted than paid.
Decimal AdvancePaidLeft(Database &db, qint64 advanceId)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral(
            "select coalesce(i.paid_value, 0) paid, coalesce((select -sum(coalesce(o.curr_netto, 0) + "
            "coalesce(o.curr_vat, 0)) from inv_item o join invoice oi on oi.inv_id = o.inv_id where "
            "o.temptype_id = 20 and oi.proforma is null and o.original_inv_id = i.inv_id), 0) deducted "
            "from invoice i where i.inv_id = :a"),
        {{"a", advanceId}});
    return advanceDec(row.value(QStringLiteral("paid"))).Abs() -
           advanceDec(row.value(QStringLiteral("deducted")));
}

// An empty answer means that the advance may be deducted. Otherwise the text is the end of a
// sentence that CheckAdvanceDeductions begins with the item number, so it starts in lower case and
// has no full stop. Only the advance itself is judged here; amounts are left to takeAtCode.
QString AdvanceRefusal(Database &db, qint64 advanceId, const DeductingInvoice &invoice,
                       qint64 replacedInvoice)
{
    const QJsonObject inv = firstRow(
        db,
        QStringLiteral(
            "select inv_type_id, filing_prefix, proforma, inv_st_id, inv_std_id, cus_id, "
            "nvl(currency_id, 1) currency_id, (select s.filing_prefix from invoice s where s.inv_id = "
            "i.inv_st_id) storno from invoice i where inv_id = :a"),
        {{"a", advanceId}});
    // An invoice with an inv_std_id is itself a credit note and cannot be deducted. This test
    // comes first because it also catches an id without an invoice, for which the later tests
    // would have no data.
    if (inv.isEmpty() || !IsAdvanceKind(integer(inv.value(QStringLiteral("inv_type_id")))) ||
        isSet(inv.value(QStringLiteral("proforma"))) || isSet(inv.value(QStringLiteral("inv_std_id"))))
        return QStringLiteral("nem előleg számlát von le: %1")
            .arg(inv.isEmpty() ? QString::number(advanceId)
                               : text(inv.value(QStringLiteral("filing_prefix"))));
    const QString number = text(inv.value(QStringLiteral("filing_prefix")));
    if (isSet(inv.value(QStringLiteral("inv_st_id"))))
        return QStringLiteral("sztornózott előleg számlát von le: %1 (sztornója %2)")
            .arg(number, text(inv.value(QStringLiteral("storno"))));
    const qint64 advanceBuyer = integer(inv.value(QStringLiteral("cus_id")));
    // An unknown buyer, 0, skips this test. The financier is an alternative only when one is set,
    // so an advance without a buyer does not match a missing financier.
    if (invoice.buyer > 0 && advanceBuyer != invoice.buyer &&
        (invoice.financier <= 0 || advanceBuyer != invoice.financier))
        return QStringLiteral("más vevő előleg számláját vonja le: %1").arg(number);
    if (integer(inv.value(QStringLiteral("currency_id"))) != invoice.currency)
        return QStringLiteral("a számla devizanemétől eltérő devizájú előleg számlát von le: %1").arg(number);
    const QList<AdvanceHolding> holdings = AdvanceHoldings(db, advanceId, replacedInvoice);
    const bool credited =
        !firstRow(db,
                  QStringLiteral(
                      "select 1 x from invoice where inv_std_id = :a and proforma is null and inv_id <> :r"),
                  {{"a", advanceId}, {"r", replacedInvoice}})
             .isEmpty();
    // Both conditions are needed. An advance used up by deductions alone has nothing left either,
    // but it was not credited; it passes here, and takeAtCode refuses the amounts instead.
    if (credited && std::none_of(holdings.cbegin(), holdings.cend(),
                                 [](const AdvanceHolding &h) { return h.gross() > Decimal(); }))
        return QStringLiteral("jóváírással visszaadott előleg számlát von le: %1").arg(number);
    return QString();
}

QHash<qint64, AdvanceDeduction> CheckAdvanceDeductions(Database &db, const QList<QJsonObject> &items,
                                                       qint64 replacedInvoice, int decimals,
                                                       const DeductingInvoice &invoice)
{
    QHash<qint64, AdvanceDeduction> taken;
    // Currency 1 again: home amounts are rounded by the home currency's decimals, not by those of
    // the draft.
    const int homeDecimals = invoiceDecimals(db, 1);
    const DeductionsByAdvance lines = deductionsByAdvance(db, items);
    for (auto advance = lines.cbegin(); advance != lines.cend(); ++advance) {
        // The lowest VAT code's first line stands for the whole advance in the messages. The maps
        // hold no empty lists, so there is one.
        const qint64 firstItem =
            integer(advance.value().cbegin().value().first().value(QStringLiteral("item_no")));
        if (const QString refusal = AdvanceRefusal(db, advance.key(), invoice, replacedInvoice);
            !refusal.isEmpty())
            refuseOffset(
                -20131,
                QStringLiteral("A(z) %1. tétel %2 {%3}").arg(firstItem).arg(refusal).arg(advance.key()));
        const QString number =
            text(firstRow(db, QStringLiteral("select filing_prefix from invoice where inv_id = :a"),
                          {{"a", advance.key()}})
                     .value(QStringLiteral("filing_prefix")));
        // What was paid is not kept by VAT code, so the lines of all codes are summed before they
        // are compared with it. The test per code further down still follows.
        if (invoice.paidOnly) {
            Decimal gross;
            for (const QList<QJsonObject> &code : advance.value())
                for (const QJsonObject &line : code)
                    gross += advanceDec(line.value(QStringLiteral("curr_netto"))).Abs() +
                             advanceDec(line.value(QStringLiteral("curr_vat"))).Abs();
            const Decimal left = AdvancePaidLeft(db, advance.key());
            // The message shows the amount left as 0 when it is negative.
            if (gross > left)
                refuseOffset(
                    -20131,
                    QStringLiteral("A(z) %1. tétel többet von le a(z) %2 előleg számlából (%3), "
                                   "mint amennyit a vevő befizetett belőle és még nem vontak le "
                                   "(%4) {%5}")
                        .arg(firstItem)
                        .arg(number, gross.ToString(decimals), std::max(left, Decimal()).ToString(decimals))
                        .arg(advance.key()));
        }
        // Rate and holdings belong to the advance and are read once for all its codes. Each code
        // then uses its own entry, so one code's lines do not change what another has left.
        const Decimal exchange = exchangeOf(db, advance.key());
        const QList<AdvanceHolding> holdings = AdvanceHoldings(db, advance.key(), replacedInvoice);
        for (auto code = advance.value().cbegin(); code != advance.value().cend(); ++code)
            takeAtCode(holdings, code.key(), code.value(), false, exchange, decimals, homeDecimals, number,
                       advance.key(), taken);
    }
    return taken;
}

namespace {

// A credit note's deduction lines checked against what the invoice it corrects deducted of
// each advance at each code, less what its other credit notes gave back.
QHash<qint64, AdvanceDeduction> checkGivenBack(Database &db, qint64 corrected, qint64 replaced,
                                               const QList<QJsonObject> &items, int decimals)
{
    // Follows the same steps as CheckAdvanceDeductions, but the measure is what the corrected
    // invoice deducted. An advance that it did not deduct leaves the list empty, and takeAtCode
    // then refuses any amount other than zero.
    QHash<qint64, AdvanceDeduction> taken;
    const int homeDecimals = invoiceDecimals(db, 1);
    // The number shown in a refusal is that of the corrected invoice and not of the advance.
    const QString number = text(
        firstRow(db, QStringLiteral("select filing_prefix from invoice where inv_id = :c"), {{"c", corrected}})
            .value(QStringLiteral("filing_prefix")));
    const DeductionsByAdvance lines = deductionsByAdvance(db, items);
    for (auto advance = lines.cbegin(); advance != lines.cend(); ++advance) {
        // What the corrected invoice deducted of the advance (stored negative), less what
        // credit notes of it gave back (stored positive), by code: what may still come back.
        QList<AdvanceHolding> left;
        // The minus signs turn the stored negative deductions into positive amounts, the form
        // takeAtCode expects.
        for (const QJsonObject &r :
             select(db,
                    QStringLiteral(
                        "select l.tax_id, max(t.tax_value) rate, -sum(coalesce(l.curr_netto, 0)) net, "
                        "-sum(coalesce(l.curr_vat, 0)) vat, -sum(coalesce(l.netto, 0)) home_net, "
                        "-sum(coalesce(l.tax_value, 0)) home_vat from inv_item l left join taxcode t on t.tax_id "
                        "= l.tax_id where l.inv_id = :c and l.temptype_id = 20 and l.original_inv_id = :a "
                        "group by l.tax_id"),
                    {{"c", corrected}, {"a", advance.key()}}))
            left.append({integer(r.value(QStringLiteral("tax_id"))), advanceDec(r.value(QStringLiteral("rate"))),
                         advanceDec(r.value(QStringLiteral("net"))), advanceDec(r.value(QStringLiteral("vat"))),
                         advanceDec(r.value(QStringLiteral("home_net"))),
                         advanceDec(r.value(QStringLiteral("home_vat")))});
        for (const QJsonObject &r :
             select(db,
                    QStringLiteral(
                        "select o.tax_id, sum(coalesce(o.curr_netto, 0)) net, sum(coalesce(o.curr_vat, 0)) vat, "
                        "sum(coalesce(o.netto, 0)) home_net, sum(coalesce(o.tax_value, 0)) home_vat from inv_item "
                        "o join invoice oi on oi.inv_id = o.inv_id where oi.inv_std_id = :c and oi.proforma is "
                        "null and oi.inv_id <> :r and o.temptype_id = 20 and o.original_inv_id = :a group by "
                        "o.tax_id"),
                    {{"c", corrected}, {"a", advance.key()}, {"r", replaced}}))
            for (AdvanceHolding &h : left)
                if (h.taxId == integer(r.value(QStringLiteral("tax_id")))) {
                    // Credit notes store what they give back as positive amounts, so it is
                    // subtracted: 100 deducted and 40 given back by another credit note leave 60.
                    // The invoice this draft replaces is left out of the query.
                    h.net -= advanceDec(r.value(QStringLiteral("net")));
                    h.vat -= advanceDec(r.value(QStringLiteral("vat")));
                    h.homeNet -= advanceDec(r.value(QStringLiteral("home_net")));
                    h.homeVat -= advanceDec(r.value(QStringLiteral("home_vat")));
                }
        // The rate is the advance's here too, so a deduction comes back at the home value it was
        // made at.
        const Decimal exchange = exchangeOf(db, advance.key());
        for (auto code = advance.value().cbegin(); code != advance.value().cend(); ++code)
            takeAtCode(left, code.key(), code.value(), true, exchange, decimals, homeDecimals, number,
                       advance.key(), taken);
    }
    return taken;
}

} // namespace

QHash<qint64, AdvanceDeduction> CheckAdvanceOffsets(Database &db, const QJsonObject &head,
                                                    const QList<QJsonObject> &items, int decimals)
{
    const qint64 replaced = integer(head.value(QStringLiteral("invoice_id")));
    // An original_id other than zero, of either sign, sends the draft down the credit note path.
    // The tests of buyer, currency, financier and payment are not made there.
    if (const qint64 corrected = std::abs(integer(head.value(QStringLiteral("original_id")))); corrected != 0)
        return checkGivenBack(db, corrected, replaced, items, decimals);
    DeductingInvoice invoice = DeductingInvoiceOfDraft(head);
    // With a vehicle order, an advance invoiced to the order's financier may be deducted as well
    // as one invoiced to the buyer.
    if (isSet(head.value(QStringLiteral("order_no"))))
        invoice.financier = integer(
            firstRow(db, QStringLiteral("select financier_id from vehicle_order where own_order_number = :o"),
                     {{"o", head.value(QStringLiteral("order_no"))}})
                .value(QStringLiteral("financier_id")));
    // A draft billing a lend is the rental's invoice.
    for (const QJsonObject &item : items)
        if (integer(item.value(QStringLiteral("temptype_id"))) == 7 &&
            integer(item.value(QStringLiteral("tender"))) > 0 &&
            !firstRow(db, QStringLiteral("select 1 x from fa_lend where lend_id = :l"),
                      {{"l", integer(item.value(QStringLiteral("tender")))}})
                 .isEmpty())
            invoice.paidOnly = true;
    return CheckAdvanceDeductions(db, items, replaced, decimals, invoice);
}

// Rewrites each deposit's deduction lines so that there is one per VAT code with something left,
// in proportion to what each code holds. It answers the number of deposits rewritten. Deposits it
// cannot split are passed over without an error, and their lines stay as they were.
int SplitAdvanceOffsets(Database &db, qint64 headId)
{
    // A correction's lines name the invoice they correct, not a deposit: none is split. (A
    // repair order's draft names its order as its original.)
    const QJsonObject head = firstRow(
        db, QStringLiteral("select currency_id, invoice_id from move_temp_head where temp_id = :h"), {{"h", headId}});
    if (head.isEmpty())
        return 0;
    const qint64 currency = integer(head.value(QStringLiteral("currency_id")));
    const int decimals = invoiceDecimals(db, currency > 0 ? currency : 1);
    const int homeDecimals = invoiceDecimals(db, 1);
    const qint64 replaced = integer(head.value(QStringLiteral("invoice_id")));
    const QList<QJsonObject> deposits =
        select(db,
               QStringLiteral(
                   "select distinct deposit_id from move_temp_item where temp_head_id = :h and temptype_id "
                   "= 20 and deleted is null and deposit_id > 0 order by deposit_id"),
               {{"h", headId}});
    int split = 0;
    for (const QJsonObject &deposit : deposits) {
        const qint64 depositId = integer(deposit.value(QStringLiteral("deposit_id")));
        QList<AdvanceHolding> holdings = AdvanceHoldings(db, depositId, replaced);
        // Codes with nothing left would only get empty lines. Removing them also makes held
        // greater than zero whenever the list is not empty, which the division below needs.
        holdings.erase(std::remove_if(holdings.begin(), holdings.end(),
                                      [](const AdvanceHolding &h) { return !(h.gross() > Decimal()); }),
                       holdings.end());
        Decimal held;
        for (const AdvanceHolding &h : std::as_const(holdings))
            held += h.gross();
        if (holdings.isEmpty())
            continue;
        const QList<QJsonObject> offsets = select(
            db,
            QStringLiteral("select * from move_temp_item where temp_head_id = :h and temptype_id = 20 and "
                           "deleted is null and deposit_id = :d order by temp_id"),
            {{"h", headId}, {"d", depositId}});
        // A deduction given by its net alone has no gross to split: the writer derives its VAT.
        if (std::any_of(offsets.cbegin(), offsets.cend(),
                        [](const QJsonObject &o) { return !isSet(o.value(QStringLiteral("curr_vat"))); }))
            continue;
        Decimal total;
        for (const QJsonObject &o : offsets)
            total += advanceDec(o.value(QStringLiteral("curr_netto"))) +
                     advanceDec(o.value(QStringLiteral("curr_vat")));
        // More than the advance holds is the writer's to refuse; nothing to split it by.
        if (!(total > Decimal()) || total > held)
            continue;
        // The lines the deduction should have, by code.
        struct Share
        {
            // Points into holdings, so that list must not be changed once the shares are made.
            const AdvanceHolding *holding;
            Decimal gross, net, vat;
        };
        QList<Share> shares;
        Decimal given;
        for (int i = 0; i < holdings.size(); ++i) {
            const AdvanceHolding &h = holdings.at(i);
            // The last code gets what the others left, so the shares add up to the total exactly.
            // With 127 held at one code and 105 at another, a deduction of 100 gives 100 * 127 /
            // 232 = 54.74 and then 45.26.
            const Decimal gross =
                i + 1 == holdings.size() ? total - given : (total * h.gross() / held).Rounded(decimals);
            given += gross;
            // A small deduction can round to nothing at a code; no line is made for it.
            if (gross.IsZero())
                continue;
            const AdvanceShare s = AdvanceOffsetShare(h, gross, decimals);
            shares.append({&h, gross, s.net, s.vat});
        }
        // Lines that already fit are left alone: there must be as many as there are shares, and
        // each share needs a line with its code, its gross and an acceptable VAT. This keeps a
        // split that was entered with a slightly different rounding.
        bool standing = offsets.size() == shares.size();
        for (int i = 0; standing && i < shares.size(); ++i)
            standing = std::any_of(
                offsets.cbegin(), offsets.cend(), [&sh = shares.at(i), decimals](const QJsonObject &o) {
                    const Decimal net = advanceDec(o.value(QStringLiteral("curr_netto")));
                    const Decimal vat = advanceDec(o.value(QStringLiteral("curr_vat")));
                    return integer(o.value(QStringLiteral("tax_id"))) == sh.holding->taxId &&
                           net + vat == sh.gross && AdvanceOffsetFits(*sh.holding, net, vat, decimals);
                });
        if (standing)
            continue;
        // The first deduction is the pattern of the lines; the others give way to them.
        const QJsonObject pattern = offsets.first();
        // The home amounts here use the rate written on the draft's line, not the one the advance
        // was invoiced at. A rate of 0 or 1 means that both currencies are the same and nothing is
        // converted.
        const Decimal exchange = advanceDec(pattern.value(QStringLiteral("rate")));
        const bool foreign = !exchange.IsZero() && exchange != Decimal(1);
        const auto home = [&](Decimal amount) {
            return foreign ? (amount * exchange).Rounded(homeDecimals) : amount;
        };
        // The other lines are really deleted, not marked. Their amounts are already part of total,
        // so keeping them would count them twice.
        execute(db,
                QStringLiteral(
                    "delete from move_temp_item where temp_head_id = :h and temptype_id = 20 and deleted "
                    "is null and deposit_id = :d and temp_id <> :t"),
                {{"h", headId}, {"d", depositId}, {"t", pattern.value(QStringLiteral("temp_id"))}});
        // Read after the deletion and over all lines of the draft, those marked deleted included,
        // so the new lines are numbered behind each of them.
        qint64 itemNo =
            integer(firstRow(db,
                             QStringLiteral("select coalesce(max(item_no), 0) n from move_temp_item where "
                                            "temp_head_id = :h"),
                             {{"h", headId}})
                        .value(QStringLiteral("n")));
        for (int i = 0; i < shares.size(); ++i) {
            const Share &sh = shares.at(i);
            const double net = sh.net.ToDouble(), vat = sh.vat.ToDouble();
            const double homeNet = home(sh.net).ToDouble(), homeVat = home(sh.vat).ToDouble();
            // The first share goes into the pattern line, which keeps its temp_id and item number.
            // Price and value are the same because the quantity is set to 1.
            if (i == 0) {
                execute(db,
                        QStringLiteral(
                            "update move_temp_item set tax_id = :tax, tax_rate = :rate, curr_netto = :net, "
                            "curr_price = :net2, curr_vat = :vat, value = :hnet, price = :hnet2, tax_value "
                            "= :hvat, quantity = 1 where temp_id = :t"),
                        {{"tax", sh.holding->taxId},
                         {"rate", sh.holding->rate.ToDouble()},
                         {"net", net},
                         {"net2", net},
                         {"vat", vat},
                         {"hnet", homeNet},
                         {"hnet2", homeNet},
                         {"hvat", homeVat},
                         {"t", pattern.value(QStringLiteral("temp_id"))}});
                continue;
            }
            // The copy carries over every column of the pattern, the deposit and the rate among
            // them, and then replaces what differs by code. The temp_id has to be new, as the
            // pattern's row is still in the table.
            QJsonObject line = pattern;
            line.insert(QStringLiteral("tax_id"), sh.holding->taxId);
            line.insert(QStringLiteral("tax_rate"), sh.holding->rate.ToDouble());
            line.insert(QStringLiteral("curr_netto"), net);
            line.insert(QStringLiteral("curr_price"), net);
            line.insert(QStringLiteral("curr_vat"), vat);
            line.insert(QStringLiteral("value"), homeNet);
            line.insert(QStringLiteral("price"), homeNet);
            line.insert(QStringLiteral("tax_value"), homeVat);
            line.insert(QStringLiteral("quantity"), 1);
            line.insert(QStringLiteral("temp_id"), nextKey(db, "move_temp_item", "temp_id"));
            line.insert(QStringLiteral("item_no"), ++itemNo);
            insertRow(db, QStringLiteral("move_temp_item"), line);
        }
        ++split;
    }
    return split;
}

} // namespace qiro::server
