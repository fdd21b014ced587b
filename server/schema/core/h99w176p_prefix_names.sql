-- Every demo prefix is chosen by its name: the choosers and prints show the prefix's
-- name of the session's language (params_name), and the seeds of the areas gave most of
-- their prefixes only a description. A prefix without a Hungarian name takes its
-- description as that name.
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'PREFIX', 1, p.prefix_id, trim(p.description)
  FROM prefix p
 WHERE coalesce(trim(p.description), '') <> ''
   AND NOT EXISTS (SELECT 1 FROM params_name n
                    WHERE n.table_id = 'PREFIX' AND n.lang_id = 1 AND n.record_id = p.prefix_id);
