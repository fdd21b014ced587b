/*
 * Answers yes-or-no questions about a user's role or an installation setting by whether a "select
 * 1" finds a row, and turns a refusal into a thrown SecurityError. The worker-group and
 * synchronisation checks both go through the support check, so first-level support passes either
 * of them.
 */
#include "dealstaterights.h"

#include "arearows.h"
#include "database.h"
#include "servererror.h"

#include <QJsonObject>

namespace qiro::server {

bool dealStateSupport(Database &db, qint64 userId)
{
    // Comes before the query, so the asking is noted whatever the answer turns out to be.
    noteRightAsked();
    return !firstRow(db, QStringLiteral("select 1 x from usr_data where user_id = :u and is_user_support_level_1 is not null"),
                     {{"u", userId}})
                .isEmpty();
}

bool dealStateWorkerGroup(Database &db, qint64 userId, int custypeCode)
{
    // Asked first: a support user needs no cus_link row for the group.
    if (dealStateSupport(db, userId))
        return true;
    // A link or a group entry marked deleted no longer counts as membership.
    return !firstRow(db,
                     QStringLiteral("select 1 x from cus_link cl, custype_link ctl, custype ct where cl.usr_id = :u "
                                    "and cl.deleted is null and ctl.cus_link_id = cl.cus_link_id and ctl.deleted is "
                                    "null and ct.custype_id = ctl.custype_id and ct.custype_code = :c"),
                     {{"u", userId}, {"c", custypeCode}})
                .isEmpty();
}

bool dealStateSetting(Database &db, const char *code)
{
    // On in general, or for a brand or site of the installation.
    return !firstRow(db,
                     QStringLiteral("select 1 x from system_params p where p.code = :c and (nullif(p.flag, '') is not "
                                    "null or exists (select 1 from system_params_brand b where b.param_id = p.param_id "
                                    "and nullif(b.flag, '') is not null))"),
                     {{"c", QString::fromLatin1(code)}})
                .isEmpty();
}

void refuseDealState(const QString &what)
{
    throw SecurityError(QStringLiteral("Access denied: %1").arg(what), -20403);
}

void requireDealSyncSupport(Database &db, qint64 userId)
{
    if (!dealStateSupport(db, userId))
        refuseDealState(QStringLiteral("the synchronisation of a card asks the Support level 1 role"));
}

} // namespace qiro::server
