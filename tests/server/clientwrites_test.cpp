// What client SQL may write is what the client's windows write through their own SQL:
// the client's SQL texts (its statements and the generic INSERT_/UPDATE_ procedures it
// calls) are read from its sources, and every table written there has its writer declared
// with the window's right, while every table declared writable is written by some window.

#include "clientreach.h"
#include "servertest.h"
#include "testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

using namespace qiro::test;
using qiro::server::reachOf;
using qiro::server::TableReach;
using qiro::server::windowWriteChanges;
using qiro::server::windowWrittenTables;

namespace {

// The tables of the database file, lower case, with those that keep a delete flag.
struct CwSchema
{
    QSet<QString> tables;
    QSet<QString> withDeletedFlag;
    // The triggers of the views: view -> the change it stands in for ("i", "u", "d") -> the
    // trigger's text.
    QMap<QString, QMap<QChar, QStringList>> viewTriggers;
};

QSet<QString> cwNames(sqlite3 *db, const char *sql)
{
    QSet<QString> out;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
    sqlite3_finalize(stmt);
    return out;
}

CwSchema cwSchemaOf(const QString &file)
{
    CwSchema out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        out.tables = cwNames(db, "select lower(name) from sqlite_master where type in ('table', 'view')");
        out.withDeletedFlag = cwNames(db, "select lower(m.name) from sqlite_master m, pragma_table_info(m.name) c "
                                          "where m.type = 'table' and lower(c.name) = 'deleted'");
        static const QRegularExpression event(QStringLiteral(R"(\binstead\s+of\s+(insert|update|delete)\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db,
                               "select lower(t.tbl_name), t.sql from sqlite_master t join sqlite_master v on "
                               "v.name = t.tbl_name and v.type = 'view' where t.type = 'trigger'",
                               -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                const QString view = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
                const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1)));
                if (const auto m = event.match(sql); m.hasMatch())
                    out.viewTriggers[view][m.captured(1).at(0).toLower()] << sql.mid(m.capturedEnd());
            }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

QString cwRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The string literals of a source, and the SQL texts they make: literals side by side, or
// the lines of one statement given as a list, read as one text.
struct CwLiterals
{
    QStringList single;
    QStringList joined;
};

CwLiterals cwLiterals(QString text)
{
    static const QRegularExpression lineComment(QStringLiteral(R"(//[^\n]*)"));
    text.replace(lineComment, QString());
    static const QRegularExpression literal(QStringLiteral(R"x("((?:[^"\\\n]|\\.)*)")x"));
    static const QRegularExpression between(
        QStringLiteral(R"(^(?:\s*|\s*\)\s*,?\s*(?:QStringLiteral|QLatin1String)\()$)"));
    CwLiterals out;
    qsizetype lastEnd = -1;
    for (auto it = literal.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out.single << m.captured(1);
        if (lastEnd >= 0 && between.match(text.mid(lastEnd, m.capturedStart() - lastEnd)).hasMatch())
            out.joined.last() += u' ' + m.captured(1);
        else
            out.joined << m.captured(1);
        lastEnd = m.capturedEnd();
    }
    return out;
}

// The server's procedures and methods of a generic name that write by their own SQL, keeping
// their rules (the exchange rates: one rate a day, each a number; a partner's data; a prefix's
// settings; the discount groups; the currency batches; a vehicle's deal state; a claim), or
// writing a working row or a message of their own (a job move's deposits, the quick repair's
// head, the CRM's list values, the cost lines' terms and claims, the Vista report's orders,
// the messages and their types' templates and links, the roster, the group norms), not as
// client SQL: no window writes those tables through its SQL.
bool cwOwnSqlProcedure(const QString &name)
{
    static const QStringList own{QStringLiteral("INSERT_RATE"), QStringLiteral("UPDATE_RATE")};
    static const QStringList named{QStringLiteral("PKG_CUS.INSERT_CUSTOMER"), QStringLiteral("PKG_CUS.UPDATE_CUSTOMER"),
                                   QStringLiteral("INSERT_PREFIX"), QStringLiteral("UPDATE_PREFIX"),
                                   QStringLiteral("INSERT_DISCOUNT_HEAD"), QStringLiteral("UPDATE_DISCOUNT_HEAD"),
                                   QStringLiteral("PKG_CURRENCY_STOCK.INSERT_CURRENCY_STOCK"),
                                   QStringLiteral("PKG_CURRENCY_STOCK.UPDATE_CURRENCY_STOCK"),
                                   QStringLiteral("UPDATE_NCAR_CUSTOMER_STATUS"),
                                   QStringLiteral("UPDATE_UCAR_CUSTOMER_STATUS"),
                                   QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM"),
                                   QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM"),
                                   QStringLiteral("SERVICE.INSERT_CHANGE_JOB_TEMP"),
                                   QStringLiteral("INSERT_QUICK_WORKFORM_TEMP"),
                                   QStringLiteral("UPDATE_QUICK_WORKFORM_TEMP"),
                                   QStringLiteral("INSERT_USER_DATA"), QStringLiteral("UPDATE_USER_DATA"),
                                   QStringLiteral("INSERT_TERMS_TEMP"),
                                   QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_DIVIDE_TEMP"),
                                   QStringLiteral("INSERT_VISTAOTD_NOBCM"), QStringLiteral("INSERT_ZIZ"),
                                   QStringLiteral("UPDATE_ZIZ_TYPE"), QStringLiteral("INSERT_ZIZ_TYPE_LNK"),
                                   QStringLiteral("INSERT_WORKER_SCHEDULE"), QStringLiteral("UPDATE_WORKER_SCHEDULE"),
                                   QStringLiteral("INSERT_WORKNORMA_TMP")};
    return own.contains(name.section(u'.', -1).toUpper()) || named.contains(name.trimmed().toUpper());
}

// Table -> the kinds of change ("i", "u", "d") -> the sources that make them.
using CwWrites = QMap<QString, QMap<QChar, QStringList>>;

CwWrites cwClientWrites(const CwSchema &schema)
{
    static const QRegularExpression write(
        QStringLiteral(R"((?<![\w.%])(insert\s+(?:or\s+\w+\s+)?into|replace\s+into|update(?:\s+or\s+\w+)?|)"
                       R"(delete\s+from|delete(?=\s+\w+\s+where\b)|truncate\s+table|merge\s+into)\s+(?:\w+\.)?(\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setClause(QStringLiteral(R"(^\s+(?:\w+\s+)?set\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression replacing(QStringLiteral(R"(\bor\s+replace\b|^replace)"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression generic(QStringLiteral(R"(^(?:\w+\.)?(INSERT|UPDATE)_(\w+)$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression identifier(QStringLiteral(R"(^\w+$)"));
    static const QRegularExpression namedFromKind(QStringLiteral(R"(^(?:\w+\.)?(INSERT|UPDATE)_(\w*)%1$)"),
                                                  QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression procedureFromTable(QStringLiteral(R"("(?:insert|INSERT)_"\)?\s*\+)"));
    CwWrites out;
    QStringList texts;
    const QString root = SourceFolder() + QStringLiteral("/src");
    for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        const QString file = QDir(SourceFolder()).relativeFilePath(path);
        const QString text = cwRead(path);
        texts << text;
        const CwLiterals literals = cwLiterals(text);
        for (const QString &sql : literals.joined) {
            for (auto m = write.globalMatch(sql); m.hasNext();) {
                const auto w = m.next();
                const QString verb = w.captured(1).toLower();
                const QString table = w.captured(2).toLower();
                if (!schema.tables.contains(table))
                    continue;
                QChar change = u'i';
                if (verb.startsWith(QLatin1String("update"))) {
                    if (!setClause.match(sql.mid(w.capturedEnd())).hasMatch())
                        continue;
                    change = u'u';
                } else if (verb.startsWith(QLatin1String("delete")) || verb.startsWith(QLatin1String("truncate"))) {
                    change = u'd';
                }
                out[table][change] << file;
                // A replacing statement deletes the rows it displaces.
                if (replacing.match(verb).hasMatch())
                    out[table][u'd'] << file;
            }
        }
        // INSERT_<table> / UPDATE_<table>: the generic procedure, or the server's own of that
        // name, which most often writes what the client sends through the generic one.
        for (const QString &literal : literals.single) {
            const QString name = literal.trimmed();
            if (const auto g = generic.match(name); g.hasMatch()) {
                const QString table = g.captured(2).toLower();
                if (schema.tables.contains(table) && !cwOwnSqlProcedure(name))
                    out[table][g.captured(1).compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0 ? u'i' : u'u']
                        << file;
            }
        }
        // A generic procedure named from a kind (INSERT_DOCKETING_%1 of "folder", "type"): the
        // tables the kinds named in that source make.
        for (const QString &literal : literals.single) {
            const auto g = namedFromKind.match(literal.trimmed());
            if (!g.hasMatch())
                continue;
            for (const QString &word : literals.single) {
                const QString table = (g.captured(2) + word).toLower();
                if (identifier.match(word).hasMatch() && schema.tables.contains(table))
                    out[table][g.captured(1).compare(QLatin1String("insert"), Qt::CaseInsensitive) == 0 ? u'i' : u'u']
                        << file;
            }
        }
        // The shared register window: it flags a row of the table it names as deleted, and a
        // register whose procedures are named from its table writes through the generic ones.
        if (text.contains(QLatin1String(".SetTable("))) {
            const bool named = procedureFromTable.match(text).hasMatch();
            for (const QString &word : literals.single) {
                const QString table = word.toLower();
                if (!identifier.match(word).hasMatch() || !schema.tables.contains(table))
                    continue;
                if (schema.withDeletedFlag.contains(table))
                    out[table][u'u'] << file;
                if (named)
                    out[table][u'i'] << file;
            }
        }
    }
    // Statements whose table a helper takes as its first argument: the tables its callers
    // name (the price list import's staging tables, the link of a document's lines).
    const struct
    {
        const char *helper;
        QChar change;
    } tableTaking[] = {{"importRows", u'i'}, {"ChangeItemsLink", u'u'}, {"ChangeItemsProject", u'u'}};
    for (const auto &h : tableTaking) {
        const QRegularExpression call(
            QStringLiteral(R"x(\b%1\(\s*(?:this\s*,\s*)?(?:QStringLiteral|QLatin1String)\("(\w+)"\))x")
                .arg(QLatin1String(h.helper)));
        for (const QString &text : std::as_const(texts))
            for (auto m = call.globalMatch(text); m.hasNext();)
                if (const QString table = m.next().captured(1).toLower(); schema.tables.contains(table))
                    out[table][h.change] << QLatin1String(h.helper);
    }
    // The price list plug-in's SQL environment writes the objects of the tables given to it
    // (AddTable) by statements of its own on the table's name: adds, changes and removes;
    // not the taxes and KSH numbers, which its database environment never stores.
    const QString sqlEnv = cwRead(SourceFolder() + QStringLiteral("/src/plugins/pricelist/ade/adesqlenv.cpp"));
    QStringList neverStored;
    if (cwRead(SourceFolder() + QStringLiteral("/src/plugins/pricelist/core/corbaenv.cpp"))
            .contains(QLatin1String("dynamic_cast<TKsh *>(obj) || dynamic_cast<TTax *>(obj)")))
        neverStored << QStringLiteral("ksh_number") << QStringLiteral("taxcode");
    if (sqlEnv.contains(QLatin1String("INSERT INTO %1")) && sqlEnv.contains(QLatin1String("UPDATE %1 SET")) &&
        sqlEnv.contains(QLatin1String("DELETE FROM %1"))) {
        static const QRegularExpression added(QStringLiteral(R"x(\bAddTable\(\{[^,{}]+,\s*"(\w+)"\})x"));
        for (const QString &text : std::as_const(texts))
            for (auto m = added.globalMatch(text); m.hasNext();)
                if (const QString table = m.next().captured(1).toLower();
                    schema.tables.contains(table) && !neverStored.contains(table))
                    for (const QChar change : {u'i', u'u', u'd'})
                        out[table][change] << QStringLiteral("AddTable");
    }
    // A write of a view is the writes of its trigger: the tables behind it are written so.
    for (auto v = schema.viewTriggers.cbegin(); v != schema.viewTriggers.cend(); ++v)
        for (auto c = v->cbegin(); c != v->cend(); ++c) {
            if (!out.value(v.key()).contains(c.key()))
                continue;
            for (const QString &body : c.value())
                for (auto m = write.globalMatch(body); m.hasNext();) {
                    const auto w = m.next();
                    const QString table = w.captured(2).toLower();
                    const QString verb = w.captured(1).toLower();
                    if (!schema.tables.contains(table) || table == v.key())
                        continue;
                    const QChar change = verb.startsWith(QLatin1String("update"))   ? u'u'
                                         : verb.startsWith(QLatin1String("delete")) ? u'd'
                                                                                     : u'i';
                    out[table][change] << QStringLiteral("the view %1").arg(v.key());
                }
        }
    // A statement whose table the posting window takes from its dimension descriptions: the
    // dimension rows of an account's card.
    const QString dims = QStringLiteral("src/accounting/posting/kontirteteldims.cpp");
    if (cwRead(SourceFolder() + u'/' + dims).contains(QLatin1String("insert into %1 (%2, kont_id)")))
        out[QStringLiteral("fkv_kartondim")][u'i'] << dims;
    if (cwRead(SourceFolder() + u'/' + dims).contains(QLatin1String("update %1 set ")))
        out[QStringLiteral("fkv_kartondim")][u'u'] << dims;
    return out;
}

// The tables whose door is their own: the books (their procedures, and the few changes of
// rightsToWriteBooks under the window's right), who may do what (under the right that keeps
// them), the authentication state and the secrets (never).
bool cwOwnDoor(const QString &table)
{
    const TableReach reach = reachOf(table);
    return reach == TableReach::Books || reach == TableReach::RightHeld || reach == TableReach::AuthState ||
           reach == TableReach::SecretStore;
}

class ClientWritesTest : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        schema = cwSchemaOf(server.databaseFile());
        writes = cwClientWrites(schema);
    }
    CwSchema schema;
    CwWrites writes;
};

// The scan finds what the windows are known to write, and sees a REPLACE as a delete too.
TEST_F(ClientWritesTest, TheScanFindsTheWindowsWritesInTheClientsSqlTexts)
{
    ASSERT_GT(schema.tables.size(), 1000);
    ASSERT_GT(writes.size(), 150);
    const struct
    {
        const char *table;
        QChar change;
    } known[] = {
        {"inv_item", u'u'},       // the bill list's agent, project and booking title of a line
        {"k_jogcimek", u'u'},     // the titles' status and delete flag
        {"kontir_torzs", u'u'},   // the posting templates
        {"margin", u'i'},         // INSERT_MARGIN of the margin groups' register
        {"fkv_kartondim", u'i'},  // the posting window's dimension rows
        {"cus_title", u'u'},      // a register of the shared register window
        {"czepl_entity", u'i'},   // the price list import's staging table, named by its caller
        {"ncar_options_price2_tmp", u'd'}, // an Oracle-style "delete <table> where"
        {"ncar_design", u'i'},    // the price list plug-in's SQL environment
        {"temp_iveco_labour", u'd'}, // TRUNCATE TABLE, a delete of every row
        {"docketing_folder", u'i'}, // INSERT_DOCKETING_%1 of the kind "folder"
    };
    for (const auto &k : known)
        EXPECT_TRUE(writes.value(QLatin1String(k.table)).contains(k.change)) << k.table;
    // Tables the windows read but write only through procedures.
    for (const char *table : {"invoice", "inv_type", "store", "store_close_head", "lock_table", "usr_maxdiscount",
                              "k_tax_type", "jogcim_fkv", "fix_jogcimek", "kontir_sor", "kontir_fej", "currency_stock"})
        EXPECT_FALSE(writes.contains(QLatin1String(table))) << table;
}

// A table the windows write through their SQL: written so, or with some columns kept by the
// server's procedures (a document's print count) and the rest written so.
bool cwWindowWrittenReach(const QString &table)
{
    return reachOf(table) == TableReach::WindowWritten || reachOf(table) == TableReach::ProcedureKept;
}

// Every table a window writes through its SQL has that change declared, with the window's
// right: so that no window's save is refused by the read-only default.
TEST_F(ClientWritesTest, EveryTableTheClientsSqlWritesHasItsWriterDeclared)
{
    QStringList undeclared;
    for (auto t = writes.cbegin(); t != writes.cend(); ++t) {
        if (cwOwnDoor(t.key()))
            continue;
        for (auto c = t->cbegin(); c != t->cend(); ++c)
            if (!cwWindowWrittenReach(t.key()) || !windowWriteChanges(t.key()).contains(c.key()))
                undeclared << QStringLiteral("%1 (%2: %3)").arg(t.key(), c.key(), c->first());
    }
    EXPECT_TRUE(undeclared.isEmpty()) << "written by a window without a declared writer: "
                                      << undeclared.join(QStringLiteral(", ")).toStdString();
}

// Every table declared writable is one of the schema and is written so by some window: a
// declaration no window needs opens a table for nothing.
TEST_F(ClientWritesTest, EveryTableDeclaredWritableIsWrittenByAWindow)
{
    const QStringList declared = windowWrittenTables();
    ASSERT_FALSE(declared.isEmpty());
    QStringList unused;
    for (const QString &table : declared) {
        if (!schema.tables.contains(table)) {
            unused << table + QStringLiteral(" (no such table)");
            continue;
        }
        EXPECT_TRUE(cwWindowWrittenReach(table)) << table.toStdString();
        for (const QChar change : windowWriteChanges(table))
            if (!writes.value(table).contains(change))
                unused << QStringLiteral("%1 (%2)").arg(table, change);
    }
    EXPECT_TRUE(unused.isEmpty()) << "declared writable, written by no window: "
                                  << unused.join(QStringLiteral(", ")).toStdString();
}

} // namespace

namespace {

// The entries whose window's right is not settled yet: each still lets every logged-in user
// make its change. The list only shrinks; an entry given its right is taken off.
const QStringList cwRightStillOpen;

// The columns of a table of the database file, lower case.
QSet<QString> cwColumns(const QString &file, const QString &table)
{
    QSet<QString> out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray sql = "select lower(name) from pragma_table_info('" + table.toUtf8() + "')";
        out = cwNames(db, sql.constData());
    }
    sqlite3_close(db);
    return out;
}

// Every declared change names the rights of its window, each a right the client checks
// somewhere, or the mark that every user may make it with the reason; the columns it lists
// are its table's; no entry without either stands outside the list of those not settled.
TEST_F(ClientWritesTest, EveryDeclaredWriteNamesItsWindowsRightOrWhyEveryUserMayMakeIt)
{
    QString client;
    for (QDirIterator it(SourceFolder() + QStringLiteral("/src"),
                         {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.tsv")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        client += cwRead(it.next());
    QSet<QString> open;
    for (const QString &table : cwRightStillOpen)
        open.insert(table);
    QSet<QString> stillOpen;
    QStringList faults;
    const auto declarations = qiro::server::windowWriteDeclarations();
    ASSERT_GT(declarations.size(), 200);
    for (const auto &d : declarations) {
        const QString what = QStringLiteral("%1 (%2)").arg(d.table, d.changes);
        if (d.anyUser && d.why.size() < 20)
            faults << what + QStringLiteral(": every user may, without a reason");
        if (d.anyUser && !d.rights.isEmpty())
            faults << what + QStringLiteral(": every user may, and a right too");
        if (!d.anyUser && d.rights.isEmpty()) {
            if (!open.contains(d.table))
                faults << what + QStringLiteral(": neither a right nor a reason");
            stillOpen.insert(d.table);
        }
        for (const QString &right : d.rights)
            if (!client.contains(u'"' + right + u'"', Qt::CaseInsensitive))
                faults << what + QStringLiteral(": the client checks no right \"%1\"").arg(right);
        if (!d.columns.isEmpty()) {
            const QSet<QString> columns = cwColumns(server.databaseFile(), d.table);
            if (d.changes != QLatin1String("u"))
                faults << what + QStringLiteral(": columns of a change that is not an update");
            for (const QString &column : d.columns)
                if (!columns.contains(column))
                    faults << what + QStringLiteral(": no column %1").arg(column);
        }
    }
    for (const QString &table : open)
        if (!stillOpen.contains(table))
            faults << table + QStringLiteral(": settled, take it off the list of those not settled");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QStringLiteral("\n")).toStdString();
}

} // namespace
