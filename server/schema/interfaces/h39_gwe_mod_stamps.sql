-- Who last changed a repair on each side, and when: the dealer's saves and the importer's
-- answers (status moves, comments, accepted quantities, payments), shown in the claim list.
ALTER TABLE yrc_gwe_repair ADD COLUMN last_mod_dealer_date DATE;
ALTER TABLE yrc_gwe_repair ADD COLUMN last_mod_dealer_usr VARCHAR2(100);
ALTER TABLE yrc_gwe_repair ADD COLUMN last_mod_importer_date DATE;
ALTER TABLE yrc_gwe_repair ADD COLUMN last_mod_importer_usr VARCHAR2(100);
