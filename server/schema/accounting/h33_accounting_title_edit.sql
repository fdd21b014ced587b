-- What the title editor keeps on a title besides its list columns: the remark, the
-- correcting title and account, and the flags of invoice, bank and cash titles.
ALTER TABLE k_jogcimek ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE k_jogcimek ADD COLUMN mode_jogc_id VARCHAR2(20);
ALTER TABLE k_jogcimek ADD COLUMN mode_fkv_szam VARCHAR2(12);
ALTER TABLE k_jogcimek ADD COLUMN szlat_valaszthat VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN nyito VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN utolagos_elszam VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN hatosagi_dij VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN targyi VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN not_costcover_to_book VARCHAR2(1);
-- The titles that settle an authority fee: miscellaneous posting and cash, in and out.
ALTER TABLE k_jogcimek ADD COLUMN ref_id_f VARCHAR2(20);
ALTER TABLE k_jogcimek ADD COLUMN ref_id_p VARCHAR2(20);
ALTER TABLE k_jogcimek ADD COLUMN ref_id_f_out VARCHAR2(20);
ALTER TABLE k_jogcimek ADD COLUMN ref_id_p_out VARCHAR2(20);
-- The invoice titles' further flags and the merge with the replaced title.
ALTER TABLE k_jogcimek ADD COLUMN osszevon VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN termtype VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN ncarclaimdivide VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN ucarclaimdivide VARCHAR2(1);
ALTER TABLE k_jogcimek ADD COLUMN termek_ert VARCHAR2(1);
