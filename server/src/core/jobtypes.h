#pragma once

#include <QString>

namespace qiro::server {

// A job type's place in the job editor's service-category choice, which lists the job types
// of one work type in their order: the number of that work type's job types before it. The
// job list and the job-type lookup both answer it, so a category saved is shown again.
inline QString JobTypeItemIndexSql(const QString &jobTypeColumn)
{
    return QStringLiteral("(case when %1 is not null then (select count(*) from job_type t1 join job_type t2 on "
                          "t2.worktype_id = t1.worktype_id and t2.job_type_id < t1.job_type_id where t1.job_type_id "
                          "= %1) end)")
        .arg(jobTypeColumn);
}

} // namespace qiro::server
