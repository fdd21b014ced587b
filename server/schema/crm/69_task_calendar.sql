-- The task calendar: when a task was recorded, the statuses and priorities with their
-- names, how far back a task may be moved, and a closing procedure's status 2.

ALTER TABLE task ADD COLUMN registration_date DATE;
UPDATE task SET registration_date = lastmod_date;

CREATE TABLE task_statuses (
    task_status_id INTEGER PRIMARY KEY
);
INSERT INTO task_statuses VALUES (1), (2), (3);
INSERT INTO params_name VALUES ('TASK_STATUSES', 1, 1, NULL, 'Nyitott', NULL);
INSERT INTO params_name VALUES ('TASK_STATUSES', 1, 2, NULL, 'Elvégzett', NULL);
INSERT INTO params_name VALUES ('TASK_STATUSES', 1, 3, NULL, 'Törölt', NULL);
INSERT INTO params_name VALUES ('TASK_STATUSES', 2, 1, NULL, 'Open', NULL);
INSERT INTO params_name VALUES ('TASK_STATUSES', 2, 2, NULL, 'Done', NULL);
INSERT INTO params_name VALUES ('TASK_STATUSES', 2, 3, NULL, 'Deleted', NULL);

CREATE TABLE task_priority (
    task_priority_id INTEGER PRIMARY KEY
);
INSERT INTO task_priority VALUES (1), (2);
INSERT INTO params_name VALUES ('TASK_PRIORITY', 1, 1, NULL, 'Normál', NULL);
INSERT INTO params_name VALUES ('TASK_PRIORITY', 1, 2, NULL, 'Sürgős', NULL);
INSERT INTO params_name VALUES ('TASK_PRIORITY', 2, 1, NULL, 'Normal', NULL);
INSERT INTO params_name VALUES ('TASK_PRIORITY', 2, 2, NULL, 'Urgent', NULL);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (69001, 100, 'past_task_modify_enable_days', 'N', NULL, 3, NULL, 'Feladat múltba mozgatása (nap)');

-- Dossiers of tasks (their subject is shown beside a task's caption).
CREATE TABLE task_file (
    task_file_guid VARCHAR2(40) PRIMARY KEY,
    subject        VARCHAR2(200),
    link_customer  INTEGER,
    task_status_id INTEGER,
    mandator       INTEGER,
    administrator  INTEGER,
    deleted        VARCHAR2(1)
);
