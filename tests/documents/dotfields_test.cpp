// The template data module without a server: the standard field tables, values by
// kind, and what the routines write into an open word-processor document.

#include "dotfakes.h"

#include "base/programerror.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dotproviders.h"
#include "framework/amounts.h"
#include "office/ovcomponents.h"

#include <gtest/gtest.h>

using dottest::FakeWordPackage;
using dottest::FakeWordProcessor;
using dottest::Rows;

namespace {

// Gives each test a fresh template data module on top of the fake package, and collects program
// errors in a list instead of letting the previous handler have them.
class DotFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The package is in place before the module exists, so that the word processor the module
        // asks for is the fake one.
        SetDotOfficePackage(&m_package);
        m_previousErrors = qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
        EnsureDotDM();
        // The mode decides how number kinds come out: with 1 they are formatted text, with 2 the
        // bare number, as the cases of ValuesByKind show.
        DotDM()->numberMode = 1;
    }
    void TearDown() override
    {
        // The module goes first, while the package it may still use is set. The package pointer is
        // then cleared because m_package dies with the fixture.
        FreeDotDM();
        SetDotOfficePackage(nullptr);
        qiro::setProgramErrorHandler(m_previousErrors);
    }
    // A new document in the module's word processor.
    FakeWordProcessor *openDocument()
    {
        // The static pointer is read only after NewDoc, when the module surely has its word
        // processor.
        DotDM()->WordProc()->NewDoc(QString());
        return FakeWordProcessor::last;
    }
    QStringList programErrors;

private:
    FakeWordPackage m_package;
    qiro::ProgramErrorHandler m_previousErrors;
};

// Counts the rows marked as alias. These are variables of their own but are not offered for
// insertion, so a table's size less this count is what the catalogue offers.
int aliases(const TDotFields &fields)
{
    return int(std::count_if(fields.cbegin(), fields.cend(), [](const DOT_REC &f) { return f.alias; }));
}

TEST_F(DotFields, TheStandardTablesHaveTheirRowsPrefixesAndAliases)
{
    TDotFields site, vehicle, customer, user;
    MakeSiteFields(site, QStringLiteral("OwnCompany"), QStringLiteral("Telephely"));
    MakeVehicleFields(vehicle, QString(), QString());
    MakeCustomerFields(customer, QStringLiteral("Customer_"), QString());
    MakeUserFields(user, QStringLiteral("CurrentUser"), QString());
    // The sizes and alias counts belong together: the user table has 26 rows and 15 aliases, which
    // leaves the 11 offered fields listed at the end of this test. Adding a field to a table means
    // changing the numbers here and in the catalogue tests below.
    EXPECT_EQ(site.size(), 20);
    EXPECT_EQ(vehicle.size(), 104);
    EXPECT_EQ(customer.size(), 102);
    EXPECT_EQ(user.size(), 26);
    EXPECT_EQ(aliases(site), 7);
    EXPECT_EQ(aliases(vehicle), 11);
    EXPECT_EQ(aliases(customer), 6);
    EXPECT_EQ(aliases(user), 15);
    // The prefix is put straight before the field's own name: "OwnCompany" and "Name" give
    // "OwnCompanyName".
    EXPECT_EQ(site.first().variableName, QStringLiteral("OwnCompanyName"));
    EXPECT_EQ(site.first().group, QStringLiteral("Telephely"));
    EXPECT_EQ(site.last().variableName, QStringLiteral("OwnCompanyCorporateNumber"));
    // The consent rows: "ZIZ" for non-marketing, "Ziz" for marketing.
    QStringList names;
    for (const DOT_REC &f : customer)
        names << f.variableName;
    EXPECT_TRUE(names.contains(QStringLiteral("Customer_PDP_AllowedNonMarketingZIZ")));
    EXPECT_TRUE(names.contains(QStringLiteral("Customer_PDP_DisabledMarketingZiz")));
    // The two rows must be neighbours, the statement row directly before the transmission row.
    EXPECT_EQ(names.indexOf(QStringLiteral("Customer_PDP_StatementExists")) + 1,
              names.indexOf(QStringLiteral("Customer_PDP_AllowedDataTransmission")));
    // Kind 10 is the time of day; ValuesByKind shows it giving "14:05".
    EXPECT_EQ(customer.at(names.indexOf(QStringLiteral("Customer_CurrentTime"))).kind, 10);
    // The combined consumption: a number first, the text row later (written last).
    QStringList vehicleNames;
    for (const DOT_REC &f : vehicle)
        vehicleNames << f.variableName;
    // First and last position differ only if the name occurs twice, which the assertion below
    // requires. Both rows write the same variable, so the later one decides what the document
    // shows.
    const int first = int(vehicleNames.indexOf(QStringLiteral("FuelConsumptionCombined")));
    const int last = int(vehicleNames.lastIndexOf(QStringLiteral("FuelConsumptionCombined")));
    ASSERT_LT(first, last);
    EXPECT_EQ(vehicle.at(first).kind, 6);
    EXPECT_EQ(vehicle.at(last).kind, 1);
    // The user catalogue offers name, title, address, phones, e-mail, person number and position.
    QStringList offered;
    for (const DOT_REC &f : user)
        if (!f.alias)
            offered << f.fieldName;
    EXPECT_EQ(offered, (QStringList{"name", "title", "postcode", "city", "address", "phone", "mobile", "fax", "email",
                                    "person_number", "position"}));
}

TEST_F(DotFields, ValuesByKind)
{
    // Column z is a null number and e a null date, so the cases cover missing values beside filled
    // ones.
    const auto rows = Rows({{"t", "CHAR"}, {"n", "FLOAT"}, {"z", "FLOAT"}, {"d", "DATE"}, {"e", "DATE"}, {"w", "INTEGER"}},
                           {{"szöveg", 1234.5, QJsonValue(), "2026-03-10 14:05:00", QJsonValue(), 25}});
    // Each case names a column, the kind to read it as, the number mode and the expected value.
    // The same column appears under several kinds: "t" is its own text as kind 1 but "Igen" as
    // kind 5, and the null "z" is "Nem" as kind 5 but a formatted zero as kind 6.
    const struct
    {
        const char *field;
        int kind;
        int numberMode;
        QVariant expected;
    } cases[] = {
        {"t", 1, 1, QStringLiteral("szöveg")},
        {"t", 5, 1, QStringLiteral("Igen")},
        {"z", 5, 1, QStringLiteral("Nem")},
        {"n", 6, 1, FormatMoney2Dec(1234.5)},
        {"z", 6, 1, FormatMoney2Dec(0)},
        {"n", 6, 2, 1234.5},
        {"n", 7, 1, FormatMoney2Dec(1234.5)},
        {"d", 9, 1, QStringLiteral("2026.03.10.")},
        {"e", 9, 1, QString()},
        {"d", 10, 1, QStringLiteral("14:05")},
        {"w", 16, 1, QStringLiteral("huszonöt")},
    };
    for (const auto &c : cases) {
        // The mode is kept on the module and not passed to the call, so each case sets it anew.
        DotDM()->numberMode = c.numberMode;
        QVariant value;
        EXPECT_TRUE(GetTemplateFieldValue(rows.get(), QString::fromLatin1(c.field), c.kind, value));
        // Compared as text, so the number 1234.5 of mode 2 matches by its digits and the type of
        // the value is not checked.
        EXPECT_EQ(value.toString(), c.expected.toString()) << c.field << " kind " << c.kind;
    }
    // Makes sure the formatted and the bare form differ; otherwise the mode 1 and mode 2 cases
    // could not be told apart.
    EXPECT_NE(FormatMoney2Dec(1234.5), QStringLiteral("1234.5"));
    // An unknown kind is a program error and leaves no value.
    QVariant value = QStringLiteral("régi");
    // The value starts as "régi", so an invalid value afterwards shows that the failed call
    // cleared it and did not merely leave it alone.
    EXPECT_FALSE(GetTemplateFieldValue(rows.get(), QStringLiteral("t"), 8, value));
    EXPECT_FALSE(value.isValid());
    // The whole list is compared, which also proves that none of the valid kinds above reported an
    // error.
    EXPECT_EQ(programErrors, QStringList{"Invalid _type specified!"});
    // An empty data set gives empty text for every kind.
    const auto none = Rows({{"n", "FLOAT"}}, {});
    // No row is not the same as a null in a row: kind 6 gave a formatted zero for the null "z",
    // but gives empty text here.
    EXPECT_TRUE(GetTemplateFieldValue(none.get(), QStringLiteral("n"), 6, value));
    EXPECT_EQ(value, QVariant(QString()));
}

TEST_F(DotFields, FillingWritesOnlyTheDocumentsVariablesAndTheTextRowLast)
{
    FakeWordProcessor *doc = openDocument();
    ASSERT_NE(doc, nullptr);
    TDotFields vehicle;
    MakeVehicleFields(vehicle, QString(), QString());
    // A template with the combined consumption and the VIN, nothing else.
    doc->variables = {{QStringLiteral("FuelConsumptionCombined"), QStringLiteral("[x]")},
                      {QStringLiteral("Vin"), QStringLiteral("[x]")}};
    const auto rows = Rows({{"vin", "CHAR"}, {"fuel_consumption_combined", "CHAR"}, {"guid", "CHAR"}},
                           {{"WF0XXXGCDX1234567", "6.4", "G-1"}});
    // The snapshot has only some of the vehicle's fields: a field the data set lacks
    // is an error of the server's reply.
    EXPECT_ANY_THROW(FillTemplateFields(vehicle, rows.get(), false));
    // The consumption stands twice, first as kind 6 and then without a kind. Both rows write
    // FuelConsumptionCombined, so the order of the list decides: the plain "6.4" written last
    // replaces the formatted number.
    const TDotFields some = MakeFields({{"vin", "Vin", "Alvázszám"},
                                        {"fuel_consumption_combined", "FuelConsumptionCombined", "Fogyasztás", 0, 6},
                                        {"guid", "GUID", "Azonosító"},
                                        {"fuel_consumption_combined", "FuelConsumptionCombined", "Fogyasztás"}});
    FillTemplateFields(some, rows.get(), false);
    EXPECT_EQ(doc->variables.value(QStringLiteral("Vin")).toString(), QStringLiteral("WF0XXXGCDX1234567"));
    EXPECT_EQ(doc->variables.value(QStringLiteral("FuelConsumptionCombined")).toString(), QStringLiteral("6.4"));
    // The data has a guid and the field list asks for it, so only the missing document variable
    // keeps it out.
    EXPECT_FALSE(doc->variables.contains(QStringLiteral("GUID"))) << "a variable the template lacks is not added";
    // An empty data set clears the fields.
    const auto none = Rows({{"vin", "CHAR"}}, {});
    // This set has no consumption or guid column, yet filling must not throw as it did above: with
    // no rows the missing columns do not matter.
    FillTemplateFields(some, none.get(), false);
    EXPECT_EQ(doc->variables.value(QStringLiteral("Vin")).toString(), QString());
}

TEST_F(DotFields, CataloguesAddMissingVariablesAndInsertTheOfferedOnes)
{
    FakeWordProcessor *doc = openDocument();
    // Already in the document before the catalogue is added, to show that adding leaves an
    // existing value alone.
    doc->variables.insert(QStringLiteral("CurrentUserName"), QStringLiteral("kézzel írt"));
    TDotFields user;
    MakeUserFields(user, QStringLiteral("CurrentUser"), QString());
    // The group name becomes the front of the caption, so "Név" is inserted as "Aktuális ügyintéző
    // Név".
    ApplyFieldGroup(user, QStringLiteral("Aktuális ügyintéző"));
    AddTemplateFields(user, false);
    // One variable was there and 25 were added. The map would merge equal names, so 26 also shows
    // that the table's variable names are all different.
    EXPECT_EQ(doc->variables.size(), 26);
    EXPECT_EQ(doc->variables.value(QStringLiteral("CurrentUserName")).toString(), QStringLiteral("kézzel írt"));
    EXPECT_EQ(doc->variables.value(QStringLiteral("CurrentUserTitle")).toString(), QStringLiteral("[CurrentUserTitle]"));
    InsertTemplateFields(user);
    // Adding covers the aliases too, inserting does not: 26 rows less 15 aliases.
    ASSERT_EQ(doc->inserted.size(), 11);
    EXPECT_EQ(doc->inserted.first(), QStringLiteral("CurrentUserName => Aktuális ügyintéző Név"));
}

TEST_F(DotFields, ByCodeAndListFilling)
{
    FakeWordProcessor *doc = openDocument();
    doc->variables = {{QStringLiteral("Rendszam"), QStringLiteral("régi")},
                      {QStringLiteral("Szin"), QStringLiteral("régi")},
                      {QStringLiteral("SerialNumber"), QString()}};
    // Here the field name is matched with the "code" column of the rows, not with a column name.
    // The upper-case RENDSZAM has to find the row "rendszam".
    const TDotFields byCode = MakeFields({{"RENDSZAM", "Rendszam", "Rendszám"}, {"szin", "Szin", "Szín"}});
    const auto codes = Rows({{"code", "CHAR"}, {"data_value", "CHAR"}}, {{"rendszam", "ABC-123"}});
    FillTemplateFieldsByCode(byCode, codes.get(), false);
    EXPECT_EQ(doc->variables.value(QStringLiteral("Rendszam")).toString(), QStringLiteral("ABC-123"));
    // No row carries the code "szin", so the variable keeps its old text. Filling by column clears
    // variables when the data set is empty; filling by code leaves those without a row.
    EXPECT_EQ(doc->variables.value(QStringLiteral("Szin")).toString(), QStringLiteral("régi"));

    const TDotFields serials = MakeFields({{"serial_number", "SerialNumber", "Sorszám"}});
    const auto coupons = Rows({{"serial_number", "CHAR"}}, {{"KUP/2025/00001"}, {"KUP/2025/00002"}});
    // Joins the column over all rows into one variable. The third argument picks the separator:
    // false gives line breaks, true a comma without a space.
    FillTemplateListFields(serials, coupons.get(), false, false);
    EXPECT_EQ(doc->variables.value(QStringLiteral("SerialNumber")).toString(),
              QStringLiteral("KUP/2025/00001\r\nKUP/2025/00002"));
    FillTemplateListFields(serials, coupons.get(), true, false);
    EXPECT_EQ(doc->variables.value(QStringLiteral("SerialNumber")).toString(), QStringLiteral("KUP/2025/00001,KUP/2025/00002"));
}

TEST_F(DotFields, EveryProviderOffersItsGroupsCatalogue)
{
    // Each case holds a template group, the first variable of its first array, and the number of
    // arrays. The order of arrays matters as well as their number, since the first one is looked
    // at.
    const struct
    {
        int group;
        const char *firstVariable;
        int arrays;
    } cases[] = {{3, "OwnCompanyName", 11}, {4, "OwnCompanyName", 12}, {5, "CurrentUser", 5}, {7, "CurrentUser", 11},
                 {10, "OwnCompanyName", 3},  {11, "OwnCompanyName", 5}, {12, "OwnCompanyName", 5}};
    for (const auto &c : cases) {
        TDotTemplateProvider *provider = DotProviderOfGroup(c.group);
        ASSERT_NE(provider, nullptr) << c.group;
        EXPECT_EQ(provider->templateGroup, c.group);
        const QVector<TDotFields *> arrays = provider->Arrays();
        EXPECT_EQ(arrays.size(), c.arrays) << c.group;
        EXPECT_EQ(arrays.first()->first().variableName, QString::fromLatin1(c.firstVariable)) << c.group;
    }
    // A group without a provider gives null, so callers have to check before using the result.
    EXPECT_EQ(DotProviderOfGroup(1), nullptr);
    EXPECT_EQ(DotProviderOfGroup(6), nullptr);
    // The fixed-asset lendings: 73 fields, 37 list fields, the list of lending numbers last.
    const QVector<TDotFields *> lend = FaLendContractDotProvider().Arrays();
    // Positions count from zero, so these are the seventh and eighth arrays; putting a new array
    // before them moves both.
    EXPECT_EQ(lend.at(6)->size(), 73);
    EXPECT_EQ(lend.at(7)->size(), 37);
    EXPECT_EQ(lend.at(7)->last().variableName, QStringLiteral("ListLendNumber"));
    EXPECT_EQ(lend.at(7)->last().fieldName, QStringLiteral("Lend_Number"));

    // A catalogue in a document: the partner documents' three groups, with their captions.
    FakeWordProcessor *doc = openDocument();
    ASSERT_TRUE(CustomerDotProvider().InsertFields());
    // The three groups add up without their aliases: 13 site, 11 user and 96 customer fields, 120
    // in all.
    EXPECT_EQ(doc->inserted.size(), (20 - 7) + (26 - 15) + (102 - 6));
    EXPECT_TRUE(doc->inserted.contains(QStringLiteral("Customer_Name => Partner Név")));
    EXPECT_TRUE(doc->inserted.contains(QStringLiteral("OwnCompanyName => Telephely Név")));
}

} // namespace
