-- The docketing page of a document: the names of the two directions, the right to
-- delete filing entries, and the demo's e-mail about invoice KSZ-2024/000041.

INSERT INTO params_name VALUES ('INVOICE_HEADERS', 1, 1005487, NULL, 'Kimenő', NULL);
INSERT INTO params_name VALUES ('INVOICE_HEADERS', 1, 1003077, NULL, 'Bejövő', NULL);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('docketing_edit', 'Iktatás szerkesztése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'docketing_edit'), (2, 'docketing_edit');

INSERT INTO ziz (id, sender_id, ziz_type_id, ziz_status, ziz_recipient, ziz_text, sender_email, note_int1, note_int2,
                 date_new, date_sent)
VALUES (20, 2, 18, 3, 'kovacs.janos@example.hu', 'Mellékelten küldjük KSZ-2024/000041 számlánkat.',
        'szamla@demo.example', 0, 0, '2026-02-26 16:10:00', '2026-02-26 16:10:04');
INSERT INTO ziz_event (id, event, ziz_type_id) VALUES (20, '1', 18);
INSERT INTO ziz_event_lnk (event_id, ziz_id) VALUES (20, 20);
