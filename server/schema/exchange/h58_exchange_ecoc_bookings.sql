-- The certificates of conformity taken in by the eCOC import, and a few of today's advance
-- bookings for the reception's wall display (its start on the schedule, no repair order yet).
CREATE TABLE ecoc_import_log (
    log_id      INTEGER PRIMARY KEY,
    file_name   VARCHAR2(200) NOT NULL,
    vin         VARCHAR2(17) NOT NULL,
    user_id     INTEGER NOT NULL,
    import_date DATE NOT NULL
);
