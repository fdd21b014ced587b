-- The project an invoice line is booked to (set for all lines of an invoice at once).
ALTER TABLE inv_item ADD COLUMN projectguid VARCHAR2(40);
