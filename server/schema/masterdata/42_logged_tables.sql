-- The code tables of the master-data registers and the print formats' copy texts keep a
-- change log too: their log buttons show who changed what.
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (12, 'COUNTRY_CODE', 'y', 'country_code_id', NULL, 'y', NULL),
    (13, 'RATE', 'y', 'rate_id', NULL, NULL, NULL),
    (14, 'COPY_TEXT', 'y', 'copy_text_id', NULL, 'y', NULL),
    (15, 'DOCKETING_TYPE', 'y', 'docketing_type_id', NULL, 'y', NULL),
    (16, 'DOCKETING_FOLDER', 'y', 'docketing_folder_id', NULL, 'y', NULL),
    (17, 'KSH_TYPE', 'y', 'ksh_type_id', NULL, 'y', NULL),
    (18, 'KSH_NUMBER', 'y', 'ksh_id', NULL, 'y', NULL);

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 12, NULL, 'Országkódok', NULL),
    ('TABLES', 1, 13, NULL, 'Árfolyamok', NULL),
    ('TABLES', 1, 14, NULL, 'Példányszövegek', NULL),
    ('TABLES', 1, 15, NULL, 'Iktatási típusok', NULL),
    ('TABLES', 1, 16, NULL, 'Iktatási dossziék', NULL),
    ('TABLES', 1, 17, NULL, 'KSH szám típusok', NULL),
    ('TABLES', 1, 18, NULL, 'KSH számok', NULL);
