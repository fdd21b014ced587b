// The stored layout of a user report: the 380-byte record both ways with its stored
// oddities normalised, the record a label finds, the chunks, the report key, the row
// lines, the pages and the grid.

#include "accounting/core/repdefinition.h"
#include "accounting/core/replayout.h"

#include <gtest/gtest.h>

namespace {

// Builds the record that the round-trip and lookup tests encode. The directly set numbers mostly
// differ from field to field, so a value decoded from a wrong offset shows up. The key is a
// parameter because a lookup needs several records, two of them with the same key.
TRepLayoutRecord sample(const QString &key)
{
    TRepLayoutRecord r;
    r.spare = 7;
    r.hAlign = 2;
    r.vAlign = 5;
    r.x = 123;
    // The frame word holds the width in its low bits and the sides as flags: this is a width of 2
    // drawn at the top and the left.
    r.frameWord = 2 | RepFrame::Top | RepFrame::Left;
    r.font.name = QStringLiteral("Liberation Serif Őrző");
    r.font.height = -15;
    r.font.bold = true;
    r.font.strikeout = true;
    r.font.color = 0x0000FF;
    r.labelColor = 0x00FFFF;
    r.rowColor = 0xC0C0C0;
    r.labelHeight = 22;
    r.rowHeight = 30;
    r.rowFlags = RepRowFlag::Header | RepRowFlag::Underline;
    r.labelWidth = 240;
    r.key = key;
    r.flag = 3;
    return r;
}

TEST(RepLayoutRecord, RoundTripsEveryFieldAtItsOffset)
{
    const QByteArray bytes = RepEncodeLayoutRecord(sample(QStringLiteral("34005")));
    // Fatal, because QByteArray::at() needs an index inside the array and the checks below read up
    // to byte 152.
    ASSERT_EQ(bytes.size(), 380);
    EXPECT_EQ(quint8(bytes.at(1)), 2);
    EXPECT_EQ(quint8(bytes.at(12)), 123);
    EXPECT_EQ(quint8(bytes.at(152)), 5); // the key's length byte
    EXPECT_EQ(bytes.mid(153, 5), QByteArray("34005"));
    // The font name's length byte: 10 + 1 + 5 + 1 + 4 = 21 characters. UTF-8 would need 23 bytes,
    // so an accented letter takes one byte here.
    EXPECT_EQ(quint8(bytes.at(40)), 21);
    const TRepLayoutRecord back = RepDecodeLayoutRecord(bytes);
    const TRepLayoutRecord s = sample(QStringLiteral("34005"));
    EXPECT_EQ(back.spare, s.spare);
    EXPECT_EQ(back.hAlign, s.hAlign);
    EXPECT_EQ(back.vAlign, s.vAlign);
    EXPECT_EQ(back.x, s.x);
    EXPECT_EQ(back.frameWord, s.frameWord);
    EXPECT_EQ(back.font.name, s.font.name);
    EXPECT_EQ(back.font.height, s.font.height);
    // Italic stays at its default in sample(), so this also shows that the style bits don't spill
    // into each other.
    EXPECT_TRUE(back.font.bold && back.font.strikeout && !back.font.italic);
    EXPECT_EQ(back.font.color, s.font.color);
    EXPECT_EQ(back.labelColor, s.labelColor);
    EXPECT_EQ(back.rowColor, s.rowColor);
    EXPECT_EQ(back.labelHeight, 22);
    EXPECT_EQ(back.rowHeight, 30);
    EXPECT_EQ(back.rowFlags, s.rowFlags);
    EXPECT_EQ(back.labelWidth, 240);
    EXPECT_EQ(back.key, QStringLiteral("34005"));
    EXPECT_EQ(back.flag, 3);
}

TEST(RepLayoutRecord, StoredTextGivesTheRecordReadLastAndIgnoresATail)
{
    TRepLayoutRecord older = sample(QStringLiteral("10"));
    older.x = 1;
    TRepLayoutRecord newer = sample(QStringLiteral("10"));
    newer.x = 2;
    const QString hex = RepLayoutHex({older, newer, sample(QStringLiteral("11"))});
    // 3 records of 380 bytes, two hex digits a byte: 2280, cut below into chunks of 2000 and 280.
    EXPECT_EQ(hex.size(), 2280);
    EXPECT_EQ(hex, hex.toUpper());
    const QStringList chunks = RepLayoutChunks(hex);
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks.at(0).size(), 2000);
    EXPECT_EQ(chunks.at(1).size(), 280);
    // The tail is two bytes, too few for a record, so three records are read.
    const QList<TRepLayoutRecord> read = RepParseLayoutHex(chunks.join(QString()) + QStringLiteral("ABCD"));
    ASSERT_EQ(read.size(), 3);
    const TRepLayoutRecord *r = RepFindLayoutRecord(read, QStringLiteral("10"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x, 2);
    // A key with a part before the dot finds the record stored under the part after it.
    r = RepFindLayoutRecord(read, QStringLiteral("999.11"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->key, QStringLiteral("11"));
    // Keys are compared whole: "1" begins both stored keys and still finds nothing.
    EXPECT_EQ(RepFindLayoutRecord(read, QStringLiteral("1")), nullptr);
    EXPECT_TRUE(RepParseLayoutHex(QString()).isEmpty());
}

TEST(RepLayoutRecord, StoredFramesAndWidthsAreNormalised)
{
    const int sides = RepFrame::Top | RepFrame::Right | RepFrame::Bottom | RepFrame::Left;
    // A negative word means its absolute width on four sides at full height; 0 becomes full height
    // without sides; a width without sides gets all four; a width with a side stays as it is.
    EXPECT_EQ(RepNormaliseFrameWord(-2), 2 | RepFrame::FullHeight | sides);
    EXPECT_EQ(RepNormaliseFrameWord(0), RepFrame::FullHeight);
    EXPECT_EQ(RepNormaliseFrameWord(3), 3 | sides);
    EXPECT_EQ(RepNormaliseFrameWord(1 | RepFrame::Left), 1 | RepFrame::Left);
    EXPECT_EQ(RepNormaliseWidth(u' ', 30, 50), 0);
    EXPECT_EQ(RepNormaliseWidth(u'a', 0, 50), 0);
    // An E label is capped at the third argument plus 3, so 60 with 20 gives 23. An N label is
    // raised to at least 5 but not capped, so 80 stays.
    EXPECT_EQ(RepNormaliseWidth(u'E', 60, 20), 23);
    EXPECT_EQ(RepNormaliseWidth(u'E', 3, 20), 3);
    EXPECT_EQ(RepNormaliseWidth(u'N', 4, 20), 5);
    EXPECT_EQ(RepNormaliseWidth(u'N', 80, 20), 80);
}

TEST(RepLayout, ReportKeyRowLinesPagesAndGrid)
{
    EXPECT_EQ(RepReportKey(QStringLiteral("0012.5")), QStringLiteral("12.5"));
    EXPECT_EQ(RepReportKey(QStringLiteral("00.5")), QStringLiteral("0.5"));
    EXPECT_EQ(RepReportKey(QStringLiteral("34001")), QStringLiteral("34001"));

    // The members are kind, key, excelId, description, boxId and text. The empty excelId comes
    // back from the row line as "-- ".
    TRepRowLabel n{u'N', QStringLiteral("12"), QString(), QStringLiteral("Vevők"), QStringLiteral("VEVO"),
                   QStringLiteral("700")};
    TRepRowLabel b{u'B', QStringLiteral("13"), QString(), QString(), QStringLiteral("DIM5"), QStringLiteral("Kh")};
    TRepRowLabel e{u'E', QStringLiteral("14"), QString(), QString(), QString(), QStringLiteral("-->|")};
    const QString line = QStringLiteral(" 34003\t\t") + RepRowLineField(n) + QStringLiteral("\t") +
                         RepRowLineField(b) + QStringLiteral("\t") + RepRowLineField(e);
    const TRepRowLine parsed = RepParseRowLine(line);
    EXPECT_EQ(parsed.rowKey, QStringLiteral("34003"));
    // Four for three labels: the double tab after the row key leaves an empty field that counts as
    // label 0, so the N label is at index 1.
    ASSERT_EQ(parsed.labels.size(), 4);
    EXPECT_EQ(parsed.labels.at(1).excelId, QStringLiteral("-- "));
    EXPECT_EQ(parsed.labels.at(1).description, QStringLiteral("Vevők"));
    EXPECT_EQ(parsed.labels.at(1).key, QStringLiteral("12"));
    EXPECT_EQ(parsed.labels.at(1).boxId, QStringLiteral("VEVO"));
    EXPECT_EQ(parsed.labels.at(1).text, QStringLiteral("700"));
    EXPECT_EQ(parsed.cycleStarts, 1);
    EXPECT_EQ(parsed.cycleEnds, 1);
    EXPECT_EQ(parsed.lastCycleKey, QStringLiteral("13"));
    EXPECT_EQ(RepParseRowLine(QStringLiteral("a100\t")).rowKey, QStringLiteral("a100"));

    QList<TRepRowPlace> rows(5);
    rows[2].flags = RepRowFlag::PageBreak;
    rows[4].height = 40;
    // Pages are 60 high and a row is 16 by default. Rows 0 and 1 fill page 1 to 32, the break puts
    // row 2 at the top of page 2, and row 4 would end at 32 + 40 = 72, so it opens page 3.
    EXPECT_EQ(RepPaginate(rows, 60), 3);
    EXPECT_EQ(rows.at(1).page, 1);
    EXPECT_EQ(rows.at(2).page, 2);
    EXPECT_EQ(rows.at(2).y, 0);
    EXPECT_EQ(rows.at(3).y, 16);
    EXPECT_EQ(rows.at(4).page, 3);

    // Exactly half a step goes down (30 to 20, 10 to 0), anything above it goes up. A grid of 1
    // changes nothing and a negative value ends at 0.
    struct Snap
    {
        int value, grid, snapped;
    } snaps[] = {{30, 20, 20}, {31, 20, 40}, {10, 20, 0}, {11, 20, 20}, {7, 1, 7}, {-4, 20, 0}};
    for (const Snap &s : snaps)
        EXPECT_EQ(RepSnap(s.value, s.grid), s.snapped) << s.value;
}

} // namespace

namespace {

TEST(RepAimFiles, LinesArePaddedNeverCut)
{
    EXPECT_EQ(RepAimNameLine(QStringLiteral("123"), QStringLiteral("Vevők"), 2),
              QStringLiteral("00000123").leftJustified(50) + QStringLiteral("Vevők/2").leftJustified(100));
    // A nine-digit id is already longer than the eight zero-padded places and is written whole.
    EXPECT_EQ(RepAimValueLine(QStringLiteral("123456789"), QStringLiteral("-5")),
              QStringLiteral("123456789").leftJustified(20) + QStringLiteral("-5"));
    const QString longText(120, u'x');
    // 120 letters and "/1" make 122, past the 100 places of the column, and none is dropped.
    EXPECT_EQ(RepAimNameLine(QStringLiteral("A"), longText, 1).size(), 50 + 122);
    EXPECT_EQ(RepAimValuesHeader(QStringLiteral("BP01"), QDate(2024, 3, 5), u','), QStringLiteral("AABP01 0324 ,20HUF"));
    EXPECT_EQ(RepAimValuesTrailer(QStringLiteral("BP01"), QDate(2024, 3, 5)), QStringLiteral("XXBP01 0324"));
}

TEST(RepTemplates, PlaceholdersAndTheProposedName)
{
    auto lookup = [](const QString &name) {
        return name == u"A" ? QStringLiteral("1#2") : name == u"B" ? QStringLiteral("x") : QString();
    };
    // A filled-in value is not searched for marks again, so the # inside "1#2" stays. The unknown
    // C becomes empty.
    EXPECT_EQ(RepFillTemplateLine(QStringLiteral("#A#-#B#-#A#-#C#"), lookup), QStringLiteral("1#2-x-1#2-"));
    EXPECT_EQ(RepFillTemplateLine(QStringLiteral("no marks # here"), lookup), QStringLiteral("no marks # here"));
    // The extension is taken from the file name, not from the dot in the directory "a.b".
    EXPECT_EQ(RepFilledTemplateName(QStringLiteral("/tmp/a.b/sablon.xml"), QDate(2031, 5, 31),
                                    QDateTime(QDate(2031, 6, 2), QTime(8, 4, 5))),
              QStringLiteral("/tmp/a.b/sablon_2031_20310602_080405.xml"));
}

} // namespace

namespace {

TEST(RepSpreadsheet, ColumnsByLabelSpansAndWholeNumbers)
{
    // Pairs of start and width in any order. The zero-width one is dropped, and 50 to 90 and 310
    // to 320 lie inside wider spans, which leaves four columns.
    const QList<TRepColumn> columns =
        RepSpreadsheetColumns({{0, 0}, {10, 100}, {300, 80}, {50, 40}, {120, 60}, {200, 50}, {310, 10}});
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(columns.at(0).start, 10);
    EXPECT_EQ(columns.at(1).start, 120);
    EXPECT_EQ(columns.at(2).start, 200);
    EXPECT_EQ(columns.at(3).start, 300);
    EXPECT_EQ(RepColumnOf(columns, 110), 0);
    EXPECT_EQ(RepColumnOf(columns, 315), 3);
    EXPECT_EQ(RepColumnOf(columns, 5), -1);
    // The no-break space is a thousands separator and is removed; "12,5" below is no whole number
    // and stays text.
    EXPECT_EQ(RepCellValue(QStringLiteral("1") + QChar(0x00A0) + QStringLiteral("234")), QVariant(qlonglong(1234)));
    EXPECT_EQ(RepCellValue(QStringLiteral("-270")), QVariant(qlonglong(-270)));
    EXPECT_EQ(RepCellValue(QStringLiteral("12,5")), QVariant(QStringLiteral("12,5")));
    EXPECT_EQ(RepCellValue(QStringLiteral("Vevők")), QVariant(QStringLiteral("Vevők")));
}

} // namespace
