// A typed beginning as a range an index serves: the range holds every text the LIKE can
// match and the LIKE still decides. Run against SQLite itself with the server's upper(),
// so a range that loses a match (a folded letter, a last letter past 'Z', a wildcard, an
// accented letter) fails here.

#include "compatfunctions.h"
#include "sqlprefix.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

using qiro::server::caselessEqual;
using qiro::server::prefixMatch;

namespace {

QStringList sqlPrefixMatches(sqlite3 *db, const QString &typed, bool equality = false)
{
    const auto m = equality ? caselessEqual(QStringLiteral("t"), QStringLiteral("p"), typed)
                            : prefixMatch(QStringLiteral("upper(t)"), QStringLiteral("t"), QStringLiteral("p"),
                                          typed.toUpper());
    const QByteArray sql = ("select t from x where " + m.condition + " order by t").toUtf8();
    sqlite3_stmt *stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    const auto bind = [&](const QString &name, const QString &value) {
        const QByteArray n = (u':' + name).toUtf8(), v = value.toUtf8();
        sqlite3_bind_text(stmt, sqlite3_bind_parameter_index(stmt, n.constData()), v.constData(), int(v.size()),
                          SQLITE_TRANSIENT);
    };
    bind(QStringLiteral("p"), equality ? typed : typed.toUpper());
    for (const auto &[name, value] : m.binds)
        bind(name, value);
    QStringList out;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        out << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return out;
}

} // namespace

TEST(SqlPrefix, ARangeKeepsEveryMatchOfTheTypedBeginning)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    qiro::server::CompatState state;
    qiro::server::registerCompatFunctions(db, &state);
    sqlite3_exec(db, "pragma case_sensitive_like = on; create table x (t text); "
                     "create index x_t on x (t collate nocase); "
                     "insert into x values ('1K0615301AA'), ('1k0615302'), ('1K1000'), ('AZ-1'), ('az2'), ('A[3'), "
                     "('Féktárcsa első'), ('FÉKBETÉT'), ('fekete'), ('G1'), ('AB_C'), ('ABXC');",
                 nullptr, nullptr, nullptr);
    const struct
    {
        const char *typed, *expected;
    } cases[] = {
        {"1k0", "1K0615301AA,1k0615302"},
        {"1K0615301aa", "1K0615301AA"},
        {"az", "AZ-1,az2"},          // the range past 'Z' is of the folded text
        {"a[", "A[3"},
        {"1%302", "1k0615302"},      // the range ends at the wildcard
        {"%302", "1k0615302"},       // no range at all
        {"ab_c", "ABXC,AB_C"},
        {"fék", "FÉKBETÉT,Féktárcsa első"}, // accented: the range up to the first such letter
        {"fe", "fekete"},
        {"q", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sqlPrefixMatches(db, QString::fromUtf8(c.typed)).join(u',').toStdString(), c.expected) << c.typed;

    // An equality whatever the case: the range of the whole text, never of a beginning's
    // wildcard, up to an accented letter.
    const struct
    {
        const char *typed, *expected;
    } equal[] = {
        {"1k0615302", "1k0615302"},
        {"1K0615301aa", "1K0615301AA"},
        {"az2", "az2"},
        {"ab_c", "AB_C"},    // '_' is a letter here, not any letter
        {"1k0", ""},          // a beginning is not equal
        {"féktárcsa ELSŐ", "Féktárcsa első"},
        {"fékbetét", "FÉKBETÉT"},
    };
    for (const auto &c : equal)
        EXPECT_EQ(sqlPrefixMatches(db, QString::fromUtf8(c.typed), true).join(u',').toStdString(), c.expected)
            << c.typed;
    qiro::server::forgetSqlFunctions(db);
    sqlite3_close(db);
}

TEST(SqlPrefix, TheTextPastABeginning)
{
    using qiro::server::textPastPrefix;
    EXPECT_EQ(textPastPrefix(QStringLiteral("ab")), QStringLiteral("ac"));
    EXPECT_EQ(textPastPrefix(QString()), QString());
    EXPECT_EQ(textPastPrefix(QStringLiteral("a") + QString::fromUcs4(U"\U0010FFFF")), QStringLiteral("b"));
    EXPECT_EQ(textPastPrefix(QString::fromUcs4(U"\uD7FF")), QString::fromUcs4(U"\uE000"));
}

TEST(SqlPrefix, ThePieceOfAPatternAWordIndexIsAskedFor)
{
    const struct
    {
        const char *pattern, *piece;
    } cases[] = {
        {"%GOLF 100", "GOLF 100"},
        {"%FÉK%TÁRCSA", "TÁRCSA"},    // the longest piece between wildcards
        {"%AB_CDEF%", "CDEF"},
        {"% LÁNC %", "LÁNC"},          // trimmed
        {"%STRAßE", "STRA"},           // a letter whose capital is two ends a piece
        {"%%", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qiro::server::longestPlainPiece(QString::fromUtf8(c.pattern)).toStdString(), c.piece) << c.pattern;
}
