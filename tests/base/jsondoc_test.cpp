#include "base/jsondoc.h"

#include "base/exception.h"
#include "base/invalidoperation.h"
#include "base/params.h"
#include "base/programerror.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <thread>
#include <vector>

using qiro::documentOf;
using qiro::NamedValueDocument;

namespace {

QVariant parsed(const char *json)
{
    QVariant doc;
    JsonParseVar(QByteArray(json), doc);
    return doc;
}

// Collects what would be shown in the program-error box.
class ProgramErrorCapture
{
public:
    ProgramErrorCapture()
    {
        m_previous = qiro::setProgramErrorHandler([this](const QString &m) { messages.append(m); });
    }
    ~ProgramErrorCapture() { qiro::setProgramErrorHandler(m_previous); }
    QStringList messages;

private:
    qiro::ProgramErrorHandler m_previous;
};

} // namespace

TEST(NamedValueDocument, KeepsOrderAndRepeatedNamesAndMatchesAnyCase)
{
    const QVariant doc = parsed(R"({"b":1,"A":2,"a":3,"Result":"r"})");
    const NamedValueDocument &d = documentOf(doc);
    ASSERT_EQ(d.count(), 4);
    EXPECT_EQ(d.name(0), QStringLiteral("b"));
    EXPECT_EQ(d.name(1), QStringLiteral("A"));
    EXPECT_EQ(d.name(2), QStringLiteral("a"));
    EXPECT_EQ(d.value(QStringLiteral("a")).toInt(), 2); // the first of the repeated name
    EXPECT_EQ(d.value(QStringLiteral("result")).toString(), QStringLiteral("r"));
    EXPECT_TRUE(d.exists(QStringLiteral("RESULT")));
    EXPECT_FALSE(d.exists(QStringLiteral("missing")));
    EXPECT_FALSE(d.value(QStringLiteral("missing")).isValid());
    EXPECT_EQ(d.toJson(), QStringLiteral(R"({"b":1,"A":2,"a":3,"Result":"r"})"));
}

TEST(NamedValueDocument, OnlyObjectsAndArraysParse)
{
    struct Case
    {
        const char *text;
        bool parses;
    };
    const Case cases[] = {
        {"", false},     {"5", false}, {"\"x\"", false}, {"null", false},
        {"true", false}, {"{", false}, {"[1,", false},   {"{} x", false},
        {"{}", true},    {"[]", true}, {" [1] ", true},  {R"({"a":[{"b":null}]})", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QVariant doc = QStringLiteral("previous");
        EXPECT_EQ(JsonParseVar(QByteArray(c.text), doc), c.parses);
        EXPECT_EQ(qiro::holdsDocument(doc), c.parses);
        if (!c.parses) {
            EXPECT_FALSE(doc.isValid()); // the variant is cleared
        }
    }
}

TEST(NamedValueDocument, ValuesKeepTheirJsonType)
{
    const QVariant doc = parsed(R"([1,-2147483649,2.5,"t",true,null,{},[],18446744073709551615])");
    const NamedValueDocument &d = documentOf(doc);
    EXPECT_EQ(d.value(0).metaType().id(), QMetaType::Int);
    EXPECT_EQ(d.value(1).metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(d.value(1).toLongLong(), -2147483649LL);
    EXPECT_EQ(d.value(2).toDouble(), 2.5);
    EXPECT_EQ(d.value(3).toString(), QStringLiteral("t"));
    EXPECT_EQ(d.value(4).metaType().id(), QMetaType::Bool);
    EXPECT_FALSE(d.value(5).isValid());
    EXPECT_TRUE(documentOf(d.value(6)).isObject());
    EXPECT_TRUE(documentOf(d.value(7)).isArray());
    EXPECT_EQ(d.value(8).toULongLong(), 18446744073709551615ULL);
    EXPECT_EQ(d.toJson(), QStringLiteral(R"([1,-2147483649,2.5,"t",true,null,{},[],18446744073709551615])"));
}

TEST(NamedValueDocument, TextThatIsNotUtf8IsReadAsCp1250)
{
    const QVariant doc = parsed("{\"name\":\"\xC1rv\xEDzt\xFBr\xF5\"}");
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("name")), QStringLiteral("Árvíztűrő"));
    const QVariant utf8 = parsed("{\"name\":\"\xC3\x81rv\\u00edzt\xC5\xB1r\xC5\x91\"}");
    EXPECT_EQ(JsonReadStr(utf8, QStringLiteral("name")), QStringLiteral("Árvíztűrő"));
}

TEST(NamedValueDocument, CopiesAreIndependentAndNestedRowsDecodeOnRead)
{
    QVariant reply = parsed(R"({"result":{"cols":[{"name":"id"}],"rows":[[1,"a"],[2,"b"],[3,"c"]]}})");
    const QVariant rows = JsonReadVar(JsonReadVar(reply, QStringLiteral("result")), QStringLiteral("rows"));
    ASSERT_EQ(JsonCount(rows), 3);
    QVariant row = documentOf(rows).value(1);
    EXPECT_EQ(documentOf(row).value(1).toString(), QStringLiteral("b"));

    // Writing a copy leaves the reply as it was.
    qiro::documentIn(row).setValue(1, QStringLiteral("changed"));
    EXPECT_EQ(documentOf(documentOf(rows).value(1)).value(1).toString(), QStringLiteral("b"));
    EXPECT_EQ(documentOf(row).toJson(), QStringLiteral(R"([2,"changed"])"));

    QVariant copy = reply;
    JsonPut(copy, QStringLiteral("extra"), 1);
    EXPECT_FALSE(documentOf(reply).exists(QStringLiteral("extra")));
    EXPECT_EQ(documentOf(reply).toJson(),
              QStringLiteral(R"({"result":{"cols":[{"name":"id"}],"rows":[[1,"a"],[2,"b"],[3,"c"]]}})"));
}

TEST(NamedValueDocument, ThreadsMayReadOneParsedReply)
{
    // Rows decode on first read; copies handed to several threads read the same rows.
    QString text = QStringLiteral("[");
    for (int i = 0; i < 2000; ++i)
        text += (i ? QStringLiteral(",") : QString()) + QStringLiteral("[%1,\"r%1\"]").arg(i);
    text += QLatin1Char(']');
    QVariant rows;
    ASSERT_TRUE(JsonParseVar(text, rows));
    std::vector<qlonglong> sums(4, 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < sums.size(); ++t) {
        threads.emplace_back([copy = rows, &sum = sums[t]] {
            const NamedValueDocument &d = documentOf(copy);
            for (int i = 0; i < d.count(); ++i) {
                const NamedValueDocument &row = documentOf(d.value(i));
                sum += row.value(0).toLongLong() + row.value(1).toString().size();
            }
        });
    }
    for (auto &t : threads)
        t.join();
    for (const qlonglong sum : sums)
        EXPECT_EQ(sum, 1999LL * 2000 / 2 + (10 * 2 + 90 * 3 + 900 * 4 + 1000 * 5));
    EXPECT_EQ(documentOf(rows).toJson(), text);
    EXPECT_EQ(rows, QVariant(*NamedValueDocument::parse(text)));
}

TEST(NamedValueDocument, VariantWithoutDocumentFailsWithInvalidOperation)
{
    const QVariant values[] = {QVariant(), QVariant(QStringLiteral("{}")), QVariant(5)};
    for (const QVariant &v : values) {
        SCOPED_TRACE(v.toString().toStdString());
        EXPECT_THROW(documentOf(v), EInvalidOperation);
        EXPECT_EQ(JsonCount(v), -1);
        QVariant target = v;
        EXPECT_THROW(JsonPut(target, QStringLiteral("a"), 1), EInvalidOperation);
    }
    try {
        documentOf(QVariant(QStringLiteral("x")));
        FAIL();
    } catch (const Exception &e) {
        EXPECT_STREQ(e.ClassName(), "EInvalidOperation");
    }
}

TEST(NamedValueDocument, BuildingAndPutting)
{
    QVariant doc;
    ASSERT_TRUE(JsonNewObject(doc));
    EXPECT_EQ(JsonCount(doc), 0);
    JsonPut(doc, QStringLiteral("a"), 1);
    JsonPut(doc, QStringLiteral("b"), QStringLiteral("x"));
    JsonPut(doc, QStringLiteral("A"), 2); // replaces in place, keeps the first spelling
    EXPECT_EQ(documentOf(doc).toJson(), QStringLiteral(R"({"a":2,"b":"x"})"));

    QVariant arr;
    JsonNewArray(3, arr);
    EXPECT_EQ(documentOf(arr).toJson(), QStringLiteral("[null,null,null]"));
    JsonNewArrayOf({1, QStringLiteral("s"), true, QVariant(), 1.5, QVariant::fromValue(NamedValueDocument())},
                   arr);
    EXPECT_EQ(documentOf(arr).toJson(), QStringLiteral(R"([1,"s",true,null,1.5,{}])"));
    JsonSetNull(arr);
    EXPECT_TRUE(JsonIsNone(arr));
}

TEST(NamedValueDocument, WritesEscapesForQuotesBackslashesAndControls)
{
    struct Case
    {
        QString value;
        const char *json;
    };
    const Case cases[] = {
        {QStringLiteral("a\"b"), R"(["a\"b"])"},
        {QStringLiteral("c:\\dir"), R"(["c:\\dir"])"},
        {QStringLiteral("l1\r\nl2\tx"), R"(["l1\r\nl2\tx"])"},
        {QString(QChar(0x01)) + QChar(0x1F) + QChar(0x08) + QChar(0x0C), R"(["\u0001\u001f\b\f"])"},
        {QStringLiteral("é/ő"), "[\"é/ő\"]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(NamedValueDocument::arrayOf({c.value}).toJson(), QString::fromUtf8(c.json));
        // What we write reads back as the same text.
        EXPECT_EQ(documentOf(parsed(c.json)).value(0).toString(), c.value);
    }
}

TEST(JsonValues, NoneAndBlank)
{
    struct Case
    {
        QVariant value;
        bool none;
        bool blank;
    };
    const Case cases[] = {
        {QVariant(), true, true},
        {QVariant::fromValue(nullptr), true, true},
        {QStringLiteral("None"), true, true},
        {QStringLiteral("none"), false, false},
        {QString(), false, true},
        {QVariant(int(0)), false, true},
        {QVariant(short(0)), false, true},
        {QVariant(uint(0)), false, true},
        {QVariant(0.0), false, true},
        {QVariant(qlonglong(0)), false, false},
        {QVariant(false), false, false},
        {QVariant(float(0)), false, false},
        {QVariant(1), false, false},
        {QStringLiteral("x"), false, false},
        {QVariant::fromValue(NamedValueDocument()), false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(JsonIsNone(cases[i].value), cases[i].none);
        EXPECT_EQ(JsonIsBlank(cases[i].value), cases[i].blank);
    }
}

TEST(JsonValues, Conversions)
{
    EXPECT_EQ(JsonToStrDef(QVariant(0), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(JsonToStrDef(QVariant(12), QStringLiteral("d")), QStringLiteral("12"));
    EXPECT_EQ(JsonToStrDef(QVariant(true)), QStringLiteral("True"));
    EXPECT_EQ(JsonToStrDef(QVariant(2.5)), QStringLiteral("2.5"));
    EXPECT_EQ(JsonToStrUnlessNone(QVariant(0), QStringLiteral("d")), QStringLiteral("0"));
    EXPECT_EQ(JsonToStrUnlessNone(QStringLiteral("None"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(JsonToIntDef(QStringLiteral("42"), 7), 42);
    EXPECT_EQ(JsonToIntDef(QVariant(2.5), 7), 2); // rounds half to even
    EXPECT_EQ(JsonToIntDef(QString(), 7), 7);
    EXPECT_THROW(JsonToIntDef(QStringLiteral("4x")), EConvertError);
    EXPECT_THROW(JsonToIntDef(QVariant(qlonglong(1) << 40)), EConvertError);
    EXPECT_EQ(JsonToFloatDef(QStringLiteral("1.25"), 9), 1.25);
    EXPECT_THROW(JsonToFloatDef(QStringLiteral("1,25")), EConvertError);
    EXPECT_EQ(BoolToText(false), QStringLiteral("False"));
}

TEST(JsonValues, BoolReadsFlagsNumbersAndTexts)
{
    struct Case
    {
        const char *member;
        bool withDefaultFalse;
        bool withDefaultTrue;
    };
    const Case cases[] = {
        {"one", true, true},    {"zero", false, true},  {"null", false, true},
        {"empty", false, true}, {"text", true, true},   {"yes", true, true},
        {"no", false, false},   {"amount", true, true}, {"missing", false, true},
    };
    const QVariant doc =
        parsed(R"({"one":1,"zero":0,"null":null,"empty":"","text":"N","yes":true,"no":false,"amount":0.01})");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member);
        EXPECT_EQ(JsonReadBool(doc, QString::fromLatin1(c.member), false), c.withDefaultFalse);
        EXPECT_EQ(JsonReadBool(doc, QString::fromLatin1(c.member), true), c.withDefaultTrue);
    }
}

TEST(JsonReaders, DefaultsAndErrorBox)
{
    ProgramErrorCapture box;
    const QVariant doc =
        parsed(R"({"zero":0,"none":"None","n":5,"s":"t","d":"2024-03-01 14:05:09","bad":"x"})");

    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("missing"), QStringLiteral("def"), false),
              QStringLiteral("def"));
    EXPECT_TRUE(box.messages.isEmpty());
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("missing"), QStringLiteral("def"), true),
              QStringLiteral("def"));
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_EQ(box.messages[0],
              QStringLiteral("Error! Parameter: \"missing\" does not exists in variant list:\r\n"
                             "\"\"\"\r\n") +
                  documentOf(doc).toJson() + QStringLiteral("\r\n\"\"\"!!"));

    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("zero"), 9), 9);
    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("none"), 9), 9);
    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("N"), 9), 5);
    EXPECT_EQ(JsonReadFloat(doc, QStringLiteral("n"), 9), 5.0);
    EXPECT_EQ(JsonReadStr(doc, QStringLiteral("S")), QStringLiteral("t"));
    EXPECT_EQ(JsonReadVar(doc, QStringLiteral("s")).toString(), QStringLiteral("t"));
    EXPECT_FALSE(JsonReadVar(doc, QStringLiteral("missing")).isValid());
    EXPECT_EQ(JsonReadDateTime(doc, QStringLiteral("d")), QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)));

    // A conversion error is swallowed; with showErrors it is shown with its class and message.
    box.messages.clear();
    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("bad"), 3, false), 3);
    EXPECT_TRUE(box.messages.isEmpty());
    EXPECT_EQ(JsonReadInt(doc, QStringLiteral("bad"), 3, true), 3);
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_TRUE(box.messages[0].startsWith(QStringLiteral("Error! Parameter: \"bad\" does not exists")));
    EXPECT_TRUE(box.messages[0].contains(QStringLiteral("\"\"\"!\r\n\r\nError EConvertError with message ")));

    // A blank document gives the default without a box; the date reader asks first.
    box.messages.clear();
    EXPECT_EQ(JsonReadStr(QVariant(), QStringLiteral("s"), QStringLiteral("def"), true),
              QStringLiteral("def"));
    EXPECT_TRUE(box.messages.isEmpty());
    const QDateTime fallback(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_EQ(JsonReadDateTime(QVariant(), QStringLiteral("d"), fallback, true), fallback);
    ASSERT_EQ(box.messages.size(), 1);
    EXPECT_TRUE(box.messages[0].contains(QStringLiteral("Error EInvalidOperation with message")));

    // A text that is no document fails the read, which shows as an error.
    box.messages.clear();
    EXPECT_EQ(JsonReadStr(QStringLiteral("{}x"), QStringLiteral("s"), QStringLiteral("def"), true),
              QStringLiteral("def"));
    EXPECT_EQ(box.messages.size(), 1);
}

TEST(JsonReaders, CountItemsAndContains)
{
    ProgramErrorCapture box;
    const QVariant arr = parsed(R"([10,"a",null])");
    EXPECT_EQ(JsonCount(QVariant()), -1);
    EXPECT_EQ(JsonCount(parsed("[]")), 0);
    EXPECT_EQ(JsonCount(arr), 3);

    QVariant item = 99;
    JsonGetItem(arr, 1, item);
    EXPECT_EQ(item.toString(), QStringLiteral("a"));
    EXPECT_TRUE(box.messages.isEmpty());
    for (int index : {3, -1}) {
        item = 99;
        JsonGetItem(arr, index, item);
        EXPECT_FALSE(item.isValid());
    }
    ASSERT_EQ(box.messages.size(), 2);
    EXPECT_EQ(box.messages[0],
              QStringLiteral("Index out of range: \"3\" in list:\r\n\"\"\"\r\n[10,\"a\",null]\r\n\"\"\"!!"));

    EXPECT_TRUE(JsonArrayContains(arr, QVariant(qlonglong(10))));
    EXPECT_TRUE(JsonArrayContains(arr, QStringLiteral("a")));
    EXPECT_TRUE(JsonArrayContains(arr, QVariant()));
    EXPECT_FALSE(JsonArrayContains(arr, QStringLiteral("A")));
    EXPECT_FALSE(JsonArrayContains(arr, 11));
    EXPECT_FALSE(JsonArrayContains(QVariant(), 10));
}

TEST(JsonParams, ParameterListKindsDirectionsAndValues)
{
    struct Case
    {
        TFieldType type;
        qiro::ParamType direction;
        QVariant value;
        const char *json;
    };
    const QDateTime march(QDate(2024, 3, 1), QTime(14, 5, 9));
    const Case cases[] = {
        {ftInteger, qiro::ParamType::Input, 5, R"({"name":"p","kind":"NUMBER","inout":"IN","value":5})"},
        {ftWord, qiro::ParamType::Input, 5, R"({"name":"p","kind":"NUMBER","inout":"IN","value":5})"},
        {ftFloat, qiro::ParamType::InputOutput, 1.5,
         R"({"name":"p","kind":"NUMBER","inout":"INOUT","value":1.5})"},
        {ftSmallint, qiro::ParamType::Input, 3, R"({"name":"p","kind":"CHAR","inout":"IN","value":3})"},
        {ftCurrency, qiro::ParamType::Input, 2.25, R"({"name":"p","kind":"CHAR","inout":"IN","value":2.25})"},
        {ftBoolean, qiro::ParamType::Input, true, R"({"name":"p","kind":"CHAR","inout":"IN","value":true})"},
        {ftUnknown, qiro::ParamType::Unknown, QStringLiteral("x"),
         R"({"name":"p","kind":"CHAR","inout":"IN","value":"x"})"},
        {ftString, qiro::ParamType::Input, QString(),
         R"({"name":"p","kind":"CHAR","inout":"IN","value":null})"},
        {ftMemo, qiro::ParamType::Input, QStringLiteral(""),
         R"({"name":"p","kind":"CHAR","inout":"IN","value":null})"},
        {ftBlob, qiro::ParamType::Input, QStringLiteral(""),
         R"({"name":"p","kind":"BLOB","inout":"IN","value":null})"},
        {ftDateTime, qiro::ParamType::Input, march,
         R"({"name":"p","kind":"DATE","inout":"IN","value":"2024-03-01 14:05:09"})"},
        {ftDate, qiro::ParamType::Input, QDate(2024, 3, 1),
         R"({"name":"p","kind":"DATE","inout":"IN","value":"2024-03-01 00:00:00"})"},
        {ftString, qiro::ParamType::Output, QStringLiteral("held"),
         R"({"name":"p","kind":"CHAR","inout":"OUT","value":null})"},
        {ftInteger, qiro::ParamType::Result, 7, R"({"name":"p","kind":"NUMBER","inout":"OUT","value":null})"},
        {ftInteger, qiro::ParamType::Input, QVariant(),
         R"({"name":"p","kind":"NUMBER","inout":"IN","value":null})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        qiro::Params params;
        params.createParam(QStringLiteral("p"), c.type, c.direction).value = c.value;
        QVariant list;
        ParamsToJson(params, list);
        EXPECT_EQ(documentOf(list).toJson(),
                  QLatin1Char('[') + QString::fromLatin1(c.json) + QLatin1Char(']'));
    }
}

TEST(JsonParams, ResultFillsOutputParameters)
{
    qiro::Params params;
    params.createParam(QStringLiteral("P_DATE"), ftDateTime, qiro::ParamType::Output);
    const QVariant reply =
        parsed(R"({"result":{"p_out":5,"p_date":"2024-03-01 00:00:01","p_text":"\u00e9"},"error":null})");
    ResultToParams(reply, params);
    ASSERT_EQ(params.count(), 3);
    EXPECT_EQ(params[0].value.toDateTime(), QDateTime(QDate(2024, 3, 1), QTime(0, 0, 1)));
    const qiro::Param *out = params.findParam(QStringLiteral("P_OUT"));
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->value.toInt(), 5);
    EXPECT_EQ(out->paramType, qiro::ParamType::Output);
    EXPECT_EQ(out->dataType, ftUnknown);
    EXPECT_EQ(params.findParam(QStringLiteral("p_text"))->value.toString(), QStringLiteral("é"));
}

TEST(JsonFields, ResultValuesBecomeFieldValues)
{
    struct Case
    {
        QVariant json;
        TFieldType type;
        QVariant expected;
    };
    const Case cases[] = {
        {QStringLiteral("2024-03-01 00:00:00"), ftDateTime, QDateTime(QDate(2024, 3, 1), QTime(0, 0))},
        {QStringLiteral("2024-03-01 00:00:01"), ftDateTime, QDateTime(QDate(2024, 3, 1), QTime(0, 0, 1))},
        {QStringLiteral("2024-12-31 23:59:59"), ftDate, QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))},
        {QVariant(), ftDateTime, QVariant()},
        {QVariant(), ftString, QVariant()},
        {QStringLiteral("abc"), ftString, QStringLiteral("abc")},
        {QStringLiteral("Ă©"), ftMemo, QStringLiteral("é")}, // UTF-8 read byte by byte
        {QVariant(12), ftInteger, QVariant(12)},
        {QVariant(1.5), ftFloat, QVariant(1.5)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        QVariant field = QStringLiteral("previous");
        JsonToFieldValue(cases[i].json, cases[i].type, field);
        EXPECT_EQ(field, cases[i].expected);
    }
    const char *badDates[] = {
        "2024-03-01", "2024-03-01T14:05:09",  "2024-13-01 00:00:00", "2024-03-01 25:00:00",
        "",           "2024-03-01 14:05:09.5"};
    for (const char *bad : badDates) {
        SCOPED_TRACE(bad);
        QVariant field;
        EXPECT_THROW(JsonToFieldValue(QString::fromLatin1(bad), ftDateTime, field), EConvertError);
    }
}

TEST(JsonFields, ColumnKinds)
{
    struct Case
    {
        const char *kind;
        int size;
        TFieldType type;
        int fieldSize;
    };
    const Case cases[] = {
        {"CHAR", 40, ftString, 50}, {"INTEGER", 38, ftInteger, 0}, {"FLOAT", 22, ftFloat, 0},
        {"DATE", 7, ftDateTime, 0}, {"BLOB", 4000, ftBlob, 4000},  {"CLOB", 100, ftMemo, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        int fieldSize = -1;
        EXPECT_EQ(JsonKindToFieldType(QString::fromLatin1(c.kind), c.size, fieldSize), c.type);
        EXPECT_EQ(fieldSize, c.fieldSize);
    }
    for (const char *bad : {"char", "NUMBER", ""}) {
        try {
            JsonKindToFieldType(QString::fromLatin1(bad));
            ADD_FAILURE() << bad;
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("JSONKindToDbType: Invalid field kind: \"") +
                                       QString::fromLatin1(bad) + QStringLiteral("\"."));
            EXPECT_STREQ(e.ClassName(), "Exception");
        }
    }
}

TEST(RpcTexts, WireConversion)
{
    struct Case
    {
        QString text;
        const char *wire;
    };
    const Case cases[] = {
        {QStringLiteral(R"({"v":"é"})"), R"({"v":"\u00e9"})"},
        {QStringLiteral(R"({"v":"ŐŰ€"})"), R"({"v":"\u0150\u0170\u20ac"})"},
        {QString(QChar(0x7F)), R"(\u007f)"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), R"(\ud83d\ude00)"}, // beyond the BMP: a surrogate pair
        // A value that holds an escape (written by JSON as \\u00e9) reaches the server as the escape.
        {QStringLiteral(R"({"v":"\\u00e9"})"), R"({"v":"\u00e9"})"},
        {QStringLiteral(R"({"v":"\\u00g9"})"), R"({"v":"\\u00g9"})"},
        {QStringLiteral(R"({"v":"\\u12"})"), R"({"v":"\\u12"})"},
        {QStringLiteral(R"({"v":"c:\\dir"})"), R"({"v":"c:\\dir"})"},
        // UTF-8 read byte by byte comes back to its characters.
        {QStringLiteral("Ă©"), R"(\u00e9)"},
        // ...unless the decoding would lose a character the code page lacks (ñ).
        {QStringLiteral("Ă±"), R"(\u0102\u00b1)"},
        {QStringLiteral("plain ascii ?J"), "plain ascii ?J"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wire);
        EXPECT_EQ(EscapeJsonText(c.text), QString::fromLatin1(c.wire));
    }
}

TEST(RpcTexts, CheckedUtf8Decoding)
{
    struct Case
    {
        QVariant value;
        bool check;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("\xC3\xA9"), true, QStringLiteral("é")},
        {QByteArray("\xE9"), false, QStringLiteral("é")}, // not UTF-8: passes unchanged
        {QByteArray(""), false, QString()},
        {QStringLiteral("é"), true, QStringLiteral("é")},
        {QStringLiteral("Ă©"), true, QStringLiteral("é")},
        {QStringLiteral("Ă±"), true, QStringLiteral("Ă±")},
        {QStringLiteral("Ă±"), false, QStringLiteral("ñ")},
        {QStringLiteral("ñ"), true, QStringLiteral("ñ")},
        {QVariant(5), true, QStringLiteral("5")},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Utf8ToAnsiChecked(cases[i].value, cases[i].check), cases[i].expected);
    }
}

TEST(RpcTexts, Unescape)
{
    struct Case
    {
        const char *text;
        QString expected;
    };
    const Case cases[] = {
        {R"(a\u00e9b)", QStringLiteral("aéb")},     {R"(end \u0150)", QStringLiteral("end Ő")},
        {R"(\u12)", QStringLiteral(R"(\u12)")},     {R"(\u12g4x)", QStringLiteral(R"(\u12g4x)")},
        {R"(\U00e9)", QStringLiteral(R"(\U00e9)")}, {R"(\u004A\u004a)", QStringLiteral("JJ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnescapeJsonText(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(RpcTexts, SlashesAndUrls)
{
    struct Trim
    {
        const char *text;
        const char *trimmed;
    };
    const Trim trims[] = {
        {"/\\a\\/", "a"}, {"\\/a", "/a"}, {"//a//", "a"}, {"", ""}, {"a/b", "a/b"}, {"/\\", ""},
    };
    for (const Trim &t : trims) {
        SCOPED_TRACE(t.text);
        EXPECT_EQ(TrimSlashes(QString::fromLatin1(t.text)), QString::fromLatin1(t.trimmed));
    }
    EXPECT_EQ(RemoveTrailingSlash(QStringLiteral("a//")), QStringLiteral("a/"));
    EXPECT_EQ(RemoveTrailingSlash(QStringLiteral("a")), QStringLiteral("a"));

    struct Url
    {
        const char *url;
        const char *host;
        int port;
    };
    const Url urls[] = {
        {"https://srv.example.hu:8443/qiro/", "srv.example.hu", 8443},
        {"http://srv/rpc/", "srv", 0},
        {"srv:8080", "srv", 8080},
        {"http://user:pw@10.0.0.5:81/x?y=1", "10.0.0.5", 81},
        {"http://[::1]:9000/", "::1", 9000},
        {"http://host:abc/", "host", 0},
        {"", "", 0},
    };
    for (const Url &u : urls) {
        SCOPED_TRACE(u.url);
        EXPECT_EQ(UrlHost(QString::fromLatin1(u.url)), QString::fromLatin1(u.host));
        EXPECT_EQ(UrlPort(QString::fromLatin1(u.url)), u.port);
    }
}
