-- The mobility module's settings per site (the row's id is the site's): the hours
-- offered for appointments, the booking horizon and, by day, hours of their own; and
-- the module's mobility services, one per category.

ALTER TABLE volm_default_settings ADD COLUMN dtp_wt_start NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN dtp_wt_stop NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN time_employment NUMBER;
ALTER TABLE volm_default_settings ADD COLUMN next_working_day NUMBER;
ALTER TABLE volm_default_settings ADD COLUMN last_working_day NUMBER;
ALTER TABLE volm_default_settings ADD COLUMN differens_day VARCHAR2(1);
ALTER TABLE volm_default_settings ADD COLUMN monday_start NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN monday_stop NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN tuesday_start NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN tuesday_stop NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN wednesday_start NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN wednesday_stop NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN thursday_start NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN thursday_stop NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN friday_start NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN friday_stop NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN saturday_start NUMBER(12,8);
ALTER TABLE volm_default_settings ADD COLUMN saturday_stop NUMBER(12,8);

UPDATE volm_default_settings SET dtp_wt_start = 0.3125, dtp_wt_stop = 0.70833333, time_employment = 20,
       next_working_day = 2, last_working_day = 60, differens_day = 'y',
       monday_start = 0.3125, monday_stop = 0.70833333, tuesday_start = 0.3125, tuesday_stop = 0.70833333,
       wednesday_start = 0.3125, wednesday_stop = 0.70833333, thursday_start = 0.3125, thursday_stop = 0.70833333,
       friday_start = 0.3125, friday_stop = 0.625, saturday_start = 0.33333333, saturday_stop = 0.5
 WHERE id = 1;

CREATE TABLE volm_mobilities (
    category    VARCHAR2(20) PRIMARY KEY,
    title       VARCHAR2(40),
    description VARCHAR2(40),
    priority    NUMBER
);
INSERT INTO volm_mobilities VALUES ('CSERE', 'Csereautó', 'Kis városi autó a javítás idejére', 1);
