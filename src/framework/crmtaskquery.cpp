/*
 * Composes the SQL of the task lists, the media cost list and the sales statistics. The task
 * statement picks one of three selections (a single task, a chain, or a filtered list), and may
 * then add schedule rows with a union and a sort order. The search rows go through the shared
 * condition builders, which add text and parameters together. The two sales functions return text
 * only, so their caller must bind the named parameters that appear in it.
 */
#include "framework/crmtaskquery.h"

#include "base/params.h"
#include "framework/crmconditions.h"

namespace {

// The name is used exactly as given, without the numbering of AddUniqueParam, because the
// statement text already spells out these placeholders.
void ctqSetParam(qiro::Params &params, const QString &name, TFieldType type, const QVariant &value)
{
    qiro::Param &p = params.createParam(name, type, qiro::ParamType::Input);
    p.value = value;
}

// "column in(ids)" / "not in(ids)" for an id list of the search panel; nothing for an
// empty list, and a list that is not all integers matches nothing.
void ctqIdListCondition(QString &where, const QString &column, const TCrmSearchRow &row)
{
    // A blank list means the criterion is not set; a list such as ", ," is not blank and ends in
    // "1 = 0" below.
    if (row.dataStr.trimmed().isEmpty())
        return;
    const std::optional<QList<qint64>> ids = ParseIdList(row.dataStr);
    where += SqlWhereConnector(where);
    // The connector is already appended, so a condition must follow even when there are no usable
    // ids. For these rows partial is no match kind: 1 selects "not in", any other value "in".
    if (!ids || ids->isEmpty()) {
        where += QStringLiteral("1 = 0");
        return;
    }
    where += column + (row.partial == 1 ? QStringLiteral(" not in(") : QStringLiteral(" in(")) + JoinIdList(*ids) +
             QLatin1Char(')');
}

// The aliases t, o, prt, cm, ca, cus and tt are bound by the from list in BuildTaskListQuery. A
// date difference counts in days, so 1440 turns diff into minutes: 09:00 to 10:30 is 0.0625 days,
// or 90. A column added, removed or moved here needs the same change in ctqScheduleColumns, as the
// union matches columns by position.
const char *const ctqTaskColumns =
    "select t.task_id, t.orig_task_id, t.common_task_id, t.start_time, t.end_time, "
    "(t.end_time - t.start_time) * 1440 diff, t.alarm_delay, t.alarm, o.start_time ostart_time, t.lastmod_date lastmod_date, "
    "t.task_status_id, t.task_type_id, nvl(t.color, tt.color) color, t.subject, t.notes, t.usr_id, t.mandator, "
    "cm.cus_link_name mandator_name, t.agazat_id, t.task_priority, t.link_workform, t.link_newcar, "
    "t.administrator, ca.cus_link_name admin_name, get_task_users(t.common_task_id) task_users, "
    "decode(nvl(t.task_priority, 1), 1, null, 'Y') chk_priority, decode(t.fixed_time, null, null, 'Y') fixed_time, "
    "t.link_customer, cus.cus_name, cus.cus_postcode, cus.cus_city, cus.cus_address, cus.main_email, cus.cus_tel, "
    "cus.cus_mobil, trim(cus.cus_tel || ' ' || cus.cus_mobil) telno, cus.vip, t.why_modified, t.prev_task, "
    "prt.subject prev_task_subject, tt.null_type ";

// Stands in for the task columns one by one, in the same order and with matching types, hence the
// 0, ' ' and null fillers. Every schedule row has task_id 0 and status 3, so task_id does not tell
// these rows apart.
const char *const ctqScheduleColumns =
    "select 0 task_id, 0 orig_task_id, 0 common_task_id, ws.w_start start_time, ws.w_end end_time, "
    "(ws.w_end - ws.w_start) * 1440 diff, 0 alarm_delay, null alarm, ws.w_start ostart_time, ws.w_start lastmod_date, "
    "3 task_status_id, ws.type_id task_type_id, wt.color color, "
    "paramsname('WSCHEDULE_TYPE', null, ws.type_id) subject, ' ' notes, 0 usr_id, 0 mandator, ' ' mandator_name, "
    "0 agazat_id, 1 task_priority, ' ' link_workform, ' ' link_newcar, ws.cus_link_id administrator, "
    "ca.cus_link_name admin_name, ' ' task_users, null chk_priority, null fixed_time, 0 link_customer, ' ' cus_name, "
    "' ' cus_postcode, ' ' cus_city, ' ' cus_address, ' ' main_email, ' ' cus_tel, ' ' cus_mobil, ' ' telno, "
    "' ' vip, ' ' why_modified, 0 prev_task, ' ' prev_task_subject, null null_type ";

} // namespace

// The selections are tried in order: taskId wins over chainId, and both win over the list. The
// deleted, state, search, user and kind filters belong to the list alone, so a task asked for by
// id or chain is returned even when it is marked deleted. The text in sql is replaced, while
// params is added to.
void BuildTaskListQuery(const TTaskListRequest &r, QString &sql, qiro::Params &params)
{
    QStringList lines;
    lines << QString::fromLatin1(ctqTaskColumns);
    lines << QStringLiteral(" from  task o, task prt, cus_link cm, cus_link ca, customer cus , task_type tt ,task t");
    // The joins marked (+) keep a task that has no original, previous task, mandator,
    // administrator or customer. The join to task_type is not marked, so a task without a matching
    // type row drops out.
    lines << QStringLiteral(" where o.task_id(+) = t.orig_task_id and prt.task_id(+) = t.prev_task and     "
                            "cm.cus_link_id(+) = t.mandator and    ca.cus_link_id(+) = t.administrator and    "
                            "cus.cus_id(+) = t.link_customer  and tt.task_type_id = t.task_type_id ");
    if (r.taskId > 0) {
        lines << QStringLiteral(" and t.task_id = :search_id");
        ctqSetParam(params, QStringLiteral("search_id"), ftInteger, r.taskId);
    } else if (r.chainId > 0) {
        // With chainId 50 and prevTaskId 30 the result holds chain 50 and also the whole chain
        // that task 30 belongs to. The parentheses keep the "or" from loosening the join
        // conditions before it.
        if (r.prevTaskId > 0) {
            lines << QStringLiteral(" and ( t.orig_task_id = :pref_id  or t.orig_task_id = (select orig_task_id from "
                                    "task where task_id = :prevtask) )");
            ctqSetParam(params, QStringLiteral("prevtask"), ftInteger, r.prevTaskId);
        } else {
            lines << QStringLiteral(" and t.orig_task_id = :pref_id ");
        }
        ctqSetParam(params, QStringLiteral("pref_id"), ftInteger, r.chainId);
    } else {
        lines << QStringLiteral("and t.deleted is null ");
        // The search rows are read only when a state is given; state 0 uses the fixed selection in
        // the else branch.
        if (r.state != 0) {
            lines << QStringLiteral(" and t.task_status_id = :pstate ");
            ctqSetParam(params, QStringLiteral("pstate"), ftInteger, r.state);
            // A date row (code 4) replaces the default window of days. Its presence is enough,
            // even when both of its dates are empty.
            bool dateSearch = false;
            if (r.search)
                for (const TCrmSearchRow &row : *r.search)
                    dateSearch = dateSearch || row.searchCode == 4;
            if (r.days != 0 && !dateSearch) {
                // States 2 and 3 look back and the others look ahead. With days 7 on 10 May, the
                // first form starts at 3 May 00:00. The second ends at 18 May 00:00, so that all
                // of 17 May is included, and it has no lower limit, so older tasks stay in the
                // list.
                lines << (r.state == 2 || r.state == 3 ? QStringLiteral(" and t.start_time >= trunc(sysdate) - :pdiff ")
                                                       : QStringLiteral(" and t.start_time <= trunc(sysdate) + :pdiff + 1"));
                ctqSetParam(params, QStringLiteral("pdiff"), ftInteger, r.days);
            }
            // Customer conditions are collected apart because they go into a subquery on customer.
            // Both texts share params, so the numbering runs on across them: a phone row and a
            // subject row give ptext1 and ptext2.
            QString taskWhere, customerWhere;
            if (r.search) {
                for (const TCrmSearchRow &row : *r.search) {
                    switch (row.searchCode) {
                    case 1:
                        // For the text criteria partial carries the match kind, a TCrmMatchKind
                        // value.
                        AddNameCondition(customerWhere, params, row.dataStr, QStringLiteral("nls_name"), row.partial);
                        break;
                    case 2:
                        AddTextCondition(customerWhere, params, row.dataStr, QStringLiteral("cus_tel"), row.partial,
                                         true, r.nlsSort);
                        break;
                    case 3:
                        AddTextCondition(taskWhere, params, row.dataStr, QStringLiteral("t.subject"), row.partial, true,
                                         r.nlsSort);
                        break;
                    case 4:
                        AddDateRangeCondition(params, taskWhere, QStringLiteral("t.start_time"), row.fromDate,
                                              row.toDate);
                        break;
                    case 5:
                        ctqIdListCondition(taskWhere, QStringLiteral("t.agazat_id"), row);
                        break;
                    case 6:
                        AddNullCondition(taskWhere, row.dataBoolean, QStringLiteral("t.fixed_time"));
                        break;
                    case 7:
                        ctqIdListCondition(taskWhere, QStringLiteral("t.task_type_id"), row);
                        break;
                    case 8:
                        // A null priority counts as 1, the same reading as in the chk_priority
                        // column: true keeps the tasks with 1 or null, false those above 1.
                        taskWhere += SqlWhereConnector(taskWhere) + QStringLiteral("nvl(t.task_priority,1) ") +
                                     (row.dataBoolean ? QStringLiteral(" = 1") : QStringLiteral(" > 1"));
                        break;
                    case 10:
                        AddTextCondition(customerWhere, params, row.dataStr, QStringLiteral("cus_mobil"), row.partial,
                                         true, r.nlsSort);
                        break;
                    // Codes without a case, such as 9, add no condition.
                    default:
                        break;
                    }
                }
            }
            // The builders start with "where "; inside the task statement they follow an "and".
            if (!taskWhere.isEmpty())
                lines << QStringLiteral(" and ") + taskWhere.mid(taskWhere.indexOf(QLatin1Char(' ')) + 1);
            // This text keeps its leading "where", which becomes that of the subquery. A task with
            // no customer never passes once a customer condition is set, since a null
            // link_customer is in no list.
            if (!customerWhere.isEmpty())
                lines << QStringLiteral(" and t.link_customer in (select cus_id from customer ") + customerWhere +
                             QLatin1Char(')');
        } else {
            // "and" binds tighter than "or", so status 1 is taken whatever its date, while status
            // 2, and 3 when requested, must have started no more than pdiff days ago. Both
            // variants open a parenthesis that the next line closes.
            lines << (r.withState3 ? QStringLiteral(" and ( t.task_status_id = 1 or trunc(t.start_time) >= "
                                                    "trunc(sysdate) - :pdiff and t.task_status_id = 3 or ")
                                   : QStringLiteral(" and ( t.task_status_id = 1 or "));
            lines << QStringLiteral(" trunc(t.start_time) >= trunc(sysdate) -:pdiff and t.task_status_id = 2 )  ");
            ctqSetParam(params, QStringLiteral("pdiff"), ftInteger, r.days);
        }
        QString users;
        // The statement already has its where clause, so the prefix is a plain " and ". With no
        // lookup or nothing checked, the text stays empty and all users remain.
        if (r.users)
            AddSelectedKeysCondition(*r.users, QStringLiteral(" and "), QStringLiteral("t.administrator"), false, users);
        if (!users.isEmpty())
            lines << users;
        // callsOnly is tested first and therefore wins when allKinds is set too.
        if (r.callsOnly)
            lines << QStringLiteral(" and tt.null_type is not null");
        else if (!r.allKinds)
            lines << QStringLiteral(" and tt.null_type is null ");
    }
    // The schedule rows can follow any of the three selections, including a single task or a
    // chain.
    if (r.withSchedule) {
        lines << QStringLiteral("union ") + QString::fromLatin1(ctqScheduleColumns);
        lines << QStringLiteral("from cus_link ca, wschedule_type wt, worker_schedule ws ");
        lines << QStringLiteral("where ca.cus_link_id = ws.cus_link_id and wt.type_id = ws.type_id and  ws.w_start >= "
                                "trunc(sysdate)- :pdiff and ws.type_id > 1");
        // The window of the schedule uses the same placeholder as the task part. That part creates
        // it only for the default selection or a state with a day window, so it is added here for
        // a single task, a chain, days 0 or a date search.
        if (!params.findParam(QStringLiteral("pdiff")))
            ctqSetParam(params, QStringLiteral("pdiff"), ftInteger, r.days);
        // The same checked users narrow this half separately, because the filter in the first
        // select does not reach across the union.
        QString users;
        if (r.users)
            AddSelectedKeysCondition(*r.users, QStringLiteral(" and "), QStringLiteral("ws.cus_link_id"), false, users);
        if (!users.isEmpty())
            lines << users;
    }
    // The sort has to be the last line, as it applies to the whole union. The test on taskId
    // matches the branch order above: a request with both ids was answered as a single task.
    if (r.chainId > 0 && r.taskId <= 0)
        lines << QStringLiteral("order by lastmod_date");
    sql = lines.join(u'\n');
}

// The codes have their own meaning here: 1 is an id list, not the name criterion of the task list.
// Conditions are appended to whatever where already holds, and a leading "where " is left in place
// for the caller.
void BuildMediaCostConditions(const QList<TCrmSearchRow> &rows, QString &where, qiro::Params &params,
                              const QString &nlsSort)
{
    for (const TCrmSearchRow &row : rows) {
        switch (row.searchCode) {
        case 1:
            ctqIdListCondition(where, QStringLiteral("m.media_id"), row);
            break;
        case 2:
            AddDateRangeCondition(params, where, QStringLiteral("m.perform_date"), row.fromDate, row.toDate);
            break;
        case 3:
            AddTextCondition(where, params, row.dataStr, QStringLiteral("m.description"), row.partial, true, nlsSort);
            break;
        default:
            break;
        }
    }
}

QString BuildSalesMonthQuery(const std::array<bool, 8> &lines)
{
    // The fixed category of lines 4 to 8.
    static const int categories[8] = {0, 0, 0, 5, 1, 4, 2, 3};
    QString sql = QStringLiteral("select * from ( ");
    bool first = true;
    for (int y = 1; y <= 8; ++y) {
        if (!lines[y - 1])
            continue;
        sql += first ? QStringLiteral(" ") : QStringLiteral("union ");
        first = false;
        // The plan comes from stored month columns instead of get_sales_facts. Each row is scaled
        // by the quota in percent and rounded before summing: 1000 with a quota of 25 adds 250. A
        // null :pagazat_id takes in every agazat_id.
        if (y == 2) {
            sql += QStringLiteral("select  2 y, :planstr x, ");
            for (int k = 1; k <= 12; ++k)
                sql += QStringLiteral(" sum(round(q_%1 * :pquota/100)) q_%1").arg(k) +
                       (k < 12 ? QStringLiteral(",  ") : QStringLiteral(" "));
            sql += QStringLiteral("from sales_plan where period = to_date( :pyear )  "
                                  " and ( :pagazat_id is null or agazat_id = :pagazat_id) ");
            continue;
        }
        const QString label = y == 1   ? QStringLiteral(":prevyearstr")
                              : y == 3 ? QStringLiteral(":factstr")
                                       : QStringLiteral("paramsname('TASKTYPE_TYPE', null, %1)").arg(categories[y - 1]);
        const QString day = y == 1 ? QStringLiteral("to_date(:prev_year)") : QStringLiteral("to_date(:pyear)");
        const QString category =
            y <= 3 ? QStringLiteral(":ptasktype_type_id") : QString::number(categories[y - 1]);
        sql += QStringLiteral("select %1 y, %2 x, ").arg(y).arg(label);
        // Column q_k lies k - 1 months after the base date: q_1 adds 0 and q_12 adds 11. The base
        // date must therefore fall in January for q_1 to be January.
        for (int k = 1; k <= 12; ++k)
            sql += QStringLiteral("get_sales_facts(:pagazat_id, :puserid_s, add_months(%1, %2), %3) q_%4")
                       .arg(day)
                       .arg(k - 1)
                       .arg(category)
                       .arg(k) +
                   (k < 12 ? QStringLiteral(", ") : QStringLiteral(" "));
        sql += QStringLiteral("from dual ");
    }
    // Column 1 is y, so the lines come out in number order, which a union alone does not promise.
    return sql + QStringLiteral(" ) order by 1 ");
}

QString SalesUserQuery()
{
    QString facts;
    // The number c is both the category passed to the function and the suffix of the column name.
    // The outer where clause names tasktype_1 to tasktype_5, so a change of this range has to be
    // made there too.
    for (int c = 1; c <= 5; ++c)
        facts += QStringLiteral(", get_sales_fact(:pagazat_id, u2.usr_id, to_date(:pdate), %1) tasktype_%1").arg(c);
    // The inner select is wrapped because a where clause cannot use the column aliases of its own
    // select. The outer join to sales_usr_divide keeps users with no row for the year, with quota
    // 0. The quota is not among the tested figures, so a user who has only a quota is left out.
    return QStringLiteral(
               "select * from (select 'n' chk, u2.usr_id, nvl(d.quota, 0) quota, u1.cus_link_name username, "
               "get_sales_fact(:pagazat_id, u2.usr_id, add_months(to_date(:pdate), -12), :ptasktype_type_id) prev_year, "
               "get_sales_plan(:pagazat_id, u2.usr_id, to_date(:pdate)) plan, "
               "get_sales_fact(:pagazat_id, u2.usr_id, to_date(:pdate), :ptasktype_type_id) fact") +
           facts +
           QStringLiteral(" from sales_usr_divide d, cus_link u1, usr u2 where u2.usr_id = u1.usr_id and "
                          "d.usr_id(+) = u2.usr_id and d.period(+) = trunc(to_date(:pdate), 'year')) "
                          "where prev_year <> 0 or plan <> 0 or fact <> 0 or tasktype_1 <> 0 or tasktype_2 <> 0 or "
                          "tasktype_3 <> 0 or tasktype_4 <> 0 or tasktype_5 <> 0 order by username");
}
