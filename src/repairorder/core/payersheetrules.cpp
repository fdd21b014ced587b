#include "repairorder/core/payersheetrules.h"

#include <QRegularExpression>

namespace qiro::repairorder {

TDraftCustomer DraftCustomer(const TDraftCustomerInputs &in)
{
    if (in.explicitCustomer >= 0)
        return {in.explicitCustomer, 0};
    if (in.reversalMode)
        return {in.reversalCustomer, in.reversalCustomerVersion};
    if (in.skCz && in.kind == 2 && in.warrantyCustomer > 0)
        return {in.warrantyCustomer, 0};
    return {in.payer, 0};
}

QString ApplyVatDateMemo(const QString &memo, const QString &label, const QDate &performDate,
                         const QDate &vatDate, const QString &dateFormat)
{
    if (label.isEmpty())
        return memo;
    // An earlier note: the label, a colon, a blank, a date and a blank, at the start.
    const QRegularExpression earlier(QStringLiteral("^") + QRegularExpression::escape(label) +
                                     QStringLiteral(": [0-9][0-9./-]*[0-9.] "));
    QString rest = memo;
    rest.remove(earlier);
    if (!performDate.isValid() || !vatDate.isValid() || performDate == vatDate)
        return rest;
    return label + QStringLiteral(": ") + vatDate.toString(dateFormat) + u' ' + rest;
}

QList<int> PayerSheetStyleIds(int kind)
{
    switch (kind) {
    case 1:
    case 2:
    case 4:
        return {25, 67, 70, 73, 133, 136};
    case 11:
        return {25, 67, 70, 73, 133, 136, 148};
    default:
        return {148, 133, 136};
    }
}

} // namespace qiro::repairorder
