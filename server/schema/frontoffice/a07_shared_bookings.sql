-- Workshop bookings and the schedule of the workers: one worker_schedule for the CRM's
-- leave planner and the workshop's roster (an entry without a type is a plain roster
-- entry; job and booking links for the planning board), the earlier separate roster
-- moved into it, advance bookings and the productive times booked on jobs.

CREATE TABLE worker_schedule_new (
    wschd_id         INTEGER PRIMARY KEY,
    cus_link_id      INTEGER NOT NULL,
    type_id          INTEGER,
    description      VARCHAR2(200),
    memo             VARCHAR2(2000),
    date_1           DATE,
    w_start          DATE,
    w_end            DATE,
    guid             VARCHAR2(40),
    job_id           INTEGER,
    adv_book_id      INTEGER,
    pt_id            INTEGER,
    sch_mod_cause_id INTEGER,
    deleted          VARCHAR2(1)
);
INSERT INTO worker_schedule_new (wschd_id, cus_link_id, type_id, description, memo, date_1, w_start, w_end, guid)
SELECT wschd_id, cus_link_id, type_id, description, memo, date_1, w_start, w_end, guid FROM worker_schedule;
DROP TABLE worker_schedule;
ALTER TABLE worker_schedule_new RENAME TO worker_schedule;
CREATE INDEX worker_schedule_worker ON worker_schedule (cus_link_id, w_start);
CREATE UNIQUE INDEX worker_schedule_guid ON worker_schedule (guid);

-- The roster entries of the old table keep their times, under ids of their own.
INSERT INTO worker_schedule (wschd_id, cus_link_id, w_start, w_end, guid)
SELECT 900 + wschd_id, cus_link_id, w_start, w_end, 'WS-' || (900 + wschd_id) FROM wschedule;
DROP TABLE wschedule;
CREATE VIEW wschedule AS
SELECT wschd_id, cus_link_id, w_start, w_end FROM worker_schedule WHERE deleted IS NULL;

ALTER TABLE wschedule_type ADD COLUMN work_type_flag VARCHAR2(1);

CREATE TABLE advanced_booking (
    adv_book_id    INTEGER PRIMARY KEY,
    site_id        INTEGER,
    car_id         INTEGER,
    cus_id         INTEGER,
    contact_cus_id INTEGER,
    advisor        INTEGER,
    book_date      DATE,
    arrival_date   DATE,
    est_end_date   DATE,
    status         INTEGER NOT NULL DEFAULT 1,
    wkf_id         INTEGER,
    est_price      NUMBER(16,4),
    memo           VARCHAR2(2000),
    cre_date       DATE,
    cre_usr        INTEGER,
    locked_by      INTEGER,
    deleted        VARCHAR2(1)
);
-- The bookings of the earlier sketch are advance bookings; its table answers as a view.
INSERT INTO advanced_booking (adv_book_id, car_id, advisor, locked_by, wkf_id)
SELECT invbook_id, car_id, advisor, locked_by, wkf_id FROM inv_book;
DROP TABLE inv_book;
CREATE VIEW inv_book AS
SELECT adv_book_id invbook_id, car_id, advisor, locked_by, wkf_id FROM advanced_booking;

-- The time a worker spent on a job (start equal to end while it runs).
CREATE TABLE productive_times (
    pt_id       INTEGER PRIMARY KEY,
    cus_link_id INTEGER NOT NULL,
    job_id      INTEGER,
    w_start     DATE NOT NULL,
    w_end       DATE,
    hours       NUMBER(10,2),
    memo        VARCHAR2(2000),
    deleted     VARCHAR2(1)
);
CREATE INDEX productive_times_worker ON productive_times (cus_link_id, w_start);
CREATE INDEX productive_times_job ON productive_times (job_id);

ALTER TABLE zcfm_service_type ADD COLUMN code VARCHAR2(20);
ALTER TABLE zcfm_service_type ADD COLUMN site_id INTEGER;
