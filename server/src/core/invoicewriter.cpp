#include "invoicewriter.h"

#include "accountingtray.h"
#include "arearows.h"
#include "bookrules.h"
#include "customeraccountitems.h"
#include "database.h"
#include "invoicechecks.h"
#include "invoicemarks.h"
#include "serverclock.h"
#include "servererror.h"
#include "stockposting.h"

#include <QRegularExpression>
#include <QUuid>
#include <QSet>
#include <cmath>

namespace qiro::server {

using qiro::Decimal;

namespace {

[[noreturn]] void iwRefuse(int code, const QString &text)
{
    throw DatabaseError(QStringLiteral("ORA%1: %2").arg(code).arg(text), code);
}

Decimal iwDec(const QJsonValue &v)
{
    if (v.isString())
        return Decimal::FromString(v.toString());
    return Decimal::FromDouble(v.toDouble());
}

bool iwGiven(const QJsonValue &v)
{
    return !v.isNull() && !v.isUndefined() && !(v.isString() && v.toString().trimmed().isEmpty());
}

qint64 iwItemNo(const QJsonObject &item)
{
    return integer(item.value(QStringLiteral("item_no")));
}

// The smallest amount of the decimals: a draft's net may differ from the derived one by it
// (a receipt's gross-first rounding).
Decimal iwUnit(int decimals)
{
    Decimal unit(1);
    for (int i = 0; i < decimals; ++i)
        unit = unit / Decimal(10);
    return unit;
}

// The VAT rate the line's code gives; a code not in the list is refused.
Decimal iwCodeRate(Database &db, const QJsonObject &item, qint64 taxId)
{
    const QJsonObject tax =
        firstRow(db, QStringLiteral("select tax_value from taxcode where tax_id = :t"), {{"t", taxId}});
    if (tax.isEmpty())
        iwRefuse(-20102,
                 QStringLiteral("Ismeretlen ÁFA-kód a %1. tételen {%2}").arg(iwItemNo(item)).arg(taxId));
    return iwDec(tax.value(QStringLiteral("tax_value")));
}

// The discount and margin limits of the user, as the part line's window keeps them: a part
// is sold at most the user's largest discount of the part's group (his general one where the
// group has none) below its list price, and keeps the user's minimum margin over the part's
// store price, whatever discount kind the line names: it is the price paid that is compared,
// and a discount rule the line names gives only what the rule gives.
// Prices are compared in the invoice's currency, the list price taken over at the rate as a
// part line takes it. Credit lines and returns are priced by the lines they credit.
void iwRequireDiscountLimits(Database &db, const QJsonObject &item, const InvoiceLineFigures &f,
                             const InvoiceFigureRules &rules)
{
    if (!invoiceArticleLine(item) || !(Decimal() < f.quantity) || !f.hasPrice)
        return;
    const QJsonObject limits = firstRow(
        db,
        QStringLiteral(
            "select a.list_price, coalesce((select s.storeprice from store s where s.art_id = a.art_id and "
            "s.stock_id = :stock and s.storetype_id = 1 and s.storeprice > 0), a.certified_purchprice) cost, "
            "coalesce((select m.maxdiscount from usr_maxdiscount m where m.usr_id = :u and m.artgroup_id = "
            "a.artgroup_id), (select d.service_max_discount from usr_data d where d.user_id = :u), 0) "
            "max_discount, coalesce((select d.service_min_margin from usr_data d where d.user_id = :u), 0) "
            "min_margin from article a where a.art_id = :a"),
        {{"a", item.value(QStringLiteral("art_id"))},
         {"u", rules.user},
         {"stock", item.value(QStringLiteral("from_id"))}});
    if (limits.isEmpty())
        iwRefuse(-20110, QStringLiteral("A(z) %1. tétel cikke nem található {%2}")
                             .arg(iwItemNo(item))
                             .arg(integer(item.value(QStringLiteral("art_id")))));
    const Decimal list =
        (iwDec(limits.value(QStringLiteral("list_price"))) / rules.rate).Rounded(rules.decimals);
    // The unit price the buyer pays.
    const Decimal paid = (f.price * (Decimal(1) - f.discount / Decimal(100))).Rounded(rules.decimals);
    if (!(paid < list))
        return;
    // A discount rule the line names prices it as the rule does, where the rule holds for the
    // line: a live rule of a live group valid today, of the part or of its group, for the buyer
    // or for everyone (or a customer type of the buyer's), in any store or in the line's.
    if (const qint64 rule = integer(item.value(QStringLiteral("discount_id"))); rule > 0) {
        const QJsonObject given = firstRow(
            db,
            QStringLiteral(
                "select d.sell_discount, d.fixed_price from discount d join discount_head h on "
                "h.discount_head_id "
                "= d.discount_head_id join article a on a.art_id = :a where d.discount_id = :d and d.deleted "
                "is "
                "null and h.deleted is null and substr(coalesce(h.valid_from, '1900-01-01'), 1, 10) <= "
                "substr(sysdate, 1, 10) and substr(coalesce(h.valid_to, '2999-01-01'), 1, 10) >= "
                "substr(sysdate, "
                "1, 10) and (d.art_id = a.art_id or (d.art_id is null and d.artgroup_id = a.artgroup_id)) "
                "and "
                "(d.cus_id is null or d.cus_id = :c) and (d.custype_id is null or d.custype_id in (select "
                "l.custype_id from custype_link l where l.cus_id = :c and l.deleted is null)) and "
                "(d.stock_id is "
                "null or d.stock_id = :s) and d.labour_add_charge is null"),
            {{"a", item.value(QStringLiteral("art_id"))},
             {"d", rule},
             {"c", rules.buyer},
             {"s", item.value(QStringLiteral("from_id"))}});
        if (!given.isEmpty()) {
            const Decimal fixed = iwDec(given.value(QStringLiteral("fixed_price")));
            const Decimal byRule =
                fixed > Decimal()
                    ? (fixed / rules.rate).Rounded(rules.decimals)
                    : (list *
                       (Decimal(1) - iwDec(given.value(QStringLiteral("sell_discount"))) / Decimal(100)))
                          .Rounded(rules.decimals);
            if (!(paid < byRule))
                return;
        }
    }
    const Decimal maxDiscount = iwDec(limits.value(QStringLiteral("max_discount")));
    const Decimal lowest = (list * (Decimal(1) - maxDiscount / Decimal(100))).Rounded(rules.decimals);
    if (paid < lowest)
        iwRefuse(-20115,
                 QStringLiteral("A(z) %1. tétel engedménye túllépi a megengedettet: legfeljebb %2% adható, "
                                "a legkisebb egységár %3.")
                     .arg(iwItemNo(item))
                     .arg(maxDiscount.ToString(), lowest.ToString()));
    const Decimal cost = iwDec(limits.value(QStringLiteral("cost")));
    const Decimal minMargin = iwDec(limits.value(QStringLiteral("min_margin")));
    if (cost <= Decimal() || minMargin <= Decimal())
        return;
    if ((paid * rules.rate - cost) / cost * Decimal(100) < minMargin)
        iwRefuse(-20116, QStringLiteral("A(z) %1. tétel árrése a kézi engedmény után kisebb, mint %2%.")
                             .arg(iwItemNo(item))
                             .arg(minMargin.ToString()));
}

InvoiceLineFigures iwDeriveLine(Database &db, const QJsonObject &item, const InvoiceFigureRules &rules)
{
    const qint64 itemNo = iwItemNo(item);
    const int type = int(integer(item.value(QStringLiteral("temptype_id"))));
    const bool fee = type == 8 && integer(item.value(QStringLiteral("unit_id"))) == 100;
    InvoiceLineFigures f;
    f.counted = type != 8 || fee;
    const Decimal most(999999999);
    // A memo line or a deposit offset may leave its quantity empty; a priced line gives one.
    f.quantity = checkedDraftNumber(
        item.value(QStringLiteral("quantity")), QStringLiteral("A(z) %1. tétel mennyisége").arg(itemNo),
        -most, most, invoicePricedLine(item) ? std::nullopt : std::optional<Decimal>(Decimal()));
    f.discount = checkedDraftNumber(item.value(QStringLiteral("discount")),
                                    QStringLiteral("A(z) %1. tétel engedménye").arg(itemNo), Decimal(),
                                    Decimal(100), Decimal());
    if (!f.counted)
        return f;
    // A draft priced at home (a repair order's) states its unit price and net in the home
    // columns; the invoice's currency amounts follow from them at the rate.
    const bool home = rules.homeFirst;
    const int statedDecimals = home ? rules.homeDecimals : rules.decimals;
    const QString priceColumn = home ? QStringLiteral("price") : QStringLiteral("curr_price");
    const QString netColumn = home ? QStringLiteral("value") : QStringLiteral("curr_netto");
    // Every value line's net is a number in the currency's decimals: a text, an infinity or a
    // fraction of the smallest unit would give an invoice of another sum.
    const Decimal stated =
        Decimal::FromDouble(
            checkedLineMoney(item.value(netColumn), QStringLiteral("a(z) %1. tétel nettó értéke").arg(itemNo),
                             home ? std::max(2, rules.homeDecimals) : rules.moneyDecimals, type != 8))
            .Rounded(statedDecimals);
    // The unit price the line states; a home-currency line may name it in either price column.
    QJsonValue given = item.value(priceColumn);
    if (!iwGiven(given) && rules.currency == 1)
        given = item.value(home ? QStringLiteral("curr_price") : QStringLiteral("price"));
    // A part's credit line naming none takes back at the price its line was sold at.
    if (!iwGiven(given) && invoiceArticleLine(item) && integer(item.value(QStringLiteral("original_id"))) > 0) {
        const QJsonObject original = firstRow(
            db,
            QStringLiteral("select %1 / quantity unit from inv_item where invitem_id = :o and quantity <> 0")
                .arg(home ? QStringLiteral("netto") : QStringLiteral("curr_netto")),
            {{"o", item.value(QStringLiteral("original_id"))}});
        if (!original.isEmpty() && f.discount.IsZero())
            given = original.value(QStringLiteral("unit"));
    }
    // A line of no article at a zero unit price is a line of its amount alone: the clerk typed
    // its net, which the print shows without quantity and price.
    if (iwGiven(given) && !invoiceArticleLine(item)) {
        bool number = given.isDouble();
        const double price = number ? given.toDouble() : given.toString().trimmed().toDouble(&number);
        if (number && price == 0.0)
            given = QJsonValue();
    }
    f.hasPrice = iwGiven(given);
    // A part's line is its quantity at its unit price: without one there is nothing its net
    // follows from. A line of no article may state only its amount (a fee, a rounding, a
    // credit of what is left).
    if (!f.hasPrice && invoiceArticleLine(item))
        iwRefuse(-20110,
                 QStringLiteral("A(z) %1. tétel egységára hiányzik: egy cikk tétele a mennyiségéből és az "
                                "egységárából adódik.")
                     .arg(itemNo));
    if (f.hasPrice && invoicePricedLine(item)) {
        const Decimal price =
            checkedDraftNumber(given, QStringLiteral("A(z) %1. tétel egységára").arg(itemNo),
                               -Decimal::FromDouble(MaxMoney), Decimal::FromDouble(MaxMoney));
        const Decimal derived =
            (f.quantity * price * (Decimal(1) - f.discount / Decimal(100))).Rounded(statedDecimals);
        if (iwUnit(statedDecimals) < (stated - derived).Abs())
            iwRefuse(-20110, QStringLiteral(
                                 "A(z) %1. tétel nettó értéke (%2) nem egyezik a mennyiség, az egységár és "
                                 "az engedmény szerinti értékkel (%3).")
                                 .arg(itemNo)
                                 .arg(stated.ToString(), derived.ToString()));
        f.price = home && rules.currency != 1 ? (price / rules.rate).Rounded(4) : price;
    }
    f.taxId = integer(item.value(QStringLiteral("tax_id")));
    if (f.taxId > 0) {
        f.taxRate = iwCodeRate(db, item, f.taxId);
        f.hasRate = true;
    } else if (rules.rateWithoutCode) {
        if (const std::optional<Decimal> rate = rules.rateWithoutCode(item)) {
            f.taxRate = *rate;
            f.hasRate = true;
        }
    }
    if (!f.hasRate && type != 8 && !stated.IsZero())
        iwRefuse(-20101, QStringLiteral("Hiányzó ÁFA-kód a %1. tételen {%2}")
                             .arg(itemNo)
                             .arg(integer(item.value(QStringLiteral("temp_head_id")))));
    const bool homeCurrency = rules.currency == 1;
    if (home) {
        f.homeNet = stated;
        f.homeVat = (stated * f.taxRate / Decimal(100)).Rounded(rules.homeDecimals);
        f.net = homeCurrency ? f.homeNet : (f.homeNet / rules.rate).Rounded(rules.decimals);
        f.vat = homeCurrency ? f.homeVat : (f.homeVat / rules.rate).Rounded(rules.decimals);
        return f;
    }
    f.net = stated;
    f.vat = (stated * f.taxRate / Decimal(100)).Rounded(rules.decimals);
    // A line typed as its gross (an advance asked for as an amount to pay) has its VAT taken
    // out of that gross and its net the rest; worked again from the rounded net, the VAT
    // could be a unit more and the invoice ask for more than was typed. Such a line keeps the
    // VAT it states where it is exactly what its gross carries.
    if (const QJsonValue vat = item.value(QStringLiteral("curr_vat")); iwGiven(vat) && f.hasRate) {
        const Decimal statedVat = iwDec(vat);
        const Decimal gross = stated + statedVat;
        if (statedVat != f.vat &&
            statedVat == (gross * f.taxRate / (Decimal(100) + f.taxRate)).Rounded(rules.decimals))
            f.vat = statedVat;
    }
    f.homeNet = homeCurrency ? stated : (stated * rules.rate).Rounded(rules.homeDecimals);
    f.homeVat = homeCurrency ? f.vat : (f.vat * rules.rate).Rounded(rules.homeDecimals);
    return f;
}

// A credit line reverses the issued line it names (`line`, its row): the user may issue or
// reverse that invoice's kind at its site, the invoice is neither cancelled nor a pro-forma
// and is the buyer's, the article, the currency and the VAT are the line's, the unit price is
// at most the one it was invoiced at, and the draft's credits of it (`asked`, this line's included)
// take back no more than is left of it.
void iwRequireReversalOf(Database &db, const QJsonObject &item, const InvoiceLineFigures &f,
                         const QJsonObject &line, const InvoiceFigureRules &rules, qint64 buyer, Decimal asked)
{
    const qint64 itemNo = iwItemNo(item);
    const qint64 original = integer(item.value(QStringLiteral("original_id")));
    const QJsonObject inv = firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"),
                                     {{"i", line.value(QStringLiteral("inv_id"))}});
    RequireMayCreditLineOf(db, rules.user, inv, buyer);
    const QString number = text(inv.value(QStringLiteral("filing_prefix")));
    const auto refuse = [&](const QString &what) {
        iwRefuse(-20117, QStringLiteral("A(z) %1. tétel nem a(z) %2 számla jóváírt tételének visszája: %3 {%4}")
                             .arg(itemNo)
                             .arg(number, what)
                             .arg(original));
    };
    if (integer(line.value(QStringLiteral("art_id"))) != integer(item.value(QStringLiteral("art_id"))))
        refuse(QStringLiteral("más cikket ír jóvá"));
    const qint64 currency = integer(inv.value(QStringLiteral("currency_id"))) > 0
                                ? integer(inv.value(QStringLiteral("currency_id")))
                                : 1;
    if (currency != rules.currency)
        refuse(QStringLiteral("más pénznemben írja jóvá"));
    const qint64 code = integer(line.value(QStringLiteral("tax_id")));
    if ((code > 0 && f.taxId > 0 && code != f.taxId) ||
        (isSet(line.value(QStringLiteral("tax_rate"))) &&
         iwDec(line.value(QStringLiteral("tax_rate"))) != f.taxRate))
        refuse(QStringLiteral("más ÁFA-val írja jóvá"));
    const Decimal quantity = iwDec(line.value(QStringLiteral("quantity")));
    if (quantity.IsZero() || !(Decimal() < quantity))
        refuse(QStringLiteral("a jóváírt tétel mennyisége nem pozitív"));
    // A credit takes back at most the unit price the line was invoiced at (less, where it
    // gives back part of the price).
    const Decimal most =
        (iwDec(line.value(QStringLiteral("curr_netto"))) * f.quantity / quantity).Rounded(rules.decimals);
    if (f.net < most - iwUnit(rules.decimals))
        refuse(QStringLiteral("az értéke (%1) több, mint a tétel egységára szerinti érték (%2)")
                   .arg(f.net.ToString(), most.ToString()));
    const Decimal left = invoiceLineQuantityLeft(db, original, rules.replaced);
    if (left < asked)
        iwRefuse(-20106, QStringLiteral("A jóváírt mennyiség (%1) több, mint a(z) %2 számla tételén maradt (%3) {%2}")
                             .arg(asked.ToString(), number, left.ToString()));
}

// A negative line either credits a line of an issued invoice, named by it (with a negative
// quantity, so that what it takes back is counted against what the line still holds), or is
// a discount within its invoice, whose total then stays above zero; an invoice whose total is
// negative is a credit note, which names the invoice it credits.
void iwRequireNegativeLines(Database &db, const QList<QJsonObject> &items,
                            const QHash<qint64, InvoiceLineFigures> &figures, const InvoiceFigureRules &rules,
                            qint64 credited, qint64 buyer)
{
    QHash<qint64, Decimal> asked;
    Decimal total;
    const QJsonObject *discount = nullptr;
    bool namesLines = false;
    for (const QJsonObject &item : items) {
        const InvoiceLineFigures f = figures.value(integer(item.value(QStringLiteral("temp_id"))));
        const int type = int(integer(item.value(QStringLiteral("temptype_id"))));
        if (!f.counted || type == 20)
            continue;
        total += f.net + f.vat;
        if (!(f.net < Decimal()))
            continue;
        const qint64 original = integer(item.value(QStringLiteral("original_id")));
        if (original <= 0) {
            if (!discount)
                discount = &item;
            continue;
        }
        const QJsonObject line =
            firstRow(db,
                     QStringLiteral("select inv_id, art_id, quantity, curr_netto, tax_id, tax_rate from inv_item "
                                    "where invitem_id = :i"),
                     {{"i", original}});
        if (line.isEmpty())
            iwRefuse(-20117,
                     QStringLiteral("A(z) %1. tétel negatív értéke egy nem létező számlatételt ír jóvá {%2}")
                         .arg(iwItemNo(item))
                         .arg(original));
        if (!(f.quantity < Decimal()))
            iwRefuse(-20117,
                     QStringLiteral("A(z) %1. tétel negatív értéke jóváírás, a mennyisége is negatív kell "
                                    "legyen {%2}")
                         .arg(iwItemNo(item))
                         .arg(original));
        asked[original] += f.quantity.Abs();
        iwRequireReversalOf(db, item, f, line, rules, buyer, asked.value(original));
        namesLines = true;
    }
    if (!(total < Decimal()))
        return;
    if (credited <= 0) {
        if (discount)
            iwRefuse(-20117,
                     QStringLiteral("A(z) %1. tétel negatív értéke nem jóváír számlatételt, és a számlán "
                                    "belüli engedménynek is több a számla többi tételénél: a számla "
                                    "végösszege %2.")
                         .arg(iwItemNo(*discount))
                         .arg(total.ToString()));
        requireCreditNoteNamesItsInvoice(total, credited, namesLines);
        return;
    }
    // What the named invoice still holds: the gross of its value lines less what its written
    // credits took back of them (a deduction's lines are the advance's and checked with it).
    const QString valueLines = QStringLiteral("coalesce(l.temptype_id, 0) <> 20");
    const QJsonObject invoice = firstRow(
        db,
        QStringLiteral(
            "select i.cus_id, i.filing_prefix, coalesce((select sum(l.curr_netto + coalesce(l.curr_vat, 0)) "
            "from inv_item l where l.inv_id = i.inv_id and %1), 0) + coalesce((select sum(l.curr_netto + "
            "coalesce(l.curr_vat, 0)) from inv_item l join invoice c on c.inv_id = l.inv_id where c.inv_id "
            "<> i.inv_id and c.proforma is null and coalesce(c.stornoflag, ' ') <> 'm' and (c.inv_std_id = "
            "i.inv_id or c.original_inv_id = i.inv_id) and %1), 0) left_over from invoice i where i.inv_id "
            "= :i")
            .arg(valueLines),
        {{"i", credited}});
    if (invoice.isEmpty())
        iwRefuse(-20117, QStringLiteral("A jóváírt számla nem található {%1}").arg(credited));
    const QString number = text(invoice.value(QStringLiteral("filing_prefix")));
    if (integer(invoice.value(QStringLiteral("cus_id"))) != buyer)
        iwRefuse(
            -20105,
            QStringLiteral("A(z) %1 számla más vevőé, csak a saját vevőjének írható jóvá {%1}").arg(number));
    const Decimal left = iwDec(invoice.value(QStringLiteral("left_over")));
    if (left < total.Abs())
        iwRefuse(-20106, QStringLiteral("A jóváírás (%1) több, mint a(z) %2 számlán maradt (%3) {%2}")
                             .arg(total.Abs().ToString(), number, left.ToString()));
}

} // namespace

Decimal invoiceLineQuantityLeft(Database &db, qint64 invItemId, qint64 replaced)
{
    const QJsonObject row = firstRow(
        db,
        QStringLiteral("select o.quantity, (select coalesce(sum(min(c.quantity, 0)), 0) from inv_item c join invoice ci on "
                       "ci.inv_id = c.inv_id where c.original_id = o.invitem_id and ci.proforma is null and "
                       "ci.inv_st_id is null and coalesce(ci.stornoflag, ' ') <> 'm' and ci.inv_id <> :r) credited "
                       "from inv_item o where "
                       "o.invitem_id = :i"),
        {{"i", invItemId}, {"r", replaced}});
    return iwDec(row.value(QStringLiteral("quantity"))) + iwDec(row.value(QStringLiteral("credited")));
}

bool invoicePricedLine(const QJsonObject &item)
{
    const int type = int(integer(item.value(QStringLiteral("temptype_id"))));
    const bool fee = type == 8 && integer(item.value(QStringLiteral("unit_id"))) == 100;
    return (type != 8 || fee) && type != 20;
}

bool invoiceArticleLine(const QJsonObject &item)
{
    return integer(item.value(QStringLiteral("temptype_id"))) == 1 &&
           integer(item.value(QStringLiteral("art_id"))) > 0;
}

Decimal checkedDraftNumber(const QJsonValue &v, const QString &what, Decimal low, Decimal high,
                           std::optional<Decimal> empty)
{
    const auto refuse = [&](const QString &why) -> Decimal {
        throw DatabaseError(QStringLiteral("ORA-20110: %1 %2").arg(what, why), -20110);
    };
    Decimal number;
    if (v.isDouble()) {
        if (!std::isfinite(v.toDouble()))
            return refuse(QStringLiteral("nem véges szám."));
        if (std::abs(v.toDouble()) > 1e15)
            return refuse(QStringLiteral("túl nagy (%1), legfeljebb %2 lehet.")
                              .arg(v.toDouble(), 0, 'g', 6)
                              .arg(high.ToString()));
        number = Decimal::FromDouble(v.toDouble());
    } else if (v.isString() && !v.toString().trimmed().isEmpty()) {
        bool ok = false;
        number = Decimal::FromString(v.toString(), &ok);
        if (!ok)
            return refuse(QStringLiteral("nem szám (%1).").arg(v.toString().left(40)));
    } else if (v.isNull() || v.isUndefined() || v.isString()) {
        if (!empty)
            return refuse(QStringLiteral("hiányzik."));
        return *empty;
    } else {
        return refuse(QStringLiteral("nem szám."));
    }
    if (number < low || high < number)
        return refuse(QStringLiteral("(%1) %2 és %3 között lehet.")
                          .arg(number.ToString(), low.ToString(), high.ToString()));
    return number;
}

Decimal checkedInvoiceRate(Database &db, const QJsonValue &rate, qint64 currency, const QString &day)
{
    if (currency == 1)
        return Decimal(1);
    const Decimal smallest = Decimal::FromString(u"0.0001");
    const Decimal given = checkedDraftNumber(rate, QStringLiteral("A számla árfolyama"), smallest, Decimal(99999999));
    const QJsonObject registered = firstRow(
        db,
        QStringLiteral("select r.rate, r.curr_date, coalesce((select s.num_value from system_params s where s.code = "
                       "'invoice_rate_band'), 10) band from rate r where r.currency_id = :c and substr(r.curr_date, "
                       "1, 10) <= :d and r.rate > 0 order by r.curr_date desc limit 1"),
        {{"c", currency}, {"d", day.left(10)}});
    if (registered.isEmpty())
        return given;
    const Decimal dayRate = iwDec(registered.value(QStringLiteral("rate")));
    const Decimal band = iwDec(registered.value(QStringLiteral("band")));
    if (dayRate * band / Decimal(100) < (given - dayRate).Abs())
        iwRefuse(-20110, QStringLiteral("A számla árfolyama (%1) több mint %2%-kal eltér a(z) %3 napi árfolyamtól (%4).")
                             .arg(given.ToString(), band.ToString(),
                                  text(registered.value(QStringLiteral("curr_date"))).left(10), dayRate.ToString()));
    return given;
}

QHash<qint64, InvoiceLineFigures> checkInvoiceDraft(Database &db, const QList<QJsonObject> &items,
                                                    const InvoiceFigureRules &rules, qint64 credited,
                                                    qint64 buyer)
{
    QHash<qint64, InvoiceLineFigures> figures;
    for (const QJsonObject &item : items) {
        const InvoiceLineFigures f = iwDeriveLine(db, item, rules);
        iwRequireDiscountLimits(db, item, f, rules);
        figures.insert(integer(item.value(QStringLiteral("temp_id"))), f);
    }
    iwRequireNegativeLines(db, items, figures, rules, credited, buyer);
    return figures;
}

void requireCreditNoteNamesItsInvoice(Decimal total, qint64 credited, bool namesLines)
{
    if (total < Decimal() && credited <= 0 && !namesLines)
        iwRefuse(-20117, QStringLiteral("A számla végösszege negatív (%1), de nem nevezi meg a számlát, amelyet "
                                        "jóváír.")
                             .arg(total.ToString()));
}

void requireInvoiceSite(Database &db, qint64 user, qint64 site)
{
    if (!userMaySite(db, user, site))
        throw SecurityError(
            QStringLiteral("Access denied: the user does not work at the site %1 the invoice is written at")
                .arg(site),
            -20403);
}

QString takeInvoiceNumber(Database &db, qint64 prefixId, const QString &prefix, int year, qint64 &serial)
{
    serial = takePrefixSerial(db, prefixId, year);
    return invoiceNumberText(prefix, year, serial);
}

CreditNoteHead creditNoteHead(Database &db, qint64 prefixId, const QString &prefix, QDate perform, QDate vat,
                              qint64 user, const QString &filedUnder)
{
    CreditNoteHead note;
    note.year = perform.year();
    if (filedUnder.isEmpty()) {
        qint64 serial = 0;
        note.number = takeInvoiceNumber(db, prefixId, prefix, note.year, serial);
        note.serial = serial;
    } else {
        note.number = filedUnder;
        note.serial = prefixId > 0 ? QJsonValue(takePrefixSerial(db, prefixId, note.year)) : QJsonValue();
    }
    note.id = nextKey(db, "invoice", "inv_id");
    note.perform = perform;
    note.vat = vat;
    note.user = user;
    return note;
}

QJsonObject checkedInvoiceHeadDays(const QJsonObject &given)
{
    // Whichever writer shapes the head, its days are days of the calendar as the books' day
    // rule reads them, and an issued invoice (not a pro-forma) has the performance day the
    // books take it on: a text that is no day would be an invoice of no day. An empty text
    // is no day given.
    static const struct
    {
        const char *column;
        const char *what;
    } kDays[] = {{"create_date", "A kiállítás dátuma"},
                 {"perform_date", "A teljesítés dátuma"},
                 {"vat_date", "Az ÁFA dátuma"},
                 {"deadline_date", "A fizetési határidő"}};
    QJsonObject columns = given;
    const bool issued = !isSet(columns.value(QStringLiteral("proforma")));
    for (const auto &d : kDays) {
        const QString column = QLatin1String(d.column);
        const bool required = issued && column == QLatin1String("perform_date");
        if (!columns.contains(column) && !required)
            continue;
        if (!checkedDay(columns.value(column), QString::fromUtf8(d.what), required).isValid())
            columns.insert(column, QJsonValue());
    }
    return columns;
}

void insertInvoiceHead(Database &db, const QJsonObject &columns)
{
    insertRow(db, QStringLiteral("invoice"), checkedInvoiceHeadDays(columns));
}

QJsonObject invoiceHeadCopyOf(Database &db, qint64 original, const QStringList &copied,
                              const QJsonObject &own)
{
    // The head's sums, in the invoice's currency and at home.
    static const QStringList negated =
        QStringLiteral("gross_value curr_netto curr_vat inv_value tax_value to_pay").split(u' ');
    const QJsonObject stored = firstRow(db, QStringLiteral("select * from invoice where inv_id = :i"), {{"i", original}});
    if (stored.isEmpty())
        iwRefuse(-20010, QStringLiteral("A számla nem található {%1}").arg(original));
    QJsonObject row;
    for (auto it = stored.begin(); it != stored.end(); ++it)
        row.insert(it.key().toLower(), it.value());
    QJsonObject copy;
    for (const QString &column : copied)
        copy.insert(column, row.value(column).isUndefined() ? QJsonValue() : row.value(column));
    for (const QString &column : negated)
        copy.insert(column, isSet(row.value(column)) ? QJsonValue(-decimalNumber(row.value(column))) : QJsonValue());
    for (auto it = own.begin(); it != own.end(); ++it)
        copy.insert(it.key(), it.value());
    return copy;
}

namespace {

// How many rows the last statement changed.
qint64 iwChanged(Database &db)
{
    return integer(firstRow(db, QStringLiteral("select changes() n")).value(QStringLiteral("n")));
}

// A line that names the line it credits takes back no more than is left of it, of its article:
// whichever writer builds it, a credit line is a reversal, never an amount of its own.
void iwRequireCreditOfLine(Database &db, const QJsonObject &columns, qint64 replaced)
{
    const qint64 original = integer(columns.value(QStringLiteral("original_id")));
    const Decimal quantity = iwDec(columns.value(QStringLiteral("quantity")));
    if (original <= 0 || !(quantity < Decimal()))
        return;
    if (isSet(firstRow(db, QStringLiteral("select proforma from invoice where inv_id = :i"),
                       {{"i", columns.value(QStringLiteral("inv_id"))}})
                  .value(QStringLiteral("proforma"))))
        return;
    const QJsonObject line = firstRow(
        db,
        QStringLiteral("select o.art_id, i.filing_prefix from inv_item o join invoice i on i.inv_id = o.inv_id where "
                       "o.invitem_id = :o"),
        {{"o", original}});
    const qint64 itemNo = integer(columns.value(QStringLiteral("item_no")));
    if (line.isEmpty())
        iwRefuse(-20117, QStringLiteral("A(z) %1. tétel egy nem létező számlatételt ír jóvá {%2}").arg(itemNo).arg(original));
    const QString number = text(line.value(QStringLiteral("filing_prefix")));
    if (integer(line.value(QStringLiteral("art_id"))) != integer(columns.value(QStringLiteral("art_id"))))
        iwRefuse(-20117, QStringLiteral("A(z) %1. tétel nem a(z) %2 számla jóváírt tételének visszája: más cikket ír "
                                        "jóvá {%3}")
                             .arg(itemNo)
                             .arg(number)
                             .arg(original));
    const Decimal left = invoiceLineQuantityLeft(db, original, replaced);
    if (left < quantity.Abs())
        iwRefuse(-20106, QStringLiteral("A jóváírt mennyiség (%1) több, mint a(z) %2 számla tételén maradt (%3) {%2}")
                             .arg(quantity.Abs().ToString(), number, left.ToString()));
}

QJsonValue iwStored(const QJsonObject &row, const QString &column)
{
    const QJsonValue v = row.value(column);
    return v.isUndefined() ? QJsonValue() : v;
}

} // namespace

void insertInvoiceLine(Database &db, const QJsonObject &columns, qint64 replaced)
{
    iwRequireCreditOfLine(db, columns, replaced);
    insertRow(db, QStringLiteral("inv_item"), columns);
}

void writeInvoiceCancellation(Database &db, const InvoiceCancellation &c)
{
    // Derive: the credit note's head from the original's and its own.
    const CreditNoteHead &h = c.head;
    const QString perform = voucherDayText(h.perform);
    QJsonObject own{{QStringLiteral("inv_id"), h.id},
                    {QStringLiteral("inv_guid"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                    {QStringLiteral("filing_prefix"), h.number},
                    {QStringLiteral("create_date"), voucherDayText(h.created.isValid() ? h.created : h.perform)},
                    {QStringLiteral("perform_date"), perform},
                    {QStringLiteral("vat_date"), voucherDayText(h.vat.isValid() ? h.vat : h.perform)},
                    {QStringLiteral("deadline_date"), perform},
                    {QStringLiteral("record_create_date"), ServerNowText()},
                    {QStringLiteral("inv_year"), h.year},
                    {QStringLiteral("inv_serial"), h.serial},
                    {QStringLiteral("memo1"), h.memo},
                    {QStringLiteral("usr_id"), h.user},
                    {QStringLiteral("cashier_id"), integer(h.cashier) > 0 ? h.cashier : QJsonValue()},
                    {QStringLiteral("stornoflag"), QStringLiteral("s")},
                    // Every cancellation names the invoice it takes back: its print, the cash
                    // desk's lists and the books tell the pair by it.
                    {QStringLiteral("inv_std_id"), c.original}};
    if (integer(h.paytype) > 0)
        own.insert(QStringLiteral("paytype_id"), h.paytype);
    for (auto it = h.more.begin(); it != h.more.end(); ++it)
        own.insert(it.key(), it.value());
    // Check: the original stands uncancelled (its cancellation is written once).
    const QJsonObject original =
        firstRow(db, QStringLiteral("select inv_st_id, filing_prefix from invoice where inv_id = :i"), {{"i", c.original}});
    if (isSet(original.value(QStringLiteral("inv_st_id"))))
        iwRefuse(-20101, QStringLiteral("A(z) %1 számla már sztornózva van {%1}")
                             .arg(text(original.value(QStringLiteral("filing_prefix")))));
    // Write: the head, then each line as the reversal of its original.
    insertInvoiceHead(db, invoiceHeadCopyOf(db, c.original, c.copiedHead, own));
    static const QStringList negated =
        QStringLiteral("quantity netto tax_value curr_netto curr_vat").split(u' ');
    qint64 next = nextKey(db, "inv_item", "invitem_id");
    for (const QJsonObject &stored :
         select(db, QStringLiteral("select * from inv_item where inv_id = :i order by item_no, invitem_id"),
                {{"i", c.original}})) {
        QJsonObject from;
        for (auto it = stored.begin(); it != stored.end(); ++it)
            from.insert(it.key().toLower(), it.value());
        QJsonObject line;
        for (const QString &column : c.copiedLine)
            line.insert(column, iwStored(from, column));
        for (const QString &column : negated)
            line.insert(column, isSet(from.value(column)) ? QJsonValue(-decimalNumber(from.value(column))) : QJsonValue());
        line.insert(QStringLiteral("invitem_id"), next++);
        line.insert(QStringLiteral("inv_id"), h.id);
        line.insert(QStringLiteral("original_id"), from.value(QStringLiteral("invitem_id")));
        line.insert(QStringLiteral("original_inv_id"), integer(from.value(QStringLiteral("temptype_id"))) == 20
                                                           ? iwStored(from, QStringLiteral("original_inv_id"))
                                                           : QJsonValue(c.original));
        if (c.eachLine)
            c.eachLine(from, line);
        insertInvoiceLine(db, line);
    }
    MarkInvoiceCancelledBy(db, c.original, h.id);
}

void markInvoiceReplaced(Database &db, qint64 original, qint64 replacement)
{
    const QJsonObject inv = firstRow(
        db, QStringLiteral("select filing_prefix from invoice where inv_id = :r and proforma is null"), {{"r", replacement}});
    if (inv.isEmpty())
        iwRefuse(-20103, QStringLiteral("A módosított számla nem található {%1}").arg(replacement));
    execute(db,
            QStringLiteral("update invoice set stornoflag = 'm' where inv_id = :o and inv_id <> :r and inv_st_id is "
                           "null and coalesce(stornoflag, ' ') not in ('m', 'S')"),
            {{"o", original}, {"r", replacement}});
    if (iwChanged(db) != 1)
        iwRefuse(-20103, QStringLiteral("A(z) %1 számla már sztornózott vagy helyesbített {%1}").arg(original));
    // The buyer owes the replacement, not both: the replaced invoice leaves the partner's
    // account and the accounting's tray. One the books took, or one paid already, keeps its
    // items and is not written over.
    const QJsonObject replaced =
        firstRow(db, QStringLiteral("select filing_prefix, nvl(paid_value, 0) paid from invoice where inv_id = :o"),
                 {{"o", original}});
    const QString number = text(replaced.value(QStringLiteral("filing_prefix")));
    if (std::abs(replaced.value(QStringLiteral("paid")).toDouble()) > 0.005)
        iwRefuse(-20104, QStringLiteral("A(z) %1 számlára már fizettek, nem írható újra {%1}").arg(number));
    if (!WithdrawInvoiceFromTray(db, original))
        iwRefuse(-20005, QStringLiteral("A(z) %1 számlát a könyvelés már átvette, nem írható újra {%1}").arg(number));
    RemoveInvoiceFromCustomerAccount(db, original);
}

void markInvoiceCorrected(Database &db, qint64 correction, qint64 corrected)
{
    execute(db,
            QStringLiteral("update invoice set inv_std_id = :c where inv_id = :o and inv_id <> :c and inv_st_id is "
                           "null and (inv_std_id is null or inv_std_id = :c) and proforma is null"),
            {{"c", correction}, {"o", corrected}});
    if (iwChanged(db) != 1)
        iwRefuse(-20103, QStringLiteral("A(z) %1 számla már sztornózott vagy helyesbített {%1}").arg(corrected));
    execute(db,
            QStringLiteral("update invoice set stornoflag = 'h', original_inv_id = :o where inv_id = :c and proforma is "
                           "null and stornoflag is null"),
            {{"c", correction}, {"o", corrected}});
    if (iwChanged(db) != 1)
        iwRefuse(-20103, QStringLiteral("A helyesbítő számla nem található {%1}").arg(correction));
}

void linkInvoiceLinesToStockVoucher(Database &db, qint64 invoiceId, qint64 voucher)
{
    if (firstRow(db, QStringLiteral("select 1 x from voucher where voucher_id = :v and inv_id = :i"),
                 {{"v", voucher}, {"i", invoiceId}})
            .isEmpty())
        throw ServerError(QStringLiteral("The stock voucher %1 is not the invoice %2's").arg(voucher).arg(invoiceId));
    execute(db,
            QStringLiteral("update inv_item set storemove_id = (select min(s.storemove_id) from storemove s join "
                           "move_temp_item t on t.temp_id = s.temp_item_id where s.voucher_id = :v and t.item_no = "
                           "inv_item.item_no and s.art_id = inv_item.art_id) where inv_id = :inv and temptype_id = 1"),
            {{"v", voucher}, {"inv", invoiceId}});
}

void setInvoiceLineDivision(Database &db, qint64 invItemId, qint64 divisionId)
{
    execute(db,
            QStringLiteral("update inv_item set witdivide_id = :d where invitem_id = :l and exists (select 1 from "
                           "witem_divide w where w.witdivide_id = :d and w.invitem_id = :l)"),
            {{"d", divisionId}, {"l", invItemId}});
    if (iwChanged(db) != 1)
        throw ServerError(QStringLiteral("The division %1 is not the invoice line %2's").arg(divisionId).arg(invItemId));
}

void carryLineDivisions(Database &db, qint64 original, qint64 replacement)
{
    for (const QJsonObject &pair :
         select(db,
                QStringLiteral("select n.invitem_id line, d.witem_id, d.wptype_id from inv_item n join inv_item o on "
                               "o.inv_id = :o and o.item_no = n.item_no join witem_divide d on d.witdivide_id = "
                               "o.witdivide_id and d.invitem_id = o.invitem_id where n.inv_id = :r and n.witdivide_id "
                               "is null order by n.invitem_id"),
                {{"o", original}, {"r", replacement}})) {
        divideInvoiceLine(db, integer(pair.value(QStringLiteral("witem_id"))),
                          integer(pair.value(QStringLiteral("line"))), pair.value(QStringLiteral("wptype_id")));
    }
}

void divideInvoiceLine(Database &db, qint64 workItem, qint64 invItemId, const QJsonValue &payerKind)
{
    const qint64 id = nextKey(db, "witem_divide", "witdivide_id");
    execute(db,
            QStringLiteral("insert into witem_divide (witdivide_id, witem_id, invitem_id, wptype_id) values (:d, :w, :l, "
                           ":k)"),
            {{"d", id}, {"w", workItem}, {"l", invItemId}, {"k", payerKind}});
    setInvoiceLineDivision(db, invItemId, id);
}

void rewriteInvoiceHead(Database &db, qint64 invoiceId, const QJsonObject &given)
{
    const QJsonObject inv = firstRow(
        db, QStringLiteral("select inv_st_id, stornoflag, filing_prefix from invoice where inv_id = :i"), {{"i", invoiceId}});
    if (inv.isEmpty())
        iwRefuse(-20010, QStringLiteral("A számla nem található {%1}").arg(invoiceId));
    const QString number = text(inv.value(QStringLiteral("filing_prefix")));
    if (isSet(inv.value(QStringLiteral("inv_st_id"))) || isSet(inv.value(QStringLiteral("stornoflag"))))
        iwRefuse(-20103, QStringLiteral("A(z) %1 számla sztornózott vagy helyesbített, nem írható felül {%1}").arg(number));
    if (InvoiceBooked(db, invoiceId))
        iwRefuse(-20005, QStringLiteral("A(z) %1 számla már könyvelt, nem írható felül {%1}").arg(number));
    const QJsonObject columns = checkedInvoiceHeadDays(given);
    // The columns named are the head's own (the writer's fixed list), never a request's text.
    QSet<QString> known;
    for (const QJsonObject &c : select(db, QStringLiteral("select name from pragma_table_info('invoice')")))
        known.insert(text(c.value(QStringLiteral("name"))).toLower());
    QStringList sets;
    QJsonArray binds;
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        if (!known.contains(it.key()) || it.key() == QLatin1String("inv_id"))
            throw ServerError(QStringLiteral("The invoice's head has no column %1 to write over").arg(it.key()));
        sets << QStringLiteral("%1 = :%1").arg(it.key());
        binds.append(QJsonObject{{QStringLiteral("name"), it.key()}, {QStringLiteral("value"), it.value()}});
    }
    binds.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("inv_id")}, {QStringLiteral("value"), invoiceId}});
    if (!sets.isEmpty())
        db.executeSql(QStringLiteral("update invoice set %1 where inv_id = :inv_id").arg(sets.join(QStringLiteral(", "))),
                      binds);
    execute(db, QStringLiteral("delete from inv_item where inv_id = :i"), {{"i", invoiceId}});
}

void groupWorkOrderProformas(Database &db, qint64 workOrderId, qint64 transactionId)
{
    execute(db,
            QStringLiteral("update invoice set proforma_tran_id = :t where wkf_id = :w and proforma = 'y' and "
                           "proforma_tran_id is null"),
            {{"t", transactionId}, {"w", workOrderId}});
}

void removeWorkOrderProformas(Database &db, qint64 user, qint64 workOrderId)
{
    const QList<QJsonObject> proformas =
        select(db, QStringLiteral("select inv_id, site_id from invoice where wkf_id = :w and proforma = 'y'"),
               {{"w", workOrderId}});
    for (const QJsonObject &inv : proformas)
        requireInvoiceSite(db, user, integer(inv.value(QStringLiteral("site_id"))) > 0
                                         ? integer(inv.value(QStringLiteral("site_id")))
                                         : 1);
    for (const QJsonObject &inv : proformas) {
        execute(db, QStringLiteral("delete from inv_item where inv_id = :i"), {{"i", inv.value(QStringLiteral("inv_id"))}});
        execute(db, QStringLiteral("delete from invoice where inv_id = :i and proforma = 'y'"),
                {{"i", inv.value(QStringLiteral("inv_id"))}});
    }
}

QJsonValue invoiceLineArticleNumber(Database &db, const QJsonValue &artId)
{
    const QJsonValue number =
        firstRow(db, QStringLiteral("select art_number from article where art_id = :a"), {{"a", artId}})
            .value(QStringLiteral("art_number"));
    return number.isUndefined() ? QJsonValue() : number;
}

} // namespace qiro::server
