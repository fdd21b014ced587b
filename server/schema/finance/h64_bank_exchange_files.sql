-- Bank statements that arrive as exchange files of the outside accounting program: the
-- temporary head keeps the file's own reference, items may carry the file's extra fields,
-- and the people below may read such files.
ALTER TABLE bank_fej_rogz_temp ADD COLUMN guid VARCHAR2(40);
ALTER TABLE bank_torzs_rogz_temp ADD COLUMN btorzs_ugylet VARCHAR2(60);
ALTER TABLE bank_torzs_rogz_temp ADD COLUMN afakod_id INTEGER;
ALTER TABLE bank_torzs_rogz_temp ADD COLUMN afakod_nev VARCHAR2(60);
ALTER TABLE bank_torzs_rogz_temp ADD COLUMN devizanem_def INTEGER;
ALTER TABLE bank_torzs_rogz_temp ADD COLUMN gk_alvazszam VARCHAR2(30);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('import_bank', 'Bank adatcsere fájlok beolvasása');
-- The bank clerk, and the administrator who runs the dealer-data exchange.
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (11001, 'import_bank'), (1, 'import_bank');
