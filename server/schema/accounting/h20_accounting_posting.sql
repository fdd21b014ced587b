-- The posting of tray documents: where each analysis dimension of a posting line is kept
-- (the turnover column of fkv_forgalom), the dimensions the posting editor offers beyond
-- the ledger's own, and an invoice of the demo that still waits to be posted.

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
    (10, '2', 'ÁFA kód', 'K_AFAKODOK', 'N', 'K_AFAKOD_ID', 'K_AFAKOD_MEGNEVEZES', 'KOD', 'FKV_FORGALOM',
     'dim10_K_afakod_id'),
    (12, '2', 'Jogcím', 'K_JOGCIMEK', 'C', 'K_JOGC_ID', 'K_JOGC_MEGNEVEZES', NULL, 'FKV_FORGALOM', 'DIM12_K_JOGC_ID');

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

-- A workshop invoice of Győr handed over to accounting and not posted yet: labour and
-- parts with 27% VAT, paid by transfer.
INSERT INTO talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus, t_biz_all_azonosito,
                              knyvcim_id, fizmod_id, t_szlafej_kialldat, t_szlafej_teljdat, t_szlafej_keltdat,
                              t_szlafej_fizhatdat, t_szlafej_afadat, t_szlafej_bizszama, t_szlafej_megjegyzes1,
                              k_ugyi_id, t_szlafej_iktatdat, t_szlafej_iktatszam, t_szlafej_beerkdat, ordernumber,
                              inv_type_id) VALUES
    ('002.S32001', '002', 'S32001', 'K', 'N', 2, 2, '2025-03-20 00:00:00', '2025-03-20 00:00:00',
     '2025-03-20 00:00:00', '2025-04-04 00:00:00', '2025-03-20 00:00:00', 'SZ-2025/00131', 'Munkalap 2025/0402', 1,
     '2025-03-20 00:00:00', 'I-2025/0131', '2025-03-20 17:45:00', 'ML-2025/0402', 1);
-- The items carry both sides of the invoice: the customer's gross amount and the net
-- amounts and VAT it is made of.
INSERT INTO talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
                                t_sztorzs_jogcim_szoveg, t_sztorzs_netto, k_jogc_id, fkv_osszeg, netto, k_afakod_id,
                                k_ktg_id, iso_code, rate, curr_value, torzs_elabe) VALUES
    ('002.S32001.1', '002.S32001', '002', 'Rába Logisztika Zrt. számla', 'Vevő követelés', 150000, '914001', 190500,
     150000, 1, '02', 'HUF', 1, 190500, 0),
    ('002.S32001.2', '002.S32001', '002', 'Kuplungcsere munkadíj', 'Szerviz munkadíj', 60000, '914001', 60000, 60000,
     1, '02', 'HUF', 1, 60000, 0),
    ('002.S32001.3', '002.S32001', '002', 'Kuplungszett', 'Alkatrész eladás', 90000, '913001', 90000, 90000, 1, '02',
     'HUF', 1, 90000, 0),
    ('002.S32001.4', '002.S32001', '002', 'Fizetendő ÁFA 27%', 'ÁFA', 40500, '914001', 40500, 150000, 1, '02', 'HUF',
     1, 40500, 0);
UPDATE talca_szamla_torzs SET t_ktg_telephely = '002', k_cikkcs_id = NULL WHERE t_szlafej_id = '002.S32001';
