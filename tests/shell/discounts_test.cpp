// Discounts and price checks, partner data validation and the tax-code defaults,
// against the reference server and as pure checks.

#include "globaldatafixture.h"

#include "base/jsondoc.h"
#include "base/programerror.h"
#include "controls/zdbctrls.h"
#include "rpc/memtable.h"
#include "shell/neighbourservices.h"

#include <QLineEdit>

namespace {

using shelltest::GlobalDataTest;

// Each case goes through GetItemDiscountValue to the reference server and is checked on both ends:
// the values the caller gets back, and the parameters recorded for GET_DISCOUNT_VALUE.
TEST_F(GlobalDataTest, ItemDiscountsComeFromTheServer)
{
    Tdata_mod &dm = start();
    QLineEdit name;
    const int fleet = dunakanyarId(), kovacs = kovacsJanosId();
    const struct
    {
        // The flags choose the price type sent: p1 gives 1, p4 gives 4, p5 gives 5, and rental
        // with the other three false gives 7. The last case differs from the first only in its
        // group, 1 instead of 0, and that alone turns discount 1 with value 8 into no discount at
        // all.
        int group, article, customer;
        bool p1, p4, p5, noDiscount, rental;
        int priceType, discountId;
        double value, fixed;
        const char *name;
    } cases[] = {
        {0, 1, 0, true, false, false, false, false, 1, 1, 8, 0, "Tavaszi akció"},
        {0, 1, fleet, false, false, true, false, false, 5, 2, 15, 0, "Flottakedvezmény"},
        {0, 3, fleet, false, true, false, false, false, 4, 3, 0, 2890, "Flottakedvezmény"},
        {0, 2, kovacs, false, false, false, false, true, 7, 0, 0, 0, ""},
        {1, 1, 0, true, false, false, false, false, 1, 0, 0, 0, ""}, // the caller's group stands
    };
    for (const auto &c : cases) {
        // None of the cases expects -1, so a result that the call left unwritten fails, even where
        // the expected value is 0.
        int discountId = -1;
        double value = -1, fixed = -1;
        // The old text must be replaced, and in the cases without a discount emptied, so a name
        // from an earlier item cannot stay in the edit.
        name.setText(QStringLiteral("régi"));
        dm.GetItemDiscountValue(c.group, c.article, c.customer, 0, 0, discountId, &name, c.p1, c.p4, c.p5, false,
                                c.noDiscount, value, fixed, false, 0, QString(), 0, c.rental);
        EXPECT_EQ(discountId, c.discountId) << c.article << " " << c.customer;
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_DOUBLE_EQ(fixed, c.fixed);
        EXPECT_EQ(name.text(), QString::fromUtf8(c.name));
        // The price types change from case to case (1, 5, 4, 7, 1), so first() has to be this
        // pass's own call; a log still holding earlier calls would give the wrong one.
        const QJsonObject p = procedureCalls(QStringLiteral("GET_DISCOUNT_VALUE")).first();
        EXPECT_EQ(p.value(QStringLiteral("pricetype")).toInt(), c.priceType);
        // A customer of 0 must travel as an explicit JSON null. A missing key would read as
        // undefined, which is not equal to null, so the parameter has to be present either way.
        EXPECT_EQ(p.value(QStringLiteral("pcus")), c.customer > 0 ? QJsonValue(c.customer) : QJsonValue());
        EXPECT_TRUE(p.value(QStringLiteral("catid")).isNull());
    }
    // No price type and no discount wanted: zeros without asking the server.
    int discountId = 5;
    double value = 5, fixed = 5;
    // The last argument, rental, is true here as well. In the fourth case that flag led to a call
    // with price type 7; with noDiscount set it does not, and the outputs are still reset from 5
    // to 0.
    dm.GetItemDiscountValue(0, 1, fleet, 0, 0, discountId, &name, false, false, false, false, true, value,
                            fixed, false, 0, QString(), 0, true);
    EXPECT_EQ(discountId, 0);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(fixed, 0.0);
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_TRUE(server.requests().isEmpty());
}

// Covers the user's limits: the maximum discount by group, the payment deadline, and the item
// check that compares a price or a percent with such a maximum.
TEST_F(GlobalDataTest, DiscountLimitsAndDeadlinesOfTheUser)
{
    Tdata_mod &dm = start(); // kissa: 10% in general, 12.5% for brakes, 30 days
    // Group 2 has a limit of its own; groups without one, and group 0, fall back to the general
    // limit.
    EXPECT_DOUBLE_EQ(dm.GetMaxDiscountForGroup(2), 12.5);
    EXPECT_DOUBLE_EQ(dm.GetMaxDiscountForGroup(1), 10.0);
    EXPECT_DOUBLE_EQ(dm.GetMaxDiscountForGroup(0), 10.0);

    EXPECT_TRUE(dm.CheckPaymentDeadline(8, 8));
    // The limit is inclusive: 30 days pass without a dialog, while 31 are refused with exactly one
    // message.
    EXPECT_TRUE(dm.CheckPaymentDeadline(8, 30));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_FALSE(dm.CheckPaymentDeadline(8, 31));
    EXPECT_EQ(dialogs.texts.size(), 1);

    // The maximum binds only this discount id. The cases use manual + 1 for a discount of another
    // kind, which passes even at 50 percent.
    const int manual = dm.HandDiscountId();
    const struct
    {
        // onPrice selects the comparison. When true, unit is tested as it stands: 1000 less 10% is
        // 900, so 900 passes and 899.99 fails. When false, percent is first taken off unit: 10%
        // gives 900 and passes, 10.01% gives 899.90 and fails. A quantity of 0 passes whatever the
        // percent, and a unit price equal to given passes below the limit.
        double quantity, list, unit, percent, max;
        int discountId;
        bool onPrice;
        double given;
        bool expected;
    } checks[] = {
        // The discount on the price: the unit price may go down to the list less the maximum.
        {1, 1000, 900, 0, 10, manual, true, 0, true},
        {1, 1000, 899.99, 0, 10, manual, true, 0, false},
        {1, 1000, 899.99, 0, 10, manual + 1, true, 0, true}, // not a manual discount
        {1, 1000, 899.99, 0, 10, manual, true, 899.99, true}, // the price was given so
        {1, 1000, 1000, 0, 0, manual, true, 0, true},
        // The discount percent: the net unit price against the same limit.
        {3, 1000, 1000, 10, 10, manual, false, 0, true},
        {3, 1000, 1000, 10.01, 10, manual, false, 0, false},
        {3, 1000, 1000, 50, 10, manual + 1, false, 0, true},
        {0, 1000, 1000, 50, 10, manual, false, 0, true},
        {7, 333.33, 333.33, 12.5, 12.5, manual, false, 0, true}, // 291.66 both, exactly
    };
    for (const auto &c : checks)
        EXPECT_EQ(dm.CheckItemPriceDiscount(c.quantity, c.list, c.unit, c.percent, c.max, c.discountId, c.onPrice,
                                            c.given),
                  c.expected)
            << c.quantity << " " << c.unit << " " << c.percent << " " << c.onPrice;
}

// The checks are static, so they run without the fixture or a server. The second argument decides
// what a zero price does: true refuses outright, false leaves the decision to the user.
TEST(PriceChecksTest, UnitAndSalePricesAskOrRefuse)
{
    // Records the text of each dialog and supplies the prepared answers, so no window waits for a
    // user.
    shelltest::DialogRecorder dialogs;
    EXPECT_TRUE(Tdata_mod::CheckItemUnitPrice(true, true, 10));
    EXPECT_TRUE(Tdata_mod::CheckItemUnitPrice(false, false, 0));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_FALSE(Tdata_mod::CheckItemUnitPrice(true, true, 0));
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Egységár megadása kötelező!"));
    // The answers are used in order: the first question gets Cancel and refuses the item, the
    // second gets Yes and accepts it.
    dialogs.answers = {mrCancel, mrYes};
    EXPECT_FALSE(Tdata_mod::CheckItemUnitPrice(true, false, 0));
    EXPECT_EQ(dialogs.texts.last(), QStringLiteral("Fiigyelem! A  terméknek nincs meghatározva az eladási ára. "
                                                   "Ennek ellenére felírja a tételt?"));
    EXPECT_TRUE(Tdata_mod::CheckItemUnitPrice(true, false, 0));

    // Emptied so that the comparison at the end covers the document checks only.
    dialogs.texts.clear();
    EXPECT_FALSE(Tdata_mod::CheckDocumentSalePrices(true, true, QStringLiteral("Olajszűrő"), 0));
    dialogs.answers = {mrCancel};
    EXPECT_FALSE(Tdata_mod::CheckDocumentSalePrices(true, false, QStringLiteral("Olajszűrő"), 0));
    EXPECT_TRUE(Tdata_mod::CheckDocumentSalePrices(false, false, QStringLiteral("Olajszűrő"), 0));
    EXPECT_TRUE(Tdata_mod::CheckDocumentSalePrices(true, true, QStringLiteral("Olajszűrő"), 5));
    // Two texts for four calls: the refusal and the question. The other two calls, one with the
    // first argument false and one with a price of 5, must stay silent.
    EXPECT_EQ(dialogs.texts,
              (QStringList{QStringLiteral("Fiigyelem! A Olajszűrő terméknek nincs meghatározva az eladási ára."),
                           QStringLiteral("Fiigyelem! A Olajszűrő terméknek nincs meghatározva az eladási ára. "
                                          "Ennek ellenére elkészíti a bizonylatot?")}));
}

// Catches what partner validation would show to the user. General errors arrive through the
// program error handler and tax number errors through the online invoice message hook, in separate
// lists, so a test can tell which way a message went.
class PartyValidationTest : public GlobalDataTest
{
protected:
    void SetUp() override
    {
        GlobalDataTest::SetUp();
        // The handler is global and captures this fixture, so the earlier one is kept to be put
        // back in TearDown.
        m_previousError = qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
        // Caption, text and size are joined into one string, with height before width, so a window
        // 400 high and 900 wide ends in "|400x900". The two bool arguments are not recorded.
        TNeighbourServices::OnlineInvoiceMessageHook() = [this](const QString &caption, const QString &text,
                                                                bool, bool, int height, int width) {
            invoiceMessages << caption + u'|' + text + u'|' + QString::number(height) + u'x' +
                                   QString::number(width);
        };
    }
    // Global hooks must not outlive the test, as their lambdas refer to the fixture or to locals
    // of the test body. Clearing them here also covers a test that leaves early through an ASSERT.
    void TearDown() override
    {
        qiro::setProgramErrorHandler(m_previousError);
        TNeighbourServices::OnlineInvoiceMessageHook() = {};
        TNeighbourServices::NavOnlineInvoiceActiveHook() = {};
        TNeighbourServices::QueryTaxNumberHook() = {};
        GlobalDataTest::TearDown();
    }
    QStringList programErrors, invoiceMessages;

private:
    qiro::ProgramErrorHandler m_previousError;
};

// One partner document is changed step by step, so each check also carries the changes made before
// it.
TEST_F(PartyValidationTest, TheServerRefusesWithReadableErrors)
{
    Tdata_mod &dm = start();
    qiro::NamedValueDocument partner;
    partner.put(QStringLiteral("iso_country_code"), QStringLiteral("HU"));
    partner.put(QStringLiteral("name"), QStringLiteral("Dunakanyar Flotta Kft."));
    partner.put(QStringLiteral("tax_number"), QStringLiteral("23456789-2-13"));
    partner.put(QStringLiteral("post_code"), QStringLiteral("2000"));
    QVariant reply;
    EXPECT_TRUE(dm.CheckPartyValidation(QVariant::fromValue(partner), reply)) << programErrors.join(u'|').toStdString();
    EXPECT_EQ(JsonReadStr(reply, QStringLiteral("result"), QString()), QStringLiteral("OK"));

    // An empty post code is a general error: it goes to the program error handler, with the
    // server's sentence below the fixed heading.
    partner.put(QStringLiteral("post_code"), QString());
    EXPECT_FALSE(dm.CheckPartyValidation(QVariant::fromValue(partner), reply));
    ASSERT_EQ(programErrors.size(), 1);
    EXPECT_EQ(programErrors.first(), QStringLiteral("Figyelem! A partner adatok validációs hibákat tartalmaznak!\r\n"
                                                    "Kérem ellenőrizze és javítsa alábbi hibás adatokat:\r\n\r\n"
                                                    "Az irányítószám nincs megadva."));
    // The post code is still empty, yet only the tax number window appears and the count of
    // program errors stays at 1.
    partner.put(QStringLiteral("tax_number"), QStringLiteral("2345"));
    EXPECT_FALSE(dm.CheckPartyValidation(QVariant::fromValue(partner), reply));
    EXPECT_EQ(programErrors.size(), 1);
    ASSERT_EQ(invoiceMessages.size(), 1);
    EXPECT_TRUE(invoiceMessages.first().startsWith(
        QStringLiteral("FIGYELEM!!!|Figyelem! A partner adószám adatai validációs hibákat tartalmaznak!")));
    EXPECT_TRUE(invoiceMessages.first().endsWith(QStringLiteral("Az adószám formátuma hibás: 2345|400x900")));

    // Without the interface the check passes without a call.
    serverSql(QStringLiteral("delete from installed_interface where name = 'PartyInterface'"));
    // The partner data is still wrong, so a pass can only come from skipping the check. The calls
    // made above must be out of the log, or the search below would find them.
    server.requests(true);
    EXPECT_TRUE(dm.CheckPartyValidation(QVariant::fromValue(partner), reply));
    EXPECT_TRUE(qiro::test::paramsOf(server.requests(), QStringLiteral("PartyInterface.check_party_validation"))
                    .isEmpty());
}

// An empty text means no error and returns true. Any other text here returns false and is reported
// once, with or without the marker.
TEST(PartyValidationErrorsTest, MarkersDecideTheWindow)
{
    QStringList programErrors;
    const auto previous = qiro::setProgramErrorHandler([&](const QString &m) { programErrors << m; });
    const struct
    {
        const char *text;
        bool expected;
        const char *errors;
    } cases[] = {
        {"", true, nullptr},
        {"ORA-20950: PartyValidationGeneralError:{\"validation_error\":\"N\\u00e9v hi\\u00e1nyzik\"}", false,
         "Név hiányzik"},
        // No (or an empty) "validation_error": the whole text, marker included.
        {"PartyValidationGeneralError:{\"other\":1}", false, "PartyValidationGeneralError:{\"other\":1}"},
        {"PartyValidationGeneralError:{\"validation_error\":\"\"}", false,
         "PartyValidationGeneralError:{\"validation_error\":\"\"}"},
        {"ORA-01017: invalid username/password=titok", false, "ORA-01017: invalid username/password=***"},
    };
    for (const auto &c : cases) {
        programErrors.clear();
        EXPECT_EQ(Tdata_mod::ShowPartyValidationErrors(QString::fromUtf8(c.text)), c.expected) << c.text;
        if (c.errors) {
            ASSERT_EQ(programErrors.size(), 1);
            // Only the end is compared, which leaves room for a heading before the error text.
            EXPECT_TRUE(programErrors.first().endsWith(QString::fromUtf8(c.errors)))
                << programErrors.first().toStdString();
        } else {
            EXPECT_TRUE(programErrors.isEmpty());
        }
    }
    // The handler installed above refers to a local list and must not be called once that list is
    // gone.
    qiro::setProgramErrorHandler(previous);
}

// Walks one customer from unvalidated, through a refused answer, to validated, and checks the rows
// the server stores on the way.
TEST_F(PartyValidationTest, HungarianTaxNumbersAreValidatedBeforeInvoicing)
{
    Tdata_mod &dm = start();
    const int fleet = dunakanyarId();
    serverSql(QStringLiteral("update customer set tax_number_validated = null where cus_id = %1").arg(fleet));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                             "(390, 100, 'customer_validation_tax_number_require_validation', 'F', 'y')"));
    // The parameter was inserted directly into the server's table, so the cached parameters have
    // to be read again before the check can see it.
    dm.ReloadSysParamCache();
    TNeighbourServices::NavOnlineInvoiceActiveHook() = [] { return true; };
    QStringList asked;
    QString answer = QStringLiteral("False");
    // Both locals are captured by reference: asked counts the questions, and a later assignment to
    // answer changes what the next question returns.
    TNeighbourServices::QueryTaxNumberHook() = [&](const QString &number) {
        asked << number;
        return answer;
    };
    // The tax authority gives the server the same answers as the window, first "not valid".
    serverSql(QStringLiteral("update nav_taxpayer set validity = 'FALSE' where taxpayer_id = '23456789'"));
    EXPECT_FALSE(dm.CheckPartnerTaxDataForInvoice(fleet, false));
    // The hook receives the full tax number, while the nav_taxpayer rows are keyed by its first
    // eight digits, 23456789.
    EXPECT_EQ(asked, QStringList{QStringLiteral("23456789-2-13")});
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Az adószám validálása folyik!")});
    // A refused check is stored too, with status 2; the accepted one further down brings status 3.
    EXPECT_EQ(serverRow(QStringLiteral("select validation_status_id, manual_flag, validation_result "
                                       "from customer_validation")),
              (QJsonArray{2, QStringLiteral("Y"), QStringLiteral("Dunakanyar Flotta Kft.")}));
    // The two answers differ in form as well: plain text "False" before, a JSON object now.
    answer = QStringLiteral("{\"valid\":true}");
    serverSql(QStringLiteral("update nav_taxpayer set validity = 'TRUE' where taxpayer_id = '23456789'"));
    EXPECT_TRUE(dm.CheckPartnerTaxDataForInvoice(fleet, false));
    EXPECT_EQ(serverRow(QStringLiteral("select max(validation_status_id) from customer_validation")),
              (QJsonArray{3}));
    // Validated now: no second question to the tax authority; skipped: none at all.
    EXPECT_TRUE(dm.CheckPartnerTaxDataForInvoice(fleet, false));
    EXPECT_TRUE(dm.CheckPartnerTaxDataForInvoice(fleet, true));
    // Four checks but two questions: the refused one and the accepted one.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(programErrors.isEmpty());
}

// Checks which code is chosen for an empty lookup and that a code already chosen is kept.
TEST_F(GlobalDataTest, DefaultTaxCodeFillsAnEmptyLookup)
{
    Tdata_mod &dm = start();
    // The list holds ids 1, 3 and 6. Id 2 is left out so that one case can ask for a default the
    // lookup does not have.
    shelltest::LookupOverRows lookup(QStringLiteral("tax_id"), QStringLiteral("code"),
                                     {{1, QStringLiteral("27")}, {3, QStringLiteral("5")}, {6, QStringLiteral("25")}});
    TZDBLookupComboBox &combo = lookup.combo;

    const struct
    {
        // With useGiven, given wins over defaultId: 3 is set although the default is 1. An invalid
        // date leaves the default as it is, while June 2011 turns id 1 into id 6, the 25 code.
        QVariant start;
        bool useGiven;
        int given, defaultId;
        QDate date;
        QVariant expected;
        int taxIdAfter;
    } cases[] = {
        {QVariant(), false, 0, 1, QDate(2024, 3, 1), 1, 9},
        {QVariant(), false, 0, 1, QDate(2011, 6, 1), 6, 9}, // 27% not yet: the code it replaced
        {QVariant(), false, 0, 1, QDate(), 1, 9},
        {QVariant(), true, 3, 1, QDate(2024, 3, 1), 3, 9},
        {QVariant(), false, 0, 2, QDate(2024, 3, 1), QVariant(), 0}, // not in the list
        {QVariant(3), false, 0, 1, QDate(2024, 3, 1), 3, 9}, // a chosen code stays
    };
    for (const auto &c : cases) {
        // The lookup is shared by all cases, so each pass sets its own starting key; a null key
        // makes it empty again.
        combo.SetKeyValue(c.start);
        // 9 is not an id in the list, so finding it afterwards shows that taxId was left alone.
        // Only the default missing from the list sets it to 0.
        int taxId = 9;
        dm.SetDefaultTaxCode(c.useGiven, c.given, c.defaultId, c.date, &combo, taxId);
        EXPECT_EQ(combo.KeyValue(), c.expected) << c.defaultId << " " << c.date.toString().toStdString();
        EXPECT_EQ(taxId, c.taxIdAfter);
    }
}

} // namespace
