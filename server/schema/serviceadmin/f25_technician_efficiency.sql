-- The technician efficiency report: the periods of one worker's breakdown, and the site a
-- productive time was recorded at.
CREATE TABLE prodtime_temp (
    cus_link_id INTEGER NOT NULL,
    begin_time  DATE NOT NULL,
    end_time    DATE NOT NULL
);
CREATE INDEX prodtime_temp_worker ON prodtime_temp (cus_link_id, begin_time);
ALTER TABLE productive_times ADD COLUMN site_id INTEGER;
