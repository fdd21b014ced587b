-- The picking of a repair order's part lines in the store: the code of the picking list
-- a line went onto and when it was picked; the parts issue shows them beside the line.
ALTER TABLE work_item ADD COLUMN picking_code VARCHAR2(20);
ALTER TABLE work_item ADD COLUMN picking_date DATE;
