/*
 * Holds calculations and text building for documents, free of database access and shared state.
 * Numbers without a prefix make a round trip: the month part and running number are written in a
 * fixed layout, read back from existing numbers by that same layout, and the greatest one found
 * gives the next. The amount functions propose a posting and test a VAT base, and the lookup
 * builder returns a statement as separate lines whose bind names depend on the table and columns
 * asked for.
 */
#include "accounting/core/ownmiscdocument.h"

#include <cmath>

QString OwnNumberWithPrefix(const QString &prefix, int year, int serial)
{
    const QString yy = QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
    QString out = prefix;
    // The year is looked for anywhere in the prefix. For 2024 and serial 37, "AB" gives
    // "AB2400037", while "SZ24" gives "SZ2400037" without a second 24.
    if (!prefix.contains(yy) && prefix.size() <= 4)
        out += yy;
    return out + QStringLiteral("%1").arg(serial, 5, 10, QLatin1Char('0')).left(5);
}

QString OwnNumberMonthPart(const QDate &date)
{
    return QStringLiteral("V%1/").arg(date.month(), 2, 10, QLatin1Char('0'));
}

QString OwnNumberWithoutPrefix(const QDate &date, int running)
{
    // 5 March 2024 with 7 gives "V03/007/2024". The reader below cuts the last five characters,
    // "/2024", so a change of this tail must be made there too.
    return OwnNumberMonthPart(date) + QStringLiteral("%1/%2")
                                          .arg(running, 3, 10, QLatin1Char('0'))
                                          .arg(date.year(), 4, 10, QLatin1Char('0'));
}

int OwnRunningNumberOf(const QString &number, const QString &monthPart)
{
    if (!number.startsWith(monthPart))
        return -1;
    QString rest = number.mid(monthPart.size());
    rest.chop(5);
    if (rest.isEmpty())
        return -1;
    // Z stays as it is and makes toInt fail: "V03/01A/2024" reads as 10, "V03/01Z/2024" yields -1.
    for (QChar &c : rest) {
        // Letters (also the accented ones of Hungarian) count as 0.
        if (c.isLetter() && c.toUpper() != u'Z')
            c = u'0';
    }
    bool ok = false;
    const int n = rest.toInt(&ok);
    return ok ? n : -1;
}

int OwnNextRunningNumber(const QStringList &numbers, const QString &monthPart)
{
    // Starting at 0 keeps the -1 of unreadable numbers from winning. The year is not compared, so
    // the list must hold numbers of one year only; gaps are not refilled, 1, 2 and 9 give 10.
    int best = 0;
    for (const QString &n : numbers)
        best = qMax(best, OwnRunningNumberOf(n, monthPart));
    return best + 1;
}

TOwnPostingProposal OwnPostingProposal(double itemAmount, double debitTotal, double creditTotal)
{
    // The debit side is filled up to the item amount first, then the credit side, and after that
    // the two totals are balanced. For an item of 100: nothing posted gives T 100, debit 100 and
    // credit 40 give K 60, debit 100 and credit 120 give T 20.
    if (itemAmount > debitTotal)
        return {QStringLiteral("T"), itemAmount - debitTotal};
    if (itemAmount > creditTotal)
        return {QStringLiteral("K"), itemAmount - creditTotal};
    if (creditTotal > debitTotal)
        return {QStringLiteral("T"), creditTotal - debitTotal};
    return {QStringLiteral("K"), debitTotal - creditTotal};
}

double OwnAutomaticVatBase(double amount, double rate)
{
    return rate == 0 ? 0 : amount / rate * 100;
}

int OwnVatBaseCheck(double rate, double vatBase, double amount, bool differenceAllowed)
{
    if (rate == 0 && vatBase != 0)
        return 9001936;
    if (rate != 0 && vatBase == 0)
        return 9001937;
    // A zero amount would make the expected base 0 and the division meaningless, so it skips this
    // test. For 27 at 27 % the expected base is 100: 104 passes, 106 is refused unless a
    // difference is allowed.
    if (rate != 0 && vatBase != 0 && amount != 0) {
        const double expected = OwnAutomaticVatBase(amount, rate);
        if (std::abs(vatBase / expected - 1) * 100 > 5 && !differenceAllowed)
            return 9001938;
    }
    return 0;
}

QString OwnItemRemark(const QString &remark)
{
    return remark.size() > 60 ? remark.left(59) : remark;
}

QStringList OwnDimensionLookupSql(const QString &table, const QString &keyColumn, const QString &name1,
                                  const QString &name2)
{
    // Names are pasted into the statement, as identifiers cannot be bound, so only ASCII letters,
    // digits and the underscore pass. Empty passes because both display columns are optional;
    // table and key are tested for it separately.
    auto plain = [](const QString &n) {
        if (n.isEmpty())
            return true;
        for (QChar c : n) {
            if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != u'_')
                return false;
        }
        return true;
    };
    if (table.isEmpty() || keyColumn.isEmpty() || !plain(table) || !plain(keyColumn) || !plain(name1) ||
        !plain(name2))
        return {};
    // This pseudo column becomes a function call, and only then does the statement contain :plang.
    auto column = [&](const QString &n) {
        return n.compare(QLatin1String("PARAMS_NAME"), Qt::CaseInsensitive) == 0
                   ? QStringLiteral("paramsname('%1', :plang, %2) PARAMS_NAME").arg(table.toUpper(), keyColumn)
                   : n;
    };
    QStringList columns{keyColumn};
    if (!name1.isEmpty() && name1.compare(keyColumn, Qt::CaseInsensitive) != 0)
        columns << column(name1);
    if (!name2.isEmpty())
        columns << column(name2);
    const QString t = table.toLower();
    QString where;
    // Each branch starts with "where", even if only with 1 = 1, so that a further condition can be
    // appended with "and".
    if (t == QLatin1String("fokonyvi_karton"))
        where = QStringLiteral("where nvl(fkv_torolt, 'N') = 'N'");
    else if (t == QLatin1String("konyvelesi_cimek"))
        where = QStringLiteral("where knyvcim_status = 'E'");
    else if (t == QLatin1String("t_gk_karton") || t == QLatin1String("export_type"))
        where = QStringLiteral("where 1 = 1");
    else if (t == QLatin1String("costcover"))
        // The cost-cover table marks its retired rows instead of keeping a status.
        where = QStringLiteral("where deleted is null");
    else
        where = QStringLiteral("where status = 'E'");
    // Only these two tables bring :pdate into the statement.
    if (t == QLatin1String("k_afakodok"))
        where += QStringLiteral(" and valid_afa_id(k_afakod_id, :pdate) = 'y'");
    else if (t == QLatin1String("k_jogcimek"))
        where += QStringLiteral(" and valid_jogcim_id(k_jogc_id, :pdate) = 'y'");
    QString order;
    const bool keyIsName = name1.compare(keyColumn, Qt::CaseInsensitive) == 0;
    // The second display column sorts first, then the first one, then the key if it doubles as the
    // first. With neither display column there is no order line.
    if (!keyIsName)
        order = !name2.isEmpty() ? column(name2) : (!name1.isEmpty() ? column(name1) : QString());
    else
        order = !name2.isEmpty() ? column(name2) : keyColumn;
    // Plain names hold no blank, so a blank means the function call; its alias is sorted on
    // instead.
    if (order.contains(QLatin1Char(' ')))
        order = QStringLiteral("PARAMS_NAME");
    QStringList sql{QStringLiteral("select distinct ") + columns.join(QStringLiteral(", ")),
                    QStringLiteral("from ") + table, where};
    if (!order.isEmpty())
        sql << QStringLiteral(" Order by ") + order;
    return sql;
}
