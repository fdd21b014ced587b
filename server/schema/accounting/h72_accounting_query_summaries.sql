-- The query window's summary rows: a screen that shows only the summary rows may leave
-- out those whose amounts are all zero ('y').
ALTER TABLE rip_screen ADD COLUMN nonzero_only VARCHAR2(1);
