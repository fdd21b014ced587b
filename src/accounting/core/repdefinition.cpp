/*
 * Turns stored report definitions into figures and text: SQL for each report row, date columns,
 * placeholder values and lines of export files. RepCycleCondition builds the filter of one
 * drill-down step and leaves the word DATUM where a period belongs. RepItemStatement replaces that
 * word with a date range and returns the SQL with its named bind values; nothing here runs a
 * query. RepBreakdownCode yields the code that RepDateBuckets splits a period by, and
 * RepFilterText writes the text that RepFilterKeys reads back. The functions keep no state between
 * calls, so everything they need comes in as arguments.
 */
#include "accounting/core/repdefinition.h"

#include "accounting/core/kmdimensionsql.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "base/numbertext.h"

#include <QLocale>

#include <cmath>

// Every key listed here has a branch in RepEvalVariable, which compares the exact accented
// spelling. A key added or respelled on one side only would evaluate to the unknown-variable text.
const QList<TRepVariableKey> &RepVariableKeys()
{
    static const QList<TRepVariableKey> keys = {
        {9002525, "AKTUÁLISDÁTUM"},           {9002527, "AKTUÁLISDÁTUM ÉS IDŐ"},
        {9002526, "AKTUÁLISIDŐ"},             {9002515, "CÉGADÓSZÁM"},
        {9002516, "CÉGCIMIRSZÁM"},            {9002517, "CÉGCIMVÁROS"},
        {9002518, "CEGNEV"},                  {9002519, "CÉGTELEFON"},
        {9002520, "CÉGCIMUTCA"},              {9002521, "LISTADÁTUMIG"},
        {9002522, "LISTADÁTUMTÓL"},           {9002523, "LISTADÁTUMTÓLIG"},
        {9002524, "TELEP"},                   {9002540, "FELTETELEK"},
        {9002603, "PAGENUMBER"},              {1000186, "CÉGKSHSZÁM"},
        {9002685, "LISTADÁTUMIGNAP"},         {9002686, "LISTADÁTUMIGHONAP"},
        {9002687, "LISTADÁTUMIGEV"},          {9002688, "LISTADÁTUMTÓLNAP"},
        {9002695, "LISTADÁTUMTÓLHONAP"},      {9002698, "LISTADÁTUMTÓLEV"},
        {9002728, "LISTADÁTUMIGNAPELMÚLT"},   {9002732, "LISTADÁTUMIGHONAPELMÚLT"},
        {9002735, "LISTADÁTUMIGEVELMÚLT"},    {9002909, "LISTADÁTUMTÓLNAPELMÚLT"},
        {9002910, "LISTADÁTUMTÓLHONAPELMÚLT"}, {9002911, "LISTADÁTUMTÓLEVELMÚLT"},
    };
    return keys;
}

// The second character is not looked at here, but an id of one character never counts.
bool RepExcelInPie(const QString &excelId)
{
    return excelId.size() >= 2 && excelId.at(0) == u'P';
}

// Answers the number 1 to 15 held in the third and fourth characters when the second is S,
// otherwise 0. "PS07" and "PS7" both give 7, while "PS16" and "PSx" give 0. The first character
// plays no part, so one id can also satisfy RepExcelInPie.
int RepExcelBarChart(const QString &excelId)
{
    if (excelId.size() < 2 || excelId.at(1) != u'S')
        return 0;
    bool ok = false;
    const int n = excelId.mid(2, 2).toInt(&ok);
    return ok && n >= 1 && n <= 15 ? n : 0;
}

// Gives exactly 40 characters: a short status is filled up with N and a longer one is cut.
// RepItemStatement relies on this, since a dimension missing from a short status then counts as
// not active.
QString RepPadDimensionStatus(const QString &status)
{
    return status.leftJustified(40, u'N', true);
}

// Any operator other than *, - and / adds, a blank one included. Because a constant of 0 is
// skipped before the operator is read, 5 * 0 answers 5 and not 0.
double RepApplyConstant(double value, QChar op, double constant)
{
    // A constant of 0 means none, so '/' never divides by zero.
    if (constant == 0)
        return value;
    switch (op.unicode()) {
    case u'*':
        return value * constant;
    case u'-':
        return value - constant;
    case u'/':
        return value / constant;
    default:
        return value + constant;
    }
}

// X lets no positive value through and N no negative one. The absolute value is taken last, so
// with X and Y together -5 becomes 5, but 5 becomes 0.
double RepApplyLimits(double value, QChar maxmin, QChar abs)
{
    if (maxmin == u'X' && value > 0)
        value = 0;
    else if (maxmin == u'N' && value < 0)
        value = 0;
    if (abs == u'Y')
        value = std::fabs(value);
    return value;
}

QString RepFormatByRoundType(double value, int roundType)
{
    static const char *const formats[] = {",##0.;-,##0.",         ",##0.0;-,##0.0",     ",##0.00;-,##0.00",
                                          ",##0.000;-,##0.000",   ",##0.0000;-,##0.0000", ",##0.00;-,##0.00",
                                          ",##0.;-,##0."};
    // An unknown type is shown as whole units. This has to come before the array is indexed, as
    // the table holds just types 0 to 6.
    if (roundType < 0 || roundType > 6)
        roundType = 0;
    // Types 5 and 6 show thousands: 1234567 becomes 1234.567 and is then formatted with two
    // decimals for type 5 and with none for type 6.
    if (roundType >= 5)
        value /= 1000;
    return FormatNumberText(QString::fromLatin1(formats[roundType]), value);
}

namespace {

// Part 0 is the day, 1 the month and any other the year, without leading zeros. An unset date
// gives "0", so the date-part variables never fall back to the "?" that RepEvalVariable shows for
// empty text.
QString repDayPart(const QDate &d, int part)
{
    if (!d.isValid() || d <= qiro::ZeroDay())
        return QStringLiteral("0");
    return QString::number(part == 0 ? d.day() : part == 1 ? d.month() : d.year());
}

} // namespace

// Looks one placeholder key up in the context. Three outcomes must stay distinct: a value, "?" for
// a known key whose value is empty, and the language text for a key that no branch knows.
QString RepEvalVariable(const QString &key, const TRepVariableContext &c)
{
    // Keys match regardless of case and surrounding blanks, but accents count. CEGNEV is accepted
    // with and without accents only because it has two comparisons of its own.
    const QString k = QLocale(QLocale::Hungarian).toUpper(key.trimmed());
    auto is = [&k](const char *name) { return k == QString::fromUtf8(name); };
    QString v;
    bool known = true;
    if (is("AKTUÁLISDÁTUM") || is("AKTUÁLISDÁTUM ÉS IDŐ"))
        v = qiro::ShortDateText(c.now.date());
    else if (is("AKTUÁLISIDŐ"))
        v = qiro::LongTimeText(c.now.time());
    else if (is("CÉGADÓSZÁM"))
        v = c.companyTaxNumber;
    else if (is("CÉGCIMIRSZÁM"))
        v = c.companyPostcode;
    else if (is("CÉGCIMVÁROS"))
        v = c.companyCity;
    else if (is("CEGNEV") || is("CÉGNÉV"))
        v = c.companyName;
    else if (is("CÉGTELEFON"))
        v = c.companyPhone;
    else if (is("CÉGCIMUTCA"))
        v = c.companyStreet;
    else if (is("CÉGKSHSZÁM"))
        v = c.companyStatNumber;
    else if (is("LISTADÁTUMIG"))
        v = qiro::ShortDateText(c.to);
    else if (is("LISTADÁTUMTÓL"))
        v = qiro::ShortDateText(c.from);
    else if (is("LISTADÁTUMTÓLIG"))
        v = qiro::ShortDateText(c.from) + QStringLiteral("-") + qiro::ShortDateText(c.to);
    else if (is("TELEP"))
        v = c.siteName;
    else if (is("FELTETELEK"))
        v = c.filterDescription.trimmed();
    else if (is("PAGENUMBER"))
        v = QString::number(c.pageNumber);
    // The "IG" parts read the start date and the "TÓL" parts the end date, the other way
    // round from the whole-date keys: stored reports rely on it.
    else if (is("LISTADÁTUMIGNAP"))
        v = repDayPart(c.from, 0);
    else if (is("LISTADÁTUMIGHONAP"))
        v = repDayPart(c.from, 1);
    else if (is("LISTADÁTUMIGEV"))
        v = repDayPart(c.from, 2);
    else if (is("LISTADÁTUMTÓLNAP"))
        v = repDayPart(c.to, 0);
    else if (is("LISTADÁTUMTÓLHONAP"))
        v = repDayPart(c.to, 1);
    else if (is("LISTADÁTUMTÓLEV"))
        v = repDayPart(c.to, 2);
    else if (is("LISTADÁTUMIGNAPELMÚLT"))
        v = repDayPart(c.priorFrom, 0);
    else if (is("LISTADÁTUMIGHONAPELMÚLT"))
        v = repDayPart(c.priorFrom, 1);
    else if (is("LISTADÁTUMIGEVELMÚLT"))
        v = repDayPart(c.priorFrom, 2);
    else if (is("LISTADÁTUMTÓLNAPELMÚLT"))
        v = repDayPart(c.priorTo, 0);
    else if (is("LISTADÁTUMTÓLHONAPELMÚLT"))
        v = repDayPart(c.priorTo, 1);
    else if (is("LISTADÁTUMTÓLEVELMÚLT"))
        v = repDayPart(c.priorTo, 2);
    else
        known = false;
    if (!known)
        return GetLangText(9200328, QStringLiteral("Hiba! Ismeretlen változó"));
    return v.isEmpty() ? QStringLiteral("?") : v;
}

// Dimension ids count from 1 while the list counts from 0. An id outside the list gives an empty
// text, which callers cannot tell from a dimension stored without a value.
QString TRepItem::Dim(int dimId) const
{
    return dimId >= 1 && dimId <= dims.size() ? dims.at(dimId - 1) : QString();
}

namespace {

// Accepts "column" or "table.column", each part a plain name. Column names become part of the SQL
// text and cannot be bound, so this check stands in for binding.
bool repPlainColumn(const QString &column)
{
    const QStringList parts = column.split(u'.');
    if (parts.isEmpty() || parts.size() > 2)
        return false;
    for (const QString &p : parts)
        if (!KMIsPlainSqlName(p))
            return false;
    return true;
}

QVariant repDayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The whole days from..to, both inclusive.
QString repBetween(const QString &column, const QString &fromName, const QString &toName)
{
    // The upper bound is exclusive, so the caller must bind midnight of the day after the last
    // one. For 1 to 31 March the binds are 1 March and 1 April, which keeps rows with a time of
    // day on 31 March.
    return QStringLiteral("%1 >= :%2 and %1 < :%3").arg(column, fromName, toName);
}

// Builds the statement for a row fed from a stored data series instead of ledger postings. The
// prefix p starts every bind name, so statements built with different prefixes have no bind name
// in common.
QString repSeriesStatement(const TRepItem &item, const TRepRunValues &run, bool sumMode, const QString &p,
                        bool listColumns, const QString &literals, QList<QPair<QString, QVariant>> &binds)
{
    binds.append({p + QStringLiteral("padat"), item.adatId.trimmed()});
    binds.append({p + QStringLiteral("pto"), repDayStart(run.to.addDays(1))});
    // Types T and C take the value at the latest date up to the end of the period, even if it lies
    // before the start. Other types take all the values dated within the period.
    const bool latest = item.seriesType == u"T" || item.seriesType == u"C";
    const bool withSite = !run.site.isEmpty();
    if (withSite)
        binds.append({p + QStringLiteral("psite"), run.site});
    QString where = QStringLiteral("b.adat_id = :%1padat").arg(p);
    if (!latest) {
        // The start date is bound only in this branch, because the latest-value text has no
        // placeholder for it.
        binds.append({p + QStringLiteral("pfrom"), repDayStart(run.from)});
        where += QStringLiteral(" and ") +
                 repBetween(QStringLiteral("b.t_bm_ervenyesseg"), p + QStringLiteral("pfrom"), p + QStringLiteral("pto"));
        if (withSite)
            where += QStringLiteral(" and b.t_bm_telephely = :%1psite").arg(p);
    } else {
        // Filling in the prefix leaves %2 open, so the same text serves alias b with an empty
        // argument and alias b2 with "2". The site must restrict both queries; otherwise the inner
        // one could find a date on which this site has no value.
        const QString site = withSite ? QStringLiteral(" and b%2.t_bm_telephely = :%1psite").arg(p) : QString();
        where += site.arg(QString()) +
                 QStringLiteral(" and b.t_bm_ervenyesseg = (select max(b2.t_bm_ervenyesseg) from bm_98_agazati b2 "
                                "where b2.adat_id = :%1padat and b2.t_bm_ervenyesseg < :%1pto%2)")
                     .arg(p, site.arg(QStringLiteral("2")));
    }
    if (sumMode) {
        // With a site the latest value itself (the first row when several share the date).
        if (latest && withSite)
            return QStringLiteral("select b.t_bm_ertek osszeg from bm_98_agazati b where %1 order by b.t_bm_id")
                .arg(where);
        // The sum with nvl returns one row holding 0 when nothing matches, whereas the ordered
        // select above returns no row at all in that case.
        return QStringLiteral("select nvl(sum(b.t_bm_ertek), 0) osszeg from bm_98_agazati b where %1").arg(where);
    }
    // The columns and their order match the detail select in RepItemStatement, with nulls and a 0
    // where a series has nothing to offer. A column added to one select has to be added to the
    // other to keep them alike.
    return QStringLiteral("select %1b.t_bm_ervenyesseg DIM2_KONT_DATUM, a.megnevezes DIM1_KONT_FKV_SZAM, b.t_bm_ertek "
                          "T_OSSZEG, 0 K_OSSZEG, a.mertek BIZONYLATTIPUS, null KONT_BIZSZAM, null kont_id, null "
                          "kont_megjegyzes, null ordernumber, null dim12_k_jogc_id from bm_98_agazati b join "
                          "agazati_adatsorok a on a.adat_id = b.adat_id where %2")
        .arg(listColumns ? literals : QString(), where);
}

} // namespace

// Builds the SQL and binds for one report row, as a single total in sum mode or as detail rows
// otherwise. An empty sql with no binds means that no statement can be built for the row, so
// callers must test for it before running anything.
TRepStatement RepItemStatement(const TRepItem &item, const TRepRunValues &run, const QList<TRepDimension> &dims,
                               bool sumMode, const QString &filterText, const QString &prefix, bool listColumns)
{
    TRepStatement out;
    const QString p = prefix;
    QString literals;
    // These leading columns repeat the row's operator, constant and box operator on every detail
    // row. They are bound rather than written into the text, so their content needs no quoting.
    if (listColumns) {
        out.binds.append({p + QStringLiteral("lmuv"), item.muvelet});
        out.binds.append({p + QStringLiteral("lkon"), item.konstans});
        out.binds.append({p + QStringLiteral("lbox"), item.boxmuvelet});
        literals = QStringLiteral(":%1lmuv muvelet, :%1lkon konstans, :%1lbox boxmuvelet, ").arg(p);
    }
    // Series rows leave here, so the ledger filters below, such as dimensions, vehicle filter and
    // posting status, do not apply to them.
    if (item.kind == u'A' || item.kind == u'C') {
        out.sql = repSeriesStatement(item, run, sumMode, p, listColumns, literals, out.binds);
        return out;
    }
    // A ledger row needs a value in its first dimension; without one no statement is built.
    if (item.kind != u'F' || item.Dim(1).trimmed().isEmpty()) {
        out.binds.clear();
        return out;
    }
    // One column that is not a plain name rejects the whole statement. Skipping just that column
    // would silently widen the result.
    for (const TRepDimension &d : dims)
        if (!d.column.isEmpty() && !repPlainColumn(d.column)) {
            out.binds.clear();
            return out;
        }
    // The second position of the dimension table supplies the date column, so the order of that
    // table matters.
    const QString dateColumn = dims.size() >= 2 && !dims.at(1).column.isEmpty()
                                   ? dims.at(1).column
                                   : QStringLiteral("fkv_forgalom.dim2_kont_datum");
    // The status condition is pasted straight after kont_status and straight before "and", so it
    // must bring its own operator and end in a blank. The nvl keeps rows with a null kont_tipus,
    // since comparing null with 'C' is not true in SQL.
    QString where = QStringLiteral("fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null and "
                                   "fkv_forgalom.kont_status%1and nvl(fkv_forgalom.kont_tipus, '-') <> 'C'")
                        .arg(run.statusCondition);
    // The stored vehicle filter carries its own leading " and ".
    if (!item.carFilter.trimmed().isEmpty())
        where += QStringLiteral(" ") + item.carFilter.trimmed();
    QString filter = filterText;
    // DATUM is the mark that RepCycleCondition leaves for a date level. The search is
    // case-sensitive and replaces the first hit. When it is found, the sub-period alone limits the
    // dates, and neither the run's period nor the row's last-year flag is used.
    const int datum = filter.indexOf(QLatin1String("DATUM"));
    if (datum >= 0) {
        out.binds.append({p + QStringLiteral("psubfrom"), repDayStart(run.subFrom)});
        out.binds.append({p + QStringLiteral("psubto"), repDayStart(run.subTo.addDays(1))});
        filter.replace(datum, 5,
                       QStringLiteral("(") +
                           repBetween(dateColumn, p + QStringLiteral("psubfrom"), p + QStringLiteral("psubto")) +
                           QStringLiteral(")"));
    } else {
        // A row flagged for last year reads the prior period under the same bind names, so the SQL
        // text is the same for both.
        const bool prior = item.lastYear.trimmed() == u"Y";
        out.binds.append({p + QStringLiteral("pfrom"), repDayStart(prior ? run.priorFrom : run.from)});
        out.binds.append({p + QStringLiteral("pto"), repDayStart((prior ? run.priorTo : run.to).addDays(1))});
        where += QStringLiteral(" and ") + repBetween(dateColumn, p + QStringLiteral("pfrom"), p + QStringLiteral("pto"));
    }
    if (!filter.trimmed().isEmpty())
        where += QStringLiteral(" and ") + filter.trimmed();
    // The first character picks the T or K side and the second the storno state. Padding to two
    // guarantees that both can be read: "T" becomes "T ", which limits the side only, and an empty
    // filter limits nothing.
    const QString tf = item.tetelFilter.leftJustified(2, u' ');
    if (tf.at(0) == u'T')
        where += QStringLiteral(" and fkv_forgalom.kont_T_K = 'T'");
    else if (tf.at(0) == u'K')
        where += QStringLiteral(" and fkv_forgalom.kont_T_K = 'K'");
    if (tf.at(1) == u'N' || tf.at(1) == u'T')
        where += QStringLiteral(" and get_storno_e(fkv_forgalom.kont_id) = '-'");
    else if (tf.at(1) == u'S')
        where += QStringLiteral(" and get_storno_e(fkv_forgalom.kont_id) = 'S'");
    if (!run.site.isEmpty()) {
        out.binds.append({p + QStringLiteral("psite"), run.site});
        where += QStringLiteral(" and fkv_forgalom.dim31_ktg_telephely = :%1psite").arg(p);
    }
    const QString status = RepPadDimensionStatus(item.dimenzioStatus);
    // The last position of the table never filters.
    for (int pos = 0; pos + 1 < dims.size(); ++pos) {
        const TRepDimension &d = dims.at(pos);
        if (d.dimId < 1 || d.dimId > status.size() || status.at(d.dimId - 1) != u'I' || d.kind == u'D' ||
            d.column.isEmpty())
            continue;
        const QString value = item.Dim(d.dimId);
        const QString name = QStringLiteral("%1pd%2").arg(p).arg(d.dimId);
        // An active dimension with no value is still a condition: it selects the rows where that
        // column is empty, meaning null or 0, rather than leaving the dimension open.
        if (!value.isEmpty()) {
            // Kind C matches by beginning: the value 46 is bound as "46%" and also finds 461 and
            // 4612. Other kinds must be equal.
            if (d.kind == u'C') {
                out.binds.append({name, value.trimmed() + QStringLiteral("%")});
                where += QStringLiteral(" and %1 like :%2").arg(d.column, name);
            } else {
                out.binds.append({name, value});
                where += QStringLiteral(" and %1 = :%2").arg(d.column, name);
            }
        } else if (d.kind == u'N') {
            where += QStringLiteral(" and (%1 = 0 or %1 is null)").arg(d.column);
        } else {
            where += QStringLiteral(" and (%1 = '0' or %1 is null)").arg(d.column);
        }
    }
    // The total is the T amounts minus the K amounts, so T 100 and K 30 give 70. With no matching
    // rows each nvl gives 0, and the query still returns one row.
    if (sumMode)
        out.sql = QStringLiteral("select nvl(sum(case when fkv_forgalom.kont_t_k = 'T' then fkv_forgalom.kont_osszeg "
                                 "else 0 end), 0) - nvl(sum(case when fkv_forgalom.kont_t_k = 'K' then "
                                 "fkv_forgalom.kont_osszeg else 0 end), 0) osszeg from fkv_forgalom where %1")
                      .arg(where);
    else
        out.sql = QStringLiteral("select %1fkv_forgalom.DIM2_KONT_DATUM, fkv_forgalom.DIM1_KONT_FKV_SZAM, "
                                 "fkv_forgalom.T_OSSZEG, fkv_forgalom.K_OSSZEG, fkv_forgalom.BIZONYLATTIPUS, "
                                 "fkv_forgalom.KONT_BIZSZAM, fkv_forgalom.kont_id, fkv_forgalom.kont_megjegyzes, "
                                 "fkv_forgalom.ordernumber, fkv_forgalom.dim12_k_jogc_id from fkv_forgalom where %2")
                      .arg(literals, where);
    return out;
}

// Entries have the form "label;value", and the first one with the wanted label decides. "A1;12.5"
// gives 12.5, while "A1;12,5" gives 0 because the number is read with a decimal point. An absent
// label gives 0 too.
double RepCollectorValue(const QStringList &collectors, const QString &labelId)
{
    const QString wanted = labelId.trimmed();
    for (const QString &entry : collectors) {
        const int semi = entry.indexOf(u';');
        if (semi > 0 && entry.left(semi).trimmed() == wanted) {
            bool ok = false;
            const double v = entry.mid(semi + 1).toDouble(&ok);
            return ok ? v : 0;
        }
    }
    return 0;
}

namespace {

// Days count from Monday as 1, so a Wednesday goes back two days and a Monday stays where it is.
QDate repIsoWeekStart(const QDate &d)
{
    return d.addDays(1 - d.dayOfWeek());
}

QDate repIsoYearStart(int isoYear)
{
    // The Monday of the week that holds 4 January.
    return repIsoWeekStart(QDate(isoYear, 1, 4));
}

// Captions are addressed by the numbers 30 and up, so 33 reads the fourth list entry. A list that
// is too short gives an empty caption and no failure.
QString repCaption(const QStringList &captions, int n)
{
    return captions.value(n - 30);
}

} // namespace

// Splits from..to into consecutive columns by day, ISO week, month, quarter or ISO year, for the
// codes 1 to 5. Adding 10 makes the columns cumulative, so 13 means months counted up. Invalid or
// reversed dates and any other code give an empty list.
QList<TRepDateBucket> RepDateBuckets(const QDate &from, const QDate &to, int breakdown, const QStringList &captions)
{
    QList<TRepDateBucket> out;
    if (!from.isValid() || !to.isValid() || from > to)
        return out;
    const int code = breakdown > 10 ? breakdown - 10 : breakdown;
    const bool cumulative = breakdown > 10;
    if (code < 1 || code > 5)
        return out;
    QDate d = from;
    while (d <= to) {
        TRepDateBucket b;
        QDate start, end;
        switch (code) {
        case 1:
            start = end = d;
            b.shortcol = repCaption(captions, 30) + d.toString(QStringLiteral("yyyy.MM.dd"));
            b.name1 = d.toString(QStringLiteral("yyyy.MM.dd"));
            break;
        case 2: {
            start = repIsoWeekStart(d);
            end = start.addDays(6);
            int isoYear = 0;
            // The ISO year can differ from the calendar year: 1 January 2021 falls in week 53 of
            // 2020 and is labelled "2020/53". Using d.year() here would mislabel such days.
            const int week = d.weekNumber(&isoYear);
            const QString key = QStringLiteral("%1/%2").arg(isoYear).arg(week, 2, 10, QLatin1Char('0'));
            b.shortcol = repCaption(captions, 31) + key;
            b.name1 = key + repCaption(captions, 32);
            break;
        }
        case 3:
            start = QDate(d.year(), d.month(), 1);
            end = QDate(d.year(), d.month(), d.daysInMonth());
            b.shortcol = repCaption(captions, 33) + d.toString(QStringLiteral("yyyy/MM"));
            b.name1 = d.toString(QStringLiteral("yyyy/MM")) + repCaption(captions, 34);
            break;
        case 4: {
            // Counted from 0: August gives (8 - 1) / 3 = 2, so the quarter runs from month 7 to
            // month 9 and is labelled 3.
            const int q = (d.month() - 1) / 3;
            start = QDate(d.year(), q * 3 + 1, 1);
            end = QDate(d.year(), q * 3 + 3, 1);
            end = QDate(end.year(), end.month(), end.daysInMonth());
            const QString key = QStringLiteral("%1/%2").arg(d.year()).arg(q + 1);
            b.shortcol = repCaption(captions, 31) + key;
            b.name1 = key + repCaption(captions, 35);
            break;
        }
        // This year is made of whole ISO weeks. ISO year 2020 runs from 30 December 2019 to 3
        // January 2021, the day before the next ISO year starts.
        default: {
            int isoYear = 0;
            d.weekNumber(&isoYear);
            start = repIsoYearStart(isoYear);
            end = repIsoYearStart(isoYear + 1).addDays(-1);
            b.shortcol = repCaption(captions, 31) + QString::number(isoYear);
            b.name1 = QString::number(isoYear) + repCaption(captions, 36);
            break;
        }
        }
        // The next step is taken from the full period end, before it is cut to the requested
        // range. That end is never before d, so the loop always advances.
        const QDate next = end.addDays(1);
        b.end = qMin(end, to);
        // For 10 February to 5 April 2024 by month, the plain columns start on 10 February, 1
        // March and 1 April. Cumulative ones all start on 10 February, since 1 January lies before
        // the range. The last column ends on 5 April in both cases.
        b.start = cumulative ? qMax(QDate(start.year(), 1, 1), from) : qMax(start, from);
        out.append(b);
        d = next;
    }
    return out;
}

// Inner quotes are doubled, so O'Brien becomes 'O''Brien' and stays one literal.
QString RepSqlLiteral(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("'"), QLatin1String("''"));
    return QStringLiteral("'") + t + QStringLiteral("'");
}

// Joins one condition per drill-down level with "and". An empty result has two meanings, no
// restriction or a rejected column name, and only ok tells them apart.
QString RepCycleCondition(const QList<TRepCycleLevel> &levels, bool *ok)
{
    if (ok)
        *ok = true;
    QString out;
    for (const TRepCycleLevel &l : levels) {
        if (l.kind.isNull() || l.kind == u' ' || l.column.isEmpty())
            continue;
        // The check comes before the SUM test, so a bad column name fails the whole condition even
        // on a level that would add nothing.
        if (!KMIsPlainSqlName(l.column)) {
            if (ok)
                *ok = false;
            return QString();
        }
        if (l.tech == u"SUM")
            continue;
        QString part;
        const bool number = l.kind == u'N';
        if (l.kind == u'D') {
            // The date level is only marked here; RepItemStatement knows the date column and the
            // sub-period and puts the range in.
            part = QStringLiteral(" DATUM");
        } else if (l.tech == u"ELSE") {
            QStringList values;
            // ELSE stands for everything outside the listed values. Numbers go into the text
            // unquoted, so entries that are not whole numbers are left out.
            for (const QString &v : l.validValues) {
                bool isNumber = false;
                v.trimmed().toLongLong(&isNumber);
                if (!number || isNumber)
                    values << (number ? v.trimmed() : RepSqlLiteral(v));
            }
            const QString column = number ? QStringLiteral("nvl(%1, -999)").arg(l.column)
                                          : QStringLiteral("nvl(%1, '-')").arg(l.column);
            part = values.isEmpty() ? QStringLiteral(" 1 = 1")
                                    : QStringLiteral(" %1 not in (%2)").arg(column, values.join(QStringLiteral(", ")));
        } else {
            bool isNumber = false;
            l.value.trimmed().toLongLong(&isNumber);
            // A numeric level whose value is no whole number compares with null, which is true for
            // no row.
            part = number ? QStringLiteral(" %1 = %2").arg(l.column, isNumber ? l.value.trimmed() : QStringLiteral("null"))
                          : QStringLiteral(" %1 = %2").arg(l.column, RepSqlLiteral(l.value));
        }
        out += out.isEmpty() ? part : QStringLiteral(" and") + part;
    }
    return out;
}

// Dimension 3 of kind C with keys A and B, followed by dimension 7 with key 12 of another kind,
// gives "3:'A', 'B';7:12;". RepFilterKeys depends on these exact separators.
QString RepFilterText(const QList<TRepFilterEntry> &entries)
{
    QStringList parts;
    for (const TRepFilterEntry &e : entries) {
        QStringList keys;
        for (const QString &k : e.keys)
            keys << (e.kind == u'C' ? QStringLiteral("'") + k + QStringLiteral("'") : k);
        parts << QStringLiteral("%1:%2").arg(e.dimensionId).arg(keys.join(QStringLiteral(", ")));
    }
    return parts.isEmpty() ? QString() : parts.join(u';') + QStringLiteral(";");
}

// Reads the keys of one dimension back, without their quotes. It answers false with an empty list
// both when the dimension is absent and when its entry has no keys. The first entry for the
// dimension decides.
bool RepFilterKeys(const QString &filterText, int dimensionId, QStringList &keys)
{
    keys.clear();
    for (const QString &entry : filterText.split(u';', Qt::SkipEmptyParts)) {
        const int colon = entry.indexOf(u':');
        if (colon < 0 || entry.left(colon).trimmed().toInt() != dimensionId)
            continue;
        const QString rest = entry.mid(colon + 1).trimmed();
        if (rest.isEmpty())
            return false;
        // Keys are split at a comma followed by a blank, so a key such as A,B stays in one piece.
        for (QString k : rest.split(QStringLiteral(", "))) {
            k = k.trimmed();
            if (k.startsWith(u'\'') && k.endsWith(u'\'') && k.size() >= 2)
                k = k.mid(1, k.size() - 2);
            keys << k;
        }
        return true;
    }
    return false;
}

// 0 means no breakdown, for which RepDateBuckets returns no columns. An option outside 1 to 5
// falls back to months, so option 9 gives 3, or 13 when cumulative.
int RepBreakdownCode(int option, bool cumulative, bool hasDateDimension)
{
    if (!hasDateDimension)
        return 0;
    const int code = option >= 1 && option <= 5 ? option : 3;
    return cumulative ? code + 10 : code;
}

namespace {

// Box ids are filled with zeros on the left to 8 characters: 412 becomes 00000412. Longer ids are
// not cut. The name and value lines both use this form, so a box has the same code in each.
QString repAimBox(const QString &boxId)
{
    return boxId.trimmed().rightJustified(8, u'0');
}

QString repMmyy(const QDate &d)
{
    return d.toString(QStringLiteral("MMyy"));
}

} // namespace

QString RepAimNamesHeader()
{
    return QStringLiteral("Account Code").leftJustified(50) + QStringLiteral("Description").leftJustified(100);
}

// The columns are padded to 50 and 100 characters to line up with RepAimNamesHeader. Padding does
// not shorten, so a longer text makes the line longer.
QString RepAimNameLine(const QString &boxId, const QString &rowText, int runningNumber)
{
    return repAimBox(boxId).leftJustified(50) +
           (rowText + QStringLiteral("/") + QString::number(runningNumber)).leftJustified(100);
}

// Code 123, a period ending in March 2024 and a decimal comma give "AA123 0324 ,20HUF". The
// trailer repeats the code and the month, so both calls need the same period end.
QString RepAimValuesHeader(const QString &aimCode, const QDate &periodEnd, QChar decimalSeparator)
{
    return QStringLiteral("AA") + aimCode + u' ' + repMmyy(periodEnd) + u' ' + decimalSeparator + QStringLiteral("20HUF");
}

QString RepAimValueLine(const QString &boxId, const QString &wholeValue)
{
    return repAimBox(boxId).leftJustified(20) + wholeValue;
}

QString RepAimValuesTrailer(const QString &aimCode, const QDate &periodEnd)
{
    return QStringLiteral("XX%1 %2").arg(aimCode, repMmyy(periodEnd));
}

QString RepFillTemplateLine(const QString &line, const std::function<QString(const QString &)> &lookup)
{
    // One pass over the template's own text, so that a value holding "#" is never read as
    // a placeholder.
    QString out;
    int from = 0;
    while (true) {
        const int a = line.indexOf(u'#', from);
        const int b = a < 0 ? -1 : line.indexOf(u'#', a + 1);
        // A # without a partner is not a placeholder: the rest of the line is copied as it stands.
        // Two adjacent # signs are a pair and ask lookup for an empty name.
        if (b < 0) {
            out += line.mid(from);
            break;
        }
        // In "Total #A1# Ft" this adds "Total " and the value for A1; the next search then starts
        // after the second #, and " Ft" is copied at the end.
        out += line.mid(from, a - from) + lookup(line.mid(a + 1, b - a - 1));
        from = b + 1;
    }
    return out;
}

QString RepFilledTemplateName(const QString &templatePath, const QDate &periodEnd, const QDateTime &now)
{
    QString base = templatePath;
    const int slash = qMax(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\'));
    const int dot = base.lastIndexOf(u'.');
    // Only a dot after the last slash starts an extension, so a folder such as "v1.2/form" keeps
    // its name. Both slash directions count.
    if (dot > slash)
        base = base.left(dot);
    // The template form.xml, with a period ending in 2023 and filled on 5 April 2024 at 10:15:00,
    // gives form_2023_20240405_101500.xml in the same folder. The time goes down to seconds, so
    // two fills within one second get the same name.
    return base + QStringLiteral("_") + periodEnd.toString(QStringLiteral("yyyy")) + QStringLiteral("_") +
           now.toString(QStringLiteral("yyyyMMdd_hhmmss")) + QStringLiteral(".xml");
}
