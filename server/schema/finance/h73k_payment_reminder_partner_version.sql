-- A payment reminder keeps the partner's version it was made for, so that printing it again
-- names the partner and its address as they stood on the reminder.
ALTER TABLE ert_fej ADD COLUMN cus_ver_id INTEGER;
