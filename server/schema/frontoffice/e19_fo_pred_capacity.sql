-- The predicted capacity of a worker on a day for a capacity type: hours, or a short code
-- (an absence mark) with no hours.
CREATE TABLE zcfm_pred_capacity (
    capacity_type_id INTEGER NOT NULL,
    worker_id        INTEGER NOT NULL,
    work_date        DATE NOT NULL,
    hours            NUMBER(8,2),
    memo_char        VARCHAR2(10),
    PRIMARY KEY (capacity_type_id, worker_id, work_date)
);
INSERT INTO zcfm_pred_capacity (capacity_type_id, worker_id, work_date, hours, memo_char)
SELECT 1, l.cus_link_id, date('now', 'localtime', '+' || d.n || ' day') || ' 00:00:00', 8, NULL
  FROM custype_link l, (SELECT 0 n UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3) d
 WHERE l.custype_id = 20 AND l.deleted IS NULL;
