/*
 * Holds the parameter tables for the procedures that store a negotiation, its detail rows and its
 * media links, along with small rules on the loaded data. A writer names the procedure, then pairs
 * each parameter with a source column and a value rule, and ends with the identifying columns.
 * NegParamValue applies such a rule to one column value, deciding what an empty one becomes. The
 * remaining functions depend only on their arguments: they summarise vehicle types, brands and
 * tasks, and build the list of media rows shown for a negotiation.
 */
#include "vehiclesales/core/vhcnegtables.h"

namespace qiro::vhcneg {

// The parameters go in the order the procedures declare them. The head's texts go out as
// they are, an empty one as an empty text.
const TNegWriter &NegHeadWriter()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rules matter most for empty columns: an empty SUBSTATUS_ID goes out as -1, an
    // empty STATUS_ID as null, an empty price limit as 0 and an empty range_id as a null text.
    // Changing a rule changes what the procedure receives for unfilled fields. Besides ID and
    // GUID, the identifying columns include the parts of the serial number and the site.
    static const TNegWriter w{
        "PKG_VHC_NEGOTIATION.WRITE_VHC_NEGOTIATION",
        {{"pRECORD_CREATE_DATE", "RECORD_CREATE_DATE", TNegValueRule::Date},
         {"pRECORD_CREATE_USR_ID", "RECORD_CREATE_USR_ID", TNegValueRule::Int},
         {"pRECORD_CREATE_USR_NAME", "RECORD_CREATE_USR_NAME", TNegValueRule::KeptText},
         {"pRECORD_MODIFY_DATE", "RECORD_MODIFY_DATE", TNegValueRule::Date},
         {"pRECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_ID", TNegValueRule::Int},
         {"pRECORD_MODIFY_USR_NAME", "RECORD_MODIFY_USR_NAME", TNegValueRule::KeptText},
         {"pID", "ID", TNegValueRule::Int},
         {"pGUID", "GUID", TNegValueRule::KeptText},
         {"pSERIAL_NUMBER", "SERIAL_NUMBER", TNegValueRule::KeptText},
         {"pSERIAL_NUMBER_PREFIX", "SERIAL_NUMBER_PREFIX", TNegValueRule::KeptText},
         {"pSERIAL_NUMBER_SERIAL", "SERIAL_NUMBER_SERIAL", TNegValueRule::Int},
         {"pSERIAL_NUMBER_YEAR", "SERIAL_NUMBER_YEAR", TNegValueRule::Int},
         {"pSERIAL_NUMBER_REVISION", "SERIAL_NUMBER_REVISION", TNegValueRule::Int},
         {"pSTATUS_ID", "STATUS_ID", TNegValueRule::Int},
         {"pSITE_ID", "SITE_ID", TNegValueRule::Int},
         {"pSUBSTATUS_ID", "SUBSTATUS_ID", TNegValueRule::IntOrMinusOne},
         {"pSTATE_ID", "STATE_ID", TNegValueRule::Int},
         {"pSALESMAN_USR_ID", "SALESMAN_USR_ID", TNegValueRule::Int},
         {"pADMINISTRATOR_USR_ID", "ADMINISTRATOR_USR_ID", TNegValueRule::Int},
         {"pCUS_ID", "CUS_ID", TNegValueRule::Int},
         {"pCUS_CONTACT_ID", "CUS_CONTACT_ID", TNegValueRule::Int},
         {"pCUS_CONTACT_TYPE_ID", "CUS_CONTACT_TYPE_ID", TNegValueRule::Int},
         {"pFIN_FINANCED_VEHICLE", "FIN_FINANCED_VEHICLE", TNegValueRule::KeptText},
         {"pFIN_MAX_PURCHASE_PRICE", "FIN_MAX_PURCHASE_PRICE", TNegValueRule::Number},
         {"pFIN_MAX_SELF_SOURCE_AMOUNT", "FIN_MAX_SELF_SOURCE_AMOUNT", TNegValueRule::Number},
         {"pFIN_MAX_AMOUNT_PER_MONTH", "FIN_MAX_AMOUNT_PER_MONTH", TNegValueRule::Number},
         {"pMEDIA_ADVERTISING", "MEDIA_ADVERTISING", TNegValueRule::KeptText},
         {"pMEDIA_CUSTOMER_RECOMMENDATION", "MEDIA_CUSTOMER_RECOMMENDATION", TNegValueRule::KeptText},
         {"pMEDIA_OTHERS", "MEDIA_OTHERS", TNegValueRule::KeptText},
         {"pMEDIA_TEST_VEHICLE_PROGRAM", "MEDIA_TEST_VEHICLE_PROGRAM", TNegValueRule::KeptText},
         {"pMEDIA_EXTERNAL_RECOMMENDATION", "MEDIA_EXTERNAL_RECOMMENDATION", TNegValueRule::KeptText},
         {"pMEDIA_INCOMING_CUSTOMER", "MEDIA_INCOMING_CUSTOMER", TNegValueRule::KeptText},
         {"pMEDIA_RETURNING_CUSTOMER", "MEDIA_RETURNING_CUSTOMER", TNegValueRule::KeptText},
         {"pMEDIA_WEB_INTEREST_CUSTOMER", "MEDIA_WEB_INTEREST_CUSTOMER", TNegValueRule::KeptText},
         {"pMEDIA_SERVICE_REPAIR_CUSTOMER", "MEDIA_SERVICE_REPAIR_CUSTOMER", TNegValueRule::KeptText},
         {"pMEDIA_IMPORTER_LEAD", "MEDIA_IMPORTER_LEAD", TNegValueRule::KeptText},
         {"pMEMO", "MEMO", TNegValueRule::KeptText},
         {"pREALIZE_USER_ID", "REALIZE_USER_ID", TNegValueRule::Int},
         {"pREALIZE_DATE", "REALIZE_DATE", TNegValueRule::Date},
         {"pDELAY_REASON_ID", "DELAY_REASON_ID", TNegValueRule::Int},
         {"pDELAY_USER_ID", "DELAY_USER_ID", TNegValueRule::Int},
         {"pDELAY_DATE", "DELAY_DATE", TNegValueRule::Date},
         {"pDELAY_END_DATE", "DELAY_END_DATE", TNegValueRule::Date},
         {"pCANCEL_REASON_ID", "CANCEL_REASON_ID", TNegValueRule::Int},
         {"pCANCEL_USER_ID", "CANCEL_USER_ID", TNegValueRule::Int},
         {"pCANCEL_DATE", "CANCEL_DATE", TNegValueRule::Date},
         {"pDELETE_REASON_ID", "DELETE_REASON_ID", TNegValueRule::Int},
         {"pDELETE_USER_ID", "DELETE_USER_ID", TNegValueRule::Int},
         {"pDELETE_DATE", "DELETE_DATE", TNegValueRule::Date},
         {"pCLOSE_USER_ID", "CLOSE_USER_ID", TNegValueRule::Int},
         {"pCLOSE_DATE", "CLOSE_DATE", TNegValueRule::Date},
         {"pPLAN_PURCHASE_DATE", "PLAN_PURCHASE_DATE", TNegValueRule::Date},
         {"pNEXT_CALLBACK_DATE", "NEXT_CALLBACK_DATE", TNegValueRule::Date},
         {"pNEXT_NEGOTIATION_DATE", "NEXT_NEGOTIATION_DATE", TNegValueRule::Date},
         {"popportunity_rating", "opportunity_rating", TNegValueRule::TextOrNull},
         {"prange_id", "range_id", TNegValueRule::TextOrNull},
         {"pfleet_financing_company_id", "fleet_financing_company_id", TNegValueRule::Int},
         {"pfleet_sales_opportunity", "fleet_sales_opportunity", TNegValueRule::KeptText},
         {"psnl_code", "snl_code", TNegValueRule::Number},
         {"pno_of_vehicles", "no_of_vehicles", TNegValueRule::Number},
         {"pfleet_discount_percentage", "fleet_discount_percentage", TNegValueRule::Number},
         {"pactivity_type_id", "activity_type_id", TNegValueRule::Int},
         {"pmarketing_trigger_id", "marketing_trigger_id", TNegValueRule::Int},
         {"ptype_of_buyer_id", "type_of_buyer_id", TNegValueRule::Int},
         {"pwarranty_type_id", "warranty_type_id", TNegValueRule::Int},
         {"pused_car_source_id", "used_car_source_id", TNegValueRule::Int},
         {"pwork_order_no", "work_order_no", TNegValueRule::KeptText},
         {"pcontract_no", "contract_no", TNegValueRule::KeptText},
         {"poffer_id", "offer_id", TNegValueRule::KeptText}},
        {QStringLiteral("ID"), QStringLiteral("GUID"), QStringLiteral("SERIAL_NUMBER"),
         QStringLiteral("SERIAL_NUMBER_PREFIX"), QStringLiteral("SERIAL_NUMBER_SERIAL"),
         QStringLiteral("SERIAL_NUMBER_YEAR"), QStringLiteral("SERIAL_NUMBER_REVISION"),
         QStringLiteral("SITE_ID")}};
    return w;
}

// A vehicle row names its negotiation through the HeadId rule, so a row that has no negotiation
// key yet takes the one handed to NegParamValue.
const TNegWriter &NegVehicleWriter()
{
    // The two basic data ids are sent as texts, unlike the other keys, which agrees with the
    // search binding them as text parameters. DELETED travels as an ordinary column: an empty
    // text, which Oracle stores as NULL, marks a live row, and the search's joins test for exactly
    // that.
    static const TNegWriter w{
        "PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_VEHICLE",
        {{"pRECORD_CREATE_DATE", "RECORD_CREATE_DATE", TNegValueRule::Date},
         {"pRECORD_CREATE_USR_ID", "RECORD_CREATE_USR_ID", TNegValueRule::Int},
         {"pRECORD_CREATE_USR_NAME", "RECORD_CREATE_USR_NAME", TNegValueRule::Text},
         {"pRECORD_MODIFY_DATE", "RECORD_MODIFY_DATE", TNegValueRule::Date},
         {"pRECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_ID", TNegValueRule::Int},
         {"pRECORD_MODIFY_USR_NAME", "RECORD_MODIFY_USR_NAME", TNegValueRule::Text},
         {"pVHC_NEGOTIATION_ID", "VHC_NEGOTIATION_ID", TNegValueRule::HeadId},
         {"pID", "ID", TNegValueRule::Int},
         {"pGUID", "GUID", TNegValueRule::Text},
         {"pDELETED", "DELETED", TNegValueRule::Text},
         {"pVHC_NEG_VEHICLE_TYPE_ID", "VHC_NEG_VEHICLE_TYPE_ID", TNegValueRule::Int},
         {"pVHC_NEG_VEHICLE_KIND_ID", "VHC_NEG_VEHICLE_KIND_ID", TNegValueRule::Int},
         {"pNCAR_BASIC_DATA_ID", "NCAR_BASIC_DATA_ID", TNegValueRule::Text},
         {"pUCAR_BASIC_DATA_ID", "UCAR_BASIC_DATA_ID", TNegValueRule::Text},
         {"pBRAND", "BRAND", TNegValueRule::Text},
         {"pMODEL", "MODEL", TNegValueRule::Text},
         {"pTYPE", "TYPE", TNegValueRule::Text},
         {"pDESIGN", "DESIGN", TNegValueRule::Text},
         {"pMOTORTYPE", "MOTORTYPE", TNegValueRule::Text},
         {"pCOLOR", "COLOR", TNegValueRule::Text},
         {"pMODEL_YEAR", "MODEL_YEAR", TNegValueRule::Text},
         {"pMODEL_CODE", "MODEL_CODE", TNegValueRule::Text},
         {"pCOLOR_CODE", "COLOR_CODE", TNegValueRule::Text},
         {"pMEMO", "MEMO", TNegValueRule::Text}},
        {QStringLiteral("ID"), QStringLiteral("GUID")}};
    return w;
}

// Follows the vehicle writer for the record stamps, the negotiation key and DELETED, then adds the
// offer's figures.
const TNegWriter &NegFinancingWriter()
{
    // Amounts, percentage and duration use the Number rule, so a field left empty reaches the
    // procedure as 0, not as null. The financing type, the financing customer and the currency use
    // Int, where empty or 0 becomes null.
    static const TNegWriter w{
        "PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_FINANCING",
        {{"pRECORD_CREATE_DATE", "RECORD_CREATE_DATE", TNegValueRule::Date},
         {"pRECORD_CREATE_USR_ID", "RECORD_CREATE_USR_ID", TNegValueRule::Int},
         {"pRECORD_CREATE_USR_NAME", "RECORD_CREATE_USR_NAME", TNegValueRule::Text},
         {"pRECORD_MODIFY_DATE", "RECORD_MODIFY_DATE", TNegValueRule::Date},
         {"pRECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_ID", TNegValueRule::Int},
         {"pRECORD_MODIFY_USR_NAME", "RECORD_MODIFY_USR_NAME", TNegValueRule::Text},
         {"pVHC_NEGOTIATION_ID", "VHC_NEGOTIATION_ID", TNegValueRule::HeadId},
         {"pID", "ID", TNegValueRule::Int},
         {"pGUID", "GUID", TNegValueRule::Text},
         {"pDELETED", "DELETED", TNegValueRule::Text},
         {"pFIN_FINANCING_TYPE_ID", "FIN_FINANCING_TYPE_ID", TNegValueRule::Int},
         {"pFIN_CUSTOMER_ID", "FIN_CUSTOMER_ID", TNegValueRule::Int},
         {"pFIN_CREDIT_AMOUNT", "FIN_CREDIT_AMOUNT", TNegValueRule::Number},
         {"pFIN_SELF_SOURCE_AMOUNT", "FIN_SELF_SOURCE_AMOUNT", TNegValueRule::Number},
         {"pFIN_SELF_SOURCE_PERCENT", "FIN_SELF_SOURCE_PERCENT", TNegValueRule::Number},
         {"pFIN_DURATION", "FIN_DURATION", TNegValueRule::Number},
         {"pFIN_AMOUNT_PER_MONTH", "FIN_AMOUNT_PER_MONTH", TNegValueRule::Number},
         {"pFIN_CURRENCY_ID", "FIN_CURRENCY_ID", TNegValueRule::Int},
         {"pFIN_OFFER_MADE", "FIN_OFFER_MADE", TNegValueRule::Text},
         {"pMEMO", "MEMO", TNegValueRule::Text},
         {"pFIN_CASCO_NO_CASCO", "FIN_CASCO_NO_CASCO", TNegValueRule::Text},
         {"pFIN_CASCO_CASCO", "FIN_CASCO_CASCO", TNegValueRule::Text},
         {"pFIN_CASCO_BUILT_IN_CASCO", "FIN_CASCO_BUILT_IN_CASCO", TNegValueRule::Text}},
        {QStringLiteral("ID"), QStringLiteral("GUID")}};
    return w;
}

// Three parameters are fed from columns with different names: pTACHOMETER_STATE from
// ODOMETER_READING, pNUMBER_OF_OWNER from NUMBER_OF_OWNERS and pSEATING_CONFIGURATION from
// NUMBER_OF_PASSENGERS. Deriving the column by dropping the leading "p" would miss these.
const TNegWriter &NegCompensationWriter()
{
    // PRODUCT_DATE is passed as text while the other dates go as dates, in line with the search,
    // which compares it as text. An empty VEHICLE_CLASS_ID goes out as 0, whereas an empty FUEL_ID
    // goes out as null.
    static const TNegWriter w{
        "PKG_VHC_NEGOTIATION.WRITE_VHC_NEG_COMPENSATION",
        {{"pRECORD_CREATE_DATE", "RECORD_CREATE_DATE", TNegValueRule::Date},
         {"pRECORD_CREATE_USR_ID", "RECORD_CREATE_USR_ID", TNegValueRule::Int},
         {"pRECORD_CREATE_USR_NAME", "RECORD_CREATE_USR_NAME", TNegValueRule::Text},
         {"pRECORD_MODIFY_DATE", "RECORD_MODIFY_DATE", TNegValueRule::Date},
         {"pRECORD_MODIFY_USR_ID", "RECORD_MODIFY_USR_ID", TNegValueRule::Int},
         {"pRECORD_MODIFY_USR_NAME", "RECORD_MODIFY_USR_NAME", TNegValueRule::Text},
         {"pVHC_NEGOTIATION_ID", "VHC_NEGOTIATION_ID", TNegValueRule::HeadId},
         {"pID", "ID", TNegValueRule::Int},
         {"pGUID", "GUID", TNegValueRule::Text},
         {"pDELETED", "DELETED", TNegValueRule::Text},
         {"pVHC_NEG_COMPENSATION_KIND_ID", "VHC_NEG_COMPENSATION_KIND_ID", TNegValueRule::Int},
         {"pUCAR_BASIC_DATA_ID", "UCAR_BASIC_DATA_ID", TNegValueRule::Text},
         {"pLIC_PLATE_NO", "LIC_PLATE_NO", TNegValueRule::Text},
         {"pBRAND", "BRAND", TNegValueRule::Text},
         {"pMODEL", "MODEL", TNegValueRule::Text},
         {"pTYPE", "TYPE", TNegValueRule::Text},
         {"pDESIGN", "DESIGN", TNegValueRule::Text},
         {"pMOTORTYPE", "MOTORTYPE", TNegValueRule::Text},
         {"pCOLOR", "COLOR", TNegValueRule::Text},
         {"pFUEL_ID", "FUEL_ID", TNegValueRule::Int},
         {"pVEHICLE_CLASS_ID", "VEHICLE_CLASS_ID", TNegValueRule::IntOrZero},
         {"pPRODUCT_DATE", "PRODUCT_DATE", TNegValueRule::Text},
         {"pFIRST_INSTALL_DATE", "FIRST_INSTALL_DATE", TNegValueRule::Date},
         {"pVEHICLE_LICENCE_VALIDITY_DATE", "VEHICLE_LICENCE_VALIDITY_DATE", TNegValueRule::Date},
         {"pGUARANTEE_VALIDITY_DATE", "GUARANTEE_VALIDITY_DATE", TNegValueRule::Date},
         {"pTACHOMETER_STATE", "ODOMETER_READING", TNegValueRule::Number},
         {"pNUMBER_OF_OWNER", "NUMBER_OF_OWNERS", TNegValueRule::Number},
         {"pSEATING_CONFIGURATION", "NUMBER_OF_PASSENGERS", TNegValueRule::Text},
         {"pCUSTOMER_PRICE", "CUSTOMER_PRICE", TNegValueRule::Number},
         {"pEUROTAX_PURCHASE_PRICE", "EUROTAX_PURCHASE_PRICE", TNegValueRule::Number},
         {"pAGREED_PRICE", "AGREED_PRICE", TNegValueRule::Number},
         {"pCONDITION_STATUS_EXISTS", "CONDITION_STATUS_EXISTS", TNegValueRule::Text},
         {"pCREDIT_EXISTS", "CREDIT_EXISTS", TNegValueRule::Text},
         {"pCREDIT_DATE", "CREDIT_DATE", TNegValueRule::Date},
         {"pCREDIT_AMOUNT", "CREDIT_AMOUNT", TNegValueRule::Number},
         {"pCREDIT_DURATION", "CREDIT_DURATION", TNegValueRule::Number},
         {"pCREDIT_AMOUNT_PERMONTH", "CREDIT_AMOUNT_PERMONTH", TNegValueRule::Number},
         {"pTOTAL_CREDIT_AMOUNT", "TOTAL_CREDIT_AMOUNT", TNegValueRule::Number},
         {"pMEMO", "MEMO", TNegValueRule::Text}},
        {QStringLiteral("ID"), QStringLiteral("GUID")}};
    return w;
}

// Links carry no identifiers of their own; the basic data ids are always null and every
// write commits ("y").
const TNegWriter &NegAdvertisingLinkWriter()
{
    // The medium's key is held in MEDIA_ID and reaches the procedure as the action source, the
    // column the search filters on. A parameter with an empty column name has no source; its rule
    // alone supplies the value.
    static const TNegWriter w{
        "WRITE_MEDIA_ADVERTISING_LINK",
        {{"pVHC_NEGOTIATION_ID", "VHC_NEGOTIATION_ID", TNegValueRule::HeadId},
         {"pACTION_SOURCE_ID", "MEDIA_ID", TNegValueRule::Int},
         {"pNCAR_BASIC_DATA_ID", "", TNegValueRule::TextOrNull},
         {"pUCAR_BASIC_DATA_ID", "", TNegValueRule::TextOrNull},
         {"pDELETED", "DELETED", TNegValueRule::Text},
         {"pCOMMIT", "", TNegValueRule::Yes}},
        {}};
    return w;
}

// Has the same shape as the advertising link, but here MEDIA_ID is the key of the recommending
// customer. Both kinds of link can therefore use the same row layout, and the choice of writer
// decides what the key refers to.
const TNegWriter &NegRecommendationLinkWriter()
{
    static const TNegWriter w{
        "WRITE_MEDIA_CUST_RECOMM_LINK",
        {{"pVHC_NEGOTIATION_ID", "VHC_NEGOTIATION_ID", TNegValueRule::HeadId},
         {"pCUS_ID", "MEDIA_ID", TNegValueRule::Int},
         {"pNCAR_BASIC_DATA_ID", "", TNegValueRule::TextOrNull},
         {"pUCAR_BASIC_DATA_ID", "", TNegValueRule::TextOrNull},
         {"pDELETED", "DELETED", TNegValueRule::Text},
         {"pCOMMIT", "", TNegValueRule::Yes}},
        {}};
    return w;
}

// The rule decides the result and its type; headId is used by the HeadId rule alone. Where a rule
// gives null, the null still carries a type, so the binding can tell an absent number from an
// absent date or text.
QVariant NegParamValue(const QVariant &columnValue, TNegValueRule rule, int headId)
{
    // Null and an empty text are treated alike. A stored 0 is not empty, since its text is "0", so
    // the rules below have to deal with zero themselves.
    const bool empty = columnValue.isNull() || columnValue.toString().isEmpty();
    switch (rule) {
    case TNegValueRule::Int: {
        // Zero stands for no key: 12 stays 12, while 0, an empty value and a text that is not a
        // number all become a null integer.
        const int v = empty ? 0 : columnValue.toInt();
        return v != 0 ? QVariant(v) : QVariant(QMetaType::fromType<int>());
    }
    case TNegValueRule::Date: {
        // The zero day 1899-12-30 of the date edits is no date either.
        const QDateTime d = empty ? QDateTime() : columnValue.toDateTime();
        // The comparison is strict, so 1899-12-30 and earlier days go out as null and 1899-12-31
        // is the first day that passes. The time of day is kept.
        return d.isValid() && d.date() > QDate(1899, 12, 30) ? QVariant(d) : QVariant(QMetaType::fromType<QDateTime>());
    }
    case TNegValueRule::Text:
    case TNegValueRule::KeptText:
        // Both text rules give the same value here. An empty column yields an empty text that is
        // not null, which is what separates them from TextOrNull.
        return QVariant(empty ? QStringLiteral("") : columnValue.toString());
    case TNegValueRule::Number:
        // A number is never null: an empty or unreadable value becomes 0.0.
        return QVariant(empty ? 0.0 : columnValue.toDouble());
    case TNegValueRule::TextOrNull:
        return empty ? QVariant(QMetaType::fromType<QString>()) : QVariant(columnValue.toString());
    case TNegValueRule::IntOrMinusOne: {
        // Works like Int, except that a missing key is reported as -1 instead of null. A stored 0
        // becomes -1 as well.
        const int v = empty ? 0 : columnValue.toInt();
        return QVariant(v != 0 ? v : -1);
    }
    case TNegValueRule::IntOrZero:
        // Here 0 is a real value to send, so it is not turned into null.
        return QVariant(empty ? 0 : columnValue.toInt());
    case TNegValueRule::HeadId: {
        // The row's own key wins if it has one. With headId 77, a stored 0 or an empty column
        // gives 77, while a stored 55 stays 55.
        const int v = empty ? 0 : columnValue.toInt();
        return QVariant(v != 0 ? v : headId);
    }
    case TNegValueRule::Yes:
        // The column value is ignored, which is why the link writers can name no column for it.
        return QVariant(QStringLiteral("y"));
    }
    // Reached only by a value outside the listed rules. The switch has no default, so compilers
    // can warn when a new rule is added without a case.
    return QVariant();
}

// Type 1 means new and type 2 means used; other values and repeats change nothing. Only new gives
// 4, only used gives 5, both give 7 and neither gives 0. The results are separate codes, not bits
// to combine: 4 | 5 is 5, not 7.
int NegVehicleTypeFlags(const QList<int> &vehicleTypes)
{
    const bool newOnes = vehicleTypes.contains(1), usedOnes = vehicleTypes.contains(2);
    if (newOnes && usedOnes)
        return 7;
    if (newOnes)
        return 4;
    if (usedOnes)
        return 5;
    return 0;
}

// The name may stand anywhere in the brand text and in any letter case, so a longer brand text
// matches too. An empty list gives false.
bool HasMercedesBrand(const QStringList &brands)
{
    for (const QString &brand : brands)
        if (brand.toUpper().contains(QLatin1String("MERCEDES")))
            return true;
    return false;
}

// Reports whether at least one task passes the filters and has the wanted type. The current day
// comes from the caller, so the result does not depend on the clock.
bool HasNegTaskIn(const QList<TNegTaskRow> &tasks, int typeId, const QString &typeCode, bool openOnly,
                  bool fromToday, const QDate &today)
{
    for (const TNegTaskRow &t : tasks) {
        // Status 3 is left out whatever the caller asks for, even when openOnly is false.
        if (t.statusId == 3)
            continue;
        if (openOnly && t.statusId != 1)
            continue;
        // Only the dates are compared, so a task that started earlier today still counts.
        if (fromToday && t.start.date() < today)
            continue;
        // Either the id or the code is enough. The guards treat 0 and an empty code as not given;
        // without them a search by code alone would also match tasks whose type id is 0. When
        // neither is given, no task matches.
        if ((typeId != 0 && t.typeId == typeId) || (!typeCode.isEmpty() && t.typeCode == typeCode))
            return true;
    }
    return false;
}

// The order is significant: BuildNegMediaRows numbers its flags by position, so flags read in this
// order become media types 4 to 10. Inserting or moving a column shifts those numbers and the
// captions that go with them.
const QStringList &NegMediaFlagColumns()
{
    static const QStringList columns{
        QStringLiteral("MEDIA_TEST_VEHICLE_PROGRAM"),    QStringLiteral("MEDIA_EXTERNAL_RECOMMENDATION"),
        QStringLiteral("MEDIA_INCOMING_CUSTOMER"),       QStringLiteral("MEDIA_RETURNING_CUSTOMER"),
        QStringLiteral("MEDIA_WEB_INTEREST_CUSTOMER"),   QStringLiteral("MEDIA_SERVICE_REPAIR_CUSTOMER"),
        QStringLiteral("MEDIA_IMPORTER_LEAD")};
    return columns;
}

// Rows come out grouped by media type: advertising links as 1, recommendations as 2, the free text
// as 3, then the set flags from 4 upward. Within a group of links the given order is kept.
QList<TNegMediaRow> BuildNegMediaRows(const QList<TNegMediaLink> &advertising,
                                      const QList<TNegMediaLink> &recommendations, const QString &others,
                                      const QStringList &flags, const QStringList &captions)
{
    // Types count from 1 and captions from 0, so type 4 takes captions.at(3). A caption list that
    // is too short gives an empty caption, not an access past its end.
    auto caption = [&captions](int type) { return type - 1 < captions.size() ? captions.at(type - 1) : QString(); };
    QList<TNegMediaRow> rows;
    auto links = [&](const QList<TNegMediaLink> &list, int type) {
        for (const TNegMediaLink &l : list) {
            // A link marked as deleted stays in the caller's list but gets no row here.
            if (l.deleted)
                continue;
            // Caption and description are inserted by one arg call, so a "%1" within a description
            // is left as it is.
            rows.append({QStringLiteral("%1: %2").arg(caption(type), l.description), type, caption(type),
                         QVariant(l.mediaId), QVariant(l.description)});
        }
    };
    links(advertising, 1);
    links(recommendations, 2);
    // The free text has no medium behind it, so -1 takes the place of the key and the text itself
    // serves as the description.
    if (!others.isEmpty())
        rows.append({QStringLiteral("%1: %2").arg(caption(3), others), 3, caption(3), QVariant(-1), QVariant(others)});
    // A flag counts as set when its text is not empty, whatever the text is. Flags at positions 0
    // and 6 become types 4 and 10; entries beyond the seventh are ignored and a shorter list is
    // accepted. These rows carry neither key nor description.
    for (int i = 0; i < flags.size() && i < 7; ++i)
        if (!flags.at(i).isEmpty())
            rows.append({caption(4 + i), 4 + i, caption(4 + i), QVariant(), QVariant()});
    return rows;
}

} // namespace qiro::vhcneg
