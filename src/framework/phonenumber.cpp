/*
 * Takes typed phone numbers apart and puts the parts together as text. Parsing turns punctuation
 * into blanks, then takes a country and an area group off the front and joins what remains into
 * the local number.
 */
#include "framework/phonenumber.h"

namespace {

// The text before the first blank, trimmed; empty when there is no blank.
QString phoneFirstToken(const QString &text)
{
    // The last group of a text is thus never read as a country or an area: digits typed without
    // blanks all go to Local.
    const int blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? QString() : text.left(blank).trimmed();
}

} // namespace

bool ParsePhoneNumber(const QString &text, phonenum_type &number)
{
    QString rest = text.trimmed();
    for (const QChar c : {QChar('('), QChar(')'), QChar('/'), QChar('\\'), QChar('-'), QChar('+')})
        rest.replace(c, QLatin1Char(' '));
    rest = rest.trimmed();

    // The parts are filled in even when the answer is false, so a caller can use what was
    // recognised. "+36 (30) 123-4567" gives 36, 30 and 1234567 and is complete; "06 30 123 4567"
    // gives the same area and local number but no country, hence false.
    number = {};
    const QString country = phoneFirstToken(rest);
    if (!country.isEmpty() && country.size() <= 2) {
        if (country.startsWith(QLatin1String("36"))) {
            number.Country = country;
            rest = rest.mid(rest.indexOf(country) + country.size());
        } else if (country == QLatin1String("06")) {
            rest = rest.mid(rest.indexOf(country) + country.size());
        }
    }
    rest = rest.trimmed();

    const QString area = phoneFirstToken(rest);
    if (!area.isEmpty() && area.size() <= 2 && area != QLatin1String("06")) {
        number.Area = area;
        rest = rest.mid(rest.indexOf(area) + area.size());
    }
    number.Local = rest.trimmed().remove(QLatin1Char(' '));

    const bool countryOk = !number.Country.isEmpty() && number.Country != QLatin1String("06");
    const bool areaOk = !number.Area.isEmpty() && number.Area != QLatin1String("06");
    return countryOk && areaOk && (number.Local.size() == 6 || number.Local.size() == 7);
}

QString GroupLocalNumber(const QString &local)
{
    return local.size() > 3 ? local.left(3) + QLatin1Char(' ') + local.mid(3) : local;
}

QString CompletePhoneNumberText(const phonenum_type &number)
{
    return QStringLiteral("+%1 (%2) %3").arg(number.Country, number.Area, GroupLocalNumber(number.Local));
}

QString PhoneStandardForm(const QString &country, const QString &area, const QString &local)
{
    QString text;
    if (!country.trimmed().isEmpty())
        text += QLatin1Char('+') + country.trimmed() + QLatin1Char(' ');
    text += QLatin1Char('(') + area.trimmed() + QStringLiteral(") ");
    text += local.trimmed();
    return text;
}
