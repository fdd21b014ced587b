-- When a repair last entered the states the claim search has date ranges for: sent to the
-- importer (2), sent to Ford (4) and closed (5).
ALTER TABLE yrc_gwe_repair ADD COLUMN sent_importer_date DATE;
ALTER TABLE yrc_gwe_repair ADD COLUMN sent_ford_date DATE;
ALTER TABLE yrc_gwe_repair ADD COLUMN closed_date DATE;
