-- The accountant looks up the posted cash desk documents as she does the posted invoices
-- ("Könyvelt bizonylatok" > "Pénztárak"); booking them stays with the chief accountant.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_ptar_megtekinthet', 'Pénztárak megtekintése');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ptar_megtekinthet');
