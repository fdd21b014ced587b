-- The sub-statuses of the negotiation log as their register keeps them: a global id sent
-- back with every change; the system categories are the rows with a code. A sub-status of
-- the dealership's own that is no longer used (deleted, so the log's lists leave it out).
ALTER TABLE vhc_neg_substatus ADD COLUMN guid VARCHAR2(40);
UPDATE vhc_neg_substatus SET guid = 'NEGSUB-' || id WHERE guid IS NULL;
INSERT INTO vhc_neg_substatus (id, status_id, code, deleted, guid) VALUES (20012, 4, NULL, 'y', 'NEGSUB-20012');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('VHC_NEG_SUBSTATUS', 1, 20012, 'Tavaszi kampány', 'A tavaszi kampány érdeklődői');
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (20002, 'VHC_NEG_SUBSTATUS', 'y', 'id', 'guid', 'y', NULL);
