-- The planning board's booking editor and list: the "car to be in" message's template (the
-- appointment, the plate, the complaint and the advisor with a phone), and the demo
-- booking of today's brake job waiting for it (the buttons show with the system flag
-- enable_ziz_in_worker_schedule).
INSERT OR IGNORE INTO ziz_type (ziz_type_id, message_type_id, template, format_type, subject, filemask, deleted)
VALUES (24, 1, 'Tisztelt Ügyfelünk! Várjuk [ 42 ] rendszámú gépjárművét [ 41 ]-kor. Bejelentett hiba: [ 43 ]. Munkafelvevő: [ 44 ] ([ 45 ])',
        NULL, NULL, NULL, NULL);
INSERT OR IGNORE INTO ziz_message_fields_lnk VALUES (24, 41), (24, 42), (24, 43), (24, 44), (24, 45);

UPDATE advanced_booking SET send_ziz = 'y' WHERE adv_book_id = 101 AND wkf_id IS NULL;


-- The repair deadline the planning board's editor keeps for a repair order.
ALTER TABLE workform ADD COLUMN est_date DATE;
