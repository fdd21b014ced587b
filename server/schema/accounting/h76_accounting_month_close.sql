-- The month close: its documents are own miscellaneous heads with a serial starting "C",
-- recorded when they were made; the revaluation's heads name their currency. The
-- accountants close the months.
ALTER TABLE k_vegyes_fej ADD COLUMN rogzitesiido DATE;
ALTER TABLE k_vegyes_fej ADD COLUMN iso VARCHAR2(3);
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_fkv_nyitas'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_fkv_nyitas');

-- The titles posted automatically (a non-empty flag); the service labour of the invoices is.
ALTER TABLE k_jogcimek ADD COLUMN aut_books_flag VARCHAR2(1);
UPDATE k_jogcimek SET aut_books_flag = 'y' WHERE k_jogc_id = '914001';

-- The result of fixed-asset cars: its three accounts and who may book it.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (34231, 900, 'targyi_tech', 'C', NULL, NULL, '384', 'Tárgyi eszköz autók átfutó technikai főkönyvi száma'),
    (34232, 900, 'targyi_nyer', 'C', NULL, NULL, '96', 'Tárgyi eszköz autók nyereség főkönyvi száma'),
    (34233, 900, 'targyi_veszt', 'C', NULL, NULL, '57', 'Tárgyi eszköz autók veszteség főkönyvi száma');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_targyieszk_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_targyieszk_edit');
