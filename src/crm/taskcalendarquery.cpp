#include "crm/taskcalendarquery.h"

#include <QStringList>

namespace {

// " in (:p1, :p2)" with one parameter per id.
QString TcqInList(const QString &column, const QString &prefix, const QList<int> &ids, TCalendarParams &params)
{
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = prefix + QString::number(i + 1);
        names << QLatin1Char(':') + name;
        params.append({name, ids.at(i)});
    }
    return column + QStringLiteral(" in (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

QString BuildCalendarTaskQuery(const TCalendarTaskSearch &s, TCalendarParams &params)
{
    params.clear();
    params.append({QStringLiteral("langid"), s.languageId});
    QString sql = QStringLiteral(
        "select t.task_id, t.orig_task_id, t.registration_date, t.lastmod_date, t.start_time, t.end_time, "
        "t.alarm_delay, t.alarm, t.task_status_id, paramsname('TASK_STATUSES', :langid, t.task_status_id) "
        "task_status_desc, t.task_type_id, paramsname('TASK_TYPE', :langid, t.task_type_id) task_type_desc, "
        "t.subject, t.notes, t.usr_id, cl.cus_link_name user_name, t.mandator, cm.cus_link_name mandator_name, "
        "t.administrator, ca.cus_link_name admin_name, t.task_priority, t.link_customer, cus.cus_name, "
        "cus.cus_postcode, cus.cus_city, cus.cus_address, cus.cus_tel, t.task_file_guid, tf.subject task_file, "
        "t.why_modified, t.prev_task, prt.subject prev_task_subject, t.deleted "
        "from task prt, task_file tf, cus_link cl, cus_link ca, cus_link cm, customer cus, task t "
        "where prt.task_id(+) = t.prev_task and tf.task_file_guid(+) = t.task_file_guid "
        "and cl.cus_link_id = t.usr_id and cm.cus_link_id = t.mandator and ca.cus_link_id(+) = t.administrator "
        "and cus.cus_id(+) = t.link_customer");
    if (s.taskId > 0) {
        sql += QStringLiteral(" and t.task_id = :taskid");
        params.append({QStringLiteral("taskid"), s.taskId});
    } else if (s.historyOrigTaskId > 0) {
        params.append({QStringLiteral("origid"), s.historyOrigTaskId});
        if (s.withPredecessorOf > 0) {
            sql += QStringLiteral(" and (t.orig_task_id = :origid or t.orig_task_id = (select orig_task_id from task "
                                  "where task_id = :prevtask))");
            params.append({QStringLiteral("prevtask"), s.withPredecessorOf});
        } else {
            sql += QStringLiteral(" and t.orig_task_id = :origid");
        }
    } else {
        sql += QStringLiteral(" and t.deleted is null");
        if (!s.administrators.isEmpty())
            sql += QStringLiteral(" and ") + TcqInList(QStringLiteral("t.administrator"), QStringLiteral("adm"), s.administrators, params);
        if (!s.statuses.isEmpty())
            sql += QStringLiteral(" and ") + TcqInList(QStringLiteral("t.task_status_id"), QStringLiteral("st"), s.statuses, params);
        if (!s.taskTypes.isEmpty())
            sql += QStringLiteral(" and ") + TcqInList(QStringLiteral("t.task_type_id"), QStringLiteral("tt"), s.taskTypes, params);
        if (s.customerId > 0) {
            sql += QStringLiteral(" and t.link_customer = :cusid");
            params.append({QStringLiteral("cusid"), s.customerId});
        } else if (!s.customerName.trimmed().isEmpty()) {
            sql += QStringLiteral(" and upper(cus.cus_name) like '%' || upper(:cusname) || '%'");
            params.append({QStringLiteral("cusname"), s.customerName.trimmed()});
        }
        if (!s.subject.trimmed().isEmpty()) {
            sql += QStringLiteral(" and upper(t.subject) like '%' || upper(:subject) || '%'");
            params.append({QStringLiteral("subject"), s.subject.trimmed()});
        }
        if (s.startFrom.isValid()) {
            sql += QStringLiteral(" and t.start_time >= :startfrom");
            params.append({QStringLiteral("startfrom"), s.startFrom});
        }
        if (s.startTo.isValid()) {
            sql += QStringLiteral(" and t.start_time <= :startto");
            params.append({QStringLiteral("startto"), s.startTo});
        }
    }
    sql += QStringLiteral(" order by t.start_time, t.task_id");
    return sql;
}
