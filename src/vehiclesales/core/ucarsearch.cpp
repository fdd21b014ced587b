/*
 * Turns the search criteria into one Oracle SELECT with its parameters and a readable description
 * of the filter; nothing is run here. BuildUcarSearch takes the criteria page by page through one
 * TSearchConditions, which collects conditions, parameters and description pieces, while small
 * lambdas shape the repeated patterns. The column list is put together after the conditions, and
 * the optional joins come last because they are found by scanning the finished text for their
 * aliases. A criterion left empty adds nothing, except the site, which falls back to the user's
 * own one.
 */
#include "vehiclesales/core/ucarsearch.h"

#include "base/langtext.h"
#include "framework/searchconditions.h"
#include "vehiclesales/core/ucarsearchfields.h"

#include <QDateTime>

#include <utility>

namespace qiro::vehiclesales {

namespace {

// The prefix is the alias with its dot, as it is looked for in the statement text. The dot keeps
// similar aliases apart: "cus." is found neither in "cusc." nor in "cus_inv.".
struct UsJoin
{
    // The (+) in the conditions keeps vehicles that have no such partner or invoice. The invoice
    // filter stands inside its inline view for the same reason: in the outer WHERE it would drop
    // every vehicle without a matching invoice.
    const char *prefix, *from, *condition;
};

// Outer joins brought in only when a column or condition names their alias.
constexpr UsJoin usJoins[] = {
    {"cus.", "CUSTOMER cus", "cus.cus_id(+) = a.customer_id"},
    {"cusc.", "CUSTOMER cusc", "cusc.cus_id(+) = a.customer_contact_id"},
    {"fin.", "CUSTOMER fin", "fin.cus_id(+) = a.financier_id"},
    {"finc.", "CUSTOMER finc", "finc.cus_id(+) = a.financier_contact_id"},
    {"sel.", "CUSTOMER sel", "sel.cus_id(+) = a.seller_id"},
    {"selc.", "CUSTOMER selc", "selc.cus_id(+) = a.seller_contact_id"},
    {"cus_inv.", "(SELECT * FROM invoice WHERE stornoflag IS NULL AND inv_type_id = 9) cus_inv",
     "cus_inv.order_no(+) = a.own_order_number"},
};

// Ties a date kind to its column, to the built-in caption and to the control name (box) under
// which a translated caption is looked up.
struct UsDate
{
    TUcarDateKind kind;
    const char *column, *caption, *box;
};

// The OR parts of the date filter follow the order of this table, not the order in which the kinds
// were ticked. The invoice date is the one column outside the two base tables; naming it is what
// brings in the cus_inv join.
constexpr UsDate usDates[] = {
    {TUcarDateKind::FirstInstall, "car.FIRST_INSTALL_DATE", "Üzembehelyezés", "CHBDatum_uzembehely"},
    {TUcarDateKind::CarValid, "car.CAR_VALID", "Műszaki érv.", "CHBDatum_Forgalmi"},
    {TUcarDateKind::GreenValid, "car.GREEN_VALID", "Zöldkártya érv.", "CHBDatum_Zkartya"},
    {TUcarDateKind::Guarantee, "car.GUARANTEE_VALIDITY_DATE", "Gyári garancia", "CHBDatum_gyarigar"},
    {TUcarDateKind::Contract, "a.CONTRACT_DATE", "Szerződés dátuma", "CHBDatum_Szerzodes"},
    {TUcarDateKind::ConsignReview, "a.CONSIGN_CONTRACT_REVIEW_DATE", "Biz. ujra szerz.", "CHBDatum_Bizujszerz"},
    {TUcarDateKind::ExpectedRelease, "a.EXPECTED_RELEASE", "Vállalt teljesítés", "CHBDatum_EXPECTED_RELEASE"},
    {TUcarDateKind::Release, "a.RELEASE_DATE", "Átadás", "CHBDatum_Atadas"},
    {TUcarDateKind::Purchase, "a.PURCHASE_DATE", "Beszerzés", "CHBDatum_beszerz"},
    {TUcarDateKind::Invoice, "cus_inv.perform_date", "Számlázás", "CHBDatum_Szamlazas"},
    {TUcarDateKind::ConditionSurvey, "a.CONDITION_SURVEYING_DATE", "Állapot felmérés", "CHBDatum_allapot"},
    {TUcarDateKind::Storno, "a.STORNO_DATE", "Törölve", "CHBDatum_STORNO_DATE"},
    {TUcarDateKind::LastModification, "a.LAST_MODIFICATION_DATE", "Utolsó módosítás", "CHBDatum_UtMod"},
};

// Midnight of the day. The upper bounds add 0.99999 of a day, about 86399 seconds, so a search for
// one day runs from 00:00:00 to 23:59:59 and rows stored with a time of day are still found.
QVariant usDay(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

} // namespace

// Cuts the typed options into upper-case search words; all tells the caller to require each of
// them instead of any one. A single & anywhere sets it for the whole text: "abs&esp^gps" gives
// ABS, ESP, GPS with all true, "abs^esp" gives ABS, ESP with all false.
QStringList SplitUcarOptionsText(const QString &text, bool &all)
{
    all = text.contains(u'&');
    QStringList parts;
    QString rest = text;
    int amp;
    while ((amp = rest.indexOf(u'&')) >= 0) {
        parts << rest.left(amp);
        rest = rest.mid(amp + 1);
    }
    // Only the text after the last & is split at ^. Empty pieces are kept, so the result has at
    // least one entry and the caller's joined condition is never an empty pair of brackets.
    parts << rest.split(u'^');
    QStringList out;
    for (const QString &p : parts)
        out << p.trimmed().toUpper();
    return out;
}

TUcarSearchStatement BuildUcarSearch(const TUcarSearchCriteria &c)
{
    TUcarSearchStatement s;
    TSearchConditions b(QStringLiteral("p"));
    b.condition(QStringLiteral("a.BASIC_DATA_ID NOT LIKE '-TEMPXXX%'"));
    b.condition(QStringLiteral("a.OWN_ORDER_NUMBER IS NOT NULL"));
    // Links the two base tables. Without it each vehicle record would be paired with each basic
    // data row.
    b.condition(QStringLiteral("car.CAR_ID = GET_CAR_ID_BY_CAR_GUID(NULL, a.CAR_GUID, a.CUSTOMER_STATUS)"));
    // Registers a value and returns the text that stands for it in the SQL, so what the user typed
    // does not become part of the statement text.
    const auto bind = [&b](const QVariant &value) { return b.param(value); };
    // Captions are keyed by control name; a name not in the map falls back to the built-in text,
    // which is UTF-8 and must not be read as Latin-1 because of its accents.
    const auto caption = [&c](const char *name, const char *text) {
        return c.captions.value(QLatin1String(name), QString::fromUtf8(text));
    };
    // Bound in the order they stand in the text (argument evaluation order is unspecified).
    const auto between = [&](const QString &column, const QVariant &low, const QVariant &high) {
        const QString l = bind(low);
        const QString h = bind(high);
        return QStringLiteral("%1 BETWEEN %2 AND %3 + 0.99999").arg(column, l, h);
    };
    // The list must not be empty, as Oracle does not accept "IN ()"; the callers check this or
    // supply a value. One value gives "column = x", two give "column IN (x, y)", with a parameter
    // of its own for each.
    const auto inList = [&](const QString &column, const QList<int> &values) {
        QStringList marks;
        for (int v : values)
            marks << bind(v);
        return values.size() == 1 ? QStringLiteral("%1 = %2").arg(column, marks.first())
                                  : QStringLiteral("%1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
    };
    // The text as the user saw it wins over the formatted date. An invalid date without a text
    // gives an empty string, so an open range reads "2020.01.01.-".
    const auto dateText = [](const QDate &d, const QString &shown) {
        return !shown.isEmpty() ? shown : d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
    };
    // A date column within the set bounds; the piece names the range as shown.
    const auto dateBounds = [&](const char *column, const QDate &from, const QDate &to, const QString &fromText,
                                const QString &toText, const char *label, const char *labelText) {
        // Either side can be missing and then sets no limit. Once one bound is set, rows with no
        // date in the column drop out, since a comparison with NULL is not true.
        if (!from.isValid() && !to.isValid())
            return;
        if (from.isValid())
            b.condition(QStringLiteral("%1 >= %2").arg(QLatin1String(column), bind(usDay(from))));
        if (to.isValid())
            b.condition(QStringLiteral("%1 <= %2 + 0.99999").arg(QLatin1String(column), bind(usDay(to))));
        b.describe(QStringLiteral("%1 = %2-%3")
                       .arg(caption(label, labelText), dateText(from, fromText), dateText(to, toText)));
    };

    // (a) the other-criteria page; the user lists add no piece.
    const std::pair<const QList<int> *, const char *> users[] = {
        {&c.purchaseUsers, "a.PURCHASE_USR_ID"},
        {&c.surveyUsers, "a.CONDITION_SURVEYING_USR_ID"},
        {&c.salesmanUsers, "a.SALESMAN_USR_ID"},
        {&c.lastModificationUsers, "a.LAST_MODIFICATION_USR_ID"},
    };
    // Within one list any of the users will do, but the lists narrow each other: a purchase user
    // and a salesman both chosen means both must fit.
    for (const auto &[list, column] : users)
        if (!list->isEmpty())
            b.condition(inList(QLatin1String(column), *list));
    if (c.usageObligation) {
        b.condition(QStringLiteral("a.USAGE_OBLIGATION IS NOT NULL"));
        b.describe(caption("chk_usage_obligation_search", "Tartási kötelezettség"));
    }
    dateBounds("a.USAGE_OBLIGATION_DATE", c.usageFrom, c.usageTo, c.usageFromText, c.usageToText,
               "l_usage_obligation_date_from", "Tartási köt. ideje");
    if (c.decommissioned) {
        b.condition(QStringLiteral("a.DECOMMISSIONING_FLG IS NOT NULL"));
        b.describe(caption("chk_decommissioning_flg_search", "Forgalomból kivont"));
    }
    dateBounds("a.DECOMMISSIONING_FROM", c.decommissioningFromFrom, c.decommissioningFromTo,
               c.decommissioningFromFromText, c.decommissioningFromToText, "l_decommissioning_from_from",
               "Forgalomból kivonás -tól");
    dateBounds("a.DECOMMISSIONING_TO", c.decommissioningToFrom, c.decommissioningToTo, c.decommissioningToFromText,
               c.decommissioningToToText, "l_decommissioning_to_from", "Forgalomból kivonás -ig");
    if (!c.decommissioningUsers.isEmpty())
        b.condition(inList(QStringLiteral("a.DECOMMISSIONING_USR_ID"), c.decommissioningUsers));

    // A partner filter: its key when a partner was chosen; the piece names it as typed.
    const auto partner = [&](int id, const char *column, const QString &piece) {
        // A typed name without a chosen partner has no key and so does not filter; it is left out
        // of the description too.
        if (id <= 0)
            return;
        b.condition(QStringLiteral("%1 = %2").arg(QLatin1String(column), bind(id)));
        b.describe(piece);
    };
    // (b) supplier page.
    const QString seller = caption("lbEditSeller", "Eladó");
    partner(c.sellerId, "a.SELLER_ID", QStringLiteral("%1 = %2").arg(seller, c.sellerText));
    partner(c.sellerContactId, "a.SELLER_CONTACT_ID",
            QStringLiteral("%1-%2 = %3").arg(seller, caption("lbEditSellerContact", "Kapcsolattartó"), c.sellerContactText));
    if (!c.projectGuid.isEmpty()) {
        b.condition(QStringLiteral("a.PROJECTGUID = %1").arg(bind(c.projectGuid)));
        b.describe(QStringLiteral("%1 = %2").arg(caption("l_project_search", "Projekt"), c.projectText));
    }
    if (c.stockElimination) {
        b.condition(QStringLiteral("a.STOCK_ELIMINATION_INDICATOR IS NOT NULL"));
        b.describe(caption("cbSTOCK_ELIMINATION_INDICATOR_Search", "Készletről kivezetett jármű"));
    }
    if (c.asset) {
        b.condition(QStringLiteral("a.ASSET_FLG IS NOT NULL"));
        b.describe(caption("cbASSET_FLG_Search", "Tárgyi eszköz"));
    }
    // 1 asks for a stock figure other than 0, 2 for exactly 0; any other value leaves the stock
    // open.
    if (c.stock == 1) {
        b.condition(QStringLiteral("(0<>(VHC_PRICE_PCK.VHC_INT_VOU_STOCK(5,a.OWN_ORDER_NUMBER, 7)))"));
        b.describe(caption("rgVehicleStockInStock", "Készleten"));
    } else if (c.stock == 2) {
        b.condition(QStringLiteral("(0=(VHC_PRICE_PCK.VHC_INT_VOU_STOCK(5,a.OWN_ORDER_NUMBER, 7)))"));
        b.describe(caption("rgVehicleStockNotInStock", "Nincs készleten"));
    }
    // (c) customer page partners.
    const QString customer = caption("lbEditVevo", "Vevő");
    const QString financier = caption("lbEditLizing", "Finanszírozó");
    partner(c.customerId, "a.CUSTOMER_ID", QStringLiteral("%1 = %2").arg(customer, c.customerText));
    partner(c.customerContactId, "a.CUSTOMER_CONTACT_ID",
            QStringLiteral("%1-%2 = %3").arg(customer, caption("lbEditVevoContact", "Kapcsolattartó"), c.customerContactText));
    partner(c.financierId, "a.FINANCIER_ID", QStringLiteral("%1 = %2").arg(financier, c.financierText));
    partner(c.financierContactId, "a.FINANCIER_CONTACT_ID",
            QStringLiteral("%1-%2 = %3")
                .arg(financier, caption("lbEditLizingContact", "Kapcsolattartó"), c.financierContactText));
    // (d) dates: each ticked kind a range, any of them.
    if (c.datesActive && !c.dateKinds.isEmpty()) {
        const QDate from = c.dateFrom, to = c.dateTo;
        QStringList any;
        QString lastCaption;
        for (const UsDate &d : usDates) {
            // Each ticked kind binds the dates again for its own column: two kinds with a full
            // range give four parameters.
            if (!c.dateKinds.contains(d.kind))
                continue;
            const QString column = QLatin1String(d.column);
            lastCaption = c.captions.value(QLatin1String(d.box), QString::fromUtf8(d.caption));
            // Two invalid dates also compare equal, so this branch covers "no dates given" as well
            // as a single day. It looks for rows without a date when emptyDate is set or no day
            // was given, otherwise for that one day. With two different dates emptyDate has no
            // effect.
            if (from == to || (!from.isValid() && !to.isValid())) {
                if (c.emptyDate || !from.isValid())
                    any << QStringLiteral("%1 IS NULL").arg(column);
                else
                    any << between(column, usDay(from), usDay(to));
            } else if (!from.isValid()) {
                any << QStringLiteral("%1 <= %2 + 0.99999").arg(column, bind(usDay(to)));
            } else if (to.isValid()) {
                any << between(column, usDay(from), usDay(to));
            } else {
                // An open end reaches to just under a day after the present moment, so dates
                // further ahead are not found. This differs from dateBounds, where a missing upper
                // bound sets no limit.
                any << QStringLiteral("%1 BETWEEN %2 AND SYSDATE + 0.99999").arg(column, bind(usDay(from)));
            }
        }
        b.condition(QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR "))));
        b.describe(QStringLiteral("%1 %2: %3-%4")
                       .arg(lastCaption, GetLangText(1008564, QStringLiteral("dátum")),
                            dateText(from, c.dateFromText), dateText(to, c.dateToText)));
    }
    // (e) purchase type.
    if (!c.purchaseTypes.isEmpty() || c.tradeIn) {
        // Indexed by the purchase type itself, so the order of the entries must follow the type
        // numbers 0 to 2. A type outside that range still filters but gets no name in the
        // description.
        static const char *const boxes[][2] = {
            {"CHBLok_Idegen", "Idegen"}, {"CHBLok_Bizomanyos", "Bizományos"}, {"CHBLok_Megvett", "Megvásárolt"}};
        QStringList any, names;
        for (int t : c.purchaseTypes) {
            // A row without a purchase type counts as type 0 and is found with it.
            any << QStringLiteral("NVL(a.PURCHASE_TYPE, 0) = %1").arg(bind(t));
            if (t >= 0 && t < 3)
                names << caption(boxes[t][0], boxes[t][1]);
        }
        if (c.tradeIn) {
            // With a number typed, the related order number has to contain it; with only blanks or
            // nothing, any related order number will do. Either test is joined to the types by OR,
            // so it widens the result instead of narrowing it.
            const bool typed = !c.tradeInOrderNumber.trimmed().isEmpty();
            any << (typed ? QStringLiteral("a.RELATED_ORDER_NUMBER LIKE '%' || %1 || '%'").arg(bind(c.tradeInOrderNumber))
                          : QStringLiteral("a.RELATED_ORDER_NUMBER IS NOT NULL"));
            names << QStringLiteral("%1 = %2").arg(caption("cb_Beszamitas", "Jármű beszámítás"), c.tradeInOrderNumber);
        }
        b.condition(QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR "))));
        b.describe(QStringLiteral("%1 = %2").arg(caption("GB_BeszerTip", "Beszerzés típus"),
                                                 names.join(QStringLiteral(", "))));
    }
    // (f) financing.
    if (!c.salesTypes.isEmpty()) {
        // Indexed by sales type 0 to 3, like the purchase types above: the number is the language
        // text's key, the string its fallback. NVL below again counts a missing type as 0.
        static const std::pair<int, const char *> kinds[] = {
            {1008553, "normál"}, {1008552, "lízing"}, {1008551, "részlet"}, {2200153, "tartós bérlet"}};
        QStringList any, names;
        for (int t : c.salesTypes) {
            any << QStringLiteral("NVL(a.SALES_TYPE, 0) = %1").arg(bind(t));
            if (t >= 0 && t < 4)
                names << GetLangText(kinds[t].first, QString::fromUtf8(kinds[t].second));
        }
        b.condition(QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR "))));
        b.describe(QStringLiteral("%1 = %2").arg(caption("GB_ErtMod", "Finanszírozás"),
                                                 names.join(QStringLiteral(", "))));
    }
    // (g) customer status.
    if (!c.statuses.isEmpty()) {
        QStringList any;
        QStringList values;
        for (int st : c.statuses) {
            // There is no NVL here, unlike the two filters before, so a row without a customer
            // status matches none of the chosen ones.
            any << QStringLiteral("a.CUSTOMER_STATUS = %1").arg(bind(st));
            values << QString::number(st);
        }
        b.condition(QStringLiteral("(%1)").arg(any.join(QStringLiteral(" OR "))));
        b.describe(QStringLiteral("%1 = %2").arg(
            caption("gbSCustomerStatus", "Vevői státusz"),
            (c.statusTexts.isEmpty() ? values : c.statusTexts).join(QStringLiteral(", "))));
    }
    // (h) the vehicle panel.
    if (c.minPrice != 0 || c.maxPrice != 0) {
        // Bound before the branch because both forms of the condition start with it. With an upper
        // price only, it is simply 0: a maximum of 5000 gives BETWEEN 0 AND 5000.
        const QString low = bind(c.minPrice);
        // Format 'f' without decimals keeps a large price readable: 1500000 would otherwise be
        // shown as 1.5e+06.
        const QString priceFrom = c.priceFromText.isEmpty() ? QString::number(c.minPrice, 'f', 0) : c.priceFromText;
        const QString priceTo = c.priceToText.isEmpty() ? QString::number(c.maxPrice, 'f', 0) : c.priceToText;
        QString range;
        if (c.maxPrice != 0) {
            const QString high = bind(c.maxPrice);
            b.condition(QStringLiteral("(a.PLANNED_PRICE_BR BETWEEN %1 AND %2)").arg(low, high));
            range = QStringLiteral(" %1 %2 %3 %4").arg(priceFrom, GetLangText(1008068, QStringLiteral("és")), priceTo,
                                                       GetLangText(1008069, QStringLiteral("között")));
        } else {
            // The lower price is excluded here but included with an upper one: from 1000 alone
            // finds prices above 1000, from 1000 to 5000 also finds 1000 itself.
            b.condition(QStringLiteral("(a.PLANNED_PRICE_BR > %1)").arg(low));
            range = QStringLiteral(" %1 %2").arg(GetLangText(1008067, QStringLiteral("nagyobb mint")), priceFrom);
        }
        b.describe(QStringLiteral("%1 = %2").arg(caption("lbEladar", "Eladási ár"), range));
    }
    // 0 or less means that side is open. The two limits are separate conditions, so either works
    // without the other, and both are inclusive.
    if (c.kmFrom > 0)
        b.condition(QStringLiteral("a.TACHOMETER_STATE >= %1").arg(bind(c.kmFrom)));
    if (c.kmTo > 0)
        b.condition(QStringLiteral("a.TACHOMETER_STATE <= %1").arg(bind(c.kmTo)));
    if (c.kmFrom > 0 || c.kmTo > 0)
        b.describe(QStringLiteral("%1 = %2..%3")
                       .arg(caption("lbsKm", "Km óra állás"),
                            c.kmFromText.isEmpty() ? QString::number(c.kmFrom) : c.kmFromText,
                            c.kmToText.isEmpty() ? QString::number(c.kmTo) : c.kmToText));
    // The production date is compared as text, character by character. A longer text sorts after
    // its own beginning: "2015/06" passes a lower bound of "2015" but not an upper bound of
    // "2015".
    if (!c.yearFrom.trimmed().isEmpty())
        b.condition(
            QStringLiteral("UPPER(car.PRODUCT_DATE) >= %1").arg(bind(c.yearFrom.trimmed().toUpper())));
    if (!c.yearTo.trimmed().isEmpty())
        b.condition(QStringLiteral("UPPER(car.PRODUCT_DATE) <= %1").arg(bind(c.yearTo.trimmed().toUpper())));
    if (!c.yearFrom.trimmed().isEmpty() || !c.yearTo.trimmed().isEmpty())
        b.describe(QStringLiteral("%1 = %2..%3").arg(caption("lbsEvjarat", "Évjárat"), c.yearFrom, c.yearTo));
    if (!c.options.isEmpty()) {
        bool all = false;
        QStringList parts;
        // Each word gets its own subselect over the vehicle's options, so with AND the words may
        // be found in different option rows. INSTR takes the word literally: a typed % or _ is no
        // wildcard here, unlike in the LIKE filters. The words are already upper case, so only the
        // column needs UPPER.
        for (const QString &part : SplitUcarOptionsText(c.options, all))
            parts << QStringLiteral("0 < (SELECT COUNT(*) FROM UCAR_OPTIONS v WHERE a.BASIC_DATA_ID = v.BASIC_DATA_ID "
                                    "AND INSTR(UPPER(v.OPTIONS_NAME), %1) > 0)")
                         .arg(bind(part));
        b.condition(
            QStringLiteral("(%1)").arg(parts.join(all ? QStringLiteral(" AND ") : QStringLiteral(" OR "))));
        b.describe(QStringLiteral("%1 = %2").arg(caption("lbOptions_Search", "Felszereltség"), c.options));
    }
    if (!c.colour.isEmpty()) {
        b.condition(QStringLiteral("UPPER(car.COLOUR) LIKE UPPER('%' || %1 || '%')").arg(bind(c.colour)));
        b.describe(QStringLiteral("%1 = %2").arg(caption("lbColour_Search", "Szín"), c.colour));
    }
    if (c.fuelId > 0) {
        b.condition(QStringLiteral("car.FUEL_ID = %1").arg(bind(c.fuelId)));
        b.describe(QStringLiteral("%1 = %2").arg(caption("lbFuel_Search", "Üzemanyag"), c.fuelText));
    }
    // Vehicle numbers: from the start, or anywhere with the part box.
    const auto number = [&](const QString &value, bool part, const char *column, const QString &label, bool upper) {
        // Without the part box "ABC" becomes LIKE 'ABC%', with it LIKE '%ABC%'. Only the motor
        // serial number is passed with upper set and ignores case; VIN, licence plate and own
        // order number have to be typed in the case they are stored in.
        if (value.isEmpty())
            return;
        const QString col = upper ? QStringLiteral("UPPER(%1)").arg(QLatin1String(column)) : QLatin1String(column);
        const QString p = bind(value);
        const QString v = upper ? QStringLiteral("UPPER(%1)").arg(p) : p;
        b.condition((part ? QStringLiteral("%1 LIKE '%' || %2 || '%'").arg(col, v)
                          : QStringLiteral("%1 LIKE %2 || '%'").arg(col, v)));
        b.describe(QStringLiteral("%1 = %2").arg(label, value));
    };
    number(c.motorSerial, c.motorSerialPart, "car.MOTOR_SERIAL", caption("lbMotorSerialNumber_Search", "Motorszám"), true);
    number(c.vin, c.vinPart, "car.VIN_NUMBER", caption("lbVinNumber_Search", "Alvázszám"), false);
    number(c.licensePlate, c.licensePlatePart, "car.LIC_PLATE_NUM", caption("lbLicensePlateNumber_Search", "Rendszám"),
           false);
    number(c.ownOrderNumber, c.ownOrderNumberPart, "a.OWN_ORDER_NUMBER",
           caption("lbOwnOrderNumber_Search", "Saját rend. sz."), false);
    const auto contains = [&](const QString &value, const char *column, const QString &label) {
        if (value.isEmpty())
            return;
        // Matches the text anywhere in the column. NLS_UPPER folds case by the language rules of
        // the database session, on both sides alike.
        b.condition(QStringLiteral("NLS_UPPER(%1) LIKE '%' || NLS_UPPER(%2) || '%'")
                        .arg(QLatin1String(column), bind(value)));
        b.describe(QStringLiteral("%1 = %2").arg(label, value));
    };
    contains(c.motorType, "car.MOTOR_TYPE", caption("lbMotorType_Search", "Motortípus"));
    contains(c.design, "car.KIVITEL", caption("lbDesign_Search", "Kivitel"));
    contains(c.type, "car.FELSZERELTSEG", caption("lbType_Search", "Típus"));
    contains(c.modelYear, "a.MODEL_YEAR", caption("lbModelYear_Search", "Model év"));
    contains(c.model, "car.MODELL", caption("lbModel_Search", "Model"));
    if (c.brandId > 0) {
        // The key only decides whether to filter; the comparison goes by the brand's name. Brands
        // entered under several keys with the same name are therefore all found, and brandText
        // must be filled whenever brandId is.
        b.condition(QStringLiteral(
                        "UPPER((SELECT b.BRAND FROM ncar_brand b WHERE b.BRAND_ID = a.BRAND_ID)) = UPPER(%1)")
                        .arg(bind(c.brandText)));
        b.describe(QStringLiteral("%1 = %2").arg(caption("lbBrand_Search", "Márka"), c.brandText));
    }
    const QString ownManaged = GetLangText(4300622, QStringLiteral("Ügyfél intézi"));
    // 1 asks for the flag set, 0 for it not set, and any other value means no filter. Since 0 is a
    // real choice here, "not asked" needs another number.
    if (c.leasingOwnManaged == 1) {
        b.condition(QStringLiteral("a.VEHICLE_LEASING_OWN_MANAGED IS NOT NULL"));
        b.describe(ownManaged);
    } else if (c.leasingOwnManaged == 0) {
        b.condition(QStringLiteral("a.VEHICLE_LEASING_OWN_MANAGED IS NULL"));
        b.describe(QStringLiteral("<>") + ownManaged);
    }
    // A site condition is always added: with no site chosen the search stays within the user's own
    // site. It adds no piece to the description.
    const QList<int> sites = c.siteIds.isEmpty() ? QList<int>{c.ownSiteId} : c.siteIds;
    b.condition(inList(QStringLiteral("a.SITE_ID"), sites));

    // The head columns every view and command reads, then the chosen columns.
    const QString ownSite = bind(c.ownSiteId);
    QStringList columns{QStringLiteral("DECODE(a.SITE_ID, %1, 'y', NULL) OWNSITE").arg(ownSite),
                        QStringLiteral("car.CAR_ID"),
                        QStringLiteral("car.CAR_GUID"),
                        QStringLiteral("a.BASIC_DATA_ID"),
                        QStringLiteral("a.CUSTOMER_STATUS"),
                        QStringLiteral("a.SALES_TYPE"),
                        QStringLiteral("a.PURCHASE_TYPE"),
                        QStringLiteral("a.VAT_TYPE"),
                        QStringLiteral("a.OWN_ORDER_NUMBER"),
                        QStringLiteral("a.TRANSFERED_TO_OTHER_DEALER"),
                        QStringLiteral("GET_SITE_CODE(a.SITE_ID) SITE_CODE"),
                        QStringLiteral("a.SITE_ID")};
    columns << UcarSearchSelectItems(c.fields);
    const QString columnText = columns.join(QStringLiteral(", "));
    s.params = b.params;
    // Added only when a chosen column uses it, since Oracle rejects a bound name that does not
    // occur in the statement.
    if (columnText.contains(QLatin1String(":plang")))
        s.params.append({QStringLiteral("plang"), c.languageId});
    QStringList from{QStringLiteral("car car"), QStringLiteral("ucar_basic_datas a")};
    // Taken before the loop, so the join conditions added there are not scanned themselves. They
    // carry no parameters either, which is why the parameters could be copied earlier. Sorting out
    // the joins any sooner would miss aliases named by later filters or chosen columns.
    const QString used = columnText + b.conditions.join(u' ');
    for (const UsJoin &j : usJoins)
        if (used.contains(QLatin1String(j.prefix))) {
            from << QLatin1String(j.from);
            b.condition(QLatin1String(j.condition));
        }
    // All three texts go into one arg call, which replaces the markers in a single pass. In
    // chained calls a % followed by a digit inside an inserted text would be taken for a marker.
    s.sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(columnText, from.join(QStringLiteral(", ")), b.conditions.join(QStringLiteral("\n AND ")));
    s.description = b.description;
    return s;
}

} // namespace qiro::vehiclesales
