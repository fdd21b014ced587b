-- The general-ledger extract is run by the accounts staff.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_fkvkiv_fut', 'Főkönyvi kivonat futtatása');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_fkvkiv_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_fkvkiv_fut');
