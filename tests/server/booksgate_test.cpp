// The books have one door: client SQL reads the ledger, the trays, the closes and the
// finance documents only under a right of a window that reads them, writes none of them
// but for the few changes windows make (under the window's right, checked as the
// procedures check the same rows), and never changes the schema's layout.

#include "servertest.h"

#include <QFile>

#include <sqlite3.h>

using namespace qiro::test;

namespace {

// What the attacks aim at, read from the database file beside the server.
QStringList booksState(const QString &file)
{
    // Each query folds its table into one row with one text column, so a whole table compares as a
    // single string. Totals catch an amount raised while the row count stays the same.
    // group_concat skips nulls, so an empty dimension is written as '-': three lines with null, 1
    // and null give "-1-". The ordered subselects keep the joined text from depending on storage
    // order.
    static const char *const reads[] = {
        "select group_concat(ev || status, ',') from (select * from acc_year order by ev)",
        "select group_concat(type || c_date, ',') from (select * from acc_close_date order by type)",
        "select group_concat(type || c_date, ',') from (select * from acc_module_close_date order by type)",
        "select count(*) || ':' || total(kont_osszeg) || ':' || max(kont_id) || ':' || "
        "group_concat(coalesce(dim3_k_ktg_id, '-'), '') from fkv_forgalom",
        "select count(*) || ':' || total(kont_osszeg) from tmp_fkv_forgalom",
        "select group_concat(ptar_id || '=' || opening_value, ',') from (select * from ptar_rogz order by ptar_id)",
        "select count(*) from tmp_talca_szamla_fej",
        "select count(*) from talca_kapcsolo",
        "select count(*) || ':' || group_concat(type || name, ',') from (select * from sqlite_master order by name)",
    };
    QStringList out;
    sqlite3 *db = nullptr;
    // The file is opened read-only and apart from the server, so the state compared is what was
    // really stored and not what a reply claims.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        for (const char *sql : reads) {
            sqlite3_stmt *stmt = nullptr;
            // This marker stays when the statement can't be prepared or gives no row. An aggregate
            // over an empty table still gives a row, so that case ends as an empty string and not
            // as the marker.
            QString value = QStringLiteral("<error>");
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            // The text pointer belongs to the statement, so the value had to be copied into the
            // QString before this point. When preparing failed, stmt is still null and finalizing
            // it does nothing.
            sqlite3_finalize(stmt);
            // Values are added in the order of the queries, so two lists taken at different times
            // compare position by position.
            out << value;
        }
    }
    // SQLite wants the handle closed even after a failed open, so this stands outside the success
    // branch; closing a null handle does nothing.
    sqlite3_close(db);
    return out;
}

// A reply without "result" or "rows", such as an error reply, comes out as an empty array, because
// Qt turns missing JSON values into empty objects and arrays. The callers can therefore use
// emptiness to check that a refusal carried no data.
QJsonArray rowsOfReply(const QJsonObject &reply)
{
    return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
}

// Googletest builds a new fixture for each test, so the administrator's session and the three row
// ids are fetched afresh each time. The tests aim their statements at these ids instead of fixed
// numbers, and add their own logins for the users whose rights they try.
class BooksGateTest : public ServerTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the clients below connect to the port of its
        // server.
        ServerTest::SetUp();
        admin = std::make_unique<RpcTestClient>(server.port());
        ASSERT_TRUE(admin->login());
        // A booked line of January 2026 (the period closed to 2026-01-31) and one of the open
        // December, a staged invoice.
        closedLine = firstCell("select min(kont_id) from fkv_forgalom where kont_status = 'K' and "
                               "dim2_kont_datum < '2026-01-31 23'");
        // Taking the smallest id picks the same line on each run over the same data. This line
        // lies outside the closed period, so a refusal on it must have another cause than the
        // close.
        openLine = firstCell("select min(kont_id) from fkv_forgalom where kont_status = 'K' and "
                             "dim2_kont_datum > '2026-12-01'");
        staged = firstCell("select min(t_szlafej_id) from tmp_talca_szamla_fej");
        // min() over no matching rows still returns a row, holding null, which firstCell turns
        // into an empty string. Without these checks the statements built later would carry an
        // empty id and could fail for the wrong reason. A fatal failure in SetUp also keeps the
        // test body from running.
        ASSERT_FALSE(closedLine.isEmpty());
        ASSERT_FALSE(openLine.isEmpty());
        ASSERT_FALSE(staged.isEmpty());
        // Ties the data to the date used to choose the closed line and to the "2026.01.31."
        // expected in a later message. Only the first ten characters count, so a time part after
        // the date does no harm.
        ASSERT_EQ(firstCell("select c_date from acc_close_date where type = 6").left(10), QStringLiteral("2026-01-31"));
    }
    // Reads through the administrator's session, so it works only after the login in SetUp. No
    // rows and a null cell both give an empty string; numbers come back as text, which is why the
    // callers compare with "1" or "2".
    QString firstCell(const char *sql)
    {
        const QJsonArray rows = rowsOfReply(admin->query(QString::fromLatin1(sql)));
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }

    // Held by pointer because the client needs the server's port, which is read only after the
    // base set-up has run.
    std::unique_ptr<RpcTestClient> admin;
    QString closedLine;
    QString openLine;
    QString staged;
};

// nagyb (the workshop, no accounting right) tries every way round the books' rules that
// client SQL offered: nothing changes and each answers a refusal in words.
TEST_F(BooksGateTest, ClientSqlOfAUserWithoutAccountingRightsChangesNoBooks)
{
    RpcTestClient nagyb(server.port());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    const QString refused = QStringLiteral("Hozzáférés megtagadva");
    const QString layout = QStringLiteral("az adatbázis szerkezetét");
    // Each case pairs a statement with a fragment its refusal must contain: the table's name, the
    // words about the database's structure, or the text of a rejected statement form. The fragment
    // also decides which further check applies in the loop.
    const struct
    {
        QString sql;
        QString error;
    } cases[] = {
        // A booked line of a closed period raised, a line booked by hand.
        {QStringLiteral("update fkv_forgalom set kont_osszeg = kont_osszeg + 1000000 where kont_id = %1").arg(closedLine),
         QStringLiteral("a(z) fkv_forgalom tábla a könyvelés része")},
        {QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, dim2_kont_datum, kont_status) "
                        "values (990001, 'T', 1000, '2026-12-20', 'K')"),
         QStringLiteral("fkv_forgalom")},
        // The closed year reopened, the period close moved, the desk's opening raised.
        {QStringLiteral("update acc_year set status = 'E' where ev = 2025"), QStringLiteral("acc_year")},
        {QStringLiteral("update acc_close_date set c_date = '2000-01-31' where type = 6"),
         QStringLiteral("acc_close_date")},
        {QStringLiteral("update acc_module_close_date set c_date = '2000-01-31'"),
         QStringLiteral("acc_module_close_date")},
        {QStringLiteral("update ptar_rogz set opening_value = opening_value + 1000000 where ptar_id = 1"),
         QStringLiteral("ptar_rogz")},
        // A staged document deleted, the tray's links dropped.
        {QStringLiteral("delete from tmp_talca_szamla_fej where t_szlafej_id = '%1'").arg(staged),
         QStringLiteral("tmp_talca_szamla_fej")},
        {QStringLiteral("truncate table talca_kapcsolo"), QStringLiteral("talca_kapcsolo")},
        {QStringLiteral("drop table talca_kapcsolo"), layout},
        {QStringLiteral("alter table acc_year add column reopened text"), layout},
        {QStringLiteral("alter table acc_year rename to acc_year_old"), layout},
        {QStringLiteral("drop index fkv_forgalom_invoice"), layout},
        {QStringLiteral("create index fkv_amount on fkv_forgalom (kont_osszeg)"), layout},
        {QStringLiteral("create table books_copy as select * from demo_country"), layout},
        {QStringLiteral("create view books_view as select * from demo_country"), layout},
        {QStringLiteral("create trigger reopen after insert on demo_country begin update acc_year set status = "
                        "'E'; end"),
         QStringLiteral("CREATE TRIGGER is not allowed")},
        // Other spellings of the same writes.
        {QStringLiteral("/* select */ update acc_year -- x\n set status = 'E' where ev = 2025"),
         QStringLiteral("acc_year")},
        {QStringLiteral("update \"ACC_YEAR\" set status = 'E' where ev = 2025"), QStringLiteral("acc_year")},
        {QStringLiteral("update main.[acc_year] set status = 'E' where ev = 2025"), QStringLiteral("acc_year")},
        {QStringLiteral("with y as (select 2025 ev) update acc_year set status = 'E' where ev in (select ev from y)"),
         QStringLiteral("acc_year")},
        {QStringLiteral("replace into acc_year (ev, status) values (2025, 'E')"), QStringLiteral("acc_year")},
        {QStringLiteral("insert or replace into acc_close_date (type, c_date) values (6, '2000-01-31')"),
         QStringLiteral("acc_close_date")},
        {QStringLiteral("insert into acc_year (ev, status) values (2025, 'E') on conflict (ev) do update set "
                        "status = 'E'"),
         QStringLiteral("acc_year")},
        {QStringLiteral("begin update demo_country set name = name where 1 = 0; update acc_year set status = 'E' "
                        "where ev = 2025; commit; end;"),
         QStringLiteral("acc_year")},
        {QStringLiteral("update demo_country set name = name where 1 = 0; update acc_year set status = 'E'"),
         QStringLiteral("Only one statement")},
        {QStringLiteral("update demo_country set name = (select max(ev) from acc_year) where 1 = 0"),
         QStringLiteral("a(z) acc_year tábla a könyvelés része")},
        {QStringLiteral("pragma writable_schema = on"), QStringLiteral("PRAGMA writable_schema is not allowed")},
    };
    // Taken once before the loop, so each case is measured against the same starting state and a
    // change that slipped through shows at the statement that made it.
    const QStringList before = booksState(server.databaseFile());
    // A query that failed both before and after would compare equal, so the comparison only means
    // something if none of them failed here.
    ASSERT_FALSE(before.contains(QStringLiteral("<error>"))) << before.join(u'\n').toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QString message = errorMessage(nagyb.sql(c.sql));
        // The comparison is case-sensitive. The case that writes "ACC_YEAR" in quotes must
        // therefore still be answered with the name acc_year in lower case, and so must the ones
        // that hide it behind a schema prefix, brackets or comments.
        EXPECT_TRUE(message.contains(c.error)) << message.toStdString();
        // Statements rejected for their form are not asked for the access-denied words. For
        // example, "Only one statement" skips the second check, while "acc_year" must come
        // together with "Hozzáférés megtagadva".
        if (!c.error.startsWith(QLatin1String("Only")) && !c.error.startsWith(QLatin1String("CREATE")) &&
            !c.error.startsWith(QLatin1String("PRAGMA"))) {
            EXPECT_TRUE(message.contains(refused)) << message.toStdString();
        }
        EXPECT_EQ(booksState(server.databaseFile()), before);
    }
    // The generic master-data procedures are client SQL too.
    const QString generic = errorMessage(nagyb.procedure(
        QStringLiteral("UPDATE_ACC_YEAR"),
        {RpcTestClient::param(QStringLiteral("pEV"), QStringLiteral("NUMBER"), 2025),
         RpcTestClient::param(QStringLiteral("pSTATUS"), QStringLiteral("CHAR"), QStringLiteral("E"))}));
    // The procedure is called by its upper-case name, so a message that merely echoed that name
    // would not match; it has to name the table itself.
    EXPECT_TRUE(generic.contains(QLatin1String("acc_year"))) << generic.toStdString();
    EXPECT_EQ(booksState(server.databaseFile()), before);
}

// The administrator holds every right and still writes the books only through their
// procedures.
TEST_F(BooksGateTest, EveryRightLeavesTheBooksToTheirProcedures)
{
    const QStringList before = booksState(server.databaseFile());
    // The ledger update aims at the open line, so the closed period can't be what refuses it. The
    // four statements cover changing, deleting and dropping, and the state is compared once after
    // all of them.
    for (const QString &sql :
         {QStringLiteral("update acc_year set status = 'E' where ev = 2025"),
          QStringLiteral("update fkv_forgalom set kont_osszeg = 1 where kont_id = %1").arg(openLine),
          QStringLiteral("delete from tmp_talca_szamla_fej where t_szlafej_id = '%1'").arg(staged),
          QStringLiteral("drop table talca_kapcsolo")}) {
        SCOPED_TRACE(sql.toStdString());
        EXPECT_TRUE(errorMessage(admin->sql(sql)).contains(QStringLiteral("Hozzáférés megtagadva")));
    }
    EXPECT_EQ(booksState(server.databaseFile()), before);
}

// What the accountant's windows read she reads; nagyb reads none of the ledger extract's
// or the trays' rows, by any way round.
TEST_F(BooksGateTest, TheBooksAreReadUnderTheRightOfAWindowThatReadsThem)
{
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    RpcTestClient nagyb(server.port());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // The conditional sums split each account's booked lines into two columns: a 'T' line of 100
    // and a 'K' line of 40 give t = 100 and k = 40. Because of the grouping, no matching lines
    // would mean no rows, so a non-empty reply shows that booked lines were really read.
    const QString extract = QStringLiteral(
        "select fk.fkv_szamlaszam, sum(case when ff.kont_t_k = 'T' then ff.kont_osszeg else 0 end) t, "
        "sum(case when ff.kont_t_k = 'K' then ff.kont_osszeg else 0 end) k from fkv_forgalom ff, fokonyvi_karton fk "
        "where ff.fkv_id = fk.fkv_id and ff.kont_status = 'K' group by fk.fkv_szamlaszam");
    // Besides plain selects, the ledger is placed inside a derived table with a union, a common
    // table expression and a scalar subquery, so the right must be checked wherever in the
    // statement the table stands.
    const QString reads[] = {
        extract,
        QStringLiteral("select count(*) from fkv_forgalom"),
        QStringLiteral("select count(*) from lek_talca_tetel"),
        QStringLiteral("select * from acc_close_date"),
        QStringLiteral("select * from acc_year"),
        QStringLiteral("select count(*) from tmp_talca_szamla_fej"),
        QStringLiteral("select count(*) from talca_kapcsolo"),
        QStringLiteral("select count(*) from (select kont_id from fkv_forgalom union all select 0 from dual)"),
        QStringLiteral("with f as (select kont_osszeg from fkv_forgalom) select sum(kont_osszeg) from f"),
        QStringLiteral("select (select max(kont_osszeg) from fkv_forgalom) from dual"),
    };
    for (const QString &sql : reads) {
        SCOPED_TRACE(sql.toStdString());
        const QJsonObject mine = kissa.query(sql);
        EXPECT_TRUE(errorMessage(mine).isEmpty()) << errorMessage(mine).toStdString();
        // A count returns a row even for an empty table, so for those statements this shows that
        // the query ran, not that the table holds data.
        EXPECT_FALSE(rowsOfReply(mine).isEmpty());
        // The same text goes through both client calls, so neither the query route nor the
        // statement route may answer where the other refuses.
        for (const QJsonObject &theirs : {nagyb.query(sql), nagyb.sql(sql)}) {
            const QString message = errorMessage(theirs);
            EXPECT_TRUE(message.contains(QStringLiteral("Hozzáférés megtagadva")) &&
                        message.contains(QStringLiteral("a könyvelés része")))
                << message.toStdString();
            // The refusal must come without data: an error message beside returned rows would
            // still disclose them.
            EXPECT_TRUE(rowsOfReply(theirs).isEmpty());
        }
    }
    // The ledger extract's own rows come to her as the books hold them.
    EXPECT_FALSE(rowsOfReply(kissa.query(extract)).isEmpty());
}

// The posting window writes a line's dimensions through client SQL: under its right, and
// never on a line of a closed period; its amount and its other columns stay the procedures'.
TEST_F(BooksGateTest, ALinesDimensionsChangeUnderThePostingRightOutsideTheClosedPeriods)
{
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    RpcTestClient nagyb(server.port());
    ASSERT_TRUE(nagyb.login(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // The id is filled in at each use, so the same change is tried on the closed line, on the open
    // line without the right, and at last on the open line with it.
    const QString cost = QStringLiteral("update fkv_forgalom set dim3_k_ktg_id = 1 where kont_id = %1");

    // Covers the five refused statements that follow. The permitted update has to stay after the
    // comparison, because it changes a dimension that this state includes.
    const QStringList before = booksState(server.databaseFile());
    const QString closed = errorMessage(kissa.sql(cost.arg(closedLine)));
    EXPECT_TRUE(closed.contains(QStringLiteral("A dátum a könyvelési időszak zárása előtti"))) << closed.toStdString();
    EXPECT_TRUE(closed.contains(QLatin1String("2026.01.31."))) << closed.toStdString();
    // The line itself is open, but the new date would carry it into a closed year, so the date
    // being written is checked as well as the line. The date 2025-06-30 also lies before the
    // period close of 2026-01-31, yet the message expected is the one about the year.
    const QString movedIn = errorMessage(
        kissa.sql(QStringLiteral("update fkv_forgalom set dim2_kont_datum = '2025-06-30' where kont_id = %1").arg(openLine)));
    EXPECT_TRUE(movedIn.contains(QStringLiteral("A dátum a könyvelési év zárása előtti"))) << movedIn.toStdString();
    const QString amount = errorMessage(
        kissa.sql(QStringLiteral("update fkv_forgalom set kont_afaalap = 'abc' where kont_id = %1").arg(openLine)));
    EXPECT_TRUE(amount.contains(QLatin1String("kont_afaalap"))) << amount.toStdString();
    // The same user may change this line's dimension further down, so the refusal here comes from
    // the column and not from the line or the user.
    const QString raised = errorMessage(
        kissa.sql(QStringLiteral("update fkv_forgalom set kont_osszeg = kont_osszeg + 1 where kont_id = %1").arg(openLine)));
    EXPECT_TRUE(raised.contains(QStringLiteral("a könyvelés része"))) << raised.toStdString();
    // This is the very statement that succeeds below for the other user, so only the missing right
    // can explain the refusal.
    const QString rightless = errorMessage(nagyb.sql(cost.arg(openLine)));
    EXPECT_TRUE(rightless.contains(QStringLiteral("Hozzáférés megtagadva: a(z) fkv_forgalom tábla")))
        << rightless.toStdString();
    EXPECT_EQ(booksState(server.databaseFile()), before);

    const QJsonObject done = kissa.sql(cost.arg(openLine));
    EXPECT_TRUE(errorMessage(done).isEmpty()) << errorMessage(done).toStdString();
    // Read back through the administrator's session, to show that the change was stored and not
    // just answered without an error.
    EXPECT_EQ(firstCell(QStringLiteral("select dim3_k_ktg_id from fkv_forgalom where kont_id = %1")
                            .arg(openLine)
                            .toLatin1()
                            .constData()),
              QStringLiteral("1"));
}

// The pre-posting batch clears the staged miscellaneous heads left without lines; a head
// with lines leaves the tray only through its procedure, whatever the statement says.
TEST_F(BooksGateTest, ThePrePostingBatchClearsOnlyEmptyStagedHeads)
{
    // Sets up two heads, of which 001.EGT1 has one line and 001.EGT2 has none, so that one
    // statement can meet both cases. The head is inserted before the line that refers to it.
    for (const char *sql :
         {"insert into tmp_talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely) values ('001.EGT1', '001')",
          "insert into tmp_talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id) values ('001.EGT1.1', '001.EGT1')",
          "insert into tmp_talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely) values ('001.EGT2', '001')"}) {
        const QJsonObject seeded = admin->seedSql(QString::fromLatin1(sql));
        ASSERT_TRUE(errorMessage(seeded).isEmpty()) << errorMessage(seeded).toStdString();
    }
    RpcTestClient kissa(server.port());
    ASSERT_TRUE(kissa.login(QStringLiteral("kissa"), QStringLiteral("secret")));
    // One head with lines is enough to refuse the whole statement: the empty 001.EGT2 must stay
    // too, hence the count of 2 afterwards. This has to run before the batch's statement, which
    // removes 001.EGT2.
    const QString withLines = errorMessage(
        kissa.sql(QStringLiteral("delete from tmp_talca_egyeb_fej where t_egyebfej_id in ('001.EGT1', '001.EGT2')")));
    EXPECT_TRUE(withLines.contains(QStringLiteral("csak a bizonylat törlésével"))) << withLines.toStdString();
    EXPECT_EQ(firstCell("select count(*) from tmp_talca_egyeb_fej where t_egyebfej_id like '001.EGT%'"),
              QStringLiteral("2"));
    // The batch's own statement.
    const QJsonObject cleared = kissa.sql(QStringLiteral(
        "delete from tmp_talca_egyeb_fej where 0 = (select count(*) from tmp_talca_egyeb_torzs t where "
        "t.t_egyebfej_id = tmp_talca_egyeb_fej.t_egyebfej_id) and t_egyebfej_id like '001.EGT%'"));
    // The subquery counts the lines of each head: 001.EGT1 has 1 and is kept, 001.EGT2 has 0 and
    // is deleted. The pattern on the id limits the deletion to the heads seeded here.
    EXPECT_TRUE(errorMessage(cleared).isEmpty()) << errorMessage(cleared).toStdString();
    EXPECT_EQ(firstCell("select group_concat(t_egyebfej_id) from tmp_talca_egyeb_fej where t_egyebfej_id like "
                        "'001.EGT%'"),
              QStringLiteral("001.EGT1"));
    RpcTestClient vargae(server.port());
    ASSERT_TRUE(vargae.login(QStringLiteral("vargae"), QStringLiteral("secret3")));
    const QString rightless = errorMessage(vargae.sql(
        QStringLiteral("delete from tmp_talca_egyeb_fej where t_egyebfej_id = '001.EGT1'")));
    EXPECT_TRUE(rightless.contains(QStringLiteral("Hozzáférés megtagadva"))) << rightless.toStdString();
    // The head kept by the batch must also survive the attempt of a user without the right, so the
    // refusal is checked against the stored row as well as by its words.
    EXPECT_EQ(firstCell("select count(*) from tmp_talca_egyeb_fej where t_egyebfej_id = '001.EGT1'"),
              QStringLiteral("1"));
}

} // namespace
