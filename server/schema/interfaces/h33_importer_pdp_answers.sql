-- A prefix the importer takes no data of at all: it answers "None" for it.
ALTER TABLE importer_pdp_limitation_prefix ADD COLUMN answer VARCHAR2(10);
INSERT INTO importer_pdp_limitation_prefix (prefix, answer) VALUES ('NDS', 'None');
