-- CRM tasks: calls, visits and to-dos of the users, their chains (orig_task_id, the
-- first task; prev_task, the one before) and the tasks given to several users at once
-- (common_task_id); superseded and removed rows keep deleted = 'y'. The workers'
-- schedule entries (leave, absence) with their types.

CREATE TABLE task (
    task_id        INTEGER PRIMARY KEY,
    orig_task_id   INTEGER,
    common_task_id INTEGER,
    prev_task      INTEGER,
    start_time     DATE,
    end_time       DATE,
    alarm_delay    INTEGER,
    alarm          VARCHAR2(1),
    alarm_time     INTEGER,
    lastmod_date   DATE,
    task_status_id INTEGER NOT NULL DEFAULT 1,
    task_type_id   INTEGER NOT NULL,
    color          INTEGER,
    subject        VARCHAR2(200),
    notes          VARCHAR2(4000),
    usr_id         INTEGER,
    mandator       INTEGER,
    administrator  INTEGER,
    agazat_id      INTEGER,
    task_priority  INTEGER,
    link_customer  INTEGER,
    link_newcar    VARCHAR2(40),
    link_workform  VARCHAR2(40),
    fixed_time     VARCHAR2(1),
    why_modified   VARCHAR2(200),
    telno          VARCHAR2(30),
    mobile         VARCHAR2(30),
    task_file_guid VARCHAR2(40),
    deleted        VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('TASK_SEQ', 1000);
INSERT INTO qiro_sequences (name, value) VALUES ('COMMON_TASK_SEQ', 500);

-- Demo tasks of Fekete Gábor (11) and Szűcs Erika (12), dated from the day the
-- database was made.
INSERT INTO task (task_id, orig_task_id, start_time, end_time, lastmod_date, task_status_id, task_type_id, subject,
                  usr_id, mandator, administrator, agazat_id, task_priority, link_customer)
VALUES (1, 1, datetime('now', 'start of day', '+1 day', '+9 hours'), datetime('now', 'start of day', '+1 day', '+9 hours', '+15 minutes'),
        datetime('now'), 1, 1, 'Visszahívás: szervizidőpont egyeztetés', 2, 11, 11, 2, 1, 1),
       (2, 2, datetime('now', 'start of day', '+2 day', '+14 hours'), datetime('now', 'start of day', '+2 day', '+15 hours'),
        datetime('now'), 1, 4, 'Próbaút: új modell bemutatása', 2, 11, 12, 1, 2, 2),
       (3, 3, datetime('now', 'start of day', '-3 day', '+10 hours'), datetime('now', 'start of day', '-3 day', '+11 hours'),
        datetime('now'), 2, 3, 'Flottaajánlat átadása', 2, 11, 11, 1, 1, 2),
       (4, 3, datetime('now', 'start of day', '-1 day', '+10 hours'), datetime('now', 'start of day', '-1 day', '+10 hours', '+15 minutes'),
        datetime('now'), 1, 1, 'Ajánlat utánkövetése telefonon', 2, 11, 11, 1, 1, 2);
UPDATE task SET prev_task = 3 WHERE task_id = 4;

CREATE TABLE wschedule_type (
    type_id INTEGER PRIMARY KEY,
    color   INTEGER,
    deleted VARCHAR2(1)
);
INSERT INTO wschedule_type VALUES (1, NULL, NULL), (2, 8421631, NULL), (3, 65535, NULL), (4, 12632256, NULL);
INSERT INTO params_name VALUES ('WSCHEDULE_TYPE', 1, 1, NULL, 'Munkaidő', NULL);
INSERT INTO params_name VALUES ('WSCHEDULE_TYPE', 1, 2, NULL, 'Szabadság', NULL);
INSERT INTO params_name VALUES ('WSCHEDULE_TYPE', 1, 3, NULL, 'Betegszabadság', NULL);
INSERT INTO params_name VALUES ('WSCHEDULE_TYPE', 1, 4, NULL, 'Oktatás', NULL);

CREATE TABLE worker_schedule (
    wschd_id    INTEGER PRIMARY KEY,
    cus_link_id INTEGER NOT NULL,
    type_id     INTEGER NOT NULL,
    description VARCHAR2(200),
    memo        VARCHAR2(2000),
    date_1      DATE,
    w_start     DATE,
    w_end       DATE,
    guid        VARCHAR2(40)
);
INSERT INTO qiro_sequences (name, value) VALUES ('WORKER_SCHEDULE_SEQ', 100);
INSERT INTO worker_schedule VALUES (1, 12, 2, 'Nyári szabadság', NULL, datetime('now', 'start of day', '+3 day'),
                                    datetime('now', 'start of day', '+3 day', '+8 hours'),
                                    datetime('now', 'start of day', '+3 day', '+16 hours'), 'WS-0001');
