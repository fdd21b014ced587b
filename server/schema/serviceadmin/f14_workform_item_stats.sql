-- Repair-order item statistics: the unit a work item was recorded in (parts carry
-- their article's store unit), read by the quantity sums of the statistics.
ALTER TABLE work_item ADD COLUMN art_unit_id INTEGER;
