-- The accountant looks up the internal documents and the bank documents, waiting on the
-- tray and posted, as she does the invoices and the cash desk documents ("Belső
-- bizonylatok", "Bankok"); booking them stays with the chief accountant.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_belbizt_megtekinthet', 'Belső bizonylatok megtekintése'),
    ('konyvfunc_bank_megtekinthet', 'Bankok megtekintése');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_belbizt_megtekinthet'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_bank_megtekinthet');
