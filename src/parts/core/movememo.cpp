/*
 * Turns the detail map of one stock move into an ordered list of label ids and values. Every text
 * is read trimmed through mmValue, and mmSet counts a detail as present only when that text is not
 * empty, so a missing key, a null and plain blanks all drop the line. Many tests look at an id
 * field while the printed value comes from a companion field, so a line can appear with an empty
 * value.
 */
#include "parts/core/movememo.h"

namespace {

QString mmValue(const QVariantMap &d, const char *field)
{
    return d.value(QString::fromLatin1(field)).toString().trimmed();
}

bool mmSet(const QVariantMap &d, const char *field)
{
    return !mmValue(d, field).isEmpty();
}

} // namespace

QList<QPair<int, QString>> MoveMemoLines(const TMoveMemoInput &in)
{
    const QVariantMap &d = in.details;
    QList<QPair<int, QString>> lines;
    const auto add = [&lines](int id, const QString &value) { lines.append({id, value}); };
    if (mmSet(d, "BOOK_ID"))
        add(1001415, mmValue(d, "BOOKING"));
    // Added without a test, so this line is in the list even when the name is empty.
    add(1001416, mmValue(d, "CUS_LINK_NAME"));
    if (in.canViewPrices) {
        add(1001417, mmValue(d, "CERTIFIED_PURCHPRICE"));
        // A move of no quantity has no value: its certified price stands there.
        add(1001418, in.quantity != 0 ? mmValue(d, "VALUE") : mmValue(d, "CERTIFIED_PURCHPRICE"));
        // The prices are compared as texts: 12.5 against 12.50 counts as different and brings the
        // reference line, which is added with an empty value when there are no references.
        if (mmValue(d, "PURCHPRICE") != mmValue(d, "CERTIFIED_PURCHPRICE")) {
            QStringList refs;
            for (const auto &[voucher, price] : in.references)
                refs << voucher + u' ' + price;
            add(1003872, refs.join(QStringLiteral("; ")));
        }
    }
    if (mmSet(d, "SERIAL_NUMBER"))
        add(1001419, mmValue(d, "SERIAL_NUMBER"));
    if (mmSet(d, "SUPPLY_VOUCHER_NUMBER"))
        add(1001420, mmValue(d, "SUPPLY_VOUCHER_NUMBER"));
    if (mmSet(d, "VMEMO"))
        add(1001421, mmValue(d, "VMEMO"));
    if (mmSet(d, "WKF_ID")) {
        add(1001422, mmValue(d, "WKF_NUMBER"));
        add(1001423, mmValue(d, "LIC_PLATE_NUM"));
        add(1001425, mmValue(d, "VIN_NUMBER"));
    }
    if (mmSet(d, "VOU_ST_ID"))
        add(1001426, mmValue(d, "STORNO_NUMBER"));
    if (mmSet(d, "VOU_STD_ID"))
        add(1001427, mmValue(d, "STORNO_D_NUMBER"));
    if (mmSet(d, "SMEMO"))
        add(1001428, mmValue(d, "SMEMO"));
    // Tested as a number, because mmSet would keep a quantity of "0"; null or non-numeric text
    // converts to 0 and drops the line.
    if (d.value(QStringLiteral("STORNO_QUANTITY")).toDouble() != 0)
        add(1001429, mmValue(d, "STORNO_QUANTITY"));
    if (mmSet(d, "BUYER_ORDER_ID"))
        add(1001430, mmValue(d, "BORDER_NUMBER"));
    if (mmSet(d, "SUPPLIER_ORDER_ID"))
        add(1001431, mmValue(d, "SORDER_NUMBER"));
    if (mmSet(d, "COSTCOVER_ID"))
        add(1001432, mmValue(d, "COSTCOVER"));
    // Both cost covers use the same label id, so ids in the result are not unique and cannot serve
    // as keys.
    if (mmSet(d, "COSTCOVER_ID1"))
        add(1001432, mmValue(d, "COSTCOVER1"));
    const int moveType = d.value(QStringLiteral("MOVETYPE_ID")).toInt();
    if ((moveType == 1 || moveType == 2 || moveType == 15) && mmSet(d, "CERT_INV"))
        add(1001433, mmValue(d, "CERT_INV") + u' ' + mmValue(d, "CERT_DATE"));
    if (!in.moveUser.trimmed().isEmpty())
        add(1000348, in.moveUser.trimmed());
    return lines;
}
