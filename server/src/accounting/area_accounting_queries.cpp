// The accounting query window's background export: the window's statement run as a job
// whose result is a tab-separated text file in the file store under user_report/.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"
#include "serverjobs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace qiro::server {

namespace {

// A null keeps its place as an empty cell, so the row 1, null, x becomes 1, two tabs and x.
// Numbers get at most 15 significant digits, which turns 0.1 + 0.2 into 0.3; from 1e15 up they are
// written with an exponent.
QString cellText(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return QString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toVariant().toString();
}

void setupAccountingQueries(AppServer &server)
{
    // The handler holds this reference after the setup has returned, so the database must outlive
    // the registered method.
    Database &db = server.database();
    // expimp.user_report({sql_text, file_name, booking, description, header}): the job id.
    server.registerMethod(QStringLiteral("expimp.user_report"), anyUser(AnyUser::ClientReach, "runs the query window's statement as the user's client SQL"), [&db](RpcContext &ctx, const QJsonArray &p) {
        const QJsonObject request = p.at(0).toObject();
        const QString sql = text(request.value(QStringLiteral("sql_text"))).trimmed();
        QString file = text(request.value(QStringLiteral("file_name"))).trimmed();
        // Only a plain name under the user reports' folder.
        const QString folder = QStringLiteral("user_report/accounting/");
        // The folder prefix is required: "user_report/accounting/a.txt" leaves "a.txt", while a
        // path elsewhere leaves an empty name, which the check below refuses like an empty
        // statement.
        const QString name = file.startsWith(folder) ? file.mid(folder.size()) : QString();
        if (sql.isEmpty() || name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
            throw DatabaseError(QStringLiteral("ORA-20901: A lekérdezés vagy a fájl neve hibás"), -20901);
        // The trimming above matters here, since the text must begin with the word itself; a query
        // opening with "with", a bracket or a comment is refused.
        if (!sql.startsWith(QLatin1String("select"), Qt::CaseInsensitive))
            throw DatabaseError(QStringLiteral("ORA-20902: Csak lekérdezés exportálható"), -20902);
        // The window's statement, run as its live results run: with the caller's reach.
        const QJsonArray rows = QJsonDocument::fromJson(
                                    db.runClientText(Database::ClientText::Query, sql, {}, ctx.session.userId))
                                    .object()
                                    .value(QStringLiteral("rows"))
                                    .toArray();
        // The header goes in as the client sent it and is not compared with the columns; without
        // one the first line is blank.
        QStringList lines{text(request.value(QStringLiteral("header")))};
        for (const QJsonValue &row : rows) {
            QStringList cells;
            for (const QJsonValue &cell : row.toArray())
                cells << cellText(cell);
            lines << cells.join(u'\t');
        }
        // The query has already run by now: the job is given the finished text and the row count,
        // not the statement.
        JobStart start;
        start.jobName = QStringLiteral("USER_REPORT");
        start.formatTypeId = QStringLiteral("user_report");
        start.inOut = QStringLiteral("OUT");
        start.options = QJsonObject{{QStringLiteral("description"), request.value(QStringLiteral("description"))},
                                    {QStringLiteral("booking"), request.value(QStringLiteral("booking"))}};
        start.steps = QJsonArray{
            QJsonArray{QStringLiteral("log"), text(request.value(QStringLiteral("description")))},
            QJsonArray{QStringLiteral("log"), QStringLiteral("Sorok száma: %1").arg(rows.size())},
        };
        start.resultFile = folder + name;
        // The last line is ended too; a query without rows gives the header line alone.
        start.resultText = lines.join(u'\n') + u'\n';
        return QJsonValue(QJsonArray{startJob(db, ctx.session, start), QStringLiteral("running")});
    });
}

const AreaRegistration accountingQueriesArea("accounting_queries", &setupAccountingQueries);

} // namespace

} // namespace qiro::server
