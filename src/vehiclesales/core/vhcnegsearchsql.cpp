/*
 * Turns the filled criteria into the statement, its named parameters and the readable description.
 * The helpers for the tabs and the base panel run one after another on a single TSearchConditions,
 * which gathers conditions, parameters and description together. Conditions on trade-in, financing
 * and link tables are written as subqueries, so they don't multiply the negotiation's rows.
 * Vehicle filters have two forms, chosen by whether a vehicle field is listed. Only when the
 * conditions are complete can the joins be found, because that step searches the finished text for
 * table aliases.
 */
#include "vehiclesales/core/vhcnegsearchsql.h"

#include "framework/sqlbuilders.h"

#include <QtMath>

namespace qiro::vhcneg {

namespace {

// A condition on the rows of a section, as a subquery of the section's table.
QString negIn(const char *table, const QString &condition)
{
    // Both places are filled by one arg call, so a percent sign inside the condition is never
    // taken for a place marker. With VHC_NEG_COMPENSATION and "DELETED IS NULL" the result is
    // "tbl.ID IN (SELECT VHC_NEGOTIATION_ID FROM VHC_NEG_COMPENSATION WHERE DELETED IS NULL)".
    return QStringLiteral("tbl.ID IN (SELECT VHC_NEGOTIATION_ID FROM %1 WHERE %2)").arg(QLatin1String(table), condition);
}

// These filters read columns of the negotiation row itself, so they need neither a join nor a
// subquery. Key fragments bring their own "= " with a trailing blank, since the number follows
// directly; date fragments are the bare column name.
void negOthers(TSearchConditions &b, const TNegSearchCriteria &c)
{
    b.dateLiterals(c.realizeDate, QStringLiteral("tbl.REALIZE_DATE"));
    b.dateLiterals(c.delayDate, QStringLiteral("tbl.DELAY_DATE"));
    b.dateLiterals(c.cancelDate, QStringLiteral("tbl.CANCEL_DATE"));
    b.dateLiterals(c.deleteDate, QStringLiteral("tbl.DELETE_DATE"));
    b.dateLiterals(c.closeDate, QStringLiteral("tbl.CLOSE_DATE"));
    b.keyLiteral(c.realizeUser, QStringLiteral("tbl.REALIZE_USER_ID = "));
    b.keyLiteral(c.delayUser, QStringLiteral("tbl.DELAY_USER_ID = "));
    b.keyLiteral(c.cancelUser, QStringLiteral("tbl.CANCEL_USER_ID = "));
    b.keyLiteral(c.deleteUser, QStringLiteral("tbl.DELETE_USER_ID = "));
    b.keyLiteral(c.closeUser, QStringLiteral("tbl.CLOSE_USER_ID = "));
    b.keyLiteral(c.delayReason, QStringLiteral("tbl.DELAY_REASON_ID = "));
    b.keyLiteral(c.cancelReason, QStringLiteral("tbl.CANCEL_REASON_ID = "));
    b.keyLiteral(c.deleteReason, QStringLiteral("tbl.DELETE_REASON_ID = "));
}

// Each filter becomes a subquery of its own. A negotiation with two trade-in rows therefore
// matches a brand found on one and a colour found on the other.
void negCompensation(TSearchConditions &b, const TNegSearchCriteria &c)
{
    const char *table = "VHC_NEG_COMPENSATION";
    b.flag(c.compensationExists, negIn(table, QStringLiteral("DELETED IS NULL")));
    // The column holds a text flag. The trade-in writer sends an unset flag as an empty text,
    // which Oracle stores as NULL, so IS NOT NULL means that the flag is set.
    b.flag(c.compensationCreditExists, negIn(table, QStringLiteral("CREDIT_EXISTS IS NOT NULL")));
    // A blank clause means that nothing is selected. Without this test the condition would end
    // after the column name and the statement would not parse.
    if (!c.compensationKinds.clause.trimmed().isEmpty()) {
        b.condition(negIn(table, QStringLiteral("VHC_NEG_COMPENSATION_KIND_ID ") + c.compensationKinds.clause));
        b.describe(c.compensationKinds.caption, c.compensationKinds.checkedCaptions);
    }
    // An empty text leaves both the condition and the description untouched. The column stays
    // unqualified because it is resolved inside the subquery, where the section's table is the
    // nearest scope.
    auto text = [&](const qiro::TSearchTextFilter &f, const char *column, bool contains) {
        if (f.text.isEmpty())
            return;
        b.condition(negIn(table, b.like(QLatin1String(column), f.text, contains)));
        b.describe(f.caption, f.text);
    };
    text(c.compensationLicPlateNo, "LIC_PLATE_NO", true);
    // The text decides whether the filter applies and is what the description shows, but the
    // comparison uses the key that belongs to it, sent as a parameter.
    if (!c.compensationOrderNo.text.isEmpty()) {
        b.condition(negIn(table, QStringLiteral("UCAR_BASIC_DATA_ID = ") + b.param(c.compensationOrderNo.key)));
        b.describe(c.compensationOrderNo.caption, c.compensationOrderNo.text);
    }
    text(c.compensationMemo, "MEMO", true);
    text(c.compensationBrand, "BRAND", false);
    text(c.compensationModel, "MODEL", false);
    text(c.compensationType, "TYPE", false);
    text(c.compensationDesign, "DESIGN", false);
    text(c.compensationMotorType, "MOTORTYPE", false);
    text(c.compensationColor, "COLOR", false);
    // Keys of zero or below count as no choice. The key is an integer, so it can be written
    // straight into the statement.
    if (c.compensationFuel.key > 0) {
        b.condition(negIn(table, QStringLiteral("FUEL_ID = %1").arg(c.compensationFuel.key)));
        b.describe(c.compensationFuel.caption, c.compensationFuel.text);
    }
    // The production date read as text: a year matches its dates.
    text(c.compensationProductYear, "PRODUCT_DATE", false);
}

// With joined set, the conditions test one and the same vehicle row, so brand and colour must
// belong to one vehicle. Without it each condition has its own subquery, and different vehicles of
// the negotiation may satisfy them.
void negVehicle(TSearchConditions &b, const TNegSearchCriteria &c, bool joined)
{
    // On the joined rows, or as a subquery per condition.
    auto on = [joined](const QString &column, const QString &rest) {
        // The column and the rest come separately so that the alias can go in front.
        // "VHC_NEG_VEHICLE_TYPE_ID" and " = 1" become "item_vhc.VHC_NEG_VEHICLE_TYPE_ID = 1" when
        // joined, otherwise the same test inside a subquery.
        return joined ? QStringLiteral("item_vhc.") + column + rest : negIn("VHC_NEG_VEHICLE", column + rest);
    };
    // The boxes filter only when they differ: both checked, the default, and both cleared leave
    // the type open. Type 1 is new and type 2 is used.
    if (c.vehicleTypeNew.checked != c.vehicleTypeUsed.checked) {
        const qiro::TSearchCheckFilter &box = c.vehicleTypeNew.checked ? c.vehicleTypeNew : c.vehicleTypeUsed;
        b.condition(on(QStringLiteral("VHC_NEG_VEHICLE_TYPE_ID"),
                       c.vehicleTypeNew.checked ? QStringLiteral(" = 1") : QStringLiteral(" = 2")));
        b.describe(box.caption);
    }
    if (!c.vehicleKinds.clause.trimmed().isEmpty()) {
        b.condition(on(QStringLiteral("VHC_NEG_VEHICLE_KIND_ID "), c.vehicleKinds.clause));
        b.describe(c.vehicleKinds.caption, c.vehicleKinds.checkedCaptions);
    }
    if (!c.vehicleOrderNo.text.isEmpty()) {
        // The parameter is created once and its name used in both comparisons, so a single value
        // serves the new-car and the used-car column. The brackets keep the OR together among the
        // other conditions.
        const QString key = b.param(c.vehicleOrderNo.key);
        if (joined)
            b.condition(QStringLiteral("(item_vhc.NCAR_BASIC_DATA_ID = %1 OR item_vhc.UCAR_BASIC_DATA_ID = %1)").arg(key));
        else
            b.condition(QStringLiteral("(%1 OR %2)")
                            .arg(negIn("VHC_NEG_VEHICLE", QStringLiteral("NCAR_BASIC_DATA_ID = ") + key),
                                 negIn("VHC_NEG_VEHICLE", QStringLiteral("UCAR_BASIC_DATA_ID = ") + key)));
        b.describe(c.vehicleOrderNo.caption, c.vehicleOrderNo.text);
    }
    auto text = [&](const qiro::TSearchTextFilter &f, const char *column, bool contains) {
        if (f.text.isEmpty())
            return;
        // On the joined rows the alias is required, because names such as MEMO occur in more than
        // one table of the negotiation.
        const QString col = joined ? QStringLiteral("item_vhc.") + QLatin1String(column) : QLatin1String(column);
        const QString match = b.like(col, f.text, contains);
        b.condition(joined ? match : negIn("VHC_NEG_VEHICLE", match));
        b.describe(f.caption, f.text);
    };
    text(c.vehicleMemo, "MEMO", true);
    text(c.brand, "BRAND", false);
    text(c.model, "MODEL", false);
    text(c.type, "TYPE", false);
    text(c.design, "DESIGN", false);
    text(c.motorType, "MOTORTYPE", false);
    text(c.color, "COLOR", false);
    text(c.modelYear, "MODEL_YEAR", false);
    text(c.modelCode, "MODEL_CODE", false);
    text(c.colorCode, "COLOR_CODE", false);
}

// Links are looked up through the GUID that the versions of a negotiation share, while the flag
// columns and the free text are read from the found version only.
void negMedia(TSearchConditions &b, const TNegSearchCriteria &c)
{
    // A live link on any version of the negotiation.
    const QString anyLink = QStringLiteral(
        "(0 <> ( SELECT COUNT(*) FROM %1 lnk WHERE lnk.DELETED IS NULL AND lnk.VHC_NEGOTIATION_ID IN (SELECT ID FROM "
        "VHC_NEGOTIATION WHERE GUID = tbl.GUID) ))");
    b.flag(c.mediaAdvertising, anyLink.arg(QStringLiteral("MEDIA_ADVERTISING_LINK")));
    b.flag(c.mediaCustomerRecommendation, anyLink.arg(QStringLiteral("MEDIA_CUST_RECOMM_LINK")));
    // The order here fixes the order in which the conditions are added; it differs from the order
    // in which the criteria declare the boxes.
    const QPair<const qiro::TSearchCheckFilter *, const char *> columns[] = {
        {&c.mediaOthers, "MEDIA_OTHERS"},
        {&c.mediaTestVehicleProgram, "MEDIA_TEST_VEHICLE_PROGRAM"},
        {&c.mediaIncomingCustomer, "MEDIA_INCOMING_CUSTOMER"},
        {&c.mediaWebInterestCustomer, "MEDIA_WEB_INTEREST_CUSTOMER"},
        {&c.mediaExternalRecommendation, "MEDIA_EXTERNAL_RECOMMENDATION"},
        {&c.mediaReturningCustomer, "MEDIA_RETURNING_CUSTOMER"},
        {&c.mediaServiceRepairCustomer, "MEDIA_SERVICE_REPAIR_CUSTOMER"},
        {&c.mediaImporterLead, "MEDIA_IMPORTER_LEAD"}};
    // MEDIA_OTHERS holds free text, so its box asks for any text at all, while the memo filter at
    // the end of this function searches within the same column.
    for (const auto &[box, column] : columns)
        b.flag(*box, QStringLiteral("tbl.%1 IS NOT NULL").arg(QLatin1String(column)));
    // The link rows give a negotiation ID, the inner select turns it into a GUID, and the outer
    // test accepts whichever version carries that GUID.
    if (c.mediaAdvertisingSource.key > 0) {
        b.condition(QStringLiteral("tbl.GUID IN (SELECT GUID FROM VHC_NEGOTIATION WHERE ID IN (SELECT "
                                   "VHC_NEGOTIATION_ID FROM MEDIA_ADVERTISING_LINK mal WHERE mal.DELETED IS NULL AND "
                                   "mal.ACTION_SOURCE_ID = %1))")
                        .arg(c.mediaAdvertisingSource.key));
        b.describe(c.mediaAdvertisingSource.caption, c.mediaAdvertisingSource.text);
    }
    if (c.mediaRecommendingCustomer.key > 0) {
        b.condition(QStringLiteral("tbl.GUID IN (SELECT GUID FROM VHC_NEGOTIATION WHERE ID IN (SELECT "
                                   "VHC_NEGOTIATION_ID FROM MEDIA_CUST_RECOMM_LINK mcrl WHERE mcrl.DELETED IS NULL AND "
                                   "mcrl.CUS_ID = %1))")
                        .arg(c.mediaRecommendingCustomer.key));
        b.describe(c.mediaRecommendingCustomer.caption, c.mediaRecommendingCustomer.text);
    }
    b.text(c.mediaOthersMemo, QStringLiteral("tbl.MEDIA_OTHERS"), true);
}

void negFinancing(TSearchConditions &b, const TNegSearchCriteria &c)
{
    // Three states need two tests: 1 asks for a filled column, 0 for an empty one, and the default
    // -1 falls through and adds no condition.
    if (c.financed == 1) {
        b.condition(QStringLiteral("tbl.FIN_FINANCED_VEHICLE IS NOT NULL"));
        b.describe(c.financedCaption);
    } else if (c.financed == 0) {
        b.condition(QStringLiteral("tbl.FIN_FINANCED_VEHICLE IS NULL"));
    }
    b.amountLiterals(c.maxPurchasePrice, QStringLiteral("tbl.FIN_MAX_PURCHASE_PRICE"));
    b.amountLiterals(c.maxSelfSourceAmount, QStringLiteral("tbl.FIN_MAX_SELF_SOURCE_AMOUNT"));
    b.amountLiterals(c.maxAmountPerMonth, QStringLiteral("tbl.FIN_MAX_AMOUNT_PER_MONTH"));
    const char *table = "VHC_NEG_FINANCING";
    // The braced list lives until the loop ends, so the references into it stay valid. Each column
    // text ends with a blank because the IN clause is appended directly.
    for (const auto &[f, column] :
         {QPair<const qiro::TSearchSelectionFilter *, const char *>{&c.financingTypes,
                                                                    "FIN_FINANCING_TYPE_ID "},
          QPair<const qiro::TSearchSelectionFilter *, const char *>{&c.currencies, "FIN_CURRENCY_ID "}}) {
        if (f->clause.trimmed().isEmpty())
            continue;
        b.condition(negIn(table, QLatin1String(column) + f->clause));
        b.describe(f->caption, f->checkedCaptions);
    }
    if (c.financier.key > 0) {
        b.condition(negIn(table, QStringLiteral("FIN_CUSTOMER_ID = %1").arg(c.financier.key)));
        b.describe(c.financier.caption, c.financier.text);
    }
}

void negBase(TSearchConditions &b, const TNegSearchCriteria &c)
{
    b.keyLiteral(c.salesman, QStringLiteral("tbl.SALESMAN_USR_ID = "));
    b.keyLiteral(c.administrator, QStringLiteral("tbl.ADMINISTRATOR_USR_ID = "));
    b.dateLiterals(c.planPurchaseDate, QStringLiteral("tbl.PLAN_PURCHASE_DATE"));
    b.dateLiterals(c.nextCallbackDate, QStringLiteral("tbl.NEXT_CALLBACK_DATE"));
    b.dateLiterals(c.nextNegotiationDate, QStringLiteral("tbl.NEXT_NEGOTIATION_DATE"));
    b.dateLiterals(c.recordCreateDate, QStringLiteral("tbl.RECORD_CREATE_DATE"));
    b.dateLiterals(c.recordModifyDate, QStringLiteral("tbl.RECORD_MODIFY_DATE"));
    b.keyLiteral(c.customer, QStringLiteral("tbl.CUS_ID = "));
    b.keyLiteral(c.contact, QStringLiteral("tbl.CUS_CONTACT_ID = "));
    b.keyLiteral(c.recordCreateUser, QStringLiteral("tbl.RECORD_CREATE_USR_ID = "));
    b.keyLiteral(c.recordModifyUser, QStringLiteral("tbl.RECORD_MODIFY_USR_ID = "));
    b.selection(c.sites, QStringLiteral("tbl.site_id "));
    // The category is computed by a database function from the customer key on the negotiation, so
    // filtering by it does not bring in the customer table.
    b.selection(c.salesCategories, QStringLiteral("GET_CUSTOMER_CUSTYPE(tbl.CUS_ID, 'M') "));
    b.flag(c.nonCategorized, QStringLiteral("GET_CUSTOMER_CUSTYPE(tbl.CUS_ID, 'M') IS NULL"));
    b.selection(c.statuses, QStringLiteral("tbl.STATUS_ID "));
    b.selection(c.substatuses, QStringLiteral("tbl.SUBSTATUS_ID "));
    b.selection(c.states, QStringLiteral("tbl.STATE_ID "));
    b.text(c.serialNumber, QStringLiteral("tbl.SERIAL_NUMBER"), c.serialBySubstring);
}

} // namespace

// The select list must bring its own leading commas, since it follows SUBSTATUS_CODE, which has
// none after it. The vehicle flag must agree with that list: it makes the vehicle conditions name
// item_vhc, which in turn causes the join.
TNegSearchQuery BuildNegotiationSearch(const TNegSearchCriteria &criteria, const QString &selectList,
                                       bool vehicleFieldChosen)
{
    TSearchConditions b;
    negOthers(b, criteria);
    negCompensation(b, criteria);
    negVehicle(b, criteria, vehicleFieldChosen);
    negMedia(b, criteria);
    negFinancing(b, criteria);
    negBase(b, criteria);

    // A section's rows are joined when the select list or the conditions name its alias.
    QString from, joins;
    // The search is for the alias with its dot, in any letter case. "cus." is not found in
    // "cusc.NAME", nor in "tbl.CUS_ID", so the customer and the contact are joined independently.
    const QString used = selectList + b.where;
    // The (+) on the deleted test matters as much as the one on the key: without it, a negotiation
    // whose only vehicle is deleted would vanish instead of showing empty vehicle columns.
    // Sections are linked only through tbl.ID, so two live vehicles and three live financings
    // joined together give six rows.
    const struct
    {
        const char *alias, *table;
        QStringList conditions;
    } kJoins[] = {
        {"cus.", "CUSTOMER cus", {QStringLiteral("cus.cus_id(+) = tbl.CUS_ID")}},
        {"cusc.", "CUSTOMER cusc", {QStringLiteral("cusc.cus_id(+) = tbl.CUS_CONTACT_ID")}},
        {"item_vhc.",
         "VHC_NEG_VEHICLE item_vhc",
         {QStringLiteral("item_vhc.deleted(+) IS NULL"), QStringLiteral("item_vhc.vhc_negotiation_id(+) = tbl.ID")}},
        {"item_fin.",
         "VHC_NEG_FINANCING item_fin",
         {QStringLiteral("item_fin.deleted(+) IS NULL"), QStringLiteral("item_fin.vhc_negotiation_id(+) = tbl.ID")}},
        {"item_cmp.",
         "VHC_NEG_COMPENSATION item_cmp",
         {QStringLiteral("item_cmp.deleted(+) IS NULL"), QStringLiteral("item_cmp.vhc_negotiation_id(+) = tbl.ID")}},
    };
    for (const auto &j : kJoins) {
        if (!used.contains(QLatin1String(j.alias), Qt::CaseInsensitive))
            continue;
        // The table and its conditions are added in the same pass. A table without its conditions
        // would pair each of its rows with each negotiation.
        AppendCommaLine(from, QLatin1String(j.table));
        for (const QString &c : j.conditions)
            AppendAndLine(joins, c);
    }
    TNegSearchQuery q;
    // The leading columns are fixed, whatever fields were chosen. The substatus is joined outer,
    // so a negotiation without a matching one still appears. Join and filter conditions come after
    // the fixed tests because they continue an existing WHERE.
    q.sql = QStringList{QStringLiteral("SELECT  tbl.ID "),
                        QStringLiteral("      , tbl.GUID "),
                        QStringLiteral("      , tbl.STATUS_ID "),
                        QStringLiteral("      , tbl.SUBSTATUS_ID "),
                        QStringLiteral("      , tbl.STATE_ID "),
                        QStringLiteral("      , tbl.SERIAL_NUMBER "),
                        QStringLiteral("      , subst.CODE AS SUBSTATUS_CODE "),
                        selectList,
                        QStringLiteral("FROM    VHC_NEGOTIATION   tbl "),
                        QStringLiteral("      , VHC_NEG_SUBSTATUS subst "),
                        from,
                        QStringLiteral("WHERE   tbl.GUID NOT LIKE '-TEMPXXX%' "),
                        QStringLiteral("  AND   tbl.SERIAL_NUMBER IS NOT NULL "),
                        QStringLiteral("  AND   tbl.SUBSTATUS_ID = subst.ID(+) "),
                        joins,
                        b.where};
    q.params = b.textParams();
    q.description = b.description;
    return q;
}

} // namespace qiro::vhcneg
