// The EDIFACT import jobs of the translator: XLATE.xlate_jobs lists the user's jobs that
// imported one of the asked kinds, with what they imported and the versions.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

namespace qiro::server {

namespace {

// A bound of the interval, sent as "yyyy.mm.dd hh:mm:ss"; the zero date (1899.12.30) is open.
QJsonValue xlateDate(const QJsonValue &v, const char *what)
{
    const QString given = v.toString().trimmed();
    const QDateTime at = QDateTime::fromString(given, QStringLiteral("yyyy.MM.dd HH:mm:ss"));
    if (given.isEmpty() || (at.isValid() && at.date().year() < 1900))
        return QJsonValue();
    if (!at.isValid())
        throw RpcError(QStringLiteral("XLATE.xlate_jobs: the %1 must be \"yyyy.mm.dd hh:mm:ss\": %2")
                           .arg(QLatin1String(what), given));
    return at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool flagSet(const QJsonValue &v)
{
    return v.toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

void setupEdifactJobs(AppServer &server)
{
    Database &db = server.database();
    // XLATE.xlate_jobs(from, to, parts, parts full, labour, service menus, parts billing,
    // VISTA, vehicle billing, states, date format, import kind): a job is listed when one
    // of its flags is asked for (every job when none is); the import kind keeps the
    // eCommerce order imports apart from the others.
    server.registerMethod(QStringLiteral("XLATE.xlate_jobs"), anyUser(AnyUser::OwnSession, "the caller's own EDIFACT jobs"), [&db](RpcContext &ctx, const QJsonArray &p) {
        QString kinds;
        // The flags' places in the job's options, parts full aside (it only says how).
        const int places[] = {0, 2, 3, 4, 5, 6};
        const int arguments[] = {2, 4, 5, 6, 7, 8};
        for (int i = 0; i < 6; ++i)
            if (flagSet(p.at(arguments[i])))
                kinds += QString::number(places[i]);
        const QString states = p.at(9).toString().trimmed();
        const QString kind = p.at(11).toString().trimmed();
        QJsonObject result = db.executeQuery(
            QStringLiteral(
                "select j.job_id jid, x.options, x.edi_versions, x.format_head_id, f.description file_format_name, "
                "j.start_date, j.end_date, nvl(s.description, j.state) state, j.terminal computer, u.username, "
                "j.status from xlate_job x join server_job j on j.job_id = x.job_id "
                "join users u on u.user_id = j.user_id "
                "left join file_format_head f on f.format_head_id = x.format_head_id "
                "left join params_name s on s.table_id = 'SERVER_JOBS_STATE' and s.lang_id = 1 "
                "and s.record_guid = j.status "
                "where j.user_id = :u and (:dfrom is null or j.start_date >= :dfrom) "
                "and (:dto is null or j.start_date <= :dto) "
                "and (:states is null or instr(',' || :states || ',', ',' || j.status || ',') > 0) "
                "and nvl(x.import_kind, '-') = nvl(:kind, '-') "
                "order by j.start_date, j.job_id"),
            bindList({{"u", ctx.session.userId},
                      {"dfrom", xlateDate(p.at(0), "start-from")},
                      {"dto", xlateDate(p.at(1), "start-to")},
                      {"states", states.isEmpty() ? QJsonValue() : QJsonValue(states)},
                      {"kind", kind.isEmpty() ? QJsonValue() : QJsonValue(kind)}}));
        if (kinds.isEmpty())
            return QJsonValue(result);
        // The options are the second column.
        QJsonArray listed;
        for (const QJsonValue &row : result.value(QStringLiteral("rows")).toArray()) {
            const QStringList flags = row.toArray().at(1).toString().split(u',');
            for (const QChar place : kinds)
                if (!flags.value(place.digitValue()).trimmed().isEmpty()) {
                    listed.append(row);
                    break;
                }
        }
        result.insert(QStringLiteral("rows"), listed);
        return QJsonValue(result);
    });
}

const AreaRegistration edifactJobsArea("edifactjobs", &setupEdifactJobs);

} // namespace

} // namespace qiro::server
