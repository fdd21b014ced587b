-- The repair order's XENTRY link as the window reads it: the XENTRY order id and the mark
-- that the order changed since its last synchronisation.
ALTER TABLE workform ADD COLUMN xentry_id VARCHAR2(40);
ALTER TABLE workform ADD COLUMN need_sync VARCHAR2(1);
