// The makes' price-list lines cut into the values of their procedures: fixed positions,
// separated fields, the Iveco header, the Volvo and Kia layout files, and what each make
// skips or logs.

#include "parts/orderfiles/pricelistlayouts.h"
#include "parts/orderfiles/serverpricelists.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace qiro::parts;

namespace {

// A line of spaces with the texts placed at their 1-based positions.
QString placed(int length, std::initializer_list<std::pair<int, const char *>> parts)
{
    // Positions are 1-based, as the layouts count them, and each text overwrites as many blanks as
    // it has characters. The line therefore keeps its length as long as every text ends within it;
    // a text running past the end would lengthen it and move what the cutters see as the line's
    // end.
    QString line(length, u' ');
    for (const auto &[position, text] : parts) {
        const QString t = QString::fromUtf8(text);
        line.replace(position - 1, t.size(), t);
    }
    return line;
}

// A number is accepted with blanks around it, but the wrong mark or plain text gives 0 rather than
// an error, so a caller can't tell a bad price from a real 0 by the value alone.
TEST(PriceListLayouts, NumbersTakeOnlyTheirDecimalMark)
{
    EXPECT_DOUBLE_EQ(ParseListNumber(QStringLiteral(" 12,5 "), u','), 12.5);
    EXPECT_DOUBLE_EQ(ParseListNumber(QStringLiteral("12.5"), u','), 0);
    EXPECT_DOUBLE_EQ(ParseListNumber(QStringLiteral("12.5"), u'.'), 12.5);
    EXPECT_DOUBLE_EQ(ParseListNumber(QStringLiteral("abc"), u'.'), 0);
    EXPECT_DOUBLE_EQ(ParseListNumber(QString(), u'.'), 0);
    // First and last are both inclusive. A first position of 0 reads like 1, which matters because
    // a layout file may start a field at 0.
    EXPECT_EQ(CutPositions(QStringLiteral("abcdef"), 0, 2), QStringLiteral("ab"));
    // A last position beyond the line is cut back to its end, while a first position beyond it, as
    // in the next check, gives an empty text.
    EXPECT_EQ(CutPositions(QStringLiteral("abcdef"), 5, 9), QStringLiteral("ef"));
    EXPECT_EQ(CutPositions(QStringLiteral("abc"), 5, 9), QString());
}

TEST(PriceListLayouts, FiatMarginCodeAndPositions)
{
    // The code comes out either as one character or as the whole field. "N2" gives the second
    // character and "AN" the first, while " N  " and "NN12" come back with all four characters,
    // blanks included.
    struct Case
    {
        const char *margin; // positions 41-44
        const char *code;
    } cases[] = {{"N2  ", "2"}, {"AN  ", "A"}, {" N  ", " N  "}, {"B3X ", "3"}, {"NN12", "NN12"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.margin);
        // The part number fills 6 to 15 and the price starts right behind it at 16, so a cut that
        // is off by one would pull a digit from its neighbour and fail the checks below.
        const QString line =
            placed(80, {{6, "1234567890"}, {16, "00001234,50"}, {41, c.margin}, {52, "FEKBETET ELSO"}});
        const TPriceListLine l = FiatLine(line);
        // ASSERT leaves the whole test at the first line that isn't sent, so the remaining cases
        // don't run then.
        ASSERT_EQ(l.outcome, TPriceListLine::Send);
        EXPECT_EQ(l.value(QStringLiteral("margin_code")).toString(), QString::fromLatin1(c.code));
        EXPECT_EQ(l.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("1234567890"));
        // The price stays text here, with its leading zeros and its comma; no number is made of it
        // at this stage.
        EXPECT_EQ(l.value(QStringLiteral("eladar")).toString(), QStringLiteral("00001234,50"));
        // The name keeps its full field width: 13 characters of text and 12 blanks make 25.
        // Trimming it would break this check.
        EXPECT_EQ(l.value(QStringLiteral("cikknev")).toString(), QStringLiteral("FEKBETET ELSO").leftJustified(25));
        EXPECT_EQ(l.value(QStringLiteral("VTSZ")).toString(), QString());
    }
    // A line that ends before the margin field reads blanks there.
    EXPECT_EQ(FiatLine(QStringLiteral("     ABC")).value(QStringLiteral("margin_code")).toString(),
              QStringLiteral("    "));
}

TEST(PriceListLayouts, MercedesReplacementAndPrices)
{
    // The line ends exactly at position 80, which is blank, so nothing is left for a replacement
    // number and the check on pReplFinish expects an empty text.
    const QString base = placed(80, {{1, "A"},
                                     {2, "A0004209820"},
                                     {20, "BREMSBELAG"},
                                     {38, "12345.50"},
                                     {50, "3"},
                                     {53, "2,0"},
                                     {59, "MK12"},
                                     {76, "07"}});
    const TPriceListLine exact = MercedesLine(base);
    EXPECT_EQ(exact.value(QStringLiteral("pReplFinish")).toString(), QString());
    EXPECT_DOUBLE_EQ(exact.value(QStringLiteral("eladar")).toDouble(), 12345.5);
    // The quantity comes from "2,0" at position 53 and not from the "3" at 50; it is read with a
    // comma.
    EXPECT_DOUBLE_EQ(exact.value(QStringLiteral("minq")).toDouble(), 2);
    EXPECT_EQ(exact.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("A0004209820"));
    EXPECT_EQ(exact.value(QStringLiteral("partgroup")).toString(), QStringLiteral("07"));
    // The value is null, which is stricter than an empty text: isNull would be false for an empty
    // string that was set.
    EXPECT_TRUE(exact.value(QStringLiteral("pksh_number")).isNull());
    // A comma gives the same price as a point.
    QString comma = base;
    // Index 37 is position 38. Eight characters replace eight, so the fields behind the price keep
    // their positions.
    comma.replace(37, 8, QStringLiteral("12345,50"));
    EXPECT_DOUBLE_EQ(MercedesLine(comma).value(QStringLiteral("eladar")).toDouble(), 12345.5);
    // "0" at 80 drops two characters of the replacement; blanks become underscores.
    QString longer = base;
    // Index 79 is position 80, the last one of the base line, so the text appended next starts at
    // position 81. With "0" there, "XXA000 420 98" loses "XX" and becomes "A000_420_98"; with "1"
    // it is kept whole.
    longer[79] = u'0';
    longer += QStringLiteral("XXA000 420 98");
    EXPECT_EQ(MercedesLine(longer).value(QStringLiteral("pReplFinish")).toString(), QStringLiteral("A000_420_98"));
    longer[79] = u'1';
    EXPECT_EQ(MercedesLine(longer).value(QStringLiteral("pReplFinish")).toString(), QStringLiteral("XXA000_420_98"));
}

TEST(PriceListLayouts, SeparatedMakes)
{
    // Nissan: apostrophes become double quotes, underscores hyphens; three required fields.
    const TPriceListLine nissan = NissanLine(QStringLiteral("16546_ED000|F1|16546-ED00A|x|LEVEGO'SZURO|AIR FILTER|4590|3100|3500"));
    ASSERT_EQ(nissan.outcome, TPriceListLine::Send);
    EXPECT_EQ(nissan.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("16546-ED000"));
    // The name is the fifth field; the English text in the sixth is not used for it.
    EXPECT_EQ(nissan.value(QStringLiteral("cikknev")).toString(), QStringLiteral("LEVEGO\"SZURO"));
    EXPECT_EQ(nissan.value(QStringLiteral("arrescsoport")).toString(), QStringLiteral("F1"));
    EXPECT_EQ(nissan.value(QStringLiteral("surgos_beszar")).toString(), QStringLiteral("3500"));
    // Each line lacks one required field: the first, the fifth or the seventh. A field of blanks
    // counts as missing, and the lines stop at the seventh field, so the later prices are not
    // needed to reach these messages.
    struct Refused
    {
        const char *line, *message;
    } refused[] = {{" |F1|||NAME||10", "Nincs cikkszám!"},
                   {"P1|F1|||  ||10", "Nincs megnevezés!"},
                   {"P1|F1|||NAME||", "Nincs eladási ár!"}};
    for (const Refused &r : refused) {
        const TPriceListLine l = NissanLine(QString::fromUtf8(r.line));
        EXPECT_EQ(l.outcome, TPriceListLine::Log) << r.line;
        EXPECT_EQ(l.message, QString::fromUtf8(r.message));
    }

    // Hyundai: a price that does not parse is 0; a negative one is not sent at all.
    const TPriceListLine hyundai = HyundaiLine(QStringLiteral(" 58101-1HA00 ; BETET ; 12.5 ; 30.25"));
    EXPECT_DOUBLE_EQ(hyundai.value(QStringLiteral("eladar")).toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(hyundai.value(QStringLiteral("marginvalue")).toDouble(), 30.25);
    EXPECT_EQ(hyundai.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("58101-1HA00"));
    EXPECT_DOUBLE_EQ(HyundaiLine(QStringLiteral("P;N;12,5;1")).value(QStringLiteral("eladar")).toDouble(), 0);
    // Skip and Log are different outcomes: a negative price is skipped, whereas a line with too
    // few fields, as in the next check, is logged.
    EXPECT_EQ(HyundaiLine(QStringLiteral("P;N;-1;1")).outcome, TPriceListLine::Skip);
    EXPECT_EQ(HyundaiLine(QStringLiteral("P;N")).outcome, TPriceListLine::Log);

    // Chrysler: blanks and non-breaking spaces as thousands separators, comma or point.
    TPriceListChoices choices;
    // The rate isn't in the line. It is chosen for the whole import and must come back unchanged
    // among the values of a line that is sent.
    choices.rate = 390.5;
    struct Price
    {
        QString text;
        double value;
        // For Chrysler a price of 0 skips the line, and so does one that can't be read: "1.234,56"
        // has both marks, so it is no number. Blanks are dropped first, which turns "1 234,56"
        // into 1234.56.
        TPriceListLine::Outcome outcome;
    } prices[] = {{QStringLiteral("1 234,56"), 1234.56, TPriceListLine::Send},
                  {QStringLiteral("1") + QChar(0xA0) + QStringLiteral("234.5"), 1234.5, TPriceListLine::Send},
                  {QStringLiteral("0"), 0, TPriceListLine::Skip},
                  {QStringLiteral("1.234,56"), 0, TPriceListLine::Skip}};
    for (const Price &p : prices) {
        const TPriceListLine l = ChryslerLine(QStringLiteral("K 68 1\tFILTER\t%1\tx\tM1\tMK").arg(p.text), choices);
        EXPECT_EQ(l.outcome, p.outcome) << p.text.toStdString();
        // Values are compared just for lines that are sent; for a skipped one the outcome is all
        // that counts.
        if (p.outcome == TPriceListLine::Send) {
            EXPECT_DOUBLE_EQ(l.value(QStringLiteral("eladar")).toDouble(), p.value);
            EXPECT_EQ(l.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("K_68_1"));
            EXPECT_EQ(l.value(QStringLiteral("pmarketing_code")).toString(), QStringLiteral("MK"));
            EXPECT_DOUBLE_EQ(l.value(QStringLiteral("rate")).toDouble(), 390.5);
        }
    }
}

TEST(PriceListLayouts, PeugeotAndMitsubishiPositions)
{
    TPriceListChoices choices;
    // The part group comes from this choice and not from the line, which is why the last Peugeot
    // check expects 12.
    choices.artgroupId = 12;
    const QString line = placed(200, {{35, "1609253080"},
                                      {53, "FEKBETET"},
                                      {89, "1234,5"},
                                      {100, "2000,75"},
                                      {123, "1609253099"},
                                      {157, "B2"},
                                      {179, "IX01"},
                                      {192, "MK001"}});
    const TPriceListLine p = PeugeotLine(line, choices);
    EXPECT_EQ(p.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("1609253080"));
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("beszar")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(p.value(QStringLiteral("eladar")).toDouble(), 2000.75);
    EXPECT_EQ(p.value(QStringLiteral("pReplFinish")).toString(), QStringLiteral("1609253099"));
    EXPECT_EQ(p.value(QStringLiteral("PMARGIN")).toString(), QStringLiteral("B2"));
    EXPECT_EQ(p.value(QStringLiteral("pindex_code")).toString(), QStringLiteral("IX01"));
    EXPECT_EQ(p.value(QStringLiteral("pmarketing_code")).toString(), QStringLiteral("MK001"));
    EXPECT_EQ(p.value(QStringLiteral("partgroup")).toInt(), 12);

    const TPriceListLine m = MitsubishiLine(placed(96, {{4, "MB123456"}, {24, "SZURO"}, {83, "1.250,5"}}));
    EXPECT_EQ(m.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("MB123456"));
    EXPECT_TRUE(m.value(QStringLiteral("cikkcsoport")).isNull());
    EXPECT_DOUBLE_EQ(m.value(QStringLiteral("eladar")).toDouble(), 0); // two marks: no number
    // Mitsubishi reads a point as the decimal mark, so "1250.5" works where "1.250,5" above gives
    // 0.
    EXPECT_DOUBLE_EQ(MitsubishiLine(placed(96, {{4, "MB1"}, {83, "1250.5"}})).value(QStringLiteral("eladar")).toDouble(),
                     1250.5);
    // A blank part number skips the line even though a name is present.
    EXPECT_EQ(MitsubishiLine(placed(96, {{24, "NO PART"}})).outcome, TPriceListLine::Skip);
}

TEST(PriceListLayouts, IvecoHeaderIsFoundInAnyOrderAndCase)
{
    // The bars decide where a column starts and ends, so the blanks after a name belong to its
    // width. The order and the case differ on purpose from the names the lookup returns.
    const QByteArray header = "|CLASS_CODE|VIP  |Subdealer|Retail|Cost |Netto|deschun   |Part_Nr |";
    // Starts with a text so that the check below proves a successful search clears it.
    QString missing = QStringLiteral("x");
    const QList<TIvecoColumn> columns = LocateIvecoColumns(header, &missing);
    // The columns come back in the lookup's own order with its own spelling: PART_NR is first
    // although it stands last in the header. The checks by index below rely on all eight being
    // there.
    ASSERT_EQ(columns.size(), 8);
    EXPECT_EQ(missing, QString());
    EXPECT_EQ(columns.at(0).name, QStringLiteral("PART_NR"));
    // Positions are 1-based and exclude the bars. Part_Nr begins at index 58, so first is 59; the
    // header has 67 bytes and the closing bar is the last, so last is 66.
    EXPECT_EQ(columns.at(0).first, header.indexOf("Part_Nr") + 1);
    EXPECT_EQ(columns.at(0).last, int(header.size()) - 1);

    // The data line is cut at the header's positions; a short line reads empty and 0.
    const QByteArray line = "|A1        |2.5  |3.25     |10    |4    |5    |F\x8b" "KBET    |500-12  |";
    // Values are cut by position and not by bars, so the test line must match the header byte for
    // byte in width. That is also why it is kept as bytes until the fields are cut.
    ASSERT_EQ(line.size(), header.size());
    TPriceListChoices choices;
    choices.currencyId = 3;
    choices.rate = 391.25;
    const TPriceListLine l = IvecoLine(line, columns, choices);
    EXPECT_EQ(l.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("500-12"));
    EXPECT_EQ(l.value(QStringLiteral("cikkcsoport")).toString(), QStringLiteral("A1"));
    // The description goes through the same byte conversion that the end of this test checks
    // directly: 8b becomes f4, shown as ô.
    EXPECT_EQ(l.value(QStringLiteral("cikknev")).toString(), QStringLiteral("FôKBET"));
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("vip_ar")).toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("dealer_ar")).toDouble(), 3.25);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("eladar")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("beszar")).toDouble(), 4);
    EXPECT_EQ(l.value(QStringLiteral("pcurrency_id")).toInt(), 3);
    // The header must contain Netto, yet no value of that name is sent; the lookup then gives
    // null.
    EXPECT_TRUE(l.value(QStringLiteral("Netto")).isNull());
    const TPriceListLine shortLine = IvecoLine("|A1        |2.5", columns, choices);
    EXPECT_EQ(shortLine.value(QStringLiteral("cikkszam")).toString(), QString());
    EXPECT_DOUBLE_EQ(shortLine.value(QStringLiteral("eladar")).toDouble(), 0);

    // A column counts as found only between two bars. The first header has no Netto at all, the
    // second lacks the bar after CLASS_CODE and the third the bar before PART_NR; each returns an
    // empty list and names the column.
    struct Missing
    {
        QByteArray header;
        const char *column;
    } cases[] = {{"|PART_NR|DESCHUN|Cost|Retail|Subdealer|VIP|CLASS_CODE|", "Netto"},
                 {"|PART_NR|DESCHUN|Netto|Cost|Retail|Subdealer|VIP|CLASS_CODE", "CLASS_CODE"},
                 {"PART_NR|DESCHUN|Netto|Cost|Retail|Subdealer|VIP|CLASS_CODE|", "PART_NR"}};
    for (const Missing &c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_TRUE(LocateIvecoColumns(c.header, &missing).isEmpty());
        EXPECT_EQ(missing, QStringLiteral("A \"%1\" mezo nem létezik az import adatfájlban! ").arg(QLatin1String(c.column)));
    }
    // The conversion is one byte for one byte, so widths don't change. The closing x shows that a
    // plain letter passes through as it is.
    EXPECT_EQ(IvecoDescriptionBytes("\xa0\x82\xa1\xa2\x94\x8b\xa3\x81\xfb\x8a" "x"),
              QByteArray("\xe1\xe9\xed\xf3\xf6\xf4\xfa\xfc\xfb\xd4" "x"));
}

TEST(PriceListLayouts, LayoutFilesOfVolvoAndKia)
{
    // Blanks around the equals sign and after the comma are accepted, as the first line shows.
    const QList<QString> volvo = {QStringLiteral("Part_Id = 0, 10"), QStringLiteral("Description=11,30"),
                                  QStringLiteral("Group=31,34"),     QStringLiteral("Gross_Price=35,44"),
                                  QStringLiteral("Net_Stock_Price=45,54"), QStringLiteral("Net_Daily_Price=55,64")};
    QList<TLayoutField> fields;
    QString message;
    // Volvo takes the lines by their order; Kia wants its own names in its own order.
    ASSERT_TRUE(ParseLayoutLines(TLayoutMake::Volvo, volvo, &fields, &message)) << message.toStdString();
    ASSERT_EQ(fields.size(), 6);
    // The third line says Group, but the field is called Pr_Grp: for Volvo the name follows from
    // the line's place in the file.
    EXPECT_EQ(fields.at(2).name, QStringLiteral("Pr_Grp"));
    EXPECT_EQ(fields.at(0).first, 0);
    // The same lines fail for Kia at the third one, where Gross_Price is expected. The message
    // gives the expected name first and then the line as it was read.
    EXPECT_FALSE(ParseLayoutLines(TLayoutMake::Kia, volvo, &fields, &message));
    EXPECT_EQ(message, QStringLiteral("Hibás ini sor: Gross_Price Group=31,34"));

    // The last position must be greater than the first, so "5,5" is refused as well as "9,5". A
    // missing number refuses the line with the usual message, while one that isn't a number gives
    // the conversion message instead.
    struct Case
    {
        const char *line;
        const char *message; // empty: accepted
    } cases[] = {{"Part_Id=1,10", ""},
                 {"Part_Id=5,5", "Hibás ini sor: Part_Id Part_Id=5,5"},
                 {"Part_Id=9,5", "Hibás ini sor: Part_Id Part_Id=9,5"},
                 {"Part_Id=,5", "Hibás ini sor: Part_Id Part_Id=,5"},
                 {"Part_Id=1,", "Hibás ini sor: Part_Id Part_Id=1,"},
                 {"Part_Id=a,5", "'a' is not a valid integer value"},
                 {"Part_Id 1 5", "Hibás ini sor: Part_Id Part_Id 1 5"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // The other three lines are valid, so the first one alone decides the result.
        QList<QString> kia = {QString::fromUtf8(c.line), QStringLiteral("Description=11,30"),
                              QStringLiteral("Gross_Price=31,40"), QStringLiteral("Pr_Grp=41,42")};
        const bool ok = ParseLayoutLines(TLayoutMake::Kia, kia, &fields, &message);
        EXPECT_EQ(ok, *c.message == 0);
        if (!ok) {
            EXPECT_EQ(message, QString::fromUtf8(c.message));
        }
    }
    // A layout file that ends early refuses the first missing line.
    EXPECT_FALSE(ParseLayoutLines(TLayoutMake::Kia, {QStringLiteral("Part_Id=1,10")}, &fields, &message));
    // The missing line is read as empty, which leaves the message with a blank at its end.
    EXPECT_EQ(message, QStringLiteral("Hibás ini sor: Description "));

    EXPECT_EQ(LayoutFileName(QStringLiteral("/x/PARTS.TXT")), QStringLiteral("/x/PARTS.ini"));
    // The dot belongs to the folder, not to the file name. Without an extension to replace there
    // is no layout file name, and the result is empty.
    EXPECT_EQ(LayoutFileName(QStringLiteral("/x/a.b/PARTS")), QString());
    EXPECT_EQ(LayoutFileName(QStringLiteral("PARTS")), QString());

    // The fields are parsed anew because the calls before this one were refused.
    ASSERT_TRUE(ParseLayoutLines(TLayoutMake::Kia,
                                 {QStringLiteral("Part_Id=1,6"), QStringLiteral("Description=7,16"),
                                  QStringLiteral("Gross_Price=17,24"), QStringLiteral("Pr_Grp=25,26")},
                                 &fields, &message));
    // The widths are 6, 10, 8 and 2, so the price is cut from 17 to 24 as "1234.50 " and the group
    // from 25 to 26. Unlike Fiat's name, the texts lose their padding.
    const TPriceListLine kia = LayoutLine(TLayoutMake::Kia, QStringLiteral("58101 BETET     1234.50 A1"), fields, {});
    EXPECT_EQ(kia.value(QStringLiteral("cikkszam")).toString(), QStringLiteral("58101"));
    EXPECT_EQ(kia.value(QStringLiteral("cikknev")).toString(), QStringLiteral("BETET"));
    EXPECT_DOUBLE_EQ(kia.value(QStringLiteral("eladar")).toDouble(), 1234.5);
    EXPECT_EQ(kia.value(QStringLiteral("arrescsoport")).toString(), QStringLiteral("A1"));
}

TEST(PriceListLayouts, StoredFileNamesStayInTheirFolder)
{
    EXPECT_EQ(StoredFileName(QStringLiteral("/home/u/Suzuki 2026.zip")), QStringLiteral("Suzuki 2026.zip"));
    // A backslash separates folders too, whatever the platform, so a Windows path doesn't end up
    // inside the stored name.
    EXPECT_EQ(StoredFileName(QStringLiteral("C:\\arak\\suzuki.ZIP")), QStringLiteral("suzuki.ZIP"));
    // A name of two dots would point to the parent folder, so it gives an empty result, just like
    // a path that ends in a slash.
    EXPECT_EQ(StoredFileName(QStringLiteral("/tmp/..")), QString());
    EXPECT_EQ(StoredFileName(QStringLiteral("/tmp/")), QString());
    EXPECT_EQ(HalStoredFileName(QStringLiteral("/data/HAL \"nov\" 2026.txt")), QStringLiteral("HAL_nov_2026.txt"));
    // The quotes are removed before the name is judged: what remains is "..", which is refused.
    // Judging it first would let the quoted form through.
    EXPECT_EQ(HalStoredFileName(QStringLiteral("/data/\"..\"")), QString());
    EXPECT_TRUE(HasZipExtension(QStringLiteral("arak.zip")));
    EXPECT_TRUE(HasZipExtension(QStringLiteral("arak.ZiP")));
    EXPECT_FALSE(HasZipExtension(QStringLiteral("arak")));
    // Only the last extension counts, in any case of letters.
    EXPECT_FALSE(HasZipExtension(QStringLiteral("arak.zip.txt")));
}

} // namespace
