-- The OWS request an importer's warranty claim was copied into, so that copying it again
-- opens the same request instead of making a second one.
ALTER TABLE guar_temp ADD COLUMN gwe_visit_id INTEGER;
