// Reading the cells of a loaded result through the typed readers of its fields:
// AsString, AsInteger, AsFloat and AsDateTime give what Value() holds, read by the
// rules of each reader, in every state and order of the data set; texts come out as
// the checked UTF-8 decoding makes them and dates as the local date-times they name.

#include "rpc/rpcdataset.h"
#include "rpc/memtable.h"

#include "base/jsondoc.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Puts a result into the envelope of a successful reply. The result is inserted as it stands, so
// it must already be valid JSON.
QByteArray reply(const QByteArray &result)
{
    return QByteArray(R"({"result":)") + result + R"(,"error":null})";
}

// The typed readers as Value() defines them.
int integerOf(const QVariant &v)
{
    // A text that is no number also gives 0 here, because toInt returns 0 when the conversion
    // fails.
    return v.isNull() ? 0 : v.toInt();
}

double floatOf(const QVariant &v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

// A null becomes an invalid date-time, which equals another invalid one, so nulls compare equal in
// the checks.
QDateTime dateTimeOf(const QVariant &v)
{
    return v.isNull() ? QDateTime() : v.toDateTime();
}

QString stringOf(const TField *field, const QVariant &v)
{
    if (v.isNull())
        return QString();
    switch (field->DataType()) {
    case ftFloat:
        // Up to 15 significant digits, with an exponent only where needed: 12.5 stays "12.5",
        // 4294967296 is written in full, and 1e300 becomes "1e+300".
        return QString::number(v.toDouble(), 'g', 15);
    case ftDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return v.toString();
    }
}

// Every field of the current record read by every reader.
void expectReadersAgreeWithValue(const TDataSet &dataSet, const char *where)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        const TField *field = dataSet.Fields(i);
        SCOPED_TRACE(testing::Message() << where << ", record " << dataSet.RecNo() << ", field "
                                        << field->FieldName().toStdString());
        // Value() is the reference. The helpers above convert it, and the typed readers must agree
        // although they may get the cell by another way.
        const QVariant v = field->Value();
        EXPECT_EQ(field->AsString(), stringOf(field, v));
        // A reader of another type converts what Value() holds; a text that is no
        // number or date reads as zero.
        EXPECT_EQ(field->AsInteger(), integerOf(v));
        const double f = field->AsFloat();
        // NaN is not equal to itself, so two NaNs are accepted as agreeing by a test of their own.
        EXPECT_TRUE(f == floatOf(v) || (std::isnan(f) && std::isnan(floatOf(v))));
        EXPECT_EQ(field->AsDateTime(), dateTimeOf(v));
    }
}

// The ids come unsorted (3, 1, 2, 5, 4, 6), so sorting really changes the order. The second row is
// null throughout. Other cells hold a text that is a number, a float beyond 32 bits, leap days,
// and a name longer than its field. LINENUMBER is sent as 0 or null, but a read gives the record's
// place.
const QByteArray mixedResult = R"({"cols":[
    {"name":"id","kind":"INTEGER","size":10},
    {"name":"name","kind":"CHAR","size":5},
    {"name":"price","kind":"FLOAT","size":15},
    {"name":"day","kind":"DATE","size":7},
    {"name":"note","kind":"CLOB","size":1000},
    {"name":"LINENUMBER","kind":"INTEGER","size":10}],
  "rows":[
    [3,"Kovács Ödön és társa",12.5,"2024-03-01 14:05:09","hosszú szöveg",0],
    [1,null,null,null,null,null],
    [2,"plain ascii text that is long",7,"2024-03-01 00:00:00","",0],
    [5,"12",-0.25,"1999-12-31 23:59:59","Ă©t",0],
    [4,"",4294967296,"2000-02-29 00:00:00","x",0],
    [6,"Győr",1e300,"2024-02-29 12:00:00","€ 😀",0]],
  "rowcount":6})";

class ReadingTest : public ::testing::Test
{
protected:
    void SetUp() override { dataSet.LoadJsonReply(reply(mixedResult)); }
    // Follows the current order and filter, because it moves with the cursor. It leaves the cursor
    // at the end, so a test that needs a certain record must move there again.
    void forEachRecord(const char *where)
    {
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
            expectReadersAgreeWithValue(dataSet, where);
    }

    TZRpcClientDBDataset dataSet;
};

TEST_F(ReadingTest, ReadersGiveWhatValueHoldsInEveryOrderAndState)
{
    ASSERT_EQ(dataSet.RecordCount(), 6);
    forEachRecord("in reply order");

    // Backwards: a record's cells are not read from where the last read stopped.
    for (dataSet.Last(); !dataSet.Bof(); dataSet.Prior())
        expectReadersAgreeWithValue(dataSet, "backwards");

    // A sorted view reads the records through its order.
    dataSet.IndexDefs().Add(QStringLiteral("by_id"), QStringLiteral("id"));
    dataSet.SetIndexName(QStringLiteral("by_id"));
    dataSet.First();
    // The record with id 1 came second in the reply. Sorted, it is first, and its LINENUMBER
    // follows the new place.
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("id"))->AsInteger(), 1);
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("LINENUMBER"))->AsInteger(), 1);
    forEachRecord("sorted");

    // A filtered view, and a filter handler that reads through the typed readers.
    dataSet.OnFilterRecord = [](TDataSet *set, bool &accept) {
        accept = set->FieldByName(QStringLiteral("id"))->AsInteger() % 2 == 0;
    };
    // The index stays selected, so the view is sorted and filtered at once: ids 2, 4 and 6, with 2
    // first.
    dataSet.SetFiltered(true);
    EXPECT_EQ(dataSet.RecordCount(), 3);
    dataSet.First();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("id"))->AsInteger(), 2);
    forEachRecord("filtered");
}

// A column read in one pass gives, record by record, what ValueAt gives converted to
// the wanted kind (a text given as its bytes makes that text); the cursor does not
// move. Gives how many texts came as bytes.
int expectColumnAgreesWithValueAt(const TDataSet &dataSet, const char *where)
{
    using qiro::detail::PlainValue;
    int textsAsBytes = 0;
    for (int f = 0; f < dataSet.FieldCount(); ++f) {
        const TField *field = dataSet.Fields(f);
        for (int pass = 0; pass < 5; ++pass) {
            // Passes 0 to 3 take four kinds in a row, starting at Integer, so this relies on their
            // enum values being consecutive. Pass 4 asks for Text again, this time allowing the
            // raw bytes.
            const PlainValue::Kind kind = pass < 4 ? PlainValue::Kind(PlainValue::Integer + pass) : PlainValue::Text;
            SCOPED_TRACE(testing::Message() << where << ", field " << field->FieldName().toStdString() << ", kind "
                                            << int(kind) << (pass == 4 ? " as bytes" : ""));
            PlainValue value(kind);
            QString text;
            QDateTime dateTime;
            // The results for texts and date-times are written through these pointers, so the two
            // locals must live as long as the ReadColumn call.
            value.text = &text;
            value.dateTime = &dateTime;
            value.bytesWanted = pass == 4;
            const int recNo = dataSet.RecNo();
            int expected = 0;
            dataSet.ReadColumn(field, value, [&](int position) {
                // The positions must come as 0, 1, 2 and so on without a gap. A failed ASSERT
                // leaves only this callback, not the loop inside ReadColumn.
                ASSERT_EQ(position, expected++);
                PlainValue reference(kind);
                QString referenceText;
                QDateTime referenceDateTime;
                reference.text = &referenceText;
                reference.dateTime = &referenceDateTime;
                // The reference goes through the variant from ValueAt and is converted to the same
                // kind, with storage of its own, so the two results cannot overwrite each other.
                qiro::detail::ConvertPlainVariant(dataSet.ValueAt(position, field), reference);
                // Bytes are no final text, so they are decoded before the comparison. The
                // reference has no bytes to offer and must have given a Text.
                if (value.got == PlainValue::TextBytes) {
                    ++textsAsBytes;
                    ASSERT_EQ(reference.got, PlainValue::Text) << "record " << position;
                    EXPECT_EQ(value.TextOfBytes(), referenceText) << "record " << position;
                    return;
                }
                ASSERT_EQ(value.got, reference.got) << "record " << position;
                switch (value.got) {
                case PlainValue::Integer:
                    EXPECT_EQ(value.integer, reference.integer);
                    break;
                case PlainValue::Float:
                    EXPECT_TRUE(value.number == reference.number ||
                                (std::isnan(value.number) && std::isnan(reference.number)));
                    break;
                case PlainValue::DateTime:
                    EXPECT_EQ(dateTime, referenceDateTime);
                    break;
                case PlainValue::Text:
                    EXPECT_EQ(text, referenceText);
                    break;
                // For other outcomes there is no value to compare; that both sides report the same
                // outcome has been checked above.
                default:
                    break;
                }
            });
            // Catches a read that stops early: the callback may agree on each position it gets and
            // still not have been given all of them.
            EXPECT_EQ(expected, dataSet.RecordCount());
            EXPECT_EQ(dataSet.RecNo(), recNo);
        }
    }
    return textsAsBytes;
}

TEST_F(ReadingTest, AColumnReadInOnePassGivesWhatEachRecordHolds)
{
    // Stands on the second record, so that a cursor wrongly sent back to the first would be
    // noticed.
    dataSet.First();
    dataSet.Next();
    EXPECT_GT(expectColumnAgreesWithValueAt(dataSet, "in reply order"), 0) << "texts read straight from the reply";
    // A changed record holds values of its own; the others are still read from the reply.
    dataSet.Edit();
    // This is the record with id 1, whose price is null in the reply, so reading the reply instead
    // of the record's own value would show.
    dataSet.FieldByName(QStringLiteral("price"))->SetValue(99.5);
    dataSet.Post();
    expectColumnAgreesWithValueAt(dataSet, "one record changed");
    dataSet.IndexDefs().Add(QStringLiteral("by_id"), QStringLiteral("id"));
    dataSet.SetIndexName(QStringLiteral("by_id"));
    expectColumnAgreesWithValueAt(dataSet, "sorted");
    dataSet.OnFilterRecord = [](TDataSet *set, bool &accept) {
        accept = set->FieldByName(QStringLiteral("id"))->AsInteger() % 2 == 0;
    };
    dataSet.SetFiltered(true);
    expectColumnAgreesWithValueAt(dataSet, "filtered");
}

TEST(ReadColumn, CalculatedFieldsAreWorkedOutRecordByRecord)
{
    TZMemTable table;
    table.FieldDefs().Add("A", ftInteger);
    // Fields are added by hand here because TWICE is calculated and has no definition among the
    // FieldDefs. A needs both: the definition to be stored and the field to be read.
    table.AddField("A", ftInteger);
    table.AddField("TWICE", ftInteger, 0, TField::fkCalculated);
    table.OnCalcFields = [](TDataSet *ds) { ds->FieldByName("TWICE")->SetValue(ds->FieldByName("A")->AsInteger() * 2); };
    table.Open();
    for (int a : {3, 1, 2})
        table.AppendRecord({a});
    expectColumnAgreesWithValueAt(table, "calculated");
    qiro::detail::PlainValue value(qiro::detail::PlainValue::Integer);
    QList<int> got;
    // The same value object is filled again for each record, so the callback has to copy the
    // number out. The rows 3, 1, 2 give 6, 2, 4 in the order they were added.
    table.ReadColumn(table.FieldByName("TWICE"), value, [&](int) { got << value.integer; });
    EXPECT_EQ(got, QList<int>({6, 2, 4}));
}

TEST_F(ReadingTest, AnEditedRecordReadsItsOwnValuesAndTheEditBuffer)
{
    dataSet.First();
    TField *name = dataSet.FieldByName(QStringLiteral("name"));
    TField *price = dataSet.FieldByName(QStringLiteral("price"));
    dataSet.Edit();
    name->SetAsString(QStringLiteral("új név"));
    price->SetValue(QVariant());
    // While editing, the readers read the edit buffer.
    EXPECT_EQ(name->AsString(), QStringLiteral("új név"));
    // The null in the edit buffer reads as 0.0, although the record itself still holds 12.5.
    EXPECT_EQ(price->AsFloat(), 0.0);
    expectReadersAgreeWithValue(dataSet, "editing");
    dataSet.Cancel();
    // Cancelling brings back the reply's text, cut to the field's 15 characters. The blank after
    // "és" is the fifteenth and is kept.
    EXPECT_EQ(name->AsString(), QStringLiteral("Kovács Ödön és "));
    dataSet.Edit();
    name->SetAsString(QStringLiteral("új név"));
    dataSet.Post();
    EXPECT_EQ(name->AsString(), QStringLiteral("új név"));
    // The second edit did not touch the price, so the post must keep 12.5 and not the null from
    // the cancelled edit.
    EXPECT_EQ(price->AsFloat(), 12.5);
    forEachRecord("after a post");
}

// Rows of a reply are kept together; deleting one, adding others and loading again
// leaves the rest reading what they held.
TEST_F(ReadingTest, RowsOfAReplyAreDeletedBesideAddedOnesAndLoadedAgain)
{
    TField *id = dataSet.FieldByName(QStringLiteral("id"));
    dataSet.First();
    dataSet.Next();
    // This is id 1, the second row. It is changed before it is deleted, so the record to be
    // removed holds values of its own while its neighbours still read from the reply.
    const int deleted = id->AsInteger();
    dataSet.Edit();
    dataSet.FieldByName(QStringLiteral("name"))->SetAsString(QStringLiteral("changed first"));
    dataSet.Post();
    dataSet.Delete();
    dataSet.Append();
    id->SetValue(70);
    dataSet.Post();
    dataSet.Append();
    id->SetValue(71);
    dataSet.Post();
    // Deletes the record just posted, id 71. The count goes from 6 to 5 with the first delete, to
    // 7 with the two appends, and back to 6.
    dataSet.Delete();
    EXPECT_EQ(dataSet.RecordCount(), 6);
    QList<int> ids;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids << id->AsInteger();
    EXPECT_FALSE(ids.contains(deleted));
    EXPECT_TRUE(ids.contains(70));
    EXPECT_FALSE(ids.contains(71));
    forEachRecord("after deletes and appends");

    // Loading again replaces the added and changed records alike, so the second row is id 1 once
    // more. The field is looked up anew, and the check does not depend on the earlier pointer
    // outliving the load.
    dataSet.LoadJsonReply(reply(mixedResult));
    EXPECT_EQ(dataSet.RecordCount(), 6);
    dataSet.First();
    dataSet.Next();
    EXPECT_EQ(dataSet.FieldByName(QStringLiteral("id"))->AsInteger(), deleted);
    forEachRecord("loaded again");
}

// A large reply's records are made together and, once let go, made over for the next
// large load: each load reads only its own rows, whatever the last one's records held
// or whether another data set's rows are loaded in between.
TEST(LargeReplies, EachLoadReadsItsOwnRowsWhenRecordsAreMadeOver)
{
    // The ids run upward from base and each name is "n" followed by the id. The bases used below
    // give ranges that do not overlap, so a row left from another load is recognised by its
    // numbers.
    const auto rows = [](int count, int base) {
        QByteArray text = R"({"cols":[{"name":"id","kind":"INTEGER","size":10},)"
                          R"({"name":"name","kind":"CHAR","size":20}],"rows":[)";
        for (int i = 0; i < count; ++i)
            text += (i ? ",[" : "[") + QByteArray::number(base + i) + ",\"n" + QByteArray::number(base + i) + "\"]";
        return reply(text + "]}");
    };
    const auto expectRows = [](TZRpcClientDBDataset &dataSet, int count, int base) {
        ASSERT_EQ(dataSet.RecordCount(), count);
        TField *id = dataSet.FieldByName(QStringLiteral("id"));
        TField *name = dataSet.FieldByName(QStringLiteral("name"));
        int i = 0;
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++i) {
            if (id->AsInteger() != base + i || name->AsString() != QStringLiteral("n%1").arg(base + i)) {
                // Stops at the first wrong record, so one mix-up does not print thousands of
                // failures.
                ADD_FAILURE() << "record " << i << " reads " << id->AsInteger() << " "
                              << name->AsString().toStdString();
                return;
            }
        }
    };
    TZRpcClientDBDataset first, second;
    first.LoadJsonReply(rows(20000, 0));
    // Records that hold values of their own, and one deleted.
    first.First();
    // Moves from id 0 to id 3, which is changed; the next record, id 4, is then deleted. The first
    // data set thus gives up both an altered record and a gap when it loads again.
    first.MoveBy(3);
    first.Edit();
    first.FieldByName(QStringLiteral("name"))->SetAsString(QStringLiteral("changed"));
    first.Post();
    first.Next();
    first.Delete();
    EXPECT_EQ(first.RecordCount(), 19999);

    second.LoadJsonReply(rows(20000, 100000));
    expectRows(second, 20000, 100000);
    // Fewer rows than the load before, so some earlier records have no counterpart in the new one.
    // The second data set is checked afterwards because it must not notice this load.
    first.LoadJsonReply(rows(18000, 200000));
    expectRows(first, 18000, 200000);
    expectRows(second, 20000, 100000);
    // Closing lets the second data set's records go before the first loads again. The roles are
    // then exchanged with a smaller load into the second.
    second.Close();
    first.LoadJsonReply(rows(20000, 300000));
    expectRows(first, 20000, 300000);
    second.LoadJsonReply(rows(15000, 400000));
    expectRows(second, 15000, 400000);
    expectRows(first, 20000, 300000);
}

TEST_F(ReadingTest, AnEmptyViewReadsNulls)
{
    TField *id = dataSet.FieldByName(QStringLiteral("id"));
    TField *name = dataSet.FieldByName(QStringLiteral("name"));
    // Every record is refused, so the fields have no current record to read and must give zero, an
    // empty text and an invalid date-time.
    dataSet.OnFilterRecord = [](TDataSet *, bool &accept) { accept = false; };
    dataSet.SetFiltered(true);
    ASSERT_EQ(dataSet.RecordCount(), 0);
    EXPECT_EQ(id->AsInteger(), 0);
    EXPECT_EQ(name->AsString(), QString());
    EXPECT_FALSE(dataSet.FieldByName(QStringLiteral("day"))->AsDateTime().isValid());
}

// --- Texts --------------------------------------------------------------------------

// What the checked decoding makes of a text's UTF-8 bytes, cut to the field's size.
QString checkedDecoding(const QByteArray &utf8, int fieldSize)
{
    QString text = Utf8ToAnsiChecked(QVariant(QString::fromUtf8(utf8)), true);
    // The cut comes after the decoding and counts UTF-16 units, not bytes. An emoji takes two
    // units, so after twelve plain characters a limit of 13 keeps only the first half of its pair.
    if (text.size() > fieldSize)
        text.truncate(fieldSize);
    return text;
}

QByteArray jsonString(const QByteArray &utf8)
{
    QByteArray quoted = "\"";
    // Escapes the tab, the line break, the quote and the backslash, the only characters in these
    // texts that JSON does not allow as they stand. The bytes of wide characters pass unchanged,
    // so the reader meets the raw UTF-8.
    for (const char c : utf8) {
        if (c == '\t')
            quoted += "\\t";
        else if (c == '\n')
            quoted += "\\n";
        else if (c == '"' || c == '\\')
            quoted += QByteArray("\\") + c;
        else
            quoted += c;
    }
    return quoted + '"';
}

struct TextCase
{
    const char *name;
    QByteArray utf8;
};

// Texts of every length up to 20 with one wide character at each place: the places
// where the decoding goes eight bytes at a time and where it goes byte by byte.
std::vector<TextCase> placedCharacters()
{
    std::vector<TextCase> cases;
    // These characters take two, three and four bytes. With length 3 and place 1, the first gives
    // "a", é, "bb". The length counts only the plain letters, which makes 231 texts for each
    // character and 693 in all.
    for (const char *wide : {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        for (int length = 0; length <= 20; ++length) {
            for (int at = 0; at <= length; ++at)
                cases.push_back({"placed", QByteArray(at, 'a') + wide + QByteArray(length - at, 'b')});
        }
    }
    return cases;
}

// The byte order mark is written in octal because an octal escape ends after three digits. A
// hexadecimal escape would take the letters after it, as in "abc", for more digits.
const TextCase namedTexts[] = {
    {"empty", ""},
    {"ascii", "plain"},
    {"ascii over eight", "0123456789abcdefghij"},
    {"accents", "árvíztűrő tükörfúrógép"},
    {"cut inside accents", "ÁÉÍÓÖŐÚÜŰáéíóöőúüű0123"},
    {"single byte reading of utf-8", "Ă©t"},
    {"single byte reading, cut", "Ă©Ă©Ă©Ă©Ă©Ă©Ă©Ă©"},
    {"not single byte utf-8", "Ăx"},
    {"euro sign", "€"},
    {"emoji", "😀 smile 😀"},
    {"emoji cut in its pair", "0123456789ab😀"},
    {"byte order mark first", "\357\273\277abc"},
    {"byte order mark inside", "a\357\273\277bc"},
    {"noncharacters", "\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90"},
    {"last code point", "\xF4\x8F\xBF\xBF"},
    {"escaped quote", "say \"hi\" \\ bye"},
    {"control characters", "tab\there\nnew"},
};

TEST(ReadingTexts, EveryTextReadsAsTheCheckedDecodingOfItsBytes)
{
    std::vector<TextCase> cases(std::begin(namedTexts), std::end(namedTexts));
    const std::vector<TextCase> placed = placedCharacters();
    cases.insert(cases.end(), placed.begin(), placed.end());

    // Two text fields: a CHAR of 3 (13 characters) that cuts, and a CLOB that does not.
    QByteArray rows;
    for (const TextCase &c : cases) {
        if (!rows.isEmpty())
            rows += ',';
        rows += '[' + jsonString(c.utf8) + ',' + jsonString(c.utf8) + ']';
    }
    TZRpcClientDBDataset dataSet;
    dataSet.LoadJsonReply(reply(R"({"cols":[{"name":"short","kind":"CHAR","size":3},)"
                                R"({"name":"long","kind":"CLOB","size":0}],"rows":[)" +
                                rows + "]}"));
    ASSERT_EQ(dataSet.RecordCount(), int(cases.size()));
    const TField *cut = dataSet.Fields(0);
    const TField *whole = dataSet.Fields(1);
    // The CHAR size of 3 becomes a field of 13 characters. The expected texts below are cut at 13,
    // so the test stops here if that rule changes.
    ASSERT_EQ(cut->Size(), 13);
    size_t i = 0;
    // The index i follows the cursor, which works because no sorting or filter is set and the
    // records come in the order of the cases.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++i) {
        const TextCase &c = cases[i];
        SCOPED_TRACE(testing::Message() << c.name << ": " << c.utf8.toHex(' ').toStdString());
        EXPECT_EQ(cut->AsString(), checkedDecoding(c.utf8, 13));
        // The largest int as the size means the text is never cut.
        EXPECT_EQ(whole->AsString(), checkedDecoding(c.utf8, std::numeric_limits<int>::max()));
        EXPECT_EQ(cut->Value(), QVariant(cut->AsString()));
        EXPECT_EQ(whole->Value(), QVariant(whole->AsString()));
    }
}

// --- Dates --------------------------------------------------------------------------

struct DateCase
{
    const char *text;
    QDateTime expected; // invalid: the load fails with a conversion error
};

// 2000 is a leap year because 400 divides it, while 1900 is not. Years run from 1 to 9999, so year
// 0 is refused. Hour 24, minute 60 and second 60 are out of range, and a "T" between date and time
// or a month of one digit breaks the fixed layout.
const DateCase dateCases[] = {
    {"2024-03-01 14:05:09", QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9))},
    {"2024-03-01 00:00:00", QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
    {"2024-03-01 23:59:59", QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59))},
    {"2000-02-29 10:00:00", QDateTime(QDate(2000, 2, 29), QTime(10, 0))},
    {"2024-02-29 00:00:01", QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1))},
    {"2023-12-31 12:00:00", QDateTime(QDate(2023, 12, 31), QTime(12, 0))},
    {"0001-01-01 00:00:00", QDateTime(QDate(1, 1, 1), QTime(0, 0))},
    {"9999-12-31 23:59:59", QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))},
    {"1899-12-30 00:00:00", QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
    {"2023-02-29 10:00:00", QDateTime()},
    {"1900-02-29 00:00:00", QDateTime()},
    {"2023-04-31 00:00:00", QDateTime()},
    {"2023-13-01 00:00:00", QDateTime()},
    {"2023-00-10 00:00:00", QDateTime()},
    {"2023-01-00 00:00:00", QDateTime()},
    {"0000-01-01 00:00:00", QDateTime()},
    {"2024-03-01 24:00:00", QDateTime()},
    {"2024-03-01 23:60:00", QDateTime()},
    {"2024-03-01 23:59:60", QDateTime()},
    {"2024-03-01T14:05:09", QDateTime()},
    {"2024-3-01 14:05:09", QDateTime()},
};

// The test framework finds this function through the namespace of DateCase and prints the date
// text for a failing case instead of the object's bytes.
void PrintTo(const DateCase &c, std::ostream *os)
{
    *os << c.text;
}

class ReadingDates : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(ReadingDates, ADateTextReadsAsTheLocalDateTimeItNamesOrFailsTheLoad)
{
    const DateCase &c = GetParam();
    const QByteArray result =
        QByteArray(R"({"cols":[{"name":"d","kind":"DATE","size":7}],"rows":[[")") + c.text + R"("]]})";
    // Bad dates go in by both ways of loading, as reply text and as a parsed document, and both
    // must fail with the same error.
    TZRpcClientDBDataset fromReply, fromDocument;
    if (!c.expected.isValid()) {
        EXPECT_THROW(fromReply.LoadJsonReply(reply(result)), EConvertError);
        const auto doc = qiro::NamedValueDocument::parse(result);
        // The document must parse, since a bad date is still a valid JSON string. The error
        // therefore belongs to the load and not to the parser.
        ASSERT_TRUE(doc.has_value());
        EXPECT_THROW(fromDocument.LoadJsonResult(QVariant::fromValue(*doc)), EConvertError);
        return;
    }
    fromReply.LoadJsonReply(reply(result));
    fromReply.First();
    const TField *field = fromReply.Fields(0);
    EXPECT_EQ(field->AsDateTime(), c.expected);
    // Checked apart from the value, because two date-times are equal when they name the same
    // moment, even if one is held in UTC.
    EXPECT_EQ(field->AsDateTime().timeSpec(), Qt::LocalTime);
    EXPECT_EQ(field->Value(), QVariant(c.expected));
    EXPECT_EQ(field->AsString(), c.expected.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadingDates, ::testing::ValuesIn(dateCases));

} // namespace
