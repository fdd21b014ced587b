-- The period work of accounting: the rights of the close dates and of the pre-posting
-- batch, the VAT periods of the rest of 2025, and documents received from the modules that
-- still wait in the staging tray (one of them incomplete, one miscellaneous head without
-- items, one cash document received again).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_zaras_datum_fut', 'Zárás dátumok megtekintése'),
    ('konyvfunc_zaras_datum_edit', 'Zárás dátumok beállítása'),
    ('konyvfunc_elokont_futhat', 'Előkontírozás futtatása'),
    ('konyvfunc_autkont_futhat', 'Automatikus kontírozás futtatása'),
    ('konyvfunc_konyvelest_ellenoriz', 'Könyvelés ellenőrzése');
-- The chief accountant sets the close dates; the accountants see them and run the batch.
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_zaras_datum_fut'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_zaras_datum_edit'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_elokont_futhat'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_zaras_datum_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_zaras_datum_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_elokont_futhat');

INSERT INTO vat_list_rec (list_id, from_date, to_date, status, record_create, check_vat, tax_head_id, tax_head_name) VALUES
    (33001, '2025-04-01 00:00:00', '2025-04-30 00:00:00', 'C', '2025-05-16 10:20:00', 0, 0, NULL),
    (33002, '2025-05-01 00:00:00', '2025-05-31 00:00:00', 'C', '2025-06-18 09:05:00', 1, 0, NULL),
    (33003, '2025-06-01 00:00:00', '2025-06-30 00:00:00', 'O', NULL, 0, 0, NULL),
    (33004, '2025-07-01 00:00:00', '2025-07-31 00:00:00', 'O', NULL, 0, 0, NULL);

INSERT INTO tmp_talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, t_ptarfej_kulsoid, t_ptarfej_ptarszam, beki_tipus,
                                   t_ptarfej_bizszama, t_ptarfej_datum, t_ptarfej_megjegyzes, knyvcim_id,
                                   t_ptarfej_osszeg, t_ptarfej_beerkdat, k_ugyi_id, t_biz_all_azonosito) VALUES
    ('001.P33001', '001', 'P33001', 1, 'B', 'PB-2025/00041', '2025-03-12 00:00:00', 'Készpénzes befizetés, Nagy Péter',
     1, 48260, '2025-03-12 17:30:00', 1, 'N'),
    ('001.P33002', '001', 'P33002', 1, 'K', 'PK-2025/00017', '2025-03-14 00:00:00', 'Irodaszer vásárlás', NULL,
     12700, '2025-03-14 16:05:00', 1, 'T'),
    ('002.P33003', '002', 'P33003', 2, 'B', 'PB-2025/00007', '2025-03-15 00:00:00', 'Alkatrész eladás, Győr', NULL,
     8890, '2025-03-15 12:40:00', 1, 'H');
INSERT INTO tmp_talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_bankfej_kulsoid, t_biz_all_azonosito, k_bank_id,
                                t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum, t_bankfej_nyitoegyenleg,
                                t_bankfej_terheles, t_bankfej_jovairas, t_bankfej_beerkdat, k_ugyi_id) VALUES
    ('001.B33001', '001', 'B33001', 'N', 1, '11700000-12345678-00000000', 'OTP-2025/058', '2025-03-17 00:00:00',
     1520400, 38100, 215000, '2025-03-18 08:10:00', 1);
INSERT INTO tmp_talca_belsobiz_fej (t_befej_id, t_befej_telephely, t_befej_kulsoid, beki_tipus, t_befej_teljdat,
                                    t_befej_kialldat, t_biz_all_azonosito, t_befej_bizszama, t_befej_megjegyzes1,
                                    t_befej_beerkdat, k_ugyi_id) VALUES
    ('001.L33001', '001', 'L33001', 'K', '2025-03-19 00:00:00', '2025-03-19 00:00:00', 'N', 'BB-2025/0023',
     'Saját használatú alkatrész', '2025-03-19 15:00:00', 1);
INSERT INTO tmp_talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, t_egyebfej_kulsoid, t_egyebfej_bizszama,
                                 t_egyebfej_datum, t_egyebfej_megjegyzes1, t_biz_all_azonosito, t_egyebfej_beerkdat,
                                 k_ugyi_id, type) VALUES
    ('001.E33001', '001', 'E33001', 'VF-2025/0009', '2025-03-20 00:00:00', 'Kompenzálás, Kovács és Társa Kft.', 'N',
     '2025-03-20 11:00:00', 1, 'E'),
    ('001.E33002', '001', 'E33002', 'VF-2025/0010', '2025-03-21 00:00:00', 'Üres feladás', 'N',
     '2025-03-21 11:00:00', 1, 'E');
INSERT INTO tmp_talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, t_etorzs_telephely, t_etorzs_kulsoid, beki_tipus,
                                   t_etorzs_megnevezes, t_etorzs_osszeg) VALUES
    ('001.E33001.1', '001.E33001', '001', 'E33001/1', 'K', 'Vevői és szállítói tartozás beszámítása', 96000);
-- The cash document PK-2025/00017 arrived once before and is already in the tray.
INSERT INTO talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, t_ptarfej_kulsoid, t_ptarfej_ptarszam, beki_tipus,
                               t_ptarfej_bizszama, t_ptarfej_datum, t_ptarfej_megjegyzes, t_ptarfej_osszeg,
                               t_ptarfej_beerkdat, k_ugyi_id, t_biz_all_azonosito) VALUES
    ('001.P33002', '001', 'P33002', 1, 'K', 'PK-2025/00017', '2025-03-14 00:00:00', 'Irodaszer vásárlás', 12700,
     '2025-03-14 16:05:00', 1, 'N');
-- The accounting clerks' names, which the VAT log and the close-date history show.
UPDATE k_ugyintezok SET k_ugyi_nev = 'Kiss Anna' WHERE login_name = 'kissa' AND k_ugyi_nev IS NULL;
