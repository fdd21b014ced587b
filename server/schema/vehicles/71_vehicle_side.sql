-- The vehicle window's side pages: the tasks about a vehicle (by its plate), the change
-- log of the vehicles' insurance data, and the journal of the customers reported to the
-- customer organisation's SAP.

-- (The day a task was recorded and the task states come with the task calendar.)
ALTER TABLE task ADD COLUMN link_car VARCHAR2(20);
UPDATE task SET link_car = 'NFR-311' WHERE task_id IN (1, 3);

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
