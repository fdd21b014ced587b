-- Which workplace a worker occupies from when to when, per service type: the template the
-- appointment slots of a period are generated from; and the service types' planning.
ALTER TABLE zcfm_service_type ADD COLUMN scheduled_flg VARCHAR2(1);
ALTER TABLE zcfm_service_type ADD COLUMN custype_id INTEGER;
ALTER TABLE zcfm_service_type ADD COLUMN schedule_interval INTEGER;
UPDATE zcfm_service_type SET scheduled_flg = 'y', custype_id = 21, schedule_interval = 30 WHERE service_type_id = 1;
CREATE TABLE zcfm_terminal_user_temp (
    temp_id          INTEGER PRIMARY KEY,
    service_tyepe_id INTEGER NOT NULL,
    terminal_id      INTEGER NOT NULL,
    cus_link_id      INTEGER,
    work_start_time  NUMBER,
    work_end_time    NUMBER
);
INSERT INTO qiro_sequences (name, value) VALUES ('ZCFM_TERMINAL_USER_TEMP_SEQ', 100);
INSERT INTO zcfm_terminal_user_temp (temp_id, service_tyepe_id, terminal_id, cus_link_id, work_start_time, work_end_time)
VALUES (1, 1, 7, 11, 0.333333333333, 0.5), (2, 1, 7, 11, 0.541666666667, 0.708333333333);
