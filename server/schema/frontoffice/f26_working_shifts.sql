-- Working shifts (a named working day with its lunch break, the name kept per language in
-- params_name under 'WORKING_SHIFT') and the shift of a worker on a day.
CREATE TABLE working_shift (
    id          INTEGER PRIMARY KEY,
    code        VARCHAR2(2) NOT NULL,
    memo        VARCHAR2(2000),
    work_start  VARCHAR2(5) NOT NULL,
    work_end    VARCHAR2(5) NOT NULL,
    lunch_start VARCHAR2(5),
    lunch_end   VARCHAR2(5),
    deleted     VARCHAR2(1)
);
INSERT INTO working_shift VALUES (1, 'DE', 'Korai műszak', '06:00', '14:00', '10:00', '10:30', NULL);
INSERT INTO working_shift VALUES (2, 'NA', 'Nappali műszak', '08:00', '16:30', '12:00', '12:30', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('WORKING_SHIFT', 1, 1, 'Délelőttös'),
    ('WORKING_SHIFT', 1, 2, 'Nappalos');
CREATE TABLE working_shift_worker (
    worker_id        INTEGER NOT NULL,
    work_date        DATE NOT NULL,
    working_shift_id INTEGER NOT NULL,
    PRIMARY KEY (worker_id, work_date)
);
