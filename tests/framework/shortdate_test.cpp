/*
 * Checks how a system's short date format is brought to two-digit days and months, a four-digit
 * year and one separator between them. The first test walks through accepted formats, the second
 * through ones that are refused with EShortDateFormatError.
 */
#include "framework/shortdate.h"

#include <gtest/gtest.h>

TEST(ShortDateFormat, Normalized)
{
    // The order of the parts is kept while their lengths are evened out: "M/d/yyyy" becomes
    // MM/DD/YYYY and "d MMM yyyy" becomes DD.MM.YYYY.
    const struct
    {
        QChar separator;
        QString format;
        QChar expectedSeparator;
        QString expectedFormat;
    } cases[] = {
        {QLatin1Char('.'), QStringLiteral("yyyy. MM. dd."), QLatin1Char('.'), QStringLiteral("YYYY.MM.DD")},
        {QLatin1Char('.'), QStringLiteral("yyyy.mm.dd."), QLatin1Char('.'), QStringLiteral("YYYY.MM.DD")},
        {QLatin1Char('/'), QStringLiteral("M/d/yyyy"), QLatin1Char('/'), QStringLiteral("MM/DD/YYYY")},
        // A "/" separator the format does not use becomes ".".
        {QLatin1Char('/'), QStringLiteral("dd.MM.yy"), QLatin1Char('.'), QStringLiteral("DD.MM.YYYY")},
        // A blank separator: blanks become points.
        {QLatin1Char(' '), QStringLiteral("d MMM yyyy"), QLatin1Char('.'), QStringLiteral("DD.MM.YYYY")},
        // The format has no separator of its own kind: the last of ". / -" it holds.
        {QLatin1Char(','), QStringLiteral("yyyy-MM-dd"), QLatin1Char('-'), QStringLiteral("YYYY-MM-DD")},
        {QLatin1Char('-'), QStringLiteral("dd--MM--yyyy"), QLatin1Char('-'), QStringLiteral("DD-MM-YYYY")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        // Both arguments are changed in place, so the call works on copies.
        QChar separator = c.separator;
        QString format = c.format;
        qiro::NormalizeShortDateFormat(separator, format);
        EXPECT_EQ(separator, c.expectedSeparator);
        EXPECT_EQ(format, c.expectedFormat);
    }
}

TEST(ShortDateFormat, FewerThanThreePartsFailWithoutChange)
{
    // "yyyyMMdd" is a single part and "MM.yyyy" two; the empty piece before the first point of
    // ".MM.dd" does not count as a third.
    for (const QString &bad :
         {QStringLiteral("yyyyMMdd"), QStringLiteral("MM.yyyy"), QStringLiteral(".MM.dd"), QString()}) {
        SCOPED_TRACE(bad.toStdString());
        QChar separator = QLatin1Char('.');
        QString format = bad;
        EXPECT_THROW(qiro::NormalizeShortDateFormat(separator, format), EShortDateFormatError);
        // A caller that catches the error still has its old format and separator.
        EXPECT_EQ(format, bad);
        EXPECT_EQ(separator, QLatin1Char('.'));
    }
}
