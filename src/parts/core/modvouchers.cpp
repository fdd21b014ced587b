/*
 * Translates voucher search criteria into a chain of SQL conditions plus the values to bind to
 * them. ModVoucherConditions() collects single conditions in a list, letting range() handle the
 * prefix, year and serial limits, and finally puts " and " before each one. Values that were typed
 * go in as named parameters; movement type ids are written into the text. DigitRuns() is
 * independent of this and reads numbers out of free text.
 */
#include "parts/core/modvouchers.h"

#include <QStringList>

namespace qiro::parts {

namespace {

// A range of two values (none: not given): equal when both are the same (a prefix also
// when only the first is given), else at least the first and at most the second.
template <typename T>
void range(QStringList &out, QVariantMap &params, const QString &column, const QString &name, const T &from,
           const T &to, const T &none, bool fromAloneIsEqual)
{
    if (from == none && to == none)
        return;
    // Prefix AB with no second value gives "= AB", while a lone first serial 5 falls through to
    // ">= 5".
    if (from == to || (fromAloneIsEqual && to == none)) {
        out << column + QStringLiteral(" = :p_from_") + name;
        params.insert(QStringLiteral("p_from_") + name, from);
        return;
    }
    if (from != none) {
        out << column + QStringLiteral(" >= :p_from_") + name;
        params.insert(QStringLiteral("p_from_") + name, from);
    }
    if (to != none) {
        out << column + QStringLiteral(" <= :p_to_") + name;
        params.insert(QStringLiteral("p_to_") + name, to);
    }
}

} // namespace

TModVoucherConditions ModVoucherConditions(const TModVoucherCriteria &c)
{
    TModVoucherConditions out;
    QStringList where;
    // A date range makes the year of the numbers needless.
    const int fromYear = c.fromDate.isValid() ? 0 : c.from.year;
    const int toYear = c.toDate.isValid() ? 0 : c.to.year;
    range<QString>(where, out.params, QStringLiteral("v.voucher_prefix"), QStringLiteral("prefix"),
                   c.from.prefix, c.to.prefix, QString(), true);
    range<int>(where, out.params, QStringLiteral("v.voucher_year"), QStringLiteral("year"), fromYear, toYear,
               0, false);
    range<int>(where, out.params, QStringLiteral("v.voucher_serial"), QStringLiteral("serial"), c.from.serial,
               c.to.serial, 0, false);
    // One single day is compared with trunc(), so the time of day stored with a voucher does not
    // matter.
    if (c.fromDate.isValid() && c.toDate.isValid() && c.fromDate == c.toDate) {
        where << QStringLiteral("trunc(v.voucher_date) = :p_date");
        out.params.insert(QStringLiteral("p_date"), c.fromDate);
    } else {
        if (c.fromDate.isValid()) {
            where << QStringLiteral("v.voucher_date >= :p_from_date");
            out.params.insert(QStringLiteral("p_from_date"), c.fromDate);
        }
        if (c.toDate.isValid()) {
            // Up to the end of that day.
            where << QStringLiteral("v.voucher_date < :p_to_date");
            // To-date 5 March binds 6 March with "<", which keeps a voucher of 5 March 23:59.
            out.params.insert(QStringLiteral("p_to_date"), c.toDate.addDays(1));
        }
    }
    if (c.notPrinted)
        where << QStringLiteral("nvl(v.print_count, 0) = 0");
    if (c.moveTypes.size() == 1) {
        where << QStringLiteral("v.movetype = ") + QString::number(c.moveTypes.first());
    } else if (c.moveTypes.size() > 1) {
        QStringList ids;
        for (int t : c.moveTypes)
            ids << QString::number(t);
        where << QStringLiteral("v.movetype in (") + ids.join(u',') + u')';
    }
    if (!c.correctedVoucher.trimmed().isEmpty()) {
        where << QStringLiteral("v.memo like :p_corrected");
        // Finds memos that begin with the trimmed text.
        out.params.insert(QStringLiteral("p_corrected"), c.correctedVoucher.trimmed() + u'%');
    }
    // The leading " and " lets the result follow an existing condition directly; no criteria give
    // an empty text.
    for (const QString &w : where)
        out.where += QStringLiteral(" and ") + w;
    return out;
}

QList<int> DigitRuns(const QString &text)
{
    QList<int> out;
    QString run;
    // The blank added at the end closes a run that reaches the end of the text, such as the 15 in
    // "1, 2;15".
    for (QChar ch : text + u' ') {
        if (ch.isDigit()) {
            run += ch;
        } else if (!run.isEmpty()) {
            out << run.toInt();
            run.clear();
        }
    }
    return out;
}

} // namespace qiro::parts
