-- What a title links to besides its accounts: the store title of its cost of goods sold,
-- the repair-order item type, the cost centre (by its own text id), the VAT code and the
-- title it replaces (by that title's guid).
ALTER TABLE k_jogcimek ADD COLUMN elabe_jogc_id VARCHAR2(20);
ALTER TABLE k_jogcimek ADD COLUMN witype_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN costcover_ktg_id VARCHAR2(12);
ALTER TABLE k_jogcimek ADD COLUMN k_afakod_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN old_jogc VARCHAR2(40);
ALTER TABLE k_jogcimek ADD COLUMN guid VARCHAR2(40);
-- The fixed values of the posting dimensions whose values come from these tables.
ALTER TABLE k_jogcimek ADD COLUMN k_ktg_id VARCHAR2(12);
ALTER TABLE k_jogcimek ADD COLUMN k_gkmarka_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN k_main_gkmarka_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN k_keszltip_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN k_ugylet_id INTEGER;
ALTER TABLE k_jogcimek ADD COLUMN k_ktg_id_belso VARCHAR2(12);
ALTER TABLE k_jogcimek ADD COLUMN k_biztip_id INTEGER;

-- Every title has a guid, however it was made.
UPDATE k_jogcimek SET guid = lower(hex(randomblob(16))) WHERE guid IS NULL;
CREATE TRIGGER k_jogcimek_guid AFTER INSERT ON k_jogcimek WHEN new.guid IS NULL
BEGIN
    UPDATE k_jogcimek SET guid = lower(hex(randomblob(16))) WHERE k_jogc_id = new.k_jogc_id;
END;

-- A store title for the cost of goods sold of the parts sales.
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, k_jogc_fkvszam,
                        k_jogc_fkvszam_k, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, status)
VALUES ('814001', 'Eladott áruk beszerzési értéke', 'R', 2, 'K', '51', NULL, 'KKNNNNNN', 'N', 'N', 'E');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    VALUES ('K_JOGCIMEK', 1, '814001', NULL, 'Eladott áruk beszerzési értéke', NULL);
UPDATE k_jogcimek SET elabe_jogc_id = '814001', k_afakod_id = 1, costcover_ktg_id = '0101'
    WHERE k_jogc_id = '913001';
UPDATE k_jogcimek SET witype_id = 2, k_afakod_id = 1, costcover_ktg_id = '02' WHERE k_jogc_id = '914001';
