// Ford VIN decoding as a table: European VINs with their plant, year and month
// letters, the US and special rules, and VINs that decode to nothing.

#include "vehicles/basictypes/fordvin.h"

#include <gtest/gtest.h>

namespace {

struct FordVinCase
{
    const char *vin;
    const char *make, *model, *body, *date, *plant;
};

class FordVinTest : public ::testing::TestWithParam<FordVinCase>
{
};

TEST_P(FordVinTest, Decodes)
{
    const FordVinCase &c = GetParam();
    const TFordVinInfo info = DecodeFordVin(QString::fromLatin1(c.vin));
    EXPECT_EQ(info.make, QString::fromUtf8(c.make));
    EXPECT_EQ(info.model, QString::fromUtf8(c.model));
    EXPECT_EQ(info.body, QString::fromUtf8(c.body));
    EXPECT_EQ(info.productionDate, QString::fromUtf8(c.date));
    EXPECT_EQ(info.plant, QString::fromUtf8(c.plant));
}

INSTANTIATE_TEST_SUITE_P(
    Vins, FordVinTest,
    ::testing::Values(
        // Year letter 5 (2005), month letter M: the third of "JUMPBRAGCKDE"; plant pair GC.
        FordVinCase{"WF05XXGCDA5M12345", "Ford", "Focus", "5 ajtós", "2005.03", "SAARLOUIS (GERMANY)"},
        // Lower case decodes as upper case; surrounding blanks are trimmed.
        FordVinCase{" wf05xxgcda5m12345 ", "Ford", "Focus", "5 ajtós", "2005.03", "SAARLOUIS (GERMANY)"},
        // A month letter that is not in the year's string: the year alone, model "?(DATUM)".
        FordVinCase{"WF0AXXBAFXKZ12345", "Ford", "?(DATUM)", "Alváz vezetőfülkével", "2019",
                    "COLOGNE / DAGENHAM / PACHECO/SAO PAULO / NIEHL"},
        // "L" is 1990; an unknown year letter gives no date.
        FordVinCase{"WF04XXWPAXLL12345", "Ford", "Escort", "4 ajt. limuzin", "1990.01", "VALENCIA (SPAIN)"},
        FordVinCase{"WF04XXWPAXZL12345", "Ford", "Escort", "4 ajt. limuzin", "", "VALENCIA (SPAIN)"},
        // Position 9 "D" with position 10 "F": four doors.
        FordVinCase{"WF05XXGCDF5M12345", "Ford", "Focus", "4 ajtós", "2005.03", "SAARLOUIS (GERMANY)"},
        // US rules: the year at position 10, month 1.
        FordVinCase{"1FMEU34XXV1234567", "Ford", "Explorer", "XL, 4x4, 4 ajtós", "1997.01", ""},
        FordVinCase{"WF0AABXXX21234567", "Ford", "Ranger", "Normálkabinos platós", "2002.01", ""},
        FordVinCase{"VSKDXXAAAARTAAAAA", "Ford", "Maverick", "3 ajtós, rövid tengelytávú", "1994.04", ""},
        FordVinCase{"2FMZA51XXY1234567", "Ford", "Windstar", "Alap, 4x2, wagon, egyterű", "2000.01", ""},
        // Not 17 characters, or not a Ford: nothing.
        FordVinCase{"WF05XXGCDA5M1234", "", "", "", "", ""},
        FordVinCase{"WF05XXGCDA5M123456", "", "", "", "", ""},
        FordVinCase{"JMZKF6W1A00123456", "", "", "", "", ""}));

TEST(FordVin, PositionalFormFillsEveryOutput)
{
    QString manufacturer, assembly, plant, make, model, body, date = QStringLiteral("stale");
    DecodeFordVin(QStringLiteral("WF05XXGCDA5M12345"), manufacturer, assembly, plant, make, model, body, date);
    EXPECT_EQ(manufacturer, QStringLiteral("FORD-WERKE AKTIENGESELLSCHAFT, D-5000 KOELN(COLOGNE), GERMANY"));
    EXPECT_EQ(assembly, QStringLiteral("FORD-WERKE AKTIENGESELLSCHAFT, D-5000 KOELN (COLOGNE), GERMANY"));
    EXPECT_EQ(date, QStringLiteral("2005.03"));
    DecodeFordVin(QStringLiteral("short"), manufacturer, assembly, plant, make, model, body, date);
    EXPECT_TRUE(manufacturer.isEmpty() && make.isEmpty() && date.isEmpty());
}

} // namespace
