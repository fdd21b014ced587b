-- The partner search's "Résznév szerint" as the installation wants it after clearing
-- the criteria (off in the demo).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (97902, 100, 'cus_search_width_def_substring', 'F', NULL, NULL, NULL, 'Partner keresés: résznév szerint alapértelmezés');
