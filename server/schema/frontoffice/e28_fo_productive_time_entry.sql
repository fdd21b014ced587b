-- Productive times as the entry dialog records them: the worker's own description of the
-- work, and the labour line of the repair order the time was booked to (empty while it is
-- unbooked; a booked time is not deleted). The entry dialog's description rules are
-- system parameters: 3 lets the text be typed or picked and a job search fill it when empty.
ALTER TABLE productive_times ADD COLUMN description VARCHAR2(200);
ALTER TABLE productive_times ADD COLUMN labour_worker_id INTEGER;
INSERT OR IGNORE INTO system_params (code, params_type, num_value, description) VALUES
    ('prodtime_desc_type', 'N', 3, 'Produktív idő megnevezés módja'),
    ('prodtime_desc_autosearch', 'N', 0, 'Produktív idő megnevezés keresése ennyi karakter után');
INSERT OR IGNORE INTO system_params (code, params_type, flag, description) VALUES
    ('prodtime_desc_required', 'F', 'y', 'Produktív idő megnevezés kötelező');
-- The service advisor (nagyb) records and changes the mechanics' productive times.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('prodtime_modify', 'Produktív idők módosítása');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000522', 'prodtime_modify');
