-- Recorded messages (ZIZ and e-mail): the states a message goes through on the
-- server, the type names in English, and a few demo messages for the sent-message
-- view. The message tables themselves come with the CRM's message types.
CREATE TABLE ziz_status (
    code    INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT INTO ziz_status (code) VALUES (10), (30), (50), (70), (90), (99);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('ZIZ_STATUS', 1, 10, 'Rögzítve', NULL),
    ('ZIZ_STATUS', 1, 30, 'Feldolgozás alatt', NULL),
    ('ZIZ_STATUS', 1, 50, 'Elküldve', NULL),
    ('ZIZ_STATUS', 1, 70, 'Kézbesítve', NULL),
    ('ZIZ_STATUS', 1, 90, 'Sikertelen', NULL),
    ('ZIZ_STATUS', 1, 99, 'Törölt', NULL),
    ('ZIZ_STATUS', 2, 10, 'Recorded', NULL),
    ('ZIZ_STATUS', 2, 30, 'Processing', NULL),
    ('ZIZ_STATUS', 2, 50, 'Sent', NULL),
    ('ZIZ_STATUS', 2, 70, 'Delivered', NULL),
    ('ZIZ_STATUS', 2, 90, 'Failed', NULL),
    ('ZIZ_STATUS', 2, 99, 'Deleted', NULL),
    ('ZIZ_TYPE', 2, 1, 'Work finished', NULL),
    ('ZIZ_TYPE', 2, 2, 'Vehicle arrived', NULL),
    ('ZIZ_TYPE', 2, 3, 'Order arrived', NULL),
    ('ZIZ_TYPE', 2, 18, 'Invoice by e-mail', NULL),
    ('ZIZ_TYPE', 2, 19, 'Booking confirmation', NULL),
    ('ZIZ_TYPE', 2, 20, 'Booking reminder', NULL),
    ('ZIZ_TYPE', 2, 21, 'Old notice', NULL);

-- The first demo message was delivered.
UPDATE ziz SET ziz_status = 50 WHERE id = 1;
INSERT INTO ziz (id, sender_id, recipient_id, ziz_type_id, ziz_status, ziz_recipient, ziz_text, sender_email,
                 note_int1, note_int2, note_str1, note_str2, date_new, date_processed, date_sent, date_failed) VALUES
    (2, 2, 2, 18, 50, 'flotta@dunakanyar.example',
     'Mellékelten küldjük SZ-2026/00412 számlánkat. Fizetési határidő: 2026.12.15, összeg: 254 000 HUF.',
     'kissa@demo.example', 0, 0, 'Decemberi flottaszerviz', 'Számla SZ-2026/00412',
     '2026-12-01 09:12:00', '2026-12-01 09:12:02', '2026-12-01 09:12:04', NULL),
    (3, 2, 1, 1, 90, '+3630123456', 'Tisztelt Kovacs Janos! Gepjarmuvenek javitasa elkeszult.', NULL, 0, 0, NULL, NULL,
     '2026-12-02 14:30:00', '2026-12-02 14:30:03', NULL, '2026-12-02 14:31:00');
