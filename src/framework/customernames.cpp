/*
 * Splits full names into fore name and surname and tests names against register rules, keeping
 * nothing between calls. SplitNameParts drives the blank-based helpers: it cuts words, capitalises
 * the two parts and rebuilds the full name through JoinNameParts. NameConvRuleMatches cuts words
 * at the wider delimiter set of NameWords instead, so the two can see different words in the same
 * name.
 */
#include "framework/customernames.h"

#include "base/sessionlocale.h"

#include <QCollator>
#include <QLocale>

namespace {

// The hyphen is not in this set: NameWords keeps "a-b" as one word, and CapitalizeName has to test
// for the hyphen itself.
bool custNameIsDelimiter(QChar c)
{
    static const QString delimiters = QStringLiteral(" *+,./:;=\\");
    return delimiters.contains(c);
}

QStringList custNameBlankWords(const QString &text)
{
    // simplified() first turns tabs and line breaks into single blanks, so one split character is
    // enough.
    return text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int custNameCompare(const QString &a, const QString &b, bool ignoreCase)
{
    return qiro::SessionCollator(ignoreCase).compare(a, b);
}

} // namespace

bool IsSurnameFirstOrder(const QString &isoCode, bool surnameFirstFlag)
{
    return isoCode.compare(QLatin1String("HU"), Qt::CaseInsensitive) == 0 || surnameFirstFlag;
}

QString JoinNameParts(bool surnameFirst, const QString &foreName, const QString &surName)
{
    const QString first = (surnameFirst ? surName : foreName).trimmed();
    const QString second = (surnameFirst ? foreName : surName).trimmed();
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QLatin1Char(' ') + second;
}

QString WordsAfterFirst(const QString &text)
{
    QStringList words = custNameBlankWords(text);
    if (!words.isEmpty())
        words.removeFirst();
    return words.join(QLatin1Char(' '));
}

QString WordsBeforeLast(const QString &text)
{
    QStringList words = custNameBlankWords(text);
    if (!words.isEmpty())
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

QStringList NameWords(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text) {
        if (custNameIsDelimiter(c)) {
            if (!word.isEmpty())
                words << word;
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QString CapitalizeName(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool start = true;
    for (const QChar c : text) {
        if (custNameIsDelimiter(c) || c == QLatin1Char('-')) {
            out += c;
            start = true;
            continue;
        }
        // One character replaces one character, so the length stays the same: "SMITH-jones"
        // becomes "Smith-Jones".
        out += start ? c.toUpper() : c.toLower();
        start = false;
    }
    return out;
}

bool SplitNameParts(bool surnameFirst, TNameParts &parts, bool apply)
{
    if (apply) {
        const QStringList words = custNameBlankWords(parts.FullName);
        const QString whole = words.join(QLatin1Char(' '));
        if (surnameFirst) {
            // From "ab cd ef" the last word becomes the fore name "Ef" and the rest the surname
            // "Ab Cd"; a single word counts as the surname.
            parts.ForeName = words.size() < 2 ? QString() : words.last();
            parts.SurName = words.size() < 2 ? whole : WordsBeforeLast(whole);
        } else {
            // Here "ab cd ef" gives "Ab" and "Cd Ef", and a single word goes to the fore name.
            parts.ForeName = words.isEmpty() ? QString() : words.first();
            parts.SurName = WordsAfterFirst(whole);
        }
        parts.ForeName = CapitalizeName(parts.ForeName);
        parts.SurName = CapitalizeName(parts.SurName);
        parts.FullName = JoinNameParts(surnameFirst, parts.ForeName, parts.SurName);
        parts.WordCount = int(custNameBlankWords(parts.FullName).size());
    }
    // Without apply the parts are only tested, not changed; a part of blanks alone counts as
    // empty.
    return !parts.ForeName.trimmed().isEmpty() && !parts.SurName.trimmed().isEmpty();
}

bool NameConvRuleMatches(const TNameConvRule &rule, const QString &fullName)
{
    // An empty text is contained in every string, so such a rule would otherwise match all names.
    if (rule.Description.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = rule.IgnoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (rule.WholeWordsOnly || rule.StartsWith || rule.EndsWith) {
        for (const QString &word : NameWords(fullName)) {
            bool match = false;
            if (rule.WholeWordsOnly)
                match = custNameCompare(word, rule.Description, rule.IgnoreCase) == 0;
            // Each set flag overwrites the result before it: EndsWith decides over StartsWith, and
            // that over WholeWordsOnly.
            if (rule.StartsWith)
                match = word.startsWith(rule.Description, cs);
            if (rule.EndsWith)
                match = word.endsWith(rule.Description, cs);
            if (match)
                return true;
        }
        return false;
    }
    if (rule.IgnoreCase) {
        QString name = fullName;
        QString description = rule.Description;
        // Blanks go from both sides, so a rule "van der" is found in "Vander"; the case-sensitive
        // search at the end keeps them.
        name.remove(QLatin1Char(' '));
        description.remove(QLatin1Char(' '));
        return qiro::SessionLocale().toUpper(name).contains(qiro::SessionLocale().toUpper(description));
    }
    return fullName.contains(rule.Description);
}
