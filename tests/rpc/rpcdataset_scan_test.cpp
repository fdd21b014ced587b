// A reply of the shape the server writes is read in one pass into compact cells; any
// other shape takes the parsed document. Both ways must load the same fields and
// values and fail with the same error: the same rows are given once as the server
// writes them (`cols` before `rows`, read in one pass) and once with `rows` first
// (read through the document).

#include "rpc/replycells.h"
#include "rpc/rpcdataset.h"

#include "base/exception.h"

#include <QDate>
#include <QTime>

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace {

// Seven columns, so a row given with them needs at least seven cells; "a short row" below shows
// that fewer fail. The line breaks inside the raw string put white space between the columns of
// every reply built from it.
const QByteArray replyScanCols = R"([{"name":"id","kind":"INTEGER","size":10},
    {"name":"name","kind":"CHAR","size":8},{"name":"price","kind":"FLOAT","size":15},
    {"name":"day","kind":"DATE","size":7},{"name":"note","kind":"CLOB","size":0},
    {"name":"flag","kind":"CHAR","size":1},{"name":"LINENUMBER","kind":"INTEGER","size":10}])";

// The rows go in as raw text and are not checked, which lets a case pass broken JSON on purpose.
// With colsFirst false the same two members only swap places. The rowcount member stays 0 whatever
// the rows hold.
QByteArray replyScanText(const QByteArray &rows, bool colsFirst = true)
{
    const QByteArray cols = "\"cols\":" + replyScanCols;
    const QByteArray rowsMember = "\"rows\":" + rows;
    return "{\"result\":{" + (colsFirst ? cols + ',' + rowsMember : rowsMember + ',' + cols) +
           ",\"rowcount\":0},\"error\":null,\"id\":0}";
}

struct ReplyScanCase
{
    // Becomes part of the test's name with every character but letters and digits turned into an
    // underscore, so two names must still differ after that.
    const char *name;
    QByteArray rows;
};

// Every entry must be one that Scan accepts when the columns come first, because the test asserts
// it. Rows that need the parsed document belong in OthersTakeTheParsedDocument. The white space
// case is an ordinary string, not a raw one, so that its tabs and line ends are real bytes.
const ReplyScanCase replyScanCases[] = {
    {"texts, numbers, dates, nulls",
     R"([[1,"Kovács Ödön és társa",12.5,"2024-03-01 14:05:09","hosszú szöveg","Y",0],
         [2,null,null,null,null,null,null],[-3,"",7,"2000-02-29 00:00:00","","N",0]])"},
    {"escapes", R"([[1,"say \"hi\" \\ \/","1","2024-03-01 00:00:00","\u00e9\u20ac\u0041 \b\f\n\r\t \u0000 end","\"",0]])"},
    {"numbers", R"([[0,"-0.0",-0.0,null,"1.5E-3",1.5E-3,0],[2147483647,"1e300",1e300,null,"x",-2147483648,0],
         [-2147483648,"n",4294967296,null,"123456789.123456789",123456789.123456789,0],
         [5,"e",2.2250738585072014e-308,null,"4.9e-324",4.9e-324,0]])"},
    {"literals as texts and numbers", R"([[1,true,false,null,true,false,0],[2,12,1,null,-7,0.5,0]])"},
    {"white space between everything", "[ \n\t[ 1 ,\r\n \"a\" , 2.5 ,\t\"2024-01-01 10:00:00\" , \"b\" , \"c\" , 0 ] \n, [2,\"d\",3,null,\"e\",\"f\",0]\n]"},
    {"cells past the columns", R"([[1,"a",1,null,"b","c",0,{"more":[1,{"x":null}]},"extra",[]]])"},
    {"no rows", "[]"},
    // Texts of a date's shape stay texts outside date columns, whether or not they
    // name a real day; dates with escapes are read as dates too.
    {"texts shaped like dates",
     R"([[1,"2024-03-01 14:05:09",1,"2024-02-29 23:59:59","2023-02-29 10:00:00","0000-01-01 00:00:00",0],
         [2,"2024-03-01 14:05:0x",2,"2024\u002d03-01 00:00:00","2024-03-01T14:05:09","9999-12-31 23:59:59",0]])"},
};

// Every field's definition and every record's values.
QString replyScanLoaded(TZRpcClientDBDataset &dataSet)
{
    // The field definitions come before the records, so the case without rows still compares its
    // columns.
    QString text;
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField *f = dataSet.Fields(i);
        text += QStringLiteral("%1:%2:%3;").arg(f->FieldName()).arg(int(f->DataType())).arg(f->Size());
    }
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        text += QLatin1Char('\n');
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            const QVariant v = dataSet.Fields(i)->Value();
            // The type name is written beside the value, so an integer 1 and a text "1" do not
            // look alike. Seventeen significant digits tell any two different doubles apart, so a
            // number read wrong in its last bit shows up.
            text += QStringLiteral("%1=%2|").arg(QString::fromLatin1(v.typeName()),
                                                 v.typeId() == QMetaType::Double
                                                     ? QString::number(v.toDouble(), 'g', 17)
                                                     : v.toString());
        }
    }
    return text;
}

// What a load raises: its class and message, or nothing.
std::optional<std::string> replyScanError(TZRpcClientDBDataset &dataSet, const QByteArray &reply)
{
    // An Exception is reported with its class name, so two loads that fail with one message but
    // different classes still differ. Other standard exceptions get the "std: " mark.
    try {
        dataSet.LoadJsonReply(reply);
    } catch (const Exception &e) {
        return std::string(e.ClassName()) + ": " + e.Message().toStdString();
    } catch (const std::exception &e) {
        return std::string("std: ") + e.what();
    }
    // No value means that the load returned normally, which differs from an error with an empty
    // message.
    return std::nullopt;
}

class ScannedReplies : public ::testing::TestWithParam<ReplyScanCase>
{
};

TEST_P(ScannedReplies, LoadWhatTheParsedDocumentLoads)
{
    const ReplyScanCase &c = GetParam();
    const QByteArray scanned = replyScanText(c.rows);
    // These two checks prove that the loads below take different ways. If Scan refused the first
    // text, both loads would go through the document and agree without testing anything.
    ASSERT_NE(qiro::detail::ReplyCells::Scan(scanned), nullptr);
    ASSERT_EQ(qiro::detail::ReplyCells::Scan(replyScanText(c.rows, false)), nullptr);
    TZRpcClientDBDataset fromScan, fromDocument;
    fromScan.LoadJsonReply(scanned);
    fromDocument.LoadJsonReply(replyScanText(c.rows, false));
    EXPECT_EQ(fromScan.RecordCount(), fromDocument.RecordCount());
    // Both sides are turned into std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(replyScanLoaded(fromScan).toStdString(), replyScanLoaded(fromDocument).toStdString());
}

// GoogleTest allows only letters, digits and underscores in these names, so "no rows" becomes
// no_rows.
INSTANTIATE_TEST_SUITE_P(Cases, ScannedReplies, ::testing::ValuesIn(replyScanCases),
                         [](const testing::TestParamInfo<ReplyScanCase> &info) {
                             std::string name;
                             // The cast to uint8_t matters for bytes above 127: isalnum is
                             // undefined for a negative char value.
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(uint8_t(*p)) ? *p : '_';
                             return name;
                         });

// Cells that do not convert: the first in row order raises, whichever column it is in.
TEST(ScannedReplyErrors, RaiseWhatTheParsedDocumentRaises)
{
    // Each reply is well-formed JSON with one or two values its column cannot take: a word and
    // 3000000000 for a 32-bit integer, 29 February in a common year, a word for a number. In the
    // last one both rows are bad, and a loader that converted column by column would meet the
    // integer of the second row first.
    const QByteArray cases[] = {
        R"([[1,"a",1,null,"b","c",0],["x","a",1,null,"b","c",0]])",
        R"([[3000000000,"a",1,null,"b","c",0]])",
        R"([[1,"a",1,"2023-02-29 10:00:00","b","c",0]])",
        R"([[1,"a","cheap",null,"b","c",0]])",
        // A bad date in the first row, a bad integer in the second.
        R"([[1,"a",1,"2024-13-01 00:00:00","b","c",0],[1.5e40,"a",1,null,"b","c",0]])",
    };
    for (const QByteArray &rows : cases) {
        SCOPED_TRACE(rows.toStdString());
        // Scan accepts these texts because it does not judge whether cells suit their columns; the
        // error is raised by the load.
        ASSERT_NE(qiro::detail::ReplyCells::Scan(replyScanText(rows)), nullptr);
        TZRpcClientDBDataset fromScan, fromDocument;
        const std::optional<std::string> scanError = replyScanError(fromScan, replyScanText(rows));
        // Without this check two loads that both succeeded would compare as equal, and the case
        // would pass with no error raised.
        ASSERT_TRUE(scanError.has_value());
        EXPECT_EQ(scanError, replyScanError(fromDocument, replyScanText(rows, false)));
        EXPECT_FALSE(fromScan.Active());
    }
}

// Replies the one pass does not take are read as before.
TEST(ScannedReplyShapes, OthersTakeTheParsedDocument)
{
    // In the cases, '[' + row + ']' is a complete rows array, while '[' + row alone leaves it
    // unclosed.
    const QByteArray row = R"([1,"a",1,null,"b","c",0])";
    // Scan must refuse every one of these, but only some are errors. The loads member says whether
    // the parsed document can still read the reply: the surrogate pair loads, the leading zero
    // does not.
    const struct
    {
        const char *name;
        QByteArray reply;
        bool loads;
    } cases[] = {
        {"an error", R"({"result":null,"error":{"cls":"X","dict":{"message":"bad"}},"id":0})", false},
        {"no error member", R"({"result":{"cols":[],"rows":[]}})", true},
        {"a nested cell", replyScanText(R"([[1,"a",[2],null,"b","c",0]])"), false},
        {"a short row", replyScanText(R"([[1,"a"]])"), false},
        {"a row that is no array", replyScanText(R"([{"id":1}])"), false},
        {"code page text", replyScanText("[[1,\"\xE1rv\xEDz\",1,null,\"b\",\"c\",0]]"), true},
        {"a long integer", replyScanText(R"([[1,"a",1234567890123456789,null,"b","c",0]])"), true},
        {"a negative zero integer", replyScanText(R"([[-0,"a",1,null,"b","c",0]])"), true},
        {"a surrogate pair", replyScanText(R"([[1,"\ud83d\ude00",1,null,"b","c",0]])"), true},
        {"something after the reply", replyScanText('[' + row + ']') + " x", false},
        {"broken", replyScanText('[' + row), false},
        {"a leading zero", replyScanText(R"([[01,"a",1,null,"b","c",0]])"), false},
        {"a control character in a text", replyScanText("[[1,\"a\tb\",1,null,\"b\",\"c\",0]]"), false},
        {"an unknown escape", replyScanText(R"([[1,"a\qb",1,null,"b","c",0]])"), false},
        {"a short unicode escape", replyScanText(R"([[1,"a\u12",1,null,"b","c",0]])"), false},
        {"a cut literal", replyScanText(R"([[1,"a",1,nul,"b","c",0]])"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A null result is not a failure in itself. It sends the load to the parsed document,
        // which then decides between data and an error.
        EXPECT_EQ(qiro::detail::ReplyCells::Scan(c.reply), nullptr);
        TZRpcClientDBDataset dataSet;
        EXPECT_EQ(!replyScanError(dataSet, c.reply).has_value(), c.loads);
    }
}

// What the date-time reading must say of a text: its fixed shape, and a day and time
// that Qt holds to exist.
std::optional<qiro::detail::DateTimeParts> replyScanDateTimeByQt(const QByteArray &text)
{
    // A '0' here stands for any digit; every other character must appear exactly as it is. The
    // size check before the loop keeps both indexes inside their texts.
    static const QByteArray shape = "0000-00-00 00:00:00";
    if (text.size() != shape.size())
        return std::nullopt;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (shape[i] == '0' ? !digit : text[i] != shape[i])
            return std::nullopt;
    }
    // The conversion cannot fail, because the loop above has already shown that these positions
    // hold digits.
    const auto number = [&](int from, int size) { return text.mid(from, size).toInt(); };
    const qiro::detail::DateTimeParts parts{number(0, 4), number(5, 2),  number(8, 2),
                                            number(11, 2), number(14, 2), number(17, 2)};
    // The shape alone would let through 2023-02-29 or 24:00:00; Qt's own checks turn these away.
    if (parts.year < 1 || !QDate::isValid(parts.year, parts.month, parts.day) ||
        !QTime::isValid(parts.hour, parts.minute, parts.second))
        return std::nullopt;
    return parts;
}

// The function returns nothing because ASSERT_EQ needs that. A failed assertion leaves only this
// helper, so the calling loops go on with the next text.
void replyScanExpectDateTime(const QByteArray &text)
{
    // Shown as hex because a changed text may hold a zero byte or bytes that do not print.
    SCOPED_TRACE(text.toHex(' ').toStdString());
    qiro::detail::DateTimeParts parts;
    // The size is passed along with the pointer; a view made from the pointer alone would stop at
    // a zero byte put into the text.
    const bool read = qiro::detail::ReadDateTimeText(std::string_view(text.constData(), size_t(text.size())), parts);
    const std::optional<qiro::detail::DateTimeParts> expected = replyScanDateTimeByQt(text);
    ASSERT_EQ(read, expected.has_value());
    // The parts are compared only after a successful read, so nothing is asked of what a refused
    // text leaves in them.
    if (!read)
        return;
    EXPECT_EQ(parts.year, expected->year);
    EXPECT_EQ(parts.month, expected->month);
    EXPECT_EQ(parts.day, expected->day);
    EXPECT_EQ(parts.hour, expected->hour);
    EXPECT_EQ(parts.minute, expected->minute);
    EXPECT_EQ(parts.second, expected->second);
}

// Every byte of a date-time text replaced in turn by each of a set that holds digits,
// the separators, their neighbours and bytes outside ASCII; and every day of the
// calendar's edge years, with months and days just past their ends.
TEST(ScannedReplyDateTimes, ReadWhatQtHoldsToBeADayAndTime)
{
    const QByteArray texts[] = {"2024-03-01 14:05:09", "2000-02-29 00:00:00", "1900-02-28 23:59:59",
                                "0001-01-01 00:00:00", "9999-12-31 23:59:59", "2028-02-29 23:50:00"};
    // '/' and ':' stand just before '0' and just after '9' in ASCII, which catches a range check
    // that is off by one. 0xB0 is '0' with its top bit set, which catches code that masks or
    // ignores that bit.
    const char replacements[] = {'0', '1', '2', '3', '5', '6', '9', '/', ':', ';', '-',
                                 ',', ' ', '\t', 'T', 'x', '\0', char(0x80), char(0xB0), char(0xFF)};
    for (const QByteArray &text : texts) {
        replyScanExpectDateTime(text);
        // One character short and one too many: 18 and 20 characters instead of 19.
        replyScanExpectDateTime(text.left(18));
        replyScanExpectDateTime(text + '0');
        for (qsizetype i = 0; i < text.size(); ++i) {
            for (const char c : replacements) {
                QByteArray changed = text;
                changed[i] = c;
                replyScanExpectDateTime(changed);
            }
        }
    }
    // 2000 and 2400 are leap years, while 100, 1900 and 2100 are not, although 4 divides them all.
    // Months run from 0 to 13 and days from 0 to 32, so each loop steps past both ends.
    for (const int year : {1, 4, 100, 1900, 2000, 2023, 2024, 2027, 2028, 2100, 2400, 9999}) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                // The padding is needed to keep the fixed shape: year 4 has to be written as 0004,
                // or the text would be refused for its length and the day never looked at.
                replyScanExpectDateTime(QStringLiteral("%1-%2-%3 23:59:59")
                                            .arg(year, 4, 10, QLatin1Char('0'))
                                            .arg(month, 2, 10, QLatin1Char('0'))
                                            .arg(day, 2, 10, QLatin1Char('0'))
                                            .toLatin1());
            }
        }
    }
    // The first three are one past the last hour, minute and second; the last two are real times.
    for (const QByteArray time : {"24:00:00", "23:60:00", "23:59:60", "19:39:49", "09:09:09"})
        replyScanExpectDateTime("2027-03-02 " + time);
}

TEST(ScannedReplyText, IsKeptEvenWhenTheCallerOnlyLentIt)
{
    QByteArray buffer = replyScanText(R"([[7,"Győr",2.5,null,"megjegyzés","Y",0]])");
    TZRpcClientDBDataset dataSet;
    // fromRawData makes no copy, so the data set is handed bytes that still belong to buffer.
    dataSet.LoadJsonReply(QByteArray::fromRawData(buffer.constData(), buffer.size()));
    // Nothing else shares buffer's storage as far as Qt's counting goes, so data() does not detach
    // and the spaces land in the very bytes that were loaded. Cells that still pointed there would
    // now read as blanks.
    std::memset(buffer.data(), ' ', size_t(buffer.size()));
    dataSet.First();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("name"))->AsString(), QStringLiteral("Győr"));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("note"))->AsString(), QStringLiteral("megjegyzés"));
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("id"))->AsInteger(), 7);
}

} // namespace
