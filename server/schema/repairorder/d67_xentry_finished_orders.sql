-- When the diagnostic system was told that the repair order of a work order is finished.
ALTER TABLE xentry_job ADD COLUMN finished_date DATE;
