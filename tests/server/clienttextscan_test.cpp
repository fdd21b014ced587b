// Text a request carries reaches the database through Database::runClientText alone, which
// always runs it as client SQL. The server's sources are read: a statement-running call
// whose statement is a request's value (directly, or a variable taken straight from one)
// fails here, wherever it stands, unless it is one of the few listed below with its reason.

#include "testpaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct CtsFinding
{
    QString file;
    int line = 0;
    QString call;
    QString statement;
};

// The calls that run a statement, and which of their arguments is the statement.
struct CtsRunner
{
    const char *name;
    int sqlArg; // 0-based
};
const CtsRunner ctsRunners[] = {
    {"executeQuery", 0}, {"executeSql", 0},         {"executeQueryText", 0}, {"executeSqlText", 0}, {"exec", 0},
    {"run", 0},          {"execute", 1},            {"select", 1},
    {"firstRow", 1},     {"scalarResult", 1},       {"connectionScalar", 1},
    {"Statement", 1},    {"sqlite3_prepare_v2", 1}, {"sqlite3_prepare_v3", 1},
    {"sqlite3_exec", 1}, {"sqlite3_prepare16_v2", 1},
};

// Where a request's values are read: a method's parameters, a procedure call's values, a
// JSON object of them, an SQL function's arguments.
const QRegularExpression &ctsRequestValue()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\b(p|params|args|request|rq|call|argv|v|values|o|obj|object)\s*(\.at\(|\[|\.value\(|\.find\()|)"
                       R"(\bstringArg\(|\bargText\(|\bsqlite3_value_text\(|\bmember\()"));
    return re;
}

// Text written in the source (a literal): a statement built from it is the server's own.
bool ctsHasLiteral(QString expr)
{
    // The key a value is read by is no statement text.
    static const QRegularExpression key(
        QStringLiteral(R"((\.value|\.find|member|stringArg)\(([^()]*?,\s*)?(QStringLiteral|QLatin1String)?\(?"[^"]*"\)?)"));
    expr.replace(key, QStringLiteral("\\1("));
    return expr.contains(u'"');
}

// The arguments of the call whose opening parenthesis is at `open`.
QStringList ctsArguments(const QString &text, qsizetype open)
{
    QStringList out;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' && (i == 0 || text.at(i - 1) != u'\\'))
            quoted = !quoted;
        if (!quoted && (c == u'(' || c == u'[' || c == u'{')) {
            if (++depth == 1)
                continue;
        }
        if (!quoted && (c == u')' || c == u']' || c == u'}')) {
            if (--depth == 0) {
                out << current;
                return out;
            }
        }
        if (!quoted && c == u',' && depth == 1) {
            out << current;
            current.clear();
            continue;
        }
        current += c;
    }
    return out;
}

// The statement-running calls of one source text whose statement is a request's value.
QList<CtsFinding> ctsScan(const QString &file, const QString &text)
{
    // The variables of the file and what they are made of.
    QHash<QString, QStringList> madeOf;
    static const QRegularExpression declaration(
        QStringLiteral(R"(\b(?:QString|auto|QByteArray|std::string)\s*&?\s*(\w+)\s*=\s*([^;]*);)"));
    for (auto it = declaration.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        madeOf[m.captured(1)] << m.captured(2);
    }
    static const QRegularExpression wrappers(QStringLiteral(R"(\.(trimmed|toString|toUtf8|constData|simplified)\(\))"));
    QList<CtsFinding> out;
    for (const CtsRunner &runner : ctsRunners) {
        const QRegularExpression call(QStringLiteral(R"(\b%1\s*\()").arg(QLatin1String(runner.name)));
        for (auto it = call.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QStringList args = ctsArguments(text, m.capturedEnd() - 1);
            if (args.size() <= runner.sqlArg)
                continue;
            QString statement = args.at(runner.sqlArg);
            statement.replace(wrappers, QString());
            statement = statement.trimmed();
            if (ctsHasLiteral(statement))
                continue;
            bool fromRequest = statement.contains(ctsRequestValue());
            static const QRegularExpression identifier(QStringLiteral(R"(^\w+$)"));
            if (!fromRequest && identifier.match(statement).hasMatch())
                for (const QString &made : madeOf.value(statement))
                    fromRequest = fromRequest || (made.contains(ctsRequestValue()) && !ctsHasLiteral(made));
            if (fromRequest)
                out.append({file, int(text.left(m.capturedStart()).count(u'\n')) + 1, QLatin1String(runner.name),
                            statement});
        }
    }
    return out;
}

struct CtsAllowed
{
    const char *file; // under server/src
    const char *call;
    const char *statement;
    const char *why;
};
const CtsAllowed ctsAllowed[] = {
    {"core/appserver.cpp", "executeSqlText", "sql",
     "test.seed_sql, a test's own data, answered in test mode only"},
    {"admin/area_admin.cpp", "sqlite3_prepare_v2", "sqlStr",
     "system_param_value() runs the list statement it is given on the connection and in the scope of the "
     "statement that calls it: a client's statement runs it as client SQL"},
};

bool ctsIsAllowed(const CtsFinding &f)
{
    for (const CtsAllowed &a : ctsAllowed)
        if (f.file == QLatin1String(a.file) && f.call == QLatin1String(a.call) &&
            f.statement == QLatin1String(a.statement))
            return true;
    return false;
}

TEST(ClientTextScan, FindsEveryWayARequestsTextCanRunAsTheServersOwn)
{
    // The scan sees the ways a handler can take a request's text and run it, and lets
    // the server's own statements (literals, and literals with bound values) pass.
    struct Case
    {
        const char *source;
        bool flagged;
    } cases[] = {
        {R"(const QString sql = text(request.value(QStringLiteral("sql_text"))).trimmed();
            const QJsonArray rows = db.executeQuery(sql, {}).value(QStringLiteral("rows")).toArray();)",
         true},
        {R"(const QString sql = p.at(0).toString(); rows = db.executeQuery(sql, p.at(3).toArray());)", true},
        {R"(return db.executeSql(params.at(0).toString(), {});)", true},
        {R"(execute(db, call.value("psql").toString(), {});)", true},
        {R"(QString s = argText(v[1]); sqlite3_prepare_v2(db, s.toUtf8().constData(), -1, &st, nullptr);)", true},
        {R"(auto q = stringArg(params, 0, "SQL"); m_db->exec(q);)", true},
        {R"(return db.executeQuery(QStringLiteral("select 1 from dual where x = :x"), bindList({{"x", p.at(0)}}));)",
         false},
        {R"(execute(db, QStringLiteral("update t set a = :a"), {{"a", call.value("pa")}});)", false},
        {R"(const QString sql = QStringLiteral("select * from t where %1").arg(where); db.executeQuery(sql, binds);)",
         false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(!ctsScan(QStringLiteral("case.cpp"), QString::fromUtf8(c.source)).isEmpty(), c.flagged) << c.source;
}

TEST(ClientTextScan, NoHandlerRunsARequestsTextOutsideTheClientSqlRoutine)
{
    const QString root = qiro::test::SourceFolder() + QStringLiteral("/server/src");
    ASSERT_TRUE(QDir(root).exists()) << root.toStdString();
    int files = 0;
    QStringList wrong;
    QSet<QString> seenAllowed;
    for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        for (const CtsFinding &finding : ctsScan(QDir(root).relativeFilePath(path), QString::fromUtf8(f.readAll()))) {
            if (ctsIsAllowed(finding)) {
                seenAllowed.insert(finding.file + finding.call + finding.statement);
                continue;
            }
            wrong << QStringLiteral("%1:%2: %3(%4)").arg(finding.file).arg(finding.line).arg(finding.call,
                                                                                         finding.statement);
        }
    }
    EXPECT_GT(files, 100);
    EXPECT_TRUE(wrong.isEmpty()) << "A request's text runs outside Database::runClientText:\n"
                                 << wrong.join(u'\n').toStdString();
    // An entry of the list that no longer stands in the sources goes from the list.
    for (const CtsAllowed &a : ctsAllowed)
        EXPECT_TRUE(seenAllowed.contains(QLatin1String(a.file) + QLatin1String(a.call) + QLatin1String(a.statement)))
            << a.file << " " << a.call << "(" << a.statement << ")";
}

} // namespace
