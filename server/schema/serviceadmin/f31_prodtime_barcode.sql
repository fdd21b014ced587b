-- The barcode time terminal. A worker whose is_worktype is 0 registers attendance but no
-- productive time (the storeman). The terminal's worker list carries the flag.
ALTER TABLE cus_link ADD COLUMN is_worktype INTEGER;
UPDATE cus_link SET is_worktype = 0 WHERE cus_link_id = 8;
