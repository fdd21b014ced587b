-- The mobility module's data of an appointment (shown to the adviser as text) and the web
-- page of a diagnostic-system work order the dealer opens from the booking.
CREATE TABLE worker_schedule_volm_data (
    wsch_id   INTEGER PRIMARY KEY,
    volm_data VARCHAR2(4000)
);
ALTER TABLE xentry_job ADD COLUMN browser_url VARCHAR2(400);
