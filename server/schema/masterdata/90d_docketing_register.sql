-- The document register: a filing's direction, filing date, filer, sender's document
-- identifier, approval and site, the IKT numbering of filings and the rights of the
-- register. Demo filings of the site, one of them deleted and one linked to an invoice.

ALTER TABLE docketing ADD COLUMN inout_type INTEGER;
ALTER TABLE docketing ADD COLUMN usr_id INTEGER;
ALTER TABLE docketing ADD COLUMN docketing_date DATE;
ALTER TABLE docketing ADD COLUMN last_modified_date DATE;
ALTER TABLE docketing ADD COLUMN external_number VARCHAR2(120);
ALTER TABLE docketing ADD COLUMN usr_to_accept INTEGER;
ALTER TABLE docketing ADD COLUMN accepted_flg VARCHAR2(1);
ALTER TABLE docketing ADD COLUMN accepted_usr INTEGER;
ALTER TABLE docketing ADD COLUMN accepted_date DATE;
ALTER TABLE docketing ADD COLUMN site_id INTEGER;
INSERT INTO qiro_sequences (name, value) VALUES ('DOCKETING_SEQ', 100);

INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, description)
    VALUES (9001, 'IKT', 1, NULL, NULL, 'Iktatás');
INSERT OR IGNORE INTO system_params (param_id, code, params_type, flag, str_value, description)
    VALUES (90301, 'docketing_prefix', 'S', NULL, 'IKT', 'Iktatás előtag');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('docketing_view', 'Iktatás megtekintése'), ('docketing_edit', 'Iktatás szerkesztése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'docketing_edit'), (2, 'docketing_view');

UPDATE docketing SET inout_type = 1, usr_id = 11, docketing_date = '2026-01-15 10:00:00',
                     last_modified_date = '2026-01-15 10:00:00', external_number = 'DF-2026/001', site_id = 1
 WHERE docketing_id = 1;
INSERT INTO docketing (docketing_id, docketing_type_id, docketing_folder_id, cus_id, subject, deleted, filing_prefix,
                       filing_year, filing_serial, inv_id, inout_type, usr_id, docketing_date, last_modified_date,
                       external_number, site_id)
VALUES (2, 1, 2, 1, 'Kovács János garanciális igénye', NULL, 'IKT', 2026, 13, NULL, 1, 11, '2026-02-03 09:30:00',
        '2026-02-03 09:30:00', 'levél 2026.02.01', 1),
       (3, 2, 1, 2, 'Ajánlat a flotta bővítésére', NULL, 'IKT', 2026, 14, 2, 2, 11, '2026-02-10 14:00:00',
        '2026-02-11 08:15:00', NULL, 1),
       (4, 4, 2, 5, 'Reklamáció: olajcsere számlája', 'y', 'IKT', 2026, 15, NULL, 1, 11, '2026-03-02 11:00:00',
        '2026-03-04 16:20:00', 'R-0301', 1),
       (5, 1, 3, 3, 'Győri telephely bérleti szerződése', NULL, 'IKT', 2026, 16, NULL, 1, 11, '2026-03-05 10:00:00',
        '2026-03-05 10:00:00', NULL, 2);

-- Filings are approved where the flag is set (off in the demo): the fleet offer awaits
-- the approval of Fekete Gábor.
INSERT OR IGNORE INTO system_params (param_id, code, params_type, flag, description)
    VALUES (90302, 'use_docketing_accepting', 'F', NULL, 'Iktatás jóváhagyással');
UPDATE docketing SET usr_to_accept = 11 WHERE docketing_id = 3;
