/*
 * Builds a sample voucher number from the layout settings and checks a prefix text with its serial
 * length before saving. CheckPrefixValue tests in a fixed order and returns the first failure as a
 * text id with its message; an empty result, id 0, means the prefix can be saved. It leaves the
 * character test to IsGoodPrefixValue. Nothing here keeps state between calls.
 */
#include "documents/prefixes/prefixrules.h"

#include "base/langtext.h"
#include "base/languagesource.h"

QString PrefixSample(const TPrefixStructure &s, const QString &sitePrefixCode, int workingYear)
{
    QString sample(s.fullLength > 0 ? s.fullLength : 6, QLatin1Char('X'));
    if (s.site > 0) {
        // Padding comes before the indexed write, so a site position beyond the full length still
        // falls inside the text.
        while (sample.size() < s.site + 1)
            sample += QLatin1Char('X');
        if (!sitePrefixCode.isEmpty())
            sample[s.site - 1] = sitePrefixCode.at(0);
    }
    sample += QString(s.serLength > 0 ? s.serLength : 6, QLatin1Char('9'));
    sample += s.separator;
    const int yearLength = std::max(0, s.yearLength);
    if (s.year > 0) {
        while (sample.size() < s.year + yearLength)
            sample += QLatin1Char('Y');
        // A year length of 2 turns 2024 into "24"; a length of 0 writes nothing, and one above 4
        // still gives only four digits.
        const QString year = QStringLiteral("%1").arg(workingYear, 4, 10, QLatin1Char('0')).right(yearLength);
        for (int i = 0; i < year.size(); ++i)
            sample[s.year - 1 + i] = year.at(i);
    } else {
        sample += QString(yearLength, QLatin1Char('Y'));
    }
    return sample;
}

bool IsGoodPrefixValue(const QString &prefix, int group, bool numbersAllowed)
{
    if (group == 18 || group == 19)
        return true;
    for (const QChar c : prefix) {
        if (c.isLetter() || c == QLatin1Char('&') || (numbersAllowed && c.isDigit()))
            continue;
        return false;
    }
    return true;
}

TPrefixCheck CheckPrefixValue(const QString &prefix, int group, int serLength, const QString &country,
                              bool numbersAllowed, int prefixLength)
{
    const QString text = prefix.trimmed();
    if (text.isEmpty())
        return {1000600, GetLangText(1000600, QStringLiteral("A prefix megadása kötelező!"))};
    if (text.size() > 20 || (prefixLength > 0 && group >= 1 && group <= 7 && text.size() > prefixLength))
        return {1000781, GetLangText(1000781, QStringLiteral("Hibás prefix!"))};
    // Five letters with a serial of 10 make 15 and pass; six make 16 and are refused.
    if (group == 3 && country.compare(QLatin1String("HU"), Qt::CaseInsensitive) == 0 &&
        text.size() + serLength > HungarianInvoiceNumberWidth)
        return {1013267, GetLangText(1013267, QStringLiteral("A prefix hossza + a sorszám együtt túl hosszú"))};
    if (!IsGoodPrefixValue(text, group, numbersAllowed))
        return {1000781, GetLangText(1000781, QStringLiteral("Hibás prefix!"))};
    if (serLength <= 0 || serLength > 10)
        return {1000601, GetLangText(1000601, QStringLiteral("A sorszám hossza 1 és 10 között lehet!"))};
    return {};
}

int PrefixLanguageId()
{
    const TZLanguageSource *source = GetLanguageSource();
    return source ? source->ActiveLanguage() + 1 : 1;
}
