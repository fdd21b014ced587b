#pragma once
// The statement of paramsname(table, language, record id): a parameter's name in a
// language. Statements call it for every row they list, so it is read through the
// names' index (params_name_record).

namespace qiro::server {

inline constexpr const char *ParamsNameSql =
    "SELECT coalesce((SELECT description FROM params_name WHERE upper(table_id) = upper(?1) "
    "AND lang_id = ?2 AND record_id = ?3), CASE WHEN upper(?1) = 'SYSTEM_PARAMS' AND "
    "CAST(?2 AS INTEGER) = 1 THEN (SELECT description FROM system_params WHERE param_id = ?3) END)";

} // namespace qiro::server
