// The Oracle-to-SQLite translation on its own: parameters, token rewrites and the
// constructs that must be refused by name.

#include "servererror.h"
#include "sqlcompat.h"

#include <gtest/gtest.h>

using namespace qiro::server;

namespace {

// Layout differences do not matter: runs of blanks count as one, blanks inside
// parentheses as none.
QString normalized(const QString &sql)
{
    // Both the expected and the actual text pass through here, so "from t  LIMIT 5 " and "from t
    // LIMIT 5" compare equal.
    QString s = sql.simplified();
    // Works because simplified() has already left at most one blank in a row: "( a.id = b.id)"
    // becomes "(a.id = b.id)".
    s.replace(QStringLiteral("( "), QStringLiteral("(")).replace(QStringLiteral(" )"), QStringLiteral(")"));
    return s;
}

// One statement, its expected translation and the binds the caller has to supply.
struct TranslationCase
{
    const char *oracle;
    const char *sqlite;
    // In the order of their numbers, upper-cased, each name once: ":a || :b || :A" uses ?1, ?2, ?1
    // and lists "A,B". Empty when the statement has no binds.
    const char *params; // comma-separated
};

// Rewrites depend on where a token stands. A colon inside a literal, a quoted name or a comment is
// no bind, so only :e becomes ?1 in the second case. TRUNCATE is a command at the start of a
// statement but a column after select, and sysdate gains parentheses only where it has none.
TEST(SqlCompat, TranslatesTokens)
{
    // Several rows carry over Oracle's meaning, not just its spelling. Oracle takes '' for NULL,
    // hence the NULL in nvl. It also joins NULL as empty text where SQLite's || would yield NULL,
    // hence qiro_concat. FOR UPDATE is dropped, as SQLite has no row locks. In the tree query
    // UNION, unlike UNION ALL, discards keys already found, so a cycle in the data cannot recurse
    // forever.
    const TranslationCase cases[] = {
        {"select :a || :b || :A from dual", "select qiro_concat(?1,?2,?1) from dual", "A,B"},
        {"select ':a', \":b\" -- :c\n/* :d */ from t where x = :e",
         "select ':a', \":b\" -- :c\n/* :d */ from t where x = ?1", "E"},
        {"select * from t where x = :\"Mixed Name\"", "select * from t where x = ?1", "MIXED NAME"},
        {"select x from t where (y=:p1)", "select x from t where (y=?1)", "P1"},
        {"select sysdate from dual", "select SYSDATE() from dual", ""},
        {"TRUNCATE TABLE temp_iveco_labour", "DELETE FROM temp_iveco_labour", ""},
        {"select truncate from t", "select truncate from t", ""},
        {"select sysdate() from dual", "select sysdate() from dual", ""},
        {"select s.nextval, s.currval from dual", "select qiro_nextval('S'), qiro_currval('S') from dual",
         ""},
        {"select owner.s.NEXTVAL from dual", "select qiro_nextval('S') from dual", ""},
        {"select pkg_cus.is_valid(c.id) v from c", "select PKG_CUS__IS_VALID(c.id) v from c", ""},
        {"select freestore_artname@LINK_PEL(:n) f from dual", "select FREESTORE_ARTNAME__LINK_PEL(?1) f from dual",
         "N"},
        {"select GETSYSGUID as g from dual", "select GETSYSGUID() as g from dual", ""},
        {"select a from t minus select a from u", "select a from t EXCEPT select a from u", ""},
        {"select nvl(x, '') from t", "select nvl(x, NULL) from t", ""},
        {"select 'it''s' from t where a ^= 1", "select 'it''s' from t where a <> 1", ""},
        {"select 'a' || b || :c from t", "select qiro_concat('a',b,?1) from t", "C"},
        {"select f(x) || (y) from t", "select qiro_concat(f(x),(y)) from t", ""},
        {"select a from t where b = :b for update of a nowait", "select a from t where b = ?1", "B"},
        {"select a from t where site_id = self_site", "select a from t where site_id = SELF_SITE()", ""},
        // After "alias." the word is that table's column, not the function.
        {"select cus.def_currency, def_currency from customer cus",
         "select cus.def_currency, DEF_CURRENCY() from customer cus", ""},
        // A tree: a record and every record under it.
        {"select x from t where g in (select id from p start with id = :pid connect by prior id = parent_id)",
         "select x from t where g in (with recursive cb_tree(cb_key) as (select id from p where id = ?1 union select "
         "cb_t.id from p cb_t join cb_tree on cb_t.parent_id = cb_tree.cb_key) select id from p where id in (select "
         "cb_key from cb_tree))",
         "PID"},
    };
    for (const TranslationCase &c : cases) {
        // The loop's checks share the same lines, so the trace is what names the failing
        // statement.
        SCOPED_TRACE(c.oracle);
        const TranslatedSql t = translateOracleSql(QString::fromUtf8(c.oracle));
        EXPECT_EQ(normalized(t.sql).toStdString(), normalized(QString::fromUtf8(c.sqlite)).toStdString());
        EXPECT_EQ(t.params.join(u',').toStdString(), c.params);
    }
}

// Nesting expresses the precedence: in a - -b * 2 / c the minus sign stays on b, then comes the
// product, then the quotient, and the subtraction is outermost. Equal operators group from the
// left, so :a + :b - :A subtracts from the sum.
TEST(SqlCompat, RewritesArithmeticWithOraclePrecedence)
{
    // The star of count(*) and t.* is no multiplication, a whole CASE ... END can be an operand,
    // and the AND of BETWEEN ends one: only the upper bound gets the addition. A DATE literal
    // loses its keyword and reaches qiro_add as text.
    const TranslationCase cases[] = {
        {"select :a + :b - :A from dual", "select qiro_sub(qiro_add(?1,?2),?1) from dual", "A,B"},
        {"select a - -b * 2 / c, -d from t", "select qiro_sub(a,qiro_div(qiro_mul(-b,2),c)), -d from t", ""},
        {"select count(*), t.* from t where x = y + 1", "select count(*), t.* from t where x = qiro_add(y,1)",
         ""},
        {"select f(a) + (b - 1) * 3 from t", "select qiro_add(f(a),qiro_mul((qiro_sub(b,1)),3)) from t", ""},
        {"select case when a > 0 then a + 1 else 0 end - 1 from t",
         "select qiro_sub(case when a > 0 then qiro_add(a,1) else 0 end,1) from t", ""},
        {"select x from t where d between :a and :b + 0.99999",
         "select x from t where d between ?1 and qiro_add(?2,0.99999)", "A,B"},
        {"select t.a.b * 2 from t", "select qiro_mul(t.a.b,2) from t", ""},
        {"select DATE '2024-03-01' + 1 from dual", "select qiro_add('2024-03-01',1) from dual", ""},
    };
    for (const TranslationCase &c : cases) {
        SCOPED_TRACE(c.oracle);
        const TranslatedSql t = translateOracleSql(QString::fromUtf8(c.oracle));
        EXPECT_EQ(normalized(t.sql).toStdString(), normalized(QString::fromUtf8(c.sqlite)).toStdString());
        EXPECT_EQ(t.params.join(u',').toStdString(), c.params);
    }
}

// A ROWNUM condition leaves the WHERE and becomes a LIMIT; its operator goes along because < and
// <= admit different counts, and 3 >= rownum is turned round to <= 3. A table marked (+) becomes
// the right side of a LEFT JOIN with its conditions in ON, while the others stay in WHERE.
TEST(SqlCompat, RewritesRownumAndOuterJoins)
{
    // Why DISTINCT needs the inner query: for values 1, 1, 2 and rownum <= 2 Oracle keeps the
    // first two rows and returns just 1, whereas a LIMIT after DISTINCT would return 1 and 2. In
    // the last case b is joined before c, whose condition reads b.k, and the AND inside BETWEEN
    // does not split the condition.
    const TranslationCase cases[] = {
        {"select a from t where rownum <= 5", "select a from t  LIMIT qiro_rownum_limit(5, '<=') ", ""},
        {"select a from t where b = 1 and rownum < :n",
         "select a from t WHERE (b = 1 )  LIMIT qiro_rownum_limit(?1, '<') ", "N"},
        {"select a from t where 3 >= rownum", "select a from t  LIMIT qiro_rownum_limit(3, '<=') ", ""},
        // The rows are numbered before DISTINCT: the limit goes into an inner query.
        {"select distinct a from t where b = 1 and rownum <= 5",
         "SELECT DISTINCT * FROM (select a from t WHERE (b = 1 )  LIMIT qiro_rownum_limit(5, '<=') ) ", ""},
        {"select a from t where x in (select distinct y from u where rownum <= :n)",
         "select a from t where x in (SELECT DISTINCT * FROM (select y from u LIMIT qiro_rownum_limit(?1, '<=') ))",
         "N"},
        {"select a.x from a, b where a.id = b.id(+)", "select a.x FROM a LEFT JOIN  b ON ( a.id = b.id) ",
         ""},
        {"select a.x from a, b, c where a.id = b.id(+) and b.k = c.k(+) and a.z between 1 and 2",
         "select a.x FROM a LEFT JOIN  b ON ( a.id = b.id) LEFT JOIN  c ON ( b.k = c.k) WHERE ( a.z between "
         "1 and 2) ",
         ""},
    };
    for (const TranslationCase &c : cases) {
        SCOPED_TRACE(c.oracle);
        const TranslatedSql t = translateOracleSql(QString::fromUtf8(c.oracle));
        EXPECT_EQ(normalized(t.sql).toStdString(), normalized(QString::fromUtf8(c.sqlite)).toStdString());
        EXPECT_EQ(t.params.join(u',').toStdString(), c.params);
    }
}

// A refusal is better than a query that runs with another meaning. Oracle numbers rows before
// ORDER BY and before count(*): on nine rows, count(*) with rownum <= 5 is 5, while a LIMIT on the
// single result row would leave 9. Under OR the ROWNUM test cannot be lifted out of the WHERE, and
// an id(+) without an alias does not say which table is optional.
TEST(SqlCompat, RefusesWhatItCannotTranslateByName)
{
    const struct
    {
        const char *sql;
        // Text the error message must contain, so that the reader learns which construct to
        // rewrite.
        const char *construct;
    } cases[] = {
        {"select a from t where rownum <= 5 order by a", "ROWNUM"},
        {"select count(*) from t where rownum <= 5", "ROWNUM"},
        {"select distinct a from t where rownum <= 5 order by a", "ROWNUM"},
        {"select rownum, a from t", "ROWNUM"},
        {"select a from t where rownum > 5", "ROWNUM"},
        {"select a from t where rownum <= 5 or a = 1", "ROWNUM"},
        {"select a from t where rownum <= 2 union select a from u", "ROWNUM"},
        {"update t set a = 1 where rownum = 1", "ROWNUM"},
        {"select a.x from a, b where a.id = b.id(+) or a.y = 1", "(+) outer join"},
        {"select a.x from a, b where a.id = id(+)", "(+) outer join"},
        {"select a.x from a join b on a.id = b.id where a.k = b.k(+)", "(+) outer join"},
        {"select a.x from a, b where a.id = nvl(b.id(+), 0)", "(+) outer join"},
        {"select a.x from a, b where a.id(+) = b.id(+)", "(+) outer join"},
        {"select a from t connect by prior id = parent", "CONNECT BY"},
        // Only the tree of its own key: another column after PRIOR stays refused.
        {"select a from t start with a = 1 connect by prior b = a", "CONNECT BY"},
        {"begin p(:x); end;", "PL/SQL block"},
        {"merge into t using u on (t.a = u.a) when matched then update set b = 1", "MERGE"},
        {"select 1 + 'a' || 'b' from dual", "'||'"},
        {"rollback", "ROLLBACK"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            translateOracleSql(QString::fromUtf8(c.sql));
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // statements are still tried.
            ADD_FAILURE() << "translated";
        } catch (const UnsupportedSqlError &e) {
            // Another exception type is not caught here: it would fail the test and end the loop.
            EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.construct))) << e.what();
        }
    }
}

TEST(SqlCompat, RejectsMalformedText)
{
    // An unclosed literal, quoted name, comment and parenthesis, then a closing parenthesis too
    // many.
    for (const char *sql : {"select 'open from dual", "select \"open from dual", "select /* open",
                            "select (1 from dual", "select 1) from dual"}) {
        SCOPED_TRACE(sql);
        // A class derived from DatabaseError would satisfy this too.
        EXPECT_THROW(translateOracleSql(QString::fromUtf8(sql)), DatabaseError);
    }
}

} // namespace
