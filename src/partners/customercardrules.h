#pragma once
// The decisions of the partner card's field handlers, apart from the controls: which
// fields the partner type and the rights leave editable, when the domestic tax number
// carries its required mark, what the EU tax number gives the domestic one, which name
// parts the name analysis may overwrite, the dates it proposes, the end mark of a
// phone list, the salutation template and the invoice transmission type's refusal.

#include <QDate>
#include <QString>

namespace qiro::partners {

// The identifiers of the card whose editing the partner type governs.
enum TCardIdentifier
{
    ciPersonNumber,
    ciIdentityCardNumber,
    ciExciseNumber,
    ciBusinessLicence,
    ciGroupTaxNumber,
    ciEuTaxNumber,
    ciRegistryNumber,
    ciThirdCountryTaxNumber,
    ciContractorLicence,
    ciTaxIdentificationNumber,
    ciTaxNumber,
    ciIdentifierCount
};

// Partner types: 0 private person, 1 sole trader, 2 company, 3 contact.
struct TCardTypeContext
{
    int type = 0;
    bool identRight = false;               // customer_ident_edit
    QString locality;                      // locality_version
    bool individualHasTaxNumber = false;   // individual_person_has_cessnum
};

// Whether the identifier may be edited (the right and the type condition).
bool CardIdentifierEditable(TCardIdentifier field, const TCardTypeContext &context);
// Whether a locked identifier loses its value on the type switch: only for a user who
// may edit identifiers, and never the domestic tax number.
bool CardIdentifierClearedWhenLocked(TCardIdentifier field, const TCardTypeContext &context);
// Title, suffix, birth and mother's names, driving licence, salutation, gender,
// position, occupation, name day, birthday and birth place: not for a company.
bool CardPersonalFieldsEditable(int type);

// The full name is locked unless the partner is new from the search or the user may
// edit names; surname and fore name also stay open with the club interface installed.
struct TCardNameLocks
{
    bool fullNameLocked = false;
    bool partsLocked = false;
};
TCardNameLocks CardNameLocks(bool insertedFromSearch, bool nameEditRight, bool clubInterface);

// The tax-number mark rule: true when the domestic tax number takes its mark from the
// system parameter, false when the mark is cleared.
bool TaxNumberMarkFromParameter(int type, bool homeCountry, bool euVisible, const QString &euTaxNumber,
                                bool thirdVisible, const QString &thirdCountryTaxNumber);

// The domestic tax number an EU tax number gives a home partner whose domestic number
// is empty (the EU number without its two-letter prefix); empty when none.
QString DomesticTaxNumberFromEu(bool taxNumberEditable, bool homeCountry, const QString &taxNumber,
                                const QString &euTaxNumber);

// The partner type letter of the name analysis ("M", "E", "T", "K") and back.
QString PartnerTypeLetter(int type);
int PartnerTypeOfLetter(const QString &letter);

// Whether a name part of the card takes the analysis' value: when forced into an empty
// field, or for a private person whose full name has exactly two words.
bool NamePartTaken(bool force, const QString &cardValue, const QString &typeLetter, int wordCount);

// A date of month and day: the year given, else today's (0 parts take today's); all
// parts 0 give no date; a day that the year lacks falls back to 1976.
QDate MonthDayDate(int year, int month, int day, const QDate &today);

// A phone list ends each number with ";": a non-empty text without it gets one, the
// not-provided text stays as it is.
QString EndPhoneList(const QString &text, const QString &notProvidedText);

// The salutation of a template: "%f" the fore name, "%l" the surname (case-sensitive).
QString SalutationOfTemplate(const QString &templateText, const QString &foreName, const QString &surName);

// The text id refusing the transmission type, 0 when it is accepted.
int TransmissionTypeRefusal(const QString &key, bool validatedNotificationEmail, int type);

// Whether the birthday or the name day falls on today's month and day.
bool BirthdayOrNamedayToday(const QDate &birthday, const QDate &nameday, const QDate &today);

} // namespace qiro::partners
