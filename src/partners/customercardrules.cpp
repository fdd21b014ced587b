/*
 * Answers the partner card's editing questions from plain values passed in, keeping no state and
 * touching no control, so the calls need no order among them. The clearing rule asks the editing
 * rule, which refuses every identifier without the right before it looks at the type. Partner
 * types travel as numbers and, for the name analysis, as letters; the two conversions undo each
 * other for 0 to 3. Today's date comes in as an argument, so the date results depend on the
 * arguments alone.
 */
#include "partners/customercardrules.h"

namespace qiro::partners {

bool CardIdentifierEditable(TCardIdentifier field, const TCardTypeContext &c)
{
    if (!c.identRight)
        return false;
    switch (field) {
    case ciPersonNumber:
        // Types 0, 1 and 3 may edit it, but under the SK locality only type 0 may: a sole trader
        // passes the first test there and fails the second.
        return c.type != 2 && (c.locality != QLatin1String("SK") || c.type == 0);
    case ciIdentityCardNumber:
    case ciTaxIdentificationNumber:
        return c.type != 2;
    case ciExciseNumber:
    case ciBusinessLicence:
    case ciGroupTaxNumber:
    case ciEuTaxNumber:
    case ciRegistryNumber:
    case ciThirdCountryTaxNumber:
        return c.type != 0;
    case ciContractorLicence:
        return c.type == 1;
    case ciTaxNumber:
        return c.type != 0 || c.individualHasTaxNumber;
    case ciIdentifierCount:
        break;
    }
    return false;
}

bool CardIdentifierClearedWhenLocked(TCardIdentifier field, const TCardTypeContext &c)
{
    // The right is tested again because without it the editing rule locks every identifier, and
    // that lock alone must not clear stored values.
    return c.identRight && field != ciTaxNumber && !CardIdentifierEditable(field, c);
}

bool CardPersonalFieldsEditable(int type)
{
    return type != 2;
}

TCardNameLocks CardNameLocks(bool insertedFromSearch, bool nameEditRight, bool clubInterface)
{
    TCardNameLocks l;
    l.fullNameLocked = !insertedFromSearch && !nameEditRight;
    l.partsLocked = l.fullNameLocked && !clubInterface;
    return l;
}

bool TaxNumberMarkFromParameter(int type, bool homeCountry, bool euVisible, const QString &euTaxNumber,
                                bool thirdVisible, const QString &thirdCountryTaxNumber)
{
    if (type == 0)
        return false;
    if (homeCountry)
        return true;
    // A foreign number counts only while its field is visible; a hidden field that still holds
    // text leaves the mark to the parameter.
    if (euVisible && !euTaxNumber.isEmpty())
        return false;
    if (thirdVisible && !thirdCountryTaxNumber.isEmpty())
        return false;
    return true;
}

QString DomesticTaxNumberFromEu(bool taxNumberEditable, bool homeCountry, const QString &taxNumber,
                                const QString &euTaxNumber)
{
    if (!taxNumberEditable || !homeCountry || !taxNumber.isEmpty() || euTaxNumber.size() <= 2)
        return {};
    // "HU12345678" gives "12345678"; a bare prefix such as "HU" was turned away above.
    return euTaxNumber.mid(2);
}

QString PartnerTypeLetter(int type)
{
    switch (type) {
    case 1:
        return QStringLiteral("E");
    case 2:
        return QStringLiteral("T");
    case 3:
        return QStringLiteral("K");
    default:
        return QStringLiteral("M");
    }
}

int PartnerTypeOfLetter(const QString &letter)
{
    if (letter == QLatin1String("E"))
        return 1;
    if (letter == QLatin1String("T"))
        return 2;
    if (letter == QLatin1String("K"))
        return 3;
    return 0;
}

bool NamePartTaken(bool force, const QString &cardValue, const QString &typeLetter, int wordCount)
{
    return (force && cardValue.isEmpty()) || (typeLetter == QLatin1String("M") && wordCount == 2);
}

QDate MonthDayDate(int year, int month, int day, const QDate &today)
{
    if (year == 0 && month == 0 && day == 0)
        return {};
    const int y = year > 0 ? year : today.year();
    const int m = month > 0 ? month : today.month();
    const int d = day > 0 ? day : today.day();
    if (QDate::isValid(y, m, d))
        return QDate(y, m, d);
    // 1976 is a leap year, so 29 February asked for 2023 becomes 29 February 1976, while 31 April
    // fits neither year and gives a null date.
    return QDate::isValid(1976, m, d) ? QDate(1976, m, d) : QDate();
}

QString EndPhoneList(const QString &text, const QString &notProvidedText)
{
    if (!notProvidedText.isEmpty() && text.trimmed().toUpper() == notProvidedText.trimmed().toUpper())
        return text;
    if (text.trimmed().isEmpty() || text.trimmed().endsWith(QLatin1Char(';')))
        return text;
    return text.trimmed() + QLatin1Char(';');
}

QString SalutationOfTemplate(const QString &templateText, const QString &foreName, const QString &surName)
{
    QString s = templateText;
    s.replace(QLatin1String("%f"), foreName, Qt::CaseSensitive);
    s.replace(QLatin1String("%l"), surName, Qt::CaseSensitive);
    return s;
}

int TransmissionTypeRefusal(const QString &key, bool validatedNotificationEmail, int type)
{
    int refusal = 0;
    const bool qiroToQiro = key == QLatin1String("qiro_to_qiro");
    if ((key == QLatin1String("invoice_notification") || qiroToQiro) && !validatedNotificationEmail)
        refusal = 1013340;
    // Tested last, so it overrides the e-mail refusal when both apply.
    if (qiroToQiro && type != 2)
        refusal = 1013345;
    return refusal;
}

bool BirthdayOrNamedayToday(const QDate &birthday, const QDate &nameday, const QDate &today)
{
    const auto onToday = [&today](const QDate &d) {
        return d.isValid() && d.month() == today.month() && d.day() == today.day();
    };
    return onToday(birthday) || onToday(nameday);
}

} // namespace qiro::partners
