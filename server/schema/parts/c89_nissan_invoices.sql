-- Nissan's parts invoices written as unfinished supplier invoices: the gross total its
-- file gives, rounded when the own currency has no decimals.

ALTER TABLE move_temp_head ADD COLUMN gross_total NUMBER(16,4);
