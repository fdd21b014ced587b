// The card's checks before a write and the write's parameters, as tables.

#include "partners/partnerchecks.h"
#include "partners/partnerwriteparams.h"

#include <gtest/gtest.h>

using namespace qiro::partners;

namespace {

// Handed to ServerValidationLines as its text lookup: it drops the number and returns the text it
// was given, so the expected lines hold the texts passed in by the code under test, not
// translations.
QString plainText(int, const QString &text)
{
    return text;
}

// Returns the value of the named parameter, or the marker "<not sent>" when findParam gives null.
// The marker keeps an absent parameter apart from one that is sent with no value, which comes back
// as an invalid QVariant.
QVariant paramValue(const qiro::Params &params, const char *name)
{
    const qiro::Param *p = params.findParam(QString::fromLatin1(name));
    return p ? p->value : QVariant(QStringLiteral("<not sent>"));
}

} // namespace

// Rows trace the limit: KOVACSPETER to KOVACSPAL is 2 + 2 = 4, so nothing is asked. KOVACSPETER to
// SZABOPETER is one shorter with ten places differing, 11 in all, so it asks. From AUTOKFT, 7
// letters, to the 22 of the last row the length alone gives 15. The row with an empty loaded name
// is also 5 apart, yet must not ask: a name filled in for the first time is no change.
TEST(PartnerChecks, NameChangeAsksFromFiveDifferences)
{
    const struct
    {
        const char *loaded, *edited, *oldForm, *newForm;
        bool asks;
    } cases[] = {
        {"Kovács Péter", " Kovács Péter ", "KOVACSPETER", "KOVACSPETER", false},
        {"", "Bárki", "", "BARKI", false},
        {"Kovács Péter", "Kovács Pál", "KOVACSPETER", "KOVACSPAL", false},    // 2 shorter + 2 differ
        {"Kovács Péter", "Szabó Péter", "KOVACSPETER", "SZABOPETER", true},
        {"Kovács Péter", "Kovács Petra", "KOVACSPETER", "KOVACSPETRA", false}, // 0 + 2 differ
        {"Autó Kft.", "Autóház Keleti Szalon Kft.", "AUTOKFT", "AUTOHAZKELETISZALONKFT", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edited);
        EXPECT_EQ(NameChangeNeedsQuestion(QString::fromUtf8(c.loaded), QString::fromUtf8(c.edited),
                                          QString::fromUtf8(c.oldForm), QString::fromUtf8(c.newForm)),
                  c.asks);
    }
    // Case is ignored: only the fourth letter differs, so the distance is 1, where a
    // case-sensitive count would give 4.
    EXPECT_EQ(NameChangeDistance(QStringLiteral("ABCD"), QStringLiteral("abcx")), 1);
}

TEST(PartnerChecks, RequiredAndRecommendedFieldsFollowTheirParametersAndVisibility)
{
    TPartnerCheckValues v;
    v.type = 0;
    v.fullName = QStringLiteral("Teszt Elek");
    v.mobile = QStringLiteral("+36 30 111 2222;");
    v.taxNumber = QString();
    // Plays the parameter store: 3 puts an empty field on the required list, 2 on the recommended
    // list, and 0 on neither.
    const auto params = [](const QString &p) {
        if (p == QLatin1String("cus_required_field_cus_city"))
            return 3;
        if (p == QLatin1String("cus_required_field_cus_postcode") || p == QLatin1String("cus_required_field_cus_tax_number"))
            return 2;
        if (p == QLatin1String("cus_required_field_cus_email"))
            return 3;
        return 0;
    };
    // The e-mail is empty and has level 3 like the city, but it is reported as not visible. It
    // must therefore stay out of the required list checked below.
    v.visible = [](const QString &label) { return label != QLatin1String("E-mail"); };
    QStringList required, recommended;
    CollectRequiredFields(RequiredPartnerFields(v, false), params, required, recommended);
    EXPECT_EQ(required, QStringList{QStringLiteral("Város")});
    // The tax number is not asked of a private person.
    EXPECT_EQ(recommended, QStringList{QStringLiteral("Irányítószám")});

    // A contact has none; a quick entry only the name and a phone of any kind.
    v.type = 3;
    // Both lists are reused, so they are emptied to make sure that the next check sees the result
    // of the second call alone.
    required.clear();
    recommended.clear();
    CollectRequiredFields(RequiredPartnerFields(v, false), params, required, recommended);
    EXPECT_TRUE(required.isEmpty() && recommended.isEmpty());
    v.mobile.clear();
    // A name made of spaces counts as missing. With the mobile cleared too, the quick entry must
    // report both, the phone first, although the lambda above answers 0 for every parameter
    // outside its four names.
    v.fullName = QStringLiteral("  ");
    CollectRequiredFields(RequiredPartnerFields(v, true), params, required, recommended);
    EXPECT_EQ(required, (QStringList{QStringLiteral("Telefon"), QStringLiteral("Teljes név")}));
}

TEST(PartnerChecks, ConsentMobileAndTransferRules)
{
    // A text of one space counts as no contact. The result is the number of the message to show,
    // and 0 means there is nothing to object to, as in the third call, where one filled contact is
    // enough.
    EXPECT_EQ(ConsentContactsMessage(true, false, QStringLiteral(" "), {}, {}, {}), 4300624);
    EXPECT_EQ(ConsentContactsMessage(false, true, {}, {}, {}, {}), 4300625);
    EXPECT_EQ(ConsentContactsMessage(false, true, {}, {}, QStringLiteral("1"), {}), 0);
    // The closing semicolon does not count as a second number: one entry with its separator
    // passes, two entries do not.
    EXPECT_FALSE(TooManyMobiles(QStringLiteral("+36 30 111 2222;"), QStringLiteral("NINCS")));
    EXPECT_TRUE(TooManyMobiles(QStringLiteral("+36 30 111 2222;+36 20 333 4444;"), QStringLiteral("NINCS")));
    EXPECT_FALSE(TooManyMobiles(QStringLiteral("nincs"), QStringLiteral("NINCS")));
    // Four limits that are all unsettled. The same array gives true with 2 as the last argument,
    // but false with 1 or with the first flag off, so these arguments alone can switch the rule
    // off.
    TCreditLimitState open[4] = {{true, false, 0}, {true, false, 0}, {true, false, 0}, {true, false, 0}};
    EXPECT_TRUE(TransferCreditLimitMissing(open, true, true, 2));
    EXPECT_FALSE(TransferCreditLimitMissing(open, true, true, 1));
    EXPECT_FALSE(TransferCreditLimitMissing(open, false, true, 2));
    // Each entry is settled in a different way: a non-zero number, the first flag off, the second
    // flag on. A limit is open only with the first flag on, the second off and the number 0, hence
    // -1 from the search below.
    TCreditLimitState settled[4] = {{true, false, 5}, {false, false, 0}, {true, true, 0}, {true, false, 1}};
    EXPECT_FALSE(TransferCreditLimitMissing(settled, true, true, 2));
    // The refusal names the first limit still to fill in.
    EXPECT_EQ(FirstUnsettledCreditLimit(open), 0);
    EXPECT_EQ(FirstUnsettledCreditLimit(settled), -1);
    // Entry 0 is skipped because its first flag is off, so the search stops at index 1 and does
    // not reach the equally open entry 2.
    TCreditLimitState stockOpen[4] = {{false, false, 0}, {true, false, 0}, {true, false, 0}, {true, true, 0}};
    EXPECT_EQ(FirstUnsettledCreditLimit(stockOpen), 1);
    // The first three entries are each settled for another reason, which makes the search go to
    // the last index, 3.
    TCreditLimitState vehicleOpen[4] = {{true, true, 0}, {false, false, 0}, {true, false, 2}, {true, false, 0}};
    EXPECT_EQ(FirstUnsettledCreditLimit(vehicleOpen), 3);
    // The first argument selects the rule: with 0 it applies here while the second argument is
    // true, with 1 the second argument must be false, and with 3 it applies with the third
    // argument true.
    EXPECT_TRUE(PdpStatementRuleApplies(0, true, false));
    EXPECT_FALSE(PdpStatementRuleApplies(1, true, false));
    EXPECT_TRUE(PdpStatementRuleApplies(1, false, false));
    EXPECT_FALSE(PdpStatementRuleApplies(2, false, false));
    EXPECT_TRUE(PdpStatementRuleApplies(3, false, true));
}

TEST(PartnerChecks, ServerValidationCodesBecomeCriticalAndWarningLines)
{
    // One list covers four cases: the repeated 20006E gives a single line, the ending E or W
    // decides between critical and warning, order is kept, and 99999E yields no line at all.
    const TServerValidationLines lines =
        ServerValidationLines(QStringLiteral("20006E,20028W,20006E,20030E,99999E"), plainText);
    EXPECT_EQ(lines.critical, (QStringList{QStringLiteral(" - Irányítószám - Nem csak számokat tartalmaz"),
                                           QStringLiteral(" - E-mail - Nem valós e-mail cím")}));
    EXPECT_EQ(lines.warnings, QStringList{QStringLiteral(" - Mobil/Telefon/Telefax - Nem csak számokat tartalmaz")});
    EXPECT_TRUE(ServerValidationLines(QString(), plainText).critical.isEmpty());
}

TEST(PartnerChecks, DuplicateQueriesCompareAnotherPartnerOnly)
{
    const std::vector<TDuplicateCheck> &checks = DuplicateChecks();
    // An assertion that stops the test, because checks[10] is read below and would be out of range
    // in a shorter table.
    ASSERT_EQ(checks.size(), 11u);
    // simplified() folds line breaks and repeated spaces, so only the wording of the statement is
    // compared, not its layout. This check leaves the search to a server function, which gets the
    // partner's own id as :pid.
    EXPECT_EQ(DuplicateQuery(checks[0]).join(QLatin1Char(' ')).simplified(),
              QStringLiteral("SELECT cus_id, cus_name, cus_city, cus_address, synonym_name FROM customer WHERE cus_id = "
                             "get_synonym_customer(:pid,:pname,:pcity,:paddress) AND ROWNUM <= 1"));
    // A plain column check has to exclude the partner's own row by cus_id, or saving an unchanged
    // card would find itself. One hit is enough, hence the ROWNUM limit.
    EXPECT_EQ(DuplicateQuery(checks[10]).join(QLatin1Char(' ')).simplified(),
              QStringLiteral("SELECT cus_id, cus_name, cus_city, cus_address, cus_code FROM customer WHERE cus_code = "
                             ":pCUS_CODE AND cus_id <> :pCUS_ID AND ROWNUM <= 1"));
}

TEST(PartnerWriteParams, TypesBlankWhatDoesNotBelongToThem)
{
    // The card is filled with values of a firm and of a person at once, so that each type has
    // something to blank.
    TPartnerCardValues card;
    card.fullName = QStringLiteral(" Autóház Kelet Kft. ");
    card.salutation = QStringLiteral("Tisztelt");
    card.forename = QStringLiteral("Péter");
    card.exciseNumber = QStringLiteral("HU123");
    card.birthday = QDate(1975, 3, 12);
    card.birthdayWithYear = false;
    card.titleId = 1;
    card.vip = -1;
    TPartnerWriteContext ctx;
    ctx.cusId = 104;
    // Blanked texts are sent as a single space and blanked ids or months as -1, not left out. With
    // birthdayWithYear false, a person's month is still sent as 3, while the date itself becomes
    // 1899-12-30 in place of 1975-03-12.
    const struct
    {
        int type;
        const char *name;
        QVariant expected;
    } cases[] = {
        {2, "pCUS_FIRM_FLG", QStringLiteral("T")},
        {2, "psalutation", QStringLiteral(" ")},
        {2, "pforename", QStringLiteral(" ")},
        {2, "pcus_gender", QStringLiteral(" ")},
        {2, "pcus_title_id", -1},
        {2, "pbirthday_month", -1},
        {2, "pEXCISE_NUMBER", QStringLiteral("HU123")},
        {2, "pcus_name", QStringLiteral("Autóház Kelet Kft.")},
        {0, "pCUS_FIRM_FLG", QStringLiteral(" ")},
        {0, "pforename", QStringLiteral("Péter")},
        {0, "pEXCISE_NUMBER", QStringLiteral(" ")},
        {0, "pcus_gender", QStringLiteral("M")},
        {0, "pcus_title_id", 1},
        {0, "pbirthday_month", 3},
        {0, "pBIRTH_DATE", QDate(1899, 12, 30).startOfDay()},
        {0, "pvip", QStringLiteral("0")},
        {0, "pcommit", QStringLiteral("y")},
        {0, "pinv_transmission_type", QStringLiteral("<not sent>")},
        {0, "paddr_district", QStringLiteral("<not sent>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + c.name);
        // The card is shared by the rows and only its type changes, so any difference between the
        // results comes from the type.
        card.type = c.type;
        EXPECT_EQ(paramValue(PartnerWriteParams(card, ctx), c.name), c.expected);
    }
}

// A user without the credit right cannot turn a stored limit of 0 into "no limit".
TEST(PartnerWriteParams, CreditAmountsByRightSwitchAndLoadedValue)
{
    // The disabled switch wins over the amount: 500 goes out as -1. An amount of 500 is sent even
    // without the right. A 0 without the right is sent only if 0 was loaded; with nothing loaded
    // the parameter is there but has no value.
    const struct
    {
        bool disabled;
        double amount;
        std::optional<double> loaded;
        bool right;
        QVariant expected;
    } cases[] = {
        {true, 500, 500.0, true, -1.0},         {false, 500, std::nullopt, false, 500.0},
        {false, 0, std::nullopt, true, 0.0},    {false, 0, std::nullopt, false, QVariant()},
        {false, 0, 0.0, false, 0.0},
    };
    for (const auto &c : cases) {
        // A new card and context for each row keep the loaded value and the right of one row from
        // reaching the next.
        TPartnerCardValues card;
        card.stockCredit = {c.disabled, c.amount, c.loaded};
        TPartnerWriteContext ctx;
        ctx.hasCreditRight = c.right;
        const qiro::Params p = PartnerWriteParams(card, ctx);
        EXPECT_EQ(paramValue(p, "pSTOCK_CREDIT_AMOUNT"), c.expected) << c.amount << " " << c.right;
        EXPECT_EQ(paramValue(p, "pSTOCK_CREDIT_DISABLED"), c.disabled ? QStringLiteral("y") : QStringLiteral(" "));
    }
}
