-- The posting of tray documents: where each analysis dimension of a posting line is kept
-- (the turnover column of fkv_forgalom), the dimensions the posting editor offers beyond
-- the ledger's own, and the analysis data of tray items the posting reads.

UPDATE dimenzio_leiro SET where_table = 'FKV_FORGALOM', where_oszlop = 'DIM1_KONT_FKV_SZAM'
    WHERE dim_id = 1 AND where_oszlop IS NULL;
UPDATE dimenzio_leiro SET where_table = 'FKV_FORGALOM', where_oszlop = 'DIM2_KONT_DATUM'
    WHERE dim_id = 2 AND where_oszlop IS NULL;
UPDATE dimenzio_leiro SET where_table = 'FKV_FORGALOM', where_oszlop = 'DIM4_KONT_TELEPHELY'
    WHERE dim_id = 4 AND where_oszlop IS NULL;
INSERT OR IGNORE INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2,
                            where_table, where_oszlop) VALUES
    (9, '2', 'Könyvelési partner', 'KONYVELESI_CIMEK', 'N', 'KNYVCIM_ID', 'KNYVCIM_NEV', NULL, 'FKV_FORGALOM',
     'DIM9_KNYVCIM_ID'),
    (10, '2', 'ÁFA kód', 'K_AFAKODOK', 'N', 'K_AFAKOD_ID', 'PARAMS_NAME', 'KOD', 'FKV_FORGALOM',
     'dim10_K_afakod_id'),
    (12, '2', 'Jogcím', 'K_JOGCIMEK', 'C', 'K_JOGC_ID', 'PARAMS_NAME', NULL, 'FKV_FORGALOM', 'DIM12_K_JOGC_ID');

-- The analysis data of a tray item that the posting shows and proposes: article group,
-- business type, project, the sending site's car id, cost site and main make; the cash
-- item's partner, the miscellaneous item's stock and clerk, the cash document's desk, and
-- the vehicle card's car id, make and stock type.
ALTER TABLE talca_szamla_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE talca_szamla_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE talca_szamla_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE talca_szamla_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE talca_szamla_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE talca_szamla_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE tmp_talca_szamla_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE tmp_talca_szamla_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE tmp_talca_szamla_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE tmp_talca_szamla_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE tmp_talca_szamla_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE tmp_talca_szamla_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE talca_penztar_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE talca_penztar_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE talca_penztar_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE talca_penztar_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE talca_penztar_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE talca_penztar_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE talca_belsobiz_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE talca_belsobiz_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE talca_belsobiz_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE talca_belsobiz_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE talca_belsobiz_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE talca_belsobiz_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE tmp_talca_belsobiz_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE tmp_talca_belsobiz_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE tmp_talca_belsobiz_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE tmp_talca_belsobiz_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE tmp_talca_belsobiz_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE tmp_talca_belsobiz_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE talca_bank_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE talca_bank_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE talca_bank_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE talca_bank_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE talca_bank_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE talca_bank_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE tmp_talca_bank_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE tmp_talca_bank_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE tmp_talca_bank_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE tmp_talca_bank_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE tmp_talca_bank_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE tmp_talca_bank_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE talca_egyeb_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE talca_egyeb_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE talca_egyeb_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE talca_egyeb_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE talca_egyeb_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE talca_egyeb_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN k_cikkcs_id INTEGER;
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN k_ugyltip_id INTEGER;
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN k_proj_id VARCHAR2(30);
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN t_ktg_telephely VARCHAR2(10);
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN k_main_gk_marka_id INTEGER;
ALTER TABLE talca_penztar_torzs ADD COLUMN knyvcim_id INTEGER;
ALTER TABLE talca_egyeb_torzs ADD COLUMN site_stock_id INTEGER;
ALTER TABLE talca_egyeb_torzs ADD COLUMN k_ugyi_id INTEGER;
ALTER TABLE talca_penztar_fej ADD COLUMN k_ptar_id INTEGER;
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN knyvcim_id INTEGER;
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN site_stock_id INTEGER;
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN k_ugyi_id INTEGER;
ALTER TABLE tmp_talca_penztar_fej ADD COLUMN k_ptar_id INTEGER;
ALTER TABLE t_gk_karton ADD COLUMN t_car_id VARCHAR2(50);
ALTER TABLE t_gk_karton ADD COLUMN k_gkmarka_id INTEGER;
ALTER TABLE t_gk_karton ADD COLUMN k_keszltip_id INTEGER;
