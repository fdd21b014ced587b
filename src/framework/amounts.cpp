/*
 * Writes amounts in Hungarian or Romanian words, formats money for display and converts between
 * currencies. AmountToWords covers the whole part and CentsToWords the fraction, each choosing by
 * language code; the whole part is cut into groups of three digits, and each group gets its own
 * name. The formatting functions take their separators from the program's settings, and the
 * conversions take the direction of the rate from the session, so results depend on both at the
 * time of the call.
 */
#include "framework/amounts.h"

#include "base/advutils.h"
#include "base/exchangerate.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "framework/numbertext_p.h"
#include "framework/sessionvalues.h"

#include <QStringList>
#include <cmath>

namespace qiro::detail {

// `RoundDecimals` of the main window's data: the value written in fixed notation with that many
// decimals and read back.
double RoundDecimals(int decimals, double value)
{
    // The sign is put on from `value`, so the text read back is taken as a magnitude.
    const double rounded = RoundedFixedText(value, decimals).toDouble();
    return value < 0 ? -rounded : rounded;
}

} // namespace qiro::detail

namespace {

using qiro::detail::RoundedFixedText;

const char *const kHungarianDigits[] = {"egy", "kettő", "három", "négy",  "öt",
                                        "hat", "hét",   "nyolc", "kilenc"};
const char *const kHungarianTens[] = {"harminc", "negyven",  "ötven",    "hatvan",
                                      "hetven",  "nyolcvan", "kilencven"}; // 3 to 9
// Largest group first, matching the digit text read from the left; the last group, the units, has
// no name.
const char *const kHungarianGroups[] = {"billió", "milliárd", "millió", "ezer", ""};

const char *const kRomanianMasculine[] = {"unu",  "doi",   "trei", "patru", "cinci",
                                          "sase", "sapte", "opt",  "noua"};
// Also serves the counts of hundreds and tens, which are feminine whatever the number itself
// counts: 200 is "două sute".
const char *const kRomanianFeminine[] = {"una",  "două",  "trei", "patru", "cinci",
                                         "sase", "sapte", "opt",  "nouă"};
const char *const kRomanianTeens[] = {"unsprezece",    "doisprezece",   "treisprezece",
                                      "paisprezece",   "cincisprezece", "saisprezece",
                                      "saptesprezece", "optsprezece",   "nouasprezece"};

// Tens written apart by RomanianHundredsToWords and the one word Romanian spells them as.
const char *const kRomanianTensJoin[][2] = {{"două zeci", "douăzeci"},   {"trei zeci", "treizeci"},
                                            {"patru zeci", "patruzeci"}, {"cinci zeci", "cincizeci"},
                                            {"sase zeci", "saizeci"},    {"sapte zeci", "saptezeci"},
                                            {"opt zeci", "optzeci"},     {"nouă zeci", "nouăzeci"}};

QString Unmatched(QChar c)
{
    return QStringLiteral("??") + c + QStringLiteral("??");
}

// The search texts have to match what RomanianHundredsToWords writes, so a changed spelling in the
// feminine table needs the same change in the join table. "două zeci şi cinci" becomes "douăzeci
// şi cinci".
QString JoinRomanianTens(QString text)
{
    for (const auto &pair : kRomanianTensJoin)
        text = StringReplaceEx(text, QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]),
                               qiro::ReplaceAll | qiro::ReplaceIgnoreCase);
    return text;
}

// The integer part (truncated toward zero) as decimal text, without sign.
QString IntegerDigits(double truncated, int maxDigits)
{
    // The range is checked before the cast, because converting a double that does not fit a qint64
    // is undefined. NaN needs the isfinite test, as it would pass the comparison.
    const double magnitude = std::fabs(truncated);
    if (!std::isfinite(magnitude) || magnitude >= std::pow(10.0, maxDigits)) {
        throw EConvertError(QStringLiteral("Amount too large to write in words: %1")
                                .arg(QString::number(truncated, 'g', 17)));
    }
    return QString::number(static_cast<qint64>(magnitude));
}

// Right-justifies the digits to 15 places, so that position alone tells the role: i % 3 is 1 for
// hundreds, 2 for tens and 0 for units, and (i + 2) / 3 is the group. 1234 puts its 1 at position
// 12, group 4, and gives "egyezer-kettőszázharmincnégy". The sign goes to `negative`, not into the
// text.
void HungarianWords(bool &negative, QString &result, double amount)
{
    if (amount == 0) {
        result = QStringLiteral("nulla");
        return;
    }
    const double truncated = std::trunc(amount);
    QString text = IntegerDigits(truncated, 15);
    negative = truncated < 0;
    text = text.rightJustified(15, QLatin1Char(' '));

    QString words;
    bool unitsWritten = false;
    for (int i = 1; i <= 15; ++i) {
        const QChar c = text.at(i - 1);
        // Zeros write nothing, so the group word must be added by the last nonzero digit of the
        // group. That is why the hundreds and tens branches look ahead.
        if (c == QLatin1Char(' ') || c == QLatin1Char('0'))
            continue;
        const QString groupWord = HungarianGroupWord((i + 2) / 3);
        switch (i % 3) {
        case 0:
            words += HungarianDigitWord(c) + groupWord;
            unitsWritten = true;
            break;
        case 1:
            if (!words.isEmpty() && unitsWritten) {
                words += QLatin1Char('-');
                unitsWritten = false;
            }
            words += HungarianDigitWord(c) + QStringLiteral("száz");
            // 200000 gets its "ezer" here, as no later digit of the group is written; in 210000
            // the tens digit adds it and in 205000 the units digit.
            if (text.at(i) == QLatin1Char('0') && text.at(i + 1) == QLatin1Char('0'))
                words += groupWord;
            break;
        default:
            // The hyphen separates a finished group from the next one; clearing the flag keeps it
            // from being repeated within the group.
            if (!words.isEmpty() && unitsWritten) {
                words += QLatin1Char('-');
                unitsWritten = false;
            }
            words += HungarianTensWord(c, text.at(i));
            if (text.at(i) == QLatin1Char('0'))
                words += groupWord;
            break;
        }
    }
    result = words;
}

void RomanianWords(QString &result, double amount)
{
    // Tested after truncation, so 0.75 also reads as zero.
    double truncated = std::trunc(amount);
    if (truncated == 0) {
        result = QStringLiteral("zero ");
        return;
    }
    const bool negative = truncated < 0;
    // 18 digits still fit a 64-bit integer exactly; the billions then exceed 999 and the
    // hundreds routine says so in its own words.
    const qint64 n = IntegerDigits(truncated, 18).toLongLong();
    const qint64 billions = n / 1000000000;
    const qint64 millions = n / 1000000 % 1000;
    const qint64 thousands = n / 1000 % 1000;
    const qint64 units = n % 1000;
    const auto hundreds = [](qint64 v, bool feminine) {
        return RomanianHundredsToWords(v > 999 ? -1 : static_cast<int>(v), feminine);
    };

    QString text;
    if (billions != 0) {
        // One has its own singular form. Larger counts are feminine unless they end in 1: 2 gives
        // "două miliarde", while 21 takes the masculine "unu". Millions follow the same rule, but
        // thousands are feminine throughout.
        if (billions == 1)
            text += QStringLiteral("un miliard ");
        else
            text += hundreds(billions, billions % 10 != 1) + QStringLiteral(" miliarde ");
    }
    if (millions != 0) {
        if (millions == 1)
            text += QStringLiteral("un milion ");
        else
            text += hundreds(millions, millions % 10 != 1) + QStringLiteral(" milioane ");
    }
    if (thousands != 0) {
        if (thousands == 1)
            text += QStringLiteral("una mie ");
        else
            text += hundreds(thousands, true) + QStringLiteral(" mii ");
    }
    if (units != 0)
        text += hundreds(units, false);
    // The Romanian text carries its own minus word, and the caller's `negative` flag is not
    // touched.
    if (negative)
        text.prepend(QStringLiteral("minus "));
    result = JoinRomanianTens(text);
}

QString Words(const char *const table[], int index)
{
    return QString::fromUtf8(table[index]);
}

} // namespace

QString HungarianDigitWord(QChar digit)
{
    if (digit >= QLatin1Char('1') && digit <= QLatin1Char('9'))
        return Words(kHungarianDigits, digit.unicode() - '1');
    return Unmatched(digit);
}

// Ten and twenty change form when a unit follows, so the next digit decides: 20 is "húsz", 25
// begins with "huszon".
QString HungarianTensWord(QChar digit, QChar next)
{
    const bool round = next == QLatin1Char('0');
    if (digit == QLatin1Char('1'))
        return round ? QStringLiteral("tíz") : QStringLiteral("tizen");
    if (digit == QLatin1Char('2'))
        return round ? QStringLiteral("húsz") : QStringLiteral("huszon");
    if (digit >= QLatin1Char('3') && digit <= QLatin1Char('9'))
        return Words(kHungarianTens, digit.unicode() - '3');
    return Unmatched(digit);
}

QString HungarianGroupWord(int group)
{
    if (group < 1 || group > 5)
        return QString();
    return Words(kHungarianGroups, group - 1);
}

// Takes 0 to 999; anything else returns an error text instead of throwing, and 0 gives an empty
// string. `feminine` affects only the final unit, so 2 is "două" or "doi". The tens stay apart
// here ("două zeci") until JoinRomanianTens is applied.
QString RomanianHundredsToWords(int number, bool feminine)
{
    if (number < 0 || number > 999)
        return QStringLiteral("Incorecte valoare!");
    const int h = number / 100;
    const int t = number % 100 / 10;
    const int u = number % 10;
    const auto unit = [feminine](int d) {
        return Words(feminine ? kRomanianFeminine : kRomanianMasculine, d - 1);
    };

    QString text;
    if (h != 0) {
        text += h == 1 ? Words(kRomanianFeminine, 0) + QStringLiteral(" sută ")
                       : Words(kRomanianFeminine, h - 1) + QStringLiteral(" sute ");
    }
    if (t == 1) {
        text += u != 0 ? Words(kRomanianTeens, u - 1) : QStringLiteral(" zece ");
    } else if (t > 1) {
        text += Words(kRomanianFeminine, t - 1) + QStringLiteral(" zeci ");
        if (u != 0)
            text += QStringLiteral("şi ") + unit(u);
    } else if (u != 0) {
        text += unit(u);
    }
    return text;
}

void AmountToWords(bool &negative, int language, QString &result, double amount)
{
    switch (language) {
    case qiro::kWordsHungarian:
        HungarianWords(negative, result, amount);
        break;
    case qiro::kWordsRomanian:
        RomanianWords(result, amount);
        break;
    default:
        result.clear();
        break;
    }
}

// An unknown language leaves `result` as it was, whereas AmountToWords clears it. The sign of the
// amount is dropped before the fraction is taken.
void CentsToWords(int language, QString &result, double amount)
{
    if (language != qiro::kWordsHungarian && language != qiro::kWordsRomanian)
        return;
    double whole = 0;
    const double fraction = std::modf(std::fabs(amount), &whole);
    // Halves go to the even neighbour, as the platform's Round does.
    const int cents = static_cast<int>(std::nearbyint(fraction * 100));

    if (language == qiro::kWordsHungarian) {
        // Padding to two places keeps tens and units at fixed positions: 5 becomes "05" and gives
        // "öt", 25 gives "huszonöt", and 0 gives an empty text.
        const QString text = QString::number(cents).rightJustified(2, QLatin1Char('0'));
        QString words;
        if (text.at(0) != QLatin1Char('0'))
            words += HungarianTensWord(text.at(0), text.at(1));
        if (text.at(1) != QLatin1Char('0'))
            words += HungarianDigitWord(text.at(1));
        result = words;
        return;
    }

    if (cents == 0) {
        result.clear();
        return;
    }
    // The tens are joined as in the whole amount ("douăzeci", not "două zeci").
    if (std::trunc(amount) > 0) {
        // After a positive whole part the text starts with " si ", ready to be appended: 3.25
        // gives " si douăzeci şi cinci". One is "un" here, not the "unu" of the table.
        result = cents == 1
                     ? QStringLiteral(" si un")
                     : QStringLiteral(" si ") + JoinRomanianTens(RomanianHundredsToWords(cents, false));
    } else {
        result = cents == 1 ? QStringLiteral("un") : JoinRomanianTens(RomanianHundredsToWords(cents, false));
    }
}

namespace {

// Any value outside 0 to 2, such as -1, asks for the home currency's own number of decimals.
int EffectiveDecimals(int decimals)
{
    if (decimals < 0 || decimals > 2)
        return qiro::CurrentSessionValues()->HomeCurrencyDecimals();
    return decimals;
}

QString FormatWithProgramSeparators(const QString &pattern, double value)
{
    const TFormatSettings settings = TFormatSettings::Current();
    return qiro::FormatFloatPattern(pattern, value, settings.DecimalSeparator, settings.ThousandSeparator);
}

// Shared by both conversions and by RateFromAmounts, so that they agree on which way a rate is
// quoted.
bool InverseRate()
{
    return qiro::CurrentSessionValues()->SysParamFlag(QStringLiteral("inverse_rate"));
}

} // namespace

QString FormatMoneyValue(int decimals, double value)
{
    // Only zero drops the decimals; 1 and 2 both show two places.
    const QString pattern =
        EffectiveDecimals(decimals) == 0 ? QStringLiteral(",##0;-,##0") : QStringLiteral(",##0.00;-,##0.00");
    return FormatWithProgramSeparators(pattern, value);
}

QString FormatMoney2Dec(double value)
{
    return FormatWithProgramSeparators(QStringLiteral(",##0.00;-,##0.00"), value);
}

QString AmountDisplayFormat(int decimals)
{
    switch (EffectiveDecimals(decimals)) {
    case 1:
        return QStringLiteral(",##0.0;-,##0.0");
    case 2:
        return QStringLiteral(",##0.00;-,##0.00");
    default:
        return QStringLiteral(",##0;-,##0");
    }
}

double ConvertToCurrency(double amount, double rate)
{
    return qiro::ToCurrency(amount, rate, InverseRate());
}

double ConvertFromCurrency(double amount, double rate)
{
    return qiro::FromCurrency(amount, rate, InverseRate());
}

// Zero stands for "no rate" and also avoids a division by zero. For 400 and 1 the result is
// 0.0025, or 400 with inverse rates.
double RateFromAmounts(double first, double second)
{
    if (first == 0 || second == 0)
        return 0;
    return InverseRate() ? first / second : second / first;
}

// `factor` sets the scale: 1 of 3 with a factor of 100 gives 33.33. An empty whole yields 0
// instead of dividing by zero.
double PercentOfWhole(int factor, double part, double whole)
{
    if (whole == 0)
        return 0;
    return qiro::detail::RoundDecimals(2, part / whole * factor);
}

bool CheckDecimalPlaces(int allowed, double value)
{
    // Counted in plain notation: a value that the shortest text would show with an exponent
    // (1E-5) still has its five decimals.
    const QString text = qiro::detail::PlainNumberText(value);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const int count = point < 0 ? 0 : int(text.size() - point - 1);

    // More than a test: a value with too many decimals also brings up a message for the user. 1.25
    // has two, so it fails when one is allowed.
    if (count > allowed) {
        const QString format = GetLangText(
            1013027, QStringLiteral("A mennyiség tört része nem lehet %s tizedesjegynél hosszabb"));
        qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain, FormatB(format, {QString::number(allowed)}));
        return false;
    }
    return true;
}
