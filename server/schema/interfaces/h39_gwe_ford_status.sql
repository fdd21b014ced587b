-- The manufacturer's verdict on a repair (a kind 'F' state: accepted, rejected, paid) as the
-- portal last learned it; empty until the manufacturer answered.
ALTER TABLE yrc_gwe_repair ADD COLUMN ford_status_id INTEGER;
