-- The line of the exchange part that goes with a part line (the old part handed back for
-- the new one): issued and returned together with it.
ALTER TABLE work_item ADD COLUMN change_part_item INTEGER;
