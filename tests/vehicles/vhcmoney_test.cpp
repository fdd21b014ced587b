// The money and partner rules of vehicle deals that need no server: the three-currency
// conversion, net and gross, which sale direction fits a partner, which partner fields a
// required-field check looks at, the discount radio codes, the columns the one-column
// helpers accept, and the SQL texts of the option lists.

#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/core/vhcmoney.h"
#include "vehicles/sales/core/vhcrules.h"
#include "vehicles/sales/dmvhc.h"

#include <gtest/gtest.h>

namespace {

using qiro::Decimal;
using namespace qiro::vhc;

// Builds decimals from text, so amounts such as 0.0025 are exact and don't pass through a binary
// floating-point value. The text is read as Latin-1.
Decimal dec(const char *text)
{
    return Decimal::FromString(QString::fromLatin1(text));
}

// Ids used by the cases of this file; HUF is passed as the local currency in all conversions here.
constexpr int HUF = 1, EUR = 2, USD = 3;

// One row of the conversion table. The cases fill it by position, so the order of the fields must
// not change without them. missing is the id of the currency whose rate is lacking, 0 when the
// conversion succeeds.
struct ConversionCase
{
    const char *name;
    int contracted;
    const char *amount, *contractedRate;
    int invoiced;
    const char *invoicedRate;
    int invoicedDecimals, mode;
    bool ok;
    const char *local, *invoicedAmount;
    int missing;
};

// Converts a contracted amount into the local and the invoiced currency and checks both, along
// with the currency to blame when a rate is missing. A failed conversion returns zero for both
// amounts, even where one of them could have been worked out.
TEST(VhcCurrencyConversion, FollowsTheEightStepsOfTheDealAmount)
{
    // Mode 0 asks for both amounts, 1 for the local one and 2 for the invoiced one; the amount not
    // asked for stays 0. Mode 2 needs no rate when both currencies are the same, while mode 0
    // does, for the local amount. Example: 10000.55 at 400.5 is 4005220.275, rounded to 4005220
    // because the local currency has no decimals, while the invoiced amount stays 10000.55. A zero
    // amount succeeds before currencies or rates are looked at.
    const ConversionCase cases[] = {
        {"zero amount, unknown currencies", 77, "0", "0", 78, "0", 2, 0, true, "0", "0", 0},
        {"all local", HUF, "1234567.5", "0", HUF, "0", 0, 0, true, "1234568", "1234568", 0},
        {"same foreign, both", EUR, "10000.55", "400.5", EUR, "400.5", 2, 0, true, "4005220", "10000.55", 0},
        {"same foreign, local only", EUR, "10000", "400", EUR, "400", 2, 1, true, "4000000", "0", 0},
        {"same foreign, invoiced only, no rate", EUR, "10000", "0", EUR, "0", 2, 2, true, "0", "10000", 0},
        {"same foreign, mode 0, no rate", EUR, "10000", "0", EUR, "0", 2, 0, false, "0", "0", EUR},
        {"foreign to local", EUR, "100.5", "401.25", HUF, "0", 0, 0, true, "40326", "40326", 0},
        {"foreign to local, no rate", EUR, "100", "0", HUF, "1", 0, 0, false, "0", "0", EUR},
        {"local to foreign", HUF, "1000000", "0", EUR, "400", 2, 0, true, "1000000", "2500", 0},
        {"local to foreign, no rate", HUF, "1000000", "0", EUR, "0", 2, 0, false, "0", "0", EUR},
        // 999.99 USD at 366.666 is 366662.33 local, rounded to 366662; the invoiced EUR
        // comes from the rounded local amount: 366662 / 395.5 = 927.08 (not 927.09).
        {"three currencies from the rounded local", USD, "999.99", "366.666", EUR, "395.5", 2, 0, true,
         "366662", "927.08", 0},
        {"three currencies, contracted rate missing first", USD, "10", "0", EUR, "0", 2, 0, false, "0", "0",
         USD},
        {"three currencies, invoiced rate missing", USD, "10", "360", EUR, "0", 2, 0, false, "0", "0", EUR},
    };
    for (const ConversionCase &c : cases) {
        TVhcConversionInput in;
        in.contractedCurrencyId = c.contracted;
        in.amount = dec(c.amount);
        in.contractedRate = dec(c.contractedRate);
        in.invoicedCurrencyId = c.invoiced;
        in.invoicedRate = dec(c.invoicedRate);
        in.invoicedDecimals = c.invoicedDecimals;
        in.localCurrencyId = HUF;
        in.localDecimals = 0;
        in.mode = c.mode;
        const TVhcConversionResult r = ConvertVhcCurrency(in);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.local, dec(c.local)) << c.name << ": " << r.local.ToString().toStdString();
        EXPECT_EQ(r.invoiced, dec(c.invoicedAmount)) << c.name << ": " << r.invoiced.ToString().toStdString();
        EXPECT_EQ(r.missingRateCurrencyId, c.missing) << c.name;
    }
}

// A decimals value of 3 does not mean three places but rounding to the nearest half unit, and it
// applies to the invoiced and the local currency alike.
TEST(VhcCurrencyConversion, ThreeDecimalsRoundToWholeOrHalfUnits)
{
    struct Case
    {
        int contracted;
        const char *amount, *contractedRate;
        int invoiced;
        const char *invoicedRate;
        int invoicedDecimals, localDecimals;
        const char *local, *invoicedAmount;
    };
    // The fourth case lies exactly on a quarter, 40205.25, and goes up to 40205.5. It also shows
    // that an amount invoiced in the local currency is the rounded local amount: invoicedDecimals
    // is 0 there, yet the half unit stays.
    const Case cases[] = {
        // 408200 / 408 = 1000.4902: half a unit, not 1000.49.
        {HUF, "408200", "0", EUR, "408", 3, 0, "408200", "1000.5"},
        // 408050 / 408 = 1000.1225: below a quarter, down to the whole unit.
        {HUF, "408050", "0", EUR, "408", 3, 0, "408050", "1000"},
        // 408310 / 408 = 1000.7598: three quarters and more, up to the next unit.
        {HUF, "408310", "0", EUR, "408", 3, 0, "408310", "1001"},
        // A local currency kept in half units: 100.2 × 401.25 = 40205.25 becomes 40205.5.
        {EUR, "100.2", "401.25", HUF, "0", 0, 3, "40205.5", "40205.5"},
        // Two decimals stay two decimals.
        {HUF, "408200", "0", EUR, "408", 2, 0, "408200", "1000.49"},
    };
    for (const Case &c : cases) {
        TVhcConversionInput in;
        in.contractedCurrencyId = c.contracted;
        in.amount = dec(c.amount);
        in.contractedRate = dec(c.contractedRate);
        in.invoicedCurrencyId = c.invoiced;
        in.invoicedRate = dec(c.invoicedRate);
        in.invoicedDecimals = c.invoicedDecimals;
        in.localCurrencyId = HUF;
        in.localDecimals = c.localDecimals;
        const TVhcConversionResult r = ConvertVhcCurrency(in);
        // The amounts mean nothing if the conversion failed, so the test stops at the first such
        // case.
        ASSERT_TRUE(r.ok) << c.amount;
        EXPECT_EQ(r.local, dec(c.local)) << c.amount << ": " << r.local.ToString().toStdString();
        EXPECT_EQ(r.invoiced, dec(c.invoicedAmount)) << c.amount << ": " << r.invoiced.ToString().toStdString();
    }
}

// An inverse rate says how much foreign currency one local unit is worth, so the direction that
// normally multiplies has to divide.
TEST(VhcCurrencyConversion, InverseRatesDivideAndNoRateEverDividesByZero)
{
    TVhcConversionInput in;
    in.contractedCurrencyId = EUR;
    in.amount = dec("800");
    in.contractedRate = dec("0.0025");
    in.invoicedCurrencyId = HUF;
    in.localCurrencyId = HUF;
    in.inverseRate = true;
    // 800 / 0.0025 = 320000. A plain multiplication would give 2.
    EXPECT_EQ(ConvertVhcCurrency(in).local, dec("320000"));
    // These are the two combinations that divide: from a currency with an inverse rate, and to a
    // currency with a normal one. A zero rate gives zero in both.
    EXPECT_EQ(VhcFromCurrency(dec("800"), Decimal(), true), Decimal());
    EXPECT_EQ(VhcToCurrency(dec("800"), Decimal(), false), Decimal());
}

// Net is gross × 100 / (100 + percent) and gross is net × (100 + percent) / 100. The last case,
// 100.01 at 27 percent, keeps all four decimals of 127.0127, so rounding is up to the caller. At
// zero percent the amount is unchanged.
TEST(VhcNetAndGross, ComeFromThePercentUnrounded)
{
    EXPECT_EQ(VhcNetFromGross(Decimal(125), Decimal(25)), Decimal(100));
    EXPECT_EQ(VhcGrossFromNet(Decimal(100), Decimal(25)), Decimal(125));
    EXPECT_EQ(VhcNetFromGross(dec("1000"), Decimal()), dec("1000"));
    EXPECT_EQ(VhcGrossFromNet(dec("100.01"), Decimal(27)), dec("127.0127"));
}

// A partner's data with a sale direction, filled by position. refusal is the id of the text that
// explains why the direction does not fit, 0 when it fits.
struct DirectionCase
{
    int exportType;
    bool foreign, company, eu;
    const char *euTax, *thirdTax, *warehouse, *group;
    int refusal;
};

// The check returns the first reason that applies, so the order of the tests is part of the
// result, not only whether the direction is refused.
TEST(VhcSaleDirection, FitsThePartnersTaxDataOrNamesWhy)
{
    // For direction 2 the rows take away one condition at a time: foreign, company, EU member, EU
    // tax number, each with its own text. The row outside the EU also lacks the tax number and
    // still gets the EU text, so membership is tested first. Directions 4 and 5 turn a tax number
    // into a reason for refusal: 4 refuses a company that has a third-country number, 5 a private
    // person who has an EU one.
    const DirectionCase cases[] = {
        {1, false, false, false, "", "", "", "", 0},
        {8, false, false, false, "", "", "", "", 0},
        {2, false, true, true, "DE123", "", "", "", 2205984},
        {2, true, false, true, "DE123", "", "", "", 2205986},
        {2, true, true, true, "", "", "", "", 2205987},
        {2, true, true, true, "DE123", "", "", "", 0},
        {2, true, true, false, "", "", "", "", 2205985},
        {3, true, true, true, "", "", "", "", 2205988},
        {3, true, true, false, "", "", "", "", 2205991},
        {3, true, true, false, "", "CH-555", "", "", 0},
        // A foreign private person with a tax number may buy for export; a company with one may not.
        {4, true, false, false, "", "CH-555", "", "", 0},
        {4, true, true, false, "", "CH-555", "", "", 2205992},
        {4, true, true, false, "", "", "", "", 0},
        {5, true, false, true, "", "", "", "", 0},
        {5, true, false, true, "AT999", "", "", "", 2205990},
        {5, true, false, false, "", "", "", "", 2205985},
        {6, false, true, false, "", "", "", "", 1012961},
        {6, false, true, false, "", "", "Budapest, Raktár u. 1.", "", 0},
        {7, false, true, false, "", "", "", "17781234", 0},
        {7, false, true, false, "", "", "", "17789999", 4300621},
        {7, false, true, false, "", "", "", "", 4300621},
    };
    for (const DirectionCase &c : cases) {
        TSaleDirectionPartner p;
        p.foreign = c.foreign;
        p.company = c.company;
        p.euMember = c.eu;
        p.euTaxNumber = QString::fromUtf8(c.euTax);
        p.thirdCountryTaxNumber = QString::fromUtf8(c.thirdTax);
        p.taxWarehousePlace = QString::fromUtf8(c.warehouse);
        p.groupTaxNumber = QString::fromUtf8(c.group);
        // The third argument is the seller's own group number. Direction 7 fits only when the
        // partner's number equals it, so 17789999 is refused like an empty one.
        EXPECT_EQ(CheckSaleDirection(c.exportType, p, QStringLiteral("17781234")).textId, c.refusal)
            << "export type " << c.exportType << ", group " << c.group;
    }
    // With no own group number, no partner passes direction 7.
    TSaleDirectionPartner group;
    group.groupTaxNumber = QStringLiteral("17781234");
    EXPECT_EQ(CheckSaleDirection(7, group, QString()).textId, 4300621);
}

// Whether a field is required depends on the partner's type and, for the phone fields, on the
// other numbers already given.
TEST(VhcRequiredFields, AreLookedAtByThePartnersTypeAndPhones)
{
    // An unknown code also gives false, so a false result alone does not prove that the field
    // exists. The loops below therefore check each code with a true result as well.
    auto applies = [](int code, const char *type, const char *phone, const char *mobile, const char *fax) {
        const TCusRequiredField *f = FindCusRequiredField(code);
        return f && CusRequiredFieldApplies(*f, QString::fromLatin1(type), QString::fromLatin1(phone),
                                            QString::fromLatin1(mobile), QString::fromLatin1(fax));
    };
    for (int personal : {25, 26, 39, 40, 41, 42, 49, 50, 51, 52}) {
        EXPECT_FALSE(applies(personal, "T", "", "", "")) << personal;
        EXPECT_TRUE(applies(personal, "M", "", "", "")) << personal;
        EXPECT_TRUE(applies(personal, "E", "", "", "")) << personal;
    }
    for (int tax : {27, 28, 29}) {
        EXPECT_FALSE(applies(tax, "M", "", "", "")) << tax;
        EXPECT_TRUE(applies(tax, "T", "", "", "")) << tax;
    }
    // The three phone fields stand in for one another: a fax number alone is enough to drop the
    // demand for all of them. A phone that holds only a blank counts as missing.
    for (int phone : {20, 21, 22}) {
        EXPECT_FALSE(applies(phone, "M", "", "", "+36 1 234 5678")) << phone;
        EXPECT_TRUE(applies(phone, "M", " ", "", "")) << phone;
    }
    EXPECT_TRUE(applies(13, "T", "", "", ""));
    EXPECT_EQ(FindCusRequiredField(14), nullptr);
    EXPECT_STREQ(FindCusRequiredField(27)->column, "TAX_NUMBER");
}

// Covers small look-ups that turn codes into positions or columns. Those for columns accept fixed
// names only, and anything else is refused or gives an empty text.
TEST(VhcRadioAndColumns, CodesAndFixedListsHoldTheirValues)
{
    EXPECT_EQ(PnbRadioIndex(QStringLiteral("N")), 1);
    EXPECT_EQ(PnbRadioIndex(QStringLiteral("B")), 2);
    // Unknown and empty codes fall back to index 0, which is percent. In the other direction -1,
    // Qt's value for no checked button, gives P.
    EXPECT_EQ(PnbRadioIndex(QStringLiteral("X")), 0);
    EXPECT_EQ(PnbRadioIndex(QString()), 0);
    EXPECT_EQ(PnbRadioCode(-1), QStringLiteral("P"));
    EXPECT_EQ(PnbRadioCode(2), QStringLiteral("B"));

    EXPECT_TRUE(IsVehicleOrderUpdateColumn(QStringLiteral("gk_round_type")));
    // The whole text has to be a column name; starting with a valid one is not enough.
    EXPECT_FALSE(IsVehicleOrderUpdateColumn(QStringLiteral("gk_round_type = 1, customer_id")));
    // The deal's own key is never written as a field (the customer status is, by the bulk status change).
    EXPECT_FALSE(IsVehicleOrderUpdateColumn(QStringLiteral("own_order_number")));
    // Reading and writing have separate lists of names, so a column allowed in one must not be
    // assumed to be in the other.
    EXPECT_TRUE(IsVehicleOrderReadExpression(QStringLiteral("customer_status")));
    EXPECT_FALSE(IsVehicleOrderReadExpression(QStringLiteral("(select password_hash from users)")));
    EXPECT_TRUE(IsVhcNegotiationUpdateColumn(QStringLiteral("MEMO")));
    EXPECT_FALSE(IsSqlAlias(QStringLiteral("x from users --")));
    EXPECT_EQ(VhcCommissionColumn(QStringLiteral("vhc_claim_type_tpi_comm")),
              QStringLiteral("INS_TPI_COMMISSION_AMOUNT"));
    // A claim type without a commission column gives an empty name, which the caller has to test
    // before using it in SQL.
    EXPECT_EQ(VhcCommissionColumn(QStringLiteral("vhc_claim_type_other")), QString());
}

// The column goes into the call as it stands and the two texts as quoted literals. A single quote
// inside a text is doubled, so the second example stays one literal up to its last quote. An alias
// before the column is accepted; anything that is not a plain column gives an empty text and no
// call at all.
TEST(VhcBmiPriceCall, QuotesItsTextsAndTakesOnlyAColumn)
{
    EXPECT_EQ(FormatBmiPriceValueCall(QStringLiteral("a.OWN_ORDER_NUMBER"), QStringLiteral("Garancia be"),
                                      QStringLiteral("U")),
              QStringLiteral("VHC_PRICE_PCK.VHC_BMI_PRICE_VALUE(1, a.OWN_ORDER_NUMBER, 'Garancia be', 'U')"));
    EXPECT_EQ(FormatBmiPriceValueCall(QStringLiteral("OWN_ORDER_NUMBER"),
                                      QStringLiteral("O'Neil') from users --"), QStringLiteral("U")),
              QStringLiteral(
                  "VHC_PRICE_PCK.VHC_BMI_PRICE_VALUE(1, OWN_ORDER_NUMBER, 'O''Neil'') from users --', 'U')"));
    EXPECT_EQ(FormatBmiPriceValueCall(QStringLiteral("1); drop table car; --"), QStringLiteral("x"),
                                      QStringLiteral("U")),
              QString());
}

// The SQL text a builder returned, with what is expected of it. An empty contains or lacks means
// that nothing is checked for it.
struct BuilderCase
{
    const char *name;
    TVhcSqlText text;
    QStringList params;
    const char *contains, *lacks;
};

// A builder adds a condition and its parameter together, so the parameter list has to match the
// text exactly: a missing value, such as id 0 or an empty type, leaves out both.
TEST(VhcOptionLists, HoldOnlyTheParametersOfTheirConditions)
{
    // Head id 0 means no head. The second-level and temporary rows then give no SQL at all,
    // whereas the choice list still has a query without parameters. A basic type in the choice
    // list also adds 'S' to the excluded option types.
    const BuilderCase cases[] = {
        {"second-level rows without head", BuildNcarOptionsPrice2TmpSql(QStringLiteral("E"), 0), {}, "", ""},
        {"second-level rows of a head",
         BuildNcarOptionsPrice2TmpSql(QStringLiteral("E"), 7),
         {QStringLiteral("poptions_type"), QStringLiteral("phead_id")},
         "options_price2_",
         ""},
        {"choice without basic type", BuildNcarOptionsChoiceSql(0, 0), {}, "not in ('C', 'K')", "'S'"},
        {"choice of a basic type",
         BuildNcarOptionsChoiceSql(12, 0),
         {QStringLiteral("pbasic_type_id")},
         "not in ('C', 'K', 'S')",
         "phead_id"},
        {"choice for a head",
         BuildNcarOptionsChoiceSql(0, 7),
         {QStringLiteral("phead_id")},
         "ncar_options_price_tmp",
         ""},
        {"by type",
         BuildNcarOptionsByTypeSql(QStringLiteral("C"), 0, QString()),
         {QStringLiteral("poptions_type")},
         "o.options_type = :poptions_type",
         "pbasic_data_id"},
        {"by type of a deal",
         BuildNcarOptionsByTypeSql(QStringLiteral("C"), 12, QStringLiteral("NB-1")),
         {QStringLiteral("pbasic_type_id"), QStringLiteral("poptions_type"),
          QStringLiteral("pbasic_data_id")},
         "f.basic_data_id = :pbasic_data_id",
         ""},
        {"temporary rows without type", BuildNcarOptionsPriceTmpSql(QString(), 7), {}, "", ""},
        {"temporary rows",
         BuildNcarOptionsPriceTmpSql(QStringLiteral("K"), 7),
         {QStringLiteral("poptions_type"), QStringLiteral("phead_id")},
         "ncar_options_price_tmp",
         ""},
    };
    for (const BuilderCase &c : cases) {
        // Compares the order as well as the names of the parameters.
        EXPECT_EQ(c.text.params, c.params) << c.name;
        const QString sql = c.text.lines.join(u'\n');
        // The text may be empty only where a case expects neither parameters nor a fragment. The
        // choice without basic type has no parameters but names a fragment, so it must not be
        // empty.
        EXPECT_EQ(sql.isEmpty(), c.params.isEmpty() && !*c.contains) << c.name;
        for (const QString &p : c.params)
            EXPECT_TRUE(sql.contains(u':' + p)) << c.name << ": " << p.toStdString();
        if (*c.contains) {
            EXPECT_TRUE(sql.contains(QString::fromLatin1(c.contains))) << c.name;
        }
        if (*c.lacks) {
            EXPECT_FALSE(sql.contains(QString::fromLatin1(c.lacks))) << c.name;
        }
    }
}

} // namespace

namespace {

// Moving a row of an ordered list swaps it with its neighbour on the server; the first
// row has none above and the last none below, and those calls never reach the server.
TEST(VhcRowMoves, SwapTheRowWithItsNeighbourInListOrderAndStopAtTheEdges)
{
    TZMemTable rows;
    rows.FieldDefs().Add("ID", ftInteger);
    rows.Open();
    for (int id : {31, 32, 33})
        rows.AppendRecord({id});
    // Used for both edge calls. Its parameter list is still empty afterwards, so the move returned
    // false before it prepared anything.
    TZRpcClientDBStoredProc unsent;
    unsent.SetStoredProcName(QStringLiteral("XCHG_ROWS"));
    rows.First();
    EXPECT_FALSE(MoveVhcRowUp(&rows, unsent));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("ID"))->AsInteger(), 31);
    rows.Last();
    EXPECT_FALSE(MoveVhcRowDown(&rows, unsent));
    EXPECT_TRUE(unsent.Params().isEmpty());

    // A middle row: up swaps (previous, current), down (current, next); without a
    // session the call fails after its parameters were set, and the row stays current.
    struct Move
    {
        bool up;
        int first, second;
    };
    // The pair is given in list order in both directions: from row 32, up sends (31, 32) and down
    // sends (32, 33). The current row is therefore the second id when moving up and the first when
    // moving down.
    for (const Move &m : {Move{true, 31, 32}, Move{false, 32, 33}}) {
        // A new procedure for each direction, so the parameters of the first move can't be
        // mistaken for those of the second.
        TZRpcClientDBStoredProc sp;
        sp.SetStoredProcName(QStringLiteral("XCHG_ROWS"));
        rows.First();
        rows.Next();
        EXPECT_ANY_THROW(m.up ? MoveVhcRowUp(&rows, sp) : MoveVhcRowDown(&rows, sp));
        EXPECT_EQ(sp.ParamByName(QStringLiteral("pID1")).value.toInt(), m.first);
        EXPECT_EQ(sp.ParamByName(QStringLiteral("pID2")).value.toInt(), m.second);
        EXPECT_TRUE(sp.ParamByName(QStringLiteral("pForce")).value.isNull());
        // The call threw after the neighbour's id had been read, and the list still stands on 32,
        // so a failed move does not leave the user on another row.
        EXPECT_EQ(rows.FieldByName(QStringLiteral("ID"))->AsInteger(), 32);
    }
}

} // namespace
