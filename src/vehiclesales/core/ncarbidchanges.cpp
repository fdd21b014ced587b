/*
 * Turns the marked fields of a quotation into one parameterised update of its row.
 * BuildNcarBidUpdate walks the marked positions, finds each one's column in a fixed table, and
 * collects an assignment text and a parameter for it side by side. The shared NcarOrderUpdateSql
 * then makes the statement from the assignments, and the row's key goes in as the last parameter.
 * A marked position without a table row writes nothing here.
 */
#include "vehiclesales/core/ncarbidchanges.h"

namespace qiro::vhc {

const QList<TNcarBidChangePosition> &NcarBidChangePositions()
{
    // The position is the number by which both the marks and valueOf know a field, so renumbering
    // a row here would write another control's value into its column. The column text goes into
    // the statement as it stands and also names the parameter, so a column may appear only once.
    // The kind is handed to NcarColumnValue with the control's value.
    static const QList<TNcarBidChangePosition> positions{
    {4, "CUSTOMER_ID", TNcarValueKind::Key},
    {5, "CUSTOMER_CONTACT_ID", TNcarValueKind::Key},
    {6, "SALES_TYPE", TNcarValueKind::KeyZeroKept},
    {7, "FINANCIER_ID", TNcarValueKind::Key},
    {8, "FINANCIER_CONTACT_ID", TNcarValueKind::Key},
    {9, "FLEET", TNcarValueKind::Flag},
    {123, "FIN_CREDIT_AMOUNT", TNcarValueKind::Number},
    {124, "FIN_SELF_SOURCE_PERCENT", TNcarValueKind::Number},
    {125, "FIN_SELF_SOURCE_AMOUNT", TNcarValueKind::Number},
    {126, "FIN_AMOUNT_PER_MONTH", TNcarValueKind::Number},
    {127, "FIN_DURATION", TNcarValueKind::Number},
    {128, "FIN_CURRENCY_ID", TNcarValueKind::Key},
    {129, "FIN_COMMISSION_PERCENT", TNcarValueKind::Number},
    {130, "FIN_COMMISSION_AMOUNT", TNcarValueKind::Number},
    {131, "FIN_MEMO", TNcarValueKind::Text},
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
    {193, "MEDIA_ADVERTISING", TNcarValueKind::Flag},
    {194, "MEDIA_CUSTOMER_RECOMMENDATION", TNcarValueKind::Flag},
    {195, "MEDIA_OTHERS", TNcarValueKind::Flag},
    {196, "MEDIA_OTHERS_MEMO", TNcarValueKind::Text},
    {197, "MEDIA_EXTERNAL_RECOMMENDATION", TNcarValueKind::Flag},
    {198, "MEDIA_RETURNING_CUSTOMER", TNcarValueKind::Flag},
    {199, "MEDIA_SERVICE_REPAIR_CUSTOMER", TNcarValueKind::Flag},
    {200, "MEDIA_TEST_VEHICLE_PROGRAM", TNcarValueKind::Flag},
    {201, "MEDIA_INCOMING_CUSTOMER", TNcarValueKind::Flag},
    {202, "MEDIA_WEB_INTEREST_CUSTOMER", TNcarValueKind::Flag},
    {205, "VHC_CANCELLATION_REASON_ID", TNcarValueKind::Key},
    {206, "CUS_AC_OFFICIAL_DUES_AMOUNT", TNcarValueKind::Number},
    {207, "CUS_AC_PAYMENT_VOUCHER_AMOUNT", TNcarValueKind::Number},
    {208, "CUS_AC_OTHER_INCOMINGS_AMOUNT", TNcarValueKind::Number},
    {209, "CUS_AC_OTHER_OUTGOINGS_AMOUNT", TNcarValueKind::Number},
    {215, "MEGJEGYZES", TNcarValueKind::Text},
    {216, "VEHICLE_PROPERTY_TAX_AMOUNT", TNcarValueKind::Number},
    {217, "IMPORTER_VISIBLE_INDICATOR", std::nullopt},
    {218, "END_USER_CUSTOMER_ID", TNcarValueKind::Key},
    {219, "DRIVER_CUSTOMER_ID", TNcarValueKind::Key},
    {220, "FLEET_COMPANY_SALES", TNcarValueKind::Flag}
};
    return positions;
}

// A linear search that returns null for a position without a column, such as 1 or 10. The pointer
// leads into the static table, so it stays valid and must not be deleted.
const TNcarBidChangePosition *FindNcarBidChangePosition(int position)
{
    for (const TNcarBidChangePosition &p : NcarBidChangePositions())
        if (p.position == position)
            return &p;
    return nullptr;
}

TNcarOrderUpdate BuildNcarBidUpdate(const TNcarChangeFlags &flags, const QString &basicDataId,
                                    const std::function<QVariant(int)> &valueOf)
{
    TNcarOrderUpdate update;
    QStringList assignments;
    for (int position : flags.MarkedPositions()) {
        // Marks beyond the quotation's range are dropped before the lookup.
        if (position > NcarBidChangePositionCount)
            continue;
        const TNcarBidChangePosition *p = FindNcarBidChangePosition(position);
        // Position 1 ends here, as its values are written by a procedure and not by this update.
        if (!p)
            continue;
        // Position 9, for example, gives the assignment "FLEET = :pFLEET" and a parameter named
        // pFLEET.
        const QString name = QStringLiteral("p%1").arg(QLatin1String(p->column));
        assignments << QStringLiteral("%1 = :%2").arg(QLatin1String(p->column), name);
        // Without a kind, as at position 217, valueOf is not called and a null of string type is
        // bound, whatever the control shows.
        update.params.append(
            {name, p->kind ? NcarColumnValue(*p->kind, valueOf(position)) : QVariant(QMetaType::fromType<QString>())});
    }
    // Leaving before the key is added keeps both the sql and the parameters empty, so an empty sql
    // tells the caller that there is nothing to run.
    if (assignments.isEmpty())
        return update;
    update.sql = NcarOrderUpdateSql(assignments);
    update.params.append({QStringLiteral("pBASIC_DATA_ID"), basicDataId});
    return update;
}

} // namespace qiro::vhc
