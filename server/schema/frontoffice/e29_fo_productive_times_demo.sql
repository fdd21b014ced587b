-- Demo productive times around today: Nagy Béla (3, a worker of the demo's site, so the
-- productive-times calendar shows him) and the mechanic Tóth Péter (4) on the open repair
-- order's jobs, and one time without a job, so that a job's productive times and its free
-- times show something; and last month's work time and a holiday, which the attendance
-- list opens on.
INSERT INTO productive_times (pt_id, cus_link_id, job_id, w_start, w_end, hours, description) VALUES
    (15101, 3, 101, datetime(date('now'), '+8 hours'), datetime(date('now'), '+9 hours', '+30 minutes'), 1.5,
     'Első fékbetét és tárcsa csere'),
    (15102, 3, 102, datetime(date('now'), '+10 hours'), datetime(date('now'), '+11 hours'), 1,
     'Motorolaj és szűrő csere'),
    (15103, 3, NULL, datetime(date('now'), '+13 hours'), datetime(date('now'), '+14 hours'), 1,
     'Műhely takarítás'),
    (15104, 4, 103, datetime(date('now'), '-1 day', '+9 hours'), datetime(date('now'), '-1 day', '+11 hours'), 2,
     'Szűrők cseréje, átvizsgálás');
INSERT INTO worker_schedule (wschd_id, cus_link_id, type_id, description, w_start, w_end, guid) VALUES
    (15201, 4, 1, 'Munkaidő', datetime(date('now', 'start of month', '-1 month', '+2 days'), '+7 hours'),
     datetime(date('now', 'start of month', '-1 month', '+2 days'), '+15 hours', '+30 minutes'), 'WS-15201'),
    (15202, 4, 1, 'Munkaidő', datetime(date('now', 'start of month', '-1 month', '+3 days'), '+7 hours'),
     datetime(date('now', 'start of month', '-1 month', '+3 days'), '+16 hours'), 'WS-15202'),
    (15203, 6, 1, 'Munkaidő', datetime(date('now', 'start of month', '-1 month', '+2 days'), '+8 hours'),
     datetime(date('now', 'start of month', '-1 month', '+2 days'), '+12 hours'), 'WS-15203'),
    (15204, 6, 2, 'Szabadság', datetime(date('now', 'start of month', '-1 month', '+3 days'), '+8 hours'),
     datetime(date('now', 'start of month', '-1 month', '+3 days'), '+16 hours'), 'WS-15204');
