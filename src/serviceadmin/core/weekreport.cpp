/*
 * Works out the dates, lines and values of a weekly workshop report. Database rows are first
 * sorted into seven columns, six weekdays and a total; each report line is then evaluated against
 * one such row, giving its text. The line table names the database columns, and the lookup by name
 * ignores letter case. Nothing is kept between calls except the constant table.
 */
#include "serviceadmin/core/weekreport.h"

#include "base/numbertext.h"

#include <cmath>

namespace qiro::serviceadmin {

// Gives Monday and Sunday of the last complete week. On a Wednesday (3) it goes back 9 and 3 days;
// on a Sunday (7) back 13 and 7, so the week ending that day is not yet taken.
QPair<QDate, QDate> WeekReportLastWeek(const QDate &today)
{
    const int d = today.dayOfWeek(); // Monday 1 .. Sunday 7
    return {today.addDays(-d - 6), today.addDays(-d)};
}

QDate WeekReportMonday(const QDate &day)
{
    // Counting Sunday = 1 to Saturday = 7, back by (weekday - 2) days.
    const int weekday = day.dayOfWeek() % 7 + 1;
    // Monday is 2 here and stays, Saturday is 7 and goes back five days. Sunday is 1, which makes
    // the step +1: it leads to the Monday after it, not the one before.
    return day.addDays(-(weekday - 2));
}

namespace {

// The rounding to six digits shows in large values: 12345.678 becomes 12345.7 and is printed with
// 70 as its decimals.
QString wrNumber(double value)
{
    // Six significant digits, then two decimals with the thousands separators.
    const double rounded = QString::number(value, 'g', 6).toDouble();
    return FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), rounded);
}

// A missing column, a null and a text that is no number all give 0, which the rate and quotient
// then answer with "0".
double wrValue(const QVariantMap &row, const char *column)
{
    const QString name = QString::fromLatin1(column);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toDouble();
    return 0;
}

QString wrText(const QVariantMap &row, const char *column)
{
    const QString name = QString::fromLatin1(column);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    return QString();
}

} // namespace

// A zero on either side gives a plain "0" without the percent sign, which also keeps the division
// from running into 0. For 3 and 4 the number printed is 75.
QString WeekReportRate(double a, double b)
{
    if (a == 0 || b == 0)
        return QStringLiteral("0");
    return wrNumber(a / b * 100) + QStringLiteral(" %");
}

QString WeekReportQuotient(double a, double b)
{
    if (a == 0 || b == 0)
        return QStringLiteral("0");
    return wrNumber(a / b);
}

const std::vector<TWeekReportLine> &WeekReportLines()
{
    using K = TWeekLineKind;
    // In a Rate or Quotient line the first column is divided by the second. The names must match
    // the query's columns apart from letter case; a mistyped one raises no error but shows as an
    // empty text in a Field line and as "0" in the others.
    static const std::vector<TWeekReportLine> lines = {
        {6, 1011136, "ÜGYFÉL BEJELENTKEZÉS", K::Title},
        {7, 1011137, "A márkaker.-be látogató ügyfelek száma", K::Field, "BEJEL_UGYFELEK"},
        {8, 1011138, "Az elore bejelentett ügyfelek száma", K::Field, "BEJEL_UGYFELEK_ELOJEGYZES"},
        {9, 1011139, "Bejelentkezési arány", K::Rate, "BEJEL_UGYFELEK_ELOJEGYZES", "BEJEL_UGYFELEK"},
        {10, 1011140, "A MUNKAFELVÉTEL FOLYAMATA", K::Title},
        {11, 1011141, "Az elozetes árajánlatok száma", K::Field, "ELOZETES_ARAJANLAT"},
        {12, 1011142, "Az elozetes átvizsgálások száma", K::Field, "ELOZETES_ATVIZSGALAS"},
        {13, 1011143, "Az ismételt javítások száma ", K::Field, "ISMETELT_JAVITASOK"},
        {14, 1011144, "Árajánlat arány", K::Rate, "ELOZETES_ARAJANLAT", "BEJEL_UGYFELEK"},
        {15, 1011145, "A behajtásos munkafelvétel aránya", K::Rate, "ELOZETES_ATVIZSGALAS", "BEJEL_UGYFELEK"},
        {16, 1011146, "Az ismételt javítások aránya", K::Rate, "ISMETELT_JAVITASOK", "BEJEL_UGYFELEK"},
        {17, 1011147, "ALKATRÉSZ ELOKÉSZÍTÉS", K::Title},
        {18, 1011148, "Alkatrészrendelések száma", K::Field, "ALKATRESZ_RENDELES"},
        {19, 1011149, "Raktárról teljesíth. rendelések száma", K::Field, "AZONNAL_KIELEGITETT"},
        {20, 1011150, "Időben előkészített megr. száma", K::Field, "CSOMAGOLT"},
        {21, 1011151, "A muhely alkatrészellátási aránya", K::Rate, "AZONNAL_KIELEGITETT", "ALKATRESZ_RENDELES"},
        {22, 1011152, "Alkatrész elokészítési arány", K::Rate, "CSOMAGOLT", "ALKATRESZ_RENDELES"},
        {23, 1011153, "AZ ELKÉSZÜLT MUNKÁK ÁTADÁSA", K::Title},
        {24, 1011154, "Az idore elkészült autók száma", K::Field, "IDORE_ELKESZULT"},
        {25, 1011155, "Elokészített számla/ellenorzött autó", K::Field, "IDOBEN_KISZAMLAZVA"},
        {26, 1011156, "Részletesen elmagyarázott szla-k száma", K::Field, "SZAMLA_MAGYARAZVA"},
        {27, 1011157, "Az idore elkészült autók aránya", K::Rate, "IDORE_ELKESZULT", "BEJEL_UGYFELEK"},
        {28, 1011158, "Az ellenorzött munkák aránya", K::Rate, "IDOBEN_KISZAMLAZVA", "BEJEL_UGYFELEK"},
        {29, 1011159, "A számlamagyarázat aránya", K::Rate, "SZAMLA_MAGYARAZVA", "BEJEL_UGYFELEK"},
        {30, 1011160, "KAPCSOLATFELVÉTEL", K::Title},
        {31, 1011161, "Felhívandó ügyfelek száma", K::Zero},
        {32, 1011162, "Felhívott ügyfelek száma", K::Zero},
        {33, 1011163, "Teljesen elégedett ügyfelek száma", K::Zero},
        {34, 1011164, "Kapcsolatfelvételi arány", K::Zero},
        {35, 1011165, "Az elégedett ügyfelek aránya", K::Zero},
        {36, 1011166, "A MUHELY TELJESÍTMÉNYE", K::Title},
        {37, 1011167, "Jelenléti ido", K::Field, "JELENLETI_IDO"},
        {38, 1011168, "Valós ledolgozott ido (bel.,kül.,gar.)", K::Field, "PRODUKTIV_IDO"},
        {39, 1011169, "Teljesített órák (belso,külso,gar.)", K::Field, "TELJESITETT_ORAK"},
        {40, 1011170, "Teljesített órák (külso,gar.)", K::Field, "TELJESITETT_KULSO_GAR_ORAK"},
        {41, 1011171, "Nettó alkatrészteljesítés (külso,gar.)", K::Field, "NETTO_ALKATRESZ"},
        {42, 1011172, "Lezárt munkalapok száma", K::Field, "ELKESZULT"},
        {43, 1011173, "Munkaero kihasználtság", K::Rate, "PRODUKTIV_IDO", "JELENLETI_IDO"},
        {44, 1011174, "Termelékenység", K::Rate, "TELJESITETT_ORAK", "JELENLETI_IDO"},
        {45, 1011175, "Hatékonyság", K::Rate, "TELJESITETT_ORAK", "PRODUKTIV_IDO"},
        {46, 1011176, "Teljesített órák/munkalap", K::Quotient, "TELJESITETT_ORAK", "ELKESZULT"},
        {47, 1011177, "Nettó teljesített alkatrész/munkalap", K::Quotient, "NETTO_ALKATRESZ", "ELKESZULT"},
        {48, 1011280, "Nettó kiszámlázott munkadíj/munkalap", K::Quotient, "NETTO_MUNKADIJ", "ELKESZULT"},
        {49, 1011281, "Összes netto kiszámlázott/munkalap", K::Quotient, "NETTO_SUM", "ELKESZULT"},
        {50, 1011282, "Megnyitott/lezárt munkalapok", K::Rate, "BEJEL_UGYFELEK", "ELKESZULT"},
    };
    return lines;
}

// An empty row stands for a day without data: lines that read columns stay blank, while Zero lines
// still show "0".
QString WeekReportValue(const TWeekReportLine &line, const QVariantMap &row)
{
    switch (line.kind) {
    case TWeekLineKind::Title:
        return QString();
    case TWeekLineKind::Zero:
        return QStringLiteral("0");
    case TWeekLineKind::Field:
        return row.isEmpty() ? QString() : wrText(row, line.a);
    case TWeekLineKind::Rate:
        return row.isEmpty() ? QString() : WeekReportRate(wrValue(row, line.a), wrValue(row, line.b));
    case TWeekLineKind::Quotient:
        return row.isEmpty() ? QString() : WeekReportQuotient(wrValue(row, line.a), wrValue(row, line.b));
    }
    return QString();
}

// Index 0 to 5 are Monday to Saturday and 6 is the total. A day without a row keeps an empty map,
// Sunday rows are dropped, and of two rows for the same day the later one wins.
std::array<QVariantMap, 7> WeekReportColumns(const QList<QVariantMap> &rows)
{
    std::array<QVariantMap, 7> columns;
    for (const QVariantMap &row : rows) {
        // The total row is recognised by its label before its date is looked at, so a date in it
        // cannot put it under a weekday.
        if (wrText(row, "DAY").trimmed() == QStringLiteral("Összesen")) {
            columns[6] = row;
            continue;
        }
        // The first ten characters drop a time part: "2024-03-05T00:00:00" is read as
        // "2024-03-05". If the text is not an ISO date, the value's own conversion to a date is
        // tried, this time with the key exactly in capitals.
        QDate day = QDate::fromString(wrText(row, "ADATE").left(10), Qt::ISODate);
        if (!day.isValid())
            day = row.value(QStringLiteral("ADATE")).toDate();
        // A row without a readable date gets 0 and falls out at the range test below.
        const int weekday = day.isValid() ? day.dayOfWeek() : 0;
        if (weekday >= 1 && weekday <= 6)
            columns[size_t(weekday - 1)] = row;
    }
    return columns;
}

} // namespace qiro::serviceadmin
