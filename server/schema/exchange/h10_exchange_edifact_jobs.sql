-- The manufacturer's EDIFACT import jobs: what each job imported (seven comma-separated
-- flags: parts, parts full, labour, service menus, parts billing, VISTA, vehicle billing),
-- the message versions in the same places (split at ";"), the file format of a generic
-- run and the import kind of the eCommerce order data.
CREATE TABLE xlate_job (
    job_id         VARCHAR2(200) PRIMARY KEY REFERENCES server_job (job_id) ON DELETE CASCADE,
    options        VARCHAR2(200),
    edi_versions   VARCHAR2(400),
    format_head_id VARCHAR2(40),
    import_kind    VARCHAR2(60)
);

-- The administrator's imports of the last days: a full parts import with labour codes, a
-- VISTA order import still running, and a vehicle billing import that failed.
INSERT INTO server_job (job_id, user_id, states, state_pos, created, job_name, file_format, format_type_id, in_out,
                        start_date, end_date, state, status, terminal, file_name, logfile_encoding, options, steps,
                        step_pos) VALUES
    ('36001', 1, '["finished"]', 0, datetime('now', '-3 days'), 'XLATE_IMPORT', NULL, 'EDIFACT', 'IN',
     datetime('now', '-3 days'), datetime('now', '-3 days', '+12 minutes'), 'finished', 'finished', '1', NULL,
     'UTF-8', '{}', '[]', 0),
    ('36002', 1, '["running"]', 0, datetime('now', '-1 days'), 'XLATE_IMPORT', NULL, 'EDIFACT', 'IN',
     datetime('now', '-1 days'), NULL, 'running', 'running', '1', NULL, 'UTF-8', '{}', '[]', 0),
    ('36003', 1, '["failed"]', 0, datetime('now', '-2 days'), 'XLATE_IMPORT', NULL, 'EDIFACT', 'IN',
     datetime('now', '-2 days'), datetime('now', '-2 days', '+1 minutes'), 'failed', 'failed', '1', NULL,
     'UTF-8', '{}', '[]', 0);
INSERT INTO xlate_job (job_id, options, edi_versions, format_head_id, import_kind) VALUES
    ('36001', 'Y,Y,Y,,,,', 'D96A;D97B;LAB02;;;;', NULL, NULL),
    ('36002', ',,,,,Y,', ';;;;;VISTA3;', NULL, NULL),
    ('36003', ',,,,,,Y', ';;;;;;VB01', NULL, NULL);
INSERT INTO server_job_log (job_id, line_no, text) VALUES
    ('36001', 1, 'Cikktörzs (teljes) betöltése: 18 240 tétel'),
    ('36001', 2, 'Munkaszámok betöltése: 1 312 tétel'),
    ('36002', 1, 'VISTA rendelések betöltése folyamatban'),
    ('36003', 1, 'Jármű számlák: a VB01 üzenet fejléce hibás (UNB)');
