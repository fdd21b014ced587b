/*
 * Maps the numbered change positions of the vehicle card to the columns and parameters that store
 * them, and records which positions were changed. A caller marks positions in TNcarChangeFlags,
 * looks up the columns of the marked ones, converts each value with NcarColumnValue and puts the
 * finished assignments into NcarOrderUpdateSql. The vehicle's own data goes by a second table, of
 * parameter names instead of columns. Both tables are constant and the lookups hand out pointers
 * into the first, so the callers own nothing. The position numbers tie the flags, the tables and
 * the log text together, so renumbering one entry means changing every user of that number.
 */
#include "vehiclesales/core/ncarchanges.h"

#include "base/format.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace qiro::vhc {

namespace {

// Positions of vehicle_order columns; the vehicle's own data and the positions that run
// actions are written by the card itself. The pre-contract and contract dates and the
// contract memo are the columns the deal steps write them to.
const QList<TNcarChangePosition> kNcarOrderPositions = {
    {1, "CUSTOMER_ID", TNcarValueKind::Key},
    {2, "CUSTOMER_CONTACT_ID", TNcarValueKind::Key},
    {3, "FACTORY_ORDER_NUMBER", TNcarValueKind::Text},
    {6, "EXPECTED_RELEASE_DATE", TNcarValueKind::Date},
    {7, "ORDER_DATE", TNcarValueKind::Date},
    {8, "CONFIRMATION_DATE", TNcarValueKind::Date},
    {9, "EXPECTED_ARRIVAL_DATE", TNcarValueKind::Date},
    {10, "GATE_RELEASE_DATE", TNcarValueKind::Date},
    {11, "COMPOUND_IN_DATE", TNcarValueKind::Date},
    {12, "COMPOUND_OUT_DATE", TNcarValueKind::Date},
    {13, "IMPORTER_REQUEST_DATE", TNcarValueKind::Date},
    {14, "ACCOMPANYING_DOC_REQUEST_DATE", TNcarValueKind::Date},
    {15, "DEALER_DELIVERY_DATE", TNcarValueKind::Date},
    {16, "CUSTOMER_NOTIFICATION_DATE", TNcarValueKind::Date},
    {17, "PRECONTRACT_DATE", TNcarValueKind::Date},
    {18, "CONTRACT_DATE", TNcarValueKind::Date},
    {19, "RELEASE_PLANNED_DATE", TNcarValueKind::Date},
    {20, "RELEASE_DATE", TNcarValueKind::Date},
    {21, "REPORTING_DATE", TNcarValueKind::Date},
    {22, "CLOSING_DATE", TNcarValueKind::Date},
    {23, "CUSTOMER_STATUS", TNcarValueKind::KeyZeroKept},
    {24, "FACTORY_STATUS_ID", TNcarValueKind::KeyZeroKept},
    {25, "TAROLASI_KODSZAM", TNcarValueKind::Text},
    {26, "TAROLASI_LOKATOR", TNcarValueKind::Text},
    {30, "PROJECTGUID", TNcarValueKind::Text},
    {32, "DEPOSIT_PRICE_BR", TNcarValueKind::Number},
    {34, "MEGJEGYZES", TNcarValueKind::Memo2000},
    {36, "FLEET", TNcarValueKind::Flag},
    {37, "ORDER_TYPE", TNcarValueKind::Text},
    {38, "LIST_PRICE_FULL_BR", TNcarValueKind::Number},
    {39, "RESERVING_MEMO", TNcarValueKind::Memo2000},
    {40, "CONTRACT_MEMO", TNcarValueKind::Memo2000},
    {41, "INVOICING_MEMO", TNcarValueKind::Memo2000},
    {42, "SALESMAN_USR_ID", TNcarValueKind::Key},
    {43, "ADMINISTRATOR_USR_ID", TNcarValueKind::Key},
    {44, "ORDERING_RESPONSIBLE_USR_ID", TNcarValueKind::Key},
    {45, "ORBITNUMBER", TNcarValueKind::Text},
    {47, "DEPOSIT_PRICE_PRECONTRACT_BR", TNcarValueKind::Number},
    {50, "NCAR_FINANCE_TYPE_ID", TNcarValueKind::Key},
    {51, "FINANCE_CLEARING_DATE", TNcarValueKind::Date},
    // The colour code as typed is kept beside the colour the vehicle gets from it, so a
    // code with no colour is not lost on the next load.
    {52, "COLOUR_ID_CODE", TNcarValueKind::Text},
    {53, "ORDER_CODE", TNcarValueKind::Text},
    {54, "MODEL_CODE", TNcarValueKind::Text},
    {55, "SCORE", TNcarValueKind::Number},
    {100, "RELEASE_APPROVAL_ID", TNcarValueKind::Key},
    {101, "SHOWROOM_INDICATOR", TNcarValueKind::Flag},
    {102, "SHOWROOM_DATE_FROM", TNcarValueKind::Date},
    {103, "SHOWROOM_DATE_TO", TNcarValueKind::Date},
    {104, "DEMO_INDICATOR", TNcarValueKind::Flag},
    {105, "DEMO_DATE_FROM", TNcarValueKind::Date},
    {106, "DEMO_DATE_TO", TNcarValueKind::Date},
    {107, "EXCHANGE_INDICATOR", TNcarValueKind::Flag},
    {108, "EXCHANGE_DATE_FROM", TNcarValueKind::Date},
    {109, "EXCHANGE_DATE_TO", TNcarValueKind::Date},
    {110, "FLEET_INDICATOR", TNcarValueKind::Flag},
    {111, "COMMERCIAL_VEHICLE_INDICATOR", TNcarValueKind::Flag},
    {112, "MANUFACTURE_LOCATION", TNcarValueKind::Text},
    {114, "DLR_REPORT_CUSTOMER", TNcarValueKind::Key},
    {115, "DLR_REPORT_CONTRACT_DATE", TNcarValueKind::Date},
    {116, "DLR_REPORT_INVOICE_DATE", TNcarValueKind::Date},
    {117, "DLR_REPORT_RELEASE_DATE", TNcarValueKind::Date},
    {118, "DLR_REPORT_REPORTING_DATE", TNcarValueKind::Date},
    {119, "IMPORTER_VISIBLE_INDICATOR", TNcarValueKind::Flag},
    {120, "SALES_TYPE", TNcarValueKind::KeyZeroKept},
    {121, "FINANCIER_ID", TNcarValueKind::Key},
    {122, "FINANCIER_CONTACT_ID", TNcarValueKind::Key},
    {123, "FIN_CREDIT_AMOUNT", TNcarValueKind::Number},
    {124, "FIN_SELF_SOURCE_PERCENT", TNcarValueKind::Number},
    {125, "FIN_SELF_SOURCE_AMOUNT", TNcarValueKind::Number},
    {126, "FIN_AMOUNT_PER_MONTH", TNcarValueKind::Number},
    {127, "FIN_DURATION", TNcarValueKind::Number},
    {128, "FIN_CURRENCY_ID", TNcarValueKind::Key},
    {129, "FIN_COMMISSION_PERCENT", TNcarValueKind::Number},
    {130, "FIN_COMMISSION_AMOUNT", TNcarValueKind::Number},
    {131, "FIN_MEMO", TNcarValueKind::Memo2000},
    {132, "FIN_CONTRACT_DATE", TNcarValueKind::Date},
    {133, "FIN_SEND_TO_FINANCIER_DATE", TNcarValueKind::Date},
    {134, "FIN_CREDIT_PAYMENT_DATE", TNcarValueKind::Date},
    {135, "FIN_MISSING_DOC_WAIT_DATE", TNcarValueKind::Date},
    {136, "FIN_MISSING_DOC_NOTIFY_DATE", TNcarValueKind::Date},
    {137, "FIN_MISSING_DOC_DONE_DATE", TNcarValueKind::Date},
    {138, "FIN_ACCEPTANCE_WAIT_DATE", TNcarValueKind::Date},
    {139, "FIN_ACCEPTANCE_DONE_DATE", TNcarValueKind::Date},
    {140, "FIN_ACCEPTANCE_NOTIFY_DATE", TNcarValueKind::Date},
    {141, "FIN_CONTRACT_NUMBER", TNcarValueKind::Text},
    {142, "INS_TPI_SELF_CONTRACT", TNcarValueKind::Flag},
    {143, "INS_TPI_NEW_ENTRANT", TNcarValueKind::Flag},
    {144, "INS_TPI_OLD_ENTRANT", TNcarValueKind::Flag},
    {145, "INS_TPI_PARALLEL", TNcarValueKind::Flag},
    {146, "INS_TPI_INSURER_ID", TNcarValueKind::Key},
    {147, "INS_TPI_PREV_INSURER_ID", TNcarValueKind::Key},
    {148, "INS_TPI_PREV_LIC_PLATE_NUMBER", TNcarValueKind::Text},
    {149, "INS_TPI_PREV_POLICY_NUMBER", TNcarValueKind::Text},
    {150, "INS_TPI_PREV_BONUS_CLASS_ID", TNcarValueKind::Key},
    {151, "INS_TPI_CURR_BONUS_CLASS_ID", TNcarValueKind::Key},
    {152, "INS_TPI_AMOUNT_PER_YEAR", TNcarValueKind::Number},
    {153, "INS_TPI_AMOUNT_INITIAL", TNcarValueKind::Number},
    {154, "INS_TPI_PAYMENT_TYPE_ID", TNcarValueKind::Key},
    {155, "INS_TPI_PAYMENT_FREQ_ID", TNcarValueKind::Key},
    {156, "INS_TPI_COMMISSION_PERCENT", TNcarValueKind::Number},
    {157, "INS_TPI_COMMISSION_AMOUNT", TNcarValueKind::Number},
    {158, "INS_TPI_CONTRACT_DATE", TNcarValueKind::Date},
    {159, "INS_TPI_CONTRACT_NUMBER", TNcarValueKind::Text},
    {160, "INS_CASCO_SELF_CONTRACT", TNcarValueKind::Flag},
    {161, "INS_CASCO_NO_CASCO", TNcarValueKind::Flag},
    {162, "INS_CASCO_BUILT_IN_CASCO", TNcarValueKind::Flag},
    {163, "INS_CASCO_INSURER_ID", TNcarValueKind::Key},
    {164, "INS_CASCO_SELF_SOURCE_PERCENT", TNcarValueKind::Number},
    {165, "INS_CASCO_SELF_SOURCE_AMOUNT", TNcarValueKind::Number},
    {166, "INS_CASCO_PREV_BONUS_CLASS_ID", TNcarValueKind::Key},
    {167, "INS_CASCO_CURR_BONUS_CLASS_ID", TNcarValueKind::Key},
    {168, "INS_CASCO_AMOUNT_PER_YEAR", TNcarValueKind::Number},
    {169, "INS_CASCO_AMOUNT_INITIAL", TNcarValueKind::Number},
    {170, "INS_CASCO_PAYMENT_TYPE_ID", TNcarValueKind::Key},
    {171, "INS_CASCO_PAYMENT_FREQ_ID", TNcarValueKind::Key},
    {172, "INS_CASCO_COMMISSION_PERCENT", TNcarValueKind::Number},
    {173, "INS_CASCO_COMMISSION_AMOUNT", TNcarValueKind::Number},
    {174, "INS_CASCO_CONTRACT_DATE", TNcarValueKind::Date},
    {175, "INS_CASCO_CONTRACT_NUMBER", TNcarValueKind::Text},
    {176, "INS_MEMO", TNcarValueKind::Memo2000},
    {177, "RELEASE_FINAL_REVIEW_USR_ID", TNcarValueKind::Key},
    {178, "RELEASE_FINAL_REVIEW_DATE", TNcarValueKind::Date},
    {179, "RELEASE_SCHEDULE_USR_ID", TNcarValueKind::Key},
    {180, "RELEASE_SCHEDULE_DATE", TNcarValueKind::Date},
    {181, "RELEASE_MEMO", TNcarValueKind::Memo2000},
    {182, "VHC_DOCUMENTS_DONE_DATE", TNcarValueKind::Date},
    {183, "VHC_DOCUMENTS_NOTIFY_DATE", TNcarValueKind::Date},
    {184, "VHC_LICENCE_DONE_DATE", TNcarValueKind::Date},
    {185, "VHC_LICENCE_NOTIFY_DATE", TNcarValueKind::Date},
    {186, "VHC_GREEN_CARD_DONE_DATE", TNcarValueKind::Date},
    {187, "VHC_GREEN_CARD_NOTIFY_DATE", TNcarValueKind::Date},
    {188, "VHC_GENUINENESS_DONE_DATE", TNcarValueKind::Date},
    {189, "VHC_GENUINENESS_NOTIFY_DATE", TNcarValueKind::Date},
    {190, "VHC_OFFICE_REGIST_DONE_DATE", TNcarValueKind::Date},
    {191, "VHC_OFFICE_REGIST_NOTIFY_DATE", TNcarValueKind::Date},
    {192, "VHC_INSTALLATION_MEMO", TNcarValueKind::Memo2000},
    {193, "MEDIA_ADVERTISING", TNcarValueKind::Flag},
    {194, "MEDIA_CUSTOMER_RECOMMENDATION", TNcarValueKind::Flag},
    {195, "MEDIA_OTHERS", TNcarValueKind::Flag},
    {196, "MEDIA_OTHERS_MEMO", TNcarValueKind::Memo2000},
    {197, "MEDIA_EXTERNAL_RECOMMENDATION", TNcarValueKind::Flag},
    {198, "MEDIA_RETURNING_CUSTOMER", TNcarValueKind::Flag},
    {199, "MEDIA_SERVICE_REPAIR_CUSTOMER", TNcarValueKind::Flag},
    {200, "MEDIA_TEST_VEHICLE_PROGRAM", TNcarValueKind::Flag},
    {201, "MEDIA_INCOMING_CUSTOMER", TNcarValueKind::Flag},
    {202, "MEDIA_WEB_INTEREST_CUSTOMER", TNcarValueKind::Flag},
    {203, "PAYER_OWNER_DIFFERS_INDICATOR", TNcarValueKind::Flag},
    {204, "HANDICAPPED_COUPON_INDICATOR", TNcarValueKind::Flag},
    {205, "VHC_CANCELLATION_REASON_ID", TNcarValueKind::Key},
    {206, "CUS_AC_OFFICIAL_DUES_AMOUNT", TNcarValueKind::Number},
    {207, "CUS_AC_PAYMENT_VOUCHER_AMOUNT", TNcarValueKind::Number},
    {208, "CUS_AC_OTHER_INCOMINGS_AMOUNT", TNcarValueKind::Number},
    {209, "CUS_AC_OTHER_OUTGOINGS_AMOUNT", TNcarValueKind::Number},
    {215, "STOCK_ELIMINATION_INDICATOR", TNcarValueKind::Flag},
    {216, "BRUTTO_CONTRACT_INDICATOR", TNcarValueKind::Flag},
    {217, "PRODUCT_REQUEST_PLANNED_DATE", TNcarValueKind::Date},
    {218, "PRODUCT_REQUEST_CONFIRM_DATE", TNcarValueKind::Date},
    {219, "TEST_VEHICLE_SIGN_IN_DATE", TNcarValueKind::Date},
    {220, "TEST_VEHICLE_SIGN_OUT_DATE", TNcarValueKind::Date},
    {221, "DLR_PDI_DATE", TNcarValueKind::Date},
    {222, "DLR_REPORT_CUSTOMER_MEMO", TNcarValueKind::Text},
    {223, "COC_EXISTS", TNcarValueKind::Flag},
    {224, "REQUIRED_TRANSPORT_APPLIED", TNcarValueKind::Flag},
    {225, "TRANSPORTATION_MEMO", TNcarValueKind::Memo2000},
    {226, "IMPORTER_FLEET_MEMO", TNcarValueKind::Memo2000},
    {227, "REMOVE_PROTECTIVE_FOIL", TNcarValueKind::Flag},
    {228, "DISCOUNT_MEMO", TNcarValueKind::Memo2000},
    {229, "TARTOZEK_MEMO", TNcarValueKind::Memo2000},
    {230, "IMPORTER_SELL_CHANNEL", TNcarValueKind::Text},
    {231, "REMOVE_PROTECTIVE_FOIL_MEMO", TNcarValueKind::Text},
    {232, "MEMO_FOR_DEALER", TNcarValueKind::Text},
    {233, "REPURCHASE_FLAG", TNcarValueKind::Flag},
    {234, "REPURCHASE_DATE", TNcarValueKind::Date},
    {235, "REPURCHASE_AMOUNT", TNcarValueKind::Number},
    {236, "REPURCHASE_MEMO", TNcarValueKind::Memo500},
    {237, "DELETE_REASON_MEMO", TNcarValueKind::Memo500},
    {239, "VEHICLE_PROPERTY_TAX_AMOUNT", TNcarValueKind::Number},
    {240, "PRECONTRACT_DEALER_USR_ID", TNcarValueKind::Key},
    {241, "CONTRACT_DEALER_USR_ID", TNcarValueKind::Key},
    {242, "END_USER_CUSTOMER_ID", TNcarValueKind::Key},
    {243, "DRIVER_CUSTOMER_ID", TNcarValueKind::Key},
    {244, "FLEET_COMPANY_SALES", TNcarValueKind::Flag},
    {245, "WELCOME_PACKAGE", TNcarValueKind::Flag},
    {246, "DLR_REPORT_INVOICE_NUMBER", TNcarValueKind::Text},
    {247, "DLR_REPORT_INV_CAR_VALUE", TNcarValueKind::Number},
    {248, "DLR_REPORT_INV_ACCESRS_VALUE", TNcarValueKind::Number},
    {249, "DLR_REPORT_CUS_FIRM_FLAG", TNcarValueKind::Number},
    {250, "DLR_REPORT_CUS_SALE_TYPE", TNcarValueKind::Number},
    {251, "DLR_CUSTOMER_STATUS", TNcarValueKind::Number},
    {252, "DLR_EXPECTED_RELEASE_DATE", TNcarValueKind::Date},
    {253, "DLR_EXPECTED_RELEASE_MEMO", TNcarValueKind::Text},
    {254, "VEHICLE_LEASING_OWN_MANAGED", TNcarValueKind::Flag},
    {255, "FINCORP_COMMINICATION_MEMO", TNcarValueKind::Text},
    {256, "IMP_CC_MEMO", TNcarValueKind::Text},
    {257, "SITE_ID", TNcarValueKind::Key},
    {258, "PURCHASE_TYPE", TNcarValueKind::Key},
    {260, "SELLER_ID", TNcarValueKind::Key},
    {261, "SELLER_CONTACT_ID", TNcarValueKind::Key},
    {262, "VAT_TYPE", TNcarValueKind::Key},
    {263, "KSH_ID", TNcarValueKind::Key},
    {264, "SELL_TAX_ID", TNcarValueKind::Key},
    {265, "EMPLOYEE_USE_USR_ID", TNcarValueKind::Key},
    {266, "EMPLOYEE_USE_FROM", TNcarValueKind::Date},
    {267, "EMPLOYEE_USE_TO", TNcarValueKind::Date},
    {268, "EMPLOYEE_USE_PURPOSE", TNcarValueKind::Text},
    {269, "EMPLOYEE_USE_DOMAIN", TNcarValueKind::Text},
    {270, "USAGE_OBLIGATION", TNcarValueKind::Flag},
    {271, "USAGE_OBLIGATION_DATE", TNcarValueKind::Date},
    {272, "DECOMMISSIONING_FLG", TNcarValueKind::Flag},
    {273, "DECOMMISSIONING_FROM", TNcarValueKind::Date},
    {274, "DECOMMISSIONING_TO", TNcarValueKind::Date},
    {275, "DECOMMISSIONING_USR_ID", TNcarValueKind::Key},
    {276, "PURCHASE_CONTRACT_NUMBER", TNcarValueKind::Text},
    {277, "PURCHASE_DATE", TNcarValueKind::Date},
    {278, "PLANNED_PRICE_MINIMAL_BR", TNcarValueKind::Number},
    // The fixed cost, and where the installation keeps them the nine amounts it is made of.
    {279, "CONSIGN_FIX_PRICE_BR", TNcarValueKind::Number},
    {279, "CONSIGN_INSURANCE_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_OFFICCHARGES_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_TRANSPORT_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_OTHER_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_ACTION_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_EXPORT_FEE_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_PARKING_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_REGISTR_PRICE_BR", TNcarValueKind::Number, true},
    {279, "CONSIGN_FUTURE_COST_BR", TNcarValueKind::Number, true},
    {280, "CONSIGN_COMMISSION_PERCENTAGE", TNcarValueKind::Number},
    {281, "CONSIGN_CONTRACT_REVIEW_DATE", TNcarValueKind::Date},
    {282, "PURCHASE_USR_ID", TNcarValueKind::Key},
    {283, "CONDITION_SURVEYING_USR_ID", TNcarValueKind::Key},
    {284, "CONDITION_SURVEYING_DATE", TNcarValueKind::Date},
    {285, "PLANNED_PRICE_BR", TNcarValueKind::Number},
    {286, "CONTRACT_PRICE_BR", TNcarValueKind::Number},
    {287, "MARKET_PRICE", TNcarValueKind::Number},
    {288, "OVERVALUATION_PRICE", TNcarValueKind::Number},
    {289, "CREDIT_PRICE", TNcarValueKind::Number},
    {290, "PAYMENT_PRICE", TNcarValueKind::Number},
    {291, "COMPENSATION_PRICE", TNcarValueKind::Number},
    {292, "OTHER_PURCHASE_PRICE", TNcarValueKind::Number},
    {293, "OTHER_PURCHASE_PRICE_DIFF", TNcarValueKind::Number},
    {294, "OTHER_OVERVALUATION_PRICE", TNcarValueKind::Number},
    {295, "PURCHASE_PRICE_BR", TNcarValueKind::Number},
    {297, "CAR_KEY_IDENTIFICATOR", TNcarValueKind::Text},
    {298, "KM_WHEN_PURCHASING", TNcarValueKind::Number},
    {299, "KM_WHEN_SELLING", TNcarValueKind::Number},
    {300, "LAGERMAX_REGIST_DATE", TNcarValueKind::Date},
    {301, "LAGERMAX_INTRASTAT_DATE", TNcarValueKind::Date},
    // The used sale's currency: its rate and the currency itself, two columns.
    {302, "SELL_CURRENCY_RATE", TNcarValueKind::Number},
    {302, "SELL_CURRENCY_ID", TNcarValueKind::Key},
    {303, "RETAIL_CUS_ID", TNcarValueKind::Key},
    {304, "DEROGATION_FLG", TNcarValueKind::Flag},
    {305, "TYPE_APPROVAL_NUMBER", TNcarValueKind::Text},
    // The model year by its key, found or made by the save from the typed year.
    {306, "MODEL_YEAR_ID", TNcarValueKind::Key},
};

// Positions 10, 20 and 52 stand in the order table too, so marking one of them concerns both the
// order row and the vehicle. PPRODUCT_DATE is listed twice, under 10 and 56, so a parameter name
// does not lead back to a single position.
const QList<TNcarVehiclePosition> kNcarVehiclePositions = {
    {4, "PVIN_NUMBER"},
    {5, "PMOTOR_SERIAL"},
    // The gate release gives the vehicle's production month, the hand-over its sale date.
    {10, "PPRODUCT_DATE"},
    {20, "PSALE_DATE"},
    {27, "PKEY_NUMBER"},
    {28, "PCARD_NUMBER"},
    {29, "PRADIO_NUMBER"},
    {35, "PLIC_PLATE_NUM"},
    {46, "PSTOCK_TYPE"},
    {48, "PWHEEL_MATRIX_NUMBER"},
    {52, "PCOLOUR_ID"},
    {56, "PPRODUCT_DATE"},
    {57, "PFIRST_INSTALL"},
    {58, "PCAR_VALID"},
    {59, "PNEXT_REVISION_DATE"},
    {60, "PVEHICLE_LICENCE_NUMBER"},
    {61, "PVEHICLE_REGISTRATION_CARD_NUM"},
    {62, "PGREEN_CARD_NUMBER"},
    {63, "PGREEN_VALID"},
    {64, "PENGINE_CYLINDER_CAPACITY"},
    {65, "PENGINE_POWER_KW"},
    {66, "PENGINE_POWER_PS"},
    {67, "PENGINE_TORQUE"},
    {68, "PNUMBER_OF_PASSENGERS"},
    {69, "PNUMBER_OF_SEATS"},
    {70, "PNUMBER_OF_STANDING_PLACE"},
    {71, "PNUMBER_OF_OWNERS"},
    {72, "PFUEL_ID"},
    {73, "PENVIRONMENT_RATE"},
    {74, "PEUROTAX_CODE"},
    {75, "PMASS"},
    {76, "PMASS_TOTAL"},
    {77, "PGROSS_TRAIN_MASS"},
    {81, "PGUARANTEE_VALIDITY_DATE"},
    {82, "PCORROSION_GUARANTEE_DATE"},
    {83, "PEXTRA_GAR_DATE"},
    {84, "PASSISTANCE_DATE"},
    {85, "PODOMETER_READING"},
    {86, "PORG_NUMBER"},
    {238, "PEXHAUST_EMISSION_STANDARD"},
    {296, "PBMI_MODEL_CATEGORY"},
};

// Makes a null that still knows its type, unlike a plain QVariant(), which has none.
QVariant ncNull(QMetaType::Type type)
{
    // The QMetaType constructor is the one that gives a null of that type; passing the enum value
    // itself would store a number.
    return QVariant(QMetaType(type));
}

// Prepares a memo for a column of limited length; a memo of blanks alone becomes null.
QVariant ncMemo(const QVariant &value, int length)
{
    // Trimming comes before cutting, so blanks at the front use up none of the room: with a length
    // of 500, two blanks and 500 letters keep all 500 letters. The length counts UTF-16 units, not
    // bytes. A cut that falls just after a blank leaves that blank at the end.
    const QString text = value.toString().trimmed().left(length);
    return text.isEmpty() ? ncNull(QMetaType::QString) : QVariant(text);
}

} // namespace

// Hands out the table itself, not a copy. It is built with this file's static data, so another
// file's static initializer must not rely on it.
const QList<TNcarChangePosition> &NcarOrderChangePositions()
{
    return kNcarOrderPositions;
}

// Entries hold only a position and a parameter name, with no value kind, so NcarColumnValue cannot
// be driven from this table alone.
const QList<TNcarVehiclePosition> &NcarVehicleChangePositions()
{
    return kNcarVehiclePositions;
}

// Gives a single blank for an empty text, since Oracle takes an empty string for NULL and the two
// could not be told apart there.
QString NcarVehicleText(const QString &text)
{
    // The trimming only decides whether there is content. A text with content is returned as it
    // came, outer blanks included.
    return text.trimmed().isEmpty() ? QStringLiteral(" ") : text;
}

// Returns the first entry of a position, or null when the order table has none, as for 4, which
// only the vehicle table knows. Callers must test the result. Where a position has several
// columns, use NcarChangePositionColumns, because this one shows only the first.
const TNcarChangePosition *FindNcarChangePosition(int position)
{
    // The search runs from the front, so the order of entries with the same number matters: 279
    // finds CONSIGN_FIX_PRICE_BR and 302 finds SELL_CURRENCY_RATE. A new entry put before them
    // would change what the callers get.
    const auto it = std::find_if(kNcarOrderPositions.cbegin(), kNcarOrderPositions.cend(),
                                 [position](const TNcarChangePosition &p) { return p.position == position; });
    // The pointer leads into the constant table, so it stays valid while the program runs and must
    // not be deleted.
    return it == kNcarOrderPositions.cend() ? nullptr : &*it;
}

// Collects every column of a position in table order: ten for 279, two for 302, one for 3, and an
// empty list for a number the order table lacks.
QList<const TNcarChangePosition *> NcarChangePositionColumns(int position)
{
    QList<const TNcarChangePosition *> out;
    // The loop variable must stay a reference; the address of a copy would be dangling after each
    // round.
    for (const TNcarChangePosition &p : kNcarOrderPositions)
        if (p.position == position)
            out << &p;
    return out;
}

// Picks the entries by their consignCost mark and not by position 279, so the total
// CONSIGN_FIX_PRICE_BR, which shares the number, is left out. A further cost column needs the mark
// to be found here.
QList<const TNcarChangePosition *> NcarConsignCostColumns()
{
    QList<const TNcarChangePosition *> out;
    // The mark is the third value's successor in the table, set to true on nine entries; those
    // that omit it rely on the member's default.
    for (const TNcarChangePosition &p : kNcarOrderPositions)
        if (p.consignCost)
            out << &p;
    return out;
}

// Fills the whole string with one character, one per position, and so drops all earlier marks.
// Filling it with 'Y' marks every position at once.
void TNcarChangeFlags::Reset(QChar ch)
{
    m_flags = QString(NcarChangePositionCount, ch);
}

// Sets the mark of a position counted from 1. Marking it again changes nothing, and there is no
// call here that clears a single mark.
void TNcarChangeFlags::Mark(int position)
{
    // A number outside the range is ignored without notice. A number inside it is accepted even
    // when neither table has an entry for it, such as 31.
    if (position < 1 || position > NcarChangePositionCount)
        return;
    // The string may still be empty or too short, and the character must exist before it can be
    // set. The refill replaces the whole string, so marks in a shorter one are lost.
    if (m_flags.size() < position)
        Reset();
    // Position 20 is the character at index 19. The capital Y is the only character the other
    // methods take for a mark.
    m_flags[position - 1] = u'Y';
}

// Answers false for a position out of range instead of failing, so it may be asked before anything
// was filled or marked.
bool TNcarChangeFlags::IsMarked(int position) const
{
    // The bound is the string's real length, not the position count, and it is tested before the
    // access: position 5 of an empty string stops at the second test.
    return position >= 1 && position <= m_flags.size() && m_flags.at(position - 1) == u'Y';
}

// Looks for any character that is not blank, which is wider than IsMarked. After a Reset with 'N'
// this is true, though MarkedPositions is empty; the two agree as long as the string holds only
// blanks and 'Y'.
bool TNcarChangeFlags::HasChanges() const
{
    return !m_flags.trimmed().isEmpty();
}

// Gives the marked positions in ascending order, each once, which also fixes the order of the log
// text.
QList<int> TNcarChangeFlags::MarkedPositions() const
{
    QList<int> out;
    for (int i = 0; i < m_flags.size(); ++i)
        if (m_flags.at(i) == u'Y')
            out << i + 1;
    // Converts the index back to a position counted from 1, the reverse of the step in Mark.
    return out;
}

// Turns a card's value into what its column stores, by the kind in the position table. Missing or
// empty input becomes a typed null, but what counts as empty differs by kind: 0 is empty for Key,
// yet a real value for KeyZeroKept and Number.
QVariant NcarColumnValue(TNcarValueKind kind, const QVariant &value)
{
    switch (kind) {
    case TNcarValueKind::Key:
    case TNcarValueKind::KeyZeroKept: {
        // A null is mapped to -1, so both spellings of "nothing chosen" meet in one test.
        const int key = value.isNull() ? -1 : value.toInt();
        // -1 is null for both kinds, while 0 is null only for Key. So 0 in CUSTOMER_ID is stored
        // as NULL, but 0 in CUSTOMER_STATUS stays 0; 12 passes unchanged in both. A text that is
        // no number converts to 0 and follows the same split.
        if (key == -1 || (key == 0 && kind == TNcarValueKind::Key))
            return ncNull(QMetaType::Int);
        return key;
    }
    case TNcarValueKind::Number:
        // Only a null value gives NULL. Zero is kept as an amount, and a text that cannot be read
        // as a number also ends as 0, so such input has to be checked before it comes here.
        return value.isNull() ? ncNull(QMetaType::Double) : QVariant(value.toDouble());
    case TNcarValueKind::Text: {
        // Unlike the memos, the text is neither trimmed nor cut: a text of blanks is stored as it
        // is, and the caller has to respect the column's length.
        const QString text = value.toString();
        return text.isEmpty() ? ncNull(QMetaType::QString) : QVariant(text);
    }
    case TNcarValueKind::Memo2000:
        return ncMemo(value, 2000);
    case TNcarValueKind::Memo500:
        return ncMemo(value, 500);
    case TNcarValueKind::Date: {
        // The time of day is dropped, so a moment at 14:30 is stored as 00:00 of the same day. A
        // value that is no date gives an invalid QDate and so NULL.
        const QDate day = value.toDate();
        return day.isValid() ? QVariant(QDateTime(day, QTime(0, 0))) : ncNull(QMetaType::QDateTime);
    }
    case TNcarValueKind::Flag:
        // A flag is stored as a small "y" or NULL, never as "n", so a query for unset flags must
        // test for NULL. The value goes through toBool, where a text other than empty, "0" or
        // "false" counts as set. This "y" has nothing to do with the capital Y of the change
        // flags.
        return value.toBool() ? QVariant(QStringLiteral("y")) : ncNull(QMetaType::QString);
    }
    // Reached only by a kind without a case above. The result is an invalid QVariant without a
    // type, unlike the typed nulls of the cases.
    return {};
}

// Builds one PL/SQL block that updates a single order row and commits. The caller binds
// :pBASIC_DATA_ID and every parameter named in the assignments. The commit takes in whatever else
// is pending in the same session, so nothing done before it can be rolled back afterwards; if the
// update fails, the commit is not reached.
QString NcarOrderUpdateSql(const QStringList &assignments)
{
    // This fixed first assignment keeps the SET list valid even when the caller passes none, and
    // lets each further one simply be added after a comma.
    QString set = QStringLiteral("CHANGED_BY_SYNC = NULL");
    // The assignments go in word for word, so each must be a finished "column = expression" and
    // values belong in bound parameters. "FLEET = :pFLEET" gives "set CHANGED_BY_SYNC = NULL,
    // FLEET = :pFLEET". A column must not be listed twice, as Oracle refuses that.
    for (const QString &assignment : assignments)
        set += QStringLiteral(", ") + assignment;
    return QStringLiteral("begin update vehicle_order set %1 where BASIC_DATA_ID = :pBASIC_DATA_ID; commit; end;")
        .arg(set);
}

// Writes the positions as numbers, not as column names, so reading a log entry needs the tables
// above. With nothing marked, the heading is still returned, with an empty list behind it.
QString NcarChangedFieldsLogText(const TNcarChangeFlags &flags)
{
    QString marked;
    // Each number is formatted and appended on its own, in the ascending order MarkedPositions
    // gives.
    for (int position : flags.MarkedPositions())
        marked += FormatB(QStringLiteral("%d%b"), {position});
    return FormatB(QStringLiteral("Changed fields: %b%b%s"), {marked});
}

} // namespace qiro::vhc
