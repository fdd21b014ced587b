-- The stand-in of the manufacturer's diagnostic system: its work orders (jobs) by VIN,
-- the repair order each is paired with, and the changes made on both sides that the
-- dealer must settle (on an item, or on a whole job).
CREATE TABLE xentry_job (
    job_id        VARCHAR2(40) PRIMARY KEY,
    vin_number    VARCHAR2(17) NOT NULL,
    creation_date VARCHAR2(30),
    description   VARCHAR2(250),
    wkf_id        INTEGER
);
INSERT INTO xentry_job VALUES ('J-0999', 'WF0LXXGCBL8W12345', '2024-02-27 08:15', 'Olajcsere, szűrőcsere', 1);
INSERT INTO xentry_job VALUES ('J-1001', 'U5YH2518AJL123456', '2024-02-29 10:40', 'Fékbetét csere hátul', NULL);
INSERT INTO xentry_job VALUES ('J-1002', 'U5YH2518AJL123456', '2024-03-01 07:55', 'Diagnosztika: motorhiba-jelzés', NULL);

CREATE TABLE xentry_conflict (
    conflict_id INTEGER PRIMARY KEY,
    wkf_id      INTEGER NOT NULL,
    item_no     VARCHAR2(10),
    item_id     INTEGER,
    job_id      VARCHAR2(40),
    job_desc    VARCHAR2(250),
    etag        VARCHAR2(40),
    resolved    VARCHAR2(1),
    accepted    VARCHAR2(1)
);
INSERT INTO xentry_conflict VALUES (1, 1, '2', 501, 'J-0999', 'Olajcsere, szűrőcsere', 'W/"7"', NULL, NULL);
INSERT INTO xentry_conflict VALUES (2, 1, NULL, NULL, 'J-0999', 'Olajcsere, szűrőcsere', 'W/"8"', NULL, NULL);
