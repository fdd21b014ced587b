-- The service advisers' fixed activities that repeat every day (start as a fraction of
-- the day, length as the bare number the windows show), with two demo rows: the morning
-- handover of every adviser and Nagy Béla's lunch break at the first site.
CREATE TABLE recurring_daily_activity (
    id              INTEGER PRIMARY KEY,
    description     VARCHAR2(40) NOT NULL,
    site_id         INTEGER,
    start_time      NUMBER,
    duration        INTEGER NOT NULL,
    worker          INTEGER,
    worker_category INTEGER,
    activity_type   INTEGER NOT NULL
);
INSERT INTO qiro_sequences (name, value) VALUES ('RECURRING_DAILY_ACTIVITY_SEQ', 15100);
INSERT INTO recurring_daily_activity (id, description, site_id, start_time, duration, worker, worker_category, activity_type)
VALUES (15001, 'Reggeli átadás-átvétel', NULL, 0.3125, 30, NULL, NULL, 2),
       (15002, 'Ebédszünet', 1, 0.5, 30, 3, NULL, 1);
