// db.execute_query / execute_sql / execute_procedure over HTTP: parameters bound by
// name, the result layout, the Oracle functions and rewrites, refusals by name.

#include "testpaths.h"
#include "schemadatabase.h"
#include "servertest.h"

#include "database.h"
#include "servererror.h"

#include <QJsonDocument>
#include <QTemporaryDir>

using namespace qiro::test;
using qiro::server::AnyUser;
using qiro::server::anyUser;
using qiro::server::Database;

namespace {

using Param = RpcTestClient;

// QJsonDocument takes an array or an object as its root, not a bare value, so the value is wrapped
// in a one-element array. Expected texts therefore carry one more pair of brackets than the value
// itself: the object {"out":null} is compared as [{"out":null}], and a row list [["Ft"]] as
// [[["Ft"]]].
QString json(const QJsonValue &v)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact));
}

// The columns of a result as "name:KIND:size", separated by spaces.
std::string columnsOf(const QJsonObject &result)
{
    QStringList cols;
    // A key that is absent reads as an empty string or as 0 here, so a column without a size looks
    // the same as one of size 0.
    for (const QJsonValue &c : result.value(QStringLiteral("cols")).toArray())
        cols << QStringLiteral("%1:%2:%3")
                    .arg(c[QStringLiteral("name")].toString(), c[QStringLiteral("kind")].toString())
                    .arg(c[QStringLiteral("size")].toInt());
    return cols.join(u' ').toStdString();
}

// Names bind without regard to case: SKIP fills :Skip. The text ':dec' inside quotes and :nothing
// inside a comment are no placeholders, so neither needs a value, and a parameter the statement
// does not use is accepted. The comment has to end at its line break, or the order by behind it
// would be lost.
TEST_F(LoggedInTest, QueryBindsParametersByName)
{
    const QJsonObject reply = client->query(
        QStringLiteral(
            "select code, name from demo_currency\r\nwhere decimals = :dec and valid_from >= :since\r\n"
            "and name <> :Skip and code <> ':dec' -- :nothing\r\norder by code\r\n"),
        QJsonArray{Param::param(QStringLiteral("SKIP"), QStringLiteral("CHAR"), QStringLiteral("Euro")),
                   Param::param(QStringLiteral("dec"), QStringLiteral("NUMBER"), 2),
                   Param::param(QStringLiteral("since"), QStringLiteral("DATE"),
                                QStringLiteral("2024-01-01 00:00:00")),
                   Param::param(QStringLiteral("unused"), QStringLiteral("CHAR"), QStringLiteral("x"))});
    // value() of an absent key is undefined, for which isNull() is false. The check thus demands
    // an explicit "error": null in the reply, not just the lack of an error.
    ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull()) << errorMessage(reply).toStdString();
    // EUR also has two decimals and is valid from exactly 2024-01-01, so :since lets it through
    // and :Skip alone removes it. CHF has no date and fails the comparison. A parameter bound to
    // the wrong name would change this list.
    EXPECT_EQ(rowsOf(reply), QStringLiteral(R"([["USD","US dollar"]])"));
}

// A placeholder without a value is reported in upper case with its colon, :MISSING for :missing. A
// value that does not fit its kind is reported under the name the client sent.
TEST_F(LoggedInTest, ParameterErrorsNameTheParameter)
{
    const struct
    {
        const char *sql;
        QJsonArray params;
        // A part of the message, not the whole of it: the rest of the wording may change without
        // touching the test.
        const char *expected;
    } cases[] = {
        {"select 1 from dual where 1 = :missing", {}, ":MISSING"},
        {"select 1 from dual where 1 = :d",
         {Param::param(QStringLiteral("d"), QStringLiteral("DATE"), QStringLiteral("01.03.2024"))},
         "Parameter d"},
        {"select 1 from dual where 1 = :n",
         {Param::param(QStringLiteral("n"), QStringLiteral("NUMBER"), QStringLiteral("abc"))},
         "Parameter n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(errorMessage(client->query(QString::fromUtf8(c.sql), c.params))
                        .contains(QString::fromUtf8(c.expected)));
    }
}

TEST_F(LoggedInTest, ResultCarriesColumnKindsSizesAndWireValues)
{
    // The order by matters because the rows are compared as one text, and SQL promises no order
    // without it.
    const QJsonObject reply =
        client->query(QStringLiteral("select * from demo_currency where currency_id in (2, 4) "
                                     "order by currency_id"));
    ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull()) << errorMessage(reply).toStdString();
    const QJsonObject result = reply.value(QStringLiteral("result")).toObject();
    EXPECT_FALSE(result.contains(QStringLiteral("rowcount"))) << "only execute_sql reports a row count";
    // The sizes come from two sources. The name column says 40 although the longest name here,
    // "Swiss franc", has 11 characters, so it is not measured from the rows. The CLOB's 15 is the
    // length of "single currency". Kinds without a length report 0.
    EXPECT_EQ(columnsOf(result),
              "currency_id:INTEGER:0 code:CHAR:3 name:CHAR:40 decimals:INTEGER:0 "
              "rate:FLOAT:0 valid_from:DATE:0 note:CLOB:15");
    // Missing values arrive as JSON null whatever the kind of the column: the CHF row shows it for
    // a number, a date and a CLOB.
    EXPECT_EQ(rowsOf(reply).toStdString(),
              R"([[2,"EUR","Euro",2,390.5,"2024-01-01 00:00:00","single currency"],)"
              R"([4,"CHF","Swiss franc",2,null,null,null]])");
}

TEST_F(LoggedInTest, ComputedColumnsTakeTheirKindFromTheValues)
{
    // An expression has no declared column type to go by. The column z holds nothing but null,
    // which gives no hint of a kind, and CHAR is what it gets.
    const QJsonObject reply = client->query(QStringLiteral(
        "select count(*) n, avg(rate) a, max(valid_from) d, max(code) c, null z from demo_currency"));
    QStringList kinds;
    for (const QJsonValue &c : reply[QStringLiteral("result")][QStringLiteral("cols")].toArray())
        kinds << c[QStringLiteral("kind")].toString();
    EXPECT_EQ(kinds.join(u',').toStdString(), "INTEGER,FLOAT,DATE,CHAR,CHAR");

    // Whole numbers beyond the client's 32-bit integers (a repair order's line above
    // 2,147,483,647, rounded) come as numbers; those within stay integers.
    const QJsonObject wide = client->query(QStringLiteral(
        "select round(2147483648.4) net, 2147483647 top, -2147483649 low, round(12.6) small from demo_currency"));
    // The list is reused; without clearing it the five kinds from the first query would stand
    // before the four of this one.
    kinds.clear();
    for (const QJsonValue &c : wide[QStringLiteral("result")][QStringLiteral("cols")].toArray())
        kinds << c[QStringLiteral("kind")].toString();
    // The border is the signed 32-bit range. 2147483648.4 rounds to 2147483648, one above the
    // largest value, and -2147483649 is one below the smallest, so both columns are FLOAT.
    // 2147483647 just fits, and 12.6 rounds to 13.
    EXPECT_EQ(kinds.join(u',').toStdString(), "FLOAT,INTEGER,FLOAT,INTEGER");
}

// The statement has no :out, yet the parameter is declared OUT, so it must come back in the
// result, as null.
TEST_F(LoggedInTest, ExecuteSqlChangesDataAndReportsRows)
{
    const QJsonObject insert = client->sql(
        QStringLiteral("insert into demo_country (country_id, code, name, currency_id) values (:id, :code, "
                       ":name, null)"),
        QJsonArray{
            Param::param(QStringLiteral("id"), QStringLiteral("NUMBER"), 9),
            Param::param(QStringLiteral("code"), QStringLiteral("CHAR"), QStringLiteral("PL")),
            Param::param(QStringLiteral("name"), QStringLiteral("CHAR"), QStringLiteral("Łódź ő \u00e9")),
            Param::param(QStringLiteral("out"), QStringLiteral("CHAR"), QJsonValue(),
                         QStringLiteral("OUT"))});
    ASSERT_TRUE(insert.value(QStringLiteral("error")).isNull()) << errorMessage(insert).toStdString();
    // A statement that returns no rows answers with an object of its output parameters, keyed by
    // the names the client sent. The outer brackets are added by json().
    EXPECT_EQ(json(insert.value(QStringLiteral("result"))), QStringLiteral(R"([{"out":null}])"));
    EXPECT_FALSE(insert[QStringLiteral("result")].toObject().contains(QStringLiteral("rowcount")));

    const QJsonObject rows =
        client->sql(QStringLiteral("select name from demo_country where country_id = 9"));
    // The select is a call of its own, so it also shows that the insert outlived the call that
    // made it. A select sent through execute_sql carries a row count next to its rows, which the
    // same select through execute_query does not.
    EXPECT_EQ(rows[QStringLiteral("result")][QStringLiteral("rowcount")].toInt(), 1);
    // The name was sent with é as an escape and is compared with the letter typed out: both are
    // the same character, and the Polish and Hungarian letters must survive the way there and
    // back.
    EXPECT_EQ(rowsOf(rows), QStringLiteral(R"([["Łódź ő é"]])"));
}

// The expressions after returning are matched with the placeholders after into by position, and
// the placeholders with the parameters by name, without regard to case: :pid belongs to pId.
TEST_F(LoggedInTest, ReturningIntoFillsOutputParameters)
{
    const QJsonObject reply = client->sql(
        QStringLiteral(
            "insert into demo_country (country_id, code, name) values (demo_country_seq.nextval, 'SK', :n) "
            "returning country_id, upper(name) into :pid, :pname"),
        QJsonArray{Param::param(QStringLiteral("n"), QStringLiteral("CHAR"), QStringLiteral("Slovensko")),
                   Param::param(QStringLiteral("pId"), QStringLiteral("NUMBER"), QJsonValue(),
                                QStringLiteral("OUT")),
                   Param::param(QStringLiteral("pName"), QStringLiteral("CHAR"), QJsonValue(),
                                QStringLiteral("OUT"))});
    // demo_country has no sequence of that name: the insert fails, naming it.
    EXPECT_TRUE(errorMessage(reply).contains(QStringLiteral("DEMO_COUNTRY_SEQ")))
        << errorMessage(reply).toStdString();

    // Input and output parameters share one list; the direction OUT marks those the statement
    // fills.
    const QJsonObject ok = client->sql(
        QStringLiteral("update demo_currency set rate = rate * 2 where code = :c returning rate, valid_from "
                       "into :r, :v"),
        QJsonArray{
            Param::param(QStringLiteral("c"), QStringLiteral("CHAR"), QStringLiteral("USD")),
            Param::param(QStringLiteral("r"), QStringLiteral("NUMBER"), QJsonValue(), QStringLiteral("OUT")),
            Param::param(QStringLiteral("v"), QStringLiteral("DATE"), QJsonValue(), QStringLiteral("OUT"))});
    ASSERT_TRUE(ok.value(QStringLiteral("error")).isNull()) << errorMessage(ok).toStdString();
    // returning sees the row after the update: 710.5 is the doubled rate, so 355.25 was stored
    // before. The date comes in the same form as in a query result, and the keys are the names as
    // sent.
    EXPECT_EQ(json(ok.value(QStringLiteral("result"))),
              QStringLiteral(R"([{"r":710.5,"v":"2024-02-15 08:30:00"}])"));

    // There is no where clause, so the update reaches all the currencies, while :c has room for
    // one code. The statement has to be refused as a whole, not answered with the first row.
    const QJsonObject many =
        client->sql(QStringLiteral("update demo_currency set rate = 1 returning code into :c"),
                    QJsonArray{Param::param(QStringLiteral("c"), QStringLiteral("CHAR"), QJsonValue(),
                                            QStringLiteral("OUT"))});
    EXPECT_TRUE(errorMessage(many).contains(QStringLiteral("more than one row")));
    // EUR would read 1 here if the update had been kept after its error.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select rate from demo_currency where code = 'EUR'"))),
              QStringLiteral("[[390.5]]"))
        << "the refused statement is rolled back";
}

// execute_query accepts no statement that changes data, and neither method accepts a second
// statement behind a semicolon. The refusal has to come before the first part runs, which the
// count at the end confirms.
TEST_F(LoggedInTest, RefusesWhatWouldRunMoreThanAsked)
{
    const struct
    {
        const char *method;
        const char *sql;
    } cases[] = {
        {"db.execute_query", "delete from demo_country"},
        {"db.execute_query", "select 1 from dual; delete from demo_country"},
        {"db.execute_sql", "delete from demo_country where code = 'XX'; delete from demo_country"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        // The call is made with the raw method name so that one loop covers both methods. The
        // arguments are the statement, its parameters and the name of the database.
        const QJsonObject reply =
            client->call(QString::fromLatin1(c.method),
                         QJsonArray{QString::fromUtf8(c.sql), QJsonArray(), QStringLiteral("default")});
        EXPECT_TRUE(reply.value(QStringLiteral("error")).isObject());
    }
    // Four countries, among them XX, which the first half of the last case would have deleted. A
    // lower count means that part of a refused text was run.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select count(*) from demo_country"))),
              QStringLiteral("[[4]]"));
}

// The error object has a class name in cls and the details in dict. Clients can rely on message,
// context and code being there.
TEST_F(LoggedInTest, SqlErrorsComeAsErrorObjects)
{
    const QJsonObject reply = client->query(QStringLiteral("select * from no_such_table"));
    const QJsonObject error = reply.value(QStringLiteral("error")).toObject();
    EXPECT_EQ(error[QStringLiteral("cls")].toString(), QStringLiteral("DatabaseError"));
    EXPECT_TRUE(error[QStringLiteral("dict")][QStringLiteral("message")].toString().contains(
        QStringLiteral("no_such_table")));
    // The context is the name of the method that was called, not of the statement or the table.
    EXPECT_EQ(error[QStringLiteral("dict")][QStringLiteral("context")].toString(),
              QStringLiteral("db.execute_query"));
    // JSON has a single number type, so isDouble() is true for a whole number as well. The check
    // is that the code is a number and not a text.
    EXPECT_TRUE(error[QStringLiteral("dict")][QStringLiteral("code")].isDouble());
    // The statement itself is valid; it is the unknown database name in the last argument that
    // must be refused and named.
    EXPECT_TRUE(errorMessage(client->call(QStringLiteral("db.execute_query"),
                                          QJsonArray{QStringLiteral("select 1 from dual"), QJsonArray(),
                                                     QStringLiteral("nosuch")}))
                    .contains(QStringLiteral("nosuch")));
}

// One expression and the value it must give. Since expected is JSON, a text needs its own
// quotation marks, "\"x\"" and not "x", and a null is the bare word null.
struct FunctionCase
{
    const char *expression;
    const char *expected; // JSON of the value
};

// SYSDATE is fixed at 2024-03-01 14:05:09 for these tests, so results built on it can be written
// out. An empty string counts as null, as in Oracle: LENGTH('') is null, and so is REPLACE('--',
// '-', ''), where nothing is left.
TEST_F(LoggedInTest, OracleFunctions)
{
    // Month arithmetic keeps to real days: 31 January plus one month is 29 February 2024. TRUNC
    // cuts toward zero, -12.7 to -12, while FLOOR(-1.5) goes down to -2. INSTR with -1 searches
    // from the end but counts from the start, so 'b' in 'abcabc' is at 5. A number too wide for
    // its format becomes hash signs. Adding 0.99999 to a date adds 86399 whole seconds, ending at
    // 23:59:59, and 1/24 has to be a fraction, since integer division would make it 0.
    const FunctionCase cases[] = {
        {"NVL(NULL, 'x')", R"("x")"},
        {"NVL('a', 'x')", R"("a")"},
        {"NVL2(NULL, 'y', 'n')", R"("n")"},
        {"NVL2(0, 'y', 'n')", R"("y")"},
        {"DECODE(NULL, NULL, 'null', 'other')", R"("null")"},
        {"DECODE(2, 1, 'a', 2, 'b', 'c')", R"("b")"},
        {"DECODE(9, 1, 'a', 'c')", R"("c")"},
        {"DECODE(9, 1, 'a')", "null"},
        {"DECODE('2', 2, 'num', 'text')", R"("num")"},
        {"SYSDATE", R"("2024-03-01 14:05:09")"},
        {"TO_DATE('2024.03.05', 'YYYY.MM.DD')", R"("2024-03-05 00:00:00")"},
        {"TO_DATE('05-MAR-24 13:04', 'DD-MON-RR HH24:MI')", R"("2024-03-05 13:04:00")"},
        {"TO_DATE('03/05/2024 01:02:03 PM', 'MM/DD/YYYY HH:MI:SS AM')", R"("2024-03-05 13:02:03")"},
        {"TO_DATE('2024-03-05 10:11:12')", R"("2024-03-05 10:11:12")"},
        {"TO_DATE(NULL, 'YYYY')", "null"},
        {"TO_CHAR(TO_DATE('2024-03-05', 'YYYY-MM-DD'), 'YYYY.MM.DD')", R"("2024.03.05")"},
        {"TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS')", R"("01/03/2024 14:05:09")"},
        {"TO_CHAR(SYSDATE, 'Mon DY \"x\" HH12 PM')", R"("Mar FRI x 02 PM")"},
        {"TO_CHAR(1234.5, 'FM99990.00')", R"("1234.50")"},
        {"TO_CHAR(0.5, '990.99')", R"("   0.50")"},
        {"TO_CHAR(-1234567.891, 'FM9,999,999.99')", R"("-1,234,567.89")"},
        {"TO_CHAR(12345, 'FM999')", R"("####")"},
        {"TO_CHAR(42)", R"("42")"},
        {"TO_NUMBER('12.50')", "12.5"},
        {"TRUNC(TO_DATE('2024-03-05 13:04:05', 'YYYY-MM-DD HH24:MI:SS'))", R"("2024-03-05 00:00:00")"},
        {"TRUNC(SYSDATE, 'MM')", R"("2024-03-01 00:00:00")"},
        {"TRUNC(SYSDATE, 'YYYY')", R"("2024-01-01 00:00:00")"},
        {"TRUNC(12.789, 2)", "12.78"},
        {"TRUNC(-12.7)", "-12"},
        {"ADD_MONTHS(TO_DATE('2024-01-31', 'YYYY-MM-DD'), 1)", R"("2024-02-29 00:00:00")"},
        {"ADD_MONTHS(TO_DATE('2024-02-29', 'YYYY-MM-DD'), 12)", R"("2025-02-28 00:00:00")"},
        {"ADD_MONTHS(TO_DATE('2024-03-15 10:00', 'YYYY-MM-DD HH24:MI'), -3)", R"("2023-12-15 10:00:00")"},
        {"LAST_DAY(TO_DATE('2023-02-10', 'YYYY-MM-DD'))", R"("2023-02-28 00:00:00")"},
        {"MONTHS_BETWEEN(TO_DATE('2024-03-31', 'YYYY-MM-DD'), TO_DATE('2024-02-29', 'YYYY-MM-DD'))", "1"},
        {"SUBSTR('abcdef', 0, 2)", R"("ab")"},
        {"SUBSTR('abcdef', -2)", R"("ef")"},
        {"SUBSTR('abc', 5)", "null"},
        {"INSTR('abcabc', 'b', 1, 2)", "5"},
        {"INSTR('abcabc', 'b', -1)", "5"},
        {"LPAD('7', 3, '0')", R"("007")"},
        {"RPAD('ab', 4)", R"("ab  ")"},
        {"UPPER('árvíztűrő')", R"("ÁRVÍZTŰRŐ")"},
        {"NLS_UPPER('tükörfúró')", R"("TÜKÖRFÚRÓ")"},
        {"LOWER('ÁB')", R"("áb")"},
        {"INITCAP('hello wORLD')", R"("Hello World")"},
        {"UPPER(REPLACE('abc-12 3', '-', ''))", R"("ABC12 3")"},
        {"REPLACE('abc-123', '-')", R"("abc123")"},
        {"REPLACE('a-b-c', '-', '+')", R"("a+b+c")"},
        {"REPLACE('a-b', NULL, 'x')", R"("a-b")"},
        {"REPLACE('--', '-', '')", "null"},
        {"REPLACE(NULL, '-', 'x')", "null"},
        {"REPLACE(1203, 0, '')", R"("123")"},
        {"'a' || NULL || 'b'", R"("ab")"},
        {"NULL || NULL", "null"},
        {"LENGTH('')", "null"},
        {"GREATEST(1, 5, 3)", "5"},
        {"LEAST(1, NULL)", "null"},
        {"MOD(-7, 3)", "-1"},
        {"CHR(37) || CHR(337)", R"("%ő")"},
        {"FLOOR(-1.5)", "-2"},
        {"CEIL(1.2)", "2"},
        {"TO_DATE('2024.03.05', 'YYYY.MM.DD') + 0.99999", R"("2024-03-05 23:59:59")"},
        {"1 + SYSDATE", R"("2024-03-02 14:05:09")"},
        {"SYSDATE - 1/24", R"("2024-03-01 13:05:09")"},
        {"TO_DATE('2024-03-02 12:00', 'YYYY-MM-DD HH24:MI') - TO_DATE('2024-03-01', 'YYYY-MM-DD')", "1.5"},
        {"7 / 2", "3.5"},
        {"DATE '2024-02-28' + 1", R"("2024-02-29 00:00:00")"},
        {"2 + 3 * 4 - 1", "13"},
        {"'5' + 1", "6"},
        {"NULL + 1", "null"},
        {"-(2 - 5) * 2", "6"},
    };
    for (const FunctionCase &c : cases) {
        SCOPED_TRACE(c.expression);
        // The expression replaces %1 in a single step, so a percent sign inside it is not taken
        // for another marker.
        const QJsonObject reply =
            client->query(QStringLiteral("select %1 as v from dual").arg(QString::fromUtf8(c.expression)));
        // A fatal check: the first expression that is refused ends the test, and those after it
        // are not tried. SCOPED_TRACE adds the expression to the failure message.
        ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull()) << errorMessage(reply).toStdString();
        // One row with one column, hence the two pairs of brackets around the expected value.
        EXPECT_EQ(rowsOf(reply).toStdString(), "[[" + std::string(c.expected) + "]]");
    }
}

// Refusals must be errors, never a null or a guessed value. SQLite by itself returns null for 1 /
// 0 and takes 'abc' as 0 in a sum, so both show that arithmetic follows Oracle's rules.
TEST_F(LoggedInTest, OracleFunctionErrorsNameTheFunction)
{
    // 30 February has the right shape but is no day; the second case has a format that asks for an
    // hour the text lacks. For operators there is no function to name, so the expected part is a
    // piece of the message.
    const struct
    {
        const char *expression;
        const char *name;
    } cases[] = {
        {"TO_DATE('2024-02-30', 'YYYY-MM-DD')", "TO_DATE"},
        {"TO_DATE('2024-03-05', 'YYYY-MM-DD HH24')", "TO_DATE"},
        {"TO_DATE('x')", "TO_DATE"},
        {"TO_CHAR(SYSDATE, 'YYYY-QQQ-XX')", "TO_CHAR"},
        {"ADD_MONTHS('x', 1)", "ADD_MONTHS"},
        {"TRUNC(SYSDATE, 'CC')", "TRUNC"},
        {"TO_NUMBER('1x')", "TO_NUMBER"},
        {"1 / 0", "divisor is equal to zero"},
        {"'abc' + 1", "invalid number"},
        {"SYSDATE + SYSDATE", "cannot be applied"},
        {"SYSDATE * 2", "cannot be applied"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expression);
        const QJsonObject reply =
            client->query(QStringLiteral("select %1 from dual").arg(QString::fromUtf8(c.expression)));
        EXPECT_TRUE(errorMessage(reply).contains(QString::fromLatin1(c.name)))
            << errorMessage(reply).toStdString();
    }
}

// Each text is written for Oracle and has to give Oracle's rows, although some of its parts have
// no direct counterpart in SQLite or mean something else there.
TEST_F(LoggedInTest, OracleConstructsRunAsOracleWouldRunThem)
{
    // XX has no currency and still appears, with null. ROWNUM counts accepted rows: the first
    // candidate has number 1, fails "= 2", and the next is again number 1, so the result is empty.
    // The sorted inner select is why "<= 2" yields CHF and EUR. LIKE minds case, so 'e%' does not
    // find Euro. With a null in the pattern, '%' || null || 'o%' is '%o%'. NEXTVAL and CURRVAL in
    // one row agree.
    const struct
    {
        const char *sql;
        const char *rows;
    } cases[] = {
        {"select c.code, cu.code from demo_country c, demo_currency cu where c.currency_id = "
         "cu.currency_id(+) "
         "order by c.country_id",
         R"([["HU","HUF"],["AT","EUR"],["CH","CHF"],["XX",null]])"},
        // The condition on the optional table belongs to the join, not to the filter.
        {"select c.code, cu.code from demo_country c, demo_currency cu where c.currency_id = "
         "cu.currency_id(+) "
         "and cu.code(+) = 'EUR' order by c.country_id",
         R"([["HU",null],["AT","EUR"],["CH",null],["XX",null]])"},
        {"select code from (select code from demo_currency order by code) where rownum <= 2",
         R"([["CHF"],["EUR"]])"},
        {"select code from (select code from demo_currency order by code) where rownum < 2", R"([["CHF"]])"},
        {"select code from (select code from demo_currency order by code) where rownum = 2", "[]"},
        {"select code from (select code from demo_currency order by code) where rownum <= 0", "[]"},
        {"select code from demo_currency minus select code from demo_currency where code <> 'HUF'",
         R"([["HUF"]])"},
        {"select sysdate from dual", R"([["2024-03-01 14:05:09"]])"},
        {"select demo_currency_seq.nextval, demo_currency_seq.currval from dual", "[[5,5]]"},
        {"select nvl('', 'empty') from dual", R"([["empty"]])"},
        {"select count(*) from demo_currency where name like '%' || null || 'o%'", "[[3]]"},
        {"select count(*) from demo_currency where name like 'e%'", "[[0]]"},
        // Dates compare and count as dates, not as the numbers SQLite would make of them.
        {"select count(*) from demo_currency where valid_from <= to_date('2024.01.01', 'YYYY.MM.DD') + "
         "0.99999",
         "[[2]]"},
        {"select valid_from + 1 from demo_currency where code = 'USD'", R"([["2024-02-16 08:30:00"]])"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QJsonObject reply = client->query(QString::fromUtf8(c.sql));
        ASSERT_TRUE(reply.value(QStringLiteral("error")).isNull()) << errorMessage(reply).toStdString();
        // The whole result is compared as text, so the order and the number of rows count too; []
        // stands for no rows.
        EXPECT_EQ(rowsOf(reply).toStdString(), c.rows);
    }
    // The server changes such statements before running them, but the client looks columns up by
    // name. An unnamed column is therefore called by its own text in upper case.
    const QJsonObject named =
        client->query(QStringLiteral("select sysdate, demo_currency_seq.nextval from dual"));
    QStringList names;
    for (const QJsonValue &c : named[QStringLiteral("result")][QStringLiteral("cols")].toArray())
        names << c[QStringLiteral("name")].toString();
    EXPECT_EQ(names.join(u',').toStdString(), "SYSDATE,DEMO_CURRENCY_SEQ.NEXTVAL")
        << "rewrites do not show in names";
}

// These constructs could be run with a different meaning, or not at all, so the server has to
// refuse them and say which one is the cause.
TEST_F(LoggedInTest, UnrunnableConstructsFailNamingThem)
{
    // Oracle numbers the rows before it sorts or counts them. A plain limit would act after the
    // sorting, picking other rows, or on the single row of the count, changing nothing. That is
    // why ROWNUM next to order by or count(*) is refused, while the same condition around a sorted
    // inner select runs.
    const struct
    {
        const char *sql;
        const char *construct;
    } cases[] = {
        {"select code from demo_currency where rownum <= 2 order by code", "ROWNUM"},
        {"select count(*) from demo_currency where rownum <= 2", "ROWNUM"},
        {"select c.code from demo_country c, demo_currency cu where c.currency_id = cu.currency_id(+) or "
         "c.code = 'HU'",
         "(+)"},
        {"select code from demo_country connect by prior country_id = currency_id", "CONNECT BY"},
        {"begin null; end;", "PL/SQL"},
        {"select no_such_seq.nextval from dual", "NO_SUCH_SEQ"},
        {"select demo_country_seq.currval from dual", "CURRVAL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const QJsonObject reply = client->query(QString::fromUtf8(c.sql));
        // The constructs are looked for in the case given here: no_such_seq is written small in
        // the statement but must be reported as NO_SUCH_SEQ.
        EXPECT_TRUE(errorMessage(reply).contains(QString::fromUtf8(c.construct)))
            << errorMessage(reply).toStdString();
    }
}

// The names decide what is done: INSERT_ or UPDATE_ followed by the table, and parameters made of
// p and the column. No handler is registered for them in this test. The steps build on one
// another: the update and the final count need the row inserted first.
TEST_F(LoggedInTest, GenericMasterDataProcedures)
{
    // The key is passed as null and INOUT: null asks for a new key, INOUT brings it back.
    // pDECIMALS is declared CHAR but holds the number 2, which must be accepted too.
    const QJsonObject inserted = client->procedure(
        QStringLiteral("INSERT_DEMO_CURRENCY"),
        QJsonArray{Param::param(QStringLiteral("pCURRENCY_ID"), QStringLiteral("NUMBER"), QJsonValue(),
                                QStringLiteral("INOUT")),
                   Param::param(QStringLiteral("pCODE"), QStringLiteral("CHAR"), QStringLiteral("GBP")),
                   Param::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("Pound")),
                   Param::param(QStringLiteral("pDECIMALS"), QStringLiteral("CHAR"), 2),
                   Param::param(QStringLiteral("pVALID_FROM"), QStringLiteral("DATE"),
                                QStringLiteral("2024-03-01 00:00:00"))});
    ASSERT_TRUE(inserted.value(QStringLiteral("error")).isNull()) << errorMessage(inserted).toStdString();
    EXPECT_EQ(json(inserted.value(QStringLiteral("result"))), QStringLiteral(R"([{"pCURRENCY_ID":5}])"))
        << "the key comes from the table's sequence";

    // A package prefix before the name is allowed, and pcurrency_id finds its column despite its
    // case. The key selects the row to change.
    const QJsonObject updated = client->procedure(
        QStringLiteral("pkg.UPDATE_DEMO_CURRENCY"),
        QJsonArray{
            Param::param(QStringLiteral("pcurrency_id"), QStringLiteral("NUMBER"), 5),
            Param::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("Pound sterling")),
            Param::param(QStringLiteral("pRATE"), QStringLiteral("NUMBER"), 450.75,
                         QStringLiteral("INOUT"))});
    ASSERT_TRUE(updated.value(QStringLiteral("error")).isNull()) << errorMessage(updated).toStdString();
    // Just the INOUT parameter is returned; the key was sent as plain input and does not appear.
    EXPECT_EQ(json(updated.value(QStringLiteral("result"))), QStringLiteral(R"([{"pRATE":450.75}])"));
    // The update named neither code nor valid_from, and both still hold what the insert wrote:
    // columns that are not passed keep their values instead of becoming null.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral(
                  "select code, name, rate, valid_from from demo_currency where currency_id = 5"))),
              QStringLiteral(R"([["GBP","Pound sterling",450.75,"2024-03-01 00:00:00"]])"));

    // In order: a parameter with no matching column, an update without its key, a key that no row
    // has, a code that is already taken, an operation that is not offered, and an unknown table.
    // An update that finds no row is an error, not a quiet success.
    const struct
    {
        const char *procedure;
        QJsonArray params;
        const char *expected;
    } failures[] = {
        {"INSERT_DEMO_CURRENCY",
         {Param::param(QStringLiteral("pFOO"), QStringLiteral("CHAR"), QStringLiteral("x"))},
         "pFOO"},
        {"UPDATE_DEMO_CURRENCY",
         {Param::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("x"))},
         "CURRENCY_ID"},
        {"UPDATE_DEMO_CURRENCY",
         {Param::param(QStringLiteral("pCURRENCY_ID"), QStringLiteral("NUMBER"), 99),
          Param::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("x"))},
         "no row"},
        {"INSERT_DEMO_CURRENCY",
         {Param::param(QStringLiteral("pCODE"), QStringLiteral("CHAR"), QStringLiteral("HUF")),
          Param::param(QStringLiteral("pNAME"), QStringLiteral("CHAR"), QStringLiteral("dup"))},
         "UNIQUE"},
        {"DELETE_DEMO_CURRENCY", {}, "does not exist"},
        {"INSERT_NO_SUCH_TABLE", {}, "does not exist"},
    };
    for (const auto &f : failures) {
        SCOPED_TRACE(f.procedure);
        EXPECT_TRUE(errorMessage(client->procedure(QString::fromLatin1(f.procedure), f.params))
                        .contains(QString::fromLatin1(f.expected)));
    }
    // The four currencies of the test data and the GBP row from above. A sixth row would mean that
    // one of the refused inserts was kept.
    EXPECT_EQ(rowsOf(client->query(QStringLiteral("select count(*) from demo_currency"))),
              QStringLiteral("[[5]]"))
        << "failed calls leave nothing behind";
}

// Tests that call Database directly, without the HTTP server and the login in between, so they can
// register procedures and see exceptions and raw result texts.
class DatabaseProcedures : public ::testing::Test
{
protected:
    // Must stay above db. Members are built in this order and destroyed in reverse: db is built
    // from dir, and it has to be gone before the temporary directory is deleted with the files in
    // it.
    QTemporaryDir dir;
    Database db{qiro::test::SchemaDatabaseCopy(dir), qiro::test::ServerSchemaDir(), [] { return QDateTime(); }};
};

// The first call succeeds and is kept; the second makes its change and then throws, and must leave
// the name as the first call set it.
TEST_F(DatabaseProcedures, RegisteredHandlerWinsAndRollsBackOnError)
{
    // The name is registered in small letters and called as DEMO.RENAME below, so procedure names
    // are matched without regard to case.
    db.registerProcedure(
        QStringLiteral("demo.rename"), anyUser(AnyUser::WorkingRows), [](Database &d, const qiro::server::ProcedureCall &call) {
            // The update goes through the Database handed to the handler, and so belongs to the
            // call: when the handler throws, it is undone. find() also ignores case, PNAME meets
            // pName. Its result is used here without a check, so callers of this procedure have to
            // pass pName.
            d.executeSql(QStringLiteral("update demo_currency set name = :n where code = 'HUF'"),
                         QJsonArray{Param::param(QStringLiteral("n"), QStringLiteral("CHAR"),
                                                 call.find(QStringLiteral("PNAME"))->value)});
            // find() returns a null pointer for a parameter that was not passed. The exception is
            // thrown after the update on purpose of the check: there has to be a change that can
            // be rolled back.
            if (call.find(QStringLiteral("pFail")))
                throw qiro::server::DatabaseError(QStringLiteral("refused"), -20001);
            return QJsonObject{{QStringLiteral("pDone"), QStringLiteral("y")}};
        });
    const QJsonObject out = db.executeProcedure(
        QStringLiteral("DEMO.RENAME"),
        QJsonArray{Param::param(QStringLiteral("pName"), QStringLiteral("CHAR"), QStringLiteral("Ft"))}, 1);
    EXPECT_EQ(out.value(QStringLiteral("pDone")).toString(), QStringLiteral("y"));
    try {
        db.executeProcedure(
            QStringLiteral("demo.rename"),
            QJsonArray{Param::param(QStringLiteral("pName"), QStringLiteral("CHAR"), QStringLiteral("lost")),
                       Param::param(QStringLiteral("pFail"), QStringLiteral("CHAR"), QStringLiteral("y"))},
            1);
        // Reached when the call returns normally. Without this line a missing exception would go
        // unnoticed, as the catch block would simply be skipped.
        ADD_FAILURE() << "no error";
    } catch (const qiro::server::DatabaseError &e) {
        // The handler's own code has to reach the caller unchanged, not replaced by a general one.
        EXPECT_EQ(e.code(), -20001);
    }
    const QJsonObject rows =
        db.executeQuery(QStringLiteral("select name from demo_currency where code = 'HUF'"), {});
    // "Ft" proves two things: the first call was committed, and "lost" from the second was not.
    EXPECT_EQ(json(rows.value(QStringLiteral("rows"))), QStringLiteral(R"([[["Ft"]]])"));
}

// The result text is written straight from the rows: it must be the text Qt's JSON
// writer makes of the same values, with the wire rules of each column kind applied.
TEST_F(DatabaseProcedures, ResultTextIsWrittenFromTheRowsAsTheObjectsWouldBe)
{
    // Values that are easily damaged. 9007199254740993 is 2^53 + 1, which a double cannot hold, so
    // a detour through one would change the last digit. SQLite does not force a value into the
    // declared type, hence 'abc' in a float column and plain numbers in the string column c. x'C3'
    // is the start of a two-byte UTF-8 character without its second byte.
    db.exec(QStringLiteral(
        "create table zz_wire (n integer, f float, d date, c string, t text, b blob);"
        "insert into zz_wire values (9007199254740993, 0.1, '2024-01-05T10:00', 1000, "
        "  'a\"b\\c' || char(10) || 'd' || char(1), x'C3');"
        "insert into zz_wire values (-9000000000000000000, 1e20, '2024-02-30 00:00:00', 2.5, "
        "  'árvíztűrő ' || char(128512), x'6869');"
        "insert into zz_wire values (null, 1000.0, '2024-03-01 12:34:56', 'xy', '', null);"
        "insert into zz_wire values (0, 'abc', null, 12345678901234567, char(9), x'');"
        "insert into zz_wire values (7, 1e-7, ' 2024-03-02 08:00 ', -0.5, null, 5);"));
    // The last three columns are computed. dtext holds the dates as stored, in mixed forms, and
    // stays CHAR; stamp has a full date wherever it is not null and becomes DATE. The order by
    // rowid ties the row numbers used below to the order of the inserts.
    const QString sql = QStringLiteral(
        "select n, f, d, c, t, b, n * 2 twice, d || '' dtext, "
        "case when n is null then null else '2024-05-06 07:08:09' end stamp from zz_wire order by rowid");
    const QByteArray text = db.executeQueryText(sql, {});
    const QJsonObject result = QJsonDocument::fromJson(text).object();
    // Text that is no valid JSON parses to an empty object, so this stops the test with the text
    // itself in the message.
    ASSERT_FALSE(result.isEmpty()) << text.constData();
    // Parsed and written again by Qt, the text must be the same byte for byte. This covers the
    // order of the keys, which QJsonObject keeps sorted, as well as escapes, number formats and
    // the absence of blanks.
    EXPECT_EQ(QJsonDocument(result).toJson(QJsonDocument::Compact), text);
    // The call that returns an object and the one that returns text have to agree for the same
    // statement.
    EXPECT_EQ(db.executeQuery(sql, {}), result);

    // Text sizes count UTF-16 units (the emoji is two); a blob's number counts nothing. The
    // computed "twice" holds whole numbers beyond 32 bits: a number column, its cells
    // still written as the integers they are.
    EXPECT_EQ(columnsOf(result),
              "n:INTEGER:0 f:FLOAT:0 d:DATE:0 c:CHAR:20 t:CHAR:12 b:BLOB:2 twice:FLOAT:0 dtext:CHAR:19 "
              "stamp:DATE:0");
    const QJsonArray rows = result.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 5);
    // The row and the column are both counted from 0, the columns in the order of the select list:
    // 0 is n, 2 is d, 5 is b, 6 is twice.
    const auto cell = [&](int r, int c) { return rows.at(r).toArray().at(c); };
    EXPECT_EQ(cell(0, 0).toInteger(), 9007199254740993LL);
    EXPECT_EQ(cell(1, 0).toInteger(), -9000000000000000000LL);
    // Twice the first n, still exact. In the second row the product leaves the 64-bit range and
    // SQLite continues with a floating-point value, so this column mixes both sorts of number.
    EXPECT_EQ(cell(0, 6).toInteger(), 18014398509481986LL);
    EXPECT_EQ(cell(0, 1).toDouble(), 0.1);
    EXPECT_EQ(cell(1, 1).toDouble(), 1e20);
    EXPECT_EQ(cell(3, 1).toString(), QStringLiteral("abc")); // a text that is no number stays
    EXPECT_EQ(cell(4, 1).toDouble(), 1e-7);
    // Dates in the client's form; one that names no day stays as it was.
    EXPECT_EQ(cell(0, 2).toString(), QStringLiteral("2024-01-05 10:00:00"));
    EXPECT_EQ(cell(1, 2).toString(), QStringLiteral("2024-02-30 00:00:00"));
    EXPECT_EQ(cell(2, 2).toString(), QStringLiteral("2024-03-01 12:34:56"));
    // Stored with blanks around it and without seconds: the blanks are dropped and the seconds
    // filled in.
    EXPECT_EQ(cell(4, 2).toString(), QStringLiteral("2024-03-02 08:00:00"));
    // Numbers in a text column as their text.
    EXPECT_EQ(cell(0, 3).toString(), QStringLiteral("1000"));
    EXPECT_EQ(cell(1, 3).toString(), QStringLiteral("2.5"));
    // The column is text, so its number is written with 15 significant digits and an exponent.
    // These 20 characters are the longest value of c and give the size 20 checked above.
    EXPECT_EQ(cell(3, 3).toString(), QStringLiteral("1.23456789012346e+16"));
    EXPECT_EQ(cell(0, 4).toString(), QStringLiteral("a\"b\\c\nd\x01"));
    // Nine letters, a blank and an emoji that takes two UTF-16 units: 12, the size of column t
    // checked above.
    EXPECT_EQ(cell(1, 4).toString(), QStringLiteral("árvíztűrő ") + QString::fromUcs4(U"\U0001F600", 1));
    EXPECT_EQ(cell(3, 4).toString(), QStringLiteral("\t"));
    // Bytes that are no UTF-8 read as Qt reads them.
    EXPECT_EQ(cell(0, 5).toString(), QString(QChar::ReplacementCharacter));
    EXPECT_EQ(cell(1, 5).toString(), QStringLiteral("hi"));
    // Unlike in the text column c, a number in a blob column stays a number.
    EXPECT_EQ(cell(4, 5).toInteger(), 5);

    // execute_sql adds the row count; the same rules write the rows.
    const QByteArray sqlText = db.executeSqlText(sql, {});
    const QJsonObject sqlResult = QJsonDocument::fromJson(sqlText).object();
    // The row count must also stand where Qt would put it, between "cols" and "rows" in sorted
    // order.
    EXPECT_EQ(QJsonDocument(sqlResult).toJson(QJsonDocument::Compact), sqlText);
    EXPECT_EQ(sqlResult.value(QStringLiteral("rowcount")).toInt(), 5);
    // Comparing with the rows from execute_query carries all the cell checks above over to this
    // method.
    EXPECT_EQ(sqlResult.value(QStringLiteral("rows")), result.value(QStringLiteral("rows")));
}

// The stored value must not show the password, and the check has to work from that stored value
// alone.
TEST_F(DatabaseProcedures, PasswordsAreStoredSaltedAndChecked)
{
    const QJsonObject rows =
        db.executeQuery(QStringLiteral("select password_hash from users where username = 'admin'"), {});
    const QString stored = rows[QStringLiteral("rows")][0][0].toString();
    // For this user the password is the same as the user name, so the search covers the plain
    // password.
    EXPECT_FALSE(stored.contains(QStringLiteral("admin")));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_EQ(db.authenticate(QStringLiteral("admin"), QStringLiteral("admin")), 1);
    // Zero is the answer for a refused login. Passwords are compared with regard to case, and a
    // null password does not match either.
    EXPECT_EQ(db.authenticate(QStringLiteral("admin"), QStringLiteral("Admin")), 0);
    EXPECT_EQ(db.authenticate(QStringLiteral("admin"), QString()), 0);
    // The two calls differ in the salt alone, so equal results would mean that the salt is
    // ignored.
    EXPECT_NE(Database::hashPassword(QStringLiteral("x"), "salt-one", 1000),
              Database::hashPassword(QStringLiteral("x"), "salt-two", 1000));
}

} // namespace

namespace {

// The own currency (def_currency) and the own site (self_site) are functions called
// without parentheses, and the partner register has a def_currency column. As in the
// Oracle dialect, the column wins in a statement on a table that has it.
TEST_F(LoggedInTest, AColumnNamedLikeASessionFunctionStaysAColumn)
{
    // The partner is written as the server writes it (client SQL writes no partner's data),
    // in the same dialect.
    const auto sql = [&](const QString &text) {
        const QJsonObject reply = client->seedSql(text);
        // A non-fatal check that reports the statement. The fatal ASSERT macros return without a
        // value, so they would not compile in the second helper, which returns a string.
        EXPECT_TRUE(reply.value(QStringLiteral("error")).isNull()) << text.toStdString() << ": "
                                                                   << errorMessage(reply).toStdString();
    };
    const auto value = [&](const QString &text) {
        const QJsonObject reply = client->query(text);
        EXPECT_TRUE(reply.value(QStringLiteral("error")).isNull()) << text.toStdString() << ": "
                                                                   << errorMessage(reply).toStdString();
        return rowsOf(reply).toStdString();
    };
    sql(QStringLiteral("insert into customer (cus_id, cus_name) values (99871, 'Kőműves Kelemen')"));
    // Here the word is the target of an assignment, where a function call put in its place would
    // break the statement.
    sql(QStringLiteral("update customer set def_currency = 'EUR' where cus_id = 99871"));
    EXPECT_EQ(value(QStringLiteral("select def_currency from customer where cus_id = 99871")), R"([["EUR"]])");
    // The same word in a condition: it has to be read from the row, not replaced by the one value
    // the function gives.
    EXPECT_EQ(value(QStringLiteral("select count(*) from customer where def_currency = 'EUR' and cus_id = 99871")),
              "[[1]]");
    // Without such a table the word is still the function.
    const std::string own = value(QStringLiteral("select def_currency() from dual"));
    // Without this check the comparison below would also pass if both forms gave null.
    EXPECT_NE(own, "[[null]]");
    // dual has no such column, so the word without parentheses must give the same value as the
    // call with them.
    EXPECT_EQ(value(QStringLiteral("select def_currency from dual")), own);
}

} // namespace
