-- The makes' weekend working hours (fractions of a day, as the weekday ones), the
-- daily capacity of the service bays per weekday, and the attendance items the
-- planners write (worker_schedule rows keyed by their guid).

ALTER TABLE ncar_brand ADD COLUMN starttime_weekend NUMBER(12,8);
ALTER TABLE ncar_brand ADD COLUMN endtime_weekend NUMBER(12,8);
UPDATE ncar_brand SET starttime_weekend = 0.33333333, endtime_weekend = 0.5 WHERE brand_id = 1;

CREATE TABLE service_bays_capacity (
    site_id       INTEGER NOT NULL,
    brand_id      INTEGER,
    instrument_id INTEGER,
    worktype_id   INTEGER,
    from_time     NUMBER(12,8),
    to_time       NUMBER(12,8),
    mon           INTEGER,
    tue           INTEGER,
    wed           INTEGER,
    thu           INTEGER,
    fry           INTEGER,
    sat           INTEGER,
    sun           INTEGER
);
INSERT INTO service_bays_capacity VALUES (1, 1, NULL, NULL, 0.33333333, 0.5, 4, 4, 4, 4, 4, 2, 0),
                                         (1, 1, NULL, NULL, 0.54166667, 0.70833333, 3, 3, 3, 3, 2, 0, 0);
