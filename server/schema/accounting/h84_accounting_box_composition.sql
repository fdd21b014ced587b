-- The BOX composition: the names of the data row types, the vehicle register's columns a
-- stored vehicle filter reads (kind, fleet customer, the card's outer id and site), and a
-- demo auxiliary BOX of the maker's income statement: revenue of commercial vehicles of
-- the site, debit items of documents that are not reversals only.

INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('sql_procs', 1, 26, NULL, 'Főkönyvi', NULL),
    ('sql_procs', 1, 27, NULL, 'Gyüjtő', NULL),
    ('sql_procs', 1, 28, NULL, 'Ágazati', NULL),
    ('sql_procs', 1, 29, NULL, 'Konstans', NULL);

ALTER TABLE t_gk_karton ADD COLUMN fajta INTEGER;
ALTER TABLE t_gk_karton ADD COLUMN fleet VARCHAR2(1);
ALTER TABLE t_gk_karton ADD COLUMN t_car_kulsoid VARCHAR2(40);
ALTER TABLE t_gk_karton ADD COLUMN t_gk_telephely VARCHAR2(10);
UPDATE t_gk_karton SET fajta = 0, t_gk_telephely = '001', t_car_kulsoid = 'K' || t_gk_id WHERE t_gk_id IN (32001, 32003);
UPDATE t_gk_karton SET fajta = 1, fleet = 'Y', t_gk_telephely = '001', t_car_kulsoid = 'K' || t_gk_id
 WHERE t_gk_id = 32002;

INSERT INTO k_bm98_riport_cimke (k_bm98_cimke_id, k_bm98fej_id, k_bm98_sor_id, label_type, box_azonosito,
                                 cimke_szoveg, box_muvelet, box_konstans, box_maxmin, box_abs, last_year, not_chk,
                                 sorrend, excel_id) VALUES
    (34801, '34002', NULL, 'N', 'HASZON', 'Segéd: haszongépjárművek árbevétele', '+', '0', NULL, NULL, NULL, 'Y',
     NULL, NULL);
INSERT INTO k_bm98_riport_new (k_bm98_id, k_bm98_cimke_id, adat_tipus, adat_id, gyujto_id, muvelet, konstans,
                               boxmuvelet, box_maxmin, box_abs, tetel_filter, dimenzio_status, dim1, dim4,
                               car_filter) VALUES
    (34801, 34801, 'F', NULL, NULL, '+', NULL, '+', ' ', NULL, 'TT', 'INNI', '91', '001',
     ' and 0 < ( SELECT count (*) FROM t_gk_karton where 1 = 1 AND NVL(fajta, 0) = 1 AND t_car_kulsoid = '
     || 'fkv_forgalom.t_car_kulsoid AND t_gk_telephely = fkv_forgalom.dim4_kont_telephely )');
