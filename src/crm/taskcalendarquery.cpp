/*
 * Turns search structures into the Oracle SELECT texts for tasks, dossiers and a dossier's extra
 * data fields; nothing is executed here. The two search builders start from a fixed select whose
 * where clause holds the joins, so each criterion that is set just appends another " and ..."
 * piece. Typed or chosen values go into the text as named placeholders, and their values go into
 * the caller's parameter list in the same step, so text and list have to be used together.
 * Placeholders such as :langid occur several times in the text but stand in the list once, so
 * binding must go by name, not by position. The query for the extra data fields is a constant text
 * without a list, and its caller supplies the parameters itself.
 */
#include "crm/taskcalendarquery.h"

#include <QStringList>

namespace {

// " in (:p1, :p2)" with one parameter per id.
QString TcqInList(const QString &column, const QString &prefix, const QList<int> &ids, TCalendarParams &params)
{
    // The ids must not be empty, as the result would be "in ()", which Oracle rejects; the callers
    // test for that first. Numbering starts at 1: the ids 4 and 9 with the prefix "st" give
    // "t.task_status_id in (:st1, :st2)" and the parameters st1 = 4 and st2 = 9. The prefix must
    // be unique within a query, or two lists would share placeholder names.
    QStringList names;
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = prefix + QString::number(i + 1);
        names << QLatin1Char(':') + name;
        params.append({name, ids.at(i)});
    }
    return column + QStringLiteral(" in (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// Works in three modes, tested in this order: one task by its id, the history of a task, or the
// search by criteria. The first that applies wins and the others are ignored, so a set taskId
// switches off every criterion.
QString BuildCalendarTaskQuery(const TCalendarTaskSearch &s, TCalendarParams &params)
{
    // The list is emptied first, so a caller may reuse one list for several queries without old
    // parameters staying in it.
    params.clear();
    params.append({QStringLiteral("langid"), s.languageId});
    // The joins marked (+) are outer joins: a task without a predecessor, make, dossier, action,
    // responsible person or customer still comes back, with nulls in those columns. The recorder
    // (usr_id) and the mandator are inner joins, so a task whose cus_link row is missing for
    // either does not appear at all.
    QString sql = QStringLiteral(
        "select t.task_id, t.orig_task_id, t.registration_date, t.lastmod_date, t.start_time, t.end_time, "
        "t.alarm_delay, t.alarm, t.task_status_id, paramsname('TASK_STATUSES', :langid, t.task_status_id) "
        "task_status_desc, t.task_type_id, paramsname('TASK_TYPE', :langid, t.task_type_id) task_type_desc, "
        "t.subject, t.notes, t.usr_id, cl.cus_link_name user_name, t.mandator, cm.cus_link_name mandator_name, "
        "t.administrator, ca.cus_link_name admin_name, t.task_priority, t.link_customer, cus.cus_name, "
        "cus.cus_postcode, cus.cus_city, cus.cus_address, cus.cus_tel, cus.main_email, cus.vip, t.task_file_guid, "
        "tf.subject task_file, t.why_modified, t.prev_task, prt.subject prev_task_subject, t.deleted, "
        "t.link_cus_type, t.link_action, paramsname('action', :langid, t.link_action) action_desc, "
        "paramsname('action_category', :langid, act.action_category_id) action_category_desc, t.link_car, "
        "t.link_workform, t.link_order, t.link_brand, nb.brand, t.link_model, t.link_ncartype, t.link_design, "
        "t.link_newcar, t.link_usedcar, t.link_cartypedesc, t.link_file "
        "from task prt, ncar_brand nb, task_file tf, action act, cus_link cl, cus_link ca, cus_link cm, customer cus, "
        "task t where prt.task_id(+) = t.prev_task and nb.brand_id(+) = t.link_brand "
        "and tf.task_file_guid(+) = t.task_file_guid and act.action_id(+) = t.link_action "
        "and cl.cus_link_id = t.usr_id and cm.cus_link_id = t.mandator and ca.cus_link_id(+) = t.administrator "
        "and cus.cus_id(+) = t.link_customer");
    // This mode and the history do not test t.deleted, so a deleted task can be shown by both;
    // only the search leaves deleted tasks out.
    if (s.taskId > 0) {
        sql += QStringLiteral(" and t.task_id = :taskid");
        params.append({QStringLiteral("taskid"), s.taskId});
    } else if (s.historyOrigTaskId > 0) {
        // Both forms of the history use this parameter, so it is added before they part. All
        // states of a task share one orig_task_id.
        params.append({QStringLiteral("origid"), s.historyOrigTaskId});
        if (s.withPredecessorOf > 0) {
            // Adds the states of the preceding task. If task 57 is the predecessor and its
            // orig_task_id is 50, the rows of :origid and those of 50 are listed together. The
            // outer parentheses keep the "or" from breaking out of the joins before it. If the
            // predecessor is not found, the subselect is null and only the task's own history
            // remains.
            sql += QStringLiteral(" and (t.orig_task_id = :origid or t.orig_task_id = (select orig_task_id from task "
                                  "where task_id = :prevtask))");
            params.append({QStringLiteral("prevtask"), s.withPredecessorOf});
        } else {
            sql += QStringLiteral(" and t.orig_task_id = :origid");
        }
    } else {
        sql += QStringLiteral(" and t.deleted is null");
        // A negated condition: "not (...)" keeps a null column out, as "<>" does.
        const auto cond = [&sql](bool negate, const QString &text) {
            // The text is put in parentheses only when negated, so a condition with a top-level
            // "or" must bring its own, as the one for the models does.
            sql += negate ? QStringLiteral(" and not (") + text + QLatin1Char(')') : QStringLiteral(" and ") + text;
        };
        // Adds the parameter and returns its placeholder, so it can stand in the middle of the
        // condition being put together. Each name may be used once per query.
        const auto value = [&params](const char *name, const QVariant &v) {
            params.append({QString::fromLatin1(name), v});
            return QLatin1Char(':') + QString::fromLatin1(name);
        };
        if (!s.administrators.isEmpty())
            cond(s.notAdmin, TcqInList(QStringLiteral("t.administrator"), QStringLiteral("adm"), s.administrators, params));
        if (!s.statuses.isEmpty())
            cond(s.notStatus, TcqInList(QStringLiteral("t.task_status_id"), QStringLiteral("st"), s.statuses, params));
        if (!s.taskTypes.isEmpty())
            cond(s.notType, TcqInList(QStringLiteral("t.task_type_id"), QStringLiteral("tt"), s.taskTypes, params));
        if (!s.priorities.isEmpty())
            cond(s.notPriority,
                 TcqInList(QStringLiteral("t.task_priority"), QStringLiteral("prio"), s.priorities, params));
        // The customer has a live type among the ticked ones (or, negated, one outside
        // them); a customer with two such types still lists the task once.
        if (!s.custypes.isEmpty()) {
            // The negation sits inside the exists, on the type and not on the customer. With type
            // 2 ticked and negated, a customer holding the types 2 and 5 is still found, through
            // 5. A task without a customer is found in neither case, since a null link_customer
            // matches no row.
            const QString in = TcqInList(QStringLiteral("ctl.custype_id"), QStringLiteral("ct"), s.custypes, params);
            sql += QStringLiteral(" and exists (select 1 from custype_link ctl where ctl.cus_id = t.link_customer "
                                  "and ctl.deleted is null and ") +
                   (s.notCustype ? QStringLiteral("not (") + in + QLatin1Char(')') : in) + QLatin1Char(')');
        }
        // A chosen customer wins over the typed name, which is searched as a part of the name only
        // while no id is set. Negated, either form drops the tasks without a customer, because
        // their columns are null.
        if (s.customerId > 0) {
            cond(s.notCustomer, QStringLiteral("t.link_customer = ") + value("cusid", s.customerId));
        } else if (!s.customerName.trimmed().isEmpty()) {
            cond(s.notCustomer, QStringLiteral("upper(cus.cus_name) like '%' || upper(") +
                                    value("cusname", s.customerName.trimmed()) + QStringLiteral(") || '%'"));
        }
        // Ids count as set only above 0, so 0 means that the criterion is not used.
        if (s.mandatorId > 0)
            cond(s.notMandator, QStringLiteral("t.mandator = ") + value("mandator", s.mandatorId));
        // Text criteria are trimmed for the test and for the value, so blanks alone do not filter.
        // The same function is applied to the column and to the typed text, so both sides are
        // compared in the same form.
        if (!s.subject.trimmed().isEmpty())
            cond(s.notSubject, QStringLiteral("hungstr(t.subject) like '%' || hungstr(") +
                                   value("subject", s.subject.trimmed()) + QStringLiteral(") || '%'"));
        if (!s.taskFile.trimmed().isEmpty())
            cond(s.notTaskFile, QStringLiteral("nls_upper(tf.subject) like '%' || nls_upper(") +
                                    value("taskfile", s.taskFile.trimmed()) + QStringLiteral(") || '%'"));
        if (s.brandId > 0)
            cond(s.notBrand, QStringLiteral("t.link_brand = ") + value("brand", s.brandId));
        if (!s.models.isEmpty()) {
            // One alternative per model, numbered from 0 here: two models give :model0 and
            // :model1. The match is on a part of the text, so "X1" also finds "X10". QString::arg
            // replaces only %1; the quoted '%' has no digit after it and stays for the "like".
            QStringList any;
            for (int i = 0; i < s.models.size(); ++i)
                any << QStringLiteral("t.link_model like '%' || :model%1 || '%'").arg(i);
            for (int i = 0; i < s.models.size(); ++i)
                params.append({QStringLiteral("model%1").arg(i), s.models.at(i)});
            // These parentheses are needed in the plain form: "and a or b" would let the second
            // model past all the joins and the other criteria.
            cond(s.notModel, QLatin1Char('(') + any.join(QStringLiteral(" or ")) + QLatin1Char(')'));
        }
        if (!s.typedModel.trimmed().isEmpty())
            cond(s.notTypedModel, QStringLiteral("nls_upper(t.link_cartypedesc) like '%' || nls_upper(") +
                                      value("typedmodel", s.typedModel.trimmed()) + QStringLiteral(") || '%'"));
        if (!s.linkFile.trimmed().isEmpty())
            cond(s.notLinkFile, QStringLiteral("nls_upper(t.link_file) like '%' || nls_upper(") +
                                    value("linkfile", s.linkFile.trimmed()) + QStringLiteral(") || '%'"));
        // Order numbers and plates are compared whole and exactly as given, without trimming or
        // change of case; an empty text means that the criterion is not used.
        if (!s.newCarOrderNo.isEmpty())
            cond(s.notNewCar, QStringLiteral("t.link_newcar = ") + value("newcar", s.newCarOrderNo));
        if (!s.usedCarOrderNo.isEmpty())
            cond(s.notUsedCar, QStringLiteral("t.link_usedcar = ") + value("usedcar", s.usedCarOrderNo));
        if (!s.plate.isEmpty())
            cond(s.notCar, QStringLiteral("t.link_car = ") + value("car", s.plate));
        if (s.actionId > 0)
            cond(s.notAction, QStringLiteral("t.link_action = ") + value("action", s.actionId));
        // A task keeps the numbers of its repair order and buyer order (the editor writes
        // them); an id of the chosen record would match only by chance.
        if (!s.workformNo.isEmpty())
            cond(s.notWorkform, QStringLiteral("t.link_workform = ") + value("workform", s.workformNo));
        if (!s.buyOrderNo.isEmpty())
            cond(s.notBuyOrder, QStringLiteral("t.link_order = ") + value("buyorder", s.buyOrderNo));
        if (!s.ncarType.trimmed().isEmpty())
            cond(s.notNcarType, QStringLiteral("nls_upper(t.link_ncartype) like '%' || nls_upper(") +
                                    value("ncartype", s.ncarType.trimmed()) + QStringLiteral(") || '%'"));
        if (!s.ncarDesign.trimmed().isEmpty())
            cond(s.notNcarDesign, QStringLiteral("nls_upper(t.link_design) like '%' || nls_upper(") +
                                      value("ncardesign", s.ncarDesign.trimmed()) + QStringLiteral(") || '%'"));
        // The date rows: from the first day, up to the end of the last one.
        const struct
        {
            // The short name starts the placeholders of its row: "reg" gives :regfrom and :regto.
            const char *column;
            const char *name;
            QDateTime from, to;
        } ranges[] = {{"t.registration_date", "reg", s.regFrom, s.regTo},
                      {"t.lastmod_date", "mod", s.modFrom, s.modTo},
                      {"t.start_time", "start", s.startFrom, s.startTo},
                      {"t.end_time", "end", s.endFrom, s.endTo}};
        // Each end is optional on its own, an invalid date leaving that side open. Both limits are
        // inclusive and bound as they come, so the "to" value must already carry the time of the
        // day's end: with 00:00 it would cut off that day's later tasks. These rows have no
        // negated form and so bypass cond.
        for (const auto &r : ranges) {
            if (r.from.isValid())
                sql += QStringLiteral(" and %1 >= :%2from").arg(QLatin1String(r.column), QLatin1String(r.name));
            if (r.from.isValid())
                params.append({QStringLiteral("%1from").arg(QLatin1String(r.name)), r.from});
            if (r.to.isValid())
                sql += QStringLiteral(" and %1 <= :%2to").arg(QLatin1String(r.column), QLatin1String(r.name));
            if (r.to.isValid())
                params.append({QStringLiteral("%1to").arg(QLatin1String(r.name)), r.to});
        }
    }
    // Applies to all three modes; the id settles the order of tasks that start at the same time.
    sql += QStringLiteral(" order by t.start_time, t.task_id");
    return sql;
}

// The dossier counterpart of the task query, with a single mode and no negation: every criterion
// that is set narrows the list further.
QString BuildTaskDossierQuery(const TTaskDossierSearch &s, TCalendarParams &params)
{
    params.clear();
    params.append({QStringLiteral("langid"), s.languageId});
    // link_taskfile_no is counted by a subselect for each dossier, so a dossier without a task of
    // status 1 stays in the list with 0. As with tasks, only the recorder is an inner join.
    QString sql = QStringLiteral(
        "select t.task_file_guid, t.registration_date, t.lastmod_date, t.task_file_status_id, "
        "paramsname('TASK_STATUSES', :langid, t.task_file_status_id) task_status_desc, t.subject, t.notes, t.usr_id, "
        "cl.cus_link_name user_name, t.link_customer, cus.cus_name, cus.cus_postcode, cus.cus_city, cus.cus_address, "
        "cus.main_email, cus.cus_tel, cus.vip, t.link_cus_type, t.link_brand, nb.brand, t.link_model, "
        "t.link_ncartype, t.link_design, t.link_cartypedesc, t.link_action, "
        "paramsname('action', :langid, t.link_action) action_desc, "
        "paramsname('action_category', :langid, act.action_category_id) action_category_desc, t.link_newcar, "
        "t.link_file, "
        "(select count(*) from task tt where tt.task_status_id = 1 and tt.task_file_guid = t.task_file_guid) "
        "link_taskfile_no "
        "from ncar_brand nb, action act, cus_link cl, customer cus, task_file t "
        "where nb.brand_id(+) = t.link_brand and act.action_id(+) = t.link_action and cl.cus_link_id = t.usr_id "
        "and cus.cus_id(+) = t.link_customer");
    // Same contract as in the task query: it adds the parameter and returns the placeholder, each
    // name being used once.
    const auto value = [&params](const char *name, const QVariant &v) {
        params.append({QString::fromLatin1(name), v});
        return QLatin1Char(':') + QString::fromLatin1(name);
    };
    if (!s.subject.trimmed().isEmpty())
        sql += QStringLiteral(" and hungstr(t.subject) like '%' || hungstr(") + value("subject", s.subject.trimmed()) +
               QStringLiteral(") || '%'");
    if (s.customerId > 0)
        sql += QStringLiteral(" and t.link_customer = ") + value("cusid", s.customerId);
    // A customer with two of the ticked types still lists the dossier once.
    if (!s.custypes.isEmpty())
        sql += QStringLiteral(" and exists (select 1 from custype_link ctl where ctl.cus_id = t.link_customer and "
                              "ctl.deleted is null and ") +
               TcqInList(QStringLiteral("ctl.custype_id"), QStringLiteral("ct"), s.custypes, params) +
               QLatin1Char(')');
    if (s.brandId > 0)
        sql += QStringLiteral(" and t.link_brand = ") + value("brand", s.brandId);
    if (!s.models.isEmpty()) {
        QStringList any;
        for (int i = 0; i < s.models.size(); ++i) {
            any << QStringLiteral("t.link_model like '%' || :model%1 || '%'").arg(i);
            params.append({QStringLiteral("model%1").arg(i), s.models.at(i)});
        }
        // The alternatives are joined by "or", so they are enclosed to stay a single condition
        // beside the others.
        sql += QStringLiteral(" and (") + any.join(QStringLiteral(" or ")) + QLatin1Char(')');
    }
    if (!s.typedModel.isEmpty())
        sql += QStringLiteral(" and t.link_cartypedesc like '%' || ") + value("typedmodel", s.typedModel) +
               QStringLiteral(" || '%'");
    if (!s.linkFile.trimmed().isEmpty())
        sql += QStringLiteral(" and nls_upper(t.link_file) like '%' || nls_upper(") +
               value("linkfile", s.linkFile.trimmed()) + QStringLiteral(") || '%'");
    if (!s.statuses.isEmpty())
        sql += QStringLiteral(" and ") +
               TcqInList(QStringLiteral("t.task_file_status_id"), QStringLiteral("st"), s.statuses, params);
    if (s.actionId > 0)
        sql += QStringLiteral(" and t.link_action = ") + value("action", s.actionId);
    if (!s.ncarType.trimmed().isEmpty())
        sql += QStringLiteral(" and nls_upper(t.link_ncartype) like '%' || nls_upper(") +
               value("ncartype", s.ncarType.trimmed()) + QStringLiteral(") || '%'");
    if (!s.ncarDesign.trimmed().isEmpty())
        sql += QStringLiteral(" and nls_upper(t.link_design) like '%' || nls_upper(") +
               value("ncardesign", s.ncarDesign.trimmed()) + QStringLiteral(") || '%'");
    if (!s.newCarOrderNo.isEmpty())
        sql += QStringLiteral(" and t.link_newcar = ") + value("newcar", s.newCarOrderNo);
    // Newest dossiers first; the guid gives those recorded at the same moment a fixed order.
    sql += QStringLiteral(" order by t.registration_date desc, t.task_file_guid");
    return sql;
}

// The caller must bind :langid, :pdateformat, :pyes, :pno, :pdeleted and :pguid. A null :pdeleted
// lists the live rows only; any other value lists deleted and live rows together, not the deleted
// ones alone.
QString TaskDossierUserDataQuery()
{
    // Two columns are easily confused: datatype is the name of the field's type in the chosen
    // language, while data_kind is the raw dt.datatype. The latter also goes to get_user_data with
    // all four value columns, which returns the value as akt_data.
    return QStringLiteral(
        "select t.task_file_user_data_id, t.order_no, t.user_data_type_id, paramsname('USER_DATA_TYPE', :langid, "
        "dt.user_data_type_id) datatype, dt.datatype data_kind, t.data_str, t.data_num, t.data_date, t.data_flag, "
        "get_user_data(dt.datatype, t.data_str, t.data_num, t.data_date, t.data_flag, :pdateformat, :pyes, :pno) "
        "akt_data, t.deleted from user_data_type dt, task_file_user_datas t "
        "where dt.user_data_type_id = t.user_data_type_id and (:pdeleted is null and t.deleted is null or "
        ":pdeleted is not null) and t.task_file_guid = :pguid order by t.order_no, t.task_file_user_data_id");
}
