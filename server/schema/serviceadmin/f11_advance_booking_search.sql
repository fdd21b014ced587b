-- The advance-booking search: the VOLM appointment states of
-- the schedule entries and the colours the search paints them in, and two bookings of
-- the workshop (one already taken over to a repair order).

CREATE TABLE worker_schedule_volm (
    wsch_id    INTEGER PRIMARY KEY,
    volm_state VARCHAR2(30)
);

CREATE TABLE volm_default_settings (
    id                           INTEGER PRIMARY KEY,
    color_open_appointment       INTEGER,
    color_canceled_appointment   INTEGER,
    color_reopened_appointment   INTEGER,
    color_classified_appointment INTEGER
);
INSERT INTO volm_default_settings VALUES (1, 12648384, 8421631, 8454143, 16777088);

INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'VOLM_STATE', 1, 1, 'Lefoglalva' UNION ALL
SELECT 'VOLM_STATE', 1, 2, 'Lemondva' UNION ALL
SELECT 'VOLM_STATE', 1, 3, 'Átütemezve' UNION ALL
SELECT 'VOLM_STATE', 1, 4, 'Besorolva';

INSERT INTO advanced_booking (adv_book_id, site_id, car_id, cus_id, advisor, book_date, arrival_date, est_end_date,
                              status, wkf_id, est_price, memo, cre_date, cre_usr, worktype_id)
VALUES (14101, 1, 14002, 202, 2, '2026-12-14 09:00:00', '2026-12-15 07:30:00', '2026-12-22 12:00:00', 2, 14003,
        180000, 'Biztosítós kárfelvétel, hátsó lökhárító.', '2026-12-10 11:00:00', 2, 1),
       (14102, 1, 14003, 1, 3, '2027-01-14 08:00:00', '2027-01-14 08:00:00', '2027-01-14 12:00:00', 1, NULL,
        32000, 'Olajcsere és szűrők, időpont telefonon egyeztetve.', '2026-12-17 15:40:00', 3, 1);
UPDATE advanced_booking SET worktype_id = 1 WHERE adv_book_id IN (101, 102) AND worktype_id IS NULL;

-- The service advisor (nagyb) keeps the workshop's advance bookings too.
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000522', 'adv_booking_view'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'adv_booking_edit');
