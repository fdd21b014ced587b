-- The accounting customers' change log names the accounting user who made each change, as
-- the other registers' logs do, so that its print shows the clerk.
ALTER TABLE konyv_cim_log ADD COLUMN k_ugyi_id INTEGER;
