-- The planner's free-text memo of a service type's day (the column name is spelled so).
CREATE TABLE zcfm_queue_memo (
    memo_id          INTEGER PRIMARY KEY,
    service_type_id  INTEGER NOT NULL,
    schedudule_date  DATE NOT NULL,
    day_memo         VARCHAR2(4000)
);
INSERT INTO zcfm_queue_memo (memo_id, service_type_id, schedudule_date, day_memo)
VALUES (1, 1, date('now', 'localtime'), 'Délután a gumiszerelő gép karbantartás miatt áll.');
-- Today's two booked slots take their mechanic hours and the morning one a tyre slot.
INSERT OR REPLACE INTO zcfm_queue_predcap (queue_id, capacity_type_id, capacity) VALUES (1, 1, 1.5), (2, 1, 0.5), (1, 2, 1);
