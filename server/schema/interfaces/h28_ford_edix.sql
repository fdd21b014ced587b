-- The eDIX export: its right for the demo's administrator, and the values 1 (slow-moving)
-- and 2 (scrap) of the dead-stock statistic code type HOSPICE that mark parts for it.
INSERT INTO zsm_function (function_code, description)
SELECT 'srv_func_ford_edix', 'Ford eDIX export'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'srv_func_ford_edix');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040640', 'demo_ford_edix', 'Ford eDIX export');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040640', 'srv_func_ford_edix');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000040640');
INSERT INTO user_statcode (statcode_id, statcodetype_id, statcode, name)
SELECT 40641, statcodetype_id, '1', 'Elfekvő (eDIX)' FROM statcode_type WHERE code = 'HOSPICE' AND deleted IS NULL
 ORDER BY statcodetype_id LIMIT 1;
INSERT INTO user_statcode (statcode_id, statcodetype_id, statcode, name)
SELECT 40642, statcodetype_id, '2', 'Selejt (eDIX)' FROM statcode_type WHERE code = 'HOSPICE' AND deleted IS NULL
 ORDER BY statcodetype_id LIMIT 1;
