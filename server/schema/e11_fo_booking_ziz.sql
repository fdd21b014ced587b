-- The "car to be in" message of the planning board's booking list: its template (the
-- appointment, the plate, the complaint and the advisor with a phone), and the demo
-- booking of today's brake job waiting for it.
INSERT OR IGNORE INTO ziz_type (ziz_type_id, message_type_id, template, format_type, subject, filemask, deleted)
VALUES (24, 1, 'Tisztelt Ügyfelünk! Várjuk [ 42 ] rendszámú gépjárművét [ 41 ]-kor. Bejelentett hiba: [ 43 ]. Munkafelvevő: [ 44 ] ([ 45 ])',
        NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO ziz_message_fields_lnk VALUES (24, 41), (24, 42), (24, 43), (24, 44), (24, 45);

UPDATE advanced_booking SET send_ziz = 'y' WHERE adv_book_id = 101 AND wkf_id IS NULL;

-- Shown as a setting; the demo turns the message buttons on.
INSERT INTO system_params (code, params_type, flag, description)
SELECT 'enable_ziz_in_worker_schedule', 'F', 'y', 'ZIZ az előjegyzések időnaptárában'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'enable_ziz_in_worker_schedule');
