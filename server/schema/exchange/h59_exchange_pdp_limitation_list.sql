-- The importer data-supply limitations as their list shows them: who recorded and who last
-- changed a limitation, and when.
ALTER TABLE importer_pdp_limitation ADD COLUMN record_create_date DATE;
ALTER TABLE importer_pdp_limitation ADD COLUMN record_create_user_id INTEGER;
ALTER TABLE importer_pdp_limitation ADD COLUMN record_modify_date DATE;
ALTER TABLE importer_pdp_limitation ADD COLUMN record_modify_user_id INTEGER;
UPDATE importer_pdp_limitation SET record_create_date = datetime('now', 'start of day', '-40 days', '+10 hours'),
                                   record_create_user_id = 1
 WHERE record_create_date IS NULL;
