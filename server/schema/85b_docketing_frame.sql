-- The filing entries of a document as its docketing page lists them: direction, dates,
-- the users to accept and who accepted, the external number, the recording user and
-- the last change; the right to delete them; and the demo's filing entries and e-mail
-- about invoice KSZ-2024/000041.

ALTER TABLE docketing ADD COLUMN inout_type INTEGER;
ALTER TABLE docketing ADD COLUMN docketing_date DATE;
ALTER TABLE docketing ADD COLUMN usr_to_accept INTEGER;
ALTER TABLE docketing ADD COLUMN accepted_usr INTEGER;
ALTER TABLE docketing ADD COLUMN accepted_date DATE;
ALTER TABLE docketing ADD COLUMN external_number VARCHAR2(60);
ALTER TABLE docketing ADD COLUMN usr_id INTEGER;
ALTER TABLE docketing ADD COLUMN last_modified_date DATE;

INSERT INTO params_name VALUES ('INVOICE_HEADERS', 1, 1005487, NULL, 'Kimenő', NULL);
INSERT INTO params_name VALUES ('INVOICE_HEADERS', 1, 1003077, NULL, 'Bejövő', NULL);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('docketing_edit', 'Iktatás szerkesztése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'docketing_edit'), (2, 'docketing_edit');

INSERT INTO docketing (docketing_id, docketing_type_id, docketing_folder_id, cus_id, subject, deleted, filing_prefix,
                       filing_year, filing_serial, inv_id, inout_type, docketing_date, usr_to_accept, accepted_usr,
                       accepted_date, external_number, usr_id, last_modified_date)
VALUES (10, 2, 1, 1, 'Számla kiküldése postán', NULL, 'IKT', 2026, 15, 1, 2, '2026-02-27 09:00:00', NULL, NULL, NULL,
        NULL, 2, '2026-02-27 09:05:00'),
       (11, 1, 1, 1, 'Ügyfél észrevétele a számlához', NULL, 'IKT', 2026, 21, 1, 1, '2026-03-04 14:30:00', 1, 1,
        '2026-03-05 08:00:00', 'K-2026/118', 2, '2026-03-05 08:00:00');

INSERT INTO ziz (id, sender_id, ziz_type_id, ziz_status, ziz_recipient, ziz_text, sender_email, note_int1, note_int2,
                 date_new, date_sent)
VALUES (20, 2, 18, 3, 'kovacs.janos@example.hu', 'Mellékelten küldjük KSZ-2024/000041 számlánkat.',
        'szamla@demo.example', 0, 0, '2026-02-26 16:10:00', '2026-02-26 16:10:04');
INSERT INTO ziz_event (id, event, ziz_type_id) VALUES (20, '1', 18);
INSERT INTO ziz_event_lnk (event_id, ziz_id) VALUES (20, 20);
