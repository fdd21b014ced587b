-- Partner register: the card and pivot views of the search result are switched on
-- in the demo installation, so the register offers all four views.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + p.n, 100, p.code, 'F', 'y', NULL, NULL, p.descr
  FROM (SELECT 1 n, 'using_card_views_enabled' code, 'Kártya nézetek használata' descr
        UNION ALL SELECT 2, 'using_pivot_grids_enabled', 'Pivot nézetek használata') p
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = p.code);
