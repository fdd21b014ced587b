-- The workshop planning board: the scheduler options of each brand (working day, row
-- step, refresh interval, the colours of bookings and repair orders), the colour an
-- advance booking is drawn in, and a few demo entries around today for the service
-- advisor Nagy Béla's mechanics.

CREATE TABLE schedule_brand_options (
    brand_id             INTEGER PRIMARY KEY,
    starttime            VARCHAR2(5),
    endtime              VARCHAR2(5),
    timescale            INTEGER,
    refresh_time         INTEGER,
    worktimecolor        INTEGER,
    worktime_all_color   INTEGER,
    work_web_color       INTEGER,
    advanced_color       INTEGER,
    wkf_ordered_color    INTEGER,
    wkf_in_work_color    INTEGER,
    wkf_closed_color     INTEGER,
    wkf_invoiced_color   INTEGER,
    picked_color         INTEGER,
    work_started_color   INTEGER,
    work_suspensed_color INTEGER,
    work_deleted_color   INTEGER,
    task_plan_color      INTEGER,
    task_fact_color      INTEGER,
    task_deleted_color   INTEGER
);
-- The first brand's workshop starts at half past seven; the rest keeps the defaults.
INSERT INTO schedule_brand_options (brand_id, starttime, endtime, timescale, refresh_time, worktimecolor,
                                    worktime_all_color, advanced_color)
VALUES (1, '07:30', '16:30', 15, 60, 15794175, 13820390, 16727295);

-- What the planning board's booking editor keeps of a booking besides the shared columns:
-- the vehicle as typed when it is not on file yet, the complaint, the category and bay of
-- the work, the colour and the wish for the "car to be in" message.
ALTER TABLE advanced_booking ADD COLUMN advanced_color INTEGER;
ALTER TABLE advanced_booking ADD COLUMN lic_plate VARCHAR2(20);
ALTER TABLE advanced_booking ADD COLUMN cartype_desc VARCHAR2(100);
ALTER TABLE advanced_booking ADD COLUMN cus_name VARCHAR2(100);
ALTER TABLE advanced_booking ADD COLUMN cus_memo VARCHAR2(2000);
ALTER TABLE advanced_booking ADD COLUMN worktype_id INTEGER;
ALTER TABLE advanced_booking ADD COLUMN instrument_id INTEGER;
ALTER TABLE advanced_booking ADD COLUMN brand_id INTEGER;
ALTER TABLE advanced_booking ADD COLUMN send_ziz VARCHAR2(1);

-- Today and tomorrow of whoever starts the demo: two jobs of the open repair order, a
-- booking, the closed annual service of yesterday and a training afternoon.
INSERT INTO worker_schedule (wschd_id, cus_link_id, type_id, description, memo, w_start, w_end, guid, job_id,
                             adv_book_id)
VALUES (15001, 4, NULL, NULL, 'Első fékbetét és tárcsa', datetime(date('now'), '+8 hours'),
        datetime(date('now'), '+10 hours'), 'WS-15001', 101, NULL),
       (15002, 6, NULL, NULL, 'Motorolaj és szűrő', datetime(date('now'), '+10 hours'),
        datetime(date('now'), '+11 hours'), 'WS-15002', 102, NULL),
       (15003, 6, NULL, 'Vezérműszíj csere', 'Az ügyfél reggel hozza az autót.',
        datetime(date('now'), '+1 day', '+8 hours'), datetime(date('now'), '+1 day', '+12 hours'), 'WS-15003', NULL,
        101),
       (15004, 4, NULL, NULL, 'Éves átvizsgálás', datetime(date('now'), '-1 day', '+9 hours'),
        datetime(date('now'), '-1 day', '+11 hours'), 'WS-15004', 103, NULL),
       (15005, 4, 4, 'Oktatás', 'Hibrid hajtás tanfolyam', datetime(date('now'), '+1 day', '+13 hours'),
        datetime(date('now'), '+1 day', '+16 hours'), 'WS-15005', NULL, NULL);

-- The scheduler rights; the service advisor (nagyb) plans every entry of the board.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('schedulers_view', 'Előjegyzések megtekintése'),
    ('schedulers_edit', 'Előjegyzések szerkesztése'),
    ('schedulers_edit_only_own', 'Saját előjegyzések szerkesztése');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000522', 'schedulers_edit');

-- "Ügyfél megérkezett" opens the arriving customer's repair order under this prefix.
INSERT INTO system_params (code, params_type, str_value, description)
SELECT 'Quick_work_prefix', 'S', 'MUN', 'Gyors munkalap előtag'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'Quick_work_prefix');
