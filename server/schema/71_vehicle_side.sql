-- The vehicle window's side pages: the tasks about a vehicle (by its plate, with the
-- day they were taken up) and their states, the change log of the vehicles' insurance
-- data, and the journal of the customers reported to the customer organisation's SAP.

ALTER TABLE task ADD COLUMN link_car VARCHAR2(20);
ALTER TABLE task ADD COLUMN registration_date DATE;
UPDATE task SET registration_date = lastmod_date;
UPDATE task SET link_car = 'NFR-311' WHERE task_id IN (1, 3);

CREATE TABLE task_statuses (
    task_status_id INTEGER PRIMARY KEY
);
INSERT INTO task_statuses VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('TASK_STATUSES', 1, 1, 'Nyitott'), ('TASK_STATUSES', 1, 2, 'Elvégzett'), ('TASK_STATUSES', 1, 3, 'Lezárt'),
    ('TASK_STATUSES', 2, 1, 'Open'), ('TASK_STATUSES', 2, 2, 'Done'), ('TASK_STATUSES', 2, 3, 'Closed');

INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (7101, 'CAR_INSURANCE', 'y', 'rowid', 'car_guid', NULL, NULL);

CREATE TABLE sap_customer_send (
    send_id   INTEGER PRIMARY KEY,
    cus_id    INTEGER NOT NULL,
    cus_code  VARCHAR2(30),
    send_date DATE NOT NULL,
    usr_id    INTEGER
);

-- The demo shows the vehicle's tasks and attachments.
UPDATE system_params SET flag = 'y'
 WHERE code IN ('_vhc_visible_framests_task', '_vhc_visible_frames_attachment');
