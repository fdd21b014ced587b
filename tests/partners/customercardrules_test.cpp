// The partner card's field rules as tables: which identifiers the type and the right
// leave editable and which the type switch empties, the tax-number mark, the EU tax
// number's copy, the name parts the analysis may overwrite, month-and-day dates, the
// phone list's end mark, salutation templates and the transmission type's refusal.

#include "partners/customercardrules.h"

#include <gtest/gtest.h>

using namespace qiro::partners;

// Each identifier is tried with the type numbers 0 to 3, first with the right and then without it.
// The context is built afresh for each pair, so taking the right away in one pass cannot affect
// the next.
TEST(CustomerCardRules, IdentifiersFollowTheTypeAndTheRight)
{
    // Columns: private person, sole trader, company, contact (locality HU, with the right).
    const struct
    {
        TCardIdentifier field;
        // The index is the type number the loop passes, so the order of the values matters: for
        // ciContractorLicence only index 1, the sole trader, is true.
        bool editable[4];
    } cases[] = {{ciPersonNumber, {true, true, false, true}},
                 {ciIdentityCardNumber, {true, true, false, true}},
                 {ciExciseNumber, {false, true, true, true}},
                 {ciBusinessLicence, {false, true, true, true}},
                 {ciGroupTaxNumber, {false, true, true, true}},
                 {ciEuTaxNumber, {false, true, true, true}},
                 {ciRegistryNumber, {false, true, true, true}},
                 {ciThirdCountryTaxNumber, {false, true, true, true}},
                 {ciContractorLicence, {false, true, false, false}},
                 {ciTaxIdentificationNumber, {true, true, false, true}},
                 {ciTaxNumber, {false, true, true, true}}};
    for (const auto &c : cases)
        for (int type = 0; type < 4; ++type) {
            // All rows share the same three expectations, so the trace is what tells which field
            // and type failed.
            SCOPED_TRACE(testing::Message() << "field " << c.field << " type " << type);
            // The last member is the setting that lets a private person have a tax number. It is
            // off here, which is why ciTaxNumber expects false at type 0.
            TCardTypeContext context{type, true, QStringLiteral("HU"), false};
            EXPECT_EQ(CardIdentifierEditable(c.field, context), c.editable[type]);
            // Without the right nothing is editable, and nothing shown is emptied.
            context.identRight = false;
            EXPECT_FALSE(CardIdentifierEditable(c.field, context));
            // Being locked and being emptied are separate answers: a field locked by the type can
            // lose its value, one locked by the missing right keeps it.
            EXPECT_FALSE(CardIdentifierClearedWhenLocked(c.field, context));
        }
}

TEST(CustomerCardRules, TheTypeSwitchEmptiesLockedIdentifiersButNeverTheTaxNumber)
{
    const TCardTypeContext privatePerson{0, true, QStringLiteral("HU"), false};
    EXPECT_TRUE(CardIdentifierClearedWhenLocked(ciExciseNumber, privatePerson));
    EXPECT_TRUE(CardIdentifierClearedWhenLocked(ciEuTaxNumber, privatePerson));
    // The table above has the tax number locked for type 0 too, so the clearing rule is not simply
    // the opposite of editable.
    EXPECT_FALSE(CardIdentifierClearedWhenLocked(ciTaxNumber, privatePerson));
    // This field stays editable for type 0, so there is nothing to empty.
    EXPECT_FALSE(CardIdentifierClearedWhenLocked(ciPersonNumber, privatePerson));
    // In Slovakia only a private person has a personal number.
    EXPECT_FALSE(CardIdentifierEditable(ciPersonNumber, {1, true, QStringLiteral("SK"), false}));
    // The table lets type 1 edit the same field under HU, so with the right unchanged it is the
    // country code that makes the difference.
    EXPECT_TRUE(CardIdentifierEditable(ciPersonNumber, {0, true, QStringLiteral("SK"), false}));
    // A private person may have a tax number where the installation says so.
    EXPECT_TRUE(CardIdentifierEditable(ciTaxNumber, {0, true, QStringLiteral("HU"), true}));
    EXPECT_TRUE(CardPersonalFieldsEditable(0));
    EXPECT_TRUE(CardPersonalFieldsEditable(3));
    EXPECT_FALSE(CardPersonalFieldsEditable(2));
}

// The search and the right each open both the full name and its parts. The club flag opens the
// parts alone, and with none of the three both stay locked.
TEST(CustomerCardRules, NameLocks)
{
    const struct
    {
        bool fromSearch, right, club, fullLocked, partsLocked;
    } cases[] = {{true, false, false, false, false},
                 {false, true, false, false, false},
                 {false, false, false, true, true},
                 {false, false, true, true, false}};
    for (const auto &c : cases) {
        const TCardNameLocks l = CardNameLocks(c.fromSearch, c.right, c.club);
        EXPECT_EQ(l.fullNameLocked, c.fullLocked);
        EXPECT_EQ(l.partsLocked, c.partsLocked);
    }
}

TEST(CustomerCardRules, TheTaxNumberMark)
{
    // Shared values let neighbouring rows differ in one input: with type 2 and the same EU number,
    // home true expects the mark from the parameter and home false does not.
    const QString eu = QStringLiteral("DE811907980"), third = QStringLiteral("101234567");
    const struct
    {
        int type;
        bool home, euVisible;
        QString euNumber;
        bool thirdVisible;
        QString thirdNumber;
        bool fromParameter;
    } cases[] = {{0, true, true, QString(), false, QString(), false},
                 {2, true, true, eu, false, QString(), true},
                 {2, false, true, eu, false, QString(), false},
                 {2, false, true, QString(), false, QString(), true},
                 {1, false, false, eu, true, third, false},
                 {1, false, false, QString(), true, QString(), true},
                 // A hidden EU number does not count, whatever it holds.
                 {2, false, false, eu, true, QString(), true}};
    // Away from home, a visible and filled EU or third-country number is enough to turn the answer
    // to false; with both empty it is true. Type 0 gives false even with no numbers at all.
    for (const auto &c : cases)
        EXPECT_EQ(TaxNumberMarkFromParameter(c.type, c.home, c.euVisible, c.euNumber, c.thirdVisible, c.thirdNumber),
                  c.fromParameter)
            << c.type << c.home << c.euNumber.toStdString();
}

TEST(CustomerCardRules, TheEuTaxNumberGivesTheDomesticOne)
{
    // The country prefix is cut off and the rest returned as it stands, without the dashes of the
    // full domestic form.
    EXPECT_EQ(DomesticTaxNumberFromEu(true, true, QString(), QStringLiteral("HU12345678")), QStringLiteral("12345678"));
    // A number already on the card yields an empty result although its digits differ, so the EU
    // number never replaces it. QString compares null and empty as equal, so either passes.
    EXPECT_EQ(DomesticTaxNumberFromEu(true, true, QStringLiteral("11111111-1-11"), QStringLiteral("HU12345678")),
              QString());
    EXPECT_EQ(DomesticTaxNumberFromEu(true, false, QString(), QStringLiteral("DE811907980")), QString());
    EXPECT_EQ(DomesticTaxNumberFromEu(false, true, QString(), QStringLiteral("HU12345678")), QString());
    // A bare prefix leaves no digits, so nothing is given.
    EXPECT_EQ(DomesticTaxNumberFromEu(true, true, QString(), QStringLiteral("HU")), QString());
}

TEST(CustomerCardRules, TypeLettersAndTheNamePartsTaken)
{
    // Going to the letter and back also proves that the four letters differ, since two types
    // sharing one could not both return.
    for (int type = 0; type < 4; ++type)
        EXPECT_EQ(PartnerTypeOfLetter(PartnerTypeLetter(type)), type);
    // Values outside the known set fall back instead of failing: a bad number gives a letter, an
    // unknown letter gives type 0.
    EXPECT_EQ(PartnerTypeLetter(-1), QStringLiteral("M"));
    EXPECT_EQ(PartnerTypeOfLetter(QStringLiteral("X")), 0);

    // With force, only an empty card part is taken. Without it, the letter M with two words is
    // taken even over a filled part, while three words or the letter E are not.
    const struct
    {
        bool force;
        QString card, letter;
        int words;
        bool taken;
    } cases[] = {{true, QString(), QStringLiteral("T"), 3, true},
                 {true, QStringLiteral("Kiss"), QStringLiteral("T"), 3, false},
                 {false, QStringLiteral("Kiss"), QStringLiteral("M"), 2, true},
                 {false, QStringLiteral("Kiss"), QStringLiteral("M"), 3, false},
                 {false, QString(), QStringLiteral("E"), 2, false}};
    for (const auto &c : cases)
        EXPECT_EQ(NamePartTaken(c.force, c.card, c.letter, c.words), c.taken) << c.card.toStdString() << c.words;
}

TEST(CustomerCardRules, MonthAndDayDates)
{
    // A fixed day keeps the results independent of the clock, and 2026 is not a leap year, which
    // the 29 February case needs.
    const QDate today(2026, 12, 18);
    EXPECT_EQ(MonthDayDate(0, 5, 17, today), QDate(2026, 5, 17));
    EXPECT_EQ(MonthDayDate(1984, 5, 17, today), QDate(1984, 5, 17));
    // Without a year the current one would be used, but 2026-02-29 does not exist, so the leap
    // year 1976 stands in and the day is kept.
    EXPECT_EQ(MonthDayDate(0, 2, 29, today), QDate(1976, 2, 29));
    EXPECT_EQ(MonthDayDate(0, 0, 0, today), QDate());
    // A missing day is taken from today: month 3 with day 0 becomes 2026-03-18. A missing month,
    // as above, gives a null date.
    EXPECT_EQ(MonthDayDate(0, 3, 0, today), QDate(2026, 3, 18));
    // Only month and day count, so 1984-12-18 matches 2026-12-18, and a null date in the other
    // place does no harm.
    EXPECT_TRUE(BirthdayOrNamedayToday(QDate(1984, 12, 18), QDate(), today));
    EXPECT_TRUE(BirthdayOrNamedayToday(QDate(), QDate(2026, 12, 18), today));
    EXPECT_FALSE(BirthdayOrNamedayToday(QDate(1984, 12, 17), QDate(), today));
}

TEST(CustomerCardRules, PhoneListsSalutationsAndTransmissionTypes)
{
    const QString none = QStringLiteral("NINCS");
    EXPECT_EQ(EndPhoneList(QStringLiteral("+36 1 555 1101"), none), QStringLiteral("+36 1 555 1101;"));
    // A list that already ends with the mark gets no second one, so the function can be applied
    // repeatedly.
    EXPECT_EQ(EndPhoneList(QStringLiteral("+36 1 555 1101;"), none), QStringLiteral("+36 1 555 1101;"));
    // The word for no phone is matched without regard to case and returned as typed, without an
    // end mark.
    EXPECT_EQ(EndPhoneList(QStringLiteral("nincs"), none), QStringLiteral("nincs"));
    EXPECT_EQ(EndPhoneList(QString(), none), QString());

    // Each place where %f stands is filled, not just the first.
    EXPECT_EQ(SalutationOfTemplate(QStringLiteral("Kedves %f! (%l %f)"), QStringLiteral("Márta"), QStringLiteral("Kiss")),
              QStringLiteral("Kedves Márta! (Kiss Márta)"));
    // The placeholders are case-sensitive: capital ones remain in the text.
    EXPECT_EQ(SalutationOfTemplate(QStringLiteral("Tisztelt %L %F"), QStringLiteral("Márta"), QStringLiteral("Kiss")),
              QStringLiteral("Tisztelt %L %F"));

    // A refusal of 0 means accepted. For qiro_to_qiro the type is checked before validation: type
    // 1 without validation gives 1013345, and 1013340 comes only once the type is 2.
    const struct
    {
        const char *key;
        bool validated;
        int type, refusal;
    } cases[] = {{"print", false, 0, 0},
                 {"invoice_notification", false, 2, 1013340},
                 {"invoice_notification", true, 0, 0},
                 {"qiro_to_qiro", true, 2, 0},
                 {"qiro_to_qiro", true, 0, 1013345},
                 {"qiro_to_qiro", false, 1, 1013345},
                 {"qiro_to_qiro", false, 2, 1013340}};
    for (const auto &c : cases)
        EXPECT_EQ(TransmissionTypeRefusal(QString::fromLatin1(c.key), c.validated, c.type), c.refusal)
            << c.key << c.validated << c.type;
}
