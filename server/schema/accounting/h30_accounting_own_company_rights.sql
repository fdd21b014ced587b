-- The rights of the own company data of accounting: the chief accountant's and the
-- accountants' groups may view and change it.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_sajatcegadatok_lek', 'Saját cégadatok megtekintése'),
    ('konyvfunc_sajatcegadatok_edit', 'Saját cégadatok szerkesztése');
INSERT INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_sajatcegadatok_lek'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_sajatcegadatok_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_sajatcegadatok_lek'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_sajatcegadatok_edit');
